// The camera's per-frame update and zone modes, its shakes, the focus record of view 4, and
// the zone data of an area with the tests that choose the zone entry the player stands in.
#include "game/kit/prelude.h"

#include <bit>

#include "game/eboot/graphics_base/camera_record.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/camera_controller.h"
#include "game_records/eboot/camera_focus.h"
#include "game_records/eboot/camera_zone_data.h"
#include "game_records/eboot/camera_zone_entry.h"
#include "game_records/eboot/follow_camera_state.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/player_character.h"

namespace game::eboot {
namespace {

f32 ld(u32 a) { return psp_load_float(a); }

// The follow camera's state within view 0, and view 4, by their Camera offsets.
constexpr u32 view0_state(u32 field) { return CAMERA_VIEWS + CAMERA_CONTROLLER_STATE + field; }
constexpr u32 VIEW4 = CAMERA_VIEWS + 4 * CAMERA_CONTROLLER_SIZE;

void copy_quad(u32 dst, u32 src) {
  dst &= ~15u;
  src &= ~15u;
  for (u32 i = 0; i < 4; ++i) psp_store_u32(dst + 4 * i, psp_load_u32(src + 4 * i));
}

// The VFPU's square root of x.x + y.y + z.z of the difference of two points (vsub.t, vdot.t,
// vsqrt.s on C000/C010 and S020).
f32 distance(u32 a, u32 b) {
  for (u32 i = 0; i < 3; ++i) {
    psp_vfpu_write_reg(0x00 + 0x20 * i, psp_load_u32(a + 4 * i));
    psp_vfpu_write_reg(0x01 + 0x20 * i, psp_load_u32(b + 4 * i));
  }
  psp_vfpu_vsub(0x00, 0x00, 0x01, 3);
  psp_vfpu_vdot(0x02, 0x00, 0x00, 3);
  psp_vfpu_vunary(7, 0x02, 0x02, 1);
  return std::bit_cast<f32>(psp_vfpu_read_reg(0x02));
}

// The VFPU's quarter-turn sine: sin(x * pi / 2).
f32 vfpu_sin_quarter(f32 x) {
  psp_vfpu_write_reg(0x00, std::bit_cast<u32>(x));
  psp_vfpu_vunary(8, 0x00, 0x00, 1);
  return std::bit_cast<f32>(psp_vfpu_read_reg(0x00));
}

u32 shake_period(u32 type) { return psp_load_u16(SHAKE_PERIODS + 2 * type); }

// A shake of slot `slot` from the actor's position: active, type, period, origin, range.
void shake_start_from(u32 camera, u32 slot, u32 type, u32 actor, u32 range) {
  const u32 s = camera + CAMERA_SHAKES + CAMERA_SHAKE_SLOT_SIZE * slot;
  psp_store_u8(s + CAMERA_SHAKE_SLOT_ACTIVE, 1);
  psp_store_u8(s + CAMERA_SHAKE_SLOT_TYPE, type);
  psp_store_u16(s + CAMERA_SHAKE_SLOT_FRAMES, shake_period(type));
  copy_quad(s + CAMERA_SHAKE_SLOT_ORIGIN, actor + GAME_ACTOR_POSITION);
  psp_store_u8(s + CAMERA_SHAKE_SLOT_RANGE, range);
}

// The CameraFocus begins at the view-target byte, its flag.
u32 focus(u32 camera) { return camera + CAMERA_VIEW_TARGET; }
u32 level(u32 f) { return psp_load_u32(f + CAMERA_FOCUS_LEVEL); }

// The shared tail of the focus setters at level n: no object and the default angle and frames.
void focus_level_reset(u32 f) {
  psp_store_u32(f + CAMERA_FOCUS_OBJECTS + 4 * level(f), 0);
  psp_store_u32(f + CAMERA_FOCUS_ANGLE, CAMERA_FOCUS_DEFAULT_ANGLE);
  psp_store_u16(f + CAMERA_FOCUS_FRAMES, 15);
}

}  // namespace

// ---- Shakes.

// 0x08812db8 camera_shake_offset: a0 camera, a1 a shake slot. Moves the eye and the target up
// or down by the decaying, alternating, distance-faded offset of an active slot.
KIT_BODY(camera_shake_offset) {
  KIT_ENTER(camera_shake_offset);
  const u32 c = reg(R_A0), s = reg(R_A1);
  if (psp_load_u8(s + CAMERA_SHAKE_SLOT_ACTIVE) == 0) KIT_RETURN();
  const u32 t = kit::sext16(psp_load_u16(s + CAMERA_SHAKE_SLOT_FRAMES));
  const u32 type = psp_load_u8(s + CAMERA_SHAKE_SLOT_TYPE);
  const u32 k = type & 0x7F;
  const f32 period = static_cast<f32>(static_cast<s32>(kit::sext16(shake_period(k))));
  const f32 angle = static_cast<f32>(static_cast<s32>(t)) / period * 90.0f / 360.0f * 6.2831855f;
  f32 v = (k < 2 ? 10.0f : 12.0f) * vfpu_sin_quarter(angle * std::bit_cast<f32>(0x3F22F983u));
  f32 falloff = 1.0f;
  if ((type & 0x80) == 0) {
    const f32 d = distance(s + CAMERA_SHAKE_SLOT_ORIGIN, c + CAMERA_EYE);
    const f32 range = ld(SHAKE_RANGES + 4 * psp_load_u8(s + CAMERA_SHAKE_SLOT_RANGE));
    falloff = !(d >= range) ? 1.0f - d / range : 0.0f;
  }
  v = v * falloff;
  if ((t & 2) != 0) v = -v;
  psp_store_float(c + CAMERA_EYE + 4, ld(c + CAMERA_EYE + 4) + v);
  psp_store_float(c + CAMERA_TARGET + 4, ld(c + CAMERA_TARGET + 4) + v);
  KIT_RETURN();
}

// 0x08812f18 camera_shake_start_at: a0 camera, a1 type, a2 four words of origin; slot 0.
KIT_BODY(camera_shake_start_at) {
  KIT_ENTER(camera_shake_start_at);
  const u32 s = reg(R_A0) + CAMERA_SHAKES;
  psp_store_u8(s + CAMERA_SHAKE_SLOT_ACTIVE, 1);
  psp_store_u8(s + CAMERA_SHAKE_SLOT_TYPE, reg(R_A1));
  psp_store_u16(s + CAMERA_SHAKE_SLOT_FRAMES, shake_period(reg(R_A1)));
  for (u32 i = 0; i < 4; ++i) psp_store_u32(s + CAMERA_SHAKE_SLOT_ORIGIN + 4 * i, psp_load_u32(reg(R_A2) + 4 * i));
  psp_store_u8(s + CAMERA_SHAKE_SLOT_RANGE, 0);
  KIT_RETURN();
}

// 0x08812f64 camera_shake_start: a0 camera, a1 type; slot 0 without falloff, origin and range
// as they were.
KIT_BODY(camera_shake_start) {
  KIT_ENTER(camera_shake_start);
  const u32 s = reg(R_A0) + CAMERA_SHAKES;
  psp_store_u8(s + CAMERA_SHAKE_SLOT_ACTIVE, 1);
  psp_store_u8(s + CAMERA_SHAKE_SLOT_TYPE, reg(R_A1) | 0x80);
  psp_store_u16(s + CAMERA_SHAKE_SLOT_FRAMES, shake_period(reg(R_A1)));
  KIT_RETURN();
}

// A frame several routines below open.
constexpr kit::frame_layout FRAME16_S0_S1_S2_RA{16, {{R_S0, 0}, {R_S1, 4}, {R_S2, 8}, {R_RA, 12}}};

// 0x08812f90 camera_shake_from_actor: a0 camera, a1 type, a2 actor; slot 0 from the actor's
// position while it is in the area being played. Ours: a 16-byte frame, s0 +0 (camera), s1 +4
// (type), s2 +8 (actor), ra +12.
KIT_BODY(camera_shake_from_actor) {
  KIT_BEGIN(camera_shake_from_actor);
  KIT_FRAME_OPEN(FRAME16_S0_S1_S2_RA);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_S2) = reg(R_A2);
  reg(R_A0) = reg(R_S2);
  KIT_CALL_NOADDR(1, actor_id666_matches_record);
  if (reg(R_V0) != 0) shake_start_from(reg(R_S0), 0, reg(R_S1), reg(R_S2), 0);
  KIT_FRAME_RETURN();
  KIT_END();
}

// A frame several routines below open.
constexpr kit::frame_layout FRAME32_S0_S1_S2_S3_RA{32, {{R_S0, 0}, {R_S1, 4}, {R_S2, 8}, {R_S3, 12}, {R_RA, 16}}};

// 0x08813024 camera_shake_from_actor_ranged: as camera_shake_from_actor with the range index
// a3. Ours: a 32-byte frame, s0 +0 (camera), s1 +4 (type), s2 +8 (actor), s3 +12 (range), ra +16.
KIT_BODY(camera_shake_from_actor_ranged) {
  KIT_BEGIN(camera_shake_from_actor_ranged);
  KIT_FRAME_OPEN(FRAME32_S0_S1_S2_S3_RA);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_S2) = reg(R_A2);
  reg(R_S3) = reg(R_A3);
  reg(R_A0) = reg(R_S2);
  KIT_CALL_NOADDR(1, actor_id666_matches_record);
  if (reg(R_V0) != 0) shake_start_from(reg(R_S0), 0, reg(R_S1), reg(R_S2), reg(R_S3));
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088130c4 camera_shake_slot1_from_actor: as camera_shake_from_actor on slot 1.
KIT_BODY(camera_shake_slot1_from_actor) {
  KIT_BEGIN(camera_shake_slot1_from_actor);
  KIT_FRAME_OPEN(FRAME16_S0_S1_S2_RA);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_S2) = reg(R_A2);
  reg(R_A0) = reg(R_S2);
  KIT_CALL_NOADDR(1, actor_id666_matches_record);
  if (reg(R_V0) != 0) shake_start_from(reg(R_S0), 1, reg(R_S1), reg(R_S2), 0);
  KIT_FRAME_RETURN();
  KIT_END();
}

// ---- The per-frame update and its zone modes.

// A frame several routines below open.
constexpr kit::frame_layout FRAME16_RA_S0{16, {{R_RA, 12}, {R_S0, 8}}};

// 0x08812b1c camera_reset: a0 camera (s0). A new scene: default projection, the local player,
// idle shakes and no request, the zone header, then the first update. 16-byte frame: ra +12,
// s0 +8.
KIT_BODY(camera_reset) {
  KIT_BEGIN(camera_reset);
  KIT_FRAME_OPEN(FRAME16_RA_S0);
  reg(R_S0) = reg(R_A0);
  psp_store_u32(reg(R_S0) + CAMERA_INITIALISED, 0);
  psp_store_u8(reg(R_S0) + CAMERA_RESET_FLAG, 1);
  KIT_CALL_NOADDR(1, camera_projection_defaults);
  psp_store_u32(reg(R_S0) + CAMERA_INITIALISED, 0);
  reg(R_A0) = psp_load_u32(PLAYER_MANAGER_PTR);
  reg(R_A1) = psp_load_u8(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_PLAYER_INDEX);
  KIT_CALL_NOADDR(2, player_table_get);
  {
    const u32 c = reg(R_S0);
    psp_store_u32(c + CAMERA_FOCUS_ACTOR, reg(R_V0));
    for (u32 k = 3; k-- > 0;) psp_store_u8(c + CAMERA_SHAKES + CAMERA_SHAKE_SLOT_SIZE * k + CAMERA_SHAKE_SLOT_ACTIVE, 0);
    psp_store_u8(c + CAMERA_HEADING_REQUEST, 0);
    psp_store_u8(c + CAMERA_BYTE_2698, 0);
    psp_store_u8(c + CAMERA_FOLLOW_ACTIVE, 0);
    psp_store_u32(c + CAMERA_REQUEST_OBJECT, 0);
    psp_store_u8(c + CAMERA_REQUEST_MODE, 0);
  }
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(3, camera_zone_header_copy);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(4, camera_frame);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x08812bd0 camera_frame: a0 camera. The update: the control input (or, on the first update,
// the first zone entry and the views' initialisation), the zone mode step, the views, the
// frame's output and the matrices. One routine over five entries; 16-byte frame: s0 +0 (camera),
// s1 +4 (walks the views: camera + 416 i), s2 +8 (counts them), ra +12.
KIT_ENTRIES(camera_frame, inner(0x08812c5c), inner(0x08812c90), resume(0x08812c98), inner(0x08812d74));
KIT_BODY(camera_frame) {
  KIT_BEGIN(camera_frame);
  KIT_FRAME_OPEN(FRAME16_S0_S1_S2_RA);
  reg(R_S0) = reg(R_A0);
  psp_store_u8(reg(R_S0) + CAMERA_FOLLOW_ACTIVE, 0);
  psp_store_u8(reg(R_S0) + CAMERA_ZONE_OFF, 0);
  psp_store_u16(reg(R_S0) + CAMERA_ZONE_ROW, 0);
  psp_store_u16(reg(R_S0) + CAMERA_ZONE_COLUMN, 0);
  psp_store_u8(reg(R_S0) + CAMERA_ZONE_CHANGED, 0);
  if (psp_load_u8(reg(R_S0) + CAMERA_INITIALISED) != 0) goto input;
  psp_store_u8(reg(R_S0) + CAMERA_INITIALISED, 1);
  psp_store_u32(reg(R_S0) + CAMERA_ZONE_ENTRY, 0);
  psp_store_u8(reg(R_S0) + CAMERA_ZONE_MODE_BEFORE, 255);
  psp_store_u8(reg(R_S0) + CAMERA_ZONE_MODE, 255);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(1, camera_zone_choose);
  {
    const u32 c = reg(R_S0);
    const u32 entry = psp_load_u32(c + CAMERA_ZONE_ENTRY);
    psp_store_u8(c + CAMERA_ZONE_MODE, psp_load_u8(entry + CAMERA_ZONE_ENTRY_MODE));
    psp_store_u8(c + CAMERA_VIEW_INDEX, psp_load_u8(entry + CAMERA_ZONE_ENTRY_KIND) == 0 ? 0 : 2);
    psp_store_u8(c + CAMERA_VIEW_BEFORE, psp_load_u8(c + CAMERA_VIEW_INDEX));
  }
  reg(R_S1) = reg(R_S0);
  reg(R_S2) = 0;
  KIT_LABEL(0x08812c5c);  // camera_views_init
  while (kit::slt(reg(R_S2), CAMERA_VIEW_COUNT)) {
    reg(R_A0) = reg(R_S1) + CAMERA_VIEWS;
    reg(R_A1) = reg(R_S2);
    KIT_CALL_NOADDR(2, camera_view_init);
    reg(R_S1) += CAMERA_CONTROLLER_SIZE;
    reg(R_S2) += 1;
  }
  for (u32 offset : {4u, 2u, 0u, 8u, 6u}) psp_store_u16(reg(R_S0) + CAMERA_INPUT + offset, 0);
  goto step;
input:
  reg(R_A0) = reg(R_S0);
  KIT_LABEL(0x08812c90);  // camera_frame_input_step
  KIT_CALL(0x08812c90, camera_input_copy);  // resumes at 0x08812c98, camera_mode_step
step:
  if (psp_load_u8(reg(R_S0) + CAMERA_ZONE_MODE) == 0) {
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(4, camera_zone_choose);
    if (kit::slt(0, kit::sext8(reg(R_V0)))) {
      const u32 c = reg(R_S0);
      psp_store_u8(c + CAMERA_ZONE_MODE_BEFORE, psp_load_u8(c + CAMERA_ZONE_MODE));
      psp_store_u8(c + CAMERA_ZONE_MODE, psp_load_u8(psp_load_u32(c + CAMERA_ZONE_ENTRY) + CAMERA_ZONE_ENTRY_MODE));
      psp_store_u8(c + CAMERA_ZONE_CHANGED, 1);
    }
  } else {
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = psp_load_u32(reg(R_S0) + CAMERA_ZONE_ENTRY);
    reg(R_A2) = 2;
    KIT_CALL_NOADDR(5, camera_zone_test);
    if (reg(R_V0) != 0) {
      psp_store_u8(reg(R_S0) + CAMERA_ZONE_MODE_BEFORE, psp_load_u8(reg(R_S0) + CAMERA_ZONE_MODE));
      psp_store_u8(reg(R_S0) + CAMERA_ZONE_CHANGED, 1);
      reg(R_A0) = reg(R_S0);
      KIT_CALL_NOADDR(6, camera_zone_choose);
      if (!kit::slt(kit::sext8(reg(R_V0)), 0)) {
        psp_store_u8(reg(R_S0) + CAMERA_ZONE_MODE,
                     psp_load_u8(psp_load_u32(reg(R_S0) + CAMERA_ZONE_ENTRY) + CAMERA_ZONE_ENTRY_MODE));
      }
    }
  }
  {
    const u32 c = reg(R_S0);
    psp_store_u8(c + CAMERA_VIEW_BEFORE, psp_load_u8(c + CAMERA_VIEW_INDEX));
    const u32 kind = psp_load_u8(psp_load_u32(c + CAMERA_ZONE_ENTRY) + CAMERA_ZONE_ENTRY_KIND);
    if (kind >= 1 && kind <= 3) {
      psp_store_u8(c + CAMERA_VIEW_INDEX, 2);
    } else if (kind == 0) {
      psp_store_u8(c + CAMERA_VIEW_INDEX, 0);
    }
  }
  reg(R_S1) = reg(R_S0);
  reg(R_S2) = 0;
  KIT_LABEL(0x08812d74);  // camera_views_update
  while (kit::slt(reg(R_S2), CAMERA_VIEW_COUNT)) {
    reg(R_A0) = reg(R_S1) + CAMERA_VIEWS;
    KIT_CALL_NOADDR(7, camera_view_update);
    reg(R_S1) += CAMERA_CONTROLLER_SIZE;
    reg(R_S2) += 1;
  }
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(8, camera_frame_output);
  psp_store_u8(reg(R_S0) + CAMERA_HEADING_REQUEST, 0);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(9, camera_rebuild);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x08813158 camera_view0_flag_test: v0 = 1 when no view took over, view 0 is in use and its
// byte +478 is set.
KIT_BODY(camera_view0_flag_test) {
  KIT_ENTER(camera_view0_flag_test);
  const u32 c = reg(R_A0);
  reg(R_V0) = kit::slt(kit::sext8(psp_load_u8(c + CAMERA_TAKE_OVER)), 0) && psp_load_u8(c + CAMERA_VIEW_INDEX) == 0 &&
                      psp_load_u8(c + view0_state(FOLLOW_CAMERA_STATE_TURNING)) != 0
                  ? 1
                  : 0;
  KIT_RETURN();
}

// 0x08813188 camera_player_flag_set: a1 a character; marks the frame when it is the local
// player's.
KIT_BODY(camera_player_flag_set) {
  KIT_ENTER(camera_player_flag_set);
  if (psp_load_u16(reg(R_A1) + PLAYER_CHARACTER_PLAYER_INDEX) ==
      psp_load_u8(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_PLAYER_INDEX)) {
    psp_store_u8(reg(R_A0) + CAMERA_HEADING_REQUEST, 1);
  }
  KIT_RETURN();
}

// 0x088131b8 camera_player_heading_set: a1 a character; for the local player's, turns view 0
// behind it (its yaw plus an eighth turn) and sets the state byte 2.
KIT_BODY(camera_player_heading_set) {
  KIT_ENTER(camera_player_heading_set);
  if (psp_load_u16(reg(R_A1) + PLAYER_CHARACTER_PLAYER_INDEX) ==
      psp_load_u8(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_PLAYER_INDEX)) {
    psp_store_u8(reg(R_A0) + view0_state(FOLLOW_CAMERA_STATE_NEAR_SIDE), 0);
    psp_store_u16(reg(R_A0) + view0_state(FOLLOW_CAMERA_STATE_HEADING_GOAL), psp_load_u32(reg(R_A1) + GAME_ACTOR_YAW) + 0x2000);
    psp_store_u8(reg(R_A0) + CAMERA_DISTANCE_LEVEL, 2);
  }
  KIT_RETURN();
}

// ---- Focus.

// 0x088131fc camera_focus_set: a0 camera, a1 object or 0, a2 immediate flag.
KIT_BODY(camera_focus_set) {
  KIT_ENTER(camera_focus_set);
  const u32 f = focus(reg(R_A0));
  if ((reg(R_A2) & 0xFF) == 1) {
    psp_store_u8(f + CAMERA_FOCUS_FLAG, 0);
    psp_store_u8(f + CAMERA_FOCUS_STATE, 2);
    psp_store_u16(f + CAMERA_FOCUS_COUNTER, 15);
  } else {
    if (psp_load_u8(f + CAMERA_FOCUS_STATE) == 2) psp_store_u8(f + CAMERA_FOCUS_FLAG, 0);
    psp_store_u8(f + CAMERA_FOCUS_STATE, 1);
  }
  if (reg(R_A1) != 0) {
    psp_store_u8(f + CAMERA_FOCUS_FLAG, 0);
    psp_store_u32(f + CAMERA_FOCUS_LEVEL, 0);
    psp_store_u32(f + CAMERA_FOCUS_OBJECTS, reg(R_A1));
    psp_store_u32(f + CAMERA_FOCUS_ANGLE, CAMERA_FOCUS_DEFAULT_ANGLE);
    psp_store_u16(f + CAMERA_FOCUS_FRAMES, 15);
    psp_store_u8(f + CAMERA_FOCUS_KINDS, 0);
    copy_quad(f + CAMERA_FOCUS_FIRST, reg(R_A1) + GAME_ACTOR_POSITION);
  } else {
    focus_level_reset(f);
    const bool other = psp_load_u8(f + CAMERA_FOCUS_KINDS + level(f)) == 4;
    psp_store_float(f + CAMERA_FOCUS_DISTANCE_A + 4 * level(f), other ? 160.0f : 120.0f);
    psp_store_float(f + CAMERA_FOCUS_DISTANCE_B + 4 * level(f), other ? 120.0f : 300.0f);
  }
  KIT_RETURN();
}

// 0x08813320 camera_focus_set_distances: a0 camera, f12 and f13 the level's two distances.
KIT_BODY(camera_focus_set_distances) {
  KIT_ENTER(camera_focus_set_distances);
  const u32 f = focus(reg(R_A0));
  psp_store_u8(f + CAMERA_FOCUS_FLAG, 0);
  psp_store_u8(f + CAMERA_FOCUS_STATE, 1);
  psp_store_u32(f + CAMERA_FOCUS_OBJECTS + 4 * level(f), 0);
  psp_store_u32(f + CAMERA_FOCUS_ANGLE, CAMERA_FOCUS_DEFAULT_ANGLE);
  psp_store_u8(f + CAMERA_FOCUS_KINDS + level(f), 3);
  psp_store_float(f + CAMERA_FOCUS_DISTANCE_A + 4 * level(f), guest_regs.f[12]);
  psp_store_float(f + CAMERA_FOCUS_DISTANCE_B + 4 * level(f), guest_regs.f[13]);
  psp_store_u16(f + CAMERA_FOCUS_FRAMES, 15);
  KIT_RETURN();
}

// 0x08813388 camera_focus_release: a0 camera, a1 pop flag. Leaves the focus; with pop the level
// steps down (ending the focus at level 0), without it a timed return is measured by distance.
KIT_BODY(camera_focus_release) {
  KIT_ENTER(camera_focus_release);
  const u32 c = reg(R_A0);
  const u32 f = focus(c);
  psp_store_u8(f + CAMERA_FOCUS_STATE, 3);
  psp_store_u16(f + CAMERA_FOCUS_FRAMES, 15);
  if (reg(R_A1) != 0) {
    const u32 n = level(f) - 1;
    psp_store_u32(f + CAMERA_FOCUS_LEVEL, n);
    if (n == 0) {
      psp_store_u8(f + CAMERA_FOCUS_FLAG, 0);
      psp_store_u8(f + CAMERA_FOCUS_STATE, 0);
      psp_store_u16(f + CAMERA_FOCUS_COUNTER, 0);
    } else {
      psp_store_u8(f + CAMERA_FOCUS_FLAG, 1);
      psp_store_u8(f + CAMERA_FOCUS_STATE, 2);
      psp_store_u16(f + CAMERA_FOCUS_COUNTER, 15);
      psp_store_u16(f + CAMERA_FOCUS_FRAMES, 15);
    }
  } else {
    const u32 below = level(f) - 1;
    if (psp_load_u8(f + CAMERA_FOCUS_KINDS + below) == 5 && psp_load_u16(f + CAMERA_FOCUS_COUNTER) != 0) {
      const f32 d1 = distance(c + VIEW4 + CAMERA_CONTROLLER_EYE, f + CAMERA_FOCUS_SAVED_EYES + 16 * below);
      const f32 d2 = distance(c + VIEW4 + CAMERA_CONTROLLER_TARGET, f + CAMERA_FOCUS_SAVED_TARGETS + 16 * below);
      const u32 frames = kit::trunc_w((d2 + d1) * ld(FOCUS_FRAMES_PER_UNIT));
      psp_store_u16(f + CAMERA_FOCUS_COUNTER, frames + 1);
      psp_store_u16(f + CAMERA_FOCUS_FRAMES, frames + 1);
    }
  }
  KIT_RETURN();
}

// 0x08813498 camera_focus_active: v0 = 1 in states 1 and 2.
KIT_BODY(camera_focus_active) {
  KIT_ENTER(camera_focus_active);
  const u32 state = psp_load_u8(focus(reg(R_A0)) + CAMERA_FOCUS_STATE);
  reg(R_V0) = state == 1 || state == 2 ? 1 : 0;
  KIT_RETURN();
}

// 0x088134c0 camera_focus_moving: v0 = 1 in states 1 and 3.
KIT_BODY(camera_focus_moving) {
  KIT_ENTER(camera_focus_moving);
  const u32 state = psp_load_u8(focus(reg(R_A0)) + CAMERA_FOCUS_STATE);
  reg(R_V0) = state == 1 || state == 3 ? 1 : 0;
  KIT_RETURN();
}

// 0x088134e8 camera_focus_set_points: a0 camera, a1 eye quad, a2 target quad, a3 the angle, t0
// immediate flag; a two-point focus at the current level.
KIT_BODY(camera_focus_set_points) {
  KIT_ENTER(camera_focus_set_points);
  const u32 f = focus(reg(R_A0));
  copy_quad(f + CAMERA_FOCUS_FIRST, reg(R_A1));
  copy_quad(f + CAMERA_FOCUS_SECOND, reg(R_A2));
  psp_store_u32(f + CAMERA_FOCUS_ANGLE, psp_load_u32(reg(R_A3)));
  if ((reg(R_T0) & 0xFF) == 1) {
    psp_store_u8(f + CAMERA_FOCUS_FLAG, 0);
    psp_store_u8(f + CAMERA_FOCUS_STATE, 2);
    psp_store_u16(f + CAMERA_FOCUS_COUNTER, 15);
  } else {
    psp_store_u8(f + CAMERA_FOCUS_STATE, 1);
  }
  psp_store_u32(f + CAMERA_FOCUS_OBJECTS + 4 * level(f), 0);
  psp_store_u8(f + CAMERA_FOCUS_KINDS + level(f), 2);
  KIT_RETURN();
}

// 0x08813558 camera_focus_release_b: camera_focus_release as it stands.
KIT_BODY(camera_focus_release_b) {
  KIT_ENTER(camera_focus_release_b);
  KIT_TAIL(camera_focus_release);
}

// ---- Zone data.

// 0x08814984 camera_zone_header_copy: a0 camera (s0). The default zone data when none is
// attached, then the header's grid and bounds into the camera; with no record at all (the
// default has nothing to fill) the copies are zeros. 16-byte frame: ra +12, s0 +8.
KIT_BODY(camera_zone_header_copy) {
  KIT_BEGIN(camera_zone_header_copy);
  KIT_FRAME_OPEN(FRAME16_RA_S0);
  reg(R_S0) = reg(R_A0);
  if (psp_load_u32(reg(R_S0) + CAMERA_ZONE_DATA) == 0) {
    KIT_CALL_NOADDR(1, camera_zone_data_default);
  }
  {
    const u32 c = reg(R_S0);
    const u32 r = psp_load_u32(c + CAMERA_ZONE_DATA);
    for (u32 i = 0; i < 4; ++i) psp_store_u16(c + CAMERA_ZONE_HEADER + 2 * i, r == 0 ? 0 : psp_load_u16(r + CAMERA_ZONE_DATA_GRID_WIDTH + 2 * i));
    for (u32 i = 0; i < 4; ++i) psp_store_u32(c + CAMERA_ZONE_BOUNDS + 4 * i, r == 0 ? 0 : psp_load_u32(r + CAMERA_ZONE_DATA_BOUNDS + 4 * i));
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x08814a14 camera_zone_data_attach: a0 camera, a1 the record R (0 = none). Turns the record's
// offsets into addresses. The loops keep: the entries t0 (entry), t1 (entries left); the cells
// t2 (cell), t3 (cells left), v0 (candidates counted); the array a0 (next word), v1 (words left);
// a1 stays R.
KIT_ENTRIES(camera_zone_data_attach, inner(0x08814a3c), inner(0x08814ac4), inner(0x08814afc), inner(0x08814b48),
            inner(0x08814bc0));
KIT_BODY(camera_zone_data_attach) {
  KIT_BEGIN(camera_zone_data_attach);
  psp_store_u32(reg(R_A0) + CAMERA_ZONE_DATA, reg(R_A1));
  if (reg(R_A1) == 0) KIT_RETURN();
  psp_store_u32(reg(R_A1) + CAMERA_ZONE_DATA_FIRST_ENTRY, reg(R_A1) + CAMERA_ZONE_DATA_ENTRIES);
  reg(R_T0) = reg(R_A1) + CAMERA_ZONE_DATA_ENTRIES;
  reg(R_T1) = psp_load_u16(reg(R_A1) + CAMERA_ZONE_DATA_ENTRY_COUNT);
  KIT_LABEL(0x08814a3c);  // one entry
  while (reg(R_T1) != 0) {
    const u32 e = reg(R_T0);
    psp_store_u32(e + CAMERA_ZONE_ENTRY_VOLUMES, e + psp_load_u32(e + CAMERA_ZONE_ENTRY_VOLUMES));
    u32 next = e + CAMERA_ZONE_ENTRY_SIZE + CAMERA_ZONE_ENTRY_VOLUME_SIZE * psp_load_u8(e + CAMERA_ZONE_ENTRY_VOLUME_COUNT);
    if (psp_load_u32(e + CAMERA_ZONE_ENTRY_EXTRA) != 0) {
      psp_store_u32(e + CAMERA_ZONE_ENTRY_EXTRA, e + psp_load_u32(e + CAMERA_ZONE_ENTRY_EXTRA));
      next += 32;
    }
    reg(R_T0) = next;
    reg(R_T1) -= 1;
  }
  reg(R_V0) = 0;
  if (psp_load_u32(reg(R_A1) + CAMERA_ZONE_DATA_CELLS) != 0) {
    psp_store_u32(reg(R_A1) + CAMERA_ZONE_DATA_CELLS, reg(R_A1) + psp_load_u32(reg(R_A1) + CAMERA_ZONE_DATA_CELLS));
    reg(R_T2) = psp_load_u32(reg(R_A1) + CAMERA_ZONE_DATA_CELLS);
    reg(R_T3) = psp_load_u16(reg(R_A1) + CAMERA_ZONE_DATA_GRID_WIDTH) * psp_load_u16(reg(R_A1) + CAMERA_ZONE_DATA_GRID_HEIGHT);
    KIT_LABEL(0x08814ac4);  // one cell
    while (reg(R_T3) != 0) {
      const u32 n = psp_load_u32(reg(R_T2));
      if (n != 0) {
        psp_store_u32(reg(R_T2) + 4, reg(R_A1) + psp_load_u32(reg(R_T2) + 4));
        reg(R_V0) += n;
      }
      reg(R_T2) += 8;
      reg(R_T3) -= 1;
    }
  }
  reg(R_A0) = psp_load_u32(reg(R_A1) + CAMERA_ZONE_DATA_ARRAY);
  KIT_LABEL(0x08814afc);  // the entry-pointer array, a0 its offset
  if (reg(R_A0) == 0) {
    psp_store_u32(reg(R_A1) + CAMERA_ZONE_DATA_ARRAY, 0);
    KIT_RETURN();
  }
  psp_store_u32(reg(R_A1) + CAMERA_ZONE_DATA_ARRAY, reg(R_A1) + reg(R_A0));
  reg(R_A0) = reg(R_A1) + reg(R_A0);
  reg(R_V1) = reg(R_V0);
  if (kit::slt(reg(R_V1), 1)) KIT_RETURN();
  KIT_LABEL(0x08814b48);  // eight words a turn
  while (kit::slt(8, reg(R_V1))) {
    for (u32 i = 0; i < 8; ++i) psp_store_u32(reg(R_A0) + 4 * i, psp_load_u32(reg(R_A0) + 4 * i) + reg(R_A1));
    reg(R_A0) += 32;
    reg(R_V1) -= 8;
  }
  KIT_LABEL(0x08814bc0);  // one word a turn
  while (reg(R_V1) != 0) {
    psp_store_u32(reg(R_A0), psp_load_u32(reg(R_A0)) + reg(R_A1));
    reg(R_A0) += 4;
    reg(R_V1) -= 1;
  }
  KIT_RETURN();
  KIT_END();
}

// 0x08814be0 camera_zone_data_default: a0 camera. Fills the record the camera's word +2732
// designates with one cell and one default entry. Its only caller asks for it when that word is
// 0, so it has no storage to fill: with no record it writes nothing.
KIT_BODY(camera_zone_data_default) {
  KIT_ENTER(camera_zone_data_default);
  const u32 p = psp_load_u32(reg(R_A0) + CAMERA_ZONE_DATA);
  if (p == 0) KIT_RETURN();
  const u32 halves[6] = {258, 0, 1, 1, 20000, 20000};
  for (u32 i = 0; i < 6; ++i) psp_store_u16(p + 2 * i, halves[i]);
  const u32 words[7] = {0, 0, 20000, 20000, 0, 0, 0};
  for (u32 i = 0; i < 7; ++i) psp_store_u32(p + 12 + 4 * i, words[i]);
  psp_store_u32(p + CAMERA_ZONE_DATA_FIRST_ENTRY, p + CAMERA_ZONE_DATA_ENTRIES);
  const u32 e = p + CAMERA_ZONE_DATA_ENTRIES;
  const u32 bytes[6] = {0, 0, 0, 2, 0, 0};
  for (u32 i = 0; i < 6; ++i) psp_store_u8(e + i, bytes[i]);
  psp_store_float(e + CAMERA_ZONE_ENTRY_VIEW_FLOATS, 400.0f);
  psp_store_float(e + CAMERA_ZONE_ENTRY_VIEW_FLOATS + 4, 2400.0f);
  psp_store_float(e + CAMERA_ZONE_ENTRY_VIEW_FLOATS + 8, 1.0f);
  psp_store_float(e + CAMERA_ZONE_ENTRY_VIEW_FLOATS + 12, 0.75f);
  psp_store_u32(e + CAMERA_ZONE_ENTRY_VOLUMES, 0);
  psp_store_u32(e + CAMERA_ZONE_ENTRY_EXTRA, 0);
  for (u32 g = 0; g < 5; ++g) {
    for (u32 o : {68u, 72u, 80u, 88u}) {
      const u32 offset = o + 32 * g;
      psp_store_u32(e + offset, psp_load_u32(FOCUS_FRAMES_PER_UNIT + offset + CAMERA_ZONE_DATA_ENTRIES));
    }
  }
  psp_store_u32(e + CAMERA_ZONE_ENTRY_VIEW_ANGLE, 0x3F5F66F3);
  psp_store_u32(e + CAMERA_ZONE_ENTRY_VIEW_WORDS, 0);
  psp_store_u32(e + CAMERA_ZONE_ENTRY_VIEW_WORDS + 4, 0);
  psp_store_u16(e + CAMERA_ZONE_ENTRY_VIEW_HALVES + 2, 0);
  psp_store_u16(e + CAMERA_ZONE_ENTRY_VIEW_HALVES, 0);
  psp_store_u32(reg(R_A0) + CAMERA_ZONE_DATA, p);
  KIT_RETURN();
}

// 0x08815024 camera_zone_choose: a0 camera (s0). v0 = -1 without zone data, 1 when an entry of
// the current cell holds the player (it becomes the current entry), else 0 with the first entry
// current. 16-byte frame: s0 +0, s1 +4 (next candidate), s2 +8 (candidates left), ra +12.
KIT_ENTRIES(camera_zone_choose, inner(0x088150b8), inner(0x088150f0));
KIT_BODY(camera_zone_choose) {
  KIT_BEGIN(camera_zone_choose);
  KIT_FRAME_OPEN(FRAME16_S0_S1_S2_RA);
  reg(R_S0) = reg(R_A0);
  {
    const u32 c = reg(R_S0);
    const u32 r = psp_load_u32(c + CAMERA_ZONE_DATA);
    if (r == 0) {
      psp_store_u32(c + CAMERA_ZONE_ENTRY, 0);
      reg(R_V0) = 0xFFFFFFFFu;
      goto out;
    }
    psp_store_u32(c + CAMERA_ZONE_ENTRY, psp_load_u32(r + CAMERA_ZONE_DATA_FIRST_ENTRY));
    reg(R_V0) = 0;
    if (psp_load_u8(c + CAMERA_ZONE_OFF) != 0 || psp_load_u32(r + CAMERA_ZONE_DATA_CELLS) == 0) goto out;
    const u32 cell = psp_load_u32(r + CAMERA_ZONE_DATA_CELLS) +
                     8 * (psp_load_u16(c + CAMERA_ZONE_ROW) * psp_load_u16(c + CAMERA_ZONE_HEADER) +
                          psp_load_u16(c + CAMERA_ZONE_COLUMN));
    reg(R_S2) = psp_load_u32(cell);
    reg(R_S1) = psp_load_u32(cell + 4);
    if (kit::slt(reg(R_S2), 1)) goto out;
  }
  KIT_LABEL(0x088150b8);  // one candidate
  while (reg(R_S2) != 0) {
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = psp_load_u32(reg(R_S1));
    reg(R_A2) = 1;
    KIT_CALL_NOADDR(1, camera_zone_test);
    if ((reg(R_V0) & 0xFF) == 0) {
      psp_store_u32(reg(R_S0) + CAMERA_ZONE_ENTRY, psp_load_u32(reg(R_S1)));
      reg(R_V0) = 1;
      goto out;
    }
    reg(R_S1) += 4;
    reg(R_S2) -= 1;
  }
  reg(R_V0) = 0;
  KIT_LABEL(0x088150f0);  // the common return
out:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x08815108 camera_zone_test: a0 camera, a1 entry, a2 mask byte; v0 = 0 when the local player
// stands in one of the entry's volumes, else 2. 32-byte frame: s0 +0 (mask), s1 +4 (volume), s2
// +8 (volumes left), s3 +12 (the player), ra +16, f20 +20 (the depth along the normal).
KIT_ENTRIES(camera_zone_test, inner(0x08815170), inner(0x08815240));
KIT_BODY(camera_zone_test) {
  KIT_BEGIN(camera_zone_test);
  KIT_FRAME_OPEN(FRAME32_S0_S1_S2_S3_RA);
  psp_store_float(reg(R_SP) + 20, guest_regs.f[20]);
  reg(R_S0) = reg(R_A2);
  reg(R_S3) = psp_load_u32(reg(R_A0) + CAMERA_FOCUS_ACTOR);
  reg(R_S1) = psp_load_u32(reg(R_A1) + CAMERA_ZONE_ENTRY_VOLUMES);
  reg(R_S2) = psp_load_u8(reg(R_A1) + CAMERA_ZONE_ENTRY_VOLUME_COUNT);
  if ((psp_load_u8(reg(R_A1) + CAMERA_ZONE_ENTRY_FLAGS) & 0x80) != 0) {
    reg(R_A0) = reg(R_S3);
    reg(R_A1) = reg(R_S3);
    KIT_CALL_NOADDR(1, player_area_kind_test);
    if ((reg(R_V0) & 0xFF) == 0) goto outside;
  }
  KIT_LABEL(0x08815170);  // one volume
  while (reg(R_S2) != 0) {
    if ((reg(R_S0) & psp_load_u8(reg(R_S1) + 44)) == 0) {
      {
        const u32 v = reg(R_S1), p = reg(R_S3) + GAME_ACTOR_POSITION;
        const f32 dx = ld(p) - ld(v + 32), dy = ld(p + 4) - ld(v + 36), dz = ld(p + 8) - ld(v + 40);
        guest_regs.f[20] = dx * ld(v + 48) + dy * ld(v + 52) + dz * ld(v + 56);
      }
      if (!(guest_regs.f[20] < 0.0f) && !(guest_regs.f[20] > ld(reg(R_S1) + 60))) {
        reg(R_A1) = reg(R_S1);
        reg(R_A2) = reg(R_S3) + GAME_ACTOR_POSITION;
        KIT_CALL_NOADDR(2, camera_zone_quad_test);
        if ((reg(R_V0) & 0xFF) == 0) {
          reg(R_V0) = 0;
          goto out;
        }
      }
    }
    reg(R_S1) += CAMERA_ZONE_ENTRY_VOLUME_SIZE;
    reg(R_S2) -= 1;
  }
outside:
  reg(R_V0) = 2;
  KIT_LABEL(0x08815240);  // the common return
out:
  guest_regs.f[20] = psp_load_float(reg(R_SP) + 20);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x08815260 camera_zone_quad_test: a1 a volume, a2 a point (x at +0, z at +8); v0 = 0 inside
// the volume's quadrilateral or on its edges, 2 outside.
KIT_BODY(camera_zone_quad_test) {
  KIT_ENTER(camera_zone_quad_test);
  const u32 v = reg(R_A1);
  const f32 px = ld(reg(R_A2)), pz = ld(reg(R_A2) + 8);
  const f32 ax = ld(v + 0), dx = ld(v + 4), az = ld(v + 8), dz = ld(v + 12);
  const f32 bx = ld(v + 16), cx = ld(v + 20), bz = ld(v + 24), cz = ld(v + 28);
  const f32 edges[4] = {
      (az - bz) * (px - ax) - (ax - bx) * (pz - az),
      (cz - az) * (px - ax) - (cx - ax) * (pz - az),
      (bz - dz) * (px - dx) - (bx - dx) * (pz - dz),
      (dz - cz) * (px - dx) - (dx - cx) * (pz - dz),
  };
  reg(R_V0) = 0;
  for (f32 e : edges) {
    if (e < 0.0f) {
      reg(R_V0) = 2;
      break;
    }
  }
  KIT_RETURN();
}

}  // namespace game::eboot
