/*
 * Records what a GUI pass draws, so that it can be read back until the next pass. Behaviours enter
 * a shared list when constructed and leave it when destroyed. RunPass empties the record and calls
 * OnGUI on those that are active, and their draw calls append entries stamped with the current
 * depth. Once InstallFrameHook has run, the frame loop starts the passes in its render phase.
 */
#include "engine/gui/GUI.h"

#include <algorithm>
#include <vector>

#include "engine/log/Debug.h"
#include "engine/time/FrameLoop.h"
#include "engine/ui/TextMetrics.h"

namespace engine {

namespace {

struct State {
    std::vector<GUIBehaviour*> behaviours;  // in creation order
    std::vector<GUIDrawCall> calls;         // kept across passes so a warm pass allocates nothing
    size_t used = 0;
    int depth = 0;
    long long passes = 0;
    bool hooked = false;
};

State& S() {
    static State s;
    return s;
}

// Slots are reused without being cleared, so one can still hold an earlier pass's values, and the
// caller must set what its kind of draw uses. The reference lasts only until the next call, which
// may grow the vector.
GUIDrawCall& NextCall() {
    State& s = S();
    if (s.used == s.calls.size()) s.calls.emplace_back();
    return s.calls[s.used++];
}

}  // namespace

Vector2 GUIStyle::CalcSize(const GUIContent& content) const {
    const float size = static_cast<float>(fontSize > 0 ? fontSize : kDefaultFontSize);
    const TextMeasure m = TextMetrics::Measure(content.text, size);
    const float height = std::max(m.height, TextMetrics::LineHeight(size));
    return Vector2(m.width + static_cast<float>(padding.horizontal()), height + static_cast<float>(padding.vertical()));
}

int GUI::depth() { return S().depth; }
void GUI::SetDepth(int value) { S().depth = value; }

void GUI::DrawTexture(const Rect& position, const Texture* image) {
    if (!image) return;
    GUIDrawCall& c = NextCall();
    c.kind = GUIDrawCall::Kind::Texture;
    c.position = position;
    c.depth = S().depth;
    c.texture = image;
    c.text.clear();
    c.fontSize = 0;
}

void GUI::Label(const Rect& position, const GUIContent& content, const GUIStyle& style) {
    GUIDrawCall& c = NextCall();
    c.kind = GUIDrawCall::Kind::Label;
    c.position = position;
    c.depth = S().depth;
    c.texture = nullptr;
    c.text.assign(content.text);
    c.fontSize = style.fontSize;
    c.alignment = style.alignment;
    c.color = style.textColor;
}

std::span<const GUIDrawCall> GUI::Recorded() { return {S().calls.data(), S().used}; }
long long GUI::Passes() { return S().passes; }

void GUI::RunPass() {
    State& s = S();
    s.used = 0;
    s.depth = 0;
    ++s.passes;
    // By index: a behaviour made during the pass joins the next one.
    const size_t n = s.behaviours.size();
    // The second bound covers an OnGUI that destroys behaviours, since their destructor shortens
    // this list during the loop.
    for (size_t i = 0; i < n && i < s.behaviours.size(); ++i) {
        GUIBehaviour* b = s.behaviours[i];
        if (!b->isActiveAndEnabled()) continue;
        // A behaviour that throws loses only the rest of its own draws; what it recorded before
        // stays, and the loop goes on.
        try {
            b->OnGUI();
        } catch (const std::exception& e) {
            Debug::LogException(e);
        }
    }
}

void GUI::InstallFrameHook() {
    if (S().hooked) return;
    S().hooked = true;
    FrameLoop::AddPhaseCallback(FramePhase::Render, [] { GUI::RunPass(); });
    // The list of behaviours survives a reset, because living objects remove themselves from it.
    FrameLoop::AddResetCallback([] {
        State& s = S();
        s.used = 0;
        s.depth = 0;
        s.passes = 0;
    });
}

GUIBehaviour::GUIBehaviour() { S().behaviours.push_back(this); }

GUIBehaviour::~GUIBehaviour() {
    auto& list = S().behaviours;
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

}  // namespace engine
