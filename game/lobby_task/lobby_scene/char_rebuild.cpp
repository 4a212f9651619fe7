// The character queue's requests that reload player 0's models: the rebuild of all parts (a step
// machine whose cases a table of the overlay's data chooses, loading into the staging slots of
// group 1 and then swapping them in), and the change of one part or of the item model.
// Game thread only; none of it runs while a file read is pending.
#include "game/kit/prelude.h"

#include "kit_gen/lobby_task.h"

#include "game_records/eboot/model_memory.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/character_record.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/model_object.h"
#include "game_records/eboot/player_character.h"
#include "game_records/lobby_task/char_queue.h"
#include "game_records/lobby_task/char_request.h"
#include "game_records/lobby_task/globals.h"
#include "game_records/eboot/part_base_row.h"

namespace game::lobby_task {

using kit::reg;

namespace {

constexpr u32 STEPS = 24;
constexpr u32 LOADED = 3;
constexpr u32 NO_MODEL = 0xFFFF;
constexpr u32 GROUP_SLOTS = 8;
constexpr u32 STAGING = 1;             // player group 1: slots 8..15
constexpr u32 ITEM_SLOT = 6;
constexpr u32 ITEM_MODEL_BASE = 3408;  // resource id of item model 0
constexpr u32 HIDE_FLAG = 0x4;         // of PLAYER_CHARACTER_OBJECT_FLAGS
constexpr u32 APPLY_PART = 2;
// The own character record at GameState + GAME_STATE_CHARACTER, kept in s1: its byte the part
// loader takes and its 4-byte item record.
constexpr u32 OWN_CLASS = GAME_STATE_CHARACTER + CHARACTER_RECORD_LOOKS - GAME_STATE_CHARACTER;
constexpr u32 OWN_ITEM = GAME_STATE_CHARACTER + CHARACTER_RECORD_EQUIPMENT - GAME_STATE_CHARACTER;

u32 state() { return psp_load_u32(GAME_STATE_PTR); }
u32 models() { return psp_load_u32(MEMORY_OBJECT_PTR); }
u32 players() { return psp_load_u32(PLAYER_MANAGER_PTR); }

// The model slot s holds: its id when loaded, else none.
u32 loaded_id(u32 slot) {
  const u32 pool = models();
  if (psp_load_u8(pool + MODEL_MEMORY_SLOT_STATE + slot) != LOADED) return NO_MODEL;
  return psp_load_u16(pool + MODEL_MEMORY_SLOT_FILE + 2 * slot);
}

u32 base_entry(u32 table, u32 row, u32 part) {
  return psp_load_u16(table + PART_BASE_ROW_SIZE * row + PART_BASE_ROW_MODEL_IDS + 2 * part);
}

}  // namespace

// The frame of char_queue_do_rebuild, 48 bytes (ours): s0..s7 at +0..+28, ra +32, the slots'
// loaded ids at +36 (group 0) and +40 (group 1). s0 the queue, s1 GameState + 1184, s4 player 0;
// the cases keep the part in s2, the "already in group 0" answer in s3 and model(k)'s variant,
// code and value in s5, s6, s7.
constexpr u32 CUR0 = 36, CUR1 = 40;

// v0 = model(k) for the part k in s2, worked out from the own character's data.
#define WANTED_PART_MODEL(N)                                                                 \
  do {                                                                                       \
    reg(R_A0) = state();                                                                     \
    reg(R_A1) = reg(R_S2);                                                                   \
    KIT_CALL_NOADDR(N##1, eboot::own_part_variant);                                          \
    reg(R_S5) = reg(R_V0) & 0xFF;                                                            \
    reg(R_A0) = state();                                                                     \
    KIT_CALL_NOADDR(N##2, eboot::own_model_code);                                            \
    reg(R_S6) = reg(R_V0) & 0xFF;                                                            \
    reg(R_A0) = state();                                                                     \
    reg(R_A1) = reg(R_S2);                                                                   \
    KIT_CALL_NOADDR(N##3, eboot::own_part_value);                                            \
    reg(R_S7) = reg(R_V0) & 0xFFFF;                                                          \
    reg(R_A0) = psp_load_u8(reg(R_S4) + PLAYER_CHARACTER_MOTION_SELECT);                    \
    reg(R_A1) = reg(R_S2);                                                                   \
    reg(R_A2) = reg(R_S7);                                                                   \
    reg(R_A3) = reg(R_S6);                                                                   \
    reg(R_T0) = psp_load_u8(reg(R_S4) + PLAYER_CHARACTER_PART_LOAD_BYTE);                   \
    KIT_CALL_NOADDR(N##4, eboot::part_model_id);                                             \
    {                                                                                        \
      const u32 row = psp_load_u8(reg(R_S4) + PLAYER_CHARACTER_MOTION_SELECT);              \
      const bool table_a = reg(R_S5) == 1 ||                                                 \
                           (reg(R_S5) == 0 && base_entry(PART_BASE_TABLE_B, row, reg(R_S2)) == NO_MODEL); \
      const u32 base = base_entry(table_a ? PART_BASE_TABLE_A : PART_BASE_TABLE_B, row, reg(R_S2)); \
      reg(R_V0) = kit::add(base, reg(R_V0) & 0xFFFF) & 0xFFFF;                               \
    }                                                                                        \
  } while (0)

// v0 = the wanted item model: item_model_id of the own character's item record + 3408.
#define WANTED_ITEM_MODEL(N)                                                 \
  do {                                                                       \
    reg(R_A0) = state();                                                     \
    reg(R_A1) = kit::add(reg(R_S1), OWN_ITEM);                               \
    KIT_CALL_NOADDR(N, eboot::item_model_id);                                \
    reg(R_V0) = kit::add(reg(R_V0), ITEM_MODEL_BASE) & 0xFFFF;               \
  } while (0)

#define STEP_ON(BY) \
  psp_store_u32(reg(R_S0) + CHAR_QUEUE_STEP, kit::add(psp_load_u32(reg(R_S0) + CHAR_QUEUE_STEP), (BY)))

// 0x09a7d900 char_queue_do_rebuild: the kind-3 request, a0 the queue; one case of
// REBUILD_STEP_TABLE per call, then the common exit, which sets player 0's fade byte by the step.
constexpr kit::frame_layout FRAME_OF_CHAR_QUEUE_DO_REBUILD{
    48, {{R_RA, 32}, {R_S7, 28}, {R_S6, 24}, {R_S5, 20}, {R_S4, 16}, {R_S3, 12}, {R_S2, 8}, {R_S1, 4}, {R_S0, 0}}};
KIT_ENTRIES(char_queue_do_rebuild, inner(0x09a7d974), inner(0x09a7de00), inner(0x09a7de90),
            inner(0x09a7dfc8), inner(0x09a7e00c), inner(0x09a7e018), inner(0x09a7e034),
            inner(0x09a7e168), inner(0x09a7e188), inner(0x09a7e194), inner(0x09a7e1b0),
            inner(0x09a7e1b4));
KIT_BODY(char_queue_do_rebuild) {
  KIT_BEGIN(char_queue_do_rebuild);
  KIT_FRAME_OPEN(FRAME_OF_CHAR_QUEUE_DO_REBUILD);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = kit::add(state(), GAME_STATE_CHARACTER);
  reg(R_A0) = players();
  reg(R_A1) = 0;
  KIT_CALL_NOADDR(1, eboot::player_table_get);
  reg(R_S4) = reg(R_V0);
  reg(R_A1) = psp_load_u32(reg(R_S0) + CHAR_QUEUE_STEP);
  if (reg(R_A1) >= STEPS) goto exit;
  KIT_JUMP(psp_load_u32(REBUILD_STEP_TABLE + 4 * reg(R_A1)));

  // rebuild_step_part_check, step 2k: frees a group-1 slot holding another model, and skips the
  // load when group 0 already holds the wanted one.
  KIT_LABEL(0x09a7d974);
  reg(R_S2) = kit::srl(reg(R_A1), 1);
  psp_store_u32(reg(R_SP) + CUR0, loaded_id(reg(R_S2)));
  WANTED_PART_MODEL(8);
  reg(R_S3) = reg(R_V0) == psp_load_u32(reg(R_SP) + CUR0) ? 1 : 0;
  psp_store_u32(reg(R_SP) + CUR1, loaded_id(kit::add(GROUP_SLOTS, reg(R_S2))));
  WANTED_PART_MODEL(9);
  if (reg(R_V0) != psp_load_u32(reg(R_SP) + CUR1)) {
    reg(R_A0) = players();
    reg(R_A1) = STAGING;
    reg(R_A2) = reg(R_S2);
    KIT_CALL_NOADDR(4, eboot::player_group_slot_free);
  }
  STEP_ON(reg(R_S3) != 0 ? 2 : 1);
  goto exit;

  // rebuild_step_part_load, step 2k + 1: stays until the part loader reports 1.
  KIT_LABEL(0x09a7de00);
  reg(R_S2) = kit::srl(kit::sub(reg(R_A1), 1), 1);
  reg(R_A0) = state();
  reg(R_A1) = reg(R_S2);
  KIT_CALL_NOADDR(5, eboot::own_part_value);
  reg(R_S7) = reg(R_V0) & 0xFFFF;
  reg(R_A0) = state();
  KIT_CALL_NOADDR(6, eboot::own_model_code);
  reg(R_S6) = reg(R_V0) & 0xFF;
  reg(R_A0) = state();
  reg(R_A1) = reg(R_S2);
  KIT_CALL_NOADDR(7, eboot::own_part_variant);
  reg(R_A0) = players();
  reg(R_A1) = STAGING;
  reg(R_A2) = psp_load_u8(reg(R_S1) + OWN_CLASS);
  reg(R_A3) = reg(R_S2);
  reg(R_T0) = reg(R_S7);
  reg(R_T1) = reg(R_S6);
  reg(R_T2) = psp_load_u8(reg(R_S4) + PLAYER_CHARACTER_PART_LOAD_BYTE);
  reg(R_T3) = reg(R_V0);
  KIT_CALL_NOADDR(8, eboot::player_part_load);
  if ((reg(R_V0) & 0xFF) == 1) STEP_ON(1);
  goto exit;

  // rebuild_step_item_check
  KIT_LABEL(0x09a7de90);
  psp_store_u32(reg(R_SP) + CUR0, loaded_id(ITEM_SLOT));
  WANTED_ITEM_MODEL(9);
  reg(R_S3) = reg(R_V0) == psp_load_u32(reg(R_SP) + CUR0) ? 1 : 0;
  psp_store_u32(reg(R_SP) + CUR1, loaded_id(GROUP_SLOTS + ITEM_SLOT));
  WANTED_ITEM_MODEL(10);
  if (reg(R_V0) != psp_load_u32(reg(R_SP) + CUR1)) {
    reg(R_A0) = players();
    reg(R_A1) = STAGING;
    KIT_CALL_NOADDR(11, eboot::player_group_item_free);
  }
  STEP_ON(reg(R_S3) != 0 ? 2 : 1);
  goto exit;

  // rebuild_step_item_load
  KIT_LABEL(0x09a7dfc8);
  reg(R_A0) = state();
  reg(R_A1) = kit::add(reg(R_S1), OWN_ITEM);
  KIT_CALL_NOADDR(12, eboot::item_model_id);
  reg(R_A0) = models();
  reg(R_A1) = STAGING;
  reg(R_A2) = reg(R_V0) & 0xFFFF;
  KIT_CALL_NOADDR(13, eboot::model_slot_load_item);
  if ((reg(R_V0) & 0xFF) == 1) STEP_ON(1);
  goto exit;

  // rebuild_step_skip
  KIT_LABEL(0x09a7e00c);
  STEP_ON(1);
  goto exit;

  // rebuild_step_flag4
  KIT_LABEL(0x09a7e018);
  psp_store_u32(reg(R_S4) + PLAYER_CHARACTER_OBJECT_FLAGS,
                psp_load_u32(reg(R_S4) + PLAYER_CHARACTER_OBJECT_FLAGS) | HIDE_FLAG);
  STEP_ON(1);
  goto exit;

  // rebuild_step_apply: player 0 gives up its models, group 1 is swapped into group 0, the
  // records are built from it and the derived values recomputed.
  KIT_LABEL(0x09a7e034);
  reg(R_A0) = models();
  reg(R_A1) = reg(R_S4);
  KIT_CALL_NOADDR(14, eboot::player_parts_free);
  reg(R_A0) = models();
  reg(R_A1) = reg(R_S4);
  KIT_CALL_NOADDR(15, eboot::player_item_model_free);
  reg(R_A0) = models();
  reg(R_A1) = 0;
  reg(R_A2) = STAGING;
  reg(R_A3) = 1;
  KIT_CALL_NOADDR(16, eboot::model_groups_swap);
  reg(R_A0) = models();
  reg(R_A1) = reg(R_S4);
  reg(R_A2) = 0;
  KIT_CALL_NOADDR(17, eboot::player_parts_build);
  reg(R_A0) = models();
  reg(R_A1) = reg(R_S4);
  reg(R_A2) = 0;
  KIT_CALL_NOADDR(18, eboot::player_item_model_build);
  reg(R_A0) = players();
  reg(R_A1) = STAGING;
  KIT_CALL_NOADDR(19, eboot::player_parts_release);
  reg(R_A0) = reg(R_S4);
  KIT_CALL_NOADDR(20, eboot::player_equipment_copy);
  reg(R_A0) = reg(R_S4);
  KIT_CALL_NOADDR(21, eboot::player_skill_slots_reset);
  reg(R_A0) = state();
  reg(R_A1) = APPLY_PART;
  KIT_CALL_NOADDR(22, eboot::own_part_value);
  psp_store_u16(reg(R_S4) + PLAYER_CHARACTER_PART2_VALUE, reg(R_V0) & 0xFFFF);
  reg(R_A0) = reg(R_S4);
  KIT_CALL_TO_NOADDR(23, psp_load_u32(psp_load_u32(reg(R_S4)) + PLAYER_CHARACTER_VT_SECOND_SETUP));
  reg(R_A0) = reg(R_S4);
  KIT_CALL_NOADDR(24, eboot::player_refresh_b);
  reg(R_A0) = reg(R_S4);
  KIT_CALL_NOADDR(25, eboot::actor_word1040_update);
  reg(R_A0) = state();
  reg(R_A1) = psp_load_u16(reg(R_S4) + PLAYER_CHARACTER_PLAYER_INDEX);
  KIT_CALL_NOADDR(26, eboot::game_data_record_byte97);
  psp_store_u16(reg(R_S4) + PLAYER_CHARACTER_ITEM_MODEL, reg(R_V0) & 0xFFFF);
  reg(R_A0) = reg(R_S4);
  reg(R_A1) = psp_load_u16(reg(R_S4) + PLAYER_CHARACTER_ITEM_MODEL);
  KIT_CALL_NOADDR(27, eboot::player_refresh_c);
  reg(R_A0) = reg(R_S4);
  KIT_CALL_NOADDR(28, eboot::actor_byte1554_update);
  reg(R_A0) = reg(R_S4);
  reg(R_A1) = psp_load_u8(reg(R_S4) + PLAYER_CHARACTER_STATE_BYTE);
  KIT_CALL_NOADDR(29, eboot::object_record_list_update);
  reg(R_A0) = reg(R_S4);
  reg(R_A1) = 1;
  KIT_CALL_TO_NOADDR(30, psp_load_u32(psp_load_u32(reg(R_S4)) + MODEL_OBJECT_VT_MOTION_LOOKUP));
  reg(R_A2) = reg(R_V0);
  reg(R_A0) = reg(R_S4);
  reg(R_A1) = 1;
  reg(R_A3) = 0xFFFFFFFF;
  KIT_CALL_TO_NOADDR(31, psp_load_u32(psp_load_u32(reg(R_S4)) + MODEL_OBJECT_VT_MOTION_START));
  psp_store_u32(reg(R_S4) + PLAYER_CHARACTER_LAYER_TIMER, 0);
  reg(R_A0) = reg(R_S4);
  KIT_CALL_NOADDR(32, eboot::player_refresh_d);
  STEP_ON(1);
  goto exit;

  // rebuild_step_unflag4
  KIT_LABEL(0x09a7e168);
  psp_store_u32(reg(R_S4) + PLAYER_CHARACTER_OBJECT_FLAGS,
                psp_load_u32(reg(R_S4) + PLAYER_CHARACTER_OBJECT_FLAGS) & ~HIDE_FLAG);
  STEP_ON(1);
  goto exit;

  // rebuild_step_skip_b: the step it was entered with, plus one.
  KIT_LABEL(0x09a7e188);
  psp_store_u32(reg(R_S0) + CHAR_QUEUE_STEP, kit::add(reg(R_A1), 1));
  goto exit;

  // rebuild_step_finish: the own record refreshed, the request popped (the step back to 0).
  KIT_LABEL(0x09a7e194);
  reg(R_A0) = state();
  KIT_CALL_NOADDR(33, eboot::actor_record_to_packet);
  reg(R_A0) = reg(R_S4);
  KIT_CALL_NOADDR(34, eboot::player_refresh_e);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(35, char_queue_pop);

  // The common exit: the fade byte of the step as it now stands.
exit:
  KIT_LABEL(0x09a7e1b0, 0x09a7e1b4);
  reg(R_A1) = psp_load_u32(reg(R_S0) + CHAR_QUEUE_STEP);
  psp_store_u8(reg(R_S4) + PLAYER_CHARACTER_DRAW_ALPHA, psp_load_u8(kit::add(REBUILD_FADE_TABLE, reg(R_A1))));
  KIT_FRAME_RETURN();
  KIT_END();
}

// The loaded id of staging slot 8 + k (part k) or 14 (the item model).
#define STAGED_ID(SLOT) loaded_id(kit::add(GROUP_SLOTS, (SLOT)))

// 0x09a7e1f8 char_queue_do_part: the kind-4 request, a0 the queue; compare, free, load, pop over
// several calls. 32-byte frame (ours): s0 the queue +0, s1 player 0 +4, s2 the part +8, s3 the
// variant use +12, s4 the part value +16, ra +20.
constexpr kit::frame_layout FRAME_OF_CHAR_QUEUE_DO_PART{
    32, {{R_RA, 20}, {R_S4, 16}, {R_S3, 12}, {R_S2, 8}, {R_S1, 4}, {R_S0, 0}}};
KIT_BODY(char_queue_do_part) {
  KIT_BEGIN(char_queue_do_part);
  KIT_FRAME_OPEN(FRAME_OF_CHAR_QUEUE_DO_PART);
  reg(R_S0) = reg(R_A0);
  reg(R_A0) = players();
  reg(R_A1) = 0;
  KIT_CALL_NOADDR(1, eboot::player_table_get);
  reg(R_S1) = reg(R_V0);
  reg(R_S2) = psp_load_u8(reg(R_S0) + CHAR_REQUEST_PART);
  reg(R_A0) = state();
  reg(R_A1) = psp_load_u8(reg(R_S1) + PLAYER_CHARACTER_MOTION_SELECT);
  reg(R_A2) = reg(R_S2);
  reg(R_A3) = psp_load_u16(reg(R_S0) + CHAR_REQUEST_PART_ITEM);
  KIT_CALL_NOADDR(2, eboot::game_data_vcall_b);
  reg(R_V0) &= 0xFFFF;
  if (psp_load_u16(reg(R_S0) + CHAR_REQUEST_PART_VARIANT) == 0) {
    reg(R_S3) = 0;
    reg(R_S4) = reg(R_V0);
  } else if (reg(R_V0) != 0) {
    reg(R_S3) = 1;
    reg(R_S4) = reg(R_V0);
  } else {
    reg(R_S3) = 0;
    reg(R_S4) = psp_load_u8(reg(R_S1) + PLAYER_CHARACTER_PART_DEFAULT_VALUE);
  }
  if (psp_load_u32(reg(R_S0) + CHAR_QUEUE_STEP) == 2) {
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(3, char_queue_pop);
    goto done;
  }
  if (psp_load_u32(reg(R_S0) + CHAR_QUEUE_STEP) == 1) goto load;
  if (psp_load_u32(reg(R_S0) + CHAR_QUEUE_STEP) != 0) goto done;
  reg(R_A0) = psp_load_u8(reg(R_S1) + PLAYER_CHARACTER_MOTION_SELECT);
  reg(R_A1) = reg(R_S2);
  reg(R_A2) = reg(R_S4);
  reg(R_A3) = 0;
  KIT_CALL_NOADDR(4, eboot::part_model_id);
  {
    const u32 row = psp_load_u8(reg(R_S1) + PLAYER_CHARACTER_MOTION_SELECT);
    const bool table_b = reg(R_S3) == 0 && base_entry(PART_BASE_TABLE_B, row, reg(R_S2)) != NO_MODEL;
    const u32 base = base_entry(table_b ? PART_BASE_TABLE_B : PART_BASE_TABLE_A, row, reg(R_S2));
    reg(R_V0) = kit::add(base, reg(R_V0)) & 0xFFFF;
  }
  if (reg(R_V0) == STAGED_ID(reg(R_S2))) {
    psp_store_u32(reg(R_S0) + CHAR_QUEUE_STEP, 2);
    goto done;
  }
  reg(R_A0) = players();
  reg(R_A1) = STAGING;
  reg(R_A2) = reg(R_S2);
  KIT_CALL_NOADDR(5, eboot::player_group_slot_free);
  psp_store_u32(reg(R_S0) + CHAR_QUEUE_STEP, 1);
load:
  reg(R_A0) = players();
  reg(R_A1) = STAGING;
  reg(R_A2) = psp_load_u8(reg(R_S1) + PLAYER_CHARACTER_MOTION_SELECT);
  reg(R_A3) = reg(R_S2);
  reg(R_T0) = reg(R_S4);
  reg(R_T1) = 0;
  reg(R_T2) = psp_load_u8(reg(R_S1) + PLAYER_CHARACTER_PART_LOAD_BYTE);
  reg(R_T3) = reg(R_S3);
  KIT_CALL_NOADDR(6, eboot::player_part_load);
  if (reg(R_V0) == 1) psp_store_u32(reg(R_S0) + CHAR_QUEUE_STEP, 2);
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// v0 = the item model of the kind-5 request in s0.
#define REQUESTED_ITEM_MODEL(N)                                   \
  do {                                                            \
    reg(R_A0) = state();                                          \
    reg(R_A1) = psp_load_u8(reg(R_S0) + CHAR_REQUEST_ITEM_KIND);  \
    reg(R_A2) = psp_load_u16(reg(R_S0) + CHAR_REQUEST_ITEM_ID);   \
    KIT_CALL_NOADDR(N, eboot::game_data_leaf_12101);              \
    reg(R_V0) &= 0xFFFF;                                          \
  } while (0)

// 0x09a7e498 char_queue_do_item: the kind-5 request, a0 the queue. 16-byte frame (ours): s0 the
// queue +0, ra +4.
constexpr kit::frame_layout FRAME_OF_CHAR_QUEUE_DO_ITEM{16, {{R_RA, 4}, {R_S0, 0}}};
KIT_BODY(char_queue_do_item) {
  KIT_BEGIN(char_queue_do_item);
  KIT_FRAME_OPEN(FRAME_OF_CHAR_QUEUE_DO_ITEM);
  reg(R_S0) = reg(R_A0);
  if (psp_load_u32(reg(R_S0) + CHAR_QUEUE_STEP) == 0) {
    REQUESTED_ITEM_MODEL(1);
    if ((kit::add(reg(R_V0), ITEM_MODEL_BASE) & 0xFFFF) == STAGED_ID(ITEM_SLOT)) {
      psp_store_u32(reg(R_S0) + CHAR_QUEUE_STEP, 2);
      goto done;
    }
    reg(R_A0) = players();
    reg(R_A1) = STAGING;
    KIT_CALL_NOADDR(2, eboot::player_group_item_free);
    psp_store_u32(reg(R_S0) + CHAR_QUEUE_STEP, 1);
  } else if (psp_load_u32(reg(R_S0) + CHAR_QUEUE_STEP) == 2) {
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(3, char_queue_pop);
    goto done;
  } else if (psp_load_u32(reg(R_S0) + CHAR_QUEUE_STEP) != 1) {
    goto done;
  }
  REQUESTED_ITEM_MODEL(4);
  reg(R_A0) = models();
  reg(R_A1) = STAGING;
  reg(R_A2) = reg(R_V0);
  KIT_CALL_NOADDR(5, eboot::model_slot_load_item);
  if (reg(R_V0) == 1) psp_store_u32(reg(R_S0) + CHAR_QUEUE_STEP, 2);
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::lobby_task
