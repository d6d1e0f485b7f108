/*
 * Registers EngineFatal as Python's EngineError, a RuntimeError subclass, then binds Setup and the
 * plan classes before the world functions that use them.
 */
#include "bindings.h"
#include "python_services.h"

PYBIND11_MODULE(halvane, m) {
    m.doc() = "Halvane's engine: a genetic algorithm for truck routing and 3D packing";
    pybind11::register_exception<halvane::python::EngineFatal>(m, "EngineError",
                                                               PyExc_RuntimeError);
    halvane::python::bindSetup(m);
    halvane::python::bindPlan(m);
    halvane::python::bindWorld(m);
}
