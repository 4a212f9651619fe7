// The follow camera's helpers: controller blends and the angle steps that drive view angles,
// the obstruction lift and timer, the floor under the camera and the fall watch, the pad gating
// and the focus actor tests the controllers share. Only with the CPU token.
#include "game/kit/prelude.h"

#include <cmath>

#include "game/eboot/camera_session/camera_controller.h"
#include "game/eboot/camera_session/camera_maths.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/file_system.h"
#include "game_records/eboot/loader_request.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/menu_context.h"
#include "game_records/eboot/osk_system.h"
#include "game_records/eboot/player_character.h"

namespace game::eboot {
namespace {

using namespace camera_maths;

u32 collision_map() { return psp_load_u32(COLLISION_MAP_PTR); }

constexpr u32 JOINT_20_ORIGIN = 20 * 592 + 256;
constexpr f32 INV_65536 = 1.0f / 65536.0f;

// The unimodal step of an angle error inside the window [lo, hi].
f32 turn_bump(f32 x, f32 lo, f32 hi, f32 gain) {
  const f32 a = hi - x, b = x - lo;
  return a * a * INV_65536 * (b * b * INV_65536) * gain;
}

}  // namespace

// ---- Blends and turn steps.

// 0x0888e324 camera_blend_start: a0 controller, a1 frames n: state 1, n - 1 left, step 1 / n.
KIT_BODY(camera_blend_start) {
  KIT_ENTER(camera_blend_start);
  const u32 v = reg(R_A0);
  psp_store_u8(v + CAMERA_CONTROLLER_BLEND, 1);
  psp_store_u16(v + CAMERA_CONTROLLER_BLEND_LEFT, kit::sub(reg(R_A1), 1));
  st(v + CAMERA_CONTROLLER_BLEND_STEP, 1.0f / static_cast<f32>(kit::as_signed(reg(R_A1))));
  KIT_RETURN();
}

// A frame several routines below open.
constexpr kit::frame_layout FRAME16_RA{16, {{R_RA, 12}}};

// 0x0888e350 camera_blend_begin: a0 controller, a1 setup record or 0. In the frame the setup
// changed: the new setup's length for the previous setup (15 when none), 0 or 1 frames cancel.
// Ours: a 16-byte frame, ra +12; the search runs in a2 (frames), a3 (index), t0 (the table).
KIT_ENTRIES(camera_blend_begin, inner(0x0888e388), inner(0x0888e3a4), inner(0x0888e3a8),
            inner(0x0888e3d4));
KIT_BODY(camera_blend_begin) {
  KIT_BEGIN(camera_blend_begin);
  KIT_FRAME_OPEN(FRAME16_RA);
  if (psp_load_u8(camera() + CAMERA_ZONE_CHANGED) == 0) goto done;
  reg(R_A2) = 15;
  if (reg(R_A1) == 0 || psp_load_u32(reg(R_A1) + CAMERA_SETUP_RECORD_BLEND_TABLE) == 0) goto decide;
  reg(R_T0) = psp_load_u32(reg(R_A1) + CAMERA_SETUP_RECORD_BLEND_TABLE);
  reg(R_A3) = 0;
search:;
  KIT_LABEL(0x0888e388);
  if (psp_load_u8(reg(R_T0) + 2 * reg(R_A3)) != psp_load_u8(camera() + CAMERA_ZONE_MODE_BEFORE)) {
    reg(R_A3) = kit::add(reg(R_A3), 1);
    if (reg(R_A3) < 16) goto search;
    goto decide;
  }
  KIT_LABEL(0x0888e3a4);
  reg(R_A2) = psp_load_u8(reg(R_T0) + 2 * reg(R_A3) + 1);
decide:;
  KIT_LABEL(0x0888e3a8);
  if (reg(R_A2) < 2) {
    psp_store_u8(reg(R_A0) + CAMERA_CONTROLLER_BLEND, 0);
  } else {
    reg(R_A1) = reg(R_A2);
    KIT_CALL_NOADDR(1, camera_blend_start);
  }
done:;
  KIT_LABEL(0x0888e3d4);
  KIT_FRAME_RETURN();
  KIT_END();
}

// A frame several routines below open.
constexpr kit::frame_layout FRAME16_RA_S0{16, {{R_RA, 12}, {R_S0, 8}}};

// 0x0888e3dc camera_blend_weight: a0 controller (s0) -> f0 the start view's weight, the ease in
// and out of the fraction still to go; counts the blend down. 16-byte frame: ra +12, s0 +8.
KIT_BODY(camera_blend_weight) {
  KIT_BEGIN(camera_blend_weight);
  KIT_FRAME_OPEN(FRAME16_RA_S0);
  reg(R_S0) = reg(R_A0);
  {
    const u32 v = reg(R_S0);
    const f32 x = static_cast<f32>(kit::as_signed(kit::sext16(psp_load_u16(v + CAMERA_CONTROLLER_BLEND_LEFT)))) *
                  ld(v + CAMERA_CONTROLLER_BLEND_STEP);
    freg(12) = x < 0.5f ? 2.0f * x : 2.0f * (1.0f - x);
    freg(13) = 2.0f;
  }
  KIT_CALL_NOADDR(1, powf_vfpu);
  {
    const u32 v = reg(R_S0);
    const u32 k = psp_load_u16(v + CAMERA_CONTROLLER_BLEND_LEFT);
    const f32 x = static_cast<f32>(kit::as_signed(kit::sext16(k))) * ld(v + CAMERA_CONTROLLER_BLEND_STEP);
    freg(0) = x < 0.5f ? 0.5f * freg(0) : 1.0f - 0.5f * freg(0);
    psp_store_u16(v + CAMERA_CONTROLLER_BLEND_LEFT, kit::sub(k, 1));
    if ((kit::sub(k, 1) & 0xFFFF) == 0) psp_store_u8(v + CAMERA_CONTROLLER_BLEND, 0);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x0888e28c script_channel_pair_blend: a0 script slot, a1 two s16 results; the two channels
// from their start to their end values the short way over the timed section.
KIT_BODY(script_channel_pair_blend) {
  KIT_ENTER(script_channel_pair_blend);
  const u32 v = reg(R_A0), s = v + CAMERA_CONTROLLER_STATE, out = reg(R_A1);
  const u32 n = kit::sext16(psp_load_u16(v + CAMERA_CONTROLLER_SECTION_LENGTH));
  if (kit::as_signed(n) <= 0) {
    psp_store_u16(out, psp_load_u16(s + FOLLOW_CAMERA_STATE_DESIRED_TARGET + 12));
    psp_store_u16(out + 2, psp_load_u16(s + FOLLOW_CAMERA_STATE_DESIRED_TARGET + 14));
    KIT_RETURN();
  }
  const u32 k = kit::sext16(psp_load_u16(v + CAMERA_CONTROLLER_BLEND_LEFT));
  for (u32 c = 0; c < 2; ++c) {
    const u32 start = psp_load_u16(s + 92 + 2 * c), end = psp_load_u16(s + 96 + 2 * c);
    const u32 d = kit::sext16(kit::sub(start, end));
    kit::div(kit::mul(k, d), n);
    psp_store_u16(out + 2 * c, kit::add(end, guest_regs.lo));
  }
  KIT_RETURN();
}

// 0x0888e634 camera_turn_step: a1 angle error, f12 window low, f13 window high, f14 gain ->
// v0 the signed step, the mirrored error's negated step past half a turn.
KIT_BODY(camera_turn_step) {
  KIT_ENTER(camera_turn_step);
  const u32 e = reg(R_A1);
  const f32 x = static_cast<f32>(e), lo = freg(12), hi = freg(13), gain = freg(14);
  if (x <= lo) {
    reg(R_V0) = 0;
  } else if (x < hi) {
    reg(R_V0) = kit::trunc_w(turn_bump(x, lo, hi, gain));
  } else if (x <= 65536.0f - hi) {
    reg(R_V0) = 0;
  } else if (x < 65536.0f - lo) {
    reg(R_V0) = kit::trunc_w(turn_bump(static_cast<f32>(kit::sub(65536, e)), lo, hi, -gain));
  } else {
    reg(R_V0) = 0;
  }
  KIT_RETURN();
}

// ---- Obstruction, floor and fall.

// 0x0888d1bc camera_obstruction_lift: a0 follow controller (s0) -> f0 the lift, grown by 20 up
// to 300 while the way from the eye to the actor's chest is blocked over a step higher than
// 150, shrunk by 20 down to 0 otherwise. 48-byte frame: ra +44, s0 +40, f20 +36 (the eye's
// floor), the scratch point +16.
constexpr kit::frame_layout FRAME_OF_CAMERA_OBSTRUCTION_LIFT{48, {{R_RA, 44}, {R_S0, 40}}};
KIT_BODY(camera_obstruction_lift) {
  KIT_BEGIN(camera_obstruction_lift);
  KIT_FRAME_OPEN(FRAME_OF_CAMERA_OBSTRUCTION_LIFT);
  st(reg(R_SP) + 36, freg(20));
  reg(R_S0) = reg(R_A0) + CAMERA_CONTROLLER_STATE;
  reg(R_A0) = collision_map();
  reg(R_A1) = reg(R_S0) + FOLLOW_CAMERA_STATE_EYE;
  reg(R_A2) = psp_load_u32(focus_actor() + GAME_ACTOR_JOINTS) + JOINT_20_ORIGIN;
  reg(R_A3) = reg(R_SP) + 16;
  KIT_CALL_NOADDR(1, game_sub::collision_segment_test);
  if (reg(R_V0) == 0) goto lower;
  reg(R_A0) = collision_map();
  reg(R_A1) = reg(R_S0) + FOLLOW_CAMERA_STATE_EYE;
  KIT_CALL_NOADDR(2, game_sub::collision_floor_height_below);
  freg(20) = freg(0);
  reg(R_A0) = collision_map();
  reg(R_A1) = reg(R_S0) + FOLLOW_CAMERA_STATE_LOOK;
  KIT_CALL_NOADDR(3, game_sub::collision_floor_height_below);
  if (freg(20) - freg(0) > 150.0f) {
    const f32 lift = ld(reg(R_S0) + FOLLOW_CAMERA_STATE_LIFT) + 20.0f;
    st(reg(R_S0) + FOLLOW_CAMERA_STATE_LIFT, lift > 300.0f ? 300.0f : lift);
    goto done;
  }
lower : {
  const f32 lift = ld(reg(R_S0) + FOLLOW_CAMERA_STATE_LIFT) - 20.0f;
  st(reg(R_S0) + FOLLOW_CAMERA_STATE_LIFT, lift < 0.0f ? 0.0f : lift);
}
done:
  freg(0) = ld(reg(R_S0) + FOLLOW_CAMERA_STATE_LIFT);
  freg(20) = ld(reg(R_SP) + 36);
  kit::restore(R_RA, 44);
  kit::restore(R_S0, 40);
  kit::frame_close(48);
  KIT_RETURN();
  KIT_END();
}

// 0x0888d2b4 camera_obstruction_far_test: a0 follow controller -> v0 1 when the way from the
// desired target to the desired eye stops more than 50 short of it horizontally. 32-byte frame:
// ra +28, s0 +24 (the state), the stop point +0.
constexpr kit::frame_layout FRAME_OF_CAMERA_OBSTRUCTION_FAR_TEST{32, {{R_RA, 28}, {R_S0, 24}}};
KIT_BODY(camera_obstruction_far_test) {
  KIT_BEGIN(camera_obstruction_far_test);
  KIT_FRAME_OPEN(FRAME_OF_CAMERA_OBSTRUCTION_FAR_TEST);
  reg(R_S0) = reg(R_A0) + CAMERA_CONTROLLER_STATE;
  reg(R_A0) = collision_map();
  reg(R_A1) = reg(R_S0) + FOLLOW_CAMERA_STATE_DESIRED_TARGET;
  reg(R_A2) = reg(R_S0) + FOLLOW_CAMERA_STATE_DESIRED_EYE;
  reg(R_A3) = reg(R_SP);
  reg(R_T0) = COLLISION_MASK_EYE;
  KIT_CALL_NOADDR(1, game_sub::collision_segment_test_masked);
  if (reg(R_V0) != 0) {
    const u32 p = reg(R_SP), e = reg(R_S0) + FOLLOW_CAMERA_STATE_DESIRED_EYE;
    const f32 dx = ld(p) - ld(e), dz = ld(p + 8) - ld(e + 8);
    reg(R_V0) = std::sqrt(dx * dx + dz * dz) > 50.0f ? 1 : 0;
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x0888d36c camera_obstruction_timer: a0 follow controller (s0). Holds 60 while the desired eye
// is hidden far short, then counts down; arming it turns the heading goal behind the way the
// actor last moved. 16-byte frame: ra +12, s0 +8.
KIT_BODY(camera_obstruction_timer) {
  KIT_BEGIN(camera_obstruction_timer);
  KIT_FRAME_OPEN(FRAME16_RA_S0);
  reg(R_S0) = reg(R_A0);
  {
    const u32 s = reg(R_S0) + CAMERA_CONTROLLER_STATE;
    const u32 t = psp_load_u8(s + FOLLOW_CAMERA_STATE_OBSTRUCTION);
    const bool up_down = (psp_load_u16(s + FOLLOW_CAMERA_STATE_PAD_PRESSED) & 0x50) != 0;
    if (t == 60) {
      if (psp_load_u8(s + FOLLOW_CAMERA_STATE_PROBE) != 0) goto done;
      if (up_down) {
        psp_store_u8(s + FOLLOW_CAMERA_STATE_OBSTRUCTION, 0);
        goto done;
      }
      reg(R_A0) = reg(R_S0);
      KIT_CALL_NOADDR(1, camera_obstruction_far_test);
      if (reg(R_V0) == 0) psp_store_u8(reg(R_S0) + CAMERA_CONTROLLER_STATE + FOLLOW_CAMERA_STATE_OBSTRUCTION, 59);
      goto done;
    }
    if (t != 0) psp_store_u8(s + FOLLOW_CAMERA_STATE_OBSTRUCTION, up_down ? 0 : t - 1);
    if (psp_load_u8(s + FOLLOW_CAMERA_STATE_PROBE) == 0) goto done;
  }
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(2, camera_obstruction_far_test);
  if (reg(R_V0) != 1) goto done;
  {
    const u32 s = reg(R_S0) + CAMERA_CONTROLLER_STATE, a = focus_actor();
    psp_store_u8(s + FOLLOW_CAMERA_STATE_OBSTRUCTION, 60);
    const f32 dx = ld(a + GAME_ACTOR_FRAME_START) - ld(a + GAME_ACTOR_POSITION);
    const f32 dz = ld(a + GAME_ACTOR_FRAME_START + 8) - ld(a + GAME_ACTOR_POSITION + 8);
    if (psp_load_u8(s + FOLLOW_CAMERA_STATE_HOLD) == 0)
      psp_store_u16(s + FOLLOW_CAMERA_STATE_HEADING_GOAL, to_angle(vfpu_inline::atan2(dx, dz)));
  }
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x0888e5b8 camera_floor_height: a1 point, a2 actor -> f0 the floor under the point; a second
// search from 150 above the first floor when the actor stands higher. 48-byte frame: ra +44,
// s0 +40 (the point), s1 +36 (the actor), the raised point +16.
constexpr kit::frame_layout FRAME_OF_CAMERA_FLOOR_HEIGHT{48, {{R_RA, 44}, {R_S0, 40}, {R_S1, 36}}};
KIT_BODY(camera_floor_height) {
  KIT_BEGIN(camera_floor_height);
  KIT_FRAME_OPEN(FRAME_OF_CAMERA_FLOOR_HEIGHT);
  reg(R_S0) = reg(R_A1);
  reg(R_S1) = reg(R_A2);
  reg(R_A0) = collision_map();
  KIT_CALL_NOADDR(1, game_sub::collision_floor_height_below);
  if (!(ld(reg(R_S1) + GAME_ACTOR_POSITION + 4) <= freg(0))) {
    copy_quad(reg(R_SP) + 16, reg(R_S0));
    st(reg(R_SP) + 20, freg(0) + 150.0f);
    reg(R_A0) = collision_map();
    reg(R_A1) = reg(R_SP) + 16;
    KIT_CALL_NOADDR(2, game_sub::collision_floor_height_below);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// A frame several routines below open.
constexpr kit::frame_layout FRAME16_RA_S0_S1{16, {{R_RA, 12}, {R_S0, 8}, {R_S1, 4}}};

// 0x0888d734 camera_fall_watch: a0 follow controller -> v0 1 while a long fast fall of the
// focus actor is watched and for 14 frames after. 16-byte frame: ra +12, s0 +8 (the state),
// s1 +4 (the frame's class c).
KIT_BODY(camera_fall_watch) {
  KIT_BEGIN(camera_fall_watch);
  KIT_FRAME_OPEN(FRAME16_RA_S0_S1);
  reg(R_S0) = reg(R_A0) + CAMERA_CONTROLLER_STATE;
  {
    const u32 a = focus_actor();
    if (psp_load_u8(a + GAME_ACTOR_ACTION_SET) == 2) {
      psp_store_u8(reg(R_S0) + FOLLOW_CAMERA_STATE_FALL_STATE, 0);
      reg(R_V0) = 0;
      goto done;
    }
    if (psp_load_u8(a + GAME_ACTOR_GROUND) != 2) {
      reg(R_S1) = 0;
      goto classified;
    }
    if (!(ld(a + GAME_ACTOR_POSITION + 4) < ld(a + GAME_ACTOR_FRAME_START + 4) - 10.0f)) {
      reg(R_S1) = 1;
      goto classified;
    }
    reg(R_A0) = collision_map();
    reg(R_A1) = a + GAME_ACTOR_POSITION;
  }
  KIT_CALL_NOADDR(1, game_sub::collision_floor_height_below);
  reg(R_S1) = ld(focus_actor() + GAME_ACTOR_POSITION + 4) > freg(0) + 300.0f ? 3 : 2;  // a NaN gives 2
classified : {
  const u32 s = reg(R_S0), c = reg(R_S1);
  const u32 state = psp_load_u8(s + FOLLOW_CAMERA_STATE_FALL_STATE);
  reg(R_V0) = 0;
  if (state == 0) {
    if (c < 3) {
      psp_store_u16(s + FOLLOW_CAMERA_STATE_FALL_COUNTER, 4);
      goto done;
    }
    const u32 left = kit::sub(psp_load_u16(s + FOLLOW_CAMERA_STATE_FALL_COUNTER), 1);
    psp_store_u16(s + FOLLOW_CAMERA_STATE_FALL_COUNTER, left);
    if (kit::as_signed(kit::sext16(left)) > 0) goto done;
    psp_store_u8(s + FOLLOW_CAMERA_STATE_FALL_STATE, 1);
  } else if (state != 1) {
    goto done;
  }
  if (c == 1 || c == 3) {
    psp_store_u16(s + FOLLOW_CAMERA_STATE_FALL_COUNTER, 15);
    reg(R_V0) = 1;
    goto done;
  }
  const u32 left = kit::sub(psp_load_u16(s + FOLLOW_CAMERA_STATE_FALL_COUNTER), 1);
  psp_store_u16(s + FOLLOW_CAMERA_STATE_FALL_COUNTER, left);
  if (kit::as_signed(kit::sext16(left)) > 0) {
    reg(R_V0) = 1;
  } else {
    psp_store_u8(s + FOLLOW_CAMERA_STATE_FALL_STATE, 0);
  }
}
done:
  kit::restore(R_RA, 12);
  kit::restore(R_S0, 8);
  kit::restore(R_S1, 4);
  kit::frame_close(16);
  KIT_RETURN();
  KIT_END();
}

// ---- Pad gating and focus actor tests.

// 0x0888d004 camera_pad_latch: a0 follow controller (s0). All pad bits when the player may
// steer, only the L trigger when not but the pad is not blocked, none while another controller
// is active. 16-byte frame: ra +12, s0 +8.
KIT_BODY(camera_pad_latch) {
  KIT_BEGIN(camera_pad_latch);
  KIT_FRAME_OPEN(FRAME16_RA_S0);
  reg(R_S0) = reg(R_A0);
  {
    const u32 c = camera();
    if (psp_load_u8(c + CAMERA_VIEW_INDEX) != 0 || psp_load_u8(c + CAMERA_EVENT_ACTIVE) != 0) goto none;
  }
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(1, camera_pad_allowed);
  {
    const u32 s = reg(R_S0) + CAMERA_CONTROLLER_STATE, c = camera();
    u32 mask = 0;
    if ((reg(R_V0) & 0xFF) == 1) {
      mask = 0xFFFF;
    } else if (psp_load_u8(psp_load_u32(OSK_SYSTEM_PTR) + OSK_SYSTEM_ACTIVE) == 0) {
      mask = 0x0100;
    }
    psp_store_u16(s + FOLLOW_CAMERA_STATE_PAD_HELD, psp_load_u16(c + CAMERA_PAD_HELD) & mask);
    psp_store_u16(s + FOLLOW_CAMERA_STATE_PAD_PRESSED, psp_load_u16(c + CAMERA_PAD_PRESSED) & mask);
    goto done;
  }
none:
  psp_store_u16(reg(R_S0) + CAMERA_CONTROLLER_STATE + FOLLOW_CAMERA_STATE_PAD_PRESSED, 0);
  psp_store_u16(reg(R_S0) + CAMERA_CONTROLLER_STATE + FOLLOW_CAMERA_STATE_PAD_HELD, 0);
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x0888d600 camera_pad_allowed: a0 follow controller (s0) -> v0 1 when the player may steer
// the follow camera. 16-byte frame: ra +12, s0 +8, s1 +4 (the focus actor).
KIT_BODY(camera_pad_allowed) {
  KIT_BEGIN(camera_pad_allowed);
  KIT_FRAME_OPEN(FRAME16_RA_S0_S1);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = focus_actor();
  if (psp_load_u8(psp_load_u32(MENU_CONTEXT_PTR) + MENU_CONTEXT_OWNS_PAD) != 0) goto refuse;
  reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);
  KIT_CALL_NOADDR(1, menu_context_active_test);
  if ((reg(R_V0) & 0xFF) == 1) goto refuse;
  if ((psp_load_u32(reg(R_S1) + PLAYER_CHARACTER_MAIN_FLAGS) & 0x2) != 0) goto refuse;
  if (psp_load_u8(reg(R_S1) + PLAYER_CHARACTER_PAIR_BLOCK) != 0) goto refuse;
  KIT_CALL_NOADDR(2, camera_focus_actor_flag_test);
  if ((reg(R_V0) & 0xFF) != 0) goto refuse;
  {
    const u32 a = reg(R_S1), kind = psp_load_u8(a + GAME_ACTOR_KIND_BYTE);
    if ((kind == 1 || kind == 5) && (psp_load_u32(a + GAME_ACTOR_COLLISION_FLAGS) & 0x8) != 0 &&
        (psp_load_u32(a + PLAYER_CHARACTER_MAIN_FLAGS) & 0x8000) != 0)
      goto refuse;
    reg(R_V0) = (psp_load_u8(reg(R_S0) + CAMERA_CONTROLLER_STATE + FOLLOW_CAMERA_STATE_CONTROL_MODE) & 0x80) != 0 ? 1 : 0;
    goto done;
  }
refuse:
  reg(R_V0) = 0;
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x0888d708 camera_focus_actor_flag_test: v0 1 when the focus actor has flag 0x80000.
// 16-byte frame: ra +12.
KIT_BODY(camera_focus_actor_flag_test) {
  KIT_BEGIN(camera_focus_actor_flag_test);
  KIT_FRAME_OPEN(FRAME16_RA);
  reg(R_A0) = focus_actor();
  reg(R_A1) = 0x80000;
  KIT_CALL_NOADDR(1, actor_flag_mask_test);
  reg(R_V0) = reg(R_V0) != 0 ? 1 : 0;
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x0888e494 follow_camera_snap_test: a0 follow controller (s0) -> v0 1 when the follow camera
// turns behind the focus actor at once. 16-byte frame: ra +12, s0 +8, s1 +4 (the focus actor).
KIT_BODY(follow_camera_snap_test) {
  KIT_BEGIN(follow_camera_snap_test);
  KIT_FRAME_OPEN(FRAME16_RA_S0_S1);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = focus_actor();
  reg(R_A0) = reg(R_S1);
  reg(R_A1) = reg(R_S1);
  KIT_CALL_NOADDR(1, player_area_kind_test);
  if ((reg(R_V0) & 0xFF) == 1 && psp_load_u8(reg(R_S0) + CAMERA_CONTROLLER_STATE + FOLLOW_CAMERA_STATE_TARGET_SIDE) != 0) goto snap;
  reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
  reg(R_A1) = 1;
  KIT_CALL_NOADDR(2, byte46_kind_switch);
  if ((reg(R_V0) & 0xFF) == 1) goto keep;
  if (psp_load_u8(reg(R_S1) + PLAYER_CHARACTER_NO_START_MENU) != 0) goto keep;
  reg(R_A0) = reg(R_S1);
  KIT_CALL_NOADDR(3, game_task::actor_ready_counter_test);
  if ((reg(R_V0) & 0xFF) == 1) goto snap;
  {
    const u32 a = reg(R_S1), group = psp_load_u8(a + GAME_ACTOR_ACTION_SET);
    if (psp_load_u8(a + GAME_ACTOR_KIND_BYTE) == 10 &&
        (psp_load_u16(reg(R_S0) + CAMERA_CONTROLLER_STATE + FOLLOW_CAMERA_STATE_PAD_PRESSED) & 0x0200) != 0 &&
        (psp_load_u32(a + PLAYER_CHARACTER_PAD_HELD) & 0x200) != 0 && (psp_load_u32(a + GAME_ACTOR_COLLISION_FLAGS) & 0x8) != 0 &&
        group != 2 && group != 6)
      goto snap;
  }
keep:
  reg(R_V0) = 0;
  goto done;
snap:
  reg(R_V0) = 1;
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x0888d888 attached_camera_mode: v0 the attached camera's mode from the focus actor's action:
// 1, 2, 3, 0 or 255. 16-byte frame: ra +12, s0 +8 (the focus actor).
KIT_BODY(attached_camera_mode) {
  KIT_BEGIN(attached_camera_mode);
  KIT_FRAME_OPEN(FRAME16_RA_S0);
  reg(R_S0) = focus_actor();
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = 0;
  reg(R_A2) = 101;
  KIT_CALL_NOADDR(1, actor_byte_pair_equals);
  if ((reg(R_V0) & 0xFF) == 1) goto mode1;
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = 0;
  reg(R_A2) = 102;
  KIT_CALL_NOADDR(2, actor_byte_pair_equals);
  if ((reg(R_V0) & 0xFF) == 1) goto mode1;
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(3, actor_special_action_test);
  if ((reg(R_V0) & 0xFF) == 1) {
    reg(R_V0) = 2;
    goto done;
  }
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = 8;
  reg(R_A2) = 15;
  KIT_CALL_NOADDR(4, actor_byte_pair_equals);
  if ((reg(R_V0) & 0xFF) == 1) {
    reg(R_V0) = 3;
    goto done;
  }
  {
    const u32 kind = psp_load_u8(reg(R_S0) + GAME_ACTOR_KIND_BYTE);
    reg(R_V0) = kind == 1 || kind == 5 ? 0 : 255;
    goto done;
  }
mode1:
  reg(R_V0) = 1;
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::eboot
