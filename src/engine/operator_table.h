#pragma once

#include "packing/operators.h"
#include "params/flags.h"
#include "params/setup.h"
#include "plan/operator_kind.h"
#include "routing/crossovers.h"
#include "routing/edge_assembly.h"
#include "routing/giant_tour_crossover.h"
#include "routing/mutations.h"
#include "routing/ruin_recreate.h"

#include <array>
#include <cstdint>
#include <string_view>
#include <utility>

namespace halvane {

// How the phases of a generation apply an operator.
enum class OperatorUse : uint8_t {
    Crossover,   // the crossover phase: a child of two parents
    Mutation,    // the mutation phase: a changed child, or a member changed in place
    Improvement, // the improvement phase
    Record,      // no operator: a kind the statistics count
};

using Mutation = void (*)(Individual&, Random&);
using Crossover = void (*)(Individual&, const Individual&, Random&);

// An operator's rate in a parameter record, read and written as an int (the
// Mixer field is signed, the other rates unsigned).
struct RateField {
    int (*get)(const Setup&);
    void (*set)(Setup&, int);
};

template <auto get, auto set> constexpr RateField rateField() {
    using Value = decltype((std::declval<const Setup&>().*get)());
    return {[](const Setup& s) -> int { return (s.*get)(); },
            [](Setup& s, int v) { (s.*set)(static_cast<Value>(v)); }};
}

struct OperatorRow {
    std::string_view name; // the rate's setup key
    const char* label;     // in the status lines
    OperatorKind kind;     // the code it stamps on what it makes
    uint32_t half;         // flag::ROUTING or flag::PACKING; 0 for records
    OperatorUse use;
    Mutation mutation;   // with OperatorUse::Mutation
    Crossover crossover; // with OperatorUse::Crossover
    RateField rate;      // none for records
    // Moves cities between trucks: off with one truck; a crossover that does
    // stays on with several trucks, where the others are off.
    bool betweenTrucks;
    // An opt-in operator: under DESTRMUT its chance is drawn only when its
    // rate is not 0, so that runs without it keep every draw.
    bool optIn = false;
    // Its statistics line is listed only once it has been applied, so that
    // the statistics of runs without it stay as they were.
    bool listedWhenApplied = false;

    int rateIn(const Setup& setup) const { return rate.get(setup); }
    bool hasRate() const { return rate.get != nullptr; }
};

namespace operator_rows {

using K = OperatorKind;
using U = OperatorUse;
constexpr uint32_t R = flag::ROUTING;
constexpr uint32_t P = flag::PACKING;

constexpr OperatorRow crossover(std::string_view name, const char* label, K kind, uint32_t half,
                                Crossover apply, RateField rate, bool listedWhenApplied = false) {
    return {name,  label, kind,  half,  U::Crossover,     nullptr,
            apply, rate,  false, false, listedWhenApplied};
}

constexpr OperatorRow mutation(std::string_view name, const char* label, K kind, uint32_t half,
                               Mutation apply, RateField rate, bool betweenTrucks = false,
                               bool optIn = false) {
    return {name, label, kind, half, U::Mutation, apply, nullptr, rate, betweenTrucks, optIn};
}

constexpr OperatorRow record(const char* label, K kind) {
    return {{}, label, kind, 0, U::Record, nullptr, nullptr, {}, false};
}

} // namespace operator_rows

// Every operator and every kind of survivor, in the order the phases apply
// them (within a phase, the routing half before the packing half).
inline constexpr auto operatorTable = [] {
    using namespace operator_rows;
    using S = Setup;
    return std::array{
        crossover("Cyclic", "Cyclic:", K::Cyclic, R, cyclicOperator,
                  rateField<&S::getCyclic, &S::setCyclic>()),
        crossover("PMX", "PMX:", K::PMX, R, pmxOperator, rateField<&S::getPMX, &S::setPMX>()),
        crossover("Order", "Order", K::Order, R, orderOperator,
                  rateField<&S::getOrder, &S::setOrder>()),
        crossover("EAX", "EAX:", K::EAX, R, eaxOperator, rateField<&S::getEAX, &S::setEAX>(), true),
        // Crosses whole fleets: the one crossover between trucks.
        OperatorRow{"Split", "Split:", K::Split, R, U::Crossover, nullptr, giantTourOperator,
                    rateField<&S::getSplit, &S::setSplit>(), true, false, true},
        crossover("XOver", "XOver (pack):", K::XOver, P, xOverOperator,
                  rateField<&S::getXOver, &S::setXOver>()),
        mutation("Inversion", "Inversion:", K::Inversion, R, inversionMutation,
                 rateField<&S::getInversion, &S::setInversion>()),
        mutation("Translocation", "Translocation:", K::Translocation, R, translocationMutation,
                 rateField<&S::getTranslocation, &S::setTranslocation>()),
        mutation("TAP", "TAP:", K::TAP, R, tapMutation, rateField<&S::getTAP, &S::setTAP>(), true),
        mutation("Swap", "Swap:", K::Swap, R, swapMutation, rateField<&S::getSwap, &S::setSwap>(),
                 true),
        mutation("Ruin", "Ruin and Recreate:", K::Ruin, R, ruinMutation,
                 rateField<&S::getRuin, &S::setRuin>(), true, true),
        // Takes a spare route out of a fleet's valid plan.
        OperatorRow{"Eliminate", "Eliminate:", K::Eliminate, R, U::Mutation, eliminationMutation,
                    nullptr, rateField<&S::getEliminate, &S::setEliminate>(), true, true, true},
        mutation("Orientation", "Orientation:", K::Orientation, P, orientationMutation,
                 rateField<&S::getOrientation, &S::setOrientation>()),
        mutation("Location", "Location:", K::Location, P, locationMutation,
                 rateField<&S::getLocation, &S::setLocation>()),
        mutation("SwapAssignMutation", "Inter Assign Swap:", K::SwapAssignMutation, P,
                 swapAssignMutation,
                 rateField<&S::getSwapAssignMutation, &S::setSwapAssignMutation>()),
        mutation("InvertAssignMutation", "Invert Assing:", K::InvertAssignMutation, P,
                 invertAssignMutation,
                 rateField<&S::getInvertAssignMutation, &S::setInvertAssignMutation>()),
        mutation("TranslocAssignMutation", "Translocatate Assign:", K::TranslocAssignMutation, P,
                 translocAssignMutation,
                 rateField<&S::getTranslocAssignMutation, &S::setTranslocAssignMutation>()),
        mutation("HeuristicMutation", "Heuristic Mutation:", K::HeuristicMutation, P,
                 heuristicMutation,
                 rateField<&S::getHeuristicMutation, &S::setHeuristicMutation>()),
        mutation("Mixer", "Mixer (pack):", K::Mixer, P, mixer,
                 rateField<&S::getMixer, &S::setMixer>()),
        // Packs every truck of a member with the heuristic, truck by truck on
        // the workers: the improvement phase does it itself.
        OperatorRow{"HeuristicPack", "Heuristic Packing:", K::HeuristicPack, P, U::Improvement,
                    nullptr, nullptr, rateField<&S::getHeuristicPack, &S::setHeuristicPack>(),
                    false},
        record("Survivor:", K::Survivor),
        record("Emigrant:", K::Emigrant),
    };
}();

inline constexpr int operatorKindCount = static_cast<int>(operatorTable.size());

// The row of a kind.
constexpr const OperatorRow& operatorRow(OperatorKind kind) {
    for (const OperatorRow& row : operatorTable) {
        if (row.kind == kind) {
            return row;
        }
    }
    return operatorTable.back(); // not reached: every kind has a row
}

// Every kind has exactly one row, so the kind codes number the statistics' slots.
static_assert([] {
    std::array<int, operatorTable.size()> rows{};
    for (const OperatorRow& row : operatorTable) {
        const auto code = static_cast<std::size_t>(row.kind);
        if (code >= rows.size() || rows[code]++ != 0) {
            return false;
        }
    }
    return true;
}());

} // namespace halvane
