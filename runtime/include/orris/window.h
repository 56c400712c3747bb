#pragma once
// The desktop window backend. Built from runtime/sdl when SDL2 is available.
#include <memory>
#include <stdexcept>
#include <string>

#include "orris/backend.h"
#include "orris/host.h"

namespace orris {

// No display to open a window on, or no window backend built: `what()` is one line for the user.
class WindowUnavailable : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Opens the program's window (where a program it replaces had its window, when the host hands that over).
std::unique_ptr<Backend> openWindow(const std::string& programName, Host& host);

}  // namespace orris
