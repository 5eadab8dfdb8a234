#include "game/audio/BuiltInSounds.h"

#include <array>
#include <map>
#include <string>

#include "game/audio/DurvantInterfaceSounds.h"
#include "game/audio/DurvantSounds.h"
#include "game/vehicle/PlayerSounds.h"
#include "platform/audio/ClipLoading.h"
#include "platform/engine/GameObject.h"

namespace BuiltInSounds {
namespace {

using ClipRef = std::shared_ptr<const engine::audio::AudioClip>;

// In the order of DurvantSounds::Speech.
constexpr std::array<std::string_view, static_cast<std::size_t>(DurvantSounds::Speech::Count)> kSpeech = {
    "speech_initial",     "speech_tank",        "speech_bigfoot",          "speech_bolt",
    "speech_checkpoint",  "speech_truck_turbo", "speech_collision",        "speech_time_end",
    "speech_bad_guy",     "speech_hurry",       "speech_boom",             "speech_police_enter",
    "speech_helicopter_enter", "speech_plane_enter", "speech_ufo_enter",   "speech_firetruck_enter"};

// In the order of DurvantSounds::GeneralGameSounds.
constexpr std::array<std::string_view, static_cast<std::size_t>(DurvantSounds::GeneralGameSounds::Count)> kGame = {
    "ramp",         "start_bigfoot", "start_tank", "tank_cannon", "landing",  "landing_tank",     "back_to_car",
    "jingle_tv",    "money_on_air",  "ufo_beam",   "plane_gun",   "wood_hit", "mission_completed"};

// In the order of DurvantInterfaceSounds::InterfaceSoundsType.
constexpr std::array<std::string_view, static_cast<std::size_t>(DurvantInterfaceSounds::InterfaceSoundsType::Count)>
    kInterface = {"click", "hurry_up", "ready", "go", "swish", "turbo"};

void FillSlot(ClipRef& slot, std::string_view name) {
    if (!slot) slot = Clip(name);
}

}  // namespace

ClipRef Clip(std::string_view name) {
    static std::map<std::string, ClipRef, std::less<>> loaded;  // the clips are never changed
    const auto found = loaded.find(name);
    if (found != loaded.end()) return found->second;
    ClipRef clip = engine::audio::loadSoundAsset(std::string(name) + ".wav");
    loaded.emplace(std::string(name), clip);
    return clip;
}

void Fill(DurvantSounds& sounds) {
    for (std::size_t line = 0; line < kSpeech.size(); ++line)
        if (sounds.speechClips[line].empty())
            if (ClipRef clip = Clip(kSpeech[line])) sounds.speechClips[line].push_back(clip);
    for (std::size_t sound = 0; sound < kGame.size(); ++sound) FillSlot(sounds.gameSoundClips[sound], kGame[sound]);
    for (std::size_t bolts = 0; bolts < sounds.bonusTurbo.size(); ++bolts)
        FillSlot(sounds.bonusTurbo[bolts], "bolt_" + std::to_string(bolts + 1));
    FillSlot(sounds.bonusMoney, "coin");
    FillSlot(sounds.bonusBigMoney, "coin_big");
    FillSlot(sounds.bonusMagnet, "magnet");
    FillSlot(sounds.bonusShield, "shield");
    FillSlot(sounds.metersOk, "meters_ok");
}

void Fill(DurvantInterfaceSounds& sounds) {
    for (std::size_t kind = 0; kind < kInterface.size(); ++kind) FillSlot(sounds.kindClips[kind], kInterface[kind]);
    if (sounds.checkPointClips.empty())
        if (ClipRef clip = Clip("checkpoint")) sounds.checkPointClips.push_back(clip);
    FillSlot(sounds.buy, "buy");
    FillSlot(sounds.endingTime, "ending_time");
    FillSlot(sounds.panelEnter, "panel_enter");
    FillSlot(sounds.panelExit, "panel_exit");
    FillSlot(sounds.unlock, "unlock");
    FillSlot(sounds.changeLocation, "swish");
    FillSlot(sounds.counterCoin, "counter_coin");
    FillSlot(sounds.counterStar, "counter_star");
}

void Fill(PlayerSounds& sounds) {
    FillSlot(sounds.engineClip, "engine_loop");
    FillSlot(sounds.turboStartClip, "turbo_start");
    if (sounds.hits.empty())
        for (std::string_view name : {"hit_1", "hit_2"})
            if (ClipRef clip = Clip(name)) sounds.hits.push_back(clip);
}

}  // namespace BuiltInSounds
