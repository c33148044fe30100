// The card's progress display and Stop button as the Progress of a running
// operation: Message1 holds the status text, ProgressFill is widened to the
// share of ProgressFrame's width, and cmdStop raises the stop flag.
#pragma once

#include "control/data/Progress.h"
#include "platform/forms/Control.h"

namespace orvi {

class CardProgress final : public Progress {
public:
    explicit CardProgress(forms::Form card) : card_(card) {}

    void Message(const std::string& text) override;
    void Fraction(double share) override;
    bool StopRequested() const override { return stop_; }
    void Pump() override;
    void Reset() override;

    // The Stop command.
    void RequestStop() { stop_ = true; }

private:
    forms::Form card_;
    bool stop_ = false;
};

}  // namespace orvi
