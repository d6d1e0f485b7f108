#include "params/setup_state.h"

#include "base/binary_stream.h"
#include "params/setup.h"
#include "params/setup_file.h"

#include <charconv>
#include <cstdint>
#include <string>
#include <variant>

namespace halvane {

namespace {

// The value tags of the state: the ParameterValue alternatives in order.
constexpr uint8_t integerTag = 0;
constexpr uint8_t realTag = 1;
constexpr uint8_t textTag = 2;
constexpr uint8_t tripleTag = 3;

// The shortest text that reads back as the same double.
std::string exactReal(double value) {
    char text[32];
    const auto end = std::to_chars(text, text + sizeof text, value).ptr;
    return {text, end};
}

} // namespace

void writeSetupState(BinaryWriter& out, const Setup& setup) {
    out.put(setup.getFlags());
    const std::vector<std::string_view> keys = parameterKeys();
    out.put(static_cast<uint32_t>(keys.size()));
    for (const std::string_view key : keys) {
        out.putText(key);
        const ParameterValue value = *parameterValue(setup, key);
        out.put(static_cast<uint8_t>(value.index()));
        if (const auto* integer = std::get_if<int32_t>(&value)) {
            out.put(*integer);
        } else if (const auto* real = std::get_if<double>(&value)) {
            out.put(*real);
        } else if (const auto* text = std::get_if<std::string>(&value)) {
            out.putText(*text);
        } else {
            out.put(std::get<Triple>(value));
        }
    }
}

// Integers and reals go through their keys' setters, which take back what
// they gave; the file name and the truck size are set as they were, since
// the setters would clamp a truck size the engine was handed directly.
void readSetupState(BinaryReader& in, Setup& setup) {
    setup.setFlagWord(in.get<uint32_t>());
    const auto count = in.get<uint32_t>();
    for (uint32_t i = 0; i < count && !in.failed(); ++i) {
        const std::string key = in.getText();
        bool taken = true;
        switch (in.get<uint8_t>()) {
        case integerTag:
            taken = setParameter(setup, key, std::to_string(in.get<int32_t>()));
            break;
        case realTag:
            taken = setParameter(setup, key, exactReal(in.get<double>()));
            break;
        case textTag:
            setup.setFileName(in.getText());
            taken = key == "FileName";
            break;
        case tripleTag:
            setup.setTruckSize(in.get<Triple>());
            taken = key == "TruckSize";
            break;
        default:
            taken = false;
        }
        if (!taken) {
            in.fail();
        }
    }
}

} // namespace halvane
