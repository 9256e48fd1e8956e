/*
 * Steps through parallel page lists with ListIndex as the only progress state. Start and every tap
 * go through Next, which either fills the widgets and advances or destroys the panel.
 */
#include "messages/Tip.h"

#include <string>

#include "platform/core/Log.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "state/GamePlay.h"

namespace hr {

HR_REGISTER_COMPONENT(Tip, Component) {
  t.Field("CharText", &Tip::CharText);
  t.Field("TipText", &Tip::TipText);
  t.Field("CharImage", &Tip::CharImage);
  t.Field("CharList", &Tip::CharList);
  t.Field("TipList", &Tip::TipList);
  t.Field("CharSprite", &Tip::CharSprite);
  t.Field("ListIndex", &Tip::ListIndex);
}

void Tip::Start() {
  // A mismatch is only logged, since Next checks each list's size before it reads from it.
  if (TipList.size() != CharList.size() || CharSprite.size() != CharList.size())
    Log::Error(gameObject().Path() + ": Tip has " + std::to_string(CharList.size()) + " characters, " +
               std::to_string(TipList.size()) + " texts and " + std::to_string(CharSprite.size()) +
               " pictures; the pages a list lacks keep what the last page showed");
  Next();
}

void Tip::OnPointerClick(const PointerEvent&) { Next(); }

// With two characters, Start shows page 0 and the first tap page 1; the second tap finds ListIndex
// 2 and closes. An empty CharList therefore closes the panel already in Start.
void Tip::Next() {
  if (ListIndex < 0 || static_cast<size_t>(ListIndex) >= CharList.size()) {
    // A tip placed as a root closes itself rather than staying over the scene for good.
    GameObject* panel = gameObject().parent();
    GameObject::Destroy(panel ? panel : &gameObject());
    return;
  }
  const size_t p = static_cast<size_t>(ListIndex);
  if (Text* name = CharText.get()) name->text = GamePlay::GetContent("chr_" + std::to_string(CharList[p]));
  if (Text* line = TipText.get(); line && p < TipList.size())
    line->text = GamePlay::GetContent("tip_" + std::to_string(TipList[p]));
  if (Image* picture = CharImage.get(); picture && p < CharSprite.size()) picture->sprite = CharSprite[p];
  ++ListIndex;
}

}  // namespace hr
