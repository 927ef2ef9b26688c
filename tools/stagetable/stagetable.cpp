// kelmoria-stagetable: the table of every tutorial and built-in stage the game
// ships, for docs/stages.md.
//   kelmoria-stagetable <stage sources> <replay tool> <game folder> [<output>]
// The stage sources are content/stages: the tutorials Tut1..Tut11 in it, the
// built-in stages in its builtin/ folder. What a stage holds comes from its
// source and its time from the game's constant table; when the stage has a
// replay, the replay tool's check plays it in the game folder and gives the
// frame at which it completes and the time left.
// The table goes to the output file, or to standard output without one; the
// exit status is 1 when a replay does not complete its stage.
#include <array>
#include <cstdio>
#include <iostream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "platform/files.h"
#include "records/globals.h"
#include "shell/shell_globals.h"
#include "stage/level_data.h"
#include "stage/stage_source.h"
#include "toolfiles.h"

namespace {

int Usage() {
    std::cerr << "usage: kelmoria-stagetable <stage sources> <replay tool> <game folder> [<output>]\n";
    return 2;
}

struct Entry {
    std::string title;   // "Tutorial 3", "Stage 12"
    int stage = 0;       // the built-in stage's number, 0 for a tutorial
    std::string level;   // the level file in the game folder
    std::string replay;  // its replay in the game folder, empty without runs
    std::string source;  // path of the source
};

// "2 mummy, 1 pony" from a count per kind name, or "-".
std::string Counts(const std::map<std::string, int>& byKind) {
    std::string s;
    for (const auto& [name, n] : byKind) {
        if (!s.empty()) s += ", ";
        s += std::to_string(n) + " " + name;
    }
    return s.empty() ? "-" : s;
}

std::string KindName(const char* name, int kind) {
    return name ? std::string(name) : "kind " + std::to_string(kind);
}

std::string Quoted(const std::string& s) {
    std::string q = "'";
    for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

// Runs the check with its trace: the frame at which the replay completes
// the stage (the end of the exit sequence) and the frame in which the player
// walked into the door (the first frame of the exit, when the clock stops).
// False, with the tool's words in `report`, when the replay does not complete.
bool RunCheck(const std::string& tool, const std::string& game, const Entry& e, std::string& report,
              long& done, long& entry) {
    std::string cmd = Quoted(tool) + " check --game " + Quoted(game) + " --trace " + Quoted(e.level) + " " +
                      Quoted(e.replay) + " 2>&1";
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return false;
    std::array<char, 512> buf;
    std::string line;
    while (fgets(buf.data(), int(buf.size()), p)) {
        line += buf.data();
        if (line.empty() || line.back() != '\n') continue;
        // Trace lines: frame X Y room Action State Frame code; 26 is the exit.
        std::istringstream in(line);
        long frame = 0, x = 0, y = 0, action = -1;
        std::string room;
        if (line[0] != '#' && (in >> frame >> x >> y >> room >> action) && action == 26 && entry == 0)
            entry = frame;
        if (line.rfind("completed at frame ", 0) == 0 || line.rfind("not completed", 0) == 0) report = line;
        line.clear();
    }
    int status = pclose(p);
    std::smatch m;
    if (std::regex_search(report, m, std::regex(R"(^completed at frame (\d+))"))) done = std::stol(m[1]);
    return status == 0 && done > 0 && entry > 0;
}

std::string Seconds(double s) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.1f", s);
    return buf;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4 && argc != 5) return Usage();
    const std::string sources = argv[1], tool = argv[2], game = argv[3];
    AllocateGlobalArrays();
    FillConstantTables();
    std::vector<Entry> entries;
    for (int n = 1; n <= 11; ++n) {
        std::string name = "Tut" + std::to_string(n);
        std::string base = sources + "/" + name;
        if (!plat::FileType(base + ".stage")) continue;
        entries.push_back(
            {"Tutorial " + std::to_string(n), 0, game + "/Levels/" + name,
             plat::FileType(base + ".runs") ? game + "/Levels/TUT" + std::to_string(n) + ".SOL" : "",
             base + ".stage"});
    }
    // The built-in stages under the English stage word; every language's
    // copy is the same file.
    for (int n = 1; n <= 70; ++n) {
        std::string base = sources + "/builtin/" + std::to_string(n);
        if (!plat::FileType(base + ".stage")) continue;
        std::string level = game + "/Levels/Stage " + std::to_string(n);
        entries.push_back({"Stage " + std::to_string(n), n, level,
                           plat::FileType(base + ".runs") ? level + ".SOL" : "", base + ".stage"});
    }

    std::ostringstream out;
    out << "# The shipped stages\n\n"
           "Generated by `cmake --build build --target stages_doc` from the stage sources in\n"
           "`content/stages/` and the replay check of each stage in the built game folder;\n"
           "do not edit by hand.\n\n"
           "- time: the seconds the stage allows (a tutorial is played from its replay and\n"
           "  has no clock that ends it);\n"
           "- completes at frame: the frame of play in which the replay's exit sequence ends\n"
           "  and the next stage is asked for, as `kelmoria-replay check` counts it;\n"
           "- time left: the clock when the player walks into the door (it stops there),\n"
           "  on the hard difficulty, where the stage is lost when it runs out. Every\n"
           "  replay leaves at least a fifth of the stage's time.\n\n"
           "| stage | rooms | gold | enemies | traps | theme | time (s) | completes at frame | "
           "time left (s) |\n"
           "|---|---|---|---|---|---|---|---|---|\n";
    int failures = 0;
    for (const Entry& e : entries) {
        std::vector<uint8_t> bytes;
        if (!toolkit::ReadOrComplain(e.source, bytes)) return 1;
        level::Level l;
        std::vector<level::SourceError> errors;
        if (!level::ParseSource(std::string(bytes.begin(), bytes.end()), l, errors)) {
            for (const auto& err : errors) std::cerr << level::FormatError(e.source, err) << "\n";
            return 1;
        }
        int gold = 0;
        for (const auto& it : l.items) gold += it.kind == 6;
        std::map<std::string, int> enemies, traps;
        for (const auto& en : l.enemies) ++enemies[KindName(level::EnemyKindName(en.kind), en.kind)];
        for (const auto& t : l.traps) ++traps[KindName(level::TrapKindName(t.kind), t.kind)];
        const int time = e.stage ? TimeOfLevel.Get(e.stage) : 0;
        std::string done = "no replay", left = "-";
        if (!e.replay.empty()) {
            std::string report;
            long frame = 0, entry = 0;
            if (RunCheck(tool, game, e, report, frame, entry)) {
                done = std::to_string(frame);
                if (time) {
                    double secondsLeft = time - entry / 60.0;
                    left = Seconds(secondsLeft);
                    if (secondsLeft * 5 < time) {
                        std::cerr << e.title << ": the replay leaves less than a fifth of the time\n";
                        ++failures;
                    }
                }
            } else {
                std::cerr << e.title << ": the replay does not complete the stage: " << report;
                done = "does not complete";
                ++failures;
            }
        }
        out << "| " << e.title << " | " << l.rooms.size() << " | " << gold << " | " << Counts(enemies)
            << " | " << Counts(traps) << " | " << l.theme << " | " << (time ? std::to_string(time) : "-")
            << " | " << done << " | " << left << " |\n";
    }
    if (argc == 5) {
        if (!toolkit::WriteWhole(argv[4], out.str())) {
            std::cerr << argv[4] << ": cannot be written\n";
            return 1;
        }
    } else {
        std::cout << out.str();
    }
    return failures ? 1 : 0;
}
