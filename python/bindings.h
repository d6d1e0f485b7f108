#pragma once

#include <pybind11/pybind11.h>

#include <string>

namespace halvane::python {

// A file name from a str or any os.PathLike.
inline std::string pathText(const pybind11::handle& path) {
    return pybind11::module_::import("os").attr("fspath")(path).cast<std::string>();
}

// Each adds its classes and functions to the module.
void bindSetup(pybind11::module_& m);
void bindPlan(pybind11::module_& m);
void bindWorld(pybind11::module_& m);

} // namespace halvane::python
