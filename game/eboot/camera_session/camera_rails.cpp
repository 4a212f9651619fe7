// The path camera (controller 2), whose eye rides a setup record's rail or a fixed or
// actor-relative point and whose angles follow lazily inside a dead zone, and the attached
// camera (controller 3) in a frame built from the focus actor. Only with the CPU token.
#include "game/kit/prelude.h"

#include <cmath>

#include "game/eboot/camera_session/camera_controller.h"
#include "game/eboot/camera_session/camera_maths.h"
#include "game/eboot/graphics_base/vfpu_angles.h"
#include "game_records/eboot/file_system.h"
#include "game_records/eboot/loader_request.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/path_camera_state.h"
#include "game_records/eboot/attached_camera_state.h"

namespace game::eboot {
namespace {

using namespace camera_maths;

// Fields of view in radians, kept as raw float bits because they are written with psp_store_u32
// instead of st.
constexpr u32 FOV_55 = 0x3F75BE0B;
constexpr u32 FOV_45 = 0x3F490FDB;


// The lazy angles of the running path camera with the field of view f of the last frame.
void path_angles_lazy(u32 w, u32 yaw, u32 pitch, f32 f) {
  // The dead zone's half-width grows with the field of view. It is cut to a whole number of angle
  // units, as it is compared with 16-bit angles.
  const u32 p_half = kit::sext16(kit::trunc_w(f * std::bit_cast<f32>(0x44026136u)));
  const u32 nudge = kit::sext16(kit::trunc_w(f * std::bit_cast<f32>(0x42509B89u)));
  // Sign-extending the 16-bit difference picks the short way round: from 65000 to 200 it gives
  // 736, not -64800.
  const u32 dp = kit::sext16(kit::sub(pitch, psp_load_u16(w + PATH_CAMERA_STATE_PITCH)));
  if (kit::as_signed(dp) > kit::as_signed(p_half)) {
    // The stored pitch moves only as far as the edge of the zone. With a half-width of 500, a
    // stored 1000 and a new 1700, the difference of 700 is too large and the pitch becomes 1200.
    // Inside the zone neither the pitch nor the nudge is written, so both keep their last values.
    psp_store_u16(w + PATH_CAMERA_STATE_PITCH, kit::sub(pitch, p_half));
    psp_store_u16(w + PATH_CAMERA_STATE_NUDGE, nudge);
  } else if (kit::as_signed(dp) < kit::as_signed(kit::neg(p_half))) {
    psp_store_u16(w + PATH_CAMERA_STATE_PITCH, kit::add(pitch, p_half));
    // The other direction gets half the nudge with the opposite sign; the signed division rounds
    // towards zero.
    psp_store_u16(w + PATH_CAMERA_STATE_NUDGE, static_cast<u32>(kit::as_signed(kit::neg(nudge)) / 2));
  }
  const u32 y_half = kit::sext16(
      kit::trunc_w(std::bit_cast<f32>(0x3FE1E1E2u) * (f * 651.89862f)));
  const u32 old = psp_load_u16(w + PATH_CAMERA_STATE_YAW);
  const u32 dy = kit::sext16(kit::sub(yaw, old));
  // Yaw follows the same edge rule with its own half-width, and old is kept because the lean needs
  // the step really taken.
  if (kit::as_signed(dy) > kit::as_signed(y_half) || kit::as_signed(dy) < kit::as_signed(kit::neg(y_half))) {
    const u32 now = kit::as_signed(dy) > kit::as_signed(y_half) ? kit::sub(yaw, y_half) : kit::add(yaw, y_half);
    const u32 c = kit::sext16(kit::sub(now, old));
    psp_store_u16(w + PATH_CAMERA_STATE_YAW, now);
    // Lean is the step less a quarter of it, so a yaw step of 100 stores 75 and one of -100 stores
    // -75. With no step the old lean stays.
    psp_store_u16(w + PATH_CAMERA_STATE_LEAN, kit::sub(c, kit::sra(c, 2)));
  }
}

}  // namespace

// ---- Path camera (controller 2).

// 0x08888b84 path_camera_init: a0 controller; goes on into the update.
KIT_BODY(path_camera_init) {
  KIT_BEGIN(path_camera_init);
  // The run byte is not touched here, so the update that follows still decides from it whether
  // this is a start frame.
  psp_store_u32(reg(R_A0) + CAMERA_CONTROLLER_ROLL, 0);
  psp_store_u32(reg(R_A0) + CAMERA_CONTROLLER_FOV, FOV_55);
  KIT_TAIL(path_camera_update);
  KIT_END();
}

// 0x08888b98 path_camera_update: a0 controller (s0). 96-byte frame: ra +60, s0 +56 (the
// controller), s1 +52 (its state), s2 +48 (the setup), s3 +44 (the start form), f20 +40 (the
// field-of-view factor); the guide point at +16.
constexpr kit::frame_layout PATH_CAMERA_UPDATE_FRAME{96, {{R_RA, 60}, {R_S0, 56}, {R_S1, 52}, {R_S2, 48}, {R_S3, 44}}};
KIT_BODY(path_camera_update) {
  KIT_BEGIN(path_camera_update);
  KIT_FRAME_OPEN(PATH_CAMERA_UPDATE_FRAME);
  // The frame layout lists only the integer registers, so f20 is saved by hand and reloaded at
  // done. Every exit has to pass through there.
  st(reg(R_SP) + 40, freg(20));
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_S0) + CAMERA_CONTROLLER_STATE;
  reg(R_S2) = psp_load_u32(camera() + CAMERA_ZONE_ENTRY);
  // Cleared before any test, so the early exits report that nothing was produced.
  psp_store_u8(reg(R_S0) + CAMERA_CONTROLLER_PRODUCED, 0);
  if (psp_load_u8(camera() + CAMERA_VIEW_INDEX) != 2) {
    // This is a word store although the run state is read as a byte: the three bytes after it are
    // cleared too. The next accepted frame is then a start frame.
    psp_store_u32(reg(R_S0) + CAMERA_CONTROLLER_RUN, 0);
    goto done;
  }
  if (psp_load_u8(reg(R_S2) + CAMERA_SETUP_RECORD_EYE_KIND) == 0) {
    psp_store_u32(reg(R_S0) + CAMERA_CONTROLLER_RUN, 0);
    // A record with eye kind 0 has no use for this camera, so the view index goes back to 0 and
    // later frames stop at the test above.
    psp_store_u8(camera() + CAMERA_VIEW_INDEX, 0);
    goto done;
  }
  {
    const u32 run = psp_load_u8(reg(R_S0) + CAMERA_CONTROLLER_RUN);
    // From 2 upwards the state is no longer recomputed, but the stored pose still goes through the
    // copy or blend at output.
    if (run >= 2) goto output;
    // s3 is 1 only on the start frame. That frame places the camera without lag and skips the
    // field-of-view mapping.
    reg(R_S3) = run == 0 ? 1 : 0;
    if (run == 0) {
      psp_store_u8(reg(R_S0) + CAMERA_CONTROLLER_RUN, 1);
      psp_store_u8(reg(R_S0) + CAMERA_CONTROLLER_BLEND, 0);
    }
    psp_store_u8(reg(R_S0) + CAMERA_CONTROLLER_PRODUCED, 1);
  }
  {
    const u32 kind = psp_load_u8(reg(R_S2) + CAMERA_SETUP_RECORD_EYE_KIND);
    if (kind == 1 || kind == 3) {
      const u32 w = reg(R_S1), r = reg(R_S2);
      // Kind 1 takes the first key as a world point; kind 3 takes the same key as an offset from
      // the focus actor's position.
      Vec3 e = load3(r + CAMERA_SETUP_RECORD_KEYS);
      if (kind == 3) {
        const Vec3 a = load3(psp_load_u32(camera() + CAMERA_FOCUS_ACTOR) + GAME_ACTOR_POSITION);
        e = {e.x + a.x, e.y + a.y, e.z + a.z};
      }
      store3(w + PATH_CAMERA_STATE_EYE, e);
      if (reg(R_S3) != 0) {
        st(w + PATH_CAMERA_STATE_EYE + 12, 1.0f);
      } else {
        // f20 and the roll value are loaded only on running frames. The start frame leaves for
        // output before anything reads f20.
        freg(20) = ld(r + 80);
        psp_store_u32(w + PATH_CAMERA_STATE_AUX, psp_load_u32(r + 84));
      }
      reg(R_A1) = w + PATH_CAMERA_STATE_TARGET;
      reg(R_A2) = r;
      KIT_CALL_NOADDR(1, camera_anchor_point_resolve);
      goto eye_done;
    }
    if (kind != 2) goto eye_done;
  }
  // The eye rail: the progress along the guide path, the guide point, the anchor and the eye.
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = psp_load_u32(camera() + CAMERA_FOCUS_ACTOR) + GAME_ACTOR_POSITION;
  // The flag is 0 on the start frame or after a zone change and 1 otherwise; the same two
  // conditions bypass the dead zone further down.
  reg(R_A2) = reg(R_S3) != 0 || psp_load_u8(camera() + CAMERA_ZONE_CHANGED) != 0 ? 0 : 1;
  KIT_CALL_NOADDR(2, camera_path_progress_update);
  // The guide point goes to the stack at +16, 16 bytes that end below the saved f20. It is read
  // out before camera_path_eye_point runs, because the eye's own spline is found in the same
  // segment table after that call.
  reg(R_A1) = reg(R_SP) + 16;
  reg(R_A2) = SPLINE_SEGMENT_TABLE + 64 * psp_load_u8(camera() + CAMERA_PATH_PROGRESS + 8);
  // Progress +0 is the cubic's parameter within the segment, while the key lerps below take +4,
  // the fraction from 0 to 1. They are not interchangeable.
  freg(12) = ld(camera() + CAMERA_PATH_PROGRESS);
  KIT_CALL_NOADDR(3, vec4_cubic_eval);
  if (reg(R_S3) == 0) {
    reg(R_A1) = reg(R_S2) + CAMERA_SETUP_RECORD_KEYS;
    reg(R_A2) = psp_load_u8(camera() + CAMERA_PATH_PROGRESS + 8);
    freg(12) = ld(camera() + CAMERA_PATH_PROGRESS + 4);
    KIT_CALL_NOADDR(4, path_key_float_lerp);
    // Kept in f20 because f0 is overwritten by the next call; it is needed only after the last
    // range mapping.
    freg(20) = freg(0);
    reg(R_A1) = reg(R_S2) + CAMERA_SETUP_RECORD_KEYS;
    reg(R_A2) = psp_load_u8(camera() + CAMERA_PATH_PROGRESS + 8);
    freg(12) = ld(camera() + CAMERA_PATH_PROGRESS + 4);
    KIT_CALL_NOADDR(5, path_key_angle_lerp);
    // The float form in f0 is stored, not the integer angle in v0.
    st(reg(R_S1) + PATH_CAMERA_STATE_AUX, freg(0));
  }
  reg(R_A1) = reg(R_S1) + PATH_CAMERA_STATE_TARGET;
  reg(R_A2) = reg(R_S2);
  // The guide point feeds the anchor, which may use it whole or only for some of its axes.
  reg(R_A3) = reg(R_SP) + 16;
  KIT_CALL_NOADDR(6, camera_path_anchor_point);
  reg(R_A1) = reg(R_S1) + PATH_CAMERA_STATE_EYE;
  reg(R_A2) = reg(R_S2);
  KIT_CALL_NOADDR(7, camera_path_eye_point);
eye_done:
  {
    // The locals live in their own braces because C++ does not allow a goto to jump forward past
    // their initialisation into their scope. Keep new locals inside such blocks.
    const u32 v = reg(R_S0), w = reg(R_S1);
    const u32 kind = psp_load_u8(reg(R_S2) + CAMERA_SETUP_RECORD_EYE_KIND);
    // On the start frame the field of view is taken over from the running camera, so the dead zone
    // has a value to scale with on the next frame.
    if (reg(R_S3) != 0 && kind >= 1 && kind <= 3) psp_store_u32(w + PATH_CAMERA_STATE_FOV, psp_load_u32(camera() + CAMERA_FOV));
    // This direction is the one towards the true anchor. The target is rebuilt with lag further
    // down, but the direction is not written again.
    for (u32 i = 0; i < 4; ++i) st(v + CAMERA_CONTROLLER_DIRECTION + 4 * i, ld(w + PATH_CAMERA_STATE_TARGET + 4 * i) - ld(w + PATH_CAMERA_STATE_EYE + 4 * i));
    const Vec3 d = load3(v + CAMERA_CONTROLLER_DIRECTION);
    // Yaw 0 looks along +z and grows towards +x. Pitch is positive when the target lies below the
    // eye, hence the minus on y.
    const u32 yaw = to_angle(vfpu_angle::atan2_quarter(d.x, d.z));
    const u32 pitch = to_angle(vfpu_angle::atan2_quarter(-d.y, std::sqrt(d.x * d.x + d.z * d.z)));
    if (reg(R_S3) != 0 || psp_load_u8(camera() + CAMERA_ZONE_CHANGED) != 0) {
      // Start and zone change take the angles over at once, and clear nudge and lean so that
      // nothing from an earlier zone carries on.
      psp_store_u16(w + PATH_CAMERA_STATE_YAW, yaw);
      psp_store_u16(w + PATH_CAMERA_STATE_PITCH, pitch);
      psp_store_u16(w + PATH_CAMERA_STATE_NUDGE, 0);
      psp_store_u16(w + PATH_CAMERA_STATE_LEAN, 0);
    } else {
      path_angles_lazy(w, yaw, pitch, ld(w + PATH_CAMERA_STATE_FOV));
    }
    // The start frame keeps the exact anchor as its target and the field of view taken over above.
    if (reg(R_S3) != 0) goto output;
    // The target rebuilt along the lagged angles at the same distance.
    const f32 r = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    const f32 p = to_radians(psp_load_u16(w + PATH_CAMERA_STATE_PITCH)), y = to_radians(psp_load_u16(w + PATH_CAMERA_STATE_YAW));
    // The vector (0, 0, r) is turned by pitch, then by yaw; the 0.0f terms are its empty x and y.
    // With r = 10, pitch 0 and a quarter turn of yaw, the target lies at the eye plus (10, 0, 0).
    const f32 y1 = 0.0f * vcos(p) - r * vsin(p), z1 = 0.0f * vsin(p) + r * vcos(p);
    const f32 x2 = 0.0f * vcos(y) + z1 * vsin(y), z2 = z1 * vcos(y) - 0.0f * vsin(y);
    const Vec3 e = load3(w + PATH_CAMERA_STATE_EYE);
    store3(w + PATH_CAMERA_STATE_TARGET, {e.x + x2, e.y + y1, e.z + z2});
    const Vec3 t = load3(w + PATH_CAMERA_STATE_TARGET);
    const f32 dx = t.x - e.x, dy = t.y - e.y, dz = t.z - e.z;
    reg(R_A1) = reg(R_S2);
    // The distance is measured again from the stored points, so it includes the rounding of the
    // rebuilt target.
    freg(12) = std::sqrt(dx * dx + dy * dy + dz * dz);
  }
  KIT_CALL_NOADDR(8, range_map_clamped);
  // The record maps the distance to a base value, clamped at both ends, and the factor from the
  // keys scales it. If 100 to 200 maps to 1 to 3, a distance of 150 gives 2, and a factor of 0.5
  // makes it 1.
  st(reg(R_S1) + PATH_CAMERA_STATE_FOV, freg(0) * freg(20));
output:
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = reg(R_S2);
  KIT_CALL_NOADDR(9, camera_blend_begin);
  {
    const u32 v = reg(R_S0), w = reg(R_S1), c = camera();
    // Read only after camera_blend_begin, which has just had the chance to change it.
    const u32 state = psp_load_u8(v + CAMERA_CONTROLLER_BLEND);
    if (state == 0) {
      copy_quad(v + CAMERA_CONTROLLER_EYE, w + PATH_CAMERA_STATE_EYE);
      copy_quad(v + CAMERA_CONTROLLER_TARGET, w + PATH_CAMERA_STATE_TARGET);
      psp_store_u32(v + CAMERA_CONTROLLER_ROLL, psp_load_u32(w + PATH_CAMERA_STATE_AUX));
      psp_store_u32(v + CAMERA_CONTROLLER_FOV, psp_load_u32(w + PATH_CAMERA_STATE_FOV));
      goto done;
    }
    if (state == 1) {
      // First blend frame: the current goal pose is captured once as the starting point. Moving on
      // to state 2 keeps later frames from capturing it again, and the weight is applied already
      // in this frame.
      copy_quad(w + PATH_CAMERA_STATE_BLEND_EYE, c + CAMERA_GOAL_EYE);
      copy_quad(w + PATH_CAMERA_STATE_BLEND_TARGET, c + CAMERA_GOAL_TARGET);
      psp_store_u32(w + PATH_CAMERA_STATE_BLEND_AUX, psp_load_u32(c + CAMERA_GOAL_ROLL));
      psp_store_u32(w + PATH_CAMERA_STATE_BLEND_FOV, psp_load_u32(c + CAMERA_GOAL_FOV));
      psp_store_u8(v + CAMERA_CONTROLLER_BLEND, 2);
    } else if (state != 2) {
      // With any other state the controller's eye, target, roll and field of view stay as they
      // were.
      goto done;
    }
  }
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(10, camera_blend_weight);
  {
    const u32 v = reg(R_S0), w = reg(R_S1);
    const f32 t = freg(0);
    // Only x, y and z are blended; the w words of eye and target are not written here.
    for (u32 i = 0; i < 3; ++i) {
      st(v + CAMERA_CONTROLLER_EYE + 4 * i, blend(ld(w + PATH_CAMERA_STATE_BLEND_EYE + 4 * i), ld(w + PATH_CAMERA_STATE_EYE + 4 * i), t));
      st(v + CAMERA_CONTROLLER_TARGET + 4 * i, blend(ld(w + PATH_CAMERA_STATE_BLEND_TARGET + 4 * i), ld(w + PATH_CAMERA_STATE_TARGET + 4 * i), t));
    }
    st(v + CAMERA_CONTROLLER_ROLL, blend(ld(w + PATH_CAMERA_STATE_BLEND_AUX), ld(w + PATH_CAMERA_STATE_AUX), t));
    st(v + CAMERA_CONTROLLER_FOV, blend(ld(w + PATH_CAMERA_STATE_BLEND_FOV), ld(w + PATH_CAMERA_STATE_FOV), t));
  }
done:
  // Must come before the frame is closed, while the stack pointer still addresses this slot.
  freg(20) = ld(reg(R_SP) + 40);
  KIT_FRAME_RETURN();
  KIT_END();
}

// ---- Attached camera (controller 3).

// 0x08889c90 attached_camera_init: a0 controller.
KIT_BODY(attached_camera_init) {
  KIT_ENTER(attached_camera_init);
  const u32 v = reg(R_A0);
  psp_store_u32(v + CAMERA_CONTROLLER_FOV, FOV_45);
  psp_store_u32(v + CAMERA_CONTROLLER_ROLL, 0);
  // Mode 0 and the other modes keep separate zoom values, so zooming in one leaves the other
  // alone. Both begin at 45 degrees.
  psp_store_u32(v + CAMERA_CONTROLLER_STATE + ATTACHED_CAMERA_STATE_FOV_0, FOV_45);
  psp_store_u32(v + CAMERA_CONTROLLER_STATE + ATTACHED_CAMERA_STATE_FOV, FOV_45);
  KIT_RETURN();
}

// 0x08889cac attached_camera_update: a0 controller (s0). While the focus actor carries flag
// 0x1000 in +1556: a frame from one of its joints or from its pitch and reversed heading, the
// mode's offsets in it, and a pad zoom in two modes. 32-byte frame: ra +28, s0 +24 (the
// controller), s1 +20 (its state), s2 +16 (the focus actor), s3 +12 (the attach matrix).
constexpr kit::frame_layout ATTACHED_CAMERA_UPDATE_FRAME{
    32, {{R_RA, 28}, {R_S0, 24}, {R_S1, 20}, {R_S2, 16}, {R_S3, 12}}};
KIT_BODY(attached_camera_update) {
  KIT_BEGIN(attached_camera_update);
  KIT_FRAME_OPEN(ATTACHED_CAMERA_UPDATE_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_S0) + CAMERA_CONTROLLER_STATE;
  reg(R_S2) = psp_load_u32(camera() + CAMERA_FOCUS_ACTOR);
  psp_store_u8(reg(R_S0) + CAMERA_CONTROLLER_PRODUCED, 0);
  if ((psp_load_u32(reg(R_S2) + PLAYER_CHARACTER_MAIN_FLAGS) & 0x1000) == 0) {
    // Losing the flag resets the run state, so the next attachment goes through the start setup
    // again.
    psp_store_u32(reg(R_S0) + CAMERA_CONTROLLER_RUN, 0);
    goto done;
  }
  KIT_CALL_NOADDR(1, attached_camera_mode);
  // The mode is read afresh each frame, but the zoom switch and its limits below are chosen only
  // while the run state is 0.
  psp_store_u8(reg(R_S1) + ATTACHED_CAMERA_STATE_MODE, reg(R_V0));
  {
    const u32 run = psp_load_u8(reg(R_S0) + CAMERA_CONTROLLER_RUN);
    if (run >= 2) goto place;
    if (run == 1) goto zoom;
  }
  {
    const u32 w = reg(R_S1), mode = psp_load_u8(w + ATTACHED_CAMERA_STATE_MODE);
    // Zoom is off unless the mode turns it on, so nothing is left over from an earlier attachment.
    psp_store_u8(w + ATTACHED_CAMERA_STATE_ZOOM, 0);
    if (mode == 2 || mode == 3) {
      psp_store_u8(w + ATTACHED_CAMERA_STATE_MARK, 17);
      psp_store_u32(reg(R_S0) + CAMERA_CONTROLLER_FOV, FOV_45);
    } else if (mode == 1) {
      psp_store_u8(w + ATTACHED_CAMERA_STATE_MARK, 0);
      psp_store_u8(w + ATTACHED_CAMERA_STATE_ZOOM, 1);
      psp_store_u32(w + ATTACHED_CAMERA_STATE_ZOOM_MIN, 0x3F060A92);  // 30 degrees
      psp_store_u32(w + ATTACHED_CAMERA_STATE_ZOOM_MAX, FOV_55);
      st(w + ATTACHED_CAMERA_STATE_MODE_VALUE, 2.2918312f);
    } else if (mode == 0) {
      reg(R_A0) = reg(R_S2);
      goto mode0_start;
    }
    goto started;
  }
mode0_start:
  KIT_CALL_NOADDR(2, game_task::motion_state_test_a);
  // Leaves with the run state still 0 and nothing produced, so the whole start is tried again on
  // the next frame.
  if (reg(R_V0) == 1) goto done;
  psp_store_u8(reg(R_S1) + ATTACHED_CAMERA_STATE_MARK, 1);
  reg(R_A0) = reg(R_S2);
  KIT_CALL_NOADDR(3, character_equip_flag40_test);
  if (reg(R_V0) == 1) {
    const u32 w = reg(R_S1);
    psp_store_u8(w + ATTACHED_CAMERA_STATE_ZOOM, 1);
    st(w + ATTACHED_CAMERA_STATE_ZOOM_MIN, 0.3490659f);  // 20 degrees
    psp_store_u32(w + ATTACHED_CAMERA_STATE_ZOOM_MAX, FOV_55);
    st(w + ATTACHED_CAMERA_STATE_MODE_VALUE, 1.6370223f);
  }
started:
  // Moves from 0 to 1 and falls through, so the pad can already zoom on the start frame.
  psp_store_u8(reg(R_S0) + CAMERA_CONTROLLER_RUN, psp_load_u8(reg(R_S0) + CAMERA_CONTROLLER_RUN) + 1);
zoom:
  if (psp_load_u8(reg(R_S1) + ATTACHED_CAMERA_STATE_ZOOM) == 0) goto frame;
  reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);
  KIT_CALL_NOADDR(4, menu_context_active_test);
  // The pad changes the zoom only while the menu test returns 0; the frame is built either way.
  if (reg(R_V0) == 0) {
    const u32 w = reg(R_S1), held = psp_load_u16(camera() + CAMERA_PAD_HELD);
    if ((held & 0xA0) != 0) {
      const u32 field = psp_load_u8(w + ATTACHED_CAMERA_STATE_MODE) == 0 ? w + ATTACHED_CAMERA_STATE_FOV_0 : w + ATTACHED_CAMERA_STATE_FOV;
      constexpr f32 STEP = 0.02234021f;  // 1.28 degrees
      f32 p = ld(field);
      // 0x80 narrows the view and 0x20 widens it. From 45 degrees down to 30 takes twelve frames,
      // the last one cut short by the limit. With both held at the lower limit, the first step is
      // clamped away and the second still counts, so the view widens by one step.
      if ((held & 0x80) != 0) {
        p = p - STEP;
        if (p < ld(w + ATTACHED_CAMERA_STATE_ZOOM_MIN)) p = ld(w + ATTACHED_CAMERA_STATE_ZOOM_MIN);
      }
      if ((held & 0x20) != 0) {
        p = p + STEP;
        // Written as a negated comparison so that NaN also ends at the upper limit; a plain
        // greater-than would let it through.
        if (!(p <= ld(w + ATTACHED_CAMERA_STATE_ZOOM_MAX))) p = ld(w + ATTACHED_CAMERA_STATE_ZOOM_MAX);
      }
      st(field, p);
    }
  }
frame : {
  const u32 mode = psp_load_u8(reg(R_S1) + ATTACHED_CAMERA_STATE_MODE);
  if (mode == 0) goto frame_mode0;
  if (mode != 1 && mode != 2 && mode != 3) goto place;
  reg(R_A1) = reg(R_S1);
  reg(R_A2) = kit::sext16(psp_load_u16(reg(R_S2) + PLAYER_CHARACTER_LEAN_ANGLE));
  // Adding 0x8000 turns the heading by half a turn, and the sign extension wraps it back into 16
  // bits: 0x1000 becomes 0x9000, that is -0x7000.
  reg(R_A3) = kit::sext16(kit::add(psp_load_u32(reg(R_S2) + GAME_ACTOR_YAW), 0x8000));
  reg(R_T0) = reg(R_S2) + GAME_ACTOR_POSITION;
}
  KIT_CALL_NOADDR(5, camera_euler_frame);
  // Modes 2 and 3 keep the 45 degrees set at the start; only mode 1 passes on its zoomed value
  // here.
  if (psp_load_u8(reg(R_S1) + ATTACHED_CAMERA_STATE_MODE) == 1)
    psp_store_u32(reg(R_S0) + CAMERA_CONTROLLER_FOV, psp_load_u32(reg(R_S1) + ATTACHED_CAMERA_STATE_FOV));
  goto place;
frame_mode0:
  copy_quad(reg(R_S1) + ATTACHED_CAMERA_STATE_POSITION, reg(R_S2) + GAME_ACTOR_POSITION);
  reg(R_A0) = reg(R_S2);
  KIT_CALL_NOADDR(6, game_task::motion_state_test_b);
  if (reg(R_V0) == 1) {
    reg(R_A0) = reg(R_S2);
    KIT_CALL_NOADDR(7, game_task::motion_matrix_select);
    // Saved in s3 because the joint call below returns in v0 as well.
    reg(R_S3) = reg(R_V0);
    reg(R_A0) = reg(R_S2);
    reg(R_A1) = 0;
    KIT_CALL_NOADDR(8, actor_joint_plus208);
    {
      const u32 x = reg(R_S3), j = reg(R_V0), w = reg(R_S1);
      // Row i of the selected matrix times joint 0's matrix, so a point goes through the selected
      // matrix first. The product is written in place as it is formed, so neither input may
      // overlap the state's frame.
      for (u32 i = 0; i < 4; ++i) {
        for (u32 k = 0; k < 4; ++k) {
          f32 sum = 0.0f;
          for (u32 m = 0; m < 4; ++m) sum = sum + ld(x + 16 * i + 4 * m) * ld(j + 16 * m + 4 * k);
          st(w + 16 * i + 4 * k, sum);
        }
      }
    }
  } else {
    // Otherwise the matrix of joint 14 is taken over unchanged, all 16 words.
    reg(R_A0) = reg(R_S2);
    reg(R_A1) = 14;
    KIT_CALL_NOADDR(9, actor_joint_plus208);
    copy_words(reg(R_S1), reg(R_V0), 16);
  }
  // +52 is the y of the origin row, so this lifts the frame by 20 along world y, whatever its
  // tilt.
  st(reg(R_S1) + ATTACHED_CAMERA_STATE_FRAME + 52, ld(reg(R_S1) + ATTACHED_CAMERA_STATE_FRAME + 52) + 20.0f);
  psp_store_u32(reg(R_S0) + CAMERA_CONTROLLER_FOV, psp_load_u32(reg(R_S1) + ATTACHED_CAMERA_STATE_FOV_0));
place : {
  const u32 v = reg(R_S0), w = reg(R_S1);
  // One 32-byte entry for each mode: x, height and z of the first point at +0, +4 and +8, and the
  // second point's offset at +16.
  const u32 e = ATTACHED_OFFSET_TABLE + 32 * psp_load_u8(w + ATTACHED_CAMERA_STATE_MODE);
  for (u32 k = 0; k < 2; ++k) {
    const Vec3 off = k == 0 ? Vec3{ld(e), 0.0f, ld(e + 8)} : load3(e + 16);
    const u32 out = v + 16 * k;
    for (u32 i = 0; i < 3; ++i)
      st(out + 4 * i, ld(w + 48 + 4 * i) + (off.x * ld(w + 4 * i) + off.y * ld(w + 16 + 4 * i) + off.z * ld(w + 32 + 4 * i)));
    // The entry's height is added after the rotation and to both points, so it stays vertical when
    // the frame tilts. With unturned axes, origin (0, 20, 0) and an entry of (1, 5, 2), the first
    // point is (1, 25, 2).
    st(out + 4, ld(out + 4) + ld(e + 4));
  }
  psp_store_u8(v + CAMERA_CONTROLLER_PRODUCED, 1);
}
done:
  // These offsets and the size 32 repeat ATTACHED_CAMERA_UPDATE_FRAME by hand, so a change to that
  // layout has to be made here too.
  kit::restore(R_RA, 28);
  kit::restore(R_S0, 24);
  kit::restore(R_S1, 20);
  kit::restore(R_S2, 16);
  kit::restore(R_S3, 12);
  kit::frame_close(32);
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::eboot
