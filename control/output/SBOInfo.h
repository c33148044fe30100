// Information from the company database: the version test of the company
// database that start-up and the information pages use.
#pragma once

#include <cstdint>
#include <string>

namespace orvi {

class SBOInfo {
public:
    // Opens the company database with the string (10-second time-out) and
    // reads CINF.Version: 1 when the version divided by 1000 is 62 or more,
    // 0 when less, -1 when any step fails. Unless silent, a failure is shown
    // in a critical message box titled "תקלה" with the error's description.
    int16_t GetDBVersion(const std::string& connString, bool silent);
};

}  // namespace orvi
