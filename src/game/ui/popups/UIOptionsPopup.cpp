/*
 * Keeps three switches, the version line and the credits list in step with the managers and the
 * scroller. A press asks the owning manager to flip its value and then reads it back to choose the
 * icon. SetUp runs at start and again on each page enter, so values changed elsewhere show up when
 * the popup reopens. The credits are filled on enter, rewound on enter and exit, and clipped line
 * by line in the late update.
 */
#include "game/ui/popups/UIOptionsPopup.h"

#include "core/native/AndroidUtils.h"
#include "data/EncryptedPlayerPrefs.h"
#include "game/audio/DurvantSoundsManager.h"
#include "game/run/DurvantTutorialManager.h"
#include "game/ui/popups/PopupSteps.h"
#include "game/ui/root/DurvantUITransitionManager.h"
#include "game/ui/shared/SharedUI.h"
#include "platform/engine/Engine.h"
#include "platform/render/TextRenderer.h"
#include "ui/framework/UIButton.h"
#include "ui/framework/UIScroller.h"
#include "ui/framework/UITextField.h"

// One flag drives both icons in opposition, so the pair cannot show on and off together.
void UIOptionsPopup::Switch::Show(bool active) const {
    SharedUI::SetActive(on.get(), active);
    SharedUI::SetActive(off.get(), !active);
}

UIOptionsPopup::Switch UIOptionsPopup::Icons(const engine::Ref<UIButton>& button, std::string_view on,
                                             std::string_view off) {
    // A button the scene does not set gives a pair of empty references.
    if (!button) return {};
    return {SharedUI::Child(button->gameObject(), on), SharedUI::Child(button->gameObject(), off)};
}

void UIOptionsPopup::awake() {
    UIPopup::awake();
    // The handlers are called by name, so these strings must match the ones registered in
    // describe.
    onShow.AddTarget(&gameObject(), "Signal_OnPageEnter");
    onHide.AddTarget(&gameObject(), "Signal_OnPageExit");
}

void UIOptionsPopup::start() { SetUp(); }

// Clipping waits for the late update, so a scroll made during the frame's updates is already in
// the lines' positions.
void UIOptionsPopup::lateUpdate() { ClipCredits(); }

void UIOptionsPopup::ClipCredits() {
    const UIScroller* scroller = creditsScroller.get();
    if (!scroller) return;
    const engine::render::Rect area = scroller->ScrollArea();
    const engine::Transform& frame = scroller->transform();
    for (const engine::Ref<UITextField>* ref : {&tfProduction, &tfDesign, &tfProgramming, &tf3DArt, &tf2DArt, &tfSound,
                                                 &tfQa, &tfSpecial, &tfLast, &tfDevelopedBy}) {
        UITextField* field = ref->get();
        const engine::render::TextRenderer* mesh = field ? field->TextMesh() : nullptr;
        // A line without a field or a text mesh has no box to measure and is passed over.
        if (!mesh) continue;
        const engine::Aabb box = mesh->worldBounds();
        // The corners of the world box are brought into the scroller's local frame, the one its
        // area is compared in. With an area from y -2 to 2, a line from 1.5 to 1.9 is shown, and a
        // line from 1.8 to 2.1 is hidden as a whole.
        const float bottom = frame.inverseTransformPoint(box.min).y, top = frame.inverseTransformPoint(box.max).y;
        const float alpha = bottom >= area.y && top <= area.yMax() ? 1.0f : 0.0f;
        // Alpha is set here to exactly 0 or 1, so the plain comparison is enough, and the
        // parameters are applied again only when a line enters or leaves the area.
        if (field->color.a == alpha) continue;
        field->color.a = alpha;
        field->ApplyParameters();
    }
}

// Each switch shows its owner's current value.
void UIOptionsPopup::SetUp() {
    // The icon pairs are looked up before the first Show, which would otherwise work on empty
    // references.
    sounds_ = Icons(btSounds, "icon_sound_on", "icon_sound_off");
    musics_ = Icons(btMusics, "icon_music_on", "icon_music_off");
    tutorial_ = Icons(btTutorial, "icon_check_yes", "icon_check_no");
    const DurvantTutorialManager* tutorial = DurvantTutorialManager::Instance();
    // A switch whose manager does not exist shows as off.
    tutorial_.Show(tutorial && tutorial->TutorialActive());
    const DurvantSoundsManager* sounds = DurvantSoundsManager::Instance();
    sounds_.Show(sounds && sounds->SoundsActive());
    musics_.Show(sounds && sounds->MusicActive());
    std::string version = SharedUI::Translate("version");
    version += AndroidUtils::GetVersionName();
    SharedUI::SetText(SharedUI::ChildComponent<UITextField>(gameObject(), "content/tfVersionNum"), version);
    // This credits line is written here; the other nine are written in FillCreditsScroller.
    PopupSteps::SetKey(tfDevelopedBy, "developed_by");
    PopupSteps::ShowKey(gameObject(), "content/OptionsObjects/TutorialObjects/tfTutorialLabel", "tutorial");
    if (engine::GameObject* background = SharedUI::Child(gameObject(), "background/bg_gradient"))
        DurvantUITransitionManager::InitializeBackground(*background);
}

void UIOptionsPopup::Signal_OnPageEnter(UIPopup*) {
    // SetUp has to come along here, since start runs once while the page can be entered many
    // times.
    SetUp();
    FillCreditsScroller();
}

void UIOptionsPopup::Signal_OnPageExit(UIPopup*) { ResetCredits(); }

void UIOptionsPopup::FillCreditsScroller() {
    PopupSteps::SetKey(tfProduction, "credits_production");
    PopupSteps::SetKey(tfDesign, "credits_design");
    PopupSteps::SetKey(tfProgramming, "credits_programming");
    PopupSteps::SetKey(tf3DArt, "credits_3dart");
    PopupSteps::SetKey(tf2DArt, "credits_2dart");
    PopupSteps::SetKey(tfSound, "credits_sound");
    PopupSteps::SetKey(tfQa, "credits_qa");
    PopupSteps::SetKey(tfSpecial, "credits_specialthanks");
    PopupSteps::SetKey(tfLast, "credits_thanks");
    // The rewind follows the texts, so the list opens at its top with its lines already written.
    ResetCredits();
}

void UIOptionsPopup::ResetCredits() {
    if (!creditsScroller) return;
    // The velocity is cleared together with the offset; a list still gliding when the popup closed
    // would otherwise drift away from the top.
    creditsScroller->SetOffsetVelocity({0, 0});
    creditsScroller->SetOffset({0, creditsTopOffset});
    creditsScroller->UpdateScroller(0, false);
}

void UIOptionsPopup::Signal_OnSoundsRelease(UIButton*) {
    SharedUI::PlayClick(SharedUI::InterfaceSounds());
    DurvantSoundsManager* sounds = DurvantSoundsManager::Instance();
    if (!sounds) return;
    sounds->SetSoundsActive(!sounds->SoundsActive());
    // The icon follows the manager's value after the change, not the value asked for, so the two
    // cannot disagree.
    sounds_.Show(sounds->SoundsActive());
}

void UIOptionsPopup::Signal_OnMusicsRelease(UIButton*) {
    SharedUI::PlayClick(SharedUI::InterfaceSounds());
    DurvantSoundsManager* sounds = DurvantSoundsManager::Instance();
    if (!sounds) return;
    sounds->SetMusicActive(!sounds->MusicActive());
    musics_.Show(sounds->MusicActive());
}

// The tutorial manager keeps its flag in the store at once.
void UIOptionsPopup::Signal_OnTutorialRelease(UIButton*) {
    SharedUI::PlayClick(SharedUI::InterfaceSounds());
    DurvantTutorialManager* tutorial = DurvantTutorialManager::Instance();
    if (!tutorial) return;
    tutorial->SetTutorialActive(!tutorial->TutorialActive());
    // The message goes out before the store is saved, so that what the manager writes on receiving
    // it can be part of that save.
    engine::send(tutorial->gameObject(), "Save");
    EncryptedPlayerPrefs::Save();
    tutorial_.Show(tutorial->TutorialActive());
}

void UIOptionsPopup::Signal_OnCloseRelease(UIButton*) {
    SharedUI::PlayClick(SharedUI::InterfaceSounds());
    if (DurvantUITransitionManager* transitions = DurvantUITransitionManager::Instance()) transitions->ClosePopup();
}
