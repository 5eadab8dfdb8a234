/*
 * Draws a text through a separate object that carries the renderer, built on waking or as soon as
 * a font is present. Text goes from the field through optional wrapping into the renderer, is then
 * shrunk to the box if asked, placed on the field's transform, and may finally size the parent's
 * button around itself. Each stage measures what the one before it left in the renderer, so their
 * order matters. Later updates redo the wrapping only when the text differs from the last one
 * shown.
 */
#include "ui/framework/UITextField.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/math/QRTMath.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/physics2d/HitBox2D.h"
#include "platform/render/TextRenderer.h"
#include "ui/framework/UIButton.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/UINineSlice.h"

using engine::Vec2;
using engine::Vec3;
using engine::render::Rect;
using engine::render::TextAnchor;

namespace {

constexpr float kFlatScale = 0.001f;  // an axis scaled this little or less has no size

// Encodes one code point as one to four bytes: a lead byte holding the top bits, then six bits per
// following byte. U+00E9 gives 0xC3 (0xC0 | 3) and 0xA9 (0x80 | 0x29).
void appendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

bool endsLine(char32_t c) {
    return std::find(UITextField::lineEndingChars.begin(), UITextField::lineEndingChars.end(), c) !=
           UITextField::lineEndingChars.end();
}

// The anchor's column doubles as the alignment, so both enums must number the horizontal positions
// in the same order.
engine::render::TextAlignment lineAlignment(TextAnchor anchor) {
    return static_cast<engine::render::TextAlignment>(static_cast<int>(anchor) % 3);
}

// Where the anchor sits in a width x height box whose lower-left corner is the origin.
Vec2 anchorOffset(TextAnchor anchor, float width, float height) {
    // Anchors are numbered row by row from the top, three to a row: index 5 is column 2, row 1,
    // giving {width, height / 2}.
    const int anchorIndex = static_cast<int>(anchor);
    const auto column = static_cast<float>(anchorIndex % 3), row = static_cast<float>(anchorIndex / 3);
    return {width * 0.5f * column, height * (1 - 0.5f * row)};
}

}  // namespace

UITextField::UITextField() : onResize(QRT::Core::Signal::Create<UITextField>()) {}

// Copies the settings only. The text object, the measured widths and the button cache stay out, so
// a copy builds its own instead of driving the source's renderer.
UITextField::UITextField(const UITextField& other)
    : IntrusiveListNode<UITextField>(other),
      text(other.text),
      font(other.font),
      material(other.material),
      style(other.style),
      size(other.size),
      scaling(other.scaling),
      lineSpacing(other.lineSpacing),
      color(other.color),
      alignment(other.alignment),
      wordWrap(other.wordWrap),
      dynamic(other.dynamic),
      scaleToFit(other.scaleToFit),
      width(other.width),
      height(other.height),
      pivot(other.pivot),
      resizeButton(other.resizeButton),
      sortingLayerID(other.sortingLayerID),
      sortingOrder(other.sortingOrder),
      ApplyParametersType(other.ApplyParametersType),
      onResize(other.onResize) {}

void UITextField::remapReferences(const engine::ReferenceRemap& remap) { onResize.RemapTargets(remap); }

// Line height in units before any shrinking: size 32 at scaling 1 and 320 pixels per unit gives
// 0.1.
float UITextField::BaseCharacterSize() const {
    const UIManager* manager = UIManager::Get();
    const float pixelsPerUnit = manager ? manager->pixelsPerUnit : 320.f;
    return scaling * static_cast<float>(size) / pixelsPerUnit;
}

// Returns a reference, so the case without a renderer needs a string that outlives the call.
const std::string& UITextField::DisplayedText() const {
    static const std::string none;
    const engine::render::TextRenderer* mesh = TextMesh();
    return mesh ? mesh->text() : none;
}

// The renderer's line height is its font size times its units per font pixel.
void UITextField::setCharacterSize(float lineHeight) {
    characterSize_ = lineHeight;
    if (engine::render::TextRenderer* mesh = TextMesh())
        mesh->setCharacterSize(size > 0 ? lineHeight / static_cast<float>(size) : 0.f);
}

// ---- Building the text object ----

void UITextField::ApplyParameters(bool fontChanged) {
    if (!awakeCalled_) return;
    // Widths are measured again only when the cache is empty, so a new font must empty it before
    // the rebuild.
    if (fontChanged) charSize_.clear();
    CreateTextMesh();
    show(isActiveAndEnabled());
}

void UITextField::show(bool shown) {
    if (engine::GameObject* object = textGO_.get()) object->setActive(shown);
}

void UITextField::SetSortingLayer(int layer) {
    sortingLayerID = layer;
    if (engine::render::TextRenderer* mesh = textMesh_.get()) mesh->sortingLayer = layer;
}

// Can be called repeatedly: the object is made once and later calls reapply every setting to it.
// Without a font nothing is made, and UpdateText tries again.
void UITextField::CreateTextMesh() {
    if (!font) return;
    if (!textGO_) {
        engine::GameObject& object = engine::createObject(gameObject().name() + "_text");
        textGO_ = &object;
        textMesh_ = &object.addComponent<engine::render::TextRenderer>();
    }
    engine::render::TextRenderer& mesh = *textMesh_;
    textGO_->setLayer(gameObject().layer());
    if (material) mesh.setSharedMaterial(material);
    mesh.sortingLayer = sortingLayerID;
    mesh.sortingOrder = sortingOrder;
    mesh.setAnchor(alignment);
    mesh.setAlignment(lineAlignment(alignment));
    mesh.setFont(font);
    mesh.setFontSize(static_cast<float>(size));
    setCharacterSize(BaseCharacterSize());
    mesh.setLineSpacing(lineSpacing);
    mesh.setColor(color);
    mesh.setFontStyle(style);
    // Wrapping measures and breaks the text character by character, which would count markup tags
    // as visible text, so tags are interpreted only in unwrapped text.
    mesh.setRichText(!wordWrap);
    // Comes after font, sizes and style, which the measured widths depend on, and before
    // setDisplayed, which may wrap with them.
    if (charSize_.empty()) measureGlyphWidths();
    setDisplayed();
    // The renderer is still at the base size here, as GetCharacterSize needs for its measurement.
    if (scaleToFit) setCharacterSize(GetCharacterSize());
    PlaceText();
    if (resizeButton) ResizeButton();
    prevText_ = text;
}

void UITextField::setDisplayed() {
    if (wordWrap && !text.empty()) FitToWidth(width);
    else textMesh_->setText(text);
}

// ---- Wrapping ----

void UITextField::measureGlyphWidths() {
    // The space's width is the difference between two measurements: if "a" is 0.5 wide and "a a"
    // 1.3, a space is 0.3.
    const float a = textMesh_->measureWidth("a");
    const float aa = textMesh_->measureWidth("a a");
    charSize_.clear();
    charSize_[U' '] = aa - 2 * a;
    charSize_[U'a'] = a;
}

float UITextField::charWidth(char32_t c) {
    // A new entry starts at zero, which stands for not yet measured. A character that really
    // measures zero is therefore measured on each call.
    float& width = charSize_[c];
    if (width < std::numeric_limits<float>::min()) {
        std::string single;
        appendUtf8(single, c);
        width = textMesh_->measureWidth(single);
    }
    return width;
}

void UITextField::FitToWidth(float w) {
    textBuilder_.clear();
    std::string_view rest = text;
    for (;;) {
        const std::size_t feed = rest.find('\n');
        wrapLine(rest.substr(0, feed), w);
        if (feed == std::string_view::npos) break;
        rest.remove_prefix(feed + 1);
    }
    // wrapLine ends its output with a line feed; the last one would show as an extra empty line.
    if (!textBuilder_.empty() && textBuilder_.back() == '\n') textBuilder_.pop_back();
    textMesh_->setText(textBuilder_);
}

// Words close at a line-ending character or at the line's end; a word that does not fit starts a
// new line (without a space it starts with), and a word wider than w stands alone.
void UITextField::wrapLine(std::string_view line, float w) {
    if (line.empty()) return;
    float lineWidth = 0, wordWidth = 0;
    wordBuilder_.clear();
    for (std::size_t at = 0; at < line.size();) {
        const char32_t c = engine::render::nextCodepoint(line, at);
        const float cw = charWidth(c);
        // nextCodepoint has already moved past c, so reaching the end of the line here means c is
        // its last character and closes the word too.
        if (!endsLine(c) && at < line.size()) {
            appendUtf8(wordBuilder_, c);
            wordWidth += cw;
            continue;
        }
        appendUtf8(wordBuilder_, c);
        const bool space = c == U' ';
        // A closing space does not count toward the fit. With w 10, 6 used and a word of 4, the
        // word fits exactly; a space of 0.5 would then overrun and is dropped, leaving the line at
        // 10.
        const float fitting = space ? wordWidth : wordWidth + cw;
        if (lineWidth + fitting <= w) {
            lineWidth += fitting;
            if (space) {
                if (lineWidth + cw > w) wordBuilder_.pop_back();
                else lineWidth += cw;
            }
            textBuilder_ += wordBuilder_;
        } else {
            lineWidth = wordWidth + cw;
            // No feed is added at the start of the output or right after another feed, so an
            // overwide first word does not leave an empty line above it.
            if (!textBuilder_.empty() && textBuilder_.back() != '\n') textBuilder_ += '\n';
            // front() is valid because c was appended just above, so the word is never empty.
            textBuilder_.append(wordBuilder_, wordBuilder_.front() == ' ' ? 1 : 0);
        }
        wordBuilder_.clear();
        wordWidth = 0;
    }
    textBuilder_ += '\n';
}

// ---- Fitting and placing ----

// Shrunk so that the text drawn at the base size fits the box; never enlarged.
float UITextField::GetCharacterSize() const {
    const float base = BaseCharacterSize();
    if (!scaleToFit) return base;
    const Rect bounds = GetTextBounds();
    // Written as negated comparisons so that NaN sizes also fall back to the base size, along with
    // zero ones that would divide by zero.
    if (!(bounds.width > 0) || !(bounds.height > 0)) return base;
    // The tighter direction decides: a 4 x 1 box around text measuring 8 x 1 gives 0.5, so the
    // text is drawn at half the base size. This holds only if the text was measured at the base
    // size.
    const float k = std::min(width / bounds.width, height / bounds.height);
    return base * std::min(1.f, k);
}

// An empty text has no size (its layout still holds one empty line).
Rect UITextField::GetTextBounds() const {
    const engine::render::TextRenderer* mesh = TextMesh();
    if (!mesh) return {};
    if (mesh->text().empty()) {
        const Vec3 p = mesh->transform().position();
        return {p.x, p.y, 0, 0};
    }
    const engine::Aabb box = mesh->worldBounds();
    const Vec3 scale = mesh->transform().lossyScale();
    // Takes the transform's scale out of the size while keeping the world centre. A box from 2 to
    // 8 at scale 2 becomes 3 wide around 5, from 3.5 to 6.5. Nearly flat axes get size 0 instead
    // of a division by almost nothing.
    const float w = std::abs(scale.x) > kFlatScale ? (box.max.x - box.min.x) / std::abs(scale.x) : 0;
    const float h = std::abs(scale.y) > kFlatScale ? (box.max.y - box.min.y) / std::abs(scale.y) : 0;
    const float cx = (box.min.x + box.max.x) * 0.5f, cy = (box.min.y + box.max.y) * 0.5f;
    return {cx - w * 0.5f, cy - h * 0.5f, w, h};
}

engine::Aabb UITextField::GetRendererBounds() const {
    if (const engine::render::TextRenderer* mesh = TextMesh()) return mesh->worldBounds();
    const Vec3 p = transform().position();
    return {p, p};
}

// The text object is not made a child of the field, so position, rotation and scale are copied
// over in world terms on each call. The pivot is measured from the box's lower-left corner: for a
// 4 x 2 box with pivot (2, 1), the upper-left anchor lands at (-2, 1).
void UITextField::PlaceText() {
    engine::GameObject* object = textGO_.get();
    if (!object) return;
    const Vec2 local = anchorOffset(alignment, width, height) - pivot;
    object->transform().setPosition(transform().transformPoint({local.x, local.y, 0}));
    object->transform().setRotation(transform().rotation());
    object->transform().setLocalScale(transform().lossyScale());
}

// ---- The button around the text ----

void UITextField::ResizeButton() {
    engine::Transform* parent = transform().parent();
    UIButton* button = parent ? parent->gameObject().getComponent<UIButton>() : nullptr;
    if (!button) return;
    // The slices are searched for only when the parent button changes, so slices added later under
    // the same button are not picked up. Cached ones may have been destroyed, hence the null
    // checks in the loops below.
    if (parentButton_.get() != button) {
        parentButton_ = button;
        buttonNineSlices_.clear();
        for (UINineSlice* slice : button->gameObject().getComponentsInChildren<UINineSlice>(true))
            buttonNineSlices_.emplace_back(slice);
    }
    engine::Transform& buttonTransform = button->transform();
    engine::Transform& textTransform = textGO_->transform();
    const engine::Quat buttonRotation = buttonTransform.rotation(), textRotation = textTransform.rotation();
    // World bounds are axis-aligned and would grow with rotation, so both objects are turned
    // upright while measuring. Every exit from here on has to call restore.
    buttonTransform.setRotation(engine::Quat::identity());
    textTransform.setRotation(engine::Quat::identity());
    auto restore = [&] {
        buttonTransform.setRotation(buttonRotation);
        textTransform.setRotation(textRotation);
    };

    float left = 0, right = 0, bottom = 0, top = 0;  // frame margins, texture pixels
    for (const auto& ref : buttonNineSlices_) {
        const UINineSlice* slice = ref.get();
        if (!slice || !slice->sprite.texture) continue;
        // The widest margin among the slices wins on each side. A sprite 32 wide whose core starts
        // at 8 and is 16 wide needs 8 on the left and 32 - 24 = 8 on the right.
        const Rect& core = slice->coreRect;
        left = std::max(left, core.x);
        right = std::max(right, slice->sprite.rect.width - core.xMax());
        bottom = std::max(bottom, core.y);
        top = std::max(top, slice->sprite.rect.height - core.yMax());
    }
    const Rect r = GetTextBounds();
    // With no text to enclose, the button keeps its current size and onResize is not raised.
    if (r.width < QRT::Math::QRTMath::Epsilon && r.height < QRT::Math::QRTMath::Epsilon) return restore();

    const float ppu = UIManager::Get() ? UIManager::Get()->pixelsPerUnit : 320.f;
    const float xMin = r.x * ppu - (left + button->resizeOffset.left);
    const float xMax = r.xMax() * ppu + right + button->resizeOffset.right;
    const float yMin = r.y * ppu - (bottom + button->resizeOffset.bottom);
    const float yMax = r.yMax() * ppu + top + button->resizeOffset.top;
    // Widened on both sides to the smallest size, then back in units.
    const float w = std::max(xMax - xMin, button->minSize.x) / ppu;
    const float h = std::max(yMax - yMin, button->minSize.y) / ppu;
    // Taken from the edges before widening, so the minimum size adds equally on both sides: edges
    // 0 and 160 with a minimum of 200 keep the centre at 80 and span -20 to 180.
    const Vec3 centre{(xMin + xMax) / 2 / ppu, (yMin + yMax) / 2 / ppu, 0};

    if (auto* box = button->gameObject().getComponent<engine::HitBox2D>()) {
        const Vec3 local = buttonTransform.inverseTransformPoint(centre);
        box->setOffset({local.x, local.y});
        box->setSize({w, h});
    }
    for (const auto& ref : buttonNineSlices_) {
        UINineSlice* slice = ref.get();
        if (!slice) continue;
        const Vec3 local = slice->transform().inverseTransformPoint(centre);
        slice->pivot = Vec2{-local.x, -local.y} + Vec2{w / 2, h / 2};
        slice->width = w;
        slice->height = h;
    }
    // Rotations go back before the signal, so its listeners see the real transforms.
    restore();
    onResize.Invoke(this);
}

void UITextField::SetAnimatedColor(engine::render::Color value) {
    color = value;
    if (textMesh_) textMesh_->setColor(value);
}

// ---- The frame ----

void UITextField::UpdateText() {
    if (ApplyParametersType == ApplyTypes::ALWAYS_APPLY && awakeCalled_ && TextMesh()) {
        // Back to the base size before measuring. Text already shrunk to half would seem to fit,
        // and GetCharacterSize would return the full base size, making the text alternate between
        // the two sizes.
        if (scaleToFit) setCharacterSize(BaseCharacterSize());
        setCharacterSize(GetCharacterSize());
        textMesh_->setColor(color);
        textMesh_->setFontSize(static_cast<float>(size));
        textMesh_->setLineSpacing(lineSpacing);
    }
    // Catches fields that had no font when they woke.
    if (!textGO_) {
        CreateTextMesh();
        show(isActiveAndEnabled());
        if (!textGO_) return;
    }
    // A field that is not dynamic keeps the text, place and button size from its last build; only
    // the settings above are still refreshed.
    if (!dynamic) return;
    if (text != prevText_) {
        if (scaleToFit) setCharacterSize(BaseCharacterSize());
        setDisplayed();
        if (scaleToFit) setCharacterSize(GetCharacterSize());
        prevText_ = text;
    }
    PlaceText();
    if (resizeButton) ResizeButton();
}

// ---- Engine callbacks ----

void UITextField::awake() {
    CreateTextMesh();
    show(enabled());
    // Until this is set, ApplyParameters does nothing, so settings changed before waking are
    // picked up by the single build above.
    awakeCalled_ = true;
}

void UITextField::onEnable() {
    if (textGO_) {
        show(true);
        if (scaleToFit) {
            // The box or text may have changed while disabled, so the fit is measured afresh from
            // the base size.
            setCharacterSize(BaseCharacterSize());
            setCharacterSize(GetCharacterSize());
        }
    } else {
        CreateTextMesh();
    }
    if (UIManager* manager = UIManager::Get()) manager->AddTextField(*this);
}

void UITextField::onDisable() {
    if (UIManager* manager = UIManager::Get()) manager->RemoveTextField(*this);
    // Being a separate object, the text does not vanish with the field and has to be hidden here,
    // and destroyed in onDestroy.
    show(false);
}

void UITextField::onDestroy() {
    if (engine::GameObject* object = textGO_.get()) engine::Engine::current().destroyImmediate(*object);
    textGO_ = nullptr;
    textMesh_ = nullptr;
}
