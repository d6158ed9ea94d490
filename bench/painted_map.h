// The map the paint benchmarks draw: 255 x 255 cells of 32 x 32 pixels, every tile textured,
// with 10,000 enabled 1 x 1 units spread evenly over it and the standard configuration's two
// gauges on each, in a headless session, the view 1920 x 1080.
#pragma once

#include <cstdint>
#include <iostream>
#include <memory>

#include "control/process_state.h"
#include "control/session.h"
#include "control/vknmap.h"
#include "model/unit.h"
#include "model/units.h"

namespace vkn::bench {

constexpr int kMapCells = 255;
constexpr int kCellPixels = 32;
constexpr int kUnits = 10000;
constexpr int kViewWidth = 1920;
constexpr int kViewHeight = 1080;

// The populated map in a headless session; a prompt (nobody expects one) is printed and cancelled.
class PaintedMap {
 public:
  PaintedMap() {
    session_ = std::make_unique<Session>(SessionOptions{}, &std::cerr, "unexpected prompt: ");
    session_->Start();
    map_ = &session_->Map();
    map_->SetupMap(kMapCells, kMapCells, kCellPixels, kCellPixels, kRunModeRealTime);
    for (int y = 0; y < kMapCells; ++y) {
      for (int x = 0; x < kMapCells; ++x) map_->SetTileTexture(x, y, 257 + (x % 8));
    }
    PlaceUnits();
    map_->ResizeView(kViewWidth, kViewHeight);
  }
  ~PaintedMap() {
    session_.reset();
    ProcessState::Instance().Reset();
  }

  VKNMap& Map() { return *map_; }
  int EnabledUnits() const { return enabled_; }
  bool Sound() { return session_->Machine().answeringPrompts.MessageCount() == 0; }

 private:
  // Cell k * 65025 / 10000 for unit k: an even spread with no two units in one cell.
  void PlaceUnits() {
    map_->SetBulkPlacement(true);
    const int cells = kMapCells * kMapCells;
    for (int k = 0; k < kUnits; ++k) {
      const int cell = static_cast<int>(static_cast<std::int64_t>(k) * cells / kUnits);
      UnitPtr unit = map_->Units().Add(cell % kMapCells, cell / kMapCells, 1, 1, 1);
      if (unit->Enabled() && unit->GaugeCount() == 2) ++enabled_;
    }
    map_->SetBulkPlacement(false);
  }

  std::unique_ptr<Session> session_;
  VKNMap* map_ = nullptr;
  int enabled_ = 0;
};

}  // namespace vkn::bench
