// Placeholder until the dialogs land: keeps the text as the real notice
// would and answers every question with Yes, as an expired question does.
#include "ui/dialogs.h"

#include <cstring>

char message_text[MESSAGE_TEXT_SIZE];
char announce_text[MESSAGE_TEXT_SIZE];

void show_message(const char *text) {
    std::strncpy(message_text, text, MESSAGE_TEXT_SIZE - 1);
    message_text[MESSAGE_TEXT_SIZE - 1] = 0;
}

int32_t ask_yes_no(const char *text) {
    show_message(text);
    return RESULT_YES;
}
