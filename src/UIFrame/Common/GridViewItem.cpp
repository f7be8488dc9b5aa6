/*
 * Gives SetItem an empty default body, so a derived item need not override it.
 */
#include "UIFrame/Common/GridViewItem.h"

void GridViewItem::SetItem(const Velmont::CmnFuncForUI::Para&, const std::vector<Velmont::CmnFuncForUI::Para>&) {}
