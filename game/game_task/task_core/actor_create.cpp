// The creation of the task's actors: from a spawn record at once, from a kind and a position, or
// in two phases for the spawn groups (the object first, the rest from the group's record once the
// kind's data is loaded); the shared set-up and the copy of the record into the actor.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game_records/eboot/game_state.h"
#include "game_records/eboot/file_system.h"
#include "game_records/eboot/loader_request.h"
#include "game/game_task/actor_core/game_actor.h"
#include "game/game_task/task_core/task_actor_slots.h"
#include "game/game_task/task_core/task_globals.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/actor_spawn_record.h"
#include "game_records/eboot/model_memory.h"

namespace game::game_task {
namespace {

constexpr u32 ACTOR_KIND_SHARED = 0x1;  // in ACTOR_KIND_PARAMS_FLAGS: the record's area id is kept
constexpr u32 ACTOR_LIST = 3;
constexpr u32 WORLD_LIST_HEADS = 0x80028;
constexpr u32 WORLD_LIST_TAILS = 0x80064;
constexpr u32 FIRST_MOTION = 1;

u32 method(u32 actor, u32 offset) { return word(word(actor) + offset); }

// The new actor joins world list 3 at its tail.
void link_into_actor_list(u32 actor) {
  const u32 w = word(MEMORY_OBJECT_PTR);
  const u32 head = w + WORLD_LIST_HEADS + 4 * ACTOR_LIST;
  const u32 tail = w + WORLD_LIST_TAILS + 4 * ACTOR_LIST;
  if (word(head) == 0) {
    psp_store_u32(head, actor);
  } else {
    psp_store_u32(word(tail) + GAME_ACTOR_WORLD_NEXT, actor);
    psp_store_u32(actor + GAME_ACTOR_WORLD_PREV, word(tail));
  }
  psp_store_u32(actor + GAME_ACTOR_WORLD_LIST, ACTOR_LIST);
  psp_store_u32(tail, actor);
  psp_store_u32(w + MODEL_MEMORY_OBJECT_COUNT, word(w + MODEL_MEMORY_OBJECT_COUNT) + 1);
}

}  // namespace

// The end of both full set-ups, with the actor in s0, the context in s1 and the record in s2:
// the record applied, the sound bank and the size class. N numbers the calls.
#define ACTOR_RECORD_AND_SOUND(N)                                              \
  do {                                                                         \
    psp_store_u8(reg(R_S2) + ACTOR_SPAWN_RECORD_SLOT, psp_load_u16(reg(R_S0) + GAME_ACTOR_TASK_SLOT) & 0xFF); \
    reg(R_A0) = reg(R_S1);                                                     \
    reg(R_A1) = reg(R_S0);                                                     \
    reg(R_A2) = reg(R_S2);                                                     \
    KIT_CALL_NOADDR(N##0, actor_apply_spawn_record);                           \
    reg(R_A0) = word(SOUND_MANAGER_PTR);                                       \
    reg(R_A1) = psp_load_u8(reg(R_S0) + GAME_ACTOR_KIND_BYTE);                 \
    KIT_CALL_NOADDR(N##1, eboot::sound_bank_for_kind);                         \
    psp_store_u8(reg(R_S0) + GAME_ACTOR_SOUND_BANK, reg(R_V0) & 0xFF);         \
    reg(R_A0) = reg(R_S0);                                                     \
    KIT_CALL_NOADDR(N##2, actor_size_class_lookup);                            \
    psp_store_u16(reg(R_S0) + GAME_ACTOR_SOUND_SIZE, reg(R_V0) & 0xFFFF);      \
  } while (0)

// The set-up's virtual call +16 and the task slot, with the actor in s0 and the context in s1.
#define ACTOR_SETUP_AND_SLOT(N)                                                \
  do {                                                                         \
    reg(R_A0) = reg(R_S0);                                                     \
    KIT_CALL_TO_NOADDR(N##0, method(reg(R_S0), GAME_ACTOR_VT_SETUP));          \
    reg(R_A0) = reg(R_S1);                                                     \
    reg(R_A1) = reg(R_S0);                                                     \
    KIT_CALL_NOADDR(N##1, task_actor_slot_assign);                             \
    psp_store_u16(reg(R_S0) + GAME_ACTOR_TASK_SLOT, reg(R_V0) & 0xFFFF);       \
  } while (0)

// 0x09ab2958 task_create_actor_from_record: a0 = TaskContext, a1 = ActorSpawnRecord; v0 = the
// actor, or 0 when no actor of the kind could be made. The record in s2, the context in s1, the
// actor in s0.
constexpr kit::frame_layout TASK_CREATE_ACTOR_FROM_RECORD_FRAME{16, {{R_RA, 12}, {R_S2, 8}, {R_S1, 4}, {R_S0, 0}}};
KIT_BODY(task_create_actor_from_record) {
  KIT_BEGIN(task_create_actor_from_record);
  KIT_FRAME_OPEN(TASK_CREATE_ACTOR_FROM_RECORD_FRAME);
  reg(R_S1) = reg(R_A0);
  reg(R_S2) = reg(R_A1);
  reg(R_A1) = psp_load_u8(reg(R_S2) + ACTOR_SPAWN_RECORD_KIND);
  KIT_CALL_NOADDR(1, create_actor_by_kind);
  reg(R_S0) = reg(R_V0);
  if (reg(R_S0) != 0) {
    link_into_actor_list(reg(R_S0));
    psp_store_u8(reg(R_S0) + GAME_ACTOR_KIND_BYTE, psp_load_u8(reg(R_S2) + ACTOR_SPAWN_RECORD_KIND));
    reg(R_A0) = reg(R_S1);
    reg(R_A1) = reg(R_S0);
    KIT_CALL_NOADDR(2, actor_common_setup);
    ACTOR_SETUP_AND_SLOT(3);
    ACTOR_RECORD_AND_SOUND(4);
  }
  reg(R_V0) = reg(R_S0);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09ab2a90 task_actor_reset_from_record: a0 = TaskContext, a1 = a spawn group's actor; its set-up
// completed from the current record of the group its task slot names. The record in s2, the context
// in s1, the actor in s0.
constexpr kit::frame_layout TASK_ACTOR_RESET_FROM_RECORD_FRAME{16, {{R_RA, 12}, {R_S2, 8}, {R_S1, 4}, {R_S0, 0}}};
KIT_BODY(task_actor_reset_from_record) {
  KIT_BEGIN(task_actor_reset_from_record);
  KIT_FRAME_OPEN(TASK_ACTOR_RESET_FROM_RECORD_FRAME);
  reg(R_S1) = reg(R_A0);
  reg(R_S0) = reg(R_A1);
  KIT_CALL_NOADDR(1, actor_common_setup);
  ACTOR_SETUP_AND_SLOT(2);
  reg(R_A0) = word(PLAY_STATE_PTR);
  reg(R_A1) = psp_load_u16(reg(R_S0) + GAME_ACTOR_TASK_SLOT) & 0xFF;
  KIT_CALL_NOADDR(3, eboot::spawn_record_of_slot);
  reg(R_S2) = reg(R_V0);
  ACTOR_RECORD_AND_SOUND(4);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(5, actor_frame_begin);
  psp_store_u32(reg(R_S0) + GAME_ACTOR_FLAGS, word(reg(R_S0) + GAME_ACTOR_FLAGS) | GAME_ACTOR_FLAG_FRAME);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09ab2b40 task_create_actor_of_kind: a0 = passed on (the TaskContext), a1 = kind (low byte); v0
// = the actor, linked and given its kind and default vector, or 0. The kind in s1, the actor in s0.
constexpr kit::frame_layout TASK_CREATE_ACTOR_OF_KIND_FRAME{16, {{R_RA, 8}, {R_S1, 4}, {R_S0, 0}}};
KIT_BODY(task_create_actor_of_kind) {
  KIT_BEGIN(task_create_actor_of_kind);
  KIT_FRAME_OPEN(TASK_CREATE_ACTOR_OF_KIND_FRAME);
  reg(R_S1) = reg(R_A1);
  KIT_CALL_NOADDR(1, create_actor_by_kind);
  reg(R_S0) = reg(R_V0);
  if (reg(R_S0) != 0) {
    link_into_actor_list(reg(R_S0));
    psp_store_u8(reg(R_S0) + GAME_ACTOR_KIND_BYTE, reg(R_S1) & 0xFF);
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(2, actor_set_vector_1020_from_task);
  }
  reg(R_V0) = reg(R_S0);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09ab2c08 actor_common_setup: a0 = TaskContext, a1 = the actor; the handles, the model, the kind
// and the first motion. The clearing loop (head 0x09ab2c30) runs with s0 = v1 = the actor moving by
// 16 bytes and a1 = the halfwords cleared. The context in s1, the actor in s0.
constexpr kit::frame_layout ACTOR_COMMON_SETUP_FRAME{16, {{R_RA, 8}, {R_S1, 4}, {R_S0, 0}}};
KIT_ENTRIES(actor_common_setup, inner(0x09ab2c30));
KIT_BODY(actor_common_setup) {
  KIT_BEGIN(actor_common_setup);
  KIT_FRAME_OPEN(ACTOR_COMMON_SETUP_FRAME);
  reg(R_S1) = reg(R_A0);
  reg(R_S0) = reg(R_A1);
  psp_store_u8(reg(R_S0) + GAME_ACTOR_LINKED_OBJECT, 0xFF);
  psp_store_u8(reg(R_S0) + GAME_ACTOR_FADE_LEVEL, 0xFF);
  reg(R_V1) = reg(R_S0);
  reg(R_A1) = 0;
  KIT_LABEL(0x09ab2c30);  // eight halfwords per pass
  while (reg(R_A1) < 16) {
    for (u32 i = 0; i < 8; ++i) psp_store_u16(reg(R_V1) + GAME_ACTOR_PART_HALVES + 2 * i, 0);
    reg(R_A1) += 8;
    reg(R_V1) += 16;
  }
  psp_store_u8(reg(R_S0) + GAME_ACTOR_SERIAL_RING_NEXT, 0);
  reg(R_A0) = reg(R_S1);
  reg(R_A1) = reg(R_S0);
  reg(R_A2) = psp_load_u8(reg(R_S0) + GAME_ACTOR_KIND_BYTE);
  KIT_CALL_NOADDR(1, actor_model_setup);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = psp_load_u8(reg(R_S0) + GAME_ACTOR_KIND_BYTE);
  KIT_CALL_NOADDR(2, game_actor_set_kind);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = FIRST_MOTION;
  KIT_CALL_TO_NOADDR(3, method(reg(R_S0), GAME_ACTOR_VT_MOTION_DATA));
  reg(R_A2) = reg(R_V0);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = FIRST_MOTION;
  reg(R_A3) = 0xFFFFFFFF;
  KIT_CALL_TO_NOADDR(4, method(reg(R_S0), GAME_ACTOR_VT_MOTION_APPLY));
  psp_store_u32(reg(R_S0) + GAME_ACTOR_WORLD_LIST, ACTOR_LIST);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09ab2cc8 actor_apply_spawn_record: a0 not read, a1 = the actor, a2 = its ActorSpawnRecord; the
// record's values into the actor, in this order. A hit-point value of -1 keeps the actor's and
// writes it back into the record. The record in s1, the actor in s0.
constexpr kit::frame_layout ACTOR_APPLY_SPAWN_RECORD_FRAME{16, {{R_RA, 8}, {R_S1, 4}, {R_S0, 0}}};
KIT_BODY(actor_apply_spawn_record) {
  KIT_BEGIN(actor_apply_spawn_record);
  KIT_FRAME_OPEN(ACTOR_APPLY_SPAWN_RECORD_FRAME);
  reg(R_S0) = reg(R_A1);
  reg(R_S1) = reg(R_A2);
  psp_store_u16(reg(R_S0) + GAME_ACTOR_SIZE_VARIANT, psp_load_u16(reg(R_S1) + ACTOR_SPAWN_RECORD_HALF_2));
  psp_store_u16(reg(R_S0) + GAME_ACTOR_IDENTITY, psp_load_u16(reg(R_S1) + ACTOR_SPAWN_RECORD_HALF_44));
  {
    const u32 kind = psp_load_u8(reg(R_S0) + GAME_ACTOR_KIND_BYTE);
    const bool shared =
        (psp_load_u8(ACTOR_KIND_PARAMS + ACTOR_KIND_PARAMS_SIZE * kind + ACTOR_KIND_PARAMS_FLAGS) & ACTOR_KIND_SHARED) != 0;
    psp_store_u16(reg(R_S0) + GAME_ACTOR_AREA, shared ? psp_load_u16(reg(R_S1) + ACTOR_SPAWN_RECORD_AREA)
                                                      : psp_load_u16(word(GAME_STATE_PTR) + GAME_STATE_AREA_ID));
  }
  for (u32 i = 0; i < 3; ++i)
    psp_store_u32(reg(R_S0) + GAME_ACTOR_COUNTER_A + 4 * i, word(reg(R_S1) + ACTOR_SPAWN_RECORD_GAUGES + 4 * i));
  psp_store_u8(reg(R_S0) + GAME_ACTOR_STAGE_VARIANT, psp_load_u8(reg(R_S1) + ACTOR_SPAWN_RECORD_BYTE_6));
  for (u32 i = 0; i < 3; ++i)
    psp_store_u32(reg(R_S0) + GAME_ACTOR_POSITION + 4 * i, word(reg(R_S1) + ACTOR_SPAWN_RECORD_POSITION + 4 * i));
  psp_store_u32(reg(R_S0) + GAME_ACTOR_YAW, word(reg(R_S1) + ACTOR_SPAWN_RECORD_YAW));
  psp_store_u16(reg(R_S0) + GAME_ACTOR_SIZE_PERCENT, psp_load_u16(reg(R_S1) + ACTOR_SPAWN_RECORD_SIZE_PERCENT));
  psp_store_u8(reg(R_S0) + GAME_ACTOR_ADJACENCY_KEY, word(reg(R_S1) + ACTOR_SPAWN_RECORD_WORD_24) & 0xFF);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_TO_NOADDR(1, method(reg(R_S0), GAME_ACTOR_VT_RECORD_APPLIED));
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(2, actor_apply_size_percent);
  if (psp_load_u16(reg(R_S1) + ACTOR_SPAWN_RECORD_HIT_POINTS) == ACTOR_SPAWN_RECORD_KEEP_HIT_POINTS)
    psp_store_u16(reg(R_S1) + ACTOR_SPAWN_RECORD_HIT_POINTS, psp_load_u16(reg(R_S0) + GAME_ACTOR_HIT_POINTS));
  else
    psp_store_u16(reg(R_S0) + GAME_ACTOR_HIT_POINTS, psp_load_u16(reg(R_S1) + ACTOR_SPAWN_RECORD_HIT_POINTS));
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09ab2dd8 task_create_actor_at: a0 not read, a1 = kind (low byte), a2 = address of the
// position's three floats, a3 = yaw word; a default record built on the stack and created from.
// 80-byte frame: s0 (the kind) at +4, s1 (the position) at +8, s2 (the yaw) at +12, ra at +16,
// the record at +20 to the frame's end.
constexpr kit::frame_layout TASK_CREATE_ACTOR_AT_FRAME{80, {{R_RA, 16}, {R_S0, 4}, {R_S1, 8}, {R_S2, 12}}};
KIT_BODY(task_create_actor_at) {
  KIT_BEGIN(task_create_actor_at);
  KIT_FRAME_OPEN(TASK_CREATE_ACTOR_AT_FRAME);
  reg(R_S0) = reg(R_A1);
  reg(R_S1) = reg(R_A2);
  reg(R_S2) = reg(R_A3);
  reg(R_A0) = reg(R_SP) + 20;
  reg(R_A1) = 0;
  reg(R_A2) = ACTOR_SPAWN_RECORD_SIZE;
  KIT_CALL_NOADDR(1, eboot::memset);
  {
    const u32 record = reg(R_SP) + 20;
    psp_store_u16(record + ACTOR_SPAWN_RECORD_KIND, reg(R_S0) & 0xFF);
    for (u32 i = 0; i < 3; ++i) psp_store_u32(record + ACTOR_SPAWN_RECORD_POSITION + 4 * i, word(reg(R_S1) + 4 * i));
    psp_store_u16(record + ACTOR_SPAWN_RECORD_SIZE_PERCENT, 100);
    psp_store_u16(record + ACTOR_SPAWN_RECORD_HIT_POINTS, ACTOR_SPAWN_RECORD_KEEP_HIT_POINTS);
    psp_store_u16(record + ACTOR_SPAWN_RECORD_HALF_44, 0xFFFF);
    psp_store_u32(record + ACTOR_SPAWN_RECORD_YAW, reg(R_S2));
  }
  reg(R_A0) = word(TASK_ACTOR_SLOTS_PTR);
  reg(R_A1) = reg(R_SP) + 20;
  KIT_CALL_NOADDR(2, task_create_actor_from_record);
  KIT_FRAME_RETURN();
  KIT_END();
}

#undef ACTOR_RECORD_AND_SOUND
#undef ACTOR_SETUP_AND_SLOT

}  // namespace game::game_task
