/*
 * Finds the cells a texture fill covers and converts between frame codes and palette frames. A
 * code holds row + 1 times 256 plus column + 1, which leaves 0 free to mean no texture.
 */
#include "editing/texture_fill.h"

#include <algorithm>

namespace vkn {

std::vector<std::int32_t> ConnectedSameTexture(const MapState& map, CellPoint start) {
  std::vector<std::int32_t> cells;
  const std::int32_t w = map.MapWidth, h = map.MapHeight;
  if (!map.Tiles || start.x < 0 || start.y < 0 || start.x >= w || start.y >= h) return cells;
  const Tile* tiles = map.Tiles;
  const std::int32_t texture = tiles[start.y * w + start.x].Texture;
  std::vector<bool> seen(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), false);
  // An explicit stack: a map-sized region would overflow the call stack of a recursive walk.
  std::vector<std::int32_t> pending{start.y * w + start.x};
  // Cells are marked when pushed, not when popped; otherwise a cell with several matching
  // neighbours could be queued and returned more than once.
  seen[static_cast<std::size_t>(pending.front())] = true;
  while (!pending.empty()) {
    const std::int32_t i = pending.back();
    pending.pop_back();
    cells.push_back(i);
    const std::int32_t x = i % w, y = i / w;
    // The column checks stop the walk from wrapping: at width 10, cell 9 ends row 0, and 9 + 1
    // would be the first cell of row 1.
    const std::int32_t next[4] = {x > 0 ? i - 1 : -1, x + 1 < w ? i + 1 : -1, y > 0 ? i - w : -1,
                                  y + 1 < h ? i + w : -1};
    for (std::int32_t n : next) {
      if (n < 0 || seen[static_cast<std::size_t>(n)] || tiles[n].Texture != texture) continue;
      seen[static_cast<std::size_t>(n)] = true;
      pending.push_back(n);
    }
  }
  return cells;
}

std::int32_t TiledFrameCode(const VKN_RECT& selection, CellPoint origin, std::int32_t x,
                            std::int32_t y) {
  // An empty selection counts as one frame, which keeps the modulo below from dividing by zero.
  const std::int32_t columns = std::max(1, selection.right - selection.left);
  const std::int32_t rows = std::max(1, selection.bottom - selection.top);
  // Cells left of or above the origin count backwards from it; the modulo stays non-negative.
  const std::int32_t c = selection.left + ((x - origin.x) % columns + columns) % columns;
  const std::int32_t r = selection.top + ((y - origin.y) % rows + rows) % rows;
  // With selection columns 2 to 4 and row 0 to 1, and the origin at x = 5, x = 4 gives column 2 +
  // 1 = 3, row 0 and code 260.
  return (r + 1) * 256 + (c + 1);
}

bool FrameOfCode(std::int32_t code, int columns, int rows, VKN_RECT* frame) {
  // The inverse of the packing above: 260 gives column 3, row 0. A code such as 256 has no column
  // part, gives -1 and is refused; *frame is then left untouched.
  const std::int32_t c = code % 256 - 1, r = code / 256 - 1;
  if (code <= 0 || c < 0 || r < 0 || c >= columns || r >= rows) return false;
  *frame = {c, r, c + 1, r + 1};
  return true;
}

}  // namespace vkn
