// The launcher: the lessons of the menu file as numbered tiles, thirty to a page on five pages. The arrow
// keys or a click pick a tile, Enter starts it (a lesson as its own program, a document in the text editor),
// TAB and the tabs turn the page, Home changes the background, DEL asks whether to quit.
#include <array>
#include <cmath>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

#include "orris/runtime.h"

using namespace orris;

namespace {

// ---------------------------------------------------------------- constant tables

constexpr int kLastTile = 150;
constexpr int kLastEntry = 155;  // 151–155: the captions of pages 1–5
constexpr int kTilesPerPage = 30;
constexpr int kPages = 5;
constexpr int kTitleColumns = 19;
const std::string kMenuFile = "LAUNCHER.MNU";
// Subscript out of range: a menu record naming an item the tables do not have.
constexpr int kBadItemNumber = 9;

constexpr std::string_view kDefaultCaption = " OrrisⅡメニュー    ( LAUNCHER Ver4.0 )";
constexpr std::string_view kSelectLegend = "↓↑→←キーでメニューを選択し、<Enter>キーで決定して下さい｡ ";
constexpr std::string_view kEmptyTitle = "　               　";  // 19 columns of face left blank

// A tile: its corners x0, x1, yt, yb come from its text position; every shape is drawn from them.
enum class TileX { X0, X1 };
enum class TileY { YT, YB };
enum class TileInk { Face, Shadow, Edge };
// What one stroke of a tile or tab draws.
enum class Stroke { Line, FilledBox };

void draw(Stroke shape, Pt from, Pt to, Colour c) {
    if (shape == Stroke::FilledBox) fillBox(from, to, c);
    else drawLine(from, to, c);
}

struct TilePoint {
    TileX x;
    int dx;
    TileY y;
    int dy;
};
struct TileStroke {
    Stroke shape;
    TilePoint from;
    TilePoint to;
    TileInk ink;
};
using enum TileX;
using enum TileY;
constexpr TileStroke kTileStrokes[] = {
    // shape          from            to              ink
    {Stroke::FilledBox, {X0, 0, YT, 0}, {X1, 0, YB, 0}, TileInk::Face},    // face
    {Stroke::FilledBox, {X0, 0, YB, 1}, {X1, 2, YB, 3}, TileInk::Shadow},  // bottom shadow
    {Stroke::FilledBox, {X1, 1, YT, 0}, {X1, 3, YB, 3}, TileInk::Shadow},  // right shadow
    {Stroke::Line,      {X0, 0, YT, 0}, {X0, 0, YB, 0}, TileInk::Edge},    // left edge
    {Stroke::Line,      {X0, 0, YT, 0}, {X1, 0, YT, 0}, TileInk::Edge},    // top edge
};

// A page tab between L = 72·i + 16 and R = 72·i + 72; its sides slope outwards by 5 px from y 16 to y 36.
enum class TabX { L, R };
enum class TabInk { Body, Foot, Outline };
struct TabPoint {
    TabX x;
    int dx;
    int y;
};
struct TabStroke {
    Stroke shape;
    TabPoint from;
    TabPoint to;
    TabInk ink;
};
using enum TabX;
constexpr TabStroke kTabStrokes[] = {
    // shape          from         to           ink
    {Stroke::FilledBox, {L,  1, 17}, {R,  0, 36}, TabInk::Body},
    {Stroke::Line,      {L,  1, 17}, {L, -4, 36}, TabInk::Body},
    {Stroke::Line,      {R,  0, 17}, {R,  5, 36}, TabInk::Body},
    {Stroke::Line,      {L, -4, 37}, {R,  5, 37}, TabInk::Foot},     // opens the active tab into the tiles
    {Stroke::Line,      {L,  1, 20}, {L, -3, 36}, TabInk::Body},
    {Stroke::Line,      {L,  1, 20}, {L, -2, 36}, TabInk::Body},
    {Stroke::FilledBox, {L, -2, 25}, {L,  1, 36}, TabInk::Body},
    {Stroke::Line,      {R,  0, 18}, {R,  4, 36}, TabInk::Body},
    {Stroke::Line,      {R,  1, 20}, {R,  3, 36}, TabInk::Body},
    {Stroke::FilledBox, {R, -1, 27}, {R,  4, 36}, TabInk::Body},
    {Stroke::Line,      {L,  0, 16}, {R,  1, 16}, TabInk::Outline},  // outline top
    {Stroke::Line,      {L,  0, 16}, {L, -5, 36}, TabInk::Outline},  // outline left
    {Stroke::Line,      {R,  1, 16}, {R,  6, 36}, TabInk::Outline},  // outline right
};

enum class TileState { Normal, Highlighted };
struct TileColours {
    Colour title;  // CL1
    Colour face;   // CL3
};
constexpr TileColours kNormalTile = {Colour::LightGrey, Colour::Blue};
constexpr TileColours kHighlightedTile = {Colour::Black, Colour::White};

// The launcher's own blue and magenta: dark, so that its light tile titles, page names, numbers and legends
// read on tile faces, tabs and the first background (the lessons' 1 and 3 are lighter, to read on black).
struct OwnColour {
    Colour index;
    Rgb rgb;
};
constexpr OwnColour kDarkColours[] = {
    {Colour::Blue, {0x00, 0x00, 0xAA}},
    {Colour::Magenta, {0x68, 0x00, 0x68}},
};

// Who asked to quit: the farewell screen stays 100 ticks after the key, 150 after a click on " DEL ".
enum class AskedBy { Key, Click };

// ---------------------------------------------------------------- state

std::array<std::string, kLastEntry + 1> BATTITLE;
std::array<std::string, kLastEntry + 1> BATFILENAME;

int NS = 1;  // the item last started; every full redraw shows its page with it highlighted
int NU = 1;  // the highlighted item, always on page PG
int PG = 1;
int CB = 3;  // background of the tile area
int NP = 0;  // the move the last key asked for
std::string A;  // the key to act on; a click on a tile makes it Enter
bool quitting = false;

// The colour to print `usual` text in on the tile area: itself where it reads there, else black on a light
// background or white on a dark one (the background cycles through every colour).
Colour readableOnBackground(Colour usual) {
    const Rgb ground = paletteColour(colour(CB));
    for (Colour c : {usual, Colour::Black, Colour::White})
        if (contrastRatio(paletteColour(c), ground) >= kTextContrast) return c;
    return Colour::White;
}

int pageOf(int n) { return n <= 0 ? 1 : (n - 1) / kTilesPerPage + 1; }
int firstItemOf(int page) { return (page - 1) * kTilesPerPage + 1; }
int tabLeft(int i) { return 72 * i + 16; }
int tabRight(int i) { return 72 * i + 72; }

// ---------------------------------------------------------------- the menu file

// The menu file read, by its full path: another place of the list may hold a menu too.
std::string menuPath = kMenuFile;

std::string where(int line) { return menuPath + ", line " + std::to_string(line) + ": "; }

// The item number of a record; a number outside the tables ends the launcher here, before any use.
int readItemNumber(InputFile& file, int line) {
    int n = 0;
    try {
        n = file.inputInteger();
    } catch (const RuntimeError& e) {
        if (e.code() == error::kInputPastEnd)  // only the very first read can find nothing at all
            throw RuntimeError(e.code(), where(line) + "the menu file is empty");
        if (e.code() == error::kTypeMismatch)
            throw RuntimeError(e.code(), std::string(e.what()) + " (an item number 0–155 is due here)");
        if (e.code() == error::kOverflow)
            throw RuntimeError(kBadItemNumber, std::string(e.what()) + " (item numbers are 0–155)");
        throw;
    }
    if (n < 0 || n > kLastEntry)
        throw RuntimeError(kBadItemNumber, where(line) + "item number " + std::to_string(n) + " is outside 0–155");
    return n;
}

std::string readRecordLine(InputFile& file, int line, int item, std::string_view what) {
    try {
        return file.lineInput();
    } catch (const RuntimeError& e) {
        if (e.code() != error::kInputPastEnd) throw;
        throw RuntimeError(e.code(), where(line) + "the record of item " + std::to_string(item) +
                                         " is cut short: its " + std::string(what) + " line is missing");
    }
}

// The folder the menu came from: documents it names are looked for there. Empty for the working folder.
std::filesystem::path menuFolder;

std::string fullPath(const std::string& place) {
    std::error_code ec;
    const auto full = std::filesystem::absolute(place, ec);
    return ec ? place : full.lexically_normal().string();
}

// Opens the first menu file of the places the package looks in (a teacher's, the school's, the working
// folder's, the installed one, the one beside the launcher). Only a place with nothing there is passed
// over: a menu that is there but cannot be read ends the launcher, naming it.
void openMenu(InputFile& file) {
    const std::vector<std::string> places = dataPlaces(kMenuFile);
    for (const std::string& place : places) {
        try {
            file.open(fullPath(place));
            menuPath = fullPath(place);
            menuFolder = std::filesystem::path(place).parent_path();
            return;
        } catch (const RuntimeError& e) {
            if (e.code() != error::kFileNotFound) throw;
        }
    }
    std::string looked;
    for (const std::string& place : places) looked += (looked.empty() ? "" : ", ") + fullPath(place);
    throw RuntimeError(error::kFileNotFound, kMenuFile + ": the menu file is in none of " + looked);
}

// Records of three lines (number, title, file name) until the end of the file; a later record for the same
// number replaces the earlier one.
void readMenu() {
    InputFile file;
    openMenu(file);
    int line = 1;
    do {
        const int MN = readItemNumber(file, line);
        BATTITLE[MN] = readRecordLine(file, line + 1, MN, "title");
        BATFILENAME[MN] = readRecordLine(file, line + 2, MN, "file-name");
        line += 3;
    } while (!file.eof());
    file.close();
}

// ---------------------------------------------------------------- tiles and pages

// The title cut where the window ends: a longer one would wrap onto the next row and scroll the menu text.
std::string fitToRow(const std::string& title, int column) {
    const int room = kColumns - column;
    if (displayWidth(title) <= room) return title;
    std::string out;
    int used = 0;
    for (char32_t cp : decodeUtf8(title)) {
        if (used + columnsOf(cp) > room) break;
        used += columnsOf(cp);
        out += encodeUtf8(cp);
    }
    return out;
}

void TENDISPLAY(int item, Colour CL1, Colour CL2, Colour CL3, const std::array<std::string, kLastEntry + 1>& titles) {
    int px = 0, py = 0;  // the tile's text position
    const int NX = item <= kTilesPerPage ? item : (item % kTilesPerPage == 0 ? kTilesPerPage : item % kTilesPerPage);
    if (NX % 10 == 0) {
        py = 21;
        px = (NX / 10) * 26 - 25;
    } else {
        px = (NX / 10) * 26 + 1;
        py = 2 * (NX % 10) + 1;
    }
    const int x0 = (px + 4) * 8 + 2, x1 = (px + 24) * 8, yt = py * 18 - 2, yb = (py + 1) * 18 + 2;
    auto at = [&](TilePoint p) {
        return Pt{(p.x == X0 ? x0 : x1) + p.dx, (p.y == YT ? yt : yb) + p.dy};
    };
    for (const TileStroke& s : kTileStrokes) {
        const Colour ink = s.ink == TileInk::Face ? CL3 : s.ink == TileInk::Shadow ? Colour::Black : Colour::White;
        draw(s.shape, at(s.from), at(s.to), ink);
    }

    locate(px, py);
    color(readableOnBackground(Colour::LightGrey));
    printUsing(" ### ", item, LineEnd::Stay);
    color(CL1);
    // Looked up before it is padded and cut: the catalogue knows the title, not the row.
    const std::string title(tr(titles.at(static_cast<std::size_t>(item))));
    if (title.empty()) {
        print(kEmptyTitle, LineEnd::Stay);
    } else {
        const int LSP = kTitleColumns - displayWidth(title);
        const std::string SPP = LSP > 0 ? std::string(static_cast<std::size_t>(LSP), ' ') : std::string();
        print(fitToRow(title + SPP, px + 5));
    }
    color(CL2);
    color(Colour::LightGrey);
    print("", LineEnd::Stay);
}

void drawTile(int item, TileState state) {
    const TileColours& c = state == TileState::Highlighted ? kHighlightedTile : kNormalTile;
    TENDISPLAY(item, c.title, Colour::Black, c.face, BATTITLE);
}

void drawPageTiles(int page) {
    for (int i = 1; i <= kTilesPerPage; ++i) drawTile(i + (page - 1) * kTilesPerPage, TileState::Normal);
}

std::string pageCaption(int page) {
    const auto entry = static_cast<std::size_t>(kLastTile + page);
    if (BATTITLE[entry].empty()) return std::string(kDefaultCaption);
    return std::string(tr(BATTITLE[entry])) + "      " + BATFILENAME[entry];
}

void FMENU2(int X) {
    setCaption(pageCaption(X));
    for (int I = 0; I < kPages; ++I) {
        const bool active = I == X - 1;
        const Colour c = active ? Colour::Magenta : Colour::Blue;  // the active tab keeps colour 3 whatever CB is
        const int Lx = tabLeft(I), Rx = tabRight(I);
        auto at = [&](TabPoint p) {
            return Pt{(p.x == L ? Lx : Rx) + p.dx, p.y};
        };
        for (const TabStroke& s : kTabStrokes) {
            const bool body = s.ink == TabInk::Body || (s.ink == TabInk::Foot && active);
            draw(s.shape, at(s.from), at(s.to), body ? c : Colour::White);
        }
        color(Colour::LightGrey);
        locate(9 * I + 2, 1);
        print(withValues(tr(" %1ﾍﾟｰｼﾞ"), {std::to_string(I + 1)}), LineEnd::Stay);
    }
}

// ---------------------------------------------------------------- quitting and starting

void askToQuit(AskedBy who) {
    const int AA = messageBox("Orrisからのメッセージ", "Orrisを終了してよろしいですか？", Buttons::OkCancel, 2);
    if (AA != 0) return;
    quitting = true;
    cls();
    setFontName("ＭＳ 明朝");
    setFontSize(24);
    color(Colour::Yellow);
    locate(10, 5);
    print("Orrisを終了します", LineEnd::Stay);
    wait(who == AskedBy::Click ? 150 : 100);
    endProgram();
}

// The one error the launcher handles, a program that is not there; the caller rethrows every other one.
void reportMissingProgram() { messageBox("エラー", "指定されたプログラムが見つかりません", Buttons::Ok, 2); }

// A program that is there but would not start: the box says so, and what the system answered.
void reportFailedStart(const RuntimeError& e) {
    messageBox("エラー", std::string(tr("プログラムを起動できませんでした。")) + "\n" + e.what(), Buttons::Ok, 2);
}

bool isDocument(const std::string& name) {
    return name.find(".doc") != std::string::npos || name.find(".txt") != std::string::npos ||
           name.find(".mnu") != std::string::npos;
}

enum class AfterStart { SamePage, FullRedraw };

// A document item names a file in the folder of its menu or below it, links resolved; anything else (".."
// or a link out of the folder) is not one of the menu's documents.
bool insideMenuFolder(const std::filesystem::path& file) {
    std::error_code ec;
    const auto base = menuFolder.empty() ? std::filesystem::current_path(ec) : std::filesystem::absolute(menuFolder, ec);
    const auto folder = std::filesystem::weakly_canonical(base, ec);
    if (ec) return false;
    const auto target = std::filesystem::weakly_canonical(std::filesystem::absolute(file, ec), ec);
    if (ec) return false;
    const auto rel = target.lexically_relative(folder);
    return !rel.empty() && *rel.begin() != ".." && rel != ".";
}

AfterStart startItem() {
    const std::string& name = BATFILENAME.at(static_cast<std::size_t>(NU));
    if (name.empty()) return AfterStart::SamePage;
    if (isDocument(name)) {
        // Beside the menu it came from. A name that begins with '-' would reach the editor as an option.
        const std::filesystem::path file = menuFolder.empty() ? std::filesystem::path("./" + name) : menuFolder / name;
        const std::string F = menuFolder.empty() && name[0] != '-' ? name : file.string();
        // A colon would make it an address (https:, file:) to the editor or the browser.
        if (name[0] == '/' || name.find(':') != std::string::npos || !insideMenuFolder(file)) {
            reportMissingProgram();
            return AfterStart::SamePage;
        }
        try {
            shellProgram("NOTEPAD.exe", F);
        } catch (const RuntimeError& e) {
            if (e.code() == error::kCannotStart) reportFailedStart(e);
            else if (e.code() == error::kProgramNotFound) reportMissingProgram();
            else throw;
        }
        return AfterStart::SamePage;
    }
    cls();
    color(Colour::Yellow);
    locate(9, 9);
    print("プログラム読み込み中です｡", LineEnd::Stay);
    print("しばらくお待ち下さい。", LineEnd::Stay);
    const std::string FF = name + ".exe";
    try {
        shellProgram(FF);
    } catch (const RuntimeError& e) {
        if (e.code() == error::kCannotStart) reportFailedStart(e);
        else if (e.code() == error::kProgramNotFound) reportMissingProgram();
        else throw;
    }
    NS = NU;
    return AfterStart::FullRedraw;
}

// ---------------------------------------------------------------- clicks

void onClick() {
    const int MX = mouseX();
    const int MY = mouseY();
    if (MY > 51 && MY < 402) {
        // Both remainders keep the dividend's sign, so a click left of the first column is no tile.
        const int MMY = (MY - 51) % 36;
        const int MMX = (MX - 40) % 208;
        if (MMY > 0 && MMY < 25 && MMX > 0 && MMX < 164) {
            const int MM = (MY - 51) / 36 + 1 + (MX - 40) / 208 * 10;
            drawTile(NU, TileState::Normal);
            A = key::kEnter;
            NU = MM + (PG - 1) * kTilesPerPage;
            drawTile(NU, TileState::Highlighted);
        }
    }
    if (MY > 16 && MY < 36 && MX < 360) {
        for (int I = 0; I < kPages; ++I)
            if (MX > tabLeft(I) + 1 && MX < tabRight(I)) PG = I + 1;
        // Between two tabs the page stays, but is drawn again all the same.
        FMENU2(PG);
        drawPageTiles(PG);
        NU = firstItemOf(PG);
    }
    if (MY > 18 && MY < 36 && MX > 592 && MX < 630) askToQuit(AskedBy::Click);
}

// ---------------------------------------------------------------- the screen and the key loop

void fullRedraw() {
    cls();
    fillBox({0, 37}, {639, 480}, colour(CB));
    drawLine({0, 37}, {639, 37}, Colour::White);
    setCaption(pageCaption(1));
    PG = pageOf(NS);
    FMENU2(PG);
    console(0, 23);
    drawPageTiles(PG);
    color(readableOnBackground(Colour::Yellow));
    locate(0, 23);
    print(kSelectLegend, LineEnd::Stay);
    color(Colour::LightGrey);
    locate(51, 1);
    print("ページ変更はTAB  ", LineEnd::Stay);
    color(Colour::LightGrey);
    locate(68, 1);
    print("終了は", LineEnd::Stay);
    color(Colour::White);
    print(" DEL ", LineEnd::Stay);
    NU = NS;
    // Armed now; clicks wait (trap stopped) until the key loop reads, so a handler never cuts into a redraw.
    onMouseClick(onClick);
    mouseTrap(Trap::Stop);
}

// Reads until there is something to act on. A click's handler runs at the runtime call after the read that
// saw it; it sets A to Enter, which must survive the reads that follow, so A is only filled while empty.
void readKey() {
    A.clear();
    mouseTrap(Trap::On);
    while (A.empty()) {
        std::string k = inkey();
        if (A.empty()) A = std::move(k);
    }
    // A click seen by the last read is handled here, after the read, and its Enter replaces the key.
    mouseTrap(Trap::Stop);
}

// Returns when the screen is to be drawn afresh.
void keyLoop() {
    for (;;) {
        drawTile(NU, TileState::Highlighted);
        NP = 0;
        readKey();
        const int k = NU % kTilesPerPage;
        switch (static_cast<unsigned char>(A[0])) {
            case 11:  // Home
                CB = CB == 14 ? 1 : CB + 1;
                return;
            case 13:  // Enter
                if (startItem() == AfterStart::FullRedraw) return;
                break;
            case 9:  // TAB
                PG = PG == kPages ? 1 : PG + 1;
                FMENU2(PG);
                drawPageTiles(PG);
                NU = firstItemOf(PG);
                break;
            case 127:  // DEL
                askToQuit(AskedBy::Key);
                break;
            case 30:  // up
                if (k != 1) NP = -1;
                break;
            case 29:  // left
                if (k == 0 || k - 10 > 0) NP = -10;
                break;
            case 28:  // right
                if (k != 0 && k + 9 < kTilesPerPage) NP = 10;
                break;
            case 31:  // down: from the last tile of the page back to its first
                NP = k == 0 ? -29 : 1;
                break;
            default:
                break;
        }
        drawTile(NU, TileState::Normal);
        NU += NP;
        drawTile(NU, TileState::Highlighted);
    }
}

void launcher() {
    // Closing the window asks the same question as DEL.
    onCloseRequest([] {
        if (quitting) endProgram();
        askToQuit(AskedBy::Key);
    });
    for (const OwnColour& c : kDarkColours) setPalette(c.index, c.rgb);
    NS = 1;
    readMenu();
    CB = 3;
    for (;;) {
        fullRedraw();
        keyLoop();
    }
}

// What `orris --help` says: how to start it, and where the menu is looked for on this machine.
std::string help() {
    std::string text =
        "Usage: orris [--help] [--version]\n"
        "Starts Orris: the biology lessons as numbered tiles; Enter starts the highlighted lesson.\n"
        "\n"
        "The menu LAUNCHER.MNU is the first of these that is there (one that cannot be read is an error):\n";
    int n = 0;
    for (const std::string& place : dataPlaces(kMenuFile))
        text += "  " + std::to_string(++n) + ". " + (place == kMenuFile ? "LAUNCHER.MNU in the working folder" : place) +
                "\n";
    text +=
        "Documents a menu names are opened from the folder of that menu.\n"
        "Hard copies (F12) go to ORRIS_HARDCOPY_DIR when it is set, else to the pictures folder\n"
        "(XDG_PICTURES_DIR, else the home folder) for an installed Orris.\n";
    return text;
}

}  // namespace

int main(int argc, char** argv) { return orris::programMain(argc, argv, launcher, help); }
