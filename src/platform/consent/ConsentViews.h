#pragma once
// The consent window's small pieces: the Hindi company-name block, the policy links and the
// debug text.
#include <string>

#include "engine/scene/Behaviour.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

// A pre-made Hindi description with a slot for the company name, in a short and a long layout.
class HindiBlockController : public engine::Behaviour {
public:
    static constexpr size_t kLongNameLength = 12;
    // 12 characters or more: the long block shows the name; else the short one. The other block
    // is left as it is.
    void SetCompanyName(const std::string& companyName);

    engine::GameObject* shortCompanyNameBlock = nullptr;
    engine::GameObject* longCompanyNameBlock = nullptr;
    engine::Text* shortCompanyNameTextView = nullptr;
    engine::Text* longCompanyNameTextView = nullptr;
};

// The two policy links of the publisher's page, opened in the system browser.
class GDPRWindow : public engine::Behaviour {
public:
    static constexpr const char* _privacyURL = "https://www.velkra-games.com/policy#privacy";
    static constexpr const char* _termsURL = "https://www.velkra-games.com/policy#terms";
    void OpenPrivacyPolicy();
    void OpenTerms();
};

// A text view that collects messages, one a line.
class GDPRDebug : public engine::Behaviour {
public:
    void ShowMessage(const std::string& message);
    engine::Text* _text = nullptr;

private:
    std::string _message;
};
