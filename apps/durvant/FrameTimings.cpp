/*
 * Keeps one optional recorder for the process and turns the frames added to it into a text report.
 * While the loop runs, frames are only appended; sorting, averaging and formatting wait for Print.
 * Print copies each column out before it is sorted, so the recorded order stays intact for the
 * frame numbers. The wait before the first frame is measured from the recorder's construction, so
 * the recorder has to exist before the work that is to count in it.
 */
#include "FrameTimings.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <numeric>

namespace {

constexpr std::size_t kReservedFrames = 60 * 60 * 30;  // half an hour, so that recording allocates nothing
constexpr std::size_t kStartFrames = 120;              // the start: the loading screen and the first pages
constexpr std::size_t kSlowestShown = 5;

std::unique_ptr<FrameTimings>& recorder() {
    static std::unique_ptr<FrameTimings> timings;
    return timings;
}

template <class Value>
void printLine(std::FILE* out, const char* what, std::vector<Value> values) {
    if (values.empty()) return;
    std::sort(values.begin(), values.end());
    // The value at a share of the sorted list, by truncated index and without interpolation: of
    // 120 values, 0.5 gives index 60 and 0.99 gives 118. The min keeps the index inside the list
    // for a share of 1.
    const auto at = [&](double share) {
        return static_cast<double>(values[std::min(values.size() - 1, static_cast<std::size_t>(share * static_cast<double>(values.size())))]);
    };
    const double mean = std::accumulate(values.begin(), values.end(), 0.0) / static_cast<double>(values.size());
    std::fprintf(out, "frame stats: %-13s mean %7.2f  p50 %7.2f  p90 %7.2f  p99 %7.2f  max %7.2f\n", what, mean,
                 at(0.5), at(0.9), at(0.99), static_cast<double>(values.back()));
}

// The slowest of the first `count` frames by busy time, with their numbers (the first frame is 0).
void printSlowest(std::FILE* out, const char* what, const std::vector<FrameTimings::Frame>& frames, std::size_t count) {
    std::vector<std::size_t> order(std::min(count, frames.size()));
    // Frame numbers are sorted instead of the frames, so each printed entry can still name its
    // place in the run.
    std::iota(order.begin(), order.end(), std::size_t{0});
    const std::size_t shown = std::min<std::size_t>(kSlowestShown, order.size());
    std::partial_sort(order.begin(), order.begin() + static_cast<std::ptrdiff_t>(shown), order.end(),
                      [&](std::size_t a, std::size_t b) { return frames[a].busyMs > frames[b].busyMs; });
    std::fprintf(out, "frame stats: %-13s", what);
    for (std::size_t i = 0; i < shown; ++i)
        std::fprintf(out, "  #%zu %.2f (cpu %.2f)", order[i], frames[order[i]].busyMs, frames[order[i]].cpuMs);
    std::fprintf(out, "\n");
}

}  // namespace

FrameTimings::FrameTimings() : created_(std::chrono::steady_clock::now()) { frames_.reserve(kReservedFrames); }

void FrameTimings::FirstFrameStarts() {
    beforeFirstFrameMs_ = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - created_).count();
}

void FrameTimings::Add(const Frame& frame) { frames_.push_back(frame); }

void FrameTimings::Print(std::FILE* out) const {
    std::fprintf(out, "frame stats: %zu frames\n", frames_.size());
    if (frames_.empty()) return;
    // The member pointer lets one lambda read the double fields and the int one. Without a count
    // every frame is taken; with 120, a run of 50 frames gives 50 values.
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
    printSlowest(out, "slowest", frames_, frames_.size());
    printSlowest(out, "start slowest", frames_, kStartFrames);
    std::fprintf(out, "frame stats: %.1f ms from the start to the first frame\n", beforeFirstFrameMs_);
    // Intervals run from one frame's start to the next, so their sum is the length of the loop:
    // 120 frames of 16.667 ms make about 2 s, printed as 60.00 frames a second.
    const double seconds =
        std::accumulate(frames_.begin(), frames_.end(), 0.0, [](double sum, const Frame& f) { return sum + f.intervalMs; }) / 1000;
    std::fprintf(out, "frame stats: %.2f frames a second\n", static_cast<double>(frames_.size()) / seconds);
}

FrameTimings* frameTimings() { return recorder().get(); }

void recordFrameTimings() {
    // A second call keeps the recorder and the frames it holds.
    if (!recorder()) recorder() = std::make_unique<FrameTimings>();
}
