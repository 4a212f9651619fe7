// The em83 monster's ties to the actor core's action system: the per-frame run of the current
// action through its group's step dispatcher, the monster's action-change method with the
// em83-specific preparation by group, and the kind set-up. Main thread only, while em83 holds the
// monster slot.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/game_task.h"
#include "kit_gen/em83.h"

#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/em83/em83_group4_change_blocks.h"
#include "game_records/em83/globals.h"

namespace game::em83 {
namespace {

constexpr u32 GROUP_COUNT = 8;
constexpr u32 CHANGE_GROUP_COUNT = 7;
constexpr u32 CHANGING_BIT = 0x1;     // in the action flag word +1040
constexpr u32 MOTION_FLAG_800 = 0x800;  // in the motion flags +1592
constexpr u32 PLACE_INDEX = 4;          // group 5's action placed from the area table

}  // namespace

// The group's step dispatcher with a0 the monster (s0), then the shared return.
#define EM83_STEP(n, F)              \
  do {                               \
    kit::reg(R_A0) = kit::reg(R_S0); \
    KIT_CALL_NOADDR(n, F);           \
    goto done;                       \
  } while (0)

// 0x09d1d618 em83_action_group_update: a0 the monster. Copies the action pair and runs its group's
// step dispatcher (the block of the overlay's table; groups of 8 or more run nothing). 16-byte
// frame: the monster in s0 (saved +8), ra +12; this body's own choice.
constexpr kit::frame_layout EM83_ACTION_GROUP_UPDATE_FRAME{16, {{R_RA, 12}, {R_S0, 8}}};
KIT_ENTRIES(em83_action_group_update, inner(0x09d1d65c), inner(0x09d1d66c), inner(0x09d1d67c),
            inner(0x09d1d68c), inner(0x09d1d69c), inner(0x09d1d6ac), inner(0x09d1d6bc),
            inner(0x09d1d6cc));
KIT_BODY(em83_action_group_update) {
  KIT_BEGIN(em83_action_group_update);
  KIT_FRAME_OPEN(EM83_ACTION_GROUP_UPDATE_FRAME);
  reg(R_S0) = reg(R_A0);
  psp_store_u8(reg(R_S0) + GAME_ACTOR_LAST_GROUP, psp_load_u8(reg(R_S0) + GAME_ACTOR_ACTION_SET));
  psp_store_u8(reg(R_S0) + GAME_ACTOR_LAST_SUBACTION, psp_load_u8(reg(R_S0) + GAME_ACTOR_ACTION_NUMBER));
  reg(R_V0) = psp_load_u8(reg(R_S0) + GAME_ACTOR_ACTION_SET);
  if (reg(R_V0) >= GROUP_COUNT) goto done;
  KIT_JUMP(psp_load_u32(EM83_GROUP_STEP_BLOCKS + 4 * reg(R_V0)));
  KIT_LABEL(0x09d1d65c);
  EM83_STEP(1, em83_group0_action_dispatch);
  KIT_LABEL(0x09d1d66c);
  EM83_STEP(2, em83_group1_action_dispatch);
  KIT_LABEL(0x09d1d67c);
  EM83_STEP(3, em83_group2_action_dispatch);
  KIT_LABEL(0x09d1d68c);
  EM83_STEP(4, em83_group3_action_dispatch);
  KIT_LABEL(0x09d1d69c);
  EM83_STEP(5, em83_group4_action_dispatch);
  KIT_LABEL(0x09d1d6ac);
  EM83_STEP(6, em83_group5_action_dispatch);
  KIT_LABEL(0x09d1d6bc);
  EM83_STEP(7, em83_group6_action_dispatch);
  KIT_LABEL(0x09d1d6cc);
  EM83_STEP(8, em83_group7_action_dispatch);
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

#undef EM83_STEP

// The group's start routine with (monster, action index, hand-off mode), then the shared return.
#define EM83_START(n, F)             \
  do {                               \
    kit::reg(R_A0) = kit::reg(R_S0); \
    kit::reg(R_A1) = kit::reg(R_S2); \
    kit::reg(R_A2) = kit::reg(R_S3); \
    KIT_CALL_NOADDR(n, F);           \
    goto done;                       \
  } while (0)
// A group-4 block's gauge call on the monster, then the plain change.
#define EM83_GAUGE(n, F)             \
  do {                               \
    kit::reg(R_A0) = kit::reg(R_S0); \
    KIT_CALL_NOADDR(n, F);           \
    goto plain;                      \
  } while (0)

// 0x09d1d6e0 em83_change_action: a0 the monster, a1 the group, a2 the action index (both as
// unsigned halfwords), a3 the hand-off mode (its low byte tested, the word passed on). 32-byte
// frame, this body's own choice: the monster in s0 (+0), the group in s1 (+4), the index in s2
// (+8), the mode in s3 (+12), ra +16. Its blocks (0x09d1d788 ..) are named by the overlay's
// tables.
constexpr kit::frame_layout EM83_CHANGE_ACTION_FRAME{
    32, {{R_RA, 16}, {R_S3, 12}, {R_S2, 8}, {R_S1, 4}, {R_S0, 0}}};
KIT_ENTRIES(em83_change_action, inner(0x09d1d788), inner(0x09d1d7a0), inner(0x09d1d7b8),
            inner(0x09d1d7d0), inner(0x09d1d7e8), inner(0x09d1d818), inner(0x09d1d828),
            inner(0x09d1d838), inner(0x09d1d848), inner(0x09d1d858), inner(0x09d1d868),
            inner(0x09d1d878), inner(0x09d1d888), inner(0x09d1d898), inner(0x09d1d8c4),
            inner(0x09d1d8c8), inner(0x09d1d8e8), inner(0x09d1d934));
KIT_BODY(em83_change_action) {
  KIT_BEGIN(em83_change_action);
  KIT_FRAME_OPEN(EM83_CHANGE_ACTION_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1) & 0xFFFF;
  reg(R_S2) = reg(R_A2) & 0xFFFF;
  reg(R_S3) = reg(R_A3);
  psp_store_u32(reg(R_S0) + GAME_ACTOR_COLLISION_FLAGS,
                psp_load_u32(reg(R_S0) + GAME_ACTOR_COLLISION_FLAGS) | CHANGING_BIT);
  psp_store_u32(reg(R_S0) + GAME_ACTOR_MOTION_FLAGS,
                psp_load_u32(reg(R_S0) + GAME_ACTOR_MOTION_FLAGS) & ~MOTION_FLAG_800);
  if (psp_load_u8(reg(R_S0) + GAME_ACTOR_CONTROLLED) != 0) {
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(1, game_task::actor_pick_initial_target);
  } else if ((reg(R_S3) & 0xFF) == 3 || (reg(R_S3) & 0xFF) == 4) {
    goto done;
  }
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = 0;
  KIT_CALL_NOADDR(2, game_task::actor_load_kind_params);
  if (reg(R_S1) >= CHANGE_GROUP_COUNT) goto done;
  KIT_JUMP(psp_load_u32(EM83_CHANGE_BLOCKS + 4 * reg(R_S1)));

  KIT_LABEL(0x09d1d788);  // group 0
  EM83_START(3, em83_group0_action_start);
  KIT_LABEL(0x09d1d7a0);  // group 1
  EM83_START(4, em83_group1_action_start);
  KIT_LABEL(0x09d1d7b8);  // group 2
  EM83_START(5, em83_group2_action_start);
  KIT_LABEL(0x09d1d7d0);  // group 3
  EM83_START(6, em83_group3_action_start);

  KIT_LABEL(0x09d1d7e8);  // group 4: the gauge block of indices 7 to 28
  if (reg(R_S2) >= EM83_GROUP4_CHANGE_BLOCKS_FIRST && reg(R_S2) <= EM83_GROUP4_CHANGE_BLOCKS_LAST) {
    KIT_JUMP(psp_load_u32(EM83_GROUP4_CHANGE_BLOCKS + 4 * kit::sub(reg(R_S2), EM83_GROUP4_CHANGE_BLOCKS_FIRST)));
  }
  goto plain;
  KIT_LABEL(0x09d1d818);
  EM83_GAUGE(7, game_task::actor_gauge2_end);
  KIT_LABEL(0x09d1d828);
  EM83_GAUGE(8, game_task::actor_gauge2_raise_threshold);
  KIT_LABEL(0x09d1d838);
  EM83_GAUGE(9, game_task::actor_gauge_dispatch);
  KIT_LABEL(0x09d1d848);
  EM83_GAUGE(10, game_task::actor_gauge0_raise_threshold);
  KIT_LABEL(0x09d1d858);
  EM83_GAUGE(11, game_task::actor_gauge1_raise_threshold);
  KIT_LABEL(0x09d1d868);
  EM83_GAUGE(12, game_task::actor_gauge1_end);
  KIT_LABEL(0x09d1d878);
  EM83_GAUGE(13, game_task::actor_gauge3_end);
  KIT_LABEL(0x09d1d888);
  EM83_GAUGE(14, game_task::actor_gauge3_raise_threshold);
  KIT_LABEL(0x09d1d898);  // the request triple (1, 2, 1) copied, with the target point
  psp_store_u16(reg(R_S0) + GAME_ACTOR_REQUEST_MODE, 2);
  psp_store_u16(reg(R_S0) + GAME_ACTOR_REQUEST_PARAM, 1);
  psp_store_u16(reg(R_S0) + GAME_ACTOR_REQUEST_INDEX, 1);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = kit::add(reg(R_S0), GAME_ACTOR_TARGET_POINT);
  KIT_CALL_NOADDR(15, game_task::actor_copy_slots_1284_to_1290);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = 2;
  KIT_CALL_NOADDR(16, game_task::actor_update_1908);
plain:
  KIT_LABEL(0x09d1d8c4, 0x09d1d8c8);  // the plain change
  psp_store_float(reg(R_S0) + GAME_ACTOR_MOTION_SPEED, 1.0f);
change:
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = reg(R_S1);
  reg(R_A2) = reg(R_S2);
  reg(R_A3) = reg(R_S3);
  KIT_CALL_NOADDR(17, game_task::actor_change_action);
  goto done;

  KIT_LABEL(0x09d1d8e8);  // group 5: the motion speed kept
  if (reg(R_S2) == PLACE_INDEX) {
    reg(R_A0) = psp_load_u32(PLAY_STATE_PTR);
    reg(R_A1) = reg(R_S0);
    KIT_CALL_NOADDR(18, eboot::record_mode46_value);
    if (reg(R_V0) != 0) {
      reg(R_A0) = reg(R_S0);
      KIT_CALL_NOADDR(19, game_task::actor_place_from_area_table);
    }
  }
  goto change;

  KIT_LABEL(0x09d1d934);  // group 6
  if (reg(R_S2) == 0) EM83_GAUGE(20, game_task::actor_gauge1_end);
  goto plain;

done:
  KIT_FRAME_RETURN();
  KIT_END();
}

#undef EM83_START
#undef EM83_GAUGE

// 0x09d1d988 em83_kind_setup: the actor core's kind set-up with every register as it came.
KIT_BODY(em83_kind_setup) {
  KIT_BEGIN(em83_kind_setup);
  KIT_TAIL(game_task::actor_kind_setup_virtual_calls);
  KIT_END();
}

}  // namespace game::em83
