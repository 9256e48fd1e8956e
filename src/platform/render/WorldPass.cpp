/*
 * Keeps non-owning lists of drawables and cameras; both ways of reading the drawables refresh the
 * cached order first, then walk it.
 */
#include "platform/render/WorldPass.h"

#include <algorithm>

namespace hr {

void WorldPass::Add(WorldDrawable* d) {
  entries_.push_back({d, d->DrawOrder(), d->DrawSerial()});
  dirty_ = true;
}

void WorldPass::Remove(WorldDrawable* d) {
  // Entries hold bare pointers that the next refresh calls through, so a drawable must be removed
  // before it is destroyed.
  auto it = std::find_if(entries_.begin(), entries_.end(), [d](const Entry& e) { return e.drawable == d; });
  if (it != entries_.end()) entries_.erase(it);
}

void WorldPass::AddCamera(Camera* c) {
  if (std::find(cameras_.begin(), cameras_.end(), c) == cameras_.end()) cameras_.push_back(c);
}

void WorldPass::RemoveCamera(Camera* c) { std::erase(cameras_, c); }

void WorldPass::Refresh() {
  for (Entry& e : entries_) {
    // Orders are polled, so a drawable can change its own without telling the list. The serial is
    // read once, on joining.
    int o = e.drawable->DrawOrder();
    if (o != e.order) {
      e.order = o;
      dirty_ = true;
    }
  }
  if (!dirty_) return;
  std::sort(entries_.begin(), entries_.end(), [](const Entry& a, const Entry& b) {
    return a.order != b.order ? a.order < b.order : a.serial < b.serial;
  });
  dirty_ = false;
  ++sortCount_;
}

void WorldPass::Gather(DrawBatcher& out) {
  Refresh();
  for (const Entry& e : entries_) e.drawable->Draw(out);
}

std::vector<WorldDrawable*> WorldPass::Order() {
  Refresh();
  std::vector<WorldDrawable*> v;
  v.reserve(entries_.size());
  for (const Entry& e : entries_) v.push_back(e.drawable);
  return v;
}

}  // namespace hr
