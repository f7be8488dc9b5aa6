#pragma once

// Layout groups place the active children of their object, in sibling order, inside the object's
// rectangle less the padding. Children keep their own sizes (a grid gives each its cell size);
// the group moves them by setting their anchors to the group's top-left corner. The child
// alignment places the whole block (and, across the main axis, each child) in the free space;
// a block larger than the space overflows from the aligned edge. Spacing may be negative
// (children overlap; later siblings draw on top).
//
// Groups are applied by the layout pass (Platform/UI/RectLayout.h); their preferred size (the
// block plus padding) is what a ContentSizeFitter on the same object reads.

#include <vector>

#include "Platform/Core/Anchor.h"
#include "Platform/Core/Component.h"
#include "Platform/Core/Math.h"
#include "Platform/UI/RectLayout.h"

namespace Platform {

// Where the block of children sits in the free space.
using ChildAlignment = TextAnchor;

struct Padding {
    float left = 0.0f;
    float right = 0.0f;
    float top = 0.0f;
    float bottom = 0.0f;
};

class LayoutGroup : public Component, public ILayoutElement {
public:
    Padding GetPadding() const { return padding_; }
    void SetPadding(Padding iPadding) { padding_ = iPadding; }
    ChildAlignment GetChildAlignment() const { return alignment_; }
    void SetChildAlignment(ChildAlignment iAlignment) { alignment_ = iAlignment; }

    // Places the children now.
    virtual void ArrangeChildren() = 0;

    // The active children that the group places, in sibling order.
    std::vector<GameObject*> LayoutChildren() const;

protected:
    // The same children, one by one, without making a list (the layout pass runs every frame).
    template <class Fn>
    void ForEachLayoutChild(Fn&& iFn) const;
    int LayoutChildCount() const;

    // 0 for the left/top edge, 0.5 centre, 1 right/bottom; iAxis 0 is x, 1 is y (from the top).
    float AlignmentOnAxis(int iAxis) const;
    // Where a block of iRequired units starts on an axis, from the left or top edge.
    float StartOffset(int iAxis, float iRequired) const;
    // Puts a child's top-left corner at (iLeft, iTop) from the group's top-left edge (y down),
    // with the given size.
    void PlaceChild(GameObject& iChild, float iLeft, float iTop, Vec2 iSize) const;

private:
    Padding padding_;
    ChildAlignment alignment_ = ChildAlignment::UpperLeft;
};

// Children one after another along an axis, Spacing apart. Its preferred size is the block
// along the axis and the largest child across it, padding included.
class LinearLayoutGroup : public LayoutGroup {
public:
    float Spacing() const { return spacing_; }
    void SetSpacing(float iSpacing) { spacing_ = iSpacing; }

    void ArrangeChildren() override;
    float PreferredWidth() const override { return Preferred(0); }
    float PreferredHeight() const override { return Preferred(1); }

protected:
    // iAxis 0: a row, 1: a column.
    explicit LinearLayoutGroup(int iAxis) : axis_(iAxis) {}

private:
    float Preferred(int iMeasuredAxis) const;

    int axis_;
    float spacing_ = 0.0f;
};

// Children in a row, left to right.
class HorizontalLayoutGroup : public LinearLayoutGroup {
public:
    HorizontalLayoutGroup() : LinearLayoutGroup(0) {}
};

// Children in a column, top to bottom.
class VerticalLayoutGroup : public LinearLayoutGroup {
public:
    VerticalLayoutGroup() : LinearLayoutGroup(1) {}
};

// Children in cells of one size, row by row from the top-left.
class GridLayoutGroup : public LayoutGroup {
public:
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

    Vec2 CellSize() const { return cellSize_; }
    void SetCellSize(Vec2 iSize) { cellSize_ = iSize; }
    Vec2 Spacing() const { return spacing_; }
    void SetSpacing(Vec2 iSpacing) { spacing_ = iSpacing; }
    Constraint GetConstraint() const { return constraint_; }
    // Flexible fits as many columns as the width allows; the fixed kinds use iCount (at least 1).
    void SetConstraint(Constraint iConstraint, int iCount = 1) {
        constraint_ = iConstraint;
        constraintCount_ = iCount < 1 ? 1 : iCount;
    }
    int ConstraintCount() const { return constraintCount_; }

    // Columns and rows that the current children fill.
    int ColumnCount() const;
    int RowCount() const;

    void ArrangeChildren() override;
    float PreferredWidth() const override;
    float PreferredHeight() const override;

private:
    int ColumnsFor(int iChildCount) const;

    Vec2 cellSize_{100.0f, 100.0f};
    Vec2 spacing_{};
    Constraint constraint_ = Constraint::Flexible;
    int constraintCount_ = 1;
};

template <class Fn>
void LayoutGroup::ForEachLayoutChild(Fn&& iFn) const {
    const GameObject& self = *GetGameObject();
    for (int i = 0; i < self.ChildCount(); ++i) {
        GameObject* child = self.GetChild(i);
        if (child->ActiveSelf() && !child->IsDestroyed()) iFn(*child);
    }
}

}  // namespace Platform
