// The pictures of the page's elements: the pass that moves every kind-13 element whose picture is
// in state 1 on to state 3 before a page is opened or reloaded. Download task thread only.
#include "game/download_task/screens/page_view.h"

namespace game::download_task {
namespace {

using namespace page_view;

constexpr u32 PICTURE_KIND = 13, STATE_FROM = 1, STATE_TO = 3;

}  // namespace

// 0x09a6bb88 dl_elem13_b5_advance: a0 the new state, a1 the old one, a3 the kind, t1 the element
// table, t2 the index, then the scan (0x09a6bba0), which ends at a zero word, an element not in
// use or the table's end. Leaves a0, a1, a3 and t1 as set and t2 where the scan stopped.
KIT_ENTRIES(dl_elem13_b5_advance, inner(0x09a6bba0));
KIT_BODY(dl_elem13_b5_advance) {
  KIT_BEGIN(dl_elem13_b5_advance);
  reg(R_A0) = STATE_TO;
  reg(R_A1) = STATE_FROM;
  reg(R_A3) = PICTURE_KIND;
  reg(R_T1) = DL_ELEM_TABLE;
  reg(R_T2) = 0;
  KIT_LABEL(0x09a6bba0);  // the scan
  while (kit::slt(reg(R_T2), ELEMENT_SLOTS) != 0) {
    reg(R_V0) = psp_load_u32(kit::add(reg(R_T1), kit::sll(reg(R_T2), 2)));
    if (reg(R_V0) == 0 || psp_load_u8(kit::add(reg(R_V0), DL_PROC_NODE_SUB_KIND)) == 0) break;
    if (psp_load_u8(kit::add(reg(R_V0), DL_PROC_NODE_KIND)) == reg(R_A3) &&
        psp_load_u8(kit::add(reg(R_V0), DL_PROC_NODE_PICTURE_STATUS)) == reg(R_A1))
      psp_store_u8(kit::add(reg(R_V0), DL_PROC_NODE_PICTURE_STATUS), reg(R_A0));
    reg(R_T2) = kit::add(reg(R_T2), 1);
  }
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::download_task
