// The em01 group-7 drop and land: motion 15 falling at a speed found so that braking by 0.75 a
// frame brings it to 1000 above the floor, motion 11 within 630 of the floor on frame 10, 86 or
// 160, a 31-frame descent, motion 19 on the floor with camera event 1, and the common hand-over.
// Every frame ends with the height clamp. Main thread only, while em01 holds the monster slot.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/game_task.h"
#include "kit_gen/em01.h"

#include "game/em01/monster/em01_steps.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/em01/em01_monster.h"

namespace game::em01 {
namespace {

using namespace steps;

// 16 bytes: s0 (the actor's own block) +4, s1 (the actor) +8, ra +12.
constexpr u32 DROP_FRAME = 16, DROP_S0 = 4, DROP_S1 = 8, DROP_RA = 12;
constexpr f32 PRESET_HEIGHT = 1000.0f, BRAKE = 0.75f, FALL_LIMIT = -200.0f, CRUISE_FALL = -10.0f;
constexpr f32 LANDING_HEIGHT = 630.0f, DESCENT_FRAMES = 30.0f;
constexpr u32 GLIDE_COUNT = 30, DESCENT_EVENT = 1;

inline u32 dropper() { return kit::reg(R_S1); }
inline f32 height(u32 m) { return psp_load_float(m + GAME_ACTOR_POSITION_Y); }
inline f32 floor_of(u32 m) { return psp_load_float(m + GAME_ACTOR_GROUND_HEIGHT); }
inline f32 fall(u32 m) { return psp_load_float(m + GAME_ACTOR_LIFT_A); }
inline void set_fall(u32 m, f32 v) { psp_store_float(m + GAME_ACTOR_LIFT_A, v); }

}  // namespace
}  // namespace game::em01

// The move along {0, yaw, 0}. N numbers the call.
#define EM01_DROP_MOVE(N)                                                                              \
  do {                                                                                                 \
    psp_store_u32(dropper() + EM01_MONSTER_MOVE_ANGLES + 4, psp_load_u32(dropper() + GAME_ACTOR_YAW)); \
    reg(R_A0) = dropper();                                                                             \
    reg(R_A1) = kit::add(dropper(), EM01_MONSTER_MOVE_ANGLES);                                         \
    KIT_CALL_NOADDR(N, game_task::actor_move_by_velocity);                                             \
  } while (0)

// The landing frame test at FRAME_ on layer 0. N numbers the call.
#define EM01_DROP_WINDOW(N, FRAME_)                                   \
  do {                                                                \
    reg(R_A0) = kit::add(dropper(), GAME_ACTOR_ANIMATOR);             \
    reg(R_A1) = 0;                                                    \
    guest_regs.f[12] = (FRAME_);                                      \
    KIT_CALL_NOADDR(N, eboot::animation_frame_window_test);           \
  } while (0)

namespace game::em01 {

// 0x09d28c60 em01_action_drop_land_b: a0 the actor. 0x09d28d30 is the start's speed search, with
// the speed in f1, the braking in f2, the height left in f4, 0.0 in f3 and the limit in f0.
constexpr kit::frame_layout FRAME_DROP_FRAME_RA_S0_S1{DROP_FRAME, {{R_RA, DROP_RA}, {R_S1, DROP_S1}, {R_S0, DROP_S0}}};
KIT_ENTRIES(em01_action_drop_land_b, inner(0x09d28d30));
KIT_BODY(em01_action_drop_land_b) {
  KIT_BEGIN(em01_action_drop_land_b);
  KIT_FRAME_OPEN(FRAME_DROP_FRAME_RA_S0_S1);
  reg(R_S1) = reg(R_A0);
  reg(R_S0) = kit::add(reg(R_A0), EM01_MONSTER_OWN_BLOCK);
  if (step_of(dropper()) == 0) {
    set_step(dropper(), 1);
    psp_store_u8(dropper() + GAME_ACTOR_GROUND, 2);
    clear_start_bit(dropper());
    psp_store_u32(dropper() + GAME_ACTOR_PITCH, 0);
    psp_store_u32(dropper() + GAME_ACTOR_ROLL, 0);
    KIT_CALL_NOADDR_WITH(1, game_task::actor_set_motion, dropper(), 15, 0, 0);
    reg(R_A0) = dropper();
    KIT_CALL_NOADDR(2, eboot::actor_clear_velocity_acceleration);
    set_fall(dropper(), CRUISE_FALL);
    guest_regs.f[4] = height(dropper()) - (floor_of(dropper()) + PRESET_HEIGHT);
    if (guest_regs.f[4] > 0.0f) {
      guest_regs.f[1] = CRUISE_FALL;
      guest_regs.f[2] = BRAKE;
      guest_regs.f[3] = 0.0f;
      guest_regs.f[0] = FALL_LIMIT;
      for (;;) {
        KIT_LABEL(0x09d28d30);
        guest_regs.f[1] = guest_regs.f[1] - guest_regs.f[2];
        guest_regs.f[4] = guest_regs.f[4] + guest_regs.f[1];
        set_fall(dropper(), guest_regs.f[1]);
        if (guest_regs.f[4] <= guest_regs.f[3] || guest_regs.f[1] < guest_regs.f[0]) break;
      }
    }
    psp_store_u8(dropper() + EM01_MONSTER_MOVE_FLAG, 0);
    psp_store_u32(dropper() + EM01_MONSTER_MOVE_ANGLES, 0);
    psp_store_u32(dropper() + EM01_MONSTER_MOVE_ANGLES + 8, 0);
  } else if (step_of(dropper()) == 1) {
    EM01_DROP_MOVE(3);
    if (fall(dropper()) < CRUISE_FALL) set_fall(dropper(), fall(dropper()) + BRAKE);
    if (floor_of(dropper()) + LANDING_HEIGHT > height(dropper())) {
      EM01_DROP_WINDOW(4, 10.0f);
      if (reg(R_V0) == 0) EM01_DROP_WINDOW(5, 86.0f);
      if (reg(R_V0) == 0) EM01_DROP_WINDOW(6, 160.0f);
      if (reg(R_V0) != 0) {
        advance(dropper());
        KIT_CALL_NOADDR_WITH(7, game_task::actor_set_motion, dropper(), 11, 0, 0);
        const f32 v = (floor_of(dropper()) - height(dropper())) / DESCENT_FRAMES;
        set_fall(dropper(), v >= 0.0f ? CRUISE_FALL : v);
        psp_store_u32(dropper() + GAME_ACTOR_STEP_TIMER, GLIDE_COUNT);
      }
    }
  } else if (step_of(dropper()) == 2) {
    psp_store_u32(dropper() + EM01_MONSTER_MOVE_ANGLES, 0);
    psp_store_u32(dropper() + EM01_MONSTER_MOVE_ANGLES + 8, 0);
    EM01_DROP_MOVE(8);
    const u32 t = kit::sub(psp_load_u32(dropper() + GAME_ACTOR_STEP_TIMER), 1);
    psp_store_u32(dropper() + GAME_ACTOR_STEP_TIMER, t);
    if (kit::as_signed(t) < 0) {
      advance(dropper());
      KIT_CALL_NOADDR_WITH(9, game_task::actor_set_motion, dropper(), 19, 0, 0);
      psp_store_float(dropper() + GAME_ACTOR_POSITION_Y, floor_of(dropper()));
      psp_store_u32(dropper() + GAME_ACTOR_PITCH, 0);
      psp_store_u32(dropper() + GAME_ACTOR_ROLL, 0);
      psp_store_u8(dropper() + GAME_ACTOR_GROUND, 0);
      reg(R_A0) = psp_load_u32(CAMERA_PTR);
      reg(R_A1) = DESCENT_EVENT;
      reg(R_A2) = dropper();
      KIT_CALL_NOADDR(10, eboot::record_2752_set_from_actor);
    }
  } else if (step_of(dropper()) == 3 && !layer_running(dropper(), 0)) {
    advance(dropper());
    reg(R_A0) = dropper();
    reg(R_A1) = 0;
    KIT_CALL_NOADDR(11, em01_end_action);
  }
  if (height(dropper()) < floor_of(dropper())) psp_store_float(dropper() + GAME_ACTOR_POSITION_Y, floor_of(dropper()));
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::em01
