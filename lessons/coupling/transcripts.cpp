#include "transcripts.h"

#include <cmath>

#include "orris/figures.h"
#include "orris/page_text.h"

namespace orris::coupling {

using toolkit::CINT;

int DNAY = 85;
const double SI = std::sin(1.047167);
Block B;
Block RIBO;
int MRNAX[kTranscripts][2], MRNAY[kTranscripts][2];
double PROTEIN[kTranscripts][kSlots][5];
int R;

namespace {

// Where each transcript's ribosomes attach: the polymerase position of the first and the spacing of the
// rest. All even, as the polymerase advances in steps of 2, so each is reached exactly; polymerase 5 never
// starts.
struct Attachment {
    int first, spacing;
};
constexpr Attachment kAttachments[kTranscripts] = {
    {200, 80}, {150, 60}, {180, 40}, {140, 50}, {160, 20}, {0, 0},
};

}  // namespace

void bead(double x, double y) {
    const int cx = CINT(x), cy = CINT(y);
    fillBox({cx - 1, cy - 1}, {cx + 1, cy + 1}, kChain);
}

void resetTracks() {
    for (auto& track : MRNAX) track[0] = track[1] = STP;
    for (auto& track : MRNAY) track[0] = track[1] = DNAY;
}

void resetRibosomes() {
    for (int r = 0; r < kTranscripts; ++r) {
        for (auto& slot : PROTEIN[r])
            for (double& v : slot) v = 0;
        PROTEIN[r][0][3] = kAttachments[r].first;
        PROTEIN[r][0][4] = kAttachments[r].spacing;
    }
}

// Ribosomes move along the transcript, with the polymerase once they reach the DNA, and off with the
// transcript once it is released; each chain grows as its ribosome moves away from the free end.
void PROTEINSYN(int& r, int& k) {
    const int n = CINT(PROTEIN[r][0][2]);
    for (int s = 0; s <= n && s < kSlots && PROTEIN[r][s][0] != 0; ++s) {
        double x = PROTEIN[r][s][0], y = PROTEIN[r][s][1];
        if (y < DNAY + 10) {
            x += 2;
        } else {
            x += 2.1;
            y += k < EDP ? -0.18 : 0.82;
        }
        PROTEIN[r][s][0] = x;
        PROTEIN[r][s][1] = y;
        putBlock({CINT(x), CINT(y)}, RIBO);
        fillBox({x, y}, {x - 30, y + 30}, Colour::Black);
        const int g = CINT(x - MRNAX[r][1] + 15);
        for (int m = 0; m == 0 || m <= g; m += 3)
            bead(x + 5 * std::cos(m / 10.0) - 3 - m / 8.0, y + 8 + 8 * std::sin(m / 10.0) + m / 20.0);
    }
}

void TRANSCRIPTION(const toolkit::PageContext& page, int& r, int& k) {
    if (k <= STP) return;
    drawLine({MRNAX[r][0] - 3, MRNAY[r][0]}, {MRNAX[r][1] - 3, MRNAY[r][1]}, Colour::Black);
    int X1, Y1, X2, Y2;
    if (k < EDP) {
        putBlock({MRNAX[r][0] - 5, DNAY - 5}, B);
        X1 = k;
        Y1 = DNAY + 3;
        X2 = CINT((k + STP) / 2.0);
        Y2 = CINT((k - STP) * SI + DNAY);
    } else {
        X1 = MRNAX[r][0] + 2;
        Y1 = MRNAY[r][0] + 1;
        X2 = MRNAX[r][1] + 2;
        Y2 = MRNAY[r][1] + 1;
        if (k == EDP) {
            fillBox({EDP - 7, DNAY - 5}, {EDP + 3, DNAY + 5}, Colour::Black);
            drawLine({EDP - 7, DNAY}, {EDP + 3, DNAY}, kDnaPiece);
            fillCircle({EDP + 30, DNAY - 15}, 5, kRna);
            toolkit::printAt(55, 3, kPolymerase);
        }
    }
    drawLine({X1 - 3, Y1}, {X2 - 3, Y2}, kRna);
    if (page.page == 4) {
        auto& first = PROTEIN[r][0];
        if (first[3] + first[4] * first[2] == k) {
            // A new ribosome at the free end.
            const int n = CINT(first[2]);
            PROTEIN[r][n][0] = X2 - 15;
            PROTEIN[r][n][1] = Y2 - 16;
            PROTEINSYN(r, k);
            first[2] = n + 1;
        } else if (k > first[3]) {
            PROTEINSYN(r, k);
        }
    }
    // Again: the ribosomes may have covered it.
    drawLine({X1 - 3, Y1}, {X2 - 3, Y2}, kRna);
    MRNAX[r][0] = X1;
    MRNAY[r][0] = Y1;
    MRNAX[r][1] = X2;
    MRNAY[r][1] = Y2;
}

void transcriptionStep(const toolkit::PageContext& page, int i) {
    const int L = i / 70 - 1;
    for (R = 0; R <= L; ++R) {
        int K = i - 70 * R;
        TRANSCRIPTION(page, R, K);
    }
}

}  // namespace orris::coupling
