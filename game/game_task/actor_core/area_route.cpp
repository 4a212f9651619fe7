// An actor between the areas of a stage: the elevation under which it sees its target, the
// destination area's point on the border of the current area, the change into the destination
// area at its edge, and the route search that picks the next area toward the goal.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game/game_task/actor_core/actor_angles.h"
#include "game/game_task/actor_core/actor_target.h"
#include "game/game_task/actor_core/area_remap.h"
#include "game_records/game_task/globals.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/vec4.h"
#include "game/kit/split_frame_close.h"

namespace game::game_task {
namespace {

constexpr u32 EDGE_ENTRY_SPEED = 0x42480000;       // 50.0
constexpr u32 EXITS_LOOKED_AT = 8;
constexpr u32 EXIT_END = 0xFFFF;                   // i16 -1 ends an exit list

f32 area_height(u32 area) { return psp_load_float(AREA_HEIGHTS + 4 * area); }
u32 area_rect(u32 area) { return AREA_RECTS + AREA_RECT_SIZE * area; }

// The length of (x, y, z): vdot.t and vsqrt.s.
f32 length3(f32 x, f32 y, f32 z) {
  psp_vfpu_write_reg(0x00, std::bit_cast<u32>(x));
  psp_vfpu_write_reg(0x20, std::bit_cast<u32>(y));
  psp_vfpu_write_reg(0x40, std::bit_cast<u32>(z));
  psp_vfpu_vdot(0x01, 0x00, 0x00, 3);
  psp_vfpu_vunary(actor_angle::VSQRT, 0x01, 0x01, 1);
  return std::bit_cast<f32>(psp_vfpu_read_reg(0x01));
}
f32 dot3(f32 x, f32 y, f32 z) {
  psp_vfpu_write_reg(0x00, std::bit_cast<u32>(x));
  psp_vfpu_write_reg(0x20, std::bit_cast<u32>(y));
  psp_vfpu_write_reg(0x40, std::bit_cast<u32>(z));
  psp_vfpu_vdot(0x01, 0x00, 0x00, 3);
  return std::bit_cast<f32>(psp_vfpu_read_reg(0x01));
}

// The negated elevation from the actor at `position` toward `point` raised by `raise`, seen
// from the ground distance lengthened by `lengthen`, in 16-bit angle units.
u32 elevation(u32 position, u32 point, f32 raise, f32 lengthen) {
  const f32 h = length3(psp_load_float(position) - psp_load_float(point), 0.0f - 0.0f,
                        psp_load_float(position + VEC4_Z) - psp_load_float(point + 8));
  const f32 d = actor_angle::magnitude(h + lengthen);
  const f32 e = psp_load_float(position + VEC4_Y) - (psp_load_float(point + 4) + raise);
  const f32 q = dot3(d, 0.0f, e);
  const f32 r = q == 0.0f ? 0.0f : actor_angle::unary(actor_angle::VRSQ, q);
  const f32 nx = actor_angle::unary(actor_angle::VSAT1, d * r);
  const f32 nz = actor_angle::unary(actor_angle::VSAT1, e * r);
  const u32 v = actor_angle::angle_units(actor_angle::atan2(-nz, nx));
  return kit::sub(65536, v & 0xFFFF) & 0xFFFF;
}

// The route search's 272-byte frame.
// s0 to s7 from +8, then fp and ra. The close is split: 0x09ad0518 reloads ra, 0x09ad051c the rest.
constexpr kit::frame_layout ROUTE_FRAME{
    272, {{R_RA, 44}, {R_FP, 40}, {R_S0, 8}, {R_S1, 12}, {R_S2, 16}, {R_S3, 20}, {R_S4, 24}, {R_S5, 28}, {R_S6, 32},
          {R_S7, 36}}};
constexpr u32 ROUTE_CENTRES = 48;         // x at +0, z at +8 of 16 bytes per candidate
constexpr u32 ROUTE_CURRENT_CENTRE = 176;
constexpr u32 ROUTE_DESTINATION_CENTRE = 192;
constexpr u32 ROUTE_DIFFERENCES = 236;    // u16 per candidate
constexpr u32 ROUTE_YAWS = 252;           // u16 per candidate
constexpr u32 ROUTE_AREAS = 220;          // u16 per candidate
constexpr u32 ROUTE_TARGET_YAW = 268;     // u16

// The centre of an area's rectangle as a point (x at +0, z at +8).
void store_centre(u32 at, u32 area) {
  const u32 rect = area_rect(area);
  psp_store_float(at, psp_load_float(rect + AREA_RECT_ORIGIN_X) + psp_load_float(rect + AREA_RECT_EXTENT_X) / 2.0f);
  psp_store_float(at + 8, psp_load_float(rect + AREA_RECT_ORIGIN_Z) + psp_load_float(rect + AREA_RECT_EXTENT_Z) / 2.0f);
}

}  // namespace

// 0x09acf6b0 actor_angle_to_target_player: a0 = actor, a1 = result word, f12 = height offset, f13 =
// distance offset; the elevation toward the player of the target slot +1346 (255: none, nothing
// written). The height offset in f20, the distance offset in f21, the actor in s0, the result in
// s1; the player's position at +16.
constexpr kit::frame_layout ACTOR_ANGLE_TO_TARGET_PLAYER_FRAME{
    128, {{kit::float_reg(20), 104}, {kit::float_reg(21), 108}, {R_S0, 112}, {R_S1, 116}, {R_RA, 120}}};
KIT_BODY(actor_angle_to_target_player) {
  KIT_BEGIN(actor_angle_to_target_player);
  KIT_FRAME_OPEN(ACTOR_ANGLE_TO_TARGET_PLAYER_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  guest_regs.f[20] = guest_regs.f[12];
  guest_regs.f[21] = guest_regs.f[13];
  reg(R_A1) = psp_load_u8(reg(R_S0) + GAME_ACTOR_TARGET_PLAYER);
  if (reg(R_A1) != TARGET_NONE) {
    reg(R_A0) = reg(R_S0);
    reg(R_A2) = reg(R_SP) + 16;
    reg(R_A3) = 0;
    KIT_CALL_NOADDR(1, player_slots_position_scan);
    // No player in the slot leaves the result as it was (the game would measure an unset vector).
    if (reg(R_V0) != 0) {
      psp_store_u32(reg(R_S1), elevation(reg(R_S0) + GAME_ACTOR_POSITION, reg(R_SP) + 16, guest_regs.f[20],
                                         guest_regs.f[21]));
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09acf980 actor_angle_to_point: a0 = actor, a1 = result word, f12 = height offset, f13 =
// distance offset; the elevation toward the target point +1488. 80-byte scratch frame.
constexpr kit::frame_layout ACTOR_ANGLE_TO_POINT_FRAME{80, {}};
KIT_BODY(actor_angle_to_point) {
  KIT_ENTER(actor_angle_to_point);
  KIT_FRAME_OPEN(ACTOR_ANGLE_TO_POINT_FRAME);
  psp_store_u32(reg(R_A1), elevation(reg(R_A0) + GAME_ACTOR_POSITION, reg(R_A0) + GAME_ACTOR_TARGET_POINT,
                                     guest_regs.f[12], guest_regs.f[13]));
  KIT_FRAME_RETURN();
}

// 0x09acfc00 actor_area_edge_point: a0 = actor, a1 = result (x, y, z); the destination area's
// reference point in the current area's coordinates, moved onto the current area's border when
// it lies inside. 32-byte frame: the current area's point (x +0, z +4), the destination's (x +8,
// z +12), s1 (the result) at +20, s0 (the actor) at +24, ra at +28.
constexpr kit::frame_layout ACTOR_AREA_EDGE_POINT_FRAME{32, {{R_RA, 28}, {R_S0, 24}, {R_S1, 20}}};
KIT_BODY(actor_area_edge_point) {
  KIT_BEGIN(actor_area_edge_point);
  KIT_FRAME_OPEN(ACTOR_AREA_EDGE_POINT_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_A0) = word(MENU_CONTEXT_PTR);
  reg(R_A1) = reg(R_SP);
  reg(R_A2) = reg(R_SP) + 4;
  reg(R_A3) = psp_load_u16(reg(R_S0) + GAME_ACTOR_AREA);
  KIT_CALL_NOADDR(1, eboot::area_ref_point_get);
  reg(R_A0) = word(MENU_CONTEXT_PTR);
  reg(R_A1) = reg(R_SP) + 8;
  reg(R_A2) = reg(R_SP) + 12;
  reg(R_A3) = psp_load_u16(reg(R_S0) + GAME_ACTOR_DESTINATION_AREA);
  KIT_CALL_NOADDR(2, eboot::area_ref_point_get);
  {
    const u32 sp = reg(R_SP);
    const u32 out = reg(R_S1);
    const u32 rect = area_rect(psp_load_u16(reg(R_S0) + GAME_ACTOR_AREA));
    const f32 w = psp_load_float(rect + AREA_RECT_EXTENT_X);
    const f32 depth = psp_load_float(rect + AREA_RECT_EXTENT_Z);
    const f32 u1 = psp_load_float(sp) - psp_load_float(rect + AREA_RECT_ORIGIN_X);
    const f32 w1 = psp_load_float(sp + 4) - psp_load_float(rect + AREA_RECT_ORIGIN_Z);
    const f32 u2 = (psp_load_float(sp + 8) - psp_load_float(sp)) + u1;
    const f32 w2 = (psp_load_float(sp + 12) - psp_load_float(sp + 4)) + w1;
    psp_store_float(out, u2);
    psp_store_float(out + VEC4_Z, w2);
    if (0.0f < u2 && u2 < w && 0.0f < w2 && w2 < depth) {
      const bool left = u2 < u1;
      const bool near = w2 < w1;
      const f32 fx = left ? u2 / u1 : (w - u2) / (w - u1);
      const f32 fz = near ? w2 / w1 : (depth - w2) / (depth - w1);
      const f32 k = depth / w;
      if (fx <= fz * k) {
        const f32 g = left ? u2 : w - u2;
        const f32 q = fx / (fz * k) * k;
        psp_store_float(out, left ? 0.0f : w);
        psp_store_float(out + VEC4_Z, near ? w2 - q * g : w2 + q * g);
      } else {
        const f32 g = near ? w2 : depth - w2;
        const f32 q = fz * k / fx / k;
        psp_store_float(out + VEC4_Z, near ? 0.0f : depth);
        psp_store_float(out, left ? u2 - q * g : u2 + q * g);
      }
    }
    psp_store_float(out + VEC4_Y, area_height(psp_load_u16(reg(R_S0) + GAME_ACTOR_AREA)));
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09acfe38 actor_enter_area_at_edge: a0 = actor; moves it into its destination area, onto the
// border point that the direction between the two areas' reference points names, with a forward
// speed. The eight border cases (0x09acfef0 to 0x09acff74, octants 0 to 7) take f20 = the
// width, f21 = the depth and leave x in f0 and z in f1 for the shared store 0x09acff7c; s1 holds
// the octant. 64-byte frame: the old area's point at +16 (x) and +24 (z), the new one's at +32
// and +40, ra at +44, f20 at +48, f21 at +52, s0 (the actor) at +56, s1 at +60.
constexpr kit::frame_layout ACTOR_ENTER_AREA_AT_EDGE_FRAME{
    64, {{kit::float_reg(20), 48}, {kit::float_reg(21), 52}, {R_S0, 56}, {R_S1, 60}, {R_RA, 44}}};
KIT_ENTRIES(actor_enter_area_at_edge, inner(0x09acfef0), inner(0x09acff08), inner(0x09acff14), inner(0x09acff2c),
            inner(0x09acff38), inner(0x09acff50), inner(0x09acff5c), inner(0x09acff74), inner(0x09acff7c));
KIT_BODY(actor_enter_area_at_edge) {
  KIT_BEGIN(actor_enter_area_at_edge);
  KIT_FRAME_OPEN(ACTOR_ENTER_AREA_AT_EDGE_FRAME);
  reg(R_S0) = reg(R_A0);
  psp_store_u16(reg(R_S0) + GAME_ACTOR_PREVIOUS_AREA, psp_load_u16(reg(R_S0) + GAME_ACTOR_AREA));
  psp_store_u16(reg(R_S0) + GAME_ACTOR_AREA, psp_load_u16(reg(R_S0) + GAME_ACTOR_DESTINATION_AREA));
  reg(R_A0) = word(MENU_CONTEXT_PTR);
  reg(R_A1) = reg(R_SP) + 16;
  reg(R_A2) = reg(R_SP) + 24;
  reg(R_A3) = psp_load_u16(reg(R_S0) + GAME_ACTOR_PREVIOUS_AREA);
  KIT_CALL_NOADDR(1, eboot::area_ref_point_get);
  reg(R_A0) = word(MENU_CONTEXT_PTR);
  reg(R_A1) = reg(R_SP) + 32;
  reg(R_A2) = reg(R_SP) + 40;
  reg(R_A3) = psp_load_u16(reg(R_S0) + GAME_ACTOR_AREA);
  KIT_CALL_NOADDR(2, eboot::area_ref_point_get);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = reg(R_SP) + 16;
  reg(R_A2) = reg(R_SP) + 32;
  KIT_CALL_NOADDR(3, yaw_between_points);
  {
    const u32 rect = area_rect(psp_load_u16(reg(R_S0) + GAME_ACTOR_AREA));
    guest_regs.f[20] = psp_load_float(rect + AREA_RECT_EXTENT_X);
    guest_regs.f[21] = psp_load_float(rect + AREA_RECT_EXTENT_Z);
    reg(R_S1) = kit::srl(kit::add(reg(R_V0) & 0xFFFF, 0x1000) & 0xFFFF, 13);
  }
  if (reg(R_S1) == 1) goto octant_1;
  if (reg(R_S1) == 2) goto octant_2;
  if (reg(R_S1) == 3) goto octant_3;
  if (reg(R_S1) == 4) goto octant_4;
  if (reg(R_S1) == 5) goto octant_5;
  if (reg(R_S1) == 6) goto octant_6;
  if (reg(R_S1) == 7) goto octant_7;
  KIT_LABEL(0x09acfef0);  // octant 0: the middle of the far z side
  guest_regs.f[0] = guest_regs.f[20] / 2.0f;
  guest_regs.f[1] = guest_regs.f[21];
  goto store;
octant_1:
  KIT_LABEL(0x09acff08);  // octant 1: the far corner
  guest_regs.f[0] = guest_regs.f[20];
  guest_regs.f[1] = guest_regs.f[21];
  goto store;
octant_2:
  KIT_LABEL(0x09acff14);  // octant 2: the middle of the far x side
  guest_regs.f[0] = guest_regs.f[20];
  guest_regs.f[1] = guest_regs.f[21] / 2.0f;
  goto store;
octant_3:
  KIT_LABEL(0x09acff2c);  // octant 3
  guest_regs.f[0] = guest_regs.f[20];
  guest_regs.f[1] = 0.0f;
  goto store;
octant_4:
  KIT_LABEL(0x09acff38);  // octant 4: the middle of the near z side
  guest_regs.f[0] = guest_regs.f[20] / 2.0f;
  guest_regs.f[1] = 0.0f;
  goto store;
octant_5:
  KIT_LABEL(0x09acff50);  // octant 5: the origin
  guest_regs.f[0] = 0.0f;
  guest_regs.f[1] = 0.0f;
  goto store;
octant_6:
  KIT_LABEL(0x09acff5c);  // octant 6: the middle of the near x side
  guest_regs.f[0] = 0.0f;
  guest_regs.f[1] = guest_regs.f[21] / 2.0f;
  goto store;
octant_7:
  KIT_LABEL(0x09acff74);  // octant 7
  guest_regs.f[0] = 0.0f;
  guest_regs.f[1] = guest_regs.f[21];
store:
  KIT_LABEL(0x09acff7c);
  {
    const u32 actor = reg(R_S0);
    psp_store_float(actor + GAME_ACTOR_POSITION, guest_regs.f[0]);
    psp_store_float(actor + GAME_ACTOR_POSITION_Z, guest_regs.f[1]);
    psp_store_float(actor + GAME_ACTOR_FRAME_START, guest_regs.f[0]);
    psp_store_float(actor + GAME_ACTOR_HELD_Z, guest_regs.f[1]);
    psp_store_u32(actor + GAME_ACTOR_FORWARD_SPEED, EDGE_ENTRY_SPEED);
    const f32 y = area_height(psp_load_u16(actor + GAME_ACTOR_AREA));
    psp_store_float(actor + GAME_ACTOR_FRAME_START + 4, y);
    psp_store_float(actor + GAME_ACTOR_POSITION_Y, y);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09acffd0 actor_area_route_search: a0 = actor; replaces the destination area +736 by the next
// area toward it: kept when it is next to the current area, the only exit when there is one,
// else the exit whose direction from the current area's centre deviates least from the
// destination's. Across the blocks: s0 the actor, s1 the exit list, s2 the entry, s3 the count,
// s4 the best index (signed byte, -1 none), s5 the best difference; frame as ROUTE_* says.
KIT_ENTRIES(actor_area_route_search, inner(0x09ad0058), inner(0x09ad010c), inner(0x09ad0110), inner(0x09ad01c0),
            inner(0x09ad030c), inner(0x09ad0460), inner(0x09ad0518), inner(0x09ad051c));
KIT_BODY(actor_area_route_search) {
  KIT_BEGIN(actor_area_route_search);
  KIT_FRAME_OPEN(ROUTE_FRAME);
  reg(R_S0) = reg(R_A0);
  if (psp_load_u16(reg(R_S0) + GAME_ACTOR_ROUTE_TARGET_AREA) == AREA_NONE) {
    psp_store_u16(reg(R_S0) + GAME_ACTOR_ROUTE_TARGET_AREA, psp_load_u16(reg(R_S0) + GAME_ACTOR_DESTINATION_AREA));
  }
  KIT_CALL_NOADDR(1, area_exit_list_get);
  reg(R_S1) = reg(R_V0);
  if (reg(R_S1) == 0) goto no_list;
  reg(R_S2) = 0;
  KIT_LABEL(0x09ad0058);  // the adjacency loop
  for (; reg(R_S2) < EXITS_LOOKED_AT; reg(R_S2) = reg(R_S2) + 1) {
    const u32 exit = psp_load_u16(reg(R_S1) + 2 * reg(R_S2));
    if (exit == EXIT_END) break;
    if (area_id_remap(exit) == psp_load_u16(reg(R_S0) + GAME_ACTOR_DESTINATION_AREA)) goto leave;
  }
  reg(R_A0) = reg(R_S0);
  goto centres;
no_list:
  KIT_LABEL(0x09ad010c);
  reg(R_A0) = reg(R_S0);
centres:
  KIT_LABEL(0x09ad0110);  // the centres and the second list
  store_centre(reg(R_SP) + ROUTE_CURRENT_CENTRE, psp_load_u16(reg(R_S0) + GAME_ACTOR_AREA));
  store_centre(reg(R_SP) + ROUTE_DESTINATION_CENTRE, psp_load_u16(reg(R_S0) + GAME_ACTOR_DESTINATION_AREA));
  KIT_CALL_NOADDR(2, area_exit_list_get);
  reg(R_S1) = reg(R_V0);
  reg(R_S2) = 0;
  reg(R_S3) = 0;
  KIT_LABEL(0x09ad01c0);  // the candidates: the first exits and their centres
  // A second list of 0 holds no candidates.
  for (; reg(R_S1) != 0 && reg(R_S2) < EXITS_LOOKED_AT; reg(R_S2) = reg(R_S2) + 1) {
    const u32 exit = psp_load_u16(reg(R_S1) + 2 * reg(R_S2));
    if (exit == EXIT_END) break;
    psp_store_u16(reg(R_SP) + ROUTE_AREAS + 2 * reg(R_S3), exit);
    store_centre(reg(R_SP) + ROUTE_CENTRES + 16 * reg(R_S3), exit);
    reg(R_S3) = reg(R_S3) + 1;
  }
  if (reg(R_S3) == 1) {
    psp_store_u16(reg(R_S0) + GAME_ACTOR_DESTINATION_AREA, area_id_remap(psp_load_u16(reg(R_SP) + ROUTE_AREAS)));
    goto leave;
  }
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = reg(R_SP) + ROUTE_CURRENT_CENTRE;
  reg(R_A2) = reg(R_SP) + ROUTE_DESTINATION_CENTRE;
  KIT_CALL_NOADDR(3, yaw_between_points);
  psp_store_u16(reg(R_SP) + ROUTE_TARGET_YAW, reg(R_V0) & 0xFFFF);
  reg(R_S4) = 0xFFFFFFFF;
  reg(R_S5) = 0;
  reg(R_S2) = 0;
  if (!kit::slt(0, reg(R_S3))) goto result;
  for (;;) {
    KIT_LABEL(0x09ad030c);  // the candidate scan
    if (!kit::slt(kit::sext8(reg(R_S2)), reg(R_S3))) break;
    {
      const u32 excluded = psp_load_u16(reg(R_S0) + GAME_ACTOR_PREVIOUS_AREA);
      if (excluded != AREA_NONE && area_id_remap(psp_load_u16(reg(R_SP) + ROUTE_AREAS + 2 * reg(R_S2))) == excluded) {
        goto skip;
      }
    }
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = reg(R_SP) + ROUTE_CURRENT_CENTRE;
    reg(R_A2) = reg(R_SP) + ROUTE_CENTRES + 16 * reg(R_S2);
    KIT_CALL_NOADDR(4, yaw_between_points);
    {
      const u32 sp = reg(R_SP);
      const u32 i = reg(R_S2);
      psp_store_u16(sp + ROUTE_YAWS + 2 * i, reg(R_V0) & 0xFFFF);
      u32 d = kit::sub(reg(R_V0), psp_load_u16(sp + ROUTE_TARGET_YAW)) & 0xFFFF;
      psp_store_u16(sp + ROUTE_DIFFERENCES + 2 * i, d);
      if (d >= 0x8001) {
        d = kit::sub(65536, d);
        psp_store_u16(sp + ROUTE_DIFFERENCES + 2 * i, d);
      }
      if (kit::sext8(reg(R_S4)) == 0xFFFFFFFF || d < reg(R_S5)) {
        reg(R_S5) = d;
        reg(R_S4) = i;
      }
    }
  skip:
    reg(R_S2) = kit::sext8(kit::add(reg(R_S2), 1));
  }
result:
  KIT_LABEL(0x09ad0460);  // the result
  if (kit::sext8(reg(R_S4)) != 0xFFFFFFFF) {
    const u32 area = psp_load_u16(reg(R_SP) + ROUTE_AREAS + 2 * (reg(R_S4) & 0xFF));
    if (area != EXIT_END) psp_store_u16(reg(R_S0) + GAME_ACTOR_DESTINATION_AREA, area_id_remap(area));
  }
leave:
  KIT_LABEL(0x09ad0518);
  KIT_FRAME_RELOAD_RA();
  KIT_LABEL(0x09ad051c);
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::game_task
