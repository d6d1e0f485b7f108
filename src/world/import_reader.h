#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace halvane {

// Reads an import or route file held in memory the way the file readers do:
// line by line with scanf-like conversions, and the distance matrix value by
// value across line ends. Each read either succeeds or records one failure
// message naming the file, the line and what was expected; after a failure
// every read fails.
class ImportReader {
public:
    static constexpr std::size_t maxLineLength = 127;

    ImportReader(std::string_view text, std::string_view fileName);

    // The next line holds an integer (trailing text is ignored).
    bool readInteger(int32_t& value, std::string_view expected);
    // The next line holds values.size() floating-point numbers.
    bool readReals(std::span<double> values, std::string_view expected);
    // The next matrix value: a whole number, optionally signed, that fits in 32
    // bits and is followed by white space or the end of the file.
    bool readMatrixValue(int32_t& value, std::string_view expected);

    // Skips the rest of the current line when it holds only white space, so
    // that blanks after the last matrix value do not hide the next line.
    void skipBlankRestOfLine();

    // Records a failure for what was read last, on its line; always false.
    bool fail(std::string_view what);

    bool failed() const { return !failure_.empty(); }
    const std::string& failure() const { return failure_; }

private:
    // Takes the next line into line_; false when the file is at its end or the
    // line is too long.
    bool nextLine(std::string_view expected);

    std::string_view text_;
    std::string_view fileName_;
    std::size_t position_ = 0;
    int nextLineNumber_ = 1;
    int lineNumber_ = 0;
    std::string line_;
    std::string failure_;
};

} // namespace halvane
