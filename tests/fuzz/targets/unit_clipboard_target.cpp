/*
 * Pastes the input into a known base map, copies the selection that results, and pastes that copy
 * into the same base map again. Both rounds go through Pasted, and must agree in the number of
 * units and in the copied text.
 */
#include "document/unit_clipboard.h"
#include "model/unit.h"
#include "tests/fuzz/fuzz_check.h"
#include "tests/fuzz/fuzz_targets.h"
#include "tests/fuzz/targets/fuzz_session.h"

namespace vkn::fuzz {
namespace {

// What pasted units link to: weapons, teams, a template, and a unit in the way.
constexpr char kBaseMap[] =
    "<VornakMap Width=\"24\" Height=\"24\" CellWidth=\"16\" CellHeight=\"16\" RunMode=\"1\"\r\n"
    "UnitAttr=\"2\" UnitGauges=\"2\" WeaponAttr=\"2\" MapAttr=\"2\">\r\n"
    "<Walls>000000001111</Walls>\r\n"
    "<Teams><Team Name=\"Red\" Color=\"255\"/><Team Name=\"Blue\" Color=\"16711680\"/></Teams>\r\n"
    "<Weapons><Weapon Name=\"Gun\" MaxRange=\"4\" Sprite=\"WeaponDefault\"/>\r\n"
    "<Weapon Name=\"Bow\" MaxRange=\"8\" MinRange=\"2\" Sprite=\"\"/></Weapons>\r\n"
    "<TemplateUnits><Unit Name=\"Tank\" UnitType=\"2\" Width=\"2\" Height=\"2\" Weapon=\"Gun\"/>"
    "</TemplateUnits>\r\n"
    "<Units><Unit Name=\"Unit1\" X=\"3\" Y=\"3\" UnitType=\"2\" Enabled=\"-1\" Team=\"Red\"/>"
    "</Units>\r\n"
    "</VornakMap>\r\n";

// The pasted units, as the next copy would put them on the clipboard.
std::string Pasted(VKNMap& map, std::string_view text, int* count) {
  // Opening the base map anew for each paste drops the units of the paste before, so both rounds
  // meet the same names and occupied places.
  Check(FuzzSession::Instance().OpenMap("base.vkm"), "the base map was refused");
  *count = PasteUnitsText(map, text);
  std::string copy = UnitClipboardText(map.SelectionList().Items());
  map.SetDirty(false);
  return copy;
}

}  // namespace

int FuzzUnitClipboard(const std::uint8_t* data, std::size_t size) {
  FuzzSession& session = FuzzSession::Instance();
  // The static's initialiser writes the base map once per process; the file stays in the private
  // folder for later inputs.
  static const bool written = (session.WriteFile("base.vkm", kBaseMap), true);
  (void)written;
  VKNMap& map = session.Map();
  int count = 0;
  const std::string first = Pasted(map, TextOf(data, size), &count);
  // With nothing pasted there is no copy to compare, so the input passes.
  if (count == 0) return 0;
  int again = 0;
  const std::string second = Pasted(map, first, &again);
  Check(again == count, "a copy of pasted units pastes another number of units");
  CheckSame(first, second, "a copy of pasted units pastes other units");
  return 0;
}

}  // namespace vkn::fuzz
