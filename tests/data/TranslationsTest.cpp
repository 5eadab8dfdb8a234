/*
 * Loads translation documents and checks which text a key resolves to for a given device language.
 * The language is set first, then the document is parsed, then keys are looked up; a key that
 * cannot be resolved comes back as itself. Other tests cover damaged tables, limits on repeated
 * warnings, refused documents, the choice between a built-in and a given copy by version, and the
 * notice sent to the video ads receiver.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "LogCapture.h"
#include "data/DurvantDataLoader.h"
#include "data/WarningTally.h"

using testing::StrictMock;

namespace {

// English has four keys and German only one, so a key missing from an existing table can be told
// apart from a missing table. The arrow text holds a ">" and a line break to show that CDATA is
// taken whole.
constexpr const char* document =
    "<?xml version=\"1.0\"?><translations version=\"3\">"
    "<language id=\"en\"><yes><![CDATA[Yes]]></yes><no><![CDATA[No]]></no>"
    "<arrow><![CDATA[a > b\nnext line]]></arrow><plain>not cdata</plain></language>"
    "<language id=\"de\"><yes><![CDATA[Ja]]></yes></language>"
    "</translations>";

// Sets the language before parsing and returns the same loader, which stays owned by the caller.
DurvantDataLoader& parsed(DurvantDataLoader& loader, const char* deviceLanguage) {
    loader.SetDeviceLanguage(deviceLanguage);
    EXPECT_TRUE(loader.ParseLocalizationXML(document, false));
    return loader;
}

class VideoAdsReceiverMock : public VideoAdsConfigReceiver {
public:
    MOCK_METHOD(void, SetConfigParameters, (bool, int, int, int, int, int), (override));
    MOCK_METHOD(void, OnTranslationsReady, (), (override));
};

}  // namespace

TEST(Translations, LookupFollowsTheDeviceLanguageThenEnglishThenTheKey) {
    DurvantDataLoader german;
    parsed(german, "de");
    EXPECT_EQ(german.LocaleToUse(), "de");
    EXPECT_EQ(german.GetLocaleString("yes"), "Ja");
    EXPECT_EQ(german.GetLocaleString("no"), "no");  // no second fallback to English
    EXPECT_EQ(german.GetLocaleStringWithLocale("en", "no"), "No");

    DurvantDataLoader portuguese;
    parsed(portuguese, "pt");
    // The locale stays "pt" although the document has no such table; only the lookup falls back to
    // English.
    EXPECT_EQ(portuguese.LocaleToUse(), "pt");
    EXPECT_EQ(portuguese.GetLocaleString("yes"), "Yes");
    EXPECT_EQ(portuguese.GetLocaleString("missing_key"), "missing_key");
}

TEST(Translations, TextsAreTheWholeCDataOfEachKey) {
    DurvantDataLoader loader;
    parsed(loader, "en");
    EXPECT_EQ(loader.GetLocaleString("arrow"), "a > b\nnext line");
    // Text outside CDATA is not read, so the key exists with an empty text and does not come back
    // as its own name.
    EXPECT_EQ(loader.GetLocaleString("plain"), "");
}

TEST(Translations, EnglishUntilParsedAndKeysBeforehand) {
    DurvantDataLoader loader;
    loader.SetDeviceLanguage("de");
    // Setting the device language has no effect on the locale until a document has been parsed.
    EXPECT_EQ(loader.LocaleToUse(), "en");
    EXPECT_EQ(loader.GetLocaleString("yes"), "yes");
}

TEST(Translations, BrokenLanguageTablesNeitherFailNorCrash) {
    DurvantDataLoader loader;
    loader.SetDeviceLanguage("fr");
    testing_support::LogCapture capture;
    // Each fault here costs one warning, three in all: a language without an id, a key repeated
    // within a table, and a second table for the same language. In both repeats the first entry
    // wins, so "go" stays "Partez".
    ASSERT_TRUE(loader.ParseLocalizationXML(
        "<t><language><go><![CDATA[?]]></go></language>"
        "<language id=\"fr\"><go><![CDATA[Partez]]></go><go><![CDATA[Encore]]></go></language>"
        "<language id=\"fr\"><go><![CDATA[Second]]></go></language></t>",
        false));
    EXPECT_EQ(loader.GetLocaleString("go"), "Partez");
    EXPECT_EQ(loader.GetLocaleStringWithLocale("es", "go"), "go");  // no "en" table: the key
    EXPECT_EQ(capture.count(engine::LogLevel::Warning), 3);
}

// A damaged document of many repeated keys writes a few lines and a count, not one line each.
TEST(Translations, RepeatedWarningsAreSummarised) {
    std::string text = "<t><language id=\"en\"><go><![CDATA[first]]></go>";
    for (int i = 0; i < 50'000; ++i) text += "<go/>";
    text += "</language><language/><language/></t>";
    DurvantDataLoader loader;
    testing_support::LogCapture capture;
    ASSERT_TRUE(loader.ParseLocalizationXML(text, false));
    EXPECT_EQ(loader.GetLocaleString("go"), "first");
    // The 50000 repeats write the shown lines plus one summary. The summary counts 49995 hidden,
    // so five are shown, and 5 + 1 + 2 makes 8. The last two are the languages without id, too few
    // to need a summary of their own.
    EXPECT_EQ(capture.count(engine::LogLevel::Warning), static_cast<int>(WarningTally::shownPerKind) + 1 + 2);
    EXPECT_TRUE(capture.contains(engine::LogLevel::Warning,
                                 "Translations: 49995 more warnings of the kind \"repeated key\" not shown (50000 in all)"));
    EXPECT_FALSE(capture.contains("more warnings of the kind \"language without id\""));
}

TEST(Translations, ARefusedDocumentKeepsTheTextsAlreadyLoaded) {
    DurvantDataLoader loader;
    parsed(loader, "en");
    testing_support::LogCapture capture;
    EXPECT_FALSE(loader.ParseLocalizationXML("no document", false));
    // A repeated attribute is not well-formed XML, so this is refused like the plain text above,
    // each with one error.
    EXPECT_FALSE(loader.ParseLocalizationXML("<t><language id=\"en\" id=\"de\"/></t>", false));
    EXPECT_EQ(capture.count(engine::LogLevel::Error), 2);
    EXPECT_EQ(loader.GetLocaleString("yes"), "Yes");
}

TEST(Translations, TheBuiltInCopyWinsUnlessTheGivenOneIsStrictlyNewer) {
    // Builds a document with a single English key, so the text found reveals which copy was used.
    const auto withVersion = [](int version, const char* text) {
        return "<t version=\"" + std::to_string(version) + "\"><l id=\"en\"><go><![CDATA[" + text + "]]></go></l></t>";
    };
    // The built-in copy has version 3. Only 4 beats it; an equal version loses silently, and 2
    // loses with the warning.
    const struct {
        int givenVersion;
        const char* expected;
        bool outOfDate;
    } cases[] = {{4, "archive", false}, {3, "built in", false}, {2, "built in", true}};
    for (const auto& c : cases) {
        DurvantDataLoader loader;
        loader.SetBuiltInDocuments("", withVersion(3, "built in"));
        testing_support::LogCapture capture;
        ASSERT_TRUE(loader.ParseLocalizationXML(withVersion(c.givenVersion, "archive"), true));
        EXPECT_EQ(loader.GetLocaleString("go"), c.expected) << c.givenVersion;
        EXPECT_EQ(capture.contains(engine::LogLevel::Warning, "Localization out of date!"), c.outOfDate);
    }
}

TEST(Translations, TheCoinsServiceHearsWhenTextsAreReady) {
    StrictMock<VideoAdsReceiverMock> coinsService;
    // Exactly one notice is allowed: the successful parse sends it and the refused empty document
    // must not send another.
    EXPECT_CALL(coinsService, OnTranslationsReady()).Times(1);
    DurvantDataLoader loader;
    const auto hook = loader.InstallVideoAdsReceiver(coinsService);
    parsed(loader, "en");
    EXPECT_FALSE(loader.ParseLocalizationXML("", false));
}
