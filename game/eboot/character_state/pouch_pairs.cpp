// Moving units of a pouch item into a character's four item pairs, within the room that the
// state object's limit and count entries leave for the item.
#include "game/kit/prelude.h"

#include "game/eboot/character_state/player_character.h"
#include "game_records/eboot/globals.h"

namespace game::eboot {

using kit::reg;

namespace {

constexpr u32 ITEM_PAIRS = 1346;   // 4 x {u16 item id, s16 count}
constexpr u32 ITEM_PAIR_COUNT = 4;
constexpr u32 LIMIT_ENTRIES = 2;
constexpr u32 LOCAL_PAIRS_FORM = 1;

u32 pair(u32 character, u32 i) { return character + ITEM_PAIRS + 4 * i; }

}  // namespace

// 0x088d7904 pouch_item_move_to_pairs
// Across the calls: s0 the character, s1 the item, s2 the count (s16), s3 the room, s4 the limit
// entry and then the pair found, s5 the units moved. 0x088d7938 reads one limit entry,
// 0x088d79d0 and 0x088d7a48 search the pairs for a free one and for the item's, 0x088d7ab4
// returns v0.
constexpr kit::frame_layout POUCH_ITEM_MOVE_TO_PAIRS_FRAME{
    32, {{R_S0, 0}, {R_S1, 4}, {R_S2, 8}, {R_S3, 12}, {R_S4, 16}, {R_S5, 20}, {R_RA, 24}}};
KIT_ENTRIES(pouch_item_move_to_pairs, inner(0x088d7938), inner(0x088d79d0), inner(0x088d7a48),
            inner(0x088d7ab4));
KIT_BODY(pouch_item_move_to_pairs) {
  KIT_BEGIN(pouch_item_move_to_pairs);
  KIT_FRAME_OPEN(POUCH_ITEM_MOVE_TO_PAIRS_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1) & 0xFFFF;
  reg(R_S2) = kit::sext16(reg(R_A2));
  reg(R_S3) = 0;
  reg(R_S4) = 0;
  KIT_LABEL(0x088d7938);  // one limit entry
  for (; reg(R_S4) < LIMIT_ENTRIES; reg(R_S4) += 1) {
    reg(R_A0) = psp_load_u32(PLAY_STATE_PTR);
    reg(R_A1) = reg(R_S1);
    reg(R_A2) = reg(R_S4);
    KIT_CALL_NOADDR(1, slot8_entry_value_if_id);
    reg(R_S5) = kit::sext16(reg(R_V0));   // the limit across the count query
    if (kit::as_signed(reg(R_S5)) < 0) continue;
    reg(R_A0) = psp_load_u32(PLAY_STATE_PTR);
    reg(R_A1) = reg(R_S1);
    KIT_CALL_NOADDR(2, entry_item_amount_get);
    {
      const u32 d = kit::sext16(reg(R_S5) - kit::sext16(reg(R_V0)));
      if (kit::slt(reg(R_S3), d)) reg(R_S3) = d;
    }
  }
  reg(R_V0) = 0;
  if (kit::as_signed(reg(R_S3)) < 1) goto done;
  reg(R_A0) = psp_load_u32(PLAY_STATE_PTR);
  reg(R_A1) = reg(R_S1);
  reg(R_A2) = LOCAL_PAIRS_FORM;
  KIT_CALL_NOADDR(3, lookup_id_in_four_pairs);
  reg(R_S5) = kit::slt(reg(R_S2), reg(R_S3)) ? reg(R_S2) : reg(R_S3);   // count, or the room
  if (kit::sext16(reg(R_V0)) != 0) goto add_to_held;
  KIT_LABEL(0x088d79d0);  // a free pair
  for (reg(R_S4) = 0; reg(R_S4) < ITEM_PAIR_COUNT; reg(R_S4) += 1) {
    if (psp_load_u16(pair(reg(R_S0), reg(R_S4))) != 0) continue;
    psp_store_u16(pair(reg(R_S0), reg(R_S4)), reg(R_S1));
    psp_store_u16(pair(reg(R_S0), reg(R_S4)) + 2, kit::sext8(reg(R_S5)) & 0xFFFF);
    goto take;
  }
  goto unchanged;
add_to_held:
  reg(R_S4) = 0;
  KIT_LABEL(0x088d7a48);  // the pair holding the item
  for (; reg(R_S4) < ITEM_PAIR_COUNT; reg(R_S4) += 1) {
    if (psp_load_u16(pair(reg(R_S0), reg(R_S4))) != reg(R_S1)) continue;
    {
      const u32 at = pair(reg(R_S0), reg(R_S4)) + 2;
      psp_store_u16(at, (kit::sext16(psp_load_u16(at)) + kit::sext8(reg(R_S5))) & 0xFFFF);
    }
    goto take;
  }
unchanged:
  reg(R_V0) = reg(R_S2) & 0xFFFF;
  goto done;
take:
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = reg(R_S1);
  reg(R_A2) = kit::neg(reg(R_S5));
  reg(R_A3) = 0;
  KIT_CALL_NOADDR(4, item_give_local);
  reg(R_V0) = reg(R_S5) & 0xFFFF;
done:
  KIT_LABEL(0x088d7ab4);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::eboot
