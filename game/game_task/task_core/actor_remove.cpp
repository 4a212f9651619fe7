// Removal of actors from the task's actor slots, one or all at once: each actor's data-slot use
// and model buffers given back, unlinked from its world list, destroyed and freed.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game/game_task/actor_core/game_actor.h"
#include "game/game_task/task_core/task_actor_slots.h"
#include "game_records/eboot/file_system.h"
#include "game_records/eboot/loader_request.h"
#include "game/game_task/task_core/task_globals.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/model_memory.h"
#include "game_records/eboot/task_actor_slots.h"

namespace game::game_task {
namespace {

constexpr u32 WORLD_LIST_HEADS = 0x80028;  // u32 + 4 x list
constexpr u32 WORLD_LIST_TAILS = 0x80064;  // u32 + 4 x list
constexpr u32 WORLD_OBJECT_LIST = 448;  // u32 list index
constexpr u32 VT_DESTRUCTOR = 8;
constexpr u32 KIND_TEXTURE_SLOT_FIRST = 37;  // texture slots 37..40 of data slots 0..3
constexpr u32 KIND_TEXTURE_SLOT_END = 41;

// Takes the actor out of world list L of the WorldObjectSystem w; false when it was in none.
bool unlink(u32 w, u32 actor) {
  const u32 list = word(actor + WORLD_OBJECT_LIST);
  const u32 next = word(actor + GAME_ACTOR_WORLD_NEXT);
  const u32 prev = word(actor + GAME_ACTOR_WORLD_PREV);
  const u32 head = w + WORLD_LIST_HEADS + 4 * list;
  const u32 tail = w + WORLD_LIST_TAILS + 4 * list;
  if (next == 0 && prev == 0) {
    if (word(head) != actor) return false;
    psp_store_u32(head, 0);
  } else if (prev == 0) {
    psp_store_u32(head, next);
    psp_store_u32(next + GAME_ACTOR_WORLD_PREV, 0);
  } else if (next != 0) {
    psp_store_u32(next + GAME_ACTOR_WORLD_PREV, prev);
    psp_store_u32(prev + GAME_ACTOR_WORLD_NEXT, next);
  } else {
    psp_store_u32(prev + GAME_ACTOR_WORLD_NEXT, 0);
    psp_store_u32(tail, prev);
  }
  return true;
}

}  // namespace

// 0x09ab2e68 task_remove_actor: a0 = TaskContext, a1 = slot (0..19); nothing when no slot is
// occupied. The WorldObjectSystem in s3, the actor in s2, the slot word's address in s1, the
// context in s0.
constexpr kit::frame_layout TASK_REMOVE_ACTOR_FRAME{32, {{R_RA, 28}, {R_S3, 24}, {R_S2, 20}, {R_S1, 16}, {R_S0, 12}}};
KIT_BODY(task_remove_actor) {
  KIT_BEGIN(task_remove_actor);
  KIT_FRAME_OPEN(TASK_REMOVE_ACTOR_FRAME);
  reg(R_S0) = reg(R_A0);
  if (word(reg(R_S0) + TASK_ACTOR_SLOTS_ENTERED) == 0) goto done;
  reg(R_S1) = reg(R_S0) + TASK_ACTOR_SLOTS_ACTORS + 4 * reg(R_A1);
  reg(R_S2) = word(reg(R_S1));
  reg(R_A0) = word(FILE_CACHE_PTR);
  reg(R_A1) = psp_load_u8(reg(R_S2) + GAME_ACTOR_KIND_BYTE);
  KIT_CALL_NOADDR(1, eboot::record_halfword2_match);
  reg(R_A0) = word(OBJECT_MANAGER_PTR);
  reg(R_A1) = reg(R_V0) & 0xFF;
  KIT_CALL_NOADDR(2, game_sub::kind_resource_set_release);
  reg(R_S3) = word(MEMORY_OBJECT_PTR);
  reg(R_A0) = reg(R_S3);
  reg(R_A1) = reg(R_S2);
  KIT_CALL_NOADDR(3, eboot::scene_object_free_model);
  if (unlink(reg(R_S3), reg(R_S2)))
    psp_store_u32(reg(R_S3) + MODEL_MEMORY_OBJECT_COUNT, word(reg(R_S3) + MODEL_MEMORY_OBJECT_COUNT) - 1);
  if (word(reg(R_S1)) != 0) {
    reg(R_A0) = reg(R_S2);
    reg(R_A1) = 1;
    KIT_CALL_TO_NOADDR(4, word(word(reg(R_S2)) + VT_DESTRUCTOR));
  }
  reg(R_A0) = reg(R_S3) + MODEL_MEMORY_HEAP;
  reg(R_A1) = reg(R_S2);
  KIT_CALL_NOADDR(5, eboot::heap_free);
  psp_store_u32(reg(R_S1), 0);
  psp_store_u32(reg(R_S0) + TASK_ACTOR_SLOTS_ENTERED, word(reg(R_S0) + TASK_ACTOR_SLOTS_ENTERED) - 1);
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09ab2ff0 task_destroy_all_actors: a0 = TaskContext. Every occupied slot's actor released as
// task_remove_actor does, without its count check; then the count is 0 and the kinds' texture slots
// are freed. The WorldObjectSystem in s3, the slot in s2, the slot word's address in s1, the
// context in s0; the slot loop's head 0x09ab3018 is an entry. Each step reads the slot word afresh.
constexpr kit::frame_layout TASK_DESTROY_ALL_ACTORS_FRAME{
    32, {{R_RA, 28}, {R_S3, 24}, {R_S2, 20}, {R_S1, 16}, {R_S0, 12}}};
KIT_ENTRIES(task_destroy_all_actors, inner(0x09ab3018));
KIT_BODY(task_destroy_all_actors) {
  KIT_BEGIN(task_destroy_all_actors);
  KIT_FRAME_OPEN(TASK_DESTROY_ALL_ACTORS_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S2) = 0;
  KIT_LABEL(0x09ab3018);
  for (; reg(R_S2) < TASK_ACTOR_SLOTS_COUNT; reg(R_S2) += 1) {
    reg(R_S1) = reg(R_S0) + TASK_ACTOR_SLOTS_ACTORS + 4 * reg(R_S2);
    if (word(reg(R_S1)) == 0) continue;
    reg(R_A0) = word(FILE_CACHE_PTR);
    reg(R_A1) = psp_load_u8(word(reg(R_S1)) + GAME_ACTOR_KIND_BYTE);
    KIT_CALL_NOADDR(1, eboot::record_halfword2_match);
    reg(R_A0) = word(OBJECT_MANAGER_PTR);
    reg(R_A1) = reg(R_V0) & 0xFF;
    KIT_CALL_NOADDR(2, game_sub::kind_resource_set_release);
    reg(R_S3) = word(MEMORY_OBJECT_PTR);
    reg(R_A0) = reg(R_S3);
    reg(R_A1) = word(reg(R_S1));
    KIT_CALL_NOADDR(3, eboot::scene_object_free_model);
    if (unlink(reg(R_S3), word(reg(R_S1))))
      psp_store_u32(reg(R_S3) + MODEL_MEMORY_OBJECT_COUNT, word(reg(R_S3) + MODEL_MEMORY_OBJECT_COUNT) - 1);
    reg(R_A0) = word(reg(R_S1));
    reg(R_A1) = 1;
    KIT_CALL_TO_NOADDR(4, word(word(reg(R_A0)) + VT_DESTRUCTOR));
    reg(R_A0) = word(MEMORY_OBJECT_PTR) + MODEL_MEMORY_HEAP;
    reg(R_A1) = word(reg(R_S1));
    KIT_CALL_NOADDR(5, eboot::heap_free);
    psp_store_u32(reg(R_S1), 0);
  }
  psp_store_u32(reg(R_S0) + TASK_ACTOR_SLOTS_ENTERED, 0);
  for (reg(R_S2) = KIND_TEXTURE_SLOT_FIRST; reg(R_S2) < KIND_TEXTURE_SLOT_END; reg(R_S2) += 1) {
    reg(R_A0) = word(TEXTURE_SLOT_TABLE_PTR);
    reg(R_A1) = reg(R_S2);
    KIT_CALL_NOADDR(6, eboot::texture_slot_free);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_task
