#pragma once

#include <memory>
#include <string>

#include "content/environments/Materials.h"
#include "platform/engine/Math.h"
#include "platform/render/Color.h"

class NeverendingBlock;
namespace engine {
class GameObject;
class Transform;
namespace render {
class Renderer;
}
}

// Builds one block template of straight road running along +z from the block's origin: its track
// pieces, entry and exit, asphalt and ground, difficulty layers, and boxes of scenery.
class BlockBuilder {
public:
    static constexpr float kRoadWidth = 19;       // five lanes of 3.5 m and the shoulders
    static constexpr float kHalfRoad = kRoadWidth / 2;
    static constexpr float kMaxPieceLength = 25;
    // Nothing over the road comes below this height: the chase camera rides under it.
    static constexpr float kClearHeight = 10.5f;
    // Layer bits of the standard layers.
    static constexpr int kEasy = 1, kMedium = 2, kHard = 4, kRelax = 8;

    BlockBuilder(engine::Transform& holder, const std::string& name, float length, Materials& materials);

    engine::GameObject& Root() const { return *root_; }
    NeverendingBlock& Block() const { return *block_; }
    float Length() const { return length_; }
    Materials& Mats() const { return materials_; }

    // The road surface and the five lanes' markings.
    void Road(const std::shared_ptr<engine::render::Texture>& markings);
    // Ground on either side of the road, out to `width` metres.
    void Ground(engine::render::Color left, engine::render::Color right, float width = 70);
    // The layers Easy (0-40), Medium (30-75), Hard (60-100) and Relax.
    void StandardLayers();

    // A lit box centred at `centre` in the parent's space (the block's by default), turned by yaw degrees.
    engine::GameObject& Box(engine::Vec3 centre, engine::Vec3 size, engine::render::Color color,
                            engine::Transform* parent = nullptr, float yaw = 0);
    engine::GameObject& Glow(engine::Vec3 centre, engine::Vec3 size, engine::render::Color color,
                             engine::Transform* parent = nullptr);
    // The light map (an index into the ambient's list) of the boxes made from now on, and of the road.
    void UseLightmap(int index) { lightmap_ = index; }
    int Lightmap() const { return lightmap_; }
    void SetRoadLightmap(int index);

    // An empty object to group boxes under.
    engine::GameObject& Group(const std::string& name, engine::Vec3 at = {}, engine::Transform* parent = nullptr);
    // A group shown only on the layers of the mask.
    engine::GameObject& LayerGroup(const std::string& name, int layersMask);

private:
    engine::GameObject& Part(const std::string& name, engine::Transform* parent);

    engine::GameObject* root_;
    NeverendingBlock* block_;
    float length_;
    Materials& materials_;
    int blocksLayer_;
    int lightmap_;
    engine::render::Renderer* asphalt_ = nullptr;
};
