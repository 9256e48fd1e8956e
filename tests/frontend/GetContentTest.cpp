// The GetContent label: its text comes from the loaded language when it first starts.
#include <gtest/gtest.h>

#include "frontend/ContentLoader.h"
#include "frontend/GetContent.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"
#include "support/TestEngine.h"

namespace hr {
namespace {

// Pins down the moment at which a label reads its text. The fixture stores key wd_1 in languages 0
// and 4 and supplies a component to run the download routine on. Each test adds labels, with or
// without a download begun first, and runs frames so that they start; a label that has started
// keeps what it found then.
class Host : public Component {};

class GetContentTest : public ::testing::Test {
 protected:
  void SetUp() override {
    assets.Write("settings.json", R"({"scenes": []})");
    assets.Write("text/Content_0.json", R"({"Items": [{"Key": "wd_1", "Content": "Backup file"}]})");
    assets.Write("text/Content_4.json", R"({"Items": [{"Key": "wd_1", "Content": "Sicherungsdatei"}]})");
    test::FreshEngine(data.path(), assets.path());
    host = GameObject::Create("Preset")->AddComponent<Host>();
  }
  static Text* Label(const std::string& key) {
    GameObject* o = GameObject::Create("Label_" + key);
    auto* text = o->AddComponent<Text>();
    // Differs from every expected result, so an empty text in a test shows that the component
    // wrote it.
    text->text = "layout text";
    // The key can be set after the component is added because the label first looks at it in the
    // next frame.
    o->AddComponent<GetContent>()->ContentKey = key;
    return text;
  }
  test::TempDir assets, data;
  Host* host = nullptr;
};

TEST_F(GetContentTest, LabelsShowTheirKeysTextAndEmptyForEmptyOrMissingKeys) {
  host->StartRoutine(ContentLoader::Download(0));
  Text* known = Label("wd_1");
  Text* empty = Label("");
  Text* missing = Label("wd_99");
  test::RunFrames(1);
  EXPECT_EQ(known->text, "Backup file");
  EXPECT_EQ(empty->text, "");
  EXPECT_EQ(missing->text, "");
}

TEST_F(GetContentTest, ALanguageChangeReachesOnlyLabelsStartedAfterIt) {
  host->StartRoutine(ContentLoader::Download(0));
  Text* early = Label("wd_1");
  test::RunFrames(1);
  host->StartRoutine(ContentLoader::Download(4));
  Text* late = Label("wd_1");
  test::RunFrames(1);
  EXPECT_EQ(early->text, "Backup file");
  EXPECT_EQ(late->text, "Sicherungsdatei");
}

TEST_F(GetContentTest, ALabelBeforeAnyLoadIsEmpty) {
  Text* label = Label("wd_1");
  test::RunFrames(1);
  EXPECT_EQ(label->text, "");
}

}  // namespace
}  // namespace hr
