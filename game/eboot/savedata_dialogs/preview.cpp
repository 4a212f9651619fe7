// The 3D previews of the characters stored in the main savedata: the reads and the load that
// start them, the step-by-step build of the summaries and preview characters from the image,
// the per-frame show of one of them, the three camera presets, a motion on a preview character
// and the teardown.
#include "game/kit/prelude.h"

#include "game/eboot/character_state/player_manager.h"
#include "game_records/eboot/file_cache.h"
#include "game_records/eboot/file_cache_entry.h"
#include "game/eboot/savedata_dialogs/flow_kit.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/player_character.h"
#include "game_records/eboot/player_manager.h"
#include "game_records/eboot/equip_entry.h"
#include "game_records/eboot/player_record.h"
#include "game_records/eboot/character_record.h"

namespace game::eboot {

using kit::reg;
using namespace savedata_flow;

namespace {

constexpr u32 ICON_FILE = 12;
constexpr u32 PICTURE_FILE = 13;
constexpr u32 SUPPORT_FILE = 5404;
constexpr u32 SUPPORT_SLOT = 7;
constexpr u32 SETUP_DONE = 5;
constexpr u32 FIRST_CHARACTER_STEP = 2;

// The fields of a main character record copied into the slot's PlayerRecord: 5 look bytes
// to LOOKS, 20 colour bytes to COLOURS, the word to PROFILE_COLOUR, the weapon entry (2 bytes and
// 5 halfwords) and the 5 slot entries to EQUIPMENT.
// A main record is a CharacterRecord with the GameState data after it, so the colour bytes lie
// as far from its start as GameState's local colours from its CharacterRecord.
constexpr u32 RECORD_COLOURS = GAME_STATE_LOCAL_COLOURS - GAME_STATE_CHARACTER;
constexpr u32 ENTRY_COUNT = 5;

// The preview character's fields.
constexpr u32 CHARACTER_HIDDEN = 0x4;    // bit of word +4
constexpr u32 MOTION_ALT = 811;
constexpr u32 MOTION_REST = 1;
constexpr u32 YAW_STEP = 4096;

u32 summary(u32 n) { return game_state() + GAME_STATE_PLAYER_RECORDS + PLAYER_RECORD_SIZE * n; }
u32 player_manager() { return psp_load_u32(PLAYER_MANAGER_PTR); }
void set_hidden(u32 character, bool hidden) {
  const u32 w = psp_load_u32(character + PLAYER_CHARACTER_OBJECT_FLAGS);
  psp_store_u32(character + PLAYER_CHARACTER_OBJECT_FLAGS, hidden ? (w | CHARACTER_HIDDEN) : (w & ~CHARACTER_HIDDEN));
}
void copy_bytes(u32 to, u32 from, u32 n) {
  for (u32 k = 0; k < n; ++k) psp_store_u8(to + k, psp_load_u8(from + k));
}

}  // namespace

// The character's motion started through its two virtual operations: the first gives a value
// for the motion id, the second takes the id, that value and -1. The character in CHARACTER
// (a callee-saved register), the motion id in s3.
#define START_MOTION(N, CHARACTER)                                                                  \
  reg(R_A0) = reg(CHARACTER);                                                                       \
  reg(R_A1) = reg(R_S3);                                                                            \
  KIT_CALL_TO_NOADDR(N##0, psp_load_u32(psp_load_u32(reg(CHARACTER)) + GAME_ACTOR_VT_MOTION_DATA)); \
  reg(R_A2) = reg(R_V0);                                                                            \
  reg(R_A0) = reg(CHARACTER);                                                                       \
  reg(R_A1) = reg(R_S3);                                                                            \
  reg(R_A3) = 0xFFFFFFFFu;                                                                          \
  KIT_CALL_TO_NOADDR(N##1, psp_load_u32(psp_load_u32(reg(CHARACTER)) + GAME_ACTOR_VT_MOTION_APPLY))

// 0x088c1430 preview_load_start: a0 SaveManager. The icon and picture reads, then the image
// cleared and the AUTOLOAD of the main savedata. Frame of 16: s0 (the SaveManager) +0, ra +4.
constexpr kit::frame_layout PREVIEW_LOAD_START_FRAME{16, {{R_S0, 0}, {R_RA, 4}}};
KIT_ENTRIES(preview_load_start);
KIT_BODY(preview_load_start) {
  KIT_BEGIN(preview_load_start);
  KIT_FRAME_OPEN(PREVIEW_LOAD_START_FRAME);
  reg(R_S0) = reg(R_A0);
  FLOW_READ_FILE(1, ICON_FILE, psp_load_u32(reg(R_S0) + SAVE_MANAGER_ICON_BUFFER));
  FLOW_READ_FILE(2, PICTURE_FILE, psp_load_u32(reg(R_S0) + SAVE_MANAGER_PICTURE_BUFFER));
  FLOW_RELOAD_MAIN(3, reg(R_S0));
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088c0e58 preview_setup_step: a0 SaveManager; one step of the build (+2456), v0 = 1 once all
// five are done. Steps 2 to 4 fill character n's summary from record n and, for a used record,
// create its preview character (the step repeats until the slot is ready). Frame of 32: s0
// (SaveManager) +0, s1 (n) +4, s2 (the character) +8, s3 (motion id) +12, ra +16. 0x088c0fe0
// heads the loop over the five 12-byte entries (t0 the count, t1 source, t2 destination),
// 0x088c1128 the unused record, 0x088c1150/0x088c1154 the done test, 0x088c115c the return.
constexpr kit::frame_layout PREVIEW_SETUP_STEP_FRAME{32, {{R_S0, 0}, {R_S1, 4}, {R_S2, 8}, {R_S3, 12}, {R_RA, 16}}};
KIT_ENTRIES(preview_setup_step, inner(0x088c0fe0), inner(0x088c1128), inner(0x088c1150), inner(0x088c1154),
            inner(0x088c115c));
KIT_BODY(preview_setup_step) {
  KIT_BEGIN(preview_setup_step);
  KIT_FRAME_OPEN(PREVIEW_SETUP_STEP_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_V1) = psp_load_u32(reg(R_S0) + SAVE_MANAGER_PREVIEW_STEP);
  if (reg(R_V1) == 0) {
    reg(R_A0) = psp_load_u32(FILE_CACHE_PTR);
    reg(R_A1) = SUPPORT_SLOT;
    reg(R_A2) = SUPPORT_FILE;
    reg(R_A3) = 0;
    KIT_CALL_NOADDR(1, file_entry_load);
    psp_store_u32(reg(R_S0) + SAVE_MANAGER_PREVIEW_STEP, 1);
    goto done_test;
  }
  if (reg(R_V1) == 1) {
    reg(R_A0) = psp_load_u32(FILE_CACHE_PTR);
    reg(R_A1) = SUPPORT_SLOT;
    KIT_CALL_NOADDR(2, resource_record_check);
    if (reg(R_V0) != 0) goto done_test;
    {
      const u32 slot = psp_load_u32(FILE_CACHE_PTR) + FILE_CACHE_ENTRY_SIZE * SUPPORT_SLOT;
      const bool loaded = (psp_load_u16(slot + FILE_CACHE_ENTRY_FLAGS) & FILE_CACHE_ENTRY_LOADED) != 0;
      psp_store_u32(player_manager() + PLAYER_MANAGER_COMMON_FILE, loaded ? psp_load_u32(slot + FILE_CACHE_ENTRY_BUFFER) : 0);
    }
    psp_store_u32(reg(R_S0) + SAVE_MANAGER_PREVIEW_STEP, 2);
    goto done_test;
  }
  if (reg(R_V1) - FIRST_CHARACTER_STEP >= SAVE_IMAGE_CHARACTER_COUNT) goto done_test;
  reg(R_S1) = reg(R_V1) - FIRST_CHARACTER_STEP;
  if (!main_record_used(image(reg(R_S0)), reg(R_S1))) goto unused;
  {
    const u32 rec = main_record(image(reg(R_S0)), reg(R_S1));
    const u32 sum = summary(reg(R_S1));
    psp_store_u8(sum + PLAYER_RECORD_IN_USE, 1);
    copy_bytes(sum + PLAYER_RECORD_LOOKS, rec + CHARACTER_RECORD_LOOKS, 5);
    psp_store_u32(sum + PLAYER_RECORD_PROFILE_COLOUR, psp_load_u32(rec + CHARACTER_RECORD_PROFILE_COLOUR));
    psp_store_u8(sum + PLAYER_RECORD_EQUIPMENT, psp_load_u8(rec + CHARACTER_RECORD_EQUIPMENT));
    psp_store_u8(sum + PLAYER_RECORD_EQUIPMENT + EQUIP_ENTRY_KIND, psp_load_u8(rec + CHARACTER_RECORD_EQUIPMENT + EQUIP_ENTRY_KIND));
    for (u32 k = 0; k < 5; ++k) {
      psp_store_u16(sum + PLAYER_RECORD_EQUIPMENT + EQUIP_ENTRY_ID + 2 * k, psp_load_u16(rec + CHARACTER_RECORD_EQUIPMENT + EQUIP_ENTRY_ID + 2 * k));
    }
    reg(R_T0) = 0;
    reg(R_T1) = rec + CHARACTER_RECORD_EQUIPMENT + EQUIP_ENTRY_SIZE;
    reg(R_T2) = sum + (PLAYER_RECORD_EQUIPMENT + EQUIP_ENTRY_SIZE);
  }
  for (;;) {
    KIT_LABEL(0x088c0fe0);
    psp_store_u8(reg(R_T2), psp_load_u8(reg(R_T1)));
    psp_store_u8(reg(R_T2) + 1, psp_load_u8(reg(R_T1) + 1));
    for (u32 k = 2; k < EQUIP_ENTRY_SIZE; k += 2) psp_store_u16(reg(R_T2) + k, psp_load_u16(reg(R_T1) + k));
    reg(R_T0) += 1;
    reg(R_T1) += EQUIP_ENTRY_SIZE;
    reg(R_T2) += EQUIP_ENTRY_SIZE;
    if (reg(R_T0) >= ENTRY_COUNT) break;
  }
  copy_bytes(summary(reg(R_S1)) + PLAYER_RECORD_COLOURS, main_record(image(reg(R_S0)), reg(R_S1)) + RECORD_COLOURS, 20);
  reg(R_A0) = player_manager();
  reg(R_A1) = reg(R_S1);
  KIT_CALL_NOADDR(3, object_list_vcall);
  if (reg(R_V0) != 1) goto done_test;
  reg(R_A0) = player_manager();
  reg(R_A1) = reg(R_S1);
  KIT_CALL_NOADDR(4, object_create_from_template);
  reg(R_S2) = reg(R_V0);
  reg(R_S3) = psp_load_u8(reg(R_S2) + PLAYER_CHARACTER_MOTION_SELECT) != 0 ? MOTION_ALT : MOTION_REST;
  START_MOTION(5, R_S2);
  set_hidden(reg(R_S2), true);
  reg(R_A0) = game_state();
  reg(R_A1) = reg(R_S1);
  reg(R_A2) = 2;
  KIT_CALL_NOADDR(7, player_record140_dispatch);
  psp_store_u16(reg(R_S2) + PLAYER_CHARACTER_PART2_VALUE, reg(R_V0) & 0xFFFF);
  reg(R_A0) = reg(R_S2);
  KIT_CALL_NOADDR(8, actor_word1040_update);
  goto advance;
unused:
  KIT_LABEL(0x088c1128);
  psp_store_u8(summary(reg(R_S1)) + PLAYER_RECORD_IN_USE, 0);
advance:
  psp_store_u32(reg(R_S0) + SAVE_MANAGER_PREVIEW_STEP, psp_load_u32(reg(R_S0) + SAVE_MANAGER_PREVIEW_STEP) + 1);
done_test:
  KIT_LABEL(0x088c1150);
  reg(R_V1) = psp_load_u32(reg(R_S0) + SAVE_MANAGER_PREVIEW_STEP);
  KIT_LABEL(0x088c1154);
  reg(R_V0) = reg(R_V1) == SETUP_DONE ? 1 : 0;
  KIT_LABEL(0x088c115c);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088c1178 preview_show: a0 SaveManager, a1 the character to show (s16). Hides the other
// previews, turns the shown one toward its fixed yaw or toward 0, runs the PlayerManager's
// update steps and recomputes the camera. Frame of 16: s0 (SaveManager) +0, s1 (shown) +4, s2
// (i, the loop at 0x088c11a8) +8, ra +12.
constexpr kit::frame_layout PREVIEW_SHOW_FRAME{16, {{R_S0, 0}, {R_S1, 4}, {R_S2, 8}, {R_RA, 12}}};
KIT_ENTRIES(preview_show, inner(0x088c11a8));
KIT_BODY(preview_show) {
  KIT_BEGIN(preview_show);
  KIT_FRAME_OPEN(PREVIEW_SHOW_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = kit::sext16(reg(R_A1));
  reg(R_S2) = 0;
  for (;;) {
    KIT_LABEL(0x088c11a8);
    if (reg(R_S2) >= SAVE_IMAGE_CHARACTER_COUNT) break;
    if (psp_load_u8(summary(reg(R_S2)) + PLAYER_RECORD_IN_USE) != 0) {
      reg(R_A0) = player_manager();
      reg(R_A1) = reg(R_S2);
      KIT_CALL_NOADDR(1, player_table_get);
      if (reg(R_S2) != reg(R_S1)) {
        set_hidden(reg(R_V0), true);
      } else {
        set_hidden(reg(R_V0), false);
        const u32 fixed = psp_load_u16(reg(R_S0) + SAVE_MANAGER_PREVIEW_YAW);
        const u32 yaw = psp_load_u32(reg(R_V0) + PLAYER_CHARACTER_YAW);
        const u32 a = kit::sext16(yaw);
        u32 next;
        if (fixed != 0) {
          next = fixed;
        } else if (kit::slt(YAW_STEP, a)) {
          next = yaw - YAW_STEP;
        } else if (kit::slt(a, 0u - YAW_STEP)) {
          next = yaw + YAW_STEP;
        } else {
          next = 0;
        }
        psp_store_u32(reg(R_V0) + PLAYER_CHARACTER_YAW, next);
      }
    }
    reg(R_S2) += 1;
  }
  reg(R_A0) = player_manager();
  KIT_CALL_NOADDR(2, object_virtual_call);
  reg(R_A0) = player_manager();
  KIT_CALL_NOADDR(3, object_call_db350);
  reg(R_A0) = player_manager();
  KIT_CALL_NOADDR(4, object_call_db3b4);
  reg(R_A0) = player_manager();
  KIT_CALL_NOADDR(5, input_object_call_2);
  reg(R_A0) = psp_load_u32(CAMERA_PTR);
  KIT_CALL_NOADDR(6, camera_compute_matrices);
  KIT_FRAME_RETURN();
  KIT_END();
}

// A frame several routines below open.
constexpr kit::frame_layout FRAME16_RA{16, {{R_RA, 0}}};

// 0x088c12bc preview_camera_preset: a1 the preset (s16; a0 not read). Preset 2 only sets the
// camera's goal; the others move the camera there and recompute it. Frame of 16: ra +0.
KIT_ENTRIES(preview_camera_preset);
KIT_BODY(preview_camera_preset) {
  KIT_BEGIN(preview_camera_preset);
  KIT_FRAME_OPEN(FRAME16_RA);
  reg(R_V1) = kit::sext16(reg(R_A1));
  reg(R_A0) = psp_load_u32(CAMERA_PTR);
  reg(R_A1) = PREVIEW_CAMERA_POSITIONS + 16 * reg(R_V1);
  reg(R_A2) = PREVIEW_CAMERA_TARGETS + 16 * reg(R_V1);
  guest_regs.f[12] = psp_load_float(PREVIEW_CAMERA_FLOAT);
  if (reg(R_V1) == 2) {
    KIT_CALL_NOADDR(1, camera_set_target_pair);
  } else {
    KIT_CALL_NOADDR(2, camera_set_and_compute);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088c1344 preview_motion_apply: a1 the character (s16; a0 not read). The motion its summary
// picks, started on its preview character. Frame of 16: s0 (n) +0, s1 (the character) +4,
// s3 (motion id) +8, ra +12.
constexpr kit::frame_layout PREVIEW_MOTION_APPLY_FRAME{16, {{R_S0, 0}, {R_S1, 4}, {R_S3, 8}, {R_RA, 12}}};
KIT_ENTRIES(preview_motion_apply);
KIT_BODY(preview_motion_apply) {
  KIT_BEGIN(preview_motion_apply);
  KIT_FRAME_OPEN(PREVIEW_MOTION_APPLY_FRAME);
  reg(R_S0) = kit::sext16(reg(R_A1));
  reg(R_A1) = psp_load_u8(summary(reg(R_S0)) + PLAYER_RECORD_LOOKS);
  reg(R_A2) = psp_load_u8(summary(reg(R_S0)) + PLAYER_RECORD_LOOKS_2);
  KIT_CALL_NOADDR(1, motion_table_pick);
  reg(R_S3) = kit::sext16(reg(R_V0));
  reg(R_A0) = player_manager();
  reg(R_A1) = reg(R_S0);
  KIT_CALL_NOADDR(2, player_table_get);
  reg(R_S1) = reg(R_V0);
  START_MOTION(3, R_S1);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088c13e8 preview_teardown: the preview characters removed, the support file's slot released
// and the summaries cleared. Frame of 16: ra +0.
KIT_ENTRIES(preview_teardown);
KIT_BODY(preview_teardown) {
  KIT_BEGIN(preview_teardown);
  KIT_FRAME_OPEN(FRAME16_RA);
  reg(R_A0) = player_manager();
  KIT_CALL_NOADDR(1, forward_34739);
  reg(R_A0) = player_manager();
  KIT_CALL_NOADDR(2, object_list_forward_34744);
  reg(R_A0) = psp_load_u32(FILE_CACHE_PTR);
  reg(R_A1) = SUPPORT_SLOT;
  KIT_CALL_NOADDR(3, resource_record_release);
  reg(R_A0) = game_state();
  KIT_CALL_NOADDR(4, game_data_leaf_12123);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::eboot
