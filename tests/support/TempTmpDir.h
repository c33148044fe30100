// Points TMPDIR at a fresh folder for the life of a test, so that the pages
// and files the system writes under the temporary directory are the test's
// own; the old value comes back afterwards.
#pragma once

#include <cstdlib>
#include <string>

#include "tests/platform/jet/TempFolder.h"

namespace orvi::test {

struct TempTmpDir {
    TempTmpDir() : old(std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "") {
        setenv("TMPDIR", dir.path().c_str(), 1);
    }
    ~TempTmpDir() { old.empty() ? unsetenv("TMPDIR") : setenv("TMPDIR", old.c_str(), 1); }
    TempTmpDir(const TempTmpDir&) = delete;
    TempTmpDir& operator=(const TempTmpDir&) = delete;

    TempFolder dir;
    std::string old;
};

}  // namespace orvi::test
