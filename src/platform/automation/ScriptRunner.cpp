#include "platform/automation/ScriptRunner.h"

#include <cstdio>
#include <map>
#include <sstream>

#include "platform/core/Engine.h"

namespace hr {
namespace {
struct Command {
  int args;
  ScriptRunner::Handler handler;
};
std::map<std::string, Command>& Commands() {
  static std::map<std::string, Command> c;
  return c;
}
}  // namespace

void ScriptRunner::Register(const std::string& verb, int args, Handler handler) {
  Commands()[verb] = {args, std::move(handler)};
}

bool ScriptRunner::Context::Expect(bool ok, const std::string& what, const std::string& got) {
  if (ok) {
    std::printf("ok %s\n", what.c_str());
  } else {
    std::printf("FAIL %s (got %s)\n", what.c_str(), got.c_str());
  }
  std::fflush(stdout);
  return ok;
}

bool ScriptRunner::Context::Fail(const std::string& message) {
  std::printf("FAIL %s\n", message.c_str());
  std::fflush(stdout);
  return false;
}

void ScriptRunner::Context::Frame() { runner.AdvanceFrame(); }

ScriptRunner::ScriptRunner(std::function<void()> frame, std::function<void()> boot)
    : frame_(std::move(frame)), boot_(std::move(boot)) {}

void ScriptRunner::AdvanceFrame() {
  if (!booted_) {
    booted_ = true;
    boot_();
  }
  frame_();
}

std::vector<std::string> ScriptRunner::Split(const std::string& line) {
  std::vector<std::string> out;
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
    if (i >= line.size()) break;
    std::string w;
    if (line[i] == '"') {
      ++i;
      while (i < line.size() && line[i] != '"') {
        if (line[i] == '\\' && i + 1 < line.size()) ++i;  // \" and \\ inside quotes
        w += line[i++];
      }
      ++i;
    } else {
      while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') w += line[i++];
    }
    out.push_back(w);
  }
  return out;
}

int ScriptRunner::Run(const std::string& text, const std::string& file) {
  std::istringstream in(text);
  std::string line;
  int lineNo = 0;
  Context ctx{*this};
  while (std::getline(in, line)) {
    ++lineNo;
    if (size_t hash = line.find('#'); hash != std::string::npos && line.find('"') > hash) line = line.substr(0, hash);
    std::vector<std::string> words = Split(line);
    if (words.empty()) continue;
    const Command* cmd = nullptr;
    size_t verbWords = 0;
    if (words.size() >= 2) {
      auto it = Commands().find(words[0] + " " + words[1]);
      if (it != Commands().end()) { cmd = &it->second; verbWords = 2; }
    }
    if (!cmd) {
      auto it = Commands().find(words[0]);
      if (it != Commands().end()) { cmd = &it->second; verbWords = 1; }
    }
    const std::string where = file + ":" + std::to_string(lineNo);
    if (!cmd) return ctx.Fail(where + ": unknown command \"" + words[0] + "\""), 1;
    std::vector<std::string> args(words.begin() + static_cast<long>(verbWords), words.end());
    if (cmd->args >= 0 && static_cast<int>(args.size()) != cmd->args)
      return ctx.Fail(where + ": \"" + line + "\" takes " + std::to_string(cmd->args) + " argument(s)"), 1;
    if (!cmd->handler(ctx, args)) {
      std::printf("  at %s\n", where.c_str());
      return 1;
    }
    if (Engine::Get().QuitRequested()) break;
  }
  return 0;
}

}  // namespace hr
