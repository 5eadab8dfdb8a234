#pragma once

#include <memory>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"

namespace engine {
class SceneOperation;
namespace render {
class Animation;
}
}  // namespace engine

// The loading screen of the boot scene, on the time manager's object (kept across loads). On its
// first frame it loads the main scene in place of the boot scene and the first environment beside
// it, driving its animation by hand as a progress bar (0 to 0.5 for the main scene, 0.5 to 1 for
// the environment), hands the run controller its first level and, once the first session has
// begun, opens the start page.
class UIPreloader : public engine::Component {
public:
    static void describe(auto& c) {
        c.message("PreloaderSessionBegin", &UIPreloader::PreloaderSessionBegin);
        c.routine("LoadLevel", &UIPreloader::LoadLevel);
        c.reference(&UIPreloader::loader);
    }

    // Scene data.
    std::string sceneToLoad = "scene";
    std::string pageToLoad = "StartPage";
    engine::Ref<engine::render::Animation> loader;  // its clip is the progress bar

    // A target of the sessions manager's session-begin signal.
    void PreloaderSessionBegin() { sessionHasBegun = true; }

    // The bar's normalised time; 0 without a loader.
    float Progress() const;
    bool Finished() const { return finished_; }

    void awake() override;
    void start() override;
    void update() override;

private:
    engine::Routine LoadLevel();
    void SetProgress(float normalisedTime);
    void SendLoadNewLevel();

    std::string loaderClip;
    bool firstFrame = true;
    std::shared_ptr<engine::SceneOperation> asyncLoad;
    bool sessionHasBegun = false;
    bool finished_ = false;
};
