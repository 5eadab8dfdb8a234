/*
 * Runs the social network's login and, on success, passes the picture on, starts the back end's
 * login and then calls the caller's onSuccess. The success handler looks the managers up again
 * when it runs instead of keeping pointers from the time of the call.
 */
#include "game/online/SocialLogin.h"

#include <utility>

#include "game/online/DurvantFacebookManager.h"
#include "game/online/DurvantQxSocialApiData.h"
#include "game/online/QxSocialApiManager.h"

namespace SocialLogin {

void Start(std::function<void()> onSuccess, std::function<void()> onFailure, std::function<void(bool)> backEndCallback) {
    DurvantFacebookManager* facebook = DurvantFacebookManager::Instance();
    if (!facebook) {
        if (onFailure) onFailure();
        return;
    }
    auto success = [onSuccess = std::move(onSuccess), backEndCallback = std::move(backEndCallback)] {
        if (DurvantQxSocialApiData* data = DurvantQxSocialApiData::Instance()) data->OnFacebookPictureAvailable();
        const DurvantFacebookManager* network = DurvantFacebookManager::Instance();
        // With no back end to log into, backEndCallback hears true at once, before onSuccess.
        // Otherwise onSuccess follows as soon as the back end's login has been started, whatever
        // its result.
        if (QxSocialApiManager* backEnd = QxSocialApiManager::Instance(); backEnd && network)
            backEnd->LoginWithFacebook(network->Token(), backEndCallback);
        else if (backEndCallback)
            backEndCallback(true);
        if (onSuccess) onSuccess();
    };
    // The second and third arguments are the declined and the error outcome. Both get a copy of
    // onFailure, which is why it isn't moved like the other callbacks.
    facebook->Login(std::move(success), onFailure, onFailure);
}

}  // namespace SocialLogin
