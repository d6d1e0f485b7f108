/*
 * Finds the status line at a pointer's height and explains a line from its text. statusLineAt()
 * gives an index, or -1 where no line is, and statusLineTip() picks the explanation by how the
 * line begins, first from a fixed table and then by the shape of an operator line.
 */
#include "views/status_tips.h"

namespace halvane {

namespace {

struct Tip {
    std::string_view start;
    std::string_view text;
};

// No start is a prefix of another, so the order of the entries does not affect which one matches.
constexpr Tip lineTips[] = {
    {"Cities:", "Cities: the world's cities, the depot included. Trucks: the trucks of every plan. "
                "Best Pop: the population that holds the best plan."},
    {"Pop:", "Pop: the population. Gen: its generation, genesis making the first. Indivs: its "
             "individuals after the last duplicate removal, before the cut to the population size. "
             "Dupes: the duplicates that removal took out."},
    {"Best:", "Best, Mean, Poor: the lowest, mean and highest fitness of the kept individuals "
              "(route length plus the penalties of the packs left behind; lower is better). Sex: "
              "the share of kept individuals of sex 1. Diff: how far Poor is above Best, in per "
              "cent."},
    {"Survivor:", "Survivor: the share of kept individuals that were kept unchanged from an "
                  "earlier generation (or made by genesis): of all kept since genesis, then of "
                  "those kept in the last generation."},
};

} // namespace

std::string statusLineTip(std::string_view line) {
    for (const Tip& tip : lineTips) {
        if (line.starts_with(tip.start)) {
            return std::string(tip.text);
        }
    }
    // An operator line: its label, then its two shares.
    const size_t labelEnd = line.find(' ');
    // An empty line has no space and stops at the first test, before back() would read a character
    // that is not there.
    if (labelEnd == std::string_view::npos || line.back() != '%') {
        return {};
    }
    std::string label(line.substr(0, labelEnd));
    // The sentence below adds its own colon, so the label's is dropped.
    if (label.back() == ':') {
        label.pop_back();
    }
    return label + ": the share of kept individuals this operator made: of all kept since genesis, "
                   "then of those kept in the last generation.";
}

int statusLineAt(int y, int lineHeight, int lineCount) {
    // The height is tested before the division below, and the blank strip above the first line
    // belongs to no line.
    if (lineHeight <= 0 || y < lineHeight) {
        return -1;
    }
    const int index = y / lineHeight - 1;
    return index < lineCount ? index : -1;
}

} // namespace halvane
