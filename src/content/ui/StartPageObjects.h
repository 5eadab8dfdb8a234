#pragma once

#include "platform/render/Color.h"

class UIPage;

// A location's colour (Europe, Asia, New York, the USA): its card's snapshot and its badges.
engine::render::Color LocationColour(int location);

// The start page's objects on the page "StartPage": the UIStartPage with its location card
// template, card scroller and dots, the bottom rows of buttons (free coins, spin wheel, options,
// the free level-up, rankings, friends) and the title.
void BuildStartPageObjects(UIPage& page);
