#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace hr {

class Camera;
class DrawBatcher;

// Something drawn in the world pass (sprite, mesh and particle renderers). Registered while
// active and enabled; drawn in ascending (DrawOrder, DrawSerial).
class WorldDrawable {
 public:
  virtual ~WorldDrawable() = default;
  virtual int DrawOrder() const = 0;
  // Creation serial: equal orders keep creation order, so the result never flickers.
  virtual uint64_t DrawSerial() const = 0;
  // Adds world-space geometry; the batcher's transform maps world units to screen pixels.
  virtual void Draw(DrawBatcher& out) = 0;
};

// The engine's world-pass lists: live cameras in enable order and the renderers in drawing
// order. The order is cached; it is sorted again only when a renderer joins or an order changes
// (leaving keeps the rest in order).
class WorldPass {
 public:
  void Add(WorldDrawable* d);
  void Remove(WorldDrawable* d);
  void AddCamera(Camera* c);
  void RemoveCamera(Camera* c);
  const std::vector<Camera*>& cameras() const { return cameras_; }

  // Brings the order up to date and lets every renderer add its geometry.
  void Gather(DrawBatcher& out);
  // The current drawing order (brought up to date first).
  std::vector<WorldDrawable*> Order();
  size_t size() const { return entries_.size(); }
  // How many times the list was sorted (the cache is meant to keep this low).
  int sortCount() const { return sortCount_; }

 private:
  struct Entry {
    WorldDrawable* drawable;
    int order;
    uint64_t serial;
  };
  void Refresh();

  std::vector<Entry> entries_;
  std::vector<Camera*> cameras_;
  bool dirty_ = false;
  int sortCount_ = 0;
};

}  // namespace hr
