/*
 * Boots the whole game with web and service polling attached and a social network scripted from
 * files, then checks that a player kept logged in reaches the level bar. The script has to be on
 * disk before the game boots. The test then steps frames until the picture has arrived, and
 * follows it from the social data to the sprite drawn in the avatar frame.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "BootedGame.h"
#include "game/online/DurvantFacebookManager.h"
#include "game/online/DurvantQxSocialApiData.h"
#include "game/ui/shared/UIButtonsBar.h"
#include "game/ui/shared/UILevelBar.h"
#include "platform/codec/Png.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/services/ServicePolling.h"
#include "platform/services/SocialNetwork.h"
#include "platform/web/CurrentWebClient.h"

namespace {

// The program's service and web polling beside the booted game.
class OnlineSceneTest : public content_testing::BootedGame {
protected:
    OnlineSceneTest() {
        engine.addSystem(web);
        engine.addSystem(services);
    }
    // Both systems are members of this fixture and are destroyed before the base class's part, so
    // they leave the engine here, in the reverse order of their adding. Installing a null network
    // drops the scripted player, so that the next test does not inherit Ann.
    void TearDown() override {
        engine.removeSystem(services);
        engine.removeSystem(web);
        engine::services::installSocialNetwork(nullptr);
        BootedGame::TearDown();
    }

    // A player kept logged in, scripted beside the saved game, with a 58-pixel picture.
    void ScriptPlayer() {
        // The folder is named after the player's id, below the "pictures" folder that the script
        // names.
        std::filesystem::create_directories(data / "pictures" / "100");
        // Four bytes a pixel: 58 * 58 * 4 = 13456 bytes, all of the same value.
        const engine::codec::Image image{58, 58, engine::codec::Bytes(58 * 58 * 4, 90)};
        const engine::codec::Bytes png = engine::codec::encodePng(image);
        std::ofstream(data / "pictures" / "100" / "picture", std::ios::binary)
            .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
        std::ofstream(data / "local_social_network.json")
            << R"({"id": "100", "name": "Ann", "token": "t-100", "pictures": "pictures", "loggedIn": true,
                  "friends": [{"id": "200", "name": "Bob"}]})";
        engine::services::installSocialNetwork(nullptr);  // read again on first use
    }

    engine::web::WebPolling web;
    engine::services::ServicePolling services;
};

TEST_F(OnlineSceneTest, AScriptedPlayerKeptLoggedInShowsTheirNameAndPictureInTheLevelBar) {
    ScriptPlayer();
    Boot();
    const DurvantFacebookManager* facebook = DurvantFacebookManager::Instance();
    ASSERT_NE(facebook, nullptr);
    const DurvantQxSocialApiData* social = DurvantQxSocialApiData::Instance();
    ASSERT_NE(social, nullptr);
    // The picture arrives through the polling over several frames, so the test steps until the
    // texture is there, for at most 300 frames.
    ASSERT_TRUE(StepUntil([&] { return social->GetPicture().texture != nullptr; }, 300));
    EXPECT_TRUE(facebook->IsLoggedIn());
    EXPECT_EQ(facebook->UserName(), "Ann");
    EXPECT_TRUE(facebook->UserIsFriend("200"));

    // The buttons bar refreshes the player's avatar when it shows.
    auto* bar = engine::find<UIButtonsBar>(true);
    ASSERT_NE(bar, nullptr);
    bar->UpdateFacebookButtonText();
    auto* level = engine::find<UILevelBar>(true);
    ASSERT_NE(level, nullptr);
    engine::Transform* picture = level->transform().find("fb_user");
    ASSERT_NE(picture, nullptr);
    const auto* renderer = picture->gameObject().getComponent<engine::render::SpriteRenderer>();
    ASSERT_NE(renderer, nullptr);
    const engine::render::SpriteRenderer& avatar = *renderer;
    ASSERT_TRUE(avatar.sprite.texture);
    EXPECT_EQ(avatar.sprite.texture->width(), 58);
    // The drawn width is the sprite's own width times its local scale, so a picture of any pixel
    // size has to be scaled to the frame: a sprite 0.24 wide passes with a scale of 0.5.
    EXPECT_NEAR(avatar.sprite.size().x * avatar.transform().localScale().x, 0.12f, 0.002f);  // the avatar frame
}

}  // namespace
