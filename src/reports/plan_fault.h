#pragma once

#include <string>

namespace halvane {

struct LoadingPlan;
class World;

// The first way in which a plan of a world of several packs per city falls
// short, empty when it is feasible: every customer on one route with all its
// packs loaded in that truck and none left behind; no more routes than the
// fleet; the mass of every truck's customers' packs within the capacity and
// the mass the truck counted; and, under PACKING, every
// pack inside its truck, apart from the others, turned from its own size
// (under UPRIGHT only about the vertical axis), and each rule that is set:
// FRAGILE, SUPPORT with SupportShare and DELIVERY.
std::string planFault(const World& world, const LoadingPlan& plan);

} // namespace halvane
