// Headless file dialog: answers queued by the script, each available from
// its frame on and taken in the order queued.
#include <algorithm>
#include <deque>

#include "platform/file_dialog.h"
#include "platform/headless.h"

namespace plat {
namespace {

struct Answer {
    long frame;
    std::string path;  // "" for a cancel
};

// Sorted by frame; answers of one frame keep their queueing order.
std::deque<Answer> g_answers;

void Queue(long frame, std::string path) {
    auto pos = std::upper_bound(g_answers.begin(), g_answers.end(), frame,
                                [](long f, const Answer& a) { return f < a.frame; });
    g_answers.insert(pos, Answer{frame, std::move(path)});
}

}  // namespace

namespace headless {

void QueueFileAnswer(long frame, const std::string& path) {
    Queue(frame, path);
}
void QueueFileCancel(long frame) {
    Queue(frame, "");
}
size_t PendingFileAnswers() {
    return g_answers.size();
}

}  // namespace headless

namespace filedialog {

std::optional<std::string> TakeScriptedAnswer() {
    if (g_answers.empty() || g_answers.front().frame > headless::FrameNumber()) return std::nullopt;
    std::string path = std::move(g_answers.front().path);
    g_answers.pop_front();
    return path;
}

void ResetScriptedAnswers() {
    g_answers.clear();
}

}  // namespace filedialog
}  // namespace plat
