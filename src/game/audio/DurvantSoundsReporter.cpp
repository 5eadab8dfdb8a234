// The television reporter under an attacking helicopter: a clip of part one, then a clip of part
// two, over the wind; each part takes its groups in turn and each group's clips in shuffled order.
#include <cmath>

#include "core/DurvantUtils.h"
#include "game/audio/DurvantSounds.h"
#include "game/audio/DurvantSoundsManager.h"
#include "platform/engine/Engine.h"

using engine::audio::AudioSource;

void DurvantSounds::RebuildReporterPart(const ReporterPart& groups, ReporterPart& working, int& nextGroup) {
    working = groups;
    for (std::vector<Clip>& copy : working) DurvantUtils::Shuffle(copy, *random);
    nextGroup = 0;
}

// Plays the next clip of the part's next group and returns its length; 0 when the part has none.
float DurvantSounds::PlayReporterClip(const ReporterPart& groups, ReporterPart& working, int& nextGroup) {
    if (groups.empty()) return 0;
    if (nextGroup < 0 || static_cast<std::size_t>(nextGroup) >= working.size() ||
        working[static_cast<std::size_t>(nextGroup)].empty())
        RebuildReporterPart(groups, working, nextGroup);
    std::vector<Clip>& copy = working[static_cast<std::size_t>(nextGroup)];
    if (copy.empty()) return 0;
    const Clip clip = copy.front();
    copy.erase(copy.begin());
    nextGroup = (nextGroup + 1) % static_cast<int>(working.size());
    if (!clip) return 0;
    AudioSource& source = *SpeechSource();
    source.setClip(clip);
    DurvantSoundsManager::Play(source);
    return static_cast<float>(clip->length());
}

engine::Routine DurvantSounds::PlayReporterSpeech(float delay) {
    co_await engine::seconds(delay);
    AudioSource* source = SpeechSource();
    if (!source) co_return;
    source->stop();
    StartWind();
    const float first = PlayReporterClip(speechReporterFirstPart, nextSpeechFirstPart_, firstPartLastIndex_);
    co_await engine::seconds(first);
    source->stop();
    const float second = PlayReporterClip(speechReporterSecondPart, nextSpeechSecondPart_, secondPartLastIndex_);
    startRoutine("StopWindDelayed", second);
}

engine::Routine DurvantSounds::StopWindDelayed(float delay) {
    co_await engine::seconds(delay);
    if (!IsMusicFading()) StopReduceMusicVolume();
    StopWind();
}

engine::Routine DurvantSounds::FadeOutReporterSpeech() {
    AudioSource* source = SpeechSource();
    if (!source) co_return;
    while (source->volume() > kDuckedMusicVolume) {
        source->setVolume(std::lerp(source->volume(), 0.0f, engine::time().deltaTime));
        co_await engine::nextFrame();
    }
    stopRoutine("PlayReporterSpeech");
    if (!IsMusicFading()) StopReduceMusicVolume();
    StopWind();
    source->stop();
    source->setVolume(1);
}
