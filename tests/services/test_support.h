// Shared helpers of the services tests: a fresh data folder per test, draining the
// main-thread queue until something has arrived, and a tiny local HTTP server.
#pragma once
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/main_thread_queue.h"
#include "engine/io/data_folder.h"

namespace services_test {

// A data folder in a new temporary directory, removed afterwards.
class TempFolder {
 public:
  TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "purrlox-svc-XXXXXX").string();
    root = mkdtemp(pattern.data());
  }
  ~TempFolder() {
    std::error_code ec;
    std::filesystem::remove_all(root, ec);
  }
  engine::DataFolder Folder() const { return engine::DataFolder(root); }
  std::filesystem::path root;
};

// Drains `queue` on this thread until `done()` holds or `seconds` of wall-clock time pass.
template <typename Pred>
bool DrainUntil(engine::MainThreadQueue& queue, Pred done, double seconds = 5) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  for (;;) {
    queue.Drain();
    if (done()) return true;
    if (std::chrono::steady_clock::now() >= end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

// Keeps draining for `seconds` (to show that nothing more arrives).
inline void DrainFor(engine::MainThreadQueue& queue, double seconds) {
  (void)DrainUntil(queue, [] { return false; }, seconds);
}

// Waits without draining until the queue holds work.
inline bool WaitPending(engine::MainThreadQueue& queue, double seconds = 5) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (queue.Pending() == 0) {
    if (std::chrono::steady_clock::now() >= end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

// Answers every request on 127.0.0.1 with one fixed status and body, and keeps the
// bodies it received. A silent server accepts connections and never answers.
class TinyHttpServer {
 public:
  enum class Mode { Answer, Silent };

  TinyHttpServer(int status, std::string body, Mode mode = Mode::Answer)
      : status(status), body(std::move(body)), mode(mode) {
    listener = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;
    ::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::listen(listener, 16);
    socklen_t length = sizeof address;
    ::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length);
    port = ntohs(address.sin_port);
    thread = std::thread([this] { Serve(); });
  }
  ~TinyHttpServer() {
    stop = true;
    thread.join();
    for (int c : held) ::close(c);
    ::close(listener);
  }
  std::string Url() const { return "http://127.0.0.1:" + std::to_string(port) + "/"; }
  std::vector<std::string> Bodies() {
    std::lock_guard<std::mutex> lock(mutex);
    return bodies;
  }

 private:
  void Serve() {
    while (!stop) {
      pollfd p{listener, POLLIN, 0};
      if (::poll(&p, 1, 20) <= 0) continue;
      int c = ::accept(listener, nullptr, nullptr);
      if (c < 0) continue;
      if (mode == Mode::Silent) {
        held.push_back(c);
        continue;
      }
      Answer(c);
      ::close(c);
    }
  }
  void Answer(int c) {
    std::string in;
    char buffer[4096];
    size_t headerEnd = std::string::npos;
    size_t contentLength = 0;
    while (!stop) {
      pollfd p{c, POLLIN, 0};
      if (::poll(&p, 1, 20) <= 0) continue;
      ssize_t n = ::recv(c, buffer, sizeof buffer, 0);
      if (n <= 0) break;
      in.append(buffer, static_cast<size_t>(n));
      if (headerEnd == std::string::npos && (headerEnd = in.find("\r\n\r\n")) != std::string::npos) {
        const size_t at = in.find("Content-Length: ");
        if (at != std::string::npos && at < headerEnd) contentLength = std::strtoul(in.c_str() + at + 16, nullptr, 10);
      }
      if (headerEnd != std::string::npos && in.size() >= headerEnd + 4 + contentLength) break;
    }
    if (headerEnd != std::string::npos) {
      std::lock_guard<std::mutex> lock(mutex);
      if (contentLength) bodies.push_back(in.substr(headerEnd + 4, contentLength));
    }
    const std::string out = "HTTP/1.1 " + std::to_string(status) + " X\r\nContent-Length: " +
                            std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
    ::send(c, out.data(), out.size(), MSG_NOSIGNAL);
  }

  const int status;
  const std::string body;
  const Mode mode;
  int listener = -1;
  int port = 0;
  std::atomic<bool> stop{false};
  std::vector<int> held;
  std::mutex mutex;
  std::vector<std::string> bodies;
  std::thread thread;
};

}  // namespace services_test
