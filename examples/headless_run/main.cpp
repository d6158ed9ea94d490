// headless_run MAP.vkm [RULES.vkf] [TICKS]: opens a map without a display, plays it in real time
// for TICKS ticks (100 unless given) on the virtual clock, and prints how the run ended and where
// every unit stands.
#include <cstdlib>
#include <iostream>
#include <string>

#include "control/session.h"
#include "model/unit.h"
#include "model/units.h"

namespace {

const char* EndWord(vkn::RunEnd end) {
  switch (end) {
    case vkn::RunEnd::kLimit:
      return "limit";
    case vkn::RunEnd::kPaused:
      return "paused";
    case vkn::RunEnd::kStopped:
      return "stopped";
    case vkn::RunEnd::kStalled:
      return "stalled";
  }
  return "?";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2 || argc > 4) {
    std::cerr << "usage: headless_run MAP.vkm [RULES.vkf] [TICKS]\n";
    return 2;
  }
  const long ticks = argc > 3 ? std::strtol(argv[3], nullptr, 10) : 100;
  // The control's messages are printed, and every question is answered No.
  vkn::Session session({}, &std::cerr, "headless_run: ");
  if (!session.Start()) return 1;
  if (argc > 2 && !session.SetConfiguration(argv[2])) return 1;
  if (!session.OpenMap(argv[1])) return 1;
  if (session.Map().RunMode() != vkn::kRunModeRealTime || !session.StartRun()) {
    std::cerr << "headless_run: the map does not run in real time\n";
    return 1;
  }
  const vkn::RunEnd end = session.RunTicks(ticks);

  vkn::VKNMap& map = session.Map();
  vkn::Units& units = map.Units();
  std::cout << "run: " << EndWord(end) << ", map time " << map.MapTime() << ", units "
            << units.Count() << "\n";
  for (int i = 1; i <= units.Count(); ++i) {
    const vkn::UnitPtr unit = units.Item(i);
    std::cout << "  " << unit->Name() << (unit->Enabled() ? "" : " (disabled)") << " at "
              << unit->X() << "," << unit->Y() << "\n";
  }
  session.StopRun();
  return 0;
}
