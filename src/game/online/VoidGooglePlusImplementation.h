#pragma once

#include "game/online/GooglePlusImplementation.h"

// A sign-in where everything fails or is empty, answered at once.
class VoidGooglePlusImplementation : public GooglePlusImplementation {
public:
    void SetCallbacksContainer(Callbacks container) override { callbacks_ = std::move(container); }
    void Login() override;
    void RequestUserData() override;
    void RequestAccessToken(const std::string& userEmail) override;
    void RequestOtherUsersPicureUrl(const std::vector<std::string>& idsList) override;

private:
    Callbacks callbacks_;
};
