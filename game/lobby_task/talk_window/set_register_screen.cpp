// The equipment menu's sub-screen that stores the equipment worn, with the colours its parts may
// take, as a saved set in one of the 20 slots, after a question that opens on no. Main thread
// only, while the lobby overlay is loaded.
#include "game/kit/prelude.h"

#include "kit_gen/lobby_task.h"

#include "game/lobby_task/lobby_scene/item_screen.h"
#include "game/lobby_task/talk_window/box_screen_calls.h"
#include "game_records/eboot/equip_set.h"

namespace game::lobby_task {
namespace {

using namespace box_screens;

constexpr u32 SETS = 20, PIECES = 6, PARTS = 5, COLOUR_SIZE = 4;
constexpr u32 ASK_NOTICES = 0x5;  // in GAME_STATE_MAKE_NOTICES: the question names the grades
constexpr u32 CODE_BROWSE = 39, CODE_ASK = 40, CODE_ASK_GRADES = 47;
constexpr u32 CHECK_PALETTE = 2, CHECK_FREE = 3;
constexpr u32 SOUND_CONFIRM = 19, SOUND_BACK = 20, SOUND_MOVE = 23;

u32 slot_set() {
  return kit::add(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_EQUIP_SETS,
                  kit::mul(EQUIP_SET_SIZE, byte_of(BOX_SCREEN_RECORD_SET_CURSOR)));
}
u32 stored_colour(u32 part) { return slot_set() + EQUIP_SET_COLOURS + COLOUR_SIZE * part; }
u32 worn_colour(u32 part) { return psp_load_u32(GAME_STATE_PTR) + GAME_STATE_LOCAL_COLOURS + COLOUR_SIZE * part; }

}  // namespace

// 0x09ae1440 set_register_screen: a0 the menu record, a1 the pad buttons; v0 0x2000 closes the
// sub-screen. A 32-byte frame: the sound's stacked argument +0, s0 (the record) +16, s1 (the
// buttons) +20, s2 (the part) +24, ra +28.
constexpr kit::frame_layout SET_REGISTER_SCREEN_FRAME{32, {{R_S0, 16}, {R_S1, 20}, {R_S2, 24}, {R_RA, 28}}};
KIT_BODY(set_register_screen) {
  KIT_ENTER(set_register_screen);
  KIT_FRAME_OPEN(SET_REGISTER_SCREEN_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1) & 0xFFFF;
  if (byte_of(BOX_SCREEN_RECORD_SCREEN_STEP) == 1) goto question;
  if (byte_of(BOX_SCREEN_RECORD_SCREEN_STEP) != 0) goto done;

  // Browsing the slots.
  if ((reg(R_S1) & CROSS) != 0) {
    set_byte(BOX_SCREEN_RECORD_SCREEN_STEP, 1);
    set_code((psp_load_u8(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_MAKE_NOTICES) & ASK_NOTICES) != 0 ? CODE_ASK_GRADES
                                                                                                    : CODE_ASK);
    set_byte(BOX_SCREEN_RECORD_CHOICE, 1);
    set_byte(BOX_SCREEN_RECORD_VIEW, 0);
    KIT_CALL_NOADDR_WITH(1, ::game::eboot::sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, SOUND_CONFIRM, 0, 0, 0, 0, 0, ::kit::stacked(0));
    goto done;
  }
  reg(R_A0) = context();
  reg(R_A1) = menu() + BOX_SCREEN_RECORD_SET_CURSOR;
  reg(R_A2) = reg(R_S1);
  reg(R_A3) = SETS;
  KIT_CALL_NOADDR(2, eboot::menu_context_input_b);
  if (reg(R_V0) != 0) {
    reg(R_A0) = menu();
    reg(R_A1) = byte_of(BOX_SCREEN_RECORD_SET_CURSOR);
    KIT_CALL_NOADDR(3, equip_set_skill_preview);
    goto done;
  }
  reg(R_A0) = menu();
  reg(R_A1) = reg(R_S1);
  KIT_CALL_NOADDR(4, box_view_cycle_step);
  reg(R_S1) = reg(R_V0) & 0xFFFF;
  goto leave;

question:
  KIT_CALL_NOADDR_WITH(5, ::game::lobby_task::box_toggle_step, ::game::lobby_task::box_screens::menu(), reg(R_S1), 0);
  if ((reg(R_S1) & CROSS) != 0) {
    set_byte(BOX_SCREEN_RECORD_SCREEN_STEP, 0);
    set_code(CODE_BROWSE);
    if (byte_of(BOX_SCREEN_RECORD_CHOICE) != 0) {
      KIT_CALL_NOADDR_WITH(6, ::game::eboot::sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, SOUND_BACK, 0, 0, 0, 0, 0, ::kit::stacked(0));
      goto done;
    }
    KIT_CALL_NOADDR_WITH(7, ::game::eboot::sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, SOUND_CONFIRM, 0, 0, 0, 0, 0, ::kit::stacked(0));
    for (u32 k = 0; k < PIECES; ++k)
      psp_store_u16(slot_set() + 2 * k, psp_load_u16(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_EQUIPPED_SLOTS + 2 * k));
    // Each part keeps the colour its class allows: the palette index, or the cycling flag and
    // the free colour; the rest of the entry is {0x00, 0xFF, 0xFF, 0xFF}.
    for (reg(R_S2) = 0; reg(R_S2) < PARTS; reg(R_S2) = kit::add(reg(R_S2), 1)) {
      psp_store_u8(stored_colour(reg(R_S2)), 0);
      for (u32 c = 1; c < COLOUR_SIZE; ++c) psp_store_u8(stored_colour(reg(R_S2)) + c, 0xFF);
      KIT_CALL_NOADDR_WITH(8, own_piece_attr_equals, menu(), CHECK_PALETTE, reg(R_S2));
      if ((reg(R_V0) & 0xFF) == 1) {
        psp_store_u8(stored_colour(reg(R_S2)),
                     (psp_load_u8(stored_colour(reg(R_S2))) & 0xF0) | (psp_load_u8(worn_colour(reg(R_S2))) & 0x0F));
      }
      KIT_CALL_NOADDR_WITH(9, own_piece_attr_equals, menu(), CHECK_FREE, reg(R_S2));
      if ((reg(R_V0) & 0xFF) == 1) {
        psp_store_u8(stored_colour(reg(R_S2)),
                     (psp_load_u8(stored_colour(reg(R_S2))) & 0x0F) | (psp_load_u8(worn_colour(reg(R_S2))) & 0xF0));
        for (u32 c = 1; c < COLOUR_SIZE; ++c)
          psp_store_u8(stored_colour(reg(R_S2)) + c, psp_load_u8(worn_colour(reg(R_S2)) + c));
      }
    }
    reg(R_A0) = menu();
    reg(R_A1) = byte_of(BOX_SCREEN_RECORD_SET_CURSOR);
    KIT_CALL_NOADDR(10, equip_set_skill_preview);
    goto done;
  }
  if ((reg(R_S1) & CIRCLE) != 0) {
    if (byte_of(BOX_SCREEN_RECORD_CHOICE) == 0) {
      set_byte(BOX_SCREEN_RECORD_CHOICE, 1);
      KIT_CALL_NOADDR_WITH(11, ::game::eboot::sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, SOUND_MOVE, 0, 0, 0, 0, 0, ::kit::stacked(0));
    } else {
      set_byte(BOX_SCREEN_RECORD_SCREEN_STEP, 0);
      set_code(CODE_BROWSE);
      KIT_CALL_NOADDR_WITH(12, ::game::eboot::sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, SOUND_BACK, 0, 0, 0, 0, 0, ::kit::stacked(0));
    }
  }

done:
  reg(R_S1) = 0;

leave:
  reg(R_V0) = reg(R_S1) & 0xFFFF;
  KIT_FRAME_RETURN();
}

}  // namespace game::lobby_task
