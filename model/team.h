// A team of units, and also the plain unit list a map hands out (active units, selection, target
// candidates). Its list holds the enabled members under their names.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "model/attacker_key.h"
#include "model/item_header.h"
#include "model/unit_list.h"

namespace vkn {

class Team : public std::enable_shared_from_this<Team> {
 public:
  Team();
  Team(const Team&) = delete;
  Team& operator=(const Team&) = delete;

  // --- Public members --------------------------------------------------------------------------
  const std::string& Name() const { return header_.name; }
  void SetName(const std::string& name) { Rename(this, header_, name); }
  int Index() const { return header_.index; }
  std::uint32_t Color() const { return color_; }
  // Recolours every unit in the list, then the team.
  void SetColor(std::uint32_t color);
  // Set by the host in the SelectAttacker event: the name of one of the team's units (or the
  // unit).
  AttackerKey Attacker;

  int Count() const { return list_->Count(); }
  const UnitPtr& Item(int position) const { return list_->Item(position); }  // 9 outside
  UnitList::const_iterator begin() const { return list_->begin(); }
  UnitList::const_iterator end() const { return list_->end(); }
  // The name of the unit at position, or an empty text when there is none.
  std::string ItemName(int position) const;
  // The first unit whose attribute compares with vref as the sign of compareOptions says
  // (-1 below, 0 equal, 1 above), or none.
  UnitPtr ItemWithAttribute(int attributeIndex, std::int32_t compareOptions,
                            std::int32_t vref) const;
  // The unit that Sort(attributeIndex, order) would put first, without reordering: the smallest
  // attribute value for order > 0, the largest for order < 0, the first in list order among
  // equals; none when order is 0 or the list is empty.
  UnitPtr ItemWithRelAttribute(int attributeIndex, std::int32_t order) const;
  // Reorders the list by the attribute (1 ascending, -1 descending) and returns the first unit.
  // An empty team raises 9.
  UnitPtr Sort(int attributeIndex, std::int32_t sortOrder);

  // --- The program's own -----------------------------------------------------------------------
  ItemHeader<Team>& Header() { return header_; }
  void SetList(std::shared_ptr<UnitList> list);
  UnitList& List() { return *list_; }
  const std::shared_ptr<UnitList>& ListPtr() const { return list_; }
  void Register(KeyedList<Team>& owner, MapContext* map, const std::string& name);
  // Releases every unit still in the list and the Attacker, starts an empty list; clears the
  // header.
  void Release();
  void SetColorOnly(std::uint32_t color) { color_ = color; }

 private:
  ItemHeader<Team> header_;
  std::uint32_t color_ = 0;
  std::shared_ptr<UnitList> list_;
};

using TeamPtr = std::shared_ptr<Team>;

}  // namespace vkn
