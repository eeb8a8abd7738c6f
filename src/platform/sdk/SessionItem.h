#pragma once
// Pending calls into a native SDK, numbered so that the answer can find its callback, and a
// one-shot callback holder.
#include <any>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

namespace Ravlo {

class SessionItem {
public:
    // Takes the next session number; registered under it only when `cb` is present.
    SessionItem(std::string method, std::any sendData, std::function<void(const std::string&)> cb);

    int64_t GetSession() const { return SessionId; }
    const std::any& SendData() const { return _sendData; }
    const std::function<void(const std::string&)>& OnExecute() const { return _onExecute; }
    void Dispose();

    // Runs the session's callback with `json` and forgets the session; unknown numbers do nothing.
    static void Invoke(int64_t session, const std::string& json);
    static void KillSession(int64_t session);

    static std::map<int64_t, std::shared_ptr<SessionItem>>& Sessions() { return SessionsMap; }
    static void ResetStatics();

    int64_t SessionId = 0;
    std::string MethodName;

private:
    std::any _sendData;
    std::function<void(const std::string&)> _onExecute;
    static inline std::map<int64_t, std::shared_ptr<SessionItem>> SessionsMap;
    static inline int64_t _sessionId = 0;

public:
    // Made through Create so the map can hold it.
    static std::shared_ptr<SessionItem> Create(std::string method, std::any sendData,
                                               std::function<void(const std::string&)> cb);
};

// A callback that a handler invoked with `clear` runs at most once.
template <class T = void>
class ActionHandler {
public:
    ActionHandler() = default;
    explicit ActionHandler(std::function<void(const T&)> complete) : Complete(std::move(complete)) {}
    void Invoke(const T& t, bool clear) {
        auto run = Complete;
        if (clear) Clear();
        if (run) run(t);
    }
    void Clear() { Complete = nullptr; }
    std::function<void(const T&)> Complete;
};

template <>
class ActionHandler<void> {
public:
    ActionHandler() = default;
    explicit ActionHandler(std::function<void()> complete) : Complete(std::move(complete)) {}
    void Invoke(bool clear) {
        auto run = Complete;
        if (clear) Clear();
        if (run) run();
    }
    void Clear() { Complete = nullptr; }
    std::function<void()> Complete;
};

}  // namespace Ravlo
