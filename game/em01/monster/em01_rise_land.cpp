// The em01 rise-and-land action: an opening motion, a motion held for 120 frames and a closing
// motion (one of two sets by the variant), then a take-off, a flight on sub-state 10 from frame 94,
// the landing motion on sub-state 11 within 372 units of the floor, and a touch-down with dust and
// a camera event. Its step routines are reached through the overlay's table and run in the head's
// frame. Main thread only, while em01 holds the monster slot.
#include "game/kit/prelude.h"
#include "game/kit/split_frame_close.h"

#include "kit_gen/eboot.h"
#include "kit_gen/game_task.h"
#include "kit_gen/em01.h"

#include "game/em01/monster/em01_steps.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/em01/globals.h"

namespace game::em01 {
namespace {

using namespace steps;

// 16 bytes: s0 (the sub-state's result, 0 on entry) +0, s1 (the variant) +4, s2 (the actor) +8,
// ra +12.
constexpr u32 RISE_FRAME = 16, RISE_S0 = 0, RISE_S1 = 4, RISE_S2 = 8, RISE_RA = 12;
constexpr u32 RISE_STEPS = 8;
constexpr u32 HOLD_FRAMES = 120;
constexpr f32 TAKEOFF_FRAME = 66.0f, FLIGHT_FRAME = 94.0f, DESCENT_HEIGHT = 372.0f;
constexpr u32 SHAKE_KIND = 2;

inline u32 riser() { return kit::reg(R_S2); }
inline u32 by_variant(u32 plain, u32 other) { return kit::reg(R_S1) != 0 ? other : plain; }
inline f32 height(u32 m) { return psp_load_float(m + GAME_ACTOR_POSITION_Y); }
inline f32 floor_of(u32 m) { return psp_load_float(m + GAME_ACTOR_GROUND_HEIGHT); }

}  // namespace
}  // namespace game::em01

namespace game::em01 {

// 0x09d25d98 em01_action_rise_and_land: steps 0 to 7 through the overlay's table with s2 = a0 =
// the actor, s1 = the variant (a1), s0 = 0 and a2 = the step: 0x09d25de0 the start, 0x09d25e3c the
// opening's end, 0x09d25e90 the hold, 0x09d25ee8 the take-off, 0x09d25f2c the launch, 0x09d25f6c
// the flight, 0x09d25ffc the touch-down, 0x09d2606c the finish; 0x09d26094 reloads ra and runs on
// into the restores at 0x09d26098.
KIT_ENTRIES(em01_action_rise_and_land, inner(0x09d25de0), inner(0x09d25e3c), inner(0x09d25e90), inner(0x09d25ee8),
            inner(0x09d25f2c), inner(0x09d25f6c), inner(0x09d25ffc), inner(0x09d2606c), inner(0x09d26094),
            inner(0x09d26098));
constexpr kit::frame_layout FRAME_OF_EM01_ACTION_RISE_AND_LAND{
    RISE_FRAME, {{R_RA, RISE_RA}, {R_S2, RISE_S2}, {R_S1, RISE_S1}, {R_S0, RISE_S0}}};
KIT_BODY(em01_action_rise_and_land) {
  KIT_BEGIN(em01_action_rise_and_land);
  KIT_FRAME_OPEN(FRAME_OF_EM01_ACTION_RISE_AND_LAND);
  reg(R_S2) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_S0) = 0;
  reg(R_A2) = steps::step_of(riser());
  if (reg(R_A2) < RISE_STEPS) KIT_JUMP(psp_load_u32(EM01_RISE_LAND_STEPS + 4 * reg(R_A2)));
  goto end;

  KIT_LABEL(0x09d25de0);
  steps::set_step(riser(), 1);
  psp_store_u8(riser() + GAME_ACTOR_GROUND, 0);
  steps::clear_start_bit(riser());
  reg(R_A0) = riser();
  KIT_CALL_NOADDR(1, game_task::actor_begin_action);
  KIT_CALL_NOADDR_WITH(2, game_task::actor_set_motion, riser(), by_variant(69, 74), 0, 0);
  goto end;

  KIT_LABEL(0x09d25e3c);
  if (!steps::layer_running(riser(), 0)) {
    steps::set_step(riser(), 2);
    psp_store_u32(riser() + GAME_ACTOR_STEP_TIMER, 0);
    KIT_CALL_NOADDR_WITH(3, game_task::actor_set_motion, riser(), by_variant(70, 75), 0, 0);
  }
  goto end;

  KIT_LABEL(0x09d25e90);
  psp_store_u32(riser() + GAME_ACTOR_STEP_TIMER, kit::add(psp_load_u32(riser() + GAME_ACTOR_STEP_TIMER), 1));
  if (!kit::slt(psp_load_u32(riser() + GAME_ACTOR_STEP_TIMER), HOLD_FRAMES)) {
    steps::set_step(riser(), 3);
    KIT_CALL_NOADDR_WITH(4, game_task::actor_set_motion, riser(), by_variant(71, 72), 0, 0);
  }
  goto end;

  KIT_LABEL(0x09d25ee8);
  reg(R_A0) = kit::add(riser(), GAME_ACTOR_ANIMATOR);
  reg(R_A1) = 0;
  guest_regs.f[12] = TAKEOFF_FRAME;
  KIT_CALL_NOADDR(5, eboot::animation_frame_reached_test);
  if (reg(R_V0) != 0) {
    steps::set_step(riser(), 4);
    KIT_CALL_NOADDR_WITH(6, game_task::actor_set_motion, riser(), 55, 20, 70);
    psp_store_u8(riser() + GAME_ACTOR_GROUND, 0);
  }
  goto end;

  KIT_LABEL(0x09d25f2c);
  if (!steps::layer_running(riser(), 0)) {
    steps::set_step(riser(), 5);
    KIT_CALL_NOADDR_WITH(7, game_task::actor_set_motion, riser(), 92, 2, 70);
    KIT_CALL_NOADDR_WITH(8, em01_substate_set, riser(), 10);
  }
  goto end;

  KIT_LABEL(0x09d25f6c);
  reg(R_A0) = kit::add(riser(), GAME_ACTOR_ANIMATOR);
  reg(R_A1) = 0;
  guest_regs.f[12] = FLIGHT_FRAME;
  KIT_CALL_NOADDR(9, eboot::animation_frame_reached_test);
  if (reg(R_V0) == 0) goto end;
  psp_store_u8(riser() + GAME_ACTOR_GROUND, 2);
  reg(R_A0) = riser();
  KIT_CALL_NOADDR(10, em01_substate_update);
  if ((reg(R_V0) & 0xFF) != 0 && height(riser()) <= floor_of(riser()) + DESCENT_HEIGHT) {
    steps::set_step(riser(), 6);
    KIT_CALL_NOADDR_WITH(11, game_task::actor_set_motion, riser(), 93, 0, 0);
    KIT_CALL_NOADDR_WITH(12, em01_substate_set, riser(), 11);
  }
  goto end;

  KIT_LABEL(0x09d25ffc);
  reg(R_A0) = riser();
  KIT_CALL_NOADDR(13, em01_substate_update);
  if (height(riser()) <= floor_of(riser())) {
    steps::set_step(riser(), 7);
    KIT_CALL_NOADDR_WITH(14, game_task::actor_set_motion, riser(), 94, 0, 0);
    psp_store_u8(riser() + GAME_ACTOR_GROUND, 0);
    psp_store_float(riser() + GAME_ACTOR_POSITION_Y, floor_of(riser()));
    reg(R_A0) = riser();
    KIT_CALL_NOADDR(15, em01_spawn_class14_point11);
    reg(R_A0) = psp_load_u32(CAMERA_PTR);
    reg(R_A1) = SHAKE_KIND;
    reg(R_A2) = riser();
    KIT_CALL_NOADDR(16, eboot::camera_shake_from_actor);
  }
  goto end;

  KIT_LABEL(0x09d2606c);
  if (!steps::layer_running(riser(), 0)) {
    steps::set_step(riser(), 8);
    reg(R_A0) = riser();
    reg(R_A1) = 0;
    reg(R_A2) = 0;
    KIT_CALL_NOADDR(17, em01_end_action);
  }

end:
  KIT_LABEL(0x09d26094);
  KIT_FRAME_RELOAD_RA();
  KIT_LABEL(0x09d26098);
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::em01
