/*
 * Shows a finished plan to Python as objects that can be read but not assigned to. The constructor
 * takes the loading plan and its three texts from the best individual in one go, and the Python
 * side later hands out these stored results without computing them again. A plan leads to its
 * trucks and each truck to its loaded packs. Containers pass through the converters of
 * pybind11/stl.h, which build new Python ones, so changing a list in Python leaves the plan as it
 * was.
 */
#include "bindings.h"
#include "plan_result.h"

#include "reports/best_plan.h"

#include <pybind11/stl.h>

namespace py = pybind11;

namespace halvane::python {

// Members are initialised in the order PlanResult declares them, not in the order written here.
// The plan must stay declared before json and csv, which are made from it; the report comes
// straight from the individual.
PlanResult::PlanResult(const Individual& best)
    : plan(loadingPlanOf(best)), report(reportBestText(best)), json(loadingPlanJson(plan)),
      csv(loadingPlanCsv(plan)) {}

namespace {

// Python gets a plain (x, y, z) tuple, so Triple needs no Python class of its own.
py::tuple tupleOf(const Triple& t) {
    return py::make_tuple(t.x, t.y, t.z);
}

} // namespace

// Registers packs, then trucks, then the plan, so that each class is known to pybind11 before
// another one hands it out.
void bindPlan(py::module_& m) {
    py::class_<LoadedPack>(m, "LoadedPack", "A loaded pack: where it settled, turned as loaded.")
        .def_readonly("step", &LoadedPack::step, "place in the loading order, from 1")
        .def_readonly("pack", &LoadedPack::pack)
        .def_readonly("city", &LoadedPack::city)
        .def_readonly("stop", &LoadedPack::stop,
                      "the city's place on the route after the depot; 0 for the depot's pack "
                      "and without ROUTING")
        .def_property_readonly("position", [](const LoadedPack& p) { return tupleOf(p.position); })
        .def_property_readonly("size", [](const LoadedPack& p) { return tupleOf(p.size); })
        .def_property_readonly(
            "item",
            [](const LoadedPack& p) {
                // Both branches are wrapped in py::object because the conditional needs one common
                // type.
                return p.item ? py::object(py::str(p.item->type)) : py::object(py::none());
            },
            "the item type's name in the world's file; None with one pack per city")
        .def_property_readonly(
            "mass",
            [](const LoadedPack& p) {
                // None keeps a pack without an item apart from an item whose mass is 0.
                return p.item ? py::object(py::float_(p.item->mass)) : py::object(py::none());
            },
            "the item's mass in the file's units; None with one pack per city")
        .def_property_readonly(
            "fragile",
            [](const LoadedPack& p) {
                // Three answers are possible, and None is falsy in Python just as False is:
                // callers who must tell them apart have to test for None.
                return p.item ? py::object(py::bool_(p.item->fragile)) : py::object(py::none());
            },
            "whether the item is fragile; None with one pack per city")
        .def("__repr__", [](const LoadedPack& p) {
            return "LoadedPack(step=" + std::to_string(p.step) +
                   ", pack=" + std::to_string(p.pack) + ", stop=" + std::to_string(p.stop) + ")";
        });
    py::class_<TruckPlan>(m, "Truck", "One truck of a plan.")
        .def_readonly("truck", &TruckPlan::truck, "the truck's number, from 1")
        .def_property_readonly("size", [](const TruckPlan& t) { return tupleOf(t.size); })
        .def_readonly("length", &TruckPlan::length, "the route length as the report gives it")
        .def_readonly("route", &TruckPlan::route,
                      "city numbers in visiting order from the depot, 0; empty without ROUTING")
        .def_readonly("loaded", &TruckPlan::loaded, "the loaded packs in loading order")
        .def_readonly("left", &TruckPlan::left,
                      "the packs assigned to the truck that did not fit or, with masses, were "
                      "left behind for their mass")
        .def_property_readonly(
            "mass",
            [](const TruckPlan& t) {
                // The load comes first and gives a float; failing that, the truck's own
                // whole-number mass gives an int. A load of 12.5 reads 12.5, a mass of 40 without
                // a load reads 40, and with neither the answer is None.
                if (t.load) {
                    return py::object(py::float_(t.load->mass));
                }
                return t.mass ? py::object(py::int_(*t.mass)) : py::object(py::none());
            },
            "the mass the truck carries (in the file's units with several packs per city); "
            "None without masses")
        .def_property_readonly(
            "capacity",
            [](const TruckPlan& t) {
                // Only a load has a capacity, so a truck can report a mass here while its capacity
                // is None.
                return t.load ? py::object(py::float_(t.load->capacity)) : py::object(py::none());
            },
            "the truck's mass capacity in the file's units; None with one pack per city");
    // The figures sit inside the nested plan, so lambdas fetch them where def_readonly could not
    // reach. The three texts are methods in Python, yet each call returns the stored string.
    py::class_<PlanResult>(m, "Plan", "The best plan of a world.")
        .def_property_readonly("fitness", [](const PlanResult& p) { return p.plan.fitness; })
        .def_property_readonly("trucks", [](const PlanResult& p) { return p.plan.trucks; })
        .def_property_readonly(
            "distance", [](const PlanResult& p) { return p.plan.distance; },
            "the total route length in the file's units; None with one pack per city")
        .def_property_readonly(
            "feasible", [](const PlanResult& p) { return p.plan.feasible; },
            "whether every customer is served with every rule set and every capacity kept; "
            "None with one pack per city")
        .def(
            "report", [](const PlanResult& p) { return p.report; },
            "The best-plan report: each truck's route length and their sum.")
        .def(
            "to_json", [](const PlanResult& p) { return p.json; },
            "The loading plan file's text (halvane-batch --plan).")
        .def(
            "to_csv", [](const PlanResult& p) { return p.csv; },
            "The load list (halvane-batch --plan-csv).")
        .def("__repr__", [](const PlanResult& p) {
            // Gives the number of trucks and not their contents, which keeps the line short for
            // large fleets.
            return "Plan(fitness=" + std::to_string(p.plan.fitness) +
                   ", trucks=" + std::to_string(p.plan.trucks.size()) + ")";
        });
}

} // namespace halvane::python
