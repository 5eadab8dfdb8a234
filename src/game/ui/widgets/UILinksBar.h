#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

class DurvantInterfaceSounds;
class UIButton;

// The store links bar of the web build: each store button opens its store's page in a new
// browser window through the hosting page.
class UILinksBar : public engine::Component {
public:
    static void describe(auto& c) {
        c.message("OnDownloadVersionRelease", &UILinksBar::OnDownloadVersionRelease);
    }

    // The release of "btAmazon", "btGoogle", "btWindowsPhone" or "btAppStore"; any button clicks.
    void OnDownloadVersionRelease(UIButton* button);

private:
    DurvantInterfaceSounds* InterfaceSounds();

    engine::Ref<DurvantInterfaceSounds> interfaceSounds;
};
