#pragma once

#include "base/triple.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace halvane {

class Services;
class Setup;

// The lenient reader of the setup file: a key ("Cities:") counts where it
// begins a line, after any spaces and tabs (the first such line wins), and its
// value may follow on the next line; a flag keyword counts as set where it is
// the first word of a line. Text elsewhere in a line, a file name's included,
// sets nothing. A text of 0 or 1 characters changes nothing.
void readSetupText(Setup& setup, std::string_view text);

// The setup file's text: one line per parameter, then one per set flag.
std::string writeSetupText(const Setup& setup);

// Load Setup and Save Setup through the file channel, with their messages;
// true when the file was read or written. A save replaces the file only once
// the whole text is written; any failure shows "Write Error (setup.hvn) !"
// and leaves the previous file as it was.
bool loadSetup(Setup& setup, Services& services, const std::string& name = "setup.hvn");
bool saveSetup(const Setup& setup, Services& services, const std::string& name = "setup.hvn");

// One parameter given as KEY and VALUE (the batch runner's --set): a setup key
// with its value in the form the reader accepts after that key (TruckSize as
// "X,Y,Z"), or a flag keyword with 1 or 0. The whole value must parse. False,
// with nothing changed, for an unknown key, a value that does not parse or a
// truck edge outside 1 to 32767 (which the file's reader clamps instead).
bool setParameter(Setup& setup, std::string_view key, std::string_view value);

// A parameter's value as its setup key reads it: an integer, a real, the file
// name (empty for none) or the truck size.
using ParameterValue = std::variant<int32_t, double, std::string, Triple>;
// The setup keys in the order of the file's lines (the flag keywords are
// flag::keywords).
std::vector<std::string_view> parameterKeys();
// Nothing for a name that is no setup key.
std::optional<ParameterValue> parameterValue(const Setup& setup, std::string_view key);

} // namespace halvane
