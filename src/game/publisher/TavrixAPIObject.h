#pragma once

namespace engine {
class GameObject;
}

// The object "TavrixAPI" (tagged so), kept across loads, with the host-page bridge and the game's
// front for it. Dormant unless a publisher's page hosts the game.
engine::GameObject& CreateTavrixAPIObject();
