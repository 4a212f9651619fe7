// Steps the arcade task's screens share: the menu sound with its stacked ninth argument, the
// 16-frame fades, the camera triple that a screen leaves behind and the test of a running fade.
// The macros run inside a body (they make calls); N is the caller's unique call number. Game
// thread only.
#pragma once

#include "game/kit/prelude.h"

#include "kit_gen/arcade_task.h"

#include "game_records/arcade_task/arcade_msg_ids.h"
#include "game_records/arcade_task/arcade_task.h"
#include "game_records/eboot/net_session.h"
#include "game_records/eboot/file_system.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/screen_fade.h"
#include "game_records/eboot/work_area.h"
#include "game_records/game_sub/globals.h"

namespace game::arcade_task {

constexpr u32 FADE_FRAME_COUNT = 16;
constexpr u32 SCREEN_NOTICE_PANEL_STYLE = 2, SCREEN_NOTICE_PANEL_ATTRIBUTE = 18;
constexpr u32 SCREEN_NOTICE_BUTTON_CROSS = 0x4000;

inline bool screen_network_play() {
  return (psp_load_u32(kit::add(psp_load_u32(WORK_AREA_PTR), WORK_AREA_FLAGS)) & 1) != 0;
}

// The fade neither idle (0) nor held black (3).
inline bool screen_fade_running() {
  const u32 state = psp_load_u32(kit::add(psp_load_u32(SCREEN_FADE_PTR), SCREEN_FADE_STATE));
  return state != 0 && state != 3;
}

}  // namespace game::arcade_task

// sound_effect_request(SoundManager, BANK, ID, 0, 0, 0, 0, 0, stack word 0 = 0).
#define SCREEN_SOUND(N, BANK, ID)                                 \
  psp_store_u32(kit::reg(R_SP), 0);                               \
  kit::reg(R_A0) = psp_load_u32(SOUND_MANAGER_PTR);               \
  kit::reg(R_A1) = (BANK);                                        \
  kit::reg(R_A2) = (ID);                                          \
  kit::reg(R_A3) = 0;                                             \
  kit::reg(R_T0) = 0;                                             \
  kit::reg(R_T1) = 0;                                             \
  kit::reg(R_T2) = 0;                                             \
  kit::reg(R_T3) = 0;                                             \
  KIT_CALL_NOADDR(N, eboot::sound_effect_request)

// The camera triple at FROM into the frame at AT and, when any of its words is not 0, into the
// camera vector of the task in register TASK.
#define SCREEN_CAMERA(N, TASK, FROM, AT)                                                                       \
  for (u32 i = 0; i < 12; i += 4)                                                                              \
    psp_store_u32(kit::add(kit::reg(R_SP), (AT) + i), psp_load_u32(kit::add((FROM), i)));                      \
  kit::reg(R_A0) = kit::add(kit::reg(R_SP), (AT));                                                             \
  KIT_CALL_NOADDR(N, eboot::member_pointer_is_set);                                                            \
  if (kit::reg(R_V0) != 0) {                                                                                   \
    for (u32 i = 0; i < 12; i += 4)                                                                            \
      psp_store_u32(kit::add(kit::reg(TASK), ARCADE_TASK_CAMERA_VECTOR + i),                                   \
                    psp_load_u32(kit::add(kit::reg(R_SP), (AT) + i)));                                         \
  }

// v0 = the status of the FileSystem's pending read (0 done).
#define SCREEN_READ_STATUS(N)                                                                 \
  kit::reg(R_A0) = psp_load_u32(FILE_SYSTEM_PTR);                                             \
  KIT_CALL_TO_NOADDR(N, psp_load_u32(kit::add(psp_load_u32(kit::reg(R_A0)), FILE_SYSTEM_VT_IS_BUSY)))

// One step of a requested load of the entry's characters: the file read first (the phase counts
// up once when it is done), then the spawning of the player slots until it reports them all.
#define SCREEN_LOAD_STEP(N, TASK)                                                             \
  if (psp_load_u32(kit::add(kit::reg(TASK), ARCADE_TASK_LOAD_PHASE)) == 0) {                  \
    SCREEN_READ_STATUS(N##1);                                                                 \
    if (kit::reg(R_V0) == 0)                                                                  \
      psp_store_u32(kit::add(kit::reg(TASK), ARCADE_TASK_LOAD_PHASE),                         \
                    kit::add(psp_load_u32(kit::add(kit::reg(TASK), ARCADE_TASK_LOAD_PHASE)), 1)); \
  } else {                                                                                    \
    kit::reg(R_A0) = kit::reg(TASK);                                                          \
    KIT_CALL_NOADDR(N##2, arcade_player_spawn_step);                                          \
    if (kit::reg(R_V0) != 0) {                                                                \
      psp_store_u8(kit::add(kit::reg(TASK), ARCADE_TASK_LOAD_DONE), 1);                       \
      psp_store_u8(kit::add(kit::reg(TASK), ARCADE_TASK_LOAD_REQUEST), 0);                    \
    }                                                                                         \
  }

// The load given up: its flags, the spawned characters, the build step and the file reads.
#define SCREEN_LOAD_CANCEL(N, TASK)                                           \
  psp_store_u8(kit::add(kit::reg(TASK), ARCADE_TASK_LOAD_REQUEST), 0);        \
  psp_store_u8(kit::add(kit::reg(TASK), ARCADE_TASK_LOAD_DONE), 0);           \
  kit::reg(R_A0) = kit::reg(TASK);                                            \
  KIT_CALL_NOADDR(N##1, arcade_player_slots_clear);                           \
  psp_store_u8(kit::add(kit::reg(TASK), ARCADE_TASK_SPAWN_SLOT), 0);          \
  kit::reg(R_A0) = psp_load_u32(FILE_SYSTEM_PTR);                             \
  KIT_CALL_NOADDR(N##2, eboot::request_queue_cancel_all)

// The lost-connection notice of the two network screens (entry select and network room), which
// each run it as three states of their own: leave the session and show the notice; wait for the
// leave to finish and for Cross, then fade to black; once black, put the user's equipment back
// and fade in at state 0. TASK is the screen's task register, NEXT the state that follows, DONE
// the label of the screen's shared end.
#define SCREEN_NOTICE_SETUP(N, TASK, NEXT)                                                        \
  kit::reg(R_A0) = psp_load_u32(LOBBY_SESSION_PTR);                                               \
  KIT_CALL_NOADDR(N##1, eboot::session_leave_request);                                            \
  kit::reg(R_A0) = psp_load_u32(TEXT_PANEL_PTR);                                                  \
  KIT_CALL_NOADDR(N##2, game_sub::text_panel_clear);                                              \
  kit::reg(R_A0) = kit::reg(TASK);                                                                \
  kit::reg(R_A1) = psp_load_u16(kit::add(ARCADE_MSG_IDS, 2 * ARCADE_MSG_IDS_LOST_CONNECTION));    \
  KIT_CALL_NOADDR(N##3, arcade_msg_text);                                                         \
  kit::reg(R_A2) = kit::reg(R_V0);                                                                \
  kit::reg(R_A0) = psp_load_u32(TEXT_PANEL_PTR);                                                  \
  kit::reg(R_A1) = SCREEN_NOTICE_PANEL_STYLE;                                                     \
  kit::reg(R_A3) = SCREEN_NOTICE_PANEL_ATTRIBUTE;                                                 \
  KIT_CALL_NOADDR(N##4, game_sub::text_panel_init);                                               \
  kit::reg(R_A0) = psp_load_u32(TEXT_PANEL_PTR);                                                  \
  kit::reg(R_A1) = 0;                                                                             \
  KIT_CALL_NOADDR(N##5, game_sub::record_byte5_set);                                              \
  psp_store_u8(kit::add(kit::reg(TASK), ARCADE_TASK_NEXT_STATE), (NEXT));                         \
  kit::reg(R_A0) = kit::add(psp_load_u32(LOBBY_SESSION_PTR), NET_SESSION_JOINED_HOST_KEY);        \
  kit::reg(R_A1) = 0;                                                                             \
  kit::reg(R_A2) = 8;                                                                             \
  KIT_CALL_NOADDR(N##6, eboot::memset);                                                           \
  KIT_CALL_NOADDR_WITH(N##7, eboot::sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 3, 29, 0, 0, 0, 0, 0, ::kit::stacked(0))

#define SCREEN_NOTICE_WAIT(N, TASK, NEXT, DONE)                                                   \
  if (psp_load_u32(kit::add(psp_load_u32(LOBBY_SESSION_PTR), NET_SESSION_REQUESTS)) != 0) goto DONE; \
  kit::reg(R_A0) = psp_load_u32(TEXT_PANEL_PTR);                                                  \
  kit::reg(R_A1) = 1;                                                                             \
  KIT_CALL_NOADDR(N##1, game_sub::record_byte5_set);                                              \
  if ((psp_load_u32(PAD_PRESSED_WORD) & SCREEN_NOTICE_BUTTON_CROSS) == 0) goto DONE;              \
  kit::reg(R_A0) = psp_load_u32(TEXT_PANEL_PTR);                                                  \
  KIT_CALL_NOADDR(N##2, game_sub::text_panel_clear);                                              \
  KIT_CALL_NOADDR_WITH(N##3, eboot::screen_fade_start_black, psp_load_u32(SCREEN_FADE_PTR), FADE_FRAME_COUNT, 1); \
  psp_store_u8(kit::add(kit::reg(TASK), ARCADE_TASK_NEXT_STATE), (NEXT));                         \
  KIT_CALL_NOADDR_WITH(N##4, eboot::sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, 19, 0, 0, 0, 0, 0, ::kit::stacked(0))

// The camera vector FROM goes through the screen's frame at AT.
#define SCREEN_NOTICE_RESTORE(N, TASK, FROM, AT, DONE)                                            \
  if (screen_fade_running()) goto DONE;                                                           \
  SCREEN_CAMERA(N##1, TASK, FROM, AT);                                                            \
  psp_store_u8(kit::add(kit::reg(TASK), ARCADE_TASK_NEXT_STATE), 0);                              \
  kit::reg(R_A0) = kit::reg(TASK);                                                                \
  KIT_CALL_NOADDR(N##2, arcade_char_preview_end);                                                 \
  kit::reg(R_A0) = kit::reg(TASK);                                                                \
  KIT_CALL_NOADDR(N##3, arcade_loadout_restore);                                                  \
  KIT_CALL_NOADDR_WITH(N##4, eboot::screen_fade_start_black, psp_load_u32(SCREEN_FADE_PTR), FADE_FRAME_COUNT, 0)
