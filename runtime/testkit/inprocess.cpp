#include "orris/inprocess.h"

#include "orris/internal/headless.h"
#include "orris/internal/runtime_state.h"
#include "orris/memory_host.h"

namespace orris {

InProcessRuntime::InProcessRuntime() : InProcessRuntime(std::make_unique<MemoryHost>()) {}

InProcessRuntime::InProcessRuntime(std::unique_ptr<Host> host) {
    Settings s;
    s.headless = true;
    runtime_ = std::make_unique<Runtime>(s, std::make_unique<HeadlessBackend>(std::vector<ScriptStep>{}, 0, 1e12),
                                         std::move(host), "test", std::vector<std::string>{});
    current_ = std::make_unique<RuntimeScope>(*runtime_);
}

InProcessRuntime::~InProcessRuntime() = default;

const Screen& InProcessRuntime::screen() const { return runtime_->screen; }

double InProcessRuntime::nowMs() const { return runtime_->backend_->nowMs(); }

void InProcessRuntime::onBeep(std::function<void()> observer) { runtime_->beepObserver = std::move(observer); }

}  // namespace orris
