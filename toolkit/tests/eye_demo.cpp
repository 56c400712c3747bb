// The eye, its ray animation and the choice menu, for looking at them (the gallery) and for their tests.
// With the argument "brisk" the animation runs at the brisker pace.
#include "orris/eye.h"
#include "orris/runtime.h"

using namespace orris;
using namespace orris::toolkit;

namespace {

constexpr std::string_view kEyes[] = {"右眼か左眼か", "右眼", "左眼"};
constexpr std::string_view kOne[] = {"ひとつだけ", "これ"};

// Holds the screen until a key, so that it can be looked at.
void anyKey() {
    while (inkey().empty()) {
    }
}

void result(int chosen) {
    locate(0, 23);
    print(withValues(tr("選んだ項目：%1 "), {std::to_string(chosen)}), LineEnd::Stay);
    anyKey();
}

void demo() {
    setCaption("eye");
    color(Colour::LightGrey);
    const auto& args = programArguments();
    blindSpotRays(!args.empty() && args[0] == "brisk" ? RayPace::Brisk : RayPace::Held);
    anyKey();
    cls();
    result(MENUUD1(25, 5, kEyes, MenuAfter::Keep));
    result(MENUUD1(50, 5, kOne, MenuAfter::Remove));
}

}  // namespace

int main(int argc, char** argv) { return programMain(argc, argv, demo); }
