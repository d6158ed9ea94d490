/*
 * Turns the outcomes of a batch into the CSV text and the printed summary. Both take the list of
 * teams from the first outcome, so they expect each outcome to hold the same teams in the same
 * order. BatchSummary makes one pass over the outcomes per team, gathers units and vital gauges in
 * Moments and gets the bounds of each rate from WilsonInterval.
 */
#include "tools/vkncli_batch_report.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "tools/vkncli_csv.h"

namespace vkn::cli {
namespace {

// Running sums that give mean and deviation without storing the values. The number of values is
// not kept, so the caller passes n.
struct Moments {
  double sum = 0;
  double squares = 0;
  void Add(double x) {
    sum += x;
    squares += x * x;
  }
  double Mean(int n) const { return n > 0 ? sum / n : 0; }
  // The sample standard deviation; 0 for fewer than two runs.
  double Deviation(int n) const {
    if (n < 2) return 0;
    // For 2, 4 and 6 the sum is 12 and the squares 56, so the variance is (56 - 144 / 3) / 2 = 4
    // and the deviation 2.
    const double variance = (squares - sum * sum / n) / (n - 1);
    // With nearly equal values rounding can make the difference slightly negative, and its square
    // root would be NaN.
    return variance > 0 ? std::sqrt(variance) : 0;
  }
};

// A format may use only a, since printf ignores surplus arguments. Text beyond 63 characters is
// cut off.
std::string Format(const char* format, double a, double b) {
  char text[64];
  std::snprintf(text, sizeof text, format, a, b);
  return text;
}

}  // namespace

std::string BatchCsv(const std::vector<RunOutcome>& outcomes) {
  std::string csv = "seed,map_time,turns,shots,hits";
  if (!outcomes.empty()) {
    for (const TeamOutcome& team : outcomes.front().teams) {
      // The suffix is added before quoting, so a team named "A,B" yields one quoted field.
      csv += ',' + CsvField(team.name + "_units") + ',' + CsvField(team.name + "_vital");
    }
  }
  csv += ",winner\n";
  for (const RunOutcome& o : outcomes) {
    csv += std::to_string(o.seed) + ',' + std::to_string(o.mapTime) + ',' +
           std::to_string(o.turns) + ',' + std::to_string(o.shots) + ',' + std::to_string(o.hits);
    for (const TeamOutcome& team : o.teams) {
      csv += ',' + std::to_string(team.units) + ',' + std::to_string(team.vital);
    }
    csv += ',' + CsvField(o.winner) + '\n';
  }
  return csv;
}

Interval WilsonInterval(int wins, int runs) {
  // Without runs nothing is known about the rate, so the interval is the full range; this also
  // avoids dividing by zero.
  if (runs <= 0) return {0, 1};
  constexpr double z = 1.959963984540054;
  const double n = runs;
  const double p = wins / n;
  const double denominator = 1 + z * z / n;
  const double centre = (p + z * z / (2 * n)) / denominator;
  // For 5 wins in 10 runs, centre is 0.5 and half about 0.263, giving roughly 0.237 to 0.763.
  const double half = z / denominator * std::sqrt(p * (1 - p) / n + z * z / (4 * n * n));
  // Rounding must not leave the observed rate outside its own interval (at 0 or all wins).
  return {std::max(0.0, std::min(p, centre - half)), std::min(1.0, std::max(p, centre + half))};
}

std::string BatchSummary(const std::vector<RunOutcome>& outcomes) {
  const int runs = static_cast<int>(outcomes.size());
  std::string text = std::to_string(runs) + " runs\n";
  // Returning here keeps front() and the division by runs below from meeting an empty list.
  if (outcomes.empty()) return text;
  int draws = 0;
  for (const RunOutcome& o : outcomes) draws += o.winner.empty() ? 1 : 0;
  for (size_t t = 0; t < outcomes.front().teams.size(); ++t) {
    const std::string& name = outcomes.front().teams[t].name;
    int wins = 0;
    Moments units, vital;
    for (const RunOutcome& o : outcomes) {
      if (o.winner == name) ++wins;
      if (t < o.teams.size()) {
        units.Add(o.teams[t].units);
        vital.Add(static_cast<double>(o.teams[t].vital));
      }
    }
    const Interval ci = WilsonInterval(wins, runs);
    text += name + ": wins " + std::to_string(wins) + "/" + std::to_string(runs) + " = " +
            Format("%.1f %%", 100.0 * wins / runs, 0) +
            Format(" (95 %% CI %.1f-%.1f %%)", 100 * ci.low, 100 * ci.high) + "\n";
    text += "  units left: mean " +
            Format("%.2f, sd %.2f", units.Mean(runs), units.Deviation(runs)) +
            "\n  vital gauges left: mean " +
            Format("%.1f, sd %.1f", vital.Mean(runs), vital.Deviation(runs)) + "\n";
  }
  const Interval ci = WilsonInterval(draws, runs);
  text += "no winner: " + std::to_string(draws) + "/" + std::to_string(runs) +
          Format(" (95 %% CI %.1f-%.1f %%)", 100 * ci.low, 100 * ci.high) + "\n";
  return text;
}

}  // namespace vkn::cli
