#pragma once
// The host of a desktop program: settings from the environment, the programs of the package in the folder
// that holds this one, programs started with posix_spawn and replaced with exec (never through a shell),
// files from the file system, hard copies in ORRIS_HARDCOPY_DIR or the working folder.
#include <filesystem>

#include "orris/host.h"

namespace orris {

class PosixHost final : public Host {
public:
    PosixHost();
    std::string setting(std::string_view name) const override;
    // Read from the environment, and taken out of it so that programs started later do not see it.
    std::string handedOver(std::string_view name) override;
    std::optional<std::string> findProgram(std::string_view name) override;
    // ORRIS_EDITOR (a path, or a name looked up along PATH), else xdg-open.
    std::optional<std::string> findEditor() override;
    bool startProgram(const std::string& program, const std::vector<std::string>& args,
                      const HandOver& handOver) override;
    void replaceProgram(const std::string& program, const HandOver& handOver) override;
    std::optional<std::string> readFile(const std::string& path) override;
    // STEM.png, or STEM-2.png and so on when that is taken.
    std::string saveHardCopy(const std::string& stem, const std::string& png) override;
    LocalTime localTime() override;

private:
    std::filesystem::path programDir_;
};

}  // namespace orris
