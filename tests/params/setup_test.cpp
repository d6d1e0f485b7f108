/*
 * Pins what the record itself guarantees without text or files: its defaults, the limits its
 * setters enforce, and the bit operations on its flag word. A value out of range is replaced by
 * the nearest limit with no error, so the tests set a value and read it back. Integer limits run
 * through one table, while floating values, the file name and the flags have tests of their own.
 */
#include "params/setup.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>

namespace halvane {
namespace {

TEST(Setup, DefaultsOfAFreshRecord) {
    const halvane::Setup setup;
    // Five bits are set here, matching the five keyword lines at the end of the default setup
    // text. A change to this word changes that text as well.
    EXPECT_EQ(setup.getFlags(), 0xA013u);
    EXPECT_EQ(setup.getTruckSize(), (Triple{500, 300, 300}));
    // Inside the record, no file is an empty name; the word nofile appears when the record is
    // written.
    EXPECT_TRUE(setup.getFileName().empty());
    EXPECT_EQ(setup.getMigration(), 0);
    EXPECT_EQ(setup.getCities(), 30);
    EXPECT_EQ(setup.getMaxIndividuals(), 30);
    EXPECT_EQ(setup.getMatePoolSize(), 100);
}

// The function both sets and reads back, so one table can cover fields with different setters and
// types. The int result is wide enough for the 32-bit StopAtGeneration as well as the 16-bit
// fields.
struct ClampCase {
    const char* what;
    std::function<int(Setup&)> setAndGet;
    int expected;
};

// Must stay in the namespace of ClampCase for GoogleTest to find it; it labels a case by its field
// and input.
void PrintTo(const ClampCase& c, std::ostream* os) {
    *os << c.what;
}

class SetupClamp : public testing::TestWithParam<ClampCase> {};

// Each case gets a fresh record, so no result depends on an earlier setter call.
TEST_P(SetupClamp, SetterCorrectsSilently) {
    halvane::Setup setup;
    EXPECT_EQ(GetParam().setAndGet(setup), GetParam().expected) << GetParam().what;
}

INSTANTIATE_TEST_SUITE_P(Integers, SetupClamp,
                         testing::Values(ClampCase{"Cities 4",
                                                   [](Setup& s) {
                                                       // Cities runs from 5 to 128. This case and the next
                                                       // sit one step outside each end, where an off-by-one
                                                       // in the limit would show.
                                                       s.setCities(4);
                                                       return s.getCities();
                                                   },
                                                   5},
                                         ClampCase{"Cities 129",
                                                   [](Setup& s) {
                                                       s.setCities(129);
                                                       return s.getCities();
                                                   },
                                                   128},
                                         ClampCase{"Trucks 0",
                                                   [](Setup& s) {
                                                       s.setTrucks(0);
                                                       return s.getTrucks();
                                                   },
                                                   1},
                                         ClampCase{"Trucks -3",
                                                   [](Setup& s) {
                                                       // A negative count must end at the lower limit.
                                                       // Taken as unsigned, -3 would be a huge number and
                                                       // come out as 4, the upper limit.
                                                       s.setTrucks(-3);
                                                       return s.getTrucks();
                                                   },
                                                   1},
                                         ClampCase{"Trucks 5",
                                                   [](Setup& s) {
                                                       s.setTrucks(5);
                                                       return s.getTrucks();
                                                   },
                                                   4},
                                         ClampCase{"Populations 7",
                                                   [](Setup& s) {
                                                       // Values above and below both give 1, so the field
                                                       // has a single possible value, and a larger number
                                                       // in a setup file has no effect.
                                                       s.setPopulations(7);
                                                       return s.getPopulations();
                                                   },
                                                   1},
                                         ClampCase{"Populations 0",
                                                   [](Setup& s) {
                                                       s.setPopulations(0);
                                                       return s.getPopulations();
                                                   },
                                                   1},
                                         ClampCase{"MaxIndividuals 0",
                                                   [](Setup& s) {
                                                       // The range is 1 to 128, with the same upper limit
                                                       // as Cities.
                                                       s.setMaxIndividuals(0);
                                                       return s.getMaxIndividuals();
                                                   },
                                                   1},
                                         ClampCase{"MaxIndividuals 200",
                                                   [](Setup& s) {
                                                       s.setMaxIndividuals(200);
                                                       return s.getMaxIndividuals();
                                                   },
                                                   128},
                                         // MatePoolSize has no lower bound.
                                         ClampCase{"MatePoolSize 1000",
                                                   [](Setup& s) {
                                                       // Only the upper end is limited, at 512; the
                                                       // negative case that follows passes through as it
                                                       // is.
                                                       s.setMatePoolSize(1000);
                                                       return s.getMatePoolSize();
                                                   },
                                                   512},
                                         ClampCase{"MatePoolSize -7",
                                                   [](Setup& s) {
                                                       s.setMatePoolSize(-7);
                                                       return s.getMatePoolSize();
                                                   },
                                                   -7},
                                         ClampCase{"OrOpt -1",
                                                   [](Setup& s) {
                                                       s.setOrOpt(-1);
                                                       return s.getOrOpt();
                                                   },
                                                   0},
                                         ClampCase{"OrOpt 6",
                                                   [](Setup& s) {
                                                       // The range is 0 to 5, and 0 is also the value in
                                                       // the default setup text.
                                                       s.setOrOpt(6);
                                                       return s.getOrOpt();
                                                   },
                                                   5},
                                         ClampCase{"Disturb -1",
                                                   [](Setup& s) {
                                                       s.setDisturb(-1);
                                                       return s.getDisturb();
                                                   },
                                                   0},
                                         ClampCase{"Migration 40000",
                                                   [](Setup& s) {
                                                       // 40000 fits in 16 unsigned bits but not in 16
                                                       // signed ones, where it would turn into 40000 -
                                                       // 65536 = -25536. The setter must therefore compare
                                                       // before it narrows the value.
                                                       s.setMigration(40000);
                                                       return s.getMigration();
                                                   },
                                                   32767},
                                         ClampCase{"Migration 32767",
                                                   [](Setup& s) {
                                                       // The limit itself is allowed and must come back
                                                       // unchanged.
                                                       s.setMigration(32767);
                                                       return s.getMigration();
                                                   },
                                                   32767},
                                         ClampCase{"StopAtGeneration -5",
                                                   [](Setup& s) {
                                                       s.setStopAtGeneration(-5);
                                                       return s.getStopAtGeneration();
                                                   },
                                                   0},
                                         // 32 bits, not 16.
                                         ClampCase{"StopAtGeneration 100000",
                                                   [](Setup& s) {
                                                       // Cut to 16 bits, this would read back as 100000 -
                                                       // 65536 = 34464.
                                                       s.setStopAtGeneration(100000);
                                                       return s.getStopAtGeneration();
                                                   },
                                                   100000},
                                         ClampCase{"Mixer -4 (signed rate)",
                                                   [](Setup& s) {
                                                       // Rates such as Inversion reach 65535, but this one
                                                       // keeps its sign; as an unsigned 16-bit field it
                                                       // would return 65532.
                                                       s.setMixer(-4);
                                                       return s.getMixer();
                                                   },
                                                   -4}));

// Exact comparison is right here: a clamped value is the limit itself and a value in range is
// stored without rounding. Storing 0.999 as a float would already fail the test.
TEST(Setup, FloatingClamps) {
    halvane::Setup setup;
    // Half the lower limit of Alpha, which is 0.0001 and not zero, so Alpha can never be switched
    // off completely.
    setup.setAlpha(0.00005);
    EXPECT_EQ(setup.getAlpha(), 0.0001);
    setup.setAlpha(1.5);
    EXPECT_EQ(setup.getAlpha(), 1.0);
    setup.setAlpha(0.999);
    EXPECT_EQ(setup.getAlpha(), 0.999);
    setup.setAfter(0.5);
    EXPECT_EQ(setup.getAfter(), 1.0);
    // Sigma has no lower limit at zero, unlike Alpha and After, so a negative value stays.
    setup.setSigma(-2.0);
    EXPECT_EQ(setup.getSigma(), -2.0);
}

// The setter treats the exact lower-case word nofile as no name, so a real file of that name
// cannot be chosen. NOFILE is an ordinary name.
TEST(Setup, FileNameSetter) {
    halvane::Setup setup;
    setup.setFileName("WORLD.TXT");
    EXPECT_EQ(setup.getFileName(), "WORLD.TXT");
    setup.setFileName("nofile");
    EXPECT_TRUE(setup.getFileName().empty());
    setup.setFileName("NOFILE");
    EXPECT_EQ(setup.getFileName(), "NOFILE");
    // A name that is too long is cut without notice, whereas setParameter refuses one before it
    // gets this far.
    setup.setFileName(std::string(200, 'a'));
    EXPECT_EQ(setup.getFileName().size(), halvane::Setup::maxFileName);
}

TEST(Setup, FlagOperations) {
    halvane::Setup setup;
    setup.clearFlags(flag::ROUTING);
    // With both bits off, the answer is false. PACKING is not among the default flags, so clearing
    // ROUTING is enough to get there.
    EXPECT_TRUE(setup.testFlags(flag::ROUTING | flag::PACKING) == false);
    setup.setFlags(flag::PACKING);
    // Just one of the two bits is set now, and that suffices: testFlags asks whether at least one
    // bit of the mask is on, not whether all are.
    EXPECT_TRUE(setup.testFlags(flag::ROUTING | flag::PACKING));
    // Bits without a keyword survive a toggle of RNDSEED.
    setup.setFlagWord(0x24u | flag::RET2DEP);
    // The word holds 0x4 and 0x20, which have no keyword, and RET2DEP, which has one. The first
    // toggle must add RNDSEED beside them and the second must restore the word exactly, so neither
    // may rebuild it from the known flags.
    setup.toggleFlags(flag::RNDSEED);
    EXPECT_EQ(setup.getFlags(), 0x24u | flag::RET2DEP | flag::RNDSEED);
    setup.toggleFlags(flag::RNDSEED);
    EXPECT_EQ(setup.getFlags(), 0x24u | flag::RET2DEP);
}

} // namespace
} // namespace halvane
