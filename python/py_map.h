// A map control in a headless session with a Python host: what vornak.Map is. The engine and
// language libraries are taken from the module's own folder, else from the build tree's.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "control/session.h"
#include "platform/posix_library.h"
#include "python/py_host.h"

namespace vkn::py {

// The engine and language libraries of the module, for sessions made outside a PyMap.
plat::LibraryLoader& ModuleLibraries();

class PyMap {
 public:
  // Starts the control; then reads the configuration and the map when given. Raises
  // ControlError with what the control reported when any of that fails.
  PyMap(const std::optional<std::string>& map, const std::optional<std::string>& config,
        bool acceptImport);
  ~PyMap();
  PyMap(const PyMap&) = delete;
  PyMap& operator=(const PyMap&) = delete;

  void Open(const std::string& path);
  void SetConfiguration(const std::string& path);
  // Plays ticks (real time) or turns (turn modes) from where the run stands, starting it first.
  RunEnd Run(std::optional<std::int64_t> ticks, std::optional<std::int64_t> turns);
  void StopRun();

  VKNMap& Map() { return session_->Map(); }
  PyHost& Host() { return host_; }
  // Raises what a handler raised during the last call into the control.
  void Check() { host_.RaisePending(); }
  // Raises ControlError(0, the last error the control reported, or fallback).
  [[noreturn]] void RaiseReported(const std::string& fallback);

 private:
  std::unique_ptr<plat::LibraryLoader> libraries_;
  // The host is the control's listener: it is made first and goes last.
  PyHost host_;
  std::unique_ptr<Session> session_;
  std::size_t errorsSeen_ = 0;
};

}  // namespace vkn::py
