// The animated part (area record kind 4): its destructor, initialiser, draw queueing and the
// start and running states with their area sound. Only with the CPU token.
#include "game/kit/prelude.h"

#include "kit_gen/game_sub.h"

#include <bit>

#include "game/eboot/model_world/matrix.h"
#include "game_records/eboot/model_instance.h"
#include "game/game_sub/object_classes_4/animated_part.h"
#include "game/game_sub/object_classes_4/area_leaf.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"

namespace game::game_sub {

namespace {

u32 animated_flags(u32 self) { return psp_load_u32(self + AREA_ANIMATED_PART_FLAGS); }

// Hidden: a hideable part while bit 0 of the GameState's hide byte is set.
bool animated_hidden(u32 self) {
  return (animated_flags(self) & AREA_ANIMATED_PART_HIDEABLE) != 0 &&
         (psp_load_u8(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_BYTE_1049) & 1) != 0;
}

// The area sound's arguments for the current area into a0..t3; false in the area that has none.
bool animated_sound_arguments(u32 self) {
  const u32 area = psp_load_u16(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_AREA_ID);
  if (area == ANIMATED_SOUND_AREA_SILENT) return false;
  const bool near = area == ANIMATED_SOUND_AREA_NEAR;
  kit::reg(R_A0) = psp_load_u32(AREA_MANAGER_PTR);
  kit::reg(R_A1) = ANIMATED_SOUND_BANK;
  kit::reg(R_A2) = near ? ANIMATED_SOUND_NEAR : ANIMATED_SOUND;
  kit::reg(R_A3) = 0;
  kit::reg(R_T0) = ANIMATED_SOUND_LEVEL;
  kit::reg(R_T1) = 0;
  kit::reg(R_T2) = self + AREA_ANIMATED_PART_POSITION;
  kit::reg(R_T3) = near ? ANIMATED_SOUND_NEAR_DISTANCE : ANIMATED_SOUND_DISTANCE;
  return true;
}

// The arguments that stop the bank-6 sound of area sound slot 0.
void animated_stop_arguments() {
  kit::reg(R_A0) = psp_load_u32(SOUND_MANAGER_PTR);
  kit::reg(R_A1) = ANIMATED_SOUND_BANK;
  kit::reg(R_A2) = ANIMATED_SOUND_LEVEL;
  kit::reg(R_A3) = 0;
  kit::reg(R_T0) = 0;
}

}  // namespace

// The silence test into v0 (1: the area sounds are silenced): the GameState's keep bit clear and
// its kind switch answering the byte 1. N numbers the call.
#define ANIMATED_SILENCE_TEST(N)                                                  \
  do {                                                                            \
    if ((psp_load_u32(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_FLAGS) & 1) != 0) { \
      kit::reg(R_V0) = 0;                                                         \
    } else {                                                                      \
      kit::reg(R_A0) = psp_load_u32(GAME_STATE_PTR);                              \
      kit::reg(R_A1) = 0;                                                         \
      KIT_CALL_NOADDR(N, eboot::byte46_kind_switch);                              \
      kit::reg(R_V0) = (kit::reg(R_V0) & 0xFF) == 1 ? 1 : 0;                      \
    }                                                                             \
  } while (0)

// 0x09cbbf40 animated_part_construct: a0 the zero-filled record; the one constructor of the
// family that is a function of its own: the root's and the middle class's tables in turn, the
// links and model words cleared, then its own table, its kind and no sound. v0 = a0.
KIT_BODY(animated_part_construct) {
  KIT_ENTER(animated_part_construct);
  const u32 self = kit::reg(R_A0);
  psp_store_u32(self + AREA_SUB_RECORD_VTABLE, AREA_RECORD_NODE_VTABLE);
  psp_store_u32(self + AREA_SUB_RECORD_VTABLE, AREA_RECORD_SUB_VTABLE);
  psp_store_u32(self + AREA_SUB_RECORD_NEXT, 0);
  psp_store_u32(self + AREA_SUB_RECORD_PREVIOUS, 0);
  psp_store_u32(self + AREA_SUB_RECORD_MODEL, 0);
  psp_store_u32(self + AREA_SUB_RECORD_SET_RECORD, 0);
  psp_store_u32(self + AREA_SUB_RECORD_VTABLE, ANIMATED_PART_VTABLE);
  psp_store_u8(self + AREA_SUB_RECORD_KIND, AREA_ANIMATED_PART_KIND);
  psp_store_u32(self + AREA_ANIMATED_PART_SOUND, 0);
  kit::reg(R_V0) = self;
  KIT_RETURN();
}

// 0x09cbbf88 animated_part_destruct: a0 record or 0, a1 flag (ignored); v0 = a0. A started area
// sound is stopped on the way. The record lives in s0 (16-byte frame: s0 +0, ra +12).
constexpr kit::frame_layout ANIMATED_PART_DESTRUCT_FRAME{16, {{R_S0, 0}, {R_RA, 12}}};
KIT_ENTRIES(animated_part_destruct);
KIT_BODY(animated_part_destruct) {
  KIT_BEGIN(animated_part_destruct);
  if (kit::reg(R_A0) == 0) {
    kit::reg(R_V0) = 0;
    KIT_RETURN();
  }
  KIT_FRAME_OPEN(ANIMATED_PART_DESTRUCT_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  psp_store_u32(kit::reg(R_S0) + AREA_SUB_RECORD_VTABLE, ANIMATED_PART_VTABLE);
  if (psp_load_u32(kit::reg(R_S0) + AREA_ANIMATED_PART_SOUND) != 0) {
    animated_stop_arguments();
    KIT_CALL_NOADDR(1, eboot::voice_op_by_t0);
  }
  kit::reg(R_A0) = kit::reg(R_S0);
  area_leaf_destruct(0);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09cbc010 animated_part_init: a0 record, a1 flags, a2 start point, a3 cycle length, t0 base
// part, t1 end point, t2 travel length. 32-byte frame: s0 (record) and s1..s6 (a1..a3, t0..t2)
// at +0..+24, ra +28.
constexpr kit::frame_layout ANIMATED_PART_INIT_FRAME{
    32, {{R_S0, 0}, {R_S1, 4}, {R_S2, 8}, {R_S3, 12}, {R_S4, 16}, {R_S5, 20}, {R_S6, 24}, {R_RA, 28}}};
KIT_ENTRIES(animated_part_init);
KIT_BODY(animated_part_init) {
  KIT_BEGIN(animated_part_init);
  KIT_FRAME_OPEN(ANIMATED_PART_INIT_FRAME);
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
  AREA_LEAF_STATE_SET(1, kit::reg(R_S0), ANIMATED_PART_START_STATE);
  psp_store_u32(kit::reg(R_S0) + AREA_ANIMATED_PART_FLAGS, kit::reg(R_S1));
  psp_store_u32(kit::reg(R_S0) + AREA_ANIMATED_PART_START_POINT, kit::reg(R_S2));
  psp_store_u16(kit::reg(R_S0) + AREA_ANIMATED_PART_CYCLE, kit::reg(R_S3) & 0xFFFF);
  psp_store_u16(kit::reg(R_S0) + AREA_ANIMATED_PART_BASE, kit::reg(R_S4) & 0xFFFF);
  if ((kit::reg(R_S1) & AREA_ANIMATED_PART_TRAVELS) != 0) {
    psp_store_u32(kit::reg(R_S0) + AREA_ANIMATED_PART_END_POINT, kit::reg(R_S5));
    psp_store_u16(kit::reg(R_S0) + AREA_ANIMATED_PART_TRAVEL_LENGTH, kit::reg(R_S6) & 0xFFFF);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09cbc250 animated_part_queue_draw: a0 record; into layer 5 at its position while it runs and
// is not hidden. The record lives in s0 (16-byte frame: s0 +0, ra +12).
constexpr kit::frame_layout ANIMATED_PART_QUEUE_DRAW_FRAME{16, {{R_S0, 0}, {R_RA, 12}}};
KIT_ENTRIES(animated_part_queue_draw);
KIT_BODY(animated_part_queue_draw) {
  KIT_BEGIN(animated_part_queue_draw);
  KIT_FRAME_OPEN(ANIMATED_PART_QUEUE_DRAW_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  kit::reg(R_A0) = kit::reg(R_S0) + AREA_SUB_RECORD_HANDLER;
  kit::reg(R_A1) = ANIMATED_PART_RUNNING_STATE;
  KIT_CALL_NOADDR(1, eboot::member_pointer_differs);
  if (kit::reg(R_V0) == 0 && !animated_hidden(kit::reg(R_S0))) {
    kit::reg(R_A0) = psp_load_u32(RENDER_SYSTEM_PTR);
    kit::reg(R_A1) = AREA_ANIMATED_PART_LAYER;
    kit::reg(R_A2) = kit::reg(R_S0);
    kit::reg(R_A3) = kit::reg(R_S0) + AREA_ANIMATED_PART_POSITION;
    kit::reg(R_T0) = 0;
    KIT_CALL_NOADDR(2, eboot::draw_list_insert);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09cbc300 animated_part_start: a0 record; the cycle starts at the base part at the start
// point, the area sound is started (or, silenced, stopped), the leaf's own slot +24 runs and the
// running state follows. The record lives in s0 (16-byte frame: s0 +0, ra +12).
constexpr kit::frame_layout ANIMATED_PART_START_FRAME{16, {{R_S0, 0}, {R_RA, 12}}};
KIT_ENTRIES(animated_part_start);
KIT_BODY(animated_part_start) {
  KIT_BEGIN(animated_part_start);
  KIT_FRAME_OPEN(ANIMATED_PART_START_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  psp_store_u16(kit::reg(R_S0) + AREA_ANIMATED_PART_FRAME, psp_load_u16(kit::reg(R_S0) + AREA_ANIMATED_PART_BASE));
  psp_store_u16(kit::reg(R_S0) + AREA_ANIMATED_PART_SWAY, 0);
  for (u32 i = 0; i < 12; i += 4) {
    psp_store_u32(kit::reg(R_S0) + AREA_ANIMATED_PART_POSITION + i,
                  psp_load_u32(psp_load_u32(kit::reg(R_S0) + AREA_ANIMATED_PART_START_POINT) + i));
  }
  psp_store_float(kit::reg(R_S0) + AREA_ANIMATED_PART_POSITION + 12, 0.0f);
  ANIMATED_SILENCE_TEST(1);
  if (kit::reg(R_V0) != 0) {
    animated_stop_arguments();
    KIT_CALL_NOADDR(2, eboot::voice_op_by_t0);
  } else if (animated_sound_arguments(kit::reg(R_S0))) {
    KIT_CALL_NOADDR(3, eboot::area_sound_keep);
    psp_store_u32(kit::reg(R_S0) + AREA_ANIMATED_PART_SOUND, kit::reg(R_V0));
  }
  kit::reg(R_A0) = kit::reg(R_S0);
  KIT_CALL_TO_NOADDR(4, psp_load_u32(psp_load_u32(kit::reg(R_S0) + AREA_SUB_RECORD_VTABLE) + AREA_SUB_RECORD_VT_START));
  AREA_LEAF_STATE_SET(5, kit::reg(R_S0), ANIMATED_PART_RUN_STATE);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09cbc4b0 animated_part_run: a0 record; the cycle and sway step on, a travelling part moves
// one step along its way and the area sound is kept up (or, silenced, stopped). 48-byte frame:
// the scaled way at +16, s0 (record) +32, ra +44.
constexpr kit::frame_layout ANIMATED_PART_RUN_FRAME{48, {{R_S0, 32}, {R_RA, 44}}};
KIT_ENTRIES(animated_part_run);
KIT_BODY(animated_part_run) {
  KIT_BEGIN(animated_part_run);
  KIT_FRAME_OPEN(ANIMATED_PART_RUN_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  kit::div(kit::add(kit::sext16(psp_load_u16(kit::reg(R_S0) + AREA_ANIMATED_PART_FRAME)), 1),
           kit::sext16(psp_load_u16(kit::reg(R_S0) + AREA_ANIMATED_PART_CYCLE)));
  psp_store_u16(kit::reg(R_S0) + AREA_ANIMATED_PART_FRAME, guest_regs.hi & 0xFFFF);
  psp_store_u16(kit::reg(R_S0) + AREA_ANIMATED_PART_SWAY, psp_load_u16(kit::reg(R_S0) + AREA_ANIMATED_PART_SWAY) + 1);
  if ((animated_flags(kit::reg(R_S0)) & AREA_ANIMATED_PART_TRAVELS) != 0 &&
      psp_load_u16(kit::reg(R_S0) + AREA_ANIMATED_PART_TRAVEL_STEP) < psp_load_u16(kit::reg(R_S0) + AREA_ANIMATED_PART_TRAVEL_LENGTH)) {
    {
      const f32 t = kit::div_s(static_cast<f32>(kit::as_signed(psp_load_u16(kit::reg(R_S0) + AREA_ANIMATED_PART_TRAVEL_STEP))),
                               static_cast<f32>(kit::as_signed(psp_load_u16(kit::reg(R_S0) + AREA_ANIMATED_PART_TRAVEL_LENGTH))));
      const u32 start = psp_load_u32(kit::reg(R_S0) + AREA_ANIMATED_PART_START_POINT);
      const u32 end = psp_load_u32(kit::reg(R_S0) + AREA_ANIMATED_PART_END_POINT);
      for (u32 i = 0; i < 16; i += 4) {
        const f32 way = psp_load_float(end + i) - psp_load_float(start + i);
        psp_store_float(kit::reg(R_SP) + 16 + i, t * way);
      }
    }
    kit::reg(R_A0) = kit::reg(R_S0) + AREA_ANIMATED_PART_POSITION;
    kit::reg(R_A1) = psp_load_u32(kit::reg(R_S0) + AREA_ANIMATED_PART_START_POINT);
    kit::reg(R_A2) = kit::reg(R_SP) + 16;
    KIT_CALL_NOADDR(1, eboot::vec4_add);
    psp_store_u16(kit::reg(R_S0) + AREA_ANIMATED_PART_TRAVEL_STEP, psp_load_u16(kit::reg(R_S0) + AREA_ANIMATED_PART_TRAVEL_STEP) + 1);
  }
  ANIMATED_SILENCE_TEST(2);
  if (kit::reg(R_V0) != 0) {
    animated_stop_arguments();
    KIT_CALL_NOADDR(3, eboot::voice_query_positive);
    if (kit::reg(R_V0) == 1) {
      animated_stop_arguments();
      KIT_CALL_NOADDR(4, eboot::voice_op_by_t0);
    }
  } else if (!animated_hidden(kit::reg(R_S0)) && animated_sound_arguments(kit::reg(R_S0))) {
    KIT_CALL_NOADDR(5, eboot::area_sound_keep);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

#undef ANIMATED_SILENCE_TEST

// 0x09cbc100 animated_part_draw: a0 record; at its position, swaying up to 30 degrees about the
// vertical when it sways, the cycle's current part. 80-byte frame: the matrix +0, s0 (record)
// +64, ra +68.
constexpr kit::frame_layout ANIMATED_PART_DRAW_FRAME{80, {{R_S0, 64}, {R_RA, 68}}};
KIT_ENTRIES(animated_part_draw);
KIT_BODY(animated_part_draw) {
  KIT_BEGIN(animated_part_draw);
  namespace mm = eboot::model_math;
  KIT_FRAME_OPEN(ANIMATED_PART_DRAW_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  {
    const u32 self = kit::reg(R_S0);
    mm::mat4 m = mm::identity();
    if ((animated_flags(self) & AREA_ANIMATED_PART_SWAYS) != 0) {
      const f32 theta = static_cast<f32>(psp_load_u16(self + AREA_ANIMATED_PART_SWAY) * 256) * 360.0f / 65536.0f / 360.0f *
                        std::bit_cast<f32>(0x40C90FDBu);
      m = mm::rot_y(mm::sin(theta) * 0.5235988f);
    }
    for (u32 i = 0; i < 3; ++i) m.at(3, i) = psp_load_float(self + AREA_ANIMATED_PART_POSITION + 4 * i);
    mm::store(kit::reg(R_SP), m);
  }
  kit::reg(R_A0) = kit::reg(R_SP);
  kit::reg(R_A1) = psp_load_u32(kit::reg(R_S0) + AREA_SUB_RECORD_MODEL) + MODEL_INSTANCE_SCALE;
  KIT_CALL_NOADDR(1, eboot::world_matrix_scaled_load);
  kit::reg(R_A0) = psp_load_u32(kit::reg(R_S0) + AREA_SUB_RECORD_MODEL);
  kit::reg(R_A1) = 0;
  kit::reg(R_A2) = psp_load_u32(kit::reg(R_S0) + AREA_SUB_RECORD_SET_RECORD);
  kit::reg(R_A3) = kit::add(kit::sext16(psp_load_u16(kit::reg(R_S0) + AREA_ANIMATED_PART_BASE)),
                            kit::sext16(psp_load_u16(kit::reg(R_S0) + AREA_ANIMATED_PART_FRAME)));
  KIT_CALL_NOADDR(2, eboot::model_draw);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_sub
