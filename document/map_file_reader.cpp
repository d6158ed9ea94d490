#include "document/map_file_reader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <new>
#include <pugixml.hpp>

#include "base/paths.h"
#include "base/strings.h"
#include "base/text_encoding.h"
#include "base/text_number.h"
#include "base/xml_text.h"
#include "document/document_map.h"
#include "document/unit_xml.h"
#include "document/xml_scanner.h"
#include "model/sprite.h"
#include "model/sprites.h"
#include "model/team.h"
#include "model/teams.h"
#include "model/weapon.h"
#include "model/weapons.h"
#include "platform/regular_file.h"

namespace vkn {
namespace {

// The value of each hex digit, -1 for every other byte: a map's cells are read four digits at a
// time, and one look-up each costs less than telling the digit kinds apart.
constexpr std::array<std::int8_t, 256> MakeHexValues() {
  std::array<std::int8_t, 256> t{};
  for (int c = 0; c < 256; ++c) {
    t[static_cast<std::size_t>(c)] = c >= '0' && c <= '9'   ? static_cast<std::int8_t>(c - '0')
                                     : c >= 'A' && c <= 'F' ? static_cast<std::int8_t>(c - 'A' + 10)
                                     : c >= 'a' && c <= 'f' ? static_cast<std::int8_t>(c - 'a' + 10)
                                                            : std::int8_t{-1};
  }
  return t;
}
constexpr std::array<std::int8_t, 256> kHexValues = MakeHexValues();

int HexValue(char c) {
  return kHexValues[static_cast<unsigned char>(c)];
}

// The sizes and run mode a map file asks for, read before anything of the current map changes.
struct MapHeader {
  std::int32_t width = 0, height = 0, cellWidth = 0, cellHeight = 0, runMode = 0;
};

constexpr int kIdBadMapSize = 176;
constexpr int kIdRunModeNotAllowed = 177;
constexpr int kIdNotEnoughMemory = 189;
constexpr std::uint32_t kDefaultMaskColor = 16777215;

MapHeader ReadHeader(const pugi::xml_node& root) {
  MapHeader h;
  h.width = GetAttr(root, "Width", std::int32_t{0});
  h.height = GetAttr(root, "Height", std::int32_t{0});
  h.cellWidth = GetAttr(root, "CellWidth", std::int32_t{0});
  h.cellHeight = GetAttr(root, "CellHeight", std::int32_t{0});
  h.runMode = GetAttr(root, "RunMode", std::int32_t{0});
  return h;
}

bool SizeOk(std::int32_t v) {
  return v >= 1 && v <= 255;
}

// The string id that refuses the header, or 0 when the map can be set up.
int RefusalOf(const MapHeader& h, const Configuration& config) {
  if (!SizeOk(h.width) || !SizeOk(h.height) || !SizeOk(h.cellWidth) || !SizeOk(h.cellHeight)) {
    return kIdBadMapSize;
  }
  // No configuration allows a mode beyond the three bits; setting one up would fail only after
  // the current map has been closed.
  if (h.runMode < 0 || h.runMode > 7) return kIdRunModeNotAllowed;
  const int allowed = config.AllowedModes();
  if (allowed != 0 && (h.runMode & ~allowed) != 0) return kIdRunModeNotAllowed;
  return 0;
}

bool CountsDiffer(const pugi::xml_node& root, const Configuration& config) {
  return GetAttr(root, "UnitAttr", std::int32_t{0}) != config.UnitAttributes() ||
         GetAttr(root, "UnitGauges", std::int32_t{0}) != config.UnitGauges() ||
         GetAttr(root, "WeaponAttr", std::int32_t{0}) != config.WeaponAttributes() ||
         GetAttr(root, "MapAttr", std::int32_t{0}) != config.MapAttributes();
}

pugi::xml_node FindMapRoot(const pugi::xml_document& doc) {
  pugi::xml_node root = doc.child("VornakMap");
  if (root) return root;
  return doc.find_node(
      [](const pugi::xml_node& n) { return std::strcmp(n.name(), "VornakMap") == 0; });
}

void ReadMapValues(DocumentMap& map, const pugi::xml_node& root) {
  map.SetTitle(GetAttr(root, "Title", ""));
  map.SetDescription(GetAttr(root, "Description", ""));
  map.SetMapColor(GetAttr(root, "BgColor", static_cast<std::uint32_t>(kDefaultMapColor)));
  map.SetTimeStep(GetAttr(root, "TimeStep", map.TimeStep()));
  try {
    map.SetRunMode(GetAttr(root, "RunMode", std::int32_t{0}));
  } catch (const VknError&) {
    // Design mode keeps the mode the map was set up with.
  }
  const int count = map.Configuration().MapAttributes();
  for (int i = 0; i < count; ++i) {
    map.SetData(i, GetAttr(root, IndexedName("A", i), std::int32_t{0}));
  }
}

void ReadTiles(DocumentMap& map, const pugi::xml_node& root) {
  if (pugi::xml_node set = root.child("TileSet")) {
    map.LoadTextureSet(GetAttr(set, "Src", ""), GetAttr(set, "UseMask", false));
    if (map.Textures()) map.Textures()->SetMaskColor(GetAttr(set, "MaskColor", kDefaultMaskColor));
  }
  Tile* tiles = map.Tiles();
  if (!tiles) return;
  const size_t cells = static_cast<size_t>(map.MapWidth()) * static_cast<size_t>(map.MapHeight());
  ScanTextures(GetChildText(root, "Textures"), tiles, cells);
  ScanWalls(GetChildText(root, "Walls"), tiles, cells);
}

// UnitDefault and WeaponDefault are updated in place; other names are new sprites.
SpritePtr SpriteToRead(Sprites& sprites, const std::string& name, bool* builtIn) {
  if (sprites.List().KeyExists(name)) {
    const SpritePtr& existing = sprites.Item(name);
    if (existing == sprites.DefaultUnitSprite() || existing == sprites.DefaultWeaponSprite()) {
      *builtIn = true;
      return existing;
    }
  }
  *builtIn = false;
  return sprites.Add(name);
}

void ReadSprite(Sprites& sprites, const pugi::xml_node& node, const std::string& name) {
  bool builtIn = false;
  SpritePtr sprite = SpriteToRead(sprites, name, &builtIn);
  sprite->SetTag(TagFromText(GetAttr(node, "Tag", TagText(sprite->Tag()))));
  sprite->SetUseMask(GetAttr(node, "UseMask", sprite->UseMask()));
  sprite->SetMaskColor(GetAttr(node, "MaskColor", sprite->MaskColor()));
  sprite->SetImageWidth(GetAttr(node, "BMPW", sprite->ImageWidth()));
  sprite->SetImageHeight(GetAttr(node, "BMPH", sprite->ImageHeight()));
  pugi::xml_attribute src = node.attribute("Src");
  if (!src) return;
  const std::string path = src.value();
  // An empty source means the built-in picture, which the built-in sprites have already; the
  // unit picture must not replace the missile's.
  if (path.empty() && builtIn) return;
  // Kept absolute, so that saving into another folder still finds the image.
  sprite->SetSource(MakeAbsolute(path));
}

void ReadSprites(DocumentMap& map, const pugi::xml_node& section) {
  std::string name;
  for (pugi::xml_node node : section.children("Sprite")) {
    name = GetAttr(node, "Name", name);
    try {
      ReadSprite(map.Sprites(), node, name);
    } catch (const VknError&) {
      // One bad sprite does not stop the others.
    }
  }
}

SpritePtr WeaponSprite(Sprites& sprites, const std::string& name) {
  if (name.empty()) return nullptr;  // written for a weapon without missile
  if (sprites.List().KeyExists(name)) return sprites.Item(name);
  return sprites.DefaultWeaponSprite();
}

void ReadWeaponValues(DocumentMap& map, Weapon& weapon, const pugi::xml_node& node,
                      std::string& lastText) {
  weapon.SetTag(TagFromText(GetAttr(node, "Tag", TagText(weapon.Tag()))));
  weapon.SetCanMissTarget(GetAttr(node, "CanMissTarget", weapon.CanMissTarget()));
  weapon.SetDuration(GetAttr(node, "Duration", weapon.Duration()));
  weapon.SetInterval(GetAttr(node, "Interval", weapon.Interval()));
  weapon.SetMissileSpeed(GetAttr(node, "MissileSpeed", weapon.MissileSpeed()));
  weapon.SetMaxRange(GetAttr(node, "MaxRange", weapon.MaxRange()));
  weapon.SetMinRange(GetAttr(node, "MinRange", weapon.MinRange()));
  weapon.SetSplashRange(GetAttr(node, "SplashRange", weapon.SplashRange()));
  weapon.SetTargets(GetAttr(node, "Targets", weapon.Targets()));
  weapon.SetStaticImage(GetAttr(node, "StaticImage", weapon.StaticImage()));
  for (int i = 0; i < weapon.DataCount(); ++i) {
    weapon.SetData(i, GetAttr(node, IndexedName("A", i), weapon.Data(i)));
  }
  lastText = GetAttr(node, "Sprite", weapon.Name());
  weapon.SetSprite(WeaponSprite(map.Sprites(), lastText));
}

void ReadWeapons(DocumentMap& map, const pugi::xml_node& section) {
  // A weapon without a Name takes the text read last: the Sprite of the weapon before it.
  std::string lastText;
  for (pugi::xml_node node : section.children("Weapon")) {
    lastText = GetAttr(node, "Name", lastText);
    WeaponPtr weapon;
    try {
      weapon = map.Weapons().Add(lastText, 1);
    } catch (const VknError&) {
      continue;  // a repeated name: the first weapon of that name stays as it was
    }
    try {
      ReadWeaponValues(map, *weapon, node, lastText);
    } catch (const VknError&) {
    }
  }
}

void ReadTeams(DocumentMap& map, const pugi::xml_node& section) {
  std::string name;
  std::uint32_t color = 0;
  for (pugi::xml_node node : section.children("Team")) {
    name = GetAttr(node, "Name", name);
    color = GetAttr(node, "Color", color);
    try {
      map.Teams().Add(name, color);
    } catch (const VknError&) {
      // A repeated name is skipped.
    }
  }
}

// The Units element of the map's root as the scanner passes it: where its content lies in the
// text, and its Unit elements recorded. The root is the first top-level VornakMap element, as
// pugixml's doc.child has it; a file without one is left to pugixml whole.
class MapLayout : public XmlScanSink {
 public:
  explicit MapLayout(RecordedUnits& units) : units_(units) {}

  void StartElement(std::string_view name, const XmlAttr* attrs, std::size_t count,
                    std::size_t depth, std::size_t contentBegin, bool empty) override {
    if (depth == 0) {
      if (!rootSeen_ && name == "VornakMap") {
        rootSeen_ = true;
        rootOpen_ = !empty;
      }
      return;
    }
    if (!rootOpen_) return;
    if (state_ == State::Before && depth == 1 && name == "Units") {
      state_ = empty ? State::After : State::Inside;
      begin_ = end_ = contentBegin;
    } else if (state_ == State::Inside && depth == 2) {
      unitOpen_ = false;
      if (name != "Unit") return;
      units_.AddUnit(attrs, count);
      unitOpen_ = !empty;
    } else if (state_ == State::Inside && depth == 3 && unitOpen_) {
      units_.AddChild(name, attrs, count);
    }
  }

  void EndElement(std::string_view /*name*/, std::size_t depth, std::size_t tagBegin) override {
    if (!rootOpen_) return;
    if (depth == 0) {
      rootOpen_ = false;
    } else if (depth == 1 && state_ == State::Inside) {
      state_ = State::After;
      end_ = tagBegin;
    } else if (depth == 2) {
      unitOpen_ = false;
    }
  }

  // Whether the root has a Units element with content, and where that content lies.
  bool Found() const { return state_ != State::Before && end_ > begin_; }
  std::size_t Begin() const { return begin_; }
  std::size_t End() const { return end_; }

 private:
  enum class State { Before, Inside, After };

  RecordedUnits& units_;
  bool rootSeen_ = false, rootOpen_ = false, unitOpen_ = false;
  State state_ = State::Before;
  std::size_t begin_ = 0, end_ = 0;
};

// The bytes of a file, followed by a NUL (which the scanner relies on); not cleared before they
// are read over.
class FileBytes {
 public:
  // False with the reason (a sentence without the path) when the file cannot be read. Only
  // regular files are read: a device such as /dev/zero never ends, a FIFO blocks.
  bool Read(const std::string& path, std::string* reason) {
    const int fd = plat::OpenRegularFile(path, reason);
    if (fd < 0) return false;
    struct Closer {
      int fd;
      ~Closer() { ::close(fd); }
    } closer{fd};
    struct stat info {};
    const bool sized = ::fstat(fd, &info) == 0;
    // Room for the NUL and one byte more, so that the read which finds the end of a file of
    // the expected size has somewhere to look.
    std::size_t capacity = (sized ? static_cast<std::size_t>(info.st_size) : 0) + 2;
    data_.reset(new char[capacity]);
    size_ = 0;
    ascii_ = 0;
    for (;;) {
      if (size_ + 1 == capacity) {  // the file has grown, or its size was unknown
        std::unique_ptr<char[]> more(new char[capacity * 2 + 65536]);
        std::memcpy(more.get(), data_.get(), size_);
        capacity = capacity * 2 + 65536;
        data_ = std::move(more);
      }
      // A piece at a time, each looked at for bytes of the upper half while it is still in the
      // cache: a whole file read at once has left the cache before a second pass over it.
      const ssize_t n = ::read(fd, data_.get() + size_, std::min(capacity - 1 - size_, kPiece));
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) {
        *reason = std::strerror(errno);
        return false;
      }
      if (n == 0) break;
      if (ascii_ == size_) {
        ascii_ += vkn::AsciiPrefix({data_.get() + size_, static_cast<std::size_t>(n)});
      }
      size_ += static_cast<std::size_t>(n);
    }
    data_[size_] = '\0';
    return true;
  }

  std::string_view View() const { return {data_.get(), size_}; }
  // How many of the first bytes are ASCII.
  std::size_t AsciiPrefix() const { return ascii_; }

 private:
  static constexpr std::size_t kPiece = 256 * 1024;

  std::unique_ptr<char[]> data_;
  std::size_t size_ = 0;
  std::size_t ascii_ = 0;
};

// A map file parsed. The root's units are usually left out of the pugixml tree and recorded by
// the scanner instead (a tree of ten thousand units costs more than the units); text that the
// scanner leaves to pugixml is parsed whole.
class ParsedMapFile {
 public:
  // The units are recorded with the places of the configuration's attributes and gauges.
  ParsedMapFile(int attributes, int gauges) : units(attributes, gauges) {}

  std::string rest;  // the text without the units, parsed in place
  pugi::xml_document doc;
  RecordedUnits units;  // copies the texts it keeps: the file's bytes go when it is parsed
  bool recorded = false;  // else the units are in the tree

  enum class Outcome { Ok, Unreadable, NotXml, OutOfMemory };
  // Why the file was not parsed: the system's reason, or the parser's with line and column.
  std::string reason;

  Outcome Parse(const std::string& path) {
    try {
      return ParseOrThrow(path);
    } catch (const std::bad_alloc&) {
      // The text, its recording or its tree: whatever had been allocated goes with them.
      units = RecordedUnits(units.Attributes(), units.GaugeCount());
      doc.reset();
      std::string().swap(rest);
      return Outcome::OutOfMemory;
    }
  }

 private:
  Outcome ParseOrThrow(const std::string& path) {
    FileBytes bytes;
    if (!bytes.Read(path, &reason)) return Outcome::Unreadable;
    std::string_view text = bytes.View();
    // A file of an older program in the Windows code page: read as such, kept as UTF-8.
    std::string converted;
    // The ASCII bytes the reading found ahead end on a character boundary.
    if (!IsUtf8(text.substr(bytes.AsciiPrefix()))) {
      converted = Utf8FromWindows1252(text);
      text = converted;
    }
    // About one recorded value per 16 bytes of a map file, and a tenth of it texts; reserved
    // room not used costs nothing.
    units.Reserve(text.size() / 16, text.size() / 10);
    MapLayout layout(units);
    XmlScanner scanner;
    if (scanner.Scan(text, layout, true) == XmlScanResult::Ok && layout.Found()) {
      rest.reserve(text.size() - (layout.End() - layout.Begin()));
      rest.append(text.substr(0, layout.Begin()));
      rest.append(text.substr(layout.End()));
      // Looked for in what the tree is made of only: the units' references are the scanner's.
      const bool references = rest.find("&#") != std::string::npos;
      if (doc.load_buffer_inplace(rest.data(), rest.size(), kXmlParseOptions)) {
        if (references) KeepTreeUtf8(doc);
        recorded = true;
        return Outcome::Ok;
      }
    }
    units = RecordedUnits(units.Attributes(), units.GaugeCount());
    const pugi::xml_parse_result result =
        doc.load_buffer(text.data(), text.size(), kXmlParseOptions);
    if (result) {
      KeepTreeUtf8(doc, text);
      return Outcome::Ok;
    }
    reason = XmlParseErrorText(result, text);
    return Outcome::NotXml;
  }
};

constexpr char kNoRoot[] = "there is no VornakMap element";

// "XML Error", then the file and why it was not read (the parser's reason with line and column).
void ShowXmlError(DocumentMap& map, const std::string& path, const std::string& reason) {
  map.MessageBox("XML Error\n\n" + path + ": " + reason, plat::MB_OK);
}

void ShowOutOfMemory(DocumentMap& map, const std::string& path) {
  map.MessageBox(LoadString(kIdNotEnoughMemory) + "\n\n" + path, plat::MB_OK | plat::MB_ICONERROR);
}

std::size_t CountUnits(const pugi::xml_node& root) {
  std::size_t n = 0;
  for (const char* section : {"TemplateUnits", "Units"}) {
    for (pugi::xml_node unit : root.child(section).children("Unit")) {
      (void)unit;
      ++n;
    }
  }
  return n;
}

void ReadObjects(DocumentMap& map, const pugi::xml_node& root, const ParsedMapFile& file,
                 MapFileBusy& busy) {
  ReadSprites(map, root.child("Sprites"));
  busy.Progress(25);
  ReadWeapons(map, root.child("Weapons"));
  busy.Progress(30);
  ReadTeams(map, root.child("Teams"));
  busy.Progress(35);
  ReadUnits(map, root.child("TemplateUnits"), ReadUnitsMode::Template);
  busy.Progress(40);
  if (file.recorded) {
    ReadRecordedUnits(map, file.units);
  } else {
    ReadUnits(map, root.child("Units"), ReadUnitsMode::Map);
  }
  busy.Progress(88);
  map.ReadSequenceItems(GetChildText(root, "Sequence"));
  busy.Progress(88);
}

}  // namespace

bool ReadMapFileInto(DocumentMap& map, const std::string& path) {
  if (path.empty() || !FileExists(path)) return false;
  // The path stays valid once the current folder has moved to the map's.
  const std::string fullPath = MakeAbsolute(path);
  ParsedMapFile file(map.UnitAttributeCount(), map.UnitGaugeCount());
  const ParsedMapFile::Outcome outcome = file.Parse(fullPath);
  SetCurrentFolder(FolderOfFile(fullPath));
  if (outcome == ParsedMapFile::Outcome::OutOfMemory) {
    ShowOutOfMemory(map, fullPath);
    return false;
  }
  const pugi::xml_node root =
      outcome == ParsedMapFile::Outcome::Ok ? FindMapRoot(file.doc) : pugi::xml_node();
  if (!root) {
    ShowXmlError(map, fullPath, outcome == ParsedMapFile::Outcome::Ok ? kNoRoot : file.reason);
    return false;
  }
  // Units in the tree (the scanner checked those it recorded) are counted before the current map
  // goes.
  if (!file.recorded && !GaugesFit(CountUnits(root), map.UnitGaugeCount())) {
    ShowOutOfMemory(map, fullPath);
    return false;
  }

  MapFileBusy busy(map);
  busy.Progress(2);
  const MapHeader header = ReadHeader(root);
  if (int refusal = RefusalOf(header, map.Configuration())) {
    map.MessageBox(LoadString(refusal), plat::MB_OK | plat::MB_ICONERROR);
    return false;
  }
  const bool import = CountsDiffer(root, map.Configuration());
  std::string question = fullPath;
  question += '\n';
  question += LoadString(kIdImportOtherConfiguration);
  if (import && map.MessageBox(question, plat::MB_YESNO | plat::MB_ICONWARNING) != plat::ID_YES) {
    return false;
  }
  busy.Progress(10);
  PaintHold hold(map);  // the view is painted once, when the map has been read
  if (!map.SetupMap(header.width, header.height, header.cellWidth, header.cellHeight, header.runMode,
                kGenerateNone)) {
    return false;
  }

  try {
    map.SetMapFile(fullPath);
    map.ShowStatus(kPanelMain, fullPath);
    ReadMapValues(map, root);
    busy.Progress(15);
    ReadTiles(map, root);
    map.ViewHost().ShowMapView(false);
    ReadObjects(map, root, file, busy);
  } catch (const std::bad_alloc&) {
    // What was read goes again, and the map keeps no file name: saved, a part of the map would
    // replace the whole.
    map.SetDirty(false);
    map.SetupMap(header.width, header.height, header.cellWidth, header.cellHeight, header.runMode,
                 kGenerateNone);
    map.SetMapFilePath({});
    map.SetMapFile({});
    map.ViewHost().ShowMapView(true);
    ShowOutOfMemory(map, fullPath);
    return false;
  }

  map.SetDirty(false);
  map.ViewHost().ShowMapView(true);
  if (import) {
    map.SetDirty(true);
    map.SetMapFilePath(fullPath + "_import");
  } else {
    map.SetMapFilePath(fullPath);
  }
  map.Refresh(true, true);
  return true;
}

void ScanTextures(std::string_view text, Tile* tiles, std::size_t cellCount) {
  std::size_t cell = 0;
  std::size_t at = 0;
  while (cell < cellCount && at + 4 <= text.size()) {
    const int d0 = HexValue(text[at]), d1 = HexValue(text[at + 1]);
    const int d2 = HexValue(text[at + 2]), d3 = HexValue(text[at + 3]);
    if ((d0 | d1 | d2 | d3) < 0) {
      ++at;
      continue;
    }
    tiles[cell++].Texture = (d0 << 12) | (d1 << 8) | (d2 << 4) | d3;
    at += 4;
  }
}

void ScanWalls(std::string_view text, Tile* tiles, std::size_t cellCount) {
  std::size_t cell = 0;
  for (char c : text) {
    if (cell >= cellCount) break;
    const int value = HexValue(c);
    if (value >= 0) tiles[cell++].Wall = value;
  }
}


}  // namespace vkn
