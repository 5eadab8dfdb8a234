#include "Autoplay.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>

#include "AutoplaySupport.h"
#include "core/MersenneRandomGenerator.h"
#include "data/EncryptedPlayerPrefs.h"
#include "data/PlayerPersistentData.h"
#include "game/progression/DurvantSingleRunMissions.h"
#include "game/run/DurvantGameplay.h"
#include "game/run/DurvantObjectsPool.h"
#include "game/run/DurvantTutorialManager.h"
#include "game/run/NeverendingTrackModified.h"
#include "game/run/UISharedData.h"
#include "game/traffic/BonusBehaviour.h"
#include "game/traffic/DurvantSpawnManager.h"
#include "game/traffic/OpponentKinematics.h"
#include "game/traffic/TruckBehaviour.h"
#include "game/ui/pages/UIStartPage.h"
#include "game/ui/popups/UISaveMeItem.h"
#include "game/ui/popups/UISaveMePopup.h"
#include "game/ui/root/UIIngamePage.h"
#include "game/ui/root/UIRoot.h"
#include "game/vehicle/PlayerKinematics.h"
#include "platform/engine/Engine.h"
#include "ui/framework/UIButton.h"
#include "ui/framework/UIManager.h"

using namespace autoplay;

namespace {

using Type = DurvantObjectsPool::ObjectType;

constexpr int kLanes = 5;
constexpr float kLookAhead = 150;    // metres ahead the policy looks
constexpr float kFreeGap = 70;       // a lane this clear ahead is kept
constexpr float kLaneHalfWidth = 1.7f;
constexpr float kBehindMargin = 5;   // a car this far behind still blocks a lane change
constexpr float kRampApproach = 30;  // a truck this far ahead leaves time to settle in its lane
constexpr int kTapCooldownFrames = 12;
constexpr int kStartPageFrames = 30;     // a look at the start page before Play
constexpr int kLadderTapFrame = 60;     // the reward page's rank ladder, tapped for its bar
constexpr int kRewardFrames = 100;       // the reward page's figures and bar before continuing
constexpr int kPageFrames = 20;          // a look at the garage and the booster shop before Play
constexpr int kSkipEveryFrames = 15;     // the save-me skip button, pressed again and again
constexpr int kFirstSkipFrame = 45;      // once the popup has risen into view
constexpr int kRacePictureFrame = 60 * 8;
constexpr int kLoadingLimit = 60 * 30;   // frames from Play to the race start
constexpr int kMenuLimit = 60 * 30;      // frames on the save-me popup or the reward page
constexpr double kRaceLimitSeconds = 20 * 60;  // game time after which a race's countdown is run out
constexpr double kRunLimitSeconds = 60 * 60;  // game time after which a run counts as stuck
constexpr int kTutorialLimit = 60 * 60 * 5;   // frames from the tutorial's start to its end
constexpr float kTimeOutSoon = 0.05f;         // countdown left when a shortened race ends

// The type of the location's mission while it is still to pass, else None.
MissionType OpenMissionType() {
    const DurvantSingleRunMissions* missions = DurvantSingleRunMissions::Instance();
    const auto* mission = missions ? missions->CurrentTierMission() : nullptr;
    return mission && !mission->Done() ? mission->type : MissionType::None;
}

const UISharedData* SharedData() {
    const UIRoot* root = UIRoot::Instance();
    return root ? root->getComponent<UISharedData>() : nullptr;
}

int PooledObjects() {
    const DurvantObjectsPool* pools = DurvantObjectsPool::Instance();
    if (!pools) return 0;
    int total = 0;
    for (std::size_t kind = 0; kind < DurvantObjectsPool::kKinds; ++kind)
        if (const Pool* pool = pools->PoolOf(static_cast<Type>(kind))) total += pool->Count();
    return total;
}

bool IsPickupWorthTaking(Type type) {
    return type == Type::BonusTurbo || type == Type::PickupBolt || type == Type::BonusMoney ||
           type == Type::BonusMoneyBig || type == Type::PickupCoins || type == Type::BonusTime;
}

}  // namespace

namespace autoplay {

int LocationIndex(const std::string& name) {
    for (std::size_t i = 0; i < kLocationNames.size(); ++i)
        if (name == kLocationNames[i]) return static_cast<int>(i);
    return 0;
}

std::string ActivePage() {
    const UIManager* ui = UIManager::Instance();
    return ui ? ui->ActivePageName() : std::string();
}

std::string FrontPopup() {
    const UIManager* ui = UIManager::Instance();
    const UIPopup* front = ui ? ui->FrontPopup() : nullptr;
    return front ? front->gameObject().name() : std::string();
}

bool FrontPopupIs(std::string_view name) { return FrontPopup() == name; }

bool Press(std::string_view path) {
    engine::GameObject* object = engine::findObject(path);
    auto* button = object ? object->getComponent<UIButton>() : nullptr;
    if (!button) return false;
    button->onReleaseEvent.Invoke(button);
    return true;
}

}  // namespace autoplay

Autoplay::Autoplay(std::uint32_t seed, int runs, std::vector<std::string> locations, AutoplaySettings settings)
    : random_(seed), seed_(seed), runsWanted_(runs), locations_(std::move(locations)), settings_(settings) {
    if (locations_.empty()) locations_ = {kLocationNames.begin(), kLocationNames.end()};
}

void Autoplay::Step(double frameSeconds) {
    if (finished_) return;
    if (releaseKeys_) {
        engine::input().releaseKey(engine::Key::Left);
        engine::input().releaseKey(engine::Key::Right);
        releaseKeys_ = false;
    }
    ++phaseFrames_;
    if (phase_ != Phase::Booting && phase_ != Phase::OnStartPage) {
        gameSeconds_ += frameSeconds;
        runSeconds_ += frameSeconds;
    }
    if (phase_ != Phase::Booting) {
        career_.Watch(gameSeconds_);
        NotePage();
        WatchScreens();
    }
    // Between races a popup in front holds the page's steps, their frames too, until answered.
    const bool menus = phase_ == Phase::OnStartPage || phase_ == Phase::Loading || phase_ == Phase::Garage ||
                       phase_ == Phase::BoosterShop || phase_ == Phase::Reward;
    if (menus && (ScreenPictureDue() || AnswerPopup())) {
        --phaseFrames_;
        return;
    }
    switch (phase_) {
        case Phase::Booting:
            if (ActivePage() == "StartPage") EnterPhase(Phase::OnStartPage);
            break;
        case Phase::OnStartPage:
            if (runs_.empty() && !wheelVisited_ && phaseFrames_ == kStartPageFrames - 1) moment_ = Moment::StartPage;
            if (phaseFrames_ >= kStartPageFrames) StartRun();
            break;
        case Phase::Wheel: WheelStep(); break;
        case Phase::Loading: WaitForTheRace(); break;
        case Phase::Garage: GarageStep(); break;
        case Phase::BoosterShop: BoosterShopStep(); break;
        case Phase::Tutorial: TutorialStep(); break;
        case Phase::Racing: RaceStep(); break;
        case Phase::SaveMe: SaveMeStep(); break;
        case Phase::Reward: RewardStep(); break;
    }
}

void Autoplay::EnterPhase(Phase phase) {
    phase_ = phase;
    phaseFrames_ = 0;
}

void Autoplay::WaitForTheRace() {
    const DurvantGameplay* gameplay = DurvantGameplay::Instance();
    const DurvantTutorialManager* tutorial = DurvantTutorialManager::Instance();
    if (replayGarage_ && ActivePage() == "GaragePage" && FrontPopup().empty()) {
        replayGarage_ = garagePlayed_ = false;
    }
    if (!garagePlayed_ && ActivePage() == "GaragePage") {
        EnterPhase(Phase::Garage);
    } else if (!shopPlayed_ && ActivePage() == "InAppPage") {
        EnterPhase(Phase::BoosterShop);
    } else if (tutorial && tutorial->TutorialActive() && ActivePage() == "IngamePage") {
        EnterPhase(Phase::Tutorial);
    } else if (gameplay && gameplay->Gameplaystarted()) {
        current_.raceStarted = true;
        raceStartedAt_ = runSeconds_;
        if (const DurvantSingleRunMissions* missions = DurvantSingleRunMissions::Instance()) {
            const auto* mission = missions->CurrentTierMission();
            current_.mission = mission ? mission->id : "none";
            missionsPassedAtRace_ = missions->MissionPassedCounter();
        }
        EnterPhase(Phase::Racing);
    } else if (phaseFrames_ > kLoadingLimit) {
        EndRun("the race did not start");
    }
}

void Autoplay::RaceStep() {
    Observe();
    DurvantGameplay* gameplay = DurvantGameplay::Instance();
    if (FrontPopupIs("SaveMePopup")) {
        current_.saveMeShown = true;
        EnterPhase(Phase::SaveMe);
    } else if (PlayerKinematics* car = gameplay ? gameplay->PlayerKinematics() : nullptr) {
        Race(*car);
        if (phaseFrames_ == kRacePictureFrame) moment_ = Moment::Race;
    }
    // A shortened race, or one at the limit: its countdown runs out now.
    const double raceLimit = settings_.raceSeconds > 0 ? std::min(settings_.raceSeconds, kRaceLimitSeconds) : kRaceLimitSeconds;
    if (runSeconds_ - raceStartedAt_ >= raceLimit && gameplay && gameplay->Gameplaystarted() &&
        gameplay->GameplayTime() > kTimeOutSoon) {
        gameplay->SetGameplayTime(kTimeOutSoon);
        current_.bounded = raceLimit == kRaceLimitSeconds;
    }
    if (runSeconds_ > kRunLimitSeconds) EndRun("the run did not end");
}

// The first-run tutorial: taps on both sides in the free drive, then each popup answered with
// the tap it waits for once it takes one; between popups the car drives as in a race. After the
// last popup the real race begins with its ready sequence.
void Autoplay::TutorialStep() {
    Observe();
    const DurvantTutorialManager* tutorial = DurvantTutorialManager::Instance();
    DurvantGameplay* gameplay = DurvantGameplay::Instance();
    if (!tutorial || !tutorial->TutorialActive()) {
        current_.tutorialFinished = true;
        EnterPhase(Phase::Loading);
        return;
    }
    if (tapCooldown_ > 0) --tapCooldown_;
    if (tutorial->IsTutorialOnScreen()) {
        AnswerTutorialPopup(*tutorial);
    } else if (tutorial->CurrentTutorial() == DurvantTutorialManager::TutorialType::FreeDrive) {
        if (tapCooldown_ == 0) {
            TapKey(nextFreeDriveTapRight_);
            nextFreeDriveTapRight_ = !nextFreeDriveTapRight_;
        }
    } else if (PlayerKinematics* car = gameplay ? gameplay->PlayerKinematics() : nullptr) {
        // The trucks' step waits for a jump: up the ramp of the red truck in the central lane.
        using Step = DurvantTutorialManager::TutorialType;
        if (tutorial->NextTutorial() == Step::Trucks || tutorial->CurrentTutorial() == Step::Trucks)
            TapToward(2, car->CurrentLane());
        else
            Drive(*car);
    }
    if (phaseFrames_ > kTutorialLimit) EndRun("the tutorial did not end");
}

// The whole-screen tap once the popup shows its hint, else the arrow the popup points to.
void Autoplay::AnswerTutorialPopup(const DurvantTutorialManager& tutorial) {
    using Tap = DurvantTutorialManager::TutorialActions;
    if (!tutorial.CanBeSkipped() || tapCooldown_ > 0) return;
    switch (tutorial.CurrentAction()) {
        case Tap::TapEverywhere:
            if (const engine::GameObject* all = engine::findObject("UIManager/UI/IngamePage/AllScreenButton");
                all && all->activeInHierarchy()) {
                Press("UIManager/UI/IngamePage/AllScreenButton");
                tapCooldown_ = kTapCooldownFrames;
            } else {
                TapKey(true);  // both arrows shown: either one
            }
            break;
        case Tap::TapLeft: TapKey(false); break;
        case Tap::TapRight: TapKey(true); break;
        case Tap::None: break;
    }
}

// The skip button, pressed until the reward page opens; a new player first asks for the free
// video when one is offered, and races on when it resumes the run.
void Autoplay::SaveMeStep() {
    if (phaseFrames_ == 1) NoteSaveMeOffer();
    const DurvantGameplay* gameplay = DurvantGameplay::Instance();
    if (ActivePage() == "RewardPage") {
        current_.rewardPage = true;
        EnterPhase(Phase::Reward);
    } else if (phaseFrames_ > 1 && !FrontPopupIs("SaveMePopup") && ActivePage() == "IngamePage" && gameplay &&
               gameplay->Gameplaystarted()) {
        ++current_.saveMesTaken;
        career_.CountSaveMeTaken(videoPressed_);
        EnterPhase(Phase::Racing);
    } else if (phaseFrames_ == kFirstSkipFrame - 1) {
        moment_ = Moment::SaveMe;
    } else if (phaseFrames_ >= kFirstSkipFrame && WatchTheVideo()) {
    } else if (phaseFrames_ >= kFirstSkipFrame && phaseFrames_ % kSkipEveryFrames == 0) {
        for (const char* row : {"HelpingHandRow", "ThirdBoltRow", "TimeRow"}) {  // the shown one's
            std::string path = "UIManager/UI/SaveMePopup/content/";
            path.append(row).append("/BackButton");
            if (Press(path)) break;
        }
    }
    if (phaseFrames_ > kMenuLimit) EndRun("the save-me popup stayed");
}

void Autoplay::NoteSaveMeOffer() {
    videoPressed_ = false;
    const engine::GameObject* object = engine::findObject("UIManager/UI/SaveMePopup");
    const auto* popup = object ? object->getComponent<UISaveMePopup>() : nullptr;
    if (const UISaveMeItem* row = popup ? popup->CurrentItem() : nullptr)
        career_.CountSaveMeOffer(row->Price(), row->Currency() == CurrencyType::FirstCurrency, row->VideoOffered());
}

// A new player's one press of a free video, then the countdown decides; true when pressed now.
bool Autoplay::WatchTheVideo() {
    if (settings_.skill != AutoplaySkill::New || videoPressed_) return false;
    const engine::GameObject* object = engine::findObject("UIManager/UI/SaveMePopup");
    const auto* popup = object ? object->getComponent<UISaveMePopup>() : nullptr;
    const UISaveMeItem* row = popup ? popup->CurrentItem() : nullptr;
    if (!row || !row->VideoOffered()) return false;
    videoPressed_ = true;
    std::string path = "UIManager/UI/SaveMePopup/content/";
    path.append(row->gameObject().name()).append("/VideoButton");
    return Press(path);
}

// Play leads to the garage (or the special vehicles after an unlock); the home button from there
// back to the start page, where the next run starts.
void Autoplay::RewardStep() {
    const std::string page = ActivePage();
    if (page == "StartPage") {
        current_.backOnStartPage = true;
        EndRun("time out, save-me declined");
    } else if ((page == "GaragePage" || page == "TrucksPage") && phaseFrames_ % kSkipEveryFrames == 0) {
        Press("UIManager/UI/TopLeftObjects/btHome");
    } else if (phaseFrames_ == kLadderTapFrame) {
        Press("UIManager/UI/RewardPage/CenterScreenAnchor/RankPanel/TapButton");
    } else if (phaseFrames_ == kRewardFrames - 1) {
        moment_ = Moment::Reward;
    } else if (phaseFrames_ == kRewardFrames) {
        Press("UIManager/UI/RewarBottomBar/BottomRightAnchor/PlayButton");
    } else if (phaseFrames_ > kMenuLimit) {
        EndRun("the reward page stayed");
    }
}

// ---- A run's start and end

void Autoplay::StartRun() {
    DurvantTutorialManager* tutorial = DurvantTutorialManager::Instance();
    const bool tutorialRun = tutorial && tutorial->TutorialActive() && !settings_.skipTutorial;
    if (!wheelVisited_ && !tutorialRun && (PlayerPersistentData::Instance().ExtraSpin() > 0 || ExtraSpinToBuy())) {
        wheelVisited_ = true;
        if (Press(kWheelButton)) {
            EnterPhase(Phase::Wheel);
            return;
        }
    }
    current_ = AutoplayRun{};
    current_.location = settings_.skipTutorial ? locations_[runs_.size() % locations_.size()] : ChooseLocation();
    current_.pages = ActivePage();
    current_.before = career_.Standing();
    lastPage_ = current_.pages;
    runSeconds_ = 0;
    badGuy_ = helicopter_ = special_ = tutorialPopup_ = false;
    garagePlayed_ = shopPlayed_ = shopDone_ = fuelRefused_ = replayGarage_ = false;
    if (tutorial && tutorial->TutorialActive()) {
        if (settings_.skipTutorial) {  // a returning player who has done it
            EncryptedPlayerPrefs::SetInt(DurvantTutorialManager::kStoredKey, 0);
            tutorial->SetTutorialActive(false);
            PlayerPersistentData::Instance().SaveFirstTimePlayed();
        } else {
            current_.location = "eu";  // the start page takes the tutorial to Europe
        }
    }
    SeedRoad();
    beginner_.NewRun(seed_ * 7919u + static_cast<std::uint32_t>(runs_.size()) + 4, static_cast<int>(runs_.size()));
    // A returning player has reached every location by now.
    const int card = LocationIndex(current_.location);
    PlayerPersistentData& profile = PlayerPersistentData::Instance();
    if (settings_.skipTutorial && profile.IsParkingLotLocked(card)) {
        profile.UnlockParkingLot(card);
        profile.Save(false);
        if (UIStartPage* start = UIStartPage::Instance()) start->UpdateTierScroller();
    }
    if (!Press(UIStartPage::CardPlayPath(card))) {
        EndRun("no play button on the location card");
        return;
    }
    EnterPhase(Phase::Loading);
}

// Every draw of the road comes from the seed and the run's number.
void Autoplay::SeedRoad() {
    const std::uint32_t seed = seed_ * 7919u + static_cast<std::uint32_t>(runs_.size());
    NeverendingTrackModified::SetRandom(std::make_unique<QRT::Core::MersenneRandomGenerator>(seed));
    if (auto* spawner = engine::find<DurvantSpawnManager>())
        spawner->SetRandom(std::make_unique<QRT::Core::MersenneRandomGenerator>(seed + 1));
    if (DurvantObjectsPool* pools = DurvantObjectsPool::Instance())
        pools->SetRandom(std::make_unique<QRT::Core::MersenneRandomGenerator>(seed + 2));
    random_.seed(seed + 3);
}

void Autoplay::EndRun(std::string reason) {
    const bool completed = current_.backOnStartPage;
    current_.reason = std::move(reason);
    if (current_.raceStarted) current_.raceSeconds = runSeconds_ - raceStartedAt_;
    current_.pooled = PooledObjects();
    if (const DurvantSingleRunMissions* missions = DurvantSingleRunMissions::Instance(); missions && current_.raceStarted)
        current_.missionPassed = missions->MissionPassedCounter() > missionsPassedAtRace_;
    current_.after = career_.Standing();
    current_.coinsSpent = static_cast<int>(career_.CoinsSpent() - coinsSpentAtStart_);
    career_.NoteRunEnd(static_cast<int>(runs_.size()) + 1);
    runs_.push_back(current_);
    std::printf("%s\n", Describe(current_).c_str());
    std::fflush(stdout);
    const bool enough = settings_.minutes > 0 ? gameSeconds_ >= settings_.minutes * 60
                                              : static_cast<int>(runs_.size()) >= runsWanted_;
    finished_ = !completed || enough;
    wheelVisited_ = waitingForFuel_ = false;
    coinsSpentAtStart_ = career_.CoinsSpent();
    EnterPhase(Phase::OnStartPage);
}

// ---- In the run

// Counts what the run controller shows: attacks and special vehicles as they begin, the gates,
// the score, the coins and the crashes so far.
void Autoplay::Observe() {
    const DurvantGameplay* gameplay = DurvantGameplay::Instance();
    if (!gameplay) return;
    auto rising = [](bool now, bool& before, int& count) {
        if (now && !before) ++count;
        before = now;
    };
    rising(gameplay->IsBadGuyActive(), badGuy_, current_.police);
    rising(gameplay->IsHelicopterActive(), helicopter_, current_.helicopters);
    rising(gameplay->IsSpecialCarActive(), special_, current_.specials);
    if (const DurvantTutorialManager* tutorial = DurvantTutorialManager::Instance())
        rising(tutorial->IsTutorialOnScreen(), tutorialPopup_, current_.tutorialPopups);
    if (gameplay->Gameplaystarted()) {
        current_.checkpoints = std::max(current_.checkpoints, gameplay->CheckpointCounter() - 1);
        current_.crashes = gameplay->HitsRunCount();
    }
    // Coins still flying to the counter at the time-out arrive after the race has stopped.
    if (current_.raceStarted) current_.coins = std::max(current_.coins, gameplay->CoinsCollected());
    if (gameplay->GameplayTime() <= 0 && current_.raceStarted) current_.timeOut = true;
    if (const UISharedData* shared = SharedData()) {
        current_.distance = shared->InterfaceDistance();
        current_.score = shared->InterfaceDistanceScore();
    }
}

void Autoplay::Race(PlayerKinematics& car) {
    if (tapCooldown_ > 0) --tapCooldown_;
    Drive(car);
    // The boost button, while the in-run page offers it.
    if (const UIIngamePage* page = UIIngamePage::Instance(); page && page->BoostButtonShown())
        if (auto* button = page->BoostBtn->getComponent<UIButton>()) button->onReleaseEvent.Invoke(button);
}

void Autoplay::Drive(PlayerKinematics& car) {
    if (car.PlayerIsDead() || car.PlayerIsStopping()) return;
    const int lane = ChooseLane(car);
    if (settings_.skill == AutoplaySkill::Good) {
        TapToward(lane, car.CurrentLane());
    } else if (const int arrow = beginner_.Arrow(lane, car.CurrentLane(), runSeconds_); arrow != 0 && tapCooldown_ == 0) {
        TapKey(arrow > 0);
    }
}

// The freest of the lanes within one step, a lane with a pick-up ahead counting as freer; the
// current lane is kept while it is clear.
int Autoplay::ChooseLane(const PlayerKinematics& car) {
    const engine::Vec3 at = car.transform().position();
    const bool beginner = settings_.skill == AutoplaySkill::New;
    const float lookAhead = beginner ? AutoplayBeginner::kLookAhead : kLookAhead;
    std::array<float, kLanes> gap;
    gap.fill(lookAhead);
    std::array<bool, kLanes> pickup{};
    auto laneOf = [](float x) {
        for (int lane = 0; lane < kLanes; ++lane)
            if (std::abs(x - OpponentKinematics::LaneX(lane)) < kLaneHalfWidth) return lane;
        return -1;
    };
    // Jump missions want any truck's ramp, the red truck's mission the turbo truck's.
    const MissionType mission = OpenMissionType();
    const MissionType ramps =
        mission == MissionType::Jump || mission == MissionType::OverRedTruck ? mission : MissionType::None;
    const bool destroy = mission == MissionType::DestroyTraffic;
    const DurvantGameplay* run = DurvantGameplay::Instance();
    const bool special = run && run->IsSpecialCarActive();
    if (const auto* spawner = engine::find<DurvantSpawnManager>()) {
        for (const auto& placed : spawner->ActiveOpponents()) {
            if (!placed.object || !placed.object->activeInHierarchy() || !placed.object->getComponent<OpponentKinematics>())
                continue;
            const engine::Vec3 p = placed.object->transform().position();
            const int lane = laneOf(p.x);
            const float ahead = p.z - at.z;
            if (lane < 0 || ahead < -kBehindMargin || ahead > lookAhead) continue;
            if (beginner && !beginner_.Sees(*placed.object, p.z)) continue;
            // A truck's ramp is a target for a jump mission: met from its own lane, far enough ahead.
            const auto* truck = placed.object->getComponent<TruckBehaviour>();
            const bool wanted = ramps == MissionType::Jump ||
                                (ramps == MissionType::OverRedTruck && truck && truck->TypeOfTruck() == TruckType::Turbo) ||
                                (destroy && truck && truck->TypeOfTruck() == TruckType::Transform && !special);
            const bool ramp = truck && wanted && (lane == car.CurrentLane() || ahead > kRampApproach);
            // A special vehicle smashes the cars in its way: targets for a destroy mission.
            if (ramp || (!truck && destroy && special && ahead > 0)) {
                if (ahead > 0 && ahead < gap[lane]) pickup[lane] = true;
                continue;
            }
            gap[lane] = std::min(gap[lane], std::max(ahead, 0.0f));
        }
        for (const BonusBehaviour& bonus : spawner->__bonuses) {
            if (!bonus.gameObject().activeInHierarchy() || !IsPickupWorthTaking(bonus.bonusData.type)) continue;
            const engine::Vec3 p = bonus.transform().position();
            const int lane = laneOf(p.x);
            const float ahead = p.z - at.z;
            if (lane >= 0 && ahead > 0 && ahead < gap[lane]) pickup[lane] = true;
        }
    }
    const DurvantGameplay* gameplay = DurvantGameplay::Instance();
    auto worth = [&](int lane) {
        float value = gap[lane] + (pickup[lane] ? 40.0f : 0.0f);
        if (gameplay && gameplay->IsInWrongDirection(lane)) value *= 0.5f;
        return value;
    };
    const int current = car.CurrentLane();
    if (gap[current] >= std::min(kFreeGap, lookAhead) && !pickup[std::max(current - 1, 0)] && !pickup[std::min(current + 1, kLanes - 1)])
        return current;
    int best = current;
    for (int lane : {current - 1, current + 1}) {
        if (lane < 0 || lane >= kLanes) continue;
        // A lane change needs room beside the car.
        if (gap[lane] < kBehindMargin) continue;
        if (worth(lane) > worth(best) + 5) best = lane;
    }
    return best;
}

// A tap of the arrow key toward the lane.
void Autoplay::TapToward(int lane, int current) {
    if (lane == current || tapCooldown_ > 0) return;
    TapKey(lane > current);
}

// An arrow key pressed now, released next frame.
void Autoplay::TapKey(bool right) {
    engine::input().pressKey(right ? engine::Key::Right : engine::Key::Left);
    releaseKeys_ = true;
    tapCooldown_ = kTapCooldownFrames;
}

std::string Autoplay::Describe(const AutoplayRun& run) {
    char line[1024];
    std::snprintf(line, sizeof line,
                  "run: location=%s distance=%d score=%d coins=%d crashes=%d police=%d helicopters=%d specials=%d "
                  "checkpoints=%d pooled=%d tutorial_popups=%d tutorial_finished=%d milestones=%s%s%s%s%s%s pages=%s "
                  "mission=%s mission_passed=%d %s spent=%d save_mes_taken=%d bounded=%d race_seconds=%.0f reason=\"%s\"",
                  run.location.c_str(), run.distance, run.score, run.coins, run.crashes, run.police, run.helicopters,
                  run.specials, run.checkpoints, run.pooled, run.tutorialPopups, run.tutorialFinished ? 1 : 0,
                  run.raceStarted ? "R" : "-", run.checkpoints > 0 ? "C" : "-",
                  run.coins > 0 ? "$" : "-", run.timeOut ? "T" : "-", run.saveMeShown ? "S" : "-",
                  run.backOnStartPage ? "P" : "-", run.pages.empty() ? "-" : run.pages.c_str(),
                  run.mission.empty() ? "-" : run.mission.c_str(), run.missionPassed ? 1 : 0, run.after.Describe().c_str(),
                  run.coinsSpent, run.saveMesTaken, run.bounded ? 1 : 0,
                  run.raceSeconds, run.reason.c_str());
    return line;
}
