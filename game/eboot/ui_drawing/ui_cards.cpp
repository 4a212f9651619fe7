// The equipment card with its page count and page codes, the list of game-data texts, and the
// two steps that read the menu language resource into block 11 of the resource registry.
#include "game/kit/prelude.h"

#include "game/eboot/character_state/character_values.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/work_area.h"
#include "game/eboot/ui_drawing/ui_frame.h"
#include "game/eboot/ui_drawing/ui_icons.h"
#include "game/eboot/ui_drawing/ui_packet.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/menu_context.h"
#include "game_records/eboot/file_system.h"

namespace game::eboot {

using kit::reg;

namespace {
u32 entry_id(u32 e) { return psp_load_u16(e + EQUIP_ENTRY_ID); }
// An entry given with id 0 counts as no entry.
u32 entry_or_none(u32 e) { return e != 0 && entry_id(e) == 0 ? 0 : e; }
u32 card_width(u32 style) { return psp_load_u16(UI_EQUIP_CARD_STYLES + kit::mul(UI_EQUIP_CARD_STYLE_SIZE, style) + UI_EQUIP_CARD_STYLE_WIDTH); }
u32 card_height(u32 style) { return psp_load_u16(UI_EQUIP_CARD_STYLES + kit::mul(UI_EQUIP_CARD_STYLE_SIZE, style) + UI_EQUIP_CARD_STYLE_HEIGHT); }
u32 s16_of(u32 v) { return kit::sext16(v & 0xFFFF); }

constexpr u32 CARD_PAGE_MASK = 0x07, CARD_SINGLE = 0x08, CARD_ONE_MORE = 0x10, CARD_MORE_IF_ASKED = 0x20,
              CARD_COUNTER_LEFT = 0x40, CARD_NO_COUNTER = 0x80, CARD_FIXED_CODES = 0x100;
constexpr u32 PAGE_CODE_MORE = 0x8000;
constexpr u32 TEXT_COLOUR_UNAVAILABLE = 10;
}  // namespace

// 0x08830078 ui_equip_card_draw: a1 entry (or 0), a2 x, a3 y, t0 flags, t1 partner (or 0), t2
// style; v0 = 0. Frame 48: s0 +8 .. s6 +32, ra +40; s0 = the context, s1 = the entry, s2 = x,
// s3 = y, s4 = the flags, s5 = the partner, s6 = the style.
KIT_BODY(ui_equip_card_draw) {
  KIT_ENTER(ui_equip_card_draw);
  kit::frame_open(48);
  kit::save(R_RA, 40);
  ui_save_range(R_S0, R_S6, 8);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_S2) = reg(R_A2);
  reg(R_S3) = reg(R_A3);
  reg(R_S4) = reg(R_T0);
  reg(R_S5) = reg(R_T1);
  reg(R_S6) = reg(R_T2);
  reg(R_A1) = reg(R_S2) & 0xFFFF;
  reg(R_A2) = reg(R_S3) & 0xFFFF;
  reg(R_A3) = card_width(reg(R_S6));
  reg(R_T0) = card_height(reg(R_S6));
  reg(R_T1) = 255;
  KIT_CALL_NOADDR(1, ui_text_box_draw_set64);
  reg(R_S1) = entry_or_none(reg(R_S1));
  reg(R_S5) = entry_or_none(reg(R_S5));
  if ((reg(R_S4) & CARD_SINGLE) != 0) reg(R_S5) = 0;
  reg(R_A0) = text_system();
  reg(R_A1) = 14;
  reg(R_A2) = 14;
  KIT_CALL_NOADDR(2, text_set_attr_pair);
  if (reg(R_S1) != 0 && entry_id(reg(R_S1)) >= EQUIP_ID_LIMIT) {
    // An id out of range shows only the fixed name line.
    reg(R_A0) = text_system();
    reg(R_A1) = (reg(R_S4) & CARD_SINGLE) != 0 ? TEXT_COLOUR_UNAVAILABLE : 0;
    KIT_CALL_NOADDR(3, text_set_attr_302);
    reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
    reg(R_A1) = psp_load_u16(NO_ENTRY_TEXT_ID);
    KIT_CALL_NOADDR(4, game_data_table0_record);
    reg(R_T0) = reg(R_V0);
    reg(R_A0) = text_system();
    reg(R_A1) = s16_of(kit::add(reg(R_S2), 42));
    reg(R_A2) = s16_of(kit::add(reg(R_S3), 8));
    reg(R_A3) = UI_FORMAT_ONE_STRING;
    KIT_CALL_NOADDR(5, text_printf);
  } else {
    if ((reg(R_S4) & CARD_NO_COUNTER) == 0) {
      reg(R_A0) = reg(R_S0);
      reg(R_A1) = reg(R_S1);
      reg(R_A2) = reg(R_S4);
      reg(R_A3) = reg(R_S5);
      KIT_CALL_NOADDR(6, ui_equip_card_page_count);
      if ((reg(R_V0) & 0xFF) != 0) {
        reg(R_T0) = reg(R_V0) & 0xFF;
        reg(R_A1) = s16_of(kit::sub(kit::add(s16_of(reg(R_S2)), card_width(reg(R_S6))), 44));
        reg(R_T1) = 1;
        if ((reg(R_S4) & CARD_COUNTER_LEFT) != 0) {
          reg(R_A1) = s16_of(kit::sub(reg(R_A1), 15));
          reg(R_T1) = 7;
        }
        reg(R_A0) = reg(R_S0);
        reg(R_A2) = s16_of(kit::sub(kit::add(s16_of(reg(R_S3)), card_height(reg(R_S6))), 20));
        reg(R_A3) = reg(R_S4) & CARD_PAGE_MASK;
        KIT_CALL_NOADDR(7, ui_page_counter_draw);
      }
    }
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = reg(R_S1);
    reg(R_A2) = reg(R_S2);
    reg(R_A3) = reg(R_S3);
    reg(R_T0) = reg(R_S4);
    reg(R_T1) = reg(R_S5);
    reg(R_T2) = psp_load_u32(reg(R_S0) + MENU_CONTEXT_PLAYER);
    reg(R_T3) = reg(R_S6);
    KIT_CALL_NOADDR(8, equip_card_body_draw);
  }
  reg(R_V0) = 0;
  ui_restore_range(R_S0, R_S6, 8);
  kit::restore(R_RA, 40);
  kit::frame_close(48);
  KIT_RETURN();
}

// 0x088303e8 ui_equip_card_page_count: a1 entry, a2 flags, a3 partner; v0 = the pages, 0 for
// no counter. Frame 32: s0 +0 .. s4 +16, ra +20; s0 = the context, s1 = the entry, s2 = the
// flags, s3 = the partner, s4 = the entry's page code.
KIT_BODY(ui_equip_card_page_count) {
  KIT_ENTER(ui_equip_card_page_count);
  kit::frame_open(32);
  kit::save(R_RA, 20);
  ui_save_range(R_S0, R_S4, 0);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = entry_or_none(reg(R_A1));
  reg(R_S2) = reg(R_A2);
  reg(R_S3) = entry_or_none(reg(R_A3));
  reg(R_A1) = reg(R_S1);
  reg(R_A3) = reg(R_S3);
  KIT_CALL_NOADDR(1, ui_equip_card_page_code);
  reg(R_S4) = reg(R_V0) & 0xFFFF;
  if (reg(R_S1) != 0 && (reg(R_S2) & CARD_FIXED_CODES) != 0) {
    reg(R_V0) = reg(R_S4) & 0xFF;
  } else if (reg(R_S3) == 0) {
    const u32 n = reg(R_S4) & CARD_PAGE_MASK;
    const bool more = (reg(R_S2) & CARD_ONE_MORE) != 0 ||
                      ((reg(R_S4) & PAGE_CODE_MORE) != 0 && (reg(R_S2) & CARD_MORE_IF_ASKED) != 0);
    reg(R_V0) = more ? n + 1 : n;
  } else {
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = reg(R_S3);
    reg(R_A2) = reg(R_S2);
    reg(R_A3) = reg(R_S1);
    KIT_CALL_NOADDR(2, ui_equip_card_page_code);
    {
      const u32 cb = reg(R_V0) & 0xFFFF;
      if ((reg(R_S2) & CARD_FIXED_CODES) != 0) {
        reg(R_V0) = cb & 0xFF;
      } else {
        const u32 more = (reg(R_S4) | cb) & PAGE_CODE_MORE;
        u32 n = reg(R_S4) & CARD_PAGE_MASK;
        if (n < (cb & CARD_PAGE_MASK)) n = cb & CARD_PAGE_MASK;
        reg(R_V0) = (more != 0 ? n + 1 : n) & 0xFF;
      }
    }
  }
  ui_restore_range(R_S0, R_S4, 0);
  kit::restore(R_RA, 20);
  kit::frame_close(32);
  KIT_RETURN();
}

// 0x08830550 ui_equip_card_page_code: a1 entry, a2 flags, a3 partner; v0 = the page code (bits
// 0-2 a page number, bit 15 one page more). Frame 16: s0 +0, s1 +4, ra +8; s0 = the entry,
// s1 = the partner.
KIT_BODY(ui_equip_card_page_code) {
  KIT_ENTER(ui_equip_card_page_code);
  kit::frame_open(16);
  kit::save(R_RA, 8);
  kit::save(R_S1, 4);
  kit::save(R_S0, 0);
  reg(R_S0) = reg(R_A1);
  reg(R_S1) = reg(R_A3);
  if (reg(R_S0) == 0 || entry_id(reg(R_S0)) == 0) {
    reg(R_V0) = 0;
  } else if (entry_id(reg(R_S0)) >= EQUIP_ID_LIMIT) {
    reg(R_V0) = 1;
  } else if ((reg(R_A2) & CARD_FIXED_CODES) != 0) {
    const u32 kind = psp_load_u8(reg(R_S0) + EQUIP_ENTRY_KIND);
    const bool partner_weapon = reg(R_S1) != 0 && psp_load_u8(reg(R_S1) + EQUIP_ENTRY_KIND) == 6;
    reg(R_V0) = kind == 6 || (kind == 5 && partner_weapon) ? 8 : 6;
  } else {
    reg(R_A0) = psp_load_u32(EQUIPMENT_DATA_PTR);
    reg(R_A1) = reg(R_S0);
    KIT_CALL_NOADDR(1, halfword_triple_count);
    if (reg(R_V0) == 0 && reg(R_S1) != 0 && entry_id(reg(R_S1)) != 0) {
      reg(R_A0) = psp_load_u32(EQUIPMENT_DATA_PTR);
      reg(R_A1) = reg(R_S1);
      KIT_CALL_NOADDR(2, halfword_triple_count);
    }
    {
      const bool extra = reg(R_V0) != 0;
      const u32 kind = psp_load_u8(reg(R_S0) + EQUIP_ENTRY_KIND);
      if (kind == 5) {
        reg(R_V0) = extra ? 0x8005 : 2;
      } else if (kind == 6) {
        reg(R_V0) = extra ? 0x8007 : 4;
      } else {
        reg(R_V0) = extra ? 0x8005 : 0x8003;
      }
    }
  }
  kit::restore(R_S0, 0);
  kit::restore(R_S1, 4);
  kit::restore(R_RA, 8);
  kit::frame_close(16);
  KIT_RETURN();
}

// 0x08831274 ui_text_id_list_draw: a1 x, a2 y, a3 the list of u16 text ids ended by 0xFFFF, t0
// the line step (signed 16 bits), t1 the attribute bytes or 0. Frame 32: s0 +0 .. s4 +16,
// ra +20; the loop at 0x088312b0 keeps s0 = the attribute pointer, s1 = the step, s2 = the list
// pointer, s3 = y, s4 = x; 0x08831318 is the shared return.
KIT_ENTRIES(ui_text_id_list_draw, inner(0x088312b0), inner(0x08831318));
KIT_BODY(ui_text_id_list_draw) {
  KIT_BEGIN(ui_text_id_list_draw);
  kit::frame_open(32);
  kit::save(R_RA, 20);
  ui_save_range(R_S0, R_S4, 0);
  reg(R_S0) = reg(R_T1);
  reg(R_S1) = reg(R_T0);
  reg(R_S2) = reg(R_A3);
  reg(R_S3) = reg(R_A2);
  reg(R_S4) = reg(R_A1);
  if (psp_load_u16(reg(R_S2)) == 0xFFFF) goto done;
  do {
    KIT_LABEL(0x088312b0);
    if (reg(R_S0) != 0) {
      reg(R_A0) = text_system();
      reg(R_A1) = psp_load_u8(reg(R_S0));
      KIT_CALL_NOADDR(1, text_set_attr_302);
      reg(R_S0) = kit::add(reg(R_S0), 1);
    }
    reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
    reg(R_A1) = psp_load_u16(reg(R_S2));
    KIT_CALL_NOADDR(2, game_data_table0_record);
    reg(R_T0) = reg(R_V0);
    reg(R_A0) = text_system();
    reg(R_A1) = reg(R_S4);
    reg(R_A2) = reg(R_S3);
    reg(R_A3) = UI_FORMAT_ONE_STRING;
    KIT_CALL_NOADDR(3, text_printf_layout);
    reg(R_S3) = s16_of(kit::add(reg(R_S3), reg(R_S1)));
    reg(R_S2) = kit::add(reg(R_S2), 2);
  } while (psp_load_u16(reg(R_S2)) != 0xFFFF);
done:
  KIT_LABEL(0x08831318);
  ui_restore_range(R_S0, R_S4, 0);
  kit::restore(R_RA, 20);
  kit::frame_close(32);
  KIT_RETURN();
  KIT_END();
}

// The language file: its id by the game's language, and the FileSystem's size, read-start and
// read-busy operations through its virtual table.
namespace {
constexpr u32 LANGUAGE_BLOCK = 11;
constexpr u32 LANGUAGE_LOADED = 0x1000;         // of MENU_CONTEXT_UI_FLAGS
u32 language_file() {
  return psp_load_u16(LANGUAGE_FILE_IDS + 2 * psp_load_u32(psp_load_u32(WORK_AREA_PTR) + WORK_AREA_LANGUAGE));
}
u32 file_op(u32 slot) { return psp_load_u32(psp_load_u32(psp_load_u32(FILE_SYSTEM_PTR)) + slot); }
// The read's arguments: file s1 into the block in v0, then -1, 0, 0, 1.
void read_args() {
  reg(R_A0) = psp_load_u32(FILE_SYSTEM_PTR);
  reg(R_A1) = reg(R_S1);
  reg(R_A2) = reg(R_V0);
  reg(R_A3) = 0xFFFFFFFF;
  reg(R_T0) = 0;
  reg(R_T1) = 0;
  reg(R_T2) = 1;
}
}  // namespace

// The steps' frame 16: s0 +0, s1 +4, ra +8; s0 = the context, s1 = the file id.
#define LANG_OPEN()          \
  kit::frame_open(16);       \
  kit::save(R_RA, 8);        \
  kit::save(R_S1, 4);        \
  kit::save(R_S0, 0);        \
  reg(R_S0) = reg(R_A0)
#define LANG_CLOSE()         \
  kit::restore(R_S0, 0);     \
  kit::restore(R_S1, 4);     \
  kit::restore(R_RA, 8);     \
  kit::frame_close(16);      \
  KIT_RETURN()

// 0x0883104c menu_lang_resource_load: one step; v0 = 1 once the resource is loaded (the flag
// 0x1000 of +1320), else 0. State +4504: 0 start the read into a new block 11, 1 wait, 2 done.
KIT_BODY(menu_lang_resource_load) {
  KIT_ENTER(menu_lang_resource_load);
  LANG_OPEN();
  reg(R_V0) = 0;
  if ((psp_load_u32(reg(R_S0) + MENU_CONTEXT_UI_FLAGS) & LANGUAGE_LOADED) != 0) {
    reg(R_V0) = 1;
  } else if (psp_load_u32(reg(R_S0) + MENU_CONTEXT_PACK_STATE) == 0) {
    reg(R_S1) = language_file();
    reg(R_A0) = psp_load_u32(FILE_SYSTEM_PTR);
    reg(R_A1) = reg(R_S1);
    KIT_CALL_TO_NOADDR(1, file_op(FILE_SYSTEM_VT_FILE_SIZE));
    reg(R_A0) = psp_load_u32(RESOURCE_REGISTRY_PTR);
    reg(R_A1) = LANGUAGE_BLOCK;
    reg(R_A2) = reg(R_V0);
    KIT_CALL_NOADDR(2, res_registry_alloc);
    read_args();
    KIT_CALL_TO_NOADDR(3, file_op(FILE_SYSTEM_VT_READ_REQUEST));
    psp_store_u32(reg(R_S0) + MENU_CONTEXT_PACK_STATE, 1);
    reg(R_V0) = 0;
  } else if (psp_load_u32(reg(R_S0) + MENU_CONTEXT_PACK_STATE) == 1) {
    reg(R_A0) = psp_load_u32(FILE_SYSTEM_PTR);
    KIT_CALL_TO_NOADDR(4, file_op(FILE_SYSTEM_VT_IS_BUSY));
    if ((reg(R_V0) & 0xFF) == 0) psp_store_u32(reg(R_S0) + MENU_CONTEXT_PACK_STATE, 2);
    reg(R_V0) = 0;
  } else if (psp_load_u32(reg(R_S0) + MENU_CONTEXT_PACK_STATE) == 2) {
    psp_store_u32(reg(R_S0) + MENU_CONTEXT_PACK_STATE, 0);
    psp_store_u32(reg(R_S0) + MENU_CONTEXT_UI_FLAGS, psp_load_u32(reg(R_S0) + MENU_CONTEXT_UI_FLAGS) | LANGUAGE_LOADED);
    reg(R_V0) = 1;
  }
  LANG_CLOSE();
}

// 0x08831188 menu_lang_resource_reload: reads the file again into the existing block 11; v0 = 1
// when the read is finished or none is under way, 0 while it runs.
KIT_BODY(menu_lang_resource_reload) {
  KIT_ENTER(menu_lang_resource_reload);
  LANG_OPEN();
  reg(R_V0) = 1;
  if (psp_load_u32(reg(R_S0) + MENU_CONTEXT_PACK_STATE) == 0) {
    reg(R_S1) = language_file();
    reg(R_A0) = psp_load_u32(RESOURCE_REGISTRY_PTR);
    reg(R_A1) = LANGUAGE_BLOCK;
    KIT_CALL_NOADDR(1, res_registry_find);
    read_args();
    KIT_CALL_TO_NOADDR(2, file_op(FILE_SYSTEM_VT_READ_REQUEST));
    psp_store_u32(reg(R_S0) + MENU_CONTEXT_PACK_STATE, 1);
    reg(R_V0) = 0;
  } else if (psp_load_u32(reg(R_S0) + MENU_CONTEXT_PACK_STATE) == 1) {
    reg(R_A0) = psp_load_u32(FILE_SYSTEM_PTR);
    KIT_CALL_TO_NOADDR(3, file_op(FILE_SYSTEM_VT_IS_BUSY));
    if (reg(R_V0) == 0) {
      psp_store_u32(reg(R_S0) + MENU_CONTEXT_PACK_STATE, 0);
      reg(R_V0) = 1;
    } else {
      reg(R_V0) = 0;
    }
  }
  LANG_CLOSE();
}
#undef LANG_OPEN
#undef LANG_CLOSE

}  // namespace game::eboot
