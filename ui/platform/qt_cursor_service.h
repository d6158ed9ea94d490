// The mouse cursor through Qt. The wait cursor covers the whole application; the other shapes go
// to the target widget (the map view) when one is set, else to the whole application.
#pragma once

#include <QPointer>
#include <QWidget>

#include "platform/services.h"

namespace plat {

class QtCursorService : public CursorService {
 public:
  explicit QtCursorService(QWidget* target = nullptr) : target_(target) {}
  ~QtCursorService() override;

  void SetTarget(QWidget* target);
  void SetCursor(CursorShape shape) override;
  CursorShape Cursor() const override { return shape_; }

 private:
  void DropOverride();

  QPointer<QWidget> target_;
  CursorShape shape_ = CursorShape::Arrow;
  bool overriding_ = false;
};

Qt::CursorShape ToQtCursor(CursorShape shape);

}  // namespace plat
