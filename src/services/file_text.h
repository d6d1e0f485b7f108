#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace halvane {

class Services;

// The most a reader takes from a setup, world or route file: far more than any
// of them holds, and a bound for a file that never ends (/dev/zero).
inline constexpr std::size_t maxFileText = std::size_t{4} << 20;

enum class FileText {
    Read,
    NotOpened,
    TooLong, // more than the bytes asked for at most; the text is left empty
    Stopped, // reading gave up waiting for data (Services::stopReadingOn); the text is left empty
};

// The named file's whole text, at most `most` bytes, read through the file
// channel, which is closed again.
FileText readWholeFile(Services& services, const std::string& name, std::string& text,
                       std::size_t most = maxFileText);

// The message for a file that is TooLong, naming it as the readers do.
std::string tooLongMessage(std::string_view name);

// The text as the line readers take it: a UTF-8 byte-order mark at its start
// left out, and every lone carriage return (old Mac line ends) made a line
// feed. CRLF stays as it is.
std::string asLines(std::string_view text);

// Replaces the named file with the text through the file channel. False when
// the file could not be created or written whole; the previous file is then
// left as it was.
bool writeWholeFile(Services& services, const std::string& name, std::string_view text);

} // namespace halvane
