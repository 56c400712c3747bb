// The text-file reader on any bytes, read as the launcher reads its menu: records of a whole number and
// two lines until the end. Lines come out as UTF-8 without line ends; errors are the documented ones,
// with a short, readable message.
#include <cstdint>
#include <string>

#include "fuzz_check.h"
#include "orris/errors.h"
#include "orris/text_file.h"

using namespace orris;
using fuzz::require;

namespace {

void requireLine(const std::string& line) {
    require(fuzz::wellFormedUtf8(line), "a line is UTF-8");
    require(line.find('\n') == std::string::npos, "a line holds no LF");
    require(line.empty() || line.back() != '\r', "a line does not end in CR");
}

void requireDocumented(const RuntimeError& e) {
    require(e.code() == error::kTypeMismatch || e.code() == error::kOverflow || e.code() == error::kInputPastEnd,
            "a read fails only as a type mismatch, an overflow or past the end");
    fuzz::requireReadableMessage(e.what(), 200);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const auto lines = textLines(bytes);
    require(lines.size() <= size, "no more lines than bytes");
    for (const std::string& line : lines) requireLine(line);

    TextFile menu;
    menu.load(bytes, "LAUNCHER.MNU");
    try {
        do {
            menu.integer();
            requireLine(menu.line());
            requireLine(menu.line());
        } while (!menu.atEnd());
    } catch (const RuntimeError& e) {
        requireDocumented(e);
    }

    // The first lines as number fields too: decimal numbers only, finite. (Not all of them: a failed read
    // throws, and ten thousand throws an input would slow the fuzzer to a crawl.)
    TextFile numbers;
    numbers.load(bytes, "numbers");
    for (int i = 0; i < 64 && !numbers.atEnd(); ++i) {
        try {
            const double v = numbers.number();
            require(v == v && v - v == 0, "a number read is finite");
        } catch (const RuntimeError& e) {
            requireDocumented(e);
        }
    }
    return 0;
}
