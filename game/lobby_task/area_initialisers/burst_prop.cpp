// The burst area prop (kind 41): by the role its creator gives, a burst emitter that makes
// spark records of its own class and plays a positioned sound, a spawn cue that has the burst
// particle spawner place scene objects at its position, or a spark that spins and falls. It
// lives only while the lobby mode byte is 3. Its initialiser, start and run handlers and the
// roles' behaviours, queueing, draw and destructor. Only with the CPU token.
#include "game/kit/prelude.h"

#include <bit>

#include "kit_gen/lobby_task.h"

#include "game/eboot/graphics_base/ge_list.h"
#include "game_records/eboot/model_instance.h"
#include "game/game_sub/object_classes_4/area_leaf_queue.h"
#include "game/lobby_task/area_initialisers/area_prop.h"
#include "game_records/eboot/globals.h"
#include "game_records/game_sub/game_sub_progress.h"
#include "game_records/lobby_task/area_prop_burst.h"

namespace game::lobby_task {

namespace {

constexpr u32 PASS = 7;
constexpr u32 LIVING_MODE = 3;
constexpr u32 ROLE_EMITTER = 0, ROLE_PAIRS = 5, ROLE_SPARK = 10;
constexpr u32 DARK_GROUP = 23;
constexpr u32 FIRST_SPARK_GROUP = 20;
constexpr u32 SOUND_FRAME = 15;
constexpr f32 TWO_PI = std::bit_cast<f32>(0x40C90FDBu);
constexpr f32 HOME_X = 11728.0f, HIGH_Y = 500.0f, LOW_Y = 86.0f, HOME_Z = 11106.0f;

u32 byte(u32 self, u32 offset) { return psp_load_u8(self + offset); }
u32 counter(u32 self) { return psp_load_u16(self + AREA_PROP_BURST_COUNTER); }
u32 signed_half(u32 self, u32 offset) { return kit::sext16(psp_load_u16(self + offset)); }
f32 fl(u32 self, u32 offset) { return psp_load_float(self + offset); }
void set(u32 self, u32 offset, f32 v) { psp_store_float(self + offset, v); }
void end(u32 self) { psp_store_u32(self + AREA_SUB_RECORD_FLAGS, psp_load_u32(self + AREA_SUB_RECORD_FLAGS) & ~AREA_SUB_RECORD_ALIVE); }
// The limit at OFFSET is below the counter.
bool past(u32 self, u32 offset) { return kit::slt(signed_half(self, offset), counter(self)) != 0; }
// r mod N less HALF, as a float.
f32 spread(u32 roll, u32 n, u32 half) { return static_cast<f32>(kit::as_signed(kit::sub(area_prop::roll_mod(roll, n), half))); }

// The role's limits and position.
void place(u32 self) {
  struct Row {
    u32 role, first, second;
  };
  const u32 role = byte(self, AREA_PROP_BURST_ROLE);
  for (const Row& row : {Row{0, 10, 30}, Row{1, 1, 4}, Row{2, 1, 4}, Row{3, 1, 6}, Row{4, 6, 8}, Row{5, 25, 30}}) {
    if (row.role != role) continue;
    psp_store_u16(self + AREA_PROP_BURST_FIRST_LIMIT, row.first);
    psp_store_u16(self + AREA_PROP_BURST_SECOND_LIMIT, row.second);
  }
  if (role > ROLE_PAIRS && role != ROLE_SPARK) return;
  set(self, AREA_PROP_BURST_POSITION, HOME_X);
  set(self, AREA_PROP_BURST_POSITION + 4, role == ROLE_EMITTER || role == ROLE_SPARK ? HIGH_Y : LOW_Y);
  set(self, AREA_PROP_BURST_POSITION + 8, HOME_Z);
  set(self, AREA_PROP_BURST_POSITION + 12, 0.0f);
}

}  // namespace

// 0x09afde00 area_rec_init_h: a0 record, a1 role, a2 variant, a3 mesh group. The record and the
// three arguments live in s0..s3 across the handler test (32-byte frame: s0 +0, s1 +4, s2 +8,
// s3 +12, ra +28).
constexpr kit::frame_layout AREA_REC_INIT_H_FRAME{32, {{R_S0, 0}, {R_S1, 4}, {R_S2, 8}, {R_S3, 12}, {R_RA, 28}}};
KIT_ENTRIES(area_rec_init_h);
KIT_BODY(area_rec_init_h) {
  KIT_BEGIN(area_rec_init_h);
  KIT_FRAME_OPEN(AREA_REC_INIT_H_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  kit::reg(R_S1) = kit::reg(R_A1);
  kit::reg(R_S2) = kit::reg(R_A2);
  kit::reg(R_S3) = kit::reg(R_A3);
  psp_store_u32(kit::reg(R_S0) + AREA_SUB_RECORD_FLAGS, AREA_SUB_RECORD_FLAGS_INITIAL);
  psp_store_u32(kit::reg(R_S0) + AREA_SUB_RECORD_RENDER_NEXT, 0);
  psp_store_u32(kit::reg(R_S0) + AREA_SUB_RECORD_RENDER_DEPTH, 0);
  AREA_PROP_COPY_HANDLER(1, kit::reg(R_S0) + AREA_SUB_RECORD_HANDLER, BURST_START_STATE);
  psp_store_u8(kit::reg(R_S0) + AREA_PROP_BURST_ROLE, kit::reg(R_S1) & 0xFF);
  psp_store_u8(kit::reg(R_S0) + AREA_PROP_BURST_VARIANT, kit::reg(R_S2) & 0xFF);
  psp_store_u16(kit::reg(R_S0) + AREA_PROP_BURST_MESH_GROUP, kit::reg(R_S3) & 0xFFFF);
  set(kit::reg(R_S0), AREA_PROP_BURST_SCALE,
      (kit::reg(R_S1) & 0xFF) == ROLE_EMITTER ? 1.0f : static_cast<f32>(kit::reg(R_S2)) * 0.25f + 0.5f);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09afdf08 area_prop_burst_draw: a0 record; scaled, turned about x, y and z in turn and moved
// to its position, the mesh group at its alpha and second colour, with depth writes off.
// 96-byte frame: the matrix at +0, the scale vector at +64, s0 (record) +80, ra +84.
constexpr kit::frame_layout FRAME_OF_AREA_PROP_BURST_DRAW{96, {{R_S0, 80}, {R_RA, 84}}};
KIT_ENTRIES(area_prop_burst_draw);
KIT_BODY(area_prop_burst_draw) {
  KIT_BEGIN(area_prop_burst_draw);
  KIT_FRAME_OPEN(FRAME_OF_AREA_PROP_BURST_DRAW);
  kit::reg(R_S0) = kit::reg(R_A0);
  ge_emit(0xDBFF0006);
  ge_emit(0xE7000001);
  {
    // The uniform scale three times over, in the frame above the matrix.
    const u32 self = kit::reg(R_S0);
    for (u32 i = 0; i < 12; i += 4) psp_store_float(kit::reg(R_SP) + 64 + i, fl(self, AREA_PROP_BURST_SCALE));
    area_prop::store_turned_matrix(kit::reg(R_SP), kit::reg(R_SP) + 64, self + AREA_PROP_BURST_ANGLES, self + AREA_PROP_BURST_POSITION);
  }
  kit::reg(R_A0) = kit::reg(R_SP);
  kit::reg(R_A1) = psp_load_u32(kit::reg(R_S0) + AREA_SUB_RECORD_MODEL) + MODEL_INSTANCE_SCALE;
  KIT_CALL_NOADDR(1, eboot::world_matrix_scaled_load);
  kit::reg(R_A0) = psp_load_u32(kit::reg(R_S0) + AREA_SUB_RECORD_MODEL);
  kit::reg(R_A1) = signed_half(kit::reg(R_S0), AREA_PROP_BURST_MESH_GROUP);
  kit::reg(R_A2) = byte(kit::reg(R_S0), AREA_PROP_BURST_COLOUR2 + 3);
  KIT_CALL_NOADDR(2, eboot::model_part_alpha_set);
  kit::reg(R_A0) = psp_load_u32(kit::reg(R_S0) + AREA_SUB_RECORD_MODEL);
  kit::reg(R_A1) = signed_half(kit::reg(R_S0), AREA_PROP_BURST_MESH_GROUP);
  kit::reg(R_A2) = 255;
  kit::reg(R_A3) = 255;
  kit::reg(R_T0) = 255;
  KIT_CALL_NOADDR(3, eboot::model_part_color_set);
  kit::reg(R_A0) = psp_load_u32(kit::reg(R_S0) + AREA_SUB_RECORD_MODEL);
  kit::reg(R_A1) = signed_half(kit::reg(R_S0), AREA_PROP_BURST_MESH_GROUP);
  kit::reg(R_A2) = byte(kit::reg(R_S0), AREA_PROP_BURST_COLOUR2);
  kit::reg(R_A3) = byte(kit::reg(R_S0), AREA_PROP_BURST_COLOUR2 + 1);
  kit::reg(R_T0) = byte(kit::reg(R_S0), AREA_PROP_BURST_COLOUR2 + 2);
  KIT_CALL_NOADDR(4, eboot::model_part_color2_set);
  kit::reg(R_A0) = psp_load_u32(kit::reg(R_S0) + AREA_SUB_RECORD_MODEL);
  kit::reg(R_A1) = 0;
  kit::reg(R_A2) = psp_load_u32(kit::reg(R_S0) + AREA_SUB_RECORD_SET_RECORD);
  kit::reg(R_A3) = byte(kit::reg(R_S0), AREA_PROP_BURST_MESH_GROUP);
  KIT_CALL_NOADDR(5, eboot::model_draw);
  ge_emit(0xE7000000);
  ge_emit(0xDBFF8007);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09afe160 area_prop_burst_queue: a0 record; into pass 7 at its position while the draw-state
// record is installed and its mesh group is not negative (a point behind the camera is dropped).
KIT_ENTRIES(area_prop_burst_queue);
KIT_BODY(area_prop_burst_queue) {
  KIT_BEGIN(area_prop_burst_queue);
  AREA_LEAF_QUEUE_WHILE_RUNNING_WHEN(BURST_DRAW_STATE, kit::slt(signed_half(kit::reg(R_S0), AREA_PROP_BURST_MESH_GROUP), 0) == 0,
                                     PASS, kit::reg(R_S0) + AREA_PROP_BURST_POSITION, 0);
  KIT_END();
}

// 0x09afe1f0 area_prop_burst_start: a0 record; the counter, full colour, the role's limits and
// position (a spark's random offset, size, angles and spin); the class's own set-up (slot +24),
// then the run record. The record lives in s0, the angle's lane in s1 (16-byte frame: s0 +0,
// s1 +4, ra +12).
constexpr kit::frame_layout FRAME_OF_AREA_PROP_BURST_START{16, {{R_S0, 0}, {R_S1, 4}, {R_RA, 12}}};
KIT_ENTRIES(area_prop_burst_start);
KIT_BODY(area_prop_burst_start) {
  KIT_BEGIN(area_prop_burst_start);
  KIT_FRAME_OPEN(FRAME_OF_AREA_PROP_BURST_START);
  kit::reg(R_S0) = kit::reg(R_A0);
  psp_store_u16(kit::reg(R_S0) + AREA_PROP_BURST_COUNTER, 0);
  psp_store_u32(kit::reg(R_S0) + AREA_PROP_BURST_COLOUR2, 0xFFFFFFFF);
  place(kit::reg(R_S0));
  if (byte(kit::reg(R_S0), AREA_PROP_BURST_ROLE) == ROLE_SPARK) {
    MANAGED_RANDOM(1);
    set(kit::reg(R_S0), AREA_PROP_BURST_POSITION, fl(kit::reg(R_S0), AREA_PROP_BURST_POSITION) + spread(kit::reg(R_V0), 600, 300));
    MANAGED_RANDOM(2);
    set(kit::reg(R_S0), AREA_PROP_BURST_POSITION + 4, fl(kit::reg(R_S0), AREA_PROP_BURST_POSITION + 4) + spread(kit::reg(R_V0), 200, 100));
    MANAGED_RANDOM(3);
    set(kit::reg(R_S0), AREA_PROP_BURST_POSITION + 8, fl(kit::reg(R_S0), AREA_PROP_BURST_POSITION + 8) + spread(kit::reg(R_V0), 600, 300));
    MANAGED_RANDOM(4);
    if (signed_half(kit::reg(R_S0), AREA_PROP_BURST_MESH_GROUP) == DARK_GROUP) {
      set(kit::reg(R_S0), AREA_PROP_BURST_SCALE,
          (static_cast<f32>(area_prop::roll_mod(kit::reg(R_V0), 10)) * 0.1f + 2.0f) * 0.1f);
      for (u32 i = 0; i < 3; ++i) psp_store_u8(kit::reg(R_S0) + AREA_PROP_BURST_COLOUR2 + i, 0);
    } else {
      set(kit::reg(R_S0), AREA_PROP_BURST_SCALE, static_cast<f32>(kit::reg(R_V0) & 7) * 0.1f + 1.0f);
    }
    for (kit::reg(R_S1) = 0; kit::reg(R_S1) < 12; kit::reg(R_S1) = kit::add(kit::reg(R_S1), 4)) {
      MANAGED_RANDOM(5);
      set(kit::reg(R_S0), AREA_PROP_BURST_ANGLES + kit::reg(R_S1),
          static_cast<f32>(area_prop::roll16(kit::reg(R_V0))) * 360.0f * (1.0f / 65536.0f) / 360.0f * TWO_PI);
    }
    for (kit::reg(R_S1) = 0; kit::reg(R_S1) < 12; kit::reg(R_S1) = kit::add(kit::reg(R_S1), 4)) {
      MANAGED_RANDOM(6);
      set(kit::reg(R_S0), AREA_PROP_BURST_SPIN + kit::reg(R_S1), static_cast<f32>(kit::reg(R_V0) & 2) / 360.0f * TWO_PI);
    }
    set(kit::reg(R_S0), AREA_PROP_BURST_FALLEN, 0.0f);
  }
  kit::reg(R_A0) = kit::reg(R_S0);
  KIT_CALL_TO_NOADDR(7, psp_load_u32(psp_load_u32(kit::reg(R_S0) + AREA_SUB_RECORD_VTABLE) + AREA_SUB_RECORD_VT_START));
  AREA_PROP_COPY_HANDLER(8, kit::reg(R_S0) + AREA_SUB_RECORD_HANDLER, BURST_RUN_STATE);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09afe880 area_prop_burst_run: a0 record; ends when the lobby mode byte is not 3; else the
// counter steps on and the role's behaviour runs. The record lives in s0 (16-byte frame: s0 +0,
// ra +12).
constexpr kit::frame_layout FRAME_OF_AREA_PROP_BURST_RUN{16, {{R_S0, 0}, {R_RA, 12}}};
KIT_ENTRIES(area_prop_burst_run);
KIT_BODY(area_prop_burst_run) {
  KIT_BEGIN(area_prop_burst_run);
  KIT_FRAME_OPEN(FRAME_OF_AREA_PROP_BURST_RUN);
  kit::reg(R_S0) = kit::reg(R_A0);
  if (psp_load_u8(psp_load_u32(GAME_SUB_PROGRESS_PTR) + GAME_SUB_PROGRESS_AREA_SOUND_GATE) != LIVING_MODE) {
    end(kit::reg(R_S0));
  } else {
    psp_store_u16(kit::reg(R_S0) + AREA_PROP_BURST_COUNTER, kit::add(counter(kit::reg(R_S0)), 1) & 0xFFFF);
    const u32 role = byte(kit::reg(R_S0), AREA_PROP_BURST_ROLE);
    kit::reg(R_A0) = kit::reg(R_S0);
    if (role == ROLE_SPARK) {
      KIT_CALL_NOADDR(1, area_prop_burst_spark_step);
    } else if (role == ROLE_PAIRS) {
      KIT_CALL_NOADDR(2, area_prop_burst_cue_pairs);
    } else if (role >= 1 && role <= 4) {
      const u32 tables[4][2] = {{BURST_CUE1_TABLE_A, BURST_CUE1_TABLE_B},
                                {BURST_CUE2_TABLE_A, BURST_CUE2_TABLE_B},
                                {BURST_CUE3_TABLE_A, BURST_CUE3_TABLE_B},
                                {BURST_CUE4_TABLE_A, BURST_CUE4_TABLE_B}};
      kit::reg(R_A1) = tables[role - 1][0];
      kit::reg(R_A2) = tables[role - 1][1];
      KIT_CALL_NOADDR(3, area_prop_burst_cue);
    } else if (role == ROLE_EMITTER) {
      KIT_CALL_NOADDR(4, area_prop_burst_emit);
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09afe9a8 area_prop_burst_emit: a0 record; its sound on frame 15, its end past the second
// limit, and below the first limit the sparks of each mesh group by the variant's row of counts.
// The record lives in s0, the group in s1, the sparks made in s2 (64-byte frame: the request's
// further words +0..+8, the sound's position +16, the counts +32, s0 +48, s1 +52, s2 +56, ra +60).
constexpr kit::frame_layout FRAME_OF_AREA_PROP_BURST_EMIT{64, {{R_S0, 48}, {R_S1, 52}, {R_S2, 56}, {R_RA, 60}}};
KIT_ENTRIES(area_prop_burst_emit);
KIT_BODY(area_prop_burst_emit) {
  KIT_BEGIN(area_prop_burst_emit);
  KIT_FRAME_OPEN(FRAME_OF_AREA_PROP_BURST_EMIT);
  kit::reg(R_S0) = kit::reg(R_A0);
  if (counter(kit::reg(R_S0)) == SOUND_FRAME) {
    for (u32 i = 0; i < 16; i += 4) psp_store_u32(kit::reg(R_SP) + 16 + i, psp_load_u32(BURST_SOUND_POSITION + i));
    for (u32 i = 0; i < 12; i += 4) psp_store_u32(kit::reg(R_SP) + i, 0);
    kit::reg(R_A0) = psp_load_u32(SOUND_MANAGER_PTR);
    kit::reg(R_A1) = 3;
    kit::reg(R_A2) = byte(kit::reg(R_S0), AREA_PROP_BURST_VARIANT) == 3 ? 36 : 37;
    kit::reg(R_A3) = 0;
    kit::reg(R_T0) = 128;
    kit::reg(R_T1) = 8;
    kit::reg(R_T2) = kit::reg(R_SP) + 16;
    kit::reg(R_T3) = 2;
    KIT_CALL_NOADDR(1, eboot::sound_effect_request_at);
  }
  if (past(kit::reg(R_S0), AREA_PROP_BURST_SECOND_LIMIT)) {
    end(kit::reg(R_S0));
  } else if (kit::slt(counter(kit::reg(R_S0)), signed_half(kit::reg(R_S0), AREA_PROP_BURST_FIRST_LIMIT)) != 0) {
    for (u32 i = 0; i < 16; i += 4) psp_store_u32(kit::reg(R_SP) + 32 + i, psp_load_u32(BURST_SPARK_COUNTS + i));
    for (kit::reg(R_S1) = 0; kit::reg(R_S1) < 4; kit::reg(R_S1) = kit::add(kit::reg(R_S1), 1)) {
      for (kit::reg(R_S2) = 0;
           kit::slt(kit::reg(R_S2), kit::sext8(psp_load_u8(kit::reg(R_SP) + 32 + 4 * byte(kit::reg(R_S0), AREA_PROP_BURST_VARIANT) +
                                                              kit::reg(R_S1)))) != 0;
           kit::reg(R_S2) = kit::add(kit::reg(R_S2), 1)) {
        kit::reg(R_A0) = psp_load_u32(AREA_MANAGER_PTR);
        kit::reg(R_A1) = kit::add(byte(kit::reg(R_S0), AREA_PROP_BURST_ROLE), ROLE_SPARK) & 0xFF;
        kit::reg(R_A2) = byte(kit::reg(R_S0), AREA_PROP_BURST_VARIANT);
        kit::reg(R_A3) = kit::sext16(kit::add(FIRST_SPARK_GROUP, kit::reg(R_S1)) & 0xFFFF);
        KIT_CALL_NOADDR(2, eboot::area_create_scaled_model);
      }
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// The spawner's call for a cue: burst_particle_spawn(KIND, +64, the position, A, B; f12 the
// scale) with the record in s0 (call without a site numbered N).
#define BURST_CUE_SPAWN(N, KIND, A, B)                                                       \
  kit::reg(R_A0) = (KIND);                                                                   \
  kit::reg(R_A1) = psp_load_u16(kit::reg(R_S0) + AREA_PROP_BURST_SECOND_LIMIT);              \
  kit::reg(R_A2) = kit::reg(R_S0) + AREA_PROP_BURST_POSITION;                                \
  kit::reg(R_A3) = (A);                                                                      \
  kit::reg(R_T0) = (B);                                                                      \
  guest_regs.f[12] = fl(kit::reg(R_S0), AREA_PROP_BURST_SCALE);                              \
  KIT_CALL_NOADDR(N, burst_particle_spawn)

// 0x09afeb30 area_prop_burst_cue: a0 record, a1 table A, a2 table B; ends past the first limit,
// else one spawner call of kind role - 1. The record lives in s0 (16-byte frame: s0 +0, ra +12).
constexpr kit::frame_layout FRAME_OF_AREA_PROP_BURST_CUE{16, {{R_S0, 0}, {R_RA, 12}}};
KIT_ENTRIES(area_prop_burst_cue);
KIT_BODY(area_prop_burst_cue) {
  KIT_BEGIN(area_prop_burst_cue);
  KIT_FRAME_OPEN(FRAME_OF_AREA_PROP_BURST_CUE);
  kit::reg(R_S0) = kit::reg(R_A0);
  if (past(kit::reg(R_S0), AREA_PROP_BURST_FIRST_LIMIT)) {
    end(kit::reg(R_S0));
  } else {
    const u32 a = kit::reg(R_A1), b = kit::reg(R_A2);
    BURST_CUE_SPAWN(1, kit::sub(byte(kit::reg(R_S0), AREA_PROP_BURST_ROLE), 1) & 0xFF, a, b);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09afeb90 area_prop_burst_cue_pairs: a0 record; ends past the first limit, else two spawner
// calls of kind 4 on every even frame from 4. The record lives in s0 (16-byte frame: s0 +0,
// ra +12).
constexpr kit::frame_layout FRAME_OF_AREA_PROP_BURST_CUE_PAIRS{16, {{R_S0, 0}, {R_RA, 12}}};
KIT_ENTRIES(area_prop_burst_cue_pairs);
KIT_BODY(area_prop_burst_cue_pairs) {
  KIT_BEGIN(area_prop_burst_cue_pairs);
  KIT_FRAME_OPEN(FRAME_OF_AREA_PROP_BURST_CUE_PAIRS);
  kit::reg(R_S0) = kit::reg(R_A0);
  if (past(kit::reg(R_S0), AREA_PROP_BURST_FIRST_LIMIT)) {
    end(kit::reg(R_S0));
  } else if (counter(kit::reg(R_S0)) >= 4 && (counter(kit::reg(R_S0)) & 1) == 0) {
    BURST_CUE_SPAWN(1, 4, BURST_CUE5_TABLE_A, BURST_CUE5_TABLE_B);
    BURST_CUE_SPAWN(2, 4, BURST_CUE5_TABLE_A, BURST_CUE5_TABLE_B);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09afec38 area_prop_burst_spark_step: a0 record; ends below a height of -10; else spins and
// falls to 9.8 c^2 / 60 below its start. The record lives in s0 (16-byte frame: s0 +0, ra +12).
constexpr kit::frame_layout FRAME_OF_AREA_PROP_BURST_SPARK_STEP{16, {{R_S0, 0}, {R_RA, 12}}};
KIT_ENTRIES(area_prop_burst_spark_step);
KIT_BODY(area_prop_burst_spark_step) {
  KIT_BEGIN(area_prop_burst_spark_step);
  KIT_FRAME_OPEN(FRAME_OF_AREA_PROP_BURST_SPARK_STEP);
  kit::reg(R_S0) = kit::reg(R_A0);
  if (fl(kit::reg(R_S0), AREA_PROP_BURST_POSITION + 4) < -10.0f) {
    end(kit::reg(R_S0));
  } else {
    kit::reg(R_A0) = kit::reg(R_S0) + AREA_PROP_BURST_ANGLES;
    kit::reg(R_A1) = kit::reg(R_S0) + AREA_PROP_BURST_ANGLES;
    kit::reg(R_A2) = kit::reg(R_S0) + AREA_PROP_BURST_SPIN;
    KIT_CALL_NOADDR(1, eboot::vec4_add);
    const u32 self = kit::reg(R_S0), c = counter(self);
    const f32 d = 9.8f * static_cast<f32>(kit::mul(c, c)) / 60.0f;
    set(self, AREA_PROP_BURST_POSITION + 4, fl(self, AREA_PROP_BURST_POSITION + 4) - (d - fl(self, AREA_PROP_BURST_FALLEN)));
    set(self, AREA_PROP_BURST_FALLEN, d);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09afece0 area_prop_burst_destruct: a0 record or 0 (a1 ignored); v0 = a0.
KIT_BODY(area_prop_burst_destruct) {
  KIT_ENTER(area_prop_burst_destruct);
  area_prop::destruct(BURST_PROP_VTABLE);
  KIT_RETURN();
}

}  // namespace game::lobby_task
