// The parts of the module vornak, each bound in its own file.
#pragma once

#include <pybind11/pybind11.h>

#include <string>

namespace vkn::py {

namespace pyb = pybind11;

// The model's objects and their collections (bind_objects.cpp).
void BindObjects(pyb::module_& module);
// The map control in its headless session (bind_map.cpp).
void BindMap(pyb::module_& module);
// Batches of runs (bind_batch.cpp).
void BindBatch(pyb::module_& module);
// Raises vornak.ControlError(number, text).
[[noreturn]] void RaiseControlError(int number, const std::string& text);

}  // namespace vkn::py
