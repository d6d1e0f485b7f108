/*
 * Exercises ReplacingFile against real files in temporary directories. Most tests go through save,
 * which opens a target, writes the text and commits; others hold ReplacingFile objects open to
 * look at the directory between write and commit. New contents wait in a temporary file whose name
 * starts with .halvane- and reach the target only at commit, so a test can tell by the directory
 * listing whether anything was left behind. Devices are the exception and are written in place.
 */
#include "services/replacing_file.h"
#include "services/temporary_files.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

namespace halvane {
namespace {

namespace fs = std::filesystem;
using Names = std::vector<std::string>;

// The mask keeps the nine permission bits and drops the file type that st_mode also carries. A
// failed stat is reported as a test failure, and the zeroed struct then makes the result 0.
mode_t modeOf(const std::string& name) {
    struct stat status {};
    EXPECT_EQ(::stat(name.c_str(), &status), 0) << name;
    return status.st_mode & 0777;
}

// POSIX umask reads the mask only by setting a new one, so it is set to 0 and put straight back.
// The mask belongs to the whole process: a file created by another thread between the two calls
// would miss it.
mode_t umaskNow() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return mask;
}

// The && chain stops at the first failure, so commit runs only after the open succeeded and the
// whole text was accepted.
bool save(const std::string& target, const std::string& text) {
    ReplacingFile file;
    return file.open(target) && file.write(text.data(), text.size()) == text.size() &&
           file.commit();
}

// The runner makes the folders, calls prepare for the target, saves to it, then calls check and
// compares the directory with names.
struct SafeSave {
    const char* why;
    Names folders;                                            // made before `prepare`
    std::function<std::string(const test::TempDir&)> prepare; // returns the target
    std::function<void(const test::TempDir&)> check;
    Names names; // in the directory afterwards: no temporary file among them
};

TEST(ReplacingFile, SavesSafely) {
    const SafeSave cases[] = {
        {"a new name gets 0666 less the umask",
         {},
         [](const test::TempDir& dir) { return dir.path("new.txt"); },
         [](const test::TempDir& dir) {
             // With a umask of 022 this expects 0666 & ~022 = 0644.
             EXPECT_EQ(modeOf(dir.path("new.txt")), 0666 & ~umaskNow());
         },
         {"new.txt"}},
        {"the old file's permission bits stay",
         {},
         [](const test::TempDir& dir) {
             const std::string name = dir.write("out.txt", "old contents");
             // 0604 is an unusual mode on purpose: under a umask of 022 a new file would get 0644,
             // so the check can tell kept bits from default ones.
             fs::permissions(name, fs::perms(0604));
             return name;
         },
         [](const test::TempDir& dir) { EXPECT_EQ(modeOf(dir.path("out.txt")), 0604u); },
         {"out.txt"}},
        {"a link planted at the old fixed temporary name is not followed",
         {},
         [](const test::TempDir& dir) {
             // The victim file is written first, and its path becomes the target of the link. A
             // save that opened out.txt.tmp for writing would overwrite the victim through it.
             fs::create_symlink(dir.write("victim.txt", "victim"), dir.path("out.txt.tmp"));
             return dir.write("out.txt", "old contents");
         },
         [](const test::TempDir& dir) {
             EXPECT_EQ(dir.read("victim.txt"), "victim");
             EXPECT_TRUE(fs::is_symlink(dir.path("out.txt.tmp")));
         },
         {"out.txt", "out.txt.tmp", "victim.txt"}},
        {"links stay links to the replaced file, relative to their own folders",
         {"sub"},
         [](const test::TempDir& dir) {
             dir.write("sub/real.txt", "old contents");
             fs::permissions(dir.path("sub/real.txt"), fs::perms(0600));
             fs::create_symlink("real.txt", dir.path("sub/link.txt"));
             // Two links in a row: out.txt leads to sub/link.txt, which holds only "real.txt".
             // That text must be resolved against sub; resolved against the top directory it would
             // name a file that does not exist.
             fs::create_symlink(dir.path("sub/link.txt"), dir.path("out.txt"));
             return dir.path("out.txt");
         },
         [](const test::TempDir& dir) {
             EXPECT_EQ(fs::read_symlink(dir.path("out.txt")), dir.path("sub/link.txt"));
             EXPECT_EQ(fs::read_symlink(dir.path("sub/link.txt")), "real.txt");
             EXPECT_EQ(modeOf(dir.path("sub/real.txt")), 0600u);
             EXPECT_EQ(dir.names("sub"), (Names{"link.txt", "real.txt"}));
         },
         {"out.txt", "sub"}},
        {"a dangling link gets the file it names",
         {"sub"},
         [](const test::TempDir& dir) {
             // sub exists but made.txt does not, so the save has to create the file at the far end
             // of the link instead of replacing the link.
             fs::create_symlink("sub/made.txt", dir.path("out.txt"));
             return dir.path("out.txt");
         },
         [](const test::TempDir& dir) {
             EXPECT_TRUE(fs::is_symlink(dir.path("out.txt")));
             EXPECT_EQ(dir.names("sub"), Names{"made.txt"});
         },
         {"out.txt", "sub"}},
        // the longest name a folder allows leaves no room for a suffix
        {"a 255-byte name",
         {},
         [](const test::TempDir& dir) { return dir.write(std::string(255, 'n'), "old"); },
         [](const test::TempDir&) {},
         {std::string(255, 'n')}},
    };
    for (const SafeSave& c : cases) {
        SCOPED_TRACE(c.why);
        // A fresh directory for each case, so the final listing shows only what this case made.
        const test::TempDir dir;
        for (const std::string& folder : c.folders) {
            fs::create_directory(dir.path(folder));
        }
        const std::string target = c.prepare(dir);
        ASSERT_TRUE(save(target, "new contents"));
        EXPECT_EQ(dir.read(target), "new contents") << "read through the links";
        c.check(dir);
        EXPECT_EQ(dir.names(), c.names);
    }
}

// Two saves of one file at once each write their own temporary file, so the
// file ends up whole from one of them.
TEST(ReplacingFile, SavesOfOneFileDoNotMix) {
    const test::TempDir dir;
    const std::string target = dir.write("out.txt", "old contents");
    ReplacingFile first;
    ReplacingFile second;
    ASSERT_TRUE(first.open(target));
    ASSERT_TRUE(second.open(target));
    first.write("first run\n", 10);
    second.write("second\n", 7);
    const Names during = dir.names();
    // The three names are out.txt and one temporary file per open save. A dot sorts before a
    // letter, which puts the temporary files at indexes 0 and 1.
    ASSERT_EQ(during.size(), 3u);
    EXPECT_TRUE(during[0].starts_with(".halvane-") && during[1].starts_with(".halvane-"));
    EXPECT_TRUE(first.commit());
    // The later commit wins as a whole: the shorter "second\n" must not keep a tail of the longer
    // first text.
    EXPECT_EQ(dir.read("out.txt"), "first run\n");
    EXPECT_TRUE(second.commit());
    EXPECT_EQ(dir.read("out.txt"), "second\n");
    EXPECT_EQ(dir.names(), Names{"out.txt"});
}

// What cannot be replaced is written in place and stays what it was.
TEST(ReplacingFile, DevicesAreWrittenInPlace) {
    for (const auto& [device, written] : {std::pair{"/dev/null", true}, {"/dev/full", false}}) {
        // Not every system has both devices, or lets this user write to them; such a device is
        // passed over.
        if (::access(device, W_OK) != 0) {
            continue;
        }
        SCOPED_TRACE(device);
        EXPECT_TRUE(ReplacingFile::canReplace(device));
        // Writes to /dev/full fail for lack of space, so save must return false there, whether the
        // write or the commit notices it.
        EXPECT_EQ(save(device, "new contents"), written);
        // Had the save renamed a file over the device, a regular file would stand here now.
        EXPECT_TRUE(fs::is_character_file(device));
    }
}

TEST(ReplacingFile, CanReplaceChecksWithoutTouchingAnything) {
    const test::TempDir dir;
    dir.write("out.txt", "old contents");
    fs::create_directory(dir.path("folder"));
    const struct {
        // no/such.txt fails because its folder is missing, while new.txt passes because only the
        // file itself is.
        std::string target;
        bool writable;
    } cases[] = {
        {dir.path("out.txt"), true}, {dir.path("new.txt"), true},  {dir.path("no/such.txt"), false},
        {dir.path("folder"), false}, {dir.path("folder/"), false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ReplacingFile::canReplace(c.target), c.writable) << c.target;
    }
    EXPECT_EQ(dir.names(), (Names{"folder", "out.txt"}));
    EXPECT_EQ(dir.read("out.txt"), "old contents");
}

// What a second stop signal does before the program ends at once.
TEST(ReplacingFile, RemovingTheTemporaryFilesLeavesTheOldOnes) {
    const test::TempDir dir;
    const std::string old = dir.write("out.txt", "old contents");
    ReplacingFile replacing;
    ReplacingFile fresh;
    ASSERT_TRUE(replacing.open(old));
    ASSERT_TRUE(fresh.open(dir.path("new.txt")));
    replacing.write("new", 3);
    // out.txt and the two temporary files; new.txt does not exist before its commit.
    EXPECT_EQ(dir.names().size(), 3u);
    removeTemporaryFiles();
    EXPECT_EQ(dir.names(), Names{"out.txt"});
    // Its temporary file is gone, so there is nothing left to move over the target, and commit has
    // to say so.
    EXPECT_FALSE(replacing.commit());
    EXPECT_EQ(dir.read("out.txt"), "old contents");
}

} // namespace
} // namespace halvane
