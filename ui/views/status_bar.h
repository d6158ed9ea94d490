// The control's status bar: the panels "Main", "Pos", "Zoom", "Title" and "Progress" addressed
// by key, and the progress bar that long operations show in the "Progress" panel.
#pragma once

#include <QStatusBar>
#include <string>
#include <string_view>

class QLabel;
class QProgressBar;

namespace vkn {

// The panel with the map picture's zoom (the editor's own; the core knows only the others).
inline constexpr char kPanelZoom[] = "Zoom";
// The word before the zoom's percentage in that panel.
inline constexpr int kIdZoomPanel = 195;
// The decimal mark of the zoom's percentage in the language ("." or ",").
inline constexpr int kIdZoomDecimalMark = 196;

class MapStatusBar : public QStatusBar {
  Q_OBJECT

 public:
  // Widest progress value; a progress of n fills n of these steps.
  static constexpr int kProgressMax = 100;

  explicit MapStatusBar(QWidget* parent = nullptr);

  // An unknown key is ignored.
  void SetPanelText(std::string_view key, const std::string& text);
  std::string PanelText(std::string_view key) const;  // UTF-8, "" for an unknown key
  // 0 (or less) hides the bar; larger values are cut to kProgressMax.
  void SetProgress(int value);
  int Progress() const;
  bool ProgressShown() const;

 private:
  QLabel* Panel(std::string_view key) const;

  QLabel* main_;
  QLabel* pos_;
  QLabel* zoom_;
  QLabel* title_;
  QWidget* progressPanel_;
  QProgressBar* progress_;
};

}  // namespace vkn
