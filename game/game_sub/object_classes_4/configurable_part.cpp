// The configurable part (area record kind 7): its initialiser, start and running states, draw
// queueing and destructor. Only with the CPU token.
#include "game/kit/prelude.h"

#include "kit_gen/game_sub.h"

#include <bit>

#include "game/eboot/model_world/matrix.h"
#include "game/eboot/graphics_base/ge_list.h"
#include "game_records/eboot/model_instance.h"
#include "game/game_sub/object_classes_4/area_leaf.h"
#include "game/game_sub/object_classes_4/area_leaf_queue.h"
#include "game/game_sub/object_classes_4/area_leaf_start.h"
#include "game/game_sub/object_classes_4/configurable_part.h"
#include "game_records/eboot/camera.h"
#include "game_records/eboot/globals.h"

namespace game::game_sub {

namespace {

u32 configurable_flags(u32 self) { return psp_load_u32(self + AREA_CONFIGURABLE_PART_FLAGS); }

// The halfword counter at FIELD stepped on modulo the halfword period at PERIOD (a period of 0
// keeps the stepped value, as the divide leaves it).
void configurable_step_wrapped(u32 self, u32 field, u32 period) {
  kit::divu(psp_load_u16(self + field) + 1, psp_load_u16(self + period));
  psp_store_u16(self + field, guest_regs.hi);
}

// The start state's reset: the counters, and the opacity of a part that fades in.
void configurable_part_clear(u32 self) {
  psp_store_u16(self + AREA_CONFIGURABLE_PART_U_COUNTER, 0);
  psp_store_u16(self + AREA_CONFIGURABLE_PART_V_COUNTER, 0);
  psp_store_u16(self + AREA_CONFIGURABLE_PART_SPIN, 0);
  if ((configurable_flags(self) & AREA_CONFIGURABLE_PART_FADE_IN) != 0) psp_store_u8(self + AREA_CONFIGURABLE_PART_OPACITY, 0);
}

}  // namespace

// 0x09cbddf8 configurable_part_init: a0 record, a1 flags, a2 position pointer, a3 layer, t0 mesh
// group, t1 u period, t2 v period, t3 spin period, stack words 0 and 1 the opacity table and the
// scale pointer. 48-byte frame: s0 (record) and s1..s7 (a1..a3, t0..t3) at +0..+28, ra +44; the
// stack words are at +48 and +52.
constexpr kit::frame_layout CONFIGURABLE_PART_INIT_FRAME{
    48, {{R_S0, 0}, {R_S1, 4}, {R_S2, 8}, {R_S3, 12}, {R_S4, 16}, {R_S5, 20}, {R_S6, 24}, {R_S7, 28}, {R_RA, 44}}};
KIT_ENTRIES(configurable_part_init);
KIT_BODY(configurable_part_init) {
  KIT_BEGIN(configurable_part_init);
  KIT_FRAME_OPEN(CONFIGURABLE_PART_INIT_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  kit::reg(R_S1) = kit::reg(R_A1);
  kit::reg(R_S2) = kit::reg(R_A2);
  kit::reg(R_S3) = kit::reg(R_A3);
  kit::reg(R_S4) = kit::reg(R_T0);
  kit::reg(R_S5) = kit::reg(R_T1);
  kit::reg(R_S6) = kit::reg(R_T2);
  kit::reg(R_S7) = kit::reg(R_T3);
  psp_store_u32(kit::reg(R_S0) + AREA_SUB_RECORD_FLAGS, AREA_SUB_RECORD_FLAGS_INITIAL);
  psp_store_u32(kit::reg(R_S0) + AREA_SUB_RECORD_RENDER_NEXT, 0);
  psp_store_u32(kit::reg(R_S0) + AREA_SUB_RECORD_RENDER_DEPTH, 0);
  AREA_LEAF_STATE_SET(1, kit::reg(R_S0), CONFIGURABLE_PART_START_STATE);
  psp_store_u32(kit::reg(R_S0) + AREA_CONFIGURABLE_PART_FLAGS, kit::reg(R_S1));
  psp_store_u32(kit::reg(R_S0) + AREA_CONFIGURABLE_PART_POSITION, kit::reg(R_S2));
  psp_store_u8(kit::reg(R_S0) + AREA_CONFIGURABLE_PART_LAYER, kit::reg(R_S3) & 0xFF);
  psp_store_u16(kit::reg(R_S0) + AREA_CONFIGURABLE_PART_MESH_GROUP, kit::reg(R_S4) & 0xFFFF);
  psp_store_u16(kit::reg(R_S0) + AREA_CONFIGURABLE_PART_U_PERIOD, kit::reg(R_S5) & 0xFFFF);
  psp_store_u16(kit::reg(R_S0) + AREA_CONFIGURABLE_PART_V_PERIOD, kit::reg(R_S6) & 0xFFFF);
  psp_store_u16(kit::reg(R_S0) + AREA_CONFIGURABLE_PART_SPIN_PERIOD, kit::reg(R_S7) & 0xFFFF);
  psp_store_u32(kit::reg(R_S0) + AREA_CONFIGURABLE_PART_SCALE, psp_load_u32(kit::reg(R_SP) + 52));
  if ((kit::reg(R_S1) & AREA_CONFIGURABLE_PART_OPACITY_BY_PHASE) != 0) {
    psp_store_u32(kit::reg(R_S0) + AREA_CONFIGURABLE_PART_OPACITY_TABLE, psp_load_u32(kit::reg(R_SP) + 48));
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09cbe558 configurable_part_queue_draw: a0 record; into its layer at the position it points
// to while it runs.
KIT_ENTRIES(configurable_part_queue_draw);
KIT_BODY(configurable_part_queue_draw) {
  KIT_BEGIN(configurable_part_queue_draw);
  AREA_LEAF_QUEUE_WHILE_RUNNING(CONFIGURABLE_PART_RUNNING_STATE,
                                psp_load_u8(kit::reg(R_S0) + AREA_CONFIGURABLE_PART_LAYER),
                                psp_load_u32(kit::reg(R_S0) + AREA_CONFIGURABLE_PART_POSITION));
  KIT_END();
}

// 0x09cbe5d8 configurable_part_start: a0 record; the counters restart (a fading part from
// transparent), the leaf's own slot +24 runs and the running state follows.
KIT_ENTRIES(configurable_part_start);
KIT_BODY(configurable_part_start) {
  KIT_BEGIN(configurable_part_start);
  AREA_LEAF_START(configurable_part_clear(kit::reg(R_S0)), CONFIGURABLE_PART_RUN_STATE);
  KIT_END();
}

// 0x09cbe670 configurable_part_run: a0 record; the texture and spin counters step on and the
// opacity moves towards its phase's target or fades in. The record lives in s0 (16-byte frame:
// s0 +0, ra +12).
constexpr kit::frame_layout CONFIGURABLE_PART_RUN_FRAME{16, {{R_S0, 0}, {R_RA, 12}}};
KIT_ENTRIES(configurable_part_run);
KIT_BODY(configurable_part_run) {
  KIT_BEGIN(configurable_part_run);
  KIT_FRAME_OPEN(CONFIGURABLE_PART_RUN_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  if ((configurable_flags(kit::reg(R_S0)) & (AREA_CONFIGURABLE_PART_SCROLL_FORWARD | AREA_CONFIGURABLE_PART_SCROLL_BACKWARD)) != 0) {
    configurable_step_wrapped(kit::reg(R_S0), AREA_CONFIGURABLE_PART_U_COUNTER, AREA_CONFIGURABLE_PART_U_PERIOD);
    configurable_step_wrapped(kit::reg(R_S0), AREA_CONFIGURABLE_PART_V_COUNTER, AREA_CONFIGURABLE_PART_V_PERIOD);
  } else if ((configurable_flags(kit::reg(R_S0)) & AREA_CONFIGURABLE_PART_CELLS) != 0) {
    psp_store_u16(kit::reg(R_S0) + AREA_CONFIGURABLE_PART_U_COUNTER, psp_load_u16(kit::reg(R_S0) + AREA_CONFIGURABLE_PART_U_COUNTER) + 1);
    psp_store_u16(kit::reg(R_S0) + AREA_CONFIGURABLE_PART_V_COUNTER, psp_load_u16(kit::reg(R_S0) + AREA_CONFIGURABLE_PART_V_COUNTER) + 1);
  }
  configurable_step_wrapped(kit::reg(R_S0), AREA_CONFIGURABLE_PART_SPIN, AREA_CONFIGURABLE_PART_SPIN_PERIOD);
  if ((configurable_flags(kit::reg(R_S0)) & AREA_CONFIGURABLE_PART_OPACITY_BY_PHASE) != 0) {
    kit::reg(R_A0) = psp_load_u32(AREA_MANAGER_PTR);
    KIT_CALL_NOADDR(1, eboot::area_object_word_1092_get);
    {
      const u32 opacity_at = kit::reg(R_S0) + AREA_CONFIGURABLE_PART_OPACITY;
      const u32 target = psp_load_u8(kit::add(psp_load_u32(kit::reg(R_S0) + AREA_CONFIGURABLE_PART_OPACITY_TABLE), kit::reg(R_V0)));
      if (target < psp_load_u8(opacity_at)) {
        const u32 lowered = kit::sub(psp_load_u8(opacity_at), CONFIGURABLE_OPACITY_STEP);
        psp_store_u8(opacity_at, kit::as_signed(lowered) < kit::as_signed(target) ? target : lowered & 0xFF);
      }
      if (psp_load_u8(opacity_at) < target) {
        const u32 raised = psp_load_u8(opacity_at) + CONFIGURABLE_OPACITY_STEP;
        psp_store_u8(opacity_at, raised > target ? target : raised);
      }
    }
  }
  if ((configurable_flags(kit::reg(R_S0)) & AREA_CONFIGURABLE_PART_FADE_IN) != 0) {
    const u32 opacity_at = kit::reg(R_S0) + AREA_CONFIGURABLE_PART_OPACITY;
    psp_store_u8(opacity_at, psp_load_u8(opacity_at) < CONFIGURABLE_FADE_IN_LAST_STEP
                                 ? psp_load_u8(opacity_at) + CONFIGURABLE_OPACITY_STEP
                                 : CONFIGURABLE_FADE_IN_END);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09cbe7b0 configurable_part_destruct: a0 record or 0, a1 flag (ignored); v0 = a0.
KIT_BODY(configurable_part_destruct) {
  KIT_ENTER(configurable_part_destruct);
  area_leaf_destruct(CONFIGURABLE_PART_VTABLE);
  KIT_RETURN();
}

namespace {

u32 part_flags(u32 self) { return psp_load_u32(self + AREA_CONFIGURABLE_PART_FLAGS); }
f32 counter_share(u32 self, u32 counter, u32 period) {
  return static_cast<f32>(psp_load_u16(self + counter)) / static_cast<f32>(psp_load_u16(self + period));
}
void offset_word(u32 command, f32 value) { ge_emit(command | (std::bit_cast<u32>(value) >> 8)); }
// The U and V words of a scroll: the counters' shares of their periods (or 1 less them); a
// period of 0 writes no word.
void scroll_words(u32 self, bool backward) {
  if (psp_load_u16(self + AREA_CONFIGURABLE_PART_U_PERIOD) != 0) {
    const f32 u = counter_share(self, AREA_CONFIGURABLE_PART_U_COUNTER, AREA_CONFIGURABLE_PART_U_PERIOD);
    offset_word(0x4A000000, backward ? 1.0f - u : u);
  }
  if (psp_load_u16(self + AREA_CONFIGURABLE_PART_V_PERIOD) != 0) {
    const f32 v = counter_share(self, AREA_CONFIGURABLE_PART_V_COUNTER, AREA_CONFIGURABLE_PART_V_PERIOD);
    offset_word(0x4B000000, backward ? 1.0f - v : v);
  }
}

}  // namespace

// 0x09cbdf08 configurable_part_draw: a0 record; its matrix from position, scale, spin and camera
// facing, the texture and depth words its flags ask for, a white mesh group with its opacity.
// 80-byte frame: the matrix +0, s0 (record) +64, ra +68.
constexpr kit::frame_layout CONFIGURABLE_PART_DRAW_FRAME{80, {{R_S0, 64}, {R_RA, 68}}};
KIT_ENTRIES(configurable_part_draw);
KIT_BODY(configurable_part_draw) {
  KIT_BEGIN(configurable_part_draw);
  namespace mm = eboot::model_math;
  KIT_FRAME_OPEN(CONFIGURABLE_PART_DRAW_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  ge_emit(0xDBFF0006);
  if ((part_flags(kit::reg(R_S0)) & AREA_CONFIGURABLE_PART_NO_DEPTH_WRITE) != 0) ge_emit(0xE7000001);
  {
    const u32 self = kit::reg(R_S0);
    mm::mat4 m = mm::identity();
    const u32 scale = psp_load_u32(self + AREA_CONFIGURABLE_PART_SCALE);
    if (scale != 0) {
      for (u32 i = 0; i < 3; ++i) m.at(i, i) = psp_load_float(scale + 4 * i);
    }
    for (u32 i = 0; i < 3; ++i) m.at(3, i) = psp_load_float(psp_load_u32(self + AREA_CONFIGURABLE_PART_POSITION) + 4 * i);
    if ((part_flags(self) & AREA_CONFIGURABLE_PART_SPINS) != 0) {
      const f32 theta = std::bit_cast<f32>(0x40C90FDBu) * static_cast<f32>(psp_load_u16(self + AREA_CONFIGURABLE_PART_SPIN)) /
                        static_cast<f32>(psp_load_u16(self + AREA_CONFIGURABLE_PART_SPIN_PERIOD));
      m = mm::rotate3(m, mm::rot_y(theta));
    }
    if ((part_flags(self) & AREA_CONFIGURABLE_PART_FACE_CAMERA) != 0) {
      m = mm::rotate3(m, mm::load(psp_load_u32(CAMERA_PTR) + CAMERA_YAW_MATRIX));
    }
    mm::store(kit::reg(R_SP), m);
  }
  kit::reg(R_A0) = kit::reg(R_SP);
  kit::reg(R_A1) = psp_load_u32(kit::reg(R_S0) + AREA_SUB_RECORD_MODEL) + MODEL_INSTANCE_SCALE;
  KIT_CALL_NOADDR(1, eboot::world_matrix_scaled_load);
  if ((part_flags(kit::reg(R_S0)) & AREA_CONFIGURABLE_PART_SCROLL_FORWARD) != 0) scroll_words(kit::reg(R_S0), false);
  if ((part_flags(kit::reg(R_S0)) & AREA_CONFIGURABLE_PART_SCROLL_BACKWARD) != 0) {
    scroll_words(kit::reg(R_S0), true);
  } else if ((part_flags(kit::reg(R_S0)) & AREA_CONFIGURABLE_PART_CELLS) != 0) {
    // A 4 x 4 sheet: the U cell moves every 2 counts, the V cell every 8.
    offset_word(0x4A000000, static_cast<f32>(kit::srl(psp_load_u16(kit::reg(R_S0) + AREA_CONFIGURABLE_PART_U_COUNTER), 1) & 3) * 0.25f);
    offset_word(0x4B000000, static_cast<f32>(kit::srl(psp_load_u16(kit::reg(R_S0) + AREA_CONFIGURABLE_PART_V_COUNTER), 3) & 3) * 0.25f);
  }
  if ((part_flags(kit::reg(R_S0)) & (AREA_CONFIGURABLE_PART_OPACITY_BY_PHASE | AREA_CONFIGURABLE_PART_FADE_IN)) != 0) {
    kit::reg(R_A0) = psp_load_u32(kit::reg(R_S0) + AREA_SUB_RECORD_MODEL);
    kit::reg(R_A1) = psp_load_u16(kit::reg(R_S0) + AREA_CONFIGURABLE_PART_MESH_GROUP);
    kit::reg(R_A2) = psp_load_u8(kit::reg(R_S0) + AREA_CONFIGURABLE_PART_OPACITY);
    KIT_CALL_NOADDR(2, eboot::model_part_alpha_set);
  }
  kit::reg(R_A0) = psp_load_u32(kit::reg(R_S0) + AREA_SUB_RECORD_MODEL);
  kit::reg(R_A1) = psp_load_u16(kit::reg(R_S0) + AREA_CONFIGURABLE_PART_MESH_GROUP);
  kit::reg(R_A2) = 255;
  kit::reg(R_A3) = 255;
  kit::reg(R_T0) = 255;
  KIT_CALL_NOADDR(3, eboot::model_part_color_set);
  kit::reg(R_A0) = psp_load_u32(kit::reg(R_S0) + AREA_SUB_RECORD_MODEL);
  kit::reg(R_A1) = psp_load_u16(kit::reg(R_S0) + AREA_CONFIGURABLE_PART_MESH_GROUP);
  kit::reg(R_A2) = 255;
  kit::reg(R_A3) = 255;
  kit::reg(R_T0) = 255;
  KIT_CALL_NOADDR(4, eboot::model_part_color2_set);
  kit::reg(R_A0) = psp_load_u32(kit::reg(R_S0) + AREA_SUB_RECORD_MODEL);
  kit::reg(R_A1) = 0;
  kit::reg(R_A2) = psp_load_u32(kit::reg(R_S0) + AREA_SUB_RECORD_SET_RECORD);
  kit::reg(R_A3) = psp_load_u8(kit::reg(R_S0) + AREA_CONFIGURABLE_PART_MESH_GROUP);
  KIT_CALL_NOADDR(5, eboot::model_draw);
  ge_emit(0xE7000000);
  ge_emit(0x4A000000);
  ge_emit(0x4B000000);
  ge_emit(0xDBFF8007);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_sub
