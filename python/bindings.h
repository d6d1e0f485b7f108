#pragma once

#include <pybind11/pybind11.h>

namespace halvane::python {

// Each adds its classes and functions to the module.
void bindSetup(pybind11::module_& m);
void bindPlan(pybind11::module_& m);
void bindWorld(pybind11::module_& m);

} // namespace halvane::python
