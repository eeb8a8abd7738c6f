/*
 * Fills the consent window's views: picks a company-name layout by length, opens the policy links
 * and gathers debug messages into one text.
 */
#include "platform/consent/ConsentViews.h"

#include "engine/scene/GameObject.h"
#include "engine/storage/Application.h"
#include "engine/text/Utf16.h"
#include "engine/ui/Text.h"

void HindiBlockController::SetCompanyName(const std::string& companyName) {
    // The length is counted in UTF-16 units, so a character outside the basic plane counts as two.
    const bool isLong = engine::Utf16Length(companyName) >= kLongNameLength;
    engine::GameObject* block = isLong ? longCompanyNameBlock : shortCompanyNameBlock;
    engine::Text* view = isLong ? longCompanyNameTextView : shortCompanyNameTextView;
    if (block) block->SetActive(true);
    if (view) view->SetText(companyName);
}

void GDPRWindow::OpenPrivacyPolicy() { engine::Application::OpenURL(_privacyURL); }
void GDPRWindow::OpenTerms() { engine::Application::OpenURL(_termsURL); }

void GDPRDebug::ShowMessage(const std::string& message) {
    if (!_text) return;
    _text->SetText(_message + message + "\n");
    // Keeps the whole text so far, because the next call appends to it.
    _message = _text->text();
}
