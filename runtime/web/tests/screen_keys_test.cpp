// The on-screen keys come from the legends the lessons print; figures and texts that merely contain arrows,
// ratios or "F1" must not add keys.
#include "screen_keys.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "orris/text.h"

namespace orris::web {
namespace {

TextPlane planeOf(const std::vector<std::string>& rows) {
    TextPlane plane;
    for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
        int column = 0;
        for (char32_t cp : decodeUtf8(rows[static_cast<std::size_t>(r)])) {
            const int span = columnsOf(cp);
            if (cp != U' ') plane.put(column, r, span, Cell{CellKind::Lead, static_cast<std::uint8_t>(span), Colour::White,
                                                         TypeFace::Gothic, TypeSize::Normal, cp});
            column += span;
        }
    }
    return plane;
}

struct Case {
    const char* what;
    std::vector<std::string> rows;
    std::string keys;
};

TEST(ScreenKeys, LegendsNameTheKeys) {
    const Case cases[] = {
        {"launcher", {"↓↑→←キーでメニューを選択し、<Enter>キーで決定して下さい｡", "ページ変更はTAB  終了は DEL "},
         "Up Down Left Right Enter Tab Del"},
        {"page keys", {"  もう一度：１    一つ前に戻る：２    アベリーの実験：３      終了：ESC"}, "1 2 3 Esc"},
        {"half-width and a blank before the colon", {"もう一度 :1      ﾊｰｼｰとﾁｪｲｽの実験：２     ESCｷｰで終了"}, "1 2 Esc"},
        {"next step", {"  次のステップ：Enterｷｰ"}, "Enter"},
        {"start prompt", {"   ﾘﾀｰﾝキー(Enter)で開始します"}, "Enter"},
        {"function key and space", {"スペースキー:もう一度       F1:コピー      ESC:終了"}, "Space Esc F1"},
        {"arrows with a colon", {"Enterキー：境界決定    スペースキー：やりなおし  ↑↓：移動速度調節"}, "Up Down Enter Space"},
        {"chooser", {"↓↑キーで選択し、Enterキーで決定して下さい。"}, "Up Down Enter"},
        {"English launcher", {"Choose a lesson with the ↓↑→← keys and start it with <Enter>.", "Next page: TAB"},
         "Up Down Left Right Enter Tab"},
        {"English page keys", {"  Again: 1    Back one page: 2    Avery's experiment: 3    End: ESC"}, "1 2 3 Esc"},
        {"English arrows and keys", {"Space key: again    F1 key: copy    ↑↓: speed"}, "Up Down Space F1"},
        // The same legends in English.
        {"launcher in English", {"Choose a lesson with the ↓↑→← keys and start it with <Enter>.",
                                 "Next page: TAB   Quit:  DEL"},
         "Up Down Left Right Enter Tab Del"},
        {"page keys in English", {"  Again: 1     Back: 2     Avery's experiment: 3      Quit: ESC"}, "1 2 3 Esc"},
        {"choices in brackets", {"- Where do you put electrode A?  (outside: 1  inside: 2)"}, "1 2"},
        {"space and a function key", {"Space: start measuring    the F2 key: copy    ESC: back"}, "Space Esc F2"},
        {"arrows with a colon in English", {" Enter: record boundary    Space: try again    ↑↓: speed"},
         "Up Down Enter Space"},
    };
    for (const Case& c : cases) EXPECT_EQ(screenKeys(planeOf(c.rows)), c.keys) << c.what;
}

TEST(ScreenKeys, FiguresAndTextsAddNoKeys) {
    const Case cases[] = {
        {"pathway arrows", {"→  オルニチン  →  シトルリン  →  アルギニン", "↓              ↓"}, "Enter Space Esc"},
        {"ratios", {"子の雌と雄がほぼ１：１の割合で生まれる。", "９：３：３：１に分かれた"}, "Enter Space Esc"},
        {"a generation", {"F1の個体どうしを交雑すると、F2では"}, "Enter Space Esc"},
        {"a colon before a word", {"タイプⅠ：酵素Ｃがない。"}, "Enter Space Esc"},
        {"ratio beside a legend", {"分離比は３：１    次に進む：１"}, "1"},
        {"English ratio and generation", {"a 3 : 1 ratio in the F2, and 9:3:3:1 when two genes"}, "Enter Space Esc"},
        {"ratios in English", {"The ratio is 3 : 1, then 9 : 3 : 3 : 1."}, "Enter Space Esc"},
        {"a number after a colon", {"Result: 3 strains grew; the F1 keyboard", "arrows → keyed ↓ in"}, "Enter Space Esc"},
    };
    for (const Case& c : cases) EXPECT_EQ(screenKeys(planeOf(c.rows)), c.keys) << c.what;
}

}  // namespace
}  // namespace orris::web
