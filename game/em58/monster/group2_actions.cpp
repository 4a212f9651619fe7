// The em58 monster's action group 2: the handler of its action number through the case table,
// the actions that start a motion with a movement-curve set, and those that do without the
// curves (a single motion, the wait for a player in the area, the descent to the floor).
// Guest code: runs only with the CPU token, like every game body.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/em58.h"
#include "kit_gen/game_task.h"

#include "game/eboot/system_services/vfpu_inline.h"
#include "game/em58/monster/em58_action_steps.h"
#include "game/kit/split_frame_close.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/em58/em58_monster.h"
#include "game_records/em58/globals.h"

namespace game::em58 {

using kit::reg;
using namespace steps;

namespace {

namespace vf = eboot::vfpu_inline;

constexpr u32 GROUP2_CASE_COUNT = 23;
constexpr f32 NEAR_ENOUGH = 500.0f;
constexpr u32 PLAYERS_SEARCHED = 4;
constexpr f32 DESCENT_SPEED = -10.0f;

}  // namespace

// 0x09d1ced0 em58_group2_run: a0 = monster; the handler of the group-2 action number through the
// case table. 16-byte frame with ra at +12, which the case entries run inside; the entries call
// their handler with a1 as the table gives it (the table's address where the handler takes none).
KIT_ENTRIES(em58_group2_run, inner(0x09d1cf04), inner(0x09d1cf14), inner(0x09d1cf24),
            inner(0x09d1cf34), inner(0x09d1cf44), inner(0x09d1cf54), inner(0x09d1cf64),
            inner(0x09d1cf74), inner(0x09d1cf84), inner(0x09d1cf94), inner(0x09d1cfa4),
            inner(0x09d1cfb4), inner(0x09d1cfc4), inner(0x09d1cfd4), inner(0x09d1cfe4),
            inner(0x09d1cff4), inner(0x09d1d004), inner(0x09d1d014), inner(0x09d1d024),
            inner(0x09d1d034), inner(0x09d1d044), inner(0x09d1d054), inner(0x09d1d064),
            resume(0x09d1d06c), inner(0x09d1d070));
constexpr kit::frame_layout EM58_GROUP2_RUN_FRAME{16, {{R_RA, 12}}};
KIT_BODY(em58_group2_run) {
  KIT_BEGIN(em58_group2_run);
  KIT_FRAME_OPEN(EM58_GROUP2_RUN_FRAME);
  reg(R_V0) = psp_load_u8(reg(R_A0) + GAME_ACTOR_ACTION_NUMBER);
  reg(R_A1) = EM58_GROUP2_CASES;
  if (reg(R_V0) < GROUP2_CASE_COUNT) KIT_JUMP(psp_load_u32(EM58_GROUP2_CASES + 4 * reg(R_V0)));
  KIT_FRAME_RELOAD_RA();
  goto release;
// A case entry: call the handler with a1 = ARG, then the common tail.
#define EM58_GROUP2_CASE(A, N, F, ARG) \
  KIT_LABEL(A);                        \
  reg(R_A1) = (ARG);                   \
  KIT_CALL_NOADDR(N, F);               \
  goto tail;
  EM58_GROUP2_CASE(0x09d1cf04, 1, em58_motion1_then_action_2_0, reg(R_A1))
  EM58_GROUP2_CASE(0x09d1cf14, 2, em58_motion14_then_action_2_18, reg(R_A1))
  EM58_GROUP2_CASE(0x09d1cf24, 3, em58_turn_to_point, 1)
  EM58_GROUP2_CASE(0x09d1cf34, 4, em58_turn_to_point, 2)
  EM58_GROUP2_CASE(0x09d1cf44, 5, em58_travel_to_point, 0)
  EM58_GROUP2_CASE(0x09d1cf54, 6, em58_travel_to_point, 2)
  EM58_GROUP2_CASE(0x09d1cf64, 7, em58_travel_to_point, 1)
  EM58_GROUP2_CASE(0x09d1cf74, 8, em58_rise_to_point_height, 0)
  EM58_GROUP2_CASE(0x09d1cf84, 9, em58_rise_to_point_height, 1)
  EM58_GROUP2_CASE(0x09d1cf94, 10, em58_curve_action_2, 0)
  EM58_GROUP2_CASE(0x09d1cfa4, 11, em58_curve_action_3, 0)
  EM58_GROUP2_CASE(0x09d1cfb4, 12, em58_curve_action_5, 0)
  EM58_GROUP2_CASE(0x09d1cfc4, 13, em58_curve_action_6, 0)
  EM58_GROUP2_CASE(0x09d1cfd4, 14, em58_curve_action_2, 1)
  EM58_GROUP2_CASE(0x09d1cfe4, 15, em58_curve_action_3, 1)
  EM58_GROUP2_CASE(0x09d1cff4, 16, em58_curve_action_5, 1)
  EM58_GROUP2_CASE(0x09d1d004, 17, em58_curve_action_6, 1)
  EM58_GROUP2_CASE(0x09d1d014, 18, em58_motion7_action, reg(R_A1))
  EM58_GROUP2_CASE(0x09d1d024, 19, em58_curve_action_12, reg(R_A1))
  EM58_GROUP2_CASE(0x09d1d034, 20, em58_travel_to_point, 3)
  EM58_GROUP2_CASE(0x09d1d044, 21, em58_wait_for_player_action, reg(R_A1))
  EM58_GROUP2_CASE(0x09d1d054, 22, em58_curve_action_2, 0)
#undef EM58_GROUP2_CASE
  KIT_LABEL(0x09d1d064);  // the last entry runs straight into the tail
  KIT_CALL(0x09d1d064, em58_descent_action);
tail:
  KIT_FRAME_RELOAD_RA();
  KIT_LABEL(0x09d1d070);
release:
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

// The four curve actions that take a flag: start motion RECORD under curve set SET (raising the
// flag byte when a1 is non-zero), run the curves until END holds, then hand over to (2, 0);
// every call ends by keeping the height at or above the floor. Frame: s0 = monster, s1 = flag;
// the distance test of action 5 works on copies of the position and the point at +16 and +32
// of a 48-byte frame (s0 at +0, s1 at +4, ra at +12).
constexpr kit::frame_layout EM58_CURVE_ACTION_FRAME{48, {{R_RA, 12}, {R_S0, 0}, {R_S1, 4}}};
#define EM58_CURVE_ACTION(F, RECORD, SET, END)                   \
  KIT_BODY(F) {                                                  \
    KIT_BEGIN(F);                                                \
    KIT_FRAME_OPEN(EM58_CURVE_ACTION_FRAME);                     \
    reg(R_S0) = reg(R_A0);                                       \
    reg(R_S1) = reg(R_A1);                                       \
    if (step_of(reg(R_S0)) == 0) {                               \
      set_step(reg(R_S0), 1);                                    \
      set_stance(reg(R_S0), STANCE_AIRBORNE);                    \
      motion_args(reg(R_S0), RECORD);                            \
      KIT_CALL_NOADDR(1, game_task::actor_set_motion);           \
      reg(R_A0) = reg(R_S0);                                     \
      reg(R_A1) = SET;                                           \
      KIT_CALL_NOADDR(2, em58_select_move_curve);                \
      if (reg(R_S1) != 0) psp_store_u8(reg(R_S0) + EM58_MONSTER_FLAG_BYTE, 1); \
    } else if (step_of(reg(R_S0)) == 1) {                        \
      reg(R_A0) = reg(R_S0);                                     \
      KIT_CALL_NOADDR(3, em58_move_curve_step);                  \
      if (END(reg(R_S0))) {                                      \
        set_step(reg(R_S0), 2);                                  \
        reg(R_A0) = reg(R_S0);                                   \
        KIT_CALL_NOADDR(4, em58_enter_action_2_0);               \
      }                                                          \
    }                                                            \
    floor_clamp(reg(R_S0));                                      \
    KIT_FRAME_RETURN();                                          \
    KIT_END();                                                   \
  }

namespace {

// Whether the horizontal distance to the target point is below 500.0: the position and the
// point are copied to the frame with their y words cleared.
bool near_in_plane(u32 m) {
  const u32 a = kit::add(reg(R_SP), 16), b = kit::add(reg(R_SP), 32);
  for (u32 i = 0; i < 16; i += 4) {
    psp_store_u32(a + i, psp_load_u32(m + GAME_ACTOR_POSITION + i));
    psp_store_u32(b + i, psp_load_u32(m + GAME_ACTOR_TARGET_POINT + i));
  }
  psp_store_float(a + 4, 0.0f);
  psp_store_float(b + 4, 0.0f);
  return vf::distance(a, b) < NEAR_ENOUGH;
}

}  // namespace

// 0x09d1c760 em58_curve_action_2: a0 = monster, a1 = flag; motion 2 under curve set 0.
EM58_CURVE_ACTION(em58_curve_action_2, 2, 0, motion_played_out)
// 0x09d1c838 em58_curve_action_3: a0 = monster, a1 = flag; motion 3 under curve set 1.
EM58_CURVE_ACTION(em58_curve_action_3, 3, 1, motion_played_out)
// 0x09d1c918 em58_curve_action_5: a0 = monster, a1 = flag; motion 5 under curve set 4 until the
// point is within 500.0 in the plane, whatever the motion does.
EM58_CURVE_ACTION(em58_curve_action_5, 5, 4, near_in_plane)
// 0x09d1ca48 em58_curve_action_6: a0 = monster, a1 = flag; motion 6 under curve set 5.
EM58_CURVE_ACTION(em58_curve_action_6, 6, 5, motion_played_out)
#undef EM58_CURVE_ACTION

// 0x09d1cb28 em58_motion7_action: a0 = monster; motion 7 once, then (2, 0).
KIT_BODY(em58_motion7_action) {
  KIT_BEGIN(em58_motion7_action);
  KIT_FRAME_OPEN(::game::em58::steps::STEP_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  kit::reg(R_S1) = kit::reg(R_A1);
  if (step_of(reg(R_S0)) == 0) {
    start_motion(reg(R_S0), STANCE_AIRBORNE, 7);
    KIT_CALL_NOADDR(1, game_task::actor_set_motion);
  } else if (step_of(reg(R_S0)) == 1 && motion_played_out(reg(R_S0))) {
    set_step(reg(R_S0), 2);
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(2, em58_enter_action_2_0);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d1cbb0 em58_curve_action_12: a0 = monster; motion 12 under curve set 12, then (2, 0). The
// step stays 1, so each call until the change takes effect asks again.
KIT_BODY(em58_curve_action_12) {
  KIT_BEGIN(em58_curve_action_12);
  KIT_FRAME_OPEN(::game::em58::steps::STEP_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  kit::reg(R_S1) = kit::reg(R_A1);
  if (step_of(reg(R_S0)) == 0) {
    start_motion(reg(R_S0), STANCE_AIRBORNE, 12);
    KIT_CALL_NOADDR(1, game_task::actor_set_motion);
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = 12;
    KIT_CALL_NOADDR(2, em58_select_move_curve);
    psp_store_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER, 5);
  } else if (step_of(reg(R_S0)) == 1) {
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(3, em58_move_curve_step);
    if (motion_played_out(reg(R_S0))) {
      reg(R_A0) = reg(R_S0);
      KIT_CALL_NOADDR(4, em58_enter_action_2_0);
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d1cc58 em58_wait_for_player_action: a0 = monster; motion 1, then, while the monster is
// controlled here, (2, 0) as soon as one of players 0 to 3 stands in its area.
// 16-byte frame: s0 = monster at +4, s1 = the player index at +8, ra at +12; 0x09d1ccc8 is the
// player loop's head, 0x09d1cd10 the return path.
constexpr kit::frame_layout EM58_WAIT_FOR_PLAYER_ACTION_FRAME{
    16, {{R_RA, 12}, {R_S0, 4}, {R_S1, 8}}};
KIT_ENTRIES(em58_wait_for_player_action, inner(0x09d1ccc8), inner(0x09d1cd10));
KIT_BODY(em58_wait_for_player_action) {
  KIT_BEGIN(em58_wait_for_player_action);
  KIT_FRAME_OPEN(EM58_WAIT_FOR_PLAYER_ACTION_FRAME);
  reg(R_S0) = reg(R_A0);
  if (step_of(reg(R_S0)) == 0) {
    start_motion(reg(R_S0), STANCE_AIRBORNE, 1);
    KIT_CALL_NOADDR(1, game_task::actor_set_motion);
    goto done;
  }
  if (step_of(reg(R_S0)) != 1 || !controlled(reg(R_S0))) goto done;
  reg(R_S1) = 0;
  KIT_LABEL(0x09d1ccc8);  // the player loop
  while (reg(R_S1) < PLAYERS_SEARCHED) {
    reg(R_A0) = psp_load_u32(PLAYER_MANAGER_PTR);
    reg(R_A1) = reg(R_S1);
    KIT_CALL_NOADDR(2, eboot::player_table_get);
    if (reg(R_V0) != 0 &&
        psp_load_u16(reg(R_V0) + GAME_ACTOR_AREA) == psp_load_u16(reg(R_S0) + GAME_ACTOR_AREA)) {
      reg(R_A0) = reg(R_S0);
      KIT_CALL_NOADDR(3, em58_enter_action_2_0);
      goto done;
    }
    reg(R_S1) = kit::add(reg(R_S1), 1);
  }
done:
  KIT_LABEL(0x09d1cd10);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d1cd28 em58_descent_action: a0 = monster; sinks at 10 a frame with a ripple of amplitude 1
// along the movement angles until the floor, then waits for motion 22 to end; every call ends by
// keeping the height at or above the floor. Frame: s0 = monster.
KIT_BODY(em58_descent_action) {
  KIT_BEGIN(em58_descent_action);
  KIT_FRAME_OPEN(::game::em58::steps::STEP_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  kit::reg(R_S1) = kit::reg(R_A1);
  if (step_of(reg(R_S0)) == 0) {
    set_step(reg(R_S0), 1);
    clear_collision_bit(reg(R_S0));
    set_stance(reg(R_S0), STANCE_AIRBORNE);
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(1, eboot::actor_clear_velocity_acceleration);
    psp_store_float(reg(R_S0) + GAME_ACTOR_APPROACH_LEFT,
                    vf::distance(reg(R_S0) + GAME_ACTOR_POSITION, reg(R_S0) + GAME_ACTOR_TARGET_POINT));
    psp_store_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER, 0);
    motion_args(reg(R_S0), 22);
    KIT_CALL_NOADDR(2, game_task::actor_set_motion);
  } else if (step_of(reg(R_S0)) == 1) {
    {
      const u32 n = psp_load_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER);
      psp_store_float(reg(R_S0) + GAME_ACTOR_LIFT_A, ripple_sine(n) + DESCENT_SPEED);
      psp_store_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER, kit::add(n, 1));
    }
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = kit::add(reg(R_S0), EM58_MONSTER_MOVE_ANGLES);
    KIT_CALL_NOADDR(3, game_task::actor_move_by_velocity);
    if (psp_load_float(reg(R_S0) + GAME_ACTOR_GROUND_HEIGHT) >= psp_load_float(reg(R_S0) + GAME_ACTOR_POSITION_Y)) {
      set_step(reg(R_S0), 2);
      psp_store_float(reg(R_S0) + GAME_ACTOR_POSITION_Y, psp_load_float(reg(R_S0) + GAME_ACTOR_GROUND_HEIGHT));
    }
  } else if (step_of(reg(R_S0)) == 2 && motion_played_out(reg(R_S0))) {
    set_step(reg(R_S0), 3);
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(4, em58_enter_action_2_0);
  }
  floor_clamp(reg(R_S0));
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::em58
