// The gallery: runs every program that has a gallery script headless through its screens, in Japanese and in
// English, and writes each snapshot into one folder (English ones under en/) with an index.html that shows
// them in order, each Japanese screen beside its English one, under the window caption of the time
// and whether the screen reads on a projector (orris/legibility.h).
//
//   gallery SOURCE_DIR OUTPUT_DIR
//
// The scripts are those of testkit's galleryScripts.
//
// The gallery keeps the pictures only; ORRIS_SNAP_FILES (as the programs read it, e.g. png,pgm,txt,attr) asks
// for more, and every file asked for is kept beside the picture. The runs write every kind, since the verdict
// on legibility reads the text and its colours.
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "orris/legibility.h"
#include "orris/testkit.h"

namespace fs = std::filesystem;

namespace {

std::string html(const std::string& s) {
    std::string out;
    for (char c : s) {
        if (c == '<') out += "&lt;";
        else if (c == '>') out += "&gt;";
        else if (c == '&') out += "&amp;";
        else if (c == '"') out += "&quot;";
        else out += c;
    }
    return out;
}

// One language's run of a gallery script: its snapshots in order, and what the page says of each.
struct Shot {
    std::string name, caption, verdict;
    bool legible = true;
};

struct LanguageRun {
    std::vector<Shot> shots;
    std::vector<std::string> starts;  // "→ run lesson" lines, in order
    bool failed = false;
};

LanguageRun runIn(const orris::testkit::GalleryScript& e, const std::string& code, const fs::path& folder,
                  const std::vector<std::string>& extensions, const orris::testkit::Files& data) {
    LanguageRun out;
    const auto run = orris::testkit::run(e.program, orris::testkit::readFile(e.path), {{"ORRIS_LANG", code}}, {}, data);
    if (run.status != 0) {
        std::cerr << "gallery: " << e.program << " (" << code << ") ended with status " << run.status << "\n" << run.errors;
        out.failed = true;
    }
    fs::create_directories(folder);
    std::string caption;
    for (const auto& ev : run.trace) {
        if (ev.ev == "caption") caption = ev.get("text");
        if (ev.ev == "run" || ev.ev == "shell") out.starts.push_back(ev.ev + " " + ev.get("program"));
        if (ev.ev != "snap") continue;
        Shot shot{ev.get("name"), caption, ""};
        std::error_code ec;
        for (const std::string& ext : extensions)
            fs::copy_file(fs::path(run.dir) / (shot.name + "." + ext), folder / (shot.name + "." + ext),
                          fs::copy_options::overwrite_existing, ec);
        const auto misses = orris::testkit::legibilityMisses(run.snap(shot.name));
        shot.legible = misses.empty();
        if (shot.legible) {
            shot.verdict = "<span class=\"legible\">legible</span>";
        } else {
            shot.verdict = "<span class=\"illegible\">hard to read on a projector:</span><ul class=\"illegible\">";
            for (const auto& m : misses) shot.verdict += "<li>" + html(orris::testkit::describe(m)) + "</li>";
            shot.verdict += "</ul>";
        }
        out.shots.push_back(std::move(shot));
    }
    fs::remove_all(run.dir);
    return out;
}

void figure(std::ostream& page, const std::string& lang, const std::string& src, const Shot& shot) {
    page << "<figure lang=\"" << lang << "\"><img src=\"" << html(src) << "\" alt=\"" << html(shot.name) << "\"><figcaption><b>"
         << html(shot.name) << "</b> — " << html(shot.caption) << "<br>" << shot.verdict << "</figcaption></figure>";
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: gallery SOURCE_DIR OUTPUT_DIR\n";
        return 2;
    }
    const fs::path source = argv[1], out = argv[2];
    fs::create_directories(out);
    std::ostringstream page;
    page << "<!DOCTYPE html>\n<html lang=\"ja\"><head><meta charset=\"utf-8\"><title>Orris gallery</title>\n"
         << "<style>body{background:#222;color:#eee;font-family:sans-serif}figure{display:inline-block;margin:8px;"
         << "vertical-align:top}.pair{white-space:nowrap}.pair figcaption{white-space:normal}"
         << "img{width:640px;height:480px;image-rendering:pixelated;border:1px solid #555}"
         << "figcaption{font-size:13px;max-width:640px}.legible{color:#8d8}.illegible{color:#f88}"
         << "</style></head><body>\n<h1>Orris gallery</h1>\n"
         << "<p>Each screen in Japanese (left) and in English (right, <code>ORRIS_LANG=en</code>). Under each: "
         << "whether it reads on a projector (text 4.5:1 against what lies under it, lines and marks on black "
         << "3:1).</p>\n";
    int failures = 0, shots = 0, illegible = 0;
    // Every run finds the menu and the guide in its working folder, as the launcher does in build/bin.
    const orris::testkit::Files data = orris::testkit::installedDataFiles();
    const char* asked = std::getenv("ORRIS_SNAP_FILES");
    const std::string kinds = asked && *asked ? asked : "png";
    std::vector<std::string> extensions;
    for (const char* ext : {"png", "pgm", "txt", "attr"})
        if (("," + kinds + ",").find("," + std::string(ext) + ",") != std::string::npos) extensions.push_back(ext);
    for (const orris::testkit::GalleryScript& e : orris::testkit::galleryScripts(source.string())) {
        if (!fs::exists(fs::path(orris::testkit::binDir()) / e.program)) {
            std::cerr << "gallery: " << e.program << " is not built, skipped\n";
            continue;
        }
        // Japanese where the gallery has always kept it; English in en/ beside it.
        const LanguageRun ja = runIn(e, "ja", out / e.program, extensions, data);
        const LanguageRun en = runIn(e, "en", out / "en" / e.program, extensions, data);
        failures += ja.failed + en.failed;
        page << "<h2>" << html(e.program) << "</h2>\n";
        for (const std::string& s : ja.starts) page << "<p>→ " << html(s) << "</p>\n";
        for (std::size_t i = 0; i < std::max(ja.shots.size(), en.shots.size()); ++i) {
            page << "<div class=\"pair\">";
            if (i < ja.shots.size()) {
                figure(page, "ja", e.program + "/" + ja.shots[i].name + ".png", ja.shots[i]);
                ++shots;
                illegible += !ja.shots[i].legible;
            }
            if (i < en.shots.size()) {
                figure(page, "en", "en/" + e.program + "/" + en.shots[i].name + ".png", en.shots[i]);
                ++shots;
                illegible += !en.shots[i].legible;
            }
            page << "</div>\n";
        }
    }
    page << "</body></html>\n";
    std::ofstream(out / "index.html") << page.str();
    std::cout << "gallery: " << shots << " screens in two languages (" << illegible
              << " hard to read on a projector) in " << (out / "index.html").string() << "\n";
    return failures ? 1 : 0;
}
