// The room dialogs, the text prompt and the message boxes; see window_dialogs.h. What each
// command does, the passcode rule and the room list are the same for both faces of a dialog: a
// panel drawn inside the window, or, where the system has them, a dialog of its own standard
// controls owned by the window (the same layout, built from the panel's widgets).
#include "host/shell/window_dialogs.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cstdio>
#include <memory>
#include <mutex>
#include <vector>

#include "host/platform/sync.h"
#include "host/platform/thread.h"
#include "host/platform/window_dialog.h"
#include "host/shell/room_service.h"
#include "host/shell/text_prompt.h"

namespace {

// Runs a stack of dialogs and the background room work they start. Each entry keeps a panel layout
// and, where the system makes the dialog, its handle. Input to the top panel and notes from a
// system dialog both arrive in handle, which acts on the dialog's kind. Creating, joining and
// listing rooms happen on worker threads, which store their result under s_result_lock and post a
// code; dialogs_message or native_notify then finishes the work on the window thread. The host and
// the room service must be set before dialogs are used, because they are read without a lock.
constexpr std::size_t WORKER_STACK = 256 * 1024;
constexpr u32 INFO_RGB = 0x3060A0, WARNING_RGB = 0xC09020;
constexpr const char* MULTIPLAYER = "Multiplayer";
constexpr const char* BAD_PASSCODE = "A passcode is 4 digits (or empty for a public room).";

enum class panel_kind { create, join, prompt, message };
enum class room_op { none, create, join };

// One open dialog. Destroying an entry does not close its system dialog, so whoever removes it
// from the stack must also call window_dialog_close. Entries are held by pointer, so a reference
// to one stays valid when a message box is pushed above it.
struct entry {
  panel_kind kind;
  dialog_panel panel;    // the layout; also what is drawn when the dialog is a panel
  int focus_after = 0;   // message boxes: the control to focus in the panel below once closed
  bool warning = false;  // message boxes: the warning icon, else information
  platform::dialog_handle native = nullptr;  // the system's dialog, when it is one
};

dialog_host s_host{};
// The workers call these functions from their own threads. A null member means the feature is
// absent, so each is tested before its call.
room_service s_rooms{};

// Window thread.
std::vector<std::unique_ptr<entry>>& s_stack = *new std::vector<std::unique_ptr<entry>>;
// Row i of the list shows s_listed[i]. While the list holds only a notice, such as the one for an
// empty result, this is empty, so picking that row selects no room.
std::vector<room_list_item>& s_listed = *new std::vector<room_list_item>;  // the Join list's rooms

// The room operation: the busy flag is taken by its starter and cleared on the window thread
// when its result arrives; the worker writes the result before it posts.
std::atomic<bool> s_busy{false};
// Holds a room_op as an int. It is atomic because the worker itself resets it when it cannot post
// its result.
std::atomic<int> s_op{static_cast<int>(room_op::none)};
// Guards the operation's result, message and passcode flag, and also s_fetched. Never freed, so no
// destructor at exit removes it under a running worker.
platform::mutex& s_result_lock = *new platform::mutex;
int s_op_result = 0;
char s_op_message[ROOM_MESSAGE_BYTES] = {};
bool s_op_with_passcode = false;
// Stays joinable after its worker ends, so it is joined before each new start.
platform::thread& s_op_thread = *new platform::thread;
// The room list fetch, one at a time; a worker that cannot post its list ends the fetch itself.
std::atomic<bool> s_fetching{false};
std::vector<room_list_item>& s_fetched = *new std::vector<room_list_item>;
platform::thread& s_fetch_thread = *new platform::thread;
// The system's Join Server dialog, which the fetch posts its list to; null: the window is told.
std::atomic<platform::dialog_handle> s_list_target{nullptr};

void copy_text(char* out, std::size_t capacity, const char* text) {
  if (out && capacity) std::snprintf(out, capacity, "%s", text);
}

int rooms_relay_configured() { return s_rooms.relay_configured ? s_rooms.relay_configured() : 0; }

// False also when no host is set; workers take that as "nobody will finish this" and clear their
// own busy flag.
bool post(u32 code) { return s_host.post && s_host.post(code); }
void title_changed() {
  if (s_host.title_changed) s_host.title_changed();
}

// Create, join and prompt dialogs are opened only when none of their kind is open, so the first
// match is the only one. Message boxes can be stacked.
entry* find_kind(panel_kind kind) {
  for (auto& e : s_stack) {
    if (e->kind == kind) return e.get();
  }
  return nullptr;
}

entry* find_native(platform::dialog_handle dialog) {
  for (auto& e : s_stack) {
    if (e->native == dialog) return e.get();
  }
  return nullptr;
}

// The controls of either face.
std::u16string edit_value(entry& e, int id) {
  // A system dialog holds the live text itself; the panel kept in the entry is then only the
  // layout it was made from.
  if (e.native) return platform::window_dialog_text(e.native, id);
  const widget* w = e.panel.find(id);
  return w ? w->value : std::u16string();
}
std::string edit_ascii(entry& e, int id) {
  return e.native ? utf16_to_ascii(platform::window_dialog_text(e.native, id)) : e.panel.edit_ascii(id);
}
void set_edit(entry& e, int id, const std::u16string& value, bool select_all) {
  if (e.native) {
    platform::window_dialog_set_text(e.native, id, value, select_all);
  } else {
    e.panel.set_edit(id, value, select_all);
  }
}
void focus(entry& e, int id) {
  if (e.native) {
    platform::window_dialog_focus(e.native, id);
  } else {
    e.panel.focus(id);
  }
}
bool checked(entry& e, int id) {
  if (e.native) return platform::window_dialog_checked(e.native, id);
  const widget* w = e.panel.find(id);
  return w && w->checked;
}
void enable(entry& e, int id, bool on) {
  if (e.native) {
    platform::window_dialog_enable(e.native, id, on);
  } else if (widget* w = e.panel.find(id)) {
    w->enabled = on;
  }
}
int list_selected(entry& e, int id) {
  if (e.native) return platform::window_dialog_list_selected(e.native, id);
  const widget* w = e.panel.find(id);
  return w ? w->selected : -1;
}
// A new list clears the selection and scrolls to the top, since the old row number would point at
// a different room.
void list_show(entry& e, int id, const std::vector<std::string>& rows) {
  if (e.native) {
    platform::window_dialog_list_set(e.native, id, rows);
  } else if (widget* w = e.panel.find(id)) {
    w->rows = rows;
    w->selected = -1;
    w->top = 0;
  }
}

platform::dialog_control_kind control_kind(widget_kind k) {
  switch (k) {
    case widget_kind::label: return platform::dialog_control_kind::label;
    case widget_kind::edit: return platform::dialog_control_kind::edit;
    case widget_kind::button: return platform::dialog_control_kind::button;
    case widget_kind::radio: return platform::dialog_control_kind::radio;
    case widget_kind::list: return platform::dialog_control_kind::list;
  }
  return platform::dialog_control_kind::label;
}

platform::dialog_edit_filter control_filter(edit_filter f) {
  switch (f) {
    case edit_filter::digits: return platform::dialog_edit_filter::digits;
    case edit_filter::upper: return platform::dialog_edit_filter::upper;
    case edit_filter::any: break;
  }
  return platform::dialog_edit_filter::any;
}

// Declared early because open_native puts it into the form, while its body needs handle, which
// comes much later.
void native_notify(platform::dialog_handle dialog, const platform::dialog_note& note);

// The system's dialog of the panel's layout, or null when it could not be made.
platform::dialog_handle open_native(const char* class_name, const dialog_panel& p) {
  platform::dialog_form form{class_name, p.caption().c_str(), p.client_width(), p.client_height(), {}, 0,
                             ID_CANCEL, native_notify};
  for (const widget& w : p.widgets()) {
    platform::dialog_control c;
    c.kind = control_kind(w.kind);
    c.id = w.id;
    c.x = w.x;
    c.y = w.y;
    c.w = w.w;
    c.h = w.h;
    c.text = w.text;
    c.is_default = w.is_default;
    c.checked = w.checked;
    c.limit = w.limit;
    c.filter = control_filter(w.filter);
    form.controls.push_back(c);
  }
  form.focus_id = p.focused();
  const platform::dialog_handle dialog = platform::window_dialog_open(form);
  if (!dialog) return nullptr;
  // The controls were made without their edit values, so any initial text is put in once the
  // dialog exists.
  for (const widget& w : p.widgets()) {
    if (w.kind == widget_kind::edit && !w.value.empty()) platform::window_dialog_set_text(dialog, w.id, w.value, w.all_selected);
  }
  return dialog;
}

// Members not set here keep the defaults of widget; button and edit add theirs on top.
widget make(widget_kind kind, int id, int x, int y, int w, int h, const char* text = "") {
  widget v;
  v.kind = kind;
  v.id = id;
  v.x = x;
  v.y = y;
  v.w = w;
  v.h = h;
  v.text = text;
  return v;
}

widget button(int id, int x, int y, const char* text, bool is_default) {
  widget b = make(widget_kind::button, id, x, y, 78, 26, text);
  b.is_default = is_default;
  return b;
}

widget edit(int id, int x, int y, int w, int limit, edit_filter filter) {
  widget e = make(widget_kind::edit, id, x, y, w, 24);
  e.limit = limit;
  e.filter = filter;
  return e;
}

// Shows the dialog, as the system's own where it has them: false when it could not be made.
bool push(panel_kind kind, dialog_panel panel, const char* class_name = nullptr) {
  platform::dialog_handle native = nullptr;
  // A dialog without a class name is always a panel, even where the system has its own dialogs.
  if (class_name && platform::window_dialogs_native()) {
    native = open_native(class_name, panel);
    if (!native) return false;
  }
  // The layout is moved only after open_native has read it. Until the entry is on the stack,
  // native_notify finds no match and ignores notes from the new dialog.
  auto e = std::make_unique<entry>(entry{kind, std::move(panel)});
  e->native = native;
  s_stack.push_back(std::move(e));
  return true;
}

entry* top_native() {
  return !s_stack.empty() && s_stack.back()->native ? s_stack.back().get() : nullptr;
}

// Shows the text in the system's modal box or, failing that, as a panel. The two differ in timing:
// the first returns after the user closed it, the second at once, with focus_after kept in the
// entry for close_top.
void message_box(const char* title, const std::string& text, bool warning, int focus_after = 0) {
  if (platform::window_dialogs_native()) {
    // The system's box is modal: it returns once closed.
    entry* owner = top_native();
    if (platform::window_dialog_message_box(owner ? owner->native : nullptr, title, text.c_str(), warning)) {
      // The top dialog is looked up again because the stack may have changed while the box was
      // open.
      if (focus_after != 0 && (owner = top_native()) != nullptr) focus(*owner, focus_after);
      return;
    }
  }
  std::vector<std::string> lines;
  std::size_t at = 0;
  // Splits at each newline and keeps empty lines: "a\n\nb" gives three. Even empty text gives one
  // line, so the sizes below always have something to work on.
  for (;;) {
    const std::size_t nl = text.find('\n', at);
    lines.push_back(text.substr(at, nl == std::string::npos ? std::string::npos : nl - at));
    if (nl == std::string::npos) break;
    at = nl + 1;
  }
  int w = 0;
  for (const std::string& l : lines) w = std::max(w, text_width(l.c_str()));
  // The 64 is 48 pixels on the left for the icon and 16 on the right of the longest line.
  const int client_w = std::max(220, w + 64);
  const int text_h = static_cast<int>(lines.size()) * TEXT_LINE_HEIGHT;
  // The text area is never lower than the 24-pixel icon. One line gives 24 + 62 = 86, with the
  // 26-pixel button at 48 and 12 pixels left below it; five lines give 60 + 62 = 122.
  const int client_h = std::max(text_h, 24) + 62;
  dialog_panel p(title, client_w, client_h);  // the icon is drawn at (12, 12) beside the text
  for (std::size_t i = 0; i < lines.size(); ++i) {
    p.add(make(widget_kind::label, 0, 48, 14 + static_cast<int>(i) * TEXT_LINE_HEIGHT, w, TEXT_LINE_HEIGHT, lines[i].c_str()));
  }
  p.add(button(ID_DEFAULT_BUTTON, client_w - 90, client_h - 38, "OK", true));
  p.focus(ID_DEFAULT_BUTTON);
  push(panel_kind::message, std::move(p));
  // Without a class name push cannot fail, so the top entry is this box.
  s_stack.back()->focus_after = focus_after;
  s_stack.back()->warning = warning;
}

void close_top() {
  if (s_stack.empty()) return;
  // Read before pop_back, which destroys the entry.
  const int focus_after = s_stack.back()->focus_after;
  s_stack.pop_back();
  if (focus_after != 0 && !s_stack.empty()) s_stack.back()->panel.focus(focus_after);
}

// Removes and destroys the entry of this kind. References to it are dead afterwards, so callers
// first copy out the texts they still need.
void close_kind(panel_kind kind) {
  for (std::size_t i = 0; i < s_stack.size(); ++i) {
    if (s_stack[i]->kind == kind) {
      const platform::dialog_handle native = s_stack[i]->native;
      // A fetch still running must not post its list to a dialog that is going away; with null it
      // tells the window instead.
      if (native && s_list_target.load() == native) s_list_target.store(nullptr);
      // The entry leaves the stack before the system dialog is closed, so a note sent during the
      // close finds no entry and does nothing.
      s_stack.erase(s_stack.begin() + static_cast<long>(i));
      if (native) {
        platform::window_dialog_close(native);
        post(DIALOG_CLOSED_CODE);  // the window takes its input back
      }
      return;
    }
  }
}

// Starts creating or joining a room on a worker. The busy flag is claimed in one atomic step, so a
// second request while one runs is ignored. It stays set until room_operation_done, or until a
// failed post or start clears it.
void room_operation_start(room_op op, const std::string& code, const std::string& passcode, bool internet) {
  if (s_busy.exchange(true)) return;
  s_op.store(static_cast<int>(op));
  {
    std::lock_guard<platform::mutex> hold(s_result_lock);
    s_op_message[0] = 0;
    s_op_with_passcode = !passcode.empty();
  }
  // Comes after s_op is set, because room_operation_title builds its answer from it.
  title_changed();
  // An earlier worker that could not post its result was never joined by room_operation_done, so
  // it is joined here before the thread object is used again.
  if (s_op_thread.joinable()) s_op_thread.join();
  const bool started = s_op_thread.start(
      [op, code, passcode, internet] {
        platform::set_current_thread_name("room operation");
        char message[ROOM_MESSAGE_BYTES] = {};
        int r = -1;
        if (op == room_op::create) {
          r = s_rooms.create_room ? s_rooms.create_room(passcode.c_str(), internet ? 1 : 0, message, sizeof message) : -1;
        } else {
          r = s_rooms.join_room ? s_rooms.join_room(code.c_str(), passcode.c_str(), message, sizeof message) : -1;
        }
        // A failure without a reason of its own gets this text, so the warning box is not blank.
        // It also covers a null create_room or join_room.
        if (r != 0 && message[0] == 0) copy_text(message, sizeof message, "Multiplayer is not available in this build.");
        {
          // The result is stored before the post, so that room_operation_done finds it complete.
          std::lock_guard<platform::mutex> hold(s_result_lock);
          s_op_result = r;
          copy_text(s_op_message, sizeof s_op_message, message);
        }
        if (!post(ROOM_OPERATION_DONE_CODE)) {
          // No window to tell: the operation still ends.
          s_op.store(static_cast<int>(room_op::none));
          s_busy.store(false);
        }
      },
      WORKER_STACK);
  // No worker runs, so nothing will post: undo the claim here and let the title return to normal.
  if (!started) {
    s_op.store(static_cast<int>(room_op::none));
    s_busy.store(false);
    title_changed();
  }
}

// Finishes an operation on the window thread. A failure shows the worker's message, a created room
// shows its code, and a successful join shows no box.
void room_operation_done() {
  // The worker posts as its last step, so this wait is short.
  if (s_op_thread.joinable()) s_op_thread.join();
  int result;
  std::string message;
  bool with_passcode;
  {
    std::lock_guard<platform::mutex> hold(s_result_lock);
    result = s_op_result;
    message = s_op_message;
    with_passcode = s_op_with_passcode;
  }
  const auto op = static_cast<room_op>(s_op.exchange(static_cast<int>(room_op::none)));
  // Cleared before any box is shown. The system's box returns only once closed, and until then the
  // operation would still count as running.
  s_busy.store(false);
  title_changed();
  if (result != 0) {
    message_box(MULTIPLAYER, message, true);
  } else if (op == room_op::create) {
    char code[8] = {};
    if (s_rooms.room_code) s_rooms.room_code(code);
    // Ends the code whatever room_code wrote into the last byte.
    code[7] = 0;
    char text[512];
    std::snprintf(text, sizeof text,
                  "Room %s is open%s.\n\nOther players find it under Join Server%s, or type %s there.\n"
                  "Then go to the Gathering Hall as usual.",
                  code, with_passcode ? " with a passcode" : "", with_passcode ? " and enter the passcode" : "", code);
    message_box(MULTIPLAYER, text, false);
  }
}

// Fills the Join dialog's list, both when it opens and on Refresh. The button is off until
// room_list_ready turns it on again.
void fetch_rooms() {
  entry* join = find_kind(panel_kind::join);
  if (join) {
    list_show(*join, ID_ROOM_LIST, {"Looking for rooms..."});
    enable(*join, ID_REFRESH, false);
    // The list now holds only the notice, and an empty s_listed keeps a click on it from choosing
    // a room of the old list.
    s_listed.clear();
    // Set before the test for a running fetch, so that a fetch begun for an earlier dialog
    // delivers to this one. For a panel the handle is null and the window gets the code.
    s_list_target.store(join->native);
  }
  if (s_fetching.exchange(true)) return;  // the running fetch fills the list
  if (s_fetch_thread.joinable()) s_fetch_thread.join();
  const bool started = s_fetch_thread.start(
      [] {
        platform::set_current_thread_name("room list");
        std::vector<room_list_item> rooms(ROOM_LIST_MAX);
        const int n = s_rooms.list_rooms ? s_rooms.list_rooms(rooms.data(), ROOM_LIST_MAX) : 0;
        // A negative count becomes an empty list, and one above the capacity is cut to what the
        // vector holds.
        rooms.resize(static_cast<std::size_t>(std::clamp(n, 0, ROOM_LIST_MAX)));
        std::uintptr_t count;
        std::intptr_t entries;
        {
          std::lock_guard<platform::mutex> hold(s_result_lock);
          s_fetched = std::move(rooms);
          count = s_fetched.size();
          // The posted count and pointer go along with the code only; room_list_ready copies
          // s_fetched under the lock instead of using them.
          entries = reinterpret_cast<std::intptr_t>(s_fetched.data());
        }
        // To the system's Join Server dialog when it is one; a dialog closed meanwhile takes nothing.
        const platform::dialog_handle target = s_list_target.load();
        const bool posted = target ? platform::window_dialog_post(target, ROOM_LIST_READY_CODE, count, entries)
                                   : post(ROOM_LIST_READY_CODE);
        // After a successful post the flag stays set, and room_list_ready clears it.
        if (!posted) s_fetching.store(false);
      },
      WORKER_STACK);
  // With no worker to post, an empty list is delivered directly, so the dialog shows that no rooms
  // were found and Refresh works again.
  if (!started) {
    s_fetching.store(false);
    {
      std::lock_guard<platform::mutex> hold(s_result_lock);
      s_fetched.clear();
    }
    dialogs_message(ROOM_LIST_READY_CODE);
  }
}

void room_list_ready() {
  if (s_fetch_thread.joinable()) s_fetch_thread.join();
  // Cleared before looking for the dialog, so that a list arriving after Join Server was closed
  // still allows the next fetch.
  s_fetching.store(false);
  std::vector<room_list_item> rooms;
  {
    std::lock_guard<platform::mutex> hold(s_result_lock);
    rooms = s_fetched;
  }
  entry* join = find_kind(panel_kind::join);
  if (!join) return;
  std::vector<std::string> rows;
  for (room_list_item& r : rooms) {
    // Forces an end into both fixed arrays, because they are used as C strings from here on.
    r.code[sizeof r.code - 1] = 0;
    r.name[sizeof r.name - 1] = 0;
    rows.push_back(room_list_line(r));
  }
  // Only a row is added; s_listed stays empty, so this line cannot be joined.
  if (rooms.empty()) rows.push_back("No rooms found. Refresh, or type a code below.");
  list_show(*join, ID_ROOM_LIST, rows);
  s_listed = std::move(rooms);
  enable(*join, ID_REFRESH, true);
}

bool equal_ignoring_case(const std::string& a, const char* b) {
  const std::string other(b);
  if (a.size() != other.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    // std::toupper is defined only for unsigned char values and EOF, hence the casts for bytes
    // above 127.
    if (std::toupper(static_cast<unsigned char>(a[i])) != std::toupper(static_cast<unsigned char>(other[i]))) return false;
  }
  return true;
}

// Checks the passcode and, if it passes, closes the dialog and starts the operation. A bad one
// leaves the dialog open under a message box that returns the focus to the passcode.
void create_submit(entry& e) {
  const std::string passcode = edit_ascii(e, ID_PASSCODE).substr(0, 7);
  if (!room_passcode_valid(passcode)) {
    message_box(MULTIPLAYER, BAD_PASSCODE, true, ID_PASSCODE);
    return;
  }
  // Read before close_kind destroys e. Without a relay the dialog has no Internet choice and the
  // room is a LAN one.
  const bool use_internet = rooms_relay_configured() != 0 && checked(e, ID_INTERNET);
  close_kind(panel_kind::create);
  room_operation_start(room_op::create, "", passcode, use_internet);
}

// Each failed check returns with the dialog still open and names the control to focus. Only when
// all pass is it closed and the join started.
void join_submit(entry& e) {
  const std::string code = edit_ascii(e, ID_ROOM_CODE);
  if (code.empty()) {
    message_box(MULTIPLAYER, "Pick a room, or type its code.", false, ID_ROOM_CODE);
    return;
  }
  const std::string passcode = edit_ascii(e, ID_PASSCODE).substr(0, 7);
  if (!room_passcode_valid(passcode)) {
    message_box(MULTIPLAYER, BAD_PASSCODE, true, ID_PASSCODE);
    return;
  }
  // Stops early only for rooms the list shows as having a passcode; a typed code that is not
  // listed goes on to the operation.
  if (passcode.empty()) {
    for (const room_list_item& r : s_listed) {
      if (r.passcode && equal_ignoring_case(code, r.code)) {
        message_box(MULTIPLAYER, "This room has a passcode.", false, ID_PASSCODE);
        return;
      }
    }
  }
  close_kind(panel_kind::join);
  // The texts are copies taken from the dialog, so they outlive the entry that close_kind
  // destroyed. The internet flag is used only for creating.
  room_operation_start(room_op::join, code, passcode, false);
}

// Copies the picked room's code into the edit field, then focuses what is needed next: the
// passcode if the room has one, else the Join button. A double click on a room without a passcode
// joins at once.
void join_selection(entry& e, bool double_click) {
  const int selected = list_selected(e, ID_ROOM_LIST);
  // Covers no selection (-1) and a notice row, for which s_listed is empty.
  if (selected < 0 || selected >= static_cast<int>(s_listed.size())) return;
  const room_list_item& r = s_listed[static_cast<std::size_t>(selected)];
  set_edit(e, ID_ROOM_CODE, utf8_to_utf16(r.code), false);
  focus(e, r.passcode ? ID_PASSCODE : ID_DEFAULT_BUTTON);
  if (double_click && !r.passcode) join_submit(e);
}

void prompt_show() {
  // The request arrives as a posted code, so the prompt may have ended or be on screen already by
  // the time it is handled.
  if (prompt_state_now() != PROMPT_OPEN || find_kind(panel_kind::prompt)) return;
  const prompt_request request = prompt_current();
  // rfind with position 0 tests only the start of the label: "Chat: hello" matches, "Open Chat"
  // does not.
  dialog_panel p(request.label.rfind("Chat", 0) == 0 ? "Chat" : "Keyboard", 324, 108);
  p.add(make(widget_kind::label, 0, 12, 12, 300, 18, request.label.c_str()));
  p.add(edit(ID_PROMPT_TEXT, 12, 34, 300, request.max_length, edit_filter::any));
  p.add(button(ID_DEFAULT_BUTTON, 150, 70, "OK", true));
  p.add(button(ID_CANCEL, 234, 70, "Cancel", false));
  p.set_edit(ID_PROMPT_TEXT, request.text, true);
  p.focus(ID_PROMPT_TEXT);
  // A prompt that cannot be shown ends cancelled.
  if (!push(panel_kind::prompt, std::move(p), "skql_text")) prompt_finish(nullptr);
}

// Carries out what a panel or system dialog reported. A branch may destroy e by closing the
// dialog, so nothing reads e after such a call.
void handle(entry& e, const panel_event& ev) {
  if (ev.kind == panel_event_kind::none) return;
  // List events come before the command filter below, which would discard a selection or double
  // click.
  if (e.kind == panel_kind::join && ev.id == ID_ROOM_LIST) {
    join_selection(e, ev.kind == panel_event_kind::double_click);
    return;
  }
  if (ev.kind != panel_event_kind::command) return;
  switch (e.kind) {
    case panel_kind::message:
      // A message box has just the one button, so any command closes it.
      close_top();
      break;
    case panel_kind::prompt:
      if (ev.id == ID_DEFAULT_BUTTON) {
        // Copied out first, because close_kind destroys the entry that holds the text.
        const std::u16string text = edit_value(e, ID_PROMPT_TEXT).substr(0, PROMPT_MAX_UNITS);
        close_kind(panel_kind::prompt);
        prompt_finish(&text);
      } else if (ev.id == ID_CANCEL) {
        close_kind(panel_kind::prompt);
        prompt_finish(nullptr);
      }
      break;
    case panel_kind::create:
      // create_submit may have destroyed e by the time it returns; the tests that follow look only
      // at ev.
      if (ev.id == ID_DEFAULT_BUTTON) create_submit(e);
      if (ev.id == ID_CANCEL) close_kind(panel_kind::create);
      break;
    case panel_kind::join:
      if (ev.id == ID_DEFAULT_BUTTON) join_submit(e);
      if (ev.id == ID_REFRESH) fetch_rooms();
      if (ev.id == ID_CANCEL) close_kind(panel_kind::join);
      break;
  }
}

// What the system's dialog reports, as the panel would.
void native_notify(platform::dialog_handle dialog, const platform::dialog_note& note) {
  entry* e = find_native(dialog);
  // Happens for notes sent while the dialog is still being made or after close_kind removed its
  // entry.
  if (!e) return;
  switch (note.kind) {
    case platform::dialog_notice::command:
      handle(*e, panel_event{panel_event_kind::command, note.id});
      break;
    case platform::dialog_notice::selection:
      handle(*e, panel_event{panel_event_kind::selection, note.id});
      break;
    case platform::dialog_notice::double_click:
      handle(*e, panel_event{panel_event_kind::double_click, note.id});
      break;
    case platform::dialog_notice::message:
      // A list posted straight to the system's Join dialog arrives here, not through
      // dialogs_message.
      if (note.code == ROOM_LIST_READY_CODE) room_list_ready();
      break;
  }
}

}  // namespace

void window_set_room_service(const room_service& service) { s_rooms = service; }
void dialogs_set_host(const dialog_host& host) { s_host = host; }

// Accepts "" and "0420", refuses "12" and "12a4".
bool room_passcode_valid(const std::string& text) {
  if (text.empty()) return true;
  return text.size() == 4 && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Builds one row of the Join list. A room with 2 members, 60 FPS, 42 ms and a passcode on the
// internet reads, after its name padded to 24 columns, "2/4   60 FPS  42 ms  [passcode]
// (internet)".
std::string room_list_line(const room_list_item& room) {
  char fps[24] = "", ping[24] = "";
  // A frame rate of 0 and a negative ping mean unknown, and their part is left out.
  if (room.frame_rate != 0) std::snprintf(fps, sizeof fps, "%u FPS  ", room.frame_rate);
  if (room.ping_ms >= 0) std::snprintf(ping, sizeof ping, "%d ms  ", room.ping_ms);
  char name[sizeof room.name + 1] = {};
  // The precision stops the read at the array's size even if the name has no terminator.
  std::snprintf(name, sizeof name, "%.*s", static_cast<int>(sizeof room.name), room.name);
  char line[160];
  std::snprintf(line, sizeof line, "%-24s %u/4   %s%s%s%s", name, room.members, fps, ping,
                room.passcode ? "[passcode]  " : "", room.internet ? "(internet)" : "(LAN)");
  return line;
}

void dialogs_create_server() {
  // One room dialog at a time, and none during an operation, since its request would be ignored by
  // room_operation_start.
  if (room_operation_running() || find_kind(panel_kind::create) || find_kind(panel_kind::join)) return;
  const bool relay = rooms_relay_configured() != 0;
  // With a relay, a row with the Internet and LAN choices comes first and moves the rest down by
  // 32: the height grows from 108 to 140 and the passcode field goes from y = 34 to 66.
  const int dy = relay ? 32 : 0;
  dialog_panel p("Create Server", 324, 108 + dy);
  if (relay) {
    widget internet = make(widget_kind::radio, ID_INTERNET, 12, 10, 100, 20, "Internet");
    internet.checked = true;
    p.add(internet);
    p.add(make(widget_kind::radio, ID_LAN, 120, 10, 190, 20, "This network (LAN)"));
  }
  p.add(make(widget_kind::label, 0, 12, 12 + dy, 300, 18, "Passcode (4 digits), or empty for a public room:"));
  p.add(edit(ID_PASSCODE, 12, 34 + dy, 120, 4, edit_filter::digits));
  p.add(button(ID_DEFAULT_BUTTON, 150, 70 + dy, "Create", true));
  p.add(button(ID_CANCEL, 234, 70 + dy, "Cancel", false));
  p.focus(ID_PASSCODE);
  push(panel_kind::create, std::move(p), "skql_create");
}

void dialogs_leave_server(void (*leave)()) {
  char code[8] = {};
  if (s_rooms.room_code) s_rooms.room_code(code);
  // Also leaves while an operation runs, although there may be no code yet. leave is called
  // without a null test, so it must be given.
  if (code[0] || room_operation_running()) {
    leave();
    return;
  }
  message_box(MULTIPLAYER,
              "You are in no room, so there is none to leave.\n\nCreate Server or Join Server puts you in one.", false);
}

void dialogs_join_server() {
  if (room_operation_running() || find_kind(panel_kind::create) || find_kind(panel_kind::join)) return;
  dialog_panel p("Join Server", 420, 292);
  p.add(make(widget_kind::label, 0, 12, 10, 100, 18, "Rooms:"));
  p.add(make(widget_kind::list, ID_ROOM_LIST, 12, 30, 396, 150));
  p.add(button(ID_REFRESH, 330, 186, "Refresh", false));
  p.add(make(widget_kind::label, 0, 12, 192, 70, 18, "Room code:"));
  p.add(edit(ID_ROOM_CODE, 86, 188, 110, 9, edit_filter::upper));
  p.add(make(widget_kind::label, 0, 12, 224, 70, 18, "Passcode:"));
  p.add(edit(ID_PASSCODE, 86, 220, 110, 4, edit_filter::digits));
  p.add(button(ID_DEFAULT_BUTTON, 246, 254, "Join", true));
  p.add(button(ID_CANCEL, 330, 254, "Cancel", false));
  p.focus(ID_ROOM_CODE);
  // The fetch comes after the push, because fetch_rooms looks the dialog up on the stack to show
  // its notice and set the target.
  if (push(panel_kind::join, std::move(p), "skql_join")) fetch_rooms();
}

// Window thread: runs the step that belongs to a posted code. True means the code was one of the
// dialogs' own, false that the caller should deal with it.
bool dialogs_message(u32 code) {
  switch (code) {
    case ROOM_OPERATION_DONE_CODE:
      room_operation_done();
      return true;
    case ROOM_LIST_READY_CODE:
      room_list_ready();
      return true;
    case PROMPT_OPEN_CODE:
      prompt_show();
      return true;
    case DIALOG_CLOSED_CODE:
      // Nothing is left to do here, since close_kind has already removed the dialog; the code is
      // still claimed.
      return true;
    default:
      return false;
  }
}

bool dialogs_open() { return !s_stack.empty(); }
int dialogs_count() { return static_cast<int>(s_stack.size()); }

void dialogs_key(int vk, bool shift) {
  // A system dialog on top handles its own input, so keys are dropped rather than passed to a
  // panel below it.
  if (s_stack.empty() || s_stack.back()->native) return;
  entry& e = *s_stack.back();
  handle(e, e.panel.key(vk, shift));
}

void dialogs_text(const char* utf8) {
  // Text only changes the focused field and leads to no command, so handle is not called.
  if (!s_stack.empty() && !s_stack.back()->native) s_stack.back()->panel.text(utf8);
}

void dialogs_click(int x, int y, int clicks) {
  if (s_stack.empty() || s_stack.back()->native) return;
  entry& e = *s_stack.back();
  handle(e, e.panel.click(x, y, clicks));
}

// Draws from the bottom of the stack up, so the newest panel covers the others. Each is placed
// again on every draw, which keeps it right when the canvas changes size.
void dialogs_draw(const canvas& c) {
  for (auto& e : s_stack) {
    if (e->native) continue;  // the system draws its own
    e->panel.place(c.width, c.height);
    e->panel.draw(c);
    if (e->kind == panel_kind::message) {
      // Leads from the panel's corner past its edge and caption to (12, 12) of the client area,
      // the space message_box left beside the text.
      const int x = e->panel.x0() + 1 + 12, y = e->panel.y0() + 1 + PANEL_CAPTION_HEIGHT + 12;
      fill_rect(c, x, y, x + 24, y + 24, e->warning ? WARNING_RGB : INFO_RGB);
      draw_text(c, x + 10, y + 6, e->warning ? "!" : "i", 0xFFFFFF);
    }
  }
}

// Ends every dialog without running its command. A room operation still under way is not waited
// for, but a list fetch is.
void dialogs_close_all() {
  // Noted before the stack is cleared; prompt_finish then cancels the prompt, so a thread polling
  // it is not left waiting.
  const bool prompt = find_kind(panel_kind::prompt) != nullptr;
  // Cleared before the dialogs are closed, so a running fetch no longer aims its list at one of
  // them.
  s_list_target.store(nullptr);
  for (auto& e : s_stack) {
    if (e->native) platform::window_dialog_close(e->native);
  }
  s_stack.clear();
  if (prompt) prompt_finish(nullptr);
  // A worker that could not post its result has ended on its own: join it now rather than at
  // the next operation, so that no finished thread is left behind.
  if (!s_busy.load() && s_op_thread.joinable()) s_op_thread.join();
  // A room list still being fetched is waited for (its time-outs bound it) and the fetch ends
  // here: the list it may have posted finds no dialog, and the next Join Server fetches anew
  // rather than waiting for a list that nobody delivers.
  if (s_fetch_thread.joinable()) s_fetch_thread.join();
  s_fetching.store(false);
}

bool room_operation_running() { return s_busy.load(); }

// Null when no operation runs, meaning there is no title to show for one.
const char* room_operation_title() {
  switch (static_cast<room_op>(s_op.load())) {
    case room_op::create:
      return "SKQL - creating a room...";
    case room_op::join:
      return "SKQL - joining the room...";
    default:
      return nullptr;
  }
}

// For a system dialog this is the layout it was made from, not its live contents. The pointer
// lasts only until that dialog is closed.
dialog_panel* dialogs_top() { return s_stack.empty() ? nullptr : &s_stack.back()->panel; }
