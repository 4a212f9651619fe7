// The other five controllers' frames: the shoulder camera that takes over from the follow
// camera's automatic turn, the path camera on its rails, the attached camera in a frame of the
// focus actor, the focus camera's area view and view stack, and the script camera slot that
// plays camera requests. Only with the CPU token.
#include "game/kit/prelude.h"

#include <cmath>

#include "game/eboot/camera_session/camera_controller.h"
#include "game/eboot/camera_session/camera_maths.h"
#include "game/eboot/graphics_base/vfpu_angles.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/file_system.h"
#include "game_records/eboot/loader_request.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/focus_camera_state.h"

namespace game::eboot {
namespace {

using namespace camera_maths;

constexpr u32 FOV_55 = 0x3F75BE0B;
constexpr u32 FOV_45 = 0x3F490FDB;

// x, y, z (and w) of a blend of a start quad into a controller's own one by the weight t.
void blend_quad(u32 out, u32 start, u32 own, f32 t) {
  for (u32 i = 0; i < 3; ++i) st(out + 4 * i, blend(ld(start + 4 * i), ld(own + 4 * i), t));
}

// Turned about the y axis by a: x' = x cos a + z sin a, z' = z cos a - x sin a.
Vec3 turn_y(Vec3 v, f32 a) {
  const f32 s = vsin(a), c = vcos(a);
  return {v.x * c + v.z * s, v.y, v.z * c - v.x * s};
}

// The shoulder camera's rotation R(pitch, yaw): the camera rotation of (pitch, yaw, 0).
Vec3 pitch_yaw(f32 pitch, f32 yaw, Vec3 v) { return rotate(pitch, yaw, 0.0f, v); }

}  // namespace

// ---- Shoulder camera (controller 1).

// 0x088883c0 shoulder_camera_update: a0 controller 1. Takes the view over while the follow camera
// runs its automatic turn: an eye over the focus actor's shoulder from the follow heading, a
// pitch from the actor and a swinging yaw offset. 352-byte frame: ra +28, s4..s0 +24..+8; s4
// controller 1, s2 its state, s1 controller 0, s0 the follow state, s3 the focus actor; the
// eye offset +48, the aim shift +64 and the look height +80 live in the frame, the sweep's
// reachable point at +96.
constexpr kit::frame_layout SHOULDER_CAMERA_UPDATE_FRAME{
    352, {{R_RA, 28}, {R_S4, 24}, {R_S3, 20}, {R_S2, 16}, {R_S1, 12}, {R_S0, 8}}};
KIT_BODY(shoulder_camera_update) {
  KIT_BEGIN(shoulder_camera_update);
  KIT_FRAME_OPEN(SHOULDER_CAMERA_UPDATE_FRAME);
  reg(R_S4) = reg(R_A0);
  reg(R_S2) = reg(R_S4) + CAMERA_CONTROLLER_STATE;
  reg(R_S1) = controller(0);
  reg(R_S0) = reg(R_S1) + CAMERA_CONTROLLER_STATE;
  reg(R_S3) = focus_actor();
  if (psp_load_u8(reg(R_S1) + CAMERA_CONTROLLER_PRODUCED) == 0) goto stop;
  {
    const u32 c = reg(R_S4), s = reg(R_S2), f = reg(R_S0), a = reg(R_S3);
    const u32 run = psp_load_u8(c + CAMERA_CONTROLLER_RUN);
    const u32 pitch_goal = kit::add(kit::mul(34, kit::sext8(psp_load_u8(a + PLAYER_CHARACTER_BLEND_SELECTOR))), 584);
    if (run == 0) {
      if (psp_load_u8(f + FOLLOW_CAMERA_STATE_AUTO_TURN) == 0) goto stop;
      copy_quad(s + SHOULDER_CAMERA_STATE_START_EYE, reg(R_S1) + CAMERA_CONTROLLER_EYE);
      psp_store_u16(s + SHOULDER_CAMERA_STATE_PITCH, pitch_goal);
      psp_store_u16(s + SHOULDER_CAMERA_STATE_YAW_GOAL, 2048);
      psp_store_u16(s + SHOULDER_CAMERA_STATE_YAW, 0);
      psp_store_u8(c + CAMERA_CONTROLLER_RUN, 1);
      psp_store_u8(c + CAMERA_CONTROLLER_BLEND, 1);
      psp_store_u16(c + CAMERA_CONTROLLER_BLEND_LEFT, 9);
      st(c + CAMERA_CONTROLLER_BLEND_STEP, 1.0f / 9.0f);
    } else if (run == 1) {
      const u32 pitch = psp_load_u16(s + SHOULDER_CAMERA_STATE_PITCH);
      psp_store_u16(s + SHOULDER_CAMERA_STATE_PITCH, kit::add(pitch, kit::sra(kit::sext16(kit::sub(pitch_goal, pitch)), 2)));
      if (psp_load_u8(f + FOLLOW_CAMERA_STATE_AUTO_TURN) == 0) goto stop;
    }
    psp_store_u8(c + CAMERA_CONTROLLER_PRODUCED, 1);
    psp_store_u8(camera() + CAMERA_VIEW_INDEX, 1);
    psp_store_u8(camera() + CAMERA_FOLLOW_ACTIVE, 0);
    // The yaw offset swings to the side the actor faces, with dead zones straight behind and
    // straight ahead.
    const u32 view = kit::add(psp_load_u16(s + SHOULDER_CAMERA_STATE_YAW), psp_load_u16(f + FOLLOW_CAMERA_STATE_HEADING));
    const u32 d = kit::sub(psp_load_u32(a + GAME_ACTOR_YAW) ^ 0x8000, view) & 0xFFFF;
    if (d >= 257 && d < 0x7800) {
      psp_store_u16(s + SHOULDER_CAMERA_STATE_YAW_GOAL, static_cast<u32>(-2048));
    } else if (d >= 0x8801 && d < 0xFF00) {
      psp_store_u16(s + SHOULDER_CAMERA_STATE_YAW_GOAL, 2048);
    }
    const u32 yaw = kit::sext16(psp_load_u16(s + SHOULDER_CAMERA_STATE_YAW));
    if (kit::as_signed(kit::sext16(psp_load_u16(s + SHOULDER_CAMERA_STATE_YAW_GOAL))) < 0) {
      if (kit::as_signed(yaw) > -2048)
        psp_store_u16(s + SHOULDER_CAMERA_STATE_YAW, kit::add(yaw, kit::sra(kit::mul(kit::sext16(kit::sub(static_cast<u32>(-2048), yaw)), 6), 6)));
    } else if (kit::as_signed(yaw) < 2048) {
      psp_store_u16(s + SHOULDER_CAMERA_STATE_YAW, kit::add(yaw, kit::sra(kit::mul(kit::sext16(kit::sub(2048, yaw)), 6), 6)));
    }
    if (psp_load_u8(c + CAMERA_CONTROLLER_BLEND) == 1) psp_store_u8(c + CAMERA_CONTROLLER_BLEND, 2);
  }
  {
    const u32 state = psp_load_u8(reg(R_S4) + CAMERA_CONTROLLER_BLEND);
    const u32 sp = reg(R_SP);
    copy_quad(sp + 48, SHOULDER_OFFSET_EYE);
    copy_quad(sp + 64, SHOULDER_OFFSET_TARGET);
    st(sp + 80, 170.0f);
    if (state != 2) goto offsets_done;
  }
  reg(R_A0) = reg(R_S4);
  KIT_CALL_NOADDR(1, camera_blend_weight);
  {
    const u32 sp = reg(R_SP), entry = psp_load_u32(reg(R_S0) + FOLLOW_CAMERA_STATE_ENTRY);
    const f32 t = freg(0), r = 1.0f - t;
    const Vec3 o = load3(SHOULDER_OFFSET_EYE), b = load3(SHOULDER_OFFSET_TARGET);
    store3(sp + 48, {0.0f * t + o.x * r, 0.0f * t + o.y * r, ld(entry + CAMERA_DISTANCE_ENTRY_RANGE) * t + o.z * r});
    store3(sp + 64, {b.x * r, b.y * r, b.z * r});
    st(sp + 80, ld(entry + CAMERA_DISTANCE_ENTRY_LOOK_HEIGHT) * t + 170.0f * r);
  }
offsets_done:
  {
    const u32 s = reg(R_S2), f = reg(R_S0), sp = reg(R_SP);
    const Vec3 a = load3(reg(R_S3) + GAME_ACTOR_POSITION);
    store3(s + SHOULDER_CAMERA_STATE_TARGET, {a.x, a.y + ld(sp + 80), a.z});
    const f32 pitch = to_radians(psp_load_u16(s + SHOULDER_CAMERA_STATE_PITCH));
    const f32 yaw = to_radians(kit::add(psp_load_u16(s + SHOULDER_CAMERA_STATE_YAW), psp_load_u16(f + FOLLOW_CAMERA_STATE_HEADING)));
    const Vec3 e = pitch_yaw(pitch, yaw, load3(sp + 48));
    const Vec3 t = load3(s + SHOULDER_CAMERA_STATE_TARGET);
    store3(s + SHOULDER_CAMERA_STATE_EYE, {t.x + e.x, t.y + e.y, t.z + e.z});
    reg(R_A0) = psp_load_u32(COLLISION_MAP_PTR);
    reg(R_A1) = s + SHOULDER_CAMERA_STATE_TARGET;
    reg(R_A2) = s + SHOULDER_CAMERA_STATE_EYE;
    reg(R_A3) = sp + 96;
    reg(R_T0) = COLLISION_MASK_EYE;
    freg(12) = 28.0f;
  }
  KIT_CALL_NOADDR(2, game_sub::collision_sweep_test);
  if ((reg(R_V0) & 0xFF) != 0) copy_quad(reg(R_S2) + SHOULDER_CAMERA_STATE_EYE, reg(R_SP) + 96);
  reg(R_A0) = reg(R_S4);
  reg(R_A1) = reg(R_S2) + SHOULDER_CAMERA_STATE_EYE;
  reg(R_A2) = reg(R_S3);
  KIT_CALL_NOADDR(3, camera_floor_height);
  {
    const u32 s = reg(R_S2), f = reg(R_S0), c = reg(R_S4), c0 = reg(R_S1);
    const u32 entry = psp_load_u32(f + FOLLOW_CAMERA_STATE_ENTRY);
    const f32 lowest = freg(0) + ld(entry + CAMERA_DISTANCE_ENTRY_CLEARANCE);
    if (!(lowest <= ld(s + SHOULDER_CAMERA_STATE_EYE + 4))) st(s + SHOULDER_CAMERA_STATE_EYE + 4, lowest);
    // The aim point: where the line from the eye through T + b meets the vertical plane
    // through T across the aim shift b.
    const Vec3 t = load3(s + SHOULDER_CAMERA_STATE_TARGET), e = load3(s + SHOULDER_CAMERA_STATE_EYE);
    const Vec3 b = pitch_yaw(to_radians(psp_load_u16(s + SHOULDER_CAMERA_STATE_PITCH)), to_radians(psp_load_u16(f + FOLLOW_CAMERA_STATE_HEADING)),
                             load3(reg(R_SP) + 64));
    const Vec3 t1{t.x + b.x, t.y + b.y, t.z + b.z};
    const Vec3 dir{t1.x - e.x, t1.y - e.y, t1.z - e.z};
    const f32 den = dir.x * b.x + dir.y * 0.0f + dir.z * b.z;
    Vec3 aim = t1;
    if (den != 0.0f) {
      const f32 k = ((t.x - t1.x) * b.x + (t.y - t1.y) * 0.0f + (t.z - t1.z) * b.z) / den;
      aim = {t1.x + k * dir.x, t1.y + k * dir.y, t1.z + k * dir.z};
    }
    store3(s + SHOULDER_CAMERA_STATE_TARGET, aim);
    psp_store_u32(c + CAMERA_CONTROLLER_ROLL, psp_load_u32(c0 + CAMERA_CONTROLLER_ROLL));
    psp_store_u32(c + CAMERA_CONTROLLER_FOV, psp_load_u32(c0 + CAMERA_CONTROLLER_FOV));
    copy_quad(c + CAMERA_CONTROLLER_EYE, s + SHOULDER_CAMERA_STATE_EYE);
    copy_quad(c + CAMERA_CONTROLLER_TARGET, s + SHOULDER_CAMERA_STATE_TARGET);
  }
  goto done;
stop:
  psp_store_u8(reg(R_S4) + CAMERA_CONTROLLER_PRODUCED, 0);
  psp_store_u32(reg(R_S4) + CAMERA_CONTROLLER_RUN, 0);
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// ---- Focus camera (controller 4): the area view and the view stack.

// 0x0888a164 focus_camera_init: a0 controller.
KIT_BODY(focus_camera_init) {
  KIT_ENTER(focus_camera_init);
  const u32 v = reg(R_A0);
  psp_store_u32(v + CAMERA_CONTROLLER_FOV, FOV_55);
  psp_store_u32(v + CAMERA_CONTROLLER_ROLL, 0);
  psp_store_u32(v + CAMERA_CONTROLLER_STATE + 4, 0);
  psp_store_u32(v + CAMERA_CONTROLLER_STATE + 16, 0);
  psp_store_u16(v + CAMERA_CONTROLLER_STATE + 68, 15);
  psp_store_u8(v + CAMERA_CONTROLLER_STATE + 64, 0);
  psp_store_u32(v + CAMERA_CONTROLLER_STATE + 100, 0);
  KIT_RETURN();
}

// A frame several routines below open.
constexpr kit::frame_layout FRAME16_RA_S0{16, {{R_RA, 12}, {R_S0, 8}}};

// 0x0888a190 focus_camera_update: a0 controller (s0): the area view, else the view stack.
// 16-byte frame: ra +12, s0 +8.
KIT_BODY(focus_camera_update) {
  KIT_BEGIN(focus_camera_update);
  KIT_FRAME_OPEN(FRAME16_RA_S0);
  reg(R_S0) = reg(R_A0);
  reg(R_A1) = reg(R_S0) + CAMERA_CONTROLLER_STATE + 4;
  KIT_CALL_NOADDR(1, area_view_update);
  if (psp_load_u8(reg(R_S0) + CAMERA_CONTROLLER_PRODUCED) == 0) {
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = reg(R_S0) + CAMERA_CONTROLLER_STATE + 16;
    KIT_CALL_NOADDR(2, view_stack_update);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x0888a668 area_view_update: a0 controller (s0), a1 its AreaViewState (s1). While the focus
// actor carries flag 0x80000. 16-byte frame: ra +12, s0 +8, s1 +4.
constexpr kit::frame_layout AREA_VIEW_UPDATE_FRAME{16, {{R_RA, 12}, {R_S0, 8}, {R_S1, 4}}};
KIT_BODY(area_view_update) {
  KIT_BEGIN(area_view_update);
  KIT_FRAME_OPEN(AREA_VIEW_UPDATE_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  psp_store_u8(reg(R_S0) + CAMERA_CONTROLLER_PRODUCED, 0);
  KIT_CALL_NOADDR(1, camera_focus_actor_flag_test);
  psp_store_u32(reg(R_S1) + FOCUS_CAMERA_STATE_PAIR_ACTORS, reg(R_V0));
  if (reg(R_V0) == 0) {
    psp_store_u8(reg(R_S1), 0);
    goto done;
  }
  if (psp_load_u8(reg(R_S1)) == 0) {
    psp_store_u8(reg(R_S1), 1);
    psp_store_u32(reg(R_S1) + FOCUS_CAMERA_STATE_PAIR_ACTORS + 4, psp_load_u32(focus_actor() + 1364));
    psp_store_u32(reg(R_S0) + CAMERA_CONTROLLER_ROLL, 0);
  }
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = reg(R_S1);
  KIT_CALL_NOADDR(2, area_view_place);
  if (reg(R_V0) == 1) psp_store_u8(reg(R_S0) + CAMERA_CONTROLLER_PRODUCED, 1);
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x0888a73c area_view_place: a0 controller -> v0 1: eye and target at the area's offsets from
// the focus actor, turned with its angle +800, and the area's field of view.
KIT_BODY(area_view_place) {
  KIT_ENTER(area_view_place);
  const u32 v = reg(R_A0), a = focus_actor();
  const u32 j = psp_load_u8(AREA_VIEW_INDEX + psp_load_u16(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_AREA_ID));
  const u32 e = AREA_VIEW_OFFSETS + 24 * j;
  psp_store_u32(v + CAMERA_CONTROLLER_FOV, psp_load_u32(AREA_VIEW_FOVS + 4 * j));
  const f32 angle = static_cast<f32>(psp_load_u16(a + GAME_ACTOR_HOME_YAW)) * ANGLE_TO_RADIANS;
  const Vec3 p = load3(a + GAME_ACTOR_POSITION);
  for (u32 k = 0; k < 2; ++k) {
    const Vec3 o = turn_y(load3(e + 12 * k), angle);
    const u32 out = v + 16 * k;
    store3(out, {p.x + o.x, p.y + o.y, p.z + o.z});
    psp_store_u32(out + 12, psp_load_u32(a + GAME_ACTOR_POSITION_W));
  }
  reg(R_V0) = 1;
  KIT_RETURN();
}

// 0x0888af68 view_stack_ease: a1 counter, a2 length, a3 phase -> f0: rising 1 - (1 - x)^2.25
// in phase 1, falling x^2.25 in phase 2, else x. 16-byte frame: ra +12, s0 +8 (the phase).
KIT_BODY(view_stack_ease) {
  KIT_BEGIN(view_stack_ease);
  KIT_FRAME_OPEN(FRAME16_RA_S0);
  reg(R_S0) = reg(R_A3) & 0xFF;
  {
    const f32 x = static_cast<f32>(kit::as_signed(reg(R_A1))) * (1.0f / static_cast<f32>(kit::as_signed(reg(R_A2))));
    freg(0) = x;
    if (reg(R_S0) != 1 && reg(R_S0) != 2) goto done;
    freg(12) = reg(R_S0) == 2 ? x : 1.0f - x;
    freg(13) = 2.25f;
  }
  KIT_CALL_NOADDR(1, powf_vfpu);
  if (reg(R_S0) == 1) freg(0) = 1.0f - freg(0);
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x0888a8c0 view_stack_update: a0 controller (s0), a1 its FocusCameraState (s1). The stack's
// per-frame state machine, then the top level's handler through the game's table, entered by
// jump with the registers live: s2 the focus actor, s3 the level, s4 the active slot's
// controller, f20 the weight. 128-byte frame: ra +28, s0..s4 +8..+24, f20 +32.
KIT_ENTRIES(view_stack_update, inner(0x0888ab0c), inner(0x0888abec), inner(0x0888ad84), inner(0x0888ad88),
            inner(0x0888ae68), inner(0x0888aeb4), inner(0x0888af34), inner(0x0888af38));
KIT_BODY(view_stack_update) {
  KIT_BEGIN(view_stack_update);
  kit::frame_open(128);
  kit::save(R_RA, 28);
  kit::save(R_S0, 8);
  kit::save(R_S1, 12);
  kit::save(R_S2, 16);
  kit::save(R_S3, 20);
  kit::save(R_S4, 24);
  st(reg(R_SP) + 32, freg(20));
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_S2) = focus_actor();
  reg(R_S4) = controller(psp_load_u8(camera() + CAMERA_VIEW_INDEX));
  {
    const u32 v = reg(R_S0), c = reg(R_S1), s = reg(R_S4);
    psp_store_u8(v + CAMERA_CONTROLLER_PRODUCED, 0);
    copy_quad(c + FOCUS_CAMERA_STATE_START_EYES, s + CAMERA_CONTROLLER_EYE);
    copy_quad(c + FOCUS_CAMERA_STATE_START_TARGETS, s + CAMERA_CONTROLLER_TARGET);
    psp_store_u32(c + FOCUS_CAMERA_STATE_START_FOVS, psp_load_u32(s + CAMERA_CONTROLLER_FOV));
    const u32 phase = psp_load_u8(c + FOCUS_CAMERA_STATE_PHASE), command = psp_load_u8(c + FOCUS_CAMERA_STATE_COMMAND);
    const u32 counter = kit::sext16(psp_load_u16(c + FOCUS_CAMERA_STATE_COUNTER)), length = kit::sext16(psp_load_u16(c + FOCUS_CAMERA_STATE_LENGTH));
    if (phase == 0) {
      if (command == 0) goto epilogue;
      if (command == 1) psp_store_u16(c + FOCUS_CAMERA_STATE_COUNTER, 0);
      psp_store_u8(c + FOCUS_CAMERA_STATE_PHASE, 1);
      const u32 n = psp_load_u32(c + FOCUS_CAMERA_STATE_LEVELS);
      if (n != 0) {
        copy_quad(c + FOCUS_CAMERA_STATE_START_EYES + 16 * n, v + CAMERA_CONTROLLER_EYE);
        copy_quad(c + FOCUS_CAMERA_STATE_START_TARGETS + 16 * n, v + CAMERA_CONTROLLER_TARGET);
        psp_store_u32(c + FOCUS_CAMERA_STATE_START_FOVS + 4 * n, psp_load_u32(v + CAMERA_CONTROLLER_FOV));
      }
      psp_store_u32(c + FOCUS_CAMERA_STATE_LEVELS, kit::add(n, 1));
    } else if (phase == 1) {
      if (command == 3) {
        psp_store_u8(c + FOCUS_CAMERA_STATE_PHASE, 2);
      } else if (kit::slt(counter, length)) {
        psp_store_u16(c + FOCUS_CAMERA_STATE_COUNTER, kit::add(counter, 1));
        if (kit::add(counter, 1) == length) psp_store_u8(c + FOCUS_CAMERA_STATE_COMMAND, 2);
      }
    } else if (phase == 2) {
      u32 left = counter;
      if (kit::as_signed(counter) > 0) {
        left = kit::sub(counter, 1);
        psp_store_u16(c + FOCUS_CAMERA_STATE_COUNTER, left);
      }
      if (command == 1) {
        psp_store_u8(c + FOCUS_CAMERA_STATE_PHASE, 1);
      } else if (kit::as_signed(left) <= 0) {
        const u32 n = kit::sub(psp_load_u32(c + FOCUS_CAMERA_STATE_LEVELS), 1);
        psp_store_u32(c + FOCUS_CAMERA_STATE_LEVELS, n);
        if (n != 0) {
          psp_store_u8(c + FOCUS_CAMERA_STATE_PHASE, 1);
          psp_store_u8(c + FOCUS_CAMERA_STATE_COMMAND, 2);
          psp_store_u16(c + FOCUS_CAMERA_STATE_COUNTER, 15);
          psp_store_u16(c + FOCUS_CAMERA_STATE_LENGTH, 15);
        } else {
          psp_store_u8(c + FOCUS_CAMERA_STATE_PHASE, 0);
          psp_store_u8(c + FOCUS_CAMERA_STATE_COMMAND, 0);
          psp_store_u16(c + FOCUS_CAMERA_STATE_COUNTER, 0);
          goto epilogue;
        }
      }
    }
    reg(R_S3) = kit::sub(psp_load_u32(c + FOCUS_CAMERA_STATE_LEVELS), 1);
    reg(R_A1) = kit::sext16(psp_load_u16(c + FOCUS_CAMERA_STATE_COUNTER));
    reg(R_A2) = kit::sext16(psp_load_u16(c + FOCUS_CAMERA_STATE_LENGTH));
    reg(R_A3) = psp_load_u8(c + FOCUS_CAMERA_STATE_PHASE);
  }
  KIT_CALL_NOADDR(1, view_stack_ease);
  freg(20) = freg(0);
  reg(R_A1) = psp_load_u8(reg(R_S1) + FOCUS_CAMERA_STATE_KINDS + reg(R_S3));
  if (reg(R_A1) >= 6) goto finish;
  KIT_JUMP(psp_load_u32(VIEW_STACK_HANDLERS + 4 * reg(R_A1)));
  KIT_LABEL(0x0888ab0c);  // view_stack_pair_focus: between the actor and the level's second actor
  {
    const u32 c = reg(R_S1), i = reg(R_S3), b = psp_load_u32(c + FOCUS_CAMERA_STATE_PAIR_ACTORS + 4 * i);
    const Vec3 a = load3(reg(R_S2) + GAME_ACTOR_POSITION);
    const bool actor = psp_load_u8(b + GAME_ACTOR_KIND_BYTE) == 4;
    const Vec3 o = actor ? load3(b + GAME_ACTOR_POSITION) : load3(c + FOCUS_CAMERA_STATE_REQUESTED_EYE);
    store3(c + FOCUS_CAMERA_STATE_FOCUS_POINT, {0.5f * a.x + 0.5f * o.x, 0.5f * a.y + 0.5f * o.y, 0.5f * a.z + 0.5f * o.z});
    st(c + FOCUS_CAMERA_STATE_FOCUS_POINT + 4, ld(c + FOCUS_CAMERA_STATE_FOCUS_POINT + 4) + (actor ? 64.0f : 150.0f));
    copy_quad(reg(R_S0) + CAMERA_CONTROLLER_EYE, c + FOCUS_CAMERA_STATE_START_EYES + 16 * i);
  }
  goto finish;
  KIT_LABEL(0x0888abec);  // view_stack_adjust: a1 the level's kind
  if (psp_load_u8(camera() + CAMERA_PAD_ADJUST) == 1) {
    const u32 c = reg(R_S1), i = reg(R_S3), pad = psp_load_u32(PAD_HELD_PTR);
    const f32 low = reg(R_A1) == 4 ? 120.0f : 40.0f, high = reg(R_A1) == 4 ? 175.0f : 160.0f;
    f32 h = ld(c + FOCUS_CAMERA_STATE_HEIGHTS + 4 * i), d = ld(c + FOCUS_CAMERA_STATE_DISTANCES + 4 * i);
    if ((pad & 0x10) != 0) h = h + 2.0f < high ? h + 2.0f : high;
    if ((pad & 0x40) != 0) h = h - 2.0f > low ? h - 2.0f : low;
    if ((pad & 0x80) != 0) d = d - 8.0f > 120.0f ? d - 8.0f : 120.0f;
    if ((pad & 0x20) != 0) d = d + 8.0f < 375.0f ? d + 8.0f : 375.0f;
    st(c + FOCUS_CAMERA_STATE_HEIGHTS + 4 * i, h);
    st(c + FOCUS_CAMERA_STATE_DISTANCES + 4 * i, d);
  }
  KIT_LABEL(0x0888ad84);  // view_stack_orbit from the focus actor's position
  reg(R_V0) = reg(R_S2) + GAME_ACTOR_POSITION;
  KIT_LABEL(0x0888ad88);  // the orbit about the base point in v0
  {
    const u32 c = reg(R_S1), i = reg(R_S3), start = c + FOCUS_CAMERA_STATE_START_EYES + 16 * i;
    copy_quad(c + FOCUS_CAMERA_STATE_FOCUS_POINT, reg(R_V0));
    st(c + FOCUS_CAMERA_STATE_FOCUS_POINT + 4, ld(c + FOCUS_CAMERA_STATE_FOCUS_POINT + 4) + ld(c + FOCUS_CAMERA_STATE_HEIGHTS + 4 * i));
    f32 u[4];
    for (u32 k = 0; k < 4; ++k) u[k] = ld(start + 4 * k) - ld(c + FOCUS_CAMERA_STATE_FOCUS_POINT + 4 * k);
    u[3] = ld(start + 12);
    const f32 dot = u[0] * u[0] + u[1] * u[1] + u[2] * u[2] + u[3] * u[3];
    const f32 scale = dot == 0.0f ? 0.0f : vfpu_inline::unary(vfpu_inline::VRSQ, dot);
    const f32 d = ld(c + FOCUS_CAMERA_STATE_DISTANCES + 4 * i), t = freg(20);
    for (u32 k = 0; k < 3; ++k) {
      f32 x = u[k] * scale;
      x = x > 1.0f ? 1.0f : (x < -1.0f ? -1.0f : x);
      const f32 e = ld(c + FOCUS_CAMERA_STATE_FOCUS_POINT + 4 * k) + x * d;
      st(reg(R_S0) + CAMERA_CONTROLLER_EYE + 4 * k, e * t + ld(start + 4 * k) * (1.0f - t));
    }
  }
  goto finish;
  KIT_LABEL(0x0888ae68);  // view_stack_explicit_eye
  blend_quad(reg(R_S0) + CAMERA_CONTROLLER_EYE, reg(R_S1) + FOCUS_CAMERA_STATE_REQUESTED_EYE, reg(R_S1) + FOCUS_CAMERA_STATE_START_EYES + 16 * reg(R_S3), freg(20));
finish:;
  KIT_LABEL(0x0888aeb4);  // view_stack_finish
  {
    const u32 v = reg(R_S0), c = reg(R_S1), i = reg(R_S3);
    const f32 t = freg(20);
    blend_quad(v + CAMERA_CONTROLLER_TARGET, c + FOCUS_CAMERA_STATE_FOCUS_POINT, c + FOCUS_CAMERA_STATE_START_TARGETS + 16 * i, t);
    st(v + CAMERA_CONTROLLER_FOV, blend(ld(c + FOCUS_CAMERA_STATE_REQUESTED_FOV), ld(c + FOCUS_CAMERA_STATE_START_FOVS + 4 * i), t));
    psp_store_u32(v + CAMERA_CONTROLLER_ROLL, psp_load_u32(reg(R_S4) + CAMERA_CONTROLLER_ROLL));
    psp_store_u8(v + CAMERA_CONTROLLER_PRODUCED, 1);
  }
epilogue:;
  KIT_LABEL(0x0888af34);
  kit::restore(R_RA, 28);
  KIT_LABEL(0x0888af38);
  kit::restore(R_S0, 8);
  kit::restore(R_S1, 12);
  kit::restore(R_S2, 16);
  kit::restore(R_S3, 20);
  kit::restore(R_S4, 24);
  freg(20) = ld(reg(R_SP) + 32);
  kit::frame_close(128);
  KIT_RETURN();
  KIT_END();
}

// ---- Script camera slot (controller 5).

// 0x0888a1d0 script_camera_init: a0 controller.
KIT_BODY(script_camera_init) {
  KIT_ENTER(script_camera_init);
  const u32 v = reg(R_A0), s = v + CAMERA_CONTROLLER_STATE;
  psp_store_u32(v + CAMERA_CONTROLLER_ROLL, 0);
  psp_store_u32(v + CAMERA_CONTROLLER_FOV, FOV_55);
  psp_store_u8(s + 78, 0);
  psp_store_u8(s + 79, 0);
  psp_store_u32(s + 80, 0);
  psp_store_u8(s + 154, 0);
  psp_store_u8(s + 155, 0);
  psp_store_u16(v + CAMERA_CONTROLLER_BLEND_LEFT, 0);
  KIT_RETURN();
}

// 0x0888a1fc script_camera_update: a0 controller (s0). Takes a posted camera request, plays it
// with the script interpreter or the shot player by the game's request kind table, and raises
// the Camera's done flag when it ends. 16-byte frame: ra +12, s0 +8.
KIT_BODY(script_camera_update) {
  KIT_BEGIN(script_camera_update);
  KIT_FRAME_OPEN(FRAME16_RA_S0);
  reg(R_S0) = reg(R_A0);
  psp_store_u8(reg(R_S0) + CAMERA_CONTROLLER_PRODUCED, 0);
  {
    const u32 player = psp_load_u8(reg(R_S0) + CAMERA_CONTROLLER_RUN);
    if (player == 2) goto shot;
    if (player == 1) goto script;
    if (player != 0) goto result;
    const u32 id = psp_load_u8(camera() + CAMERA_REQUEST_MODE);
    if (id == 0) goto done;
    const u32 v = reg(R_S0), s = v + CAMERA_CONTROLLER_STATE;
    psp_store_u8(s + 78, id);
    psp_store_u32(s + 80, psp_load_u32(camera() + CAMERA_REQUEST_OBJECT));
    psp_store_u8(s + 155, 0);
    psp_store_u32(v + CAMERA_CONTROLLER_BLEND, 0);
    if (psp_load_u32(REQUEST_KIND_TABLE + 4 * id) != 0xFFFFFFFF) {
      psp_store_u8(v + CAMERA_CONTROLLER_RUN, 1);
      reg(R_A0) = v;
      KIT_CALL_NOADDR(1, camera_script_step);
    } else {
      psp_store_u8(v + CAMERA_CONTROLLER_RUN, 2);
      reg(R_A0) = v;
      KIT_CALL_NOADDR(2, camera_shot_step);
    }
    psp_store_u8(reg(R_S0) + CAMERA_CONTROLLER_PRODUCED, 1);
    psp_store_u8(camera() + CAMERA_REQUEST_MODE, 0);
    goto result;
  }
shot:
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(3, camera_shot_step);
  goto result;
script:
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(4, camera_script_step);
result : {
  const u32 v = reg(R_S0), s = v + CAMERA_CONTROLLER_STATE;
  if (psp_load_u8(v + CAMERA_CONTROLLER_RUN) == 0) goto done;
  if (kit::as_signed(reg(R_V0)) > 0) {
    psp_store_u8(v + CAMERA_CONTROLLER_RUN, 0);
    psp_store_u8(s + 78, 0);
    psp_store_u8(s + 79, 0);
    psp_store_u32(s + 80, 0);
    psp_store_u8(camera() + CAMERA_REQUEST_DONE, 1);
    psp_store_u8(s + 154, 0);
  } else {
    psp_store_u8(v + CAMERA_CONTROLLER_PRODUCED, 1);
    psp_store_u8(s + 79, reg(R_V0) == 0 ? 1 : 0xFF);
  }
}
done:
  kit::restore(R_RA, 12);
  kit::restore(R_S0, 8);
  kit::frame_close(16);
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::eboot
