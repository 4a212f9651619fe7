// The em55 monster's action-change method and its five set routines: each prepares the monster
// for the new action (motion speed, follow-up selector, target refresh and front test, part
// states, flag and size resets) and hands the pair to the actor core. Main thread only, while
// em55 holds the monster slot.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"
#include "kit_gen/em55.h"

#include "game/game_task/actor_core/actor_vectors.h"
#include "game/kit/split_frame_close.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/em55/em55_monster.h"
#include "game_records/em55/globals.h"

namespace game::em55 {
namespace {

using kit::reg;

constexpr u32 SET_COUNT = 7;
constexpr u32 SET1_CASE_COUNT = 8;
constexpr u32 SET4_CASE_COUNT = 21;
constexpr u32 FLAGS_RESET_NUMBER = 153;
constexpr u32 QUARTER_TURN = 0x4000;
constexpr u32 THREE_QUARTERS = 0xC000;
constexpr f32 NO_TARGET_DISTANCE = 500.0f;
constexpr u32 PART_RESET_BIT = 1;

void normal_speed(u32 monster) { psp_store_float(monster + GAME_ACTOR_MOTION_SPEED, 1.0f); }

// a1 = number, a2 = mode on entry; leaves a1 = set, a2 = number, a3 = mode (a0 unchanged).
void set_arguments(u32 set) {
  reg(R_A3) = reg(R_A2);
  reg(R_A2) = reg(R_A1);
  reg(R_A1) = set;
}

// The target refresh of set 1: the target flag and the horizontal distance to the target point.
void target_refresh(u32 monster) {
  if (psp_load_u16(monster + GAME_ACTOR_CURRENT_MODE) == 0) {
    psp_store_u8(monster + GAME_ACTOR_APPROACH, 0);
    psp_store_float(monster + GAME_ACTOR_APPROACH_LEFT, NO_TARGET_DISTANCE);
    return;
  }
  psp_store_u8(monster + GAME_ACTOR_APPROACH, 1);
  const f32 dx = psp_load_float(monster + GAME_ACTOR_POSITION) - psp_load_float(monster + GAME_ACTOR_TARGET_POINT);
  const f32 dz = psp_load_float(monster + GAME_ACTOR_POSITION_Z) - psp_load_float(monster + GAME_ACTOR_TARGET_POINT + 8);
  psp_store_float(monster + GAME_ACTOR_APPROACH_LEFT, game_task::vec::fsqrt(dx * dx + dz * dz));
}

}  // namespace

// 0x09d1a9c0 em55_change_action: a0 the monster, a1 set, a2 number, a3 mode. 32-byte frame:
// s0 (monster) +12, s1 (set) +16, s2 (number) +20, s3 (mode) +24, ra +28. The set bodies are
// entered by the jump table with those registers; 0x09d1aaf4 is the tail of sets 5 and 6 and
// 0x09d1ab0c the return path (ra reloaded; 0x09d1ab10 the s-registers and the frame).
KIT_ENTRIES(em55_change_action, inner(0x09d1aa40), inner(0x09d1aa58), inner(0x09d1aa70), inner(0x09d1aa88),
            inner(0x09d1aaa0), inner(0x09d1aab8), inner(0x09d1aaf0), inner(0x09d1aaf4), resume(0x09d1ab0c),
            inner(0x09d1ab10));
constexpr kit::frame_layout EM55_CHANGE_ACTION_FRAME{32, {{R_RA, 28}, {R_S3, 24}, {R_S2, 20}, {R_S1, 16}, {R_S0, 12}}};
KIT_BODY(em55_change_action) {
  KIT_BEGIN(em55_change_action);
  KIT_FRAME_OPEN(EM55_CHANGE_ACTION_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_S2) = reg(R_A2);
  reg(R_S3) = reg(R_A3);
  if (psp_load_u8(reg(R_S0) + GAME_ACTOR_CONTROLLED) != 0) {
    KIT_CALL_NOADDR(1, game_task::actor_pick_initial_target);
  } else if ((reg(R_S3) & 0xFF) == 3 || (reg(R_S3) & 0xFF) == 4) {
    goto reload;
  }
  if ((reg(R_S1) & 0xFFFF) >= SET_COUNT) goto reload;
  KIT_JUMP(psp_load_u32(EM55_CHANGE_CASES + 4 * (reg(R_S1) & 0xFFFF)));

  KIT_LABEL(0x09d1aa40);  // set 0
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = reg(R_S2);
  reg(R_A2) = reg(R_S3);
  KIT_CALL_NOADDR(2, em55_change_action_set0);
  goto reload;
  KIT_LABEL(0x09d1aa58);  // set 1
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = reg(R_S2);
  reg(R_A2) = reg(R_S3);
  KIT_CALL_NOADDR(3, em55_change_action_set1);
  goto reload;
  KIT_LABEL(0x09d1aa70);  // set 2
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = reg(R_S2);
  reg(R_A2) = reg(R_S3);
  KIT_CALL_NOADDR(4, em55_change_action_set2);
  goto reload;
  KIT_LABEL(0x09d1aa88);  // set 3
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = reg(R_S2);
  reg(R_A2) = reg(R_S3);
  KIT_CALL_NOADDR(5, em55_change_action_set3);
  goto reload;
  KIT_LABEL(0x09d1aaa0);  // set 4
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = reg(R_S2);
  reg(R_A2) = reg(R_S3);
  KIT_CALL_NOADDR(6, em55_change_action_set4);
  goto reload;

  KIT_LABEL(0x09d1aab8);  // set 5: its pre-steps
  reg(R_A0) = reg(R_S0);
  if ((reg(R_S2) & 0xFFFF) == FLAGS_RESET_NUMBER) {
    KIT_CALL_NOADDR(7, game_task::actor_action_flags_reset);
  } else if ((reg(R_S2) & 0xFFFF) == 0) {
    KIT_CALL_NOADDR(8, game_task::actor_set_size_percent);
  }
  KIT_LABEL(0x09d1aaf0);  // set 6, and the end of set 5
  guest_regs.f[0] = 1.0f;
  KIT_LABEL(0x09d1aaf4);  // the shared tail: f0 the motion speed
  psp_store_float(reg(R_S0) + GAME_ACTOR_MOTION_SPEED, guest_regs.f[0]);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = reg(R_S1);
  reg(R_A2) = reg(R_S2);
  reg(R_A3) = reg(R_S3);
  KIT_CALL(0x09d1ab04, game_task::actor_change_action);

reload:
  KIT_FRAME_RELOAD_RA();
  KIT_LABEL(0x09d1ab10);
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

// 0x09d1a5d0 em55_change_action_set0: a0 the monster, a1 number, a2 mode. Number 4 sets the
// follow-up selector, number 3 clears it.
KIT_BODY(em55_change_action_set0) {
  KIT_BEGIN(em55_change_action_set0);
  normal_speed(reg(R_A0));
  if ((reg(R_A1) & 0xFFFF) == 4) {
    psp_store_u8(reg(R_A0) + GAME_ACTOR_GROUND, 1);
  } else if ((reg(R_A1) & 0xFFFF) == 3) {
    psp_store_u8(reg(R_A0) + GAME_ACTOR_GROUND, 0);
  }
  set_arguments(0);
  KIT_TAIL(game_task::actor_change_action);
  KIT_END();
}

// 0x09d1a610 em55_change_action_set1: a0 the monster, a1 number, a2 mode. The cases refresh the
// target flag and distance; two of them then take their front number when the target point lies
// within a quarter turn of the facing. 32-byte frame: the front number +0 across the yaw call,
// s0 (monster) +16, s1 (number) +20, s2 (mode) +24, ra +28; the cases and the tail 0x09d1a880
// are entered with those registers.
constexpr kit::frame_layout EM55_CHANGE_ACTION_SET1_FRAME{
    32, {{R_RA, 28}, {R_S2, 24}, {R_S1, 20}, {R_S0, 16}}};
KIT_ENTRIES(em55_change_action_set1, inner(0x09d1a660), inner(0x09d1a6d4), inner(0x09d1a7a4), inner(0x09d1a874),
            inner(0x09d1a880));
KIT_BODY(em55_change_action_set1) {
  KIT_BEGIN(em55_change_action_set1);
  KIT_FRAME_OPEN(EM55_CHANGE_ACTION_SET1_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_S2) = reg(R_A2);
  normal_speed(reg(R_S0));
  if ((reg(R_S1) & 0xFFFF) >= SET1_CASE_COUNT) goto change;
  KIT_JUMP(psp_load_u32(EM55_SET1_CHANGE_CASES + 4 * (reg(R_S1) & 0xFFFF)));

  KIT_LABEL(0x09d1a660);  // the target refresh
  target_refresh(reg(R_S0));
  goto change;

  KIT_LABEL(0x09d1a6d4);  // the refresh, then the front test with front number 0
  target_refresh(reg(R_S0));
  reg(R_A3) = 0;
  goto front_test;

  KIT_LABEL(0x09d1a7a4);  // the refresh, then the front test with front number 2
  target_refresh(reg(R_S0));
  reg(R_A3) = 2;
front_test:
  psp_store_u32(reg(R_SP), reg(R_A3));  // the front number, kept in the frame across the call
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = kit::add(reg(R_S0), GAME_ACTOR_POSITION);
  reg(R_A2) = kit::add(reg(R_S0), GAME_ACTOR_TARGET_POINT);
  KIT_CALL_NOADDR(1, game_task::yaw_between_points);
  {
    const u32 d = kit::sub(reg(R_V0), psp_load_u32(reg(R_S0) + GAME_ACTOR_YAW)) & 0xFFFF;
    if (d <= QUARTER_TURN || d >= THREE_QUARTERS) reg(R_S1) = psp_load_u32(reg(R_SP));
  }
  goto change;

  KIT_LABEL(0x09d1a874);  // adds nothing
  goto change;

change:
  KIT_LABEL(0x09d1a880);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = 1;
  reg(R_A2) = reg(R_S1);
  reg(R_A3) = reg(R_S2);
  KIT_CALL_NOADDR(2, game_task::actor_change_action);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d1a8b0 em55_change_action_set2: a0 the monster, a1 number, a2 mode.
KIT_BODY(em55_change_action_set2) {
  KIT_BEGIN(em55_change_action_set2);
  normal_speed(reg(R_A0));
  set_arguments(2);
  KIT_TAIL(game_task::actor_change_action);
  KIT_END();
}

// 0x09d1a8c8 em55_change_action_set3: a0 the monster, a1 number, a2 mode.
KIT_BODY(em55_change_action_set3) {
  KIT_BEGIN(em55_change_action_set3);
  normal_speed(reg(R_A0));
  set_arguments(3);
  KIT_TAIL(game_task::actor_change_action);
  KIT_END();
}

// 0x09d1a8e0 em55_change_action_set4: a0 the monster, a1 number, a2 mode. The cases write the
// state of the part the number names (or make all four whole again). 16-byte frame: s0 (monster)
// +0, s1 (number) +4, s2 (mode) +8, ra +12; the cases and the tail 0x09d1a994 are entered with
// those registers.
constexpr kit::frame_layout EM55_CHANGE_ACTION_SET4_FRAME{
    16, {{R_RA, 12}, {R_S2, 8}, {R_S1, 4}, {R_S0, 0}}};
KIT_ENTRIES(em55_change_action_set4, inner(0x09d1a934), inner(0x09d1a944), inner(0x09d1a964), inner(0x09d1a974),
            inner(0x09d1a984), inner(0x09d1a990), inner(0x09d1a994));
KIT_BODY(em55_change_action_set4) {
  KIT_BEGIN(em55_change_action_set4);
  KIT_FRAME_OPEN(EM55_CHANGE_ACTION_SET4_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_S2) = reg(R_A2);
  normal_speed(reg(R_S0));
  if ((reg(R_S1) & 0xFFFF) >= SET4_CASE_COUNT) goto change;
  KIT_JUMP(psp_load_u32(EM55_SET4_CHANGE_CASES + 4 * (reg(R_S1) & 0xFFFF)));

  KIT_LABEL(0x09d1a934);  // numbers 2 to 5: part n - 2 takes state 1
  psp_store_u8(kit::sub(kit::add(reg(R_S0), reg(R_S1) & 0xFFFF), 2) + EM55_MONSTER_PART_STATES, 1);
  goto change;

  KIT_LABEL(0x09d1a944);  // all four parts whole again
  for (u32 i = 0; i < 4; ++i) psp_store_u8(reg(R_S0) + EM55_MONSTER_PART_STATES + i, 0);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = PART_RESET_BIT;
  KIT_CALL_NOADDR(1, game_task::actor_update_1908);
  goto change;

  KIT_LABEL(0x09d1a964);  // numbers 9 to 12: part n - 9 takes state 1
  psp_store_u8(kit::sub(kit::add(reg(R_S0), reg(R_S1) & 0xFFFF), 9) + EM55_MONSTER_PART_STATES, 1);
  goto change;

  KIT_LABEL(0x09d1a974);  // numbers 13 to 16: part n - 13 takes state 2
  psp_store_u8(kit::sub(kit::add(reg(R_S0), reg(R_S1) & 0xFFFF), 13) + EM55_MONSTER_PART_STATES, 2);
  goto change;

  KIT_LABEL(0x09d1a984);  // numbers 17 to 20: part n - 17 takes state 2
  psp_store_u8(kit::sub(kit::add(reg(R_S0), reg(R_S1) & 0xFFFF), 17) + EM55_MONSTER_PART_STATES, 2);
  goto change;

  KIT_LABEL(0x09d1a990);  // adds nothing
  goto change;

change:
  KIT_LABEL(0x09d1a994);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = 4;
  reg(R_A2) = reg(R_S1);
  reg(R_A3) = reg(R_S2);
  KIT_CALL_NOADDR(2, game_task::actor_change_action);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::em55
