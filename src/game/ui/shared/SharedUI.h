#pragma once

#include <string>
#include <string_view>

#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Transform.h"

class UIManager;
class UITextField;

// Small steps every shared widget takes: texts, number formats, the root's page names, the page
// transition protocol, the interface sounds and lookups by path.
namespace SharedUI {

// The translation of a key in the current language; the key itself without a data loader.
std::string Translate(std::string_view key);
// UIRoot.FormatTextNumber, or thousands grouped with "," while no UI root is linked.
std::string FormatTextNumber(int number);
// The first maxChars code points and "..." when the text has more than maxChars + 1 code points;
// otherwise the text. A code point is never split.
std::string TrimStringAtMaxChars(std::string_view text, int maxChars);

// The UI root's page names, with its initial values while none is linked.
std::string LastPageShown();
void SetLastPageShown(std::string_view page);
std::string LastPageBeforePopup();

// The page transition protocol; without a transition manager nothing waits or blocks.
void PageExiting(std::string_view current, std::string_view next);
void PageChanged(std::string_view next, std::string_view old);
bool ButtonsCantWork();
bool IsInTransition();
// Through the transition manager, or pushed at once without one.
void OpenPopup(std::string_view popup);
// Goes on at once, or on the first frame, once the exit animations have ended.
engine::RoutineAwaiter ExitAnimationsDone();

// The object tagged "Sounds": the click, and other interface sounds by message name.
engine::GameObject* InterfaceSounds();
void PlayClick(engine::GameObject* sounds);
void PlayInterfaceSound(engine::GameObject* sounds, std::string_view message);

// The front popup's object name; empty when no popup is in front.
std::string FrontPopupName(const UIManager& ui);
// A popup in the stack comes to the front; one that is not is pushed, hiding the previous one.
void ShowPopupInFront(UIManager& ui, std::string_view popup);
// The message to the active page's object, when there is one; no receiver is required.
void SendToActivePage(std::string_view message);

// The master clock's total time; 0 without a time manager.
float MasterTotalTime();

// Lookups below an object by slash path, inactive objects included; none when missing.
engine::GameObject* Child(const engine::GameObject& from, std::string_view path);
template <class T>
T* ChildComponent(const engine::GameObject& from, std::string_view path) {
    engine::GameObject* child = Child(from, path);
    return child ? child->getComponent<T>() : nullptr;
}
void SetActive(engine::GameObject* object, bool active);
// Shows the object anew and plays its animation from the start.
void ReplayFromStart(engine::GameObject* object);
// Sets the text and re-applies the field when the text changed.
void SetText(UITextField* field, std::string_view text);

}  // namespace SharedUI
