// Text labels: glyph coverage for every language the game ships, rendering only on change,
// and the size queries the content check relies on.
#include "platform/ui/FontCache.h"
#include "platform/ui/Text.h"
#include "UiTestSupport.h"

namespace hr::test {
namespace {

class TextTest : public UiTest {
 protected:
  Text* Label(const std::string& s, Vector2 size, int fontSize = 24) {
    GameObject* o = GameObject::Create("Label", MakeCanvas("Canvas"));
    o->AddComponent<RectTransform>()->sizeDelta = size;
    auto* t = o->AddComponent<Text>();
    t->text = s;
    t->fontSize = fontSize;
    return t;
  }
};

std::vector<uint32_t> Codepoints(std::string_view s) {
  std::vector<uint32_t> out;
  for (size_t i = 0; i < s.size();) {
    unsigned char c = s[i];
    int n = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
    uint32_t cp = n == 1 ? c : c & (0x7F >> n);
    for (int k = 1; k < n; ++k) cp = (cp << 6) | (s[i + k] & 0x3F);
    out.push_back(cp);
    i += n;
  }
  return out;
}

TEST_F(TextTest, FontHasEveryLetterOfTheTwelveLanguages) {
  FontCache& fonts = UiSystem::Get().fonts();
  struct Case { const char* language; const char* letters; };
  const Case cases[] = {
      {"Russian", "АБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯабвгдеёжзийклмнопрстуфхцчшщъыьэюя"},
      {"Ukrainian", "ҐЄІЇґєіїʼ"},
      {"Czech", "ÁČĎÉĚÍŇÓŘŠŤÚŮÝŽáčďéěíňóřšťúůýž"},
      {"Polish", "ĄĆĘŁŃÓŚŹŻąćęłńóśźż"},
      {"Turkish", "ÇĞİÖŞÜçğıöşü"},
      {"German", "ÄÖÜäöüß"},
      {"French", "ÀÂÆÇÈÉÊËÎÏÔŒÙÛÜŸàâæçèéêëîïôœùûüÿ«»"},
      {"Spanish", "ÁÉÍÑÓÚÜáéíñóúü¡¿"},
      {"Portuguese", "ÀÁÂÃÇÉÊÍÓÔÕÚàáâãçéêíóôõú"},
      {"Italian", "ÀÈÉÌÒÙàèéìòù"},
      {"Dutch", "ĲĳËÏëï"},
      {"English and signs", "ABCXYZabcxyz0123456789$€%+-–—…№"},
  };
  for (const Case& c : cases)
    for (uint32_t cp : Codepoints(c.letters)) EXPECT_TRUE(fonts.HasGlyph(cp)) << c.language << " U+" << std::hex << cp;

  // And they come out as ink, not empty boxes of nothing.
  TextLines lines = fonts.Layout(32, "Привет, żółw, ğüş", 0, 1);
  TextRaster r = fonts.Render(32, lines, 0);
  ASSERT_GT(r.width, 0);
  int inked = 0;
  for (size_t i = 3; i < r.rgba.size(); i += 4) inked += r.rgba[i] > 128;
  EXPECT_GT(inked, 200);
}

TEST_F(TextTest, RendersOnlyWhenTextSizeOrWrapWidthChange) {
  Text* t = Label("Спидометр", {300, 60});
  RunFrames(3);
  EXPECT_EQ(t->renderCount(), 1);
  t->color = Color(1, 0, 0, 0.5f);  // tint only
  t->gameObject().GetComponent<RectTransform>()->anchoredPosition = {40, 40};
  RunFrames(2);
  EXPECT_EQ(t->renderCount(), 1);
  t->text = "Спидометр";  // the same text again
  RunFrames(1);
  EXPECT_EQ(t->renderCount(), 1);
  t->text = "Tachometer";
  RunFrames(2);
  EXPECT_EQ(t->renderCount(), 2);
  t->fontSize = 30;
  RunFrames(2);
  EXPECT_EQ(t->renderCount(), 3);
  t->gameObject().GetComponent<RectTransform>()->sizeDelta = {200, 60};  // new wrap width
  RunFrames(2);
  EXPECT_EQ(t->renderCount(), 4);
  t->wrapping = false;
  RunFrames(1);
  EXPECT_EQ(t->renderCount(), 5);
  t->gameObject().GetComponent<RectTransform>()->sizeDelta = {260, 60};  // unwrapped: width is no matter
  RunFrames(2);
  EXPECT_EQ(t->renderCount(), 5);
}

TEST_F(TextTest, PreferredSizeFitsAndShrinks) {
  Text* t = Label("Долгая дорога домой", {600, 40});
  Vector2 one = t->PreferredSize();
  EXPECT_GT(one.x, 150);
  EXPECT_LT(one.y, 40);
  EXPECT_TRUE(t->Fits());
  // Wrapped into a narrow label: more lines, taller than it is.
  Vector2 wrapped = t->PreferredSize(120);
  EXPECT_LE(wrapped.x, 120);
  EXPECT_GT(wrapped.y, 2 * one.y);
  t->gameObject().GetComponent<RectTransform>()->sizeDelta = {120, 40};
  EXPECT_FALSE(t->Fits());
  // Shrinking finds a size that fits, unless the floor is too high.
  t->autoShrink = true;
  t->minFontSize = 6;
  EXPECT_LT(t->FittedFontSize(), 24);
  EXPECT_TRUE(t->Fits());
  t->minFontSize = 22;
  EXPECT_FALSE(t->Fits());
  // A runaway label stays within what a texture can hold.
  TextRaster huge = UiSystem::Get().fonts().Render(400, UiSystem::Get().fonts().Layout(400, std::string(60, 'W'), 0, 1), 1);
  EXPECT_EQ(huge.width, 4096);
  EXPECT_EQ(huge.rgba.size(), static_cast<size_t>(huge.width) * huge.height * 4);
  // A single word too long for the line is broken inside, never lost.
  t->autoShrink = false;
  t->text = "Weltmeisterschaftsqualifikation";
  EXPECT_LE(t->PreferredSize(100).x, 100);
  EXPECT_GT(t->PreferredSize(100).y, one.y);
}

TEST(TextFontTest, MissingFontIsReportedAndNeverFits) {
  TempDir dir;
  EngineConfig c;
  c.dataDir = dir.path();
  c.fontDir = dir.path();  // no font here
  Log::SetEcho(false);
  Log::ClearLines();
  Engine::Reset(c);
  GameObject* o = GameObject::Create("Label", GameObject::Create("Canvas"));
  o->AddComponent<RectTransform>()->sizeDelta = {400, 100};
  auto* t = o->AddComponent<Text>();
  t->text = "Hello";
  EXPECT_FALSE(t->Fits());
  RunFrames(1);
  ASSERT_FALSE(Log::Lines().empty());
  EXPECT_NE(Log::Lines().back().find("cannot open font"), std::string::npos);
}

}  // namespace
}  // namespace hr::test
