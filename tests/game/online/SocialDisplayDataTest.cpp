#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "EngineFixture.h"
#include "LogCapture.h"
#include "core/native/ObjCDispatcher.h"
#include "game/online/DurvantNewsIntegration.h"
#include "game/online/DurvantQxSocialApiData.h"
#include "game/online/FacebookUtil.h"
#include "game/online/SocialPictureCache.h"
#include "platform/render/Texture.h"
#include "platform/services/LocalNativeBridge.h"
#include "platform/services/NativeBridge.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/UIPage.h"

namespace {

// A square picture of one colour. The edge sets its cost in the cache at four bytes a pixel, so
// 512 gives 512 * 512 * 4 = 1,048,576 bytes.
engine::render::Sprite Picture(int edge) {
    return engine::render::Sprite::of(engine::render::Texture::solid(edge, edge, {1, 0, 0, 1}));
}

TEST(SocialPictureCache, EvictsTheLeastRecentlyStoredPastAHundredAndRestoringMovesAnIdBack) {
    SocialPictureCache cache;
    for (int i = 0; i < 100; ++i) cache.Store(std::string("id").append(std::to_string(i)), Picture(2));
    EXPECT_EQ(cache.Count(), 100u);
    cache.Store("id0", Picture(2));  // stored again: now the latest, nothing goes
    EXPECT_EQ(cache.Count(), 100u);
    // This is the 101st id, so one entry has to go. Storing id0 again left id1 as the oldest, and
    // id1 is the one evicted.
    cache.Store("id100", {});  // a failed download has an entry too
    EXPECT_EQ(cache.Count(), 100u);
    EXPECT_TRUE(cache.Contains("id0"));
    EXPECT_FALSE(cache.Contains("id1"));
    EXPECT_TRUE(cache.Contains("id100"));
    // Get returns an empty sprite both for a failed download and for an id never stored. Only
    // Contains tells them apart, which is how a caller can avoid asking again for a picture that
    // failed.
    EXPECT_FALSE(cache.Get("id100").texture);
    EXPECT_FALSE(cache.Get("never").texture);
}

TEST(SocialPictureCache, StaysWithinItsBytesAndDropsAPictureLargerThanAllOfThem) {
    SocialPictureCache cache;
    const int edge = 512;  // 1 MiB of pixels each
    for (int i = 0; i < 5; ++i) cache.Store(std::string("big").append(std::to_string(i)), Picture(edge));
    EXPECT_LE(cache.Bytes(), SocialPictureCache::kBytesCap);
    // Five pictures of 1 MiB leave four, so the byte cap takes effect long before the limit of a
    // hundred entries, and it too drops the oldest first.
    EXPECT_EQ(cache.Count(), 4u);
    EXPECT_FALSE(cache.Contains("big0"));

    testing_support::LogCapture log;
    // 1100 * 1100 * 4 is 4,840,000 bytes, more than the whole cap. The id still gets an entry, but
    // without a texture, and a log line says why.
    cache.Store("huge", Picture(1100));
    EXPECT_TRUE(cache.Contains("huge"));
    EXPECT_FALSE(cache.Get("huge").texture);
    EXPECT_TRUE(log.contains("too large"));
    cache.Clear();
    EXPECT_EQ(cache.Bytes(), 0u);
}

TEST(PictureAddresses, OnlySecureOrLocalAddressesWithValidEncodedIds) {
    EXPECT_EQ(FacebookUtil::GetPictureURL("me", 58, 58), "/me/picture?g&width=58&height=58");
    // Without sizes or a type the query part is left out altogether.
    EXPECT_EQ(FacebookUtil::GetPictureURL("42"), "/42/picture");
    EXPECT_EQ(FacebookUtil::GetPictureURL("42", {}, {}, "large"), "/42/picture?g&type=large");

    EXPECT_EQ(FacebookUtil::PublicPictureAddress("https://graph.example", "1234", 58),
              "https://graph.example/1234/picture?width=58&height=58");
    // The reserved characters are percent-encoded, so an id stays a single path segment and cannot
    // add a path, a query or a fragment of its own.
    EXPECT_EQ(FacebookUtil::PublicPictureAddress("https://graph.example", "a/b?c=d#e", 58),
              "https://graph.example/a%2Fb%3Fc%3Dd%23e/picture?width=58&height=58");
    // Dots need a rule of their own: encoding leaves them unchanged, and "." or ".." as a segment
    // would be resolved as a step in the path.
    for (const char* bad : {"", ".", "..", "with space", "line\nfeed"})
        EXPECT_FALSE(FacebookUtil::PublicPictureAddress("https://graph.example", bad, 58)) << bad;
    // A base address must already be https; plain http is refused here. SecurePictureAddress below
    // treats a complete picture address differently and raises http to https.
    EXPECT_FALSE(FacebookUtil::PublicPictureAddress("http://graph.example", "1234", 58));
    EXPECT_FALSE(FacebookUtil::PublicPictureAddress("", "1234", 58));

    EXPECT_EQ(FacebookUtil::SecurePictureAddress("http://pics.example/a.png"), "https://pics.example/a.png");
    EXPECT_EQ(FacebookUtil::SecurePictureAddress("https://pics.example/a.png"), "https://pics.example/a.png");
    EXPECT_FALSE(FacebookUtil::SecurePictureAddress("javascript:alert(1)"));
}

using SocialDisplayData = testing_support::EngineTest;

TEST_F(SocialDisplayData, TrimsLongNamesAndLooksUpLeaderboardsWithinTheList) {
    const std::string name34(34, 'a');
    const std::string name35(35, 'b');
    // A name one character over the limit is returned whole; cutting starts at two over. With a
    // limit of 33, 34 characters stay and 35 become 33 plus three dots.
    EXPECT_EQ(DurvantQxSocialApiData::TrimStringAtMaxChars(name34, 33), name34);
    EXPECT_EQ(DurvantQxSocialApiData::TrimStringAtMaxChars(name35, 33), std::string(33, 'b').append("..."));
    // Characters, not bytes: a name is never cut inside one.
    EXPECT_EQ(DurvantQxSocialApiData::TrimStringAtMaxChars("Jo\xC3\xA3o Gon\xC3\xA7" "alves", 5), "Jo\xC3\xA3o ...");
    // Four characters against a limit of 3, so again one over and uncut, though the text has five
    // bytes. In the longer name above, the literal is split after \xA7 because the following "a"
    // is a hex digit and would be read as part of the escape.
    EXPECT_EQ(DurvantQxSocialApiData::TrimStringAtMaxChars("Jo\xC3\xA3o", 3), "Jo\xC3\xA3o");

    auto& data = engine.createObject("SocialData").addComponent<DurvantQxSocialApiData>();
    EXPECT_EQ(DurvantQxSocialApiData::Instance(), &data);
    EXPECT_EQ(data.GetLeaderboardId(2), data.leaderboardIds[2]);
    testing_support::LogCapture log;
    // An index outside the list gives an empty id and an error in the log instead of reading past
    // the end.
    EXPECT_EQ(data.GetLeaderboardId(4), "");
    EXPECT_TRUE(log.contains(engine::LogLevel::Error, "no leaderboard for location 4"));
}

// The start page's news button, counting its refreshes.
class NewsButton : public engine::Component {
public:
    // Binds the private method to a message name, so the string here must match the message that
    // the news component sends to the page.
    static void describe(auto& c) { c.message("UpdateNewsfeedButton", &NewsButton::UpdateNewsfeedButton); }
    int refreshes = 0;

private:
    void UpdateNewsfeedButton() { ++refreshes; }
};

TEST_F(SocialDisplayData, NewsEventsReadTheCountsAndRefreshTheStartPageOnlyWhileItIsActive) {
    auto bridge = std::make_unique<engine::services::LocalNativeBridge>();
    // The handler captures this by reference, so changing it later changes what the next native
    // call returns.
    int unread = 3;
    bridge->setHandler("com.tavrix.QXUtilsBindings", "getUnreadMessages",
                       [&](const auto&) { return engine::services::NativeCallResult{unread, ""}; });
    bridge->setHandler("com.tavrix.QXUtilsBindings", "getTotalMessages",
                       [](const auto&) { return engine::services::NativeCallResult{9, ""}; });
    engine::services::installNativeBridge(std::move(bridge));

    auto& ui = engine.createObject("UI").addComponent<UIManager>();
    auto& start = engine.createObject("StartPage");
    start.addComponent<UIPage>();
    NewsButton& button = start.addComponent<NewsButton>();
    engine.createObject("GaragePage").addComponent<UIPage>();
    auto& news = engine.createObject("News").addComponent<DurvantNewsIntegration>();
    // Leaves the start page inactive for the first event, which must read the counts without
    // refreshing the button.
    ui.GoToPage("GaragePage");
    frames(1);

    // The part after the bar is extra text carried by the message; the counts still come from the
    // bridge, 3 and 9.
    ObjCDispatcher::Instance().dispatch("QXUtilsNewMessages|ignored");
    EXPECT_EQ(news.UnreadNews(), 3);
    EXPECT_EQ(news.TotalNews(), 9);
    EXPECT_EQ(button.refreshes, 0);

    ui.GoToPage("StartPage");
    frames(1);
    unread = 4;
    ObjCDispatcher::Instance().dispatch("QXUtilsAvailabilityChanged");
    EXPECT_EQ(news.UnreadNews(), 4);
    EXPECT_EQ(button.refreshes, 1);
    // This event leaves the button alone even though the start page is active, so the count stays
    // at 1.
    ObjCDispatcher::Instance().dispatch("QXUtilsNewAppAvailable");
    EXPECT_EQ(button.refreshes, 1);
    // The handler refers to the local unread variable, so the bridge has to go before this
    // function returns.
    engine::services::installNativeBridge(nullptr);
}

}  // namespace
