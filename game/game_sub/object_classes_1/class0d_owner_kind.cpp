// The class-0x0d spawn point and set-up for the spawners whose effects depend on the owner's
// kind: both branch on the effect kind and then on the owner's kind byte. The set-up chooses
// the size, may start a companion task object and turns two kinds by a joint's axis. Game
// thread only.
#include "game/kit/prelude.h"

#include <bit>
#include <initializer_list>

#include "kit_gen/game_sub.h"

#include "game_records/eboot/game_state.h"
#include "game/game_sub/managed_objects/managed_object_base.h"
#include "game/game_sub/object_classes_1/class0d_point_steps.h"
#include "game/game_sub/object_classes_1/managed_object_0d.h"
#include "game_records/eboot/globals.h"
#include "game_records/game_sub/managed_object.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/vec4.h"

namespace game::game_sub {
namespace {

namespace pts = class0d_points;
using namespace class0d;

constexpr f32 JITTER = std::bit_cast<f32>(0x3CA3D70Au);  // 0.02

bool in(u32 v, std::initializer_list<u32> set) {
  for (u32 s : set) {
    if (s == v) return true;
  }
  return false;
}
u32 owner_kind() { return psp_load_u8(kit::reg(R_S1) + GAME_ACTOR_KIND_BYTE); }
f32 owner_size() { return psp_load_float(kit::reg(R_S1) + GAME_ACTOR_SIZE); }
f32 base() { return psp_load_float(kit::reg(R_S1) + GAME_ACTOR_GROUND_HEIGHT); }
bool bound_owner_kind(u32 ek) {
  const bool bit = (psp_load_u32(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_FLAGS) & 1) != 0;
  return ek == (bit ? 1u : 10u);
}
void point_y_base() { psp_store_float(kit::reg(R_S0) + VEC4_Y, base()); }
void add_yaw_offset(f32 ox, f32 oy, f32 oz) {
  f32 v[3];
  pts::yaw_offset(kit::reg(R_S1), ox, oy, oz, v);
  for (u32 k = 0; k < 3; ++k) psp_store_float(kit::reg(R_S0) + 4 * k, psp_load_float(kit::reg(R_S0) + 4 * k) + v[k]);
}
// x, y, z of the point = row 3 of the frame at m plus the frame offset of v.
void frame_row3_plus(u32 m, f32 ox, f32 oy, f32 oz) {
  f32 v[3];
  pts::frame_offset(m, ox, oy, oz, v);
  for (u32 k = 0; k < 3; ++k) psp_store_float(kit::reg(R_S0) + 4 * k, psp_load_float(m + 48 + 4 * k) + v[k]);
}
void set_size(f32 s) { psp_store_float(kit::reg(R_S0) + MANAGED_OBJECT0D_SIZE, s); }

}  // namespace

// 0x09c74448 class0d_point_position_by_owner_kind: a0 the point (written), a1 the owner, a2 the
// point index p (s16), a3 the kind (low byte); the point by the kind and the owner's kind, then
// the ground snap; v0 its point class (s16). 48-byte frame: the second point or the kept offset
// +0, s0 (point) +16, s1 (owner) +20, s2 (p) +24, s3 (kind) +28, ra +32.
constexpr kit::frame_layout CLASS0D_POINT_POSITION_BY_OWNER_KIND_FRAME{
    48, {{R_S0, 16}, {R_S1, 20}, {R_S2, 24}, {R_S3, 28}, {R_RA, 32}}};
KIT_ENTRIES(class0d_point_position_by_owner_kind);
KIT_BODY(class0d_point_position_by_owner_kind) {
  KIT_BEGIN(class0d_point_position_by_owner_kind);
  KIT_FRAME_OPEN(CLASS0D_POINT_POSITION_BY_OWNER_KIND_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_S2) = kit::sext16(reg(R_A2));
  reg(R_S3) = reg(R_A3) & 0xFF;
  if (reg(R_S3) == 0) {
    KIT_CALL_NOADDR_WITH(1, eboot::model_joint_position_get, reg(R_S1), reg(R_S0), reg(R_S2));
    point_y_base();
    if (owner_kind() == 18) {
      add_yaw_offset(0.0f, 0.0f, -20.0f);
    } else if (in(owner_kind(), {25, 70, 12})) {
      add_yaw_offset(0.0f, 0.0f, -10.0f);
    }
  } else if (reg(R_S3) == 3) {
    if (in(owner_kind(), {32, 68, 5, 4}) && kit::as_signed(reg(R_S2)) == 17) {
      KIT_CALL_NOADDR_WITH(2, eboot::model_joint_position_get, reg(R_S1), reg(R_S0), 17);
      KIT_CALL_NOADDR_WITH(3, eboot::model_joint_position_get, reg(R_S1), reg(R_SP), 14);
      for (u32 k = 0; k < 12; k += 4) {
        psp_store_float(reg(R_S0) + k, (psp_load_float(reg(R_S0) + k) + psp_load_float(reg(R_SP) + k)) * 0.5f);
      }
      point_y_base();
    } else {
      KIT_CALL_NOADDR_WITH(4, eboot::model_joint_position_get, reg(R_S1), reg(R_S0), reg(R_S2));
      point_y_base();
      if (in(owner_kind(), {23, 9})) {
        KIT_CALL_NOADDR_WITH(5, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
        add_yaw_offset(static_cast<f32>(kit::as_signed(kit::sub(reg(R_V0) & 0x3FF, 512))) * JITTER, 0.0f, 0.0f);
      }
    }
  } else if (reg(R_S3) == 6) {
    if (in(owner_kind(), {25, 70, 12})) {
      psp_store_float(reg(R_S0), psp_load_float(reg(R_S1) + GAME_ACTOR_POSITION));
      point_y_base();
      psp_store_float(reg(R_S0) + VEC4_Z, psp_load_float(reg(R_S1) + GAME_ACTOR_POSITION + 8));
    } else {
      KIT_CALL_NOADDR_WITH(6, eboot::model_joint_position_get, reg(R_S1), reg(R_S0), reg(R_S2));
      point_y_base();
    }
  } else if (reg(R_S3) == 7) {
    if (in(owner_kind(), {22, 47, 17})) {
      KIT_CALL_NOADDR_WITH(7, eboot::actor_joint_plus208, reg(R_S1), reg(R_S2));
      {
        f32 v[3];
        pts::frame_offset(reg(R_V0), 100.0f, 0.0f, 0.0f, v);
        for (u32 k = 0; k < 3; ++k) psp_store_float(reg(R_SP) + 4 * k, v[k]);
      }
      KIT_CALL_NOADDR_WITH(8, eboot::model_joint_position_get, reg(R_S1), reg(R_S0), reg(R_S2));
      point_y_base();
      psp_store_float(reg(R_S0), psp_load_float(reg(R_S0)) + psp_load_float(reg(R_SP)));
      psp_store_float(reg(R_S0) + VEC4_Z, psp_load_float(reg(R_S0) + VEC4_Z) + psp_load_float(reg(R_SP) + 8));
    } else {
      KIT_CALL_NOADDR_WITH(9, eboot::model_joint_position_get, reg(R_S1), reg(R_S0), reg(R_S2));
      if (!in(owner_kind(), {23, 9})) point_y_base();
    }
  } else if (reg(R_S3) == 19 || reg(R_S3) == 40) {
    KIT_CALL_NOADDR_WITH(10, eboot::model_joint_position_get, reg(R_S1), reg(R_S0), reg(R_S2));
    point_y_base();
  } else if (reg(R_S3) == 20) {
    KIT_CALL_NOADDR_WITH(11, eboot::model_joint_position_get, reg(R_S1), reg(R_S0), reg(R_S2));
    point_y_base();
    if (in(owner_kind(), {25, 70, 12})) add_yaw_offset(0.0f, 0.0f, -10.0f);
  } else if (reg(R_S3) == 28) {
    if (bound_owner_kind(owner_kind())) {
      KIT_CALL_NOADDR_WITH(12, eboot::actor_joint_plus208, reg(R_S1), reg(R_S2));
      frame_row3_plus(reg(R_V0), 0.0f, 0.0f, 15.0f);
    }
  } else if (reg(R_S3) == 30) {
    KIT_CALL_NOADDR_WITH(13, eboot::actor_joint_plus208, reg(R_S1), reg(R_S2));
    frame_row3_plus(reg(R_V0), 0.0f, -14.0f, 45.0f);
  } else if (reg(R_S3) == 32) {
    KIT_CALL_NOADDR_WITH(14, eboot::actor_joint_plus208, reg(R_S1), reg(R_S2));
    frame_row3_plus(reg(R_V0), std::bit_cast<f32>(0x4268CCCDu), 0.0f, -474.0f);
    point_y_base();
  }
  reg(R_A0) = reg(R_S1);
  reg(R_A1) = reg(R_S0);
  reg(R_A2) = reg(R_S3);
  reg(R_A3) = 0;
  KIT_CALL_NOADDR(15, class0d_point_ground_snap);
  reg(R_V0) = kit::sext16(reg(R_V0));
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09c73858 class0d_setup_by_owner_kind: a0 the object, a1 the owner, a2 the point index p
// (s16), a3 the kind; the kind, the owner's yaw and the owner, then the size by the kind and
// the owner's kind, the task-object companions of kinds 7, 19 and 40, and the joint yaw of
// kinds 28 and 30. 32-byte frame: s0 (object) +0, s1 (owner) +4, s2 (p) +8, s3 (kind) +12,
// ra +16.
constexpr kit::frame_layout CLASS0D_SETUP_BY_OWNER_KIND_FRAME{
    32, {{R_S0, 0}, {R_S1, 4}, {R_S2, 8}, {R_S3, 12}, {R_RA, 16}}};
KIT_ENTRIES(class0d_setup_by_owner_kind);
KIT_BODY(class0d_setup_by_owner_kind) {
  KIT_BEGIN(class0d_setup_by_owner_kind);
  KIT_FRAME_OPEN(CLASS0D_SETUP_BY_OWNER_KIND_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_S2) = kit::sext16(reg(R_A2));
  reg(R_S3) = reg(R_A3) & 0xFF;
  psp_store_u8(reg(R_S0) + MANAGED_OBJECT_VARIANT, reg(R_S3));
  psp_store_u16(reg(R_S0) + MANAGED_OBJECT0D_YAW, psp_load_u32(reg(R_S1) + GAME_ACTOR_YAW));
  psp_store_u32(reg(R_S0) + MANAGED_OBJECT_OWNER, reg(R_S1));
  if (reg(R_S3) == 0) {
    const u32 ek = owner_kind();
    if (in(ek, {31, 30, 28, 27, 13, 35, 16})) {
      set_size(2.0f * owner_size());
    } else if (ek == 18) {
      set_size(0.5f * owner_size());
    } else if (in(ek, {25, 70, 12})) {
      set_size(4.0f * owner_size());
    } else {
      set_size(1.0f);
    }
  } else if (reg(R_S3) == 3) {
    const u32 ek = owner_kind();
    if (in(ek, {62, 61, 89, 53, 85, 52, 84, 51, 33, 69, 3, 44, 26, 43, 14, 45, 15, 25, 70, 12})) {
      set_size(owner_size());
    } else if (in(ek, {23, 9})) {
      set_size(2.0f * owner_size());
    } else if (!in(ek, {32, 68, 5, 4})) {
      set_size(1.0f);
    }
  } else if (reg(R_S3) == 6) {
    const u32 ek = owner_kind();
    if (ek == 18) {
      set_size(owner_size());
    } else if (in(ek, {25, 70, 12})) {
      set_size(2.0f * owner_size());
    } else if (in(ek, {78, 40, 46, 21, 39, 20, 47, 17, 45, 15, 44, 26, 43, 14, 49, 41, 11, 38, 6, 37, 42, 1})) {
      set_size(std::bit_cast<f32>(0x3FA66666u) * owner_size());
    } else {
      set_size(1.0f);
    }
  } else if (reg(R_S3) == 7) {
    if (in(owner_kind(), {39, 20, 37, 42, 1, 49, 41, 11, 44, 26, 43, 14, 45, 15, 22, 47, 17})) {
      set_size(owner_size());
      if (kit::as_signed(reg(R_S2)) == 2) {
        reg(R_A0) = owner_kind();
        KIT_CALL_NOADDR(1, kind_in_set_a);
        reg(R_A2) = (reg(R_V0) & 0xFF) == 1 ? 47 : 14;
        reg(R_A0) = psp_load_u32(TASK_OBJECT_MANAGER_PTR);
        reg(R_A1) = reg(R_S0);
        KIT_CALL_NOADDR(2, game_task::spawn_task_object_03);
      }
    } else if (owner_kind() == 18) {
      set_size((kit::as_signed(reg(R_S2)) == 0 ? 2.0f : 0.5f) * owner_size());
    } else if (in(owner_kind(), {23, 9})) {
      set_size(0.5f * owner_size());
    } else if (in(owner_kind(), {25, 70, 12, 32, 68, 5, 4})) {
      set_size(owner_size());
    } else {
      set_size(1.0f);
    }
  } else if (reg(R_S3) == 19 || reg(R_S3) == 40 || reg(R_S3) == 20) {
    // Kinds 19 and 40 choose a size of their own that the kind-20 row below always replaces;
    // only their companion of owner kinds 50 and 7 is left of it.
    if (reg(R_S3) != 20 && in(owner_kind(), {50, 7})) {
      reg(R_A0) = psp_load_u32(TASK_OBJECT_MANAGER_PTR);
      reg(R_A1) = reg(R_S0);
      reg(R_A2) = 80;
      KIT_CALL_NOADDR(3, game_task::spawn_task_object_em07_d);
    }
    set_size(in(owner_kind(), {25, 70, 12}) ? 5.0f * owner_size() : 1.0f);
  } else if (reg(R_S3) == 28 || reg(R_S3) == 30) {
    if (reg(R_S3) == 30 || bound_owner_kind(owner_kind())) {
      KIT_CALL_NOADDR_WITH(4, eboot::actor_joint_plus208, reg(R_S1), reg(R_S2));
      psp_store_u16(reg(R_S0) + MANAGED_OBJECT0D_YAW, pts::joint_axis_yaw(reg(R_V0), reg(R_S3) == 30 ? 0xFFFFC000 : 0x4000));
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_sub
