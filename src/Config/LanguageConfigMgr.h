/*
 * Ties the language rows to their table path and leaves loading and lookup to TableMgr.
 */
#pragma once

#include "Config/LanguageConfig.h"
#include "Config/TableMgr.h"

class LanguageConfigMgr : public TableMgr<LanguageConfig, LanguageConfigMgr> {
private:
    friend class TableMgr<LanguageConfig, LanguageConfigMgr>;
    LanguageConfigMgr() : TableMgr("Csv/Language") {}
};
