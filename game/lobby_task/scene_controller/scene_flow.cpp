// The lobby scene's start, its per-frame update (the current phase handler through the
// controller's pointer-to-member) and the frame step of the running lobby, which advances every
// subsystem that lives while the lobby runs in a fixed order. Main thread only, while the lobby
// overlay is loaded.
#include "game/kit/prelude.h"

#include "kit_gen/lobby_task.h"

#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/menu_context.h"
#include "game_records/game_sub/globals.h"
#include "game_records/eboot/lobby_context.h"
#include "game_records/lobby_task/globals.h"
#include "game_records/eboot/scene_request_controller.h"

namespace game::lobby_task {
namespace {

constexpr u32 NO_TABLE_ENTRY = 0xFFFFFFFF;
constexpr u32 FLAG_RETURNING = 99;  // progress flag of the start mode
constexpr u32 START_FRESH = 1;
constexpr u32 START_RETURNING = 3;
constexpr u32 START_EVENT = 0;
constexpr u32 MODE_TEXT_STORE = 40;  // lobby modes with a frame block of their own
constexpr u32 MODE_QUIET = 13;
constexpr u32 ICONS_ALL = 7;
constexpr u32 ICONS_BUT_TEXT_STORE = 6;
constexpr u32 TEXT_STORE_LAYER = 12;

}  // namespace

// The 12-byte constant at FROM copied to the frame at SLOT and, when any word is set, stored at
// the controller's FIELD (call N).
#define SCENE_INSTALL(N, FROM, SLOT, FIELD)                                                    \
  for (u32 i = 0; i < 3; ++i) psp_store_u32(reg(R_SP) + (SLOT) + 4 * i, psp_load_u32((FROM) + 4 * i)); \
  reg(R_A0) = kit::add(reg(R_SP), SLOT);                                                       \
  KIT_CALL_NOADDR(N, eboot::vec3_bits_nonzero);                                                \
  if (reg(R_V0) != 0) {                                                                        \
    for (u32 i = 0; i < 3; ++i) psp_store_u32(reg(R_S0) + (FIELD) + 4 * i, psp_load_u32(reg(R_SP) + (SLOT) + 4 * i)); \
  }

// 0x09a6bfa8 lobby_scene_start: a0 the controller; resets the lobby's services, rebuilds the
// players' block of the GameState, decides the start mode and installs the first phase and the
// second handler. 48-byte frame: the two constants' copies at +0 and +16, s0 (the controller) at
// +40, ra at +44.
constexpr kit::frame_layout LOBBY_SCENE_START_FRAME{48, {{R_RA, 44}, {R_S0, 40}}};
KIT_BODY(lobby_scene_start) {
  KIT_BEGIN(lobby_scene_start);
  KIT_FRAME_OPEN(LOBBY_SCENE_START_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_A0) = psp_load_u32(SOUND_MANAGER_PTR);
  reg(R_A1) = 0;
  reg(R_A2) = 0;
  KIT_CALL_NOADDR(1, eboot::sound_voice_layer_request);
  reg(R_A0) = psp_load_u32(CAMERA_PTR);
  KIT_CALL_NOADDR(2, eboot::projection_setup);
  reg(R_A0) = psp_load_u32(RENDER_SYSTEM_PTR);
  KIT_CALL_NOADDR(3, eboot::loader_batch_setup);
  reg(R_A0) = psp_load_u32(LOBBY_OBJECT_PTR);
  KIT_CALL_NOADDR(4, lobby_control_reset);
  psp_store_u32(psp_load_u32(LOBBY_OBJECT_PTR) + LOBBY_CONTEXT_MODE_ARGUMENT, NO_TABLE_ENTRY);
  reg(R_A0) = psp_load_u32(TEXT_PANEL_PTR);
  KIT_CALL_NOADDR(5, game_sub::text_panel_flag_clear);
  reg(R_A0) = psp_load_u32(SOUND_OBJECT_PTR);
  KIT_CALL_NOADDR(6, eboot::sound_state_reset);
  reg(R_A0) = psp_load_u32(RANK_SKIP_OBJECT_PTR);
  KIT_CALL_NOADDR(7, game_sub::random_order16_fill);
  reg(R_A0) = psp_load_u32(CHAR_QUEUE_PTR);
  KIT_CALL_NOADDR(8, slots7_clear);
  reg(R_A0) = game_state();
  KIT_CALL_NOADDR(9, eboot::game_state_block48_clear);
  reg(R_A0) = game_state();
  KIT_CALL_NOADDR(10, eboot::actor_record_to_packet);
  psp_store_u8(game_state() + GAME_STATE_PLAYER_INDEX, 0);
  psp_store_u32(game_state() + GAME_STATE_WORD_1148, 0);
  reg(R_A0) = psp_load_u32(LOBBY_OBJECT_PTR);
  KIT_CALL_NOADDR(11, lobby_event_idle);
  if (reg(R_V0) == 1) {
    reg(R_A0) = game_state();
    reg(R_A1) = FLAG_RETURNING;
    KIT_CALL_NOADDR(12, eboot::progress_flag_test);
    psp_store_u8(reg(R_S0) + SCENE_REQUEST_CONTROLLER_PHASE, reg(R_V0) != 0 ? START_RETURNING : START_FRESH);
  } else {
    psp_store_u8(reg(R_S0) + SCENE_REQUEST_CONTROLLER_PHASE, START_EVENT);
  }
  SCENE_INSTALL(13, FIRST_PHASE, 0, SCENE_REQUEST_CONTROLLER_HANDLER)
  SCENE_INSTALL(14, SECOND_HANDLER, 16, SCENE_REQUEST_CONTROLLER_PHASE_ROUTINE)
  KIT_FRAME_RETURN();
  KIT_END();
}

#undef SCENE_INSTALL

// 0x09a6c148 lobby_scene_update: a0 the controller; the game-state list, then the current phase
// handler with the controller. 16-byte frame: ra at +12, s0 (the controller) at +8.
constexpr kit::frame_layout LOBBY_SCENE_UPDATE_FRAME{16, {{R_RA, 12}, {R_S0, 8}}};
KIT_BODY(lobby_scene_update) {
  KIT_BEGIN(lobby_scene_update);
  KIT_FRAME_OPEN(LOBBY_SCENE_UPDATE_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_A0) = game_state();
  KIT_CALL_NOADDR(1, eboot::game_state_list_update);
  reg(R_A0) = reg(R_S0);
  reg(R_T9) = kit::add(reg(R_S0), SCENE_REQUEST_CONTROLLER_HANDLER);
  KIT_CALL_NOADDR(2, eboot::member_function_pointer_call);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a6c180 lobby_scene_frame: a0 the controller; the running lobby's frame: the player queue,
// players, lobby characters, input, lobby mode, camera, managed objects, area, the mode's menu
// block with the network indicators, the lobby menu layer and the text panel. 16-byte frame: ra
// at +12, s0 (the controller) at +8, s1 (the buttons of mode 40) at +4.
constexpr kit::frame_layout LOBBY_SCENE_FRAME_FRAME{16, {{R_RA, 12}, {R_S0, 8}, {R_S1, 4}}};
KIT_BODY(lobby_scene_frame) {
  KIT_BEGIN(lobby_scene_frame);
  KIT_FRAME_OPEN(LOBBY_SCENE_FRAME_FRAME);
  reg(R_S0) = reg(R_A0);
  KIT_CALL_NOADDR_WITH(1, player_queue_step, psp_load_u32(CHAR_QUEUE_PTR));
  KIT_CALL_NOADDR_WITH(2, eboot::object_virtual_call, psp_load_u32(PLAYER_MANAGER_PTR));
  KIT_CALL_NOADDR_WITH(3, pmf_invoke_if_set, psp_load_u32(LOBBY_CHARACTER_LIST_PTR));
  KIT_CALL_NOADDR_WITH(4, eboot::players_step_a, psp_load_u32(PLAYER_MANAGER_PTR));
  KIT_CALL_NOADDR_WITH(5, eboot::players_step_b, psp_load_u32(PLAYER_MANAGER_PTR));
  KIT_CALL_NOADDR_WITH(6, eboot::memory_resource_set_2, psp_load_u32(PLAYER_MANAGER_PTR));
  KIT_CALL_NOADDR_WITH(7, heap_slot7_op, psp_load_u32(LOBBY_CHARACTER_LIST_PTR));
  KIT_CALL_NOADDR_WITH(8, own_player_input, psp_load_u32(LOBBY_OBJECT_PTR));
  KIT_CALL_NOADDR_WITH(9, lobby_mode_step, psp_load_u32(LOBBY_OBJECT_PTR));
  KIT_CALL_NOADDR_WITH(10, eboot::camera_mode_set, psp_load_u32(CAMERA_PTR));
  KIT_CALL_NOADDR_WITH(11, eboot::view_camera_data_copy, psp_load_u32(LIGHT_SET_PTR));
  KIT_CALL_NOADDR_WITH(12, game_sub::managed_objects_update, psp_load_u32(OBJECT_MANAGER_PTR));
  KIT_CALL_NOADDR_WITH(13, game_sub::managed_objects_draw, psp_load_u32(OBJECT_MANAGER_PTR));
  KIT_CALL_NOADDR_WITH(14, eboot::area_call_pair_b, psp_load_u32(AREA_MANAGER_PTR));
  KIT_CALL_NOADDR_WITH(15, eboot::area_record_word4_set, psp_load_u32(AREA_MANAGER_PTR));
  KIT_CALL_NOADDR_WITH(16, eboot::area_record_vcall, psp_load_u32(AREA_MANAGER_PTR));
  KIT_CALL_NOADDR_WITH(17, eboot::render_object_query, psp_load_u32(AREA_MANAGER_PTR));
  reg(R_V0) = psp_load_u32(psp_load_u32(LOBBY_OBJECT_PTR) + LOBBY_CONTEXT_MODE);
  if (reg(R_V0) == MODE_TEXT_STORE) {
    KIT_CALL_NOADDR_WITH(18, eboot::menu_buttons_get, psp_load_u32(MENU_CONTEXT_PTR));
    reg(R_S1) = reg(R_V0);
    reg(R_A0) = psp_load_u32(LOBBY_LIST_WINDOW_PTR);
    reg(R_A1) = reg(R_S1);
    reg(R_A2) = 4;
    KIT_CALL_NOADDR(19, eboot::text_store_step);
    psp_store_u8(psp_load_u32(MENU_CONTEXT_PTR) + MENU_CONTEXT_DRAW_LAYER, TEXT_STORE_LAYER);
    reg(R_A0) = psp_load_u32(TEXT_SYSTEM_PTR);
    reg(R_A1) = 3;
    KIT_CALL_NOADDR(20, eboot::text_set_layer);
    KIT_CALL_NOADDR_WITH(21, eboot::ui_emit_2d_state, psp_load_u32(MENU_CONTEXT_PTR));
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = ICONS_BUT_TEXT_STORE;
    KIT_CALL_NOADDR(22, lobby_net_icons_update);
  } else if (reg(R_V0) != MODE_QUIET) {
    KIT_CALL_NOADDR_WITH(23, eboot::menu_context_step, psp_load_u32(MENU_CONTEXT_PTR));
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = ICONS_ALL;
    KIT_CALL_NOADDR(24, lobby_net_icons_update);
  }
  KIT_CALL_NOADDR_WITH(25, eboot::menu_context_lobby_step, psp_load_u32(MENU_CONTEXT_PTR));
  KIT_CALL_NOADDR_WITH(26, game_sub::text_panel_draw, psp_load_u32(TEXT_PANEL_PTR));
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::lobby_task
