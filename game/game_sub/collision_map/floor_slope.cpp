// The floor slope slide: an actor standing on a steep floor polygon of its ground cell is moved
// along the polygon's normal, the more the steeper; with the slope angle of a normal and the
// slide vector it uses. Game thread only; no state.
#include "game/kit/prelude.h"

#include "kit_gen/game_sub.h"

#include "game/game_sub/collision_map/collision_map.h"
#include "game/game_sub/collision_map/floor_accept.h"
#include "game/game_sub/collision_map/shape_math.h"
#include "game_records/eboot/game_actor.h"

namespace game::game_sub {
namespace {

using shape_math::Vec;
namespace sm = shape_math;
namespace fa = floor_accept;

constexpr f32 FLOOR_WINDOW = 50.0f;
constexpr u32 FLOOR_HITS = 5;
constexpr u32 SLIDE_MIN_ANGLE = 0x1500;
constexpr u32 VERTICAL_ANGLE = 0x4000;

// The slide's frame: the 2D points at +0 to +63, the hits' heights at +64 and polygons at +96,
// the CollisionTriangle at +192, the slope angle at +280; s0 +288 (map), s1 +292 (out), s2 +296
// (actor), s3 +300 (apply flag), s4 +304 (polygon), s5 +308 (list cursor), s6 +312 (hits),
// ra +316, f20 +320.
constexpr u32 SS_FRAME = 336;
constexpr u32 SS_HEIGHTS = 64, SS_POLYGONS = 96, SS_TRIANGLE = 192, SS_ANGLE = 280;

}  // namespace

// 0x09c3d3e8 collision_floor_slope_slide: a0 map, a1 the slide out (zeroed first), a2 actor, a3
// apply flag; v0 -1 without a floor under the actor, 1 when its floor lies below it, 0 when it
// stands on or under it (the slide computed, and added to its position when asked).
constexpr kit::frame_layout COLLISION_FLOOR_SLOPE_SLIDE_FRAME{
    SS_FRAME, {{R_S0, 288}, {R_S1, 292}, {R_S2, 296}, {R_S3, 300}, {R_S4, 304}, {R_S5, 308}, {R_S6, 312}, {R_RA, 316}}};
KIT_ENTRIES(collision_floor_slope_slide);
KIT_BODY(collision_floor_slope_slide) {
  KIT_BEGIN(collision_floor_slope_slide);
  KIT_FRAME_OPEN(COLLISION_FLOOR_SLOPE_SLIDE_FRAME);
  psp_store_float(kit::reg(R_SP) + 320, guest_regs.f[20]);
  kit::reg(R_S0) = kit::reg(R_A0);
  kit::reg(R_S1) = kit::reg(R_A1);
  kit::reg(R_S2) = kit::reg(R_A2);
  kit::reg(R_S3) = kit::reg(R_A3);
  sm::store(kit::reg(R_S1), {0.0f, 0.0f, 0.0f, 0.0f});
  kit::reg(R_A0) = kit::reg(R_S0);
  kit::reg(R_A1) = kit::reg(R_S2) + GAME_ACTOR_POSITION;
  KIT_CALL_NOADDR(1, collision_point_in_grid);
  if ((kit::reg(R_V0) & 0xFF) == 0) goto no_floor;
  kit::reg(R_A0) = kit::reg(R_S0);
  kit::reg(R_A1) = kit::reg(R_S2) + GAME_ACTOR_POSITION;
  KIT_CALL_NOADDR(2, collision_cell_for_point);
  kit::reg(R_S5) = kit::reg(R_V0);
  kit::reg(R_S6) = 0;
  fa::store_point_2d(kit::reg(R_SP) + fa::Q, kit::reg(R_S2) + GAME_ACTOR_POSITION);
  for (; psp_load_u32(kit::reg(R_S5)) != COLLISION_CELL_LIST_END; kit::reg(R_S5) += 4) {
    kit::reg(R_S4) = psp_load_u32(kit::reg(R_S5));
    FLOOR_ACCEPT(3)
    if (kit::reg(R_V0) == 1 && kit::reg(R_S6) < FLOOR_HITS) {
      psp_store_float(kit::reg(R_SP) + SS_HEIGHTS + 4 * kit::reg(R_S6),
                      fa::plane_height(kit::reg(R_S4), kit::reg(R_S2) + GAME_ACTOR_POSITION));
      psp_store_u32(kit::reg(R_SP) + SS_POLYGONS + 4 * kit::reg(R_S6), kit::reg(R_S4));
      kit::reg(R_S6) += 1;
    }
  }
  if (kit::reg(R_S6) == 0) goto no_floor;
  {
    const u32 heights = kit::reg(R_SP) + SS_HEIGHTS, polygons = kit::reg(R_SP) + SS_POLYGONS;
    const u32 n = kit::reg(R_S6);
    const f32 y = psp_load_float(kit::reg(R_S2) + GAME_ACTOR_POSITION + 4);
    u32 chosen = 0;
    if (n >= 2) {
      const f32 limit = y + FLOOR_WINDOW;
      bool any = false;
      for (u32 i = 0; i < n; ++i) {
        const f32 h = psp_load_float(heights + 4 * i);
        if (!(h <= limit)) continue;
        if (!any || h > psp_load_float(heights + 4 * chosen)) chosen = i;
        any = true;
      }
      if (!any) {
        for (u32 i = 1; i < n; ++i) {
          if (psp_load_float(heights + 4 * i) < psp_load_float(heights + 4 * chosen)) chosen = i;
        }
      }
    }
    if (!(psp_load_float(heights + 4 * chosen) >= y)) {
      kit::reg(R_V0) = 1;
      goto done;
    }
    kit::reg(R_S4) = psp_load_u32(polygons + 4 * chosen);
  }
  kit::reg(R_A0) = kit::reg(R_SP) + SS_TRIANGLE;
  kit::reg(R_A1) = kit::reg(R_S4);
  KIT_CALL_NOADDR(4, collision_poly_expand);
  kit::reg(R_A1) = kit::reg(R_SP) + SS_TRIANGLE + COLLISION_TRIANGLE_N;
  KIT_CALL_NOADDR(5, normal_slope_angle16);
  psp_store_u32(kit::reg(R_SP) + SS_ANGLE, kit::reg(R_V0));
  kit::reg(R_A0) = kit::reg(R_S0);
  kit::reg(R_A1) = kit::reg(R_S1);
  kit::reg(R_A2) = kit::reg(R_S4);
  kit::reg(R_A3) = kit::reg(R_S2);
  kit::reg(R_T0) = kit::reg(R_SP) + SS_ANGLE;
  KIT_CALL_NOADDR(6, slope_slide_vector);
  if (kit::reg(R_S3) != 0 && (kit::reg(R_V0) & 0xFF) != 0) {
    const Vec slide = sm::load(kit::reg(R_S1));
    const u32 p = kit::reg(R_S2) + GAME_ACTOR_POSITION;
    psp_store_float(p, psp_load_float(p) + slide.x);
    psp_store_float(p + 4, psp_load_float(p + 4) + slide.y);
    psp_store_float(p + 8, psp_load_float(p + 8) + slide.z);
  }
  kit::reg(R_V0) = 0;
  goto done;
no_floor:
  kit::reg(R_V0) = 0xFFFFFFFF;
done:
  guest_regs.f[20] = psp_load_float(kit::reg(R_SP) + 320);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09c3d860 normal_slope_angle16: a1 a normal (a0 not read); v0 its angle from the vertical in
// 16-bit units, by the game's arc cosine of its y (above 1.0 taken as 1.0). 16-byte frame: ra +12.
constexpr kit::frame_layout NORMAL_SLOPE_ANGLE16_FRAME{16, {{R_RA, 12}}};
KIT_ENTRIES(normal_slope_angle16);
KIT_BODY(normal_slope_angle16) {
  KIT_BEGIN(normal_slope_angle16);
  KIT_FRAME_OPEN(NORMAL_SLOPE_ANGLE16_FRAME);
  {
    f32 y = sm::dot(sm::load(kit::reg(R_A1)), {0.0f, 1.0f, 0.0f, 0.0f});
    if (y > 1.0f) y = 1.0f;
    guest_regs.f[12] = y;
  }
  KIT_CALL_NOADDR(1, eboot::acosf_vfpu);
  kit::reg(R_V0) = kit::trunc_w(kit::div_s(guest_regs.f[0] * 65536.0f, 6.2831855f) + 0.5f) & 0xFFFF;
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09c3d920 slope_slide_vector: a1 out (x, y, z), a2 the CollisionPolygon, a3 the actor, t0 the
// slope angle (s32); v0 1 with the displacement that moves the position, lowered by 0.4 x
// angle / 10000, onto the plane along its normal; 0 below 0x1500. A vertical slope's angle
// (0x4000) is stored back as 0.
KIT_BODY(slope_slide_vector) {
  KIT_ENTER(slope_slide_vector);
  u32 angle = psp_load_u32(kit::reg(R_T0));
  kit::reg(R_V0) = 0;
  if (!kit::slt(angle, SLIDE_MIN_ANGLE)) {
    if (angle == VERTICAL_ANGLE) {
      angle = 0;
      psp_store_u32(kit::reg(R_T0), 0);
    }
    const f32 delta = 0.4f * kit::div_s(static_cast<f32>(kit::as_signed(angle)), 10000.0f);
    const u32 poly = kit::reg(R_A2), p = kit::reg(R_A3) + GAME_ACTOR_POSITION;
    const f32 nx = psp_load_float(poly + COLLISION_POLYGON_NORMAL), ny = psp_load_float(poly + COLLISION_POLYGON_NORMAL + 4),
              nz = psp_load_float(poly + COLLISION_POLYGON_NORMAL + 8), d = psp_load_float(poly + COLLISION_POLYGON_D);
    const f32 x = psp_load_float(p), y = psp_load_float(p + 4), z = psp_load_float(p + 8);
    const f32 s = ((ny * (y - delta) + nx * x) + nz * z) + d;
    const f32 len2 = (nx * nx + ny * ny) + nz * nz;
    psp_store_float(kit::reg(R_A1), -kit::div_s(nx * s, len2));
    psp_store_float(kit::reg(R_A1) + 4, -kit::div_s(ny * s, len2));
    psp_store_float(kit::reg(R_A1) + 8, -kit::div_s(nz * s, len2));
    kit::reg(R_V0) = 1;
  }
  KIT_RETURN();
}

}  // namespace game::game_sub
