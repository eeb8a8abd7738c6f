#pragma once
// The two paint-layer variants of a tower. Both write their colours and amounts through one
// material property block of the renderer on their object: colour slot i is the i-th layer's
// team tower colour, amount slot i its amount; slots past the last layer keep their values.
#include <array>
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

#include "engine/render/MaterialPropertyBlock.h"
#include "match/PaintLayers.h"

namespace engine {
class Renderer;
}

namespace Tolvern {

// Shader property ids of the layer slots, made once per component.
struct TowerPaintSlots {
    std::array<int, PaintLayers::kMaxLayers> color{};
    std::array<int, PaintLayers::kMaxLayers> amount{};
    int flash = 0;
    void Init();
};

// Layers as a list in insertion order.
class TowerPaint : public PaintLayers {
public:
    struct PaintLayer {
        ::Tolvern::Team Team = ::Tolvern::Team::Team1;
        int Index = 0;  // list position when added
        float Amount = 0;
    };

    float FillAmount() override;
    void SetTeam(::Tolvern::Team team) override;
    bool AddPaint(::Tolvern::Team team, float amount) override;
    ::Tolvern::Team GetMaxPaintTeam() override;
    float GetAmountOfTeam(::Tolvern::Team team) override;
    void SetFlashAmount(float v) override;

    const std::vector<PaintLayer>& Layers() const { return _paintLayers; }
    const engine::MaterialPropertyBlock& PropertyBlock() const { return _propertyBlock; }

protected:
    void Awake() override;

private:
    void LayersCountChanged();
    void Apply();
    int IndexOf(::Tolvern::Team team) const;

    std::vector<PaintLayer> _paintLayers;
    engine::MaterialPropertyBlock _propertyBlock;
    engine::Renderer* _renderer = nullptr;
    TowerPaintSlots _slots;
};

// Layers in four slots: a new layer takes the slot vacated last, else the next one at the end;
// layers are visited in slot order. The server's paint bucket arrives through SetLayers.
class TowerPaint2 : public PaintLayers {
public:
    float FillAmount() override;
    void SetTeam(::Tolvern::Team team) override;
    // Always false. The paint of a fifth team, with every slot taken, is not taken in.
    bool AddPaint(::Tolvern::Team team, float amount) override;
    ::Tolvern::Team GetMaxPaintTeam() override;
    float GetAmountOfTeam(::Tolvern::Team team) override;
    void SetFlashAmount(float v) override;

    // The server's layers, in order, as (team number, amount). A bucket with no entry or more
    // than four, a team number outside the teams, a repeated team, or an amount that is
    // negative or not finite is refused whole with one log line; the tower keeps its layers.
    // Returns whether the layers were taken.
    bool SetLayers(std::span<const std::pair<std::uint8_t, float>> layers);

    // The layers in slot order, as (team, amount).
    std::vector<std::pair<::Tolvern::Team, float>> Layers() const;
    const engine::MaterialPropertyBlock& PropertyBlock() const { return _propertyBlock; }

protected:
    void Awake() override;

private:
    struct Slot {
        ::Tolvern::Team team = ::Tolvern::Team::Team1;
        float amount = 0;
        bool used = false;
    };
    void Clear();
    int Find(::Tolvern::Team team) const;
    int Add(::Tolvern::Team team, float amount);  // -1 when every slot is taken
    void Remove(int slot);
    int Count() const { return _count; }
    void LayersCountChanged();
    void Apply();

    std::array<Slot, kMaxLayers> _paintLayers{};
    std::array<int, kMaxLayers> _freeSlots{};  // vacated slots, the last vacated on top
    int _freeCount = 0;
    int _end = 0;  // slots ever used since the last clear
    int _count = 0;
    engine::MaterialPropertyBlock _propertyBlock;
    engine::Renderer* _renderer = nullptr;
    TowerPaintSlots _slots;
};

}  // namespace Tolvern
