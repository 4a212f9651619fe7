// The splash area prop (kind 42): by its role a one-shot request for a thrown splash object
// bound to its owner, a thrown object, or one of the splash's ripple and partner records. Its
// initialiser, queueing, draw, the start handler by role, the run handler with the mode-2 end and
// its dispatch, and role 0. Only with the CPU token.
#include "game/kit/prelude.h"

#include <bit>

#include "kit_gen/lobby_task.h"

#include "game/eboot/model_world/matrix.h"
#include "game/eboot/graphics_base/ge_list.h"
#include "game_records/eboot/model_instance.h"
#include "game/game_sub/object_classes_4/area_leaf_queue.h"
#include "game/lobby_task/area_initialisers/area_prop.h"
#include "game_records/eboot/globals.h"
#include "game_records/game_sub/game_sub_progress.h"
#include "game_records/lobby_task/area_prop_splash.h"

namespace game::lobby_task {

namespace {

namespace mm = eboot::model_math;

constexpr u32 PASS = 7;
constexpr u32 LIVING_MODE = 2;
constexpr u32 ROLE_SPAWN = 0, ROLE_THROWN = 1, ROLE_PARTNERED = 2, ROLE_PARTNER = 3, ROLE_WANDER = 4;
constexpr u32 THROWN_GROUP = 18, PARTNERED_GROUP = 19;
constexpr u32 TEXTURE_FRAMES = 15;
constexpr f32 TWO_PI = std::bit_cast<f32>(0x40C90FDBu);
constexpr f32 QUARTER_TURN = std::bit_cast<f32>(0x3FC90FDBu);

u32 byte(u32 self, u32 offset) { return psp_load_u8(self + offset); }
u32 group(u32 self) { return kit::sext16(psp_load_u16(self + AREA_PROP_SPLASH_MESH_GROUP)); }
f32 fl(u32 self, u32 offset) { return psp_load_float(self + offset); }
void set4(u32 self, u32 offset, f32 x, f32 y, f32 z, f32 w) {
  const f32 v[4] = {x, y, z, w};
  for (u32 i = 0; i < 4; ++i) psp_store_float(self + offset + 4 * i, v[i]);
}
void end(u32 self) { psp_store_u32(self + AREA_SUB_RECORD_FLAGS, psp_load_u32(self + AREA_SUB_RECORD_FLAGS) & ~AREA_SUB_RECORD_ALIVE); }
void copy4(u32 to, u32 from) {
  for (u32 i = 0; i < 16; i += 4) psp_store_u32(to + i, psp_load_u32(from + i));
}

}  // namespace

// 0x09afed20 area_rec_init_i: a0 record, a1 role, a2 owner, a3 variant, t0 a position or 0, t1
// the angles or 0. The record and the arguments live in s0..s5 across the handler test (32-byte
// frame: s0 +0, s1 +4, s2 +8, s3 +12, s4 +16, s5 +20, ra +28).
constexpr kit::frame_layout AREA_REC_INIT_I_FRAME{
    32, {{R_S0, 0}, {R_S1, 4}, {R_S2, 8}, {R_S3, 12}, {R_S4, 16}, {R_S5, 20}, {R_RA, 28}}};
KIT_ENTRIES(area_rec_init_i);
KIT_BODY(area_rec_init_i) {
  KIT_BEGIN(area_rec_init_i);
  KIT_FRAME_OPEN(AREA_REC_INIT_I_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  kit::reg(R_S1) = kit::reg(R_A1);
  kit::reg(R_S2) = kit::reg(R_A2);
  kit::reg(R_S3) = kit::reg(R_A3);
  kit::reg(R_S4) = kit::reg(R_T0);
  kit::reg(R_S5) = kit::reg(R_T1);
  psp_store_u32(kit::reg(R_S0) + AREA_SUB_RECORD_FLAGS, AREA_SUB_RECORD_FLAGS_INITIAL);
  psp_store_u32(kit::reg(R_S0) + AREA_SUB_RECORD_RENDER_NEXT, 0);
  psp_store_u32(kit::reg(R_S0) + AREA_SUB_RECORD_RENDER_DEPTH, 0);
  AREA_PROP_COPY_HANDLER(1, kit::reg(R_S0) + AREA_SUB_RECORD_HANDLER, SPLASH_START_STATE);
  psp_store_u8(kit::reg(R_S0) + AREA_PROP_SPLASH_ROLE, kit::reg(R_S1) & 0xFF);
  psp_store_u32(kit::reg(R_S0) + AREA_PROP_SPLASH_OWNER, kit::reg(R_S2));
  psp_store_u8(kit::reg(R_S0) + AREA_PROP_SPLASH_VARIANT, kit::reg(R_S3) & 0xFF);
  if (kit::reg(R_S4) != 0) copy4(kit::reg(R_S0) + AREA_PROP_SPLASH_POSITION, kit::reg(R_S4));
  if (kit::reg(R_S5) != 0) copy4(kit::reg(R_S0) + AREA_PROP_SPLASH_ANGLES, kit::reg(R_S5));
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09afee30 area_prop_splash_draw: a0 record; scaled by its three scales, turned about x, y and
// z in turn, at its position; a thrown object's texture slides down its first 15 frames.
// 80-byte frame: the matrix at +0, s0 (record) +64, ra +68.
constexpr kit::frame_layout FRAME_OF_AREA_PROP_SPLASH_DRAW{80, {{R_S0, 64}, {R_RA, 68}}};
KIT_ENTRIES(area_prop_splash_draw);
KIT_BODY(area_prop_splash_draw) {
  KIT_BEGIN(area_prop_splash_draw);
  KIT_FRAME_OPEN(FRAME_OF_AREA_PROP_SPLASH_DRAW);
  kit::reg(R_S0) = kit::reg(R_A0);
  ge_emit(0xDBFF0006);
  ge_emit(0xE7000001);
  area_prop::store_turned_matrix(kit::reg(R_SP), kit::reg(R_S0) + AREA_PROP_SPLASH_SCALE, kit::reg(R_S0) + AREA_PROP_SPLASH_ANGLES,
                                 kit::reg(R_S0) + AREA_PROP_SPLASH_POSITION);
  kit::reg(R_A0) = kit::reg(R_SP);
  kit::reg(R_A1) = psp_load_u32(kit::reg(R_S0) + AREA_SUB_RECORD_MODEL) + MODEL_INSTANCE_SCALE;
  KIT_CALL_NOADDR(1, eboot::world_matrix_scaled_load);
  kit::reg(R_A0) = psp_load_u32(kit::reg(R_S0) + AREA_SUB_RECORD_MODEL);
  kit::reg(R_A1) = group(kit::reg(R_S0));
  kit::reg(R_A2) = byte(kit::reg(R_S0), AREA_PROP_SPLASH_ALPHA);
  KIT_CALL_NOADDR(2, eboot::model_part_alpha_set);
  kit::reg(R_A0) = psp_load_u32(kit::reg(R_S0) + AREA_SUB_RECORD_MODEL);
  kit::reg(R_A1) = group(kit::reg(R_S0));
  kit::reg(R_A2) = 255;
  kit::reg(R_A3) = 255;
  kit::reg(R_T0) = 255;
  KIT_CALL_NOADDR(3, eboot::model_part_color_set);
  kit::reg(R_A0) = psp_load_u32(kit::reg(R_S0) + AREA_SUB_RECORD_MODEL);
  kit::reg(R_A1) = group(kit::reg(R_S0));
  kit::reg(R_A2) = 255;
  kit::reg(R_A3) = 255;
  kit::reg(R_T0) = 255;
  KIT_CALL_NOADDR(4, eboot::model_part_color2_set);
  if (byte(kit::reg(R_S0), AREA_PROP_SPLASH_ROLE) == ROLE_THROWN) {
    const u32 self = kit::reg(R_S0), c = psp_load_u16(self + AREA_PROP_SPLASH_COUNTER);
    const f32 v = byte(self, AREA_PROP_SPLASH_PHASE) == 0 && c < TEXTURE_FRAMES ? 0.25f * static_cast<f32>(c) / 15.0f : 0.25f;
    ge_emit(0xC6000000);
    ge_emit(0x4B000000 | (std::bit_cast<u32>(v) >> 8));
  }
  kit::reg(R_A0) = psp_load_u32(kit::reg(R_S0) + AREA_SUB_RECORD_MODEL);
  kit::reg(R_A1) = 0;
  kit::reg(R_A2) = psp_load_u32(kit::reg(R_S0) + AREA_SUB_RECORD_SET_RECORD);
  kit::reg(R_A3) = byte(kit::reg(R_S0), AREA_PROP_SPLASH_MESH_GROUP);
  KIT_CALL_NOADDR(5, eboot::model_draw);
  if (byte(kit::reg(R_S0), AREA_PROP_SPLASH_ROLE) == ROLE_THROWN) {
    ge_emit(0xC6000107);
    ge_emit(0x4B000000);
  }
  ge_emit(0xE7000000);
  ge_emit(0xDBFF8007);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09aff1a8 area_prop_splash_queue: a0 record; into pass 7 at its position while the draw-state
// record is installed and its mesh group is above 0 (a point behind the camera is dropped).
KIT_ENTRIES(area_prop_splash_queue);
KIT_BODY(area_prop_splash_queue) {
  KIT_BEGIN(area_prop_splash_queue);
  AREA_LEAF_QUEUE_WHILE_RUNNING_WHEN(SPLASH_DRAW_STATE, kit::slt(0, group(kit::reg(R_S0))) != 0, PASS,
                                     kit::reg(R_S0) + AREA_PROP_SPLASH_POSITION, 0);
  KIT_END();
}

// 0x09aff238 area_prop_splash_start: a0 record; the counter, no mesh group, opaque; the role's
// set-up (a partnered record makes its role-3 partner); the class's own set-up (slot +24), then
// the run record. The record lives in s0 (16-byte frame: s0 +0, ra +12).
constexpr kit::frame_layout FRAME_OF_AREA_PROP_SPLASH_START{16, {{R_S0, 0}, {R_RA, 12}}};
KIT_ENTRIES(area_prop_splash_start);
KIT_BODY(area_prop_splash_start) {
  KIT_BEGIN(area_prop_splash_start);
  KIT_FRAME_OPEN(FRAME_OF_AREA_PROP_SPLASH_START);
  kit::reg(R_S0) = kit::reg(R_A0);
  psp_store_u16(kit::reg(R_S0) + AREA_PROP_SPLASH_COUNTER, 0);
  psp_store_u16(kit::reg(R_S0) + AREA_PROP_SPLASH_MESH_GROUP, 0xFFFF);
  psp_store_u8(kit::reg(R_S0) + AREA_PROP_SPLASH_ALPHA, 255);
  if (byte(kit::reg(R_S0), AREA_PROP_SPLASH_ROLE) == ROLE_WANDER) {
    psp_store_u8(kit::reg(R_S0) + AREA_PROP_SPLASH_PHASE, 0);
    MANAGED_RANDOM(1);
    psp_store_float(kit::reg(R_S0) + AREA_PROP_SPLASH_TERM,
                    static_cast<f32>(area_prop::roll16(kit::reg(R_V0))) * 360.0f * (1.0f / 65536.0f) / 360.0f * TWO_PI);
    set4(kit::reg(R_S0), AREA_PROP_SPLASH_SCALE, 9000.0f, -50.0f, 11000.0f, 0.0f);
    set4(kit::reg(R_S0), AREA_PROP_SPLASH_ANGLES, 0.0f, 0.0f, 0.0f, 0.0f);
  } else if (byte(kit::reg(R_S0), AREA_PROP_SPLASH_ROLE) == ROLE_PARTNER) {
    psp_store_u8(kit::reg(R_S0) + AREA_PROP_SPLASH_SPLASHED, 1);
  } else if (byte(kit::reg(R_S0), AREA_PROP_SPLASH_ROLE) == ROLE_PARTNERED) {
    const u32 self = kit::reg(R_S0);
    psp_store_u16(self + AREA_PROP_SPLASH_MESH_GROUP, PARTNERED_GROUP);
    psp_store_u8(self + AREA_PROP_SPLASH_PHASE, 0);
    psp_store_u8(self + AREA_PROP_SPLASH_BYTE_88, 0);
    psp_store_u8(self + AREA_PROP_SPLASH_BYTE_90, 0);
    psp_store_u16(self + AREA_PROP_SPLASH_HALF_96, 0);
    const f32 t = psp_load_float(SPLASH_PARTNER_SPREADS + 4 * byte(self, AREA_PROP_SPLASH_VARIANT));
    set4(self, AREA_PROP_SPLASH_VELOCITY, t, 1.0f, t, 0.0f);
    psp_store_float(self + AREA_PROP_SPLASH_TERM, 250.0f);
    psp_store_u8(self + AREA_PROP_SPLASH_SPLASHED, 150);
    set4(self, AREA_PROP_SPLASH_SCALE, 1.0f, 1.0f, 1.0f, 0.0f);
    set4(self, AREA_PROP_SPLASH_ANGLES, 0.0f, 0.0f, 0.0f, 0.0f);
    kit::reg(R_A0) = psp_load_u32(AREA_MANAGER_PTR);
    kit::reg(R_A1) = ROLE_PARTNER;
    kit::reg(R_A2) = self;
    kit::reg(R_A3) = byte(self, AREA_PROP_SPLASH_VARIANT);
    kit::reg(R_T0) = 0;
    kit::reg(R_T1) = 0;
    KIT_CALL_NOADDR(2, eboot::area_create_object_linked_model);
  } else if (byte(kit::reg(R_S0), AREA_PROP_SPLASH_ROLE) == ROLE_THROWN) {
    const u32 self = kit::reg(R_S0);
    psp_store_u16(self + AREA_PROP_SPLASH_MESH_GROUP, THROWN_GROUP);
    psp_store_float(self + AREA_PROP_SPLASH_TERM, 0.0f);
    psp_store_float(self + AREA_PROP_SPLASH_ANGLES, fl(self, AREA_PROP_SPLASH_ANGLES) - QUARTER_TURN);
    psp_store_u8(self + AREA_PROP_SPLASH_PHASE, 0);
    psp_store_u8(self + AREA_PROP_SPLASH_SPLASHED, 0);
  } else if (byte(kit::reg(R_S0), AREA_PROP_SPLASH_ROLE) == ROLE_SPAWN) {
    psp_store_float(kit::reg(R_S0) + AREA_PROP_SPLASH_TERM,
                    static_cast<f32>(byte(kit::reg(R_S0), AREA_PROP_SPLASH_VARIANT)) / 100.0f);
  }
  kit::reg(R_A0) = kit::reg(R_S0);
  KIT_CALL_TO_NOADDR(3, psp_load_u32(psp_load_u32(kit::reg(R_S0) + AREA_SUB_RECORD_VTABLE) + AREA_SUB_RECORD_VT_START));
  AREA_PROP_COPY_HANDLER(4, kit::reg(R_S0) + AREA_SUB_RECORD_HANDLER, SPLASH_RUN_STATE);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09aff5a0 area_prop_splash_run: a0 record; ends when the lobby mode byte is not 2; else the
// counter steps on and the role's step runs. The record lives in s0 (16-byte frame: s0 +0,
// ra +12).
constexpr kit::frame_layout FRAME_OF_AREA_PROP_SPLASH_RUN{16, {{R_S0, 0}, {R_RA, 12}}};
KIT_ENTRIES(area_prop_splash_run);
KIT_BODY(area_prop_splash_run) {
  KIT_BEGIN(area_prop_splash_run);
  KIT_FRAME_OPEN(FRAME_OF_AREA_PROP_SPLASH_RUN);
  kit::reg(R_S0) = kit::reg(R_A0);
  if (psp_load_u8(psp_load_u32(GAME_SUB_PROGRESS_PTR) + GAME_SUB_PROGRESS_AREA_SOUND_GATE) != LIVING_MODE) {
    end(kit::reg(R_S0));
  } else {
    psp_store_u16(kit::reg(R_S0) + AREA_PROP_SPLASH_COUNTER,
                  kit::add(psp_load_u16(kit::reg(R_S0) + AREA_PROP_SPLASH_COUNTER), 1) & 0xFFFF);
    kit::reg(R_A0) = kit::reg(R_S0);
    if (byte(kit::reg(R_S0), AREA_PROP_SPLASH_ROLE) == ROLE_WANDER) {
      KIT_CALL_NOADDR(1, area_prop_splash_role4_step);
    } else if (byte(kit::reg(R_S0), AREA_PROP_SPLASH_ROLE) == ROLE_PARTNER) {
      KIT_CALL_NOADDR(2, area_prop_splash_role3_step);
    } else if (byte(kit::reg(R_S0), AREA_PROP_SPLASH_ROLE) == ROLE_PARTNERED) {
      KIT_CALL_NOADDR(3, area_prop_splash_role2_step);
    } else if (byte(kit::reg(R_S0), AREA_PROP_SPLASH_ROLE) == ROLE_THROWN) {
      KIT_CALL_NOADDR(4, area_prop_splash_throw_step);
    } else if (byte(kit::reg(R_S0), AREA_PROP_SPLASH_ROLE) == ROLE_SPAWN) {
      KIT_CALL_NOADDR(5, area_prop_splash_spawn_once);
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09aff670 area_prop_splash_spawn_once: a0 record; one thrown splash object for its owner at
// its size, then the record ends. The record lives in s0 (16-byte frame: s0 +0, ra +12).
constexpr kit::frame_layout FRAME_OF_AREA_PROP_SPLASH_SPAWN_ONCE{16, {{R_S0, 0}, {R_RA, 12}}};
KIT_ENTRIES(area_prop_splash_spawn_once);
KIT_BODY(area_prop_splash_spawn_once) {
  KIT_BEGIN(area_prop_splash_spawn_once);
  KIT_FRAME_OPEN(FRAME_OF_AREA_PROP_SPLASH_SPAWN_ONCE);
  kit::reg(R_S0) = kit::reg(R_A0);
  kit::reg(R_A0) = 0;
  kit::reg(R_A1) = 9;
  kit::reg(R_A2) = psp_load_u32(kit::reg(R_S0) + AREA_PROP_SPLASH_OWNER);
  guest_regs.f[12] = fl(kit::reg(R_S0), AREA_PROP_SPLASH_TERM);
  KIT_CALL_NOADDR(1, splash_object_spawn_thrown);
  end(kit::reg(R_S0));
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::lobby_task
