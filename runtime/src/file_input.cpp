// Sequential input from a text file, as the launcher reads its menu.
#include "orris/runtime.h"
#include "runtime_state.h"

namespace orris {

void InputFile::open(const std::string& path) {
    rt().safePoint();
    close();
    std::string bytes;
    switch (rt().host_->readFile(path, kMaxTextFileBytes, bytes)) {
        case FileRead::Ok: break;
        case FileRead::Unreadable:
            throw RuntimeError(error::kFileNotFound, path + ": file not found or not readable");
        case FileRead::TooLarge:
            throw RuntimeError(error::kFileTooLarge, path + ": file too large (more than " +
                                                         std::to_string(kMaxTextFileBytes >> 20) + " MiB)");
    }
    text_.load(bytes, path);
    open_ = true;
}

double InputFile::inputNumber() {
    rt().safePoint();
    return text_.number();
}

int InputFile::inputInteger() {
    rt().safePoint();
    return text_.integer();
}

std::string InputFile::lineInput() {
    rt().safePoint();
    return text_.line();
}

bool InputFile::eof() const { return !open_ || text_.atEnd(); }

void InputFile::close() {
    open_ = false;
    text_.load("", "");
}

}  // namespace orris
