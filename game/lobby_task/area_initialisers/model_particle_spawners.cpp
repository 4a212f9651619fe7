// The four spawners of the lobby model particle (scene-object class 0x2D): a rising puff with a
// jitter, a particle falling beside a character's joint 10, a rising particle in the area's
// colour and a particle thrown sideways. Only with the CPU token.
#include "game/kit/prelude.h"

#include <bit>

#include "kit_gen/lobby_task.h"

#include "game/eboot/model_world/matrix.h"
#include "game/lobby_task/area_initialisers/area_prop.h"
#include "game/lobby_task/area_initialisers/scene_object.h"
#include "game_records/eboot/lobby_character.h"
#include "game_records/lobby_task/lobby_model_particle.h"

namespace game::lobby_task {

namespace {

constexpr f32 TWO_PI = std::bit_cast<f32>(0x40C90FDBu);
constexpr u32 FALLING_JOINT = 10;
constexpr u32 MIRRORED_VARIANT = 2;
constexpr u32 RISING_VARIANT = 4;

// Whole degrees in radians: (float)(degrees) / 360 x 2 pi.
f32 degrees(f32 d) { return d / 360.0f * TWO_PI; }
f32 lifetime(u32 self) { return static_cast<f32>(psp_load_u16(self + LOBBY_MODEL_PARTICLE_LIFETIME)); }
void put(u32 self, u32 offset, f32 v) { psp_store_float(self + offset, v); }
// The four words at FROM into the origin and the position.
void place(u32 self, u32 from) {
  for (u32 i = 0; i < 16; i += 4) {
    psp_store_u32(self + LOBBY_MODEL_PARTICLE_ORIGIN + i, psp_load_u32(from + i));
    psp_store_u32(self + MANAGED_OBJECT_POSITION + i, psp_load_u32(from + i));
  }
}
// Every spin word and the first two angles 0.
void still(u32 self) {
  for (u32 i = 0; i < 16; i += 4) psp_store_u32(self + LOBBY_MODEL_PARTICLE_SPIN_STEP + i, 0);
  psp_store_u32(self + LOBBY_MODEL_PARTICLE_ANGLES, 0);
  psp_store_u32(self + LOBBY_MODEL_PARTICLE_ANGLES + 4, 0);
}
u32 mesh_group_by_parity(u32 roll) { return (area_prop::roll16(roll) & 1) == 0 ? 74 : 72; }

}  // namespace

// The factory and init of a new particle into s0; the spawner returns when the heap is full.
#define MODEL_PARTICLE_MAKE(N)                                      \
  do {                                                              \
    kit::reg(R_A0) = psp_load_u32(OBJECT_MANAGER_PTR);              \
    KIT_CALL_NOADDR(N##0, game_sub::new_managed_class2d);           \
    kit::reg(R_S0) = kit::reg(R_V0);                                \
    if (kit::reg(R_S0) == 0) goto done;                             \
    kit::reg(R_A0) = kit::reg(R_S0);                                \
    KIT_CALL_NOADDR(N##1, game_sub::managed_object_init);           \
  } while (0)

// 0x09af30a0 scene_rec_init_a: a0 a position (four floats), a1 variant; a puff that rises from
// it, its position jittered by up to 15 on each axis. 32-byte frame: the record's copy +0, s0
// (object) +16, s1 (position) +20, s2 (variant) +24, ra +28.
constexpr kit::frame_layout SCENE_REC_INIT_A_FRAME{32, {{R_S0, 16}, {R_S1, 20}, {R_S2, 24}, {R_RA, 28}}};
KIT_ENTRIES(scene_rec_init_a);
KIT_BODY(scene_rec_init_a) {
  KIT_BEGIN(scene_rec_init_a);
  KIT_FRAME_OPEN(SCENE_REC_INIT_A_FRAME);
  kit::reg(R_S1) = kit::reg(R_A0);
  kit::reg(R_S2) = kit::reg(R_A1);
  MODEL_PARTICLE_MAKE(1);
  psp_store_u8(kit::reg(R_S0) + MANAGED_OBJECT_VARIANT, kit::reg(R_S2) & 0xFF);
  psp_store_u32(kit::reg(R_S0) + MANAGED_OBJECT_OWNER, 0);
  MANAGED_RANDOM(2);
  psp_store_u16(kit::reg(R_S0) + LOBBY_MODEL_PARTICLE_MESH_GROUP, mesh_group_by_parity(kit::reg(R_V0)));
  psp_store_u16(kit::reg(R_S0) + LOBBY_MODEL_PARTICLE_LIFETIME, 16);
  place(kit::reg(R_S0), kit::reg(R_S1));
  KIT_CALL_NOADDR(3, eboot::random_signed_float);
  put(kit::reg(R_S0), MANAGED_OBJECT_POSITION, psp_load_float(kit::reg(R_S0) + MANAGED_OBJECT_POSITION) + guest_regs.f[0] * 15.0f);
  KIT_CALL_NOADDR(4, eboot::random_signed_float);
  put(kit::reg(R_S0), MANAGED_OBJECT_POSITION + 4, psp_load_float(kit::reg(R_S0) + MANAGED_OBJECT_POSITION + 4) + guest_regs.f[0] * 15.0f);
  KIT_CALL_NOADDR(5, eboot::random_signed_float);
  put(kit::reg(R_S0), MANAGED_OBJECT_POSITION + 8, psp_load_float(kit::reg(R_S0) + MANAGED_OBJECT_POSITION + 8) + guest_regs.f[0] * 15.0f);
  psp_store_u32(kit::reg(R_S0) + LOBBY_MODEL_PARTICLE_VELOCITY, 0);
  psp_store_u32(kit::reg(R_S0) + LOBBY_MODEL_PARTICLE_VELOCITY + 8, 0);
  psp_store_u32(kit::reg(R_S0) + LOBBY_MODEL_PARTICLE_SPIN_STEP, 0);
  psp_store_u32(kit::reg(R_S0) + LOBBY_MODEL_PARTICLE_SPIN_STEP + 4, 0);
  psp_store_u32(kit::reg(R_S0) + LOBBY_MODEL_PARTICLE_ANGLES, 0);
  psp_store_u32(kit::reg(R_S0) + LOBBY_MODEL_PARTICLE_ANGLES + 4, 0);
  MANAGED_RANDOM(6);
  put(kit::reg(R_S0), LOBBY_MODEL_PARTICLE_ANGLES + 8, degrees(static_cast<f32>(area_prop::roll_mod(kit::reg(R_V0), 360))));
  MANAGED_RANDOM(7);
  put(kit::reg(R_S0), LOBBY_MODEL_PARTICLE_SPIN_STEP + 8,
      degrees(static_cast<f32>(kit::as_signed(kit::sub(area_prop::roll_mod(kit::reg(R_V0), 10), 5)))));
  MANAGED_RANDOM(8);
  put(kit::reg(R_S0), LOBBY_MODEL_PARTICLE_VELOCITY + 4,
      static_cast<f32>(kit::add(40, area_prop::roll_mod(kit::reg(R_V0), 20))) / lifetime(kit::reg(R_S0)));
  psp_store_u32(kit::reg(R_S0) + LOBBY_MODEL_PARTICLE_SCALE_TRACK, PUFF_PARTICLE_SCALE_TRACK);
  psp_store_u32(kit::reg(R_S0) + LOBBY_MODEL_PARTICLE_COLOUR_TRACK, PUFF_PARTICLE_COLOUR_TRACK);
  SCENE_OBJECT_SPAWN_CLOSE(9, model_particle_attach_node, PUFF_PARTICLE_FALLBACK_STATE, kit::reg(R_SP));
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09af3398 scene_rec_init_b: a0 the owning character, a1 variant; a particle that falls from
// beside its joint 10, the offset turned by the character's heading (its x mirrored for variant
// 2). 32-byte frame: the record's copy +0, s0 (object) +16, s1 (owner) +20, s2 (variant) +24, ra
// +28.
constexpr kit::frame_layout SCENE_REC_INIT_B_FRAME{32, {{R_S0, 16}, {R_S1, 20}, {R_S2, 24}, {R_RA, 28}}};
KIT_ENTRIES(scene_rec_init_b);
KIT_BODY(scene_rec_init_b) {
  KIT_BEGIN(scene_rec_init_b);
  KIT_FRAME_OPEN(SCENE_REC_INIT_B_FRAME);
  kit::reg(R_S1) = kit::reg(R_A0);
  kit::reg(R_S2) = kit::reg(R_A1);
  MODEL_PARTICLE_MAKE(1);
  psp_store_u8(kit::reg(R_S0) + MANAGED_OBJECT_VARIANT, kit::reg(R_S2) & 0xFF);
  psp_store_u32(kit::reg(R_S0) + MANAGED_OBJECT_OWNER, kit::reg(R_S1));
  psp_store_u16(kit::reg(R_S0) + LOBBY_MODEL_PARTICLE_MESH_GROUP, 37);
  psp_store_u16(kit::reg(R_S0) + LOBBY_MODEL_PARTICLE_LIFETIME, 30);
  kit::reg(R_A0) = kit::reg(R_S1);
  kit::reg(R_A1) = kit::reg(R_S0) + LOBBY_MODEL_PARTICLE_ORIGIN;
  kit::reg(R_A2) = FALLING_JOINT;
  KIT_CALL_NOADDR(2, eboot::model_joint_position_get);
  {
    const u32 self = kit::reg(R_S0);
    f32 ox = psp_load_float(FALLING_PARTICLE_OFFSET);
    const f32 oy = psp_load_float(FALLING_PARTICLE_OFFSET + 4), oz = psp_load_float(FALLING_PARTICLE_OFFSET + 8);
    if ((kit::reg(R_S2) & 0xFF) == MIRRORED_VARIANT) ox = -ox;
    const f32 heading = static_cast<f32>(kit::as_signed(psp_load_u32(kit::reg(R_S1) + LOBBY_CHARACTER_HEADING)));
    const f32 theta = heading * 360.0f / 65536.0f / 360.0f * TWO_PI;
    const f32 c = eboot::model_math::cos(theta), s = eboot::model_math::sin(theta);
    const f32 turned[3] = {ox * c + oz * s, oy, oz * c - ox * s};
    for (u32 j = 0; j < 3; ++j) put(self, LOBBY_MODEL_PARTICLE_ORIGIN + 4 * j, psp_load_float(self + LOBBY_MODEL_PARTICLE_ORIGIN + 4 * j) + turned[j]);
    for (u32 i = 0; i < 16; i += 4) psp_store_u32(self + MANAGED_OBJECT_POSITION + i, psp_load_u32(self + LOBBY_MODEL_PARTICLE_ORIGIN + i));
    psp_store_u32(self + LOBBY_MODEL_PARTICLE_VELOCITY, 0);
    psp_store_u32(self + LOBBY_MODEL_PARTICLE_VELOCITY + 8, 0);
    still(self);
  }
  MANAGED_RANDOM(3);
  put(kit::reg(R_S0), LOBBY_MODEL_PARTICLE_ANGLES + 8, degrees(static_cast<f32>(area_prop::roll_mod(kit::reg(R_V0), 360))));
  MANAGED_RANDOM(4);
  put(kit::reg(R_S0), LOBBY_MODEL_PARTICLE_VELOCITY + 4,
      -(static_cast<f32>(kit::add(20, area_prop::roll_mod(kit::reg(R_V0), 10))) / lifetime(kit::reg(R_S0))));
  MANAGED_RANDOM(5);
  put(kit::reg(R_S0), LOBBY_MODEL_PARTICLE_SIZE_FACTOR, static_cast<f32>(area_prop::roll16(kit::reg(R_V0)) & 3) / 10.0f + 0.8f);
  psp_store_u32(kit::reg(R_S0) + LOBBY_MODEL_PARTICLE_SCALE_TRACK, FALLING_PARTICLE_SCALE_TRACK);
  psp_store_u32(kit::reg(R_S0) + LOBBY_MODEL_PARTICLE_COLOUR_TRACK, FALLING_PARTICLE_COLOUR_TRACK);
  SCENE_OBJECT_SPAWN_CLOSE(6, model_particle_attach_node, FALLING_PARTICLE_FALLBACK_STATE, kit::reg(R_SP));
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09af3718 scene_rec_init_c: a0 a position (four floats), a1 lifetime (16 bits); a rising
// particle of variant 4 (drawn in the area's colour). 32-byte frame: the record's copy +0, s0
// (object) +16, s1 (position) +20, s2 (lifetime) +24, ra +28.
constexpr kit::frame_layout SCENE_REC_INIT_C_FRAME{32, {{R_S0, 16}, {R_S1, 20}, {R_S2, 24}, {R_RA, 28}}};
KIT_ENTRIES(scene_rec_init_c);
KIT_BODY(scene_rec_init_c) {
  KIT_BEGIN(scene_rec_init_c);
  KIT_FRAME_OPEN(SCENE_REC_INIT_C_FRAME);
  kit::reg(R_S1) = kit::reg(R_A0);
  kit::reg(R_S2) = kit::reg(R_A1);
  MODEL_PARTICLE_MAKE(1);
  psp_store_u8(kit::reg(R_S0) + MANAGED_OBJECT_VARIANT, RISING_VARIANT);
  psp_store_u32(kit::reg(R_S0) + MANAGED_OBJECT_OWNER, 0);
  MANAGED_RANDOM(2);
  psp_store_u16(kit::reg(R_S0) + LOBBY_MODEL_PARTICLE_MESH_GROUP, mesh_group_by_parity(kit::reg(R_V0)));
  psp_store_u16(kit::reg(R_S0) + LOBBY_MODEL_PARTICLE_LIFETIME, kit::reg(R_S2) & 0xFFFF);
  place(kit::reg(R_S0), kit::reg(R_S1));
  psp_store_u32(kit::reg(R_S0) + LOBBY_MODEL_PARTICLE_VELOCITY, 0);
  psp_store_u32(kit::reg(R_S0) + LOBBY_MODEL_PARTICLE_VELOCITY + 8, 0);
  psp_store_u32(kit::reg(R_S0) + LOBBY_MODEL_PARTICLE_SPIN_STEP, 0);
  psp_store_u32(kit::reg(R_S0) + LOBBY_MODEL_PARTICLE_SPIN_STEP + 4, 0);
  psp_store_u32(kit::reg(R_S0) + LOBBY_MODEL_PARTICLE_ANGLES, 0);
  psp_store_u32(kit::reg(R_S0) + LOBBY_MODEL_PARTICLE_ANGLES + 4, 0);
  MANAGED_RANDOM(3);
  put(kit::reg(R_S0), LOBBY_MODEL_PARTICLE_ANGLES + 8, degrees(static_cast<f32>(area_prop::roll_mod(kit::reg(R_V0), 360))));
  MANAGED_RANDOM(4);
  put(kit::reg(R_S0), LOBBY_MODEL_PARTICLE_SPIN_STEP + 8,
      degrees(static_cast<f32>(kit::as_signed(kit::sub(area_prop::roll_mod(kit::reg(R_V0), 20), 10))) * 0.01f));
  MANAGED_RANDOM(5);
  put(kit::reg(R_S0), LOBBY_MODEL_PARTICLE_VELOCITY + 4,
      static_cast<f32>(kit::add(40, area_prop::roll_mod(kit::reg(R_V0), 60))) / lifetime(kit::reg(R_S0)));
  psp_store_u32(kit::reg(R_S0) + LOBBY_MODEL_PARTICLE_SCALE_TRACK, RISING_PARTICLE_SCALE_TRACK);
  psp_store_u32(kit::reg(R_S0) + LOBBY_MODEL_PARTICLE_COLOUR_TRACK, RISING_PARTICLE_COLOUR_TRACK);
  SCENE_OBJECT_SPAWN_CLOSE(6, model_particle_attach_node, RISING_PARTICLE_FALLBACK_STATE, kit::reg(R_SP));
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09af39b8 scene_rec_init_d: a0 a position (four floats), a1 variant, a2 side flag, f12 size;
// a particle thrown sideways (to +x on side 1, to -x on side 0) from 20 above the point, with the
// hop's fields. The record's copy at +0 of the frame; s0 the object, s1 the position, s2 the
// variant, s3 the side, f20 the size.
constexpr kit::frame_layout SCENE_REC_INIT_D_FRAME{
    48, {{R_S0, 16}, {R_S1, 20}, {R_S2, 24}, {R_S3, 28}, {kit::float_reg(20), 32}, {R_RA, 36}}};
KIT_ENTRIES(scene_rec_init_d);
KIT_BODY(scene_rec_init_d) {
  KIT_BEGIN(scene_rec_init_d);
  KIT_FRAME_OPEN(SCENE_REC_INIT_D_FRAME);
  kit::reg(R_S1) = kit::reg(R_A0);
  kit::reg(R_S2) = kit::reg(R_A1);
  kit::reg(R_S3) = kit::reg(R_A2);
  guest_regs.f[20] = guest_regs.f[12];
  MODEL_PARTICLE_MAKE(1);
  {
    const u32 self = kit::reg(R_S0);
    psp_store_u8(self + MANAGED_OBJECT_VARIANT, kit::reg(R_S2) & 0xFF);
    psp_store_u32(self + MANAGED_OBJECT_OWNER, 0);
    psp_store_u16(self + LOBBY_MODEL_PARTICLE_MESH_GROUP, 94);
    psp_store_u16(self + LOBBY_MODEL_PARTICLE_LIFETIME, 10);
    place(self, kit::reg(R_S1));
    put(self, LOBBY_MODEL_PARTICLE_ORIGIN + 4, psp_load_float(self + LOBBY_MODEL_PARTICLE_ORIGIN + 4) + 20.0f);
    put(self, MANAGED_OBJECT_POSITION + 4, psp_load_float(self + LOBBY_MODEL_PARTICLE_ORIGIN + 4));
    put(self, LOBBY_MODEL_PARTICLE_VELOCITY, ((kit::reg(R_S3) & 0xFF) != 0 ? 62.0f : -75.0f) / lifetime(self));
    psp_store_u32(self + LOBBY_MODEL_PARTICLE_VELOCITY + 4, 0);
    put(self, LOBBY_MODEL_PARTICLE_VELOCITY + 8, 58.0f / lifetime(self));
    still(self);
  }
  MANAGED_RANDOM(2);
  put(kit::reg(R_S0), LOBBY_MODEL_PARTICLE_ANGLES + 8,
      static_cast<f32>(area_prop::roll16(kit::reg(R_V0))) * 360.0f / 65536.0f / 360.0f * TWO_PI);
  {
    const u32 self = kit::reg(R_S0);
    put(self, LOBBY_MODEL_PARTICLE_SCALE, 0.4f);
    put(self, LOBBY_MODEL_PARTICLE_SCALE + 4, 0.4f);
    put(self, LOBBY_MODEL_PARTICLE_SCALE + 8, 1.0f);
    put(self, LOBBY_MODEL_PARTICLE_SIZE_FACTOR, guest_regs.f[20]);
    psp_store_u8(self + LOBBY_MODEL_PARTICLE_HOP_PHASE, 0);
    psp_store_u8(self + LOBBY_MODEL_PARTICLE_SIDE, kit::reg(R_S3) & 0xFF);
    psp_store_u32(self + LOBBY_MODEL_PARTICLE_SCALE_TRACK, THROWN_PARTICLE_SCALE_TRACK);
    psp_store_u32(self + LOBBY_MODEL_PARTICLE_COLOUR_TRACK, THROWN_PARTICLE_COLOUR_TRACK);
  }
  SCENE_OBJECT_SPAWN_CLOSE(3, model_particle_attach_node, THROWN_PARTICLE_FALLBACK_STATE, kit::reg(R_SP));
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::lobby_task
