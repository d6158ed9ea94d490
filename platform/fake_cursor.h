// A cursor service without a screen: keeps the current shape and every change, so tests can see
// that a wait cursor was shown and taken away again.
#pragma once

#include <vector>

#include "platform/services.h"

namespace plat {

class RecordingCursorService : public CursorService {
 public:
  void SetCursor(CursorShape shape) override {
    shape_ = shape;
    history_.push_back(shape);
  }
  CursorShape Cursor() const override { return shape_; }
  const std::vector<CursorShape>& History() const { return history_; }
  void ClearHistory() { history_.clear(); }

 private:
  CursorShape shape_ = CursorShape::Arrow;
  std::vector<CursorShape> history_;
};

}  // namespace plat
