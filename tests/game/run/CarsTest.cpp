/*
 * Runs a race and checks how the car turns into a special vehicle and back, and how a timed-out
 * run resumes through a save-me offer. A swap takes two steps: the wanted type is stored on the
 * current car, then OnChangeCarEvent makes the gameplay object put a new car in its place. Since
 * the player object itself is replaced, Car() and CarLog() are asked again after a swap. The
 * vehicle ends by its own timer, by the run's time-out or by a direct call. The save-me tests
 * build on the same started race.
 */
#include <gtest/gtest.h>

#include "RunWorld.h"

namespace {

using ObjectType = DurvantObjectsPool::ObjectType;

class Cars : public run_testing::RunTest {
protected:
    void SetUp() override {
        RunTest::SetUp();
        MoveGateTo(10000);
        StartRace();
        Seconds(1);
    }

    // The car drives into a transform truck carrying `type`.
    void TakeVehicle(TrasformType type) {
        // The type must be on the car before the message goes out: the message carries only a
        // position, and a car with no type set is not swapped.
        Car().SetTransformInto(type);
        engine::send(gameplay->gameObject(), "OnChangeCarEvent", Car().transform().position());
    }

    // Seconds of master time until the car is a road car again.
    float VehicleLeft() {
        // Counts frames at 60 a second. The limit of 1800 frames makes a vehicle that does not end
        // return 30 instead of hanging the test. With no vehicle active the result is 0.
        int frameCount = 0;
        while (gameplay->IsSpecialCarActive() && frameCount < 60 * 30) {
            frames(1);
            ++frameCount;
        }
        return static_cast<float>(frameCount) / 60.0f;
    }
};

TEST_F(Cars, ATransformTruckSwapsTheCarKeepingLaneSpeedDistanceAndShield) {
    Car().SetForceOneLaneDx(true);
    Collect(ObjectType::BonusShield);
    Seconds(1);
    // This reference is usable only until the next frame, when the old object is destroyed; speed,
    // start and distance are therefore copied before the swap.
    PlayerKinematics& old = Car();
    ASSERT_EQ(old.CurrentLane(), 3);
    const float speed = old.CurrentSpeed();
    const engine::Vec3 start = old.StartDistance();
    const float distance = old.Distance();
    // A Ref turns false once its object is destroyed, which a plain pointer could not show.
    engine::Ref<engine::GameObject> oldObject = &old.gameObject();

    TakeVehicle(TrasformType::Bigfoot);
    PlayerKinematics& bigfoot = Car();
    EXPECT_NE(&bigfoot, &old);
    EXPECT_EQ(bigfoot.carId, CarId::Bigfoot);
    EXPECT_EQ(bigfoot.gameObject().name(), "Player");
    // The old object still exists at this point, yet the tag must already lead to the new one.
    EXPECT_EQ(engine::findWithTag("Player"), &bigfoot.gameObject());
    EXPECT_EQ(bigfoot.CurrentLane(), 3);
    EXPECT_EQ(bigfoot.CurrentSpeed(), speed);
    EXPECT_EQ(bigfoot.StartDistance(), start);
    EXPECT_TRUE(bigfoot.ShieldOn());
    EXPECT_EQ(CarLog().completeJumps, 1);
    EXPECT_EQ(CarLog().effectSwaps, 1);
    EXPECT_TRUE(gameplay->IsSpecialCarActive());
    EXPECT_EQ(gameplay->CurrentSpecialCar(), CarId::Bigfoot);
    EXPECT_EQ(page->SpecialPowerText(), "destroy_them_all");
    EXPECT_TRUE(SpeechIs(DurvantSounds::Speech::Bigfoot));
    EXPECT_EQ(log->missions.back(), MissionType::UseBigfoot);
    EXPECT_EQ(log->count("OnChangePlayerCar"), 3);  // the default car, the garage's, then this one

    frames(1);
    EXPECT_FALSE(oldObject);  // destroyed
    frames(1);                // a car's first frame counts no distance
    EXPECT_NEAR(bigfoot.Distance(), distance, bigfoot.Speed() * 0.1f);  // a tenth of a second of driving at most
}

TEST_F(Cars, AVehicleLastsItsTimeBlinksInItsLastSecondsAndGoesBackProtected) {
    const float takenAt = Car().PlayerRigidbody()->position().z;
    TakeVehicle(TrasformType::Bigfoot);
    // Belongs to the vehicle, so it is read only until the swap back; the road car's log is
    // fetched anew for the protection count.
    run_testing::CarMessages& vehicle = CarLog();
    // Leaves 2.1 s of the vehicle's time, still without blinking or sound; the next second brings
    // it down to 1.1 s, well into the blinking.
    Seconds(gameplay->specialCarTime - 2.1f);
    EXPECT_EQ(vehicle.blinksOff, 0);
    EXPECT_FALSE(gameplay->getComponent<engine::audio::AudioSource>()->isPlaying());
    Seconds(1);
    EXPECT_GT(vehicle.blinksOff, 5);  // every 0.1 s
    EXPECT_TRUE(gameplay->getComponent<engine::audio::AudioSource>()->isPlaying());
    EXPECT_NEAR(VehicleLeft(), 1.1f, 0.1f);
    EXPECT_EQ(Car().carId, CarId::Car_1_europe);
    EXPECT_EQ(CarLog().protections, 1);
    EXPECT_TRUE(page->SpecialPowerText().empty());
    EXPECT_FALSE(gameplay->getComponent<engine::audio::AudioSource>()->isPlaying());
    // The spawns that avoid special events move on by the distance the vehicle drove.
    EXPECT_NEAR(spawner->SpecialEventsShift(), Car().transform().position().z - takenAt, 1.0f);
}

TEST_F(Cars, AVehicleTakenInATurboKeepsTheTurbo) {
    gameplay->ActivateTurbo();
    TakeVehicle(TrasformType::Bigfoot);
    frames(2);  // the new car's first start asks for the turbo again
    EXPECT_TRUE(gameplay->IsTurboActive());
    EXPECT_TRUE(Car().TurboOn());
}

// While a turbo's ending window runs, the vehicle's own step waits.
TEST_F(Cars, AVehiclesTimeStandsWhileATurboRuns) {
    TakeVehicle(TrasformType::Bigfoot);
    Seconds(6);
    gameplay->ActivateTurbo();
    // Six seconds were used before the turbo, so the whole turbo is added to the remaining
    // specialCarTime - 6. If both clocks ran together, the turbo would add nothing.
    EXPECT_NEAR(VehicleLeft(), gameplay->turboDuration + gameplay->specialCarTime - 6, 0.1f);
}

TEST_F(Cars, TheTankKeepsTheCentralLaneFreeUntilThreeSecondsBeforeItsEnd) {
    // Starts from a direction other than AvoidCentralLane, so that both the tank's change and the
    // later return to the old value show.
    environment->currentTrafficDirection = TrafficDirectionConfiguration::ForwardBackward;
    TakeVehicle(TrasformType::Tank);
    EXPECT_EQ(environment->currentTrafficDirection, TrafficDirectionConfiguration::AvoidCentralLane);
    EXPECT_TRUE(gameplay->MagnetActive());
    EXPECT_TRUE(gameplay->TankMagnetActive());
    // 3.2 s are left here and 2.8 s after the next 0.4 s, so the two checks lie on either side of
    // the three-second mark.
    Seconds(gameplay->specialCarTime - 3.2f);
    EXPECT_EQ(environment->currentTrafficDirection, TrafficDirectionConfiguration::AvoidCentralLane);
    Seconds(0.4f);
    EXPECT_EQ(environment->currentTrafficDirection, TrafficDirectionConfiguration::ForwardBackward);
    VehicleLeft();
    EXPECT_FALSE(gameplay->MagnetActive());
    EXPECT_FALSE(gameplay->TankMagnetActive());
}

TEST_F(Cars, AMagnetInAVehicleRunsOutWhileTheBoltMagnetStays) {
    TakeVehicle(TrasformType::Plane);
    EXPECT_EQ(CarLog().flights, 1);
    Collect(ObjectType::BonusMagnet);
    // Long enough for the collected magnet to run out but not the vehicle, whose own magnet has a
    // separate flag.
    Seconds(8.2f);
    EXPECT_FALSE(gameplay->MagnetActive());
    EXPECT_TRUE(gameplay->TankMagnetActive());
}

TEST_F(Cars, AVehicleWhoseTimeEndsWhileTheCountdownStandsSwapsBackAtOnce) {
    TakeVehicle(TrasformType::Bigfoot);
    engine::send(gameplay->gameObject(), "OnGameover");
    // The vehicle still gets its full time after the game-over message. Only the way back differs:
    // a vehicle that ends during a running race gives the road car one protection, here there is
    // none.
    EXPECT_NEAR(VehicleLeft(), gameplay->specialCarTime, 0.1f);
    EXPECT_EQ(CarLog().protections, 0);  // no back-to-car step
}

TEST_F(Cars, AVehicleGivenBackAfterTheTimeOutLeavesTheRoadCarDeadOnTheGround) {
    TakeVehicle(TrasformType::Bigfoot);
    Seconds(1.6f);
    // Cuts the run's clock to a tenth of a second, so that the time-out and not the vehicle's own
    // timer brings the road car back.
    gameplay->SetGameplayTime(0.1f);
    ASSERT_TRUE(FramesUntil([&] { return !gameplay->IsSpecialCarActive(); }, 60 * 5));
    EXPECT_EQ(Car().carId, CarId::Car_1_europe);
    EXPECT_TRUE(Car().PlayerIsDead());
    EXPECT_EQ(Car().transform().position().y, 0);
    EXPECT_EQ(CarLog().effectSwaps, 1);  // the time-out's swap effect
    EXPECT_EQ(CarLog().protections, 0);
}

TEST_F(Cars, TheSpecialCarBoosterStartsTheShopsVehicleWithTheBoostTime) {
    gameplay->RandomSpecialCar();  // no vehicle chosen
    EXPECT_FALSE(gameplay->IsSpecialCarActive());
    TruckBehaviour::randomTruckFromInAppPage = TrasformType::Ufo;
    // The booster is equipped before the vehicle starts, so its extra seconds count towards the
    // vehicle's time.
    engine::send(gameplay->gameObject(), "OnEquipBooster", BoosterType::SpecialCar);
    gameplay->RandomSpecialCar();
    gameplay->SetStartWithSpecialCar(false);
    EXPECT_EQ(Car().carId, CarId::Ufo);
    EXPECT_EQ(CarLog().flights, 1);
    EXPECT_NEAR(VehicleLeft(), gameplay->specialCarTime + gameplay->specialCarBoostTime, 0.1f);
}

TEST_F(Cars, SwapRequestsMatchingNeitherDirectionAreIgnored) {
    // A swap makes a new car object, so comparing addresses shows whether one took place. Three
    // requests must change nothing: no type set, the type None, and a truck taken while already in
    // a vehicle.
    PlayerKinematics* car = &Car();
    engine::send(gameplay->gameObject(), "OnChangeCarEvent", engine::Vec3::zero());
    EXPECT_EQ(&Car(), car);
    TakeVehicle(TrasformType::None);
    EXPECT_EQ(&Car(), car);
    TakeVehicle(TrasformType::Tank);
    car = &Car();
    TakeVehicle(TrasformType::Bigfoot);  // a second truck while in the tank
    EXPECT_EQ(&Car(), car);
}

TEST_F(Cars, CarNamesAndDescriptionsAreTranslated) {
    EXPECT_EQ(gameplay->GetCarLocalizedStr(CarId::Tank), Text("tank"));
    // This road car, like None below, has no text here, and the result is an empty string.
    EXPECT_EQ(gameplay->GetCarLocalizedStr(CarId::Car_2_muscle), "");
    EXPECT_EQ(gameplay->GetCarLocalizedDescrStr(TrasformType::Ufo), Text("special_ufo_short_descr"));
    EXPECT_EQ(gameplay->GetCarLocalizedDescrStr(TrasformType::None), "");
    EXPECT_EQ(gameplay->GetCarLocalizedLongDescrStr(CarId::Plane), Text("special_plane_long_descr"));
    EXPECT_EQ(gameplay->GetCarLocalizedLongDescrStr(CarId::None), "");
}

// ---- Save-me

enum class Offer { Time, Bolt, HelpingHand };

class SaveMe : public Cars, public testing::WithParamInterface<Offer> {
protected:
    // Returns void because ASSERT_TRUE can be used only in such functions. It waits first for the
    // car to die and then for the popup. The 30 coins tell a resumed run from a new one, which
    // would clear them.
    void TimeOut() {
        Seconds(1.6f);
        gameplay->SetCoinsCollected(30);
        gameplay->SetGameplayTime(0.1f);
        ASSERT_TRUE(FramesUntil([&] { return Car().PlayerIsDead(); }, 60 * 5));
        ASSERT_TRUE(FramesUntil([&] { return ui->IsPopupInStack("SaveMePopup"); }, 60 * 3));
    }

    // The offer leaves the stack, re-enters the in-run page, then sends its message with the
    // offer's seconds.
    void Take(Offer offer, int seconds) {
        // Raised before the page changes, so that it already stands when the in-run page is
        // entered again; the test finds it cleared a second into the resumed run.
        gameplay->restartFromSaveMe = true;
        ui->RemovePopupFromStack("SaveMePopup");
        ui->GoToPage("GaragePage");
        ui->GoToPage("IngamePage");
        const char* message = offer == Offer::Time   ? "OnSaveMeTimePressed"
                              : offer == Offer::Bolt ? "OnSaveMeBoltPressed"
                                                     : "OnSaveMeHelpingHandPressed";
        engine::send(gameplay->gameObject(), message, seconds);
    }
};

TEST_P(SaveMe, ResumesTheRunWithTheOffersSecondsAndNoFreeze) {
    TimeOut();
    // Read before the offer is taken, so that the later checks measure only what resuming adds.
    const int startRunning = CarLog().startRunning;
    const int checkpoints = gameplay->CheckpointCounter();
    Take(GetParam(), 5);
    // The five offered seconds plus one; after a second of driving about 5 remain.
    EXPECT_FLOAT_EQ(gameplay->GameplayTime(), 6);
    EXPECT_TRUE(gameplay->Gameplaystarted());
    EXPECT_EQ(gameplay->SaveMeCounter(), 1);
    EXPECT_EQ(gameplay->CoinsCollected(), 30);  // the run's coins stay
    EXPECT_EQ(gameplay->CheckpointCounter(), checkpoints);
    EXPECT_EQ(log->count("PlayerIsResurrected"), 1);
    EXPECT_EQ(CarLog().startRunning, startRunning + 1);
    EXPECT_FALSE(Car().PlayerIsDead());
    EXPECT_FALSE(Car().PlayerIsStopping());
    switch (GetParam()) {
        case Offer::Time: EXPECT_FALSE(gameplay->IsTurboActive()); break;
        case Offer::Bolt:
            // The turbo runs with the counter already at 0, while the page still shows three lit
            // bolts.
            EXPECT_TRUE(gameplay->IsTurboActive());
            EXPECT_EQ(gameplay->TurboCounter(), 0);
            EXPECT_EQ(page->LitBolts(), 3);
            break;
        case Offer::HelpingHand: EXPECT_EQ(Car().KeepSpeedTimer(), 2); break;
    }

    Seconds(1);
    EXPECT_NEAR(gameplay->GameplayTime(), 5, 0.05f);
    EXPECT_FALSE(gameplay->restartFromSaveMe);
    EXPECT_GT(Car().Speed(), 1);
    // The first OnTimeEnded came from TimeOut(); the second shows that the resumed clock runs down
    // again, with about 5 s to go and a limit of 12.
    ASSERT_TRUE(FramesUntil([&] { return log->count("OnTimeEnded") == 2; }, 60 * 12));
}

INSTANTIATE_TEST_SUITE_P(Offers, SaveMe, testing::Values(Offer::Time, Offer::Bolt, Offer::HelpingHand),
                         [](const testing::TestParamInfo<Offer>& info) {
                             // The returned strings become the endings of the test names, so they
                             // must differ from one another and contain no spaces.
                             return info.param == Offer::Time   ? std::string("Time")
                                    : info.param == Offer::Bolt ? std::string("ThirdBolt")
                                                                : std::string("HelpingHand");
                         });

// A run quit in a vehicle parks it (as the environment's reset does); the next run's page
// reactivates it so that the garage's car can take its place.
TEST_F(Cars, AReactivatedPlayerClearsTheVehicleAndIsSwappedOutByTheNextRun) {
    TakeVehicle(TrasformType::Ufo);
    ASSERT_EQ(gameplay->CurrentSpecialCar(), CarId::Ufo);
    // A Ref, since the next run may destroy the parked vehicle; the last check accepts a destroyed
    // object as well as an inactive one.
    engine::Ref<engine::GameObject> parked = &Car().gameObject();
    // An inactive object is not found by its tag, so for now there is no player at all.
    parked->setActive(false);
    ASSERT_EQ(engine::findWithTag("Player"), nullptr);

    engine::send(gameplay->gameObject(), "ReactivatePlayer");
    EXPECT_EQ(gameplay->CurrentSpecialCar(), CarId::None);
    EXPECT_TRUE(parked->activeSelf());
    EXPECT_EQ(engine::findWithTag("Player"), parked.get());

    gameplay->ChangeState(GameplayStates::Offgame);
    StartRun();
    frames(1);
    EXPECT_EQ(Car().carId, CarId::Car_1_europe);
    // Counts the tagged objects, because a search for a single one would not reveal a second
    // player.
    EXPECT_EQ(engine.findAllWithTag("Player").size(), 1u);
    EXPECT_FALSE(parked && parked->activeSelf());
}

TEST_F(Cars, ANewRunClearsTheCoinsAndTheSaveMeCount) {
    // Set before the run is left, so the 0 below shows that coins do not carry over. The
    // checkpoint counter, unlike the others, begins at 1.
    gameplay->SetCoinsCollected(30);
    gameplay->ChangeState(GameplayStates::Offgame);
    StartRun();
    EXPECT_EQ(gameplay->CoinsCollected(), 0);
    EXPECT_EQ(gameplay->SaveMeCounter(), 0);
    EXPECT_EQ(gameplay->CheckpointCounter(), 1);
    EXPECT_EQ(shared->InterfaceDistance(), 0);
}

}  // namespace

namespace {

using run_testing::RunTest;

// Start-up's default car was never picked in the garage: a vehicle given back becomes the default car.
TEST_F(RunTest, AVehicleTakenBeforeTheGarageChoseACarGoesBackToTheDefaultCar) {
    // Built on RunTest directly, so the race start done by Cars is left out, and
    // BackToDefaultCar() is called by hand instead of waiting for the vehicle's time to end.
    Car().SetTransformInto(TrasformType::Firetruck);
    engine::send(gameplay->gameObject(), "OnChangeCarEvent", engine::Vec3{0, 0, 5});
    ASSERT_EQ(Car().carId, CarId::Firetruck);
    gameplay->BackToDefaultCar();
    EXPECT_EQ(Car().carId, CarId::Car_1_europe);
    EXPECT_FALSE(gameplay->IsSpecialCarActive());
}

}  // namespace
