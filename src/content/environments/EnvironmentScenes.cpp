#include "content/environments/EnvironmentScenes.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>

#include "content/environments/AmbientLightmaps.h"
#include "content/environments/BlockBuilder.h"
#include "content/environments/EnvironmentStyle.h"
#include "content/environments/Materials.h"
#include "content/environments/Scenery.h"
#include "content/environments/SponsorBillboards.h"
#include "content/obstacles/ObstacleTemplates.h"
#include "game/audio/BuiltInSounds.h"
#include "game/run/AdditionalPoolElements.h"
#include "game/run/AmbientController.h"
#include "game/run/DurvantObjectManager.h"
#include "game/run/DurvantSkyManager.h"
#include "game/run/NeverendingBlock.h"
#include "game/run/NeverendingTrackModified.h"
#include "game/run/TexShiftManager.h"
#include "platform/engine/Engine.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/StaticMeshMerge.h"

namespace {

using engine::Vec3;
using engine::render::Color;
using engine::render::Mesh;
using engine::render::MeshRenderer;
using Frequency = NeverendingBlock::Frequency;
using CacheSize = NeverendingBlock::CacheSize;
using ObjectType = DurvantObjectsPool::ObjectType;

// Road ahead of the car that the track keeps placed, and how far behind it a block goes. With
// blocks of 60 m or more at most six are on the road at once. An ambient's block listed three
// times comes at most three times in a row before five others have come, so three copies of each
// are always enough and the caches never grow.
constexpr float kRoadAhead = 220;
constexpr float kRoadBehind = 20;

std::uint8_t Byte(float value) { return static_cast<std::uint8_t>(std::clamp(value, 0.0f, 1.0f) * 255.0f + 0.5f); }

// Five lanes of asphalt, left to right, with dashed lines between them and solid edge lines; one
// divider may be a double yellow line. One repeat of the texture is 10 m of road.
std::shared_ptr<engine::render::Texture> LaneMarkings(const EnvironmentStyle& style) {
    constexpr int kLane = 16, kShoulder = 4, kWidth = kShoulder * 2 + kLane * 5, kHeight = 32;
    engine::codec::Image image{kWidth, kHeight, engine::codec::Bytes(kWidth * kHeight * 4, 255)};
    const Color yellow{0.98f, 0.78f, 0.15f};
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            Color color = style.asphalt;
            const int lanePixel = x - kShoulder;
            if (x == kShoulder - 1 || x == kWidth - kShoulder) color = style.marking;  // edge lines
            if (lanePixel > 0 && lanePixel < kLane * 5 && lanePixel % kLane == 0) {
                const int divider = lanePixel / kLane - 1;
                if (divider == style.yellowDivider) color = yellow;
                else if (y < kHeight / 2) color = style.marking;
            }
            if (lanePixel > 0 && lanePixel < kLane * 5 && (lanePixel + 2) % kLane == 0 &&
                lanePixel / kLane == style.yellowDivider)
                color = yellow;  // the second yellow line
            auto* pixel = &image.rgba[static_cast<std::size_t>(y * kWidth + x) * 4];
            pixel[0] = Byte(color.r);
            pixel[1] = Byte(color.g);
            pixel[2] = Byte(color.b);
        }
    auto texture = std::make_shared<engine::render::Texture>(std::move(image));
    texture->filter = engine::render::TextureFilter::Nearest;
    return texture;
}

// Bands of light and dark water; the scene scrolls it.
std::shared_ptr<engine::render::Material> Water(Materials& materials, Color tint) {
    constexpr int kSize = 16;
    engine::codec::Image image{kSize, kSize, engine::codec::Bytes(kSize * kSize * 4, 255)};
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            const float shade = ((x + y / 2) % 8 < 2) ? 1.25f : 1.0f;
            auto* pixel = &image.rgba[static_cast<std::size_t>(y * kSize + x) * 4];
            pixel[0] = Byte(tint.r * shade);
            pixel[1] = Byte(tint.g * shade);
            pixel[2] = Byte(tint.b * shade);
        }
    return materials.Textured(std::make_shared<engine::render::Texture>(std::move(image)), {12, 12});
}

// The block templates of one ambient: four ordinary blocks, and opening and closing blocks for
// tunnels and bridges.
NeverendingTrackModified::AmbientData Ambient(engine::Transform& templates, const EnvironmentStyle& environment,
                                              const AmbientStyle& style, Materials& materials,
                                              const std::shared_ptr<engine::render::Texture>& markings,
                                              const std::shared_ptr<engine::render::Material>& water) {
    struct Variant {
        float length;  // 60 m at least
        Frequency frequency;
        CacheSize cacheSize;
        bool excludeFromRelax;
        bool easyLayers;  // the block also covers difficulties below 30
    };
    static constexpr std::array<Variant, 4> kVariants = {{
        {60, Frequency::Low, CacheSize::Big, false, true},
        {80, Frequency::Low, CacheSize::Big, false, true},
        {100, Frequency::Low, CacheSize::Big, true, false},
        {70, Frequency::Low, CacheSize::Big, false, true},
    }};
    const std::string prefix = std::string(environment.suffix) + "_" +
                               std::string(NeverendingTrackModified::AmbientNameText(style.name)) + "_";
    NeverendingTrackModified::AmbientData ambient;
    ambient.ambientId = style.name;
    ambient.lightmaps = AmbientLightmaps(style);
    for (int i = 0; i < static_cast<int>(kVariants.size()); ++i) {
        const Variant& variant = kVariants[static_cast<std::size_t>(i)];
        BlockBuilder block(templates, prefix + std::to_string(i), variant.length, materials);
        block.Road(markings);
        block.StandardLayers();
        if (!variant.easyLayers) block.Block().layers.erase(block.Block().layers.begin());  // from difficulty 30 on
        block.Block().frequency = variant.frequency;
        block.Block().cacheSize = variant.cacheSize;
        block.Block().excludeFromRelax = variant.excludeFromRelax;
        AddScenery(block, style, i, water);
        AddLaneArrows(block, environment.environment, environment.marking);
        AddLayerProps(block, style, i);
        engine::render::mergeStaticMeshes(block.Root());
        ambient.blocks.emplace_back(block.Block());
    }
    if (HasGateways(style)) {
        for (bool opening : {true, false}) {
            BlockBuilder gateway(templates, prefix + (opening ? "open" : "close"), 80, materials);
            gateway.Road(markings);
            gateway.StandardLayers();
            AddGateway(gateway, style, opening, water);
            AddLaneArrows(gateway, environment.environment, environment.marking);
            AddLayerProps(gateway, style, 0);
            engine::render::mergeStaticMeshes(gateway.Root());
            (opening ? ambient.firstAmbientBlock : ambient.lastAmbientBlock) = &gateway.Block();
        }
    }
    return ambient;
}

// What a bin looks like once it has been knocked over.
engine::GameObject& TippedBin(engine::Transform& templates, Materials& materials) {
    auto& bin = engine::createObject("TippedBin", &templates);
    bin.transform().setLocalScale({0.8f, 0.8f, 1.1f});
    bin.transform().setLocalEulerAngles({0, 0, 80});
    bin.addComponent<MeshRenderer>(Mesh::box(), materials.Lit({0.35f, 0.38f, 0.35f}));
    return bin;
}

void Track(engine::GameObject& root, engine::Transform& templates, const EnvironmentStyle& style, Materials& materials) {
    const auto markings = LaneMarkings(style);
    const auto water = Water(materials, style.ambients[0].kind == SceneryKind::Seaside ? Color{0.16f, 0.48f, 0.78f}
                                                                                        : Color{0.14f, 0.30f, 0.42f});
    auto& trackObject = engine::createObject("Track", &root.transform());
    auto& track = trackObject.addComponent<NeverendingTrackModified>();
    track.minDistance = kRoadAhead;
    track.distForDeletion = kRoadBehind;
    for (const AmbientStyle& ambient : style.ambients)
        track.ambientsBlockList.push_back(Ambient(templates, style, ambient, materials, markings, water));
    auto& stages = trackObject.addComponent<AmbientController>();
    stages.ambientConfigurationList = style.stages;
    stages.ingameMusic = BuiltInSounds::Clip("music_" + std::string(style.suffix));

    DurvantObjectManager::AnimatedObstacle tipped;
    tipped.type = DurvantObject::ObjectType::Trash;
    tipped.prefab = &TippedBin(templates, materials);
    trackObject.addComponent<DurvantObjectManager>().animatedObstacles.push_back(tipped);

    auto& shifts = engine::createObject("TextureShifts", &root.transform());
    shifts.addComponent<TexShiftManager>().texShiftDescs.push_back({water, 6, {0.4f, 1}, true});
}

// The environment's pool kinds: the central guard rails with their mud strips, and in New York
// the road works.
void AdditionalItems(engine::GameObject& root, engine::Transform& templates, const EnvironmentStyle& style,
                     Materials& materials) {
    auto& items = engine::createObject("AdditionalItems", &root.transform());
    auto& list = items.addComponent<AdditionalPoolElements>().additionalPoolList;
    list = GuardRailPoolKinds(templates, materials, style.ambients[0].accent);
    if (style.environment == Environments::NY) {
        for (auto& kind : RoadWorkPoolKinds(templates, materials)) list.push_back(kind);
    }
}

// The backdrop that follows the car: sky, horizon band, far ground and a silhouette of the
// distant landscape, all inside the camera's far plane.
void Sky(engine::GameObject& root, const EnvironmentStyle& style, Materials& materials) {
    auto& sky = engine::createObject("Sky", &root.transform());
    sky.addComponent<DurvantSkyManager>();
    auto part = [&](Vec3 at, Vec3 size, Color color, bool lit) {
        auto& object = engine::createObject("SkyPart", &sky.transform());
        object.transform().setLocalPosition(at);
        object.transform().setLocalScale(size);
        object.addComponent<MeshRenderer>(Mesh::box(), lit ? materials.Lit(color) : materials.Unlit(color));
    };
    part({0, 700, 930}, {6000, 1400, 1}, style.sky, false);
    part({0, 45, 925}, {6000, 90, 1}, style.horizon, false);
    part({0, -9, 500}, {5000, 0.1f, 1100}, style.farGround, true);  // below the water of bridges and harbours
    for (int i = 0; i < 24; ++i) {
        const float x = -1150.0f + 100.0f * static_cast<float>(i);
        const float height = 25.0f + static_cast<float>((i * 37) % 60);
        const float width = 70.0f + static_cast<float>((i * 53) % 60);
        part({x, height / 2, 900}, {width, height, 4}, style.distant, false);
    }
    engine::render::mergeStaticMeshes(sky);
}

void BuildEnvironment(const EnvironmentStyle& style) {
    Materials materials;
    auto& root = engine::createObject("Root_" + std::string(style.suffix));
    auto& templates = engine::createObject("Templates", &root.transform());
    templates.setActive(false);
    AdditionalItems(root, templates.transform(), style, materials);
    Track(root, templates.transform(), style, materials);
    Sky(root, style, materials);
    AddSponsorTextures(root, materials);
}

}  // namespace

void RegisterEnvironmentScenes() {
    for (Environments environment : {Environments::Europe, Environments::NY, Environments::USA, Environments::Asia}) {
        const EnvironmentStyle& style = StyleOf(environment);
        engine::registerScene("scene_" + std::string(style.suffix), [&style](engine::Scene&) { BuildEnvironment(style); });
    }
}
