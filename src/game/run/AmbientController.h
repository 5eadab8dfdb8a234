#pragma once

#include <memory>
#include <vector>

#include "game/run/NeverendingTrackModified.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

class PlayerKinematics;
namespace engine::audio {
class AudioClip;
}
namespace QRT::Core {
class RandomGenerator;
}

// Decides which ambient the road shows as the car advances: a run goes through a list of stages,
// each lasting a random number of metres and showing one of its ambients, maybe switching between
// them every few hundred metres. Each decision goes to the track as "ChangeAmbient". It sits on the
// object named "Track" beside the track, and hands the sound player the environment's in-run music.
class AmbientController : public engine::Component {
public:
    using AmbientName = NeverendingTrackModified::AmbientName;

    struct StageConfiguration {
        std::vector<AmbientName> ambientIdList;
        float minDurationInMeters = 0;
        float maxDurationInMeters = 0;
        float minSingleAmbientDurationInMeters = -1;  // -1 in either: no switching inside the stage
        float maxSingleAmbientDurationInMeters = -1;

        bool Switches() const { return minSingleAmbientDurationInMeters != -1 && maxSingleAmbientDurationInMeters != -1; }
    };

    static void describe(auto& c) {
        c.message("OnStartGame", &AmbientController::OnStartGame);
        c.message("OnReset", &AmbientController::OnStartGame);
        c.message("OnGameover", &AmbientController::OnStartGame);
        c.message("OnChangePlayerCar", &AmbientController::FindPlayer);
    }

    AmbientController();
    AmbientController(const AmbientController& other);
    ~AmbientController() override;

    std::vector<StageConfiguration> ambientConfigurationList;  // scene data: the stages, in order
    std::shared_ptr<const engine::audio::AudioClip> ingameMusic;  // scene data: the environment's in-run music

    AmbientName CurrentAmbient() const;
    int CurrentConfigurationIndex() const { return currentConfigurationIndex_; }
    float CurrentAmbientLength() const { return currentAmbientLength_; }
    float NextSingleAmbientLength() const { return nextSingleAmbientLength_; }

    // Moves on to the next stage (only while the stage has an end).
    void UpdateAmbient();
    // Switches the ambient inside the stage.
    void SwitchAmbient();

    // The generator behind the stage lengths and ambient choices; tests install a seeded one.
    void SetRandom(std::unique_ptr<QRT::Core::RandomGenerator> random);

    void awake() override;
    void update() override;

private:
    void OnStartGame();
    void FindPlayer();
    float Uniform(float min, float max);
    void SendCurrentAmbient();
    bool InRun() const;

    engine::Ref<PlayerKinematics> playerKinematics_;
    engine::Ref<engine::GameObject> trackGO_;
    int currentConfigurationIndex_ = 0;
    int currentAmbientIndex_ = 0;
    float currentAmbientLength_ = 0;
    float nextSingleAmbientLength_ = -1;
    std::unique_ptr<QRT::Core::RandomGenerator> random_;
};
