// Start-up of the real `quill` under Xvfb, against the floor: an empty Qt main window with a
// menu, a toolbar and a status bar. A run is the time from starting the process to the first
// paint of its window, seen from outside as the X server shows it: the first moment a strip of
// the window's central area has Quill's background colour. Peak memory is the process's
// maximum resident set when it is stopped there. The floor and Quill take turns, so that both
// meet the same load of the machine. The 100 MB file is the text benchmark's input; a last
// benchmark loads it into a line list in a process of its own (through the framework's file,
// as start-up does), to give the bars below their load time and list size. Runs its own Xvfb
// unless DISPLAY is set.
//
// The window comes before the text: with a file the run goes on until the caption names it
// (the text is in), which gives the time to the loaded text and the peak memory with it.
//
// Loads by cores: Quill kept to 1, 2, 4 and all of the bench's cores (its threads follow), each
// load alone (to the loaded caption, minus the start without a file) beside nvim's on the same
// cores (headless, +q, minus its run on an empty file; skipped without nvim). Bars: 100 MB and
// 400 MB within 0.25 x nvim, 10 million empty lines within 0.6 x; the peak memory with 100 MB
// and with the empty lines at the model's floor: the floor program's peak + 40 bytes a line +
// the text and its terminators + 2 MiB.
//
// Bars: no file and 1 MB within 1.3 x the floor; the first paint with 100 MB and 400 MB within
// 1.3 x Quill's own start without a file; the loaded 100 MB within 1.1 x (floor + load); peak
// memory with 100 MB within the floor's plus the loaded list's plus 2 MiB for the program's
// own code and data.
//
// Releasing a big text (BM_ReleaseText; only these: --benchmark_filter=Release): Quill started
// on the 10 million empty lines and, in turn, on an empty file; once it is at rest, New
// (Ctrl+N), Open of another file handed over by `quill --shell-open`, or quitting (Ctrl+Q), the
// keys typed through XTEST. A run is the CPU time Quill spends from rest to rest (to its end,
// for quitting); the figure is the median of the runs' differences, the lines minus the empty
// file. Bar: 50 ms for each. A question on the way, which an unchanged text never asks, fails
// the run, as does any step that does not come within a minute.

#include <benchmark/benchmark.h>
#include <xcb/xcb.h>
#include <xcb/xcbext.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <sched.h>
#include <stdexcept>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include "bench/text/bench_inputs.h"
#include "editor/text/text_list.h"
#include "platform/base/file.h"

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

constexpr std::uint32_t background = 0xEBEBE6; // RGB(235, 235, 230) as the server stores it

fs::path scratch;
std::map<int, fs::path> inputs; // by megabytes; made before the environment is changed
fs::path emptyLines;            // the text benchmark's 10 million empty lines
pid_t xvfbPid = 0;
// The cores the programs started next may run on: the first of the bench's own; 0: all of them.
int pinnedCores = 0;

// Keeps the calling process to the first count of the processors it may run on.
void pinToCores(int count) {
    cpu_set_t allowed, pinned;
    if (count <= 0 || sched_getaffinity(0, sizeof allowed, &allowed) != 0) return;
    CPU_ZERO(&pinned);
    for (int cpu = 0, taken = 0; cpu < CPU_SETSIZE && taken < count; ++cpu)
        if (CPU_ISSET(cpu, &allowed)) {
            CPU_SET(cpu, &pinned);
            ++taken;
        }
    sched_setaffinity(0, sizeof pinned, &pinned);
}

int allCores() {
    cpu_set_t allowed;
    return sched_getaffinity(0, sizeof allowed, &allowed) == 0 ? CPU_COUNT(&allowed) : 1;
}

// Results by benchmark, for the summary after the run: median seconds and peak KiB.
struct Figures {
    std::vector<double> seconds;
    std::vector<double> loadedSeconds; // to the caption that names the file
    long peakKiB = 0;
    long residentKiB = 0; // the most when stopped, counted page by page
};
std::map<std::string, Figures> results;

double median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// Starts a private Xvfb unless a display is given; the server tells its number when ready.
void ensureDisplay() {
    if (std::getenv("DISPLAY")) return;
    int fds[2];
    if (pipe(fds) != 0) std::abort();
    xvfbPid = fork();
    if (xvfbPid == 0) {
        close(fds[0]);
        const std::string fd = std::to_string(fds[1]);
        // A scaled run (QT_SCALE_FACTOR) gets a screen as much larger: the windows keep their
        // logical size and must fit on it whole.
        const char* factor = std::getenv("QT_SCALE_FACTOR");
        const double scale = std::clamp(factor ? std::atof(factor) : 1.0, 1.0, 4.0);
        const std::string screen =
            std::to_string(int(1280 * scale)) + "x" + std::to_string(int(1024 * scale)) + "x24";
        execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen.c_str(),
               "-nolisten", "tcp", static_cast<char*>(nullptr));
        _exit(127);
    }
    close(fds[1]);
    char number[16] = {};
    ssize_t n = read(fds[0], number, sizeof number - 1);
    close(fds[0]);
    if (n <= 0) {
        std::fprintf(stderr, "Xvfb did not start\n");
        std::exit(1);
    }
    std::string display = ":";
    display.append(number, std::strcspn(number, "\n"));
    setenv("DISPLAY", display.c_str(), 1);
}

void stopDisplay() {
    if (xvfbPid > 0) {
        kill(xvfbPid, SIGTERM);
        waitpid(xvfbPid, nullptr, 0);
    }
}

// The 100 MB file is the text benchmark's own input; the 1 MB file is its first megabyte, cut
// after a line end.
fs::path inputFile(std::size_t megabytes) {
    const fs::path full = benchInputFile(BenchInput::text);
    if (megabytes == 100) return full;
    if (megabytes > 100) {
        // Four times the 100 MB text.
        const fs::path path = scratch / ("input-" + std::to_string(megabytes) + "mb.txt");
        if (fs::exists(path)) return path;
        std::ifstream in(full, std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), {});
        std::ofstream out(path, std::ios::binary);
        for (std::size_t i = 0; i < megabytes / 100; ++i)
            out.write(bytes.data(), std::streamsize(bytes.size()));
        return path;
    }
    const fs::path path = scratch / ("input-" + std::to_string(megabytes) + "mb.txt");
    if (fs::exists(path)) return path;
    std::ifstream in(full, std::ios::binary);
    std::string bytes(megabytes << 20, '\0');
    in.read(bytes.data(), std::streamsize(bytes.size()));
    bytes.resize(bytes.rfind('\n') + 1);
    std::ofstream(path, std::ios::binary).write(bytes.data(), std::streamsize(bytes.size()));
    return path;
}

class Server {
public:
    Server() : connection_(xcb_connect(nullptr, nullptr)) {
        if (xcb_connection_has_error(connection_)) {
            std::fprintf(stderr, "cannot connect to the X server\n");
            std::exit(1);
        }
        root_ = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data->root;
        const std::uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(connection_, root_, XCB_CW_EVENT_MASK, &mask);
        pidAtom_ = atom("_NET_WM_PID");
        xcb_flush(connection_);
    }
    ~Server() { xcb_disconnect(connection_); }

    // The top-level window that pid mapped, once it has; 0 until then.
    xcb_window_t mappedWindowOf(pid_t pid) {
        while (xcb_generic_event_t* event = xcb_poll_for_event(connection_)) {
            if ((event->response_type & 0x7F) == XCB_MAP_NOTIFY) {
                auto* map = reinterpret_cast<xcb_map_notify_event_t*>(event);
                if (!map->override_redirect && pidOf(map->window) == pid) {
                    mapped_ = map->window;
                    windows_.push_back(map->window);
                }
            }
            std::free(event);
        }
        return mapped_;
    }

    // A window other than main that pid mapped since forget(), such as a question; 0 if none.
    xcb_window_t otherWindowOf(pid_t pid, xcb_window_t main) {
        mappedWindowOf(pid);
        for (xcb_window_t window : windows_)
            if (window != main) return window;
        return 0;
    }

    // Gives the window the keyboard, as a window manager would when it is clicked.
    void focus(xcb_window_t window) {
        xcb_set_input_focus(connection_, XCB_INPUT_FOCUS_POINTER_ROOT, window, XCB_CURRENT_TIME);
        xcb_flush(connection_);
    }

    // Presses Control and the key of keysym and lets both go, as the keyboard would: through
    // XTEST, to the window with the focus. False when the server lacks XTEST or the key.
    bool pressControlWith(xcb_keysym_t keysym) {
        constexpr xcb_keysym_t controlL = 0xFFE3;
        const xcb_keycode_t control = keycodeOf(controlL), key = keycodeOf(keysym);
        if (!hasXtest() || !control || !key) return false;
        fakeKey(XCB_KEY_PRESS, control);
        fakeKey(XCB_KEY_PRESS, key);
        fakeKey(XCB_KEY_RELEASE, key);
        fakeKey(XCB_KEY_RELEASE, control);
        xcb_flush(connection_);
        return true;
    }

    // Whether most of a vertical strip near the window's right edge has the background colour.
    bool painted(xcb_window_t window) {
        std::unique_ptr<xcb_get_geometry_reply_t, decltype(&std::free)> geometry(
            xcb_get_geometry_reply(connection_, xcb_get_geometry(connection_, window), nullptr),
            &std::free);
        if (!geometry || geometry->width < 16 || geometry->height < 16) return false;
        const int x = geometry->width - 6;
        const int top = geometry->height * 3 / 10;
        const int height = geometry->height * 4 / 10;
        std::unique_ptr<xcb_get_image_reply_t, decltype(&std::free)> image(
            xcb_get_image_reply(connection_,
                                xcb_get_image(connection_, XCB_IMAGE_FORMAT_Z_PIXMAP, window,
                                              std::int16_t(x), std::int16_t(top), 1,
                                              std::uint16_t(height), ~0u),
                                nullptr),
            &std::free);
        if (!image) return false;
        const int length = xcb_get_image_data_length(image.get()) / 4;
        const auto* pixels =
            reinterpret_cast<const std::uint32_t*>(xcb_get_image_data(image.get()));
        int matching = 0;
        for (int i = 0; i < length; ++i)
            matching += (pixels[i] & 0xFFFFFF) == background;
        return length > 0 && matching * 10 >= length * 6;
    }

    // Whether the window's caption holds text.
    bool captionHolds(xcb_window_t window, const std::string& text) {
        std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> reply(
            xcb_get_property_reply(connection_,
                                   xcb_get_property(connection_, 0, window, XCB_ATOM_WM_NAME,
                                                    XCB_GET_PROPERTY_TYPE_ANY, 0, 1024),
                                   nullptr),
            &std::free);
        if (!reply) return false;
        const std::string caption(static_cast<const char*>(xcb_get_property_value(reply.get())),
                                  std::size_t(xcb_get_property_value_length(reply.get())));
        return caption.find(text) != std::string::npos;
    }

    void forget() {
        mapped_ = 0;
        windows_.clear();
    }

private:
    bool hasXtest() {
        std::unique_ptr<xcb_query_extension_reply_t, decltype(&std::free)> reply(
            xcb_query_extension_reply(connection_, xcb_query_extension(connection_, 5, xtest_.name),
                                      nullptr),
            &std::free);
        return reply && reply->present;
    }

    xcb_keycode_t keycodeOf(xcb_keysym_t keysym) {
        const xcb_setup_t* setup = xcb_get_setup(connection_);
        const int count = setup->max_keycode - setup->min_keycode + 1;
        std::unique_ptr<xcb_get_keyboard_mapping_reply_t, decltype(&std::free)> reply(
            xcb_get_keyboard_mapping_reply(
                connection_,
                xcb_get_keyboard_mapping(connection_, setup->min_keycode, std::uint8_t(count)),
                nullptr),
            &std::free);
        if (!reply || reply->keysyms_per_keycode == 0) return 0;
        const xcb_keysym_t* keysyms = xcb_get_keyboard_mapping_keysyms(reply.get());
        const int length = xcb_get_keyboard_mapping_keysyms_length(reply.get());
        for (int i = 0; i < length; ++i)
            if (keysyms[i] == keysym)
                return xcb_keycode_t(setup->min_keycode + i / reply->keysyms_per_keycode);
        return 0;
    }

    // XTEST's FakeInput request, written out: the xtest library's headers are not installed.
    struct FakeInput {
        std::uint8_t major = 0, minor = 2; // both filled in by xcb
        std::uint16_t length = 9;
        std::uint8_t type = 0, detail = 0;
        std::uint8_t pad0[2] = {};
        std::uint32_t time = XCB_CURRENT_TIME;
        xcb_window_t root = XCB_NONE;
        std::uint8_t pad1[8] = {};
        std::int16_t rootX = 0, rootY = 0;
        std::uint8_t pad2[7] = {};
        std::uint8_t device = 0;
    };
    static_assert(sizeof(FakeInput) == 36);

    void fakeKey(std::uint8_t type, xcb_keycode_t key) {
        FakeInput request;
        request.type = type;
        request.detail = key;
        static const xcb_protocol_request_t protocol = {2, &xtest_, 2, 1};
        iovec parts[4] = {}; // xcb needs two of its own in front
        parts[2] = {&request, sizeof request};
        xcb_send_request(connection_, 0, parts + 2, &protocol);
    }

    xcb_atom_t atom(const char* name) {
        std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
            xcb_intern_atom_reply(
                connection_,
                xcb_intern_atom(connection_, 0, std::uint16_t(std::strlen(name)), name), nullptr),
            &std::free);
        return reply ? reply->atom : 0;
    }

    pid_t pidOf(xcb_window_t window) {
        std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> reply(
            xcb_get_property_reply(
                connection_,
                xcb_get_property(connection_, 0, window, pidAtom_, XCB_ATOM_CARDINAL, 0, 1),
                nullptr),
            &std::free);
        if (!reply || xcb_get_property_value_length(reply.get()) < 4) return 0;
        return pid_t(*static_cast<std::uint32_t*>(xcb_get_property_value(reply.get())));
    }

    xcb_connection_t* connection_;
    xcb_window_t root_ = 0;
    xcb_atom_t pidAtom_ = 0;
    xcb_window_t mapped_ = 0;
    std::vector<xcb_window_t> windows_; // every window of the program, in the order mapped
    static inline xcb_extension_t xtest_ = {"XTEST", 0};
};

// Starts the program with the arguments on the pinned cores, its output thrown away.
pid_t spawn(const std::string& program, const std::vector<std::string>& arguments) {
    const pid_t pid = fork();
    if (pid == 0) {
        std::vector<char*> argv{const_cast<char*>(program.c_str())};
        for (const std::string& argument : arguments)
            argv.push_back(const_cast<char*>(argument.c_str()));
        argv.push_back(nullptr);
        const int devNull = open("/dev/null", O_WRONLY);
        dup2(devNull, STDOUT_FILENO);
        dup2(devNull, STDERR_FILENO);
        pinToCores(pinnedCores);
        execv(program.c_str(), argv.data());
        _exit(127);
    }
    return pid;
}

struct Run {
    double seconds;
    long peakKiB;
    double loadedSeconds = -1;
    long residentKiB = 0; // when it was stopped, page by page
};

// The value in KiB of the line key ("Rss:") of a /proc file; 0 when it has none.
long kibIn(const std::string& path, const std::string& wanted) {
    std::ifstream file(path);
    std::string key;
    long value = 0;
    while (file >> key) {
        if (key == wanted) {
            file >> value;
            return value;
        }
        file.ignore(1 << 20, '\n');
    }
    return 0;
}

// The process's resident memory counted page by page. The peak the kernel keeps comes from
// counters that each core updates in batches, and with many threads faulting at once it can be
// off by a few hundred KiB either way; this one is exact, for the moment it is read.
long exactResidentKiB(pid_t pid) {
    return kibIn("/proc/" + std::to_string(pid) + "/smaps_rollup", "Rss:");
}

// Starts the program with the arguments, waits for its first painted window and, when caption
// is given, then for its caption to hold it; stops it.
Run startAndWaitForPaint(Server& server, const std::string& program,
                         const std::vector<std::string>& arguments,
                         const std::string& caption = {}) {
    server.forget();
    const auto start = Clock::now();
    const pid_t pid = spawn(program, arguments);
    const auto deadline = start + std::chrono::seconds(120);
    double seconds = -1;
    double loadedSeconds = -1;
    while (Clock::now() < deadline) {
        const xcb_window_t window = server.mappedWindowOf(pid);
        if (seconds < 0 && window && server.painted(window))
            seconds = std::chrono::duration<double>(Clock::now() - start).count();
        if (seconds >= 0 && (caption.empty() || server.captionHolds(window, caption))) {
            if (!caption.empty())
                loadedSeconds = std::chrono::duration<double>(Clock::now() - start).count();
            break;
        }
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == pid) {
            std::fprintf(stderr, "%s ended before it painted\n", program.c_str());
            std::exit(1);
        }
        std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    const long resident = exactResidentKiB(pid);
    kill(pid, SIGKILL);
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    if (seconds < 0) {
        std::fprintf(stderr, "%s painted nothing within two minutes\n", program.c_str());
        std::exit(1);
    }
    return {seconds, usage.ru_maxrss, loadedSeconds, resident};
}

Server& server() {
    static Server instance;
    return instance;
}

// One iteration starts the floor and then Quill on the same file, so that both see the same
// load of the machine; the time reported is Quill's, the floor's is kept for the summary.
void BM_Startup(benchmark::State& state, const std::string& file, int megabytes) {
    std::vector<std::string> arguments;
    if (megabytes > 0) arguments.push_back(inputs.at(megabytes).string());
    Figures& floor = results["floor/" + file];
    Figures& quill = results["quill/" + file];
    for (auto _ : state) {
        const Run base = startAndWaitForPaint(server(), FLOOR_BINARY, arguments);
        const Run run = startAndWaitForPaint(
            server(), QUILL_BINARY, arguments,
            megabytes > 0 ? inputs.at(megabytes).filename().string() : std::string());
        state.SetIterationTime(run.seconds);
        floor.seconds.push_back(base.seconds);
        floor.peakKiB = std::max(floor.peakKiB, base.peakKiB);
        floor.residentKiB = std::max(floor.residentKiB, base.residentKiB);
        quill.seconds.push_back(run.seconds);
        if (run.loadedSeconds >= 0) quill.loadedSeconds.push_back(run.loadedSeconds);
        quill.peakKiB = std::max(quill.peakKiB, run.peakKiB);
    }
    state.counters["floor_ms"] = median(floor.seconds) * 1e3;
    if (!quill.loadedSeconds.empty())
        state.counters["loaded_ms"] = median(quill.loadedSeconds) * 1e3;
    state.counters["peak_MiB"] = double(quill.peakKiB) / 1024;
    state.counters["floor_peak_MiB"] = double(floor.peakKiB) / 1024;
}

// nvim reading the file and quitting, headless, without any configuration, on the pinned
// cores; -1 when nvim is not installed.
double nvimSeconds(const fs::path& file) {
    const auto start = Clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        const int devNull = open("/dev/null", O_RDWR);
        dup2(devNull, STDIN_FILENO);
        dup2(devNull, STDOUT_FILENO);
        dup2(devNull, STDERR_FILENO);
        pinToCores(pinnedCores);
        execlp("nvim", "nvim", "-u", "NONE", "-i", "NONE", "-n", "--headless", "+q", file.c_str(),
               static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? seconds : -1;
}

// Figures of a load by cores: Quill's start without a file and to the loaded file, nvim's run
// on an empty file and on the file, each on the same cores and in turn, so that all meet the
// same load of the machine.
struct CoreFigures {
    std::vector<double> quillEmpty, quillLoaded, nvimEmpty, nvimLoaded;
    long peakKiB = 0;
    long residentKiB = 0; // the most, loaded, counted page by page
};
std::map<std::pair<std::string, int>, CoreFigures> byCores; // by file and cores

void BM_LoadByCores(benchmark::State& state, const fs::path& file, const std::string& name,
                    int cores) {
    CoreFigures& figures = byCores[{name, cores}];
    const fs::path empty = scratch / "empty.txt";
    std::ofstream{empty};
    pinnedCores = cores;
    for (auto _ : state) {
        const Run none = startAndWaitForPaint(server(), QUILL_BINARY, {});
        const Run run =
            startAndWaitForPaint(server(), QUILL_BINARY, {file.string()}, file.filename().string());
        state.SetIterationTime(run.loadedSeconds);
        figures.quillEmpty.push_back(none.seconds);
        figures.quillLoaded.push_back(run.loadedSeconds);
        figures.peakKiB = std::max(figures.peakKiB, run.peakKiB);
        figures.residentKiB = std::max(figures.residentKiB, run.residentKiB);
        const double nvimNone = nvimSeconds(empty), nvimFile = nvimSeconds(file);
        if (nvimNone > 0 && nvimFile > 0) {
            figures.nvimEmpty.push_back(nvimNone);
            figures.nvimLoaded.push_back(nvimFile);
        }
    }
    pinnedCores = 0;
    state.counters["load_ms"] = (median(figures.quillLoaded) - median(figures.quillEmpty)) * 1e3;
}

long residentKiB() {
    return kibIn("/proc/self/status", "VmRSS:");
}

// Loads the file into a line list through the framework's file, as start-up does, in a child
// process so that the list's memory is measured on a fresh heap.
void BM_LoadList(benchmark::State& state) {
    const fs::path path = inputs.at(100);
    Figures& figures = results["load"];
    for (auto _ : state) {
        int fds[2];
        if (pipe(fds) != 0) std::abort();
        const pid_t pid = fork();
        if (pid == 0) {
            close(fds[0]);
            CFile file;
            if (!file.Open(path.wstring().c_str(), CFile::modeRead)) _exit(1);
            const long before = residentKiB();
            TextList lines;
            const auto start = Clock::now();
            lines.load(&file);
            const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
            const long grown = residentKiB() - before;
            const double message[2] = {seconds, double(grown)};
            if (write(fds[1], message, sizeof message) != ssize_t(sizeof message)) _exit(1);
            _exit(0);
        }
        close(fds[1]);
        double message[2] = {0, 0};
        const bool ok = read(fds[0], message, sizeof message) == ssize_t(sizeof message);
        close(fds[0]);
        waitpid(pid, nullptr, 0);
        if (!ok) {
            state.SkipWithError("the load failed");
            return;
        }
        state.SetIterationTime(message[0]);
        figures.seconds.push_back(message[0]);
        figures.peakKiB = std::max(figures.peakKiB, long(message[1]));
    }
    state.counters["list_MiB"] = double(figures.peakKiB) / 1024;
}

// A started program, killed and reaped when it goes out of scope, whatever happened meanwhile.
class Child {
public:
    explicit Child(pid_t pid) : pid_(pid) {}
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;
    ~Child() {
        if (pid_ > 0 && !ended()) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
    }

    pid_t pid() const { return pid_; }

    // Whether it has ended, without waiting; once it has, its status and usage are kept.
    bool ended() {
        if (!ended_ && wait4(pid_, &status_, WNOHANG, &usage_) == pid_) ended_ = true;
        return ended_;
    }
    bool exitedWell() const { return ended_ && WIFEXITED(status_) && WEXITSTATUS(status_) == 0; }
    // User and system time of all its threads, the ended ones too.
    std::int64_t cpuNanoseconds() const {
        return (std::int64_t(usage_.ru_utime.tv_sec + usage_.ru_stime.tv_sec) * 1000000 +
                usage_.ru_utime.tv_usec + usage_.ru_stime.tv_usec) *
               1000;
    }

private:
    pid_t pid_;
    bool ended_ = false;
    int status_ = 0;
    rusage usage_{};
};

// The CPU time of a running process in ns: its CPU clock, which the kernel keeps as the sum of
// its threads' run times (the first field of each /proc/PID/task/*/schedstat) plus those of
// the threads that have ended. Summing schedstat would miss a thread that ends during the
// action, and the clock is what wait4 reports at exit (utime + stime add up to it), so the
// quit's figure subtracts like from like. -1 once the process is gone.
std::int64_t cpuNanoseconds(pid_t pid) {
    clockid_t clock;
    timespec now{};
    if (clock_getcpuclockid(pid, &clock) != 0 || clock_gettime(clock, &now) != 0) return -1;
    return std::int64_t(now.tv_sec) * 1000000000 + now.tv_nsec;
}

// How the running Quill lets go of its text: New, an Open handed over by a second `quill
// --shell-open`, or quitting.
enum class Release { newText, openOther, quit };

// A step that did not come: the run fails with it.
struct ReleaseFailure : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Watches one Quill through a release: every wait has a deadline, and fails at once when
// Quill ends early or maps a second window (a question, which an unchanged text never asks).
class ReleaseRun {
public:
    explicit ReleaseRun(const fs::path& file) : quill_(startQuill(file)) {}

    // Waits until the main window's caption names the file, then gives it the keyboard.
    void waitForText(const std::string& name) {
        until("the caption named " + name, [&] {
            window_ = server().mappedWindowOf(quill_.pid());
            return window_ && server().captionHolds(window_, name);
        });
        server().focus(window_);
    }

    template <class Done> void until(const std::string& what, Done done) {
        const auto deadline = Clock::now() + std::chrono::seconds(60);
        while (!done()) {
            check(what);
            if (Clock::now() > deadline)
                throw ReleaseFailure("Quill did not get to " + what + " within a minute");
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

    // Waits until Quill is idle: its CPU time grows by less than 1 ms over 300 ms. Returns
    // that time.
    std::int64_t idleCpu(const std::string& what) {
        std::int64_t before = cpuNanoseconds(quill_.pid());
        auto next = Clock::now() + std::chrono::milliseconds(300);
        std::int64_t now = before;
        until("rest " + what, [&] {
            if (Clock::now() < next) return false;
            now = cpuNanoseconds(quill_.pid());
            if (now >= 0 && now - before < 1000000) return true;
            before = now;
            next = Clock::now() + std::chrono::milliseconds(300);
            return false;
        });
        return now;
    }

    // Waits until Quill has ended, as it was asked to.
    void waitForEnd() {
        quitting_ = true;
        until("its end", [&] { return quill_.ended(); });
    }

    bool captionHolds(const std::string& name) { return server().captionHolds(window_, name); }
    Child& quill() { return quill_; }

private:
    static pid_t startQuill(const fs::path& file) {
        server().forget();
        return spawn(QUILL_BINARY, {file.string()});
    }

    void check(const std::string& what) {
        if (!quitting_ && quill_.ended())
            throw ReleaseFailure("Quill ended before it got to " + what);
        if (window_ && server().otherWindowOf(quill_.pid(), window_))
            throw ReleaseFailure("Quill showed a second window (a question?) before " + what);
    }

    Child quill_;
    xcb_window_t window_ = 0;
    bool quitting_ = false;
};

// The CPU time in ns that the running Quill spends on the action with the file loaded, from
// rest to rest (to its end, for quitting).
std::int64_t releaseCpu(Release action, const fs::path& file, const fs::path& other) {
    const std::string name = file.filename().string();
    ReleaseRun run(file);
    run.waitForText(name);
    const std::int64_t before = run.idleCpu("after loading " + name);
    switch (action) {
    case Release::newText:
        if (!server().pressControlWith('n')) throw ReleaseFailure("Ctrl+N could not be typed");
        run.until("a caption without " + name, [&] { return !run.captionHolds(name); });
        return run.idleCpu("after New") - before;
    case Release::openOther: {
        const std::string otherName = other.filename().string();
        Child opener(spawn(QUILL_BINARY, {"--shell-open", other.string()}));
        // It waits at most three seconds for the running Quill, then would start on its own.
        const auto deadline = Clock::now() + std::chrono::seconds(10);
        run.until("the end of quill --shell-open", [&] {
            if (Clock::now() > deadline)
                throw ReleaseFailure("quill --shell-open did not end within ten seconds");
            return opener.ended();
        });
        if (!opener.exitedWell()) throw ReleaseFailure("quill --shell-open failed");
        run.until("the caption named " + otherName, [&] { return run.captionHolds(otherName); });
        return run.idleCpu("after opening " + otherName) - before;
    }
    case Release::quit:
        if (!server().pressControlWith('q')) throw ReleaseFailure("Ctrl+Q could not be typed");
        run.waitForEnd();
        if (!run.quill().exitedWell()) throw ReleaseFailure("Quill did not end well on Ctrl+Q");
        return run.quill().cpuNanoseconds() - before;
    }
    return 0;
}

// By action: the CPU ms of each iteration with the 10 million empty lines and with the empty
// file, taken in turn.
struct ReleaseFigures {
    std::vector<double> loaded, empty;
    std::string failure;
};
std::map<Release, ReleaseFigures> releases;

void BM_ReleaseText(benchmark::State& state, Release action) {
    const fs::path empty = scratch / "release-empty.txt", small = scratch / "release-small.txt";
    std::ofstream{empty};
    std::ofstream(small) << "A small text\n";
    ReleaseFigures& figures = releases[action];
    for (auto _ : state) {
        try {
            const double floor = double(releaseCpu(action, empty, small)) / 1e6;
            const double loaded = double(releaseCpu(action, emptyLines, small)) / 1e6;
            figures.empty.push_back(floor);
            figures.loaded.push_back(loaded);
            state.SetIterationTime(std::max(loaded - floor, 0.0) / 1e3);
        } catch (const ReleaseFailure& failure) {
            figures.failure = failure.what();
            std::fprintf(stderr, "BM_ReleaseText: %s\n", failure.what());
            state.SkipWithError(failure.what());
            break;
        }
    }
    if (figures.failure.empty()) {
        state.counters["loaded_ms"] = median(figures.loaded);
        state.counters["empty_ms"] = median(figures.empty);
    }
}

void summariseReleases() {
    if (releases.empty()) return;
    std::printf("\nReleasing 10 million empty lines: Quill's CPU from rest to rest for the "
                "action with them,\nminus with an empty file (medians of the differences)\n");
    std::printf("%-8s %10s %10s %10s %16s %8s\n", "action", "lines ms", "empty ms", "cost ms",
                "costs min..max", "bar ms");
    constexpr double barMs = 50;
    for (const auto& [action, figures] : releases) {
        const char* name = action == Release::newText     ? "new"
                           : action == Release::openOther ? "open"
                                                          : "quit";
        if (!figures.failure.empty()) {
            std::printf("%-8s failed: %s\n", name, figures.failure.c_str());
            continue;
        }
        std::vector<double> costs;
        for (std::size_t i = 0; i < figures.loaded.size(); ++i)
            costs.push_back(figures.loaded[i] - figures.empty[i]);
        if (costs.empty()) continue;
        const double cost = median(costs);
        const auto [least, most] = std::minmax_element(costs.begin(), costs.end());
        std::printf("%-8s %10.1f %10.1f %10.1f %7.1f..%-7.1f %8.0f %s\n", name,
                    median(figures.loaded), median(figures.empty), cost, *least, *most, barMs,
                    cost <= barMs ? "within" : "NOT within");
    }
}

void summarise() {
    if (results.empty()) return; // none of these ran
    auto time = [](const std::string& name) { return median(results[name].seconds); };
    auto peak = [](const std::string& name) { return results[name].peakKiB / 1024.0; };
    const double load = time("load");
    const double empty = time("quill/none");
    std::printf("\nStart-up to the first painted window (medians)\n");
    std::printf("%-10s %10s %10s %10s %8s %10s\n", "file", "floor ms", "quill ms", "bar ms",
                "within", "loaded ms");
    for (const char* file : {"none", "1mb", "100mb", "400mb"}) {
        const double f = time(std::string("floor/") + file);
        const double q = time(std::string("quill/") + file);
        if (f <= 0 || q <= 0) continue;
        const bool big = std::string(file) == "100mb" || std::string(file) == "400mb";
        const double bar = big ? 1.3 * empty : 1.3 * f;
        const double loaded = median(results[std::string("quill/") + file].loadedSeconds);
        std::printf("%-10s %10.1f %10.1f %10.1f %8s %10.1f\n", file, f * 1e3, q * 1e3, bar * 1e3,
                    q <= bar ? "yes" : "NO", loaded * 1e3);
    }
    const double loaded100 = median(results["quill/100mb"].loadedSeconds);
    const double floor100 = time("floor/100mb");
    // Both need the list's load, which a filtered run may leave out.
    if (loaded100 > 0 && floor100 > 0 && load > 0)
        std::printf("\nThe 100 MB text loaded after %.1f ms: bar 1.1 x (floor + load) = %.1f ms: "
                    "%s\n",
                    loaded100 * 1e3, 1.1 * (floor100 + load) * 1e3,
                    loaded100 <= 1.1 * (floor100 + load) ? "within" : "NOT within");
    const double listMiB = peak("load");
    const double floorMiB = peak("floor/100mb"), quillMiB = peak("quill/100mb");
    // The program's own code and data on top of the toolkit's floor and the text.
    const double ownMiB = 2;
    if (floorMiB > 0 && quillMiB > 0 && listMiB > 0)
        std::printf("\nPeak memory with 100 MB loaded: quill %.1f MiB, floor %.1f MiB + list "
                    "%.1f MiB + own %.0f MiB = bar %.1f MiB: %s\nLoad of 100 MB into a list: "
                    "%.1f ms\n",
                    quillMiB, floorMiB, listMiB, ownMiB, floorMiB + listMiB + ownMiB,
                    quillMiB <= floorMiB + listMiB + ownMiB ? "within" : "NOT within", load * 1e3);
}

// The model's floor of a loaded text: 40 bytes a line and the stored text with its terminators.
struct TextSize {
    long lines = 0;
    double bytes = 0;
};
TextSize modelSizeOf(const fs::path& path) {
    CFile file;
    TextSize size;
    if (!file.Open(path.wstring().c_str(), CFile::modeRead)) return size;
    TextList lines;
    lines.load(&file);
    size.lines = lines.count;
    for (const L2ListHeader* node = lines.header.next; node != &lines.header; node = node->next)
        size.bytes += double(static_cast<const TextLine*>(node)->length) + 1;
    size.bytes += 40.0 * double(size.lines);
    return size;
}

void summariseByCores() {
    if (byCores.empty()) return;
    std::printf("\nLoad alone by cores (medians): Quill to the loaded caption minus its start "
                "without a file;\nnvim headless +q on the file minus on an empty file\n");
    std::printf("%-8s %6s %10s %10s %10s %10s %8s %6s\n", "file", "cores", "peak MiB", "quill ms",
                "nvim ms", "ratio", "bar", "");
    const std::map<std::string, double> bars = {{"100mb", 0.25}, {"empty", 0.6}, {"400mb", 0.25}};
    for (const auto& [key, figures] : byCores) {
        const std::string& file = key.first;
        const std::string cores = std::to_string(key.second);
        const double quill = median(figures.quillLoaded) - median(figures.quillEmpty);
        const double nvim = median(figures.nvimLoaded) - median(figures.nvimEmpty);
        std::printf("%-8s %6s %10.1f %10.1f", file.c_str(), cores.c_str(),
                    double(figures.peakKiB) / 1024, quill * 1e3);
        if (figures.nvimLoaded.empty()) {
            std::printf(" %10s\n", "no nvim");
            continue;
        }
        const auto bar = bars.find(file);
        std::printf(" %10.1f %10.2f", nvim * 1e3, quill / nvim);
        // The bars are for the load on every core the machine gives.
        if (bar != bars.end() && key.second == allCores())
            std::printf(" %8.2f %6s", bar->second, quill <= bar->second * nvim ? "ok" : "OVER");
        std::printf("\n");
    }
    // Memory: the floor program's peak, the model's bytes for the text and 2 MiB for the
    // program's own code and data.
    const double floorKiB = double(results["floor/100mb"].peakKiB);
    if (floorKiB <= 0) return;
    const int all = allCores();
    for (const auto& [file, path] : {std::pair{std::string("100mb"), inputs.at(100)},
                                     std::pair{std::string("empty"), emptyLines}}) {
        const auto found = byCores.find({file, all});
        if (found == byCores.end()) continue;
        const TextSize size = modelSizeOf(path);
        const double barMiB = floorKiB / 1024 + size.bytes / (1 << 20) + 2;
        const double peakMiB = double(found->second.peakKiB) / 1024;
        const double residentMiB = double(found->second.residentKiB) / 1024;
        std::printf("Peak memory with %s loaded on %d cores: %.1f MiB; floor %.1f + %ld lines "
                    "and their text %.1f + 2 = bar %.1f MiB: %s\n",
                    file.c_str(), all, peakMiB, floorKiB / 1024, size.lines, size.bytes / (1 << 20),
                    barMiB, peakMiB <= barMiB ? "within" : "NOT within");
        const double floorResidentMiB = double(results["floor/100mb"].residentKiB) / 1024;
        const double exactBarMiB = floorResidentMiB + size.bytes / (1 << 20) + 2;
        std::printf("  counted page by page when loaded: %.1f MiB; floor %.1f, bar %.1f MiB: %s\n",
                    residentMiB, floorResidentMiB, exactBarMiB,
                    residentMiB <= exactBarMiB ? "within" : "NOT within");
    }
}

} // namespace

int main(int argc, char** argv) {
    scratch = fs::temp_directory_path() / "quill-startup-bench";
    fs::create_directories(scratch);
    for (int megabytes : {1, 100, 400})
        inputs[megabytes] = inputFile(std::size_t(megabytes));
    emptyLines = benchInputFile(BenchInput::emptyLines);
    for (const char* dir : {"home", "config", "data", "cache", "runtime"})
        fs::create_directories(scratch / dir);
    fs::permissions(scratch / "runtime", fs::perms::owner_all);
    // The programs keep their settings and desktop entries away from the real home.
    setenv("HOME", (scratch / "home").c_str(), 1);
    setenv("XDG_CONFIG_HOME", (scratch / "config").c_str(), 1);
    setenv("XDG_DATA_HOME", (scratch / "data").c_str(), 1);
    setenv("XDG_CACHE_HOME", (scratch / "cache").c_str(), 1);
    setenv("XDG_RUNTIME_DIR", (scratch / "runtime").c_str(), 1);
    setenv("QT_QPA_PLATFORM", "xcb", 1);
    unsetenv("WAYLAND_DISPLAY");
    ensureDisplay();

    for (const auto& [megabytes, file] :
         {std::pair{0, "none"}, {1, "1mb"}, {100, "100mb"}, {400, "400mb"}}) {
        const std::string name = file;
        benchmark::RegisterBenchmark(
            ("BM_Startup/" + name).c_str(),
            [name, megabytes](benchmark::State& state) { BM_Startup(state, name, megabytes); })
            ->UseManualTime()
            ->Iterations(7)
            ->Unit(benchmark::kMillisecond);
    }
    std::vector<int> coreCounts{1, 2, 4, allCores()};
    std::sort(coreCounts.begin(), coreCounts.end());
    coreCounts.erase(std::unique(coreCounts.begin(), coreCounts.end()), coreCounts.end());
    for (const auto& [name, file] : {std::pair{std::string("1mb"), inputs.at(1)},
                                     {std::string("100mb"), inputs.at(100)},
                                     {std::string("empty"), emptyLines},
                                     {std::string("400mb"), inputs.at(400)}})
        for (int cores : coreCounts)
            benchmark::RegisterBenchmark(
                ("BM_LoadByCores/" + name + "/" + std::to_string(cores)).c_str(),
                [file, name, cores](benchmark::State& state) {
                    BM_LoadByCores(state, file, name, cores);
                })
                ->UseManualTime()
                ->Iterations(5)
                ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_LoadList", BM_LoadList)
        ->UseManualTime()
        ->Iterations(3)
        ->Unit(benchmark::kMillisecond);
    for (const auto& [action, name] : {std::pair{Release::newText, "new"},
                                       {Release::openOther, "open"},
                                       {Release::quit, "quit"}})
        benchmark::RegisterBenchmark(
            (std::string("BM_ReleaseText/") + name).c_str(),
            [action](benchmark::State& state) { BM_ReleaseText(state, action); })
            ->UseManualTime()
            ->Iterations(5)
            ->Unit(benchmark::kMillisecond);

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    summarise();
    summariseByCores();
    summariseReleases();
    stopDisplay();
    for (const auto& [action, figures] : releases)
        if (!figures.failure.empty()) return 1;
    return 0;
}
