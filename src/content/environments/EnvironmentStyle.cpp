/*
 * Holds the constant look of the four environments and hands out the matching one through StyleOf.
 * Each table gives an id, a name suffix, the colours of backdrop and road, the yellow divider,
 * four ambients and the stages that order them. The scene builder turns the ambients into block
 * templates and copies the stages to the AmbientController. The tables are filled by position, so
 * a value moved within a row changes its meaning without necessarily failing to compile.
 */
#include "content/environments/EnvironmentStyle.h"

namespace {

using Ambient = NeverendingTrackModified::AmbientName;
using Stage = AmbientController::StageConfiguration;
using engine::render::Color;

// Ground colours shared between tables, with components from 0 to 1. A change can reach several
// environments: kPavement is used in Europe, New York and Asia, and kConcrete in their tunnels as
// well as the New York harbour.
constexpr Color kGrass{0.33f, 0.56f, 0.25f};
constexpr Color kSand{0.91f, 0.83f, 0.60f};
constexpr Color kSea{0.13f, 0.43f, 0.70f};
constexpr Color kPavement{0.62f, 0.61f, 0.58f};
constexpr Color kConcrete{0.55f, 0.55f, 0.54f};
constexpr Color kHarbourWater{0.12f, 0.25f, 0.33f};

// The suffix becomes part of the scene, root, block and music names, such as "scene_eu" and
// "music_eu", so changing it changes them all. The -1 before the ambients means no yellow line,
// since dividers count from 0 to 3. The first ambient also speaks for the whole environment: its
// accent colours the guard rails, and its Seaside kind selects the brighter water tint.
const EnvironmentStyle kEurope{
    Environments::Europe, "eu",
    {0.55f, 0.76f, 0.97f}, {0.82f, 0.90f, 0.98f}, {0.36f, 0.58f, 0.28f}, {0.30f, 0.47f, 0.30f},
    {0.30f, 0.31f, 0.34f}, {0.95f, 0.95f, 0.95f}, -1,
    {{
        {Ambient::BEACH, SceneryKind::Seaside, kSand, kGrass,
         {{{0.98f, 0.35f, 0.30f}, {0.25f, 0.55f, 0.95f}, {0.98f, 0.86f, 0.25f}}}, {0.55f, 0.38f, 0.22f}, {0.20f, 0.62f, 0.28f}},
        {Ambient::EU_CITY, SceneryKind::OldTown, kPavement, kPavement,
         {{{0.93f, 0.86f, 0.70f}, {0.86f, 0.62f, 0.45f}, {0.96f, 0.93f, 0.85f}}}, {0.66f, 0.24f, 0.17f}, {0.25f, 0.50f, 0.22f}},
        {Ambient::EU_TUNNEL, SceneryKind::Tunnel, kConcrete, kConcrete,
         {{{0.62f, 0.62f, 0.60f}, {0.55f, 0.56f, 0.55f}, {0.48f, 0.50f, 0.45f}}}, {1.00f, 0.85f, 0.45f}, {0.30f, 0.50f, 0.25f}},
        {Ambient::EU_UPTOWN, SceneryKind::Villas, kGrass, kGrass,
         {{{0.97f, 0.97f, 0.95f}, {0.95f, 0.88f, 0.75f}, {0.88f, 0.91f, 0.95f}}}, {0.70f, 0.28f, 0.18f}, {0.18f, 0.45f, 0.18f}},
    }},
    {
        Stage{{Ambient::EU_CITY}, 700, 900, -1, -1},
        Stage{{Ambient::EU_TUNNEL}, 350, 450, -1, -1},
        Stage{{Ambient::BEACH, Ambient::EU_UPTOWN}, 1400, 1800, 500, 700},
        Stage{{Ambient::EU_CITY, Ambient::EU_UPTOWN}, 1000, 1300, 450, 600},
    },
};

// The id does more than select this table: the scene builder adds the road works to the pool only
// for Environments::NY. Stages may name only ambients from the list above them, because block
// templates are built from that list alone; NY_CITY can appear in two stages while its blocks are
// built once.
const EnvironmentStyle kNewYork{
    Environments::NY, "ny",
    {0.64f, 0.70f, 0.78f}, {0.86f, 0.84f, 0.80f}, {0.40f, 0.40f, 0.42f}, {0.36f, 0.38f, 0.44f},
    {0.17f, 0.17f, 0.19f}, {0.96f, 0.96f, 0.92f}, -1,
    {{
        {Ambient::NY_BRIDGE, SceneryKind::Bridge, kHarbourWater, kHarbourWater,
         {{{0.52f, 0.52f, 0.55f}, {0.45f, 0.46f, 0.50f}, {0.60f, 0.58f, 0.55f}}}, {0.50f, 0.20f, 0.16f}, {0.25f, 0.40f, 0.25f}},
        {Ambient::NY_TUNNEL, SceneryKind::Tunnel, kConcrete, kConcrete,
         {{{0.88f, 0.85f, 0.70f}, {0.80f, 0.78f, 0.66f}, {0.70f, 0.68f, 0.60f}}}, {1.00f, 0.70f, 0.30f}, {0.25f, 0.40f, 0.25f}},
        {Ambient::NY_CITY, SceneryKind::Skyscrapers, kPavement, kPavement,
         {{{0.30f, 0.36f, 0.45f}, {0.52f, 0.36f, 0.28f}, {0.62f, 0.64f, 0.66f}}}, {0.98f, 0.82f, 0.10f}, {0.25f, 0.42f, 0.22f}},
        {Ambient::NY_HARBOUR, SceneryKind::Harbour, kConcrete, kHarbourWater,
         {{{0.78f, 0.20f, 0.15f}, {0.15f, 0.35f, 0.70f}, {0.20f, 0.55f, 0.30f}}}, {0.95f, 0.70f, 0.10f}, {0.25f, 0.40f, 0.25f}},
    }},
    {
        Stage{{Ambient::NY_CITY}, 700, 900, -1, -1},
        Stage{{Ambient::NY_BRIDGE}, 450, 600, -1, -1},
        Stage{{Ambient::NY_HARBOUR, Ambient::NY_CITY}, 1400, 1800, 500, 700},
        Stage{{Ambient::NY_TUNNEL}, 350, 450, -1, -1},
    },
};

// Divider 1 separates the second and third lanes from the left. With lanes 16 pixels wide, the
// marking texture gets yellow columns at 32 and 30 pixels past the shoulder, which form the double
// line.
const EnvironmentStyle kUsa{
    Environments::USA, "us",
    {0.33f, 0.60f, 0.93f}, {0.97f, 0.74f, 0.48f}, {0.80f, 0.62f, 0.40f}, {0.72f, 0.38f, 0.24f},
    {0.34f, 0.32f, 0.30f}, {0.97f, 0.97f, 0.94f}, 1,
    {{
        {Ambient::US_CANYON, SceneryKind::Canyon, {0.80f, 0.50f, 0.32f}, {0.80f, 0.50f, 0.32f},
         {{{0.72f, 0.33f, 0.20f}, {0.80f, 0.42f, 0.25f}, {0.64f, 0.28f, 0.18f}}}, {0.90f, 0.62f, 0.40f}, {0.40f, 0.50f, 0.25f}},
        {Ambient::US_DESERT, SceneryKind::Desert, {0.88f, 0.74f, 0.50f}, {0.88f, 0.74f, 0.50f},
         {{{0.76f, 0.40f, 0.25f}, {0.70f, 0.36f, 0.22f}, {0.56f, 0.40f, 0.28f}}}, {0.45f, 0.32f, 0.20f}, {0.24f, 0.52f, 0.24f}},
        {Ambient::US_SMALLTOWN, SceneryKind::SmallTown, {0.62f, 0.66f, 0.35f}, {0.62f, 0.66f, 0.35f},
         {{{0.96f, 0.96f, 0.92f}, {0.60f, 0.75f, 0.90f}, {0.95f, 0.85f, 0.55f}}}, {0.35f, 0.35f, 0.38f}, {0.30f, 0.50f, 0.22f}},
        {Ambient::US_TUNNEL, SceneryKind::Tunnel, {0.60f, 0.40f, 0.30f}, {0.60f, 0.40f, 0.30f},
         {{{0.62f, 0.38f, 0.26f}, {0.56f, 0.34f, 0.24f}, {0.50f, 0.30f, 0.20f}}}, {1.00f, 0.90f, 0.60f}, {0.30f, 0.45f, 0.25f}},
    }},
    {
        Stage{{Ambient::US_DESERT}, 700, 900, -1, -1},
        Stage{{Ambient::US_CANYON}, 700, 1000, -1, -1},
        Stage{{Ambient::US_TUNNEL}, 350, 450, -1, -1},
        Stage{{Ambient::US_SMALLTOWN, Ambient::US_DESERT}, 1400, 1800, 500, 700},
    },
};

// Divider 2 puts the double yellow line between the third and fourth lanes, at 48 and 46 pixels
// past the shoulder. The first ambient isn't Seaside, so the shared water material takes the
// darker tint even though the bridge's ground uses kSea.
const EnvironmentStyle kAsia{
    Environments::Asia, "as",
    {0.90f, 0.68f, 0.76f}, {1.00f, 0.86f, 0.70f}, {0.40f, 0.55f, 0.36f}, {0.50f, 0.44f, 0.60f},
    {0.26f, 0.27f, 0.30f}, {0.98f, 0.98f, 0.98f}, 2,
    {{
        {Ambient::AS_OLDCITY, SceneryKind::Temples, {0.55f, 0.50f, 0.44f}, {0.55f, 0.50f, 0.44f},
         {{{0.40f, 0.23f, 0.16f}, {0.82f, 0.16f, 0.12f}, {0.93f, 0.90f, 0.82f}}}, {0.20f, 0.24f, 0.26f}, {0.98f, 0.62f, 0.78f}},
        {Ambient::AS_DOWNTOWN, SceneryKind::NeonCity, kPavement, kPavement,
         {{{0.16f, 0.15f, 0.22f}, {0.26f, 0.24f, 0.32f}, {0.70f, 0.72f, 0.78f}}}, {1.00f, 0.20f, 0.75f}, {0.10f, 0.90f, 0.95f}},
        {Ambient::AS_TUNNEL, SceneryKind::Tunnel, kConcrete, kConcrete,
         {{{0.92f, 0.93f, 0.95f}, {0.85f, 0.87f, 0.90f}, {0.20f, 0.40f, 0.80f}}}, {0.85f, 0.95f, 1.00f}, {0.30f, 0.50f, 0.30f}},
        {Ambient::AS_BRIDGE, SceneryKind::Bridge, kSea, kSea,
         {{{0.85f, 0.22f, 0.12f}, {0.75f, 0.18f, 0.10f}, {0.90f, 0.35f, 0.20f}}}, {0.85f, 0.22f, 0.12f}, {0.25f, 0.45f, 0.25f}},
    }},
    {
        Stage{{Ambient::AS_OLDCITY}, 700, 900, -1, -1},
        Stage{{Ambient::AS_BRIDGE}, 450, 600, -1, -1},
        Stage{{Ambient::AS_DOWNTOWN, Ambient::AS_OLDCITY}, 1400, 1800, 500, 700},
        Stage{{Ambient::AS_TUNNEL}, 350, 450, -1, -1},
    },
};

}  // namespace

// Returns a reference to a table that lives as long as the program. The registered scene callbacks
// keep that reference and read it when a scene is built, so a temporary or local style must not be
// returned here.
const EnvironmentStyle& StyleOf(Environments environment) {
    switch (environment) {
        case Environments::NY: return kNewYork;
        case Environments::USA: return kUsa;
        case Environments::Asia: return kAsia;
        // Covers Europe and also any value without a case. A new environment needs its own case,
        // or it would be given Europe's suffix and register under "scene_eu" again.
        default: return kEurope;
    }
}
