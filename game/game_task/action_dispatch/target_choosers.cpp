// The two target choices of the action script: opcode 82 among the slots the actor may choose,
// by amounts of 50000 and 30000 with reachable areas, and opcode 95 among the tracked players of
// the actor's area whose contact code fits its own. Both store the slot in +1297 (255 = none).
// Handlers: a0 = actor, a1 = P; v0 = P. Only on the game task's guest thread, with the CPU token.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game/game_task/action_dispatch/action_targets.h"
#include "game/game_task/task_core/task_globals.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/player_character.h"

namespace game::game_task {
namespace {

constexpr u32 CHOOSER_FRAME = 48;           // the candidate list of up to four slots at sp + 0
constexpr s32 FIRST_AMOUNT = 50000, SECOND_AMOUNT = 30000;

s32 amount(u32 actor, u32 slot) {
  return kit::as_signed(psp_load_u32(actor + GAME_ACTOR_NOTICE_SCORES + 4 * slot));
}
f32 weight(u32 actor, u32 slot) { return psp_load_float(actor + GAME_ACTOR_PLAYER_DISTANCES + 4 * slot); }
u32 listed(u32 i) { return psp_load_u32(reg(R_SP) + 4 * i); }
void list_add(u32 slot) {
  psp_store_u32(reg(R_SP) + 4 * reg(R_S3), slot);
  reg(R_S3) = kit::add(reg(R_S3), 1);
}
bool contact_fits(u32 own, u32 other) {
  if (own <= 3) return other >= 1 && other <= 3;
  return other >= 4 && other <= 10;
}

}  // namespace

constexpr kit::frame_layout CHOOSER_LAYOUT{
    CHOOSER_FRAME, {{R_RA, 44}, {R_S4, 36}, {R_S3, 32}, {R_S2, 28}, {R_S1, 24}, {R_S0, 20}}};

// The listed slot (s3 of them, two or more) with the greatest weight; a later slot wins only
// when its weight compares greater. The loop runs in v1 from its head LOOP, the best in t0.
#define CHOOSER_BY_WEIGHT(LOOP)                                                   \
  reg(R_T0) = listed(0);                                                          \
  reg(R_V1) = 1;                                                                  \
  do {                                                                            \
    KIT_LABEL(LOOP);                                                              \
    if (weight(reg(R_S0), listed(reg(R_V1))) > weight(reg(R_S0), reg(R_T0))) reg(R_T0) = listed(reg(R_V1)); \
    reg(R_V1) = kit::add(reg(R_V1), 1);                                           \
  } while (reg(R_V1) < reg(R_S3));                                                \
  reg(R_V0) = reg(R_T0)

// The candidates of opcode 82 for one pass (s4 = 1: the amount must reach THRESHOLD): slots 0..3
// in s2 from the loop head LOOP, listed when the actor may choose them, they hold a player and
// that player's area is reachable.
#define CHOOSE_82_CANDIDATES(N, LOOP, THRESHOLD)                                              \
  reg(R_S3) = 0;                                                                              \
  reg(R_S2) = 0;                                                                              \
  do {                                                                                        \
    KIT_LABEL(LOOP);                                                                          \
    if ((reg(R_S4) == 0 || amount(reg(R_S0), reg(R_S2)) >= (THRESHOLD)) &&                    \
        (psp_load_u8(reg(R_S0) + GAME_ACTOR_PLAYER_MASK_A) >> reg(R_S2) & 1) != 0) {          \
      reg(R_A0) = psp_load_u32(PLAYER_MANAGER_PTR);                                           \
      reg(R_A1) = reg(R_S2);                                                                  \
      KIT_CALL_NOADDR(N##0, eboot::player_table_get);                                         \
      if (reg(R_V0) != 0) {                                                                   \
        reg(R_A0) = reg(R_S0);                                                                \
        reg(R_A1) = psp_load_u16(reg(R_V0) + PLAYER_CHARACTER_AREA);                                    \
        KIT_CALL_NOADDR(N##1, actor_area_reachable);                                          \
        if ((reg(R_V0) & 0xFF) != 0) list_add(reg(R_S2));                                     \
      }                                                                                       \
    }                                                                                         \
    reg(R_S2) = kit::add(reg(R_S2), 1);                                                       \
  } while (kit::as_signed(reg(R_S2)) < 4)

// 0x09ac1578 action_op_choose_target_player (opcode 82). 48-byte frame: the list at +0, s0 (the
// actor) +20, s1 (P) +24, s2 (the slot) +28, s3 (the list's length) +32, s4 (1 while the pass has
// a threshold) +36, ra +44. The passes' candidate loops 0x09ac15b8, 0x09ac174c and 0x09ac1860,
// their length tests 0x09ac1650, 0x09ac1798 and 0x09ac18a4, the weight choices 0x09ac169c (loop
// 0x09ac16b8) and 0x09ac17b8, the amount choice 0x09ac18b8 (loop 0x09ac18bc, its mark test
// 0x09ac18d8) and the store 0x09ac18e0.
KIT_ENTRIES(action_op_choose_target_player, inner(0x09ac15b8), inner(0x09ac1650), inner(0x09ac169c),
            inner(0x09ac16b8), inner(0x09ac174c), inner(0x09ac1798), inner(0x09ac17b8), inner(0x09ac1860),
            inner(0x09ac18a4), inner(0x09ac18b8), inner(0x09ac18bc), inner(0x09ac18d8), inner(0x09ac18e0));
KIT_BODY(action_op_choose_target_player) {
  KIT_BEGIN(action_op_choose_target_player);
  KIT_FRAME_OPEN(CHOOSER_LAYOUT);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_V0) = NO_PLAYER_SLOT;
  if (psp_load_u8(reg(R_S0) + GAME_ACTOR_PLAYER_MASK_A) == 0) goto store;
  reg(R_S4) = 1;
  CHOOSE_82_CANDIDATES(1, 0x09ac15b8, FIRST_AMOUNT);
  KIT_LABEL(0x09ac1650);
  if (reg(R_S3) == 1) {
    reg(R_V0) = listed(0);
    goto store;
  }
  if (reg(R_S3) == 0) goto second_pass;
  KIT_LABEL(0x09ac169c);
  CHOOSER_BY_WEIGHT(0x09ac16b8);
  goto store;
second_pass:
  CHOOSE_82_CANDIDATES(2, 0x09ac174c, SECOND_AMOUNT);
  KIT_LABEL(0x09ac1798);
  if (reg(R_S3) == 1) {
    reg(R_V0) = listed(0);
    goto store;
  }
  if (reg(R_S3) >= 2) {
    CHOOSER_BY_WEIGHT(0x09ac17b8);
    goto store;
  }
  reg(R_S4) = 0;
  CHOOSE_82_CANDIDATES(3, 0x09ac1860, 0);
  KIT_LABEL(0x09ac18a4);
  reg(R_V0) = reg(R_S3) == 0 ? NO_PLAYER_SLOT : listed(0);
  if (reg(R_S3) < 2) goto store;
  KIT_LABEL(0x09ac18b8);  // the greatest amount; a best of 0 that stays best chooses no one
  reg(R_T0) = listed(0);
  reg(R_T1) = amount(reg(R_S0), reg(R_T0)) == 0 ? 1 : 0;
  reg(R_V1) = 1;
  do {
    KIT_LABEL(0x09ac18bc);
    if (amount(reg(R_S0), listed(reg(R_V1))) > amount(reg(R_S0), reg(R_T0))) {
      reg(R_T0) = listed(reg(R_V1));
      reg(R_T1) = 0;
    }
    reg(R_V1) = kit::add(reg(R_V1), 1);
  } while (reg(R_V1) < reg(R_S3));
  KIT_LABEL(0x09ac18d8);
  reg(R_V0) = reg(R_T1) != 0 ? NO_PLAYER_SLOT : reg(R_T0);
store:
  KIT_LABEL(0x09ac18e0);
  psp_store_u8(reg(R_S0) + GAME_ACTOR_CHOSEN_PLAYER, reg(R_V0));
  reg(R_V0) = reg(R_S1);
  KIT_FRAME_RETURN();
  KIT_END();
}

// The slots of the mask s3 (two passes of opcode 95 list them by ACCEPT of the slot in v1).
#define CHOOSE_95_LIST(LOOP, ACCEPT)                                  \
  reg(R_T2) = reg(R_S3);                                              \
  reg(R_S3) = 0;                                                      \
  reg(R_V1) = 0;                                                      \
  do {                                                                \
    KIT_LABEL(LOOP);                                                  \
    if ((reg(R_T2) >> reg(R_V1) & 1) != 0 && (ACCEPT)) list_add(reg(R_V1)); \
    reg(R_V1) = kit::add(reg(R_V1), 1);                               \
  } while (kit::as_signed(reg(R_V1)) < 4);                            \
  reg(R_S3) = reg(R_T2) | (reg(R_S3) << 8)

// 0x09ac2310 action_op_choose_target_player_658 (opcode 95). The frame of opcode 82; s3 holds the
// candidate mask K (in passes: the mask in its low byte, the list's length above it), s4 the
// actor's contact code. The candidate loop 0x09ac2340, the contact-code filters 0x09ac23f0 (codes
// 1 to 3) and 0x09ac2460 (loop 0x09ac2464, codes 4 and more), the passes 0x09ac24d4/0x09ac24ec,
// 0x09ac2590/0x09ac25ac and 0x09ac2654/0x09ac2674 with their choices 0x09ac2544, 0x09ac2608 and
// 0x09ac26c8, the store 0x09ac2708 (no one), 0x09ac270c and 0x09ac2714, the return 0x09ac2720.
KIT_ENTRIES(action_op_choose_target_player_658, inner(0x09ac2340), inner(0x09ac23f0), inner(0x09ac2460),
            inner(0x09ac2464), inner(0x09ac24d4), inner(0x09ac24ec), inner(0x09ac2544), inner(0x09ac2590),
            inner(0x09ac25ac), inner(0x09ac2608), inner(0x09ac2654), inner(0x09ac2674), inner(0x09ac26c8),
            inner(0x09ac2708), inner(0x09ac270c), inner(0x09ac2714), inner(0x09ac2720));
KIT_BODY(action_op_choose_target_player_658) {
  KIT_BEGIN(action_op_choose_target_player_658);
  KIT_FRAME_OPEN(CHOOSER_LAYOUT);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  if (psp_load_u8(reg(R_S0) + GAME_ACTOR_PLAYER_MASK_A) == 0) goto none;
  reg(R_S3) = 0;
  reg(R_S2) = 0;
  do {
    KIT_LABEL(0x09ac2340);
    reg(R_A0) = psp_load_u32(PLAYER_MANAGER_PTR);
    reg(R_A1) = reg(R_S2);
    KIT_CALL_NOADDR(1, eboot::player_table_get);
    if (reg(R_V0) != 0 && (psp_load_u8(reg(R_S0) + GAME_ACTOR_PLAYER_MASK_A) >> reg(R_S2) & 1) != 0 &&
        psp_load_u16(reg(R_V0) + PLAYER_CHARACTER_AREA) == psp_load_u16(reg(R_S0) + GAME_ACTOR_AREA) &&
        (psp_load_u32(reg(R_V0) + PLAYER_CHARACTER_OBJECT_FLAGS) & 1) != 0) {
      reg(R_S3) = reg(R_S3) | kit::sll(1, reg(R_S2));
    }
    reg(R_S2) = kit::add(reg(R_S2), 1);
  } while (kit::as_signed(reg(R_S2)) < 4);
  reg(R_S4) = psp_load_u16(reg(R_S0) + GAME_ACTOR_CONTACT_CODE);
  if (reg(R_S3) == 0 || reg(R_S4) == 0) goto none;
  reg(R_S2) = 0;
  if (reg(R_S4) <= 3) {
    KIT_LABEL(0x09ac23f0);
  } else {
    KIT_LABEL(0x09ac2460);
  }
  do {
    KIT_LABEL(0x09ac2464);
    if ((reg(R_S3) >> reg(R_S2) & 1) != 0) {
      reg(R_A0) = psp_load_u32(PLAYER_MANAGER_PTR);
      reg(R_A1) = reg(R_S2);
      KIT_CALL_NOADDR(2, eboot::player_table_get);
      if (reg(R_V0) == 0 || !contact_fits(reg(R_S4), psp_load_u16(reg(R_V0) + PLAYER_CHARACTER_GROUND_REF2))) {
        reg(R_S3) = reg(R_S3) & ~kit::sll(1, reg(R_S2));
      }
    }
    reg(R_S2) = kit::add(reg(R_S2), 1);
  } while (kit::as_signed(reg(R_S2)) < 4);

  KIT_LABEL(0x09ac24d4);  // first pass: exactly the first amount
  CHOOSE_95_LIST(0x09ac24ec, amount(reg(R_S0), reg(R_V1)) == FIRST_AMOUNT);
  if ((reg(R_S3) >> 8) == 1) goto first_listed;
  if ((reg(R_S3) >> 8) >= 2) {
    reg(R_S3) = reg(R_S3) >> 8;
    CHOOSER_BY_WEIGHT(0x09ac2544);
    goto store;
  }
  reg(R_S3) = reg(R_S3) & 0xFF;
  KIT_LABEL(0x09ac2590);  // second pass: at least the second amount
  CHOOSE_95_LIST(0x09ac25ac, amount(reg(R_S0), reg(R_V1)) >= SECOND_AMOUNT);
  if ((reg(R_S3) >> 8) == 1) goto first_listed;
  if ((reg(R_S3) >> 8) >= 2) {
    reg(R_S3) = reg(R_S3) >> 8;
    CHOOSER_BY_WEIGHT(0x09ac2608);
    goto store;
  }
  reg(R_S3) = reg(R_S3) & 0xFF;
  KIT_LABEL(0x09ac2654);  // third pass: every candidate, by amount
  CHOOSE_95_LIST(0x09ac2674, true);
  reg(R_S3) = reg(R_S3) >> 8;
  if (reg(R_S3) == 0) goto none;
  if (reg(R_S3) == 1) goto first_listed;
  reg(R_T0) = listed(0);
  reg(R_V1) = 1;
  do {
    KIT_LABEL(0x09ac26c8);
    if (amount(reg(R_S0), listed(reg(R_V1))) > amount(reg(R_S0), reg(R_T0))) reg(R_T0) = listed(reg(R_V1));
    reg(R_V1) = kit::add(reg(R_V1), 1);
  } while (reg(R_V1) < reg(R_S3));
  reg(R_V0) = reg(R_T0);
  goto store;
none:
  KIT_LABEL(0x09ac2708);
  reg(R_V0) = NO_PLAYER_SLOT;
  goto store;
first_listed:
  KIT_LABEL(0x09ac270c);
  reg(R_V0) = listed(0);
store:
  KIT_LABEL(0x09ac2714);
  psp_store_u8(reg(R_S0) + GAME_ACTOR_CHOSEN_PLAYER, reg(R_V0));
  KIT_LABEL(0x09ac2720);
  reg(R_V0) = reg(R_S1);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_task
