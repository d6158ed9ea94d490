// Rectangle arithmetic.
#include <algorithm>
#include <cstdint>

#include "platform/gdi.h"

namespace gdi {

bool IsRectEmpty(const RECT* r) {
  return r == nullptr || r->right <= r->left || r->bottom <= r->top;
}

// The overlap runs from the larger left and top to the smaller right and bottom. Rectangles that
// only touch come out with zero width or height and count as empty. Out may be a or b itself,
// since the result is complete before it is stored.
bool IntersectRect(RECT* out, const RECT* a, const RECT* b) {
  if (out == nullptr) return false;
  if (a == nullptr || b == nullptr) {
    *out = RECT{0, 0, 0, 0};
    return false;
  }
  const RECT r{std::max(a->left, b->left), std::max(a->top, b->top), std::min(a->right, b->right),
               std::min(a->bottom, b->bottom)};
  if (IsRectEmpty(&r)) {
    *out = RECT{0, 0, 0, 0};
    return false;
  }
  *out = r;
  return true;
}

namespace {

// Saturates instead of overflowing, so a far move keeps the rectangle's order.
std::int32_t Add(std::int32_t v, int d) {
  const long long s = static_cast<long long>(v) + d;
  return static_cast<std::int32_t>(std::clamp<long long>(s, INT32_MIN, INT32_MAX));
}

}  // namespace

// Each edge saturates separately, so a rectangle pushed against the limit loses size: left
// 2147483640 and right 2147483646 moved by 10 both end at 2147483647.
void OffsetRect(RECT* r, int dx, int dy) {
  if (r == nullptr) return;
  r->left = Add(r->left, dx);
  r->right = Add(r->right, dx);
  r->top = Add(r->top, dy);
  r->bottom = Add(r->bottom, dy);
}

}  // namespace gdi
