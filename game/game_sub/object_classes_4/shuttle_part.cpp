// The shuttle part (area sub-record kind 5): a part of the area model that shoots out along its
// facing and slides back. Its initialiser, start state, draw request, draw (texture frames,
// stepped roll or roll while moving out, then its yaw) and destructor. Game thread only.
#include "game/kit/prelude.h"

#include "kit_gen/game_sub.h"

#include <bit>

#include "game/eboot/model_world/matrix.h"
#include "game/eboot/records/ge_list.h"
#include "game/game_sub/object_classes_4/area_leaf.h"
#include "game/game_sub/object_classes_4/area_leaf_queue.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"

namespace game::game_sub {
namespace {

namespace mm = eboot::model_math;

u32& reg(int r) { return kit::reg(r); }
u32 self() { return reg(R_S0); }
f32 ld(u32 a) { return psp_load_float(a); }
u32 sp(u32 offset) { return reg(R_SP) + offset; }

constexpr u32 SHUTTLE_PART_VTABLE = 0x089BE270;
constexpr u32 SHUTTLE_POSITION = 64;  // 4 x f32
constexpr u32 SHUTTLE_PHASE = 80;     // u8, 2 the outward move
constexpr u32 SHUTTLE_COUNTER = 81;   // u8
constexpr u32 SHUTTLE_TIMER = 82;     // i16
constexpr u32 PLACEMENT_MODE = 0, PLACEMENT_PART = 2, PLACEMENT_YAW = 32;
constexpr u32 MODE_FRAMES = 0, MODE_STEPPED_ROLL = 1, MODE_ROLL_OUT = 2, PHASE_OUT = 2;
constexpr u32 STATE_START = 0x09CF8608, STATE_RUN = 0x09CF85F8, STATE_RUNNING = 0x09CF85E8;
constexpr u32 SHUTTLE_LAYER = 5;
constexpr u32 TRIGGER_COUNTER = 0x678;  // u32 of the record behind PLAY_STATE_PTR
constexpr u32 GE_TEXTURE_V = 0x4B000000;

u32 placement() { return psp_load_u32(self() + AREA_RECORD_PLACEMENT); }

}  // namespace

// 0x09cbc6e8 shuttle_part_init: a0 the record, a1 its placement record.
KIT_ENTRIES(shuttle_part_init);
KIT_BODY(shuttle_part_init) {
  KIT_BEGIN(shuttle_part_init);
  AREA_LEAF_INIT_OPEN(STATE_START);
  psp_store_u32(self() + AREA_RECORD_PLACEMENT, reg(R_S1));
  AREA_LEAF_INIT_CLOSE();
  KIT_END();
}

// 0x09cbcb30 shuttle_part_start: the timer and counter from 0; waiting for the trigger, or at
// rest with the trigger counter's stamp when the trigger is already set. 16-byte frame: s0
// (record) +0, ra +12.
KIT_ENTRIES(shuttle_part_start);
KIT_BODY(shuttle_part_start) {
  KIT_BEGIN(shuttle_part_start);
  kit::frame_open(16);
  kit::save(R_S0, 0);
  kit::save(R_RA, 12);
  reg(R_S0) = reg(R_A0);
  psp_store_u16(self() + SHUTTLE_TIMER, 0);
  psp_store_u8(self() + SHUTTLE_COUNTER, 0);
  if (psp_load_u8(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_SECOND_TIMER) == 0) {
    psp_store_u8(self() + SHUTTLE_PHASE, 0);
  } else {
    psp_store_u16(self() + SHUTTLE_TIMER, psp_load_u32(psp_load_u32(PLAY_STATE_PTR) + TRIGGER_COUNTER));
    psp_store_u8(self() + SHUTTLE_PHASE, 5);
  }
  AREA_LEAF_STATE_SET(1, self(), STATE_RUN);
  kit::restore(R_S0, 0);
  kit::restore(R_RA, 12);
  kit::frame_close(16);
  KIT_RETURN();
  KIT_END();
}

// 0x09cbcaa8 shuttle_part_queue_draw: into layer 5 at its position while running.
KIT_ENTRIES(shuttle_part_queue_draw);
KIT_BODY(shuttle_part_queue_draw) {
  KIT_BEGIN(shuttle_part_queue_draw);
  AREA_LEAF_QUEUE_WHILE_RUNNING_KEEP(STATE_RUNNING, SHUTTLE_LAYER, kit::reg(R_S0) + SHUTTLE_POSITION, 0);
  KIT_END();
}

// 0x09cbc778 shuttle_part_draw: a0 the record. 96-byte frame: the matrix +0; s0 (record) +64,
// ra +68.
KIT_ENTRIES(shuttle_part_draw);
KIT_BODY(shuttle_part_draw) {
  KIT_BEGIN(shuttle_part_draw);
  kit::frame_open(96);
  kit::save(R_S0, 64);
  kit::save(R_RA, 68);
  reg(R_S0) = reg(R_A0);
  {
    u32 yaw = psp_load_u16(placement() + PLACEMENT_YAW);
    mm::mat4 m = mm::identity();
    const u32 mode = psp_load_u16(placement() + PLACEMENT_MODE);
    if (mode == MODE_ROLL_OUT) {
      yaw = 0;
      if (psp_load_u8(self() + SHUTTLE_PHASE) == PHASE_OUT) {
        // The roll in double precision from the single quotient, back to single.
        const f32 q = static_cast<f32>(kit::as_signed(kit::sext16(psp_load_u16(self() + SHUTTLE_TIMER)))) / 4.0f;
        const f32 roll = static_cast<f32>(6.2831854820251465 * ((360.0 * static_cast<double>(q)) / 360.0));
        m = mm::rot_z(roll);
      }
    } else if (mode == MODE_STEPPED_ROLL) {
      const f32 roll = static_cast<f32>(psp_load_u8(self() + SHUTTLE_COUNTER) * 8192) * 360.0f / 65536.0f / 360.0f *
                       6.2831855f;
      m = mm::rot_z(roll);
    } else if (mode == MODE_FRAMES) {
      const f32 v = 1.0f - static_cast<f32>(psp_load_u8(self() + SHUTTLE_COUNTER) & 7) / 8.0f;
      ge_emit(GE_TEXTURE_V | kit::srl(std::bit_cast<u32>(v), 8));
    }
    const f32 psi = static_cast<f32>(yaw) * 360.0f * (1.0f / 65536.0f) / 360.0f * 6.2831855f;
    m = mm::mul(m, mm::rot_y(psi));
    m.at(3, 0) = ld(self() + SHUTTLE_POSITION);
    m.at(3, 1) = ld(self() + SHUTTLE_POSITION + 4);
    m.at(3, 2) = ld(self() + SHUTTLE_POSITION + 8);
    mm::store(sp(0), m);
  }
  reg(R_A0) = sp(0);
  reg(R_A1) = psp_load_u32(self() + AREA_RECORD_MODEL) + 16;
  KIT_CALL_NOADDR(1, eboot::world_matrix_scaled_load);
  reg(R_A0) = psp_load_u32(self() + AREA_RECORD_MODEL);
  reg(R_A1) = 0;
  reg(R_A2) = psp_load_u32(self() + AREA_RECORD_SET);
  reg(R_A3) = psp_load_u8(placement() + PLACEMENT_PART);
  KIT_CALL_NOADDR(2, eboot::model_draw);
  ge_emit(GE_TEXTURE_V);
  kit::restore(R_S0, 64);
  kit::restore(R_RA, 68);
  kit::frame_close(96);
  KIT_RETURN();
  KIT_END();
}

// 0x09cbd0d8 shuttle_part_destruct: a0 the record or 0; v0 it.
KIT_BODY(shuttle_part_destruct) {
  KIT_ENTER(shuttle_part_destruct);
  area_leaf_destruct(SHUTTLE_PART_VTABLE);
  KIT_RETURN();
}

}  // namespace game::game_sub
