// Per-kind services of the task's actors: the creation of an actor object by kind (three of its
// cases live here), the two five-float groups of a kind's parameters, and the skill-194 bonus.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game/game_task/actor_core/game_actor.h"
#include "game/game_task/task_core/task_globals.h"

namespace game::game_task {
namespace {

constexpr u32 NEW_BY_KIND_CASES = 0x09C0CCF8;  // code address per kind
constexpr u32 ACTOR_ALIGN = 16;

constexpr u32 SKILL_MOTION_BONUS = 194;
constexpr u32 CHARACTER_FORM = 1684;           // u16
constexpr u32 CHARACTER_MOTION_FACTOR = 1692;  // f32
constexpr u32 CHARACTER_LAYER0_STEP = 148;     // f32
constexpr u32 CHARACTER_LAYER1_STEP = 212;     // f32
constexpr f32 BONUS_FACTOR = 2.0f;
constexpr u32 VECTOR_FLOATS = 5;

u32& reg(int r) { return kit::reg(r); }

// Frame of task_actor_new_by_kind, shared by its cases: 16 bytes, ra at +12, s2 at +8, s1 at +4,
// s0 (the new object) at +0.
void new_by_kind_exit() {
  kit::restore(R_S0, 0);
  kit::restore(R_S1, 4);
  kit::restore(R_S2, 8);
  kit::restore(R_RA, 12);
  kit::frame_close(16);
}

}  // namespace

// One case of task_actor_new_by_kind: an actor object of SIZE bytes from the MemoryObject heap,
// zeroed, built as a GameActor and given its own virtual table; 0 when the heap is full.
#define NEW_BY_KIND_CASE(N, ENTRY, SIZE, VTABLE)                        \
  KIT_LABEL(ENTRY);                                                      \
  reg(R_A0) = psp_load_u32(MEMORY_OBJECT_PTR) + MEMORY_OBJECT_HEAP;      \
  reg(R_A1) = SIZE;                                                      \
  reg(R_A2) = ACTOR_ALIGN;                                               \
  KIT_CALL_NOADDR(N##1, eboot::heap_alloc);                              \
  reg(R_S0) = reg(R_V0);                                                 \
  if (reg(R_S0) == 0) {                                                  \
    reg(R_V0) = 0;                                                       \
    new_by_kind_exit();                                                  \
    KIT_RETURN();                                                        \
  }                                                                      \
  reg(R_A0) = reg(R_S0);                                                 \
  reg(R_A1) = 0;                                                         \
  reg(R_A2) = SIZE;                                                      \
  KIT_CALL_NOADDR(N##2, eboot::memset);                                  \
  reg(R_A0) = SIZE;                                                      \
  reg(R_A1) = reg(R_S0);                                                 \
  KIT_CALL_NOADDR(N##3, eboot::object_placement_step);                   \
  reg(R_S0) = reg(R_V0);                                                 \
  reg(R_A0) = reg(R_S0);                                                 \
  KIT_CALL_NOADDR(N##4, actor_base_constructor);                         \
  psp_store_u32(reg(R_S0) + GAME_ACTOR_VTABLE, VTABLE);                  \
  reg(R_V0) = reg(R_S0);                                                 \
  new_by_kind_exit();                                                    \
  KIT_RETURN()

// 0x09ab15d8 task_actor_new_by_kind: a1 = kind (low byte); v0 = the new actor or 0. Dispatches on
// the kind's case address (game data); cases 0x09ab1614, 0x09ab16a0 and 0x09ab172c are here, the
// others are functions of their own that share this frame and its exits.
KIT_ENTRIES(task_actor_new_by_kind, inner(0x09ab1614), inner(0x09ab16a0), inner(0x09ab172c));
KIT_BODY(task_actor_new_by_kind) {
  KIT_BEGIN(task_actor_new_by_kind);
  kit::frame_open(16);
  kit::save(R_RA, 12);
  kit::save(R_S2, 8);
  kit::save(R_S1, 4);
  kit::save(R_S0, 0);
  reg(R_S1) = reg(R_A1) & 0xFF;
  if (reg(R_S1) >= ACTOR_KIND_COUNT) {
    reg(R_V0) = 0;
    new_by_kind_exit();
    KIT_RETURN();
  }
  KIT_JUMP(psp_load_u32(NEW_BY_KIND_CASES + 4 * reg(R_S1)));
  NEW_BY_KIND_CASE(1, 0x09ab1614, 0x800, 0x089BBE7C);
  NEW_BY_KIND_CASE(2, 0x09ab16a0, 0x7C0, 0x089BC170);
  NEW_BY_KIND_CASE(3, 0x09ab172c, 0x810, 0x089BE6B0);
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
// applies (factor 2.0, both layer steps 4.0), else 0. 16-byte frame: ra at +12, s0 (the
// character) at +8.
KIT_BODY(skill_motion_bonus_apply) {
  KIT_BEGIN(skill_motion_bonus_apply);
  kit::frame_open(16);
  kit::save(R_RA, 12);
  kit::save(R_S0, 8);
  reg(R_S0) = reg(R_A0);
  reg(R_A1) = SKILL_MOTION_BONUS;
  KIT_CALL_NOADDR(1, eboot::player_skill_list_contains);
  if ((reg(R_V0) & 0xFF) != 1) {
    reg(R_V0) = 0;
  } else {
    const u32 form = psp_load_u16(reg(R_S0) + CHARACTER_FORM);
    if (form == 84 || form == 85 || form == 88 || form == 89) {
      reg(R_V0) = 0;
    } else {
      psp_store_float(reg(R_S0) + CHARACTER_MOTION_FACTOR, BONUS_FACTOR);
      psp_store_float(reg(R_S0) + CHARACTER_LAYER0_STEP,
                      BONUS_FACTOR * psp_load_float(reg(R_S0) + CHARACTER_MOTION_FACTOR));
      psp_store_float(reg(R_S0) + CHARACTER_LAYER1_STEP,
                      psp_load_float(reg(R_S0) + CHARACTER_MOTION_FACTOR) * BONUS_FACTOR);
      reg(R_V0) = 1;
    }
  }
  kit::restore(R_S0, 8);
  kit::restore(R_RA, 12);
  kit::frame_close(16);
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::game_task
