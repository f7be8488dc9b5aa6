#pragma once

// The loaded scene: a name and the root objects (which it owns).

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Platform {

class GameObject;

namespace Detail {
class World;
}

class Scene {
public:
    explicit Scene(std::string iName);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& Name() const { return name_; }

    int RootCount() const { return static_cast<int>(roots_.size()); }
    std::vector<GameObject*> Roots() const;
    // Throws std::out_of_range for an index outside [0, RootCount()).
    GameObject* GetRoot(int iIndex) const;
    // A path from a root ("Canvas/Panel/Title"): every segment may name an inactive object.
    // A bare name ("Title"): the first active object of that name, depth first over the roots.
    GameObject* Find(std::string_view iPathOrName) const;

private:
    friend class GameObject;
    friend class Detail::World;

    std::string name_;
    std::vector<std::unique_ptr<GameObject>> roots_;
};

}  // namespace Platform
