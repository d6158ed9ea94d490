// What the hosting framework offers a map control: the ambient user-mode flag and locale id, the
// store of its persisted properties, and the notification that one of them changed. The Qt host
// program, vkncli and the tests each provide one.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace vkn {

// Names of the persisted properties.
inline constexpr char kPropStartupFile[] = "StartupFile";
inline constexpr char kPropFlags[] = "Flags";
inline constexpr char kPropConfiguration[] = "Configuration";

// Bit values of the persisted Flags.
enum ControlFlag : int {
  kFlagReadOnly = 2,         // no editing, no dirty marking
  kFlagChangeableConfig = 4  // the configuration may be edited; simulation tools on
};

class Container {
 public:
  virtual ~Container() = default;

  // True inside a running host, false in a designer. Read each time it matters.
  virtual bool UserMode() const = 0;
  // The container's locale id (0 when it has none).
  virtual std::int32_t LocaleId() const = 0;
  // The control's name in the container (shown in the designer's status panel).
  virtual std::string ControlName() const = 0;

  // Persisted properties by name; nothing when the store has no value.
  virtual std::optional<std::string> ReadProperty(const std::string& name) const = 0;
  virtual void WriteProperty(const std::string& name, const std::string& value) = 0;
  // One of the persisted properties changed and the container should save it.
  virtual void PropertyChanged(const std::string& name) = 0;
};

}  // namespace vkn
