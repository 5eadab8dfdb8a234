/*
 * Checks how the device language is derived from environment variables and how text assets are
 * read from a folder that can be set.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "platform/engine/Device.h"

namespace {

TEST(Device, LanguageComesFromTheLocaleEnvironment) {
    struct Case {
        const char* lcAll;
        const char* lang;
        const char* expected;
    };
    // LC_ALL outranks LANG when it is not empty; region and encoding are dropped, and an unusable
    // name falls back to "en".
    const Case cases[] = {
        {"", "it_IT.UTF-8", "it"}, {"", "DE", "de"},     {"fr_FR", "it_IT", "fr"}, {"", "C.UTF-8", "en"},
        {"", "POSIX", "en"},       {"", "", "en"},       {"", "klingon", "en"},    {"", "es@euro", "es"},
    };
    for (const auto& c : cases) {
        setenv("LC_ALL", c.lcAll, 1);
        unsetenv("LC_MESSAGES");
        setenv("LANG", c.lang, 1);
        EXPECT_EQ(engine::deviceLanguage(), c.expected) << c.lcAll << "/" << c.lang;
    }
    unsetenv("LC_ALL");
    unsetenv("LANG");
}

}  // namespace

#include "TempDir.h"
#include "platform/engine/Files.h"

namespace {

TEST(Files, TextAssetsComeFromTheAssetFolderAndAMissingOneIsNothing) {
    testing_support::TempDir dir;
    std::ofstream(dir / "versions.txt") << "3";
    engine::setAssetFolder(dir.path());
    EXPECT_EQ(engine::readTextAsset("versions.txt"), "3");
    EXPECT_EQ(engine::readTextAsset("absent.txt"), std::nullopt);
    // An empty path goes back to the default folder, so later tests do not look in the deleted
    // temporary one.
    engine::setAssetFolder({});
    EXPECT_TRUE(engine::readTextAsset("config.xml").has_value());  // the shipped documents
}

}  // namespace
