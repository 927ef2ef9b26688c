// The headless backend: scripted input, virtual clock, frames without a window.
#include "platform/headless.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "platform/backend.h"
#include "platform/file_dialog.h"
#include "platform/internal.h"

namespace plat {
namespace {

enum class Kind { KeyDown, KeyUp, MouseMove, MouseDown, MouseUp, Text, Focus, JoyDir, JoyDown, JoyUp };

struct Event {
    long frame;
    long order;  // queueing order, keeps events of one frame as scripted
    Kind kind;
    int a = 0, b = 0;
    std::string text;
};

struct HeadlessState {
    std::vector<Event> queue;  // sorted by (frame, order); next at `next`
    size_t next = 0;
    long order = 0;
    long frame = 0;
    int64_t clock = 0;        // virtual time in units
    int64_t audioRem = 0;     // sample-frame remainder of Delays
    long readsThisFrame = 0;  // input and clock reads since the last frame ended
    std::function<void(const char*)> stall;
};

HeadlessState g_hl;

// One frame of sound at 44.1 kHz.
constexpr int kAudioFramesPerFrame = 735;

void Queue(long frame, Kind kind, int a = 0, int b = 0, std::string text = {}) {
    Event e{frame, g_hl.order++, kind, a, b, std::move(text)};
    auto pos = std::upper_bound(g_hl.queue.begin() + long(g_hl.next), g_hl.queue.end(), e,
                                [](const Event& x, const Event& y) {
                                    return x.frame != y.frame ? x.frame < y.frame : x.order < y.order;
                                });
    g_hl.queue.insert(pos, std::move(e));
}

void Deliver(const Event& e) {
    switch (e.kind) {
        case Kind::KeyDown: internal::InputKey(e.a, true, false); break;
        case Kind::KeyUp: internal::InputKey(e.a, false, false); break;
        case Kind::MouseMove: internal::InputMouseMoved(e.a, e.b); break;
        case Kind::MouseDown: internal::InputMouseButton(e.a, true); break;
        case Kind::MouseUp: internal::InputMouseButton(e.a, false); break;
        case Kind::Text:
            for (unsigned char c : e.text) internal::InputChar(c);
            break;
        case Kind::Focus: internal::InputFocusChanged(); break;
        case Kind::JoyDir: internal::InputJoyDir(e.a, e.b); break;
        case Kind::JoyDown: internal::InputJoyButton(e.a, true); break;
        case Kind::JoyUp: internal::InputJoyButton(e.a, false); break;
    }
}

// Ends the current frame: the hook sees it complete, then the clock moves on.
void EndFrame() {
    internal::RunFrameHook();
    g_hl.frame++;
    g_hl.clock += internal::kUnitsPerFrame;
    g_hl.readsThisFrame = 0;
}

// A loop that reads the input or the clock without ever presenting a frame
// would spin for ever on a clock that only Flip moves. After this many reads
// in one frame, a frame passes as if the loop had waited that long.
constexpr long kBusyReads = 1000000;

}  // namespace

namespace internal {

void HeadlessStart() {
    filedialog::RegisterValues();
}

void HeadlessBusyRead(bool input) {
    if (++g_hl.readsThisFrame < kBusyReads) return;
    if (input && headless::PendingEvents() == 0) HeadlessStall("a loop reading input without Flip");
    AudioPump(kAudioFramesPerFrame);
    EndFrame();
}

void HeadlessPumpEvents() {
    HeadlessBusyRead(true);
    while (g_hl.next < g_hl.queue.size() && g_hl.queue[g_hl.next].frame <= g_hl.frame) {
        Deliver(g_hl.queue[g_hl.next]);
        g_hl.next++;
    }
    if (g_hl.next == g_hl.queue.size() && g_hl.next > 0) {
        g_hl.queue.clear();
        g_hl.next = 0;
    }
}

void HeadlessFlip() {
    AudioPump(kAudioFramesPerFrame);
    EndFrame();
}

bool HeadlessWaitForInput() {
    bool pressAhead = false;
    for (size_t i = g_hl.next; i < g_hl.queue.size(); i++) {
        if (g_hl.queue[i].kind == Kind::KeyDown) {
            pressAhead = true;
            break;
        }
    }
    if (!pressAhead) return false;
    // Nothing is drawn while the game waits, but time and the script go on.
    AudioPump(kAudioFramesPerFrame);
    EndFrame();
    return true;
}

void HeadlessStall(const char* what) {
    if (g_hl.stall) g_hl.stall(what);
    std::fprintf(stderr, "headless: %s waits for input that the script does not give (frame %ld)\n", what,
                 g_hl.frame);
    std::fflush(nullptr);
    std::exit(headless::kStallStatus);
}

void HeadlessMilliDelay(int64_t units) {
    if (units <= 0) return;
    g_hl.clock += units;
    // Sound goes on during a Delay: 44100 sample frames a second.
    int64_t samples = units * 44100 + g_hl.audioRem;
    g_hl.audioRem = samples % kUnitsPerSecond;
    for (int64_t n = samples / kUnitsPerSecond; n > 0; n -= 44100)
        AudioPump(int(std::min<int64_t>(n, 44100)));
}

int64_t HeadlessNow() {
    return g_hl.clock;
}

}  // namespace internal

namespace headless {

void QueueKeyDown(long frame, int keyCode) {
    Queue(frame, Kind::KeyDown, keyCode);
}
void QueueKeyUp(long frame, int keyCode) {
    Queue(frame, Kind::KeyUp, keyCode);
}
void QueueMouseMove(long frame, int x, int y) {
    Queue(frame, Kind::MouseMove, x, y);
}
void QueueMouseDown(long frame, int button) {
    Queue(frame, Kind::MouseDown, button);
}
void QueueMouseUp(long frame, int button) {
    Queue(frame, Kind::MouseUp, button);
}
void QueueText(long frame, const std::string& utf8) {
    Queue(frame, Kind::Text, 0, 0, internal::Utf8ToLatin1(utf8));
}
void QueueFocusChange(long frame) {
    Queue(frame, Kind::Focus);
}
void QueueJoyDir(long frame, int x, int y) {
    Queue(frame, Kind::JoyDir, x, y);
}
void QueueJoyButton(long frame, int button, bool down) {
    Queue(frame, down ? Kind::JoyDown : Kind::JoyUp, button);
}

long FrameNumber() {
    return g_hl.frame;
}
size_t PendingEvents() {
    return g_hl.queue.size() - g_hl.next;
}

void SetFrameHook(std::function<void()> hook) {
    internal::SetFrameHook(std::move(hook));
}
void SetStallHandler(std::function<void(const char*)> handler) {
    g_hl.stall = std::move(handler);
}

void Reset() {
    auto stall = std::move(g_hl.stall);
    g_hl = HeadlessState{};
    g_hl.stall = std::move(stall);
    internal::ResetInput();
    filedialog::ResetScriptedAnswers();
}

}  // namespace headless
}  // namespace plat
