// One combat unit on the map, or a unit template (kept in Templates, never placed). Its engine
// record is kept in step with its properties so that the engine can draw it, test its location
// and move it.
//
// Naming: public property writes are Set<Property> and apply the write rules of the property
// (ignored writes, clamps, entering and leaving the map). Operations that only store a field,
// where the natural name is taken by a public write, are Assign<Field>. The Team, Weapon and
// Sprite properties read as GetTeam, GetWeapon and GetSprite, since their plain names are the
// classes'.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <vector>

#include "base/engine_api.h"
#include "engine/vkneng.h"
#include "model/data_block.h"
#include "model/gauge.h"
#include "model/item_header.h"
#include "model/unit_list.h"
#include "model/variant.h"

namespace vkn {

class Sprite;
class Team;
class Weapon;

struct CellBounds {
  std::int32_t x, y, width, height;
};
struct CellPoint {
  std::int32_t x, y;
};

class Unit : public std::enable_shared_from_this<Unit> {
 public:
  explicit Unit(const EngineApi& engine);
  ~Unit();
  Unit(const Unit&) = delete;
  Unit& operator=(const Unit&) = delete;

  // --- Public properties -----------------------------------------------------------------------
  const std::string& Name() const { return header_.name; }
  // Renames in the collection keeping the position (empty: 380; used: 457).
  void SetName(const std::string& name);
  int Index() const { return header_.index; }

  std::int32_t X() const { return state_.X; }
  std::int32_t Y() const { return state_.Y; }
  // Ignored while enabled; a map unit is then placed by the map at the new cell.
  void SetX(std::int32_t x);
  void SetY(std::int32_t y);
  std::int32_t Z() const { return state_.Z; }
  std::int32_t Width() const { return state_.Width; }
  std::int32_t Height() const { return state_.Height; }
  // Accepted only when positive and the unit is disabled.
  void SetWidth(std::int32_t w);
  void SetHeight(std::int32_t h);
  std::int32_t UnitType() const { return state_.UnitType; }
  // On an enabled unit, only when its cells are free in the layer of the new kind.
  void SetUnitType(std::int32_t type);
  float Orientation() const { return state_.Orientation; }
  void SetOrientation(float value) { state_.Orientation = value; }
  std::int32_t Speed() const { return state_.Speed; }
  void SetSpeed(std::int32_t pixels) { state_.Speed = pixels; }
  std::int32_t Quantity() const { return state_.Quantity; }
  void SetQuantity(std::int32_t q) { state_.Quantity = q < 2 ? 1 : q; }
  bool Enabled() const { return state_.Enabled != 0; }
  // Enters the unit into the map (occupancy grid, active units, its team) or takes it out.
  void SetEnabled(bool enabled);
  bool ReadyToFire() const { return state_.ReadyToFire != 0; }
  std::int32_t LastShoot() const { return state_.LastShoot; }
  bool Selected() const { return state_.Selected != 0; }
  bool IsMoving() const { return state_.IsMoving != 0; }
  bool RunTimeOnly() const { return state_.RunTimeOnly != 0; }
  bool IsTemplate() const { return isTemplate_; }
  // Frame of the sprite: column in the low 16 bits, row in the high 16 bits.
  std::int32_t StaticImage() const;
  void SetStaticImage(std::int32_t frame);
  std::int32_t Data(int index) const { return data_.Get(index); }  // 9 outside the range
  void SetData(int index, std::int32_t value) { data_.Set(index, value); }
  int DataCount() const { return data_.Count(); }
  void DefineData(const std::vector<double>& values) { data_.Define(values); }
  // Gauge index, or none outside the range.
  GaugePtr Gauges(int index) const;
  int GaugeCount() const { return gaugeCount_; }
  const std::shared_ptr<Team>& GetTeam() const { return team_; }
  void SetTeam(std::shared_ptr<Team> team);
  const std::shared_ptr<Weapon>& GetWeapon() const { return weapon_; }
  void SetWeapon(std::shared_ptr<Weapon> weapon);
  const std::shared_ptr<Sprite>& GetSprite() const { return sprite_; }
  void SetSprite(std::shared_ptr<Sprite> sprite);
  const std::shared_ptr<Unit>& Target() const { return target_; }
  void SetTarget(std::shared_ptr<Unit> target);
  const Variant& Tag() const;
  void SetTag(Variant tag);
  // Free text for the property grid; not persisted.
  const std::string& Template() const;
  void SetTemplate(std::string text);

  // Omitted coordinates keep their value; with at least one given, the map places the unit
  // (enabled units too).
  void SetPos(std::optional<std::int32_t> x, std::optional<std::int32_t> y);
  // Walking (simulation/movement.cpp). MoveTo gives a destination that the unit walks to cell by
  // cell during a run; outside a run it is only stored. While a leg is under way only the
  // destination changes.
  void MoveTo(std::int32_t xDest, std::int32_t yDest);
  // Relative to the destination while a leg is under way, else to the current cell.
  void MoveBy(std::int32_t dx, std::int32_t dy);
  // Finishes the leg under way, then stops.
  void StopMoving();
  bool CanAttack() const { return Enabled() && weapon_ != nullptr; }

  // --- The program's own -----------------------------------------------------------------------
  ItemHeader<Unit>& Header() { return header_; }
  MapContext* Map() const { return header_.map; }
  void Init(KeyedList<Unit>* owner, MapContext* map, std::int32_t width, std::int32_t height,
            std::int32_t unitType);
  void SetGaugeCount(int gauges, int attributes);
  // Gauge index without a shared reference (none outside the range), for the unit's own users
  // that do not keep it.
  Gauge* GaugeAddress(int index) const {
    return index >= 0 && index < gaugeCount_ ? GaugeAt(index) : nullptr;
  }
  // Asks for what GaugeAddress(index) and its gauge's activity read, for walks over many units.
  void PrefetchGauge(int index) const {
    __builtin_prefetch(&gaugeCount_);
    if (index >= 0 && index < kInlineGauges) {
      // By address only, as the slot may hold no gauge yet: its first two lines hold the record.
      const char* slot =
          reinterpret_cast<const char*>(&inlineGauges_[static_cast<std::size_t>(index)]);
      __builtin_prefetch(slot);
      __builtin_prefetch(slot + 64);
    }
  }
  void Release();
  UnitState* StateAddress() { return &state_; }
  const UnitState& GetState() const { return state_; }
  VKN_RECT GetCellRect() const { return {state_.X, state_.Y, state_.Right, state_.Bottom}; }
  CellBounds GetBounds() const { return {state_.X, state_.Y, state_.Width, state_.Height}; }
  CellPoint GetNextCell() const { return {state_.XNext, state_.YNext}; }
  CellPoint GetPixelPos() const { return {state_.PixelLeft, state_.PixelTop}; }

  void AssignX(std::int32_t x);
  void AssignY(std::int32_t y);
  void AssignWidth(std::int32_t w);
  void AssignHeight(std::int32_t h);
  void SetCell(std::int32_t x, std::int32_t y);
  void SetSize(std::int32_t w, std::int32_t h);
  void CopyFrom(const Unit& source);

  void SaveState();
  // Back to the state saved at the run's start. The unit leaves the map first (grid, team list,
  // active units, without events); the caller enables it again with SavedEnabled().
  void RestoreState();
  // The enabled flag of the saved copy. While nothing was saved, RestoreState keeps the flag the
  // unit had, so that it re-enters the map as it was.
  bool SavedEnabled() const { return savedEnabled_; }
  bool HasSavedState() const { return saved_ != nullptr; }
  void ResetTimers();
  void NewTurn(std::int32_t now, bool silent);
  bool UpdateReadyToFire(std::int32_t now);
  void RecordShot(std::int32_t now);
  VKN_RECT RangeRect() const;
  bool Overlaps(const VKN_RECT& rect, std::int32_t mask) const;
  bool OverlapsIfEnabled(const VKN_RECT& rect, std::int32_t mask) const;
  bool AtDestination() const { return state_.X == state_.XDest && state_.Y == state_.YDest; }
  // A vital gauge ran empty: the last individual disables the unit; otherwise the survivors go on
  // with the state saved at the run's start (see unit_map.cpp for where they stand).
  void LoseIndividual(int gaugeIndex);

  void SetIndex(int index) { header_.index = index; }
  void SetSelected(bool on) { state_.Selected = on ? -1 : 0; }
  void SetVisible(bool on) { state_.Visible = on ? -1 : 0; }
  void SetIsMoving(bool on) { state_.IsMoving = on ? -1 : 0; }
  void SetAttackOrdered(bool on) { state_.AttackOrdered = on ? -1 : 0; }
  bool AttackOrdered() const { return state_.AttackOrdered != 0; }
  void SetRunTimeOnly(bool on) { state_.RunTimeOnly = on ? -1 : 0; }
  void SetIsTemplate(bool on) { isTemplate_ = on; }
  void SetColor(std::uint32_t color) { state_.Color = color; }
  std::uint32_t Color() const { return state_.Color; }
  void AssignEnabled(bool on) { state_.Enabled = on ? -1 : 0; }

 private:
  // What a run's start saves (but the enabled flag), made when a run first starts.
  struct SavedCopy {
    std::int32_t x = 0, y = 0, z = 0, width = 1, height = 1, unitType = 0;
    std::int32_t quantity = 1;
    float orientation = 0;
    std::int32_t speed = 10;
    std::shared_ptr<Unit> target;
    std::shared_ptr<Weapon> weapon;
    std::shared_ptr<Team> team;
    Variant tag;
  };

  bool IsMapUnit() const { return header_.map != nullptr; }
  void RestoreSavedFields();
  void RebuildGaugePointers();
  Gauge* GaugeAt(int index) const;
  void DetachGauges();
  // Map membership (unit_map.cpp).
  bool LocationFree(std::int32_t x, std::int32_t y, std::int32_t type) const;
  void PutIntoGrid();
  void TakeOutOfGrid();
  void JoinTeamList();
  void LeaveTeamList(Team* team);
  void LeaveActiveList();
  void Enter(std::shared_ptr<Unit> self);
  void Leave();
  void LeaveSilently();
  void RedrawGaugesDescending();
  void DropAimer(const Unit* aimer);

  const EngineApi* engine_;
  ItemHeader<Unit> header_;
  UnitState state_{};
  // The first gauges live inside the unit (a map reads thousands of units, each with the few
  // gauges a configuration has); the gauges handed out share the unit's ownership. Slots beyond
  // the count keep their detached gauge until the count grows over them again. The slots are
  // raw memory, made into gauges only as the count first reaches them: a new unit writes its
  // gauges once, not zeros first.
  static constexpr int kInlineGauges = 2;
  alignas(Gauge) unsigned char inlineGauges_[kInlineGauges][sizeof(Gauge)];
  Gauge* InlineGauge(int index) const {
    return std::launder(reinterpret_cast<Gauge*>(
        const_cast<unsigned char*>(inlineGauges_[static_cast<size_t>(index)])));
  }
  int gaugeCount_ = 0;
  std::uint8_t inlineGaugesMade_ = 0;  // slots 0 .. this - 1 hold a gauge
  bool isTemplate_ = false;
  bool savedEnabled_ = false;
  // The engine's array of gauge records, inline for as many as live inside the unit.
  std::array<GaugeState*, kInlineGauges> gaugePointersInline_{};
  // Gauge kInlineGauges and on, and then the engine's array of all gauge records; none for the
  // few gauges a configuration usually has.
  struct MoreGauges {
    std::vector<GaugePtr> gauges;
    std::vector<GaugeState*> pointers;
  };
  std::unique_ptr<MoreGauges> more_;
  DataBlock data_;
  std::shared_ptr<Team> team_;
  std::shared_ptr<Weapon> weapon_;
  std::shared_ptr<Sprite> sprite_;
  std::shared_ptr<Unit> target_;
  // The units whose target_ is this one, so that leaving the map needs no walk of every unit.
  std::vector<Unit*> aimers_;
  // What most units never have: a tag and the property grid's text.
  struct Extras {
    Variant tag;
    std::string templateText;
  };
  std::unique_ptr<Extras> extras_;
  std::unique_ptr<SavedCopy> saved_;  // none until a run starts: most units never run
};

}  // namespace vkn
