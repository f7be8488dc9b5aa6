/*
 * Builds one story scene from a six-field CSV record. The comma expression puts the field-count
 * check ahead of the first field read.
 */
#include "Config/DramaConfig.h"

#include "Config/CfgField.h"

using namespace Velmont::CfgField;

DramaConfig::DramaConfig(const Velmont::CsvRecord& iData)
    : id_((RequireCount(iData, 6), Int(iData, 0, "ID"))),
      leadRoleName_(Text(iData, 1, "LeadRoleName")),
      chats_(List(iData, 2, "Chats")),
      timing_(static_cast<Velmont::ShowTiming>(Int(iData, 3, "Timing"))),
      paras_(List(iData, 4, "Paras")),
      mutualExclusionStroy_(IntOr(iData, 5, "MutualExclusionStroy", 0)) {}
