// The village characters' appearance: which parts of the model are drawn and the colours of some
// materials, from the character's part colour table, and for kind 3 from its colour index or, for
// the avatars of lobby members, from the member's record, the lobby's appearance set and the
// member's state. Guest thread of the lobby task only (the character's appearance step).
#include "game/kit/prelude.h"

#include "kit_gen/lobby_task.h"

#include "game/kit/split_frame_close.h"

#include "game_records/eboot/model_data_block.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/lobby_character.h"
#include "game_records/eboot/roster_record.h"
#include "game_records/lobby_task/lobby_route_record.h"
#include "game_records/lobby_task/globals.h"

namespace game::lobby_task {
namespace {

constexpr u32 PARTS = 32;
constexpr u32 KIND_3 = 3;
constexpr u32 MEMBER_AVATAR = 32;
constexpr u32 END_MARK = 0xFF;
constexpr u32 OWN_COLOUR_ACTION_A = 171, OWN_COLOUR_ACTION_B = 172;
constexpr u32 STATE_VARIANT_SHOWN = 2;
constexpr u32 VARIANT_PART_FLAG = 14;

// The frame (48 bytes): s0..s5 at +4..+24, ra at +28; the colour words at +32 and +36.
constexpr u32 FRAME = 48, COLOUR_SLOT_A = 32, COLOUR_SLOT_B = 36;

// The appearance sets: the part shown and the alphas of positions 5..8 of part 1.
struct AppearanceSet {
  u32 part;
  u8 alpha[4];
};
constexpr AppearanceSet APPEARANCE_SETS[3] = {{2, {0, 0, 0, 255}}, {4, {0, 0, 255, 0}}, {5, {0, 255, 255, 255}}};

u32 character() { return reg(R_S0); }
u32 model_data() { return psp_load_u32(character() + LOBBY_CHARACTER_MODEL); }
u32 materials() { return psp_load_u32(character() + LOBBY_CHARACTER_MODEL + 8); }
void show_part(u32 part) { psp_store_u8(kit::add(character() + LOBBY_CHARACTER_PART_FLAGS, part), 1); }
// The MaterialRecord of the index byte at the list address.
u32 material(u32 index_byte) { return kit::add(materials(), kit::mul(psp_load_u8(index_byte), 16)); }

// Colour entry K into a MaterialRecord: +8 = K[0] (+ extra), +0..+2 = K[1..3], +3 = 255.
void colour_entry_into(u32 record, u32 index, u32 extra) {
  const u32 k = COLOUR_ENTRIES + 4 * index;
  psp_store_u8(record + 8, kit::add(psp_load_u8(k), extra));
  psp_store_u8(record + 0, psp_load_u8(k + 1));
  psp_store_u8(record + 1, psp_load_u8(k + 2));
  psp_store_u8(record + 2, psp_load_u8(k + 3));
  psp_store_u8(record + 3, 255);
}

}  // namespace

// 0x09aba240 lobby_char_apply_appearance: a0 = the LobbyCharacter, a1 = a new PartColourTable or
// 0. s0 = the character, s1 = the table, s2 = the entry, s3 = the part (the position in the
// material loops), s4 = the entry index (the count of the material loops), s5 = the replacement
// (the index list, the member record).
constexpr kit::frame_layout LOBBY_CHAR_APPLY_APPEARANCE_FRAME{
    FRAME, {{R_RA, 28}, {R_S5, 24}, {R_S4, 20}, {R_S3, 16}, {R_S2, 12}, {R_S1, 8}, {R_S0, 4}}};
KIT_ENTRIES(lobby_char_apply_appearance, inner(0x09aba274), inner(0x09aba2c4), inner(0x09aba318), inner(0x09aba364),
            inner(0x09aba368), inner(0x09aba37c), inner(0x09aba380), inner(0x09aba398), inner(0x09aba460),
            inner(0x09aba670), inner(0x09aba674), inner(0x09aba688), inner(0x09aba6e0), inner(0x09aba744),
            inner(0x09aba954), inner(0x09aba958), inner(0x09aba96c), inner(0x09aba9bc), inner(0x09aba9c0),
            inner(0x09abac3c), inner(0x09abac78), inner(0x09abacd0), inner(0x09abacd4));
KIT_BODY(lobby_char_apply_appearance) {
  KIT_BEGIN(lobby_char_apply_appearance);
  KIT_FRAME_OPEN(LOBBY_CHAR_APPLY_APPEARANCE_FRAME);
  reg(R_S0) = reg(R_A0);
  if (reg(R_A1) != 0) {
    psp_store_u32(character() + LOBBY_CHARACTER_PART_COLOURS, reg(R_A1));
    reg(R_T0) = 0;
    KIT_LABEL(0x09aba274);  // the flags cleared eight a pass: t0 = the first of them
    while (reg(R_T0) < PARTS) {
      for (u32 i = 0; i < 8; ++i) psp_store_u8(kit::add(character() + LOBBY_CHARACTER_PART_FLAGS, reg(R_T0) + i), 0);
      reg(R_T0) = kit::add(reg(R_T0), 8);
    }
  }
  reg(R_S1) = psp_load_u32(character() + LOBBY_CHARACTER_PART_COLOURS);
  reg(R_S2) = psp_load_u32(reg(R_S1) + 4);
  reg(R_S4) = 0;
  reg(R_S3) = 0;
  if (psp_load_u16(model_data() + MODEL_DATA_BLOCK_PARTS) == 0) goto kind_step;
  KIT_LABEL(0x09aba2c4);  // part s3 against entry s2
part:
  if (reg(R_S3) != kit::sext16(psp_load_u16(reg(R_S2)))) goto next_part;
  show_part(reg(R_S3));
  if (kit::sext16(psp_load_u16(reg(R_S2) + 2)) == 0) goto next_part;
  KIT_CALL_NOADDR_WITH(1, eboot::model_record_byte16, model_data(), reg(R_S3));
  reg(R_A3) = reg(R_V0);  // the count, kept across the list's call in the frame
  psp_store_u32(reg(R_SP) + COLOUR_SLOT_A, reg(R_A3));
  KIT_CALL_NOADDR_WITH(2, eboot::model_part_slot_ptr, model_data(), reg(R_S3), 0);
  reg(R_T0) = reg(R_V0);                          // the index list
  reg(R_T1) = psp_load_u32(reg(R_S2) + 4);        // the replacement
  reg(R_T2) = 0;                                  // the position
  reg(R_T3) = 0;                                  // the replacements made
  reg(R_A3) = psp_load_u32(reg(R_SP) + COLOUR_SLOT_A);
  KIT_LABEL(0x09aba318);  // position t2
  while (kit::slt(reg(R_T2), reg(R_A3))) {
    if (kit::sext16(psp_load_u16(reg(R_T1))) == reg(R_T2)) {
      psp_store_u32(material(kit::add(reg(R_T0), reg(R_T2))), psp_load_u32(reg(R_T1) + 4));
      reg(R_T3) = kit::add(reg(R_T3), 1);
      if (reg(R_T3) == kit::sext16(psp_load_u16(reg(R_S2) + 2))) break;
      reg(R_T1) = kit::add(reg(R_T1), 8);
    }
    reg(R_T2) = kit::add(reg(R_T2), 1);
  }
  KIT_LABEL(0x09aba364);  // the entry done
  reg(R_S4) = kit::add(reg(R_S4), 1);
  if (reg(R_S4) == kit::sext16(psp_load_u16(reg(R_S1)))) goto kind_step;
  KIT_LABEL(0x09aba368);
  reg(R_S2) = kit::add(reg(R_S2), 8);
  KIT_LABEL(0x09aba37c);  // the next part
next_part:
  reg(R_S3) = kit::add(reg(R_S3), 1);
  KIT_LABEL(0x09aba380);
  if (kit::slt(reg(R_S3), psp_load_u16(model_data() + MODEL_DATA_BLOCK_PARTS))) goto part;
kind_step:
  reg(R_A0) = psp_load_u8(character() + LOBBY_CHARACTER_KIND);
  KIT_LABEL(0x09aba398);  // a0 = the kind
  if (reg(R_A0) != KIND_3) goto done;
  if (psp_load_u8(character() + LOBBY_CHARACTER_LABEL_KIND) != MEMBER_AVATAR) goto others;
  // A member's avatar: the MemberRecord of its slot (a RosterRecord of GameState's saved records).
  reg(R_S5) = kit::add(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_SAVED_RECORDS,
                       kit::mul(psp_load_u16(character() + LOBBY_CHARACTER_RECORD), ROSTER_RECORD_SIZE));
  reg(R_V1) = psp_load_u32(psp_load_u32(character() + LOBBY_CHARACTER_ROUTE_TABLE) + LOBBY_ROUTE_RECORD_ACTION);
  reg(R_S4) = reg(R_V1) == OWN_COLOUR_ACTION_A || reg(R_V1) == OWN_COLOUR_ACTION_B
                  ? psp_load_u8(character() + LOBBY_CHARACTER_COLOUR_INDEX)
                  : psp_load_u8(reg(R_S5) + ROSTER_RECORD_TYPE);  // the member's colour index
  psp_store_u32(reg(R_SP) + COLOUR_SLOT_B, reg(R_S4));
  if (reg(R_V1) == OWN_COLOUR_ACTION_A || reg(R_V1) == OWN_COLOUR_ACTION_B) {
    KIT_LABEL(0x09aba460);  // part 1 in the character's colour
    KIT_CALL_NOADDR_WITH(3, eboot::model_record_byte16, model_data(), 1);
  } else {
    KIT_LABEL(0x09aba6e0);  // part 1 in the member's colour
    KIT_CALL_NOADDR_WITH(4, eboot::model_record_byte16, model_data(), 1);
  }
  reg(R_S4) = reg(R_V0);
  KIT_CALL_NOADDR_WITH(5, eboot::model_part_slot_ptr, model_data(), 1, 0);
  reg(R_S2) = reg(R_V0);  // part 1's index list
  reg(R_S3) = 0;
  KIT_LABEL(0x09aba744);  // eight positions a pass
  while (kit::slt(kit::add(reg(R_S3), 8), reg(R_S4))) {
    for (u32 i = 0; i < 8; ++i) {
      colour_entry_into(material(kit::add(reg(R_S2), kit::add(reg(R_S3), i))), psp_load_u32(reg(R_SP) + COLOUR_SLOT_B), 0);
    }
    reg(R_S3) = kit::add(reg(R_S3), 8);
  }
  KIT_LABEL(0x09aba670, 0x09aba954);  // the rest one at a time
  reg(R_AT) = kit::slt(reg(R_S3), reg(R_S4));
  KIT_LABEL(0x09aba674, 0x09aba958);
  if (reg(R_AT) != 0) {
    KIT_LABEL(0x09aba688, 0x09aba96c);  // position s3
    do {
      colour_entry_into(material(kit::add(reg(R_S2), reg(R_S3))), psp_load_u32(reg(R_SP) + COLOUR_SLOT_B), 0);
      reg(R_S3) = kit::add(reg(R_S3), 1);
    } while (kit::slt(reg(R_S3), reg(R_S4)));
  }
  KIT_LABEL(0x09aba9bc);  // the appearance set
  reg(R_V1) = psp_load_u8(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_LOOK_VARIANT);
  KIT_LABEL(0x09aba9c0);
  if (reg(R_V1) < 3) {
    show_part(APPEARANCE_SETS[reg(R_V1)].part);
    for (u32 i = 0; i < 4; ++i) psp_store_u8(material(reg(R_S2) + 5 + i) + 3, APPEARANCE_SETS[reg(R_V1)].alpha[i]);
  }
  reg(R_A0) = psp_load_u32(RANK_SKIP_OBJECT_PTR);
  reg(R_A1) = psp_load_u16(character() + LOBBY_CHARACTER_RECORD);
  KIT_CALL_NOADDR(6, game_sub::roster_visitor_slot_spot_get);
  if (reg(R_V0) == STATE_VARIANT_SHOWN) {
    show_part(VARIANT_PART_FLAG);
    goto done;
  }
  if (reg(R_V0) == 0 || reg(R_V0) == 1 || reg(R_V0) == 3 || reg(R_V0) == 5) goto done;
  if (psp_load_u8(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_LOOK_VARIANT) == 2) {
    reg(R_S3) = psp_load_u8(reg(R_S5) + ROSTER_RECORD_VALUE_44) == 1 ? 12 : 13;
  } else {
    reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
    reg(R_A1) = reg(R_S5);
    KIT_CALL_NOADDR(7, eboot::unit_stat_a_rank);
    reg(R_S3) = kit::add(psp_load_u8(reg(R_S5) + ROSTER_RECORD_VALUE_44) == 1 ? 6 : 9, reg(R_V0));
  }
  show_part(reg(R_S3));
  KIT_CALL_NOADDR_WITH(8, eboot::model_part_slot_ptr, model_data(), reg(R_S3), 0);
  reg(R_S2) = reg(R_V0);
  reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
  reg(R_A1) = reg(R_S5);
  reg(R_A2) = psp_load_u8(reg(R_S2) + 1);
  KIT_CALL_NOADDR(9, eboot::unit_flag_class);
  reg(R_S4) = reg(R_V0);
  reg(R_A0) = reg(R_SP) + COLOUR_SLOT_A;
  reg(R_A1) = psp_load_u32(GAME_STATE_PTR);
  reg(R_A2) = reg(R_S4);
  KIT_CALL_NOADDR(10, eboot::unit_float_table_get);
  psp_store_u32(material(reg(R_S2) + 1), psp_load_u32(reg(R_SP) + COLOUR_SLOT_A));
  reg(R_A0) = reg(R_SP) + COLOUR_SLOT_B;
  reg(R_A1) = psp_load_u32(GAME_STATE_PTR);
  reg(R_A2) = reg(R_S4);
  KIT_CALL_NOADDR(11, eboot::unit_float_table_get);
  psp_store_u32(material(reg(R_S2) + 1) + 4, psp_load_u32(reg(R_SP) + COLOUR_SLOT_B));
  goto done;
others:
  // The other kind-3 characters: part 0's listed positions in the colour of the colour index.
  KIT_CALL_NOADDR_WITH(12, eboot::model_part_slot_ptr, model_data(), 0, 0);
  reg(R_S2) = reg(R_V0);
  reg(R_S3) = PART0_POSITIONS;
  KIT_LABEL(0x09abac3c);  // position byte s3
  while (psp_load_u8(reg(R_S3)) != END_MARK) {
    colour_entry_into(material(kit::add(reg(R_S2), psp_load_u8(reg(R_S3)))),
                      psp_load_u8(character() + LOBBY_CHARACTER_COLOUR_INDEX), 5);
    KIT_LABEL(0x09abac78);  // the next position byte
    reg(R_S3) = kit::add(reg(R_S3), 1);
  }
done:
  KIT_LABEL(0x09abacd0);  // the return
  KIT_FRAME_RELOAD_RA();
  KIT_LABEL(0x09abacd4);
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::lobby_task
