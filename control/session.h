// One map control run headless: its services (HeadlessServices, its own or shared with other
// sessions), a container, and the control, with the steps a program takes with it: start, set a
// configuration, open a map, seed the random generator, and run for some ticks or turns on the
// virtual clock. vkncli, the tests and the benchmarks all set their controls up through it.
//
// Failures are reported as the control reports its own: as error boxes of the prompt service
// (printed by answering prompts with an echo stream, kept in their Errors()).
#pragma once

#include <cstdint>
#include <memory>
#include <ostream>
#include <string>

#include "control/container.h"
#include "control/headless_services.h"
#include "control/vknmap.h"

namespace vkn {

struct SessionOptions {
  // The stored configuration of the session's own container; empty: the standard one.
  std::string configurationText;
  // Answer Yes when a map made under other counts asks whether to import it (answering prompts).
  bool acceptImport = false;
  // Not owned, each must outlive the session; none given: the session's own container, and a
  // view host and listener that do nothing.
  Container* container = nullptr;
  MapViewHost* view = nullptr;
  MapEvents* events = nullptr;
  // The picture reader of the session's own services (not owned; it must outlive the session);
  // none given: bitmap files only.
  plat::ImageLoader* images = nullptr;
  // Deliver Load (the stored properties are read), else InitNew.
  bool load = true;
};

// How a run that was played on the virtual clock ended.
enum class RunEnd {
  kLimit,    // the ticks or turns asked for have been played
  kPaused,   // a pause or an alert stopped it
  kStopped,  // the run ended by itself (a host aborted it)
  kStalled   // no timer is left to drive it
};

class Session {
 public:
  // With services of its own; their unanswered prompts are printed to echo when given, each
  // line starting with prefix.
  explicit Session(SessionOptions options = {}, std::ostream* echo = nullptr,
                   std::string prefix = {});
  // On services shared with other sessions (not owned; they must outlive it).
  Session(HeadlessServices& services, SessionOptions options);
  ~Session();
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  // Creates the control in its container and delivers Load (or InitNew). False when the engine
  // or the language library could not be loaded (the control reported it) or no map came up.
  bool Start();
  // The engine and the language library are loaded (by the first control of the process).
  static bool LibrariesLoaded();
  // Reads a configuration file and applies it to the map. False when it cannot be read; the
  // reason was reported and the configuration is as it was.
  bool SetConfiguration(const std::string& path);
  // Reads a map file into the control. False when it is missing or was refused; the reason
  // was reported.
  bool OpenMap(const std::string& path);
  // Seeds the process-wide random generator (team colours, random maps, hits).
  static void Seed(std::uint32_t seed);

  // Starts the map's run in its run mode. False when it did not start (a host cancelled it, or
  // the mode allows no run; the control reported what it had to).
  bool StartRun();
  // Real time (run mode 1): ticks ticks of the map-time timer.
  RunEnd RunTicks(std::int64_t ticks);
  // Turn modes: until turn number turns has been played to its end.
  RunEnd RunTurns(std::int64_t turns);
  // Ends the run; nothing when none is going on.
  void StopRun();

  // Shows text in an error box, as the control shows its errors.
  void ReportError(const std::string& text);

  VKNMap& Map() { return *map_; }
  bool Started() const { return map_ != nullptr; }
  HeadlessServices& Machine() { return services_; }
  plat::Services& Services() { return services_.services; }
  plat::VirtualClockTimerService& Clock() { return services_.timers; }

 private:
  std::unique_ptr<HeadlessServices> ownServices_;
  HeadlessServices& services_;
  SessionOptions options_;
  std::unique_ptr<Container> ownContainer_;
  std::unique_ptr<VKNMap> map_;
};

}  // namespace vkn
