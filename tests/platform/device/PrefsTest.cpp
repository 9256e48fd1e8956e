// The preferences store: values, atomic replacement, the backup copy, damaged and hostile files,
// the size limit, and a store that survives being killed mid-write.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <sys/stat.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <random>
#include <thread>

#include "platform/core/Log.h"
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

// What the backup copy holds, read as a store.
int32_t BackupValue(const Prefs& p) {
  std::string text;
  std::map<std::string, std::variant<int32_t, std::string>> values;
  if (!AtomicFile::Read(p.backupPath(), text) || !Prefs::Parse(text, values) || !values.count("v")) return -1;
  return std::get<int32_t>(values["v"]);
}

bool Logged(const std::string& words) {
  for (auto& l : Log::Lines())
    if (l.find(words) != std::string::npos) return true;
  return false;
}

// A damaged file falls back to the backup copy. After such a launch the damaged file must not
// become the backup: a second damage would then lose everything.
TEST(PrefsTest, DamagedFileFallsBackToTheBackupCopyWhichOnlyEverHoldsAGoodFile) {
  test::TempDir dir;
  {
    Prefs p(dir.path());
    p.SetInt("v", 1);
    p.Save();
    p.SetInt("v", 2);
    p.Save();  // the file with v = 1 is now the backup copy
  }
  dir.Write("prefs.json", "{\"v\": 2, \"trunc");
  {
    Prefs p(dir.path());
    EXPECT_FALSE(p.LostOnOpen());
    ASSERT_EQ(p.GetInt("v"), 1);
    p.SetInt("v", 3);
    ASSERT_TRUE(p.Save());
    EXPECT_EQ(BackupValue(p), 1);
  }
  dir.Write("prefs.json", "{\"v\": 3, \"trunc");
  Prefs p(dir.path());
  EXPECT_FALSE(p.LostOnOpen());
  EXPECT_EQ(p.GetInt("v"), 1);
  EXPECT_EQ(CountFiles(dir.path(), "prefs.json.unreadable-"), 2);  // both damaged files kept
  // Once a good file has been written, the next write keeps it as the backup again.
  p.SetInt("v", 4);
  p.Save();
  p.SetInt("v", 5);
  p.Save();
  EXPECT_EQ(BackupValue(p), 4);
}

struct DamageCase {
  const char* name;
  std::function<void(const test::TempDir&)> damage;
  const char* reason;  // in the log line
};

// Each damaged file is refused quickly, with its reason in the log, and never blocks start-up.
// With a good backup the store opens from it; without one it starts empty. Nothing is deleted.
TEST(PrefsTest, DamagedFilesAreRefusedWithTheReason) {
  auto write = [](const char* text) { return [=](const test::TempDir& d) { d.Write("prefs.json", text); }; };
  const DamageCase cases[] = {
      {"truncated", write("{\"v\": 2, \"trunc"), "not JSON"},
      {"an array", write("[1, 2]"), "not a JSON object"},
      {"a nested value", write("{\"v\": [2]}"), "\"v\" is neither an integer nor a text"},
      {"an integer too large", write("{\"v\": 2147483648}"), "\"v\" is outside the 32-bit range"},
      {"half a megabyte of '['",
       [](const test::TempDir& d) { d.Write("prefs.json", std::string(Prefs::kMaxFileBytes / 2, '[')); },
       "nested deeper than 64 levels at byte 64"},
      {"a valid store over the size limit",
       [](const test::TempDir& d) {
         d.Write("prefs.json", "{\"v\": 2, \"big\": \"" + std::string(Prefs::kMaxFileBytes, 'x') + "\"}");
       },
       "larger than the limit of 1048576 bytes"},
      {"a pipe", [](const test::TempDir& d) { ::mkfifo((d / "prefs.json").c_str(), 0600); }, "not a regular file"},
      {"a folder", [](const test::TempDir& d) { std::filesystem::create_directory(d / "prefs.json"); },
       "not a regular file"},
  };
  for (const DamageCase& c : cases) {
    for (bool goodBackup : {true, false}) {
      SCOPED_TRACE(std::string(c.name) + (goodBackup ? ", good backup" : ", no backup"));
      auto prepare = [&](const test::TempDir& d) {
        if (goodBackup) d.Write("prefs.json.bak", "{\"v\": 1}");
        c.damage(d);
      };
      {
        test::TempDir probe;
        prepare(probe);
        ASSERT_TRUE(test::FinishesWithin(5, [&] { return Prefs(probe.path()).HasKey("v") == goodBackup; }));
      }
      test::TempDir dir;
      prepare(dir);
      Log::ClearLines();
      Prefs p(dir.path());
      EXPECT_TRUE(Logged("prefs.json is unreadable: " + std::string(c.reason)));
      EXPECT_EQ(p.LostOnOpen(), !goodBackup);
      EXPECT_EQ(p.GetInt("v", -1), goodBackup ? 1 : -1);
      EXPECT_FALSE(AtomicFile::Exists(dir / "prefs.json"));
      EXPECT_EQ(CountFiles(dir.path(), "prefs.json.unreadable-"), 1);
      p.SetInt("v", 7);
      ASSERT_TRUE(p.Save());
      EXPECT_EQ(Prefs(dir.path()).GetInt("v"), 7);
    }
  }
}

TEST(PrefsTest, AnUnreadableBackupCopyIsReported) {
  test::TempDir dir;
  dir.Write("prefs.json", "garbage");
  ASSERT_EQ(::mkfifo((dir / "prefs.json.bak").c_str(), 0600), 0);
  ASSERT_TRUE(test::FinishesWithin(5, [&] { return Prefs(dir.path()).LostOnOpen(); }));
  dir.Write("prefs.json", "garbage");
  ::mkfifo((dir / "prefs.json.bak").c_str(), 0600);
  Log::ClearLines();
  EXPECT_TRUE(Prefs(dir.path()).LostOnOpen());
  EXPECT_TRUE(Logged("prefs.json.bak is unreadable: not a regular file"));
}

// Reading and writing share one limit: the largest store that may be written reads back, and one
// byte more is not written at all, leaving the last file.
TEST(PrefsTest, AStoreOverTheSizeLimitIsNotWritten) {
  test::TempDir dir;
  Prefs p(dir.path());
  p.SetString("big", "");
  const size_t overhead = p.Serialize().size();
  const std::string largest(Prefs::kMaxFileBytes - overhead, 'x');
  p.SetString("big", largest);
  ASSERT_EQ(p.Serialize().size(), Prefs::kMaxFileBytes);
  ASSERT_TRUE(p.Save());
  EXPECT_EQ(Prefs(dir.path()).GetString("big"), largest);

  Log::ClearLines();
  p.SetString("big", largest + "x");
  EXPECT_FALSE(p.Save());
  EXPECT_TRUE(Logged("prefs: not written: the store takes 1048577 bytes, over the limit of 1048576"));
  EXPECT_TRUE(p.HasUnsavedChanges());
  Prefs again(dir.path());
  EXPECT_FALSE(again.LostOnOpen());
  EXPECT_EQ(again.GetString("big"), largest);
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
