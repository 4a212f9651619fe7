// The particle effect prop (kind 37): one piece of a short lobby effect whose kind byte picks
// its behaviour (emitters, thrown pieces, a riser, sparks and puffs). Its initialiser, the run
// handler with the state-2 end and the kinds' dispatch, queueing, draw and destructor. Only with
// the CPU token.
#include "game/kit/prelude.h"

#include "kit_gen/lobby_task.h"

#include "game/eboot/model_world/matrix.h"
#include "game_records/eboot/model_instance.h"
#include "game/lobby_task/area_initialisers/area_prop.h"
#include "game_records/eboot/globals.h"
#include "game_records/lobby_task/particle_effect_prop.h"

namespace game::lobby_task {

namespace {

namespace mm = eboot::model_math;

constexpr u32 PASS = 7;
constexpr u32 PLAYING_STATE = 2;

u32 byte(u32 self, u32 offset) { return psp_load_u8(self + offset); }
u32 part(u32 self) { return psp_load_u16(self + PARTICLE_EFFECT_PROP_PART); }
void end(u32 self) { psp_store_u32(self + AREA_SUB_RECORD_FLAGS, psp_load_u32(self + AREA_SUB_RECORD_FLAGS) & ~AREA_SUB_RECORD_ALIVE); }

}  // namespace

// 0x09afa768 area_rec_init_d: a0 record, a1 kind, a2 owner, a3 model part, t0 four position
// floats, t1 a base matrix or 0. The record and the arguments live in s0..s5 across the handler
// test (32-byte frame: s0 +0, s1 +4, s2 +8, s3 +12, s4 +16, s5 +20, ra +28).
constexpr kit::frame_layout AREA_REC_INIT_D_FRAME{
    32, {{R_S0, 0}, {R_S1, 4}, {R_S2, 8}, {R_S3, 12}, {R_S4, 16}, {R_S5, 20}, {R_RA, 28}}};
KIT_ENTRIES(area_rec_init_d);
KIT_BODY(area_rec_init_d) {
  KIT_BEGIN(area_rec_init_d);
  KIT_FRAME_OPEN(AREA_REC_INIT_D_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  kit::reg(R_S1) = kit::reg(R_A1);
  kit::reg(R_S2) = kit::reg(R_A2);
  kit::reg(R_S3) = kit::reg(R_A3);
  kit::reg(R_S4) = kit::reg(R_T0);
  kit::reg(R_S5) = kit::reg(R_T1);
  psp_store_u32(kit::reg(R_S0) + AREA_SUB_RECORD_FLAGS, AREA_SUB_RECORD_FLAGS_INITIAL);
  psp_store_u32(kit::reg(R_S0) + AREA_SUB_RECORD_RENDER_NEXT, 0);
  psp_store_u32(kit::reg(R_S0) + AREA_SUB_RECORD_RENDER_DEPTH, 0);
  AREA_PROP_COPY_HANDLER(1, kit::reg(R_S0) + AREA_SUB_RECORD_HANDLER, PARTICLE_EFFECT_START_STATE);
  psp_store_u32(kit::reg(R_S0) + AREA_SUB_RECORD_PLACEMENT, kit::reg(R_S2));
  psp_store_u8(kit::reg(R_S0) + PARTICLE_EFFECT_PROP_KIND, kit::reg(R_S1) & 0xFF);
  psp_store_u16(kit::reg(R_S0) + PARTICLE_EFFECT_PROP_PART, kit::reg(R_S3) & 0xFFFF);
  for (u32 i = 0; i < 16; i += 4) psp_store_u32(kit::reg(R_S0) + PARTICLE_EFFECT_PROP_POSITION + i, psp_load_u32(kit::reg(R_S4) + i));
  if (kit::reg(R_S5) != 0) {
    for (u32 i = 0; i < 64; i += 4) psp_store_u32(kit::reg(R_S0) + PARTICLE_EFFECT_PROP_BASE_MATRIX + i, psp_load_u32(kit::reg(R_S5) + i));
  } else {
    mm::store(kit::reg(R_S0) + PARTICLE_EFFECT_PROP_BASE_MATRIX, mm::identity());
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09afa890 particle_effect_draw: a0 record; the base matrix turned about x, y and z in turn,
// its translation row's first three elements the position; the part at its alpha and full
// colour. 80-byte frame: the matrix at +0, s0 (record) +64, ra +68.
constexpr kit::frame_layout FRAME_OF_PARTICLE_EFFECT_DRAW{80, {{R_S0, 64}, {R_RA, 68}}};
KIT_ENTRIES(particle_effect_draw);
KIT_BODY(particle_effect_draw) {
  KIT_BEGIN(particle_effect_draw);
  KIT_FRAME_OPEN(FRAME_OF_PARTICLE_EFFECT_DRAW);
  kit::reg(R_S0) = kit::reg(R_A0);
  {
    const u32 self = kit::reg(R_S0);
    mm::mat4 m = mm::load(self + PARTICLE_EFFECT_PROP_BASE_MATRIX);
    m = mm::rotate3(m, mm::rot_x(psp_load_float(self + PARTICLE_EFFECT_PROP_ANGLES)));
    m = mm::rotate3(m, mm::rot_y(psp_load_float(self + PARTICLE_EFFECT_PROP_ANGLES + 4)));
    m = mm::rotate3(m, mm::rot_z(psp_load_float(self + PARTICLE_EFFECT_PROP_ANGLES + 8)));
    for (u32 i = 0; i < 3; ++i) m.at(3, i) = psp_load_float(self + PARTICLE_EFFECT_PROP_POSITION + 4 * i);
    mm::store(kit::reg(R_SP), m);
  }
  kit::reg(R_A0) = kit::reg(R_SP);
  kit::reg(R_A1) = psp_load_u32(kit::reg(R_S0) + AREA_SUB_RECORD_MODEL) + MODEL_INSTANCE_SCALE;
  KIT_CALL_NOADDR(1, eboot::world_matrix_scaled_load);
  kit::reg(R_A0) = psp_load_u32(kit::reg(R_S0) + AREA_SUB_RECORD_MODEL);
  kit::reg(R_A1) = part(kit::reg(R_S0));
  kit::reg(R_A2) = byte(kit::reg(R_S0), PARTICLE_EFFECT_PROP_ALPHA);
  KIT_CALL_NOADDR(2, eboot::model_part_alpha_set);
  kit::reg(R_A0) = psp_load_u32(kit::reg(R_S0) + AREA_SUB_RECORD_MODEL);
  kit::reg(R_A1) = part(kit::reg(R_S0));
  kit::reg(R_A2) = 255;
  kit::reg(R_A3) = 255;
  kit::reg(R_T0) = 255;
  KIT_CALL_NOADDR(3, eboot::model_part_color_set);
  kit::reg(R_A0) = psp_load_u32(kit::reg(R_S0) + AREA_SUB_RECORD_MODEL);
  kit::reg(R_A1) = part(kit::reg(R_S0));
  kit::reg(R_A2) = 255;
  kit::reg(R_A3) = 255;
  kit::reg(R_T0) = 255;
  KIT_CALL_NOADDR(4, eboot::model_part_color2_set);
  kit::reg(R_A0) = psp_load_u32(kit::reg(R_S0) + AREA_SUB_RECORD_MODEL);
  kit::reg(R_A1) = 0;
  kit::reg(R_A2) = psp_load_u32(kit::reg(R_S0) + AREA_SUB_RECORD_SET_RECORD);
  kit::reg(R_A3) = part(kit::reg(R_S0)) & 0xFF;
  KIT_CALL_NOADDR(5, eboot::model_draw);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09afaa48 particle_effect_queue: a0 record; nothing while the run record is not installed
// (v0 = 1) or the piece is transparent (v0 = 0); else into pass 7 at its position (v0 the
// queue's answer). The record lives in s0 (16-byte frame: s0 +0, ra +12).
constexpr kit::frame_layout FRAME_OF_PARTICLE_EFFECT_QUEUE{16, {{R_S0, 0}, {R_RA, 12}}};
KIT_ENTRIES(particle_effect_queue);
KIT_BODY(particle_effect_queue) {
  KIT_BEGIN(particle_effect_queue);
  KIT_FRAME_OPEN(FRAME_OF_PARTICLE_EFFECT_QUEUE);
  kit::reg(R_S0) = kit::reg(R_A0);
  kit::reg(R_A0) = kit::reg(R_S0) + AREA_SUB_RECORD_HANDLER;
  kit::reg(R_A1) = PARTICLE_EFFECT_DRAW_STATE;
  KIT_CALL_NOADDR(1, eboot::member_pointer_differs);
  if (kit::reg(R_V0) == 0) {
    if (byte(kit::reg(R_S0), PARTICLE_EFFECT_PROP_ALPHA) == 0) {
      kit::reg(R_V0) = 0;
    } else {
      kit::reg(R_A0) = psp_load_u32(RENDER_SYSTEM_PTR);
      kit::reg(R_A1) = PASS;
      kit::reg(R_A2) = kit::reg(R_S0);
      kit::reg(R_A3) = kit::reg(R_S0) + PARTICLE_EFFECT_PROP_POSITION;
      kit::reg(R_T0) = 0;
      KIT_CALL_NOADDR(2, eboot::draw_list_insert);
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09afb310 particle_effect_update: a0 record; ends while the lobby's state word is not 2; else
// the counter steps on and the kind's step runs. The record lives in s0 (16-byte frame: s0 +0,
// ra +12).
constexpr kit::frame_layout FRAME_OF_PARTICLE_EFFECT_UPDATE{16, {{R_S0, 0}, {R_RA, 12}}};
KIT_ENTRIES(particle_effect_update);
KIT_BODY(particle_effect_update) {
  KIT_BEGIN(particle_effect_update);
  KIT_FRAME_OPEN(FRAME_OF_PARTICLE_EFFECT_UPDATE);
  kit::reg(R_S0) = kit::reg(R_A0);
  kit::reg(R_A0) = psp_load_u32(RANK_SKIP_OBJECT_PTR);
  KIT_CALL_NOADDR(1, game_sub::object_get_word108);
  if (kit::reg(R_V0) != PLAYING_STATE) {
    end(kit::reg(R_S0));
  } else {
    psp_store_u16(kit::reg(R_S0) + PARTICLE_EFFECT_PROP_COUNTER,
                  kit::add(psp_load_u16(kit::reg(R_S0) + PARTICLE_EFFECT_PROP_COUNTER), 1) & 0xFFFF);
    const u32 kind = byte(kit::reg(R_S0), PARTICLE_EFFECT_PROP_KIND);
    kit::reg(R_A0) = kit::reg(R_S0);
    if (kind == 0 || kind == 4 || kind == 5) {
      KIT_CALL_NOADDR(2, particle_effect_emit);
    } else if (kind >= 1 && kind <= 3) {
      KIT_CALL_NOADDR(3, particle_effect_throw);
    } else if (kind == 6) {
      KIT_CALL_NOADDR(4, particle_effect_rise);
    } else if (kind == 10) {
      KIT_CALL_NOADDR(5, particle_effect_spark);
    } else if (kind == 14 || kind == 15) {
      KIT_CALL_NOADDR(6, particle_effect_puff);
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09afbcc8 particle_effect_destruct: a0 record or 0 (a1 ignored); v0 = a0.
KIT_BODY(particle_effect_destruct) {
  KIT_ENTER(particle_effect_destruct);
  area_prop::destruct(PARTICLE_EFFECT_PROP_VTABLE);
  KIT_RETURN();
}

}  // namespace game::lobby_task
