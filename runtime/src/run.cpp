// A program's run from its first operation to its exit status.
#include <iostream>

#include "orris/internal/headless.h"
#include "orris/internal/runtime_state.h"
#include "orris/language.h"

namespace orris {

std::string_view errorText(int code) {
    switch (code) {
        case error::kIllegalCall: return "この操作はここでは使えません";
        case error::kOverflow: return "数が大きすぎます";
        case error::kFileTooLarge: return "ファイルが大きすぎます";
        case error::kTypeMismatch: return "データの形式が正しくありません";
        case error::kFileNotFound: return "ファイルが見つかりません";
        case error::kInputPastEnd: return "ファイルの終わりより先を読もうとしました";
        case error::kFileAccess: return "ファイルを読むことができません";
        case error::kProgramNotFound: return "プログラムが見つかりません";
        case error::kCannotStart: return "プログラムを起動できませんでした";
        default: return "予期しないエラーが起きました";
    }
}

namespace {

// Errors about a file someone can mend (a teacher's menu): the box names the file, the line and what is wrong,
// since the window is all a teacher who started Orris from the desktop menu sees.
bool namesAFile(int code) {
    switch (code) {
        case error::kTypeMismatch:
        case error::kFileNotFound:
        case error::kFileAccess:
        case error::kInputPastEnd:
        case error::kFileTooLarge: return true;
        default: return false;
    }
}

// The runtime's own report of an error the program did not handle: the details in the trace and on stderr; in
// the window, what it means in a learner's words, until the learner confirms it.
void reportFatal(Runtime& runtime, int code, const std::string& message) {
    runtime.traceEvent("error", {{"code", static_cast<double>(code)}, {"message", message}});
    std::cerr << runtime.program_ << ": runtime error " << code << ": " << message << "\n";
    if (runtime.backend_->headless()) return;
    try {
        runtime.modal.reset();
        runtime.clickTrap = Trap::Off;
        // Composed from patterns, so that each language puts the number and the names where it needs them.
        std::string text = withValues(tr("エラー %1：%2"), {std::to_string(code), tr(errorText(code))}) + "\n";
        if (namesAFile(code)) text += withValues(tr("詳しく：%1"), {message}) + "\n";
        text += withValues(tr("プログラム %1 を終了します。"), {runtime.program_});
        runtime.modal = layoutMessageBox(std::string(tr("実行時エラー")), text, Buttons::Ok);
        runtime.keys_.clear();
        runtime.touched();
        for (;;) {
            runtime.readInput();
            if (runtime.modalClick || !runtime.keys_.empty()) break;
            runtime.backend_->sleep(10, runtime);
        }
    } catch (...) {
    }
}

}  // namespace

int runBody(Runtime& runtime, const ProgramBody& body) {
    runtime.traceEvent("start", {{"program", runtime.program_}, {"args", runtime.args_}, {"language", std::string(languageCode(language()))}});
    int status = 0;
    try {
        body();
        status = 0;
    } catch (const ProgramExit& e) {
        status = e.status;
    } catch (const RuntimeError& e) {
        reportFatal(runtime, e.code(), e.what());
        status = 1;
    } catch (const TimeLimitExceeded& e) {
        runtime.traceEvent("error", {{"code", 0.0}, {"message", "run went past ORRIS_MAX_TICKS"}});
        std::cerr << runtime.program_ << ": headless run went past its time limit (" << e.ms / 1000 << " s)\n";
        status = 3;
    } catch (const HarnessFailure& e) {
        runtime.traceEvent("error", {{"code", 0.0}, {"message", e.message}});
        std::cerr << runtime.program_ << ": " << e.message << "\n";
        status = 2;
    } catch (const std::exception& e) {
        reportFatal(runtime, 51, std::string("internal error: ") + e.what());
        status = 1;
    }
    runtime.traceEvent("end", {{"status", static_cast<double>(status)}});
    runtime.endTraced = true;
    return status;
}

int failedStart(const Settings& settings, const std::string& program, const std::vector<std::string>& args,
                const std::string& message) {
    if (!settings.tracePath.empty()) {
        Trace t;
        t.open(settings.tracePath);
        t.event(0, "start", {{"program", program}, {"args", args}});
        t.event(0, "error", {{"code", 0.0}, {"message", message}});
        t.event(0, "end", {{"status", 2.0}});
    }
    std::cerr << program << ": " << message << "\n";
    return 2;
}

}  // namespace orris
