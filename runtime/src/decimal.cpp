#include "decimal.h"

#include <cerrno>
#include <cstdlib>
#include <string>
#include <string_view>

namespace orris {

std::from_chars_result fromChars(const char* first, const char* last, double& value) {
    // Only what a decimal can be made of goes to strtod, which would also take blanks, '+' and hexadecimal.
    const std::string_view text(first, static_cast<std::size_t>(last - first));
    const std::string candidate(text.substr(0, text.find_first_not_of("0123456789.eE+-")));
    if (candidate.empty() || candidate[0] == '+' || candidate[0] == 'e' || candidate[0] == 'E')
        return {first, std::errc::invalid_argument};
    char* end = nullptr;
    errno = 0;
    const double v = std::strtod(candidate.c_str(), &end);
    if (end == candidate.c_str()) return {first, std::errc::invalid_argument};
    const char* stop = first + (end - candidate.c_str());
    if (errno == ERANGE) return {stop, std::errc::result_out_of_range};
    value = v;
    return {stop, std::errc()};
}

}  // namespace orris
