/*
 * Builds the roadside of a track block out of plain boxes, glowing boxes and water strips.
 * AddScenery chooses one builder by the style's kind and hands it a random source seeded from the
 * ambient and the variant, so a block repeats its choices when it is built again. The builders
 * measure x outward from the road's edge, mirror it by side, and walk z from 0 to the block's
 * length. The block carries the current lightmap as state, so a lightmap is chosen before the
 * pieces that need it are added. Gateway blocks, layer props and lane arrows have entry points of
 * their own.
 */
#include "content/environments/Scenery.h"

#include <algorithm>

#include "content/environments/AmbientLightmaps.h"
#include "content/environments/BlockBuilder.h"
#include "content/environments/SponsorBillboards.h"
#include "core/MersenneRandomGenerator.h"
#include "game/run/DurvantObject.h"
#include "game/vehicle/PlayerKinematics.h"
#include "platform/engine/Engine.h"
#include "platform/render/MeshRenderer.h"

namespace {

using engine::Vec3;
using engine::render::Color;
using Kind = SceneryKind;

constexpr float kSide = BlockBuilder::kHalfRoad;  // the road's edge
constexpr Color kWhite{0.95f, 0.95f, 0.93f};
constexpr Color kDark{0.10f, 0.11f, 0.13f};
constexpr Color kWindow{0.16f, 0.22f, 0.30f};
constexpr Color kLamp{1.0f, 0.93f, 0.70f};
constexpr Color kSteel{0.45f, 0.47f, 0.50f};
constexpr Color kTrunk{0.42f, 0.30f, 0.20f};

// Placement choices of one block, the same every time the scene is built.
class Dice {
public:
    explicit Dice(std::uint32_t seed) : random_(seed) {}
    float Between(float min, float max) { return min + random_.Value() * (max - min); }
    // Pick uses the result as an array index, so the upper bound has to stay excluded: Below(3)
    // may give 0, 1 or 2.
    int Below(int count) { return random_.Range(0, count); }
    bool Chance(float p) { return random_.Value() < p; }
    template <class T, std::size_t N>
    const T& Pick(const std::array<T, N>& options) { return options[static_cast<std::size_t>(Below(static_cast<int>(N)))]; }

private:
    QRT::Core::MersenneRandomGenerator random_;
};

// Mixes the ambient and the variant so that neighbouring values start different sequences: name
// value 2 with variant 3 gives 15838 + 314187 + 17 = 330042. Changing a factor, or adding a draw
// in a builder, rearranges the roadsides that depend on it.
std::uint32_t SeedOf(const AmbientStyle& style, int variant) {
    return static_cast<std::uint32_t>(static_cast<int>(style.name) * 7919 + variant * 104729 + 17);
}

// Sides of the road: -1 left, +1 right.
constexpr std::array<float, 2> kSides = {-1.0f, 1.0f};

// The strips are 4 wide and centred 2 beyond the edge, so they run from the road's edge to kSide +
// 4 with their top at 0.15. Builders that use them start their buildings further out than that.
void Pavement(BlockBuilder& b, Color color) {
    for (float side : kSides) b.Box({side * (kSide + 2), 0.05f, b.Length() / 2}, {4, 0.2f, b.Length()}, color);
}

void StreetLamps(BlockBuilder& b, float spacing, Color pole) {
    // Starting at half the spacing keeps the rhythm across block joins when the length is a
    // multiple of it: spacing 25 in a length of 100 gives 12.5, 37.5, 62.5 and 87.5, then 12.5
    // into the next block.
    for (float z = spacing / 2; z < b.Length(); z += spacing)
        for (float side : kSides) {
            b.Box({side * (kSide + 1.2f), 3.5f, z}, {0.25f, 7, 0.25f}, pole);
            b.Box({side * (kSide + 0.2f), 7, z}, {2.2f, 0.2f, 0.3f}, pole);
            // The arm reaches 0.9 in over the road, and the lamp hangs from its underside there,
            // 0.6 inside the edge.
            b.Glow({side * (kSide - 0.6f), 6.85f, z}, {0.8f, 0.15f, 0.5f}, kLamp);
        }
}

// Only x and z of the position count, as the trunk stands on y = 0. The crown is centred on the
// trunk's top, so a tree of height 5 with a crown of 3.5 reaches 5 + 1.4 = 6.4.
void Tree(BlockBuilder& b, Vec3 at, float height, Color crown, float crownSize) {
    b.Box({at.x, height / 2, at.z}, {0.5f, height, 0.5f}, kTrunk);
    b.Box({at.x, height, at.z}, {crownSize, crownSize * 0.8f, crownSize}, crown);
}

// A house facing the road: walls, windows on its road side and a roof.
void House(BlockBuilder& b, float side, float nearX, float z, Vec3 size, Color wall, Color roof, bool pitched) {
    // nearX is the distance from the middle of the road to the front wall, so a deeper house grows
    // away from the road. size.x is the depth and size.z the width along the road.
    const float x = side * (nearX + size.x / 2);
    b.Box({x, size.y / 2, z}, size, wall);
    // Window strips are 0.1 thick and centred 0.05 before the wall, so their backs touch it and
    // their fronts stand clear of it.
    const float face = side * (nearX - 0.05f);
    // One strip per floor, stopping short of the roof: a height of 9 gives strips at 3 and 6.2,
    // and a height of 4 or less gives none.
    for (float floor = 3; floor < size.y - 1; floor += 3.2f)
        b.Box({face, floor, z}, {0.1f, 1.3f, size.z * 0.75f}, kWindow);
    if (pitched) {
        // The pitch is suggested by two stacked slabs, the upper one narrower across the road and
        // sunk 0.1 into the lower so that no gap shows.
        b.Box({x, size.y + 0.6f, z}, {size.x + 1, 1.2f, size.z + 0.6f}, roof);
        b.Box({x, size.y + 1.6f, z}, {size.x * 0.6f, 1.0f, size.z + 0.4f}, roof);
    } else {
        b.Box({x, size.y + 0.3f, z}, {size.x + 0.4f, 0.6f, size.z + 0.4f}, roof);
    }
}

// fromX is the distance from the middle of the road to the near shore, and the strip extends
// outward from there. The white given to Box does not last, since the shared water material
// replaces it.
void WaterPlane(BlockBuilder& b, float side, float fromX, float width, float y,
                const std::shared_ptr<engine::render::Material>& water) {
    auto& sea = b.Box({side * (fromX + width / 2), y, b.Length() / 2}, {width, 0.1f, b.Length()}, kWhite);
    sea.getComponent<engine::render::MeshRenderer>()->setSharedMaterial(water);
}

// ---------------------------------------------------------------- the kinds

void Seaside(BlockBuilder& b, const AmbientStyle& s, Dice& dice, const std::shared_ptr<engine::render::Material>& water) {
    // The 22 here has to agree with the kSide + 22 below, where the sea begins on the left and a
    // further strip of ground on the right.
    b.Ground(s.leftGround, s.rightGround, 22);
    WaterPlane(b, -1, kSide + 22, 90, -0.06f, water);
    b.Box({kSide + 22 + 30, -0.08f, b.Length() / 2}, {60, 0.1f, b.Length()}, s.rightGround);
    b.Box({-(kSide + 0.6f), 0.5f, b.Length() / 2}, {0.3f, 1.0f, b.Length()}, kWhite);  // promenade railing
    // The step is drawn anew on each pass, so the parasols are unevenly spaced, 9 to 15 apart.
    for (float z = dice.Between(3, 9); z < b.Length(); z += dice.Between(9, 15)) {
        const float x = -dice.Between(kSide + 4, kSide + 18);
        b.Box({x, 1.3f, z}, {0.12f, 2.6f, 0.12f}, kWhite);
        b.Box({x, 2.6f, z}, {3, 0.25f, 3}, dice.Pick(s.walls));
    }
    for (float z = dice.Between(2, 8); z < b.Length(); z += dice.Between(10, 16)) {
        const float x = dice.Between(kSide + 3, kSide + 14);
        const float height = dice.Between(6, 9);
        b.Box({x, height / 2, z}, {0.6f, height, 0.6f}, s.accent, nullptr, dice.Between(-6, 6));
        // The two fronds share a centre and are turned 80 degrees apart, which makes a cross seen
        // from above.
        b.Box({x, height, z}, {4.5f, 0.5f, 1.4f}, s.foliage, nullptr, 30);
        b.Box({x, height, z}, {4.5f, 0.5f, 1.4f}, s.foliage, nullptr, -50);
    }
    for (float z = dice.Between(10, 30); z < b.Length(); z += dice.Between(30, 45))
        House(b, 1, kSide + 20, z, {10, dice.Between(6, 9), 12}, kWhite, s.walls[1], false);
}

void OldTown(BlockBuilder& b, const AmbientStyle& s, Dice& dice, int variant) {
    b.Ground(s.leftGround, s.rightGround);
    Pavement(b, s.leftGround);
    StreetLamps(b, 25, kDark);
    for (float side : kSides)
        for (float z = 0; z < b.Length();) {
            // The width drawn here is the whole plot: the house takes 0.6 less, which leaves a
            // narrow gap, and z then moves on by the full width. The last house may reach past the
            // block's end. Variant 1 allows taller houses, up to 20 instead of 15.
            const float width = dice.Between(8, 13);
            const float height = dice.Between(9, variant == 1 ? 20 : 15);
            House(b, side, kSide + 4.5f, z + width / 2, {dice.Between(9, 14), height, width - 0.6f}, dice.Pick(s.walls),
                  s.accent, true);
            z += width;
        }
    if (variant == 2)  // a church tower
        b.Box({-(kSide + 30), 18, b.Length() / 2}, {7, 36, 7}, s.walls[2]);
}

void Villas(BlockBuilder& b, const AmbientStyle& s, Dice& dice) {
    b.Ground(s.leftGround, s.rightGround);
    for (float side : kSides) {
        // The hedge is 2 shorter than the block, so it leaves an opening of 1 at each end.
        b.Box({side * (kSide + 3), 0.6f, b.Length() / 2}, {1.2f, 1.2f, b.Length() - 2}, s.foliage);  // hedge
        for (float z = dice.Between(6, 14); z < b.Length(); z += dice.Between(22, 32))
            House(b, side, kSide + dice.Between(10, 16), z, {dice.Between(9, 13), dice.Between(5, 8), dice.Between(9, 12)},
                  dice.Pick(s.walls), s.accent, true);
        for (float z = dice.Between(2, 8); z < b.Length(); z += dice.Between(9, 14))
            Tree(b, {side * dice.Between(kSide + 6, kSide + 9), 0, z}, dice.Between(4, 7), s.foliage, dice.Between(3, 4.5f));
    }
}

// Walls, walkways and a roof high enough for the chase camera to stay below it, with lamps under
// the roof.
void TunnelTube(BlockBuilder& b, const AmbientStyle& s, float from, float to) {
    // The caller's lightmap is kept and put back at the end, because a closing gateway adds its
    // portal and hills after the tube and they need daylight again.
    const int outside = b.Lightmap();
    b.UseLightmap(kTunnelInside);
    const float length = to - from, middle = (from + to) / 2;
    constexpr float kRoof = BlockBuilder::kClearHeight;
    // The inner faces of the walls stand at kSide + 1. The walkway fills the strip between them
    // and the road, and the stripe is sunk slightly into the wall so that it shows without a gap.
    for (float side : kSides) {
        b.Box({side * (kSide + 1.5f), kRoof / 2, middle}, {1, kRoof, length}, s.walls[0]);
        b.Box({side * (kSide + 0.95f), 1.4f, middle}, {0.12f, 0.5f, length}, s.walls[2]);  // stripe
        b.Box({side * (kSide + 0.5f), 0.15f, middle}, {1, 0.3f, length}, s.walls[1]);     // walkway
    }
    // The underside lies exactly at kClearHeight, and the slab's width ends flush with the outer
    // faces of the walls. Lowering it would cut into the room kept for the camera.
    b.Box({0, kRoof + 0.3f, middle}, {kSide * 2 + 4, 0.6f, length}, s.walls[1]);
    // Lamps are counted from the tube's own start, not the block's: a tube 50 long has them at 6,
    // 18, 30 and 42 on both sides.
    for (float z = from + 6; z < to; z += 12)
        for (float side : kSides) b.Glow({side * (kSide - 1), kRoof - 0.1f, z}, {0.5f, 0.15f, 3}, s.accent);
    b.UseLightmap(outside);
}

// A hillside with the tunnel's mouth in it at z.
void Portal(BlockBuilder& b, const AmbientStyle& s, float z) {
    constexpr float kTop = 26, kMouth = BlockBuilder::kClearHeight;
    // Each flank is 50 wide with its inner edge at kSide + 1, in line with the tube's inner walls.
    // The piece above the mouth spans exactly the space between the flanks, from kMouth up to
    // kTop, so the three leave just the opening free.
    for (float side : kSides) b.Box({side * (kSide + 26), kTop / 2, z}, {50, kTop, 3}, s.walls[1]);
    b.Box({0, (kMouth + kTop) / 2, z}, {kSide * 2 + 2, kTop - kMouth, 3}, s.walls[1]);
    b.Box({0, kMouth + 1, z - 1.6f}, {kSide * 2 + 2, 1, 0.2f}, s.accent);  // lit sign band over the mouth
}

void Hills(BlockBuilder& b, const AmbientStyle& s, float from, float to) {
    for (float side : kSides)
        for (float z = from; z < to; z += 10) {
            // Steps 10 long that grow with z from 4 toward 22: over a stretch of 50 they are 4,
            // 7.6, 11.2, 14.8 and 18.4 high. The lower limit of 1 keeps the divisor from getting
            // tiny on a very short stretch.
            const float height = 4 + (z - from) / std::max(1.0f, to - from) * 18;
            b.Box({side * (kSide + 12), height / 2, z + 5}, {20, height, 10}, s.foliage);
        }
}

// This kind lays no ground, since the water lies 6 below the road on both sides and the deck box
// closes the space under it. Even variants are truss bridges and odd ones hang from a cable, so
// the variant decides the structure as well as the details.
void Bridge(BlockBuilder& b, const AmbientStyle& s, Dice& dice, int variant,
            const std::shared_ptr<engine::render::Material>& water) {
    for (float side : kSides) {
        WaterPlane(b, side, kSide, 120, -6, water);
        b.Box({side * (kSide + 0.3f), 0.6f, b.Length() / 2}, {0.3f, 1.2f, b.Length()}, s.walls[0]);  // parapet
    }
    b.Box({0, -1.2f, b.Length() / 2}, {kSide * 2 + 1.5f, 2.2f, b.Length()}, s.walls[0]);  // deck
    // The piers reach from -7 to -1, so their feet are below the water at -6 and their heads
    // inside the deck.
    for (float z = 20; z < b.Length(); z += 40) b.Box({0, -4, z}, {6, 6, 4}, s.walls[2]);  // piers
    const bool truss = variant % 2 == 0;
    // The half unit above kClearHeight makes up for the thickness of the beams: those across the
    // road are 0.5 thick, so their undersides stay 0.25 above the clear height.
    constexpr float kTruss = BlockBuilder::kClearHeight + 0.5f;  // the top chords and the beams across
    for (float z = 0; z < b.Length(); z += truss ? 8 : 6)
        for (float side : kSides) {
            if (truss) b.Box({side * (kSide + 1.2f), kTruss / 2, z}, {0.6f, kTruss, 0.6f}, s.accent);
            else b.Box({side * (kSide + 1.2f), 6, z}, {0.12f, 12, 0.12f}, s.walls[1]);  // hangers
        }
    for (float side : kSides) {
        if (truss) {
            b.Box({side * (kSide + 1.2f), kTruss, b.Length() / 2}, {0.8f, 0.8f, b.Length()}, s.accent);
            // The side also serves to place the two beams across the road, one per pass: at a
            // length of 100 they stand at 25 and 75.
            b.Box({0, kTruss, b.Length() / 2 + side * b.Length() / 4}, {kSide * 2 + 3, 0.5f, 0.5f}, s.accent);
        } else {
            b.Box({side * (kSide + 1.2f), 12.2f, b.Length() / 2}, {0.6f, 0.6f, b.Length()}, s.accent);  // main cable
        }
    }
    if (dice.Chance(0.5f)) b.Box({-(kSide + 60), 2, b.Length() / 2}, {8, 3, 20}, s.walls[2]);  // a boat
}

void BridgeTower(BlockBuilder& b, const AmbientStyle& s, float z) {
    // The legs run from -6 to 46, so they start at the level of Bridge's water and rise well above
    // its cable at 12.2.
    for (float side : kSides) b.Box({side * (kSide + 2.5f), 20, z}, {3, 52, 4}, s.walls[0]);
    b.Box({0, 42, z}, {kSide * 2 + 8, 3, 4}, s.accent);
    b.Box({0, 26, z}, {kSide * 2 + 8, 2, 3}, s.accent);
}

void Skyscrapers(BlockBuilder& b, const AmbientStyle& s, Dice& dice) {
    b.Ground(s.leftGround, s.rightGround);
    Pavement(b, s.leftGround);
    StreetLamps(b, 20, kDark);
    for (float side : kSides)
        for (float z = 0; z < b.Length();) {
            const float width = dice.Between(14, 22);
            const float height = dice.Between(35, 120);
            const float depth = dice.Between(14, 22);
            // Depth is added outward, so the front stays at kSide + 5 for any tower. The window
            // strips at kSide + 4.95 rely on that.
            const float x = side * (kSide + 5 + depth / 2);
            // The colour is drawn once and kept, so that the set-back top storey matches the tower
            // below it.
            const Color wall = dice.Pick(s.walls);
            b.Box({x, height / 2, z + width / 2}, {depth, height, width - 1}, wall);
            for (float y = 6; y < height - 3; y += 7)
                b.Box({side * (kSide + 4.95f), y, z + width / 2}, {0.1f, 2.5f, width - 3}, kWindow);
            if (dice.Chance(0.3f)) b.Box({x, height + 4, z + width / 2}, {depth * 0.5f, 8, width * 0.4f}, wall);
            z += width;
        }
    for (float z = dice.Between(5, 15); z < b.Length(); z += dice.Between(25, 40))
        b.Box({kSide + 1.5f, 0.8f, z}, {1.9f, 1.4f, 4.4f}, s.accent);  // a cab at the kerb
}

void Harbour(BlockBuilder& b, const AmbientStyle& s, Dice& dice, const std::shared_ptr<engine::render::Material>& water) {
    // The quay is laid here instead of through Ground because the right side is only 8 wide: the
    // water starts at kSide + 8, where it ends.
    b.Box({-(kSide + 35), -0.08f, b.Length() / 2}, {70, 0.1f, b.Length()}, s.leftGround);
    b.Box({kSide + 4, -0.08f, b.Length() / 2}, {8, 0.1f, b.Length()}, s.leftGround);
    WaterPlane(b, 1, kSide + 8, 120, -1.5f, water);
    // A container is 12 long with a gap of 2, and the condition keeps the last one inside the
    // block: a length of 100 gives seven places, the last from 86 to 98.
    for (float z = 2; z + 12 < b.Length(); z += 14)
        for (int row = 0; row < 3; ++row) {
            const int stack = 1 + dice.Below(3);
            for (int level = 0; level < stack; ++level)
                b.Box({-(kSide + 6 + 3 * static_cast<float>(row)), 1.3f + 2.6f * static_cast<float>(level), z + 6},
                      {2.5f, 2.5f, 12}, dice.Chance(0.25f) ? s.accent : dice.Pick(s.walls));
        }
    if (dice.Chance(0.7f)) {
        const float z = dice.Between(10, b.Length() - 10);
        for (float leg : {-4.0f, 4.0f}) b.Box({kSide + 10 + leg, 14, z}, {1, 28, 1}, s.accent);
        b.Box({kSide + 10, 28, z}, {40, 2, 2}, s.accent);
    }
}

void Canyon(BlockBuilder& b, const AmbientStyle& s, Dice& dice) {
    b.Ground(s.leftGround, s.rightGround);
    for (float side : kSides)
        for (float z = 0; z < b.Length();) {
            const float width = dice.Between(8, 16);
            const float height = dice.Between(18, 55);
            const float depth = dice.Between(10, 25);
            b.Box({side * (kSide + dice.Between(4, 9) + depth / 2), height / 2, z + width / 2}, {depth, height, width},
                  dice.Pick(s.walls), nullptr, dice.Between(-8, 8));
            // Moving on by only 0.8 of the width makes neighbouring rocks overlap: one 10 wide is
            // followed by the next after 8. This covers the gaps that their turning by up to 8
            // degrees would open.
            z += width * 0.8f;
        }
    for (float z = dice.Between(3, 10); z < b.Length(); z += dice.Between(12, 25))
        b.Box({(dice.Chance(0.5f) ? -1.0f : 1.0f) * (kSide + 2.5f), 0.6f, z}, {1.6f, 1.2f, 1.4f}, s.accent);  // boulders
}

// The arms sit at fractions of the height while their sizes stay fixed, so a tall cactus has them
// further up but no thicker. The position's y is not used.
void Cactus(BlockBuilder& b, Vec3 at, float height, Color green) {
    b.Box({at.x, height / 2, at.z}, {0.7f, height, 0.7f}, green);
    b.Box({at.x + 0.8f, height * 0.55f, at.z}, {0.9f, 0.45f, 0.45f}, green);
    b.Box({at.x + 1.1f, height * 0.7f, at.z}, {0.45f, 1.4f, 0.45f}, green);
    b.Box({at.x - 0.7f, height * 0.45f, at.z}, {0.7f, 0.4f, 0.4f}, green);
    b.Box({at.x - 0.95f, height * 0.58f, at.z}, {0.4f, 1.0f, 0.4f}, green);
}

void Desert(BlockBuilder& b, const AmbientStyle& s, Dice& dice) {
    b.Ground(s.leftGround, s.rightGround, 120);
    for (float z = dice.Between(3, 10); z < b.Length(); z += dice.Between(9, 16))
        Cactus(b, {(dice.Chance(0.5f) ? -1.0f : 1.0f) * dice.Between(kSide + 4, kSide + 30), 0, z}, dice.Between(3, 6),
               s.foliage);
    for (float z = 5; z < b.Length(); z += 30) {
        b.Box({kSide + 5, 4, z}, {0.35f, 8, 0.35f}, s.accent);  // telegraph poles
        b.Box({kSide + 5, 7.4f, z}, {2.4f, 0.25f, 0.25f}, s.accent);
    }
    if (dice.Chance(0.6f)) {
        const float height = dice.Between(20, 40);
        // The centre is at least 70 from the road's edge and half the width at most 35, so a mesa
        // stays at least 35 away from the road.
        b.Box({-(kSide + dice.Between(70, 110)), height / 2, b.Length() / 2}, {dice.Between(40, 70), height, b.Length() * 0.8f},
              dice.Pick(s.walls));  // a mesa
    }
}

void SmallTown(BlockBuilder& b, const AmbientStyle& s, Dice& dice, int variant) {
    b.Ground(s.leftGround, s.rightGround);
    for (float side : kSides) {
        for (float z = dice.Between(4, 10); z < b.Length(); z += dice.Between(18, 26))
            House(b, side, kSide + 8, z, {dice.Between(8, 11), dice.Between(5, 7), dice.Between(8, 11)}, dice.Pick(s.walls),
                  s.accent, true);
        b.Box({side * (kSide + 4), 0.45f, b.Length() / 2}, {0.12f, 0.9f, b.Length()}, kWhite);  // picket fence
        for (float z = dice.Between(8, 14); z < b.Length(); z += dice.Between(16, 24))
            Tree(b, {side * (kSide + 6), 0, z}, dice.Between(4, 6), s.foliage, 3.5f);
    }
    if (variant == 0) {  // the water tower
        const float z = b.Length() / 2;
        for (float dx : {-2.5f, 2.5f})
            for (float dz : {-2.5f, 2.5f}) b.Box({-(kSide + 28) + dx, 8, z + dz}, {0.5f, 16, 0.5f}, s.accent);
        // The legs end at 16, just where the underside of the tank lies. Variants 1 and 3 get no
        // landmark of this sort.
        b.Box({-(kSide + 28), 19, z}, {8, 6, 8}, s.walls[1]);
    }
    if (variant == 2) {  // a gas station sign
        b.Box({kSide + 5, 4, b.Length() / 2}, {0.4f, 8, 0.4f}, s.accent);
        b.Glow({kSide + 5, 8.5f, b.Length() / 2}, {0.4f, 2, 4}, {0.95f, 0.25f, 0.15f});
    }
}

void Temples(BlockBuilder& b, const AmbientStyle& s, Dice& dice, int variant) {
    b.Ground(s.leftGround, s.rightGround);
    Pavement(b, {0.60f, 0.58f, 0.55f});
    for (float side : kSides) {
        for (float z = 0; z < b.Length();) {
            const float width = dice.Between(10, 15);
            const float x = side * (kSide + 10);
            const float height = dice.Between(4, 6);
            b.Box({x, height / 2, z + width / 2}, {10, height, width - 2}, s.walls[0]);
            // The pillars stand half a unit in from the ends of the hall: a plot 12 wide has a
            // hall reaching 5 either way and pillars at 4.5.
            for (float dz : {-width / 2 + 1.5f, width / 2 - 1.5f})
                b.Box({side * (kSide + 4.8f), height / 2, z + width / 2 + dz}, {0.5f, height, 0.5f}, s.walls[1]);  // red pillars
            const int tiers = 1 + dice.Below(3);
            float y = height;
            // Each roof is smaller than the one below, by factors of 1, 0.78 and 0.56, and lies
            // 2.6 higher. A storey is added only when another roof follows, so the building ends
            // in a roof.
            for (int tier = 0; tier < tiers; ++tier) {
                const float shrink = 1.0f - 0.22f * static_cast<float>(tier);
                b.Box({x, y + 0.35f, z + width / 2}, {13 * shrink, 0.7f, (width + 1) * shrink}, s.accent);
                if (tier + 1 < tiers) b.Box({x, y + 1.6f, z + width / 2}, {7 * shrink, 2.2f, (width - 3) * shrink}, s.walls[0]);
                y += 2.6f;
            }
            z += width;
        }
        for (float z = dice.Between(3, 9); z < b.Length(); z += dice.Between(10, 16))
            Tree(b, {side * (kSide + 3), 0, z}, dice.Between(3, 4.5f), s.foliage, dice.Between(3, 4));  // cherry trees
    }
    if (variant == 1) {  // a shrine gate over the pavement
        const float z = b.Length() / 2;
        for (float dz : {-2.0f, 2.0f}) b.Box({kSide + 2, 3, z + dz}, {0.5f, 6, 0.5f}, s.walls[1]);
        b.Box({kSide + 2, 6.2f, z}, {0.6f, 0.5f, 6}, s.walls[1]);
        b.Box({kSide + 2, 5.3f, z}, {0.4f, 0.3f, 4.6f}, s.walls[1]);
    }
}

void NeonCity(BlockBuilder& b, const AmbientStyle& s, Dice& dice) {
    b.Ground(s.leftGround, s.rightGround);
    Pavement(b, s.leftGround);
    // The foliage colour serves as a second neon colour, as nothing grows in this kind.
    const std::array<Color, 3> neon = {s.accent, s.foliage, Color{1.0f, 0.85f, 0.15f}};
    for (float side : kSides)
        for (float z = 0; z < b.Length();) {
            const float width = dice.Between(12, 20);
            const float height = dice.Between(30, 90);
            const float depth = dice.Between(12, 18);
            b.Box({side * (kSide + 5 + depth / 2), height / 2, z + width / 2}, {depth, height, width - 1}, dice.Pick(s.walls));
            for (float y = dice.Between(4, 8); y < height; y += dice.Between(6, 12))
                b.Glow({side * (kSide + 4.9f), y, z + width / 2}, {0.1f, 0.5f, width - 2}, dice.Pick(neon));
            // The billboard hangs at kSide + 4.7, in front of the bands at 4.9, which are
            // themselves in front of the wall at 5. Moving one layer without the others would make
            // them cut into each other.
            if (dice.Chance(0.5f))
                b.Glow({side * (kSide + 4.7f), dice.Between(8, 16), z + width / 2}, {0.2f, 4, 6}, dice.Pick(neon));  // billboard
            z += width;
        }
}

}  // namespace

void AddScenery(BlockBuilder& block, const AmbientStyle& style, int variant,
                const std::shared_ptr<engine::render::Material>& water) {
    Dice dice(SeedOf(style, variant));
    // Has to come before the builder runs, so that the pieces it adds get daylight.
    block.UseLightmap(kDaylight);
    switch (style.kind) {
        case Kind::Seaside: Seaside(block, style, dice, water); break;
        case Kind::OldTown: OldTown(block, style, dice, variant); break;
        case Kind::Villas: Villas(block, style, dice); break;
        case Kind::Tunnel:
            // Both lightmaps are switched before the ground is laid. TunnelTube puts back the one
            // it found, which is this one, so the block is still in tunnel light on return.
            block.UseLightmap(kTunnelInside);
            block.SetRoadLightmap(kTunnelInside);
            block.Ground(style.leftGround, style.rightGround, 3);
            TunnelTube(block, style, 0, block.Length());  // the layers' props stay in the tunnel's light
            break;
        case Kind::Bridge: Bridge(block, style, dice, variant, water); break;
        case Kind::Skyscrapers: Skyscrapers(block, style, dice); break;
        case Kind::Harbour: Harbour(block, style, dice, water); break;
        case Kind::Canyon: Canyon(block, style, dice); break;
        case Kind::Desert: Desert(block, style, dice); break;
        case Kind::SmallTown: SmallTown(block, style, dice, variant); break;
        case Kind::Temples: Temples(block, style, dice, variant); break;
        case Kind::NeonCity: NeonCity(block, style, dice); break;
    }
    // In a tunnel the board would stand behind the tube's wall.
    if (style.kind != Kind::Tunnel) AddSponsorBillboard(block, variant);
}

// AddGateway treats any kind other than Tunnel as a bridge, so this has to be asked first.
bool HasGateways(const AmbientStyle& style) { return style.kind == Kind::Tunnel || style.kind == Kind::Bridge; }

void AddGateway(BlockBuilder& block, const AmbientStyle& style, bool opening,
                const std::shared_ptr<engine::render::Material>& water) {
    const float middle = block.Length() / 2;
    block.UseLightmap(kDaylight);
    if (style.kind == Kind::Tunnel) {
        // The road runs through both kinds of light in this block, so it gets a lightmap for the
        // passage, while the pieces beside it are lit by daylight or tunnel light according to
        // their half.
        block.SetRoadLightmap(opening ? kIntoTunnel : kOutOfTunnel);
        block.Ground(style.foliage, style.foliage);
        if (opening) {
            Hills(block, style, 0, middle);
            Portal(block, style, middle);
            TunnelTube(block, style, middle, block.Length());
        } else {
            TunnelTube(block, style, 0, middle);
            Portal(block, style, middle);
            Hills(block, style, middle, block.Length());
        }
        return;
    }
    // 11 and 12 lie outside the ordinary variants 0 to 3, so the gateways draw from seeds of their
    // own.
    Dice dice(SeedOf(style, opening ? 11 : 12));
    // Variant 1 selects the cable bridge, whichever end this is, to go with the tower in the
    // middle.
    Bridge(block, style, dice, 1, water);
    BridgeTower(block, style, middle);
}

void AddLayerProps(BlockBuilder& block, const AmbientStyle& style, int variant) {
    const float length = block.Length();
    auto& bins = block.LayerGroup("Bins", BlockBuilder::kEasy | BlockBuilder::kMedium);
    // The start shifts with the variant, to 7, 10, 13 or 16, so that bins do not stand at the same
    // places in every block. Nothing here is random.
    for (float z = 7 + 3 * static_cast<float>(variant); z < length; z += 23) {
        auto& bin = block.Box({kSide + 0.9f, 0.55f, z}, {0.8f, 1.1f, 0.8f}, style.walls[variant % 3 == 2 ? 2 : 1], &bins.transform());
        bin.addComponent<DurvantObject>();
    }
    auto& works = block.LayerGroup("Works", BlockBuilder::kHard);
    for (float z = 4; z < length; z += 12)
        for (float side : kSides) {
            // Barrels stand 0.6 inside the road's edge, unlike the bins and planters, which stand
            // outside it.
            block.Box({side * (kSide - 0.6f), 0.5f, z}, {0.6f, 1.0f, 0.6f}, {0.95f, 0.45f, 0.10f}, &works.transform());
            // The band is a little wider than the barrel, so it shows on all sides.
            block.Box({side * (kSide - 0.6f), 0.7f, z}, {0.65f, 0.18f, 0.65f}, kWhite, &works.transform());
        }
    auto& planters = block.LayerGroup("Planters", BlockBuilder::kRelax);
    for (float z = 10; z < length; z += 20)
        for (float side : kSides) {
            block.Box({side * (kSide + 0.9f), 0.3f, z}, {1.2f, 0.6f, 2.4f}, kSteel, &planters.transform());
            block.Box({side * (kSide + 0.9f), 0.75f, z}, {1.0f, 0.4f, 2.0f}, {0.95f, 0.45f, 0.65f}, &planters.transform());
        }
}

void AddLaneArrows(BlockBuilder& block, Environments environment, Color paint) {
    constexpr float kSpacing = 40, kArmYaw = 35.5f;
    bool twoWays = false;
    // All lanes are checked first, so an environment with one-way traffic gets no arrows and no
    // groups at all.
    for (int lane = 0; lane < static_cast<int>(lanes.size()); ++lane) twoWays = twoWays || IsInWrongDirection(environment, lane);
    if (!twoWays) return;
    for (float z = kSpacing / 2; z < block.Length(); z += kSpacing)
        for (int lane = 0; lane < static_cast<int>(lanes.size()); ++lane) {
            const bool oncoming = IsInWrongDirection(environment, lane);
            const float toTip = oncoming ? -1.0f : 1.0f;
            auto& arrow = block.Group(oncoming ? "LaneArrowOncoming" : "LaneArrowAhead",
                                      {PlayerKinematics::kLaneHalfWidth * lanes[static_cast<std::size_t>(lane)], 0.006f, z});
            // toTip flips the offsets along the road: the shaft lies behind the centre and the
            // arms before it, with z reversed for oncoming lanes.
            block.Box({0, 0, -0.6f * toTip}, {0.25f, 0.01f, 2.4f}, paint, &arrow.transform());
            for (float side : kSides)
                block.Box({side * 0.25f, 0, 0.65f * toTip}, {0.25f, 0.01f, 0.9f}, paint, &arrow.transform(),
                          -side * kArmYaw * toTip);
        }
}
