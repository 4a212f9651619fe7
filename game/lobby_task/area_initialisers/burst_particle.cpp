// The lobby burst particle (scene-object class 0x2F): one mesh group of the shared effect model
// at a point, shaped by a scale and a colour track over its age; variant 4 also rises and spins.
// Its spawner, draw, queue, node attach, start, per-frame method and destructor. Lives only while
// the lobby mode byte is 3. Only with the CPU token.
#include "game/kit/prelude.h"

#include <bit>

#include "kit_gen/lobby_task.h"

#include "game/eboot/model_world/matrix.h"
#include "game/eboot/graphics_base/ge_list.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/model_instance.h"
#include "game/lobby_task/area_initialisers/area_prop.h"
#include "game/lobby_task/area_initialisers/scene_object.h"
#include "game_records/game_sub/game_sub_progress.h"
#include "game_records/lobby_task/lobby_burst_particle.h"

namespace game::lobby_task {

using game_sub::managed_object_delete;
using game_sub::managed_object_destruct;

namespace {

namespace so = scene_object;

constexpr u32 PASS = 7;
constexpr u32 UPRIGHT_VARIANT = 0;  // keeps its world orientation
constexpr u32 RISING_VARIANT = 4;
constexpr u32 LIVING_MODE = 3;
constexpr f32 TWO_PI = std::bit_cast<f32>(0x40C90FDBu);
constexpr f32 QUARTER_TURN = std::bit_cast<f32>(0x3FC90FDBu);

u32 variant(u32 self) { return psp_load_u8(self + MANAGED_OBJECT_VARIANT); }
u32 group(u32 self) { return psp_load_u16(self + LOBBY_BURST_PARTICLE_MESH_GROUP); }
u32 model(u32 self) { return psp_load_u32(self + MANAGED_OBJECT_MODEL); }
f32 fl(u32 self, u32 offset) { return psp_load_float(self + offset); }
void put(u32 self, u32 offset, f32 v) { psp_store_float(self + offset, v); }
f32 age(u32 self) { return static_cast<f32>(kit::as_signed(kit::sext16(psp_load_u16(self + LOBBY_BURST_PARTICLE_AGE)))); }
// r/65536 of a turn in radians.
f32 turn_angle(u32 roll) { return static_cast<f32>(area_prop::roll16(roll)) * 360.0f / 65536.0f / 360.0f * TWO_PI; }
void zero_motion(u32 self) {
  for (u32 i = 0; i < 16; i += 4) {
    psp_store_u32(self + LOBBY_BURST_PARTICLE_VELOCITY + i, 0);
    psp_store_u32(self + LOBBY_BURST_PARTICLE_SPIN_STEP + i, 0);
  }
}
void set_angles(u32 self, f32 x, f32 z) {
  put(self, LOBBY_BURST_PARTICLE_ANGLES, x);
  put(self, LOBBY_BURST_PARTICLE_ANGLES + 4, 0.0f);
  put(self, LOBBY_BURST_PARTICLE_ANGLES + 8, z);
}

}  // namespace

// 0x09af57c0 burst_particle_spawn: a0 variant, a1 lifetime, a2 a position (four floats), a3 scale
// track or 0, t0 colour track or 0, f12 scale factor; the variant picks the mesh group and the
// roll (variant 4: a jittered start that rises and spins). The record's copy at +0 of the
// frame; s0 the object, s1 the variant, s2 the lifetime, s3 the position, s4 the scale track, s5
// the colour track, f20 the factor.
constexpr kit::frame_layout BURST_PARTICLE_SPAWN_FRAME{
    48, {{R_S0, 16}, {R_S1, 20}, {R_S2, 24}, {R_S3, 28}, {R_S4, 32}, {R_S5, 36}, {kit::float_reg(20), 40}, {R_RA, 44}}};
KIT_ENTRIES(burst_particle_spawn);
KIT_BODY(burst_particle_spawn) {
  KIT_BEGIN(burst_particle_spawn);
  KIT_FRAME_OPEN(BURST_PARTICLE_SPAWN_FRAME);
  kit::reg(R_S1) = kit::reg(R_A0);
  kit::reg(R_S2) = kit::reg(R_A1);
  kit::reg(R_S3) = kit::reg(R_A2);
  kit::reg(R_S4) = kit::reg(R_A3);
  kit::reg(R_S5) = kit::reg(R_T0);
  guest_regs.f[20] = guest_regs.f[12];
  kit::reg(R_A0) = psp_load_u32(OBJECT_MANAGER_PTR);
  KIT_CALL_NOADDR(1, game_sub::new_managed_class2f);
  kit::reg(R_S0) = kit::reg(R_V0);
  if (kit::reg(R_S0) == 0) goto done;
  kit::reg(R_A0) = kit::reg(R_S0);
  KIT_CALL_NOADDR(2, game_sub::managed_object_init);
  psp_store_u8(kit::reg(R_S0) + MANAGED_OBJECT_VARIANT, kit::reg(R_S1) & 0xFF);
  psp_store_u16(kit::reg(R_S0) + LOBBY_BURST_PARTICLE_LIFETIME, kit::reg(R_S2) & 0xFFFF);
  for (u32 i = 0; i < 16; i += 4) {
    psp_store_u32(kit::reg(R_S0) + LOBBY_BURST_PARTICLE_BASE + i, psp_load_u32(kit::reg(R_S3) + i));
    psp_store_u32(kit::reg(R_S0) + MANAGED_OBJECT_POSITION + i, psp_load_u32(kit::reg(R_S3) + i));
  }
  if (variant(kit::reg(R_S0)) == 0) {
    psp_store_u16(kit::reg(R_S0) + LOBBY_BURST_PARTICLE_MESH_GROUP, 42);
    set_angles(kit::reg(R_S0), QUARTER_TURN, 0.0f);
    zero_motion(kit::reg(R_S0));
  } else if (variant(kit::reg(R_S0)) == 1 || variant(kit::reg(R_S0)) == 3) {
    psp_store_u16(kit::reg(R_S0) + LOBBY_BURST_PARTICLE_MESH_GROUP, variant(kit::reg(R_S0)) == 1 ? 16 : 0);
    MANAGED_RANDOM(3);
    set_angles(kit::reg(R_S0), 0.0f, turn_angle(kit::reg(R_V0)));
    zero_motion(kit::reg(R_S0));
  } else if (variant(kit::reg(R_S0)) == 2) {
    psp_store_u16(kit::reg(R_S0) + LOBBY_BURST_PARTICLE_MESH_GROUP, 81);
    set_angles(kit::reg(R_S0), 0.0f, 0.0f);
    zero_motion(kit::reg(R_S0));
  } else if (variant(kit::reg(R_S0)) == RISING_VARIANT) {
    MANAGED_RANDOM(4);
    psp_store_u16(kit::reg(R_S0) + LOBBY_BURST_PARTICLE_MESH_GROUP, (area_prop::roll16(kit::reg(R_V0)) & 1) == 0 ? 74 : 72);
    MANAGED_RANDOM(5);
    put(kit::reg(R_S0), LOBBY_BURST_PARTICLE_BASE,
        fl(kit::reg(R_S0), LOBBY_BURST_PARTICLE_BASE) + (static_cast<f32>(area_prop::roll_mod(kit::reg(R_V0), 50)) - 25.0f));
    MANAGED_RANDOM(6);
    put(kit::reg(R_S0), LOBBY_BURST_PARTICLE_BASE + 4,
        fl(kit::reg(R_S0), LOBBY_BURST_PARTICLE_BASE + 4) + (static_cast<f32>(area_prop::roll_mod(kit::reg(R_V0), 50)) - 25.0f));
    for (u32 i = 0; i < 16; i += 4)
      psp_store_u32(kit::reg(R_S0) + MANAGED_OBJECT_POSITION + i, psp_load_u32(kit::reg(R_S0) + LOBBY_BURST_PARTICLE_BASE + i));
    MANAGED_RANDOM(7);
    set_angles(kit::reg(R_S0), 0.0f, turn_angle(kit::reg(R_V0)));
    MANAGED_RANDOM(8);
    put(kit::reg(R_S0), LOBBY_BURST_PARTICLE_SPIN_STEP + 8,
        static_cast<f32>(kit::add(1, area_prop::roll_mod(kit::reg(R_V0), 10))) * 0.1f / 360.0f * TWO_PI);
    put(kit::reg(R_S0), LOBBY_BURST_PARTICLE_SPIN_STEP, 0.0f);
    put(kit::reg(R_S0), LOBBY_BURST_PARTICLE_SPIN_STEP + 4, 0.0f);
    MANAGED_RANDOM(9);
    put(kit::reg(R_S0), LOBBY_BURST_PARTICLE_VELOCITY + 4,
        (30.0f + static_cast<f32>(area_prop::roll_mod(kit::reg(R_V0), 20))) /
            static_cast<f32>(psp_load_u16(kit::reg(R_S0) + LOBBY_BURST_PARTICLE_LIFETIME)));
    put(kit::reg(R_S0), LOBBY_BURST_PARTICLE_VELOCITY, 0.0f);
    put(kit::reg(R_S0), LOBBY_BURST_PARTICLE_VELOCITY + 8, 0.0f);
  }
  psp_store_u32(kit::reg(R_S0) + LOBBY_BURST_PARTICLE_SCALE_TRACK, kit::reg(R_S4));
  psp_store_u32(kit::reg(R_S0) + LOBBY_BURST_PARTICLE_COLOUR_TRACK, kit::reg(R_S5));
  put(kit::reg(R_S0), LOBBY_BURST_PARTICLE_SCALE_FACTOR, guest_regs.f[20]);
  SCENE_OBJECT_SPAWN_CLOSE(1, burst_particle_attach_node, BURST_PARTICLE_FALLBACK_STATE, kit::reg(R_SP));
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09af5ea0 burst_particle_draw: a0 object (a1 its node, not read); the mesh group rolled and
// scaled at the position, facing the camera (variant 0 upright in the world), coloured from its
// track, blended normally for variant 4 and with the fixed colour otherwise. 96-byte frame: the
// matrix +0, the colour +64, s0 (object) +80, ra +84.
constexpr kit::frame_layout BURST_PARTICLE_DRAW_FRAME{96, {{R_S0, 80}, {R_RA, 84}}};
KIT_ENTRIES(burst_particle_draw);
KIT_BODY(burst_particle_draw) {
  KIT_BEGIN(burst_particle_draw);
  KIT_FRAME_OPEN(BURST_PARTICLE_DRAW_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  ge_emit(0xDBFF0006);
  ge_emit(0xE7000001);
  eboot::model_math::store(kit::reg(R_SP), so::rolled_matrix(kit::reg(R_S0), LOBBY_BURST_PARTICLE_ANGLES + 8, LOBBY_BURST_PARTICLE_SCALE,
                                                             variant(kit::reg(R_S0)) != UPRIGHT_VARIANT));
  kit::reg(R_A0) = kit::reg(R_SP);
  kit::reg(R_A1) = model(kit::reg(R_S0)) + MODEL_INSTANCE_SCALE;
  KIT_CALL_NOADDR(1, eboot::world_matrix_scaled_load);
  if (psp_load_u32(kit::reg(R_S0) + LOBBY_BURST_PARTICLE_COLOUR_TRACK) == 0) {
    psp_store_u32(kit::reg(R_SP) + 64, 0xFFFFFFFF);
  } else {
    kit::reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
    kit::reg(R_A1) = psp_load_u32(kit::reg(R_S0) + LOBBY_BURST_PARTICLE_COLOUR_TRACK);
    kit::reg(R_A2) = kit::sext16(psp_load_u16(kit::reg(R_S0) + LOBBY_BURST_PARTICLE_AGE));
    kit::reg(R_A3) = kit::reg(R_SP) + 64;
    KIT_CALL_NOADDR(2, eboot::key_lerp_rgba);
  }
  kit::reg(R_A0) = model(kit::reg(R_S0));
  kit::reg(R_A1) = group(kit::reg(R_S0));
  kit::reg(R_A2) = psp_load_u8(kit::reg(R_SP) + 67);
  KIT_CALL_NOADDR(3, eboot::model_part_alpha_set);
  kit::reg(R_A0) = model(kit::reg(R_S0));
  kit::reg(R_A1) = group(kit::reg(R_S0));
  kit::reg(R_A2) = psp_load_u8(kit::reg(R_SP) + 64);
  kit::reg(R_A3) = psp_load_u8(kit::reg(R_SP) + 65);
  kit::reg(R_T0) = psp_load_u8(kit::reg(R_SP) + 66);
  KIT_CALL_NOADDR(4, eboot::model_part_color2_set);
  kit::reg(R_A0) = model(kit::reg(R_S0));
  kit::reg(R_A1) = group(kit::reg(R_S0));
  kit::reg(R_A2) = variant(kit::reg(R_S0)) == RISING_VARIANT ? 1 : 2;
  KIT_CALL_NOADDR(5, eboot::model_set_word4);
  kit::reg(R_A0) = model(kit::reg(R_S0));
  kit::reg(R_A1) = 0;
  kit::reg(R_A2) = psp_load_u32(kit::reg(R_S0) + MANAGED_OBJECT_DRAW_RECORD);
  kit::reg(R_A3) = group(kit::reg(R_S0)) & 0xFF;
  KIT_CALL_NOADDR(6, eboot::model_draw);
  ge_emit(0xE7000000);
  ge_emit(0xDBFF8007);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09af6160 burst_particle_queue: a0 object; its node into pass 7 (v0 the queue's answer).
// 16-byte frame: ra +12.
constexpr kit::frame_layout BURST_PARTICLE_QUEUE_FRAME{16, {{R_RA, 12}}};
KIT_ENTRIES(burst_particle_queue);
KIT_BODY(burst_particle_queue) {
  KIT_BEGIN(burst_particle_queue);
  KIT_FRAME_OPEN(BURST_PARTICLE_QUEUE_FRAME);
  MANAGED_QUEUE_SLOT(1, PASS, so::node(kit::reg(R_A0)));
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09af6180 burst_particle_attach_node: a0 object; v0 1 with a node, else 0.
KIT_ENTRIES(burst_particle_attach_node);
KIT_BODY(burst_particle_attach_node) {
  KIT_BEGIN(burst_particle_attach_node);
  SCENE_OBJECT_ATTACH_NODE();
  KIT_END();
}

// 0x09af61f0 burst_particle_start: a0 object; the counter from 0, drawn, the start hook and the
// run record.
KIT_ENTRIES(burst_particle_start);
KIT_BODY(burst_particle_start) {
  KIT_BEGIN(burst_particle_start);
  SCENE_OBJECT_START(BURST_PARTICLE_RUN_STATE, (void)0);
  KIT_END();
}

// 0x09af6278 burst_particle_update: a0 object; ends when the lobby mode byte is not 3; else
// spins, samples its scale track at its age, applies its factor, moves on its line and runs the
// tail. 32-byte frame: the record's copy +0, s0 (object) +16, ra +20.
constexpr kit::frame_layout BURST_PARTICLE_UPDATE_FRAME{32, {{R_S0, 16}, {R_RA, 20}}};
KIT_ENTRIES(burst_particle_update);
KIT_BODY(burst_particle_update) {
  KIT_BEGIN(burst_particle_update);
  KIT_FRAME_OPEN(BURST_PARTICLE_UPDATE_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  if (psp_load_u8(psp_load_u32(GAME_SUB_PROGRESS_PTR) + GAME_SUB_PROGRESS_AREA_SOUND_GATE) != LIVING_MODE) {
    MANAGED_STATE_SET(1, kit::reg(R_S0), BURST_PARTICLE_MODE_OFF_STATE, kit::reg(R_SP));
    so::clear_flags(kit::reg(R_S0), MANAGED_OBJECT_FLAG_DRAWN);
    goto done;
  }
  for (u32 j = 0; j < 12; j += 4)
    put(kit::reg(R_S0), LOBBY_BURST_PARTICLE_ANGLES + j,
        fl(kit::reg(R_S0), LOBBY_BURST_PARTICLE_ANGLES + j) + fl(kit::reg(R_S0), LOBBY_BURST_PARTICLE_SPIN_STEP + j));
  if (psp_load_u32(kit::reg(R_S0) + LOBBY_BURST_PARTICLE_SCALE_TRACK) != 0) {
    kit::reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
    kit::reg(R_A1) = psp_load_u32(kit::reg(R_S0) + LOBBY_BURST_PARTICLE_SCALE_TRACK);
    kit::reg(R_A2) = kit::reg(R_S0) + LOBBY_BURST_PARTICLE_SCALE;
    guest_regs.f[12] = age(kit::reg(R_S0));
    KIT_CALL_NOADDR(2, eboot::key_lerp_vec3);
  }
  {
    const u32 self = kit::reg(R_S0);
    const f32 k = fl(self, LOBBY_BURST_PARTICLE_SCALE_FACTOR);
    if (k != 1.0f)
      for (u32 j = 0; j < 12; j += 4) put(self, LOBBY_BURST_PARTICLE_SCALE + j, fl(self, LOBBY_BURST_PARTICLE_SCALE + j) * k);
    const f32 t = age(self);
    for (u32 j = 0; j < 12; j += 4)
      put(self, MANAGED_OBJECT_POSITION + j, fl(self, LOBBY_BURST_PARTICLE_BASE + j) + t * fl(self, LOBBY_BURST_PARTICLE_VELOCITY + j));
    psp_store_u32(self + MANAGED_OBJECT_POSITION_W, psp_load_u32(self + LOBBY_BURST_PARTICLE_VELOCITY + 12));
  }
  SCENE_OBJECT_TAIL(3, so::node(kit::reg(R_S0)), LOBBY_BURST_PARTICLE_LIFETIME, BURST_PARTICLE_END_STATE, kit::reg(R_SP));
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09af6480 burst_particle_destroy: a0 object or 0, a1 flag (s16); v0 = a0.
KIT_ENTRIES(burst_particle_destroy);
KIT_BODY(burst_particle_destroy) {
  KIT_BEGIN(burst_particle_destroy);
  MANAGED_CLASS_DESTRUCT(BURST_PARTICLE_VTABLE);
  KIT_END();
}

}  // namespace game::lobby_task
