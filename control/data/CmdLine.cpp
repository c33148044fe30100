#include "control/data/CmdLine.h"

namespace orvi {

namespace {

std::string trimBlanks(const std::string& s) {
    const auto first = s.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    const auto last = s.find_last_not_of(' ');
    return s.substr(first, last - first + 1);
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
    return s.substr(start, 20);
}

}  // namespace orvi
