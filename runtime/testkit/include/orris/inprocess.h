#pragma once
// A headless runtime inside the current process, for unit tests of drawing routines: while it lives, the
// operations of runtime.h draw into its screen. Input reads find no script and end the "program" by
// throwing ProgramExit. One may live inside another's lifetime: when it goes, the one before is current again.
// Its host is a MemoryHost unless the test hands it another: files, programs and hard copies stay in memory.
#include <functional>
#include <memory>

#include "orris/screen.h"

namespace orris {

class Host;
class Runtime;
class RuntimeScope;

class InProcessRuntime {
public:
    InProcessRuntime();
    explicit InProcessRuntime(std::unique_ptr<Host> host);
    ~InProcessRuntime();
    InProcessRuntime(const InProcessRuntime&) = delete;
    InProcessRuntime& operator=(const InProcessRuntime&) = delete;
    const Screen& screen() const;
    // Colour index of the graphics plane at (x, y), −1 off the window.
    int pixel(int x, int y) const { return screen().graphics.get(x, y); }
    // Pixels of colour `colour` in the rectangle, corners included.
    int count(int colour, int x0, int y0, int x1, int y1) const {
        int n = 0;
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) n += pixel(x, y) == colour;
        return n;
    }
    double nowMs() const;
    // Runs `observer` at every beep, so that a test can look at the screen as it sounds.
    void onBeep(std::function<void()> observer);

private:
    std::unique_ptr<Runtime> runtime_;
    std::unique_ptr<RuntimeScope> current_;
};

}  // namespace orris
