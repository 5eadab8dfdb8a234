#pragma once

#include "data/EconomyRecords.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

class DurvantGameplay;
class PlayerKinematics;
class UIIngamePage;

// The run's counters on the UI root's object: the shown distance, the score, the slipstream
// combo with its coin reward, the wrong-way multiplier and the distance to the next checkpoint;
// also the location last chosen in the garage and the currency the shop shows. Distances are raw
// world metres unless they are called shown (x ToDurvantMeters).
class UISharedData : public engine::Component {
public:
    // Scene data.
    int maxSlipstreamMultiplier = 10;  // the highest combo multiplier
    int scoreForMeter = 1;             // points per metre at multiplier 1
    int scoreForCollision = 100;       // points per smashed vehicle

    void awake() override;

    // A new run: distance, score and checkpoint distances start over; the multipliers stay.
    void OnRestartRace();
    // Each frame from the in-run page while the countdown runs or the car brakes after a time-out.
    void UpdateSharedData();
    void IncCheckpointDistance() { maxCheckpointDistance += baseCheckpointDistance; }

    // A completed slipstream: the combo grows (not in a special vehicle) and pays its coins.
    void IncreaseScoreMultiplier();
    void ResetScoreMultiplier();
    void IncreaseWrongDirectionMultiplier() { wrongDirectionMultiplier = 2; }
    void ResetWrongDirectionMultiplier() { wrongDirectionMultiplier = 1; }
    void AddScore(int scoreToAdd) { interfaceDistanceScore += scoreToAdd; }
    // Only while the garage is the active page; also what the rankings page shows.
    void OnNewGarageLocationChosen(int locationIndex);

    // Coins paid for reaching a combo multiplier.
    static int ComboCoins(int multiplier, float coinsBase, float coinsStep, float coinsExponent);

    int InterfaceDistance() const { return interfaceDistance; }
    int InterfaceDistanceScore() const { return interfaceDistanceScore; }
    int ScoreDistanceMultiplier() const { return scoreDistanceMultiplier; }
    int WrongDirectionMultiplier() const { return wrongDirectionMultiplier; }
    int MaxCheckpointDistance() const { return maxCheckpointDistance; }
    void SetMaxCheckpointDistance(int distance) { maxCheckpointDistance = distance; }
    int CheckpointDistance() const { return checkpointDistance; }
    int BaseCheckPointDistance() const { return baseCheckpointDistance; }
    int LastGarageLocationIndex() const { return lastGarageLocationIndex; }
    int MaxComboIndex() const { return maxSlipstreamMultiplier; }
    CurrencyType CurrentCurrency() const { return currentCurrency; }
    void SetCurrentCurrency(CurrencyType currency) { currentCurrency = currency; }

private:
    void FindLostReferences();

    int interfaceDistance = 0;
    int interfaceDistanceScore = 0;
    int scoreDistanceMultiplier = 0;  // 0: no combo
    int scoreDenominator = 1;         // the whole raw metre up to which distance has been scored
    int oldScoreDenominator = 1;
    int wrongDirectionMultiplier = 1;
    engine::Ref<UIIngamePage> ingamePage;
    int checkpointDistance = 0;  // raw metres left to the next checkpoint, never below 0
    int baseCheckpointDistance = 0;
    int maxCheckpointDistance = 0;  // raw distance at which the next checkpoint stands
    engine::Ref<PlayerKinematics> playerKinematics;
    engine::Ref<DurvantGameplay> gameplayManager;
    CurrencyType currentCurrency = CurrencyType::FirstCurrency;
    int lastGarageLocationIndex = 0;
};
