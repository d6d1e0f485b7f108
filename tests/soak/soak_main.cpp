// halvane-soak: the long invariant soak. Draws parameter sets from successive
// seeds, runs each for a number of generations and reports every case whose
// plans break an invariant, with the setup file that repeats it.
//   halvane-soak [--cases N] [--seconds S] [--first SEED] [--generations G]
//                [--cities MAX] [--hang S] [--resume 1]
// Stops after N cases (1000 by default, or with --seconds as many as there
// are seeds) or once the time budget is spent. A generation that takes longer
// than --hang seconds (300 by default) ends the program with the case that hung.
// With --resume 1 each case is instead stopped at a generation of its own,
// written to a checkpoint and resumed (checkResume), and a case fails when the
// resumed run differs from the one never stopped.

#include "params/setup_file.h"
#include "soak/resume_case.h"
#include "soak/soak_case.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

struct Options {
    long cases = -1; // not given
    std::optional<double> seconds;
    long first = 1;
    int generations = 10;
    int cities = 128;
    double hang = 300.0;
    bool resume = false;
};

bool parse(int argc, char** argv, Options& o) {
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string name = argv[i];
        char* end = nullptr;
        const double value = std::strtod(argv[i + 1], &end);
        if (*end != '\0' || value < 0) {
            return false;
        }
        if (name == "--cases") {
            o.cases = static_cast<long>(value);
        } else if (name == "--seconds") {
            o.seconds = value;
        } else if (name == "--first") {
            o.first = static_cast<long>(value);
        } else if (name == "--generations") {
            o.generations = static_cast<int>(value);
        } else if (name == "--cities") {
            o.cities = static_cast<int>(value);
        } else if (name == "--hang") {
            o.hang = value;
        } else if (name == "--resume") {
            o.resume = value != 0.0;
        } else {
            return false;
        }
    }
    if (o.cases < 0) {
        o.cases = o.seconds ? 65536 - o.first : 1000;
    }
    return argc % 2 == 1 && o.first >= 1 && o.first + o.cases - 1 <= 65535 && o.cities >= 5 &&
           o.cities <= 128 && (!o.resume || o.generations >= 2);
}

// Ends the process when no generation has ended for too long: a hang must not
// pass as a slow run.
class Watchdog {
public:
    explicit Watchdog(double limit) : limit_(limit), thread_([this] { watch(); }) {}
    ~Watchdog() {
        {
            const std::lock_guard lock(mutex_);
            done_ = true;
        }
        wake_.notify_one();
        thread_.join();
    }

    void starting(long seed) {
        seed_ = seed;
        beat();
    }
    void beat() { lastBeat_ = Clock::now().time_since_epoch().count(); }

private:
    void watch() {
        std::unique_lock lock(mutex_);
        while (!wake_.wait_for(lock, std::chrono::seconds(1), [this] { return done_; })) {
            const Clock::time_point last{Clock::duration(lastBeat_.load())};
            if (std::chrono::duration<double>(Clock::now() - last).count() > limit_) {
                std::fprintf(stderr, "soak: seed %ld: a generation did not end within %.0f s\n",
                             seed_.load(), limit_);
                std::abort();
            }
        }
    }

    double limit_;
    std::atomic<long> seed_{0};
    std::atomic<Clock::rep> lastBeat_{Clock::now().time_since_epoch().count()};
    std::mutex mutex_;
    std::condition_variable wake_;
    bool done_ = false;
    std::thread thread_;
};

} // namespace

int main(int argc, char** argv) {
    Options o;
    if (!parse(argc, argv, o)) {
        std::fprintf(stderr, "usage: halvane-soak [--cases N] [--seconds S] [--first SEED] "
                             "[--generations G] [--cities 5..128] [--hang S] [--resume 1]\n"
                             "(seeds run from 1 to 65535)\n");
        return 2;
    }
    const auto start = Clock::now();
    const auto elapsed = [&] {
        return std::chrono::duration<double>(Clock::now() - start).count();
    };
    long ran = 0;
    long skipped = 0;
    long failed = 0;
    long generations = 0;
    Watchdog watchdog(o.hang);
    for (long seed = o.first; seed < o.first + o.cases; ++seed) {
        if (o.seconds && elapsed() > *o.seconds) {
            break;
        }
        const std::string name = "seed " + std::to_string(seed);
        const halvane::Setup setup =
            halvane::soak::drawSetup(static_cast<uint16_t>(seed), static_cast<int16_t>(o.cities));
        watchdog.starting(seed);
        if (o.resume) {
            const halvane::soak::ResumeOutcome resumed = halvane::soak::checkResume(
                static_cast<uint16_t>(seed), static_cast<int16_t>(o.cities), o.generations,
                [&] { watchdog.beat(); });
            ++ran;
            skipped += resumed.skipped ? 1 : 0;
            generations += resumed.skipped ? 0 : 2 * o.generations;
            if (!resumed.faults.empty()) {
                ++failed;
                std::printf("%s, stopped at generation %d, failed to resume:\n", name.c_str(),
                            resumed.stoppedAt);
                for (const std::string& fault : resumed.faults) {
                    std::printf("  %s\n", fault.c_str());
                }
                std::printf("  its setup file:\n%s\n", halvane::writeSetupText(setup).c_str());
                std::fflush(stdout);
            }
            continue;
        }
        const halvane::soak::CaseOutcome outcome = halvane::soak::runCase(
            name, setup, o.generations, [&] { watchdog.beat(); },
            halvane::soak::drawMasses(static_cast<uint16_t>(seed)),
            halvane::soak::drawPacks(static_cast<uint16_t>(seed)));
        ++ran;
        skipped += outcome.skipped ? 1 : 0;
        generations += outcome.generations;
        if (!outcome.faults.empty()) {
            ++failed;
            std::printf("%s failed:\n", name.c_str());
            for (const std::string& fault : outcome.faults) {
                std::printf("  %s\n", fault.c_str());
            }
            std::printf("  its setup file:\n%s\n", halvane::writeSetupText(setup).c_str());
            const halvane::soak::MassDraw masses =
                halvane::soak::drawMasses(static_cast<uint16_t>(seed));
            const halvane::soak::PackDraw packs =
                halvane::soak::drawPacks(static_cast<uint16_t>(seed));
            std::printf("  mass capacity %d, masses up to %d, up to %d packs per city%s, %d %% "
                        "fragile\n",
                        masses.capacity, masses.most, packs.most,
                        packs.depotPack ? ", the depot's among them" : "", packs.fragileShare);
            std::fflush(stdout);
        }
    }
    std::printf("soak: %ld cases from seed %ld (%ld without valid individuals), %ld generations, "
                "%ld failed, %.1f s\n",
                ran, o.first, skipped, generations, failed, elapsed());
    return failed == 0 ? 0 : 1;
}
