// Controller front end; see ctrl.h for the thread rule.
#include "host/shell/ctrl.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "host/core/diag.h"
#include "host/core/guest_memory.h"
#include "host/core/hle/firmware_imports.h"
#include "host/core/hle/hle.h"
#include "host/core/hle/hle_args.h"
#include "host/graphics/display.h"
#include "host/graphics/ge_cmd.h"
#include "host/kernel/threads.h"
#include "host/mods/cheats.h"
#include "host/mods/mod_requests.h"
#include "host/platform/process.h"
#include "host/platform/time.h"
#include "host/shell/achievements.h"
#include "host/shell/gamepad_input.h"
#include "host/shell/input_state.h"
#include "host/shell/key_bindings.h"
#include "host/shell/room_hud.h"

namespace {

struct script_name {
  const char* name;
  u32 bits;
};

constexpr script_name SCRIPT_NAMES[] = {
    {"CROSS", 0x4000},  {"X", 0x4000},       {"CIRCLE", 0x2000},         {"O", 0x2000},
    {"SQUARE", 0x8000}, {"TRIANGLE", 0x1000}, {"START", 0x0008},         {"SELECT", 0x0001},
    {"UP", 0x0010},     {"DOWN", 0x0040},    {"LEFT", 0x0080},           {"RIGHT", 0x0020},
    {"L", 0x0100},      {"R", 0x0200},       {"DUMP", CTRL_BIT_DUMP},    {"STICK_UP", CTRL_BIT_STICK_UP},
    {"STICK_DOWN", CTRL_BIT_STICK_DOWN},     {"STICK_LEFT", CTRL_BIT_STICK_LEFT},
    {"STICK_RIGHT", CTRL_BIT_STICK_RIGHT},
};

constexpr u8 STICK_CENTRE = 128;
constexpr int FOLDER_MAX_CHARS = 511;

ctrl_script s_script;
ctrl_script_run s_run;
u32 s_previous_script_bits = 0;
std::atomic<bool> s_script_ended{false};
std::atomic<u64> s_reads{0};
std::atomic<bool> s_pacing{false};
u64 s_deadline_ns = 0;
u64 s_period_ns = CTRL_PACE_PERIOD_NS;
void (*s_park)(u64 us) = nullptr;
u64 (*s_clock_ns)() = nullptr;
int s_dump_interval = 0;
std::string s_frames_folder;
mouse_look_state s_mouse;

// Separators between entries; whitespace of any kind, so a script kept in a file with line ends
// reads as well as one given on the command line.
bool is_separator(char c) { return c == ',' || std::isspace(static_cast<unsigned char>(c)); }

bool parse_decimal(const char*& p, u64* out) {
  if (!std::isdigit(static_cast<unsigned char>(*p))) return false;
  u64 v = 0;
  while (std::isdigit(static_cast<unsigned char>(*p))) {
    const u64 d = static_cast<u64>(*p - '0');
    if (v > (~0ull - d) / 10) return false;  // a frame index beyond 64 bits is no frame index
    v = v * 10 + d;
    ++p;
  }
  *out = v;
  return true;
}

u32 name_bits(const char* begin, const char* end) {
  char upper[16];
  const std::size_t n = static_cast<std::size_t>(end - begin);
  if (n == 0 || n >= sizeof upper) return 0;
  for (std::size_t i = 0; i < n; ++i) upper[i] = static_cast<char>(std::toupper(static_cast<unsigned char>(begin[i])));
  upper[n] = '\0';
  for (const script_name& s : SCRIPT_NAMES) {
    if (std::strcmp(s.name, upper) == 0) return s.bits;
  }
  return 0;
}

bool is_end_name(const char* begin, const char* end) {
  static constexpr char END_NAME[] = "END";
  if (end - begin != 3) return false;
  for (int i = 0; i < 3; ++i) {
    if (std::toupper(static_cast<unsigned char>(begin[i])) != END_NAME[i]) return false;
  }
  return true;
}

// A hexadecimal word, "0x" before it or not: at most eight digits.
bool parse_hex(const char*& p, u32* out) {
  if (p[0] == '0' && (p[1] == 'x' || p[1] == 'X')) p += 2;
  int digits = 0;
  u32 v = 0;
  while (std::isxdigit(static_cast<unsigned char>(*p))) {
    if (++digits > 8) return false;
    const char c = static_cast<char>(std::tolower(static_cast<unsigned char>(*p)));
    v = v << 4 | static_cast<u32>(c <= '9' ? c - '0' : c - 'a' + 10);
    ++p;
  }
  *out = v;
  return digits > 0;
}

// ADDR[>OFF...][&MASK](=|!=)VALUE, all hexadecimal.
bool parse_wait_word(const char*& p, ctrl_wait_word* w) {
  *w = ctrl_wait_word{};
  w->mask = ~0u;
  for (;;) {
    if (w->step_count >= CTRL_WORD_MAX_STEPS || !parse_hex(p, &w->steps[w->step_count])) return false;
    ++w->step_count;
    if (*p != '>') break;
    ++p;
  }
  if (*p == '&') {
    ++p;
    if (!parse_hex(p, &w->mask)) return false;
  }
  if (*p == '!') {
    w->negated = true;
    ++p;
  }
  if (*p != '=') return false;
  ++p;
  if (!parse_hex(p, &w->value)) return false;
  // A value with bits outside its mask could never hold.
  return (w->value & ~w->mask) == 0;
}

// The words of a wait after its '@', joined by '+', up to the end of the entry.
bool parse_wait(const char*& p, ctrl_script_wait* w) {
  w->count = 0;
  for (;;) {
    if (w->count >= CTRL_WAIT_MAX_WORDS || !parse_wait_word(p, &w->words[w->count])) return false;
    ++w->count;
    if (*p != '+') break;
    ++p;
  }
  return *p == '\0' || is_separator(*p);
}

// A wait after its '@' as the script's next, tested from `armed_from` reads into its segment
// and from the run's read `not_before` on.
bool add_wait(const char*& p, ctrl_script* out, u64 armed_from, u64 not_before) {
  if (out->wait_count >= CTRL_SCRIPT_MAX_WAITS) return false;
  ctrl_script_wait& w = out->waits[out->wait_count];
  if (!parse_wait(p, &w)) return false;
  w.armed_from = armed_from;
  w.not_before = not_before;
  ++out->wait_count;
  return true;
}

bool guest_word(u32 address, u32* value) {
  const u8* at = psp_mem_translate(address, 4);
  if (at == nullptr) return false;
  std::memcpy(value, at, 4);
  return true;
}

void keyboard_and_mouse(u32* buttons, u8* x, u8* y) {
  const u32 dirs = g_input.held_directions.load(std::memory_order_relaxed);
  *x = (dirs & KEY_DIR_LEFT) ? 0 : (dirs & KEY_DIR_RIGHT) ? 255 : STICK_CENTRE;
  *y = (dirs & KEY_DIR_UP) ? 0 : (dirs & KEY_DIR_DOWN) ? 255 : STICK_CENTRE;
  const s32 dx = g_input.mouse_dx.exchange(0);
  const s32 dy = g_input.mouse_dy.exchange(0);
  const u32 presses = mouse_look_step(&s_mouse, dx, dy, platform::monotonic_us() / 1000, mouse_sensitivity());
  *buttons = presses | g_input.held_buttons.load(std::memory_order_relaxed);
}

u64 pace_clock_ns() { return s_clock_ns ? s_clock_ns() : virtual_time_us() * 1000; }

// The read an END entry reached does not return while the run ends: the game's state stays as
// that read found it, so the report reads the words the script ended on. Bounded, for a host
// whose wait loop does not end the run.
void hold_at_end() {
  if (s_park) {
    s_park(CTRL_END_HOLD_US);
  } else {
    thread_delay(CTRL_END_HOLD_US, WAIT_DELAY);
  }
}

// Parks until the read's deadline (again when the park ends early), so other guest threads run.
void pace() {
  const u64 now = pace_clock_ns();
  s_deadline_ns = ctrl_pace_deadline(s_deadline_ns, now, s_period_ns);
  for (u64 t = now; t < s_deadline_ns; t = pace_clock_ns()) {
    const u64 us = (s_deadline_ns - t + 999) / 1000;
    if (s_park) {
      s_park(us);
    } else {
      thread_delay(us, WAIT_DELAY);
    }
  }
}

}  // namespace

bool ctrl_parse_script(const char* text, ctrl_script* out) {
  out->count = 0;
  out->wait_count = 0;
  if (!text) return true;
  const char* p = text;
  u64 segment_end = 0;  // one past the last frame of the current segment's entries
  for (;;) {
    while (*p && is_separator(*p)) ++p;
    if (!*p) return true;
    if (*p == '@') {
      if (!add_wait(++p, out, segment_end, 0)) return false;
      segment_end = 0;
      continue;
    }
    ctrl_script_entry e{};
    e.segment = out->wait_count;
    if (!parse_decimal(p, &e.first)) return false;
    if (*p == '@') {  // FRAME@WORD: a wait tested from the run's read FRAME on at the earliest
      if (!add_wait(++p, out, segment_end, e.first)) return false;
      segment_end = 0;
      continue;
    }
    if (*p == '-') {
      ++p;
      if (!parse_decimal(p, &e.last) || e.last < e.first) return false;
    } else {
      e.last = e.first > ~0ull - 5 ? ~0ull : e.first + 5;
    }
    if (*p != ':') return false;
    ++p;
    // Names joined by '+' up to the end of the entry.
    for (;;) {
      const char* begin = p;
      while (*p && *p != '+' && !is_separator(*p)) ++p;
      if (is_end_name(begin, p)) {
        e.end = true;
      } else {
        const u32 bits = name_bits(begin, p);
        if (bits == 0) return false;
        e.bits |= bits;
      }
      if (*p != '+') break;
      ++p;
    }
    if (out->count >= CTRL_SCRIPT_MAX_ENTRIES) return false;
    out->entries[out->count++] = e;
    segment_end = std::max<u64>(segment_end, e.last == ~0ull ? ~0ull : e.last + 1);
  }
}

bool ctrl_wait_word_holds(const ctrl_wait_word& word, ctrl_word_reader read) {
  u32 value = 0;
  if (!read(word.steps[0], &value)) return false;
  for (int i = 1; i < word.step_count; ++i) {
    if (!read(value + word.steps[i], &value)) return false;
  }
  return ((value & word.mask) == word.value) != word.negated;
}

u32 ctrl_script_step(const ctrl_script& script, ctrl_script_run* run, u64 frame, ctrl_word_reader read) {
  while (run->segment < script.wait_count) {
    const ctrl_script_wait& w = script.waits[run->segment];
    if (frame - run->origin < w.armed_from || frame < w.not_before) break;
    bool all = true;
    for (int i = 0; i < w.count && all; ++i) all = ctrl_wait_word_holds(w.words[i], read);
    if (!all) break;
    ++run->segment;
    run->origin = frame;
  }
  const u64 at = frame - run->origin;
  u32 bits = 0;
  for (int i = 0; i < script.count; ++i) {
    const ctrl_script_entry& e = script.entries[i];
    if (e.segment != run->segment || at < e.first || at > e.last) continue;
    bits |= e.bits;
    if (e.end) run->ended = true;
  }
  return bits;
}

u32 mouse_look_step(mouse_look_state* s, s32 dx, s32 dy, u64 now_ms, int sensitivity) {
  const s32 a = 60000 / std::max(sensitivity, 1);
  const s32 g = a / 2;
  u64 elapsed = 0;
  if (s->has_prev) elapsed = std::min<u64>(now_ms >= s->prev_ms ? now_ms - s->prev_ms : 0, 100);
  s->prev_ms = now_ms;
  s->has_prev = true;
  // 64-bit sums: a huge burst of motion must not wrap the remainder before the clamp.
  s->rem_x = static_cast<s32>(std::clamp<s64>(static_cast<s64>(s->rem_x) + dx, -g, g));
  s->rem_y = static_cast<s32>(std::clamp<s64>(static_cast<s64>(s->rem_y) + dy, -g, g));
  u32 presses = 0;
  if (s->rem_x > 2) presses |= 0x0020;
  if (s->rem_x < -2) presses |= 0x0080;
  if (s->rem_y > 6) presses |= 0x0040;
  if (s->rem_y < -6) presses |= 0x0010;
  const s32 d = static_cast<s32>(elapsed * static_cast<u64>(a) / 1000) + 1;
  auto decay = [d](s32 v) { return v > d ? v - d : v < -d ? v + d : 0; };
  s->rem_x = decay(s->rem_x);
  s->rem_y = decay(s->rem_y);
  return presses;
}

u64 ctrl_pace_deadline(u64 previous, u64 now, u64 period_ns) {
  const u64 base = (previous == 0 || now > previous + CTRL_PACE_REBASE_NS * period_ns / CTRL_PACE_PERIOD_NS) ? now : previous;
  return base + period_ns;
}

void ctrl_read_pad(u32* out_buttons, u8* out_x, u8* out_y) {
  const u64 frame = s_reads.fetch_add(1);
  achievements_frame();
  u8 x = STICK_CENTRE, y = STICK_CENTRE;
  const int segment = s_run.segment;
  const u32 script_bits = ctrl_script_step(s_script, &s_run, frame, guest_word);
  if (s_run.segment != segment)
    diag_print("shell", diag_level::note, "input script: wait %d held at read %llu\n", s_run.segment,
               static_cast<unsigned long long>(frame));
  if (s_run.ended && !s_script_ended.exchange(true)) {
    diag_print("shell", diag_level::note, "input script: END at read %llu\n", static_cast<unsigned long long>(frame));
    thread_wake(thread_boot());  // the main wait loop ends the run
  }
  u32 keys = 0;
  keyboard_and_mouse(&keys, &x, &y);
  const u32 pad = gamepad_read(&x, &y);
  u32 buttons = script_bits | keys | pad;
  mods_requests_run();  // the window's mod switches and dumps, in the guest's own time
  cheats_frame(buttons);
  buttons = room_hud_frame(buttons, &x, &y);
  if (buttons & CTRL_BIT_DUMP) {
    // A held script entry dumps once, at its first frame.
    const bool first = !(s_previous_script_bits & CTRL_BIT_DUMP);
    if (first) ge_dump_next_lists(2);
    buttons &= ~CTRL_BIT_DUMP;
  }
  s_previous_script_bits = script_bits;
  if (buttons & CTRL_BIT_STICK_LEFT) x = 0;
  if (buttons & CTRL_BIT_STICK_RIGHT) x = 255;
  if (buttons & CTRL_BIT_STICK_UP) y = 0;
  if (buttons & CTRL_BIT_STICK_DOWN) y = 255;
  buttons &= ~(CTRL_BIT_STICK_LEFT | CTRL_BIT_STICK_RIGHT | CTRL_BIT_STICK_UP | CTRL_BIT_STICK_DOWN);
  *out_buttons = buttons;
  *out_x = x;
  *out_y = y;
}

// int sceCtrlReadBufferPositive(SceCtrlData* pad, int count) -> records written; count 0 writes
// one, counts outside 1-64 are limited to that range
void sceCtrlReadBufferPositive() {
  if (s_pacing.load(std::memory_order_relaxed)) pace();
  const u64 frame = s_reads.load();
  u32 buttons;
  u8 x, y;
  ctrl_read_pad(&buttons, &x, &y);
  if (s_script_ended.load()) hold_at_end();
  const s32 asked = arg_s32(1);
  const int count = asked < 1 ? 1 : std::min(asked, CTRL_MAX_RECORDS);
  const u32 time = static_cast<u32>(virtual_time_us());
  u32 at = arg_ptr(0);
  for (int i = 0; i < count; ++i, at += sizeof(ctrl_pad_record)) {
    psp_store_u32(at, time);
    psp_store_u32(at + 4, buttons);
    psp_store_u8(at + 8, x);
    psp_store_u8(at + 9, y);
    psp_store_u16(at + 10, 0);
    psp_store_u32(at + 12, 0);
  }
  if (s_dump_interval > 0 && frame % static_cast<u64>(s_dump_interval) == 0) {
    char path[FOLDER_MAX_CHARS + 32];
    std::snprintf(path, sizeof path, "%s/f%06llu.ppm", s_frames_folder.c_str(), static_cast<unsigned long long>(frame));
    display_save_ppm(path);
  }
  set_v0(static_cast<u32>(count));
}

int ctrl_configure(const char* script, int dump_interval, const char* frames_folder) {
  s_reads.store(0);
  s_deadline_ns = 0;
  s_mouse = mouse_look_state{};
  s_run = ctrl_script_run{};
  s_previous_script_bits = 0;
  s_script_ended.store(false);
  s_frames_folder = frames_folder ? std::string(frames_folder).substr(0, FOLDER_MAX_CHARS) : std::string();
  s_dump_interval = (dump_interval < 1 || s_frames_folder.empty()) ? 0 : dump_interval;
  if (!ctrl_parse_script(script, &s_script)) {
    diag_print("shell", diag_level::warning, "skql: cannot read the input script \"%s\"\n", script);
    s_script.count = 0;
    s_script.wait_count = 0;
    return -1;
  }
  if (s_script.wait_count > 0)
    diag_print("shell", diag_level::note, "input script: %d press(es), %d wait(s)\n", s_script.count,
               s_script.wait_count);
  else if (s_script.count > 0)
    diag_print("shell", diag_level::note, "input script: %d press(es)\n", s_script.count);
  return 0;
}

void ctrl_register() {
  static const hle_function FUNCTIONS[] = {
      {firmware::sceCtrlSetSamplingMode, hle_return_zero},
      {firmware::sceCtrlSetSamplingCycle, hle_return_zero},
      {firmware::sceCtrlReadBufferPositive, sceCtrlReadBufferPositive},
  };
  hle_register_functions(FUNCTIONS);
}

void ctrl_set_pacing(bool on) { s_pacing.store(on); }
u64 ctrl_read_count() { return s_reads.load(); }
bool ctrl_script_ended() { return s_script_ended.load(); }

void ctrl_set_pace_period_for_test(u64 period_ns, void (*park)(u64 us), u64 (*clock_ns)()) {
  s_period_ns = period_ns ? period_ns : CTRL_PACE_PERIOD_NS;
  s_park = park;
  s_clock_ns = clock_ns;
  s_deadline_ns = 0;  // a deadline on another clock means nothing on this one
}
