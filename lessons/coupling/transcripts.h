#pragma once
// The transcripts of the lesson's last two pages: polymerases one after another along the gene, each with
// the transcript hanging from it, and on the last page the ribosomes that attach to each transcript while
// it is still being made.
#include <string_view>

#include "orris/frame.h"
#include "orris/runtime.h"

namespace orris::coupling {

inline constexpr Colour kRna = Colour::Cyan;            // transcripts, the waiting polymerase
inline constexpr Colour kDnaPiece = Colour::LightCyan;  // the DNA inside the polymerase
inline constexpr Colour kRibosome = Colour::LightGrey;
inline constexpr Colour kChain = Colour::LightCyan;     // protein beads
inline constexpr std::string_view kPolymerase = "RNAﾎﾟﾘﾒﾗｰｾﾞ";

// Transcription runs from STP to EDP along the DNA at height DNAY.
inline constexpr int STP = 100, EDP = 400;
extern int DNAY;
extern const double SI;  // a hanging transcript's 60° slope

extern Block B;     // the polymerase of the last two pages, saved on the first of them
extern Block RIBO;  // a ribosome, as last saved

inline constexpr int kTranscripts = 6, kSlots = 6;
// The transcript segment last drawn for polymerase r: [r][0] its end at the polymerase, [r][1] its free end.
extern int MRNAX[kTranscripts][2], MRNAY[kTranscripts][2];
// Per transcript r: [r][n][0], [r][n][1] the top left of ribosome n (x = 0: an empty slot); [r][0][2] the
// ribosomes attached so far, [r][0][3] the polymerase position of the first attachment, [r][0][4] the
// spacing of the others.
extern double PROTEIN[kTranscripts][kSlots][5];
extern int R;

// One bead of a protein chain.
void bead(double x, double y);

// Every transcript back at the start point.
void resetTracks();
// No ribosomes yet, and when each transcript will get its ribosomes.
void resetRibosomes();

// Moves polymerase r to position k with its transcript hanging from it; past the end point the transcript
// drifts away. On page 4 ribosomes attach to the transcript and move along it.
void TRANSCRIPTION(const toolkit::PageContext& page, int& r, int& k);
// Moves the ribosomes of transcript r along it and extends their chains; k is the polymerase's position.
void PROTEINSYN(int& r, int& k);

// Step i of the last two pages' animation: polymerase r stands at i − 70r, so each starts 70 pixels behind
// the one before.
void transcriptionStep(const toolkit::PageContext& page, int i);

}  // namespace orris::coupling
