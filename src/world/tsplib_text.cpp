/*
 * Cuts the text of a TSPLIB or VRPLIB file into lines once, then reads it through one cursor, a
 * line index and a column. A successful keyword or line read ends at the start of the following
 * line, while nextValue stops just behind its value. Reads note their line in lastLine_ before
 * judging its content, so that a failure names the right one. Lines and returned values are views,
 * so the caller's text must outlive them.
 */
#include "world/tsplib_text.h"

#include "params/number_scan.h"

#include <array>
#include <charconv>
#include <cmath>

namespace halvane {

namespace {

// Only isTsplibText consults this list; nextKeyword passes on any well-formed word, so its caller
// has to deal with unknown ones.
constexpr std::array<std::string_view, 21> keywords = {
    "NAME",
    "TYPE",
    "COMMENT",
    "DIMENSION",
    "CAPACITY",
    "DISTANCE",
    "VEHICLES",
    "EDGE_WEIGHT_TYPE",
    "EDGE_WEIGHT_FORMAT",
    "EDGE_DATA_FORMAT",
    "NODE_COORD_TYPE",
    "DISPLAY_DATA_TYPE",
    "NODE_COORD_SECTION",
    "DEPOT_SECTION",
    "DEMAND_SECTION",
    "EDGE_DATA_SECTION",
    "FIXED_EDGES_SECTION",
    "DISPLAY_DATA_SECTION",
    "TOUR_SECTION",
    "EDGE_WEIGHT_SECTION",
    "EOF",
};

bool isKeywordChar(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

// Splits "KEYWORD : value" (the colon is optional); false when the line does
// not start with a keyword.
bool splitKeywordLine(std::string_view line, std::string_view& keyword, std::string_view& value) {
    line = trimmed(line);
    std::size_t end = 0;
    while (end < line.size() && isKeywordChar(line[end])) {
        ++end;
    }
    // A leading letter is required so that data such as "1 20 30" is not taken for a keyword, and
    // a colon, a blank or the line's end must follow the word. "NAME: a" and "NAME : a" both give
    // NAME and a.
    if (end == 0 || !(line[0] >= 'A' && line[0] <= 'Z') ||
        (end < line.size() && line[end] != ':' && !isBlank(line[end]))) {
        return false;
    }
    keyword = line.substr(0, end);
    std::string_view rest = trimmed(line.substr(end));
    if (!rest.empty() && rest.front() == ':') {
        rest.remove_prefix(1);
    }
    value = trimmed(rest);
    return true;
}

// std::from_chars refuses a leading plus, so it is dropped here. "+-5" keeps its plus and is
// therefore refused instead of being read as -5.
std::string_view withoutPlus(std::string_view value) {
    if (value.size() > 1 && value.front() == '+' && value[1] != '-') {
        value.remove_prefix(1);
    }
    return value;
}

} // namespace

bool isTsplibText(std::string_view text) {
    const std::string_view start = trimmed(text);
    std::string_view keyword;
    std::string_view value;
    if (!splitKeywordLine(start.substr(0, start.find('\n')), keyword, value)) {
        return false;
    }
    for (std::string_view k : keywords) {
        if (k == keyword) {
            return true;
        }
    }
    return false;
}

TsplibText::TsplibText(std::string_view text, std::string_view fileName) : fileName_(fileName) {
    std::size_t start = 0;
    // With <=, a text that ends in a newline gets a last empty line, and an empty text gets one
    // empty line.
    while (start <= text.size()) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        lines_.push_back(text.substr(start, end - start));
        start = end + 1;
    }
}

bool TsplibText::fail(std::string_view what) {
    // The first failure wins, as later ones would only follow from it. lastLine_ counts from 0,
    // the message from 1.
    if (!failed()) {
        failure_.append(fileName_)
            .append(", line ")
            .append(std::to_string(lastLine_ + 1))
            .append(": ")
            .append(what);
    }
    return false;
}

bool TsplibText::skipBlanks() {
    while (line_ < lines_.size()) {
        const std::string_view line = lines_[line_];
        while (column_ < line.size() && isBlank(line[column_])) {
            ++column_;
        }
        if (column_ < line.size()) {
            return true;
        }
        toNextLine();
    }
    return false;
}

bool TsplibText::restOfLineBlank() const {
    if (line_ >= lines_.size()) {
        return true;
    }
    return trimmed(lines_[line_].substr(column_)).empty();
}

void TsplibText::toNextLine() {
    ++line_;
    column_ = 0;
}

bool TsplibText::nextKeyword(std::string& keyword, std::string& value) {
    if (failed()) {
        return false;
    }
    // nextValue may have stopped inside a line. What is left there is reported, not skipped: after
    // -1 is read from "-1 7", the 7 is a failure.
    if (column_ > 0) {
        if (!restOfLineBlank()) {
            lastLine_ = line_;
            return fail("unexpected '" + std::string(trimmed(lines_[line_].substr(column_))) +
                        "' after the values of the section");
        }
        toNextLine();
    }
    if (!skipBlanks()) {
        return false;
    }
    lastLine_ = line_;
    std::string_view k;
    std::string_view v;
    if (!splitKeywordLine(lines_[line_], k, v)) {
        return fail("expected a keyword line, found '" + std::string(trimmed(lines_[line_])) + "'");
    }
    keyword.assign(k);
    value.assign(v);
    toNextLine();
    return true;
}

bool TsplibText::nextLine(std::vector<std::string_view>& values, std::string_view expected) {
    if (failed()) {
        return false;
    }
    if (column_ > 0) {
        toNextLine();
    }
    if (!skipBlanks()) {
        return fail(std::string("expected ").append(expected).append(", but the file ends"));
    }
    lastLine_ = line_;
    values.clear();
    // skipBlanks left the cursor on a character, so a successful read yields at least one value
    // and none is empty.
    while (column_ < lines_[line_].size()) {
        const std::string_view line = lines_[line_];
        std::size_t end = column_;
        while (end < line.size() && !isBlank(line[end])) {
            ++end;
        }
        values.push_back(line.substr(column_, end - column_));
        column_ = end;
        while (column_ < line.size() && isBlank(line[column_])) {
            ++column_;
        }
    }
    toNextLine();
    return true;
}

bool TsplibText::nextValue(std::string_view& value, std::string_view expected) {
    if (failed()) {
        return false;
    }
    if (!skipBlanks()) {
        return fail(std::string("expected ").append(expected).append(", but the file ends"));
    }
    lastLine_ = line_;
    const std::string_view line = lines_[line_];
    std::size_t end = column_;
    while (end < line.size() && !isBlank(line[end])) {
        ++end;
    }
    value = line.substr(column_, end - column_);
    column_ = end;
    return true;
}

// Only peeks: skipBlanks may cross several lines, so the cursor is put back. A capital letter
// counts as the start of a keyword, so "EOF" gives false and "-1" true.
bool TsplibText::valueFollows() {
    const std::size_t line = line_;
    const std::size_t column = column_;
    const bool follows =
        skipBlanks() && !(lines_[line_][column_] >= 'A' && lines_[line_][column_] <= 'Z');
    line_ = line;
    column_ = column;
    return follows && !failed();
}

bool parseWhole(std::string_view value, int64_t& number) {
    value = withoutPlus(value);
    const char* end = value.data() + value.size();
    // Stopping before the end means trailing text, so "12x" and "3.0" are refused; a number beyond
    // 64 bits sets error. After a false return, number may still have been changed.
    const auto [at, error] = std::from_chars(value.data(), end, number);
    return error == std::errc() && at == end && !value.empty();
}

bool parseReal(std::string_view value, double& number) {
    value = withoutPlus(value);
    const char* end = value.data() + value.size();
    // std::from_chars also reads "inf" and "nan", hence the isfinite test.
    const auto [at, error] = std::from_chars(value.data(), end, number);
    return error == std::errc() && at == end && !value.empty() && std::isfinite(number);
}

} // namespace halvane
