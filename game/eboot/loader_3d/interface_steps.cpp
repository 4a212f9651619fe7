// Small steps of the interface frame: the four chime timers and the item-873 state test, and the
// interface texture pack's load steps, which run as continuations of the pack loader.
#include "game/kit/prelude.h"

#include "game/eboot/loader_3d/interface_sound.h"
#include "game/eboot/loader_3d/menu_context.h"
#include "game/eboot/records/game_state.h"
#include "game/eboot/records/main_loop_globals.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/player_character.h"
#include "game_records/eboot/menu_context.h"
#include "game_records/eboot/file_system.h"

namespace game::eboot {

using kit::reg;

namespace {

constexpr u32 CHIME_SOUND_BANK = 1;
constexpr u32 FIRST_CHIME_SOUND = 123;
constexpr u32 CHIME_INTERVAL = 20;
constexpr u32 CHIME_LAST_START = 100;  // no chime from here on
constexpr u32 CHIME_LENGTH = 106;      // frames a timer runs
constexpr u32 CHIME_SLOTS = 4;
constexpr u32 ITEM873_STATE_FLAG = 0x10;
constexpr u32 ITEM_873 = 873;

constexpr u32 UI_PACK_BLOCK = 25;
constexpr u32 UI_PACK_TEXTURE_SLOT = 43;

// The pack loader's 16-byte frame: s0 +0, s1 +4, ra +8.
constexpr u32 PACK_FRAME = 16, PACK_S0 = 0, PACK_S1 = 4, PACK_RA = 8;

// The chime loop's frame: the first stack word of sound_effect_request +0, s0 +16, s1 +20,
// ra +24.
constexpr u32 CHIME_FRAME = 32, CHIME_S0 = 16, CHIME_S1 = 20, CHIME_RA = 24;

u32 file_system() { return psp_load_u32(FILE_SYSTEM_PTR); }
u32 file_system_op(u32 offset) { return psp_load_u32(psp_load_u32(file_system()) + offset); }

}  // namespace

// 0x0883f8b4 menu_chime_timers_update: a0 MenuContext. s0 walks the timers, s1 counts the slots
// (the loop head 0x0883f8cc is entered with both live).
KIT_ENTRIES(menu_chime_timers_update, inner(0x0883f8cc));
KIT_BODY(menu_chime_timers_update) {
  KIT_BEGIN(menu_chime_timers_update);
  kit::frame_open(CHIME_FRAME);
  kit::save(R_RA, CHIME_RA);
  kit::save(R_S1, CHIME_S1);
  kit::save(R_S0, CHIME_S0);
  reg(R_S0) = reg(R_A0) + MENU_CONTEXT_CHIME_TIMERS;
  reg(R_S1) = 0;
  KIT_LABEL(0x0883f8cc);
  while (reg(R_S1) < CHIME_SLOTS) {
    if (!kit::slt(kit::sext16(psp_load_u16(reg(R_S0))), 0)) {
      {
        const u32 t = kit::sext16(psp_load_u16(reg(R_S0)));
        if (kit::slt(t, CHIME_LAST_START) && t % CHIME_INTERVAL == 0) {
          INTERFACE_SOUND(1, CHIME_SOUND_BANK, FIRST_CHIME_SOUND + t / CHIME_INTERVAL);
        }
      }
      const u32 next = (psp_load_u16(reg(R_S0)) + 1) & 0xFFFF;
      psp_store_u16(reg(R_S0), next);
      if (!kit::slt(kit::sext16(next), CHIME_LENGTH)) psp_store_u16(reg(R_S0), 0xFFFF);
    }
    reg(R_S0) += 2;
    reg(R_S1) += 1;
  }
  kit::restore(R_S0, CHIME_S0);
  kit::restore(R_S1, CHIME_S1);
  kit::restore(R_RA, CHIME_RA);
  kit::frame_close(CHIME_FRAME);
  KIT_RETURN();
  KIT_END();
}

// 0x0883f988 player_item873_state_test: a1 the character; v0 1 when its status flags have 0x10,
// or when it is in action 54 or 122 with item 873 in the pouch, else 0. The character lives in
// s0 across the calls.
KIT_BODY(player_item873_state_test) {
  KIT_ENTER(player_item873_state_test);
  if ((psp_load_u32(reg(R_A1) + PLAYER_CHARACTER_MAIN_FLAGS) & ITEM873_STATE_FLAG) != 0) {
    reg(R_V0) = 1;
    KIT_RETURN();
  }
  kit::frame_open(16);
  kit::save(R_RA, 4);
  kit::save(R_S0, 0);
  reg(R_S0) = reg(R_A1);
  reg(R_A0) = reg(R_A1);
  KIT_CALL_NOADDR(1, player_action_54_or_122_test);
  reg(R_V1) = 0;
  if ((reg(R_V0) & 0xFF) == 1) {
    reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
    reg(R_A1) = ITEM_873;
    KIT_CALL_NOADDR(2, pouch_count_item);
    reg(R_V1) = reg(R_V0) != 0 ? 1 : 0;
  }
  reg(R_V0) = reg(R_V1);
  kit::restore(R_S0, 0);
  kit::restore(R_RA, 4);
  kit::frame_close(16);
  KIT_RETURN();
}

// 0x0883f174 ui_pack_read_start: s0 MenuContext, s1 the pack's file id, in the loader's frame.
// Starts reading the whole file into resource block 25; v0 0.
KIT_BODY(ui_pack_read_start) {
  KIT_ENTER(ui_pack_read_start);
  reg(R_A0) = file_system();
  reg(R_A1) = reg(R_S1) & 0xFFFF;
  KIT_CALL_TO_NOADDR(1, file_system_op(FILE_SYSTEM_VT_FILE_SIZE));
  reg(R_A2) = reg(R_V0);
  reg(R_A0) = psp_load_u32(RESOURCE_REGISTRY_PTR);
  reg(R_A1) = UI_PACK_BLOCK;
  KIT_CALL_NOADDR(2, res_registry_alloc);
  reg(R_A2) = reg(R_V0);
  reg(R_A0) = file_system();
  reg(R_A1) = reg(R_S1) & 0xFFFF;
  reg(R_A3) = 0xFFFFFFFF;
  reg(R_T0) = 0;
  reg(R_T1) = 0;
  reg(R_T2) = 1;
  KIT_CALL_TO_NOADDR(3, file_system_op(FILE_SYSTEM_VT_READ_REQUEST));
  psp_store_u32(reg(R_S0) + MENU_CONTEXT_PACK_STATE, psp_load_u32(reg(R_S0) + MENU_CONTEXT_PACK_STATE) + 1);
  reg(R_V0) = 0;
  KIT_TAIL(ui_pack_step_return);
}

// 0x0883f1dc ui_pack_read_finish: once the read is done, builds texture 43 from the pack; v0 0.
KIT_BODY(ui_pack_read_finish) {
  KIT_ENTER(ui_pack_read_finish);
  reg(R_A0) = file_system();
  KIT_CALL_TO_NOADDR(1, file_system_op(FILE_SYSTEM_VT_IS_BUSY));
  if ((reg(R_V0) & 0xFF) != 0) {
    reg(R_V0) = 0;
    KIT_TAIL(ui_pack_step_return);
  }
  reg(R_A0) = psp_load_u32(RESOURCE_REGISTRY_PTR);
  reg(R_A1) = UI_PACK_BLOCK;
  KIT_CALL_NOADDR(2, res_registry_find);
  reg(R_A2) = reg(R_V0);
  reg(R_A0) = psp_load_u32(TEXTURE_SLOT_TABLE_PTR);
  reg(R_A1) = UI_PACK_TEXTURE_SLOT;
  reg(R_A3) = 0;
  reg(R_T0) = 0;
  reg(R_T1) = 0;
  KIT_CALL_NOADDR(3, texture_load_from_pack);
  psp_store_u32(reg(R_S0) + MENU_CONTEXT_PACK_STATE, psp_load_u32(reg(R_S0) + MENU_CONTEXT_PACK_STATE) + 1);
  reg(R_V0) = 0;
  KIT_TAIL(ui_pack_step_return);
}

// 0x0883f23c ui_pack_release: frees block 25 and sets the loader idle; v0 1 (done).
KIT_BODY(ui_pack_release) {
  KIT_ENTER(ui_pack_release);
  reg(R_A0) = psp_load_u32(RESOURCE_REGISTRY_PTR);
  reg(R_A1) = UI_PACK_BLOCK;
  KIT_CALL_NOADDR(1, res_registry_free_id);
  psp_store_u32(reg(R_S0) + MENU_CONTEXT_PACK_STATE, 0);
  reg(R_V0) = 1;
  KIT_TAIL(ui_pack_step_return);
}

// 0x0883f258 ui_pack_step_pending: v0 0, then the loader's epilogue 0x0883f25c
// (ui_pack_step_return): s0, s1 and ra back from its frame, which it frees. The frame is the
// loader's, so the step goes on into the epilogue as its own entry, where no balance against
// this body's entry is kept.
KIT_ENTRIES(ui_pack_step_pending, inner(0x0883f25c));
KIT_BODY(ui_pack_step_pending) {
  KIT_BEGIN(ui_pack_step_pending);
  reg(R_V0) = 0;
  KIT_TAIL(ui_pack_step_return);
  KIT_LABEL(0x0883f25c);
  kit::restore(R_S0, PACK_S0);
  kit::restore(R_S1, PACK_S1);
  kit::restore(R_RA, PACK_RA);
  kit::frame_close(PACK_FRAME);
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::eboot
