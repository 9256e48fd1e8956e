// The road rig templates as loaded (their bases and overrides applied): every object, its active
// flag and transform and every registered field of every component, in the registry's text form,
// against a dump kept under tests/fixtures/rigs. tools/rig_layout.py writes the templates; the
// dump shows that a change of how it writes them changed nothing the game loads.
//
// Siblings are listed by name: which of them a base holds and which an instance adds decides
// their order in the file, not what the rig is. Components keep their order.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/scene/Reflect.h"
#include "platform/scene/Resources.h"
#include "platform/scene/Template.h"
#include "platform/scene/ValueText.h"
#include "support/TestEngine.h"

namespace hr {
namespace {

namespace fs = std::filesystem;

void DumpObject(const GameObject& o, std::ostream& out) {
  const Transform& t = o.transform();
  const Vector3 p = t.localPosition(), s = t.localScale();
  const float r = t.localRotation();
  out << o.Path() << " active=" << (o.activeSelf() ? "true" : "false") << " tag=" << o.tag() << " layer=" << o.layer()
      << " position=" << ValueText::Format(ValueTypeOf<Vector3>(), &p)
      << " rotation=" << ValueText::Format(ValueTypeOf<float>(), &r)
      << " scale=" << ValueText::Format(ValueTypeOf<Vector3>(), &s) << "\n";
  for (size_t i = 0; i < o.componentCount(); ++i) {
    Component* c = o.GetComponentAt(i);
    const TypeInfo* type = c->GetTypeInfo();
    out << "  " << (type ? type->name : "?") << " enabled=" << (c->enabled() ? "true" : "false") << "\n";
    if (!type) continue;
    for (const FieldInfo* f : type->AllFields())
      out << "    " << f->name << " = " << ValueText::Format(*f->type, f->addr(static_cast<Object*>(c))) << "\n";
  }
  std::vector<const GameObject*> children;
  for (size_t i = 0; i < o.childCount(); ++i) children.push_back(o.GetChild(i));
  std::stable_sort(children.begin(), children.end(),
                   [](const GameObject* a, const GameObject* b) { return a->name() < b->name(); });
  for (const GameObject* c : children) DumpObject(*c, out);
}

std::string Dump(const std::string& name) {
  auto copy = Engine::Get().resources().Load<Template>(name)->Clone();
  std::ostringstream out;
  DumpObject(*copy, out);
  return out.str();
}

std::vector<std::string> RigNames() {
  std::vector<std::string> names;
  for (int v = 0; v <= 11; ++v) names.push_back("Vehicle_" + std::to_string(v));
  for (int t = 1; t <= 6; ++t) names.push_back("Trailer_" + std::to_string(t));
  return names;
}

std::string ReadText(const fs::path& p) {
  std::ifstream in(p);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// On a difference the loaded tree is written next to the test binary's data folder, to compare
// with (or, for a deliberate change, copy over) the kept one.
TEST(RigTemplateTree, EveryRigLoadsTheTreeKeptInTheFixtures) {
  test::TempDir data;
  test::FreshEngine(data.path());
  const fs::path kept = fs::path(HR_TEST_DIR) / "fixtures" / "rigs";
  const fs::path written = fs::temp_directory_path() / "hr_rig_trees";
  fs::create_directories(written);
  for (const std::string& name : RigNames()) {
    SCOPED_TRACE(name);
    const std::string dump = Dump(name);
    const std::string want = fs::exists(kept / (name + ".txt")) ? ReadText(kept / (name + ".txt")) : "";
    if (dump == want) continue;
    std::ofstream(written / (name + ".txt")) << dump;
    if (want.empty()) {
      ADD_FAILURE() << "no kept tree " << (kept / (name + ".txt")) << "; the loaded one is in " << (written / (name + ".txt"));
      continue;
    }
    std::istringstream a(dump), b(want);
    std::string la, lb;
    int line = 0;
    while (true) {
      const bool ga = static_cast<bool>(std::getline(a, la)), gb = static_cast<bool>(std::getline(b, lb));
      ++line;
      if (!ga && !gb) break;
      if (!ga || !gb || la != lb) {
        ADD_FAILURE() << "line " << line << ": loaded \"" << (ga ? la : "(end)") << "\", kept \""
                      << (gb ? lb : "(end)") << "\"; the loaded tree is in " << (written / (name + ".txt"));
        break;
      }
    }
  }
}

}  // namespace
}  // namespace hr
