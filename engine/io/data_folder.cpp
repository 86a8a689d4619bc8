/*
 * Reads, writes, lists and removes files below a root folder, reporting failures as an Error,
 * false or an empty list. Text is written to a temporary file named after the process id, then
 * renamed over the target. RemoveStaleTemporaries recognises those names and deletes the ones
 * whose process is gone, while MoveAside keeps a short numbered history of files set aside.
 */
#include "engine/io/data_folder.h"

#include <fcntl.h>
#include <signal.h>
#include <algorithm>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

namespace engine {
namespace fs = std::filesystem;

namespace {
void (*afterWriteHook)(const fs::path&) = nullptr;

std::string ErrnoText(const std::string& what, const fs::path& p) {
  return what + " " + p.string() + ": " + std::strerror(errno);
}
}  // namespace

void SetAfterWriteHook(void (*hook)(const fs::path& path)) { afterWriteHook = hook; }

Result<void> WriteFileAtomic(const fs::path& path, const std::string& text) {
  std::error_code ec;
  // A failure here is not reported by itself; the open below then fails and gives the reason.
  if (path.has_parent_path()) fs::create_directories(path.parent_path(), ec);
  fs::path tmp = path;
  // Being in the target's own folder keeps the rename within one file system, where it replaces
  // the file in one step. The process id keeps two running copies from sharing a temporary.
  tmp += ".tmp" + std::to_string(::getpid());
  int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return Error{ErrnoText("cannot create", tmp)};
  size_t done = 0;
  while (done < text.size()) {
    ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      // The message is built before close and unlink, as either may change errno.
      Error e{ErrnoText("cannot write", tmp)};
      ::close(fd);
      ::unlink(tmp.c_str());
      return e;
    }
    // write may take fewer bytes than asked: of 10 bytes it may take 6, and the next pass sends
    // the last 4 from offset 6.
    done += static_cast<size_t>(n);
  }
  // The data reaches the disk before the rename, so even a power cut leaves the old
  // or the new contents. The folder itself is not synced: losing the rename then
  // only means the old contents come back.
  if (::fsync(fd) != 0 || ::close(fd) != 0) {
    Error e{ErrnoText("cannot flush", tmp)};
    ::unlink(tmp.c_str());
    return e;
  }
  if (::rename(tmp.c_str(), path.c_str()) != 0) {
    Error e{ErrnoText("cannot replace", path)};
    ::unlink(tmp.c_str());
    return e;
  }
  // Runs only after a successful rename, on whichever thread did the write.
  if (afterWriteHook) afterWriteHook(path);
  return {};
}

Result<std::string> ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return Error{"cannot open " + path.string()};
  std::ostringstream ss;
  ss << in.rdbuf();
  // An empty file sets the fail state on ss, not on in, so it reads as an empty string rather than
  // an error.
  if (in.bad()) return Error{"cannot read " + path.string()};
  return ss.str();
}

DataFolder::DataFolder(fs::path r) : root(std::move(r)) {}

fs::path DataFolder::DefaultRoot() {
  // A variable that is set but empty counts as unset.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return fs::path(xdg) / "purrlox";
  if (const char* home = std::getenv("HOME"); home && *home) return fs::path(home) / ".local/share/purrlox";
  return fs::path(".purrlox");
}

// Pass relative paths only: joining an absolute one discards root.
fs::path DataFolder::Full(const std::string& relative) const { return root / relative; }

bool DataFolder::Exists(const std::string& relative) const {
  std::error_code ec;
  return fs::is_regular_file(Full(relative), ec);
}

bool DataFolder::DirectoryExists(const std::string& relative) const {
  std::error_code ec;
  return fs::is_directory(Full(relative), ec);
}

Result<void> DataFolder::CreateDirectory(const std::string& relative) const {
  std::error_code ec;
  fs::create_directories(Full(relative), ec);
  if (ec) return Error{"cannot create folder " + Full(relative).string() + ": " + ec.message()};
  return {};
}

Result<std::string> DataFolder::ReadText(const std::string& relative) const { return ReadFile(Full(relative)); }

Result<void> DataFolder::WriteText(const std::string& relative, const std::string& text) const {
  return WriteFileAtomic(Full(relative), text);
}

Result<void> DataFolder::Remove(const std::string& relative) const {
  std::error_code ec;
  // Removing a file that doesn't exist leaves ec clear, so it counts as success.
  fs::remove(Full(relative), ec);
  if (ec) return Error{"cannot remove " + Full(relative).string() + ": " + ec.message()};
  return {};
}

std::vector<std::string> DataFolder::List(const std::string& relative, const std::string& suffix) const {
  std::vector<std::string> names;
  std::error_code ec;
  // A folder that can't be opened sets ec, which ends the loop at once and gives an empty list.
  for (fs::directory_iterator it(Full(relative), ec), end; !ec && it != end; it.increment(ec)) {
    if (!it->is_regular_file(ec)) continue;
    std::string name = it->path().filename().string();
    if (name.size() >= suffix.size() && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0)
      names.push_back(name);
  }
  // Directory iteration has no defined order; sorting makes the result repeatable.
  std::sort(names.begin(), names.end());
  return names;
}

Result<std::string> DataFolder::MoveAside(const std::string& relative, int keep) const {
  std::error_code ec;
  const fs::path base = Full(relative);
  const std::string aside = base.string() + ".corrupt";
  // Shift older copies: .corrupt.(keep-2) -> .corrupt.(keep-1), ..., .corrupt -> .corrupt.1
  if (keep > 1) {
    fs::remove(aside + "." + std::to_string(keep - 1), ec);
    // Goes from the highest number down so that no copy overwrites one not yet moved. With keep =
    // 3, .2 is removed, .1 becomes .2 and .corrupt becomes .1.
    for (int i = keep - 2; i >= 1; --i) {
      fs::path from = aside + "." + std::to_string(i);
      if (fs::exists(from, ec)) fs::rename(from, aside + "." + std::to_string(i + 1), ec);
    }
    if (fs::exists(aside, ec)) fs::rename(aside, aside + ".1", ec);
  }
  // This call resets ec, so failed shifts above don't affect the result; only this rename does.
  fs::rename(base, aside, ec);
  if (ec) return Error{"cannot move aside " + base.string() + ": " + ec.message()};
  return relative + ".corrupt";
}

int DataFolder::RemoveStaleTemporaries(const std::string& relative) const {
  int removed = 0;
  std::error_code ec;
  const pid_t self = ::getpid();
  for (fs::directory_iterator it(Full(relative), ec), end; !ec && it != end; it.increment(ec)) {
    // The loop condition tests ec, so a separate code lets the scan go on past an entry that
    // fails.
    std::error_code fileEc;
    if (!it->is_regular_file(fileEc)) continue;
    const std::string name = it->path().filename().string();
    const size_t at = name.rfind(".tmp");
    if (at == std::string::npos || at + 4 >= name.size()) continue;
    const std::string digits = name.substr(at + 4);
    // For "a.json.tmp1234" the digits are "1234". At most nine digits keeps the number within a
    // 32-bit int.
    if (digits.size() > 9 || digits.find_first_not_of("0123456789") != std::string::npos) continue;
    const pid_t pid = static_cast<pid_t>(std::stol(digits));
    // A live writer (this process, or another copy of the game on the same folder) may still rename it.
    if (pid == self || (pid > 0 && (::kill(pid, 0) == 0 || errno == EPERM))) continue;
    if (fs::remove(it->path(), fileEc)) ++removed;
  }
  return removed;
}

}  // namespace engine
