// The document import's error policy: each statement that may fail runs as a
// step. A duplicate key is passed over in silence; any other error asks the
// user whether to go on. Going on carries on with the next statement; giving
// up ends the import with the result 0 and without its finish.
#pragma once

#include <exception>
#include <set>
#include <string>

#include "control/data/OperationError.h"

namespace orvi {

// Thrown by a step when the user gives up; the import catches it.
struct DocReadGaveUp {};

class DocReadErrors {
public:
    static constexpr const char* kTitle = "Error while reading documents";

    explicit DocReadErrors(OnError onError) : onError_(std::move(onError)) {}

    // Runs f; true when it succeeded. After a failure the user's answer to go
    // on gives false, giving up throws DocReadGaveUp. A company database
    // failure whose text was already answered with "go on" is not asked again:
    // a server that is gone fails every later query alike.
    template <class F>
    bool Step(F&& f) {
        try {
            f();
            duplicate_ = false;
            return true;
        } catch (const std::exception& e) {
            Failed(e);
            return false;
        }
    }

    // True when the last failed step broke a unique key.
    bool Duplicate() const { return duplicate_; }

    // Asks about an error raised outside a step (same policy).
    void Failed(const std::exception& e);

private:
    OnError onError_;
    std::set<std::string> companyAnswered_;
    bool duplicate_ = false;
};

}  // namespace orvi
