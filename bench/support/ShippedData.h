#pragma once

namespace engine {
class Engine;
}

// A data loader over the shipped configuration and translations, with the persistent data in the
// temporary folder: what every benchmark of the game needs before its run objects wake.
void AddShippedDataLoader(engine::Engine& e);
