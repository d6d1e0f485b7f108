/*
 * Imports published instances from a directory set at build time and compares the lengths shown
 * with known values. One test measures the order of the nodes in the file, the other the optimal
 * tours listed in optima.csv. Both go through the fixture's import, which sets the flags, imports
 * and hands back the text shown, so that text is gone before a tour is measured.
 */
#include "support/recording_services.h"
#include "world/import.h"
#include "world/world.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

namespace halvane {
namespace {

// The published TSPLIB instances with their optimal tours and optima.csv.
const std::filesystem::path benchmarkDir = HALVANE_TSPLIB_DIR;

// Binary mode hands the bytes over unchanged, carriage returns included.
std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class TsplibBenchmarkTest : public testing::Test {
protected:
    void SetUp() override {
        // A fatal failure in SetUp keeps the test body from running, so a missing directory gives
        // one clear message.
        ASSERT_TRUE(std::filesystem::exists(benchmarkDir / "optima.csv"))
            << "no TSPLIB instances at " << benchmarkDir;
    }

    // Imports the instance and returns the information text.
    std::string import(const std::string& instance) {
        world.setFlagWord(flag::ROUTING | flag::RET2DEP);
        const std::string name = instance + ".tsp";
        EXPECT_EQ(importWorldText(world, readFile(benchmarkDir / name), name),
                  ImportResult::Imported);
        return services.takeInformation();
    }

    // Has to stay above world, which is constructed from it; members are initialized in the order
    // of their declaration.
    test::RecordingServices services;
    World world{services};
};

TEST_F(TsplibBenchmarkTest, TheFileOrderHasTheKnownLength) {
    const struct {
        const char* instance;
        const char* shown;
    } cases[] = {
        {"berlin52", "Importing 52 Cities\nRoute Length: 22205.000000\n"}, // EUC_2D
        {"att48", "Importing 48 Cities\nRoute Length: 49840.000000\n"},    // ATT
        {"burma14", "Importing 14 Cities\nRoute Length: 4562.000000\n"},   // GEO
    };
    for (const auto& c : cases) {
        EXPECT_EQ(import(c.instance), c.shown) << c.instance;
    }
}

TEST_F(TsplibBenchmarkTest, OptimalToursMeasureThePublishedOptima) {
    std::istringstream optima(readFile(benchmarkDir / "optima.csv"));
    std::string line;
    std::getline(optima, line); // instance,nodes,edge_weight_type,optimum,opt_tour
    int measured = 0;
    while (std::getline(optima, line)) {
        std::istringstream fields(line);
        std::string instance, nodes, type, optimum, hasTour;
        std::getline(fields, instance, ',');
        std::getline(fields, nodes, ',');
        std::getline(fields, type, ',');
        std::getline(fields, optimum, ',');
        std::getline(fields, hasTour, ',');
        SCOPED_TRACE(instance);
        // rfind with position 0 only tests the start of the text, since the length of the file
        // order follows and is not in the table.
        EXPECT_EQ(import(instance).rfind("Importing " + nodes + " Cities\n", 0), 0u);
        if (hasTour != "yes") {
            continue;
        }
        const std::string name = instance + ".opt.tour";
        evaluateRouteText(world, readFile(benchmarkDir / name), name);
        // Compared as text, so the optimum in the table must be a plain whole number.
        EXPECT_EQ(services.takeInformation(), "Route Length: " + optimum + ".000000\n");
        ++measured;
    }
    // Without this, a table with no tour marked yes would pass with nothing measured.
    EXPECT_GT(measured, 0);
}

} // namespace
} // namespace halvane
