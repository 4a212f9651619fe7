// The slot characters' route actions: the four route walks (turning a tenth a frame towards the
// waypoint while a walking motion plays, on to the next one within reach), the motions played out
// before the route moves on, the two waypoint gestures whose steps are reached through tables in
// the lobby data, the random motions and the timed turn to the waypoint. Main thread only, while
// the lobby overlay is loaded.
#include "game/kit/prelude.h"

#include "kit_gen/lobby_task.h"

#include "game/kit/split_frame_close.h"
#include "game/lobby_task/lobby_characters/route_steering.h"
#include "game_records/lobby_task/globals.h"

namespace game::lobby_task {

using kit::reg;
namespace cs = char_steps;
namespace rs = route_steering;

namespace {

constexpr u32 GESTURE_STEPS = 6;

u32 ch() { return reg(R_S0); }
// A draw's low 16 bits modulo 3 pick one of three codes: 2 the first, 1 the second, 0 the third.
u32 pick3(u32 draw, u32 on2, u32 on1, u32 on0) {
  const u32 m = (draw & 0xFFFF) % 3;
  return m == 2 ? on2 : (m == 1 ? on1 : on0);
}

}  // namespace

// animation_frame_window_test(the character's animator, layer 0, FRAME_NO): v0 1 once passed.
#define WALK_PASSED(N, FRAME_NO)                             \
  reg(R_A0) = kit::add(ch(), LOBBY_CHARACTER_ANIMATOR);      \
  reg(R_A1) = 0;                                             \
  guest_regs.f[12] = (FRAME_NO);                             \
  KIT_CALL_NOADDR(N, eboot::animation_frame_window_test)

// A route walk in MOTION (blend BLEND): from step 1 on, a tenth of the turn towards the waypoint
// a frame, and the route moved on once the waypoint lies within REACH (three dimensions).
#define ROUTE_WALK(F, MOTION, BLEND, REACH)                                            \
  KIT_ENTRIES(F);                                                                      \
  KIT_BODY(F) {                                                                        \
    KIT_BEGIN(F);                                                                      \
    KIT_FRAME_OPEN(route_steering::STEER_FRAME);                                       \
    kit::reg(R_S0) = kit::reg(R_A0);                                                   \
    if (cs::step_of(ch()) == 0) {                                                      \
      KIT_CALL_NOADDR_WITH(1, psp_func_09ABD108, kit::reg(R_S0), MOTION, BLEND, 0, 0); \
      cs::set_step(ch(), 1);                                                           \
    } else if (cs::step_of(ch()) == 1) {                                               \
      rs::steer_to_waypoint(ch());                                                     \
      if (cs::distance_to(ch(), rs::waypoint(ch())) <= (REACH)) {                      \
        KIT_CALL_NOADDR_WITH(2, lobby_char_route_advance, ch(), 1);                    \
      }                                                                                \
    }                                                                                  \
    KIT_FRAME_RETURN();                                                                \
    KIT_END();                                                                         \
  }

// 0x09acd750 lobby_route_walk_a (action 158)
ROUTE_WALK(lobby_route_walk_a, 1011, 4, 50.0f)
// 0x09acda88 lobby_route_walk_b (action 159)
ROUTE_WALK(lobby_route_walk_b, 1014, 4, 50.0f)
// 0x09acddc0 lobby_route_walk_c (action 160)
ROUTE_WALK(lobby_route_walk_c, 1015, 4, 100.0f)
// 0x09ace0f8 lobby_route_walk_d (action 161)
ROUTE_WALK(lobby_route_walk_d, 1077, 6, 50.0f)

// MOTION played out (blend 4), then the route moved on.
#define MOTION_THEN_ADVANCE(F, MOTION)                                             \
  KIT_ENTRIES(F);                                                                  \
  KIT_BODY(F) {                                                                    \
    KIT_BEGIN(F);                                                                  \
    KIT_FRAME_OPEN(route_steering::STEER_FRAME);                                   \
    kit::reg(R_S0) = kit::reg(R_A0);                                               \
    if (cs::step_of(ch()) == 0) {                                                  \
      KIT_CALL_NOADDR_WITH(1, psp_func_09ABD108, kit::reg(R_S0), MOTION, 4, 0, 0); \
      cs::set_step(ch(), 1);                                                       \
    } else if (cs::step_of(ch()) == 1) {                                           \
      if (cs::layer0_ended(ch())) {                                                \
        KIT_CALL_NOADDR_WITH(2, lobby_char_route_advance, ch(), 1);                \
      }                                                                            \
    }                                                                              \
    KIT_FRAME_RETURN();                                                            \
    KIT_END();                                                                     \
  }

// 0x09ace430 lobby_route_motion_then_advance (action 162)
MOTION_THEN_ADVANCE(lobby_route_motion_then_advance, 1002)
// 0x09ace778 lobby_route_motion_then_advance_b (action 165)
MOTION_THEN_ADVANCE(lobby_route_motion_then_advance_b, 1004)

// 0x09ace940 lobby_route_motion_then_advance_c (action 167): motion 1078 played out, then the
// route moved on a frame later at the earliest.
KIT_ENTRIES(lobby_route_motion_then_advance_c);
KIT_BODY(lobby_route_motion_then_advance_c) {
  KIT_BEGIN(lobby_route_motion_then_advance_c);
  KIT_FRAME_OPEN(route_steering::STEER_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  if (cs::step_of(ch()) == 0) {
    KIT_CALL_NOADDR_WITH(1, psp_func_09ABD108, kit::reg(R_S0), 1078, 4, 0, 0);
    cs::set_step(ch(), 1);
  } else if (cs::step_of(ch()) == 1) {
    if (cs::layer0_ended(ch())) cs::set_step(ch(), 2);
  } else if (cs::step_of(ch()) == 2) {
    if (cs::layer0_ended(ch())) {
      KIT_CALL_NOADDR_WITH(2, lobby_char_route_advance, ch(), 1);
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// A waypoint gesture: the step's handler from TABLE (6 and above return), each an inner entry
// run in the routine's 16-byte frame (s0 +8, ra +12; the layout is ours): motion 1034 played out,
// the step-2 motion played out, then with the busy byte set motion 1033, and the route moved on
// each time it passes frame 46. EXIT reloads ra, EXIT2 restores s0 and releases the frame.
constexpr kit::frame_layout GESTURE_FRAME{16, {{R_S0, 8}, {R_RA, 12}}};
#define WAYPOINT_GESTURE(F, TABLE, S0, S1, S2, S3, S4, S5, EXIT, EXIT2, STEP2_MOTION)                          \
  KIT_ENTRIES(F, inner(S0), inner(S1), inner(S2), inner(S3), inner(S4), inner(S5), inner(EXIT), inner(EXIT2)); \
  KIT_BODY(F) {                                                                                                \
    KIT_BEGIN(F);                                                                                              \
    KIT_FRAME_OPEN(GESTURE_FRAME);                                                                             \
    reg(R_S0) = reg(R_A0);                                                                                     \
    reg(R_V0) = cs::step_of(ch());                                                                             \
    if (reg(R_V0) < GESTURE_STEPS) KIT_JUMP(psp_load_u32((TABLE) + 4 * reg(R_V0)));                            \
    goto release;                                                                                              \
    KIT_LABEL(S0);                                                                                             \
    KIT_CALL_NOADDR_WITH(1, psp_func_09ABD108, kit::reg(R_S0), 1034, 4, 0, 0);                                 \
    cs::set_step(ch(), 1);                                                                                     \
    goto leave;                                                                                                \
    KIT_LABEL(S1);                                                                                             \
    if (cs::layer0_ended(ch())) cs::set_step(ch(), 2);                                                         \
    goto leave;                                                                                                \
    KIT_LABEL(S2);                                                                                             \
    STEP2_MOTION;                                                                                              \
    cs::set_step(ch(), 3);                                                                                     \
    goto leave;                                                                                                \
    KIT_LABEL(S3);                                                                                             \
    if (cs::layer0_ended(ch())) cs::set_step(ch(), 4);                                                         \
    goto leave;                                                                                                \
    KIT_LABEL(S4);                                                                                             \
    cs::mark_reaction(ch());                                                                                   \
    KIT_CALL_NOADDR_WITH(3, psp_func_09ABD108, kit::reg(R_S0), 1033, 4, 0, 0);                                 \
    cs::set_step(ch(), 5);                                                                                     \
    goto leave;                                                                                                \
    KIT_LABEL(S5);                                                                                             \
    cs::mark_reaction(ch());                                                                                   \
    WALK_PASSED(4, 46.0f);                                                                                     \
    if (reg(R_V0) != 0) {                                                                                      \
      KIT_CALL_NOADDR_WITH(5, lobby_char_route_advance, ch(), 1);                                              \
    }                                                                                                          \
  leave:                                                                                                       \
    KIT_LABEL(EXIT);                                                                                           \
    KIT_FRAME_RELOAD_RA();                                                                     \
  release:                                                                                                     \
    KIT_LABEL(EXIT2);                                                                                          \
    KIT_FRAME_CLOSE_AFTER_RA();                                                                \
    KIT_RETURN();                                                                                              \
    KIT_END();                                                                                                 \
  }

// 0x09ace4a8 lobby_waypoint_gesture_a (action 163): motion 1004 at step 2.
WAYPOINT_GESTURE(lobby_waypoint_gesture_a, GESTURE_A_STEPS, 0x09ace4e0, 0x09ace504, 0x09ace520, 0x09ace544,
                 0x09ace560, 0x09ace58c, 0x09ace5bc, 0x09ace5c0, KIT_CALL_NOADDR_WITH(2, psp_func_09ABD108,
                                                                                      kit::reg(R_S0), 1004, 4, 0, 0))
// 0x09ace5d0 lobby_waypoint_gesture_b (action 164): at step 2 one draw picks 1004, 1003 or 1002.
WAYPOINT_GESTURE(lobby_waypoint_gesture_b, GESTURE_B_STEPS, 0x09ace608, 0x09ace62c, 0x09ace648, 0x09ace6ec,
                 0x09ace708, 0x09ace734, 0x09ace764, 0x09ace768,
                 KIT_CALL_NOADDR_WITH(6, eboot::random16, psp_load_u32(WORK_AREA_PTR), 1); KIT_CALL_NOADDR_WITH(2, psp_func_09ABD108, kit::reg(R_S0),
                                                    pick3(reg(R_V0), 1004, 1003, 1002), 4, 0, 0))

// 0x09ace7f0 lobby_route_random_motions (action 166): three or four random motions (1084, 1083
// or 1049, forced, blend 6) back to back, the first in the frame the action starts, then the route
// moved on.
KIT_ENTRIES(lobby_route_random_motions);
KIT_BODY(lobby_route_random_motions) {
  KIT_BEGIN(lobby_route_random_motions);
  KIT_FRAME_OPEN(route_steering::STEER_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  if (cs::step_of(ch()) == 0) {
    KIT_CALL_NOADDR_WITH(1, eboot::random16, psp_load_u32(WORK_AREA_PTR), 1);
    psp_store_u16(ch() + LOBBY_CHARACTER_PROP_RELEASED, kit::add(3, reg(R_V0) & 1));
    cs::set_step(ch(), 1);
  }
  if (cs::step_of(ch()) == 1) {
    KIT_CALL_NOADDR_WITH(2, eboot::random16, psp_load_u32(WORK_AREA_PTR), 1);
    reg(R_A0) = ch();
    reg(R_A1) = pick3(reg(R_V0), 1084, 1083, 1049);
    reg(R_A2) = 6;
    reg(R_A3) = 0;
    reg(R_T0) = 0;
    KIT_CALL_NOADDR(3, lobby_set_layer_motion_force);
    cs::step_advance(ch());
  } else if (cs::step_of(ch()) == 2) {
    if (cs::layer0_ended(ch())) {
      psp_store_u16(ch() + LOBBY_CHARACTER_PROP_RELEASED, kit::sub(psp_load_u16(ch() + LOBBY_CHARACTER_PROP_RELEASED), 1));
      if (rs::half_at(ch() + LOBBY_CHARACTER_PROP_RELEASED) > 0) {
        cs::set_step(ch(), kit::sub(cs::step_of(ch()), 1));
      } else {
        KIT_CALL_NOADDR_WITH(4, lobby_char_route_advance, ch(), 1);
      }
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09ace9d8 lobby_route_turn_to_waypoint (action 168): a ten-frame turn towards the waypoint
// (prepared at step 0, no motion), then the route moved on; the busy byte set throughout.
KIT_ENTRIES(lobby_route_turn_to_waypoint);
KIT_BODY(lobby_route_turn_to_waypoint) {
  KIT_BEGIN(lobby_route_turn_to_waypoint);
  KIT_FRAME_OPEN(route_steering::STEER_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  if (cs::step_of(ch()) == 0) {
    cs::mark_reaction(ch());
    cs::set_turn_frames(ch(), 10);
    {
      const u32 w = rs::waypoint(ch()) + LOBBY_ROUTE_RECORD_POSITION;
      rs::store_turn(ch(), rs::fl(w), rs::fl(w + 8));
    }
    cs::set_step(ch(), 1);
  } else if (cs::step_of(ch()) == 1) {
    cs::mark_reaction(ch());
    if (cs::turn_frame(ch(), false)) {
      KIT_CALL_NOADDR_WITH(1, lobby_char_route_advance, ch(), 1);
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::lobby_task
