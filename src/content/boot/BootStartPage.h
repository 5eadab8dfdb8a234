#pragma once

#include <array>
#include <string_view>

#include "data/identifiers/EnvironmentIdentifiers.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"

class UIButton;
class UITextField;

// Stands in for the start page until the front-end pages exist: its location button cycles
// through the four locations; its play button takes a new profile straight into its first run
// (the tutorial, in Europe) and anyone else to the garage of the chosen location.
class BootStartPage : public engine::Component {
public:
    static void describe(auto& c) {
        c.message("OnPlay", &BootStartPage::OnPlay);
        c.message("OnNextLocation", &BootStartPage::OnNextLocation);
        c.message("OnLocationReleased", &BootStartPage::OnLocationReleased);
        c.message("LevelLoaded", &BootStartPage::LevelLoaded);
        c.routine("GoToGarage", &BootStartPage::GoToGarage);
    }

    // The pages' location order: 0 Europe, 1 Asia, 2 NY, 3 USA.
    static constexpr std::array<Environments, 4> kLocations{Environments::Europe, Environments::Asia, Environments::NY,
                                                            Environments::USA};

    engine::Ref<engine::GameObject> locationCaption;  // scene data: the location button's caption

    int Location() const { return location_; }
    void onEnable() override;

private:
    void OnPlay();
    void OnNextLocation(UIButton* button);
    void OnLocationReleased(int location);
    void LevelLoaded();
    engine::Routine GoToGarage();
    void ShowLocation();
    void RequestRunScores(int location);

    int location_ = 0;
};
