/*
 * These tests cover how outside addresses enter the game: links opened in a new window, and store
 * links taken from the page's embed variables. HostPageLink::Escape either returns the link in an
 * encoded form or refuses it with no value, and OpenInNewWindow hands only the encoded form to the
 * page. The store link tests use the manager without a page and hold its built-in links to the
 * same Escape rule.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "LogCapture.h"
#include "game/publisher/HostPageLink.h"
#include "game/publisher/TavrixAPIManager.h"
#include "platform/engine/Engine.h"
#include "platform/services/HostPage.h"
#include "platform/services/LocalHostPage.h"

namespace {

struct EscapeCase {
    const char* link;
    // Empty means the link is refused, which is different from an empty text.
    std::optional<std::string> escaped;
};

TEST(HostPageLinkEscape, KeepsAddressesAndEncodesEverythingThatCouldChangeTheRequest) {
    // A percent sign stays only before two hex digits, so %20 is kept and %zz becomes %25zz. Text
    // outside ASCII is encoded byte by byte, as in C3 A9 for one accented letter. Only http and
    // https, in either letter case, followed by // and a non-empty host pass: a user name, a port
    // or empty brackets do not count as a host, and a leading space already refuses the link.
    const std::vector<EscapeCase> cases = {
        {"https://store.example/app?id=1&lang=en#top", "https://store.example/app?id=1&lang=en#top"},
        {"HTTP://Store.Example:8080/a_b-c.d~e", "HTTP://Store.Example:8080/a_b-c.d~e"},
        {"https://user@[::1]:443/", "https://user@[::1]:443/"},
        {"https://store.example/a%20b", "https://store.example/a%20b"},           // escapes kept
        {"https://store.example/100%", "https://store.example/100%25"},           // a stray "%"
        {"https://store.example/%zz", "https://store.example/%25zz"},
        {"https://store.example/a b\tc", "https://store.example/a%20b%09c"},
        {"https://store.example/');alert(1);//", "https://store.example/%27%29;alert%281%29;//"},
        {"https://store.example/\"><script>", "https://store.example/%22%3E%3Cscript%3E"},
        {"https://store.example/\\x\n\r`{}|^*", "https://store.example/%5Cx%0A%0D%60%7B%7D%7C%5E%2A"},
        {"https://store.example/caf\xc3\xa9", "https://store.example/caf%C3%A9"},
        {"javascript:alert(1)", std::nullopt},
        {"javascript://store.example/%0Aalert(1)", std::nullopt},
        {"data:text/html,<script>", std::nullopt},
        {"file:///etc/passwd", std::nullopt},
        {"//store.example/app", std::nullopt},
        {" https://store.example/", std::nullopt},
        {"https:store.example", std::nullopt},
        {"https://", std::nullopt},
        {"https:///path", std::nullopt},
        {"https://user@/path", std::nullopt},
        {"https://:80/", std::nullopt},
        {"https://[]/", std::nullopt},
        {"", std::nullopt},
    };
    for (const EscapeCase& c : cases) EXPECT_EQ(HostPageLink::Escape(c.link), c.escaped) << c.link;
}

class OpeningLinks : public testing_support::EngineTest {
protected:
    void SetUp() override {
        auto local = std::make_unique<engine::services::LocalHostPage>();
        local->setPresent(true);
        // The handler keeps this, so the page has to be uninstalled in TearDown, before the
        // fixture and its vectors are gone. this->arguments is the member; the plain name is the
        // parameter.
        local->setCallHandler([this](std::string_view function, const std::vector<std::string>& arguments) {
            functions.push_back(std::string(function));
            this->arguments = arguments;
        });
        engine::services::installHostPage(std::move(local));
    }
    void TearDown() override { engine::services::installHostPage(nullptr); }

    std::vector<std::string> functions;
    std::vector<std::string> arguments;
};

TEST_F(OpeningLinks, TheEscapedLinkIsHandedToThePageAsData) {
    EXPECT_TRUE(HostPageLink::OpenInNewWindow("https://store.example/x'y"));
    EXPECT_EQ(functions, std::vector<std::string>{"window.open"});
    EXPECT_EQ(arguments, (std::vector<std::string>{"https://store.example/x%27y", "_blank"}));
}

TEST_F(OpeningLinks, ARefusedLinkIsLoggedEncodedAndNeverReachesThePage) {
    testing_support::LogCapture log;
    // The line feed in the refused link comes out as %0A, so the logged text cannot start a line
    // of its own.
    EXPECT_FALSE(HostPageLink::OpenInNewWindow("javascript:alert(1)\nFAKE LOG LINE"));
    EXPECT_TRUE(functions.empty());
    EXPECT_TRUE(log.contains(engine::LogLevel::Warning, "javascript:alert%281%29%0AFAKE%20LOG%20LINE"));
}

class StoreLinks : public testing_support::EngineTest {
protected:
    TavrixAPIManager& api = engine.createObject("TavrixAPI").addComponent<TavrixAPIManager>();
};

TEST_F(StoreLinks, ANonEmptyEmbedVariableReplacesItsLinkAndTheOthersKeepTheirDefaults) {
    const std::string ios = api.Url_store_IOS(), windows = api.Url_store_Windows(), amazon = api.Url_store_Amazon();
    // The keys are built from gameId, as in 42_google_url, so the id must be set first. The entry
    // for 41 belongs to another id and the empty one for iOS does not count, which leaves both
    // defaults in place.
    api.gameId = "42";
    api.TakeStoreLinks({{"42_ios_url", ""},
                        {"42_google_url", "https://google.example/durvant"},
                        {"41_windows_url", "https://elsewhere.example"},
                        {"qx_lang", "en"}});
    EXPECT_EQ(api.Url_store_IOS(), ios);
    EXPECT_EQ(api.Url_store_Google(), "https://google.example/durvant");
    EXPECT_EQ(api.Url_store_Windows(), windows);
    EXPECT_EQ(api.Url_store_Amazon(), amazon);
}

TEST_F(StoreLinks, TheBuiltInLinksAreWebAddressesThePageAccepts) {
    // Equality covers two things: the link is not refused, and nothing in it needs encoding.
    for (const std::string& link : {api.Url_store_IOS(), api.Url_store_Google(), api.Url_store_Windows(),
                                    api.Url_store_Amazon()})
        EXPECT_EQ(HostPageLink::Escape(link), link);
}

}  // namespace
