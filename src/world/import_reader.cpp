/*
 * Walks a text with one position that two styles of reading share: whole lines for integers and
 * reals, single tokens across line ends for matrix values. nextLineNumber_ follows the position,
 * while lineNumber_ holds the line of the latest read so that a failure can name it. Both styles
 * must count each line end they pass, or later messages would name the wrong line.
 */
#include "world/import_reader.h"

#include "params/number_scan.h"

#include <algorithm>

namespace halvane {

// Both arguments are kept as views, so their characters must outlive the reader.
ImportReader::ImportReader(std::string_view text, std::string_view fileName)
    : text_(text), fileName_(fileName) {}

bool ImportReader::fail(std::string_view what) {
    // The first failure stays; later calls change nothing, so callers may carry on and check once
    // at the end.
    if (!failed()) {
        failure_.append(fileName_)
            .append(", line ")
            .append(std::to_string(lineNumber_))
            .append(": ")
            .append(what);
    }
    return false;
}

bool ImportReader::nextLine(std::string_view expected) {
    if (failed()) {
        return false;
    }
    lineNumber_ = nextLineNumber_;
    if (position_ >= text_.size()) {
        return fail(std::string("expected ").append(expected).append(", but the file ends"));
    }
    // Without a further line end, find gives npos and the minimum turns that into the end of the
    // text.
    const std::size_t end = std::min(text_.find('\n', position_), text_.size());
    line_.assign(text_.substr(position_, end - position_));
    position_ = end < text_.size() ? end + 1 : end;
    ++nextLineNumber_;
    if (line_.size() > maxLineLength) {
        return fail(std::string("expected ")
                        .append(expected)
                        .append(" on a line of at most ")
                        .append(std::to_string(maxLineLength))
                        .append(" characters"));
    }
    return true;
}

bool ImportReader::readInteger(int32_t& value, std::string_view expected) {
    if (!nextLine(expected)) {
        return false;
    }
    const char* cursor = line_.c_str();
    const std::optional<int32_t> scanned = scanInteger(cursor);
    if (!scanned) {
        return fail(std::string("expected ").append(expected));
    }
    value = *scanned;
    return true;
}

bool ImportReader::readReals(std::span<double> values, std::string_view expected) {
    if (!nextLine(expected)) {
        return false;
    }
    const char* cursor = line_.c_str();
    // One cursor runs through the line, each scan going on where the last one stopped. If a later
    // value fails, the earlier ones have already been written.
    for (double& value : values) {
        const std::optional<double> scanned = scanReal(cursor);
        if (!scanned) {
            return fail(std::string("expected ").append(expected));
        }
        value = *scanned;
    }
    return true;
}

bool ImportReader::readMatrixValue(int32_t& value, std::string_view expected) {
    if (failed()) {
        return false;
    }
    while (position_ < text_.size() && isBlank(text_[position_])) {
        if (text_[position_++] == '\n') {
            ++nextLineNumber_;
        }
    }
    // Taken after the white space is skipped, so a message names the line the value stands on.
    lineNumber_ = nextLineNumber_;
    if (position_ >= text_.size()) {
        return fail(std::string("expected ").append(expected).append(", but the file ends"));
    }
    // The value ends at white space or the end of the file, and that white
    // space belongs to the value: a line end directly after the last value
    // lets the next section start on a fresh line.
    const std::size_t end = std::min(text_.find_first_of(" \t\n\v\f\r", position_), text_.size());
    const std::string token(text_.substr(position_, end - position_));
    const char* cursor = token.c_str();
    const std::optional<int32_t> scanned = scanInteger(cursor);
    // The scan must use up the whole token, so "12.5" is refused rather than read as 12.
    if (!scanned || cursor != token.c_str() + token.size()) {
        return fail(std::string("expected ").append(expected).append(" as a whole number"));
    }
    value = *scanned;
    position_ = end;
    if (position_ < text_.size()) {
        // Just one separator is taken, with "\r\n" counting as one line end.
        const char separator = text_[position_++];
        if (separator == '\n') {
            ++nextLineNumber_;
        } else if (separator == '\r' && position_ < text_.size() && text_[position_] == '\n') {
            ++position_;
            ++nextLineNumber_;
        }
    }
    return true;
}

void ImportReader::skipBlankRestOfLine() {
    // At the start of a line there is nothing left over to skip, and scanning on would swallow a
    // blank line that belongs to the next section.
    if (position_ == 0 || text_[position_ - 1] == '\n') {
        return;
    }
    std::size_t p = position_;
    while (p < text_.size() && text_[p] != '\n' && isBlank(text_[p])) {
        ++p;
    }
    if (p < text_.size() && text_[p] == '\n') {
        // If other text follows on the line, the position stays put and the next line read begins
        // with that text.
        position_ = p + 1;
        ++nextLineNumber_;
    } else if (p == text_.size()) {
        position_ = p;
    }
}

} // namespace halvane
