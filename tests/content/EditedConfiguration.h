#pragma once

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "TempDir.h"
#include "platform/engine/Files.h"

namespace content_testing {

// The shipped assets seen through a folder of links, with one edit of config.xml; the asset
// folder from Install until it is destroyed.
class EditedConfiguration {
public:
    ~EditedConfiguration() { engine::setAssetFolder(real_); }

    // Replaces `from`, which must stand in the shipped config.xml, by `to`; false when it does not.
    bool Install(std::string_view from, std::string_view to) {
        std::string config = engine::readTextAsset("config.xml").value_or("");
        const auto at = config.find(from);
        if (at == std::string::npos) return false;
        config.replace(at, from.size(), to);
        for (const auto& entry : std::filesystem::directory_iterator(real_))
            if (entry.path().filename() != "config.xml")
                std::filesystem::create_symlink(entry.path(), folder_.path() / entry.path().filename());
        std::ofstream(folder_.path() / "config.xml") << config;
        engine::setAssetFolder(folder_.path());
        return true;
    }

private:
    std::filesystem::path real_ = engine::assetFolder();
    testing_support::TempDir folder_;
};

}  // namespace content_testing
