#include "platform/scene/CallList.h"

#include <cmath>

namespace hr {
namespace {
void Call(const BoundCall& c, const CallArg* dynamicArg) {
  Component* t = c.target.get();
  if (!t || !t->GetTypeInfo()) return;
  const OpInfo* op = t->GetTypeInfo()->FindOp(c.op);
  if (!op || !op->invoke) return;  // operations of several parameters are not bound
  if (c.arg.kind == CallArg::Kind::None && dynamicArg) {
    op->invoke(t, *dynamicArg);
  } else {
    op->invoke(t, c.arg);
  }
}
}  // namespace

void CallList::Invoke() const {
  // Copy: a call may rebind or destroy the control.
  std::vector<BoundCall> snapshot = calls;
  for (auto& c : snapshot) Call(c, nullptr);
}

void CallList::Invoke(float value) const {
  CallArg a;
  a.kind = CallArg::Kind::Float;
  a.f = value;
  a.i = static_cast<int32_t>(std::lround(value));
  a.b = value != 0;
  std::vector<BoundCall> snapshot = calls;
  for (auto& c : snapshot) Call(c, &a);
}

}  // namespace hr
