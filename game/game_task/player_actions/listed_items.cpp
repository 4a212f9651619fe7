// The listed pouch items: 31 item ids that change how some of the character's actions run. The
// local player's pouch is scanned for one, the character keeps the one it carries in +4410, and
// skill 95 or three of the items raise the launch arc's thresholds. Main thread only.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game/game_task/player_actions/player_draw.h"
#include "game_records/eboot/item_stack.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/player_character.h"

namespace game::game_task {
namespace {

constexpr u32 LISTED_FRAME = 16;
constexpr u32 NO_LISTED_ITEM = 0xFFFF;
constexpr u32 POUCH_SLOTS_SCANNED = 24;   // slots 0..23; slot 24 is never looked at
constexpr u32 REFRESH_MARK = 4;           // +4408 after every refresh
constexpr u32 SKILL_LIGHT_LANDING = 95;

bool listed_item(u32 id) {
  return (id >= 1116 && id <= 1139) || id == 874 || (id >= 876 && id <= 881);
}

}  // namespace

// 0x09a99fd0 player_pouch_find_listed_item: a0 = character; v0 = the listed item of the highest
// of slots 0-23 with a non-zero count, or 0xFFFF (always for a character not the local player's).
// 0x09a9a014 is the slot loop's head (s1 = slot, s2 = the result so far).
constexpr kit::frame_layout PLAYER_POUCH_FIND_LISTED_ITEM_FRAME{
    LISTED_FRAME, {{R_RA, 12}, {R_S2, 8}, {R_S1, 4}, {R_S0, 0}}};
KIT_ENTRIES(player_pouch_find_listed_item, inner(0x09a9a014));
KIT_BODY(player_pouch_find_listed_item) {
  KIT_BEGIN(player_pouch_find_listed_item);
  KIT_FRAME_OPEN(PLAYER_POUCH_FIND_LISTED_ITEM_FRAME);
  if (!pc_is_local(reg(R_A0))) {
    reg(R_S2) = NO_LISTED_ITEM;
  } else {
    reg(R_S2) = NO_LISTED_ITEM;
    reg(R_S1) = 0;
    for (;;) {
      KIT_LABEL(0x09a9a014);
      reg(R_S0) = kit::sext16(reg(R_S1));
      reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
      reg(R_A1) = reg(R_S0);
      KIT_CALL_NOADDR(1, eboot::pouch_slot_ptr);
      if (psp_load_u16(reg(R_V0) + ITEM_STACK_COUNT) != 0) {
        reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
        reg(R_A1) = reg(R_S0);
        KIT_CALL_NOADDR(2, eboot::pouch_slot_ptr);
        if (listed_item(psp_load_u16(reg(R_V0) + ITEM_STACK_ITEM))) {
          reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
          reg(R_A1) = reg(R_S0);
          KIT_CALL_NOADDR(3, eboot::pouch_slot_ptr);
          reg(R_S2) = psp_load_u16(reg(R_V0));
        }
      }
      reg(R_S1) = kit::sext16(reg(R_S1) + 1);
      if (!kit::slt(reg(R_S1), POUCH_SLOTS_SCANNED)) break;
    }
  }
  reg(R_V0) = reg(R_S2);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a99ed8 player_listed_item_refresh: a0 = character. The local player's character keeps the
// listed item its pouch holds in +4410 (0 when none), except during actions 5/10 to 5/13; every
// character's +4408 becomes 4.
constexpr kit::frame_layout PLAYER_LISTED_ITEM_REFRESH_FRAME{LISTED_FRAME, {{R_RA, 12}, {R_S0, 8}}};
KIT_BODY(player_listed_item_refresh) {
  KIT_BEGIN(player_listed_item_refresh);
  KIT_FRAME_OPEN(PLAYER_LISTED_ITEM_REFRESH_FRAME);
  reg(R_S0) = reg(R_A0);
  if (pc_is_local(reg(R_S0))) {
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = 5;
    reg(R_A2) = 10;
    KIT_CALL_NOADDR(1, eboot::actor_byte_pair_equals);
    if ((reg(R_V0) & 0xFF) != 0) goto mark;
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = 5;
    reg(R_A2) = 11;
    KIT_CALL_NOADDR(2, eboot::actor_byte_pair_equals);
    if ((reg(R_V0) & 0xFF) != 0) goto mark;
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = 5;
    reg(R_A2) = 12;
    KIT_CALL_NOADDR(3, eboot::actor_byte_pair_equals);
    if ((reg(R_V0) & 0xFF) != 0) goto mark;
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = 5;
    reg(R_A2) = 13;
    KIT_CALL_NOADDR(4, eboot::actor_byte_pair_equals);
    if ((reg(R_V0) & 0xFF) != 0) goto mark;
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(5, player_pouch_find_listed_item);
    if ((reg(R_V0) & 0xFFFF) == NO_LISTED_ITEM) {
      psp_store_u16(reg(R_S0) + PLAYER_CHARACTER_LISTED_ITEM, 0);
      goto mark;
    }
    reg(R_A1) = reg(R_V0) & 0xFFFF;
    reg(R_A0) = psp_load_u32(ITEM_STORAGE_PTR);
    KIT_CALL_NOADDR(6, eboot::game_state_leaf_13384);
    psp_store_u16(reg(R_S0) + PLAYER_CHARACTER_LISTED_ITEM, reg(R_V0) == 0xFFFFFFFFu ? 0 : reg(R_V0) & 0xFFFF);
  }
mark:
  psp_store_u16(reg(R_S0) + PLAYER_CHARACTER_REQUEST, REFRESH_MARK);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a9a870 player_has_skill95_or_listed_item: a0 = character; v0 = 1 with skill 95 or while
// it carries the listed item 1139, 1138 or 878, else 0.
constexpr kit::frame_layout PLAYER_HAS_SKILL95_OR_LISTED_ITEM_FRAME{LISTED_FRAME, {{R_RA, 12}, {R_S0, 8}}};
KIT_BODY(player_has_skill95_or_listed_item) {
  KIT_BEGIN(player_has_skill95_or_listed_item);
  KIT_FRAME_OPEN(PLAYER_HAS_SKILL95_OR_LISTED_ITEM_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_A1) = SKILL_LIGHT_LANDING;
  KIT_CALL_NOADDR(1, eboot::player_skill_list_contains);
  if ((reg(R_V0) & 0xFF) == 1) {
    reg(R_V0) = 1;
  } else {
    const u32 item = psp_load_u16(reg(R_S0) + PLAYER_CHARACTER_LISTED_ITEM);
    reg(R_V0) = item == 1139 || item == 1138 || item == 878 ? 1 : 0;
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_task
