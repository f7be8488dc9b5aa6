#include "UIFrame/Common/UIComponentTypes.h"

#include "Platform/Layout/ComponentTypes.h"

namespace Velmont::CmnFuncForUI {

void RegisterCardTypes() {
    using Platform::Layout::RegisterComponentType;
}

}  // namespace Velmont::CmnFuncForUI
