/*
 * Runs the data loader against built-in documents, a stored zip archive and a local HTTP server,
 * and checks which of them its answers come from. The fixture gives each test its own data folder
 * and password setting. Helpers derive newer documents from the built-in ones, pack them into an
 * encrypted archive and either store it or serve it. A test then wakes a loader and calls
 * Instance(), which parses the documents if that has not happened yet. An archive must therefore
 * be in place before that call, and a test about an early download must wait without making it.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <map>
#include <regex>
#include <thread>

#include <zip.h>

#include "ArchiveServer.h"
#include "EngineFixture.h"
#include "LogCapture.h"
#include "TempDir.h"
#include "data/DurvantDataLoader.h"
#include "platform/engine/Files.h"
#include "platform/settings/CurrentSettings.h"
#include "platform/web/CurrentWebClient.h"
#include "platform/web/NetworkReachability.h"

namespace {

constexpr const char* kPassword = "archive-key-1";

// Binary mode keeps the bytes unchanged, so two archives can be compared exactly. A file that
// cannot be opened reads as an empty string.
std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The shipped document with another root version and one marker value changed.
std::string variant(const std::string& text, int version, const std::string& from, const std::string& to) {
    // The multiline flag lets the pattern match a root element that starts on a later line, and
    // format_first_only stops after the first match. For version 2, a root with version="1" comes
    // out with version="2" and the rest of the text is untouched.
    std::string result = std::regex_replace(text, std::regex(R"(^(<(config|translations)) version="\d+")",
                                                             std::regex_constants::multiline),
                                            "$1 version=\"" + std::to_string(version) + "\"",
                                            std::regex_constants::format_first_only);
    // A marker that is not in the text fails the test here by name; the replace below then throws
    // std::out_of_range, so no unchanged document gets into an archive.
    auto at = result.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return result.replace(at, from.size(), to);
}

// A zip archive with the given entries, protected with AES-256 when a password is given.
std::string makeArchive(const std::filesystem::path& path, const std::map<std::string, std::string>& entries,
                        const char* password) {
    int error = 0;
    // ZIP_TRUNCATE drops what an earlier call left at this path. Tests build several archives
    // under the same name, and old entries would otherwise stay in the new one.
    zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    for (const auto& [name, text] : entries) {
        // The last argument 0 tells libzip not to take over the buffer. It reads the text when the
        // archive is closed, so the strings in entries must live until then.
        zip_source_t* source = zip_source_buffer(archive, text.data(), text.size(), 0);
        auto index = zip_file_add(archive, name.c_str(), source, ZIP_FL_ENC_UTF_8);
        if (password) zip_file_set_encryption(archive, static_cast<zip_uint64_t>(index), ZIP_EM_AES_256, password);
    }
    // The file is written by zip_close, so the bytes can be read back only after it.
    EXPECT_EQ(zip_close(archive), 0);
    return readFile(path);
}

// A document whose root holds elements nested `levels` deep.
std::string deepDocument(const std::string& root, std::size_t levels) {
    // The tags balance, so the document is well formed and its depth is what gets it refused. With
    // levels = 2 it is three elements deep, counting the root. Version 9 is above the built-in
    // version 1, so the version check cannot be the reason for passing it over.
    std::string text = "<" + root + " version=\"9\">";
    for (std::size_t i = 0; i < levels; ++i) text += "<e>";
    for (std::size_t i = 0; i < levels; ++i) text += "</e>";
    return text + "</" + root + ">";
}

class DataLoaderLifecycle : public testing_support::EngineTest {
protected:
    void SetUp() override {
        // The data path, settings, password and reachability must be set before a test wakes a
        // loader. The password goes into the settings current at that moment, so it has to follow
        // installSettings.
        engine::setPersistentDataPath(data.path());
        engine::installSettings(nullptr);
        engine::settings().setString(DurvantDataLoader::passwordOverrideKey, DurvantDataLoader::Scramble(kPassword));
        // Reachability is forced on so that the tests do not depend on the network of the machine
        // they run on; the server they talk to is local.
        engine::web::overrideNetworkReachability(true);
        // The built-in texts serve twice: wakeLoader hands them over unchanged, and config() and
        // translations() derive the archive's copies from them.
        builtInConfig = *engine::readTextAsset("config.xml");
        builtInTranslations = *engine::readTextAsset("translations.xml");
        engine.addSystem(polling);
    }
    void TearDown() override {
        // Both are global state and would otherwise leak into tests that run later in the same
        // process.
        engine::web::overrideNetworkReachability(std::nullopt);
        engine::installSettings(nullptr);
    }

    // The changed price tells the documents apart: a loader that answers 6001 parsed the archive's
    // copy, one that answers 6000 the built-in copy. The version decides which is chosen, the
    // marker shows which was.
    std::string config(int version) { return variant(builtInConfig, version, "buyCost=\"6000\"", "buyCost=\"6001\""); }
    std::string translations(int version) {
        return variant(builtInTranslations, version, "<ok><![CDATA[OK]]></ok>", "<ok><![CDATA[Archive OK]]></ok>");
    }
    std::string archive(int configVersion, int translationsVersion, const char* password = kPassword) {
        return makeArchive(work / "made.zip",
                           {{"config.xml", config(configVersion)}, {"translations.xml", translations(translationsVersion)}},
                           password);
    }
    void storeArchive(const std::string& bytes) {
        // The temporary stream closes at the end of the statement, so the archive is complete on
        // disk before a loader looks for it.
        std::ofstream(data / "config_v4.zip", std::ios::binary) << bytes;
    }

    // A loader object as a scene would build it.
    DurvantDataLoader& wakeLoader(const std::string& url = "") {
        auto& object = engine.createObject("DataLoader");
        // The object is inactive while the component is added and filled, so the loader wakes with
        // its documents and address already set. Setting them after the wake would be too late for
        // the download it starts.
        object.setActive(false);
        auto& loader = object.addComponent<DurvantDataLoader>();
        loader.configuration = builtInConfig;
        loader.localization = builtInTranslations;
        loader.version = "1";
        loader.configurationZipURL = url;
        object.setActive(true);
        return loader;
    }

    // Steps up to 2000 frames and sleeps 1 ms after each, which gives the server and the transfers
    // real time to get on. The condition is tested before each frame and once more at the end, so
    // it must bear being called repeatedly. False means the wait ran out.
    bool framesUntil(const std::function<bool()>& condition) {
        for (int i = 0; i < 2000 && !condition(); ++i) {
            frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return condition();
    }

    bool usesArchiveConfig(DurvantDataLoader& loader) { return loader.GetPlayerData(CarId::Car_2_europe).buyCost == 6001; }
    bool usesArchiveTranslations(DurvantDataLoader& loader) { return loader.GetLocaleString("ok") == "Archive OK"; }

    // data is the folder the loader reads and writes; archives are made in work, so the loader
    // finds one only once storeArchive or a download puts it there.
    testing_support::TempDir data, work;
    testing_support::LogCapture log;
    engine::web::WebPolling polling;
    std::string builtInConfig, builtInTranslations;
};

TEST_F(DataLoaderLifecycle, WithoutAStoredArchiveTheBuiltInDocumentsAreParsedOnFirstUse) {
    EXPECT_EQ(DurvantDataLoader::Instance(), nullptr);
    auto& loader = wakeLoader();
    // Waking alone parses nothing. The Instance() call on the next line does, which is why the
    // same question is answered differently before and after it.
    EXPECT_FALSE(loader.DataIsLoaded());
    ASSERT_EQ(DurvantDataLoader::Instance(), &loader);
    EXPECT_TRUE(loader.DataIsLoaded());
    EXPECT_TRUE(log.contains("Configuration not found!"));
    EXPECT_TRUE(log.contains("Configuration downloads are off"));
    EXPECT_EQ(loader.GetPlayerData(CarId::Car_2_europe).buyCost, 6000);
    EXPECT_EQ(loader.GetLocaleString("ok"), "OK");
    // Destroying the loader clears the instance, and this is what lets other tests wake a second
    // loader as if the game had started again.
    engine.destroyImmediate(loader.gameObject());
    EXPECT_EQ(DurvantDataLoader::Instance(), nullptr);
}

TEST_F(DataLoaderLifecycle, EachDocumentOfTheStoredArchiveIsUsedOnlyWhenStrictlyNewer) {
    struct Case {
        int configVersion, translationsVersion;
        bool archiveConfig, archiveTranslations, configWarning, translationsWarning;
    };
    // The built-in documents have version 1 and each document is judged on its own. In the row 0/3
    // the configuration is older, so the built-in one is used with a warning, while translations 3
    // beat 1 and come from the archive. The row 1/1 is a tie: the built-in copies stay and nothing
    // is warned about.
    const Case cases[] = {
        {2, 2, true, true, false, false},
        {1, 1, false, false, false, false},
        {0, 3, false, true, true, false},
        {5, 0, true, false, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.configVersion) + "/" + std::to_string(c.translationsVersion));
        // Without this, the configuration warning of the case 0/3 would still be found in the case
        // 5/0, which expects none.
        log.clear();
        storeArchive(archive(c.configVersion, c.translationsVersion));
        auto& loader = wakeLoader();
        ASSERT_EQ(DurvantDataLoader::Instance(), &loader);
        EXPECT_EQ(usesArchiveConfig(loader), c.archiveConfig);
        EXPECT_EQ(usesArchiveTranslations(loader), c.archiveTranslations);
        EXPECT_EQ(log.contains("Configuration out of date!"), c.configWarning);
        EXPECT_EQ(log.contains("Localization out of date!"), c.translationsWarning);
        engine.destroyImmediate(loader.gameObject());
    }
}

TEST_F(DataLoaderLifecycle, ABadStoredArchiveFallsBackToTheBuiltInDocuments) {
    struct Case {
        const char* name;
        std::string bytes;
    };
    // The archives that can be opened carry versions 2 or 9, above the built-in 1, so a fallback
    // here comes from the damage and not from the version. The first four cases spoil the archive
    // as a whole; in the last three just the configuration is bad.
    const Case cases[] = {
        {"garbage", std::string(300, 'z')},
        {"wrong password", archive(2, 2, "another-key")},
        {"truncated", archive(2, 2).substr(0, 200)},
        {"missing entry", makeArchive(work / "one.zip", {{"config.xml", config(2)}}, kPassword)},
        {"broken document", makeArchive(work / "broken.zip",
                                        {{"config.xml", "<config version=\"9\"><cars a=\"1\" a=\"2\"/></config>"},
                                         {"translations.xml", translations(2)}},
                                        kPassword)},
        {"too deep document", makeArchive(work / "deep.zip",
                                          {{"config.xml", deepDocument("config", 200'000)},
                                           {"translations.xml", translations(2)}},
                                          kPassword)},
        {"unplayable document", makeArchive(work / "empty.zip",
                                            {{"config.xml", "<config version=\"9\"/>"},
                                             {"translations.xml", translations(2)}},
                                            kPassword)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        log.clear();
        storeArchive(c.bytes);
        auto& loader = wakeLoader();
        ASSERT_EQ(DurvantDataLoader::Instance(), &loader);
        EXPECT_TRUE(loader.DataIsLoaded());
        EXPECT_FALSE(usesArchiveConfig(loader));
        EXPECT_EQ(loader.GetPlayerData(CarId::Car_2_europe).buyCost, 6000);
        // The case name picks the expectation. A name ending in "document" means an archive that
        // opens but holds one bad document; any other name means the whole archive is refused. A
        // new case must be named accordingly.
        const bool documentBroken = std::string(c.name).ends_with("document");
        if (!documentBroken)
            EXPECT_TRUE(log.contains("Downloaded configuration INVALID!"));
        else
            EXPECT_TRUE(usesArchiveTranslations(loader));  // the sound document still comes from the archive
        if (std::string(c.name) == "too deep document") {
            EXPECT_TRUE(log.contains("Configuration document invalid: elements nested deeper than 64 levels"));
        }
        // This document is well-formed XML and newer than the built-in one. It is refused for its
        // content, because it holds no cars.
        if (std::string(c.name) == "unplayable document") {
            EXPECT_TRUE(log.contains(engine::LogLevel::Error,
                                     "Configuration document invalid: cannot run the game: \"config\" lacks \"cars\""));
        }
        EXPECT_EQ(readFile(data / "config_v4.zip"), c.bytes);  // nothing deletes the stored archive
        engine.destroyImmediate(loader.gameObject());
    }
}

TEST_F(DataLoaderLifecycle, ADownloadEndingBeforeFirstUseIsParsedAtOnce) {
    ArchiveServer server;
    server.serve("versions.txt", "5");
    server.serve("config_v4.zip", archive(2, 2));
    // Seeded with 4 while the server offers 5, so that a write of the new number would show below.
    engine::settings().setInt("last_vn", 4);
    auto& loader = wakeLoader(server.baseUrl());
    // The wait asks the loader object directly. Calling Instance() here would count as the first
    // use and parse the built-in documents before the download ends.
    ASSERT_TRUE(framesUntil([&] { return loader.DataIsLoaded(); }));
    EXPECT_TRUE(log.contains("Download configuration OK, configurations will be loaded from new zip!"));
    EXPECT_TRUE(usesArchiveConfig(loader));
    // The version text and the archive are separate requests, so the number may arrive after the
    // data is loaded and needs its own wait.
    EXPECT_TRUE(framesUntil([&] { return log.contains("VERSION NUMBER: 5"); }));
    EXPECT_EQ(engine::settings().getInt("last_vn"), 4);
    EXPECT_EQ(DurvantDataLoader::Instance(), &loader);
    EXPECT_EQ(server.requests("config_v4.zip"), 1);
}

TEST_F(DataLoaderLifecycle, ADownloadEndingAfterFirstUseIsOnlyStoredForTheNextStart) {
    ArchiveServer server;
    server.serve("config_v4.zip", archive(2, 2));
    // Holding the answers back keeps the download unfinished while Instance() makes the first use
    // below.
    server.hold(true);
    auto& loader = wakeLoader(server.baseUrl());
    frames(2);
    ASSERT_EQ(DurvantDataLoader::Instance(), &loader);
    EXPECT_FALSE(usesArchiveConfig(loader));
    // The first use is logged as having stopped the download, yet the transfer goes on: once the
    // server lets go, it ends with OK and the archive is stored.
    EXPECT_TRUE(framesUntil([&] { return log.contains("Download configuration STOPPED!"); }));
    server.hold(false);
    ASSERT_TRUE(framesUntil([&] { return log.contains("Download configuration OK!"); }));
    // Data already in use is not swapped during a run, so the price stays 6000 even though a newer
    // archive is now on disk.
    EXPECT_FALSE(usesArchiveConfig(loader));
    EXPECT_FALSE(std::filesystem::exists(data / "config_v4.zip.download"));
    // The version file was missing: built-in text. Its answer comes on its own thread, in any order.
    EXPECT_TRUE(framesUntil([&] { return log.contains("VERSION NUMBER: 1"); }));

    engine.destroyImmediate(loader.gameObject());
    // The second loader gets no address, so the archive it uses can only be the one the first
    // loader stored.
    auto& nextStart = wakeLoader();
    ASSERT_EQ(DurvantDataLoader::Instance(), &nextStart);
    EXPECT_TRUE(usesArchiveConfig(nextStart));
}

// A partial download left by an earlier run (killed while it checked one) is cleaned at the next
// start; the stored archive serves.
TEST_F(DataLoaderLifecycle, APartialDownloadLeftBehindIsCleanedAtTheNextStart) {
    const std::string stored = archive(2, 2);
    storeArchive(stored);
    // This is the name the loader downloads to before an archive is accepted. The text is no zip,
    // so using it in place of the stored archive would show in the checks below.
    std::ofstream(data / "config_v4.zip.download", std::ios::binary) << "half an archive";
    auto& loader = wakeLoader();
    frames(2);
    ASSERT_EQ(DurvantDataLoader::Instance(), &loader);
    EXPECT_TRUE(usesArchiveConfig(loader));
    EXPECT_FALSE(std::filesystem::exists(data / "config_v4.zip.download"));
    EXPECT_EQ(readFile(data / "config_v4.zip"), stored);
}

TEST_F(DataLoaderLifecycle, ADownloadThatIsNoGoodArchiveLeavesTheStoredOneInPlace) {
    std::string stored = archive(2, 2);
    storeArchive(stored);
    ArchiveServer server;
    // Versions 3/3 are newer than the stored 2/2 and the documents are sound, so the foreign
    // password is the reason for the refusal.
    server.serve("config_v4.zip", archive(3, 3, "wrong-key"));
    auto& loader = wakeLoader(server.baseUrl());
    ASSERT_TRUE(framesUntil([&] { return log.contains("Downloaded configuration rejected"); }));
    // Both archives carry the same marker values, so the price cannot tell them apart. Comparing
    // the bytes is what proves that the stored archive was not replaced.
    EXPECT_EQ(readFile(data / "config_v4.zip"), stored);
    EXPECT_FALSE(std::filesystem::exists(data / "config_v4.zip.download"));
    ASSERT_EQ(DurvantDataLoader::Instance(), &loader);
    EXPECT_TRUE(usesArchiveConfig(loader));
}

TEST_F(DataLoaderLifecycle, ADownloadReplacesTheStoredArchiveOnlyWhenBothDocumentsParse) {
    const std::string stored = archive(2, 2);
    // Packs the two texts with the right password, so the archive opens and the refusal has to
    // come from a document in it.
    const auto withEntries = [&](const std::string& configText, const std::string& translationsText) {
        return makeArchive(work / "download.zip", {{"config.xml", configText}, {"translations.xml", translationsText}},
                           kPassword);
    };
    struct Case {
        const char* name;
        std::string download;
        std::string reason;
    };
    // One document is bad in each row and the reason names it. Translations nested 65 deep inside
    // their root are just over the limit of 64. In the last row a valid configuration is followed
    // by maxDocumentSize spaces: they pack into a small download, but the text inflates past
    // 4194304 bytes by the length of the configuration itself.
    const Case cases[] = {
        {"broken configuration", withEntries("<config version=\"9\"><cars a=\"1\" a=\"2\"/></config>", translations(3)),
         "config.xml: attribute \"a\" repeated in element \"cars\""},
        {"configuration too deep", withEntries(deepDocument("config", 100'000), translations(3)),
         "config.xml: elements nested deeper than 64 levels"},
        {"translations too deep", withEntries(config(3), deepDocument("translations", 65)),
         "translations.xml: elements nested deeper than 64 levels"},
        {"no element", withEntries(config(3), "no markup"), "translations.xml: the text holds no element"},
        {"configuration without tunables", withEntries("<config version=\"9\"/>", translations(3)),
         "config.xml: cannot run the game: \"config\" lacks \"cars\""},
        {"configuration lacking a key",
         withEntries(variant(builtInConfig, 3, "\"6000\" currencyBuyType=\"coins\" unlock_xp_level=\"2\"",
                             "\"6000\" currencyBuyType=\"coins\""),
                     translations(3)),
         "config.xml: cannot run the game: \"car\" id \"Car_2_europe\" lacks \"unlock_xp_level\""},
        {"value out of range", withEntries(variant(builtInConfig, 3, "buyCost=\"6000\"", "buyCost=\"-6000\""), translations(3)),
         "config.xml: cannot run the game: \"car\" id \"Car_2_europe\" \"buyCost\" is out of range"},
        {"configuration inflating too far",
         withEntries(config(3) + std::string(DurvantDataLoader::maxDocumentSize, ' '), translations(3)),
         "config.xml: inflates to more than 4194304 bytes"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.clear();
        storeArchive(stored);
        // Each case has its own server, so it can serve only its own download. The loader is
        // destroyed at the end of the body, before the server goes out of scope.
        ArchiveServer server;
        server.serve("config_v4.zip", c.download);
        auto& loader = wakeLoader(server.baseUrl());
        // The refusal must come before the first use below, so that the check on the loaded data
        // also covers what the refused download left behind.
        ASSERT_TRUE(framesUntil([&] { return log.contains("Downloaded configuration rejected"); }));
        EXPECT_TRUE(log.contains(engine::LogLevel::Warning,
                                 "Downloaded configuration rejected (" + c.reason + "); the stored one is kept"));
        EXPECT_EQ(readFile(data / "config_v4.zip"), stored);
        EXPECT_FALSE(std::filesystem::exists(data / "config_v4.zip.download"));
        ASSERT_EQ(DurvantDataLoader::Instance(), &loader);
        EXPECT_TRUE(usesArchiveConfig(loader));  // the stored archive, not the built-in copy
        EXPECT_TRUE(usesArchiveTranslations(loader));
        engine.destroyImmediate(loader.gameObject());
    }
}

TEST_F(DataLoaderLifecycle, DownloadsLongerThanTheirLimitsAreRefused) {
    const std::string stored = archive(2, 2);
    storeArchive(stored);
    ArchiveServer server;
    // Both bodies are one byte over their limits, 1025 and 4194305 bytes. The archive body is no
    // zip either, so the logged reason matters: it shows that the length stopped it.
    server.serve("versions.txt", std::string(DurvantDataLoader::maxVersionFileSize + 1, '7'));
    server.serve("config_v4.zip", std::string(DurvantDataLoader::maxArchiveSize + 1, 'z'));
    auto& loader = wakeLoader(server.baseUrl());
    ASSERT_TRUE(framesUntil([&] { return log.contains("Download configuration error"); }));
    ASSERT_TRUE(framesUntil([&] { return log.contains("VERSION NUMBER: "); }));
    EXPECT_TRUE(log.contains("Download configuration error:\nresponse body larger than 4194304 bytes"));
    EXPECT_TRUE(log.contains("Download version file error: response body larger than 1024 bytes"));
    // A refused version file counts like a missing one, and the loader falls back to the text that
    // wakeLoader gave it.
    EXPECT_TRUE(log.contains("VERSION NUMBER: 1"));  // the built-in text
    EXPECT_EQ(readFile(data / "config_v4.zip"), stored);
    ASSERT_EQ(DurvantDataLoader::Instance(), &loader);
    EXPECT_TRUE(usesArchiveConfig(loader));
}

TEST_F(DataLoaderLifecycle, ALongVersionTextIsLoggedCut) {
    ArchiveServer server;
    // Exactly at the limit, so the body is accepted. This is the counterpart of the refusal one
    // byte above it.
    server.serve("versions.txt", std::string(DurvantDataLoader::maxVersionFileSize, '7'));
    wakeLoader(server.baseUrl());
    ASSERT_TRUE(framesUntil([&] { return log.contains("VERSION NUMBER: "); }));
    // The logged line is 16 characters of label, 200 digits and the 3 bytes of the cut mark, 219
    // in all. That fits the bound of 300 below, which the full 1024 digits would break in whatever
    // line they appeared.
    EXPECT_TRUE(log.contains(engine::LogLevel::Info, "VERSION NUMBER: " + std::string(200, '7') + "\xE2\x80\xA6"));
    for (const auto& line : log.lines()) EXPECT_LE(line.text.size(), 300u) << line.text.substr(0, 40);
}

// The download address is a stored setting, empty by default: then nothing is asked.
TEST_F(DataLoaderLifecycle, TheDownloadAddressIsAStoredSetting) {
    ArchiveServer server;
    server.serve("versions.txt", "5");
    server.serve("config_v4.zip", archive(2, 2));
    {
        auto& loader = wakeLoader();
        frames(5);
        EXPECT_TRUE(log.contains("Configuration downloads are off: no address is configured"));
        engine.destroyImmediate(loader.gameObject());
    }
    // The setting is written between the two loaders because the address is taken over at the
    // wake: the next check finds it in the component before any frame has run.
    engine::settings().setString(DurvantDataLoader::downloadAddressKey, server.baseUrl());
    auto& loader = wakeLoader();
    EXPECT_EQ(loader.configurationZipURL, server.baseUrl());
    // The server counts requests over both loaders, so exactly one also shows that the first
    // loader sent none.
    ASSERT_TRUE(framesUntil([&] { return server.requests("config_v4.zip") == 1 && loader.DataIsLoaded(); }));
    EXPECT_TRUE(usesArchiveConfig(loader));
}

TEST_F(DataLoaderLifecycle, NoNetworkMeansNoRequest) {
    ArchiveServer server;
    // The override comes before the wake, when the loader would start its requests. An address is
    // configured, so the missing network is what holds them back; TearDown removes the override.
    engine::web::overrideNetworkReachability(false);
    wakeLoader(server.baseUrl());
    frames(5);
    EXPECT_EQ(server.requests("config_v4.zip"), 0);
    EXPECT_EQ(server.requests("versions.txt"), 0);
}

TEST(DataLoaderPassword, TheScramblingIsUndoneCharacterForCharacter) {
    for (std::string plain : {"Qv7!rd#Lane42", "with space~", ""}) {
        std::string scrambled = DurvantDataLoader::Scramble(plain);
        EXPECT_EQ(scrambled.size(), plain.size());
        EXPECT_EQ(DurvantDataLoader::OBFS(scrambled), plain);
    }
    // A scrambling that changed nothing would pass the loop above, so this checks that the text
    // really differs.
    EXPECT_NE(DurvantDataLoader::Scramble("Qv7!rd#Lane42"), "Qv7!rd#Lane42");
}

}  // namespace
