// The falling drop and ring (area record kind 27): its initialiser, draw, queueing, start, the
// update's wait with its choice of spot and zone test, fall and ring, and the destructor. Only
// with the CPU token.
#include "game/kit/prelude.h"

#include <bit>

#include "kit_gen/game_sub.h"

#include "game/eboot/graphics_base/camera_record.h"
#include "game/eboot/model_world/matrix.h"
#include "game/eboot/graphics_base/ge_list.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/model_instance.h"
#include "game/eboot/system_services/vfpu_scalar.h"
#include "game/game_sub/managed_objects/managed_object_base.h"
#include "game/game_sub/object_classes_2/turn.h"
#include "game/game_sub/object_classes_4/area_leaf.h"
#include "game/game_sub/object_classes_4/area_leaf_queue.h"
#include "game/game_sub/object_classes_4/drop_splash.h"
#include "game/kit/split_frame_close.h"

namespace game::game_sub {

namespace {

namespace mm = eboot::model_math;

constexpr u32 FALL_FRAMES = 30, RING_FRAMES = 60;
constexpr f32 FALL_HEIGHT = 1000.0f;
constexpr f32 FALL_STEP = std::bit_cast<f32>(0x42055555u);   // 33.333332
constexpr f32 RING_GROWTH = std::bit_cast<f32>(0x3C888889u); // 1/60
constexpr u32 SPREAD = 0x3FFF, SPREAD_HALF = 8191;
constexpr u32 NEAREST = 450;

// The update's 32-byte frame: the spot S at +0, s0 (record) +16, s1 (the direction, then the
// zone) +20, ra +28.
constexpr u32 UPDATE_FRAME = 32;

u32 splash_params(u32 self) { return psp_load_u32(self + AREA_SUB_RECORD_PLACEMENT); }
u32 state(u32 self) { return psp_load_u16(self + AREA_DROP_SPLASH_STATE); }
u32 counter(u32 self) { return kit::sext16(psp_load_u16(self + AREA_DROP_SPLASH_COUNTER)); }
void set_counter(u32 self, u32 v) { psp_store_u16(self + AREA_DROP_SPLASH_COUNTER, v & 0xFFFF); }
u32 camera_row(u32 row) { return psp_load_u32(CAMERA_PTR) + CAMERA_TO_WORLD + 16 * row; }

// The camera's horizontal view heading in 65,536ths.
u32 view_heading() {
  constexpr eboot::vfpu_scalar::Scratch V{0x01, 0x03};
  const f32 h = eboot::vfpu_scalar::atan2_radians(V, -psp_load_float(camera_row(2) + 8), psp_load_float(camera_row(2)));
  return kit::trunc_w(h * 65536.0f / turn::TWO_PI + 0.5f);
}

// True when S lies strictly inside zone I.
bool in_zone(u32 spot, u32 zone) {
  f32 d2 = 0.0f;
  for (u32 i = 0; i < 3; ++i) {
    const f32 d = psp_load_float(spot + 4 * i) - psp_load_float(zone + 4 * i);
    d2 = i == 0 ? d * d : d2 + d * d;
  }
  return d2 < psp_load_float(zone + 16);
}

void copy_quad(u32 to, u32 from) {
  for (u32 i = 0; i < 16; i += 4) psp_store_u32(to + i, psp_load_u32(from + i));
}

}  // namespace

// 0x09cc9138 area_drop_splash_init: a0 record, a1 its creation record.
KIT_ENTRIES(area_drop_splash_init);
KIT_BODY(area_drop_splash_init) {
  KIT_BEGIN(area_drop_splash_init);
  AREA_LEAF_INIT_OPEN(DROP_SPLASH_START_STATE);
  psp_store_u32(kit::reg(R_S0) + AREA_SUB_RECORD_PLACEMENT, kit::reg(R_S1));
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09cc91c8 area_drop_splash_draw: a0 record; alpha above 0 passes; falling, the drop fades in
// 8.5 a frame; as the ring it spreads flat by a 60th a frame and fades out 4.25 a frame without
// depth writes; then the standard state. 80-byte frame: the matrix at +0, s0 (record) +64, ra +68.
constexpr kit::frame_layout FRAME_OF_AREA_DROP_SPLASH_DRAW{80, {{R_S0, 64}, {R_RA, 68}}};
KIT_ENTRIES(area_drop_splash_draw);
KIT_BODY(area_drop_splash_draw) {
  KIT_BEGIN(area_drop_splash_draw);
  KIT_FRAME_OPEN(FRAME_OF_AREA_DROP_SPLASH_DRAW);
  kit::reg(R_S0) = kit::reg(R_A0);
  ge_emit(0xDBFF0006);
  {
    const u32 self = kit::reg(R_S0);
    const f32 t = static_cast<f32>(kit::as_signed(counter(self)));
    mm::mat4 m = mm::identity();
    if (state(self) == AREA_DROP_SPLASH_RING) {
      const f32 s = t * RING_GROWTH;
      m.at(0, 0) = s;
      m.at(2, 2) = s;
      ge_emit(0xE7000001);
    }
    for (u32 i = 0; i < 3; ++i) m.at(3, i) = psp_load_float(self + AREA_DROP_SPLASH_POSITION + 4 * i);
    mm::store(kit::reg(R_SP), m);
  }
  kit::reg(R_A0) = kit::reg(R_SP);
  kit::reg(R_A1) = psp_load_u32(kit::reg(R_S0) + AREA_SUB_RECORD_MODEL) + MODEL_INSTANCE_SCALE;
  KIT_CALL_NOADDR(1, eboot::world_matrix_scaled_load);
  {
    const u32 self = kit::reg(R_S0);
    const bool ring = state(self) == AREA_DROP_SPLASH_RING;
    const f32 t = static_cast<f32>(kit::as_signed(counter(self)));
    kit::reg(R_A0) = psp_load_u32(self + AREA_SUB_RECORD_MODEL);
    kit::reg(R_A1) = psp_load_u16(splash_params(self) + (ring ? AREA_DROP_SPLASH_PLACEMENT_RING_GROUP : AREA_DROP_SPLASH_PLACEMENT_DROP_GROUP));
    kit::reg(R_A2) = ring ? kit::sub(255, kit::trunc_w(t * 4.25f) & 0xFF) & 0xFF : kit::trunc_w(t * 8.5f) & 0xFF;
  }
  KIT_CALL_NOADDR(2, eboot::model_part_alpha_set);
  kit::reg(R_A0) = psp_load_u32(kit::reg(R_S0) + AREA_SUB_RECORD_MODEL);
  kit::reg(R_A1) = 0;
  kit::reg(R_A2) = psp_load_u32(kit::reg(R_S0) + AREA_SUB_RECORD_SET_RECORD);
  kit::reg(R_A3) = psp_load_u8(splash_params(kit::reg(R_S0)) +
                               (state(kit::reg(R_S0)) == AREA_DROP_SPLASH_RING ? AREA_DROP_SPLASH_PLACEMENT_RING_GROUP : AREA_DROP_SPLASH_PLACEMENT_DROP_GROUP));
  KIT_CALL_NOADDR(3, eboot::model_draw);
  ge_emit(0xDBFF8007);
  ge_emit(0xE7000000);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09cc9408 area_drop_splash_submit: a0 record; while the running state is installed and it is
// shown, into layer 7 falling or 6 as the ring, at its drawn position (a position behind the
// camera is dropped). The record lives in s0 (16-byte frame: s0 +0, ra +12).
KIT_ENTRIES(area_drop_splash_submit);
KIT_BODY(area_drop_splash_submit) {
  KIT_BEGIN(area_drop_splash_submit);
  AREA_LEAF_QUEUE_WHILE_RUNNING_WHEN(DROP_SPLASH_RUNNING_STATE, state(kit::reg(R_S0)) == AREA_DROP_SPLASH_FALLING || state(kit::reg(R_S0)) == AREA_DROP_SPLASH_RING,
                                     state(kit::reg(R_S0)) == AREA_DROP_SPLASH_FALLING ? 7 : 6, kit::reg(R_S0) + AREA_DROP_SPLASH_POSITION, 0);
  KIT_END();
}

// 0x09cc94c8 area_drop_splash_start: a0 record; waiting 10 to 41 frames, then the running state.
// The record lives in s0 (16-byte frame: s0 +0, ra +12).
constexpr kit::frame_layout FRAME_OF_AREA_DROP_SPLASH_START{16, {{R_S0, 0}, {R_RA, 12}}};
KIT_ENTRIES(area_drop_splash_start);
KIT_BODY(area_drop_splash_start) {
  KIT_BEGIN(area_drop_splash_start);
  KIT_FRAME_OPEN(FRAME_OF_AREA_DROP_SPLASH_START);
  kit::reg(R_S0) = kit::reg(R_A0);
  KIT_CALL_NOADDR_WITH(1, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
  set_counter(kit::reg(R_S0), kit::add(kit::reg(R_V0) & 31, 10));
  psp_store_u16(kit::reg(R_S0) + AREA_DROP_SPLASH_STATE, AREA_DROP_SPLASH_WAITING);
  AREA_LEAF_STATE_SET(2, kit::reg(R_S0), DROP_SPLASH_RUN_STATE);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09cc9558 area_drop_splash_update: a0 record. Waiting: at the countdown's end a spot ahead of
// the camera is rolled and each zone holding it moves the state on (none: a retry in 0 to 15
// frames); falling: 30 frames down to the spot; the ring: 60 frames, then a wait of 0 to 63.
// Entries: 0x09cc9908 the zone loop's head (s1 the zone), 0x09cc9970 the retry, 0x09cc999c the
// fall, 0x09cc9a0c the ring, 0x09cc9a54 the exit (ra back), 0x09cc9a58 the return.
constexpr kit::frame_layout FRAME_OF_AREA_DROP_SPLASH_UPDATE{UPDATE_FRAME, {{R_S0, 16}, {R_S1, 20}, {R_RA, 28}}};
KIT_ENTRIES(area_drop_splash_update, inner(0x09cc9908), inner(0x09cc9970), inner(0x09cc999c), inner(0x09cc9a0c),
            inner(0x09cc9a54), inner(0x09cc9a58));
KIT_BODY(area_drop_splash_update) {
  KIT_BEGIN(area_drop_splash_update);
  KIT_FRAME_OPEN(FRAME_OF_AREA_DROP_SPLASH_UPDATE);
  kit::reg(R_S0) = kit::reg(R_A0);
  if (state(kit::reg(R_S0)) == AREA_DROP_SPLASH_FALLING) goto falling;
  if (state(kit::reg(R_S0)) == AREA_DROP_SPLASH_RING) goto ring;
  if (state(kit::reg(R_S0)) != AREA_DROP_SPLASH_WAITING) goto exit;
  set_counter(kit::reg(R_S0), kit::sub(counter(kit::reg(R_S0)), 1));
  if (kit::slt(0, counter(kit::reg(R_S0))) != 0) goto exit;
  KIT_CALL_NOADDR_WITH(1, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
  kit::reg(R_S1) = kit::sub(kit::add(kit::add(view_heading(), 0x4000), kit::reg(R_V0) & SPREAD), SPREAD_HALF) & 0xFFFF;
  KIT_CALL_NOADDR_WITH(2, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
  {
    const f32 d = -static_cast<f32>(kit::as_signed(kit::add(NEAREST, kit::reg(R_V0) & 1023)));
    const f32 theta = turn::radians(static_cast<f32>(kit::reg(R_S1)));
    const u32 s = kit::reg(R_SP);
    psp_store_float(s, psp_load_float(camera_row(3)) + d * mm::sin(theta));
    psp_store_float(s + 4, 0.0f);
    psp_store_float(s + 8, psp_load_float(camera_row(3) + 8) + d * mm::cos(theta));
    psp_store_float(s + 12, 0.0f);
  }
  if (psp_load_u16(splash_params(kit::reg(R_S0)) + AREA_DROP_SPLASH_PLACEMENT_ZONES) == 0) goto retry;
  kit::reg(R_S1) = 0;
  KIT_LABEL(0x09cc9908);
  while (kit::reg(R_S1) < psp_load_u16(splash_params(kit::reg(R_S0)) + AREA_DROP_SPLASH_PLACEMENT_ZONES)) {
    const u32 self = kit::reg(R_S0);
    if (in_zone(kit::reg(R_SP), kit::add(psp_load_u32(splash_params(self) + AREA_DROP_SPLASH_PLACEMENT_ZONE_TABLE), kit::sll(kit::reg(R_S1), 5)))) {
      copy_quad(self + AREA_DROP_SPLASH_POSITION, kit::reg(R_SP));
      copy_quad(self + AREA_DROP_SPLASH_SPOT, kit::reg(R_SP));
      set_counter(self, 0);
      psp_store_u16(self + AREA_DROP_SPLASH_STATE, kit::add(state(self), 1) & 0xFFFF);
    }
    kit::reg(R_S1) = kit::add(kit::reg(R_S1), 1);
  }
retry:
  KIT_LABEL(0x09cc9970);
  if (state(kit::reg(R_S0)) == AREA_DROP_SPLASH_WAITING) {
    KIT_CALL_NOADDR_WITH(3, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
    set_counter(kit::reg(R_S0), kit::reg(R_V0) & 15);
  }
  goto exit;

falling:
  KIT_LABEL(0x09cc999c);
  set_counter(kit::reg(R_S0), kit::add(counter(kit::reg(R_S0)), 1));
  if (kit::slt(counter(kit::reg(R_S0)), FALL_FRAMES) == 0) {
    set_counter(kit::reg(R_S0), 0);
    psp_store_u16(kit::reg(R_S0) + AREA_DROP_SPLASH_STATE, AREA_DROP_SPLASH_RING);
  }
  {
    const u32 self = kit::reg(R_S0);
    psp_store_u32(self + AREA_DROP_SPLASH_POSITION, psp_load_u32(self + AREA_DROP_SPLASH_SPOT));
    psp_store_float(self + AREA_DROP_SPLASH_POSITION + 4, psp_load_float(self + AREA_DROP_SPLASH_SPOT + 4) + FALL_HEIGHT -
                                                         static_cast<f32>(kit::as_signed(counter(self))) * FALL_STEP);
    psp_store_u32(self + AREA_DROP_SPLASH_POSITION + 8, psp_load_u32(self + AREA_DROP_SPLASH_SPOT + 8));
  }
  goto exit;

ring:
  KIT_LABEL(0x09cc9a0c);
  set_counter(kit::reg(R_S0), kit::add(counter(kit::reg(R_S0)), 1));
  if (kit::slt(counter(kit::reg(R_S0)), RING_FRAMES) != 0) {
    copy_quad(kit::reg(R_S0) + AREA_DROP_SPLASH_POSITION, kit::reg(R_S0) + AREA_DROP_SPLASH_SPOT);
  } else {
    psp_store_u16(kit::reg(R_S0) + AREA_DROP_SPLASH_STATE, AREA_DROP_SPLASH_WAITING);
    KIT_CALL_NOADDR_WITH(4, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
    set_counter(kit::reg(R_S0), kit::reg(R_V0) & 63);
  }

exit:
  KIT_LABEL(0x09cc9a54);
  KIT_FRAME_RELOAD_RA();
  KIT_LABEL(0x09cc9a58);
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

// 0x09cc9a68 area_drop_splash_destruct: a0 record or 0, a1 flag (ignored); v0 = a0.
KIT_BODY(area_drop_splash_destruct) {
  KIT_ENTER(area_drop_splash_destruct);
  area_leaf_destruct(DROP_SPLASH_VTABLE);
  KIT_RETURN();
}

}  // namespace game::game_sub
