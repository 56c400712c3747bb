#include "orris/memory_host.h"

#include <algorithm>
#include <cctype>

#include "orris/errors.h"

namespace orris {

std::string MemoryHost::setting(std::string_view name) const {
    const auto it = settings.find(name);
    return it == settings.end() ? "" : it->second;
}

std::string MemoryHost::handedOver(std::string_view name) {
    const auto it = handed.find(name);
    if (it == handed.end()) return "";
    std::string value = std::move(it->second);
    handed.erase(it);
    return value;
}

std::optional<std::string> MemoryHost::findProgram(std::string_view name) {
    std::string want(name);
    std::transform(want.begin(), want.end(), want.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (want.size() > 4 && want.ends_with(".exe")) want.resize(want.size() - 4);
    if (!programs.contains(want)) return std::nullopt;
    return want;
}

bool MemoryHost::startProgram(const std::string& program, const std::vector<std::string>& args,
                              const HandOver& handOver) {
    if (!programs.contains(program) && program != editor) {
        errno = ENOENT;
        return false;
    }
    started.push_back({program, args, handOver});
    return true;
}

void MemoryHost::replaceProgram(const std::string& program, const HandOver& handOver) {
    if (!programs.contains(program)) {
        errno = ENOENT;
        return;
    }
    replaced.push_back({program, {}, handOver});
    throw ProgramExit{0};
}

FileRead MemoryHost::readFile(const std::string& path, std::size_t limit, std::string& bytes) {
    bytes.clear();
    if (unreadable.contains(path)) {
        errno = EACCES;
        return FileRead::Unreadable;
    }
    const auto it = files.find(path);
    if (it == files.end()) return FileRead::Missing;
    if (it->second.size() > limit) return FileRead::TooLarge;
    bytes = it->second;
    return FileRead::Ok;
}

std::string MemoryHost::saveHardCopy(const std::string& stem, const std::string& png) {
    for (int k = 1; k < 1000; ++k) {
        std::string name = k == 1 ? stem + ".png" : stem + "-" + std::to_string(k) + ".png";
        if (hardCopies.emplace(name, png).second) return name;
    }
    return "";
}

}  // namespace orris
