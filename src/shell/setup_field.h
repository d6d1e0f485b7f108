#pragma once

#include "shell/control_dialog.h"

#include "params/flags.h"
#include "params/key_ranges.h"
#include "params/setup.h"

#include <QString>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string_view>
#include <type_traits>

namespace halvane {

// A row of a Setup dialog's table: an edit field for a number or a check box
// for a flag, in the frame and in the order the dialog shows it. Its key is
// the setup key or the flag keyword it edits.
struct SetupField {
    int id; // the control's number
    int frame;
    const char* label;
    std::string_view key;
    const char* tip;
    // A number: the range its key's setter keeps, the value as shown, and the
    // store of the field's text, which OK calls once the text is in range.
    Range range{};
    unsigned (*get)(const Setup&) = nullptr;
    void (*set)(Setup&, const QString&) = nullptr;
    // A check box: its flag.
    uint32_t mask = 0;
    // A flag without which a number field is disabled, and OK leaves its value.
    uint32_t needs = 0;

    bool isNumber() const { return get != nullptr; }
};

namespace field {

// A key's range, or every value of its setter's type where the setter takes them all.
template <typename Value> constexpr Range rangeOf(std::string_view key) {
    return keyRange(key).value_or(
        Range{std::numeric_limits<Value>::min(), std::numeric_limits<Value>::max()});
}

// The text of a field as a value of the setter's type.
template <typename Value> Value read(const QString& text) {
    if constexpr (std::is_signed_v<Value>) {
        return readSigned(text);
    } else {
        return readNumber(text);
    }
}

// Values show as unsigned 16-bit decimals.
template <typename Value> unsigned shown(Value v) {
    return static_cast<uint16_t>(v);
}

// A number with its own getter and setter.
template <auto get, auto set>
constexpr SetupField number(int id, int frame, const char* label, std::string_view key,
                            const char* tip) {
    using Value = std::remove_cvref_t<std::invoke_result_t<decltype(get), const Setup&>>;
    return {id,
            frame,
            label,
            key,
            tip,
            rangeOf<Value>(key),
            [](const Setup& s) { return shown((s.*get)()); },
            [](Setup& s, const QString& text) { (s.*set)(read<Value>(text)); }};
}

// One edge of the truck size, which needs PACKING.
template <int16_t Triple::*edge>
constexpr SetupField truckEdge(int id, int frame, const char* label, const char* tip) {
    return {id,
            frame,
            label,
            "TruckSize",
            tip,
            rangeOf<int16_t>("TruckSize"),
            [](const Setup& s) { return shown(s.getTruckSize().*edge); },
            [](Setup& s, const QString& text) {
                Triple size = s.getTruckSize();
                size.*edge = read<int16_t>(text);
                s.setTruckSize(size);
            },
            0,
            flag::PACKING};
}

constexpr std::string_view keywordOf(uint32_t mask) {
    return std::find_if(flag::keywords.begin(), flag::keywords.end(),
                        [&](const flag::Keyword& k) { return k.mask == mask; })
        ->name;
}

constexpr SetupField check(int id, int frame, const char* label, uint32_t mask, const char* tip) {
    return {id, frame, label, keywordOf(mask), tip, {}, nullptr, nullptr, mask};
}

} // namespace field

} // namespace halvane
