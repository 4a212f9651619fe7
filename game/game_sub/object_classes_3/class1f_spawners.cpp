// The four spawners of the actor particle effect (class 0x1f): the kind-0/1 pair with its size
// or variant, kinds 2 and 3, kind 4, and kind 5 (the one that takes any owner). Each makes the
// object, runs the base's init, stores owner and kind and appends the object as the list's
// newest. Game thread only.
#include "game/kit/prelude.h"

#include "kit_gen/game_sub.h"

#include "game/game_sub/managed_objects/managed_object_base.h"
#include "game/game_sub/object_classes_3/actor_particle_effect.h"
#include "game/kit/split_frame_close.h"
#include "game_records/game_sub/object_manager.h"

namespace game::game_sub {
namespace {

// The kind-0 object's size by the pair's variant 0 to 3 (bits 0.8, 1.2, 1.2, 2.0).
constexpr u32 CLASS1F_PAIR_SIZE_0 = 0x3F4CCCCD, CLASS1F_PAIR_SIZE_1 = 0x3F99999A, CLASS1F_PAIR_SIZE_3 = 0x40000000;

}  // namespace

// The spawners' frame (32 bytes): s0 (object) +0, s1 (index or kind) +4, s2 (owner) +8, s3
// (variant) +12, s4 +16, ra +20.
constexpr kit::frame_layout SPAWN_FRAME{32,
                                        {{R_S0, 0}, {R_S1, 4}, {R_S2, 8}, {R_S3, 12}, {R_S4, 16}, {R_RA, 20}}};
#define CLASS1F_SPAWN_OPEN()     \
  KIT_FRAME_OPEN(SPAWN_FRAME);   \
  reg(R_S2) = reg(R_A0);         \
  reg(R_S3) = reg(R_A1)

// The owner must be non-zero and of the current area. SITE is the test's call.
#define CLASS1F_SPAWN_OWNER_TEST(SITE)                  \
  if (reg(R_S2) == 0) goto done;                        \
  reg(R_A0) = reg(R_S2);                                \
  KIT_CALL(SITE, eboot::actor_id666_matches_record);    \
  if ((reg(R_V0) & 0xFF) == 0) goto done

// The factory and the base's init; nothing more when the heap is full.
#define CLASS1F_SPAWN_CREATE(NEW_SITE, INIT_SITE)        \
  reg(R_A0) = psp_load_u32(OBJECT_MANAGER_PTR);          \
  KIT_CALL(NEW_SITE, new_managed_class1f);               \
  if (reg(R_V0) == 0) goto done;                         \
  reg(R_S0) = reg(R_V0);                                 \
  reg(R_A0) = reg(R_S0);                                 \
  KIT_CALL(INIT_SITE, managed_object_init)

#define CLASS1F_SPAWN_FIELDS(KIND)                                      \
  psp_store_u32(reg(R_S0) + MANAGED_OBJECT_OWNER, reg(R_S2));           \
  psp_store_u8(reg(R_S0) + MANAGED_OBJECT_VARIANT, (KIND))

// The append at the list's newest end; JOIN is the entry after the link to the old newest.
#define CLASS1F_SPAWN_APPEND(JOIN)                                                          \
  psp_store_u32(reg(R_S0) + MANAGED_OBJECT_NEXT, 0);                                       \
  psp_store_u32(reg(R_S0) + MANAGED_OBJECT_PREV, 0);                                       \
  if (psp_load_u32(psp_load_u32(OBJECT_MANAGER_PTR) + OBJECT_MANAGER_TAIL) != 0) {          \
    psp_store_u32(reg(R_S0) + MANAGED_OBJECT_PREV,                                         \
                  psp_load_u32(psp_load_u32(OBJECT_MANAGER_PTR) + OBJECT_MANAGER_TAIL));    \
    psp_store_u32(psp_load_u32(psp_load_u32(OBJECT_MANAGER_PTR) + OBJECT_MANAGER_TAIL) +    \
                      MANAGED_OBJECT_NEXT,                                                 \
                  reg(R_S0));                                                               \
  }                                                                                         \
  KIT_LABEL(JOIN); /* the new object becomes the newest */                                  \
  psp_store_u32(psp_load_u32(OBJECT_MANAGER_PTR) + OBJECT_MANAGER_TAIL, reg(R_S0));         \
  psp_store_u32(psp_load_u32(OBJECT_MANAGER_PTR) + OBJECT_MANAGER_COUNT,                    \
                kit::add(psp_load_u32(psp_load_u32(OBJECT_MANAGER_PTR) + OBJECT_MANAGER_COUNT), 1))

// EXIT reloads ra, RETURN is the common exit.
#define CLASS1F_SPAWN_CLOSE(EXIT, RETURN)        \
  KIT_LABEL(EXIT);                               \
  done:                                          \
  KIT_FRAME_RELOAD_RA();           \
  KIT_LABEL(RETURN);                             \
  KIT_FRAME_CLOSE_AFTER_RA();      \
  KIT_RETURN()

// 0x09ca7f28 spawn_class1f_pair: a0 owner, a1 variant (low byte); kind 0 with the variant's
// size, then kind 1 with the variant byte, each complete and appended before the next.
KIT_ENTRIES(spawn_class1f_pair, resume(0x09ca7f58), inner(0x09ca7f6c), resume(0x09ca7f78), resume(0x09ca7f8c),
            inner(0x09ca7fac), inner(0x09ca7fd8), inner(0x09ca7fe4), inner(0x09ca7ff0), inner(0x09ca7ffc),
            inner(0x09ca8004), inner(0x09ca8008), inner(0x09ca8044), inner(0x09ca8078), inner(0x09ca807c));
KIT_BODY(spawn_class1f_pair) {
  KIT_BEGIN(spawn_class1f_pair);
  CLASS1F_SPAWN_OPEN();
  CLASS1F_SPAWN_OWNER_TEST(0x09ca7f50);
  reg(R_S1) = 0;
  KIT_LABEL(0x09ca7f6c);  // object s1 of the pair
  pair_loop:
  CLASS1F_SPAWN_CREATE(0x09ca7f70, 0x09ca7f84);
  CLASS1F_SPAWN_FIELDS(reg(R_S1));
  if (reg(R_S1) != 0) goto variant_byte;
  KIT_LABEL(0x09ca7fac);  // kind 0: the size by the variant
  if ((reg(R_S3) & 0xFF) == 0) goto size_0;
  if ((reg(R_S3) & 0xFF) == 1) goto size_1;
  if ((reg(R_S3) & 0xFF) == 2) goto size_2;
  if ((reg(R_S3) & 0xFF) == 3) goto size_3;
  goto sized;
  KIT_LABEL(0x09ca7fd8);
  size_0:
  psp_store_u32(reg(R_S0) + MANAGED_OBJECT_SIZE, CLASS1F_PAIR_SIZE_0);
  goto sized;
  KIT_LABEL(0x09ca7fe4);
  size_1:
  psp_store_u32(reg(R_S0) + MANAGED_OBJECT_SIZE, CLASS1F_PAIR_SIZE_1);
  goto sized;
  KIT_LABEL(0x09ca7ff0);
  size_2:
  psp_store_u32(reg(R_S0) + MANAGED_OBJECT_SIZE, CLASS1F_PAIR_SIZE_1);
  goto sized;
  KIT_LABEL(0x09ca7ffc);
  size_3:
  psp_store_u32(reg(R_S0) + MANAGED_OBJECT_SIZE, CLASS1F_PAIR_SIZE_3);
  KIT_LABEL(0x09ca8004);  // variants 4 and up leave the size
  sized:
  goto append;
  KIT_LABEL(0x09ca8008);  // kind 1: the variant byte
  variant_byte:
  psp_store_u8(reg(R_S0) + MANAGED_OBJECT_BYTE_43, reg(R_S3));
  append:
  CLASS1F_SPAWN_APPEND(0x09ca8044);
  reg(R_S1) += 1;
  if (reg(R_S1) < 2) goto pair_loop;
  CLASS1F_SPAWN_CLOSE(0x09ca8078, 0x09ca807c);
  KIT_END();
}

// 0x09ca8098 spawn_class1f_kind23: a0 owner, a1 kind (low byte); only kinds 2 and 3 are made.
KIT_ENTRIES(spawn_class1f_kind23, resume(0x09ca80c0), resume(0x09ca80f0), resume(0x09ca80fc), inner(0x09ca8110),
            inner(0x09ca8154), inner(0x09ca8178), inner(0x09ca817c));
KIT_BODY(spawn_class1f_kind23) {
  KIT_BEGIN(spawn_class1f_kind23);
  CLASS1F_SPAWN_OPEN();
  CLASS1F_SPAWN_OWNER_TEST(0x09ca80b8);
  reg(R_S1) = reg(R_S3) & 0xFF;
  if (reg(R_S1) != 2 && reg(R_S1) != 3) goto done;
  CLASS1F_SPAWN_CREATE(0x09ca80e8, 0x09ca80f4);
  CLASS1F_SPAWN_FIELDS(reg(R_S1));
  KIT_LABEL(0x09ca8110);  // the append
  CLASS1F_SPAWN_APPEND(0x09ca8154);
  CLASS1F_SPAWN_CLOSE(0x09ca8178, 0x09ca817c);
  KIT_END();
}

// 0x09ca8190 spawn_class1f_kind4: a0 owner.
KIT_ENTRIES(spawn_class1f_kind4, resume(0x09ca81b0), resume(0x09ca81c8), resume(0x09ca81dc), inner(0x09ca8224),
            inner(0x09ca8248), inner(0x09ca824c));
KIT_BODY(spawn_class1f_kind4) {
  KIT_BEGIN(spawn_class1f_kind4);
  CLASS1F_SPAWN_OPEN();
  CLASS1F_SPAWN_OWNER_TEST(0x09ca81a8);
  CLASS1F_SPAWN_CREATE(0x09ca81c0, 0x09ca81d4);
  CLASS1F_SPAWN_FIELDS(4);
  CLASS1F_SPAWN_APPEND(0x09ca8224);
  CLASS1F_SPAWN_CLOSE(0x09ca8248, 0x09ca824c);
  KIT_END();
}

// 0x09ca8260 spawn_class1f_kind5: a0 owner, stored as it comes (0 too).
KIT_ENTRIES(spawn_class1f_kind5, resume(0x09ca8280), resume(0x09ca8294), inner(0x09ca82dc), inner(0x09ca8304));
KIT_BODY(spawn_class1f_kind5) {
  KIT_BEGIN(spawn_class1f_kind5);
  CLASS1F_SPAWN_OPEN();
  CLASS1F_SPAWN_CREATE(0x09ca8278, 0x09ca828c);
  CLASS1F_SPAWN_FIELDS(5);
  CLASS1F_SPAWN_APPEND(0x09ca82dc);
  KIT_LABEL(0x09ca8304);  // the exit
  done:
  KIT_FRAME_RETURN();
  KIT_END();
}

#undef CLASS1F_SPAWN_OPEN
#undef CLASS1F_SPAWN_OWNER_TEST
#undef CLASS1F_SPAWN_CREATE
#undef CLASS1F_SPAWN_FIELDS
#undef CLASS1F_SPAWN_APPEND
#undef CLASS1F_SPAWN_CLOSE

}  // namespace game::game_sub
