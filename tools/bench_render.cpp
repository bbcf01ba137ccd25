// Prints how long rendering the whole board takes at two client sizes, and
// the cost of one animation frame without its pauses (the test back end's
// clock makes the pauses free, so what is timed is drawing and painting).
// Usage: bench_render [repetitions]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "board_window.h"
#include "control/turn_flow.h"
#include "display/animation.h"
#include "display/layout.h"

using Clock = std::chrono::steady_clock;

static double micros(Clock::duration d) { return std::chrono::duration<double, std::micro>(d).count(); }

struct Figures {
    double median, worst;
};

template <typename F>
static Figures time_runs(int runs, F body) {
    std::vector<double> t;
    for (int i = 0; i < runs; i++) {
        auto start = Clock::now();
        body(i);
        t.push_back(micros(Clock::now() - start));
    }
    std::sort(t.begin(), t.end());
    return Figures{t[t.size() / 2], t.back()};
}

int main(int argc, char **argv) {
    int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 200;
    test_reset();
    test_set_screen_size(2400, 1600);
    if (!open_board_window()) {
        std::fprintf(stderr, "cannot create the board window\n");
        return 1;
    }
    turn_side = SIDE_USER;
    rolled_die1 = 5;
    rolled_die2 = 2;
    const int sizes[2][2] = {{1036, 940}, {1920, 1080}};
    for (const auto &size : sizes) {
        resize_board_window(size[0], size[1]);
        Figures render = time_runs(runs, [](int) { render_board(); });
        std::printf("render_board at %d x %d: median %.1f us, worst %.1f us (%d runs)\n", size[0], size[1],
                    render.median, render.worst, runs);
        pump_board_window();
        // Frames along the middle line, as the slide of a move shows them.
        Figures frame = time_runs(runs, [](int i) {
            flash_sprite(100 + (i * 16) % (client_width - 200), travel_point_dev.y);
        });
        std::printf("one animation frame at %d x %d: median %.1f us, worst %.1f us (%d frames)\n", size[0], size[1],
                    frame.median, frame.worst, runs);
    }
    return 0;
}
