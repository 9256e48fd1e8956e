// The window's events on SDL's dummy video driver: mouse as pointer 0, fingers with stable ids,
// touch-made mouse events ignored, y turned to a lower-left origin, focus loss ends a press.
#include <gtest/gtest.h>

#include <SDL.h>

#include "platform/render/Window.h"
#include "support/TestEngine.h"
#include "DummyWindow.h"

namespace hr {
namespace {

class WindowInputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test::DummyWindowEngine(data.path());
    window = Engine::Get().FindModule<Window>();
    ASSERT_NE(window, nullptr);
    ASSERT_NE(window->sdlWindow(), nullptr);
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  }
  void TearDown() override {
    test::FreshEngine(data.path());  // back to headless for the other tests
  }
  // The window's own poll, so no other module takes the samples first.
  std::vector<PointerSample> Poll() {
    window->PollInput();
    return PointerInput::Get().Take();
  }
  static void Mouse(Uint32 type, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
      e.motion.x = x, e.motion.y = y, e.motion.which = which;
    } else {
      e.button.x = x, e.button.y = y, e.button.which = which, e.button.button = SDL_BUTTON_LEFT;
    }
    SDL_PushEvent(&e);
  }
  static void Finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x, e.tfinger.y = y;
    SDL_PushEvent(&e);
  }
  test::TempDir data;
  Window* window = nullptr;
};

TEST_F(WindowInputTest, MouseIsPointerZeroWithLowerLeftOriginAndTouchMiceAreIgnored) {
  const float h = static_cast<float>(window->height());
  Mouse(SDL_MOUSEBUTTONDOWN, 100, 50);
  Mouse(SDL_MOUSEMOTION, 120, 60);
  Mouse(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_TOUCH_MOUSEID);  // made from a touch: counted as a finger
  Mouse(SDL_MOUSEBUTTONUP, 130, 70);
  auto s = Poll();
  ASSERT_EQ(s.size(), 3u);
  EXPECT_EQ(s[0].pointerId, 0);
  EXPECT_EQ(s[0].phase, PointerSample::Phase::Down);
  EXPECT_FLOAT_EQ(s[0].position.x, 100 * window->width() / 1280.0f);
  EXPECT_FLOAT_EQ(s[0].position.y, h - 50 * h / 720.0f);
  EXPECT_EQ(s[1].phase, PointerSample::Phase::Move);
  EXPECT_EQ(s[2].phase, PointerSample::Phase::Up);
}

TEST_F(WindowInputTest, FingersKeepTheirIdsWhileHeldAndFreedIdsAreReused) {
  Finger(SDL_FINGERDOWN, 77, 0.5f, 0.25f);
  Finger(SDL_FINGERDOWN, 5, 0.1f, 0.9f);
  Finger(SDL_FINGERMOTION, 77, 0.6f, 0.25f);
  Finger(SDL_FINGERUP, 77, 0.6f, 0.25f);
  Finger(SDL_FINGERDOWN, 900, 0.2f, 0.2f);
  Finger(SDL_FINGERMOTION, 5, 0.1f, 0.8f);
  Finger(SDL_FINGERMOTION, 12345, 0.3f, 0.3f);  // never went down: ignored
  auto s = Poll();
  ASSERT_EQ(s.size(), 6u);
  EXPECT_EQ(s[0].pointerId, 1);
  EXPECT_FLOAT_EQ(s[0].position.x, 0.5f * window->width());
  EXPECT_FLOAT_EQ(s[0].position.y, 0.75f * window->height());
  EXPECT_EQ(s[1].pointerId, 2);
  EXPECT_EQ(s[2].pointerId, 1);
  EXPECT_EQ(s[2].phase, PointerSample::Phase::Move);
  EXPECT_EQ(s[3].pointerId, 1);
  EXPECT_EQ(s[3].phase, PointerSample::Phase::Up);
  EXPECT_EQ(s[4].pointerId, 1);  // the lowest free id again
  EXPECT_EQ(s[5].pointerId, 2);
}

TEST_F(WindowInputTest, FocusLossCancelsAHeldMouseAndQuitIsRequested) {
  Mouse(SDL_MOUSEBUTTONDOWN, 10, 10);
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  SDL_PushEvent(&e);
  auto s = Poll();
  ASSERT_EQ(s.size(), 2u);
  EXPECT_EQ(s[1].phase, PointerSample::Phase::Cancel);
  EXPECT_EQ(s[1].position, s[0].position);  // where the press was last seen
  EXPECT_FALSE(Engine::Get().QuitRequested());
  SDL_Event q{};
  q.type = SDL_QUIT;
  SDL_PushEvent(&q);
  Poll();
  EXPECT_TRUE(Engine::Get().QuitRequested());
}

}  // namespace
}  // namespace hr
