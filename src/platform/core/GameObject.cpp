/*
 * Builds and walks the object tree. A parent's child list or the engine's root list owns each
 * attached node, while the pointer back to the parent is a plain one. Creating, adopting,
 * re-parenting and switching objects lead to UpdateActiveState, which derives the effective active
 * flag and wakes, enables or disables components down the subtree. Destruction requests go to the
 * engine, so the searches here skip nodes already marked destroyed.
 */
#include "platform/core/GameObject.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/TypeInfo.h"

namespace hr {

GameObject::GameObject(std::string name) : name_(std::move(name)), transform_(*this) {}

GameObject::~GameObject() {
  // Children first, then components; no hooks (those ran when destruction was carried out).
  children_.clear();
  components_.clear();
}

GameObject* GameObject::Create(std::string name, GameObject* parent) {
  auto o = std::make_unique<GameObject>(std::move(name));
  GameObject* raw = o.get();
  if (parent) {
    raw->parent_ = parent;
    raw->attached_ = true;
    parent->children_.push_back(std::move(o));
    raw->UpdateActiveState(parent->activeInHierarchy_);
  } else {
    Engine::Get().AttachRoot(std::move(o));
  }
  return raw;
}

void GameObject::Destroy(GameObject* o) {
  if (o) Engine::Get().RequestDestroy(o);
}
void GameObject::Destroy(Component* c) {
  if (c) Engine::Get().RequestDestroy(c);
}

// Depth first with an explicit stack. Roots are reversed and children pushed last to first, so
// popping follows tree order: roots A (children A1, A2) and B are visited A, A1, A2, B. An
// inactive or destroyed node hides its whole subtree.
GameObject* GameObject::FindWithTag(std::string_view tag) {
  std::vector<GameObject*> stack;
  for (auto& r : Engine::Get().roots()) stack.push_back(r.get());
  std::reverse(stack.begin(), stack.end());
  while (!stack.empty()) {
    GameObject* o = stack.back();
    stack.pop_back();
    if (o->IsDestroyed() || !o->activeInHierarchy_) continue;
    if (o->tag_ == tag) return o;
    for (size_t i = o->children_.size(); i-- > 0;) stack.push_back(o->children_[i].get());
  }
  return nullptr;
}

GameObject* GameObject::FindPath(std::string_view path) {
  while (!path.empty() && path.front() == '/') path.remove_prefix(1);
  size_t slash = path.find('/');
  std::string_view first = path.substr(0, slash);
  for (auto& r : Engine::Get().roots()) {
    if (r->IsDestroyed() || r->name_ != first) continue;
    if (slash == std::string_view::npos) return r.get();
    // Several roots may share a name, so a failed remainder moves on to the next root instead of
    // ending the search.
    if (GameObject* o = r->Find(path.substr(slash + 1))) return o;
  }
  return nullptr;
}

GameObject* GameObject::Find(std::string_view path) {
  GameObject* cur = this;
  while (!path.empty() && cur) {
    size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    if (part.empty() || part == ".") continue;
    if (part == "..") {
      cur = cur->parent_;
      continue;
    }
    // The first live child with the name is taken for good: if the rest of the path is missing
    // below it, a later sibling of the same name is not tried.
    GameObject* next = nullptr;
    for (auto& c : cur->children_)
      if (!c->IsDestroyed() && c->name_ == part) {
        next = c.get();
        break;
      }
    cur = next;
  }
  return cur && !cur->IsDestroyed() ? cur : nullptr;
}

std::string GameObject::Path() const {
  std::string p = "/" + name_;
  for (const GameObject* o = parent_; o; o = o->parent_) p = "/" + o->name_ + p;
  return p;
}

// An object counts as its own descendant, which lets SetParent refuse the object itself along with
// everything below it.
bool GameObject::IsDescendantOf(const GameObject* ancestor) const {
  for (const GameObject* o = this; o; o = o->parent_)
    if (o == ancestor) return true;
  return false;
}

void GameObject::SetLayer(int layer) {
  if (layer_ == layer) return;
  layer_ = layer;
  Engine::Get().NotifyLayerChanged(*this);
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  UpdateActiveState(parent_ ? parent_->activeInHierarchy_ : true);
}

void GameObject::UpdateActiveState(bool parentActive) {
  const bool now = parentActive && activeSelf_ && attached_ && !IsDestroyed();
  // An unchanged state ends the walk, since the children already agree with it. Under an inactive
  // parent, SetActive therefore only stores the flag for later.
  if (now == activeInHierarchy_) return;
  // Set before any hook runs: a hook that deactivates this object again clears it, and the loops
  // below then stop.
  activeInHierarchy_ = now;
  Engine& e = Engine::Get();
  if (now) {
    // Parent first, components in order: Awake (once) then OnEnable.
    for (size_t i = 0; i < components_.size() && activeInHierarchy_; ++i) {
      // Indexed access, because Awake may add components and reallocate the vector, which would
      // break iterators.
      Component* c = components_[i].get();
      if (c->IsDestroyed()) continue;
      if (!c->awoken_) {
        // Marked before the call, so an Awake that switches the object off and on does not run a
        // second time.
        c->awoken_ = true;
        c->Awake();
      }
      // Checked afresh after Awake, which may have disabled or destroyed the component or
      // deactivated the object.
      if (c->enabled_ && !c->live_ && activeInHierarchy_ && !c->IsDestroyed()) e.ComponentEnabled(c);
    }
    for (size_t i = 0; i < children_.size() && activeInHierarchy_; ++i)
      children_[i]->UpdateActiveState(true);
  } else {
    for (size_t i = 0; i < components_.size(); ++i) {
      Component* c = components_[i].get();
      if (c->live_) e.ComponentDisabled(c);
    }
    // Routines stop when their object becomes inactive.
    for (size_t i = 0; i < components_.size(); ++i) e.KillRoutines(components_[i].get());
    for (size_t i = 0; i < children_.size(); ++i) children_[i]->UpdateActiveState(false);
  }
}

// Hands ownership to the caller, or null when the object is in no list. Dropping the result
// destroys the object.
std::unique_ptr<GameObject> GameObject::DetachFromParent() {
  std::unique_ptr<GameObject> self;
  if (parent_) {
    auto& v = parent_->children_;
    auto it = std::find_if(v.begin(), v.end(), [this](auto& p) { return p.get() == this; });
    if (it != v.end()) {
      self = std::move(*it);
      v.erase(it);
    }
  } else if (attached_) {
    self = Engine::Get().DetachRoot(this);
  }
  parent_ = nullptr;
  return self;
}

void GameObject::SetParent(GameObject* newParent, bool worldPositionStays) {
  if (newParent == parent_ && attached_) return;
  if (newParent && newParent->IsDescendantOf(this)) return;  // would make a cycle
  // The world pose depends on the parent chain, so it is read before detaching.
  const Vector3 worldPos = transform_.position();
  const float worldRot = transform_.rotation();
  const Vector3 worldScale = transform_.lossyScale();
  std::unique_ptr<GameObject> self = DetachFromParent();
  if (!self) return;
  persistent_ = false;
  if (newParent) {
    parent_ = newParent;
    attached_ = true;
    newParent->children_.push_back(std::move(self));
  } else {
    Engine::Get().AttachRoot(std::move(self));
  }
  if (worldPositionStays) {
    // The world pose is unchanged, so no body moves: set the locals directly.
    Transform* p = transform_.parent();
    transform_.SetWorldFromSimulation(worldPos.xy(), worldRot);
    Vector3 ps = p ? p->lossyScale() : Vector3{1, 1, 1};
    auto div = [](float a, float b) { return b != 0 ? a / b : a; };
    Vector3 lp = transform_.localPosition();
    // Depth is a plain difference, without the parent's scale: world z 5 under a parent at z 2
    // gives local z 3.
    lp.z = p ? worldPos.z - p->position().z : worldPos.z;
    transform_.SetLocalPositionQuiet(lp);
    // World scale 6 under a parent scale of 2 gives local 3; a parent axis of zero keeps the world
    // value rather than dividing by zero.
    transform_.SetLocalScaleQuiet({div(worldScale.x, ps.x), div(worldScale.y, ps.y), div(worldScale.z, ps.z)});
  }
  Engine::Get().NotifyParentChanged(*this);
  UpdateActiveState(parent_ ? parent_->activeInHierarchy_ : true);
}

Component* GameObject::AddComponent(std::unique_ptr<Component> c) {
  Component* raw = c.get();
  raw->owner_ = this;
  // Owner and serial are in place before Awake can run. On an inactive object, Awake waits for the
  // first activation.
  raw->serial_ = Engine::Get().NextSerial();
  components_.push_back(std::move(c));
  if (activeInHierarchy_) {
    raw->awoken_ = true;
    raw->Awake();
    if (raw->enabled_ && !raw->live_ && activeInHierarchy_ && !raw->IsDestroyed())
      Engine::Get().ComponentEnabled(raw);
  }
  return raw;
}

Component* GameObject::AddComponent(const TypeInfo& type) {
  if (!type.create) return nullptr;
  return AddComponent(type.create());
}

Component* GameObject::GetComponent(const TypeInfo& type) const {
  for (auto& c : components_)
    if (!c->IsDestroyed() && c->GetTypeInfo() && c->GetTypeInfo()->IsA(type)) return c.get();
  return nullptr;
}

GameObject* GameObject::AdoptChild(std::unique_ptr<GameObject> child) {
  GameObject* raw = child.get();
  raw->parent_ = this;
  // Must precede UpdateActiveState, which treats an unattached object as inactive.
  raw->attached_ = true;
  children_.push_back(std::move(child));
  raw->UpdateActiveState(activeInHierarchy_);
  return raw;
}

void GameObject::CollectTree(std::vector<GameObject*>& out) {
  out.push_back(this);
  for (auto& c : children_) c->CollectTree(out);
}

}  // namespace hr
