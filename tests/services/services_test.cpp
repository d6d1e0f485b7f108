#include "support/recording_services.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <fstream>

namespace halvane {
namespace {

using test::RecordingServices;

TEST(BusyCursor, TwelveStepsWrapAfterFrameTen) {
    RecordingServices services;
    services.beginBusy();
    for (int i = 0; i < 12; ++i) {
        services.stepBusy();
    }
    EXPECT_EQ(services.shown, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 0, 1}));
}

TEST(BusyCursor, NestedPairsRestoreTheArrowOnlyAtTheOutermostEnd) {
    RecordingServices services;
    services.endBusy(); // without a begin: nothing
    EXPECT_TRUE(services.shown.empty());
    services.beginBusy();
    services.stepBusy();
    services.beginBusy(); // restarts the animation
    EXPECT_EQ(services.busyFrame(), 0);
    services.endBusy();
    EXPECT_EQ(services.busyDepth(), 1);
    EXPECT_EQ(services.shown.back(), 0);
    services.endBusy();
    EXPECT_EQ(services.busyDepth(), 0);
    EXPECT_EQ(services.shown.back(), -1);
}

TEST(FileChannel, SizeIsZeroBelowTwoBytes) {
    test::TempDir dir;
    struct Case {
        std::string content;
        int32_t size;
    };
    for (const Case& c : {Case{"", 0}, Case{"a", 0}, Case{"ab", 2}, Case{"abcdef", 6}}) {
        const std::string name = dir.write("f.txt", c.content);
        RecordingServices services;
        EXPECT_EQ(services.size(), 0) << "no file open";
        ASSERT_TRUE(services.openRead(name));
        EXPECT_EQ(services.size(), c.size) << c.content;
        char buffer[8] = {};
        EXPECT_EQ(services.read(buffer, sizeof buffer), c.content.size());
        services.close();
    }
}

TEST(FileChannel, CreateTruncatesAndOpenReadFailsOnMissingFiles) {
    test::TempDir dir;
    RecordingServices services;
    EXPECT_FALSE(services.openRead(dir.path("missing.txt")));
    const std::string name = dir.write("out.txt", "old contents");
    ASSERT_TRUE(services.create(name));
    EXPECT_EQ(services.write("new", 3), 3u);
    services.close();
    std::ifstream in(name);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text, "new");
}

TEST(HeadlessServices, InformationCollectsAndFatalExitsWithStatusOne) {
    HeadlessServices services;
    services.information("one");
    services.information("two");
    EXPECT_EQ(services.takeInformation(), "one\ntwo\n");
    EXPECT_EQ(services.takeInformation(), "");
    EXPECT_TRUE(services.warning("This will destroy your World"));
    EXPECT_EXIT(services.fatal("Unable to create valid Individuals"), testing::ExitedWithCode(1),
                "Unable to create valid Individuals");
}

} // namespace
} // namespace halvane
