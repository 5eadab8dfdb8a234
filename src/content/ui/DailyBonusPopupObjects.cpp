/*
 * Builds the daily bonus calendar and the popup for a broken streak. The calendar gets its panel,
 * texts and one complete day cell, which it keeps as a template together with the prize sprites;
 * the sequence popup gets its texts, one icon and two buttons. Both hand pointers to their popup
 * and bind its handlers by name, including one for the popup's own show event.
 */
#include "content/ui/DailyBonusPopupObjects.h"

#include "content/ui/IngameArt.h"
#include "content/ui/PopupParts.h"
#include "content/ui/UINodes.h"
#include "game/ui/popups/UIDailyBonusDay.h"
#include "game/ui/popups/UIDailyBonusPopup.h"
#include "game/ui/popups/UIDailyBonusSequencePopup.h"
#include "platform/render/SpriteRenderer.h"
#include "ui/framework/UIButton.h"
#include "ui/framework/UITextField.h"

namespace {

using engine::GameObject;
using engine::Vec3;
using engine::render::Color;
using ui_nodes::Node;
using ui_nodes::Picture;
using namespace popup_parts;
using namespace ui_nodes::palette;

// The cells stand in a row scaled down by four: a cell is 1.6 x 2.4 of its own units.
constexpr float kItemsScale = 0.25f, kUnits = 1 / kItemsScale;
// On the panel a cell measures 1.6 * 0.25 = 0.4 by 2.4 * 0.25 = 0.6.
constexpr float kCellWidth = 1.6f, kCellHeight = 2.4f;
const Color kPassed{0.1f, 0.14f, 0.25f, 1}, kToday{0.95f, 0.75f, 0.15f, 1}, kLastDay{1, 0.5f, 0.1f, 1};

// A look of the cell: its box below a node of its own, so that texts can join it unscaled.
GameObject& CellBox(GameObject& cell, const char* name, Color color, float z, float grow = 0) {
    // The size goes to the inner "bg" node and not to this one, and a text added here keeps its
    // own proportions.
    GameObject& look = Node(name, cell, {0, 0, z});
    ui_nodes::Box(Node("bg", look), {kCellWidth + grow, kCellHeight + grow, 0.04f}, color);
    return look;
}

UITextField& CellText(GameObject& parent, const char* name, float y, int size) {
    // The font size is multiplied by four to cancel the row's scale: 36 becomes 144 and is drawn
    // like 36 on the panel. The width limit stays in cell units.
    UITextField& field = TextAt(parent, name, {0, y, 0}, static_cast<int>(static_cast<float>(size) * kUnits), kCellWidth);
    return field;
}

// Depths inside the cell, in its own (four times larger) units.
constexpr float kCellBack = (kCellZ - kTextZ) * kUnits, kCellFront = (kOverlayZ - kTextZ) * kUnits;

void FirstCell(UIDailyBonusPopup& popup, GameObject& items) {
    GameObject& cell = Node("Day", items);
    auto& day = cell.addComponent<UIDailyBonusDay>();
    // Grown by 0.16, this box shows a rim of 0.08 on each side of the normal one, and it lies 0.02
    // deeper. It starts hidden and no pointer to it is stored, so its name is the handle to keep.
    CellBox(cell, "dayten_bg", kLastDay, kCellBack + 0.02f, 0.16f).setActive(false);
    day.normalGraphic = &CellBox(cell, "normal", kCell, kCellBack);
    day.passedGraphic = &CellBox(cell, "passed", kPassed, kCellFront);
    GameObject& today = CellBox(cell, "today", kToday, kCellFront);
    day.todayGraphic = &today;
    day.todayTextField = &CellText(today, "tfToday", 0.9f, 36);
    // Its parent box stands at kCellFront, so the opposite depth brings the text back to z 0 of
    // the cell: kCellFront - kCellFront = 0.
    day.todayTextField->transform().setLocalPosition({0, 0.9f, -kCellFront});  // with the cell's texts
    day.dayTextField = &CellText(cell, "tfDay", 0.9f, 36);
    day.prizeTextField = &CellText(cell, "tfPrize", -0.8f, 40);
    GameObject& icon = Node("icon", cell, {0, 0.05f, 0});
    Picture(icon, ingame_art::Coin(0.8f), kTextOrder);
    day.icon = &icon;
    GameObject& sparkle = Node("fireworks", cell, {0, 0.05f, 0.01f});
    // Drawn one order below the icon, so the glow stays behind the prize.
    Picture(sparkle, ingame_art::Glow(1.4f), kTextOrder - 1, {1, 0.9f, 0.5f, 0.8f});
    sparkle.setActive(false);
    ui_nodes::Button(cell, {kCellWidth, kCellHeight});
    Bind(cell, popup, "Signal_OnDailyItemPressed");
    // The template is handed over last, when its looks, texts and button are complete, so copies
    // made from it have them all.
    popup.itemRef = &cell;
}

void Icons(UIDailyBonusPopup& popup) {
    using namespace ingame_art;
    // These lists are read by position, so inserting or reordering an entry changes the sprite
    // behind each later index. Sizes are in cell units: Coin(0.6f) comes out 0.6 * 0.25 = 0.15
    // wide on the panel.
    popup.dailyBonusIcons = {Coin(0.6f),    FuelCan(0.7f), Star(0.7f),    Coin(0.8f),    Diamond(0.7f),
                             Glow(0.7f),    FuelCan(0.9f), Star(0.9f),    Coin(1.0f),    Diamond(1.0f)};
    popup.misteryItemIcon = Glow(0.9f);
    popup.dailyBonusBoosterIcons = {Bolt(0.8f), Glow(0.8f), Flag(0.8f), Coin(0.8f), Star(0.8f), Clock(0.8f)};
}

}  // namespace

void BuildDailyBonusPopup(UIDailyBonusPopup& popup) {
    GameObject& content = Content(popup);
    Panel(content, {2.6f, 1.5f});
    popup.title = &TextAt(content, "tfTitle", {0, 0.6f, kTextZ}, 60, 2.4f, kGold);
    popup.subTitle = &TextAt(content, "tfSubTitle", {0, 0.45f, kTextZ}, 34, 2.4f);
    GameObject& items = Node("Items", content, {0, 0.02f, kTextZ});
    // Only the children shrink; the row's own position stays in panel units. The depths kCellBack
    // and kCellFront count on this node standing at kTextZ with this scale.
    items.transform().setLocalScale({kItemsScale, kItemsScale, kItemsScale});
    FirstCell(popup, items);
    GameObject& collect = PopupButton(content, "CollectButton", {0, -0.52f, 0}, kOk, "tfTextfield");
    Bind(collect, popup, "Signal_OnOkRelease");
    popup.collectButton = &collect;
    // The last argument comes from the popup class, so builder and popup share one figure.
    Fireworks(content, "fireworks", {0, 0.1f, kTextZ}, {2.2f, 0.9f}, UIDailyBonusPopup::kFireworks);
    Icons(popup);
    popup.onShow.AddTarget(&popup.gameObject(), "OnShow");
}

void BuildDailyBonusSequencePopup(UIDailyBonusSequencePopup& popup) {
    GameObject& outer = Content(popup);
    Panel(outer, {1.9f, 1.2f});
    // A second "content" inside the first: the panel hangs on the outer node and the texts and
    // buttons on this one, so a lookup by name must start at the right level.
    GameObject& content = Node("content", outer);
    popup.titleText = &TextAt(content, "tfTitle", {0, 0.45f, kTextZ}, 56, 1.7f, kGold);
    popup.descriptionText = &TextAt(content, "tfDescription", {0, 0.27f, kTextZ}, 32, 1.7f);
    popup.saveText = &TextAt(content, "tfSave", {0, 0.1f, kTextZ}, 32, 1.7f);
    // The three texts form one line without overlap: -0.8 to -0.1, -0.1 to 0.1 and 0.1 to 0.8. A
    // wider number field needs the outer two moved apart.
    popup.daysLeftPrefixText = &TextAt(content, "tfDaysLeftPrefix", {-0.45f, -0.06f, kTextZ}, 32, 0.7f);
    popup.daysLeftText = &TextAt(content, "tfDaysLeft", {0, -0.06f, kTextZ}, 48, 0.2f, kGold);
    popup.daysLeftPostfixText = &TextAt(content, "tfDaysLeftPostfix", {0.45f, -0.06f, kTextZ}, 32, 0.7f);
    GameObject& icon = Node("icon", content, {0.75f, 0.27f, kTextZ});
    icon.transform().setLocalScale({kItemsScale, kItemsScale, kItemsScale});  // the calendar's sprites, at its cells' scale
    popup.icon = &Picture(icon, ingame_art::Flag(0.2f), kTextOrder);
    // Despite its name, this button wears the cancel colour and becomes the popup's skipButton.
    GameObject& skip = PopupButton(content, "OkButton", {-0.4f, -0.38f, 0}, kCancel);
    Bind(skip, popup, "Signal_OnOkButtonRelease");
    popup.skipButton = skip.getComponent<UIButton>();
    GameObject& buy = PopupButton(content, "BuyButton", {0.4f, -0.38f, 0}, kOk, "tfTextfield");
    // Coin and diamond share one spot on the button and differ by name only; both start active.
    Picture(Node("coin", buy, {0.17f, 0, -0.03f}), ingame_art::Coin(0.1f), kTextOrder);
    Picture(Node("diamond", buy, {0.17f, 0, -0.03f}), ingame_art::Diamond(0.1f), kTextOrder);
    Bind(buy, popup, "Signal_OnBuyButtonRelease");
    popup.buyButton = buy.getComponent<UIButton>();
    popup.onShow.AddTarget(&popup.gameObject(), "Signal_OnEnter");
}
