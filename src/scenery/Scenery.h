#pragma once
#include <string>
#include <vector>

#include "platform/scene/Reflect.h"

namespace hr {

class SpriteRenderer;
class Template;

// One region's backdrop on the road. It fades itself in when it starts and out (then destroys
// itself) when the scenery manager replaces it; two backdrops overlap while one comes and the
// other goes. A fade takes 255 steps of 1/60 s, whatever the frame rate. It may also spawn its
// passing event (the template EventName, under EventParent) when the truck enters another
// section of the same region.
class Scenery : public Component {
  HR_COMPONENT(Scenery)

 public:
  std::vector<Ref<SpriteRenderer>> RendererList;  // faded; each keeps its own tint
  // Night-lit renderers (each with its own Blackout): tinted with the night level times the fade,
  // so windows come and go with their houses.
  std::vector<Ref<SpriteRenderer>> LitList;
  std::string EventName;                          // empty: this backdrop has no event
  Ref<GameObject> EventParent;                    // none: events become roots of the scene
  Template* EventTransform = nullptr;             // the event template once loaded

  static constexpr float kEventChance = 0.3f;
  static constexpr float kFadeSteps = 255;         // alpha steps of a whole fade
  static constexpr float kStepsPerSecond = 60;     // one step per frame at 60 frames a second

  void Awake() override;
  void Start() override;
  // Starts the fade-out (once); the object is destroyed when it ends.
  void Fade();
  // Spawns the event with the chance kEventChance, when the backdrop has one.
  void CreateEvent();

  // Alpha (0..255) after a frame of dt seconds from `alpha`, rising or falling, clamped.
  static float StepAlpha(float alpha, float dt, bool rising);
  // Whether a random draw in [0, 1] spawns an event of a backdrop whose event name is `name`.
  static bool Spawns(const std::string& name, float draw) { return !name.empty() && draw < kEventChance; }

  float alpha() const { return alpha_; }
  // The night tint (GamePlay::BlackoutColor) scaled by the fade reached: what a night-lit sprite
  // of this backdrop shows.
  Color LitTint() const;
  bool fading() const { return fadingOut_; }

 private:
  Routine FadeIn();
  Routine FadeOut();
  void Paint();

  std::vector<Color> tints_;  // each renderer's colour as authored, parallel to RendererList
  float alpha_ = 0;
  bool fadingOut_ = false;
};

}  // namespace hr
