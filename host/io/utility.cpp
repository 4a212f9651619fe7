// sceUtility: system parameters, module loading and the message, keyboard and savedata dialogs
// over one status machine, so the game's polling loops run as on the console. Handlers run on the
// CPU token holder; the keyboard's prompt lives on the window thread behind the prompt hooks.
#include "host/io/utility.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "host/core/diag.h"
#include "host/core/guest_memory.h"
#include "host/core/hle/firmware_imports.h"
#include "host/core/hle/hle_args.h"
#include "host/io/savedata.h"

namespace {

// Message dialog block.
constexpr u32 BLOCK_SIZE = 0, BLOCK_RESULT = 28;
constexpr u32 MSG_CLEARED = 48, MSG_MODE = 52, MSG_ERROR = 56, MSG_TEXT = 60, MSG_OPTIONS = 572, MSG_BUTTON = 576;
constexpr u32 MSG_TEXT_BYTES = 512;
constexpr u32 MSG_OPTIONS_MIN_SIZE = 580;
constexpr u32 MSG_OPTION_YES_NO = 0x10;
constexpr u32 MSG_BUTTON_YES = 1;
// Keyboard block and its field records.
constexpr u32 OSK_FIELD_COUNT = 48, OSK_FIELDS = 52;
constexpr u32 FIELD_BYTES = 52, FIELD_DESCRIPTION = 28, FIELD_INITIAL = 32, FIELD_CAPACITY = 36, FIELD_OUTPUT = 40,
              FIELD_RESULT = 44, FIELD_LIMIT = 48;
constexpr u32 OSK_FIELDS_SERVED = 8;
constexpr u32 FIELD_CANCELLED = 1, FIELD_CHANGED = 2;
constexpr int LABEL_UNITS = 63, INITIAL_UNITS = 127;
// The prompt holds at most 128 units; the poll buffer keeps all of them and the terminator.
constexpr int PROMPT_UNITS = 128;

enum dialog_kind { MESSAGE, KEYBOARD, SAVEDATA, DIALOG_KINDS };

struct dialog {
  u32 status = DIALOG_NONE;
  u32 block = 0;
};

struct utility_state {
  dialog dialogs[DIALOG_KINDS];
  std::string ms_folder = "ms";
  char player_name[PLAYER_NAME_MAX + 1] = "Skarn";
  bool name_given = false;
  bool prompt_waiting = false;  // the keyboard waits for the window's prompt
};

utility_state s_state;
utility_hooks s_hooks{};

// Guest UTF-16 text up to its terminator or `max_units`, as the units themselves.
std::u16string load_utf16(u32 address, int max_units) {
  std::u16string out;
  if (address == 0) return out;
  for (int i = 0; i < max_units; ++i) {
    const u16 unit = static_cast<u16>(psp_load_u16(address + 2u * static_cast<u32>(i)));
    if (unit == 0) break;
    out.push_back(static_cast<char16_t>(unit));
  }
  return out;
}

// Units above 127 print as '?'.
std::string to_ascii(const std::u16string& text, std::size_t max_chars) {
  std::string out;
  for (std::size_t i = 0; i < text.size() && i < max_chars; ++i) out += text[i] > 127 ? '?' : static_cast<char>(text[i]);
  return out;
}

std::u16string from_ascii(const char* text) {
  std::u16string out;
  for (const char* p = text; *p; ++p) out.push_back(static_cast<char16_t>(static_cast<u8>(*p)));
  return out;
}

// The units a field's output may hold, terminator included: its capacity, or its limit + 1 when
// a limit is set and smaller.
u32 field_usable(u32 field) {
  const u32 capacity = psp_load_u32(field + FIELD_CAPACITY);
  const u32 limit = psp_load_u32(field + FIELD_LIMIT);
  return limit != 0 && limit + 1 < capacity ? limit + 1 : capacity;
}

u32 field_count(u32 block) {
  const u32 count = psp_load_u32(block + OSK_FIELD_COUNT);
  return count < OSK_FIELDS_SERVED ? count : OSK_FIELDS_SERVED;
}

// Stores `text` (or each field's initial text when none is given) into every served field.
void osk_answer(const std::u16string* text, u32 result, bool cancelled) {
  const u32 block = s_state.dialogs[KEYBOARD].block;
  const u32 fields = psp_load_u32(block + OSK_FIELDS);
  for (u32 i = 0; fields != 0 && i < field_count(block); ++i) {
    const u32 field = fields + i * FIELD_BYTES;
    const u32 usable = field_usable(field);
    const u32 output = psp_load_u32(field + FIELD_OUTPUT);
    const std::u16string initial = load_utf16(psp_load_u32(field + FIELD_INITIAL), static_cast<int>(usable));
    const std::u16string& stored = text ? *text : initial;
    // A field without room for even the terminator is left untouched.
    if (usable != 0 && output != 0) {
      const u32 units = stored.size() < usable - 1 ? static_cast<u32>(stored.size()) : usable - 1;
      for (u32 u = 0; u < units; ++u) psp_store_u16(output + 2 * u, stored[u]);
      psp_store_u16(output + 2 * units, 0);
    }
    psp_store_u32(field + FIELD_RESULT, result);
    const std::u16string description = load_utf16(psp_load_u32(field + FIELD_DESCRIPTION), LABEL_UNITS);
    diag_print("io", diag_level::note, "keyboard: \"%s\" -> \"%s\"%s\n", to_ascii(description, LABEL_UNITS).c_str(),
               to_ascii(stored, INITIAL_UNITS).c_str(), cancelled ? " (cancelled)" : "");
  }
  psp_store_u32(block + BLOCK_RESULT, cancelled ? 1 : 0);
}

void osk_answer_with_name() {
  const std::u16string name = from_ascii(s_state.player_name);
  osk_answer(&name, FIELD_CHANGED, false);
}

// Opens the window's prompt for the first field: true when the answer comes later.
bool osk_open_prompt(u32 block) {
  const u32 fields = psp_load_u32(block + OSK_FIELDS);
  if (s_state.name_given || field_count(block) == 0 || fields == 0 || !s_hooks.prompt_open) return false;
  const std::string label = to_ascii(load_utf16(psp_load_u32(fields + FIELD_DESCRIPTION), LABEL_UNITS), LABEL_UNITS);
  const std::u16string initial = load_utf16(psp_load_u32(fields + FIELD_INITIAL), INITIAL_UNITS);
  // 0 lets the prompt take its own maximum.
  const u32 usable = field_usable(fields);
  const int max_length = usable < 2 ? 0 : static_cast<int>(usable - 1 < 0x7FFFFFFF ? usable - 1 : 0x7FFFFFFF);
  return s_hooks.prompt_open(label.c_str(), reinterpret_cast<const u16*>(initial.c_str()), max_length) == 0;
}

// While the keyboard waits for the prompt: true as long as it is still open.
bool osk_prompt_busy() {
  dialog& d = s_state.dialogs[KEYBOARD];
  if (d.status != DIALOG_VISIBLE || !s_state.prompt_waiting) return false;
  u16 buffer[PROMPT_UNITS + 1];
  const int got = s_hooks.prompt_poll ? s_hooks.prompt_poll(buffer, PROMPT_UNITS + 1) : -2;
  if (got == -1) return true;
  s_state.prompt_waiting = false;
  if (got >= 0) {
    const std::u16string text(reinterpret_cast<const char16_t*>(buffer), static_cast<std::size_t>(got));
    osk_answer(&text, FIELD_CHANGED, false);
  } else {
    osk_answer(nullptr, FIELD_CANCELLED, true);
  }
  return false;
}

void message_work(u32 block) {
  const u32 size = psp_load_u32(block + BLOCK_SIZE);
  char text[MSG_TEXT_BYTES + 1];
  psp_read_string(block + MSG_TEXT, text, sizeof text);
  const bool has_options = size >= MSG_OPTIONS_MIN_SIZE;
  const u32 options = has_options ? psp_load_u32(block + MSG_OPTIONS) : 0;
  if (psp_load_u32(block + MSG_MODE) == 0) {
    diag_print("io", diag_level::note, "message dialog: error 0x%08X\n", psp_load_u32(block + MSG_ERROR));
  } else {
    diag_print("io", diag_level::note, "message dialog: \"%s\"%s\n", text,
               options & MSG_OPTION_YES_NO ? " [yes/no: answered yes]" : "");
  }
  psp_store_u32(block + BLOCK_RESULT, 0);
  psp_store_u32(block + MSG_CLEARED, 0);
  if (has_options) psp_store_u32(block + MSG_BUTTON, MSG_BUTTON_YES);
}

void keyboard_work(u32 block) {
  if (osk_open_prompt(block)) {
    s_state.prompt_waiting = true;
    return;
  }
  osk_answer_with_name();
}

void savedata_work(u32 block) { psp_store_u32(block + BLOCK_RESULT, savedata_run(s_state.ms_folder.c_str(), block)); }

void (*const WORK[DIALOG_KINDS])(u32) = {message_work, keyboard_work, savedata_work};

// The status machine, the same for every dialog.
void init_start(dialog_kind kind) {
  dialog& d = s_state.dialogs[kind];
  if (d.status != DIALOG_NONE) return set_v0(UTILITY_DIALOG_BUSY);
  d.block = arg_ptr(0);
  d.status = DIALOG_INITIALISING;
  WORK[kind](d.block);
  set_v0(0);
}

void get_status(dialog_kind kind) {
  dialog& d = s_state.dialogs[kind];
  set_v0(d.status);
  if (kind == KEYBOARD && osk_prompt_busy()) return;
  if (d.status == DIALOG_INITIALISING) {
    d.status = DIALOG_VISIBLE;
  } else if (d.status == DIALOG_VISIBLE) {
    d.status = DIALOG_FINISHED;
  } else if (d.status == DIALOG_SHUTTING_DOWN) {
    d.status = DIALOG_NONE;
  }
}

void update(dialog_kind kind) {
  dialog& d = s_state.dialogs[kind];
  set_v0(0);
  if (kind == KEYBOARD && osk_prompt_busy()) return;
  if (d.status == DIALOG_VISIBLE) d.status = DIALOG_FINISHED;
}

void shutdown_start(dialog_kind kind) {
  dialog& d = s_state.dialogs[kind];
  if (d.status != DIALOG_VISIBLE && d.status != DIALOG_FINISHED) return set_v0(UTILITY_DIALOG_BUSY);
  d.status = DIALOG_SHUTTING_DOWN;
  set_v0(0);
}

// int sceUtilityGetSystemParamInt(int id, int* value) -> 0, or 0x80110103 for an id outside 2-9
void sceUtilityGetSystemParamInt() {
  const u32 id = arg_u32(0);
  if (id < 2 || id > 9) return set_v0(KERR_SYSTEM_PARAM);
  u32 value = 0;
  if (id == 4) value = 2;
  if (id == 8 && s_hooks.language) value = s_hooks.language();
  if (id == 9 && s_hooks.button_setting) value = s_hooks.button_setting();
  if (arg_ptr(1) != 0) psp_store_u32(arg_ptr(1), value);
  set_v0(0);
}

// int sceUtilityLoadModule(int module) -> 0; the modules' functions are all native here
void sceUtilityLoadModule() {
  diag_print("io", diag_level::warning, "skql: sceUtilityLoadModule 0x%04X (HLE, nothing to load)\n", arg_u32(0));
  set_v0(0);
}

// int sceUtilityMsgDialogInitStart(SceUtilityMsgDialogParams* block) -> 0, or 0x80110001 when busy
void sceUtilityMsgDialogInitStart() { init_start(MESSAGE); }
// int sceUtilityMsgDialogGetStatus(void) -> status
void sceUtilityMsgDialogGetStatus() { get_status(MESSAGE); }
// int sceUtilityMsgDialogUpdate(int frames) -> 0
void sceUtilityMsgDialogUpdate() { update(MESSAGE); }
// int sceUtilityMsgDialogShutdownStart(void) -> 0, or 0x80110001 unless visible or finished
void sceUtilityMsgDialogShutdownStart() { shutdown_start(MESSAGE); }
// int sceUtilityOskInitStart(SceUtilityOskParams* block) -> 0, or 0x80110001 when busy
void sceUtilityOskInitStart() { init_start(KEYBOARD); }
// int sceUtilityOskGetStatus(void) -> status, held at 2 while the prompt is open
void sceUtilityOskGetStatus() { get_status(KEYBOARD); }
// int sceUtilityOskUpdate(int frames) -> 0
void sceUtilityOskUpdate() { update(KEYBOARD); }
// int sceUtilityOskShutdownStart(void) -> 0, or 0x80110001 unless visible or finished
void sceUtilityOskShutdownStart() { shutdown_start(KEYBOARD); }
// int sceUtilitySavedataInitStart(SceUtilitySavedataParam* block) -> 0, or 0x80110001 when busy;
// the operation's own result goes to block +28
void sceUtilitySavedataInitStart() { init_start(SAVEDATA); }
// int sceUtilitySavedataGetStatus(void) -> status
void sceUtilitySavedataGetStatus() { get_status(SAVEDATA); }
// int sceUtilitySavedataUpdate(int frames) -> 0
void sceUtilitySavedataUpdate() { update(SAVEDATA); }
// int sceUtilitySavedataShutdownStart(void) -> 0, or 0x80110001 unless visible or finished
void sceUtilitySavedataShutdownStart() { shutdown_start(SAVEDATA); }

const hle_function FUNCTIONS[] = {
    {firmware::sceUtilityGetSystemParamInt, sceUtilityGetSystemParamInt},
    {firmware::sceUtilityLoadModule, sceUtilityLoadModule},
    {firmware::sceUtilityUnloadModule, hle_return_zero},
    {firmware::sceUtilityMsgDialogInitStart, sceUtilityMsgDialogInitStart},
    {firmware::sceUtilityMsgDialogGetStatus, sceUtilityMsgDialogGetStatus},
    {firmware::sceUtilityMsgDialogUpdate, sceUtilityMsgDialogUpdate},
    {firmware::sceUtilityMsgDialogShutdownStart, sceUtilityMsgDialogShutdownStart},
    {firmware::sceUtilityOskInitStart, sceUtilityOskInitStart},
    {firmware::sceUtilityOskGetStatus, sceUtilityOskGetStatus},
    {firmware::sceUtilityOskUpdate, sceUtilityOskUpdate},
    {firmware::sceUtilityOskShutdownStart, sceUtilityOskShutdownStart},
    {firmware::sceUtilitySavedataInitStart, sceUtilitySavedataInitStart},
    {firmware::sceUtilitySavedataGetStatus, sceUtilitySavedataGetStatus},
    {firmware::sceUtilitySavedataUpdate, sceUtilitySavedataUpdate},
    {firmware::sceUtilitySavedataShutdownStart, sceUtilitySavedataShutdownStart},
};

}  // namespace

void utility_set_hooks(const utility_hooks& hooks) { s_hooks = hooks; }

void utility_reset() { s_state = utility_state{}; }

void utility_register(const char* ms_folder) {
  s_state.ms_folder = ms_folder && *ms_folder ? ms_folder : "ms";
  for (dialog& d : s_state.dialogs) d = dialog{};
  s_state.prompt_waiting = false;
  hle_register_functions(FUNCTIONS);
}

void player_name_set(const char* name) {
  if (!name || !*name) return;
  std::snprintf(s_state.player_name, sizeof s_state.player_name, "%s", name);
  s_state.name_given = true;
}
