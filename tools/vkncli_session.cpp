/*
 * Turns the parsed command line into session options and a started session. SessionOptionsOf
 * supplies what the session is built with; StartSession then starts it before any configuration is
 * applied.
 */
#include "tools/vkncli_session.h"

#include <string>

#include "base/paths.h"
#include "ui/platform/qt_image_loader.h"

namespace vkn::cli {

SessionOptions SessionOptionsOf(const Invocation& invocation) {
  // Every picture format the editor reads, through Qt's readers (no display needed).
  static plat::QtImageLoader pictures;
  SessionOptions options;
  // Only a pointer is stored, so the loader is static and outlives this call.
  options.images = &pictures;
  options.acceptImport = invocation.Has(kImportOption.name);
  return options;
}

bool StartSession(Session& session, const Invocation& invocation) {
  if (!session.Start()) {
    if (Session::LibrariesLoaded()) session.ReportError("The map control could not be started.");
    return false;
  }
  if (!invocation.Has(kConfigOption.name)) return true;
  return session.SetConfiguration(MakeAbsolute(invocation.Value(kConfigOption.name)));
}

}  // namespace vkn::cli
