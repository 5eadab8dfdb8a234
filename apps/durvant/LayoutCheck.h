#pragma once

#include <string>
#include <vector>

// What is wrong with the layout of the page or popup shown now, from the UI's own geometry (text
// bounds, button hit boxes, panel boxes), so it works with any renderer. Of the screen and the
// shared bars beside it, a text or button partly on the screen must be wholly on it; one of the
// screen's own must lie inside the panel that holds it (a text on a button inside the button); no
// two texts may overlap; no caption may be empty; and no text may show a translation key or a made-up name's
// key, or a number above 9,999 without thousands groups; no icon on a button may cover its caption.
class LayoutCheck {
public:
    // One line per fault, empty when there is none.
    static std::vector<std::string> Faults(const std::string& screen);
    // The faults joined by "; ", or "ok".
    static std::string Summary(const std::string& screen);
};
