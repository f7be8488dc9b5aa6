#include "Config/ChatConfig.h"

#include "Config/CfgField.h"
#include "PB/GameParameter.h"
#include "UIFrame/Common/CmnFuncForUIData.h"

using namespace Velmont::CfgField;

ChatConfig::ChatConfig(const Velmont::CsvRecord& iData)
    : id_((RequireCount(iData, 4), Int(iData, 0, "ID"))),
      name_(Text(iData, 1, "Name")),
      content_(Int(iData, 2, "Content")),
      videoName_(Text(iData, 3, "videoName")) {}

std::string ChatConfig::Content() const {
    namespace UI = Velmont::CmnFuncForUI;
    const std::string text = UI::ReplaceAll(UI::GetGameString(content_), "@", "/");
    // The name is the player's own input: it goes in verbatim and is never searched again.
    const std::string& userName = GameParameter::Instance().playerData.user_name();
    return UI::ReplaceAll(text, "$^&", "<color=#60CDFF>" + userName + "</color>");
}
