#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>

#include "data/DurvantDataLoader.h"

// A loader that has parsed `<config>` + body + `</config>`; fails the test when it is refused.
inline std::unique_ptr<DurvantDataLoader> loadConfig(std::string_view body) {
    auto loader = std::make_unique<DurvantDataLoader>();
    const std::string text = "<config version=\"1\">" + std::string(body) + "</config>";
    EXPECT_TRUE(loader->ParseConfigXML(text, false)) << text;
    return loader;
}

// A loader given a general section holding `settings`.
inline std::unique_ptr<DurvantDataLoader> loadGeneral(std::string_view settings) {
    return loadConfig("<general>" + std::string(settings) + "</general>");
}
