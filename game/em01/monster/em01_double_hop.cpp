// The em01 double hop: two take-offs under sub-states 10 and 11, each coming down to a landing
// with the point-11 effect and camera event 2, the second with a turn toward the target player.
// The step blocks are reached through the overlay's table and run in the head's frame. Main
// thread only, while em01 holds the monster slot.
#include "game/kit/prelude.h"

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

// 16 bytes: s0 (the descent's sub-state result) +4, s1 (the actor) +8, ra +12.
constexpr u32 HOP_FRAME = 16, HOP_S0 = 4, HOP_S1 = 8, HOP_RA = 12;
constexpr u32 HOP_STEPS = 7;
constexpr f32 CARRY_FRAME = 94.0f, NEAR_FLOOR = 372.0f, TURN_FROM = 50.0f, TURN_UNTIL = 70.0f;
constexpr u32 HOP_TURN_STEP = 256, TURN_AT_PLAYER = 2;
constexpr u32 TOUCHDOWN_EVENT = 2;

inline u32 hop() { return kit::reg(R_S1); }
inline f32 height(u32 m) { return psp_load_float(m + GAME_ACTOR_POSITION_Y); }
inline f32 floor_of(u32 m) { return psp_load_float(m + GAME_ACTOR_GROUND_HEIGHT); }

}  // namespace
}  // namespace game::em01

// animation_frame_reached_test(the animator, layer 0, FRAME_). N numbers the call.
#define EM01_HOP_REACHED(N, FRAME_)                                   \
  do {                                                                \
    reg(R_A0) = kit::add(hop(), GAME_ACTOR_ANIMATOR);                 \
    reg(R_A1) = 0;                                                    \
    guest_regs.f[12] = (FRAME_);                                      \
    KIT_CALL_NOADDR(N, eboot::animation_frame_reached_test);          \
  } while (0)

// A descent: carried from frame 94 of the motion; near the floor the next motion under
// sub-state 11. Numbers N0-N3.
#define EM01_HOP_DESCENT(N)                                                   \
  EM01_HOP_REACHED(N##0, CARRY_FRAME);                                        \
  if (reg(R_V0) != 0) {                                                       \
    psp_store_u8(hop() + GAME_ACTOR_GROUND, 2);                               \
    reg(R_A0) = hop();                                                        \
    KIT_CALL_NOADDR(N##1, em01_substate_update);                              \
    reg(R_S0) = reg(R_V0) & 0xFF;                                             \
  }                                                                           \
  if (reg(R_S0) != 0 && height(hop()) <= floor_of(hop()) + NEAR_FLOOR) {      \
    advance(hop());                                                           \
    KIT_CALL_NOADDR_WITH(N##2, game_task::actor_set_motion, hop(), 93, 0, 0); \
    KIT_CALL_NOADDR_WITH(N##3, em01_substate_set, hop(), 11);                 \
  }

// A touch-down with RECORD: on the floor the ground group, the point-11 effect and camera
// event 2. Numbers N0-N4.
#define EM01_HOP_TOUCHDOWN(N, RECORD)                                             \
  reg(R_A0) = hop();                                                              \
  KIT_CALL_NOADDR(N##0, em01_substate_update);                                    \
  if (height(hop()) <= floor_of(hop())) {                                         \
    advance(hop());                                                               \
    KIT_CALL_NOADDR_WITH(N##1, game_task::actor_set_motion, hop(), RECORD, 0, 0); \
    psp_store_u8(hop() + GAME_ACTOR_GROUND, 0);                                   \
    psp_store_float(hop() + GAME_ACTOR_POSITION_Y, floor_of(hop()));              \
    reg(R_A0) = hop();                                                            \
    KIT_CALL_NOADDR(N##2, em01_spawn_class14_point11);                            \
    reg(R_A0) = psp_load_u32(CAMERA_PTR);                                         \
    reg(R_A1) = TOUCHDOWN_EVENT;                                                  \
    reg(R_A2) = hop();                                                            \
    KIT_CALL_NOADDR(N##3, eboot::record_2752_set_from_actor);                     \
  }

namespace game::em01 {

// 0x09d249f0 em01_action_double_hop: a0 the actor; steps 0 to 6 through the overlay's table with
// s1 = the actor and a2 = the step: 0x09d24a30 the take-off (motion 92, sub-state 10),
// 0x09d24a70 the first descent, 0x09d24b00 its touch-down (motion 55), 0x09d24b70 the turn and
// second take-off, 0x09d24c1c the second descent, 0x09d24cac its touch-down (motion 94),
// 0x09d24d1c the end; 0x09d24d44 loads the floor into f1 for the clamp at 0x09d24d48.
constexpr kit::frame_layout FRAME_HOP_FRAME_RA_S0_S1{HOP_FRAME, {{R_RA, HOP_RA}, {R_S1, HOP_S1}, {R_S0, HOP_S0}}};
KIT_ENTRIES(em01_action_double_hop, inner(0x09d24a30), inner(0x09d24a70), inner(0x09d24b00), inner(0x09d24b70),
            inner(0x09d24c1c), inner(0x09d24cac), inner(0x09d24d1c), inner(0x09d24d44), inner(0x09d24d48));
KIT_BODY(em01_action_double_hop) {
  KIT_BEGIN(em01_action_double_hop);
  KIT_FRAME_OPEN(FRAME_HOP_FRAME_RA_S0_S1);
  reg(R_S1) = reg(R_A0);
  reg(R_S0) = 0;
  reg(R_A2) = step_of(hop());
  if (reg(R_A2) < HOP_STEPS) KIT_JUMP(psp_load_u32(EM01_DOUBLE_HOP_STEPS + 4 * reg(R_A2)));
  goto exit;

  KIT_LABEL(0x09d24a30);
  set_step(hop(), kit::add(reg(R_A2), 1));
  psp_store_u8(hop() + GAME_ACTOR_GROUND, 0);
  clear_start_bit(hop());
  KIT_CALL_NOADDR_WITH(1, game_task::actor_set_motion, hop(), 92, 0, 0);
  KIT_CALL_NOADDR_WITH(2, em01_substate_set, hop(), 10);
  goto exit;

  KIT_LABEL(0x09d24a70);
  EM01_HOP_DESCENT(3)
  goto exit;

  KIT_LABEL(0x09d24b00);
  EM01_HOP_TOUCHDOWN(4, 55)
  goto exit;

  KIT_LABEL(0x09d24b70);
  EM01_HOP_REACHED(5, TURN_FROM);
  if (reg(R_V0) != 0) {
    EM01_HOP_REACHED(6, TURN_UNTIL);
    if (reg(R_V0) == 0) {
      reg(R_A0) = hop();
      reg(R_A1) = HOP_TURN_STEP;
      reg(R_A2) = TURN_AT_PLAYER;
      KIT_CALL_NOADDR(7, game_task::actor_turn_toward_target);
    }
  }
  if (!layer_running(hop(), 0)) {
    advance(hop());
    KIT_CALL_NOADDR_WITH(8, game_task::actor_set_motion, hop(), 92, 2, 70);
    KIT_CALL_NOADDR_WITH(9, em01_substate_set, hop(), 10);
  }
  goto exit;

  KIT_LABEL(0x09d24c1c);
  EM01_HOP_DESCENT(10)
  goto exit;

  KIT_LABEL(0x09d24cac);
  EM01_HOP_TOUCHDOWN(11, 94)
  goto exit;

  KIT_LABEL(0x09d24d1c);
  if (!layer_running(hop(), 0)) {
    set_step(hop(), kit::add(reg(R_A2), 1));
    reg(R_A2) = 0;
    KIT_CALL_NOADDR_WITH(12, em01_end_action, hop(), 0);
  }

exit:
  KIT_LABEL(0x09d24d44);
  guest_regs.f[1] = floor_of(hop());
  KIT_LABEL(0x09d24d48);
  if (height(hop()) < guest_regs.f[1]) psp_store_float(hop() + GAME_ACTOR_POSITION_Y, guest_regs.f[1]);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::em01
