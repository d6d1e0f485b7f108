#pragma once

#include <pybind11/pybind11.h>

#include <optional>
#include <string>

namespace halvane::python {

// A file name from a str or any os.PathLike.
inline std::string pathText(const pybind11::handle& path) {
    return pybind11::module_::import("os").attr("fspath")(path).cast<std::string>();
}

// The same, or none for None.
inline std::optional<std::string> optionalPath(const pybind11::handle& path) {
    return path.is_none() ? std::nullopt : std::optional<std::string>(pathText(path));
}

// Each adds its classes and functions to the module.
void bindSetup(pybind11::module_& m);
void bindPlan(pybind11::module_& m);
void bindWorld(pybind11::module_& m);

} // namespace halvane::python
