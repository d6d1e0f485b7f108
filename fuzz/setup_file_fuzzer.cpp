#include "params/setup.h"
#include "params/setup_file.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

// Any text is a setup file: the reader takes what it can and must never fail.
// Reading the same text a second time changes nothing more.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    halvane::Setup once;
    halvane::readSetupText(once, text);
    halvane::Setup twice = once;
    halvane::readSetupText(twice, text);
    if (halvane::writeSetupText(once) != halvane::writeSetupText(twice)) {
        __builtin_trap();
    }
    return 0;
}
