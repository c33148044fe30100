// Points an environment variable naming a folder (TMPDIR, HOME) at a fresh
// folder for the life of a test, so that what the system writes there is
// the test's own; the old value comes back afterwards, also when the test
// stops at a failed assertion.
#pragma once

#include <cstdlib>
#include <string>
#include <utility>

#include "tests/platform/jet/TempFolder.h"

namespace orvi::test {

class TempEnvFolder {
public:
    explicit TempEnvFolder(std::string variable) : variable_(std::move(variable)) {
        if (const char* old = std::getenv(variable_.c_str())) old_ = old;
        setenv(variable_.c_str(), dir.path().c_str(), 1);
    }
    ~TempEnvFolder() {
        old_.empty() ? unsetenv(variable_.c_str()) : setenv(variable_.c_str(), old_.c_str(), 1);
    }
    TempEnvFolder(const TempEnvFolder&) = delete;
    TempEnvFolder& operator=(const TempEnvFolder&) = delete;

    TempFolder dir;

private:
    std::string variable_;
    std::string old_;
};

}  // namespace orvi::test
