// Sounds while packing and the pause between labels sent to a label program.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace orvi {

// Plays the wave file in the background; an empty path, a missing file or a
// machine without sound makes no sound and no error.
void PlaySoundFile(const std::string& path);

// A clock for WaitSeconds: now() in seconds on a clock that never jumps back
// (an elapsed-time clock, so a wait across midnight ends as any other), and
// sleep() to pass time without processing window events.
struct WaitClock {
    std::function<double()> now;
    std::function<void(double seconds)> sleep;
};
WaitClock SteadyWaitClock();

// Returns once the clock has passed the given number of whole-second
// boundaries since the call (so 2 waits between one and two seconds); zero or
// a negative number returns at once. No window events are processed meanwhile.
void WaitSeconds(int16_t seconds, const WaitClock& clock = SteadyWaitClock());

}  // namespace orvi
