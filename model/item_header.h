// The header every collection item carries, the collection header, and the common operations on
// them: naming new items, renaming in place, clearing the links.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "base/errors.h"
#include "model/keyed_list.h"

namespace vkn {

class MapContext;

template <class T>
struct ItemHeader {
  std::string name;               // the item's key in its owner list
  int index = 0;                  // 1-based position in the owner list; 0 once removed
  KeyedList<T>* owner = nullptr;  // the list the item is in, or none
  MapContext* map = nullptr;      // the owning map, or none
};

// The first of base1, base2, base3 ... that is not a key of list.
template <class T>
std::string UniqueKey(const KeyedList<T>& list, std::string_view base) {
  return list.FirstFreeKey(base);
}

template <class T>
std::string KeyOrUnique(const KeyedList<T>& list, const std::string& text, std::string_view base) {
  return text.empty() ? UniqueKey(list, base) : text;
}

// Appends item to list under text (or a generated typeName<n> key) and fills its header. Raises
// 457 when text is already a key.
template <class T>
void AddItem(const std::shared_ptr<T>& item, KeyedList<T>& list, MapContext* map,
             ItemHeader<T>& header, const std::string& text, std::string_view typeName) {
  std::string key = KeyOrUnique(list, text, typeName);
  list.Add(item, key);
  header.name = std::move(key);
  header.index = list.Count();
  header.owner = &list;
  header.map = map;
}

// Gives the item a new key, keeping its position. An empty key raises 380, a key used by another
// item 457; the name stays as it was in both cases.
template <class T>
void Rename(const T* self, ItemHeader<T>& header, const std::string& key) {
  if (key.empty()) throw VknError(kErrInvalidValue, "Invalid property value");
  if (header.owner) {
    int position = header.index;
    if (position < 1 || position > header.owner->Count() ||
        header.owner->Item(position).get() != self) {
      position = header.owner->PositionOf(self);
    }
    if (position > 0) header.owner->Rekey(position, key);
  }
  header.name = key;
}

// Puts an item that left list back at position (past the end: at the end) under the name its
// header kept; the caller renumbers. A name taken meanwhile raises 457 and nothing changes.
template <class T>
void ReinsertItem(const std::shared_ptr<T>& item, KeyedList<T>& list, ItemHeader<T>& header,
                  int position) {
  std::optional<int> before;
  if (position >= 1 && position <= list.Count()) before = position;
  list.Add(item, header.name, before);
  header.owner = &list;
}

template <class T>
void ClearHeader(ItemHeader<T>& header) {
  header.owner = nullptr;
  header.map = nullptr;
}

// Removes the item at position from its collection list: index 0, no owner, later items
// renumbered by the caller.
template <class T>
void DetachFromList(ItemHeader<T>& header) {
  header.index = 0;
  header.owner = nullptr;
}

}  // namespace vkn
