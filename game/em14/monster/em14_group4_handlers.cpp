// The em14 group-4 handlers that count, loop or turn during their motion and end by asking for a
// further action, which their last step repeats while the controlled byte is set: the turn
// during motion 65, motion 105 then the motion-96 loop, the countdowns with the periodic spawn,
// the two motion-96 loops, the held motion 98 and the two-motion countdown. 16-byte frames, the
// monster in s0 (+8), ra +12. Main thread only, while em14 holds the monster slot.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/game_task.h"
#include "kit_gen/em14.h"

#include "game/game_task/actor_core/monster_forms.h"
#include "game/em14/monster/em14_handler_steps.h"
#include "game/em14/monster/em14_steps.h"
#include "game_records/eboot/game_actor.h"

namespace game::em14 {
namespace {

using namespace steps;
using handler::monster;
using handler::set_state;
using handler::start;

constexpr u32 FLAG_BIT_17 = 0x20000;  // the small-turn flag of the turn routines
constexpr u32 LOOP_MOTION = 96;

inline u32 step() { return step_of(monster()); }
inline bool motion_ended() { return !layer_running(monster(), 0); }
inline void set_frame_mark(u32 v) { psp_store_u8(monster() + GAME_ACTOR_FRAME_MARK, v); }
inline void follow_gate() { set_state(gate_open(monster()) ? 0 : 4); }

// The loop countdown +1914 lowered by one; true once it is 0 or below.
inline bool loop_ran_out() {
  const u32 t = kit::sext16(kit::sub(psp_load_u16(monster() + GAME_ACTOR_SLOT_SOURCE), 1));
  psp_store_u16(monster() + GAME_ACTOR_SLOT_SOURCE, t & 0xFFFF);
  return kit::as_signed(t) <= 0;
}

}  // namespace
}  // namespace game::em14

// Steps BASE and BASE + 1 of the motion-96 loop: the motion restarted whenever it has ended;
// the loop countdown +1914 asks for 2/23 (mode 4) once it has run out, CLEAR_1521 clearing +1521
// and CLEAR_MARK the frame mark first; the request is then repeated. N numbers calls N0 to N3.
#define EM14_LOOP96_STEPS(N, BASE, CLEAR_1521, CLEAR_MARK)                                                                                      \
  if (::game::em14::step() == (BASE)) {                                                                                                         \
    if (::game::em14::motion_ended()) KIT_CALL_NOADDR_WITH(N##0, ::game::game_task::actor_set_motion, EM14_M, ::game::em14::LOOP_MOTION, 0, 0); \
    if (::game::em14::loop_ran_out()) {                                                                                                         \
      ::game::em14::steps::set_step(EM14_M, (BASE) + 1);                                                                                        \
      if (CLEAR_1521) psp_store_u8(EM14_M + GAME_ACTOR_REACTION_1521, 0);                                                                       \
      if (CLEAR_MARK) ::game::em14::set_frame_mark(0);                                                                                          \
      MONSTER_CHANGE_ACTION_NOADDR(N##1, EM14_M, 2, 23, 4);                                                                                     \
    }                                                                                                                                           \
  } else if (::game::em14::step() == (BASE) + 1) {                                                                                              \
    EM14_REPEAT(N##2, 2, 23, 4);                                                                                                                \
    if (::game::em14::motion_ended()) KIT_CALL_NOADDR_WITH(N##3, ::game::game_task::actor_set_motion, EM14_M, ::game::em14::LOOP_MOTION, 0, 0); \
  }

// A motion-96 loop of state 0: FULL marks +1520 every call, starts the action and clears +1521
// and the frame mark at its end.
#define EM14_LOOPING_WAIT(F, FULL)                                                                           \
  KIT_BODY(F) {                                                                                              \
    KIT_BEGIN(F);                                                                                            \
    KIT_FRAME_OPEN(::game::em14::handler::handler_frame(16, EM14_M_REG, 8, 12));                             \
    EM14_M = ::kit::reg(R_A0);                                                                               \
    if (FULL) psp_store_u8(EM14_M + GAME_ACTOR_SPECIAL_DOWN, 5);                                             \
    if (::game::em14::step() == 0) {                                                                         \
      ::game::em14::steps::set_step(EM14_M, 1);                                                              \
      ::game::em14::handler::set_state(0);                                                                   \
      KIT_CALL_NOADDR_WITH(1, ::game::game_task::actor_set_motion, EM14_M, ::game::em14::LOOP_MOTION, 0, 0); \
      if (FULL) KIT_CALL_NOADDR_WITH(2, ::game::game_task::actor_begin_action, EM14_M);                      \
      ::game::em14::set_frame_mark(1);                                                                       \
    } else                                                                                                   \
      EM14_LOOP96_STEPS(3, 1, FULL, FULL)                                                                    \
    KIT_FRAME_RETURN();                                                                                      \
    KIT_END();                                                                                               \
  }

namespace game::em14 {

// 0x09d23b60 psp_func_09D23B60: motion 65 turning the yaw back by 936 x the motion speed per
// frame between frames 52 and 122; at its end 8 more, then 4/15 (mode 3), repeated.
KIT_BODY(psp_func_09D23B60) {
  KIT_BEGIN(psp_func_09D23B60);
  KIT_FRAME_OPEN(::game::em14::handler::handler_frame(16, EM14_M_REG, 8, 12));
  EM14_M = ::kit::reg(R_A0);
  psp_store_u16(monster() + GAME_ACTOR_SCAN_HOLD, 5);
  if (step() == 0) {
    start(0);
    KIT_CALL_NOADDR_WITH(1, game_task::actor_begin_action, monster());
    KIT_CALL_NOADDR_WITH(2, ::game::game_task::actor_set_motion, EM14_M, 65, 0, 0);
  } else if (step() == 1) {
    EM14_FRAME_TEST(3, animation_frame_reached_test, 52.0f);
    if ((reg(R_V0) & 0xFF) != 0) {
      EM14_FRAME_TEST(4, animation_frame_reached_test, 122.0f);
      if ((reg(R_V0) & 0xFF) == 0) {
        const u32 turn = kit::trunc_w(psp_load_float(monster() + GAME_ACTOR_MOTION_SPEED) * 936.0f) & 0xFFFF;
        psp_store_u32(monster() + GAME_ACTOR_YAW, kit::sub(psp_load_u32(monster() + GAME_ACTOR_YAW), turn));
      }
    }
    if (motion_ended()) {
      set_step(monster(), 2);
      psp_store_u32(monster() + GAME_ACTOR_YAW, kit::sub(psp_load_u32(monster() + GAME_ACTOR_YAW), 8));
      MONSTER_CHANGE_ACTION_NOADDR(5, EM14_M, 4, 15, 3);
    }
  } else if (step() == 2) {
    EM14_REPEAT(6, 4, 15, 3);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d23f80 psp_func_09D23F80: motion 105 (state following the gate), then the motion-96 loop
// for 208 frames with the slot triple set; then 2/23 (mode 4), repeated.
KIT_BODY(psp_func_09D23F80) {
  KIT_BEGIN(psp_func_09D23F80);
  KIT_FRAME_OPEN(::game::em14::handler::handler_frame(16, EM14_M_REG, 8, 12));
  EM14_M = ::kit::reg(R_A0);
  if (step() == 0) {
    start(4);
    KIT_CALL_NOADDR_WITH(1, game_task::actor_begin_action, monster());
    KIT_CALL_NOADDR_WITH(2, ::game::game_task::actor_set_motion, EM14_M, 105, 0, 0);
    set_frame_mark(1);
  } else if (step() == 1) {
    follow_gate();
    if (motion_ended()) {
      set_state(0);
      KIT_CALL_NOADDR_WITH(3, ::game::game_task::actor_set_motion, EM14_M, LOOP_MOTION, 0, 0);
      psp_store_u16(monster() + GAME_ACTOR_SLOT_SOURCE, 208);
      KIT_CALL_NOADDR_WITH(4, game_task::actor_set_slot_triple, monster());
      set_step(monster(), 2);
    }
  } else
    EM14_LOOP96_STEPS(5, 2, false, true)
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d24550 psp_func_09D24550: motion 76 for the timer, then 0/33 (mode 4), repeated; the
// kind's periodic spawn on every call.
KIT_BODY(psp_func_09D24550) {
  KIT_BEGIN(psp_func_09D24550);
  KIT_FRAME_OPEN(::game::em14::handler::handler_frame(16, EM14_M_REG, 8, 12));
  EM14_M = ::kit::reg(R_A0);
  if (step() == 0) {
    start(0);
    KIT_CALL_NOADDR_WITH(1, game_task::actor_begin_action, monster());
    KIT_CALL_NOADDR_WITH(2, ::game::game_task::actor_set_motion, EM14_M, 76, 0, 0);
  } else if (step() == 1) {
    if (count_ran_out(monster())) {
      set_step(monster(), 2);
      MONSTER_CHANGE_ACTION_NOADDR(3, EM14_M, 0, 33, 4);
    }
  } else if (step() == 2) {
    EM14_REPEAT(4, 0, 33, 4);
  }
  KIT_CALL_NOADDR_WITH(5, game_task::kind_scaled_behaviour_call, EM14_M, 2);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d24638 psp_func_09D24638: the motion-96 loop with the action start, +1520 marked.
EM14_LOOPING_WAIT(psp_func_09D24638, true)

// 0x09d24a98 psp_func_09D24A98: the motion-96 loop without the action start.
EM14_LOOPING_WAIT(psp_func_09D24A98, false)

// 0x09d24bb8 psp_func_09D24BB8: motion 98 with +1206 held at 2; at its end the slot triple and
// 4/13 (mode 3), repeated.
KIT_BODY(psp_func_09D24BB8) {
  KIT_BEGIN(psp_func_09D24BB8);
  KIT_FRAME_OPEN(::game::em14::handler::handler_frame(16, EM14_M_REG, 8, 12));
  EM14_M = ::kit::reg(R_A0);
  if (step() == 0) {
    start(0);
    KIT_CALL_NOADDR_WITH(1, ::game::game_task::actor_set_motion, EM14_M, 98, 0, 0);
    psp_store_u8(monster() + GAME_ACTOR_GAUGE_EVENT, 2);
  } else if (step() == 1) {
    psp_store_u8(monster() + GAME_ACTOR_GAUGE_EVENT, 2);
    if (motion_ended()) {
      set_step(monster(), 2);
      psp_store_u8(monster() + GAME_ACTOR_GAUGE_EVENT, 0);
      KIT_CALL_NOADDR_WITH(2, game_task::actor_set_slot_triple, monster());
      MONSTER_CHANGE_ACTION_NOADDR(3, EM14_M, 4, 13, 3);
    }
  } else if (step() == 2) {
    EM14_REPEAT(4, 4, 13, 3);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d24ca8 psp_func_09D24CA8: motion 60 to frame 52, then motion 76 (blend 12) for the timer;
// then 0/34 (mode 4), repeated. +1522 marked on every call.
KIT_BODY(psp_func_09D24CA8) {
  KIT_BEGIN(psp_func_09D24CA8);
  KIT_FRAME_OPEN(::game::em14::handler::handler_frame(16, EM14_M_REG, 8, 12));
  EM14_M = ::kit::reg(R_A0);
  KIT_CALL_NOADDR_WITH(1, game_task::actor_set_byte_1522_to_5, monster());
  if (step() == 0) {
    start(0);
    KIT_CALL_NOADDR_WITH(2, game_task::actor_begin_action, monster());
    KIT_CALL_NOADDR_WITH(3, ::game::game_task::actor_set_motion, EM14_M, 60, 0, 0);
    KIT_CALL_NOADDR_WITH(4, eboot::actor_flags_clear, EM14_M, FLAG_BIT_17);
  } else if (step() == 1) {
    EM14_FRAME_TEST(5, animation_frame_reached_test, 52.0f);
    if ((reg(R_V0) & 0xFF) != 0) {
      set_step(monster(), 2);
      KIT_CALL_NOADDR_WITH(6, ::game::game_task::actor_set_motion, EM14_M, 76, 12, 0);
      KIT_CALL_NOADDR_WITH(7, eboot::actor_flags_clear, EM14_M, FLAG_BIT_17);
    }
  } else if (step() == 2) {
    if (count_ran_out(monster())) {
      set_step(monster(), 3);
      MONSTER_CHANGE_ACTION_NOADDR(8, EM14_M, 0, 34, 4);
    }
  } else if (step() == 3) {
    EM14_REPEAT(9, 0, 34, 4);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::em14
