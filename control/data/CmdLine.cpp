#include "control/data/CmdLine.h"

#include "control/data/Convert.h"
#include "control/data/ConvertUtf8.h"

namespace orvi {

namespace {

// The longest value taken when no blank ends it, in characters.
constexpr size_t kMaxValueChars = 20;

}  // namespace

std::string GetCmdLineParam(const std::string& name, const std::string& commandLine) {
    const std::string s = TrimBlanks(commandLine);
    const std::string key = "/" + name + ":";
    const auto p = s.find(key);
    if (p == std::string::npos) return {};
    const auto start = p + key.size();
    const auto blank = s.find(' ', p);
    if (blank != std::string::npos) return s.substr(start, blank - start);
    return CharsToUtf8(Utf8ToChars(std::string_view(s).substr(start)).substr(0, kMaxValueChars));
}

}  // namespace orvi
