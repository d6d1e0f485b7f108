#pragma once

#include "services/headless_services.h"

#include <stdexcept>
#include <string>

namespace halvane::python {

// What the engine calls fatal: raised in Python as a RuntimeError.
class EngineFatal : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Headless services whose fatal message raises instead of ending the
// interpreter; the information texts collect for the caller.
class PythonServices : public HeadlessServices {
public:
    [[noreturn]] void fatal(const std::string& message) override { throw EngineFatal(message); }
};

} // namespace halvane::python
