#include "control/data/CmdLine.h"

namespace orvi {

namespace {

std::string trimBlanks(const std::string& s) {
    const auto first = s.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    const auto last = s.find_last_not_of(' ');
    return s.substr(first, last - first + 1);
}

// The first n characters of UTF-8 text (never a part of a character).
std::string firstChars(const std::string& s, size_t start, size_t n) {
    size_t end = start;
    for (size_t count = 0; end < s.size() && count < n; ++count) {
        ++end;
        while (end < s.size() && (static_cast<unsigned char>(s[end]) & 0xC0) == 0x80) ++end;
    }
    return s.substr(start, end - start);
}

}  // namespace

std::string GetCmdLineParam(const std::string& name, const std::string& commandLine) {
    const std::string s = trimBlanks(commandLine);
    const std::string key = "/" + name + ":";
    const auto p = s.find(key);
    if (p == std::string::npos) return {};
    const auto start = p + key.size();
    const auto blank = s.find(' ', p);
    if (blank != std::string::npos) return s.substr(start, blank - start);
    return firstChars(s, start, 20);
}

}  // namespace orvi
