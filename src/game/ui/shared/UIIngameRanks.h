#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/render/Sprite.h"

class UITextField;

namespace engine::render {
class Animation;
class SpriteRenderer;
}  // namespace engine::render

// The rank box "Ranks" of the in-run page: the leaderboard entry the player chases (rank, name,
// metres, picture) and the one that comes in when the player passes it, cross-faded by the clip
// "RankSwap". The in-run score chase decides what to show; this only draws.
class UIIngameRanks : public engine::Component {
public:
    enum class Position : std::int32_t { Focus = 0, Enter = 1 };
    static constexpr int kNameChars = 17;

    // Player names are shown as they are, never looked up as translation keys.
    void SetRank(Position position, std::int64_t rank, const std::string& name, int meters,
                 const engine::render::Sprite& picture);
    void UpdateMeters(Position position, int meters);
    void HideMeters(Position position) { ShowMetersText(position, false); }
    void ShowMeters(Position position) { ShowMetersText(position, true); }
    void HideRank(Position position) { ShowRow(position, false); }
    void ShowRank(Position position) { ShowRow(position, true); }
    void PlayTransitionAnimation();
    void FadeRank(Position position, float alpha);
    // The end of "RankSwap": rows back in place and opaque, and the chase goes on.
    void OnRankSwapFinished();
    void ResetPositions();

    bool IsPlayingAnimation() const { return isPlayingAnimation; }

    void awake() override;
    void update() override;

private:
    struct Row {
        engine::Ref<engine::GameObject> object;
        engine::Ref<UITextField> rank, name, meters;
        engine::Ref<engine::render::SpriteRenderer> picture, frame;
        engine::Vec3 startPosition;
    };

    Row& RowAt(Position position) { return rows[static_cast<std::size_t>(position)]; }
    void ShowMetersText(Position position, bool shown);
    void ShowRow(Position position, bool shown);

    std::array<Row, 2> rows;
    engine::Ref<engine::render::Animation> animation;
    bool isPlayingAnimation = false;
};
