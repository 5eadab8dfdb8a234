/*
 * Puts a sponsor board beside the road of a block and sets up the object that supplies the boards'
 * pictures. The two meet in the shared sponsor materials: a board draws with one, and the texture
 * manager and ad tags are given the same one by number. AddSponsorTextures must therefore receive
 * the Materials that the blocks use, though either function may run first.
 */
#include "content/environments/SponsorBillboards.h"

#include <algorithm>
#include <string>

#include "content/environments/BlockBuilder.h"
#include "content/environments/Materials.h"
#include "game/ads/AdTagManager.h"
#include "game/ads/ExternalTexturesManager.h"
#include "platform/engine/Engine.h"
#include "platform/render/MeshRenderer.h"

namespace {

using engine::render::Color;

constexpr float kBoardWidth = 6.5f, kBoardHeight = 3.25f, kBoardBottom = 3.0f;
constexpr float kTurn = 65;  // degrees from facing down the road, toward it
constexpr int kImageWidth = 512, kImageHeight = 256;
constexpr int kFirstZone = 1;
constexpr float kPollSeconds = 120;

// A plain board awaiting its sponsor: a light panel in a frame of the material's colour.
std::shared_ptr<engine::render::Texture> DefaultImage(Color frame) {
    // Every byte starts at 255 and the loop writes only red, green and blue, so the image stays
    // opaque.
    engine::codec::Image image{kImageWidth, kImageHeight,
                               engine::codec::Bytes(static_cast<std::size_t>(kImageWidth * kImageHeight) * 4, 255)};
    constexpr int kFrame = 18;
    for (int y = 0; y < kImageHeight; ++y)
        for (int x = 0; x < kImageWidth; ++x) {
            const bool edge = x < kFrame || y < kFrame || x >= kImageWidth - kFrame || y >= kImageHeight - kFrame;
            const Color color = edge ? frame : Color{0.92f, 0.92f, 0.88f};
            auto* pixel = &image.rgba[static_cast<std::size_t>(y * kImageWidth + x) * 4];
            // Clamping comes first because converting a float beyond the byte's range is
            // undefined. The fraction is dropped: 0.92 becomes 234.
            pixel[0] = static_cast<std::uint8_t>(std::clamp(color.r, 0.0f, 1.0f) * 255);
            pixel[1] = static_cast<std::uint8_t>(std::clamp(color.g, 0.0f, 1.0f) * 255);
            pixel[2] = static_cast<std::uint8_t>(std::clamp(color.b, 0.0f, 1.0f) * 255);
        }
    return std::make_shared<engine::render::Texture>(std::move(image));
}

}  // namespace

void AddSponsorBillboard(BlockBuilder& block, int variant) {
    // The lowest bit of the variant picks the side and the rest picks the sponsor: 0 and 1 show
    // the first on the right and left, 2 and 3 the second.
    const float side = variant % 2 == 0 ? 1.0f : -1.0f;
    constexpr Color kPost{0.30f, 0.31f, 0.33f};
    auto& sign = block.Group("SponsorBillboard", {side * (BlockBuilder::kHalfRoad + 3.1f), 0, block.Length() * 0.45f});
    // The turn is mirrored with the side, so boards on both sides face the road. The parts below
    // are placed in the sign's own axes, with posts and backing at positive z behind the picture.
    sign.transform().setLocalEulerAngles({0, side * kTurn, 0});
    for (float along : {-0.35f, 0.35f})
        block.Box({along * kBoardWidth, kBoardBottom / 2, 0.15f}, {0.25f, kBoardBottom, 0.25f}, kPost, &sign.transform());
    block.Box({0, kBoardBottom + kBoardHeight / 2, 0.12f}, {kBoardWidth + 0.3f, kBoardHeight + 0.3f, 0.12f}, kPost,
              &sign.transform());
    auto& board = block.Box({0, kBoardBottom + kBoardHeight / 2, 0}, {kBoardWidth, kBoardHeight, 0.1f}, kPost,
                            &sign.transform());
    board.setTag(ExternalTexturesManager::TagName(ExternalTexturesManager::SponsorTags::Sponsor));
    // Replaces the post colour given to Box with the shared material, so a new picture reaches all
    // boards of that number at once.
    board.getComponent<engine::render::MeshRenderer>()->setSharedMaterial(block.Mats().Sponsor(variant / 2));
}

void AddSponsorTextures(engine::GameObject& root, Materials& materials) {
    auto& sponsors = engine::createObject("Sponsors", &root.transform());
    auto& textures = sponsors.addComponent<ExternalTexturesManager>();
    textures.enablePellmarSDK = true;
    textures.tagsEnable = {ExternalTexturesManager::SponsorTags::Sponsor};
    // One image for each of the kSponsorMaterials; the two counts should change together.
    textures.defaultImages = {DefaultImage({0.85f, 0.20f, 0.15f}), DefaultImage({0.15f, 0.35f, 0.80f})};
    // Names and zones count from 1 while materials count from 0: the first pass gives
    // sponsor_1.png, Adv1 and zone 1 for material 0.
    for (int number = 0; number < Materials::kSponsorMaterials; ++number) {
        const auto material = materials.Sponsor(number);
        std::string file = "sponsor_";
        file += std::to_string(number + 1);
        file += ".png";
        textures.texturesList.push_back({file, nullptr, material});

        std::string name = "Adv";
        name += std::to_string(number + 1);
        auto& tag = engine::createObject(name, &sponsors.transform()).addComponent<TOLV::AdTagManager>();
        tag.ZoneId = kFirstZone + number;
        tag.EnablePolling = true;
        tag.PollTime = kPollSeconds;
        tag.AdMaterial = material;
    }
    // Gives "512x256", the same size as the default images.
    std::string size = std::to_string(kImageWidth);
    size += "x";
    size += std::to_string(kImageHeight);
    textures.pellmarImages.push_back({size, TOLV::AdTagManager::kDefaultBaseUrl, kFirstZone,
                                      TOLV::AdTagManager::kDefaultLocation, 4, materials.Sponsor(0)});
}
