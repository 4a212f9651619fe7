// Family 1's action setter and the common end of its actions. Every change of a Family1Actor's
// action passes through fam1_set_action (the class's virtual slot GAME_ACTOR_VT_ACTION_CHANGE):
// it withdraws the actor's list record, lets the group's setter adjust the request and hands it
// to actor_change_action. Main thread only, while the task overlay is loaded.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/game_task/family1_actor.h"
#include "game_records/game_task/family1_work.h"
#include "game_records/game_task/globals.h"
#include "game/kit/split_frame_close.h"

namespace game::game_task {
namespace {

// Jump tables in the game's data: one case entry per group, one group-3 entry per action.
constexpr u32 GROUP_COUNT = 8;
constexpr u32 GROUP3_COUNT = 13;

constexpr u32 NO_SLOT = 255;
constexpr u32 STATUS_ONE = 1;
constexpr u32 TARGET_KIND_PLAYER = 1;
constexpr u32 COLLISION_BIT_2 = 2;

constexpr u32 SPEED_1_1 = 0x3F8CCCCD;
constexpr u32 SPEED_1_0 = 0x3F800000;
constexpr u32 SPEED_1_2 = 0x3F99999A;

// The setter's 32-byte frame: s4 = actor, s3 = group, s2 = action, s1 = mode, s0 = work record.
constexpr u32 FRAME = 32;
constexpr u32 RA_SLOT = 20, S4_SLOT = 16, S3_SLOT = 12, S2_SLOT = 8, S1_SLOT = 4, S0_SLOT = 0;

// The group 0 and group 1 setters' 16-byte frame: s0 = actor, s1 = action, s2 = mode.
constexpr u32 SMALL_FRAME = 16;
constexpr u32 SMALL_RA = 12, SMALL_S2 = 8, SMALL_S1 = 4, SMALL_S0 = 0;

}  // namespace

// 0x09b0de58 fam1_set_action: a0 = actor, a1 = group, a2 = action, a3 = mode. The case entries
// run in this frame with the arguments in s1..s4 and leave through fam1_set_action_return.
constexpr kit::frame_layout FAM1_SET_ACTION_FRAME{
    FRAME, {{R_S4, S4_SLOT}, {R_S3, S3_SLOT}, {R_S2, S2_SLOT}, {R_S1, S1_SLOT}, {R_S0, S0_SLOT}, {R_RA, RA_SLOT}}};
KIT_ENTRIES(fam1_set_action, inner(0x09b0ded0), inner(0x09b0dee8), inner(0x09b0df00), inner(0x09b0df18),
            inner(0x09b0df30), inner(0x09b0df4c), inner(0x09b0df98), inner(0x09b0dfd4), inner(0x09b0dfe8),
            inner(0x09b0dfec));
KIT_BODY(fam1_set_action) {
  KIT_BEGIN(fam1_set_action);
  KIT_FRAME_OPEN(FAM1_SET_ACTION_FRAME);
  reg(R_S4) = reg(R_A0);
  reg(R_S3) = reg(R_A1);
  reg(R_S2) = reg(R_A2);
  reg(R_S1) = reg(R_A3);
  reg(R_S0) = kit::add(reg(R_A0), FAMILY1_ACTOR_WORK);
  if (psp_load_u8(reg(R_S0) + FAMILY1_WORK_LIST_REGISTERED) != 0) {
    reg(R_A0) = psp_load_u32(TASK_ACTOR_SLOTS_PTR);
    reg(R_A1) = kit::add(reg(R_S0), FAMILY1_WORK_LIST_RECORD);
    KIT_CALL_NOADDR(1, task_set0_remove);
    psp_store_u8(reg(R_S0) + FAMILY1_WORK_LIST_REGISTERED, 0);
  }
  {
    const u32 group = reg(R_S3) & 0xFFFF;
    if (group >= GROUP_COUNT) {
      KIT_FRAME_RELOAD_RA();
      goto pop;
    }
    KIT_JUMP(psp_load_u32(FAM1_SET_ACTION_GROUP_CASES + 4 * group));
  }

  KIT_LABEL(0x09b0ded0);  // group 0
  reg(R_A0) = reg(R_S4);
  reg(R_A1) = reg(R_S2);
  reg(R_A2) = reg(R_S1);
  KIT_CALL_NOADDR(2, fam1_set_group0_action);
  goto done;

  KIT_LABEL(0x09b0dee8);  // group 1
  reg(R_A0) = reg(R_S4);
  reg(R_A1) = reg(R_S2);
  reg(R_A2) = reg(R_S1);
  KIT_CALL_NOADDR(3, fam1_set_group1_action);
  goto done;

  KIT_LABEL(0x09b0df00);  // group 2
  reg(R_A0) = reg(R_S4);
  reg(R_A1) = reg(R_S2);
  reg(R_A2) = reg(R_S1);
  KIT_CALL_NOADDR(4, fam1_set_group2_action);
  goto done;

  KIT_LABEL(0x09b0df18);  // group 3
  reg(R_A0) = reg(R_S4);
  reg(R_A1) = reg(R_S2);
  reg(R_A2) = reg(R_S1);
  KIT_CALL_NOADDR(5, fam1_set_group3_action);
  goto done;

  KIT_LABEL(0x09b0df30);  // passed on unchanged
  reg(R_A0) = reg(R_S4);
  reg(R_A1) = reg(R_S3);
  reg(R_A2) = reg(R_S2);
  reg(R_A3) = reg(R_S1);
  KIT_CALL_NOADDR(6, actor_change_action);
  goto done;

  KIT_LABEL(0x09b0df4c);  // action 4 first places the actor when its record asks for it
  if ((reg(R_S2) & 0xFFFF) == 4) {
    reg(R_A0) = psp_load_u32(PLAY_STATE_PTR);
    reg(R_A1) = reg(R_S4);
    KIT_CALL_NOADDR(7, eboot::record_mode46_value);
    if (reg(R_V0) != 0) {
      reg(R_A0) = reg(R_S4);
      KIT_CALL_NOADDR(8, actor_place_at_spawn);
    }
  }
  reg(R_A0) = reg(R_S4);
  reg(R_A1) = reg(R_S3);
  reg(R_A2) = reg(R_S2);
  reg(R_A3) = reg(R_S1);
  KIT_CALL_NOADDR(9, actor_change_action);
  goto done;

  KIT_LABEL(0x09b0df98);  // action 8 first ends gauge 3
  if ((reg(R_S2) & 0xFFFF) == 8) {
    reg(R_A0) = reg(R_S4);
    KIT_CALL_NOADDR(10, actor_gauge3_end);
  }
  reg(R_A0) = reg(R_S4);
  reg(R_A1) = reg(R_S3);
  reg(R_A2) = reg(R_S2);
  reg(R_A3) = reg(R_S1);
  KIT_CALL_NOADDR(11, actor_change_action);
  goto done;

  KIT_LABEL(0x09b0dfd4);  // passed on unchanged; the call falls into the return
  reg(R_A0) = reg(R_S4);
  reg(R_A1) = reg(R_S3);
  reg(R_A2) = reg(R_S2);
  reg(R_A3) = reg(R_S1);
  KIT_CALL(0x09b0dfe0, actor_change_action);  // resumes at fam1_set_action_return
done:
  KIT_FRAME_RELOAD_RA();
  KIT_LABEL(0x09b0dfec);  // fam1_set_action_pop
pop:
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

// 0x09b0e008 fam1_set_group0_action: a0 = actor, a1 = action, a2 = mode. Idle and action 13 turn
// into action 5 for half of the actors (bit 0 of the action seed) whose aimed player slot lies
// beyond the kind's threshold.
constexpr kit::frame_layout FAM1_SET_GROUP0_ACTION_FRAME{
    SMALL_FRAME, {{R_S2, SMALL_S2}, {R_S1, SMALL_S1}, {R_S0, SMALL_S0}, {R_RA, SMALL_RA}}};
KIT_BODY(fam1_set_group0_action) {
  KIT_BEGIN(fam1_set_group0_action);
  KIT_FRAME_OPEN(FAM1_SET_GROUP0_ACTION_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_S2) = reg(R_A2);
  if ((reg(R_S1) & 0xFFFF) == 16) {
    KIT_CALL_NOADDR(1, actor_gauge3_raise_threshold);
  }
  {
    const u32 action = reg(R_S1) & 0xFFFF;
    const u32 actor = reg(R_S0);
    if ((action == 1 || action == 13) && psp_load_u8(actor + GAME_ACTOR_STATUS) == STATUS_ONE &&
        psp_load_u16(actor + GAME_ACTOR_CURRENT_MODE) == TARGET_KIND_PLAYER &&
        psp_load_u16(actor + GAME_ACTOR_CURRENT_PARAM) == 0) {
      const u32 slot = psp_load_u16(actor + GAME_ACTOR_CURRENT_INDEX);
      if (slot != NO_SLOT && (psp_load_u16(actor + GAME_ACTOR_ACTION_SEED) & 1) == 0 &&
          psp_load_float(actor + GAME_ACTOR_PLAYER_DISTANCES + 4 * slot) >
              psp_load_float(actor + GAME_ACTOR_RANGE_THRESHOLDS + 4 * 2)) {  // the third range threshold
        reg(R_S1) = 5;
      }
    }
  }
  psp_store_u8(reg(R_S0) + GAME_ACTOR_GROUND, 0);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = 0;
  reg(R_A2) = reg(R_S1);
  reg(R_A3) = reg(R_S2);
  KIT_CALL_NOADDR(2, actor_change_action);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09b0e188 fam1_set_group1_action: a0 = actor, a1 = action, a2 = mode. Action 1 first renews
// the aim and the travel budget; action 0 of an actor in status 1 becomes action 5.
constexpr kit::frame_layout FAM1_SET_GROUP1_ACTION_FRAME{
    SMALL_FRAME, {{R_S2, SMALL_S2}, {R_S1, SMALL_S1}, {R_S0, SMALL_S0}, {R_RA, SMALL_RA}}};
KIT_BODY(fam1_set_group1_action) {
  KIT_BEGIN(fam1_set_group1_action);
  KIT_FRAME_OPEN(FAM1_SET_GROUP1_ACTION_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_S2) = reg(R_A2);
  psp_store_u8(reg(R_S0) + GAME_ACTOR_GROUND, 0);
  if ((reg(R_S1) & 0xFFFF) == 1) {
    reg(R_A1) = 2;
    guest_regs.f[12] = 1000.0f;
    guest_regs.f[13] = 300.0f;
    KIT_CALL_NOADDR(1, actor_approach_begin);
  } else if ((reg(R_S1) & 0xFFFF) == 0 && psp_load_u8(reg(R_S0) + GAME_ACTOR_STATUS) == STATUS_ONE) {
    reg(R_S1) = 5;
  }
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = 1;
  reg(R_A2) = reg(R_S1);
  reg(R_A3) = reg(R_S2);
  KIT_CALL_NOADDR(2, actor_change_action);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09b0e220 fam1_set_group2_action: a0 = actor, a1 = action, a2 = mode; group 2 unchanged.
KIT_BODY(fam1_set_group2_action) {
  KIT_ENTER(fam1_set_group2_action);
  reg(R_A3) = reg(R_A2);
  reg(R_A2) = reg(R_A1);
  reg(R_A1) = 2;
  KIT_TAIL(actor_change_action);
}

// 0x09b0e230 fam1_set_group3_action: a0 = actor, a1 = action, a2 = mode. The game's table
// decides which actions set the aim flag first.
KIT_BODY(fam1_set_group3_action) {
  KIT_ENTER(fam1_set_group3_action);
  reg(R_A3) = reg(R_A2);
  {
    const u32 action = reg(R_A1) & 0xFFFF;
    if (action >= GROUP3_COUNT) KIT_TAIL(fam1_set_group3_plain);
    KIT_JUMP(psp_load_u32(FAM1_SET_ACTION_GROUP3_CASES + 4 * action));
  }
}

// 0x09b0e25c fam1_set_group3_aimed: aims at the target when it is a player in a slot.
KIT_BODY(fam1_set_group3_aimed) {
  KIT_ENTER(fam1_set_group3_aimed);
  psp_store_u8(reg(R_A0) + GAME_ACTOR_APPROACH, 0);
  if (psp_load_u16(reg(R_A0) + GAME_ACTOR_CURRENT_MODE) == TARGET_KIND_PLAYER &&
      psp_load_u8(reg(R_A0) + GAME_ACTOR_TARGET_PLAYER) != NO_SLOT) {
    psp_store_u8(reg(R_A0) + GAME_ACTOR_APPROACH, 1);
  }
  KIT_TAIL(fam1_set_group3_plain);
}

// 0x09b0e284 fam1_set_group3_plain: a1 = action, a3 = mode; fam1_set_group3_tail expects the
// action in a2.
KIT_ENTRIES(fam1_set_group3_plain, inner(0x09b0e288));
KIT_BODY(fam1_set_group3_plain) {
  KIT_BEGIN(fam1_set_group3_plain);
  reg(R_A2) = reg(R_A1);
  KIT_LABEL(0x09b0e288);  // fam1_set_group3_tail
  reg(R_A1) = 3;
  KIT_TAIL(actor_change_action);
  KIT_END();
}

// 0x09b0ddc8 fam1_enter_action_0_1: a0 = actor. Ends the current action: the kind's own motion
// speed back, on the ground, a decision requested, and group 0 action 1 through the setter.
KIT_BODY(fam1_enter_action_0_1) {
  KIT_ENTER(fam1_enter_action_0_1);
  {
    const u32 actor = reg(R_A0);
    const u32 kind = psp_load_u8(actor + GAME_ACTOR_KIND_BYTE);
    if (kind == 30) {
      psp_store_u32(actor + GAME_ACTOR_MOTION_SPEED, SPEED_1_1);
    } else if (kind == 35 || kind == 16) {
      psp_store_u32(actor + GAME_ACTOR_MOTION_SPEED, SPEED_1_0);
    } else if (kind == 13) {
      psp_store_u32(actor + GAME_ACTOR_MOTION_SPEED, SPEED_1_2);
    }
    psp_store_u8(actor + GAME_ACTOR_GROUND, 0);
    psp_store_u32(actor + GAME_ACTOR_COLLISION_FLAGS,
                  psp_load_u32(actor + GAME_ACTOR_COLLISION_FLAGS) & ~COLLISION_BIT_2);
    psp_store_u8(actor + GAME_ACTOR_ACTION_END_FLAG, 1);
  }
  reg(R_A1) = 0;
  reg(R_A2) = 1;
  reg(R_A3) = 0;
  KIT_JUMP(psp_load_u32(psp_load_u32(reg(R_A0)) + GAME_ACTOR_VT_ACTION_CHANGE));
}

}  // namespace game::game_task
