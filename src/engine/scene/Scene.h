#pragma once
// A loaded scene as a small value: a name and its root objects. Scenes are made by builders
// registered by name with SceneManager.
#include <string>
#include <vector>

namespace engine {

class GameObject;
struct SceneData;

class Scene {
public:
    Scene() = default;
    explicit Scene(SceneData* data) : data_(data) {}

    bool IsValid() const;
    bool isLoaded() const;
    const std::string& name() const;
    int handle() const;
    int rootCount() const;
    std::vector<GameObject*> GetRootGameObjects() const;

    bool operator==(const Scene& o) const { return handle() == o.handle(); }
    bool operator!=(const Scene& o) const { return !(*this == o); }
    SceneData* data() const { return data_; }

private:
    SceneData* data_ = nullptr;
};

}  // namespace engine
