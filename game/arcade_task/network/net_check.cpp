// The network screens' failure check: a dead link, a switched-off wireless switch or the
// session's lost-connection event puts up its notice in the shared text panel and returns the
// scene, the sound and the user's loadout to their local form. Game thread only.
#include "game/kit/prelude.h"

#include "kit_gen/arcade_task.h"

#include "game_records/eboot/net_session.h"
#include "game_records/eboot/net_request.h"
#include "game_records/arcade_task/arcade_task.h"
#include "game_records/arcade_task/globals.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/work_area.h"
#include "game_records/game_sub/globals.h"

namespace game::arcade_task {

using kit::reg;

namespace {

u32 stack(u32 offset) { return kit::add(reg(R_SP), offset); }

constexpr u32 NETWORK_PLAY = 0x1;       // in WORK_AREA_FLAGS
constexpr u32 EVENT_CONNECTION_LOST = 0x8000;  // in the session's event word
constexpr u32 SWITCH_ON = 1;
constexpr u32 MSG_CONNECTION_LOST = 76, MSG_SWITCH_OFF = 78, MSG_LINK_LOST = 79;
constexpr u32 PANEL_FLAGS = 0x82;       // framed box, style 2
constexpr u32 PANEL_ATTRIBUTE = 18;
constexpr u32 PEER_ADDRESS_BYTES = 8;
constexpr u32 SOUND_LEVELS_TOP = 7, FULL_LEVEL = 100;

bool network_play() {
  return (psp_load_u32(kit::add(psp_load_u32(WORK_AREA_PTR), WORK_AREA_FLAGS)) & NETWORK_PLAY) != 0;
}
void set_lost() { psp_store_u8(kit::add(psp_load_u32(LOBBY_SESSION_PTR), NET_SESSION_ERROR), 1); }

}  // namespace

// 0x09a6d7a8 arcade_wlan_check: in network play, a failed link or a wireless switch that is not
// on sets the session's lost-connection flag. 16-byte frame, ra +12.
constexpr kit::frame_layout ARCADE_WLAN_CHECK_FRAME{16, {{R_RA, 12}}};
KIT_BODY(arcade_wlan_check) {
  KIT_ENTER(arcade_wlan_check);
  KIT_FRAME_OPEN(ARCADE_WLAN_CHECK_FRAME);
  if (network_play()) {
    if (psp_load_u8(kit::add(psp_load_u32(ADHOC_LAYER_PTR), NET_REQUEST_LINK)) != 0) {
      set_lost();
    } else {
      KIT_IMPORT_NOADDR(1, sceWlanGetSwitchState);
      if (reg(R_V0) != SWITCH_ON) set_lost();
    }
  }
  KIT_FRAME_RETURN();
}

// 0x09a6d818 arcade_net_error_check: a0 the task; v0 1 when a failure was found and handled (the
// screen ends its frame), 0 in local play or when nothing failed. 32-byte frame: ra +12, s1 +8
// (the session, then the notice's message), s0 +4 (the task); the camera vector at +20.
constexpr kit::frame_layout ARCADE_NET_ERROR_CHECK_FRAME{32, {{R_RA, 12}, {R_S1, 8}, {R_S0, 4}}};
KIT_BODY(arcade_net_error_check) {
  KIT_ENTER(arcade_net_error_check);
  KIT_FRAME_OPEN(ARCADE_NET_ERROR_CHECK_FRAME);
  reg(R_S0) = reg(R_A0);
  KIT_CALL_NOADDR(1, arcade_wlan_check);
  reg(R_V0) = 0;
  if (!network_play()) goto out;
  if (psp_load_u8(kit::add(psp_load_u32(ADHOC_LAYER_PTR), NET_REQUEST_LINK)) != 0) {
    set_lost();
  } else {
    KIT_IMPORT_NOADDR(2, sceWlanGetSwitchState);
    if (reg(R_V0) != SWITCH_ON) set_lost();
  }
  reg(R_S1) = psp_load_u32(LOBBY_SESSION_PTR);
  reg(R_V1) = psp_load_u32(kit::add(reg(R_S1), NET_SESSION_EVENTS));
  reg(R_V0) = 0;
  if (psp_load_u8(kit::add(reg(R_S1), NET_SESSION_ERROR)) == 0 && (reg(R_V1) & EVENT_CONNECTION_LOST) == 0) goto out;
  if ((reg(R_V1) & EVENT_CONNECTION_LOST) != 0) {
    psp_store_u32(kit::add(reg(R_S1), NET_SESSION_EVENTS), reg(R_V1) & ~EVENT_CONNECTION_LOST);
    reg(R_S1) = MSG_CONNECTION_LOST;
  } else {
    KIT_IMPORT_NOADDR(3, sceWlanGetSwitchState);
    reg(R_S1) = reg(R_V0) == SWITCH_ON ? MSG_LINK_LOST : MSG_SWITCH_OFF;
  }
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = psp_load_u16(kit::add(ARCADE_MSG_IDS, kit::sll(reg(R_S1), 1)));
  KIT_CALL_NOADDR(4, arcade_msg_text);
  reg(R_A2) = reg(R_V0);
  reg(R_A0) = psp_load_u32(TEXT_PANEL_PTR);
  reg(R_A1) = PANEL_FLAGS;
  reg(R_A3) = PANEL_ATTRIBUTE;
  KIT_CALL_NOADDR(5, game_sub::text_panel_init);
  reg(R_A0) = psp_load_u32(TEXT_PANEL_PTR);
  reg(R_A1) = 0;
  KIT_CALL_NOADDR(6, game_sub::record_byte5_set);
  reg(R_A0) = psp_load_u32(TEXT_PANEL_PTR);
  KIT_CALL_NOADDR(7, game_sub::text_panel_draw);
  reg(R_A0) = psp_load_u32(SCREEN_FADE_PTR);
  reg(R_A1) = 1;
  reg(R_A2) = 0;
  reg(R_A3) = 0;
  KIT_CALL_NOADDR(8, eboot::screen_fade_start);
  // Both sound levels ramp to the user's setting (0..7 as 0..100) over one frame.
  reg(R_S1) = 0;
  do {
    reg(R_V0) = kit::sext8(psp_load_u8(kit::add(psp_load_u32(GAME_STATE_PTR), GAME_STATE_SOUND_LEVEL)));
    reg(R_A3) = static_cast<u32>(kit::as_signed(kit::mul(reg(R_V0), FULL_LEVEL)) /
                                 static_cast<s32>(SOUND_LEVELS_TOP));
    reg(R_A0) = psp_load_u32(MUSIC_TABLE_PTR);
    reg(R_A1) = reg(R_S1);
    reg(R_A2) = 1;
    KIT_CALL_NOADDR(9, eboot::sound_entry_set_pair);
    reg(R_S1) = kit::add(reg(R_S1), 1);
  } while (reg(R_S1) < 2);
  reg(R_A0) = kit::add(psp_load_u32(LOBBY_SESSION_PTR), NET_SESSION_JOINED_HOST_KEY);
  reg(R_A1) = 0;
  reg(R_A2) = PEER_ADDRESS_BYTES;
  KIT_CALL_NOADDR(10, eboot::memset);
  psp_store_u8(kit::add(reg(R_S0), ARCADE_TASK_NEXT_STATE), 0);
  for (u32 i = 0; i < 12; i += 4) psp_store_u32(stack(20 + i), psp_load_u32(kit::add(ARCADE_LOCAL_CAMERA_VECTOR, i)));
  reg(R_A0) = stack(20);
  KIT_CALL_NOADDR(11, eboot::member_pointer_is_set);
  if (reg(R_V0) != 0) {
    for (u32 i = 0; i < 12; i += 4)
      psp_store_u32(kit::add(kit::add(reg(R_S0), ARCADE_TASK_CAMERA_VECTOR), i), psp_load_u32(stack(20 + i)));
  }
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(12, arcade_loadout_restore);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(13, arcade_char_preview_end);
  reg(R_V0) = 1;
out:
  KIT_FRAME_RETURN();
}

}  // namespace game::arcade_task
