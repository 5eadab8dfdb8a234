#pragma once

#include <map>
#include <set>
#include <string>

// Whether a page or popup keeps its buttons and texts inside the window. The screen boxes of what
// the UI root shows (its shown buttons and texts, the in-run page left out: it has a check of its
// own) are taken on the reference 960 x 640 window first; on any other size each element that was
// wholly on the screen there must still be.
class ScreenFit {
public:
    // Notes which elements lie wholly on the reference screen with `screen` shown; prints how many
    // do not (a carousel's neighbour card peeks in by design).
    void TakeReference(const std::string& screen);
    // Empty when every element of the reference lies wholly on the screen now; else the first one
    // that does not, by name.
    std::string Fault(const std::string& screen) const;

private:
    std::map<std::string, std::set<const void*>> inside_;  // by screen: the elements on the reference screen
};
