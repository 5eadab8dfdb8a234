/*
 * Runs the booted game against an ad server installed in-process and checks that its banners reach
 * billboards in front of the car. The fixture installs the service and its polling, the test steps
 * frames until a board carries a banner, and the destructor undoes both.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <memory>

#include "BootedRun.h"
#include "platform/render/MeshRenderer.h"
#include "platform/services/LocalAdService.h"
#include "platform/services/ServicePolling.h"

namespace {

using engine::services::LocalAdServer;

// The booted game's run, its billboards filled by the local ad server.
class SponsorBillboards : public booted_run::BootedRun {
protected:
    SponsorBillboards() {
        auto local = std::make_unique<engine::services::LocalAdService>(0);
        // Taken before the move below, which leaves `local` empty; the pointer is used only while
        // the service stays installed.
        ads = local.get();
        engine::services::installAdService(std::move(local));
        engine.addSystem(polling);
    }
    ~SponsorBillboards() override {
        // `polling` is a member, destroyed right after this body, so the engine must let go of it
        // first.
        engine.removeSystem(polling);
        engine::services::installAdService(nullptr);
    }
    static bool ShowsABanner(const engine::GameObject& board) {
        const auto* renderer = board.getComponent<engine::render::MeshRenderer>();
        const auto material = renderer ? renderer->sharedMaterial() : nullptr;
        // A board without renderer, material or texture counts as showing no banner.
        if (!material || !material->texture) return false;
        for (int banner = 0; banner < LocalAdServer::kBannerCount; ++banner)
            if (material->texture->image() == LocalAdServer::Banner(banner)) return true;
        return false;
    }

    engine::services::LocalAdService* ads = nullptr;
    engine::services::ServicePolling polling;
};

// Boards on the road ahead of the car show the ad server's banners, whose impressions counted.
TEST_F(SponsorBillboards, TheRoadAheadShowsTheAdServersBanners) {
    const engine::GameObject* player = engine::findWithTag("Player");
    ASSERT_NE(player, nullptr);
    const auto ahead = [&] {
        int count = 0;
        for (const engine::GameObject* board : engine.findAllWithTag("Sponsor")) {
            const float distance = board->transform().position().z - player->transform().position().z;
            // Both bounds are exclusive: with the player at z 100, a board at 349 counts, one at
            // 100 or 350 does not.
            if (board->activeInHierarchy() && distance > 0 && distance < 250 && ShowsABanner(*board)) ++count;
        }
        return count;
    };
    // Real time bounds the wait, so missing banners end in a failed expectation instead of an
    // endless loop.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (ahead() == 0 && std::chrono::steady_clock::now() < deadline) frames(1);
    EXPECT_GT(ahead(), 0);
    EXPECT_GE(ads->adServer().impressionsCounted(), 2);  // one per sponsor zone
}

}  // namespace
