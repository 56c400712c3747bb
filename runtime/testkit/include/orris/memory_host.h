#pragma once
// A host that lives in memory, for tests inside the test process: its settings, programs, files and hard
// copies are what the test puts in and finds there. Nothing reaches the environment, the file system or
// another process.
#include <cerrno>
#include <map>
#include <set>

#include "orris/host.h"

namespace orris {

class MemoryHost final : public Host {
public:
    struct Start {
        std::string program;
        std::vector<std::string> args;
        HandOver handOver;
    };

    std::map<std::string, std::string, std::less<>> settings;
    // What the program before handed over; each value is read once (later reads find nothing).
    std::map<std::string, std::string, std::less<>> handed;
    // The package's programs by their file names (lower case, no ".exe").
    std::set<std::string, std::less<>> programs;
    std::optional<std::string> editor;
    // Files by path; a path in `unreadable` is there but cannot be read (errno EACCES).
    std::map<std::string, std::string, std::less<>> files;
    std::set<std::string, std::less<>> unreadable;
    // Kept hard copies by the name saveHardCopy returned.
    std::map<std::string, std::string> hardCopies;
    std::vector<Start> started, replaced;
    LocalTime now{2026, 4, 8, 10 * 3600};

    std::string setting(std::string_view name) const override;
    std::string handedOver(std::string_view name) override;
    std::optional<std::string> findProgram(std::string_view name) override;
    std::optional<std::string> findEditor() override { return editor; }
    // Only the package's programs and the editor start; anything else fails with ENOENT.
    bool startProgram(const std::string& program, const std::vector<std::string>& args,
                      const HandOver& handOver) override;
    // A program replaced by a known one has ended: it throws ProgramExit{0}, as a real host never returns.
    void replaceProgram(const std::string& program, const HandOver& handOver) override;
    // Only the name itself: the files are found under the plain name.
    std::vector<std::string> dataPlaces(std::string_view fileName) override { return {std::string(fileName)}; }
    FileRead readFile(const std::string& path, std::size_t limit, std::string& bytes) override;
    // STEM.png, or STEM-2.png and so on when that is taken.
    std::string saveHardCopy(const std::string& stem, const std::string& png) override;
    LocalTime localTime() override { return now; }
};

}  // namespace orris
