#pragma once

// A page of the UI toolkit at work: a framed panel with a wrapped and a shrunk text, three buttons,
// a scroller of 20 items, coins flying to a counter, and a popup that pauses a spinning box.
void registerUIDemoScene();
