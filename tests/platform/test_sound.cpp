#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>

#include "platform/sound/Sound.h"

using orvi::PlayWaveFile;
namespace fs = std::filesystem;

namespace {

void put32(std::ofstream& o, uint32_t v) {
    o.write(reinterpret_cast<const char*>(&v), 4);
}
void put16(std::ofstream& o, uint16_t v) {
    o.write(reinterpret_cast<const char*>(&v), 2);
}

// A short 8 kHz, 16-bit mono tone.
void writeWave(const fs::path& p) {
    const uint32_t samples = 800;
    std::ofstream o(p, std::ios::binary);
    o << "RIFF";
    put32(o, 36 + samples * 2);
    o << "WAVEfmt ";
    put32(o, 16);
    put16(o, 1);
    put16(o, 1);
    put32(o, 8000);
    put32(o, 16000);
    put16(o, 2);
    put16(o, 16);
    o << "data";
    put32(o, samples * 2);
    for (uint32_t i = 0; i < samples; ++i) put16(o, static_cast<uint16_t>(8000 * std::sin(i * 0.3)));
}

void pumpEvents(int ms) {
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

}  // namespace

TEST(Sound, SilentWithoutFileOrApplicationAndNeverBlocks) {
    const fs::path dir = fs::temp_directory_path() / ("orvi-sound-" + std::to_string(getpid()));
    fs::create_directories(dir);
    writeWave(dir / "beep.wav");
    std::ofstream(dir / "text.wav") << "not a wave file";

    // No application object yet: nothing can play, and nothing is attempted.
    EXPECT_FALSE(PlayWaveFile((dir / "beep.wav").string()));

    int argc = 1;
    char name[] = "test_sound";
    char* argv[] = {name, nullptr};
    QCoreApplication app(argc, argv);
    EXPECT_FALSE(PlayWaveFile(""));
    EXPECT_FALSE(PlayWaveFile((dir / "missing.wav").string()));
    EXPECT_FALSE(PlayWaveFile(dir.string()));

    // A real wave file and an unplayable one: playback starts only when the
    // machine has an audio output; either way the call returns at once and the
    // event loop carries on without error.
    QElapsedTimer t;
    t.start();
    PlayWaveFile((dir / "beep.wav").string());
    PlayWaveFile((dir / "text.wav").string());
    EXPECT_LT(t.elapsed(), 2000);
    pumpEvents(300);
    fs::remove_all(dir);
}
