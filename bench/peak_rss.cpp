// Runs a command and reports how it ended and its peak resident size:
//   peak_rss COMMAND [ARGUMENT...]
// prints "status N" (or "signal N") and "max_rss_kib N" on stdout; the
// command's own streams pass through.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: peak_rss COMMAND [ARGUMENT...]\n");
    return 2;
  }
  std::fflush(stdout);
  const pid_t child = fork();
  if (child < 0) {
    std::perror("fork");
    return 2;
  }
  if (child == 0) {
    execvp(argv[1], argv + 1);
    std::perror(argv[1]);
    _exit(127);
  }
  int status = 0;
  rusage usage{};
  while (wait4(child, &status, 0, &usage) < 0) {
    if (errno != EINTR) {
      std::perror("wait4");
      return 2;
    }
  }
  if (WIFEXITED(status)) {
    std::printf("status %d\n", WEXITSTATUS(status));
  } else {
    std::printf("signal %d\n", WTERMSIG(status));
  }
  std::printf("max_rss_kib %ld\n", usage.ru_maxrss);
  return 0;
}
