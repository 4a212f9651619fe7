// The cyclic spawn point (area record kind 28): its initialiser, the sprite's draw, the queueing
// while it shows, the start and the update's clock, window, point and event, and the destructor.
// Only with the CPU token.
#include "game/kit/prelude.h"

#include <bit>

#include "kit_gen/game_sub.h"

#include "game/eboot/graphics_base/camera_record.h"
#include "game/eboot/model_world/matrix.h"
#include "game/eboot/graphics_base/ge_list.h"
#include "game_records/eboot/model_instance.h"
#include "game/game_sub/managed_objects/managed_object_base.h"
#include "game/game_sub/object_classes_4/area_leaf.h"
#include "game/game_sub/object_classes_4/area_leaf_queue.h"
#include "game/game_sub/object_classes_4/cyclic_spawner.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/quest_context.h"

namespace game::game_sub {

namespace {

namespace mm = eboot::model_math;

constexpr u32 EVENT_FRAMES = 300;
constexpr u32 CLOCK_TICKS_A_POINT = 300;
constexpr u32 CLOSED_WINDOW = 0x70;  // clock bits that hold an event back
constexpr u32 SPRITE_FRAMES = 16;
constexpr u32 SPAWN_KIND = 15, SPAWN_LIFE = 150;
constexpr f32 SPAWN_SIZE = 0.7f;
constexpr u32 TASK_KIND = 1, TASK_ARGUMENT = 130;

// The update's 16-byte frame: s0 (record) +0, s1 (the clock's first word, then its difference)
// +4, ra +12.
constexpr u32 UPDATE_FRAME = 16;

u32 spawner_params(u32 self) { return psp_load_u32(self + AREA_SUB_RECORD_PLACEMENT); }
u32 mode(u32 self) { return psp_load_u16(spawner_params(self) + AREA_CYCLIC_SPAWNER_PLACEMENT_MODE); }
u32 frame(u32 self) { return kit::sext16(psp_load_u16(self + AREA_CYCLIC_SPAWNER_FRAME)); }
bool showing(u32 self) { return mode(self) == AREA_CYCLIC_SPAWNER_SPRITE && kit::as_signed(frame(self)) >= 0; }

}  // namespace

// 0x09cc9aa8 area_cyclic_spawner_init: a0 record, a1 its creation record.
KIT_ENTRIES(area_cyclic_spawner_init);
KIT_BODY(area_cyclic_spawner_init) {
  KIT_BEGIN(area_cyclic_spawner_init);
  AREA_LEAF_INIT_OPEN(CYCLIC_SPAWNER_START_STATE);
  psp_store_u32(kit::reg(R_S0) + AREA_SUB_RECORD_PLACEMENT, kit::reg(R_S1));
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09cc9b38 area_cyclic_spawner_draw: a0 record; alpha above 0 passes; the sprite's group blends
// in mode 2, faces the camera at its size and point, its frame picks the cell of a 4x4 sheet;
// then the offsets and the standard alpha test back. 80-byte frame: the matrix at +0, s0 (record)
// +64, ra +68.
constexpr kit::frame_layout FRAME_OF_AREA_CYCLIC_SPAWNER_DRAW{80, {{R_S0, 64}, {R_RA, 68}}};
KIT_ENTRIES(area_cyclic_spawner_draw);
KIT_BODY(area_cyclic_spawner_draw) {
  KIT_BEGIN(area_cyclic_spawner_draw);
  KIT_FRAME_OPEN(FRAME_OF_AREA_CYCLIC_SPAWNER_DRAW);
  kit::reg(R_S0) = kit::reg(R_A0);
  ge_emit(0xDBFF0006);
  kit::reg(R_A0) = psp_load_u32(kit::reg(R_S0) + AREA_SUB_RECORD_MODEL);
  kit::reg(R_A1) = psp_load_u16(spawner_params(kit::reg(R_S0)) + AREA_CYCLIC_SPAWNER_PLACEMENT_GROUP);
  kit::reg(R_A2) = 2;
  KIT_CALL_NOADDR(1, eboot::model_set_word4);
  {
    const u32 self = kit::reg(R_S0);
    const f32 size = psp_load_float(self + AREA_CYCLIC_SPAWNER_SIZE);
    mm::mat4 m = mm::identity();
    for (u32 r = 0; r < 3; ++r) {
      for (u32 i = 0; i < 3; ++i) m.at(r, i) = psp_load_float(psp_load_u32(CAMERA_PTR) + CAMERA_YAW_MATRIX + 16 * r + 4 * i) * size;
    }
    for (u32 i = 0; i < 3; ++i) m.at(3, i) = psp_load_float(self + AREA_CYCLIC_SPAWNER_POINT + 4 * i);
    mm::store(kit::reg(R_SP), m);
  }
  kit::reg(R_A0) = kit::reg(R_SP);
  kit::reg(R_A1) = psp_load_u32(kit::reg(R_S0) + AREA_SUB_RECORD_MODEL) + MODEL_INSTANCE_SCALE;
  KIT_CALL_NOADDR(2, eboot::world_matrix_scaled_load);
  kit::div(frame(kit::reg(R_S0)), 4);
  ge_emit(0x4A000000 | (std::bit_cast<u32>(0.25f * static_cast<f32>(kit::as_signed(guest_regs.hi))) >> 8));
  ge_emit(0x4B000000 | (std::bit_cast<u32>(0.25f * static_cast<f32>(kit::as_signed(guest_regs.lo))) >> 8));
  kit::reg(R_A0) = psp_load_u32(kit::reg(R_S0) + AREA_SUB_RECORD_MODEL);
  kit::reg(R_A1) = 0;
  kit::reg(R_A2) = psp_load_u32(kit::reg(R_S0) + AREA_SUB_RECORD_SET_RECORD);
  kit::reg(R_A3) = psp_load_u8(spawner_params(kit::reg(R_S0)) + AREA_CYCLIC_SPAWNER_PLACEMENT_GROUP);
  KIT_CALL_NOADDR(3, eboot::model_draw);
  ge_emit(0x4A000000);
  ge_emit(0x4B000000);
  ge_emit(0xDBFF8007);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09cc9d58 area_cyclic_spawner_submit: a0 record; into layer 7 at its point while the running
// state is installed and its sprite shows (a point behind the camera is dropped). The record
// lives in s0 (16-byte frame: s0 +0, ra +12).
KIT_ENTRIES(area_cyclic_spawner_submit);
KIT_BODY(area_cyclic_spawner_submit) {
  KIT_BEGIN(area_cyclic_spawner_submit);
  AREA_LEAF_QUEUE_WHILE_RUNNING_WHEN(CYCLIC_SPAWNER_RUNNING_STATE, showing(kit::reg(R_S0)),
                                     AREA_CYCLIC_SPAWNER_LAYER, kit::reg(R_S0) + AREA_CYCLIC_SPAWNER_POINT, 0);
  KIT_END();
}

// 0x09cc9df8 area_cyclic_spawner_start: a0 record; 300 frames to the first event, then the running
// state. The record lives in s0 (16-byte frame: s0 +0, ra +12).
constexpr kit::frame_layout FRAME_OF_AREA_CYCLIC_SPAWNER_START{16, {{R_S0, 0}, {R_RA, 12}}};
KIT_ENTRIES(area_cyclic_spawner_start);
KIT_BODY(area_cyclic_spawner_start) {
  KIT_BEGIN(area_cyclic_spawner_start);
  KIT_FRAME_OPEN(FRAME_OF_AREA_CYCLIC_SPAWNER_START);
  kit::reg(R_S0) = kit::reg(R_A0);
  psp_store_u16(kit::reg(R_S0) + AREA_CYCLIC_SPAWNER_COUNTDOWN, EVENT_FRAMES);
  AREA_LEAF_STATE_SET(1, kit::reg(R_S0), CYCLIC_SPAWNER_RUN_STATE);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09cc9e70 area_cyclic_spawner_update: a0 record. The play's clock (its two words' difference)
// picks the point, one more every 300 ticks; a showing sprite steps its frame; when the
// countdown is out and the clock's window is open (and no scene holds it back) the event comes
// at the point: the two spawns or a sprite of size 0.80 to 1.19; then 300 frames again. A list
// without points has no point to take: its event is skipped.
constexpr kit::frame_layout FRAME_OF_AREA_CYCLIC_SPAWNER_UPDATE{UPDATE_FRAME, {{R_S0, 0}, {R_S1, 4}, {R_RA, 12}}};
KIT_ENTRIES(area_cyclic_spawner_update);
KIT_BODY(area_cyclic_spawner_update) {
  KIT_BEGIN(area_cyclic_spawner_update);
  KIT_FRAME_OPEN(FRAME_OF_AREA_CYCLIC_SPAWNER_UPDATE);
  kit::reg(R_S0) = kit::reg(R_A0);
  kit::reg(R_A0) = psp_load_u32(PLAY_STATE_PTR);
  kit::reg(R_A1) = 0;
  KIT_CALL_NOADDR(1, eboot::obj_or_linked_word16);
  kit::reg(R_S1) = kit::reg(R_V0);
  kit::reg(R_A0) = psp_load_u32(PLAY_STATE_PTR);
  kit::reg(R_A1) = 1;
  KIT_CALL_NOADDR(2, eboot::obj_or_linked_word16);
  kit::reg(R_S1) = kit::sub(kit::reg(R_S1), kit::reg(R_V0));
  if (showing(kit::reg(R_S0))) {
    psp_store_u16(kit::reg(R_S0) + AREA_CYCLIC_SPAWNER_FRAME, kit::add(frame(kit::reg(R_S0)), 1) & 0xFFFF);
    if (kit::slt(frame(kit::reg(R_S0)), SPRITE_FRAMES) == 0) psp_store_u16(kit::reg(R_S0) + AREA_CYCLIC_SPAWNER_FRAME, 0xFFFF);
  }
  psp_store_u16(kit::reg(R_S0) + AREA_CYCLIC_SPAWNER_COUNTDOWN,
                kit::sub(psp_load_u16(kit::reg(R_S0) + AREA_CYCLIC_SPAWNER_COUNTDOWN), 1) & 0xFFFF);
  if (kit::slt(0, kit::sext16(psp_load_u16(kit::reg(R_S0) + AREA_CYCLIC_SPAWNER_COUNTDOWN))) != 0) goto done;
  if ((kit::reg(R_S1) & CLOSED_WINDOW) != 0) {
    psp_store_u16(kit::reg(R_S0) + AREA_CYCLIC_SPAWNER_COUNTDOWN, 0);
    goto done;
  }
  if (psp_load_u8(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_SCENE_RUNNING) != 0) goto done;
  {
    const u32 self = kit::reg(R_S0), params = spawner_params(self);
    const u32 points = psp_load_u32(params + AREA_CYCLIC_SPAWNER_PLACEMENT_COUNT);
    if (points == 0) goto restart;
    kit::div(kit::reg(R_S1), CLOCK_TICKS_A_POINT);
    const u32 index = kit::add(psp_load_u8(psp_load_u32(PLAY_STATE_PTR) + QUEST_CONTEXT_SEEDS), guest_regs.lo) & 0xFFFF;
    kit::div(index, points);
    const u32 from = kit::add(psp_load_u32(params + AREA_CYCLIC_SPAWNER_PLACEMENT_POINTS), kit::sll(guest_regs.hi, 4));
    for (u32 i = 0; i < 16; i += 4) psp_store_u32(self + AREA_CYCLIC_SPAWNER_POINT + i, psp_load_u32(from + i));
  }
  if (mode(kit::reg(R_S0)) == AREA_CYCLIC_SPAWNER_SPAWNS) {
    kit::reg(R_A0) = kit::reg(R_S0) + AREA_CYCLIC_SPAWNER_POINT;
    kit::reg(R_A1) = SPAWN_KIND;
    kit::reg(R_A2) = SPAWN_LIFE;
    kit::reg(R_A3) = 0;
    guest_regs.f[12] = SPAWN_SIZE;
    KIT_CALL_NOADDR(3, spawn_class29_on_entity);
    kit::reg(R_A0) = psp_load_u32(TASK_OBJECT_MANAGER_PTR);
    kit::reg(R_A1) = kit::reg(R_S0) + AREA_CYCLIC_SPAWNER_POINT;
    kit::reg(R_A2) = TASK_KIND;
    kit::reg(R_A3) = TASK_ARGUMENT;
    KIT_CALL_NOADDR(4, game_task::spawn_task_object_32);
  } else if (mode(kit::reg(R_S0)) == AREA_CYCLIC_SPAWNER_SPRITE) {
    psp_store_u16(kit::reg(R_S0) + AREA_CYCLIC_SPAWNER_FRAME, 0);
    KIT_CALL_NOADDR_WITH(5, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
    kit::div(kit::reg(R_V0) & 0xFFFF, 40);
    psp_store_float(kit::reg(R_S0) + AREA_CYCLIC_SPAWNER_SIZE, static_cast<f32>(kit::as_signed(guest_regs.hi)) * 0.01f + 0.8f);
  }
restart:
  psp_store_u16(kit::reg(R_S0) + AREA_CYCLIC_SPAWNER_COUNTDOWN, EVENT_FRAMES);
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09cca050 area_cyclic_spawner_destruct: a0 record or 0, a1 flag (ignored); v0 = a0.
KIT_BODY(area_cyclic_spawner_destruct) {
  KIT_ENTER(area_cyclic_spawner_destruct);
  area_leaf_destruct(CYCLIC_SPAWNER_VTABLE);
  KIT_RETURN();
}

}  // namespace game::game_sub
