#pragma once
// The SDK's on-screen debug log (debug mode only): a canvas "ATDebugPopUp" kept across scene
// loads, with a bottom strip "DebugField" (a scroll view of the log text, hidden at start) and a
// button "OpenButton" in the top-right corner that shows or hides it. Entries are shown newest
// first; only the newest kMaxEntries are kept, so a long session's requests and replies cannot
// fill the memory. Request bodies carry no credentials (the token travels in a header only).
#include <deque>
#include <string>

#include "engine/math/Vector2.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Handle.h"

namespace engine {
class GameObject;
class RectTransform;
class Text;
}  // namespace engine

namespace AT {

class ATDebugPopUp : public engine::Behaviour {
public:
    static constexpr size_t kMaxEntries = 100;

    // Made, with its layout, at the first use.
    static ATDebugPopUp& Instance();
    static bool Exists() { return _instance.Get() != nullptr; }
    // Adds the entry "<mType>\n[hh:mm:ss(.fffffff)]\n<text>\n\n" in front of the log.
    static void DrawText(const std::string& text, const std::string& mType);
    // Shows the field when hidden, hides it when shown.
    void OpenPopUp();

    static const std::string& Message() { return _message; }
    static size_t EntryCount() { return _entries.size(); }
    static bool IsOpened() { return _isOpened; }
    static engine::Text* TextField();
    static engine::GameObject* DebugField();

    static void SetRect(engine::RectTransform* rect, engine::Vector2 anchorMin, engine::Vector2 anchorMax,
                        engine::Vector2 pivot, engine::Vector2 offsetMin, engine::Vector2 offsetMax);
    static void ResetStatics();

private:
    static engine::GameObject* CreateCanvas();
    static engine::GameObject* CreateField(engine::GameObject* canvas);
    static engine::GameObject* CreateButton(engine::GameObject* canvas);

    static inline engine::Handle<ATDebugPopUp> _instance;
    static inline engine::Handle<engine::Text> _text;
    static inline engine::Handle<engine::GameObject> _debugField;
    static inline std::string _message;
    static inline std::deque<std::string> _entries;
    static inline bool _isOpened = false;
};

}  // namespace AT
