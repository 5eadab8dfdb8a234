#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "core/HookSlot.h"
#include "data/AdsConfigReceivers.h"
#include "data/CarRecords.h"
#include "data/ConfigurationTables.h"
#include "data/EconomyRecords.h"
#include "data/Translations.h"
#include "data/XMLNode.h"
#include "platform/engine/Component.h"
#include "platform/engine/Log.h"
#include "platform/engine/Ref.h"
#include "data/identifiers/RunIdentifiers.h"

// Every tunable of the game, read from the configuration document, and every text, read from the
// translations document. A parse reads into fresh tables and takes them only when the whole
// document is valid, so a broken document leaves what was loaded before and reports false.
//
// Getters by name without a default (GetPoliceData, GetSaveMeData...) expect the key to be in the
// document; a key that is not logs one warning and gives a zero value.
//
// As a component it owns the documents' life cycle: the first use of Instance() parses them, from
// the stored archive "config_v4.zip" when that holds newer versions, else built in; when it wakes
// it downloads the version text and a newer archive for later starts. A download replaces the
// stored archive only when both of its documents parse and the configuration holds every key of
// the built-in one; the archive is checked on a worker thread.
class DurvantDataLoader : public engine::Component {
public:
    using CarsUpgradesMultipliers = ::CarsUpgradesMultipliers;

    static constexpr const char* configurationZipFile = "config_v4.zip";
    static constexpr const char* versionFile = "versions.txt";
    static constexpr const char* configurationFile = "config.xml";
    static constexpr const char* localizationFile = "translations.xml";
    // Plain stored setting that replaces the built-in archive password (in its scrambled form).
    static constexpr const char* passwordOverrideKey = "config_zip_key";
    // Plain stored setting holding the download address; when present it replaces the scene's.
    static constexpr const char* downloadAddressKey = "config_url";
    // Largest downloads taken, and largest inflated size of each document in the archive.
    static constexpr std::size_t maxVersionFileSize = 1024;
    static constexpr std::size_t maxArchiveSize = 4 * 1024 * 1024;
    static constexpr std::size_t maxDocumentSize = 4 * 1024 * 1024;

    static void describe(auto& c) {
        c.order(-1000);  // wakes before every component that reads a tunable while waking
        c.routine("DownloadVersionFile", &DurvantDataLoader::DownloadVersionFile);
        c.routine("DownloadZip", &DurvantDataLoader::DownloadZip);
    }

    DurvantDataLoader();
    DurvantDataLoader(const DurvantDataLoader&) = delete;
    DurvantDataLoader& operator=(const DurvantDataLoader&) = delete;

    // The loader, with both documents parsed on first use; null before one wakes or once destroyed.
    static DurvantDataLoader* Instance();
    void TryLoadingXMLsFromZip();
    // Undoes the scrambling of a password literal, character for character.
    static std::string OBFS(std::string_view scrambled);
    static std::string Scramble(std::string_view plain);  // the inverse, for making the literal

    void awake() override;
    void onDestroy() override;

    // Scene data.
    std::string configuration;  // built-in config.xml
    std::string localization;   // built-in translations.xml
    std::string version;        // built-in versions.txt
    std::string configurationZipURL;  // base address ending in "/"; empty: no downloads

    // The built-in copies, against which a parse with checkVersion compares versions.
    void SetBuiltInDocuments(std::string configuration, std::string localization);
    // Two-letter code of the device's language; a translations parse makes it the current language.
    void SetDeviceLanguage(std::string languageCode);
    // The advertising managers the configuration hands its "interstitials" and "video_ads" values to
    // (the coins service also hears when translations are ready). Not owned: each stays installed
    // while its handle lives, and either the loader or the receiver may go first.
    [[nodiscard]] QRT::Core::HookHandle InstallInterstitialsReceiver(InterstitialsConfigReceiver& receiver) {
        return interstitialsReceiver_.Install(receiver);
    }
    [[nodiscard]] QRT::Core::HookHandle InstallVideoAdsReceiver(VideoAdsConfigReceiver& receiver) {
        return videoAdsReceiver_.Install(receiver);
    }

    // With checkVersion, the built-in copy is parsed instead unless the given one carries a
    // strictly greater "version". Both return false (and log why) when the document is invalid.
    bool ParseConfigXML(std::string_view dataText, bool checkVersion);
    bool ParseLocalizationXML(std::string_view localeText, bool checkVersion);

    bool DataIsLoaded() const { return dataLoaded; }
    bool DataIsParsing() const { return dataParsing; }

    // Translations.
    std::string GetLocaleString(std::string_view str) const { return GetLocaleStringWithLocale(localeToUse, str); }
    std::string GetLocaleStringWithLocale(std::string_view locale, std::string_view str) const {
        return translations_.lookup(locale, str);
    }
    const std::string& LocaleToUse() const { return localeToUse; }

    // Comma-separated lists of an element's attribute (which must be present); throw on bad input.
    static std::vector<float> ParseArrayData(const QRT::XML::XMLNode& element, std::string_view attributeName);
    static std::vector<bool> ParseBoolArrayData(const QRT::XML::XMLNode& element, std::string_view attributeName);
    static std::vector<CurrencyType> ParseCurrencyArrayData(const QRT::XML::XMLNode& element,
                                                            std::string_view attributeName);

    // Cars, physics, upgrades and garage tiers.
    const PlayerExternalData& GetPlayerData(CarId carId) const;
    const PlayerPhysicParameters& GetPlayerPhysicData(std::string_view type) const;
    const OpponentPhysicParameters& GetOpponentPhysicData(std::string_view type) const;
    float GetPlayerSpeedReductionPerHit() const;  // share of speed kept after a hit, 0 to 1
    CarsUpgradesMultipliers GetCarUpgradeMultiplierData(std::string_view carId) const;
    float GetCarsUpgradesDiscount(std::string_view carId) const;
    int GetTiersCount() const { return config_.cars.tiersCount; }
    int GetMaxPlayerLevel() const { return config_.cars.maxPlayerLevel; }
    int GetInitialDiamonds() const { return config_.cars.initDiamonds; }
    int GetInitialCoins() const { return config_.cars.initCoins; }
    const std::vector<float>& GetTiersPlayerLevelThreshold() const { return config_.cars.tiersXPThreshold; }
    const std::vector<float>& GetTiersBuyFor() const { return config_.cars.tiersBuyFor; }
    const std::vector<float>& GetTiersPrices() const { return config_.cars.tiersPrices; }
    const std::vector<CurrencyType>& GetTiersCurrencies() const { return config_.cars.tiersCurrencies; }
    const std::vector<bool>& GetTiersComingSoon() const { return config_.cars.tiersComingSoon; }

    // Shop, boosters, store prices, offers and fuel.
    const std::vector<ShopTables::Pack>& GetShopData(ShopPopupTypes shopType) const;
    bool GetShowShopPerc(ShopPopupTypes shopType) const;
    float GetBoostPrice(BoosterType type) const;
    bool IsInappPriceAvailable(std::string_view productId) const;
    float GetInappPriceInDollars(std::string_view productId) const;
    const ShopOffers& GetOffersData(ShopPopupTypes type) const;
    int GetFuelVisibleInBar() const { return config_.shop.fuelVisibleInBar; }
    float GetFuelFreezeTime() const { return config_.shop.fuelFreezeDuration; }
    float GetFuelFreezeNotificationTime() const { return config_.shop.fuelFreezeNotificationAdvance; }
    const std::string& GetTimeServiceURL() const { return config_.social.timeServiceURL; }
    float GetFuelSingleRefillTime() const { return config_.shop.fuelSingleRefillTime; }
    int GetFirstFuelGift() const { return config_.shop.firstFuelGift; }
    bool GetFirstFuelGiftEnabled() const { return config_.shop.firstFuelGiftEnabled == 1; }
    int GetAvgCoinsForRun() const { return config_.shop.avgCoinsPerRun; }
    int GetAvgXPForRun() const { return config_.shop.avgXPPerRun; }
    std::array<int, 2> GetPopupStoreData() const {
        return {config_.shop.popupStoreFrequency, config_.shop.popupStoreMaxForSession};
    }

    // Special vehicles, save-me, wheel, daily bonus, level rewards and missions.
    float GetSpecialCarData(std::string_view data) const;
    std::vector<int> GetSpecialCarsLockData() const { return config_.rewards.specialCarsLocks; }
    std::vector<int> GetSpecialCarsXPLevelsData() const { return config_.rewards.specialCarsXPLevels; }
    std::vector<int> GetSpecialCarsPriceData() const { return config_.rewards.specialCarsPrices; }
    std::vector<int> GetAlternativeSpecialCarsPriceData() const { return config_.rewards.alternativeSpecialCarsPrices; }
    std::vector<float> GetSpecialCarsUpgradeData() const { return config_.rewards.specialCarsUpgrades; }
    const std::array<float, 3>& GetSaveMeData(SaveMeButtonType type) const;  // {multiplier, upgrade, seconds}
    float GetSaveMeDuration() const { return config_.rewards.saveMePopupDuration; }
    const std::vector<float>& GetSaveMeCost() const { return config_.rewards.saveMePopupCost; }
    const std::vector<WheelItem>& GetWheelData(std::string_view rewardLevel) const;
    float GetWheelDataPercentage(WheelItem::Level rewardLevel) const;
    int GetWheelDataQuantities(WheelItem::Level rewardLevel) const;
    std::array<int, 2> GetExtraSpinData() const {
        return {config_.rewards.extraSpinQuantity, config_.rewards.extraSpinCost};
    }
    float GetNearMissPercentage() const { return config_.rewards.nearMissPercentage; }
    const DailyBonusData& GetBonusDataById(int bonusId) const;
    int GetActiveDailyBonusesNumber() const { return static_cast<int>(config_.rewards.dailyBonusDatas.size()); }
    int GetRecoverStreakCost() const { return config_.rewards.recoverStreakCost; }
    const std::vector<DailyBonusData>& GetDailyBonusMisteryReward() const {
        return config_.rewards.dailyBonusMisteryRewards;
    }
    int GetLevelUpRewardData(std::string_view data, int defaultValue) const;
    float GetConsumableBonusesData(std::string_view data, float defaultValue) const;
    int GetLevelBonusCount() const { return static_cast<int>(config_.rewards.levelBonusesList.size()); }
    const ConsumableBonus& GetLevelBonus(int index) const;
    ConsumableBonus GetLevelBonusAlternative(int level) const;
    float GetMissionsRewardData(std::string_view data, float defaultValue) const;
    int GetMissionsXpData() const { return config_.rewards.missionsXPIncrement; }
    int GetMissionsCostData() const { return config_.rewards.missionsCostIncrement; }
    int GetSkipPopupData(std::string_view data, int defaultValue) const;
    int GetWeeklyChallengeReward() const { return config_.rewards.weeklyChallengeReward; }

    // Road, enemies, run timing, slipstream and cameras.
    int GetEnemiesMinDistanceFromCheckpoint() const { return config_.road.enemiesMinDistanceFromCheckpoint; }
    float GetPoliceSpawnPercentage() const { return config_.road.policeSpawnPercentage; }
    const std::array<float, 3>& GetPoliceData(std::string_view data) const;      // {min, max, percentage}
    const std::array<float, 2>& GetHelicopterData(std::string_view data) const;  // {min, max}
    std::array<float, 2> GetHelicopterData() const {  // {coins per interval, interval} in a helicopter's cone
        return {config_.road.helicopterCoins, config_.road.helicopterCoinsDeltaTime};
    }
    float GetRoadworksData(std::string_view data) const;
    float GetCentralMudData(std::string_view data) const;
    float GetTrafficData(std::string_view type, std::string_view data) const;  // type "init", "limit" or "increment"
    float GetPowerUpsData(std::string_view type, std::string_view data) const;
    int GetCheckpointDistance() const { return config_.road.checkpointDistance; }
    const std::vector<float>& GetCheckpointTimes() const { return config_.road.checkpointTimes; }
    float GetCheckpointData(std::string_view data) const;
    float GetTurboDuration() const { return config_.road.turboDuration; }
    float GetSlipstreamData(std::string_view key) const;
    bool HasSlipstreamData(std::string_view key) const;
    bool SlipstreamAdvancedDataValid() const { return !config_.road.slipstreamAdvancedData.empty(); }
    const std::vector<float>& GetSlipstreamAdvancedData(std::string_view data) const;
    float GetSlipStreamFromTruckDuration() const { return config_.road.slipstreamEffectDuration; }
    std::array<float, 3> GetSlipstreamRewardData() const {
        return {config_.road.slipstreamBase, config_.road.slipstreamStep, config_.road.slipstreamExponent};
    }
    std::array<int, 2> GetCrashData() const { return {config_.road.crashNormal, config_.road.crashSpecialVehicle}; }
    float GetCollisionProtectionTime() const { return config_.road.protectFromCollisionTime; }
    float GetPercentageForceSpecialVehicle() const { return config_.road.percentageForceSpecialVehicle; }
    const std::array<float, 3>& GetSlideshowData() const { return config_.road.slideshowData; }
    const std::array<float, 3>& GetTurboCameraData() const { return config_.road.turboCameraData; }
    const std::array<float, 3>& GetFinalCameraData() const { return config_.road.finalCameraData; }
    float GetMissionsModificationsData(std::string_view data, float defaultValue) const;

    // Advertising, social and rankings.
    bool GetChartboostEnabled() const { return config_.social.enableChartboost; }
    int GetChartboostLimitPerDay() const { return config_.social.chartboostLimitPerDay; }
    int GetAndroidFlurryAdsPriority() const { return config_.social.androidFlurryAdsPriority; }
    int GetAndroidAdcolonyPriority() const { return config_.social.androidAdcolonyPriority; }
    int GetDaysResetGifts() const { return config_.social.resetGiftAfterDays; }
    int GetMaxGifts() const { return config_.social.maxGifts; }
    int GetDaysResetInvites() const { return config_.social.resetInvitesAfterDays; }
    int GetMaxInvites() const { return config_.social.maxInvites; }
    int GetInviteDiamondsReward() const { return config_.social.diamondsReward; }
    float GetFBAdviseDuration() const { return config_.social.fbAdviseDurationIngame; }
    int GetTimeToWaitToShowTrucksAdvise() const { return config_.social.timeToWaitToShowTrucksAdvise; }
    int GetTimeToWaitToShowReachRankAdvise() const { return config_.social.timeToWaitToShowReachRank; }
    bool GetFpsIsEnabled() const { return config_.social.fpsIsEnabled; }
    int GetNumScoresOffgameRanks() const { return config_.social.numScoresOffgameRanks; }
    int GetNumScoresIngameRanks() const { return config_.social.numScoresIngameRanks; }
    const std::string& GetFacebookPageLink() const { return facebookPageLink_; }
    const std::vector<float>& GetFacebookReward() const { return config_.social.facebookLoginReward; }
    const std::vector<CurrencyType>& GetFacebookRewardCurrency() const { return config_.social.facebookPageCurrency; }
    int GetFacebookRewardAppearAfter() const { return config_.social.facebookLoginRewardAfter; }
    std::array<int, 3> GetFacebookPopupData() const {
        return {config_.social.facebookInitialCounter, config_.social.facebookDeltaCounter,
                config_.social.facebookMaxTimesShown};
    }
    int GetFacebookDiamondsForInvite() const { return config_.social.facebookDiamondsForInvite; }
    float GetFacebookLoggedPopupData(std::string_view data) const;

private:
    engine::Routine DownloadVersionFile();
    engine::Routine DownloadZip();
    // The two documents of an archive, or why it cannot serve as the configuration source.
    struct ArchiveDocuments {
        std::string configuration;
        std::string localization;
        std::string problem;  // empty when both documents were read whole
    };

    // What the check of a downloaded archive found, with the line to log on the main thread.
    struct ArchiveCheck {
        std::optional<ArchiveDocuments> stored;  // the documents, once they replaced the stored archive
        engine::LogLevel level;
        std::string message;  // empty: nothing to log
    };

    void parseBuiltInDocuments();
    static ArchiveDocuments readArchiveDocuments(const std::filesystem::path& path, const std::string& password);
    void parseArchiveDocuments(const ArchiveDocuments& documents);
    // Why the documents would not serve, tried without taking them; empty when both do.
    static std::string parseProblem(const ArchiveDocuments& documents, std::string_view builtInConfiguration);
    // Where a download is written before it is checked.
    static std::filesystem::path PartialDownloadPath(const std::filesystem::path& folder);
    static ArchiveCheck checkAndStoreArchive(std::vector<std::uint8_t> bytes, std::filesystem::path folder,
                                             std::string password, std::string builtInConfiguration);
    std::string downloadAddress(std::string_view file) const;
    float secondsSinceStart() const;

    template <class Map, class Key>
    const typename Map::mapped_type& storedValue(const Map& map, const Key& key, std::string_view getter) const;
    void warnMissing(std::string_view getter, std::string_view key) const;
    void warnOnce(const std::string& message) const;
    void deliverAdvertisingSettings() const;

    ConfigurationTables config_;
    Translations translations_;
    std::string localeToUse = "en";
    std::string deviceLanguage_ = "en";
    std::string builtInConfiguration_;
    std::string builtInLocalization_;
    std::string facebookPageLink_ = "https://play.google.com/store/apps/details?id=com.durvant.racer";
    QRT::Core::HookSlot<InterstitialsConfigReceiver> interstitialsReceiver_;
    QRT::Core::HookSlot<VideoAdsConfigReceiver> videoAdsReceiver_;
    bool dataLoaded = false;
    bool dataParsing = false;

    static engine::Ref<DurvantDataLoader> instance;
    std::string configurationZipPwd;
    int lastVersionNumber = 0;
    bool downloadingVersionFile = false;
    bool downloadingZip = false;
    bool stopDownloading = false;
    bool parseAttempted_ = false;  // the documents are parsed once per run, even when that fails
    std::string versionString;
    float startTime = 0;
    mutable std::unordered_set<std::string> warningsGiven_;
};
