#pragma once

#include <filesystem>
#include <string>

#include "platform/codec/Image.h"

namespace engine {
class Engine;
}

// What one drawn frame of a run shows: how much of the 3D view one colour covers and where the
// player's car lies on the screen (viewport units, 0 to 1 from the lower left).
struct ViewSample {
    float flatShare = 0;  // the largest share of the view's middle that one colour covers
    float carLeft = 0, carRight = 0, carBottom = 0, carTop = 0;
    bool carFound = false;
    bool carInTheAir = false;  // up a ramp: it may rise past the top edge and a side edge a little
    std::string hudFault;  // the in-run page's panel cut by the screen's edge or over its neighbour

    bool Flat() const;
    bool CarInView() const;
};

// The share of the frame's middle (rows from the top) covered by its most common colour, colours
// counted to 4 bits a channel; the edges, where the in-run page draws, are left out.
float FlatShare(const engine::codec::Image& frame);

// The player's car as the main camera sees it; not found without either.
ViewSample MeasureCar();
// Empty when every panel of the in-run page lies wholly on the screen and the top row's panels
// stand side by side; else which one does not.
std::string HudFault();

// Samples a self-played run's view every `every` metres the car drives in one location, over runs,
// until `kilometres` are behind: each frame drawn is checked and a failing one written as PNG.
// The window size changes every kilometre, as a player resizing it would.
class ViewCheck {
public:
    ViewCheck(std::filesystem::path folder, double kilometres, double every = 100);

    // The metres driven in the location so far, over runs; the car's distance of this frame.
    // True when a frame is due.
    bool Due(float carDistance);
    // Checks the frame drawn for the due sample and prints one line; false when it fails.
    bool Check(const engine::codec::Image& frame, const std::string& location);
    bool Done() const { return driven_ >= kilometres_ * 1000; }
    // The window size of the due frame's kilometre, when it differs from the last one.
    bool TakeNewSize(int& width, int& height);
    // A few frames pass after a resize before the next check, as for a player's drag.
    bool Settling();
    // The widest and the highest of the sizes the window takes.
    static void LargestSize(int& width, int& height);

    int Samples() const { return samples_; }
    int Failures() const { return failures_; }

private:
    std::filesystem::path folder_;
    double kilometres_;
    double every_;
    double runBase_ = 0;   // metres of the earlier runs
    float lastDistance_ = 0;
    double driven_ = 0;
    double nextSample_;
    int width_ = 960, height_ = 640;
    int settleFrames_ = 0;
    int samples_ = 0;
    int failures_ = 0;
};
