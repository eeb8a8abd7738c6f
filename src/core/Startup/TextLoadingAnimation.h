#pragma once
#include <string>

#include "core/Async/Countdowner.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class Text;
}

namespace Tolvern {

// The loading screen's caption: its localised text followed by zero to three dots, one step
// every _frequency seconds.
class TextLoadingAnimation : public engine::Behaviour {
public:
    engine::Text* _text = nullptr;
    float _frequency = 0.4f;
    std::string _loadingText;
    int _index = 0;
    Common::Countdowner _delayer{0};

    // Chooses the locale for a country code and shows the localised caption. Codes are
    // lower-cased first: the geo-IP service answers in capitals ("JP"), which the exact
    // lower-case mapping would otherwise send to English.
    void SetCaption(const std::string& countryCode);

protected:
    void OnEnable() override;
    void Update() override;
};

}  // namespace Tolvern
