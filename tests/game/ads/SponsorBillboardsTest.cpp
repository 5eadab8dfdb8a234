/*
 * Tests how pictures reach the sponsor billboards, by ad tags and by texture files. One group cuts
 * addresses out of ad server answers, and the next runs whole fetches against a local ad server:
 * delivery, image, then impression tracker. The last group gives sponsor materials default
 * pictures, replaces them with files from a temporary folder and creates ad tag objects for the
 * materials that have a zone. Results are read from the shared materials, the server's list of
 * requested addresses and the captured log.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "EngineFixture.h"
#include "LogCapture.h"
#include "TempDir.h"
#include "core/CoreUtils.h"
#include "game/ads/AdTagManager.h"
#include "game/ads/ExternalTexturesManager.h"
#include "platform/codec/Png.h"
#include "platform/engine/Engine.h"
#include "platform/render/MeshRenderer.h"
#include "platform/services/LocalAdService.h"
#include "platform/services/ServicePolling.h"
#include "platform/web/CurrentWebClient.h"

namespace {

using engine::services::LocalAdServer;
using engine::services::LocalAdService;
using TOLV::AdTagManager;

// One server answer with the two addresses and the error message that extraction has to produce
// from it.
struct ExtractCase {
    const char* name;
    const char* content;
    const char* image;
    const char* tracking;
    const char* error;
};

class AdTagExtraction : public testing_support::EngineTest, public ::testing::WithParamInterface<ExtractCase> {};

TEST_P(AdTagExtraction, CutsTheImageAndTrackingAddresses) {
    const ExtractCase& c = GetParam();
    auto& tag = engine.createObject("Tag").addComponent<AdTagManager>();
    tag.EnablePolling = true;  // fetches nothing by itself
    // No case expects these values to survive, so the call has to write both outputs even when it
    // fails.
    std::string image = "stale", tracking = "stale";
    tag.ExtractImageUrl(c.content, image, tracking);
    EXPECT_EQ(image, c.image);
    EXPECT_EQ(tracking, c.tracking);
    EXPECT_EQ(tag.ErrorMessage(), c.error);
}

// The addresses stand between backslash-quote pairs, and extraction depends on them: the second
// image of NoTrackingTag uses bare quotes and is not accepted as a tracking tag. In NoHttp the
// http of the later tag must not be taken for the relative jpg address. The jpg ending matches in
// either case, and &amp; comes out undecoded.
INSTANTIATE_TEST_SUITE_P(
    Answers, AdTagExtraction,
    ::testing::Values(
        ExtractCase{"Plain",
                    "<a href=\\'http://s/ck.php\\'><img src=\\'http://s/images/a.jpg\\' /></a>"
                    "<div><img src=\\'http://s/lg.php?b=1&amp;z=2\\' /></div>",
                    "http://s/images/a.jpg", "http://s/lg.php?b=1&amp;z=2", ""},
        ExtractCase{"CapitalExtension", "<IMG SRC=\\'https://s/B.JPG\\'><IMG SRC=\\'https://s/t\\'>", "https://s/B.JPG",
                    "https://s/t", ""},
        ExtractCase{"NoJpg", "<img src=\\'http://s/a.png\\'>", "", "", "ExtractImageUrl: jpg token not found."},
        ExtractCase{"NoHttp", "<img src=\\'/a.jpg\\'><img src=\\'http://s/t\\'>", "", "",
                    "ExtractImageUrl: http token not found."},
        ExtractCase{"NoTrackingTag", "<img src=\\'http://s/a.jpg\\'><img src='http://s/t'>", "", "",
                    "ExtractImageUrl: tracking img-tag not found."},
        ExtractCase{"UnclosedTrackingTag", "<img src=\\'http://s/a.jpg\\'><img src=\\'http://s/t", "", "",
                    "ExtractImageUrl: tracking img-tag not closed."}),
    [](const auto& info) { return std::string(info.param.name); });

// A billboard material and ad tags fetching for it from a local ad server that answers at once.
class AdTagFetch : public testing_support::EngineTest {
protected:
    AdTagFetch() {
        auto local = std::make_unique<LocalAdService>(0);
        ads = local.get();
        engine::services::installAdService(std::move(local));
        engine.addSystem(polling);
    }
    ~AdTagFetch() override {
        // The polling system is a member of this fixture and is destroyed before the base class,
        // so it is taken off the engine while it still exists.
        engine.removeSystem(polling);
        engine::services::installAdService(nullptr);
    }
    // Builds a board with the shared material and a tag as its child. AdMaterial is left unset, so
    // the tag has to find the material through its parent. The settings are assigned after the
    // component is added and must be in place before the next frame runs.
    AdTagManager& Tag(int zone, bool polling = false) {
        auto& board = engine.createObject("Board");
        board.addComponent<engine::render::MeshRenderer>(engine::render::Mesh::box(), material);
        auto& tag = engine.createObject("Tag", &board.transform()).addComponent<AdTagManager>();
        tag.BaseUrl = "https://ads.test/ads/www/delivery/ajs.php";
        tag.ZoneId = zone;
        tag.EnablePolling = polling;
        return tag;
    }
    int Deliveries() const {
        const auto& urls = ads->adServer().requestedUrls();
        // Only delivery requests carry this text; the image and tracker requests of the same fetch
        // are left out of the count.
        return static_cast<int>(std::count_if(urls.begin(), urls.end(), [](const std::string& url) {
            return url.find("ajs.php?zoneid=") != std::string::npos;
        }));
    }

    LocalAdService* ads = nullptr;
    engine::services::ServicePolling polling;
    // Every board made by Tag in one test shares this material, so a picture set by one tag shows
    // on all of them.
    std::shared_ptr<engine::render::Material> material = std::make_shared<engine::render::Material>();
};

// The tag finds its billboard's material, asks for its zone, counts the impression at the plain
// tracker address and only then shows the banner.
TEST_F(AdTagFetch, ShowsTheZonesBannerAfterCountingItsImpression) {
    AdTagManager& tag = Tag(2);
    frames(10);
    EXPECT_FALSE(tag.ErrorWasThrown()) << tag.ErrorMessage();
    ASSERT_TRUE(material->texture);
    EXPECT_EQ(material->texture->image(), LocalAdServer::Banner(2));
    EXPECT_FLOAT_EQ(tag.DownloadProgress(), 1);
    EXPECT_EQ(ads->adServer().impressionsCounted(), 1);
    const auto& urls = ads->adServer().requestedUrls();
    // One fetch makes three requests in a fixed order: the delivery, the image and the tracker.
    // The assertion guards the indexing below.
    ASSERT_EQ(urls.size(), 3u);
    EXPECT_TRUE(urls[0].starts_with("https://ads.test/ads/www/delivery/ajs.php?zoneid=2&cb=")) << urls[0];
    EXPECT_NE(urls[0].find(std::string("&charset=windows-1252&loc=").append(AdTagManager::kDefaultLocation)),
              std::string::npos);
    EXPECT_EQ(urls[1], "https://ads.test/ads/www/images/banner2.jpg");
    // Extraction leaves &amp; as it stands, so it has to be decoded before the tracker is asked
    // for.
    EXPECT_EQ(urls[2].find("&amp;"), std::string::npos) << urls[2];
    EXPECT_NE(urls[2].find("lg.php?bannerid=2&zoneid=2&cb="), std::string::npos) << urls[2];
}

// Each failure leaves the billboard as it was and says why; addresses other than http and https
// are never asked for.
TEST_F(AdTagFetch, FailuresKeepThePictureAndSayWhy) {
    struct Case {
        const char* delivery;  // null: the server's own answer
        int failures;          // of the requests from the first on
        int failFrom;          // the request (0 the delivery) the failures start at
        const char* message;
        int requests;
    };
    // The last column shows how far each fetch gets: 1 stops at the delivery, 2 at the image and 3
    // at the tracker. The file address is refused before the image is requested, so that case
    // stays at 1 although its image address is valid.
    const Case cases[] = {
        {nullptr, 1, 0, "GetAdImage: Error getting image for zone 1.down", 1},
        {"", 0, 0, "GetAdImage: Invalid response from server.", 1},
        {"<img src=\\'http://ads.test/a.jpg\\'><img src='x'>", 0, 0, "ExtractImageUrl: tracking img-tag not found.", 1},
        {"<img src=\\'http://ads.test/a.jpg\\'><img src=\\'file:///etc/passwd\\'>", 0, 0,
         "GetAdImage: the answer names an address that is not http or https.", 1},
        {"<img src=\\'http://ads.test/a.jpg\\'><img src=\\'http://ads.test/lg.php\\'>", 0, 0,
         "GetAdImage: Error getting Image.\nHTTP 404 Not Found", 2},
        {nullptr, 1, 2, "GetAdImage: Error tracking impression.\ndown", 3},
    };
    // The check below compares pointers, so putting an equal picture in a new texture would also
    // count as a change.
    const auto original = std::make_shared<engine::render::Texture>(LocalAdServer::Banner(0));
    for (const Case& c : cases) {
        material->texture = original;
        // The server's list keeps growing over the cases, so each one counts from its own starting
        // length.
        const std::size_t before = ads->adServer().requestedUrls().size();
        if (c.delivery) ads->adServer().scriptNextDelivery(c.delivery);
        // A failure of the delivery is armed before the tag exists, so it hits the very first
        // request.
        if (c.failFrom == 0 && c.failures) ads->adServer().failNextRequests(c.failures, "down");
        AdTagManager& tag = Tag(1);
        if (c.failFrom > 0) {
            // With failFrom 2 this steps one frame at a time until the delivery and the image have
            // been requested, then arms the failure so that it meets the tracker request. The
            // limit of 20 frames keeps a stalled fetch from looping forever.
            for (int i = 0; i < 20 && ads->adServer().requestedUrls().size() < before + c.failFrom; ++i) frames(1);
            ads->adServer().failNextRequests(c.failures, "down");
        }
        // A new capture for each case keeps the warning of an earlier one from satisfying the
        // check.
        testing_support::LogCapture log;
        frames(10);
        EXPECT_TRUE(tag.ErrorWasThrown()) << c.message;
        EXPECT_EQ(tag.ErrorMessage(), c.message);
        EXPECT_EQ(material->texture, original) << c.message;
        EXPECT_EQ(ads->adServer().requestedUrls().size() - before, static_cast<std::size_t>(c.requests)) << c.message;
        EXPECT_TRUE(log.contains(engine::LogLevel::Warning, "Ad tag of zone 1")) << c.message;
        // Destroying the parent board takes the tag with it, so a finished case cannot add
        // requests to the next one.
        engine.destroy(tag.transform().parent()->gameObject());
    }
}

// Polling every 120 s from 0 s: the first fetch on the first frame, the next 120 s later.
TEST_F(AdTagFetch, PollingFetchesOnTheFirstFrameAndThenEveryPollTime) {
    Tag(1, true);
    frames(2);  // the server answers at the start of the frame after the one that asked
    EXPECT_EQ(Deliveries(), 1);
    // 1180 frames of 0.1 s make 118 s, just short of the next poll; the 40 frames after them add 4
    // s and pass the 120 s mark.
    frames(1180, 0.1);
    EXPECT_EQ(Deliveries(), 1);
    frames(40, 0.1);
    EXPECT_EQ(Deliveries(), 2);
    EXPECT_EQ(material->texture->image(), LocalAdServer::Banner(2));  // the zone's next banner
}

// Sponsor materials take the default pictures at once, then the files that are there.
class SponsorTextures : public testing_support::EngineTest {
protected:
    // The path is static and would otherwise carry over into later tests.
    ~SponsorTextures() override { QRT::Core::CoreUtils::forcedDataPath.clear(); }
    void SetUp() override {
        QRT::Core::CoreUtils::forcedDataPath = std::string("file://").append(folder.path().string());
        engine.addSystem(web);
    }
    // The web system belongs to this fixture and is destroyed before the engine's base fixture, so
    // it has to be removed first.
    void TearDown() override { engine.removeSystem(web); }

    testing_support::TempDir folder;
    engine::web::WebPolling web;
};

TEST_F(SponsorTextures, DefaultsFirstThenTheFilesThatCome) {
    // Two pixels of four bytes each. The size and the colours differ from the 4 by 2 defaults, so
    // the loaded file cannot be mistaken for one of them.
    engine::codec::Image file{2, 1, engine::codec::Bytes{9, 9, 9, 255, 7, 7, 7, 255}};
    const auto png = engine::codec::encodePng(file);
    // Only the second of the three listed files is written; the first and third lookups find
    // nothing.
    std::FILE* out = std::fopen((folder.path() / "sponsor_2.png").string().c_str(), "wb");
    ASSERT_NE(out, nullptr);
    std::fwrite(png.data(), 1, png.size(), out);
    // Closing flushes the buffered bytes, so the picture is complete on disk before anything loads
    // it.
    std::fclose(out);

    std::vector<std::shared_ptr<engine::render::Material>> materials;
    for (int i = 0; i < 3; ++i) materials.push_back(std::make_shared<engine::render::Material>());
    auto& textures = engine.createObject("Sponsors").addComponent<ExternalTexturesManager>();
    textures.enablePellmarSDK = true;
    const auto first = engine::render::Texture::solid(4, 2, {1, 0, 0});
    const auto second = engine::render::Texture::solid(4, 2, {0, 0, 1});
    // Two defaults for three materials give first, second, first.
    textures.defaultImages = {first, second};
    textures.texturesList = {{"sponsor_1.png", nullptr, materials[0]},
                             {"sponsor_2.png", nullptr, materials[1]},
                             {"sponsor_3.png", nullptr, materials[2]}};
    frames(1);
    EXPECT_EQ(materials[0]->texture, first);
    EXPECT_EQ(materials[2]->texture, first);  // the defaults cycle
    // The number of frames a load takes is not fixed, so the test waits for isReady, for 300
    // frames at most; the assertion after the loop reports a wait that ran out.
    for (int i = 0; i < 300 && !textures.isReady; ++i) frames(1);
    ASSERT_TRUE(textures.isReady);
    EXPECT_EQ(materials[0]->texture, first);  // no file: the default stays
    ASSERT_TRUE(materials[1]->texture);
    // PNG is lossless, so the decoded picture must equal the source pixel for pixel.
    EXPECT_EQ(materials[1]->texture->image(), file);
    EXPECT_EQ(materials[2]->texture, first);
}

// The ad-partner path: one ad tag per sponsor material whose picture size has a zone, and a
// warning for a size without one.
TEST_F(SponsorTextures, AdTagObjectsComeForTheMaterialsWithAZone) {
    testing_support::LogCapture log;
    auto& textures = engine.createObject("Sponsors").addComponent<ExternalTexturesManager>();
    auto wide = std::make_shared<engine::render::Material>();
    // The picture's width and height select the zone: this one matches the 512x256 entry below,
    // while the 64 by 64 one matches none.
    wide->texture = engine::render::Texture::solid(512, 256, {1, 1, 1});
    auto square = std::make_shared<engine::render::Material>();
    square->texture = engine::render::Texture::solid(64, 64, {1, 1, 1});
    textures.texturesList = {{"a.png", nullptr, wide}, {"b.png", nullptr, square}};
    textures.tagsEnable = {ExternalTexturesManager::SponsorTags::Sponsor2};
    textures.pellmarImages = {{"512x256", "https://ads.test/ajs.php", 7, "https://loc.test/", 2, wide}};
    // The first and third boards share one material, so three boards must yield a material list of
    // two.
    for (auto* material : {&wide, &square, &wide}) {
        auto& board = engine.createObject("Board");
        board.setTag("Sponsor2");
        board.addComponent<engine::render::MeshRenderer>(engine::render::Mesh::box(), *material);
    }
    frames(1);
    textures.FillMaterialList();
    frames(1);
    ASSERT_EQ(textures.MaterialList().size(), 2u);
    ASSERT_NE(textures.ParentObject(), nullptr);
    EXPECT_EQ(textures.ParentObject()->name(), "PellmarObjects");
    auto* first = engine.findObject("PellmarObjects/Adv1");
    ASSERT_NE(first, nullptr);
    const auto* tag = first->getComponent<AdTagManager>();
    ASSERT_NE(tag, nullptr);
    EXPECT_EQ(tag->ZoneId, 7);
    EXPECT_EQ(tag->AdMaterial, wide);
    // The material without a zone still gets its numbered object, only without an ad tag on it.
    EXPECT_EQ(engine.findObject("PellmarObjects/Adv2")->getComponent<AdTagManager>(), nullptr);
    EXPECT_TRUE(log.contains(engine::LogLevel::Warning, "*** NO PELLMAR IMAGE DEFINED FOR 64x64"));

    // The preload path: copies of the zone's material, handed round the tagged boards.
    textures.PreloadPellmarTextures();
    frames(1);
    // Two preloaded materials for three boards are what makes the wrap-around below visible.
    ASSERT_EQ(textures.PreloadMaterials().size(), 2u);
    // The flags are switched on only now, after the ad tag checks, and before the level start that
    // hands the materials out.
    textures.enablePellmarSDK = textures.preloadPellmarADV = true;
    textures.OnLevelStarted();
    // Raw pointers are collected because the test is about which copy each board holds, and the
    // copies may look alike.
    std::vector<const engine::render::Material*> shown;
    for (auto* board : engine.findAllWithTag("Sponsor2"))
        shown.push_back(board->getComponent<engine::render::MeshRenderer>()->sharedMaterial().get());
    // The boards receive copy 0, copy 1 and then copy 0 again. The middle board gets one too,
    // although its own material has no zone: here the tag decides, not the picture size.
    EXPECT_EQ(shown, (std::vector<const engine::render::Material*>{textures.PreloadMaterials()[0].get(),
                                                                    textures.PreloadMaterials()[1].get(),
                                                                    textures.PreloadMaterials()[0].get()}));
}

}  // namespace
