// The launched glider (area record kind 25): its initialiser, draw, queueing, the start of a run
// and the flight through its phases, and the destructor. Only with the CPU token.
#include "game/kit/prelude.h"

#include "kit_gen/game_sub.h"

#include "game/eboot/model_world/matrix.h"
#include "game_records/eboot/model_instance.h"
#include "game/game_sub/managed_objects/managed_object_base.h"
#include "game/game_sub/object_classes_2/turn.h"
#include "game/game_sub/object_classes_4/area_leaf.h"
#include "game/game_sub/object_classes_4/area_leaf_queue.h"
#include "game/game_sub/object_classes_4/launched_glider.h"

namespace game::game_sub {

namespace {

namespace mm = eboot::model_math;

constexpr u32 PHASE_UPDATES = 50;
constexpr u32 REST_BASE = 30;
constexpr f32 LAUNCH_SPEED = 25.0f, LAUNCH_RISE = 12.0f;
constexpr f32 SLOWING = 0.8f;
constexpr f32 CLIMB_DROP = 0.25f, DIVE_DROP = 0.2f;
constexpr u32 DIVE_PITCH = 96;

u32 glider_params(u32 self) { return psp_load_u32(self + AREA_SUB_RECORD_PLACEMENT); }
u32 half(u32 self, u32 offset) { return psp_load_u16(self + offset); }
void set_half(u32 self, u32 offset, u32 v) { psp_store_u16(self + offset, v & 0xFFFF); }
f32 fl(u32 self, u32 offset) { return psp_load_float(self + offset); }
void set(u32 self, u32 offset, f32 v) { psp_store_float(self + offset, v); }
f32 angle(u32 self, u32 offset) { return turn::radians(static_cast<f32>(half(self, offset))); }

// The horizontal speed down to 0.8 at the end of the slowing climb and of the dive.
void slow_down(u32 self) {
  set(self, AREA_LAUNCHED_GLIDER_VELOCITY, fl(self, AREA_LAUNCHED_GLIDER_VELOCITY) * SLOWING);
  set(self, AREA_LAUNCHED_GLIDER_VELOCITY + 8, fl(self, AREA_LAUNCHED_GLIDER_VELOCITY + 8) * SLOWING);
}

void move(u32 self) {
  for (u32 i = 0; i < 12; i += 4) {
    set(self, AREA_LAUNCHED_GLIDER_POSITION + i, fl(self, AREA_LAUNCHED_GLIDER_POSITION + i) + fl(self, AREA_LAUNCHED_GLIDER_VELOCITY + i));
  }
}

}  // namespace

// 0x09cc7b90 area_launched_glider_init: a0 record, a1 its creation record.
KIT_ENTRIES(area_launched_glider_init);
KIT_BODY(area_launched_glider_init) {
  KIT_BEGIN(area_launched_glider_init);
  AREA_LEAF_INIT_OPEN(LAUNCHED_GLIDER_START_STATE);
  psp_store_u32(kit::reg(R_S0) + AREA_SUB_RECORD_PLACEMENT, kit::reg(R_S1));
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09cc7c20 area_launched_glider_draw: a0 record; pitched about x then turned about y by its
// angles at its position, the mesh group of every second update. 80-byte frame: the matrix at
// +0, s0 (record) +64, ra +68.
constexpr kit::frame_layout FRAME_OF_AREA_LAUNCHED_GLIDER_DRAW{80, {{R_S0, 64}, {R_RA, 68}}};
KIT_ENTRIES(area_launched_glider_draw);
KIT_BODY(area_launched_glider_draw) {
  KIT_BEGIN(area_launched_glider_draw);
  KIT_FRAME_OPEN(FRAME_OF_AREA_LAUNCHED_GLIDER_DRAW);
  kit::reg(R_S0) = kit::reg(R_A0);
  {
    const u32 self = kit::reg(R_S0);
    mm::mat4 m = mm::mul(mm::rot_x(angle(self, AREA_LAUNCHED_GLIDER_PITCH)), mm::rot_y(angle(self, AREA_LAUNCHED_GLIDER_YAW)));
    for (u32 i = 0; i < 3; ++i) m.at(3, i) = fl(self, AREA_LAUNCHED_GLIDER_POSITION + 4 * i);
    mm::store(kit::reg(R_SP), m);
  }
  kit::reg(R_A0) = kit::reg(R_SP);
  kit::reg(R_A1) = psp_load_u32(kit::reg(R_S0) + AREA_SUB_RECORD_MODEL) + MODEL_INSTANCE_SCALE;
  KIT_CALL_NOADDR(1, eboot::world_matrix_scaled_load);
  kit::reg(R_A0) = psp_load_u32(kit::reg(R_S0) + AREA_SUB_RECORD_MODEL);
  kit::reg(R_A1) = 0;
  kit::reg(R_A2) = psp_load_u32(kit::reg(R_S0) + AREA_SUB_RECORD_SET_RECORD);
  kit::reg(R_A3) = kit::add(kit::sext16(psp_load_u16(glider_params(kit::reg(R_S0)) + AREA_LAUNCHED_GLIDER_PLACEMENT_FIRST_GROUP)),
                            kit::srl(half(kit::reg(R_S0), AREA_LAUNCHED_GLIDER_COUNTER), 1) & 3) & 0xFF;
  KIT_CALL_NOADDR(2, eboot::model_draw);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09cc7e58 area_launched_glider_submit: a0 record; into layer 5 at its position while the
// running state is installed (a position behind the camera is dropped).
KIT_ENTRIES(area_launched_glider_submit);
KIT_BODY(area_launched_glider_submit) {
  KIT_BEGIN(area_launched_glider_submit);
  AREA_LEAF_QUEUE_WHILE_RUNNING_KEEP(LAUNCHED_GLIDER_RUNNING_STATE, AREA_LAUNCHED_GLIDER_LAYER,
                                     kit::reg(R_S0) + AREA_LAUNCHED_GLIDER_POSITION, 0);
  KIT_END();
}

// 0x09cc7ee0 area_launched_glider_start: a0 record; two rolls: the launch index (masked, signed)
// and the share of the yaw's spread (only its low eight bits count); at the launch point, level,
// climbing 12 and flying 25 along the yaw; the leaf's own slot +24, then the flying state. The
// launch index waits in s1 across the second roll (16-byte frame: s0 (record) +0, s1 +4, ra +12).
constexpr kit::frame_layout FRAME_OF_AREA_LAUNCHED_GLIDER_START{16, {{R_S0, 0}, {R_S1, 4}, {R_RA, 12}}};
KIT_ENTRIES(area_launched_glider_start);
KIT_BODY(area_launched_glider_start) {
  KIT_BEGIN(area_launched_glider_start);
  KIT_FRAME_OPEN(FRAME_OF_AREA_LAUNCHED_GLIDER_START);
  kit::reg(R_S0) = kit::reg(R_A0);
  set_half(kit::reg(R_S0), AREA_LAUNCHED_GLIDER_PHASE, 0);
  set_half(kit::reg(R_S0), AREA_LAUNCHED_GLIDER_COUNTER, 0);
  KIT_CALL_NOADDR_WITH(1, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
  kit::reg(R_S1) = kit::sext16(psp_load_u16(glider_params(kit::reg(R_S0)) + AREA_LAUNCHED_GLIDER_PLACEMENT_INDEX_MASK)) & kit::sext16(kit::reg(R_V0));
  {
    const u32 from = kit::add(psp_load_u32(glider_params(kit::reg(R_S0)) + AREA_LAUNCHED_GLIDER_PLACEMENT_POINTS), kit::sll(kit::reg(R_S1), 4));
    for (u32 i = 0; i < 16; i += 4) psp_store_u32(kit::reg(R_S0) + AREA_LAUNCHED_GLIDER_POSITION + i, psp_load_u32(from + i));
  }
  set_half(kit::reg(R_S0), AREA_LAUNCHED_GLIDER_COUNTDOWN, PHASE_UPDATES);
  KIT_CALL_NOADDR_WITH(2, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
  {
    const u32 self = kit::reg(R_S0);
    const u32 yaws = kit::add(psp_load_u32(glider_params(self) + AREA_LAUNCHED_GLIDER_PLACEMENT_YAWS), kit::sll(kit::reg(R_S1), 1));
    const u32 y0 = psp_load_u16(yaws), y1 = psp_load_u16(yaws + 2);
    const f32 share = static_cast<f32>(kit::as_signed(kit::reg(R_V0) & 0x3FF)) * 0.001f;
    const u32 spread = kit::trunc_w(static_cast<f32>(kit::as_signed(kit::sub(y1, y0))) * share);
    set_half(self, AREA_LAUNCHED_GLIDER_YAW, kit::add(y0, spread & 0xFF));
    set_half(self, AREA_LAUNCHED_GLIDER_PITCH, 0);
    const f32 a = angle(self, AREA_LAUNCHED_GLIDER_YAW);
    const f32 c = mm::cos(a), s = mm::sin(a);
    set(self, AREA_LAUNCHED_GLIDER_VELOCITY, 0.0f * c + LAUNCH_SPEED * s);
    set(self, AREA_LAUNCHED_GLIDER_VELOCITY + 4, LAUNCH_RISE);
    set(self, AREA_LAUNCHED_GLIDER_VELOCITY + 8, LAUNCH_SPEED * c - 0.0f * s);
    set(self, AREA_LAUNCHED_GLIDER_VELOCITY + 12, 0.0f);
  }
  kit::reg(R_A0) = kit::reg(R_S0);
  KIT_CALL_TO_NOADDR(3, psp_load_u32(psp_load_u32(kit::reg(R_S0) + AREA_SUB_RECORD_VTABLE) + AREA_SUB_RECORD_VT_START));
  AREA_LEAF_STATE_SET(4, kit::reg(R_S0), LAUNCHED_GLIDER_FLY_STATE);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09cc8148 area_launched_glider_fly: a0 record; the run's counter steps on; a phase counts its
// updates down (one that was already 0 wraps and does not end) and on its end moves to the next;
// the slowing climb loses 0.25 of rise an update, the dive 0.2 and 96 of pitch; every phase but
// the rest moves it. The record lives in s0 (16-byte frame: s0 +0, ra +12).
constexpr kit::frame_layout FRAME_OF_AREA_LAUNCHED_GLIDER_FLY{16, {{R_S0, 0}, {R_RA, 12}}};
KIT_ENTRIES(area_launched_glider_fly);
KIT_BODY(area_launched_glider_fly) {
  KIT_BEGIN(area_launched_glider_fly);
  KIT_FRAME_OPEN(FRAME_OF_AREA_LAUNCHED_GLIDER_FLY);
  kit::reg(R_S0) = kit::reg(R_A0);
  set_half(kit::reg(R_S0), AREA_LAUNCHED_GLIDER_COUNTER, kit::add(half(kit::reg(R_S0), AREA_LAUNCHED_GLIDER_COUNTER), 1));
  if (half(kit::reg(R_S0), AREA_LAUNCHED_GLIDER_PHASE) <= AREA_LAUNCHED_GLIDER_REST) {
    set_half(kit::reg(R_S0), AREA_LAUNCHED_GLIDER_COUNTDOWN, kit::sub(half(kit::reg(R_S0), AREA_LAUNCHED_GLIDER_COUNTDOWN), 1));
    kit::reg(R_V1) = half(kit::reg(R_S0), AREA_LAUNCHED_GLIDER_COUNTDOWN) == 0 ? 1 : 0;  // the phase has ended
    const u32 phase = half(kit::reg(R_S0), AREA_LAUNCHED_GLIDER_PHASE);
    if (phase == AREA_LAUNCHED_GLIDER_REST) {
      if (kit::reg(R_V1) != 0) AREA_LEAF_STATE_SET(1, kit::reg(R_S0), LAUNCHED_GLIDER_RESTED_STATE);
    } else if (phase == AREA_LAUNCHED_GLIDER_GLIDE) {
      if (kit::reg(R_V1) != 0) {
        set_half(kit::reg(R_S0), AREA_LAUNCHED_GLIDER_PHASE, AREA_LAUNCHED_GLIDER_REST);
        KIT_CALL_NOADDR_WITH(2, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
        set_half(kit::reg(R_S0), AREA_LAUNCHED_GLIDER_COUNTDOWN, kit::add(kit::reg(R_V0) & 0xF, REST_BASE));
      }
      move(kit::reg(R_S0));
    } else {
      const u32 self = kit::reg(R_S0);
      if (kit::reg(R_V1) != 0) {
        set_half(self, AREA_LAUNCHED_GLIDER_PHASE, kit::add(phase, 1));
        set_half(self, AREA_LAUNCHED_GLIDER_COUNTDOWN, PHASE_UPDATES);
        if (phase != AREA_LAUNCHED_GLIDER_CLIMB) slow_down(self);
      }
      if (phase == AREA_LAUNCHED_GLIDER_SLOWING) set(self, AREA_LAUNCHED_GLIDER_VELOCITY + 4, fl(self, AREA_LAUNCHED_GLIDER_VELOCITY + 4) - CLIMB_DROP);
      if (phase == AREA_LAUNCHED_GLIDER_DIVE) {
        set_half(self, AREA_LAUNCHED_GLIDER_PITCH, kit::sub(half(self, AREA_LAUNCHED_GLIDER_PITCH), DIVE_PITCH));
        set(self, AREA_LAUNCHED_GLIDER_VELOCITY + 4, fl(self, AREA_LAUNCHED_GLIDER_VELOCITY + 4) - DIVE_DROP);
      }
      move(self);
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09cc83c0 area_launched_glider_destruct: a0 record or 0, a1 flag (ignored); v0 = a0.
KIT_BODY(area_launched_glider_destruct) {
  KIT_ENTER(area_launched_glider_destruct);
  area_leaf_destruct(LAUNCHED_GLIDER_VTABLE);
  KIT_RETURN();
}

}  // namespace game::game_sub
