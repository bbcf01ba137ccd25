// Move legality, the dice a move leaves, its hits, and how make_move applies
// it, for the user's board as mover (the opponent written in the user's frame).
#include <climits>
#include <string>

#include "rules_fixture.h"

namespace {

const DiceState D35 = {8, 3, 5, -1};
const DiceState D61 = {7, 6, 1, -1};
const DiceState D16 = {7, 1, 6, -1};
const DiceState D43 = {7, 4, 3, -1};
const DiceState D34 = {7, 3, 4, -1};
const DiceState D23 = {5, 2, 3, -1};
const DiceState D22 = {8, 2, 0, 4};
const DiceState D33 = {12, 3, 0, 4};
const DiceState D55 = {20, 5, 0, 4};
const DiceState NONE = {0, 0, 0, 0};

struct MoveCase {
    const char *what;
    Placement mover;     // the user's own indices
    Placement opponent;  // points in the user's frame
    DiceState dice;
    int32_t from, to;
    int32_t result;             // -1, or the number of hits
    DiceState after;            // current_dice after an accepted move
    std::vector<int32_t> hits;  // hit_list, in the victim's frame
};

const MoveCase MOVE_CASES[] = {
    // With a piece on the bar only an entry is legal, and the limit is on
    // the destination only.
    {"bar: enter with die1", {{0, 1}, {10, 1}}, {}, D35, 0, 3, 0, {5, 0, 5, -1}, {}},
    {"bar: enter with die2", {{0, 1}, {10, 1}}, {}, D35, 0, 5, 0, {3, 3, 0, -1}, {}},
    {"bar: a point's piece waits", {{0, 1}, {10, 1}}, {}, D35, 10, 13, -1, {}, {}},
    {"bar: both dice past the entry points", {{0, 1}}, {}, D35, 0, 8, -1, {}, {}},
    {"bar: one of two enters with both dice", {{0, 2}}, {}, D23, 0, 5, 0, {0, 2, 3, -1}, {}},
    {"bar: double 2s enter on 4", {{0, 2}}, {}, D22, 0, 4, 0, {4, 2, 0, 4}, {}},
    {"bar: double 2s enter on 6", {{0, 2}}, {}, D22, 0, 6, 0, {2, 2, 0, 4}, {}},
    {"bar: double 2s past the entry points", {{0, 1}}, {}, D22, 0, 8, -1, {}, {}},
    {"bar: entry point blocked", {{0, 1}}, {{3, 2}}, D35, 0, 3, -1, {}, {}},
    {"bar: entry hits a blot", {{0, 1}}, {{5, 1}}, D35, 0, 5, 1, {3, 3, 0, -1}, {20}},

    // A 3 and a 5 from point 10.
    {"10 to 13 uses die1", {{10, 1}}, {}, D35, 10, 13, 0, {5, 0, 5, -1}, {}},
    {"10 to 15 uses die2", {{10, 1}}, {}, D35, 10, 15, 0, {3, 3, 0, -1}, {}},
    {"10 to 18 uses both, dice stay set", {{10, 1}}, {}, D35, 10, 18, 0, {0, 3, 5, -1}, {}},
    {"10 to 11", {{10, 1}}, {}, D35, 10, 11, -1, {}, {}},
    {"10 to 12", {{10, 1}}, {}, D35, 10, 12, -1, {}, {}},
    {"10 to 14", {{10, 1}}, {}, D35, 10, 14, -1, {}, {}},
    {"10 to 16", {{10, 1}}, {}, D35, 10, 16, -1, {}, {}},
    {"10 to 17", {{10, 1}}, {}, D35, 10, 17, -1, {}, {}},
    {"10 to 19", {{10, 1}}, {}, D35, 10, 19, -1, {}, {}},
    {"10 off", {{10, 1}}, {}, D35, 10, 25, -1, {}, {}},
    {"10 to 10", {{10, 1}}, {}, D35, 10, 10, -1, {}, {}},
    {"backwards", {{10, 1}}, {}, D35, 10, 7, -1, {}, {}},
    {"no piece on from", {{10, 1}}, {}, D35, 9, 12, -1, {}, {}},
    {"no pips left", {{10, 1}}, {}, {0, 3, 5, -1}, 10, 13, -1, {}, {}},
    {"destination blocked", {{10, 1}}, {{13, 2}}, D35, 10, 13, -1, {}, {}},
    {"single die hits a blot", {{10, 1}}, {{15, 1}}, D35, 10, 15, 1, {3, 3, 0, -1}, {10}},
    {"last die left", {{10, 1}}, {}, {5, 0, 5, -1}, 10, 15, 0, {0, 0, 0, -1}, {}},
    {"last die left, other value", {{10, 1}}, {}, {5, 0, 5, -1}, 10, 13, -1, {}, {}},
    {"last die left hits", {{10, 1}}, {{13, 1}}, {3, 3, 0, -1}, 10, 13, 1, {0, 0, 0, -1}, {12}},

    // Both dice at once: one open way is enough; the destination's hit is
    // recorded before the intermediate one.
    {"both dice, way over 13 blocked", {{10, 1}}, {{13, 2}}, D35, 10, 18, 0, {0, 3, 5, -1}, {}},
    {"both dice, way over 15 blocked", {{10, 1}}, {{15, 2}}, D35, 10, 18, 0, {0, 3, 5, -1}, {}},
    {"both dice, both ways blocked", {{10, 1}}, {{13, 2}, {15, 3}}, D35, 10, 18, -1, {}, {}},
    {"both dice, destination blocked", {{10, 1}}, {{18, 2}}, D35, 10, 18, -1, {}, {}},
    {"both dice, destination blot", {{10, 1}}, {{18, 1}}, D35, 10, 18, 1, {0, 3, 5, -1}, {7}},
    {"both dice, blot on the only way", {{10, 1}}, {{13, 2}, {15, 1}}, D35, 10, 18, 1, {0, 3, 5, -1}, {10}},
    {"both dice, blot on the only way, by die1", {{10, 1}}, {{13, 1}, {15, 2}}, D35, 10, 18, 1, {0, 3, 5, -1}, {12}},
    {"both dice, two hits, destination first",
     {{10, 1}},
     {{13, 2}, {15, 1}, {18, 1}},
     D35,
     10,
     18,
     2,
     {0, 3, 5, -1},
     {7, 10}},
    {"both dice, blots on both ways", {{10, 1}}, {{13, 1}, {15, 1}}, D35, 10, 18, -1, {}, {}},
    {"both dice, blot on one way, other empty", {{10, 1}}, {{15, 1}}, D35, 10, 18, -1, {}, {}},

    // Doubles move in steps; blots on the way are hit, nearest first.
    {"double 3s, one step", {{10, 1}}, {}, D33, 10, 13, 0, {9, 3, 0, 4}, {}},
    {"double 3s, four steps", {{10, 1}}, {}, D33, 10, 22, 0, {0, 3, 0, 4}, {}},
    {"double 3s over three blots", {{10, 1}}, {{13, 1}, {16, 1}, {19, 1}}, D33, 10, 19, 3, {3, 3, 0, 4}, {12, 9, 6}},
    {"double 3s, a step blocked", {{10, 1}}, {{13, 1}, {16, 2}}, D33, 10, 19, -1, {}, {}},
    {"double 3s, not a multiple", {{10, 1}}, {}, D33, 10, 14, -1, {}, {}},
    {"double 3s, more than the pips left", {{10, 1}}, {}, {3, 3, 0, 4}, 10, 16, -1, {}, {}},
    {"double 3s, the last two steps", {{10, 1}}, {}, {6, 3, 0, 4}, 10, 16, 0, {0, 3, 0, 4}, {}},

    // Bearing off: one die only, die1 tried first, exact unless nothing is
    // farther from home.
    {"bear off: farther piece, no exact die", {{20, 1}, {22, 1}}, {}, D61, 22, 25, -1, {}, {}},
    {"bear off: hindmost piece with the 6", {{20, 1}, {22, 1}}, {}, D61, 20, 25, 0, {1, 0, 1, -1}, {}},
    {"bear off: the same 6 as die2", {{20, 1}, {22, 1}}, {}, D16, 20, 25, 0, {1, 1, 0, -1}, {}},
    {"bear off: die1 first though die2 is exact", {{22, 1}}, {}, D43, 22, 25, 0, {3, 0, 3, -1}, {}},
    {"bear off: exact die2 with a farther piece", {{20, 1}, {22, 1}}, {}, D43, 22, 25, 0, {4, 4, 0, -1}, {}},
    {"bear off: never two dice", {{19, 1}}, {}, D34, 19, 25, -1, {}, {}},
    {"bear off: 19 to 22 with the 3", {{19, 1}}, {}, D34, 19, 22, 0, {4, 0, 4, -1}, {}},
    {"bear off: then 22 off with the 4", {{22, 1}}, {}, {4, 0, 4, -1}, 22, 25, 0, {0, 0, 0, -1}, {}},
    {"bear off: double 3s not from 19", {{19, 1}}, {}, D33, 19, 25, -1, {}, {}},
    {"bear off: double 3s from 22", {{22, 1}}, {}, D33, 22, 25, 0, {9, 3, 0, 4}, {}},
    {"bear off: double 5s, nothing farther", {{22, 1}, {23, 2}}, {}, D55, 22, 25, 0, {15, 5, 0, 4}, {}},
    {"bear off: double 5s, farther piece", {{20, 1}, {22, 1}}, {}, D55, 22, 25, -1, {}, {}},
    {"bear off: double 5s, hindmost", {{20, 1}, {22, 1}}, {}, D55, 20, 25, 0, {15, 5, 0, 4}, {}},
    {"bear off: a piece outside home", {{18, 1}, {24, 1}}, {}, D61, 24, 25, -1, {}, {}},
    {"bear off: a piece on the bar", {{0, 1}, {24, 1}}, {}, D61, 24, 25, -1, {}, {}},
    {"bear off: no dice", {{24, 1}}, {}, NONE, 24, 25, -1, {}, {}},

    // Indices outside the board are refused, never read.
    {"from below the bar", {{10, 1}}, {}, D35, -1, 2, -1, {}, {}},
    {"from past off", {{10, 1}}, {}, D35, 26, 27, -1, {}, {}},
    {"to past off", {{24, 1}}, {}, D35, 24, 26, -1, {}, {}},
    {"to far past off", {{10, 1}}, {}, D35, 10, INT_MAX, -1, {}, {}},
    {"from far below", {{10, 1}}, {}, D35, INT_MIN, 3, -1, {}, {}},
    {"negative to", {{10, 1}}, {}, D35, 10, -5, -1, {}, {}},
    {"from the bar, far off", {{0, 1}}, {}, D35, 0, INT_MAX, -1, {}, {}},

    // Dice that no roll gives allow no move and break nothing.
    {"cleared mark with pips left", {{10, 1}}, {}, {6, 0, 0, 0}, 10, 13, -1, {}, {}},
    {"double of five steps over five blots",
     {{10, 1}},
     {{11, 1}, {12, 1}, {13, 1}, {14, 1}, {15, 1}},
     {24, 1, 0, 4},
     10,
     15,
     -1,
     {},
     {}},
    {"huge die", {{10, 1}}, {}, {INT_MAX, INT_MAX, 1, -1}, 10, 11, -1, {}, {}},
    {"huge die, bearing off", {{24, 1}}, {}, {INT_MAX, INT_MAX, 1, -1}, 24, 25, -1, {}, {}},
    {"negative die", {{10, 1}}, {}, {2, -1, 3, -1}, 10, 12, -1, {}, {}},
    {"huge pips, bearing off", {{24, 1}}, {}, {INT_MAX, 1, 0, 4}, 24, 25, 0, {INT_MAX - 1, 1, 0, 4}, {}},
};

void expect_board(const int32_t *actual, const Board &expected, const char *which) {
    for (int32_t i = 0; i < BOARD_SIZE; i++) EXPECT_EQ(actual[i], expected[i]) << which << " index " << i;
}

void expect_dice(const DiceState &actual, const DiceState &expected) {
    EXPECT_TRUE(same_dice(actual, expected))
        << "dice " << actual.pips_left << "/" << actual.die1 << "/" << actual.die2 << "/" << actual.doubles_mark
        << ", expected " << expected.pips_left << "/" << expected.die1 << "/" << expected.die2 << "/"
        << expected.doubles_mark;
}

}  // namespace

// Every case through all three entry points: test_move and validate_move
// agree and change no board; make_move applies exactly the validated move,
// and a refused one leaves boards and dice as they were.
TEST(MoveRules, Table) {
    for (const MoveCase &c : MOVE_CASES) {
        SCOPED_TRACE(c.what);
        reset_rules_state();
        place(user_board, c.mover);
        place_opposite(computer_board, c.opponent);
        current_dice = c.dice;
        Board user_before, computer_before;
        copy_board(user_board, user_before, nullptr, nullptr);
        copy_board(computer_board, computer_before, nullptr, nullptr);

        EXPECT_EQ(test_move(user_board, computer_board, c.from, c.to), c.result >= 0 ? 1 : 0);

        DiceState d;
        int32_t count = -1;
        int32_t list[MAX_HITS] = {0, 0, 0, 0};
        EXPECT_EQ(validate_move(user_board, computer_board, c.from, c.to, &d, &count, list), c.result);
        expect_board(user_board, user_before, "user");
        expect_board(computer_board, computer_before, "computer");
        expect_dice(current_dice, c.dice);
        if (c.result >= 0) {
            expect_dice(d, c.after);
            ASSERT_EQ(count, int32_t(c.hits.size()));
            for (size_t i = 0; i < c.hits.size(); i++) EXPECT_EQ(list[i], c.hits[i]) << "hit " << i;
        }

        EXPECT_EQ(make_move(user_board, computer_board, c.from, c.to, 0), c.result);
        Board user_expected, computer_expected;
        copy_board(user_before, user_expected, nullptr, nullptr);
        copy_board(computer_before, computer_expected, nullptr, nullptr);
        user_expected[MOVES_MADE]++;
        if (c.result >= 0) {
            user_expected[c.from]--;
            user_expected[c.to]++;
            for (int32_t p : c.hits) {
                computer_expected[p]--;
                computer_expected[BAR]++;
                computer_expected[HIT_PRESSURE] += 10;
            }
            expect_dice(current_dice, c.after);
        } else {
            expect_dice(current_dice, c.dice);
        }
        expect_board(user_board, user_expected, "user");
        expect_board(computer_board, computer_expected, "computer");
        EXPECT_EQ(message_text[0], 0) << "no message without a user's drop";
    }
}

TEST(MoveRules, PointStatus) {
    struct {
        int32_t point, opposing, status;
    } cases[] = {{7, 0, 0}, {7, 1, 1}, {7, 2, -1}, {7, 5, -1}, {1, 1, 1}, {24, 2, -1}};
    for (auto c : cases) {
        reset_rules_state();
        computer_board[25 - c.point] = c.opposing;
        EXPECT_EQ(point_status(computer_board, c.point), c.status) << c.point << " with " << c.opposing;
    }
    // Not a point: the bar, off, and anything outside the board.
    for (int32_t p : {0, 25, -1, 26, INT_MIN, INT_MAX}) EXPECT_EQ(point_status(computer_board, p), -1) << p;
}

// The ambiguous move of both dice is refused either way; only a user's drop
// hears why.
TEST(MoveRules, AmbiguousMessageOnlyForUserDrop) {
    struct {
        const char *what;
        Placement opponent;
        int32_t user_drop;
        bool message;
    } cases[] = {
        {"blots on both ways, dropped", {{13, 1}, {15, 1}}, 1, true},
        {"blots on both ways, tested", {{13, 1}, {15, 1}}, 0, false},
        {"blot on die2's way, dropped", {{15, 1}}, 1, true},
        {"blot on die1's way, dropped", {{13, 1}}, 1, true},
        {"blot on die1's way, tested", {{13, 1}}, 0, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        reset_rules_state();
        place(user_board, {{10, 1}});
        place_opposite(computer_board, c.opponent);
        current_dice = D35;
        user_drop = c.user_drop;
        EXPECT_EQ(test_move(user_board, computer_board, 10, 18), 0);
        EXPECT_EQ(std::string(message_text), c.message ? "Ambiguous - Please Do each Move Separately." : "");
        // The two dice one at a time are fine, and say nothing.
        message_text[0] = 0;
        EXPECT_EQ(test_move(user_board, computer_board, 10, 13), 1);
        EXPECT_EQ(test_move(user_board, computer_board, 10, 15), 1);
        EXPECT_EQ(message_text[0], 0);
    }
}

// A sequence of real moves: one piece of two enters with both dice while the
// other stays on the bar; then 19 to 22 and 22 off play a 3 and a 4.
TEST(MoveRules, SequencesOfMoves) {
    reset_rules_state();
    place(user_board, {{0, 2}});
    set_dice(2, 3);
    EXPECT_EQ(make_move(user_board, computer_board, 0, 5, 0), 0);
    EXPECT_EQ(user_board[BAR], 1);
    EXPECT_EQ(user_board[5], 1);
    EXPECT_EQ(current_dice.pips_left, 0);

    reset_rules_state();
    place(user_board, {{19, 1}, {24, 14}});
    set_dice(3, 4);
    EXPECT_EQ(test_move(user_board, computer_board, 19, 25), 0);
    EXPECT_EQ(make_move(user_board, computer_board, 19, 22, 0), 0);
    EXPECT_EQ(make_move(user_board, computer_board, 22, 25, 0), 0);
    EXPECT_EQ(user_board[OFF], 1);
    EXPECT_EQ(current_dice.pips_left, 0);
}

// What a committed move does besides moving pieces: the hit pieces go to
// the bar with animation and a tone, the counters move, and the mover's own
// piece is animated only when asked. A search trial does none of it.
TEST(MoveRules, MakeMoveBookkeeping) {
    struct Call {
        int32_t from, to, side;
    };
    struct {
        const char *what;
        bool computer_moves;
        int32_t commit, sound, animate;
        std::vector<Call> animations;
        std::vector<uint32_t> tones;
        int32_t victim_pressure, moves_made;
    } cases[] = {
        {"user's drop", false, 1, 1, 0, {{7, 0, SIDE_COMPUTER}, {10, 0, SIDE_COMPUTER}}, {210, 210}, 25, 1},
        {"user's move animated, sound off",
         false,
         1,
         0,
         1,
         {{7, 0, SIDE_COMPUTER}, {10, 0, SIDE_COMPUTER}, {10, 18, SIDE_USER}},
         {},
         25,
         1},
        {"computer's hand",
         true,
         1,
         1,
         1,
         {{7, 0, SIDE_USER}, {10, 0, SIDE_USER}, {10, 18, SIDE_COMPUTER}},
         {100, 100, 2100},
         25,
         1},
        {"search trial", true, 0, 1, 1, {}, {}, 5, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        reset_rules_state();
        int32_t *mover = c.computer_moves ? computer_board : user_board;
        int32_t *opp = c.computer_moves ? user_board : computer_board;
        // The mover's 3 and 5 from 10 to 18 hit the blots on 18 and 15.
        place(mover, {{10, 1}, {1, 14}});
        place_opposite(opp, {{13, 2}, {15, 1}, {18, 1}, {24, 11}});
        opp[HIT_PRESSURE] = 5;
        slots_from_boards();
        SlotCounts slots_before = slot_counts();
        current_dice = D35;
        commit_moves = c.commit;
        sound_on = c.sound;

        EXPECT_EQ(make_move(mover, opp, 10, 18, c.animate), 2);
        EXPECT_EQ(mover[10], 0);
        EXPECT_EQ(mover[18], 1);
        EXPECT_EQ(opp[7], 0);
        EXPECT_EQ(opp[10], 0);
        EXPECT_EQ(opp[BAR], 2);
        EXPECT_EQ(current_dice.pips_left, 0);
        EXPECT_EQ(opp[HIT_PRESSURE], c.victim_pressure);
        EXPECT_EQ(mover[MOVES_MADE], c.moves_made);
        EXPECT_EQ(mover[HIT_PRESSURE], 0);

        // Each animation moves one piece between the screen slots.
        for (const Call &a : c.animations) move_in_slots(slots_before, a.from, a.to, a.side);
        expect_slot_counts(slots_before);
        ASSERT_EQ(test_tones().size(), c.tones.size());
        for (size_t i = 0; i < c.tones.size(); i++) {
            EXPECT_EQ(test_tones()[i].frequency, c.tones[i]) << "tone " << i;
            // Hit tones last 160 ms, the landing tone of the mover's piece 10 ms.
            EXPECT_EQ(test_tones()[i].ms, c.tones[i] > 1000 ? 10u : 160u) << "tone " << i;
        }
    }
}

// A move that hits nothing eases the opponent's hit pressure by one, never
// below 0, and only when it is real; MOVES_MADE counts every real attempt,
// a refused one included.
TEST(MoveRules, CountersWithoutHits) {
    struct {
        int32_t commit, pressure_before, to;
        int32_t result, pressure_after, moves_made;
    } cases[] = {
        {1, 3, 13, 0, 2, 1},   // real move: 3 -> 2
        {1, 0, 13, 0, 0, 1},   // never below 0
        {0, 3, 13, 0, 3, 0},   // trial: untouched
        {1, 3, 14, -1, 3, 1},  // refused, yet counted as an attempt
        {0, 3, 14, -1, 3, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << "commit " << c.commit << " pressure " << c.pressure_before << " to "
                                        << c.to);
        reset_rules_state();
        place(user_board, {{10, 1}});
        slots_from_boards();
        SlotCounts slots_before = slot_counts();
        computer_board[HIT_PRESSURE] = c.pressure_before;
        current_dice = D35;
        commit_moves = c.commit;
        sound_on = 1;
        EXPECT_EQ(make_move(user_board, computer_board, 10, c.to, 1), c.result);
        EXPECT_EQ(computer_board[HIT_PRESSURE], c.pressure_after);
        EXPECT_EQ(user_board[MOVES_MADE], c.moves_made);
        // Only a real move is animated; it lands with the user's landing tone.
        bool animated = c.result >= 0 && c.commit;
        if (animated) move_in_slots(slots_before, 10, c.to, SIDE_USER);
        expect_slot_counts(slots_before);
        ASSERT_EQ(test_tones().size(), animated ? 1u : 0u);
        if (animated) {
            EXPECT_EQ(test_tones()[0].frequency, 1100u);
        }
    }
}
