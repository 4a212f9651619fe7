// Held-button key repeat of the download screens' cursors: a move on the press, then on the
// 15th held frame and every period frames after it. Download task thread only.
#include "game/kit/prelude.h"

#include "kit_gen/download_task.h"

#include "game_records/download_task/dl_pad_snapshot.h"
#include "game_records/download_task/dl_page_ui_state.h"
#include "game_records/download_task/globals.h"

namespace game::download_task {
namespace {

constexpr s32 REPEAT_DELAY = 15;

}  // namespace

// 0x09a73228 dl_key_repeat
KIT_BODY(dl_key_repeat) {
  KIT_ENTER(dl_key_repeat);
  const u32 counter = psp_load_u32(DL_PAGE_UI_PTR) + DL_PAGE_UI_STATE_REPEAT_COUNTER;
  const u32 pressed = psp_load_u16(DL_PAD_SNAPSHOTS + DL_PAD_SNAPSHOT_PRESSED);
  if ((pressed & kit::reg(R_A0)) != 0 || (pressed & kit::reg(R_A1)) != 0) {
    psp_store_u16(counter, 0);
    kit::reg(R_V0) = 1;
    KIT_RETURN();
  }
  psp_store_u16(counter, static_cast<u16>(kit::add(kit::sext16(psp_load_u16(counter)), 1)));
  const s32 c = kit::as_signed(kit::sext16(psp_load_u16(counter)));
  if (c < REPEAT_DELAY) {
    kit::reg(R_V0) = 0;
  } else if (c == REPEAT_DELAY) {
    kit::reg(R_V0) = 1;
  } else {
    kit::div(kit::sub(static_cast<u32>(c), REPEAT_DELAY), kit::reg(R_A2));
    kit::reg(R_V0) = guest_regs.hi == 0 ? 1 : 0;  // a period of 0 leaves the dividend in hi
  }
  KIT_RETURN();
}

}  // namespace game::download_task
