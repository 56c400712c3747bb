// Every protein the lesson shows is the one the mRNA shown above it codes for, before and after each kind of
// mutation and for several genes; the mutation is the one the learner chose; genes are new on every draw and
// the same for the same clock.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "orris/genetic_code.h"
#include "orris/testkit.h"
#include "orris/text.h"

namespace {

using orris::testkit::run;
using orris::testkit::Snapshot;
using orris::testkit::words;

constexpr int kGeneRow = 2, kMutatedRow = 4, kRnaRow = 7, kMutatedRnaRow = 9, kProteinRow = 12,
              kMutatedProteinRow = 15;
const std::vector<std::string> kClocks = {"08:15:00", "10:00:00", "12:34:56", "15:07:31", "23:59:58"};

// The 15 bases of a row as ASCII letters, a blank where none stands.
std::string bases(const Snapshot& s, int row) {
    static const std::map<std::string, char> kLetter = {
        {"Ａ", 'A'}, {"Ｇ", 'G'}, {"Ｔ", 'T'}, {"Ｃ", 'C'}, {"Ｕ", 'U'}, {"  ", ' '}};
    std::string out;
    for (int i = 1; i <= 15; ++i) {
        const auto it = kLetter.find(s.cells(14 + 4 * i, row, 2));
        out += it == kLetter.end() ? '?' : it->second;
    }
    return out;
}

std::string transcribe(const std::string& gene) {
    std::string rna;
    for (char b : gene) rna += b == 'A' ? 'U' : b == 'T' ? 'A' : b == 'G' ? 'C' : b == 'C' ? 'G' : '?';
    return rna;
}

// The amino acids of the five codons of an mRNA, ignoring stops.
std::vector<std::string> codons(const std::string& rna) {
    const auto n = [](char b) { return static_cast<int>(std::string_view("UCAG").find(b)); };
    std::vector<std::string> names;
    for (std::size_t c = 0; c + 3 <= rna.size(); c += 3)
        names.emplace_back(orris::toolkit::CD[orris::toolkit::codon(n(rna[c]), n(rna[c + 1]), n(rna[c + 2]))]);
    return names;
}

// The protein an mRNA codes for, up to and including its first stop.
std::vector<std::string> protein(const std::string& rna) {
    std::vector<std::string> chain;
    for (const std::string& name : codons(rna)) {
        chain.push_back(name);
        if (name == orris::toolkit::kStop) break;
    }
    return chain;
}

std::vector<std::string> proteinShown(const Snapshot& s, int row) { return words(s.cells(17, row, 63)); }

// The genes one run draws in turn, each left unchanged (its first base chosen again) before Enter.
std::vector<std::string> genes(const std::string& clock, std::size_t count) {
    std::string script;
    for (std::size_t n = 0; n < count; ++n) script += "snap g" + std::to_string(n) + "\nkey ENTER\nkey ENTER\nkey ENTER\n";
    const auto r = run("mutant", script, {{"ORRIS_CLOCK", clock}});
    std::vector<std::string> out;
    for (std::size_t n = 0; n < count; ++n) out.push_back(bases(r.snap("g" + std::to_string(n)), kGeneRow));
    return out;
}

int digit(char base) { return static_cast<int>(std::string_view("AGTC").find(base)); }

enum class Kind { Substitution, Deletion, Insertion, Nothing };

struct Mutation {
    Kind kind;
    int place;   // 1–29: odd places are bases, even ones the gaps after them
    char base;   // the base chosen; 0 for the same base again (substitution) or none
    const char* message;
};

const std::vector<Mutation> kMutations = {
    {Kind::Substitution, 1, '+', "番目の塩基の置換が起きました。"},  // '+': the next base of A, G, T, C
    {Kind::Substitution, 17, '+', "番目の塩基の置換が起きました。"},
    {Kind::Substitution, 29, 0, "番目の塩基の置換が起きました。"},
    {Kind::Deletion, 1, 0, "番目の塩基の欠失が起きました。"},
    {Kind::Deletion, 15, 0, "番目の塩基の欠失が起きました。"},
    {Kind::Insertion, 6, 'A', "番目の次に塩基が挿入されました。"},
    {Kind::Insertion, 28, 'C', "番目の次に塩基が挿入されました。"},
    {Kind::Nothing, 10, 0, nullptr},
};

// Down presses from the first choice at a place (its own base, or C at a gap) to the wanted one.
int presses(const Mutation& m, const std::string& g) {
    const int first = m.place % 2 == 1 ? digit(g[static_cast<std::size_t>(m.place / 2)]) : 3;
    int wanted = 4;
    if (m.kind == Kind::Substitution) wanted = m.base == '+' ? (first + 1) % 4 : first;
    if (m.kind == Kind::Insertion) wanted = digit(m.base);
    return (wanted - first + 5) % 5;
}

std::string keys(int place, int downs) {
    std::string s;
    for (int i = 1; i < place; ++i) s += "key RIGHT\n";
    s += "key ENTER\n";
    for (int i = 0; i < downs; ++i) s += "key DOWN\n";
    return s + "key ENTER\n";
}

// The gene the mutation must leave in view (the last base after a deletion comes from the unseen reserve).
std::string expectedMutant(const Mutation& m, const std::string& g, char reserve) {
    const std::size_t k = static_cast<std::size_t>(m.place / 2);  // bases before the place
    switch (m.kind) {
        case Kind::Substitution: {
            std::string out = g;
            out[k] = "AGTC"[(digit(g[k]) + (m.base == '+' ? 1 : 0)) % 4];
            return out;
        }
        case Kind::Deletion: return g.substr(0, k) + g.substr(k + 1) + reserve;
        case Kind::Insertion: return (g.substr(0, k) + m.base + g.substr(k)).substr(0, 15);
        case Kind::Nothing: return g;
    }
    return g;
}

TEST(Mutant, ProteinsAreTheTranslationOfTheMrnaShown) {
    for (const std::string& clock : kClocks) {
        // The genes do not depend on the keys: learn them, then mutate each in its own way.
        const std::vector<std::string> drawn = genes(clock, kMutations.size());
        std::string script;
        for (std::size_t n = 0; n < kMutations.size(); ++n) {
            const Mutation& m = kMutations[n];
            script += keys(m.place, presses(m, drawn[n])) + "snap after" + std::to_string(n) + "\nkey ENTER\n";
        }
        const auto r = run("mutant", script, {{"ORRIS_CLOCK", clock}});
        ASSERT_EQ(r.status, 0) << r.errors;
        for (std::size_t n = 0; n < kMutations.size(); ++n) {
            const Mutation& m = kMutations[n];
            const std::string& g = drawn[n];
            const auto s = r.snap("after" + std::to_string(n));
            const std::string where = clock + " place " + std::to_string(m.place);
            ASSERT_EQ(g.find_first_not_of("AGTC"), std::string::npos) << where << ": " << g;
            ASSERT_EQ(bases(s, kGeneRow), g) << where << ": the same clock draws the same genes";

            const std::string mutated = bases(s, kMutatedRow);
            EXPECT_EQ(s.count(5, 0, 60, 639, 100), 0) << where << ": the cursor is gone, the change reads on black";
            if (m.place % 2 == 0) {
                EXPECT_EQ(s.cells(2 * m.place + 16, kMutatedRow, 2), "  ") << where << ": nothing left in the gap";
            }
            EXPECT_EQ(mutated, expectedMutant(m, g, mutated.back())) << where;
            const std::string rna = bases(s, kRnaRow), mutatedRna = bases(s, kMutatedRnaRow);
            EXPECT_EQ(rna, transcribe(g)) << where;
            EXPECT_EQ(mutatedRna, transcribe(mutated)) << where;
            EXPECT_EQ(proteinShown(s, kProteinRow), protein(rna)) << where;
            EXPECT_EQ(proteinShown(s, kMutatedProteinRow), protein(mutatedRna)) << where;

            // Every change, and only a change, in colour 4: bases position by position, amino acids codon by codon.
            for (int i = 0; i < 15; ++i) {
                const char changed = mutated[static_cast<std::size_t>(i)] != g[static_cast<std::size_t>(i)] ? '4' : '7';
                EXPECT_EQ(s.attribute(18 + 4 * i, kMutatedRow), changed) << where << " base " << i + 1;
                EXPECT_EQ(s.attribute(18 + 4 * i, kMutatedRnaRow), changed) << where << " base " << i + 1;
                EXPECT_EQ(s.attribute(18 + 4 * i, kRnaRow), '6') << where;
            }
            const auto before = codons(rna), after = proteinShown(s, kMutatedProteinRow);
            for (std::size_t c = 0; c < after.size(); ++c) {
                const int column = orris::toolkit::nameColumn(1 + 3 * static_cast<int>(c), orris::displayWidth(after[c]));
                EXPECT_EQ(s.attribute(column, kMutatedProteinRow), after[c] != before[c] ? '4' : '7') << where << " " << c;
            }
            const std::string message = s.row(18);
            if (m.message) {
                const int k = m.kind == Kind::Insertion ? m.place / 2 : (m.place + 1) / 2;
                EXPECT_EQ(words(message), words(" " + std::to_string(k) + " " + m.message)) << where;
                EXPECT_EQ(s.attribute(5, 18), '6');
            } else {
                EXPECT_EQ(words(message), words("↓キーで塩基を変えて下さい。空欄は削除（欠失） ﾘﾀｰﾝｷｰ で決定"))
                    << where << ": a blank left in a gap is no mutation";
            }
            EXPECT_EQ(s.row(22), " もう一度:Enterｷｰ      終了:ＥＳＣｷｰ");
        }
    }
}

TEST(Mutant, EveryDrawIsANewGeneThatDoesNotStartWithAStop) {
    const auto first = genes("10:00:00", 20);
    for (std::size_t n = 0; n < first.size(); ++n) {
        EXPECT_NE(protein(transcribe(first[n])).front(), orris::toolkit::kStop) << first[n];
        if (n > 0) {
            EXPECT_NE(first[n], first[n - 1]) << "Enter at once draws a new gene";
        }
    }
    EXPECT_EQ(genes("10:00:00", 1).front(), first.front()) << "the clock decides";
    EXPECT_NE(genes("10:00:01", 1).front(), first.front());
}

TEST(Mutant, AStopMadeInTheFirstCodonEndsTheProteinAtOnce) {
    const auto drawn = genes("09:00:00", 16);
    for (std::size_t n = 0; n < drawn.size(); ++n) {
        for (int base = 0; base < 3; ++base) {
            for (char to : std::string("AGTC")) {
                std::string g = drawn[n];
                g[static_cast<std::size_t>(base)] = to;
                if (protein(transcribe(g)).front() != orris::toolkit::kStop) continue;
                std::string script;
                for (std::size_t skip = 0; skip < n; ++skip) script += "key ENTER\nkey ENTER\nkey ENTER\n";
                const int downs = (digit(to) - digit(drawn[n][static_cast<std::size_t>(base)]) + 5) % 5;
                const auto r = run("mutant", script + keys(2 * base + 1, downs) + "snap stop\n",
                                   {{"ORRIS_CLOCK", "09:00:00"}});
                const auto s = r.snap("stop");
                ASSERT_EQ(bases(s, kMutatedRow), g);
                EXPECT_EQ(proteinShown(s, kMutatedProteinRow), std::vector<std::string>{"終止"});
                const int column = orris::toolkit::nameColumn(1, 4);
                EXPECT_EQ(s.attribute(column, kMutatedProteinRow), '4');
                EXPECT_GT(s.count(11, 8 * column - 3, 270, 8 * column + 32, 288), 40) << "its box";
                const int y = 18 * kMutatedProteinRow + 10;
                EXPECT_EQ(s.count(11, 0, y, 8 * column - 4, y) + s.count(11, 8 * column + 33, y, 639, y), 0)
                    << "joined to nothing";
                return;
            }
        }
    }
    GTEST_SKIP() << "no gene drawn here can get a stop in its first codon";
}

TEST(Mutant, OnlyTheKeysOfEachStepCount) {
    std::string toTheEnd;
    for (int i = 0; i < 40; ++i) toTheEnd += "key RIGHT\n";
    const auto r = run("mutant", "snap start\nkey LEFT\nkey UP\nkey DOWN\nkey x\nkey 1\nkey ESC\nkey SPACE\nsnap ignored\n" +
                                     toTheEnd +
                                     "snap last\nkey ENTER\nkey RIGHT\nkey LEFT\nkey UP\nkey ESC\nkey a\nsnap choosing\n"
                                     "key ENTER\nkey A\nkey 1\nkey DOWN\nsnap result\nkey ESC\nsnap never\n");
    ASSERT_EQ(r.status, 0) << r.errors;
    const auto start = r.snap("start"), ignored = r.snap("ignored");
    EXPECT_EQ(start.graphics, ignored.graphics) << "the cursor stays at the first base";
    EXPECT_EQ(start.text, ignored.text);
    EXPECT_EQ(start.count(5, 143, 70, 159, 90), 2 * 17 + 2 * 19) << "the cursor around base 1";
    // The cursor stops at base 15: place 29.
    const auto last = r.snap("last");
    EXPECT_EQ(last.count(5, 591, 70, 607, 90), 2 * 17 + 2 * 19);
    EXPECT_EQ(last.count(5, 0, 60, 590, 100), 0);
    const auto choosing = r.snap("choosing");
    EXPECT_EQ(choosing.cells(74, 4, 2), start.cells(74, kGeneRow, 2)) << "base 15 offers its own letter first";
    EXPECT_EQ(choosing.attribute(74, 4), '0') << "the choice in black on the cursor";
    EXPECT_EQ(choosing.count(5, 591, 70, 607, 90), 17 * 21) << "the cursor filled";
    const auto result = r.snap("result");
    EXPECT_EQ(bases(result, kMutatedRow), bases(start, kGeneRow)) << "its own base again changes nothing";
    EXPECT_EQ(words(result.row(18)).front(), "15");
    EXPECT_FALSE(r.snap("never").valid()) << "ESC at the end ends";
    EXPECT_FALSE(r.has("script-end"));
    EXPECT_FALSE(r.has("beep")) << "keys that do nothing make no sound";
    EXPECT_EQ(r.events("caption").at(0).get("text"), " 遺伝子突然変異　　   ＭＵＴＡＮＴ");
}

}  // namespace
