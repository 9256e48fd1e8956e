/*
 * Instantiates a template once it is available. Both routines differ only in where the awaited
 * reference is kept, and both finish in CreateUnder.
 */
#include "platform/scene/LoadWhenPresent.h"

#include "platform/core/GameObject.h"
#include "platform/scene/Template.h"

namespace hr {
namespace {

void CreateUnder(const Template& t, const Ref<GameObject>& parent, bool underParent,
                 const std::function<void(GameObject&)>& created) {
  // Distinguishes a parent that vanished during the wait from none given, which creates a root.
  if (underParent && !parent) return;
  GameObject* o = t.Instantiate(parent.get());
  if (o && created) created(*o);
}

}  // namespace

Routine InstantiateWhenPresent(std::string name, GameObject* parent, std::function<void(GameObject&)> created) {
  const Ref<GameObject> under(parent);  // the raw pointer may dangle after a wait
  const bool underParent = parent != nullptr;
  Template& t = co_await WhenPresent<Template>(name);
  CreateUnder(t, under, underParent, created);
}

// `cached` is held by reference across the wait, so the field must outlive the routine.
Routine InstantiateWhenPresent(Template*& cached, std::string name, GameObject* parent,
                               std::function<void(GameObject&)> created) {
  const Ref<GameObject> under(parent);
  const bool underParent = parent != nullptr;
  Template& t = co_await WhenPresent(cached, name);
  CreateUnder(t, under, underParent, created);
}

}  // namespace hr
