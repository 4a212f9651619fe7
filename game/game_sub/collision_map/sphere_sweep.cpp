// The point-to-point sphere sweep: a sphere moved from a free start point to a target, the
// walls it touches there or passes on the way pushed out of in three dimensions, and the clip
// that keeps such a segment inside the contact grid's interior. Game thread only.
#include "game/kit/prelude.h"

#include "kit_gen/game_sub.h"

#include "game_records/eboot/game_state.h"
#include "game/game_sub/collision_map/collision_map.h"
#include "game/game_sub/collision_map/shape_math.h"
#include "game/game_sub/collision_map/wall_gather.h"
#include "game_records/eboot/globals.h"

namespace game::game_sub {
namespace {

using shape_math::Vec;
namespace sm = shape_math;

constexpr f32 GRID_MARGIN = 8.0f;
constexpr u32 STATE_EXCLUDES_4000 = 0x2;
constexpr u32 MASK_4000 = 0x4000;
// sphere_sweep_resolve keeps the clipped target where the working triangle goes later: the
// target is read only before the gathering starts.
constexpr u32 SR_TARGET = wall_gather::WS_TRIANGLE;

}  // namespace

// 0x09c3a550 segment_clip_to_grid_interior: a0 map, a1 out (may be the target), a2 target, a3
// start; v0 -1 for a start outside the interior (nothing written), 0 with the target copied, 1
// with it moved back along the segment onto the interior's border.
KIT_BODY(segment_clip_to_grid_interior) {
  KIT_ENTER(segment_clip_to_grid_interior);
  const u32 grid = psp_load_u32(kit::reg(R_A0) + COLLISION_MAP_CONTACT_GRID);
  const f32 w = static_cast<f32>(psp_load_u32(grid + COLLISION_GRID_CELL_X) * psp_load_u32(grid + COLLISION_GRID_COUNT_X));
  const f32 d = static_cast<f32>(psp_load_u32(grid + COLLISION_GRID_CELL_Z) * psp_load_u32(grid + COLLISION_GRID_COUNT_Z));
  const Vec s = sm::load(kit::reg(R_A3));
  if (s.x < GRID_MARGIN || s.z < GRID_MARGIN || s.x > w - GRID_MARGIN || s.z > d - GRID_MARGIN) {
    kit::reg(R_V0) = 0xFFFFFFFF;
    KIT_RETURN();
  }
  Vec t = sm::load(kit::reg(R_A2));
  u32 result = 0;
  auto clip = [&](f32 coordinate, f32 start, f32 bound, bool along_x) {
    const f32 k = kit::div_s(bound - start, coordinate - start);
    const Vec moved = sm::add(s, sm::scale(sm::sub(t, s), k));
    t = {moved.x, moved.y, moved.z, t.w};
    if (along_x) {
      t.x = bound;
    } else {
      t.z = bound;
    }
    result = 1;
  };
  if (t.x < GRID_MARGIN) clip(t.x, s.x, GRID_MARGIN, true);
  if (t.x > w - GRID_MARGIN) clip(t.x, s.x, w - GRID_MARGIN, true);
  if (t.z < GRID_MARGIN) clip(t.z, s.z, GRID_MARGIN, false);
  if (t.z > d - GRID_MARGIN) clip(t.z, s.z, d - GRID_MARGIN, false);
  sm::store(kit::reg(R_A1), t);
  kit::reg(R_V0) = result;
  KIT_RETURN();
}

// 0x09c3a820 sphere_sweep_resolve: a0 map, a1 start, a2 target, a3 the position pushed out of
// the walls, t0 exclusion mask, f12 radius; v0 -1 (start outside), 0 (the swept box misses the
// interior) or the resolver's contact count. The map in s0, the start in s1, the mask in s2,
// the position in s7, the radius in the spare word; the clipped target at +64.
KIT_ENTRIES(sphere_sweep_resolve);
KIT_BODY(sphere_sweep_resolve) {
  KIT_BEGIN(sphere_sweep_resolve);
  WALL_SWEEP_FRAME_OPEN();
  kit::reg(R_S0) = kit::reg(R_A0);
  kit::reg(R_S1) = kit::reg(R_A1);
  kit::reg(R_S2) = kit::reg(R_T0);
  kit::reg(R_S7) = kit::reg(R_A3);
  psp_store_float(kit::reg(R_SP) + wall_gather::WS_RELATIVE, guest_regs.f[12]);
  kit::reg(R_A0) = kit::reg(R_S0);
  kit::reg(R_A1) = kit::reg(R_SP) + SR_TARGET;
  kit::reg(R_A3) = kit::reg(R_S1);
  KIT_CALL_NOADDR(1, segment_clip_to_grid_interior);
  if (kit::reg(R_V0) == 0xFFFFFFFF) goto done;
  kit::reg(R_A0) = kit::reg(R_S0);
  kit::reg(R_A1) = kit::reg(R_SP) + SR_TARGET;
  kit::reg(R_A2) = kit::reg(R_S1);
  guest_regs.f[12] = psp_load_float(kit::reg(R_SP) + wall_gather::WS_RELATIVE);
  KIT_CALL_NOADDR(2, collision_cell_range_second_grid);
  if ((kit::reg(R_V0) & 0xFF) == 0) {
    kit::reg(R_V0) = 0;
    goto done;
  }
  kit::reg(R_S2) &= 0xFFFF;
  if ((psp_load_u32(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_FLAGS) & STATE_EXCLUDES_4000) != 0)
    kit::reg(R_S2) = (kit::reg(R_S2) + MASK_4000) & 0xFFFF;
  wall_gather::start_walk(kit::reg(R_S1), kit::reg(R_SP) + SR_TARGET,
                          psp_load_float(kit::reg(R_SP) + wall_gather::WS_RELATIVE), 0);
  WALL_SWEEP_GATHER(3, (kit::reg(R_V1) & kit::reg(R_S2)) != 0, KIT_CALL_NOADDR(35, collision_sphere_triangle_contact),
                    (kit::reg(R_V0) & 0xFF) == 1, kit::reg(R_S7));
done:
  WALL_SWEEP_FRAME_CLOSE();
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::game_sub
