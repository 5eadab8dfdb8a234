// Sections "advertising", "interstitials", "video_ads", "android_video_ads" and "social", and the
// rankings and social-network settings of "general".
#include "data/ConfigReading.h"

namespace configuration {
namespace {

// Each setting is a child element with a "value" attribute. A missing element leaves its field
// unchanged, while an element without "value" sets false or 0.
void readAdvertising(const XMLNode& section, ConfigurationTables& tables) {
    for (const auto& entry : section.children) {
        if (entry->tagName == "chartboost_is_enabled") {
            // The text is compared exactly: only lower-case "true" enables it, so "True" or "1"
            // count as off.
            tables.social.enableChartboost = entry->GetAttributeAsString("value", "false") == "true";
        } else if (entry->tagName == "chartboost_limit_per_day") {
            tables.social.chartboostLimitPerDay = entry->GetAttributeAsInt("value", 0);
        }
    }
}

// The limits are attributes of the section element itself, and its children are the trigger
// points. Each call appends one complete record, so a second call adds to the list and does not
// replace the first.
void readInterstitials(const XMLNode& section, ConfigurationTables& tables) {
    InterstitialsSettings settings;
    settings.isEnabled = section.GetAttributeAsBool("interstitials_are_enabled", false);
    // Without attributes the record skips 2 sessions and allows 5 interstitials per session and 5
    // per day, but stays disabled, since the flag above defaults to false.
    settings.numSessionsToSkip = section.GetAttributeAsInt("num_sessions_to_skip", 2);
    settings.maxPerSession = section.GetAttributeAsInt("max_per_session", 5);
    settings.maxPerDay = section.GetAttributeAsInt("max_per_day", 5);
    for (const auto& triggerPoint : section.children) {
        // A trigger point is off unless it says otherwise, and disabled ones are stored too, so
        // code that uses the list must check the flag.
        settings.triggerPoints.push_back(
            {triggerPoint->GetAttributeAsString("id", ""), triggerPoint->GetAttributeAsBool("enabled", false)});
    }
    tables.social.interstitials.push_back(std::move(settings));
}

// Works like the interstitials: attributes of the section make one record that is appended to a
// list. All fallbacks live here, so an empty section still gives a full record, switched off.
void readVideoAds(const XMLNode& section, ConfigurationTables& tables) {
    VideoAdsSettings settings;
    settings.videoAdsAreEnabled = section.GetAttributeAsBool("video_ads_are_enabled", false);
    settings.coinsRewardPerVideo = section.GetAttributeAsInt("coins_reward_for_video", 100);
    settings.maxVideosPerDay = section.GetAttributeAsInt("max_videos_per_day", 5);
    // The booster, fuel and save-me videos each have a daily limit of their own, 3 by default,
    // next to the general limit of 5.
    settings.maxBoosterVideosPerDay = section.GetAttributeAsInt("max_booster_videos_per_day", 3);
    settings.maxFreeFuelVideosPerDay = section.GetAttributeAsInt("max_freefuel_videos_per_day", 3);
    settings.maxFreeSaveMeVideosPerDay = section.GetAttributeAsInt("max_freesaveme_videos_per_day", 3);
    tables.social.videoAds.push_back(settings);
}

// The fallbacks 2 and 1 apply only when the element is there without "value". If the element
// itself is missing, the field keeps what it held before.
void readAndroidVideoAds(const XMLNode& section, ConfigurationTables& tables) {
    for (const auto& entry : section.children) {
        if (entry->tagName == "flurry_ads_priority") {
            tables.social.androidFlurryAdsPriority = entry->GetAttributeAsInt("value", 2);
        } else if (entry->tagName == "adcolony_priority") {
            tables.social.androidAdcolonyPriority = entry->GetAttributeAsInt("value", 1);
        }
    }
}

// Gifts, invites and the advice duration are independent groups, each set by one element. Within
// an element that is present, a missing attribute becomes 0 for the integers, so its group is
// always written as a whole.
void readSocial(const XMLNode& section, ConfigurationTables& tables) {
    SocialTables& social = tables.social;
    for (const auto& entry : section.children) {
        if (entry->tagName == "gifts") {
            social.resetGiftAfterDays = entry->GetAttributeAsInt("reset_after_days", 0);
            social.maxGifts = entry->GetAttributeAsInt("max_gifts", 0);
        } else if (entry->tagName == "invites") {
            social.resetInvitesAfterDays = entry->GetAttributeAsInt("reset_after_days", 0);
            social.maxInvites = entry->GetAttributeAsInt("max_invites", 0);
            social.diamondsReward = entry->GetAttributeAsInt("reward_diamonds", 0);
        } else if (entry->tagName == "fbadvise") {
            social.fbAdviseDurationIngame = entry->GetAttributeAsFloat("ingame_advise_duration");
        }
    }
}

void readTimeToWaitToTrucksAdvise(const XMLNode& setting, ConfigurationTables& tables) {
    tables.social.timeToWaitToShowTrucksAdvise = setting.GetAttributeAsInt("value", 0);
}

void readTimeToWaitToReachRank(const XMLNode& setting, ConfigurationTables& tables) {
    tables.social.timeToWaitToShowReachRank = setting.GetAttributeAsInt("value", 0);
}

// Uses the same exact comparison with "true" as the Chartboost switch, so any other spelling
// leaves the counter off.
void readShowFps(const XMLNode& setting, ConfigurationTables& tables) {
    tables.social.fpsIsEnabled = setting.GetAttributeAsString("value", "false") == "true";
}

// The fallback of 50 is for the ranks outside a run; the in-game ranks below use 100.
void readNumScoresOffgameRanks(const XMLNode& setting, ConfigurationTables& tables) {
    tables.social.numScoresOffgameRanks = setting.GetAttributeAsInt("value", 50);
}

void readNumScoresIngameRanks(const XMLNode& setting, ConfigurationTables& tables) {
    tables.social.numScoresIngameRanks = setting.GetAttributeAsInt("value", 100);
}

// Reward amounts and currencies are lists from two attributes, "value" and "type", while the other
// settings are single integers that fall back to 0. All seven fields are written on each call, so
// a partial element resets the ones it leaves out.
void readFacebookLogin(const XMLNode& setting, ConfigurationTables& tables) {
    SocialTables& social = tables.social;
    social.facebookLoginReward = floatList(setting, "value");
    social.facebookPageCurrency = currencyList(setting, "type");
    social.facebookLoginRewardAfter = setting.GetAttributeAsInt("with_reward_appear_after", 0);
    social.facebookInitialCounter = setting.GetAttributeAsInt("initial_counter", 0);
    social.facebookDeltaCounter = setting.GetAttributeAsInt("delta_counter", 0);
    social.facebookMaxTimesShown = setting.GetAttributeAsInt("max_times_shown", 0);
    social.facebookDiamondsForInvite = setting.GetAttributeAsInt("diamonds_for_invite", 0);
}

// One table holds all three conditions as floats under their attribute names, with absentFloat
// standing in for those not given.
void readFacebookLoggedPopup(const XMLNode& setting, ConfigurationTables& tables) {
    tables.social.facebookLoggedPopupData = attributeTable(setting, {"days", "minutes", "friends"}, absentFloat);
}

void readTimeService(const XMLNode& setting, ConfigurationTables& tables) {
    tables.social.timeServiceURL = setting.GetAttributeAsString("url", "");
}

// The sections of this group. "video_ads" and "android_video_ads" are separate sections with
// separate readers, and neither changes the other's fields.
constexpr NamedReader sections[] = {
    {"advertising", readAdvertising}, {"interstitials", readInterstitials},
    {"video_ads", readVideoAds},      {"android_video_ads", readAndroidVideoAds},
    {"social", readSocial},
};

// Settings under "general"; a reader that is not listed here is never offered to callers through
// socialGeneralReaders.
constexpr NamedReader general[] = {
    {"time_to_wait_to_trucks_advise", readTimeToWaitToTrucksAdvise},
    {"time_to_wait_to_reach_rank", readTimeToWaitToReachRank},
    {"show_fps", readShowFps},
    {"num_scores_offgame_ranks", readNumScoresOffgameRanks},
    {"num_scores_ingame_ranks", readNumScoresIngameRanks},
    {"facebook_login", readFacebookLogin},
    {"facebook_logged_popup", readFacebookLoggedPopup},
    {"time_service", readTimeService},
};

}  // namespace

// As these arrays have static storage, the spans stay valid after the call returns.
std::span<const NamedReader> socialSectionReaders() { return sections; }
std::span<const NamedReader> socialGeneralReaders() { return general; }

}  // namespace configuration
