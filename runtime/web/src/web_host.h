#pragma once
// The host of a program in a browser page. Settings are the page's query parameters, carried to every page
// a program opens; what one program hands the next travels in the next page's fragment. Programs of the
// package are pages beside this one: a started program opens over this page, which goes on behind it, and a
// program replaced by another makes way for that page. Files are fetched from the page's folder (or, where
// the page is opened from disk and may not read it, from the copy the package carries); hard copies are
// downloads.
#include "orris/host.h"

namespace orris::web {

// What findEditor returns: documents open in a new tab of the browser.
inline constexpr const char* kDocumentTab = "(browser tab)";

class WebHost final : public Host {
public:
    std::string setting(std::string_view name) const override;
    std::string handedOver(std::string_view name) override;
    std::optional<std::string> findProgram(std::string_view name) override;
    std::optional<std::string> findEditor() override { return kDocumentTab; }
    bool startProgram(const std::string& program, const std::vector<std::string>& args,
                      const HandOver& handOver) override;
    // The page goes; this program is suspended until it has.
    void replaceProgram(const std::string& program, const HandOver& handOver) override;
    // The page's own folder: the menu beside index.html, which a school may change without rebuilding.
    std::vector<std::string> dataPlaces(std::string_view fileName) override { return {std::string(fileName)}; }
    FileRead readFile(const std::string& path, std::size_t limit, std::string& bytes) override;
    // A download named STEM.png.
    std::string saveHardCopy(const std::string& stem, const std::string& png) override;
    LocalTime localTime() override;
};

// The program has ended with `status`: its page goes back to the page that started it, or to the launcher.
void programEnded(int status);

}  // namespace orris::web
