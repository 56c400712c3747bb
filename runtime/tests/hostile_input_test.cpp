// Input that random testing threw at the runtime: odd script lines, odd files, odd settings, clicks racing
// the script. Each case here once crashed a program, corrupted its trace, grew without bound or was misread.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "orris/testkit.h"
#include "orris/text.h"

namespace orris {
namespace {

using testkit::run;

// ---------------------------------------------------------------- files read whole

struct FileCase {
    const char* what;
    std::string bytes;
    std::vector<std::string> rows;  // the probe's "number|title|name" rows, or
    std::string code = "";          // the error code and
    std::vector<std::string> mentions = {};  // what its message holds
};

void checkFiles(const std::vector<FileCase>& cases) {
    for (const FileCase& c : cases) {
        const auto r = run("probe", "snap s\n", {}, {"files", "input.txt"}, {{"input.txt", c.bytes}});
        if (c.code.empty()) {
            EXPECT_EQ(r.status, 0) << c.what << "\n" << r.errors;
            const auto s = r.snap("s");
            for (std::size_t i = 0; i < c.rows.size(); ++i)
                EXPECT_EQ(s.row(static_cast<int>(i)), c.rows[i]) << c.what << ", row " << i;
            EXPECT_EQ(s.row(static_cast<int>(c.rows.size())), "") << c.what;
            continue;
        }
        EXPECT_EQ(r.status, 1) << c.what;
        if (!r.has("error")) {
            ADD_FAILURE() << c.what << ": no error";
            continue;
        }
        const auto e = r.events("error")[0];
        EXPECT_EQ(e.get("code"), c.code) << c.what;
        EXPECT_LT(e.get("message").size(), 200u) << c.what;
        for (const std::string& m : c.mentions)
            EXPECT_NE(e.get("message").find(m), std::string::npos) << c.what << ": " << e.get("message");
    }
}

TEST(HostileFiles, ShiftJisIsNeverTakenForUtf8) {
    checkFiles({
        // ﾃｽﾄｳ in Shift-JIS is C3 BD C4 B3: valid UTF-8 as well ("ýĳ"), yet Shift-JIS.
        {"half-width kana only", "1\r\n\xC3\xBD\xC4\xB3\r\nx\r\n", {" 1 |ﾃｽﾄｳ|x"}},
        {"half-width kana, LF only", "1\n\xC3\xBD\xC4\xB3\nx\n", {" 1 |ﾃｽﾄｳ|x"}},
        {"kanji", "1\n\x8A\xBF\x8E\x9A\n\xB1\n", {" 1 |漢字|ｱ"}},
        {"UTF-8 kanji and kana", "1\n漢字ﾃｽﾄ\nあ\n", {" 1 |漢字ﾃｽﾄ|あ"}},
        {"UTF-8 half-width kana", "1\nﾃｽﾄｳ\nx\n", {" 1 |ﾃｽﾄｳ|x"}},
        {"byte-order mark", "\xEF\xBB\xBF" "1\nｱ\nx\n", {" 1 |ｱ|x"}},
        {"a lead byte at the end of a line", "1\n\x82\nx\n", {" 1 |〓|x"}},
        {"plain ASCII", "1\nabc\nx\n", {" 1 |abc|x"}},
    });
}

TEST(HostileFiles, LineEndsOfEveryKind) {
    checkFiles({
        {"CR LF", "1\r\nA\r\nb\r\n2\r\nC\r\nd\r\n", {" 1 |A|b", " 2 |C|d"}},
        {"CR CR LF leaves no CR", "1\r\r\nA\r\r\nb\r\r\n", {" 1 |A|b"}},
        {"CR only", "1\rA\rb\r2\rC\rd\r", {" 1 |A|b", " 2 |C|d"}},
        {"no line end after the last line", "1\nA\nb", {" 1 |A|b"}},
    });
}

TEST(HostileFiles, NumbersAreDecimalAndErrorsQuoteShort) {
    checkFiles({
        {"blanks around a number", " 12 \nA\nb\n", {" 12 |A|b"}},
        {"decimal forms", "-1.5\nA\nb\n1E3\nC\nd\n+.5\nE\nf\n", {"-1.5 |A|b", " 1000 |C|d", " .5 |E|f"}},
        {"hexadecimal", "0x10\nA\nb\n", {}, "13", {"line 1", "\"0x10\""}},
        {"infinity", "inf\nA\nb\n", {}, "13", {"\"inf\""}},
        {"not a number", "nan\nA\nb\n", {}, "13", {"\"nan\""}},
        {"too large", "1e999\nA\nb\n", {}, "6", {"line 1"}},
        {"a NUL does not cut the message", std::string("1\0x", 3) + "\nA\nb\n", {}, "13", {"\"1\\x00x\"", "line 1"}},
        {"a long field is cut", std::string(10000, '7') + "x\nA\nb\n", {}, "13", {"line 1", "…"}},
        {"too large to read", std::string(2u << 20, '\n'), {}, "7", {"input.txt", "too large"}},
    });
}

}  // namespace
}  // namespace orris
