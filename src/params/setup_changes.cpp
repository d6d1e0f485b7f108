/*
 * Compares two Setups and lists, as text, what the second has different. Parameters are read by
 * key through parameterValue, so a key added to the setup file's table is compared without a
 * change here; flags are tested one keyword at a time. Setups with equal parameters and keyword
 * flags give an empty list.
 */
#include "params/setup_changes.h"

#include "params/flags.h"
#include "params/setup.h"
#include "params/setup_file.h"

#include <cstdio>
#include <variant>

namespace halvane {

namespace {

std::string valueText(const ParameterValue& value) {
    struct Text {
        std::string operator()(int32_t n) const { return std::to_string(n); }
        std::string operator()(double x) const {
            char text[32];
            // %g gives at most six significant digits, so even a text as long as -1.23457e+308
            // fits the buffer.
            std::snprintf(text, sizeof text, "%g", x);
            return text;
        }
        std::string operator()(const std::string& name) const {
            return name.empty() ? "nofile" : name;
        }
        std::string operator()(const Triple& t) const {
            return std::to_string(t.x) + "," + std::to_string(t.y) + "," + std::to_string(t.z);
        }
    };
    return std::visit(Text{}, value);
}

} // namespace

std::vector<std::string> setupChanges(const Setup& before, const Setup& after) {
    std::vector<std::string> changes;
    for (const std::string_view key : parameterKeys()) {
        const std::optional<ParameterValue> value = parameterValue(after, key);
        if (value != parameterValue(before, key)) {
            // The key came from parameterKeys, so the value is present.
            changes.push_back(std::string(key) + " " + valueText(*value));
        }
    }
    for (const flag::Keyword& keyword : flag::keywords) {
        const bool set = after.testFlags(keyword.mask);
        if (set != before.testFlags(keyword.mask)) {
            changes.push_back(std::string(keyword.name) + (set ? " on" : " off"));
        }
    }
    return changes;
}

} // namespace halvane
