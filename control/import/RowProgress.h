// The progress of a read from the company database, row by row: the bar
// moves every 20th row while the row number is within the count the read
// made first, and every row lets the user interface run and tests the stop
// request, also past that count (a count of distinct items can be lower than
// the rows read).
#pragma once

#include <cstdint>

#include "control/data/Progress.h"

namespace orvi {

class RowProgress {
public:
    RowProgress(Progress& progress, int64_t count) : progress_(progress), count_(count) {
        progress_.Fraction(0);
    }
    ~RowProgress() { progress_.Fraction(0); }
    RowProgress(const RowProgress&) = delete;
    RowProgress& operator=(const RowProgress&) = delete;

    // One row done; true when the user asked to stop.
    bool Row() {
        ++rows_;
        if (count_ > 0 && rows_ <= count_ && rows_ % 20 == 0)
            progress_.Fraction(static_cast<double>(rows_) / static_cast<double>(count_));
        progress_.Pump();
        return progress_.StopRequested();
    }
    int64_t Rows() const { return rows_; }

private:
    Progress& progress_;
    int64_t count_;
    int64_t rows_ = 0;
};

}  // namespace orvi
