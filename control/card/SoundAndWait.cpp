/*
 * Plays packing sounds through the platform player and waits on a clock that can be swapped, which
 * SteadyWaitClock fills with the steady clock and a blocking sleep.
 */
#include "control/card/SoundAndWait.h"

#include <chrono>
#include <cmath>
#include <thread>

#include "platform/sound/Sound.h"

namespace orvi {

void PlaySoundFile(const std::string& path) {
    PlayWaveFile(path);
}

WaitClock SteadyWaitClock() {
    return {
        [] {
            using namespace std::chrono;
            return duration<double>(steady_clock::now().time_since_epoch()).count();
        },
        [](double seconds) { std::this_thread::sleep_for(std::chrono::duration<double>(seconds)); },
    };
}

void WaitSeconds(int16_t seconds, const WaitClock& clock) {
    if (seconds <= 0) return;
    // The seconds-th whole-second boundary after the start.
    const double end = std::floor(clock.now()) + seconds;
    // Started at 100.3 with 2, end is 102.0, so 1.7 s pass. A sleep that returns early is repeated
    // for the rest.
    for (double t = clock.now(); t < end; t = clock.now()) clock.sleep(end - t);
}

}  // namespace orvi
