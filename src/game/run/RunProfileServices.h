#pragma once

#include "core/HookHandle.h"
#include "data/ProfileServices.h"
#include "platform/engine/Component.h"

// What the profile asks of the game, answered by the run controller and the environment record on
// its object, the UI root, the interface sounds and the social back end's manager. Installed for
// as long as the component is enabled; it belongs beside the run controller on "GameplayManagers".
class RunProfileServices : public engine::Component {
public:
    void onEnable() override;
    void onDisable() override;

private:
    class Services : public ProfileServices {
    public:
        explicit Services(RunProfileServices& owner) : owner_(owner) {}
        float ExperienceMultiplier() const override;
        Environments CurrentEnvironment() const override;
        void PauseExperienceBarAnimation(bool pause) override;
        void ShowRankFeedbackPopup(const std::string& title, const std::string& description, const std::string& number,
                                   bool share) override;
        void OpenBuyPopup(const std::string& title, const std::string& description, ItemBought item,
                          const std::string& itemName) override;
        void PlayBuySound() override;
        void StoreProgress(int level, int experience) override;

    private:
        RunProfileServices& owner_;
    };

    Services services_{*this};
    QRT::Core::HookHandle handle_;
};
