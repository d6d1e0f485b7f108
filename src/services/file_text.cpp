/*
 * Moves whole texts through the single file channel of Services and evens out line ends for the
 * line readers. Both transfers close the channel on each path after a successful open, and a read
 * that fails partway hands back no partial text.
 */
#include "services/file_text.h"

#include "services/services.h"

#include <array>

namespace halvane {

FileText readWholeFile(Services& services, const std::string& name, std::string& text,
                       std::size_t most) {
    text.clear();
    if (!services.openRead(name)) {
        return FileText::NotOpened;
    }
    std::array<char, 4096> chunk;
    std::size_t got = 0;
    while ((got = services.read(chunk.data(), chunk.size())) > 0) {
        // Tested before appending, so the text never outgrows the limit, while a file of exactly
        // `most` bytes is still read.
        if (text.size() + got > most) {
            services.close();
            text.clear();
            return FileText::TooLong;
        }
        text.append(chunk.data(), got);
    }
    // read() returns 0 both at the end and when stopped; only this flag tells them apart.
    const bool stopped = services.readStopped();
    services.close();
    if (stopped) {
        text.clear();
        return FileText::Stopped;
    }
    return FileText::Read;
}

std::string tooLongMessage(std::string_view name) {
    return std::string(name).append(": expected at most 4 MiB, but the file is longer");
}

std::string asLines(std::string_view text) {
    constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";
    if (text.starts_with(byteOrderMark)) {
        text.remove_prefix(byteOrderMark.size());
    }
    std::string lines(text);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // For example, "a\rb\r\n" becomes "a\nb\r\n".
        if (lines[i] == '\r' && (i + 1 == lines.size() || lines[i + 1] != '\n')) {
            lines[i] = '\n';
        }
    }
    return lines;
}

bool writeWholeFile(Services& services, const std::string& name, std::string_view text) {
    if (!services.create(name)) {
        return false;
    }
    const bool written = services.write(text.data(), text.size()) == text.size();
    // close() comes first so that it runs even after a short write.
    return services.close() == 0 && written;
}

} // namespace halvane
