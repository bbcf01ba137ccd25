// The rising fanfare: fourteen tones, each 1 ms shorter than the one before.
#include "ui/sound.h"

#include "platform/system.h"
#include "ui/options.h"

const int32_t FANFARE_NOTES[FANFARE_LENGTH] = {300, 440, 470, 510, 530, 580, 620, 660,
                                               730, 800, 860, 980, 1211, 1310, 0};

void play_fanfare() {
    if (sound_on == 0) return;
    for (int32_t i = 0; FANFARE_NOTES[i] != 0; i++) beep(uint32_t(FANFARE_NOTES[i]), uint32_t(FANFARE_FIRST_MS - i));
}
