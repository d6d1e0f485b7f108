#pragma once

#include <string>
#include <string_view>

namespace halvane {

// What the figures of a status display line mean, for its tooltip; empty
// for a line that has none ("Awaiting Genesis ...").
std::string statusLineTip(std::string_view line);

// The index of the status line drawn at height y (drawStatus puts line i,
// counted from 0, at (i + 1) × lineHeight), or -1 where there is none.
int statusLineAt(int y, int lineHeight, int lineCount);

} // namespace halvane
