#pragma once

namespace engine {
class GameObject;
}
class UIInAppPage;

// The booster shop's objects: its title, the six booster rows under "CenterAnchor/Buttons", the
// free surprise pack button and Play; the page's entry and exit signals bound.
void BuildBoosterShop(UIInAppPage& shop);
