// The Basic error number a call raises, or 0 when it returns normally.
#pragma once

#include "platform/variant/Variant.h"

namespace orvi::test {

template <class F>
int errorNumberOf(F&& call) {
    try {
        call();
    } catch (const VbError& e) {
        return e.number();
    }
    return 0;
}

}  // namespace orvi::test
