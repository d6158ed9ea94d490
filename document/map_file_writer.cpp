/*
 * Builds the text of a map file section by section and, for a save, streams it to disk.
 * WriteMapFileChecked enters the target folder and gives WriteFileAtomically a producer that runs
 * BuildMapFileText with a sink, while MapFileText runs the same builder without one and returns
 * the whole string. The helpers append to one shared string, so the order of the calls is the
 * order of the file. With a sink that string is emptied along the way, and the caller must write
 * what remains at the end.
 */
#include "document/map_file_writer.h"

#include <filesystem>

#include "base/attr_line_writer.h"
#include "base/paths.h"
#include "base/strings.h"
#include "base/text_number.h"
#include "base/xml_text.h"
#include "document/atomic_file.h"
#include "document/document_map.h"
#include "document/unit_xml.h"
#include "model/sprite.h"
#include "model/sprites.h"
#include "model/team.h"
#include "model/teams.h"
#include "model/templates.h"
#include "model/unit.h"
#include "model/units.h"
#include "model/weapon.h"
#include "model/weapons.h"

namespace vkn {
namespace {

constexpr char kHexDigits[] = "0123456789ABCDEF";

// Written to the file in pieces of about this size while the text is made: a piece is still in
// the cache when it is copied to the file, and the text is never held whole.
constexpr std::size_t kPiece = 256 * 1024;

// Hands the text made so far to drain once it is a piece long; without a drain it stays in out.
void DrainPiece(std::string& out, const ByteSink* drain) {
  // Tested between sections only, so one call may hand over far more than a piece: the texture
  // rows of a 1000 by 1000 map are 4,002,000 bytes.
  if (!drain || out.size() < kPiece) return;
  (*drain)(out);
  out.clear();
}

void AppendEnd(std::string& out, std::string_view closing) {
  out += closing;
  out += kCrLf;
}

// What a file holds per unit and per map, for reserving the text in one piece.
size_t EstimatedSize(DocumentMap& map) {
  // Widened before multiplying, so that a large map does not overflow int.
  const size_t cells = static_cast<size_t>(map.MapWidth()) * static_cast<size_t>(map.MapHeight());
  const size_t units = static_cast<size_t>(map.Units().Count() + map.Templates().Count());
  // With 10 attributes and 2 gauges this is 260 + 240 + 380 = 880 bytes. It is an estimate only:
  // longer texts just make the string grow.
  const size_t perUnit = 260 + 24 * static_cast<size_t>(map.UnitAttributeCount()) +
                         190 * static_cast<size_t>(map.UnitGaugeCount());
  // Five bytes per cell are four texture digits and one wall digit; each row also has a two-byte
  // line end in both grids.
  return 4096 + cells * 5 + 2 * static_cast<size_t>(map.MapHeight()) * 2 + units * perUnit +
         static_cast<size_t>(map.Weapons().Count()) * 400 +
         static_cast<size_t>(map.Sprites().Count()) * 300 +
         static_cast<size_t>(map.Teams().Count()) * 60;
}

// Leaves the root element open; BuildMapFileText closes it after the last section.
void AppendRoot(std::string& out, DocumentMap& map) {
  const Configuration& config = map.Configuration();
  out += "<VornakMap";
  out += kCrLf;
  AppendAttrLine(out, "Vornak_Version", kMapFileVersion);
  AppendAttrLine(out, "Width", map.MapWidth());
  AppendAttrLine(out, "Height", map.MapHeight());
  AppendAttrLine(out, "CellWidth", map.CellWidth());
  AppendAttrLine(out, "CellHeight", map.CellHeight());
  AppendAttrLine(out, "BgColor", static_cast<std::uint32_t>(map.MapColor()));
  AppendAttrLine(out, "RunMode", map.RunMode());
  AppendAttrLine(out, "TimeStep", map.TimeStep());
  AppendAttrLine(out, "Title", map.Title());
  AppendAttrLine(out, "Description", map.Description());
  AppendAttrLine(out, "UnitAttr", config.UnitAttributes());
  AppendAttrLine(out, "UnitGauges", config.UnitGauges());
  AppendAttrLine(out, "WeaponAttr", config.WeaponAttributes());
  AppendAttrLine(out, "MapAttr", config.MapAttributes());
  const std::vector<std::int32_t>& data = map.MapData();
  // The smaller count keeps data[i] within the vector: with 8 attributes configured and 5 stored,
  // MapAttr says 8 but only A0 to A4 follow.
  const int count = std::min<int>(config.MapAttributes(), static_cast<int>(data.size()));
  for (int i = 0; i < count; ++i) AppendAttrLine(out, IndexedName("A", i), data[i]);
  AppendEnd(out, ">");
  out += kCrLf;
}

// The element is written even without a texture set, with an empty Src and fixed mask values.
void AppendTileSet(std::string& out, DocumentMap& map) {
  const SpritePtr& set = map.Textures();
  out += "<TileSet ";
  AppendAttrLine(out, "Src", set ? MakeRelative(set->Source()) : std::string(), 0, false);
  AppendAttrLine(out, "UseMask", set ? set->UseMask() : false, 0, false);
  AppendAttrLine(out, "MaskColor", set ? set->MaskColor() : 16777215u, 0, false);
  AppendEnd(out, ">");
  AppendEnd(out, "</TileSet>");
}

void AppendSprite(std::string& out, const Sprite& sprite) {
  AppendEnd(out, "<Sprite");
  AppendAttrLine(out, "Name", sprite.Name());
  AppendAttrLine(out, "UseMask", sprite.UseMask());
  AppendAttrLine(out, "MaskColor", sprite.MaskColor());
  AppendAttrLine(out, "Tag", TagText(sprite.Tag()));
  AppendAttrLine(out, "BMPW", sprite.ImageWidth());
  AppendAttrLine(out, "BMPH", sprite.ImageHeight());
  AppendAttrLine(out, "Src", MakeRelative(sprite.Source()));
  AppendEnd(out, "/>");
  out += kCrLf;
}

void AppendTeam(std::string& out, const Team& team) {
  out += "\t<Team ";
  AppendAttrLine(out, "Name", team.Name(), 0, false);
  AppendAttrLine(out, "Color", team.Color(), 0, false);
  // Removes exactly one character, so it relies on the Color attribute ending in a single
  // separator; a two-character line end would be cut in half.
  out.pop_back();  // the element closes right after the value
  AppendEnd(out, "/>");
}

void AppendWeapon(std::string& out, const Weapon& weapon) {
  AppendEnd(out, "<Weapon");
  AppendAttrLine(out, "Name", weapon.Name());
  AppendAttrLine(out, "CanMissTarget", weapon.CanMissTarget());
  AppendAttrLine(out, "MinRange", weapon.MinRange());
  AppendAttrLine(out, "MaxRange", weapon.MaxRange());
  AppendAttrLine(out, "SplashRange", weapon.SplashRange());
  AppendAttrLine(out, "Targets", weapon.Targets());
  AppendAttrLine(out, "MissileSpeed", weapon.MissileSpeed());
  AppendAttrLine(out, "Interval", weapon.Interval());
  AppendAttrLine(out, "Duration", weapon.Duration());
  // The sprite is referred to by name, empty when the weapon has none.
  AppendAttrLine(out, "Sprite", weapon.GetSprite() ? weapon.GetSprite()->Name() : std::string());
  AppendAttrLine(out, "Tag", TagText(weapon.Tag()));
  AppendAttrLine(out, "StaticImage", weapon.StaticImage());
  // The weapon's own DataCount decides how many values are written, not the WeaponAttr count in
  // the header.
  for (int i = 0; i < weapon.DataCount(); ++i) {
    AppendAttrLine(out, IndexedName("A", i), weapon.Data(i));
  }
  AppendEnd(out, "/>");
  out += kCrLf;
}

// Every entry must hold an item, since it is dereferenced unchecked. An empty list still gets its
// opening and closing tags.
template <class List, class Append>
void AppendSection(std::string& out, std::string_view tag, const List& list, Append append) {
  out += "\t<";
  out += tag;
  AppendEnd(out, ">");
  for (const auto& entry : list) append(out, *entry.item);
  out += "\t</";
  out += tag;
  AppendEnd(out, ">");
}

// A unit is a kilobyte or more (its first gauges inside), and ten thousand of them lie wherever
// they were allocated: the walk asks for the one after next ahead, so that its misses overlap
// the writing of the one at hand.
void PrefetchUnit(const Unit* unit) {
  // Steps by 64 bytes, the usual cache line. A prefetch is only a hint and covers the object
  // itself, not memory it points to.
  const char* bytes = reinterpret_cast<const char*>(unit);
  for (std::size_t at = 0; at < sizeof(Unit); at += 64) __builtin_prefetch(bytes + at);
}

// The units' lines, the bulk of a large file, go through one writer for the whole section.
void AppendUnitSection(std::string& out, std::string_view tag, const UnitList& list,
                       const ByteSink* drain) {
  out += "\t<";
  out += tag;
  AppendEnd(out, ">");
  {
    // The block ends the writer before the closing tag is added to out directly, which keeps the
    // units ahead of that tag.
    AttrLineWriter writer(out);
    constexpr std::ptrdiff_t kAhead = 2;
    const auto end = list.end();
    for (auto it = list.begin(); it != end; ++it) {
      // Keeps it + kAhead before the end: with 5 units, those at 0, 1 and 2 prefetch those at 2, 3
      // and 4.
      if (end - it > kAhead) PrefetchUnit((it + kAhead)->item.get());
      AppendUnitElement(writer, *it->item);
      writer.Append(kCrLf);
      // Tested after a whole unit, so no element is split by this drain; what is left at the end
      // waits for a later drain or the final write.
      if (drain && writer.Pending() >= kPiece) writer.Drain(*drain);
    }
  }
  out += "\t</";
  out += tag;
  AppendEnd(out, ">");
}

}  // namespace

void AppendTextureRows(std::string& out, const Tile* tiles, int width, int height) {
  if (width <= 0 || height <= 0) return;
  AttrLineWriter writer(out);
  for (int y = 0; y < height; ++y) {
    // Cells lie row by row: cell (x, y) is at y * width + x.
    const Tile* row = tiles + static_cast<size_t>(y) * static_cast<size_t>(width);
    // The loop below writes exactly this many bytes without a bounds check, so the two must be
    // changed together.
    char* p = writer.Room(static_cast<size_t>(width) * 4 + 2);
    for (int x = 0; x < width; ++x) {
      // Unsigned, so that the shifts are plain bit moves; code 300 is 0x12C and comes out as
      // "012C".
      const auto code = static_cast<std::uint32_t>(row[x].Texture);
      // Codes are frame numbers below 0x10000; the low 16 bits are all a cell can hold.
      *p++ = kHexDigits[(code >> 12) & 15];
      *p++ = kHexDigits[(code >> 8) & 15];
      *p++ = kHexDigits[(code >> 4) & 15];
      *p++ = kHexDigits[code & 15];
    }
    *p++ = '\r';
    *p++ = '\n';
    writer.Advance(p);
  }
}

void AppendWallRows(std::string& out, const Tile* tiles, int width, int height) {
  if (width <= 0 || height <= 0) return;
  AttrLineWriter writer(out);
  for (int y = 0; y < height; ++y) {
    const Tile* row = tiles + static_cast<size_t>(y) * static_cast<size_t>(width);
    char* p = writer.Room(static_cast<size_t>(width) + 2);
    // Any nonzero Wall becomes 1, so a cell holding 7 reads back as 1.
    for (int x = 0; x < width; ++x) *p++ = row[x].Wall != 0 ? '1' : '0';
    *p++ = '\r';
    *p++ = '\n';
    writer.Advance(p);
  }
}

MapFileBusy::MapFileBusy(DocumentMap& map) : map_(map) {
  // The cursor service may be absent; the pointer is then left alone, here and in the destructor.
  if (plat::CursorService* cursor = map_.Platform().cursor) {
    previous_ = cursor->Cursor();
    cursor->SetCursor(plat::CursorShape::Wait);
  }
}

MapFileBusy::~MapFileBusy() {
  if (plat::CursorService* cursor = map_.Platform().cursor) cursor->SetCursor(previous_);
  map_.ViewHost().SetProgress(0);
}

void MapFileBusy::Progress(int value) {
  map_.ViewHost().SetProgress(value);
}

namespace {

// The file text into out; with a drain, handed on piece by piece and out left with the rest.
void BuildMapFileText(DocumentMap& map, std::string& out, const std::function<void(int)>& progress,
                      const ByteSink* drain) {
  // An empty std::function throws when called, and MapFileText's default argument is one.
  auto report = [&progress](int value) {
    if (progress) progress(value);
  };
  // With a sink, two pieces leave room for the text that overshoots the limit before it is
  // drained; without one, the whole file has to fit.
  out.reserve(drain ? 2 * kPiece : EstimatedSize(map));
  report(12);
  AppendRoot(out, map);
  report(10);
  AppendTileSet(out, map);
  AppendEnd(out, "<Textures>");
  AppendTextureRows(out, map.Tiles(), map.MapWidth(), map.MapHeight());
  AppendEnd(out, "</Textures>");
  DrainPiece(out, drain);
  report(20);
  AppendEnd(out, "<Walls>");
  AppendWallRows(out, map.Tiles(), map.MapWidth(), map.MapHeight());
  AppendEnd(out, "</Walls>");
  report(30);
  // Sprites, teams and weapons come before the units, which name them: UnitReader looks the names
  // up in the map's lists, and an unknown sprite or team is replaced by a default.
  AppendSection(out, "Sprites", map.Sprites().List(), AppendSprite);
  report(40);
  AppendSection(out, "Teams", map.Teams().List(), AppendTeam);
  report(50);
  AppendSection(out, "Weapons", map.Weapons().List(), AppendWeapon);
  DrainPiece(out, drain);
  report(60);
  AppendUnitSection(out, "TemplateUnits", map.Templates().List(), drain);
  report(88);
  AppendUnitSection(out, "Units", map.Units().List(), drain);
  report(88);
  AppendEnd(out, "<Sequence>");
  // Free text, unlike the digit rows above, so characters with a meaning in XML must be escaped.
  AppendXmlEscaped(out, map.SequenceStatements(), false);
  out += kCrLf;
  AppendEnd(out, "</Sequence>");
  report(88);
  AppendEnd(out, "</VornakMap>");
}

}  // namespace

std::string MapFileText(DocumentMap& map, const std::function<void(int)>& progress) {
  std::string out;
  BuildMapFileText(map, out, progress, nullptr);
  return out;
}

bool WriteMapFileChecked(DocumentMap& map) {
  // Declared outside the try block, so the pointer and progress bar are restored on every way out.
  MapFileBusy busy(map);
  busy.Progress(2);
  std::string error;
  try {
    const std::string path = MakeAbsolute(map.MapFilePath());
    // Thrown inside the try block, so a missing name reaches the message box below like any other
    // failure.
    if (path.empty()) throw VknError(kErrInvalidValue, "The map has no file name.");
    // Relative image paths are computed against the folder the map goes to.
    SetCurrentFolder(std::filesystem::path(path).parent_path().string());
    const auto progress = [&busy](int value) { busy.Progress(value); };
    // The final write is essential: nothing drains after the last section, so rest still holds at
    // least the closing root tag.
    const auto produce = [&map, &progress](const ByteSink& write) {
      std::string rest;
      BuildMapFileText(map, rest, progress, &write);
      write(rest);
    };
    // A false result leaves its reason in error and falls through to the message, as a caught
    // exception does.
    if (WriteFileAtomically(path, produce, &error)) return true;
  } catch (const std::exception& e) {
    error = e.what();
  }
  map.MessageBox(error, plat::MB_OK | plat::MB_ICONERROR);
  return false;
}

}  // namespace vkn
