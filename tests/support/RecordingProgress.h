// A Progress for tests: records every message, fraction and pump; raises the
// stop request or runs a hook at a chosen pump; answers an operation's error
// questions from a script.
#pragma once

#include <deque>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "control/data/OperationError.h"
#include "control/data/Progress.h"

namespace orvi::test {

class RecordingProgress final : public Progress {
public:
    void Message(const std::string& text) override { messages.push_back(text); }
    void Fraction(double share) override { fractions.push_back(share); }
    bool StopRequested() const override { return stop; }
    void Pump() override {
        ++pumps;
        if (pumps == stopAtPump) stop = true;
        if (pumps == hookAtPump && hook) hook();
    }
    void Reset() override {
        ++resets;
        stop = false;
    }

    // Stops the operation at pump n (1 is the first).
    void StopAtPump(int n) { stopAtPump = n; }
    // Runs f at pump n.
    void AtPump(int n, std::function<void()> f) {
        hookAtPump = n;
        hook = std::move(f);
    }

    // The OnError callback of an operation: records the question and gives the
    // next scripted answer (GiveUp when the script is used up).
    OnError Answers(std::vector<ErrorAnswer> script) {
        answers.assign(script.begin(), script.end());
        return [this](const std::string& title, const std::string& text) {
            questions.emplace_back(title, text);
            if (answers.empty()) return ErrorAnswer::GiveUp;
            const ErrorAnswer a = answers.front();
            answers.pop_front();
            return a;
        };
    }

    std::vector<std::string> messages;
    std::vector<double> fractions;
    int pumps = 0;
    int resets = 0;
    bool stop = false;
    std::vector<std::pair<std::string, std::string>> questions;

private:
    int stopAtPump = -1;
    int hookAtPump = -1;
    std::function<void()> hook;
    std::deque<ErrorAnswer> answers;
};

}  // namespace orvi::test
