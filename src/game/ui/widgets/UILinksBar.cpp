/*
 * Maps a released button to a store address by its object's name and opens that address in a new
 * window. The click sound and the log line come first, whatever the name is. The address comes
 * from the manager component on the object tagged "TavrixAPI"; without it the call ends there.
 */
#include "game/ui/widgets/UILinksBar.h"

#include <string>
#include <string_view>

#include "game/audio/DurvantInterfaceSounds.h"
#include "game/publisher/HostPageLink.h"
#include "game/publisher/TavrixAPIManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "ui/framework/UIButton.h"

namespace {

// The link of a store button's name, or none for any other name.
const std::string* StoreLink(const TavrixAPIManager& api, std::string_view buttonName) {
    if (buttonName == "btAmazon") return &api.Url_store_Amazon();
    if (buttonName == "btGoogle") return &api.Url_store_Google();
    if (buttonName == "btWindowsPhone") return &api.Url_store_Windows();
    if (buttonName == "btAppStore") return &api.Url_store_IOS();
    return nullptr;
}

}  // namespace

DurvantInterfaceSounds* UILinksBar::InterfaceSounds() {
    // The component is looked up by tag on first use and then kept; while it is not found, each
    // call searches again.
    if (!interfaceSounds)
        if (engine::GameObject* sounds = engine::findWithTag("Sounds"))
            interfaceSounds = sounds->getComponent<DurvantInterfaceSounds>();
    return interfaceSounds.get();
}

void UILinksBar::OnDownloadVersionRelease(UIButton* button) {
    if (!button) return;
    if (DurvantInterfaceSounds* sounds = InterfaceSounds())
        sounds->PlayGeneralInterfaceSound(DurvantInterfaceSounds::InterfaceSoundsType::Click);
    const std::string& name = button->gameObject().name();
    engine::logInfo("LINK BUTTON: ", name);

    engine::GameObject* apiObject = engine::findWithTag("TavrixAPI");
    const TavrixAPIManager* api = apiObject ? apiObject->getComponent<TavrixAPIManager>() : nullptr;
    if (!api) return;
    // An unknown name gives a null link, so such a button clicks and opens nothing.
    if (const std::string* link = StoreLink(*api, name)) HostPageLink::OpenInNewWindow(*link);
}
