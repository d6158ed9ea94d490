// vkncli render: paint a part of the map as the map view shows it while no run is in progress
// (textures and walls, then the units, disabled ones included) and write it as a PNG file.
#include <algorithm>
#include <charconv>
#include <cstdint>
#include <sstream>

#include "base/paths.h"
#include "base/png_encoder.h"
#include "document/atomic_file.h"
#include "tools/vkncli_command.h"
#include "tools/vkncli_session.h"

namespace vkn::cli {
namespace {

// Larger pictures would take gigabytes; a bigger map is rendered in parts with --view.
constexpr int kMaxRenderSide = 8192;

// The help text spells out 8192, so it has to change together with kMaxRenderSide.
constexpr OptionSpec kViewOption{"view", "X,Y,W,H",
                                 "the map pixels to paint: left, top, width, height (default: "
                                 "the whole map, at most 8192 x 8192 from its top-left corner)"};
constexpr OptionSpec kGridOption{"grid", "", "mark every cell corner and outline all wall cells"};
constexpr OptionSpec kWallsOption{"walls", "", "outline the wall cells"};

struct View {
  int x = 0, y = 0, width = 0, height = 0;
};

// Uses the same X,Y,W,H order as the option, so a view printed in a message can be passed back to
// --view.
std::string ViewText(const View& v) {
  std::ostringstream out;
  out << v.x << "," << v.y << "," << v.width << "," << v.height;
  return out.str();
}

// "X,Y,W,H" in decimal; false with error set otherwise.
bool ParseView(const std::string& text, View* view, std::string* error) {
  // Numbers are collected here first, so *view stays untouched when the text is malformed.
  int values[4] = {};
  const char* at = text.data();
  const char* end = text.data() + text.size();
  for (int i = 0; i < 4; ++i) {
    const auto [next, ec] = std::from_chars(at, end, values[i]);
    // The first three numbers must each be followed directly by a comma and the fourth by the end
    // of the text. "0,64,320,200" passes; "0,64,320" fails at the third number, and
    // "0,64,320,200,5" at the fourth. Spaces are refused too, as from_chars does not skip them.
    const bool separated = i < 3 ? (next < end && *next == ',') : next == end;
    if (ec != std::errc() || next == at || !separated) {
      *error = "--view takes four whole numbers X,Y,W,H, not \"" + text + "\"";
      return false;
    }
    at = next + 1;
  }
  *view = View{values[0], values[1], values[2], values[3]};
  // from_chars accepts a minus sign, so negative numbers get as far as this check.
  if (view->x < 0 || view->y < 0) {
    *error = "--view " + text + ": X and Y must not be negative";
    return false;
  }
  if (view->width < 1 || view->height < 1 || view->width > kMaxRenderSide ||
      view->height > kMaxRenderSide) {
    *error =
        "--view " + text + ": W and H must lie between 1 and " + std::to_string(kMaxRenderSide);
    return false;
  }
  return true;
}

// The view within the map of mapWidth x mapHeight pixels; false with error set when it leaves it.
bool FitView(const View& wanted, bool given, int mapWidth, int mapHeight, View* view,
             std::string* error) {
  // Without --view the picture starts at the top-left corner and each side is cut on its own: a
  // map of 10000 x 600 pixels gives 0,0,8192,600.
  if (!given) {
    *view = View{0, 0, std::min(mapWidth, kMaxRenderSide), std::min(mapHeight, kMaxRenderSide)};
    return true;
  }
  // The sums are made in 64 bits because X may be as large as 2147483647, and adding W would
  // overflow an int. A view may touch the edge: X 700 with W 100 fits a map 800 pixels wide, X 701
  // does not.
  if (static_cast<std::int64_t>(wanted.x) + wanted.width > mapWidth ||
      static_cast<std::int64_t>(wanted.y) + wanted.height > mapHeight) {
    *error = "--view " + ViewText(wanted) + " lies outside the map of " + std::to_string(mapWidth) +
             " x " + std::to_string(mapHeight) + " pixels";
    return false;
  }
  *view = wanted;
  return true;
}

// Paints the view into the map control's back buffer; false when the buffer does not show it.
bool PaintView(VKNMap& map, const View& view, bool grid, bool walls) {
  // The grid and wall flags, the size and the position are all set before painting, as the picture
  // is taken from the buffer that this one call fills. Afterwards the buffer's size and the
  // position held in the state are compared with the request, so a view the control did not take
  // over as asked counts as a failure instead of yielding a picture of another part.
  MapState& state = map.State();
  state.ShowGrid = grid ? 1 : 0;
  state.ShowWalls = walls ? 1 : 0;
  map.ResizeView(view.width, view.height);
  map.SetViewPos(view.x, view.y);
  map.PaintView();
  const gdi::HBITMAP bitmap = map.ViewBitmap();
  return bitmap && bitmap->width == view.width && bitmap->height == view.height &&
         state.ViewX == view.x && state.ViewY == view.y;
}

int RunRender(const Invocation& invocation, Streams& io) {
  View wanted;
  std::string error;
  const bool viewGiven = invocation.Has(kViewOption.name);
  // The form of --view is checked before the session starts, so a mistyped option costs no map
  // loading. Whether the view fits can only be told once the map is open.
  if (viewGiven && !ParseView(invocation.Value(kViewOption.name), &wanted, &error)) {
    io.err << "vkncli: " << error << "\n";
    return kExitUsage;
  }
  // Both paths are made absolute before OpenMap, because reading a map moves the current folder.
  const std::string in = MakeAbsolute(invocation.operands[0]);
  const std::string out = MakeAbsolute(invocation.operands[1]);
  Session session(SessionOptionsOf(invocation), &io.err, kMessagePrefix);
  if (!StartSession(session, invocation) || !session.OpenMap(in)) return kExitFailed;
  VKNMap& map = session.Map();
  const int mapWidth = map.MapWidth() * map.CellWidth();
  const int mapHeight = map.MapHeight() * map.CellHeight();
  View view;
  if (!FitView(wanted, viewGiven, mapWidth, mapHeight, &view, &error)) {
    io.err << "vkncli: " << error << "\n";
    return kExitUsage;
  }
  // This is only a note: the cut picture is still written and the exit status stays kExitOk.
  if (!viewGiven && (view.width < mapWidth || view.height < mapHeight)) {
    io.err << "vkncli: note: the map is " << mapWidth << " x " << mapHeight << " pixels; only "
           << ViewText(view) << " is rendered (see --view)\n";
  }
  if (!PaintView(map, view, invocation.Has(kGridOption.name), invocation.Has(kWallsOption.name))) {
    session.ReportError("The map view " + ViewText(view) + " could not be painted.");
    return kExitFailed;
  }
  // Not null here, since PaintView has returned true only for an existing bitmap of the requested
  // size.
  const gdi::HBITMAP bitmap = map.ViewBitmap();
  const std::string png = EncodePng(bitmap->pixels.data(), bitmap->width, bitmap->height,
                                    static_cast<std::size_t>(bitmap->width), &error);
  // An empty result is the encoder's sign of failure, with the reason in error. OUT.png is not
  // touched until the whole picture has been encoded.
  if (png.empty()) {
    session.ReportError(error);
    return kExitFailed;
  }
  if (!WriteFileAtomically(out, png, &error)) {
    session.ReportError(error);
    return kExitFailed;
  }
  return kExitOk;
}

}  // namespace

// The 2 is the number of operands, and RunRender relies on it when it reads operands[0] and
// operands[1].
const CommandSpec& RenderCommand() {
  static const CommandSpec command{
      "render",
      "IN.vkm OUT.png",
      "paint the map as the map view shows it (textures, walls, units) into a PNG picture",
      2,
      {kConfigOption, kImportOption, kViewOption, kGridOption, kWallsOption},
      RunRender};
  return command;
}

}  // namespace vkn::cli
