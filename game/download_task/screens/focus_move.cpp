// The page focus moved by direction: the first focusable element when nothing is focused, else
// the focusable element whose centre lies nearest in the held direction, measured from the
// focused element or, where the pointer may lead and rests on nothing focusable, from the
// pointer. Download task thread only.
#include "game/download_task/screens/page_view.h"

namespace game::download_task {
namespace {

using namespace page_view;

constexpr u32 FLAG_POINTER_LEADS = 0x01, FLAG_ANY_ROW = 0x02;
constexpr u32 OP_FOCUS_MOVED = 6;
constexpr f32 FAR = 9999.0f;

// The frame; the words at +0 and +4 hold the candidate's and the best's secondary distances
// across the distance calls.
constexpr kit::frame_layout FOCUS_MOVE_FRAME{
    80, {{R_RA, 76}, {R_S0, 52}, {R_S1, 56}, {R_S2, 60}, {R_S3, 64}, {R_S4, 68}, {R_S5, 72},
         {kit::float_reg(20), 12}, {kit::float_reg(21), 16}, {kit::float_reg(22), 20}, {kit::float_reg(23), 24},
         {kit::float_reg(24), 28}, {kit::float_reg(25), 32}, {kit::float_reg(26), 36}, {kit::float_reg(27), 40},
         {kit::float_reg(28), 44}, {kit::float_reg(29), 48}}};
constexpr u32 SECONDARY_C = 0, SECONDARY_B = 4;

// The registers kept across the labels: the reference rectangle f23 left, f22 top, f21 right,
// f20 bottom; the reference point f29 x, f28 y; the best centre f25 x, f24 y; the candidate's
// centre f27 x, f26 y; s0 the best index, s1 the candidate, s2 the search index, s3 the held
// buttons, s4 and s5 the candidate's and the best's primary distances.
f32& ref_left() { return freg(23); }
f32& ref_top() { return freg(22); }
f32& ref_right() { return freg(21); }
f32& ref_bottom() { return freg(20); }
f32& ref_x() { return freg(29); }
f32& ref_y() { return freg(28); }
f32& best_x() { return freg(25); }
f32& best_y() { return freg(24); }
f32& cand_x() { return freg(27); }
f32& cand_y() { return freg(26); }

f32 ex(u32 e) { return psp_load_float(e + DL_PROC_NODE_X); }
f32 ey(u32 e) { return psp_load_float(e + DL_PROC_NODE_Y); }
f32 ew(u32 e) { return psp_load_float(e + DL_PROC_NODE_WIDTH); }
f32 eh(u32 e) { return psp_load_float(e + DL_PROC_NODE_HEIGHT); }
u32 kind(u32 e) { return psp_load_u8(e + DL_PROC_NODE_KIND); }
u32 sub_kind(u32 e) { return psp_load_u8(e + DL_PROC_NODE_SUB_KIND); }
bool text_filled(u32 e) { return s8_at(psp_load_u32(e + DL_PROC_NODE_TARGET)) != 0; }
bool in_use(u32 e) { return e != 0 && sub_kind(e) != 0; }

bool vertical() { return (reg(R_S3) & (PAD_UP | PAD_DOWN)) != 0; }

// The kinds the search may choose, apart from a link's later pieces (tested with a call).
bool focusable_kind(u32 e) {
  const u32 k = kind(e);
  if (k == 2 || k == 3 || k == 4 || k == 5 || k == 6 || k == 7 || k == 11 || k == 12) return true;
  if (k == 8) return sub_kind(e) == 11;
  if (k == 13) return sub_kind(e) == 3 || sub_kind(e) == 5;
  if (k == 17 || k == 18) return text_filled(e);
  return false;
}

// The held direction's test on the candidate's centre, the first held bit only.
bool in_direction() {
  if ((reg(R_S3) & PAD_UP) != 0) return flt(cand_y(), ref_y());
  if ((reg(R_S3) & PAD_DOWN) != 0) return flt(ref_y(), cand_y());
  if ((reg(R_S3) & PAD_LEFT) != 0) return flt(cand_x(), ref_x());
  if ((reg(R_S3) & PAD_RIGHT) != 0) return flt(ref_x(), cand_x());
  return true;
}

// The element's span across the move overlaps the reference's.
bool overlaps(u32 e) {
  if (vertical()) return flt(ref_left(), ex(e) + ew(e)) && flt(ex(e), ref_right());
  return flt(ref_top(), ey(e) + eh(e)) && flt(ey(e), ref_bottom());
}
bool apart(u32 e) {
  if (vertical()) return !flt(ref_left(), ex(e) + ew(e)) || fle(ref_right(), ex(e));
  return !flt(ref_top(), ey(e) + eh(e)) || fle(ref_bottom(), ey(e));
}

// The candidate wins over the best so far: primary distances s4 (candidate) and s5 (best), the
// secondary ones in the frame words.
bool accepted(u32 e) {
  const u32 pc = reg(R_S4), pb = reg(R_S5);
  const u32 sc = psp_load_u32(reg(R_SP) + SECONDARY_C), sb = psp_load_u32(reg(R_SP) + SECONDARY_B);
  if (lt(pb, pc)) return lt(sc, sb) && overlaps(e);
  if (pc == pb) return le(sc, sb);
  if (le(sc, sb)) return true;
  return apart(element(reg(R_S0)));
}

}  // namespace

// 0x09a73e30 dl_focus_move
// -> v0 1 when the focus moved (or, with nothing focused, an element took it). Every exit goes
// through 0x09a74714. The first focus loops at 0x09a73ef0 (s0 the index); the pointer test at
// 0x09a73fc0 (t1 the index, v1 the element, t2 1 until a focusable element is hit) with its kind
// steps 0x09a740d8..0x09a7412c and its end 0x09a7413c; the search at 0x09a74198 / 0x09a7419c
// (s2 the index).
KIT_ENTRIES(dl_focus_move, inner(0x09a73ef0), inner(0x09a73fc0), inner(0x09a740d8), inner(0x09a740e0),
            inner(0x09a740fc), inner(0x09a74100), inner(0x09a74114), inner(0x09a7411c), inner(0x09a74128),
            inner(0x09a7412c), inner(0x09a7413c), inner(0x09a74198), inner(0x09a7419c), inner(0x09a74714));
KIT_BODY(dl_focus_move) {
  KIT_BEGIN(dl_focus_move);
  KIT_FRAME_OPEN(FOCUS_MOVE_FRAME);
  reg(R_V0) = 0;
  {
    const u32 n = psp_load_u16(ts() + DL_TASK_STATE_HOVER_ELEMENT);
    const u32 e = element(n);
    if (e == 0) goto exit;
    ref_left() = ex(e);
    ref_top() = ey(e);
    ref_right() = ex(e) + ew(e);
    ref_bottom() = ey(e) + eh(e);
    ref_x() = ex(e) + ew(e) / 2.0f;
    ref_y() = ey(e) + eh(e) / 2.0f;
    best_x() = FAR;
    best_y() = FAR;
    reg(R_S0) = 0;
    if (n != 0) goto reference;
  }
  reg(R_S0) = 1;
  reg(R_V0) = 1;
  KIT_LABEL(0x09a73ef0);
  while (reg(R_S0) < ELEMENT_SLOTS && in_use(element(reg(R_S0)))) {
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = 1;
    KIT_CALL_NOADDR(1, dl_focus_try);
    if (reg(R_V0) != 0) {
      reg(R_V0) = 1;
      goto exit;
    }
    reg(R_S0) = kit::add(reg(R_S0), 1);
    reg(R_V0) = reg(R_S0);
  }
  reg(R_V0) = 0;
  goto exit;

reference:
  if ((psp_load_u16(ts() + DL_TASK_STATE_VIEW_FLAGS) & FLAG_POINTER_LEADS) == 0) goto search;
  reg(R_T2) = 1;
  reg(R_T1) = 0;
  reg(R_V0) = 0;
  KIT_LABEL(0x09a73fc0);
  for (;;) {
    reg(R_V1) = element(reg(R_T1));
    if (!in_use(reg(R_V1))) goto pointer_done;
    {
      const u32 e = reg(R_V1);
      const f32 left = ex(e) - to_float(s32_at(ts() + DL_TASK_STATE_SCROLL_X));
      const f32 top = ey(e) - to_float(s32_at(ts() + DL_TASK_STATE_SCROLL_Y));
      const f32 px = to_float(s16_at(ui() + DL_PAGE_UI_STATE_POINTER_X));
      const f32 py = to_float(s16_at(ui() + DL_PAGE_UI_STATE_POINTER_Y));
      if (!fle(left, px) || !fle(px, left + ew(e)) || !flt(top, py) || !flt(py, top + eh(e))) goto next_hit;
      const u32 k = kind(e);
      if (k == 2 || k == 3 || k == 4 || k == 5 || k == 6 || k == 7 || k == 11 || k == 12) goto focusable;
      if (k == 8) goto kind8;
      if (k == 13) goto kind13;
      if (k == 17) goto kind17;
      if (k == 18) {
        reg(R_A1) = psp_load_u32(e + DL_PROC_NODE_TARGET);
        goto kind17_18;
      }
    }
    KIT_LABEL(0x09a740d8);  // not focusable
    reg(R_T2) = 1;
    goto pointer_done;
  kind13:
    KIT_LABEL(0x09a740e0);
    if (sub_kind(reg(R_V1)) == 3 || sub_kind(reg(R_V1)) == 5) goto focusable;
    reg(R_T2) = 1;
    goto pointer_done;
  kind17:
    KIT_LABEL(0x09a740fc);
    reg(R_A1) = psp_load_u32(reg(R_V1) + DL_PROC_NODE_TARGET);
  kind17_18:
    KIT_LABEL(0x09a74100);
    if (s8_at(reg(R_A1)) != 0) goto focusable;
    reg(R_T2) = 1;
    goto pointer_done;
  kind8:
    KIT_LABEL(0x09a74114);
    if (sub_kind(reg(R_V1)) != 11) goto next_hit;
  focusable:
    KIT_LABEL(0x09a7411c);
    reg(R_T2) = 0;
    goto pointer_done;
  next_hit:
    KIT_LABEL(0x09a74128);
    reg(R_V0) = kit::add(reg(R_T1), 1);
    KIT_LABEL(0x09a7412c);
    reg(R_T1) = reg(R_V0);
    if (reg(R_T1) >= ELEMENT_SLOTS) goto pointer_done;
  }
pointer_done:
  KIT_LABEL(0x09a7413c);
  if (reg(R_T2) != 0) {
    ref_left() = to_float(s16_at(ui() + DL_PAGE_UI_STATE_POINTER_X)) + to_float(s32_at(ts() + DL_TASK_STATE_SCROLL_X));
    ref_x() = ref_left();
    ref_top() = to_float(s16_at(ui() + DL_PAGE_UI_STATE_POINTER_Y)) + to_float(s32_at(ts() + DL_TASK_STATE_SCROLL_Y));
    ref_y() = ref_top();
    ref_right() = ref_left() + 20.0f;
    ref_bottom() = ref_top() + 20.0f;
  }

search:
  reg(R_S3) = pad_held();
  reg(R_S2) = 0;
  KIT_LABEL(0x09a74198);
  reg(R_V0) = reg(R_S2);
  KIT_LABEL(0x09a7419c);
  while (reg(R_S2) < ELEMENT_SLOTS) {
    reg(R_S1) = element(reg(R_S2));
    if (!in_use(reg(R_S1))) break;
    if (!focusable_kind(reg(R_S1))) goto next;
    if (kind(reg(R_S1)) == 2) {
      // A link's later pieces carry the target of the element before them.
      reg(R_A0) = element(kit::sub(reg(R_S2), 1));
      if (reg(R_A0) != 0 && sub_kind(reg(R_A0)) != 0) {
        reg(R_A0) = psp_load_u32(reg(R_A0) + DL_PROC_NODE_TARGET);
        reg(R_A1) = psp_load_u32(reg(R_S1) + DL_PROC_NODE_TARGET);
        KIT_CALL_NOADDR(2, eboot::strcmp);
        if (reg(R_V0) == 0) goto next;
      }
    }
    cand_x() = ex(reg(R_S1)) + ew(reg(R_S1)) / 2.0f;
    cand_y() = ey(reg(R_S1)) + eh(reg(R_S1)) / 2.0f;
    if (!in_direction()) goto next;
    if ((psp_load_u16(ts() + DL_TASK_STATE_VIEW_FLAGS) & FLAG_ANY_ROW) == 0) {
      const f32 dy = ey(reg(R_S1)) - to_float(s32_at(ts() + DL_TASK_STATE_SCROLL_Y));
      if (!fle(0.0f, dy) || !fle(dy, 272.0f)) goto next;
    }
    if (vertical()) {
      KIT_CALL_NOADDR_WITH(3, eboot::abs, kit::trunc_w((ref_x()) - (cand_x())));
      reg(R_S4) = reg(R_V0);
      KIT_CALL_NOADDR_WITH(4, eboot::abs, kit::trunc_w((ref_x()) - (best_x())));
      reg(R_S5) = reg(R_V0);
      KIT_CALL_NOADDR_WITH(5, eboot::abs, kit::trunc_w((ref_y()) - (cand_y())));
      psp_store_u32(reg(R_SP) + SECONDARY_C, reg(R_V0));
      KIT_CALL_NOADDR_WITH(6, eboot::abs, kit::trunc_w((ref_y()) - (best_y())));
      psp_store_u32(reg(R_SP) + SECONDARY_B, reg(R_V0));
    } else {
      KIT_CALL_NOADDR_WITH(7, eboot::abs, kit::trunc_w((ref_y()) - (cand_y())));
      reg(R_S4) = reg(R_V0);
      KIT_CALL_NOADDR_WITH(8, eboot::abs, kit::trunc_w((ref_y()) - (best_y())));
      reg(R_S5) = reg(R_V0);
      KIT_CALL_NOADDR_WITH(9, eboot::abs, kit::trunc_w((ref_x()) - (cand_x())));
      psp_store_u32(reg(R_SP) + SECONDARY_C, reg(R_V0));
      KIT_CALL_NOADDR_WITH(10, eboot::abs, kit::trunc_w((ref_x()) - (best_x())));
      psp_store_u32(reg(R_SP) + SECONDARY_B, reg(R_V0));
    }
    if (accepted(reg(R_S1))) {
      best_x() = cand_x();
      best_y() = cand_y();
      reg(R_S0) = reg(R_S2);
    }
  next:
    reg(R_S2) = kit::add(reg(R_S2), 1);
    reg(R_V0) = reg(R_S2);
  }
  reg(R_V0) = 0;
  if (reg(R_S0) == 0) goto exit;
  psp_store_u8(ts() + DL_TASK_STATE_PULSE_RESTART, 1);
  reg(R_A0) = OP_FOCUS_MOVED;
  reg(R_A1) = 0;
  KIT_CALL_NOADDR(11, dl_service_call);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = 1;
  KIT_CALL_NOADDR(12, dl_focus_element);
  reg(R_V0) = 1;
exit:
  KIT_LABEL(0x09a74714);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::download_task
