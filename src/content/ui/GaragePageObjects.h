#pragma once

class UIGaragePage;

// The garage page's objects: the location title and strip, one carousel per location with the
// pictures of its five cars (drawn from the cars' own models, each named after its car id), the
// info panel with the car's name and four stat bars with their upgrade buttons, the purchase
// panels, the parking-lot lockers and the Play button.
void BuildGaragePage(UIGaragePage& page);
