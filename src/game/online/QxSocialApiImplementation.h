#pragma once

#include <string_view>
#include <vector>

#include "game/online/QxSocialApiUtils.h"

// The social back end's transport: it sends the manager's requests; the answers, when any come,
// go back to the manager's answer handlers.
class QxSocialApiImplementation {
public:
    virtual ~QxSocialApiImplementation() = default;
    virtual void Login(std::string_view apiKey, QxSocialApiUtils::LoginType type, std::string_view token) = 0;
    // The list form: the named field of one user.
    virtual void GetData(std::string_view userId, std::string_view field) = 0;
    virtual void StoreData(std::string_view token, const std::vector<QxSocialApiUtils::DataToStore>& data) = 0;
};
