// Programs: this program's name, its end, and the programs it starts or is replaced by (through the host).
#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <iostream>

#include "orris/internal/runtime_state.h"

namespace orris {

namespace {

[[noreturn]] void programMissing(std::string_view name) {
    throw RuntimeError(error::kProgramNotFound, "program not found: " + std::string(name));
}

// "NOTEPAD.exe" and its like stand for the system's text editor.
bool namesTheEditor(std::string_view name) {
    std::string n(name);
    std::transform(n.begin(), n.end(), n.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return n == "notepad" || n == "notepad.exe";
}

}  // namespace

const std::string& programName() { return rt().program_; }
const std::vector<std::string>& programArguments() { return rt().args_; }

void endProgram(int status) {
    rt().settle();
    throw ProgramExit{status};
}

std::vector<std::string> dataPlaces(std::string_view fileName) { return rt().host_->dataPlaces(fileName); }

bool programInstalled(std::string_view name) {
    Runtime& r = rt();
    r.safePoint();
    return r.host_->findProgram(name).has_value();
}

void runProgram(std::string_view name) {
    Runtime& r = rt();
    r.safePoint();
    const auto program = r.host_->findProgram(name);
    if (!program) programMissing(name);
    r.traceEvent("run", {{"program", std::string(name)}});
    if (r.backend_->headless() && !r.settings_.follow) throw ProgramExit{0};
    r.settle();
    const HandOver handOver = r.handOver();
    // This program ends here; the next one traces its own start.
    r.traceEvent("end", {{"status", 0.0}});
    r.endTraced = true;
    r.trace_.close();
    r.backend_.reset();  // the window closes before the next program opens its own
    r.host_->replaceProgram(*program, handOver);
    std::cerr << r.program_ << ": cannot start " << *program << "\n";
    std::_Exit(1);
}

void shellProgram(std::string_view name, std::optional<std::string> argument) {
    Runtime& r = rt();
    r.safePoint();
    const auto program = namesTheEditor(name) ? r.host_->findEditor() : r.host_->findProgram(name);
    if (!program) programMissing(name);
    std::vector<std::string> args;
    if (argument) args.push_back(*argument);
    r.traceEvent("shell", {{"program", std::string(name)}, {"args", args}});
    if (r.backend_->headless()) return;
    r.settle();
    // A lesson started from here goes on at the teacher's pace and in this program's language; its window
    // opens where it likes.
    const HandOver handOver{{kPaceSetting, paceText(r.pace())}, {kLanguageSetting, std::string(languageCode(language()))}};
    if (r.host_->startProgram(*program, args, handOver)) return;
    if (errno == ENOENT) programMissing(name);
    throw RuntimeError(error::kCannotStart, "cannot start " + *program + ": " + std::strerror(errno));
}

}  // namespace orris
