/*
 * Tracks pending calls by number: Create registers an item, Invoke delivers its answer once, and
 * KillSession drops it unanswered. Numbers are incremented before use, so the first is 1 and 0 is
 * never handed out.
 */
#include "platform/sdk/SessionItem.h"

namespace Ravlo {

SessionItem::SessionItem(std::string method, std::any sendData, std::function<void(const std::string&)> cb)
    : SessionId(++_sessionId), MethodName(std::move(method)), _sendData(std::move(sendData)), _onExecute(std::move(cb)) {}

std::shared_ptr<SessionItem> SessionItem::Create(std::string method, std::any sendData,
                                                 std::function<void(const std::string&)> cb) {
    auto item = std::make_shared<SessionItem>(std::move(method), std::move(sendData), std::move(cb));
    // Without a callback there is nothing to answer, so the returned pointer is the item's only
    // owner.
    if (item->_onExecute) SessionsMap[item->SessionId] = item;
    return item;
}

void SessionItem::Dispose() {
    _sendData.reset();
    _onExecute = nullptr;
}

void SessionItem::Invoke(int64_t session, const std::string& json) {
    auto it = SessionsMap.find(session);
    if (it == SessionsMap.end()) return;
    // Forgotten before the callback runs: a callback that starts a new session, or answers
    // again, finds this one gone.
    std::shared_ptr<SessionItem> item = it->second;
    // Copied first because KillSession calls Dispose, which empties _onExecute.
    auto run = item->_onExecute;
    KillSession(session);
    if (run) run(json);
}

void SessionItem::KillSession(int64_t session) {
    auto it = SessionsMap.find(session);
    if (it == SessionsMap.end()) return;
    it->second->Dispose();
    SessionsMap.erase(it);
}

void SessionItem::ResetStatics() {
    SessionsMap.clear();
    _sessionId = 0;
}

}  // namespace Ravlo
