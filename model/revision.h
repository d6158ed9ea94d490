// A number naming one state of a container, for those that keep what they derived from it: a
// new number is drawn from one counter of the process whenever the state changes (a copy is a
// new state too), so that a number seen once never names another state, of this container or of
// any other that comes to live at the same address later.
#pragma once

#include <cstdint>

namespace vkn {

class Revision {
 public:
  Revision() : value_(Next()) {}
  Revision(const Revision&) : value_(Next()) {}
  Revision& operator=(const Revision&) {
    value_ = Next();
    changed_ = false;
    return *this;
  }

  // The number is drawn when it is asked for after a change: a read of ten thousand units
  // changes the grid twenty thousand times and nobody looks in between.
  std::uint64_t Value() const {
    if (changed_) {
      value_ = Next();
      changed_ = false;
    }
    return value_;
  }
  void Bump() { changed_ = true; }

  static std::uint64_t Next();

 private:
  mutable std::uint64_t value_;
  mutable bool changed_ = false;
};

}  // namespace vkn
