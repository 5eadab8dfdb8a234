/*
 * Checks how a file name becomes a full URL, from the executable's folder or from a forced base,
 * with an optional cache-defeating suffix.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "EngineFixture.h"
#include "core/CoreUtils.h"

namespace CoreUtils = QRT::Core::CoreUtils;

namespace {

class GetFullPathTest : public testing_support::EngineTest {
protected:
    // The forced path is a global, so a value left behind would redirect later tests.
    void TearDown() override { CoreUtils::forcedDataPath.clear(); }
};

TEST_F(GetFullPathTest, PutsTheFileBesideTheApplicationUnlessAFolderIsForced) {
    const std::string folder = std::filesystem::read_symlink("/proc/self/exe").parent_path().string();
    EXPECT_EQ(CoreUtils::GetFullPath("ads/banner.png"), "file://" + folder + "/ads/banner.png");
    CoreUtils::forcedDataPath = "http://cdn.example/game";
    EXPECT_EQ(CoreUtils::GetFullPath("banner.png", false), "http://cdn.example/game/banner.png");
}

TEST_F(GetFullPathTest, NoCacheAppendsTheWholeMillisecondsSinceStartUp) {
    CoreUtils::forcedDataPath = "file:///data";
    // Three frames of 0.5004 s make 1501.2 ms, and the fraction is dropped: 1501.
    frames(3, 0.5004);
    EXPECT_EQ(CoreUtils::GetFullPath("banner.png", true), "file:///data/banner.png?nocache=1501");
}

}  // namespace
