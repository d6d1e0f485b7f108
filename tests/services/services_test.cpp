#include "services/file_text.h"
#include "support/file_size_limit.h"
#include "support/recording_services.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace halvane {
namespace {

using test::RecordingServices;

// beginBusy shows frame 0 and each step shows the next one, giving 13 entries. Steps 1 to 10 show
// frames 1 to 10, step 11 goes back to 0 and step 12 shows 1.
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
    // The inner end shows no arrow: the last entry is still the frame 0 of the inner begin.
    EXPECT_EQ(services.shown.back(), 0);
    services.endBusy();
    EXPECT_EQ(services.busyDepth(), 0);
    // -1 is how the recorder notes the arrow, which comes back only when the depth falls to 0.
    EXPECT_EQ(services.shown.back(), -1);
}

TEST(FileChannel, SizeIsZeroBelowTwoBytes) {
    test::TempDir dir;
    struct Case {
        std::string content;
        int32_t size;
    };
    // The one-byte file reports size 0, yet the read below still returns its byte. Code that
    // trusts size alone would take that file for empty.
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

TEST(FileChannel, CreatedFileReplacesTheOldOneOnlyAtClose) {
    test::TempDir dir;
    RecordingServices services;
    EXPECT_FALSE(services.openRead(dir.path("missing.txt")));
    const std::string name = dir.write("out.txt", "old contents");
    ASSERT_TRUE(services.create(name));
    EXPECT_EQ(services.write("new", 3), 3u);
    EXPECT_EQ(dir.read("out.txt"), "old contents") << "a reader meanwhile sees the whole old file";
    EXPECT_EQ(services.close(), 0);
    EXPECT_EQ(dir.read("out.txt"), "new");
    EXPECT_EQ(dir.names(), std::vector<std::string>{"out.txt"});
}

// One way for a write to fail. The failure has to show in the result of close, whichever earlier
// call met it.
struct FailedWrite {
    const char* why;
    std::size_t bytes;   // written after create
    rlim_t room;         // bytes a file may hold meanwhile; 0 = no limit
    bool targetIsFolder; // the rename over the target must fail
};

// Each failure must be reported by close() and leave the old file as it was.
TEST(FileChannel, FailedWriteKeepsTheOldFile) {
    const FailedWrite cases[] = {
        // the short write only shows when the buffer is flushed at close
        {"buffered write beyond the room on the disk", 100, 16, false},
        // a write larger than the buffer fails at once
        {"large write beyond the room on the disk", 100000, 16, false},
        {"target is a folder that cannot be replaced", 100, 0, true},
    };
    for (const FailedWrite& c : cases) {
        test::TempDir dir;
        if (c.targetIsFolder) {
            std::filesystem::create_directory(dir.path("out.txt"));
            // A file inside keeps the folder from being empty, and gives the test something to
            // find unharmed afterwards.
            dir.write("out.txt/inside", "kept");
        } else {
            dir.write("out.txt", "old contents");
        }
        RecordingServices services;
        const std::string text(c.bytes, 'x');
        {
            // The limit lives only in this block, so it is gone before the checks and before the
            // next case writes its files. The old contents are written ahead of it.
            std::optional<test::FileSizeLimit> full;
            if (c.room > 0) {
                full.emplace(c.room);
            }
            // Create succeeds even when the target is a folder, since the target is not touched
            // until close.
            ASSERT_TRUE(services.create(dir.path("out.txt"))) << c.why;
            // The result is left unchecked because it differs by case: 100 bytes may still fit the
            // buffer and seem written, while 100000 bytes fail here.
            services.write(text.data(), text.size());
            EXPECT_NE(services.close(), 0) << c.why;
        }
        if (c.targetIsFolder) {
            EXPECT_EQ(dir.read("out.txt/inside"), "kept") << c.why;
        } else {
            EXPECT_EQ(dir.read("out.txt"), "old contents") << c.why;
        }
        EXPECT_EQ(dir.names(), std::vector<std::string>{"out.txt"}) << c.why;
    }
}

// A write that never reaches close() is abandoned, never half committed.
TEST(FileChannel, UnclosedWriteIsAbandoned) {
    test::TempDir dir;
    const std::string name = dir.write("out.txt", "old contents");
    const std::string other = dir.write("other.txt", "other");
    {
        RecordingServices services;
        ASSERT_TRUE(services.create(name));
        services.write("new", 3);
        // Opening another file on the same channel drops the pending write; it must not commit it.
        ASSERT_TRUE(services.openRead(other)) << "opening the next file";
        services.close();
        ASSERT_TRUE(services.create(name));
        services.write("new", 3);
    } // the services end with the file still open
    EXPECT_EQ(dir.read("out.txt"), "old contents");
    // Neither abandoned write, the one cut off by openRead nor the one cut off by the destructor,
    // may leave a temporary file.
    EXPECT_EQ(dir.names(), (std::vector<std::string>{"other.txt", "out.txt"}));
}

TEST(FileText, ReadsWholeFilesUpToFourMebibytes) {
    test::TempDir dir;
    std::filesystem::create_directory(dir.path("folder"));
    const std::string full(maxFileText, 'x');
    struct Case {
        const char* why;
        std::string name;
        FileText result;
        std::size_t size;
    };
    const Case cases[] = {
        {"a file of exactly the bound", dir.write("full.txt", full), FileText::Read, full.size()},
        {"one byte more", dir.write("over.txt", full + "x"), FileText::TooLong, 0},
        {"a device that never ends", "/dev/zero", FileText::TooLong, 0},
        {"a file that is not there", dir.path("missing.txt"), FileText::NotOpened, 0},
        // it would open, and read as nothing
        {"a directory", dir.path("folder"), FileText::NotOpened, 0},
    };
    for (const Case& c : cases) {
        RecordingServices services;
        // Text from before the call, so the failing cases prove that readWholeFile empties the
        // string and does not just leave it alone.
        std::string text = "left over";
        EXPECT_EQ(readWholeFile(services, c.name, text), c.result) << c.why;
        EXPECT_EQ(text.size(), c.size) << c.why;
        EXPECT_EQ(services.read(text.data(), 1), 0u) << c.why << ": the channel is closed";
    }
}

// A pipe's reader waits for its writer; once the stop descriptor is readable
// it waits no more, while a regular file is still read whole.
TEST(FileText, ReadingAPipeStopsAtTheStopDescriptor) {
    test::TempDir dir;
    int stop[2];
    ASSERT_EQ(::pipe(stop), 0);
    ASSERT_EQ(::write(stop[1], "s", 1), 1);
    int input[2];
    ASSERT_EQ(::pipe(input), 0);
    const std::string pipeName = "/proc/self/fd/" + std::to_string(input[0]);
    ASSERT_EQ(::write(input[1], "Cities: 12\n", 11), 11);
    const struct {
        const char* why;
        std::string name;
        int stopDescriptor;
        FileText result;
        std::string text;
    } cases[] = {
        // the writer is still there, so the reader would wait for ever
        {"a pipe whose writer never ends it", pipeName, stop[0], FileText::Stopped, ""},
        {"a regular file", dir.write("setup.hvn", "Cities: 12\n"), stop[0], FileText::Read,
         "Cities: 12\n"},
    };
    for (const auto& c : cases) {
        RecordingServices services;
        services.stopReadingOn(c.stopDescriptor);
        std::string text = "left over";
        EXPECT_EQ(readWholeFile(services, c.name, text), c.result) << c.why;
        EXPECT_EQ(text, c.text) << c.why;
    }
    // Without a stop the pipe is read to the end its writer makes, with the
    // line that the stopped reader left.
    ::close(input[1]);
    RecordingServices services;
    std::string text;
    EXPECT_EQ(readWholeFile(services, pipeName, text), FileText::Read);
    EXPECT_EQ(text, "Cities: 12\n");
    for (const int descriptor : {stop[0], stop[1], input[0]}) {
        ::close(descriptor);
    }
}

TEST(FileText, LinesLoseTheByteOrderMarkAndOldMacLineEnds) {
    // The byte order mark is a literal of its own where a digit follows, because a hex escape
    // takes in every hex digit after it: \xBF5 would be read as one escape. In "\r\r\n" the first
    // \r stands alone and becomes \n, while the second belongs to a CRLF and stays.
    const std::pair<std::string, std::string> cases[] = {
        {"\xEF\xBB\xBF"
         "5\n0 0\n",
         "5\n0 0\n"},
        {"5\r0 0\r1 1", "5\n0 0\n1 1"},
        {"5\r\n0 0\r\n", "5\r\n0 0\r\n"}, // CRLF stays
        {"\xEF\xBB\xBF"
         "5\r0 0\r",
         "5\n0 0\n"},
        {"5\n\xEF\xBB\xBF", "5\n\xEF\xBB\xBF"}, // only at the start
        {"\r\r\n", "\n\r\n"},
        {"", ""},
    };
    for (const auto& [text, lines] : cases) {
        EXPECT_EQ(asLines(text), lines) << text;
    }
}

TEST(HeadlessServices, InformationCollectsAndFatalExitsWithStatusOne) {
    HeadlessServices services;
    services.information("one");
    services.information("two");
    // Each message gets its own line end, and taking the text empties the store, so the second
    // call returns nothing.
    EXPECT_EQ(services.takeInformation(), "one\ntwo\n");
    EXPECT_EQ(services.takeInformation(), "");
    EXPECT_TRUE(services.warning("This will destroy your World"));
    // EXPECT_EXIT runs the statement in a child process, so fatal ends that child and not the test
    // run. The message is matched against the child's stderr.
    EXPECT_EXIT(services.fatal("Unable to create valid Individuals"), testing::ExitedWithCode(1),
                "Unable to create valid Individuals");
}

} // namespace
} // namespace halvane
