// Measures how long programs take from their start until their main window is mapped, and
// their peak resident memory, on the X display in $DISPLAY. The main window is the first
// top-level window transient for no other: a box that a program shows at start-up (a report
// over its main window) does not count, unless --box before a program asks to wait for that box
// after the main window: the time until the program's start-up report shows. Runs the programs
// interleaved, several times each, so that a slow phase of the machine hits all of them alike.
//
// Usage: launch_and_wait RUNS [--box] NAME=PROGRAM [[--box] NAME=PROGRAM ...]
// Prints one line per program: name, median and min milliseconds, median peak RSS in KiB.

#include <X11/Xlib.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

struct Program
{
    std::string name;
    std::string path;
    bool untilBox = false;
    std::vector<double> milliseconds;
    std::vector<long> peakKiB;
};

using Clock = std::chrono::steady_clock;

// A window gone before it is looked at is no main window; the default handler would end this
// program instead.
int IgnoreXError(Display*, XErrorEvent*)
{
    return 0;
}

// A main window is transient for no other window; a box is transient for one.
bool IsTransient(Display* display, Window window, bool transient)
{
    XWindowAttributes attributes;
    Window transientFor = None;
    return XGetWindowAttributes(display, window, &attributes) != 0 &&
           (XGetTransientForHint(display, window, &transientFor) != 0) == transient;
}

// Waits for a MapNotify of a main window among the direct children of the root window (no
// window manager runs), then lets the program settle for a moment so that its peak memory
// includes the first paint and any box shown after it.
bool RunOnce(Display* display, Program& program)
{
    const Clock::time_point start = Clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        execl(program.path.c_str(), program.path.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    if (pid < 0)
        return false;

    bool mapped = false;
    bool mainMapped = false;
    bool boxMapped = false;
    const Clock::time_point deadline = start + std::chrono::seconds(20);
    while (!mapped && Clock::now() < deadline) {
        while (XPending(display) > 0) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type != MapNotify || event.xmap.event != DefaultRootWindow(display))
                continue;
            if (!mainMapped)
                mainMapped = IsTransient(display, event.xmap.window, false);
            else
                boxMapped = boxMapped || IsTransient(display, event.xmap.window, true);
        }
        mapped = mainMapped && (boxMapped || !program.untilBox);
        if (!mapped)
            usleep(200);
    }
    const double elapsed = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    usleep(300'000);
    kill(pid, SIGTERM);
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    if (!mapped)
        return false;
    program.milliseconds.push_back(elapsed);
    program.peakKiB.push_back(usage.ru_maxrss);
    return true;
}

template <typename T> T Median(std::vector<T> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s RUNS [--box] NAME=PROGRAM [[--box] NAME=PROGRAM ...]\n",
                     argv[0]);
        return 2;
    }
    const int runs = std::atoi(argv[1]);
    std::vector<Program> programs;
    bool untilBox = false;
    for (int i = 2; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument == "--box") {
            untilBox = true;
            continue;
        }
        const std::size_t equals = argument.find('=');
        if (equals == std::string::npos || runs <= 0) {
            std::fprintf(stderr, "bad argument: %s\n", argv[i]);
            return 2;
        }
        programs.push_back(
            {argument.substr(0, equals), argument.substr(equals + 1), untilBox, {}, {}});
        untilBox = false;
    }

    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "cannot open the X display\n");
        return 1;
    }
    XSetErrorHandler(&IgnoreXError);
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
    XSync(display, True);

    for (int run = 0; run < runs; ++run) {
        for (Program& program : programs) {
            if (!RunOnce(display, program)) {
                std::fprintf(stderr, "%s showed no main window\n", program.name.c_str());
                return 1;
            }
            XSync(display, True); // drop the events of the window's end
        }
    }

    for (const Program& program : programs) {
        std::printf("%-24s median %8.1f ms  min %8.1f ms  peak RSS %8ld KiB\n",
                    program.name.c_str(), Median(program.milliseconds),
                    *std::min_element(program.milliseconds.begin(), program.milliseconds.end()),
                    Median(program.peakKiB));
    }
    XCloseDisplay(display);
    return 0;
}
