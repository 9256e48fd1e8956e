/*
 * Prepares a screen of sample controls, then reports what is done to them. Start fills the text
 * table if it is empty, locks the listed buttons, gives one button its action, and reads the
 * language resources one by one for their name and sample line. Those reads go into a local
 * Content, so the current language in GamePlay::TextContent is not disturbed. Pressed and SetFill
 * answer the controls' calls afterwards.
 */
#include "frontend/ShowcaseScreen.h"

#include <algorithm>

#include "frontend/ActionButton.h"
#include "frontend/Content.h"
#include "frontend/ContentLoader.h"
#include "platform/core/Engine.h"
#include "platform/scene/Asset.h"
#include "platform/scene/Resources.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "state/GamePlay.h"

namespace hr {

HR_REGISTER_COMPONENT(ShowcaseScreen, Component) {
  t.Field("ContentID", &ShowcaseScreen::ContentID);
  t.Field("IgnoredButtons", &ShowcaseScreen::IgnoredButtons);
  t.Field("CodeButton", &ShowcaseScreen::CodeButton);
  t.Field("PressText", &ShowcaseScreen::PressText);
  t.Field("LanguageNames", &ShowcaseScreen::LanguageNames);
  t.Field("LanguageSamples", &ShowcaseScreen::LanguageSamples);
  t.Field("LiveFills", &ShowcaseScreen::LiveFills);
  t.Op("Pressed", &ShowcaseScreen::Pressed);
  t.Op("SetFill", &ShowcaseScreen::SetFill);
}

namespace {
// One item of a language file without loading it as the current language.
std::string TextOf(const Content& content, const std::string& key) {
  // The first match wins, and an absent key gives an empty text.
  for (const ContentItem& item : content.Items)
    if (item.Key == key) return item.Content;
  return {};
}
}  // namespace

void ShowcaseScreen::Start() {
  // Opened directly (not after start-up): load a language before the captions start.
  if (GamePlay::TextContent.empty()) StartRoutine(ContentLoader::Download(ContentID));
  for (const Ref<TouchButton>& b : IgnoredButtons)
    if (b) b->Ignore(true);
  if (CodeButton) CodeButton->ButtonEvent = [this] { Pressed("ActionButton"); };
  // Runs to the end of the longer list, so each list is checked against its own length below.
  for (size_t i = 0; i < std::max(LanguageNames.size(), LanguageSamples.size()); ++i) {
    auto* resource = Engine::Get().resources().Load<TextAsset>(ContentLoader::ResourceName(static_cast<int32_t>(i)));
    Content content;
    // A missing or unreadable resource skips just this language, and its labels keep the text they
    // had.
    if (!resource || !Content::FromJson(resource->text, content)) continue;
    if (i < LanguageNames.size() && LanguageNames[i]) LanguageNames[i]->text = TextOf(content, "lng");
    if (i < LanguageSamples.size() && LanguageSamples[i]) LanguageSamples[i]->text = TextOf(content, "smp");
  }
}

void ShowcaseScreen::Pressed(const std::string& control) {
  // Counted even without a label; the first press shows (1).
  ++presses_;
  if (PressText) PressText->text = "Pressed: " + control + " (" + std::to_string(presses_) + ")";
}

void ShowcaseScreen::SetFill(float amount) {
  for (const Ref<Image>& image : LiveFills)
    if (image) image->fillAmount = amount;
}

}  // namespace hr
