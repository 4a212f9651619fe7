// The task's table of twenty actors: its per-frame hook, the reset hook that empties it of every
// unpinned actor, and the entry of a new actor into the first slot that fits.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game/game_task/actor_core/game_actor.h"
#include "game/game_task/task_core/task_actor_slots.h"
#include "game/game_task/task_core/task_globals.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/game_task/globals.h"

namespace game::game_task {
namespace {

constexpr u32 SUBMIT_LIST = 3;
constexpr u32 NO_SLOT = 0xFFFFFFFF;

u32 slot_address(u32 record, u32 i) { return record + TASK_ACTOR_SLOTS_ACTORS + 4 * i; }

}  // namespace

// 0x09ab12d8 task_actor_hook_run: a0 = TaskActorSlots; runs its hook when one is set. The record in
// s0.
constexpr kit::frame_layout TASK_ACTOR_HOOK_RUN_FRAME{16, {{R_RA, 12}, {R_S0, 8}}};
KIT_BODY(task_actor_hook_run) {
  KIT_BEGIN(task_actor_hook_run);
  KIT_FRAME_OPEN(TASK_ACTOR_HOOK_RUN_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_A0) = reg(R_S0) + TASK_ACTOR_SLOTS_HOOK;
  KIT_CALL_NOADDR(1, eboot::vec3_bits_nonzero);
  if (reg(R_V0) != 0) {
    reg(R_A0) = reg(R_S0);
    reg(R_T9) = reg(R_S0) + TASK_ACTOR_SLOTS_HOOK;
    KIT_CALL_NOADDR(2, eboot::member_function_pointer_call);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09ab1328 task_actors_reset_hook: a0 = TaskActorSlots; clears the table, then installs the next
// hook unless its record is all zero. The record in s0; the frame holds the hook's copy at +8.
constexpr kit::frame_layout TASK_ACTORS_RESET_HOOK_FRAME{32, {{R_RA, 28}, {R_S0, 24}}};
KIT_BODY(task_actors_reset_hook) {
  KIT_BEGIN(task_actors_reset_hook);
  KIT_FRAME_OPEN(TASK_ACTORS_RESET_HOOK_FRAME);
  reg(R_S0) = reg(R_A0);
  KIT_CALL_NOADDR(1, task_actor_slots_clear);
  for (u32 i = 0; i < 3; ++i) psp_store_u32(reg(R_SP) + 8 + 4 * i, word(NEXT_HOOK + 4 * i));
  reg(R_A0) = reg(R_SP) + 8;
  KIT_CALL_NOADDR(2, eboot::vec3_bits_nonzero);
  if (reg(R_V0) != 0) {
    for (u32 i = 0; i < 3; ++i)
      psp_store_u32(reg(R_S0) + TASK_ACTOR_SLOTS_HOOK + 4 * i, word(reg(R_SP) + 8 + 4 * i));
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09ab1398 task_actor_slots_clear: a0 = TaskActorSlots; releases every unpinned actor. The slot
// index in s1, the record in s0; s2 is saved for the loop's slot address. Loop head 0x09ab13c8.
constexpr kit::frame_layout FRAME_OF_TASK_ACTOR_SLOTS_CLEAR{16, {{R_RA, 12}, {R_S2, 8}, {R_S1, 4}, {R_S0, 0}}};
KIT_ENTRIES(task_actor_slots_clear, inner(0x09ab13c8));
KIT_BODY(task_actor_slots_clear) {
  KIT_BEGIN(task_actor_slots_clear);
  KIT_FRAME_OPEN(FRAME_OF_TASK_ACTOR_SLOTS_CLEAR);
  reg(R_S0) = reg(R_A0);
  reg(R_A0) = word(MEMORY_OBJECT_PTR);
  reg(R_A1) = SUBMIT_LIST;
  KIT_CALL_NOADDR(1, eboot::memory_list_update);
  reg(R_S1) = 0;
  KIT_LABEL(0x09ab13c8);
  while (reg(R_S1) < TASK_ACTOR_SLOTS_COUNT) {
    reg(R_S2) = slot_address(reg(R_S0), reg(R_S1));
    if (word(reg(R_S2)) != 0 && (word(word(reg(R_S2)) + GAME_ACTOR_FLAGS) & GAME_ACTOR_PINNED) == 0) {
      reg(R_A0) = reg(R_S0);
      reg(R_A1) = reg(R_S1);
      KIT_CALL_NOADDR(2, task_actor_slot_release);
    }
    reg(R_S1) += 1;
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09ab14e8 task_actor_slot_add: a0 = TaskActorSlots, a1 = actor; v0 = the slot taken or -1. The
// first free slots, as many as the play status's open entry pairs, are kept for kinds with the
// reserved-slot flag. The slot address in s3, the index in s2, the actor in s1, the record in s0.
// Loop head 0x09ab1510.
constexpr kit::frame_layout TASK_ACTOR_SLOT_ADD_FRAME{32, {{R_RA, 28}, {R_S3, 24}, {R_S2, 20}, {R_S1, 16}, {R_S0, 12}}};
KIT_ENTRIES(task_actor_slot_add, inner(0x09ab1510));
KIT_BODY(task_actor_slot_add) {
  KIT_BEGIN(task_actor_slot_add);
  KIT_FRAME_OPEN(TASK_ACTOR_SLOT_ADD_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_S2) = 0;
  KIT_LABEL(0x09ab1510);
  reg(R_V0) = NO_SLOT;
  while (reg(R_S2) < TASK_ACTOR_SLOTS_COUNT) {
    reg(R_S3) = slot_address(reg(R_S0), reg(R_S2));
    if (word(reg(R_S3)) == 0) {
      reg(R_A0) = word(PLAY_STATE_PTR);
      KIT_CALL_NOADDR(1, eboot::entry_pair_open_count);
      if (reg(R_S2) >= reg(R_V0) ||
          (psp_load_u8(ACTOR_KIND_PARAMS + ACTOR_KIND_PARAMS_SIZE * psp_load_u8(reg(R_S1) + GAME_ACTOR_KIND_BYTE) +
                       ACTOR_KIND_PARAMS_FLAGS) &
           ACTOR_KIND_RESERVED_SLOTS) != 0) {
        psp_store_u32(reg(R_S3), reg(R_S1));
        psp_store_u8(reg(R_S1) + GAME_ACTOR_SLOT_INDEX, reg(R_S2));
        psp_store_u32(reg(R_S0) + TASK_ACTOR_SLOTS_ENTERED, word(reg(R_S0) + TASK_ACTOR_SLOTS_ENTERED) + 1);
        reg(R_V0) = reg(R_S2);
        break;
      }
    }
    reg(R_S2) += 1;
    reg(R_V0) = NO_SLOT;
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09ab1318 task_actors_submit_draw: a0 not read; the visible objects of world list 3 (the task's
// actors) handed to the render pass.
constexpr kit::frame_layout TASK_ACTORS_SUBMIT_DRAW_FRAME{16, {{R_RA, 12}}};
KIT_BODY(task_actors_submit_draw) {
  KIT_BEGIN(task_actors_submit_draw);
  KIT_FRAME_OPEN(TASK_ACTORS_SUBMIT_DRAW_FRAME);
  reg(R_A0) = word(MEMORY_OBJECT_PTR);
  reg(R_A1) = SUBMIT_LIST;
  KIT_CALL_NOADDR(1, eboot::world_list_submit_visible);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_task
