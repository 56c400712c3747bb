// The runtime owns the teacher's pace and goes through the host for everything that is the platform's:
// starting and replacing programs, the hand-over between them, files and hard copies.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <functional>
#include <map>
#include <set>
#include <memory>

#include "orris/inprocess.h"
#include "orris/internal/headless.h"
#include "orris/internal/runtime_state.h"
#include "orris/posix_host.h"
#include "orris/text.h"

namespace orris {
namespace {

struct Started {
    std::string program;
    std::vector<std::string> args;
    HandOver handOver;
};

// A host that knows two programs and keeps a record of what was asked of it.
struct RecordingHost final : Host {
    std::map<std::string, std::string> handed;
    std::vector<Started> started, replaced;
    std::vector<std::string> hardCopies;
    std::string setting(std::string_view) const override { return ""; }
    std::string handedOver(std::string_view name) override {
        const auto it = handed.find(std::string(name));
        return it == handed.end() ? "" : it->second;
    }
    std::optional<std::string> findProgram(std::string_view name) override {
        if (name == "PNEUMO" || name == "pneumo.exe") return "/package/pneumo";
        return std::nullopt;
    }
    std::optional<std::string> findEditor() override { return "/usr/bin/editor"; }
    bool startProgram(const std::string& program, const std::vector<std::string>& args,
                      const HandOver& handOver) override {
        started.push_back({program, args, handOver});
        return true;
    }
    void replaceProgram(const std::string& program, const HandOver& handOver) override {
        replaced.push_back({program, {}, handOver});
        throw ProgramExit{0};  // a real host does not come back
    }
    std::vector<std::string> dataPlaces(std::string_view name) override { return {"/school/" + std::string(name)}; }
    FileRead readFile(const std::string&, std::size_t, std::string&) override { return FileRead::Unreadable; }
    std::string saveHardCopy(const std::string& stem, const std::string& png) override {
        hardCopies.push_back(stem);
        return png.rfind("\x89PNG", 0) == 0 ? "/pictures/" + stem + ".png" : "";
    }
    LocalTime localTime() override { return {2026, 12, 14, 9 * 3600 + 5 * 60 + 7}; }
};

// A window that is not there: a real clock would only slow the test down.
struct QuietWindow final : Backend {
    double now = 0;
    std::vector<double> pacesShown;
    std::vector<bool> onlyReading;  // at each read: nothing but reads since the one before
    double nowMs() override { return now; }
    void sleep(double ms, InputSink&) override { now += ms; }
    void present(const Frame&) override {}
    void poll(InputSink& sink) override {
        onlyReading.push_back(sink.onlyReadingSinceLastRead());
        now += 1;
    }
    void waiting(InputSink&) override {}
    void setCaption(std::string_view) override {}
    void beep() override {}
    void showPace(double pace) override { pacesShown.push_back(pace); }
    std::map<std::string, std::string> handOver() override { return {{"ORRIS_WINDOW", "40,30,2,0"}}; }
    bool headless() const override { return false; }
};

struct Fixture {
    RecordingHost* host;
    QuietWindow* window;
    std::unique_ptr<Runtime> runtime;
    std::unique_ptr<RuntimeScope> current;
    explicit Fixture(std::map<std::string, std::string> handed = {}) {
        auto h = std::make_unique<RecordingHost>();
        h->handed = std::move(handed);
        auto w = std::make_unique<QuietWindow>();
        host = h.get();
        window = w.get();
        Settings s = Settings::from(*h);
        s.follow = true;
        runtime = std::make_unique<Runtime>(s, std::move(w), std::move(h), "extract", std::vector<std::string>{});
        current = std::make_unique<RuntimeScope>(*runtime);
    }
};

TEST(Pace, TheRuntimeKeepsItWithinItsStepsAndEveryTickFollowsIt) {
    Fixture f;
    EXPECT_DOUBLE_EQ(f.runtime->tickMs(), 10);
    EXPECT_DOUBLE_EQ(f.runtime->paceStep(1), 1.5);
    EXPECT_DOUBLE_EQ(f.runtime->tickMs(), 15);
    for (int i = 0; i < 10; ++i) f.runtime->paceStep(1);
    EXPECT_DOUBLE_EQ(f.runtime->pace(), 4) << "no step past the slowest pace";
    for (int i = 0; i < 20; ++i) f.runtime->paceStep(-1);
    EXPECT_DOUBLE_EQ(f.runtime->pace(), 0.25) << "no step past the fastest pace";
    EXPECT_TRUE(f.window->pacesShown.empty()) << "a program started at the normal pace says nothing of it";
}

TEST(Pace, AProgramGoesOnAtThePaceItIsHandedAndSaysSo) {
    for (const auto& [handed, pace] : std::map<std::string, double>{{"2", 2}, {"0.5", 0.5}, {"1.2", 1}, {"x", 1}}) {
        Fixture f(std::map<std::string, std::string>{{"ORRIS_PACE", handed}});
        EXPECT_DOUBLE_EQ(f.runtime->pace(), pace) << handed;
        EXPECT_EQ(f.window->pacesShown.size(), pace == 1 ? 0u : 1u) << handed;
    }
}

TEST(Reads, AReadMaySleepUntilInputOnlyWhenTheProgramDidNothingElseSinceTheLastOne) {
    Fixture f;
    struct Step {
        const char* what;
        std::function<void()> between;  // before the read
        bool onlyReading;
    };
    const Step steps[] = {
        {"the first read, after the start", [] {}, false},
        {"a read again", [] {}, true},
        {"the mouse read", [] { (void)mouseX(); }, true},
        {"a line drawn", [] { drawLine({0, 0}, {10, 10}, Colour::White); }, false},
        {"a read after it", [] {}, true},
        {"text printed", [] { print("a", LineEnd::Stay); }, false},
        {"the clock read", [] { (void)timer(); }, false},
        {"a wait", [] { wait(1); }, false},
        {"a beep", [] { beep(); }, false},
        {"a random number", [] { (void)rnd(); }, true},
        {"a trap set", [] { mouseTrap(Trap::On); }, true},
    };
    for (const Step& step : steps) {
        step.between();
        (void)inkey();
        ASSERT_FALSE(f.window->onlyReading.empty());
        EXPECT_EQ(f.window->onlyReading.back(), step.onlyReading) << step.what;
    }
}

TEST(Programs, TheNextProgramIsHandedTheWindowPlaceThePaceAndTheLanguage) {
    Fixture f(std::map<std::string, std::string>{{"ORRIS_PACE", "2"}});
    f.runtime->paceStep(1);
    shellProgram("pneumo.exe");
    ASSERT_EQ(f.host->started.size(), 1u);
    EXPECT_EQ(f.host->started[0].program, "/package/pneumo");
    EXPECT_EQ(f.host->started[0].handOver, (HandOver{{"ORRIS_LANG", "ja"}, {"ORRIS_PACE", "3"}}))
        << "a started lesson opens its own window";
    shellProgram("NOTEPAD.exe", std::string("guide.txt"));
    EXPECT_EQ(f.host->started.at(1).program, "/usr/bin/editor");
    EXPECT_EQ(f.host->started.at(1).args, std::vector<std::string>{"guide.txt"});

    EXPECT_THROW(runProgram("PNEUMO"), ProgramExit);
    ASSERT_EQ(f.host->replaced.size(), 1u);
    EXPECT_EQ(f.host->replaced[0].program, "/package/pneumo");
    EXPECT_EQ(f.host->replaced[0].handOver,
              (HandOver{{"ORRIS_LANG", "ja"}, {"ORRIS_PACE", "3"}, {"ORRIS_WINDOW", "40,30,2,0"}}));
}

TEST(Programs, AProgramTheHostDoesNotKnowIsErrorSixtyThree) {
    Fixture f;
    for (auto start : {+[] { runProgram("BLENDER"); }, +[] { shellProgram("blender.exe"); }}) {
        try {
            start();
            ADD_FAILURE() << "a missing program started";
        } catch (const RuntimeError& e) {
            EXPECT_EQ(e.code(), error::kProgramNotFound);
        }
    }
    EXPECT_TRUE(f.host->started.empty() && f.host->replaced.empty());
}

TEST(Programs, ALessonCanAskWhetherAProgramIsThereBeforeItLeavesItsPage) {
    Fixture f;
    EXPECT_TRUE(programInstalled("PNEUMO"));
    EXPECT_TRUE(programInstalled("pneumo.exe"));
    EXPECT_FALSE(programInstalled("CHIASMA"));
    EXPECT_TRUE(f.host->started.empty() && f.host->replaced.empty()) << "asking starts nothing";
}

TEST(Programs, TheFatalReportTellsTheLearnerInJapanese) {
    // Every code the runtime raises, one a program might raise, and one nobody does.
    const int codes[] = {error::kIllegalCall, error::kOverflow,     error::kFileTooLarge,     error::kTypeMismatch,
                         error::kFileNotFound, error::kInputPastEnd, error::kProgramNotFound, error::kFileAccess,
                         error::kCannotStart,  51,                    999};
    std::set<std::string_view> texts;
    for (int code : codes) {
        const std::string_view text = errorText(code);
        EXPECT_FALSE(text.empty()) << code;
        EXPECT_TRUE(std::none_of(text.begin(), text.end(), [](char c) { return c > 0 && std::isalpha(c); }))
            << code << ": " << text;
        texts.insert(text);
    }
    EXPECT_EQ(texts.size(), std::size(codes) - 1) << "each named code says its own thing";
    EXPECT_EQ(errorText(error::kProgramNotFound), "プログラムが見つかりません");
}

TEST(Mouse, AShortClickBetweenTwoReadsIsSeenOnce) {
    Fixture f;
    EXPECT_FALSE(mouseDown(MouseButton::Left));
    f.runtime->buttonChanged(MouseButton::Left, ButtonState::Down);
    f.runtime->buttonChanged(MouseButton::Left, ButtonState::Up);  // pressed and let go during a wait
    EXPECT_TRUE(mouseDown(MouseButton::Left)) << "the click is not lost";
    EXPECT_FALSE(mouseDown(MouseButton::Left)) << "and counts once";
    EXPECT_FALSE(mouseDown(MouseButton::Right));
    f.runtime->buttonChanged(MouseButton::Right, ButtonState::Down);
    EXPECT_TRUE(mouseDown(MouseButton::Right));
    EXPECT_TRUE(mouseDown(MouseButton::Right)) << "a held button reads as down";
    f.runtime->buttonChanged(MouseButton::Right, ButtonState::Up);
    EXPECT_FALSE(mouseDown(MouseButton::Right));
}

// A press that comes and goes between two reads counts only where the program watches the buttons: a screen
// that reads keys over and over and never the buttons drops it, while a loop that reads the buttons each
// pass keeps it for its next button read.
TEST(Mouse, AClickOnAScreenThatNeverReadTheButtonsIsNotCountedLater) {
    Fixture f;
    auto click = [&] {
        f.runtime->buttonChanged(MouseButton::Left, ButtonState::Down);
        f.runtime->buttonChanged(MouseButton::Left, ButtonState::Up);
    };
    for (int i = 0; i < 50; ++i) inkey();  // a ready screen waiting for the space bar
    click();
    for (int i = 0; i < 50; ++i) inkey();
    EXPECT_FALSE(mouseDown(MouseButton::Left)) << "the click on the screen before is dropped";
    // A step loop: one key read and a wait between two button reads.
    for (int step = 0; step < 3; ++step) {
        inkey();
        wait(5);
        if (step == 1) click();
        EXPECT_EQ(mouseDown(MouseButton::Left), step == 1) << "step " << step;
        EXPECT_FALSE(mouseDown(MouseButton::Right));
    }
    f.runtime->buttonChanged(MouseButton::Right, ButtonState::Down);
    for (int i = 0; i < 50; ++i) inkey();
    EXPECT_TRUE(mouseDown(MouseButton::Right)) << "a button still held reads as down whenever it is read";
}

// A program that is there but cannot start (an argument list too long for the system) is no missing program.
TEST(Programs, AProgramThatWouldNotStartIsErrorSeventyNamingWhy) {
    ::setenv("ORRIS_EDITOR", "/bin/true", 1);
    Runtime runtime(Settings{}, std::make_unique<QuietWindow>(), std::make_unique<PosixHost>(), "launcher", {});
    RuntimeScope current(runtime);
    try {
        shellProgram("NOTEPAD.exe", std::string(200000, 'x') + ".txt");
        ADD_FAILURE() << "started";
    } catch (const RuntimeError& e) {
        EXPECT_EQ(e.code(), error::kCannotStart) << e.what();
        EXPECT_NE(std::string(e.what()).find("/bin/true"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("Argument list too long"), std::string::npos) << e.what();
    }
    ::unsetenv("ORRIS_EDITOR");
}

// A message wider than the window is wrapped in the box, every word kept, never cut at its edge.
TEST(MessageBox, ALongMessageWrapsInsideTheBox) {
    const std::string places =
        "/home/teacher/.config/orris/LAUNCHER.MNU, /etc/orris/LAUNCHER.MNU, /home/teacher/lessons/LAUNCHER.MNU, "
        "/usr/local/share/orris/LAUNCHER.MNU, /usr/local/libexec/orris/LAUNCHER.MNU";
    const std::string body = "エラー 53：LAUNCHER.MNU: the menu file is in none of " + places +
                             "\nプログラム launcher を終了します。\n" + std::string(100, 'x');
    const MessageBoxView v = layoutMessageBox("実行時エラー", body, Buttons::Ok);
    EXPECT_GE(v.x0, 0);
    EXPECT_LT(v.x1 + 4, kWidth) << "the box and its shadow inside the window";
    EXPECT_LT(v.y1 + 4, kHeight);
    std::string shown;
    for (const std::string& row : v.lines) {
        EXPECT_LE(v.x0 + 20 + displayWidth(row) * kCellWidth, v.x1) << row;
        shown += row;
    }
    for (const std::string& word : {std::string("/usr/local/libexec/orris/LAUNCHER.MNU"),
                                    std::string("プログラム launcher を終了します。"), std::string(100, 'x')}) {
        std::string joined = shown;
        EXPECT_NE(joined.find(word.substr(0, 30)), std::string::npos) << word;
        EXPECT_NE(joined.find(word.substr(word.size() - 20)), std::string::npos) << word;
    }
    EXPECT_EQ(v.lines.back(), std::string(100 - (kWidth - 8 - 40) / kCellWidth, 'x')) << "a word longer than a row";
}

TEST(HardCopy, TheHostKeepsThePictureUnderTheProgramsNameAndTheTime) {
    Fixture f;
    EXPECT_EQ(hardCopy(), "/pictures/extract-20261214-090507.png");
    EXPECT_EQ(f.host->hardCopies, std::vector<std::string>{"extract-20261214-090507"});
}

TEST(InProcess, ARuntimeInsideAnotherGivesTheOuterOneBackWhenItGoes) {
    InProcessRuntime outer;
    pset({10, 10}, Colour::Yellow);
    {
        InProcessRuntime inner;
        pset({20, 20}, Colour::Green);
        EXPECT_EQ(inner.pixel(20, 20), 4);
        EXPECT_EQ(inner.pixel(10, 10), 0) << "the inner runtime has a screen of its own";
    }
    pset({30, 30}, Colour::Red);
    EXPECT_EQ(outer.pixel(10, 10), 6);
    EXPECT_EQ(outer.pixel(20, 20), 0) << "the inner runtime drew on its own screen";
    EXPECT_EQ(outer.pixel(30, 30), 2) << "after the inner one, drawing goes to the outer one again";
}

}  // namespace
}  // namespace orris
