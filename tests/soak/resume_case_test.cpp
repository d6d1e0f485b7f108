#include "params/setup_file.h"
#include "soak/resume_case.h"
#include "soak/soak_case.h"
#include "support/joined_lines.h"

#include <gtest/gtest.h>

namespace halvane {
namespace {

using test::joinedLines;

// Parameter sets as the soak draws them, each stopped at a generation of its
// own and resumed on another thread count: the resumed run goes on exactly
// as the run that was never stopped. scripts/soak checks thousands with
// --resume 1.
TEST(ResumeSoak, EveryParameterSetResumesAsIfNeverStopped) {
    int resumed = 0;
    for (uint16_t seed = 1; seed <= 60; ++seed) {
        const soak::ResumeOutcome outcome = soak::checkResume(seed, 24, 6);
        EXPECT_TRUE(outcome.faults.empty())
            << "seed " << seed << ", stopped at generation " << outcome.stoppedAt << ":\n"
            << joinedLines(outcome.faults) << writeSetupText(soak::drawSetup(seed, 24));
        resumed += outcome.skipped ? 0 : 1;
    }
    EXPECT_GT(resumed, 40) << "most parameter sets make a world";
}

} // namespace
} // namespace halvane
