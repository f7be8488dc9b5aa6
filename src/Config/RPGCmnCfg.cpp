/*
 * Stores the columns that effects and skills share. Name and description are kept as string ids
 * and turned into text on each call.
 */
#include "Config/RPGCmnCfg.h"

#include <utility>

#include "UIFrame/Common/CmnFuncForUIData.h"

// Taken by value so that both lists can be moved into the members.
RPGCmnCfg::RPGCmnCfg(Columns iColumns)
    : id_(iColumns.id),
      name_(iColumns.name),
      des_(iColumns.des),
      type_(iColumns.type),
      lmtCnt_(iColumns.lmtCnt),
      mutualExclusion_(std::move(iColumns.mutualExclusion)),
      paras_(std::move(iColumns.paras)) {}

std::string RPGCmnCfg::Name() const { return Velmont::CmnFuncForUI::GetGameString(name_); }

std::string RPGCmnCfg::Des() const {
    namespace UI = Velmont::CmnFuncForUI;
    return UI::FillPlaceholders(UI::GetGameString(des_), paras_);
}
