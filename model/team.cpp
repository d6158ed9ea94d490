/*
 * Runs a team over a shared, keyed list of units: searching and sorting by attribute, recolouring
 * and release. list_ is never null, since the constructor, SetList and Release each supply an
 * empty list where there is none to take, and the other methods rely on that. Comparisons subtract
 * in 64 bits and look at the sign alone, so extreme values do not wrap.
 */
#include "model/team.h"

#include <utility>
#include <vector>

#include "model/unit.h"
#include "model/units.h"

namespace vkn {
namespace {

int Sign(std::int64_t v) {
  return v > 0 ? 1 : (v < 0 ? -1 : 0);
}

}  // namespace

Team::Team() : list_(std::make_shared<UnitList>()) {}

void Team::SetColor(std::uint32_t color) {
  for (const auto& entry : *list_) entry.item->SetColor(color);
  color_ = color;
}

std::string Team::ItemName(int position) const {
  if (position < 1 || position > list_->Count()) return {};
  return list_->Item(position)->Name();
}

UnitPtr Team::ItemWithAttribute(int attributeIndex, std::int32_t compareOptions,
                                std::int32_t vref) const {
  int wanted = Sign(compareOptions);
  for (const auto& entry : *list_) {
    // With vref 5 a value of 3 gives -2, whose sign matches any negative compareOptions.
    std::int64_t diff = static_cast<std::int64_t>(entry.item->Data(attributeIndex)) - vref;
    if (Sign(diff) == wanted) return entry.item;
  }
  return nullptr;
}

UnitPtr Team::ItemWithRelAttribute(int attributeIndex, std::int32_t order) const {
  if (order == 0 || list_->Empty()) return nullptr;
  int wanted = Sign(order);
  UnitPtr best;
  std::int64_t bestValue = 0;
  for (const auto& entry : *list_) {
    std::int64_t v = entry.item->Data(attributeIndex);
    // For order 1 and the values 5, 3, 3 the second unit replaces the first, as 5 - 3 is positive;
    // the third gives 0 and is passed over, so the earliest of equals wins.
    if (!best || Sign(bestValue - v) == wanted) {
      best = entry.item;
      bestValue = v;
    }
  }
  return best;
}

UnitPtr Team::Sort(int attributeIndex, std::int32_t sortOrder) {
  if (list_->Empty()) throw VknError(kErrOutOfRange, "Subscript out of range");
  // Reordered in place, keys kept: the list stays the one the map and the members know, and a
  // member leaving the team is still found under its name.
  std::vector<UnitList::Entry> a(list_->begin(), list_->end());
  // Each attribute is read once; from here on the values must be swapped together with their
  // entries.
  std::vector<std::int64_t> values;
  values.reserve(a.size());
  for (const auto& e : a) values.push_back(e.item->Data(attributeIndex));
  for (size_t i = 0; i < a.size(); ++i) {
    for (size_t j = i + 1; j < a.size(); ++j) {
      // For sortOrder 1 the values 5, 3, 4 become 3, 5, 4 in the first pass and 3, 4, 5 in the
      // second. Only the first pass decides position 1.
      if (Sign(values[i] - values[j]) == sortOrder) {
        std::swap(a[i], a[j]);
        std::swap(values[i], values[j]);
      }
    }
  }
  // The copies in a keep the units alive while the list is empty.
  list_->Clear();
  for (auto& e : a) list_->Add(e.item, e.key);
  return list_->Item(1);
}

void Team::SetList(std::shared_ptr<UnitList> list) {
  list_ = list ? std::move(list) : std::make_shared<UnitList>();
}

void Team::Register(KeyedList<Team>& owner, MapContext* map, const std::string& name) {
  AddItem(shared_from_this(), owner, map, header_, name, "Team");
}

void Team::Release() {
  // The answer of SelectAttacker may name one of the team's own units, which refers back here.
  Attacker.reset();
  ReleaseUnits(*list_);
  list_ = std::make_shared<UnitList>();
  ClearHeader(header_);
}

}  // namespace vkn
