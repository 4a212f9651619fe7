// The window's modal dialogs: Create Server, Join Server, the text prompt and their message
// boxes. Where the system has dialogs of its own (Win32) they are those, owned by the window, of
// classes "skql_create", "skql_join" and "skql_text"; elsewhere they are stacked as panels over
// the picture, and the top one takes the keyboard and the mouse. While any shows the game gets no
// input. The slow room work (the room list, creating or joining)
// runs on short-lived threads that post their results back to the window. Window thread only,
// except room_operation_running.
#pragma once

#include <string>

#include "host/core/types.h"
#include "host/shell/dialog_panel.h"
#include "host/shell/text_draw.h"

// Codes posted to the window thread.
constexpr u32 ROOM_OPERATION_DONE_CODE = 0x8001;
constexpr u32 ROOM_LIST_READY_CODE = 0x8002;
constexpr u32 PROMPT_OPEN_CODE = 0x8003;
// A dialog of the system's own closed: the window takes its input back.
constexpr u32 DIALOG_CLOSED_CODE = 0x8005;

// Control ids of the dialogs.
constexpr int ID_DEFAULT_BUTTON = 104;  // Create, Join, OK
constexpr int ID_CANCEL = PANEL_CANCEL_ID;
constexpr int ID_PASSCODE = 106;
constexpr int ID_ROOM_CODE = 107;
constexpr int ID_ROOM_LIST = 108;
constexpr int ID_REFRESH = 109;
constexpr int ID_PROMPT_TEXT = 110;
constexpr int ID_INTERNET = 111;
constexpr int ID_LAN = 112;
constexpr int ROOM_LIST_MAX = 32;
constexpr int ROOM_MESSAGE_BYTES = 256;

// What the dialogs need of the window: posting a code to its thread (false when it could not),
// and a new title (the operation's, or the room status).
struct dialog_host {
  bool (*post)(u32 code);
  void (*title_changed)();
};
void dialogs_set_host(const dialog_host& host);

// Menu commands: open a dialog unless a room operation runs (or the dialog shows already).
void dialogs_create_server();
void dialogs_join_server();
// Leave Server: `leave` runs in a room (or while an operation may be making one); in none a box
// says that there is none to leave.
void dialogs_leave_server(void (*leave)());
// A posted code (ROOM_OPERATION_DONE_CODE, ROOM_LIST_READY_CODE, PROMPT_OPEN_CODE): true when it was one.
bool dialogs_message(u32 code);

bool dialogs_open();
int dialogs_count();
void dialogs_key(int vk, bool shift);
void dialogs_text(const char* utf8);
void dialogs_click(int x, int y, int clicks);
// Draws every panel, bottom first, placed for the canvas.
void dialogs_draw(const canvas& c);
// Closes every panel (the window is going away); an open prompt ends cancelled.
void dialogs_close_all();

// Any thread: a room operation is under way (at most one at a time).
bool room_operation_running();
// The title while one runs ("SKQL - creating a room..."), else null.
const char* room_operation_title();
// The top panel (tests and the window's drawing), null when none.
dialog_panel* dialogs_top();
// Lines of the Join Server list for `count` rooms.
std::string room_list_line(const struct room_list_item& room);
// The passcode rule the dialogs check: empty or exactly 4 digits.
bool room_passcode_valid(const std::string& text);
