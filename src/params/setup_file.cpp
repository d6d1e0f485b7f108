/*
 * Turns a Setup into text and back through one table, setupKeys, whose rows pair a key's name with
 * functions that scan, write and hand out one parameter. Reading takes two passes: the lines are
 * walked to note where the keys' values start and which flag keywords stand, then the values are
 * scanned in table order and the keyword flags set or cleared. Writing walks the same table, so a
 * row's place fixes both its line in the file and when its setter runs. setParameter uses the same
 * rows for one key, but on a trial copy. loadSetup and saveSetup add the file access and the
 * messages.
 */
#include "params/setup_file.h"

#include "params/key_ranges.h"
#include "params/number_scan.h"
#include "params/setup.h"
#include "services/file_text.h"
#include "services/services.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <type_traits>

namespace halvane {

namespace {

// The longest file name the reader takes from the file.
constexpr std::size_t maxFileNameWord = 79;

// Formats twice, first to measure: "%f" of 1e300 needs over 300 characters, so no fixed small
// buffer would do. Six decimals are kept, so 0.0000001 is written as 0.000000 and the text is not
// an exact copy of the value.
std::string formatReal(double value) {
    const int length = std::snprintf(nullptr, 0, "%f", value);
    std::string text(static_cast<std::size_t>(length), '\0');
    // The size counts the closing NUL, which lands on the string's own terminator; passing
    // text.size() alone would cut off the last digit.
    std::snprintf(text.data(), text.size() + 1, "%f", value);
    return text;
}

// Integers scan in 32 bits; 16-bit setters receive the low 16 bits.
template <auto get, auto set> struct IntegerField {
    using Value = std::remove_cvref_t<std::invoke_result_t<decltype(get), const Setup&>>;

    // Without an integer at the cursor the setter is not called, so the parameter keeps the value
    // it had.
    static bool scan(Setup& setup, const char*& cursor) {
        const std::optional<int32_t> value = scanInteger(cursor);
        if (!value) {
            return false;
        }
        // The step through uint16_t makes the wrap explicit: 70000 reaches the setter as 4464, and
        // 40000 as -25536 where Value is signed.
        if constexpr (sizeof(Value) == 2) {
            (setup.*set)(static_cast<Value>(static_cast<uint16_t>(*value)));
        } else {
            (setup.*set)(*value);
        }
        return true;
    }
    static std::string write(const Setup& setup) { return std::to_string((setup.*get)()); }
    // The braces widen a 16-bit value and pick the variant's int32_t alternative; a getter whose
    // type could lose bits in 32 would not compile.
    static ParameterValue value(const Setup& setup) { return int32_t{(setup.*get)()}; }
};

template <auto get, auto set> struct RealField {
    static bool scan(Setup& setup, const char*& cursor) {
        const std::optional<double> value = scanReal(cursor);
        if (value) {
            (setup.*set)(*value);
        }
        return value.has_value();
    }
    static std::string write(const Setup& setup) { return formatReal((setup.*get)()); }
    static ParameterValue value(const Setup& setup) { return (setup.*get)(); }
};

struct FileNameField {
    static bool scan(Setup& setup, const char*& cursor) {
        const std::optional<std::string_view> word = scanWord(cursor, maxFileNameWord);
        if (word) {
            setup.setFileName(*word);
        }
        return word.has_value();
    }
    static std::string write(const Setup& setup) {
        // A placeholder keeps the line from ending without a value, since the reader may take a
        // value from the next line and would then find the following key there. value() hands out
        // the empty name as it stands.
        return setup.getFileName().empty() ? "nofile" : setup.getFileName();
    }
    static ParameterValue value(const Setup& setup) { return setup.getFileName(); }
};

// The edges a truck can have, as the Population dialog takes them: a 16-bit
// edge beyond them would wrap to a size nothing fits in.
constexpr int32_t minTruckEdge = clampedRange("TruckSize").lowest;
constexpr int32_t maxTruckEdge = clampedRange("TruckSize").highest;

struct TruckSizeField {
    using Edges = std::array<int32_t, 3>;

    // Reads through its own cursor and moves the caller's once all three edges are there, so "500
    // 300" fails with the caller's cursor where it was.
    static std::optional<Edges> scanEdges(const char*& cursor) {
        const char* p = cursor;
        Edges edges{};
        for (int32_t& edge : edges) {
            const std::optional<int32_t> value = scanInteger(p);
            if (!value) {
                return std::nullopt;
            }
            edge = *value;
        }
        cursor = p;
        return edges;
    }
    static void set(Setup& setup, const Edges& edges) {
        // The casts lose nothing because both callers have already brought the edges within
        // minTruckEdge and maxTruckEdge; a new caller must do the same.
        setup.setTruckSize(Triple{static_cast<int16_t>(edges[0]), static_cast<int16_t>(edges[1]),
                                  static_cast<int16_t>(edges[2])});
    }
    // The file's edges clamp to the nearer bound, as other keys' values do.
    static bool scan(Setup& setup, const char*& cursor) {
        std::optional<Edges> edges = scanEdges(cursor);
        if (edges) {
            for (int32_t& edge : *edges) {
                // "40000 300 0" is thus taken as 32767 300 1, and the scan still counts as
                // successful.
                edge = std::clamp(edge, minTruckEdge, maxTruckEdge);
            }
            set(setup, *edges);
        }
        return edges.has_value();
    }
    // --set refuses them instead, as the dialog does.
    static bool scanExact(Setup& setup, const char*& cursor) {
        const char* p = cursor;
        const std::optional<Edges> edges = scanEdges(p);
        // The bounds are tested on the 32-bit values, before set() narrows them: 65836 would
        // otherwise pass as an edge of 300.
        if (!edges || std::any_of(edges->begin(), edges->end(), [](int32_t edge) {
                return edge < minTruckEdge || edge > maxTruckEdge;
            })) {
            return false;
        }
        set(setup, *edges);
        cursor = p;
        return true;
    }
    static std::string write(const Setup& setup) {
        const Triple& t = setup.getTruckSize();
        // Spaces part the edges here, the same form into which setParameter turns its commas
        // before scanning.
        return std::to_string(t.x) + ' ' + std::to_string(t.y) + ' ' + std::to_string(t.z);
    }
    static ParameterValue value(const Setup& setup) { return setup.getTruckSize(); }
};

// A key of the setup file: its value scans from a cursor just after "Key:" and
// goes to the field's setter, or is written for the field's line, or is read
// as a value. A key with `atDefault` is written only when its value is not the
// default; one with `scanExact` scans --set's value with it, refusing what the
// file's scan would correct.
struct SetupKey {
    std::string_view name;
    // A scan that returns false must leave the Setup as it was, because readSetupText goes on to
    // the next key without looking at the result.
    bool (*scan)(Setup&, const char*&);
    std::string (*write)(const Setup&);
    ParameterValue (*value)(const Setup&);
    bool (*atDefault)(const Setup&) = nullptr;
    bool (*scanExact)(Setup&, const char*&) = nullptr;
};

// Works for a type with static scan, write and value functions of these signatures; no object of
// it is ever made.
template <typename Field> constexpr SetupKey key(std::string_view name) {
    return {name, &Field::scan, &Field::write, &Field::value};
}

template <auto get, auto set> constexpr SetupKey integer(std::string_view name) {
    return key<IntegerField<get, set>>(name);
}

template <auto get, auto set> constexpr SetupKey real(std::string_view name) {
    return key<RealField<get, set>>(name);
}

template <auto get, auto set, auto fallback> constexpr SetupKey optional(std::string_view name) {
    SetupKey k = integer<get, set>(name);
    // The lambda captures nothing, as get and fallback are template arguments, and so converts to
    // the plain function pointer the row holds.
    k.atDefault = [](const Setup& setup) { return (setup.*get)() == fallback; };
    return k;
}

constexpr SetupKey truckSize(std::string_view name) {
    SetupKey k = key<TruckSizeField>(name);
    k.scanExact = &TruckSizeField::scanExact;
    return k;
}

// In the order of the file's lines.
constexpr auto setupKeys = std::to_array<SetupKey>({
    integer<&Setup::getCities, &Setup::setCities>("Cities"),
    integer<&Setup::getPopulations, &Setup::setPopulations>("Populations"),
    integer<&Setup::getTrucks, &Setup::setTrucks>("Trucks"),
    integer<&Setup::getMaxIndividuals, &Setup::setMaxIndividuals>("MaxIndividuals"),
    integer<&Setup::getGenerationLag, &Setup::setGenerationLag>("GenerationLag"),
    integer<&Setup::getMatePoolSize, &Setup::setMatePoolSize>("MatePoolSize"),
    integer<&Setup::getStopAtGeneration, &Setup::setStopAtGeneration>("StopAtGeneration"),
    real<&Setup::getAlpha, &Setup::setAlpha>("Alpha"),
    real<&Setup::getSigma, &Setup::setSigma>("Sigma"),
    integer<&Setup::getDisturb, &Setup::setDisturb>("Disturb"),
    real<&Setup::getAfter, &Setup::setAfter>("After"),
    real<&Setup::getStartTemperature, &Setup::setStartTemperature>("StartTemperature"),
    real<&Setup::getAnnealFactor, &Setup::setAnnealFactor>("AnnealFactor"),
    integer<&Setup::getNiche, &Setup::setNiche>("Niche"),
    integer<&Setup::getMigration, &Setup::setMigration>("Migration"),
    integer<&Setup::getInversion, &Setup::setInversion>("Inversion"),
    integer<&Setup::getTranslocation, &Setup::setTranslocation>("Translocation"),
    integer<&Setup::getSwap, &Setup::setSwap>("Swap"),
    integer<&Setup::getTAP, &Setup::setTAP>("TAP"),
    integer<&Setup::getPMX, &Setup::setPMX>("PMX"),
    integer<&Setup::getOrder, &Setup::setOrder>("Order"),
    integer<&Setup::getCyclic, &Setup::setCyclic>("Cyclic"),
    integer<&Setup::getOrOpt, &Setup::setOrOpt>("OrOpt"),
    integer<&Setup::getLocation, &Setup::setLocation>("Location"),
    integer<&Setup::getOrientation, &Setup::setOrientation>("Orientation"),
    integer<&Setup::getHeuristicMutation, &Setup::setHeuristicMutation>("HeuristicMutation"),
    integer<&Setup::getSwapAssignMutation, &Setup::setSwapAssignMutation>("SwapAssignMutation"),
    integer<&Setup::getXOver, &Setup::setXOver>("XOver"),
    integer<&Setup::getHeuristicPack, &Setup::setHeuristicPack>("HeuristicPack"),
    integer<&Setup::getInvertAssignMutation, &Setup::setInvertAssignMutation>(
        "InvertAssignMutation"),
    integer<&Setup::getTranslocAssignMutation, &Setup::setTranslocAssignMutation>(
        "TranslocAssignMutation"),
    integer<&Setup::getMixer, &Setup::setMixer>("Mixer"),
    key<FileNameField>("FileName"),
    truckSize("TruckSize"),
    optional<&Setup::getNeighbours, &Setup::setNeighbours, Setup::defaultNeighbours>("Neighbours"),
    optional<&Setup::getRuin, &Setup::setRuin, 0>("Ruin"),
    optional<&Setup::getRuinSize, &Setup::setRuinSize, Setup::defaultRuinSize>("RuinSize"),
    optional<&Setup::getEAX, &Setup::setEAX, 0>("EAX"),
    optional<&Setup::getSplit, &Setup::setSplit, 0>("Split"),
    optional<&Setup::getSavings, &Setup::setSavings, 0>("Savings"),
    optional<&Setup::getMassCheck, &Setup::setMassCheck, 0>("MassCheck"),
    optional<&Setup::getSettled, &Setup::setSettled, 0>("Settled"),
    optional<&Setup::getDiversity, &Setup::setDiversity, 0>("Diversity"),
    optional<&Setup::getFocus, &Setup::setFocus, 0>("Focus"),
    optional<&Setup::getThreeOpt, &Setup::setThreeOpt, 0>("ThreeOpt"),
    optional<&Setup::getEliminate, &Setup::setEliminate, 0>("Eliminate"),
    optional<&Setup::getCargoVolume, &Setup::setCargoVolume, 0>("CargoVolume"),
    optional<&Setup::getSupportShare, &Setup::setSupportShare, Setup::defaultSupportShare>(
        "SupportShare"),
    optional<&Setup::getFleet, &Setup::setFleet, 0>("Fleet"),
    optional<&Setup::getLoadingTree, &Setup::setLoadingTree, 0>("LoadingTree"),
});

// The match is exact, case included. The result points into setupKeys itself, which readSetupText
// relies on to turn it into an index.
const SetupKey* findKey(std::string_view name) {
    const auto* k = std::find_if(setupKeys.begin(), setupKeys.end(),
                                 [&](const SetupKey& candidate) { return candidate.name == name; });
    return k == setupKeys.end() ? nullptr : k;
}

} // namespace

// The views refer to the table's string literals, so they outlive the call. writeSetupState
// dereferences parameterValue for these names without a test, so both must keep drawing on the
// same table.
std::vector<std::string_view> parameterKeys() {
    std::vector<std::string_view> names;
    for (const SetupKey& k : setupKeys) {
        names.push_back(k.name);
    }
    return names;
}

std::optional<ParameterValue> parameterValue(const Setup& setup, std::string_view key) {
    const SetupKey* k = findKey(key);
    if (k == nullptr) {
        return std::nullopt;
    }
    return k->value(setup);
}

void readSetupText(Setup& setup, std::string_view text) {
    // Without this return an empty text would clear all the keyword flags, as none of them would
    // be found.
    if (text.size() < 2) {
        return;
    }
    // A terminated copy for the scanners; an embedded NUL simply ends a value.
    const std::string lines = asLines(text);
    // A line's head is its first word, after any spaces and tabs, up to a
    // colon for a key. Each key's value starts after the colon of the first
    // line it heads.
    std::array<const char*, setupKeys.size()> values{};
    uint32_t keywordsSet = 0;
    for (std::size_t line = 0; line < lines.size();) {
        // The cap at the text's size covers a last line of nothing but spaces, where the search
        // finds no position.
        const std::size_t start = std::min(lines.find_first_not_of(" \t", line), lines.size());
        std::size_t end = start;
        // The head must touch its colon: in "Cities : 60" it ends at the space, so the line is
        // compared with the flag keywords and sets no key.
        while (end < lines.size() && !isBlank(lines[end]) && lines[end] != ':' &&
               lines[end] != '\0') {
            ++end;
        }
        const std::string_view head(lines.data() + start, end - start);
        if (end < lines.size() && lines[end] == ':') {
            if (const SetupKey* k = findKey(head); k != nullptr) {
                const char*& value = values[static_cast<std::size_t>(k - setupKeys.data())];
                // With "Cities: 10" and a later "Cities: 20" the pointer stays on the first,
                // giving 10. The pointers lead into lines, which must not change until the values
                // are scanned.
                value = value == nullptr ? lines.c_str() + end + 1 : value;
            }
        } else {
            for (const flag::Keyword& keyword : flag::keywords) {
                if (keyword.name == head) {
                    keywordsSet |= keyword.mask;
                }
            }
        }
        // Steps past the newline; on a last line without one the result is size + 1, which ends
        // the loop.
        line = std::min(lines.find('\n', end), lines.size()) + 1;
    }
    // Setters run in the table's order, whatever the order of the lines. A key that heads no line,
    // or whose value does not scan, leaves its parameter alone.
    for (std::size_t i = 0; i < setupKeys.size(); ++i) {
        if (values[i] != nullptr) {
            setupKeys[i].scan(setup, values[i]);
        }
    }
    // The text states the keyword flags in full, so a missing keyword switches its flag off,
    // unlike a missing key.
    for (const flag::Keyword& keyword : flag::keywords) {
        if ((keywordsSet & keyword.mask) != 0) {
            setup.setFlags(keyword.mask);
        } else {
            setup.clearFlags(keyword.mask);
        }
    }
}

std::string writeSetupText(const Setup& setup) {
    std::string text;
    for (const SetupKey& k : setupKeys) {
        if (k.atDefault != nullptr && k.atDefault(setup)) {
            continue;
        }
        text.append(k.name).append(": ").append(k.write(setup)).append("\n");
    }
    // Keywords are written without a colon, which is how the reader tells them from keys.
    for (const flag::Keyword& keyword : flag::keywords) {
        if (setup.testFlags(keyword.mask)) {
            text.append(keyword.name).append("\n");
        }
    }
    return text;
}

// The whole text is in hand before the Setup is touched, so a load that returns false has changed
// nothing in it.
bool loadSetup(Setup& setup, Services& services, const std::string& name) {
    std::string text;
    switch (readWholeFile(services, name, text)) {
    case FileText::NotOpened:
        services.information("No '" + name + "' File !\n");
        return false;
    case FileText::TooLong:
        services.information(tooLongMessage(name));
        return false;
    case FileText::Stopped: // asked for by the caller: nothing to say
        return false;
    case FileText::Read:
        readSetupText(setup, text);
        return true;
    }
    // The cases above all return; this covers a value outside the four named ones.
    return false;
}

bool saveSetup(const Setup& setup, Services& services, const std::string& name) {
    if (!writeWholeFile(services, name, writeSetupText(setup))) {
        services.information("Write Error (" + name + ") !");
        return false;
    }
    return true;
}

bool setParameter(Setup& setup, std::string_view key, std::string_view value) {
    for (const flag::Keyword& keyword : flag::keywords) {
        if (key == keyword.name) {
            // Exactly one character is accepted: "01" or "on" is refused and the flag stays as it
            // was.
            if (value == "1") {
                setup.setFlags(keyword.mask);
            } else if (value == "0") {
                setup.clearFlags(keyword.mask);
            } else {
                return false;
            }
            return true;
        }
    }
    const SetupKey* k = findKey(key);
    // A NUL inside the value would end the scan early and make "60", NUL, "x" look fully read to
    // the leftover test below, so it is refused here.
    if (k == nullptr || value.empty() ||
        std::any_of(value.begin(), value.end(), [](char c) { return isBlank(c) || c == '\0'; })) {
        return false;
    }
    std::string text(value);
    if (k->name == "TruckSize") {
        // "500,300,300" becomes "500 300 300". The count alone does not prove three edges:
        // "500,,300" passes it, then fails in scanEdges for want of a third integer.
        if (std::count(text.begin(), text.end(), ',') != 2) {
            return false;
        }
        std::replace(text.begin(), text.end(), ',', ' ');
    }
    // Scanned into a copy so that a value with something left over changes nothing.
    Setup trial = setup;
    const char* cursor = text.c_str();
    const auto scan = k->scanExact != nullptr ? k->scanExact : k->scan;
    // The scan leaves the cursor after what it took, so the value is whole only if that is the
    // terminator: "60x" yields 60 but stops at the x and is refused.
    if (!scan(trial, cursor) || *cursor != '\0') {
        return false;
    }
    setup = trial;
    return true;
}

} // namespace halvane
