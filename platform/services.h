// The services the core asks of the machine, as interfaces: timers and message pumping, the
// settings store, dynamic libraries, prompts, the clipboard, picture loading and the cursor.
// Headless implementations live beside this header (platform/); the Qt ones live in ui/.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/gdi.h"

namespace plat {

// --- Timers ----------------------------------------------------------------------------------
// A periodic timer on the user-interface thread. Created disabled with interval 0; it fires only
// while enabled with an interval > 0, every interval milliseconds after it was enabled or its
// interval was set.
class Timer {
 public:
  virtual ~Timer() = default;
  virtual void SetInterval(int milliseconds) = 0;
  virtual int Interval() const = 0;
  virtual void SetEnabled(bool enabled) = 0;
  virtual bool Enabled() const = 0;
};

class TimerService {
 public:
  virtual ~TimerService() = default;
  virtual std::unique_ptr<Timer> CreateTimer(std::function<void()> onTick) = 0;
  // "Process pending messages while waiting": lets due timers and queued work run once. On the
  // virtual clock this advances to the next due timer and fires it.
  virtual void ProcessPendingMessages() = 0;
  // Milliseconds of the clock the timers run on (wall clock or virtual).
  virtual std::int64_t NowMs() const = 0;
};

// --- Settings --------------------------------------------------------------------------------
class SettingsStore {
 public:
  virtual ~SettingsStore() = default;
  virtual std::optional<std::string> Read(const std::string& app, const std::string& section,
                                          const std::string& key) const = 0;
  virtual void Write(const std::string& app, const std::string& section, const std::string& key,
                     const std::string& value) = 0;
};

// --- Dynamic libraries -----------------------------------------------------------------------
class Library {
 public:
  virtual ~Library() = default;
  virtual void* Symbol(const char* name) const = 0;  // 0 when the library has no such export
};

class LibraryLoader {
 public:
  virtual ~LibraryLoader() = default;
  // Opens a library by path; 0 (with error set) when it cannot be loaded.
  virtual std::unique_ptr<Library> Open(const std::string& path, std::string* error) = 0;
  // The folder of the running program, where plug-ins and language libraries lie.
  virtual std::string ProgramFolder() const = 0;
  // The folders plug-ins and language libraries are looked for in, in order.
  virtual std::vector<std::string> SearchFolders() const { return {ProgramFolder()}; }
};

// --- Prompts ---------------------------------------------------------------------------------
// Message box styles and answers, with the values of the classic object model.
enum MsgBoxStyle : int {
  MB_OK = 0,
  MB_OKCANCEL = 1,
  MB_ABORTRETRYIGNORE = 2,
  MB_YESNOCANCEL = 3,
  MB_YESNO = 4,
  MB_RETRYCANCEL = 5,
  MB_ICONERROR = 16,        // critical / stop
  MB_ICONQUESTION = 32,
  MB_ICONWARNING = 48,      // exclamation
  MB_ICONINFORMATION = 64,
  MB_DEFBUTTON2 = 256,
  MB_DEFBUTTON3 = 512
};
enum MsgBoxResult : int {
  ID_OK = 1,
  ID_CANCEL = 2,
  ID_ABORT = 3,
  ID_RETRY = 4,
  ID_IGNORE = 5,
  ID_YES = 6,
  ID_NO = 7
};

struct FileDialogRequest {
  bool open = true;            // open (file must exist) or save (asks before overwriting)
  std::string filter;          // description/pattern pairs separated by NUL characters
  std::string defaultExtension;
  std::string title;
  std::string proposedFile;
};

class PromptService {
 public:
  virtual ~PromptService() = default;
  virtual int MessageBox(const std::string& text, int style, const std::string& title) = 0;
  // The text entered, or nothing when cancelled.
  virtual std::optional<std::string> InputBox(const std::string& prompt, const std::string& title,
                                              const std::string& defaultText) = 0;
  // The chosen path, or an empty text when cancelled.
  virtual std::string FileDialog(const FileDialogRequest& request) = 0;
  // The chosen colour (COLORREF), or nothing when cancelled. customColors (16 entries) may be
  // changed by the user and are kept by the caller.
  virtual std::optional<gdi::COLORREF> PickColor(gdi::COLORREF initial,
                                                 std::vector<gdi::COLORREF>& customColors) = 0;
};

// --- Clipboard, pictures, cursor -------------------------------------------------------------
class Clipboard {
 public:
  virtual ~Clipboard() = default;
  virtual std::string GetText() const = 0;
  virtual void SetText(const std::string& text) = 0;
};

class ImageLoader {
 public:
  virtual ~ImageLoader() = default;
  // Loads a picture file into a new colour bitmap (the caller deletes it); 0 with error set, the
  // message naming the file, when it cannot be loaded.
  virtual gdi::HBITMAP LoadPicture(const std::string& path, std::string* error) = 0;
};

enum class CursorShape { Arrow, Wait, Cross, SizeAll, No, Hand, Move, Attack, Go };

class CursorService {
 public:
  virtual ~CursorService() = default;
  virtual void SetCursor(CursorShape shape) = 0;
  virtual CursorShape Cursor() const = 0;
};

// Everything the core needs from the machine, handed to it in one piece. Not owned.
struct Services {
  TimerService* timers = nullptr;
  SettingsStore* settings = nullptr;
  LibraryLoader* libraries = nullptr;
  PromptService* prompts = nullptr;
  Clipboard* clipboard = nullptr;
  ImageLoader* images = nullptr;
  CursorService* cursor = nullptr;
};

}  // namespace plat
