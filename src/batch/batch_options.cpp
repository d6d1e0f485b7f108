/*
 * Turns the command line into a ParsedOptions. A Parser walks the arguments once from left to
 * right: option() picks the slot for a name, and the helpers take the value that follows from the
 * shared position next_. A set error ends the walk, so the result then holds the message beside
 * the options read before it. Only the form of a value is judged here, not whether a file exists
 * or a setup key is known.
 */
#include "batch/batch_options.h"

#include "engine/seed_number.h"
#include "engine/workers.h"
#include "params/setup.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace halvane {

namespace {

// Takes the whole text or nothing: from_chars skips no spaces and knows no plus sign, so " 5",
// "+5", "5x" and an empty text are refused, and a number past 32 bits gives an error code instead
// of wrapping.
bool parseCount(const std::string& text, int32_t& n) {
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, n);
    return ec == std::errc() && ptr == end && n >= 1;
}

bool parseThreads(const std::string& text, int32_t& n) {
    return parseCount(text, n) && n <= maxWorkerThreads();
}

bool parseSeconds(const std::string& text, double& s) {
    // For an empty text strtod gives 0 and leaves end at the terminator, which would pass the test
    // below as a valid 0.
    if (text.empty()) {
        return false;
    }
    char* end = nullptr;
    s = std::strtod(text.c_str(), &end);
    // The terminator at end shows that the whole text was a number. isfinite is needed because
    // strtod also reads "inf" and "nan" and turns 1e999 into an infinity.
    return *end == '\0' && std::isfinite(s) && s >= 0.0;
}

// As parseSeconds(), but a negative number is a valid fitness to aim at.
bool parseTarget(const std::string& text, double& f) {
    if (text.empty()) {
        return false;
    }
    char* end = nullptr;
    f = std::strtod(text.c_str(), &end);
    return *end == '\0' && std::isfinite(f);
}

bool parseSeed(const std::string& text, uint32_t& n) {
    const std::optional<uint32_t> number = SeedNumber::parse(text);
    n = number.value_or(0);
    return number.has_value();
}

// The file option's name ends up in the Setup's FileName, which holds 127 characters.
bool fitsFileName(const std::string& name) {
    return !name.empty() && name.size() <= Setup::maxFileName;
}

class Parser {
public:
    explicit Parser(const std::vector<std::string>& args) : args_(args) {}

    ParsedOptions parse() {
        while (next_ < args_.size() && result_.error.empty()) {
            // next_ has moved past the name before option() runs, so the helpers find the option's
            // value there.
            option(args_[next_++]);
        }
        return result_;
    }

private:
    void option(const std::string& name) {
        BatchOptions& o = result_.options;
        if (name == "--help" || name == "-h") {
            o.help = true;
            // Jumping to the end skips the arguments that follow, so a mistake after --help goes
            // unreported, while one before it has already ended the walk.
            next_ = args_.size();
        } else if (name == "--version") {
            o.version = true;
            next_ = args_.size();
        } else if (name == "--report") {
            if (once(name, o.report)) {
                o.report = true;
            }
        } else if (name == "--set") {
            set(name);
        } else if (name == "--setup") {
            file(name, o.setupFile);
        } else if (name == "--write-setup") {
            file(name, o.writeSetupFile);
        } else if (name == "--import") {
            fileName(name, o.importFile);
        } else if (name == "--route") {
            fileName(name, o.routeFile);
        } else if (name == "--start") {
            file(name, o.startFile);
        } else if (name == "--csv") {
            file(name, o.csvFile);
        } else if (name == "--trace") {
            file(name, o.traceFile);
        } else if (name == "--best") {
            file(name, o.bestFile);
        } else if (name == "--tour") {
            file(name, o.tourFile);
        } else if (name == "--solution") {
            file(name, o.solutionFile);
        } else if (name == "--plan") {
            file(name, o.planFile);
        } else if (name == "--plan-csv") {
            file(name, o.planCsvFile);
        } else if (name == "--operator-stats") {
            file(name, o.operatorStatsFile);
        } else if (name == "--checkpoint") {
            file(name, o.checkpointFile);
        } else if (name == "--every") {
            number(name, o.every, parseSeconds, "a number of seconds S >= 0");
        } else if (name == "--resume") {
            file(name, o.resumeFile);
        } else if (name == "--generations") {
            number(name, o.generations, parseCount, "an integer N >= 1");
        } else if (name == "--seconds") {
            number(name, o.seconds, parseSeconds, "a number of seconds S >= 0");
        } else if (name == "--stall") {
            number(name, o.stall, parseSeconds, "a number of seconds S >= 0");
        } else if (name == "--target") {
            number(name, o.target, parseTarget, "a fitness F");
        } else if (name == "--seed") {
            number(name, o.seed, parseSeed, "an integer N from 0 to 4294967295");
        } else if (name == "--threads") {
            number(name, o.threads, parseThreads,
                   "an integer N from 1 to " + std::to_string(maxWorkerThreads()) +
                       " (4 per hardware thread)");
        } else {
            fail("unknown option '" + name + "'");
        }
    }

    // A repeated option is an error: which of two values counts would be a guess.
    bool once(const std::string& name, bool seen) {
        if (seen) {
            fail(name + " given twice");
            return false;
        }
        return true;
    }

    // Takes the next argument whatever it looks like: "--csv -" gives the name "-", and "--tour
    // --report" gives a file called "--report".
    bool value(const std::string& name, const std::string& what, std::string& v) {
        if (next_ >= args_.size()) {
            fail(name + " needs " + what);
            return false;
        }
        v = args_[next_++];
        return true;
    }

    void file(const std::string& name, std::optional<std::string>& slot) {
        std::string v;
        // The repeat is checked first, so a second --tour at the very end is reported as given
        // twice, not as lacking its file.
        if (once(name, slot.has_value()) && value(name, "a FILE", v)) {
            slot = v;
        }
    }

    void fileName(const std::string& name, std::optional<std::string>& slot) {
        file(name, slot);
        // When file() has failed, the slot is either empty or holds an earlier name that passed
        // this test, so the message already set is not overwritten.
        if (slot && !fitsFileName(*slot)) {
            fail(name + " FILE must be 1 to 127 characters long");
        }
    }

    template <typename T, typename Parse>
    void number(const std::string& name, std::optional<T>& slot, Parse parse,
                const std::string& what) {
        std::string v;
        if (!once(name, slot.has_value()) || !value(name, what, v)) {
            return;
        }
        // Parsed into a local first, so the slot stays empty when the value is refused.
        T n{};
        if (!parse(v, n)) {
            fail(name + " needs " + what + ", not '" + v + "'");
            return;
        }
        slot = n;
    }

    // Does not go through once(), because --set may repeat; the pairs are kept in the order they
    // were given.
    void set(const std::string& name) {
        std::string v;
        if (!value(name, "KEY=VALUE", v)) {
            return;
        }
        // Splits at the first equals sign: "A=B=C" gives the key A and the value "B=C", "A=" gives
        // an empty value, and "=B" is refused for want of a key.
        const std::size_t eq = v.find('=');
        if (eq == std::string::npos || eq == 0) {
            fail(name + " needs KEY=VALUE, not '" + v + "'");
            return;
        }
        result_.options.sets.emplace_back(v.substr(0, eq), v.substr(eq + 1));
    }

    void fail(const std::string& message) { result_.error = message; }

    // Only a reference, so the arguments must outlive the parser; parseBatchOptions() uses it
    // within a single expression.
    const std::vector<std::string>& args_;
    std::size_t next_ = 0;
    ParsedOptions result_;
};

} // namespace

ParsedOptions parseBatchOptions(const std::vector<std::string>& args) {
    return Parser(args).parse();
}

// The view is of a string literal, so it stays valid for the whole program.
std::string_view batchUsage() {
    return "usage: halvane-batch [OPTION]...\n"
           "Runs genesis and the evolution without a window, then writes the outputs.\n"
           "  --setup FILE           read the parameters from a setup file\n"
           "  --set KEY=VALUE        a setup key or flag keyword, after --setup (may repeat)\n"
           "  --write-setup FILE     write the parameters as a setup file and exit without a run\n"
           "  --import FILE          genesis from a world or TSPLIB file, not a random world\n"
           "  --route FILE           measure a route or tour file after genesis\n"
           "  --start FILE           a plan (loading plan, tour or solution) in the first "
           "population\n"
           "  --generations N        run until the population has made N steps\n"
           "  --seconds S            stop after the first generation ending S s after genesis\n"
           "  --target F             stop once the best fitness is at most F\n"
           "  --stall S              stop once the best fitness has not fallen for S s\n"
           "  --seed N               seed as RNDSEED does with the clock at N (0 to 4294967295)\n"
           "  --threads N            worker threads (default: one per core); the same results\n"
           "  --csv FILE|-           one line per population step (- is standard output)\n"
           "  --trace FILE           the CSV lines with milliseconds since genesis and the seed\n"
           "  --best FILE            the best plan as in best.txt\n"
           "  --report               print the best-plan report\n"
           "  --tour FILE            the best plan's routes as a TSPLIB tour file\n"
           "  --solution FILE        the best plan's routes as a CVRPLIB solution file\n"
           "  --plan FILE            the best plan's loading plan as JSON\n"
           "  --plan-csv FILE        the best plan's load list as CSV\n"
           "  --operator-stats FILE  what each operator and move did, as CSV\n"
           "  --checkpoint FILE      the run's whole state, at a stop signal and at the end\n"
           "  --every S              the checkpoint also after the first generation S s on\n"
           "  --resume FILE          continue the run a checkpoint holds, as if never stopped\n"
           "  --help, -h             print this and exit\n"
           "  --version              print the version and the build's options and exit\n"
           "Exit status: 0 after a run, 1 for a fatal message, 2 for a usage or file error,\n"
           "128 + N after stop signal N (Ctrl+C, SIGTERM, SIGHUP).\n";
}

} // namespace halvane
