// The room overlay and chat line; see room_hud.h.
#include "host/shell/room_hud.h"

#include <cstdio>
#include <cstring>

#include "host/core/diag.h"
#include "host/net/frame_rate.h"
#include "host/net/relay_link.h"
#include "host/net/rooms.h"
#include "host/shell/ctrl.h"
#include "host/shell/notices.h"
#include "host/shell/text_prompt.h"

namespace {

// Turns room traffic into notices and typed text into chat, driven by one call per controller
// read. Each call first compares the link state and room code with the remembered ones to spot a
// join, a leave or a change of room. It then runs the member-list countdown and drains waiting
// chat, and last handles the prompt or the SELECT press. Text from other members and from the
// prompt passes through the same sanitiser before it is shown or sent. The state shared between
// calls has no lock.
constexpr char DEFAULT_NAME[] = "Skarn";
// A code point adds at most 4 bytes, so one that starts at 396 ends at 400, the most chat_utf8 may
// return.
constexpr std::size_t CHAT_STOP_BYTES = 397;  // no unit starts at or past this many bytes
constexpr u8 STICK_CENTRED = 128;

struct hud_state {
  bool prompt_open = false;
  bool last_connected = false;
  // Kept after the link drops, so the leaving notice can still name the room.
  char last_code[8] = {};
  int countdown = 0;
  // Not updated while the prompt is open or outside a room. A SELECT still held when the prompt
  // closes therefore counts as old and does not reopen it.
  u32 previous_buttons = 0;
};
hud_state s;

// The result may point into `name`, so use it only while that string lives.
const char* or_default(const std::string& name) { return name.empty() ? DEFAULT_NAME : name.c_str(); }

// A notice whose text is cut to `max_chars`.
void notice_cut(const char* title, const char* text, int kind, std::size_t max_chars) {
  std::string cut = text;
  if (cut.size() > max_chars) cut.resize(max_chars);
  window_add_notice(title, cut.c_str(), kind);
}

void append_utf8(std::string& out, u32 cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | cp >> 6);
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    // Lone surrogates also land here. Example: 0x20AC gives E2, 82, AC.
    out += static_cast<char>(0xE0 | cp >> 12);
    out += static_cast<char>(0x80 | (cp >> 6 & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | cp >> 18);
    out += static_cast<char>(0x80 | (cp >> 12 & 0x3F));
    out += static_cast<char>(0x80 | (cp >> 6 & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

void send_chat(const u16* units, int count) {
  const std::string text = chat_sanitise(chat_utf8(units, count).c_str());
  // The own notice below appears only once the link has accepted the text.
  if (text.empty() || link_chat_send(text.c_str()) != 0) return;
  diag_print("shell", diag_level::note, "chat: sent %u bytes\n", static_cast<unsigned>(text.size()));
  window_add_notice(net_nickname(), text.c_str(), NOTICE_OWN);
}

}  // namespace

std::string chat_utf8(const u16* units, int count) {
  std::string out;
  for (int i = 0; i < count && units[i] != 0 && out.size() < CHAT_STOP_BYTES; ++i) {
    u32 cp = units[i];
    // The bound on i + 1 keeps a high surrogate in the last unit from reading past the array.
    if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < count && units[i + 1] >= 0xDC00 && units[i + 1] <= 0xDFFF) {
      // Each half carries 10 bits: D83D DE00 gives 0x10000 + 0x3D * 1024 + 0x200 = 0x1F600.
      cp = 0x10000 + (cp - 0xD800) * 1024 + (units[i + 1] - 0xDC00u);
      ++i;
    }
    append_utf8(out, cp);
  }
  return out;
}

std::string chat_sanitise(const char* text) {
  std::string t = text ? text : "";
  // Without the cast, a signed char would make UTF-8 bytes negative, and they would be blanked as
  // control bytes.
  for (char& c : t)
    if (static_cast<u8>(c) < 32 || static_cast<u8>(c) == 127) c = ' ';
  const std::size_t first = t.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  return t.substr(first, t.find_last_not_of(' ') - first + 1);
}

void room_hud_members_notice() {
  link_member members[LINK_MAX_MEMBERS];
  const int m = link_members(members, LINK_MAX_MEMBERS);
  if (m == 0) {
    window_add_notice("", "Nobody else is here yet", NOTICE_SYSTEM);
    return;
  }
  char text[NOTICE_TEXT_BYTES] = "In the room:";
  for (int i = 0; i < m; ++i) {
    const std::size_t used = std::strlen(text);
    // A full buffer ends the list; snprintf cuts the last name that fits only in part.
    if (used >= sizeof text - 1) break;
    const std::string name = chat_sanitise(members[i].nickname);
    std::snprintf(text + used, sizeof text - used, "%s %s", i == 0 ? "" : ",", or_default(name));
  }
  window_add_notice("", text, NOTICE_SYSTEM);
}

void room_hud_pump_notices() {
  char nick[NICKNAME_BYTES], line[201];
  int kind = 0;
  while (link_chat_take(nick, sizeof nick, line, sizeof line, &kind)) {
    const std::string name = chat_sanitise(nick), text = chat_sanitise(line);
    char out[NOTICE_TEXT_BYTES];
    if (kind == CHAT_KIND_ROOM_FPS) {
      // The message has already been taken from the link, so it is dropped, not kept for later.
      if (fps_current() < 60) continue;  // a player who wants 30 is not told
      if (text == "60") {
        std::snprintf(out, sizeof out, "Room runs at 60 FPS");
      } else if (!name.empty()) {
        std::snprintf(out, sizeof out, "Room runs at 30 FPS: %s plays at 30", name.c_str());
      } else {
        std::snprintf(out, sizeof out, "Room runs at 30 FPS");
      }
      window_add_notice("", out, NOTICE_SYSTEM);
    } else if (kind != CHAT_KIND_LINE) {
      std::snprintf(out, sizeof out, "%s %s the server", or_default(name), kind > 0 ? "joined" : "left");
      notice_cut("", out, NOTICE_SYSTEM, 159);
    } else if (!text.empty()) {
      window_add_notice(or_default(name), text.c_str(), NOTICE_CHAT);
    }
  }
}

u32 room_hud_frame(u32 buttons, u8* stick_x, u8* stick_y) {
  const bool connected = link_connected() != 0;
  char code[8] = {};
  if (connected) net_room_code(code);
  // The code is compared too, so moving straight from one room to another shows a new banner.
  if (connected != s.last_connected || (connected && std::memcmp(code, s.last_code, sizeof code) != 0)) {
    s.last_connected = connected;
    char text[NOTICE_TEXT_BYTES];
    if (connected) {
      std::memcpy(s.last_code, code, sizeof code);
      std::snprintf(text, sizeof text, "Room %.8s: press SELECT to chat", code);
      notice_cut("", text, NOTICE_SYSTEM, 95);
      s.countdown = ROOM_HUD_MEMBERS_DELAY;
    } else {
      std::snprintf(text, sizeof text, "You left room %.8s", s.last_code);
      notice_cut("", text, NOTICE_SYSTEM, 63);
      s.countdown = 0;
    }
  }
  if (connected) {
    // The banner's own call already counts down once, so a delay of 60 puts the list 59 calls
    // later.
    if (s.countdown > 0 && --s.countdown == 0) room_hud_members_notice();
    room_hud_pump_notices();
  }
  if (s.prompt_open) {
    u16 typed[CHAT_PROMPT_UNITS + 1];
    const int r = window_prompt_poll(typed, CHAT_PROMPT_UNITS + 1);
    // -1 means still open. Any other answer closes the prompt, but only a count from 0 up is sent,
    // and only while connected.
    if (r != -1) {
      s.prompt_open = false;
      if (r >= 0 && connected) send_chat(typed, r);
    }
    *stick_x = STICK_CENTRED;
    *stick_y = STICK_CENTRED;
    return 0;
  }
  if (!connected) return buttons;
  if ((buttons & ROOM_HUD_SELECT) && !(s.previous_buttons & ROOM_HUD_SELECT)) {
    char label[64];
    std::snprintf(label, sizeof label, "Chat: room %.8s (Enter sends, Esc cancels)", s.last_code);
    const u16 empty[1] = {0};
    // If opening fails, the press is still recorded below, so the next try needs SELECT released
    // and pressed again.
    if (window_prompt_open(label, empty, CHAT_PROMPT_UNITS) == 0) s.prompt_open = true;
  }
  s.previous_buttons = buttons;
  return buttons & ~ROOM_HUD_SELECT;
}

// Forgets the room as well, so the next call inside one shows the banner again.
void room_hud_reset() { s = hud_state{}; }
