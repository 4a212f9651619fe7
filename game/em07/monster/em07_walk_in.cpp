// The em07 monster's scripted arrival, action (6, 0) / (7, 0): placed at its start point, a timed
// motion, the walk until the root motion covers the distance, a chain of motions at the set-down
// point, then the wait for the progress flag; an area query may cut it short at any update.
// Main thread only, while em07 holds the monster slot.
#include "game/kit/prelude.h"
#include "game/kit/split_frame_close.h"

#include "kit_gen/eboot.h"
#include "kit_gen/game_task.h"
#include "kit_gen/em07.h"

#include "game/game_task/actor_core/monster_forms.h"
#include "game/em07/monster/em07_steps.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/em07/em07_monster.h"
#include "game_records/em07/globals.h"

namespace game::em07 {
namespace {

using steps::layer0_running;
using steps::set_step;
using steps::step_of;

// Runs two scripted actions of the em07 monster, each call doing the work of one step and
// returning. The actor's step byte carries the progress between calls, and the remaining-distance
// field carries how far there is still to walk. In both actions step 0 must run first, because it
// places the monster and writes the target, yaw and distance that later steps use. The arrival
// dispatches through a guest jump table and normally finishes with an area query that can replace
// the action, while the route walk uses a plain chain of step tests and makes no such query.
constexpr u32 CASE_COUNT = 7;
constexpr u32 HOLD = 5;
// Step 0 stores 240 and step 1 lowers it before testing, so the 240th call in step 1 reaches 0 and
// moves on.
constexpr u32 FIRST_MOTION_UPDATES = 240;
// Yaw counts 65536 units to a full circle, so 9696 is about 53.3 degrees.
constexpr u32 SET_DOWN_YAW = 9696;
constexpr u32 FLAG_KIND_7 = 344, FLAG_OTHER = 345;
constexpr u32 KIND_7 = 7;
// START to TARGET is 2510 along x and -60 along z, about 2510.7 in all. TARGET only gives the
// heading and the length of the walk; the monster is then put at SET_DOWN.
constexpr f32 START[3] = {8150.0f, 0.0f, 9310.0f};
constexpr f32 TARGET[3] = {10660.0f, 0.0f, 9250.0f};
constexpr f32 SET_DOWN[3] = {13600.0f, 0.0f, 10750.0f};
constexpr f32 ROUTE_START[3] = {6070.0f, 0.0f, 17350.0f};
constexpr f32 ROUTE_FIRST[3] = {3600.0f, 0.0f, 19500.0f};
constexpr f32 ROUTE_SECOND[3] = {430.0f, 0.0f, 23930.0f};
constexpr f32 ROUTE_REACH = 500.0f;
// Added to the yaw once per update, about 2.9 degrees. 31 additions make 16368, just under the
// quarter turn that step 0 takes off.
constexpr u32 ROUTE_TURN = 528;
constexpr u32 QUARTER_TURN = 0x4000;
constexpr f32 ROUTE_TURN_END_FRAME = 64.0f;
constexpr u32 LAYER1_WALK_CODE = 1266, LAYER1_REST_CODE = 1203;
constexpr u32 APPROACH_TURN = 64;
constexpr u32 END_BITS[3] = {0x464326CD, 0xC3856666, 0x461B04CD};  // (12489.7, -266.8, 9921.2)

// Writes three floats only; a fourth word behind them keeps its value.
void put3(u32 to, const f32 (&v)[3]) {
  for (u32 k = 0; k < 3; ++k) psp_store_float(to + 4 * k, v[k]);
}

// Shared by the two ways out of the arrival, the progress flag and the area query, so the monster
// stands at the same spot and yaw whichever comes first.
void place_at_end(u32 m) {
  for (u32 k = 0; k < 3; ++k) psp_store_u32(m + GAME_ACTOR_POSITION + 4 * k, END_BITS[k]);
  psp_store_u32(m + GAME_ACTOR_YAW, SET_DOWN_YAW);
}

// Changes nothing but the step byte. The new step first runs on the next call, since the current
// one has already been dispatched.
void advance(u32 m) { set_step(m, kit::add(step_of(m), 1) & 0xFF); }

}  // namespace

// 0x09d20a68 em07_action_walk_in: a0 the monster. 80-byte frame: s0 (the Em07State block) +4, s1
// (monster) +8, ra +12, the target copy +16, the position copy +32, the root displacement +48.
// The step cases 0x09d20ab4 .. 0x09d20ccc are entered by the table with s1, s0 and a1 (the step);
// 0x09d20da8 sets a0 for the area check at 0x09d20dac; 0x09d20e1c reloads ra, 0x09d20e20 returns.
KIT_ENTRIES(em07_action_walk_in, inner(0x09d20ab4), inner(0x09d20b88), inner(0x09d20bbc), inner(0x09d20c30),
            inner(0x09d20c64), inner(0x09d20c98), inner(0x09d20ccc), inner(0x09d20da8), inner(0x09d20dac),
            inner(0x09d20e1c), inner(0x09d20e20));
constexpr kit::frame_layout FRAME_OF_EM07_ACTION_WALK_IN{80, {{R_RA, 12}, {R_S1, 8}, {R_S0, 4}}};
KIT_BODY(em07_action_walk_in) {
  KIT_BEGIN(em07_action_walk_in);
  KIT_FRAME_OPEN(FRAME_OF_EM07_ACTION_WALK_IN);
  // Both holds are written again on every call, before the step is looked at, so they do not
  // depend on which step runs.
  psp_store_u8(reg(R_A0) + GAME_ACTOR_AREA_POINT_BLOCK, HOLD);
  psp_store_u16(reg(R_A0) + GAME_ACTOR_SCAN_HOLD, HOLD);
  reg(R_S1) = reg(R_A0);
  reg(R_S0) = kit::add(reg(R_A0), EM07_MONSTER_STATE_A);
  reg(R_A1) = step_of(reg(R_S1));
  // This bound guards the table read below. Step 7, which step 6 leaves behind, also lands here
  // and goes straight to the area query.
  if (reg(R_A1) >= CASE_COUNT) goto tail;
  // The table holds guest addresses, which have to match the labels below.
  KIT_JUMP(psp_load_u32(EM07_WALK_IN_CASES + 4 * reg(R_A1)));

  KIT_LABEL(0x09d20ab4);  // step 0: the start
  set_step(reg(R_S1), kit::add(reg(R_A1), 1) & 0xFF);
  psp_store_u8(reg(R_S1) + GAME_ACTOR_GROUND, 1);
  reg(R_A0) = reg(R_S1);
  reg(R_A1) = 1;
  reg(R_A2) = 0;
  reg(R_A3) = 0;
  KIT_CALL_NOADDR(1, game_task::actor_set_motion);
  psp_store_u32(reg(R_S1) + GAME_ACTOR_STEP_TIMER, FIRST_MOTION_UPDATES);
  // Position and target must be stored before the yaw and distance calls, which read them back
  // from the actor.
  put3(reg(R_S1) + GAME_ACTOR_POSITION, START);
  put3(reg(R_S1) + GAME_ACTOR_TARGET_POINT, TARGET);
  reg(R_A0) = reg(R_S1);
  reg(R_A1) = kit::add(reg(R_S1), GAME_ACTOR_POSITION);
  reg(R_A2) = kit::add(reg(R_S1), GAME_ACTOR_TARGET_POINT);
  KIT_CALL_NOADDR(2, game_task::yaw_between_points);
  psp_store_u32(reg(R_S1) + GAME_ACTOR_YAW, reg(R_V0) & 0xFFFF);
  // The helper uses 32 bytes from sp+16, ending just below the root displacement at sp+48. Height
  // is left out of the length.
  psp_store_float(reg(R_S1) + GAME_ACTOR_APPROACH_LEFT,
                  steps::horizontal_distance(kit::add(reg(R_SP), 16), reg(R_S1) + GAME_ACTOR_POSITION,
                                             reg(R_S1) + GAME_ACTOR_TARGET_POINT));
  psp_store_u8(reg(R_S1) + EM07_MONSTER_STATE_A, 1);
  psp_store_u8(reg(R_S1) + GAME_ACTOR_ACTION_END_FLAG, 0);
  goto tail;

  KIT_LABEL(0x09d20b88);  // step 1: the timed first motion
  psp_store_u32(reg(R_S1) + GAME_ACTOR_STEP_TIMER, kit::sub(psp_load_u32(reg(R_S1) + GAME_ACTOR_STEP_TIMER), 1));
  // The test is signed, so a timer that is already 0 or below also ends the step.
  if (kit::as_signed(psp_load_u32(reg(R_S1) + GAME_ACTOR_STEP_TIMER)) <= 0) {
    advance(reg(R_S1));
    KIT_CALL_NOADDR_WITH(3, game_task::actor_set_motion, reg(R_S1), 3, 0, 0);
  }
  goto tail;

  KIT_LABEL(0x09d20bbc);  // step 2: the walk
  reg(R_A0) = reg(R_S1);
  reg(R_A1) = kit::add(reg(R_SP), 48);
  KIT_CALL_NOADDR(4, game_task::actor_root_motion_scaled);
  // Offset 56 is the third float of the displacement written at sp+48. The walk is measured by
  // adding up this root motion; the actor's position is not consulted.
  psp_store_float(reg(R_S1) + GAME_ACTOR_APPROACH_LEFT,
                  psp_load_float(reg(R_S1) + GAME_ACTOR_APPROACH_LEFT) - psp_load_float(reg(R_SP) + 56));
  if (psp_load_float(reg(R_S1) + GAME_ACTOR_APPROACH_LEFT) <= 0.0f) {
    advance(reg(R_S1));
    // Whatever the last update overshot is dropped, because the position is overwritten and not
    // adjusted.
    put3(reg(R_S1) + GAME_ACTOR_POSITION, SET_DOWN);
    psp_store_u32(reg(R_S1) + GAME_ACTOR_YAW, SET_DOWN_YAW);
    KIT_CALL_NOADDR_WITH(5, game_task::actor_set_motion, reg(R_S1), 8, 0, 0);
  }
  goto tail;

  KIT_LABEL(0x09d20c30);  // step 3
  // Steps 3 to 5 share one pattern: wait until layer 0 has stopped, then start the next motion.
  // With the motion set by step 2 the chain is 8, 12, 13, 15.
  if (!layer0_running(reg(R_S1))) {
    advance(reg(R_S1));
    KIT_CALL_NOADDR_WITH(6, game_task::actor_set_motion, reg(R_S1), 12, 0, 0);
  }
  goto tail;

  KIT_LABEL(0x09d20c64);  // step 4
  if (!layer0_running(reg(R_S1))) {
    advance(reg(R_S1));
    KIT_CALL_NOADDR_WITH(7, game_task::actor_set_motion, reg(R_S1), 13, 0, 0);
  }
  goto tail;

  KIT_LABEL(0x09d20c98);  // step 5
  if (!layer0_running(reg(R_S1))) {
    advance(reg(R_S1));
    KIT_CALL_NOADDR_WITH(8, game_task::actor_set_motion, reg(R_S1), 15, 0, 0);
  }
  goto tail;

  KIT_LABEL(0x09d20ccc);  // step 6: the wait for the progress flag
  reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
  // Which progress flag ends the wait depends on the monster's kind byte: 344 for kind 7, 345 for
  // any other.
  reg(R_A1) = psp_load_u8(reg(R_S1) + GAME_ACTOR_KIND_BYTE) == KIND_7 ? FLAG_KIND_7 : FLAG_OTHER;
  KIT_CALL_NOADDR(9, eboot::progress_flag_test);
  // While the flag is not set the area query still runs, so the wait can be cut short too.
  if ((reg(R_V0) & 0xFF) != 1) goto tail;
  advance(reg(R_S1));
  place_at_end(reg(R_S1));
  reg(R_A0) = reg(R_S1);
  KIT_CALL_NOADDR(10, em07_end_action);
  // Jumps past the area query, so an action that has just been ended here is not changed a second
  // time in the same call.
  goto reload;

tail:
  KIT_LABEL(0x09d20da8);  // em07_walk_in_tail
  reg(R_A0) = reg(R_S1);
  KIT_LABEL(0x09d20dac);  // em07_walk_in_area_check
  // Comes after the step's own work, so a hit overrides a position or motion the step has just
  // set.
  KIT_CALL_NOADDR(11, game_task::actor_step_area_query);
  if ((reg(R_V0) & 0xFF) == 1) {
    place_at_end(reg(R_S1));
    reg(R_A0) = reg(R_S1);
    reg(R_A1) = 1;
    reg(R_A2) = 0;
    reg(R_A3) = 0;
    KIT_CALL_NOADDR(12, game_task::actor_set_motion_from_kind_table);
    // Goes to action (6, 153) with mode 4. The end position, yaw and motion are already in place
    // by then.
    MONSTER_CHANGE_ACTION_NOADDR(13, reg(R_S1), 6, 153, 4);
  }
reload:
  KIT_LABEL(0x09d20e1c);  // em07_walk_in_reload_ra
  // Reloading ra is kept apart from the rest of the frame close because both addresses are entry
  // points. Whoever enters at the second one must already have ra loaded.
  KIT_FRAME_RELOAD_RA();
  KIT_LABEL(0x09d20e20);  // em07_walk_in_return
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

// 0x09d20e30 em07_action_route_walk: a0 the monster; action (6, 1) / (7, 1): placed at the route
// start, a turning motion, then the walk to the first and the second target. It never ends by
// itself. 96-byte frame: s0 (monster) +8, ra +12, the distance's scratch +16.
constexpr kit::frame_layout FRAME_96_RA_S0{96, {{R_RA, 12}, {R_S0, 8}}};
KIT_ENTRIES(em07_action_route_walk);
KIT_BODY(em07_action_route_walk) {
  KIT_BEGIN(em07_action_route_walk);
  KIT_FRAME_OPEN(FRAME_96_RA_S0);
  reg(R_S0) = reg(R_A0);
  psp_store_u8(reg(R_S0) + GAME_ACTOR_AREA_POINT_BLOCK, HOLD);
  psp_store_u16(reg(R_S0) + GAME_ACTOR_SCAN_HOLD, HOLD);
  // The tests form one else-if chain, so a step byte written in one branch is not acted on before
  // the next call.
  if (step_of(reg(R_S0)) == 0) {
    set_step(reg(R_S0), 1);
    psp_store_u8(reg(R_S0) + GAME_ACTOR_GROUND, 1);
    KIT_CALL_NOADDR_WITH(1, game_task::actor_set_motion, kit::reg(R_S0), 64, 0, 0);
    put3(reg(R_S0) + GAME_ACTOR_POSITION, ROUTE_START);
    put3(reg(R_S0) + GAME_ACTOR_TARGET_POINT, ROUTE_FIRST);
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = kit::add(reg(R_S0), GAME_ACTOR_POSITION);
    reg(R_A2) = kit::add(reg(R_S0), GAME_ACTOR_TARGET_POINT);
    KIT_CALL_NOADDR(2, game_task::yaw_between_points);
    // Starts a quarter turn short of the bearing to the first target; step 2 turns the monster
    // back. The bearing is masked before the subtraction and not after it, so 0x1000 would be
    // stored as 0xFFFFD000.
    psp_store_u32(reg(R_S0) + GAME_ACTOR_YAW, kit::sub(reg(R_V0) & 0xFFFF, QUARTER_TURN));
    psp_store_u8(reg(R_S0) + GAME_ACTOR_APPROACH, 1);
    // The first leg is about 3274.7 long, so about 2774.7 is stored and the leg counts as done 500
    // short of its target.
    psp_store_float(reg(R_S0) + GAME_ACTOR_APPROACH_LEFT,
                    steps::horizontal_distance(kit::add(reg(R_SP), 16), reg(R_S0) + GAME_ACTOR_POSITION,
                                               reg(R_S0) + GAME_ACTOR_TARGET_POINT) - ROUTE_REACH);
  } else if (step_of(reg(R_S0)) == 1) {
    if (!layer0_running(reg(R_S0))) {
      set_step(reg(R_S0), 2);
      KIT_CALL_NOADDR_WITH(3, game_task::actor_set_motion, kit::reg(R_S0), 65, 0, 0);
    }
  } else if (step_of(reg(R_S0)) == 2) {
    // A nonzero gate skips the whole step, both the turn and the test for the motion's end, so
    // neither moves on without the other.
    if (psp_load_u8(reg(R_S0) + GAME_ACTOR_ANIMATION_GATE) != 0) goto done;
    reg(R_A0) = kit::add(reg(R_S0), GAME_ACTOR_ANIMATOR);
    reg(R_A1) = 0;
    // The frame to test for is a float argument and travels in f12, not in an integer register.
    guest_regs.f[12] = ROUTE_TURN_END_FRAME;
    KIT_CALL_NOADDR(4, eboot::animation_frame_reached_test);
    // The yaw grows only until frame 64 is reached. The total turn therefore depends on how many
    // updates the motion takes to get there.
    if (reg(R_V0) == 0) psp_store_u32(reg(R_S0) + GAME_ACTOR_YAW, kit::add(psp_load_u32(reg(R_S0) + GAME_ACTOR_YAW), ROUTE_TURN));
    if (!layer0_running(reg(R_S0))) {
      set_step(reg(R_S0), 3);
      KIT_CALL_NOADDR_WITH(5, game_task::actor_set_motion, kit::reg(R_S0), 3, 0, 0);
      KIT_CALL_NOADDR_WITH(6, game_task::actor_set_motion, kit::reg(R_S0), 66, 0, 0);
    }
  } else if (step_of(reg(R_S0)) == 3) {
    // Looks at layer 1: its flags lie one stride further on and its motion code is the next
    // halfword. Only a stopped 1266 is replaced by 1203; any other code is left alone.
    if ((psp_load_u16(reg(R_S0) + GAME_ACTOR_LAYER_FLAGS + GAME_ACTOR_LAYER_STRIDE) & ANIM_LAYER_FLAG_ADVANCED) == 0 &&
        psp_load_u16(reg(R_S0) + GAME_ACTOR_MOTION_ID + 2) == LAYER1_WALK_CODE) {
      reg(R_A0) = reg(R_S0);
      reg(R_A1) = LAYER1_REST_CODE;
      reg(R_A2) = 0;
      reg(R_A3) = 0;
      reg(R_T0) = 1;
      KIT_CALL_NOADDR(7, game_task::actor_set_layer_motion);
    }
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = APPROACH_TURN;
    reg(R_A2) = 0;
    KIT_CALL_NOADDR(8, game_task::actor_approach_step);
    if ((reg(R_V0) & 0xFF) == 1) {
      // The second leg is measured from where the monster stands now, not from the first target,
      // and without taking off the 500.
      put3(reg(R_S0) + GAME_ACTOR_TARGET_POINT, ROUTE_SECOND);
      set_step(reg(R_S0), 4);
      psp_store_float(reg(R_S0) + GAME_ACTOR_APPROACH_LEFT,
                      steps::horizontal_distance(kit::add(reg(R_SP), 16), reg(R_S0) + GAME_ACTOR_POSITION,
                                                 reg(R_S0) + GAME_ACTOR_TARGET_POINT));
    }
  } else if (step_of(reg(R_S0)) == 4) {
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = APPROACH_TURN;
    reg(R_A2) = 0;
    KIT_CALL_NOADDR(9, game_task::actor_approach_step);
    if ((reg(R_V0) & 0xFF) == 1) {
      // No branch handles step 5, so later calls only renew the two holds while the action stays
      // as it is.
      set_step(reg(R_S0), 5);
      KIT_CALL_NOADDR_WITH(10, game_task::actor_set_motion, kit::reg(R_S0), 3, 0, 0);
    }
  }
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::em07
