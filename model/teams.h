// The map's teams, and the neutral team of every unit that has no other.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "model/keyed_list.h"
#include "model/random.h"
#include "model/team.h"

namespace vkn {

class MapContext;

// A colour for a team added without one: random red, green and blue (each round(r * 256) capped
// at 255, halves to even) or-ed with a colour of the standard 16-colour palette picked by a
// fourth number. Draws four numbers from next, in that order.
std::uint32_t RandomTeamColor(const RandomSource& next = Rnd);

class Teams {
 public:
  explicit Teams(MapContext& map);
  ~Teams();
  Teams(const Teams&) = delete;
  Teams& operator=(const Teams&) = delete;

  int Count() const { return list_.Count(); }
  const TeamPtr& Item(int position) const { return list_.Item(position); }
  const TeamPtr& Item(std::string_view key) const { return list_.Item(key); }
  KeyedList<Team>::const_iterator begin() const { return list_.begin(); }
  KeyedList<Team>::const_iterator end() const { return list_.end(); }
  // Never in the list; no name, colour black. None after ReleaseAll.
  const TeamPtr& Neutrals() const { return neutrals_; }

  // A used name raises 457 and adds nothing.
  TeamPtr Add(const std::string& name = {}, std::optional<std::uint32_t> color = std::nullopt);
  // Its units become neutral (the disabled ones too), then the team leaves the list.
  void Remove(int position);
  void Remove(std::string_view key) { Remove(list_.PositionOfKey(key)); }
  // A removed team back at position, under its name; its former units stay where they are.
  void Insert(const TeamPtr& team, int position);

  // Gives the neutrals and every team a new empty unit list (reset after a run).
  void ClearUnitLists();
  KeyedList<Team>& List() { return list_; }
  void ReleaseAll();
  void Renumber();

 private:
  MapContext& map_;
  KeyedList<Team> list_;
  TeamPtr neutrals_;
};

}  // namespace vkn
