/*
 * Compares the player's distance, frame by frame during a run, with two marks: the end of the
 * current stage and the next switch inside it. Passing the first moves on to the next stage in the
 * list, wrapping round at the end; passing the second picks again within the same stage. Both
 * picks go to the track as a message. The marks are total distances, so a new length is added to
 * the old mark. awake finds the player and the track and sets the first marks; the start, reset
 * and game-over messages go back to the first stage.
 */
#include "game/run/AmbientController.h"

#include "core/MersenneRandomGenerator.h"
#include "game/audio/DurvantSounds.h"
#include "game/vehicle/PlayerKinematics.h"
#include "platform/engine/Engine.h"
#include "ui/framework/UIManager.h"

AmbientController::AmbientController() : random_(std::make_unique<QRT::Core::MersenneRandomGenerator>()) {}

// Only the scene data is copied: the generator has a single owner and cannot be shared, and a copy
// starts with its own progress and references unset.
AmbientController::AmbientController(const AmbientController& other)
    : engine::Component(other),
      ambientConfigurationList(other.ambientConfigurationList),
      ingameMusic(other.ingameMusic),
      random_(std::make_unique<QRT::Core::MersenneRandomGenerator>()) {}

AmbientController::~AmbientController() = default;

void AmbientController::SetRandom(std::unique_ptr<QRT::Core::RandomGenerator> random) {
    // Null brings back a generator of the default kind, so random_ is never null and Uniform can
    // use it unchecked.
    random_ = random ? std::move(random) : std::make_unique<QRT::Core::MersenneRandomGenerator>();
}

float AmbientController::Uniform(float min, float max) { return min + random_->Value() * (max - min); }

// BEACH stands in when there is no stage, or the stage lists no ambient.
AmbientController::AmbientName AmbientController::CurrentAmbient() const {
    if (ambientConfigurationList.empty()) return AmbientName::BEACH;
    const auto& stage = ambientConfigurationList[static_cast<std::size_t>(currentConfigurationIndex_)];
    if (stage.ambientIdList.empty()) return AmbientName::BEACH;
    return stage.ambientIdList[static_cast<std::size_t>(currentAmbientIndex_)];
}

void AmbientController::FindPlayer() {
    engine::GameObject* player = engine::findWithTag("Player");
    playerKinematics_ = player ? player->getComponent<PlayerKinematics>() : nullptr;
}

void AmbientController::awake() {
    FindPlayer();
    trackGO_ = gameObject().name() == "Track" ? &gameObject() : engine::findObject("Track");
    if (DurvantSounds* sounds = DurvantSounds::Instance()) sounds->ingameMusic = ingameMusic;
    if (ambientConfigurationList.empty()) {
        engine::logError("AmbientController on ", gameObject().name(), ": no stages; the road keeps its first ambient");
        return;
    }
    OnStartGame();
    // This follows OnStartGame, which sets the switch mark to -1 and would wipe it.
    const StageConfiguration& first = ambientConfigurationList.front();
    if (first.Switches())
        nextSingleAmbientLength_ = Uniform(first.minSingleAmbientDurationInMeters, first.maxSingleAmbientDurationInMeters);
}

void AmbientController::OnStartGame() {
    currentConfigurationIndex_ = 0;
    currentAmbientIndex_ = 0;
    nextSingleAmbientLength_ = -1;
    if (ambientConfigurationList.empty()) return;
    const StageConfiguration& first = ambientConfigurationList.front();
    currentAmbientLength_ = Uniform(first.minDurationInMeters, first.maxDurationInMeters);
}

bool AmbientController::InRun() const {
    const UIManager* ui = UIManager::Instance();
    const UIPage* page = ui ? ui->ActivePage() : nullptr;
    return page && page->gameObject().name() == "IngamePage";
}

void AmbientController::update() {
    if (ambientConfigurationList.empty() || !InRun()) return;
    if (!playerKinematics_) FindPlayer();
    if (!playerKinematics_) return;
    const float distance = playerKinematics_->Distance();
    // The stage end wins when both marks are passed in one frame; a mark of 0 or less is switched
    // off.
    if (currentAmbientLength_ > 0 && distance > currentAmbientLength_) {
        UpdateAmbient();
    } else if (nextSingleAmbientLength_ > 0 && distance > nextSingleAmbientLength_) {
        SwitchAmbient();
    }
}

void AmbientController::UpdateAmbient() {
    if (currentAmbientLength_ <= 0 || ambientConfigurationList.empty()) return;
    currentConfigurationIndex_ = (currentConfigurationIndex_ + 1) % static_cast<int>(ambientConfigurationList.size());
    const StageConfiguration& stage = ambientConfigurationList[static_cast<std::size_t>(currentConfigurationIndex_)];
    currentAmbientIndex_ = random_->Range(0, static_cast<int>(stage.ambientIdList.size()));
    if (!stage.Switches())
        nextSingleAmbientLength_ = -1;
    else
        nextSingleAmbientLength_ +=
            Uniform(stage.minSingleAmbientDurationInMeters, stage.maxSingleAmbientDurationInMeters);
    const float duration = Uniform(stage.minDurationInMeters, stage.maxDurationInMeters);
    // With the old end at 1000 and a duration of 500 the stage ends at 1500; a duration of 0 gives
    // -1, and the run then stays in this stage.
    currentAmbientLength_ = duration > 0 ? currentAmbientLength_ + duration : -1;
    SendCurrentAmbient();
}

void AmbientController::SwitchAmbient() {
    if (ambientConfigurationList.empty()) return;
    const StageConfiguration& stage = ambientConfigurationList[static_cast<std::size_t>(currentConfigurationIndex_)];
    currentAmbientIndex_ = random_->Range(0, static_cast<int>(stage.ambientIdList.size()));
    nextSingleAmbientLength_ += Uniform(stage.minSingleAmbientDurationInMeters, stage.maxSingleAmbientDurationInMeters);
    SendCurrentAmbient();
}

void AmbientController::SendCurrentAmbient() {
    if (trackGO_) engine::send(*trackGO_, "ChangeAmbient", CurrentAmbient(), engine::Delivery::Required);
}
