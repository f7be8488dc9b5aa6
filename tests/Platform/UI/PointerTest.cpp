/*
 * Drives the pointer system with injected input and checks which objects are hit, which events
 * they get and in what order. Tests build boxes on the canvas made in SetUp, inject downs, moves,
 * ups or wheel turns, and run a frame before they look at the outcome. Watch attaches handlers
 * that append to the shared journal, whose order is what the assertions compare, so tests clear it
 * between phases. Raycast queries need no frame: they are made straight after the tree is changed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Core/HeadlessFixture.h"
#include "Platform/App/App.h"
#include "Platform/Core/GameObject.h"
#include "Platform/Input/Input.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Canvas.h"
#include "Platform/UI/CanvasGroup.h"
#include "Platform/UI/EventTrigger.h"
#include "Platform/UI/ScrollView.h"
#include "UI/SolidGraphic.h"

namespace {

using namespace Platform;
using PlatformTest::HeadlessFixture;
using PlatformTest::MakeBox;
using PlatformTest::SolidGraphic;

using Journal = std::vector<std::string>;

// These words end up in the expected journals, so changing one means changing the tests that spell
// it out.
const char* Label(PointerEventType iType) {
    switch (iType) {
        case PointerEventType::Down: return "down";
        case PointerEventType::Up: return "up";
        case PointerEventType::Click: return "click";
        case PointerEventType::Enter: return "enter";
        case PointerEventType::Exit: return "exit";
        case PointerEventType::BeginDrag: return "begin";
        case PointerEventType::Drag: return "drag";
        case PointerEventType::EndDrag: return "end";
        case PointerEventType::Scroll: return "scroll";
        default: return "?";
    }
}

// The screen is 1080 x 2160 and the canvas scale 1: design units are pixels, the canvas centre
// is (540, 1080).
class PointerTest : public HeadlessFixture {
protected:
    // The base fixture is set up first, since the canvas is created inside the environment it
    // prepares.
    void SetUp() override {
        HeadlessFixture::SetUp();
        canvas = MakeCanvas();
    }
    // Records the given kinds of events on an object as "<name>:<kind>".
    EventTrigger* Watch(GameObject* iObject, PointerEventMask iKinds) {
        auto* trigger = iObject->AddComponent<EventTrigger>();
        // Tries the event types numbered 0 to 7 and registers those whose bit is in the mask. A
        // type with a higher number is not recorded even when its bit is set.
        for (uint32_t k = 0; k < 8; ++k) {
            const auto type = static_cast<PointerEventType>(k);
            if ((iKinds & MaskOf(type)) == 0) continue;
            // The handler keeps a raw pointer to the object and reads its name when the event
            // arrives, so the object has to be alive at that moment.
            trigger->On(type, [this, iObject](const PointerEvent& e) {
                journal.push_back(iObject->Name() + ":" + Label(e.type));
            });
        }
        // Returned so that a test can switch the trigger off or add handlers of its own next to
        // the recording ones.
        return trigger;
    }
    static Vec2 Centre(const GameObject* iObject) { return iObject->GetRect().Position().XY(); }
    // Press and release fall in the same frame and at the same point, which is enough for a click.
    void Tap(Vec2 iAt) {
        Input::InjectDown(iAt);
        Input::InjectUp(iAt);
        Frames(1);
    }

    GameObject* canvas = nullptr;
    Journal journal;
};

// Each switch is turned back on before the next is tried, so every result has a single cause.
// Alpha is left at 0 on purpose: visibility has no say in hits, while an inactive object or a
// disabled graphic is out of the running.
TEST_F(PointerTest, RaycastPicksTheTopmostTargetAndHonoursTheSwitches) {
    GameObject* back = MakeBox("Back", canvas, {400, 400});
    GameObject* front = MakeBox("Front", canvas, {200, 200});
    const Vec2 at = Centre(front);
    EXPECT_EQ(Input::Raycast(at), front) << "later siblings draw on top";
    EXPECT_EQ(Input::RaycastAll(at), (std::vector<GameObject*>{front, back}));

    front->GetComponent<SolidGraphic>()->SetRaycastTarget(false);
    EXPECT_EQ(Input::Raycast(at), back) << "a graphic that is no raycast target lets the pointer through";
    front->GetComponent<SolidGraphic>()->SetRaycastTarget(true);

    auto* group = front->AddComponent<CanvasGroup>();
    group->SetBlocksRaycasts(false);
    EXPECT_EQ(Input::Raycast(at), back) << "a canvas group that blocks nothing";
    group->SetBlocksRaycasts(true);
    group->SetAlpha(0.0f);
    EXPECT_EQ(Input::Raycast(at), front) << "an invisible group still catches the pointer";

    front->SetActive(false);
    EXPECT_EQ(Input::Raycast(at), back);
    back->GetComponent<SolidGraphic>()->SetEnabled(false);
    EXPECT_EQ(Input::Raycast(at), nullptr);
    EXPECT_EQ(Input::Raycast({5, 5}), nullptr);

    // Placed at the very point where the boxes were hit, so the missing canvas is what keeps it
    // from being found.
    GameObject* loose = GameObject::Create("NoCanvas");
    loose->AddComponent<SolidGraphic>();
    loose->GetRect().SetLocalPosition(Vec3(at));
    EXPECT_EQ(Input::Raycast(at), nullptr) << "graphics outside a canvas are neither drawn nor hit";
}

TEST_F(PointerTest, SortingOverrideLiftsASubtreeAboveLaterSiblings) {
    GameObject* card = MakeBox("Card", canvas, {200, 200});
    GameObject* icon = MakeBox("Icon", card, {50, 50});
    GameObject* cover = MakeBox("Cover", canvas, {400, 400});
    const Vec2 at = Centre(card);
    EXPECT_EQ(Input::Raycast(at), cover);
    // The icon has no canvas of its own and moves with the card's. With order 5 both rise above
    // the cover, the child still in front of its parent; with -1 both drop beneath it.
    auto* lifted = card->AddComponent<Canvas>();
    lifted->SetOverrideSorting(true);
    lifted->SetSortingOrder(5);
    EXPECT_EQ(Input::Raycast(at), icon);
    EXPECT_EQ(Input::RaycastAll(at), (std::vector<GameObject*>{icon, card, cover}));
    lifted->SetSortingOrder(-1);
    EXPECT_EQ(Input::Raycast(at), cover) << "a lower order draws below the root canvas";
}

TEST_F(PointerTest, ButtonClicksOnlyWhenReleasedOverItself) {
    GameObject* object = MakeBox("Btn", canvas, {200, 100}, {0, 300});
    auto* button = object->AddComponent<Button>();
    int clicks = 0;
    button->OnClick().Add([&] { ++clicks; });
    const Vec2 at = Centre(object);

    Tap(at);
    EXPECT_EQ(clicks, 1);

    Input::InjectDown(at);
    // The button reaches 50 units up from its centre, so 400 is well outside it.
    Input::InjectUp(at + Vec2{0, 400});
    Frames(1);
    EXPECT_EQ(clicks, 1) << "released elsewhere";

    button->SetInteractable(false);
    Tap(at);
    // The button is made interactable again before its group is switched off, so the second tap
    // tests the group alone.
    button->SetInteractable(true);
    auto* group = object->AddComponent<CanvasGroup>();
    group->SetInteractable(false);
    Tap(at);
    EXPECT_EQ(clicks, 1) << "not interactable, itself or through its group";
    group->SetInteractable(true);

    button->OnClick().Clear();
    // Adding 10 instead of 1 shows which handler ran: 11 means the new one alone, while 12 would
    // mean that the cleared one had survived.
    button->OnClick().Add([&] { clicks += 10; });
    Tap(at);
    EXPECT_EQ(clicks, 11);
}

// The button has no graphic, so the hit lands on the label and the click travels up to the button.
// The label reaches 50 units to each side and the button's rectangle 150, so the tap at 120 is
// inside the button but over no graphic.
TEST_F(PointerTest, ClickOnAChildGraphicReachesTheButtonAbove) {
    GameObject* object = GameObject::Create("Btn", canvas);
    object->GetRect().SetSizeDelta({300, 300});
    auto* button = object->AddComponent<Button>();
    GameObject* label = MakeBox("Label", object, {100, 40});
    int clicks = 0;
    button->OnClick().Add([&] { ++clicks; });
    Tap(Centre(label));
    EXPECT_EQ(clicks, 1);
    Tap(Centre(label) + Vec2{120, 0});
    EXPECT_EQ(clicks, 1) << "only graphics are hit, not bare rectangles";
}

TEST_F(PointerTest, DragSequenceWithThresholdAndReleaseOrder) {
    GameObject* piece = MakeBox("Piece", canvas, {150, 150});
    Watch(piece, PointerEvents::kPress | PointerEvents::kDrag | PointerEventType::Click);
    const Vec2 at = Centre(piece);
    Frames(1);
    journal.clear();

    Input::InjectDown(at);
    Input::InjectMove(at + Vec2{4, 0});  // under the 10 px threshold
    Frames(1);
    EXPECT_EQ(journal, (Journal{"Piece:down"}));
    // The move to 12 crosses the threshold and gives both the begin and a first drag; the move to
    // 30 gives a second. Moves within one frame are reported one by one, not merged.
    Input::InjectMove(at + Vec2{12, 0});
    Input::InjectMove(at + Vec2{30, 0});
    Frames(1);
    EXPECT_EQ(journal, (Journal{"Piece:down", "Piece:begin", "Piece:drag", "Piece:drag"}));
    Frames(1);
    EXPECT_EQ(journal.size(), 4u) << "no drag without movement";
    journal.clear();
    Input::InjectUp(at + Vec2{30, 0});
    Frames(1);
    EXPECT_EQ(journal, (Journal{"Piece:up", "Piece:click", "Piece:end"}))
        << "up first, end drag last; the dragged object itself stays clickable";
}

// The release happens over B, yet B hears nothing: the up belongs to the object that took the
// down.
TEST_F(PointerTest, UpAlwaysReachesThePressedObject) {
    GameObject* a = MakeBox("A", canvas, {100, 100}, {-300, 0});
    GameObject* b = MakeBox("B", canvas, {100, 100}, {300, 0});
    Watch(a, PointerEvents::kPress);
    Watch(b, PointerEvents::kPress);
    Input::InjectDown(Centre(a));
    Input::InjectUp(Centre(b));
    Frames(1);
    EXPECT_EQ(journal, (Journal{"A:down", "A:up"}));
}

TEST_F(PointerTest, DragOnAScrollViewTakesThePressFromAButton) {
    GameObject* view = MakeBox("View", canvas, {400, 400});
    auto* scroll = view->AddComponent<ScrollView>();
    GameObject* content = GameObject::Create("Content", view);
    content->GetRect().SetSizeDelta({400, 1200});
    scroll->SetContent(content);
    scroll->SetHorizontal(false);
    // Has to come before startY is read and before the press: with the content's top at the top of
    // the view, the item 200 units below it lies at the centre of the 400 tall view.
    scroll->SetVerticalNormalizedPosition(1.0f);
    GameObject* item = MakeBox("Item", content, {300, 100});
    item->GetRect().SetAnchors({0.5f, 1}, {0.5f, 1});
    item->GetRect().SetAnchoredPosition({0, -200});  // at the view's centre
    int clicks = 0;
    item->AddComponent<Button>()->OnClick().Add([&] { ++clicks; });
    Watch(item, PointerEventType::Up | PointerEventType::Down);
    const float startY = content->GetRect().Position().y;

    const Vec2 at{540, 1080};
    Input::InjectDown(at);
    // Moving 50 px passes the drag threshold, and as the item handles no drags, the scroll view
    // above it takes over. The content follows the whole 50, the threshold distance included.
    Input::InjectMove(at + Vec2{0, 50});
    Frames(1);
    EXPECT_EQ(journal, (Journal{"Item:down", "Item:up"})) << "the button is released when the drag starts";
    EXPECT_NEAR(content->GetRect().Position().y, startY + 50, 1e-3f);
    // The item already had its up when the drag began, so the real release must bring neither a
    // second up nor a click.
    Input::InjectUp(at + Vec2{0, 50});
    Frames(1);
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(journal.size(), 2u);
}

// After the first move the pointer is never moved again; enter and exit come from the objects
// changing beneath it. An object counts as hovered while a descendant is hit, so the mark and the
// tile are both entered, inner one first.
TEST_F(PointerTest, HoverFollowsObjectsUnderAStillPointer) {
    GameObject* tile = MakeBox("Tile", canvas, {150, 150});
    GameObject* mark = MakeBox("Mark", tile, {50, 50});
    Watch(tile, PointerEvents::kHover);
    Watch(mark, PointerEvents::kHover);
    Input::InjectMove(Centre(mark));
    Frames(1);
    EXPECT_EQ(journal, (Journal{"Mark:enter", "Tile:enter"}));

    journal.clear();
    mark->GetRect().SetAnchoredPosition({300, 0});  // moves away; the tile stays under the pointer
    Frames(1);
    EXPECT_EQ(journal, (Journal{"Mark:exit"}));

    journal.clear();
    // Covers the whole screen as a later sibling. It is not a child of the tile, so the tile loses
    // its hover.
    GameObject* blocker = MakeBox("Blocker", canvas, {1080, 2160});
    Frames(1);
    EXPECT_EQ(journal, (Journal{"Tile:exit"}));
    EXPECT_EQ(Input::Hovered(), blocker);

    journal.clear();
    Destroy(blocker);
    Frames(1);
    EXPECT_EQ(journal, (Journal{"Tile:enter"}));
}

TEST_F(PointerTest, TilesBecomeTargetsDuringADrag) {
    // A dragged piece does not catch the pointer while it moves; the tiles under it get enter.
    GameObject* tileA = MakeBox("TileA", canvas, {150, 150}, {-150, 0});
    GameObject* tileB = MakeBox("TileB", canvas, {150, 150}, {150, 0});
    // Made last, so it lies over TileA and takes the press. The tile gets no enter until the drag
    // begins and the piece stops catching the pointer.
    GameObject* piece = MakeBox("Piece", canvas, {150, 150}, {-150, 0});
    Watch(tileA, PointerEvents::kHover);
    Watch(tileB, PointerEvents::kHover);
    auto* trigger = piece->AddComponent<EventTrigger>();
    trigger->On(PointerEventType::BeginDrag, [&](const PointerEvent&) {
        piece->GetComponent<SolidGraphic>()->SetRaycastTarget(false);
    });
    trigger->On(PointerEventType::Drag, [&](const PointerEvent& e) { piece->GetRect().SetPosition(Vec3(e.position)); });
    std::vector<std::string> ended;
    trigger->On(PointerEventType::EndDrag, [&](const PointerEvent& e) {
        ended.push_back(e.hovered != nullptr ? e.hovered->Name() : "none");
    });

    Input::InjectDown(Centre(piece));
    Frames(1);
    // Steps through x = 390, 440 and so on to 690. The first is no movement; 440 starts the drag
    // over TileA, which ends at 465; 490 to 590 lie between the tiles; 640 is the first step over
    // TileB, which starts at 615.
    for (float x = Centre(tileA).x; x <= Centre(tileB).x; x += 50.0f) {
        Input::InjectMove({x, Centre(tileB).y});
        Frames(1);
    }
    EXPECT_EQ(journal, (Journal{"TileA:enter", "TileA:exit", "TileB:enter"}));
    Input::InjectUp(Centre(tileB));
    Frames(1);
    EXPECT_EQ(ended, (std::vector<std::string>{"TileB"}));
    EXPECT_NEAR(piece->GetRect().Position().x, Centre(tileB).x, 1e-3f);
}

TEST_F(PointerTest, HandlersAreSkippedWhenDisabledOrDestroyedMidSequence) {
    GameObject* a = MakeBox("A", canvas, {100, 100});
    auto* trigger = Watch(a, PointerEvents::kPress | PointerEventType::Click);
    trigger->SetEnabled(false);
    Tap(Centre(a));
    EXPECT_TRUE(journal.empty());
    trigger->SetEnabled(true);

    // Joins the recording handler instead of replacing it, so the down is still written before the
    // object goes. The up already injected then finds no receiver, and no error may be raised on
    // the way.
    trigger->On(PointerEventType::Down, [&](const PointerEvent&) { Destroy(a); });
    Input::InjectDown(Centre(a));
    Input::InjectUp(Centre(a));
    Frames(2);
    EXPECT_EQ(journal, (Journal{"A:down"}));
    EXPECT_TRUE(errors.empty());
}

// The content is 1000 tall in a view of 400, which leaves 600 to scroll. Position 1 shows the top
// and 0 the bottom.
TEST_F(PointerTest, ScrollViewNormalizedPositionAndClamping) {
    GameObject* view = MakeBox("View", canvas, {400, 400});
    auto* scroll = view->AddComponent<ScrollView>();
    scroll->SetHorizontal(false);
    GameObject* content = GameObject::Create("Content", view);
    content->GetRect().SetAnchors({0, 1}, {1, 1});
    content->GetRect().SetPivot({0.5f, 1});
    content->GetRect().SetSizeDelta({0, 1000});
    scroll->SetContent(content);
    // Its centre is 50 above the content's bottom. At the top position that is 750 below the
    // view's centre, still on the screen but outside the view, so the missing hit comes from
    // clipping. At the bottom position it is 150 below the centre and can be hit.
    GameObject* last = MakeBox("Last", content, {100, 100});
    last->GetRect().SetAnchors({0.5f, 0}, {0.5f, 0});
    last->GetRect().SetAnchoredPosition({0, 50});

    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 1.0f, 1e-4f) << "top shown";
    EXPECT_EQ(Input::Raycast(Centre(last)), nullptr) << "clipped by the viewport";
    scroll->SetVerticalNormalizedPosition(0.0f);
    EXPECT_NEAR(content->GetRect().WorldCorners().p[0].y, view->GetRect().WorldCorners().p[0].y, 1e-3f);
    EXPECT_EQ(Input::Raycast(Centre(last)), last);
    scroll->SetVerticalNormalizedPosition(0.25f);
    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 0.25f, 1e-4f);

    // Dragging far up stops with the bottom of the content at the bottom of the view.
    const Vec2 at = Centre(view);
    Input::InjectDown(at);
    // Far more than the 600 available, so the position must stop at 0 instead of going past it.
    Input::InjectMove(at + Vec2{0, 2000});
    Input::InjectUp(at + Vec2{0, 2000});
    Frames(1);
    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 0.0f, 1e-4f);
}

// Keeps the wheel turns it receives.
class WheelCatcher : public Component, public PointerHandler {
public:
    // Subscribes to the wheel alone, so it takes no part in presses, drags or hover.
    WheelCatcher() : PointerHandler(MaskOf(PointerEventType::Scroll)) {}
    void OnScroll(const PointerEvent& iEvent) override { turns.push_back(iEvent); }
    std::vector<PointerEvent> turns;
};

TEST_F(PointerTest, WheelGoesToTheNearestScrollHandlerUnderThePoint) {
    GameObject* list = MakeBox("List", canvas, {400, 400});
    auto* catcher = list->AddComponent<WheelCatcher>();
    GameObject* row = MakeBox("Row", list, {300, 100});
    Watch(row, PointerEvents::kPress | PointerEvents::kHover | PointerEvents::kDrag | PointerEventType::Click);
    Frames(1);

    Input::InjectScroll(Centre(row), {0.0f, -2.0f});
    Frames(1);
    ASSERT_EQ(catcher->turns.size(), 1u) << "a row without a scroll handler lets the wheel through";
    // Refers into the vector, which may reallocate when another turn is stored, so it must not be
    // used after the next scroll.
    const PointerEvent& turn = catcher->turns[0];
    EXPECT_EQ(turn.type, PointerEventType::Scroll);
    EXPECT_EQ(turn.scrollDelta, Vec2(0.0f, -2.0f));
    EXPECT_EQ(turn.position, Centre(row));
    EXPECT_EQ(turn.hovered, row);
    EXPECT_EQ(turn.pointerId, Input::kMousePointer);
    EXPECT_TRUE(journal.empty()) << "the wheel neither presses nor moves a pointer";
    EXPECT_FALSE(Input::IsPointerDown());

    auto* inner = row->AddComponent<WheelCatcher>();
    Input::InjectScroll(Centre(row), {1.0f, 0.0f});
    // The row reaches 50 units up and the list 200, so 150 above the centre hits the list itself.
    // It adds the catcher's second turn, and the scroll at (5, 5) reaches nobody.
    Input::InjectScroll(Centre(list) + Vec2{0, 150}, {0.0f, 1.0f});  // beside the row
    Input::InjectScroll({5, 5}, {0.0f, 1.0f});                        // over nothing
    Frames(1);
    EXPECT_EQ(inner->turns.size(), 1u) << "the nearest handler takes it";
    EXPECT_EQ(catcher->turns.size(), 2u);

    // From the window: y counts down from the top, and a flipped wheel reports the other way.
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    // The precise and the whole value differ so that the result shows which is used: 1.5, negated
    // by the flipped direction.
    wheel.wheel.preciseY = 1.5f;
    wheel.wheel.y = 1;
    wheel.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
    wheel.wheel.mouseX = static_cast<Sint32>(Centre(list).x);
    // 2160 - 1080 - 150 = 930 from the top, which is 1230 from the bottom, or 150 above the list's
    // centre.
    wheel.wheel.mouseY = static_cast<Sint32>(2160 - Centre(list).y - 150);
    Input::QueueSdlEvent(wheel);
    Frames(1);
    ASSERT_EQ(catcher->turns.size(), 3u);
    EXPECT_EQ(catcher->turns[2].scrollDelta, Vec2(0.0f, -1.5f));
    EXPECT_EQ(catcher->turns[2].position, Centre(list) + Vec2(0, 150));
}

TEST_F(PointerTest, PointerPositionInPixelsAndDesignUnits) {
    Input::InjectMove(270, 100);
    Frames(1);
    EXPECT_EQ(Input::PointerPosition(), Vec2(270, 100));
    EXPECT_EQ(Input::PointerDesignPosition(), Vec2(270, 100)) << "a screen of the design's size";

    AppConfig half;
    half.headlessWidth = 540;
    half.headlessHeight = 1080;
    App::Init(half);
    GameObject* small = MakeCanvas();
    Input::InjectMove(270, 100);
    Frames(1);
    EXPECT_EQ(Input::PointerPosition(), Vec2(270, 100));
    // On a screen half the design's size the canvas scale is 0.5, so (270, 100) becomes (540,
    // 200). The canvas counts from its centre, where the same point is (0, -880); adding half the
    // design size, (540, 1080), gives the same answer.
    EXPECT_EQ(Input::PointerDesignPosition(), Vec2(540, 200));
    // The canvas's own units, counted from the screen's bottom-left corner.
    EXPECT_EQ(small->GetRect().WorldToLocal({270, 100}) + Vec2(540, 1080), Input::PointerDesignPosition());
    Destroy(small);
    Frames(1);
    EXPECT_EQ(Input::PointerDesignPosition(), Vec2(270, 100)) << "no canvas: pixels";
}

}  // namespace
