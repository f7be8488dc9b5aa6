#include "UIFrame/Common/UIComponentTypes.h"

#include "Platform/Layout/ComponentTypes.h"

namespace Velmont::CmnFuncForUI {

void RegisterRosterTypes() {
    using Platform::Layout::RegisterComponentType;
}

}  // namespace Velmont::CmnFuncForUI
