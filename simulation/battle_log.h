// The battle log: the lines a run writes (and hosts through WriteLn), as the list the log pane
// shows, with its selection; and the forms of the lines the control writes.
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

namespace vkn {

class BattleLogListener {
 public:
  virtual ~BattleLogListener() = default;
  virtual void LineAppended(int /*index*/) {}  // 0-based
  // The oldest count lines went to keep the log within its bound; every other line's index is
  // count less than before.
  virtual void LinesDropped(int /*count*/) {}
  virtual void LogCleared() {}
  virtual void SelectionChanged() {}
  virtual void ScrollIntoView(int /*index*/) {}
};

// String id of the text the log view shows before the number of dropped lines.
inline constexpr int kIdLogLinesDropped = 3210;

// The lines a log keeps when nobody says otherwise: a long run must not fill the memory.
inline constexpr std::size_t kDefaultKeptLogLines = 100000;

class BattleLog {
 public:
  // A log that holds maxLines lines reports that it is out of memory when one more is written
  // (the list control's limit); 0 means no limit but the machine's.
  explicit BattleLog(std::size_t maxLines = 0) : maxLines_(maxLines) {}

  // Only the most recent count lines are kept: a line written past them drops the oldest, once
  // its listener has seen it. With 0 every line goes as soon as it is written (a log that only
  // streams).
  void SetKeptLines(std::size_t count);
  std::size_t KeptLines() const { return keptLines_; }
  // Lines dropped for that bound since the log was last cleared.
  std::int64_t DroppedLines() const { return droppedLines_; }

  void SetListener(BattleLogListener* listener) { listener_ = listener; }

  // Appends one line. While the log is shown and does not have the focus, the new line becomes
  // the selection (and scrolls into view). When the list is out of memory it is cleared first, so
  // that this and later lines can still be written.
  void WriteLn(std::string_view message);
  void Clear();

  int Count() const { return static_cast<int>(lines_.size()); }
  std::vector<std::string> Lines() const { return {lines_.begin(), lines_.end()}; }
  const std::string& Line(int index) const { return lines_.at(static_cast<std::size_t>(index)); }
  std::string Text() const;  // every line followed by CR LF

  // --- What the view tells the log and asks of it ------------------------------------------------
  void SetVisible(bool visible) { visible_ = visible; }
  bool Visible() const { return visible_; }
  void SetHasFocus(bool focus) { hasFocus_ = focus; }
  bool HasFocus() const { return hasFocus_; }
  bool IsSelected(int index) const;
  void SetSelected(int index, bool selected);
  void SelectAll();
  std::vector<int> SelectedIndexes() const;
  // The selected lines, each followed by CR LF.
  std::string SelectedText() const;

 private:
  void Append(std::string line);
  // Drops the oldest lines past the bound.
  void Trim();
  // Deselects every line, touching only the lines that may be selected.
  void ClearSelection();
  void Mark(int index);

  std::size_t maxLines_;
  std::size_t keptLines_ = kDefaultKeptLogLines;
  std::int64_t droppedLines_ = 0;
  BattleLogListener* listener_ = nullptr;
  std::deque<std::string> lines_;
  std::deque<bool> selected_;
  // Lines selected one by one since the selection was last cleared (may repeat or be deselected
  // again since), unless allMarked_: then any line may be selected.
  std::vector<int> marked_;
  bool allMarked_ = false;
  bool visible_ = false;
  bool hasFocus_ = false;
};

// --- Lines the control writes ------------------------------------------------------------------
namespace log_line {

std::string RunStarted();  // "[*] " + string id 3204
std::string RunEnded();    // "[*] " + string id 3205
std::string MapReset();    // "[*] " + string id 3206
std::string Continued();   // "[>]"
std::string Paused(std::string_view reason);
std::string ShotLanded(std::string_view attacker);
// unit: gauge = value/maximum
std::string GaugeChanged(std::string_view unit, std::string_view gauge, std::int32_t value,
                         std::int32_t maximum);
std::string UnitDisabled(std::string_view unit);  // string id 161
std::string UnitEnabled(std::string_view unit);   // string id 160
// string id 162 + turn + " (t=" + mapTime + ")--------"
std::string NewTurn(std::int32_t turn, std::int32_t mapTime);
std::string UnitNotFound(std::string_view key);  // "(!) " + key + ": " + string id 159
// "(!) " + unit + ": " + string id 163: an attack order gave up waiting for its shot
std::string ShotStuck(std::string_view unit);
std::string TargetGiven(std::string_view unit, std::string_view target);  // string id 167
std::string KeyC(std::int32_t shiftState);

}  // namespace log_line
}  // namespace vkn
