#include "soak/soak_case.h"

#include "base/random.h"
#include "engine/cycle.h"
#include "engine/genesis.h"
#include "engine/population.h"
#include "engine/start_plan.h"
#include "engine/statistics.h"
#include "plan/individual.h"
#include "reports/loading_plan.h"
#include "services/headless_services.h"
#include "soak/plan_faults.h"
#include "world/world.h"

#include <algorithm>
#include <initializer_list>

namespace halvane::soak {

namespace {

// The largest fleet a case draws.
constexpr int largestFleet = 12;

// Draws of the soak's own generator, seeded by the case.
class Draw {
public:
    explicit Draw(uint16_t seed) { random_.seedPrimary(seed); }

    int below(int n) { return random_.rnd(static_cast<int16_t>(n)); }
    bool coin() { return below(2) == 1; }
    uint16_t any16() {
        const int high = below(256);
        return static_cast<uint16_t>(high << 8 | below(256));
    }
    uint32_t any32() {
        const uint32_t high = any16();
        return high << 16 | any16();
    }

    template <typename T> T oneOf(std::initializer_list<T> values) {
        return values.begin()[below(static_cast<int>(values.size()))];
    }

    // Mostly small counts, often the largest ones.
    uint16_t rate() {
        switch (below(8)) {
        case 0:
        case 1:
        case 2:
            return 0;
        case 3:
        case 4:
            return static_cast<uint16_t>(1 + below(20));
        case 5:
            return oneOf<uint16_t>({32767, 32768});
        case 6:
            return 65535;
        default:
            return any16();
        }
    }

    int16_t edge(int kind) {
        switch (kind) {
        case 0: // tiny, empty or even negative
            return oneOf<int16_t>({-32768, -1, 0, 1, 2, 5, 49});
        case 1: // ordinary
            return static_cast<int16_t>(100 + below(901));
        case 2: // huge
            return oneOf<int16_t>({32767, static_cast<int16_t>(30000 + below(2768))});
        default: // any mix of the three
            return edge(below(3));
        }
    }

private:
    Random random_;
};

// Under ALTPOP and ANNEALING a rejected generation keeps the parents but takes
// its count from the offspring, bringing back slots that are not in order.
bool rejected(const World& world, double before, double after) {
    return world.testFlags(flag::ALTPOP) && world.testFlags(flag::ANNEALING) && before > 0.0 &&
           after == before;
}

// Without ALTPOP the parents stay among the offspring, and only DESTRMUT
// changes them in place (its best too, unless GOLDCAGE spares it): otherwise
// no generation may lose the best plan it started with.
bool keepsItsBest(const World& world) {
    return !world.testFlags(flag::ALTPOP) &&
           (!world.testFlags(flag::DESTRMUT) || world.testFlags(flag::GOLDCAGE));
}

void prefix(std::vector<std::string>& faults, const std::string& when) {
    for (std::string& fault : faults) {
        fault.insert(0, when + ": ");
    }
}

// A fatal message names the case before the process ends.
class CaseServices : public HeadlessServices {
public:
    explicit CaseServices(const std::string& name) : name_(name) {}
    [[noreturn]] void fatal(const std::string& message) override {
        HeadlessServices::fatal(name_ + ": " + message);
    }

private:
    const std::string& name_;
};

} // namespace

halvane::Setup drawSetup(uint16_t seed, int16_t maxCities) {
    Draw d(seed);
    halvane::Setup s;
    s.setFlagWord(d.any32() & ~flag::RNDSEED);
    s.setCities(d.oneOf<int16_t>({5, maxCities, static_cast<int16_t>(5 + d.below(maxCities - 4)),
                                  static_cast<int16_t>(5 + d.below(maxCities - 4))}));
    s.setTrucks(static_cast<int16_t>(1 + d.below(4)));
    const int truckKind = d.below(4);
    s.setTruckSize(Triple{d.edge(truckKind), d.edge(truckKind), d.edge(truckKind)});
    s.setMaxIndividuals(d.oneOf<int16_t>({1, 2, 128, static_cast<int16_t>(1 + d.below(128))}));
    s.setMatePoolSize(
        d.oneOf<int16_t>({-32768, -1, 0, 1, 2, 512, static_cast<int16_t>(1 + d.below(512))}));
    s.setGenerationLag(d.oneOf<int16_t>({-5, 0, 3, 300, 32767}));
    s.setStopAtGeneration(d.oneOf<int32_t>({0, 0, 0, 1, 2, 3, 100000}));
    s.setAlpha(d.oneOf({0.0001, 0.05, 0.5, 0.999, 1.0}));
    s.setSigma(d.oneOf({-3.0, 0.0, 0.5, 5.0, 1e6}));
    s.setNiche(d.oneOf<int16_t>({-1, 0, 1, 5, 1000}));
    s.setOrOpt(static_cast<int16_t>(d.below(6)));
    s.setStartTemperature(d.oneOf({-5.0, 0.0, 1.0, 100.0, 1e9}));
    // Never 1.0: an unchanged temperature then tells a rejected generation.
    s.setAnnealFactor(d.oneOf({0.5, 0.95, 1.5}));
    s.setDisturb(static_cast<int16_t>(d.below(10)));
    s.setInversion(d.rate());
    s.setTranslocation(d.rate());
    s.setSwap(d.rate());
    s.setTAP(d.rate());
    s.setPMX(d.rate());
    s.setOrder(d.rate());
    s.setCyclic(d.rate());
    s.setOrientation(d.rate());
    s.setLocation(d.rate());
    s.setSwapAssignMutation(d.rate());
    s.setInvertAssignMutation(d.rate());
    s.setTranslocAssignMutation(d.rate());
    s.setXOver(d.rate());
    s.setHeuristicMutation(d.rate());
    s.setHeuristicPack(d.rate());
    s.setMixer(static_cast<int16_t>(d.coin() ? d.rate() : -int{d.rate()} / 2));
    // The flag word above draws CROSSOPT, PACKMOVE, GRANULAR and MAXSPACE too.
    s.setNeighbours(d.oneOf<int16_t>({1, 2, 10, 127}));
    // Every ruin and recreate child is a walk of 100 steps: a few per generation.
    s.setRuin(d.oneOf<uint16_t>({0, 0, 1, 6}));
    s.setRuinSize(d.oneOf<int16_t>({1, 3, 10, 127}));
    // EAX children cross closed routes of one truck; the drawn flag word
    // often opens them (RET2DEP clear) or adds trucks, where they are copies.
    s.setEAX(d.oneOf<uint16_t>({0, 0, 5, 40}));
    // Split children cross whole fleets without PACKING; elsewhere they are copies.
    s.setSplit(d.oneOf<uint16_t>({0, 0, 5, 30}));
    // A savings plan leads the first population of a fleet with closed routes and no PACKING.
    s.setSavings(static_cast<int16_t>(d.below(2)));
    // Moves between trucks with masses and no PACKING may skip the overloading ones.
    s.setMassCheck(static_cast<int16_t>(d.below(2)));
    // The improvement phase may leave the members it improved before alone.
    s.setSettled(static_cast<int16_t>(d.below(2)));
    // Survivors chosen by fitness and distance to their nearest members.
    s.setDiversity(d.oneOf<int16_t>({0, 0, 1, 5}));
    // The granular passes may look only at the cities a change touched, and
    // end with 3-opt moves on closed routes.
    s.setFocus(static_cast<int16_t>(d.below(2)));
    s.setThreeOpt(static_cast<int16_t>(d.below(2)));
    // Eliminate children take a route out of a fleet's valid plan with masses;
    // elsewhere they are copies.
    s.setEliminate(d.oneOf<uint16_t>({0, 0, 5, 30}));
    // With masses and no PACKING, trucks may also be bound by their volume.
    s.setCargoVolume(static_cast<int16_t>(d.below(2)));
    // The share SUPPORT asks for; the flag word draws SUPPORT and DELIVERY.
    s.setSupportShare(d.oneOf<int16_t>({1, 50, 75, 100}));
    if (d.below(4) == 0) {
        s.setFleet(static_cast<int16_t>(1 + d.below(largestFleet)));
    }
    // Whole-truck loadings may end in a bounded tree search.
    s.setLoadingTree(d.oneOf<int16_t>({0, 0, 1, 300}));
    // CROSSOPT takes every member to a local optimum of the moves between
    // trucks (under PACKING packing the trucks a move touches again), and so
    // does PACKMOVE, whose candidates SUPPORT and DELIVERY mostly turn down
    // only once the trucks are packed again: up to 40 cities keep such a case
    // to seconds, not minutes.
    if (s.testFlags(flag::CROSSOPT) ||
        (s.testFlags(flag::PACKMOVE) && s.testFlags(flag::SUPPORT | flag::DELIVERY))) {
        s.setCities(std::min<int16_t>(s.getCities(), 40));
    }
    return s;
}

MassDraw drawMasses(uint16_t seed) {
    // A generator of its own, so that the setup's draws stay as they were.
    Draw d(static_cast<uint16_t>(seed ^ 0x5A5Au));
    MassDraw masses;
    if (d.coin()) {
        masses.capacity = d.oneOf<int32_t>({1, 10, 100, 1000});
        masses.most = d.oneOf<int16_t>({0, 1, static_cast<int16_t>(masses.capacity / 4),
                                        static_cast<int16_t>(masses.capacity),
                                        static_cast<int16_t>(2 * masses.capacity)});
        masses.seed = d.any16();
    }
    return masses;
}

PackDraw drawPacks(uint16_t seed) {
    Draw d(static_cast<uint16_t>(seed ^ 0xC3C3u));
    PackDraw packs;
    if (d.below(3) == 0) {
        packs.most = d.oneOf<int16_t>({1, 2, 3});
        packs.depotPack = d.coin();
        packs.fragileShare = d.oneOf<int16_t>({0, 10, 50, 100});
        packs.seed = d.any16();
    }
    return packs;
}

namespace {

void giveMasses(World& world, const MassDraw& masses) {
    Draw d(masses.seed);
    world.massCapacity = masses.capacity;
    for (int c = 1; c < world.getCities(); ++c) {
        world.cities[static_cast<std::size_t>(c)].mass = d.below(masses.most + 1);
    }
}

// A smaller edge: the city's own cut by up to three, but never below 1.
int16_t cutEdge(Draw& d, int16_t edge) {
    return edge <= 1 ? edge : static_cast<int16_t>(std::max(1, edge / (1 + d.below(3))));
}

void giveSeveralPacks(World& world, const PackDraw& draw, const MassDraw& masses) {
    Draw d(draw.seed);
    PackTable& table = world.items;
    table.clear();
    table.typeNames = {"A", "B"};
    for (int c = 0; c < world.getCities(); ++c) {
        table.firstOf.push_back(static_cast<int32_t>(table.packs.size()));
        const Placement& own = world.cities[static_cast<std::size_t>(c)].pack;
        const int count = c == 0 ? (draw.depotPack ? 1 : 0) : 1 + d.below(draw.most);
        for (int k = 0; k < count; ++k) {
            Placement p = own;
            p.id = static_cast<int16_t>(table.packs.size());
            if (k > 0) {
                p.size = {cutEdge(d, p.size.x), cutEdge(d, p.size.y), cutEdge(d, p.size.z)};
            }
            table.packs.push_back(p);
            table.city.push_back(static_cast<int16_t>(c));
            table.mass.push_back(c != 0 && masses.capacity > 0 ? d.below(masses.most + 1) : 0);
            table.fragile.push_back(static_cast<uint8_t>(d.below(100) < draw.fragileShare ? 1 : 0));
            table.type.push_back(static_cast<int16_t>(k > 0 ? 1 : 0));
        }
    }
    table.firstOf.push_back(static_cast<int32_t>(table.packs.size()));
}

// The best plan, written as a loading plan and read back as a start plan,
// fits its own world and makes a valid member.
std::vector<std::string> startFaults(const World& world, const Individual& best) {
    StartPlan start(loadingPlanJson(loadingPlanOf(best)), "best.json");
    Individual member(world);
    member.assign(best);
    start.place(member);
    if (!start.failure().empty()) {
        return {"the best plan is refused as a start: " + start.failure()};
    }
    member.evaluate();
    std::vector<std::string> faults;
    if (member.getFitness() != start.fitness()) {
        faults.push_back("the start plan's fitness " + std::to_string(*start.fitness()) +
                         " is not its member's " + std::to_string(member.getFitness()));
    }
    const OwnedPopulation checked = makePopulation(world);
    checked->appendToAlternative(member);
    for (std::string& fault : populationFaults(*checked, false)) {
        faults.push_back(std::move(fault));
    }
    prefix(faults, "the best plan as a start");
    return faults;
}

} // namespace

bool giveLoads(World& world, const halvane::Setup& setup, Random& random, Statistics& statistics,
               const MassDraw& masses, const PackDraw& packs) {
    if (masses.capacity == 0 && packs.most == 0) {
        return true;
    }
    if (masses.capacity > 0) {
        giveMasses(world, masses);
    }
    if (packs.most > 0) {
        giveSeveralPacks(world, packs, masses);
    }
    return repopulate(world, setup, random, statistics);
}

CaseOutcome runCase(const std::string& name, const halvane::Setup& drawn, int generations,
                    const std::function<void()>& generationEnded, const MassDraw& masses,
                    const PackDraw& packs) {
    CaseOutcome outcome;
    halvane::Setup setup = drawn;
    CaseServices services(name);
    World world(services);
    NullDisplay display;
    Statistics statistics(display);
    Random random;
    AcceptingDialogs dialogs;
    const GenesisResult result =
        genesis(GenesisMode::New, world, setup, statistics, random, dialogs);
    if (result == GenesisResult::NoValidIndividuals || result == GenesisResult::TooFewCities) {
        outcome.skipped = true;
        return outcome;
    }
    if (result != GenesisResult::Created) {
        outcome.faults.push_back("genesis did not create the world");
        return outcome;
    }
    if (!giveLoads(world, setup, random, statistics, masses, packs)) {
        outcome.faults.push_back("the world with masses or packs has no population");
        return outcome;
    }
    const Population& population = *world.populations[0];
    outcome.faults = populationFaults(population, true);
    prefix(outcome.faults, "after genesis");
    world.start();
    while (outcome.faults.empty() && outcome.generations < generations && world.running != 0) {
        const double temperature = population.temperature;
        const int32_t best = population.best;
        runGeneration(world, random, statistics);
        ++outcome.generations;
        if (generationEnded) {
            generationEnded();
        }
        outcome.faults =
            populationFaults(population, !rejected(world, temperature, population.temperature));
        if (keepsItsBest(world) && population.count > 0 && population.best > best) {
            outcome.faults.push_back("the best rose from " + std::to_string(best) + " to " +
                                     std::to_string(population.best));
        }
        prefix(outcome.faults, "generation " + std::to_string(population.generation));
    }
    // With both halves clear a plan holds nothing to read back.
    if (outcome.faults.empty() && population.count > 0 &&
        world.testFlags(flag::ROUTING | flag::PACKING)) {
        outcome.faults = startFaults(world, population.individual(0));
    }
    return outcome;
}

} // namespace halvane::soak
