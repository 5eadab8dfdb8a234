#include "platform/services/ServicePolling.h"

#include "platform/services/AdService.h"
#include "platform/services/HostPage.h"
#include "platform/services/LeaderboardService.h"
#include "platform/services/NativeBridge.h"
#include "platform/services/SignInService.h"
#include "platform/services/SocialNetwork.h"
#include "platform/services/Store.h"

namespace engine::services {

void ServicePolling::frameStart() {
    nativeBridge().poll();
    hostPage().poll();
    store().poll();
    adService().poll();
    socialNetwork().poll();
    signInService().poll();
    leaderboardService().poll();
}

}  // namespace engine::services
