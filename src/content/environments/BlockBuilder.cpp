/*
 * Assembles a block template as a tree of objects under one root that carries the
 * NeverendingBlock. Road fills in the block's links, its chain of tokens and the asphalt, while
 * the box and group methods hang scenery below the root or a given parent. The order of calls
 * matters: Box reads the light map chosen at that moment, and SetRoadLightmap has an effect only
 * after Road.
 */
#include "content/environments/BlockBuilder.h"

#include <cmath>

#include "core/LayerNames.h"
#include "game/run/NeverendingBlock.h"
#include "game/run/NeverendingBlockLink.h"
#include "game/run/NeverendingObject.h"
#include "game/run/Token.h"
#include "platform/engine/Engine.h"
#include "platform/render/Lightmaps.h"
#include "platform/render/MeshRenderer.h"

using engine::render::Color;
using engine::render::Mesh;
using engine::render::MeshRenderer;

BlockBuilder::BlockBuilder(engine::Transform& holder, const std::string& name, float length, Materials& materials)
    : length_(length),
      materials_(materials),
      blocksLayer_(LayerNames::NameToLayer("Blocks")),
      lightmap_(engine::render::Lightmaps::kNone) {
    root_ = &engine::createObject(name, &holder);
    root_->setLayer(blocksLayer_);
    block_ = &root_->addComponent<NeverendingBlock>();
}

// A null parent means the block's root, so positions are then in block space.
engine::GameObject& BlockBuilder::Part(const std::string& name, engine::Transform* parent) {
    auto& object = engine::createObject(name, parent ? parent : &root_->transform());
    object.setLayer(blocksLayer_);
    return object;
}

// Call it once per block: links are appended, so a second call would add another entry and exit.
void BlockBuilder::Road(const std::shared_ptr<engine::render::Texture>& markings) {
    block_->links.emplace_back(Part("Entry", nullptr).addComponent<NeverendingBlockLink>());
    auto& exit = Part("Exit", nullptr);
    exit.transform().setLocalPosition({0, 0, length_});
    block_->links.emplace_back(exit.addComponent<NeverendingBlockLink>());

    // Rounding up keeps each piece within kMaxPieceLength and makes them equal: 60 m gives
    // ceil(2.4) = 3 pieces of 20 m, 100 m gives 4 of 25 m. The length must be above zero.
    const int pieces = static_cast<int>(std::ceil(length_ / kMaxPieceLength));
    const float pieceLength = length_ / static_cast<float>(pieces);
    Token* previous = nullptr;
    for (int i = 0; i < pieces; ++i) {
        auto& object = Part("Token" + std::to_string(i), nullptr);
        object.transform().setLocalPosition({0, 0, pieceLength * static_cast<float>(i)});
        auto& token = object.addComponent<Token>();
        token.lengthOrRadius = pieceLength;
        token.width = kRoadWidth;
        // Neighbours are linked in both directions; the first token has no predecessor here and
        // becomes the block's firstToken.
        if (previous) {
            previous->nextLinks.emplace_back(token);
            token.prevLinks.emplace_back(*previous);
        } else {
            block_->firstToken = &token;
        }
        previous = &token;
    }

    auto& asphalt = Part("Asphalt", nullptr);
    // Half the 0.1 m thickness below zero puts the road's surface at y = 0.
    asphalt.transform().setLocalPosition({0, -0.05f, length_ / 2});
    asphalt.transform().setLocalScale({kRoadWidth, 0.1f, length_});
    asphalt_ = &asphalt.addComponent<MeshRenderer>(Mesh::box(), materials_.Textured(markings, {1, length_ / 10}));
}

void BlockBuilder::SetRoadLightmap(int index) {
    if (asphalt_) asphalt_->lightmapIndex = index;
}

void BlockBuilder::Ground(Color left, Color right, float width) {
    // The inner edge meets the road's: at width 70 the centre is x = -44.5, spanning -79.5 to
    // -9.5. The top lies at -0.03, just under the asphalt, so the two surfaces don't coincide.
    Box({-kHalfRoad - width / 2, -0.08f, length_ / 2}, {width, 0.1f, length_}, left);
    Box({kHalfRoad + width / 2, -0.08f, length_ / 2}, {width, 0.1f, length_}, right);
}

void BlockBuilder::StandardLayers() {
    // Easy must stay first, because the scene builder erases the first entry for blocks that start
    // at difficulty 30.
    block_->layers = {
        {"Easy", 0, 0, 40},
        {"Medium", 0, 30, 75},
        {"Hard", 0, 60, 100},
        {"Relax", 0, 1, 100},
    };
}

engine::GameObject& BlockBuilder::Box(engine::Vec3 centre, engine::Vec3 size, Color color, engine::Transform* parent,
                                      float yaw) {
    auto& box = Part("Box", parent);
    box.transform().setLocalPosition(centre);
    box.transform().setLocalScale(size);
    if (yaw != 0) box.transform().setLocalEulerAngles({0, yaw, 0});
    box.addComponent<MeshRenderer>(Mesh::box(), materials_.Lit(color)).lightmapIndex = lightmap_;
    return box;
}

engine::GameObject& BlockBuilder::Glow(engine::Vec3 centre, engine::Vec3 size, Color color, engine::Transform* parent) {
    auto& box = Part("Light", parent);
    box.transform().setLocalPosition(centre);
    box.transform().setLocalScale(size);
    // No light map index is set here, so UseLightmap doesn't affect glowing boxes.
    box.addComponent<MeshRenderer>(Mesh::box(), materials_.Unlit(color));
    return box;
}

engine::GameObject& BlockBuilder::Group(const std::string& name, engine::Vec3 at, engine::Transform* parent) {
    auto& group = Part(name, parent);
    group.transform().setLocalPosition(at);
    return group;
}

engine::GameObject& BlockBuilder::LayerGroup(const std::string& name, int layersMask) {
    auto& group = Part(name, nullptr);
    group.addComponent<NeverendingObject>().layersMask = layersMask;
    return group;
}
