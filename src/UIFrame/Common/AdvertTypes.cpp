#include "UIFrame/Common/UIComponentTypes.h"

#include "Platform/Layout/ComponentTypes.h"

namespace Velmont::CmnFuncForUI {

void RegisterAdvertTypes() {}

}  // namespace Velmont::CmnFuncForUI
