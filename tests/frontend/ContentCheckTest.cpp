// Checks the authored texts: the twelve language files agree on their keys, every key that code
// or layouts use is present, and every label fits its text in every language; and that the check
// itself names such faults.
#include <gtest/gtest.h>

#include <algorithm>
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
#include "support/Problems.h"
#include "support/TestEngine.h"

namespace hr {
namespace {

namespace fs = std::filesystem;
using test::ExpectNone;

constexpr int kLanguages = 12;
constexpr int kFrench = 10;    // content id of French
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

// Labels that code fills from keys instead of a GetContent: the component type, its Text field,
// and the fixed keys it shows, the field of the component that holds its key, or a field holding
// a list of numbers, each a key after listPrefix ("tip_" and 3 give "tip_3").
struct CodeLabel {
  const char* type;
  const char* textField;
  std::vector<std::string> keys;
  const char* keyField;
  const char* listField = nullptr;
  const char* listPrefix = "";
};
// The keys "<category>_<infix>_<index>" of every order: seven categories, six orders each.
std::vector<std::string> OrderKeys(const char* infix, std::vector<std::string> more = {}) {
  for (int k = 0; k < 7; ++k)
    for (int i = 0; i < 6; ++i) more.push_back(std::to_string(k) + infix + std::to_string(i));
  return more;
}

const CodeLabel kCodeLabels[] = {
    {"PresetManager", "ReserveText", {"wd_1"}, nullptr},
    {"RecoverManager", "TitleText", {"ntc_15", "ntc_16"}, nullptr},
    {"VehicleLook", "NameText", {}, "NameKey"},
    {"CreditManager", "MessageText", {"ntc_0", "ntc_1"}, nullptr},
    {"CreditManager", "DescriptText", {"wd_9", "wd_15"}, nullptr},
    {"CreditManager", "ButtonText", {"wd_13", "wd_14"}, nullptr},
    {"GarageManager", "NameText", {"wd_25", "wd_26", "wd_28"}, nullptr},
    {"Tip", "CharText", {}, nullptr, "CharList", "chr_"},
    {"TaskManager", "ButtonText", {"wd_36", "wd_37", "wd_38", "wd_39"}, nullptr},
    {"TaskManager", "MessageText", OrderKeys("_msg_", {"ntc_7", "ntc_9", "ntc_12"}), nullptr},
    {"TaskManager", "TaskText", OrderKeys("_tsk_"), nullptr},
    {"TaskManager", "CharacterText", {"chr_0", "chr_4", "chr_5", "chr_6", "chr_7"}, nullptr},
    {"Tip", "TipText", {}, nullptr, "TipList", "tip_"},
};

const FieldInfo* FieldNamed(const Component& c, const std::string& name) {
  for (const FieldInfo* f : c.GetTypeInfo()->AllFields())
    if (f->name == name) return f;
  return nullptr;
}

class ContentCheckTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test::FreshEngine(data.path());
    ReadLanguages();
  }

  // The twelve language files of the engine's asset folder.
  void ReadLanguages() {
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

  std::vector<std::string> LanguageFileProblems() const {
    std::vector<std::string> problems = loadProblems;
    std::set<std::string> all;
    for (const auto& l : languages)
      for (const auto& [key, text] : l) all.insert(key);
    for (const std::string& key : all) RequireKey(key, "present in another language", problems);
    // French sets a no-break space before ! ? : ; so a wrapped line never starts with one.
    static const std::regex looseMark(" [!?:;]");
    for (const auto& [key, text] : languages[kFrench])
      if (std::regex_search(text, looseMark))
        problems.push_back(ContentLoader::ResourceName(kFrench) + ": \"" + key + "\" has a plain space before ! ? : or ;");
    return problems;
  }

  std::vector<std::string> LayoutKeyProblems() const {
    std::vector<std::string> problems;
    for (const Layout& l : LoadLayouts(problems)) RequireLayoutKeys(l, *this, problems);
    return problems;
  }

  // Every GetContent label and every label that code fills from a key, in every language, on the
  // narrowest and the widest screens the canvases scale to.
  std::vector<std::string> OverflowProblems() const {
    std::vector<std::string> problems;
    std::vector<Layout> layouts = LoadLayouts(problems);
    const std::pair<int, int> screens[] = {{1024, 768}, {2520, 1080}};
    for (const Layout& l : layouts) {
      for (auto& [text, keys, where] : LabelsWithKeys(l, problems)) {
        for (auto [w, h] : screens) {
          UiSystem::Get().OverrideScreenSize(w, h);
          for (const std::string& key : keys)
            for (int id = 0; id < kLanguages; ++id) {
              auto it = languages[id].find(key);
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
    return problems;
  }

  struct KeyedLabel {
    Text* text;
    std::vector<std::string> keys;
    std::string where;
  };
  static std::vector<KeyedLabel> LabelsWithKeys(const Layout& l, std::vector<std::string>& problems) {
    std::vector<KeyedLabel> out;
    for (GetContent* label : LabelsOf(l)) {
      const std::string where = l.file + ": " + label->gameObject().Path();
      if (label->ContentKey.empty()) continue;  // an empty key shows nothing, by design
      if (Text* text = label->gameObject().GetComponent<Text>())
        out.push_back({text, {label->ContentKey}, where});
      else
        problems.push_back(where + ": GetContent without a Text on the same object");
    }
    std::vector<Component*> components;
    for (const auto& r : l.roots) r->GetComponentsInChildren(components, true);
    for (Component* c : components) {
      for (const CodeLabel& code : kCodeLabels) {
        if (c->GetTypeInfo()->name != code.type) continue;
        const FieldInfo* textField = FieldNamed(*c, code.textField);
        if (!textField || textField->type->kind != ValueKind::ComponentRef) continue;
        auto* text = dynamic_cast<Text*>(static_cast<RefBase*>(textField->addr(static_cast<Object*>(c)))->GetObject());
        if (!text) continue;
        std::vector<std::string> keys = code.keys;
        if (const FieldInfo* keyField = code.keyField ? FieldNamed(*c, code.keyField) : nullptr)
          keys.push_back(*static_cast<const std::string*>(keyField->addr(static_cast<Object*>(c))));
        const FieldInfo* listField = code.listField ? FieldNamed(*c, code.listField) : nullptr;
        if (listField && listField->type->kind == ValueKind::List && listField->type->elem->kind == ValueKind::Int)
          for (int32_t n : *static_cast<const std::vector<int32_t>*>(listField->addr(static_cast<Object*>(c))))
            keys.push_back(code.listPrefix + std::to_string(n));
        out.push_back({text, keys, l.file + ": " + c->gameObject().Path() + ": " + code.type + "." + code.textField});
      }
    }
    return out;
  }

  test::TempDir data;
  std::map<std::string, std::string> languages[kLanguages];
  std::vector<std::string> loadProblems;
};

TEST_F(ContentCheckTest, EveryLanguageFileIsWellFormedAndHoldsTheSameKeys) {
  ExpectNone(LanguageFileProblems(), "problems in the language files");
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

TEST_F(ContentCheckTest, EveryKeyTheLayoutsNameIsPresent) { ExpectNone(LayoutKeyProblems(), "keys missing"); }

TEST_F(ContentCheckTest, EveryLabelTextFitsInEveryLanguage) { ExpectNone(OverflowProblems(), "label problems"); }

// The check itself, on a small folder with one fault of each kind: it must name each fault and
// nothing else (so a check that measured nothing, or flagged everything, fails here).
class ContentCheckFaultsTest : public ContentCheckTest {
 protected:
  void SetUp() override {
    assets.Write("settings.json", R"({"scenes": ["Check"]})");
    assets.Write("scenes/Check.json", R"({"objects": [
      {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"name": "Caption", "rect": {"sizeDelta": [200, 40]},
         "components": [{"type": "Text", "fontSize": 24, "wrapping": false}, {"type": "GetContent", "ContentKey": "wd_38"}]},
        {"name": "Unknown", "rect": {"sizeDelta": [200, 40]},
         "components": [{"type": "Text"}, {"type": "GetContent", "ContentKey": "zz_1"}]},
        {"name": "Plate", "rect": {"sizeDelta": [200, 40]}, "components": [{"type": "Text", "fontSize": 24, "wrapping": false}]}]},
      {"name": "Look", "components": [{"type": "VehicleLook", "NameKey": "wd_38", "NameText": "/Canvas/Plate:Text"}]}]})");
    for (int id = 0; id < kLanguages; ++id) {
      std::string items = R"({"Key": "wd_1", "Content": "Backup file"})";
      if (id == 3) items += R"(, {"Key": "wd_38", "Content": "A caption far too long for its small label"})";
      else if (id != 5) items += R"(, {"Key": "wd_38", "Content": "Load"})";
      assets.Write("text/" + ContentLoader::ResourceName(id) + ".json", R"({"Items": [)" + items + "]}");
    }
    test::FreshEngine(data.path(), assets.path());
    ReadLanguages();
  }
  test::TempDir assets;
};

TEST_F(ContentCheckFaultsTest, NamesAKeyMissingFromOneLanguageAndATextOverflowingItsLabel) {
  EXPECT_EQ(LanguageFileProblems(), std::vector<std::string>{"Content_5 lacks \"wd_38\" (present in another language)"});

  std::vector<std::string> keys = LayoutKeyProblems();
  EXPECT_EQ(keys.size(), 2u + kLanguages);  // wd_38 in Content_5 for the caption and the plate, zz_1 everywhere
  EXPECT_EQ(std::count_if(keys.begin(), keys.end(), [](const std::string& p) { return p.find("\"zz_1\"") != std::string::npos; }),
            kLanguages);
  EXPECT_EQ(std::count_if(keys.begin(), keys.end(), [](const std::string& p) { return p.find("Content_5 lacks \"wd_38\"") == 0; }), 2);

  std::vector<std::string> overflows = OverflowProblems();
  // The one long text, on each of the two screens, in the GetContent caption and in the name
  // plate that code fills.
  ASSERT_EQ(overflows.size(), 4u);
  for (const std::string& p : overflows) EXPECT_NE(p.find("(Content_3) overflows"), std::string::npos) << p;
  EXPECT_EQ(overflows[0].find("scenes/Check.json: /Canvas/Caption at "), 0u) << overflows[0];
  EXPECT_EQ(overflows[2].find("scenes/Check.json: /Look: VehicleLook.NameText at "), 0u) << overflows[2];
}

}  // namespace
}  // namespace hr
