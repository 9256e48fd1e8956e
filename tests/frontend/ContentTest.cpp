// The language-loading routine: what the text table holds after loads, missing and broken files.
#include <gtest/gtest.h>

#include "frontend/Content.h"
#include "frontend/ContentLoader.h"
#include "platform/core/GameObject.h"
#include "state/GamePlay.h"
#include "support/TestEngine.h"

namespace hr {
namespace {

// Drives ContentLoader::Download as a routine and checks the static text table that
// GamePlay::GetContent reads. A routine needs a component to run on, which is all this empty class
// provides. The table is already filled or emptied when StartRoutine returns, while the optional
// callback waits for the end of a frame. Tests therefore check the table at once and run frames
// only for the later step.
class Host : public Component {};

class ContentTest : public ::testing::Test {
 protected:
  void SetUp() override {
    assets.Write("settings.json", R"({"scenes": []})");
    // Files 0 and 1 share wd_1 but each has a key the other lacks, so leftovers of an earlier
    // language can be detected.
    assets.Write("text/Content_0.json", R"({"Items": [
      {"Key": "wd_1", "Content": "Backup file"},
      {"Key": "ntc_9", "Content": "Order complete!"}]})");
    assets.Write("text/Content_1.json", R"({"Items": [{"Key": "wd_1", "Content": "Резервная копия"},
      {"Key": "wd_13", "Content": "Взять кредит"}]})");
    // Valid JSON of the wrong shape: Items is an object where a list belongs.
    assets.Write("text/Content_2.json", R"({"Items": {"Key": "wd_1"}})");
    test::FreshEngine(data.path(), assets.path());
    host = GameObject::Create("Preset")->AddComponent<Host>();
  }
  test::TempDir assets, data;
  Host* host = nullptr;
};

TEST_F(ContentTest, ATwoItemResourceIsInPlaceWhenTheStartingCallReturns) {
  EXPECT_EQ(GamePlay::GetContent("ntc_9"), "");  // before any load
  host->StartRoutine(ContentLoader::Download(0));
  EXPECT_EQ(GamePlay::GetContent("ntc_9"), "Order complete!");
  EXPECT_EQ(GamePlay::GetContent("wd_1"), "Backup file");
  EXPECT_EQ(GamePlay::GetContent("wd_13"), "");
  EXPECT_EQ(GamePlay::GetContent(""), "");
  // The lookups of wd_13 and of the empty key above found nothing and must not have added entries.
  EXPECT_EQ(GamePlay::TextContent.size(), 2u);
}

TEST_F(ContentTest, ChangingTheLanguageTwiceKeepsOnlyTheSecondLanguage) {
  host->StartRoutine(ContentLoader::Download(1));
  // Starts before any frame has run, so the second load follows directly on the first and must
  // replace the table, not merge into it.
  host->StartRoutine(ContentLoader::Download(0));
  test::RunFrames(2);
  EXPECT_EQ(GamePlay::GetContent("wd_1"), "Backup file");
  EXPECT_EQ(GamePlay::GetContent("wd_13"), "");  // only Content_1 had it
  EXPECT_EQ(GamePlay::TextContent.size(), 2u);
}

TEST_F(ContentTest, TheFrameEndStepRunsAfterTheFrameWithTheNewTexts) {
  std::vector<std::string> captions;
  host->StartRoutine(ContentLoader::Download(1, [&] { captions.push_back(GamePlay::GetContent("wd_1")); }));
  EXPECT_TRUE(captions.empty());
  test::RunFrames(1);
  // The callback reads the table when it runs, so the caption proves that the new texts were in
  // place by then.
  EXPECT_EQ(captions, std::vector<std::string>{"Резервная копия"});
  EXPECT_EQ(host->RunningRoutineCount(), 0u);
}

TEST_F(ContentTest, AMissingResourceEmptiesTheTableAndLeavesTheRoutineWaiting) {
  host->StartRoutine(ContentLoader::Download(0));
  bool frameEnd = false;
  // SetUp writes no Content_7, so the texts loaded from file 0 must be cleared although nothing
  // replaces them.
  host->StartRoutine(ContentLoader::Download(7, [&] { frameEnd = true; }));
  EXPECT_TRUE(GamePlay::TextContent.empty());
  test::RunSeconds(2);
  EXPECT_TRUE(GamePlay::TextContent.empty());
  EXPECT_FALSE(frameEnd);
  // The one routine left is the failed load; the load of file 0 has finished.
  EXPECT_EQ(host->RunningRoutineCount(), 1u);
  // The file turning up later changes nothing: the lookup is not repeated.
  assets.Write("text/Content_7.json", R"({"Items": [{"Key": "wd_1", "Content": "late"}]})");
  test::RunSeconds(1);
  EXPECT_EQ(GamePlay::GetContent("wd_1"), "");
  GameObject::Destroy(&host->gameObject());  // the start-up scene ends: so does the wait
  test::RunFrames(1);
}

TEST_F(ContentTest, ABrokenResourceLeavesTextsEmptyAndNamesTheFile) {
  host->StartRoutine(ContentLoader::Download(2));
  EXPECT_TRUE(GamePlay::TextContent.empty());
  bool named = false;
  for (const std::string& l : Log::Lines()) named |= l.find("Content_2") != std::string::npos;
  EXPECT_TRUE(named);
}

TEST_F(ContentTest, TheRecordReadsAndWritesTheResourceForm) {
  Content c;
  // The unknown member Extra is accepted on reading and does not appear in the written form.
  ASSERT_TRUE(Content::FromJson(R"({"Items": [{"Key": "a", "Content": "x \"y\""}], "Extra": 1})", c));
  ASSERT_EQ(c.Items.size(), 1u);
  EXPECT_EQ(c.Items[0].Content, "x \"y\"");
  EXPECT_EQ(c.ToJson(), R"({"Items":[{"Key":"a","Content":"x \"y\""}]})");
  Content untouched = c;
  // Covers empty input, a list at the top, a number as key and a string for Items. Each must fail
  // and leave the one item already in the target alone.
  for (const char* bad : {"", "[]", R"({"Items": [{"Key": 3}]})", R"({"Items": "a"})"}) {
    EXPECT_FALSE(Content::FromJson(bad, untouched)) << bad;
    EXPECT_EQ(untouched.Items.size(), 1u) << bad;
  }
}

}  // namespace
}  // namespace hr
