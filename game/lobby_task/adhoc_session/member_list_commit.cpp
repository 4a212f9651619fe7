// The confirmed choice of the member list carried out: in the take-in view the price is paid, the
// member hired into the roster or placed, logged with the date and removed from its source; in
// the placed view a roster member is dismissed, or a placed member is taken out (back into the
// held member when it is the one recorded). Game thread, inside the lobby's frame.
#include "game/kit/prelude.h"

#include "kit_gen/lobby_task.h"

#include "game/lobby_task/adhoc_session/exchange_record.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/learnt_ability_mask.h"
#include "game_records/eboot/roster_record.h"
#include "game_records/lobby_task/globals.h"
#include "game_records/lobby_task/member_list_entry.h"
#include "game_records/lobby_task/member_list_menu.h"

namespace game::lobby_task {

using kit::reg;

namespace {

constexpr u32 TAKE_IN_VIEW = 0, PLACED_VIEW = 1, ROSTER_SLOTS = 13, IDENTITY_SIZE = 16;
constexpr u32 ROSTER_MODE_FLAG = 93, PRICES_FLAG = 37, TAKEN_FROM_HELD_FLAG = 48;
constexpr u32 EVENT_PLACED = 2, EVENT_HIRED = 3, RECORDED_SOURCE = 1, NONE_RECORDED = 0xFF;
constexpr u32 FIRST_SLOTS_STATUS = 8, OTHER_SLOTS_STATUS = 4, FIRST_SLOTS = 3;
constexpr u32 OLD_CHARACTER = 7;
constexpr u32 SOUND_DONE = 8;

u32 menu() { return reg(R_S0); }
u32 byte_of(u32 offset) { return psp_load_u8(menu() + offset); }
u32 state() { return psp_load_u32(GAME_STATE_PTR); }
u32 member() {
  return kit::add(menu() + MEMBER_LIST_MENU_ENTRIES,
                  kit::mul(MEMBER_LIST_ENTRY_SIZE, byte_of(MEMBER_LIST_MENU_LIST_CURSOR))) +
         MEMBER_LIST_ENTRY_MEMBER;
}
u32 roster_slot(u32 s) { return kit::add(state() + GAME_STATE_SAVED_RECORDS, kit::mul(ROSTER_RECORD_SIZE, s)); }
u32 identity_byte() { return psp_load_u8(member() + ROSTER_RECORD_NAME_NUMBER); }

}  // namespace

// 0x09af04c0 member_list_commit: a0 the MemberListMenu. Inside: 0x09af057c the roster slot search,
// 0x09af0698 the placed list, 0x09af06c4 the take-in's common finish, 0x09af073c the placed view,
// 0x09af0a30 and 0x09af0a5c the last copy loops of the take-back, 0x09af0a7c the removal from the
// placed list, 0x09af0a8c and 0x09af0a90 the exit. A 48-byte frame: s0 (the menu) +16, s1 (the
// slot) +20, s2 (roster mode) +24, s3 (the character found) +28, ra +32.
constexpr kit::frame_layout MEMBER_LIST_COMMIT_FRAME{
    48, {{R_S0, 16}, {R_S1, 20}, {R_S2, 24}, {R_S3, 28}, {R_RA, 32}}};
KIT_ENTRIES(member_list_commit, inner(0x09af057c), inner(0x09af0698), inner(0x09af06c4), inner(0x09af073c),
            inner(0x09af0a30), inner(0x09af0a5c), inner(0x09af0a7c), resume(0x09af0a8c), inner(0x09af0a90));
KIT_BODY(member_list_commit) {
  KIT_BEGIN(member_list_commit);
  KIT_FRAME_OPEN(MEMBER_LIST_COMMIT_FRAME);
  reg(R_S0) = reg(R_A0);
  if (kit::sext8(byte_of(MEMBER_LIST_MENU_VIEW)) == PLACED_VIEW) goto placed_view;
  if (kit::sext8(byte_of(MEMBER_LIST_MENU_VIEW)) != TAKE_IN_VIEW) goto leave;

  // The take-in view: the price is paid (the money never goes below 0).
  KIT_CALL_NOADDR_WITH(1, lobby_menu_sound, psp_load_u32(LOBBY_OBJECT_PTR), SOUND_DONE);
  reg(R_A0) = state();
  reg(R_A1) = kit::neg(psp_load_u32(member() - MEMBER_LIST_ENTRY_MEMBER + MEMBER_LIST_ENTRY_PRICE));
  KIT_CALL_NOADDR(2, eboot::balance_add_clamped);
  reg(R_S2) = 0;
  if (byte_of(MEMBER_LIST_MENU_SOURCE) == 0) {
    KIT_CALL_NOADDR_WITH(3, eboot::progress_flag_test, state(), ROSTER_MODE_FLAG);
    if ((reg(R_V0) & 0xFF) == 1) reg(R_S2) = 1;
  }
  if (reg(R_S2) == 0) goto placed_list;

  // Hired into the first free slot of the member roster; with none free the member is lost but
  // the hire is still paid and logged.
  reg(R_S1) = 0;
  KIT_LABEL(0x09af057c);
  while (reg(R_S1) < ROSTER_SLOTS && psp_load_u8(roster_slot(reg(R_S1)) + ROSTER_RECORD_STATE) != 0)
    reg(R_S1) = kit::add(reg(R_S1), 1);
  if (reg(R_S1) < ROSTER_SLOTS) {
    reg(R_A0) = roster_slot(reg(R_S1));
    reg(R_A1) = member();
    KIT_CALL_NOADDR(4, exchange_record_assign);
    psp_store_u8(roster_slot(reg(R_S1)) + ROSTER_RECORD_STATE,
                 reg(R_S1) < FIRST_SLOTS ? FIRST_SLOTS_STATUS : OTHER_SLOTS_STATUS);
    psp_store_u16(roster_slot(reg(R_S1)) + ROSTER_RECORD_DRAWN_ID, 0);
    psp_store_u8(kit::add(state() + GAME_STATE_RECORD_MARKS, reg(R_S1)), 0);
    reg(R_A0) = psp_load_u32(GAME_SUB_RECORDS_PTR);
    reg(R_A1) = member();
    KIT_CALL_NOADDR(5, game_sub::partner_ranking_enter);
    KIT_CALL_NOADDR_WITH(6, game_sub::partner_summary_rebuild, psp_load_u32(GAME_SUB_RECORDS_PTR));
  }
  KIT_CALL_NOADDR_WITH(7, eboot::stamp_local_time, state(), EVENT_HIRED, identity_byte());
  goto finish;

placed_list:
  KIT_LABEL(0x09af0698);
  reg(R_A0) = psp_load_u32(RANK_SKIP_OBJECT_PTR);
  reg(R_A1) = member();
  reg(R_A2) = byte_of(MEMBER_LIST_MENU_SOURCE);
  KIT_CALL_NOADDR(8, game_sub::roster_member_add);
  KIT_CALL_NOADDR_WITH(9, eboot::stamp_local_time, state(), EVENT_PLACED, identity_byte());

finish:
  KIT_LABEL(0x09af06c4);  // a member taken from the held member is recorded by its identity
  if (byte_of(MEMBER_LIST_MENU_SOURCE) == RECORDED_SOURCE) {
    psp_store_u8(menu() + MEMBER_LIST_MENU_RECORDED_ID, identity_byte());
    reg(R_A0) = menu() + MEMBER_LIST_MENU_RECORDED_IDENTITY;
    reg(R_A1) = member() + ROSTER_RECORD_IDENTITY;
    reg(R_A2) = IDENTITY_SIZE;
    KIT_CALL_NOADDR(10, eboot::memcpy);
    KIT_CALL_NOADDR_WITH(11, eboot::progress_flag_clear, state(), TAKEN_FROM_HELD_FLAG);
  }
  reg(R_A0) = menu();
  reg(R_A1) = kit::sext8(byte_of(MEMBER_LIST_MENU_LIST_CURSOR));
  reg(R_A2) = byte_of(MEMBER_LIST_MENU_SOURCE);
  KIT_CALL_NOADDR(12, exchange_list_a_remove);
  KIT_CALL_NOADDR_WITH(13, eboot::progress_flag_test, state(), PRICES_FLAG);
  if ((reg(R_V0) & 0xFF) == 0) {
    KIT_CALL_NOADDR_WITH(14, eboot::progress_flag_set, state(), PRICES_FLAG);
  }
  goto leave;

placed_view:
  KIT_LABEL(0x09af073c);
  KIT_CALL_NOADDR_WITH(15, lobby_menu_sound, psp_load_u32(LOBBY_OBJECT_PTR), SOUND_DONE);
  reg(R_S2) = 0;
  if (byte_of(MEMBER_LIST_MENU_SOURCE) == 0) {
    KIT_CALL_NOADDR_WITH(16, eboot::progress_flag_test, state(), ROSTER_MODE_FLAG);
    if ((reg(R_V0) & 0xFF) == 1) reg(R_S2) = 1;
  }
  if (reg(R_S2) != 0) {
    // Roster mode dismisses the slot chosen by page and cursor, whatever it holds.
    reg(R_S1) = kit::add(psp_load_u8(kit::add(MEMBER_ROSTER_PAGE_DISMISS_SLOTS,
                                              kit::sext8(byte_of(MEMBER_LIST_MENU_ROSTER_PAGE)))),
                         byte_of(MEMBER_LIST_MENU_LIST_CURSOR)) & 0xFF;
    reg(R_A0) = roster_slot(reg(R_S1));
    reg(R_A1) = 0;
    reg(R_A2) = ROSTER_RECORD_SIZE;
    KIT_CALL_NOADDR(17, eboot::memset);
    {
      const u32 bits = state() + GAME_STATE_RECORD_BITS;
      psp_store_u16(bits, psp_load_u16(bits) & (~kit::sll(1, reg(R_S1)) & 0xFFFF));
      const u32 pair = kit::add(state() + GAME_STATE_RECORD_PAIRS, kit::mul(LEARNT_ABILITY_MASK_SIZE, reg(R_S1)));
      psp_store_u32(pair + LEARNT_ABILITY_MASK_LOW, 0);
      psp_store_u32(pair + LEARNT_ABILITY_MASK_HIGH, 0);
    }
    KIT_CALL_NOADDR_WITH(18, game_sub::partner_summary_rebuild, psp_load_u32(GAME_SUB_RECORDS_PTR));
    goto leave;
  }
  // Taken out of the placed list; the member recorded from the held member goes back there.
  reg(R_A0) = psp_load_u32(LOBBY_CHARACTER_LIST_PTR);
  reg(R_A1) = OLD_CHARACTER;
  KIT_CALL_NOADDR(19, lobby_char_find_id);
  if (reg(R_V0) == 0 || identity_byte() != byte_of(MEMBER_LIST_MENU_RECORDED_ID)) goto remove;
  reg(R_A0) = menu() + MEMBER_LIST_MENU_RECORDED_IDENTITY;
  reg(R_A1) = member() + ROSTER_RECORD_IDENTITY;
  reg(R_A2) = IDENTITY_SIZE;
  KIT_CALL_NOADDR(20, eboot::memcmp);
  if (reg(R_V0) != 0) goto remove;
  psp_store_u8(menu() + MEMBER_LIST_MENU_RECORDED_ID, NONE_RECORDED);
  KIT_CALL_NOADDR_WITH(21, eboot::progress_flag_set, state(), TAKEN_FROM_HELD_FLAG);
  exchange_record::copy_members(state() + GAME_STATE_SPECIAL_OFFER, member(), 0, ROSTER_RECORD_NAME);
  reg(R_T0) = ROSTER_RECORD_NAME;
  KIT_LABEL(0x09af0a30);  // the name, by byte pairs
  while (reg(R_T0) < ROSTER_RECORD_IDENTITY) {
    psp_store_u16(state() + GAME_STATE_SPECIAL_OFFER + reg(R_T0), psp_load_u16(member() + reg(R_T0)));
    reg(R_T0) = kit::add(reg(R_T0), 2);
  }
  KIT_LABEL(0x09af0a5c);  // the identity, by byte pairs
  while (reg(R_T0) < ROSTER_RECORD_SIZE) {
    psp_store_u16(state() + GAME_STATE_SPECIAL_OFFER + reg(R_T0), psp_load_u16(member() + reg(R_T0)));
    reg(R_T0) = kit::add(reg(R_T0), 2);
  }
remove:
  KIT_LABEL(0x09af0a7c);
  reg(R_A0) = psp_load_u32(RANK_SKIP_OBJECT_PTR);
  reg(R_A1) = kit::sext8(byte_of(MEMBER_LIST_MENU_LIST_CURSOR));
  KIT_CALL(0x09af0a84, game_sub::roster_member_remove);

leave:
  KIT_LABEL(0x09af0a90);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::lobby_task
