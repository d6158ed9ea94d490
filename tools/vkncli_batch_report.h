// What a batch reports: one CSV row per run, and per team its win rate with a 95 % Wilson
// interval and the mean and standard deviation of the units and vital gauges it kept.
#pragma once

#include <string>
#include <vector>

#include "control/batch.h"

namespace vkn::cli {

// Header line and one line per run: seed, map_time, turns, shots, hits, <team>_units and
// <team>_vital for every team, winner (empty: none).
std::string BatchCsv(const std::vector<RunOutcome>& outcomes);

// The 95 % Wilson score interval of wins out of runs, as fractions.
struct Interval {
  double low = 0;
  double high = 0;
};
Interval WilsonInterval(int wins, int runs);

// One paragraph per team, then the runs without a winner.
std::string BatchSummary(const std::vector<RunOutcome>& outcomes);

}  // namespace vkn::cli
