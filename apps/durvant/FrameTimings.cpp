#include "FrameTimings.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <numeric>

namespace {

constexpr std::size_t kReservedFrames = 60 * 60 * 30;  // half an hour, so that recording allocates nothing
constexpr std::size_t kStartFrames = 120;              // the start: the loading screen and the first pages

std::unique_ptr<FrameTimings>& recorder() {
    static std::unique_ptr<FrameTimings> timings;
    return timings;
}

template <class Value>
void printLine(std::FILE* out, const char* what, std::vector<Value> values) {
    if (values.empty()) return;
    std::sort(values.begin(), values.end());
    const auto at = [&](double share) {
        return static_cast<double>(values[std::min(values.size() - 1, static_cast<std::size_t>(share * static_cast<double>(values.size())))]);
    };
    const double mean = std::accumulate(values.begin(), values.end(), 0.0) / static_cast<double>(values.size());
    std::fprintf(out, "frame stats: %-13s mean %7.2f  p50 %7.2f  p90 %7.2f  p99 %7.2f  max %7.2f\n", what, mean,
                 at(0.5), at(0.9), at(0.99), static_cast<double>(values.back()));
}

}  // namespace

FrameTimings::FrameTimings() { frames_.reserve(kReservedFrames); }

void FrameTimings::Add(const Frame& frame) { frames_.push_back(frame); }

void FrameTimings::Print(std::FILE* out) const {
    std::fprintf(out, "frame stats: %zu frames\n", frames_.size());
    if (frames_.empty()) return;
    const auto column = [&](auto member, std::size_t count = SIZE_MAX) {
        std::vector<double> values;
        values.reserve(std::min(count, frames_.size()));
        for (std::size_t i = 0; i < frames_.size() && i < count; ++i) values.push_back(static_cast<double>(frames_[i].*member));
        return values;
    };
    printLine(out, "cpu ms", column(&Frame::cpuMs));
    printLine(out, "busy ms", column(&Frame::busyMs));
    printLine(out, "interval ms", column(&Frame::intervalMs));
    printLine(out, "draw calls", column(&Frame::drawCalls));
    printLine(out, "start busy ms", column(&Frame::busyMs, kStartFrames));
    printLine(out, "start interval", column(&Frame::intervalMs, kStartFrames));
    const double seconds =
        std::accumulate(frames_.begin(), frames_.end(), 0.0, [](double sum, const Frame& f) { return sum + f.intervalMs; }) / 1000;
    std::fprintf(out, "frame stats: %.2f frames a second\n", static_cast<double>(frames_.size()) / seconds);
}

FrameTimings* frameTimings() { return recorder().get(); }

void recordFrameTimings() {
    if (!recorder()) recorder() = std::make_unique<FrameTimings>();
}
