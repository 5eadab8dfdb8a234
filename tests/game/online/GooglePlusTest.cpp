#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "LogCapture.h"
#include "TempDir.h"
#include "game/online/EditorGooglePlusImplementation.h"
#include "game/online/GooglePlusManager.h"
#include "game/online/JavaNativeGooglePlusImplementation.h"
#include "game/online/QxSocialApiManager.h"
#include "game/online/VoidGooglePlusImplementation.h"
#include "platform/codec/Png.h"
#include "platform/services/LocalNativeBridge.h"
#include "platform/services/LocalSignInService.h"
#include "platform/services/ServicePolling.h"
#include "platform/web/CurrentWebClient.h"
#include "game/online/VoidQxSocialApiImplementation.h"

namespace {

using engine::services::LocalNativeBridge;
using engine::services::LocalSignInService;
using engine::services::NativeValue;
using Native = JavaNativeGooglePlusImplementation;

// What an implementation reported, in order.
struct Reports {
    std::vector<std::string> log;
    // The callbacks hold a pointer to this object, so it has to stay where it is while an
    // implementation can still report. Every container made here writes to the same log.
    std::shared_ptr<GooglePlusImplementationCallbacksContainer> Container() {
        auto container = std::make_shared<GooglePlusImplementationCallbacksContainer>();
        container->onLoginCompleted = [this](bool ok) { log.push_back(ok ? "login true" : "login false"); };
        container->onUserDataRequestCompleted = [this](const GooglePlusUser& user) {
            // The bars keep empty fields visible: a user with nothing filled in becomes "user
            // |||", which differs from one whose fields are "n/a".
            log.push_back(std::string("user ").append(user.Name()).append("|").append(user.PhotoUrl()).append("|")
                              .append(user.ProfileUrl()).append("|").append(user.Email()));
        };
        container->onAccessTokenRequestCompleted = [this](const std::string& token, bool valid) {
            log.push_back(std::string("token ").append(token).append(valid ? " valid" : " invalid"));
        };
        container->onOtherUsersPicureUrlRequestCompleted = [this](const GooglePlusPictureUrls& urls) {
            std::string line = "pictures";
            // Pairs are written in the order in which they are held, so the log also shows whether
            // the order of the answer was kept.
            for (const auto& [id, url] : urls) line.append(" ").append(id).append("=").append(url);
            log.push_back(line);
        };
        return container;
    }
};

// An unknown field prints as "n/a" and not as empty text. The labels are compared literally,
// including the spelling "PhotoUlr".
TEST(GooglePlusUserRecord, StartsUnknownAndPrintsItsFields) {
    EXPECT_EQ(GooglePlusUser().ToString(), "Name: n/a\nPhotoUlr: n/a\nProfileUrl: n/a\nEmail: n/a");
    EXPECT_EQ(GooglePlusUser("Ann", "p", "q", "a@x").ToString(), "Name: Ann\nPhotoUlr: p\nProfileUrl: q\nEmail: a@x");
}

TEST(GooglePlusStandIns, VoidFailsAndEditorAnswersWithTestValues) {
    Reports reports;
    VoidGooglePlusImplementation none;
    none.SetCallbacksContainer(reports.Container());
    none.Login();
    none.RequestUserData();
    none.RequestAccessToken("a@x");
    none.RequestOtherUsersPicureUrl({"1"});
    // Every request is answered even where there is no service, with a failure or with empty
    // values, so a caller is not left waiting. The two spaces in "token  invalid" surround an
    // empty token.
    EXPECT_EQ(reports.log, (std::vector<std::string>{"login false", "user |||", "token  invalid", "pictures"}));

    reports.log.clear();
    EditorGooglePlusImplementation editor;
    editor.SetCallbacksContainer(reports.Container());
    editor.Login();
    editor.RequestAccessToken("a@x");
    editor.RequestOtherUsersPicureUrl({"1", "2"});
    const std::string url = EditorGooglePlusImplementation::kPictureUrl;
    // The editor's login succeeds, yet its token is reported as invalid. Each requested id gets
    // the same picture address.
    EXPECT_EQ(reports.log, (std::vector<std::string>{"login true", "token editor-token invalid",
                                                     std::string("pictures 1=").append(url).append(" 2=").append(url)}));
}

// The native side: calls of the bindings class, and the shapes of its answers.
class NativeSignIn : public testing_support::EngineTest {
protected:
    NativeSignIn() {
        auto local = std::make_unique<LocalNativeBridge>();
        // The raw pointer is taken before ownership moves to the installed bridge, and is good
        // only until the destructor replaces that bridge.
        bridge = local.get();
        engine::services::installNativeBridge(std::move(local));
        implementation = &engine.createObject("SignIn").addComponent<Native>();
        implementation->SetCallbacksContainer(reports.Container());
    }
    ~NativeSignIn() override { engine::services::installNativeBridge(nullptr); }
    // Makes the bridge log a call to the method as its name followed by each text argument in
    // brackets; arguments of other types are left out. Only the pointer to the name is kept, so it
    // must outlive the handler, as the class's constants do.
    void Record(const char* method) {
        bridge->setHandler(Native::bindingsClass, method, [this, method](const std::vector<NativeValue>& arguments) {
            std::string line = method;
            for (const auto& argument : arguments)
                if (const auto* text = std::get_if<std::string>(&argument)) line.append(" [").append(*text).append("]");
            calls.push_back(line);
            return engine::services::NativeCallResult{};
        });
    }

    LocalNativeBridge* bridge = nullptr;
    Native* implementation = nullptr;
    Reports reports;
    std::vector<std::string> calls;
};

TEST_F(NativeSignIn, RequestsCallTheBindingsWithTheirArguments) {
    for (const char* method : {Native::loginRequestMethod, Native::userDataRequestMethod, Native::accessTokenRequestMethod,
                               Native::otherUsersPictureUrlsRequest})
        Record(method);
    implementation->Login();
    implementation->RequestUserData();
    implementation->RequestAccessToken("ann@example.com");
    // The ids travel as one text joined by commas. An empty list is still sent, as one empty
    // argument, which shows as "[]".
    implementation->RequestOtherUsersPicureUrl({"7", "8", "9"});
    implementation->RequestOtherUsersPicureUrl({});
    EXPECT_EQ(calls, (std::vector<std::string>{"OnGooglePlusLoginButtonPressed", "RequestUserData",
                                               "GetGooglePlusAccessToken [ann@example.com]", "RequestUsersPictures [7,8,9]",
                                               "RequestUsersPictures []"}));
}

TEST_F(NativeSignIn, AnswersAreReadByTheirShape) {
    struct Case {
        const char* message;
        const char* text;
        const char* report;  // null: no callback
    };
    // Login text is compared without regard to case, and anything but "true" is a failure. An
    // empty user message leaves the "n/a" defaults, while JSON with absent or null fields gives
    // empty ones. A value of the wrong type, such as a name of 5 or an isValid that is a real
    // boolean instead of text, stops the report altogether. A missing picture list counts as
    // empty, but an object in its place is refused.
    const Case cases[] = {
        {"OnGooglePlusLoginCompleted", "True", "login true"},
        {"OnGooglePlusLoginCompleted", "fALSE", "login false"},
        {"OnGooglePlusLoginCompleted", "yes", "login false"},
        {"OnGooglePlusUserDataAvailable", R"({"name":"Ann","pictureUrl":"p","profileUrl":"q","email":"a@x"})",
         "user Ann|p|q|a@x"},
        {"OnGooglePlusUserDataAvailable", "", "user n/a|n/a|n/a|n/a"},
        {"OnGooglePlusUserDataAvailable", R"({"name":"Ann","email":null})", "user Ann|||"},
        {"OnGooglePlusUserDataAvailable", "not json", "user |||"},
        {"OnGooglePlusUserDataAvailable", R"({"name":5})", nullptr},
        {"OnGooglePlusAccessTokenAvailable", R"({"accessToken":"t","isValid":"TRUE"})", "token t valid"},
        {"OnGooglePlusAccessTokenAvailable", "", "token  invalid"},
        {"OnGooglePlusAccessTokenAvailable", R"({"accessToken":"t","isValid":true})", nullptr},
        {"OnGooglePlusUsersPicturesAvailable",
         R"({"picureUrlsById":[{"userId":"2","pictureUrl":"b"},{"userId":"1","pictureUrl":"a"}]})", "pictures 2=b 1=a"},
        {"OnGooglePlusUsersPicturesAvailable", "", "pictures"},
        {"OnGooglePlusUsersPicturesAvailable", "{}", "pictures"},
        {"OnGooglePlusUsersPicturesAvailable", R"({"picureUrlsById":{}})", nullptr},
        {"OnGooglePlusUsersPicturesAvailable", "[]", nullptr},
        {"OnGooglePlusUsersPicturesAvailable", R"({"picureUrlsById":[{"userId":1,"pictureUrl":"a"}]})", nullptr},
    };
    for (const Case& c : cases) {
        reports.log.clear();
        // The answer arrives as a named message with one text argument, sent to the object that
        // carries the implementation.
        engine::send(implementation->gameObject(), c.message, std::string(c.text));
        if (c.report) EXPECT_EQ(reports.log, std::vector<std::string>{c.report}) << c.message << " " << c.text;
        else EXPECT_TRUE(reports.log.empty()) << c.message << " " << c.text;
    }
}

// Records the back end's logins.
class RecordingBackEnd : public VoidQxSocialApiImplementation {
public:
    // Keeps a reference to the caller's list, so the list must outlive the back end; the test can
    // then read it without reaching into the manager.
    explicit RecordingBackEnd(std::vector<std::string>& logins) : logins_(logins) {}
    // Notes the kind of login and the token, for example "google secret". The first argument is
    // not recorded.
    void Login(std::string_view, QxSocialApiUtils::LoginType type, std::string_view token) override {
        logins_.push_back(std::string(type == QxSocialApiUtils::LoginType::Google ? "google " : "other ").append(token));
    }

private:
    std::vector<std::string>& logins_;
};

// The manager over the bindings, whose native side is the platform's local sign-in service.
class SignInChain : public testing_support::EngineTest {
protected:
    SignInChain() {
        engine::services::installNativeBridge(std::make_unique<LocalNativeBridge>());
        auto local = std::make_unique<LocalSignInService>();
        signIn = local.get();
        engine::services::installSignInService(std::move(local));
        // Both are run by the engine as systems, so answers and downloads move on only when a test
        // advances frames.
        engine.addSystem(polling);
        engine.addSystem(web);
        auto& backEndObject = engine.createObject("QxSocialApiManager");
        backEndObject.addComponent<QxSocialApiManager>().SetImplementation(std::make_unique<RecordingBackEnd>(backEndLogins));
        manager = &engine.createObject("GooglePlusManager").addComponent<GooglePlusManager>();
        // A picture of one pixel, written to the test's own folder and addressed as a file, so the
        // web client can load it without a network.
        engine::codec::Image picture{1, 1, engine::codec::Bytes{10, 20, 30, 255}};
        const auto png = engine::codec::encodePng(picture);
        std::FILE* out = std::fopen((folder.path() / "me.png").string().c_str(), "wb");
        std::fwrite(png.data(), 1, png.size(), out);
        std::fclose(out);
        photo = std::string("file://").append((folder.path() / "me.png").string());
    }
    // The two systems are members of this fixture and are destroyed before the engine in its base
    // class, so the engine has to let go of them first.
    ~SignInChain() override {
        engine.removeSystem(web);
        engine.removeSystem(polling);
        engine::services::installSignInService(nullptr);
        engine::services::installNativeBridge(nullptr);
    }
    // An empty address stands for the picture in the folder. A test that wants a user without a
    // picture therefore has to pass "n/a".
    void Account(std::string photoUrl = {}) {
        signIn->setAccount({{"Ann", photoUrl.empty() ? photo : photoUrl, "https://profile", "ann@example.com"}, "secret"});
    }
    // Logs in and waits (in real time: the picture comes from the web client) for the outcome.
    std::optional<bool> LogIn() {
        std::optional<bool> outcome;
        manager->Login([&](bool ok) { outcome = ok; });
        // Stops at the first outcome or after 600 frames. If none comes the result stays empty,
        // which is equal to neither true nor false, so a login that hangs fails both kinds of
        // expectation.
        for (int i = 0; i < 600 && !outcome; ++i) frames(1);
        return outcome;
    }

    testing_support::TempDir folder;
    std::string photo;
    LocalSignInService* signIn = nullptr;
    engine::services::ServicePolling polling;
    engine::web::WebPolling web;
    GooglePlusManager* manager = nullptr;
    std::vector<std::string> backEndLogins;
};

TEST_F(SignInChain, AScriptedAccountSignsInAndLogsTheBackEndInWithItsToken) {
    Account();
    EXPECT_EQ(LogIn(), true);
    EXPECT_TRUE(manager->IsLoggedIn());
    EXPECT_EQ(manager->User(), GooglePlusUser("Ann", photo, "https://profile", "ann@example.com"));
    // The picture has been loaded by the time the login reports success, so no further frames are
    // needed here.
    ASSERT_TRUE(manager->UserPicture().texture);
    EXPECT_EQ(manager->UserPicture().texture->width(), 1);
    EXPECT_EQ(backEndLogins, std::vector<std::string>{"google secret"});
}

TEST_F(SignInChain, WithoutAnAccountOrAValidTokenNobodyIsLoggedIn) {
    // No account has been set, and the login must still report false and not just go unanswered.
    EXPECT_EQ(LogIn(), false);
    EXPECT_FALSE(manager->IsLoggedIn());
    EXPECT_TRUE(backEndLogins.empty());
}

// A user without a picture still completes the chain; the picture step alone fails.
TEST_F(SignInChain, AUserWithoutAPictureStillSignsIn) {
    Account("n/a");
    EXPECT_EQ(LogIn(), true);
    EXPECT_FALSE(manager->UserPicture().texture);
    EXPECT_EQ(backEndLogins.size(), 1u);
}

// The native side reporting a login nobody asked for starts nothing.
TEST_F(SignInChain, ALoginNobodyAskedForIsIgnored) {
    Account();
    testing_support::LogCapture log;
    engine::send(manager->gameObject(), "OnGooglePlusLoginCompleted", std::string("True"));
    // Gives any step that the message might have started time to show itself before the state is
    // checked.
    frames(30);
    EXPECT_FALSE(manager->IsLoggedIn());
    EXPECT_EQ(manager->User(), GooglePlusUser());
    EXPECT_TRUE(backEndLogins.empty());
    EXPECT_TRUE(log.contains(engine::LogLevel::Warning, "a login nobody asked for is ignored"));
}

TEST_F(SignInChain, OtherUsersPicturesComeOnlyWhileLoggedIn) {
    std::optional<bool> before;
    // No frame runs between the request and the check, so the refusal has to come from within the
    // call itself.
    manager->RequestOtherUsersPicure({"7"}, [&](bool ok) { before = ok; });
    EXPECT_EQ(before, false);  // at once

    Account();
    ASSERT_EQ(LogIn(), true);
    std::vector<std::string> outcomes;
    manager->RequestOtherUsersPicure({"7", "8"}, [&](bool ok) { outcomes.push_back(ok ? "first true" : "first false"); });
    manager->RequestOtherUsersPicure({"9"}, [&](bool ok) { outcomes.push_back(ok ? "second true" : "second false"); });
    // Waits for two outcomes because each request ends with a report of its own, even though both
    // go to the later callback.
    for (int i = 0; i < 600 && outcomes.size() < 2; ++i) frames(1);
    // The second request replaced the pending caller: both downloads report to it.
    EXPECT_EQ(outcomes, (std::vector<std::string>{"second true", "second true"}));
    const SocialPictureCache& pictures = manager->OtherUsersPicturesByUserId();
    // Pictures 7 and 8 of the first request are kept along with 9 of the second; replacing the
    // callback does not cancel the download.
    EXPECT_EQ(pictures.Count(), 3u);
    EXPECT_TRUE(pictures.Get("8").texture);

    outcomes.clear();
    // Asking for nobody counts as a failure even while logged in, and the callback is still
    // called. The answer may take some frames, so the test waits for up to 60.
    manager->RequestOtherUsersPicure({}, [&](bool ok) { outcomes.push_back(ok ? "empty true" : "empty false"); });
    for (int i = 0; i < 60 && outcomes.empty(); ++i) frames(1);
    EXPECT_EQ(outcomes, std::vector<std::string>{"empty false"});
}

}  // namespace
