// The recorded frame: draw calls are kept until the frame ends and then
// drawn only where they differ from the frame before (see gfx_internal.h).
//
// Why this is exact: when both frames hold an opaque cover of the whole
// screen, every pixel is a function of the commands from the last cover on.
// Outside the rows of the commands in which the two lists differ, a pixel
// meets the same commands in the same order in both frames, so it keeps the
// value the frame before left, which the framebuffer still holds.
#include <algorithm>
#include <atomic>
#include <utility>
#include <vector>

#include "platform/gfx_internal.h"

namespace plat {

uint64_t NewImageSerial() {
    static std::atomic<uint64_t> next{1};
    return next.fetch_add(1, std::memory_order_relaxed);
}

namespace gfx {
namespace {

struct FrameLog {
    bool on = true;
    std::vector<Command> now, before;
    bool beforeValid = false;  // the framebuffer holds `before` drawn whole
    size_t drawnUpTo = 0;      // commands of `now` already drawn at once
    bool asItComes = false;    // this frame draws each call at once
    bool touched = false;      // the framebuffer was written outside the calls
    // Frames that change the whole screen (a pulsing backdrop) gain nothing
    // from being recorded: after a run of them the next second is drawn as
    // it comes, then recording is tried again.
    int wholeRun = 0;
    int asItComesFrames = 0;
    uint8_t damage[kScreenH] = {};
    FrameStats stats;
};

FrameLog& Log() {
    static FrameLog log;
    return log;
}

bool SameState(const DrawState& a, const DrawState& b, bool text) {
    // What the pen and the blit read; the mask colour only matters to loads
    // and grabs, the font only to text.
    return Clamp255(a.r) == Clamp255(b.r) && Clamp255(a.g) == Clamp255(b.g) &&
           Clamp255(a.b) == Clamp255(b.b) &&
           (a.alpha == b.alpha || (a.alpha != a.alpha && b.alpha != b.alpha)) && a.blend == b.blend &&
           a.vx == b.vx && a.vy == b.vy && a.vw == b.vw && a.vh == b.vh && a.ox == b.ox && a.oy == b.oy &&
           a.clsR == b.clsR && a.clsG == b.clsG && a.clsB == b.clsB && (!text || a.font == b.font);
}

bool SameFloat(float a, float b) {
    return a == b || (a != a && b != b);
}

bool Same(const Command& a, const Command& b) {
    return a.op == b.op && a.lastPixel == b.lastPixel && a.frame == b.frame && SameFloat(a.a, b.a) &&
           SameFloat(a.b, b.b) && SameFloat(a.c, b.c) && SameFloat(a.d, b.d) && a.serial == b.serial &&
           SameFloat(a.hx, b.hx) && SameFloat(a.hy, b.hy) && a.text == b.text &&
           SameState(a.state, b.state, a.op == Op::Text);
}

int LastCover(const std::vector<Command>& list) {
    for (size_t i = list.size(); i-- > 0;)
        if (list[i].cover) return int(i);
    return -1;
}

void MarkRows(uint8_t* rows, const Clip& c) {
    if (c.Empty()) return;
    std::fill(rows + std::max(c.y0, 0), rows + std::min(c.y1, kScreenH), uint8_t(1));
}

// Draws commands [from, to) of the frame, whole.
void DrawWhole(std::vector<Command>& list, size_t from, size_t to) {
    for (size_t i = from; i < to; ++i) Execute(list[i]);
}

}  // namespace

constexpr int kWholeFramesToGiveUp = 8;
constexpr int kFramesAsTheyCome = 60;

bool Recording() {
    const FrameLog& log = Log();
    return log.on && !log.asItComes && log.asItComesFrames == 0;
}

void Record(Command&& c) {
    FrameLog& log = Log();
    c.state = State();
    log.now.push_back(std::move(c));
    if (log.asItComes) {
        Execute(log.now.back());
        log.drawnUpTo = log.now.size();
    }
}

void Execute(Command& c) {
    DrawState& s = State();
    std::swap(s, c.state);
    switch (c.op) {
        case Op::Cls: ClsNow(); break;
        case Op::Rect: RectNow(c.a, c.b, c.c, c.d); break;
        case Op::Line: LineNow(c.a, c.b, c.c, c.d, c.lastPixel); break;
        case Op::Image:
            if (c.image) ImageNow(*c.image, c.a, c.b, c.frame, c.hx, c.hy);
            break;
        case Op::Tile:
            if (c.image) TileNow(*c.image, c.a, c.b, c.frame, c.hx, c.hy);
            break;
        case Op::Text: TextNow(c.text, c.a, c.b); break;
    }
    std::swap(s, c.state);
}

void FlushRecorded() {
    FrameLog& log = Log();
    if (log.asItComes || log.now.empty()) return;
    // The rest of this frame is drawn as it comes; it is still recorded, so
    // the next frame can be compared with it.
    DrawWhole(log.now, log.drawnUpTo, log.now.size());
    log.drawnUpTo = log.now.size();
    log.asItComes = true;
}

void EndRecordedFrame() {
    FrameLog& log = Log();
    FrameStats st;
    st.recorded = int(log.now.size());
    const int cover = LastCover(log.now), coverBefore = log.beforeValid ? LastCover(log.before) : -1;
    uint8_t rows[kScreenH] = {};
    if (log.asItComes || log.touched || cover < 0 || coverBefore < 0) {
        // Drawn whole: what was not drawn yet, now; every row may have changed.
        DrawWhole(log.now, log.drawnUpTo, log.now.size());
        st.drawn = int(log.now.size() - log.drawnUpTo);
        std::fill(rows, rows + kScreenH, uint8_t(1));
    } else {
        // The commands from each frame's last cover on, less the runs the two
        // frames share at the front and at the back.
        const size_t n = log.now.size() - size_t(cover), m = log.before.size() - size_t(coverBefore);
        const Command* a = log.now.data() + cover;
        const Command* b = log.before.data() + coverBefore;
        size_t front = 0, back = 0;
        while (front < n && front < m && Same(a[front], b[front])) ++front;
        while (back < n - front && back < m - front && Same(a[n - 1 - back], b[m - 1 - back])) ++back;
        for (size_t i = front; i < n - back; ++i) MarkRows(rows, a[i].bounds);
        for (size_t i = front; i < m - back; ++i) MarkRows(rows, b[i].bounds);
        st.diffed = true;
        // Each band of changed rows is drawn again from the cover on.
        Band& band = CurrentBand();
        for (int y = 0; y < kScreenH;) {
            if (!rows[y]) {
                ++y;
                continue;
            }
            int y1 = y;
            while (y1 < kScreenH && rows[y1]) ++y1;
            band.y0 = y;
            band.y1 = y1;
            for (size_t i = size_t(cover); i < log.now.size(); ++i) {
                const Clip& c = log.now[i].bounds;
                if (c.Empty() || c.y1 <= y || c.y0 >= y1) continue;
                Execute(log.now[i]);
                ++st.drawn;
            }
            y = y1;
        }
        band = Band();
    }
    for (int y = 0; y < kScreenH; ++y) {
        st.rows += rows[y];
        log.damage[y] |= rows[y];
    }
    log.beforeValid = cover >= 0 && !log.touched;
    log.touched = false;
    if (log.asItComesFrames > 0) {
        --log.asItComesFrames;
    } else if (st.rows == kScreenH && st.recorded > 0) {
        if (++log.wholeRun >= kWholeFramesToGiveUp) {
            log.wholeRun = 0;
            log.asItComesFrames = kFramesAsTheyCome;
        }
    } else {
        log.wholeRun = 0;
    }
    std::swap(log.now, log.before);
    log.now.clear();
    log.drawnUpTo = 0;
    log.asItComes = false;
    log.stats = st;
}

void ForgetLastFrame() {
    FrameLog& log = Log();
    log.beforeValid = false;
    log.touched = true;
    std::fill(log.damage, log.damage + kScreenH, uint8_t(1));
}

void SetRecording(bool on) {
    FrameLog& log = Log();
    if (!on) FlushRecorded();
    log.on = on;
    log.beforeValid = false;
}

uint8_t* PresentDamage() {
    return Log().damage;
}

FrameStats LastFrameStats() {
    return Log().stats;
}

}  // namespace gfx
}  // namespace plat
