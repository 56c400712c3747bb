#include "gene.h"

#include "orris/genetic_code.h"
#include "orris/runtime.h"

namespace orris::mutant {

std::string ATCG() {
    for (;;) {
        std::string gene;
        for (int n = 0; n < kLength; ++n) gene += static_cast<char>('0' + static_cast<int>(rnd() * 4));
        if (toolkit::CD[toolkit::codon(gene[0] - '0', gene[1] - '0', gene[2] - '0')] != toolkit::kStop) return gene;
    }
}

}  // namespace orris::mutant
