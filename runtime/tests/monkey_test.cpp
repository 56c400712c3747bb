// The monkey: every program of the package run headless with seeded random input (keys of every kind,
// letters and multibyte characters, clicks and moves anywhere including far off the window, presses,
// releases, waits, snapshots, runs cut short by ORRIS_MAX_TICKS, runs that follow into the programs they
// start), under whatever sanitizers the build has. A finding is a sanitizer report, a signal, an exit
// status the README does not document, a runtime error other than a missing program, a hang, memory
// beyond reason, or a trace that does not read back. Each finding prints its seed and a replay command.
//
// The programs are those built with orris_program(), listed by CMake; new lessons join by themselves.
//
//   ORRIS_MONKEY_SECONDS  real time for all runs together (default: set by the build, see CMakeLists.txt);
//                         every program gets at least two runs however short it is
//   ORRIS_MONKEY_SEED     the base seed every run's seed is drawn from (default 1)
//   ORRIS_MONKEY_STEPS    script steps a run (default 120)
//   ORRIS_MONKEY_ONLY     the programs to run, comma-separated (default: all)
//   ORRIS_MONKEY_REPLAY   PROGRAM:SEED runs that one run again and keeps its folder
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "orris/testkit.h"
#include "orris/utf8.h"

namespace orris {
namespace {

constexpr double kRunSeconds = 30;        // real time one run may take before it counts as a hang
constexpr long kMemoryLimitKb = 2000000;  // sanitizer builds hold several times what a plain one does
constexpr int kMinRuns = 2;
constexpr double kCutShortChance = 0.25;
constexpr double kFollowChance = 0.2;
constexpr double kEnglishChance = 0.5;  // half the runs in English, whose texts and layouts differ
constexpr int kVirtualHour = 360000;  // ticks of 10 ms

std::string setting(const char* name, const std::string& fallback) {
    const char* v = std::getenv(name);
    return v && *v ? v : fallback;
}

// ---------------------------------------------------------------- what a run is given

struct Plan {
    std::uint64_t seed = 0;
    std::string script;
    int steps = 0;
    std::map<std::string, std::string> env;
    bool cutShort = false;
};

class Dice {
public:
    explicit Dice(std::uint64_t seed) : rng_(seed) {}
    int below(int n) { return static_cast<int>(rng_() % static_cast<std::uint64_t>(n)); }
    bool chance(double p) { return static_cast<double>(rng_() >> 11) / 9007199254740992.0 < p; }
    template <typename T, std::size_t N>
    const T& of(const T (&items)[N]) {
        return items[below(static_cast<int>(N))];
    }

private:
    std::mt19937_64 rng_;
};

constexpr const char* kNamedKeys[] = {"TAB", "HOME", "DEL", "SPACE"};
constexpr const char* kArrows[] = {"UP", "DOWN", "LEFT", "RIGHT"};
constexpr const char* kKanaTwins[] = {"ﾇ", "ﾌ", "ｱ", "ｳ"};
// The last is a character outside the font, four bytes long.
constexpr const char* kWide[] = {"あ", "漢", "ア", "ｶ", "ﾞ", "１", "。", "　", "é", "Ω", "￥", "〓", "\xF0\x9F\x98\x80"};

std::string keyStep(Dice& d, const std::string& digits) {
    const int roll = d.below(1000);
    std::string k;
    if (roll < 300) k = std::string(1, digits[static_cast<std::size_t>(d.below(static_cast<int>(digits.size())))]);
    else if (roll < 350) k = d.of(kKanaTwins);
    else if (roll < 500) k = "ENTER";
    else if (roll < 515) k = "ESC";  // ends most lessons: rare, so that runs go deep
    else if (roll < 635) k = d.of(kArrows);
    else if (roll < 765) k = d.of(kNamedKeys);
    else if (roll < 825) k = "F" + std::to_string(1 + d.below(12));
    else if (roll < 925) k = std::string(1, static_cast<char>(0x21 + d.below(0x7E - 0x21 + 1)));
    else k = d.of(kWide);
    return "key " + k + "\n";
}

// Mostly inside the window, some on and just past its edges, some as far off as a script may go.
int coordinate(Dice& d, int size) {
    const int roll = d.below(100);
    if (roll < 75) return d.below(size);
    const int edges[] = {-1, 0, size - 1, size};
    if (roll < 90) return d.of(edges);
    const int far[] = {-100000, 100000, -d.below(100001), size + d.below(100001 - size)};
    return d.of(far);
}

std::string point(Dice& d) { return std::to_string(coordinate(d, 640)) + " " + std::to_string(coordinate(d, 480)); }

int waitTicks(Dice& d) {
    const int roll = d.below(100);
    if (roll < 70) return d.below(21);
    if (roll < 95) return 20 + d.below(281);
    return 300 + d.below(2701);
}

Plan plan(std::uint64_t seed, int steps) {
    Dice d(seed);
    Plan p;
    p.seed = seed;
    p.steps = steps;
    // Each run takes a subset of the digits, so that some never press the key that leaves for another lesson.
    std::string digits;
    for (char c = '0'; c <= '9'; ++c)
        if (d.chance(0.6)) digits += c;
    if (digits.empty()) digits = "1";
    const bool mouseHeavy = d.chance(0.25);
    // Per mille of the steps; the rest are snapshots, few since each writes four files.
    const int keys = mouseHeavy ? 300 : 600, clicks = mouseHeavy ? 400 : 150, moves = mouseHeavy ? 100 : 60,
              buttons = mouseHeavy ? 100 : 60, waits = mouseHeavy ? 90 : 120;
    long totalWait = 0;
    for (int i = 0; i < steps; ++i) {
        const int roll = d.below(1000);
        if (roll < keys) {
            p.script += keyStep(d, digits);
        } else if (roll < keys + clicks) {
            p.script += "click " + point(d) + (d.chance(0.2) ? " right\n" : "\n");
        } else if (roll < keys + clicks + moves) {
            p.script += "move " + point(d) + "\n";
        } else if (roll < keys + clicks + moves + buttons) {
            p.script += std::string(d.chance(0.5) ? "press " : "release ") + (d.chance(0.7) ? "left\n" : "right\n");
        } else if (roll < keys + clicks + moves + buttons + waits) {
            const int w = waitTicks(d);
            totalWait += w;
            p.script += "wait " + std::to_string(w) + "\n";
        } else {
            p.script += "snap m" + std::to_string(i) + "\n";
        }
    }
    char clock[16];
    std::snprintf(clock, sizeof clock, "%02d:%02d:%02d", d.below(24), d.below(60), d.below(60));
    p.env["ORRIS_CLOCK"] = clock;
    if (d.chance(kFollowChance)) p.env["ORRIS_FOLLOW"] = "1";
    if (d.chance(kEnglishChance)) p.env["ORRIS_LANG"] = "en";
    p.cutShort = d.chance(kCutShortChance);
    // Cut short somewhere in the run, or else an hour of virtual time beyond the script's own waits: a run
    // that reaches that has stopped reading input.
    p.env["ORRIS_MAX_TICKS"] = std::to_string(p.cutShort ? 1 + d.below(5000) : totalWait + kVirtualHour);
    return p;
}

std::uint64_t runSeed(std::uint64_t base, const std::string& program, int run) {
    std::uint64_t h = 1469598103934665603ull;  // FNV-1a of the name, then SplitMix64
    for (unsigned char c : program) h = (h ^ c) * 1099511628211ull;
    std::uint64_t z = base * 0x9E3779B97F4A7C15ull + h + static_cast<std::uint64_t>(run) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// ---------------------------------------------------------------- reading the trace strictly

// One JSON value as the trace writes it; false at the first thing that is not JSON.
struct Json {
    const std::string& s;
    std::size_t i = 0;
    bool literal(std::string_view w) {
        if (s.compare(i, w.size(), w) != 0) return false;
        i += w.size();
        return true;
    }
    bool string() {
        if (!literal("\"")) return false;
        while (i < s.size() && s[i] != '"') {
            const auto c = static_cast<unsigned char>(s[i]);
            if (c < 0x20) return false;
            if (c == '\\') {
                if (++i >= s.size()) return false;
                if (s[i] == 'u') {
                    for (int k = 1; k <= 4; ++k)
                        if (i + k >= s.size() || !std::isxdigit(static_cast<unsigned char>(s[i + k]))) return false;
                    i += 4;
                } else if (std::string_view("\"\\/bfnrt").find(s[i]) == std::string_view::npos) {
                    return false;
                }
            }
            ++i;
        }
        return literal("\"");
    }
    bool digits() {
        const std::size_t from = i;
        while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) ++i;
        return i > from;
    }
    bool number() {
        literal("-");
        if (!literal("0") && !digits()) return false;
        if (literal(".") && !digits()) return false;
        if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
            ++i;
            if (!literal("+")) literal("-");
            if (!digits()) return false;
        }
        return true;
    }
    bool value() {
        if (i >= s.size()) return false;
        if (s[i] == '"') return string();
        if (s[i] == '[') {
            ++i;
            if (literal("]")) return true;
            do {
                if (!value()) return false;
            } while (literal(","));
            return literal("]");
        }
        return literal("null") || literal("true") || literal("false") || number();
    }
    bool object() {
        if (!literal("{")) return false;
        if (literal("}")) return i == s.size();
        do {
            if (!string() || !literal(":") || !value()) return false;
        } while (literal(","));
        return literal("}") && i == s.size();
    }
};

bool wellFormedUtf8(std::string_view s) {
    for (std::size_t pos = 0; pos < s.size();) {
        const std::size_t at = pos;
        if (utf8::decode(s, pos) == U'\uFFFD' && s.substr(at, pos - at) != "\xEF\xBF\xBD") return false;
    }
    return true;
}

// Every line one JSON object in UTF-8; each program's events from one start to one end, in time order;
// a further start only after a run event; the last end's status the exit status.
std::vector<std::string> traceProblems(const std::string& raw, int status) {
    std::vector<std::string> out;
    if (raw.empty()) return {"no trace at all"};
    if (raw.back() != '\n') out.push_back("the trace's last line is cut off");
    std::istringstream in(raw);
    bool inProgram = false, ran = false;
    double lastT = 0;
    std::string lastEnd;
    int n = 0;
    for (std::string line; std::getline(in, line);) {
        ++n;
        const std::string where = "trace line " + std::to_string(n) + " ";
        if (!wellFormedUtf8(line)) out.push_back(where + "is not UTF-8");
        Json j{line};
        if (!j.object()) {
            out.push_back(where + "is not a JSON object: " + line.substr(0, 120));
            continue;
        }
        const auto e = testkit::parseTrace(line + "\n").at(0);
        if (e.ev.empty()) out.push_back(where + "has no event name");
        if (!inProgram) {
            if (e.ev != "start") {
                out.push_back(where + "is \"" + e.ev + "\" where a start is due");
                continue;
            }
            if (n > 1 && !ran) out.push_back(where + "starts again without a run event");
            inProgram = true;
            ran = false;
            lastT = e.t;
            continue;
        }
        if (e.ev == "start") out.push_back(where + "starts inside a running program");
        if (e.t < lastT) out.push_back(where + "goes back in time");
        lastT = e.t;
        if (e.ev == "run") ran = true;
        if (e.ev == "end") {
            inProgram = false;
            lastEnd = e.get("status");
        }
    }
    if (inProgram) out.push_back("the trace ends without an end event");
    else if (lastEnd != std::to_string(status))
        out.push_back("the last end event says status " + lastEnd + ", the program exited with " + std::to_string(status));
    return out;
}

// ---------------------------------------------------------------- judging a run

std::vector<std::string> findings(const testkit::Run& r, const Plan& p) {
    std::vector<std::string> out;
    for (const char* report : {"AddressSanitizer", "LeakSanitizer", ": runtime error: "})
        if (r.errors.find(report) != std::string::npos) out.push_back(std::string("sanitizer report (") + report + ")");
    if (r.timedOut) {
        out.push_back("hang: still running after " + std::to_string(static_cast<int>(kRunSeconds)) + " s");
        return out;
    }
    if (r.status >= 128) {
        out.push_back("ended by signal " + std::to_string(r.status - 128));
        return out;
    }
    // 0 an end, 1 a runtime error, 2 the harness could not go on, 3 the time limit (README).
    if (r.status > 3) out.push_back("exit status " + std::to_string(r.status) + ", which the README does not document");
    if (r.status == 3 && !p.cutShort) out.push_back("read no input for a virtual hour");
    for (const auto& e : r.events("error")) {
        if (e.get("code") == "63") continue;  // a related lesson not built yet: the runtime's report is right
        if (r.status == 3) continue;          // the time limit's own error event
        out.push_back("error " + e.get("code") + ": " + e.get("message"));
    }
    if (r.maxRssKb > kMemoryLimitKb) out.push_back("held " + std::to_string(r.maxRssKb / 1024) + " MiB");
    for (const std::string& t : traceProblems(testkit::readFile(r.dir + "/trace.jsonl"), r.status)) out.push_back(t);
    return out;
}

std::string replayCommand(const std::string& program, const Plan& p, const std::string& dir) {
    std::string env;
    for (const auto& [k, v] : p.env) env += k + "=" + v + " ";
    std::error_code ec;
    return "ORRIS_MONKEY_STEPS=" + std::to_string(p.steps) + " ORRIS_MONKEY_REPLAY=" + program + ":" +
           std::to_string(p.seed) + " " +
           std::filesystem::read_symlink("/proc/self/exe", ec).string() + "\n    or: cd " + dir +
           " && env ORRIS_HEADLESS=1 ORRIS_SCRIPT=script.txt ORRIS_TRACE=trace.jsonl ORRIS_SNAP_DIR=. " + env +
           (std::filesystem::path(testkit::binDir()) / program).string();
}

struct Tally {
    int runs = 0;
    long steps = 0;
    double seconds = 0;
    std::map<int, int> statuses;
};

// Runs one program once; returns whether it went well.
bool monkeyRun(const std::string& program, const Plan& p, const testkit::Files& data, Tally& tally, bool keep) {
    const auto started = std::chrono::steady_clock::now();
    const auto r = testkit::run(program, p.script, p.env, {}, data, {kRunSeconds});
    tally.seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    ++tally.runs;
    tally.steps += p.steps;
    ++tally.statuses[r.status];
    const auto found = findings(r, p);
    if (found.empty() && !keep) {
        std::filesystem::remove_all(r.dir);
        return true;
    }
    std::string report;
    for (const std::string& f : found) report += "  - " + f + "\n";
    if (found.empty()) report = "  nothing found\n";
    const std::string message = program + ", seed " + std::to_string(p.seed) + ":\n" + report + "  stderr: " +
                                r.errors.substr(0, 2000) + "\n  folder: " + r.dir + "\n  replay: " +
                                replayCommand(program, p, r.dir);
    if (found.empty()) std::printf("%s\n", message.c_str());
    else ADD_FAILURE() << message;
    return found.empty();
}

std::vector<std::string> programs() {
    std::vector<std::string> out;
    std::set<std::string> only;
    std::istringstream wanted(setting("ORRIS_MONKEY_ONLY", ""));
    for (std::string p; std::getline(wanted, p, ',');)
        if (!p.empty()) only.insert(p);
    std::istringstream list(testkit::readFile(ORRIS_PROGRAM_LIST));
    for (std::string p; std::getline(list, p);)
        if (!p.empty() && (only.empty() || only.count(p))) out.push_back(p);
    return out;
}

TEST(Monkey, EveryProgramTakesRandomInputWithoutAFault) {
    const testkit::Files data = testkit::installedDataFiles();
    const int steps = std::max(1, std::atoi(setting("ORRIS_MONKEY_STEPS", "120").c_str()));
    if (const std::string replay = setting("ORRIS_MONKEY_REPLAY", ""); !replay.empty()) {
        const auto colon = replay.rfind(':');
        ASSERT_NE(colon, std::string::npos) << "ORRIS_MONKEY_REPLAY=PROGRAM:SEED";
        Tally tally;
        monkeyRun(replay.substr(0, colon), plan(std::stoull(replay.substr(colon + 1)), steps), data, tally, true);
        return;
    }
    const std::vector<std::string> list = programs();
    ASSERT_FALSE(list.empty()) << "no programs listed in " << ORRIS_PROGRAM_LIST;
    for (const std::string& p : list)
        ASSERT_TRUE(std::filesystem::exists(std::filesystem::path(testkit::binDir()) / p)) << p << " is not built";

    const double budget = std::atof(setting("ORRIS_MONKEY_SECONDS", ORRIS_MONKEY_DEFAULT_SECONDS).c_str());
    const auto base = std::stoull(setting("ORRIS_MONKEY_SEED", "1"));
    const auto start = std::chrono::steady_clock::now();
    auto elapsed = [&] { return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(); };
    std::map<std::string, Tally> tallies;
    // Round by round, so that every program gets its share of the time however many there are.
    for (int run = 0; run < kMinRuns || elapsed() < budget; ++run)
        for (const std::string& program : list)
            if (run < kMinRuns || elapsed() < budget)
                monkeyRun(program, plan(runSeed(base, program, run), steps), data, tallies[program], false);

    std::printf("monkey: base seed %llu, %d steps a run, %.0f s\n", static_cast<unsigned long long>(base), steps,
                elapsed());
    for (const auto& [program, t] : tallies) {
        std::string statuses;
        for (const auto& [status, count] : t.statuses)
            statuses += " " + std::to_string(count) + "×" + std::to_string(status);
        std::printf("  %-14s %4d runs %7ld steps %6.1f s   exit statuses:%s\n", program.c_str(), t.runs, t.steps,
                    t.seconds, statuses.c_str());
    }
}

}  // namespace
}  // namespace orris
