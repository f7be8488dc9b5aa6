#include "Platform/UI/LayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "Platform/Core/GameObject.h"

namespace Platform {

std::vector<GameObject*> LayoutGroup::LayoutChildren() const {
    std::vector<GameObject*> out;
    for (GameObject* child : GetGameObject()->Children()) {
        if (child->ActiveSelf() && !child->IsDestroyed()) out.push_back(child);
    }
    return out;
}

float LayoutGroup::AlignmentOnAxis(int iAxis) const {
    const int index = static_cast<int>(alignment_);
    const int column = index % 3;  // left, centre, right
    const int row = index / 3;     // upper, middle, lower
    return static_cast<float>(iAxis == 0 ? column : row) * 0.5f;
}

float LayoutGroup::StartOffset(int iAxis, float iRequired) const {
    const Vec2 size = GetRect().Size();
    const float available = iAxis == 0 ? size.x - padding_.left - padding_.right : size.y - padding_.top - padding_.bottom;
    const float surplus = available - iRequired;
    return (iAxis == 0 ? padding_.left : padding_.top) + surplus * AlignmentOnAxis(iAxis);
}

void LayoutGroup::PlaceChild(GameObject& iChild, float iLeft, float iTop, Vec2 iSize) const {
    Rect& rect = iChild.GetRect();
    rect.SetAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
    rect.SetSizeDelta(iSize);
    const Vec2 pivot = rect.Pivot();
    rect.SetAnchoredPosition({iLeft + iSize.x * pivot.x, -(iTop + iSize.y * (1.0f - pivot.y))});
}

// ---------------------------------------------------------------------------------------------

void HorizontalLayoutGroup::ArrangeChildren() {
    const auto children = LayoutChildren();
    float total = 0.0f;
    for (GameObject* c : children) total += c->GetRect().Width();
    if (!children.empty()) total += spacing_ * static_cast<float>(children.size() - 1);
    float x = StartOffset(0, total);
    const float innerHeight = GetRect().Height() - GetPadding().top - GetPadding().bottom;
    for (GameObject* c : children) {
        const Vec2 size = c->GetRect().Size();
        const float y = GetPadding().top + (innerHeight - size.y) * AlignmentOnAxis(1);
        PlaceChild(*c, x, y, size);
        x += size.x + spacing_;
    }
}

float HorizontalLayoutGroup::PreferredWidth() const {
    const auto children = LayoutChildren();
    float total = GetPadding().left + GetPadding().right;
    for (GameObject* c : children) total += c->GetRect().Width();
    if (!children.empty()) total += spacing_ * static_cast<float>(children.size() - 1);
    return total;
}

float HorizontalLayoutGroup::PreferredHeight() const {
    float tallest = 0.0f;
    for (GameObject* c : LayoutChildren()) tallest = std::max(tallest, c->GetRect().Height());
    return GetPadding().top + GetPadding().bottom + tallest;
}

// ---------------------------------------------------------------------------------------------

void VerticalLayoutGroup::ArrangeChildren() {
    const auto children = LayoutChildren();
    float total = 0.0f;
    for (GameObject* c : children) total += c->GetRect().Height();
    if (!children.empty()) total += spacing_ * static_cast<float>(children.size() - 1);
    float y = StartOffset(1, total);
    const float innerWidth = GetRect().Width() - GetPadding().left - GetPadding().right;
    for (GameObject* c : children) {
        const Vec2 size = c->GetRect().Size();
        const float x = GetPadding().left + (innerWidth - size.x) * AlignmentOnAxis(0);
        PlaceChild(*c, x, y, size);
        y += size.y + spacing_;
    }
}

float VerticalLayoutGroup::PreferredWidth() const {
    float widest = 0.0f;
    for (GameObject* c : LayoutChildren()) widest = std::max(widest, c->GetRect().Width());
    return GetPadding().left + GetPadding().right + widest;
}

float VerticalLayoutGroup::PreferredHeight() const {
    const auto children = LayoutChildren();
    float total = GetPadding().top + GetPadding().bottom;
    for (GameObject* c : children) total += c->GetRect().Height();
    if (!children.empty()) total += spacing_ * static_cast<float>(children.size() - 1);
    return total;
}

// ---------------------------------------------------------------------------------------------

int GridLayoutGroup::ColumnsFor(int iChildCount) const {
    switch (constraint_) {
        case Constraint::FixedColumnCount:
            return constraintCount_;
        case Constraint::FixedRowCount: {
            const int rows = constraintCount_;
            return std::max(1, (iChildCount + rows - 1) / rows);
        }
        case Constraint::Flexible:
        default: {
            const float width = GetRect().Width() - GetPadding().left - GetPadding().right;
            const float step = cellSize_.x + spacing_.x;
            if (!(step > 0.0f)) return std::max(1, iChildCount);
            const float fit = std::floor((width + spacing_.x + 0.001f) / step);
            if (!std::isfinite(fit) || fit < 1.0f) return 1;
            return fit > 100000.0f ? 100000 : static_cast<int>(fit);
        }
    }
}

int GridLayoutGroup::ColumnCount() const {
    const int n = static_cast<int>(LayoutChildren().size());
    if (n == 0) return 0;
    return std::min(ColumnsFor(n), n);
}

int GridLayoutGroup::RowCount() const {
    const int n = static_cast<int>(LayoutChildren().size());
    if (n == 0) return 0;
    const int columns = std::max(1, ColumnsFor(n));
    return (n + columns - 1) / columns;
}

void GridLayoutGroup::ArrangeChildren() {
    const auto children = LayoutChildren();
    const int n = static_cast<int>(children.size());
    if (n == 0) return;
    const int columns = std::max(1, ColumnsFor(n));
    const int usedColumns = std::min(columns, n);
    const int rows = (n + columns - 1) / columns;
    const float requiredX = static_cast<float>(usedColumns) * cellSize_.x + static_cast<float>(usedColumns - 1) * spacing_.x;
    const float requiredY = static_cast<float>(rows) * cellSize_.y + static_cast<float>(rows - 1) * spacing_.y;
    const float startX = StartOffset(0, requiredX);
    const float startY = StartOffset(1, requiredY);
    for (int i = 0; i < n; ++i) {
        const int column = i % columns;
        const int row = i / columns;
        PlaceChild(*children[static_cast<size_t>(i)], startX + (cellSize_.x + spacing_.x) * static_cast<float>(column),
                   startY + (cellSize_.y + spacing_.y) * static_cast<float>(row), cellSize_);
    }
}

float GridLayoutGroup::PreferredWidth() const {
    const int n = static_cast<int>(LayoutChildren().size());
    int columns = 0;
    if (constraint_ == Constraint::Flexible) {
        columns = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(n))));
    } else {
        columns = n == 0 ? 0 : std::min(ColumnsFor(n), constraint_ == Constraint::FixedColumnCount ? constraintCount_ : n);
    }
    const float block = columns > 0 ? static_cast<float>(columns) * cellSize_.x + static_cast<float>(columns - 1) * spacing_.x : 0.0f;
    return GetPadding().left + GetPadding().right + block;
}

float GridLayoutGroup::PreferredHeight() const {
    const int n = static_cast<int>(LayoutChildren().size());
    int rows = 0;
    if (constraint_ == Constraint::FixedRowCount) {
        rows = constraintCount_;
    } else if (n > 0) {
        const int columns = std::max(1, ColumnsFor(n));
        rows = (n + columns - 1) / columns;
    }
    const float block = rows > 0 ? static_cast<float>(rows) * cellSize_.y + static_cast<float>(rows - 1) * spacing_.y : 0.0f;
    return GetPadding().top + GetPadding().bottom + block;
}

}  // namespace Platform
