#include "base/binary_stream.h"
#include "params/setup.h"
#include "params/setup_file.h"
#include "params/setup_state.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace halvane {
namespace {

std::string stateOf(const halvane::Setup& setup) {
    BinaryWriter out;
    writeSetupState(out, setup);
    return out.take();
}

// What the setup file's text would change: reals past six decimals, a truck
// size handed to the engine beyond the dialog's edges, a file name with a
// space, a flag word of every bit, and each key at a value of its own.
TEST(SetupState, EveryParameterReadsBackExactly) {
    const std::vector<std::function<void(halvane::Setup&)>> changes = {
        [](halvane::Setup& s) { s.setAlpha(0.1 + 1e-12); },
        [](halvane::Setup& s) { s.setSigma(-1.0 / 3.0); },
        [](halvane::Setup& s) { s.setAnnealFactor(0.9500000000000001); },
        [](halvane::Setup& s) {
            s.setTruckSize({-32768, 0, 32767});
        },
        [](halvane::Setup& s) { s.setFileName("a world/with space.vrp"); },
        [](halvane::Setup& s) { s.setFlagWord(0xFFFFFFFFu); },
        [](halvane::Setup& s) {
            int32_t value = 2;
            for (const std::string_view key : parameterKeys()) {
                setParameter(s, key, std::to_string(value++));
            }
        },
    };
    for (std::size_t i = 0; i < changes.size(); ++i) {
        SCOPED_TRACE(i);
        halvane::Setup setup;
        changes[i](setup);
        const std::string state = stateOf(setup);
        EXPECT_NE(state, stateOf(halvane::Setup{}));
        BinaryReader in(state);
        halvane::Setup read;
        readSetupState(in, read);
        EXPECT_FALSE(in.failed());
        EXPECT_TRUE(in.atEnd());
        EXPECT_EQ(stateOf(read), state);
        EXPECT_EQ(writeSetupText(read), writeSetupText(setup));
    }
}

// A state cut anywhere, or naming a key this build does not know, fails.
TEST(SetupState, ACutStateOrAnUnknownKeyFails) {
    const std::string state = stateOf(halvane::Setup{});
    for (const std::size_t length :
         {std::size_t{0}, std::size_t{3}, state.size() / 2, state.size() - 1}) {
        BinaryReader in(std::string_view(state).substr(0, length));
        halvane::Setup read;
        readSetupState(in, read);
        EXPECT_TRUE(in.failed()) << length;
    }
    std::string unknown = state;
    const std::size_t at = unknown.find("Cities");
    ASSERT_NE(at, std::string::npos);
    unknown[at] = 'X';
    BinaryReader in(unknown);
    halvane::Setup read;
    readSetupState(in, read);
    EXPECT_TRUE(in.failed());
}

} // namespace
} // namespace halvane
