/*
 * Turns a five-field CSV record into one enemy wave, checking the field count before the first
 * field is read.
 */
#include "Config/EnemyConfig.h"

#include "Config/CfgField.h"

using namespace Velmont::CfgField;

EnemyConfig::EnemyConfig(const Velmont::CsvRecord& iData)
    : id_((RequireCount(iData, 5), Int(iData, 0, "ID"))),
      restSteps_(Int(iData, 1, "RestSteps")),
      bossPool_(List(iData, 2, "BossPool")),
      minionNumber_(Int(iData, 3, "MinionNumber")),
      minionPool_(List(iData, 4, "MinionPool")) {}
