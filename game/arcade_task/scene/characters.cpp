// The arcade task's 3D scene: the preset characters of an entry built in player slots 0 to 4,
// the camera views on the own character (slot 5), the turning preview, its begin and end, the
// own character's menu motions and the scene step every screen runs. Game thread only.
#include "game/kit/prelude.h"

#include "kit_gen/arcade_task.h"

#include "game_records/eboot/model_object.h"
#include "game_records/arcade_task/arcade_loadout.h"
#include "game_records/arcade_task/arcade_task.h"
#include "game_records/arcade_task/arcade_msg_ids.h"
#include "game_records/arcade_task/globals.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/character_record.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/player_character.h"
#include "game_records/eboot/player_manager.h"
#include "game_records/eboot/player_record.h"
#include "game_records/eboot/work_area.h"
#include "game_records/eboot/screen_fade.h"

namespace game::arcade_task {

using kit::reg;

namespace {

u32 stack(u32 offset) { return kit::add(reg(R_SP), offset); }

constexpr u32 OWN_SLOT = 5, PRESET_SLOTS = 5;
constexpr u32 MOTION_STAND = 697, MOTION_MENU_CLOSE = 699;
constexpr u32 MOTION_HELD_BIT = 1;  // in PLAYER_CHARACTER_LAYER0_FLAGS
constexpr u32 PART_FOR_EQUIPMENT_STATE = 2;
constexpr u32 PREVIEW_STEP = 256;
constexpr u32 NOTICE_BLINK_BIT = 0x10;
constexpr u32 NOTICE_X = 150, NOTICE_Y = 90, TEXT_SIZE = 14, LINE_STEP = 16;
constexpr u32 PREVIEW_BUFFER_BLOCK = 17, PREVIEW_EXTRA_BLOCK = 23;
constexpr u32 VIEW_MENU = 0, VIEW_PREVIEW = 1;

}  // namespace

// The motion start of the character in register OBJ: v = virtual +32 (object, motion), then
// virtual +36 (object, motion, v, -1). MOTION is a constant or a register that lives across
// the first call.
#define MOTION_START_CALLS(N, OBJ, MOTION)                                                                 \
  reg(R_A0) = reg(OBJ);                                                                                    \
  reg(R_A1) = (MOTION);                                                                                    \
  KIT_CALL_TO_NOADDR(N##1, psp_load_u32(kit::add(psp_load_u32(reg(OBJ)), MODEL_OBJECT_VT_MOTION_LOOKUP))); \
  reg(R_A2) = reg(R_V0);                                                                                   \
  reg(R_A0) = reg(OBJ);                                                                                    \
  reg(R_A1) = (MOTION);                                                                                    \
  reg(R_A3) = 0xFFFFFFFFu;                                                                                 \
  KIT_CALL_TO_NOADDR(N##2, psp_load_u32(kit::add(psp_load_u32(reg(OBJ)), MODEL_OBJECT_VT_MOTION_START)))

// The scene step: the manager's handler, object list 2's draw, the two character updates, the
// camera's matrices and the camera vector's copy.
#define SCENE_STEP(N)                                              \
  reg(R_A0) = psp_load_u32(PLAYER_MANAGER_PTR);                    \
  KIT_CALL_NOADDR(N##1, eboot::player_manager_run_handler);        \
  reg(R_A0) = psp_load_u32(PLAYER_MANAGER_PTR);                    \
  KIT_CALL_NOADDR(N##2, eboot::model_objects_list2_draw);          \
  reg(R_A0) = psp_load_u32(PLAYER_MANAGER_PTR);                    \
  KIT_CALL_NOADDR(N##3, eboot::player_manager_update_active);      \
  reg(R_A0) = psp_load_u32(PLAYER_MANAGER_PTR);                    \
  KIT_CALL_NOADDR(N##4, eboot::player_manager_update_flagged);     \
  reg(R_A0) = psp_load_u32(CAMERA_PTR);                            \
  KIT_CALL_NOADDR(N##5, eboot::camera_compute_matrices);           \
  reg(R_A0) = psp_load_u32(LIGHT_SET_PTR);                         \
  KIT_CALL_NOADDR(N##6, eboot::lighting_camera_light_set)

// 0x09a6b100 arcade_player_spawn_step: a0 the task; one build step of the current entry's next
// slot; v0 1 once the slot counter has reached the number of slots to build. 16-byte frame,
// ra +12, s0 +8 (the task).
constexpr kit::frame_layout ARCADE_PLAYER_SPAWN_STEP_FRAME{16, {{R_RA, 12}, {R_S0, 8}}};
KIT_BODY(arcade_player_spawn_step) {
  KIT_ENTER(arcade_player_spawn_step);
  KIT_FRAME_OPEN(ARCADE_PLAYER_SPAWN_STEP_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_A1) = kit::sext8(psp_load_u8(kit::add(reg(R_S0), ARCADE_TASK_SPAWN_SLOT)));
  KIT_CALL_NOADDR(1, arcade_player_spawn);
  reg(R_V1) = psp_load_u8(kit::add(reg(R_S0), ARCADE_TASK_SPAWN_SLOT));
  if (reg(R_V0) != 0) {
    reg(R_V1) = kit::add(reg(R_V1), 1) & 0xFF;
    psp_store_u8(kit::add(reg(R_S0), ARCADE_TASK_SPAWN_SLOT), reg(R_V1));
  }
  reg(R_V0) = kit::slt(kit::sext8(reg(R_V1)), kit::sext8(psp_load_u8(kit::add(reg(R_S0), ARCADE_TASK_SPAWN_COUNT)))) ^ 1;
  KIT_FRAME_RETURN();
}

// 0x09a6b150 arcade_player_spawn: a0 the task, a1 the slot (low byte, signed); v0 1 when the
// slot's character was made, 0 while its resources still load. The slot's record takes the
// loadout's equipment and the own character's looks. 32-byte frame: ra +28, s3 +24, s2 +20, s1
// +16, s0 +12; s1 the slot, s2 the record + 16, s3 the loadout; s0 walks the record during the
// piece loop (0x09a6b250) and holds the character after it.
constexpr kit::frame_layout ARCADE_PLAYER_SPAWN_FRAME{32, {{R_RA, 28}, {R_S3, 24}, {R_S2, 20}, {R_S1, 16}, {R_S0, 12}}};
KIT_ENTRIES(arcade_player_spawn, inner(0x09a6b250));
KIT_BODY(arcade_player_spawn) {
  KIT_BEGIN(arcade_player_spawn);
  KIT_FRAME_OPEN(ARCADE_PLAYER_SPAWN_FRAME);
  reg(R_S1) = kit::sext8(reg(R_A1) & 0xFF);
  reg(R_S2) = kit::add(kit::add(psp_load_u32(GAME_STATE_PTR), GAME_STATE_PLAYER_RECORDS),
                       kit::add(kit::mul(reg(R_S1), PLAYER_RECORD_SIZE), PLAYER_RECORD_LOOKS));
  reg(R_A1) = psp_load_u16(kit::add(reg(R_A0), ARCADE_TASK_ENTRY_ID));
  KIT_CALL_NOADDR(1, arcade_entry_data);
  reg(R_S3) = kit::add(reg(R_V0), kit::mul(reg(R_S1), ARCADE_LOADOUT_SIZE));
  {
    const u32 state = psp_load_u32(GAME_STATE_PTR);
    const u32 record = kit::sub(reg(R_S2), PLAYER_RECORD_LOOKS);
    const u32 loadout = reg(R_S3);
    psp_store_u8(kit::add(record, PLAYER_RECORD_IN_USE), 1);
    psp_store_u8(kit::add(record, PLAYER_RECORD_LOOKS), psp_load_u8(kit::add(state, GAME_STATE_CHARACTER + CHARACTER_RECORD_LOOKS)));
    psp_store_u8(kit::add(record, PLAYER_RECORD_PROFILE), psp_load_u8(kit::add(state, GAME_STATE_CHARACTER + CHARACTER_RECORD_PROFILE_VALUE_B)));
    psp_store_u8(kit::add(record, PLAYER_RECORD_PROFILE + 1),
                 psp_load_u8(kit::add(state, GAME_STATE_CHARACTER + CHARACTER_RECORD_PROFILE_VALUE_MID)));
    psp_store_u8(kit::add(record, PLAYER_RECORD_PROFILE + 2), psp_load_u8(kit::add(state, GAME_STATE_CHARACTER + CHARACTER_RECORD_PROFILE_VALUE_A)));
    psp_store_u32(kit::add(record, PLAYER_RECORD_PROFILE_COLOUR),
                  psp_load_u32(kit::add(state, GAME_STATE_CHARACTER + CHARACTER_RECORD_PROFILE_COLOUR)));
    // Equipment record 0: two bytes, then five halfwords.
    const u32 to = kit::add(record, PLAYER_RECORD_EQUIPMENT), from = kit::add(loadout, ARCADE_LOADOUT_EQUIPMENT);
    psp_store_u8(to, psp_load_u8(from));
    psp_store_u8(kit::add(to, 1), psp_load_u8(kit::add(from, 1)));
    for (u32 h = 2; h < PLAYER_RECORD_EQUIPMENT_SIZE; h += 2)
      psp_store_u16(kit::add(to, h), psp_load_u16(kit::add(from, h)));
  }
  // The piece loop's registers: a0 the loadout + 12 k, s0 the record + 16 + 12 k, v0 the record
  // + 16 + 4 k, v1 4 k, a1 k, a2 the upper half of the GameState word's address.
  reg(R_A0) = reg(R_S3);
  reg(R_S0) = reg(R_S2);
  reg(R_V0) = reg(R_S2);
  reg(R_V1) = 0;
  reg(R_A1) = 0;
  reg(R_A2) = GAME_STATE_PTR_UPPER;
  KIT_LABEL(0x09a6b250);  // arcade_player_spawn_pieces
  do {
    {
      const u32 to = kit::add(kit::add(reg(R_S0), PLAYER_RECORD_EQUIPMENT - PLAYER_RECORD_LOOKS),
                              PLAYER_RECORD_EQUIPMENT_SIZE);
      const u32 from = kit::add(kit::add(reg(R_A0), ARCADE_LOADOUT_EQUIPMENT), PLAYER_RECORD_EQUIPMENT_SIZE);
      psp_store_u8(to, psp_load_u8(from));
      psp_store_u8(kit::add(to, 1), psp_load_u8(kit::add(from, 1)));
      for (u32 h = 2; h < PLAYER_RECORD_EQUIPMENT_SIZE; h += 2)
        psp_store_u16(kit::add(to, h), psp_load_u16(kit::add(from, h)));
      const u32 colours = kit::add(kit::add(psp_load_u32(kit::sub(reg(R_A2), GAME_STATE_PTR_UPPER - GAME_STATE_PTR)),
                                            GAME_STATE_LOCAL_COLOURS), reg(R_V1));
      const u32 into = kit::add(kit::add(reg(R_V0), PLAYER_RECORD_COLOURS - PLAYER_RECORD_LOOKS), 0);
      for (u32 b = 0; b < 4; ++b) psp_store_u8(kit::add(into, b), psp_load_u8(kit::add(colours, b)));
    }
    reg(R_A1) = kit::add(reg(R_A1), 1);
    reg(R_A0) = kit::add(reg(R_A0), PLAYER_RECORD_EQUIPMENT_SIZE);
    reg(R_S0) = kit::add(reg(R_S0), PLAYER_RECORD_EQUIPMENT_SIZE);
    reg(R_V0) = kit::add(reg(R_V0), 4);
    reg(R_V1) = kit::add(reg(R_V1), 4);
  } while (kit::slt(reg(R_A1), PRESET_SLOTS) != 0);
  reg(R_A0) = psp_load_u32(PLAYER_MANAGER_PTR);
  reg(R_A1) = reg(R_S1);
  KIT_CALL_NOADDR(2, eboot::player_slot_model_load_step);
  if ((reg(R_V0) & 0xFF) != 1) {
    reg(R_V0) = 0;
    goto out;
  }
  reg(R_A0) = psp_load_u32(PLAYER_MANAGER_PTR);
  reg(R_A1) = reg(R_S1);
  KIT_CALL_NOADDR(3, eboot::player_character_create);
  reg(R_S0) = reg(R_V0);
  reg(R_V0) = 1;
  // A character that could not be allocated has no motion, flags or equipment state to set;
  // the slot counts as built, as the caller would otherwise retry a load that has finished.
  if (reg(R_S0) == 0) goto out;
  MOTION_START_CALLS(4, R_S0, 1);
  psp_store_u32(kit::add(reg(R_S0), PLAYER_CHARACTER_OBJECT_FLAGS),
                psp_load_u32(kit::add(reg(R_S0), PLAYER_CHARACTER_OBJECT_FLAGS)) | PLAYER_CHARACTER_OBJECT_HIDDEN_4);
  reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
  reg(R_A1) = reg(R_S1);
  reg(R_A2) = PART_FOR_EQUIPMENT_STATE;
  KIT_CALL_NOADDR(5, eboot::player_record140_dispatch);
  psp_store_u16(kit::add(reg(R_S0), PLAYER_CHARACTER_PART2_VALUE), reg(R_V0));
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(6, eboot::character_joint_chains_setup);
  reg(R_V0) = 1;
out:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a6afe0 arcade_camera_preset_set: a1 the view (low byte, 0 menus or 1 preview; others
// change nothing). The camera stands at the own character's position plus the view's offsets.
// 48-byte frame: ra +12, s0 +8 (the view); the look-at point at +16, the position at +32.
constexpr kit::frame_layout ARCADE_CAMERA_PRESET_SET_FRAME{48, {{R_RA, 12}, {R_S0, 8}}};
KIT_BODY(arcade_camera_preset_set) {
  KIT_ENTER(arcade_camera_preset_set);
  KIT_FRAME_OPEN(ARCADE_CAMERA_PRESET_SET_FRAME);
  reg(R_S0) = reg(R_A1) & 0xFF;
  if (reg(R_S0) == VIEW_MENU || reg(R_S0) == VIEW_PREVIEW) {
    KIT_CALL_NOADDR_WITH(1, eboot::player_table_get, psp_load_u32(PLAYER_MANAGER_PTR), OWN_SLOT);
    // Without the own character there is no position to stand the camera by: it is left as it is.
    if (reg(R_V0) != 0) {
      for (u32 i = 0; i < 16; i += 4) {
        const f32 at = psp_load_float(kit::add(kit::add(reg(R_V0), PLAYER_CHARACTER_POSITION_QUAD), i));
        psp_store_float(stack(16 + i),
                        at + psp_load_float(kit::add(kit::add(ARCADE_CAMERA_TARGET_OFFSETS, kit::sll(reg(R_S0), 4)), i)));
        psp_store_float(stack(32 + i),
                        at + psp_load_float(kit::add(kit::add(ARCADE_CAMERA_OFFSETS, kit::sll(reg(R_S0), 4)), i)));
      }
      reg(R_A0) = psp_load_u32(CAMERA_PTR);
      reg(R_A1) = stack(32);
      reg(R_A2) = stack(16);
      guest_regs.f[12] = psp_load_float(ARCADE_CAMERA_PARAMETER);
      KIT_CALL_NOADDR(2, eboot::camera_set_and_compute);
    }
  }
  KIT_FRAME_RETURN();
}

// 0x09a6cf20 arcade_scene_update: the own character back on its standing motion unless it is
// held or closing a menu (motion 699), then the scene step. 16-byte frame, ra +12, s0 +8 (the
// character).
constexpr kit::frame_layout ARCADE_SCENE_UPDATE_FRAME{16, {{R_RA, 12}, {R_S0, 8}}};
KIT_BODY(arcade_scene_update) {
  KIT_ENTER(arcade_scene_update);
  KIT_FRAME_OPEN(ARCADE_SCENE_UPDATE_FRAME);
  KIT_CALL_NOADDR_WITH(1, eboot::player_table_get, psp_load_u32(PLAYER_MANAGER_PTR), OWN_SLOT);
  reg(R_S0) = reg(R_V0);
  // An empty slot 5 has no motion to keep; the scene step still runs.
  if (reg(R_S0) != 0 && (psp_load_u16(kit::add(reg(R_S0), PLAYER_CHARACTER_LAYER0_FLAGS)) & MOTION_HELD_BIT) == 0 &&
      psp_load_u16(kit::add(reg(R_S0), PLAYER_CHARACTER_MOTION_ID)) != MOTION_MENU_CLOSE) {
    MOTION_START_CALLS(2, R_S0, MOTION_STAND);
  }
  SCENE_STEP(3);
  KIT_FRAME_RETURN();
}

// 0x09a6cff0 arcade_char_preview_update: a0 the task; turns the preview, shows the chosen
// slot's character and hides the others (0x09a6d014 arcade_char_preview_players, s1 the task,
// s0 the slot), blinks the empty-slot notice, then the scene step. 16-byte frame: ra +12, s1
// +8, s0 +4.
constexpr kit::frame_layout ARCADE_CHAR_PREVIEW_UPDATE_FRAME{16, {{R_RA, 12}, {R_S1, 8}, {R_S0, 4}}};
KIT_ENTRIES(arcade_char_preview_update, inner(0x09a6d014));
KIT_BODY(arcade_char_preview_update) {
  KIT_BEGIN(arcade_char_preview_update);
  KIT_FRAME_OPEN(ARCADE_CHAR_PREVIEW_UPDATE_FRAME);
  reg(R_S1) = reg(R_A0);
  psp_store_u32(kit::add(reg(R_S1), ARCADE_TASK_PREVIEW_ANGLE),
                kit::add(psp_load_u32(kit::add(reg(R_S1), ARCADE_TASK_PREVIEW_ANGLE)), PREVIEW_STEP));
  reg(R_S0) = 0;
  KIT_LABEL(0x09a6d014);  // arcade_char_preview_players
  do {
    KIT_CALL_NOADDR_WITH(1, eboot::player_table_get, psp_load_u32(PLAYER_MANAGER_PTR), reg(R_S0));
    if (kit::sext8(psp_load_u8(kit::add(reg(R_S1), ARCADE_TASK_CHAR_SLOT))) == reg(R_S0)) {
      if (reg(R_V0) != 0) {
        psp_store_u32(kit::add(reg(R_V0), PLAYER_CHARACTER_OBJECT_FLAGS),
                      psp_load_u32(kit::add(reg(R_V0), PLAYER_CHARACTER_OBJECT_FLAGS)) & ~PLAYER_CHARACTER_OBJECT_HIDDEN_4);
        psp_store_u32(kit::add(reg(R_V0), PLAYER_CHARACTER_YAW), psp_load_u32(kit::add(reg(R_S1), ARCADE_TASK_PREVIEW_ANGLE)));
      } else if ((psp_load_u32(kit::add(psp_load_u32(WORK_AREA_PTR), WORK_AREA_FRAME_COUNTER)) & NOTICE_BLINK_BIT) != 0 &&
                 psp_load_u8(kit::add(reg(R_S1), ARCADE_TASK_LOAD_REQUEST)) != 0) {
        reg(R_A0) = psp_load_u32(TEXT_SYSTEM_PTR);
        reg(R_A1) = TEXT_SIZE;
        reg(R_A2) = TEXT_SIZE;
        KIT_CALL_NOADDR(2, eboot::text_set_attr_pair);
        reg(R_A0) = reg(R_S1);
        reg(R_A1) = psp_load_u16(kit::add(ARCADE_MSG_IDS, 2 * ARCADE_MSG_IDS_EMPTY_SLOT));
        KIT_CALL_NOADDR(3, arcade_msg_text);
        reg(R_A3) = reg(R_V0);
        reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);
        reg(R_A1) = NOTICE_X;
        reg(R_A2) = NOTICE_Y;
        reg(R_T0) = TEXT_SIZE;
        reg(R_T1) = LINE_STEP;
        KIT_CALL_NOADDR(4, eboot::ui_text_block_centred_draw);
      }
    } else if (reg(R_V0) != 0) {
      psp_store_u32(kit::add(reg(R_V0), PLAYER_CHARACTER_OBJECT_FLAGS),
                    psp_load_u32(kit::add(reg(R_V0), PLAYER_CHARACTER_OBJECT_FLAGS)) | PLAYER_CHARACTER_OBJECT_HIDDEN_4);
    }
    reg(R_S0) = kit::add(reg(R_S0), 1);
  } while (kit::slt(reg(R_S0), PRESET_SLOTS) != 0);
  SCENE_STEP(5);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a6d748 arcade_char_preview_begin: a0 the task; hides the own character, holds the fade
// (its state kept at +48, 0 while the preview runs), starts the turn at 0 and takes camera
// view 1. 16-byte frame, ra +12, s0 +8 (the task).
constexpr kit::frame_layout ARCADE_CHAR_PREVIEW_BEGIN_FRAME{16, {{R_RA, 12}, {R_S0, 8}}};
KIT_BODY(arcade_char_preview_begin) {
  KIT_ENTER(arcade_char_preview_begin);
  KIT_FRAME_OPEN(ARCADE_CHAR_PREVIEW_BEGIN_FRAME);
  reg(R_S0) = reg(R_A0);
  KIT_CALL_NOADDR_WITH(1, eboot::player_table_get, psp_load_u32(PLAYER_MANAGER_PTR), OWN_SLOT);
  if (reg(R_V0) != 0) {  // the own character is there whenever a screen runs
    psp_store_u32(kit::add(reg(R_V0), PLAYER_CHARACTER_OBJECT_FLAGS),
                  psp_load_u32(kit::add(reg(R_V0), PLAYER_CHARACTER_OBJECT_FLAGS)) | PLAYER_CHARACTER_OBJECT_HIDDEN_4);
  }
  reg(R_V1) = psp_load_u32(SCREEN_FADE_PTR);
  psp_store_u32(kit::add(reg(R_V1), SCREEN_FADE_PARKED_STATE), psp_load_u32(kit::add(reg(R_V1), SCREEN_FADE_STATE)));
  psp_store_u32(kit::add(reg(R_V1), SCREEN_FADE_STATE), 0);
  psp_store_u32(kit::add(reg(R_S0), ARCADE_TASK_PREVIEW_ANGLE), 0);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = VIEW_PREVIEW;
  KIT_CALL_NOADDR(2, arcade_camera_preset_set);
  KIT_FRAME_RETURN();
}

// 0x09a6d600 arcade_char_preview_end: a0 the task; removes the characters of slots 0 to 4 (the
// loop 0x09a6d618 arcade_char_preview_end_loop, s1 the task, s0 the slot), puts the own
// character back on its standing motion, takes camera view 0 and frees blocks 17 and 23 where
// present. 16-byte frame: ra +12, s1 +8, s0 +4.
constexpr kit::frame_layout ARCADE_CHAR_PREVIEW_END_FRAME{16, {{R_RA, 12}, {R_S1, 8}, {R_S0, 4}}};
KIT_ENTRIES(arcade_char_preview_end, inner(0x09a6d618));
KIT_BODY(arcade_char_preview_end) {
  KIT_BEGIN(arcade_char_preview_end);
  KIT_FRAME_OPEN(ARCADE_CHAR_PREVIEW_END_FRAME);
  reg(R_S1) = reg(R_A0);
  reg(R_S0) = 0;
  KIT_LABEL(0x09a6d618);  // arcade_char_preview_end_loop
  do {
    reg(R_A0) = psp_load_u32(PLAYER_MANAGER_PTR);
    reg(R_A1) = reg(R_S0);
    KIT_CALL_NOADDR(1, eboot::player_manager_remove);
    KIT_CALL_NOADDR_WITH(2, eboot::player_table_get, psp_load_u32(PLAYER_MANAGER_PTR), reg(R_S0));
    if (reg(R_V0) != 0) {
      psp_store_u32(kit::add(reg(R_V0), PLAYER_CHARACTER_OBJECT_FLAGS),
                    psp_load_u32(kit::add(reg(R_V0), PLAYER_CHARACTER_OBJECT_FLAGS)) | PLAYER_CHARACTER_OBJECT_HIDDEN_4);
      reg(R_A0) = psp_load_u32(PLAYER_MANAGER_PTR);
      reg(R_A1) = reg(R_S0);
      KIT_CALL_NOADDR(3, eboot::player_character_remove);
    }
    reg(R_S0) = kit::add(reg(R_S0), 1);
  } while (kit::slt(reg(R_S0), PRESET_SLOTS) != 0);
  KIT_CALL_NOADDR_WITH(4, eboot::player_table_get, psp_load_u32(PLAYER_MANAGER_PTR), OWN_SLOT);
  reg(R_S0) = reg(R_V0);
  if (reg(R_S0) != 0) {
    MOTION_START_CALLS(5, R_S0, MOTION_STAND);
    psp_store_u32(kit::add(reg(R_S0), PLAYER_CHARACTER_OBJECT_FLAGS),
                  psp_load_u32(kit::add(reg(R_S0), PLAYER_CHARACTER_OBJECT_FLAGS)) & ~PLAYER_CHARACTER_OBJECT_HIDDEN_4);
  }
  reg(R_A0) = reg(R_S1);
  reg(R_A1) = VIEW_MENU;
  KIT_CALL_NOADDR(6, arcade_camera_preset_set);
  for (reg(R_S0) = PREVIEW_BUFFER_BLOCK;; reg(R_S0) = PREVIEW_EXTRA_BLOCK) {
    reg(R_A0) = psp_load_u32(RESOURCE_REGISTRY_PTR);
    reg(R_A1) = reg(R_S0);
    KIT_CALL_NOADDR(7, eboot::res_registry_find);
    if (reg(R_V0) != 0) {
      reg(R_A0) = psp_load_u32(RESOURCE_REGISTRY_PTR);
      reg(R_A1) = reg(R_S0);
      KIT_CALL_NOADDR(8, eboot::res_registry_free_id);
    }
    if (reg(R_S0) == PREVIEW_EXTRA_BLOCK) break;
  }
  reg(R_A0) = psp_load_u32(PLAY_STATE_PTR);
  KIT_CALL_NOADDR(9, eboot::quest_data_load_reset);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a6e220 arcade_own_char_motion_play: a1 the motion; started on the own character.
// 16-byte frame: ra +12, s1 +8 (the motion), s0 +4 (the character).
constexpr kit::frame_layout ARCADE_OWN_CHAR_MOTION_PLAY_FRAME{16, {{R_RA, 12}, {R_S1, 8}, {R_S0, 4}}};
KIT_BODY(arcade_own_char_motion_play) {
  KIT_ENTER(arcade_own_char_motion_play);
  KIT_FRAME_OPEN(ARCADE_OWN_CHAR_MOTION_PLAY_FRAME);
  reg(R_S1) = reg(R_A1);
  KIT_CALL_NOADDR_WITH(1, eboot::player_table_get, psp_load_u32(PLAYER_MANAGER_PTR), OWN_SLOT);
  reg(R_S0) = reg(R_V0);
  if (reg(R_S0) != 0) {  // the own character is there whenever a screen runs
    MOTION_START_CALLS(2, R_S0, reg(R_S1));
  }
  KIT_FRAME_RETURN();
}

}  // namespace game::arcade_task
