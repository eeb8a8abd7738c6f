/*
 * On waking, looks up a type by name and has its factory attach it to this object, on the three
 * WeChat channels alone; a failed lookup is logged and the object carries on without it.
 */
#include "platform/sdk/WXTouchInputAdapter.h"

#include <string>

#include "engine/log/Debug.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/TypeRegistry.h"
#include "platform/sdk/AppConfig.h"
#include "platform/sdk/PlayAssetDeliveryPaths.h"

namespace Ravlo {

void WXTouchInputAdapter::Awake() {
    const AppChannel channel = AppConfig::CHANNEL();
    if (channel != AppChannel::WeChat && channel != AppChannel::WeChat_ASC && channel != AppChannel::WeChat_RSDK)
        return;
    // "Type,Module": the registry knows types by name; the module part only says where it lives.
    const std::string qualified = kOverrideType;
    // "WXTouchInputOverride,Wx" becomes "WXTouchInputOverride"; a name without a comma would pass
    // whole, as substr takes npos for the rest.
    const std::string typeName = qualified.substr(0, qualified.find(','));
    const engine::TypeInfo* type = PlayAssetDeliveryPaths::GetTyp(typeName);
    if (type && type->factory) {
        engine::Debug::Log("#ravlo sdk 创建：WXTouchInputOverride 成功");
        type->factory(*gameObject());
    } else {
        engine::Debug::Log("#ravlo sdk 创建：WXTouchInputOverride 失败");
    }
}

}  // namespace Ravlo
