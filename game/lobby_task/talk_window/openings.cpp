// The opening routines of talk ids 28, 30, 31 and 32: for real they choose the page the
// conversation opens on (and for some topics an event conversation of lobby mode 36); as a probe
// they only decide the character's talk mark. Talk ids 28 and 32 remember their topic in the
// character's 112-byte record in GameState. Game thread only.
#include "game/kit/prelude.h"

#include <cstddef>

#include "kit_gen/eboot.h"
#include "kit_gen/game_sub.h"
#include "kit_gen/lobby_task.h"

#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/lobby_character.h"
#include "game_records/eboot/roster_record.h"
#include "game_records/eboot/lobby_context.h"

namespace game::lobby_task {

using kit::reg;

namespace {

constexpr u32 MODE_EVENT = 36;
constexpr u32 MILESTONE = 10;
constexpr u32 MET_FLAG_28 = 52, MET_FLAG_32 = 206;
constexpr u32 BIT_VISITED = 0, BIT_MEMO = 1, BIT_LEVEL_REQUEST = 2, BIT_LIST_REQUEST = 3, BIT_LIST_FULFILLED = 4,
              BIT_SPECIAL = 5;
constexpr u32 SLOT_MET = 0x40;
constexpr u32 NAME_BYTES = 18;

// The character's record index (s1 holds the character).
u32 record_index() { return psp_load_u16(reg(R_S1) + LOBBY_CHARACTER_RECORD); }
u32 roster_slot() { return kit::add(game_state() + GAME_STATE_ROSTER_RECORDS, kit::mul(record_index(), ROSTER_RECORD_SIZE)); }
u32 saved_slot() { return kit::add(game_state() + GAME_STATE_SAVED_RECORDS, kit::mul(record_index(), ROSTER_RECORD_SIZE)); }
void set_page(u32 page) { psp_store_u16(reg(R_S0) + LOBBY_CONTEXT_TALK_PAGE, page & 0xFFFF); }
// An event conversation: mode 36, the event, the page, and its step byte 1.
void event_talk(u32 event, u32 page) {
  psp_store_u32(reg(R_S0) + LOBBY_CONTEXT_MODE, MODE_EVENT);
  psp_store_u32(reg(R_S0) + LOBBY_CONTEXT_WORD_4, event);
  set_page(page);
  psp_store_u8(reg(R_S0) + LOBBY_CONTEXT_TOPIC_TALK_STEP, 1);
}
// The four milestone counters, tested from the last: the index of the first at 10 or more, or 4.
u32 first_milestone() {
  for (u32 k = 0; k < 4; ++k) {
    if (kit::as_signed(kit::sext8(psp_load_u8(game_state() + GAME_STATE_EVALUATION_COUNTERS + 3 - k))) >=
        kit::as_signed(MILESTONE)) {
      return k;
    }
  }
  return 4;
}
// The open flag pairs of talk id 32's record, one bit each from (0x02, 0x01) upward.
u32 open_pairs() {
  const u32 flags = psp_load_u16(saved_slot() + ROSTER_RECORD_VALUE_32);
  u32 open = 0;
  for (u32 p = 0; p < 4; ++p) {
    const u32 first = 2u << (2 * p), second = 1u << (2 * p);
    if ((flags & first) != 0 && (flags & second) == 0) open |= 1u << p;
  }
  return open;
}

}  // namespace

// The opening frame: 16 bytes, s0 the LobbyContext +0, s1 the character +4, s2 the probe flag +8,
// ra +12.
constexpr kit::frame_layout OPENING_FRAME{16, {{R_S0, 0}, {R_S1, 4}, {R_S2, 8}, {R_RA, 12}}};

// 0x09a9dec8 opening_talk28: a0 = the LobbyContext, a1 = the character, a2 = the probe flag. A
// probe marks the character of record 0 when a milestone counter reached 10. For real: the first
// visit's page, the milestones' events (record 0), then the remembered or a new random topic:
// the memo page, an item request by level, one from the short list, or the special event.
// 16-byte frame (ours): s0 +0, s1 +4, s2 +8, ra +12.
KIT_ENTRIES(opening_talk28);
KIT_BODY(opening_talk28) {
  KIT_BEGIN(opening_talk28);
  KIT_FRAME_OPEN(OPENING_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_S2) = reg(R_A2);
  if (reg(R_S2) != 0) {
    if (record_index() == 0 && first_milestone() < 4) KIT_CALL_NOADDR_WITH(1, talk_mark_unless_idle, reg(R_S0),
                                                                           reg(R_S1), reg(R_S2));
    goto done;
  }
  KIT_CALL_NOADDR_WITH(2, game_sub::roster_member_bit_test, psp_load_u32(RANK_SKIP_OBJECT_PTR), record_index(),
                       BIT_VISITED);
  if (reg(R_V0) == 0) {
    KIT_CALL_NOADDR_WITH(3, eboot::progress_flag_test, game_state(), MET_FLAG_28);
    if (reg(R_V0) != 0) {
      set_page(6);
    } else {
      reg(R_A0) = game_state();
      reg(R_A1) = MET_FLAG_28;
      KIT_CALL_NOADDR(4, eboot::progress_flag_set);
      set_page(2);
    }
    KIT_CALL_NOADDR_WITH(5, game_sub::roster_member_bit_set, psp_load_u32(RANK_SKIP_OBJECT_PTR), record_index(),
                         BIT_VISITED);
    goto done;
  }
  if (record_index() == 0 && first_milestone() < 4) {
    event_talk(81 - first_milestone(), 9);
    goto done;
  }
  KIT_CALL_NOADDR_WITH(6, game_sub::roster_member_bit_test, psp_load_u32(RANK_SKIP_OBJECT_PTR), record_index(),
                       BIT_MEMO);
  if (reg(R_V0) != 0) goto memo;
  KIT_CALL_NOADDR_WITH(7, game_sub::roster_member_bit_test, psp_load_u32(RANK_SKIP_OBJECT_PTR), record_index(),
                       BIT_LEVEL_REQUEST);
  if (reg(R_V0) != 0) goto level_request;
  KIT_CALL_NOADDR_WITH(8, game_sub::roster_member_bit_test, psp_load_u32(RANK_SKIP_OBJECT_PTR), record_index(),
                       BIT_LIST_REQUEST);
  if (reg(R_V0) != 0) goto list_request;
  KIT_CALL_NOADDR_WITH(9, game_sub::roster_member_bit_test, psp_load_u32(RANK_SKIP_OBJECT_PTR), record_index(),
                       BIT_SPECIAL);
  if (reg(R_V0) != 0) {
    event_talk(85, 29);
    goto done;
  }
  reg(R_A0) = psp_load_u32(WORK_AREA_PTR);
  reg(R_A1) = 1;
  KIT_CALL_NOADDR(10, eboot::random16);
  if ((reg(R_V0) & 7) == 7) goto list_request;
  if ((reg(R_V0) & 7) >= 5) goto level_request;
memo:
  KIT_CALL_NOADDR_WITH(11, game_sub::roster_member_bit_set, psp_load_u32(RANK_SKIP_OBJECT_PTR), record_index(),
                       BIT_MEMO);
  if (psp_load_u16(roster_slot() + ROSTER_RECORD_DRAWN_ID) == 0) {
    KIT_CALL_NOADDR_WITH(12, game_sub::member_unique_id_draw, psp_load_u32(RANK_SKIP_OBJECT_PTR), record_index(), 0);
    psp_store_u16(roster_slot() + ROSTER_RECORD_DRAWN_ID, reg(R_V0) & 0xFFFF);
  }
  set_page(psp_load_u16(roster_slot() + ROSTER_RECORD_DRAWN_ID));
  goto done;
level_request:
  KIT_CALL_NOADDR_WITH(13, game_sub::roster_member_bit_set, psp_load_u32(RANK_SKIP_OBJECT_PTR), record_index(),
                       BIT_LEVEL_REQUEST);
  psp_store_u32(reg(R_S0) + LOBBY_CONTEXT_MODE, MODE_EVENT);
  psp_store_u32(reg(R_S0) + LOBBY_CONTEXT_WORD_4, 82);
  if (psp_load_u16(roster_slot() + ROSTER_RECORD_ENTRY_FIRST) == 0) {
    KIT_CALL_NOADDR_WITH(14, game_sub::member_graded_pick, psp_load_u32(RANK_SKIP_OBJECT_PTR), record_index(), 0);
    psp_store_u16(roster_slot() + ROSTER_RECORD_ENTRY_FIRST, psp_load_u16(reg(R_V0)));
    psp_store_u16(roster_slot() + ROSTER_RECORD_ENTRY_SECOND, psp_load_u16(reg(R_V0) + 2));
  }
  set_page(11);
  psp_store_u8(reg(R_S0) + LOBBY_CONTEXT_TOPIC_TALK_STEP, 1);
  goto done;
list_request:
  KIT_CALL_NOADDR_WITH(15, game_sub::roster_member_bit_set, psp_load_u32(RANK_SKIP_OBJECT_PTR), record_index(),
                       BIT_LIST_REQUEST);
  psp_store_u32(reg(R_S0) + LOBBY_CONTEXT_MODE, MODE_EVENT);
  psp_store_u32(reg(R_S0) + LOBBY_CONTEXT_WORD_4, 83);
  if (psp_load_u16(roster_slot() + ROSTER_RECORD_ENTRY_FIRST) == 0) {
    reg(R_A0) = psp_load_u32(RANK_SKIP_OBJECT_PTR);
    KIT_CALL_NOADDR(16, game_sub::pair_entry_random);
    psp_store_u16(roster_slot() + ROSTER_RECORD_ENTRY_FIRST, psp_load_u16(reg(R_V0)));
    psp_store_u16(roster_slot() + ROSTER_RECORD_ENTRY_SECOND, psp_load_u16(reg(R_V0) + 2));
    KIT_CALL_NOADDR_WITH(17, game_sub::roster_member_bit_clear, psp_load_u32(RANK_SKIP_OBJECT_PTR), record_index(),
                         BIT_LIST_FULFILLED);
  }
  reg(R_A0) = psp_load_u32(ITEM_STORAGE_PTR);
  reg(R_A1) = psp_load_u16(roster_slot() + ROSTER_RECORD_ENTRY_FIRST);
  KIT_CALL_NOADDR(18, eboot::saved_pouch_count);
  psp_store_u16(reg(R_S0) + LOBBY_CONTEXT_REQUEST_POUCH_COUNT, reg(R_V0) & 0xFFFF);
  reg(R_A0) = psp_load_u32(ITEM_STORAGE_PTR);
  reg(R_A1) = psp_load_u16(roster_slot() + ROSTER_RECORD_ENTRY_FIRST);
  KIT_CALL_NOADDR(19, eboot::item_store_total);
  psp_store_u16(reg(R_S0) + LOBBY_CONTEXT_REQUEST_BOX_COUNT, reg(R_V0) & 0xFFFF);
  psp_store_u16(reg(R_S0) + LOBBY_CONTEXT_REQUEST_ITEM, psp_load_u16(roster_slot() + ROSTER_RECORD_ENTRY_FIRST));
  KIT_CALL_NOADDR_WITH(20, game_sub::member_pair_code, psp_load_u32(RANK_SKIP_OBJECT_PTR), record_index(), 0);
  set_page(reg(R_V0));
  KIT_CALL_NOADDR_WITH(21, game_sub::roster_member_bit_test, psp_load_u32(RANK_SKIP_OBJECT_PTR), record_index(),
                       BIT_LIST_FULFILLED);
  if (reg(R_V0) != 0) set_page(kit::add(psp_load_u16(reg(R_S0) + LOBBY_CONTEXT_TALK_PAGE), 8));
  psp_store_u8(reg(R_S0) + LOBBY_CONTEXT_TOPIC_TALK_STEP, 1);
  if (kit::as_signed(kit::add(psp_load_u16(reg(R_S0) + LOBBY_CONTEXT_REQUEST_BOX_COUNT),
                              psp_load_u16(reg(R_S0) + LOBBY_CONTEXT_REQUEST_POUCH_COUNT))) <
      kit::as_signed(kit::sext16(psp_load_u16(roster_slot() + ROSTER_RECORD_ENTRY_SECOND)))) {
    psp_store_u8(reg(R_S0) + LOBBY_CONTEXT_TALK_CHOICE, 1);
  }
done:
  KIT_FRAME_CLOSE();
  KIT_RETURN();
  KIT_END();
}

namespace {
// {event, page, 1 when the character is marked first}; any other event opens page 0.
constexpr u32 TALK30_EVENTS[][3] = {{28, 17, 1}, {0, 13, 0}};
constexpr u32 TALK31_EVENTS[][3] = {{86, 19, 1}, {87, 25, 1}, {88, 43, 1}, {89, 50, 1}, {90, 56, 1}, {91, 63, 1},
                                    {92, 69, 1}, {93, 78, 1}, {94, 87, 1}, {95, 94, 1}, {0, 14, 0}};
template <std::size_t N>
const u32* event_row(const u32 (&events)[N][3], u32 event) {
  for (const auto& e : events) {
    if (e[0] == event) return e;
  }
  return nullptr;
}
}  // namespace

// The page of an event conversation of mode 36 by its event from EVENTS, the character marked
// first where the row says so; outside mode 36 the default table's page (call N).
#define OPENING_BY_EVENT(N, EVENTS)                                                                \
  do {                                                                                             \
    if (psp_load_u32(reg(R_A0) + LOBBY_CONTEXT_MODE) != MODE_EVENT) KIT_TAIL(talk_select_generic); \
    KIT_FRAME_OPEN(OPENING_FRAME);                                                                 \
    reg(R_S0) = reg(R_A0);                                                                         \
    reg(R_S1) = reg(R_A1);                                                                         \
    reg(R_S2) = reg(R_A2);                                                                         \
    if (event_row(EVENTS, psp_load_u32(reg(R_S0) + LOBBY_CONTEXT_WORD_4)) != nullptr &&            \
        event_row(EVENTS, psp_load_u32(reg(R_S0) + LOBBY_CONTEXT_WORD_4))[2] != 0) {               \
      KIT_CALL_NOADDR_WITH(N, talk_mark_unless_idle, reg(R_S0), reg(R_S1), reg(R_S2));             \
    }                                                                                              \
    set_page(event_row(EVENTS, psp_load_u32(reg(R_S0) + LOBBY_CONTEXT_WORD_4)) != nullptr          \
                 ? event_row(EVENTS, psp_load_u32(reg(R_S0) + LOBBY_CONTEXT_WORD_4))[1]            \
                 : 0);                                                                             \
    KIT_FRAME_CLOSE();                                                                             \
  } while (0)

// 0x09a9e498 opening_talk30: a0 = the LobbyContext, a1 = the character, a2 = the probe flag; the
// page of events 28 (the character marked first) and 0, page 0 for any other; outside mode 36
// the default table's page. 16-byte frame (ours): s0 +0, s1 +4, s2 +8, ra +12.
KIT_ENTRIES(opening_talk30);
KIT_BODY(opening_talk30) {
  KIT_BEGIN(opening_talk30);
  OPENING_BY_EVENT(1, TALK30_EVENTS);
  KIT_RETURN();
  KIT_END();
}

// 0x09a9e898 opening_talk31: as opening_talk30 with the events 86..95 (each with the mark) and 0.
KIT_ENTRIES(opening_talk31);
KIT_BODY(opening_talk31) {
  KIT_BEGIN(opening_talk31);
  OPENING_BY_EVENT(1, TALK31_EVENTS);
  KIT_RETURN();
  KIT_END();
}

// 0x09a9ea38 opening_talk32: a0 = the LobbyContext, a1 = the character, a2 = the probe flag. A
// probe marks the character while one of its record's flag pairs is open or one of its two event
// bytes is set. For real: the first meeting's page, the events of the highest open pair, of the
// two event bytes, or the remembered page. 16-byte frame (ours): s0 +0, s1 +4, s2 +8, ra +12.
KIT_ENTRIES(opening_talk32);
KIT_BODY(opening_talk32) {
  KIT_BEGIN(opening_talk32);
  KIT_FRAME_OPEN(OPENING_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_S2) = reg(R_A2);
  if (reg(R_S2) != 0) {
    if (open_pairs() != 0 || psp_load_u8(saved_slot() + ROSTER_RECORD_EXCHANGE_VALUES) != 0 ||
        psp_load_u8(saved_slot() + ROSTER_RECORD_EXCHANGE_VALUES + 1) != 0) {
      KIT_CALL_NOADDR_WITH(1, talk_mark_unless_idle, reg(R_S0), reg(R_S1), reg(R_S2));
    }
    goto done;
  }
  if ((psp_load_u8(saved_slot() + ROSTER_RECORD_STATE) & SLOT_MET) == 0) {
    KIT_CALL_NOADDR_WITH(2, eboot::progress_flag_test, game_state(), MET_FLAG_32);
    if (reg(R_V0) == 0) {
      reg(R_A0) = game_state();
      reg(R_A1) = MET_FLAG_32;
      KIT_CALL_NOADDR(3, eboot::progress_flag_set);
      set_page(3);
    } else {
      reg(R_A0) = game_state() + GAME_STATE_OWN_PROFILE;
      reg(R_A1) = saved_slot() + ROSTER_RECORD_NAME;
      reg(R_A2) = NAME_BYTES;
      KIT_CALL_NOADDR(4, eboot::memcmp);
      set_page(reg(R_V0) != 0 ? 219 : 22);
    }
    psp_store_u8(saved_slot() + ROSTER_RECORD_STATE, psp_load_u8(saved_slot() + ROSTER_RECORD_STATE) | SLOT_MET);
    goto done;
  }
  if (open_pairs() != 0) {
    const u32 open = open_pairs();
    event_talk((open & 8) != 0 ? 101 : (open & 4) != 0 ? 100 : (open & 2) != 0 ? 99 : 96, 19);
    goto done;
  }
  if (psp_load_u8(saved_slot() + ROSTER_RECORD_EXCHANGE_VALUES) != 0) {
    event_talk(97, 16);
    goto done;
  }
  if (psp_load_u8(saved_slot() + ROSTER_RECORD_EXCHANGE_VALUES + 1) != 0) {
    event_talk(98, 16);
    goto done;
  }
  if (psp_load_u16(saved_slot() + ROSTER_RECORD_DRAWN_ID) == 0) {
    reg(R_A0) = psp_load_u32(GAME_SUB_RECORDS_PTR);
    reg(R_A1) = record_index();
    KIT_CALL_NOADDR(5, game_sub::partner_talk_page_choose);
    psp_store_u16(saved_slot() + ROSTER_RECORD_DRAWN_ID, reg(R_V0) & 0xFFFF);
  }
  set_page(psp_load_u16(saved_slot() + ROSTER_RECORD_DRAWN_ID));
done:
  KIT_FRAME_CLOSE();
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::lobby_task
