#include "params/setup.h"
#include "params/setup_file.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

// Any text is a setup file: the reader takes what it can and must never fail.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    halvane::Setup setup;
    halvane::readSetupText(setup, std::string_view(reinterpret_cast<const char*>(data), size));
    // Whatever was read must write out again.
    halvane::readSetupText(setup, halvane::writeSetupText(setup));
    return 0;
}
