// The one headless map control the map targets share: a headless session as `vkncli` runs its
// commands in, started once per process with the standard configuration, and a private folder for the files
// an input is read from and written to. Nothing it reports is printed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "control/vknmap.h"

namespace vkn::fuzz {

class FuzzSession {
 public:
  // Started on first use; lives until the process ends.
  static FuzzSession& Instance();

  VKNMap& Map();
  // name inside the private folder.
  std::string PathOf(std::string_view name) const;
  void WriteFile(std::string_view name, std::string_view bytes) const;
  std::string ReadFile(std::string_view name) const;

  // Reads the map file as `vkncli resave` does. False when the map was refused. The map is left
  // unmodified, so that the next read closes it without asking.
  bool OpenMap(std::string_view name);
  // Writes the map to name as `vkncli resave` does; a failure is a finding. Returns the bytes
  // written.
  std::string SaveMap(std::string_view name);

 private:
  FuzzSession();
  struct Parts;
  Parts* parts_;  // never freed: the control outlives every input and static destructor
  std::string folder_;
};

inline std::string_view TextOf(const std::uint8_t* data, std::size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

}  // namespace vkn::fuzz
