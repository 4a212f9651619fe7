// The save-slot choice of the download dialogs: the six slots' names and details read through
// the service switch, the first free slot and a slot of the download's name found, and the
// dialog that follows chosen; then the grid step in which the user picks a slot.
// Download task thread only.
#include "game/kit/prelude.h"

#include "kit_gen/download_task.h"

#include "game/download_task/screens/dialog_step_forms.h"
#include "game/download_task/screens/page_view.h"
#include "game/kit/split_frame_close.h"

namespace game::download_task {
namespace {

using namespace page_view;
using dialog_steps::service_args;

constexpr u32 SLOTS = 6;
constexpr u32 NAME_BYTES = 26, DETAIL_BYTES = 38;
constexpr u32 TABLE_BYTES = SLOTS * (NAME_BYTES + DETAIL_BYTES);
constexpr u32 OP_CONFIRM = 4, OP_CANCEL = 5, OP_SLOT_INFO = 18;
// dl_save_slots_scan's 48-byte frame: s0 +8 .. s4 +24, ra +28, the slot record at +32 (+0 the
// slot index, +8 its name, +12 its details).
constexpr u32 SCAN_FRAME = 48, RECORD = 32, RECORD_NAME = 8, RECORD_DETAIL = 12;

// A detail slot i lies at the name table's base + 38 i + the names' 156 bytes.
u32 detail_of(u32 base38) { return kit::add(base38, SLOTS * NAME_BYTES); }
bool filled(u32 text) { return s8_at(text) != 0; }

}  // namespace

// 0x09a71d08 dl_save_slots_scan
// The fill loop is 0x09a71d48 (s2 the slot, s1 its name, s0 the name table + 38 s2), the free
// slot loop 0x09a71dc0 (v1 the slot, a1 its name, a0 the table + 38 v1, s3 the answer), the
// name match 0x09a71e08 (s0 the slot, s2 its name, s1 the table + 38 s0, s4 the answer).
constexpr kit::frame_layout DL_SAVE_SLOTS_SCAN_FRAME{
    SCAN_FRAME, {{R_RA, 28}, {R_S4, 24}, {R_S3, 20}, {R_S2, 16}, {R_S1, 12}, {R_S0, 8}}};
KIT_ENTRIES(dl_save_slots_scan, inner(0x09a71d48), inner(0x09a71dc0), inner(0x09a71e08));
KIT_BODY(dl_save_slots_scan) {
  KIT_BEGIN(dl_save_slots_scan);
  KIT_FRAME_OPEN(DL_SAVE_SLOTS_SCAN_FRAME);
  reg(R_A0) = DL_SAVE_SLOT_NAMES;
  reg(R_A1) = 0;
  reg(R_A2) = TABLE_BYTES;
  KIT_CALL_NOADDR(1, eboot::memset);
  reg(R_S2) = 0;
  reg(R_S1) = DL_SAVE_SLOT_NAMES;
  reg(R_S0) = DL_SAVE_SLOT_NAMES;
  KIT_LABEL(0x09a71d48);
  // A string too long for its slot is cut there, so that it never runs into the next slot (the
  // last detail slot ends at the element table).
  do {
    psp_store_u32(reg(R_SP) + RECORD, reg(R_S2));
    service_args(OP_SLOT_INFO, reg(R_SP) + RECORD);
    KIT_CALL_NOADDR(2, dl_service_call);
    if (filled(psp_load_u32(reg(R_SP) + RECORD + RECORD_NAME)) &&
        !copy_cut(reg(R_S1), psp_load_u32(reg(R_SP) + RECORD + RECORD_NAME), NAME_BYTES)) {
      reg(R_A0) = reg(R_S1);
      reg(R_A1) = psp_load_u32(reg(R_SP) + RECORD + RECORD_NAME);
      KIT_CALL_NOADDR(3, eboot::strcpy);
    }
    if (filled(psp_load_u32(reg(R_SP) + RECORD + RECORD_DETAIL)) &&
        !copy_cut(detail_of(reg(R_S0)), psp_load_u32(reg(R_SP) + RECORD + RECORD_DETAIL), DETAIL_BYTES)) {
      reg(R_A0) = detail_of(reg(R_S0));
      reg(R_A1) = psp_load_u32(reg(R_SP) + RECORD + RECORD_DETAIL);
      KIT_CALL_NOADDR(4, eboot::strcpy);
    }
    reg(R_S2) = kit::add(reg(R_S2), 1);
    reg(R_S1) = kit::add(reg(R_S1), NAME_BYTES);
    reg(R_S0) = kit::add(reg(R_S0), DETAIL_BYTES);
  } while (reg(R_S2) < SLOTS);
  KIT_CALL_NOADDR(5, dl_download_file_name);
  psp_store_u32(DL_DOWNLOAD_NAME_PTR, reg(R_V0));
  reg(R_V1) = 0;
  reg(R_A1) = DL_SAVE_SLOT_NAMES;
  reg(R_A0) = DL_SAVE_SLOT_NAMES;
  reg(R_S3) = 0;
  KIT_LABEL(0x09a71dc0);
  do {
    if (!filled(reg(R_A1)) || !filled(detail_of(reg(R_A0)))) {
      reg(R_S3) = kit::add(reg(R_V1), 1);
      break;
    }
    reg(R_V1) = kit::add(reg(R_V1), 1);
    reg(R_A1) = kit::add(reg(R_A1), NAME_BYTES);
    reg(R_A0) = kit::add(reg(R_A0), DETAIL_BYTES);
  } while (reg(R_V1) < SLOTS);
  reg(R_S0) = 0;
  reg(R_S2) = DL_SAVE_SLOT_NAMES;
  reg(R_S1) = DL_SAVE_SLOT_NAMES;
  reg(R_S4) = 0;
  KIT_LABEL(0x09a71e08);
  do {
    reg(R_A0) = psp_load_u32(DL_DOWNLOAD_NAME_PTR);
    KIT_CALL_NOADDR(6, eboot::strlen);
    reg(R_A2) = reg(R_V0);
    reg(R_A0) = psp_load_u32(DL_DOWNLOAD_NAME_PTR);
    reg(R_A1) = reg(R_S2);
    KIT_CALL_NOADDR(7, eboot::memcmp);
    if (reg(R_V0) == 0 && filled(detail_of(reg(R_S1)))) {
      reg(R_S4) = kit::add(reg(R_S0), 1);
      break;
    }
    reg(R_S0) = kit::add(reg(R_S0), 1);
    reg(R_S2) = kit::add(reg(R_S2), NAME_BYTES);
    reg(R_S1) = kit::add(reg(R_S1), DETAIL_BYTES);
  } while (reg(R_S0) < SLOTS);
  {
    const u32 s = ts();
    const u32 u = ui();
    if (psp_load_u32(DL_SAVEDATA_ABSENT) != 0 && reg(R_S3) == 1) {
      psp_store_u8(u + DL_PAGE_UI_STATE_DIALOG, 15);
      psp_store_u8(s + DL_TASK_STATE_PANEL_REQUEST, 12);
      psp_store_u8(u + DL_PAGE_UI_STATE_OPTION_LINE, 2);
      psp_store_u8(s + DL_TASK_STATE_SAVE_SLOT, 1);
    } else if (lt(0, reg(R_S4))) {
      psp_store_u8(u + DL_PAGE_UI_STATE_DIALOG, 16);
      psp_store_u8(s + DL_TASK_STATE_PANEL_REQUEST, 13);
      psp_store_u8(u + DL_PAGE_UI_STATE_OPTION_LINE, 2);
      psp_store_u8(s + DL_TASK_STATE_SAVE_SLOT, static_cast<u8>(reg(R_S4)));
    } else if (lt(0, reg(R_S3))) {
      psp_store_u8(u + DL_PAGE_UI_STATE_DIALOG, 17);
      psp_store_u8(s + DL_TASK_STATE_PANEL_REQUEST, 14);
      psp_store_u8(u + DL_PAGE_UI_STATE_OPTION_LINE, 2);
      psp_store_u8(s + DL_TASK_STATE_SAVE_SLOT, static_cast<u8>(reg(R_S3)));
    } else {
      psp_store_u8(u + DL_PAGE_UI_STATE_DIALOG, 18);
      psp_store_u8(s + DL_TASK_STATE_PANEL_REQUEST, 15);
      psp_store_u8(u + DL_PAGE_UI_STATE_OPTION_LINE, 1);
      psp_store_u8(u + DL_PAGE_UI_STATE_SLOTS_FULL, 1);
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a722f8 dl_step_slot_grid
// 16-byte frame: ra +12. 0x09a72320 (dl_step_slot_grid_scan) resumes after the memory-stick
// check; both leave through 0x09a72418 (dl_epilogue_sp16), which runs with ra reloaded.
KIT_ENTRIES(dl_step_slot_grid, inner(0x09a72320), inner(0x09a72418));
KIT_BODY(dl_step_slot_grid) {
  KIT_BEGIN(dl_step_slot_grid);
  KIT_FRAME_OPEN(STEP_FRAME);
  KIT_CALL_NOADDR(1, dl_memstick_check);
  if (reg(R_V0) == 0) {
    KIT_LABEL(0x09a72320);
    KIT_CALL_NOADDR(2, dl_cursor_step_grid);
    if ((pad_pressed() & PAD_CROSS) != 0) {
      const u32 cursor = psp_load_u8(ui() + DL_PAGE_UI_STATE_OPTION_LINE);
      if (cursor >= 1 && cursor <= SLOTS) {
        service_args(OP_CONFIRM, 0);
        KIT_CALL_NOADDR(3, dl_service_call);
        psp_store_u8(ts() + DL_TASK_STATE_SAVE_SLOT, static_cast<u8>(psp_load_u8(ui() + DL_PAGE_UI_STATE_OPTION_LINE)));
        psp_store_u8(ui() + DL_PAGE_UI_STATE_DIALOG, 19);
        psp_store_u8(ts() + DL_TASK_STATE_PANEL_REQUEST, 16);
        psp_store_u8(ui() + DL_PAGE_UI_STATE_PENDING_LINE, 2);
      } else {
        service_args(OP_CANCEL, 0);
        KIT_CALL_NOADDR(4, dl_service_call);
      }
    } else if ((pad_pressed() & PAD_CIRCLE) != 0) {
      KIT_CALL_NOADDR(5, dl_download_request_reset);
      reg(R_A0) = 0;
      KIT_CALL_NOADDR(6, dl_prompt_close);
    }
  }
  KIT_FRAME_RELOAD_RA();
  KIT_LABEL(0x09a72418);  // dl_epilogue_sp16
  KIT_FRAME_RELEASE();
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::download_task
