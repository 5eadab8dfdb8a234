#pragma once

#include "content/ui/IngameArt.h"
#include "data/identifiers/EnvironmentIdentifiers.h"

// A location's road as its run opens: the first stage's first ambient, in the location's colours.
ingame_art::RoadView OpeningRoadView(Environments environment);
