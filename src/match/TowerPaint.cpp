/*
 * Keeps how much of a tower each team has painted and passes the colours and amounts to the
 * renderer through a property block. TowerPaint holds the layers in a list that closes up on
 * removal, while TowerPaint2 holds them in fixed slots that are freed and reused, and can also
 * take a whole set of layers from the server. In both, AddPaint raises one team and lowers the
 * others, and LayersCountChanged rewrites the shader values. Awake must run first, since it looks
 * up the property ids and the renderer.
 */
#include "match/TowerPaint.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/Colors/ColorHolder.h"
#include "engine/log/Debug.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "engine/scene/GameObject.h"

namespace Tolvern {

// Shader names count from 1, so index 0 maps to _Color1 and _Color1Amount.
void TowerPaintSlots::Init() {
    for (int i = 0; i < PaintLayers::kMaxLayers; ++i) {
        const std::string n = std::to_string(i + 1);
        color[static_cast<size_t>(i)] = engine::Shader::PropertyToID("_Color" + n);
        amount[static_cast<size_t>(i)] = engine::Shader::PropertyToID("_Color" + n + "Amount");
    }
    flash = engine::Shader::PropertyToID("_Flash");
}

namespace {
// What the others lose when one layer gains `amount`, with `n` layers there now.
float ShareOf(float amount, int n) {
    // The gain is split evenly: 0.3 with four layers takes 0.1 from each of the other three. A
    // single layer has no others, and the check avoids dividing by zero.
    return n > 1 ? amount / static_cast<float>(n - 1) : amount;
}
}  // namespace

// ---- TowerPaint

void TowerPaint::Awake() {
    _renderer = GetComponent<engine::Renderer>();
    _slots.Init();
    // One more than the shader has slots for, because AddPaint appends a new team before it erases
    // emptied layers.
    _paintLayers.reserve(kMaxLayers + 1);
}

void TowerPaint::Apply() {
    if (_renderer) _renderer->SetPropertyBlock(_propertyBlock);
}

// Writes only as many slots as there are layers, at most kMaxLayers; the other slots keep their
// values, so SetTeam zeroes the amounts before calling this.
void TowerPaint::LayersCountChanged() {
    const size_t n = std::min(_paintLayers.size(), static_cast<size_t>(kMaxLayers));
    for (size_t i = 0; i < n; ++i) {
        _propertyBlock.SetColor(_slots.color[i], ColorHolder::RandomizedTeam(_paintLayers[i].Team).Tower);
        _propertyBlock.SetFloat(_slots.amount[i], _paintLayers[i].Amount);
    }
    Apply();
}

int TowerPaint::IndexOf(::Tolvern::Team team) const {
    for (size_t i = 0; i < _paintLayers.size(); ++i)
        if (_paintLayers[i].Team == team) return static_cast<int>(i);
    return -1;
}

float TowerPaint::FillAmount() {
    return _paintLayers.empty() ? 0.0f : _paintLayers.front().Amount;
}

void TowerPaint::SetTeam(::Tolvern::Team team) {
    _paintLayers.clear();
    _paintLayers.push_back({team, 0, 1.0f});
    for (int id : _slots.amount) _propertyBlock.SetFloat(id, 0);
    LayersCountChanged();
}

// Gives the team the amount and takes it from the others, erasing layers that reach zero. Returns
// true when the layer at the front of the list was erased. From one layer at 1.0, adding 0.6 for a
// new team makes two layers, so the old one loses 0.6/1 and they end at 0.4 and 0.6.
bool TowerPaint::AddPaint(::Tolvern::Team team, float amount) {
    if (IndexOf(team) < 0) {
        // Starts at zero and gets its amount in the visit below, where it already counts as a
        // layer for ShareOf.
        _paintLayers.push_back({team, static_cast<int>(_paintLayers.size()), 0.0f});
        LayersCountChanged();
    }
    bool removedFirst = false;
    // The teams as they are now; removals during the visit shift the later list positions.
    std::array<::Tolvern::Team, kMaxLayers + 1> visit{};
    const size_t count = std::min(_paintLayers.size(), visit.size());
    for (size_t i = 0; i < count; ++i) visit[i] = _paintLayers[i].Team;
    for (size_t v = 0; v < count; ++v) {
        // Looked up by team each time, because an erase moves later layers forward.
        const int i = IndexOf(visit[v]);
        if (i < 0) continue;
        PaintLayer& layer = _paintLayers[static_cast<size_t>(i)];
        if (layer.Team == team)
            layer.Amount = std::min(layer.Amount + amount, 1.0f);
        else
            layer.Amount = std::max(layer.Amount - ShareOf(amount, static_cast<int>(_paintLayers.size())), 0.0f);
        // The list can be longer than the shader's slots; a layer past them is tracked but not
        // drawn.
        if (i < kMaxLayers) _propertyBlock.SetFloat(_slots.amount[static_cast<size_t>(i)], layer.Amount);
        // The exact comparison works because std::max returns exactly 0.0f for a layer that would
        // go below zero. The layer reference must not be used after the erase.
        if (layer.Amount == 0.0f) {
            _paintLayers.erase(_paintLayers.begin() + i);
            if (i == 0)
                removedFirst = true;
            else
                LayersCountChanged();
        }
    }
    Apply();
    return removedFirst;
}

::Tolvern::Team TowerPaint::GetMaxPaintTeam() {
    if (_paintLayers.empty()) return ::Tolvern::Team::Neutral;
    size_t best = 0;
    // The strict comparison lets the earlier layer win a tie.
    for (size_t i = 1; i < _paintLayers.size(); ++i)
        if (_paintLayers[i].Amount > _paintLayers[best].Amount) best = i;
    return _paintLayers[best].Team;
}

float TowerPaint::GetAmountOfTeam(::Tolvern::Team team) {
    const int i = IndexOf(team);
    return i < 0 ? 0.0f : _paintLayers[static_cast<size_t>(i)].Amount;
}

void TowerPaint::SetFlashAmount(float v) {
    // The block still holds the layers' colours and amounts, so applying it changes the flash
    // alone.
    _propertyBlock.SetFloat(_slots.flash, v);
    Apply();
}

// ---- TowerPaint2

void TowerPaint2::Awake() {
    _renderer = GetComponent<engine::Renderer>();
    _slots.Init();
}

void TowerPaint2::Apply() {
    if (_renderer) _renderer->SetPropertyBlock(_propertyBlock);
}

// Old entries in _freeSlots may stay, as nothing above _freeCount is read.
void TowerPaint2::Clear() {
    _paintLayers = {};
    _freeCount = 0;
    _end = 0;
    _count = 0;
}

int TowerPaint2::Find(::Tolvern::Team team) const {
    for (int i = 0; i < _end; ++i)
        if (_paintLayers[static_cast<size_t>(i)].used && _paintLayers[static_cast<size_t>(i)].team == team) return i;
    return -1;
}

// Takes the most recently freed slot first, then a new one at _end, and returns -1 when all are in
// use. The caller must make sure the team has no slot yet, since Find would only see the one with
// the lower index.
int TowerPaint2::Add(::Tolvern::Team team, float amount) {
    int slot;
    if (_freeCount > 0)
        slot = _freeSlots[static_cast<size_t>(--_freeCount)];
    else if (_end < kMaxLayers)
        slot = _end++;
    else
        return -1;
    _paintLayers[static_cast<size_t>(slot)] = {team, amount, true};
    ++_count;
    return slot;
}

// Other layers keep their slot numbers, so AddPaint can remove while it walks its list of slots.
// Every slot below _end is either used or on the free stack, so _count plus _freeCount equals
// _end; freeing a slot twice would break that.
void TowerPaint2::Remove(int slot) {
    _paintLayers[static_cast<size_t>(slot)].used = false;
    _freeSlots[static_cast<size_t>(_freeCount++)] = slot;
    --_count;
}

void TowerPaint2::LayersCountChanged() {
    size_t i = 0;
    for (int s = 0; s < _end; ++s) {
        const Slot& layer = _paintLayers[static_cast<size_t>(s)];
        if (!layer.used) continue;
        _propertyBlock.SetColor(_slots.color[i], ColorHolder::RandomizedTeam(layer.team).Tower);
        _propertyBlock.SetFloat(_slots.amount[i], layer.amount);
        // Shader slots are packed: with slots 0 and 2 in use, slot 2 is written to shader index 1.
        ++i;
    }
    Apply();
}

// Gives the amount in the lowest used slot, which need not be the largest one.
float TowerPaint2::FillAmount() {
    for (int s = 0; s < _end; ++s)
        if (_paintLayers[static_cast<size_t>(s)].used) return _paintLayers[static_cast<size_t>(s)].amount;
    return 0.0f;
}

void TowerPaint2::SetTeam(::Tolvern::Team team) {
    Clear();
    Add(team, 1.0f);
    for (int id : _slots.amount) _propertyBlock.SetFloat(id, 0);
    LayersCountChanged();
}

// Same sharing as in TowerPaint, but the result is false in every case. A new team that finds all
// slots taken changes nothing.
bool TowerPaint2::AddPaint(::Tolvern::Team team, float amount) {
    if (Find(team) < 0 && Add(team, 0.0f) < 0) return false;
    // The slots in use now, in slot order; each is visited once.
    std::array<int, kMaxLayers> visit{};
    int count = 0;
    for (int s = 0; s < _end; ++s)
        if (_paintLayers[static_cast<size_t>(s)].used) visit[static_cast<size_t>(count++)] = s;
    for (int v = 0; v < count; ++v) {
        const int s = visit[static_cast<size_t>(v)];
        Slot& layer = _paintLayers[static_cast<size_t>(s)];
        if (layer.team == team)
            layer.amount = std::min(layer.amount + amount, 1.0f);
        else
            layer.amount = std::max(layer.amount - ShareOf(amount, _count), 0.0f);
        if (layer.amount == 0.0f) Remove(s);
    }
    LayersCountChanged();
    return false;
}

::Tolvern::Team TowerPaint2::GetMaxPaintTeam() {
    int best = -1;
    for (int s = 0; s < _end; ++s) {
        const Slot& layer = _paintLayers[static_cast<size_t>(s)];
        // On equal amounts the lower slot stays the best.
        if (layer.used && (best < 0 || layer.amount > _paintLayers[static_cast<size_t>(best)].amount)) best = s;
    }
    return best < 0 ? ::Tolvern::Team::Neutral : _paintLayers[static_cast<size_t>(best)].team;
}

float TowerPaint2::GetAmountOfTeam(::Tolvern::Team team) {
    const int s = Find(team);
    return s < 0 ? 0.0f : _paintLayers[static_cast<size_t>(s)].amount;
}

void TowerPaint2::SetFlashAmount(float v) {
    _propertyBlock.SetFloat(_slots.flash, v);
    Apply();
}

// Replaces all layers with the server's, or refuses the whole set and logs the first reason found.
// Everything is checked before Clear, so a bad entry at the end can't leave the tower half
// updated: {0, 0.5} followed by {40, 0.5} is refused for team 40 and the old layers stay.
bool TowerPaint2::SetLayers(std::span<const std::pair<std::uint8_t, float>> layers) {
    std::string refusal;
    if (layers.empty())
        refusal = "no layer";
    else if (layers.size() > static_cast<size_t>(kMaxLayers))
        refusal = std::to_string(layers.size()) + " layers, at most " + std::to_string(kMaxLayers);
    for (size_t i = 0; i < layers.size() && refusal.empty(); ++i) {
        const auto [team, amount] = layers[i];
        if (team >= static_cast<std::uint8_t>(::Tolvern::Team::Neutral))
            refusal = "team " + std::to_string(team) + " is not a team";
        else if (!std::isfinite(amount) || amount < 0)
            refusal = "amount " + std::to_string(amount) + " of team " + std::to_string(team);
        // A repeated team would take two slots, and Find would only ever reach the first.
        for (size_t j = 0; j < i && refusal.empty(); ++j)
            if (layers[j].first == team) refusal = "team " + std::to_string(team) + " twice";
    }
    if (!refusal.empty()) {
        engine::Debug::LogError("TowerPaint2: server layers refused (" + refusal + "), the tower keeps its layers");
        return false;
    }
    Clear();
    for (const auto& [team, amount] : layers) Add(static_cast<::Tolvern::Team>(team), amount);
    // The new set may have fewer layers than the old one, whose amounts would otherwise remain in
    // the slots that LayersCountChanged doesn't write.
    for (int id : _slots.amount) _propertyBlock.SetFloat(id, 0);
    LayersCountChanged();
    return true;
}

// The order is that of the slots, which can differ from the order of painting once a freed slot is
// reused.
std::vector<std::pair<::Tolvern::Team, float>> TowerPaint2::Layers() const {
    std::vector<std::pair<::Tolvern::Team, float>> out;
    for (int s = 0; s < _end; ++s)
        if (_paintLayers[static_cast<size_t>(s)].used)
            out.emplace_back(_paintLayers[static_cast<size_t>(s)].team, _paintLayers[static_cast<size_t>(s)].amount);
    return out;
}

}  // namespace Tolvern
