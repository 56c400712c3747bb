// How a program runs, from the host's settings.
#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "headless.h"
#include "runtime_state.h"

namespace orris {

Settings Settings::from(Host& host) {
    auto get = [&](const char* name, const std::string& fallback = "") {
        std::string v = host.setting(name);
        return v.empty() ? fallback : v;
    };
    Settings s;
    s.headless = get("ORRIS_HEADLESS") == "1";
    s.scriptPath = get("ORRIS_SCRIPT");
    s.tracePath = get("ORRIS_TRACE");
    s.snapDir = get("ORRIS_SNAP_DIR", ".");
    s.follow = get("ORRIS_FOLLOW") == "1";
    const std::string tick = get("ORRIS_TICK_MS");
    if (!tick.empty()) {
        const double v = std::atof(tick.c_str());
        if (v > 0 && v <= 1000) s.tickMs = v;
    }
    const std::string max = get("ORRIS_MAX_TICKS");
    if (!max.empty() && std::atof(max.c_str()) > 0) s.maxTicks = std::atof(max.c_str());
    const std::string clock = get("ORRIS_CLOCK");
    int h = 0, m = 0, sec = 0;
    if (!clock.empty() && std::sscanf(clock.c_str(), "%d:%d:%d", &h, &m, &sec) == 3 && h >= 0 && h < 24 && m >= 0 &&
        m < 60 && sec >= 0 && sec < 60)
        s.clockStart = h * 3600 + m * 60 + sec;
    const std::string step = host.handedOver(kScriptStepSetting);
    s.scriptStep = static_cast<std::size_t>(std::max(0L, std::atol(step.c_str())));
    s.paceStep = parsePaceStep(host.handedOver(kPaceSetting));
    return s;
}

}  // namespace orris
