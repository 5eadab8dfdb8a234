/*
 * Answers the profile's questions and requests by forwarding them to the game's components and
 * singletons. Enabling the component installs the services object and keeps the returned handle;
 * disabling it resets that handle. Each call looks its target up afresh and falls back to a
 * neutral answer or does nothing when the target is absent, so the profile can call at any time
 * while the services are installed.
 */
#include "game/run/RunProfileServices.h"

#include <vector>

#include "game/audio/DurvantInterfaceSounds.h"
#include "game/online/QxSocialApiManager.h"
#include "game/run/DurvantEnvironment.h"
#include "game/run/DurvantGameplay.h"
#include "game/ui/popups/UIBuyFeedbackPopup.h"
#include "game/ui/popups/UIRankFeedbackPopup.h"
#include "game/ui/root/DurvantUITransitionManager.h"
#include "game/ui/root/UIRoot.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "ui/framework/UIManager.h"

// The installed object is a member of this component, so the installation must not outlive it. The
// handle is declared after the services and is therefore destroyed before them.
void RunProfileServices::onEnable() { handle_ = ProfileServices::Install(services_); }

void RunProfileServices::onDisable() { handle_.Reset(); }

float RunProfileServices::Services::ExperienceMultiplier() const {
    const DurvantGameplay* gameplay = owner_.getComponent<DurvantGameplay>();
    // Without a run controller on this object the multiplier is 1, which leaves experience
    // unscaled.
    return gameplay ? static_cast<float>(gameplay->ExperienceMultiplier()) : 1.0f;
}

Environments RunProfileServices::Services::CurrentEnvironment() const {
    const DurvantEnvironment* environment = owner_.getComponent<DurvantEnvironment>();
    return environment ? environment->currentEnvironment : Environments::None;
}

void RunProfileServices::Services::PauseExperienceBarAnimation(bool pause) {
    if (UIRoot* root = UIRoot::Instance()) root->PauseExperienceBarAnimation(pause);
}

void RunProfileServices::Services::ShowRankFeedbackPopup(const std::string& title, const std::string& description,
                                                         const std::string& number, bool share) {
    DurvantUITransitionManager* transitions = DurvantUITransitionManager::Instance();
    if (!transitions) return;
    // The popup is opened before it is searched for by name; its texts are set next, and the
    // fireworks message goes out even if the object lacks the popup component.
    transitions->OpenPopup("RankFeedbackPopup");
    engine::GameObject* object = engine::findObject("RankFeedbackPopup");
    if (!object) return;
    if (auto* popup = object->getComponent<UIRankFeedbackPopup>()) popup->SetText(title, description, number, share);
    engine::send(*object, "StartFireworks");
}

void RunProfileServices::Services::OpenBuyPopup(const std::string& title, const std::string& description, ItemBought item,
                                                const std::string& itemName) {
    DurvantUITransitionManager* transitions = DurvantUITransitionManager::Instance();
    if (!transitions) return;
    transitions->OpenBuyPopup(title, description);
    // OpenBuyPopup returns no popup here, so the one now in front is taken. If that is of another
    // kind, the lookup gives null and the item details are dropped instead of landing on the wrong
    // popup.
    const UIManager* ui = UIManager::Instance();
    UIPopup* front = ui ? ui->FrontPopup() : nullptr;
    auto* popup = front ? front->gameObject().getComponent<UIBuyFeedbackPopup>() : nullptr;
    if (!popup) return;
    popup->SetBoughtItem(item);
    popup->SetFeedItemName(itemName);
}

void RunProfileServices::Services::PlayBuySound() {
    if (DurvantInterfaceSounds* sounds = DurvantInterfaceSounds::Instance()) sounds->Buy();
}

// Sends only values above the highest ones handed over so far, which the manager holds. With 7 and
// 900 stored, a call with level 7 and experience 950 sends experience alone; a repeat of that call
// sends nothing.
void RunProfileServices::Services::StoreProgress(int level, int experience) {
    QxSocialApiManager* social = QxSocialApiManager::Instance();
    if (!social) return;
    std::vector<QxSocialApiUtils::DataToStore> data;
    if (level > social->lastStoredLevel) {
        data.push_back({social->levelPropertyName, std::int64_t{level}, true});
        social->lastStoredLevel = level;
    }
    if (experience > social->lastStoredExperience) {
        data.push_back({social->experiencePropertyName, std::int64_t{experience}, true});
        social->lastStoredExperience = experience;
    }
    if (!data.empty()) social->StoreData(data);
}
