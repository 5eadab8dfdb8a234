#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "LogCapture.h"
#include "game/online/DurvantFacebookManager.h"
#include "game/online/QxSocialApiUtils.h"
#include "platform/services/LocalSocialNetwork.h"
#include "platform/services/SocialNetwork.h"

namespace {

using QxSocialApiUtils::ErrorCodeUtils::ErrorCode;
using QxSocialApiUtils::ErrorCodeUtils::ErrorStringToErrorCode;

TEST(ErrorCodes, MapTheBackEndsTextsAndLogTheUnknownOnes) {
    const std::pair<const char*, ErrorCode> known[] = {
        {"ok", ErrorCode::Ok},
        {"invalid_token", ErrorCode::InvalidToken},
        {"bad_request", ErrorCode::BadRequest},
        {"invalid_key", ErrorCode::InvalidKey},
        {"too_many_tokens", ErrorCode::TooManyTokens},
        {"bad_bacon", ErrorCode::BadBacon},
        {"max_quota_exceeded", ErrorCode::MaxQuotaExceeded},
        {"message_not_found", ErrorCode::MessageNotFound},
    };
    for (const auto& [text, code] : known) EXPECT_EQ(ErrorStringToErrorCode(text), code) << text;
    testing_support::LogCapture log;
    EXPECT_EQ(ErrorStringToErrorCode("OK"), ErrorCode::Undefined);
    EXPECT_TRUE(log.contains("Undefined error code for string OK"));
}

using FacebookManager = testing_support::EngineTest;

TEST_F(FacebookManager, IsLoggedInWhileTheSocialNetworkHasALogin) {
    auto& manager = engine.createObject("Facebook").addComponent<DurvantFacebookManager>();
    EXPECT_EQ(DurvantFacebookManager::Instance(), &manager);
    EXPECT_EQ(manager.IsLoggedIn(), engine::services::socialNetwork().isLoggedIn());
}

}  // namespace
