#pragma once

#include "game/online/GooglePlusImplementation.h"

// A sign-in with fixed test answers, at once: logged in as a test user, a placeholder token that
// is not valid, and the same picture address for every id asked.
class EditorGooglePlusImplementation : public GooglePlusImplementation {
public:
    static constexpr const char* kName = "Test Driver";
    static constexpr const char* kPictureUrl = "https://pictures.example.com/test-driver.png";
    static constexpr const char* kProfileUrl = "https://profiles.example.com/test-driver";
    static constexpr const char* kEmail = "test.driver@example.com";
    static constexpr const char* kToken = "editor-token";

    void SetCallbacksContainer(Callbacks container) override { callbacks_ = std::move(container); }
    void Login() override;
    void RequestUserData() override;
    void RequestAccessToken(const std::string& userEmail) override;
    void RequestOtherUsersPicureUrl(const std::vector<std::string>& idsList) override;

private:
    Callbacks callbacks_;
};
