#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace halvane::flag {

inline constexpr uint32_t MIDDLE = 0x1;
inline constexpr uint32_t RET2DEP = 0x2;
inline constexpr uint32_t NWSE = 0x8;
inline constexpr uint32_t DUPES = 0x10;
inline constexpr uint32_t SIMILAR = 0x40;
inline constexpr uint32_t RNDSEED = 0x80;
inline constexpr uint32_t LOGBOOK = 0x100;
inline constexpr uint32_t TWOOPT = 0x200;
inline constexpr uint32_t EXTOROPT = 0x400;
inline constexpr uint32_t REALIGN = 0x800;
inline constexpr uint32_t PACKING = 0x1000;
inline constexpr uint32_t ROUTING = 0x2000;
inline constexpr uint32_t SORTORDER = 0x4000;
inline constexpr uint32_t FINDSUP = 0x8000;
inline constexpr uint32_t SETORIGIN = 0x10000;
inline constexpr uint32_t ALTPOP = 0x20000;
inline constexpr uint32_t GOLDCAGE = 0x40000;
inline constexpr uint32_t SEX = 0x80000;
inline constexpr uint32_t GRMATRIX = 0x100000;
inline constexpr uint32_t CHOOSY = 0x200000;
inline constexpr uint32_t LISP = 0x400000;
inline constexpr uint32_t DESTRMUT = 0x800000;
inline constexpr uint32_t ANNEALING = 0x1000000;
// Opt-in search: moves between trucks, packs moved between trucks, neighbour lists.
inline constexpr uint32_t CROSSOPT = 0x2000000;
inline constexpr uint32_t PACKMOVE = 0x4000000;
inline constexpr uint32_t GRANULAR = 0x8000000;
// Opt-in loading rules: raised packs rest on enough of the packs beneath them;
// no pack of a later stop lies above or doorwards of one of an earlier stop.
inline constexpr uint32_t SUPPORT = 0x10000000;
inline constexpr uint32_t DELIVERY = 0x20000000;
// Opt-in packing: the heuristic fills maximal empty spaces with the packs that fit them best.
inline constexpr uint32_t MAXSPACE = 0x40000000;
// Opt-in loading rules: a pack keeps its height and turns only about the
// vertical axis; a pack resting on a fragile pack must be fragile itself.
inline constexpr uint32_t UPRIGHT = 0x80000000;
inline constexpr uint32_t FRAGILE = 0x4;

// How many orientation codes a pack may take, from 0: under UPRIGHT only
// codes 0 and 1, the two that keep its height along z.
inline constexpr int16_t orientationCount(uint32_t flags) {
    return (flags & UPRIGHT) != 0 ? 2 : 6;
}

struct Keyword {
    std::string_view name;
    uint32_t mask;
};

// The keyword flags in the order the setup file writes them.
inline constexpr auto keywords = std::to_array<Keyword>({
    {"ROUTING", ROUTING},     {"PACKING", PACKING},     {"MIDDLE", MIDDLE},
    {"RET2DEP", RET2DEP},     {"NWSE", NWSE},           {"DUPES", DUPES},
    {"SIMILAR", SIMILAR},     {"RNDSEED", RNDSEED},     {"LOGBOOK", LOGBOOK},
    {"TWOOPT", TWOOPT},       {"EXTOROPT", EXTOROPT},   {"REALIGN", REALIGN},
    {"SORTORDER", SORTORDER}, {"FINDSUP", FINDSUP},     {"SETORIGIN", SETORIGIN},
    {"ALTPOP", ALTPOP},       {"GOLDCAGE", GOLDCAGE},   {"SEX", SEX},
    {"GRMATRIX", GRMATRIX},   {"CHOOSY", CHOOSY},       {"LISP", LISP},
    {"DESTRMUT", DESTRMUT},   {"ANNEALING", ANNEALING}, {"CROSSOPT", CROSSOPT},
    {"PACKMOVE", PACKMOVE},   {"GRANULAR", GRANULAR},   {"SUPPORT", SUPPORT},
    {"DELIVERY", DELIVERY},   {"MAXSPACE", MAXSPACE},   {"UPRIGHT", UPRIGHT},
    {"FRAGILE", FRAGILE},
});

} // namespace halvane::flag
