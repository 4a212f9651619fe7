// The triggered drop (area record kind 20): its initialiser, draw, queueing, the start that
// places it (straight down or up when the game state says the actor decides), the drop's state
// machine with its split entries, and the destructor. Only with the CPU token.
#include "game/kit/prelude.h"

#include <bit>

#include "kit_gen/game_sub.h"

#include "game_records/eboot/model_instance.h"
#include "game/game_sub/object_classes_4/area_leaf.h"
#include "game/game_sub/object_classes_4/area_leaf_matrix.h"
#include "game/game_sub/object_classes_4/area_leaf_queue.h"
#include "game/game_sub/object_classes_4/triggered_drop.h"
#include "game/kit/split_frame_close.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/task_actor_slots.h"

namespace game::game_sub {

namespace {

constexpr f32 DROP_DEPTH = 1750.0f;
constexpr f32 FIRST_FALL_SPEED = -100.0f;
constexpr f32 GRAVITY = -20.0f;
constexpr f32 BOUNCE = -0.2f;
constexpr f32 RISE_SPEED = std::bit_cast<f32>(0x41E95555u);  // 29.166666
constexpr u32 MAX_BOUNCES = 3;
constexpr u32 DOWN_UPDATES = 181;
constexpr u32 LANDING_EFFECT = 5;
constexpr u32 SPAWN_KIND = 5;
constexpr u32 SOUND_VOLUME = 128;
constexpr u32 SOUND_DISTANCE_CLASS = 10;
// The rectangle of the map whose inside sets the drop off (bounds excluded).
constexpr f32 TRIGGER_X_MIN = 10900.0f, TRIGGER_X_MAX = 13000.0f;
constexpr f32 TRIGGER_Z_MIN = 19700.0f, TRIGGER_Z_MAX = 20200.0f;

// The update's 48-byte frame: the spawn's point at +16, s0 (record) +32, s1 (actor slot) +36,
// s2 (the local actor, 0 none) +40, ra +44. The start keeps the same registers in a 32-byte
// frame: s0 +16, s1 +20, s2 +24, ra +28.
constexpr u32 UPDATE_FRAME = 48;
constexpr u32 SPAWN_POINT = 16;

u32 variant(u32 self) { return psp_load_u8(self + AREA_TRIGGERED_DROP_VARIANT); }
bool armed() { return (psp_load_u32(game_state() + GAME_STATE_FLAGS) & AREA_TRIGGERED_DROP_ARMED) != 0; }
bool by_actor() { return (psp_load_u8(game_state() + GAME_STATE_BYTE_1049) & AREA_TRIGGERED_DROP_BY_ACTOR) != 0; }
u32 slot_actor(u32 i) { return psp_load_u32(psp_load_u32(TASK_ACTOR_SLOTS_PTR) + TASK_ACTOR_SLOTS_ACTORS + 4 * i); }
f32 top_height(u32 self) { return psp_load_float(TRIGGERED_DROP_RAISED + 12 * variant(self) + 4); }
f32 y(u32 self) { return psp_load_float(self + AREA_TRIGGERED_DROP_POSITION + 4); }
void set_y(u32 self, f32 v) { psp_store_float(self + AREA_TRIGGERED_DROP_POSITION + 4, v); }

bool local_kind(u32 actor) {
  const u32 kind = psp_load_u8(actor + GAME_ACTOR_KIND_BYTE);
  for (u32 k : TRIGGERED_DROP_ACTOR_KINDS) {
    if (kind == k) return true;
  }
  return false;
}

bool in_trigger_rectangle(u32 actor) {
  const f32 x = psp_load_float(actor + GAME_ACTOR_POSITION), z = psp_load_float(actor + GAME_ACTOR_POSITION_Z);
  return psp_load_u8(actor + GAME_ACTOR_GROUND) == 0 && TRIGGER_X_MIN < x && x < TRIGGER_X_MAX && TRIGGER_Z_MIN < z &&
         z < TRIGGER_Z_MAX;
}

// One step of a fall: the speed moves it, gravity then takes the speed on; v0-style answer: true
// when it reached the floor (placed on it, the speed reversed at a fifth).
bool fall_step(u32 self) {
  set_y(self, y(self) + psp_load_float(self + AREA_TRIGGERED_DROP_SPEED));
  psp_store_float(self + AREA_TRIGGERED_DROP_SPEED, psp_load_float(self + AREA_TRIGGERED_DROP_SPEED) + GRAVITY);
  if (y(self) > top_height(self) - DROP_DEPTH) return false;
  set_y(self, top_height(self) - DROP_DEPTH);
  psp_store_float(self + AREA_TRIGGERED_DROP_SPEED, psp_load_float(self + AREA_TRIGGERED_DROP_SPEED) * BOUNCE);
  return true;
}

}  // namespace

// The local actor into s2 (0 when none): the first of the quest's actors in this area of kind
// 2, 36 or 71, slot by slot in s1. HEAD places the loop's head.
#define TRIGGERED_DROP_FIND_ACTOR(N, HEAD)                                          \
  do {                                                                              \
    kit::reg(R_S2) = 0;                                                             \
    kit::reg(R_S1) = 0;                                                             \
    HEAD;                                                                           \
    while (kit::slt(kit::reg(R_S1), TASK_ACTOR_SLOTS_COUNT) != 0) {                 \
      if (slot_actor(kit::reg(R_S1)) != 0) {                                        \
        kit::reg(R_A0) = slot_actor(kit::reg(R_S1));                                \
        KIT_CALL_NOADDR(N, eboot::actor_id666_matches_record);                      \
        if (kit::reg(R_V0) == 1 && local_kind(slot_actor(kit::reg(R_S1)))) {        \
          kit::reg(R_S2) = slot_actor(kit::reg(R_S1));                              \
          break;                                                                    \
        }                                                                           \
      }                                                                             \
      kit::reg(R_S1) = kit::add(kit::reg(R_S1), 1);                                 \
    }                                                                               \
  } while (0)

// The local actor's (s2) sounds FIRST and FIRST + 1 at the class's two sound points.
#define TRIGGERED_DROP_SOUND_PAIR(N1, N2, FIRST)                              \
  do {                                                                        \
    KIT_CALL_NOADDR_WITH(N1, game_task::actor_request_sound, kit::reg(R_S2), (FIRST), kit::sext8(psp_load_u8(ACTOR_KIND_SOUND_BYTES + psp_load_u8(kit::reg(R_S2) + GAME_ACTOR_KIND_BYTE))), SOUND_VOLUME, psp_load_u8(kit::reg(R_S0) + AREA_SUB_RECORD_KIND), TRIGGERED_DROP_SOUND_AT_1, SOUND_DISTANCE_CLASS); \
    KIT_CALL_NOADDR_WITH(N2, game_task::actor_request_sound, kit::reg(R_S2), (FIRST) + 1, kit::sext8(psp_load_u8(ACTOR_KIND_SOUND_BYTES + psp_load_u8(kit::reg(R_S2) + GAME_ACTOR_KIND_BYTE))), SOUND_VOLUME, psp_load_u8(kit::reg(R_S0) + AREA_SUB_RECORD_KIND), TRIGGERED_DROP_SOUND_AT_2, SOUND_DISTANCE_CLASS); \
  } while (0)

// 0x09cc4df8 area_triggered_drop_init: a0 record, a1 variant; arms the drop in the game state.
KIT_ENTRIES(area_triggered_drop_init);
KIT_BODY(area_triggered_drop_init) {
  KIT_BEGIN(area_triggered_drop_init);
  AREA_LEAF_INIT_OPEN(TRIGGERED_DROP_START_STATE);
  psp_store_u8(kit::reg(R_S0) + AREA_TRIGGERED_DROP_VARIANT, kit::reg(R_S1) & 0xFF);
  psp_store_u32(game_state() + GAME_STATE_FLAGS, psp_load_u32(game_state() + GAME_STATE_FLAGS) | AREA_TRIGGERED_DROP_ARMED);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09cc4ea8 area_triggered_drop_draw: a0 record; its variant's part, unturned at its position.
// 80-byte frame: the matrix at +0, s0 (record) +64, ra +68.
constexpr kit::frame_layout FRAME_OF_AREA_TRIGGERED_DROP_DRAW{80, {{R_S0, 64}, {R_RA, 68}}};
KIT_ENTRIES(area_triggered_drop_draw);
KIT_BODY(area_triggered_drop_draw) {
  KIT_BEGIN(area_triggered_drop_draw);
  KIT_FRAME_OPEN(FRAME_OF_AREA_TRIGGERED_DROP_DRAW);
  kit::reg(R_S0) = kit::reg(R_A0);
  area_leaf_matrix_at(kit::reg(R_SP), kit::reg(R_S0) + AREA_TRIGGERED_DROP_POSITION);
  kit::reg(R_A0) = kit::reg(R_SP);
  kit::reg(R_A1) = psp_load_u32(kit::reg(R_S0) + AREA_SUB_RECORD_MODEL) + MODEL_INSTANCE_SCALE;
  KIT_CALL_NOADDR(1, eboot::world_matrix_scaled_load);
  kit::reg(R_A0) = psp_load_u32(kit::reg(R_S0) + AREA_SUB_RECORD_MODEL);
  kit::reg(R_A1) = 0;
  kit::reg(R_A2) = psp_load_u32(kit::reg(R_S0) + AREA_SUB_RECORD_SET_RECORD);
  kit::reg(R_A3) = psp_load_u8(TRIGGERED_DROP_PARTS + 2 * variant(kit::reg(R_S0)));
  KIT_CALL_NOADDR(2, eboot::model_draw);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09cc4f30 area_triggered_drop_submit: a0 record; into layer 5 at its position while the running
// state is installed (a position behind the camera is dropped).
KIT_ENTRIES(area_triggered_drop_submit);
KIT_BODY(area_triggered_drop_submit) {
  KIT_BEGIN(area_triggered_drop_submit);
  AREA_LEAF_QUEUE_WHILE_RUNNING_KEEP(TRIGGERED_DROP_RUNNING_STATE, AREA_TRIGGERED_DROP_LAYER,
                                     kit::reg(R_S0) + AREA_TRIGGERED_DROP_POSITION, 0);
  KIT_END();
}

// 0x09cc4fb8 area_triggered_drop_start: a0 record; waiting at its raised (armed) or start
// position; when the actor decides, down while the local actor holds motion 1027, else up.
// Entries: 0x09cc5100 the actor scan's head (s1 the slot, s2 the actor), 0x09cc51a8 the leaf's
// own slot +24 and the running state.
constexpr kit::frame_layout FRAME_OF_AREA_TRIGGERED_DROP_START{32, {{R_S0, 16}, {R_S1, 20}, {R_S2, 24}, {R_RA, 28}}};
KIT_ENTRIES(area_triggered_drop_start, inner(0x09cc5100), inner(0x09cc51a8));
KIT_BODY(area_triggered_drop_start) {
  KIT_BEGIN(area_triggered_drop_start);
  KIT_FRAME_OPEN(FRAME_OF_AREA_TRIGGERED_DROP_START);
  kit::reg(R_S0) = kit::reg(R_A0);
  {
    const u32 self = kit::reg(R_S0);
    psp_store_u8(self + AREA_TRIGGERED_DROP_STATE, AREA_TRIGGERED_DROP_WAITING);
    psp_store_u8(self + AREA_TRIGGERED_DROP_BOUNCES, 0);
    psp_store_u16(self + AREA_TRIGGERED_DROP_COUNTER, 0);
    psp_store_float(self + AREA_TRIGGERED_DROP_SPEED, 0.0f);
    const u32 from = (armed() ? TRIGGERED_DROP_RAISED : TRIGGERED_DROP_PLACED) + 12 * variant(self);
    for (u32 i = 0; i < 12; i += 4) psp_store_u32(self + AREA_TRIGGERED_DROP_POSITION + i, psp_load_u32(from + i));
  }
  if (by_actor()) {
    TRIGGERED_DROP_FIND_ACTOR(1, KIT_LABEL(0x09cc5100));
    psp_store_u8(kit::reg(R_S0) + AREA_TRIGGERED_DROP_STATE,
                 kit::reg(R_S2) != 0 && psp_load_u16(kit::reg(R_S2) + GAME_ACTOR_MOTION_ID) == AREA_TRIGGERED_DROP_HOLD_MOTION
                     ? AREA_TRIGGERED_DROP_DOWN
                     : AREA_TRIGGERED_DROP_UP);
  }
  KIT_LABEL(0x09cc51a8);
  kit::reg(R_A0) = kit::reg(R_S0);
  KIT_CALL_TO_NOADDR(2, psp_load_u32(psp_load_u32(kit::reg(R_S0) + AREA_SUB_RECORD_VTABLE) + AREA_SUB_RECORD_VT_START));
  AREA_LEAF_STATE_SET(3, kit::reg(R_S0), TRIGGERED_DROP_RUN_STATE);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09cc5220 area_triggered_drop_update: a0 record; the armed variant-1 record's drop, by its
// state. Entries: 0x09cc52bc waiting, 0x09cc54a0 falling, 0x09cc5548 down (the bounces),
// 0x09cc55ec down (the actor and the wait), 0x09cc56c0 down (on to rising, with the second
// sounds), 0x09cc57c0 rising, 0x09cc5834 the exit (ra back), 0x09cc5838 the return.
constexpr kit::frame_layout FRAME_OF_AREA_TRIGGERED_DROP_UPDATE{UPDATE_FRAME, {
    {R_S0, 32}, {R_S1, 36}, {R_S2, 40}, {R_RA, 44}}};
KIT_ENTRIES(area_triggered_drop_update, inner(0x09cc52bc), inner(0x09cc54a0), inner(0x09cc5548), inner(0x09cc55ec),
            inner(0x09cc56c0), inner(0x09cc57c0), inner(0x09cc5834), inner(0x09cc5838));
KIT_BODY(area_triggered_drop_update) {
  KIT_BEGIN(area_triggered_drop_update);
  KIT_FRAME_OPEN(FRAME_OF_AREA_TRIGGERED_DROP_UPDATE);
  kit::reg(R_S0) = kit::reg(R_A0);
  if (variant(kit::reg(R_S0)) != 1 || !armed()) goto exit;
  kit::reg(R_V1) = psp_load_u8(kit::reg(R_S0) + AREA_TRIGGERED_DROP_STATE);
  if (kit::reg(R_V1) == AREA_TRIGGERED_DROP_FALLING) goto falling;
  if (kit::reg(R_V1) == AREA_TRIGGERED_DROP_DOWN) goto down;
  if (kit::reg(R_V1) == AREA_TRIGGERED_DROP_RISING) goto rising;
  if (kit::reg(R_V1) != AREA_TRIGGERED_DROP_WAITING) goto exit;

  KIT_LABEL(0x09cc52bc);  // waiting
  TRIGGERED_DROP_FIND_ACTOR(1, (void)0);
  if (kit::reg(R_S2) == 0) goto exit;
  if (!by_actor() && !in_trigger_rectangle(kit::reg(R_S2))) goto exit;
  TRIGGERED_DROP_SOUND_PAIR(2, 3, AREA_TRIGGERED_DROP_SOUNDS_FALL);
  psp_store_u8(kit::reg(R_S0) + AREA_TRIGGERED_DROP_STATE, AREA_TRIGGERED_DROP_FALLING);
  psp_store_float(kit::reg(R_S0) + AREA_TRIGGERED_DROP_SPEED, FIRST_FALL_SPEED);
  psp_store_u32(kit::reg(R_SP) + SPAWN_POINT, psp_load_u32(kit::reg(R_S0) + AREA_TRIGGERED_DROP_POSITION));
  psp_store_u32(kit::reg(R_SP) + SPAWN_POINT + 4, psp_load_u32(kit::reg(R_S2) + GAME_ACTOR_GROUND_HEIGHT));
  psp_store_u32(kit::reg(R_SP) + SPAWN_POINT + 8, psp_load_u32(kit::reg(R_S0) + AREA_TRIGGERED_DROP_POSITION + 8));
  psp_store_float(kit::reg(R_SP) + SPAWN_POINT + 12, 0.0f);  // not read for the spawn's place
  kit::reg(R_A0) = psp_load_u32(TASK_OBJECT_MANAGER_PTR);
  kit::reg(R_A1) = kit::reg(R_SP) + SPAWN_POINT;
  kit::reg(R_A2) = SPAWN_KIND;
  kit::reg(R_A3) = psp_load_u16(kit::reg(R_S2) + GAME_ACTOR_AREA);
  kit::reg(R_T0) = 0;
  KIT_CALL_NOADDR(4, game_task::spawn_task_object_21);
  goto exit;

falling:
  KIT_LABEL(0x09cc54a0);
  if (fall_step(kit::reg(R_S0))) {
    psp_store_u8(kit::reg(R_S0) + AREA_TRIGGERED_DROP_STATE, AREA_TRIGGERED_DROP_DOWN);
    kit::reg(R_A0) = psp_load_u32(CAMERA_PTR);
    kit::reg(R_A1) = LANDING_EFFECT;
    kit::reg(R_A2) = kit::reg(R_S0) + AREA_TRIGGERED_DROP_POSITION;
    KIT_CALL_NOADDR(5, eboot::camera_shake_start_at);
    psp_store_u16(kit::reg(R_S0) + AREA_TRIGGERED_DROP_COUNTER, 0);
  }
  goto exit;

down:
  KIT_LABEL(0x09cc5548);  // the bounces
  if (psp_load_u8(kit::reg(R_S0) + AREA_TRIGGERED_DROP_BOUNCES) < MAX_BOUNCES && fall_step(kit::reg(R_S0))) {
    psp_store_u8(kit::reg(R_S0) + AREA_TRIGGERED_DROP_BOUNCES, kit::add(psp_load_u8(kit::reg(R_S0) + AREA_TRIGGERED_DROP_BOUNCES), 1) & 0xFF);
  }
  KIT_LABEL(0x09cc55ec);  // the actor, the wait and the hold
  TRIGGERED_DROP_FIND_ACTOR(6, (void)0);
  psp_store_u16(kit::reg(R_S0) + AREA_TRIGGERED_DROP_COUNTER, kit::add(psp_load_u16(kit::reg(R_S0) + AREA_TRIGGERED_DROP_COUNTER), 1) & 0xFFFF);
  if (kit::slt(kit::sext16(psp_load_u16(kit::reg(R_S0) + AREA_TRIGGERED_DROP_COUNTER)), DOWN_UPDATES) != 0) goto exit;
  if (kit::reg(R_S2) != 0 && psp_load_u16(kit::reg(R_S2) + GAME_ACTOR_MOTION_ID) == AREA_TRIGGERED_DROP_HOLD_MOTION) goto exit;
  KIT_LABEL(0x09cc56c0);  // on to rising
  psp_store_u8(kit::reg(R_S0) + AREA_TRIGGERED_DROP_STATE, AREA_TRIGGERED_DROP_RISING);
  psp_store_u16(kit::reg(R_S0) + AREA_TRIGGERED_DROP_COUNTER, 0);
  TRIGGERED_DROP_FIND_ACTOR(7, (void)0);
  if (kit::reg(R_S2) != 0) TRIGGERED_DROP_SOUND_PAIR(8, 9, AREA_TRIGGERED_DROP_SOUNDS_RISE);
  goto exit;

rising:
  KIT_LABEL(0x09cc57c0);
  set_y(kit::reg(R_S0), y(kit::reg(R_S0)) + RISE_SPEED);
  if (y(kit::reg(R_S0)) > top_height(kit::reg(R_S0))) {
    set_y(kit::reg(R_S0), top_height(kit::reg(R_S0)));
    psp_store_u8(kit::reg(R_S0) + AREA_TRIGGERED_DROP_STATE, AREA_TRIGGERED_DROP_UP);
    psp_store_u16(kit::reg(R_S0) + AREA_TRIGGERED_DROP_COUNTER, 0);
  }

exit:
  KIT_LABEL(0x09cc5834);
  KIT_FRAME_RELOAD_RA();
  KIT_LABEL(0x09cc5838);
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

// 0x09cc5858 area_triggered_drop_destruct: a0 record or 0, a1 flag (ignored); v0 = a0.
KIT_BODY(area_triggered_drop_destruct) {
  KIT_ENTER(area_triggered_drop_destruct);
  area_leaf_destruct(TRIGGERED_DROP_VTABLE);
  KIT_RETURN();
}

}  // namespace game::game_sub
