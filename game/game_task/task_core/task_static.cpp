// The overlay's static initialisers, run from its constructor table after loading: the task
// context and the task-object manager built in the zero-initialised area with their global
// pointers and exit destructors, and four halfwords of the initialised data zeroed.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game/game_task/task_core/task_actor_slots.h"
#include "game/game_task/task_core/task_globals.h"
#include "game/game_task/task_core/task_mode.h"
#include "game_records/eboot/globals.h"
#include "game_records/game_task/globals.h"
#include "game_records/eboot/task_actor_slots.h"

namespace game::game_task {
namespace {

constexpr u32 HALFWORD_RECORDS[] = {0x09BF55B8, 0x09BF5618, 0x09BF5678, 0x09BF56D8};

}  // namespace

// 0x09c10d00 task_context_static_init: no arguments. 32-byte frame: the first state's record
// copied to +0, ra at +28. The clearing loops (heads 0x09c10d70 for the actor slots, 0x09c10da0,
// 0x09c10dd8 and 0x09c10e10 for sets 1, 2 and 3) keep their cursor in v0 and their remaining
// groups in v1: four groups of five words, then of eight words.
constexpr kit::frame_layout TASK_CONTEXT_STATIC_INIT_FRAME{32, {{R_RA, 28}}};
KIT_ENTRIES(task_context_static_init, inner(0x09c10d70), inner(0x09c10da0), inner(0x09c10dd8), inner(0x09c10e10));
KIT_BODY(task_context_static_init) {
  KIT_BEGIN(task_context_static_init);
  KIT_FRAME_OPEN(TASK_CONTEXT_STATIC_INIT_FRAME);
  psp_store_u32(TASK_ACTOR_SLOTS_PTR, TASK_CONTEXT);
  MEMBER_RECORD_INSTALL(1, TASK_CONTEXT + TASK_ACTOR_SLOTS_HOOK, TASK_CONTEXT_FIRST_STATE, 0);
  reg(R_V0) = TASK_CONTEXT + TASK_ACTOR_SLOTS_ACTORS;
  reg(R_V1) = 4;
  KIT_LABEL(0x09c10d70);
  for (; reg(R_V1) != 0; reg(R_V1) -= 1, reg(R_V0) += 20)
    for (u32 i = 0; i < 5; ++i) psp_store_u32(reg(R_V0) + 4 * i, 0);
  psp_store_u32(TASK_CONTEXT + TASK_ACTOR_SLOTS_ENTERED, 0);
  reg(R_V0) = TASK_CONTEXT + TASK_ACTOR_SLOTS_EFFECTS;
  reg(R_V1) = 4;
  KIT_LABEL(0x09c10da0);  // set 1
  for (; reg(R_V1) != 0; reg(R_V1) -= 1, reg(R_V0) += 32)
    for (u32 i = 0; i < 8; ++i) psp_store_u32(reg(R_V0) + 4 * i, 0);
  reg(R_V0) = TASK_CONTEXT + TASK_ACTOR_SLOTS_EFFECTS + 4 * TASK_ACTOR_SLOTS_LIST_SLOTS;
  reg(R_V1) = 4;
  KIT_LABEL(0x09c10dd8);  // set 2
  for (; reg(R_V1) != 0; reg(R_V1) -= 1, reg(R_V0) += 32)
    for (u32 i = 0; i < 8; ++i) psp_store_u32(reg(R_V0) + 4 * i, 0);
  reg(R_V0) = TASK_CONTEXT + TASK_ACTOR_SLOTS_EFFECTS + 8 * TASK_ACTOR_SLOTS_LIST_SLOTS;
  reg(R_V1) = 4;
  KIT_LABEL(0x09c10e10);  // set 3
  for (; reg(R_V1) != 0; reg(R_V1) -= 1, reg(R_V0) += 32)
    for (u32 i = 0; i < 8; ++i) psp_store_u32(reg(R_V0) + 4 * i, 0);
  psp_store_u32(TASK_CONTEXT + TASK_ACTOR_SLOTS_WORD_4724, 0);
  reg(R_A0) = TASK_CONTEXT;
  reg(R_A1) = task_context_destruct::address;
  reg(R_A2) = TASK_CONTEXT_EXIT_RECORD;
  KIT_CALL_NOADDR(2, eboot::register_static_destructor);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09c10e70 task_halfword_records_static_init: no arguments; four halfwords 96 bytes apart set to 0.
KIT_BODY(task_halfword_records_static_init) {
  KIT_ENTER(task_halfword_records_static_init);
  for (const u32 a : HALFWORD_RECORDS) psp_store_u16(a, static_cast<u32>(kit::trunc_w(0.0f)) & 0xFFFF);
  KIT_RETURN();
}

// 0x09c10ea0 task_object_manager_static_init: no arguments.
constexpr kit::frame_layout FRAME_OF_TASK_OBJECT_MANAGER_STATIC_INIT{16, {{R_RA, 12}}};
KIT_BODY(task_object_manager_static_init) {
  KIT_BEGIN(task_object_manager_static_init);
  KIT_FRAME_OPEN(FRAME_OF_TASK_OBJECT_MANAGER_STATIC_INIT);
  reg(R_A0) = TASK_OBJECT_MANAGER_INSTANCE;
  KIT_CALL_NOADDR(1, task_object_manager_construct);
  reg(R_A0) = TASK_OBJECT_MANAGER_INSTANCE;
  reg(R_A1) = task_object_manager_destruct::address;
  reg(R_A2) = TASK_OBJECT_MANAGER_DESTRUCTOR_RECORD;
  KIT_CALL_NOADDR(2, eboot::register_static_destructor);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_task
