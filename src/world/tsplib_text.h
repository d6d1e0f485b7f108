#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace halvane {

// True when the text opens with a TSPLIB keyword (NAME, TYPE, DIMENSION, ...),
// as TSPLIB and VRPLIB instance and tour files do; the native world and route
// files open with a number.
bool isTsplibText(std::string_view text);

// Reads the text of a TSPLIB file: keyword lines ("KEYWORD : value") and the
// data of the sections, either line by line or value by value across line
// ends. Each read either succeeds or records one failure message naming the
// file, the line and the problem; after a failure every read fails.
class TsplibText {
public:
    TsplibText(std::string_view text, std::string_view fileName);

    // The next keyword line; blank lines are skipped. False at the end of the
    // file, or when the rest of the current line or the next line is not a
    // keyword line (a failure is recorded then).
    bool nextKeyword(std::string& keyword, std::string& value);
    // The values of the next non-blank line.
    bool nextLine(std::vector<std::string_view>& values, std::string_view expected);
    // The next value, on this line or a later one.
    bool nextValue(std::string_view& value, std::string_view expected);
    // True when a further value follows before the next keyword line or the end.
    bool valueFollows();
    // True when only blank lines follow.
    bool atEnd() { return !skipBlanks(); }

    // Records a failure on the line read last; always false.
    bool fail(std::string_view what);
    bool failed() const { return !failure_.empty(); }
    const std::string& failure() const { return failure_; }

private:
    // Moves past blanks to the next character, across line ends; false at the end.
    bool skipBlanks();
    bool restOfLineBlank() const;
    void toNextLine();

    std::vector<std::string_view> lines_;
    std::string_view fileName_;
    std::size_t line_ = 0;   // the line under the cursor
    std::size_t column_ = 0; // the cursor's place in it
    std::size_t lastLine_ = 0;
    std::string failure_;
};

// A whole number that fills the value.
bool parseWhole(std::string_view value, int64_t& number);
// A finite decimal number that fills the value, read the same in every locale.
bool parseReal(std::string_view value, double& number);

} // namespace halvane
