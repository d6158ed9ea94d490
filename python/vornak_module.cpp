// The module vornak._vornak; vornak/__init__.py is its face.
#include "base/errors.h"
#include "python/bindings.h"

namespace vkn::py {

namespace {

// Sets vornak.ControlError(number, text) as Python's current error.
void SetControlError(int number, const std::string& text) {
  pyb::object error = pyb::module_::import("vornak._errors").attr("ControlError");
  // The tuple is unpacked into the constructor's arguments, number first and text second.
  PyErr_SetObject(error.ptr(), pyb::make_tuple(number, text).ptr());
}

}  // namespace

void RaiseControlError(int number, const std::string& text) {
  SetControlError(number, text);
  // error_already_set takes over Python's current error when it is constructed, so the error has
  // to be set first.
  throw pyb::error_already_set();
}

}  // namespace vkn::py

PYBIND11_MODULE(_vornak, m) {
  namespace py = vkn::py;
  m.doc() = "The map control of Vornakon without a window, driven from Python.";
  py::pyb::register_exception_translator([](std::exception_ptr p) {
    try {
      // An exception of another type leaves the lambda, and pybind11 offers it to the next
      // translator.
      if (p) std::rethrow_exception(p);
    } catch (const vkn::VknError& e) {
      py::SetControlError(e.Number(), e.what());
    }
  });
  py::BindObjects(m);
  py::BindMap(m);
  py::BindBatch(m);
}
