#pragma once

#include <functional>
#include <set>
#include <string>

namespace engine {
class Engine;
}

// After the career: every page and popup of the UI root without a picture yet is opened the way
// the game opens it, drawn once it has slid in (`draw` with its name) and closed again, one at a
// time from the start page. Prints a "tour:" line with the count drawn and the names of any that
// did not show or could not be drawn; true when every one was drawn.
bool RunPicturesTour(engine::Engine& engine, const std::set<std::string>& drawn,
                     const std::function<bool(const std::string&)>& draw);
