// Drawing the command pictures: flat shapes with a one-pixel dark outline, a few stock parts
// (pages, badges, arrows, lists) and pixel glyphs, in one small palette so the set looks alike.
#pragma once

#include <initializer_list>
#include <map>
#include <string>
#include <string_view>

#include "document/builtin_pictures_raster.h"
#include "ui/icons/command_icons.h"

namespace vkn::icons {

// The palette: a fill and the darker outline that goes with it.
struct Tone {
  std::uint32_t fill;
  std::uint32_t outline;
};
inline constexpr Tone kBlue{0x3B82F6, 0x1E3A8A};
inline constexpr Tone kSky{0x93C5FD, 0x1E40AF};
inline constexpr Tone kGreen{0x22C55E, 0x166534};
inline constexpr Tone kRed{0xEF4444, 0x991B1B};
inline constexpr Tone kAmber{0xF59E0B, 0x92400E};
inline constexpr Tone kYellow{0xFCD34D, 0x92400E};
inline constexpr Tone kGrey{0x9CA3AF, 0x374151};
inline constexpr Tone kSilver{0xD1D5DB, 0x4B5563};
inline constexpr Tone kPaper{0xF8FAFC, 0x475569};
inline constexpr Tone kSlate{0x475569, 0x1E293B};
inline constexpr Tone kBrown{0xB7793F, 0x5B3A1A};
inline constexpr Tone kOlive{0x7C8A4E, 0x3B4424};

class IconPainter {
 public:
  IconPainter();

  // A shape filled with tone.fill and rimmed with tone.outline.
  void Draw(const art::Shape& shape, Tone tone);
  // A shape filled flat, without outline.
  void Fill(const art::Shape& shape, std::uint32_t colour);
  void Pixel(int x, int y, std::uint32_t colour);
  // A straight line of single pixels from (x0, y0) to (x1, y1), both ends included.
  void Line(int x0, int y0, int x1, int y1, std::uint32_t colour);
  // Pixel art: '#' pixels (or any non-space, non-'.') of rows drawn from (x, y) in colour.
  void Glyph(int x, int y, std::initializer_list<std::string_view> rows, std::uint32_t colour);
  // Makes every pixel of the shape transparent again (cut-outs around overlapping badges).
  void Clear(const art::Shape& shape);

  // Stock parts.
  void Page(int left, int top, int right, int bottom);  // a sheet with a folded corner
  void TextLines(int left, int top, int right, int bottom, std::uint32_t colour);
  void PlusBadge();                      // green plus in the lower right corner
  void GearBadge();                      // small gear in the lower right corner
  void Arrow(float degrees, Tone tone);  // a thick arrow, 0 pointing up, turning clockwise
  void Gear(float cx, float cy, float radius, Tone tone);
  void Star(float cx, float cy, float radius, Tone tone);  // five points
  // A pencil writing towards the lower left, its tip at (x, y), `length` pixels long.
  void Pencil(float x, float y, float length);
  // Three list rows (a coloured bullet and a text bar) from x = left to x = right.
  void ListRows(int left, int right);

  Icon Finish() const;

 private:
  art::Canvas canvas_;
};

using IconTable = std::map<std::string, Icon, std::less<>>;

// The pictures by group, each adding its keys to the table.
void AddFileIcons(IconTable& table);  // map files, clipboard, search, map settings
void AddPaneIcons(IconTable& table);  // panes, grid, object tree items
void AddRunIcons(IconTable& table);   // run control, sequence editor, unit orders, moves
void AddTreeIcons(IconTable& table);  // the object tree's nodes

}  // namespace vkn::icons
