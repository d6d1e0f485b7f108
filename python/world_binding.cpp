/*
 * Gives Python its worlds: genesis or a checkpoint makes an Engine, run() evolves it in place, and
 * save() writes it out. makeWorld() and resume() fill a fresh Engine and return it only when it is
 * complete, so a failure leaves no half-made world behind. Running and saving pass through
 * Engine::idle(), reading the best plan or the generation through Engine::readable(); both judge
 * by the runner mark, which a Runner object sets for the length of a run. Bad arguments and
 * unusable files raise ValueError, while a genesis that cannot produce a population raises
 * EngineFatal.
 */
#include "bindings.h"
#include "plan_result.h"
#include "python_services.h"

#include "base/compression.h"
#include "batch/build_info.h"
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
#include "services/file_text.h"
#include "services/replacing_file.h"
#include "world/world.h"

#include <pybind11/stl.h>

#include <cmath>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace py = pybind11;

namespace halvane::python {

namespace {

// A world with everything its evolution runs on, as halvane-batch holds it.
struct Engine {
    // The run takes over the services; the texts they gather come back through
    // run.services().takeInformation().
    HeadlessRun run{1, std::make_unique<PythonServices>()};
    std::string messages; // every information text since genesis
    uint32_t seed = fixedSeed;
    // The start plan's fitness as genesis evaluated it; absent without one.
    std::optional<int32_t> startFitness;
    // What a checkpoint keeps besides the evolution: the setup genesis took,
    // what it told, and the world file with its CRC-32.
    Setup setup;
    std::string genesisText;
    // Stays empty, with a checksum of 0, when genesis had no import file.
    std::string worldFile;
    uint32_t worldChecksum = 0;
    // The thread a run is under way in. A generation runs without the GIL, so
    // another thread must not touch the world meanwhile; between generations,
    // in the callback, the running thread reads it.
    std::optional<std::thread::id> runner;

    // Passes when no run is under way or when the caller is the running thread itself, which is
    // how a callback can read world.best in the middle of a run.
    Engine& readable() {
        if (runner && *runner != std::this_thread::get_id()) {
            throw std::runtime_error("the world is running in another thread");
        }
        return *this;
    }
    // Stricter than readable(), which has already thrown for another thread: a runner still set
    // here must be the calling thread, so the call comes from inside the run's own callback.
    Engine& idle() {
        if (readable().runner) {
            throw std::runtime_error("a run's callback cannot run the world again");
        }
        return *this;
    }
    const World& world() const { return run.world(); }
    // Relies on position 0 of the best population holding its best individual.
    const Individual& best() const {
        return world().populations[world().bestPopulation]->individual(0);
    }
    // Appends, so the texts of later runs follow the genesis text that makeWorld() or resume() put
    // there first.
    void collectMessages() { messages += run.services().takeInformation(); }
};

// The history starts with the figures from before the run, so a run of 5 generations gives 6
// entries.
struct RunResult {
    PlanResult best;
    std::vector<Figures> history;
};

// The plan of a start file, as halvane-batch --start reads it.
std::optional<StartPlan> startPlan(const std::optional<std::string>& start) {
    if (!start) {
        return std::nullopt;
    }
    // Binary, so that the plan's text arrives byte for byte on every platform.
    std::ifstream in(*start, std::ios::binary);
    if (!in.is_open()) {
        throw py::value_error("cannot open '" + *start + "'");
    }
    std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    return StartPlan(std::move(text), *start);
}

// A world by genesis: a seed stands for RNDSEED with the clock at that
// reading, as halvane-batch --seed takes it; a start plan as its --start.
std::unique_ptr<Engine> makeWorld(Setup setup, const std::optional<std::string>& path,
                                  const std::optional<int64_t>& seed,
                                  const std::optional<std::string>& start) {
    SeedNumber number;
    if (seed) {
        // The range is checked in 64 bits before the cast, which would otherwise turn 4294967296
        // into 0 and -1 into 4294967295.
        if (*seed < 0 || *seed > int64_t{UINT32_MAX}) {
            throw py::value_error("seed must be an integer from 0 to 4294967295");
        }
        // Works on this function's own copy of the setup, so the Setup object in Python stays as
        // it was.
        number.take(static_cast<uint32_t>(*seed), setup);
    }
    if (path) {
        if (path->empty() || path->size() > Setup::maxFileName) {
            throw py::value_error("an import file's name is 1 to 127 characters long");
        }
        // Opening the file once beforehand tells a missing or unreadable file apart from one that
        // genesis reads and rejects.
        if (!std::ifstream(*path).is_open()) {
            throw py::value_error("cannot open '" + *path + "'");
        }
    }
    // The plan lives here and genesis gets a pointer to it, so its failure or its fitness can be
    // read back from it below.
    std::optional<StartPlan> plan = startPlan(start);
    auto engine = std::make_unique<Engine>();
    const GenesisReport report =
        engine->run.genesis(setup, path, number.clock(), plan ? &*plan : nullptr);
    // Taken before the result is looked at, because a rejected import has its reason in these
    // texts; otherwise the same string becomes both messages and genesisText.
    const std::string messages = engine->run.services().takeInformation();
    switch (report.result) {
    case GenesisResult::Created:
        break;
    case GenesisResult::ImportRejected: {
        // The reader's message, without the line feed the information texts end with.
        const std::string said = messages.substr(0, messages.find_last_not_of('\n') + 1);
        // With no text, or nothing but line feeds, find_last_not_of gives npos, npos + 1 wraps to
        // 0 and the message comes out empty, so the report's own failure text steps in.
        throw py::value_error(said.empty() ? report.failure : said);
    }
    case GenesisResult::NothingToImport:
    case GenesisResult::ImportStopped:
        throw py::value_error(report.failure);
    case GenesisResult::Cancelled:
    case GenesisResult::TooFewCities:
    case GenesisResult::NoValidIndividuals:
        throw EngineFatal(report.failure);
    }
    // Genesis can report Created and still have a plan that failed, so the plan is asked
    // separately.
    if (plan && !plan->failure().empty()) {
        throw py::value_error(plan->failure());
    }
    engine->startFitness = plan ? plan->fitness() : std::nullopt;
    engine->messages = messages;
    engine->seed = report.seed;
    engine->setup = setup;
    engine->genesisText = messages;
    if (path) {
        // The file is read again as raw bytes for its CRC-32; the engine keeps only the name and
        // the checksum, not the contents.
        std::ifstream in(*path, std::ios::binary);
        const std::string text{std::istreambuf_iterator<char>(in),
                               std::istreambuf_iterator<char>()};
        engine->worldFile = *path;
        engine->worldChecksum = checksum(text);
    }
    // PyErr_WarnEx gives a nonzero value when Python's warning filters turn the warning into an
    // exception. That exception is already set, so it is passed on, and the finished engine is
    // dropped with it.
    if (!report.warning.empty() &&
        PyErr_WarnEx(PyExc_RuntimeWarning, report.warning.c_str(), 1) != 0) {
        throw py::error_already_set();
    }
    return engine;
}

// Marks the thread a run is under way in, until the run ends however it does.
class Runner {
public:
    // idle() throws before the mark is set, so a refused second run never completes a Runner, and
    // no destructor clears the mark of the run under way.
    explicit Runner(Engine& engine) : engine_(engine.idle()) {
        engine_.runner = std::this_thread::get_id();
    }
    // Also reached when an exception from the callback or Ctrl+C unwinds through run(), so the
    // world can be run again afterwards.
    ~Runner() { engine_.runner.reset(); }
    // A copy's destructor would clear the mark while the run is still going.
    Runner(const Runner&) = delete;
    Runner& operator=(const Runner&) = delete;

private:
    Engine& engine_;
};

// Checks every argument before it changes anything, evolves the world in the calling thread with
// the GIL released, then gathers the texts and builds the result with the GIL held again.
RunResult run(Engine& e, std::optional<int> generations, std::optional<double> seconds,
              std::optional<double> target, int threads, const py::object& callback,
              std::optional<double> stall) {
    if (generations && *generations < 1) {
        throw py::value_error("generations must be 1 or more");
    }
    // isfinite turns down NaN and the infinities, which as a limit would never be reached.
    if (seconds && !(std::isfinite(*seconds) && *seconds >= 0.0)) {
        throw py::value_error("seconds must be a finite number of 0 or more");
    }
    // Negative targets pass, unlike negative times.
    if (target && !std::isfinite(*target)) {
        throw py::value_error("target must be a finite number");
    }
    if (stall && !(std::isfinite(*stall) && *stall >= 0.0)) {
        throw py::value_error("stall must be a finite number of 0 or more");
    }
    if (threads < 0) {
        throw py::value_error("threads must be 0 (one per core) or more");
    }
    // Asked before the world is read and the thread count is changed; Runner asks again when it
    // sets the mark.
    e.idle();
    // A target alone is not enough, because the fitness may never fall that far. A
    // StopAtGeneration of 1 or less counts as no limit: with 500 and no arguments the run is
    // accepted, with 0 or 1 it is refused.
    if (!generations && !seconds && !stall && e.world().getStopAtGeneration() <= 1) {
        throw py::value_error("the run would never stop: give generations or seconds, "
                              "or a StopAtGeneration above 1");
    }
    // Set on every call, so the count of an earlier run does not carry over: without the argument
    // it goes back to 0, one per core.
    e.run.workers().setThreads(threads);
    std::vector<Figures> history{e.run.figures()};
    {
        // Declared before the GIL is released, so that on the way out the GIL is taken back first
        // and the mark cleared second. The mark thus changes only under the GIL, which is what
        // lets another Python thread read it in readable().
        const Runner runner(e);
        // The generations run without the GIL, the callback with it.
        const py::gil_scoped_release released;
        // The limits are filled by position, and their order (generations, target, seconds, stall)
        // is not that of this function's parameters, where seconds comes before target.
        e.run.runGenerations(RunLimits{generations, target, seconds, stall},
                             [&](const Figures& figures) {
                                 // Needed for the cast, the callback and the signal check; it is
                                 // given back when the lambda returns or throws.
                                 const py::gil_scoped_acquire held;
                                 history.push_back(figures);
                                 // Any false answer stops the run but None, which a callback
                                 // without a return statement gives.
                                 if (!callback.is_none()) {
                                     // The cast copies the figures, so an object the callback
                                     // keeps stays valid when the history grows and moves its
                                     // items.
                                     const py::object answer = callback(py::cast(history.back()));
                                     // py::bool_ applies Python's own truth test, by which None is
                                     // false too, so None has to be let through first.
                                     if (!answer.is_none() && !py::bool_(answer)) {
                                         return false;
                                     }
                                 }
                                 // Ctrl+C stops the run here, after the generation in progress.
                                 if (PyErr_CheckSignals() != 0) {
                                     // The signal handler has already set the exception,
                                     // KeyboardInterrupt by default, and this carries it through
                                     // runGenerations and out of run(). No result is returned, but
                                     // the world keeps its population. Python handles signals only
                                     // in its main thread, so a run in another thread does not
                                     // stop here.
                                     throw py::error_already_set();
                                 }
                                 return true;
                             });
    }
    // The block above has ended, so the GIL is held and the mark cleared before the plan is read.
    e.collectMessages();
    return RunResult{PlanResult(e.best()), std::move(history)};
}

// The whole state, as halvane-batch --checkpoint writes it.
void save(Engine& e, const std::string& path) {
    // Refuses a call from a run's callback too: a checkpoint is written only between runs.
    e.idle();
    RunRecord record;
    record.setup = e.setup;
    record.seed = e.seed;
    record.worldFile = e.worldFile;
    record.worldChecksum = e.worldChecksum;
    record.genesisText = e.genesisText;
    record.startFitness = e.startFitness;
    // The bytes are complete in memory before the file is opened, so a failure while making them
    // does not touch the file.
    const std::string bytes = checkpointBytes(versionText(), e.run, record);
    ReplacingFile file;
    // The steps depend on this order, and || stops at the first failure: commit() is not reached
    // after a failed open or a short write.
    if (!file.open(path) || file.write(bytes.data(), bytes.size()) != bytes.size() ||
        !file.commit()) {
        throw py::value_error("cannot write '" + path + "'");
    }
}

// The mirror of save(): readCheckpoint() restores the evolution into the run and the rest into a
// RunRecord, whose fields are copied into the engine one by one. A field added to the record has
// to be set in both functions.
std::unique_ptr<Engine> resume(const std::string& path) {
    auto engine = std::make_unique<Engine>();
    std::string bytes;
    // The limit keeps a huge file from being read into memory whole.
    switch (readWholeFile(engine->run.services(), path, bytes, maxCheckpointBytes)) {
    case FileText::Read:
        break;
    case FileText::TooLong:
        throw py::value_error("'" + path + "' is longer than any checkpoint");
    case FileText::NotOpened:
    case FileText::Stopped:
        throw py::value_error("cannot open '" + path + "'");
    }
    RunRecord record;
    std::string writtenBy;
    // save() passes the same versionText(), so the two can be compared; writtenBy comes back for
    // the text of a refusal.
    const CheckpointResult read =
        readCheckpoint(bytes, versionText(), engine->run, record, writtenBy);
    if (read != CheckpointResult::Read) {
        throw py::value_error(checkpointRefusal(read, path, writtenBy));
    }
    engine->setup = record.setup;
    engine->seed = record.seed;
    engine->genesisText = record.genesisText;
    engine->messages = record.genesisText;
    engine->worldFile = record.worldFile;
    engine->worldChecksum = record.worldChecksum;
    engine->startFitness = record.startFitness;
    return engine;
}

} // namespace

// None of these classes gets a Python constructor: a World comes from random, import_file or
// resume, a Result from run, and the fields are read-only.
void bindWorld(py::module_& m) {
    py::class_<Figures>(m, "Figures", "The figures of a generation, as halvane-batch's CSV.")
        .def_readonly("generation", &Figures::generation)
        .def_readonly("best", &Figures::best)
        .def_readonly("mean", &Figures::mean)
        .def_readonly("poor", &Figures::poor)
        .def_readonly("indivs", &Figures::indivs)
        .def_readonly("dupes", &Figures::dupes)
        .def_readonly("temperature", &Figures::temperature)
        .def("__repr__", [](const Figures& f) {
            return "Figures(generation=" + std::to_string(f.generation) +
                   ", best=" + std::to_string(f.best) + ", mean=" + std::to_string(f.mean) + ")";
        });
    py::class_<RunResult>(m, "Result", "What a run gives: the best plan and the figures.")
        .def_readonly("best", &RunResult::best)
        .def_readonly("history", &RunResult::history,
                      "the figures before the run, then after each generation");

    // The unique_ptr holder matches what makeWorld() and resume() return, so Python takes over the
    // engine and destroys it with the last reference.
    py::class_<Engine, std::unique_ptr<Engine>>(m, "World",
                                                "A world and its population, made by genesis.")
        .def_static(
            "random",
            [](const Setup& setup, std::optional<int64_t> seed, const py::object& start) {
                return makeWorld(setup, std::nullopt, seed, optionalPath(start));
            },
            py::arg("setup"), py::arg("seed") = py::none(), py::arg("start") = py::none(),
            "A random world, as halvane-batch; seed as its --seed (RNDSEED with the clock at "
            "seed), None for the fixed start (or the clock's, with RNDSEED set); start a plan "
            "file for the first population, as --start (ValueError for one that does not fit).")
        .def_static(
            "import_file",
            [](const py::object& path, const Setup& setup, std::optional<int64_t> seed,
               const py::object& start) {
                // The path is all that differs from random: given one, genesis imports the file
                // instead of drawing a world.
                return makeWorld(setup, pathText(path), seed, optionalPath(start));
            },
            py::arg("path"), py::arg("setup"), py::arg("seed") = py::none(),
            py::arg("start") = py::none(),
            "A world from a native, TSPLIB or VRPLIB file, as halvane-batch --import; "
            "ValueError with the reader's message for a file it rejects; start as for random.")
        .def_property_readonly("best", [](Engine& e) { return PlanResult(e.readable().best()); })
        .def_property_readonly("generation",
                               [](Engine& e) { return e.readable().run.figures().generation; })
        .def_property_readonly(
            "seed", [](const Engine& e) { return e.seed; },
            "the seed genesis took (halvane-batch's Seed: line; 1 without "
            "RNDSEED)")
        .def_property_readonly(
            "start_fitness", [](const Engine& e) { return e.startFitness; },
            "the start plan's fitness at genesis (halvane-batch's Start plan: line); None "
            "without one")
        .def_property_readonly(
            "setup", [](const Engine& e) { return Setup(e.world()); },
            "the world's own copy of the parameters (counts in use)")
        .def_property_readonly(
            "cities",
            [](const Engine& e) {
                // Built anew at each access, so changing the list in Python does not change the
                // world.
                std::vector<std::pair<int, int>> cities;
                for (int c = 0; c < e.world().getCities(); ++c) {
                    const City& city = e.world().cities[static_cast<std::size_t>(c)];
                    cities.emplace_back(city.x, city.y);
                }
                return cities;
            },
            "each city's drawing coordinates (x, y), the depot first")
        .def_property_readonly(
            "messages", [](const Engine& e) { return e.messages; },
            "the information texts since genesis")
        .def(
            "save", [](Engine& e, const py::object& path) { save(e, pathText(path)); },
            py::arg("path"),
            "Writes the whole state of the world and its run to a checkpoint, as halvane-batch "
            "--checkpoint; halvane.resume and halvane-batch --resume continue it.");

    m.def(
        "resume", [](const py::object& path) { return resume(pathText(path)); }, py::arg("path"),
        "The world of a checkpoint (World.save's or halvane-batch --checkpoint's), to run on as "
        "if it had never stopped; ValueError for a checkpoint of another build, a truncated or "
        "altered one.");

    // There is no call guard to release the GIL here, because run() checks its arguments and sets
    // the runner mark under it and releases it only around the generations.
    m.def("run", &run, py::arg("world"), py::arg("generations") = py::none(),
          py::arg("seconds") = py::none(), py::arg("target") = py::none(), py::arg("threads") = 0,
          py::arg("callback") = py::none(), py::arg("stall") = py::none(),
          R"(Evolves the world and returns a Result.

generations: run until the population has made that many steps (genesis made
the first), as halvane-batch --generations; seconds: stop after the first
generation that ends that long after the call; target: stop once the best
fitness is at most this number, as --target; stall: stop once the best fitness
has not fallen for that many seconds, as --stall. callback(figures) is called after
every generation, may read world.best and world.generation, and stops the run
by returning a false value other than None (False, 0, "", []...). Ctrl+C stops
after the generation in progress and raises KeyboardInterrupt; world.best
still gives the plan.)");
}

} // namespace halvane::python
