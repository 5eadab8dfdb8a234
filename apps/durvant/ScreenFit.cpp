/*
 * Measures where the shown buttons and texts lie on the screen and compares two such measurements.
 * TakeReference keeps, for each screen name, the elements that are wholly inside; Fault measures
 * again and looks for one of them that is now outside. Both go through ForEachShownElement, so
 * they select and measure elements alike. Elements are recognised by address, so the UI objects
 * must stay alive between the two calls.
 */
#include "ScreenFit.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string_view>

#include "platform/engine/Engine.h"
#include "platform/physics2d/HitBox2D.h"
#include "platform/render/Camera.h"
#include "platform/render/TextRenderer.h"
#include "ui/framework/UIButton.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/UITextField.h"

namespace {

// In viewport units, so about 1.9 pixels across a 960 pixel wide window and 1.3 down a 640 pixel
// high one.
constexpr float kSlack = 0.002f;  // rounding at an element's edge

// Viewport units of the UI camera, 0 to 1 from the lower left.
struct Box {
    // Starts inside out so that the first point on the screen sets every edge: after adding (0.3,
    // 0.4), left and right are 0.3, bottom and top 0.4. A point at x = 1.2 leaves left at 1 but
    // moves right to 1.2, which OnScreen rejects.
    float left = 1, right = 0, bottom = 1, top = 0;
    void Add(const engine::render::Camera& camera, engine::Vec3 world) {
        const engine::Vec3 v = camera.worldToViewportPoint(world);
        left = std::min(left, v.x);
        right = std::max(right, v.x);
        bottom = std::min(bottom, v.y);
        top = std::max(top, v.y);
    }
    bool OnScreen() const { return left >= -kSlack && right <= 1 + kSlack && bottom >= -kSlack && top <= 1 + kSlack; }
    // A press area over the whole screen catches a tap anywhere; it has no edge to keep inside.
    bool CoversTheScreen() const { return right - left >= 1 && top - bottom >= 1; }
};

// The walk starts at the element itself and goes up to the root, so any depth below the page
// counts.
bool UnderTheIngamePage(const engine::Transform& t) {
    for (const engine::Transform* p = &t; p; p = p->parent())
        if (p->gameObject().name() == "IngamePage") return true;
    return false;
}

// Calls `visit` with each shown button and text of the UI root and its screen box.
void ForEachShownElement(const std::function<void(const void*, const std::string&, const Box&)>& visit) {
    const UIManager* manager = UIManager::Instance();
    const engine::render::Camera* camera = manager ? manager->UICamera() : nullptr;
    engine::GameObject* ui = engine::findObject("UIManager/UI");
    if (!camera || !ui) return;
    for (const UIButton* button : ui->getComponentsInChildren<UIButton>()) {
        const engine::HitBox2D* hit = button->gameObject().getComponent<engine::HitBox2D>();
        if (!hit || !hit->isActiveAndEnabled() || !hit->enabled() || UnderTheIngamePage(button->transform())) continue;
        Box box;
        // The offset is the centre of the hit box, so half the size goes to each side: size 2 x 1
        // at offset 0 gives x = -1 and 1, y = -0.5 and 0.5. All four corners are transformed,
        // which keeps the box right for a rotated button.
        for (const float sx : {-0.5f, 0.5f})
            for (const float sy : {-0.5f, 0.5f}) {
                const engine::Vec2 corner{hit->offset().x + sx * hit->size().x, hit->offset().y + sy * hit->size().y};
                box.Add(*camera, button->transform().transformPoint({corner.x, corner.y, 0}));
            }
        if (!box.CoversTheScreen()) visit(button, "button " + button->gameObject().name(), box);
    }
    for (const UITextField* field : ui->getComponentsInChildren<UITextField>()) {
        const engine::render::TextRenderer* mesh = field->TextMesh();
        if (!mesh || !mesh->isActiveAndEnabled() || mesh->text().empty() || UnderTheIngamePage(field->transform()))
            continue;
        const engine::Aabb bounds = mesh->worldBounds();
        Box box;
        box.Add(*camera, bounds.min);
        box.Add(*camera, bounds.max);
        visit(field, "text " + field->gameObject().name() + " \"" + mesh->text() + "\"", box);
    }
}

}  // namespace

void ScreenFit::TakeReference(const std::string& screen) {
    // The entry is made even when no element turns out to be inside, which lets Fault tell such a
    // screen from one never measured. A second call for the same screen replaces the first.
    std::set<const void*>& inside = inside_[screen];
    inside.clear();
    int past = 0;
    std::string first;
    ForEachShownElement([&](const void* element, const std::string& name, const Box& box) {
        // Each element past the edge is counted, but only the first one's name is kept for the
        // message.
        if (box.OnScreen()) inside.insert(element);
        else if (past++ == 0) first = name;
    });
    if (past > 0) {
        std::printf("fit: %s: %d buttons and texts reach past the reference screen's edge, such as %s\n", screen.c_str(),
                    past, first.c_str());
        std::fflush(stdout);
    }
}

std::string ScreenFit::Fault(const std::string& screen) const {
    const auto found = inside_.find(screen);
    // A screen never measured counts as a fault, not as a pass.
    if (found == inside_.end()) return "no reference";
    std::string fault;
    ForEachShownElement([&](const void* element, const std::string& name, const Box& box) {
        // Elements missing from the reference, such as a card that already reached past the edge
        // there, are passed over. Once a fault is found the remaining visits change nothing.
        if (fault.empty() && found->second.contains(element) && !box.OnScreen()) fault = name + " outside the window";
    });
    return fault;
}
