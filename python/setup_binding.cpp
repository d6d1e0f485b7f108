/*
 * Gives Python a Setup whose keys and flags can be reached by name or as properties. The
 * properties are built from parameterKeys() and flag::keywords, so the names are not repeated
 * here. Writes from both routes meet in set(), which turns the Python value into text and leaves
 * parsing to setParameter; reads go through get() or straight to the flag's mask. Failures become
 * Python exceptions: KeyError for a name, TypeError for a kind of value, ValueError for its
 * content or for a file.
 */
#include "bindings.h"
#include "python_services.h"

#include "params/flags.h"
#include "params/setup.h"
#include "params/setup_file.h"
#include "services/file_text.h"

#include <pybind11/stl.h>

#include <algorithm>
#include <string>
#include <type_traits>

namespace py = pybind11;

namespace halvane::python {

namespace {

// The match is exact, so a keyword in another case is not found.
bool isFlag(std::string_view name) {
    return std::any_of(flag::keywords.begin(), flag::keywords.end(),
                       [&](const flag::Keyword& k) { return k.name == name; });
}

// A name counts as a key when a default Setup has a value for it, so no second list of keys is
// needed.
bool isKey(std::string_view name) {
    return parameterValue(Setup{}, name).has_value();
}

// The value in the form --set takes it: a flag as 1 or 0, the truck size as
// "X,Y,Z", a real in Python's exact spelling.
std::string valueText(const py::handle& value) {
    // Must come before the number test: Python's bool is a kind of int, and its repr would give
    // "True" instead of "1".
    if (py::isinstance<py::bool_>(value)) {
        return value.cast<bool>() ? "1" : "0";
    }
    // Must come before the sequence test: a str is a sequence of strs, so taking it apart would
    // recurse without end.
    if (py::isinstance<py::str>(value)) {
        return value.cast<std::string>();
    }
    // For a float, repr is the shortest text that reads back as the same number, so 0.1 goes on as
    // "0.1" with no digits lost.
    if (py::isinstance<py::int_>(value) || py::isinstance<py::float_>(value)) {
        return py::repr(value).cast<std::string>();
    }
    // Each element takes the same path as a single value: (500, 300, 300) becomes "500,300,300".
    // An empty sequence gives an empty text.
    if (py::isinstance<py::sequence>(value)) {
        std::string text;
        for (const py::handle edge : value.cast<py::sequence>()) {
            text += (text.empty() ? "" : ",") + valueText(edge);
        }
        return text;
    }
    // None and dicts, for example, end here.
    throw py::type_error("a setup value is a bool, a number, a text or a sequence of numbers");
}

// The name is checked before the value is converted, so an unknown name raises KeyError whatever
// the value is.
void set(Setup& setup, const std::string& name, const py::handle& value) {
    if (!isFlag(name) && !isKey(name)) {
        throw py::key_error("no setup key or flag named '" + name + "'");
    }
    const std::string text = valueText(value);
    // A false result means the text was refused; the name is known by now, so the error can blame
    // the value.
    if (!setParameter(setup, name, text)) {
        throw py::value_error(name + ": '" + text + "' is no value for it" +
                              (isFlag(name) ? " (a flag takes True or False)" : ""));
    }
}

// Flags are looked up first and read through their mask as a bool; other names are tried as keys.
py::object get(const Setup& setup, const std::string& name) {
    const auto* keyword = std::find_if(flag::keywords.begin(), flag::keywords.end(),
                                       [&](const flag::Keyword& k) { return k.name == name; });
    if (keyword != flag::keywords.end()) {
        return py::bool_(setup.testFlags(keyword->mask));
    }
    const std::optional<ParameterValue> value = parameterValue(setup, name);
    if (!value) {
        throw py::key_error("no setup key or flag named '" + name + "'");
    }
    // The visitor is compiled once for each type the value can hold. A Triple becomes a tuple, and
    // the other types use pybind11's own conversion.
    return std::visit(
        [](const auto& v) -> py::object {
            if constexpr (std::is_same_v<std::decay_t<decltype(v)>, Triple>) {
                return py::make_tuple(v.x, v.y, v.z);
            } else {
                return py::cast(v);
            }
        },
        *value);
}

// The whole file is read before the setup is touched, so a file that cannot be read or is too long
// leaves the setup unchanged.
void load(Setup& setup, const py::object& file) {
    const std::string path = pathText(file);
    PythonServices services;
    std::string text;
    // Each failing case throws, so readSetupText only sees a text that was read completely.
    switch (readWholeFile(services, path, text)) {
    case FileText::NotOpened:
    case FileText::Stopped:
        throw py::value_error("cannot read setup file '" + path + "'");
    case FileText::TooLong:
        throw py::value_error(tooLongMessage(path));
    case FileText::Read:
        readSetupText(setup, text);
        return;
    }
}

// The path is resolved first, so an object that is no path raises before anything is written.
void save(const Setup& setup, const py::object& file) {
    const std::string path = pathText(file);
    PythonServices services;
    if (!writeWholeFile(services, path, writeSetupText(setup))) {
        throw py::value_error("cannot write setup file '" + path + "'");
    }
}

} // namespace

void bindSetup(py::module_& m) {
    py::class_<Setup> setup(m, "Setup", R"(The parameters of a world, with their defaults.

Every setup-file key (Cities, TruckSize, ...) is a property and every flag
keyword (ROUTING, TWOOPT, ...) a boolean property. Assignments clamp as the
setup file and halvane-batch --set do.)");
    setup.def(py::init<>())
        .def("set", &set, py::arg("name"), py::arg("value"),
             "Sets a key or flag by name; KeyError for an unknown name, ValueError for a value "
             "that does not parse or a truck edge outside 1 to 32767.")
        .def("get", &get, py::arg("name"))
        .def("load", &load, py::arg("path"), "Reads a setup file (as --setup).")
        .def("save", &save, py::arg("path"), "Writes the setup file, replacing it safely.")
        .def("text", &writeSetupText, "The setup file's text.")
        .def("copy", [](const Setup& s) { return Setup(s); })
        .def("__repr__", [](const Setup& s) {
            // Lists just what differs from the defaults, so an untouched setup reads "Setup()" and
            // one with a changed truck size reads like "Setup(TruckSize=(500, 300, 300))".
            const Setup defaults;
            std::string changed;
            for (const std::string_view key : parameterKeys()) {
                if (parameterValue(s, key) != parameterValue(defaults, key)) {
                    changed += (changed.empty() ? "" : ", ") + std::string(key) + "=" +
                               py::repr(get(s, std::string(key))).cast<std::string>();
                }
            }
            for (const flag::Keyword& k : flag::keywords) {
                if (s.testFlags(k.mask) != defaults.testFlags(k.mask)) {
                    changed += (changed.empty() ? "" : ", ") + std::string(k.name) + "=" +
                               (s.testFlags(k.mask) ? "True" : "False");
                }
            }
            return "Setup(" + changed + ")";
        });
    py::list keys;
    for (const std::string_view key : parameterKeys()) {
        const std::string name(key);
        keys.append(name);
        // The lambdas live as long as the class, far beyond this loop, so they hold their own copy
        // of the name.
        setup.def_property(
            name.c_str(), [name](const Setup& s) { return get(s, name); },
            [name](Setup& s, const py::object& value) { set(s, name, value); });
    }
    py::list flags;
    for (const flag::Keyword& k : flag::keywords) {
        flags.append(std::string(k.name));
        // The getter keeps the mask and so needs no search by name; the setter keeps the name,
        // because set() works by name.
        const uint32_t mask = k.mask;
        const std::string name(k.name);
        setup.def_property(
            name.c_str(), [mask](const Setup& s) { return s.testFlags(mask); },
            [name](Setup& s, const py::object& value) {
                // Stricter than set(): assigning the text "1" to a flag property raises TypeError,
                // while set() passes it on to setParameter. An int such as 2 gets past this test
                // and is judged there.
                if (!py::isinstance<py::bool_>(value) && !py::isinstance<py::int_>(value)) {
                    throw py::type_error(name + " takes True or False");
                }
                set(s, name, value);
            });
    }
    // Tuples on the class itself, so Python code can go through the names without an instance and
    // cannot alter the lists in place.
    setup.attr("KEYS") = py::tuple(keys);
    setup.attr("FLAGS") = py::tuple(flags);
}

} // namespace halvane::python
