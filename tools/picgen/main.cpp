// picgen: draws every shared picture of the game folder.
//   picgen <content/pictures folder> <output Pics folder>
#include <cstdio>
#include <exception>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "constraints.h"
#include "pictures.h"
#include "pngio.h"

using namespace picgen;

// Loads the library once, draws each picture on its own thread, then writes and checks the results
// on the main thread. Returns 2 for a wrong argument count, 1 when loading, drawing or a picture
// rule fails, and 0 when the run reaches its end.
int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: picgen <content/pictures> <Pics folder>\n");
        return 2;
    }
    try {
        const Library lib = LoadLibrary(argv[1]);
        const std::string out = argv[2];
        // The lambdas hold lib by reference and the threads read it without a lock, so it must
        // stay unmodified and alive until the joins below.
        const std::vector<std::pair<std::string, std::function<Img()>>> jobs = {
            {"Flags.png", [&] { return MakeFlags(lib); }},
            {"Back.png", [&] { return MakeBack(lib); }},
            {"optAlpha.png", [&] { return MakeFont(lib, 1); }},
            {"optAlpha2.png", [&] { return MakeFont(lib, 2); }},
            {"Items.png", [&] { return MakeItems(lib); }},
            {"BigLogo.png", [&] { return MakeLogo(lib); }},
            {"ScoreBar.png", [&] { return MakeScoreBar(lib); }},
            {"buttons.png", [&] { return MakeButtons(lib); }},
            {"map.png", [&] { return MakeMap(lib); }},
            {"map2.png", [&] { return MakeMap2(lib); }},
            {"Player.png", [&] { return MakePlayer(lib); }},
            {"Bricks.png", [&] { return MakeBricks(lib); }},
            {"Enemies.png", [&] { return MakeEnemies(lib); }},
            {"HDigBlok.png", [&] { return MakeHDig(lib); }},
            {"VDigBlok.png", [&] { return MakeVDig(lib); }},
            {"XDoor.png", [&] { return MakeXDoor(lib); }},
            {"Doors.png", [&] { return MakeDoors(lib); }},
            {"status.png", [&] { return MakeStatues(lib); }},
            {"arrow.png", [&] { return MakeArrow(lib); }},
            {"Title.png", [&] { return MakeTitle(lib); }},
        };
        std::map<std::string, Img> pics;
        std::mutex mu;
        std::vector<std::string> errors;
        std::vector<std::thread> threads;
        for (const auto& job : jobs)
            threads.emplace_back([&, job] {
                // An exception escaping a thread would end the whole process, so it becomes a
                // message in errors while the other pictures carry on.
                try {
                    Img img = job.second();
                    // Drawing happens before the lock is taken, so the threads draw side by side
                    // and take turns only to store a result.
                    std::lock_guard<std::mutex> lock(mu);
                    pics[job.first] = std::move(img);
                } catch (const std::exception& e) {
                    std::lock_guard<std::mutex> lock(mu);
                    errors.push_back(job.first + ": " + e.what());
                }
            });
        // After the joins no thread touches pics or errors, so the code from here on uses both
        // without the mutex.
        for (auto& t : threads) t.join();
        for (const auto& e : errors) std::fprintf(stderr, "picgen: %s\n", e.c_str());
        // One failed drawing stops the run before the first write, leaving the output folder as it
        // was; the messages of all failed jobs are printed by then.
        if (!errors.empty()) return 1;
        for (const auto& [name, img] : pics) WritePng(out + "/" + name, img);
        // Checked after writing so the pictures can be looked at; a broken rule
        // still fails the build, which then draws them again.
        std::vector<std::string> bad = CheckPictures(pics);
        for (const auto& b : bad) std::fprintf(stderr, "picgen: rule broken: %s\n", b.c_str());
        if (!bad.empty()) return 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "picgen: %s\n", e.what());
        return 1;
    }
    return 0;
}
