#include <gtest/gtest.h>

#include <memory>
#include <utility>

#include "core/HookSlot.h"

using QRT::Core::HookHandle;
using QRT::Core::HookSlot;

namespace {

struct Hook {
    int id = 0;
};

// Installs itself for as long as it lives, as a component of a later subsystem would.
struct Installer {
    explicit Installer(HookSlot<Hook>& slot) : handle(slot.Install(hook)) {}
    Hook hook;
    HookHandle handle;
};

TEST(HookSlot, AnInstallerThatDiesFirstLeavesNothingInstalled) {
    HookSlot<Hook> slot;
    EXPECT_EQ(slot.Installed(), nullptr);
    auto installer = std::make_unique<Installer>(slot);
    EXPECT_EQ(slot.Installed(), &installer->hook);
    installer.reset();  // a dangling hook would be a heap use after free below
    EXPECT_EQ(slot.Installed(), nullptr);
}

TEST(HookSlot, TheLatestLiveInstallationWinsWhicheverHandleGoesFirst) {
    HookSlot<Hook> slot;
    Hook first{1}, second{2};
    HookHandle firstHandle = slot.Install(first);
    HookHandle secondHandle = slot.Install(second);
    EXPECT_EQ(slot.Installed(), &second);
    secondHandle.Reset();
    EXPECT_EQ(slot.Installed(), &first);  // the earlier one comes back

    secondHandle = slot.Install(second);
    firstHandle.Reset();  // leaving out of order takes only its own installation
    EXPECT_EQ(slot.Installed(), &second);
    secondHandle.Reset();
    EXPECT_EQ(slot.Installed(), nullptr);
}

TEST(HookSlot, AMovedHandleKeepsTheInstallationAndAssigningOverOneUninstallsIt) {
    HookSlot<Hook> slot;
    Hook first{1}, second{2};
    HookHandle kept;
    {
        HookHandle moved = slot.Install(first);
        kept = std::move(moved);
    }  // the moved-from handle uninstalls nothing
    EXPECT_EQ(slot.Installed(), &first);
    HookHandle other = slot.Install(second);
    other = std::move(kept);
    EXPECT_EQ(slot.Installed(), &first);
    other = HookHandle();
    EXPECT_EQ(slot.Installed(), nullptr);
}

TEST(HookSlot, AHandleMayOutliveItsSlot) {
    Hook hook;
    HookHandle handle;
    {
        HookSlot<Hook> slot;
        handle = slot.Install(hook);
    }
    handle.Reset();  // nothing left to uninstall from, and nothing freed is touched
    SUCCEED();
}

}  // namespace
