// The em07 monster's area and swing actions of group 3: the area objects at frame 160, the
// encounter count at frame 210 and the swing that turns the monster in two frame windows. Step
// machines on +469. Main thread only, while em07 holds the monster slot.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/game_task.h"
#include "kit_gen/em07.h"

#include "game/em07/monster/em07_steps.h"
#include "game/game_task/actor_core/area_remap.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/em07/em07_monster.h"

namespace game::em07 {
namespace {

using steps::layer0_running;
using steps::set_step;
using steps::start;
using steps::step_of;

// Runs three monster actions as step machines: step 0 starts a motion, step 1 watches layer 0 of
// the animator and acts at given frames, and step 2 does nothing here. Step 1 moves to step 2 and
// calls em07_end_action once layer 0 stops running. The monster pointer stays in s0 for the whole
// body, because the calls reuse a0. Frame tests answer in v0, which has to be read before the next
// call. State that outlives a call is kept in the monster's own record, apart from one byte copied
// to the game state.
constexpr f32 OBJECTS_FRAME = 160.0f;
constexpr f32 COUNT_FRAME = 210.0f;
constexpr u32 COUNT_LIMIT = 10;
// The quotients are cut to whole numbers: 5097 / 21 gives 242 and 5097 / 38 gives 134. Over 21
// turns of A and 38 of B the yaw moves by +5082 and -5092, and the single turn C of 10 brings the
// sum back to 0. Changing one of these numbers alone leaves the monster facing another way after
// the swing.
constexpr u32 SWING_TURN_A = 242, SWING_TIMER_A = 21;  // 5097 / 21
constexpr u32 SWING_TURN_B = 134, SWING_TIMER_B = 38;  // 5097 / 38
constexpr u32 SWING_TURN_C = 10;

// One spawn point and the record number that goes with it; area is compared with the effective
// area, not with the raw value in the actor.
struct AreaObject {
  u32 area;
  f32 x, y, z;
  u32 record;
};
// The rows are picked by the literal indexes 0 to 2 in the action below, so a new row also needs
// its own EM07_AREA_OBJECT line there. The areas differ, so one effective area matches at most one
// row.
constexpr AreaObject AREA_OBJECTS[3] = {{11, 13300.0f, 1700.0f, 20100.0f, 68},
                                        {12, 7300.0f, 1700.0f, 11700.0f, 69},
                                        {30, 14600.0f, 1700.0f, 23700.0f, 70}};

u32 effective_area(u32 m) { return game_task::area_counts_as(psp_load_u16(m + GAME_ACTOR_AREA)); }

}  // namespace

// Overwrites a0, a1 and f12 and leaves the answer in v0, so nothing needed later may be held in
// those registers across it.
#define EM07_LAYER0_TEST(N, routine, frame)                \
  do {                                                     \
    reg(R_A0) = kit::add(reg(R_S0), GAME_ACTOR_ANIMATOR);  \
    reg(R_A1) = 0;                                         \
    guest_regs.f[12] = (frame);                            \
    KIT_CALL_NOADDR(N, eboot::routine);                    \
  } while (0)

// The task object and the area effects for one row of the area table, when the effective area
// is the row's.
#define EM07_AREA_OBJECT(N, ROW)                                                         \
  do {                                                                                   \
    if (effective_area(reg(R_S0)) == AREA_OBJECTS[ROW].area) {                           \
      psp_store_float(reg(R_SP) + 32, AREA_OBJECTS[ROW].x);                              \
      psp_store_float(reg(R_SP) + 36, AREA_OBJECTS[ROW].y);                              \
      psp_store_float(reg(R_SP) + 40, AREA_OBJECTS[ROW].z);                              \
      psp_store_float(reg(R_SP) + 44, 1.0f);                                             \
      reg(R_A0) = psp_load_u32(TASK_OBJECT_MANAGER_PTR);                                 \
      reg(R_A1) = reg(R_S0);                                                             \
      reg(R_A2) = kit::add(reg(R_SP), 32);                                               \
      reg(R_A3) = AREA_OBJECTS[ROW].record;                                              \
      KIT_CALL_NOADDR(N##1, game_task::spawn_task_object_em07_c);                        \
      reg(R_A0) = reg(R_S0);                                                             \
      KIT_CALL_NOADDR(N##2, em07_area_point_effects);                                    \
    }                                                                                    \
  } while (0)

// 0x09d1f9d8 em07_action_area_objects: a0 the monster; action (3, 1), motion 14. 96-byte frame:
// f20 +12, s0 (monster) +20, s1 +24, ra +28, the point +32.
constexpr kit::frame_layout FRAME_OF_EM07_ACTION_AREA_OBJECTS{
    96, {{R_RA, 28}, {R_S1, 24}, {R_S0, 20}, {kit::float_reg(20), 12}}};
KIT_ENTRIES(em07_action_area_objects);
KIT_BODY(em07_action_area_objects) {
  KIT_BEGIN(em07_action_area_objects);
  KIT_FRAME_OPEN(FRAME_OF_EM07_ACTION_AREA_OBJECTS);
  // The frame is opened first, so the caller's s0 has its place in the frame before this line
  // overwrites it.
  reg(R_S0) = reg(R_A0);
  if (step_of(reg(R_S0)) == 0) {
    start(reg(R_S0), 0);
    KIT_CALL_NOADDR_WITH(1, game_task::actor_set_motion, kit::reg(R_S0), 14, 0, 0);
  } else if (step_of(reg(R_S0)) == 1) {
    // The end of the motion is handled before the frame test, and the code then falls through. A
    // call in which layer 0 has stopped and frame 160 is passed therefore ends the action and
    // still spawns the object.
    if (!layer0_running(reg(R_S0))) {
      set_step(reg(R_S0), 2);
      reg(R_A0) = reg(R_S0);
      KIT_CALL_NOADDR(2, em07_end_action);
    }
    EM07_LAYER0_TEST(3, animation_frame_window_test, OBJECTS_FRAME);
    if (reg(R_V0) != 0) {
      // For effective area 11 the first row puts 13300, 1700, 20100 and 1.0 at sp+32 to sp+44 and
      // passes record 68, then runs the area effects. An area without a row, such as 13, spawns
      // nothing.
      EM07_AREA_OBJECT(4, 0);
      EM07_AREA_OBJECT(5, 1);
      EM07_AREA_OBJECT(6, 2);
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d1fdb8 em07_action_area_count: a0 the monster; action (3, 2), motion 10, the encounter
// count raised at frame 210 in network play. 16-byte frame: s0 (monster) +4, s1 +8, ra +12.
constexpr kit::frame_layout FRAME_16_RA_S0_S1{16, {{R_RA, 12}, {R_S1, 8}, {R_S0, 4}}};
KIT_ENTRIES(em07_action_area_count);
KIT_BODY(em07_action_area_count) {
  KIT_BEGIN(em07_action_area_count);
  KIT_FRAME_OPEN(FRAME_16_RA_S0_S1);
  reg(R_S0) = reg(R_A0);
  if (step_of(reg(R_S0)) == 0) {
    start(reg(R_S0), 1);
    KIT_CALL_NOADDR_WITH(1, game_task::actor_set_motion, kit::reg(R_S0), 10, 0, 0);
  } else if (step_of(reg(R_S0)) == 1) {
    EM07_LAYER0_TEST(2, animation_frame_window_test, COUNT_FRAME);
    if (reg(R_V0) != 0) {
      reg(R_A0) = reg(R_S0);
      KIT_CALL_NOADDR(3, em07_area_point_effects_sound);
      // The effects and sounds above run for every monster that passes the frame, but the count
      // rises only with the controlled byte set. The count is compared as a signed byte, so 0x80
      // reads as -128 and still rises to 0x81.
      if (psp_load_u8(reg(R_S0) + GAME_ACTOR_CONTROLLED) != 0 &&
          kit::as_signed(kit::sext8(psp_load_u8(reg(R_S0) + EM07_MONSTER_STATE_B))) < static_cast<s32>(COUNT_LIMIT)) {
        // The mask keeps the sum in one byte: 0xFF reads as -1, passes the limit test and becomes
        // 0.
        psp_store_u8(reg(R_S0) + EM07_MONSTER_STATE_B, kit::add(psp_load_u8(reg(R_S0) + EM07_MONSTER_STATE_B), 1) & 0xFF);
        // Equality holds just on the rise from 9 to 10; at 10 the outer test already fails, so the
        // flag is not set again while the count stays there.
        if (psp_load_u8(reg(R_S0) + EM07_MONSTER_STATE_B) == COUNT_LIMIT) {
          reg(R_A0) = psp_load_u32(PLAY_STATE_PTR);
          KIT_CALL_NOADDR(4, eboot::play_flag284_set);
        }
        // Inside the branch on purpose of order: the game state gets the count after the rise, and
        // a call that does not raise it leaves that byte alone.
        psp_store_u8(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_BYTE_911, psp_load_u8(reg(R_S0) + EM07_MONSTER_STATE_B));
      }
    }
    // Tested after the frame work here, so a count due in the motion's last call is made before
    // the action ends.
    if (!layer0_running(reg(R_S0))) {
      set_step(reg(R_S0), 2);
      reg(R_A0) = reg(R_S0);
      KIT_CALL_NOADDR(5, em07_end_action);
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d1fed0 em07_action_swing_13: a0 the monster; action (3, 3), motion 13, turning in frames
// [36, 78) and [434, 510) and once at 510. 16-byte frame: s0 (monster) +8, ra +12.
constexpr kit::frame_layout FRAME_16_RA_S0{16, {{R_RA, 12}, {R_S0, 8}}};
KIT_ENTRIES(em07_action_swing_13);
KIT_BODY(em07_action_swing_13) {
  KIT_BEGIN(em07_action_swing_13);
  KIT_FRAME_OPEN(FRAME_16_RA_S0);
  reg(R_S0) = reg(R_A0);
  if (step_of(reg(R_S0)) == 0) {
    start(reg(R_S0), 0);
    KIT_CALL_NOADDR_WITH(1, game_task::actor_set_motion, kit::reg(R_S0), 13, 0, 0);
    goto done;
  }
  if (step_of(reg(R_S0)) != 1) goto done;
  // Reached 36 but not yet 78 makes a half-open window: frame 77 still turns, frame 78 does not.
  // The turn is added on every call inside the window, so its total depends on how many calls fall
  // there.
  EM07_LAYER0_TEST(2, animation_frame_reached_test, 36.0f);
  if (reg(R_V0) != 0) {
    EM07_LAYER0_TEST(3, animation_frame_reached_test, 78.0f);
    if (reg(R_V0) == 0) {
      psp_store_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER, SWING_TIMER_A);
      psp_store_u32(reg(R_S0) + GAME_ACTOR_YAW, kit::add(psp_load_u32(reg(R_S0) + GAME_ACTOR_YAW), SWING_TURN_A));
    }
  }
  // The second window turns the other way by subtracting. The timer is rewritten to 38 on each
  // call, not counted down here.
  EM07_LAYER0_TEST(4, animation_frame_reached_test, 434.0f);
  if (reg(R_V0) != 0) {
    EM07_LAYER0_TEST(5, animation_frame_reached_test, 510.0f);
    if (reg(R_V0) == 0) {
      psp_store_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER, SWING_TIMER_B);
      psp_store_u32(reg(R_S0) + GAME_ACTOR_YAW, kit::sub(psp_load_u32(reg(R_S0) + GAME_ACTOR_YAW), SWING_TURN_B));
    }
  }
  // The window test is used in place of the reached test because reached would stay true after 510
  // and add the 10 again on later calls.
  EM07_LAYER0_TEST(6, animation_frame_window_test, 510.0f);
  if (reg(R_V0) != 0) psp_store_u32(reg(R_S0) + GAME_ACTOR_YAW, kit::add(psp_load_u32(reg(R_S0) + GAME_ACTOR_YAW), SWING_TURN_C));
  if (!layer0_running(reg(R_S0))) {
    set_step(reg(R_S0), 2);
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(7, em07_end_action);
  }
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::em07
