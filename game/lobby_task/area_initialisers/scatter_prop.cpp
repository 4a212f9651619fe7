// The scatter area prop (kind 40): an effect machine on an owner actor whose role picks a burst
// of debris, one tumbling debris piece (the only role drawn), or an emitter of particles, effect
// objects or a ring of them. It lives only in the lobby's scene modes 5 and 7. Its initialiser,
// start and run handlers, queueing, draw and destructor. Only with the CPU token.
#include "game/kit/prelude.h"

#include <bit>

#include "kit_gen/lobby_task.h"

#include "game/eboot/model_world/matrix.h"
#include "game_records/eboot/model_instance.h"
#include "game/game_sub/object_classes_4/area_leaf_queue.h"
#include "game/lobby_task/area_initialisers/area_prop.h"
#include "game_records/eboot/globals.h"
#include "game_records/lobby_task/area_prop_scatter.h"

namespace game::lobby_task {

namespace {

namespace mm = eboot::model_math;

constexpr u32 PASS = 5;
constexpr u32 ROLE_BURST = 0, ROLE_STREAM = 1, ROLE_SPRAY = 2, ROLE_DEBRIS = 10, ROLE_RING = 11;
constexpr u32 JOINT = 2;
constexpr f32 TWO_PI = std::bit_cast<f32>(0x40C90FDBu);

u32 byte(u32 self, u32 offset) { return psp_load_u8(self + offset); }
u32 part(u32 self) { return psp_load_u16(self + AREA_PROP_SCATTER_PART); }
void end(u32 self) { psp_store_u32(self + AREA_SUB_RECORD_FLAGS, psp_load_u32(self + AREA_SUB_RECORD_FLAGS) & ~AREA_SUB_RECORD_ALIVE); }

}  // namespace

// 0x09afcaa0 area_rec_init_g: a0 record, a1 role, a2 owner, a3 the value for +62, t0 mesh group,
// t1 four position floats or 0, t2 four launch words or 0. The record and the arguments live in
// s0..s6 across the handler test (32-byte frame: s0 +0 .. s6 +24, ra +28).
constexpr kit::frame_layout AREA_REC_INIT_G_FRAME{
    32, {{R_S0, 0}, {R_S1, 4}, {R_S2, 8}, {R_S3, 12}, {R_S4, 16}, {R_S5, 20}, {R_S6, 24}, {R_RA, 28}}};
KIT_ENTRIES(area_rec_init_g);
KIT_BODY(area_rec_init_g) {
  KIT_BEGIN(area_rec_init_g);
  KIT_FRAME_OPEN(AREA_REC_INIT_G_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  kit::reg(R_S1) = kit::reg(R_A1);
  kit::reg(R_S2) = kit::reg(R_A2);
  kit::reg(R_S3) = kit::reg(R_A3);
  kit::reg(R_S4) = kit::reg(R_T0);
  kit::reg(R_S5) = kit::reg(R_T1);
  kit::reg(R_S6) = kit::reg(R_T2);
  psp_store_u32(kit::reg(R_S0) + AREA_SUB_RECORD_FLAGS, AREA_SUB_RECORD_FLAGS_INITIAL);
  psp_store_u32(kit::reg(R_S0) + AREA_SUB_RECORD_RENDER_NEXT, 0);
  psp_store_u32(kit::reg(R_S0) + AREA_SUB_RECORD_RENDER_DEPTH, 0);
  AREA_PROP_COPY_HANDLER(1, kit::reg(R_S0) + AREA_SUB_RECORD_HANDLER, SCATTER_START_STATE);
  psp_store_u8(kit::reg(R_S0) + AREA_PROP_SCATTER_ROLE, kit::reg(R_S1) & 0xFF);
  psp_store_u32(kit::reg(R_S0) + AREA_SUB_RECORD_PLACEMENT, kit::reg(R_S2));
  psp_store_u16(kit::reg(R_S0) + AREA_PROP_SCATTER_PART, kit::reg(R_S4) & 0xFFFF);
  psp_store_u16(kit::reg(R_S0) + AREA_PROP_SCATTER_LIFE, kit::reg(R_S3) & 0xFFFF);
  for (u32 i = 0; kit::reg(R_S5) != 0 && i < 16; i += 4)
    psp_store_u32(kit::reg(R_S0) + AREA_PROP_SCATTER_POSITION + i, psp_load_u32(kit::reg(R_S5) + i));
  for (u32 i = 0; kit::reg(R_S6) != 0 && i < 16; i += 4)
    psp_store_u32(kit::reg(R_S0) + AREA_PROP_SCATTER_LAUNCH + i, psp_load_u32(kit::reg(R_S6) + i));
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09afcbc0 area_prop_scatter_draw: a0 record; turned about x, y and z in turn at its position,
// the part opaque at full colour. 80-byte frame: the matrix at +0, s0 (record) +64, ra +68.
constexpr kit::frame_layout FRAME_OF_AREA_PROP_SCATTER_DRAW{80, {{R_S0, 64}, {R_RA, 68}}};
KIT_ENTRIES(area_prop_scatter_draw);
KIT_BODY(area_prop_scatter_draw) {
  KIT_BEGIN(area_prop_scatter_draw);
  KIT_FRAME_OPEN(FRAME_OF_AREA_PROP_SCATTER_DRAW);
  kit::reg(R_S0) = kit::reg(R_A0);
  {
    const u32 self = kit::reg(R_S0);
    mm::mat4 m = mm::identity();
    m = mm::rotate3(m, mm::rot_x(psp_load_float(self + AREA_PROP_SCATTER_ANGLES)));
    m = mm::rotate3(m, mm::rot_y(psp_load_float(self + AREA_PROP_SCATTER_ANGLES + 4)));
    m = mm::rotate3(m, mm::rot_z(psp_load_float(self + AREA_PROP_SCATTER_ANGLES + 8)));
    for (u32 i = 0; i < 3; ++i) m.at(3, i) = psp_load_float(self + AREA_PROP_SCATTER_POSITION + 4 * i);
    m.at(3, 3) = 1.0f;
    mm::store(kit::reg(R_SP), m);
  }
  kit::reg(R_A0) = kit::reg(R_SP);
  kit::reg(R_A1) = psp_load_u32(kit::reg(R_S0) + AREA_SUB_RECORD_MODEL) + MODEL_INSTANCE_SCALE;
  KIT_CALL_NOADDR(1, eboot::world_matrix_scaled_load);
  kit::reg(R_A0) = psp_load_u32(kit::reg(R_S0) + AREA_SUB_RECORD_MODEL);
  kit::reg(R_A1) = part(kit::reg(R_S0));
  kit::reg(R_A2) = 255;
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

// 0x09afcd68 area_prop_scatter_queue: a0 record; a debris piece into pass 5 at its position
// while the run record is installed (a point behind the camera is dropped).
KIT_ENTRIES(area_prop_scatter_queue);
KIT_BODY(area_prop_scatter_queue) {
  KIT_BEGIN(area_prop_scatter_queue);
  AREA_LEAF_QUEUE_WHILE_RUNNING_WHEN(SCATTER_DRAW_STATE, byte(kit::reg(R_S0), AREA_PROP_SCATTER_ROLE) == ROLE_DEBRIS, PASS,
                                     kit::reg(R_S0) + AREA_PROP_SCATTER_POSITION, 0);
  KIT_END();
}

// 0x09afce00 area_prop_scatter_start: a0 record; the counter and the role's set-up; the class's
// own set-up (slot +24), then the run record. The record lives in s0, a lane in s1 (16-byte
// frame: s0 +0, s1 +4, ra +12).
constexpr kit::frame_layout FRAME_OF_AREA_PROP_SCATTER_START{16, {{R_S0, 0}, {R_S1, 4}, {R_RA, 12}}};
KIT_ENTRIES(area_prop_scatter_start);
KIT_BODY(area_prop_scatter_start) {
  KIT_BEGIN(area_prop_scatter_start);
  KIT_FRAME_OPEN(FRAME_OF_AREA_PROP_SCATTER_START);
  kit::reg(R_S0) = kit::reg(R_A0);
  psp_store_u16(kit::reg(R_S0) + AREA_PROP_SCATTER_COUNTER, 0);
  if (byte(kit::reg(R_S0), AREA_PROP_SCATTER_ROLE) == ROLE_RING) {
    psp_store_u16(kit::reg(R_S0) + AREA_PROP_SCATTER_EMITTED, 0);
    MANAGED_RANDOM(1);
    psp_store_u8(kit::reg(R_S0) + AREA_PROP_SCATTER_RING_OFFSET, area_prop::roll_mod(kit::reg(R_V0), 12));
  } else if (byte(kit::reg(R_S0), AREA_PROP_SCATTER_ROLE) == ROLE_DEBRIS) {
    for (kit::reg(R_S1) = 0; kit::reg(R_S1) < 12; kit::reg(R_S1) = kit::add(kit::reg(R_S1), 4)) {
      MANAGED_RANDOM(2);
      psp_store_float(kit::reg(R_S0) + AREA_PROP_SCATTER_ANGLES + kit::reg(R_S1),
                      static_cast<f32>(area_prop::roll16(kit::reg(R_V0))) * 360.0f / 65536.0f / 360.0f * TWO_PI);
    }
    for (kit::reg(R_S1) = 0; kit::reg(R_S1) < 6; kit::reg(R_S1) = kit::add(kit::reg(R_S1), 2)) {
      MANAGED_RANDOM(3);
      psp_store_u16(kit::reg(R_S0) + AREA_PROP_SCATTER_PERIOD + kit::reg(R_S1), kit::reg(R_V0) & 0xFF);
    }
    psp_store_float(kit::reg(R_S0) + AREA_PROP_SCATTER_SPEED, 51.0f);
    psp_store_float(kit::reg(R_S0) + AREA_PROP_SCATTER_FALLEN, 0.0f);
  } else if (byte(kit::reg(R_S0), AREA_PROP_SCATTER_ROLE) <= ROLE_SPRAY) {
    if (byte(kit::reg(R_S0), AREA_PROP_SCATTER_ROLE) != ROLE_BURST) {
      const u32 period = byte(kit::reg(R_S0), AREA_PROP_SCATTER_ROLE) == ROLE_SPRAY ? 1 : 2;
      psp_store_u16(kit::reg(R_S0) + AREA_PROP_SCATTER_PERIOD, period);
      psp_store_u16(kit::reg(R_S0) + AREA_PROP_SCATTER_LAST, kit::mul(period == 1 ? 3 : 6, period));
    }
    KIT_CALL_NOADDR_WITH(4, eboot::model_joint_position_get, psp_load_u32(kit::reg(R_S0) + AREA_SUB_RECORD_PLACEMENT),
                         kit::reg(R_S0) + AREA_PROP_SCATTER_POSITION, JOINT);
  }
  kit::reg(R_A0) = kit::reg(R_S0);
  KIT_CALL_TO_NOADDR(5, psp_load_u32(psp_load_u32(kit::reg(R_S0) + AREA_SUB_RECORD_VTABLE) + AREA_SUB_RECORD_VT_START));
  AREA_PROP_COPY_HANDLER(6, kit::reg(R_S0) + AREA_SUB_RECORD_HANDLER, SCATTER_RUN_STATE);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09afd0d8 area_prop_scatter_run: a0 record; ends outside scene modes 5 and 7; else the role's
// step and the counter steps on. The record lives in s0 (16-byte frame: s0 +0, ra +12).
constexpr kit::frame_layout FRAME_OF_AREA_PROP_SCATTER_RUN{16, {{R_S0, 0}, {R_RA, 12}}};
KIT_ENTRIES(area_prop_scatter_run);
KIT_BODY(area_prop_scatter_run) {
  KIT_BEGIN(area_prop_scatter_run);
  KIT_FRAME_OPEN(FRAME_OF_AREA_PROP_SCATTER_RUN);
  kit::reg(R_S0) = kit::reg(R_A0);
  kit::reg(R_A0) = psp_load_u32(RANK_SKIP_OBJECT_PTR);
  KIT_CALL_NOADDR(1, game_sub::object_get_word108);
  if (kit::reg(R_V0) != 5) {
    kit::reg(R_A0) = psp_load_u32(RANK_SKIP_OBJECT_PTR);
    KIT_CALL_NOADDR(2, game_sub::object_get_word108);
    if (kit::reg(R_V0) != 7) {
      end(kit::reg(R_S0));
      goto done;
    }
  }
  kit::reg(R_A0) = kit::reg(R_S0);
  if (byte(kit::reg(R_S0), AREA_PROP_SCATTER_ROLE) == ROLE_RING) {
    KIT_CALL_NOADDR(3, area_prop_scatter_ring);
  } else if (byte(kit::reg(R_S0), AREA_PROP_SCATTER_ROLE) == ROLE_DEBRIS) {
    KIT_CALL_NOADDR(4, area_prop_scatter_debris_step);
  } else if (byte(kit::reg(R_S0), AREA_PROP_SCATTER_ROLE) == ROLE_SPRAY) {
    KIT_CALL_NOADDR(5, area_prop_scatter_spray);
  } else if (byte(kit::reg(R_S0), AREA_PROP_SCATTER_ROLE) == ROLE_STREAM) {
    KIT_CALL_NOADDR(6, area_prop_scatter_stream);
  } else if (byte(kit::reg(R_S0), AREA_PROP_SCATTER_ROLE) == ROLE_BURST) {
    KIT_CALL_NOADDR(7, area_prop_scatter_burst);
  }
  psp_store_u16(kit::reg(R_S0) + AREA_PROP_SCATTER_COUNTER,
                kit::add(psp_load_u16(kit::reg(R_S0) + AREA_PROP_SCATTER_COUNTER), 1) & 0xFFFF);
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09afddc0 area_prop_scatter_destruct: a0 record or 0 (a1 ignored); v0 = a0.
KIT_BODY(area_prop_scatter_destruct) {
  KIT_ENTER(area_prop_scatter_destruct);
  area_prop::destruct(SCATTER_PROP_VTABLE);
  KIT_RETURN();
}

}  // namespace game::lobby_task
