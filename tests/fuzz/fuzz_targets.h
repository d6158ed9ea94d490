// The entry functions of the fuzz targets: one per reader of outside input, each taking the bytes
// of one input. libFuzzer calls one of them per program (libfuzzer_main.cpp); the replay test
// calls all of them on the kept inputs. A check that fails aborts with a message, so that both
// report the input as a finding.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace vkn::fuzz {

using Entry = int (*)(const std::uint8_t* data, std::size_t size);

// A map file read as `vkncli resave` reads it, written, read back and written again: both
// written files must be the same bytes.
int FuzzMapFile(const std::uint8_t* data, std::size_t size);
// A configuration text parsed and written; the written text must read back to itself.
int FuzzConfiguration(const std::uint8_t* data, std::size_t size);
// The unit clipboard text pasted into a map; the copy of what was pasted must paste the same.
int FuzzUnitClipboard(const std::uint8_t* data, std::size_t size);
// The sequence statements read into the sequence editor's model and written again.
int FuzzSequenceText(const std::uint8_t* data, std::size_t size);
// The editor layout and toolbar values of a UI profile, one per line, restored and saved.
int FuzzLayoutValues(const std::uint8_t* data, std::size_t size);
// A picture file decoded by the BMP decoder of the headless services, and read as the map's
// texture set by the picture reader vkncli and the editor use (Qt's), then painted.
int FuzzPicture(const std::uint8_t* data, std::size_t size);

struct Target {
  std::string_view name;  // the folder of its corpus, dictionary and kept findings
  Entry entry;
};

inline constexpr Target kTargets[] = {
    {"map_file", FuzzMapFile},
    {"configuration", FuzzConfiguration},
    {"unit_clipboard", FuzzUnitClipboard},
    {"sequence_text", FuzzSequenceText},
    {"layout_values", FuzzLayoutValues},
    {"picture", FuzzPicture},
};

}  // namespace vkn::fuzz
