// The MenuContext's life: its construction in place in the work area (with its array of UI-request
// entries), its destruction at teardown, the empty destructors of plain objects, and the reset the
// game task and the lobby task run when they start.
#include "game/kit/prelude.h"

#include "game/eboot/loader_3d/menu_context.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/menu_context.h"
#include "game_records/eboot/ui_burst.h"

namespace game::eboot {

using kit::reg;

namespace {

// The scale tables indexed by the GameState mode byte +0x6AF10.

void clear_bits(u32 a, u32 bits) { psp_store_u32(a, psp_load_u32(a) & ~bits); }

}  // namespace

// A frame several routines below open.
constexpr kit::frame_layout FRAME16_S0_RA{16, {{R_S0, 0}, {R_RA, 4}}};

// 0x08816a60 menu_context_construct: a0 the object's storage; publishes it, builds the 20
// UI-request entries, zeroes all 4,640 bytes and returns a0. s0 +0, ra +4 of a 16-byte frame.
KIT_ENTRIES(menu_context_construct);
KIT_BODY(menu_context_construct) {
  KIT_BEGIN(menu_context_construct);
  KIT_FRAME_OPEN(FRAME16_S0_RA);
  reg(R_S0) = reg(R_A0);
  psp_store_u32(MENU_CONTEXT_PTR, reg(R_S0));
  reg(R_A0) = reg(R_S0) + MENU_CONTEXT_UI_REQUESTS;
  reg(R_A1) = ui_request_entry_construct::address;
  reg(R_A2) = ui_request_entry_destroy::address;
  reg(R_A3) = MENU_CONTEXT_UI_REQUEST_SIZE;
  reg(R_T0) = MENU_CONTEXT_UI_REQUEST_COUNT;
  KIT_CALL_NOADDR(1, array_construct);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = 0;
  reg(R_A2) = MENU_CONTEXT_SIZE;
  KIT_CALL_NOADDR(2, memset);
  psp_store_u32(reg(R_S0) + MENU_CONTEXT_PENDING_RECORD, 0);
  reg(R_A0) = reg(R_S0) + MENU_CONTEXT_UI_REQUESTS;
  reg(R_A1) = 0;
  reg(R_A2) = MENU_CONTEXT_UI_REQUEST_SIZE * MENU_CONTEXT_UI_REQUEST_COUNT;
  KIT_CALL_NOADDR(3, memset);
  psp_store_u32(reg(R_S0) + MENU_CONTEXT_PACK_STATE, 0);
  psp_store_u16(reg(R_S0) + MENU_CONTEXT_LOCK_HOLD, 0);
  psp_store_u16(reg(R_S0) + MENU_CONTEXT_LOCK_TICKET, 0);
  psp_store_u32(reg(R_S0) + MENU_CONTEXT_UI_FLAGS, 0);
  psp_store_u8(reg(R_S0) + MENU_CONTEXT_LOBBY_BYTE, 0);
  reg(R_V0) = reg(R_S0);
  KIT_FRAME_RETURN();
  KIT_END();
}

constexpr kit::frame_layout PLAIN_DESTROY_FRAME{16, {{R_S0, 0}, {R_RA, 4}}};
// A destructor of an object with nothing to destroy: a0 the object (0 returns 0), a1 the deletion
// flag (above 0 as a signed halfword: the object is freed). v0 = a0. s0 +0, ra +4 of 16 bytes.
#define PLAIN_DESTROY(F)                                             \
  KIT_ENTRIES(F);                                                    \
  KIT_BODY(F) {                                                      \
    KIT_BEGIN(F);                                                    \
    if (reg(R_A0) == 0) {                                            \
      reg(R_V0) = 0;                                                 \
      KIT_RETURN();                                                  \
    }                                                                \
    KIT_FRAME_OPEN(PLAIN_DESTROY_FRAME);                             \
    reg(R_S0) = reg(R_A0);                                           \
    if (kit::slt(0, kit::sext16(reg(R_A1))) != 0) {                  \
      KIT_CALL_NOADDR(1, operator_delete);                           \
    }                                                                \
    reg(R_V0) = reg(R_S0);                                           \
    KIT_FRAME_RETURN();                                              \
    KIT_END();                                                       \
  }

// 0x08816ae4 plain_object_destroy
PLAIN_DESTROY(plain_object_destroy)
// 0x08816b24 ui_request_entry_destroy
PLAIN_DESTROY(ui_request_entry_destroy)
#undef PLAIN_DESTROY

// 0x08816b64 ui_request_entry_construct: nothing to construct; v0 = a0.
KIT_BODY(ui_request_entry_construct) {
  KIT_ENTER(ui_request_entry_construct);
  reg(R_V0) = reg(R_A0);
  KIT_RETURN();
}

// 0x08816b6c menu_context_destroy: a0 the object (0 returns 0), a1 the deletion flag. Releases
// its resource block, destroys the UI-request entries and unpublishes it; frees it only for a
// flag above 0 (teardown passes -1). s0 +0, s1 +4, ra +8 of a 16-byte frame.
constexpr kit::frame_layout FRAME_OF_MENU_CONTEXT_DESTROY{16, {{R_S0, 0}, {R_S1, 4}, {R_RA, 8}}};
KIT_ENTRIES(menu_context_destroy);
KIT_BODY(menu_context_destroy) {
  KIT_BEGIN(menu_context_destroy);
  if (reg(R_A0) == 0) {
    reg(R_V0) = 0;
    KIT_RETURN();
  }
  KIT_FRAME_OPEN(FRAME_OF_MENU_CONTEXT_DESTROY);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  KIT_CALL_NOADDR(1, menu_resource_release);
  reg(R_A0) = reg(R_S0) + MENU_CONTEXT_UI_REQUESTS;
  reg(R_A1) = ui_request_entry_destroy::address;
  reg(R_A2) = MENU_CONTEXT_UI_REQUEST_SIZE;
  reg(R_A3) = MENU_CONTEXT_UI_REQUEST_COUNT;
  KIT_CALL_NOADDR(2, array_destroy);
  psp_store_u32(MENU_CONTEXT_PTR, 0);
  if (kit::slt(0, kit::sext16(reg(R_S1))) != 0) {
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(3, operator_delete);
  }
  reg(R_V0) = reg(R_S0);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x08816be4 menu_context_task_init: a0 the MenuContext. Points it at the local player's
// character and brings its screens, flags and lists into their starting state; outside lobby
// mode also the scale factors, the counters, the copies of the character and of six GameState
// bytes and the mode byte. s0 +0 (the context), ra +4 of a 16-byte frame.
KIT_ENTRIES(menu_context_task_init);
KIT_BODY(menu_context_task_init) {
  KIT_BEGIN(menu_context_task_init);
  KIT_FRAME_OPEN(FRAME16_S0_RA);
  reg(R_S0) = reg(R_A0);
  reg(R_A0) = psp_load_u32(PLAYER_MANAGER_PTR);
  reg(R_A1) = psp_load_u8(game_state() + GAME_STATE_PLAYER_INDEX);
  KIT_CALL_NOADDR(1, player_table_get);
  {
    const u32 c = reg(R_S0);
    psp_store_u32(c + MENU_CONTEXT_PLAYER, reg(R_V0));
    for (u32 b : {MENU_CONTEXT_PROMPT_KIND, MENU_CONTEXT_BOX_LATCH, MENU_CONTEXT_MENU_MODE, MENU_CONTEXT_HUD_STATE}) psp_store_u8(c + b, 0);
    clear_bits(c + MENU_CONTEXT_UI_FLAGS, 0x2400);
    psp_store_u8(c + MENU_CONTEXT_SUB_SCREEN, 0);
    psp_store_u8(game_state() + GAME_STATE_MENU_OPEN, 0);
    psp_store_u8(c + MENU_CONTEXT_TALLY_LATCH, 0);
  }
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(2, menu_slot_ids_reset);
  {
    const u32 c = reg(R_S0);
    psp_store_u8(c + MENU_CONTEXT_BUSY, 0);
    psp_store_u32(c + MENU_CONTEXT_NOTICE_FRAMES, 0);
    clear_bits(c + MENU_CONTEXT_MENU_FLAGS, 0x80);
    clear_bits(c + MENU_CONTEXT_MENU_FLAGS, 0x02);
    psp_store_u16(c + MENU_CONTEXT_COUNTDOWN, 0);
    psp_store_u8(c + MENU_CONTEXT_BYTE_1543, 0);
    psp_store_u32(c + MENU_CONTEXT_MENU_FLAGS, psp_load_u32(c + MENU_CONTEXT_MENU_FLAGS) | 0x10);
    clear_bits(c + MENU_CONTEXT_MENU_FLAGS, 0x08);
    psp_store_u8(c + MENU_CONTEXT_COMMAND_LIST_CURSOR, 0);
    clear_bits(c + MENU_CONTEXT_MENU_FLAGS, 0x04);
    clear_bits(c + MENU_CONTEXT_UI_FLAGS, 0x04);
    psp_store_u16(c + MENU_CONTEXT_GIVE_ITEM, 0);
    clear_bits(c + MENU_CONTEXT_UI_FLAGS, 0x08);
    psp_store_u32(c + MENU_CONTEXT_MESSAGE_TEXT, 0);
    psp_store_u32(c + MENU_CONTEXT_MESSAGE_FRAMES, 0xFFFFFFFF);
    psp_store_u8(c + MENU_CONTEXT_PROMPT_PANEL, 0);
  }
  if ((psp_load_u32(game_state() + GAME_STATE_FLAGS) & 1) != 0) {
    psp_store_u8(reg(R_S0) + MENU_CONTEXT_LOBBY_BYTE, psp_load_u8(game_state() + GAME_STATE_SETTING_SWITCH));
    psp_store_u8(game_state() + GAME_STATE_SCENE_RUNNING, 0);
  } else {
    {
      const u32 c = reg(R_S0);
      const u32 m = psp_load_u8(game_state() + GAME_STATE_AREA_NUMBER);
      const f32 s = psp_load_float(MENU_SCALE_BASE + 4 * m);
      psp_store_float(c + MENU_CONTEXT_SCALE_B, s * (1.0f / psp_load_float(MARKER_AREA_SCALES + 8 * m + 4)));
      psp_store_float(c + MENU_CONTEXT_SCALE_A, s * (1.0f / psp_load_float(MARKER_AREA_SCALES + 8 * m)));
      psp_store_u8(c + MENU_CONTEXT_CORNER_TEXT, 0);
      psp_store_u8(c + MENU_CONTEXT_MAP_PING_COUNTDOWN, 0);
      for (u32 i = 0; i < 4; ++i) {
        psp_store_u16(c + 1388 + 2 * i, 0xFFFF);
        psp_store_u16(c + 1340 + 2 * i, 0xFFFF);
        psp_store_u16(c + 1352 + 2 * i, 0xFFFF);
      }
      psp_store_u8(c + MENU_CONTEXT_ITEM873_EDGE, 4);
      psp_store_u8(c + MENU_CONTEXT_MARK_PULSE, 0);
      clear_bits(c + MENU_CONTEXT_UI_FLAGS, 0x01);
      const u32 character = psp_load_u32(c + MENU_CONTEXT_PLAYER);
      psp_store_u16(c + MENU_CONTEXT_SHOWN_SLOT, psp_load_u16(character + 1608));
      psp_store_u16(c + MENU_CONTEXT_SHOWN_SECOND, psp_load_u8(character + 1670));
      psp_store_u8(c + MENU_CONTEXT_OPTIONS_SETTINGS, 0);
      psp_store_u8(c + MENU_CONTEXT_NO_MAP, 0);
      const u32 g = game_state();
      psp_store_u8(c + MENU_CONTEXT_AIM_OPTION_COPY, psp_load_u8(g + GAME_STATE_AIM_OPTION));
      psp_store_u8(c + MENU_CONTEXT_NO_AUTO_TURN_COPY, psp_load_u8(g + GAME_STATE_NO_AUTO_TURN));
      psp_store_u8(c + MENU_CONTEXT_PAD_SWAP_COPY, psp_load_u8(g + GAME_STATE_PAD_SWAP));
      psp_store_u8(c + MENU_CONTEXT_STEER_OPTION_COPY, psp_load_u8(g + GAME_STATE_STEER_OPTION));
      psp_store_u8(c + MENU_CONTEXT_STICK_MODE_COPY, psp_load_u8(g + GAME_STATE_STICK_MODE));
      psp_store_u8(c + MENU_CONTEXT_TRIGGER_MODE_COPY, psp_load_u8(g + GAME_STATE_TRIGGER_MODE));
    }
    reg(R_A0) = psp_load_u32(PLAY_STATE_PTR);
    reg(R_A1) = 0;
    KIT_CALL_NOADDR(3, obj_or_linked_word16);
    psp_store_u32(reg(R_S0) + MENU_CONTEXT_OWN_COUNTER, reg(R_V0));
    reg(R_A0) = psp_load_u32(PLAY_STATE_PTR);
    reg(R_A1) = 1;
    KIT_CALL_NOADDR(4, obj_or_linked_word16);
    psp_store_u32(reg(R_S0) + MENU_CONTEXT_LINKED_COUNTER, reg(R_V0));
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(5, menu_context_pick_mode);
    clear_bits(reg(R_S0) + MENU_CONTEXT_UI_FLAGS, 0x20);
    psp_store_u8(reg(R_S0) + MENU_CONTEXT_MODE_BANNER_ACTIVE, 0);
  }
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(6, ui_request_ring_reset);
  {
    const u32 c = reg(R_S0);
    for (u32 k = 0; k < UI_BURST_SLOTS; ++k) psp_store_u8(c + MENU_CONTEXT_BURSTS + UI_BURST_SIZE * k + UI_BURST_IN_USE, 0);
    psp_store_u32(c + MENU_CONTEXT_RENDER_BUFFER, 0);
    psp_store_u8(c + MENU_CONTEXT_BANNER_STEP, 0);
    psp_store_u8(c + MENU_CONTEXT_PROMPT_SHOWN, 0);
    psp_store_u32(c + MENU_CONTEXT_HUD_HIDE, 0);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::eboot
