// The runtime owns the teacher's pace and goes through the host for everything that is the platform's:
// starting and replacing programs, the hand-over between them, files and hard copies.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <memory>

#include "orris/inprocess.h"
#include "orris/internal/headless.h"
#include "orris/internal/runtime_state.h"
#include "orris/memory_host.h"
#include "orris/posix_host.h"
#include "orris/text.h"

namespace orris {
namespace {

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
    MemoryHost* host;
    QuietWindow* window;
    std::unique_ptr<Runtime> runtime;
    std::unique_ptr<RuntimeScope> current;
    explicit Fixture(std::map<std::string, std::string> handed = {}) {
        // A host that knows one program and keeps a record of what was asked of it.
        auto h = std::make_unique<MemoryHost>();
        h->handed = {handed.begin(), handed.end()};
        h->programs = {"pneumo"};
        h->editor = "/usr/bin/editor";
        h->now = {2026, 12, 14, 9 * 3600 + 5 * 60 + 7};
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
    EXPECT_EQ(f.host->started[0].program, "pneumo");
    EXPECT_EQ(f.host->started[0].handOver, (HandOver{{"ORRIS_LANG", "ja"}, {"ORRIS_PACE", "3"}}))
        << "a started lesson opens its own window";
    shellProgram("NOTEPAD.exe", std::string("guide.txt"));
    EXPECT_EQ(f.host->started.at(1).program, "/usr/bin/editor");
    EXPECT_EQ(f.host->started.at(1).args, std::vector<std::string>{"guide.txt"});

    EXPECT_THROW(runProgram("PNEUMO"), ProgramExit);
    ASSERT_EQ(f.host->replaced.size(), 1u);
    EXPECT_EQ(f.host->replaced[0].program, "pneumo");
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
    EXPECT_EQ(hardCopy(), "extract-20261214-090507.png");
    ASSERT_EQ(f.host->hardCopies.size(), 1u);
    EXPECT_TRUE(f.host->hardCopies.begin()->second.starts_with("\x89PNG")) << "the host is handed a PNG";
    EXPECT_EQ(hardCopy(), "extract-20261214-090507-2.png") << "a second copy in the same second keeps the first";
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

// A drawing test's runtime reaches nothing outside the test: a hard copy, a file read and a program asked
// for all go to its host in memory, and the working folder is left as it was.
TEST(InProcess, ItsHostIsInMemoryAndTheWorkingFolderStaysUntouched) {
    const auto listing = [] {
        std::set<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(std::filesystem::current_path()))
            names.insert(e.path().filename().string());
        return names;
    };
    const std::set<std::string> before = listing();
    {
        InProcessRuntime plain;
        EXPECT_FALSE(hardCopy().empty());
        EXPECT_FALSE(programInstalled("orris_runtime_tests")) << "the test's own folder is not searched";
    }
    auto memory = std::make_unique<MemoryHost>();
    MemoryHost& host = *memory;
    host.files["LAUNCHER.MNU"] = "1,12\r\n細胞\r\n";
    host.files["HUGE.MNU"] = std::string(kMaxTextFileBytes + 1, '1');
    host.files["LOCKED.MNU"] = "1";
    host.unreadable = {"LOCKED.MNU"};
    host.programs = {"pneumo"};
    InProcessRuntime rt(std::move(memory));

    EXPECT_EQ(hardCopy(), "test-20260408-100000.png") << "the virtual clock and the host's date";
    EXPECT_EQ(host.hardCopies.size(), 1u);

    InputFile menu;
    menu.open("LAUNCHER.MNU");
    EXPECT_EQ(menu.inputInteger(), 1);
    EXPECT_EQ(menu.inputInteger(), 12);
    EXPECT_EQ(menu.lineInput(), "細胞");
    EXPECT_TRUE(menu.eof());
    const std::pair<const char*, int> refused[] = {
        {"NONE.MNU", error::kFileNotFound}, {"LOCKED.MNU", error::kFileAccess}, {"HUGE.MNU", error::kFileTooLarge}};
    for (const auto& [file, code] : refused) {
        try {
            menu.open(file);
            ADD_FAILURE() << file << " was read";
        } catch (const RuntimeError& e) {
            EXPECT_EQ(e.code(), code) << file;
        }
    }

    EXPECT_TRUE(programInstalled("PNEUMO.EXE"));
    EXPECT_FALSE(programInstalled("../pneumo"));
    shellProgram("pneumo");
    EXPECT_TRUE(host.started.empty()) << "headless, a started program is only traced";
    EXPECT_EQ(listing(), before);
}

TEST(InProcess, WhatTheProgramBeforeHandedOverIsReadOnce) {
    MemoryHost host;
    host.handed = {{"ORRIS_PACE", "2"}};
    host.settings = {{"ORRIS_HEADLESS", "1"}};
    EXPECT_EQ(host.handedOver("ORRIS_PACE"), "2");
    EXPECT_EQ(host.handedOver("ORRIS_PACE"), "") << "programs started later do not see it";
    EXPECT_EQ(host.setting("ORRIS_HEADLESS"), "1");
    EXPECT_EQ(host.setting("ORRIS_HEADLESS"), "1") << "a setting of the whole run stays";
    EXPECT_FALSE(host.startProgram("chiasma", {}, {}));
    EXPECT_EQ(errno, ENOENT);
}

}  // namespace
}  // namespace orris
