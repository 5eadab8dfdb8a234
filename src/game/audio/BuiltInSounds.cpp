/*
 * Supplies built-in clips to the sound components through one overloaded Fill per component type.
 * Each Fill maps slots to file names and goes through Clip, which loads a file on first request
 * and keeps it in a map for the rest of the program. Single slots use FillSlot, while speech lines
 * and reporter groups probe the folder for numbered files until a number is missing. A list that
 * already holds something is left whole, not topped up.
 */
#include "game/audio/BuiltInSounds.h"

#include <array>
#include <filesystem>
#include <map>
#include <string>

#include "game/audio/DurvantEffectsSounds.h"
#include "game/audio/DurvantInterfaceSounds.h"
#include "game/audio/DurvantSounds.h"
#include "game/vehicle/PlayerDraft.h"
#include "game/vehicle/PlayerSounds.h"
#include "platform/audio/ClipLoading.h"
#include "platform/engine/Files.h"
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

// Looks for the Ogg file only. The error code overload turns a file system error into false
// instead of an exception.
bool Exists(std::string_view name) {
    std::error_code error;
    return std::filesystem::exists(engine::assetFolder() / "sounds" / (std::string(name) + ".ogg"), error);
}

// "<stem>_1", "<stem>_2" ... for as long as they exist.
std::vector<ClipRef> Numbered(const std::string& stem) {
    // Counting stops at the first gap: with "speech_hurry_1", "_2" and "_4" present, only two
    // clips are found. Because Exists knows only Ogg, a WAV alternative ends the search too. A
    // file that exists but does not load is left out without stopping the count.
    std::vector<ClipRef> clips;
    for (int k = 1; Exists(stem + "_" + std::to_string(k)); ++k)
        if (ClipRef clip = Clip(stem + "_" + std::to_string(k))) clips.push_back(clip);
    return clips;
}

// Adds a second number for the group: "reporter_first_1_1" and "reporter_first_1_2" form the group
// at index 0, "reporter_first_2_1" opens the one at index 1. The first group without a clip ends
// the list, so group numbers must not have gaps.
void FillGroups(std::vector<std::vector<ClipRef>>& groups, const std::string& stem) {
    if (!groups.empty()) return;
    for (int g = 1;; ++g) {
        std::vector<ClipRef> group = Numbered(stem + "_" + std::to_string(g));
        if (group.empty()) return;
        groups.push_back(std::move(group));
    }
}

}  // namespace

ClipRef Clip(std::string_view name) {
    // The transparent comparison lets find take the string_view without building a string.
    static std::map<std::string, ClipRef, std::less<>> loaded;  // the clips are never changed
    const auto found = loaded.find(name);
    if (found != loaded.end()) return found->second;
    // With no Ogg file the WAV name is tried, whether or not that file exists. An empty result is
    // stored as well, so a failed name is not read again on later calls.
    ClipRef clip = engine::audio::loadSoundAsset(std::string(name) + (Exists(name) ? ".ogg" : ".wav"));
    loaded.emplace(std::string(name), clip);
    return clip;
}

void Fill(DurvantSounds& sounds) {
    // The position in kSpeech is also the index into speechClips, so the table must keep the order
    // of the enumeration. Even a line with a single recording needs the "_1" suffix.
    for (std::size_t line = 0; line < kSpeech.size(); ++line)
        if (sounds.speechClips[line].empty()) sounds.speechClips[line] = Numbered(std::string(kSpeech[line]));
    FillGroups(sounds.speechReporterFirstPart, "reporter_first");
    FillGroups(sounds.speechReporterSecondPart, "reporter_second");
    for (std::size_t sound = 0; sound < kGame.size(); ++sound) FillSlot(sounds.gameSoundClips[sound], kGame[sound]);
    // File numbers start at 1 and slots at 0, so bonusTurbo[0] gets "bolt_1".
    for (std::size_t bolts = 0; bolts < sounds.bonusTurbo.size(); ++bolts)
        FillSlot(sounds.bonusTurbo[bolts], "bolt_" + std::to_string(bolts + 1));
    FillSlot(sounds.bonusMoney, "coin");
    FillSlot(sounds.bonusBigMoney, "coin_big");
    FillSlot(sounds.bonusMagnet, "magnet");
    FillSlot(sounds.bonusShield, "shield");
    FillSlot(sounds.metersOk, "meters_ok");
    FillSlot(sounds.firetruckSiren, "siren");
    FillSlot(sounds.wind, "wind");
}

void Fill(DurvantInterfaceSounds& sounds) {
    for (std::size_t kind = 0; kind < kInterface.size(); ++kind) FillSlot(sounds.kindClips[kind], kInterface[kind]);
    // The checkpoint list gets one clip here, so the random pick has a single choice unless the
    // scene brings its own. A clip that fails to load is not added, which leaves the list empty
    // and the checkpoint silent.
    if (sounds.checkPointClips.empty())
        if (ClipRef clip = Clip("checkpoint")) sounds.checkPointClips.push_back(clip);
    FillSlot(sounds.buy, "buy");
    FillSlot(sounds.endingTime, "ending_time");
    FillSlot(sounds.panelEnter, "panel_enter");
    FillSlot(sounds.panelExit, "panel_exit");
    FillSlot(sounds.unlock, "unlock");
    FillSlot(sounds.counterCoin, "counter_coin");
    FillSlot(sounds.counterStar, "counter_star");
    FillSlot(sounds.offgameMusic, "music_menu");
    FillSlot(sounds.jinglePos, "jingle_pos");
    FillSlot(sounds.jingleNeg, "jingle_neg");
    FillSlot(sounds.scrollCar, "scroll_car");
    FillSlot(sounds.popup, "popup");
    FillSlot(sounds.changeLocation, "change_location");
    FillSlot(sounds.fireworks, "fireworks");
    FillSlot(sounds.spinPeg, "spin_peg");
    FillSlot(sounds.spinCoin, "spin_coin");
    FillSlot(sounds.spinPowerup, "spin_powerup");
    FillSlot(sounds.spinMain, "spin_main");
}

void Fill(DurvantEffectsSounds& sounds) {
    // Both names are full file names, not a numbered series: the first has no suffix. If one fails
    // to load, the list holds just the other.
    if (sounds.Explosions.empty())
        for (std::string_view name : {"explosion", "explosion_2"})
            if (ClipRef clip = Clip(name)) sounds.Explosions.push_back(clip);
}

void Fill(PlayerSounds& sounds) {
    FillSlot(sounds.engineClip, "engine_loop");
    FillSlot(sounds.turboStartClip, "turbo_start");
    if (sounds.hits.empty())
        for (std::string_view name : {"hit_1", "hit_2"})
            if (ClipRef clip = Clip(name)) sounds.hits.push_back(clip);
}

// An empty slot is the only one touched, so filling the same component twice changes nothing.
void Fill(PlayerDraft& draft) { FillSlot(draft.draftStartSound, "draft"); }

}  // namespace BuiltInSounds
