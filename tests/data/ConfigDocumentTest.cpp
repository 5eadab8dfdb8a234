/*
 * Checks the rules for a configuration document as a whole: defaults, section order, repeated
 * names, list syntax, refusal of invalid input and the choice between two versions. List parsing
 * is tested on single elements through the loader's static functions, which throw on bad input,
 * while a full parse reports such input by returning false. Log output is captured where the
 * number or text of messages is part of the rule.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>

#include "ConfigTestSupport.h"
#include "LogCapture.h"
#include "data/XMLReader.h"

using testing::ElementsAre;

namespace {

// The reader returns a node that holds the document's element as its first child, which is why
// first() steps down one level.
std::unique_ptr<QRT::XML::XMLNode> element(std::string_view text) { return QRT::XML::XMLReader().read(text); }

// The reference points into the tree, so the owning pointer has to outlive it.
const QRT::XML::XMLNode& first(const std::unique_ptr<QRT::XML::XMLNode>& root) { return *root->children.front(); }

}  // namespace

TEST(ConfigDocument, AnEmptyDocumentKeepsConstructionValuesAndCallerDefaults) {
    const auto loader = loadConfig("");
    EXPECT_TRUE(loader->DataIsLoaded());
    EXPECT_FALSE(loader->DataIsParsing());
    // These values are set when the loader is constructed. Getters that take a second argument
    // hand it back when the key is absent, so 7, -1 and 5 further down are the test's own numbers.
    EXPECT_EQ(loader->GetTiersCount(), -1);
    EXPECT_EQ(loader->GetCheckpointDistance(), -1);
    EXPECT_FLOAT_EQ(loader->GetPoliceSpawnPercentage(), 100.0f);
    EXPECT_EQ(loader->GetFuelVisibleInBar(), 6);
    EXPECT_TRUE(loader->GetTiersPrices().empty());
    EXPECT_EQ(loader->GetLevelUpRewardData("increase", 7), 7);
    EXPECT_FLOAT_EQ(loader->GetMissionsRewardData("diamonds", -1.0f), -1.0f);
    EXPECT_EQ(loader->GetSkipPopupData("shown_every", 5), 5);
    EXPECT_EQ(loader->GetLevelBonusCount(), 0);
    EXPECT_EQ(loader->GetActiveDailyBonusesNumber(), 0);
}

TEST(ConfigDocument, SectionsReadTheSameInAnyOrderAmongUnknownOnes) {
    const auto ordered = loadConfig(
        "<traffic><block><initial_values start_min_spawn_distance=\"40\"/></block></traffic>"
        "<general><turbo_duration seconds=\"5\"/></general>");
    // The traffic element nested in an unknown section must be passed over: it neither supplies
    // values nor counts as a repeat of the real one.
    const auto shuffled = loadConfig(
        "<mystery/><general><turbo_duration seconds=\"5\"/><unknown value=\"1\"/></general><other>"
        "<traffic/></other><traffic><block><initial_values start_min_spawn_distance=\"40\"/></block></traffic>");
    for (const auto* loader : {ordered.get(), shuffled.get()}) {
        EXPECT_FLOAT_EQ(loader->GetTurboDuration(), 5.0f);
        // The key "init" stands for the initial_values element; the two names differ.
        EXPECT_FLOAT_EQ(loader->GetTrafficData("init", "start_min_spawn_distance"), 40.0f);
    }
}

TEST(ConfigDocument, RepeatedSettingsKeepTheLastAndNamesAreCaseSensitive) {
    EXPECT_EQ(loadGeneral("<tiers_count value=\"3\"/><tiers_count value=\"5\"/>")->GetTiersCount(), 5);
    // A name in the wrong case counts as unknown, so the parse still succeeds and the count stays
    // at -1.
    EXPECT_EQ(loadGeneral("<Tiers_count value=\"3\"/>")->GetTiersCount(), -1);
    EXPECT_EQ(loadConfig("<General><tiers_count value=\"3\"/></General>")->GetTiersCount(), -1);
}

TEST(ConfigDocument, ListKinds) {
    const auto root = element("<e f=\"1.5, 2,3 \" b=\" 1,0 ,true\" c=\"Coin, Diamond,coin\" one=\"7\"/>");
    EXPECT_THAT(DurvantDataLoader::ParseArrayData(first(root), "f"), ElementsAre(1.5f, 2.0f, 3.0f));
    EXPECT_THAT(DurvantDataLoader::ParseArrayData(first(root), "one"), ElementsAre(7.0f));
    // Pieces are trimmed first, and then only "1" means true; the word "true" reads as false.
    EXPECT_THAT(DurvantDataLoader::ParseBoolArrayData(first(root), "b"), ElementsAre(true, false, false));
    // Only the exact "Coin" gives FirstCurrency, so the lower-case "coin" ends up with the same
    // result as "Diamond".
    EXPECT_THAT(DurvantDataLoader::ParseCurrencyArrayData(first(root), "c"),
                ElementsAre(CurrencyType::FirstCurrency, CurrencyType::SecondCurrency, CurrencyType::SecondCurrency));
}

TEST(ConfigDocument, ListsRefuseEmptyPiecesAndAbsentAttributes) {
    const auto root = element("<e f=\"1,,2\" g=\"1,\"/>");
    EXPECT_ANY_THROW(DurvantDataLoader::ParseArrayData(first(root), "f"));
    // A trailing comma leaves an empty last piece, which is refused like one in the middle.
    EXPECT_ANY_THROW(DurvantDataLoader::ParseArrayData(first(root), "g"));
    EXPECT_ANY_THROW(DurvantDataLoader::ParseArrayData(first(root), "none"));
    EXPECT_ANY_THROW(DurvantDataLoader::ParseBoolArrayData(first(root), "none"));
}

// Each of these makes the document invalid: the parse reports false, logs one error, keeps the
// tables it had, and a later parse can still succeed.
TEST(ConfigDocument, AnInvalidDocumentIsRefusedWhole) {
    // The third text matters most: a valid tiers_count comes before the bad number, so a loader
    // that stored values as it read them would be left with 4. Repeated sections and repeated Time
    // elements are refused too, unlike repeated settings in the general section.
    const char* invalid[] = {
        "",
        "no element at all",
        "<config><general><tiers_count value=\"4\"/><turbo_duration seconds=\"fast\"/></general></config>",
        "<config><general><checkpoints distance=\"1000\"/></general></config>",
        "<config><general><tiers_price value=\"1,,2\" currency=\"Coin\"/></general></config>",
        "<config><boosts><Rocket value=\"1\"/></boosts></config>",
        "<config><cars><car id=\"Car_9_europe\"/></cars></config>",
        "<config><save_me><Time seconds=\"5\"/><Time seconds=\"6\"/></save_me></config>",
        "<config><inapps><p price=\"1\"/></inapps></config>",
        "<config><general><tiers_count value=\"4\" value=\"5\"/></general></config>",
        "<config><wheel/><wheel/></config>",
    };
    for (const char* text : invalid) {
        DurvantDataLoader loader;
        // A fresh capture for each text keeps the count of one error separate from the earlier
        // documents.
        testing_support::LogCapture capture;
        EXPECT_FALSE(loader.ParseConfigXML(text, false)) << text;
        EXPECT_FALSE(loader.DataIsLoaded());
        EXPECT_FALSE(loader.DataIsParsing());
        EXPECT_EQ(capture.count(engine::LogLevel::Error), 1) << text;
        EXPECT_TRUE(capture.contains(engine::LogLevel::Error, "Configuration document invalid")) << text;
        EXPECT_EQ(loader.GetTiersCount(), -1) << "a refused document must leave no value behind: " << text;
        // Uses the same loader, to show that a failure leaves nothing behind that blocks a later
        // parse.
        EXPECT_TRUE(loader.ParseConfigXML("<config><general><tiers_count value=\"4\"/></general></config>", false));
        EXPECT_EQ(loader.GetTiersCount(), 4);
    }
}

TEST(ConfigDocument, TheBuiltInCopyWinsUnlessTheGivenOneIsStrictlyNewer) {
    // The tier count tells which document was used: the built-in one says 1 and the given one says
    // 2.
    const auto document = [](int version, int tiers) {
        return "<config version=\"" + std::to_string(version) + "\"><general><tiers_count value=\"" +
               std::to_string(tiers) + "\"/></general></config>";
    };
    const struct {
        int givenVersion;
        int expectedTiers;
        // Against built-in version 7, version 8 is taken and 7 is passed over silently; only the
        // older 6 also logs a warning.
        bool outOfDate;
    } cases[] = {{8, 2, false}, {7, 1, false}, {6, 1, true}};
    for (const auto& c : cases) {
        DurvantDataLoader loader;
        loader.SetBuiltInDocuments(document(7, 1), "");
        testing_support::LogCapture capture;
        ASSERT_TRUE(loader.ParseConfigXML(document(c.givenVersion, 2), true));
        EXPECT_EQ(loader.GetTiersCount(), c.expectedTiers) << "given version " << c.givenVersion;
        EXPECT_EQ(capture.contains(engine::LogLevel::Warning, "Configuration out of date!"), c.outOfDate);
    }

    DurvantDataLoader unchecked;
    unchecked.SetBuiltInDocuments(document(7, 1), "");
    // With false as the second argument the versions are not compared, so even version 0 replaces
    // the built-in 7.
    ASSERT_TRUE(unchecked.ParseConfigXML(document(0, 2), false));
    EXPECT_EQ(unchecked.GetTiersCount(), 2);
}

TEST(ConfigDocument, AMissingKeyWarnsOnceAndGivesZero) {
    const auto loader = loadConfig("");
    testing_support::LogCapture capture;
    EXPECT_FLOAT_EQ(loader->GetCheckpointData("init_time"), 0.0f);
    EXPECT_FLOAT_EQ(loader->GetCheckpointData("init_time"), 0.0f);
    EXPECT_FLOAT_EQ(loader->GetPoliceData("one")[0], 0.0f);
    EXPECT_EQ(loader->GetPlayerData(CarId::Car_1_europe).buyCost, 0);
    // Four lookups give three warnings, because the second request for init_time is silent; the
    // other two use different keys.
    EXPECT_EQ(capture.count(engine::LogLevel::Warning), 3);
    EXPECT_TRUE(capture.contains("GetCheckpointData(init_time)"));
    EXPECT_TRUE(capture.contains("GetPlayerData(Car_1_europe)"));
}
