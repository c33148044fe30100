// The text of a settings store: "[Section]" headers and "Key=Value" lines,
// kept line by line so that setting a value rewrites that one line and leaves
// every other line (comments, blank lines, keys of other programs) as it was.
//
// Values are literal: everything after the first "=" of a line, as typed (";",
// "\", "=", quotes and blanks included). Sections and keys are found without
// regard to case. A value holding a line break, which one line cannot carry,
// is written as "@Lines(" + the text with "%", CR and LF as %25, %0D, %0A + ")"
// and read back from that form.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace orvi {

class IniText {
public:
    explicit IniText(std::string_view text = {});

    // True when every line is blank, a comment (";" or "#"), a "[section]"
    // header or holds a "=", and the text holds no NUL byte.
    static bool LooksLikeIni(std::string_view text);

    std::optional<std::string> value(std::string_view section, std::string_view key) const;
    // Replaces the value of the key's first line, or adds the key at the end
    // of the section's first block (a new section at the end of the text).
    void setValue(std::string_view section, std::string_view key, std::string_view value);
    // The whole text, line ends as the text had them.
    std::string text() const;

private:
    struct Block {
        std::string header;  // the "[...]" line as it stands; empty before the first header
        std::vector<std::string> lines;
    };
    void indexBlock(size_t block);

    std::string bom_;
    std::string eol_ = "\n";
    bool endsWithEol_ = true;
    std::vector<Block> blocks_;
    // Lower-case "section\nkey" to (block, line) of its first line; lower-case
    // section to its first block.
    std::unordered_map<std::string, std::pair<size_t, size_t>> keys_;
    std::unordered_map<std::string, size_t> sections_;
};

}  // namespace orvi
