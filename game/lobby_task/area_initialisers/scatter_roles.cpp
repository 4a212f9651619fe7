// The scatter prop's roles: the burst that creates its debris pieces in four groups spread over
// the turn, the debris piece's flight and tumble, and the three emitters (a stream of model
// particles, a spray and a ring of class-0x21 effects). Only with the CPU token.
#include "game/kit/prelude.h"

#include <bit>

#include "kit_gen/lobby_task.h"

#include "game/eboot/model_world/matrix.h"
#include "game/lobby_task/area_initialisers/area_prop.h"
#include "game_records/game_sub/object_manager.h"
#include "game_records/lobby_task/area_prop_scatter.h"

namespace game::lobby_task {

namespace {

namespace mm = eboot::model_math;

constexpr u32 GROUPS = 4;
constexpr u32 PIECE_ROLE = 10;
constexpr u32 FIRST_PIECE_GROUP = 7;
constexpr u32 RING_EMISSIONS = 12;
constexpr u32 RING_PERIOD = 3;
constexpr u32 RING_JOINT = 2;
constexpr u32 SPRAY_EFFECT = 8204;
constexpr u32 RING_EFFECT = 8461;
constexpr f32 TWO_PI = std::bit_cast<f32>(0x40C90FDBu);
constexpr f32 ANGLE_UNIT = 9.5873799e-05f;  // 2 pi / 65536
constexpr f32 SECTOR = 0.5235988f;          // pi / 6

u32 counter(u32 self) { return psp_load_u16(self + AREA_PROP_SCATTER_COUNTER); }
u32 half(u32 self, u32 offset) { return psp_load_u16(self + offset); }
f32 fl(u32 at) { return psp_load_float(at); }
void put(u32 at, f32 v) { psp_store_float(at, v); }
void end(u32 self) { psp_store_u32(self + AREA_SUB_RECORD_FLAGS, psp_load_u32(self + AREA_SUB_RECORD_FLAGS) & ~AREA_SUB_RECORD_ALIVE); }
// The remainder of T by D, as the processor gives it.
u32 rem(u32 t, u32 d) {
  kit::div(t, d);
  return guest_regs.hi;
}
// A tumble step: the spin byte shifted into the top of a word, as a fraction of 65536 turns.
f32 spin(u32 b) { return static_cast<f32>(kit::sll(b, 24)) * 360.0f / 65536.0f / 360.0f * TWO_PI; }

}  // namespace

// 0x09afd1d8 area_prop_scatter_burst: a0 record; per group a random count of role-10 pieces, one
// in each equal sector of the turn, then the burst ends. A range of 0 in the count table makes
// the count the base alone (the processor's remainder by 0 would be the whole draw). 64-byte
// frame: the angle block +0, the count table +16, s0 (record) +24, s1 (group) +28, s2 (piece) +32,
// s3 (count) +36, s4 (sector width) +40, s5 (sector start) +44, ra +48.
constexpr kit::frame_layout FRAME_OF_AREA_PROP_SCATTER_BURST{
    64, {{R_S0, 24}, {R_S1, 28}, {R_S2, 32}, {R_S3, 36}, {R_S4, 40}, {R_S5, 44}, {R_RA, 48}}};
KIT_ENTRIES(area_prop_scatter_burst);
KIT_BODY(area_prop_scatter_burst) {
  KIT_BEGIN(area_prop_scatter_burst);
  KIT_FRAME_OPEN(FRAME_OF_AREA_PROP_SCATTER_BURST);
  kit::reg(R_S0) = kit::reg(R_A0);
  for (u32 i = 0; i < 8; ++i) psp_store_u8(kit::reg(R_SP) + 16 + i, psp_load_u8(SCATTER_BURST_COUNTS + i));
  for (kit::reg(R_S1) = 0; kit::reg(R_S1) < GROUPS; kit::reg(R_S1) = kit::add(kit::reg(R_S1), 1)) {
    MANAGED_RANDOM(1);
    {
      const u32 base = psp_load_u8(kit::reg(R_SP) + 16 + 2 * kit::reg(R_S1));
      const u32 range = psp_load_u8(kit::reg(R_SP) + 17 + 2 * kit::reg(R_S1));
      kit::reg(R_S3) = kit::sext16(kit::add(base, range == 0 ? 0 : area_prop::roll_mod(kit::reg(R_V0), range)) & 0xFFFF);
    }
    if (kit::as_signed(kit::reg(R_S3)) < 1) continue;
    kit::divu(65535, kit::reg(R_S3));
    kit::reg(R_S4) = guest_regs.lo & 0xFFFF;
    kit::reg(R_S5) = 0;
    for (kit::reg(R_S2) = 0; kit::as_signed(kit::reg(R_S2)) < kit::as_signed(kit::reg(R_S3)); kit::reg(R_S2) = kit::add(kit::reg(R_S2), 1)) {
      psp_store_u32(kit::reg(R_SP), 0);
      MANAGED_RANDOM(2);
      psp_store_u32(kit::reg(R_SP) + 4, kit::add(kit::reg(R_S5), rem(area_prop::roll16(kit::reg(R_V0)), kit::reg(R_S4))));
      MANAGED_RANDOM(3);
      psp_store_u32(kit::reg(R_SP) + 8, kit::add(kit::reg(R_S5), rem(area_prop::roll16(kit::reg(R_V0)), kit::reg(R_S4))));
      kit::reg(R_A0) = psp_load_u32(AREA_MANAGER_PTR);
      kit::reg(R_A1) = PIECE_ROLE;
      kit::reg(R_A2) = psp_load_u32(kit::reg(R_S0) + AREA_SUB_RECORD_PLACEMENT);
      kit::reg(R_A3) = kit::sext16(half(kit::reg(R_S0), AREA_PROP_SCATTER_LIFE));
      kit::reg(R_T0) = kit::add(FIRST_PIECE_GROUP, kit::reg(R_S1));
      kit::reg(R_T1) = kit::reg(R_S0) + AREA_PROP_SCATTER_POSITION;
      kit::reg(R_T2) = kit::reg(R_SP);
      KIT_CALL_NOADDR(4, eboot::area_create_actor_linked_model);
      kit::reg(R_S5) = kit::add(kit::reg(R_S5), kit::reg(R_S4));
    }
  }
  end(kit::reg(R_S0));
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09afd378 area_prop_scatter_stream: a0 record; past its last frame it ends, else on every
// period a model particle at its point. 16-byte frame: ra +12.
constexpr kit::frame_layout FRAME_OF_AREA_PROP_SCATTER_STREAM{16, {{R_RA, 12}}};
KIT_ENTRIES(area_prop_scatter_stream);
KIT_BODY(area_prop_scatter_stream) {
  KIT_BEGIN(area_prop_scatter_stream);
  KIT_FRAME_OPEN(FRAME_OF_AREA_PROP_SCATTER_STREAM);
  {
    const u32 self = kit::reg(R_A0), t = counter(self);
    if (half(self, AREA_PROP_SCATTER_LAST) < t) {
      end(self);
    } else if (rem(t, half(self, AREA_PROP_SCATTER_PERIOD)) == 0) {
      kit::reg(R_A0) = self + AREA_PROP_SCATTER_POSITION;
      kit::reg(R_A1) = kit::sext16(half(self, AREA_PROP_SCATTER_LIFE));
      KIT_CALL_NOADDR(1, scene_rec_init_c);
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09afd3d0 area_prop_scatter_spray: a0 record; past its last frame it ends, else on every
// period an effect at its point with random whole-degree angles. 32-byte frame: the stack words
// +0, s0 (record) +16, ra +20.
constexpr kit::frame_layout FRAME_OF_AREA_PROP_SCATTER_SPRAY{32, {{R_S0, 16}, {R_RA, 20}}};
KIT_ENTRIES(area_prop_scatter_spray);
KIT_BODY(area_prop_scatter_spray) {
  KIT_BEGIN(area_prop_scatter_spray);
  KIT_FRAME_OPEN(FRAME_OF_AREA_PROP_SCATTER_SPRAY);
  kit::reg(R_S0) = kit::reg(R_A0);
  if (half(kit::reg(R_S0), AREA_PROP_SCATTER_LAST) < counter(kit::reg(R_S0))) {
    end(kit::reg(R_S0));
  } else if (rem(counter(kit::reg(R_S0)), half(kit::reg(R_S0), AREA_PROP_SCATTER_PERIOD)) == 0) {
    MANAGED_RANDOM(1);
    put(kit::reg(R_S0) + AREA_PROP_SCATTER_ANGLES, static_cast<f32>(area_prop::roll_mod(kit::reg(R_V0), 360)) / 360.0f * TWO_PI);
    MANAGED_RANDOM(2);
    put(kit::reg(R_S0) + AREA_PROP_SCATTER_ANGLES + 4, static_cast<f32>(area_prop::roll_mod(kit::reg(R_V0), 360)) / 360.0f * TWO_PI);
    MANAGED_RANDOM(3);
    put(kit::reg(R_S0) + AREA_PROP_SCATTER_ANGLES + 8, static_cast<f32>(area_prop::roll_mod(kit::reg(R_V0), 360)) / 360.0f * TWO_PI);
    {
      const u32 scale = kit::reg(R_S0) + AREA_PROP_SCATTER_SPEED;
      put(scale, 1.0f);
      put(scale + 4, 1.0f);
      put(scale + 8, 1.0f);
      put(scale + 12, 0.0f);
    }
    KIT_CALL_NOADDR_WITH(4, game_sub::spawn_class21_b, SPRAY_EFFECT, psp_load_u32(OBJECT_MANAGER_PTR) + OBJECT_MANAGER_SET1_MODELS, psp_load_u32(OBJECT_MANAGER_PTR) + OBJECT_MANAGER_SET1_DRAWS, 42, 5, kit::reg(R_S0) + AREA_PROP_SCATTER_POSITION, kit::reg(R_S0) + AREA_PROP_SCATTER_ANGLES, kit::reg(R_S0) + AREA_PROP_SCATTER_SPEED, ::kit::stacked(SCATTER_SPRAY_DATA_A, SCATTER_SPRAY_DATA_B));
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09afd590 area_prop_scatter_debris_step: a0 record; a piece past its life ends; else it flies
// at its speed along its launch angles, falls under gravity, ends below height 0 and otherwise
// tumbles. 32-byte frame: the step +0, s0 (record) +16, ra +20.
constexpr kit::frame_layout FRAME_OF_AREA_PROP_SCATTER_DEBRIS_STEP{32, {{R_S0, 16}, {R_RA, 20}}};
KIT_ENTRIES(area_prop_scatter_debris_step);
KIT_BODY(area_prop_scatter_debris_step) {
  KIT_BEGIN(area_prop_scatter_debris_step);
  KIT_FRAME_OPEN(FRAME_OF_AREA_PROP_SCATTER_DEBRIS_STEP);
  kit::reg(R_S0) = kit::reg(R_A0);
  if (half(kit::reg(R_S0), AREA_PROP_SCATTER_LIFE) < counter(kit::reg(R_S0))) {
    end(kit::reg(R_S0));
    goto done;
  }
  {
    const u32 self = kit::reg(R_S0), v = kit::reg(R_SP);
    const u32 launch = self + AREA_PROP_SCATTER_LAUNCH;
    const mm::mat4 rx = mm::rot_x(static_cast<f32>(psp_load_u16(launch)) * ANGLE_UNIT);
    const mm::mat4 ry = mm::rot_y(static_cast<f32>(psp_load_u16(launch + 4)) * ANGLE_UNIT);
    const mm::mat4 rz = mm::rot_z(static_cast<f32>(psp_load_u16(launch + 8)) * ANGLE_UNIT);
    f32 p[3] = {0.0f, 0.0f, fl(self + AREA_PROP_SCATTER_SPEED)};
    for (const mm::mat4* r : {&rx, &ry, &rz}) {
      f32 q[3];
      for (u32 j = 0; j < 3; ++j) q[j] = p[0] * r->at(0, j) + p[1] * r->at(1, j) + p[2] * r->at(2, j);
      for (u32 j = 0; j < 3; ++j) p[j] = q[j];
    }
    const u32 t = counter(self);
    const f32 d = ((9.8f * static_cast<f32>(kit::as_signed(kit::mul(t, t)))) / 30.0f) / 2.0f;
    p[1] = p[1] - (d - fl(self + AREA_PROP_SCATTER_FALLEN));
    put(self + AREA_PROP_SCATTER_FALLEN, d);
    for (u32 j = 0; j < 3; ++j) put(v + 4 * j, p[j]);
    put(v + 12, 0.0f);
    kit::reg(R_A0) = self + AREA_PROP_SCATTER_POSITION;
    kit::reg(R_A1) = self + AREA_PROP_SCATTER_POSITION;
    kit::reg(R_A2) = v;
  }
  KIT_CALL_NOADDR(1, eboot::vec4_add);
  if (fl(kit::reg(R_S0) + AREA_PROP_SCATTER_POSITION + 4) < 0.0f) {
    end(kit::reg(R_S0));
  } else {
    const u32 self = kit::reg(R_S0);
    put(self + AREA_PROP_SCATTER_ANGLES, fl(self + AREA_PROP_SCATTER_ANGLES) + spin(half(self, AREA_PROP_SCATTER_PERIOD)));
    put(self + AREA_PROP_SCATTER_ANGLES + 4, fl(self + AREA_PROP_SCATTER_ANGLES + 4) + spin(half(self, AREA_PROP_SCATTER_LAST)));
    put(self + AREA_PROP_SCATTER_ANGLES + 8, fl(self + AREA_PROP_SCATTER_ANGLES + 8) + spin(half(self, AREA_PROP_SCATTER_SPIN_Z)));
  }
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// One of the ring's three effects at the emission point, its angle about z a fresh draw.
#define SCATTER_RING_EFFECT(N, A3, T0, DATA_A, DATA_B)                                                                        \
  do {                                                                                                                        \
    MANAGED_RANDOM(N##0);                                                                                                     \
    put(kit::reg(R_SP) + 48, 0.0f);                                                                                           \
    put(kit::reg(R_SP) + 52, 0.0f);                                                                                           \
    put(kit::reg(R_SP) + 56, static_cast<f32>(area_prop::roll16(kit::reg(R_V0))) * 360.0f / 65536.0f / 360.0f * TWO_PI);      \
    put(kit::reg(R_SP) + 60, 0.0f);                                                                                           \
    KIT_CALL_NOADDR_WITH(N##1, game_sub::spawn_class21_b, RING_EFFECT, psp_load_u32(OBJECT_MANAGER_PTR) + OBJECT_MANAGER_SET1_MODELS, psp_load_u32(OBJECT_MANAGER_PTR) + OBJECT_MANAGER_SET1_DRAWS, A3, T0, kit::reg(R_SP) + 32, kit::reg(R_SP) + 48, kit::reg(R_SP) + 16, ::kit::stacked(DATA_A, DATA_B)); \
  } while (0)

// 0x09afd8f0 area_prop_scatter_ring: a0 record; every third frame three effects on a ring about
// the owner's raised joint 2, in the sector the ring table gives for this emission; it ends with
// its twelfth emission. 80-byte frame: the stack words +0, the scale +16, the point +32, the
// angles +48, the radius +64, s0 (record) +68, ra +72.
constexpr kit::frame_layout FRAME_OF_AREA_PROP_SCATTER_RING{80, {{R_S0, 68}, {R_RA, 72}}};
KIT_ENTRIES(area_prop_scatter_ring);
KIT_BODY(area_prop_scatter_ring) {
  KIT_BEGIN(area_prop_scatter_ring);
  KIT_FRAME_OPEN(FRAME_OF_AREA_PROP_SCATTER_RING);
  kit::reg(R_S0) = kit::reg(R_A0);
  if (rem(counter(kit::reg(R_S0)), RING_PERIOD) == 0) {
    KIT_CALL_NOADDR(1, eboot::random_unit_float);
    {
      const f32 s = 0.045f + guest_regs.f[0] * 0.06f;
      for (u32 j = 0; j < 12; j += 4) put(kit::reg(R_SP) + 16 + j, s);
      put(kit::reg(R_SP) + 28, 0.0f);
    }
    kit::reg(R_A0) = psp_load_u32(kit::reg(R_S0) + AREA_SUB_RECORD_PLACEMENT);
    kit::reg(R_A1) = kit::reg(R_SP) + 32;
    kit::reg(R_A2) = RING_JOINT;
    KIT_CALL_NOADDR(2, eboot::model_joint_position_get);
    put(kit::reg(R_SP) + 36, fl(kit::reg(R_SP) + 36) + 20.0f);
    KIT_CALL_NOADDR(3, eboot::random_unit_float);
    put(kit::reg(R_SP) + 64, guest_regs.f[0] * 45.0f + 35.0f);
    KIT_CALL_NOADDR(4, eboot::random_unit_float);
    {
      const u32 self = kit::reg(R_S0);
      const u32 index = rem(kit::add(half(self, AREA_PROP_SCATTER_EMITTED), psp_load_u8(self + AREA_PROP_SCATTER_RING_OFFSET)), 12);
      const f32 k = static_cast<f32>(psp_load_u8(SCATTER_RING_SECTORS + index));
      const f32 theta = SECTOR * k + guest_regs.f[0] * SECTOR;
      const f32 rho = fl(kit::reg(R_SP) + 64);
      put(kit::reg(R_SP) + 32, fl(kit::reg(R_SP) + 32) + rho * mm::cos(theta));
      put(kit::reg(R_SP) + 36, fl(kit::reg(R_SP) + 36) + rho * mm::sin(theta));
    }
    SCATTER_RING_EFFECT(5, 37, 22, SCATTER_RING_DATA_1A, SCATTER_RING_DATA_1B);
    SCATTER_RING_EFFECT(6, 84, 10, SCATTER_RING_DATA_2A, SCATTER_RING_DATA_2B);
    SCATTER_RING_EFFECT(7, 65, 27, SCATTER_RING_DATA_3A, SCATTER_RING_DATA_3B);
    psp_store_u16(kit::reg(R_S0) + AREA_PROP_SCATTER_EMITTED, kit::add(half(kit::reg(R_S0), AREA_PROP_SCATTER_EMITTED), 1) & 0xFFFF);
  }
  if (half(kit::reg(R_S0), AREA_PROP_SCATTER_EMITTED) >= RING_EMISSIONS) end(kit::reg(R_S0));
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::lobby_task
