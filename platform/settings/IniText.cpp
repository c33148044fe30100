/*
 * Parses settings text into blocks: one for the lines before the first header, and one per
 * "[section]" header. Each block is a list of views onto its lines, and the blocks are indexed by
 * lower-cased section name. A lookup scans a section's blocks in order for the first key line.
 * Setting a value swaps or inserts one view, whose text is kept in an owned list. text() joins the
 * blocks back with the byte-order mark and line end the source had. Values holding line breaks
 * pass through the "@Lines(" escape on the way in and out.
 */
#include "platform/settings/IniText.h"

#include <cctype>

namespace orvi {

namespace {

constexpr std::string_view kBom = "\xEF\xBB\xBF";
constexpr std::string_view kLinesOpen = "@Lines(";

std::string lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

bool equalNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

std::string_view trim(std::string_view s) {
    // Only spaces and tabs count as blanks.
    const auto first = s.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    return s.substr(first, s.find_last_not_of(" \t") - first + 1);
}

bool isComment(std::string_view line) {
    const std::string_view t = trim(line);
    return !t.empty() && (t[0] == ';' || t[0] == '#');
}

bool isHeader(std::string_view line) {
    const std::string_view t = trim(line);
    return !t.empty() && t[0] == '[';
}

std::string_view sectionOf(std::string_view header) {
    std::string_view t = trim(header);
    t.remove_prefix(1);
    // Text after "]" is dropped: "[ Main ] x" names section "Main".
    if (const auto close = t.find(']'); close != std::string_view::npos) t = t.substr(0, close);
    return trim(t);
}

// The "=" of a key line, or npos for a line that holds no key.
size_t equalsOf(std::string_view line) {
    if (isComment(line) || isHeader(line)) return std::string_view::npos;
    return line.find('=');
}

std::string encode(std::string_view value) {
    // Only values that one line cannot carry, or that would be read back as escaped, are escaped:
    // "a\nb" becomes "@Lines(a%0Ab)".
    if (value.find_first_of("\r\n") == std::string_view::npos && !value.starts_with(kLinesOpen))
        return std::string(value);
    std::string out(kLinesOpen);
    for (char c : value) {
        if (c == '%')
            out += "%25";
        else if (c == '\r')
            out += "%0D";
        else if (c == '\n')
            out += "%0A";
        else
            out += c;
    }
    return out + ")";
}

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

std::string decode(std::string_view value) {
    // A value not wrapped as "@Lines(...)" is returned exactly as written.
    if (!value.starts_with(kLinesOpen) || !value.ends_with(")") || value.size() < kLinesOpen.size() + 1)
        return std::string(value);
    const std::string_view inner = value.substr(kLinesOpen.size(), value.size() - kLinesOpen.size() - 1);
    std::string out;
    for (size_t i = 0; i < inner.size(); ++i) {
        if (inner[i] != '%') {
            out += inner[i];
            continue;
        }
        // A form this code does not write is not its own: the text stands as it is.
        if (i + 2 >= inner.size()) return std::string(value);
        const int hi = hexValue(inner[i + 1]);
        const int lo = hexValue(inner[i + 2]);
        if (hi < 0 || lo < 0) return std::string(value);
        out += static_cast<char>(hi * 16 + lo);
        i += 2;
    }
    return out;
}

}  // namespace

IniText::IniText(std::string text) : source_(std::make_unique<std::string>(std::move(text))) {
    std::string_view rest = *source_;
    if (rest.starts_with(kBom)) {
        bom_ = kBom;
        rest.remove_prefix(kBom.size());
    }
    // The line end comes from the first line only: CRLF there means CRLF for every line written
    // back.
    if (const auto lf = rest.find('\n'); lf != std::string_view::npos && lf > 0 && rest[lf - 1] == '\r')
        eol_ = "\r\n";
    // A text without a final line break is written back without one; an empty text counts as
    // ending in one.
    endsWithEol_ = rest.empty() || rest.back() == '\n';
    blocks_.push_back({});
    // Block 0 holds the lines before any header and answers for the empty section name.
    sections_[""].push_back(0);
    while (!rest.empty()) {
        size_t end = rest.find('\n');
        if (end == std::string_view::npos) end = rest.size();
        std::string_view line = rest.substr(0, end);
        // The final line may have no LF; then the whole rest is taken and nothing more is skipped.
        rest.remove_prefix(end < rest.size() ? end + 1 : end);
        if (line.ends_with('\r')) line.remove_suffix(1);
        if (isHeader(line)) {
            // A header with no "]" still opens a block, but marks the text as not well formed.
            wellFormed_ = wellFormed_ && line.find(']') != std::string_view::npos;
            blocks_.push_back({line, {}});
            sections_[lower(sectionOf(line))].push_back(blocks_.size() - 1);
        } else {
            wellFormed_ = wellFormed_ &&
                          (line.find('=') != std::string_view::npos || trim(line).empty() || isComment(line));
            blocks_.back().lines.push_back(line);
        }
    }
    // A NUL byte anywhere marks the text as not well formed.
    wellFormed_ = wellFormed_ && source_->find('\0') == std::string::npos;
}

std::optional<std::pair<size_t, size_t>> IniText::find(std::string_view section, std::string_view key) const {
    const auto it = sections_.find(lower(section));
    if (it == sections_.end()) return std::nullopt;
    for (size_t block : it->second) {
        const std::vector<std::string_view>& lines = blocks_[block].lines;
        for (size_t i = 0; i < lines.size(); ++i) {
            const size_t eq = equalsOf(lines[i]);
            // Keys are compared trimmed of spaces and tabs and without regard to ASCII case;
            // comment and header lines never match, so "; k=v" is not a key.
            if (eq != std::string_view::npos && equalNoCase(trim(lines[i].substr(0, eq)), key))
                return std::make_pair(block, i);
        }
    }
    return std::nullopt;
}

// made_ is a deque, so adding a line never moves the ones kept before, and their views stay valid.
std::string_view IniText::keep(std::string line) {
    return made_.emplace_back(std::move(line));
}

std::optional<std::string> IniText::value(std::string_view section, std::string_view key) const {
    const auto at = find(section, key);
    if (!at) return std::nullopt;
    const std::string_view line = blocks_[at->first].lines[at->second];
    // Everything after the first "=" is the value, blanks included; only the escape form is
    // decoded.
    return decode(line.substr(line.find('=') + 1));
}

void IniText::setValue(std::string_view section, std::string_view key, std::string_view value) {
    const std::string text = encode(value);
    // Any change makes the text end with a line break.
    endsWithEol_ = true;
    if (const auto at = find(section, key)) {
        std::string_view& line = blocks_[at->first].lines[at->second];
        // The key's spelling and spacing before "=" stay: "Name = x" set to "y" becomes "Name =y".
        line = keep(std::string(line.substr(0, line.find('=') + 1)) + text);
        return;
    }
    const std::string_view line = keep(std::string(key) + "=" + text);
    if (const auto it = sections_.find(lower(section)); it != sections_.end()) {
        // After the block's last line that is not blank: blank lines that
        // part it from the next section stay where they are.
        std::vector<std::string_view>& lines = blocks_[it->second.front()].lines;
        size_t at = lines.size();
        while (at > 0 && trim(lines[at - 1]).empty()) --at;
        lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(at), line);
        return;
    }
    std::vector<std::string_view>& last = blocks_.back().lines;
    // A blank line parts the new section from the text before it, unless the text is still empty
    // or already ends in a blank line.
    if (!(blocks_.size() == 1 && last.empty()) && (last.empty() || !trim(last.back()).empty()))
        last.emplace_back();
    blocks_.push_back({keep("[" + std::string(section) + "]"), {line}});
    // The new block is indexed so that later sets in the same section find it.
    sections_[lower(section)].push_back(blocks_.size() - 1);
}

std::string IniText::text() const {
    std::string out = bom_;
    for (size_t b = 0; b < blocks_.size(); ++b) {
        if (b > 0) (out += blocks_[b].header) += eol_;
        for (const std::string_view line : blocks_[b].lines) (out += line) += eol_;
    }
    // Drops the last line end when the source had none; the size check keeps the byte-order mark
    // from being cut.
    if (!endsWithEol_ && out.size() >= bom_.size() + eol_.size()) out.resize(out.size() - eol_.size());
    return out;
}

}  // namespace orvi
