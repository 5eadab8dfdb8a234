/*
 * Installs local services for the whole program and checks that one engine frame polls them
 * through the ServicePolling system.
 */
#include <gtest/gtest.h>

#include <memory>

#include "EngineFixture.h"
#include "platform/services/LocalAdService.h"
#include "platform/services/LocalSocialNetwork.h"
#include "platform/services/ServicePolling.h"

namespace engine::services {
namespace {

class ServicePollingTest : public testing_support::EngineTest {
protected:
    ServicePollingTest() {
        // With a load time of 0 the request is due at the very next frame.
        installAdService(std::make_unique<LocalAdService>(0));
        installSocialNetwork(std::make_unique<LocalSocialNetwork>());
        engine.addSystem(polling);
    }
    ~ServicePollingTest() override {
        // Polling stops before the services are taken away, and both are uninstalled so that later
        // tests do not inherit them.
        engine.removeSystem(polling);
        installAdService(nullptr);
        installSocialNetwork(nullptr);
    }

    ServicePolling polling;
};

class LoadCounter : public AdListener {
public:
    void onRewardedVideoLoaded() override { ++loads; }
    int loads = 0;
};

TEST_F(ServicePollingTest, EachFrameDeliversTheInstalledServicesAnswers) {
    LoadCounter listener;
    adService().setListener(&listener);
    adService().loadRewardedVideo("unit");
    bool initialised = false;
    socialNetwork().initialize([&] { initialised = true; });

    frames(1);
    EXPECT_EQ(listener.loads, 1);
    EXPECT_TRUE(initialised);
    // The listener is a local, while the service lives until the fixture's destructor, so the
    // pointer must be cleared first.
    adService().setListener(nullptr);
}

}  // namespace
}  // namespace engine::services
