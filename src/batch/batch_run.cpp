/*
 * Carries out one halvane-batch command line, from parsed options to exit status. runBatch()
 * answers usage errors, help and version itself and hands everything else to a BatchRun. That
 * object takes its setup and state from a checkpoint or from setup options, refuses bad
 * combinations and unwritable outputs before the long work, makes the world, evolves it and writes
 * the results. Each preparing step returns exitRun to mean "go on"; another value is the program's
 * exit status, its message already on the error stream. The seed, the seconds run and the stall
 * watch are members because logging, checkpoints and the final report share them.
 */
#include "batch/batch_run.h"

#include "base/binary_stream.h"
#include "base/compression.h"
#include "batch/batch_options.h"
#include "batch/build_info.h"
#include "batch/stop_signals.h"
#include "engine/checkpoint.h"
#include "engine/evolution.h"
#include "engine/figures.h"
#include "engine/genesis.h"
#include "engine/headless_run.h"
#include "engine/population.h"
#include "engine/run_limits.h"
#include "engine/seed_number.h"
#include "engine/start_plan.h"
#include "params/setup.h"
#include "params/setup_file.h"
#include "params/setup_state.h"
#include "reports/best_plan.h"
#include "reports/loading_plan.h"
#include "reports/operator_stats_csv.h"
#include "reports/solution_export.h"
#include "reports/start_gain.h"
#include "reports/status.h"
#include "reports/tour_export.h"
#include "services/file_text.h"
#include "services/replacing_file.h"
#include "world/fleet_bound.h"
#include "world/import.h"
#include "world/world.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <unistd.h>

namespace halvane {

namespace {

using Clock = std::chrono::steady_clock;

// Checked without opening a FIFO: that would wait for its writer, and a
// writer that came would lose its reader again at once.
bool readable(const std::string& name) {
    // With an error_code the call does not throw. A missing file is then neither a FIFO nor a
    // directory, so the attempt to open it below decides.
    std::error_code ignored;
    const std::filesystem::file_status status = std::filesystem::status(name, ignored);
    if (std::filesystem::is_fifo(status)) {
        // access() asks for the permission alone, so the FIFO's writer and reader are left
        // undisturbed.
        return ::access(name.c_str(), R_OK) == 0;
    }
    // Directories are ruled out by themselves because on some platforms a stream opens one and
    // fails only at the first read.
    return !std::filesystem::is_directory(status) && std::ifstream(name).is_open();
}

// The lines of the CSV or the trace. A file replaces an earlier one only when
// the run is over and every line was written; a log opened on nothing takes
// no lines.
class StepLog {
public:
    // The stream is borrowed: it is neither closed nor committed here and must outlive the log.
    void open(std::ostream& out) { out_ = &out; }
    bool open(const std::string& name) { return file_.open(name); }

    // Flushes the stream at every call, so that a program reading the CSV through a pipe sees each
    // generation as it ends. The result of the file write is not looked at here; finish() tells
    // whether the file came out whole.
    void put(std::string_view text) {
        if (out_ != nullptr) {
            *out_ << text << std::flush;
        }
        file_.write(text.data(), text.size());
    }

    // False when the file could not be written whole.
    bool finish() { return !file_.isOpen() || file_.commit(); }

private:
    ReplacingFile file_;
    // Null unless the CSV goes to standard output; then file_ stays unopened and finish() has
    // nothing to commit.
    std::ostream* out_ = nullptr;
};

// Generation, best fitness and speed for a person watching a terminal.
class Progress {
public:
    // shown_ begins at the start time, so a run shorter than 250 ms shows no progress line at all.
    Progress(std::ostream& err, bool enabled, Clock::time_point start)
        : err_(err), enabled_(enabled), start_(start), shown_(start) {}

    void update(const Figures& figures, int turns) {
        const auto now = Clock::now();
        // Limits the display to about four lines a second. With generations ending 100, 240 and
        // 260 ms after the start, only the third is shown, and the next one not before 510 ms.
        if (!enabled_ || now - shown_ < std::chrono::milliseconds(250)) {
            return;
        }
        shown_ = now;
        const double elapsed = std::chrono::duration<double>(now - start_).count();
        char text[128];
        // The carriage return writes each line over the one before. The speed divides the turns of
        // this process, not the generation number, by the elapsed time: a run resumed at
        // generation 1000 that makes 50 turns in 4 seconds shows generation 1050 and 12.5
        // generations/s.
        std::snprintf(text, sizeof text, "\rgeneration %d  best %d  %.1f generations/s",
                      figures.generation, figures.best, elapsed > 0.0 ? turns / elapsed : 0.0);
        err_ << text << std::flush;
        written_ = true;
    }

    void finish() {
        // Ends the overwritten line so that later messages start on a fresh one; without any
        // progress shown, no empty line appears.
        if (written_) {
            err_ << '\n';
        }
    }

private:
    std::ostream& err_;
    bool enabled_;
    Clock::time_point start_;
    Clock::time_point shown_;
    bool written_ = false;
};

// One object serves one run: run() is called once and leaves the members in their final state. The
// options, streams and clock are held by reference, so the caller keeps them alive until run()
// returns.
class BatchRun {
public:
    BatchRun(const BatchOptions& options, std::ostream& out, std::ostream& err, bool progress,
             const SeedClock& clock)
        : o_(options), out_(out), err_(err), progress_(progress), clock_(clock),
          stall_(options.stall), run_(options.threads.value_or(0)) {
        // Lets a stop signal end the wait for an input that does not come, such as a pipe without
        // a writer. Reads then give FileText::Stopped, which stoppedReading() turns into the exit
        // status.
        run_.services().stopReadingOn(stopDescriptor());
    }

    // The order matters: what can be refused from the options alone is refused before an output is
    // opened, and outputs are checked before genesis. Past that point evolve() returns no status,
    // and finish() settles the exit code.
    int run() {
        const int prepared = o_.resumeFile ? prepareResume() : prepareSetup(setup_);
        if (prepared != exitRun) {
            return prepared;
        }
        // Ends here without a world or a run. The setup written is the default one changed by
        // --setup and then by --set.
        if (o_.writeSetupFile) {
            return writeWholeFile(run_.services(), *o_.writeSetupFile, writeSetupText(setup_))
                       ? exitRun
                       : fail(exitUsage, "cannot write setup file '" + *o_.writeSetupFile + "'");
        }
        // A stall limit ends every run: the best fitness, a whole number of 0 or more, can
        // fall only so often.
        if (!o_.generations && !o_.seconds && !o_.stall && setup_.getStopAtGeneration() <= 1) {
            // A target alone does not lift this refusal, since the best fitness may never come
            // down to it.
            return fail(exitUsage, "the run would never stop: give --generations or --seconds, "
                                   "or a StopAtGeneration above 1");
        }
        if (o_.tourFile && !setup_.testFlags(flag::ROUTING)) {
            return fail(exitUsage, "--tour: ROUTING is clear, so the plan has no routes");
        }
        if (o_.solutionFile && !setup_.testFlags(flag::ROUTING)) {
            return fail(exitUsage, "--solution: ROUTING is clear, so the plan has no routes");
        }
        if (o_.solutionFile && !setup_.testFlags(flag::RET2DEP)) {
            return fail(exitUsage, "--solution: RET2DEP is clear, so the routes are not closed "
                                   "as a CVRPLIB solution's are");
        }
        // A resumed run is left out because prepareResume() has already read the import file and
        // compared it with the checkpoint's world.
        if (!resumed_ && o_.importFile && !readable(*o_.importFile)) {
            return fail(exitUsage, "--import: cannot open '" + *o_.importFile + "'");
        }
        if (o_.every && !o_.checkpointFile) {
            return fail(exitUsage, "--every: give the --checkpoint FILE to write");
        }
        // Comes before the CSV and the trace are opened, so that a clash is refused while no
        // output has been touched.
        if (const int status = refuseSharedOutputs(); status != exitRun) {
            return status;
        }
        // The CSV and the trace receive lines during the run and are opened now. The other outputs
        // are written at the end, or, for the checkpoint, in one piece each time, so for them a
        // check is enough.
        if (o_.csvFile && !openCsv(*o_.csvFile)) {
            return fail(exitUsage, "--csv: cannot create '" + *o_.csvFile + "'");
        }
        if (o_.traceFile && !trace_.open(*o_.traceFile)) {
            return fail(exitUsage, "--trace: cannot create '" + *o_.traceFile + "'");
        }
        // Checked now rather than after a run of hours.
        if (o_.bestFile && !ReplacingFile::canReplace(*o_.bestFile)) {
            return fail(exitUsage, "--best: cannot write '" + *o_.bestFile + "'");
        }
        if (o_.tourFile && !ReplacingFile::canReplace(*o_.tourFile)) {
            return fail(exitUsage, "--tour: cannot write '" + *o_.tourFile + "'");
        }
        if (o_.solutionFile && !ReplacingFile::canReplace(*o_.solutionFile)) {
            return fail(exitUsage, "--solution: cannot write '" + *o_.solutionFile + "'");
        }
        if (o_.planFile && !ReplacingFile::canReplace(*o_.planFile)) {
            return fail(exitUsage, "--plan: cannot write '" + *o_.planFile + "'");
        }
        if (o_.planCsvFile && !ReplacingFile::canReplace(*o_.planCsvFile)) {
            return fail(exitUsage, "--plan-csv: cannot write '" + *o_.planCsvFile + "'");
        }
        if (o_.operatorStatsFile && !ReplacingFile::canReplace(*o_.operatorStatsFile)) {
            return fail(exitUsage,
                        "--operator-stats: cannot write '" + *o_.operatorStatsFile + "'");
        }
        if (o_.checkpointFile && !ReplacingFile::canReplace(*o_.checkpointFile)) {
            return fail(exitUsage, "--checkpoint: cannot write '" + *o_.checkpointFile + "'");
        }
        // Set before genesis so that the counts cover the whole run. On a resumed run this also
        // turns counting off when --operator-stats is absent, whatever the checkpoint said.
        run_.statistics().operators.collecting = o_.operatorStatsFile.has_value();
        if (!resumed_) {
            if (const int status = readStart(); status != exitRun) {
                return status;
            }
            if (const int status = makeWorld(); status != exitRun) {
                return status;
            }
        } else {
            out_ << genesisText_;
        }
        // A resumed run's seconds go on from those of the run it continues.
        const auto genesisEnded = Clock::now() - std::chrono::duration_cast<Clock::duration>(
                                                     std::chrono::duration<double>(seconds_));
        // Measured after genesis because the route is evaluated in the world. The name set here
        // stays in setup_ and so reaches the checkpoints.
        if (o_.routeFile) {
            setup_.setFileName(*o_.routeFile);
            const RouteResult measured = evaluateRouteFile(run_.world(), setup_);
            if (measured == RouteResult::NotOpened) {
                return fail(exitUsage, "--route: cannot open '" + *o_.routeFile + "'");
            }
            if (measured == RouteResult::Stopped) {
                return stoppedReading("--route", *o_.routeFile);
            }
            // Printed before a rejection is reported, so that whatever the evaluation told stands
            // above the error message.
            out_ << run_.services().takeInformation();
            if (measured == RouteResult::Rejected) {
                return fail(exitUsage, "--route: '" + *o_.routeFile + "' is not a route file");
            }
        }
        evolve(genesisEnded);
        return finish();
    }

private:
    // The file is read first and the --set pairs go over it in the order given, so for a key named
    // in both, --set is applied last. The target is a parameter because prepareResume() fills a
    // separate Setup with it for comparison.
    int prepareSetup(Setup& setup) {
        if (o_.setupFile) {
            std::string text;
            switch (readWholeFile(run_.services(), *o_.setupFile, text)) {
            case FileText::NotOpened:
                return fail(exitUsage, "--setup: cannot read '" + *o_.setupFile + "'");
            case FileText::TooLong:
                return fail(exitUsage, "--setup: " + tooLongMessage(*o_.setupFile));
            case FileText::Stopped:
                return stoppedReading("--setup", *o_.setupFile);
            case FileText::Read:
                readSetupText(setup, text);
                break;
            }
        }
        for (const auto& [key, value] : o_.sets) {
            if (!setParameter(setup, key, value)) {
                return fail(exitUsage, "--set " + key + "=" + value +
                                           ": unknown key or a value it does not take");
            }
        }
        return exitRun;
    }

    // The plan is read now and fitted to the world by genesis.
    int readStart() {
        if (!o_.startFile) {
            return exitRun;
        }
        std::string text;
        switch (readWholeFile(run_.services(), *o_.startFile, text)) {
        case FileText::NotOpened:
            return fail(exitUsage, "--start: cannot read '" + *o_.startFile + "'");
        case FileText::TooLong:
            return fail(exitUsage, "--start: " + tooLongMessage(*o_.startFile));
        case FileText::Stopped:
            return stoppedReading("--start", *o_.startFile);
        case FileText::Read:
            break;
        }
        // Kept as a member because genesis gets a pointer to it, and makeWorld() afterwards asks
        // it for a failure and a fitness.
        start_.emplace(std::move(text), *o_.startFile);
        return exitRun;
    }

    // The run a checkpoint holds, in place of genesis: the setup, the seed and
    // the world are the checkpoint's, and options that would give others are
    // refused, as is a checkpoint of another build or a damaged one.
    int prepareResume() {
        const std::string& name = *o_.resumeFile;
        if (o_.writeSetupFile) {
            return fail(exitUsage, "--write-setup: a resumed run takes its setup from '" + name +
                                       "'; write it from the options that started the run");
        }
        if (o_.routeFile) {
            return fail(exitUsage, "--route: a resumed run measures no route file");
        }
        if (o_.startFile) {
            return fail(exitUsage,
                        "--start: a resumed run's population is the one in '" + name + "'");
        }
        std::string bytes;
        // The explicit bound replaces the default one for text inputs, and keeps a wrongly named
        // huge file from being read to its end.
        switch (readWholeFile(run_.services(), name, bytes, maxCheckpointBytes)) {
        case FileText::NotOpened:
            return fail(exitUsage, "--resume: cannot read '" + name + "'");
        case FileText::TooLong:
            return fail(exitUsage, "--resume: '" + name + "' is longer than any checkpoint");
        case FileText::Stopped:
            return stoppedReading("--resume", name);
        case FileText::Read:
            break;
        }
        RunRecord record;
        // The record goes in holding a watch built from this command line's --stall, and the watch
        // that comes back is taken into stall_ below.
        record.stall = stall_;
        std::string writtenBy;
        // Fills run_ at once and the rest into record. The checks that follow therefore work on a
        // loaded run, but the members of this object change only after the last of them has
        // passed.
        const CheckpointResult read = readCheckpoint(bytes, versionText(), run_, record, writtenBy);
        if (read != CheckpointResult::Read) {
            return fail(exitUsage, "--resume: " + checkpointRefusal(read, name, writtenBy));
        }
        // Setup options may be repeated on a resume as long as they lead to the same setup. They
        // are applied to a fresh Setup, just as a new run would apply them, and the results are
        // compared.
        if (o_.setupFile || !o_.sets.empty()) {
            Setup given;
            if (const int status = prepareSetup(given); status != exitRun) {
                return status;
            }
            // makeWorld() lets the seed change the setup of a new run, so the same must happen
            // here. Otherwise a run started with --seed would not match its own options.
            if (o_.seed) {
                SeedNumber number;
                number.take(*o_.seed, given);
            }
            // Takes the file name out of the comparison: --route changes it in the run's setup
            // after --setup and --set were applied.
            given.setFileName(record.setup.getFileName());
            if (setupBytes(given) != setupBytes(record.setup)) {
                return fail(exitUsage, "--resume: --setup and --set give another setup than the "
                                       "one of the run in '" +
                                           name + "'");
            }
        }
        // The checkpoint holds the seed in use, not the clock reading, so N is turned into its
        // seed before comparing. A run without RNDSEED took no seed from a clock and matches no
        // --seed.
        if (o_.seed &&
            (!record.setup.testFlags(flag::RNDSEED) || clockSeed(*o_.seed) != record.seed)) {
            return fail(exitUsage, "--seed: the run in '" + name + "' was seeded otherwise");
        }
        if (o_.importFile) {
            std::string text;
            if (readWholeFile(run_.services(), *o_.importFile, text) != FileText::Read) {
                return fail(exitUsage, "--import: cannot read '" + *o_.importFile + "'");
            }
            // The content decides, not the name: a moved or renamed copy of the world file is
            // accepted. A checkpoint that names no world file accepts no --import.
            if (record.worldFile.empty() || checksum(text) != record.worldChecksum) {
                return fail(exitUsage, "--import: '" + *o_.importFile +
                                           "' is another world than the one of the run in '" +
                                           name + "'");
            }
        }
        // Counts that began in the middle would not describe the whole run. This looks at the flag
        // the checkpoint restored, so it must come before run() sets the flag from the options.
        if (o_.operatorStatsFile && !run_.statistics().operators.collecting) {
            return fail(exitUsage, "--operator-stats: the run in '" + name +
                                       "' did not count its operators from its start");
        }
        // Every refusal lies behind; from here the record becomes the state that evolve() and
        // later checkpoints go on from.
        setup_ = record.setup;
        seed_ = record.seed;
        stall_ = record.stall;
        seconds_ = record.seconds;
        worldFile_ = record.worldFile;
        worldChecksum_ = record.worldChecksum;
        genesisText_ = record.genesisText;
        startFitness_ = record.startFitness;
        // The limit of the run that wrote the checkpoint ends with it.
        run_.world().setStopAtGeneration(setup_.getStopAtGeneration());
        resumed_ = true;
        return exitRun;
    }

    // Two setups count as equal when their saved forms are the same byte for byte, so the
    // comparison covers whatever a checkpoint would store of them.
    static std::string setupBytes(const Setup& setup) {
        BinaryWriter out;
        writeSetupState(out, setup);
        return out.take();
    }

    // The whole state after the generation just ended, through a file that
    // replaces the last checkpoint only once it is complete.
    bool writeCheckpoint() {
        // An empty worldFile_ means the import file has not been recorded yet, so this happens at
        // the first checkpoint only. A resumed run keeps the name and checksum it took from its
        // record.
        if (!o_.resumeFile && o_.importFile && worldFile_.empty()) {
            // A world file is read again only for a checkpoint, and never from a pipe.
            std::string text;
            std::error_code ignored;
            if (std::filesystem::is_regular_file(*o_.importFile, ignored) &&
                readWholeFile(run_.services(), *o_.importFile, text) == FileText::Read) {
                worldChecksum_ = checksum(text);
            }
            // Recorded even when the file was not read again; the checksum then stays 0.
            worldFile_ = *o_.importFile;
        }
        // Holds what run_ does not know about itself. seconds_ must already be that of the
        // generation just ended, since a resumed run counts on from it.
        RunRecord record;
        record.setup = setup_;
        record.seed = seed_;
        record.seconds = seconds_;
        record.stall = stall_;
        record.worldFile = worldFile_;
        record.worldChecksum = worldChecksum_;
        record.genesisText = genesisText_;
        record.startFitness = startFitness_;
        const std::string bytes = checkpointBytes(versionText(), run_, record);
        ReplacingFile file;
        return file.open(*o_.checkpointFile) &&
               file.write(bytes.data(), bytes.size()) == bytes.size() && file.commit();
    }

    // Two outputs in one file would leave only the one written last.
    int refuseSharedOutputs() {
        // The second members refer to the options themselves, so nothing is copied and an absent
        // option stays visible as an empty optional.
        const std::pair<const char*, const std::optional<std::string>&> outputs[] = {
            {"--csv", o_.csvFile},
            {"--trace", o_.traceFile},
            {"--best", o_.bestFile},
            {"--tour", o_.tourFile},
            {"--solution", o_.solutionFile},
            {"--plan", o_.planFile},
            {"--plan-csv", o_.planCsvFile},
            {"--operator-stats", o_.operatorStatsFile},
            {"--checkpoint", o_.checkpointFile}};
        std::vector<std::pair<std::size_t, FileIdentity>> files; // by their place in outputs
        for (std::size_t i = 0; i < std::size(outputs); ++i) {
            const auto& [option, name] = outputs[i];
            // Only --csv gives "-" a meaning of its own; for the other options it is an ordinary
            // file name.
            if (!name || (std::string_view(option) == "--csv" && *name == "-")) {
                continue;
            }
            const std::optional<FileIdentity> file = ReplacingFile::identityOf(*name);
            if (!file) {
                continue;
            }
            // Compares identities rather than spellings. With --csv a, --best b and --plan a,
            // places 0 and 2 are noted, then place 5 meets the identity noted for 0, and the
            // message names --csv and --plan.
            for (const auto& [earlier, seen] : files) {
                if (seen == *file) {
                    return fail(exitUsage, std::string(outputs[earlier].first) + " '" +
                                               *outputs[earlier].second + "' and " + option + " '" +
                                               *name + "' are the same file");
                }
            }
            files.emplace_back(i, *file);
        }
        return exitRun;
    }

    // A stop signal came while an input was awaited: the program ends without
    // a run and writes no output.
    int stoppedReading(const std::string& option, const std::string& name) {
        // Adds the signal's number to the base status, the same form finish() uses for a run that
        // was stopped.
        return fail(exitSignalled + stopSignal(),
                    option + ": stopped while reading '" + name + "'; no output file written");
    }

    // Standard output is shared with the texts of the run and cannot fail to open; whether it took
    // everything is checked in finish().
    bool openCsv(const std::string& name) {
        if (name == "-") {
            csv_.open(out_);
            return true;
        }
        return csv_.open(name);
    }

    // --seed stands for RNDSEED with the clock at N.
    int makeWorld() {
        // take() also changes setup_, so it has to come before genesis reads the setup. Without
        // --seed, number passes on the clock given to the constructor.
        SeedNumber number;
        if (o_.seed) {
            number.take(*o_.seed, setup_);
        }
        const GenesisReport report =
            run_.genesis(setup_, o_.importFile, number.clock(clock_), start_ ? &*start_ : nullptr);
        // Taken and printed before the result is judged, so that an error message follows what
        // genesis told. It is kept because each checkpoint stores it.
        genesisText_ = run_.services().takeInformation();
        out_ << genesisText_;
        seed_ = report.seed;
        // Trouble with the import file counts as a usage error, while a world that could not be
        // populated ends with exitFatal.
        switch (report.result) {
        case GenesisResult::Created:
            break;
        case GenesisResult::NothingToImport:
        case GenesisResult::ImportRejected:
            return fail(exitUsage, "--import: " + report.failure);
        case GenesisResult::ImportStopped:
            return stoppedReading("--import", *o_.importFile);
        case GenesisResult::Cancelled:
        case GenesisResult::TooFewCities:
        case GenesisResult::NoValidIndividuals:
            return fail(exitFatal, report.failure);
        }
        // Genesis can succeed although the start plan did not; the run is then refused rather than
        // begun without the plan.
        if (start_) {
            if (!start_->failure().empty()) {
                return fail(exitUsage, "--start: " + start_->failure());
            }
            startFitness_ = start_->fitness().value_or(0);
        }
        if (!report.warning.empty()) {
            err_ << "halvane-batch: " << report.warning << '\n';
        }
        // Too few trucks still run: the best plan shows what was left behind.
        const std::string shortfall = fleetShortfall(run_.world(), run_.world().tourCount);
        if (!shortfall.empty()) {
            err_ << "halvane-batch: " << shortfall << '\n';
        }
        return exitRun;
    }

    // The trace line is the CSV line with two more fields. With seed 7, a generation ending 1.2349
    // seconds after genesis adds ",1234,7", the milliseconds being cut, not rounded.
    void logStep(const Figures& figures, Clock::time_point genesisEnded) {
        const std::string fields = figures.csvFields();
        csv_.put(fields + "\n");
        const auto elapsed =
            std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - genesisEnded);
        trace_.put(fields + "," + std::to_string(elapsed.count()) + "," + std::to_string(seed_) +
                   "\n");
    }

    // A stop signal ends the run after the generation in progress. A resumed
    // run's CSV and trace go on from the checkpoint's generation: without the
    // header and the lines the stopped run wrote, so that the two runs' files
    // one after the other are the whole run's.
    void evolve(Clock::time_point genesisEnded) {
        if (!resumed_) {
            csv_.put(std::string(Figures::csvHeader) + "\n");
            trace_.put(std::string(Figures::csvHeader) + ",milliseconds,seed\n");
            logStep(run_.figures(), genesisEnded);
        }
        Progress progress(err_, progress_, resumed_ ? Clock::now() : genesisEnded);
        auto checkpointed = Clock::now();
        const RunLimits limits{o_.generations, o_.target, o_.seconds, o_.stall};
        // The time limits were checked after the checkpoint's generation, by
        // the seconds it records: a run they ended stays ended.
        const World& world = run_.world();
        // Asked only of a resumed run, and before runGenerations(), which would otherwise add a
        // generation to a run that had already used up its time.
        const bool spent =
            resumed_ && (limits.outOfTime(seconds_) ||
                         stall_.stalled(world.populations[world.bestPopulation]->best, seconds_));
        // A signal that came during genesis skips the generations too, but the final checkpoint
        // and the outputs are still written from the population as it stands.
        if (stopSignal() == 0 && !spent) {
            int turns = 0;
            run_.runGenerations(
                limits,
                [&](const Figures& figures) {
                    ++turns;
                    // Set before logging and before the checkpoint, which stores it. On a resumed
                    // run genesisEnded lies back by the recorded time: 90 seconds in the
                    // checkpoint and 10 more now give 100.
                    seconds_ = std::chrono::duration<double>(Clock::now() - genesisEnded).count();
                    logStep(figures, genesisEnded);
                    progress.update(figures, turns);
                    // Looked at only between generations, so the interval is a minimum. With
                    // --every 60 and generations ending 59.9 and 61.2 seconds after the last
                    // checkpoint, the next is written at 61.2.
                    if (o_.every &&
                        std::chrono::duration<double>(Clock::now() - checkpointed).count() >=
                            *o_.every) {
                        // A failed checkpoint is reported but does not end the run. The next one
                        // is tried after a further interval, and the exit status depends on the
                        // last one, written after the loop.
                        if (!writeCheckpoint()) {
                            fail(exitUsage,
                                 "--checkpoint: cannot write '" + *o_.checkpointFile + "'");
                        }
                        // Read anew after writing, so that the time a large checkpoint takes is
                        // not counted toward the next interval.
                        checkpointed = Clock::now();
                    }
                    return stopSignal() == 0;
                },
                genesisEnded, &stall_);
        }
        // Written however the run ended, by a limit or by a signal, so that --resume can go on
        // from the last generation. Without --checkpoint there is nothing to fail and it counts as
        // written.
        checkpointWritten_ = !o_.checkpointFile || writeCheckpoint();
        progress.finish();
        out_ << run_.services().takeInformation();
    }

    // Prints the report first, then settles every output, and only at the end turns the result
    // into an exit status.
    int finish() {
        const World& world = run_.world();
        const Individual& best = world.populations[world.bestPopulation]->individual(0);
        if (o_.report) {
            out_ << reportBestText(best);
            if (setup_.testFlags(flag::RNDSEED)) {
                out_ << "Seed: " << seed_ << '\n';
            }
        }
        if (startFitness_) {
            out_ << startGainText(*startFitness_, best.getFitness()) << '\n';
        }
        for (const std::string& line : statusLines(world, run_.statistics())) {
            out_ << line << '\n';
        }
        // Pushes out buffered text first, so that the stream's state below also reflects a full
        // disk or a closed pipe.
        out_.flush();
        // Each output is written whatever became of the others.
        bool written = true;
        // Reports at once but only remembers the failure, so that one unwritable file does not
        // cost the user the others.
        const auto failed = [&](const std::string& message) {
            fail(exitUsage, message);
            written = false;
        };
        if (!out_) {
            failed("cannot write standard output");
        }
        if (!checkpointWritten_) {
            failed("--checkpoint: cannot write '" + *o_.checkpointFile + "'");
        }
        if (!csv_.finish()) {
            failed("--csv: cannot write '" + *o_.csvFile + "'");
        }
        if (!trace_.finish()) {
            failed("--trace: cannot write '" + *o_.traceFile + "'");
        }
        if (o_.bestFile && !writeWholeFile(run_.services(), *o_.bestFile, bestPlanText(best))) {
            failed("--best: cannot write '" + *o_.bestFile + "'");
        }
        if (o_.tourFile &&
            !writeWholeFile(run_.services(), *o_.tourFile, tourFileText(best, *o_.tourFile))) {
            failed("--tour: cannot write '" + *o_.tourFile + "'");
        }
        if (o_.solutionFile &&
            !writeWholeFile(run_.services(), *o_.solutionFile, solutionFileText(best))) {
            failed("--solution: cannot write '" + *o_.solutionFile + "'");
        }
        // The loading plan is built once for both forms, so the JSON and the CSV describe the same
        // plan.
        if (o_.planFile || o_.planCsvFile) {
            const LoadingPlan plan = loadingPlanOf(best);
            if (o_.planFile &&
                !writeWholeFile(run_.services(), *o_.planFile, loadingPlanJson(plan))) {
                failed("--plan: cannot write '" + *o_.planFile + "'");
            }
            if (o_.planCsvFile &&
                !writeWholeFile(run_.services(), *o_.planCsvFile, loadingPlanCsv(plan))) {
                failed("--plan-csv: cannot write '" + *o_.planCsvFile + "'");
            }
        }
        if (o_.operatorStatsFile &&
            !writeWholeFile(run_.services(), *o_.operatorStatsFile,
                            operatorStatsCsv(run_.statistics().operators))) {
            failed("--operator-stats: cannot write '" + *o_.operatorStatsFile + "'");
        }
        // A failed output outranks a stop signal: a stopped run reports the signal in its status
        // only if everything was written.
        if (!written) {
            return exitUsage;
        }
        const int stoppedBy = stopSignal();
        return stoppedBy == 0 ? exitRun : exitSignalled + stoppedBy;
    }

    // Flushes standard output first, so that the message comes after the text before it when both
    // go to one terminal. It only reports and hands the status back; the caller decides whether to
    // end.
    int fail(int status, const std::string& message) {
        out_.flush();
        err_ << "halvane-batch: " << message << '\n';
        return status;
    }

    const BatchOptions& o_;
    std::ostream& out_;
    std::ostream& err_;
    bool progress_;
    const SeedClock& clock_;
    // Replaced by the seed genesis reports or the checkpoint holds, before any line is logged.
    uint32_t seed_ = fixedSeed;
    Setup setup_;
    std::optional<StartPlan> start_;
    // The start plan's fitness at genesis, which the last line compares with.
    std::optional<int32_t> startFitness_;
    // Lives outside the generation loop because its state goes into each checkpoint and comes back
    // on a resume.
    StallWatch stall_;
    // What a resumed run takes over from the checkpoint.
    bool resumed_ = false;
    // The seconds after genesis at which the last generation ended, as the
    // time limits measured them.
    double seconds_ = 0.0;
    std::string worldFile_;
    uint32_t worldChecksum_ = 0;
    // What genesis told on standard output, which a resumed run tells again.
    std::string genesisText_;
    bool checkpointWritten_ = true;
    HeadlessRun run_;
    StepLog csv_;
    StepLog trace_;
};

} // namespace

int runBatch(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
             bool progress, const SeedClock& clock) {
    // Must stay alive until the end of the function, as BatchRun keeps a reference to the options
    // in it.
    const ParsedOptions parsed = parseBatchOptions(args);
    if (!parsed.error.empty()) {
        err << "halvane-batch: " << parsed.error << '\n';
        return exitUsage;
    }
    if (parsed.options.help || parsed.options.version) {
        out << (parsed.options.help ? batchUsage() : versionText()) << std::flush;
        // The flush above makes a failed write show here, so that help sent to a full disk does
        // not end as a success.
        if (!out) {
            err << "halvane-batch: cannot write standard output\n";
            return exitUsage;
        }
        return exitRun;
    }
    return BatchRun(parsed.options, out, err, progress, clock).run();
}

} // namespace halvane
