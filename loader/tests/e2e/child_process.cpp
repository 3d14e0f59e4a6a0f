#include "loader/tests/e2e/child_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <map>

extern char** environ;

namespace tavrin::e2e {
namespace {

std::vector<std::string> ChildEnvironment(const TChildRun& run) {
  std::map<std::string, std::string> vars;
  for (char** entry = environ; *entry != nullptr; ++entry) {
    const std::string text = *entry;
    const size_t equals = text.find('=');
    if (equals != std::string::npos) vars[text.substr(0, equals)] = text.substr(equals + 1);
  }
  for (const auto& [name, value] : run.environment) {
    if (value) {
      vars[name] = *value;
    } else {
      vars.erase(name);
    }
  }
  std::vector<std::string> list;
  for (const auto& [name, value] : vars) list.push_back(name + "=" + value);
  return list;
}

std::vector<char*> Pointers(std::vector<std::string>& texts) {
  std::vector<char*> pointers;
  for (std::string& text : texts) pointers.push_back(text.data());
  pointers.push_back(nullptr);
  return pointers;
}

// Reads the captured pipes to their ends, so a child that fills one cannot
// stall, and waits until childFd, the child's pidfd, says that it has ended.
// A negative descriptor is left out. False when the time runs out first.
bool Drain(int outFd, int errFd, int childFd, TChildResult& result, int timeoutSeconds) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(timeoutSeconds);
  pollfd fds[3] = {{outFd, POLLIN, 0}, {errFd, POLLIN, 0}, {childFd, POLLIN, 0}};
  std::string* sinks[2] = {&result.out, &result.err};
  int open = 0;
  for (const pollfd& fd : fds) open += fd.fd >= 0 ? 1 : 0;
  while (open > 0) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) return false;
    const int ready = poll(fds, 3, static_cast<int>(left.count()));
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0) return false;
    for (int i = 0; i < 3; ++i) {
      if (fds[i].fd < 0 || fds[i].revents == 0) continue;
      if (i == 2) {
        fds[i].fd = -1;
        --open;
        continue;
      }
      char buffer[4096];
      const ssize_t n = read(fds[i].fd, buffer, sizeof buffer);
      if (n > 0) {
        sinks[i]->append(buffer, static_cast<size_t>(n));
      } else if (n == 0 || errno != EINTR) {
        fds[i].fd = -1;
        --open;
      }
    }
  }
  return true;
}

void CloseAll(const std::vector<int>& fds) {
  for (const int fd : fds) {
    if (fd >= 0) close(fd);
  }
}

}  // namespace

TChildResult RunChild(const TChildRun& run) {
  TChildResult result;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // This process's ends of the pipes that capture stdout and stderr, -1 where
  // there is none; and the child's ends, closed here once it has started.
  std::vector<int> readEnds = {-1, -1, -1};
  std::vector<int> childEnds;
  for (int fd = 0; fd < 3; ++fd) {
    const TStreamSetUp setUp = run.streams[static_cast<size_t>(fd)];
    if (setUp == TStreamSetUp::kClosed) {
      posix_spawn_file_actions_addclose(&actions, fd);
      continue;
    }
    if (setUp == TStreamSetUp::kUsual && fd == 0) {
      posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
      continue;
    }
    int ends[2];
    if (pipe2(ends, O_CLOEXEC) != 0) {
      posix_spawn_file_actions_destroy(&actions);
      CloseAll(readEnds);
      CloseAll(childEnds);
      result.failure = "pipe failed";
      return result;
    }
    posix_spawn_file_actions_adddup2(&actions, ends[1], fd);
    childEnds.push_back(ends[1]);
    if (setUp == TStreamSetUp::kReaderGone) {
      close(ends[0]);
    } else {
      readEnds[static_cast<size_t>(fd)] = ends[0];
    }
  }
  if (!run.workingDirectory.empty()) {
    posix_spawn_file_actions_addchdir_np(&actions, run.workingDirectory.c_str());
  }
  // A test runner that ignores or blocks SIGPIPE would otherwise hand that on
  // through exec, and hide a child that a broken pipe would end.
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  sigset_t signals;
  sigemptyset(&signals);
  sigaddset(&signals, SIGPIPE);
  posix_spawnattr_setsigdefault(&attributes, &signals);
  pthread_sigmask(SIG_SETMASK, nullptr, &signals);
  sigdelset(&signals, SIGPIPE);
  posix_spawnattr_setsigmask(&attributes, &signals);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);
  std::vector<std::string> argv = run.argv;
  std::vector<std::string> env = ChildEnvironment(run);
  std::vector<char*> argvPointers = Pointers(argv);
  std::vector<char*> envPointers = Pointers(env);
  pid_t pid = -1;
  const int spawned = posix_spawnp(&pid, argv[0].c_str(), &actions, &attributes,
                                   argvPointers.data(), envPointers.data());
  posix_spawnattr_destroy(&attributes);
  posix_spawn_file_actions_destroy(&actions);
  CloseAll(childEnds);
  if (spawned != 0) {
    result.failure = std::string("cannot start ") + argv[0] + ": " + std::strerror(spawned);
    CloseAll(readEnds);
    return result;
  }
  // The system call itself, as glibc 2.36's header declares the wrapper
  // without C linkage. Without a pidfd (a kernel before 5.3) a child that has
  // closed its captured streams, or has none, is waited for without a bound.
  const int childFd = static_cast<int>(syscall(SYS_pidfd_open, pid, 0));
  const bool drained = Drain(readEnds[1], readEnds[2], childFd, result, run.timeoutSeconds);
  CloseAll(readEnds);
  CloseAll({childFd});
  if (!drained) kill(pid, SIGKILL);
  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  if (!drained) {
    result.failure = "killed after " + std::to_string(run.timeoutSeconds) + " s";
  } else if (WIFEXITED(status)) {
    result.exitStatus = WEXITSTATUS(status);
  } else {
    result.failure = "ended by signal " + std::to_string(WTERMSIG(status));
  }
  return result;
}

}  // namespace tavrin::e2e
