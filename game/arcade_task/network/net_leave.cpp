// The leave-network screen: ends the network link behind the lost-connection notice, shows the
// notice's acknowledge prompt and, on Cross, turns network play off. Game thread only.
#include "game/kit/prelude.h"

#include "kit_gen/arcade_task.h"

#include "game_records/eboot/osk_system.h"
#include "game_records/arcade_task/arcade_task.h"
#include "game_records/arcade_task/globals.h"
#include "game_records/eboot/file_system.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/save_op_state.h"
#include "game_records/game_sub/globals.h"

namespace game::arcade_task {

using kit::reg;

namespace {

u32 stack(u32 offset) { return kit::add(reg(R_SP), offset); }
u32 task(u32 field) { return kit::add(reg(R_S0), field); }

constexpr u32 BUTTON_CROSS = 0x4000;
constexpr u32 LINK_UP_FLAG = 0x80;        // in GAME_STATE_FLAGS, cleared once the link ends
constexpr u32 SAVE_BUFFERS_BLOCK = 25;
constexpr u32 SOUND_CONFIRM = 19;
constexpr u32 VECTOR = 36;                // the camera vector's place in the frame

}  // namespace

// 0x09a6da80 arcade_net_leave_update: a0 the task. States: 0 goes on into 1; 1 ends the link
// once input and the save data are idle; 2 waits for the link's end and the pending read, then
// shows the prompt; 3 waits for Cross. The panel is drawn every frame. 48-byte frame: ra +28,
// s0 +24 (the task); the camera vector at +36; +0 the sound request's stacked word.
constexpr kit::frame_layout ARCADE_NET_LEAVE_UPDATE_FRAME{48, {{R_RA, 28}, {R_S0, 24}}};
KIT_BODY(arcade_net_leave_update) {
  KIT_ENTER(arcade_net_leave_update);
  KIT_FRAME_OPEN(ARCADE_NET_LEAVE_UPDATE_FRAME);
  reg(R_S0) = reg(R_A0);
  psp_store_u8(task(ARCADE_TASK_STATE), psp_load_u8(task(ARCADE_TASK_NEXT_STATE)));
  reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
  KIT_CALL_NOADDR(1, eboot::play_clock_tick);
  reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
  KIT_CALL_NOADDR(2, eboot::buttons_unless_blocked);
  {
    const u32 state = kit::sext8(psp_load_u8(task(ARCADE_TASK_STATE)));
    psp_store_u32(stack(16), reg(R_V0) & 0xFFFF);  // the buttons, across the state's calls
    if (state == 0) {
      psp_store_u8(task(ARCADE_TASK_NEXT_STATE), 1);
      goto end_link;
    }
    if (state == 1) goto end_link;
    if (state == 2) goto wait;
    if (state == 3) goto acknowledge;
    goto draw;
  }
end_link:
  if (psp_load_u8(kit::add(psp_load_u32(OSK_SYSTEM_PTR), OSK_SYSTEM_ACTIVE)) != 0 ||
      psp_load_u8(kit::add(psp_load_u32(SAVEDATA_SYSTEM_PTR), SAVE_OP_STATE_OP_BUSY)) != 0 ||
      psp_load_u8(kit::add(psp_load_u32(SAVEDATA_SYSTEM_PTR), SAVE_OP_STATE_OP_BUSY + 1)) != 0)
    goto draw;
  reg(R_A0) = psp_load_u32(LOBBY_SESSION_PTR);
  KIT_CALL_NOADDR(3, eboot::lobby_session_reset);
  reg(R_A0) = psp_load_u32(ADHOC_LAYER_PTR);
  KIT_CALL_NOADDR(4, eboot::net_request_start_shutdown);
  psp_store_u8(task(ARCADE_TASK_NEXT_STATE), 2);
  reg(R_V1) = kit::add(psp_load_u32(GAME_STATE_PTR), GAME_STATE_FLAGS);
  psp_store_u32(reg(R_V1), psp_load_u32(reg(R_V1)) & ~LINK_UP_FLAG);
  goto draw;
wait:
  reg(R_A0) = psp_load_u32(ADHOC_LAYER_PTR);
  KIT_CALL_NOADDR(5, eboot::net_request_poll_shutdown);
  if (reg(R_V0) == 0) goto draw;
  reg(R_A0) = psp_load_u32(FILE_SYSTEM_PTR);
  KIT_CALL_TO_NOADDR(6, psp_load_u32(kit::add(psp_load_u32(reg(R_A0)), FILE_SYSTEM_VT_IS_BUSY)));
  if (reg(R_V0) != 0) goto draw;
  reg(R_A0) = psp_load_u32(TEXT_PANEL_PTR);
  reg(R_A1) = 1;
  KIT_CALL_NOADDR(7, game_sub::record_byte5_set);
  psp_store_u8(task(ARCADE_TASK_NEXT_STATE), 3);
  goto draw;
acknowledge:
  if ((psp_load_u32(stack(16)) & BUTTON_CROSS) == 0) goto draw;
  reg(R_A0) = psp_load_u32(WORK_AREA_PTR);
  KIT_CALL_NOADDR(8, eboot::online_flag_clear);
  for (u32 i = 0; i < 12; i += 4) psp_store_u32(stack(VECTOR + i), psp_load_u32(kit::add(ARCADE_LEAVE_CAMERA_VECTOR, i)));
  reg(R_A0) = stack(VECTOR);
  KIT_CALL_NOADDR(9, eboot::member_pointer_is_set);
  if (reg(R_V0) != 0) {
    for (u32 i = 0; i < 12; i += 4) psp_store_u32(task(ARCADE_TASK_CAMERA_VECTOR + i), psp_load_u32(stack(VECTOR + i)));
  }
  psp_store_u8(task(ARCADE_TASK_NEXT_STATE), 0);
  reg(R_A0) = psp_load_u32(TEXT_PANEL_PTR);
  KIT_CALL_NOADDR(10, game_sub::text_panel_clear);
  psp_store_u32(stack(0), 0);
  reg(R_A0) = psp_load_u32(SOUND_MANAGER_PTR);
  reg(R_A1) = 0;
  reg(R_A2) = SOUND_CONFIRM;
  reg(R_A3) = 0;
  reg(R_T0) = 0;
  reg(R_T1) = 0;
  reg(R_T2) = 0;
  reg(R_T3) = 0;
  KIT_CALL_NOADDR(11, eboot::sound_effect_request);
  reg(R_A0) = psp_load_u32(RESOURCE_REGISTRY_PTR);
  reg(R_A1) = SAVE_BUFFERS_BLOCK;
  KIT_CALL_NOADDR(12, eboot::res_registry_free_id);
draw:
  reg(R_A0) = psp_load_u32(TEXT_PANEL_PTR);
  KIT_CALL_NOADDR(13, game_sub::text_panel_draw);
  KIT_FRAME_RETURN();
}

}  // namespace game::arcade_task
