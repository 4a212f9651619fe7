// The steps every task-object factory is made of, as body macros: the frames that keep the
// factory's arguments in saved registers, the owner's area test, the block taken from the
// TaskObjectManager's heap, cleared and placed, the construction (a class constructor of this
// module, one by address in the monster slot, or the base constructor and a table) and the call
// of the initialiser. The factories' sources include it after the kit.
#pragma once

#include "game/kit/prelude.h"

#include "game/game_task/task_objects/task_object.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/task_object.h"
#include "game_records/game_task/task_object_manager.h"

// Two frames serve the family. A factory with one or two arguments opens 16 bytes (s0 +0, s1 +4,
// s2 +8, ra +12) and keeps a1 in s1, a2 in s0 and the block in s2. One with three to six opens
// 32 (s0 +0 .. s6 +24, ra +28) and keeps a1 in s4, a2 in s3, a3 in s2, t0 in s1, t1 in s0, t2
// in s6 and the block in s5; spawn_task_object_09 opens 48 and adds t3 in s7 (+28, ra +44).
// The block register ends as the result: the object, or 0 when none was made. No call has a
// registered return entry.
inline constexpr kit::frame_layout TF_SMALL_FRAME{16, {{R_S0, 0}, {R_S1, 4}, {R_S2, 8}, {R_RA, 12}}};
inline constexpr kit::frame_layout TF_MEDIUM_FRAME{
    32, {{R_S0, 0}, {R_S1, 4}, {R_S2, 8}, {R_S3, 12}, {R_S4, 16}, {R_S5, 20}, {R_S6, 24}, {R_RA, 28}}};
#define TF_OPEN_SMALL(F)           \
  KIT_BEGIN(F);                    \
  KIT_FRAME_OPEN(TF_SMALL_FRAME);  \
  kit::reg(R_S1) = kit::reg(R_A1); \
  kit::reg(R_S0) = kit::reg(R_A2); \
  kit::reg(R_S2) = 0
#define TF_CLOSE_SMALL()                 \
  tf_done:                               \
  kit::reg(R_V0) = kit::reg(R_S2);       \
  KIT_FRAME_RETURN();                    \
  KIT_END()
#define TF_ARGS_SMALL()              \
  kit::reg(R_A0) = kit::reg(R_S2);   \
  kit::reg(R_A1) = kit::reg(R_S1);   \
  kit::reg(R_A2) = kit::reg(R_S0)

#define TF_KEEP_MEDIUM()               \
  kit::reg(R_S4) = kit::reg(R_A1);     \
  kit::reg(R_S3) = kit::reg(R_A2);     \
  kit::reg(R_S2) = kit::reg(R_A3);     \
  kit::reg(R_S1) = kit::reg(R_T0);     \
  kit::reg(R_S0) = kit::reg(R_T1);     \
  kit::reg(R_S6) = kit::reg(R_T2);     \
  kit::reg(R_S5) = 0
#define TF_OPEN_MEDIUM(F) \
  KIT_BEGIN(F);           \
  KIT_FRAME_OPEN(TF_MEDIUM_FRAME); \
  TF_KEEP_MEDIUM()
#define TF_CLOSE_MEDIUM()            \
  tf_done:                           \
  kit::reg(R_V0) = kit::reg(R_S5);   \
  KIT_FRAME_RETURN();                \
  KIT_END()
#define TF_ARGS_MEDIUM()             \
  kit::reg(R_A0) = kit::reg(R_S5);   \
  kit::reg(R_A1) = kit::reg(R_S4);   \
  kit::reg(R_A2) = kit::reg(R_S3);   \
  kit::reg(R_A3) = kit::reg(R_S2);   \
  kit::reg(R_T0) = kit::reg(R_S1);   \
  kit::reg(R_T1) = kit::reg(R_S0);   \
  kit::reg(R_T2) = kit::reg(R_S6)

// The owner's area test: nothing is made for an owner outside the current area.
#define TF_AREA_TEST(OWNER)                                   \
  kit::reg(R_A0) = kit::reg(OWNER);                           \
  KIT_CALL_NOADDR(1, eboot::actor_id666_matches_record);      \
  if ((kit::reg(R_V0) & 0xFF) != 1) goto tf_done

// heap_alloc(manager heap, SIZE, 16), memset(block, 0, SIZE), task_object_placement(SIZE, block);
// a zero at either end makes nothing.
#define TF_ALLOCATE(BLOCK, SIZE)                                                     \
  kit::reg(R_A0) = psp_load_u32(TASK_OBJECT_MANAGER_PTR) + TASK_OBJECT_MANAGER_HEAP; \
  kit::reg(R_A1) = (SIZE);                                                           \
  kit::reg(R_A2) = TASK_OBJECT_ALIGNMENT;                                            \
  KIT_CALL_NOADDR(2, eboot::heap_alloc);                                             \
  kit::reg(BLOCK) = kit::reg(R_V0);                                                  \
  if (kit::reg(BLOCK) == 0) goto tf_done;                                            \
  kit::reg(R_A0) = kit::reg(BLOCK);                                                  \
  kit::reg(R_A1) = 0;                                                                \
  kit::reg(R_A2) = (SIZE);                                                           \
  KIT_CALL_NOADDR(3, eboot::memset);                                                 \
  kit::reg(R_A0) = (SIZE);                                                           \
  kit::reg(R_A1) = kit::reg(BLOCK);                                                  \
  KIT_CALL_NOADDR(4, task_object_placement);                                         \
  kit::reg(BLOCK) = kit::reg(R_V0);                                                  \
  if (kit::reg(BLOCK) == 0) goto tf_done

// The class's own constructor (of this module, or by address in the monster slot); its result is
// the object, and a 0 skips the initialiser.
#define TF_CONSTRUCT(BLOCK, CONSTRUCTOR)       \
  kit::reg(R_A0) = kit::reg(BLOCK);            \
  KIT_CALL_NOADDR(5, CONSTRUCTOR);             \
  kit::reg(BLOCK) = kit::reg(R_V0);            \
  if (kit::reg(BLOCK) == 0) goto tf_done
#define TF_CONSTRUCT_AT(BLOCK, CONSTRUCTOR)    \
  kit::reg(R_A0) = kit::reg(BLOCK);            \
  KIT_CALL_TO_NOADDR(5, CONSTRUCTOR);          \
  kit::reg(BLOCK) = kit::reg(R_V0);            \
  if (kit::reg(BLOCK) == 0) goto tf_done
// The base constructor, then the class's table stored by the factory; the placed block is the
// object.
#define TF_CONSTRUCT_BASE(BLOCK, TABLE)                    \
  kit::reg(R_A0) = kit::reg(BLOCK);                        \
  KIT_CALL_NOADDR(5, task_object_construct);               \
  psp_store_u32(kit::reg(BLOCK) + TASK_OBJECT_VTABLE, (TABLE))

#define TF_INIT_AT(INIT) KIT_CALL_TO_NOADDR(6, INIT)

// A two-argument member: (a1, a2) to the initialiser, with or without the owner's area test.
#define TF_SMALL_OWN(F, AREA, SIZE, CONSTRUCTOR, INIT) \
  KIT_ENTRIES(F);                                      \
  KIT_BODY(F) {                                        \
    TF_OPEN_SMALL(F);                                  \
    AREA;                                              \
    TF_ALLOCATE(R_S2, SIZE);                           \
    TF_CONSTRUCT(R_S2, CONSTRUCTOR);                   \
    TF_ARGS_SMALL();                                   \
    KIT_CALL_NOADDR(6, INIT);                          \
    TF_CLOSE_SMALL();                                  \
  }
#define TF_SMALL_MONSTER(F, AREA, SIZE, CONSTRUCTOR, INIT) \
  KIT_ENTRIES(F);                                          \
  KIT_BODY(F) {                                            \
    TF_OPEN_SMALL(F);                                      \
    AREA;                                                  \
    TF_ALLOCATE(R_S2, SIZE);                               \
    TF_CONSTRUCT_AT(R_S2, CONSTRUCTOR);                    \
    TF_ARGS_SMALL();                                       \
    TF_INIT_AT(INIT);                                      \
    TF_CLOSE_SMALL();                                      \
  }
#define TF_MEDIUM_OWN(F, AREA, SIZE, CONSTRUCTOR, INIT) \
  KIT_ENTRIES(F);                                       \
  KIT_BODY(F) {                                         \
    TF_OPEN_MEDIUM(F);                                  \
    AREA;                                               \
    TF_ALLOCATE(R_S5, SIZE);                            \
    TF_CONSTRUCT(R_S5, CONSTRUCTOR);                    \
    TF_ARGS_MEDIUM();                                   \
    KIT_CALL_NOADDR(6, INIT);                           \
    TF_CLOSE_MEDIUM();                                  \
  }
#define TF_MEDIUM_MONSTER(F, AREA, SIZE, CONSTRUCTOR, INIT) \
  KIT_ENTRIES(F);                                           \
  KIT_BODY(F) {                                             \
    TF_OPEN_MEDIUM(F);                                      \
    AREA;                                                   \
    TF_ALLOCATE(R_S5, SIZE);                                \
    TF_CONSTRUCT_AT(R_S5, CONSTRUCTOR);                     \
    TF_ARGS_MEDIUM();                                       \
    TF_INIT_AT(INIT);                                       \
    TF_CLOSE_MEDIUM();                                      \
  }
#define TF_MEDIUM_INLINE(F, AREA, SIZE, TABLE, INIT) \
  KIT_ENTRIES(F);                                    \
  KIT_BODY(F) {                                      \
    TF_OPEN_MEDIUM(F);                               \
    AREA;                                            \
    TF_ALLOCATE(R_S5, SIZE);                         \
    TF_CONSTRUCT_BASE(R_S5, TABLE);                  \
    TF_ARGS_MEDIUM();                                \
    KIT_CALL_NOADDR(6, INIT);                        \
    TF_CLOSE_MEDIUM();                               \
  }
#define TF_MEDIUM_BASE(F, SIZE, TABLE, INIT) TF_MEDIUM_INLINE(F, TF_AREA_TEST(R_S4), SIZE, TABLE, INIT)
#define TF_SMALL_INLINE(F, AREA, SIZE, TABLE, INIT) \
  KIT_ENTRIES(F);                                   \
  KIT_BODY(F) {                                     \
    TF_OPEN_SMALL(F);                               \
    AREA;                                           \
    TF_ALLOCATE(R_S2, SIZE);                        \
    TF_CONSTRUCT_BASE(R_S2, TABLE);                 \
    TF_ARGS_SMALL();                                \
    KIT_CALL_NOADDR(6, INIT);                       \
    TF_CLOSE_SMALL();                               \
  }

// Members whose initialiser also takes f12 (and f13): the medium registers, and the floats kept
// in f20 and f21 across the calls.
inline constexpr kit::frame_layout TF_FLOAT_FRAME{
    48, {{R_S0, 0}, {R_S1, 4}, {R_S2, 8}, {R_S3, 12}, {R_S4, 16}, {R_S5, 20}, {R_S6, 24}, {R_RA, 44},
         {kit::float_reg(20), 28}, {kit::float_reg(21), 32}}};
#define TF_OPEN_FLOAT(F)                                       \
  KIT_BEGIN(F);                                                \
  KIT_FRAME_OPEN(TF_FLOAT_FRAME);                              \
  TF_KEEP_MEDIUM();                                            \
  guest_regs.f[20] = guest_regs.f[12];                         \
  guest_regs.f[21] = guest_regs.f[13]
#define TF_ARGS_FLOAT()                  \
  TF_ARGS_MEDIUM();                      \
  guest_regs.f[12] = guest_regs.f[20];   \
  guest_regs.f[13] = guest_regs.f[21]
#define TF_CLOSE_FLOAT()                                       \
  tf_done:                                                     \
  kit::reg(R_V0) = kit::reg(R_S5);                             \
  KIT_FRAME_RETURN();                                          \
  KIT_END()

#define TF_NO_AREA_TEST static_cast<void>(0)
