// Timings of the runtime's heavy operations in real time (the modelled drawing time is reported beside them).
// Not a test: run build/runtime/bench/orris_bench and read the figures.
#include <chrono>
#include <cstdio>
#include <functional>

#include "orris/inprocess.h"
#include "orris/runtime.h"

using namespace orris;

namespace {

void measure(const char* what, int times, const std::function<void(int)>& op) {
    InProcessRuntime rt;
    const double virtualStart = rt.nowMs();
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < times; ++i) op(i);
    const double real = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    std::printf("%-28s %7d  %10.2f ms real  %10.1f ms modelled\n", what, times, real, rt.nowMs() - virtualStart);
}

}  // namespace

int main() {
    measure("full-window flood fill", 1, [](int) { paint({320, 240}, Colour::Cyan, Colour::White); });
    measure("lines", 10000, [](int i) {
        line({static_cast<double>(i * 7 % 640), static_cast<double>(i * 13 % 480)},
             {static_cast<double>(i * 29 % 640), static_cast<double>(i * 31 % 480)}, colour(i));
    });
    static Block block;
    measure("block puts (40×30, XOR)", 10000, [](int i) {
        if (i == 0) block = getBlock({0, 0}, {39, 29});
        putBlock({static_cast<double>(i % 600), static_cast<double>(i % 450)}, block, PutMode::Xor);
    });
    measure("prints (40 columns)", 1000, [](int i) {
        locate(0, i % 24);
        print("遺伝子の本体はＤＮＡである。ABCDEFGHIJKLMNOPQR", LineEnd::Stay);
    });
    return 0;
}
