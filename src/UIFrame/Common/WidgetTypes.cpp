#include "UIFrame/Common/UIComponentTypes.h"

#include "Platform/Layout/ComponentTypes.h"

namespace Velmont::CmnFuncForUI {

void RegisterWidgetTypes() {}

}  // namespace Velmont::CmnFuncForUI
