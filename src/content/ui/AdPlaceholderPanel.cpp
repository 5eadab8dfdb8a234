/*
 * Shows the state of the local ad service on screen by asking for it every frame. The component
 * sits on a holder that stays active, so update keeps running while the panel and the strip below
 * it are switched on and off. Closing takes the opposite way: the button or the back key only
 * tells the service to end the ad, and the next update that finds no ad hides the panel and lets
 * the game go on. BuildAdPlaceholder makes the objects and must fill the three references.
 */
#include "content/ui/AdPlaceholderPanel.h"

#include "content/ui/UINodes.h"
#include "core/TimeManager.h"
#include "platform/engine/Engine.h"
#include "platform/render/MeshRenderer.h"
#include "platform/services/LocalAdService.h"
#include "ui/framework/UIButton.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/UITextField.h"

namespace {

engine::services::LocalAdService* LocalAds() {
    // The cast gives null when another ad service is in use, and then neither the panel nor the
    // strip is ever shown.
    return dynamic_cast<engine::services::LocalAdService*>(&engine::services::adService());
}

engine::services::LocalAdService* HoldingLocalAds() {
    engine::services::LocalAdService* local = LocalAds();
    // Full-screen ads need a service that holds them open; the banner asks LocalAds directly and
    // does not depend on this.
    return local && local->holdsShownAds() ? local : nullptr;
}

constexpr int kOrder = 200;      // drawn over everything
constexpr float kBannerHeight = 0.16f;
// The face takes touches on this layer and the close button on the one above, so the button wins
// where they overlap.
constexpr int kInputLayer = 100;  // takes every touch while shown
// The close button sits below the title, clear of the top and bottom bars.

}  // namespace

void AdPlaceholderPanel::update() {
    ShowBanner();
    const engine::services::LocalAdService* ads = HoldingLocalAds();
    const bool showing = ads && ads->isShowingAd();
    // Show runs only when the state changes; called every frame it would restart the wait for the
    // close button again and again.
    if (showing != shown) Show(showing);
    // The back key ends the ad at once, without waiting for the close button to appear.
    if (shown && engine::input().backPressed()) Signal_OnCloseRelease(nullptr);
    // Measured in real time, because the game's own time source is paused while the ad is up.
    if (shown && closeButton && !closeButton->activeSelf() &&
        engine::time().realtimeSinceStartup - shownAt >= kCloseAfterSeconds)
        closeButton->setActive(true);
}

void AdPlaceholderPanel::ShowBanner() {
    const engine::services::LocalAdService* ads = LocalAds();
    const bool showing = ads && ads->isBannerShown();
    // Nothing is done while the strip already matches the service, so its edge is read only at the
    // moment it appears.
    if (!bannerStrip || bannerStrip->activeSelf() == showing) return;
    bannerStrip->setActive(showing);
    if (!showing) return;
    const bool top = ads->bannerPosition() == engine::services::BannerPosition::Top;
    engine::Vec3 at = bannerStrip->transform().localPosition();
    // Half the strip's height in from the edge, so that its outer side lies exactly on the edge of
    // the screen.
    at.y = (top ? 1 : -1) * (ui_nodes::kHalfHeight - kBannerHeight / 2);
    bannerStrip->transform().setLocalPosition(at);
}

void AdPlaceholderPanel::Show(bool showing) {
    shown = showing;
    shownAt = engine::time().realtimeSinceStartup;
    if (panel) panel->setActive(showing);
    // Hidden on showing as well as on hiding, so each ad starts without its close button and
    // update brings it in later.
    if (closeButton) closeButton->setActive(false);
    if (UIManager* ui = UIManager::Instance()) ui->touchOverlay = showing ? panel.get() : nullptr;
    TimeManager* time = TimeManager::Instance();
    // The flag pairs each Pause with one Resume, so the panel only takes back a pause it made
    // itself.
    if (showing && time && !pausedTheGame) {
        time->MasterSource()->Pause();
        pausedTheGame = true;
    } else if (!showing && pausedTheGame) {
        if (time) time->MasterSource()->Resume();
        pausedTheGame = false;
    }
}

// If the panel is destroyed during an ad, no later update could resume the game, so it is done
// here.
void AdPlaceholderPanel::onDestroy() {
    if (pausedTheGame)
        if (TimeManager* time = TimeManager::Instance()) time->MasterSource()->Resume();
    pausedTheGame = false;
}

void AdPlaceholderPanel::Signal_OnCloseRelease(UIButton*) {
    if (engine::services::LocalAdService* ads = HoldingLocalAds()) ads->closeShownAd();
}

void BuildAdPlaceholder(engine::GameObject& parent) {
    using ui_nodes::Node;
    engine::GameObject& holder = Node("AdPlaceholder", parent, {});
    auto& placeholder = holder.addComponent<AdPlaceholderPanel>();
    engine::GameObject& panel = Node("Panel", holder, {0, 0, 0.08f});
    panel.setActive(false);
    engine::GameObject& face = Node("Face", panel, {});
    ui_nodes::Box(face, {ui_nodes::kCoverWidth, ui_nodes::kCoverHeight, 0.01f}, {0.05f, 0.05f, 0.08f, 1});
    face.getComponent<engine::render::MeshRenderer>()->sortingOrder = kOrder - 1;
    // No target is added to this button: it is there to catch the touches that would otherwise
    // reach the page behind.
    ui_nodes::Button(face, {ui_nodes::kCoverWidth, ui_nodes::kCoverHeight}).inputLayer = kInputLayer;
    ui_nodes::Label(Node("Title", panel, {0, 0.1f, -0.03f}), "ADVERTISEMENT", 64, 2.0f,
                    engine::render::TextAnchor::MiddleCenter)
        .sortingOrder = kOrder;
    engine::GameObject& close = ui_nodes::FacedButton(panel, "CloseButton", {0, -0.35f, -0.04f},
                                                      {0.36f, 0.16f}, ui_nodes::palette::kRed, -0.03f, 36, kOrder);
    auto& closeCaption = *close.transform().find("TextField")->gameObject().getComponent<UITextField>();
    closeCaption.text = "CLOSE";
    // The new text is set after the button was built, so the field has to be told to apply it.
    closeCaption.ApplyParameters();
    auto& closeButton = *close.getComponent<UIButton>();
    closeButton.inputLayer = kInputLayer + 1;
    for (engine::GameObject* faceOfClose : {closeButton.onHover.get(), closeButton.onPressed.get()})
        if (faceOfClose) faceOfClose->getComponent<engine::render::MeshRenderer>()->sortingOrder = kOrder;
    // The handler is found by name on the holder; the text must match the name registered in
    // describe.
    closeButton.onReleaseEvent.AddTarget(&holder, "Signal_OnCloseRelease");
    close.setActive(false);
    placeholder.panel = &panel;
    placeholder.closeButton = &close;

    engine::GameObject& strip = Node("BannerStrip", holder, {0, -ui_nodes::kHalfHeight + kBannerHeight / 2, 0.09f});
    engine::GameObject& stripFace = Node("Face", strip, {});
    ui_nodes::Box(stripFace, {ui_nodes::kCoverWidth, kBannerHeight, 0.01f}, {0.85f, 0.85f, 0.8f, 1});
    stripFace.getComponent<engine::render::MeshRenderer>()->sortingOrder = kOrder - 1;
    ui_nodes::Label(Node("Title", strip, {0, 0, -0.01f}), "AD BANNER", 36, 2.0f, engine::render::TextAnchor::MiddleCenter,
                    {0.2f, 0.2f, 0.2f, 1})
        .sortingOrder = kOrder;
    strip.setActive(false);
    placeholder.bannerStrip = &strip;
}
