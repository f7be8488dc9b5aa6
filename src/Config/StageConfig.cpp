/*
 * Builds one stage from a twelve-field CSV record, an id followed by eleven lists.
 */
#include "Config/StageConfig.h"

#include "Config/CfgField.h"

using namespace Velmont::CfgField;

// The column numbers follow the table's layout, so inserting a column means renumbering those
// after it and raising the required count.
StageConfig::StageConfig(const Velmont::CsvRecord& iData)
    : id_((RequireCount(iData, 12), Int(iData, 0, "ID"))),
      easySize_(List(iData, 1, "EasySize")),
      hardSize_(List(iData, 2, "HardSize")),
      charas_(List(iData, 3, "Charas")),
      resources_(List(iData, 4, "Resources")),
      buildings_(List(iData, 5, "Buildings")),
      story_(List(iData, 6, "Story")),
      secStory_(List(iData, 7, "SecStory")),
      easyEnemies_(List(iData, 8, "EasyEnemies")),
      hardEnemies_(List(iData, 9, "HardEnemies")),
      easyCoe_(List(iData, 10, "EasyCoe")),
      hardCoe_(List(iData, 11, "HardCoe")) {}
