/*
 * Owns the map's teams and the neutral team, which knows the map but is never registered in the
 * list. Removing a team first makes its units neutral and only then unlinks it; removing and
 * inserting number the list again from 1. ReleaseAll also drops the neutral team, which is why it
 * is tested for null.
 */
#include "model/teams.h"

#include <algorithm>

#include "model/data_block.h"
#include "model/map_context.h"
#include "model/unit.h"
#include "model/units.h"

namespace vkn {
namespace {

// The standard 16-colour palette (COLORREF), in its usual order from black to bright white.
constexpr std::uint32_t kPalette16[16] = {
    0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080, 0xC0C0C0,
    0x808080, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF};

std::uint32_t Component(double r) {
  // The cap is needed at the top end: 0.999 * 256 is 255.744, which rounds to 256 and would spill
  // into the next colour byte.
  return static_cast<std::uint32_t>(std::min(ToInt32(r * 256), 255));
}

}  // namespace

std::uint32_t RandomTeamColor(const RandomSource& next) {
  // Separate statements fix the order of the draws, so the same number sequence gives the same
  // colour.
  std::uint32_t r = Component(next());
  std::uint32_t g = Component(next());
  std::uint32_t b = Component(next());
  auto index = static_cast<int>(next() * 16);
  index = std::clamp(index, 0, 15);
  // Or-ing can only add bits: red 0x10, green 0x20 and blue 0x30 make 0x302010, and palette entry
  // 1 turns that into 0xB02010.
  return (r | (g << 8) | (b << 16)) | kPalette16[index];
}

Teams::Teams(MapContext& map) : map_(map), neutrals_(std::make_shared<Team>()) {
  neutrals_->Header().map = &map;
}

Teams::~Teams() {
  ReleaseAll();
}

TeamPtr Teams::Add(const std::string& name, std::optional<std::uint32_t> color) {
  // Tested before the colour is chosen, so a refused name uses up no random numbers.
  if (!name.empty() && list_.KeyExists(name)) throw VknError(kErrKeyInUse, "Key already used");
  std::uint32_t c = color ? *color : RandomTeamColor();
  auto team = std::make_shared<Team>();
  team->Register(list_, &map_, name);
  team->SetColorOnly(c);
  return team;
}

void Teams::Remove(int position) {
  TeamPtr team = list_.Item(position);
  for (const UnitPtr& unit : team->List().Items()) unit->SetTeam(nullptr);
  // Disabled members are in no team list; they must not keep a team the map no longer has.
  for (const auto& entry : map_.UnitCollection().List()) {
    if (entry.item->GetTeam() == team) entry.item->SetTeam(nullptr);
  }
  // Looked up again by address, so that the right team goes even if the list has changed since
  // position was given.
  list_.Remove(list_.PositionOf(team.get()));
  DetachFromList(team->Header());
  Renumber();
}

void Teams::Insert(const TeamPtr& team, int position) {
  ReinsertItem(team, list_, team->Header(), position);
  Renumber();
}

void Teams::ClearUnitLists() {
  if (neutrals_) neutrals_->SetList(nullptr);
  for (const auto& entry : list_) entry.item->SetList(nullptr);
}

void Teams::ReleaseAll() {
  for (const auto& entry : list_) {
    entry.item->Release();
    DetachFromList(entry.item->Header());
  }
  list_.Clear();
  if (neutrals_) neutrals_->Release();
  neutrals_.reset();
}

void Teams::Renumber() {
  int i = 0;
  for (const auto& entry : list_) entry.item->Header().index = ++i;
}

}  // namespace vkn
