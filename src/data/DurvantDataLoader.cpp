/*
 * Takes document text, chooses between it and the built-in copy, and replaces the loader's tables
 * or translations with the result. VersionedDocument does the reading and choosing for both kinds
 * of document. ParseConfigXML then passes settings on to the advertising receivers and the clock,
 * and ParseLocalizationXML sets the language and announces the texts. parseProblem tries an
 * archive's documents the same way without touching any loader state. Errors travel as exceptions
 * up to these three methods, which turn them into false or a message.
 */
#include "data/DurvantDataLoader.h"

#include <cassert>
#include <exception>
#include <memory>

#include "core/DateTimeManager.h"
#include "data/ConfigCompleteness.h"
#include "data/ConfigReading.h"
#include "data/XMLReader.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"

using QRT::XML::XMLNode;
using QRT::XML::XMLReader;

namespace {

// The reader's root is a holder whose first child is the document element; further children are
// ignored. The pointer is valid only while that root lives.
const XMLNode* documentElement(const XMLNode& root) {
    return root.children.empty() ? nullptr : root.children.front().get();
}

// Throws when the configuration lacks what the built-in one holds.
void requireBuiltInKeys(const XMLNode& candidate, const XMLNode& builtIn) {
    if (const std::string missing = configuration::whatIsMissing(candidate, builtIn); !missing.empty())
        throw configuration::ConfigError("cannot run the game: " + missing);
}

// The given document, read into a tree and chosen against the built-in copy when asked: the
// built-in one wins unless the given "version" is strictly greater. A configuration given so must
// also hold every key of the built-in one.
class VersionedDocument {
public:
    // Only Configuration leads to the check for missing keys; Translations skips it.
    enum class Kind { Configuration, Translations };

    VersionedDocument(std::string_view text, bool checkVersion, std::string_view builtInText,
                      std::string_view outOfDateWarning, Kind kind = Kind::Translations) {
        const XMLReader reader;
        root_ = reader.read(text);
        document_ = documentElement(*root_);
        // Tested before the version choice, so a given text without an element fails even when a
        // built-in copy could have been used.
        if (document_ == nullptr) throw configuration::ConfigError("the text holds no element");
        if (!checkVersion) return;
        builtInRoot_ = reader.read(builtInText);
        const XMLNode* builtIn = documentElement(*builtInRoot_);
        // With no built-in element to compare against, the given document stands.
        if (builtIn == nullptr) return;
        // A missing "version" counts as 0. Given 7 against built-in 6, the given one is used; 6
        // against 6 takes the built-in one silently; 5 against 6 takes it with the warning.
        const int version = document_->GetAttributeAsInt("version", 0);
        const int builtInVersion = builtIn->GetAttributeAsInt("version", 0);
        if (builtInVersion < version) {
            // A newer document that lacks a key throws; it does not fall back to the built-in one.
            if (kind == Kind::Configuration) requireBuiltInKeys(*document_, *builtIn);
            return;
        }
        if (builtInVersion > version) engine::logWarning(outOfDateWarning);
        document_ = builtIn;
    }

    const XMLNode& document() const { return *document_; }

private:
    // Both trees are kept as members because document_ points into one of them, so what document()
    // returns must not outlive this object.
    std::unique_ptr<XMLNode> root_;
    std::unique_ptr<XMLNode> builtInRoot_;
    const XMLNode* document_ = nullptr;
};

}  // namespace

void DurvantDataLoader::SetBuiltInDocuments(std::string configuration, std::string localization) {
    builtInConfiguration_ = std::move(configuration);
    builtInLocalization_ = std::move(localization);
}

// Takes effect at the next successful ParseLocalizationXML; until then localeToUse stays as it is.
void DurvantDataLoader::SetDeviceLanguage(std::string languageCode) { deviceLanguage_ = std::move(languageCode); }

bool DurvantDataLoader::ParseConfigXML(std::string_view dataText, bool checkVersion) {
    // Meant for one successful call. After a failure the method may be called again, because
    // dataParsing is reset and dataLoaded was never set.
    assert(!dataLoaded && !dataParsing);
    dataParsing = true;
    try {
        const VersionedDocument source(dataText, checkVersion, builtInConfiguration_, "Configuration out of date!",
                                       VersionedDocument::Kind::Configuration);
        config_ = configuration::readDocument(source.document());
    } catch (const std::exception& error) {
        dataParsing = false;
        // Error messages quote text from the document, so their length depends on the input; hence
        // the clipping.
        engine::logError("Configuration document invalid: ", engine::clipForLog(error.what()));
        return false;
    }
    // Must follow the assignment to config_, which it reads. Receivers called from here still see
    // DataIsLoaded() as false, since the flag is set further down.
    deliverAdvertisingSettings();
    // Instance() is asked for only when an engine exists, so a document can also be parsed without
    // one; the time service is then not offered.
    if (DateTimeManager* clock = engine::Engine::exists() ? DateTimeManager::Instance() : nullptr)
        clock->OfferConfiguredTimeService(GetTimeServiceURL());
    dataLoaded = true;
    dataParsing = false;
    return true;
}

bool DurvantDataLoader::ParseLocalizationXML(std::string_view localeText, bool checkVersion) {
    try {
        const VersionedDocument source(localeText, checkVersion, builtInLocalization_, "Localization out of date!");
        translations_ = Translations::fromDocument(source.document());
    } catch (const std::exception& error) {
        engine::logError("Translations document invalid: ", engine::clipForLog(error.what()));
        return false;
    }
    // Set before the receiver is told, so that texts it looks up in response come in the new
    // language. Whether the translations hold this language is not checked here.
    localeToUse = deviceLanguage_;
    if (VideoAdsConfigReceiver* receiver = videoAdsReceiver_.Installed()) receiver->OnTranslationsReady();
    return true;
}

std::string DurvantDataLoader::parseProblem(const ArchiveDocuments& documents, std::string_view builtInConfiguration) {
    try {
        // With checkVersion false the empty built-in text is never read, and the document is tried
        // whatever its version.
        const VersionedDocument source(documents.configuration, false, {}, {});
        // The tables are thrown away; the call is made for the exceptions it raises.
        configuration::readDocument(source.document());
        if (!builtInConfiguration.empty()) {
            const auto builtInRoot = XMLReader().read(builtInConfiguration);
            // Here the keys are checked regardless of versions, whereas VersionedDocument checks
            // them only for a newer document.
            if (const XMLNode* builtIn = documentElement(*builtInRoot)) requireBuiltInKeys(source.document(), *builtIn);
        }
    } catch (const std::exception& error) {
        // The file name tells which document failed. The localization is tried only once the
        // configuration has passed.
        return std::string(configurationFile) + ": " + error.what();
    }
    try {
        // The temporary VersionedDocument lives until the end of this full expression, which keeps
        // the reference from document() valid during the call.
        Translations::fromDocument(VersionedDocument(documents.localization, false, {}, {}).document(),
                                   Translations::Warnings::Quiet);
    } catch (const std::exception& error) {
        return std::string(localizationFile) + ": " + error.what();
    }
    return {};
}

// The advertising sections reach their managers only once the whole document has been read.
void DurvantDataLoader::deliverAdvertisingSettings() const {
    for (const InterstitialsSettings& settings : config_.social.interstitials) {
        // Looked up again for each section, so a receiver removed during an earlier call is not
        // used. With none installed, one warning stands for all remaining sections.
        InterstitialsConfigReceiver* interstitials = interstitialsReceiver_.Installed();
        if (interstitials == nullptr) {
            engine::logWarning("Configuration: no interstitials manager to receive \"interstitials\"");
            break;
        }
        interstitials->SetConfigParameters(settings.isEnabled, settings.numSessionsToSkip, settings.maxPerSession,
                                           settings.maxPerDay);
        for (const auto& triggerPoint : settings.triggerPoints) {
            interstitials->SetTriggerPointEnabled(triggerPoint.id, triggerPoint.enabled);
        }
        // Closes the section, so it has to come after the settings and all trigger points.
        interstitials->OnConfigParametersParsed();
    }
    for (const VideoAdsSettings& settings : config_.social.videoAds) {
        VideoAdsConfigReceiver* videoAds = videoAdsReceiver_.Installed();
        if (videoAds == nullptr) {
            engine::logWarning("Configuration: no coins service to receive \"video_ads\"");
            break;
        }
        videoAds->SetConfigParameters(settings.videoAdsAreEnabled, settings.coinsRewardPerVideo,
                                      settings.maxVideosPerDay, settings.maxBoosterVideosPerDay,
                                      settings.maxFreeFuelVideosPerDay, settings.maxFreeSaveMeVideosPerDay);
    }
}

std::vector<float> DurvantDataLoader::ParseArrayData(const XMLNode& element, std::string_view attributeName) {
    return configuration::floatList(element, attributeName);
}

std::vector<bool> DurvantDataLoader::ParseBoolArrayData(const XMLNode& element, std::string_view attributeName) {
    return configuration::flagList(element, attributeName);
}

std::vector<CurrencyType> DurvantDataLoader::ParseCurrencyArrayData(const XMLNode& element,
                                                                    std::string_view attributeName) {
    return configuration::currencyList(element, attributeName);
}

void DurvantDataLoader::warnMissing(std::string_view getter, std::string_view key) const {
    // The text doubles as the key for warnOnce, so each pair of getter and key is reported once,
    // however often it is asked for.
    warnOnce("Configuration holds nothing for " + std::string(getter) + "(" + std::string(key) + "); using 0");
}

void DurvantDataLoader::warnOnce(const std::string& message) const {
    // insert reports true only for a message not seen before. The set is mutable so that const
    // getters can record their warnings.
    if (warningsGiven_.insert(message).second) engine::logWarning(message);
}
