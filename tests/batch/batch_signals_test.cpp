#include "batch/batch_run.h"
#include "support/batch_call.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace halvane {
namespace {

using Names = std::vector<std::string>;
using namespace std::chrono_literals;

// Only a hung program runs into these.
constexpr auto patience = 60s;

// halvane-batch at work for an hour, unless a signal stops it, with every
// output file in the test's folder.
class BatchSignalsTest : public testing::Test {
protected:
    void TearDown() override {
        if (pid_ > 0) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
    }

    // Starts the program at work for an hour and waits until the run has
    // written CSV lines. Standard output goes to the file "out" or to the
    // descriptor given.
    void start(int out = -1, const std::vector<std::string>& more = {}) {
        std::vector<std::string> args{"--seconds", "3600", "--threads", "1"};
        args.insert(args.end(), more.begin(), more.end());
        for (const auto& [option, name] :
             {std::pair{"--csv", "run.csv"}, {"--best", "best.txt"}, {"--tour", "best.tour"}}) {
            args.insert(args.end(), {option, dir.path(name)});
        }
        spawn(args, out);
        ASSERT_TRUE(waitFor([this] { return csvLinesWritten(); })) << "no CSV lines came";
    }

    // Starts the program on the arguments with the stop signals and SIGPIPE
    // at their defaults, whatever the test runner ignores.
    void spawn(std::vector<std::string> args, int out = -1) {
        args.insert(args.begin(), HALVANE_BATCH_PATH);
        std::vector<char*> argv;
        for (const std::string& a : args) {
            argv.push_back(const_cast<char*>(a.c_str()));
        }
        argv.push_back(nullptr);
        posix_spawn_file_actions_t files;
        posix_spawn_file_actions_init(&files);
        posix_spawn_file_actions_addopen(&files, 0, "/dev/null", O_RDONLY, 0);
        if (out < 0) {
            posix_spawn_file_actions_addopen(&files, 1, dir.path("out").c_str(),
                                             O_WRONLY | O_CREAT | O_TRUNC, 0644);
        } else {
            posix_spawn_file_actions_adddup2(&files, out, 1);
        }
        posix_spawn_file_actions_addopen(&files, 2, dir.path("err").c_str(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawnattr_t attributes;
        posix_spawnattr_init(&attributes);
        sigset_t signals;
        sigemptyset(&signals);
        posix_spawnattr_setsigmask(&attributes, &signals);
        for (const int number : {SIGINT, SIGTERM, SIGHUP, SIGPIPE}) {
            sigaddset(&signals, number);
        }
        posix_spawnattr_setsigdefault(&attributes, &signals);
        posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);
        const int failed =
            posix_spawn(&pid_, HALVANE_BATCH_PATH, &files, &attributes, argv.data(), environ);
        posix_spawnattr_destroy(&attributes);
        posix_spawn_file_actions_destroy(&files);
        ASSERT_EQ(failed, 0);
    }

    void send(int number) { ::kill(pid_, number); }

    // The exit status, or -1 when the program did not end by itself. With a
    // signal number, sends it again and again meanwhile: two signals sent at
    // once may arrive as one.
    int wait(int resend = 0) {
        int status = 0;
        const bool ended = waitFor([&] {
            if (resend != 0) {
                send(resend);
            }
            return ::waitpid(pid_, &status, WNOHANG) == pid_;
        });
        if (!ended) {
            return -1;
        }
        pid_ = 0;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    template <typename Condition> static bool waitFor(Condition condition) {
        const auto end = std::chrono::steady_clock::now() + patience;
        while (!condition()) {
            if (std::chrono::steady_clock::now() > end) {
                return false;
            }
            std::this_thread::sleep_for(10ms);
        }
        return true;
    }

    test::TempDir dir;

private:
    // The CSV's temporary file holds lines once its first buffer is out.
    bool csvLinesWritten() const {
        for (const std::string& name : dir.names()) {
            std::error_code ignored;
            if (name.starts_with(".halvane-") &&
                std::filesystem::file_size(dir.path(name), ignored) > 0 && !ignored) {
                return true;
            }
        }
        return false;
    }

    pid_t pid_ = 0;
};

std::string lastLine(const std::string& text) {
    const std::size_t start = text.rfind('\n', text.size() - 2);
    return text.substr(start + 1);
}

TEST_F(BatchSignalsTest, AStopSignalEndsTheRunWithEveryOutputWritten) {
    const struct {
        const char* name;
        int number;
        int status;
    } cases[] = {{"SIGINT", SIGINT, 130}, {"SIGTERM", SIGTERM, 143}, {"SIGHUP", SIGHUP, 129}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        start();
        send(c.number);
        ASSERT_EQ(wait(), c.status);
        EXPECT_EQ(dir.names(), (Names{"best.tour", "best.txt", "err", "out", "run.csv"}));
        EXPECT_EQ(dir.read("err"), "");
        EXPECT_TRUE(dir.read("best.txt").starts_with("Fitness: "));
        EXPECT_TRUE(dir.read("best.tour").starts_with("NAME : "));
        // The CSV is whole: its last line is the generation the status shows.
        const std::string csv = dir.read("run.csv");
        ASSERT_TRUE(csv.starts_with("generation,") && csv.ends_with("\n"));
        const std::string generation = lastLine(csv).substr(0, lastLine(csv).find(','));
        EXPECT_NE(dir.read("out").find("  Gen: " + generation + "  "), std::string::npos)
            << lastLine(csv);
    }
}

// Standard output is a pipe that is full, so that after the first signal the
// program waits there with the CSV's temporary file open and nothing written
// yet. The second signal ends it at once: the temporary file goes, and the old
// outputs stay as they were.
TEST_F(BatchSignalsTest, ASecondSignalEndsAtOnceWithoutDamage) {
    dir.write("best.txt", "old contents");
    int stdoutPipe[2];
    ASSERT_EQ(::pipe2(stdoutPipe, O_CLOEXEC), 0);
    ::fcntl(stdoutPipe[1], F_SETFL, O_NONBLOCK);
    const std::string fill(4096, 'x');
    while (::write(stdoutPipe[1], fill.data(), fill.size()) > 0) {
    }
    ::fcntl(stdoutPipe[1], F_SETFL, 0);
    start(stdoutPipe[1]);
    ::close(stdoutPipe[1]);
    EXPECT_EQ(wait(SIGTERM), 143);
    ::close(stdoutPipe[0]);
    EXPECT_EQ(dir.names(), (Names{"best.txt", "err"}));
    EXPECT_EQ(dir.read("best.txt"), "old contents");
}

// An input that is a FIFO waits for its writer's lines for as long as it
// takes. A stop signal ends the wait as it ends a run, but writes nothing: the
// old outputs stay, and no temporary file is left behind (the route file is
// read after genesis, with the CSV's temporary file open).
TEST_F(BatchSignalsTest, AStopSignalEndsTheWaitForAnInput) {
    const struct {
        const char* option;
        int number;
        int status;
    } cases[] = {{"--setup", SIGTERM, 143}, {"--import", SIGINT, 130}, {"--route", SIGHUP, 129}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.option);
        const test::TempDir in;
        const std::string fifo = in.path("fifo");
        ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
        dir.write("best.txt", "old contents");
        spawn({c.option, fifo, "--generations", "3", "--csv", dir.path("run.csv"), "--best",
               dir.path("best.txt")});
        // Opens once the program has opened the FIFO to read it, with the
        // signals long in place; the program then waits for a line that
        // never comes.
        int writer = -1;
        ASSERT_TRUE(waitFor([&] {
            writer = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
            return writer >= 0;
        })) << "the program never opened the FIFO";
        send(c.number);
        const int status = wait();
        ::close(writer);
        ASSERT_EQ(status, c.status);
        EXPECT_EQ(dir.read("err"), std::string("halvane-batch: ") + c.option +
                                       ": stopped while reading '" + fifo +
                                       "'; no output file written\n");
        EXPECT_EQ(dir.read("out"), "");
        EXPECT_EQ(dir.names(), (Names{"best.txt", "err", "out"}));
        EXPECT_EQ(dir.read("best.txt"), "old contents");
    }
}

// Standard output is a pipe whose reader is gone, as under `| head`: the
// run's writes there fail like any other write, the other outputs are
// written whole, and no temporary file stays behind.
TEST_F(BatchSignalsTest, AClosedStandardOutputIsAWriteFailure) {
    int stdoutPipe[2];
    ASSERT_EQ(::pipe2(stdoutPipe, O_CLOEXEC), 0);
    start(stdoutPipe[1]);
    ::close(stdoutPipe[0]);
    ::close(stdoutPipe[1]);
    send(SIGTERM);
    ASSERT_EQ(wait(), 2);
    EXPECT_EQ(dir.names(), (Names{"best.tour", "best.txt", "err", "run.csv"}));
    EXPECT_EQ(dir.read("err"), "halvane-batch: cannot write standard output\n");
    EXPECT_TRUE(dir.read("best.txt").starts_with("Fitness: "));
    EXPECT_TRUE(dir.read("best.tour").starts_with("NAME : "));
    const std::string csv = dir.read("run.csv");
    EXPECT_TRUE(csv.starts_with("generation,") && csv.ends_with("\n"));
}

// A stop signal at whatever generation the run has reached leaves the
// checkpoint of that generation. Resumed on four threads up to a later
// generation, the run writes what the run never stopped writes, its CSV
// lines after the stopped run's.
TEST_F(BatchSignalsTest, AStopSignalLeavesACheckpointThatResumesAsIfNeverStopped) {
    const Names world{"--set", "Cities=50", "--set", "TWOOPT=1", "--set", "OrOpt=2"};
    Names more = world;
    more.insert(more.end(), {"--checkpoint", dir.path("run.ck")});
    start(-1, more);
    send(SIGTERM);
    ASSERT_EQ(wait(), 143);
    const std::string csv = dir.read("run.csv");
    const std::string end = std::to_string(std::stoi(lastLine(csv)) + 5);
    const test::Outcome resumed =
        test::batch({"--resume", dir.path("run.ck"), "--generations", end, "--threads", "4",
                     "--csv", dir.path("more.csv"), "--best", dir.path("more.txt")});
    ASSERT_EQ(resumed.status, exitRun) << resumed.err;
    Names whole = world;
    whole.insert(whole.end(), {"--generations", end, "--threads", "1", "--csv",
                               dir.path("whole.csv"), "--best", dir.path("whole.txt")});
    const test::Outcome uninterrupted = test::batch(whole);
    EXPECT_EQ(csv + dir.read("more.csv"), dir.read("whole.csv"));
    EXPECT_EQ(dir.read("more.txt"), dir.read("whole.txt"));
    EXPECT_EQ(resumed.out, uninterrupted.out);
}

// A run killed without a stop signal writes no output, but the checkpoint of
// the last interval stays, whole, and resumes as the run never stopped.
TEST_F(BatchSignalsTest, AKilledRunLeavesItsLastIntervalCheckpoint) {
    const Names world{"--set", "Cities=50", "--set", "TWOOPT=1"};
    Names more = world;
    more.insert(more.end(), {"--checkpoint", dir.path("run.ck"), "--every", "0"});
    start(-1, more);
    ASSERT_TRUE(waitFor([this] { return std::filesystem::exists(dir.path("run.ck")); }));
    send(SIGKILL);
    wait();
    // Where the checkpoint stands: a resumed run at its limit reports it.
    const test::Outcome at = test::batch({"--resume", dir.path("run.ck"), "--generations", "1"});
    ASSERT_EQ(at.status, exitRun) << at.err;
    const std::size_t gen = at.out.find("Gen: ");
    ASSERT_NE(gen, std::string::npos) << at.out;
    const std::string end = std::to_string(std::stoi(at.out.substr(gen + 5)) + 5);
    const test::Outcome resumed =
        test::batch({"--resume", dir.path("run.ck"), "--generations", end, "--csv",
                     dir.path("more.csv"), "--best", dir.path("more.txt")});
    ASSERT_EQ(resumed.status, exitRun) << resumed.err;
    Names whole = world;
    whole.insert(whole.end(), {"--generations", end, "--csv", dir.path("whole.csv"), "--best",
                               dir.path("whole.txt")});
    const test::Outcome uninterrupted = test::batch(whole);
    const std::vector<std::string> wholeLines = test::lines(dir.read("whole.csv"));
    EXPECT_EQ(test::lines(dir.read("more.csv")),
              std::vector<std::string>(wholeLines.end() - 5, wholeLines.end()));
    EXPECT_EQ(dir.read("more.txt"), dir.read("whole.txt"));
    EXPECT_EQ(resumed.out, uninterrupted.out);
}

} // namespace
} // namespace halvane
