// The list screens' equipment preview: a DisplayModel of the equipment under the cursor, its
// model data requested, waited for and built, shown each frame, released and destroyed; and the
// test whether the menu context has a message pending. A screen whose model could not be made
// (no heap) keeps its preview off: every routine treats a null model as no preview. Game thread
// only.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/lobby_task.h"

#include "game_records/eboot/globals.h"
#include "game_records/eboot/model_object.h"
#include "game_records/eboot/player_character.h"
#include "game_records/lobby_task/equip_preview_model.h"
#include "game_records/lobby_task/globals.h"
#include "game_records/lobby_task/item_list_entry.h"
#include "game_records/lobby_task/item_screen.h"

namespace game::lobby_task {

using kit::reg;

namespace {

constexpr u32 LOBBY_HEAP = 0x80000;  // the lobby's heap in the memory object
constexpr u32 HEAP_EXTRA = 16;
constexpr u32 PREVIEW_PLAYER = 1;  // the player number whose data areas the preview uses
constexpr u32 NO_PREVIEW = 0x10;   // in ITEM_SCREEN_FLAGS
constexpr u32 SHOW = 0, REQUEST = 1, BUILD = 2;
constexpr u32 FIRST_WEAPON_KIND = 5;
constexpr u32 GREY = 0xFF808080;
constexpr u32 ENTRY_BYTES = 16;

u32 model_of(u32 screen) { return psp_load_u32(screen + ITEM_SCREEN_PREVIEW_MODEL); }
u32 memory() { return psp_load_u32(MEMORY_OBJECT_PTR); }
u32 vslot(u32 model, u32 slot) { return psp_load_u32(kit::add(psp_load_u32(model), slot)); }
// The selected entry of the screen's list.
u32 selected(u32 screen) {
  return kit::add(psp_load_u32(screen + ITEM_SCREEN_ENTRIES), kit::mul(ENTRY_BYTES, psp_load_u32(screen + ITEM_SCREEN_INDEX)));
}

}  // namespace

// 0x09a85ae8 equip_preview_set_mode: a0 = the screen, a1 = the mode; the step back at 0.
KIT_BODY(equip_preview_set_mode) {
  KIT_ENTER(equip_preview_set_mode);
  psp_store_u8(reg(R_A0) + ITEM_SCREEN_PREVIEW_MODE, reg(R_A1));
  psp_store_u8(reg(R_A0) + ITEM_SCREEN_PREVIEW_STEP, 0);
  KIT_RETURN();
}

// 0x09a85af8 equip_preview_busy: a0 = the screen; v0 = 1 while the step is not 0.
KIT_BODY(equip_preview_busy) {
  KIT_ENTER(equip_preview_busy);
  reg(R_V0) = kit::sext8(psp_load_u8(reg(R_A0) + ITEM_SCREEN_PREVIEW_STEP)) != 0 ? 1 : 0;
  KIT_RETURN();
}

// 0x09a85428 equip_preview_create: a0 = the screen. The model made on the lobby heap, started,
// and a load wanted (mode 1). Without heap the model stays null and the preview off (mode 0).
// 32-byte frame: s0 +16 the screen, s1 +20 the model, s2 +24, s3 +28, ra +12 (the offsets are
// ours).
constexpr kit::frame_layout EQUIP_PREVIEW_CREATE_FRAME{
    32, {{R_RA, 12}, {R_S0, 16}, {R_S1, 20}, {R_S2, 24}, {R_S3, 28}}};
KIT_ENTRIES(equip_preview_create);
KIT_BODY(equip_preview_create) {
  KIT_BEGIN(equip_preview_create);
  KIT_FRAME_OPEN(EQUIP_PREVIEW_CREATE_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_A0) = kit::add(memory(), LOBBY_HEAP);
  reg(R_A1) = EQUIP_PREVIEW_MODEL_SIZE;
  reg(R_A2) = HEAP_EXTRA;
  KIT_CALL_NOADDR(1, eboot::heap_alloc);
  reg(R_S1) = reg(R_V0);
  if (reg(R_S1) != 0) {
    reg(R_A0) = reg(R_S1);
    reg(R_A1) = 0;
    reg(R_A2) = EQUIP_PREVIEW_MODEL_SIZE;
    KIT_CALL_NOADDR(2, eboot::memset);
    reg(R_A0) = EQUIP_PREVIEW_MODEL_SIZE;
    reg(R_A1) = reg(R_S1);
    KIT_CALL_NOADDR(3, eboot::object_place_at);
    reg(R_S1) = reg(R_V0);
    reg(R_A0) = reg(R_S1);
    KIT_CALL_NOADDR(4, eboot::object_state_block_init);
    psp_store_u32(reg(R_S1), DISPLAY_MODEL_VTABLE);
  }
  psp_store_u32(reg(R_S0) + ITEM_SCREEN_PREVIEW_MODEL, reg(R_S1));
  if (reg(R_S1) != 0) {
    reg(R_A0) = reg(R_S1);
    KIT_CALL_TO_NOADDR(5, vslot(reg(R_S1), PLAYER_CHARACTER_VT_FIRST_SETUP));
  }
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = reg(R_S1) != 0 ? 1 : 0;
  KIT_CALL_NOADDR(6, equip_preview_set_mode);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a85510 equip_preview_step: a0 = the screen. By the step: 0 shows the model of the selected
// entry (unless the screen hides it or the entry has no model of its own); 1 requests its model
// data and goes on to 2; 2 waits until the request list's first slot is free, then binds the
// data, sets the model's parameters and colour by kind, builds and shows it (mode 0). A null
// model turns the preview off. 32-byte frame: s0 +4 the screen, s1 +8 the model, s2 +12 the kind,
// s3 +16 the id, s4 +20 the data slot or type, s5 +24 the model number, ra +28; the stack
// arguments at +16.. are not used (the offsets are ours).
constexpr kit::frame_layout EQUIP_PREVIEW_STEP_FRAME{
    32, {{R_S0, 4}, {R_S1, 8}, {R_S2, 12}, {R_S3, 16}, {R_S4, 20}, {R_S5, 24}, {R_RA, 28}}};
KIT_ENTRIES(equip_preview_step);
KIT_BODY(equip_preview_step) {
  KIT_BEGIN(equip_preview_step);
  KIT_FRAME_OPEN(EQUIP_PREVIEW_STEP_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = model_of(reg(R_S0));
  reg(R_S2) = psp_load_u8(selected(reg(R_S0)) + ITEM_LIST_ENTRY_HALF_10);
  reg(R_S3) = psp_load_u16(selected(reg(R_S0)) + ITEM_LIST_ENTRY_ITEM);
  {
    const u32 step = kit::sext8(psp_load_u8(reg(R_S0) + ITEM_SCREEN_PREVIEW_STEP));
    if (step == SHOW) goto show;
    if (step == REQUEST) goto request;
    if (step == BUILD) goto build;
  }
  goto done;

show:
  if ((psp_load_u32(reg(R_S0) + ITEM_SCREEN_FLAGS) & NO_PREVIEW) != 0) goto done;
  if (psp_load_u8(reg(R_S0) + ITEM_SCREEN_PREVIEW_MODE) != 0 || reg(R_S1) == 0) goto done;
  reg(R_A1) = reg(R_S3);
  KIT_CALL_NOADDR(1, equip_id_over_1500);
  if (reg(R_V0) == 1) goto done;
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = reg(R_S2);
  reg(R_A2) = reg(R_S3);
  KIT_CALL_NOADDR(2, preview_slot_blocked);
  if (reg(R_V0) == 1) goto done;
  reg(R_A0) = reg(R_S1);
  KIT_CALL_TO_NOADDR(3, vslot(reg(R_S1), MODEL_OBJECT_VT_LIST_OPERATION));
  goto done;

request:
  reg(R_A1) = reg(R_S3);
  KIT_CALL_NOADDR(4, equip_id_over_1500);
  if (reg(R_V0) != 1) {
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = reg(R_S2);
    reg(R_A2) = reg(R_S3);
    KIT_CALL_NOADDR(5, preview_slot_blocked);
    if (reg(R_V0) == 0) {
      reg(R_A0) = psp_load_u32(CHAR_QUEUE_PTR);
      reg(R_A1) = reg(R_S2);
      reg(R_A2) = reg(R_S3);
      if (reg(R_S2) < FIRST_WEAPON_KIND) {
        reg(R_A3) = 1;
        KIT_CALL_NOADDR(6, model_request_by_slot);
      } else {
        KIT_CALL_NOADDR(7, model_request_by_kind);
      }
    }
  }
  psp_store_u8(reg(R_S0) + ITEM_SCREEN_PREVIEW_STEP, kit::add(psp_load_u8(reg(R_S0) + ITEM_SCREEN_PREVIEW_STEP), 1));

build:
  reg(R_A0) = psp_load_u32(CHAR_QUEUE_PTR);
  KIT_CALL_NOADDR(8, word_is_nonzero);
  if (reg(R_V0) == 1) goto done;
  if (reg(R_S1) == 0) goto off;
  reg(R_A1) = reg(R_S3);
  KIT_CALL_NOADDR(9, equip_id_over_1500);
  if (reg(R_V0) == 1) goto off;
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = reg(R_S2);
  reg(R_A2) = reg(R_S3);
  KIT_CALL_NOADDR(10, preview_slot_blocked);
  if (reg(R_V0) == 1) goto off;
  reg(R_A0) = memory();
  reg(R_A1) = reg(R_S1);
  KIT_CALL_NOADDR(11, eboot::model_data_release);
  reg(R_A0) = reg(R_S1);
  KIT_CALL_NOADDR(12, model_transform_reset);
  if (reg(R_S2) < FIRST_WEAPON_KIND) {
    reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
    reg(R_A1) = reg(R_S2);
    KIT_CALL_NOADDR(13, eboot::equip_kind_data_slot);
    reg(R_S4) = reg(R_V0);
    reg(R_A0) = memory();
    reg(R_A1) = reg(R_S1);
    reg(R_A2) = reg(R_S4);
    KIT_CALL_NOADDR(14, eboot::model_data_bind_slot);
    reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
    reg(R_A1) = psp_load_u8(psp_load_u32(reg(R_S0) + ITEM_SCREEN_OWN_PLAYER) + PLAYER_CHARACTER_MOTION_SELECT);
    reg(R_A2) = reg(R_S4);
    reg(R_A3) = reg(R_S3);
    reg(R_T0) = 1;
    KIT_CALL_NOADDR(15, eboot::game_data_vcall_b);
    reg(R_S5) = reg(R_V0);
    reg(R_T2) = 1;  // the flag: the equipment's own model
    if (reg(R_S2) == 1 && reg(R_S5) == 0) {
      reg(R_S5) = psp_load_u16(psp_load_u32(reg(R_S0) + ITEM_SCREEN_OWN_PLAYER) + PLAYER_CHARACTER_PART2_VALUE);
      reg(R_T2) = 0;
    }
    reg(R_A0) = reg(R_S1);
    reg(R_A1) = reg(R_S2);
    reg(R_A2) = reg(R_S4);
    reg(R_A3) = reg(R_S5) & 0xFFFF;
    reg(R_T0) = psp_load_u8(psp_load_u32(reg(R_S0) + ITEM_SCREEN_OWN_PLAYER) + PLAYER_CHARACTER_MOTION_SELECT);
    reg(R_T1) = 0;
    reg(R_T3) = 0;
    KIT_CALL_NOADDR(16, model_params_set);
    if (reg(R_S2) == 1) {
      reg(R_A0) = reg(R_S1);
      reg(R_A1) = psp_load_u32(psp_load_u32(reg(R_S0) + ITEM_SCREEN_OWN_PLAYER) + PLAYER_CHARACTER_TINT_COLOUR);
      KIT_CALL_NOADDR(17, model_apply_alpha);
    }
    reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
    reg(R_A1) = reg(R_S2);
    reg(R_A2) = reg(R_S3);
    KIT_CALL_NOADDR(18, eboot::equip_colour_mode);
    reg(R_S4) = reg(R_V0);
    reg(R_A0) = reg(R_S1);
    reg(R_A1) = reg(R_S4) >= 1 && reg(R_S4) <= 3 ? 1 : 0;
    KIT_CALL_NOADDR(19, model_colour_switch_set);
    if (reg(R_S4) >= 1 && reg(R_S4) <= 3) {
      reg(R_A0) = reg(R_S1);
      reg(R_A1) = reg(R_S4) == 1 ? GREY : psp_load_u32(PRESET_PALETTE);
      KIT_CALL_NOADDR(20, model_colour_set);
    }
  } else {
    reg(R_A0) = memory();
    reg(R_A1) = reg(R_S1);
    KIT_CALL_NOADDR(21, eboot::model_data_bind_kind56);
    reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
    reg(R_A1) = reg(R_S2);
    reg(R_A2) = reg(R_S3);
    KIT_CALL_NOADDR(22, eboot::equip_model_number);
    reg(R_A0) = psp_load_u32(EQUIPMENT_DATA_PTR);
    reg(R_A1) = reg(R_V0) & 0xFFFF;
    KIT_CALL_NOADDR(23, eboot::equip_byte_table_get);
    reg(R_S4) = reg(R_V0);
    reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
    reg(R_A1) = reg(R_S2);
    reg(R_A2) = reg(R_S3);
    KIT_CALL_NOADDR(24, eboot::equip_model_number);
    reg(R_S5) = reg(R_V0);
    reg(R_V0) = 0;
    if (kit::sext8(psp_load_u8(reg(R_S0) + ITEM_SCREEN_KIND)) == 2 &&
        kit::sext8(psp_load_u8(reg(R_S0) + ITEM_SCREEN_MODE)) == 0 &&
        kit::sext8(psp_load_u8(reg(R_S0) + ITEM_SCREEN_CURSOR_B)) == 1) {
      reg(R_A0) = reg(R_S0);
      reg(R_A1) = reg(R_S2);
      reg(R_A2) = reg(R_S3);
      KIT_CALL_NOADDR(25, entry_kind_attr_check);
    }
    const bool styled = reg(R_V0) == 1;
    reg(R_A0) = reg(R_S1);
    reg(R_A1) = reg(R_S2);
    reg(R_A2) = reg(R_S4);
    reg(R_A3) = reg(R_S5) & 0xFFFF;
    reg(R_T0) = styled ? psp_load_u8(psp_load_u32(reg(R_S0) + ITEM_SCREEN_OWN_PLAYER) + PLAYER_CHARACTER_MOTION_SELECT) : 0;
    reg(R_T1) = 0;
    reg(R_T2) = 1;
    reg(R_T3) = styled ? kit::sext16(psp_load_u16(reg(R_S0) + ITEM_SCREEN_PREVIEW_PARAMETER)) : 0;
    KIT_CALL_NOADDR(26, model_params_set);
  }
  reg(R_A0) = reg(R_S1);
  KIT_CALL_NOADDR(27, model_build_matrix);
  reg(R_A0) = reg(R_S1);
  KIT_CALL_TO_NOADDR(28, vslot(reg(R_S1), MODEL_OBJECT_VT_LIST_OPERATION));
off:
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = 0;
  KIT_CALL_NOADDR(29, equip_preview_set_mode);
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a85a48 equip_preview_destroy: a0 = the screen. The model's data released, the model
// destroyed and freed (a null model only clears), and the preview player's data areas released.
// 16-byte frame: s0 +0 the screen, s1 +4 the model, s2 +8, ra +12 (the offsets are ours).
constexpr kit::frame_layout EQUIP_PREVIEW_DESTROY_FRAME{16, {{R_S0, 0}, {R_S1, 4}, {R_S2, 8}, {R_RA, 12}}};
KIT_ENTRIES(equip_preview_destroy);
KIT_BODY(equip_preview_destroy) {
  KIT_BEGIN(equip_preview_destroy);
  KIT_FRAME_OPEN(EQUIP_PREVIEW_DESTROY_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = model_of(reg(R_S0));
  if (reg(R_S1) != 0) {
    reg(R_A0) = memory();
    reg(R_A1) = reg(R_S1);
    KIT_CALL_NOADDR(1, eboot::model_data_release);
    reg(R_A0) = reg(R_S1);
    reg(R_A1) = 1;
    KIT_CALL_TO_NOADDR(2, vslot(reg(R_S1), MODEL_OBJECT_VT_DESTROY));
    reg(R_A0) = kit::add(memory(), LOBBY_HEAP);
    reg(R_A1) = reg(R_S1);
    KIT_CALL_NOADDR(3, eboot::heap_free);
  }
  psp_store_u32(reg(R_S0) + ITEM_SCREEN_PREVIEW_MODEL, 0);
  reg(R_A0) = psp_load_u32(PLAYER_MANAGER_PTR);
  reg(R_A1) = PREVIEW_PLAYER;
  KIT_CALL_NOADDR(4, eboot::player_data_slots_release);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a85b08 ctx_release_resource: a0 = the screen. The model's data and the preview player's
// data areas released, a new load wanted, the owner's shown mark cleared. 16-byte frame: s0 +8
// the screen, ra +12.
constexpr kit::frame_layout CTX_RELEASE_RESOURCE_FRAME{16, {{R_S0, 8}, {R_RA, 12}}};
KIT_ENTRIES(ctx_release_resource);
KIT_BODY(ctx_release_resource) {
  KIT_BEGIN(ctx_release_resource);
  KIT_FRAME_OPEN(CTX_RELEASE_RESOURCE_FRAME);
  reg(R_S0) = reg(R_A0);
  if (model_of(reg(R_S0)) != 0) {
    reg(R_A0) = memory();
    reg(R_A1) = model_of(reg(R_S0));
    KIT_CALL_NOADDR(1, eboot::model_data_release);
  }
  reg(R_A0) = psp_load_u32(PLAYER_MANAGER_PTR);
  reg(R_A1) = PREVIEW_PLAYER;
  KIT_CALL_NOADDR(2, eboot::player_data_slots_release);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = 1;
  KIT_CALL_NOADDR(3, equip_preview_set_mode);
  psp_store_u8(reg(R_S0) + ITEM_SCREEN_PREVIEW_SHOWN, 0);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a85b68 menu_messages_idle: v0 = 1 when the menu context has no message pending. 16-byte
// frame: ra +12.
constexpr kit::frame_layout MENU_MESSAGES_IDLE_FRAME{16, {{R_RA, 12}}};
KIT_ENTRIES(menu_messages_idle);
KIT_BODY(menu_messages_idle) {
  KIT_BEGIN(menu_messages_idle);
  KIT_FRAME_OPEN(MENU_MESSAGES_IDLE_FRAME);
  reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);
  KIT_CALL_NOADDR(1, eboot::menu_message_count);
  reg(R_V0) = reg(R_V0) == 0 ? 1 : 0;
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::lobby_task
