/*
 * Fills one text row from a ten-field CSV record: the id, then nine languages in fixed column
 * order.
 */
#include "Config/LanguageConfig.h"

#include "Config/CfgField.h"

using namespace Velmont::CfgField;

// Members initialise in declaration order, so the RequireCount inside id_'s initialiser runs
// before the Text calls.
LanguageConfig::LanguageConfig(const Velmont::CsvRecord& iData)
    : id_((RequireCount(iData, 10), Int(iData, 0, "ID"))),
      sChinese_(Text(iData, 1, "SChinese")),
      tChinese_(Text(iData, 2, "TChinese")),
      english_(Text(iData, 3, "English")),
      japanese_(Text(iData, 4, "Japanese")),
      eYu_(Text(iData, 5, "EYu")),
      xiYu_(Text(iData, 6, "XiYu")),
      puYu_(Text(iData, 7, "PuYu")),
      deYu_(Text(iData, 8, "DeYu")),
      faYu_(Text(iData, 9, "FaYu")) {}
