// The em01 action change, reached through the actor's class: the target pick, the group-2 number
// switch, the kind parameters, then the group switch to em01's group routines or to its own
// changes with a placement, a height from the per-id table and a gauge step. Its cases are reached
// through the overlay's tables and run in its 32-byte frame. Main thread only, while em01 holds
// the monster slot.
#include "game/kit/prelude.h"
#include "game/kit/split_frame_close.h"

#include "kit_gen/eboot.h"
#include "kit_gen/game_task.h"
#include "kit_gen/em01.h"

#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/em01/globals.h"
#include "game_records/game_task/globals.h"

namespace game::em01 {
namespace {

using kit::reg;

// 32 bytes: s0 (the mode) +12, s1 (the number) +16, s2 (the group) +20, s3 (the actor) +24, ra +28.
constexpr u32 CHANGE_FRAME = 32, CHANGE_S0 = 12, CHANGE_S1 = 16, CHANGE_S2 = 20, CHANGE_S3 = 24, CHANGE_RA = 28;
constexpr u32 NUMBER_CASES = 25, GROUP_CASES = 8;
constexpr u32 HELD_MODE_A = 3, HELD_MODE_B = 4;
constexpr u32 PLACED_NUMBER = 3, RAISED_NUMBER = 16;
constexpr u32 AIRBORNE = 2, SPECIAL_DOWN_MARK = 50;

inline u32 me() { return kit::reg(R_S3); }
inline u32 number() { return kit::reg(R_S1) & 0xFFFF; }

}  // namespace
}  // namespace game::em01

// actor_change_action(the actor, s2, s1, s0) at the motion speed 1.0. N numbers the call.
#define EM01_SET_ACTION(N)                                           \
  do {                                                               \
    psp_store_float(me() + GAME_ACTOR_MOTION_SPEED, 1.0f);           \
    reg(R_A0) = me();                                                \
    reg(R_A1) = reg(R_S2);                                           \
    reg(R_A2) = reg(R_S1);                                           \
    reg(R_A3) = reg(R_S0);                                           \
    KIT_CALL_NOADDR(N, game_task::actor_change_action);              \
  } while (0)

// ROUTINE(the actor, s1, s0), then the exit. N numbers the call.
#define EM01_GROUP_ROUTINE(N, ROUTINE)   \
  reg(R_A0) = me();                      \
  reg(R_A1) = reg(R_S1);                 \
  reg(R_A2) = reg(R_S0);                 \
  KIT_CALL_NOADDR(N, ROUTINE);           \
  goto exit

namespace game::em01 {

// 0x09d2f098 em01_change_action: s3 = the actor, s2 = the group, s1 = the number, s0 = the mode.
// 0x09d2f11c group 0 number 1, 0x09d2f128 the mode test, 0x09d2f13c a0 = the actor, 0x09d2f140 the
// kind parameters and the group switch; the group cases 0x09d2f174-0x09d2f1bc (em01's group
// routines), 0x09d2f1d4 the placement, 0x09d2f204 v1 = the number, 0x09d2f208 the height and the
// first change, 0x09d2f254 the second, 0x09d2f270 the gauge step and the last; 0x09d2f404 reloads
// ra and runs on into the shared restores 0x09d2f408 (em01_epilogue_s0s3).
KIT_ENTRIES(em01_change_action, inner(0x09d2f11c), inner(0x09d2f128), inner(0x09d2f13c), inner(0x09d2f140),
            inner(0x09d2f174), inner(0x09d2f18c), inner(0x09d2f1a4), inner(0x09d2f1bc), inner(0x09d2f1d4),
            inner(0x09d2f204), inner(0x09d2f208), inner(0x09d2f254), inner(0x09d2f270), inner(0x09d2f404),
            inner(0x09d2f408));
constexpr kit::frame_layout FRAME_OF_EM01_CHANGE_ACTION{
    CHANGE_FRAME, {{R_RA, CHANGE_RA}, {R_S3, CHANGE_S3}, {R_S2, CHANGE_S2}, {R_S1, CHANGE_S1}, {R_S0, CHANGE_S0}}};
KIT_BODY(em01_change_action) {
  KIT_BEGIN(em01_change_action);
  KIT_FRAME_OPEN(FRAME_OF_EM01_CHANGE_ACTION);
  reg(R_S3) = reg(R_A0);
  reg(R_S2) = reg(R_A1);
  reg(R_S1) = reg(R_A2);
  reg(R_S0) = reg(R_A3);
  if (psp_load_u8(me() + GAME_ACTOR_CONTROLLED) == 0) goto mode_test;
  reg(R_A0) = me();
  KIT_CALL_NOADDR(1, game_task::actor_pick_initial_target);
  if (psp_load_u8(me() + GAME_ACTOR_GROUND) != 0) {
    reg(R_A0) = me();  // the branch to the parameters takes the actor along
    goto kind_params;
  }
  if ((reg(R_S2) & 0xFFFF) == 2 && number() < NUMBER_CASES) KIT_JUMP(psp_load_u32(EM01_CHANGE_NUMBER_CASES + 4 * number()));
  goto actor_in_a0;

  KIT_LABEL(0x09d2f11c);
  reg(R_S2) = 0;
  reg(R_S1) = 1;
  goto actor_in_a0;

mode_test:
  KIT_LABEL(0x09d2f128);
  if ((reg(R_S0) & 0xFF) == HELD_MODE_A || (reg(R_S0) & 0xFF) == HELD_MODE_B) goto exit;

actor_in_a0:
  KIT_LABEL(0x09d2f13c);
  reg(R_A0) = me();
kind_params:
  KIT_LABEL(0x09d2f140);
  reg(R_A1) = 0;
  KIT_CALL_NOADDR(2, game_task::actor_load_kind_params);
  if ((reg(R_S2) & 0xFFFF) >= GROUP_CASES) goto exit;
  KIT_JUMP(psp_load_u32(EM01_CHANGE_GROUP_CASES + 4 * (reg(R_S2) & 0xFFFF)));

  KIT_LABEL(0x09d2f174);
  EM01_GROUP_ROUTINE(3, em01_change_action_group0);

  KIT_LABEL(0x09d2f18c);
  EM01_GROUP_ROUTINE(4, em01_change_action_group1);

  KIT_LABEL(0x09d2f1a4);
  EM01_GROUP_ROUTINE(5, em01_change_action_group2);

  KIT_LABEL(0x09d2f1bc);
  EM01_GROUP_ROUTINE(6, em01_change_action_group3);

  KIT_LABEL(0x09d2f1d4);
  if (number() == PLACED_NUMBER) {
    reg(R_A0) = psp_load_u32(PLAY_STATE_PTR);
    reg(R_A1) = me();
    KIT_CALL_NOADDR(7, eboot::record_mode46_value);
    if (reg(R_V0) != 0) {
      reg(R_A0) = me();
      KIT_CALL_NOADDR(8, game_task::actor_place_at_spawn);
    }
  }
  KIT_LABEL(0x09d2f204);
  reg(R_V1) = number();
  KIT_LABEL(0x09d2f208);
  if (reg(R_V1) == RAISED_NUMBER) {
    psp_store_float(me() + GAME_ACTOR_POSITION_Y, psp_load_float(AREA_HEIGHTS + 4 * psp_load_u16(me() + GAME_ACTOR_AREA)));
    psp_store_u8(me() + GAME_ACTOR_GROUND, AIRBORNE);
  }
  EM01_SET_ACTION(9);
  KIT_LABEL(0x09d2f254);
  EM01_SET_ACTION(10);
  KIT_LABEL(0x09d2f270);
  {
    const u32 n = number();
    if (n == 4) {
      KIT_CALL_NOADDR_WITH(11, game_task::actor_gauge_dispatch, me());
      psp_store_u8(me() + GAME_ACTOR_FINAL_MARKS, psp_load_u8(me() + GAME_ACTOR_FINAL_MARKS) | 1);
      psp_store_u8(me() + GAME_ACTOR_PART_STATE, kit::add(psp_load_u8(me() + GAME_ACTOR_PART_STATE), 1) & 0xFF);
    } else if (n == 11 || n == 14) {
      KIT_CALL_NOADDR_WITH(12, game_task::actor_gauge2_end, me());
    } else if (n == 12) {
      psp_store_u8(me() + GAME_ACTOR_SPECIAL_DOWN, SPECIAL_DOWN_MARK);
      KIT_CALL_NOADDR_WITH(13, game_task::actor_gauge_dispatch, me());
    } else if (n == 15) {
      KIT_CALL_NOADDR_WITH(14, game_task::actor_state_apply, me());
      reg(R_A0) = me();
      reg(R_A1) = 3;
      KIT_CALL_NOADDR(15, game_task::actor_update_1908);
    } else if (n == 17) {
      KIT_CALL_NOADDR_WITH(16, game_task::actor_gauge2_raise_threshold, me());
    } else if (n == 18) {
      KIT_CALL_NOADDR_WITH(17, game_task::actor_gauge0_raise_threshold, me());
    } else if (n == 19) {
      KIT_CALL_NOADDR_WITH(18, game_task::actor_gauge1_raise_threshold, me());
    } else if (n == 20 || n == 21) {
      KIT_CALL_NOADDR_WITH(19, game_task::actor_gauge3_end, me());
    } else if (n == 22) {
      KIT_CALL_NOADDR_WITH(20, game_task::actor_gauge3_raise_threshold, me());
    } else if (n == 23) {
      KIT_CALL_NOADDR_WITH(21, game_task::actor_gauge_dispatch, me());
    }
  }
  EM01_SET_ACTION(22);

exit:
  KIT_LABEL(0x09d2f404);
  KIT_FRAME_RELOAD_RA();
  KIT_LABEL(0x09d2f408);
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::em01
