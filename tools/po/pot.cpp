// Writes the template of the catalogues: every Japanese text of the sources as an entry to translate, under
// its lesson's name or none, with where it stands.
//
//   orris_pot SOURCE_DIR OUTPUT.pot
//
// A translator then brings a catalogue up to date with gettext's own tools:
//   msgmerge --update po/en.po build/po/orris.pot
#include <fstream>
#include <iostream>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "source_texts.h"

namespace {

std::string quoted(const std::string& s) {
    std::string out = "\"";
    for (char c : s) {
        if (c == '"' || c == '\\') out += '\\', out += c;
        else if (c == '\n') out += "\\n";
        else if (c == '\t') out += "\\t";
        else out += c;
    }
    return out + "\"";
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: orris_pot SOURCE_DIR OUTPUT.pot\n";
        return 2;
    }
    // One entry a text and context, with every place it stands.
    std::map<std::pair<std::string, std::string>, std::vector<std::string>> places;
    std::vector<std::pair<std::string, std::string>> order;
    for (const orris::po::SourceText& t : orris::po::sourceTexts(argv[1])) {
        auto& where = places[{t.context, t.text}];
        if (where.empty()) order.emplace_back(t.context, t.text);
        where.push_back(t.file + ":" + std::to_string(t.line));
    }
    std::ofstream out(argv[2]);
    out << "# The texts of Orris to translate, keyed by the Japanese each program prints.\n"
        << "msgid \"\"\nmsgstr \"\"\n\"Project-Id-Version: Orris 1.0\\n\"\n"
        << "\"MIME-Version: 1.0\\n\"\n\"Content-Type: text/plain; charset=UTF-8\\n\"\n"
        << "\"Content-Transfer-Encoding: 8bit\\n\"\n";
    for (const auto& key : order) {
        out << "\n";
        for (const std::string& p : places[key]) out << "#: " << p << "\n";
        if (!key.first.empty()) out << "msgctxt " << quoted(key.first) << "\n";
        out << "msgid " << quoted(key.second) << "\nmsgstr \"\"\n";
    }
    if (!out) {
        std::cerr << "orris_pot: cannot write " << argv[2] << "\n";
        return 1;
    }
    std::cout << "orris_pot: " << order.size() << " texts in " << argv[2] << "\n";
    return 0;
}
