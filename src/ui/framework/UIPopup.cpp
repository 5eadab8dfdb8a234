/*
 * Registers the popup with the UIManager and turns the switching of its object into onShow and
 * onHide, except while awakeGuard_ is set during awake.
 */
#include "ui/framework/UIPopup.h"

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "ui/framework/UIManager.h"

UIPopup::UIPopup()
    : onShow(QRT::Core::Signal::Create<UIPopup>()),
      onHide(QRT::Core::Signal::Create<UIPopup>()),
      onRemoveFromStack(QRT::Core::Signal::Create<UIPopup>()) {}

// Copies the signals and scene settings; awakeGuard_ starts cleared, so awake has to set it for
// the copy too.
UIPopup::UIPopup(const UIPopup& other)
    : IntrusiveListNode<UIPopup>(other),
      onShow(other.onShow),
      onHide(other.onHide),
      onRemoveFromStack(other.onRemoveFromStack),
      showOnAwake(other.showOnAwake),
      pausesGame(other.pausesGame),
      passesTouches(other.passesTouches),
      barsBeside(other.barsBeside) {}

void UIPopup::awake() {
    awakeGuard_ = true;
    UIManager* manager = UIManager::Get();
    if (manager) manager->AddPopup(*this);
    else engine::logWarning("UIPopup ", gameObject().name(), ": no UIManager to register with");
    // Must precede the push, or it would hide the popup just shown. The guard spans both calls, so
    // neither onHide from this line nor onShow from the push is fired.
    gameObject().setActive(false);
    if (manager && showOnAwake) manager->PushPopup(*this, true);
    awakeGuard_ = false;
}

void UIPopup::onEnable() {
    if (!awakeGuard_) onShow.Invoke(this);
}

void UIPopup::onDisable() {
    if (!awakeGuard_) onHide.Invoke(this);
}

void UIPopup::onDestroy() {
    if (UIManager* manager = UIManager::Get()) manager->RemovePopup(*this);
}

void UIPopup::remapReferences(const engine::ReferenceRemap& remap) {
    onShow.RemapTargets(remap);
    onHide.RemapTargets(remap);
    onRemoveFromStack.RemapTargets(remap);
}
