#include "ViewCheck.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <fstream>
#include <limits>
#include <string_view>
#include <vector>

#include "game/vehicle/PlayerKinematics.h"
#include "platform/codec/Png.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/Matrix4.h"
#include "platform/render/MeshRenderer.h"
#include "ui/framework/UIManager.h"

namespace {

constexpr float kFlatLimit = 0.8f;  // a view this much one colour shows nothing of the road
constexpr float kAirborneSideSpill = 0.05f;  // of the view's width, past a side edge in the air

// Window sizes a player might drag the window to, one per kilometre in turn.
constexpr std::array<std::array<int, 2>, 4> kSizes = {{{960, 640}, {1200, 520}, {640, 640}, {600, 800}}};

}  // namespace

bool ViewSample::Flat() const { return flatShare > kFlatLimit; }

// Up a ramp the car rises toward the camera, which keeps to the road's middle: it may pass the top
// edge, and in an outer lane a side edge by a little.
bool ViewSample::CarInView() const {
    const float side = carInTheAir ? kAirborneSideSpill : 0;
    return carFound && carLeft >= -side && carRight <= 1 + side && carBottom >= 0 && (carTop <= 1 || carInTheAir);
}

float FlatShare(const engine::codec::Image& frame) {
    // The page's bars run along the top and bottom and its buttons sit in the corners.
    const int x0 = frame.width / 10, x1 = frame.width - frame.width / 10;
    const int y0 = frame.height / 6, y1 = frame.height - frame.height / 5;
    std::vector<int> counts(4096, 0);
    int total = 0;
    for (int y = y0; y < y1; y += 2)
        for (int x = x0; x < x1; x += 2) {
            const auto* p = &frame.rgba[static_cast<std::size_t>(y * frame.width + x) * 4];
            ++counts[static_cast<std::size_t>((p[0] >> 4) << 8 | (p[1] >> 4) << 4 | (p[2] >> 4))];
            ++total;
        }
    if (total == 0) return 1;
    return static_cast<float>(*std::max_element(counts.begin(), counts.end())) / static_cast<float>(total);
}

namespace {

// A car's part seen from the camera: the corners of its own box, turned with it (a spinning car's
// world-aligned box would reach well past the paint).
void AddPartCorners(const engine::render::Camera& camera, const engine::render::MeshRenderer& part,
                    ViewSample& sample) {
    const engine::render::Mat4 toWorld = part.transform().localToWorldMatrix();
    if (!part.mesh()) return;
    const engine::Aabb& box = part.mesh()->bounds();
    for (int corner = 0; corner < 8; ++corner) {
        const engine::Vec3 local{corner & 1 ? box.max.x : box.min.x, corner & 2 ? box.max.y : box.min.y,
                                 corner & 4 ? box.max.z : box.min.z};
        engine::Vec3 v = camera.worldToViewportPoint(toWorld.transformPoint(local));
        if (v.z <= camera.nearClipPlane) v.x = v.y = -1;  // behind the camera: not in view
        sample.carLeft = std::min(sample.carLeft, v.x);
        sample.carRight = std::max(sample.carRight, v.x);
        sample.carBottom = std::min(sample.carBottom, v.y);
        sample.carTop = std::max(sample.carTop, v.y);
    }
}

// The part of the screen a HUD group's drawn pictures cover, in the UI camera's viewport units.
struct ScreenBox {
    float left = 1, right = 0, bottom = 1, top = 0;
    bool Empty() const { return left > right; }
};

// A passed mission's panel slides off the screen's edge for the rest of the run.
bool SlidAway(const engine::render::Renderer& renderer) {
    for (const engine::Transform* t = &renderer.transform(); t; t = t->parent())
        if (t->gameObject().name() == "MissionStatus") {
            const engine::Transform* badge = t->find("MissionPassed");
            return badge && badge->gameObject().activeSelf();
        }
    return false;
}

ScreenBox GroupOnScreen(const engine::render::Camera& camera, engine::GameObject& group) {
    ScreenBox box;
    for (auto* renderer : group.getComponentsInChildren<engine::render::Renderer>()) {
        // A glow may spill past its panel.
        const std::string& name = renderer->gameObject().name();
        if (!renderer->isActiveAndEnabled() || name == "spark" || name == "FxProgressBar" || SlidAway(*renderer))
            continue;
        const engine::Aabb bounds = renderer->worldBounds();
        for (const engine::Vec3& corner : {bounds.min, bounds.max}) {
            const engine::Vec3 v = camera.worldToViewportPoint(corner);
            box.left = std::min(box.left, v.x);
            box.right = std::max(box.right, v.x);
            box.bottom = std::min(box.bottom, v.y);
            box.top = std::max(box.top, v.y);
        }
    }
    return box;
}

constexpr float kHudSlack = 0.002f;  // rounding at a panel's edge

}  // namespace

std::string HudFault() {
    const UIManager* ui = UIManager::Instance();
    const engine::render::Camera* camera = ui ? ui->UICamera() : nullptr;
    engine::GameObject* page = engine::findObject("UIManager/UI/IngamePage");
    if (!camera || !page || !page->activeInHierarchy()) return {};
    float rowRight = -1;
    const char* previous = "";
    // The top row from left to right, then the bottom's bolts.
    for (const char* name : {"TopLeft", "Time", "Status", "ButtonsBar", "Turbo"}) {
        engine::Transform* group = page->transform().find(name);
        if (!group) return std::string(name) + " missing";
        const ScreenBox box = GroupOnScreen(*camera, group->gameObject());
        if (box.Empty()) continue;
        if (box.left < -kHudSlack || box.right > 1 + kHudSlack || box.bottom < -kHudSlack || box.top > 1 + kHudSlack)
            return std::string(name) + " cut by the screen's edge";
        if (std::string_view(name) == "Turbo") continue;
        if (box.left < rowRight - kHudSlack) return std::string(name) + " over " + previous;
        rowRight = box.right;
        previous = name;
    }
    return {};
}

ViewSample MeasureCar() {
    ViewSample sample;
    engine::GameObject* car = engine::findWithTag("Player");
    const engine::render::Camera* camera = engine::render::Camera::main();
    if (!car || !camera) return sample;
    sample.carLeft = sample.carBottom = std::numeric_limits<float>::max();
    sample.carRight = sample.carTop = std::numeric_limits<float>::lowest();
    for (auto* renderer : car->getComponentsInChildren<engine::render::MeshRenderer>()) {
        // The shadow lies on the road however high a flying car is.
        if (!renderer->isActiveAndEnabled() || renderer->gameObject().name().find("Shadow") != std::string::npos) continue;
        AddPartCorners(*camera, *renderer, sample);
        sample.carFound = true;
    }
    return sample;
}

ViewCheck::ViewCheck(std::filesystem::path folder, double kilometres, double every)
    : folder_(std::move(folder)), kilometres_(kilometres), every_(every), nextSample_(every) {}

bool ViewCheck::Due(float carDistance) {
    // A vehicle swapped in reads 0 in its first frame; a new run starts again near 0.
    if (carDistance <= 0) return false;
    constexpr float kRunStartMetres = 100;
    if (carDistance + 1 < lastDistance_ && carDistance < kRunStartMetres) runBase_ += lastDistance_;
    lastDistance_ = carDistance;
    driven_ = runBase_ + carDistance;
    return driven_ >= nextSample_ && !Done();
}

bool ViewCheck::TakeNewSize(int& width, int& height) {
    const auto& size = kSizes[static_cast<std::size_t>(nextSample_ / 1000) % kSizes.size()];
    if (size[0] == width_ && size[1] == height_) return false;
    width = width_ = size[0];
    height = height_ = size[1];
    settleFrames_ = 3;
    return true;
}

void ViewCheck::LargestSize(int& width, int& height) {
    width = height = 0;
    for (const auto& size : kSizes) {
        width = std::max(width, size[0]);
        height = std::max(height, size[1]);
    }
}

bool ViewCheck::Settling() {
    if (settleFrames_ == 0) return false;
    --settleFrames_;
    return true;
}

bool ViewCheck::Check(const engine::codec::Image& frame, const std::string& location) {
    const int metres = static_cast<int>(nextSample_);
    nextSample_ += every_;
    ++samples_;
    ViewSample sample = MeasureCar();
    if (const engine::GameObject* car = engine::findWithTag("Player"))
        if (const auto* kinematics = car->getComponent<PlayerKinematics>())
            sample.carInTheAir = kinematics->IsOnAir() || kinematics->IsJumping() || kinematics->IsLifting();
    sample.flatShare = FlatShare(frame);
    sample.hudFault = HudFault();
    const bool ok = !sample.Flat() && sample.CarInView() && sample.hudFault.empty();
    std::string verdict = ok ? "ok" : sample.Flat() ? "FLAT VIEW" : !sample.CarInView() ? "CAR OUT OF VIEW" : "HUD: ";
    if (!sample.hudFault.empty() && !sample.Flat() && sample.CarInView()) verdict += sample.hudFault;
    std::printf("view %s %d m %dx%d: one colour %.0f%% of the view, car x %.2f..%.2f y %.2f..%.2f: %s\n",
                location.c_str(), metres, frame.width, frame.height, sample.flatShare * 100, sample.carLeft,
                sample.carRight, sample.carBottom, sample.carTop, verdict.c_str());
    std::fflush(stdout);
    // Every kilometre's first frame is kept to look at, and every failing one.
    if (ok && metres % 1000 != static_cast<int>(every_)) return true;
    const auto file = folder_ / ("view-" + location + "-" + std::to_string(metres) + (ok ? "" : "-failed") + ".png");
    const engine::codec::Bytes png = engine::codec::encodePng(frame);
    std::ofstream out(file, std::ios::binary);
    out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    if (!out.flush()) engine::logError("view check: cannot write ", file.string());
    if (!ok) ++failures_;
    return ok;
}
