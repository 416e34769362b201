#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class GameObject;

// A loaded scene: an ordered list of root objects it owns.
class Scene {
 public:
  explicit Scene(std::string name);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string& name() const { return name_; }
  const std::vector<std::unique_ptr<GameObject>>& roots() const { return roots_; }
  GameObject* FindRoot(std::string_view name) const;
  // Depth-first search of active objects.
  GameObject* Find(std::string_view name) const;

  GameObject* AddRoot(std::unique_ptr<GameObject> object, int index = -1);
  std::unique_ptr<GameObject> DetachRoot(GameObject* object);
  // Destroys every root at once (scene unload).
  void DestroyAll();

 private:
  friend class GameObject;
  friend class Transform;
  std::string name_;
  std::vector<std::unique_ptr<GameObject>> roots_;
};

}  // namespace engine
