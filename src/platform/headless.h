// The headless backend: no window and no audio device, a virtual clock that
// advances exactly 1000/60 ms per Flip, and input from a script timed by
// frame number. Select it with SelectBackend(Backend::Headless).
//
// Frame n runs between the n-th and the (n+1)-th Flip (frame 0 from the
// start). Events queued for frame n are taken in by the first input query
// made during frame n; the frame hook runs at the Flip that ends frame n,
// while FrameNumber() still reads n.
#pragma once
#include <functional>
#include <string>

namespace plat::headless {

// The exit status of a run that waits for input the script no longer provides.
constexpr int kStallStatus = 4;

void QueueKeyDown(long frame, int keyCode);
void QueueKeyUp(long frame, int keyCode);
void QueueMouseMove(long frame, int x, int y);  // picture pixels
void QueueMouseDown(long frame, int button);    // 1 left, 2 right, 3 middle
void QueueMouseUp(long frame, int button);
void QueueText(long frame, const std::string& utf8);  // typed as Latin-1 bytes
void QueueFocusChange(long frame);                    // focus lost and back
void QueueJoyDir(long frame, int x, int y);           // stick held at -1, 0, +1
void QueueJoyButton(long frame, int button, bool down);

// Answers for the file dialog (RequestFile): a chosen path, or a cancel.
// Each is available from its frame on; a request takes the first one due.
// A request with none due answers "" (cancelled) and says so on stderr.
void QueueFileAnswer(long frame, const std::string& path);
void QueueFileCancel(long frame);
// Queued answers not yet taken.
size_t PendingFileAnswers();

long FrameNumber();
// Scripted events not yet taken in.
size_t PendingEvents();

// Runs at the Flip that ends each frame (also for the frames that pass
// while WaitKey waits).
void SetFrameHook(std::function<void()> hook);
// Runs when the game calls End, before the process exits.
void SetEndHandler(std::function<void(int)> handler);
// Runs when the game waits for input the script will never give; the
// default prints the reason on stderr and exits with kStallStatus. The
// handler must not return (throw or exit).
void SetStallHandler(std::function<void(const char* what)> handler);

// Back to frame 0 at time 0 with no script and no input (for tests).
void Reset();

}  // namespace plat::headless
