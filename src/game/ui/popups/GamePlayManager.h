#pragma once

#include <string_view>

#include "core/SingletonParent.h"
#include "platform/engine/Ref.h"

// Asks for a store rating from time to time: from the second start of the application on, every
// third visit of the result page in a run of the application shows the rate popup, until the
// player has gone to the store once. Starts and the rating live in plain stored settings.
class GamePlayManager : public SingletonParent<GamePlayManager> {
public:
    using Base = SingletonParent<GamePlayManager>;

    static constexpr std::string_view kStartsKey = "COUNT_PLAYGAME";
    static constexpr std::string_view kRatedKey = "RateGame";
    static constexpr int kStartsBeforeAsking = 2;
    static constexpr int kAskEvery = 3;

    static void describe(auto& c) { c.reference(&GamePlayManager::popupRate); }

    engine::Ref<engine::GameObject> popupRate;  // scene data: shown outside the popup stack

    // The result page was entered.
    void ShowRate();

    void start() override;

private:
    int count = 0;
};
