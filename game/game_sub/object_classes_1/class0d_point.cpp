// The class-0x0d spawn point: one case body per kind (a table of the overlay's data) places the
// point at a joint of the owner, in a joint's frame, at its feet or at a fixed place; the finish
// puts it on the ground and reports the kind's point class (kind 19 off the ground brings its
// companions instead). Game thread only.
#include "game/kit/prelude.h"

#include <bit>

#include "kit_gen/game_sub.h"

#include "game_records/eboot/game_state.h"
#include "game/game_sub/collision_map/collision_map.h"
#include "game/game_sub/managed_objects/managed_object_base.h"
#include "game/game_sub/object_classes_1/class0d_point_steps.h"
#include "game/game_sub/object_classes_1/managed_object_0d.h"
#include "game_records/eboot/globals.h"
#include "game_records/game_sub/globals.h"
#include "game_records/eboot/game_actor.h"

namespace game::game_sub {
namespace {

namespace pts = class0d_points;
using namespace class0d;

constexpr u32 OWNER_KIND_OFFSET_COUNT = 10;
constexpr u32 KIND_WITH_COMPANIONS = 19, COMPANION_KIND = 10, SECOND_KIND = 14, SECOND_POINT = 14;
constexpr u32 FLAG_RESTORE = 4;
// The point routine's 432-byte frame: the offset v +0, the companion point +16, s0 (point) to
// s5 (ground flags) +400 to +420, ra +424.
constexpr u32 PP_FRAME = 432, PP_V = 0, PP_COMPANION = 16, PP_RA = 424;

u32 point() { return kit::reg(R_S0); }
u32 entity() { return kit::reg(R_S1); }
f32 base() { return psp_load_float(entity() + GAME_ACTOR_GROUND_HEIGHT); }
void add_to_point(const f32 v[3]) {
  for (u32 k = 0; k < 3; ++k) psp_store_float(point() + 4 * k, psp_load_float(point() + 4 * k) + v[k]);
}
void add_yaw_offset(f32 ox, f32 oy, f32 oz) {
  f32 v[3];
  pts::yaw_offset(entity(), ox, oy, oz, v);
  add_to_point(v);
}
// The point at row 3 of the joint frame at m plus the frame offset of v, w from row 3.
void frame_point(u32 m, f32 ox, f32 oy, f32 oz) {
  f32 v[3];
  pts::frame_offset(m, ox, oy, oz, v);
  for (u32 k = 0; k < 3; ++k) psp_store_float(point() + 4 * k, psp_load_float(m + 48 + 4 * k) + v[k]);
  psp_store_u32(point() + 12, psp_load_u32(m + 60));
}
void feet_point() {
  psp_store_float(point(), psp_load_float(entity() + GAME_ACTOR_POSITION));
  psp_store_float(point() + 4, base());
  psp_store_float(point() + 8, psp_load_float(entity() + GAME_ACTOR_POSITION + 8));
}
void set_v(f32 x, f32 y, f32 z) {
  const u32 v = kit::reg(R_SP) + PP_V;
  psp_store_float(v, x);
  psp_store_float(v + 4, y);
  psp_store_float(v + 8, z);
  psp_store_float(v + 12, 0.0f);
}

}  // namespace

// 0x09c729f0 class0d_point_position: a0 the point (16 bytes, written), a1 the entity, a2 the
// point index (s16), a3 the kind (low byte), t0 an offset vector or 0, t1 the ground flags; v0
// the point class (s16). The kind's case body through the table at 0x09cf9fb0; every body ends
// in the finish. 432-byte frame: the offset v +0, the companion point +16, s0 (point) +400, s1
// (entity) +404, s2 (point index) +408, s3 (kind) +412, s4 (offset pointer) +416, s5 (ground
// flags) +420, ra +424.
constexpr kit::frame_layout CLASS0D_POINT_POSITION_FRAME{
    PP_FRAME, {{R_S0, 400}, {R_S1, 404}, {R_S2, 408}, {R_S3, 412}, {R_S4, 416}, {R_S5, 420}, {R_RA, PP_RA}}};
KIT_ENTRIES(class0d_point_position, inner(0x09c72a50), inner(0x09c72aa4), inner(0x09c72b78), inner(0x09c72c64),
            inner(0x09c72c78), inner(0x09c72d50), inner(0x09c72e04), inner(0x09c72e1c), inner(0x09c72eb0),
            inner(0x09c72fd4), inner(0x09c730ac), inner(0x09c730ec), inner(0x09c73134), inner(0x09c73184),
            inner(0x09c731d0), inner(0x09c73218), inner(0x09c7325c), inner(0x09c732ac), inner(0x09c732b0),
            inner(0x09c732e4), inner(0x09c73328), inner(0x09c733a8), inner(0x09c733bc), inner(0x09c73450),
            inner(0x09c73518), inner(0x09c7359c), inner(0x09c73650), inner(0x09c7369c), inner(0x09c736c0),
            inner(0x09c73798), inner(0x09c7379c));
KIT_BODY(class0d_point_position) {
  KIT_BEGIN(class0d_point_position);
  KIT_FRAME_OPEN(CLASS0D_POINT_POSITION_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_S2) = kit::sext16(reg(R_A2));
  reg(R_S3) = reg(R_A3) & 0xFF;
  reg(R_S4) = reg(R_T0);
  reg(R_S5) = reg(R_T1);
  if (reg(R_S3) < MANAGED_OBJECT0D_KINDS) KIT_JUMP(psp_load_u32(CLASS0D_POINT_POINT_CASES + 4 * reg(R_S3)));
  goto finish;

  KIT_LABEL(0x09c72a50);  // the joint, moved by the caller's offset in the joint's frame
  KIT_CALL_NOADDR_WITH(1, eboot::model_joint_position_get, reg(R_S1), reg(R_S0), reg(R_S2));
  if (reg(R_S4) == 0) goto finish;
  KIT_CALL_NOADDR_WITH(2, eboot::actor_joint_plus208, reg(R_S1), reg(R_S2));
  {
    f32 v[3];
    pts::frame_offset(reg(R_V0), psp_load_float(reg(R_S4)), psp_load_float(reg(R_S4) + 4),
                      psp_load_float(reg(R_S4) + 8), v);
    add_to_point(v);
  }
  goto finish;

  KIT_LABEL(0x09c72aa4);  // the joint, low and behind
  KIT_CALL_NOADDR_WITH(3, eboot::model_joint_position_get, reg(R_S1), reg(R_S0), reg(R_S2));
  add_yaw_offset(0.0f, -19.0f, -13.0f);
  goto finish;

  KIT_LABEL(0x09c72b78);  // the feet, ahead in motion 19
  feet_point();
  if (psp_load_u16(entity() + GAME_ACTOR_MOTION_ID) == 19) add_yaw_offset(0.0f, 0.0f, 50.0f);
  goto finish;

  KIT_LABEL(0x09c72c64);  // the joint
  KIT_CALL_NOADDR_WITH(4, eboot::model_joint_position_get, reg(R_S1), reg(R_S0), reg(R_S2));
  goto finish;

  KIT_LABEL(0x09c72c78);  // the joint on the ground, 20 ahead
  KIT_CALL_NOADDR_WITH(5, eboot::model_joint_position_get, reg(R_S1), reg(R_S0), reg(R_S2));
  psp_store_float(point() + 4, base());
  add_yaw_offset(0.0f, 0.0f, 20.0f);
  goto finish;

frame_floor50:
  KIT_LABEL(0x09c72d50);  // in the joint's frame, dropped onto a floor within 50
  KIT_CALL_NOADDR_WITH(6, eboot::actor_joint_plus208, reg(R_S1), reg(R_S2));
  frame_point(reg(R_V0), 44.0f, 0.0f, 123.0f);
  KIT_CALL_NOADDR_WITH(7, collision_floor_height_below, psp_load_u32(COLLISION_MAP_PTR), reg(R_S0));
  if (psp_load_float(point() + 4) < guest_regs.f[0] + 50.0f) psp_store_float(point() + 4, guest_regs.f[0]);
  goto finish;

  KIT_LABEL(0x09c72e04);  // the joint on the ground
  KIT_CALL_NOADDR_WITH(8, eboot::model_joint_position_get, reg(R_S1), reg(R_S0), reg(R_S2));
  psp_store_float(point() + 4, base());
  goto finish;

  KIT_LABEL(0x09c72e1c);  // in the joint's frame, on the floor
  KIT_CALL_NOADDR_WITH(9, eboot::actor_joint_plus208, reg(R_S1), reg(R_S2));
  frame_point(reg(R_V0), 44.0f, 0.0f, 123.0f);
  KIT_CALL_NOADDR_WITH(10, collision_floor_height_below, psp_load_u32(COLLISION_MAP_PTR), reg(R_S0));
  psp_store_float(point() + 4, guest_regs.f[0]);
  goto finish;

  KIT_LABEL(0x09c72eb0);  // 50 behind the joint (life state 1) or the feet
  if (psp_load_u8(entity() + GAME_ACTOR_CATEGORY) == 1) {
    KIT_CALL_NOADDR_WITH(11, eboot::model_joint_position_get, reg(R_S1), reg(R_S0), reg(R_S2));
  } else {
    feet_point();
    psp_store_float(point() + 12, 0.0f);
  }
  add_yaw_offset(0.0f, 0.0f, -50.0f);
  goto finish;

  KIT_LABEL(0x09c72fd4);  // the joint on the ground, 25 behind
  KIT_CALL_NOADDR_WITH(12, eboot::model_joint_position_get, reg(R_S1), reg(R_S0), reg(R_S2));
  psp_store_float(point() + 4, base());
  add_yaw_offset(0.0f, 0.0f, -25.0f);
  goto finish;

  KIT_LABEL(0x09c730ac);  // the frame offset: the caller's, or by the owner's kind
  if (reg(R_S4) != 0) {
    for (u32 k = 0; k < 16; k += 4) psp_store_u32(reg(R_SP) + PP_V + k, psp_load_u32(reg(R_S4) + k));
    goto frame_offset;
  }
  {
    const u32 ek = psp_load_u8(entity() + GAME_ACTOR_KIND_BYTE);
    if (ek < OWNER_KIND_OFFSET_COUNT) KIT_JUMP(psp_load_u32(OWNER_KIND_OFFSETS + 4 * ek));
  }
  goto offset_zero;

  KIT_LABEL(0x09c730ec);  // offset block a
  set_v(10.0f, -2.0f, 190.0f);
  goto frame_offset;
  KIT_LABEL(0x09c73134);  // offset block b
  set_v(std::bit_cast<f32>(0xC09CCCCDu), std::bit_cast<f32>(0xBF333333u), 90.0f);
  goto frame_offset;
  KIT_LABEL(0x09c73184);  // offset block c
  set_v(std::bit_cast<f32>(0xC0F9999Au), -10.0f, 220.0f);
  goto frame_offset;
  KIT_LABEL(0x09c731d0);  // offset block d
  set_v(-5.0f, -20.0f, 155.0f);
  goto frame_offset;
  KIT_LABEL(0x09c73218);  // offset block e
  set_v(0.0f, -50.0f, 180.0f);
  goto frame_offset;
  KIT_LABEL(0x09c7325c);  // offset block f
  set_v(std::bit_cast<f32>(0xC09CCCCDu), std::bit_cast<f32>(0xBF333333u), 90.0f);
  goto frame_offset;
  KIT_LABEL(0x09c732ac);  // offset block g
  set_v(0.0f, 0.0f, 0.0f);
  goto frame_offset;
offset_zero:
  KIT_LABEL(0x09c732b0);  // no offset for the other owner kinds
  set_v(0.0f, 0.0f, 0.0f);
frame_offset:
  KIT_LABEL(0x09c732e4);  // in the joint's frame at v
  KIT_CALL_NOADDR_WITH(13, eboot::actor_joint_plus208, reg(R_S1), reg(R_S2));
  frame_point(reg(R_V0), psp_load_float(reg(R_SP) + PP_V), psp_load_float(reg(R_SP) + PP_V + 4),
              psp_load_float(reg(R_SP) + PP_V + 8));
  goto finish;

  KIT_LABEL(0x09c73328);  // in the joint's frame, close to the joint
  KIT_CALL_NOADDR_WITH(14, eboot::actor_joint_plus208, reg(R_S1), reg(R_S2));
  frame_point(reg(R_V0), 0.0f, -2.0f, 16.0f);
  goto finish;

  KIT_LABEL(0x09c733a8);  // the joint, the second entry
  KIT_CALL_NOADDR_WITH(15, eboot::model_joint_position_get, reg(R_S1), reg(R_S0), reg(R_S2));
  goto finish;

  KIT_LABEL(0x09c733bc);  // in the joint's frame on the ground
  KIT_CALL_NOADDR_WITH(16, eboot::actor_joint_plus208, reg(R_S1), reg(R_S2));
  {
    f32 v[3];
    pts::frame_offset(reg(R_V0), -5.0f, 0.0f, 50.0f, v);
    psp_store_float(point(), psp_load_float(reg(R_V0) + 48) + v[0]);
    psp_store_float(point() + 4, base());
    psp_store_float(point() + 8, psp_load_float(reg(R_V0) + 56) + v[2]);
  }
  goto finish;

  KIT_LABEL(0x09c73450);  // the owner's position, 125 ahead
  for (u32 k = 0; k < 16; k += 4) psp_store_u32(point() + k, psp_load_u32(entity() + GAME_ACTOR_POSITION + k));
  add_yaw_offset(0.0f, 0.0f, 125.0f);
  goto finish;

  KIT_LABEL(0x09c73518);  // in the joint's frame, to the side
  KIT_CALL_NOADDR_WITH(17, eboot::actor_joint_plus208, reg(R_S1), reg(R_S2));
  frame_point(reg(R_V0), 5.0f, -15.0f, 10.0f);
  goto finish;

  KIT_LABEL(0x09c7359c);  // as the drop within 50
  goto frame_floor50;

  KIT_LABEL(0x09c73650);  // a fixed place
  psp_store_u32(point(), 0x465218EC);
  psp_store_u32(point() + 4, 0x428C0000);
  psp_store_u32(point() + 8, 0x4660918F);
  psp_store_u32(point() + 12, 0);
  goto finish;

  KIT_LABEL(0x09c7369c);  // the joint, 90 above the ground
  KIT_CALL_NOADDR_WITH(18, eboot::model_joint_position_get, reg(R_S1), reg(R_S0), reg(R_S2));
  psp_store_float(point() + 4, base() + 90.0f);
  goto finish;

  KIT_LABEL(0x09c736c0);  // the feet, 130 ahead
  {
    f32 v[3];
    pts::yaw_offset(entity(), 0.0f, 0.0f, 130.0f, v);
    psp_store_float(point(), psp_load_float(entity() + GAME_ACTOR_POSITION) + v[0]);
    psp_store_float(point() + 4, base());
    psp_store_float(point() + 8, psp_load_float(entity() + GAME_ACTOR_POSITION + 8) + v[2]);
  }
  goto finish;

  KIT_LABEL(0x09c73798);  // the point as the caller gave it
finish:
  reg(R_A3) = reg(R_S5);
  KIT_LABEL(0x09c7379c);  // the ground check; a3 the ground flags
  reg(R_A0) = reg(R_S1);
  reg(R_A1) = reg(R_S0);
  reg(R_A2) = reg(R_S3);
  KIT_CALL_NOADDR(19, class0d_point_ground_snap);
  reg(R_V0) = kit::sext16(reg(R_V0));
  if (reg(R_S3) == KIND_WITH_COMPANIONS && reg(R_V0) == 0) {
    {
      const u32 v = reg(R_SP) + PP_COMPANION;
      psp_store_float(v, psp_load_float(point()));
      psp_store_float(v + 4, psp_load_float(point() + 4) + 20.0f);
      psp_store_float(v + 8, psp_load_float(point() + 8));
      psp_store_u32(v + 12, psp_load_u32(point() + 12));
    }
    reg(R_A0) = reg(R_SP) + PP_COMPANION;
    reg(R_A1) = psp_load_u16(entity() + GAME_ACTOR_YAW);
    reg(R_A2) = COMPANION_KIND;
    reg(R_A3) = 0;
    guest_regs.f[12] = std::bit_cast<f32>(0x3ECCCCCDu);
    KIT_CALL_NOADDR(20, spawn_class11_at_position);
    reg(R_A0) = reg(R_S1);
    reg(R_A1) = SECOND_POINT;
    reg(R_A2) = SECOND_KIND;
    reg(R_A3) = 0;
    reg(R_T0) = 0;
    guest_regs.f[12] = 1.0f;
    KIT_CALL_NOADDR(21, spawn_class0d_at_entity);
    reg(R_V0) = 0;
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09c725b8 class0d_point_ground_snap: a0 the entity or 0, a1 the point, a2 the kind, a3 the
// ground flags; v0 the kind's point class when the point is on the ground (then 5 above it),
// else 0 (flag bit 2 restores the caller's point). A kind of class 0 leaves the point. 48-byte
// frame: the saved point +0, the floor +16, s0 (point) +20, s1 (class) +24, s2 (flags) +28, ra +44.
constexpr kit::frame_layout CLASS0D_POINT_GROUND_SNAP_FRAME{48, {{R_S0, 20}, {R_S1, 24}, {R_S2, 28}, {R_RA, 44}}};
KIT_ENTRIES(class0d_point_ground_snap);
KIT_BODY(class0d_point_ground_snap) {
  KIT_BEGIN(class0d_point_ground_snap);
  KIT_FRAME_OPEN(CLASS0D_POINT_GROUND_SNAP_FRAME);
  reg(R_S0) = reg(R_A1);
  reg(R_S2) = reg(R_A3);
  for (u32 k = 0; k < 16; k += 4) psp_store_u32(reg(R_SP) + k, psp_load_u32(reg(R_S0) + k));
  reg(R_S1) = kit::sext16(psp_load_u16(POINT_CLASSES + 2 * (reg(R_A2) & 0xFF)));
  if (reg(R_S1) == 0) {
    reg(R_V0) = 0;
    goto done;
  }
  if (reg(R_A0) != 0) psp_store_float(reg(R_S0) + 4, psp_load_float(reg(R_A0) + GAME_ACTOR_GROUND_HEIGHT));
  reg(R_A0) = psp_load_u32(COLLISION_MAP_PTR);
  reg(R_A1) = reg(R_SP) + 16;
  reg(R_A2) = reg(R_S0);
  KIT_CALL_NOADDR(1, collision_floor_height_at);
  {
    const f32 y = psp_load_float(reg(R_S0) + 4), floor = psp_load_float(reg(R_SP) + 16);
    if ((reg(R_V0) & 0xFF) != 0 && !(floor < y - 18.0f)) {
      psp_store_float(reg(R_S0) + 4, floor + 5.0f);
      reg(R_V0) = reg(R_S1);
      goto done;
    }
    const u32 type = psp_load_u8(AREA_GROUPS + psp_load_u16(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_AREA_ID));
    if (type == 10 || type == 14) {
      psp_store_float(reg(R_S0) + 4, y + 5.0f);
      reg(R_V0) = reg(R_S1);
      goto done;
    }
  }
  if ((reg(R_S2) & FLAG_RESTORE) != 0) {
    for (u32 k = 0; k < 16; k += 4) psp_store_u32(reg(R_S0) + k, psp_load_u32(reg(R_SP) + k));
  }
  reg(R_V0) = 0;
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_sub
