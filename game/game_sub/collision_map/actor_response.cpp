// The per-step collision of an actor against the map: its body point, scaled and for two kinds
// turned by its yaw, swept from the previous to the current position with the probe's radius,
// through the wall sweep that suits the actor's category. Game thread only.
#include "game/kit/prelude.h"

#include "kit_gen/game_sub.h"

#include "game_records/eboot/game_state.h"
#include "game/game_sub/collision_map/collision_map.h"
#include "game/game_sub/collision_map/shape_math.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"

namespace game::game_sub {
namespace {

using shape_math::Vec;
namespace sm = shape_math;

// Bit 0 of the actor's collision flag word; with it clear, the step does no more than the optional
// mask clear.
constexpr u32 ACTOR_COLLIDES = 0x1;
constexpr u32 KIND_PLAYER = 12, KIND_TURNED_A = 7, KIND_TURNED_B = 50;
constexpr u32 CATEGORY_MONSTER = 1;
// Compared exactly, as -1 has an exact float form. The value serves both for a probe that was
// never written and for a record that itself carries a radius of -1.
constexpr f32 NO_PROBE = -1.0f;
// A wall whose flags share a bit with the mask is passed by. A wall flagged 0x0080 therefore stops
// an actor with 0x8004 but not one with 0x8086.
constexpr u32 MASK_PLAYER_AREA = 0x8086, MASK_DEFAULT = 0x8004, MASK_MOTION_2 = 0x0200, MASK_STATE = 0x4000;
constexpr u32 PLAYER_AREAS[] = {36, 39, 59, 60, 63, 64, 162, 163, 166, 167, 189, 192, 245, 246};

// The frame: the probe record at +16, the matrix at +48, the radians at +112, the angle
// triplet at +128, S at +144, E at +160, the scale at +192; s0 +208 (actor), ra +212, the
// radius +216.
constexpr u32 AR_FRAME = 224;
// The probe takes five floats: the offset in the first four and the radius at +16 from its start,
// which is frame offset 32.
constexpr u32 AR_PROBE = 16, AR_MATRIX = 48, AR_RADIANS = 112, AR_ANGLES = 128, AR_START = 144, AR_END = 160,
              AR_SCALE = 192, AR_RADIUS = 216;

bool player_area(u32 area) {
  for (u32 a : PLAYER_AREAS) {
    if (a == area) return true;
  }
  return false;
}

}  // namespace

// 0x09c416e0 actor_collision_response: a0 actor, a1 flag (0 clears the wall-direction mask). An
// actor whose category gets no probe record (3 and above) has no probe.
constexpr kit::frame_layout ACTOR_COLLISION_RESPONSE_FRAME{AR_FRAME, {{R_S0, 208}, {R_RA, 212}}};
KIT_ENTRIES(actor_collision_response);
KIT_BODY(actor_collision_response) {
  KIT_BEGIN(actor_collision_response);
  KIT_FRAME_OPEN(ACTOR_COLLISION_RESPONSE_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  // Done ahead of the collision test, so an actor with collision off still loses its old wall
  // bits.
  if (kit::reg(R_A1) == 0) psp_store_u32(kit::reg(R_S0) + GAME_ACTOR_LIFTED, 0);
  if ((psp_load_u32(kit::reg(R_S0) + GAME_ACTOR_COLLISION_FLAGS) & ACTOR_COLLIDES) == 0) goto done;
  kit::reg(R_A0) = kit::reg(R_S0);
  KIT_CALL_NOADDR(1, eboot::actor_id666_matches_record);
  if ((kit::reg(R_V0) & 0xFF) == 0) goto done;
  // Seeded before the call because the getter may leave the record unwritten; the stale stack word
  // would otherwise be taken for a radius.
  psp_store_float(kit::reg(R_SP) + AR_PROBE + 16, NO_PROBE);
  kit::reg(R_A0) = kit::reg(R_S0);
  kit::reg(R_A1) = 0;
  kit::reg(R_A2) = kit::reg(R_SP) + AR_PROBE;
  KIT_CALL_NOADDR(2, actor_body_sphere_get);
  {
    // The block closes these locals before the labels below, since C++ forbids a goto into the
    // scope of an initialised variable. Later steps reload the actor from s0 and the rest from the
    // frame.
    const u32 actor = kit::reg(R_S0);
    const u32 kind = psp_load_u8(actor + GAME_ACTOR_KIND_BYTE);
    Vec scale = kind == KIND_PLAYER ? Vec{1.0f, 1.0f, 1.0f, 0.0f} : sm::load(actor + GAME_ACTOR_SIZE);
    const u32 select = psp_load_u16(actor + GAME_ACTOR_SIZE_PERCENT);
    // From 60 to 200 inclusive, one uniform factor replaces the per-axis size: at 200 with a base
    // scale of 3, a radius of 10 becomes 30. At 201 the size vector applies again.
    if (psp_load_u8(actor + GAME_ACTOR_CATEGORY) == CATEGORY_MONSTER && select >= 60 && select < 201) {
      const f32 f = psp_load_float(actor + GAME_ACTOR_BASE_SCALE);
      scale = {f, f, f, 0.0f};
    }
    sm::store(kit::reg(R_SP) + AR_SCALE, scale);
    f32 r = psp_load_float(kit::reg(R_SP) + AR_PROBE + 16);
    // Must precede the scaling: -1 times 3 would be -3 and no longer match.
    if (r == NO_PROBE) goto done;
    // The radius follows the x scale alone, even where the axes differ.
    if (kind != KIND_PLAYER) r = r * scale.x;
    psp_store_float(kit::reg(R_SP) + AR_RADIUS, r);
    if (!(psp_load_u8(actor + GAME_ACTOR_CATEGORY) == CATEGORY_MONSTER && (kind == KIND_TURNED_A || kind == KIND_TURNED_B)))
      goto offset_ready;
  }
  kit::reg(R_A0) = kit::reg(R_SP) + AR_MATRIX;
  KIT_CALL_NOADDR(3, collision_mat4_identity);
  psp_store_u32(kit::reg(R_SP) + AR_ANGLES, 0);
  // Only the middle angle is set, so the x and z rotations below turn by zero. The yaw is unsigned
  // 16-bit, with 0x4000 a quarter turn.
  psp_store_u32(kit::reg(R_SP) + AR_ANGLES + 4, psp_load_u16(kit::reg(R_S0) + GAME_ACTOR_YAW));
  psp_store_u32(kit::reg(R_SP) + AR_ANGLES + 8, 0);
  kit::reg(R_A0) = kit::reg(R_SP) + AR_RADIANS;
  kit::reg(R_A1) = kit::reg(R_SP) + AR_ANGLES;
  KIT_CALL_NOADDR(4, angle_triplet_to_radians);
  kit::reg(R_A0) = kit::reg(R_SP) + AR_MATRIX;
  kit::reg(R_A1) = kit::reg(R_SP) + AR_MATRIX;
  guest_regs.f[12] = psp_load_float(kit::reg(R_SP) + AR_RADIANS + 4);
  KIT_CALL_NOADDR(5, mat3_rotate_y);
  kit::reg(R_A0) = kit::reg(R_SP) + AR_MATRIX;
  kit::reg(R_A1) = kit::reg(R_SP) + AR_MATRIX;
  guest_regs.f[12] = psp_load_float(kit::reg(R_SP) + AR_RADIANS);
  KIT_CALL_NOADDR(6, mat3_rotate_x);
  kit::reg(R_A0) = kit::reg(R_SP) + AR_MATRIX;
  kit::reg(R_A1) = kit::reg(R_SP) + AR_MATRIX;
  guest_regs.f[12] = psp_load_float(kit::reg(R_SP) + AR_RADIANS + 8);
  KIT_CALL_NOADDR(7, mat3_rotate_z);
  {
    const u32 m = kit::reg(R_SP) + AR_MATRIX;
    const Vec o = sm::load(kit::reg(R_SP) + AR_PROBE);
    const Vec c0 = sm::load(m), c1 = sm::load(m + 16), c2 = sm::load(m + 32);
    // The columns weight the offset's components, and the loaded copies make it possible to
    // overwrite the probe in place. A quarter turn takes {0, 0, 5} to about 5 along x.
    sm::store(kit::reg(R_SP) + AR_PROBE, {c0.x * o.x + c1.x * o.y + c2.x * o.z, c0.y * o.x + c1.y * o.y + c2.y * o.z,
                                          c0.z * o.x + c1.z * o.y + c2.z * o.z, o.w});
  }
offset_ready:
  {
    const u32 actor = kit::reg(R_S0);
    const Vec o = sm::load(kit::reg(R_SP) + AR_PROBE), s = sm::load(kit::reg(R_SP) + AR_SCALE);
    // Scaling comes after the turn, so a non-uniform size stretches along the map's axes, not the
    // actor's own.
    const Vec scaled = {o.x * s.x, o.y * s.y, o.z * s.z, o.w};
    const Vec prev = sm::load(actor + GAME_ACTOR_FRAME_START), cur = sm::load(actor + GAME_ACTOR_POSITION);
    // Both ends use the same offset, so the sweep covers the change of position but not a change
    // of yaw or scale within the step.
    sm::store(kit::reg(R_SP) + AR_START, {scaled.x + prev.x, scaled.y + prev.y, scaled.z + prev.z, o.w});
    sm::store(kit::reg(R_SP) + AR_END, {scaled.x + cur.x, scaled.y + cur.y, scaled.z + cur.z, o.w});
    const bool state_bit = (psp_load_u32(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_FLAGS) & GAME_STATE_COLLISION_BIT) != 0;
    u32 mask;
    if (psp_load_u8(actor + GAME_ACTOR_CATEGORY) == CATEGORY_MONSTER) {
      // A monster starts from its own mask, without the 0x8004 default.
      mask = psp_load_u16(actor + GAME_ACTOR_SEGMENT_MASK);
      if (psp_load_u8(actor + GAME_ACTOR_GROUND) == 2) mask |= MASK_MOTION_2;
    } else {
      mask = psp_load_u8(actor + GAME_ACTOR_KIND_BYTE) == KIND_PLAYER && player_area(psp_load_u16(actor + GAME_ACTOR_AREA))
                 ? MASK_PLAYER_AREA
                 : MASK_DEFAULT;
    }
    // Applies to both categories; the default 0x8004 becomes 0xC004.
    if (state_bit) mask |= MASK_STATE;
    kit::reg(R_A3) = mask & 0xFFFF;
  }
  kit::reg(R_A0) = psp_load_u32(COLLISION_MAP_PTR);
  kit::reg(R_A1) = kit::reg(R_SP) + AR_START;
  kit::reg(R_A2) = kit::reg(R_SP) + AR_END;
  kit::reg(R_T0) = kit::reg(R_S0);
  guest_regs.f[12] = psp_load_float(kit::reg(R_SP) + AR_RADIUS);
  if (psp_load_u8(kit::reg(R_S0) + GAME_ACTOR_CATEGORY) == CATEGORY_MONSTER) {
    KIT_CALL_NOADDR(8, actor_wall_sweep_wide);
  } else {
    KIT_CALL_NOADDR(9, actor_wall_sweep);
  }
// Every exit passes here, so s0 and ra are restored on the early ways out too.
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_sub
