#pragma once

class UITrucksPage;

// The special vehicles page's objects: the display trucks' templates, the scroller they ride on,
// the side tap areas, the buy panel with its duration bar, the lock panel and the buy buttons.
void BuildTrucksPage(UITrucksPage& page);
