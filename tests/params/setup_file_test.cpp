/*
 * Checks how a setup record is written as text, read back from text or a file, and changed or
 * queried one key at a time. Many tests compare two records through writeSetupText(), and some
 * compare getFlags() as well. The tables pair an input with a function that turns a starting
 * record into the expected one, so a field the function does not touch has to stay as it was. The
 * file tests run in a temporary working directory and take the messages of load and save from the
 * services object.
 */
#include "params/key_ranges.h"
#include "params/setup.h"
#include "params/setup_file.h"
#include "services/file_text.h"
#include "services/headless_services.h"
#include "support/file_size_limit.h"
#include "support/temp_dir.h"
#include "support/working_directory.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>

namespace halvane {
namespace {

// The text of a fresh record: 34 lines of key and value, then a bare line for each of the five
// flags that are set. The tests compare against it byte for byte, so a new key must not add a line
// at its default. An empty file name is written as nofile.
const char* const defaultFile = "Cities: 30\n"
                                "Populations: 1\n"
                                "Trucks: 1\n"
                                "MaxIndividuals: 30\n"
                                "GenerationLag: 0\n"
                                "MatePoolSize: 100\n"
                                "StopAtGeneration: 0\n"
                                "Alpha: 0.050000\n"
                                "Sigma: 5.000000\n"
                                "Disturb: 5\n"
                                "After: 1.000000\n"
                                "StartTemperature: 100.000000\n"
                                "AnnealFactor: 0.950000\n"
                                "Niche: 0\n"
                                "Migration: 0\n"
                                "Inversion: 10\n"
                                "Translocation: 10\n"
                                "Swap: 10\n"
                                "TAP: 10\n"
                                "PMX: 10\n"
                                "Order: 10\n"
                                "Cyclic: 10\n"
                                "OrOpt: 0\n"
                                "Location: 10\n"
                                "Orientation: 10\n"
                                "HeuristicMutation: 0\n"
                                "SwapAssignMutation: 10\n"
                                "XOver: 10\n"
                                "HeuristicPack: 0\n"
                                "InvertAssignMutation: 0\n"
                                "TranslocAssignMutation: 0\n"
                                "Mixer: 0\n"
                                "FileName: nofile\n"
                                "TruckSize: 500 300 300\n"
                                "ROUTING\n"
                                "MIDDLE\n"
                                "RET2DEP\n"
                                "DUPES\n"
                                "FINDSUP\n";

// Joins the masks of the keyword table, so a keyword added there is covered by the tests that use
// this. Bits without a keyword stay out of it.
uint32_t allKeywords() {
    uint32_t word = 0;
    for (const flag::Keyword& keyword : flag::keywords) {
        word |= keyword.mask;
    }
    return word;
}

// What reading a text does to the flags before its own keyword lines are applied. Expected records
// therefore call this first and setFlags() after it.
void clearKeywords(halvane::Setup& s) {
    s.clearFlags(allKeywords());
}

// A record with no field at its default, every keyword flag set.
halvane::Setup unusualRecord() {
    // The values try the ends and signs of the fields: 123456 needs more than 16 bits, 65535 and
    // 32767 are the tops of an unsigned and a signed 16-bit field, and several numbers are
    // negative. The fractions, such as 12.125, fit into the six decimals of the text, so writing
    // and reading lose nothing.
    halvane::Setup s;
    s.setCities(77);
    s.setTrucks(3);
    s.setMaxIndividuals(64);
    s.setGenerationLag(-4);
    s.setMatePoolSize(-7);
    s.setStopAtGeneration(123456);
    s.setAlpha(0.25);
    s.setSigma(-2.5);
    s.setDisturb(9);
    s.setAfter(3.5);
    s.setStartTemperature(12.125);
    s.setAnnealFactor(0.5);
    s.setNiche(-3);
    s.setMigration(32767);
    s.setInversion(65535);
    s.setTranslocation(1);
    s.setSwap(2);
    s.setTAP(3);
    s.setPMX(4);
    s.setOrder(5);
    s.setCyclic(6);
    s.setOrOpt(5);
    s.setLocation(7);
    s.setOrientation(8);
    s.setHeuristicMutation(9);
    s.setSwapAssignMutation(11);
    s.setXOver(12);
    s.setHeuristicPack(13);
    s.setInvertAssignMutation(14);
    s.setTranslocAssignMutation(15);
    s.setMixer(-12);
    s.setFileName("world.txt");
    s.setTruckSize(Triple{600, 250, 200});
    s.setNeighbours(6);
    s.setRuin(16);
    s.setRuinSize(17);
    s.setEAX(18);
    s.setSplit(19);
    s.setSavings(1);
    s.setMassCheck(1);
    s.setSettled(1);
    s.setDiversity(6);
    s.setFocus(1);
    s.setThreeOpt(1);
    s.setEliminate(21);
    s.setCargoVolume(1);
    s.setSupportShare(40);
    s.setLoadingTree(300);
    s.setFlagWord(allKeywords());
    return s;
}

TEST(SetupText, FreshRecordIsTheThirtyNineDefaultLines) {
    EXPECT_EQ(writeSetupText(halvane::Setup{}), defaultFile);
}

// A key that older files lack is written only when it is not at its default,
// after the others, so that a default record's file stays as it was.
TEST(SetupText, NewKeysAreWrittenOnlyOffTheirDefaults) {
    // set(s, true) gives the field the value shown in line, set(s, false) its default. Neighbours,
    // RuinSize and SupportShare do not go below 1, so they name their default constant; the other
    // keys here have 0 as default.
    const struct {
        const char* line;
        void (*set)(halvane::Setup&, bool);
    } cases[] = {
        {"Neighbours: 6\n",
         [](halvane::Setup& s, bool off) {
             s.setNeighbours(off ? 6 : halvane::Setup::defaultNeighbours);
         }},
        {"Ruin: 12\n", [](halvane::Setup& s, bool off) { s.setRuin(off ? 12 : 0); }},
        {"RuinSize: 4\n",
         [](halvane::Setup& s, bool off) {
             s.setRuinSize(off ? 4 : halvane::Setup::defaultRuinSize);
         }},
        {"EAX: 30\n", [](halvane::Setup& s, bool off) { s.setEAX(off ? 30 : 0); }},
        {"Split: 10\n", [](halvane::Setup& s, bool off) { s.setSplit(off ? 10 : 0); }},
        {"Savings: 1\n", [](halvane::Setup& s, bool off) { s.setSavings(off ? 1 : 0); }},
        {"MassCheck: 1\n", [](halvane::Setup& s, bool off) { s.setMassCheck(off ? 1 : 0); }},
        {"Settled: 1\n", [](halvane::Setup& s, bool off) { s.setSettled(off ? 1 : 0); }},
        {"Diversity: 5\n", [](halvane::Setup& s, bool off) { s.setDiversity(off ? 5 : 0); }},
        {"Focus: 1\n", [](halvane::Setup& s, bool off) { s.setFocus(off ? 1 : 0); }},
        {"ThreeOpt: 1\n", [](halvane::Setup& s, bool off) { s.setThreeOpt(off ? 1 : 0); }},
        {"Eliminate: 5\n", [](halvane::Setup& s, bool off) { s.setEliminate(off ? 5 : 0); }},
        {"CargoVolume: 1\n", [](halvane::Setup& s, bool off) { s.setCargoVolume(off ? 1 : 0); }},
        {"SupportShare: 40\n",
         [](halvane::Setup& s, bool off) {
             s.setSupportShare(off ? 40 : halvane::Setup::defaultSupportShare);
         }},
        {"Fleet: 20\n", [](halvane::Setup& s, bool off) { s.setFleet(off ? 20 : 0); }},
        {"LoadingTree: 300\n",
         [](halvane::Setup& s, bool off) { s.setLoadingTree(off ? 300 : 0); }},
    };
    for (const auto& c : cases) {
        halvane::Setup s;
        c.set(s, true);
        std::string expected = defaultFile;
        // The search finds the end of the TruckSize line, and + 1 steps past it: the new line goes
        // after the last of the default keys and before ROUTING, the first keyword.
        expected.insert(expected.find('\n', expected.find("TruckSize:")) + 1, c.line);
        EXPECT_EQ(writeSetupText(s), expected) << c.line;
        c.set(s, false);
        EXPECT_EQ(writeSetupText(s), defaultFile) << c.line;
    }
}

halvane::Setup named(const char* fileName) {
    halvane::Setup s;
    s.setFileName(fileName);
    return s;
}

// File names that hold a keyword or a key read back as names, and nothing else.
TEST(SetupText, RoundTripsKeepTheRecord) {
    for (const halvane::Setup& original :
         {halvane::Setup{}, unusualRecord(), named("SUPPORT_DELIVERY_runs.txt"),
          named("x/Neighbours:50"), named("LISP")}) {
        halvane::Setup loaded;
        // Without this the five flags of a fresh record would already be there before the text is
        // read.
        loaded.setFlagWord(0);
        readSetupText(loaded, writeSetupText(original));
        EXPECT_EQ(writeSetupText(loaded), writeSetupText(original));
        // The text shows flags only through keywords; this also compares the bits that have none.
        EXPECT_EQ(loaded.getFlags(), original.getFlags());
    }
}

struct ReaderCase {
    const char* why;
    std::string text;
    void (*expect)(halvane::Setup&); // turns the record before reading into the expected one
};

// GoogleTest calls this to name the case in its messages, and finds it because it stands in the
// same namespace as ReaderCase.
void PrintTo(const ReaderCase& c, std::ostream* os) {
    *os << c.why;
}

// An expect function starts from the record as it was before reading. Where it sets flags it does
// so after clearKeywords(), which would wipe them otherwise. In the case of the setter clamps 3
// cities become 5 and 9 trucks become 4, while Populations: 7 has no counterpart in the expected
// record, so that line must have no effect. Cases that pass clearKeywords itself expect the values
// to stay and only the flags to go.
const ReaderCase readerCases[] = {
    {"a lone key sets its field and clears every keyword flag", "Cities: 12",
     [](halvane::Setup& s) { s.setCities(12), clearKeywords(s); }},
    {"no blank is needed after the colon", "Cities:12",
     [](halvane::Setup& s) { s.setCities(12), clearKeywords(s); }},
    {"the value may stand on the next line", "Cities:\n12",
     [](halvane::Setup& s) { s.setCities(12), clearKeywords(s); }},
    {"a key counts only where it starts a line", "xCities: 12 Trucks: 2\nMixer: 3 Niche: 4",
     [](halvane::Setup& s) { s.setMixer(3), clearKeywords(s); }},
    {"blanks may come before a key", "  Cities: 12\n\tTrucks: 2",
     [](halvane::Setup& s) { s.setCities(12), s.setTrucks(2), clearKeywords(s); }},
    {"a key inside a file name is no key", "FileName: x/Neighbours:50",
     [](halvane::Setup& s) { s.setFileName("x/Neighbours:50"), clearKeywords(s); }},
    {"the first occurrence wins", "Cities: 12\nCities: 20",
     [](halvane::Setup& s) { s.setCities(12), clearKeywords(s); }},
    {"the first line that starts with the key wins", "FileName: Cities:9\nCities: 20",
     [](halvane::Setup& s) { s.setFileName("Cities:9"), s.setCities(20), clearKeywords(s); }},
    {"setter clamps apply", "Cities: 3\nTrucks: 9\nPopulations: 7",
     [](halvane::Setup& s) { s.setCities(5), s.setTrucks(4), clearKeywords(s); }},
    {"70000 arrives as its low 16 bits, 4464, and clamps to 128", "Cities: 70000",
     [](halvane::Setup& s) { s.setCities(128), clearKeywords(s); }},
    {"-1 arrives as 65535 and clamps to 32767", "Migration: -1",
     [](halvane::Setup& s) { s.setMigration(32767), clearKeywords(s); }},
    {"unsigned fields take the whole 16-bit range", "Inversion: 65535",
     [](halvane::Setup& s) { s.setInversion(65535), clearKeywords(s); }},
    {"StopAtGeneration keeps all 32 bits", "StopAtGeneration: 100000",
     [](halvane::Setup& s) { s.setStopAtGeneration(100000), clearKeywords(s); }},
    {"a negative StopAtGeneration clamps to 0", "StopAtGeneration: -3",
     [](halvane::Setup& s) { s.setStopAtGeneration(0), clearKeywords(s); }},
    {"floating clamps apply", "Alpha: 2.5\nAfter: 0",
     [](halvane::Setup& s) { s.setAlpha(1.0), s.setAfter(1.0), clearKeywords(s); }},
    {"a key without a number keeps its value", "Cities: many\nAlpha:", clearKeywords},
    // 2^32 + 12 would arrive as 12 if it wrapped.
    {"a number beyond 32 bits does not scan", "Cities: 4294967308", clearKeywords},
    {"infinity and NaN do not scan", "Sigma: inf\nAlpha: nan", clearKeywords},
    {"nofile empties the name", "FileName: nofile",
     [](halvane::Setup& s) { s.setFileName(""), clearKeywords(s); }},
    {"a file name is stored as written", "FileName: WORLD.TXT",
     [](halvane::Setup& s) { s.setFileName("WORLD.TXT"), clearKeywords(s); }},
    {"FileName: at the very end changes nothing",
     "Cities: 12\nFileName:", [](halvane::Setup& s) { s.setCities(12), clearKeywords(s); }},
    {"the name may be the first word of the next line", "FileName:\nNEXT.TXT more",
     [](halvane::Setup& s) { s.setFileName("NEXT.TXT"), clearKeywords(s); }},
    {"a name longer than 79 characters is cut to 79", "FileName: " + std::string(100, 'n'),
     [](halvane::Setup& s) { s.setFileName(std::string(79, 'n')), clearKeywords(s); }},
    {"a keyword inside a file name sets no flag", "FileName: SUPPORT_DELIVERY_runs.txt",
     [](halvane::Setup& s) { s.setFileName("SUPPORT_DELIVERY_runs.txt"), clearKeywords(s); }},
    {"a keyword counts only as the first word of a line",
     "xxROUTINGxx PACKING\nLISPDATA.TXT\nSEXY\n  TWOOPT\nSUPPORT DELIVERY\nGOLDCAGE\r\n",
     [](halvane::Setup& s) {
         // Three words count: TWOOPT after blanks, SUPPORT as the first word of its line, and
         // GOLDCAGE, whose carriage return is not part of the word. PACKING and DELIVERY stand
         // second, and LISPDATA.TXT is a longer word than LISP.
         clearKeywords(s), s.setFlags(flag::TWOOPT | flag::SUPPORT | flag::GOLDCAGE);
     }},
    {"keywords in lower case set nothing", "routing\npacking\nCities: 12",
     [](halvane::Setup& s) { s.setCities(12), clearKeywords(s); }},
    {"TruckSize takes X, Y and Z in order", "TruckSize: 600 250 200",
     [](halvane::Setup& s) {
         s.setTruckSize(Triple{600, 250, 200}), clearKeywords(s);
     }},
    {"Neighbours clamps to 1 .. 127", "Neighbours: 0\nGRANULAR",
     [](halvane::Setup& s) { s.setNeighbours(1), clearKeywords(s), s.setFlags(flag::GRANULAR); }},
    {"SupportShare clamps to 1 .. 100, and is no SUPPORT keyword", "SupportShare: 250\nDELIVERY",
     [](halvane::Setup& s) {
         s.setSupportShare(100), clearKeywords(s), s.setFlags(flag::DELIVERY);
     }},
    {"Fleet clamps to 0 .. 1024", "Fleet: 5000",
     [](halvane::Setup& s) { s.setFleet(1024), clearKeywords(s); }},
    {"TruckSize with two numbers keeps its value", "TruckSize: 600 250", clearKeywords},
    // As the other keys' clamps, but on the number as written: 40000 would
    // otherwise wrap to -25536.
    {"TruckSize edges clamp to 1 .. 32767", "TruckSize: 65536 -1 70000",
     [](halvane::Setup& s) {
         // Taken by their low 16 bits, as Cities is, 65536 would be 0 and 70000 would be 4464.
         // TruckSize judges the full number, so both end at 32767, and -1 ends at 1.
         s.setTruckSize(Triple{32767, 1, 32767}), clearKeywords(s);
     }},
    {"a TruckSize edge of 0 clamps to 1", "TruckSize: 40000 0 32767",
     [](halvane::Setup& s) {
         s.setTruckSize(Triple{32767, 1, 32767}), clearKeywords(s);
     }},
    {"a byte-order mark before the first key",
     "\xEF\xBB\xBF"
     "Cities: 12\nLISP\n",
     [](halvane::Setup& s) { s.setCities(12), clearKeywords(s), s.setFlags(flag::LISP); }},
    {"old Mac line ends", "Cities: 12\rFileName: W.TXT\rLISP\r",
     [](halvane::Setup& s) {
         // A lone carriage return has to end a line; otherwise the text would be a single line,
         // with FileName: and LISP in the middle of it, where they do not count.
         s.setCities(12), s.setFileName("W.TXT"), clearKeywords(s), s.setFlags(flag::LISP);
     }},
};

class SetupReader : public testing::TestWithParam<ReaderCase> {};

TEST_P(SetupReader, ReadsAsExpected) {
    halvane::Setup actual;
    // A name other than the default lets the cases tell an emptied name from one left alone:
    // nofile gives an empty name, while FileName: at the end of the text keeps OLD.TXT.
    actual.setFileName("OLD.TXT");
    // Both records start equal, so whatever expect() leaves alone must also survive the reading.
    halvane::Setup expected = actual;
    GetParam().expect(expected);
    readSetupText(actual, GetParam().text);
    EXPECT_EQ(writeSetupText(actual), writeSetupText(expected));
    EXPECT_EQ(actual.getFlags(), expected.getFlags());
}

INSTANTIATE_TEST_SUITE_P(Cases, SetupReader, testing::ValuesIn(readerCases));

TEST(SetupText, ShortTextsAndUnnamedBitsStayUntouched) {
    halvane::Setup s;
    // Neither text reaches the point where the keyword flags are cleared, unlike Cities: 12 below.
    readSetupText(s, "");
    readSetupText(s, "X");
    // 0xA013 has five bits set, as many as there are keyword lines in defaultFile.
    EXPECT_EQ(s.getFlags(), 0xA013u);
    // Bit 5 has no keyword; UPRIGHT and FRAGILE are keywords like the others.
    s.setFlagWord(0xA013u | 0x20u | flag::UPRIGHT | flag::FRAGILE);
    readSetupText(s, "Cities: 12");
    // The reading clears the bits that have a keyword, UPRIGHT and FRAGILE among them, and leaves
    // bit 5, since no keyword mask covers it.
    EXPECT_EQ(s.getFlags(), 0x20u);
}

// The key ranges the dialogs show are the ones the file's values clamp to.
TEST(SetupText, ValuesClampToTheirKeysRanges) {
    // A key added to keyRanges is tried here at once. It must hold an integer or be TruckSize,
    // since std::get throws for another type, and the number one below its range must not wrap:
    // Migration, which reads -1 as 32767, would fail with a lowest value of 0.
    for (const KeyRange& k : keyRanges) {
        SCOPED_TRACE(std::string(k.key));
        const std::string key(k.key);
        const auto clamped = [&](int32_t v) {
            halvane::Setup s;
            const std::string value = std::to_string(v);
            // The value is written three times because TruckSize needs three numbers; the other
            // keys use the first and ignore the rest.
            readSetupText(s, key + ": " + value + " " + value + " " + value);
            const ParameterValue read = *parameterValue(s, key);
            return key == "TruckSize" ? std::get<Triple>(read).y : std::get<int32_t>(read);
        };
        // Each end is tried on and just outside the range. For a range of 1 to 127 the values are
        // 0, 1, 127 and 128, and they have to read as 1, 1, 127 and 127.
        EXPECT_EQ(clamped(k.range.lowest - 1), k.range.lowest);
        EXPECT_EQ(clamped(k.range.lowest), k.range.lowest);
        EXPECT_EQ(clamped(k.range.highest), k.range.highest);
        EXPECT_EQ(clamped(k.range.highest + 1), k.range.highest);
    }
}

// Load and save use the bare name in the working directory.
class SetupFileInDirectory : public testing::Test {
protected:
    // Declared before inDir, which needs its path: members are built in this order and destroyed
    // in reverse, so the directory object outlives the one that made it the working directory.
    test::TempDir dir;
    test::WorkingDirectory inDir{dir.root()};
    HeadlessServices services;
};

TEST_F(SetupFileInDirectory, SaveWritesTheTextAndLoadReadsItBack) {
    const halvane::Setup original = unusualRecord();
    saveSetup(original, services);
    EXPECT_EQ(dir.read("setup.hvn"), writeSetupText(original));
    halvane::Setup loaded;
    loadSetup(loaded, services);
    EXPECT_EQ(writeSetupText(loaded), writeSetupText(original));
    EXPECT_EQ(services.information(), "");
}

TEST_F(SetupFileInDirectory, MissingFileIsReportedAndChangesNothing) {
    halvane::Setup s;
    s.setCities(12);
    loadSetup(s, services);
    EXPECT_EQ(services.takeInformation(), "No 'setup.hvn' File !\n\n");
    EXPECT_EQ(s.getCities(), 12);
}

TEST_F(SetupFileInDirectory, UncreatableFileIsReported) {
    // A directory of that name takes the place of the file, so the file cannot be created.
    std::filesystem::create_directory(dir.path("setup.hvn"));
    saveSetup(halvane::Setup{}, services);
    EXPECT_EQ(services.takeInformation(), "Write Error (setup.hvn) !\n");
}

TEST_F(SetupFileInDirectory, WriteFailingHalfWayIsReportedAndKeepsThePreviousFile) {
    // A complete file has to exist first, and its record differs from the one saved next, so a
    // partly written or replaced file would be noticed.
    saveSetup(unusualRecord(), services);
    const std::string previous = dir.read("setup.hvn");
    {
        // The limit of 100 bytes is far below the length of the default text, so the write cannot
        // finish. The inner block ends the life of the limit before the checks go on.
        test::FileSizeLimit full(100);
        saveSetup(halvane::Setup{}, services);
    }
    EXPECT_EQ(services.takeInformation(), "Write Error (setup.hvn) !\n");
    EXPECT_EQ(dir.read("setup.hvn"), previous);
}

TEST_F(SetupFileInDirectory, EmptyAndOneByteFilesChangeNothing) {
    for (const char* content : {"", "X"}) {
        dir.write("setup.hvn", content);
        halvane::Setup s;
        loadSetup(s, services);
        // defaultFile includes the five default keywords, so this also shows that the flags were
        // not cleared.
        EXPECT_EQ(writeSetupText(s), defaultFile) << '"' << content << '"';
    }
}

TEST_F(SetupFileInDirectory, LargeFileIsReadWhole) {
    // The blanks put the key beyond the first 65536 bytes, and blanks before a key are allowed. A
    // reader that stopped at 64 KiB would find no key at all.
    dir.write("setup.hvn", std::string(70000, ' ') + "Cities: 12\nLISP\n");
    halvane::Setup s;
    loadSetup(s, services);
    EXPECT_EQ(s.getCities(), 12);
    EXPECT_EQ(s.getFlags(), flag::LISP);
}

TEST_F(SetupFileInDirectory, FileOfMoreThanFourMebibytesIsReportedAndChangesNothing) {
    // The text is 11 bytes over the limit and has its key at the front, so a reader that merely
    // cut the text off would set Cities to 12 and fail below.
    dir.write("huge.hvn", "Cities: 12\n" + std::string(maxFileText, ' '));
    // /dev/zero has no end and no useful size to ask for, so the length has to be judged from the
    // bytes read.
    for (const char* name : {"huge.hvn", "/dev/zero"}) {
        halvane::Setup s;
        loadSetup(s, services, name);
        EXPECT_EQ(services.takeInformation(),
                  std::string(name) + ": expected at most 4 MiB, but the file is longer\n");
        EXPECT_EQ(writeSetupText(s), defaultFile) << name;
    }
}

struct ParameterCase {
    const char* key;
    std::string value;
    bool accepted;
    void (*expect)(halvane::Setup&); // the record after a fresh one took the value
};

void PrintTo(const ParameterCase& c, std::ostream* os) {
    *os << c.key << '=' << c.value;
}

// The expect function of the refused cases. It does nothing, but must exist because the test calls
// expect without a check for null.
void unchanged(halvane::Setup&) {}

// Setters clamp as they do for the file, so 300 for Neighbours is accepted and stored as 127. Two
// things that the file reader adjusts are refused here instead: a TruckSize edge of 40000 is not
// clamped to 32767, and a name of 80 characters is not cut to 79.
const ParameterCase parameterCases[] = {
    // Integers arrive as their low 16 bits, as from the file.
    {"Cities", "70000", true, [](halvane::Setup& s) { s.setCities(128); }},
    {"Mixer", "-12", true, [](halvane::Setup& s) { s.setMixer(-12); }},
    {"StopAtGeneration", "100000", true, [](halvane::Setup& s) { s.setStopAtGeneration(100000); }},
    {"Alpha", "0.5", true, [](halvane::Setup& s) { s.setAlpha(0.5); }},
    {"TruckSize", "600,250,200", true,
     [](halvane::Setup& s) {
         s.setTruckSize(Triple{600, 250, 200});
     }},
    {"FileName", "WORLD.TXT", true, [](halvane::Setup& s) { s.setFileName("WORLD.TXT"); }},
    {"LISP", "1", true, [](halvane::Setup& s) { s.setFlags(flag::LISP); }},
    {"ROUTING", "0", true, [](halvane::Setup& s) { s.clearFlags(flag::ROUTING); }},
    {"CROSSOPT", "1", true, [](halvane::Setup& s) { s.setFlags(flag::CROSSOPT); }},
    {"Neighbours", "300", true, [](halvane::Setup& s) { s.setNeighbours(127); }},
    {"Ruin", "20", true, [](halvane::Setup& s) { s.setRuin(20); }},
    {"EAX", "25", true, [](halvane::Setup& s) { s.setEAX(25); }},
    {"Split", "12", true, [](halvane::Setup& s) { s.setSplit(12); }},
    {"Savings", "5", true, [](halvane::Setup& s) { s.setSavings(1); }},
    {"MassCheck", "2", true, [](halvane::Setup& s) { s.setMassCheck(1); }},
    {"Settled", "3", true, [](halvane::Setup& s) { s.setSettled(1); }},
    {"Diversity", "31", true, [](halvane::Setup& s) { s.setDiversity(30); }},
    {"Focus", "2", true, [](halvane::Setup& s) { s.setFocus(1); }},
    {"ThreeOpt", "4", true, [](halvane::Setup& s) { s.setThreeOpt(1); }},
    {"Eliminate", "7", true, [](halvane::Setup& s) { s.setEliminate(7); }},
    {"CargoVolume", "4", true, [](halvane::Setup& s) { s.setCargoVolume(1); }},
    {"SUPPORT", "1", true, [](halvane::Setup& s) { s.setFlags(flag::SUPPORT); }},
    {"DELIVERY", "1", true, [](halvane::Setup& s) { s.setFlags(flag::DELIVERY); }},
    {"MAXSPACE", "1", true, [](halvane::Setup& s) { s.setFlags(flag::MAXSPACE); }},
    {"SupportShare", "0", true, [](halvane::Setup& s) { s.setSupportShare(1); }},
    {"Fleet", "43", true, [](halvane::Setup& s) { s.setFleet(43); }},
    {"LoadingTree", "20000", true, [](halvane::Setup& s) { s.setLoadingTree(10000); }},
    // Refused, leaving the record as it was:
    {"LISP", "2", false, unchanged},       // flags take only 1 and 0
    {"Citiez", "12", false, unchanged},    // unknown key
    {"cities", "12", false, unchanged},    // keys are case-sensitive
    {"Cities", "12abc", false, unchanged}, // the whole value must parse
    {"Cities", "", false, unchanged},      // no value
    {"Cities", " 12", false, unchanged},   // no white space in a value
    {"Alpha", "nan", false, unchanged},    // not a usable number
    {"TruckSize", "600,250", false, unchanged},
    {"TruckSize", "600,250,200,1", false, unchanged},
    // Each edge 1 to 32767, as the Population dialog takes it; nothing wraps.
    {"TruckSize", "1,32767,1", true,
     [](halvane::Setup& s) {
         s.setTruckSize(Triple{1, 32767, 1});
     }},
    {"TruckSize", "40000,300,300", false, unchanged},
    {"TruckSize", "500,-1,300", false, unchanged},
    {"TruckSize", "500,300,65536", false, unchanged},
    {"TruckSize", "0,300,300", false, unchanged},
    {"FileName", std::string(80, 'n'), false, unchanged}, // longer than the reader takes
};

class SetParameter : public testing::TestWithParam<ParameterCase> {};

TEST_P(SetParameter, AppliesOrRefuses) {
    halvane::Setup actual;
    halvane::Setup expected;
    GetParam().expect(expected);
    EXPECT_EQ(setParameter(actual, GetParam().key, GetParam().value), GetParam().accepted);
    EXPECT_EQ(writeSetupText(actual), writeSetupText(expected));
}

INSTANTIATE_TEST_SUITE_P(Cases, SetParameter, testing::ValuesIn(parameterCases));

// The keys come in the file's line order, and each reads back the value the
// setup file stores for it, typed.
TEST(ParameterValue, EveryKeyReadsWhatItStores) {
    halvane::Setup setup;
    setup.setNeighbours(6); // written only off their defaults
    setup.setRuin(4);
    setup.setRuinSize(7);
    setup.setEAX(9);
    setup.setSplit(11);
    setup.setSavings(1);
    setup.setMassCheck(1);
    setup.setSettled(1);
    setup.setDiversity(4);
    setup.setFocus(1);
    setup.setThreeOpt(1);
    setup.setEliminate(13);
    setup.setCargoVolume(1);
    setup.setSupportShare(40);
    setup.setFleet(12);
    setup.setLoadingTree(5);
    // Both strings take the form Cities: Populations: Trucks: and so on, so one comparison covers
    // the set of keys and their order.
    std::string lines;
    for (const std::string_view key : parameterKeys()) {
        lines.append(key).append(": ");
    }
    std::string written = writeSetupText(setup);
    std::string keysOfText;
    // at is the start of a line. The text ends with a line end, so the last step lands on
    // written.size() and the loop stops; without it find() would return npos, + 1 would give 0,
    // and the loop would begin again.
    for (std::size_t at = 0; at < written.size(); at = written.find('\n', at) + 1) {
        const std::size_t colon = written.find(": ", at);
        // The search for a colon may run past this line, so only one before the line end counts;
        // keyword lines such as ROUTING have none. For Cities: 30 the colon is at 6 and 8
        // characters are taken: key, colon and blank.
        if (colon < written.find('\n', at)) {
            keysOfText.append(written, at, colon + 2 - at);
        }
    }
    EXPECT_EQ(lines, keysOfText);

    const struct {
        const char* key;
        const char* value;
        ParameterValue expected;
    } cases[] = {
        {"Cities", "70000", int32_t{128}},
        {"Mixer", "-12", int32_t{-12}},
        {"TAP", "65535", int32_t{65535}},
        {"StopAtGeneration", "100000", int32_t{100000}},
        {"Alpha", "0.25", 0.25},
        {"Sigma", "1e-05", 1e-05},
        {"FileName", "W.TXT", "W.TXT"},
        {"FileName", "nofile", ""},
        {"TruckSize", "600,250,200", Triple{600, 250, 200}},
        {"Neighbours", "300", int32_t{127}},
        {"Ruin", "65535", int32_t{65535}},
        {"RuinSize", "0", int32_t{1}},
        {"EAX", "65535", int32_t{65535}},
        {"Split", "65535", int32_t{65535}},
        {"Savings", "-3", int32_t{0}},
        {"MassCheck", "7", int32_t{1}},
        {"Settled", "-4", int32_t{0}},
        {"Diversity", "99", int32_t{30}},
        {"Focus", "-2", int32_t{0}},
        {"ThreeOpt", "9", int32_t{1}},
        {"Eliminate", "65535", int32_t{65535}},
        {"CargoVolume", "-1", int32_t{0}},
        {"SupportShare", "60", int32_t{60}},
        {"Fleet", "5000", int32_t{1024}},
        {"LoadingTree", "-1", int32_t{0}},
    };
    // The cases share one record, which works because each value is read back right after it is
    // set; nofile, for example, replaces W.TXT.
    for (const auto& c : cases) {
        ASSERT_TRUE(setParameter(setup, c.key, c.value)) << c.key;
        EXPECT_EQ(parameterValue(setup, c.key), c.expected) << c.key << '=' << c.value;
    }
    // setParameter() accepts ROUTING, but parameterValue() answers only for keys that carry a
    // value.
    EXPECT_EQ(parameterValue(setup, "ROUTING"), std::nullopt) << "flags are no setup keys";
    EXPECT_EQ(parameterValue(setup, "cities"), std::nullopt);
}

} // namespace
} // namespace halvane
