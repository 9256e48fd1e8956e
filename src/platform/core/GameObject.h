#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Transform.h"

namespace hr {

class TypeInfo;

// A node of the scene tree: name, tag, layer, active flag, children, a transform and components.
class GameObject : public Object {
 public:
  explicit GameObject(std::string name = "GameObject");
  ~GameObject() override;

  // Creates an active object, a root of the current scene or a child of `parent`.
  static GameObject* Create(std::string name, GameObject* parent = nullptr);
  // Deferred to the end of the frame; gone for lookups and handles at once.
  static void Destroy(GameObject* o);
  static void Destroy(Component* c);
  // First active object with the tag, searched over every live root.
  static GameObject* FindWithTag(std::string_view tag);
  // Object by absolute path "/Root/Child/..." across live roots (also inactive ones).
  static GameObject* FindPath(std::string_view path);

  const std::string& name() const { return name_; }
  void SetName(std::string n) { name_ = std::move(n); }
  const std::string& tag() const { return tag_; }
  void SetTag(std::string t) { tag_ = std::move(t); }
  bool CompareTag(std::string_view t) const { return tag_ == t; }
  int layer() const { return layer_; }
  void SetLayer(int layer);

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }

  GameObject* parent() const { return parent_; }
  size_t childCount() const { return children_.size(); }
  GameObject* GetChild(size_t i) const { return children_[i].get(); }
  // Re-parents without moving bodies; keeps the world pose when asked.
  void SetParent(GameObject* newParent, bool worldPositionStays = true);
  // Child by relative path "A/B", ".." for the parent. Skips destroyed objects.
  GameObject* Find(std::string_view relativePath);
  std::string Path() const;
  // Takes ownership of a detached tree as the last child (activating it when this object is active).
  GameObject* AdoptChild(std::unique_ptr<GameObject> child);
  bool IsDescendantOf(const GameObject* ancestor) const;

  // Components.
  template <class T> T* AddComponent() { return static_cast<T*>(AddComponent(std::make_unique<T>())); }
  Component* AddComponent(std::unique_ptr<Component> c);
  Component* AddComponent(const TypeInfo& type);
  size_t componentCount() const { return components_.size(); }
  Component* GetComponentAt(size_t i) const { return components_[i].get(); }
  Component* GetComponent(const TypeInfo& type) const;

  template <class T> T* GetComponent() const {
    for (auto& c : components_)
      if (!c->IsDestroyed())
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  template <class T> void GetComponents(std::vector<T*>& out) const {
    for (auto& c : components_)
      if (!c->IsDestroyed())
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
  }
  // Depth first, this object first.
  template <class T> T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (auto& ch : children_)
      if (!ch->IsDestroyed())
        if (T* t = ch->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T> void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return;
    GetComponents(out);
    for (auto& ch : children_)
      if (!ch->IsDestroyed()) ch->GetComponentsInChildren(out, includeInactive);
  }
  // This object, then its parents.
  template <class T> T* GetComponentInParent() const {
    for (const GameObject* o = this; o; o = o->parent_)
      if (T* t = o->GetComponent<T>()) return t;
    return nullptr;
  }

  bool IsPersistent() const { return persistent_; }

 private:
  friend class Engine;
  friend class Component;
 public:
  void CollectTree(std::vector<GameObject*>& out);

 private:
  void UpdateActiveState(bool parentActive);
  std::unique_ptr<GameObject> DetachFromParent();

  std::string name_;
  std::string tag_;
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;
  bool persistent_ = false;
  bool attached_ = false;  // in the engine's tree (a root list or under a parent)
  GameObject* parent_ = nullptr;
  Transform transform_;
  std::vector<std::unique_ptr<GameObject>> children_;
  std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace hr
