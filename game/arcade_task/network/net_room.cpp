// The network room: the members of a session wait here until the starter starts the chosen
// entry (Start, then a Yes/No panel) or the session reports the start; Circle runs the session's
// 0x1000 operation from the waiting state; a lost connection shows the notice. One guest
// procedure that runs once per frame in an 80-byte frame (+0 the sound requests' ninth argument,
// +32 a camera triple, s0 +24 the task, ra +28), with ten states reached through the screen's
// state table; every state ends in the drawing, which returns from the procedure. Game thread
// only.
#include "game/kit/prelude.h"

#include "kit_gen/arcade_task.h"

#include "game/arcade_task/screens/screen_forms.h"
#include "game/kit/split_frame_close.h"
#include "game_records/eboot/net_session.h"
#include "game_records/arcade_task/arcade_task.h"
#include "game_records/arcade_task/globals.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/net_status_record.h"
#include "game_records/game_sub/globals.h"

namespace game::arcade_task {

using kit::reg;

namespace {

u32 task(u32 field) { return kit::add(reg(R_S0), field); }
u32 session() { return psp_load_u32(LOBBY_SESSION_PTR); }
u32 session_at(u32 field) { return kit::add(session(), field); }
u32 msg_id(u32 k) { return psp_load_u16(kit::add(ARCADE_MSG_IDS, kit::sll(k, 1))); }
u32 pressed() { return psp_load_u32(PAD_PRESSED_WORD); }

constexpr u32 FRAME = 80;
constexpr u32 STATES = 10;
constexpr u32 VECTOR = 32;  // the camera triple's place in the frame
constexpr u32 BUTTON_START = 0x0008, BUTTON_LEFT = 0x0080, BUTTON_CIRCLE = 0x2000, BUTTON_CROSS = 0x4000;
constexpr u32 BUTTONS_MOVE_RIGHT = 0x2020, BUTTONS_BACK = 0x6000;
constexpr u32 EVENT_START = 0x0001, EVENT_DROP_OUT = 0x0400;
constexpr u32 OP_START = 0x4000;
constexpr u32 MODE_KEEPS_DROP_OUT = 5;
constexpr u32 STATE_WAIT = 1, STATE_OPERATION = 2, STATE_START_WAIT = 3, STATE_STARTING = 4;
constexpr u32 STATE_HAND_OVER = 5, STATE_NOTICE = 6, STATE_NOTICE_WAIT = 7, STATE_NOTICE_END = 8, STATE_CONFIRM = 9;
constexpr u32 MSG_CONFIRM_EQUAL = 40, MSG_CONFIRM_OTHER = 41, MSG_HELP_STARTER = 88, MSG_HELP_MEMBER = 89;
constexpr u32 PANEL_STYLE = 3, PANEL_ATTRIBUTE = 18;
constexpr u32 VOICE = 1, SOUND_PAIR = 16;
constexpr u32 BACKDROP_PICTURE = 1;
constexpr u32 ENTRY_IN_PLAY = 0x80;  // in GAME_STATE_FLAGS
constexpr u32 STRING_NAME = 0;

}  // namespace

// The peer record of the task's own address into v0 (0: the failure flag is set for the check).
#define ROOM_FIND_PEER(N)                                      \
  reg(R_A0) = session();                                       \
  reg(R_A1) = task(ARCADE_TASK_OWN_ADDRESS);                   \
  KIT_CALL_NOADDR(N, eboot::net_state_byte4824_call);          \
  if (reg(R_V0) == 0) psp_store_u8(session_at(NET_SESSION_ERROR), 1)

// Circle from the waiting state: the session's 0x1000 operation.
#define ROOM_OPERATION(N)                                      \
  psp_store_u8(task(ARCADE_TASK_NEXT_STATE), STATE_OPERATION); \
  reg(R_A0) = session();                                       \
  KIT_CALL_NOADDR(N##1, eboot::session_mode_off_request);      \
  KIT_CALL_NOADDR_WITH(N##2, eboot::sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, 20, 0, 0, 0, 0, 0, ::kit::stacked(0))

// The start operation 0x4000, then the wait for it.
#define ROOM_START(N)                                          \
  reg(R_A0) = session();                                       \
  KIT_CALL_NOADDR(N##1, eboot::net_request_4000);              \
  psp_store_u8(task(ARCADE_TASK_NEXT_STATE), STATE_STARTING);  \
  KIT_CALL_NOADDR_WITH(N##2, eboot::sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 3, 31, 0, 0, 0, 0, 0, ::kit::stacked(0))

// 0x09a66218 arcade_net_room_update: a0 the task. The failure check ends the frame at once;
// otherwise the state copy, the play clock, the drop-out (not in session mode 5) and the state's
// case; a state outside the table only draws.
constexpr kit::frame_layout ARCADE_NET_ROOM_UPDATE_FRAME{FRAME, {{R_RA, 28}, {R_S0, 24}}};
KIT_ENTRIES(arcade_net_room_update, inner(0x09a662b4), inner(0x09a662bc), inner(0x09a66504), inner(0x09a66590),
            inner(0x09a667dc), inner(0x09a66838), inner(0x09a668b0), inner(0x09a669a4), inner(0x09a66a40),
            inner(0x09a66ad8), inner(0x09a66b78), inner(0x09a66b7c), inner(0x09a66c2c));
KIT_BODY(arcade_net_room_update) {
  KIT_BEGIN(arcade_net_room_update);
  KIT_FRAME_OPEN(ARCADE_NET_ROOM_UPDATE_FRAME);
  reg(R_S0) = reg(R_A0);
  KIT_CALL_NOADDR(10001, arcade_net_error_check);
  if (reg(R_V0) != 0) {
    KIT_FRAME_RELOAD_RA();
    goto release;
  }
  psp_store_u8(task(ARCADE_TASK_STATE), psp_load_u8(task(ARCADE_TASK_NEXT_STATE)));
  reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
  KIT_CALL_NOADDR(10002, eboot::play_clock_tick);
  reg(R_V1) = psp_load_u32(session_at(NET_SESSION_EVENTS));
  if ((reg(R_V1) & EVENT_DROP_OUT) != 0 && psp_load_u8(session_at(NET_SESSION_CURRENT_STATE)) != MODE_KEEPS_DROP_OUT) {
    psp_store_u32(session_at(NET_SESSION_EVENTS), reg(R_V1) & ~EVENT_DROP_OUT);
    psp_store_u8(task(ARCADE_TASK_STATE), STATE_NOTICE);
  }
  reg(R_V0) = kit::sext8(psp_load_u8(task(ARCADE_TASK_STATE)));
  if (reg(R_V0) < STATES) KIT_JUMP(psp_load_u32(kit::add(ARCADE_NET_ROOM_STATES, kit::sll(reg(R_V0), 2))));
  goto tail;

  // 0x09a662b4 arcade_net_room_state0, state 0: the set-up; the waiting state follows in the same
  // frame.
  KIT_LABEL(0x09a662b4);  // arcade_net_room_state0
  psp_store_u8(task(ARCADE_TASK_NEXT_STATE), STATE_WAIT);

  // 0x09a662bc arcade_net_room_state1, state 1: waiting in the room. The starter opens the start
  // confirmation with Start (its text by how the own peer's count stands to the session's); the
  // other members go on when the session reports the start; Circle runs the 0x1000 operation.
  KIT_LABEL(0x09a662bc);  // arcade_net_room_state1
  if (psp_load_u8(task(ARCADE_TASK_STARTER)) != 0) {
    if ((pressed() & BUTTON_START) != 0) {
      ROOM_FIND_PEER(10101);
      if (reg(R_V0) == 0) goto tail;
      reg(R_V1) = reg(R_V0);  // the peer record
      psp_store_u8(task(ARCADE_TASK_ROOM_CONFIRM), psp_load_u8(session_at(NET_SESSION_LAYER_STATUS)));
      if (psp_load_u8(kit::add(reg(R_V1), NET_STATUS_RECORD_MEMBERS)) ==
          psp_load_u8(session_at(NET_SESSION_LAYER_STATUS))) {
        reg(R_A0) = reg(R_S0);
        reg(R_A1) = msg_id(MSG_CONFIRM_EQUAL);
        KIT_CALL_NOADDR(10102, arcade_msg_text);
        reg(R_A2) = reg(R_V0);
        reg(R_A0) = psp_load_u32(TEXT_PANEL_PTR);
        reg(R_A1) = PANEL_STYLE;
        reg(R_A3) = PANEL_ATTRIBUTE;
        KIT_CALL_NOADDR(10103, game_sub::text_panel_init);
        KIT_CALL_NOADDR_WITH(10104, game_sub::record_byte4_set, psp_load_u32(TEXT_PANEL_PTR), 0);
        psp_store_u8(task(ARCADE_TASK_YES_NO), 1);
        psp_store_u8(task(ARCADE_TASK_ROOM_CONFIRM_FLAG), 1);
      } else {
        reg(R_A0) = reg(R_S0);
        reg(R_A1) = msg_id(MSG_CONFIRM_OTHER);
        KIT_CALL_NOADDR(10105, arcade_msg_text);
        reg(R_A2) = reg(R_V0);
        reg(R_A0) = psp_load_u32(TEXT_PANEL_PTR);
        reg(R_A1) = PANEL_STYLE;
        reg(R_A3) = PANEL_ATTRIBUTE;
        KIT_CALL_NOADDR(10106, game_sub::text_panel_init);
        KIT_CALL_NOADDR_WITH(10107, game_sub::record_byte4_set, psp_load_u32(TEXT_PANEL_PTR), 1);
        psp_store_u8(task(ARCADE_TASK_YES_NO), 0);
        psp_store_u8(task(ARCADE_TASK_ROOM_CONFIRM_FLAG), 0);
      }
      psp_store_u8(task(ARCADE_TASK_NEXT_STATE), STATE_CONFIRM);
      KIT_CALL_NOADDR_WITH(10108, eboot::sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, 19, 0, 0, 0, 0, 0, ::kit::stacked(0));
    } else if ((pressed() & BUTTON_CIRCLE) != 0) {
      ROOM_OPERATION(10109);
    }
  } else {
    reg(R_V1) = psp_load_u32(session_at(NET_SESSION_EVENTS));
    if ((reg(R_V1) & EVENT_START) != 0) {
      psp_store_u32(session_at(NET_SESSION_EVENTS), reg(R_V1) & ~EVENT_START);
      ROOM_START(10110);
    } else if ((pressed() & BUTTON_CIRCLE) != 0) {
      ROOM_OPERATION(10111);
    }
  }
  goto tail;

  // 0x09a66504 arcade_net_room_state2, state 2: after Circle, once nothing is pending: back to
  // waiting when the operation failed, else the join camera and the set-up again.
  KIT_LABEL(0x09a66504);  // arcade_net_room_state2
  if (psp_load_u32(session_at(NET_SESSION_REQUESTS)) == 0) {
    if (psp_load_u8(session_at(NET_SESSION_RESULT)) == 0) {
      psp_store_u8(task(ARCADE_TASK_NEXT_STATE), STATE_WAIT);
    } else {
      SCREEN_CAMERA(10201, R_S0, ARCADE_NET_ROOM_JOIN_VECTOR, VECTOR);
      psp_store_u8(task(ARCADE_TASK_NEXT_STATE), 0);
    }
  }
  goto tail;

  // 0x09a66590 arcade_net_room_state9, state 9: the starter's Yes/No start confirmation. It closes
  // by itself when the own host record's member count and the session's change their relation from
  // the one the panel opened with (not while the record's member limit is 0 or 1); then the input,
  // the first match winning.
  KIT_LABEL(0x09a66590);  // arcade_net_room_state9
  ROOM_FIND_PEER(10901);
  if (reg(R_V0) == 0) goto tail;
  if (psp_load_u8(kit::add(reg(R_V0), NET_STATUS_RECORD_MEMBER_LIMIT)) >= 2) {
    reg(R_V1) = kit::slt(kit::sext8(psp_load_u8(session_at(NET_SESSION_LAYER_STATUS))),
                         kit::sext8(psp_load_u8(kit::add(reg(R_V0), NET_STATUS_RECORD_MEMBERS))));
    const bool stays = psp_load_u8(task(ARCADE_TASK_ROOM_CONFIRM_FLAG)) == 0 ? reg(R_V1) != 0 : reg(R_V1) == 0;
    if (!stays) {
      KIT_CALL_NOADDR_WITH(10902, game_sub::text_panel_clear, psp_load_u32(TEXT_PANEL_PTR));
      psp_store_u8(task(ARCADE_TASK_NEXT_STATE), STATE_WAIT);
      goto tail;
    }
  }
  if (psp_load_u8(task(ARCADE_TASK_YES_NO)) == 0) {
    if ((pressed() & BUTTON_LEFT) != 0) {
      psp_store_u8(task(ARCADE_TASK_YES_NO), 1);
      KIT_CALL_NOADDR_WITH(10903, game_sub::record_byte4_set, psp_load_u32(TEXT_PANEL_PTR), 0);
      KIT_CALL_NOADDR_WITH(10904, eboot::sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, 23, 0, 0, 0, 0, 0, ::kit::stacked(0));
    } else if ((pressed() & BUTTONS_BACK) != 0) {
      KIT_CALL_NOADDR_WITH(10905, eboot::sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, 20, 0, 0, 0, 0, 0, ::kit::stacked(0));
      psp_store_u8(task(ARCADE_TASK_NEXT_STATE), STATE_WAIT);
      KIT_CALL_NOADDR_WITH(10906, game_sub::text_panel_clear, psp_load_u32(TEXT_PANEL_PTR));
    }
  } else if ((pressed() & BUTTONS_MOVE_RIGHT) != 0) {
    psp_store_u8(task(ARCADE_TASK_YES_NO), 0);
    KIT_CALL_NOADDR_WITH(10907, game_sub::record_byte4_set, psp_load_u32(TEXT_PANEL_PTR), 1);
    KIT_CALL_NOADDR_WITH(10908, eboot::sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, 23, 0, 0, 0, 0, 0, ::kit::stacked(0));
  } else if ((pressed() & BUTTON_CROSS) != 0) {
    reg(R_A0) = session();
    KIT_CALL_NOADDR(10909, eboot::net_request_2000);
    KIT_CALL_NOADDR_WITH(10910, eboot::sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, 19, 0, 0, 0, 0, 0, ::kit::stacked(0));
    psp_store_u8(task(ARCADE_TASK_NEXT_STATE), STATE_START_WAIT);
    KIT_CALL_NOADDR_WITH(10911, game_sub::text_panel_clear, psp_load_u32(TEXT_PANEL_PTR));
  }
  goto tail;

  // 0x09a667dc arcade_net_room_state3, state 3: after Yes, once nothing is pending, the start
  // operation.
  KIT_LABEL(0x09a667dc);  // arcade_net_room_state3
  if (psp_load_u32(session_at(NET_SESSION_REQUESTS)) == 0) {
    ROOM_START(10301);
  }
  goto tail;

  // 0x09a66838 arcade_net_room_state4, state 4: once the start operation and the voice are done,
  // the whole pending word cleared, the fade to black with the sound pair and the hand-over.
  KIT_LABEL(0x09a66838);  // arcade_net_room_state4
  if ((psp_load_u32(session_at(NET_SESSION_REQUESTS)) & OP_START) != 0) goto tail;
  reg(R_A0) = psp_load_u32(SOUND_MANAGER_PTR);
  reg(R_A1) = VOICE;
  reg(R_A2) = 0;
  reg(R_A3) = 0;
  KIT_CALL_NOADDR(10401, eboot::voice_query_positive);
  if (reg(R_V0) != 0) goto tail;
  psp_store_u32(session_at(NET_SESSION_REQUESTS), 0);
  KIT_CALL_NOADDR_WITH(10402, eboot::screen_fade_start_black, psp_load_u32(SCREEN_FADE_PTR), FADE_FRAME_COUNT,
                       1);
  reg(R_A0) = psp_load_u32(SOUND_MANAGER_PTR);
  reg(R_A1) = SOUND_PAIR;
  KIT_CALL_NOADDR(10403, eboot::music_fade_out_both);
  psp_store_u8(task(ARCADE_TASK_NEXT_STATE), STATE_HAND_OVER);
  goto tail;

  // 0x09a668b0 arcade_net_room_state5, state 5: after the fade, the chosen entry's id and name into
  // the GameState, the leave flag and the leave camera; the entry no longer counts as in play. The
  // state stays: the task leaves the screen on the flag.
  KIT_LABEL(0x09a668b0);  // arcade_net_room_state5
  if (!screen_fade_running()) {
    reg(R_V1) = psp_load_u32(GAME_STATE_PTR);
    psp_store_u16(kit::add(reg(R_V1), GAME_STATE_PLAY_DATA), psp_load_u16(task(ARCADE_TASK_ENTRY_ID)));
    psp_store_u32(kit::add(reg(R_V1), GAME_STATE_WORD_1148), 0);
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = psp_load_u16(task(ARCADE_TASK_ENTRY_ID));
    reg(R_A2) = STRING_NAME;
    KIT_CALL_NOADDR(10501, arcade_entry_string);
    reg(R_A1) = reg(R_V0);
    reg(R_A0) = kit::add(psp_load_u32(GAME_STATE_PTR), GAME_STATE_POSTED_RECORD);
    KIT_CALL_NOADDR(10502, eboot::strcpy);
    psp_store_u8(task(ARCADE_TASK_LEAVE), 1);
    SCREEN_CAMERA(10503, R_S0, ARCADE_NET_ROOM_LEAVE_VECTOR, VECTOR);
    reg(R_V1) = kit::add(psp_load_u32(GAME_STATE_PTR), GAME_STATE_FLAGS);
    psp_store_u32(reg(R_V1), psp_load_u32(reg(R_V1)) & ~ENTRY_IN_PLAY);
  }
  goto tail;

  // 0x09a669a4 arcade_net_room_state6, state 6: the lost-connection notice's set-up; the wait
  // follows in the same frame.
  KIT_LABEL(0x09a669a4);  // arcade_net_room_state6
  SCREEN_NOTICE_SETUP(10601, R_S0, STATE_NOTICE_WAIT);

  // 0x09a66a40 arcade_net_room_state7, state 7: the notice's wait and acknowledge.
  KIT_LABEL(0x09a66a40);  // arcade_net_room_state7
  SCREEN_NOTICE_WAIT(10701, R_S0, STATE_NOTICE_END, tail);
  goto tail;

  // 0x09a66ad8 arcade_net_room_state8, state 8: the notice's restore and fade in.
  KIT_LABEL(0x09a66ad8);  // arcade_net_room_state8
  SCREEN_NOTICE_RESTORE(10801, R_S0, ARCADE_NET_ROOM_NOTICE_VECTOR, VECTOR, tail);

  // 0x09a66b78 arcade_net_room_tail: the cases' shared end, a0 = the task.
  KIT_LABEL(0x09a66b78);  // arcade_net_room_tail
tail:
  reg(R_A0) = reg(R_S0);

  // 0x09a66b7c arcade_net_room_draw (a0 and s0 the task): the preview, the backdrop, the member
  // panel (without its contents during the notice), the message window with the help line of
  // the member's role and the text panel.
  KIT_LABEL(0x09a66b7c);  // arcade_net_room_draw
  KIT_CALL_NOADDR(12001, arcade_char_preview_update);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = BACKDROP_PICTURE;
  KIT_CALL_NOADDR(12002, arcade_backdrop_draw);
  reg(R_V0) = kit::sext8(psp_load_u8(task(ARCADE_TASK_STATE)));
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = reg(R_V0) >= STATE_NOTICE && reg(R_V0) <= STATE_NOTICE_END ? 0 : 1;
  KIT_CALL_NOADDR(12003, arcade_member_panel_draw);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(12004, arcade_msg_window_draw);
  if (psp_load_u8(task(ARCADE_TASK_STARTER)) != 0) {
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(12005, arcade_back_guide_draw);
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = msg_id(MSG_HELP_STARTER);
    KIT_CALL_NOADDR(12006, arcade_msg_text);
  } else {
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = msg_id(MSG_HELP_MEMBER);
    KIT_CALL_NOADDR(12007, arcade_msg_text);
  }
  reg(R_A1) = reg(R_V0);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(12008, arcade_msg_window_text);
  reg(R_A0) = psp_load_u32(TEXT_PANEL_PTR);
  KIT_CALL_NOADDR(12009, game_sub::text_panel_draw);
  KIT_FRAME_RELOAD_RA();

  // 0x09a66c2c arcade_net_room_return: the frame released; the failure check ends here too.
  KIT_LABEL(0x09a66c2c);  // arcade_net_room_return
release:
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::arcade_task
