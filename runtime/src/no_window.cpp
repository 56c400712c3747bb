// Stands in for the window backend in builds without SDL2.
#include "orris/window.h"

namespace orris {

std::unique_ptr<Backend> openWindow(const std::string&) {
    throw WindowUnavailable("this build has no window support; set ORRIS_HEADLESS=1 to run without a window");
}

}  // namespace orris
