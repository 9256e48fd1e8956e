// Checks the authored texts: the twelve language files agree on their keys, every key that code
// or layouts use is present, and every GetContent label fits its text in every language.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <regex>
#include <set>

#include "frontend/Content.h"
#include "frontend/ContentLoader.h"
#include "frontend/GetContent.h"
#include "platform/scene/Asset.h"
#include "platform/scene/LayoutLoader.h"
#include "platform/scene/Resources.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "support/TestEngine.h"

namespace hr {
namespace {

namespace fs = std::filesystem;

constexpr int kLanguages = 12;
constexpr int kCategories = 7;   // cargo categories 0..6
constexpr int kOrders = 6;       // order positions 0..5
constexpr int kCharacters = 8;   // chr_0..chr_7
constexpr int kTips = 12;        // tip_0..tip_11

// Keys the code asks for by name or by family.
std::vector<std::string> FixedKeys() {
  std::vector<std::string> keys = {"wd_1", "wd_9", "wd_13", "wd_14", "wd_15", "ntc_0", "ntc_1", "wd_25",
                                   "wd_26", "wd_28", "wd_36", "wd_37", "wd_38", "wd_39", "wd_40", "wd_41",
                                   "ntc_7", "ntc_9", "ntc_12", "ntc_15", "ntc_16"};
  for (int c = 0; c < kCharacters; ++c) keys.push_back("chr_" + std::to_string(c));
  for (int t = 0; t < kTips; ++t) keys.push_back("tip_" + std::to_string(t));
  for (int k = 0; k < kCategories; ++k)
    for (int i = 0; i < kOrders; ++i) {
      keys.push_back(std::to_string(k) + "_msg_" + std::to_string(i));
      keys.push_back(std::to_string(k) + "_tsk_" + std::to_string(i));
    }
  return keys;
}

std::string SourceDir() { return (fs::path(HR_TEST_DIR).parent_path() / "src").string(); }

std::vector<fs::path> FilesIn(const fs::path& dir, const std::set<std::string>& extensions) {
  std::vector<fs::path> out;
  if (!fs::exists(dir)) return out;
  for (const auto& e : fs::recursive_directory_iterator(dir))
    if (e.is_regular_file() && extensions.count(e.path().extension().string())) out.push_back(e.path());
  std::sort(out.begin(), out.end());
  return out;
}

// Reports up to a screenful of problems in one failure.
void ExpectNone(const std::vector<std::string>& problems, const char* what) {
  if (problems.empty()) return;
  std::string list;
  for (size_t i = 0; i < problems.size() && i < 60; ++i) list += "\n  " + problems[i];
  if (problems.size() > 60) list += "\n  ... and " + std::to_string(problems.size() - 60) + " more";
  ADD_FAILURE() << problems.size() << " " << what << ":" << list;
}

class ContentCheckTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test::FreshEngine(data.path());
    for (int id = 0; id < kLanguages; ++id) {
      std::string name = ContentLoader::ResourceName(id);
      auto* resource = Engine::Get().resources().Load<TextAsset>(name);
      Content content;
      if (!resource) {
        loadProblems.push_back(name + ": missing");
      } else if (!Content::FromJson(resource->text, content)) {
        loadProblems.push_back(name + ": not a language resource");
      }
      for (const ContentItem& item : content.Items) {
        if (!languages[id].emplace(item.Key, item.Content).second) loadProblems.push_back(name + ": " + item.Key + " occurs twice");
        if (item.Key.empty() || item.Content.empty()) loadProblems.push_back(name + ": empty key or text at \"" + item.Key + "\"");
      }
    }
  }

  // Problems of a key that some user needs, in every language that lacks it.
  void RequireKey(const std::string& key, const std::string& user, std::vector<std::string>& problems) const {
    for (int id = 0; id < kLanguages; ++id)
      if (!languages[id].count(key)) problems.push_back(ContentLoader::ResourceName(id) + " lacks \"" + key + "\" (" + user + ")");
  }

  // Each scene's and template's object trees, built without running them.
  struct Layout {
    std::string file;
    std::vector<std::unique_ptr<GameObject>> roots;
  };
  std::vector<Layout> LoadLayouts(std::vector<std::string>& problems) const {
    std::vector<Layout> out;
    const std::string assets = Engine::Get().config().assetDir;
    for (const char* folder : {"scenes", "templates"}) {
      for (const fs::path& p : FilesIn(fs::path(assets) / folder, {".json"})) {
        std::string text;
        ReadTextFile(p.string(), text);
        Layout l{fs::relative(p, assets).string(), {}};
        try {
          if (std::string(folder) == "scenes") {
            l.roots = LayoutLoader::LoadScene(l.file, text);
          } else {
            // A template is placed on a canvas at run time; measure it on one.
            auto canvas = std::make_unique<GameObject>("Canvas");
            canvas->AddComponent<Canvas>();
            canvas->AdoptChild(LayoutLoader::LoadObject(l.file, text));
            l.roots.push_back(std::move(canvas));
          }
        } catch (const std::exception& e) {
          problems.push_back(std::string("cannot build: ") + e.what());
          continue;
        }
        out.push_back(std::move(l));
      }
    }
    return out;
  }

  // Text keys that layouts give components: fields with these names hold a key of the language files.
  static void RequireLayoutKeys(const Layout& l, const ContentCheckTest& self, std::vector<std::string>& problems) {
    std::vector<Component*> components;
    for (const auto& r : l.roots) r->GetComponentsInChildren(components, true);
    for (Component* c : components) {
      for (const FieldInfo* f : c->GetTypeInfo()->AllFields()) {
        if (f->type->kind != ValueKind::String || (f->name != "ContentKey" && f->name != "NameKey")) continue;
        const auto& key = *static_cast<const std::string*>(f->addr(static_cast<Object*>(c)));
        if (!key.empty()) self.RequireKey(key, l.file + ": " + c->gameObject().Path() + ": " + f->name, problems);
      }
    }
  }

  static std::vector<GetContent*> LabelsOf(const Layout& l) {
    std::vector<GetContent*> labels;
    for (const auto& r : l.roots) r->GetComponentsInChildren(labels, true);
    return labels;
  }

  test::TempDir data;
  std::map<std::string, std::string> languages[kLanguages];
  std::vector<std::string> loadProblems;
};

TEST_F(ContentCheckTest, EveryLanguageFileIsWellFormedAndHoldsTheSameKeys) {
  std::vector<std::string> problems = loadProblems;
  std::set<std::string> all;
  for (const auto& l : languages)
    for (const auto& [key, text] : l) all.insert(key);
  for (const std::string& key : all) RequireKey(key, "present in another language", problems);
  ExpectNone(problems, "problems in the language files");
}

TEST_F(ContentCheckTest, EveryKeyTheCodeAsksForIsPresent) {
  std::vector<std::string> problems;
  for (const std::string& key : FixedKeys()) RequireKey(key, "a key family of the game", problems);
  // Literal keys in the sources.
  const std::regex literal(R"re(GetContent\(\s*"([^"]*)"\s*\))re");
  for (const fs::path& p : FilesIn(SourceDir(), {".cpp", ".h"})) {
    std::string text;
    ReadTextFile(p.string(), text);
    for (auto it = std::sregex_iterator(text.begin(), text.end(), literal); it != std::sregex_iterator(); ++it)
      RequireKey((*it)[1], fs::relative(p, SourceDir()).string(), problems);
  }
  ExpectNone(problems, "keys missing");
}

TEST_F(ContentCheckTest, EveryKeyTheLayoutsNameIsPresent) {
  std::vector<std::string> problems;
  for (const Layout& l : LoadLayouts(problems)) RequireLayoutKeys(l, *this, problems);
  ExpectNone(problems, "keys missing");
}

TEST_F(ContentCheckTest, EveryLabelTextFitsInEveryLanguage) {
  std::vector<std::string> problems;
  std::vector<Layout> layouts = LoadLayouts(problems);
  // The narrowest and the widest screens the canvases scale to.
  const std::pair<int, int> screens[] = {{1024, 768}, {2520, 1080}};
  for (const Layout& l : layouts) {
    for (GetContent* label : LabelsOf(l)) {
      const std::string where = l.file + ": " + label->gameObject().Path();
      if (label->ContentKey.empty()) continue;  // an empty key shows nothing, by design
      Text* text = label->gameObject().GetComponent<Text>();
      if (!text) {
        problems.push_back(where + ": GetContent without a Text on the same object");
        continue;
      }
      for (auto [w, h] : screens) {
        UiSystem::Get().OverrideScreenSize(w, h);
        for (int id = 0; id < kLanguages; ++id) {
          auto it = languages[id].find(label->ContentKey);
          if (it == languages[id].end()) continue;
          text->text = it->second;
          if (!text->Fits())
            problems.push_back(where + " at " + std::to_string(w) + "x" + std::to_string(h) + ": \"" + it->second +
                               "\" (" + ContentLoader::ResourceName(id) + ") overflows its label");
        }
      }
    }
  }
  UiSystem::Get().OverrideScreenSize(0, 0);
  ExpectNone(problems, "label problems");
}

}  // namespace
}  // namespace hr
