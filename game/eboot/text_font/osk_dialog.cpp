// The on-screen keyboard dialog: one line of text asked of the player through the firmware's
// keyboard. The game keeps text in UTF-8, the firmware works in UTF-16.
#include "game/kit/prelude.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/osk_field_data.h"
#include "game_records/eboot/osk_params.h"

namespace game::eboot {
namespace {

constexpr u32 OSK_TEXT_BYTES = 514;
constexpr u32 OSK_TEXT_UNITS = 256;          // characters the buffer holds besides the terminator

constexpr u32 OSK_INPUT_DIGITS = 1;
constexpr u32 OSK_INPUT_DIGITS_LATIN = 13;
constexpr u32 OSK_RESULT_BYTES = 256;  // the caller's UTF-8 buffer

}  // namespace

// 0x088ef9c8 osk_dialog_start: a1 = input kind (low byte 4: digits only), a2 = character limit
// (low 16 bits), a3 = initial UTF-8 text; v0 = 0 when the firmware took the dialog, -1 when it
// refused. The limit is held to the 256 characters the text buffer has room for (a limit of 0,
// none, included), so the firmware never writes past the buffer into the records behind it. The kind in s0, the limit in s1; 16-byte frame, s0 +0, s1 +4,
// ra +12.
constexpr kit::frame_layout OSK_DIALOG_START_FRAME{16, {{R_RA, 12}, {R_S1, 4}, {R_S0, 0}}};
KIT_BODY(osk_dialog_start) {
  KIT_BEGIN(osk_dialog_start);
  KIT_FRAME_OPEN(OSK_DIALOG_START_FRAME);
  reg(R_S0) = reg(R_A1);
  reg(R_S1) = reg(R_A2);
  psp_store_u32(reg(R_SP) + 8, reg(R_A3));
  reg(R_A0) = OSK_TEXT_BUFFER;
  reg(R_A1) = 0;
  reg(R_A2) = OSK_TEXT_BYTES;
  KIT_CALL_NOADDR(1, memset);
  reg(R_A0) = OSK_TEXT_BUFFER;
  reg(R_A1) = OSK_TEXT_BYTES;
  reg(R_A2) = psp_load_u32(reg(R_SP) + 8);
  KIT_CALL_NOADDR(2, utf8_to_utf16);
  reg(R_A0) = OSK_DIALOG_OSK_PARAMS;
  reg(R_A1) = 0;
  reg(R_A2) = OSK_PARAMS_SIZE;
  KIT_CALL_NOADDR(3, memset);
  psp_store_u32(OSK_DIALOG_OSK_PARAMS + OSK_PARAMS_BLOCK_BYTES, OSK_PARAMS_SIZE);
  psp_store_u32(OSK_DIALOG_OSK_PARAMS + OSK_PARAMS_LANGUAGE, 1);
  psp_store_u32(OSK_DIALOG_OSK_PARAMS + OSK_PARAMS_BUTTON_SWAP, 1);
  psp_store_u32(OSK_DIALOG_OSK_PARAMS + OSK_PARAMS_GRAPHICS_PRIORITY, 42);
  psp_store_u32(OSK_DIALOG_OSK_PARAMS + OSK_PARAMS_ACCESS_PRIORITY, 44);
  psp_store_u32(OSK_DIALOG_OSK_PARAMS + OSK_PARAMS_FONT_PRIORITY, 43);
  psp_store_u32(OSK_DIALOG_OSK_PARAMS + OSK_PARAMS_SOUND_PRIORITY, 41);
  psp_store_u32(OSK_DIALOG_OSK_PARAMS + OSK_PARAMS_FIELD_COUNT, 1);
  psp_store_u32(OSK_DIALOG_OSK_PARAMS + OSK_PARAMS_FIELDS, OSK_DIALOG_OSK_FIELD);
  reg(R_A0) = OSK_DIALOG_OSK_FIELD;
  reg(R_A1) = 0;
  reg(R_A2) = OSK_FIELD_DATA_SIZE;
  KIT_CALL_NOADDR(4, memset);
  psp_store_u32(OSK_DIALOG_OSK_FIELD + OSK_FIELD_DATA_FIXED_0, 1);
  psp_store_u32(OSK_DIALOG_OSK_FIELD + OSK_FIELD_DATA_INPUT_TYPES,
                (reg(R_S0) & 0xFF) == 4 ? OSK_INPUT_DIGITS : OSK_INPUT_DIGITS_LATIN);
  psp_store_u32(OSK_DIALOG_OSK_FIELD + OSK_FIELD_DATA_LINES, 1);
  psp_store_u32(OSK_DIALOG_OSK_FIELD + OSK_FIELD_DATA_FIXED_24, 1);
  psp_store_u32(OSK_DIALOG_OSK_FIELD + OSK_FIELD_DATA_INITIAL_TEXT, OSK_TEXT_BUFFER);
  psp_store_u32(OSK_DIALOG_OSK_FIELD + OSK_FIELD_DATA_RESULT_LENGTH, OSK_TEXT_BYTES);
  psp_store_u32(OSK_DIALOG_OSK_FIELD + OSK_FIELD_DATA_RESULT_TEXT, OSK_TEXT_BUFFER);
  {
    const u32 limit = reg(R_S1) & 0xFFFF;
    psp_store_u32(OSK_DIALOG_OSK_FIELD + OSK_FIELD_DATA_LIMIT,
                  limit == 0 || limit > OSK_TEXT_UNITS ? OSK_TEXT_UNITS : limit);
  }
  reg(R_A0) = OSK_DIALOG_OSK_PARAMS;
  KIT_IMPORT_NOADDR(5, sceUtilityOskInitStart);
  reg(R_V0) = reg(R_V0) == 0 ? 0 : 0xFFFFFFFF;
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088efb18 osk_dialog_poll: a0 = 256-byte buffer for the entered text (UTF-8). v0 = 0 while
// the dialog runs, 1 once it is over: finished (the text copied only when it was entered, then
// the shutdown started), ended with one of the dialog's error codes, or in a status the game
// does not know. The buffer in s0; 16-byte frame, s0 +0, ra +12.
constexpr kit::frame_layout OSK_DIALOG_POLL_FRAME{16, {{R_RA, 12}, {R_S0, 0}}};
KIT_BODY(osk_dialog_poll) {
  KIT_BEGIN(osk_dialog_poll);
  KIT_FRAME_OPEN(OSK_DIALOG_POLL_FRAME);
  reg(R_S0) = reg(R_A0);
  KIT_IMPORT_NOADDR(1, sceUtilityOskGetStatus);
  if (reg(R_V0) == 3) {
    if (psp_load_u32(OSK_DIALOG_OSK_FIELD + OSK_FIELD_DATA_RESULT) == OSK_FIELD_DATA_RESULT_ENTERED) {
      reg(R_A0) = reg(R_S0);
      reg(R_A1) = OSK_RESULT_BYTES;
      reg(R_A2) = OSK_TEXT_BUFFER;
      KIT_CALL_NOADDR(2, utf16_to_utf8);
    }
    KIT_IMPORT_NOADDR(3, sceUtilityOskShutdownStart);
    reg(R_V0) = 1;
  } else if (reg(R_V0) == 2) {
    KIT_CALL_NOADDR(4, download_task::dl_raise_ext_flag);  // dl_osk_update_request
    reg(R_V0) = 0;
  } else if (reg(R_V0) == 1 || reg(R_V0) == 4) {
    reg(R_V0) = 0;
  } else if (reg(R_V0) == 0) {
    const u32 result = psp_load_u32(OSK_DIALOG_OSK_PARAMS + OSK_PARAMS_DIALOG_RESULT);
    reg(R_V0) = (result == 0x801102FF || result == 0x80110202 || result == 0x80110201) ? 1 : 0;
  } else {
    reg(R_V0) = 1;
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088efc04 osk_noop_a: returns at once, v0 included.
KIT_BODY(osk_noop_a) {
  KIT_ENTER(osk_noop_a);
  KIT_RETURN();
}

// 0x088efc0c osk_noop_b
KIT_BODY(osk_noop_b) {
  KIT_ENTER(osk_noop_b);
  KIT_RETURN();
}

}  // namespace game::eboot
