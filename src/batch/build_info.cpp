/*
 * Builds the version text from macros joined at compile time, so the view refers to static
 * storage.
 */
#include "batch/build_info.h"

namespace halvane {

std::string_view versionText() {
    return "halvane-batch " HALVANE_VERSION "\n"
           "build: " HALVANE_BUILD_TYPE ", " HALVANE_COMPILER ", C++" HALVANE_CXX_STANDARD "\n"
           "threads: oneTBB " HALVANE_TBB_VERSION "\n"
           "sanitizers: " HALVANE_SANITIZERS "\n";
}

} // namespace halvane
