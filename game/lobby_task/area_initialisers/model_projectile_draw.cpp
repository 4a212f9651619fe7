// The lobby model projectile's drawing: a flight's mesh group spun in its orientation, with a
// variant's subset of the group's materials and one trail effect behind it per drawn frame, or
// the joint burst's camera-facing billboard; and the arc tangent and square root the trail
// uses. Only with the CPU token.
#include "game/kit/prelude.h"

#include <bit>
#include <cmath>

#include "kit_gen/lobby_task.h"

#include "game/eboot/model_world/matrix.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/model_instance.h"
#include "game_records/eboot/model_material.h"
#include "game/lobby_task/area_initialisers/scene_object.h"
#include "game_records/eboot/camera.h"
#include "game_records/lobby_task/lobby_model_projectile.h"

namespace game::lobby_task {

namespace {

namespace mm = eboot::model_math;

constexpr u32 STRAIGHT = 0;
constexpr u32 ARC = 1;
constexpr u32 BURST = 2;
constexpr u32 TRAIL_VARIANT = 2;
constexpr f32 TWO_PI = std::bit_cast<f32>(0x40C90FDBu);

u32 variant(u32 self) { return psp_load_u8(self + MANAGED_OBJECT_VARIANT); }
u32 group(u32 self) { return psp_load_u16(self + LOBBY_MODEL_PROJECTILE_MESH_GROUP); }
u32 model(u32 self) { return psp_load_u32(self + MANAGED_OBJECT_MODEL); }
f32 fl(u32 self, u32 offset) { return psp_load_float(self + offset); }
// An angle in radians as 16-bit angle units, rounded half up and truncated toward zero.
u32 angle16(f32 radians) { return kit::trunc_w(radians * 65536.0f / TWO_PI + 0.5f) & 0xFFFF; }

}  // namespace

// The mesh group of the projectile in s0 at full alpha and white second colour.
#define MODEL_PROJECTILE_WHITE(N)                               \
  do {                                                          \
    kit::reg(R_A0) = model(kit::reg(R_S0));                     \
    kit::reg(R_A1) = group(kit::reg(R_S0));                     \
    kit::reg(R_A2) = 255;                                       \
    KIT_CALL_NOADDR(N##0, eboot::model_part_alpha_set);         \
    kit::reg(R_A0) = model(kit::reg(R_S0));                     \
    kit::reg(R_A1) = group(kit::reg(R_S0));                     \
    kit::reg(R_A2) = 255;                                       \
    kit::reg(R_A3) = 255;                                       \
    kit::reg(R_T0) = 255;                                       \
    KIT_CALL_NOADDR(N##1, eboot::model_part_color2_set);        \
  } while (0)

// 0x09af4bb0 model_projectile_draw: a0 object (a1 its node, not read); the flights' mesh or the
// burst's billboard; any other variant draws nothing. 16-byte frame: ra +12.
constexpr kit::frame_layout MODEL_PROJECTILE_DRAW_FRAME{16, {{R_RA, 12}}};
KIT_ENTRIES(model_projectile_draw);
KIT_BODY(model_projectile_draw) {
  KIT_BEGIN(model_projectile_draw);
  KIT_FRAME_OPEN(MODEL_PROJECTILE_DRAW_FRAME);
  if (variant(kit::reg(R_A0)) == STRAIGHT || variant(kit::reg(R_A0)) == ARC) {
    KIT_CALL_NOADDR(1, model_projectile_draw_mesh);
  } else if (variant(kit::reg(R_A0)) == BURST) {
    KIT_CALL_NOADDR(2, model_projectile_draw_billboard);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09af4c08 model_projectile_draw_mesh: a0 object; the orientation spun about z at the
// position, the group's first material shown (the arc flight also its third), then a trail
// effect behind it. 96-byte frame: the matrix +0, the trail's position +64, s0 (object) +80,
// s1 (the material count, then the trail's yaw) +84, ra +88.
constexpr kit::frame_layout MODEL_PROJECTILE_DRAW_MESH_FRAME{96, {{R_S0, 80}, {R_S1, 84}, {R_RA, 88}}};
KIT_ENTRIES(model_projectile_draw_mesh);
KIT_BODY(model_projectile_draw_mesh) {
  KIT_BEGIN(model_projectile_draw_mesh);
  KIT_FRAME_OPEN(MODEL_PROJECTILE_DRAW_MESH_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  {
    const u32 self = kit::reg(R_S0);
    const mm::mat4 m = mm::load(self + LOBBY_MODEL_PROJECTILE_ORIENTATION);
    const mm::mat4 r = mm::rot_z(fl(self, LOBBY_MODEL_PROJECTILE_SPIN));
    mm::mat4 w = m;
    for (u32 i = 0; i < 3; ++i)
      for (u32 j = 0; j < 3; ++j) w.at(i, j) = r.at(i, 0) * m.at(0, j) + r.at(i, 1) * m.at(1, j) + r.at(i, 2) * m.at(2, j);
    for (u32 j = 0; j < 3; ++j) w.at(3, j) = fl(self, MANAGED_OBJECT_POSITION + 4 * j);
    mm::store(kit::reg(R_SP), w);
  }
  kit::reg(R_A0) = kit::reg(R_SP);
  kit::reg(R_A1) = model(kit::reg(R_S0)) + MODEL_INSTANCE_SCALE;
  KIT_CALL_NOADDR(1, eboot::world_matrix_scaled_load);
  MODEL_PROJECTILE_WHITE(2);
  kit::reg(R_A0) = psp_load_u32(model(kit::reg(R_S0)) + MODEL_INSTANCE_BLOCK);
  kit::reg(R_A1) = kit::sext16(group(kit::reg(R_S0)));
  KIT_CALL_NOADDR(3, eboot::model_record_byte16);
  kit::reg(R_S1) = kit::reg(R_V0);
  if (kit::reg(R_S1) >= 2) {
    kit::reg(R_A0) = psp_load_u32(model(kit::reg(R_S0)) + MODEL_INSTANCE_BLOCK);
    kit::reg(R_A1) = kit::sext16(group(kit::reg(R_S0)));
    kit::reg(R_A2) = 0;
    KIT_CALL_NOADDR(4, eboot::model_part_slot_ptr);
    const u32 materials = psp_load_u32(model(kit::reg(R_S0)) + MODEL_INSTANCE_MATERIALS);
    for (u32 i = 0; i < kit::reg(R_S1); ++i) {
      const bool shown = i == 0 || (i == 2 && variant(kit::reg(R_S0)) == ARC);
      psp_store_u8(materials + MODEL_MATERIAL_SIZE * psp_load_u8(kit::reg(R_V0) + i) + MODEL_MATERIAL_ALPHA, shown ? 255 : 0);
    }
  }
  KIT_CALL_NOADDR_WITH(5, eboot::model_draw, model(kit::reg(R_S0)), 0,
                       psp_load_u32(kit::reg(R_S0) + MANAGED_OBJECT_DRAW_RECORD), group(kit::reg(R_S0)) & 0xFF);
  for (u32 i = 0; i < 16; i += 4) psp_store_u32(kit::reg(R_SP) + 64 + i, psp_load_u32(kit::reg(R_S0) + MANAGED_OBJECT_POSITION + i));
  if (variant(kit::reg(R_S0)) == STRAIGHT) {
    guest_regs.f[12] = fl(kit::reg(R_S0), LOBBY_MODEL_PROJECTILE_VELOCITY);
    guest_regs.f[13] = fl(kit::reg(R_S0), LOBBY_MODEL_PROJECTILE_VELOCITY + 8);
    KIT_CALL_NOADDR(6, float_atan2);
    kit::reg(R_S1) = angle16(guest_regs.f[0]);
    {
      const f32 vx = fl(kit::reg(R_S0), LOBBY_MODEL_PROJECTILE_VELOCITY);
      const f32 vz = fl(kit::reg(R_S0), LOBBY_MODEL_PROJECTILE_VELOCITY + 8);
      guest_regs.f[12] = vz * vz + vx * vx;
    }
    KIT_CALL_NOADDR(7, float_sqrt);
    guest_regs.f[13] = guest_regs.f[0];
    guest_regs.f[12] = fl(kit::reg(R_S0), LOBBY_MODEL_PROJECTILE_VELOCITY + 4);
    KIT_CALL_NOADDR(8, float_atan2);
    kit::reg(R_A0) = angle16(-guest_regs.f[0]);
    kit::reg(R_A1) = kit::sub(kit::reg(R_S1), 0x8000) & 0xFFFF;
  } else {
    psp_store_float(kit::reg(R_SP) + 68, psp_load_float(kit::reg(R_SP) + 68) - 10.0f);
    psp_store_float(kit::reg(R_SP) + 72, psp_load_float(kit::reg(R_SP) + 72) + 20.0f);
    kit::reg(R_A0) = kit::add(kit::mul(419, kit::sext16(psp_load_u16(kit::reg(R_S0) + LOBBY_MODEL_PROJECTILE_AGE))), 0x5555) & 0xFFFF;
    kit::reg(R_A1) = 0x4000;
  }
  kit::reg(R_A2) = TRAIL_VARIANT;
  kit::reg(R_A3) = kit::reg(R_SP) + 64;
  guest_regs.f[12] = 1.0f;
  KIT_CALL_NOADDR(9, game_sub::spawn_class02_at_position_random);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09af4f18 float_sqrt: f0 = the square root of f12.
KIT_BODY(float_sqrt) {
  KIT_ENTER(float_sqrt);
  guest_regs.f[0] = std::sqrt(guest_regs.f[12]);
  KIT_RETURN();
}

// 0x09af4f40 float_atan2: f12 y, f13 x; f0 the angle of (x, y), -pi to pi.
KIT_BODY(float_atan2) {
  KIT_ENTER(float_atan2);
  guest_regs.f[0] = std::atan2(guest_regs.f[12], guest_regs.f[13]);
  KIT_RETURN();
}

// 0x09af50b0 model_projectile_draw_billboard: a0 object; the camera's rotation rows scaled by the
// burst's scale at the position, white at full alpha. 80-byte frame: the matrix +0, s0 (object)
// +64, ra +68.
constexpr kit::frame_layout MODEL_PROJECTILE_DRAW_BILLBOARD_FRAME{80, {{R_S0, 64}, {R_RA, 68}}};
KIT_ENTRIES(model_projectile_draw_billboard);
KIT_BODY(model_projectile_draw_billboard) {
  KIT_BEGIN(model_projectile_draw_billboard);
  KIT_FRAME_OPEN(MODEL_PROJECTILE_DRAW_BILLBOARD_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  {
    const u32 self = kit::reg(R_S0), camera = psp_load_u32(CAMERA_PTR);
    mm::mat4 w = mm::identity();
    for (u32 i = 0; i < 3; ++i) {
      const f32 s = fl(self, LOBBY_MODEL_PROJECTILE_BURST_SCALE + 4 * i);
      for (u32 j = 0; j < 3; ++j) w.at(i, j) = s * psp_load_float(camera + CAMERA_TO_WORLD + 16 * i + 4 * j);
      w.at(3, i) = fl(self, MANAGED_OBJECT_POSITION + 4 * i);
    }
    mm::store(kit::reg(R_SP), w);
  }
  kit::reg(R_A0) = kit::reg(R_SP);
  kit::reg(R_A1) = model(kit::reg(R_S0)) + MODEL_INSTANCE_SCALE;
  KIT_CALL_NOADDR(1, eboot::world_matrix_scaled_load);
  MODEL_PROJECTILE_WHITE(2);
  kit::reg(R_A0) = model(kit::reg(R_S0));
  kit::reg(R_A1) = group(kit::reg(R_S0));
  kit::reg(R_A2) = 255;
  kit::reg(R_A3) = 255;
  kit::reg(R_T0) = 255;
  KIT_CALL_NOADDR(3, eboot::model_part_color_set);
  KIT_CALL_NOADDR_WITH(4, eboot::model_draw, model(kit::reg(R_S0)), 0,
                       psp_load_u32(kit::reg(R_S0) + MANAGED_OBJECT_DRAW_RECORD), group(kit::reg(R_S0)) & 0xFF);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::lobby_task
