// The machine's services without a display, for a map control run by a program without a window,
// a test or a benchmark: a virtual clock, settings and clipboard in memory, BMP pictures, a cursor
// that only remembers its shape, the engine and language libraries from the program's folder, and
// prompts that nobody answers. Prompts, libraries and the picture reader can be replaced by the
// caller's (tests script the prompts and count the libraries opened; vkncli reads every picture
// format the editor reads).
#pragma once

#include <ostream>
#include <string>

#include "platform/answering_prompts.h"
#include "platform/bmp_image.h"
#include "platform/fake_cursor.h"
#include "platform/memory_clipboard.h"
#include "platform/memory_settings.h"
#include "platform/posix_library.h"
#include "platform/services.h"
#include "platform/virtual_clock.h"

namespace vkn {

struct HeadlessServices {
  // Unanswered prompts are printed to echo, when given, each line starting with prefix.
  explicit HeadlessServices(std::ostream* echo = nullptr, std::string prefix = {});
  HeadlessServices(const HeadlessServices&) = delete;
  HeadlessServices& operator=(const HeadlessServices&) = delete;

  // Not owned; they must outlive every control on these services.
  void UsePrompts(plat::PromptService& prompts) { services.prompts = &prompts; }
  void UseLibraries(plat::LibraryLoader& libraries) { services.libraries = &libraries; }
  void UseImages(plat::ImageLoader& loader) { services.images = &loader; }

  plat::VirtualClockTimerService timers;
  plat::MemorySettingsStore settings;
  plat::PosixLibraryLoader programLibraries;
  plat::AnsweringPromptService answeringPrompts;
  plat::MemoryClipboard clipboard;
  plat::BmpImageLoader images;
  plat::RecordingCursorService cursor;
  // What a control is given: the services above, or the caller's prompts and libraries.
  plat::Services services;
};

}  // namespace vkn
