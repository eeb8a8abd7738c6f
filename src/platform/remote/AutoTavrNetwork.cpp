#include "platform/remote/AutoTavrNetwork.h"

#include "platform/remote/AutoTavrVariables.h"
#include "platform/remote/BaseParams.h"

namespace AT {

namespace {
std::string HashOf(const ATMap& request) {
    const ATValue* h = Find(request, "hash");
    const std::string* s = h ? std::get_if<std::string>(h) : nullptr;
    return s ? *s : std::string();
}
}  // namespace

void AutoTavrNetwork::PostRequest(ATMap request, std::function<void()> onResponse) {
    if (onResponse) _callbacks.push_back({HashOf(request), std::move(onResponse)});
    _requests.push_back(std::move(request));
    PostNext();
}

void AutoTavrNetwork::PostNext() {
    if (_isPost || _requests.empty() || !_service) return;
    _isPost = true;
    ATMap request = _requests.front();
    // The build time stays in the queue: the service is told the moment of sending instead.
    std::erase_if(request, [](const auto& p) { return p.first == "time"; });
    std::shared_ptr<IRemoteConfigService> service = _service;
    service->Post(
        request, [](const ATReceiveData& result) { OnReceiveResult(result); },
        [](const std::string&) { _isPost = false; });
}

void AutoTavrNetwork::OnReceiveResult(const ATReceiveData& result) {
    _isPost = false;
    std::erase_if(_requests, [&](const ATMap& r) { return HashOf(r) == result.Hash; });
    BaseParams::SetCohort(result.Cohort);
    if (result.Vars && result.Cohort != "control") AutoTavrVariables::UpdateValues(*result.Vars);
    std::function<void()> callback;
    for (auto it = _callbacks.begin(); it != _callbacks.end(); ++it) {
        if (it->hash != result.Hash) continue;
        callback = std::move(it->onResponse);
        _callbacks.erase(it);
        break;
    }
    if (callback) callback();
    PostNext();
}

void AutoTavrNetwork::ResetStatics() {
    _service = nullptr;
    _requests.clear();
    _callbacks.clear();
    _isPost = false;
}

}  // namespace AT
