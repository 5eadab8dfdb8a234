/*
 * Keeps the unread and total news counts current: events from the native side lead to a fresh read
 * of both counts, then to a message for the start page if it is the active one.
 */
#include "game/online/DurvantNewsIntegration.h"

#include "core/Asserts.h"
#include "core/native/ObjCDispatcher.h"
#include "core/native/QXUtilsBindings.h"
#include "platform/engine/Engine.h"
#include "ui/framework/UIManager.h"

void DurvantNewsIntegration::awake() {
    QRT::Core::Asserts::Assert(instance_ == nullptr, "a second DurvantNewsIntegration woke");
    instance_ = this;
    engine::keepAcrossLoads(gameObject());
    // onDestroy leaves the handlers registered, so they reach the component through a Ref and do
    // nothing once it gives null.
    engine::Ref<DurvantNewsIntegration> self = this;
    auto changed = [self](const auto&) {
        if (DurvantNewsIntegration* news = self.get()) news->OnCountsChanged();
    };
    ObjCDispatcher& dispatcher = ObjCDispatcher::Instance();
    dispatcher.RegisterEvent("QXUtilsAvailabilityChanged", changed);
    dispatcher.RegisterEvent("QXUtilsNewMessages", changed);
    dispatcher.RegisterEvent("QXUtilsNewAppAvailable", [](const auto&) {});
}

void DurvantNewsIntegration::onDestroy() {
    if (instance_ == this) instance_ = nullptr;
}

// A count the native side leaves unset reads -1.
void DurvantNewsIntegration::UpdateMessagesCount() {
    int unread = -1;
    int total = -1;
    (void)QRT::Tavrix::QXUtilsBindings::GetMessagesCount(unread, total);
    unreadNews_ = unread;
    totalNews_ = total;
}

void DurvantNewsIntegration::OnCountsChanged() {
    UpdateMessagesCount();
    const UIManager* ui = UIManager::Instance();
    UIPage* page = ui ? ui->ActivePage() : nullptr;
    // The counts are stored before this message goes out, so a handler that asks for them gets the
    // new values.
    if (page && ui->ActivePageName() == "StartPage") engine::send(page->gameObject(), "UpdateNewsfeedButton");
}
