#pragma once
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/TypeInfo.h"

namespace hr {

// One call bound in the layout: a component, an operation and an optional argument.
struct BoundCall {
  Ref<Component> target;
  std::string op;
  CallArg arg;
};

// The calls a control makes (on press, on pointer down, on pointer up, on a slider's change).
class CallList {
 public:
  std::vector<BoundCall> calls;

  void Add(Component* target, std::string op, CallArg arg = {}) { calls.push_back({target, std::move(op), std::move(arg)}); }
  bool empty() const { return calls.empty(); }
  // Calls each bound operation with its own argument.
  void Invoke() const;
  // Calls without a bound argument receive this value (a slider's value).
  void Invoke(float dynamicValue) const;
};

}  // namespace hr
