// The lost-connection notice of the two network screens (entry select and network room): leave
// the session, show the notice, wait for the leave to finish and for Cross, fade to black, put
// the user's equipment back and fade in at state 0. Both screens have their own copy of each
// step; they differ in the task register, the state numbers, the camera vector and the entry
// select's clean-up of its loading. Game thread only.
#include "game/kit/prelude.h"

#include "kit_gen/arcade_task.h"

#include "game_records/eboot/net_session.h"
#include "game_records/arcade_task/arcade_task.h"
#include "game_records/arcade_task/arcade_msg_ids.h"
#include "game_records/arcade_task/globals.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/screen_fade.h"
#include "game_records/game_sub/globals.h"

namespace game::arcade_task {

using kit::reg;

namespace {

u32 stack(u32 offset) { return kit::add(reg(R_SP), offset); }
u32 session() { return psp_load_u32(LOBBY_SESSION_PTR); }

constexpr u32 VECTOR = 32;  // the camera vector's place in the screen's frame
constexpr u32 PANEL_STYLE = 2, PANEL_ATTRIBUTE = 18;
constexpr u32 FADE_FRAMES = 16, FADE_IDLE = 0, FADE_HELD = 3;
constexpr u32 BUTTON_CROSS = 0x4000;

}  // namespace

#define NOTICE_SOUND(N, BANK, ID)                \
  psp_store_u32(stack(0), 0);                    \
  reg(R_A0) = psp_load_u32(SOUND_MANAGER_PTR);   \
  reg(R_A1) = (BANK);                            \
  reg(R_A2) = (ID);                              \
  reg(R_A3) = 0;                                 \
  reg(R_T0) = 0;                                 \
  reg(R_T1) = 0;                                 \
  reg(R_T2) = 0;                                 \
  reg(R_T3) = 0;                                 \
  KIT_CALL_NOADDR(N, eboot::sound_effect_request)

#define NOTICE_FADE(N, HOLD)                     \
  reg(R_A0) = psp_load_u32(SCREEN_FADE_PTR);     \
  reg(R_A1) = FADE_FRAMES;                       \
  reg(R_A2) = (HOLD);                            \
  KIT_CALL_NOADDR(N, eboot::screen_fade_start_black)

// The common set-up: leave the session, the notice with its extra part hidden, the next state,
// the peer address cleared, the notice sound. TASK the screen's task register.
#define NOTICE_SETUP(TASK, NEXT)                                                       \
  reg(R_A0) = session();                                                               \
  KIT_CALL_NOADDR(11, eboot::session_leave_request);                                   \
  reg(R_A0) = psp_load_u32(TEXT_PANEL_PTR);                                            \
  KIT_CALL_NOADDR(12, game_sub::text_panel_clear);                                     \
  reg(R_A0) = reg(TASK);                                                               \
  reg(R_A1) = psp_load_u16(kit::add(ARCADE_MSG_IDS, 2 * ARCADE_MSG_IDS_LOST_CONNECTION));                  \
  KIT_CALL_NOADDR(13, arcade_msg_text);                                                \
  reg(R_A2) = reg(R_V0);                                                               \
  reg(R_A0) = psp_load_u32(TEXT_PANEL_PTR);                                            \
  reg(R_A1) = PANEL_STYLE;                                                             \
  reg(R_A3) = PANEL_ATTRIBUTE;                                                         \
  KIT_CALL_NOADDR(14, game_sub::text_panel_init);                                      \
  reg(R_A0) = psp_load_u32(TEXT_PANEL_PTR);                                            \
  reg(R_A1) = 0;                                                                       \
  KIT_CALL_NOADDR(15, game_sub::record_byte5_set);                                     \
  psp_store_u8(kit::add(reg(TASK), ARCADE_TASK_NEXT_STATE), (NEXT));                   \
  reg(R_A0) = kit::add(session(), NET_SESSION_JOINED_HOST_KEY);                                \
  reg(R_A1) = 0;                                                                       \
  reg(R_A2) = 8;                                                                       \
  KIT_CALL_NOADDR(16, eboot::memset);                                                  \
  NOTICE_SOUND(17, 3, 29)

// Wait for the leave to finish, then show the extra part and take Cross. DONE the label that
// goes on in the screen's shared end.
#define NOTICE_WAIT(TASK, NEXT, DONE)                                                  \
  if (psp_load_u32(kit::add(session(), NET_SESSION_REQUESTS)) != 0) goto DONE;                 \
  reg(R_A0) = psp_load_u32(TEXT_PANEL_PTR);                                            \
  reg(R_A1) = 1;                                                                       \
  KIT_CALL_NOADDR(1, game_sub::record_byte5_set);                                      \
  if ((psp_load_u32(PAD_PRESSED_WORD) & BUTTON_CROSS) == 0) goto DONE;                 \
  reg(R_A0) = psp_load_u32(TEXT_PANEL_PTR);                                            \
  KIT_CALL_NOADDR(2, game_sub::text_panel_clear);                                      \
  NOTICE_FADE(3, 1);                                                                   \
  psp_store_u8(kit::add(reg(TASK), ARCADE_TASK_NEXT_STATE), (NEXT));                   \
  NOTICE_SOUND(4, 0, 19)

// Once the fade to black is done: the camera vector (unless all zero), state 0, the preview
// ended, the equipment put back and the fade in.
#define NOTICE_RESTORE(TASK, FROM, DONE)                                                              \
  {                                                                                                   \
    const u32 fade = psp_load_u32(kit::add(psp_load_u32(SCREEN_FADE_PTR), SCREEN_FADE_STATE));        \
    if (fade != FADE_IDLE && fade != FADE_HELD) goto DONE;                                            \
  }                                                                                                   \
  for (u32 i = 0; i < 12; i += 4) psp_store_u32(stack(VECTOR + i), psp_load_u32(kit::add((FROM), i))); \
  reg(R_A0) = stack(VECTOR);                                                                          \
  KIT_CALL_NOADDR(1, eboot::member_pointer_is_set);                                                   \
  if (reg(R_V0) != 0) {                                                                               \
    for (u32 i = 0; i < 12; i += 4)                                                                   \
      psp_store_u32(kit::add(reg(TASK), ARCADE_TASK_CAMERA_VECTOR + i), psp_load_u32(stack(VECTOR + i))); \
  }                                                                                                   \
  psp_store_u8(kit::add(reg(TASK), ARCADE_TASK_NEXT_STATE), 0);                                       \
  reg(R_A0) = reg(TASK);                                                                              \
  KIT_CALL_NOADDR(2, arcade_char_preview_end);                                                        \
  reg(R_A0) = reg(TASK);                                                                              \
  KIT_CALL_NOADDR(3, arcade_loadout_restore);                                                         \
  NOTICE_FADE(4, 0)

// 0x09a65dd4 arcade_entry_select_state11: the entry select's set-up; s1 the task. Loading stops
// and the spawned characters go before the session is left; the wait follows in the same frame.
KIT_BODY(arcade_entry_select_state11) {
  KIT_ENTER(arcade_entry_select_state11);
  psp_store_u8(kit::add(reg(R_S1), ARCADE_TASK_LOAD_REQUEST), 0);
  psp_store_u8(kit::add(reg(R_S1), ARCADE_TASK_LOAD_DONE), 0);
  reg(R_A0) = reg(R_S1);
  KIT_CALL_NOADDR(1, arcade_player_slots_clear);
  psp_store_u8(kit::add(reg(R_S1), ARCADE_TASK_SPAWN_SLOT), 0);
  reg(R_A0) = psp_load_u32(FILE_SYSTEM_PTR);
  KIT_CALL_NOADDR(2, eboot::request_queue_cancel_all);
  NOTICE_SETUP(R_S1, 12);
  KIT_TAIL(arcade_entry_select_state12);
}

// 0x09a65e90 arcade_entry_select_state12: the entry select's wait and acknowledge.
KIT_BODY(arcade_entry_select_state12) {
  KIT_ENTER(arcade_entry_select_state12);
  NOTICE_WAIT(R_S1, 13, done);
done:
  KIT_TAIL(arcade_entry_select_tail);
}

// 0x09a65f28 arcade_entry_select_state13: the entry select's restore and fade in. Its end,
// 0x09a65fc8 arcade_entry_select_tail, is the cases' shared end: v0 = the load request, then
// the screen's drawing.
KIT_ENTRIES(arcade_entry_select_state13, inner(0x09a65fc8));
KIT_BODY(arcade_entry_select_state13) {
  KIT_BEGIN(arcade_entry_select_state13);
  NOTICE_RESTORE(R_S1, ARCADE_ENTRY_SELECT_NOTICE_VECTOR, tail);
  KIT_LABEL(0x09a65fc8);  // arcade_entry_select_tail
tail:
  reg(R_V0) = psp_load_u8(kit::add(reg(R_S1), ARCADE_TASK_LOAD_REQUEST));
  KIT_TAIL(arcade_entry_select_draw);
  KIT_END();
}

// 0x09a669a4 arcade_net_room_state6: the network room's set-up; s0 the task. The wait follows in
// the same frame.
KIT_BODY(arcade_net_room_state6) {
  KIT_ENTER(arcade_net_room_state6);
  NOTICE_SETUP(R_S0, 7);
  KIT_TAIL(arcade_net_room_state7);
}

// 0x09a66a40 arcade_net_room_state7: the network room's wait and acknowledge.
KIT_BODY(arcade_net_room_state7) {
  KIT_ENTER(arcade_net_room_state7);
  NOTICE_WAIT(R_S0, 8, done);
done:
  KIT_TAIL(arcade_net_room_tail);
}

// 0x09a66ad8 arcade_net_room_state8: the network room's restore and fade in. Its end,
// 0x09a66b78 arcade_net_room_tail, is the cases' shared end: a0 = the task, then the drawing.
KIT_ENTRIES(arcade_net_room_state8, inner(0x09a66b78));
KIT_BODY(arcade_net_room_state8) {
  KIT_BEGIN(arcade_net_room_state8);
  NOTICE_RESTORE(R_S0, ARCADE_NET_ROOM_NOTICE_VECTOR, tail);
  KIT_LABEL(0x09a66b78);  // arcade_net_room_tail
tail:
  reg(R_A0) = reg(R_S0);
  KIT_TAIL(arcade_net_room_draw);
  KIT_END();
}

}  // namespace game::arcade_task
