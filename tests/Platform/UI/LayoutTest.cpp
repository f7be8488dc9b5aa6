/*
 * Checks where layout groups put their children, which preferred sizes they report, and how a
 * content size fitter resizes the rectangle it sits on. Tests that go through MakeGroup set the
 * group's options, force a pass with RectLayout::Rebuild and compare the result with positions
 * worked out by hand. The fitter tests run a frame instead, so they depend on the pass that comes
 * with it. World corners have y up while the expected rectangles have y down from the group's top,
 * and Placed converts between the two.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Core/HeadlessFixture.h"
#include "Platform/Core/GameObject.h"
#include "Platform/UI/ContentSizeFitter.h"
#include "Platform/UI/LayoutGroup.h"
#include "Platform/UI/RectLayout.h"
#include "UI/SolidGraphic.h"

namespace {

using namespace Platform;
using PlatformTest::HeadlessFixture;
using PlatformTest::MakeBox;

class LayoutTest : public HeadlessFixture {
protected:
    // A 600 x 400 group at the origin (pivot centre) with children of the given sizes.
    template <class Group>
    Group* MakeGroup(const std::vector<Vec2>& iSizes) {
        // Overwrites root without destroying the group it pointed to, so a test that calls this in
        // a loop has to destroy the old one itself.
        root = GameObject::Create("Group");
        root->GetRect().SetSizeDelta({600, 400});
        for (size_t i = 0; i < iSizes.size(); ++i) MakeBox("c" + std::to_string(i), root, iSizes[i]);
        return root->AddComponent<Group>();
    }
    // A child's rectangle relative to the group's top-left corner, y down: {left, top, w, h}.
    RectF Placed(int iIndex) const {
        // Corner 3 is the top left, 0 the bottom left and 1 the bottom right. The group's own
        // top-left corner is at world (-300, 200), so a child whose corner 3 is at (-290, 180)
        // gives left 10, top 20. The constants hold only for a 600 x 400 group centred on the
        // origin.
        const Quad q = root->GetChild(iIndex)->GetRect().WorldCorners();
        return {q.p[3].x + 300.0f, 200.0f - q.p[3].y, q.p[1].x - q.p[0].x, q.p[3].y - q.p[0].y};
    }
    // Set by MakeGroup; Placed dereferences it, so it can't be used in tests that build their own
    // tree.
    GameObject* root = nullptr;
};

// Uses EXPECT rather than ASSERT, so one wrong edge doesn't hide the others; iWhat tells the cases
// of a loop apart.
void ExpectRect(const RectF& iActual, const RectF& iExpected, const std::string& iWhat) {
    EXPECT_NEAR(iActual.x, iExpected.x, 1e-3f) << iWhat << " left";
    EXPECT_NEAR(iActual.y, iExpected.y, 1e-3f) << iWhat << " top";
    EXPECT_NEAR(iActual.width, iExpected.width, 1e-3f) << iWhat << " width";
    EXPECT_NEAR(iActual.height, iExpected.height, 1e-3f) << iWhat << " height";
}

// Padding leaves an inner area of 560 x 340 starting at (10, 20). With spacing 5 the row is 100 +
// 5 + 50 = 155 wide, so centring puts the first child at 10 + 202.5 = 212.5 and its top at 20 +
// 120 = 140. Spacing -30 pulls the second child back to 10 + 100 - 30 = 80.
TEST_F(LayoutTest, HorizontalSpacingPaddingAndAlignment) {
    struct Case {
        ChildAlignment alignment;
        float spacing;
        float firstLeft;   // expected left of the first child
        float secondLeft;  // of the second
        float firstTop;    // top of the first (100 tall) child
    };
    // Children 100x100 and 50x60 in a 600x400 group, padding left 10, right 30, top 20, bottom 40.
    const std::vector<Case> cases = {
        {ChildAlignment::UpperLeft, 5, 10, 115, 20},
        {ChildAlignment::MiddleCenter, 5, 10 + (560 - 155) / 2.0f, 10 + (560 - 155) / 2.0f + 105, 20 + (340 - 100) / 2.0f},
        {ChildAlignment::LowerRight, 5, 570 - 155, 570 - 155 + 105, 360 - 100},
        {ChildAlignment::UpperLeft, -30, 10, 80, 20},  // overlapping wave icons
    };
    for (const Case& c : cases) {
        auto* group = MakeGroup<HorizontalLayoutGroup>({{100, 100}, {50, 60}});
        group->SetPadding({10, 30, 20, 40});
        group->SetSpacing(c.spacing);
        group->SetChildAlignment(c.alignment);
        RectLayout::Rebuild(*root);
        const std::string what = "alignment " + std::to_string(static_cast<int>(c.alignment)) + " spacing " +
                                 std::to_string(c.spacing);
        ExpectRect(Placed(0), {c.firstLeft, c.firstTop, 100, 100}, what);
        EXPECT_NEAR(Placed(1).x, c.secondLeft, 1e-3f) << what;
        // Negative spacing reduces the preferred width as well: 195 with spacing 5, 160 with -30.
        // The height takes the taller child, not the sum.
        EXPECT_NEAR(group->PreferredWidth(), 10 + 30 + 150 + c.spacing, 1e-3f) << what;
        EXPECT_NEAR(group->PreferredHeight(), 20 + 40 + 100, 1e-3f) << what;
        Destroy(root);
    }
}

// The hidden child takes up neither its height nor a gap, so the third starts at 50 + 10 = 60. Its
// pivot in the corner must not shift it: its left edge is still (600 - 80) / 2 = 260. Placed
// counts inactive children, hence index 2.
TEST_F(LayoutTest, VerticalSkipsInactiveChildrenAndKeepsPivots) {
    auto* group = MakeGroup<VerticalLayoutGroup>({{100, 50}, {200, 70}, {80, 30}});
    group->SetSpacing(10);
    group->SetChildAlignment(ChildAlignment::UpperCenter);
    root->GetChild(1)->SetActive(false);
    root->GetChild(2)->GetRect().SetPivot({0, 0});
    RectLayout::Rebuild(*root);
    ExpectRect(Placed(0), {250, 0, 100, 50}, "first");
    ExpectRect(Placed(2), {260, 60, 80, 30}, "third, after the hidden second");
    EXPECT_NEAR(group->PreferredHeight(), 50 + 10 + 30, 1e-3f);
}

// The children start at 1 x 1, so the expected 150 x 150 shows that the grid sets their size. Five
// cells in three columns need two rows.
TEST_F(LayoutTest, GridRowMajorWithFixedColumnsOrFlexible) {
    auto* grid = MakeGroup<GridLayoutGroup>({{1, 1}, {1, 1}, {1, 1}, {1, 1}, {1, 1}});
    grid->SetCellSize({150, 150});
    grid->SetConstraint(GridLayoutGroup::Constraint::FixedColumnCount, 3);
    RectLayout::Rebuild(*root);
    ExpectRect(Placed(0), {0, 0, 150, 150}, "cell 0");
    ExpectRect(Placed(2), {300, 0, 150, 150}, "cell 2");
    ExpectRect(Placed(3), {0, 150, 150, 150}, "cell 3 starts row 2");
    EXPECT_EQ(grid->RowCount(), 2);
    EXPECT_NEAR(grid->PreferredWidth(), 450, 1e-3f);
    EXPECT_NEAR(grid->PreferredHeight(), 300, 1e-3f);

    grid->SetConstraint(GridLayoutGroup::Constraint::Flexible);
    grid->SetSpacing({10, 20});
    grid->SetChildAlignment(ChildAlignment::UpperCenter);
    RectLayout::Rebuild(*root);
    // 600 wide fits three 150 cells with 10 spacing (470); the block is centred.
    EXPECT_EQ(grid->ColumnCount(), 3);
    // Index 4 is the second cell of the second row. The block starts at (600 - 470) / 2 = 65, one
    // step right adds 150 + 10, and one row down adds 150 + 20. A fourth column would need 630
    // units.
    ExpectRect(Placed(4), {65 + 160, 170, 150, 150}, "cell 4 in a flexible grid");
}

// Prefers a fixed size, like a text would.
class FixedPreference : public Component, public ILayoutElement {
public:
    FixedPreference(float iW, float iH) : w_(iW), h_(iH) {}
    float PreferredWidth() const override { return w_; }
    float PreferredHeight() const override { return h_; }

private:
    float w_, h_;
};

// The pivot is on the top edge, so the growth from 10 to 80 goes downwards. The preferred width of
// 120 is ignored until the horizontal fit is set too.
TEST_F(LayoutTest, ContentSizeFitterGrowsFromThePivot) {
    GameObject* label = GameObject::Create("Label");
    label->GetRect().SetPivot({0.5f, 1.0f});
    label->GetRect().SetSizeDelta({300, 10});
    label->AddComponent<FixedPreference>(120, 80);
    auto* fitter = label->AddComponent<ContentSizeFitter>();
    fitter->SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
    Frames(1);
    EXPECT_EQ(label->GetRect().Size(), (Vec2{300, 80}));
    EXPECT_NEAR(label->GetRect().WorldCorners().p[3].y, 0, 1e-3f) << "the top edge stays";
    fitter->SetHorizontalFit(ContentSizeFitter::FitMode::PreferredSize);
    Frames(1);
    EXPECT_EQ(label->GetRect().Size(), (Vec2{120, 80}));
}

TEST_F(LayoutTest, FittedListInsideAFittedList) {
    // A column of rows; every row fits its children, the column fits the rows.
    GameObject* column = GameObject::Create("Column");
    auto* columnGroup = column->AddComponent<VerticalLayoutGroup>();
    columnGroup->SetSpacing(5);
    columnGroup->SetPadding({0, 0, 10, 10});
    column->AddComponent<ContentSizeFitter>()->SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
    // Row r holds r + 1 items, each 40 wide and 20 + 10r tall, so the last row comes to 120 x 40.
    // The column's height is right only if the rows have been fitted before it is measured.
    for (int r = 0; r < 3; ++r) {
        GameObject* row = GameObject::Create("Row" + std::to_string(r), column);
        row->AddComponent<HorizontalLayoutGroup>();
        auto* fit = row->AddComponent<ContentSizeFitter>();
        fit->SetHorizontalFit(ContentSizeFitter::FitMode::PreferredSize);
        fit->SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
        for (int i = 0; i <= r; ++i) MakeBox("Item", row, {40, 20.0f + 10.0f * static_cast<float>(r)});
    }
    Frames(1);
    EXPECT_EQ(column->GetChild(2)->GetRect().Size(), (Vec2{120, 40}));
    EXPECT_NEAR(column->GetRect().Height(), 10 + 20 + 5 + 30 + 5 + 40 + 10, 1e-3f);

    Destroy(column->GetChild(0));  // leaves the children at once: the next pass closes the gap
    Frames(1);
    EXPECT_NEAR(column->GetRect().Height(), 10 + 30 + 5 + 40 + 10, 1e-3f);
}

// The grid must resize the cell before the cell places its own child. In a cell 100 tall, a child
// 50 tall centred vertically sits (100 - 50) / 2 = 25 above the bottom.
TEST_F(LayoutTest, GridCellsRelayoutTheirOwnChildren) {
    auto* grid = MakeGroup<GridLayoutGroup>({{10, 10}});
    grid->SetCellSize({200, 100});
    GameObject* cell = root->GetChild(0);
    GameObject* inner = MakeBox("Inner", cell, {50, 50});
    cell->AddComponent<HorizontalLayoutGroup>()->SetChildAlignment(ChildAlignment::MiddleRight);
    RectLayout::Rebuild(*root);
    const Quad q = inner->GetRect().WorldCorners();
    const Quad c = cell->GetRect().WorldCorners();
    EXPECT_NEAR(q.p[1].x, c.p[1].x, 1e-3f) << "right-aligned inside the resized cell";
    EXPECT_NEAR(q.p[0].y - c.p[0].y, 25, 1e-3f);
}

}  // namespace
