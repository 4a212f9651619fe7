// The player character's set-action operation, which records a new action pair and resets the
// per-action state, and the load of its two kind bytes. Main thread only, while the task overlay
// is loaded.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game/game_task/object_fields/player_character.h"
#include "host/core/game_hooks.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/player_character.h"
#include "game_records/game_task/globals.h"

namespace game::game_task {
namespace {

constexpr u32 RANDOM_STREAM = 1;

constexpr u32 FLAG_KEEP = 0x1;            // keep the aim fields and +1662; neutral through update_b
constexpr u32 FLAG_NO_REPORT = 0x2;
constexpr u32 FLAG_REPORT_6 = 0x10;
constexpr u32 FLAG_HIGH_RANDOM = 0x20;
constexpr u32 MODEL_FLAGS_KEPT = 0x80100;
constexpr u32 GROUP_UNLOCKED = 4;         // the only group a locked local character takes

}  // namespace

// 0x09a67530 pc_set_action: a0 = character, a1 = group, a2 = number, a3 = flags. The character in
// s0, the flags in s1.
constexpr kit::frame_layout PC_SET_ACTION_FRAME{32, {{R_RA, 28}, {R_S1, 4}, {R_S0, 0}}};
KIT_BODY(pc_set_action) {
  KIT_BEGIN(pc_set_action);
  if (pc_is_local(reg(R_A0)) && psp_load_u8(reg(R_A0) + PLAYER_CHARACTER_START_MODE) != 0 &&
      (reg(R_A1) & 0xFFFF) != GROUP_UNLOCKED) {
    KIT_RETURN();
  }
  KIT_FRAME_OPEN(PC_SET_ACTION_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A3);
  psp_store_u8(reg(R_S0) + PLAYER_CHARACTER_PREVIOUS_SET, psp_load_u8(reg(R_S0) + PLAYER_CHARACTER_ACTION_GROUP));
  psp_store_u8(reg(R_S0) + PLAYER_CHARACTER_PREVIOUS_NUMBER, psp_load_u8(reg(R_S0) + PLAYER_CHARACTER_ACTION_NUMBER));
  psp_store_u8(reg(R_S0) + PLAYER_CHARACTER_ACTION_GROUP, reg(R_A1));
  psp_store_u8(reg(R_S0) + PLAYER_CHARACTER_ACTION_NUMBER, reg(R_A2));
  for (u32 i = 0; i < 3; ++i) psp_store_u8(reg(R_S0) + PLAYER_CHARACTER_ACTION_STEP + i, 0);
  reg(R_A0) = psp_load_u32(WORK_AREA_PTR);
  reg(R_A1) = RANDOM_STREAM;
  KIT_CALL_NOADDR(1, eboot::random16);
  if (reg(R_S1) & FLAG_HIGH_RANDOM) {
    psp_store_u16(reg(R_S0) + PLAYER_CHARACTER_HALF_802,
                  (reg(R_V0) & 0xFF00) | (psp_load_u16(reg(R_S0) + PLAYER_CHARACTER_HALF_802) & 0xFF));
  } else {
    psp_store_u16(reg(R_S0) + PLAYER_CHARACTER_HALF_802, reg(R_V0));
  }
  psp_store_u32(reg(R_S0) + PLAYER_CHARACTER_ACTION_FLAGS, psp_load_u32(reg(R_S0) + PLAYER_CHARACTER_ACTION_FLAGS) & ~PLAYER_CHARACTER_ACT_STARTED);
  psp_store_float(reg(R_S0) + PLAYER_CHARACTER_FACTOR_1692, 1.0f);
  if ((reg(R_S1) & FLAG_KEEP) == 0) {
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(2, cx_object_reset_427);
    psp_store_u8(reg(R_S0) + PLAYER_CHARACTER_BLEND_SELECTOR, 0);
  }
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(3, pc_kind_bytes_load);
  if (psp_load_u8(reg(R_S0) + PLAYER_CHARACTER_ACTION_GROUP) == 2) {
    psp_store_u32(reg(R_S0) + PLAYER_CHARACTER_MAIN_FLAGS, psp_load_u32(reg(R_S0) + PLAYER_CHARACTER_MAIN_FLAGS) & ~PLAYER_CHARACTER_MAIN_BIT_800);
  }
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = 0;
  KIT_CALL_NOADDR(4, eboot::actor_layer_motion_timer_update);
  psp_store_u32(reg(R_S0) + PLAYER_CHARACTER_MODEL_FLAGS_LO, psp_load_u32(reg(R_S0) + PLAYER_CHARACTER_MODEL_FLAGS_LO) & MODEL_FLAGS_KEPT);
  psp_store_u32(reg(R_S0) + PLAYER_CHARACTER_MODEL_FLAGS_HI, 0);
  {
    const f32 step = fps60_enabled() ? 1.0f : 2.0f;
    psp_store_float(reg(R_S0) + PLAYER_CHARACTER_LAYER0_STEP, step);
    psp_store_float(reg(R_S0) + PLAYER_CHARACTER_LAYER1_STEP, step);
  }
  if (pc_is_local(reg(R_S0))) {
    if ((reg(R_S1) & FLAG_NO_REPORT) == 0) {
      reg(R_A0) = reg(R_S0);
      reg(R_A1) = (reg(R_S1) & FLAG_REPORT_6) ? 6 : 1;
      reg(R_A2) = reg(R_S1);
      reg(R_A3) = 0;
      reg(R_T0) = 0;
      KIT_CALL_TO_NOADDR(5, psp_load_u32(psp_load_u32(reg(R_S0)) + PLAYER_CHARACTER_VT_STATE_REPORT));
    }
  } else {
    // A remote character told to go neutral returns by itself, without a report.
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = 0;
    reg(R_A2) = 0;
    KIT_CALL_NOADDR(6, eboot::actor_byte_pair_equals);
    if (reg(R_V0) != 0) {
      reg(R_A0) = reg(R_S0);
      reg(R_A1) = 0;
      reg(R_A2) = 4;
      reg(R_A3) = 0;
      if (reg(R_S1) & FLAG_KEEP) {
        KIT_CALL_NOADDR(7, cx_object_update_b);
      } else {
        KIT_CALL_NOADDR(8, cx_object_update);
      }
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a68118 pc_kind_bytes_load: a0 = character. The kind's two bytes from the overlay's table;
// kind 7 with a running +1552 and kind 3 with bit 0x20 of +4380 override them.
KIT_BODY(pc_kind_bytes_load) {
  KIT_ENTER(pc_kind_bytes_load);
  const u32 pc = reg(R_A0);
  const u32 kind = psp_load_u8(pc + PLAYER_CHARACTER_KIND);
  psp_store_u8(pc + PLAYER_CHARACTER_PROFILE_PAIR, psp_load_u8(KIND_BYTE_TABLE + 2 * kind));
  psp_store_u8(pc + PLAYER_CHARACTER_SECOND_PERCENT, psp_load_u8(KIND_BYTE_TABLE + 2 * kind + 1));
  if (kind == 7 && psp_load_u16(pc + PLAYER_CHARACTER_KIND7_SWITCH) != 0) psp_store_u8(pc + PLAYER_CHARACTER_PROFILE_PAIR, 112);
  if (kind == 3 && (psp_load_u32(pc + PLAYER_CHARACTER_QUEST_FLAGS) & PLAYER_CHARACTER_QUEST_KIND3_BYTES)) {
    psp_store_u8(pc + PLAYER_CHARACTER_PROFILE_PAIR, 112);
    psp_store_u8(pc + PLAYER_CHARACTER_SECOND_PERCENT, 81);
  }
  KIT_RETURN();
}

}  // namespace game::game_task
