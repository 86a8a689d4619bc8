// The real purrlox-cloud binary for driver sessions: started on a free local port
// with its own SQLite file, stopped, paused or killed by the test.
#pragma once
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

namespace testing_support {

class CloudServerProcess {
 public:
  // `port` 0 picks a free one.
  CloudServerProcess(const std::filesystem::path& db, int port = 0) {
    int pipeFds[2];
    if (pipe(pipeFds) != 0) return;
    pid = fork();
    if (pid == 0) {
      dup2(pipeFds[1], STDOUT_FILENO);
      close(pipeFds[0]);
      close(pipeFds[1]);
      const std::string dbArg = db.string(), portArg = std::to_string(port);
      execl(PURRLOX_CLOUD_BINARY, PURRLOX_CLOUD_BINARY, "--db", dbArg.c_str(), "--port", portArg.c_str(), "--quiet",
            static_cast<char*>(nullptr));
      _exit(127);
    }
    close(pipeFds[1]);
    FILE* out = fdopen(pipeFds[0], "r");
    char line[128] = {0};
    if (out && std::fgets(line, sizeof line, out)) std::sscanf(line, "listening on %d", &boundPort);
    if (out) std::fclose(out);
  }
  ~CloudServerProcess() { Kill(); }
  CloudServerProcess(const CloudServerProcess&) = delete;
  CloudServerProcess& operator=(const CloudServerProcess&) = delete;

  int Port() const { return boundPort; }
  std::string Url() const { return "http://127.0.0.1:" + std::to_string(boundPort); }
  // Stops answering (the process is frozen; connections wait).
  void Pause() {
    if (pid > 0) kill(pid, SIGSTOP);
  }
  // Ends the process at once, whatever it was doing.
  void Kill() {
    if (pid <= 0) return;
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    pid = -1;
  }

 private:
  pid_t pid = -1;
  int boundPort = -1;
};

}  // namespace testing_support
