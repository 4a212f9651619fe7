// The download dialogs' notice steps, which stay until CROSS is newly pressed and then end the
// dialog, and the empty steps of dialog frames that need no input. Entered once per frame through
// the dialog step table. Download task thread only.
#include "game/kit/prelude.h"

#include "kit_gen/download_task.h"

#include "game_records/download_task/dl_pad_snapshot.h"
#include "game_records/download_task/dl_task_state.h"
#include "game_records/download_task/dl_save_slot_name.h"
#include "game_records/download_task/globals.h"

namespace game::download_task {
namespace {

u32 ts() { return psp_load_u32(DL_SCREEN_STATE_PTR); }
bool cross_pressed() { return (psp_load_u16(DL_PAD_SNAPSHOTS + DL_PAD_SNAPSHOT_PRESSED) & 0x4000) != 0; }

constexpr u32 PAGE_STEP_AFTER_NOTICE = 5;

}  // namespace

// Each notice step: 16-byte frame, ra +12, opened only once CROSS is seen.
constexpr kit::frame_layout NOTICE_FRAME{16, {{R_RA, 12}}};

// 0x09a72998 dl_step_notice_slot_saved
// The name goes into the chosen slot's entry before the request (and with it the slot) is
// dropped. A slot outside 1..6 gets no copy, and a name is cut to what its entry holds (25
// characters and the terminator), so nothing past the name table is written.
KIT_BODY(dl_step_notice_slot_saved) {
  KIT_BEGIN(dl_step_notice_slot_saved);
  if (!cross_pressed()) KIT_RETURN();
  KIT_FRAME_OPEN(NOTICE_FRAME);
  {
    const u32 slot = kit::sub(kit::sext8(psp_load_u8(ts() + DL_TASK_STATE_SAVE_SLOT)), 1);
    reg(R_A0) = DL_SAVE_SLOT_NAMES + kit::mul(slot, DL_SAVE_SLOT_NAME_SIZE);
    reg(R_A1) = psp_load_u32(DL_DOWNLOAD_NAME_PTR);
    reg(R_A2) = slot < DL_SAVE_SLOT_NAME_COUNT ? 1 : 0;  // whether the slot is one of the table's
    u32 n = 0;
    while (n < DL_SAVE_SLOT_NAME_SIZE && psp_load_u8(reg(R_A1) + n) != 0) ++n;
    if (reg(R_A2) != 0 && n == DL_SAVE_SLOT_NAME_SIZE) {
      for (u32 i = 0; i + 1 < DL_SAVE_SLOT_NAME_SIZE; ++i) psp_store_u8(reg(R_A0) + i, psp_load_u8(reg(R_A1) + i));
      psp_store_u8(reg(R_A0) + DL_SAVE_SLOT_NAME_SIZE - 1, 0);
      reg(R_A2) = 0;
    }
  }
  if (reg(R_A2) != 0) KIT_CALL_NOADDR(1, eboot::strcpy);
  KIT_CALL_NOADDR(2, dl_download_request_reset);
  reg(R_A0) = 1;
  KIT_CALL_NOADDR(3, dl_prompt_close);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a72150 dl_step_close_on_cross
KIT_BODY(dl_step_close_on_cross) {
  KIT_BEGIN(dl_step_close_on_cross);
  if (!cross_pressed()) KIT_RETURN();
  KIT_FRAME_OPEN(NOTICE_FRAME);
  psp_store_u8(ts() + DL_TASK_STATE_STEP, PAGE_STEP_AFTER_NOTICE);
  reg(R_A0) = 1;
  KIT_CALL_NOADDR(1, dl_prompt_close);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a72b38 dl_step_close_on_cross_b
KIT_BODY(dl_step_close_on_cross_b) {
  KIT_BEGIN(dl_step_close_on_cross_b);
  if (!cross_pressed()) KIT_RETURN();
  KIT_FRAME_OPEN(NOTICE_FRAME);
  psp_store_u8(ts() + DL_TASK_STATE_STEP, PAGE_STEP_AFTER_NOTICE);
  reg(R_A0) = 1;
  KIT_CALL_NOADDR(1, dl_prompt_close);
  KIT_CALL_NOADDR(2, dl_nop_m);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a72b88 dl_step_close_on_cross_entry
KIT_BODY(dl_step_close_on_cross_entry) {
  KIT_BEGIN(dl_step_close_on_cross_entry);
  KIT_TAIL(dl_step_close_on_cross);
  KIT_END();
}

// The two steps that end the download request.
#define NOTICE_END_STEP(F)                      \
  KIT_BODY(F) {                                 \
    KIT_BEGIN(F);                               \
    if (!cross_pressed()) KIT_RETURN();         \
    KIT_FRAME_OPEN(NOTICE_FRAME);               \
    KIT_CALL_NOADDR(1, dl_download_request_reset); \
    reg(R_A0) = 1;                              \
    KIT_CALL_NOADDR(2, dl_prompt_close);        \
    KIT_FRAME_RETURN();                         \
    KIT_END();                                  \
  }

// 0x09a72c30 dl_step_notice_end_a
NOTICE_END_STEP(dl_step_notice_end_a)

// 0x09a731f0 dl_step_notice_end_b
NOTICE_END_STEP(dl_step_notice_end_b)

// The empty dialog steps.
#define EMPTY_STEP(F)   \
  KIT_BODY(F) {         \
    KIT_ENTER(F);       \
    KIT_RETURN();       \
  }

// 0x09a72ab0 (empty dialog step)
EMPTY_STEP(psp_func_09A72AB0)
// 0x09a72b80 (empty dialog step)
EMPTY_STEP(psp_func_09A72B80)
// 0x09a72b90 (empty dialog step)
EMPTY_STEP(psp_func_09A72B90)
// 0x09a72c10 (empty dialog step)
EMPTY_STEP(psp_func_09A72C10)
// 0x09a72c18 (empty dialog step)
EMPTY_STEP(psp_func_09A72C18)
// 0x09a72c20 (empty dialog step)
EMPTY_STEP(psp_func_09A72C20)
// 0x09a72c28 (empty dialog step)
EMPTY_STEP(psp_func_09A72C28)

}  // namespace game::download_task
