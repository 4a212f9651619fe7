// A form put back as the page gave it: text fields get their initial text, two-state controls
// their initial state and option lists their initially chosen option (the last one so marked,
// else the first). Download task thread only.
#include "game/download_task/screens/page_view.h"
#include "game/kit/split_frame_close.h"

namespace game::download_task {
namespace {

using namespace page_view;

constexpr u32 KIND_RESET = 4, KIND_TEXT = 6, KIND_PASSWORD = 7, KIND_SELECT = 8, KIND_RADIO = 11, KIND_CHECK = 12;
constexpr u32 KIND_FORM = 19;
constexpr u32 SUB_OPTION = 22;
constexpr u32 PRESS_FRAMES = 6;

u32 kind(u32 e) { return psp_load_u8(e + DL_PROC_NODE_KIND); }
bool in_use(u32 e) { return e != 0 && psp_load_u8(e + DL_PROC_NODE_SUB_KIND) != 0; }

// An option of a list (s0 its index): chosen at first, or the list's first option.
void reset_option(u32 e) {
  const u32 chosen = s16_at(e + DL_PROC_NODE_INITIAL_STATE);
  const u32 position = psp_load_u8(e + DL_PROC_NODE_OPTION_NUMBER);
  if (chosen == 0 && position != 1) {
    psp_store_u8(e + DL_PROC_NODE_FORM_VALUE, 0);
    return;
  }
  psp_store_u8(e + DL_PROC_NODE_FORM_VALUE, static_cast<u8>(chosen));
  psp_store_u8(ui() + DL_PAGE_UI_STATE_OPTION_LINE, static_cast<u8>(reg(R_S0)));
  const u32 control = element(kit::sub(reg(R_S0), position));
  psp_store_u32(control + DL_PROC_NODE_TARGET, psp_load_u32(e + DL_PROC_NODE_TARGET));
  psp_store_u8(control + DL_PROC_NODE_FORM_VALUE, static_cast<u8>(position));
}

}  // namespace

// 0x09a77a00 dl_form_reset
// a0 the reset button. 16-byte frame: s0 +4 (the field), s1 +8 (its slot), ra +12. The form's
// start is sought at 0x09a77a4c (t1 the index, t0 its slot, t2 the last form start), its fields
// walked at 0x09a77ab8; 0x09a77be0 is the exit, entered with ra reloaded.
constexpr kit::frame_layout DL_FORM_RESET_FRAME{16, {{R_RA, 12}, {R_S1, 8}, {R_S0, 4}}};
KIT_ENTRIES(dl_form_reset, inner(0x09a77a4c), inner(0x09a77ab8), inner(0x09a77be0));
KIT_BODY(dl_form_reset) {
  KIT_BEGIN(dl_form_reset);
  KIT_FRAME_OPEN(DL_FORM_RESET_FRAME);
  psp_store_u8(element(reg(R_A0)) + DL_PROC_NODE_FORM_VALUE, 1);
  psp_store_u16(ts() + DL_TASK_STATE_ARROW_COUNTDOWN, PRESS_FRAMES);
  reg(R_A1) = KIND_FORM;
  reg(R_A2) = KIND_RESET;
  reg(R_T0) = DL_ELEM_TABLE;
  reg(R_T1) = 0;
  reg(R_T2) = 0;
  KIT_LABEL(0x09a77a4c);
  while (reg(R_T1) < ELEMENT_SLOTS && in_use(psp_load_u32(reg(R_T0)))) {
    const u32 k = kind(psp_load_u32(reg(R_T0)));
    if (k == reg(R_A2) && reg(R_T1) == reg(R_A0)) break;
    if (k == reg(R_A1)) reg(R_T2) = reg(R_T1);
    reg(R_T1) = kit::add(reg(R_T1), 1);
    reg(R_T0) = kit::add(reg(R_T0), 4);
  }
  reg(R_S0) = kit::add(reg(R_T2), 1);
  if (reg(R_S0) >= ELEMENT_SLOTS) goto out;
  reg(R_S1) = kit::add(DL_ELEM_TABLE, kit::mul(reg(R_S0), 4));
  KIT_LABEL(0x09a77ab8);
  while (reg(R_S0) < ELEMENT_SLOTS && in_use(psp_load_u32(reg(R_S1))) && kind(psp_load_u32(reg(R_S1))) != KIND_FORM) {
    const u32 e = psp_load_u32(reg(R_S1));
    const u32 k = kind(e);
    if (k == KIND_CHECK || k == KIND_RADIO) {
      psp_store_u8(e + DL_PROC_NODE_FORM_VALUE, static_cast<u8>(psp_load_u16(e + DL_PROC_NODE_INITIAL_STATE)));
    } else if (k == KIND_PASSWORD || k == KIND_TEXT) {
      reg(R_A0) = psp_load_u32(e + DL_PROC_NODE_TEXT_BUFFER);
      reg(R_A1) = psp_load_u32(e + DL_PROC_NODE_TEXT3);
      KIT_CALL_NOADDR(1, eboot::strcpy);
    } else if (k == KIND_SELECT) {
      if (psp_load_u8(e + DL_PROC_NODE_SUB_KIND) != SUB_OPTION) {
        psp_store_u8(e + DL_PROC_NODE_FORM_VALUE, 0);
      } else {
        reset_option(e);
      }
    }
    reg(R_S0) = kit::add(reg(R_S0), 1);
    reg(R_S1) = kit::add(reg(R_S1), 4);
  }
out:
  KIT_FRAME_RELOAD_RA();
  KIT_LABEL(0x09a77be0);
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::download_task
