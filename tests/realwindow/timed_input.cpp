// Plays mouse and keyboard input into an X display on an exact schedule.
//
//   timed_input COMMAND...
//     mousemove X Y     the pointer to screen position X, Y
//     mousedown B       mouse button B down (1 left, 2 middle, 3 right)
//     mouseup B         mouse button B up
//     click B           mouse button B down and up
//     keydown KEYSYM    a key down, by its X keysym name ("space", "k", "Shift_L")
//     keyup KEYSYM      the key up
//     sleep SECONDS     the next input comes this much later
//
// A chain of xdotool commands drifts: each command costs time of its own (a key command waits
// 12 ms after its event unless told otherwise) and every sleep starts when the command before
// it has ended, so a word keyed that way grows longer with every sign. Here each sleep moves
// the schedule on from the previous input's planned time, never from when it was really sent,
// so a late input stays a single late input. The largest lateness is printed at the end.
//
// libX11 and libXtst are loaded at run time: they come with xdotool, their headers need not.

#include <dlfcn.h>
#include <time.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <type_traits>
#include <vector>

namespace
{

struct Display;
using KeySym = unsigned long;

struct X11 {
    Display* (*openDisplay)(const char*) = nullptr;
    int (*closeDisplay)(Display*) = nullptr;
    int (*flush)(Display*) = nullptr;
    int (*sync)(Display*, int) = nullptr;
    KeySym (*stringToKeysym)(const char*) = nullptr;
    unsigned char (*keysymToKeycode)(Display*, KeySym) = nullptr;
    int (*fakeKey)(Display*, unsigned, int, unsigned long) = nullptr;
    int (*fakeButton)(Display*, unsigned, int, unsigned long) = nullptr;
    int (*fakeMotion)(Display*, int, int, int, unsigned long) = nullptr;

    bool load()
    {
        void* x11 = dlopen("libX11.so.6", RTLD_NOW);
        void* xtst = dlopen("libXtst.so.6", RTLD_NOW);
        if (!x11 || !xtst)
            return false;
        bool ok = true;
        auto get = [&](void* lib, auto& fn, const char* name) {
            void* sym = dlsym(lib, name);
            ok = ok && sym;
            fn = reinterpret_cast<std::remove_reference_t<decltype(fn)>>(sym);
        };
        get(x11, openDisplay, "XOpenDisplay");
        get(x11, closeDisplay, "XCloseDisplay");
        get(x11, flush, "XFlush");
        get(x11, sync, "XSync");
        get(x11, stringToKeysym, "XStringToKeysym");
        get(x11, keysymToKeycode, "XKeysymToKeycode");
        get(xtst, fakeKey, "XTestFakeKeyEvent");
        get(xtst, fakeButton, "XTestFakeButtonEvent");
        get(xtst, fakeMotion, "XTestFakeMotionEvent");
        return ok;
    }
};

struct Input {
    enum Kind { Move, ButtonDown, ButtonUp, Click, KeyDown, KeyUp } kind;
    long long atNs;
    int a = 0;
    int b = 0;
};

long long nowNs()
{
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return ts.tv_sec * 1'000'000'000LL + ts.tv_nsec;
}

void sleepUntil(long long ns)
{
    const timespec ts{static_cast<time_t>(ns / 1'000'000'000LL), static_cast<long>(ns % 1'000'000'000LL)};
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &ts, nullptr) != 0) {
    }
}

[[noreturn]] void usage(const char* why)
{
    std::fprintf(stderr, "timed_input: %s\n", why);
    std::exit(2);
}

} // namespace

int main(int argc, char* argv[])
{
    X11 x;
    if (!x.load())
        usage("cannot load libX11.so.6 and libXtst.so.6");
    Display* display = x.openDisplay(nullptr);
    if (!display)
        usage("cannot open the display");

    std::vector<Input> inputs;
    long long at = 0;
    for (int i = 1; i < argc; ++i) {
        const std::string cmd = argv[i];
        auto arg = [&]() -> const char* {
            if (i + 1 >= argc)
                usage(("missing argument after " + cmd).c_str());
            return argv[++i];
        };
        auto keycode = [&](const char* name) {
            const int code = x.keysymToKeycode(display, x.stringToKeysym(name));
            if (code == 0)
                usage((std::string("no key for ") + name).c_str());
            return code;
        };
        if (cmd == "sleep") {
            at += std::llround(std::strtod(arg(), nullptr) * 1e9);
        } else if (cmd == "mousemove") {
            const int px = std::atoi(arg());
            inputs.push_back({Input::Move, at, px, std::atoi(arg())});
        } else if (cmd == "mousedown") {
            inputs.push_back({Input::ButtonDown, at, std::atoi(arg())});
        } else if (cmd == "mouseup") {
            inputs.push_back({Input::ButtonUp, at, std::atoi(arg())});
        } else if (cmd == "click") {
            inputs.push_back({Input::Click, at, std::atoi(arg())});
        } else if (cmd == "keydown") {
            inputs.push_back({Input::KeyDown, at, keycode(arg())});
        } else if (cmd == "keyup") {
            inputs.push_back({Input::KeyUp, at, keycode(arg())});
        } else {
            usage(("unknown command " + cmd).c_str());
        }
    }

    const long long start = nowNs();
    long long latest = 0;
    for (const Input& in : inputs) {
        sleepUntil(start + in.atNs);
        latest = std::max(latest, nowNs() - start - in.atNs);
        switch (in.kind) {
        case Input::Move:
            x.fakeMotion(display, -1, in.a, in.b, 0);
            break;
        case Input::ButtonDown:
        case Input::ButtonUp:
            x.fakeButton(display, static_cast<unsigned>(in.a), in.kind == Input::ButtonDown, 0);
            break;
        case Input::Click:
            x.fakeButton(display, static_cast<unsigned>(in.a), 1, 0);
            x.fakeButton(display, static_cast<unsigned>(in.a), 0, 0);
            break;
        case Input::KeyDown:
        case Input::KeyUp:
            x.fakeKey(display, static_cast<unsigned>(in.a), in.kind == Input::KeyDown, 0);
            break;
        }
        x.flush(display);
    }
    x.sync(display, 0);
    // A sleep at the end is kept as well: the program has that long to take the input in.
    sleepUntil(start + at);
    x.closeDisplay(display);
    std::printf("latest input %.1f ms late\n", static_cast<double>(latest) / 1e6);
    return 0;
}
