/*
 * Records the sound of one windowed run with the music switched off and checks that the engine can
 * be heard near its end. The suite's set-up writes the setting, runs the program and reads the WAV
 * into a shared mono recording. The test then filters that down to the engine's band and measures
 * its loudness window by window.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <numbers>
#include <string>
#include <vector>

#include "platform/settings/SettingsStore.h"

namespace {

const std::filesystem::path kWorkDir = DURVANT_WORK_DIR;
constexpr int kRaceFrames = 600;
constexpr double kTailSeconds = 4;  // of the run's end, the car well under way
constexpr double kWindowSeconds = 0.1;

// The recording's samples, mixed to mono; empty when it is no 16-bit stereo WAV.
struct Recording {
    // Stays 0 when the file is missing or refused, which SetUp takes as no recording.
    int sampleRate = 0;
    std::vector<float> mono;
};

std::uint32_t LittleEndian(const std::vector<char>& bytes, std::size_t at, int size) {
    std::uint32_t value = 0;
    // Goes from the last byte to the first: 0x10, 0x27 gives 0x2710, or 10000. The cast to
    // unsigned keeps a byte of 0x80 or more from spreading its sign over the higher bits.
    for (int i = size - 1; i >= 0; --i) value = value << 8 | static_cast<std::uint8_t>(bytes[at + static_cast<std::size_t>(i)]);
    return value;
}

Recording Read(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    const std::vector<char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    Recording recording;
    // The size is tested first, so the header reads after it stay in bounds.
    if (bytes.size() < 44 || std::string(bytes.data(), 4) != "RIFF" || LittleEndian(bytes, 22, 2) != 2 ||
        LittleEndian(bytes, 34, 2) != 16)
        return recording;
    recording.sampleRate = static_cast<int>(LittleEndian(bytes, 24, 4));
    // Samples are taken from byte 44 on, four bytes for each left and right pair; an incomplete
    // pair at the end is dropped.
    for (std::size_t at = 44; at + 4 <= bytes.size(); at += 4) {
        const auto left = static_cast<std::int16_t>(LittleEndian(bytes, at, 2));
        const auto right = static_cast<std::int16_t>(LittleEndian(bytes, at + 2, 2));
        // Dividing by twice 32768 averages the two sides and scales them to -1 up to just under 1.
        recording.mono.push_back((left + right) / 65536.f);
    }
    return recording;
}

// The engine's band: its loop's fundamental and first harmonics over the pitch range, about
// 40 to 500 Hz (a band pass of two one-pole filters).
std::vector<float> EngineBand(const Recording& recording) {
    const float dt = 1.f / static_cast<float>(recording.sampleRate);
    auto coefficient = [dt](float hertz) {
        const float rc = 1 / (2 * std::numbers::pi_v<float> * hertz);
        return dt / (rc + dt);
    };
    const float low = coefficient(500), high = coefficient(40);
    std::vector<float> band;
    band.reserve(recording.mono.size());
    float lowPassed = 0, slow = 0;
    for (float sample : recording.mono) {
        lowPassed += low * (sample - lowPassed);
        // Follows what lies below about 40 Hz, so subtracting it leaves the band between the two
        // cutoffs.
        slow += high * (lowPassed - slow);
        band.push_back(lowPassed - slow);
    }
    return band;
}

class RunSound : public testing::Test {
protected:
    static void SetUpTestSuite() {
        std::filesystem::remove_all(kWorkDir);
        std::filesystem::create_directories(kWorkDir / "data");
        engine::SettingsStore settings(kWorkDir / "data" / "settings.db");
        // Must be saved before the program starts on the same data folder, or music could pass for
        // the engine.
        settings.setInt("sm_mu", 0);  // the options popup's music switch, off
        ASSERT_TRUE(settings.save());
        const std::string command = std::string("\"") + DURVANT_APP + "\" --frames " + std::to_string(kRaceFrames) +
                                    " --run-screenshot \"" + (kWorkDir / "run.png").string() + "\" --record-audio \"" +
                                    (kWorkDir / "run.wav").string() + "\" --data-dir \"" + (kWorkDir / "data").string() +
                                    "\"";
        exitCode = std::system(command.c_str());
        recording = Read(kWorkDir / "run.wav");
    }
    void SetUp() override {
        ASSERT_EQ(exitCode, 0) << "the windowed run did not end well (a display is needed)";
        ASSERT_GT(recording.sampleRate, 0) << "no recording at " << (kWorkDir / "run.wav");
    }

    static inline int exitCode = -1;
    static inline Recording recording;
};

// With the music off, the last seconds of the run are not silent: nearly every tenth of a second
// holds the engine's hum.
TEST_F(RunSound, TheEngineIsHeardThroughTheRun) {
    const std::vector<float> band = EngineBand(recording);
    const auto window = static_cast<std::size_t>(kWindowSeconds * recording.sampleRate);
    const auto tail = static_cast<std::size_t>(kTailSeconds * recording.sampleRate);
    // The sizes are unsigned: a shorter recording would make the start below wrap round to a huge
    // index.
    ASSERT_GT(band.size(), tail + window);
    int windows = 0, heard = 0;
    for (std::size_t start = band.size() - tail; start + window <= band.size(); start += window, ++windows) {
        double energy = 0;
        for (std::size_t i = start; i < start + window; ++i) energy += static_cast<double>(band[i]) * band[i];
        // The window's root mean square must pass 0.005 of full scale.
        heard += std::sqrt(energy / static_cast<double>(window)) > 0.005 ? 1 : 0;
    }
    // At 44100 Hz the tail holds 40 windows of 4410 samples, so 36 must be heard.
    EXPECT_GE(heard, windows * 9 / 10) << heard << " of " << windows << " tenths of a second hold the engine";
}

}  // namespace
