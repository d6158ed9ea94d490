// Making units of Unit elements, from a pugixml tree (pasted text, templates, files the scanner
// leaves to pugixml) or straight from the text of a map file's Units element. Both sources are
// recorded the same way (RecordedUnits) and read by one reader.
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <new>
#include <optional>
#include <pugixml.hpp>
#include <string>
#include <vector>

#include "base/text_number.h"
#include "document/document_map.h"
#include "document/unit_xml.h"
#include "model/gauge.h"
#include "model/key_index.h"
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

// Runs one reading step; an error of the object model stops that step only.
template <class Step>
void Try(Step step) {
  try {
    step();
  } catch (const VknError&) {
  }
}

// Bulk placement for the time units are read; as it was before afterwards.
class BulkPlacement {
 public:
  explicit BulkPlacement(DocumentMap& map) : map_(map), previous_(map.BulkPlacement()) {
    map_.SetBulkPlacement(true);
  }
  ~BulkPlacement() { map_.SetBulkPlacement(previous_); }
  BulkPlacement(const BulkPlacement&) = delete;
  BulkPlacement& operator=(const BulkPlacement&) = delete;

 private:
  DocumentMap& map_;
  bool previous_;
};

// The value of eight decimal digits at p, or -1 when one of them is not a digit: all eight
// in a few steps on one word (the text has them, so the word is read within it).
inline std::int64_t EightDigits(const unsigned char* p) {
  std::uint64_t word = 0;
  std::memcpy(&word, p, 8);
  // Digits are 0x30 to 0x39: the high nibble 3, and still 3 once 6 is added.
  constexpr std::uint64_t kHigh = 0xF0F0F0F0F0F0F0F0, kThree = 0x3030303030303030;
  if ((word & kHigh) != kThree || ((word + 0x0606060606060606) & kHigh) != kThree) return -1;
  word -= kThree;
  // Little endian: the first digit is the lowest byte. Pairs, then fours, then all eight.
  word = (word * 10 + (word >> 8)) & 0x00FF00FF00FF00FF;
  word = (word * 100 + (word >> 16)) & 0x0000FFFF0000FFFF;
  word = (word * 10000 + (word >> 32)) & 0xFFFFFFFF;
  return static_cast<std::int64_t>(word);
}

// The writer's own integer form: an optional minus and up to ten decimal digits within the
// 32-bit range; "-0" is not among them (its text reads as a negative zero where a single is read).
// Most values of a unit have up to three digits, which are told apart inline and without a
// loop; longer ones (the limits of gauges have ten) are kept out of the recording loop.
[[gnu::noinline]] bool LongWriterInt(std::string_view text, std::int32_t* out) {
  const auto* p = reinterpret_cast<const unsigned char*>(text.data());
  const std::size_t n = text.size();
  const bool negative = n != 0 && p[0] == '-';
  const unsigned char* d = p + (negative ? 1 : 0);
  const unsigned char* end = p + n;
  if (end - d < 1 || end - d > 10) return false;
  std::int64_t value = 0;
  if (end - d >= 8) {
    value = EightDigits(d);
    if (value < 0) return false;
    d += 8;
  }
  for (; d != end; ++d) {
    const unsigned digit = *d - unsigned{'0'};
    if (digit > 9) return false;
    value = value * 10 + digit;
  }
  if (negative && value == 0) return false;
  value = negative ? -value : value;
  if (value < INT32_MIN || value > INT32_MAX) return false;
  *out = static_cast<std::int32_t>(value);
  return true;
}

inline bool WriterInt(std::string_view text, std::int32_t* out) {
  const auto* p = reinterpret_cast<const unsigned char*>(text.data());
  const std::size_t n = text.size();
  if (n - 1 < 3) {  // one to three characters
    const unsigned first = p[0] - unsigned{'0'};
    if (first <= 9) {
      if (n == 1) {
        *out = static_cast<std::int32_t>(first);
        return true;
      }
      const unsigned second = p[1] - unsigned{'0'};
      if (n == 2) {
        *out = static_cast<std::int32_t>(first * 10 + second);
        return second <= 9;
      }
      const unsigned third = p[2] - unsigned{'0'};
      *out = static_cast<std::int32_t>(first * 100 + second * 10 + third);
      return std::max(second, third) <= 9;
    }
    if (n == 2 && p[0] == '-') {
      const unsigned digit = p[1] - unsigned{'0'};
      *out = -static_cast<std::int32_t>(digit);
      return digit <= 9 && digit != 0;
    }
  }
  return LongWriterInt(text, out);
}

using Value = RecordedUnits::Value;

// A cell moved by a paste offset, kept within 32 bits (placing clamps it onto the map).
std::int32_t Offset(std::int32_t cell, std::int32_t by) {
  return static_cast<std::int32_t>(
      std::clamp<std::int64_t>(std::int64_t{cell} + by, INT32_MIN, INT32_MAX));
}

// Whether name is the literal; the fixed length lets the compiler compare without a call.
template <std::size_t N>
bool NameIs(std::string_view name, const char (&literal)[N]) {
  return name.size() == N - 1 && std::memcmp(name.data(), literal, N - 1) == 0;
}

// The index of a name made by IndexedName(prefix, index): prefix, then decimal digits without
// leading zeros; -1 for any other name.
template <std::size_t N>
int IndexAfter(std::string_view name, const char (&prefix)[N]) {
  constexpr std::size_t kPrefix = N - 1;
  if (name.size() <= kPrefix || std::memcmp(name.data(), prefix, kPrefix) != 0) return -1;
  const std::string_view digits = name.substr(kPrefix);
  if (digits.size() > 5 || (digits[0] == '0' && digits.size() > 1)) return -1;
  int index = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') return -1;
    index = index * 10 + (c - '0');
  }
  return index;
}

// The attributes a Unit element may have.
enum class Key {
  Name,
  Width,
  Height,
  UnitType,
  X,
  Y,
  Enabled,
  Orientation,
  Quantity,
  Speed,
  Tag,
  StaticImage,
  Target,
  Sprite,
  Weapon,
  Team,
  Count
};

int KeyOf(std::string_view name) {
  auto key = [](Key k) { return static_cast<int>(k); };
  switch (name.size()) {
    case 1:
      if (name[0] == 'X') return key(Key::X);
      if (name[0] == 'Y') return key(Key::Y);
      return -1;
    case 3:
      return NameIs(name, "Tag") ? key(Key::Tag) : -1;
    case 4:
      if (NameIs(name, "Name")) return key(Key::Name);
      return NameIs(name, "Team") ? key(Key::Team) : -1;
    case 5:
      if (NameIs(name, "Width")) return key(Key::Width);
      return NameIs(name, "Speed") ? key(Key::Speed) : -1;
    case 6:
      if (NameIs(name, "Height")) return key(Key::Height);
      if (NameIs(name, "Target")) return key(Key::Target);
      if (NameIs(name, "Sprite")) return key(Key::Sprite);
      return NameIs(name, "Weapon") ? key(Key::Weapon) : -1;
    case 7:
      return NameIs(name, "Enabled") ? key(Key::Enabled) : -1;
    case 8:
      if (NameIs(name, "UnitType")) return key(Key::UnitType);
      return NameIs(name, "Quantity") ? key(Key::Quantity) : -1;
    case 11:
      if (NameIs(name, "Orientation")) return key(Key::Orientation);
      return NameIs(name, "StaticImage") ? key(Key::StaticImage) : -1;
    default:
      return -1;
  }
}

// The attributes a Gauge element may have.
enum class GaugeKey {
  Max,
  Value,
  Vital,
  Interval,
  Increment,
  IncrLowerLimit,
  IncrUpperLimit,
  Count
};

int GaugeKeyOf(std::string_view name) {
  auto key = [](GaugeKey k) { return static_cast<int>(k); };
  if (NameIs(name, "Max")) return key(GaugeKey::Max);
  if (NameIs(name, "Value")) return key(GaugeKey::Value);
  if (NameIs(name, "Vital")) return key(GaugeKey::Vital);
  if (NameIs(name, "Interval")) return key(GaugeKey::Interval);
  if (NameIs(name, "Increment")) return key(GaugeKey::Increment);
  if (NameIs(name, "IncrLowerLimit")) return key(GaugeKey::IncrLowerLimit);
  if (NameIs(name, "IncrUpperLimit")) return key(GaugeKey::IncrUpperLimit);
  return -1;
}

// Unit attribute A<index> is recorded under key kDataKey + index.
constexpr int kDataKey = static_cast<int>(Key::Count);
constexpr int kMaxDataIndex = 30000;

int UnitKeyOf(std::string_view name) {
  if (!name.empty() && name[0] == 'A') {
    const int index = IndexAfter(name, "A");
    return index >= 0 && index <= kMaxDataIndex ? kDataKey + index : -1;
  }
  return KeyOf(name);
}

// Whether the unit field of key is a text (names and the tag), which is never read as a number.
bool IsTextKey(int key) {
  switch (static_cast<Key>(key)) {
    case Key::Name:
    case Key::Tag:
    case Key::Target:
    case Key::Sprite:
    case Key::Weapon:
    case Key::Team:
      return true;
    default:
      return false;
  }
}

// The places of a unit's values: its fields by Key, then the attributes, then per gauge the
// mark of its element and its fields by GaugeKey.
constexpr std::size_t kUnitPlaces = static_cast<std::size_t>(Key::Count);
constexpr std::size_t kGaugePlaces = 1 + static_cast<std::size_t>(GaugeKey::Count);

// Where a unit attribute goes, as noted in the scanner's memo: its place among the unit's
// values, times two, plus one for a text; kNowhere for attributes that are not kept.
constexpr int kNowhere = -1;
constexpr std::size_t kMaxCodedPlace = 16000;  // codes stay within the memo's 16 bits

// The code of an attribute, noted in the scanner's memo when it keeps one; code makes it of the
// name when there is none yet. A code that a memo cannot hold is made again every time.
template <class Code>
[[gnu::always_inline]] inline int MemoCode(const XmlAttr& attr, Code code) {
  if (attr.memo && *attr.memo != XmlAttr::kNoMemo) return *attr.memo;
  const int made = code(attr.name);
  if (attr.memo && made <= static_cast<int>(2 * kMaxCodedPlace + 1)) {
    *attr.memo = static_cast<std::int16_t>(made);
  }
  return made;
}

}  // namespace

RecordedUnits::RecordedUnits(int attributes, int gauges)
    : attributes_(std::max(attributes, 0)),
      gauges_(std::max(gauges, 0)),
      perUnit_(kUnitPlaces + static_cast<std::size_t>(attributes_) +
               kGaugePlaces * static_cast<std::size_t>(gauges_)) {}

std::size_t RecordedUnits::GaugePlace(int index) const {
  return kUnitPlaces + static_cast<std::size_t>(attributes_) +
         kGaugePlaces * static_cast<std::size_t>(index);
}

// Put runs once per attribute of ten thousand units: inline in the recording loops.
[[gnu::always_inline]] inline void RecordedUnits::Put(Value* place, std::string_view text,
                                                      bool number) {
  std::int32_t n = 0;
  if (number && WriterInt(text, &n)) {
    place->at_ = static_cast<std::uint32_t>(n);
    place->bits_ = Value::kPresent | Value::kNumber;
    return;
  }
  PutText(place, text);
}

namespace {

// Copies n bytes; texts of units are mostly names of a few bytes, copied here in two loads and
// two stores without a call.
inline void CopyText(char* to, const char* from, std::size_t n) {
  if (n >= 8) {
    if (n > 16) {
      std::memcpy(to, from, n);
      return;
    }
    std::uint64_t head, tail;
    std::memcpy(&head, from, 8);
    std::memcpy(&tail, from + n - 8, 8);
    std::memcpy(to, &head, 8);
    std::memcpy(to + n - 8, &tail, 8);
  } else if (n >= 4) {
    std::uint32_t head, tail;
    std::memcpy(&head, from, 4);
    std::memcpy(&tail, from + n - 4, 4);
    std::memcpy(to, &head, 4);
    std::memcpy(to + n - 4, &tail, 4);
  } else if (n > 0) {
    to[0] = from[0];
    to[n / 2] = from[n / 2];
    to[n - 1] = from[n - 1];
  }
}

}  // namespace

[[gnu::noinline]] void RecordedUnits::PutText(Value* place, std::string_view text) {
  const std::size_t size = text.size();
  // No room for its length or offset: too large to hold.
  if (size > Value::kLength || copiedSize_ + size > UINT32_MAX) throw std::bad_alloc();
  if (size > copiedRoom_ - copiedSize_) GrowCopies(size);
  place->at_ = static_cast<std::uint32_t>(copiedSize_);
  place->bits_ = Value::kPresent | static_cast<std::uint32_t>(size);
  CopyText(copied_.get() + copiedSize_, text.data(), size);
  copiedSize_ += size;
}

[[gnu::noinline]] void RecordedUnits::GrowCopies(std::size_t more) {
  const std::size_t room = std::max(copiedSize_ + more, copiedRoom_ * 2 + 4096);
  std::unique_ptr<char[]> grown(new char[room]);
  if (copiedSize_ != 0) std::memcpy(grown.get(), copied_.get(), copiedSize_);
  copied_ = std::move(grown);
  copiedRoom_ = room;
}

int RecordedUnits::UnitCode(std::string_view name) const {
  const int key = UnitKeyOf(name);
  if (key < 0) return kNowhere;
  std::size_t place = static_cast<std::size_t>(key);
  if (key >= kDataKey) {
    const int index = key - kDataKey;
    if (index >= attributes_) return kNowhere;
    place = kUnitPlaces + static_cast<std::size_t>(index);
  }
  return static_cast<int>(2 * place + (IsTextKey(key) ? 1 : 0));
}

// The places filled so far are told by a mask of bits where it reaches, not by reading the
// places back: they were cleared a moment ago, and reading what was just cleared waits for it.
void RecordedUnits::AddUnit(const XmlAttr* attrs, std::size_t count) {
  if (!GaugesFit(count_ + 1, gauges_)) throw std::bad_alloc();
  // Made in place: a fill value copied from a temporary makes every store wait on the load of it.
  values_.resize(values_.size() + perUnit_);
  ++count_;
  Value* unit = values_.data() + (count_ - 1) * perUnit_;
  std::uint64_t filled = 0;
  for (std::size_t i = 0; i < count; ++i) {
    const int code = MemoCode(attrs[i], [this](std::string_view name) { return UnitCode(name); });
    if (code == kNowhere) continue;
    const auto at = static_cast<std::size_t>(code) >> 1;
    if (at < 64) {
      if (filled & (std::uint64_t{1} << at)) continue;
      filled |= std::uint64_t{1} << at;
    } else if (unit[at].Present()) {
      continue;
    }
    Put(unit + at, attrs[i].value, (code & 1) == 0);
  }
}

void RecordedUnits::AddChild(std::string_view name, const XmlAttr* attrs, std::size_t count) {
  const int index = IndexAfter(name, "Gauge");
  if (index < 0 || index >= gauges_ || count_ == 0) return;
  Value* gauge = values_.data() + (count_ - 1) * perUnit_ + GaugePlace(index);
  if (gauge->Present()) return;  // a repeated element
  gauge->at_ = 0;                // the mark
  gauge->bits_ = Value::kPresent | Value::kNumber;
  unsigned filled = 0;
  for (std::size_t i = 0; i < count; ++i) {
    // The fields of a gauge are all numbers: the code is the key.
    const int key = MemoCode(attrs[i], GaugeKeyOf);
    if (key < 0 || (filled & (1u << key))) continue;
    filled |= 1u << key;
    Put(gauge + 1 + key, attrs[i].value, true);
  }
}

namespace {

// What texts that units give stand for, each text worked out once: a file names the same few
// weapons, sprites and teams, and writes the same few orientations, over and over, ten thousand
// times, so the texts asked are kept in a small table of their own, probed without a division.
// Past kMaxKept texts (a file of ever other texts) they are worked out each time.
template <class V>
class KnownTexts {
 public:
  KnownTexts() : table_(16) {}
  // What text stands for, worked out by make(text) when it is not known; the reference is good
  // until the next look-up.
  template <class Make>
  const V& Find(std::string_view text, Make make) {
    const std::uint32_t hash = ShortTextHash(text);
    const std::size_t mask = table_.size() - 1;
    for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
      Known& known = table_[i];
      if (!known.used) break;
      if (known.hash == hash && SameShortText(known.text, text)) return known.value;
    }
    if (used_ == kMaxKept) {
      unkept_ = make(text);
      return unkept_;
    }
    if ((used_ + 1) * 2 > table_.size()) Grow();
    Known& known = Free(hash);
    known = Known{std::string(text), make(text), hash, true};
    ++used_;
    return known.value;
  }

 private:
  static constexpr std::size_t kMaxKept = 1024;

  struct Known {
    std::string text;
    V value{};
    std::uint32_t hash = 0;
    bool used = false;
  };

  Known& Free(std::uint32_t hash) {
    const std::size_t mask = table_.size() - 1;
    std::size_t i = hash & mask;
    while (table_[i].used) i = (i + 1) & mask;
    return table_[i];
  }

  void Grow() {
    std::vector<Known> old(table_.size() * 2);
    old.swap(table_);
    for (Known& known : old) {
      if (known.used) Free(known.hash) = std::move(known);
    }
  }

  std::vector<Known> table_;  // a power of two in size, at most half used
  std::size_t used_ = 0;
  V unkept_{};
};

// Items of a keyed collection looked up by the names units give.
template <class T>
class NameLookup {
 public:
  explicit NameLookup(const KeyedList<T>& list) : list_(list) {}
  // The item of that name, or none; the reference is good until the next look-up.
  const std::shared_ptr<T>& Find(std::string_view name) {
    return known_.Find(name, [this](std::string_view text) {
      const std::shared_ptr<T>* item = list_.Find(text);
      return item ? *item : nullptr;
    });
  }

 private:
  const KeyedList<T>& list_;
  KnownTexts<std::shared_ptr<T>> known_;
};

// The values of one unit by field, read by the general rules.
class UnitValues {
 public:
  UnitValues(const RecordedUnits& units, std::size_t i)
      : units_(units), values_(units.ValuesOf(i)) {}

  // The configuration's counts the places were made for.
  int Attributes() const { return units_.Attributes(); }
  int GaugeCount() const { return units_.GaugeCount(); }

  const Value& Find(Key key) const { return values_[static_cast<std::size_t>(key)]; }
  // The text of a present value that is no number.
  std::string_view TextOf(const Value& value) const { return units_.TextOf(value); }
  // The text of the field; empty when absent.
  std::string_view TextOf(Key key) const {
    const Value& value = Find(key);
    return value.Present() ? units_.TextOf(value) : std::string_view();
  }
  std::string Text(Key key) const { return std::string(TextOf(key)); }
  std::int32_t Int(Key key, std::int32_t fallback) const { return IntOf(Find(key), fallback); }
  bool Bool(Key key, bool fallback) const { return BoolOf(Find(key), fallback); }

  // The integer of a value; fallback when absent or not a number.
  std::int32_t IntOf(const Value& value, std::int32_t fallback) const {
    if (!value.Present()) return fallback;
    return value.IsNumber() ? value.Number() : TextToIntOr(units_.TextOf(value), fallback);
  }
  bool BoolOf(const Value& value, bool fallback) const {
    if (!value.Present()) return fallback;
    // The writer's "-1" and "0", and other numbers.
    if (value.IsNumber()) return value.Number() != 0;
    return TextToBoolOr(units_.TextOf(value), fallback);
  }

  // Attribute A<index>, for index below the configuration's count.
  const Value& Data(int index) const {
    return values_[kUnitPlaces + static_cast<std::size_t>(index)];
  }
  // The mark of element Gauge<index> (present when there was one), then its fields.
  const Value* Gauge(int index) const { return values_ + units_.GaugePlace(index); }

 private:
  const RecordedUnits& units_;
  const Value* values_;
};

class UnitReader {
 public:
  UnitReader(DocumentMap& map, ReadUnitsMode mode, std::int32_t dx, std::int32_t dy)
      : map_(map), mode_(mode), dx_(dx), dy_(dy) {}

  void Read(const UnitValues& values);
  // After the last unit: the targets the units name.
  void ResolveTargets();

 private:
  UnitPtr Add(const UnitValues& values);
  void ReadLinks(Unit& unit, const UnitValues& values);
  void ReadValues(Unit& unit, const UnitValues& values);
  void ReadGauge(Gauge& gauge, const UnitValues& values, const Value* fields);
  // The single of a value, fallback when absent or not a number; its texts read through
  // singles_.
  float Single(const Value& value, const UnitValues& values, float fallback);

  DocumentMap& map_;
  ReadUnitsMode mode_;
  std::int32_t dx_, dy_;
  NameLookup<Weapon> weapons_{map_.Weapons().List()};
  NameLookup<Sprite> sprites_{map_.Sprites().List()};
  NameLookup<Team> teams_{map_.Teams().List()};
  KnownTexts<std::optional<float>> singles_;  // what texts of singles read as
  // The units read with a Target, and its text (which views the recording's copy).
  std::vector<std::pair<UnitPtr, std::string_view>> targets_;
};

UnitPtr UnitReader::Add(const UnitValues& values) {
  if (mode_ == ReadUnitsMode::Template) {
    return map_.Templates().Add(1, 1, values.Int(Key::UnitType, 4), values.Text(Key::Name));
  }
  try {
    return map_.Units().AddBare(values.Text(Key::Name));
  } catch (const VknError&) {
    return map_.Units().AddBare({});  // the name is taken: a generated one
  }
}

void UnitReader::ReadLinks(Unit& unit, const UnitValues& values) {
  Try([&] {
    if (const WeaponPtr& weapon = weapons_.Find(values.TextOf(Key::Weapon))) unit.SetWeapon(weapon);
  });
  Try([&] {
    const SpritePtr& sprite = sprites_.Find(values.TextOf(Key::Sprite));
    unit.SetSprite(sprite ? sprite : map_.Sprites().DefaultUnitSprite());
  });
  Try([&] {
    const TeamPtr& team = teams_.Find(values.TextOf(Key::Team));
    unit.SetTeam(team ? team : map_.Teams().Neutrals());
  });
}

void UnitReader::ReadGauge(Gauge& gauge, const UnitValues& values, const Value* fields) {
  GaugeState state = gauge.GetState();
  auto at = [fields](GaugeKey key) -> const Value& {
    return fields[static_cast<std::size_t>(key)];
  };
  state.Max = values.IntOf(at(GaugeKey::Max), state.Max);
  const std::int32_t value = values.IntOf(at(GaugeKey::Value), state.Value);
  state.Vital = values.BoolOf(at(GaugeKey::Vital), state.Vital != 0) ? -1 : 0;
  state.Interval = values.IntOf(at(GaugeKey::Interval), state.Interval);
  state.Increment = values.IntOf(at(GaugeKey::Increment), state.Increment);
  state.IncrLowerLimit = values.IntOf(at(GaugeKey::IncrLowerLimit), state.IncrLowerLimit);
  state.IncrUpperLimit = values.IntOf(at(GaugeKey::IncrUpperLimit), state.IncrUpperLimit);
  // Straight into the record: reading a file raises no gauge events and costs no individuals.
  gauge.SetState(state);
  map_.Engine().GAUSetValue(gauge.StateAddress(), value);
}

float UnitReader::Single(const Value& value, const UnitValues& values, float fallback) {
  if (!value.Present()) return fallback;
  // A number of the integer form reads as the single nearest to it, as its text would.
  if (value.IsNumber()) return static_cast<float>(value.Number());
  return singles_
      .Find(values.TextOf(value), [](std::string_view text) { return TextToSingle(text); })
      .value_or(fallback);
}

void UnitReader::ReadValues(Unit& unit, const UnitValues& values) {
  // Element Gauge<i> for every gauge index i the unit and the recording both have.
  const int gaugeCount = std::min(unit.GaugeCount(), values.GaugeCount());
  for (int i = 0; i < gaugeCount; ++i) {
    const Value* gauge = values.Gauge(i);
    if (gauge->Present()) Try([&] { ReadGauge(*unit.GaugeAddress(i), values, gauge + 1); });
  }
  if (values.Find(Key::Tag).Present()) unit.SetTag(TagFromText(values.TextOf(Key::Tag)));
  // Stored here, placed onto the map below once the size is known.
  unit.AssignX(values.Int(Key::X, unit.X()));
  unit.AssignY(values.Int(Key::Y, unit.Y()));
  unit.SetWidth(values.Int(Key::Width, unit.Width()));
  unit.SetHeight(values.Int(Key::Height, unit.Height()));
  unit.SetSpeed(values.Int(Key::Speed, unit.Speed()));
  unit.SetQuantity(values.Int(Key::Quantity, unit.Quantity()));
  unit.SetOrientation(Single(values.Find(Key::Orientation), values, unit.Orientation()));
  // Resolved once every unit is read: the target may come later in the text.
  if (const std::string_view target = values.TextOf(Key::Target);
      !target.empty() && mode_ != ReadUnitsMode::Template) {
    targets_.emplace_back(unit.shared_from_this(), target);
  }
  unit.SetStaticImage(values.Int(Key::StaticImage, unit.StaticImage()));
  Try([&] { unit.SetUnitType(values.Int(Key::UnitType, unit.UnitType())); });
  const int dataCount = unit.DataCount();
  for (int i = 0; i < dataCount; ++i) {
    unit.SetData(i, i < values.Attributes() ? values.IntOf(values.Data(i), 0) : 0);
  }
}

void UnitReader::Read(const UnitValues& values) {
  UnitPtr unit;
  try {
    unit = Add(values);
  } catch (const VknError&) {
    return;  // a template of a bad kind or a taken name
  }
  ReadLinks(*unit, values);
  Try([&] { ReadValues(*unit, values); });
  // Placing clamps the cell onto the map: a unit written outside it still takes part.
  if (mode_ != ReadUnitsMode::Template) {
    if (mode_ == ReadUnitsMode::Paste) unit->SetSelected(true);
    Try([&] { map_.PlaceUnit(*unit, Offset(unit->X(), dx_), Offset(unit->Y(), dy_)); });
  }
  Try([&] { unit->SetEnabled(values.Bool(Key::Enabled, false)); });
}

// Targets by name among all map units; a name that none has leaves the target clear.
void UnitReader::ResolveTargets() {
  const UnitList& all = map_.Units().List();
  for (const auto& [unit, name] : targets_) {
    const UnitPtr* target = all.Find(name);
    unit->SetTarget(target ? *target : nullptr);
  }
  targets_.clear();
}

// A run of reading: bulk placement, the reader, the progress bar from 40 to 88 over count
// elements, and the targets resolved at the end.
class UnitsReading {
 public:
  UnitsReading(DocumentMap& map, ReadUnitsMode mode, std::size_t count, std::int32_t dx,
               std::int32_t dy)
      : map_(map),
        bulk_(map),
        reader_(map, mode, dx, dy),
        step_(count == 0 ? 1.0 : 48.0 / static_cast<double>(count)) {
    map_.ViewHost().SetProgress(shown_);
    if (mode != ReadUnitsMode::Template) {
      map_.Units().Reserve(count);
      map_.ActiveUnits().Reserve(count);
    }
  }

  void Read(const RecordedUnits& units, std::size_t i) {
    reader_.Read(UnitValues(units, i));
    progress_ += step_;
    // The bar moves by whole pixels; telling it more often only costs time.
    if (static_cast<int>(progress_) != shown_) {
      shown_ = static_cast<int>(progress_);
      map_.ViewHost().SetProgress(shown_);
    }
  }

  void Finish() { reader_.ResolveTargets(); }

 private:
  DocumentMap& map_;
  BulkPlacement bulk_;
  UnitReader reader_;
  double step_;
  double progress_ = 40;
  int shown_ = 40;
};

// The attributes of a pugixml element as views (its texts stay in the tree).
const std::vector<XmlAttr>& AttrsOf(const pugi::xml_node& node, std::vector<XmlAttr>& out) {
  out.clear();
  for (pugi::xml_attribute attr : node.attributes()) out.push_back({attr.name(), attr.value()});
  return out;
}

void ReadAll(UnitsReading& reading, const RecordedUnits& units) {
  const std::size_t count = units.Count();
  for (std::size_t i = 0; i < count; ++i) {
    if (i + 4 < count) units.PrefetchValues(i + 4);
    if (i + 2 < count) units.PrefetchTexts(i + 2);
    reading.Read(units, i);
  }
  reading.Finish();
}

}  // namespace

void ReadUnits(DocumentMap& map, const pugi::xml_node& node, ReadUnitsMode mode, std::int32_t dx,
               std::int32_t dy) {
  RecordedUnits units(map.UnitAttributeCount(), map.UnitGaugeCount());
  std::vector<XmlAttr> attrs;
  for (pugi::xml_node element : node.children("Unit")) {
    const std::vector<XmlAttr>& own = AttrsOf(element, attrs);
    units.AddUnit(own.data(), own.size());
    for (pugi::xml_node child : element.children()) {
      if (child.type() != pugi::node_element) continue;
      const std::vector<XmlAttr>& childAttrs = AttrsOf(child, attrs);
      units.AddChild(child.name(), childAttrs.data(), childAttrs.size());
    }
  }
  UnitsReading reading(map, mode, units.Count(), dx, dy);
  ReadAll(reading, units);
}

void ReadRecordedUnits(DocumentMap& map, const RecordedUnits& units) {
  UnitsReading reading(map, ReadUnitsMode::Map, units.Count(), 0, 0);
  ReadAll(reading, units);
}

}  // namespace vkn
