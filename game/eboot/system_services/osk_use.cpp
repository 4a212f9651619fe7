// The game's use of the firmware's on-screen keyboard: open the dialog (controller locked,
// screen dimmed), drive it once per frame through its states, and finish it (the initial text
// restored on cancel, screen undimmed, controller unlocked). The dialog's languages come from
// the game's language index through two jump tables in the game's data.
#include "game/kit/prelude.h"

#include "game_records/eboot/input_system.h"
#include "game_records/eboot/file_system.h"
#include "game_records/eboot/loader_request.h"
#include "game_records/eboot/osk_system.h"
#include "game_records/eboot/work_area.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/screen_fade.h"

namespace game::eboot {
namespace {

constexpr u32 DIMMED_LEVEL = 192;
constexpr u32 LANGUAGE_CASES = 7;
constexpr u32 INPUT_LANGUAGE_CASES = 12;

constexpr u32 STATUS_NONE = 0;
constexpr u32 STATUS_VISIBLE = 2;
constexpr u32 STATUS_QUITTING = 3;

u32 input_type_mask(u32 mode) {
  if (mode == 1) return 0xDF00;
  if (mode == 2) return 0x000F;
  if (mode == 3) return 0x0101;
  if (mode == 4) return 0x0001;
  return 0;
}

void set_languages(u32 dialog, u32 swap) {
  psp_store_u8(reg(R_A0) + OSK_SYSTEM_DIALOG_LANGUAGE, static_cast<u8>(dialog));
  psp_store_u8(reg(R_A0) + OSK_SYSTEM_SWAP_CONFIRM, static_cast<u8>(swap));
}

}  // namespace

// 0x088689fc osk_set_language: a0 = OskSystem (kept in a0). The language index selects the
// dialog language and the confirm swap; the dialog language then the input language.
KIT_ENTRIES(osk_set_language, inner(0x08868a38), inner(0x08868a3c), inner(0x08868a44), inner(0x08868a54),
            inner(0x08868a68), inner(0x08868a7c), inner(0x08868a90), inner(0x08868aa4), inner(0x08868ab0),
            inner(0x08868adc), inner(0x08868ae8), inner(0x08868af4), inner(0x08868b00), inner(0x08868b0c),
            inner(0x08868b18), inner(0x08868b24), inner(0x08868b30), inner(0x08868b3c), inner(0x08868b48),
            inner(0x08868b50), inner(0x08868b58), inner(0x08868b64));
KIT_BODY(osk_set_language) {
  KIT_BEGIN(osk_set_language);
  reg(R_V1) = psp_load_u32(psp_load_u32(WORK_AREA_PTR) + WORK_AREA_LANGUAGE);
  if (reg(R_V1) < LANGUAGE_CASES) KIT_JUMP(psp_load_u32(LANGUAGE_TABLE + 4 * reg(R_V1)));
  psp_store_u8(reg(R_A0) + OSK_SYSTEM_DIALOG_LANGUAGE, 0);  // index 7 or more: as case 0
  goto no_swap;
  KIT_LABEL(0x08868a38);
  psp_store_u8(reg(R_A0) + OSK_SYSTEM_DIALOG_LANGUAGE, 0);
  KIT_LABEL(0x08868a3c);
no_swap:
  psp_store_u8(reg(R_A0) + OSK_SYSTEM_SWAP_CONFIRM, 0);
  goto input_language;
  KIT_LABEL(0x08868a44);
  set_languages(1, 1);
  goto input_language;
  KIT_LABEL(0x08868a54);
  set_languages(4, 1);
  goto input_language;
  KIT_LABEL(0x08868a68);
  set_languages(2, 1);
  goto input_language;
  KIT_LABEL(0x08868a7c);
  set_languages(3, 1);
  goto input_language;
  KIT_LABEL(0x08868a90);
  set_languages(5, 1);
  goto input_language;
  KIT_LABEL(0x08868aa4);
  set_languages(9, 0);
  KIT_LABEL(0x08868ab0);
input_language:
  reg(R_V1) = psp_load_u8(reg(R_A0) + OSK_SYSTEM_DIALOG_LANGUAGE);
  if (reg(R_V1) < INPUT_LANGUAGE_CASES) KIT_JUMP(psp_load_u32(INPUT_LANGUAGE_TABLE + 4 * reg(R_V1)));
  reg(R_V1) = 0;
  goto store_input;
  KIT_LABEL(0x08868adc);
  reg(R_V1) = 1;
  goto store_input;
  KIT_LABEL(0x08868ae8);
  reg(R_V1) = 2;
  goto store_input;
  KIT_LABEL(0x08868af4);
  reg(R_V1) = 3;
  goto store_input;
  KIT_LABEL(0x08868b00);
  reg(R_V1) = 4;
  goto store_input;
  KIT_LABEL(0x08868b0c);
  reg(R_V1) = 5;
  goto store_input;
  KIT_LABEL(0x08868b18);
  reg(R_V1) = 6;
  goto store_input;
  KIT_LABEL(0x08868b24);
  reg(R_V1) = 7;
  goto store_input;
  KIT_LABEL(0x08868b30);
  reg(R_V1) = 8;
  goto store_input;
  KIT_LABEL(0x08868b3c);
  reg(R_V1) = 9;
  goto store_input;
  KIT_LABEL(0x08868b48);
  reg(R_V1) = 0;
  goto store_input;
  KIT_LABEL(0x08868b50);
  reg(R_V1) = 0;
  goto store_input;
  KIT_LABEL(0x08868b58);
  reg(R_V1) = 0;
store_input:
  psp_store_u8(reg(R_A0) + OSK_SYSTEM_INPUT_LANGUAGE, static_cast<u8>(reg(R_V1)));
  KIT_LABEL(0x08868b64);
  KIT_RETURN();
  KIT_END();
}

// 0x08868ce8 osk_build_params: a0 = OskSystem, a1 mode, a2 description, a3 initial text,
// t0 output buffer, t1 capacity, t2 lines. 32-byte frame (our layout): ra +28, s0 +24 (the
// object), the arguments a1..t2 kept at +0..+20 across the memset.
constexpr kit::frame_layout OSK_BUILD_PARAMS_FRAME{32, {{R_RA, 28}, {R_S0, 24}}};
KIT_BODY(osk_build_params) {
  KIT_BEGIN(osk_build_params);
  KIT_FRAME_OPEN(OSK_BUILD_PARAMS_FRAME);
  reg(R_S0) = reg(R_A0);
  kit::save(R_A1, 0);
  kit::save(R_A2, 4);
  kit::save(R_A3, 8);
  kit::save(R_T0, 12);
  kit::save(R_T1, 16);
  kit::save(R_T2, 20);
  reg(R_A1) = 0;
  reg(R_A2) = OSK_SYSTEM_PARAMS_SIZE;
  KIT_CALL_NOADDR(1, memset);
  {
    const u32 o = reg(R_S0);
    const u32 sp = reg(R_SP);
    const u32 field = o + OSK_SYSTEM_FIELD;
    psp_store_u32(o + OSK_SYSTEM_PARAMS, OSK_SYSTEM_PARAMS_SIZE);
    psp_store_u32(o + OSK_SYSTEM_PARAMS + 4, psp_load_u8(o + OSK_SYSTEM_DIALOG_LANGUAGE));
    psp_store_u32(o + OSK_SYSTEM_PARAMS + 8, psp_load_u8(o + OSK_SYSTEM_SWAP_CONFIRM));
    psp_store_u32(o + 12, 42);  // raw: graphics, access, font and sound priorities
    psp_store_u32(o + OSK_SYSTEM_PARAMS + 16, 44);
    psp_store_u32(o + OSK_SYSTEM_PARAMS + 20, 43);
    psp_store_u32(o + OSK_SYSTEM_PARAMS + 24, 41);
    psp_store_u32(o + 48, 1);   // raw: one input field
    psp_store_u32(o + OSK_SYSTEM_PARAMS + 52, field);
    const u32 description = psp_load_u32(sp + 4);
    const u32 initial = psp_load_u32(sp + 8);
    psp_store_u32(field + 0, 1);
    psp_store_u32(field + 4, 0);
    psp_store_u32(field + 8, psp_load_u8(o + OSK_SYSTEM_INPUT_LANGUAGE));
    psp_store_u32(field + 12, 0);
    psp_store_u32(field + 16, input_type_mask(psp_load_u32(sp + 0) & 0xFF));
    psp_store_u32(field + 20, psp_load_u32(sp + 20));
    psp_store_u32(field + 24, 1);
    psp_store_u32(field + 28, description != 0 ? description : DEFAULT_TEXT);
    psp_store_u32(field + 32, initial != 0 ? initial : DEFAULT_TEXT);
    psp_store_u32(field + 36, psp_load_u32(sp + 16));
    psp_store_u32(field + 40, psp_load_u32(sp + 12));
    psp_store_u32(field + 44, 0);
    psp_store_u32(field + 48, 0);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x08868c04 osk_open: a0 = OskSystem (s0), a1..t2 as osk_build_params (s1..s6). 32-byte frame:
// ra +28, s6..s1 at +24..+4, s0 +0.
constexpr kit::frame_layout OSK_OPEN_FRAME{
    32, {{R_RA, 28}, {R_S6, 24}, {R_S5, 20}, {R_S4, 16}, {R_S3, 12}, {R_S2, 8}, {R_S1, 4}, {R_S0, 0}}};
KIT_BODY(osk_open) {
  KIT_BEGIN(osk_open);
  KIT_FRAME_OPEN(OSK_OPEN_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1) & 0xFF;
  reg(R_S2) = reg(R_A2);
  reg(R_S3) = reg(R_A3);
  reg(R_S4) = reg(R_T0);
  reg(R_S5) = reg(R_T1);
  reg(R_S6) = reg(R_T2);
  // While the dialog is open the controller record reads as released.
  psp_store_u8(psp_load_u32(INPUT_SYSTEM_PTR) + INPUT_SYSTEM_LOCK, 1);
  psp_store_u8(reg(R_S0) + OSK_SYSTEM_ACTIVE, 1);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(1, osk_set_language);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = reg(R_S1);
  reg(R_A2) = reg(R_S2);
  reg(R_A3) = reg(R_S3);
  reg(R_T0) = reg(R_S4);
  reg(R_T1) = reg(R_S5);
  reg(R_T2) = reg(R_S6);
  KIT_CALL_NOADDR(2, osk_build_params);
  reg(R_A0) = reg(R_S0);
  KIT_IMPORT_NOADDR(3, sceUtilityOskInitStart);
  if (reg(R_V0) != 0) {
    psp_store_u8(psp_load_u32(INPUT_SYSTEM_PTR) + INPUT_SYSTEM_LOCK, 0);
    psp_store_u8(reg(R_S0) + OSK_SYSTEM_ACTIVE, 0);
  } else {
    reg(R_A0) = psp_load_u32(SCREEN_FADE_PTR);
    reg(R_A1) = 4;
    reg(R_A2) = 1;
    KIT_CALL_NOADDR(4, screen_fade_start_black);
    psp_store_u8(psp_load_u32(SCREEN_FADE_PTR) + SCREEN_FADE_LEVEL, DIMMED_LEVEL);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x08868b6c osk_frame: a0 = OskSystem (s0). 16-byte frame, ra +12, s0 +8.
constexpr kit::frame_layout OSK_FRAME_FRAME{16, {{R_RA, 12}, {R_S0, 8}}};
KIT_BODY(osk_frame) {
  KIT_BEGIN(osk_frame);
  KIT_FRAME_OPEN(OSK_FRAME_FRAME);
  reg(R_S0) = reg(R_A0);
  if (psp_load_u8(reg(R_S0) + OSK_SYSTEM_ACTIVE) != 0) {
    KIT_IMPORT_NOADDR(1, sceUtilityOskGetStatus);
    if (reg(R_V0) == STATUS_NONE) {
      reg(R_A0) = reg(R_S0);
      KIT_CALL_NOADDR(2, osk_finish);
    } else if (reg(R_V0) == STATUS_VISIBLE) {
      reg(R_A0) = 2;
      KIT_IMPORT_NOADDR(3, sceUtilityOskUpdate);
    } else if (reg(R_V0) == STATUS_QUITTING) {
      KIT_IMPORT_NOADDR(4, sceUtilityOskShutdownStart);
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x08868e54 osk_finish: a0 = OskSystem (s0). 16-byte frame: ra +12, s1 +8, s0 +4. The copy
// loop (0x08868eb8) keeps its source in a1, destination in a2 and units left in a3; 0x08868edc
// terminates a text cut at the capacity, 0x08868ee8 is the common tail.
constexpr kit::frame_layout OSK_FINISH_FRAME{16, {{R_RA, 12}, {R_S1, 8}, {R_S0, 4}}};
KIT_ENTRIES(osk_finish, inner(0x08868eb8), inner(0x08868edc), inner(0x08868ee8));
KIT_BODY(osk_finish) {
  KIT_BEGIN(osk_finish);
  KIT_FRAME_OPEN(OSK_FINISH_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_A0) = psp_load_u32(SCREEN_FADE_PTR);
  reg(R_A1) = 1;
  reg(R_A2) = 0;
  KIT_CALL_NOADDR(1, screen_fade_start_black);
  if (psp_load_u32(reg(R_S0) + OSK_SYSTEM_FIELD_RESULT) != OSK_SYSTEM_RESULT_CANCELLED) goto tail;
  reg(R_A3) = psp_load_u32(reg(R_S0) + OSK_SYSTEM_FIELD_CAPACITY);
  reg(R_A1) = psp_load_u32(reg(R_S0) + OSK_SYSTEM_FIELD_INITIAL);
  reg(R_A2) = psp_load_u32(reg(R_S0) + OSK_SYSTEM_FIELD_OUTPUT);
  // A buffer of no units can take nothing, not even the terminator.
  if (reg(R_A3) == 0) goto tail;
  for (;;) {
    KIT_LABEL(0x08868eb8);
    reg(R_V0) = psp_load_u16(reg(R_A1));
    psp_store_u16(reg(R_A2), static_cast<u16>(reg(R_V0)));
    if (reg(R_V0) == 0) goto tail;
    reg(R_A1) += 2;
    reg(R_A2) += 2;
    reg(R_A3) -= 1;
    if (reg(R_A3) == 0) break;
  }
  KIT_LABEL(0x08868edc);  // cut at the capacity: the last unit copied becomes the terminator
  psp_store_u16(reg(R_A2) - 2, 0);
  KIT_LABEL(0x08868ee8);
tail:
  psp_store_u8(psp_load_u32(INPUT_SYSTEM_PTR) + INPUT_SYSTEM_LOCK, 0);
  psp_store_u8(reg(R_S0) + OSK_SYSTEM_ACTIVE, 0);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::eboot
