/*
 * Assembles the start page under the page's object: a title, a scroller for location cards with
 * its dots, two groups of buttons along the bottom, and nodes at the top. The UIStartPage
 * component is added first, and the helpers then store in its fields the objects it works with.
 * The scroller gets no cards here: one hidden template card is built, and its UITierItem holds
 * pointers to the card's own texts, pictures and buttons. Input returns by name, since scroller
 * and button events target handlers on the page's object.
 */
#include "content/ui/StartPageObjects.h"

#include <memory>
#include <string>
#include <string_view>

#include "content/ui/IngameArt.h"
#include "content/ui/LocationRoads.h"
#include "content/ui/UINodes.h"
#include "game/ui/pages/LevelUpWithDiamonds.h"
#include "game/ui/pages/TimedOfferwall.h"
#include "game/ui/pages/UIStartPage.h"
#include "game/ui/pages/UITierItem.h"
#include "game/ui/widgets/UIPageIndicators.h"
#include "platform/physics2d/HitBox2D.h"
#include "platform/render/Animation.h"
#include "platform/render/MeshRenderer.h"
#include "ui/framework/UIButton.h"
#include "ui/framework/UIPage.h"
#include "ui/framework/UIScroller.h"
#include "ui/framework/UITextField.h"

namespace {

using engine::GameObject;
using engine::Vec2;
using engine::Vec3;
using engine::render::Color;
using engine::render::TextAnchor;
using ui_nodes::Box;
using ui_nodes::Label;
using ui_nodes::Node;
using ui_nodes::Path;
using ui_nodes::Picture;
using namespace ui_nodes::palette;
namespace render = engine::render;

// The page's parts stand at the depth kTextZ, between the UI camera's planes; inside them texts
// stand at 0 and, behind them, button faces, pictures and the card panel.
constexpr float kTextZ = 0.5f;
// These offsets add to kTextZ, and a larger value lies farther back: the card panel ends at 0.5 +
// 0.06 = 0.56, behind the shade at 0.55 and the button faces at 0.52.
constexpr float kFaceDepth = 0.02f, kPictureDepth = 0.04f, kShadeDepth = 0.05f, kPanelDepth = 0.06f;
constexpr int kTextOrder = 12;
constexpr Vec2 kCardSize{1.3f, 1.1f};
constexpr float kCardSpacing = 2.2f;  // a neighbour card waits wholly past the screen's edge
constexpr float kRowY = -0.84f;       // the button row along the bottom
constexpr float kBuyButtonScale = 0.25f;  // the buy button's price icons follow its text in its own units

const Color kCardTint{0.1f, 0.16f, 0.32f, 1}, kLockTint{0.04f, 0.05f, 0.1f, 1};
const Color kPlayGreen{0.1f, 0.5f, 0.15f, 1}, kRowBlue{0.14f, 0.24f, 0.45f, 1}, kGrey{0.3f, 0.3f, 0.32f, 1};
// Each location's snapshot colour: Europe, Asia, New York, the USA.
const Color kSnapshots[UITierItem::kLocations] = {
    {0.3f, 0.55f, 0.8f, 1}, {0.8f, 0.2f, 0.35f, 1}, {0.95f, 0.78f, 0.15f, 1}, {0.85f, 0.45f, 0.15f, 1}};

// Gives null when nothing is at the path. The callers below use the result at once, so the names
// they pass must match the labels that FacedButton has already made.
GameObject* SharedUIChild(GameObject& parent, std::string_view path) {
    engine::Transform* found = parent.transform().find(path);
    return found ? &found->gameObject() : nullptr;
}

// A part of the page (sliding with the bars) at the page's depth.
GameObject& Part(GameObject& page, std::string_view path) {
    GameObject& part = Path(page, path);
    // Only z is replaced; x and y are kept, so an anchor stays where it was across the screen.
    const Vec3 at = part.transform().localPosition();
    part.transform().setLocalPosition({at.x, at.y, kTextZ});
    return part;
}

UITextField& PageText(GameObject& object, std::string_view text, int size, float width, Color tint = Color::white()) {
    UITextField& field = Label(object, text, size, width, TextAnchor::MiddleCenter, tint);
    field.sortingOrder = kTextOrder;
    field.dynamic = true;  // follows the card scroller and the sliding bars
    return field;
}

// A button with a face in every state (grey while disabled) and its label `labelName`.
UIButton& FacedButton(GameObject& object, Vec2 size, Color color, std::string_view labelName, int labelSize,
                      float scale = 1) {
    UIButton& button = ui_nodes::Button(object, size);
    GameObject& face = *button.normal;
    // A child's depth is multiplied by its parent's scale, so it is divided by that scale first.
    // For the buy button 0.02 / 0.25 = 0.08 locally, which comes out as 0.02 again; without this
    // the face would sit only 0.005 behind its label.
    face.transform().setLocalPosition({0, 0, kFaceDepth / scale});
    Box(face, {size.x, size.y, 0.01f}, color);
    GameObject& pressed = Node("pressed", object, {0, 0, kFaceDepth / scale});
    // The pressed face is the same colour at 60 percent, so a green of 0.5 drops to 0.3.
    Box(pressed, {size.x, size.y, 0.01f}, {color.r * 0.6f, color.g * 0.6f, color.b * 0.6f, 1});
    pressed.setActive(false);
    GameObject& disabled = Node("disabled", object, {0, 0, kFaceDepth / scale});
    Box(disabled, {size.x, size.y, 0.01f}, kGrey);
    disabled.setActive(false);
    // Hovering reuses the normal face, so pointing at the button changes nothing visible.
    button.onHover = &face;
    button.onPressed = &pressed;
    button.disabled = &disabled;
    // The label hangs on the button itself and not on a face, so it stays visible whichever face
    // is active.
    PageText(Node(labelName, object), "", labelSize, size.x);
    return button;
}

// The location's road as its run opens.
render::Sprite Snapshot(std::size_t location) {
    return ingame_art::RoadSnapshot(OpeningRoadView(EnvironmentFromIdx(static_cast<int>(location))), 1);
}

// Ping-pong plays the 0.6 s growth and then runs it backwards, so one full pulse takes 1.2 s and
// has no jump at the loop.
std::shared_ptr<render::AnimationClip> PulseClip() {
    auto clip = std::make_shared<render::AnimationClip>("lock_bump", render::WrapMode::PingPong);
    clip->track(render::AnimatedProperty::LocalScale).key(0, Vec3{1, 1, 1}).key(0.6f, Vec3{1.2f, 1.2f, 1});
    return clip;
}

// Grows tenfold in half a second, stays opaque until 0.8 s and is gone by 1.4 s. Clamping holds
// the last keys, so it remains invisible at the end and does not snap back to its first frame.
std::shared_ptr<render::AnimationClip> UnlockClip() {
    auto clip = std::make_shared<render::AnimationClip>("lock_open", render::WrapMode::ClampForever);
    clip->track(render::AnimatedProperty::LocalScale).key(0, Vec3{0.2f, 0.2f, 1}).key(0.5f, Vec3{2, 2, 1});
    clip->track(render::AnimatedProperty::Alpha).key(0.8f, 1.0f).key(1.4f, 0.0f);
    return clip;
}

// The locked panel: "Reach level" N "to unlock", the purchase sentence and the buy button.
void LockedArea(GameObject& card, UITierItem& item) {
    // The shade reaches from -0.52 to -0.08 on the card, just inside the card's lower edge at
    // -0.55. It covers the same ground as the play button at -0.36.
    GameObject& area = Node("LockedArea", card, {0, -0.3f, 0});
    Box(Node("Shade", area, {0, 0, kShadeDepth}), {kCardSize.x - 0.06f, 0.44f, 0.01f}, kLockTint);
    // Three fields form one sentence, so that the level can be larger and gold. Their boxes
    // together run from -0.55 to 0.55, within the card's half width of 0.65.
    item.tfLockedTitle = &PageText(Node("tfLockedTitle", area, {-0.3f, 0.1f, 0}), "", 40, 0.5f);
    item.tfLockedLevel = &PageText(Node("tfLockedLevel", area, {0, 0.1f, 0}), "", 64, 0.2f, kGold);
    item.tfLockedDescription = &PageText(Node("tfLockedDescription", area, {0.3f, 0.1f, 0}), "", 40, 0.5f);
    UITextField& sentence = PageText(Node("tfLockedBuyFor", area, {0, -0.02f, 0}), "", 28, 1.2f, Color{0.8f, 0.85f, 1, 1});
    sentence.scaleToFit = true;
    item.tfLockedBuyFor = &sentence;
    GameObject& buyNode = Path(area, "btBuyTier/btBuyTierbtn");
    buyNode.transform().setLocalPosition({0, -0.15f, 0});
    buyNode.transform().setLocalScale({kBuyButtonScale, kBuyButtonScale, kBuyButtonScale});
    // Sizes here are in the button's own units: 2.2 by 0.6 at a scale of 0.25 shows as 0.55 by
    // 0.15 on the card, and the label size of 200 looks like 50.
    UIButton& buy = FacedButton(buyNode, {2.2f, 0.6f}, kPlayGreen, "tfTextfield", 200, kBuyButtonScale);
    // On the card this button spans -0.525 to -0.375 and the play button -0.44 to -0.28, so they
    // overlap; the layer is one above the play button's.
    buy.inputLayer = 2;
    GameObject& price = *SharedUIChild(buyNode, "tfTextfield");
    // Shifts the price left by 0.4, which is 0.1 on the card, to make room for the currency icon.
    price.transform().setLocalPosition({-0.4f, 0, 0});
    // Coin and diamond occupy the same spot, so only one of them can be shown at a time.
    Picture(Node("coin", buyNode, {0.5f, 0, 0}), ingame_art::Coin(0.4f), kTextOrder);
    Picture(Node("diamond", buyNode, {0.5f, 0, 0}), ingame_art::Diamond(0.4f), kTextOrder);
    item.BuyButton = &buy;
    item.tfTierPrice = price.getComponent<UITextField>();
    item.LockedArea = &area;
    GameObject& bump = Node("LockAnimationBump", card, {0.5f, 0.45f, 0});
    Picture(bump, ingame_art::Glow(0.14f), kTextOrder, kGold);
    bump.addComponent<render::Animation>().addClip(PulseClip());
    item.LockAnimationBump = &bump;
    GameObject& unlock = Node("LockAnimationUnlock", card, {0, 0.2f, 0});
    // Drawn one order above the card's texts, because the star grows across them.
    Picture(unlock, ingame_art::Star(0.2f), kTextOrder + 1);
    auto& opening = unlock.addComponent<render::Animation>();
    // The unlock effect must wait for an explicit start, while the bump above keeps the
    // component's default.
    opening.playAutomatically = false;
    opening.addClip(UnlockClip());
    item.LockAnimationUnlock = &unlock;
}

// The card template: panel, title, snapshot, icon and description, play button and click area,
// and the locked panel.
GameObject& TierTemplate(GameObject& page) {
    // The holder is switched off, not the card. The template stays unseen, yet a copy placed under
    // an active parent shows without having to be activated itself.
    GameObject& holder = Node("Templates", page, {0, 0, kTextZ});
    holder.setActive(false);
    GameObject& card = Node("TierCard", holder);
    auto& item = card.addComponent<UITierItem>();
    Box(Node("Panel", card, {0, 0, kPanelDepth}), {kCardSize.x, kCardSize.y, 0.01f}, kCardTint);
    item.tfTitle = &PageText(Node("tfTitle", card, {0, 0.45f, 0}), "", 64, 1.1f, kGold);
    GameObject& snapshot = Node("Snapshot", card, {0, 0.2f, kPictureDepth});
    snapshot.transform().setLocalScale({1.1f, 1.1f, 1});
    // Starts with location 0; the order is two below the texts so that they draw over the picture.
    item.tierSnapshot = &Picture(snapshot, Snapshot(0), kTextOrder - 2);
    item.tierIcon = &Picture(Node("Icon", card, {-0.5f, 0.45f, 0}), ingame_art::Flag(0.12f), kTextOrder);
    // Gives the card a picture for every location, so one template serves them all. The snapshots
    // differ by location, while the icon is the same flag each time.
    for (std::size_t i = 0; i < UITierItem::kLocations; ++i) {
        item.tiersSnap[i] = Snapshot(i);
        item.tiersIcons[i] = ingame_art::Flag(0.12f);
    }
    UITextField& description = PageText(Node("tfDescription", card, {0, -0.04f, 0}), "", 30, 1.2f);
    description.scaleToFit = true;
    item.tfDescription = &description;
    GameObject& play = Node("PlayButton", card, {0, -0.36f, 0});
    UIButton& playButton = FacedButton(play, {0.5f, 0.16f}, kPlayGreen, "TextField", 48);
    playButton.inputLayer = 1;  // over the click area
    item.btPlay = &playButton;
    item.tfButtonLabel = SharedUIChild(play, "TextField")->getComponent<UITextField>();
    GameObject& click = Node("ClickArea", card, {0, 0.12f, 0});
    // The area is 0.8 high around 0.12, so it runs from -0.28 to 0.52. Its lower edge meets the
    // play button's upper edge, which leaves the bottom strip to the buttons.
    item.btClickArea = &ui_nodes::Button(click, {kCardSize.x, kCardSize.y - 0.3f});
    LockedArea(card, item);
    return card;
}

void TierScroller(GameObject& page, UIStartPage& start) {
    GameObject& center = Part(page, "CenterAnchor");
    GameObject& scrollerObject = Node("TierScroller", center, {0, 0.02f, 0});
    scrollerObject.addComponent<engine::HitBox2D>();
    auto& scroller = scrollerObject.addComponent<UIScroller>();
    // Cards move sideways only, and a drag settles on a card; the vertical axis is locked.
    scroller.xDragSets = UIScroller::DragActions::Snap;
    scroller.yDragSets = UIScroller::DragActions::Locked;
    // The rectangle is given by its corner and size: from (-0.65, -0.55), 1.3 by 1.1, it is
    // exactly one card centred on the scroller.
    scroller.SetScrollArea({-kCardSize.x / 2, -kCardSize.y / 2, kCardSize.x, kCardSize.y});
    scroller.SetSnapSpace({kCardSpacing, 0});
    scroller.onSnapDataChangedEvent.AddTarget(&page, "Signal_OnSnapXChanged");
    // The dots fit in the gap between the card's lower edge at -0.53 and the top of the button row
    // at -0.77.
    GameObject& dotsObject = Node("ScrollerDots", center, {0, -0.63f, 0});
    GameObject& dot = Node("Dot", dotsObject);
    Picture(dot, ingame_art::Glow(0.06f), kTextOrder);
    // This dot is only the pattern for the indicators, so it is kept out of sight.
    dot.setActive(false);
    auto& dots = dotsObject.addComponent<UIPageIndicators>();
    dots.indicatorPrefab = &dot;
    start.tierScroller = &scroller;
    start.scrollerDots = &dots;
    // The template is built under the page and not under the scroller, so it is not among the
    // scroller's children.
    start.tierTemplate = &TierTemplate(page);
}

// A button of the bottom row, bound to the page's handler, with its label "tfOptionsLabel".
GameObject& RowButton(GameObject& anchor, std::string_view name, float x, GameObject& page, std::string_view handler) {
    GameObject& object = Node(name, anchor, {x, kRowY, 0});
    // Buttons are 0.36 wide and the callers place them 0.38 apart, so neighbours have a gap of
    // 0.02. A new button needs an x on that grid.
    UIButton& button = FacedButton(object, {0.36f, 0.14f}, kRowBlue, "tfOptionsLabel", 30);
    // An empty handler name leaves the release event unbound.
    if (!handler.empty()) button.onReleaseEvent.AddTarget(&page, handler);
    return object;
}

// "Remaining/tfRemaining": a count badge at a button's corner.
void Badge(GameObject& button) {
    // The face reaches 0.18 sideways and 0.07 up from its centre, so the badge sits on the upper
    // right corner, slightly in front.
    GameObject& remaining = Node("Remaining", button, {0.16f, 0.07f, -0.01f});
    Picture(remaining, ingame_art::Glow(0.08f), kTextOrder, kRed);
    // The glow already uses kTextOrder, so the number goes one higher to be drawn on top of it.
    PageText(Node("tfRemaining", remaining, {0, 0, -0.01f}), "", 26, 0.1f).sortingOrder = kTextOrder + 1;
    remaining.setActive(false);
}

// The free level-up: its countdown under the label and its price of 15 diamonds beside it.
void LevelUpButton(GameObject& anchor, GameObject& page) {
    GameObject& button = RowButton(anchor, "btLevelUp", -0.14f, page, "Signal_OnFreeLevelUpRelease");
    auto& label = *SharedUIChild(button, "tfOptionsLabel")->getComponent<UITextField>();
    label.text = "FREE LEVEL UP";
    label.scaleToFit = true;
    // Leaves 0.01 of the 0.36 wide face free at each side; the text shrinks to fit this width.
    label.width = 0.34f;
    // Inside the face: the label above, the countdown and the price of the next use below it.
    label.transform().setLocalPosition({0, 0.018f, 0});
    // Countdown and price share the lower line: the countdown's box ends at 0.05 and the price's
    // begins at 0.07, so both can be shown together.
    GameObject& holder = Node("Countdown", button, {-0.05f, -0.04f, 0});
    UITextField& countdown = PageText(Node("tfCountdown", holder), "", 22, 0.2f, kGold);
    GameObject& price = Node("DiamondsPrice", button, {0.11f, -0.04f, 0});
    Picture(Node("diamond", price, {0.04f, 0, 0}), ingame_art::Diamond(0.045f), kTextOrder);
    // The number comes from the page's constant, so the shown price follows a change to it.
    PageText(Node("tfPrice", price, {-0.01f, 0, 0}), std::to_string(UIStartPage::kLevelUpDiamonds), 22, 0.06f);
    // Two components work on this one button: the first receives the button and the countdown, the
    // second the price and the label.
    auto& timed = button.addComponent<TimedOfferwall>();
    timed.offerwallButton = button.getComponent<UIButton>();
    timed.countdownTextHolder = &holder;
    timed.countDownTextUi = &countdown;
    auto& dress = button.addComponent<LevelUpWithDiamonds>();
    dress.diamondsPrice = &price;
    dress.buttonText = &label;
}

void ButtonRows(GameObject& page, UIStartPage& start) {
    GameObject& left = Part(page, "AnchorBottomLeft");
    start.FreeCoinsItem = &RowButton(left, "btFreeCoins", -1.28f, page, "Signal_OnFreeCoinsRelease");
    Badge(RowButton(left, "btSpinWheel", -0.9f, page, "Signal_OnSpinWheelRelease"));
    RowButton(left, "btOptions", -0.52f, page, "Signal_OnOptionsRelease");
    LevelUpButton(left, page);
    // Takes the same place as btOptions.
    start.FacebookItem = &RowButton(left, "btFBLogin", -0.52f, page, {});
    GameObject& right = Part(page, "AnchorBottomRight");
    RowButton(right, "btRankings", 0.52f, page, "Signal_OnHighscoresRelease");
    GameObject& friends = RowButton(right, "btFBFriends", 0.9f, page, "Signal_OnInviteFBFriendsRelease");
    Badge(friends);
    start.FBFriendsButton = &friends;
    RowButton(right, "btMoreGames", 1.28f, page, "Signal_OnMoreGamesRelease");
    // Centred at 1.1 and 0.7 wide, the notice ends at 1.45, in line with the right edge of
    // btMoreGames at 1.46. Its lower edge at -0.75 clears the row by 0.02.
    GameObject& notice = Node("MoreGamesNotice", right, {1.1f, kRowY + 0.13f, 0});
    Box(Node("Shade", notice, {0, 0, kShadeDepth}), {0.7f, 0.08f, 0.01f}, kLockTint);
    PageText(Node("tfNotice", notice), "", 26, 0.66f);
    notice.setActive(false);
    start.moreGamesNotice = &notice;
    GameObject& news = RowButton(right, "News", 1.28f, page, {});  // always hidden on this page
    Picture(Node("option_med", news, {-0.14f, 0, -0.01f}), ingame_art::Glow(0.05f), kTextOrder);
    Node("stroke", *SharedUIChild(news, "tfOptionsLabel"));
    GameObject& badge = Node("Notification", news, {0.16f, 0.07f, -0.01f});
    PageText(Node("tfNotification", badge), "", 26, 0.1f);
    start.NewsItem = &news;
}

}  // namespace

engine::render::Color LocationColour(int location) {
    // The sign is tested before the cast to an unsigned type. An index of -1 or kLocations gives
    // white, and the table is not read.
    return location >= 0 && static_cast<std::size_t>(location) < UITierItem::kLocations ? kSnapshots[location] : Color::white();
}

// The component must exist before the scroller and rows are built, since both write into it.
// Entering the page calls OnShow on the same object.
void BuildStartPageObjects(UIPage& page) {
    GameObject& object = page.gameObject();
    auto& start = object.addComponent<UIStartPage>();
    page.onEnter.AddTarget(&object, "OnShow");
    PageText(Node("Title", Part(object, "Logo/dvt_logo_main"), {0, 0.64f, 0}), "Durvant", 110, 1.8f, kGold);
    TierScroller(object, start);
    ButtonRows(object, start);
    GameObject& top = Part(object, "AnchorTop");
    // Both are bare nodes without a picture or text, there for the page's fields to point at.
    start.topBar = &Node("topBar", top);
    start.tavrixLogo = &Node("tavrixLogo", top);
}
