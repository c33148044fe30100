// Playing a wave file in the background, as the packing form does when a code
// is scanned. Playing never blocks and never fails loudly: without a file, an
// application object or an audio output there is simply no sound.
#pragma once

#include <string>

namespace orvi {

// Starts playing the wave file and returns at once. Returns true when playback
// was started; false (and no sound) when the path is empty, names no regular
// file, no Qt application object exists, or the system has no audio output.
// A file that turns out not to be playable is dropped quietly.
bool PlayWaveFile(const std::string& path);

}  // namespace orvi
