#pragma once
#include <cstdint>
#include <vector>

#include "platform/scene/Reflect.h"

namespace hr {

class Image;
class Sprite;
class Text;

// The pages of a tip panel: each shows a speaking character (name and picture) and a line of
// text. The tip shows its first page when it starts and the next one on every tap; the tap after
// the last page closes the panel instance (the tip's parent). The page lists run in parallel:
// page p uses entry p of each, and CharList decides how many pages there are.
class Tip : public Component {
  HR_COMPONENT(Tip)

 public:
  Ref<Text> CharText;
  Ref<Text> TipText;
  Ref<Image> CharImage;
  std::vector<int32_t> CharList;  // per page: the character number ("chr_N" names it)
  std::vector<int32_t> TipList;   // per page: the text number ("tip_N")
  std::vector<Sprite*> CharSprite;  // per page: the character's picture
  int32_t ListIndex = 0;            // the next page to show

  void Start() override;
  void OnPointerClick(const PointerEvent&) override;

 private:
  // Shows page ListIndex and moves on, or closes the panel after the last page.
  void Next();
};

}  // namespace hr
