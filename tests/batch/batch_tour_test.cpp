/*
 * Proves a written tour file by feeding it back in: one run on a small imported world writes its
 * best tour, and a second run on the same world measures that file as a given route, so both
 * printed lengths must agree. A plan with routing off must be refused instead.
 */
#include "batch/batch_run.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace halvane {
namespace {

struct Outcome {
    int status;
    std::string out;
    std::string err;
};

Outcome batch(const std::vector<std::string>& args) {
    std::ostringstream out;
    std::ostringstream err;
    const int status = runBatch(args, out, err, false);
    return {status, out.str(), err.str()};
}

// The text after `label` up to the line end.
std::string after(const std::string& text, const std::string& label) {
    // Takes the first match; without a closing newline the count is huge and substr stops at the
    // text's end.
    const std::size_t at = text.find(label);
    if (at == std::string::npos) {
        return "";
    }
    const std::size_t start = at + label.size();
    return text.substr(start, text.find('\n', start) - start);
}

// The centre and seven border points of a 100 by 100 square; (0, 50) is left out.
const char* const grid = "NAME: grid\nTYPE: TSP\nDIMENSION: 8\nEDGE_WEIGHT_TYPE: EUC_2D\n"
                         "NODE_COORD_SECTION\n1 50 50\n2 0 0\n3 50 0\n4 100 0\n5 100 50\n"
                         "6 100 100\n7 50 100\n8 0 100\nEOF\n";

TEST(BatchTourTest, TheWrittenTourMeasuresTheReportedFitness) {
    const test::TempDir dir;
    const std::string world = dir.write("grid.tsp", grid);
    const std::string tour = dir.path("best.tour");
    const Outcome run =
        batch({"--import", world, "--generations", "20", "--report", "--tour", tour});
    ASSERT_EQ(run.status, exitRun) << run.err;
    const std::string fitness = after(run.out, "\nFitness: ");
    // An empty fitness would make the prefix comparison below pass on nothing.
    ASSERT_NE(fitness, "");

    const Outcome measured = batch({"--import", world, "--route", tour, "--generations", "1"});
    ASSERT_EQ(measured.status, exitRun) << measured.err;
    // The report prints four decimals, the route measurement six.
    EXPECT_EQ(after(measured.out, "\nRoute Length: ").substr(0, fitness.size()), fitness);
}

TEST(BatchTourTest, APlanWithoutRoutesHasNoTourToWrite) {
    const test::TempDir dir;
    const Outcome o = batch({"--set", "ROUTING=0", "--set", "PACKING=1", "--generations", "2",
                             "--tour", dir.path("best.tour")});
    // Refused as a usage error, with the message matched to the last byte.
    EXPECT_EQ(o.status, exitUsage);
    EXPECT_EQ(o.err, "halvane-batch: --tour: ROUTING is clear, so the plan has no routes\n");
}

} // namespace
} // namespace halvane
