// The codon table students learn from, checked against the standard code written out by amino acid; the base
// letters that pair on every strand; the keys that type a base.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "orris/genetic_code.h"
#include "orris/inprocess.h"

namespace orris::toolkit {
namespace {

// The standard genetic code by amino acid, each with every codon that stands for it.
struct Family {
    const char* name;
    std::vector<std::string> codons;
};

const std::vector<Family>& standardCode() {
    static const std::vector<Family> kCode = {
        {"ﾌｪﾆﾙｱﾗﾆﾝ", {"UUU", "UUC"}},
        {"ﾛｲｼﾝ", {"UUA", "UUG", "CUU", "CUC", "CUA", "CUG"}},
        {"ｲｿﾛｲｼﾝ", {"AUU", "AUC", "AUA"}},
        {"ﾒﾁｵﾆﾝ", {"AUG"}},
        {"ﾊﾞﾘﾝ", {"GUU", "GUC", "GUA", "GUG"}},
        {"ｾﾘﾝ", {"UCU", "UCC", "UCA", "UCG", "AGU", "AGC"}},
        {"ﾌﾟﾛﾘﾝ", {"CCU", "CCC", "CCA", "CCG"}},
        {"ﾄﾚｵﾆﾝ", {"ACU", "ACC", "ACA", "ACG"}},
        {"ｱﾗﾆﾝ", {"GCU", "GCC", "GCA", "GCG"}},
        {"ﾁﾛｼﾝ", {"UAU", "UAC"}},
        {"ﾋｽﾁｼﾞﾝ", {"CAU", "CAC"}},
        {"ｸﾞﾙﾀﾐﾝ", {"CAA", "CAG"}},
        {"ｱｽﾊﾟﾗｷﾞﾝ", {"AAU", "AAC"}},
        {"ﾘｼﾝ", {"AAA", "AAG"}},
        {"ｱｽﾊﾟﾗｷﾞﾝ酸", {"GAU", "GAC"}},
        {"ｸﾞﾙﾀﾐﾝ酸", {"GAA", "GAG"}},
        {"ｼｽﾃｲﾝ", {"UGU", "UGC"}},
        {"ﾄﾘﾌﾟﾄﾌｧﾝ", {"UGG"}},
        {"ｱﾙｷﾞﾆﾝ", {"CGU", "CGC", "CGA", "CGG", "AGA", "AGG"}},
        {"ｸﾞﾘｼﾝ", {"GGU", "GGC", "GGA", "GGG"}},
        {"終止", {"UAA", "UAG", "UGA"}},
    };
    return kCode;
}

int baseNumber(char b) { return static_cast<int>(std::string_view("UCAG").find(b)); }

TEST(GeneticCode, EveryCodonAsTheStandardCode) {
    std::set<int> seen;
    for (const Family& f : standardCode()) {
        for (const std::string& c : f.codons) {
            const int i = 16 * baseNumber(c[0]) + 4 * baseNumber(c[1]) + baseNumber(c[2]);
            EXPECT_TRUE(seen.insert(i).second) << c << " listed twice";
            EXPECT_EQ(CD.at(i), f.name) << c;
            EXPECT_EQ(codon(baseNumber(c[0]), baseNumber(c[1]), baseNumber(c[2])), i);
        }
    }
    EXPECT_EQ(seen.size(), 64u);
    EXPECT_EQ(standardCode().size(), 21u) << "20 amino acids and the stop";
}

TEST(GeneticCode, LettersPairOnEveryStrand) {
    const std::map<std::string, std::string> dnaPartner = {{"Ａ", "Ｔ"}, {"Ｔ", "Ａ"}, {"Ｇ", "Ｃ"}, {"Ｃ", "Ｇ"}};
    const std::map<std::string, std::string> rnaOfGene = {{"Ａ", "Ｕ"}, {"Ｔ", "Ａ"}, {"Ｇ", "Ｃ"}, {"Ｃ", "Ｇ"}};
    const std::map<std::string, std::string> anticodon = {{"Ｕ", "Ａ"}, {"Ａ", "Ｕ"}, {"Ｇ", "Ｃ"}, {"Ｃ", "Ｇ"}};
    const std::map<std::string, int> colourOf = {{"Ａ", 5}, {"Ｇ", 7}, {"Ｔ", 9}, {"Ｃ", 11}, {"Ｕ", 13}};
    for (int d = 0; d < 4; ++d) {
        EXPECT_EQ(dnaPartner.at(std::string(D1B[d])), D2B[d]) << d;
        EXPECT_EQ(rnaOfGene.at(std::string(D1B[d])), D3B[d]) << d;
        EXPECT_EQ(anticodon.at(std::string(D3B[d])), D4B[d]) << d;
        for (int bc = 0; bc < 4; ++bc)
            EXPECT_EQ(index(bases::CL[bc][d]), colourOf.at(std::string(kLetters[bc][d]))) << bc << " " << d;
    }
    // The digit is the codon table's number of the mRNA base.
    constexpr std::string_view kTableOrder[] = {"Ｕ", "Ｃ", "Ａ", "Ｇ"};
    for (int d = 0; d < 4; ++d) EXPECT_EQ(D3B[d], kTableOrder[d]);
}

TEST(GeneticCode, OnlyBaseKeysTypeABase) {
    struct Case {
        const char* key;
        std::optional<int> digit;
    };
    for (Case c : {Case{"A", 0}, Case{"a", 0}, Case{"ﾁ", 0}, Case{"G", 1}, Case{"g", 1}, Case{"ｷ", 1},
                   Case{"T", 2}, Case{"t", 2}, Case{"ｶ", 2}, Case{"C", 3}, Case{"c", 3}, Case{"ｿ", 3},
                   Case{"U", {}}, Case{"u", {}}, Case{"1", {}}, Case{"ﾇ", {}}, Case{"\x1b", {}}, Case{"\r", {}},
                   Case{"", {}}, Case{"GA", {}}, Case{"Ａ", {}}, Case{"\x1c", {}}})
        EXPECT_EQ(baseKey(c.key), c.digit) << c.key;
}

TEST(GeneticCode, StrandRowDrawsTheLetterOfItsStrand) {
    // The same digit on the four strands of a gene base G: its own letter, partner and anticodon.
    struct Case {
        int bc;
        const char* letter;
        int colour;
    };
    for (Case c : {Case{0, "Ｇ", 7}, Case{1, "Ｃ", 11}, Case{2, "Ｃ", 11}, Case{3, "Ｇ", 7}}) {
        InProcessRuntime rt;
        BOXBASE(2, 1, StrandRow{12, 200, 230, c.bc, 0});
        EXPECT_EQ(rt.screen().text.rowText(10), std::string(22, ' ') + c.letter) << c.bc;
        EXPECT_EQ(rt.pixel(32 * 2 + 119, 215), c.colour) << c.bc;
    }
}

}  // namespace
}  // namespace orris::toolkit
