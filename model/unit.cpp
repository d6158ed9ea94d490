/*
 * Keeps a unit's data in the record state_ that the engine reads, next to the shared pointers that
 * own the objects whose plain addresses the record carries. Weapon, sprite, target and gauges are
 * changed through methods that renew both sides together. Cells and sizes go through the Assign
 * methods, which also renew the far edges and the pixel values. SaveState and RestoreState put a
 * unit back as it was before a run, and Release cuts its links to other objects.
 */
#include "model/unit.h"

#include <algorithm>
#include <limits>

#include "model/map_context.h"
#include "model/sprite.h"
#include "model/team.h"
#include "model/weapon.h"

namespace vkn {
namespace {

constexpr std::int32_t kTrue = -1;
// Stands in LastShoot until the first shot is recorded.
constexpr std::int32_t kNever = std::numeric_limits<std::int32_t>::min();

std::int32_t WrappingAdd(std::int32_t a, std::int32_t b) {
  // Added as unsigned numbers, because signed overflow is undefined: 2147483647 + 1 wraps to
  // -2147483648.
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}

// Cell edges and pixel positions of absurd cells or sizes stay at the ends of the 32-bit range
// rather than wrapping round to the other side of the map.
std::int32_t Saturate(std::int64_t v) {
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(
      v, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}
// Summed in 64 bits before clamping: 2147483647 + 1 stays 2147483647.
std::int32_t SaturatedSum(std::int32_t a, std::int64_t b) {
  return Saturate(std::int64_t{a} + b);
}
std::int32_t SaturatedProduct(std::int32_t a, std::int32_t b) {
  return Saturate(std::int64_t{a} * b);
}

}  // namespace

Unit::Unit(const EngineApi& engine) : engine_(&engine) {
  state_.Width = 1;
  state_.Height = 1;
  state_.Right = 1;
  state_.Bottom = 1;
  state_.Speed = 10;
  state_.Quantity = 1;
}

Unit::~Unit() {
  DetachGauges();
  // The target lists its aimers by plain address, so this one must be taken out before the unit is
  // gone.
  if (target_) target_->DropAimer(this);
  // Inline gauges are built by placement new and need an explicit destructor call. The count is of
  // those ever built, which can be more than gaugeCount_.
  for (int i = 0; i < inlineGaugesMade_; ++i) InlineGauge(i)->~Gauge();
}

// --- Public properties -------------------------------------------------------------------------

const Variant& Unit::Tag() const {
  static const Variant kNone;
  return extras_ ? extras_->tag : kNone;
}

void Unit::SetTag(Variant tag) {
  if (!extras_) {
    // An empty tag on a unit without extras changes nothing a caller can read, so none are
    // allocated.
    if (std::holds_alternative<std::monostate>(tag)) return;
    extras_ = std::make_unique<Extras>();
  }
  extras_->tag = std::move(tag);
}

const std::string& Unit::Template() const {
  static const std::string kNone;
  return extras_ ? extras_->templateText : kNone;
}

void Unit::SetTemplate(std::string text) {
  if (!extras_) {
    if (text.empty()) return;
    extras_ = std::make_unique<Extras>();
  }
  extras_->templateText = std::move(text);
}

void Unit::SetName(const std::string& name) {
  Rename(this, header_, name);
  // Only enabled members stand in the team's list, so for others the new name in the header is
  // enough.
  if (!team_ || !Enabled()) return;
  // The team list follows under the new key; the unit moves to its end.
  UnitList& list = team_->List();
  list.RemoveItem(this);
  try {
    list.Add(shared_from_this(), name);
  } catch (const VknError&) {
  }
}

void Unit::SetX(std::int32_t x) {
  // An enabled unit ignores this setter; SetPos is the way to move it.
  if (Enabled()) return;
  AssignX(x);
  if (IsMapUnit() && !isTemplate_) header_.map->PlaceUnit(*this, x, state_.Y);
}

void Unit::SetY(std::int32_t y) {
  if (Enabled()) return;
  AssignY(y);
  if (IsMapUnit() && !isTemplate_) header_.map->PlaceUnit(*this, state_.X, y);
}

void Unit::SetWidth(std::int32_t w) {
  if (w > 0 && !Enabled()) AssignWidth(w);
}

void Unit::SetHeight(std::int32_t h) {
  if (h > 0 && !Enabled()) AssignHeight(h);
}

void Unit::SetUnitType(std::int32_t type) {
  if (!Enabled() || isTemplate_ || !IsMapUnit()) {
    state_.UnitType = type;
    return;
  }
  // A type that may not stand on the unit's present cells is refused silently.
  if (!LocationFree(state_.X, state_.Y, type)) return;
  // The unit leaves the grid under its old type and enters under the new one, so the type has to
  // change between these two calls.
  TakeOutOfGrid();
  state_.UnitType = type;
  PutIntoGrid();
}

std::int32_t Unit::StaticImage() const {
  // The column is the low half and the row the high half: column 3, row 2 gives 0x00020003, which
  // is 131075.
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(state_.ImageColumn) |
                                   (static_cast<std::uint32_t>(state_.ImageRow) << 16));
}

void Unit::SetStaticImage(std::int32_t frame) {
  auto bits = static_cast<std::uint32_t>(frame);
  state_.ImageColumn = static_cast<std::uint16_t>(bits & 0xFFFF);
  state_.ImageRow = static_cast<std::uint16_t>(bits >> 16);
}

GaugePtr Unit::Gauges(int index) const {
  if (index < 0 || index >= gaugeCount_) return nullptr;
  if (index >= kInlineGauges) return more_->gauges[static_cast<size_t>(index - kInlineGauges)];
  // Shares the unit's ownership; a unit no shared pointer owns hands out a plain address.
  return GaugePtr(weak_from_this().lock(), GaugeAt(index));
}

// Has no range test, unlike Gauges: the caller must pass an index from 0 to below the count.
Gauge* Unit::GaugeAt(int index) const {
  if (index >= kInlineGauges) {
    return more_->gauges[static_cast<size_t>(index - kInlineGauges)].get();
  }
  return InlineGauge(index);
}

void Unit::SetWeapon(std::shared_ptr<Weapon> weapon) {
  // The record gets plain addresses only, so weapon_ has to own the weapon for as long as they
  // stand there. SetSprite keeps the same rule.
  weapon_ = std::move(weapon);
  state_.Weapon = weapon_ ? weapon_->StateAddress() : nullptr;
  state_.WeaponObject = weapon_.get();
}

void Unit::SetSprite(std::shared_ptr<Sprite> sprite) {
  sprite_ = std::move(sprite);
  state_.Sprite = sprite_ ? sprite_->StateAddress() : nullptr;
  state_.SpriteObject = sprite_.get();
}

void Unit::SetTarget(std::shared_ptr<Unit> target) {
  // Setting the same target again must not enter this unit twice among its aimers. Otherwise the
  // old target forgets the unit before the new one records it.
  if (target != target_) {
    if (target_) target_->DropAimer(this);
    if (target) target->aimers_.push_back(this);
  }
  target_ = std::move(target);
  state_.TargetState = target_ ? target_->StateAddress() : nullptr;
  state_.TargetObject = target_.get();
}

void Unit::DropAimer(const Unit* aimer) {
  // The last entry fills the gap, so order is not kept: dropping A from A, B, C leaves C, B. A
  // unit that is not listed is ignored.
  auto it = std::find(aimers_.begin(), aimers_.end(), aimer);
  if (it == aimers_.end()) return;
  *it = aimers_.back();
  aimers_.pop_back();
}

void Unit::SetPos(std::optional<std::int32_t> x, std::optional<std::int32_t> y) {
  if (!x && !y) return;
  if (!IsMapUnit() || isTemplate_) return;
  // A coordinate left out keeps its present value: a unit at 2, 3 given only x 7 is placed at 7,
  // 3.
  header_.map->PlaceUnit(*this, x.value_or(state_.X), y.value_or(state_.Y));
}

// --- Life cycle --------------------------------------------------------------------------------

void Unit::Init(KeyedList<Unit>* owner, MapContext* map, std::int32_t width, std::int32_t height,
                std::int32_t unitType) {
  // Owner and map come first, because the size setters below take the cell size from the map. A
  // width or height that is not positive leaves the old one.
  header_.owner = owner;
  header_.map = map;
  SetWidth(width);
  SetHeight(height);
  state_.UnitType = unitType;
  state_.Color = 0;
  state_.ReadyToFire = kTrue;
  state_.LastShoot = kNever;
  state_.NextShoot = 0;
  if (map && !isTemplate_) SetRunTimeOnly(map->RunState() != kRunStopped);
  SetGaugeCount(map ? map->UnitGaugeCount() : 0, map ? map->UnitAttributeCount() : 0);
}

void Unit::SetGaugeCount(int gauges, int attributes) {
  // Done under the old count, before gauges are destroyed or dropped below.
  DetachGauges();
  const int count = std::max(gauges, 0);
  // Gauges kept from before stay as they are; gauges beyond the old count are new.
  const int inlineCount = std::min(count, kInlineGauges);
  // Going from 3 gauges to 1 leaves slots 1 and 2 built but unused. Going back to 3 starts at slot
  // 1, destroys those two and builds fresh ones, so old values do not return; slot 0 is kept
  // throughout.
  for (int i = std::min(gaugeCount_, inlineCount); i < inlineCount; ++i) {
    if (i < inlineGaugesMade_) InlineGauge(i)->~Gauge();
    new (InlineGauge(i)) Gauge(*engine_);
  }
  // Never goes down: the destructor relies on it to find each slot that holds a built gauge.
  inlineGaugesMade_ = static_cast<std::uint8_t>(std::max<int>(inlineGaugesMade_, inlineCount));
  if (count > kInlineGauges) {
    if (!more_) more_ = std::make_unique<MoreGauges>();
    // Gauges already there keep their place; the entries added are null until the loop below fills
    // them.
    more_->gauges.resize(static_cast<size_t>(count - kInlineGauges));
    for (GaugePtr& g : more_->gauges) {
      if (!g) g = std::make_shared<Gauge>(*engine_);
    }
  } else {
    more_.reset();
  }
  gaugeCount_ = count;
  // All of them are attached again, the kept ones included, since all were detached above.
  for (int i = 0; i < count; ++i) GaugeAt(i)->Attach(header_.map, this, i);
  RebuildGaugePointers();
  data_.Size(attributes);
}

void Unit::Release() {
  // Two units aiming at each other would keep each other alive through their shared pointers. The
  // saved copy owns a target and a weapon as well, so it has to let go too.
  SetTarget(nullptr);
  SetWeapon(nullptr);
  if (saved_) {
    saved_->target.reset();
    saved_->weapon.reset();
  }
  // Needs the old count and more_, so it precedes the lines that clear them.
  DetachGauges();
  more_.reset();
  gaugeCount_ = 0;
  RebuildGaugePointers();
  ClearHeader(header_);
  SetSprite(nullptr);
}

// Fills the table of gauge addresses that the engine reads, inside the unit when it fits there and
// in more_ otherwise. It must run after each change of the gauges or their count; with no gauges
// the record gets null.
void Unit::RebuildGaugePointers() {
  const size_t n = static_cast<size_t>(gaugeCount_);
  GaugeState** pointers = nullptr;
  if (n > gaugePointersInline_.size()) {
    more_->pointers.resize(n);  // more_ is there for more gauges than live inside
    pointers = more_->pointers.data();
  } else if (n > 0) {
    pointers = gaugePointersInline_.data();
  }
  for (size_t i = 0; i < n; ++i) pointers[i] = GaugeAt(static_cast<int>(i))->StateAddress();
  state_.Gauges = pointers;
}

void Unit::DetachGauges() {
  for (int i = 0; i < gaugeCount_; ++i) GaugeAt(i)->Detach();
}

// --- Geometry ----------------------------------------------------------------------------------

void Unit::AssignX(std::int32_t x) {
  state_.X = x;
  // Right is the first column past the unit: x 4 and width 2 give 6, covering columns 4 and 5.
  // With cells 32 pixels wide PixelLeft is 128.
  state_.Right = SaturatedSum(x, state_.Width);
  if (IsMapUnit()) state_.PixelLeft = SaturatedProduct(x, header_.map->State().CellWidth);
}

void Unit::AssignY(std::int32_t y) {
  state_.Y = y;
  state_.Bottom = SaturatedSum(y, state_.Height);
  if (IsMapUnit()) state_.PixelTop = SaturatedProduct(y, header_.map->State().CellHeight);
}

void Unit::AssignWidth(std::int32_t w) {
  state_.Width = w;
  if (IsMapUnit()) state_.PixelWidth = SaturatedProduct(w, header_.map->State().CellWidth);
  // Both the position and the size setters renew the far edge, so the order in which they are
  // called does not matter.
  state_.Right = SaturatedSum(state_.X, w);
}

void Unit::AssignHeight(std::int32_t h) {
  state_.Height = h;
  if (IsMapUnit()) state_.PixelHeight = SaturatedProduct(h, header_.map->State().CellHeight);
  state_.Bottom = SaturatedSum(state_.Y, h);
}

void Unit::SetCell(std::int32_t x, std::int32_t y) {
  AssignX(x);
  AssignY(y);
}

void Unit::SetSize(std::int32_t w, std::int32_t h) {
  AssignWidth(w);
  AssignHeight(h);
}

void Unit::CopyFrom(const Unit& source) {
  // Flags that describe this object's own place in the map and the run are not copied: a copy is
  // neither selected nor moving, and one made during a run stays a run-time unit.
  const UnitState own = state_;
  // This also brings over the source's addresses for its gauge table, weapon, sprite and target;
  // the steps below make them fit this unit.
  state_ = source.state_;
  state_.Enabled = own.Enabled;
  state_.Selected = own.Selected;
  state_.Visible = own.Visible;
  state_.IsMoving = own.IsMoving;
  state_.AttackOrdered = own.AttackOrdered;
  state_.RunTimeOnly = own.RunTimeOnly;
  // Pixel values depend on the cell size of this unit's own map, so they are worked out again
  // instead of being kept from the source.
  AssignX(state_.X);
  AssignY(state_.Y);
  AssignWidth(state_.Width);
  AssignHeight(state_.Height);
  data_.CopyValuesFrom(source.data_);
  // The copy keeps its own number of gauges, and only those that both units have take over values.
  const int n = std::min(gaugeCount_, source.gaugeCount_);
  for (int i = 0; i < n; ++i) GaugeAt(i)->SetState(source.GaugeAt(i)->GetState());
  // Until this call the record points at the source's gauge table, which goes away with the
  // source.
  RebuildGaugePointers();
  // The record already has the matching addresses; these two lines add the ownership that keeps
  // them valid.
  weapon_ = source.weapon_;
  sprite_ = source.sprite_;
  // Goes through the setter although the record already names the target, because the target must
  // also learn of its new aimer.
  SetTarget(source.target_);
  SetTag(source.Tag());
}

// --- Runs --------------------------------------------------------------------------------------

void Unit::SaveState() {
  // A later save writes over the same copy, so only the latest state can be restored.
  if (!saved_) saved_ = std::make_unique<SavedCopy>();
  saved_->x = state_.X;
  saved_->y = state_.Y;
  saved_->z = state_.Z;
  saved_->width = state_.Width;
  saved_->height = state_.Height;
  saved_->unitType = state_.UnitType;
  savedEnabled_ = Enabled();
  saved_->quantity = state_.Quantity;
  saved_->orientation = state_.Orientation;
  saved_->speed = state_.Speed;
  data_.Save();
  for (int i = 0; i < gaugeCount_; ++i) GaugeAt(i)->SaveState();
  // The copy shares ownership, so target, weapon and team stay alive until they are replaced or
  // released.
  saved_->target = target_;
  saved_->weapon = weapon_;
  saved_->team = team_;
  saved_->tag = Tag();
}

void Unit::RestoreState() {
  // A unit that was never saved, such as one made during the run, has its present flag noted
  // before it is disabled below.
  if (!saved_) savedEnabled_ = Enabled();
  // The unit must leave while the record still has the cells it stands on; the next call puts the
  // saved position back.
  if (Enabled() && IsMapUnit() && !isTemplate_) LeaveSilently();
  RestoreSavedFields();
  AssignEnabled(false);
}

void Unit::RestoreSavedFields() {
  if (!saved_) return;
  AssignX(saved_->x);
  AssignY(saved_->y);
  AssignWidth(saved_->width);
  AssignHeight(saved_->height);
  state_.Z = saved_->z;
  state_.UnitType = saved_->unitType;
  state_.Quantity = saved_->quantity;
  state_.Orientation = saved_->orientation;
  state_.Speed = saved_->speed;
  data_.Restore();
  for (int i = 0; i < gaugeCount_; ++i) GaugeAt(i)->RestoreState();
  // Set through the setters so that the record's addresses and the target's aimers follow.
  SetTarget(saved_->target);
  SetWeapon(saved_->weapon);
  // Only the pointer is put back, and the team's list is not touched. The colour is taken from the
  // team as it is now, not from the time of the save.
  team_ = saved_->team;
  if (team_) state_.Color = team_->Color();
  SetTag(saved_->tag);
}

void Unit::ResetTimers() {
  state_.NextShoot = 0;
  state_.LastShoot = kNever;
  for (int i = 0; i < gaugeCount_; ++i) GaugeAt(i)->ResetTimers();
}

void Unit::NewTurn(std::int32_t now, bool silent) {
  // A gauge may cost an individual, which restores the gauges, or a host may remove the unit
  // meanwhile: walk a copy.
  std::vector<GaugePtr> gauges;
  gauges.reserve(static_cast<size_t>(gaugeCount_));
  // An inline gauge's pointer shares the unit's ownership, so these copies keep the unit itself
  // alive through the loop as well.
  for (int i = 0; i < gaugeCount_; ++i) gauges.push_back(Gauges(i));
  for (auto it = gauges.rbegin(); it != gauges.rend(); ++it) (*it)->NewTurn(now, silent);
}

bool Unit::UpdateReadyToFire(std::int32_t now) {
  if (!CanAttack()) return false;
  if (ReadyToFire()) return true;
  // After a shot at 1000 with an interval of 300 NextShoot is 1300: at 1299 the unit still waits,
  // at 1300 it becomes ready and the flag is stored.
  if (now < state_.NextShoot) return false;
  state_.ReadyToFire = kTrue;
  return true;
}

void Unit::RecordShot(std::int32_t now) {
  state_.ReadyToFire = 0;
  state_.LastShoot = now;
  state_.NextShoot = WrappingAdd(now, weapon_ ? weapon_->Interval() : 0);
}

// A range too large for the 32-bit edges reaches to their ends: the whole map.
VKN_RECT Unit::RangeRect() const {
  if (!weapon_) return {0, 0, 0, 0};
  // In 64 bits, so that negating the range cannot overflow. A unit over columns 5 to 7 with range
  // 3 gets 2 to 10.
  const std::int64_t r = weapon_->MaxRange();
  return {SaturatedSum(state_.X, -r), SaturatedSum(state_.Y, -r), SaturatedSum(state_.Right, r),
          SaturatedSum(state_.Bottom, r)};
}

bool Unit::Overlaps(const VKN_RECT& rect, std::int32_t mask) const {
  // One type bit shared with mask is enough.
  if ((state_.UnitType & mask) == 0) return false;
  // Right and bottom edges are exclusive, so touching is not overlapping: for columns 4 to 6
  // against 6 to 8 the test is 6 < 6, which fails.
  return std::max(rect.left, state_.X) < std::min(rect.right, state_.Right) &&
         std::max(rect.top, state_.Y) < std::min(rect.bottom, state_.Bottom);
}

bool Unit::OverlapsIfEnabled(const VKN_RECT& rect, std::int32_t mask) const {
  return Enabled() && Overlaps(rect, mask);
}

}  // namespace vkn
