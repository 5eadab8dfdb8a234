/*
 * Projects what a UI screen draws into screen pixels and lists its layout faults as text. Faults
 * gathers the buttons and texts of the screen and of the shared bars into one list, and the panels
 * of the screen alone. It then holds each element against the window and against its button or
 * panel, and at last compares the texts in pairs. Faults of a text's own content, and icons over
 * captions, are noted already while collecting. The collected entries point at live transforms, so
 * they serve only within one call.
 */
#include "LayoutCheck.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <regex>
#include <set>

#include "platform/engine/Engine.h"
#include "platform/physics2d/HitBox2D.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Renderer.h"
#include "platform/render/Screen.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextRenderer.h"
#include "ui/framework/UIButton.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/UINineSlice.h"
#include "ui/framework/UIPage.h"
#include "ui/framework/UIPopup.h"
#include "ui/framework/UITextField.h"

namespace {

constexpr float kSlack = 2;          // pixels of rounding at an edge
constexpr float kOverlapPixels = 3;  // texts may touch, not overlap more than this
constexpr float kLeastPanelSide = 60;  // pixels: icons and glows are no panels
constexpr float kLeastPanelAlpha = 0.6f;  // a faint light or tint holds nothing

// Screen pixels, y up from the lower left.
struct Rect {
    // Starts inside out, so the first point added sets all four edges. A Rect that got no point
    // contains nothing and has a negative width.
    float left = 1e9f, right = -1e9f, bottom = 1e9f, top = -1e9f;
    void Add(const engine::render::Camera& camera, engine::Vec3 world) {
        const engine::Vec3 v = camera.worldToViewportPoint(world);
        const float x = v.x * static_cast<float>(engine::render::screenWidth());
        const float y = v.y * static_cast<float>(engine::render::screenHeight());
        left = std::min(left, x), right = std::max(right, x);
        bottom = std::min(bottom, y), top = std::max(top, y);
    }
    void Add(const engine::render::Camera& camera, const engine::Aabb& box) {
        // Two opposite corners span the projected box as long as the camera keeps the world's x
        // and y axes level and upright on the screen.
        Add(camera, box.min);
        Add(camera, box.max);
    }
    void Add(const Rect& other) {
        left = std::min(left, other.left), right = std::max(right, other.right);
        bottom = std::min(bottom, other.bottom), top = std::max(top, other.top);
    }
    float Width() const { return right - left; }
    float Height() const { return top - bottom; }
    bool Contains(float x, float y) const { return x >= left && x <= right && y >= bottom && y <= top; }
    // With the slack of 2, a panel from 100 to 300 holds a text from 98 to 302, but not one that
    // begins at 97.
    bool Holds(const Rect& r) const {
        return r.left >= left - kSlack && r.right <= right + kSlack && r.bottom >= bottom - kSlack && r.top <= top + kSlack;
    }
    // The overlap must exceed `by` both across and up. With 3, boxes that share 4 pixels each way
    // overlap and boxes that share exactly 3 do not; with 0, touching edges do not count.
    bool Overlaps(const Rect& r, float by) const {
        return std::min(right, r.right) - std::max(left, r.left) > by && std::min(top, r.top) - std::max(bottom, r.bottom) > by;
    }
    std::string Text() const {
        char buffer[64];
        std::snprintf(buffer, sizeof buffer, "[%.0f,%.0f %.0fx%.0f]", left, bottom, Width(), Height());
        return buffer;
    }
};

Rect Screen() { return {0, static_cast<float>(engine::render::screenWidth()), 0, static_cast<float>(engine::render::screenHeight())}; }

// One button or text found on a root. The transform also serves as its identity: Faults finds the
// button of a text by comparing pointers.
struct Element {
    std::string name;
    Rect box;
    const engine::Transform* transform = nullptr;
    const engine::Transform* button = nullptr;  // the button a text sits on
    // Also false for a button with nothing visible on it, which is then held against the window's
    // edge only.
    bool own = false;                           // of the screen, not of a shared bar
    // Stays empty for buttons, which keeps them out of the comparison of texts.
    std::string text;                           // a text's words
};

struct Panel {
    Rect box;
    const engine::Transform* transform = nullptr;
};

// The walk begins at `t` itself, so a transform counts as below itself.
bool Below(const engine::Transform& t, const engine::Transform& root) {
    for (const engine::Transform* p = &t; p; p = p->parent())
        if (p == &root) return true;
    return false;
}

// The screens of the UI root: its pages and popups.
bool IsScreen(const engine::GameObject& object) { return object.getComponent<UIPage>() || object.getComponent<UIPopup>(); }

// The roots whose elements are checked: the screen itself and the UI root's shared bars, which
// are no page or popup and stay drawn beside it; the in-run page has a check of its own.
std::vector<const engine::Transform*> Roots(const engine::GameObject& ui, const engine::Transform& screen) {
    std::vector<const engine::Transform*> roots{&screen};
    for (const engine::Transform* child : ui.transform().children())
        if (child->gameObject().activeInHierarchy() && !IsScreen(child->gameObject())) roots.push_back(child);
    return roots;
}

// A line break becomes a blank, so that a fault stays on one line.
std::string Quoted(const std::string& text) {
    std::string quoted = "\"";
    for (const char c : text) quoted += c == '\n' ? ' ' : c;
    return quoted + "\"";
}

void CollectButtons(const engine::render::Camera& camera, const engine::Transform& root, bool own,
                    std::vector<Element>& elements) {
    for (const UIButton* button : root.gameObject().getComponentsInChildren<UIButton>()) {
        const engine::HitBox2D* hit = button->gameObject().getComponent<engine::HitBox2D>();
        // Without an active hit box there is no area to measure. ButtonAbove asks the same
        // question, so a text is not tied to a button that was dropped here.
        if (!hit || !hit->isActiveAndEnabled() || !hit->enabled()) continue;
        Rect box;
        // Each corner goes through the button's transform, so its scale and rotation count. An
        // offset of 10 with a size of 80 gives local edges at -30 and 50.
        for (const float sx : {-0.5f, 0.5f})
            for (const float sy : {-0.5f, 0.5f})
                box.Add(camera, button->transform().transformPoint({hit->offset().x + sx * hit->size().x,
                                                                    hit->offset().y + sy * hit->size().y, 0}));
        const Rect screen = Screen();
        if (box.Width() >= screen.Width() && box.Height() >= screen.Height()) continue;  // a tap anywhere
        // A tap area with nothing drawn on it stands on no panel.
        const auto drawn = button->gameObject().getComponentsInChildren<engine::render::Renderer>();
        const bool invisible = std::none_of(drawn.begin(), drawn.end(), [](const engine::render::Renderer* r) {
            return r->isActiveAndEnabled() && r->color().a >= 0.05f;
        });
        elements.push_back({"button " + button->gameObject().name(), box, &button->transform(), nullptr, own && !invisible, {}});
    }
}

// Climbs from the parent up to and including the root, and the nearest button decides. When that
// one's hit box is off the result is null, and buttons further up are not tried; the text is then
// held against a panel like any other.
const engine::Transform* ButtonAbove(const engine::Transform& t, const engine::Transform& root) {
    for (const engine::Transform* p = t.parent(); p && p != root.parent(); p = p->parent())
        if (const UIButton* button = p->gameObject().getComponent<UIButton>()) {
            const engine::HitBox2D* hit = button->gameObject().getComponent<engine::HitBox2D>();
            return hit && hit->isActiveAndEnabled() && hit->enabled() ? p : nullptr;
        }
    return nullptr;
}

bool HasIcon(const engine::Transform& button) {
    const auto pictures = button.gameObject().getComponentsInChildren<engine::render::SpriteRenderer>();
    return std::any_of(pictures.begin(), pictures.end(), [](const engine::render::SpriteRenderer* picture) {
        return picture->isActiveAndEnabled() && picture->color().a >= 0.05f;
    });
}

// A picture drawn on a button (its icon) over the button's own caption hides letters; a face or
// backdrop wholly behind the caption holds it, and an icon may touch a quarter of itself to it.
void IconsOverCaption(const engine::render::Camera& camera, const engine::Transform& button, const Rect& caption,
                      const std::string& name, std::vector<std::string>& faults) {
    for (const engine::render::SpriteRenderer* picture :
         button.gameObject().getComponentsInChildren<engine::render::SpriteRenderer>()) {
        if (!picture->isActiveAndEnabled() || picture->color().a < 0.05f) continue;
        Rect box;
        box.Add(camera, picture->worldBounds());
        const float across = std::min(box.right, caption.right) - std::max(box.left, caption.left);
        const float up = std::min(box.top, caption.top) - std::max(box.bottom, caption.bottom);
        // The signs must be tested before the product: a picture apart from the caption both
        // across and up has two negative extents, whose product would look like a real area.
        if (box.Holds(caption) || across <= 0 || up <= 0) continue;
        // An icon of 40 by 40 has 1600 pixels, so it may cover 400. A strip 10 wide and 40 high is
        // just allowed, one 11 wide makes 440 and is a fault.
        if (across * up > 0.25f * box.Width() * box.Height())
            faults.push_back("picture " + picture->gameObject().name() + " " + box.Text() + " over " + name + " " +
                             caption.Text());
    }
}

void CollectTexts(const engine::render::Camera& camera, const engine::Transform& root, bool own,
                  std::vector<Element>& elements, std::vector<std::string>& faults) {
    // Lower-case words joined by underscores, such as shop_title. The whole text has to match, so
    // a sentence with such a word in it passes.
    static const std::regex key("[a-z][a-z0-9]*(_[a-z0-9]+)+");
    // Five or more digits that do not begin with 0 and have no digit, point, comma or colon beside
    // them: 12500 is found, 12,500 and 9999 are not.
    static const std::regex bareNumber("(^|[^0-9.,:])[1-9][0-9]{4,}($|[^0-9.,:])");
    for (const UITextField* field : root.gameObject().getComponentsInChildren<UITextField>()) {
        const engine::render::TextRenderer* mesh = field->TextMesh();
        if (!mesh || !mesh->isActiveAndEnabled() || mesh->color().a < 0.05f) continue;
        const std::string& text = mesh->text();
        const std::string name = "text " + field->gameObject().name() + " " + Quoted(text);
        // An empty text counts as blank, since all_of holds for no characters. The parameter is
        // unsigned because isspace is undefined for negative values, which bytes outside ASCII can
        // have.
        const bool blank = std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c); });
        Rect box;
        const engine::Transform* button = ButtonAbove(field->transform(), root);
        if (blank) {  // draws nothing; on a button without an icon it is a caption missing
            // A blank text has no letters to measure, so its position stands in as a box of a
            // single point. It does not become an element and takes no part in the later tests.
            box.Add(camera, field->transform().position());
            if (own && button && !HasIcon(*button) && Screen().Contains(box.left, box.bottom))
                faults.push_back(name + " empty on button " + button->gameObject().name() + ", which has no icon");
            continue;
        }
        box.Add(camera, mesh->worldBounds());
        if (std::regex_match(text, key) || text.find("fake_") != std::string::npos) faults.push_back(name + " shows a key");
        if (std::regex_search(text, bareNumber)) faults.push_back(name + " has a number without thousands groups");
        if (own && button) IconsOverCaption(camera, *button, box, name, faults);
        elements.push_back({name, box, &field->transform(), button, own, text});
    }
}

// Boxes drawn under the screen that texts and buttons stand on: nine-slices whole, other pictures
// and boxes as they are; none smaller than a button, none over the whole screen (a dimmer).
std::vector<Panel> Panels(const engine::render::Camera& camera, const engine::Transform& root) {
    std::vector<Panel> panels;
    // Holds the pieces of every nine-slice, hidden ones too, so that the second loop does not take
    // a single piece for a panel. The loop over the slices must therefore run first.
    std::set<const engine::render::Renderer*> slices;
    const Rect screen = Screen();
    const auto keep = [&](const Rect& box, const engine::Transform& t) {
        if (box.Width() < kLeastPanelSide || box.Height() < kLeastPanelSide) return;
        // Both sides must reach the screen's size for a box to be dropped: a bar over the full
        // width but only 120 pixels high is still a panel.
        if (box.Width() >= screen.Width() - kSlack && box.Height() >= screen.Height() - kSlack) return;
        panels.push_back({box, &t});
    };
    for (const UINineSlice* slice : root.gameObject().getComponentsInChildren<UINineSlice>()) {
        Rect box;
        bool drawn = false;
        for (int i = 0; i < 9; ++i)
            if (const engine::render::SpriteRenderer* piece = slice->SliceRenderer(i)) {
                slices.insert(piece);
                if (!piece->isActiveAndEnabled() || piece->color().a < 0.05f) continue;
                box.Add(camera, piece->worldBounds());
                drawn = true;
            }
        // With no visible piece the box is still inside out and is not a panel.
        if (drawn) keep(box, slice->transform());
    }
    for (const engine::render::Renderer* renderer : root.gameObject().getComponentsInChildren<engine::render::Renderer>()) {
        if (slices.contains(renderer) || dynamic_cast<const engine::render::TextRenderer*>(renderer) ||
            dynamic_cast<const engine::render::ParticleSystem*>(renderer))
            continue;
        if (!renderer->isActiveAndEnabled() || renderer->color().a < kLeastPanelAlpha) continue;
        Rect box;
        box.Add(camera, renderer->worldBounds());
        keep(box, renderer->transform());
    }
    return panels;
}

// The smallest panel under the centre of the element that is not part of the element itself.
const Panel* Holder(const std::vector<Panel>& panels, const Element& element) {
    // The centre is used because an element that sticks out of its panel usually still has its
    // middle on it, and that is the case to be found.
    const float x = (element.box.left + element.box.right) / 2, y = (element.box.bottom + element.box.top) / 2;
    const Panel* holder = nullptr;
    for (const Panel& panel : panels) {
        // A picture inside the element, such as a button's own face, cannot be what holds it.
        if (Below(*panel.transform, *element.transform) || !panel.box.Contains(x, y)) continue;
        // A holder must have the larger area: a button of 200 by 80 is not held by a picture of
        // 100 by 100 behind its middle.
        if (panel.box.Width() * panel.box.Height() <= element.box.Width() * element.box.Height()) continue;
        // Of nested panels the smallest wins, so a text on a card is held against the card and not
        // against the page behind it. Null means that no panel qualifies, and the element then
        // passes.
        if (!holder || panel.box.Width() * panel.box.Height() < holder->box.Width() * holder->box.Height()) holder = &panel;
    }
    return holder;
}

}  // namespace

std::vector<std::string> LayoutCheck::Faults(const std::string& screenName) {
    std::vector<std::string> faults;
    const UIManager* manager = UIManager::Instance();
    const engine::render::Camera* camera = manager ? manager->UICamera() : nullptr;
    const engine::GameObject* ui = engine::findObject("UIManager/UI");
    const engine::Transform* screen = ui ? ui->transform().find(screenName) : nullptr;
    // Returned as a fault, so that Summary does not answer "ok" for a screen that was not looked
    // at.
    if (!camera || !screen) return {"no such screen"};
    std::vector<Element> elements;
    for (const engine::Transform* root : Roots(*ui, *screen)) {
        CollectButtons(*camera, *root, root == screen, elements);
        CollectTexts(*camera, *root, root == screen, elements, faults);
    }
    // Taken from the screen alone, since elements of the shared bars are not held against panels.
    const std::vector<Panel> panels = Panels(*camera, *screen);
    const Rect window = Screen();
    for (const Element& element : elements) {
        if (!window.Overlaps(element.box, 0)) continue;  // wholly off the screen: a carousel's far card
        if (!window.Holds(element.box)) faults.push_back(element.name + " " + element.box.Text() + " cut by the window's edge");
        if (!element.own) continue;
        if (element.button) {
            const auto found = std::find_if(elements.begin(), elements.end(),
                                            [&](const Element& e) { return e.transform == element.button; });
            // The button may be absent from the list, because one that covers the whole screen is
            // not collected. Its text then passes without being held against a panel.
            if (found != elements.end() && !found->box.Holds(element.box))
                faults.push_back(element.name + " " + element.box.Text() + " past its " + found->name + " " +
                                 found->box.Text());
            continue;
        }
        if (const Panel* holder = Holder(panels, element); holder && !holder->box.Holds(element.box))
            faults.push_back(element.name + " " + element.box.Text() + " past its panel " +
                             holder->transform->gameObject().name() + " " + holder->box.Text());
    }
    // Each pair is compared once, and elements of the shared bars take part, so a page's text that
    // runs into a bar is found.
    for (std::size_t i = 0; i < elements.size(); ++i)
        for (std::size_t j = i + 1; j < elements.size(); ++j) {
            const Element &a = elements[i], &b = elements[j];
            // A text's shadow or stroke is the same text drawn again just behind it.
            if (!a.text.empty() && !b.text.empty() && a.text != b.text &&
                a.box.Overlaps(b.box, kOverlapPixels) &&
                window.Overlaps(a.box, 0) && window.Overlaps(b.box, 0))
                faults.push_back(a.name + " " + a.box.Text() + " over " + b.name + " " + b.box.Text());
        }
    return faults;
}

// Measures anew on each call, so the answer is about the UI as it stands at that moment.
std::string LayoutCheck::Summary(const std::string& screen) {
    const std::vector<std::string> faults = Faults(screen);
    if (faults.empty()) return "ok";
    std::string summary;
    for (const std::string& fault : faults) {
        if (!summary.empty()) summary += "; ";
        summary += fault;
    }
    return summary;
}
