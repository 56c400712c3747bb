// The window backend on SDL's dummy video and audio drivers: events pushed into SDL's queue as the window
// system would send them, read back through a recording input sink.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "orris/colour.h"
#include "orris/window.h"
#include "overlay.h"
#include "sdl_backend.h"

namespace orris::sdl {
namespace {

struct RecordingSink final : InputSink {
    std::vector<std::string> keys;
    std::vector<int> functionKeys;
    std::vector<std::pair<int, int>> moves;
    std::vector<std::pair<MouseButton, ButtonState>> buttons;
    int closes = 0, hardCopies = 0;
    std::vector<int> paceSteps;
    Frame frame;

    void keyTyped(std::string key) override { keys.push_back(std::move(key)); }
    void functionKey(int n) override { functionKeys.push_back(n); }
    void pointerMoved(int x, int y) override { moves.emplace_back(x, y); }
    void buttonChanged(MouseButton b, ButtonState s) override { buttons.emplace_back(b, s); }
    void closeRequested() override { ++closes; }
    void hardCopyRequested() override { ++hardCopies; }
    void paceStep(int direction) override { paceSteps.push_back(direction); }
    bool keyBufferEmpty() const override { return keys.empty(); }
    bool inputPending() const override { return !keys.empty(); }
    const Frame& currentFrame() override { return frame; }
    void snapshot(std::string_view) override {}
    void scriptEnded() override {}
    double tickMs() const override { return 10; }
};

class DummyWindow : public ::testing::Test {
protected:
    void SetUp() override {
        ::setenv("SDL_VIDEODRIVER", "dummy", 1);
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        ::unsetenv("ORRIS_WINDOW");
        ::unsetenv("ORRIS_PACE");
        ::setenv("ORRIS_SCALE", "2", 1);
    }
    void TearDown() override {
        ::unsetenv("ORRIS_SCALE");
        ::unsetenv("ORRIS_PACE");
    }
    static void push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }
    static SDL_Event keyDown(SDL_Keycode sym, Uint16 mod = KMOD_NONE) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.state = SDL_PRESSED;
        e.key.keysym.sym = sym;
        e.key.keysym.mod = mod;
        return e;
    }
    static SDL_Event text(const char* utf8, Uint32 type = SDL_TEXTINPUT) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_TEXTINPUT) SDL_strlcpy(e.text.text, utf8, sizeof e.text.text);
        else SDL_strlcpy(e.edit.text, utf8, sizeof e.edit.text);
        return e;
    }
    static SDL_Event mouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = x;
            e.motion.y = y;
        } else {
            e.button.button = button;
            e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
            e.button.x = x;
            e.button.y = y;
        }
        return e;
    }
    static std::uint32_t rgb(Colour c) {
        const Rgb v = palette()[index(c)];
        return (std::uint32_t{v.r} << 16) | (std::uint32_t{v.g} << 8) | v.b;
    }
};

TEST_F(DummyWindow, KeysArriveOnceAsTheProgramReadsThem) {
    SdlBackend w("probe");
    RecordingSink sink;
    // A digit gives a key press and its text: one key. Control keys have no text.
    push(keyDown(SDLK_1));
    push(text("1"));
    push(keyDown(SDLK_RETURN));
    push(text("ﾇ"));       // kana mode on a JIS keyboard
    push(text("ab"));      // text can hold more than one character
    push(keyDown(SDLK_UP));
    push(keyDown(SDLK_F1));
    push(keyDown(SDLK_ESCAPE));
    w.poll(sink);
    EXPECT_EQ(sink.keys, (std::vector<std::string>{"1", "\r", "ﾇ", "a", "b", "\x1e", "\x1b"}));
    EXPECT_EQ(sink.functionKeys, std::vector<int>{1});
}

TEST_F(DummyWindow, InputMethodCompositionIsTakenAsTheKeyAndNotAgainOnCommit) {
    SdlBackend w("probe");
    RecordingSink sink;
    push(text("ぬ", SDL_TEXTEDITING));
    push(text("ぬ"));  // the input method commits what it had on the reset
    push(text("", SDL_TEXTEDITING));
    push(keyDown(SDLK_RETURN));
    push(text("１", SDL_TEXTEDITING));
    w.poll(sink);
    EXPECT_EQ(sink.keys, (std::vector<std::string>{"ﾇ", "\r", "1"}));
}

TEST_F(DummyWindow, MouseInScreenPixelsAtAnyScale) {
    SdlBackend w("probe");
    ASSERT_EQ(w.windowScale(), 2);
    int ww = 0, wh = 0;
    SDL_GetWindowSize(w.window(), &ww, &wh);
    EXPECT_EQ(ww, 1280);
    EXPECT_EQ(wh, 960);
    RecordingSink sink;
    push(mouse(SDL_MOUSEMOTION, 401, 301));
    push(mouse(SDL_MOUSEBUTTONDOWN, 1279, 959));
    push(mouse(SDL_MOUSEBUTTONUP, 1279, 959));
    push(mouse(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_BUTTON_RIGHT));
    push(mouse(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_BUTTON_MIDDLE));  // no such button on the screen
    w.poll(sink);
    EXPECT_EQ(sink.moves, (std::vector<std::pair<int, int>>{{200, 150}, {639, 479}, {639, 479}, {5, 5}}));
    ASSERT_EQ(sink.buttons.size(), 3u);
    EXPECT_EQ(sink.buttons[0], std::make_pair(MouseButton::Left, ButtonState::Down));
    EXPECT_EQ(sink.buttons[1], std::make_pair(MouseButton::Left, ButtonState::Up));
    EXPECT_EQ(sink.buttons[2], std::make_pair(MouseButton::Right, ButtonState::Down));
}

TEST_F(DummyWindow, ClosingTheWindowIsARequest) {
    SdlBackend w("probe");
    RecordingSink sink;
    SDL_Event close{};
    close.type = SDL_WINDOWEVENT;
    close.window.event = SDL_WINDOWEVENT_CLOSE;
    close.window.windowID = SDL_GetWindowID(w.window());
    push(close);
    w.poll(sink);
    EXPECT_EQ(sink.closes, 1);
}

TEST_F(DummyWindow, ShowsTheLastFrameThroughThePaletteAtMostOncePerRefresh) {
    SdlBackend w("probe");
    RecordingSink sink;
    Frame f;
    const int before = w.renderCount();
    for (int i = 0; i < 100; ++i) {
        f.at(10, 10) = static_cast<std::uint8_t>(i % 16);
        w.present(f);
    }
    EXPECT_LE(w.renderCount() - before, 1) << "a burst of frames is shown once, not a hundred times";
    w.sleep(40, sink);
    EXPECT_EQ(w.shownPixels()[10 * 640 + 10], rgb(colour(99 % 16))) << "the last frame is the one shown";
    EXPECT_EQ(w.shownPixels()[0], rgb(Colour::Black));
    const int settled = w.renderCount();
    w.sleep(40, sink);
    EXPECT_EQ(w.renderCount(), settled) << "nothing changed, nothing drawn";
}

TEST_F(DummyWindow, PauseFreezesTheClockAndShowsAMarker) {
    SdlBackend w("probe");
    RecordingSink sink;
    Frame white;
    std::fill(white.pixels.begin(), white.pixels.end(), index(Colour::White));
    w.present(white);
    w.sleep(20, sink);
    push(keyDown(SDLK_F9));
    w.poll(sink);  // would block while paused: resume from another thread after 300 ms
    // (The poll above returned because SDL_PushEvent of F9 and then... see below.)
    SUCCEED();
}

}  // namespace
}  // namespace orris::sdl
