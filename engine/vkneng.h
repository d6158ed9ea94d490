/* vkneng: the engine library of the map control.
 *
 * The records below are shared by address between the map control, which allocates and owns
 * them, and the engine, which reads them and writes its result fields. The engine never allocates
 * or frees a record and keeps no address between calls; it owns only the brushes it creates into
 * MapState and the sprite caches it creates into SpriteState.
 *
 * Layout: the field order is fixed; this 64-bit build uses natural alignment, with pointers and
 * graphics handles 8 bytes wide. Window and menu handles are 32-bit numbers (as on Win64, where
 * they are guaranteed to fit in 32 bits). The static_asserts at the end pin every offset.
 *
 * Conventions: a flag is a 32-bit word tested only for zero (the control stores -1, the engine
 * 1); colours are COLORREF (0x00BBGGRR); cells count from 0; cell rectangles are
 * (left, top, right, bottom) with right and bottom exclusive. Every export returns a 32-bit
 * integer; where the result carries no meaning it is 0.
 */
#ifndef VKNENG_H
#define VKNENG_H

#include <stdint.h>

#ifdef __cplusplus
#define VKNENG_EXTERN_C extern "C"
#else
#define VKNENG_EXTERN_C
#endif
#define VKNENG_API VKNENG_EXTERN_C __attribute__((visibility("default")))

typedef void* VKN_HANDLE; /* GDI handle: device context, bitmap, brush, pen or other object */
typedef int32_t VKN_HWND; /* window handle (0 = none) */
typedef int32_t VKN_HMENU; /* menu handle (0 = none) */
typedef int32_t VKN_FLAG; /* zero = false, anything else = true */
typedef uint32_t VKN_COLOR; /* COLORREF: red in the low byte */

typedef struct VKN_RECT {
  int32_t left, top, right, bottom; /* right and bottom exclusive */
} VKN_RECT;

/* One cell of the map. */
typedef struct Tile {
  int32_t Texture; /* 0 = none; else (row + 1) * 256 + column + 1 of the texture frame */
  int32_t Wall;    /* nonzero: wall, blocks ground units */
  int32_t Z;       /* height of the cell; not read by the engine */
} Tile;

struct UnitState;
struct GaugeState;
struct SpriteState;

/* The map as the engine sees it: a block of fields inside the map control. */
typedef struct MapState {
  int32_t MapWidth;              /* width in cells (at most 255) */
  int32_t MapHeight;             /* height in cells (at most 255) */
  int32_t CellWidth;             /* cell width in pixels (at most 255) */
  int32_t CellHeight;            /* cell height in pixels (at most 255) */
  int32_t RunMode;               /* run mode; not read by the engine */
  int32_t Reserved1[2];          /* the control's own */
  int32_t MapTime;               /* simulated milliseconds; not read by the engine */
  Tile* Tiles;                   /* MapHeight rows of MapWidth tiles, x fastest; 0 = no map */
  void** Occupancy;              /* 3 layers x MapHeight x MapWidth unit references; 0 = free */
  struct UnitState** UnitList;   /* UnitCount unit records in Index order */
  int32_t UnitCount;             /* elements of UnitList */
  int32_t Reserved2[2];          /* cleared by the control when the map closes */
  int32_t VisLeft;               /* visible cells: first column that may be visible */
  int32_t VisTop;                /* first row that may be visible */
  int32_t VisRight;              /* one past the last column that may be visible */
  int32_t VisBottom;             /* one past the last row that may be visible */
  int32_t ViewX;                 /* map pixel at the left edge of the view */
  int32_t ViewY;                 /* map pixel at the top edge of the view */
  int32_t ViewRight;             /* ViewX + view width */
  int32_t ViewBottom;            /* ViewY + view height */
  int32_t SelRect[4];            /* cell rectangle of the map selection; not read by the engine */
  VKN_FLAG ShowDisabledUnits;    /* option; passed to the engine as an argument instead */
  VKN_FLAG ShowWalls;            /* outline wall cells */
  VKN_FLAG ShowGrid;             /* mark cell corners and outline all walls */
  int32_t MiniCellSize;          /* mini-map pixels per cell (at least 1) */
  int32_t MiniOffsetX;           /* horizontal offset of the mini-map in its window */
  VKN_COLOR GaugeBackColor;      /* background of gauge bars */
  int32_t GaugeHeight;           /* height of one gauge bar */
  int32_t GaugeTopSpacing;       /* distance from the top of one bar to the top of the next */
  int32_t GaugeCount;            /* gauges per unit */
  VKN_COLOR* GaugeColors;        /* GaugeCount colours by gauge index */
  VKN_COLOR MapColor;            /* background of untextured cells */
  VKN_HANDLE MapBrush;           /* engine: solid brush of MapColor */
  VKN_HANDLE GaugeBackBrush;     /* engine: solid brush of GaugeBackColor */
  VKN_HANDLE* GaugeBrushes;      /* engine: GaugeCount solid brushes, array owned by the engine */
  VKN_HANDLE DisabledBrush;      /* engine: black backward-diagonal hatch over disabled units */
} MapState;

/* A unit: a block of fields inside each Unit object. */
typedef struct UnitState {
  int32_t X;                     /* column of the top-left cell */
  int32_t Y;                     /* row of the top-left cell */
  int32_t Right;                 /* X + Width */
  int32_t Bottom;                /* Y + Height */
  int32_t Z;                     /* height; not read by the engine */
  int32_t Width;                 /* width in cells (at least 1) */
  int32_t Height;                /* height in cells (at least 1) */
  int32_t PixelLeft;             /* X * CellWidth */
  int32_t PixelTop;              /* Y * CellHeight */
  int32_t PixelWidth;            /* Width * CellWidth */
  int32_t PixelHeight;           /* Height * CellHeight */
  int32_t XNext;                 /* column of the next cell on the way */
  int32_t YNext;                 /* row of the next cell on the way */
  int32_t XDest;                 /* column of the destination */
  int32_t YDest;                 /* row of the destination */
  int32_t UnitType;              /* 1 sub-surface, 2 ground, 4 air */
  VKN_FLAG Enabled;              /* takes part in the map */
  int32_t Quantity;              /* individuals; not read by the engine */
  VKN_COLOR Color;               /* team colour: frame and bottom line */
  int32_t LastShoot;             /* map time of the last shot; not read */
  int32_t NextShoot;             /* map time the weapon is ready again; not read */
  VKN_FLAG ReadyToFire;          /* weapon ready; not read */
  float Orientation;             /* orientation value; not read */
  int32_t Speed;                 /* pixels per movement tick */
  VKN_FLAG Selected;             /* selected in the editor */
  VKN_FLAG Visible;              /* the unit's cells meet the visible cell rectangle */
  VKN_FLAG RunTimeOnly;          /* created during a run; not read */
  struct GaugeState** Gauges;    /* GaugeCount gauge records by index, or 0 */
  VKN_FLAG IsMoving;             /* between cells: drawn by the missile functions, not as a unit */
  VKN_FLAG AttackOrdered;        /* moving towards its target by an attack order; not read */
  struct SpriteState* Sprite;    /* the unit's sprite, or 0 */
  void* SpriteObject;            /* the control's Sprite object; not read */
  uint16_t ImageColumn;          /* frame column in the sprite */
  uint16_t ImageRow;             /* frame row in the sprite */
  struct WeaponState* Weapon;    /* the unit's weapon, or 0 */
  void* WeaponObject;            /* the control's Weapon object; not read */
  struct UnitState* TargetState; /* the target's record, or 0; not read */
  void* TargetObject;            /* the control's target Unit; not read */
} UnitState;

/* A weapon: a block of fields inside each Weapon object. */
typedef struct WeaponState {
  int32_t Targets;               /* mask of unit kinds it can hit (1, 2, 4) */
  int32_t MaxRange;              /* maximum range in cells */
  int32_t MinRange;              /* minimum range in cells */
  int32_t SplashRange;           /* splash radius in cells, -1 = none */
  VKN_FLAG CanMissTarget;        /* shots can miss */
  int32_t Interval;              /* milliseconds between shots */
  int32_t Duration;              /* milliseconds of a shot's effect */
  int32_t MissileSpeed;          /* pixels per tick; the only field the engine reads */
  struct SpriteState* Sprite;    /* the missile's sprite, or 0 */
  void* SpriteObject;            /* the control's Sprite object */
  int32_t StaticImage;           /* missile frame: column low 16 bits, row high 16 bits */
  int32_t Reserved[2];           /* zero */
} WeaponState;

/* A gauge: a block of fields inside each Gauge object. */
typedef struct GaugeState {
  int32_t Value;                 /* current value, kept within 0 .. Max */
  int32_t Max;                   /* maximum */
  VKN_FLAG Vital;                /* the unit loses an individual when the value reaches 0 */
  int32_t Interval;              /* map milliseconds between automatic increments; <= 0 = none */
  int32_t Increment;             /* amount per automatic increment (may be negative) */
  int32_t LastTimer;             /* time of the last automatic increment */
  int32_t NextTimer;             /* time of the next one */
  int32_t IncrLowerLimit;        /* increments only while Value > this */
  int32_t IncrUpperLimit;        /* and only while Value < this */
  int32_t PrevValue;             /* Value before the last change */
  VKN_FLAG Active;               /* increments are on (see the Active rule) */
  int32_t Reserved;              /* zero; copied with the record */
} GaugeState;

/* A sprite: an image strip cut into equal frames, and the engine's cached copy of it. */
typedef struct SpriteState {
  VKN_FLAG UseMask;              /* draw with transparency */
  VKN_COLOR MaskColor;           /* the transparent colour */
  VKN_HANDLE ImageDC;            /* engine: memory DC holding the cached image */
  VKN_HANDLE MaskDC;             /* engine: memory DC holding the mask (with UseMask) */
  VKN_HANDLE ImageBitmap;        /* engine: bitmap selected into ImageDC */
  VKN_HANDLE MaskBitmap;         /* engine: monochrome bitmap selected into MaskDC */
  VKN_HANDLE OldImageObject;     /* engine: what ImageDC held before */
  VKN_HANDLE OldMaskObject;      /* engine: what MaskDC held before */
  VKN_FLAG CacheValid;           /* engine: the cache exists (-1) */
  int32_t ImageWidth;            /* frame width */
  int32_t ImageHeight;           /* frame height */
  int32_t BitmapWidth;           /* engine: width of the whole image */
  int32_t BitmapHeight;          /* engine: height of the whole image */
} SpriteState;

/* One thing in flight: a projectile, or a unit moving to its next cell. */
typedef struct MissileState {
  VKN_FLAG IsMissile;              /* -1 = projectile, 0 = unit move */
  void* MoverObject;               /* the control's moving or shooting Unit */
  struct UnitState* MoverState;    /* its record */
  void* TargetObject;              /* projectile: the target Unit */
  struct UnitState* TargetState;   /* projectile: its record */
  void* WeaponObject;              /* projectile: the shooter's Weapon */
  struct WeaponState* WeaponState; /* projectile: its record */
  int32_t TargetCellX;             /* engine: cell it heads for */
  int32_t TargetCellY;             /* engine */
  int32_t TargetPixelX;            /* engine: map pixel it heads for (top-left of the image) */
  int32_t TargetPixelY;            /* engine */
  int32_t PixelX;                  /* engine: current map pixel (top-left of the image) */
  int32_t PixelY;                  /* engine */
  int32_t PrevPixelX;              /* engine: position before the last step */
  int32_t PrevPixelY;              /* engine */
  int32_t StepX;                   /* engine: pixels added per step */
  int32_t StepY;                   /* engine */
  float Angle;                     /* engine: direction in radians (0 right, pi/2 down) */
  int32_t Speed;                   /* engine: pixels per step */
  VKN_HANDLE BackDC;               /* control: memory DC saving the screen under the image */
  VKN_HANDLE BackBitmap;           /* control: bitmap selected into BackDC */
  VKN_HANDLE BackOldObject;        /* control: what BackDC held before */
  int32_t ImageWidth;              /* control: image width */
  int32_t ImageHeight;             /* control: image height */
  VKN_FLAG Visible;                /* engine: the image lies at least partly in the view */
  void* SpriteObject;              /* control: the Sprite used */
  struct SpriteState* Sprite;      /* control: its record */
  uint16_t ImageColumn;            /* control: frame column */
  uint16_t ImageRow;               /* control: frame row */
  int32_t BlockedCount;            /* engine: consecutive refused legs of a moving unit */
  VKN_FLAG Arrived;                /* engine: reached the target pixel on the last step */
} MissileState;

/* Occupancy layer of a unit kind, part of the record layout: 1 (sub-surface) -> 0, 2 (ground) -> 1,
 * 4 (air) -> 2; -1 for anything that is not a single kind. */
static inline int32_t VKN_OccupancyLayer(int32_t unitType) {
  return unitType == 1 ? 0 : unitType == 2 ? 1 : unitType == 4 ? 2 : -1;
}

/* ---- Gauge arithmetic --------------------------------------------------------------------- */
VKNENG_API int32_t GAUSetVital(GaugeState* g, int32_t vital);                /* 0 */
VKNENG_API int32_t GAUSetValue(GaugeState* g, int32_t value);                /* 1, or 3 when a vital gauge empties */
VKNENG_API int32_t GAUSetMax(GaugeState* g, int32_t max);                    /* as GAUSetValue */
VKNENG_API int32_t GAUSetInterval(GaugeState* g, int32_t interval);          /* 0 */
VKNENG_API int32_t GAUSetIncrement(GaugeState* g, int32_t increment);        /* 0 */
VKNENG_API int32_t GAUSetIncrLowerLimit(GaugeState* g, int32_t limit);       /* 0 */
VKNENG_API int32_t GAUSetIncrUpperLimit(GaugeState* g, int32_t limit);       /* 0 */
VKNENG_API int32_t GAURTIncrease(GaugeState* g, int32_t now);                /* 0, 1 or 3 */
VKNENG_API int32_t GAURTIncreaseNoEvent(GaugeState* g, int32_t now);         /* 1 = vital gauge emptied */
VKNENG_API int32_t GAUIncreaseNoEvent(GaugeState* g, int32_t amount);        /* 1 = vital gauge emptied */
VKNENG_API int32_t GAUNewTurn(GaugeState* g, int32_t now, int32_t silent);   /* 0, 1, 2 or 3 */

/* ---- Map geometry ------------------------------------------------------------------------- */
VKNENG_API int32_t MAPGetCellRect(MapState* map, VKN_RECT* out, int32_t x, int32_t y, int32_t w, int32_t h);
VKNENG_API int32_t MAPTestLocation(MapState* map, int32_t x, int32_t y, int32_t w, int32_t h, int32_t kind); /* 1 = free */
VKNENG_API int32_t MAPUpdVisRect(MapState* map, VKN_HANDLE miniDC, int32_t viewW, int32_t viewH, int32_t updX, int32_t updY);
VKNENG_API int32_t MAPGetVisUnits(MapState* map, int32_t showDisabled);

/* ---- Missiles ----------------------------------------------------------------------------- */
VKNENG_API int32_t MAPRedirMissile(MapState* map, MissileState* m);         /* 1 = leg set up, 0 = blocked */
VKNENG_API int32_t MAPRunMissiles4(MapState* map, MissileState* records, int32_t count, VKN_HANDLE dc);

/* ---- Map drawing -------------------------------------------------------------------------- */
VKNENG_API int32_t MAPCreateBrushes(MapState* map);
VKNENG_API int32_t MAPDestroyBrushes(MapState* map);
VKNENG_API int32_t MAPDrawTextures(MapState* map, const VKN_RECT* cells, VKN_HANDLE dc, SpriteState* textures);
VKNENG_API int32_t MAPDrawUnits(MapState* map, VKN_HANDLE dc, int32_t showDisabled);
VKNENG_API int32_t MAPDraw1Unit(MapState* map, VKN_HANDLE dc, UnitState* unit);
VKNENG_API int32_t MAPDraw1Gauge(MapState* map, VKN_HANDLE dc, UnitState* unit, int32_t index, int32_t full);
VKNENG_API int32_t MAPDrawSelCells(const VKN_RECT* r, VKN_HANDLE dc, int32_t dx, int32_t dy);
VKNENG_API int32_t MAPDrawSelRect(const VKN_RECT* r, VKN_HANDLE dc, int32_t dx, int32_t dy);
VKNENG_API int32_t MAPDrawMiniMap(MapState* map, VKN_HANDLE dc);

/* ---- Sprite cache ------------------------------------------------------------------------- */
VKNENG_API int32_t SPRSetImage(SpriteState* s, VKN_HANDLE bitmap);
VKNENG_API int32_t SPRDestroyCache(SpriteState* s);
VKNENG_API int32_t SPRDraw(SpriteState* s, VKN_HANDLE dc, int32_t column, int32_t row, int32_t x, int32_t y);
VKNENG_API int32_t SPRDrawStretch(SpriteState* s, VKN_HANDLE dc, int32_t column, int32_t row, int32_t x, int32_t y, int32_t w, int32_t h);

/* ---- Window utilities --------------------------------------------------------------------- */
VKNENG_API int32_t UISetViewPos(MapState* map, VKN_HWND w, int32_t x, int32_t y);   /* 1 = origin changed */
VKNENG_API int32_t UIScrollProc(VKN_HWND w, uint32_t msg, intptr_t wParam, intptr_t lParam, int32_t stepX, int32_t stepY);
VKNENG_API int32_t UIAdjustScroll(VKN_HWND w, int32_t contentW, int32_t contentH);
VKNENG_API int32_t UICreateRebar(VKN_HWND parent, VKN_HWND menuBar, VKN_HWND toolbarHost, VKN_HANDLE instance); /* rebar or 0 */
VKNENG_API int32_t UICreateMenuToolBar(VKN_HWND parent, VKN_HMENU menu, VKN_HANDLE instance);                 /* toolbar */
VKNENG_API int32_t UIShowMenu(VKN_HMENU menu, int32_t pos, VKN_HWND owner, VKN_HWND bar);

/* Every export, for binding by name: X(name). */
#define VKNENG_EXPORTS(X)                                                                         \
  X(GAUSetVital) X(GAUSetValue) X(GAUSetMax) X(GAUSetInterval) X(GAUSetIncrement)                 \
  X(GAUSetIncrLowerLimit) X(GAUSetIncrUpperLimit) X(GAURTIncrease) X(GAURTIncreaseNoEvent)        \
  X(GAUIncreaseNoEvent) X(GAUNewTurn)                                                             \
  X(MAPGetCellRect) X(MAPTestLocation) X(MAPUpdVisRect) X(MAPGetVisUnits)                         \
  X(MAPRedirMissile) X(MAPRunMissiles4)                                                           \
  X(MAPCreateBrushes) X(MAPDestroyBrushes) X(MAPDrawTextures) X(MAPDrawUnits) X(MAPDraw1Unit)     \
  X(MAPDraw1Gauge) X(MAPDrawSelCells) X(MAPDrawSelRect) X(MAPDrawMiniMap)                         \
  X(SPRSetImage) X(SPRDestroyCache) X(SPRDraw) X(SPRDrawStretch)                                  \
  X(UISetViewPos) X(UIScrollProc) X(UIAdjustScroll) X(UICreateRebar) X(UICreateMenuToolBar)       \
  X(UIShowMenu)

#ifdef __cplusplus
#include <cstddef>
#define VKN_AT(T, f, o) static_assert(offsetof(T, f) == (o), #T "." #f)
static_assert(sizeof(void*) == 8, "the record layout below is that of the 64-bit build");
static_assert(sizeof(Tile) == 12);
VKN_AT(Tile, Wall, 4); VKN_AT(Tile, Z, 8);
static_assert(sizeof(MapState) == 200);
VKN_AT(MapState, MapTime, 28); VKN_AT(MapState, Tiles, 32); VKN_AT(MapState, Occupancy, 40);
VKN_AT(MapState, UnitList, 48); VKN_AT(MapState, UnitCount, 56); VKN_AT(MapState, VisLeft, 68);
VKN_AT(MapState, ViewX, 84); VKN_AT(MapState, ViewBottom, 96); VKN_AT(MapState, SelRect, 100);
VKN_AT(MapState, ShowDisabledUnits, 116); VKN_AT(MapState, MiniCellSize, 128);
VKN_AT(MapState, GaugeBackColor, 136); VKN_AT(MapState, GaugeCount, 148);
VKN_AT(MapState, GaugeColors, 152); VKN_AT(MapState, MapColor, 160); VKN_AT(MapState, MapBrush, 168);
VKN_AT(MapState, GaugeBackBrush, 176); VKN_AT(MapState, GaugeBrushes, 184);
VKN_AT(MapState, DisabledBrush, 192);
static_assert(sizeof(UnitState) == 184);
VKN_AT(UnitState, PixelLeft, 28); VKN_AT(UnitState, XNext, 44); VKN_AT(UnitState, UnitType, 60);
VKN_AT(UnitState, Enabled, 64); VKN_AT(UnitState, Color, 72); VKN_AT(UnitState, Orientation, 88);
VKN_AT(UnitState, Speed, 92); VKN_AT(UnitState, Selected, 96); VKN_AT(UnitState, Visible, 100);
VKN_AT(UnitState, RunTimeOnly, 104); VKN_AT(UnitState, Gauges, 112); VKN_AT(UnitState, IsMoving, 120);
VKN_AT(UnitState, AttackOrdered, 124); VKN_AT(UnitState, Sprite, 128);
VKN_AT(UnitState, SpriteObject, 136); VKN_AT(UnitState, ImageColumn, 144);
VKN_AT(UnitState, ImageRow, 146); VKN_AT(UnitState, Weapon, 152); VKN_AT(UnitState, WeaponObject, 160);
VKN_AT(UnitState, TargetState, 168); VKN_AT(UnitState, TargetObject, 176);
static_assert(sizeof(WeaponState) == 64);
VKN_AT(WeaponState, MissileSpeed, 28); VKN_AT(WeaponState, Sprite, 32);
VKN_AT(WeaponState, SpriteObject, 40); VKN_AT(WeaponState, StaticImage, 48);
VKN_AT(WeaponState, Reserved, 52);
static_assert(sizeof(GaugeState) == 48);
VKN_AT(GaugeState, PrevValue, 36); VKN_AT(GaugeState, Active, 40); VKN_AT(GaugeState, Reserved, 44);
static_assert(sizeof(SpriteState) == 80);
VKN_AT(SpriteState, ImageDC, 8); VKN_AT(SpriteState, MaskDC, 16); VKN_AT(SpriteState, ImageBitmap, 24);
VKN_AT(SpriteState, MaskBitmap, 32); VKN_AT(SpriteState, OldImageObject, 40);
VKN_AT(SpriteState, OldMaskObject, 48); VKN_AT(SpriteState, CacheValid, 56);
VKN_AT(SpriteState, ImageWidth, 60); VKN_AT(SpriteState, BitmapHeight, 72);
static_assert(sizeof(MissileState) == 176);
VKN_AT(MissileState, MoverObject, 8); VKN_AT(MissileState, MoverState, 16);
VKN_AT(MissileState, TargetObject, 24); VKN_AT(MissileState, TargetState, 32);
VKN_AT(MissileState, WeaponObject, 40); VKN_AT(MissileState, WeaponState, 48);
VKN_AT(MissileState, TargetCellX, 56); VKN_AT(MissileState, PixelX, 72); VKN_AT(MissileState, StepX, 88);
VKN_AT(MissileState, Angle, 96); VKN_AT(MissileState, Speed, 100); VKN_AT(MissileState, BackDC, 104);
VKN_AT(MissileState, BackBitmap, 112); VKN_AT(MissileState, BackOldObject, 120);
VKN_AT(MissileState, ImageWidth, 128); VKN_AT(MissileState, Visible, 136);
VKN_AT(MissileState, SpriteObject, 144); VKN_AT(MissileState, Sprite, 152);
VKN_AT(MissileState, ImageColumn, 160); VKN_AT(MissileState, ImageRow, 162);
VKN_AT(MissileState, BlockedCount, 164); VKN_AT(MissileState, Arrived, 168);
#undef VKN_AT
#endif

#endif /* VKNENG_H */
