// The map as the run control, unit behaviour, attack and gauge timers see it: the document's face
// and the run state, events, battle log, alerts and sequences, and the few paints a run makes
// itself. The map control implements it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "document/document_map.h"
#include "engine/vkneng.h"
#include "platform/gdi.h"
#include "simulation/alerts.h"
#include "simulation/battle_log.h"
#include "simulation/map_events.h"
#include "simulation/sequence_model.h"

namespace vkn {

// Run-state words of the title panel (string ids).
inline constexpr int kIdRunStateStopped = 10207;
inline constexpr int kIdRunStateRunning = 10208;
inline constexpr int kIdRunStatePaused = 10209;

// Run state the simulation drives; the document half only reads it.
struct RunFields {
  bool running = false;
  bool paused = false;
  bool stepByStep = false;
  std::int32_t turnCount = 0;
  std::int32_t idleTime = 0;
};

class SimulationMap : public DocumentMap {
 public:
  // --- Run state -------------------------------------------------------------------------------
  virtual RunFields& RunInfo() = 0;
  virtual const RunFields& RunInfo() const = 0;
  virtual std::int32_t MapTime() const = 0;
  // The map attribute values saved at run start.
  virtual std::vector<std::int32_t>& SavedMapData() = 0;
  // The run-state word of the title panel (kIdRunState*).
  virtual void SetRunStateWord(int stringId) = 0;

  // --- Events and their cancelling -------------------------------------------------------------
  virtual MapEvents& Events() = 0;
  // Cancels what the event being handled announces.
  virtual void CancelEvent() = 0;
  virtual bool CancelRequested() const = 0;
  virtual void ClearCancel() = 0;

  // --- Battle log, alerts and sequences --------------------------------------------------------
  virtual BattleLog& Log() = 0;
  virtual void WriteLn(const std::string& message) = 0;
  // Starts the blinker, pauses a run in progress, shows a message that is not empty in the
  // bubble and puts it into panel "Main".
  virtual void Alert(const std::string& message) = 0;
  // The bubble and the blinker, made on first use; 0 without a timer service.
  virtual vkn::Alerts* GetAlerts() = 0;
  virtual SequenceModel& Sequences() = 0;

  // --- Painting during a run -------------------------------------------------------------------
  // Repaints the textures of cells (map cells) and the units over them.
  virtual void RepaintCells(const VKN_RECT& cells) = 0;
  // The whole view anew. Units on the move show in it as at rest, with bars and marks, until the
  // next stepping pass, which takes that picture off first (EraseMoversAtRest).
  virtual void PaintView() = 0;
  virtual void EraseMoversAtRest() = 0;
  // Cells on the mini-map in white (a unit stands there) or the map colour.
  virtual void PaintMiniCells(const VKN_RECT& cells, bool occupied) = 0;
  virtual gdi::HDC ViewDC() const = 0;
  virtual gdi::HBITMAP ViewBitmap() const = 0;
};

}  // namespace vkn
