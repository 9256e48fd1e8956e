#pragma once
// Touches through the engine's pointer queue, one frame per step, as a finger would.
#include <string>

#include "platform/core/GameObject.h"
#include "platform/render/PointerInput.h"
#include "platform/ui/RectTransform.h"
#include "support/TestEngine.h"

namespace hr::test {

inline void Touch(PointerSample::Phase phase, Vector2 at) {
  PointerInput::Get().Push({1, phase, at});
  RunFrames(1);
}

// The screen centre of the screen element at `path`.
inline Vector2 CentreOf(const std::string& path) {
  return GameObject::FindPath(path)->GetComponent<RectTransform>()->ScreenCenter();
}

// Down and up at the centre of the element at `path`.
inline void Tap(const std::string& path) {
  const Vector2 at = CentreOf(path);
  Touch(PointerSample::Phase::Down, at);
  Touch(PointerSample::Phase::Up, at);
}

}  // namespace hr::test
