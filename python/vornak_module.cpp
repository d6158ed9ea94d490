// The module vornak._vornak; vornak/__init__.py is its face.
#include "base/errors.h"
#include "python/bindings.h"

namespace vkn::py {

void RaiseControlError(int number, const std::string& text) {
  pyb::object error = pyb::module_::import("vornak._errors").attr("ControlError");
  PyErr_SetObject(error.ptr(), pyb::make_tuple(number, text).ptr());
  throw pyb::error_already_set();
}

}  // namespace vkn::py

PYBIND11_MODULE(_vornak, m) {
  namespace py = vkn::py;
  m.doc() = "The map control of Vornakon without a window, driven from Python.";
  py::pyb::register_exception_translator([](std::exception_ptr p) {
    try {
      if (p) std::rethrow_exception(p);
    } catch (const vkn::VknError& e) {
      pybind11::object error = pybind11::module_::import("vornak._errors").attr("ControlError");
      PyErr_SetObject(error.ptr(), pybind11::make_tuple(e.Number(), std::string(e.what())).ptr());
    }
  });
  py::BindObjects(m);
  py::BindMap(m);
  py::BindBatch(m);
}
