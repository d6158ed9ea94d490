// A map with one of everything, written, read back and written again: the same bytes, and the
// same objects in between.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "base/text_encoding.h"
#include "map_file_fixture.h"
#include "model/gauge.h"
#include "model/sprite.h"
#include "model/team.h"
#include "model/unit.h"
#include "model/weapon.h"
#include "simulation/sequence_model.h"

namespace vkn {
namespace {

using testing_support::MapFileTest;
using testing_support::ReadBytes;
using testing_support::WriteBmp;
using testing_support::WriteBytes;

// Holds characters that need care in an XML attribute: quotes, & and angle brackets must be
// escaped, and an XML parser turns a raw tab or line break inside an attribute into a space.
// Reading compares the whole string, so a lost \r or a flattened tab shows up.
constexpr char kDescription[] = "two\r\nlines, a \"quote\", a\ttab & <angles>";

class MapFileRoundTrip : public MapFileTest {
 protected:
  // Fills a fresh map with non-default values so that a field dropped by the writer or reader
  // becomes visible. Sprites, teams and weapons come before the units because the units point at
  // them. A failed ASSERT here only leaves BuildMap; the calling test goes on.
  void BuildMap() {
    std::filesystem::create_directories(dir_ / "img");
    WriteBmp(dir_ / "tiles.bmp", 64, 32);
    // Sits in a subfolder so that the saved path has a directory part: the file must hold
    // "./img/tank.bmp" while the sprite read back reports the full path again.
    WriteBmp(dir_ / "img" / "tank.bmp", 32, 16);
    ASSERT_TRUE(Map().SetupMap(6, 5, 16, 16, kRunModeSequence));
    Map().SetTitle("Everything");
    Map().SetDescription(kDescription);
    Map().SetMapColor(0x123456);
    Map().SetTimeStep(750);
    Map().SetData(0, 42);
    Map().SetData(1, -42);
    Map().LoadTextureSet((dir_ / "tiles.bmp").string(), false);
    Map().Textures()->SetMaskColor(0xFF00FF);
    for (int y = 0; y < 5; ++y) {
      for (int x = 0; x < 6; ++x) {
        // Row number times 256 plus column number, both counted from 1. The 64 by 32 picture holds
        // 4 columns and 2 rows of 16 by 16 cells, so the values stay inside it. Tile (3, 1) gets 2
        // * 256 + 4 = 516, the number checked after reading.
        Map().SetTileTexture(x, y, ((y % 2) + 1) * 256 + x % 4 + 1);
        // Tile (3, 4) gets 7 here, so finding 0 there after reading proves that the height did not
        // come from the file.
        Map().SetTileZ(x, y, x + y);
      }
    }
    // Replaces the 258 set by the loop, so that one tile with texture 0 goes through the file too.
    Map().SetTileTexture(5, 4, 0);
    Map().SetTileWall(4, 2, 1);
    Map().SetTileWall(0, 4, 1);

    SpritePtr tank = Map().Sprites().Add("Tank");
    tank->SetSource((dir_ / "img" / "tank.bmp").string());
    // The tags on the sprites and the weapon cover three value types: string, 32-bit integer and,
    // on the gun, double.
    tank->SetTag(std::string("tanks"));
    tank->SetUseMask(false);
    tank->SetMaskColor(123);
    tank->SetImageWidth(16);
    tank->SetImageHeight(8);
    Map().Sprites().Add("Shell")->SetTag(std::int32_t{5});

    Map().Teams().Add("Red", 255u);
    Map().Teams().Add("Blue", 0xFF0000u);

    WeaponPtr gun = Map().Weapons().Add("Gun", 6);
    gun->SetMinRange(2);
    gun->SetSplashRange(1);
    gun->SetTargets(3);
    gun->SetCanMissTarget(true);
    gun->SetInterval(1500);
    gun->SetDuration(200);
    gun->SetMissileSpeed(30);
    // 65537 is 65536 + 1, so a value cut to 16 bits would come back as 1.
    gun->SetStaticImage(65537);
    gun->SetSprite(tank);
    gun->SetTag(2.5);
    gun->SetData(0, 9);
    gun->SetData(1, -9);
    WeaponPtr laser = Map().Weapons().Add("Laser", 3);
    laser->SetSprite(nullptr);  // hits at once

    UnitPtr heavy = Map().Templates().Add(2, 2, 2, "Heavy");
    heavy->SetData(1, 77);
    heavy->Gauges(1)->SetMax(300);
    heavy->SetTag(std::string("tmpl"));

    UnitPtr alpha = Map().Units().Add(0, 0, 2, 2, 2, "Alpha");
    alpha->SetTeam(Map().Teams().Item("Red"));
    alpha->SetWeapon(gun);
    alpha->SetSprite(tank);
    alpha->SetOrientation(1.25f);
    alpha->SetQuantity(3);
    alpha->SetSpeed(15);
    alpha->SetTag(std::string("hello"));
    alpha->SetStaticImage(2);
    alpha->SetData(0, 1);
    alpha->SetData(1, 2);
    GaugePtr g = alpha->Gauges(0);
    // Maximum 80, value 30, not vital, interval 500 and upper limit 70 are the arguments read back
    // by name in the second test.
    g->Define(80, 30, false, 500, 2, 10, 70);
    UnitPtr bravo = Map().Units().Add(3, 0, 1, 1, 4, "Bravo");
    bravo->SetTeam(Map().Teams().Item("Blue"));
    bravo->SetWeapon(laser);
    // The two units aim at each other, so in whatever order they are stored, one target names a
    // unit that has not been read yet. A reader that looked targets up at once would lose that
    // link.
    alpha->SetTarget(bravo);  // written before its target
    bravo->SetTarget(alpha);
    UnitPtr charlie = Map().Units().Add(5, 4, 1, 1, 1, "Charlie");
    charlie->SetEnabled(false);
    charlie->SetOrientation(-0.1f);

    Map().Sequences().AddToDefaultSeq("Alpha", "UnitAttack");
    Map().Sequences().AddToDefaultSeq("Red", "TeamAttack");
    Map().Sequences().AddToDefaultSeq("", "NextTurn");
  }
};

// Compares a file written from the built objects with one written from the objects read back.
// Whatever changes on the way shows as differing bytes, but a property that is never written goes
// unnoticed, which is why the next test looks at the objects.
TEST_F(MapFileRoundTrip, WriteReadWriteGivesTheSameBytes) {
  BuildMap();
  const int weaponPictureWidth = Map().Sprites().DefaultWeaponSprite()->Images()->Width();
  SaveAs("a.vkm");
  ASSERT_TRUE(Map().ReadMapFile(Path("a.vkm")));
  SaveAs("b.vkm");
  const std::string first = ReadBytes(Path("a.vkm"));
  // Without this, two files cut short in the same place would still compare equal.
  ASSERT_NE(first.find("</VornakMap>\r\n"), std::string::npos);
  EXPECT_EQ(ReadBytes(Path("b.vkm")), first);
  EXPECT_NE(first.find("Src=\"./img/tank.bmp\""), std::string::npos);
  // The built-in missile keeps its own picture, not the unit strip.
  EXPECT_EQ(Map().Sprites().DefaultWeaponSprite()->Images()->Width(), weaponPictureWidth);
}

TEST_F(MapFileRoundTrip, ReadingGivesBackTheObjects) {
  BuildMap();
  SaveAs("a.vkm");
  ASSERT_TRUE(Map().ReadMapFile(Path("a.vkm")));

  EXPECT_EQ(Map().Title(), "Everything");
  EXPECT_EQ(Map().Description(), kDescription);
  EXPECT_EQ(Map().MapColor(), 0x123456u);
  EXPECT_EQ(Map().TimeStep(), 750);
  EXPECT_EQ(Map().RunMode(), kRunModeSequence);
  EXPECT_EQ(Map().Data(1), -42);
  EXPECT_EQ(Map().Textures()->Source(), (dir_ / "tiles.bmp").string());
  EXPECT_FALSE(Map().Textures()->UseMask());
  EXPECT_EQ(Map().Textures()->MaskColor(), 0xFF00FFu);
  EXPECT_EQ(Map().TileAt(3, 1).Texture, 2 * 256 + 4);
  EXPECT_EQ(Map().TileAt(4, 2).Wall, 1);
  EXPECT_EQ(Map().TileAt(3, 4).Z, 0);  // heights are not stored

  const SpritePtr& tank = Map().Sprites().Item("Tank");
  EXPECT_EQ(tank->Source(), (dir_ / "img" / "tank.bmp").string());
  EXPECT_EQ(tank->ImageHeight(), 8);
  EXPECT_EQ(tank->MaskColor(), 123u);
  // std::get throws if the tag came back as another type, so this checks the type as well as the
  // text.
  EXPECT_EQ(std::get<std::string>(tank->Tag()), "tanks");

  const WeaponPtr& gun = Map().Weapons().Item("Gun");
  EXPECT_EQ(gun->MinRange(), 2);
  EXPECT_EQ(gun->MaxRange(), 6);
  EXPECT_EQ(gun->SplashRange(), 1);
  EXPECT_TRUE(gun->CanMissTarget());
  EXPECT_EQ(gun->StaticImage(), 65537);
  // Compares pointers: the weapon must share the map's own sprite, not hold an equal copy.
  EXPECT_EQ(gun->GetSprite(), tank);
  EXPECT_EQ(gun->Data(1), -9);
  EXPECT_EQ(Map().Weapons().Item("Laser")->GetSprite(), nullptr);

  const UnitPtr& alpha = Map().Units().Item("Alpha");
  const UnitPtr& bravo = Map().Units().Item("Bravo");
  const UnitPtr& charlie = Map().Units().Item("Charlie");
  EXPECT_EQ(alpha->Target(), bravo);
  EXPECT_EQ(bravo->Target(), alpha);
  EXPECT_EQ(alpha->Width(), 2);
  EXPECT_FLOAT_EQ(alpha->Orientation(), 1.25f);
  EXPECT_EQ(alpha->Quantity(), 3);
  EXPECT_EQ(alpha->GetSprite(), tank);
  EXPECT_EQ(alpha->GetTeam(), Map().Teams().Item("Red"));
  EXPECT_EQ(alpha->GetTeam()->Count(), 1);
  EXPECT_EQ(Map().Teams().Item("Blue")->Color(), 0xFF0000u);
  const GaugePtr& g = alpha->Gauges(0);
  EXPECT_EQ(g->Max(), 80);
  EXPECT_EQ(g->Value(), 30);
  EXPECT_FALSE(g->Vital());
  EXPECT_EQ(g->Interval(), 500);
  EXPECT_EQ(g->IncrUpperLimit(), 70);
  EXPECT_TRUE(alpha->Enabled());
  EXPECT_FALSE(charlie->Enabled());
  // Alpha and Bravo; Charlie is disabled and Heavy is only a template.
  EXPECT_EQ(Map().ActiveUnits().Count(), 2);
  EXPECT_EQ(Map().Templates().Item("Heavy")->Gauges(1)->Max(), 300);
  EXPECT_EQ(Map().Templates().Item("Heavy")->Data(1), 77);
  EXPECT_EQ(Map().Sequences().Texts(kDefaultSequence),
            (std::vector<std::string>{ActionText("UnitAttack", "Alpha"),
                                      ActionText("TeamAttack", "Red"),
                                      ActionText("NextTurn", "")}));
}

// Names that mean something to XML or to the statements, and letters beyond ASCII, in the
// default sequence: through the file, the clipboard and drag and drop, each one names its unit.
TEST_F(MapFileRoundTrip, SequenceNamesSurviveSaveOpenCopyAndPaste) {
  // "x&amp;y" is the literal name, so unescaping once too often would turn it into "x&y". The lone
  // quote tests the quoting of names inside a statement.
  const std::vector<std::string> names = {
      "A<B & C", "x&amp;y", "say \"hi\"", "\"", "it's > 2", "\xC3\xA9t\xC3\xA9 Gr\xC3\xBC\xC3\x9F"};
  ASSERT_TRUE(Map().SetupMap(8, 8, 16, 16, kRunModeSequence));
  std::vector<std::string> want;
  for (std::size_t i = 0; i < names.size(); ++i) {
    Map().Units().Add(static_cast<int>(i), 0, 1, 1, 2, names[i]);
    Map().Sequences().AddToDefaultSeq(names[i], "UnitAttack");
    want.push_back(ActionText("UnitAttack", names[i]));
  }
  SaveAs("names.vkm");
  ASSERT_TRUE(Map().ReadMapFile(Path("names.vkm")));
  SequenceModel& sequences = Map().Sequences();
  ASSERT_EQ(sequences.Texts(kDefaultSequence), want);
  for (const std::string& name : names) EXPECT_TRUE(Map().Units().List().KeyExists(name)) << name;

  sequences.SetActiveView(kDefaultSequence);
  sequences.SelectAll();
  sequences.CopySelection();
  // The copied six entries must land as one block at an end of the list. Pasted after the first
  // entry, they would put that name twice in a row and break the expected order.
  sequences.SelectOnly(kDefaultSequence, 1);
  sequences.Paste();
  std::vector<std::string> twice = want;
  twice.insert(twice.begin(), want.begin(), want.end());
  EXPECT_EQ(sequences.Texts(kDefaultSequence), twice);

  sequences.SelectAll();
  const std::string dragged = sequences.StartDrag();
  sequences.SetDropHighlight(0);
  // The twelve dragged entries are added to the twelve already there, giving 24. As the list
  // repeats the same six names, the comparison cannot tell a drop at the front from one at the
  // end.
  sequences.DropText(dragged, true);
  std::vector<std::string> fourTimes = twice;
  fourTimes.insert(fourTimes.end(), twice.begin(), twice.end());
  EXPECT_EQ(sequences.Texts(kDefaultSequence), fourTimes);
}

// A map written by an older program in the Windows code page: its texts are read as such and
// every file written from then on is UTF-8, which reads back the same.
TEST_F(MapFileRoundTrip, TextsInTheWindowsCodePageAreKeptAsUtf8) {
  // The literal is split after \xF6 because a hex escape takes in every hex digit that follows,
  // and the d of the name would become part of it.
  WriteBytes(Path("old.vkm"),
             "<VornakMap Width=\"2\" Height=\"1\" CellWidth=\"8\" CellHeight=\"8\" "
             "UnitAttr=\"2\" UnitGauges=\"2\" WeaponAttr=\"2\" MapAttr=\"2\" "
             "Title=\"Caf\xE9\" Description=\"\x93quoted\x94 \x80 5\">\r\n"
             "<Teams><Team Name=\"R\xF6"
             "d\" Color=\"255\"/></Teams>\r\n"
             "<Units><Unit Name=\"S\xF8"
             "ren\" X=\"0\" Y=\"0\" Enabled=\"-1\" "
             "Team=\"R\xF6"
             "d\"/></Units>\r\n"
             "<Sequence>VKNMap1.UnitAttack \"S\xF8"
             "ren\"</Sequence>\r\n</VornakMap>\r\n");
  ASSERT_TRUE(Map().ReadMapFile(Path("old.vkm")));
  EXPECT_EQ(Map().Title(), "Caf\xC3\xA9");
  // 0x93, 0x94 and 0x80 are curly quotes and the euro sign in Windows-1252 but control characters
  // in Latin-1, so this tells the two encodings apart.
  EXPECT_EQ(Map().Description(), "\xE2\x80\x9Cquoted\xE2\x80\x9D \xE2\x82\xAC 5");
  const UnitPtr& unit = Map().Units().Item("S\xC3\xB8ren");
  EXPECT_EQ(unit->GetTeam(), Map().Teams().Item("R\xC3\xB6"
                                                "d"));
  EXPECT_EQ(Map().Sequences().Texts(kDefaultSequence),
            (std::vector<std::string>{ActionText("UnitAttack", "S\xC3\xB8ren")}));

  SaveAs("new.vkm");
  const std::string saved = ReadBytes(Path("new.vkm"));
  EXPECT_TRUE(IsUtf8(saved));
  EXPECT_NE(saved.find("Title=\"Caf\xC3\xA9\""), std::string::npos);
  ASSERT_TRUE(Map().ReadMapFile(Path("new.vkm")));
  EXPECT_EQ(Map().Title(), "Caf\xC3\xA9");
  EXPECT_TRUE(Map().Units().List().KeyExists("S\xC3\xB8ren"));
  SaveAs("again.vkm");
  EXPECT_EQ(ReadBytes(Path("again.vkm")), saved);
}

// Large files are read a piece at a time: bytes of the upper half past the first piece, or a
// character cut by the end of one, are read as the whole file's encoding says.
struct LongTextCase {
  // Also becomes the test's name, so it must be unique and hold only letters, digits and
  // underscores.
  const char* name;
  std::size_t at;      // where the special bytes begin in the file
  std::string bytes;   // as written
  std::string result;  // as read
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// LongTextCase.
void PrintTo(const LongTextCase& c, std::ostream* os) {
  *os << c.name;
}

class MapFileLongText : public MapFileTest, public ::testing::WithParamInterface<LongTextCase> {};

TEST_P(MapFileLongText, ReadsTheEncodingOfTheWholeFile) {
  const LongTextCase& c = GetParam();
  const std::string head =
      "<VornakMap Width=\"2\" Height=\"1\" CellWidth=\"8\" CellHeight=\"8\" "
      "UnitAttr=\"2\" UnitGauges=\"2\" WeaponAttr=\"2\" MapAttr=\"2\" Description=\"";
  // The subtraction below is unsigned and would wrap to a huge length if the offset lay inside the
  // head.
  ASSERT_GT(c.at, head.size());
  // Pads with ASCII so that the special bytes begin exactly at offset c.at of the file.
  const std::string padding(c.at - head.size(), 'a');
  WriteBytes(Path("long.vkm"), head + padding + c.bytes + "z\">\r\n</VornakMap>\r\n");
  ASSERT_TRUE(Map().ReadMapFile(Path("long.vkm")));
  EXPECT_EQ(Map().Description(), padding + c.result + "z");
}

// The cases hit a boundary only while this equals the reader's piece size; with another size they
// could pass without testing the cut.
constexpr std::size_t kPiece = 256 * 1024;

// At kPiece - 1 = 262143, \xC3 ends the first piece and \xA9 starts the second. A lone \xE9 in
// that place looks like the start of a longer UTF-8 character, yet must be read as a code page
// letter. The last case expects the valid pair to stay as it is and the stray \x80 to become the
// euro sign.
INSTANTIATE_TEST_SUITE_P(
    Pieces, MapFileLongText,
    ::testing::Values(
        LongTextCase{"Utf8CutByThePieces", kPiece - 1, "\xC3\xA9", "\xC3\xA9"},
        LongTextCase{"ThreeBytesCutByThePieces", kPiece - 2, "\xE2\x82\xAC", "\xE2\x82\xAC"},
        LongTextCase{"Utf8AtTheStartOfAPiece", kPiece, "\xC3\xA9", "\xC3\xA9"},
        LongTextCase{"CodePageAfterTheFirstPiece", kPiece + 1000, "\xE9", "\xC3\xA9"},
        LongTextCase{"CodePageAtTheEndOfAPiece", kPiece - 1, "\xE9", "\xC3\xA9"},
        LongTextCase{"Utf8ThenCodePage", 3 * kPiece, "\xC3\xA9\x80", "\xC3\xA9\xE2\x82\xAC"}),
    [](const ::testing::TestParamInfo<LongTextCase>& info) { return info.param.name; });

}  // namespace
}  // namespace vkn
