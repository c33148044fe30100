// A barcode library instance for one test, closed at the end of its scope.
#pragma once

#include "VostBC.h"

namespace orvi::test {

class Instance {
public:
    Instance() : h_(V1OpenInstance()) {}
    ~Instance() { V1CloseInstance(h_); }
    Instance(const Instance&) = delete;
    Instance& operator=(const Instance&) = delete;
    operator int() const { return h_; }
    int h() const { return h_; }

private:
    int h_;
};

}  // namespace orvi::test
