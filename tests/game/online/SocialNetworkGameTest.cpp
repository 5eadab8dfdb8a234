/*
 * Runs the social-network manager through login, profile, friends, pictures, invites and feed
 * posts without a real service. The fixture installs a local network, and a test scripts a player
 * on it, initialises the manager, logs in and steps frames until the callbacks have been counted.
 * Two variants replace parts of that: a network that holds back its login answer, and an offline
 * implementation that records feed stories. Downloads read files from a temporary folder laid out
 * like the picture addresses. The network must be in place before the manager is initialised.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "LogCapture.h"
#include "TempDir.h"
#include "core/TimeManager.h"
#include "game/online/DurvantFacebookManager.h"
#include "game/online/DurvantQxSocialApiData.h"
#include "game/online/FakeFacebookImplementation.h"
#include "game/online/SdkFacebookImplementation.h"
#include "platform/codec/Png.h"
#include "platform/render/Texture.h"
#include "platform/services/LocalSocialNetwork.h"
#include "platform/services/ServicePolling.h"
#include "platform/services/SocialNetwork.h"
#include "platform/web/CurrentWebClient.h"

namespace {

using engine::services::LocalSocialNetwork;

// Creates the missing parent folders first, since opening a stream does not. Binary mode keeps the
// picture bytes from being altered by newline translation.
void WriteFile(const std::filesystem::path& file, const engine::codec::Bytes& bytes) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

engine::codec::Bytes Png(int edge) {
    // Four bytes for each pixel, all set to 200; an edge of 58 gives 13,456 bytes. The round
    // brackets matter: braces would make a list holding just two values.
    engine::codec::Image image{edge, edge, engine::codec::Bytes(static_cast<std::size_t>(edge * edge * 4), 200)};
    return engine::codec::encodePng(image);
}

// Counts the answers a login gets.
struct LoginAnswers {
    int success = 0, fail = 0, error = 0;
    int total() const { return success + fail + error; }
};

// The social-network manager over the local social network, with the player's display data.
class SocialNetworkGame : public testing_support::EngineTest {
protected:
    SocialNetworkGame() {
        // Both pollers are stepped with the engine's frames, so answers and downloads arrive only
        // while a test steps frames.
        engine.addSystem(services);
        engine.addSystem(web);
        engine.createObject("Time").addComponent<TimeManager>();
        auto owned = std::make_unique<LocalSocialNetwork>();
        // The plain pointer is taken before ownership moves away in the next line; afterwards the
        // unique_ptr is empty.
        network = owned.get();
        engine::services::installSocialNetwork(std::move(owned));
        data = &engine.createObject("SocialData").addComponent<DurvantQxSocialApiData>();
        // Four pixels wide, so a width of 58 in a test can only be the player's own picture and
        // not this default.
        data->defaultUserPicture = engine::render::Sprite::of(engine::render::Texture::solid(4, 4, {1, 1, 1, 1}));
    }
    // The pollers are members of this class and are destroyed before the engine in the base class,
    // so they are taken out of the engine first. The global network is cleared so that the next
    // test does not inherit it.
    ~SocialNetworkGame() override {
        engine.removeSystem(services);
        engine.removeSystem(web);
        engine::services::installSocialNetwork(nullptr);
    }

    // Ann with two friends, a birthday and a picture folder holding her own picture.
    LocalSocialNetwork::User Ann() {
        // The path is the player's id followed by "picture", the same shape as the picture
        // address, so the folder can serve as the download source.
        WriteFile(pictures / "100" / "picture", Png(58));
        return {"100", "Ann", "token-100", "pt_PT", {{"200", "Bob", ""}, {"300", "Cid", ""}}, {}, "07/04/1990",
                pictures.path(), false};
    }
    // Creates the manager on first use, which lets a test install another network or script a
    // player beforehand. Later calls return the same component.
    DurvantFacebookManager& Manager() {
        if (!facebook) facebook = &engine.createObject("Facebook").addComponent<DurvantFacebookManager>();
        return *facebook;
    }
    // The ASSERT inside only leaves this helper, not the calling test: after a failure here the
    // test body still goes on.
    void Initialise() {
        Manager().InitFacebook();
        frames(2);
        ASSERT_TRUE(facebook->IsInitialized());
    }
    // The callbacks hold a reference to the counters, so the LoginAnswers must live until no
    // further answer can come.
    void Login(LoginAnswers& answers) {
        Manager().Login([&answers] { ++answers.success; }, [&answers] { ++answers.fail; },
                        [&answers] { ++answers.error; });
    }
    // Tests the condition before each frame and once more at the end, so a condition that already
    // holds costs no frame. The default limit of 120 frames is two seconds; on running out it
    // returns false rather than failing by itself.
    template <class Condition>
    bool StepUntil(Condition condition, int limit = 120) {
        for (int i = 0; i < limit && !condition(); ++i) frames(1);
        return condition();
    }

    engine::services::ServicePolling services;
    engine::web::WebPolling web;
    testing_support::TempDir pictures;
    // Borrowed from the installed network. A test that installs another one must stop using this
    // pointer.
    LocalSocialNetwork* network = nullptr;
    DurvantQxSocialApiData* data = nullptr;
    DurvantFacebookManager* facebook = nullptr;
};

TEST_F(SocialNetworkGame, AScriptedLoginReadsTheProfileFriendsAndPictureAndAnswersOnce) {
    network->setUser(Ann());
    Initialise();
    testing_support::LogCapture log;
    LoginAnswers answers;
    Login(answers);
    ASSERT_TRUE(StepUntil([&] { return answers.total() > 0; }));
    // 300 frames are five seconds, longer than the four-second time-out, so a time-out that was
    // still running would show up as a second answer.
    frames(300);  // past the login's time-out
    EXPECT_EQ(answers.success, 1);
    EXPECT_EQ(answers.total(), 1);

    EXPECT_EQ(facebook->UserName(), "Ann");
    EXPECT_EQ(facebook->Country(), "pt_PT");
    // The scripted birthday is 07/04/1990 with the month first, so it is the fourth of July and
    // not the seventh of April.
    EXPECT_EQ(facebook->Birthday(), "1990-07-04");  // year, month, day
    // The player's own id comes first, followed by the friends in the order they were scripted.
    EXPECT_EQ(facebook->MeAndFriendsIdxsCommaSeparated(), "100,200,300");
    EXPECT_TRUE(facebook->UserIsFriend("300"));
    EXPECT_FALSE(facebook->UserIsFriend("999"));
    ASSERT_TRUE(facebook->UserPicture().texture);
    EXPECT_EQ(facebook->UserPicture().texture->width(), 58);
    // Counts reach the log, never names.
    EXPECT_TRUE(log.contains("2 friends"));
    // Goes through every captured line, so a name that slips into any message during login fails
    // the test, whichever component wrote it.
    for (const auto& line : log.lines()) {
        EXPECT_EQ(line.text.find("Bob"), std::string::npos) << line.text;
        EXPECT_EQ(line.text.find("Ann"), std::string::npos) << line.text;
    }

    facebook->Logout();
    EXPECT_FALSE(facebook->IsLoggedIn());
    EXPECT_TRUE(facebook->FriendsDictionary().empty());
    EXPECT_TRUE(facebook->Country().empty());
}

TEST_F(SocialNetworkGame, LoginsWithoutANetworkOrAPlayerAnswerOnceAndLoggedOutCallsSendNothing) {
    LoginAnswers early;
    // Manager() creates the component but nothing has initialised it, so the login ends as an
    // error inside the call, with no frame stepped.
    Login(early);  // not initialised yet
    EXPECT_EQ(early.error, 1);
    EXPECT_EQ(early.total(), 1);

    Initialise();
    LoginAnswers declined;  // no player scripted
    Login(declined);
    frames(300);
    // A login that the network turns down counts as a failure, not as an error; the error answer
    // is for a missing network or a time-out.
    EXPECT_EQ(declined.fail, 1);
    EXPECT_EQ(declined.total(), 1);

    int lists = 0;
    // While logged out, the list pointer is null and the callback runs once before the call
    // returns, which is why no frames are stepped before the checks below.
    facebook->RequestInvitableFriends([&](const std::vector<InvitableFriend>* list) {
        ++lists;
        EXPECT_EQ(list, nullptr);
    });
    std::vector<std::string> invites;
    facebook->InviteFriend({"inv-1", "Dee", ""}, [&](bool ok, const std::string& id, const std::string& name) {
        invites.push_back(std::string(ok ? "ok " : "failed ").append(id).append(name));
    });
    EXPECT_EQ(lists, 1);
    // The text is only "failed " because both the id and the name come back empty when nothing was
    // sent.
    EXPECT_EQ(invites, std::vector<std::string>{"failed "});
    EXPECT_FALSE(facebook->GetUsersPicture("200").texture);
}

// A social network whose login answers only when the test says so.
class LateSocialNetwork : public LocalSocialNetwork {
public:
    // Keeps the callback instead of answering, which leaves the manager waiting for as long as the
    // test wants.
    void loginWithReadPermissions(std::vector<std::string>,
                                  std::function<void(const engine::services::SocialLoginResponse&)> onAnswer) override {
        pending = std::move(onAnswer);
    }
    bool isLoggedIn() const override { return answered; }
    // The flag is set before the callback runs, so code that asks isLoggedIn() from inside the
    // answer already sees true. Call this only after a login has been requested, as an empty
    // std::function throws when called.
    void Answer() {
        answered = true;
        pending({"", true});
    }

    std::function<void(const engine::services::SocialLoginResponse&)> pending;
    bool answered = false;
};

TEST_F(SocialNetworkGame, ALoginWithoutAnswerTimesOutAfterFourSecondsAndTheLateSuccessIsDropped) {
    auto owned = std::make_unique<LateSocialNetwork>();
    LateSocialNetwork* late = owned.get();
    // Replaces the fixture's network before Initialise creates the manager, so the manager only
    // ever works with the late one.
    engine::services::installSocialNetwork(std::move(owned));
    Initialise();
    LoginAnswers answers;
    Login(answers);
    // 180 frames are three seconds and must bring no answer. The 65 more below make 245, a little
    // over four seconds, and the time-out has then reported an error.
    frames(60 * 3);
    EXPECT_EQ(answers.total(), 0);
    frames(60 + 5);
    EXPECT_EQ(answers.error, 1);

    late->Answer();
    frames(30);
    // The late answer still changes the login state, but the caller has already had its one answer
    // and gets no second.
    EXPECT_TRUE(facebook->IsLoggedIn());
    EXPECT_EQ(answers.total(), 1);
}

TEST_F(SocialNetworkGame, AKeptLoginGivesThePlayersPictureWhileLoggedInOnly) {
    LocalSocialNetwork::User ann = Ann();
    // Marks the login as kept from an earlier session, so InitFacebook alone brings the picture
    // and the test never calls Login.
    ann.loggedIn = true;
    network->setUser(ann);
    EXPECT_EQ(data->GetPicture().texture, data->defaultUserPicture.texture);
    Manager().InitFacebook();
    ASSERT_TRUE(StepUntil([&] { return data->socialNetworkUserPicture.texture != nullptr; }));
    EXPECT_FALSE(facebook->IsInitInProgress());
    ASSERT_TRUE(data->GetPicture().texture);
    EXPECT_EQ(data->GetPicture().texture->width(), 58);

    // Logging out is enough to bring back the default picture; the test does not clear the
    // player's own picture itself.
    facebook->Logout();
    EXPECT_EQ(data->GetPicture().texture, data->defaultUserPicture.texture);
}

TEST_F(SocialNetworkGame, PicturesOfOtherPlayersAreFetchedOnceEachAndBrokenOnesAreDroppedWithALogLine) {
    network->setUser(Ann());
    WriteFile(pictures / "200" / "picture", Png(58));
    // This file exists but is not a PNG, so it reaches the decoder and fails there, unlike id 400,
    // for which there is no file at all.
    WriteFile(pictures / "300" / "picture", {'n', 'o', 't', ' ', 'p', 'n', 'g'});
    Initialise();
    LoginAnswers answers;
    Login(answers);
    ASSERT_TRUE(StepUntil([&] { return answers.success == 1; }));

    testing_support::LogCapture log;
    int ready = 0;
    // One callback serves the whole batch: it waits for the pending downloads and runs once, even
    // though only one of the four ids yields a picture.
    facebook->DownloadPictures({"200", "300", "400", ".."}, [&] { ++ready; });
    EXPECT_EQ(ready, 0);
    ASSERT_TRUE(StepUntil([&] { return ready == 1; }));
    ASSERT_TRUE(facebook->GetUsersPicture("200").texture);
    EXPECT_FALSE(facebook->GetUsersPicture("300").texture);  // not a picture
    EXPECT_FALSE(facebook->GetUsersPicture("400").texture);  // no file
    EXPECT_FALSE(facebook->GetUsersPicture("..").texture);   // not an id
    EXPECT_TRUE(log.contains(engine::LogLevel::Error, "the picture of a player did not come"));
    EXPECT_TRUE(log.contains("no picture address for a player id"));

    // Every id has an entry now, a failed one too: nothing is asked again.
    facebook->DownloadPictures({"200", "300", ".."}, [&] { ++ready; });
    // No frame was stepped since the call, so a batch with nothing left to fetch is answered at
    // once. An empty list, tried next, behaves the same way.
    EXPECT_EQ(ready, 2);
    facebook->DownloadPictures({}, [&] { ++ready; });
    EXPECT_EQ(ready, 3);
}

TEST_F(SocialNetworkGame, InvitableFriendsComeWithTheirPicturesAndAnInviteNamesItsRecipient) {
    WriteFile(pictures / "dee.png", Png(16));
    LocalSocialNetwork::User ann = Ann();
    std::string deePicture = "file://";
    deePicture += (pictures / "dee.png").generic_string();
    // The second friend's address uses a scheme that is not fetched. The friend must still be
    // listed, only without a picture.
    ann.invitableFriends = {{"inv-1", "Dee", deePicture}, {"inv-2", "Eli", "ftp://pictures/eli"}};
    network->setUser(ann);
    Initialise();
    std::vector<InvitableFriend> invitable;
    int lists = 0;
    // This local name hides the fixture's network pointer from here on, so the player has to be
    // scripted above it.
    auto* network = facebook->gameObject().getComponent<SdkFacebookImplementation>();
    ASSERT_NE(network, nullptr);
    // Asked directly at the implementation, a request made before login is held and answered
    // later. The manager, by contrast, answers a logged-out request at once with a null list.
    network->RequestInvitableFriends([&](const std::vector<InvitableFriend>* list) {
        ++lists;
        if (list) invitable = *list;
    });
    frames(5);
    EXPECT_EQ(lists, 0);  // until a login has fetched them

    LoginAnswers answers;
    Login(answers);
    // Waits for both the held answer and the pictures, since the list can arrive before its
    // downloads have finished.
    ASSERT_TRUE(StepUntil([&] { return lists == 1 && facebook->AreInvitablePicturesReady(); }));
    ASSERT_EQ(invitable.size(), 2u);
    EXPECT_EQ(invitable[0].Name(), "Dee");

    facebook->RequestInvitableFriends([&](const std::vector<InvitableFriend>* list) {
        ASSERT_NE(list, nullptr);
        ASSERT_EQ(list->size(), 2u);
        EXPECT_TRUE((*list)[0].Picture().texture);
        EXPECT_FALSE((*list)[1].Picture().texture);  // only https and local files are fetched
        // Comes after the ASSERTs, which leave the lambda when they fail; a wrong list therefore
        // also shows as a count below 2.
        ++lists;
    });
    frames(2);
    EXPECT_EQ(lists, 2);

    std::vector<std::string> invites;
    // Passes the friend taken from the earlier list; the answer must name that same friend by id
    // and name.
    facebook->InviteFriend(invitable[0], [&](bool ok, const std::string& id, const std::string& name) {
        invites.push_back(std::string(ok ? "ok " : "failed ").append(id).append(" ").append(name));
    });
    ASSERT_TRUE(StepUntil([&] { return !invites.empty(); }));
    EXPECT_EQ(invites, std::vector<std::string>{"ok inv-1 Dee"});
}

// The offline network, recording the feed stories it is given.
class RecordingFacebook : public FakeFacebookImplementation {
public:
    // Keeps a copy of the story and then hands over to the offline network, so its normal answer
    // still reaches the caller.
    void Feed(const FeedStory& story, std::function<void(bool)> callback) override {
        stories.push_back(story);
        FakeFacebookImplementation::Feed(story, std::move(callback));
    }
    std::vector<FeedStory> stories;
};

TEST_F(SocialNetworkGame, TheOfflineNetworkAnswersAtOnceButInvitesHalfASecondLater) {
    // Installs the recorder in the manager before anything is initialised, so calls made through
    // the manager end up in this object.
    RecordingFacebook& offline = Manager().InstallImplementation<RecordingFacebook>();
    int withoutLogin = 0;
    // The first callback must not run, as no login is kept offline. The second has to run inside
    // the call, because the count is checked without a frame in between.
    offline.InitFb("app", [] { FAIL() << "no login is kept offline"; }, [&] { ++withoutLogin; });
    EXPECT_EQ(withoutLogin, 1);
    EXPECT_TRUE(facebook->IsLoggedIn());

    std::vector<bool> posted;
    facebook->FeedToUserId("friend-1", "I drove 900 m", [&](bool ok) { posted.push_back(ok); });
    ASSERT_EQ(offline.stories.size(), 1u);
    const FeedStory& story = offline.stories[0];
    EXPECT_EQ(story.post.toId, "friend-1");
    EXPECT_EQ(story.post.linkDescription, "I drove 900 m");
    // The post's link name and address must equal those of the story's action, so both lead to the
    // same place.
    EXPECT_EQ(story.post.linkName, story.actionName);
    EXPECT_EQ(story.post.link, story.actionLink);
    // Searching backwards from position 0 can only match at the start, so this tests that the
    // address begins with https.
    EXPECT_EQ(story.post.picture.rfind("https://", 0), 0u);
    // The offline network takes the story but reports that it was not posted.
    EXPECT_EQ(posted, std::vector<bool>{false});

    // The offline network has no picture of the player: taking it clears the one held.
    data->socialNetworkUserPicture = data->defaultUserPicture;
    // The held picture was set to the default above, so the empty texture below proves that this
    // call cleared it. GetPicture then falls back to the default again.
    data->OnFacebookPictureAvailable();
    EXPECT_FALSE(data->socialNetworkUserPicture.texture);
    EXPECT_EQ(data->GetPicture().texture, data->defaultUserPicture.texture);

    std::vector<std::string> names;
    facebook->RequestInvitableFriends([&](const std::vector<InvitableFriend>* list) {
        for (const auto& f : *list) names.push_back(f.Id());
    });
    EXPECT_EQ(names, (std::vector<std::string>{"fr_1_id", "fr_2_id", "fr_3_id"}));

    std::vector<std::string> invites;
    facebook->InviteFriend({"fr_1_id", "fr_1", ""}, [&](bool ok, const std::string& id, const std::string& name) {
        // The bar between the two parts keeps an empty name visible in the compared text.
        invites.push_back(std::string(ok ? "ok " : "failed ").append(id).append("|").append(name));
    });
    // 27 frames are 0.45 s, just short of the half second; six more make 33, or 0.55 s, and the
    // answer must have come by then.
    frames(27);  // 0.45 s
    EXPECT_TRUE(invites.empty());
    frames(6);
    EXPECT_EQ(invites, std::vector<std::string>{"ok fr_1|"});
}

}  // namespace
