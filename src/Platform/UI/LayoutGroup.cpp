/*
 * Measures the active children of a group, positions them inside the padded rectangle and reports
 * the size the group would like to have. Arranging takes two passes: the first finds the extent of
 * the whole block, StartOffset turns that into a starting edge, and the second hands each child to
 * PlaceChild, which rewrites its anchors, size and position. Nothing is kept between calls, so
 * child sizes and the group's own size must be settled before arranging.
 */
#include "Platform/UI/LayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "Platform/Core/GameObject.h"

namespace Platform {

std::vector<GameObject*> LayoutGroup::LayoutChildren() const {
    std::vector<GameObject*> out;
    ForEachLayoutChild([&](GameObject& iChild) { out.push_back(&iChild); });
    return out;
}

int LayoutGroup::LayoutChildCount() const {
    int count = 0;
    ForEachLayoutChild([&](GameObject&) { ++count; });
    return count;
}

float LayoutGroup::AlignmentOnAxis(int iAxis) const { return AnchorFraction(alignment_, iAxis); }

// The alignment fraction shares out the free space. With 100 units and padding of 10 on both
// sides, a centred block of 50 starts at 10 + 30 * 0.5 = 25. A block of 100 has a surplus of -20
// and starts at 0, overhanging both padding edges by 10.
float LayoutGroup::StartOffset(int iAxis, float iRequired) const {
    const Vec2 size = GetRect().Size();
    const float available = iAxis == 0 ? size.x - padding_.left - padding_.right : size.y - padding_.top - padding_.bottom;
    const float surplus = available - iRequired;
    return (iAxis == 0 ? padding_.left : padding_.top) + surplus * AlignmentOnAxis(iAxis);
}

void LayoutGroup::PlaceChild(GameObject& iChild, float iLeft, float iTop, Vec2 iSize) const {
    Rect& rect = iChild.GetRect();
    // With both anchors on one point, the size delta is the child's whole size, so a child that
    // stretched with the group stops doing so.
    rect.SetAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
    rect.SetSizeDelta(iSize);
    const Vec2 pivot = rect.Pivot();
    // The anchored position is where the pivot goes, and y counts upwards there, hence the minus.
    // A 40 by 20 child with a centred pivot, placed at (10, 5), gets (30, -15).
    rect.SetAnchoredPosition({iLeft + iSize.x * pivot.x, -(iTop + iSize.y * (1.0f - pivot.y))});
}

// ---------------------------------------------------------------------------------------------

namespace {

float On(Vec2 iSize, int iAxis) { return iAxis == 0 ? iSize.x : iSize.y; }

}  // namespace

void LinearLayoutGroup::ArrangeChildren() {
    const int across = 1 - axis_;
    int count = 0;
    float total = 0.0f;
    ForEachLayoutChild([&](GameObject& iChild) {
        total += On(iChild.GetRect().Size(), axis_);
        ++count;
    });
    // Gaps lie only between children; without the check an empty group would subtract one spacing.
    if (count > 1) total += spacing_ * static_cast<float>(count - 1);
    const Padding padding = GetPadding();
    const Vec2 size = GetRect().Size();
    const float acrossStart = across == 0 ? padding.left : padding.top;
    const float acrossSpace = across == 0 ? size.x - padding.left - padding.right : size.y - padding.top - padding.bottom;
    float along = StartOffset(axis_, total);
    ForEachLayoutChild([&](GameObject& iChild) {
        const Vec2 childSize = iChild.GetRect().Size();
        // Across the axis each child is aligned by its own size, so children of different heights
        // in a row can be centred individually.
        const float offset = acrossStart + (acrossSpace - On(childSize, across)) * AlignmentOnAxis(across);
        if (axis_ == 0) {
            PlaceChild(iChild, along, offset, childSize);
        } else {
            PlaceChild(iChild, offset, along, childSize);
        }
        along += On(childSize, axis_) + spacing_;
    });
}

// Gathers the sum and the largest extent in one walk, then picks by axis. A row of 30 by 10 and 50
// by 20 children with spacing 5 measures 85 by 20 before padding.
float LinearLayoutGroup::Preferred(int iMeasuredAxis) const {
    const Padding padding = GetPadding();
    int count = 0;
    float sum = 0.0f;
    float largest = 0.0f;
    ForEachLayoutChild([&](GameObject& iChild) {
        const float extent = On(iChild.GetRect().Size(), iMeasuredAxis);
        sum += extent;
        largest = std::max(largest, extent);
        ++count;
    });
    if (count > 1) sum += spacing_ * static_cast<float>(count - 1);
    const float block = iMeasuredAxis == axis_ ? sum : largest;
    return block + (iMeasuredAxis == 0 ? padding.left + padding.right : padding.top + padding.bottom);
}

// ---------------------------------------------------------------------------------------------

int GridLayoutGroup::ColumnsFor(int iChildCount) const {
    switch (constraint_) {
        case Constraint::FixedColumnCount:
            return constraintCount_;
        case Constraint::FixedRowCount: {
            const int rows = constraintCount_;
            // Rounds up, so 7 children in 3 rows need 3 columns; the minimum of 1 covers an empty
            // group.
            return std::max(1, (iChildCount + rows - 1) / rows);
        }
        case Constraint::Flexible:
        default: {
            const float width = GetRect().Width() - GetPadding().left - GetPadding().right;
            const float step = cellSize_.x + spacing_.x;
            // Written as a negation so that a NaN step is caught too; everything then goes in one
            // row.
            if (!(step > 0.0f)) return std::max(1, iChildCount);
            // One extra spacing makes each column cost exactly one step: width 320 with cells of
            // 100 and spacing 10 gives 330 / 110 = 3. The small addition keeps rounding from
            // losing a column that fits exactly.
            const float fit = std::floor((width + spacing_.x + 0.001f) / step);
            if (!std::isfinite(fit) || fit < 1.0f) return 1;
            // The cap keeps the conversion to int within range.
            return fit > 100000.0f ? 100000 : static_cast<int>(fit);
        }
    }
}

int GridLayoutGroup::ColumnCount() const {
    const int n = LayoutChildCount();
    if (n == 0) return 0;
    return std::min(ColumnsFor(n), n);
}

int GridLayoutGroup::RowCount() const {
    const int n = LayoutChildCount();
    if (n == 0) return 0;
    const int columns = std::max(1, ColumnsFor(n));
    return (n + columns - 1) / columns;
}

void GridLayoutGroup::ArrangeChildren() {
    const int n = LayoutChildCount();
    if (n == 0) return;
    const int columns = std::max(1, ColumnsFor(n));
    // The block is measured by the columns in use, so two children with room for five are aligned
    // as two cells.
    const int usedColumns = std::min(columns, n);
    const int rows = (n + columns - 1) / columns;
    const float requiredX = static_cast<float>(usedColumns) * cellSize_.x + static_cast<float>(usedColumns - 1) * spacing_.x;
    const float requiredY = static_cast<float>(rows) * cellSize_.y + static_cast<float>(rows - 1) * spacing_.y;
    const float startX = StartOffset(0, requiredX);
    const float startY = StartOffset(1, requiredY);
    int i = 0;
    ForEachLayoutChild([&](GameObject& iChild) {
        const int column = i % columns;
        const int row = i / columns;
        PlaceChild(iChild, startX + (cellSize_.x + spacing_.x) * static_cast<float>(column),
                   startY + (cellSize_.y + spacing_.y) * static_cast<float>(row), cellSize_);
        ++i;
    });
}

float GridLayoutGroup::PreferredWidth() const {
    const int n = LayoutChildCount();
    int columns = 0;
    if (constraint_ == Constraint::Flexible) {
        // Aims for a near-square grid instead of asking ColumnsFor, whose flexible answer depends
        // on the current width: 7 children give 3 columns.
        columns = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(n))));
    } else {
        // A fixed column count is reserved in full once there is a child, even if fewer cells are
        // filled.
        columns = n == 0 ? 0 : std::min(ColumnsFor(n), constraint_ == Constraint::FixedColumnCount ? constraintCount_ : n);
    }
    const float block = columns > 0 ? static_cast<float>(columns) * cellSize_.x + static_cast<float>(columns - 1) * spacing_.x : 0.0f;
    return GetPadding().left + GetPadding().right + block;
}

float GridLayoutGroup::PreferredHeight() const {
    const int n = LayoutChildCount();
    int rows = 0;
    if (constraint_ == Constraint::FixedRowCount) {
        // Fixed rows count in full, even with no children.
        rows = constraintCount_;
    } else if (n > 0) {
        // For a flexible grid this depends on the current width, so the width must be set before
        // the height is read.
        const int columns = std::max(1, ColumnsFor(n));
        rows = (n + columns - 1) / columns;
    }
    const float block = rows > 0 ? static_cast<float>(rows) * cellSize_.y + static_cast<float>(rows - 1) * spacing_.y : 0.0f;
    return GetPadding().top + GetPadding().bottom + block;
}

}  // namespace Platform
