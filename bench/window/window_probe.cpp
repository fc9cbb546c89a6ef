// Measures one run of a windowed program on the X display in DISPLAY: the
// time from its start to its first painted frame, its peak resident memory,
// and the CPU it uses while it idles. Prints "name=value" lines.
//
//   k52-window-probe TITLE IDLE_SECONDS -- PROGRAM [ARGS...]

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

// The visible client window titled `title`, from the window manager's list.
Window FindClient(Display* display, const char* title) {
  const Atom list = XInternAtom(display, "_NET_CLIENT_LIST", True);
  if (list == None) return None;
  Atom type;
  int format;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  Window found = None;
  if (XGetWindowProperty(display, DefaultRootWindow(display), list, 0, 1024, False, XA_WINDOW, &type, &format, &count,
                         &after, &data) == Success &&
      data) {
    const auto* windows = reinterpret_cast<const Window*>(data);
    for (unsigned long i = 0; i < count && found == None; ++i) {
      char* name = nullptr;
      if (XFetchName(display, windows[i], &name) && name) {
        if (std::strcmp(name, title) == 0) found = windows[i];
        XFree(name);
      }
    }
    XFree(data);
  }
  return found;
}

// Painted: the window shows more than one colour on a coarse grid.
bool Painted(Display* display, Window window) {
  XWindowAttributes attributes;
  if (!XGetWindowAttributes(display, window, &attributes) || attributes.map_state != IsViewable) return false;
  XImage* image = XGetImage(display, window, 0, 0, attributes.width, attributes.height, AllPlanes, ZPixmap);
  if (!image) return false;
  const unsigned long first = XGetPixel(image, 0, 0);
  int other = 0;
  for (int y = 0; y < attributes.height; y += 4)
    for (int x = 0; x < attributes.width; x += 4)
      if (XGetPixel(image, x, y) != first) ++other;
  XDestroyImage(image);
  return other > 100;
}

long ProcField(pid_t pid, const char* file, const char* key) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/" + file);
  for (std::string line; std::getline(in, line);)
    if (line.rfind(key, 0) == 0) return std::stol(line.substr(std::strlen(key)));
  return -1;
}

// Time on a CPU of all the process's threads, in nanoseconds: finer than
// the clock ticks of /proc/PID/stat.
double CpuNanoseconds(pid_t pid) {
  double total = 0;
  const std::filesystem::path tasks = "/proc/" + std::to_string(pid) + "/task";
  std::error_code error;
  for (const auto& task : std::filesystem::directory_iterator(tasks, error)) {
    std::ifstream in(task.path() / "schedstat");
    double onCpu = 0;
    if (in >> onCpu) total += onCpu;
  }
  return total;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 5 || std::strcmp(argv[3], "--") != 0) {
    std::fprintf(stderr, "usage: %s TITLE IDLE_SECONDS -- PROGRAM [ARGS...]\n", argv[0]);
    return 2;
  }
  const char* title = argv[1];
  const double idleSeconds = std::stod(argv[2]);
  Display* display = XOpenDisplay(nullptr);
  if (!display) {
    std::fprintf(stderr, "no X display\n");
    return 2;
  }
  const auto start = Clock::now();
  const pid_t pid = fork();
  if (pid == 0) {
    execvp(argv[4], argv + 4);
    _exit(127);
  }
  const auto deadline = start + std::chrono::seconds(20);
  std::optional<double> firstFrameMs;
  while (Clock::now() < deadline) {
    const Window window = FindClient(display, title);
    if (window != None && Painted(display, window)) {
      firstFrameMs = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
      break;
    }
    std::this_thread::sleep_for(std::chrono::microseconds(500));
  }
  int status = 0;
  if (!firstFrameMs) {
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
    std::fprintf(stderr, "%s showed no painted window\n", title);
    return 1;
  }
  // Settle, then measure the idle CPU over the given time.
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  const double cpuBefore = CpuNanoseconds(pid);
  const auto idleStart = Clock::now();
  std::this_thread::sleep_for(std::chrono::duration<double>(idleSeconds));
  const double idleTaken = std::chrono::duration<double>(Clock::now() - idleStart).count();
  const double cpu = CpuNanoseconds(pid) - cpuBefore;
  const long peakKb = ProcField(pid, "status", "VmHWM:");
  kill(pid, SIGTERM);
  waitpid(pid, &status, 0);
  XCloseDisplay(display);
  std::printf("first_frame_ms=%.1f\npeak_rss_kb=%ld\nidle_cpu_percent=%.3f\n", *firstFrameMs, peakKb,
              100.0 * cpu / 1e9 / idleTaken);
  return 0;
}
