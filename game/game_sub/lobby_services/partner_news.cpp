// The visitors' news turned into lobby messages: abilities newly learnt, levels gained and
// points levels risen, one line each in the menu's request ring, and the news cleared. Game
// thread only.
#include "game/kit/prelude.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/learnt_ability_mask.h"
#include "game_records/game_sub/globals.h"

#include "kit_gen/game_sub.h"

#include "game/game_sub/lobby_services/roster_record.h"

namespace game::game_sub {

using kit::reg;

namespace {

// The lobby's formats of the three messages and its name of each visitor kind.
// The game-data text of each ability.
constexpr u32 ABILITIES = 36;
constexpr u32 POINTS_RISEN = 0x80;
// The frame: the line at +16 (128 bytes), s0 (r) +144, s1 (n) +148, s2 (the format) +152, s3
// (the name) +156, ra +160.
constexpr u32 FRAME = 176;
constexpr u32 LINE_AT = 16;

u32 news_mask(u32 r) { return kit::add(roster_game_state() + GAME_STATE_RECORD_PAIRS, kit::mul(r, LEARNT_ABILITY_MASK_SIZE)); }

}  // namespace

// The format at FORMAT into s2 and the kind name of visitor s0 into s3.
#define FORMAT_AND_NAME(N, FORMAT)                                                                 \
  reg(R_A0) = psp_load_u32(LOBBY_OBJECT_PTR);                                                      \
  reg(R_A1) = psp_load_u16(FORMAT);                                                                \
  KIT_CALL_NOADDR(N##1, lobby_task::lobby_msg_text);                                               \
  reg(R_S2) = reg(R_V0);                                                                           \
  reg(R_A0) = psp_load_u32(LOBBY_OBJECT_PTR);                                                      \
  reg(R_A1) = psp_load_u16(kit::add(LOBBY_NAME_IDS, kit::sll(psp_load_u8(roster_visitor(reg(R_S0)) + ROSTER_RECORD_NAME_NUMBER), 1))); \
  KIT_CALL_NOADDR(N##2, lobby_task::lobby_msg_text);                                               \
  reg(R_S3) = reg(R_V0)

// 0x09c27610 area13_state_update: for every visitor in order, a line per newly learnt ability
// (0..35), then one for a gained level and one for a risen points level; the ability masks, the
// level bits and the points bits are cleared.
constexpr kit::frame_layout AREA13_STATE_UPDATE_FRAME{
    FRAME, {{R_RA, 160}, {R_S3, 156}, {R_S2, 152}, {R_S1, 148}, {R_S0, 144}}};
KIT_BODY(area13_state_update) {
  KIT_BEGIN(area13_state_update);
  KIT_FRAME_OPEN(AREA13_STATE_UPDATE_FRAME);
  for (reg(R_S0) = 0; reg(R_S0) < ROSTER_VISITORS; reg(R_S0) = kit::add(reg(R_S0), 1)) {
    if ((psp_load_u32(news_mask(reg(R_S0)) + LEARNT_ABILITY_MASK_LOW) | psp_load_u32(news_mask(reg(R_S0)) + LEARNT_ABILITY_MASK_HIGH)) != 0) {
      for (reg(R_S1) = 0; reg(R_S1) < ABILITIES; reg(R_S1) = kit::add(reg(R_S1), 1)) {
        if ((kit::srl(psp_load_u32(news_mask(reg(R_S0)) + (reg(R_S1) < 32 ? LEARNT_ABILITY_MASK_LOW : LEARNT_ABILITY_MASK_HIGH)), reg(R_S1)) & 1) == 0) continue;
        FORMAT_AND_NAME(1, ABILITY_FORMAT);
        reg(R_A0) = roster_game_state();
        reg(R_A1) = psp_load_u16(kit::add(FLAG_NAME_IDS, kit::sll(reg(R_S1), 1)));
        KIT_CALL_NOADDR(3, eboot::game_data_table0_record);
        reg(R_A0) = reg(R_SP) + LINE_AT;
        reg(R_A1) = reg(R_S2);
        reg(R_A2) = reg(R_S3);
        reg(R_A3) = reg(R_V0);
        KIT_CALL_NOADDR(4, eboot::sprintf);
        KIT_CALL_NOADDR_WITH(5, eboot::ui_request_push_alloc, psp_load_u32(MENU_CONTEXT_PTR),
                             reg(R_SP) + LINE_AT);
      }
    }
    psp_store_u32(news_mask(reg(R_S0)) + LEARNT_ABILITY_MASK_LOW, 0);
    psp_store_u32(news_mask(reg(R_S0)) + LEARNT_ABILITY_MASK_HIGH, 0);
    if ((kit::srl(psp_load_u16(roster_game_state() + GAME_STATE_RECORD_BITS), reg(R_S0)) & 1) != 0) {
      FORMAT_AND_NAME(6, LEVEL_FORMAT);
      reg(R_A0) = reg(R_SP) + LINE_AT;
      reg(R_A1) = reg(R_S2);
      reg(R_A2) = reg(R_S3);
      reg(R_A3) = kit::add(psp_load_u8(roster_visitor(reg(R_S0)) + ROSTER_RECORD_VISITOR_LEVEL), 1);
      KIT_CALL_NOADDR(7, eboot::sprintf);
      KIT_CALL_NOADDR_WITH(8, eboot::ui_request_push_alloc, psp_load_u32(MENU_CONTEXT_PTR),
                           reg(R_SP) + LINE_AT);
    }
    if ((psp_load_u8(roster_visitor(reg(R_S0)) + ROSTER_RECORD_STATE) & POINTS_RISEN) != 0) {
      FORMAT_AND_NAME(9, PARTNER_NEWS_POINTS_FORMAT);
      reg(R_A0) = reg(R_SP) + LINE_AT;
      reg(R_A1) = reg(R_S2);
      reg(R_A2) = reg(R_S3);
      KIT_CALL_NOADDR(10, eboot::sprintf);
      KIT_CALL_NOADDR_WITH(13, eboot::ui_request_push_alloc, psp_load_u32(MENU_CONTEXT_PTR),
                           reg(R_SP) + LINE_AT);
      psp_store_u8(roster_visitor(reg(R_S0)) + ROSTER_RECORD_STATE,
                   psp_load_u8(roster_visitor(reg(R_S0)) + ROSTER_RECORD_STATE) & ~POINTS_RISEN & 0xFF);
    }
  }
  psp_store_u16(roster_game_state() + GAME_STATE_RECORD_BITS, 0);
  KIT_FRAME_RETURN();
  KIT_END();
}

#undef FORMAT_AND_NAME

}  // namespace game::game_sub
