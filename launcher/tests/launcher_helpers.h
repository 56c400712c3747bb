#pragma once
// Headless runs of the launcher with a menu file of the test's own, and how to read its screen back.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "orris/testkit.h"
#include "orris/text.h"

namespace launcher_test {

using orris::testkit::Run;
using orris::testkit::Snapshot;

struct Record {
    int item;
    std::string title;
    std::string name;
};

inline std::string menu(std::initializer_list<Record> records) {
    std::string out;
    for (const Record& r : records) out += std::to_string(r.item) + "\n" + r.title + "\n" + r.name + "\n";
    return out;
}

inline Run launch(const std::string& script, const std::string& menuFile,
                  const std::map<std::string, std::string>& env = {}) {
    return orris::testkit::run("launcher", script, env, {}, {{"LAUNCHER.MNU", menuFile}});
}

// `n` copies of a script step.
inline std::string times(int n, const std::string& step) {
    std::string out;
    for (int i = 0; i < n; ++i) out += step + "\n";
    return out;
}

// The programs the run started, in order.
inline std::vector<std::string> started(const Run& r) {
    std::vector<std::string> out;
    for (const auto& e : r.events("shell")) out.push_back(e.get("program"));
    return out;
}

// Text cells [column, column + width) of a row, a blank for each empty cell.
inline std::string cells(const Snapshot& s, int row, int column, int width) {
    std::string out;
    int at = 0;
    for (char32_t cp : orris::decodeUtf8(s.row(row))) {
        const int w = orris::columnsOf(cp);
        if (at >= column && at + w <= column + width) out += orris::encodeUtf8(cp);
        at += w;
    }
    for (; at < column + width; ++at)
        if (at >= column) out += ' ';
    return out;
}

// Where the tile at page position k (1–30) lies: three columns of ten.
struct TileBox {
    int x0, x1, yt, yb;
};
inline TileBox tileBox(int k) {
    const int c = (k - 1) / 10, r = (k - 1) % 10;
    return {42 + 208 * c, 200 + 208 * c, 52 + 36 * r, 74 + 36 * r};
}

// The page positions whose tile face is white (highlighted).
inline std::vector<int> highlighted(const Snapshot& s) {
    std::vector<int> out;
    for (int k = 1; k <= 30; ++k)
        if (s.pixel(tileBox(k).x0 + 20, tileBox(k).yt + 10) == 15) out.push_back(k);
    return out;
}

// The tab drawn active (colour 3), 0 when none or several.
inline int activeTab(const Snapshot& s) {
    int found = 0;
    for (int i = 0; i < 5; ++i) {
        const int c = s.pixel(72 * i + 16 + 30, 30);
        if (c == 3) found = found ? -1 : i + 1;
        else if (c != 1) return 0;
    }
    return found < 0 ? 0 : found;
}

}  // namespace launcher_test
