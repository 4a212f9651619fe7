// The standing behaviours: one pins the character to its spot while a motion repeats; two turn it
// to face the front (one after a 16-frame wait) and then hand every frame to the lobby's idle
// fidget.
// Main thread only, while the lobby overlay is loaded.
#include "game/kit/prelude.h"

#include "kit_gen/lobby_task.h"

#include "game/lobby_task/lobby_characters/char_steps.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/lobby_character.h"

namespace game::lobby_task {

using kit::reg;
namespace cs = char_steps;

namespace {

constexpr u32 FRONT_WAIT = 16;

u32 sub_step(u32 c) { return psp_load_u8(c + LOBBY_CHARACTER_ACTION_STEP_2); }
void set_sub_step(u32 c, u32 v) { psp_store_u8(c + LOBBY_CHARACTER_ACTION_STEP_2, v); }
void copy_quad(u32 to, u32 from) {
  for (u32 i = 0; i < 16; i += 4) psp_store_u32(to + i, psp_load_u32(from + i));
}

}  // namespace

// 0x09accbc0 lobby_hold_spot_motion: spots 0 and 1 face the front; the spot is kept and the
// character pinned back to it each time motion 1038 ends. 16-byte frame (chosen): s0 +0, ra +4.
constexpr kit::frame_layout LOBBY_HOLD_SPOT_MOTION_FRAME{16, {{R_S0, 0}, {R_RA, 4}}};
KIT_ENTRIES(lobby_hold_spot_motion);
KIT_BODY(lobby_hold_spot_motion) {
  KIT_BEGIN(lobby_hold_spot_motion);
  KIT_FRAME_OPEN(LOBBY_HOLD_SPOT_MOTION_FRAME);
  reg(R_S0) = reg(R_A0);
  if (sub_step(reg(R_S0)) == 0) {
    reg(R_A0) = psp_load_u32(RANK_SKIP_OBJECT_PTR);
    reg(R_A1) = psp_load_u16(reg(R_S0) + LOBBY_CHARACTER_RECORD);
    KIT_CALL_NOADDR(1, game_sub::roster_slot_group_get);
    if (reg(R_V0) < 2) cs::set_yaw(reg(R_S0), 0);
    psp_store_u8(reg(R_S0) + LOBBY_CHARACTER_DISPLAY_OVERRIDE, 0);
    copy_quad(reg(R_S0) + LOBBY_CHARACTER_WALK_TARGET, reg(R_S0) + LOBBY_CHARACTER_POSITION);
    set_sub_step(reg(R_S0), 1);
  }
  if (sub_step(reg(R_S0)) == 1) {
    copy_quad(reg(R_S0) + LOBBY_CHARACTER_POSITION, reg(R_S0) + LOBBY_CHARACTER_WALK_TARGET);
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = 1038;
    reg(R_A2) = 4;
    reg(R_A3) = 0;
    reg(R_T0) = 0;
    KIT_CALL_NOADDR(2, psp_func_09ABD108);
    set_sub_step(reg(R_S0), 2);
  } else if (sub_step(reg(R_S0)) == 2) {
    if (cs::layer0_ended(reg(R_S0))) set_sub_step(reg(R_S0), 1);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09acd5a0 lobby_face_front_wait_then_idle: steps 0 and 1 face the front and set the wait, step
// 2 counts it out, then the idle fidget every frame.
KIT_BODY(lobby_face_front_wait_then_idle) {
  KIT_ENTER(lobby_face_front_wait_then_idle);
  if (cs::step_of(reg(R_A0)) < 2) {
    cs::set_yaw(reg(R_A0), 0);
    cs::set_countdown(reg(R_A0), FRONT_WAIT);
    cs::step_advance(reg(R_A0));
    KIT_RETURN();
  }
  if (cs::step_of(reg(R_A0)) == 2) {
    if (cs::countdown_done(reg(R_A0))) cs::set_step(reg(R_A0), 3);
    KIT_RETURN();
  }
  KIT_TAIL(lobby_idle_fidget_loop);
}

// 0x09acd620 lobby_face_front_then_idle
KIT_BODY(lobby_face_front_then_idle) {
  KIT_ENTER(lobby_face_front_then_idle);
  if (cs::step_of(reg(R_A0)) < 2) {
    cs::set_yaw(reg(R_A0), 0);
    cs::step_advance(reg(R_A0));
    KIT_RETURN();
  }
  KIT_TAIL(lobby_idle_fidget_loop);
}

}  // namespace game::lobby_task
