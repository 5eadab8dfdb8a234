/*
 * Builds the currency shop, a set of small notice popups, the rate prompt and the store's pack
 * list. Most builders take a popup that already has its content node, add a panel, texts and
 * buttons to it, and bind releases to the popup's handlers by name. Some nodes are also stored in
 * popup fields; the others can be reached only by their names, which are therefore part of the
 * contract. The rate prompt and the store objects are created here from scratch.
 */
#include "content/ui/EconomyPopupObjects.h"

#include <string>
#include <string_view>

#include "content/ui/IngameArt.h"
#include "content/ui/PopupPanels.h"
#include "content/ui/PopupParts.h"
#include "content/ui/UINodes.h"
#include "game/progression/IAPConfig.h"
#include "game/progression/IAPControl.h"
#include "game/ui/popups/GamePlayManager.h"
#include "game/ui/popups/UICurrencyPopup.h"
#include "game/ui/popups/UICurrencyShopItem.h"
#include "game/ui/popups/UIFuelGiftPopup.h"
#include "game/ui/popups/UIFuelRefillPopup.h"
#include "game/ui/popups/UILoadingPopup.h"
#include "game/ui/popups/UIMsgPopup.h"
#include "game/ui/popups/UINoMoreSpinsPopup.h"
#include "game/ui/popups/UISingleButtonPopup.h"
#include "game/ui/popups/UISkipMissionPopup.h"
#include "game/ui/popups/UIRatePopup.h"
#include "platform/engine/Engine.h"
#include "ui/framework/UIButton.h"
#include "ui/framework/UITextField.h"

namespace {

using engine::GameObject;
using engine::Vec3;
using engine::render::Color;
using engine::render::TextAnchor;
using ui_nodes::Label;
using ui_nodes::Node;
using ui_nodes::Picture;
using namespace ui_nodes::palette;

using namespace popup_parts;
const Color kIce{0.55f, 0.8f, 1, 0.5f}, kIceText{0.5f, 0.85f, 1, 1};
constexpr float kIceZ = kOverlayZ;
const Color kBuy = kOk;
// The shop's panel stands below the currency bar: its title, then two lines of three rows.
constexpr float kShopPanelY = -0.1f, kShopPanelHeight = 1.54f, kShopTitleY = 0.55f, kFirstRowY = 0.12f;

// Row n of the shop: a cell with the offer's icon, quantity, bonus, tags and purchase button.
UICurrencyShopItem& ShopRow(UICurrencyPopup& popup, GameObject& content, int index) {
    // Three columns, filled from the left. Index 4 gives 4 % 3 = 1 and 4 / 3 = 1, so x is 0 and y
    // is 0.12 - 0.62 = -0.5; its node is named ShopItem5, since names count from 1. Cells of 0.72
    // by 0.56 leave gaps of 0.08 across and 0.06 down.
    const float x = -0.8f + 0.8f * static_cast<float>(index % 3);
    const float y = kFirstRowY - 0.62f * static_cast<float>(index / 3);
    GameObject& row = Node("ShopItem" + std::to_string(index + 1), content, {x, y, 0});
    ui_nodes::Box(Node("bg", row, {0, 0, kCellZ}), {0.72f, 0.56f, 0.01f}, kCell);
    auto& item = row.addComponent<UICurrencyShopItem>();
    // Places each currency icon on the same spot of the row; the item keeps a pointer to each so
    // that they can be switched separately.
    const auto icon = [&](const char* name, engine::render::Sprite sprite) -> GameObject& {
        GameObject& object = Node(name, row, {-0.22f, 0.1f, kTextZ});
        Picture(object, std::move(sprite), kTextOrder);
        return object;
    };
    item.coinIcon = &icon("coin", ingame_art::Coin(0.16f));
    item.diamondIcon = &icon("diamond", ingame_art::Diamond(0.16f));
    item.fuelIcon = &icon("fuel", ingame_art::FuelCan(0.16f));
    TextAt(row, "tfQuantity", {0.08f, 0.1f, kTextZ}, 48, 0.5f, kGold);
    UITextField& bonus = TextAt(row, "tfOldQuantity", {0.18f, 0.22f, kTextZ}, 28, 0.3f, kGreen);
    // The stripe is a child of the bonus text, so it moves and hides with it. It starts off and
    // has to be switched on to strike the figure through.
    GameObject& stripe = Node("redStripe", bonus.gameObject(), {0, 0, -0.01f});
    ui_nodes::Box(stripe, {0.28f, 0.01f, 0.01f}, kRed);
    stripe.setActive(false);
    GameObject& fuel = Node("FuelGroup", row);
    // A second "tfQuantity" on the same spot as the row's own, in green. The two differ by parent,
    // so a lookup has to go through FuelGroup to get this one.
    TextAt(fuel, "tfQuantity", {0.08f, 0.1f, kTextZ}, 48, 0.5f, kGreen);
    item.fuelGroup = &fuel;
    // No pointer is stored for this badge or for SpecialOffer below; both start active and are
    // known by name.
    GameObject& best = Node("BestValue", row, {0.28f, 0.1f, kTextZ});  // after the quantity, clear of the bonus
    Picture(best, ingame_art::Star(0.12f), kTextOrder);
    GameObject& special = Node("SpecialOffer", row, {-0.16f, 0.24f, kTextZ});
    // The parent already stands at kTextZ, so subtracting it puts the tag at kIceZ as seen from
    // the row, while the label stays at text depth.
    ui_nodes::Box(Node("tag", special, {0, 0, kIceZ - kTextZ}), {0.36f, 0.08f, 0.01f}, kOrange);
    TextAt(special, "label", {0, 0, 0}, 24, 0.36f);
    GameObject& purchase = PopupButton(row, "PurchaseButton", {0, -0.17f, 0}, kBuy, "tfPrice");
    Picture(Node("diamond", purchase, {0.18f, 0, -0.03f}), ingame_art::Diamond(0.09f), kTextOrder);
    // The rows' purchase buttons share one handler on the popup, not on the row's item.
    Bind(purchase, popup, "Signal_OnAddCurrencyRelease");
    // Only the last row gets the fuel freeze texts and the ice sheet; for the other rows
    // fuelFreezeGroup is not set here, so code that goes through the rows must allow for that.
    if (index == UICurrencyPopup::kRows - 1) {
        GameObject& freeze = Node("FuelFreezeGroup", row);
        TextAt(freeze, "tfText", {0.06f, 0.12f, kTextZ}, 26, 0.56f, kIceText);
        TextAt(freeze, "tfTime", {0.06f, 0.02f, kTextZ}, 36, 0.56f);
        item.fuelFreezeGroup = &freeze;
        ui_nodes::Box(Node("Background_ice", row, {0, 0, kIceZ}), {0.72f, 0.56f, 0.01f}, kIce);
    }
    return item;
}

}  // namespace

void BuildCurrencyPopup(UICurrencyPopup& popup) {
    GameObject& content = Content(popup);
    Panel(content, {2.5f, kShopPanelHeight});
    // Moves the panel that the line above has just made; the result of find is used unchecked, so
    // the name "Panel" must hold. The depth is given again because the call replaces the whole
    // position. With a height of 1.54 the panel now reaches from 0.67 down to -0.87.
    content.transform().find("Panel")->setLocalPosition({0, kShopPanelY, kPanelZ});
    TextAt(content, "popupTitle", {0, kShopTitleY, kTextZ}, 56, 2.0f, kGold);
    GameObject& close = ui_nodes::FacedButton(content, "CloseButton", {1.1f, kShopTitleY, kTextZ}, {0.16f, 0.16f}, kCancel,
                                              kFaceZ, 40, kTextOrder);
    Picture(Node("icon", close, {0, 0, kTextZ - kFaceZ + 0.01f}), ingame_art::Close(0.1f), kTextOrder);
    Bind(close, popup, "Signal_OnCloseRelease");
    for (int row = 0; row < UICurrencyPopup::kRows; ++row) ShopRow(popup, content, row);
    // One coin on each side of the title, at x -0.9 and 0.9. Array index 0 belongs to the node
    // named freeMoneyIcon1.
    for (int i = 0; i < 2; ++i) {
        GameObject& icon = Node("freeMoneyIcon" + std::to_string(i + 1), content, {-0.9f + 1.8f * static_cast<float>(i), kShopTitleY, kTextZ});
        Picture(icon, ingame_art::Coin(0.12f), kTextOrder);
        popup.freeMoneyIcons[static_cast<std::size_t>(i)] = &icon;
    }
}

void BuildSingleButtonPopup(UISingleButtonPopup& popup) {
    GameObject& content = Content(popup);
    Panel(content, {1.6f, 0.9f});
    TextAt(content, "popupTextField", {0, 0.1f, kTextZ}, 44, 1.4f);
    GameObject& ok = PopupButton(content, "OkButton", {0, -0.25f, 0}, kBuy);
    // The button was made without a label name, and its text is then found as "TextField". The
    // lookup is not checked, so a label name passed above would have to be repeated here.
    popup.tfOk = ok.transform().find("TextField")->gameObject().getComponent<UITextField>();
    Bind(ok, popup, "Signal_OnOkSingleButtonRelease");
    // A bare node that hangs on the popup itself and not on its content, so it does not follow the
    // content's movement.
    Node("fireworks", popup.gameObject(), {0, 0.3f, kTextZ});
}

void BuildWarningPopup(UISingleButtonPopup& popup) {
    GameObject& content = Content(popup);
    Panel(content, {1.6f, 0.9f});
    TextAt(content, "popupTextField", {0, 0.1f, kTextZ}, 44, 1.4f);
    // This button gets no handler here, and tfOk is left unset, unlike in BuildSingleButtonPopup.
    PopupButton(content, "OkButton", {0.3f, -0.25f, 0}, kBuy);
    Bind(PopupButton(content, "CancelButton", {-0.3f, -0.25f, 0}, kCancel), popup, "Signal_OnCancelRelease");
}

void BindHelpPopup(UISingleButtonPopup& popup) {
    // Creates nothing, so the popup's content must have its OkButton before this runs. If there is
    // none, the call quietly binds nothing.
    if (engine::Transform* ok = Content(popup).transform().find("OkButton"))
        Bind(ok->gameObject(), popup, "Signal_OnHelpButtonRelease");
}

void BuildMsgPopup(UIMsgPopup& popup) {
    GameObject& content = Content(popup);
    Panel(content, {1.6f, 0.9f});
    // The popup writes its message through this pointer, while the node keeps the same name as in
    // the other notices.
    popup.descriptionText = &TextAt(content, "popupTextField", {0, 0.1f, kTextZ}, 40, 1.4f);
    GameObject& ok = PopupButton(content, "ResumeButton", {0, -0.25f, 0}, kBuy);
    popup.okButtonText = ok.transform().find("TextField")->gameObject().getComponent<UITextField>();
    Bind(ok, popup, "Signal_OnResumeButtonRelease");
}

// Has no button and binds nothing, so the player cannot close this popup from its own content; it
// has to be closed by code.
void BuildLoadingPopup(UILoadingPopup& popup) {
    GameObject& content = Content(popup);
    Panel(content, {0.6f, 0.5f});
    TextAt(content, "popupTextField", {0, -0.16f, kTextZ}, 30, 0.5f);
    Picture(Node("icon_purchase", content, {0, 0.03f, kTextZ}), ingame_art::Clock(0.24f), kTextOrder);
}

void BuildNoMoreSpinsPopup(UINoMoreSpinsPopup& popup) {
    GameObject& content = Content(popup);
    Panel(content, {1.7f, 1.1f});
    TextAt(content, "popupTitle", {0, 0.4f, kTextZ}, 56, 1.5f, kGold);
    TextAt(content, "popupTextField", {0, 0.2f, kTextZ}, 36, 1.5f);
    TextAt(content, "tfExtraSpin", {0, -0.02f, kTextZ}, 32, 1.5f);
    Bind(PopupButton(content, "SkipButton", {-0.35f, -0.35f, 0}, kCancel), popup, "Signal_OnCancelRelease");
    // The label is named "tfTextfield" here, "tfTextField" in the skip mission popup and
    // "TextField" by default. Lookups go by these strings, so keep each spelling as it is.
    GameObject& buy = PopupButton(content, "ExtraSpinButton", {0.35f, -0.35f, 0}, kBuy, "tfTextfield");
    Picture(Node("diamond", buy, {0.17f, 0, -0.03f}), ingame_art::Diamond(0.1f), kTextOrder);
    Bind(buy, popup, "Signal_OnBuyExtraSpinRelease");
}

void BuildFuelGiftPopup(UIFuelGiftPopup& popup) {
    GameObject& content = Content(popup);
    Panel(content, {1.6f, 1.0f});
    popup.title = &TextAt(content, "popupTitle", {0, 0.32f, kTextZ}, 56, 1.4f, kGold);
    popup.description = &TextAt(content, "popupTextField", {0, 0.08f, kTextZ}, 36, 1.4f);
    Picture(Node("fuel", content, {0, -0.1f, kTextZ}), ingame_art::FuelCan(0.16f), kTextOrder);
    GameObject& ok = PopupButton(content, "ResumeButton", {0, -0.32f, 0}, kOk);
    ok.transform().find("TextField")->gameObject().getComponent<UITextField>()->text = "OK";  // the scene's own label
    Bind(ok, popup, "Signal_OnOkSingleButtonRelease");
    // Attached to the popup and not to its content; the binding below starts the effect through
    // the popup's own show event.
    Fireworks(popup.gameObject(), "fireworks", {0, 0.2f, kTextZ}, {1.4f, 0.6f}, 25);
    popup.onShow.AddTarget(&popup.gameObject(), "StartFireworks");
}

void BuildFuelRefillPopup(UIFuelRefillPopup& popup) {
    GameObject& object = popup.gameObject();
    // Spans the whole screen, twice the half sizes, and hangs on the popup so that it stays put
    // when the content moves. It lies behind the panel and keeps the default input layer.
    GameObject& outside = Node("TapOutside", object, {0, 0, kPanelZ + 0.02f});
    ui_nodes::Button(outside, {2 * ui_nodes::kHalfWidth, 2 * ui_nodes::kHalfHeight});
    Bind(outside, popup, "Signal_OnTapOutside");
    GameObject& content = Content(popup);
    Panel(content, {1.7f, 1.1f});
    GameObject& inside = Node("Inside", content, {0, 0, kPanelZ + 0.01f});
    // This button has no handler: it is there to take the tap. A tap at (0, -0.45) hits both this
    // area and TapOutside, and the higher layer wins, so the popup stays open.
    ui_nodes::Button(inside, {1.7f, 1.1f}).inputLayer = 1;  // taps on the panel stay inside
    popup.title = &TextAt(content, "popupTitle", {0, 0.4f, kTextZ}, 56, 1.5f, kGold);
    popup.description1 = &TextAt(content, "tfWatchVideo", {-0.4f, 0.18f, kTextZ}, 32, 0.7f);
    popup.description2 = &TextAt(content, "tfFreeFuel", {-0.4f, 0.05f, kTextZ}, 32, 0.7f, kGreen);
    popup.description3 = &TextAt(content, "tfOr", {0, 0.1f, kTextZ}, 32, 0.2f);
    GameObject& video = PopupButton(content, "VideoButton", {-0.4f, -0.3f, 0}, kOk);
    // One layer above the Inside area, which covers this button too; on the same or a lower layer
    // that area could take the tap. The shop button needs the same.
    video.getComponent<UIButton>()->inputLayer = 2;
    Picture(Node("icon", video, {0, 0, -0.03f}), ingame_art::Resume(0.1f), kTextOrder);  // a video to play
    Bind(video, popup, "Signal_OnWatchVideoRelease");
    GameObject& shop = PopupButton(content, "ShopButton", {0.4f, -0.3f, 0}, {0.12f, 0.35f, 0.6f, 1});
    shop.getComponent<UIButton>()->inputLayer = 2;
    popup.buttonText = shop.transform().find("TextField")->gameObject().getComponent<UITextField>();
    Bind(shop, popup, "Signal_OnGoToShopRelease");
}

void BuildSkipMissionPopup(UISkipMissionPopup& popup) {
    popup_panels::DimScreen(popup);  // the result page and its ladder behind
    GameObject& content = Content(popup);
    Panel(content, {1.8f, 1.1f});
    // The two steps are separate groups on the same spot, and both are left active here. Their
    // children share names such as tfTitle, so a lookup must start from the right step.
    GameObject& step1 = Node("step1", content);
    popup.title_step1 = &TextAt(step1, "tfTitle", {0, 0.38f, kTextZ}, 56, 1.6f, kGold);
    popup.description_step1 = &TextAt(step1, "tfDescription", {0, 0.1f, kTextZ}, 34, 1.6f);
    Bind(PopupButton(step1, "OkButton", {0, -0.32f, 0}, kOk, "tfTextField"), popup, "Signal_OnOkRelease");
    GameObject& step2 = Node("step2", content);
    popup.title_step2 = &TextAt(step2, "tfTitle", {0, 0.38f, kTextZ}, 56, 1.6f, kGold);
    popup.description_step2 = &TextAt(step2, "tfDescription", {0, 0.1f, kTextZ}, 34, 1.6f);
    Bind(PopupButton(step2, "CancelButton", {-0.35f, -0.32f, 0}, kCancel, "tfTextField"), popup, "Signal_OnCancelRelease");
    GameObject& skip = PopupButton(step2, "SkipButton", {0.35f, -0.32f, 0}, kOk, "tfPrice");
    // Must use the label name passed to PopupButton just above, since the result is not checked
    // for null.
    popup.buttonText = skip.transform().find("tfPrice")->gameObject().getComponent<UITextField>();
    Picture(Node("diamond", skip, {0.17f, 0, -0.03f}), ingame_art::Diamond(0.1f), kTextOrder);
    Bind(skip, popup, "Signal_OnSkipButtonRelease");
    popup.Step1Item = &step1;
    popup.Step2Item = &step2;
}

void BuildRatePrompt(GameObject& ui) {
    // This prompt has no ready-made popup object, so it creates its own node and content; the
    // negative depth sets it apart from the UI root's plane.
    GameObject& object = Node("RatePopup", ui, {0, 0, -0.1f});
    auto& prompt = object.addComponent<UIRatePopup>();
    GameObject& content = Node("content", object);
    Panel(content, {1.6f, 0.9f});
    TextAt(content, "popupTitle", {0, 0.26f, kTextZ}, 52, 1.4f, kGold);
    TextAt(content, "popupTextField", {0, 0.06f, kTextZ}, 34, 1.4f);
    Bind(PopupButton(content, "OkButton", {0.3f, -0.25f, 0}, kOk), prompt, "Signal_OnOkRelease");
    Bind(PopupButton(content, "CancelButton", {-0.3f, -0.25f, 0}, kCancel), prompt, "Signal_OnCancelRelease");
    // Hidden only after it is complete. The manager sits on an object of its own, outside the
    // prompt, so it stays active while the prompt is hidden and reaches it through popupRate.
    object.setActive(false);
    engine::createObject("GamePlayManager").addComponent<GamePlayManager>().popupRate = &object;
}

void AddStorePacks() {
    GameObject& object = engine::createObject("IAP");
    auto& config = object.addComponent<IAPConfig>();
    struct Pack {
        TypeIAPPack type;
        const char* id;
        const char* price;
        int diamonds;
    };
    // The order of this list is the order in the config: index 0 is Pack6 with 1500 diamonds and
    // index 5 is Pack1 with 20. Sorting it differently would put other packs in the shop's rows.
    for (const Pack& pack : {Pack{TypeIAPPack::Pack6, "com.durvant.racer.diamonds6", "$39.99", 1500},
                             Pack{TypeIAPPack::Pack5, "com.durvant.racer.diamonds5", "$19.99", 650},
                             Pack{TypeIAPPack::Pack4, "com.durvant.racer.diamonds4", "$7.99", 240},
                             Pack{TypeIAPPack::Pack3, "com.durvant.racer.diamonds3", "$3.99", 110},
                             Pack{TypeIAPPack::Pack2, "com.durvant.racer.diamonds2", "$1.99", 50},
                             Pack{TypeIAPPack::Pack1, "com.durvant.racer.diamonds1", "$0.99", 20}}) {
        IAPDTO dto;
        // One id fills both namePack and idPackAndroid, so a changed id reaches both. The price is
        // plain text for display, not a number to calculate with.
        dto.namePack = pack.id;
        dto.typePack = pack.type;
        dto.idPackAndroid = pack.id;
        dto.priceDollar = pack.price;
        dto.gemPlus = pack.diamonds;
        config.lstIAPConfig.push_back(std::move(dto));
    }
    // Added after the loop and on the same object, so the pack list is already full when the store
    // client comes to life.
    object.addComponent<IAPControl>();
}
