#pragma once
#include <vector>

#include "engine/events/Event.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class RectTransform;
class Text;
}  // namespace engine

namespace Tolvern {

class MultiplyLootSO;

// One money label: shows an amount as its short text.
class MoneyField : public engine::Behaviour {
public:
    void SetMoneyAmount(int amount);
    // The width of the label's rectangle.
    float PanelWidth() const;
    // Developer tool: shows 999.
    void Set9999999() { SetMoneyAmount(999); }

    engine::Text* _text = nullptr;
    engine::RectTransform* _rectTransform = nullptr;
    float _sizeOffset = 80;
    engine::RectTransform* _mainPanel = nullptr;
    // After the text was set or the field was enabled.
    engine::Event<> OnTextChanged;

protected:
    void Awake() override;
    void OnEnable() override;
};

// Lines money labels up side by side: each after the one before, `_offset` apart.
class HorizontalMoneyViewLayout : public engine::Behaviour {
public:
    void Relayout();

    float _offset = 0;
    std::vector<MoneyField*> _moneyField;

protected:
    void Awake() override;
    void Start() override;
};

// Slides the money panel in from the left and out again in 0.3 s.
class MoneyFieldMover : public engine::Behaviour {
public:
    void Show();
    void Hide();

    engine::RectTransform* _rectTransform = nullptr;
    float _targetX = 0;
    float _startX = 0;
    float _time = 0;
    bool _isMove = false;

protected:
    void Update() override;
};

// The labels of a card currency (health or cloth tokens): the loot's card count.
class WalletLootSOCartridge : public engine::Behaviour {
public:
    void RefreshView();
    // Developer tool: adds 10000 cards to the loot.
    void AddCoins();

    std::vector<MoneyField*> _menuCartridgeFields;
    MultiplyLootSO* _multiplyLootboxSO = nullptr;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace Tolvern
