/* The data a language library vknlg<id>.so hands to the program: its string table, its menu
   resources and its accelerator tables. A language library exports one C function,
   vknlg_resources, that returns a pointer to constant tables of this layout; the program copies
   what it needs and never writes to them. Texts are UTF-8. */
#ifndef VKNLG_ABI_H
#define VKNLG_ABI_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* Raised whenever a struct below changes; the program refuses other versions. */
#define VKNLG_ABI_VERSION 1
#define VKNLG_ENTRY_NAME "vknlg_resources"

typedef struct VknlgString {
  int32_t id;       /* string id */
  int32_t length;   /* bytes of text (texts may hold NUL separators: file filters) */
  const char* text; /* length bytes, followed by a NUL that is not counted */
} VknlgString;

/* Menu item flags. */
#define VKNLG_MENU_POPUP 1     /* opens the items that follow with level + 1 */
#define VKNLG_MENU_SEPARATOR 2 /* a separator line */
#define VKNLG_MENU_GRAYED 4    /* shown disabled */
#define VKNLG_MENU_CHECKED 8   /* shown checked; a toolbar definition makes a check button */

/* A menu resource is its items in document order (pre-order); each item's level is its depth
   (0 for the resource's own top-level items), and the items of a popup follow it with its
   level + 1. An item that is neither popup nor separator and has command id 0 is an empty
   placeholder (an empty, disabled toolbar button). */
typedef struct VknlgMenuItem {
  int32_t level;
  int32_t flags;
  int32_t command;  /* command id, 0 for popups, separators and placeholders */
  int32_t helpId;   /* string id the caption was taken from, 0 when written out */
  const char* text; /* caption with "&" mnemonics and an optional tab before a key hint */
} VknlgMenuItem;

typedef struct VknlgMenu {
  int32_t id; /* resource number: the UI profile 9001-9004 */
  int32_t count;
  const VknlgMenuItem* items;
} VknlgMenu;

/* Accelerator flags, as in the classic accelerator record. */
#define VKNLG_ACCEL_VIRTKEY 1
#define VKNLG_ACCEL_NOINVERT 2
#define VKNLG_ACCEL_SHIFT 4
#define VKNLG_ACCEL_CONTROL 8
#define VKNLG_ACCEL_ALT 16

typedef struct VknlgAccel {
  int32_t flags;
  int32_t key;     /* virtual key code */
  int32_t command; /* command id */
} VknlgAccel;

typedef struct VknlgAccelTable {
  int32_t id; /* resource number: the UI profile 9001-9004 */
  int32_t count;
  const VknlgAccel* entries;
} VknlgAccelTable;

typedef struct VknlgResources {
  int32_t abiVersion; /* VKNLG_ABI_VERSION */
  int32_t languageId; /* Windows locale id, 1033 for English (United States) */
  int32_t stringCount;
  const VknlgString* strings; /* ascending by id */
  int32_t menuCount;
  const VknlgMenu* menus;
  int32_t accelTableCount;
  const VknlgAccelTable* accelTables;
} VknlgResources;

typedef const VknlgResources* (*VknlgResourcesFn)(void);

#ifdef __cplusplus
}
#endif

#endif /* VKNLG_ABI_H */
