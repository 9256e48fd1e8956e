#pragma once
// Runs a program as a child process for the benchmarks that measure whole runs: wall time from
// fork to exit, peak resident memory and, when asked, what it wrote to stderr.
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

namespace hr::bench {

struct ChildRun {
  bool ok = false;        // exited with status 0
  double seconds = 0;     // fork to exit
  long peakKiB = 0;       // largest resident set (ru_maxrss; at least the forking process's own)
  std::string errText;    // stderr, when captured
};

// `args[0]` is the program; `env` entries (NAME, VALUE) are set in the child only.
inline ChildRun RunChild(const std::vector<std::string>& args,
                         const std::vector<std::pair<std::string, std::string>>& env = {},
                         bool captureStderr = false) {
  ChildRun run;
  int pipeFd[2] = {-1, -1};
  if (captureStderr && ::pipe(pipeFd) != 0) return run;
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  const auto t0 = std::chrono::steady_clock::now();
  const pid_t pid = ::fork();
  if (pid == 0) {
    const int null = ::open("/dev/null", O_WRONLY);
    ::dup2(null, 1);
    ::dup2(captureStderr ? pipeFd[1] : null, 2);
    if (captureStderr) ::close(pipeFd[0]);
    for (const auto& [name, value] : env) ::setenv(name.c_str(), value.c_str(), 1);
    ::execv(argv[0], argv.data());
    ::_exit(127);
  }
  if (captureStderr) {
    ::close(pipeFd[1]);
    char buf[4096];
    for (ssize_t n; (n = ::read(pipeFd[0], buf, sizeof buf)) > 0;) run.errText.append(buf, static_cast<size_t>(n));
    ::close(pipeFd[0]);
  }
  int status = 0;
  rusage usage{};
  if (pid < 0 || ::wait4(pid, &status, 0, &usage) != pid) return run;
  run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  run.peakKiB = usage.ru_maxrss;
  run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  return run;
}

}  // namespace hr::bench
