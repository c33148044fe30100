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
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace orvi {

class IniText {
public:
    explicit IniText(std::string text = {});
    IniText(const IniText&) = delete;
    IniText& operator=(const IniText&) = delete;
    IniText(IniText&&) = default;
    IniText& operator=(IniText&&) = default;

    // True when every line of the text this was made from is blank, a
    // comment (";" or "#"), a "[section]" header or holds a "=", and the text
    // holds no NUL byte.
    bool wellFormed() const { return wellFormed_; }

    std::optional<std::string> value(std::string_view section, std::string_view key) const;
    // Replaces the value of the key's first line, or adds the key at the end
    // of the section's first block (a new section at the end of the text).
    void setValue(std::string_view section, std::string_view key, std::string_view value);
    // The whole text, line ends as the text had them.
    std::string text() const;

private:
    // Lines are views into the text read or into lines made since; a large
    // store is split without copying a line.
    struct Block {
        std::string_view header;  // the "[...]" line as it stands; empty before the first header
        std::vector<std::string_view> lines;
    };
    // The block and line of the key's first line.
    std::optional<std::pair<size_t, size_t>> find(std::string_view section, std::string_view key) const;
    std::string_view keep(std::string line);

    std::unique_ptr<std::string> source_;
    std::deque<std::string> made_;
    std::string bom_;
    std::string eol_ = "\n";
    bool endsWithEol_ = true;
    bool wellFormed_ = true;
    std::vector<Block> blocks_;
    // Lower-case section name to its blocks, in order.
    std::unordered_map<std::string, std::vector<size_t>> sections_;
};

}  // namespace orvi
