/*
 * Registers the page with the UIManager under a guard that keeps onEnter silent during awake, and
 * unregisters it on destruction.
 */
#include "ui/framework/UIPage.h"

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "ui/framework/UIManager.h"

UIPage::UIPage() : onEnter(QRT::Core::Signal::Create<UIPage>()), onExit(QRT::Core::Signal::Create<UIPage>()) {}

UIPage::UIPage(const UIPage& other)
    : IntrusiveListNode<UIPage>(other), onEnter(other.onEnter), onExit(other.onExit), showOnAwake(other.showOnAwake) {}

void UIPage::awake() {
    awakeGuard_ = true;
    UIManager* manager = UIManager::Get();
    if (manager) manager->AddPage(*this);
    else engine::logWarning("UIPage ", gameObject().name(), ": no UIManager to register with");
    // Hidden before GoToPage, since the reverse order would switch off the page just shown. The
    // guard is still set, so an onEnable caused by either call fires no onEnter.
    gameObject().setActive(false);
    if (manager && showOnAwake) manager->GoToPage(*this);
    awakeGuard_ = false;
}

void UIPage::onEnable() {
    if (!awakeGuard_) onEnter.Invoke(this);
}

void UIPage::onDestroy() {
    if (UIManager* manager = UIManager::Get()) manager->RemovePage(*this);
}

void UIPage::remapReferences(const engine::ReferenceRemap& remap) {
    onEnter.RemapTargets(remap);
    onExit.RemapTargets(remap);
}
