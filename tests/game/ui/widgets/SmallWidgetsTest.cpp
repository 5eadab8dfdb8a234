/*
 * Exercises small widgets one at a time: animation events, location cards, page marks, the store
 * links bar and the publisher button. The base fixture supplies a tagged sounds object holding the
 * real interface sounds and a Listener, and the fixtures that need more scene add it on top. Tests
 * drive buttons through their states and read the outcome from the Listener, the playing audio
 * sources, the captured log, the calls made to the host page or the widgets' own objects.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "LogCapture.h"
#include "core/TimeManager.h"
#include "data/DurvantDataLoader.h"
#include "game/audio/DurvantInterfaceSounds.h"
#include "game/audio/DurvantSounds.h"
#include "game/publisher/TavrixAPIManager.h"
#include "game/ui/widgets/UIGenericEvents.h"
#include "game/ui/widgets/UILinksBar.h"
#include "game/ui/widgets/UILocationTrigger.h"
#include "game/ui/widgets/UIMark.h"
#include "game/ui/widgets/UITavrixBtn.h"
#include "game/vehicle/FollowCharacter.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Files.h"
#include "platform/render/Font.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/services/HostPage.h"
#include "platform/services/LocalHostPage.h"
#include "ui/framework/UIButton.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/UIPage.h"
#include "ui/framework/UITextField.h"

namespace {

using engine::audio::AudioSource;
using Clip = std::shared_ptr<const engine::audio::AudioClip>;
using State = UIButton::StateType;

Clip MakeClip(const char* name) {
    // 8000 samples at 8000 per second on one channel make one second of silence, long enough to be
    // still playing when a test looks a frame later.
    return std::make_shared<engine::audio::AudioClip>(name, 8000, 1, std::vector<std::int16_t>(8000));
}

bool IsPlaying(const engine::GameObject& object, const Clip& clip) {
    // An object may hold several sources, so each is tried. Clips are compared by pointer: two
    // clips with the same name and samples still differ.
    for (AudioSource* source : object.getComponents<AudioSource>())
        if (source->clip() == clip && source->isPlaying()) return true;
    return false;
}

// Notes the messages that the widgets send by name.
class Listener : public engine::Component {
public:
    // Used at two ends: on the start page it hears locations, on the sounds object the unlock
    // sound.
    static void describe(auto& c) {
        c.message("OnLocationReleased", &Listener::OnLocationReleased);
        c.message("PlayUnlockSound", &Listener::PlayUnlockSound);
    }
    std::vector<int> locations;
    int unlockSounds = 0;

private:
    void OnLocationReleased(int location) { locations.push_back(location); }
    void PlayUnlockSound() { ++unlockSounds; }
};

// Presses and releases a button inside it, as a touch does.
void Click(UIButton& button) {
    // Starting from Normal gives the same sequence whatever state the button was left in. Going
    // from Pressed to MouseOver is the release inside; going from Pressed to Normal would be a
    // release outside.
    button.SetState(State::Normal);
    button.SetState(State::Pressed);
    button.SetState(State::MouseOver);
}

class SmallWidgets : public testing_support::EngineTest {
protected:
    void SetUp() override {
        sounds.setTag("Sounds");
        // Inactive until the clip is assigned, so the components wake with it in place.
        sounds.setActive(false);
        interfaceSounds = &sounds.addComponent<DurvantInterfaceSounds>();
        interfaceSounds->kindClips[0] = click;
        // Sits beside the real sounds component, so messages to the sounds object can be counted
        // without listening for a clip.
        soundsListener = &sounds.addComponent<Listener>();
        sounds.setActive(true);
    }

    // The engine belongs to the base fixture and is constructed first, so it can be used in this
    // initialiser.
    engine::GameObject& sounds = engine.createObject("Sounds");
    DurvantInterfaceSounds* interfaceSounds = nullptr;
    Listener* soundsListener = nullptr;
    Clip click = MakeClip("click");
};

// --- Generic animation events

TEST_F(SmallWidgets, UnlockEventShakesTheMainCameraBrieflyAndPlaysTheUnlockSound) {
    auto& camera = engine.createObject("Main Camera");
    camera.setTag("MainCamera");
    auto& follow = camera.addComponent<FollowCharacter>();
    auto& events = engine.createObject("Anim").addComponent<UIGenericEvents>();

    events.UnlockAndShakeCam();
    EXPECT_TRUE(follow.IsShaking());
    // The shake is read back from the follow component, so these numbers are the ones the event
    // passed on.
    EXPECT_FLOAT_EQ(follow.Shake().duration, 0.2f);
    EXPECT_FLOAT_EQ(follow.Shake().noise, 0.4f);
    EXPECT_FLOAT_EQ(follow.Shake().smoothTime, 0.5f);
    EXPECT_EQ(soundsListener->unlockSounds, 1);

    engine::destroy(camera);
    // Destruction takes effect at the end of a frame; without this step the camera could still be
    // found.
    frames(1);
    events.UnlockAndShakeCam();  // no camera: the sound alone
    EXPECT_EQ(soundsListener->unlockSounds, 2);
}

TEST_F(SmallWidgets, NewMissionEventPlaysTheMissionCompletedGameSound) {
    auto& gameSounds = engine.createObject("GameSounds");
    gameSounds.setActive(false);
    auto& player = gameSounds.addComponent<DurvantSounds>();
    const Clip completed = MakeClip("missionCompleted");
    // The clips are indexed by the numeric value of the enum, so the cast picks the slot that the
    // widget's request will look up.
    player.gameSoundClips[static_cast<std::size_t>(DurvantSounds::GeneralGameSounds::MissionCompleted)] = completed;
    gameSounds.setActive(true);
    auto& animation = engine.createObject("Anim");
    animation.addComponent<UIGenericEvents>();

    // Sending by name also checks that the widget has registered the message, which a direct call
    // would not show.
    engine::send(animation, "PlayNewMissionSound");  // as an animation event calls it
    EXPECT_TRUE(IsPlaying(gameSounds, completed));
}

// --- Location cards

class LocationCards : public SmallWidgets {
protected:
    void SetUp() override {
        SmallWidgets::SetUp();
        engine.createObject("Time").addComponent<TimeManager>();
        auto& loaderObject = engine.createObject("DataLoader");
        // Stays inactive beyond SetUp: the loader must not wake before Configure has given it a
        // configuration.
        loaderObject.setActive(false);
        loader = &loaderObject.addComponent<DurvantDataLoader>();
        loader->localization = *engine::readTextAsset("translations.xml");
        ui = &engine.createObject("UIManager").addComponent<UIManager>();
        auto& pageObject = engine.createObject("StartPage");
        pageObject.addComponent<UIPage>();
        // On the same object as the page, so it hears what is sent to the active page.
        page = &pageObject.addComponent<Listener>();
        card = &engine.createObject("card");
        card->addComponent<UILocationTrigger>();
        cardButton = &card->addComponent<UIButton>();
        // The card is its own target: releasing the button sends the signal back to this object,
        // where the trigger component handles it.
        cardButton->onReleaseEvent.AddTarget(card, "Signal_OnLocationButtonPressed");
    }
    // The shipped configuration with its coming-soon flags replaced.
    void Configure(const std::string& comingSoon) {
        std::string config = *engine::readTextAsset("config.xml");
        const std::string shipped = "<tiers_coming_soon value=\"0,0,0,0\"/>";
        const std::size_t at = config.find(shipped);
        // Stops here if the shipped text has changed; otherwise the flags would silently stay as
        // shipped and the tests would check the wrong case.
        ASSERT_NE(at, std::string::npos);
        config.replace(at, shipped.size(), "<tiers_coming_soon value=\"" + comingSoon + "\"/>");
        loader->configuration = config;
        // Wakes the loader now that both documents are set. The page change follows, so the card
        // is pressed with the configuration loaded and a page active.
        loader->gameObject().setActive(true);
        ui->GoToPage("StartPage");
        frames(1);
    }
    std::vector<int> Press(const char* cardName) {
        // Starts from an empty list, so the result holds just what this press caused.
        page->locations.clear();
        // One card serves for all names, because the trigger takes the location from the object's
        // name when it is pressed.
        card->setName(cardName);
        Click(*cardButton);
        // Puts the button out of its hover state; the next Click leads it back through Normal.
        cardButton->SetState(State::Disabled);
        return page->locations;
    }

    DurvantDataLoader* loader = nullptr;
    UIManager* ui = nullptr;
    Listener* page = nullptr;
    engine::GameObject* card = nullptr;
    UIButton* cardButton = nullptr;
};

TEST_F(LocationCards, TheActivePageHearsTheCardsLocationUnlessItIsComingSoon) {
    // The flags follow the order of the locations, so the second one blocks "location2" and leaves
    // 1, 3 and 4 open.
    Configure("0,1,0,0");
    EXPECT_EQ(Press("location1"), std::vector<int>{1});
    EXPECT_TRUE(Press("location2").empty());  // coming soon
    EXPECT_EQ(Press("location4"), std::vector<int>{4});
}

TEST_F(LocationCards, NamesWithoutAConfiguredLocationNumberDoNothing) {
    Configure("0,0,0,0");
    // In order: no number, a letter, a number below 1, one above the four configured, no
    // "location" at all, and a capital that doesn't match.
    for (const char* name : {"location", "locationX", "location0", "location5", "card3", "Location1"})
        EXPECT_TRUE(Press(name).empty()) << name;
    EXPECT_EQ(Press("btn_location3_big"), std::vector<int>{3});  // the digit right after "location"
}

// --- Page mark

TEST_F(SmallWidgets, AMarkSetInactiveHidesBothItsChildren) {
    auto& object = engine.createObject("mark");
    auto& active = engine.createObject("active", &object.transform());
    auto& inactive = engine.createObject("inactive", &object.transform());
    auto& mark = object.addComponent<UIMark>();

    // Both children follow the flag together; "inactive" is not shown in place of "active".
    mark.SetMarkActive(false);
    EXPECT_FALSE(active.activeSelf());
    EXPECT_FALSE(inactive.activeSelf());
    mark.SetMarkActive(true);
    EXPECT_TRUE(active.activeSelf());
    EXPECT_TRUE(inactive.activeSelf());
}

TEST_F(SmallWidgets, AMarkThatHasNotWokenStillFindsItsChildren) {
    auto& row = engine.createObject("row");
    // The inactive parent keeps the mark from waking, so it can't rely on children looked up at
    // that time. The "inactive" child is left out as well, and the call has to cope with that.
    row.setActive(false);
    auto& object = engine.createObject("mark", &row.transform());
    auto& active = engine.createObject("active", &object.transform());
    auto& mark = object.addComponent<UIMark>();
    mark.SetMarkActive(false);
    EXPECT_FALSE(active.activeSelf());
}

// --- Store links bar

class LinksBar : public SmallWidgets {
protected:
    void SetUp() override {
        SmallWidgets::SetUp();
        auto local = std::make_unique<engine::services::LocalHostPage>();
        local->setPresent(true);
        // Notes a call as its function followed by its arguments, joined with "|". The handler
        // holds a pointer to this fixture.
        local->setCallHandler([this](std::string_view function, const std::vector<std::string>& arguments) {
            calls.push_back(std::string(function));
            for (const auto& argument : arguments) calls.back() += "|" + argument;
        });
        // Ownership passes to the engine's services, so `local` is empty from here on.
        engine::services::installHostPage(std::move(local));
        api.setTag("TavrixAPI");
        manager = &api.addComponent<TavrixAPIManager>();
        bar.addComponent<UILinksBar>();
    }
    // Removes the page before the fixture goes, since its call handler writes into `calls`.
    void TearDown() override { engine::services::installHostPage(nullptr); }

    void Release(const char* buttonName) {
        // The object's name is what identifies the store, so it must be exactly the name the bar
        // expects.
        auto& object = engine.createObject(buttonName, &bar.transform());
        auto& button = object.addComponent<UIButton>();
        button.onReleaseEvent.AddTarget(&bar, "OnDownloadVersionRelease");
        Click(button);
        // Removes the button again, so the bar holds one button at a time and the frame completes
        // the removal.
        engine::destroy(object);
        frames(1);
    }

    std::vector<std::string> calls;
    engine::GameObject& api = engine.createObject("TavrixAPI");
    TavrixAPIManager* manager = nullptr;
    engine::GameObject& bar = engine.createObject("LinksBar");
};

TEST_F(LinksBar, EachStoreButtonOpensItsStoreLinkInANewWindow) {
    // The id is the prefix of the link keys: with "7" the App Store button looks up "7_ios_url"
    // and the Windows Phone button "7_windows_url".
    manager->gameId = "7";
    manager->TakeStoreLinks({{"7_ios_url", "https://ios.example/app"},
                             {"7_google_url", "https://google.example/app"},
                             {"7_windows_url", "https://windows.example/app"},
                             {"7_amazon_url", "https://amazon.example/app"}});
    for (const char* name : {"btAppStore", "btGoogle", "btWindowsPhone", "btAmazon"}) Release(name);
    EXPECT_EQ(calls, (std::vector<std::string>{
                         "window.open|https://ios.example/app|_blank", "window.open|https://google.example/app|_blank",
                         "window.open|https://windows.example/app|_blank",
                         "window.open|https://amazon.example/app|_blank"}));
}

TEST_F(LinksBar, AnyOtherButtonOnlyClicksAndLogs) {
    testing_support::LogCapture log;
    Release("btFacebook");
    EXPECT_TRUE(calls.empty());
    // The click sound is independent of the link, so it plays for an unknown button too.
    EXPECT_TRUE(IsPlaying(sounds, click));
    EXPECT_TRUE(log.contains("LINK BUTTON: btFacebook"));
}

TEST_F(LinksBar, WithoutThePublisherObjectNothingIsOpened) {
    // Leaves `manager` dangling once the frame has run, so it must not be used in the rest of this
    // test.
    engine::destroy(api);
    frames(1);
    Release("btGoogle");
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(IsPlaying(sounds, click));
}

TEST_F(LinksBar, AHostileStoreLinkReachesThePageEscapedOrNotAtAll) {
    manager->gameId = "7";
    manager->TakeStoreLinks({{"7_google_url", "https://store.example/app?id=1'),alert(document.cookie);//\"<x>"},
                             {"7_amazon_url", "javascript:alert(1)//https://store.example"}});
    testing_support::LogCapture log;
    Release("btGoogle");
    Release("btAmazon");
    // Quotes, brackets and angle signs are percent-encoded: ' becomes %27, ( and ) become %28 and
    // %29, " becomes %22. The comma, semicolon and slashes pass unchanged.
    const std::string escaped = "https://store.example/app?id=1%27%29,alert%28document.cookie%29;//%22%3Cx%3E";
    // A single entry: the "javascript:" address opens nothing and leaves just the warning checked
    // below.
    EXPECT_EQ(calls, std::vector<std::string>{"window.open|" + escaped + "|_blank"});
    EXPECT_TRUE(log.contains(engine::LogLevel::Warning, "not an http or https address"));
}

// --- Publisher button

class PublisherButton : public SmallWidgets {
protected:
    engine::GameObject& Build(bool withArrow) {
        auto& object = engine.createObject("btTavrix");
        // The widget must wake with its button, text field and sprites set, so the object is shown
        // after the last assignment.
        object.setActive(false);
        object.setLayer(5);
        auto& normal = engine.createObject("normal", &object.transform());
        // Gives the normal picture a depth of its own, so a test can see that the arrow takes over
        // this value.
        normal.transform().setLocalPosition({0, 0, 2});
        auto& label = engine.createObject("label", &object.transform());
        field = &label.addComponent<UITextField>();
        field->font = engine::render::defaultFont();
        field->text = "More games";
        field->color = grey;
        field->sortingOrder = 7;
        button = &object.addComponent<UIButton>();
        button->normal = &normal;
        button->resizeOffset.right = 10;
        widget = &object.addComponent<UITavrixBtn>();
        widget->textColorOver = yellow;
        if (withArrow) {
            // The odd width of 24.4 shows how the widget turns a fraction into whole pixels for
            // the button's size.
            widget->arrow = engine::render::Sprite{nullptr, {0, 0, 24.4f, 16}, {0.5f, 0.5f}, 320};
            widget->arrowOver = engine::render::Sprite{nullptr, {0, 0, 24.4f, 16}, {0.5f, 0.5f}, 320};
        }
        object.setActive(true);
        button->SetState(State::Normal);
        return object;
    }

    const engine::render::Color grey{0.5f, 0.5f, 0.5f, 1}, yellow{1, 1, 0, 1};
    UITextField* field = nullptr;
    UIButton* button = nullptr;
    UITavrixBtn* widget = nullptr;
};

TEST_F(PublisherButton, HoverColoursTheTextAndSwapsTheArrows) {
    auto& object = Build(true);
    engine::GameObject* arrow = widget->ArrowObject();
    engine::GameObject* arrowOver = widget->ArrowOverObject();
    // Stops the test before either pointer is used if the widget made no arrows.
    ASSERT_TRUE(arrow && arrowOver);
    EXPECT_EQ(arrow->transform().parent(), &object.transform());
    EXPECT_EQ(arrow->layer(), 5);
    EXPECT_EQ(arrow->getComponent<engine::render::SpriteRenderer>()->sortingOrder, 7);
    EXPECT_TRUE(arrow->activeSelf());
    EXPECT_FALSE(arrowOver->activeSelf());
    // The button grows by the arrow's width in whole pixels: 24.4 counts as 24, so the right
    // offset goes from 10 to 34.
    EXPECT_FLOAT_EQ(button->resizeOffset.right, 10 + 24);

    button->SetState(State::MouseOver);
    EXPECT_EQ(field->color, yellow);
    EXPECT_FALSE(arrow->activeSelf());
    EXPECT_TRUE(arrowOver->activeSelf());

    button->SetState(State::Pressed);
    // Leaves the pressed state without passing through MouseOver, and the colour and arrows must
    // still return to normal.
    button->SetState(State::Normal);  // released outside
    EXPECT_EQ(field->color, grey);
    EXPECT_TRUE(arrow->activeSelf());
    EXPECT_FALSE(arrowOver->activeSelf());
}

TEST_F(PublisherButton, TheArrowStaysThirtySpritePixelsRightOfTheText) {
    Build(true);
    // The sprite's height in world units, 16 / 320 = 0.05, divided by its 16 pixels gives 0.003125
    // per pixel. Thirty pixels are then 0.09375.
    const float pixel = (16.f / 320.f) / 16.f;
    frames(1);
    const engine::Aabb shortText = field->GetRendererBounds();
    const engine::Vec3 at = widget->ArrowObject()->transform().position();
    EXPECT_NEAR(at.x, shortText.max.x + 30 * pixel, 1e-4f);
    EXPECT_NEAR(at.y, (shortText.min.y + shortText.max.y) / 2, 1e-4f);
    EXPECT_NEAR(at.z, 2, 1e-4f);  // the normal picture's depth

    field->text = "Many more games to play";
    // Changing the text field alone is not enough: this rebuilds the text, and the frame after it
    // lets the widget move the arrows to the new edge.
    field->ApplyParameters();
    frames(1);
    const engine::Aabb longText = field->GetRendererBounds();
    EXPECT_GT(longText.max.x, shortText.max.x);
    EXPECT_NEAR(widget->ArrowObject()->transform().position().x, longText.max.x + 30 * pixel, 1e-4f);
    // The hidden arrow moves as well, so it is already in place when hovering shows it.
    EXPECT_NEAR(widget->ArrowOverObject()->transform().position().x, longText.max.x + 30 * pixel, 1e-4f);
}

TEST_F(PublisherButton, WithoutAnArrowSpriteOnlyTheTextColourChanges) {
    auto& object = Build(false);
    EXPECT_EQ(widget->ArrowObject(), nullptr);
    // Just "normal" and "label": without a sprite no arrow objects are added, and the right offset
    // stays at 10.
    EXPECT_EQ(object.transform().childCount(), 2);
    EXPECT_FLOAT_EQ(button->resizeOffset.right, 10);
    button->SetState(State::MouseOver);
    EXPECT_EQ(field->color, yellow);
    button->SetState(State::Normal);
    EXPECT_EQ(field->color, grey);
}

}  // namespace
