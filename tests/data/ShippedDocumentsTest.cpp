#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "LogCapture.h"
#include "data/DurvantDataLoader.h"
#include "data/XMLReader.h"

namespace {

// Failures are reported with ADD_FAILURE and EXPECT_TRUE because the fatal ASSERT macros need a
// function returning void. Execution therefore goes on: without the variable the current folder is
// tried, and a file that cannot be opened yields an empty string. Binary mode keeps line endings
// as they are on disk.
std::string readAsset(const std::string& name) {
    const char* folder = std::getenv("DURVANT_ASSETS");
    if (folder == nullptr) ADD_FAILURE() << "DURVANT_ASSETS is not set";
    std::ifstream file(std::filesystem::path(folder != nullptr ? folder : ".") / name, std::ios::binary);
    EXPECT_TRUE(file.good()) << name;
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// Discards the settings and just records that the parser delivered them.
struct SilentInterstitials : InterstitialsConfigReceiver {
    void SetConfigParameters(bool, int, int, int) override { configured = true; }
    void SetTriggerPointEnabled(const std::string&, bool) override {}
    void OnConfigParametersParsed() override {}
    bool configured = false;
};

struct SilentVideoAds : VideoAdsConfigReceiver {
    void SetConfigParameters(bool, int, int, int, int, int) override { configured = true; }
    void OnTranslationsReady() override {}
    bool configured = false;
};

// Member order matters. The receivers are declared before the loader and so outlive it, and the
// hook handles, declared after it, are destroyed while loader and receivers still exist. The
// capture is constructed before SetUp runs, so it also sees what parsing logs.
class ShippedDocuments : public testing::Test {
protected:
    void SetUp() override {
        // The receivers have to be in place before parsing, since that is when the settings are
        // handed to them. A failed ASSERT in SetUp keeps the test body from running on a
        // half-loaded loader.
        interstitialsHook = loader.InstallInterstitialsReceiver(interstitials);
        videoAdsHook = loader.InstallVideoAdsReceiver(videoAds);
        ASSERT_TRUE(loader.ParseConfigXML(readAsset("config.xml"), false));
        ASSERT_TRUE(loader.ParseLocalizationXML(readAsset("translations.xml"), false));
    }

    SilentInterstitials interstitials;
    SilentVideoAds videoAds;
    DurvantDataLoader loader;
    QRT::Core::HookHandle interstitialsHook;
    QRT::Core::HookHandle videoAdsHook;
    testing_support::LogCapture capture;
};

// Keys of each language element, in a set.
std::map<std::string, std::set<std::string>> languageKeys(const std::string& document) {
    // The languages are the children of the root's first child. front() needs that child to exist;
    // the one caller is a fixture test, which runs after SetUp has parsed the same file.
    const auto root = QRT::XML::XMLReader().read(document);
    std::map<std::string, std::set<std::string>> languages;
    for (const auto& language : root->children.front()->children) {
        // A language element without an id is collected under the empty string, and two elements
        // with the same id merge into one set.
        auto& keys = languages[language->GetAttributeAsString("id", "")];
        for (const auto& key : language->children) keys.insert(key->tagName);
    }
    return languages;
}

}  // namespace

// The counts cover SetUp, where both documents were parsed. versions.txt is not parsed here, just
// required to have content.
TEST_F(ShippedDocuments, ParseWithoutAWordAndReachTheAdvertisingManagers) {
    EXPECT_EQ(capture.count(engine::LogLevel::Warning), 0);
    EXPECT_EQ(capture.count(engine::LogLevel::Error), 0);
    EXPECT_TRUE(interstitials.configured);
    EXPECT_TRUE(videoAds.configured);
    EXPECT_FALSE(readAsset("versions.txt").empty());
}

// The returned values are mostly ignored on purpose. What counts is the side effect: a key missing
// from the documents makes its getter warn, and the check at the end demands zero warnings for the
// whole sequence.
TEST_F(ShippedDocuments, HoldEveryKeyTheGettersAskFor) {
    // Walks the ids by number, which relies on the road cars having consecutive enum values from
    // firstRoadCar on.
    for (int id = static_cast<int>(firstRoadCar); id < static_cast<int>(firstRoadCar) + availableCarsNumber; ++id) {
        loader.GetPlayerData(static_cast<CarId>(id));
        loader.GetCarUpgradeMultiplierData(carIdName(static_cast<CarId>(id)));
    }
    for (const char* type : {"player", "special_vehicles"}) loader.GetPlayerPhysicData(type);
    loader.GetOpponentPhysicData("opponent");
    for (int booster = 0; booster < static_cast<int>(BoosterType::Count); ++booster) {
        loader.GetBoostPrice(static_cast<BoosterType>(booster));
    }
    for (const auto tab :
         {ShopPopupTypes::Money, ShopPopupTypes::Diamonds, ShopPopupTypes::Fuel, ShopPopupTypes::FuelFreeze}) {
        loader.GetOffersData(tab);
    }
    for (const char* data : {"duration", "delta_time", "boost_duration", "force_spawn_counter"})
        loader.GetSpecialCarData(data);
    for (const auto offer : {SaveMeButtonType::HelpingHand, SaveMeButtonType::ThirdBolt, SaveMeButtonType::Time}) {
        loader.GetSaveMeData(offer);
    }
    for (const char* level : {"cheap", "medium", "rich"}) loader.GetWheelData(level);
    // Days are asked for by id from 0 to the count minus 1, so a gap in the bonusId values would
    // surface as a warning.
    for (int day = 0; day < loader.GetActiveDailyBonusesNumber(); ++day) loader.GetBonusDataById(day);
    for (int index = 0; index < loader.GetLevelBonusCount(); ++index) loader.GetLevelBonus(index);
    for (const char* key : {"one", "three"}) loader.GetPoliceData(key);
    for (const char* key : {"one", "two", "three"}) loader.GetHelicopterData(key);
    for (const char* key : {"min_duration", "max_duration", "min_distance", "max_distance"})
        loader.GetRoadworksData(key);
    for (const char* key : {"min_duration", "max_duration", "min_hole_duration", "max_hole_duration"}) {
        loader.GetCentralMudData(key);
    }
    // Traffic and pick-ups share these four key names, so one loop covers both: 4 traffic reads
    // and 4 * 6 = 24 pick-up reads.
    for (const char* key :
         {"start_min_spawn_distance", "start_max_spawn_distance", "end_min_spawn_distance", "end_max_spawn_distance"}) {
        loader.GetTrafficData("init", key);
        for (const char* pickUp :
             {"BonusTurbo", "BonusTime", "BonusMoney", "BonusMagnet", "BonusShield", "BonusMoneyBig"}) {
            loader.GetPowerUpsData(pickUp, key);
        }
    }
    for (const char* key : {"max_start_min_spawn_distance", "max_start_max_spawn_distance",
                            "max_end_min_spawn_distance", "max_end_max_spawn_distance"}) {
        loader.GetTrafficData("limit", key);
    }
    for (const char* key : {"delta_start_min_spawn_distance", "delta_start_max_spawn_distance",
                            "delta_end_min_spawn_distance", "delta_end_max_spawn_distance"}) {
        loader.GetTrafficData("increment", key);
    }
    for (const char* key : {"init_time", "decrease_time", "min_time"}) loader.GetCheckpointData(key);
    for (const char* key : {"duration", "distance", "wait_for_activation", "acceleration", "deltaSpeed"}) {
        EXPECT_TRUE(loader.HasSlipstreamData(key)) << key;
        loader.GetSlipstreamData(key);
    }
    ASSERT_TRUE(loader.SlipstreamAdvancedDataValid());
    loader.GetSlipstreamAdvancedData("acceleration_list");
    loader.GetSlipstreamAdvancedData("deltaSpeed_list");
    for (const char* key : {"days", "minutes", "friends"}) loader.GetFacebookLoggedPopupData(key);
    // For a level without a stored bonus this also runs the computed path, where a step of 0 would
    // log a warning.
    loader.GetLevelBonusAlternative(27);

    EXPECT_EQ(capture.count(engine::LogLevel::Warning), 0) << "a getter fell back to 0";
}

// The defaults are values no real setting should have, so getting one back means the name was not
// stored. NaN does double duty for floats: it is both the default passed in and the value stored
// for an absent attribute, so one check catches either case.
TEST_F(ShippedDocuments, StoreEveryNamedValueTheCallersAskFor) {
    for (const char* name : {"first_time", "increase", "increase_every_levels"}) {
        EXPECT_NE(loader.GetLevelUpRewardData(name, -999), -999) << name;
    }
    // An absent attribute is stored as 0, which differs from -999 and would pass the loop above. A
    // positive step is needed to avoid the fallback to 10.
    EXPECT_GT(loader.GetLevelUpRewardData("increase_every_levels", 10), 0);
    for (const char* name : {"level_interval", "gems_quantitiy_init", "gems_quantitiy_mult", "coins_quantitiy_init",
                             "coins_quantitiy_mult", "fuel_quantitiy_init", "fuel_quantitiy_mult",
                             "spins_quantitiy_init", "spins_quantitiy_mult"}) {
        EXPECT_FALSE(std::isnan(loader.GetConsumableBonusesData(name, NAN))) << name;
    }
    for (const char* name : {"base_value", "increase_per_level", "meters_multiplier", "diamonds", "diamond_perc"}) {
        EXPECT_FALSE(std::isnan(loader.GetMissionsRewardData(name, NAN))) << name;
    }
    for (const char* name : {"first_time", "shown_every", "diamonds_to_skip_multiplier"}) {
        EXPECT_NE(loader.GetSkipPopupData(name, -999), -999) << name;
    }
    for (const char* name : {"helicopter_distance_multiplier", "police_distance_multiplier"}) {
        EXPECT_FALSE(std::isnan(loader.GetMissionsModificationsData(name, NAN))) << name;
    }
}

TEST_F(ShippedDocuments, MakeAPlayableGame) {
    // Garage: four locations, five cars each, dearer further on, the first car free.
    EXPECT_EQ(loader.GetTiersCount(), 4);
    // Taking addresses avoids copying the lists and works because these getters return references.
    // The braced list needs one common pointer type.
    for (const auto* tierArray :
         {&loader.GetTiersPlayerLevelThreshold(), &loader.GetTiersBuyFor(), &loader.GetTiersPrices()}) {
        EXPECT_EQ(tierArray->size(), 4u);
    }
    EXPECT_EQ(loader.GetTiersCurrencies().size(), 4u);
    EXPECT_EQ(loader.GetTiersComingSoon().size(), 4u);
    EXPECT_FALSE(loader.GetPlayerData(CarId::Car_1_europe).locked);
    // Adding i to the first id assumes that the cars of a location are numbered consecutively. The
    // loop compares cars 1 and 2, 2 and 3, then 3 and 4; prices must rise strictly, while minimum
    // speeds may be equal.
    for (const CarId first : {CarId::Car_1_europe, CarId::Car_1_oriental, CarId::Car_1_american, CarId::Car_1_muscle}) {
        for (int i = 0; i + 1 < 4; ++i) {  // the fifth car is paid in diamonds
            const auto& car = loader.GetPlayerData(static_cast<CarId>(static_cast<int>(first) + i));
            const auto& next = loader.GetPlayerData(static_cast<CarId>(static_cast<int>(first) + i + 1));
            EXPECT_LT(car.buyCost, next.buyCost) << carIdName(static_cast<CarId>(static_cast<int>(first) + i));
            EXPECT_LE(car.minMaxSpeed, next.minMaxSpeed);
            EXPECT_LT(car.minMaxSpeed, car.maxMaxSpeed);
        }
    }

    // Physics arrays hold a minimum and a maximum.
    for (const char* type : {"player", "special_vehicles"}) {
        const auto& physics = loader.GetPlayerPhysicData(type);
        for (const auto* range : {&physics.acceleration, &physics.maxSpeed, &physics.resistance, &physics.turboSpeed}) {
            // A fatal check, because the next line indexes both elements.
            ASSERT_EQ(range->size(), 2u) << type;
            EXPECT_LE((*range)[0], (*range)[1]) << type;
        }
    }

    // Run timing and spawning.
    EXPECT_GT(loader.GetCheckpointDistance(), 0);
    EXPECT_FALSE(loader.GetCheckpointTimes().empty());
    EXPECT_GT(loader.GetTurboDuration(), 0.0f);
    // The starting value has to lie above its limit, otherwise the spacing would have no room to
    // move towards it.
    EXPECT_GT(loader.GetTrafficData("init", "end_min_spawn_distance"),
              loader.GetTrafficData("limit", "max_end_min_spawn_distance"));

    // Rewards: five special vehicles, an eight-slice wheel, consecutive daily bonus days, six packs per shop tab.
    EXPECT_EQ(loader.GetSpecialCarsPriceData().size(), 5u);
    // Adds up the configured quantities, not the prizes listed. A missing level would contribute
    // -1, so it cannot go unnoticed in the sum.
    int slices = 0;
    for (const auto level : {WheelItem::Level::cheap, WheelItem::Level::medium, WheelItem::Level::rich}) {
        const int count = loader.GetWheelDataQuantities(level);
        slices += count;
        // A level may list more prizes than it has slices, but not fewer. The size is cast to int
        // because a count of -1 compared with an unsigned size would turn into a huge number.
        EXPECT_LE(count, static_cast<int>(loader.GetWheelData(enumName(level)).size()));
    }
    EXPECT_EQ(slices, 8);
    EXPECT_EQ(loader.GetActiveDailyBonusesNumber(), 5);  // a reward for each day of the five-day streak
    for (const auto tab : {ShopPopupTypes::Money, ShopPopupTypes::Diamonds, ShopPopupTypes::Fuel}) {
        EXPECT_EQ(loader.GetShopData(tab).size(), 6u);
    }
    EXPECT_GT(loader.GetSaveMeCost().size(), 0u);
    EXPECT_GT(loader.GetFuelSingleRefillTime(), 0.0f);
    // Amounts and currencies are separate lists matched by position, so their lengths must agree.
    EXPECT_EQ(loader.GetFacebookReward().size(), loader.GetFacebookRewardCurrency().size());
}

// Comparing whole sets catches missing and surplus keys alike. English is the reference and is
// also compared with itself, which proves nothing, hence the demand for at least two languages.
// Its presence is asserted first because at() throws on an absent key.
TEST_F(ShippedDocuments, EveryLanguageHoldsTheSameKeys) {
    const auto languages = languageKeys(readAsset("translations.xml"));
    ASSERT_TRUE(languages.count("en"));
    ASSERT_GE(languages.size(), 2u);
    for (const auto& [id, keys] : languages) {
        EXPECT_EQ(keys, languages.at("en")) << "language " << id;
    }
}

// A text without a translation is recognised by the key coming back unchanged. The comparison is
// case-sensitive, so an English text such as CHECKPOINT still differs from its key checkpoint.
TEST_F(ShippedDocuments, TranslateTheTextsOfTheRun) {
    for (const char* key : {"go",
                            "checkpoint",
                            "reached",
                            "item_ready",
                            "time_saved",
                            "combo",
                            "timeout",
                            "time_extended",
                            "two_more",
                            "one_more",
                            "popup_tutorial_title",
                            "popup_tutorial_tap",
                            "popup_tutorial_warning",
                            "destroy_them_all",
                            "tap_to_shoot",
                            "tap_to_cannon",
                            "ufo_active",
                            "plane_active",
                            "bigfoot",
                            "tank",
                            "firetruck",
                            "ufo",
                            "plane",
                            "num_separator",
                            "meters_short",
                            "notifications_generic_text1",
                            "durvant",
                            "tips_tip12",
                            "fake_username_1",
                            "fake_username_2",
                            "fake_username_3"}) {
        EXPECT_NE(loader.GetLocaleString(key), key) << key;
    }
    // These two name the language explicitly and so do not depend on the loader's current one.
    EXPECT_EQ(loader.GetLocaleStringWithLocale("de", "yes"), "Ja");
    EXPECT_EQ(loader.GetLocaleStringWithLocale("en", "checkpoint"), "CHECKPOINT");
}
