/*
 * Takes a road view's colours and walls from a location's environment style and one of its
 * ambients.
 */
#include "content/ui/LocationRoads.h"

#include "content/environments/EnvironmentStyle.h"

ingame_art::RoadView OpeningRoadView(Environments environment) {
    const EnvironmentStyle& style = StyleOf(environment);
    // The first ambient stands unless the opening stage's first id names another, so a style needs
    // at least one.
    const AmbientStyle* ambient = &style.ambients[0];
    if (!style.stages.empty() && !style.stages.front().ambientIdList.empty())
        for (const AmbientStyle& candidate : style.ambients)
            if (candidate.name == style.stages.front().ambientIdList.front()) ambient = &candidate;
    return {style.sky,          style.horizon,       style.distant,       ambient->leftGround,
            ambient->rightGround, ambient->walls[0], ambient->walls[1], style.asphalt,
            style.marking,      style.yellowDivider};
}
