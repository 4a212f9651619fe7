// The engagement of a lobby character the player addresses: the talk state cleared, the lobby in a
// talking mode, the partner's motion, its starter (chosen by its talk id through the overlay's
// table) and a few per-character cases; the probe that runs a starter and opening routine only for
// their talk marks; and the per-character starter dispatch. Game thread only.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/game_sub.h"
#include "kit_gen/lobby_task.h"

#include "game/kit/split_frame_close.h"

#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/lobby_character.h"
#include "game_records/eboot/lobby_context.h"
#include "game_records/lobby_task/globals.h"

namespace game::lobby_task {

using kit::reg;

namespace {

constexpr u32 TALK_IDS = 33;
constexpr u32 HELD_TALK_ID = 29;
constexpr u32 MODE_TALK = 5, MODE_TALK_SEATED = 6, MODE_SCRIPTED = 14;
constexpr u32 SEATED_MOTION_A = 112, SEATED_MOTION_B = 113;
constexpr u32 GREETING_SET = 0, GREETING_MOTION = 100;
constexpr u32 LOOK_CONDITION = 95;
constexpr u32 SCRIPTED_FLAG = 29;
constexpr u32 SCRIPTED_PAGE = 4;
// talk_engage's frame: s0 the partner +4, s1 the LobbyContext +8, ra +12.
constexpr u32 ENGAGE_S0 = 4, ENGAGE_S1 = 8, ENGAGE_RA = 12;

u32 partner() { return reg(R_S0); }
u32 lobby() { return reg(R_S1); }
u32 talk_id(u32 character) { return psp_load_u8(character + LOBBY_CHARACTER_TALK_ID); }

}  // namespace

// 0x09a95790 talk_engage: a0 = the LobbyContext, a1 = the talk partner; the exchange begun and the
// partner's case from TALK_ENGAGE_CASES run (0x09a95850, 0x09a95874, 0x09a958ac; 0x09a95924 runs
// none and reloads ra, 0x09a95928 ends).
constexpr kit::frame_layout ENGAGE_FRAME{16, {{R_S0, ENGAGE_S0}, {R_S1, ENGAGE_S1}, {R_RA, ENGAGE_RA}}};
KIT_ENTRIES(talk_engage, inner(0x09a95850), inner(0x09a95874), inner(0x09a958ac), inner(0x09a95924),
            inner(0x09a95928));
KIT_BODY(talk_engage) {
  KIT_BEGIN(talk_engage);
  KIT_FRAME_OPEN(ENGAGE_FRAME);
  reg(R_S1) = reg(R_A0);
  reg(R_S0) = reg(R_A1);
  reg(R_A0) = kit::add(lobby(), LOBBY_CONTEXT_TALK_CONTEXT);
  reg(R_A1) = 0;
  reg(R_A2) = LOBBY_CONTEXT_TALK_CONTEXT_SIZE;
  KIT_CALL_NOADDR(1, eboot::memset);
  if (talk_id(partner()) == HELD_TALK_ID && psp_load_u8(lobby() + LOBBY_CONTEXT_PROGRESS_STAGE) != 0) goto end;
  psp_store_u8(lobby() + LOBBY_CONTEXT_BUSY, 1);
  {
    const u32 motion = psp_load_u8(partner() + LOBBY_CHARACTER_ACTION_NUMBER);
    psp_store_u32(lobby() + LOBBY_CONTEXT_MODE,
                  motion == SEATED_MOTION_A || motion == SEATED_MOTION_B ? MODE_TALK_SEATED : MODE_TALK);
  }
  reg(R_A0) = partner();
  reg(R_A1) = GREETING_SET;
  reg(R_A2) = GREETING_MOTION;
  KIT_CALL_NOADDR(2, lobby_obj_set_motion);
  psp_store_u8(partner() + LOBBY_CHARACTER_NEW_TALK_MARK, 0);
  reg(R_A0) = lobby();
  reg(R_A1) = partner();
  reg(R_A2) = 0;
  KIT_CALL_NOADDR(3, talk_starter_dispatch);
  if (talk_id(partner()) >= TALK_IDS) goto end;
  KIT_JUMP(psp_load_u32(TALK_ENGAGE_CASES + 4 * talk_id(partner())));

  KIT_LABEL(0x09a95850);  // the camera on the partner, its area-13 flags cleared
  KIT_CALL_NOADDR_WITH(4, eboot::camera_focus_set, psp_load_u32(CAMERA_PTR), partner(), 0);
  reg(R_A0) = partner();
  KIT_CALL_NOADDR(5, lobby_char_area13_flags_clear);
  goto case_end;

  KIT_LABEL(0x09a95874);  // the camera on the partner until condition 95 holds
  reg(R_A0) = psp_load_u32(ID_CONDITION_OBJECT_PTR);
  reg(R_A1) = LOOK_CONDITION;
  KIT_CALL_NOADDR(6, game_sub::id_condition_checks);
  if ((reg(R_V0) & 0xFF) == 0) KIT_CALL_NOADDR_WITH(7, eboot::camera_focus_set, psp_load_u32(CAMERA_PTR), partner(), 0);
  goto case_end;

  KIT_LABEL(0x09a958ac);  // the scripted talk: mode 14, opened on page 4 until flag 29 is set
  if (psp_load_u8(lobby() + LOBBY_CONTEXT_PROGRESS_STAGE) != 0) goto case_end;
  reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
  reg(R_A1) = SCRIPTED_FLAG;
  KIT_CALL_NOADDR(8, eboot::progress_flag_test);
  if (reg(R_V0) == 0) {
    reg(R_A0) = lobby();
    reg(R_A1) = talk_id(partner());
    KIT_CALL_NOADDR(9, talk_find_script);
    psp_store_u32(lobby() + LOBBY_CONTEXT_TALK_SCRIPT, reg(R_V0));
    psp_store_u16(lobby() + LOBBY_CONTEXT_TALK_PAGE, SCRIPTED_PAGE);
    psp_store_u32(lobby() + LOBBY_CONTEXT_TALK_TYPING, 0);
    psp_store_u8(lobby() + LOBBY_CONTEXT_TALK_CHOICE, 0);
    psp_store_u8(lobby() + LOBBY_CONTEXT_TALK_ID, talk_id(partner()));
    reg(R_A0) = lobby();
    KIT_CALL_NOADDR(10, talk_page_count);
    psp_store_u16(lobby() + LOBBY_CONTEXT_TALK_PAGE_COUNT, reg(R_V0) & 0xFFFF);
  }
  psp_store_u32(lobby() + LOBBY_CONTEXT_MODE, MODE_SCRIPTED);
  KIT_CALL_NOADDR_WITH(11, eboot::camera_focus_set, psp_load_u32(CAMERA_PTR), partner(), 0);
  goto case_end;

  KIT_LABEL(0x09a95924);  // the cases' end: ra reloaded
case_end:
  KIT_FRAME_RELOAD_RA();
  KIT_LABEL(0x09a95928);  // the end: every saved register back, ra too
end:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a95938 talk_mark_probe: a0 = the LobbyContext, a1 = a character; its starter and opening
// routine run as a probe, so that only its talk mark (and what they reset) remains: the lobby
// mode and event words are put back and the page index is 0. 32-byte frame: s0 the LobbyContext
// +12, s1 the character +16, s2 the mode word +20, s3 the event word +24, ra +28.
constexpr kit::frame_layout TALK_MARK_PROBE_FRAME{
    32, {{R_S0, 12}, {R_S1, 16}, {R_S2, 20}, {R_S3, 24}, {R_RA, 28}}};
KIT_ENTRIES(talk_mark_probe);
KIT_BODY(talk_mark_probe) {
  KIT_BEGIN(talk_mark_probe);
  KIT_FRAME_OPEN(TALK_MARK_PROBE_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_S2) = psp_load_u32(reg(R_S0) + LOBBY_CONTEXT_MODE);
  reg(R_S3) = psp_load_u32(reg(R_S0) + LOBBY_CONTEXT_WORD_4);
  psp_store_u8(reg(R_S1) + LOBBY_CHARACTER_NEW_TALK_MARK, 0);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = reg(R_S1);
  reg(R_A2) = 1;
  KIT_CALL_NOADDR(1, talk_starter_dispatch);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = reg(R_S1);
  reg(R_A2) = 1;
  KIT_CALL_NOADDR(2, talk_start_switch);
  psp_store_u32(reg(R_S0) + LOBBY_CONTEXT_MODE, reg(R_S2));
  psp_store_u32(reg(R_S0) + LOBBY_CONTEXT_WORD_4, reg(R_S3));
  psp_store_u16(reg(R_S0) + LOBBY_CONTEXT_TALK_PAGE, 0);
  KIT_FRAME_RETURN();
  KIT_END();
}

// One case of the starter dispatch: the starter with a0..a2 as they came, then the common tail.
#define STARTER_CASE(ENTRY, N, STARTER)  \
  KIT_LABEL(ENTRY);                      \
  KIT_CALL_NOADDR(N, STARTER);           \
  goto tail

// 0x09a959a8 talk_starter_dispatch: a0 = the LobbyContext, a1 = the character, a2 = the probe flag;
// the character's starter from TALK_STARTER_CASES (the 25 case entries 0x09a959dc + 16 k), each
// ending at the common tail 0x09a95b64 (ra reloaded; 0x09a95b68 releases the frame). A talk id of
// 33 or more runs none. 16-byte frame: ra +12.
constexpr kit::frame_layout TALK_STARTER_DISPATCH_FRAME{16, {{R_RA, 12}}};
KIT_ENTRIES(talk_starter_dispatch, inner(0x09a959dc), inner(0x09a959ec), inner(0x09a959fc), inner(0x09a95a0c),
            inner(0x09a95a1c), inner(0x09a95a2c), inner(0x09a95a3c), inner(0x09a95a4c), inner(0x09a95a5c),
            inner(0x09a95a6c), inner(0x09a95a7c), inner(0x09a95a8c), inner(0x09a95a9c), inner(0x09a95aac),
            inner(0x09a95abc), inner(0x09a95acc), inner(0x09a95adc), inner(0x09a95aec), inner(0x09a95afc),
            inner(0x09a95b0c), inner(0x09a95b1c), inner(0x09a95b2c), inner(0x09a95b3c), inner(0x09a95b4c),
            inner(0x09a95b5c), inner(0x09a95b64), inner(0x09a95b68));
KIT_BODY(talk_starter_dispatch) {
  KIT_BEGIN(talk_starter_dispatch);
  KIT_FRAME_OPEN(TALK_STARTER_DISPATCH_FRAME);
  if (talk_id(reg(R_A1)) < TALK_IDS) KIT_JUMP(psp_load_u32(TALK_STARTER_CASES + 4 * talk_id(reg(R_A1))));
  goto tail;
  STARTER_CASE(0x09a959dc, 1, pretalk_topics1_21);
  STARTER_CASE(0x09a959ec, 2, pretalk_mode3_k1);
  STARTER_CASE(0x09a959fc, 3, pretalk_mode10);
  STARTER_CASE(0x09a95a0c, 4, pretalk_topics34_48);
  STARTER_CASE(0x09a95a1c, 5, pretalk_mode3_or_topic31_33);
  STARTER_CASE(0x09a95a2c, 6, pretalk_mode9);
  STARTER_CASE(0x09a95a3c, 7, pretalk_mode35_or_topic30);
  STARTER_CASE(0x09a95a4c, 8, pretalk_mode9_or_topic0);
  STARTER_CASE(0x09a95a5c, 9, pretalk_topic22_23);
  STARTER_CASE(0x09a95a6c, 10, pretalk_topic24);
  STARTER_CASE(0x09a95a7c, 11, pretalk_topics49_77);
  STARTER_CASE(0x09a95a8c, 12, pretalk_menu2_or_topic26);
  STARTER_CASE(0x09a95a9c, 13, pretalk_menu3_or_topic27);
  STARTER_CASE(0x09a95aac, 14, pretalk_menu5_or_topic29);
  STARTER_CASE(0x09a95abc, 15, pretalk_mode3);
  STARTER_CASE(0x09a95acc, 16, pretalk_mode46);
  STARTER_CASE(0x09a95adc, 17, pretalk_mode43);
  STARTER_CASE(0x09a95aec, 18, pretalk_mode44);
  STARTER_CASE(0x09a95afc, 19, pretalk_mode45);
  STARTER_CASE(0x09a95b0c, 20, pretalk_topic25);
  STARTER_CASE(0x09a95b1c, 21, pretalk_mode57);
  STARTER_CASE(0x09a95b2c, 22, lottery_screen_starter);
  STARTER_CASE(0x09a95b3c, 23, mode2_or_event28_starter);
  STARTER_CASE(0x09a95b4c, 24, mode2_or_event86_starter);
  STARTER_CASE(0x09a95b5c, 25, starter_none);
  KIT_LABEL(0x09a95b64);  // epilogue_sp16: ra reloaded
tail:
  KIT_FRAME_RELOAD_RA();
  KIT_LABEL(0x09a95b68);  // the frame released
  KIT_FRAME_RELEASE();
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::lobby_task
