// ResidentActorA's pouch item: one item taken from the local player's pouch on contact (169 and
// 241 first, else a random qualifying slot), recorded in the class block, given back when the
// actor collapses or handed to the state's item list. Main thread only.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/game_task.h"

#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/item_data_table.h"
#include "game_records/eboot/player_character.h"
#include "game_records/game_task/resident_actor_p.h"

namespace game::game_task {
namespace {

// The class block's offsets of the record, from the block's start.
// A field of the follower from the address of its ACTION_OBJECT, which the pouch code keeps.
inline u32 follower_field(u32 action_object, u32 field) { return action_object - RESIDENT_ACTOR_P_ACTION_OBJECT + field; }
constexpr u32 SKILL_A = 92, SKILL_B = 214;
constexpr u32 FIRST_ITEM = 169, SECOND_ITEM = 241;
constexpr u32 POUCH_SLOTS = 24;
constexpr u32 RANDOM_CLASS_LIMIT = 4;
constexpr u32 CANDIDATES = 32;  // frame offset of the candidate list
constexpr u32 GIVE_FULL = 3;

}  // namespace

constexpr kit::frame_layout RESIDENT_A_TAKE_POUCH_ITEM_FRAME{
    128, {{R_RA, 120}, {R_S5, 116}, {R_S4, 112}, {R_S3, 108}, {R_S2, 104}, {R_S1, 100}, {R_S0, 96}}};

// The common take of item s0 from player s4 into the block s3; v0 = 1 (calls N0, N1).
#define RESAP_POUCH_TAKE(N)                                                                  \
  do {                                                                                       \
    psp_store_u16(follower_field(kit::reg(R_S3), RESIDENT_ACTOR_P_TAKEN_ITEM_ID), kit::reg(R_S0));                                \
    psp_store_u16(follower_field(kit::reg(R_S3), RESIDENT_ACTOR_P_TAKEN_ITEM_COUNT), 0xFFFF);                                     \
    psp_store_u32(follower_field(kit::reg(R_S3), RESIDENT_ACTOR_P_TAKEN_FROM_PLAYER), kit::reg(R_S4));                              \
    kit::reg(R_A0) = kit::reg(R_S4);                                                         \
    kit::reg(R_A1) = psp_load_u16(follower_field(kit::reg(R_S3), RESIDENT_ACTOR_P_TAKEN_ITEM_ID));                                \
    kit::reg(R_A2) = kit::sext16(psp_load_u16(follower_field(kit::reg(R_S3), RESIDENT_ACTOR_P_TAKEN_ITEM_COUNT)));                \
    kit::reg(R_A3) = 0;                                                                      \
    KIT_CALL_NOADDR(N##0, eboot::item_give_local);                                           \
    kit::reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);                                         \
    kit::reg(R_A1) = 1;                                                                      \
    kit::reg(R_A2) = 6;                                                                      \
    kit::reg(R_A3) = kit::sext16(psp_load_u16(follower_field(kit::reg(R_S3), RESIDENT_ACTOR_P_TAKEN_ITEM_ID)));                   \
    KIT_CALL_NOADDR(N##1, eboot::ui_request_push);                                           \
    kit::reg(R_V0) = 1;                                                                      \
  } while (0)

// 0x09af4340 resident_a_take_pouch_item: a0 = actor, a1 = player, a2 = the class block; v0 = 1
// when an item was taken. Only from the local player, outside the blocking modes, without skill
// 92 or 214; items 169 and 241 first, else the random pick (0x09af4448), which comes back for the
// common take. Both leave through 0x09af4530, which restores the frame and returns.
KIT_ENTRIES(resident_a_take_pouch_item, inner(0x09af4448), inner(0x09af4530));
KIT_BODY(resident_a_take_pouch_item) {
  KIT_BEGIN(resident_a_take_pouch_item);
  KIT_FRAME_OPEN(RESIDENT_A_TAKE_POUCH_ITEM_FRAME);
  reg(R_S5) = reg(R_A0);
  reg(R_S4) = reg(R_A1);
  reg(R_S3) = reg(R_A2);
  reg(R_V0) = 0;
  if (psp_load_u16(reg(R_S4) + PLAYER_CHARACTER_PLAYER_INDEX) !=
      psp_load_u8(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_PLAYER_INDEX)) {
    goto done;
  }
  reg(R_A0) = psp_load_u32(PLAY_STATE_PTR);
  reg(R_A1) = 1;
  KIT_CALL_NOADDR(1, eboot::record_mode46_check);
  if (reg(R_V0) != 0) {
    reg(R_V0) = 0;
    goto done;
  }
  reg(R_A0) = reg(R_S4);
  reg(R_A1) = SKILL_A;
  KIT_CALL_NOADDR(2, eboot::player_skill_list_contains);
  if ((reg(R_V0) & 0xFF) == 1) {
    reg(R_V0) = 0;
    goto done;
  }
  reg(R_A0) = reg(R_S4);
  reg(R_A1) = SKILL_B;
  KIT_CALL_NOADDR(3, eboot::player_skill_list_contains);
  if ((reg(R_V0) & 0xFF) == 1) {
    reg(R_V0) = 0;
    goto done;
  }
  reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
  reg(R_A1) = FIRST_ITEM;
  KIT_CALL_NOADDR(4, eboot::pouch_count_item);
  reg(R_S0) = FIRST_ITEM;
  if (kit::as_signed(reg(R_V0)) <= 0) {
    reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
    reg(R_A1) = SECOND_ITEM;
    KIT_CALL_NOADDR(5, eboot::pouch_count_item);
    reg(R_S0) = SECOND_ITEM;
    if (kit::as_signed(reg(R_V0)) <= 0) goto random;
  }
take:
  RESAP_POUCH_TAKE(6);
  goto done;

  // The random pick: the slots whose item is set, of data kind 0 and class below 4, listed at +32
  // (s2 the slot, s1 the count, s0 the next free word); the motion seed modulo the count picks one.
  KIT_LABEL(0x09af4448);  // resident_a_take_random_pouch_item
random:
  reg(R_S2) = 0;
  reg(R_S1) = 0;
  reg(R_S0) = kit::add(reg(R_SP), CANDIDATES);
  while (reg(R_S2) < POUCH_SLOTS) {
    reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
    reg(R_A1) = reg(R_S2);
    KIT_CALL_NOADDR(7, eboot::pouch_slot_ptr);
    if (psp_load_u16(reg(R_V0)) != 0) {
      psp_store_u32(reg(R_S0), reg(R_V0));  // the slot, until its data says otherwise
      reg(R_A0) = psp_load_u32(ITEM_STORAGE_PTR);
      reg(R_A1) = reg(R_S2);
      KIT_CALL_NOADDR(8, eboot::pouch_slot_item_data);
      if (psp_load_u8(reg(R_V0) + ITEM_DATA_TABLE_KIND) == 0 &&
          psp_load_u8(reg(R_V0) + ITEM_DATA_TABLE_RARITY) < RANDOM_CLASS_LIMIT) {
        reg(R_S0) = kit::add(reg(R_S0), 4);
        reg(R_S1) = kit::add(reg(R_S1), 1);
      }
    }
    reg(R_S2) = kit::add(reg(R_S2), 1);
  }
  reg(R_V0) = 0;
  if (reg(R_S1) != 0) {
    kit::divu(psp_load_u16(reg(R_S5) + GAME_ACTOR_ACTION_SEED), reg(R_S1));
    reg(R_S0) = psp_load_u16(psp_load_u32(kit::add(reg(R_SP), CANDIDATES) + 4 * guest_regs.hi));
    goto take;
  }

  KIT_LABEL(0x09af4530);  // resident_a_take_pouch_item_exit
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09af4558 resident_a_return_taken_item: a1 = the class block (a0 unused). The item back to the
// player it came from, still in the table, with the report to the local player; the record
// cleared unless that player's slot is empty.
constexpr kit::frame_layout RESIDENT_A_RETURN_TAKEN_ITEM_FRAME{16, {{R_RA, 12}, {R_S1, 4}, {R_S0, 0}}};
KIT_BODY(resident_a_return_taken_item) {
  KIT_BEGIN(resident_a_return_taken_item);
  KIT_FRAME_OPEN(RESIDENT_A_RETURN_TAKEN_ITEM_FRAME);
  reg(R_S0) = reg(R_A1);
  if (psp_load_u16(follower_field(reg(R_S0), RESIDENT_ACTOR_P_TAKEN_ITEM_ID)) != RESIDENT_ACTOR_P_NO_ITEM) {
    reg(R_A0) = psp_load_u32(PLAYER_MANAGER_PTR);
    reg(R_A1) = psp_load_u16(psp_load_u32(follower_field(reg(R_S0), RESIDENT_ACTOR_P_TAKEN_FROM_PLAYER)) + PLAYER_CHARACTER_PLAYER_INDEX);
    KIT_CALL_NOADDR(1, eboot::player_table_get);
    if (reg(R_V0) != 0) {
      reg(R_A0) = reg(R_V0);
      reg(R_A1) = psp_load_u16(follower_field(reg(R_S0), RESIDENT_ACTOR_P_TAKEN_ITEM_ID));
      reg(R_A2) = kit::sext16(kit::neg(kit::sext16(psp_load_u16(follower_field(reg(R_S0), RESIDENT_ACTOR_P_TAKEN_ITEM_COUNT)))) & 0xFFFF);
      reg(R_A3) = 0;
      KIT_CALL_NOADDR(2, eboot::item_give_local);
      reg(R_S1) = reg(R_V0) & 0xFFFF;
      if (psp_load_u16(psp_load_u32(follower_field(reg(R_S0), RESIDENT_ACTOR_P_TAKEN_FROM_PLAYER)) + PLAYER_CHARACTER_PLAYER_INDEX) ==
          psp_load_u8(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_PLAYER_INDEX)) {
        reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);
        if (reg(R_S1) == GIVE_FULL) {
          reg(R_A1) = 1;
          reg(R_A2) = 3;
          reg(R_A3) = kit::sext16(psp_load_u16(follower_field(reg(R_S0), RESIDENT_ACTOR_P_TAKEN_ITEM_ID)));
        } else if (reg(R_S1) <= 2) {
          reg(R_A1) = 1;
          reg(R_A2) = 7;
          reg(R_A3) = kit::sext16(psp_load_u16(follower_field(reg(R_S0), RESIDENT_ACTOR_P_TAKEN_ITEM_ID)));
        } else {
          reg(R_A1) = 0;
          reg(R_A2) = 12;
          reg(R_A3) = 0;
        }
        KIT_CALL_NOADDR(3, eboot::ui_request_push);
      }
      psp_store_u16(follower_field(reg(R_S0), RESIDENT_ACTOR_P_TAKEN_ITEM_ID), RESIDENT_ACTOR_P_NO_ITEM);
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09af4050 resident_a_list_taken_item: a0 = actor. The held item to the state's item list; the
// record kept.
constexpr kit::frame_layout RESIDENT_A_LIST_TAKEN_ITEM_FRAME{16, {{R_RA, 12}}};
KIT_BODY(resident_a_list_taken_item) {
  KIT_BEGIN(resident_a_list_taken_item);
  KIT_FRAME_OPEN(RESIDENT_A_LIST_TAKEN_ITEM_FRAME);
  if (psp_load_u16(reg(R_A0) + RESIDENT_ACTOR_P_TAKEN_ITEM_ID) != RESIDENT_ACTOR_P_NO_ITEM) {
    reg(R_A1) = psp_load_u16(reg(R_A0) + RESIDENT_ACTOR_P_TAKEN_ITEM_ID);
    reg(R_A2) = kit::sext16(psp_load_u16(reg(R_A0) + RESIDENT_ACTOR_P_TAKEN_ITEM_COUNT));
    reg(R_A0) = psp_load_u32(PLAY_STATE_PTR);
    KIT_CALL_NOADDR(1, eboot::quest_box_subtract);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_task
