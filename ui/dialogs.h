// Owns the message buffers of the self-closing dialogs; offers the notice,
// the question, the quit check and the two canned announcements.
#pragma once
#include <cstdint>

enum { RESULT_YES = 1, RESULT_NO = 2 };
enum { MESSAGE_TEXT_SIZE = 80 };

extern char message_text[MESSAGE_TEXT_SIZE];   // text of the open notice or question
extern char announce_text[MESSAGE_TEXT_SIZE];

void show_message(const char *text);
int32_t ask_yes_no(const char *text);
