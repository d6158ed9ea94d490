// Reading map files: defaults and tolerance of every section, validation, the import prompt, and
// that a refused file leaves the current map as it was.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdint>
#include <string>

#include "map_file_fixture.h"
#include "model/gauge.h"
#include "model/sprite.h"
#include "model/team.h"
#include "model/unit.h"
#include "model/weapon.h"

namespace vkn {
namespace {

using testing_support::MapFileTest;
using testing_support::WriteBytes;

const std::string kTolerant = std::string(VKN_TEST_DATA) + "/map_tolerant.vkm";
const std::string kProse = std::string(VKN_TEST_DATA) + "/map_prose.vkm";

std::string Header(const std::string& sizes, const std::string& counts) {
  return "<VornakMap " + sizes + " " + counts + ">\r\n</VornakMap>\r\n";
}
const std::string kStandardCounts =
    "UnitAttr=\"2\" UnitGauges=\"2\" WeaponAttr=\"2\" MapAttr=\"2\"";

class MapFileReader : public MapFileTest {
 protected:
  // The current map is the default one; a refused file must leave it so.
  void ExpectDefaultMapKept() {
    EXPECT_EQ(Map().MapWidth(), kDefaultMapCells);
    EXPECT_EQ(Map().MapHeight(), kDefaultMapCells);
    EXPECT_EQ(Map().MapFilePath(), defaultPath_);
    EXPECT_FALSE(Map().IsDirty());
  }
  void SetUp() override {
    MapFileTest::SetUp();
    defaultPath_ = Map().MapFilePath();
  }
  std::string defaultPath_;
};

TEST_F(MapFileReader, ReadsTexturesAndWallsTolerantly) {
  ASSERT_TRUE(Map().ReadMapFile(kTolerant));
  ASSERT_EQ(Map().MapWidth(), 4);
  ASSERT_EQ(Map().MapHeight(), 2);
  const int textures[8] = {0x0A0B, 0x0001, 0x000F, 0x00FF, 0x0102, 0x0003, 0x0004, 0x0005};
  const int walls[8] = {0, 1, 0, 1, 1, 0, 0, 0};
  for (int n = 0; n < 8; ++n) {
    EXPECT_EQ(Map().TileAt(n % 4, n / 4).Texture, textures[n]) << "cell " << n;
    EXPECT_EQ(Map().TileAt(n % 4, n / 4).Wall, walls[n]) << "cell " << n;
  }
}

TEST_F(MapFileReader, TakesTheDefaultsOfMissingValues) {
  ASSERT_TRUE(Map().ReadMapFile(kTolerant));
  EXPECT_EQ(Map().Title(), "Tolerant");
  EXPECT_EQ(Map().Description(), "");
  EXPECT_EQ(Map().MapColor(), kDefaultMapColor);
  EXPECT_EQ(Map().RunMode(), kRunModeRealTime);
  EXPECT_EQ(Map().TimeStep(), kRealTimeTimeStep);
  EXPECT_EQ(Map().Data(0), 11);
  EXPECT_EQ(Map().Data(1), 0);
  // No TileSet element: the built-in texture set stays.
  ASSERT_TRUE(Map().Textures());
  EXPECT_EQ(Map().Textures()->Source(), "");
  EXPECT_EQ(Map().Sprites().Count(), 2);
  EXPECT_EQ(Map().MapFilePath(), kTolerant);
  EXPECT_EQ(view_.panels[kPanelMain], kTolerant);
  EXPECT_EQ(CurrentFolder(), std::string(VKN_TEST_DATA));
  EXPECT_FALSE(Map().IsDirty());
}

TEST_F(MapFileReader, SkipsARepeatedWeaponNameWithAllItsAttributes) {
  ASSERT_TRUE(Map().ReadMapFile(kTolerant));
  ASSERT_EQ(Map().Weapons().Count(), 3);
  const WeaponPtr& gun = Map().Weapons().Item("GUN");
  EXPECT_EQ(gun->Name(), "Gun");
  EXPECT_EQ(gun->MaxRange(), 5);
  EXPECT_EQ(gun->Data(0), 1);
  EXPECT_EQ(gun->GetSprite(), Map().Sprites().DefaultWeaponSprite());
  // A weapon without a Name takes the text read last: the Sprite of the weapon before it.
  EXPECT_EQ(Map().Weapons().Item(3)->Name(), "Arrow");
  EXPECT_EQ(Map().Weapons().Item(3)->MaxRange(), 3);
  EXPECT_EQ(Map().Units().Item("A")->GetWeapon(), gun);
}

TEST_F(MapFileReader, ResolvesTargetsAfterAllUnitsAndLinksByName) {
  ASSERT_TRUE(Map().ReadMapFile(kTolerant));
  ASSERT_EQ(Map().Units().Count(), 3);
  const UnitPtr& a = Map().Units().Item("A");
  const UnitPtr& b = Map().Units().Item("B");
  EXPECT_EQ(a->Target(), b);  // B comes after A in the file
  EXPECT_EQ(a->GetTeam(), Map().Teams().Item("Red"));
  EXPECT_EQ(a->GetSprite(), Map().Sprites().DefaultUnitSprite());
  EXPECT_EQ(a->Gauges(1)->Max(), 20);
  EXPECT_EQ(a->Gauges(1)->Value(), 5);
  EXPECT_EQ(a->Gauges(0)->Max(), 100);  // no Gauge0 element: the gauge's own values
  EXPECT_EQ(b->GetTeam(), Map().Teams().Neutrals());
  // Numbers and booleans by the general rule: blanks, "&H", a plus sign, "True" and "False".
  EXPECT_EQ(b->X(), 1);
  EXPECT_EQ(b->Data(1), 8);
  EXPECT_EQ(b->Gauges(0)->Max(), 30);
  EXPECT_EQ(b->Gauges(0)->Value(), 12);
  EXPECT_FALSE(b->Gauges(0)->Vital());
  EXPECT_TRUE(a->Enabled());
  EXPECT_TRUE(b->Enabled());
  // The third unit's name is taken (names ignore case): it gets a generated one.
  const UnitPtr& third = Map().Units().Item(3);
  EXPECT_EQ(third->Name(), "Unit1");
  EXPECT_TRUE(third->Enabled());
  EXPECT_EQ(third->Target(), nullptr);
  EXPECT_EQ(Map().Teams().Count(), 1);  // "red" repeats "Red"
  ASSERT_EQ(Map().Templates().Count(), 1);
  EXPECT_EQ(Map().Templates().Item(1)->UnitType(), 1);
  EXPECT_EQ(Map().Templates().Item(1)->Width(), 2);
  EXPECT_EQ(Map().Sequences().Texts(kDefaultSequence),
            (std::vector<std::string>{ActionText("UnitAttack", "A")}));
  EXPECT_FALSE(Map().BulkPlacement());
}

// Targets named by neighbours, by units further away, in other cases and by names that were
// taken: each is the unit that the name finds among the map's units.
TEST_F(MapFileReader, ResolvesEveryTargetAsItsNameFindsIt) {
  struct Case {
    const char* written;  // the unit's Name
    const char* target;   // its Target
    const char* aimed;    // the name of the unit it aims at, empty for none
  };
  const Case cases[] = {
      {"A", "B", "B"},  // the next unit
      {"B", "A", "A"},  // the one before
      {"C", "C", "C"},  // itself
      {"D", "A", "A"},  // one further back
      {"E", "f", "F"},  // the next unit, in another case
      {"F", "x", ""},   // nobody
      {"G", "a", "A"},  // the next unit is written so, but that name is A's
      {"a", "G", "G"},  // a taken name: this unit is named Unit1
      {"H", "Unit1", "Unit1"}, {"I", "Unit1", "Unit1"}, {"J", "unit1", "Unit1"},
  };
  std::string units;
  for (const Case& c : cases) {
    units += std::string("<Unit Name=\"") + c.written + "\" X=\"0\" Y=\"0\" Target=\"" + c.target +
             "\"/>\r\n";
  }
  WriteBytes(Path("aims.vkm"),
             "<VornakMap Width=\"4\" Height=\"2\" CellWidth=\"16\" CellHeight=\"16\" " +
                 kStandardCounts + ">\r\n<Units>\r\n" + units + "</Units>\r\n</VornakMap>\r\n");
  ASSERT_TRUE(Map().ReadMapFile(Path("aims.vkm")));
  ASSERT_EQ(Map().Units().Count(), static_cast<int>(std::size(cases)));
  ASSERT_EQ(Map().Units().Item(8)->Name(), "Unit1");
  for (int i = 0; i < static_cast<int>(std::size(cases)); ++i) {
    const UnitPtr& unit = Map().Units().Item(i + 1);
    const std::string aimed = cases[i].aimed;
    if (aimed.empty()) {
      EXPECT_EQ(unit->Target(), nullptr) << unit->Name();
    } else {
      ASSERT_NE(unit->Target(), nullptr) << unit->Name();
      EXPECT_EQ(unit->Target()->Name(), aimed) << unit->Name();
      EXPECT_EQ(unit->Target(), Map().Units().Item(aimed)) << unit->Name();
    }
  }
}

// Long numbers repeat from unit to unit; each unit reads its own, however close to the one
// before it.
TEST_F(MapFileReader, ReadsEachUnitsLongNumbers) {
  struct Case {
    const char* a0;
    std::int32_t value;
  };
  const Case cases[] = {
      {"2147483647", 2147483647},
      {"2147483647", 2147483647},
      {"2147483646", 2147483646},
      {"-2147483648", INT32_MIN},
      {"-2147483648", INT32_MIN},
      {"-214748364", -214748364},
      {"12345678", 12345678},
      {"1234567", 1234567},
      {"12345670", 12345670},
      {"+1234567", 1234567},
      {"1234", 1234},
      {"1234 ", 1234},
      {"12345670", 12345670},
      {"999", 999},
      {"12345670", 12345670},
  };
  std::string units;
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    units += "<Unit Name=\"U" + std::to_string(i) + "\" X=\"0\" Y=\"0\" A0=\"" + cases[i].a0 +
             "\">\r\n<Gauge0 IncrUpperLimit=\"" + cases[i].a0 + "\"/>\r\n</Unit>\r\n";
  }
  WriteBytes(Path("numbers.vkm"),
             "<VornakMap Width=\"4\" Height=\"2\" CellWidth=\"16\" CellHeight=\"16\" " +
                 kStandardCounts + ">\r\n<Units>\r\n" + units + "</Units>\r\n</VornakMap>\r\n");
  ASSERT_TRUE(Map().ReadMapFile(Path("numbers.vkm")));
  ASSERT_EQ(Map().Units().Count(), static_cast<int>(std::size(cases)));
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const UnitPtr& unit = Map().Units().Item(static_cast<int>(i) + 1);
    EXPECT_EQ(unit->Data(0), cases[i].value) << i << " " << cases[i].a0;
    EXPECT_EQ(unit->Gauges(0)->IncrUpperLimit(), cases[i].value) << i << " " << cases[i].a0;
  }
}

// Setting up the map, its textures and its units would each paint the whole view; it is painted
// once, when everything is read, and shows the units then.
TEST_F(MapFileReader, PaintsTheViewOnceWhenTheMapIsRead) {
  Map().ResizeView(64, 32);
  view_.viewInvalidations = 0;
  ASSERT_TRUE(Map().ReadMapFile(kTolerant));
  EXPECT_EQ(view_.viewInvalidations, 1);
  const gdi::HDC dc = Map().ViewDC();
  ASSERT_NE(dc, nullptr);
  // What it shows is the map as read: painting it again changes no pixel.
  auto pixels = [dc] {
    std::vector<gdi::COLORREF> out;
    for (int y = 0; y < 32; ++y) {
      for (int x = 0; x < 64; ++x) out.push_back(gdi::GetPixel(dc, x, y));
    }
    return out;
  };
  const std::vector<gdi::COLORREF> read = pixels();
  EXPECT_NE(std::count(read.begin(), read.end(), read.front()), static_cast<long>(read.size()));
  Map().PaintView();
  EXPECT_EQ(pixels(), read);
}

TEST_F(MapFileReader, ReportsProgressAndRestoresThePointer) {
  view_.progress.clear();
  ASSERT_TRUE(Map().ReadMapFile(kTolerant));
  const std::vector<int>& p = view_.progress;
  ASSERT_GE(p.size(), 10u);
  EXPECT_EQ(p.front(), 2);
  EXPECT_EQ(p.back(), 0);
  for (int milestone : {10, 15, 25, 30, 35, 40, 88}) {
    EXPECT_NE(std::find(p.begin(), p.end(), milestone), p.end()) << milestone;
  }
  EXPECT_EQ(cursor_.Cursor(), plat::CursorShape::Arrow);
  EXPECT_EQ(view_.mapViewShown.back(), true);
}

struct SizeCase {
  const char* name;
  const char* sizes;
  bool accepted;
};
void PrintTo(const SizeCase& c, std::ostream* os) {
  *os << c.name;
}

class MapFileSizes : public MapFileReader, public ::testing::WithParamInterface<SizeCase> {};

TEST_P(MapFileSizes, AcceptsOneTo255) {
  WriteBytes(Path("size.vkm"), Header(GetParam().sizes, kStandardCounts));
  if (!GetParam().accepted) {
    prompts_.ExpectMessageBox(LoadString(176), plat::ID_OK);
    EXPECT_FALSE(Map().ReadMapFile(Path("size.vkm")));
    EXPECT_EQ(prompts_.Shown().back().style, plat::MB_OK | plat::MB_ICONERROR);
    ExpectDefaultMapKept();
    return;
  }
  ASSERT_TRUE(Map().ReadMapFile(Path("size.vkm")));
  EXPECT_EQ(Map().MapFilePath(), Path("size.vkm"));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MapFileSizes,
    ::testing::Values(
        SizeCase{"oneByOne", "Width=\"1\" Height=\"1\" CellWidth=\"1\" CellHeight=\"1\"", true},
        SizeCase{"largest", "Width=\"255\" Height=\"255\" CellWidth=\"255\" CellHeight=\"255\"",
                 true},
        SizeCase{"width256", "Width=\"256\" Height=\"1\" CellWidth=\"8\" CellHeight=\"8\"", false},
        SizeCase{"height256", "Width=\"1\" Height=\"256\" CellWidth=\"8\" CellHeight=\"8\"", false},
        SizeCase{"cell256", "Width=\"4\" Height=\"4\" CellWidth=\"8\" CellHeight=\"256\"", false},
        SizeCase{"zero", "Width=\"0\" Height=\"4\" CellWidth=\"8\" CellHeight=\"8\"", false},
        SizeCase{"missing", "Width=\"4\" Height=\"4\" CellWidth=\"8\"", false},
        SizeCase{"notANumber", "Width=\"wide\" Height=\"4\" CellWidth=\"8\" CellHeight=\"8\"",
                 false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MapFileReader, RefusesRunModesTheConfigurationDoesNotAllow) {
  const std::string sizes = "Width=\"4\" Height=\"4\" CellWidth=\"8\" CellHeight=\"8\" ";
  for (const char* mode : {"4", "8", "-1"}) {
    WriteBytes(Path("mode.vkm"), Header(sizes + "RunMode=\"" + mode + "\"", kStandardCounts));
    prompts_.ExpectMessageBox(LoadString(177), plat::ID_OK);
    EXPECT_FALSE(Map().ReadMapFile(Path("mode.vkm"))) << mode;
    ExpectDefaultMapKept();
  }
  WriteBytes(Path("mode.vkm"), Header(sizes + "RunMode=\"2\"", kStandardCounts));
  ASSERT_TRUE(Map().ReadMapFile(Path("mode.vkm")));
  EXPECT_EQ(Map().RunMode(), kRunModeSequence);
  EXPECT_EQ(Map().TimeStep(), kTurnTimeStep);
}

struct XmlErrorCase {
  const char* name;
  const char* text;    // written to the file; empty: the prose fixture
  const char* reason;  // a part of what the message says after the file's name
};
void PrintTo(const XmlErrorCase& c, std::ostream* os) {
  *os << c.name;
}

class MapFileXmlError : public MapFileReader, public ::testing::WithParamInterface<XmlErrorCase> {};

// "XML Error" leads the message, then the file and why it was not read: the parser's reason with
// its line and column, or what the file lacks. The current map stays.
TEST_P(MapFileXmlError, NamesTheFileAndTheReason) {
  const XmlErrorCase& c = GetParam();
  std::string path = kProse;
  if (*c.text) {
    path = Path("bad.vkm");
    WriteBytes(path, c.text);
  }
  prompts_.ExpectMessageBox("XML Error", plat::ID_OK);
  EXPECT_FALSE(Map().ReadMapFile(path));
  const std::string& text = prompts_.Shown().back().text;
  EXPECT_EQ(text.rfind("XML Error\n\n" + path + ": ", 0), 0u) << text;
  EXPECT_NE(text.find(c.reason), std::string::npos) << text;
  EXPECT_EQ(prompts_.Shown().back().style, plat::MB_OK);
  ExpectDefaultMapKept();
}

INSTANTIATE_TEST_SUITE_P(
    Files, MapFileXmlError,
    ::testing::Values(XmlErrorCase{"Prose", "", "(line 1, column 55)"},
                      XmlErrorCase{"ForeignXml", "<Other><Width>4</Width></Other>",
                                   "there is no VornakMap element"},
                      XmlErrorCase{
                          "MismatchedTag",
                          "<VornakMap Width=\"2\">\r\n<Units>\r\n  <Unit></Units>\r\n</VornakMap>",
                          "mismatch (line 3, column 11)"},
                      XmlErrorCase{"Empty", " ", "document element"}),
    [](const ::testing::TestParamInfo<XmlErrorCase>& info) { return info.param.name; });

// A device or a FIFO is no map: refused at once, without reading or waiting on it for ever.
TEST_F(MapFileReader, OnlyRegularFilesAreRead) {
  ASSERT_EQ(::mkfifo(Path("fifo.vkm").c_str(), 0600), 0);
  for (const std::string& path : {std::string("/dev/zero"), Path("fifo.vkm")}) {
    prompts_.ExpectMessageBox("XML Error", plat::ID_OK);
    EXPECT_FALSE(Map().ReadMapFile(path));
    EXPECT_NE(prompts_.Shown().back().text.find(path + ": it is not a regular file"),
              std::string::npos)
        << prompts_.Shown().back().text;
    ExpectDefaultMapKept();
  }
}

TEST_F(MapFileReader, AMissingFileOrEmptyPathDoesNothing) {
  EXPECT_FALSE(Map().ReadMapFile(""));
  EXPECT_FALSE(Map().ReadMapFile(Path("nothing-here.vkm")));
  EXPECT_TRUE(prompts_.Shown().empty());
  ExpectDefaultMapKept();
}

TEST_F(MapFileReader, MissingSectionsReadAsEmpty) {
  WriteBytes(Path("bare.vkm"),
             "<VornakMap Width=\"3\" Height=\"2\" CellWidth=\"8\" CellHeight=\"8\" " +
                 kStandardCounts + "/>");
  ASSERT_TRUE(Map().ReadMapFile(Path("bare.vkm")));
  EXPECT_EQ(Map().MapWidth(), 3);
  EXPECT_EQ(Map().Units().Count(), 0);
  EXPECT_EQ(Map().Weapons().Count(), 0);
  EXPECT_EQ(Map().Sprites().Count(), 2);
  EXPECT_EQ(Map().Sequences().Count(kDefaultSequence), 0);
  EXPECT_EQ(Map().TileAt(2, 1).Texture, 0);
}

struct PlacedCase {
  const char* name;
  const char* cell;  // the attributes written
  int x, y;          // where the unit stands once read
  bool enabled;
};
void PrintTo(const PlacedCase& c, std::ostream* os) {
  *os << c.name;
}

class MapFilePlacement : public MapFileReader, public ::testing::WithParamInterface<PlacedCase> {};

// Units are placed as they are read: a cell outside the 10 x 8 map is clamped onto it, so the
// unit takes part instead of dropping out disabled; a unit too large for the map stays out.
TEST_P(MapFilePlacement, ClampsTheCellOntoTheMap) {
  const PlacedCase& c = GetParam();
  WriteBytes(Path("placed.vkm"),
             "<VornakMap Width=\"10\" Height=\"8\" CellWidth=\"8\" CellHeight=\"8\" " +
                 kStandardCounts + ">\r\n<Units><Unit Name=\"U\" Enabled=\"-1\" " + c.cell +
                 "/></Units>\r\n</VornakMap>\r\n");
  ASSERT_TRUE(Map().ReadMapFile(Path("placed.vkm")));
  const UnitPtr& unit = Map().Units().Item("U");
  EXPECT_EQ(unit->X(), c.x);
  EXPECT_EQ(unit->Y(), c.y);
  EXPECT_EQ(unit->Enabled(), c.enabled);
  EXPECT_EQ(Map().ActiveUnits().Count(), c.enabled ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cells, MapFilePlacement,
    ::testing::Values(
        PlacedCase{"LeftOfTheMap", "X=\"-5\" Y=\"3\"", 0, 3, true},
        PlacedCase{"BeyondTheCorner", "X=\"99\" Y=\"99\"", 9, 7, true},
        PlacedCase{"LimitsOf32Bits", "X=\"2147483647\" Y=\"-2147483648\"", 9, 0, true},
        PlacedCase{"WideUnitAtTheRightEdge", "X=\"8\" Y=\"2\" Width=\"3\"", 7, 2, true},
        PlacedCase{"WiderThanTheMap", "X=\"2\" Y=\"2\" Width=\"2147483647\"", 0, 2, false},
        PlacedCase{"HugeCellAndSize", "X=\"2147483647\" Y=\"5\" Height=\"2147483647\"", 9, 0,
                   false}),
    [](const ::testing::TestParamInfo<PlacedCase>& info) { return info.param.name; });

// A picture file that several sprites name is decoded once and shared while they draw it; a file
// changed since is decoded again.
TEST_F(MapFileReader, APictureFileIsDecodedOnceForAllItsSprites) {
  class CountingLoader : public plat::ImageLoader {
   public:
    gdi::HBITMAP LoadPicture(const std::string& path, std::string* error) override {
      ++calls;
      return bmp.LoadPicture(path, error);
    }
    plat::BmpImageLoader bmp;
    int calls = 0;
  } loader;
  services_.images = &loader;
  testing_support::WriteBmp(dir_ / "strip.bmp", 96, 32);
  WriteBytes(Path("shared.vkm"),
             "<VornakMap Width=\"3\" Height=\"2\" CellWidth=\"8\" CellHeight=\"8\" " +
                 kStandardCounts +
                 "><Sprites><Sprite Name=\"A\" Src=\"./strip.bmp\"/><Sprite Name=\"B\" "
                 "Src=\"./strip.bmp\"/><Sprite Name=\"C\" Src=\"strip.bmp\"/></Sprites>"
                 "</VornakMap>");
  ASSERT_TRUE(Map().ReadMapFile(Path("shared.vkm")));
  EXPECT_EQ(loader.calls, 1);
  const PicturePtr picture = Map().Sprites().Item("A")->Images();
  ASSERT_TRUE(picture);
  EXPECT_EQ(Map().Sprites().Item("B")->Images(), picture);
  EXPECT_EQ(Map().Sprites().Item("C")->Images(), picture);

  testing_support::WriteBmp(dir_ / "strip.bmp", 64, 32);
  EXPECT_TRUE(Map().Sprites().Item("C")->SetSource(Path("strip.bmp")));
  EXPECT_EQ(loader.calls, 2);
  EXPECT_EQ(Map().Sprites().Item("C")->Images()->Width(), 64);
  services_.images = &images_;
}

// Each text section nested 100,000 elements deep: the texts are found through all of them, and
// the reader neither recurses nor crashes.
TEST_F(MapFileReader, DeeplyNestedTextsAreRead) {
  std::string open, close;
  for (int i = 0; i < 100000; ++i) {
    open += "<n>";
    close += "</n>";
  }
  WriteBytes(Path("deep.vkm"),
             "<VornakMap Width=\"2\" Height=\"1\" CellWidth=\"8\" CellHeight=\"8\" " +
                 kStandardCounts + ">\r\n<Textures>" + open + "0102" + close +
                 "0201</Textures>\r\n<Walls>" + open + "1" + close + "</Walls>\r\n<Sequence>" +
                 open + "VKNMap1.NextTurn \"\"" + close + "</Sequence>\r\n</VornakMap>\r\n");
  ASSERT_TRUE(Map().ReadMapFile(Path("deep.vkm")));
  EXPECT_EQ(Map().TileAt(0, 0).Texture, 0x0102);
  EXPECT_EQ(Map().TileAt(1, 0).Texture, 0x0201);
  EXPECT_EQ(Map().TileAt(0, 0).Wall, 1);
  EXPECT_EQ(Map().Sequences().Count(kDefaultSequence), 1);
}

class MapFileMemory : public MapFileReader, public ::testing::WithParamInterface<const char*> {};

// 8,000 units under a configuration of 10,000 gauges would ask for far more memory than there
// is: the read is refused, saying so, before the current map goes, whether the units are recorded
// as the text is scanned or stand in the parsed tree (a DOCTYPE leaves the text to the parser).
TEST_P(MapFileMemory, TooManyGaugesAreRefusedAndTheCurrentMapStays) {
  std::string config = "<VornakConfig>";
  for (int i = 0; i < 10000; ++i) config += "<UnitGauge Name=\"G" + std::to_string(i) + "\"/>";
  config += "</VornakConfig>";
  std::string error;
  ASSERT_TRUE(Map().Configuration().ConfigFromText(config, &error)) << error;
  Map().ApplyConfiguration();
  Map().SetDirty(false);
  std::string text = std::string(GetParam()) +
                     "<VornakMap Width=\"4\" Height=\"4\" CellWidth=\"8\" CellHeight=\"8\" "
                     "UnitAttr=\"0\" UnitGauges=\"10000\" WeaponAttr=\"0\" MapAttr=\"0\"><Units>";
  for (int i = 0; i < 8000; ++i) text += "<Unit X=\"1\"/>";
  WriteBytes(Path("big.vkm"), text + "</Units></VornakMap>");
  prompts_.ExpectMessageBox(LoadString(189), plat::ID_OK);
  EXPECT_FALSE(Map().ReadMapFile(Path("big.vkm")));
  EXPECT_NE(prompts_.Shown().back().text.find(Path("big.vkm")), std::string::npos);
  EXPECT_EQ(prompts_.Shown().back().style, plat::MB_OK | plat::MB_ICONERROR);
  ExpectDefaultMapKept();
}

INSTANTIATE_TEST_SUITE_P(Reads, MapFileMemory, ::testing::Values("", "<!DOCTYPE VornakMap>"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                           return std::string(*info.param ? "InTheTree" : "Recorded");
                         });

class MapFileImport : public MapFileReader {
 protected:
  void WriteForeignMap() {
    WriteBytes(Path("foreign.vkm"),
               "<VornakMap Width=\"5\" Height=\"5\" CellWidth=\"8\" CellHeight=\"8\" "
               "UnitAttr=\"3\" UnitGauges=\"2\" WeaponAttr=\"2\" MapAttr=\"2\" A0=\"4\">\r\n"
               "<Units><Unit Name=\"U\" A0=\"1\" A1=\"2\" A2=\"3\"/></Units>\r\n"
               "</VornakMap>\r\n");
  }
};

TEST_F(MapFileImport, YesImportsByPositionUnderANewName) {
  WriteForeignMap();
  prompts_.ExpectMessageBox(LoadString(178), plat::ID_YES);
  ASSERT_TRUE(Map().ReadMapFile(Path("foreign.vkm")));
  const plat::ShownPrompt& prompt = prompts_.Shown().back();
  EXPECT_EQ(prompt.text, Path("foreign.vkm") + "\n" + LoadString(178));
  EXPECT_EQ(prompt.style, plat::MB_YESNO | plat::MB_ICONWARNING);
  EXPECT_TRUE(Map().IsDirty());
  EXPECT_EQ(Map().MapFilePath(), Path("foreign.vkm") + "_import");
  EXPECT_EQ(Map().MapWidth(), 5);
  EXPECT_EQ(Map().Data(0), 4);
  const UnitPtr& u = Map().Units().Item("U");
  EXPECT_EQ(u->DataCount(), 2);  // the surplus A2 is ignored
  EXPECT_EQ(u->Data(0), 1);
  EXPECT_EQ(u->Data(1), 2);
}

TEST_F(MapFileImport, NoKeepsTheCurrentMap) {
  WriteForeignMap();
  prompts_.ExpectMessageBox(LoadString(178), plat::ID_NO);
  EXPECT_FALSE(Map().ReadMapFile(Path("foreign.vkm")));
  ExpectDefaultMapKept();
}

TEST_F(MapFileReader, CancellingTheCloseOfADirtyMapKeepsIt) {
  Map().SetDirty(true);
  prompts_.ExpectMessageBox(LoadString(kIdSaveChangesTo), plat::ID_CANCEL);
  EXPECT_FALSE(Map().ReadMapFile(kTolerant));
  EXPECT_EQ(Map().MapWidth(), kDefaultMapCells);
  EXPECT_TRUE(Map().IsDirty());
  EXPECT_EQ(view_.progress.back(), 0);
}

TEST_F(MapFileReader, OpenMapAsksForAnExistingFile) {
  prompts_.ExpectFileDialog("", "");
  Map().OpenMap();  // cancelled: nothing is read
  ExpectDefaultMapKept();

  prompts_.ExpectFileDialog("", kTolerant);
  Map().OpenMap();
  const plat::FileDialogRequest& request = prompts_.Shown().back().file;
  EXPECT_TRUE(request.open);
  EXPECT_EQ(request.title, LoadString(kIdMapFileOpenTitle));
  EXPECT_EQ(request.defaultExtension, "vkm");
  EXPECT_EQ(request.proposedFile, "");
  EXPECT_EQ(Map().MapFilePath(), kTolerant);
}

}  // namespace
}  // namespace vkn
