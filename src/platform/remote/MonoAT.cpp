#include "platform/remote/MonoAT.h"

#include "engine/scene/GameObject.h"
#include "platform/remote/AutoTavrNetwork.h"

void MonoAT::Awake() { engine::Object::DontDestroyOnLoad(gameObject()); }

void MonoAT::Update() { AT::AutoTavrNetwork::RetryIfDue(); }
