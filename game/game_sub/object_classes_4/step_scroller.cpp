// The stepping scroller (area record kind 44): its initialiser, the start state that places it
// at its fixed point with a random heading, the running state that slides the texture, jumps
// the part ahead and watches the rectangle, the draw queueing while it runs, the draw and the
// destructor. Only with the CPU token.
#include "game/kit/prelude.h"

#include <bit>

#include "kit_gen/game_sub.h"

#include "game/eboot/loader_3d/interface_pulse.h"
#include "game/eboot/graphics_base/ge_list.h"
#include "game/game_sub/managed_objects/managed_object_base.h"
#include "game/game_sub/object_classes_4/area_leaf.h"
#include "game/game_sub/object_classes_4/area_leaf_queue.h"
#include "game/game_sub/object_classes_4/step_scroller.h"

namespace game::game_sub {

namespace {

namespace pulse = eboot::pulse;

constexpr f32 FULL_TURN_RADIANS = std::bit_cast<f32>(0x40C90FDBu);
constexpr f32 START_X = std::bit_cast<f32>(0x461C0000u);  // 9,984
constexpr f32 START_Z = std::bit_cast<f32>(0x4600E800u);  // 8,250
constexpr f32 SLIDE_STEP = std::bit_cast<f32>(0x3C23D70Au);  // 0.01
constexpr f32 SLIDE_END = 0.5f;
constexpr f32 JUMP = 330.0f;
// The rectangle of the world it stays in: x, then z, lower bound first.
constexpr f32 BOX_X_MIN = 7500.0f, BOX_X_MAX = 12500.0f, BOX_Z_MIN = 7000.0f, BOX_Z_MAX = 9500.0f;

// The heading's rotation rows 0 to 2 (the fourth elements are 0).
struct Heading {
  f32 rows[3][3];
};
Heading heading_rotation(u32 self) {
  const f32 theta =
      kit::div_s(static_cast<f32>(kit::as_signed(psp_load_u16(self + AREA_STEP_SCROLLER_HEADING))) * 360.0f * (1.0f / 65536.0f),
                 360.0f) *
      FULL_TURN_RADIANS;
  const f32 c = pulse::vfpu_trig(pulse::VCOS, theta);
  const f32 s = pulse::vfpu_trig(pulse::VSIN, theta);
  return Heading{{{c, 0.0f, -s}, {0.0f, 1.0f, 0.0f}, {s, 0.0f, c}}};
}

}  // namespace

// 0x09cccde0 area_step_scroller_init: a0 record; no creation argument is kept.
KIT_ENTRIES(area_step_scroller_init);
KIT_BODY(area_step_scroller_init) {
  KIT_BEGIN(area_step_scroller_init);
  AREA_LEAF_INIT_OPEN(STEP_SCROLLER_START_STATE);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09ccce60 area_step_scroller_draw: a0 record; part 10 turned to the heading at the position,
// with the slide as the texture's v offset (put back to 0 after). 80-byte frame: the matrix at
// +0, s0 (record) +64, ra +68.
constexpr kit::frame_layout FRAME_OF_AREA_STEP_SCROLLER_DRAW{80, {{R_S0, 64}, {R_RA, 68}}};
KIT_ENTRIES(area_step_scroller_draw);
KIT_BODY(area_step_scroller_draw) {
  KIT_BEGIN(area_step_scroller_draw);
  KIT_FRAME_OPEN(FRAME_OF_AREA_STEP_SCROLLER_DRAW);
  kit::reg(R_S0) = kit::reg(R_A0);
  ge_emit(0x4B000000 | kit::srl(psp_load_u32(kit::reg(R_S0) + AREA_STEP_SCROLLER_SLIDE), 8));
  {
    const Heading h = heading_rotation(kit::reg(R_S0));
    for (u32 r = 0; r < 3; ++r) {
      for (u32 i = 0; i < 3; ++i) psp_store_float(kit::reg(R_SP) + 16 * r + 4 * i, h.rows[r][i]);
      psp_store_float(kit::reg(R_SP) + 16 * r + 12, 0.0f);
    }
    for (u32 i = 0; i < 3; ++i) {
      psp_store_u32(kit::reg(R_SP) + 48 + 4 * i, psp_load_u32(kit::reg(R_S0) + AREA_STEP_SCROLLER_POSITION + 4 * i));
    }
    psp_store_float(kit::reg(R_SP) + 60, 1.0f);
  }
  kit::reg(R_A0) = kit::reg(R_SP);
  kit::reg(R_A1) = psp_load_u32(kit::reg(R_S0) + AREA_SUB_RECORD_MODEL) + 16;
  KIT_CALL_NOADDR(1, eboot::world_matrix_scaled_load);
  kit::reg(R_A0) = psp_load_u32(kit::reg(R_S0) + AREA_SUB_RECORD_MODEL);
  kit::reg(R_A1) = 0;
  kit::reg(R_A2) = psp_load_u32(kit::reg(R_S0) + AREA_SUB_RECORD_SET_RECORD);
  kit::reg(R_A3) = AREA_STEP_SCROLLER_PART;
  KIT_CALL_NOADDR(2, eboot::model_draw);
  ge_emit(0x4B000000);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09cccfd0 area_step_scroller_submit: a0 record; into layer 7 at its position while it runs (a
// position behind the camera is dropped).
KIT_ENTRIES(area_step_scroller_submit);
KIT_BODY(area_step_scroller_submit) {
  KIT_BEGIN(area_step_scroller_submit);
  AREA_LEAF_QUEUE_WHILE_RUNNING_KEEP(STEP_SCROLLER_RUNNING_STATE, AREA_STEP_SCROLLER_LAYER,
                                     kit::reg(R_S0) + AREA_STEP_SCROLLER_POSITION, 0);
  KIT_END();
}

// 0x09ccd058 area_step_scroller_start: a0 record; back to the fixed start point with a random
// heading and the slide at 0, the leaf's own slot +24 runs and the running state follows. The
// record lives in s0 (16-byte frame: s0 +0, ra +12).
constexpr kit::frame_layout FRAME_OF_AREA_STEP_SCROLLER_START{16, {{R_S0, 0}, {R_RA, 12}}};
KIT_ENTRIES(area_step_scroller_start);
KIT_BODY(area_step_scroller_start) {
  KIT_BEGIN(area_step_scroller_start);
  KIT_FRAME_OPEN(FRAME_OF_AREA_STEP_SCROLLER_START);
  kit::reg(R_S0) = kit::reg(R_A0);
  psp_store_float(kit::reg(R_S0) + AREA_STEP_SCROLLER_POSITION, START_X);
  psp_store_float(kit::reg(R_S0) + AREA_STEP_SCROLLER_POSITION + 4, 0.0f);
  psp_store_float(kit::reg(R_S0) + AREA_STEP_SCROLLER_POSITION + 8, START_Z);
  KIT_CALL_NOADDR_WITH(1, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
  psp_store_u16(kit::reg(R_S0) + AREA_STEP_SCROLLER_HEADING, kit::reg(R_V0));
  psp_store_float(kit::reg(R_S0) + AREA_STEP_SCROLLER_SLIDE, 0.0f);
  kit::reg(R_A0) = kit::reg(R_S0);
  KIT_CALL_TO_NOADDR(2, psp_load_u32(psp_load_u32(kit::reg(R_S0) + AREA_SUB_RECORD_VTABLE) + AREA_SUB_RECORD_VT_START));
  AREA_LEAF_STATE_SET(3, kit::reg(R_S0), STEP_SCROLLER_RUN_STATE);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09ccd108 area_step_scroller_update: a0 record; the slide steps by 0.01 and at 0.5 restarts
// with the part 330 units further along its heading; outside the rectangle the outside state is
// installed (the slide and the jumps go on). The record lives in s0 (16-byte frame: s0 +0, ra
// +12).
constexpr kit::frame_layout FRAME_OF_AREA_STEP_SCROLLER_UPDATE{16, {{R_S0, 0}, {R_RA, 12}}};
KIT_ENTRIES(area_step_scroller_update);
KIT_BODY(area_step_scroller_update) {
  KIT_BEGIN(area_step_scroller_update);
  KIT_FRAME_OPEN(FRAME_OF_AREA_STEP_SCROLLER_UPDATE);
  kit::reg(R_S0) = kit::reg(R_A0);
  {
    const u32 self = kit::reg(R_S0);
    psp_store_float(self + AREA_STEP_SCROLLER_SLIDE, psp_load_float(self + AREA_STEP_SCROLLER_SLIDE) + SLIDE_STEP);
    if (!(psp_load_float(self + AREA_STEP_SCROLLER_SLIDE) < SLIDE_END)) {
      psp_store_float(self + AREA_STEP_SCROLLER_SLIDE, 0.0f);
      const Heading h = heading_rotation(self);
      const f32 ahead[3] = {0.0f, 0.0f, JUMP};
      for (u32 i = 0; i < 3; ++i) {
        const f32 step = ahead[0] * h.rows[0][i] + ahead[1] * h.rows[1][i] + ahead[2] * h.rows[2][i];
        psp_store_float(self + AREA_STEP_SCROLLER_POSITION + 4 * i, psp_load_float(self + AREA_STEP_SCROLLER_POSITION + 4 * i) + step);
      }
    }
    const f32 x = psp_load_float(self + AREA_STEP_SCROLLER_POSITION);
    const f32 z = psp_load_float(self + AREA_STEP_SCROLLER_POSITION + 8);
    const bool inside = !(x < BOX_X_MIN) && !(BOX_X_MAX < x) && !(z < BOX_Z_MIN) && !(BOX_Z_MAX < z);
    if (!inside) AREA_LEAF_STATE_SET(1, kit::reg(R_S0), STEP_SCROLLER_OUTSIDE_STATE);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09ccd340 area_step_scroller_destruct: a0 record or 0, a1 flag (ignored); v0 = a0.
KIT_BODY(area_step_scroller_destruct) {
  KIT_ENTER(area_step_scroller_destruct);
  area_leaf_destruct(STEP_SCROLLER_VTABLE);
  KIT_RETURN();
}

}  // namespace game::game_sub
