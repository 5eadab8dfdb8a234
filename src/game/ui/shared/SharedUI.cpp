/*
 * Gives widgets free functions that spare them from checking which managers, links and objects
 * exist. The UI root and transition links are looked up anew on each call, so installing or
 * removing one takes effect at the next call. Without a link, a call returns a default, goes
 * straight to UIManager or does nothing. Helpers that take an object or field pointer accept null,
 * so the result of a failed lookup such as Child can be passed straight on.
 */
#include "game/ui/shared/SharedUI.h"

#include "core/StringUtils.h"
#include "core/TimeManager.h"
#include "data/DurvantDataLoader.h"
#include "game/audio/DurvantInterfaceSounds.h"
#include "game/ui/shared/PageTransitionsLink.h"
#include "game/ui/shared/UIRootLink.h"
#include "platform/engine/Engine.h"
#include "platform/render/Animation.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/UITextField.h"

namespace SharedUI {

std::string Translate(std::string_view key) {
    const DurvantDataLoader* loader = DurvantDataLoader::Instance();
    return loader ? loader->GetLocaleString(key) : std::string(key);
}

std::string FormatTextNumber(int number) {
    if (const UIRootLink* root = UIRootLink::Installed()) return root->FormatTextNumber(number);
    return QRT::Core::StringUtils::FormatGroupSeparator(number, ",");
}

namespace {

// UTF-8 bytes after the first of a character have the form 10xxxxxx: in C3 A9, A9 & C0 is 80, so
// only C3 counts as a start.
bool IsContinuationByte(char byte) { return (static_cast<unsigned char>(byte) & 0xC0) == 0x80; }

}  // namespace

std::string TrimStringAtMaxChars(std::string_view text, int maxChars) {
    int codePoints = 0;
    std::size_t cut = text.size();
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (IsContinuationByte(text[i])) continue;
        // Marks the byte where code point number maxChars + 1 begins, which is where the kept text
        // ends.
        if (codePoints == maxChars) cut = i;
        ++codePoints;
    }
    // One code point over the limit is tolerated. With maxChars 5, "abcdef" has 6 and stays whole,
    // while "abcdefg" has 7 and becomes "abcde...", so the result can be longer than maxChars.
    if (codePoints <= maxChars + 1) return std::string(text);
    return std::string(text.substr(0, cut)) + "...";
}

std::string LastPageShown() {
    const UIRootLink* root = UIRootLink::Installed();
    return root ? root->LastPageShown() : "StartPage";
}

void SetLastPageShown(std::string_view page) {
    // Without a root the name is dropped, and LastPageShown keeps answering "StartPage".
    if (UIRootLink* root = UIRootLink::Installed()) root->SetLastPageShown(page);
}

std::string LastPageBeforePopup() {
    const UIRootLink* root = UIRootLink::Installed();
    return root ? root->LastPageBeforePopup() : "GaragePage";
}

void PageExiting(std::string_view current, std::string_view next) {
    if (PageTransitionsLink* transitions = PageTransitionsLink::Installed()) transitions->OnPageExiting(current, next);
}

void PageChanged(std::string_view next, std::string_view old) {
    if (PageTransitionsLink* transitions = PageTransitionsLink::Installed()) transitions->OnPageChanged(next, old);
}

bool ButtonsCantWork() {
    const PageTransitionsLink* transitions = PageTransitionsLink::Installed();
    return transitions && transitions->ButtonsCantWork();
}

bool IsInTransition() {
    const PageTransitionsLink* transitions = PageTransitionsLink::Installed();
    return transitions && transitions->IsInTransition();
}

void OpenPopup(std::string_view popup) {
    if (PageTransitionsLink* transitions = PageTransitionsLink::Installed()) transitions->OpenPopup(popup);
    else if (UIManager* ui = UIManager::Instance()) ui->PushPopup(popup, true);
}

engine::RoutineAwaiter ExitAnimationsDone() {
    // The link is fetched inside the condition, not captured, so a transition manager removed
    // during the wait ends it instead of leaving a dangling pointer.
    return engine::until([] {
        const PageTransitionsLink* transitions = PageTransitionsLink::Installed();
        return !transitions || transitions->ActiveAnimationsCounter() <= 0;
    });
}

engine::GameObject* InterfaceSounds() { return engine::findWithTag("Sounds"); }

void PlayClick(engine::GameObject* sounds) {
    if (sounds)
        engine::send(*sounds, "PlayGeneralInterfaceSound", DurvantInterfaceSounds::InterfaceSoundsType::Click);
}

void PlayInterfaceSound(engine::GameObject* sounds, std::string_view message) {
    if (sounds) engine::send(*sounds, message);
}

std::string FrontPopupName(const UIManager& ui) {
    const UIPopup* front = ui.FrontPopup();
    return front ? front->gameObject().name() : std::string();
}

void ShowPopupInFront(UIManager& ui, std::string_view popup) {
    // BringPopupToFront reports whether the popup was in the stack, so the same popup is not
    // pushed twice.
    if (!ui.BringPopupToFront(popup)) ui.PushPopup(popup, true);
}

void SendToActivePage(std::string_view message) {
    const UIManager* ui = UIManager::Instance();
    if (UIPage* page = ui ? ui->ActivePage() : nullptr) engine::send(page->gameObject(), message);
}

float MasterTotalTime() {
    const TimeManager* time = TimeManager::Instance();
    return time ? time->MasterSource()->TotalTime() : 0.0f;
}

engine::GameObject* Child(const engine::GameObject& from, std::string_view path) {
    engine::Transform* found = from.transform().find(path);
    return found ? &found->gameObject() : nullptr;
}

void SetActive(engine::GameObject* object, bool active) {
    if (object) object->setActive(active);
}

void ReplayFromStart(engine::GameObject* object) {
    if (!object) return;
    // Switching off first makes the next call a real activation even when the object was already
    // showing. The animation is started only after that, once the object is active.
    object->setActive(false);
    object->setActive(true);
    if (auto* animation = object->getComponent<engine::render::Animation>()) {
        animation->rewind();
        animation->play();
    }
}

void SetText(UITextField* field, std::string_view text) {
    // Equal text returns before ApplyParameters, so callers may set the same text every frame
    // without re-applying the field. Changes to other field parameters are therefore not applied
    // by this call.
    if (!field || field->text == text) return;
    field->text = text;
    field->ApplyParameters();
}

}  // namespace SharedUI
