/*
 * Plain structs that hold the parsed values, grouped by area and joined in ConfigurationTables.
 * The initializers are what a getter returns when no reader has set the field. readDocument fills
 * a fresh object, which the loader then assigns over its own in one step. Nothing here checks
 * ranges or list lengths.
 */
#pragma once

#include <array>
#include <string>
#include <unordered_map>
#include <vector>

#include "data/CarRecords.h"
#include "data/EconomyRecords.h"
#include "data/StringMap.h"
#include "data/identifiers/RunIdentifiers.h"

// Everything the configuration document sets, with the values the loader holds before a parse.
// A parse fills a fresh ConfigurationTables, so a document that fails leaves the previous one whole.

struct CarsTables {
    std::unordered_map<CarId, PlayerExternalData> carsData;
    StringMap<PlayerPhysicParameters> playerPhysicParameters;
    StringMap<OpponentPhysicParameters> opponentPhysicParameters;
    // The share of speed kept, not the share lost: with 0.8, a speed of 100 becomes 80 after a
    // hit.
    float speedReductionPerHit = 0.5f;
    StringMap<CarsUpgradesMultipliers> carsUpgradesMultipliers;
    StringMap<float> carsUpgradesDiscount;
    // -1 cannot be a real count and so shows that no value was read; the getter passes it on
    // unchanged.
    int tiersCount = -1;
    int maxPlayerLevel = -1;
    int initDiamonds = 0;
    int initCoins = 0;
    std::vector<float> tiersXPThreshold;  // one entry per garage tier, by location index
    // The tier lists are separate vectors and nothing here keeps their lengths equal, so an index
    // checked against one may be out of range in another.
    std::vector<float> tiersBuyFor;
    std::vector<float> tiersPrices;
    std::vector<CurrencyType> tiersCurrencies;
    std::vector<bool> tiersComingSoon;
};

struct ShopTables {
    using Pack = std::array<int, 2>;  // {quantity, price}

    std::vector<Pack> shopCoinsData;
    std::vector<Pack> shopDiamondsData;
    std::vector<Pack> shopFuelData;
    // The index order is the reverse of the three pack lists above, which begin with coins.
    std::array<bool, 3> showShopPerc{true, true, true};  // fuel, diamonds, coins
    std::unordered_map<BoosterType, float> boostsData;
    StringMap<float> inappDollarPricesByProductId;
    std::unordered_map<ShopPopupTypes, ShopOffers> offersData;
    int fuelVisibleInBar = 6;
    // This and the two fields below each use a different unit, so convert before comparing: a
    // freeze of 0.5 hours is 1800 seconds, and a refill time of 10 minutes is 600.
    float fuelFreezeDuration = 0.0f;             // hours
    float fuelFreezeNotificationAdvance = 0.0f;  // seconds
    float fuelSingleRefillTime = 0.0f;           // minutes
    int firstFuelGift = 0;
    // An int used as a switch: GetFirstFuelGiftEnabled tests for exactly 1, so a 2 counts as off.
    int firstFuelGiftEnabled = 0;
    int avgCoinsPerRun = 0;
    int avgXPPerRun = 0;
    int popupStoreFrequency = -1;
    int popupStoreMaxForSession = -1;
};

struct RewardsTables {
    StringMap<float> specialCarsData;
    // Position is identity here: moving a vehicle in the document changes the index it is found
    // under.
    std::vector<int> specialCarsLocks;  // by special-vehicle index, in document order
    std::vector<int> specialCarsXPLevels;
    std::vector<int> specialCarsPrices;
    std::vector<int> alternativeSpecialCarsPrices;
    std::vector<float> specialCarsUpgrades;
    std::unordered_map<SaveMeButtonType, std::array<float, 3>> saveMeData;  // {multiplier, upgrade, seconds}
    float saveMePopupDuration = 0.0f;
    std::vector<float> saveMePopupCost;
    StringMap<std::vector<WheelItem>> wheelData;
    // Both arrays are indexed by level and hold three slots, so a further level needs both
    // widened. -1 marks a level that was not read.
    std::array<float, 3> wheelDataPercentages{-1.0f, -1.0f, -1.0f};  // by WheelItem::Level
    std::array<int, 3> wheelDataQuantities{-1, -1, -1};
    int extraSpinQuantity = 0;
    int extraSpinCost = 0;
    float nearMissPercentage = 0.0f;
    // Keyed by bonus id. GetActiveDailyBonusesNumber returns the size of this map, so every entry
    // counts as active whatever its id.
    std::unordered_map<int, DailyBonusData> dailyBonusDatas;
    std::vector<DailyBonusData> dailyBonusMisteryRewards;
    int recoverStreakCost = 0;
    StringMap<int> levelUpRewardDictionary;
    StringMap<float> consumableBonusesDictionary;
    // Looked up by position in the list, while the alternative map below is looked up by level, so
    // the two arguments are not interchangeable.
    std::vector<ConsumableBonus> levelBonusesList;
    std::unordered_map<int, ConsumableBonus> levelBonusesAlternativedictionary;
    StringMap<float> missionsRewardDictionary;
    int missionsXPIncrement = 0;
    int missionsCostIncrement = 0;
    StringMap<int> skipMissionPopupDictionary;
    int weeklyChallengeReward = 0;
};

struct RoadTables {
    // The three maps of a traffic block: initial values, limits and increments.
    using TrafficBlock = std::array<StringMap<float>, 3>;

    int enemiesMinDistanceFromCheckpoint = -1;
    // On a scale of 0 to 100, unlike speedReductionPerHit, which runs from 0 to 1.
    float policeSpawnPercentage = 100.0f;
    StringMap<std::array<float, 3>> policeSpawnData;      // {min spawn distance, max spawn distance, percentage}
    StringMap<std::array<float, 2>> helicopterSpawnData;  // {min spawn distance, max spawn distance}
    StringMap<int> roadWorksData;
    StringMap<int> centralMudData;
    // A value is reached in three steps: the block's name, then the index 0, 1 or 2 for initial,
    // limit or increment, then the value's own name.
    StringMap<TrafficBlock> trafficData;
    StringMap<StringMap<float>> powerUpsData;
    int checkpointDistance = -1;
    std::vector<float> checkpointTimes;
    StringMap<float> checkpointTimeData;
    float turboDuration = 0.0f;
    StringMap<float> slipstreamData;
    // Empty means not configured: SlipstreamAdvancedDataValid tests nothing else, so code that
    // fills this must add both lists, in this order.
    std::vector<std::vector<float>> slipstreamAdvancedData;  // {acceleration_list, deltaSpeed_list}
    float slipstreamEffectDuration = 0.0f;
    float slipstreamBase = 0.0f;
    float slipstreamStep = 0.0f;
    float slipstreamExponent = 0.0f;
    int crashNormal = 0;
    int crashSpecialVehicle = 0;
    // Coins per interval, with the interval in the next field: 4 coins every 0.5 make 8 per unit
    // of time.
    float helicopterCoins = 0.0f;
    float helicopterCoinsDeltaTime = 0.0f;
    float protectFromCollisionTime = 1.0f;
    float percentageForceSpecialVehicle = 70.0f;
    // The first slot is a flag kept as a float, so 0.0 starts the effect switched off.
    std::array<float, 3> slideshowData{0.0f, 3.0f, 1.5f};  // {active, enter speed, exit speed}
    std::array<float, 3> turboCameraData{0.0f, 3.0f, 1.5f};
    std::array<float, 3> finalCameraData{0.0f, 3.0f, 1.5f};
    StringMap<float> missionsModificationsDictionary;
};

// What the "interstitials" and "video_ads" sections hand to the advertising managers.
struct InterstitialsSettings {
    struct TriggerPoint {
        std::string id;
        bool enabled = false;
    };

    bool isEnabled = false;
    int numSessionsToSkip = 2;
    int maxPerSession = 5;
    int maxPerDay = 5;
    // Handed to the receiver one by one, after the four settings above and before its closing
    // call.
    std::vector<TriggerPoint> triggerPoints;
};

struct VideoAdsSettings {
    bool videoAdsAreEnabled = false;
    int coinsRewardPerVideo = 100;
    int maxVideosPerDay = 5;
    int maxBoosterVideosPerDay = 3;
    int maxFreeFuelVideosPerDay = 3;
    int maxFreeSaveMeVideosPerDay = 3;
};

struct SocialTables {
    bool enableChartboost = false;
    int chartboostLimitPerDay = 0;
    int androidFlurryAdsPriority = 0;
    int androidAdcolonyPriority = 0;
    // With no section read this stays empty, and the loader then makes no call to the receiver at
    // all.
    std::vector<InterstitialsSettings> interstitials;  // each "interstitials" section read, in order
    std::vector<VideoAdsSettings> videoAds;            // each "video_ads" section read, in order
    int resetGiftAfterDays = 1;
    int maxGifts = 5;
    int resetInvitesAfterDays = 1;
    int maxInvites = 5;
    int diamondsReward = 1;
    float fbAdviseDurationIngame = 0.0f;
    int timeToWaitToShowTrucksAdvise = 3;
    int timeToWaitToShowReachRank = 3;
    bool fpsIsEnabled = false;
    int numScoresOffgameRanks = 50;
    int numScoresIngameRanks = 100;
    std::vector<float> facebookLoginReward;
    int facebookLoginRewardAfter = 2;
    std::vector<CurrencyType> facebookPageCurrency;
    int facebookInitialCounter = 1;
    int facebookDeltaCounter = 1;
    int facebookMaxTimesShown = 3;
    int facebookDiamondsForInvite = 1;
    StringMap<float> facebookLoggedPopupData;
    std::string timeServiceURL;  // empty: none
};

// Assigning a new object replaces the containers inside, so references and pointers obtained from
// the old contents must not be kept across a parse.
struct ConfigurationTables {
    CarsTables cars;
    ShopTables shop;
    RewardsTables rewards;
    RoadTables road;
    SocialTables social;
};
