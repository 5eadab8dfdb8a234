/*
 * Checks that layer names and numbers convert both ways through one table and that masks are built
 * from names, with the physics layer's constant tied to the table at compile time.
 */
#include <gtest/gtest.h>

#include "core/LayerNames.h"
#include "platform/physics/RaycastLayers.h"

namespace {

// The physics layer's own number for the layer that casts skip is the table's.
static_assert(LayerNames::NameToLayer("Ignore Raycast") == engine::kIgnoreRaycastLayer);

TEST(LayerNamesTest, NamesAndNumbersMeetInOneTable) {
    for (const auto& [name, layer] : LayerNames::table) {
        EXPECT_EQ(LayerNames::NameToLayer(name), layer) << name;
        EXPECT_EQ(LayerNames::LayerToName(layer), name);
    }
    EXPECT_EQ(LayerNames::NameToLayer("Default"), 0);
    EXPECT_EQ(LayerNames::NameToLayer("player"), -1);  // names are case-sensitive
    // A number without a name gives an empty string, where an unknown name gives -1.
    EXPECT_EQ(LayerNames::LayerToName(31), "");
}

TEST(LayerNamesTest, MasksOfTheLayersThatRaysIgnore) {
    const engine::LayerMask ignored = LayerNames::GetMask({"Ignore Raycast", "Blocks", "Bonus", "Player"});
    EXPECT_EQ(ignored, engine::layerBit(2) | engine::layerBit(8) | engine::layerBit(9) | engine::layerBit(10));
    // A name the table lacks adds no bit, so bit 8 stands alone.
    EXPECT_EQ(LayerNames::GetMask({"Blocks", "No such layer"}), engine::layerBit(8));
}

}  // namespace
