// Device services: overrides from the engine settings, language names, safe URL opening.
#include <gtest/gtest.h>

#include "platform/device/DeviceInfo.h"
#include "support/TestEngine.h"

namespace hr {
namespace {

// Resets the engine to headless settings that keep their data in the test's own folder. The adjust
// function runs last, so it can override the defaults set here; being a plain function pointer, it
// takes only lambdas without captures. Tests call this again to change settings midway.
Engine& EngineWith(const test::TempDir& d, void (*adjust)(EngineConfig&)) {
  EngineConfig c;
  c.headless = true;
  c.dataDir = d.path();
  adjust(c);
  Log::SetEcho(false);
  return Engine::Reset(c);
}

TEST(DeviceInfoTest, RefreshRateIsTheOverrideOrSixtyHeadless) {
  test::TempDir d;
  EngineWith(d, [](EngineConfig&) {});
  RefreshRate r = DeviceInfo::Get().refreshRate();
  EXPECT_EQ(r.num, 60);
  EXPECT_EQ(r.den, 1);
  // 60000/1001 is about 59.94 Hz. Numerator and denominator must both come through unchanged, as a
  // rounded rate would lose the fraction.
  EngineWith(d, [](EngineConfig& c) { c.refreshNum = 60000, c.refreshDen = 1001; });
  r = DeviceInfo::Get().refreshRate();
  EXPECT_EQ(r.num, 60000);
  EXPECT_EQ(r.den, 1001);
}

TEST(DeviceInfoTest, LanguageOverrideAndLocaleCodes) {
  test::TempDir d;
  // The override is matched without regard to case and reported in its listed spelling; a name
  // that is not listed becomes "Unknown".
  EngineWith(d, [](EngineConfig& c) { c.language = "polish"; });
  EXPECT_EQ(DeviceInfo::Get().language(), "Polish");
  EngineWith(d, [](EngineConfig& c) { c.language = "Klingon"; });
  EXPECT_EQ(DeviceInfo::Get().language(), "Unknown");
  struct Case {
    const char* code;
    const char* name;
  };
  // A region after an underscore or a hyphen is ignored, so "pt_BR" gives Portuguese and "cs-CZ"
  // gives Czech. An unlisted code and an empty one both give "Unknown".
  for (Case c : {Case{"en", "English"}, Case{"pt_BR", "Portuguese"}, Case{"uk", "Ukrainian"}, Case{"cs-CZ", "Czech"},
                 Case{"ja", "Unknown"}, Case{"", "Unknown"}}) {
    EXPECT_EQ(DeviceInfo::LanguageForCode(c.code), c.name) << c.code;
  }
}

TEST(DeviceInfoTest, NetworkOverrideWins) {
  test::TempDir d;
  EngineWith(d, [](EngineConfig& c) { c.network = 0; });
  EXPECT_FALSE(DeviceInfo::Get().networkReachable());
  EngineWith(d, [](EngineConfig& c) { c.network = 1; });
  EXPECT_TRUE(DeviceInfo::Get().networkReachable());
}

TEST(DeviceInfoTest, HeadlessOpenUrlRecordsWebAddressesAndRefusesOthers) {
  test::TempDir d;
  EngineWith(d, [](EngineConfig&) {});
  DeviceInfo& dev = DeviceInfo::Get();
  EXPECT_TRUE(dev.OpenURL("https://example.org/privacy"));
  EXPECT_EQ(dev.lastOpenedURL(), "https://example.org/privacy");
  EXPECT_FALSE(dev.OpenURL("file:///etc/passwd"));
  EXPECT_FALSE(dev.OpenURL("--help"));
  // Refused addresses must not overwrite the record, so the last accepted one is still there.
  EXPECT_EQ(dev.lastOpenedURL(), "https://example.org/privacy");
}

}  // namespace
}  // namespace hr
