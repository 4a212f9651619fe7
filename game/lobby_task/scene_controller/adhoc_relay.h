// The relay of the ad hoc layer's notice to the lobby's network link, which the area load and
// network sync phases run first on every call. Main thread only.
#pragma once

#include "game/kit/prelude.h"

#include "game_records/eboot/net_session.h"
#include "game_records/eboot/net_status_record.h"
#include "game_records/eboot/session_member.h"
#include "game_records/eboot/peer_list.h"
#include "game_records/eboot/scan_entry.h"
#include "game_records/eboot/net_request.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/work_area.h"

namespace game::lobby_task::scene {

// In network play a notice of the ad hoc layer sets the link's error byte (never cleared here).
inline void adhoc_notice_relay() {
  if ((psp_load_u32(psp_load_u32(WORK_AREA_PTR) + WORK_AREA_FLAGS) & 1) != 0 &&
      psp_load_u8(psp_load_u32(ADHOC_LAYER_PTR) + NET_REQUEST_LINK) != 0) {
    psp_store_u8(psp_load_u32(LOBBY_SESSION_PTR) + NET_SESSION_ERROR, 1);
  }
}

}  // namespace game::lobby_task::scene
