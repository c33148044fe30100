// What a long operation reports while it runs and how it learns that the user
// wants it stopped. The card implements it over its status line, progress bar
// and Stop button; tests use a recording double. An operation never reaches
// the card's controls by any other road.
#pragma once

#include <string>

namespace orvi {

class Progress {
public:
    virtual ~Progress() = default;

    // The status line's text.
    virtual void Message(const std::string& text) = 0;
    // The progress bar's filled share, 0 (empty) to 1 (full).
    virtual void Fraction(double share) = 0;
    // True once the user has asked the running operation to stop.
    virtual bool StopRequested() const = 0;
    // Lets the user interface handle its pending events (a click of Stop among them).
    virtual void Pump() = 0;
    // Empties the bar and the status line and clears a stop request.
    virtual void Reset() = 0;
};

// A progress that shows nothing and is never stopped: for work run without a card.
class SilentProgress final : public Progress {
public:
    void Message(const std::string&) override {}
    void Fraction(double) override {}
    bool StopRequested() const override { return false; }
    void Pump() override {}
    void Reset() override {}
};

}  // namespace orvi
