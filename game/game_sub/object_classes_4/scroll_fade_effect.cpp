// The scrolling fade effect (area record kind 29): its initialiser, the draw with its fading
// opacity and sliding texture, the draw queueing while it runs, the start state, the running
// state that ends it after 20 frames, and the destructor. Only with the CPU token.
#include "game/kit/prelude.h"

#include <bit>

#include "kit_gen/game_sub.h"

#include "game/eboot/loader_3d/interface_pulse.h"
#include "game/eboot/graphics_base/ge_list.h"
#include "game/game_sub/object_classes_4/area_leaf.h"
#include "game/game_sub/object_classes_4/area_leaf_queue.h"
#include "game/game_sub/object_classes_4/scroll_fade_effect.h"

namespace game::game_sub {

namespace {

namespace pulse = eboot::pulse;

constexpr f32 FULL_TURN_RADIANS = std::bit_cast<f32>(0x40C90FDBu);
constexpr f32 SLIDE_STEP = std::bit_cast<f32>(0x3D4CCCCDu);  // 0.05
constexpr f32 SLIDE_MAX = 1.0f;
constexpr u32 LIFE_FRAMES = 20;
constexpr f32 FADE_PER_FRAME = 12.75f;  // 255 / 20

}  // namespace

// 0x09cca090 area_scroll_fade_effect_init: a0 record, a1 its position (four floats), a2 the mesh
// group, a3 the yaw in degrees. 32-byte frame: s0-s3 at +0..+12 (record, position, group, yaw),
// ra +16.
constexpr kit::frame_layout FRAME_OF_AREA_SCROLL_FADE_EFFECT_INIT{
    32, {{R_S0, 0}, {R_S1, 4}, {R_S2, 8}, {R_S3, 12}, {R_RA, 16}}};
KIT_ENTRIES(area_scroll_fade_effect_init);
KIT_BODY(area_scroll_fade_effect_init) {
  KIT_BEGIN(area_scroll_fade_effect_init);
  KIT_FRAME_OPEN(FRAME_OF_AREA_SCROLL_FADE_EFFECT_INIT);
  kit::reg(R_S0) = kit::reg(R_A0);
  kit::reg(R_S1) = kit::reg(R_A1);
  kit::reg(R_S2) = kit::reg(R_A2);
  kit::reg(R_S3) = kit::reg(R_A3);
  psp_store_u32(kit::reg(R_S0) + AREA_SUB_RECORD_FLAGS, AREA_SUB_RECORD_FLAGS_INITIAL);
  psp_store_u32(kit::reg(R_S0) + AREA_SUB_RECORD_RENDER_NEXT, 0);
  psp_store_u32(kit::reg(R_S0) + AREA_SUB_RECORD_RENDER_DEPTH, 0);
  AREA_LEAF_STATE_SET(1, kit::reg(R_S0), SCROLL_FADE_START_STATE);
  for (u32 i = 0; i < 16; i += 4) {
    psp_store_u32(kit::reg(R_S0) + AREA_SCROLL_FADE_EFFECT_POSITION + i, psp_load_u32(kit::reg(R_S1) + i));
  }
  psp_store_u16(kit::reg(R_S0) + AREA_SCROLL_FADE_EFFECT_PART, kit::reg(R_S2));
  psp_store_u16(kit::reg(R_S0) + AREA_SCROLL_FADE_EFFECT_YAW, kit::reg(R_S3));
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09cca148 area_scroll_fade_effect_draw: a0 record; the group turned by its yaw at its
// position, faded by the frame count and with the slide as the v offset, without depth writes
// and with alpha above 0 passing; the standard words go back after. 80-byte frame: the matrix
// at +0, s0 (record) +64, ra +68.
constexpr kit::frame_layout FRAME_OF_AREA_SCROLL_FADE_EFFECT_DRAW{80, {{R_S0, 64}, {R_RA, 68}}};
KIT_ENTRIES(area_scroll_fade_effect_draw);
KIT_BODY(area_scroll_fade_effect_draw) {
  KIT_BEGIN(area_scroll_fade_effect_draw);
  KIT_FRAME_OPEN(FRAME_OF_AREA_SCROLL_FADE_EFFECT_DRAW);
  kit::reg(R_S0) = kit::reg(R_A0);
  ge_emit(0xE7000001);
  ge_emit(0xDBFF0006);
  {
    const f32 a = kit::div_s(static_cast<f32>(kit::as_signed(psp_load_u16(kit::reg(R_S0) + AREA_SCROLL_FADE_EFFECT_YAW))), 360.0f) *
                  FULL_TURN_RADIANS;
    const f32 c = pulse::vfpu_trig(pulse::VCOS, a);
    const f32 s = pulse::vfpu_trig(pulse::VSIN, a);
    const f32 rows[3][4] = {{c, 0.0f, -s, 0.0f}, {0.0f, 1.0f, 0.0f, 0.0f}, {s, 0.0f, c, 0.0f}};
    for (u32 r = 0; r < 3; ++r) {
      for (u32 i = 0; i < 4; ++i) psp_store_float(kit::reg(R_SP) + 16 * r + 4 * i, rows[r][i]);
    }
    for (u32 i = 0; i < 3; ++i) {
      psp_store_u32(kit::reg(R_SP) + 48 + 4 * i, psp_load_u32(kit::reg(R_S0) + AREA_SCROLL_FADE_EFFECT_POSITION + 4 * i));
    }
    psp_store_float(kit::reg(R_SP) + 60, 1.0f);
  }
  kit::reg(R_A0) = kit::reg(R_SP);
  kit::reg(R_A1) = psp_load_u32(kit::reg(R_S0) + AREA_SUB_RECORD_MODEL) + 16;
  KIT_CALL_NOADDR(1, eboot::world_matrix_scaled_load);
  kit::reg(R_A0) = psp_load_u32(kit::reg(R_S0) + AREA_SUB_RECORD_MODEL);
  kit::reg(R_A1) = psp_load_u16(kit::reg(R_S0) + AREA_SCROLL_FADE_EFFECT_PART);
  kit::reg(R_A2) = kit::sub(255, kit::trunc_w(static_cast<f32>(kit::as_signed(kit::sext16(
                                     psp_load_u16(kit::reg(R_S0) + AREA_SCROLL_FADE_EFFECT_FRAME)))) *
                                 FADE_PER_FRAME) &
                                     0xFF) &
                   0xFF;
  KIT_CALL_NOADDR(2, eboot::model_part_alpha_set);
  ge_emit(0x4B000000 | kit::srl(psp_load_u32(kit::reg(R_S0) + AREA_SCROLL_FADE_EFFECT_SLIDE), 8));
  kit::reg(R_A0) = psp_load_u32(kit::reg(R_S0) + AREA_SUB_RECORD_MODEL);
  kit::reg(R_A1) = 0;
  kit::reg(R_A2) = psp_load_u32(kit::reg(R_S0) + AREA_SUB_RECORD_SET_RECORD);
  kit::reg(R_A3) = psp_load_u8(kit::reg(R_S0) + AREA_SCROLL_FADE_EFFECT_PART);
  KIT_CALL_NOADDR(3, eboot::model_draw);
  ge_emit(0x4B000000);
  ge_emit(0xE7000000);
  ge_emit(0xDBFF8007);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09cca390 area_scroll_fade_effect_submit: a0 record; into layer 7 at its position while it
// runs (a position behind the camera is dropped).
KIT_ENTRIES(area_scroll_fade_effect_submit);
KIT_BODY(area_scroll_fade_effect_submit) {
  KIT_BEGIN(area_scroll_fade_effect_submit);
  AREA_LEAF_QUEUE_WHILE_RUNNING_KEEP(SCROLL_FADE_RUNNING_STATE, AREA_SCROLL_FADE_EFFECT_LAYER,
                                     kit::reg(R_S0) + AREA_SCROLL_FADE_EFFECT_POSITION, 0);
  KIT_END();
}

// 0x09cca418 area_scroll_fade_effect_start: a0 record; frame count and slide at 0, then the
// running state. The record lives in s0 (16-byte frame: s0 +0, ra +12).
constexpr kit::frame_layout FRAME_OF_AREA_SCROLL_FADE_EFFECT_START{16, {{R_S0, 0}, {R_RA, 12}}};
KIT_ENTRIES(area_scroll_fade_effect_start);
KIT_BODY(area_scroll_fade_effect_start) {
  KIT_BEGIN(area_scroll_fade_effect_start);
  KIT_FRAME_OPEN(FRAME_OF_AREA_SCROLL_FADE_EFFECT_START);
  kit::reg(R_S0) = kit::reg(R_A0);
  psp_store_u16(kit::reg(R_S0) + AREA_SCROLL_FADE_EFFECT_FRAME, 0);
  psp_store_float(kit::reg(R_S0) + AREA_SCROLL_FADE_EFFECT_SLIDE, 0.0f);
  AREA_LEAF_STATE_SET(1, kit::reg(R_S0), SCROLL_FADE_RUN_STATE);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09cca490 area_scroll_fade_effect_update: a0 record; the frame count steps, and at 20 the
// record ends (alive bit cleared, the slide kept); before that the slide steps by 0.05, at most
// to 1.
KIT_BODY(area_scroll_fade_effect_update) {
  KIT_ENTER(area_scroll_fade_effect_update);
  const u32 self = kit::reg(R_A0);
  const u32 t = kit::add(psp_load_u16(self + AREA_SCROLL_FADE_EFFECT_FRAME), 1);
  psp_store_u16(self + AREA_SCROLL_FADE_EFFECT_FRAME, t);
  if (kit::slt(kit::sext16(t & 0xFFFF), LIFE_FRAMES) == 0) {
    psp_store_u32(self + AREA_SUB_RECORD_FLAGS, psp_load_u32(self + AREA_SUB_RECORD_FLAGS) & ~AREA_SUB_RECORD_ALIVE);
  } else {
    const f32 slide = psp_load_float(self + AREA_SCROLL_FADE_EFFECT_SLIDE) + SLIDE_STEP;
    psp_store_float(self + AREA_SCROLL_FADE_EFFECT_SLIDE, SLIDE_MAX < slide ? SLIDE_MAX : slide);
  }
  KIT_RETURN();
}

// 0x09cca4f8 area_scroll_fade_effect_destruct: a0 record or 0, a1 flag (ignored); v0 = a0.
KIT_BODY(area_scroll_fade_effect_destruct) {
  KIT_ENTER(area_scroll_fade_effect_destruct);
  area_leaf_destruct(SCROLL_FADE_VTABLE);
  KIT_RETURN();
}

}  // namespace game::game_sub
