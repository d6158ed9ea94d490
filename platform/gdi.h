// Software raster in the shape of the Windows GDI subset the engine and the editor draw with:
// bitmaps (32-bit colour and 1-bit monochrome), memory device contexts with selected objects,
// brushes, pens, block transfers with raster operations, rectangles, edges and inversion.
//
// Colours at this interface are COLORREF values (0x00BBGGRR, red in the low byte). Colour bitmaps
// keep their pixels as 0x00RRGGBB words, row by row from the top, so a view can show them as they
// are; the conversion happens inside this layer. Handles are pointers to the objects below; 0 is
// "none". Nothing here keeps global state, so several modules can share objects by address.
#pragma once

#include <cstdint>
#include <vector>

namespace gdi {

using COLORREF = std::uint32_t;

constexpr COLORREF RGB(int r, int g, int b) {
  return static_cast<COLORREF>((r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16));
}
constexpr int GetRValue(COLORREF c) { return static_cast<int>(c & 0xFF); }
constexpr int GetGValue(COLORREF c) { return static_cast<int>((c >> 8) & 0xFF); }
constexpr int GetBValue(COLORREF c) { return static_cast<int>((c >> 16) & 0xFF); }
// COLORREF <-> pixel word (0x00RRGGBB).
constexpr std::uint32_t ColorToPixel(COLORREF c) {
  return ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF);
}
constexpr COLORREF PixelToColor(std::uint32_t p) { return ColorToPixel(p); }

constexpr COLORREF CLR_INVALID = 0xFFFFFFFF;

struct RECT {
  std::int32_t left, top, right, bottom;  // right and bottom exclusive
};
struct POINT {
  std::int32_t x, y;
};

enum class ObjectKind : std::uint8_t { Bitmap, Brush, Pen, DC };

struct Object {
  ObjectKind kind;
  bool stock = false;        // stock objects are never freed by DeleteObject
  int selectedCount = 0;     // number of DCs that hold this object; deleting it then fails
  explicit Object(ObjectKind k) : kind(k) {}
};

struct Bitmap : Object {
  int width = 0;
  int height = 0;
  int bitsPerPixel = 32;                // 32 (colour) or 1 (monochrome)
  std::vector<std::uint32_t> pixels;    // colour: 0x00RRGGBB; monochrome: 0 (black) or 1 (white)
  Bitmap() : Object(ObjectKind::Bitmap) {}
};

enum BrushStyle : int { BS_SOLID = 0, BS_NULL = 1, BS_HATCHED = 2 };
enum HatchStyle : int {
  HS_HORIZONTAL = 0,
  HS_VERTICAL = 1,
  HS_FDIAGONAL = 2,  // falling from upper left to lower right
  HS_BDIAGONAL = 3,  // rising from lower left to upper right
  HS_CROSS = 4,
  HS_DIAGCROSS = 5
};
struct Brush : Object {
  int style = BS_SOLID;
  int hatch = HS_BDIAGONAL;
  COLORREF color = 0;
  Brush() : Object(ObjectKind::Brush) {}
};

enum PenStyle : int { PS_SOLID = 0, PS_DOT = 2, PS_NULL = 5 };
struct Pen : Object {
  int style = PS_SOLID;
  int width = 1;
  COLORREF color = 0;
  Pen() : Object(ObjectKind::Pen) {}
};

enum BkMode : int { TRANSPARENT = 1, OPAQUE = 2 };
enum StretchMode : int { BLACKONWHITE = 1, WHITEONBLACK = 2, COLORONCOLOR = 3, HALFTONE = 4 };

struct DC : Object {
  Bitmap* bitmap = nullptr;  // selected bitmap; a new memory DC holds a 1 x 1 monochrome one
  Brush* brush = nullptr;
  Pen* pen = nullptr;
  COLORREF bkColor = 0xFFFFFF;
  COLORREF textColor = 0x000000;
  int bkMode = OPAQUE;
  int stretchMode = BLACKONWHITE;
  POINT penPos{0, 0};
  bool isScreen = false;  // the screen DC: colour, no bitmap of its own
  Bitmap defaultBitmap;   // the 1 x 1 monochrome bitmap a memory DC starts with
  DC() : Object(ObjectKind::DC) {}
};

using HGDIOBJ = Object*;
using HBITMAP = Bitmap*;
using HBRUSH = Brush*;
using HPEN = Pen*;
using HDC = DC*;

// Raster operations (ternary codes as in Windows).
constexpr std::uint32_t SRCCOPY = 0x00CC0020;      // D = S
constexpr std::uint32_t SRCPAINT = 0x00EE0086;     // D = D | S
constexpr std::uint32_t SRCAND = 0x008800C6;       // D = D & S
constexpr std::uint32_t SRCINVERT = 0x00660046;    // D = D ^ S
constexpr std::uint32_t NOTSRCCOPY = 0x00330008;   // D = ~S
constexpr std::uint32_t DSTINVERT = 0x00550009;    // D = ~D
constexpr std::uint32_t PATCOPY = 0x00F00021;      // D = P
constexpr std::uint32_t PATINVERT = 0x005A0049;    // D = D ^ P
constexpr std::uint32_t BLACKNESS = 0x00000042;    // D = 0
constexpr std::uint32_t WHITENESS = 0x00FF0062;    // D = 1

// Stock objects.
enum StockObject : int {
  WHITE_BRUSH = 0,
  LTGRAY_BRUSH = 1,
  GRAY_BRUSH = 2,
  DKGRAY_BRUSH = 3,
  BLACK_BRUSH = 4,
  NULL_BRUSH = 5,
  WHITE_PEN = 6,
  BLACK_PEN = 7,
  NULL_PEN = 8
};

// System colours used by edges and focus frames.
enum SysColor : int {
  COLOR_3DDKSHADOW = 21,
  COLOR_3DFACE = 15,
  COLOR_3DSHADOW = 16,
  COLOR_3DHILIGHT = 20,
  COLOR_3DLIGHT = 22,
  COLOR_WINDOW = 5,
  COLOR_WINDOWTEXT = 8,
  COLOR_HIGHLIGHT = 13,
  COLOR_HIGHLIGHTTEXT = 14,
  COLOR_BTNTEXT = 18
};

// DrawEdge borders and sides.
constexpr unsigned BDR_RAISEDOUTER = 0x0001;
constexpr unsigned BDR_SUNKENOUTER = 0x0002;
constexpr unsigned BDR_RAISEDINNER = 0x0004;
constexpr unsigned BDR_SUNKENINNER = 0x0008;
constexpr unsigned EDGE_RAISED = BDR_RAISEDOUTER | BDR_RAISEDINNER;
constexpr unsigned EDGE_SUNKEN = BDR_SUNKENOUTER | BDR_SUNKENINNER;
constexpr unsigned EDGE_ETCHED = BDR_SUNKENOUTER | BDR_RAISEDINNER;
constexpr unsigned EDGE_BUMP = BDR_RAISEDOUTER | BDR_SUNKENINNER;
constexpr unsigned BF_LEFT = 0x0001;
constexpr unsigned BF_TOP = 0x0002;
constexpr unsigned BF_RIGHT = 0x0004;
constexpr unsigned BF_BOTTOM = 0x0008;
constexpr unsigned BF_RECT = BF_LEFT | BF_TOP | BF_RIGHT | BF_BOTTOM;
constexpr unsigned BF_MIDDLE = 0x0800;  // fill the interior with the 3D face colour
constexpr unsigned BF_ADJUST = 0x2000;  // shrink the rectangle by the drawn borders

// --- Device contexts -------------------------------------------------------------------------
HDC GetScreenDC();                           // a colour DC standing for the screen; release it
int ReleaseScreenDC(HDC dc);                 // 1 on success
HDC CreateCompatibleDC(HDC reference);       // memory DC (reference may be 0 = screen)
bool DeleteDC(HDC dc);
HGDIOBJ SelectObject(HDC dc, HGDIOBJ object);  // returns the previous object of that kind, 0 on error
HGDIOBJ GetCurrentObject(HDC dc, ObjectKind kind);
COLORREF SetBkColor(HDC dc, COLORREF color);  // returns the previous colour
COLORREF GetBkColor(HDC dc);
COLORREF SetTextColor(HDC dc, COLORREF color);
COLORREF GetTextColor(HDC dc);
int SetBkMode(HDC dc, int mode);
int GetBkMode(HDC dc);
// Stretching always samples the nearest source pixel (COLORONCOLOR); the mode is only kept.
int SetStretchBltMode(HDC dc, int mode);  // returns the previous mode, 0 on error
int GetStretchBltMode(HDC dc);

// --- Objects ---------------------------------------------------------------------------------
HBITMAP CreateBitmap(int width, int height, int bitsPerPixel);   // cleared to black; 0 on bad size
HBITMAP CreateCompatibleBitmap(HDC dc, int width, int height);   // format of dc's bitmap (screen: colour)
// A colour bitmap from 0x00RRGGBB pixel words, row by row from the top.
HBITMAP CreateBitmapFromPixels(int width, int height, const std::uint32_t* pixels);
bool GetBitmapSize(HBITMAP bitmap, int* width, int* height);
HBRUSH CreateSolidBrush(COLORREF color);
HBRUSH CreateHatchBrush(int hatch, COLORREF color);
HPEN CreatePen(int style, int width, COLORREF color);
HGDIOBJ GetStockObject(int which);
bool DeleteObject(HGDIOBJ object);  // false when 0, selected into a DC; true (and nothing) for stock
COLORREF GetSysColor(int index);

// --- Drawing ---------------------------------------------------------------------------------
// All drawing is clipped to the DC's bitmap; a DC with no drawable bitmap draws nothing.
bool BitBlt(HDC dst, int x, int y, int width, int height, HDC src, int srcX, int srcY,
            std::uint32_t rop);
bool StretchBlt(HDC dst, int x, int y, int width, int height, HDC src, int srcX, int srcY,
                int srcWidth, int srcHeight, std::uint32_t rop);
bool PatBlt(HDC dc, int x, int y, int width, int height, std::uint32_t rop);
// The pair a transparent picture is drawn with, in one pass: BitBlt of the monochrome mask with
// SRCAND (its 1 bits becoming dst's background colour, its 0 bits the text colour), then BitBlt
// of the colour image with SRCPAINT, both from (srcX, srcY). The result is that of the two
// calls, which it falls back to when the bitmaps do not fit one pass.
bool MaskedBitBlt(HDC dst, int x, int y, int width, int height, HDC image, HDC mask, int srcX,
                  int srcY);
int FillRect(HDC dc, const RECT* rect, HBRUSH brush);
bool Rectangle(HDC dc, int left, int top, int right, int bottom);
bool InvertRect(HDC dc, const RECT* rect);
bool DrawEdge(HDC dc, RECT* rect, unsigned edge, unsigned flags);
bool DrawFocusRect(HDC dc, const RECT* rect);
bool MoveToEx(HDC dc, int x, int y, POINT* previous);
bool LineTo(HDC dc, int x, int y);
COLORREF SetPixel(HDC dc, int x, int y, COLORREF color);
COLORREF GetPixel(HDC dc, int x, int y);  // CLR_INVALID outside the bitmap

// --- Rectangles ------------------------------------------------------------------------------
bool IntersectRect(RECT* out, const RECT* a, const RECT* b);  // false (and empty out) when disjoint
bool IsRectEmpty(const RECT* r);
void OffsetRect(RECT* r, int dx, int dy);

}  // namespace gdi
