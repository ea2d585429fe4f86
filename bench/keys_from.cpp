// keys_from FILE PROGRAM [ARG...]: runs PROGRAM with FILE as its standard
// input, in place of this process. The whole-process timings start every
// command through it, /bin/true included, so that none pays for a shell and
// all pay the same small cost of one more exec.
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: keys_from FILE PROGRAM [ARG...]\n");
    return 2;
  }
  const int fd = ::open(argv[1], O_RDONLY | O_CLOEXEC);
  if (fd < 0 || ::dup2(fd, STDIN_FILENO) < 0) {
    std::perror(argv[1]);
    return 2;
  }
  ::execv(argv[2], argv + 2);
  std::perror(argv[2]);
  return 2;
}
