#include "app/first_frame.h"

#include <sys/stat.h>
#include <unistd.h>

#include <charconv>
#include <cstdlib>
#include <cstring>

namespace purrlox {

void SignalFirstFrame() {
  static bool done = false;
  if (done) return;
  done = true;
  const char* value = std::getenv("PURRLOX_FIRST_FRAME_FD");
  if (!value) return;
  int fd = -1;
  auto [end, ec] = std::from_chars(value, value + std::strlen(value), fd);
  if (ec != std::errc() || *end != '\0' || fd < 3) return;
  // Only a pipe is written to, never a file or terminal the number might name.
  struct stat st {};
  if (fstat(fd, &st) != 0 || !S_ISFIFO(st.st_mode)) return;
  (void)!write(fd, "F", 1);
  close(fd);
}

}  // namespace purrlox
