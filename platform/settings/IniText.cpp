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

std::string_view trim(std::string_view s) {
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

std::string sectionOf(std::string_view header) {
    std::string_view t = trim(header);
    t.remove_prefix(1);
    if (const auto close = t.find(']'); close != std::string_view::npos) t = t.substr(0, close);
    return std::string(trim(t));
}

// The "=" of a key line, or npos for a line that holds no key.
size_t equalsOf(std::string_view line) {
    if (isComment(line) || isHeader(line)) return std::string_view::npos;
    return line.find('=');
}

std::string encode(std::string_view value) {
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

IniText::IniText(std::string_view text) {
    if (text.starts_with(kBom)) {
        bom_ = kBom;
        text.remove_prefix(kBom.size());
    }
    if (const auto lf = text.find('\n'); lf != std::string_view::npos && lf > 0 && text[lf - 1] == '\r')
        eol_ = "\r\n";
    endsWithEol_ = text.empty() || text.back() == '\n';
    blocks_.push_back({});
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        if (line.ends_with('\r')) line.remove_suffix(1);
        if (isHeader(line))
            blocks_.push_back({std::string(line), {}});
        else
            blocks_.back().lines.emplace_back(line);
        start = end + 1;
    }
    for (size_t b = 0; b < blocks_.size(); ++b) indexBlock(b);
}

void IniText::indexBlock(size_t block) {
    const Block& b = blocks_[block];
    const std::string section = lower(block == 0 ? std::string() : sectionOf(b.header));
    sections_.try_emplace(section, block);
    for (size_t i = 0; i < b.lines.size(); ++i) {
        const size_t eq = equalsOf(b.lines[i]);
        if (eq == std::string_view::npos) continue;
        keys_.try_emplace(section + "\n" + lower(trim(std::string_view(b.lines[i]).substr(0, eq))),
                          std::make_pair(block, i));
    }
}

bool IniText::LooksLikeIni(std::string_view text) {
    if (text.find('\0') != std::string_view::npos) return false;
    if (text.starts_with(kBom)) text.remove_prefix(kBom.size());
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view line = trim(text.substr(start, end - start));
        start = end + 1;
        if (line.empty() || line == "\r" || isComment(line)) continue;
        if (line[0] == '[') {
            if (line.find(']') == std::string_view::npos) return false;
        } else if (line.find('=') == std::string_view::npos) {
            return false;
        }
    }
    return true;
}

std::optional<std::string> IniText::value(std::string_view section, std::string_view key) const {
    const auto it = keys_.find(lower(section) + "\n" + lower(key));
    if (it == keys_.end()) return std::nullopt;
    const std::string& line = blocks_[it->second.first].lines[it->second.second];
    return decode(std::string_view(line).substr(line.find('=') + 1));
}

void IniText::setValue(std::string_view section, std::string_view key, std::string_view value) {
    const std::string text = encode(value);
    endsWithEol_ = true;
    const std::string lowerSection = lower(section);
    if (const auto it = keys_.find(lowerSection + "\n" + lower(key)); it != keys_.end()) {
        std::string& line = blocks_[it->second.first].lines[it->second.second];
        line = line.substr(0, line.find('=') + 1) + text;
        return;
    }
    const std::string line = std::string(key) + "=" + text;
    if (const auto it = sections_.find(lowerSection); it != sections_.end()) {
        // After the block's last line that is not blank: blank lines that
        // part it from the next section stay where they are.
        std::vector<std::string>& lines = blocks_[it->second].lines;
        size_t at = lines.size();
        while (at > 0 && trim(lines[at - 1]).empty()) --at;
        lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(at), line);
        keys_.emplace(lowerSection + "\n" + lower(key), std::make_pair(it->second, at));
        return;
    }
    std::vector<std::string>& last = blocks_.back().lines;
    if (!(blocks_.size() == 1 && last.empty()) && (last.empty() || !trim(last.back()).empty()))
        last.emplace_back();
    blocks_.push_back({"[" + std::string(section) + "]", {line}});
    indexBlock(blocks_.size() - 1);
}

std::string IniText::text() const {
    std::string out = bom_;
    for (size_t b = 0; b < blocks_.size(); ++b) {
        if (b > 0) out += blocks_[b].header + eol_;
        for (const std::string& line : blocks_[b].lines) out += line + eol_;
    }
    if (!endsWithEol_ && out.size() >= bom_.size() + eol_.size()) out.resize(out.size() - eol_.size());
    return out;
}

}  // namespace orvi
