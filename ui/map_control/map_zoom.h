// The zoom of the map picture: a ladder of scales from 1/8 to 8. The engine always draws the map
// at its own pixels into the view buffer; the widget shows that buffer scaled, so drawing at 100 %
// is untouched by zooming. This is the arithmetic between viewport pixels and buffer pixels.
#pragma once

#include <string>
#include <string_view>

namespace vkn {

class MapZoom {
 public:
  // Scale = num / den: one buffer pixel covers num / den viewport pixels.
  struct Scale {
    int num;
    int den;
  };

  // The ladder, smallest first.
  static constexpr Scale kLadder[] = {{1, 8}, {1, 6}, {1, 4}, {1, 3}, {1, 2}, {2, 3}, {1, 1},
                                      {3, 2}, {2, 1}, {3, 1}, {4, 1}, {6, 1}, {8, 1}};
  static constexpr int kLevels = sizeof(kLadder) / sizeof(kLadder[0]);
  static constexpr int kActualLevel = 6;

  int Level() const { return level_; }
  // Limited to the ladder; false when the level stays as it was.
  bool SetLevel(int level);
  bool ZoomIn() { return SetLevel(level_ + 1); }
  bool ZoomOut() { return SetLevel(level_ - 1); }
  bool Actual() const { return level_ == kActualLevel; }
  Scale Current() const { return kLadder[level_]; }
  // The scale in tenths of a percent: 125 for 1/8, 1000 for 1, 8000 for 8.
  int PermilleOfHundred() const;
  // "12.5 %", "66.7 %", "100 %", "800 %": the scale as the status bar shows it, with the
  // language's decimal mark ("12,5 %" in French; "." when none is given).
  std::string PercentText(std::string_view decimalMark = ".") const;

  // The buffer pixel shown at viewport pixel p (the one sampled at the pixel's centre, as the
  // nearest-neighbour scaling of the display takes it); negative p gives negative pixels.
  int ToBuffer(int p) const;
  // The first viewport pixel that shows buffer pixel b (its left or top edge).
  int ToViewport(int b) const;
  // The buffer pixels needed to fill `extent` viewport pixels, partial pixels counted.
  int BufferExtent(int extent) const;

 private:
  int level_ = kActualLevel;
};

}  // namespace vkn
