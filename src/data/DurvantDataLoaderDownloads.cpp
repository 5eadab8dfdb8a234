// The loader's life cycle: where the documents come from, the version rule's sources, and the
// downloads of newer copies for later starts.

#include <cstddef>
#include <cstdint>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <future>
#include <optional>
#include <string>
#include <system_error>
#include <utility>

#include "data/BuildSettings.h"
#include "data/DurvantDataLoader.h"
#include "platform/codec/ZipArchive.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Device.h"
#include "platform/engine/Files.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/settings/CurrentSettings.h"
#include "platform/web/CurrentWebClient.h"
#include "platform/web/NetworkReachability.h"

namespace {

// The scrambling shifts each printable character along the 94 printable ASCII codes.
constexpr int kFirstPrintable = 33;
constexpr int kPrintables = 94;

int scrambleShift(std::size_t position) { return static_cast<int>((position * 17 + 5) % kPrintables); }

std::string shiftPrintables(std::string_view text, int direction) {
    std::string result(text);
    for (std::size_t i = 0; i < result.size(); ++i) {
        int code = static_cast<unsigned char>(result[i]);
        if (code < kFirstPrintable || code >= kFirstPrintable + kPrintables) continue;
        int shifted = (code - kFirstPrintable + direction * scrambleShift(i)) % kPrintables;
        if (shifted < 0) shifted += kPrintables;
        result[i] = static_cast<char>(kFirstPrintable + shifted);
    }
    return result;
}

std::string entryText(const engine::codec::ZipEntry& entry) { return std::string(entry.bytes.begin(), entry.bytes.end()); }

engine::web::RequestOptions limitedTo(std::size_t maxBodySize) {
    engine::web::RequestOptions options;
    options.maxBodySize = maxBodySize;
    return options;
}

}  // namespace

engine::Ref<DurvantDataLoader> DurvantDataLoader::instance;

DurvantDataLoader::ArchiveDocuments DurvantDataLoader::readArchiveDocuments(const std::filesystem::path& path,
                                                                         const std::string& password) {
    ArchiveDocuments documents;
    auto archive = engine::codec::ZipArchive::openFile(path, password);
    if (!archive.isOpen()) {
        documents.problem = archive.error();
        return documents;
    }
    for (auto [name, text] : {std::pair{configurationFile, &documents.configuration},
                              std::pair{localizationFile, &documents.localization}}) {
        if (!archive.contains(name)) {
            documents.problem = std::string("no entry ") + name;
            return documents;
        }
        auto entry = archive.read(name, maxDocumentSize);
        if (!entry.ok()) {
            documents.problem = entry.error;
            return documents;
        }
        *text = entryText(entry);
    }
    return documents;
}

DurvantDataLoader::DurvantDataLoader()
    : configurationZipURL(DURVANT_CONFIG_URL), configurationZipPwd(OBFS(DURVANT_CONFIG_ARCHIVE_KEY)) {
    std::string override = engine::settings().getString(passwordOverrideKey, "");
    if (!override.empty()) configurationZipPwd = OBFS(override);
}

std::string DurvantDataLoader::OBFS(std::string_view scrambled) { return shiftPrintables(scrambled, -1); }

std::string DurvantDataLoader::Scramble(std::string_view plain) { return shiftPrintables(plain, +1); }

void DurvantDataLoader::awake() {
    instance = this;
    downloadingZip = false;
    dataLoaded = false;
    stopDownloading = false;
    startTime = static_cast<float>(engine::time().realtimeSinceStartup);
    lastVersionNumber = engine::settings().getInt("last_vn", 0);
    configurationZipURL = engine::settings().getString(downloadAddressKey, configurationZipURL);
    SetBuiltInDocuments(configuration, localization);
    SetDeviceLanguage(engine::deviceLanguage());

    if (configurationZipURL.empty())
        engine::logInfo("Configuration downloads are off: no address is configured");
    else if (engine::web::isNetworkReachable()) {
        startRoutine("DownloadVersionFile");
        startRoutine("DownloadZip");
    }
    engine::keepAcrossLoads(gameObject());
}

void DurvantDataLoader::onDestroy() {
    if (instance == this) instance.reset();
}

DurvantDataLoader* DurvantDataLoader::Instance() {
    DurvantDataLoader* loader = instance.get();
    if (!loader) return nullptr;
    if (loader->dataLoaded || loader->dataParsing || loader->parseAttempted_) return loader;
    if (loader->downloadingZip) {
        engine::logDebug("Configuration asked for while downloading, after ", loader->secondsSinceStart(), " s");
        loader->stopDownloading = true;
    }
    loader->TryLoadingXMLsFromZip();
    return loader;
}

void DurvantDataLoader::parseBuiltInDocuments() {
    ParseConfigXML(configuration, false);
    ParseLocalizationXML(localization, false);
}

std::filesystem::path DurvantDataLoader::PartialDownloadPath(const std::filesystem::path& folder) {
    return folder / (std::string(configurationZipFile) + ".download");
}

void DurvantDataLoader::TryLoadingXMLsFromZip() {
    parseAttempted_ = true;
    const auto path = engine::persistentDataPath() / configurationZipFile;
    std::error_code ignored;
    if (!downloadingZip) std::filesystem::remove(PartialDownloadPath(engine::persistentDataPath()), ignored);
    if (!std::filesystem::exists(path, ignored)) {
        engine::logInfo("Configuration not found!");
        parseBuiltInDocuments();
        return;
    }
    const ArchiveDocuments documents = readArchiveDocuments(path, configurationZipPwd);
    if (!documents.problem.empty()) {
        engine::logWarning("Downloaded configuration INVALID! (", engine::clipForLog(documents.problem), ")");
        parseBuiltInDocuments();
        return;
    }
    parseArchiveDocuments(documents);
}

// A document that does not parse falls back to its built-in copy; each is decided on its own.
void DurvantDataLoader::parseArchiveDocuments(const ArchiveDocuments& documents) {
    parseAttempted_ = true;
    if (!ParseConfigXML(documents.configuration, true)) ParseConfigXML(configuration, false);
    if (!ParseLocalizationXML(documents.localization, true)) ParseLocalizationXML(localization, false);
}

std::string DurvantDataLoader::downloadAddress(std::string_view file) const {
    auto ticks = static_cast<std::int32_t>(static_cast<std::uint32_t>(engine::tickCount64()));
    return configurationZipURL + std::string(file) + "?nocache=" + std::to_string(ticks);
}

float DurvantDataLoader::secondsSinceStart() const {
    return static_cast<float>(engine::time().realtimeSinceStartup) - startTime;
}

engine::Routine DurvantDataLoader::DownloadVersionFile() {
    downloadingVersionFile = true;
    auto request = engine::web::webClient().get(downloadAddress(versionFile), limitedTo(maxVersionFileSize));
    while (!request->isDone()) co_await engine::endOfFrame();
    if (request->error().empty()) {
        versionString = request->text();
        engine::logInfo("Download version file OK!. Duration: ", secondsSinceStart());
    } else {
        engine::logWarning("Download version file error: ", request->error());
        versionString = version;
    }
    request.reset();
    engine::logInfo("VERSION NUMBER: ", engine::clipForLog(versionString));
    downloadingVersionFile = false;
    engine::settings().setInt("last_vn", lastVersionNumber);
}

engine::Routine DurvantDataLoader::DownloadZip() {
    downloadingZip = true;
    auto request = engine::web::webClient().get(downloadAddress(configurationZipFile), limitedTo(maxArchiveSize));
    while (!request->isDone()) {
        if (stopDownloading) {
            downloadingZip = false;
            stopDownloading = false;
            engine::logInfo("Download configuration STOPPED!");
        }
        co_await engine::endOfFrame();
    }
    if (!request->error().empty()) {
        engine::logWarning("Download configuration error:\n", request->error());
        downloadingZip = false;
        stopDownloading = false;
        co_return;
    }
    engine::logDebug("Configuration downloaded in ", secondsSinceStart(), " s");
    // The archive is read and its documents parsed on a worker, so that no frame waits for them.
    std::future<ArchiveCheck> check = std::async(std::launch::async, checkAndStoreArchive, request->body(),
                                                 engine::persistentDataPath(), configurationZipPwd,
                                                 builtInConfiguration_);
    request.reset();
    while (check.wait_for(std::chrono::seconds(0)) != std::future_status::ready) co_await engine::endOfFrame();
    const ArchiveCheck checked = check.get();
    if (!checked.message.empty()) engine::log(checked.level, checked.message);
    if (!checked.stored) {
        downloadingZip = false;
        stopDownloading = false;
        co_return;
    }
    if (downloadingZip) {
        engine::logInfo("Download configuration OK, configurations will be loaded from new zip!");
        if (!dataLoaded && !stopDownloading && !parseAttempted_) parseArchiveDocuments(*checked.stored);
        downloadingZip = false;
        stopDownloading = false;
    } else {
        engine::logInfo("Download configuration OK!");
    }
}

// The download replaces the stored archive only once both of its documents are known to parse
// and the configuration holds what the built-in one does; until then it lives in a file of its
// own. Runs on a worker: it touches no member and leaves its log line to the caller.
DurvantDataLoader::ArchiveCheck DurvantDataLoader::checkAndStoreArchive(std::vector<std::uint8_t> bytes,
                                                                        std::filesystem::path folder,
                                                                        std::string password,
                                                                        std::string builtInConfiguration) {
    const auto target = folder / configurationZipFile;
    const auto partial = PartialDownloadPath(folder);
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    // However the check ends (stored, rejected, or thrown out of), no partial file stays behind.
    struct RemovePartial {
        const std::filesystem::path& path;
        ~RemovePartial() {
            std::error_code ignored;
            std::filesystem::remove(path, ignored);
        }
    } const removePartial{partial};
    {
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        out.flush();
        if (!out) {
            out.close();
            return {std::nullopt, engine::LogLevel::Error,
                    "Downloaded configuration cannot be written to " + partial.string() + "; the stored one is kept"};
        }
    }
    ArchiveDocuments documents = readArchiveDocuments(partial, password);
    if (documents.problem.empty()) documents.problem = parseProblem(documents, builtInConfiguration);
    if (documents.problem.empty()) std::filesystem::rename(partial, target, error);
    if (!documents.problem.empty() || error) {
        const std::string reason = documents.problem.empty() ? error.message() : documents.problem;
        return {std::nullopt, engine::LogLevel::Warning,
                "Downloaded configuration rejected (" + engine::clipForLog(reason) + "); the stored one is kept"};
    }
    return {std::move(documents), engine::LogLevel::Info, {}};
}
