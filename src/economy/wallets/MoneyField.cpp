/*
 * Writes amounts into money labels, lines the labels up, slides their panel in and out, and feeds
 * card counts to labels. A label raises OnTextChanged after SetMoneyAmount and when it is enabled,
 * and the layout answers by placing its labels again, so callers only set amounts. Card labels are
 * filled when their wallet is enabled and then on each OnUpgrade of the loot.
 */
#include "economy/wallets/MoneyField.h"

#include <algorithm>

#include "core/Tween/TTween.h"
#include "economy/MultiplyLootSO.h"
#include "economy/wallets/NumberParser.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace Tolvern {

void MoneyField::Awake() {
    _mainPanel = gameObject()->GetComponent<engine::RectTransform>();
}

void MoneyField::OnEnable() {
    if (!_mainPanel) _mainPanel = gameObject()->GetComponent<engine::RectTransform>();
    if (_text) _text->ForceMeshUpdate();
    OnTextChanged.Raise();
}

void MoneyField::SetMoneyAmount(int amount) {
    if (_text) {
        _text->SetText(NumberParser::FromNumberToShortText(amount));
        _text->ForceMeshUpdate();
    }
    OnTextChanged.Raise();
}

float MoneyField::PanelWidth() const {
    return _rectTransform ? _rectTransform->rect().width : 0.0f;
}

void HorizontalMoneyViewLayout::Awake() {
    _moneyField.clear();
    // Only direct children count, and their order in the hierarchy becomes the order of the
    // labels.
    engine::Transform* t = transform();
    for (int i = 0; i < t->childCount(); ++i)
        if (auto* field = t->GetChild(i)->gameObject()->GetComponent<MoneyField>()) {
            _moneyField.push_back(field);
            field->OnTextChanged.Add(this, &HorizontalMoneyViewLayout::Relayout);
        }
}

void HorizontalMoneyViewLayout::Start() {
    Relayout();
}

void HorizontalMoneyViewLayout::Relayout() {
    // Runs left to right because each label builds on the position just given to the one before:
    // from x 5 with widths 100 and 60 and a gap of 10, the next two land at 115 and 185.
    for (std::size_t k = 1; k < _moneyField.size(); ++k) {
        engine::Transform* before = _moneyField[k - 1]->transform();
        engine::Transform* label = _moneyField[k]->transform();
        engine::Vector3 p = label->localPosition();
        p.x = before->localPosition().x + _moneyField[k - 1]->PanelWidth() + _offset;
        p.z = 0;
        label->SetLocalPosition(p);
    }
}

void MoneyFieldMover::Show() {
    _startX = -300;
    _targetX = 0;
    if (_rectTransform) _rectTransform->anchoredPosition = {-300, -25};
    _time = 0;
    _isMove = true;
}

void MoneyFieldMover::Hide() {
    _startX = 0;
    _targetX = -300;
    if (_rectTransform) _rectTransform->anchoredPosition = {0, -25};
    _time = 0;
    _isMove = true;
}

void MoneyFieldMover::Update() {
    if (!_isMove) return;
    // The factor takes 0..1 in 0.3 s; the cap keeps a long frame from running the sine past its
    // peak.
    _time = std::min(_time + engine::Time::deltaTime() * 3.3333333f, 1.0f);
    const float k = std::clamp(TavrinTween::TTween::OutSine(_time), 0.0f, 1.0f);
    if (_rectTransform) _rectTransform->anchoredPosition = {_startX + (_targetX - _startX) * k, -25};
    if (_time >= 1) _isMove = false;
}

void WalletLootSOCartridge::OnEnable() {
    if (!_multiplyLootboxSO) return;
    _multiplyLootboxSO->OnUpgrade.Add(this, &WalletLootSOCartridge::RefreshView);
    // Upgrades raised while disabled were not heard, so the labels catch up here.
    RefreshView();
}

void WalletLootSOCartridge::OnDisable() {
    if (_multiplyLootboxSO) _multiplyLootboxSO->OnUpgrade.Remove(this, &WalletLootSOCartridge::RefreshView);
}

void WalletLootSOCartridge::RefreshView() {
    if (!_multiplyLootboxSO) return;
    for (MoneyField* field : _menuCartridgeFields)
        if (field) field->SetMoneyAmount(_multiplyLootboxSO->_playerHaveCards);
}

void WalletLootSOCartridge::AddCoins() {
    if (_multiplyLootboxSO) _multiplyLootboxSO->AddCards(10000);
}

}  // namespace Tolvern
