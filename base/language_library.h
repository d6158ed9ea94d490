// A language library vknlg<id>.so: its string table, menu resources and accelerator tables,
// copied out of the library's tables when it is loaded. A missing string, menu or table gives an
// empty result; a malformed one is dropped, never trusted.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "lang/vknlg_abi.h"
#include "platform/services.h"

namespace vkn {

struct MenuItem {
  std::string text;          // caption with "&" mnemonic; a tab may precede a key hint
  std::int32_t command = 0;  // command id; 0 for popups, separators and placeholders
  std::int32_t helpId = 0;   // string id of the caption, 0 when none
  bool popup = false;
  bool separator = false;
  bool grayed = false;
  bool checked = false;
  std::vector<MenuItem> items;  // of a popup

  // Neither popup nor separator nor command: an empty, disabled toolbar button.
  bool IsPlaceholder() const { return !popup && !separator && command == 0; }
};

// The classic accelerator record.
struct Accelerator {
  static constexpr std::uint8_t kVirtKey = VKNLG_ACCEL_VIRTKEY;
  static constexpr std::uint8_t kNoInvert = VKNLG_ACCEL_NOINVERT;
  static constexpr std::uint8_t kShift = VKNLG_ACCEL_SHIFT;
  static constexpr std::uint8_t kControl = VKNLG_ACCEL_CONTROL;
  static constexpr std::uint8_t kAlt = VKNLG_ACCEL_ALT;

  std::uint8_t flags = 0;
  std::uint16_t key = 0;
  std::uint16_t command = 0;
  bool operator==(const Accelerator&) const = default;
};

class LanguageLibrary {
 public:
  // "vknlg" + the id in decimal + ".so".
  static std::string FileName(std::int32_t languageId);

  // Opens folder/FileName(languageId) and copies its resources. 0 with error set when the file
  // cannot be loaded, lacks the entry point or speaks another table version.
  static std::unique_ptr<LanguageLibrary> Load(plat::LibraryLoader& loader,
                                               const std::string& folder, std::int32_t languageId,
                                               std::string* error);
  // From tables already in memory; keepOpen (may be 0) is the library they came from.
  static std::unique_ptr<LanguageLibrary> FromResources(const VknlgResources& resources,
                                                        std::unique_ptr<plat::Library> keepOpen,
                                                        std::string* error);

  std::int32_t LanguageId() const { return languageId_; }
  // The text of a string id; empty when the library has none.
  const std::string& String(std::int32_t id) const;
  bool HasString(std::int32_t id) const { return strings_.count(id) != 0; }
  // The top-level items of menu resource id; empty when there is no such resource.
  const std::vector<MenuItem>& Menu(std::int32_t id) const;
  // Accelerator table id; empty when there is none.
  const std::vector<Accelerator>& Accelerators(std::int32_t id) const;

  std::vector<std::int32_t> StringIds() const;
  std::vector<std::int32_t> MenuIds() const;
  std::vector<std::int32_t> AcceleratorIds() const;

 private:
  LanguageLibrary() = default;
  void CopyStrings(const VknlgResources& resources);
  void CopyMenus(const VknlgResources& resources);
  void CopyAccelerators(const VknlgResources& resources);

  std::unique_ptr<plat::Library> library_;
  std::int32_t languageId_ = 0;
  std::map<std::int32_t, std::string> strings_;
  std::map<std::int32_t, std::vector<MenuItem>> menus_;
  std::map<std::int32_t, std::vector<Accelerator>> accelerators_;
};

}  // namespace vkn
