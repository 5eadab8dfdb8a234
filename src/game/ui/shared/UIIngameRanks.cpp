/*
 * Draws two leaderboard rows and cross-fades them during a swap. awake must come first, as it
 * finds the parts of each row and notes where the row rests. PlayTransitionAnimation starts the
 * clip and raises a flag; while the flag is up, update sets both rows' alpha from the clip's time,
 * and once the clip has stopped it restores the rows and tells the progression side.
 */
#include "game/ui/shared/UIIngameRanks.h"

#include <algorithm>

#include "game/ui/shared/ProgressionUILink.h"
#include "game/ui/shared/SharedUI.h"
#include "platform/render/Animation.h"
#include "platform/render/SpriteRenderer.h"
#include "ui/framework/UICoinsFlyer.h"
#include "ui/framework/UITextField.h"

namespace {

constexpr const char* kSwapClip = "RankSwap";

std::string MetersText(int meters) {
    return SharedUI::FormatTextNumber(meters) + " " + SharedUI::Translate("meters_short");
}

void SetRendererAlpha(engine::render::SpriteRenderer* renderer, float alpha) {
    if (renderer) renderer->setColor(renderer->color().withAlpha(alpha));
}

}  // namespace

void UIIngameRanks::awake() {
    for (auto [position, path] : {std::pair{Position::Focus, "focus_rank"}, std::pair{Position::Enter, "new_rank"}}) {
        Row& row = RowAt(position);
        row.object = SharedUI::Child(gameObject(), path);
        // A row that isn't found keeps empty references, and its start position is never used.
        if (!row.object) continue;
        const engine::GameObject& object = *row.object;
        row.rank = SharedUI::ChildComponent<UITextField>(object, "tfRank");
        row.name = SharedUI::ChildComponent<UITextField>(object, "tfName");
        row.meters = SharedUI::ChildComponent<UITextField>(object, "tfMeters");
        row.picture = SharedUI::ChildComponent<engine::render::SpriteRenderer>(object, "fb_user");
        row.frame = SharedUI::ChildComponent<engine::render::SpriteRenderer>(object, "frame_avatar_facebook");
        // Taken before any swap has played; ResetPositions brings the row back here.
        row.startPosition = object.transform().localPosition();
    }
    animation = getComponent<engine::render::Animation>();
    isPlayingAnimation = false;
}

void UIIngameRanks::SetRank(Position position, std::int64_t rank, const std::string& name, int meters,
                            const engine::render::Sprite& picture) {
    Row& row = RowAt(position);
    SharedUI::SetText(row.rank.get(), std::to_string(rank));
    SharedUI::SetText(row.name.get(), SharedUI::TrimStringAtMaxChars(name, kNameChars));
    SharedUI::SetText(row.meters.get(), MetersText(meters));
    if (row.picture) row.picture->sprite = picture;
}

void UIIngameRanks::UpdateMeters(Position position, int meters) { SharedUI::SetText(RowAt(position).meters.get(), MetersText(meters)); }

void UIIngameRanks::ShowMetersText(Position position, bool shown) {
    if (UITextField* meters = RowAt(position).meters.get()) meters->gameObject().setActive(shown);
}

void UIIngameRanks::ShowRow(Position position, bool shown) { SharedUI::SetActive(RowAt(position).object.get(), shown); }

void UIIngameRanks::PlayTransitionAnimation() {
    // Set before the clip starts, because the last swap left both rows opaque and the entering one
    // would otherwise show at full strength at first.
    FadeRank(Position::Focus, 1);
    FadeRank(Position::Enter, 0);
    if (animation) animation->play(kSwapClip);
    // Raised even without an animation component. The next update then finishes the swap at once,
    // so the progression side still gets its call.
    isPlayingAnimation = true;
}

// Each part is checked on its own, so a row lacking a picture or frame still fades its texts.
void UIIngameRanks::FadeRank(Position position, float alpha) {
    Row& row = RowAt(position);
    for (UITextField* text : {row.rank.get(), row.name.get(), row.meters.get()})
        if (text) UICoinsFlyer::setTextAlpha(text, alpha);
    SetRendererAlpha(row.picture.get(), alpha);
    SetRendererAlpha(row.frame.get(), alpha);
}

// The clip has no end event, so its end is seen here: once it no longer plays.
void UIIngameRanks::update() {
    if (!isPlayingAnimation) return;
    if (!animation || !animation->isPlaying(kSwapClip)) {
        OnRankSwapFinished();
        return;
    }
    const engine::render::AnimationState* state = animation->state(kSwapClip);
    // The clamp keeps alpha within 0 to 1, and a missing state counts as the end. At a time of
    // 0.25 the focus row has alpha 0.75 and the entering row 0.25.
    const float t = state ? std::clamp(state->normalizedTime(), 0.0f, 1.0f) : 1.0f;
    FadeRank(Position::Focus, 1 - t);
    FadeRank(Position::Enter, t);
}

void UIIngameRanks::OnRankSwapFinished() {
    // Cleared before the progression call below, so that a new swap started from within that call
    // keeps its own flag.
    isPlayingAnimation = false;
    // Stopped before the positions are reset, so the clip can't move the rows again afterwards.
    if (animation) animation->stop();
    ResetPositions();
    FadeRank(Position::Focus, 1);
    FadeRank(Position::Enter, 1);
    // Comes last, when both rows are back in place and opaque, so changes made to them in response
    // aren't overwritten here.
    if (ProgressionUILink* progression = ProgressionUILink::Installed()) progression->OnSwapAnimationFinished();
}

void UIIngameRanks::ResetPositions() {
    for (Row& row : rows)
        if (row.object) row.object->transform().setLocalPosition(row.startPosition);
}
