// The conversation start: the talk script and talk window state of a new conversation, the
// conversation-start handler of the partner's talk id (or the generic start-page table) that
// chooses the opening page, and the talk mark. Lobby task thread only.
#include "game/kit/prelude.h"

#include "kit_gen/game_sub.h"
#include "kit_gen/lobby_task.h"

#include "game_records/eboot/globals.h"
#include "game_records/eboot/lobby_character.h"
#include "game_records/eboot/lobby_context.h"
#include "game_records/lobby_task/globals.h"

namespace game::lobby_task {
namespace {

// The partner's talk id: it picks the talk script, the start handler and the pre-talk handler.
u32 talk_id_of(u32 character) { return psp_load_u8(kit::add(character, LOBBY_CHARACTER_LABEL_KIND)); }

// A page condition list ends at this condition; its pages are the default ones.
constexpr u32 CONDITION_END = 0xFFFF;
constexpr u32 CONDITION_ENTRY_SIZE = 6;
constexpr u32 GENERIC_ENTRY_SIZE = 8;
// No more than this many conditions of a list are evaluated.
constexpr u32 CONDITION_LIMIT = 100;

}  // namespace

// 0x09a95c08 talk_start: a0 LobbyContext, a1 the partner LobbyCharacter. 16-byte frame: s0 the
// context +4, s1 the partner +8, ra +12. The talk mark is set only after the page is chosen, so
// a start handler sees 0 on the first conversation.
constexpr kit::frame_layout TALK_START_FRAME{16, {{R_RA, 12}, {R_S1, 8}, {R_S0, 4}}};
KIT_ENTRIES(talk_start);
KIT_BODY(talk_start) {
  KIT_BEGIN(talk_start);
  KIT_FRAME_OPEN(TALK_START_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  psp_store_u32(kit::add(reg(R_S0), LOBBY_CONTEXT_TALK_TYPING), 0);
  psp_store_u8(kit::add(reg(R_S0), LOBBY_CONTEXT_TALK_CHOICE), 0);
  psp_store_u16(kit::add(reg(R_S0), LOBBY_CONTEXT_TALK_PAGE), 0);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = talk_id_of(reg(R_S1));
  KIT_CALL_NOADDR(1, talk_find_script);
  psp_store_u32(kit::add(reg(R_S0), LOBBY_CONTEXT_TALK_SCRIPT), reg(R_V0));
  psp_store_u8(kit::add(reg(R_S0), LOBBY_CONTEXT_TALK_ID), talk_id_of(reg(R_S1)));
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(2, talk_page_count);
  psp_store_u16(kit::add(reg(R_S0), LOBBY_CONTEXT_TALK_PAGE_COUNT), reg(R_V0) & 0xFFFF);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = 12;  // the sound that opens a talk
  KIT_CALL_NOADDR(3, lobby_menu_sound);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = reg(R_S1);
  reg(R_A2) = 0;
  KIT_CALL_NOADDR(4, talk_start_switch);
  if (psp_load_u8(kit::add(reg(R_S1), LOBBY_CHARACTER_TALK_MARK)) == 0) {
    psp_store_u8(kit::add(reg(R_S1), LOBBY_CHARACTER_TALK_MARK), 1);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// One talk id of the start handler chain and its handler (call N), a0-a2 passed on unchanged.
#define TALK_START_CASE(N, ID, HANDLER) \
  if (id == (ID)) {                     \
    KIT_CALL_NOADDR(N, HANDLER);        \
    break;                              \
  }

// 0x09a95c90 talk_start_switch: a0 LobbyContext, a1 LobbyCharacter, a2 the probe argument (0
// from talk_start, 1 from the probe pass). 16-byte frame, ra +12. The ids are compared in the
// guest's order; ids without a handler of their own take the generic start-page table.
constexpr kit::frame_layout TALK_START_SWITCH_FRAME{16, {{R_RA, 12}}};
KIT_ENTRIES(talk_start_switch);
KIT_BODY(talk_start_switch) {
  KIT_BEGIN(talk_start_switch);
  KIT_FRAME_OPEN(TALK_START_SWITCH_FRAME);
  do {
    const u32 id = talk_id_of(reg(R_A1));
    TALK_START_CASE(1, 32, opening_talk32)
    TALK_START_CASE(2, 31, opening_talk31)
    TALK_START_CASE(3, 30, opening_talk30)
    TALK_START_CASE(4, 28, opening_talk28)
    TALK_START_CASE(5, 25, talkstart_id25)
    TALK_START_CASE(6, 18, talkstart_id18)
    TALK_START_CASE(7, 17, talkstart_id17)
    TALK_START_CASE(8, 16, talkstart_id16)
    TALK_START_CASE(9, 15, talkstart_id15)
    TALK_START_CASE(10, 14, talkstart_id14)
    TALK_START_CASE(11, 13, talkstart_id13)
    TALK_START_CASE(12, 8, talkstart_id8)
    TALK_START_CASE(13, 7, talkstart_id7)
    TALK_START_CASE(14, 6, talkstart_id6)
    TALK_START_CASE(15, 5, talkstart_id5)
    TALK_START_CASE(16, 4, talkstart_id4)
    TALK_START_CASE(17, 3, talk_page_select_id3)
    TALK_START_CASE(18, 2, talk_page_select_id2)
    TALK_START_CASE(19, 1, talk_page_select_id1)
    TALK_START_CASE(20, 0, talk_page_select_id0)
    KIT_CALL_NOADDR(21, talk_select_generic);
  } while (false);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a95ee8 talk_select_generic: a0 LobbyContext, a1 LobbyCharacter. 32-byte frame: s0 +12,
// s1 +16, s2 the character +20, s3 the context +24, ra +28. s0 walks the table and then the
// page condition list, s1 counts the conditions evaluated.
constexpr kit::frame_layout TALK_SELECT_GENERIC_FRAME{
    32, {{R_RA, 28}, {R_S3, 24}, {R_S2, 20}, {R_S1, 16}, {R_S0, 12}}};
KIT_ENTRIES(talk_select_generic, inner(0x09a95f10), inner(0x09a95f38), inner(0x09a95f9c));
KIT_BODY(talk_select_generic) {
  KIT_BEGIN(talk_select_generic);
  KIT_FRAME_OPEN(TALK_SELECT_GENERIC_FRAME);
  reg(R_S2) = reg(R_A1);
  reg(R_S3) = reg(R_A0);
  reg(R_S0) = TALK_GENERIC_TABLE;
  for (;;) {
    KIT_LABEL(0x09a95f10);  // the table loop
    if (psp_load_u32(reg(R_S0)) == 0) {
      // The talk id has no entry: the script talk_start found is dropped too.
      psp_store_u32(kit::add(reg(R_S3), LOBBY_CONTEXT_TALK_SCRIPT), 0);
      psp_store_u16(kit::add(reg(R_S3), LOBBY_CONTEXT_TALK_PAGE), 0);
      goto done;
    }
    if (psp_load_u32(kit::add(reg(R_S0), 4)) == talk_id_of(reg(R_S2))) break;
    reg(R_S0) = kit::add(reg(R_S0), GENERIC_ENTRY_SIZE);
  }
  reg(R_S0) = psp_load_u32(reg(R_S0));
  reg(R_S1) = 0;
  for (;;) {
    KIT_LABEL(0x09a95f38);  // the condition-list walk
    if (psp_load_u16(reg(R_S0)) == CONDITION_END) break;
    reg(R_A0) = psp_load_u32(ID_CONDITION_OBJECT_PTR);
    reg(R_A1) = psp_load_u16(reg(R_S0));
    KIT_CALL_NOADDR(1, game_sub::record_op_dispatch15);
    if ((reg(R_V0) & 0xFF) == 1) break;
    reg(R_S1) = kit::add(reg(R_S1), 1);
    reg(R_S0) = kit::add(reg(R_S0), CONDITION_ENTRY_SIZE);
    if (reg(R_S1) >= CONDITION_LIMIT) {
      psp_store_u16(kit::add(reg(R_S3), LOBBY_CONTEXT_TALK_PAGE), 0);
      goto done;
    }
  }
  // The first-talk page while the partner is unmarked, the repeat page afterwards.
  if (psp_load_u8(kit::add(reg(R_S2), LOBBY_CHARACTER_TALK_MARK)) == 0) {
    psp_store_u16(kit::add(reg(R_S3), LOBBY_CONTEXT_TALK_PAGE), psp_load_u16(kit::add(reg(R_S0), 2)));
  } else {
    psp_store_u16(kit::add(reg(R_S3), LOBBY_CONTEXT_TALK_PAGE), psp_load_u16(kit::add(reg(R_S0), 4)));
  }
done:
  KIT_LABEL(0x09a95f9c);  // the shared return
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::lobby_task
