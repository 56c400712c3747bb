#include "trace.h"

#include <cmath>

namespace orris {

std::string jsonString(std::string_view s) {
    std::string out = "\"";
    for (char ch : s) {
        const auto c = static_cast<unsigned char>(ch);
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default:
                if (c < 0x20 || c == 0x7F) {
                    char buf[8];
                    std::snprintf(buf, sizeof buf, "\\u%04x", c);
                    out += buf;
                } else {
                    out += ch;
                }
        }
    }
    return out + "\"";
}

void Trace::open(const std::string& path) {
    close();
    file_ = std::fopen(path.c_str(), "a");
}

void Trace::close() {
    if (file_) std::fclose(file_);
    file_ = nullptr;
}

void Trace::event(double ms, std::string_view name, std::initializer_list<Field> fields) {
    if (!file_) return;
    std::string line = "{\"t\":" + std::to_string(static_cast<long long>(std::llround(ms))) + ",\"ev\":" + jsonString(name);
    for (const auto& [key, value] : fields) {
        line += "," + jsonString(key) + ":";
        if (const auto* s = std::get_if<std::string>(&value)) {
            line += jsonString(*s);
        } else if (const auto* d = std::get_if<double>(&value)) {
            char buf[32];
            std::snprintf(buf, sizeof buf, "%.15g", *d);
            line += buf;
        } else {
            const auto& list = std::get<std::vector<std::string>>(value);
            line += "[";
            for (std::size_t i = 0; i < list.size(); ++i) line += (i ? "," : "") + jsonString(list[i]);
            line += "]";
        }
    }
    line += "}\n";
    std::fputs(line.c_str(), file_);
    std::fflush(file_);
}

}  // namespace orris
