/*
 * Checks the order in which a page and stacked popups reach the render backend. A recording
 * backend stands where a real one would and keeps one colour per quad draw, so the position of a
 * colour in its list tells when that element was drawn. The fixture builds a page and popups in
 * colours of their own, pushes the popups through the UI manager and renders a frame for each
 * question. The comparisons rest on the colours being distinct and on the scene staying unchanged
 * between two frames.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "UITestScene.h"
#include "platform/render/Font.h"
#include "platform/render/RenderBackend.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Screen.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Texture.h"
#include "ui/framework/UIPage.h"
#include "ui/framework/UIPopup.h"
#include "ui/framework/UITextField.h"

namespace {

using engine::render::Color;

// Writes down the first vertex colour of each blended draw, in drawing order.
class ColourRecorder : public engine::render::RenderBackend {
public:
    // Clearing here leaves only the latest frame's draws in the list, so indices start again at 0.
    void beginFrame(int, int) override { colours.clear(); }
    void beginCamera(const engine::render::CameraPass&) override {}
    void drawMesh(const engine::render::Mesh&, const engine::render::Material&, const engine::render::Mat4&, Color,
                  const engine::render::MeshLightmap&) override {}
    void drawQuads(std::span<const engine::render::QuadVertex> vertices, const engine::render::Texture*,
                   engine::render::BlendMode) override {
        if (!vertices.empty()) colours.push_back(vertices[0].color);
    }
    void endFrame() override {}
    engine::codec::Image readPixels(int width, int height) override { return {width, height, {}}; }

    std::vector<Color> colours;
};

const Color kPageText{1, 0, 0, 1}, kFirstPanel{0, 0, 1, 0.9f}, kFirstText{0, 1, 0, 1}, kSecondPanel{1, 1, 0, 0.9f};

// A page with a text of a high order, and popups whose translucent panels have the lowest order,
// all at the UI camera's depths: a page stands behind the popups.
class PopupDrawOrder : public ui_test::UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        // The raw pointer is taken before the move hands the recorder to the render system, and is
        // valid only while that system lives.
        auto recorder = std::make_unique<ColourRecorder>();
        backend = recorder.get();
        system = std::make_unique<engine::render::RenderSystem>(std::move(recorder));
        engine.addSystem(*system);
        engine::render::setScreen({});
        manager->UICamera()->cullingMask = engine::render::layerMask(ui_test::kUILayer);
    }
    void TearDown() override { engine::render::setScreen({}); }

    engine::GameObject& object(const char* name, engine::Transform* parent, float z) {
        auto& result = engine.createObject(name, parent);
        result.setLayer(ui_test::kUILayer);
        result.transform().setLocalPosition({0, 0, z});
        return result;
    }
    void text(engine::GameObject& parent, Color colour, int order) {
        auto& holder = object("Text", &parent.transform(), 0);
        // The holder stays inactive until font, text and order are set, so the field first becomes
        // active with its final values.
        holder.setActive(false);
        auto& field = holder.addComponent<UITextField>();
        field.font = engine::render::defaultFont();
        field.text = "Title";
        field.size = 32;
        field.color = colour;
        field.sortingOrder = order;
        holder.setActive(true);
    }
    void panel(engine::GameObject& parent, Color colour) {
        // The panel lies 0.02 deeper than its popup's root and the text: 0.32 against 0.3, both
        // nearer than the page at 0.5.
        auto& sprite = object("Panel", &parent.transform(), 0.02f).addComponent<engine::render::SpriteRenderer>();
        sprite.sprite.texture = engine::render::Texture::solid(4, 4, Color::white());
        sprite.setColor(colour);
    }
    UIPopup& popup(const char* name, Color panelColour, const Color* textColour) {
        auto& root = object(name, nullptr, 0.3f);
        root.setActive(false);
        auto& result = root.addComponent<UIPopup>();
        result.pausesGame = false;
        panel(root, panelColour);
        if (textColour) text(root, *textColour, 30);
        root.setActive(true);
        return result;
    }
    // Renders a new frame and returns the index of the first draw with exactly this colour, or -1
    // if there is none. With draws of red, blue and green, blue gives 1.
    long drawn(Color colour) {
        frames(1);
        const auto& colours = backend->colours;
        const auto at = std::find(colours.begin(), colours.end(), colour);
        return at == colours.end() ? -1 : at - colours.begin();
    }

    ColourRecorder* backend = nullptr;
    std::unique_ptr<engine::render::RenderSystem> system;
};

TEST_F(PopupDrawOrder, EachPushedPopupDrawsOverThePageAndThePopupsBelowIt) {
    ASSERT_TRUE(engine::render::defaultFont());
    auto& page = object("StartPage", nullptr, 0.5f);
    page.setActive(false);
    page.addComponent<UIPage>().showOnAwake = true;
    text(page, kPageText, 50);
    page.setActive(true);
    UIPopup& first = popup("First", kFirstPanel, &kFirstText);
    UIPopup& second = popup("Second", kSecondPanel, nullptr);

    manager->PushPopup(first, false);
    // A missing colour gives -1, which is less than any index, so the page's text must be known to
    // be drawn before the next comparison means anything.
    ASSERT_GE(drawn(kPageText), 0);
    EXPECT_LT(drawn(kPageText), drawn(kFirstPanel)) << "the page's text shows through the popup";
    EXPECT_LT(drawn(kFirstPanel), drawn(kFirstText));

    manager->PushPopup(second, false);
    EXPECT_LT(drawn(kFirstText), drawn(kSecondPanel)) << "the first popup's text shows through the second";

    // Pushed again over the second, the first draws over it.
    manager->PushPopup(first, false);
    EXPECT_LT(drawn(kSecondPanel), drawn(kFirstPanel));
}

}  // namespace
