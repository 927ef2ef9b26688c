// The recorded frame: draw calls are kept until the frame ends and then
// drawn only where they differ from the frame before (see gfx_internal.h).
//
// Why this is exact: outside the rows of the commands in which the two lists
// differ, a pixel meets the same commands in the same order in both frames.
// When one of them sets it outright (an opaque call), what it was before
// does not count, so it gets the value the frame before gave it, which the
// framebuffer still holds. A frame is therefore compared only when opaque
// calls together set every pixel of the screen.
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
    bool beforeValid = false;  // the framebuffer holds `before` drawn on the frame before it
    size_t drawnUpTo = 0;      // commands of `now` already drawn at once
    bool asItComes = false;    // this frame draws each call at once
    bool touched = false;      // the framebuffer was written outside the calls
    // Frames that change the whole screen (a pulsing backdrop) gain nothing
    // from being recorded: after a run of them the next second is drawn as
    // it comes, then recording is tried again.
    int wholeRun = 0;
    int asItComesFrames = 0;
    internal::RowSpan damage[kScreenH] = {};
    FrameStats stats;
    // Scratch of the frame's end, kept to spare the allocations: the rows
    // changed (cleared again after use) and the cover test's lists.
    internal::RowSpan changed[kScreenH] = {};
    std::vector<const Clip*> big;
    std::vector<int> edges;
    std::vector<std::pair<int, int>> spans;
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

// Whether the opaque calls of the list, the large ones only, set every pixel
// of the screen between them (a room's backdrop and the borders around it).
bool CoversScreen(const std::vector<Command>& list, FrameLog& log) {
    constexpr int64_t kLarge = 2000;  // pixels; smaller calls are not looked at
    std::vector<const Clip*>& big = log.big;
    big.clear();
    for (const Command& c : list) {
        if (!c.cover) continue;
        const Clip& b = c.bounds;
        if (b.x0 <= 0 && b.y0 <= 0 && b.x1 >= kScreenW && b.y1 >= kScreenH) return true;
        if (int64_t(b.x1 - b.x0) * (b.y1 - b.y0) >= kLarge) big.push_back(&b);
    }
    if (big.empty()) return false;
    // The cover changes only at the calls' top and bottom rows: one row of
    // each slab between them is looked at.
    std::vector<int>& edges = log.edges;
    edges.assign(1, 0);
    for (const Clip* b : big) {
        edges.push_back(b->y0);
        edges.push_back(b->y1);
    }
    std::sort(edges.begin(), edges.end());
    std::vector<std::pair<int, int>>& spans = log.spans;
    for (size_t e = 0; e < edges.size(); ++e) {
        const int y = edges[e];
        if (y >= kScreenH) break;
        if (e + 1 < edges.size() && edges[e + 1] == y) continue;
        spans.clear();
        for (const Clip* b : big)
            if (b->y0 <= y && y < b->y1) spans.emplace_back(b->x0, b->x1);
        std::sort(spans.begin(), spans.end());
        int reach = 0;
        for (const auto& [x0, x1] : spans) {
            if (x0 > reach) break;
            reach = std::max(reach, x1);
        }
        if (reach < kScreenW) return false;
    }
    return true;
}

// Widens the changed span of each row the clip covers to take it in.
void MarkRows(internal::RowSpan* rows, const Clip& c) {
    if (c.Empty()) return;
    for (int y = std::max(c.y0, 0); y < std::min(c.y1, kScreenH); ++y) {
        internal::RowSpan& r = rows[y];
        if (r.x0 >= r.x1) {
            r.x0 = int16_t(c.x0);
            r.x1 = int16_t(c.x1);
        } else {
            r.x0 = std::min<int16_t>(r.x0, int16_t(c.x0));
            r.x1 = std::max<int16_t>(r.x1, int16_t(c.x1));
        }
    }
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
    // This frame's list is whole only when every call of it was recorded.
    const bool whole = log.on && log.asItComesFrames == 0;
    // The rows changed, all inside [lo, hi).
    internal::RowSpan* rows = log.changed;
    int lo = kScreenH, hi = 0;
    auto mark = [&](const Clip& c) {
        if (c.Empty()) return;
        MarkRows(rows, c);
        lo = std::min(lo, std::max(c.y0, 0));
        hi = std::max(hi, std::min(c.y1, kScreenH));
    };
    if (log.now.empty() && whole && !log.touched) {
        // Nothing was drawn, so the framebuffer is as the frame before left
        // it (a screen that waits without drawing).
        st.diffed = true;
    } else if (log.asItComes || log.touched || !log.beforeValid || !whole || !CoversScreen(log.now, log)) {
        // Drawn whole: what was not drawn yet, now; every row may have changed.
        DrawWhole(log.now, log.drawnUpTo, log.now.size());
        st.drawn = int(log.now.size() - log.drawnUpTo);
        mark(Clip{0, 0, kScreenW, kScreenH});
    } else {
        // Lists of one length are compared call by call (things that move
        // change their own calls only); otherwise what lies between the runs
        // the two share at the front and at the back counts as changed.
        const size_t n = log.now.size(), m = log.before.size();
        const Command* a = log.now.data();
        const Command* b = log.before.data();
        if (n == m) {
            for (size_t i = 0; i < n; ++i) {
                if (Same(a[i], b[i])) continue;
                mark(a[i].bounds);
                mark(b[i].bounds);
            }
        } else {
            size_t front = 0, back = 0;
            while (front < n && front < m && Same(a[front], b[front])) ++front;
            while (back < n - front && back < m - front && Same(a[n - 1 - back], b[m - 1 - back])) ++back;
            for (size_t i = front; i < n - back; ++i) mark(a[i].bounds);
            for (size_t i = front; i < m - back; ++i) mark(b[i].bounds);
        }
        st.diffed = true;
        // Each band of rows with the same changed span is drawn again, within
        // that span, by every call that reaches it.
        Band& band = CurrentBand();
        for (int y = lo; y < hi;) {
            const internal::RowSpan r = rows[y];
            if (r.x0 >= r.x1) {
                ++y;
                continue;
            }
            int y1 = y;
            while (y1 < hi && rows[y1].x0 == r.x0 && rows[y1].x1 == r.x1) ++y1;
            band = Band{y, y1, r.x0, r.x1};
            for (Command& c : log.now) {
                if (c.bounds.Empty() || c.bounds.y1 <= y || c.bounds.y0 >= y1 || c.bounds.x1 <= r.x0 ||
                    c.bounds.x0 >= r.x1)
                    continue;
                Execute(c);
                ++st.drawn;
            }
            y = y1;
        }
        band = Band();
    }
    for (int y = lo; y < hi; ++y) {
        if (rows[y].x0 >= rows[y].x1) continue;
        ++st.rows;
        MarkRows(log.damage, Clip{rows[y].x0, y, rows[y].x1, y + 1});
        rows[y] = internal::RowSpan{};
    }
    log.beforeValid = whole && !log.touched;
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
    MarkRows(log.damage, Clip{0, 0, kScreenW, kScreenH});
}

void SetRecording(bool on) {
    FrameLog& log = Log();
    if (!on) FlushRecorded();
    log.on = on;
    log.beforeValid = false;
    log.wholeRun = 0;
    log.asItComesFrames = 0;
}

internal::RowSpan* PresentDamage() {
    return Log().damage;
}

void ClearPresentDamage() {
    std::fill(Log().damage, Log().damage + kScreenH, internal::RowSpan{});
}

FrameStats LastFrameStats() {
    return Log().stats;
}

}  // namespace gfx
}  // namespace plat
