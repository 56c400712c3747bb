#include "headless.h"

#include <map>
#include <sstream>
#include <stdexcept>

#include "orris/runtime.h"
#include "orris/text.h"

namespace orris {

namespace {

const std::map<std::string, std::string>& namedKeys() {
    static const std::map<std::string, std::string> k = {
        {"ENTER", key::kEnter}, {"ESC", key::kEsc},     {"TAB", key::kTab},   {"HOME", key::kHome},
        {"DEL", key::kDel},     {"UP", key::kUp},       {"DOWN", key::kDown}, {"LEFT", key::kLeft},
        {"RIGHT", key::kRight}, {"SPACE", key::kSpace},
    };
    return k;
}

bool parseInt(const std::string& s, int& out) {
    if (s.empty()) return false;
    std::size_t used = 0;
    try {
        const long v = std::stol(s, &used);
        if (used != s.size() || v < -100000 || v > 100000) return false;
        out = static_cast<int>(v);
    } catch (const std::exception&) {
        return false;
    }
    return true;
}

}  // namespace

std::vector<ScriptStep> parseScript(const std::string& text, const std::string& fileName) {
    std::vector<ScriptStep> steps;
    std::istringstream in(text);
    std::string raw;
    int lineNo = 0;
    while (std::getline(in, raw)) {
        ++lineNo;
        if (!raw.empty() && raw.back() == '\r') raw.pop_back();
        const std::size_t first = raw.find_first_not_of(" \t");
        if (first == std::string::npos || raw[first] == '#') continue;
        std::istringstream words(raw);
        std::vector<std::string> w;
        for (std::string s; words >> s;) w.push_back(s);
        auto bad = [&](const std::string& why) {
            return std::runtime_error(fileName + " line " + std::to_string(lineNo) + ": " + why + ": " + raw);
        };
        ScriptStep st;
        st.line = lineNo;
        const std::string& verb = w[0];
        if (verb == "key") {
            if (w.size() != 2) throw bad("key takes one key");
            st.kind = ScriptStep::Kind::Key;
            const auto named = namedKeys().find(w[1]);
            if (named != namedKeys().end()) {
                st.key = named->second;
            } else if (w[1].size() >= 2 && w[1][0] == 'F' && parseInt(w[1].substr(1), st.functionKey) &&
                       st.functionKey >= 1 && st.functionKey <= 12) {
            } else if (decodeUtf8(w[1]).size() == 1 && decodeUtf8(w[1])[0] != 0xFFFD) {
                st.key = w[1];
            } else {
                throw bad("unknown key name");
            }
        } else if (verb == "click") {
            st.kind = ScriptStep::Kind::Click;
            if (w.size() < 3 || w.size() > 4 || !parseInt(w[1], st.x) || !parseInt(w[2], st.y))
                throw bad("click takes X Y [right]");
            if (w.size() == 4) {
                if (w[3] == "right") st.button = MouseButton::Right;
                else if (w[3] != "left") throw bad("unknown button");
            }
        } else if (verb == "press" || verb == "release") {
            st.kind = verb == "press" ? ScriptStep::Kind::Press : ScriptStep::Kind::Release;
            if (w.size() != 2 || (w[1] != "left" && w[1] != "right")) throw bad(verb + " takes left or right");
            st.button = w[1] == "right" ? MouseButton::Right : MouseButton::Left;
        } else if (verb == "move") {
            st.kind = ScriptStep::Kind::Move;
            if (w.size() != 3 || !parseInt(w[1], st.x) || !parseInt(w[2], st.y)) throw bad("move takes X Y");
        } else if (verb == "wait") {
            st.kind = ScriptStep::Kind::Wait;
            int n = 0;
            if (w.size() != 2 || !parseInt(w[1], n) || n < 0) throw bad("wait takes a number of ticks");
            st.ticks = n;
        } else if (verb == "snap") {
            st.kind = ScriptStep::Kind::Snap;
            if (w.size() != 2 || w[1].find('/') != std::string::npos || w[1].find("..") != std::string::npos)
                throw bad("snap takes a plain name");
            st.name = w[1];
        } else {
            throw bad("unknown step");
        }
        steps.push_back(st);
    }
    return steps;
}

HeadlessBackend::HeadlessBackend(std::vector<ScriptStep> steps, std::size_t firstStep, double maxMs)
    : steps_(std::move(steps)), next_(std::min(firstStep, steps_.size())), maxMs_(maxMs) {}

void HeadlessBackend::advance(double ms) {
    if (ms > 0) now_ += ms;
    if (now_ > maxMs_) throw TimeLimitExceeded{now_};
}

void HeadlessBackend::sleep(double ms, InputSink&) { advance(ms); }

void HeadlessBackend::poll(InputSink& sink) {
    advance(1);
    if (releasePending_) {
        releasePending_ = false;
        sink.buttonChanged(releaseButton_, ButtonState::Up);
    }
    while (true) {
        if (next_ >= steps_.size()) {
            if (!sink.inputPending()) sink.scriptEnded();
            return;
        }
        const ScriptStep& st = steps_[next_];
        switch (st.kind) {
            case ScriptStep::Kind::Wait:
                if (now_ - lastStepAt_ < st.ticks * sink.tickMs()) return;
                break;
            case ScriptStep::Kind::Snap:
                sink.snapshot(st.name);
                ++next_;
                continue;  // the next step is taken at the same read
            case ScriptStep::Kind::Key:
                if (!sink.keyBufferEmpty()) return;
                if (st.functionKey) sink.functionKey(st.functionKey);
                else sink.keyTyped(st.key);
                break;
            case ScriptStep::Kind::Click:
                sink.pointerMoved(st.x, st.y);
                sink.buttonChanged(st.button, ButtonState::Down);
                releasePending_ = true;
                releaseButton_ = st.button;
                break;
            case ScriptStep::Kind::Press:
                sink.buttonChanged(st.button, ButtonState::Down);
                break;
            case ScriptStep::Kind::Release:
                sink.buttonChanged(st.button, ButtonState::Up);
                break;
            case ScriptStep::Kind::Move:
                sink.pointerMoved(st.x, st.y);
                break;
        }
        ++next_;
        lastStepAt_ = now_;
        if (st.kind != ScriptStep::Kind::Wait) return;  // one input step a read
    }
}

std::map<std::string, std::string> HeadlessBackend::handOver() {
    return {{"ORRIS_SCRIPT_STEP", std::to_string(next_)}};
}

}  // namespace orris
