/*
 * Checks how objects hang together in a tree and where their rectangles end up in the world. The
 * first tests build small trees and read back child order, lookups and refused parents. The later
 * ones set local values and compare the world placement worked out through the parents, up to a
 * canvas that scales with the screen. Results are read straight after the calls; only the last
 * test steps frames, because it checks the canvas's per-frame update.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "Core/HeadlessFixture.h"
#include "Platform/Core/Errors.h"
#include "Platform/Core/GameObject.h"
#include "Platform/Core/Scene.h"
#include "Platform/Core/SceneManager.h"
#include "Platform/Core/Screen.h"
#include "Platform/UI/Canvas.h"
#include "Platform/UI/CanvasScaler.h"

namespace {

using namespace Platform;
using PlatformTest::HeadlessFixture;

class HierarchyTest : public HeadlessFixture {};

std::vector<std::string> Names(const GameObject& iParent) {
    std::vector<std::string> out;
    for (GameObject* c : iParent.Children()) out.push_back(c->Name());
    return out;
}

void ExpectNear(Vec3 iActual, Vec3 iExpected, const std::string& iWhat) {
    EXPECT_NEAR(iActual.x, iExpected.x, 1e-3f) << iWhat;
    EXPECT_NEAR(iActual.y, iExpected.y, 1e-3f) << iWhat;
    EXPECT_NEAR(iActual.z, iExpected.z, 1e-3f) << iWhat;
}

TEST_F(HierarchyTest, SiblingOrder) {
    GameObject* list = GameObject::Create("List");
    for (const char* n : {"a", "b", "c", "d"}) GameObject::Create(n, list);
    list->GetChild(0)->SetAsLastSibling();
    EXPECT_EQ(Names(*list), (std::vector<std::string>{"b", "c", "d", "a"}));
    list->Find("a")->SetSiblingIndex(1);
    EXPECT_EQ(Names(*list), (std::vector<std::string>{"b", "a", "c", "d"}));
    // Out-of-range indexes are clamped: -5 puts d first, giving d b a c, then 99 puts b last,
    // giving d a c b. GetChild below is strict and throws instead.
    list->Find("d")->SetSiblingIndex(-5);
    list->Find("b")->SetSiblingIndex(99);
    EXPECT_EQ(Names(*list), (std::vector<std::string>{"d", "a", "c", "b"}));
    EXPECT_EQ(list->Find("c")->SiblingIndex(), 2);
    EXPECT_THROW(list->GetChild(4), std::out_of_range);
    EXPECT_THROW(list->GetChild(-1), std::out_of_range);

    GameObject* second = GameObject::Create("Second");
    second->SetAsFirstSibling();
    EXPECT_EQ(SceneManager::Current().Roots().front(), second);
}

TEST_F(HierarchyTest, FindByNamePathAndType) {
    GameObject* root = GameObject::Create("Root");
    GameObject* panel = GameObject::Create("Panel", root);
    GameObject* title = GameObject::Create("Title", panel);
    GameObject* hidden = GameObject::Create("Hidden", root);
    hidden->SetActive(false);
    hidden->AddComponent<Canvas>();
    title->AddComponent<Canvas>();
    GameObject::Create("Title", hidden);

    EXPECT_EQ(root->Find("Panel/Title"), title);
    EXPECT_EQ(root->Find("Panel/Nope"), nullptr);
    EXPECT_EQ(root->Find(""), nullptr);
    EXPECT_EQ(root->FindDescendant("Title"), title);
    EXPECT_EQ(SceneManager::Current().Find("Root/Hidden/Title"), hidden->GetChild(0)) << "paths reach inactive objects";
    EXPECT_EQ(SceneManager::Current().Find("Title"), title) << "bare names find active objects only";

    EXPECT_EQ(root->GetComponentsInChildren<Canvas>().size(), 1u);
    EXPECT_EQ(root->GetComponentsInChildren<Canvas>(true).size(), 2u);
    // The active Title sits one level deeper than Hidden but is met first, because Panel's whole
    // subtree is walked before Root's next child.
    EXPECT_EQ(root->GetComponentInChildren<Canvas>(true), title->GetComponent<Canvas>()) << "pre-order";
    hidden->SetSiblingIndex(0);
    EXPECT_EQ(root->GetComponentInChildren<Canvas>(true), hidden->GetComponent<Canvas>()) << "in sibling order";
    EXPECT_EQ(root->GetComponentsInChildren<Canvas>(true).front(), hidden->GetComponent<Canvas>());
    // Now Hidden's Title comes first in the walk, so finding the active one shows that inactive
    // objects are skipped, not merely met later.
    EXPECT_EQ(SceneManager::Current().Find("Title"), title);
    EXPECT_EQ(title->GetComponentInParent<Canvas>(), title->GetComponent<Canvas>());
    EXPECT_EQ(panel->GetComponentInParent<Canvas>(), nullptr);
}

TEST_F(HierarchyTest, CannotParentUnderItself) {
    GameObject* a = GameObject::Create("A");
    GameObject* b = GameObject::Create("B", a);
    // Either call would close a loop in the tree. A refused call must leave it as it was, with B
    // under A and A a root.
    EXPECT_THROW(a->SetParent(b), PlatformError);
    EXPECT_THROW(a->SetParent(a), PlatformError);
    EXPECT_TRUE(b->IsChildOf(a));
    EXPECT_EQ(a->Parent(), nullptr);
}

// Re-parenting keeps the world position, rotation and scale for any pair of parents.
TEST_F(HierarchyTest, ReparentingKeepsTheWorldPlacement) {
    struct Placement {
        Vec2 position;
        float rotation;
        Vec2 scale;
    };
    // Each scale is the same in x and y. A turned item under an uneven scale could need a shear,
    // which position, rotation and scale cannot express.
    const std::vector<std::pair<Placement, Placement>> cases = {
        {{{0, 0}, 0, {1, 1}}, {{300, 500}, 0, {1, 1}}},
        {{{100, 200}, 0, {2, 2}}, {{-50, 40}, 0, {0.5f, 0.5f}}},
        {{{100, 200}, 90, {1, 1}}, {{10, 10}, -30, {1.5f, 1.5f}}},
        {{{540, 1080}, 45, {0.8f, 0.8f}}, {{0, 0}, 180, {2, 2}}},
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        const auto& [from, to] = cases[i];
        GameObject* a = GameObject::Create("A");
        a->GetRect().SetLocalPosition(Vec3(from.position));
        a->GetRect().SetRotationZ(from.rotation);
        a->GetRect().SetLocalScale({from.scale.x, from.scale.y, 1});
        GameObject* b = GameObject::Create("B");
        b->GetRect().SetLocalPosition(Vec3(to.position));
        b->GetRect().SetRotationZ(to.rotation);
        b->GetRect().SetLocalScale({to.scale.x, to.scale.y, 1});
        GameObject* item = GameObject::Create("Item", a);
        item->GetRect().SetLocalPosition({25, -40, 3});
        item->GetRect().SetRotationZ(10);

        const Vec3 world = item->GetRect().Position();
        // A point away from the pivot moves when rotation or scale goes wrong, which the item's
        // own position would not show. The world values are read before the move, as SetParent
        // rewrites the local ones.
        const Vec2 probe = item->GetRect().LocalToWorldPoint({10, 5});
        const float rotation = item->GetRect().WorldRotationZ();
        // In the second case the item starts at (100 + 2 * 25, 200 - 2 * 40) = (150, 120). Under B
        // at (-50, 40) with scale 0.5 its local position has to become (400, 160) to stay there.
        item->SetParent(b);
        const std::string what = "case " + std::to_string(i);
        ExpectNear(item->GetRect().Position(), world, what);
        ExpectNear(Vec3(item->GetRect().LocalToWorldPoint({10, 5})), Vec3(probe), what + " (a point off the pivot)");
        EXPECT_NEAR(item->GetRect().WorldRotationZ(), rotation, 1e-3f) << what;
        EXPECT_EQ(item->Parent(), b);
        EXPECT_EQ(b->GetChild(0), item);
        EXPECT_EQ(a->ChildCount(), 0);

        // Without keeping the world, the local values stay.
        const Vec3 local = item->GetRect().LocalPosition();
        item->SetParent(a, false);
        ExpectNear(item->GetRect().LocalPosition(), local, what + " (local kept)");
        Destroy(a);
        Destroy(b);
    }
}

TEST_F(HierarchyTest, AnchorsPivotAndSize) {
    GameObject* parent = GameObject::Create("Parent");
    parent->GetRect().SetSizeDelta({400, 200});
    parent->GetRect().SetLocalPosition({1000, 1000, 0});
    GameObject* child = GameObject::Create("Child", parent);
    Rect& r = child->GetRect();

    // Stretched over the parent with 10-unit margins.
    r.SetAnchors({0, 0}, {1, 1});
    r.SetSizeDelta({-20, -20});
    // With anchors at opposite corners the size is the parent's plus the delta: 400 - 20 by 200 -
    // 20. SetSize works the other way round and stores 100 - 400 and 50 - 200 as the delta.
    EXPECT_EQ(r.Size(), (Vec2{380, 180}));
    ExpectNear(r.Position(), {1000, 1000, 0}, "stretched child sits at the parent's centre");
    r.SetSize({100, 50});
    EXPECT_EQ(r.SizeDelta(), (Vec2{-300, -150}));

    // Pinned to the parent's top-left corner, pivot top-left.
    r.SetAnchors({0, 1}, {0, 1});
    r.SetPivot({0, 1});
    r.SetSizeDelta({100, 50});
    r.SetAnchoredPosition({10, -20});
    // The parent's top-left corner is at (800, 1100), and the child's pivot, its own top-left
    // corner, lies (10, -20) from it. With both anchors at one point the delta is the size itself,
    // so the rectangle reaches down to y 1030.
    ExpectNear(r.Position(), {1000 - 200 + 10, 1000 + 100 - 20, 0}, "top-left anchored");
    const Quad corners = r.WorldCorners();
    EXPECT_NEAR(corners.p[0].x, 810, 1e-3f);
    EXPECT_NEAR(corners.p[0].y, 1030, 1e-3f);
    EXPECT_NEAR(corners.p[2].x, 910, 1e-3f);
    EXPECT_NEAR(corners.p[2].y, 1080, 1e-3f);
    EXPECT_TRUE(r.ContainsWorldPoint({850, 1050}));
    EXPECT_FALSE(r.ContainsWorldPoint({850, 1081}));

    // SetAnchorPoint keeps where the rectangle is.
    r.SetAnchorPoint({1, 0});
    // The anchor is now the parent's bottom-right corner (1200, 900), so the offset from it has to
    // become (-390, 180) for the pivot to stay put.
    ExpectNear(r.Position(), {810, 1080, 0}, "re-anchored");
    EXPECT_EQ(r.Size(), (Vec2{100, 50}));
}

TEST_F(HierarchyTest, RotationIsKeptUnwrapped) {
    Rect& r = GameObject::Create("Spinner")->GetRect();
    r.SetRotationZ(350);
    r.RotateZ(20);
    EXPECT_FLOAT_EQ(r.RotationZ(), 370);
    // 370 degrees turns the object as 10 does, but the half angle is 185 degrees, whose sine is
    // -0.087 instead of 0.087. Wrapping the stored angle would flip the sign here.
    EXPECT_NEAR(r.QuatZ(), std::sin(370.0 * 3.14159265358979 / 360.0), 1e-6);
    r.SetRotationZ(90);
    GameObject* child = GameObject::Create("Arm", &r.Owner());
    child->GetRect().SetLocalPosition({100, 0, 0});
    ExpectNear(child->GetRect().Position(), {0, 100, 0}, "a quarter turn counter-clockwise");
}

// A root canvas covers the screen; its local units are design units.
TEST_F(HierarchyTest, CanvasScalesDesignUnitsToTheScreen) {
    struct Case {
        int w, h;
        float match;
        float scale;
    };
    // Match 0 fits the width to 1080 design units, match 1 the height to 2160. A 1440 x 2160
    // screen gives 1440 / 1080 = 1.333 or 2160 / 2160 = 1.
    for (const Case& c : {Case{1080, 2160, 0, 1.0f}, Case{540, 1080, 0, 0.5f}, Case{1440, 2160, 1, 1.0f},
                          Case{1440, 2160, 0, 1440.0f / 1080.0f}}) {
        Screen::SetSizeForTest(c.w, c.h);
        GameObject* canvas = MakeCanvas();
        canvas->GetComponent<CanvasScaler>()->SetMatch(c.match);
        GameObject* item = GameObject::Create("Item", canvas);
        item->GetRect().SetAnchoredPosition({100, -200});
        const std::string what = std::to_string(c.w) + "x" + std::to_string(c.h) + " match " + std::to_string(c.match);
        EXPECT_NEAR(canvas->GetComponent<Canvas>()->ScaleFactor(), c.scale, 1e-4f) << what;
        EXPECT_NEAR(canvas->GetRect().Size().x * c.scale, static_cast<float>(c.w), 1e-2f) << what;
        // Offsets run from the screen's centre and are scaled: at 540 x 1080 the item lies at (270
        // + 50, 540 - 100) = (320, 440).
        ExpectNear(item->GetRect().Position(), {c.w / 2.0f + 100 * c.scale, c.h / 2.0f - 200 * c.scale, 0}, what);
        Destroy(canvas);
    }
}

TEST_F(HierarchyTest, RootCanvasFollowsTheScreenEveryFrame) {
    GameObject* canvas = MakeCanvas();
    GameObject* corner = GameObject::Create("Corner", canvas);
    corner->GetRect().SetAnchors({1, 1}, {1, 1});
    corner->GetRect().SetAnchoredPosition({0, 0});
    Frames(1);
    ExpectNear(corner->GetRect().Position(), {1080, 2160, 0}, "top-right corner");
    // Half the screen means half the scale: the canvas keeps its 1080 x 2160 design units while
    // the world corner moves.
    Screen::SetSizeForTest(540, 1080);
    Frames(1);
    ExpectNear(corner->GetRect().Position(), {540, 1080, 0}, "after the screen shrank");
}

}  // namespace
