// Per-kind services of the task's actors: the creation of an actor object by kind with its 35
// class cases, the two five-float groups of a kind's parameters, and the skill-194 bonus.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game/game_task/actor_core/game_actor.h"
#include "game/game_task/task_core/task_globals.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/model_memory.h"
#include "game_records/game_task/globals.h"
#include "game_records/eboot/player_character.h"
#include "game_records/game_task/resident_actor_d.h"
#include "game_records/game_task/resident_actor_c.h"
#include "game_records/game_task/resident_actor_t.h"
#include "game_records/game_task/resident_actor_y.h"

namespace game::game_task {
namespace {

constexpr u32 HEAP_EXTRA_BYTES = 16;

constexpr u32 SKILL_MOTION_BONUS = 194;
constexpr f32 BONUS_FACTOR = 2.0f;
constexpr u32 VECTOR_FLOATS = 5;

}  // namespace

// One case of task_actor_new_by_kind (entered only by its jump, inside its frame): an actor
// block of SIZE bytes from the WorldObjectSystem heap (s1 the system, s2 the block), zero-filled,
// built as a GameActor and given its class table; s0 the actor, or 0 when the heap is full.
#define NEW_BY_KIND_CASE(N, ENTRY, SIZE, VTABLE)                        \
  KIT_LABEL(ENTRY);                                                      \
  reg(R_S1) = psp_load_u32(MEMORY_OBJECT_PTR);                           \
  reg(R_A0) = reg(R_S1) + MODEL_MEMORY_HEAP;                            \
  reg(R_A1) = SIZE;                                                      \
  reg(R_A2) = HEAP_EXTRA_BYTES;                                          \
  KIT_CALL_NOADDR(N##1, eboot::heap_alloc);                              \
  reg(R_S2) = reg(R_V0);                                                 \
  if (reg(R_S2) == 0) {                                                  \
    reg(R_S0) = 0;                                                       \
    goto return_object;                                                  \
  }                                                                      \
  reg(R_A0) = reg(R_S2);                                                 \
  reg(R_A1) = 0;                                                         \
  reg(R_A2) = SIZE;                                                      \
  KIT_CALL_NOADDR(N##2, eboot::memset);                                  \
  reg(R_A0) = SIZE;                                                      \
  reg(R_A1) = reg(R_S2);                                                 \
  KIT_CALL_NOADDR(N##3, eboot::object_placement_step);                   \
  reg(R_S0) = reg(R_V0);                                                 \
  reg(R_A0) = reg(R_S0);                                                 \
  KIT_CALL_NOADDR(N##4, actor_base_constructor);                         \
  psp_store_u32(reg(R_S0) + GAME_ACTOR_VTABLE, VTABLE);                  \
  goto return_object

// 0x09ab15d8 task_actor_new_by_kind: a1 = kind (low byte); v0 = the new actor or 0. Jumps to the
// kind's case (a code address of game data); the 35 cases and the three return tails run in this
// frame: 16 bytes, ra at +12, s2 at +8, s1 at +4, s0 (the result) at +0.
constexpr kit::frame_layout TASK_ACTOR_NEW_BY_KIND_FRAME{16, {{R_RA, 12}, {R_S2, 8}, {R_S1, 4}, {R_S0, 0}}};
KIT_ENTRIES(task_actor_new_by_kind, inner(0x09ab1614), inner(0x09ab16a0), inner(0x09ab172c), inner(0x09ab17b8), inner(0x09ab1844), inner(0x09ab18d0), inner(0x09ab195c), inner(0x09ab19e8), inner(0x09ab1a74), inner(0x09ab1b00), inner(0x09ab1b8c), inner(0x09ab1c18), inner(0x09ab1ca4), inner(0x09ab1d30), inner(0x09ab1dbc), inner(0x09ab1e48), inner(0x09ab1ed4), inner(0x09ab1f60), inner(0x09ab1fec), inner(0x09ab2078), inner(0x09ab2104), inner(0x09ab2190), inner(0x09ab221c), inner(0x09ab22a8), inner(0x09ab2334), inner(0x09ab23c0), inner(0x09ab244c), inner(0x09ab24d8), inner(0x09ab2564), inner(0x09ab25f0), inner(0x09ab267c), inner(0x09ab2708), inner(0x09ab2794), inner(0x09ab2820), inner(0x09ab28ac), inner(0x09ab2938), inner(0x09ab293c), inner(0x09ab2940));
KIT_BODY(task_actor_new_by_kind) {
  KIT_BEGIN(task_actor_new_by_kind);
  KIT_FRAME_OPEN(TASK_ACTOR_NEW_BY_KIND_FRAME);
  if ((reg(R_A1) & 0xFF) >= ACTOR_KIND_COUNT) goto return_null;
  KIT_JUMP(psp_load_u32(NEW_BY_KIND_CASES + 4 * (reg(R_A1) & 0xFF)));
  NEW_BY_KIND_CASE(1, 0x09ab1614, 0x800, 0x089bbe7c);
  // The guest asks for 0x7C0 bytes here, but this class's set-up writes its block up to +2045 and
  // its angle channels keep their clocks and countdowns up to +2057, past the block. It gets the
  // 0x810 its own fields need.
  NEW_BY_KIND_CASE(2, 0x09ab16a0, RESIDENT_ACTOR_Y_SIZE, 0x089bc170);
  NEW_BY_KIND_CASE(3, 0x09ab172c, 0x810, 0x089be6b0);
  NEW_BY_KIND_CASE(4, 0x09ab17b8, 0x7C0, 0x089bc074);
  NEW_BY_KIND_CASE(5, 0x09ab1844, 0x7B0, 0x089be7f0);
  NEW_BY_KIND_CASE(6, 0x09ab18d0, 0x810, 0x089bc26c);
  NEW_BY_KIND_CASE(7, 0x09ab195c, 0x810, 0x089bb990);
  // The guest asks for 0x800 bytes here, but this class keeps its start yaw at +2052 and its
  // departed flag at +2066, past the block: its set-up and respawn would write into the next heap
  // block. It gets the 0x820 its own fields need.
  NEW_BY_KIND_CASE(8, 0x09ab19e8, RESIDENT_ACTOR_T_SIZE, RESIDENT_ACTOR_T_VTABLE);
  NEW_BY_KIND_CASE(9, 0x09ab1a74, 0x800, 0x089bbc84);
  NEW_BY_KIND_CASE(10, 0x09ab1b00, 0x800, 0x089bbb88);
  NEW_BY_KIND_CASE(11, 0x09ab1b8c, 0x800, 0x089bc368);
  NEW_BY_KIND_CASE(12, 0x09ab1c18, 0x820, 0x089bc65c);
  NEW_BY_KIND_CASE(13, 0x09ab1ca4, 0x800, 0x089bbd80);
  NEW_BY_KIND_CASE(14, 0x09ab1d30, 0x800, 0x089bc950);
  NEW_BY_KIND_CASE(15, 0x09ab1dbc, 0x7C0, 0x089bc758);
  NEW_BY_KIND_CASE(16, 0x09ab1e48, 0x800, 0x089bc854);
  NEW_BY_KIND_CASE(17, 0x09ab1ed4, 0x7F0, 0x089bba8c);
  // The guest asks for 0x7A0 bytes here, but this class's set-up and update keep its low-health
  // flag at +2009 and its counters and floor state up to +2045, and its sidestep its total way at
  // +2048: all past the block, in the next heap block. It gets the 0x810 its own fields need.
  NEW_BY_KIND_CASE(18, 0x09ab1f60, RESIDENT_ACTOR_C_SIZE, 0x089bca4c);
  NEW_BY_KIND_CASE(19, 0x09ab1fec, 0x7B0, 0x089bb894);
  NEW_BY_KIND_CASE(20, 0x09ab2078, 0x7F0, 0x089bb798);
  NEW_BY_KIND_CASE(21, 0x09ab2104, 0x7E0, 0x089bc464);
  NEW_BY_KIND_CASE(22, 0x09ab2190, 0x810, 0x089bd130);
  NEW_BY_KIND_CASE(23, 0x09ab221c, 0x800, 0x089bcb48);
  NEW_BY_KIND_CASE(24, 0x09ab22a8, 0x800, 0x089bcc44);
  NEW_BY_KIND_CASE(25, 0x09ab2334, 0x800, 0x089beca0);
  NEW_BY_KIND_CASE(26, 0x09ab23c0, 0x800, 0x089bee08);
  NEW_BY_KIND_CASE(27, 0x09ab244c, 0x800, 0x089bcd40);
  NEW_BY_KIND_CASE(28, 0x09ab24d8, 0x800, 0x089bce3c);
  NEW_BY_KIND_CASE(29, 0x09ab2564, 0x7F0, 0x089bef04);
  NEW_BY_KIND_CASE(30, 0x09ab25f0, 0x800, 0x089bf0d8);
  NEW_BY_KIND_CASE(31, 0x09ab267c, 0x800, 0x089bcf38);
  // The guest asks for 0x800 bytes here, and this class's set-up clears the word at +2048, just
  // behind them: it lands in the allocator's alignment slack, or in the next block when the slack
  // is spent. It gets the 0x810 that word needs.
  NEW_BY_KIND_CASE(32, 0x09ab2708, RESIDENT_ACTOR_D_SIZE, 0x089bd034);
  NEW_BY_KIND_CASE(33, 0x09ab2794, 0x810, 0x089bb69c);
  NEW_BY_KIND_CASE(34, 0x09ab2820, 0x7F0, 0x089bb5a0);
  NEW_BY_KIND_CASE(35, 0x09ab28ac, 0x810, 0x089bb4a4);
  KIT_LABEL(0x09ab2938);  // actor_factory_return_null
return_null:
  reg(R_S0) = 0;
  KIT_LABEL(0x09ab293c);  // actor_factory_return_object
return_object:
  reg(R_V0) = reg(R_S0);
  KIT_LABEL(0x09ab2940);  // actor_factory_return
  KIT_FRAME_RETURN();
  KIT_END();
}

#undef NEW_BY_KIND_CASE

// 0x09ab1420 kind_record_vector_read: a1 = kind (signed), a2 = group (0 the first, else the
// second), a3 = address of 5 floats; v0 = 1, or 0 when the kind is 90 or more.
KIT_BODY(kind_record_vector_read) {
  KIT_ENTER(kind_record_vector_read);
  if (!kit::slt(reg(R_A1), ACTOR_KIND_COUNT)) {
    reg(R_V0) = 0;
  } else {
    const u32 record = ACTOR_KIND_PARAMS + ACTOR_KIND_PARAMS_SIZE * reg(R_A1);
    const u32 group = record + (reg(R_A2) == 0 ? ACTOR_KIND_PARAMS_GROUP_A : ACTOR_KIND_PARAMS_GROUP_B);
    for (u32 i = 0; i < VECTOR_FLOATS; ++i) psp_store_float(reg(R_A3) + 4 * i, psp_load_float(group + 4 * i));
    reg(R_V0) = 1;
  }
  KIT_RETURN();
}

// 0x09aad280 skill_motion_bonus_apply: a0 = character; v0 = 1 when the skill-194 motion bonus
// applies (factor 2.0, both layer steps 4.0), else 0. The character in s0.
constexpr kit::frame_layout SKILL_MOTION_BONUS_APPLY_FRAME{16, {{R_RA, 12}, {R_S0, 8}}};
KIT_BODY(skill_motion_bonus_apply) {
  KIT_BEGIN(skill_motion_bonus_apply);
  KIT_FRAME_OPEN(SKILL_MOTION_BONUS_APPLY_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_A1) = SKILL_MOTION_BONUS;
  KIT_CALL_NOADDR(1, eboot::player_skill_list_contains);
  if ((reg(R_V0) & 0xFF) != 1) {
    reg(R_V0) = 0;
  } else {
    const u32 form = psp_load_u16(reg(R_S0) + PLAYER_CHARACTER_ITEM_IN_USE);
    if (form == 84 || form == 85 || form == 88 || form == 89) {
      reg(R_V0) = 0;
    } else {
      psp_store_float(reg(R_S0) + PLAYER_CHARACTER_FACTOR_1692, BONUS_FACTOR);
      psp_store_float(reg(R_S0) + PLAYER_CHARACTER_LAYER0_STEP,
                      BONUS_FACTOR * psp_load_float(reg(R_S0) + PLAYER_CHARACTER_FACTOR_1692));
      psp_store_float(reg(R_S0) + PLAYER_CHARACTER_LAYER1_STEP,
                      psp_load_float(reg(R_S0) + PLAYER_CHARACTER_FACTOR_1692) * BONUS_FACTOR);
      reg(R_V0) = 1;
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_task
