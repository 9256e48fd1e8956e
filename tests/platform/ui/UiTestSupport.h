/*
 * Gives UI tests a fresh engine with a screen of fixed size, and helpers to build a screen in code
 * and point at it. A test makes a canvas, hangs elements under it, and sends pointer samples at
 * positions such as an element's centre.
 */
#pragma once
// Screens built in code for the UI tests: canvases, elements and pointer samples.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/render/PointerInput.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"
#include "support/TestEngine.h"

namespace hr::test {

class UiTest : public ::testing::Test {
 protected:
  void SetUp() override {
    FreshEngine(dir_.path());
    UiSystem::Get().OverrideScreenSize(1280, 720);
  }

  static GameObject* MakeCanvas(const std::string& name, int sortOrder = 0) {
    GameObject* o = GameObject::Create(name);
    o->AddComponent<Canvas>()->sortOrder = sortOrder;
    return o;
  }
  // An element with an image, placed by anchors (both at `anchor` unless `anchorMax` given).
  static GameObject* MakeElement(GameObject* parent, const std::string& name, Vector2 pos, Vector2 size,
                                 Vector2 anchor = {0.5f, 0.5f}, Vector2 pivot = {0.5f, 0.5f}) {
    GameObject* o = GameObject::Create(name, parent);
    auto* rt = o->AddComponent<RectTransform>();
    rt->anchorMin = rt->anchorMax = anchor;
    rt->pivot = pivot;
    rt->anchoredPosition = pos;
    rt->sizeDelta = size;
    o->AddComponent<Image>();
    return o;
  }
  // Pushes one sample and then runs frames, so that the sample is in place before the engine
  // steps. A larger `frames` lets more frames pass before the next sample, as in a long press.
  static void Send(int32_t id, PointerSample::Phase phase, Vector2 at, int frames = 1) {
    PointerInput::Get().Push({id, phase, at});
    RunFrames(frames);
  }
  static Vector2 Centre(GameObject* o) { return o->GetComponent<RectTransform>()->ScreenCenter(); }

  TempDir dir_;
};

}  // namespace hr::test
