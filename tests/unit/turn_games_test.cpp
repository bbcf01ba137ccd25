// Whole games played with the mouse alone on the test back end: a scripted
// player right-clicks to roll and drags pieces along legal moves until the
// games end, and the titles, notices and scores must chain as play by hand does.
#include <cstdio>
#include <map>
#include <random>
#include <set>

#include "rules/moves.h"
#include "tests/unit/turn_fixture.h"

namespace {

using TurnGames = TurnTest;

// Every legal move of the user's with the dice as they stand.
std::vector<std::pair<int32_t, int32_t>> legal_user_moves() {
    std::vector<std::pair<int32_t, int32_t>> out;
    for (int32_t from = BAR; from <= 24; from++) {
        if (user_board[from] <= 0) continue;
        for (int32_t to = from + 1; to <= OFF; to++)
            if (test_move(user_board, computer_board, from, to)) out.push_back({from, to});
    }
    return out;
}

int32_t score_notices() {
    int32_t n = 0;
    for (const std::string &m : TurnTest::messages())
        if (m.rfind("Game Over! Scores:", 0) == 0) n++;
    return n;
}

TEST_F(TurnGames, WholeGamesPlayedWithTheMouseChainTheirStates) {
    const int32_t GAMES = 10;
    std::mt19937 choose(2026);
    std::vector<std::string> faults;
    int32_t drags = 0, rolls = 0;
    uint64_t quiet_until = 0;  // input already scripted is still on its way
    std::function<void()> poll = [&] {
        uint64_t t = test_now();
        if (pieces(user_board) != 15 || pieces(computer_board) != 15)
            faults.push_back("pieces lost at " + std::to_string(t));
        if (held_slot == -1 && !slots_match_boards()) faults.push_back("slots differ at " + std::to_string(t));
        if (test_open_dialog() == nullptr && t >= quiet_until && !dice_rolling) {
            switch (game_state) {
            case GS_NEW_GAME:
                if (score_notices() >= GAMES) {
                    test_close_request(t + 10);
                    return;
                }
                [[fallthrough]];
            case GS_USER_ROLL:
            case GS_COMPUTER_ROLL:
                right_click(t + 10);
                rolls++;
                break;
            case GS_USER_MOVE:
                if (turn_side != SIDE_USER) {
                    right_click(t + 10);
                    break;
                }
                {
                    auto moves = legal_user_moves();
                    if (moves.empty()) {
                        faults.push_back("no legal move to drag at " + std::to_string(t));
                        break;
                    }
                    auto m = moves[choose() % moves.size()];
                    Point a = centre(m.first), b = centre(m.second);
                    test_mouse(t + 10, MSG_LBUTTON_DOWN, a.x, a.y);
                    test_mouse(t + 20, MSG_MOUSE_MOVE, (a.x + b.x) / 2, (a.y + b.y) / 2);
                    test_mouse(t + 30, MSG_LBUTTON_UP, b.x, b.y);
                    drags++;
                }
                break;
            default:
                faults.push_back("state " + std::to_string(game_state) + " between handlers at " + std::to_string(t));
                break;
            }
            quiet_until = t + 50;
        }
        test_call_at(t + 100, poll);
    };
    test_call_at(1000, poll);
    ASSERT_EQ(run_program(), 0);

    EXPECT_TRUE(faults.empty()) << (faults.empty() ? "" : faults.front());
    EXPECT_EQ(score_notices(), GAMES);
    EXPECT_GT(drags, 30 * GAMES / 2) << "the user played by dragging";

    // Each score notice adds one or two points to exactly one side.
    int32_t you = 0, computer = 0;
    for (const std::string &m : messages()) {
        int32_t y = -1, c = -1;
        if (std::sscanf(m.c_str(), "Game Over! Scores: You= %d Computer= %d", &y, &c) != 2) continue;
        int32_t dy = y - you, dc = c - computer;
        EXPECT_TRUE((dy == 0 && (dc == 1 || dc == 2)) || (dc == 0 && (dy == 1 || dy == 2))) << m;
        you = y;
        computer = c;
    }
    EXPECT_EQ(user_score, you);
    EXPECT_EQ(computer_score, computer);

    // The titles follow play by hand from one state to the next.
    const std::map<std::string, std::set<std::string>> next = {
        {"New Game", {"Your Move", "Roll for Computer", "Computer Plays"}},
        {"Your Move", {"Roll For Computer", "Velmora"}},
        {"Roll For Computer", {"Computer Plays"}},
        {"Roll for Computer", {"Computer Plays"}},
        {"Computer Plays", {"Roll Dice", "Velmora"}},
        {"Roll Dice", {"Your Move", "Roll for Computer"}},
        {"Velmora", {"Backgammon"}},
        {"Backgammon", {"New Game"}},
    };
    std::vector<std::string> titles = titles_from(1);  // after the window's own "Velmora"
    std::string previous = "New Game";
    std::map<std::string, int32_t> count;
    for (const std::string &title : titles) {
        auto allowed = next.find(previous);
        ASSERT_NE(allowed, next.end()) << previous;
        EXPECT_TRUE(allowed->second.count(title)) << previous << " -> " << title;
        count[title]++;
        previous = title;
    }
    EXPECT_EQ(previous, "New Game");
    EXPECT_EQ(count["Backgammon"], GAMES);
    EXPECT_GT(count["Your Move"], 0);
    EXPECT_GT(count["Roll Dice"], 0);
    EXPECT_EQ(game_state, GS_NEW_GAME);
}

}  // namespace
