// The look-around behaviours: the character stands on its spot with a base motion and, at three
// frames of it, plays a turning motion while its body turns 30 degrees one way, 60 the other and
// 30 back; when the base motion has played out it is put back exactly where and as it stood and
// the cycle begins again. lobby_look_around reaches its steps through a table in the lobby data
// (each step an entry of its own, run in the behaviour's 16-byte frame: s0 +8, ra +12);
// lobby_look_around_with_rest holds its steps in one routine and adds, once a cycle with one
// chance in eight, a rest of 64 to 127 frames.
// Main thread only, while the lobby overlay is loaded.
#include "game/kit/prelude.h"

#include "kit_gen/lobby_task.h"

#include "game/kit/split_frame_close.h"
#include "game/lobby_task/lobby_characters/char_steps.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/lobby_character.h"
#include "game_records/lobby_task/globals.h"

namespace game::lobby_task {

using kit::reg;
namespace cs = char_steps;

namespace {

constexpr u32 STEPS = 9;
constexpr u32 BASE = 1054;
constexpr u32 TURNING = 1084;
constexpr u32 TURN_FRAMES = 20;
constexpr u32 TURN_30 = static_cast<u32>(-5461);  // a twentieth of each applied per frame
constexpr u32 TURN_60 = 10923;

u32 ch() { return reg(R_S0); }
u32 sub_step(u32 c) { return psp_load_u8(c + LOBBY_CHARACTER_ACTION_STEP_2); }
void set_sub_step(u32 c, u32 v) { psp_store_u8(c + LOBBY_CHARACTER_ACTION_STEP_2, v); }
void next_sub_step(u32 c) { set_sub_step(c, kit::add(sub_step(c), 1)); }

// Step 0: the spot and the facing kept for the cycle's end.
void keep_spot(u32 c) {
  psp_store_u8(c + LOBBY_CHARACTER_DISPLAY_OVERRIDE, 0);
  for (u32 i = 0; i < 16; i += 4) psp_store_u32(c + LOBBY_CHARACTER_WALK_TARGET + i, psp_load_u32(c + LOBBY_CHARACTER_POSITION + i));
  psp_store_u16(c + LOBBY_CHARACTER_PLACED_YAW, cs::yaw(c));
  set_sub_step(c, 1);
}
// Step 8: back on the kept spot, facing as it was.
void restore_spot(u32 c) {
  for (u32 i = 0; i < 16; i += 4) psp_store_u32(c + LOBBY_CHARACTER_POSITION + i, psp_load_u32(c + LOBBY_CHARACTER_WALK_TARGET + i));
  cs::set_yaw(c, kit::sext16(psp_load_u16(c + LOBBY_CHARACTER_PLACED_YAW)));
}
void turn_setup(u32 c, u32 total) {
  cs::set_countdown(c, TURN_FRAMES);
  kit::div(total, TURN_FRAMES);
  psp_store_u16(c + LOBBY_CHARACTER_SWEEP_STEP, guest_regs.lo);
}
void timed_turn(u32 c) {
  const u32 left = psp_load_u32(c + LOBBY_CHARACTER_ACTION_COUNTDOWN);
  if (left == 0) return;
  cs::set_yaw(c, kit::add(cs::yaw(c), kit::sext16(psp_load_u16(c + LOBBY_CHARACTER_SWEEP_STEP))));
  cs::set_countdown(c, kit::sub(left, 1));
}

}  // namespace

// animation_frame_window_test(the character's animator, layer 0, FRAME_NO): v0 1 once passed.
#define LOOK_PASSED(N, FRAME_NO)                              \
  reg(R_A0) = kit::add(reg(R_S0), LOBBY_CHARACTER_ANIMATOR);  \
  reg(R_A1) = 0;                                              \
  guest_regs.f[12] = (FRAME_NO);                              \
  KIT_CALL_NOADDR(N, eboot::animation_frame_window_test)
// Steps 2, 4 and 6: at frame FRAME_NO of the base motion, the turning motion and a turn of TOTAL.
#define LOOK_TURN_START(N, FRAME_NO, TOTAL)                                      \
  LOOK_PASSED(N##1, FRAME_NO);                                                   \
  if (reg(R_V0) != 0) {                                                          \
    KIT_CALL_NOADDR_WITH(N##2, psp_func_09ABD108, reg(R_S0), TURNING, 14, 8, 0); \
    turn_setup(ch(), (TOTAL));                                                   \
    next_sub_step(ch());                                                         \
  }
// Steps 3, 5 and 7: the turn, and at frame 62 of the turning motion the base motion again from
// START.
#define LOOK_TURN_END(N, START)                                                   \
  timed_turn(ch());                                                               \
  LOOK_PASSED(N##1, 62.0f);                                                       \
  if (reg(R_V0) != 0) {                                                           \
    KIT_CALL_NOADDR_WITH(N##2, psp_func_09ABD108, reg(R_S0), BASE, 14, START, 0); \
    next_sub_step(ch());                                                          \
  }
// Step 8: once the base motion has ended, back on the spot and round again from step 2.
#define LOOK_CLOSE(N)                                                     \
  if (cs::layer0_ended(ch())) {                                           \
    restore_spot(ch());                                                   \
    KIT_CALL_NOADDR_WITH(N, psp_func_09ABD108, reg(R_S0), BASE, 0, 0, 0); \
    set_sub_step(ch(), 2);                                                \
  }

// 0x09acc3b8 lobby_look_around: the step's routine from LOOK_AROUND_STEPS; 9 and above return.
// The steps are inner entries that run in this frame and end in its common return: 0x09acc700
// reloads ra, 0x09acc704 restores s0 and releases the frame.
constexpr kit::frame_layout LOBBY_LOOK_AROUND_FRAME{16, {{R_S0, 8}, {R_RA, 12}}};
KIT_ENTRIES(lobby_look_around, inner(0x09acc3f0), inner(0x09acc428), inner(0x09acc450), inner(0x09acc4b0),
            inner(0x09acc51c), inner(0x09acc578), inner(0x09acc5e4), inner(0x09acc640), inner(0x09acc6ac),
            inner(0x09acc700), inner(0x09acc704));
KIT_BODY(lobby_look_around) {
  KIT_BEGIN(lobby_look_around);
  KIT_FRAME_OPEN(LOBBY_LOOK_AROUND_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_V0) = sub_step(ch());
  if (reg(R_V0) < STEPS) KIT_JUMP(psp_load_u32(LOOK_AROUND_STEPS + 4 * reg(R_V0)));
  KIT_FRAME_RETURN();

  KIT_LABEL(0x09acc3f0);  // lobby_look_around_step_0: keeps the spot and goes straight on into step 1
  keep_spot(ch());

  KIT_LABEL(0x09acc428);  // lobby_look_around_step_1
  KIT_CALL_NOADDR_WITH(1, psp_func_09ABD108, reg(R_S0), BASE, 12, 0, 0);
  next_sub_step(ch());
  goto step_return;

  // lobby_look_around_step_2: a failed frame test reloads ra here and leaves past the shared
  // reload.
  KIT_LABEL(0x09acc450);
  LOOK_PASSED(2, 42.0f);
  if (reg(R_V0) == 0) {
    KIT_FRAME_RELOAD_RA();
    goto step_release;
  }
  KIT_CALL_NOADDR_WITH(3, psp_func_09ABD108, reg(R_S0), TURNING, 14, 8, 0);
  turn_setup(ch(), TURN_30);
  next_sub_step(ch());
  goto step_return;

  KIT_LABEL(0x09acc4b0);  // lobby_look_around_step_3
  LOOK_TURN_END(4, 44);
  goto step_return;

  KIT_LABEL(0x09acc51c);  // lobby_look_around_step_4
  LOOK_TURN_START(5, 80.0f, TURN_60);
  goto step_return;

  KIT_LABEL(0x09acc578);  // lobby_look_around_step_5
  LOOK_TURN_END(6, 82);
  goto step_return;

  KIT_LABEL(0x09acc5e4);  // lobby_look_around_step_6
  LOOK_TURN_START(7, 142.0f, TURN_30);
  goto step_return;

  KIT_LABEL(0x09acc640);  // lobby_look_around_step_7
  LOOK_TURN_END(8, 144);
  goto step_return;

  KIT_LABEL(0x09acc6ac);  // lobby_look_around_step_8
  LOOK_CLOSE(9);
step_return:
  KIT_LABEL(0x09acc700);
  KIT_FRAME_RELOAD_RA();
step_release:
  KIT_LABEL(0x09acc704);
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

// 0x09acc710 lobby_look_around_with_rest: the same cycle in one routine, step 7 choosing the rest
// (steps 20 to 23: lie down, wait, get up) with one chance in eight.
constexpr kit::frame_layout LOBBY_LOOK_AROUND_WITH_REST_FRAME{16, {{R_S0, 8}, {R_RA, 12}}};
KIT_ENTRIES(lobby_look_around_with_rest);
KIT_BODY(lobby_look_around_with_rest) {
  KIT_BEGIN(lobby_look_around_with_rest);
  KIT_FRAME_OPEN(LOBBY_LOOK_AROUND_WITH_REST_FRAME);
  reg(R_S0) = reg(R_A0);
  if (sub_step(ch()) == 0) keep_spot(ch());
  if (sub_step(ch()) == 1) {
    KIT_CALL_NOADDR_WITH(1, psp_func_09ABD108, reg(R_S0), BASE, 12, 0, 0);
    next_sub_step(ch());
  } else if (sub_step(ch()) == 2) {
    LOOK_TURN_START(2, 42.0f, TURN_30);
  } else if (sub_step(ch()) == 3) {
    LOOK_TURN_END(3, 44);
  } else if (sub_step(ch()) == 4) {
    LOOK_TURN_START(4, 80.0f, TURN_60);
  } else if (sub_step(ch()) == 5) {
    LOOK_TURN_END(5, 82);
  } else if (sub_step(ch()) == 6) {
    LOOK_TURN_START(6, 142.0f, TURN_30);
  } else if (sub_step(ch()) == 7) {
    timed_turn(ch());
    LOOK_PASSED(71, 62.0f);
    if (reg(R_V0) != 0) {
      reg(R_A0) = psp_load_u32(WORK_AREA_PTR);
      reg(R_A1) = 1;
      KIT_CALL_NOADDR(72, eboot::random16);
      if ((reg(R_V0) & 7) == 0) {
        set_sub_step(ch(), 20);
      } else {
        KIT_CALL_NOADDR_WITH(73, psp_func_09ABD108, reg(R_S0), BASE, 14, 144, 0);
        next_sub_step(ch());
      }
    }
  } else if (sub_step(ch()) == 8) {
    LOOK_CLOSE(8);
  } else if (sub_step(ch()) == 20) {
    psp_store_u8(ch() + LOBBY_CHARACTER_NO_TALK, 1);
    KIT_CALL_NOADDR_WITH(200, psp_func_09ABD108, reg(R_S0), 1031, 22, 14, 0);
    next_sub_step(ch());
  } else if (sub_step(ch()) == 21) {
    psp_store_u8(ch() + LOBBY_CHARACTER_NO_TALK, 1);
    if (cs::layer0_ended(ch())) {
      reg(R_A0) = psp_load_u32(WORK_AREA_PTR);
      reg(R_A1) = 1;
      KIT_CALL_NOADDR(210, eboot::random16);
      cs::set_countdown(ch(), kit::add(reg(R_V0) & 63, 64));
      next_sub_step(ch());
    }
  } else if (sub_step(ch()) == 22) {
    if (cs::idle_countdown_done(ch())) {
      KIT_CALL_NOADDR_WITH(220, psp_func_09ABD108, reg(R_S0), 1063, 4, 0, 0);
      next_sub_step(ch());
    }
  } else if (sub_step(ch()) == 23) {
    if (cs::layer0_ended(ch())) {
      KIT_CALL_NOADDR_WITH(230, psp_func_09ABD108, reg(R_S0), BASE, 14, 144, 0);
      set_sub_step(ch(), 8);
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::lobby_task
