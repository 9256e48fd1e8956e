// The preferences store: values, atomic replacement, the backup copy, and a store that survives
// being killed mid-write.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <random>
#include <thread>

#include "platform/device/AtomicFile.h"
#include "platform/device/Prefs.h"
#include "support/TestEngine.h"

namespace hr {
namespace {

std::string Payload(int32_t n) {
  std::string s;
  for (int i = 0; i < 2000; ++i) s += std::to_string(n);  // a few kB, so writes take a while
  return s;
}

int CountFiles(const std::string& dir, const std::string& prefix) {
  int n = 0;
  for (auto& e : std::filesystem::directory_iterator(dir)) n += e.path().filename().string().rfind(prefix, 0) == 0;
  return n;
}

TEST(PrefsTest, IntegersAndTextsByKey) {
  test::TempDir dir;
  Prefs p(dir.path());
  EXPECT_FALSE(p.HasKey("Content"));
  EXPECT_EQ(p.GetInt("Content", 5), 5);
  p.SetInt("Content", 3);
  p.SetString("GD2024", "{\"a\":\"ü\"}");
  EXPECT_EQ(p.GetInt("Content"), 3);
  EXPECT_EQ(p.GetString("Content", "x"), "x");  // an integer key is not a text
  EXPECT_TRUE(p.HasUnsavedChanges());
  ASSERT_TRUE(p.Save());
  p.DeleteKey("Content");
  p.Save();
  Prefs again(dir.path());
  EXPECT_FALSE(again.HasKey("Content"));
  EXPECT_EQ(again.GetString("GD2024"), "{\"a\":\"ü\"}");
  EXPECT_FALSE(again.LostOnOpen());
}

TEST(PrefsTest, PauseAndQuitWriteOnlyUnwrittenChanges) {
  test::TempDir dir;
  Prefs p(dir.path());
  p.OnApplicationPause();
  EXPECT_FALSE(AtomicFile::Exists(p.filePath()));
  p.SetInt("COPPA", 1);  // stored without an explicit write
  p.OnApplicationQuit();
  EXPECT_EQ(Prefs(dir.path()).GetInt("COPPA"), 1);
}

TEST(PrefsTest, DamagedFileFallsBackToTheBackupCopy) {
  test::TempDir dir;
  {
    Prefs p(dir.path());
    p.SetInt("v", 1);
    p.Save();
    p.SetInt("v", 2);
    p.Save();  // the file with v = 1 is now the backup copy
  }
  dir.Write("prefs.json", "{\"v\": 2, \"trunc");
  Prefs p(dir.path());
  EXPECT_FALSE(p.LostOnOpen());
  EXPECT_EQ(p.GetInt("v"), 1);
}

TEST(PrefsTest, BothDamagedStartsEmptyAndKeepsBothAside) {
  test::TempDir dir;
  dir.Write("prefs.json", "garbage");
  dir.Write("prefs.json.bak", "[1, 2]");
  Prefs p(dir.path());
  EXPECT_TRUE(p.LostOnOpen());
  EXPECT_FALSE(p.HasKey("v"));
  EXPECT_FALSE(AtomicFile::Exists(dir / "prefs.json"));
  EXPECT_EQ(CountFiles(dir.path(), "prefs.json.unreadable-"), 1);
  EXPECT_EQ(CountFiles(dir.path(), "prefs.json.bak.unreadable-"), 1);
  // The next launch is a normal one again.
  p.SetInt("v", 3);
  p.Save();
  EXPECT_FALSE(Prefs(dir.path()).LostOnOpen());
}

TEST(PrefsTest, SurvivesBeingKilledWhileWriting) {
  test::TempDir dir;
  std::mt19937 rng(12345);
  int32_t last = -1;
  const int kKills = 200;
  int sawNew = 0;
  for (int k = 0; k < kKills; ++k) {
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      Prefs p(dir.path());
      for (int32_t n = p.GetInt("counter", 0) + 1;; ++n) {
        p.SetInt("counter", n);
        p.SetString("payload", Payload(n));
        p.Save();
      }
    }
    std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution<int>(0, 4000)(rng)));
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    Prefs p(dir.path());
    ASSERT_FALSE(p.LostOnOpen()) << "kill " << k;
    int32_t n = p.GetInt("counter", 0);
    ASSERT_GE(n, last < 0 ? 0 : last) << "went back in time at kill " << k;
    if (n > 0) {
      ASSERT_EQ(p.GetString("payload"), Payload(n)) << "torn content at kill " << k;
    }
    sawNew += n != last;
    last = n;
  }
  std::printf("killed the writer %d times; the store opened every time (%d times with newer content)\n", kKills, sawNew);
}

}  // namespace
}  // namespace hr
