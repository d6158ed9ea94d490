// Process-wide numbering of windows and menus, and the installed window system.
#include <atomic>
#include <limits>
#include <mutex>
#include <unordered_map>

#include "platform/window.h"

namespace plat {
namespace {

// One table per kind; both draw from one counter so a menu handle never names a window.
template <typename T>
class HandleTable {
 public:
  std::int32_t Add(T* object, std::int32_t (*next)()) {
    if (!object) return 0;
    std::lock_guard lock(mutex_);
    auto known = handles_.find(object);
    if (known != handles_.end()) return known->second;
    std::int32_t handle = next();
    if (handle == 0) return 0;
    objects_[handle] = object;
    handles_[object] = handle;
    return handle;
  }
  void Remove(std::int32_t handle) {
    std::lock_guard lock(mutex_);
    auto it = objects_.find(handle);
    if (it == objects_.end()) return;
    handles_.erase(it->second);
    objects_.erase(it);
  }
  T* Find(std::int32_t handle) const {
    if (handle == 0) return nullptr;
    std::lock_guard lock(mutex_);
    auto it = objects_.find(handle);
    return it == objects_.end() ? nullptr : it->second;
  }

 private:
  mutable std::mutex mutex_;
  std::unordered_map<std::int32_t, T*> objects_;
  std::unordered_map<T*, std::int32_t> handles_;
};

std::int32_t NextHandle() {
  // Starts away from small numbers so that a count or an index is not mistaken for a handle.
  static std::atomic<std::int32_t> counter{0x10000};
  std::int32_t handle = counter.fetch_add(1);
  return handle > 0 && handle < std::numeric_limits<std::int32_t>::max() ? handle : 0;
}

HandleTable<Window>& Windows() {
  static HandleTable<Window> table;
  return table;
}

HandleTable<Menu>& Menus() {
  static HandleTable<Menu> table;
  return table;
}

std::atomic<WindowSystem*> installedSystem{nullptr};

}  // namespace

HWND RegisterWindow(Window* window) {
  return Windows().Add(window, NextHandle);
}
void UnregisterWindow(HWND handle) {
  Windows().Remove(handle);
}
Window* WindowFromHandle(HWND handle) {
  return Windows().Find(handle);
}

HMENU RegisterMenu(Menu* menu) {
  return Menus().Add(menu, NextHandle);
}
void UnregisterMenu(HMENU handle) {
  Menus().Remove(handle);
}
Menu* MenuFromHandle(HMENU handle) {
  return Menus().Find(handle);
}

void SetWindowSystem(WindowSystem* system) {
  installedSystem = system;
}
WindowSystem* GetWindowSystem() {
  return installedSystem;
}

}  // namespace plat
