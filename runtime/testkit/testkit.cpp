#include "orris/testkit.h"

#include "orris/text.h"

#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

extern char** environ;

namespace orris::testkit {

namespace {


std::vector<std::string> lines(const std::string& s) {
    std::vector<std::string> out;
    std::istringstream in(s);
    for (std::string l; std::getline(in, l);) out.push_back(l);
    return out;
}

// A small reader for the trace's flat JSON objects.
struct JsonReader {
    const std::string& s;
    std::size_t i = 0;
    void ws() {
        while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
    }
    std::string str() {
        std::string out;
        ++i;  // opening quote
        while (i < s.size() && s[i] != '"') {
            if (s[i] == '\\' && i + 1 < s.size()) {
                const char e = s[++i];
                if (e == 'n') out += '\n';
                else if (e == 'r') out += '\r';
                else if (e == 't') out += '\t';
                else if (e == 'u' && i + 4 < s.size()) {
                    out += static_cast<char>(std::stoi(s.substr(i + 1, 4), nullptr, 16));
                    i += 4;
                } else out += e;
            } else {
                out += s[i];
            }
            ++i;
        }
        ++i;
        return out;
    }
    std::string value() {
        ws();
        if (s[i] == '"') return str();
        const std::size_t start = i;
        int depth = 0;
        while (i < s.size()) {
            if (s[i] == '"') {
                str();
                continue;
            }
            if (s[i] == '[') ++depth;
            if (s[i] == ']') --depth;
            if (depth == 0 && (s[i] == ',' || s[i] == '}')) break;
            ++i;
        }
        return s.substr(start, i - start);
    }
};

std::uint32_t bigEndian32(const std::string& s, std::size_t at) {
    std::uint32_t v = 0;
    for (std::size_t k = 0; k < 4; ++k) v = (v << 8) | static_cast<unsigned char>(s[at + k]);
    return v;
}

// The data of every chunk of `type` in a PNG, joined.
std::string pngChunks(const std::string& png, const char* type) {
    std::string data;
    for (std::size_t i = 8; i + 12 <= png.size();) {
        const std::uint32_t len = bigEndian32(png, i);
        if (len > png.size() - i - 12) break;
        if (png.compare(i + 4, 4, type) == 0) data += png.substr(i + 8, len);
        i += 12 + len;
    }
    return data;
}

// The colour indices of one of our own PNGs (indexed, 8 bits, one zlib stream); empty when it is not one.
std::vector<std::uint8_t> pngPixels(const std::string& png) {
    const std::string idat = pngChunks(png, "IDAT");
    std::vector<unsigned char> raw(641 * 480);
    uLongf size = static_cast<uLongf>(raw.size());
    if (uncompress(raw.data(), &size, reinterpret_cast<const Bytef*>(idat.data()), static_cast<uLong>(idat.size())) !=
            Z_OK ||
        size != raw.size())
        return {};
    std::vector<std::uint8_t> pixels;
    pixels.reserve(640 * 480);
    for (std::size_t y = 0; y < 480; ++y) pixels.insert(pixels.end(), raw.begin() + static_cast<long>(y * 641 + 1),
                                                       raw.begin() + static_cast<long>((y + 1) * 641));
    return pixels;
}

}  // namespace

std::string readFile(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    std::stringstream ss;
    ss << f.rdbuf();
    return ss.str();
}

std::vector<Event> parseTrace(const std::string& text) {
    std::vector<Event> out;
    for (const std::string& l : lines(text)) {
        if (l.empty() || l[0] != '{') continue;
        JsonReader r{l};
        r.i = 1;
        Event e;
        while (r.i < l.size()) {
            r.ws();
            if (l[r.i] == '}') break;
            const std::string key = r.str();
            r.ws();
            ++r.i;  // colon
            const std::string v = r.value();
            if (key == "t") e.t = std::atof(v.c_str());
            else if (key == "ev") e.ev = v;
            else e.fields[key] = v;
            r.ws();
            if (r.i < l.size() && l[r.i] == ',') ++r.i;
        }
        out.push_back(e);
    }
    return out;
}

int Snapshot::count(int c, int x0, int y0, int x1, int y1) const {
    int n = 0;
    for (int y = std::max(y0, 0); y <= std::min(y1, 479); ++y)
        for (int x = std::max(x0, 0); x <= std::min(x1, 639); ++x) n += pixel(x, y) == c;
    return n;
}

char Snapshot::attribute(int column, int r) const {
    if (r < 0 || r >= static_cast<int>(attributes.size())) return '?';
    const std::string& a = attributes[static_cast<std::size_t>(r)];
    return column >= 0 && column < static_cast<int>(a.size()) ? a[static_cast<std::size_t>(column)] : '?';
}

std::string keySteps(const std::vector<std::string>& keys) {
    std::string steps;
    for (const std::string& k : keys) steps += "key " + k + "\n";
    return steps;
}

std::vector<std::string> words(const std::string& text) {
    std::istringstream in(text);
    std::vector<std::string> out;
    for (std::string w; in >> w;) out.push_back(w);
    return out;
}

std::string Snapshot::cells(int column, int r, int width) const {
    std::string out;
    int at = 0;  // the column the next character starts in
    for (char32_t cp : decodeUtf8(row(r))) {
        const int w = columnsOf(cp);
        if (at >= column && at + w <= column + width) out += encodeUtf8(cp);
        at += w;
    }
    if (at < column + width) out += std::string(static_cast<std::size_t>(column + width - std::max(at, column)), ' ');
    return out;
}

Snapshot Run::snap(const std::string& name) const {
    Snapshot s;
    const std::filesystem::path base = std::filesystem::path(dir) / name;
    const std::string pgm = readFile(base.string() + ".pgm");
    const std::string head = "P5\n640 480\n255\n";
    if (pgm.size() == head.size() + 640 * 480 && pgm.compare(0, head.size(), head) == 0)
        s.graphics.assign(pgm.begin() + static_cast<long>(head.size()), pgm.end());
    s.text = lines(readFile(base.string() + ".txt"));
    s.attributes = lines(readFile(base.string() + ".attr"));
    const std::string png = readFile(base.string() + ".png");
    s.seen = pngPixels(png);
    const std::string plte = pngChunks(png, "PLTE");
    for (std::size_t i = 0; i < s.colours.size() && 3 * i + 2 < plte.size(); ++i)
        s.colours[i] = {static_cast<std::uint8_t>(plte[3 * i]), static_cast<std::uint8_t>(plte[3 * i + 1]),
                        static_cast<std::uint8_t>(plte[3 * i + 2])};
    return s;
}

std::vector<Event> Run::events(const std::string& ev) const {
    std::vector<Event> out;
    for (const Event& e : trace)
        if (e.ev == ev) out.push_back(e);
    return out;
}

std::string binDir() {
    const char* env = std::getenv("ORRIS_BIN_DIR");
    return env && *env ? env : ORRIS_TESTKIT_BIN_DIR;
}

Files installedDataFiles() {
    Files files;
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(binDir(), ec)) {
        const auto ext = e.path().extension().string();
        if (!e.is_regular_file() || (ext != ".MNU" && ext != ".txt")) continue;
        files[e.path().filename().string()] = readFile(e.path());
    }
    return files;
}

Run run(const std::string& program, const std::string& script, const std::map<std::string, std::string>& env,
        const std::vector<std::string>& args, const Files& files, const Limits& limits) {
    static int counter = 0;
    Run result;
    const auto dir = std::filesystem::temp_directory_path() /
                     ("orris-run-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    result.dir = dir.string();
    {
        std::ofstream(dir / "script.txt") << script;
    }
    for (const auto& [name, contents] : files) {
        if (name.empty() || name.find('/') != std::string::npos || name == "." || name == "..")
            throw std::invalid_argument("not a plain file name: " + name);
        std::ofstream(dir / name, std::ios::binary) << contents;
    }
    std::map<std::string, std::string> vars;
    for (char** e = environ; *e; ++e) {
        const std::string kv = *e;
        const auto eq = kv.find('=');
        if (eq != std::string::npos && kv.rfind("ORRIS_", 0) != 0) vars[kv.substr(0, eq)] = kv.substr(eq + 1);
    }
    // Nor the machine's language: a run speaks Japanese unless the test asks for another.
    for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) vars.erase(name);
    vars["ORRIS_HEADLESS"] = "1";
    vars["ORRIS_SCRIPT"] = (dir / "script.txt").string();
    vars["ORRIS_TRACE"] = (dir / "trace.jsonl").string();
    vars["ORRIS_SNAP_DIR"] = dir.string();
    vars["ORRIS_HARDCOPY_DIR"] = dir.string();
    vars["XDG_CONFIG_HOME"] = (dir / "config").string();  // no one's own menu in the way
    for (const auto& [k, v] : env) vars[k] = v;
    std::vector<std::string> envStrings;
    for (const auto& [k, v] : vars) envStrings.push_back(k + "=" + v);
    std::vector<char*> envp;
    for (auto& s : envStrings) envp.push_back(s.data());
    envp.push_back(nullptr);

    const std::string path =
        program.find('/') != std::string::npos ? program : (std::filesystem::path(binDir()) / program).string();
    std::vector<std::string> argStrings = {path};
    argStrings.insert(argStrings.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (auto& s : argStrings) argv.push_back(s.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    const std::string errPath = (dir / "stderr.txt").string(), outPath = (dir / "stdout.txt").string();
    posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addchdir_np(&actions, result.dir.c_str());
    // In a process group of its own, so that a program that hangs is killed with all it started.
    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    posix_spawnattr_setpgroup(&attr, 0);
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETPGROUP);
    pid_t pid = 0;
    const int rc = posix_spawn(&pid, path.c_str(), &actions, &attr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attr);
    if (rc != 0) throw std::runtime_error("cannot start " + path);
    int status = 0;
    struct rusage usage {};
    if (limits.seconds > 0) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(limits.seconds);
        auto pause = std::chrono::microseconds(200);
        while (wait4(pid, &status, WNOHANG, &usage) == 0) {
            if (std::chrono::steady_clock::now() > deadline) {
                ::kill(-pid, SIGKILL);
                wait4(pid, &status, 0, &usage);
                result.timedOut = true;
                break;
            }
            std::this_thread::sleep_for(pause);
            pause = std::min(pause * 2, std::chrono::microseconds(10000));
        }
    } else {
        wait4(pid, &status, 0, &usage);
    }
    result.maxRssKb = usage.ru_maxrss;
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    result.trace = parseTrace(readFile(dir / "trace.jsonl"));
    result.errors = readFile(errPath);
    result.output = readFile(outPath);
    return result;
}

int seenPixel(const Run& run, const std::string& name, int x, int y) {
    const auto pixels = pngPixels(readFile(std::filesystem::path(run.dir) / (name + ".png")));
    if (pixels.empty() || x < 0 || y < 0 || x >= 640 || y >= 480) return -1;
    return pixels[static_cast<std::size_t>(y * 640 + x)];
}

std::vector<GalleryScript> galleryScripts(const std::string& sourceDir) {
    namespace fs = std::filesystem;
    std::vector<GalleryScript> found;
    for (const char* top : {"launcher", "toolkit", "lessons"}) {
        const fs::path folder = fs::path(sourceDir) / top;
        if (!fs::exists(folder)) continue;
        for (const auto& e : fs::recursive_directory_iterator(folder)) {
            if (!e.is_regular_file() || e.path().parent_path().filename() != "tests") continue;
            const fs::path owner = e.path().parent_path().parent_path();
            if (e.path().filename() == "gallery.txt") found.push_back({owner.filename().string(), e.path().string()});
            else if (e.path().extension() == ".gallery") found.push_back({e.path().stem().string(), e.path().string()});
        }
    }
    std::sort(found.begin(), found.end(), [](const GalleryScript& a, const GalleryScript& b) {
        if ((a.program == "launcher") != (b.program == "launcher")) return a.program == "launcher";
        return a.program != b.program ? a.program < b.program : a.path < b.path;
    });
    return found;
}

}  // namespace orris::testkit
