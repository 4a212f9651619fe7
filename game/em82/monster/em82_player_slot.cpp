// The em82 player-slot choice: among player slots 0 to 3 the active players of the actor's group
// that carry bit 0x2 of their halfword +1060, the one with the smallest of the actor's per-slot
// values, recorded in the actor. One guest function in one 48-byte frame: s0 +12, s1 +16, s2 +20,
// s3 +24, ra +28, the candidate list +32 to +44; s3 the actor, s2 the slot, s1 the number of
// candidates, s0 where the next one goes. Main thread only, while em82 holds the monster slot.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/em82.h"

#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/player_character.h"

namespace game::em82 {
namespace {

using kit::reg;

constexpr u32 FRAME = 48, S0_SLOT = 12, S1_SLOT = 16, S2_SLOT = 20, S3_SLOT = 24, RA_SLOT = 28, LIST = 32;
constexpr u32 SLOTS = 4, NONE = 0xFFFFFFFF;
constexpr u32 ACTIVE = 0x1, CHOSEN_BIT = 0x2;

u32 actor() { return reg(R_S3); }
f32 value_of(u32 slot) { return psp_load_float(actor() + GAME_ACTOR_PLAYER_DISTANCES + 4 * slot); }
bool qualifies(u32 p) {
  return p != 0 && (psp_load_u32(p + PLAYER_CHARACTER_OBJECT_FLAGS) & ACTIVE) != 0 &&
         psp_load_u16(p + PLAYER_CHARACTER_AREA) == psp_load_u16(actor() + GAME_ACTOR_AREA) &&
         (psp_load_u16(p + PLAYER_CHARACTER_MIRROR_BITS) & CHOSEN_BIT) != 0;
}

}  // namespace

// 0x09d2d428 em82_player_slot_choose: a0 the actor, a1 the skip flag (low byte); v0 = 1 when a
// slot was chosen and recorded. The frame, then (0x09d2d454) the empty list and (0x09d2d474) the
// slot loop: player_table_get (resuming at 0x09d2d484), the tests, the candidate appended;
// 0x09d2d4d4/0x09d2d4d8 the next slot; with no candidate v0 = 0 and the epilogue, with one
// (0x09d2d4f4) v0 = 1 and the store, else (0x09d2d50c) the comparison loop from list position 1
// (a1 the position, a2 its word, 0x09d2d544 steps a2): a smaller value (ordered) makes that slot
// the first list word; 0x09d2d550 v0 = 1. 0x09d2d554 em82_player_slot_store records the first list
// word S: +1286 := v0, +1288 := 0, +1297 and +1284 := S's low byte; 0x09d2d56c
// em82_epilogue_s0s3 restores and returns with v0.
constexpr kit::frame_layout EM82_PLAYER_SLOT_CHOOSE_FRAME{
    FRAME, {{R_RA, RA_SLOT}, {R_S3, S3_SLOT}, {R_S2, S2_SLOT}, {R_S1, S1_SLOT}, {R_S0, S0_SLOT}}};
KIT_ENTRIES(em82_player_slot_choose, inner(0x09d2d454), inner(0x09d2d474), inner(0x09d2d484), inner(0x09d2d4d4),
            inner(0x09d2d4d8), inner(0x09d2d4f4), inner(0x09d2d50c), inner(0x09d2d544), inner(0x09d2d550),
            inner(0x09d2d554), inner(0x09d2d56c));
KIT_BODY(em82_player_slot_choose) {
  KIT_BEGIN(em82_player_slot_choose);
  KIT_FRAME_OPEN(EM82_PLAYER_SLOT_CHOOSE_FRAME);
  reg(R_S3) = reg(R_A0);
  if ((reg(R_A1) & 0xFF) != 0) {
    reg(R_V0) = 0;
    goto epilogue;
  }
  KIT_LABEL(0x09d2d454);
  for (u32 k = 0; k < SLOTS; ++k) psp_store_u32(reg(R_SP) + LIST + 4 * k, NONE);
  reg(R_S2) = 0;
  reg(R_S1) = 0;
  reg(R_S0) = kit::add(reg(R_SP), LIST);
  KIT_LABEL(0x09d2d474);  // the slot loop
next_slot:
  reg(R_A0) = psp_load_u32(PLAYER_MANAGER_PTR);
  reg(R_A1) = reg(R_S2);
  KIT_CALL(0x09d2d47c, eboot::player_table_get);
  if (qualifies(reg(R_V0))) {
    psp_store_u32(reg(R_S0), reg(R_S2));
    reg(R_S0) = kit::add(reg(R_S0), 4);
    reg(R_S1) = kit::add(reg(R_S1), 1);
  }
  // The description gives the two joins one meaning (the next slot); the one guest instruction
  // between them is not described, so both are taken as one point.
  KIT_LABEL(0x09d2d4d4, 0x09d2d4d8);
  reg(R_S2) = kit::add(reg(R_S2), 1);
  if (reg(R_S2) < SLOTS) goto next_slot;
  if (reg(R_S1) == 0) {
    reg(R_V0) = 0;
    goto epilogue;
  }
  KIT_LABEL(0x09d2d4f4);
  if (reg(R_S1) == 1) {
    reg(R_V0) = 1;
    goto store;
  }
  reg(R_A1) = 1;
  reg(R_A2) = kit::add(reg(R_SP), LIST + 4);
  KIT_LABEL(0x09d2d50c);  // the comparison loop
compare:
  {
    const u32 q = psp_load_u32(reg(R_A2));
    const u32 first = psp_load_u32(reg(R_SP) + LIST);
    if (value_of(q) < value_of(first)) psp_store_u32(reg(R_SP) + LIST, q);
  }
  reg(R_A1) = kit::add(reg(R_A1), 1);
  KIT_LABEL(0x09d2d544);
  reg(R_A2) = kit::add(reg(R_A2), 4);
  if (reg(R_A1) < reg(R_S1)) goto compare;
  KIT_LABEL(0x09d2d550);
  reg(R_V0) = 1;
store:
  KIT_LABEL(0x09d2d554);  // em82_player_slot_store
  {
    const u32 s = psp_load_u32(reg(R_SP) + LIST) & 0xFF;
    psp_store_u16(actor() + GAME_ACTOR_REQUEST_MODE, reg(R_V0) & 0xFFFF);
    psp_store_u16(actor() + GAME_ACTOR_REQUEST_PARAM, 0);
    psp_store_u8(actor() + GAME_ACTOR_CHOSEN_PLAYER, s);
    psp_store_u16(actor() + GAME_ACTOR_REQUEST_INDEX, s);
  }
epilogue:
  KIT_LABEL(0x09d2d56c);  // em82_epilogue_s0s3
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::em82
