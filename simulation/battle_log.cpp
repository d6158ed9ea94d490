/*
 * Stores the log's lines with one selection flag for each, and formats the texts written to it.
 * WriteLn appends a line, reports it, moves the selection to it if the log is visible without the
 * focus, and trims the oldest lines last. marked_ lists the lines that may be selected, so
 * ClearSelection need not sweep the whole log; allMarked_ stands in when that list is not kept.
 * Indexes given to the listener hold until LinesDropped or LogCleared.
 */
#include "simulation/battle_log.h"

#include <new>
#include <utility>

#include "base/strings.h"

namespace vkn {

void BattleLog::WriteLn(std::string_view message) {
  // An own copy, since message may view a stored line that Clear would free.
  std::string line(message);
  try {
    // A full log takes the same way out as lack of memory: it is emptied and the new line becomes
    // its first. A maxLines_ of 0 sets no limit.
    if (maxLines_ && lines_.size() >= maxLines_) throw std::bad_alloc();
    // Passed as a copy, so that line is still whole for the second attempt after Clear.
    Append(line);
  } catch (const std::bad_alloc&) {
    Clear();
    try {
      Append(std::move(line));
    } catch (const std::bad_alloc&) {
      return;  // nothing more can be done for this line
    }
  }
  int index = Count() - 1;
  if (listener_) listener_->LineAppended(index);
  if (visible_ && !hasFocus_) {
    ClearSelection();
    selected_.back() = true;
    Mark(index);
    if (listener_) {
      listener_->SelectionChanged();
      listener_->ScrollIntoView(index);
    }
  }
  // Trimming shifts the positions, so it waits until index is no longer needed.
  Trim();
}

void BattleLog::SetKeptLines(std::size_t count) {
  keptLines_ = count;
  Trim();
}

void BattleLog::Trim() {
  if (lines_.size() <= keptLines_) return;
  const std::size_t count = lines_.size() - keptLines_;
  lines_.erase(lines_.begin(), lines_.begin() + static_cast<std::ptrdiff_t>(count));
  selected_.erase(selected_.begin(), selected_.begin() + static_cast<std::ptrdiff_t>(count));
  const int shift = static_cast<int>(count);
  std::vector<int> marked;
  for (int index : marked_) {
    if (index >= shift) marked.push_back(index - shift);
  }
  marked_ = std::move(marked);
  droppedLines_ += static_cast<std::int64_t>(count);
  if (listener_) listener_->LinesDropped(shift);
}

void BattleLog::Append(std::string line) {
  lines_.push_back(std::move(line));
  try {
    selected_.push_back(false);
  } catch (...) {
    // lines_ and selected_ must stay equally long, as one index serves both; the line is taken
    // back before the exception goes on to WriteLn.
    lines_.pop_back();
    throw;
  }
}

// Every selected line must be in marked_ or covered by allMarked_, or ClearSelection would miss
// it. Duplicates and lines deselected since do no harm: their flags are just cleared again.
void BattleLog::Mark(int index) {
  if (allMarked_) return;
  if (marked_.size() >= selected_.size()) {
    // More marks than lines: a full sweep is as cheap, and the marks stay bounded.
    marked_.clear();
    allMarked_ = true;
    return;
  }
  try {
    marked_.push_back(index);
  } catch (const std::bad_alloc&) {
    // Without memory for the mark, the full sweep covers the line instead.
    allMarked_ = true;
  }
}

void BattleLog::ClearSelection() {
  if (allMarked_) {
    selected_.assign(selected_.size(), false);
  } else {
    for (int index : marked_) selected_[static_cast<std::size_t>(index)] = false;
  }
  marked_.clear();
  allMarked_ = false;
}

void BattleLog::Clear() {
  lines_.clear();
  selected_.clear();
  // The count of dropped lines starts again with the emptied log.
  droppedLines_ = 0;
  marked_.clear();
  allMarked_ = false;
  if (listener_) listener_->LogCleared();
}

std::string BattleLog::Text() const {
  std::string text;
  for (const std::string& line : lines_) text += line + "\r\n";
  return text;
}

bool BattleLog::IsSelected(int index) const {
  return index >= 0 && index < Count() && selected_[static_cast<std::size_t>(index)];
}

void BattleLog::SetSelected(int index, bool selected) {
  if (index < 0 || index >= Count()) return;
  selected_[static_cast<std::size_t>(index)] = selected;
  if (selected) Mark(index);
  if (listener_) listener_->SelectionChanged();
}

void BattleLog::SelectAll() {
  selected_.assign(lines_.size(), true);
  marked_.clear();
  // One flag replaces a mark for each line, so the next ClearSelection sweeps them all.
  allMarked_ = true;
  if (listener_) listener_->SelectionChanged();
}

std::vector<int> BattleLog::SelectedIndexes() const {
  std::vector<int> indexes;
  for (std::size_t i = 0; i < selected_.size(); ++i) {
    if (selected_[i]) indexes.push_back(static_cast<int>(i));
  }
  return indexes;
}

std::string BattleLog::SelectedText() const {
  std::string text;
  // The indexes come in ascending order, so the text keeps the log's order; the last line ends in
  // a line break too.
  for (int index : SelectedIndexes()) text += Line(index) + "\r\n";
  return text;
}

namespace log_line {
namespace {

std::string Starred(int stringId) {
  return "[*] " + LoadString(stringId);
}

std::string NameColon(std::string_view unit, std::string_view rest) {
  std::string line(unit);
  line += ": ";
  line += rest;
  return line;
}

}  // namespace

std::string RunStarted() {
  return Starred(3204);
}
std::string RunEnded() {
  return Starred(3205);
}
std::string MapReset() {
  return Starred(3206);
}
std::string Continued() {
  return "[>]";
}

std::string Paused(std::string_view reason) {
  return "[\"] " + std::string(reason);
}

std::string ShotLanded(std::string_view attacker) {
  return "[%] " + std::string(attacker);
}

std::string GaugeChanged(std::string_view unit, std::string_view gauge, std::int32_t value,
                         std::int32_t maximum) {
  // Unit "A", gauge "B", value 3 and maximum 10 give "A: B = 3/10"; an empty gauge name leaves "A:
  // = 3/10".
  return NameColon(
      unit, std::string(gauge) + " = " + std::to_string(value) + "/" + std::to_string(maximum));
}

std::string UnitDisabled(std::string_view unit) {
  return NameColon(unit, LoadString(161));
}
std::string UnitEnabled(std::string_view unit) {
  return NameColon(unit, LoadString(160));
}

std::string NewTurn(std::int32_t turn, std::int32_t mapTime) {
  // No space is added before the number, so any gap has to come from the loaded string.
  return LoadString(162) + std::to_string(turn) + " (t=" + std::to_string(mapTime) + ")" +
         "--------";
}

std::string UnitNotFound(std::string_view key) {
  return "(!) " + NameColon(key, LoadString(159));
}

std::string ShotStuck(std::string_view unit) {
  return "(!) " + NameColon(unit, LoadString(163));
}

std::string TargetGiven(std::string_view unit, std::string_view target) {
  return NameColon(unit, LoadString(167) + " = " + std::string(target));
}

std::string KeyC(std::int32_t shiftState) {
  return "Keycode = C -" + std::to_string(shiftState);
}

}  // namespace log_line
}  // namespace vkn
