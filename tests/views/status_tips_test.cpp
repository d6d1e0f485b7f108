#include "engine/cycle.h"
#include "params/flags.h"
#include "reports/status.h"
#include "support/genesis_world.h"
#include "views/status_tips.h"

#include <gtest/gtest.h>

namespace halvane {
namespace {

// Every line a run shows has a tip, and the tip is the one of its kind:
// operator lines differ in their labels ("PMX:", "Order") but share a tip.
TEST(StatusTips, EveryLineOfARunHasTheTipOfItsKind) {
    test::GenesisWorld w;
    w.setup.setFlags(flag::ROUTING | flag::PACKING);
    w.setup.setTrucks(2);
    ASSERT_EQ(w.create(), GenesisResult::Created);
    w.world.start();
    for (int i = 0; i < 20; ++i) {
        runGeneration(w.world, w.random, w.statistics);
    }
    const std::vector<std::string> lines = statusLines(w.world, w.statistics);
    ASSERT_GT(lines.size(), 4u);
    for (const std::string& line : lines) {
        const std::string tip = statusLineTip(line);
        const std::string label = line.substr(0, line.find_first_of(": "));
        EXPECT_EQ(tip.rfind(label, 0), 0u) << line << " -> " << tip;
    }
    const std::string operatorTip = statusLineTip(lines[3]);
    EXPECT_NE(operatorTip.find("this operator made"), std::string::npos) << lines[3];
}

TEST(StatusTips, LinesWithoutFiguresHaveNone) {
    for (const char* line : {"Awaiting Genesis ...", "", "Cities"}) {
        EXPECT_EQ(statusLineTip(line), "") << line;
    }
}

TEST(StatusTips, LineUnderThePointer) {
    struct Case {
        int y;
        int expected;
    };
    // Lines of height 10: line 0 from y = 10 to 19, line 2 the last of three.
    for (const Case c : {Case{0, -1}, Case{9, -1}, Case{10, 0}, Case{19, 0}, Case{20, 1},
                         Case{39, 2}, Case{40, -1}}) {
        EXPECT_EQ(statusLineAt(c.y, 10, 3), c.expected) << c.y;
    }
}

} // namespace
} // namespace halvane
