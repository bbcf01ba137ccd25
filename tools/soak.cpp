// Soak: thousands of continuously auto-played games of the real program on
// the test back end (virtual clock, no display), with the strategy library
// that sits next to this program as libvelmora.so. Every 10 virtual seconds
// it checks that each side has its 15 pieces, no count is negative, no point
// is held by both sides and the screen's slots show what the boards hold,
// and that every game that ended was scored once, by 1 or 2 points for one
// side. A progress line on standard error; the summary on standard output;
// exit status 1 when any check failed. The settings file goes to a
// temporary folder.
// Usage: soak [games] [seed]   (defaults 2000 and 1)
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "control/autoplay.h"
#include "display/layout.h"
#include "platform/entry.h"
#include "platform/test/test_backend.h"
#include "platform/window.h"
#include "resources/dialog_templates.h"
#include "resources/menus.h"
#include "rules/board.h"
#include "rules/game_end.h"
#include "tools/position_check.h"
#include "ui/options.h"

namespace {

using Clock = std::chrono::steady_clock;

const uint64_t CHECK_EVERY_MS = 10000;

long wanted = 2000;
long games = 0;
long faults = 0;
long checks = 0;
int32_t user_total = 0, computer_total = 0;
size_t dialogs_seen = 0;
bool stopping = false;
Clock::time_point started, last_progress;

void fault(const char *what) {
    faults++;
    std::fprintf(stderr, "\nfault after %ld games (virtual %llu ms): %s\n", games, (unsigned long long)test_now(),
                 what);
}

void check_position() {
    if (!sound_board(user_board) || !sound_board(computer_board)) fault("a side without its 15 pieces");
    for (int32_t p = 1; p <= 24; p++)
        if (user_board[p] > 0 && computer_board[25 - p] > 0) fault("a point held by both sides");
    // The slots show what the boards hold.
    Board user, computer;
    std::memcpy(user, user_board, sizeof user);
    std::memcpy(computer, computer_board, sizeof computer);
    boards_from_slots();
    if (std::memcmp(user, user_board, sizeof user) != 0 || std::memcmp(computer, computer_board, sizeof computer) != 0)
        fault("the slots differ from the boards");
    std::memcpy(user_board, user, sizeof user);
    std::memcpy(computer_board, computer, sizeof computer);
}

// New score notices since the last look: each adds 1 or 2 to one side.
void count_games() {
    const std::vector<DialogRecord> &all = test_dialogs();
    for (; dialogs_seen < all.size(); dialogs_seen++) {
        const DialogRecord &d = all[dialogs_seen];
        if (d.template_id != DIALOG_NOTICE) continue;
        std::string text = test_dialog_text(d, TEXT_NOTICE);
        if (text.rfind("Game Over! Scores:", 0) != 0) continue;
        size_t you = text.find("You= "), them = text.find("Computer= ");
        if (you == std::string::npos || them == std::string::npos) {
            fault("a score notice without scores");
            continue;
        }
        int32_t user = std::atoi(text.c_str() + you + 5), computer = std::atoi(text.c_str() + them + 10);
        int32_t gained_user = user - user_total, gained_computer = computer - computer_total;
        if ((gained_user == 0) == (gained_computer == 0) || gained_user + gained_computer < 1 ||
            gained_user + gained_computer > 2)
            fault(("a game not scored once by 1 or 2: " + text).c_str());
        user_total = user, computer_total = computer;
        games++;
    }
}

void progress(bool last) {
    double seconds = std::chrono::duration<double>(Clock::now() - started).count();
    std::fprintf(stderr, "\rgames %ld/%ld  you %d  computer %d  faults %ld  %.1f games/s  virtual %.1f h%s", games,
                 wanted, user_total, computer_total, faults, seconds > 0 ? double(games) / seconds : 0.0,
                 double(test_now()) / 3600000.0, last ? "\n" : "");
    std::fflush(stderr);
}

void look() {
    checks++;
    check_position();
    count_games();
    if (Clock::now() - last_progress > std::chrono::milliseconds(250)) {
        progress(false);
        last_progress = Clock::now();
    }
    if (games >= wanted && !stopping) {
        stopping = true;
        stop_autoplay();
        // A close request while a notice is open is lost, as a click on a
        // disabled window is: ask until the program ends.
        for (uint64_t k = 0; k < 100; k++) test_close_request(test_now() + 10 + 5000 * k);
        return;
    }
    test_call_at(test_now() + CHECK_EVERY_MS, look);
}

}  // namespace

int main(int argc, char **argv) {
    if (argc > 1 && std::atol(argv[1]) > 0) wanted = std::atol(argv[1]);
    uint64_t seed = argc > 2 ? std::strtoull(argv[2], nullptr, 10) : 1;

    std::string folder = (std::filesystem::temp_directory_path() / "velmora-soak-XXXXXX").string();
    if (mkdtemp(folder.data()) == nullptr || chdir(folder.c_str()) != 0) {
        std::perror("soak: temporary folder");
        return 2;
    }

    test_reset();
    test_set_time_limit(UINT64_MAX / 2);
    test_set_utc(1767225600000ull + seed * 7919);  // the dice are seeded from the time
    test_answer_dialogs(DIALOG_QUIT, ANSWER_BUTTON, BUTTON_OK, 10);
    test_answer_next_dialog(ANSWER_BUTTON, BUTTON_OK, 100);  // "Automatic Play is about to Start!"
    test_call_at(50, [] { continuous_autoplay = 1; });
    test_menu_command(100, CMD_AUTO_PLAY);
    test_call_at(CHECK_EVERY_MS, look);
    started = last_progress = Clock::now();
    int32_t result = main_routine(nullptr, nullptr, "", SHOW_NORMAL);
    count_games();
    progress(true);

    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);

    double seconds = std::chrono::duration<double>(Clock::now() - started).count();
    std::printf("soak: %ld games (you %d, computer %d) in %.1f s, %.1f virtual hours, %ld checks, %ld faults\n", games,
                user_total, computer_total, seconds, double(test_now()) / 3600000.0, checks, faults);
    if (user_score != user_total || computer_score != computer_total) {
        std::printf("soak: the program's scores %d and %d differ from the notices\n", user_score, computer_score);
        faults++;
    }
    if (result != 0 || games < wanted) faults++;
    return faults == 0 ? 0 : 1;
}
