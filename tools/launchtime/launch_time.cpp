// launch_time: how long a program takes from launch to its first drawn frame,
// and how much processor a running window uses.
//
//   launch_time [--runs N] -- PROGRAM ARGS...    launch to first frame, N times
//   launch_time --cpu WARM SECONDS -- PROGRAM... processor share of PROGRAM (all
//                                                threads) over SECONDS after WARM
//   launch_time --plain render|window|present FPS
//                                                the plain SDL yardsticks: start
//                                                video, fonts and images and draw
//                                                one offscreen frame; open a window
//                                                and show one frame; show cleared
//                                                frames at FPS until stopped
//
// The program marks its first frame by writing a byte to the pipe named in
// PURRLOX_FIRST_FRAME_FD; it is stopped (SIGTERM) once measured.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// Reports through the inherited pipe that a frame is done. It does nothing when the variable is
// unset, so the plain modes also run on their own.
void MarkFirstFrame() {
  const char* v = std::getenv("PURRLOX_FIRST_FRAME_FD");
  if (!v) return;
  int fd = std::atoi(v);
  struct stat st {};
  // Unparsable text becomes 0 through atoi, so the lower bound rejects it along with the standard
  // streams. The FIFO test keeps the byte out of an ordinary file or socket that happens to have
  // this number.
  if (fd < 3 || fstat(fd, &st) != 0 || !S_ISFIFO(st.st_mode)) return;
  (void)!write(fd, "F", 1);
  close(fd);
}

// The handler does nothing but set this flag; the frame loop polls it and then shuts SDL down in
// normal code.
volatile sig_atomic_t stop = 0;
void OnTerm(int) { stop = 1; }

int Plain(const std::string& mode, int fps) {
  signal(SIGTERM, OnTerm);
  if (mode == "render") {
    // The dummy driver lets video start without a display, and must be chosen before SDL_Init
    // reads it.
    SDL_setenv("SDL_VIDEODRIVER", "dummy", 1);
    if (SDL_Init(SDL_INIT_VIDEO) != 0 || TTF_Init() != 0 || IMG_Init(IMG_INIT_PNG) == 0) return 1;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 540, 960, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(s);
    SDL_SetRenderDrawColor(r, 155, 214, 122, 255);
    SDL_RenderClear(r);
    // SDL may queue draw commands, so the flush makes the clear really happen before the frame is
    // reported.
    SDL_RenderFlush(r);
    MarkFirstFrame();
    SDL_DestroyRenderer(r);
    SDL_FreeSurface(s);
    SDL_Quit();
    return 0;
  }
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
  SDL_Window* w = SDL_CreateWindow("plain", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 540, 960,
                                   SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  SDL_Renderer* r = w ? SDL_CreateRenderer(w, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC) : nullptr;
  if (!r && w) r = SDL_CreateRenderer(w, -1, SDL_RENDERER_SOFTWARE);
  if (!r) return 1;
  bool first = true;
  while (!stop) {
    Uint64 start = SDL_GetPerformanceCounter();
    SDL_Event ev;
    while (SDL_PollEvent(&ev))
      if (ev.type == SDL_QUIT) stop = 1;
    SDL_SetRenderDrawColor(r, 155, 214, 122, 255);
    SDL_RenderClear(r);
    SDL_RenderPresent(r);
    if (first) MarkFirstFrame();
    first = false;
    // Window mode needs just the first frame, then redraws at a slow pace until it is told to
    // stop.
    if (mode == "window") {
      SDL_Delay(50);
      continue;
    }
    double spent = static_cast<double>(SDL_GetPerformanceCounter() - start) / SDL_GetPerformanceFrequency();
    // The frame budget less the time already used: at 60 FPS with 3 ms spent, 16.7 - 3 leaves 13.7
    // ms, truncated to a 13 ms delay. If a vsync wait has used up the budget, nothing is added.
    double left = 1.0 / std::max(1, fps) - spent;
    if (left > 0.002) SDL_Delay(static_cast<Uint32>(left * 1000));
  }
  SDL_DestroyRenderer(r);
  SDL_DestroyWindow(w);
  SDL_Quit();
  return 0;
}

// Starts `argv` with the first-frame pipe; returns its pid and the pipe's read end.
pid_t Launch(char** argv, int& readFd) {
  int fds[2];
  if (pipe(fds) != 0) return -1;
  pid_t pid = fork();
  if (pid == 0) {
    close(fds[0]);
    setenv("PURRLOX_FIRST_FRAME_FD", std::to_string(fds[1]).c_str(), 1);
    // On success this does not return. The pipe's write end stays open across exec, which is how
    // the program can use the number set above.
    execvp(argv[0], argv);
    std::perror("launch_time: exec");
    _exit(127);
  }
  // The parent must drop its copy of the write end, or a program that exits without writing would
  // never give end-of-file and the reader would wait out its full timeout.
  close(fds[1]);
  readFd = fds[0];
  return pid;
}

// Asks politely, polls for up to about 2 seconds (100 x 20 ms), then kills. Both paths reap the
// child, so no zombie outlives a run.
void Stop(pid_t pid) {
  kill(pid, SIGTERM);
  for (int i = 0; i < 100; ++i) {
    int status = 0;
    if (waitpid(pid, &status, WNOHANG) == pid) return;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  kill(pid, SIGKILL);
  waitpid(pid, nullptr, 0);
}

// Seconds of processor (user and system, every thread) the process has used.
double CpuSeconds(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
  std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The program name sits in parentheses and may itself hold spaces or parentheses, so fields are
  // counted from the last one. Skipping two characters lands on field 3; user and system ticks are
  // fields 14 and 15. With 100 ticks a second, 150 + 50 ticks give 2.0 seconds.
  size_t close = all.rfind(')');
  if (close == std::string::npos) return -1;
  std::istringstream rest(all.substr(close + 2));
  std::string field;
  unsigned long long utime = 0, stime = 0;
  for (int i = 3; i <= 15 && rest >> field; ++i) {
    if (i == 14) utime = std::stoull(field);
    if (i == 15) stime = std::stoull(field);
  }
  return static_cast<double>(utime + stime) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

int Usage() {
  std::fprintf(stderr,
               "usage: launch_time [--runs N] -- PROGRAM ARGS...\n"
               "       launch_time --cpu WARM SECONDS -- PROGRAM ARGS...\n"
               "       launch_time --plain render|window|present FPS\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc >= 3 && std::strcmp(argv[1], "--plain") == 0)
    return Plain(argv[2], argc >= 4 ? std::atoi(argv[3]) : 60);
  int runs = 5, first = 0;
  // A negative warm-up means launch timing; --cpu with a warm-up of 0 still selects the processor
  // measurement.
  double warm = -1, seconds = 0;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--") == 0) {
      first = i + 1;
      break;
    }
    if (std::strcmp(argv[i], "--runs") == 0 && i + 1 < argc) {
      runs = std::max(1, std::atoi(argv[++i]));
    } else if (std::strcmp(argv[i], "--cpu") == 0 && i + 2 < argc) {
      warm = std::atof(argv[++i]);
      seconds = std::atof(argv[++i]);
    } else {
      return Usage();
    }
  }
  // Zero means no "--" was found; an index equal to argc means nothing followed it.
  if (first == 0 || first >= argc) return Usage();
  char** program = argv + first;

  if (warm >= 0) {
    int fd = -1;
    pid_t pid = Launch(program, fd);
    if (pid < 0) return 1;
    std::this_thread::sleep_for(std::chrono::duration<double>(warm));
    double c0 = CpuSeconds(pid);
    auto t0 = Clock::now();
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
    double c1 = CpuSeconds(pid);
    // Divides by measured time, since a sleep may overrun. Using 1.5 s of processor in 5 s prints
    // 30 %, and several busy threads can exceed 100 %.
    double wall = std::chrono::duration<double>(Clock::now() - t0).count();
    Stop(pid);
    close(fd);
    if (c0 < 0 || c1 < 0) {
      std::fprintf(stderr, "launch_time: the program ended early\n");
      return 1;
    }
    std::printf("cpu %.1f %% of a core over %.1f s\n", 100 * (c1 - c0) / wall, wall);
    return 0;
  }

  std::vector<double> ms;
  for (int i = 0; i < runs; ++i) {
    auto t0 = Clock::now();
    int fd = -1;
    pid_t pid = Launch(program, fd);
    if (pid < 0) return 1;
    pollfd p{fd, POLLIN, 0};
    char byte = 0;
    // Waits at most 20 seconds. A program that exits early also wakes poll, but read then returns
    // 0 and the run counts as failed.
    bool seen = poll(&p, 1, 20000) == 1 && read(fd, &byte, 1) == 1;
    double took = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
    close(fd);
    Stop(pid);
    if (!seen) {
      std::fprintf(stderr, "launch_time: no first frame from run %d\n", i + 1);
      return 1;
    }
    ms.push_back(took);
    std::printf("run %d: %.1f ms\n", i + 1, took);
  }
  std::vector<double> sorted = ms;
  std::sort(sorted.begin(), sorted.end());
  // There is at least one run, so these accesses are valid. Five runs take index 2 as the median;
  // four also take index 2, the upper of the middle pair.
  std::printf("min %.1f ms, median %.1f ms, max %.1f ms\n", sorted.front(), sorted[sorted.size() / 2], sorted.back());
  return 0;
}
