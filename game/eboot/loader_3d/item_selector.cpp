// The HUD's item selector: the per-frame entry with the selected item's count and name, the
// compact item window (with the gathering-node mod's patch site), the item strip (a scroll frame
// while the selection moves, else the settled strip) and the strip's second-selector list.
#include "game/kit/prelude.h"

#include "game/eboot/data_tables/data_tables.h"
#include "game/eboot/loader_3d/menu_context.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/file_system.h"
#include "game_records/eboot/loader_request.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/player_character.h"
#include "game_records/eboot/menu_context.h"

namespace game::eboot {

using kit::reg;

namespace {

constexpr u32 HIDE_SELECTOR = 0x8;
constexpr u32 UI_SECOND_LIST_DRAWN = 0x2;
constexpr u32 STRIP_VIEW = 0x1;                      // status flags

// The jump word is a MIPS j instruction: its low 26 bits are 0x2790444, and four times that is
// 0x09E41110, the address in WINDOW_HOOK. The two constants must therefore change together.
constexpr u32 WINDOW_HOOK_SITE = 0x08845CE4, WINDOW_HOOK_JUMP = 0x0A790444, WINDOW_HOOK = 0x09E41110;
constexpr u32 SPRITE_FRAME = 36, SPRITE_417 = 417, SPRITE_SLOT = 155;
// Marks a position or row without a slot. It is tested before a slot is looked up for its icon,
// and it is passed on to the slot bars as it is.
constexpr u32 NONE = 255;

// The strip's 96-byte frame: the draws' stack words +0..+8, s0..s7 +24..+52, fp +56, ra +60,
// the no-second-selector word +72, the scroll positions +76..+93.
constexpr u32 STRIP_FRAME = 96, STRIP_ALONE = 72, STRIP_POSITIONS = 76;

u32 half(u32 address) { return psp_load_u16(address); }
// Sign-extends into a u32, so 0xFFF6 becomes 0xFFFFFFF6 and still acts as -10 when offsets are
// added or the value is passed as a coordinate.
u32 shalf(u32 address) { return kit::sext16(psp_load_u16(address)); }
u32 sprite_half(u32 sprite, u32 field) { return shalf(UI_SPRITE_TABLE + UI_SPRITE_SIZE * sprite + field); }
// Reads the scroll frame's copy on the guest stack, so it is valid only while the strip's frame is
// open and after the copy loop has filled it.
u32 position(u32 i) { return half(reg(R_SP) + STRIP_POSITIONS + 2 * i); }

}  // namespace

// Sprite 417 at (402, 224) and its mirrored 24 x 16 piece at (358, 224).
#define SPRITE_417_PAIR(N, CTX)                                       \
  KIT_CALL_NOADDR_WITH(N##0, ui_sprite_draw, CTX, 402, 224, SPRITE_417); \
  psp_store_u32(reg(R_SP), 255);                                      \
  psp_store_u32(reg(R_SP) + 4, SPRITE_417);                           \
  psp_store_u32(reg(R_SP) + 8, 1);                                    \
  reg(R_A0) = (CTX);                                                  \
  reg(R_A1) = 358;                                                    \
  reg(R_A2) = 224;                                                    \
  reg(R_A3) = 24;                                                     \
  reg(R_T0) = 16;                                                     \
  reg(R_T1) = 255;                                                    \
  reg(R_T2) = 255;                                                    \
  reg(R_T3) = 255;                                                    \
  KIT_CALL_NOADDR(N##1, ui_sprite_draw_tinted)

// 0x08845a34 hud_item_selector_draw: a0 MenuContext. Frame 32: s0 +12 (the context), s1 +16
// (the character), s2 +20 (the item), s3 +24 (its count, then the name's x), ra +28.
constexpr kit::frame_layout HUD_ITEM_SELECTOR_DRAW_FRAME{
    32, {{R_RA, 28}, {R_S3, 24}, {R_S2, 20}, {R_S1, 16}, {R_S0, 12}}};
// Draws either the strip or the compact window, prints the selected item's count and name over it,
// and then steps the two scroll counters. The counters are stepped last, so a drawing routine sees
// the value from before the step; when the selector is hidden the early return leaves them
// untouched.
KIT_BODY(hud_item_selector_draw) {
  KIT_ENTER(hud_item_selector_draw);
  {
    // These tests run before the stack frame is opened, so this return has no saved registers to
    // restore.
    const u32 p = psp_load_u32(reg(R_A0) + MENU_CONTEXT_PLAYER);
    if ((psp_load_u32(reg(R_A0) + MENU_CONTEXT_HUD_HIDE) & HIDE_SELECTOR) != 0 ||
        (psp_load_u32(p + PLAYER_CHARACTER_OBJECT_FLAGS) & 1) == 0 || psp_load_u8(reg(R_A0) + MENU_CONTEXT_REDUCED_HUD) != 0) {
      KIT_RETURN();
    }
  }
  KIT_FRAME_OPEN(HUD_ITEM_SELECTOR_DRAW_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = psp_load_u32(reg(R_S0) + MENU_CONTEXT_PLAYER);
  // The strip view bit is read from the character on each call, so the view can change from one
  // frame to the next.
  if ((psp_load_u32(reg(R_S1) + PLAYER_CHARACTER_MAIN_FLAGS) & STRIP_VIEW) != 0) {
    KIT_CALL_NOADDR_WITH(1, hud_item_strip_draw, reg(R_S0));
  } else {
    KIT_CALL_NOADDR_WITH(2, hud_item_window_draw, reg(R_S0));
  }
  // Both views leave this state at 1, so it is put back to 0 before the text is drawn.
  KIT_CALL_NOADDR_WITH(3, ge_texfilter_emit, reg(R_S0), 0);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = half(reg(R_S1) + PLAYER_CHARACTER_POUCH_SLOT);
  KIT_CALL_NOADDR(4, pouch_slot_selectable);
  // Only the low byte of the result counts. When the slot is not selectable the text is skipped,
  // but the counters still have to run, hence a jump rather than a return.
  if ((reg(R_V0) & 0xFF) != 1) goto countdowns;
  KIT_CALL_NOADDR_WITH(5, text_set_attr_pair, text_system(), 14, 14);
  KIT_CALL_NOADDR_WITH(6, text_set_attr_302, text_system(), 0);
  reg(R_A0) = game_state();
  reg(R_A1) = 0;
  KIT_CALL_NOADDR(7, pouch_slot_ptr);
  {
    // The pointer was asked for slot 0, so the selected slot's offset of 4 bytes per entry is
    // added here. The id and count move into saved registers because the text calls that follow
    // overwrite the temporaries.
    const u32 slot = reg(R_V0) + 4 * half(reg(R_S1) + PLAYER_CHARACTER_POUCH_SLOT);
    reg(R_S2) = psp_load_u16(slot);
    reg(R_S3) = kit::sext16(psp_load_u16(slot + 2));
  }
  {
    const u32 limit = psp_load_u8(ITEM_DATA_TABLE + ITEM_DATA_TABLE_SIZE * reg(R_S2) + ITEM_DATA_TABLE_STACK_LIMIT);
    // The count is signed, so zero and negative counts print nothing, and neither does an item
    // whose limit is 0 or 1. With a limit of 10, a count of 9 keeps attribute 0 and a count of 10
    // switches to attribute 2.
    if (kit::slt(0, reg(R_S3)) && limit >= 2) {
      if (!kit::slt(reg(R_S3), limit)) {
        KIT_CALL_NOADDR_WITH(8, text_set_attr_302, text_system(), 2);  // a count at its limit
      }
      reg(R_A0) = text_system();
      reg(R_A1) = shalf(COUNT_X);
      reg(R_A2) = shalf(COUNT_Y);
      reg(R_A3) = COUNT_FORMAT;
      reg(R_T0) = reg(R_S3);
      KIT_CALL_NOADDR(9, text_printf);
    }
  }
  reg(R_A0) = game_state();
  reg(R_A1) = reg(R_S2);
  KIT_CALL_NOADDR(10, game_data_table1_record);
  reg(R_A0) = text_system();
  reg(R_A1) = reg(R_V0);
  KIT_CALL_NOADDR(11, text_string_width);
  // Right-aligns the name: a measured width of 20 moves x left by 20 * 14 / 4 = 70. The count has
  // been printed by now, so s3 is reused for x, cut to 16 bits here and sign-extended again when
  // it is passed on.
  reg(R_S3) = (half(NAME_RIGHT) - kit::sra(kit::mul(reg(R_V0), 14), 2)) & 0xFFFF;
  // Clears the attribute that a full count may have set, so that it does not carry over to the
  // name.
  KIT_CALL_NOADDR_WITH(12, text_set_attr_302, text_system(), 0);
  // The record is fetched again from the item id in s2, as the calls since the first fetch do not
  // preserve v0.
  reg(R_A0) = game_state();
  reg(R_A1) = reg(R_S2);
  KIT_CALL_NOADDR(13, game_data_table1_record);
  reg(R_A0) = text_system();
  reg(R_A1) = kit::sext16(reg(R_S3));
  reg(R_A2) = shalf(ITEM_SELECTOR_NAME_Y);
  reg(R_A3) = NAME_STRING_FORMAT;
  reg(R_T0) = reg(R_V0);
  KIT_CALL_NOADDR(14, text_printf);
countdowns:
  // The bytes are signed and only positive ones go down, so a counter of 3 runs 2, 1, 0 and then
  // stays there. In strip view that makes three scrolling frames before the settled one, since the
  // strip is drawn before the step.
  for (const u32 offset : {MENU_CONTEXT_BAR_SCROLL, MENU_CONTEXT_SECOND_SCROLL}) {
    const u32 v = kit::sext8(psp_load_u8(reg(R_S0) + offset));
    if (kit::slt(0, v)) psp_store_u8(reg(R_S0) + offset, v - 1);
  }
  KIT_FRAME_RETURN();
}

// 0x08845c68 hud_item_window_draw: a0 MenuContext. Frame 48: the draws' stack words +0..+8,
// s0..s3 +28..+40, ra +44. s0 = 1 without a second selector, s1 = the character, s2 = the
// context; the rest (0x08845cec, where the gathering-node mod comes back) starts with a1 = the
// icon frame's x; s3 holds the second selector's slot.
constexpr kit::frame_layout HUD_ITEM_WINDOW_DRAW_FRAME{
    48, {{R_RA, 44}, {R_S3, 40}, {R_S2, 36}, {R_S1, 32}, {R_S0, 28}}};
KIT_ENTRIES(hud_item_window_draw, inner(0x08845cec));
// Draws the box, bar, frame and marks, then the selected item's icon if the slot is selectable,
// and finally the second selector's slot bar if there is one. Values needed past a call live in s0
// to s3, which also lets the inner entry pick up halfway.
KIT_BODY(hud_item_window_draw) {
  KIT_BEGIN(hud_item_window_draw);
  KIT_FRAME_OPEN(HUD_ITEM_WINDOW_DRAW_FRAME);
  reg(R_S2) = reg(R_A0);
  reg(R_S1) = psp_load_u32(reg(R_S2) + MENU_CONTEXT_PLAYER);
  // The second selector is present exactly when this byte is 1; any other value gives s0 = 1 and
  // skips the slot bar at the end.
  reg(R_S0) = psp_load_u8(reg(R_S1) + PLAYER_CHARACTER_GAUGE_FROZEN) != 1 ? 1 : 0;
  KIT_CALL_NOADDR_WITH(1, ui_text_draw_style64, reg(R_S2), half(WINDOW_BOX), half(WINDOW_BOX + 2), half(WINDOW_BOX + 4), half(WINDOW_BOX + 6), 255);
  KIT_CALL_NOADDR_WITH(2, ui_plain_bar_draw, reg(R_S2), half(WINDOW_BAR), half(WINDOW_BAR + 2), half(WINDOW_BAR + 4), half(WINDOW_BAR + 6));
  // The gathering-node mod's patch site: its jump draws the mod's marks and comes back to the
  // rest itself.
  if (psp_load_u32(WINDOW_HOOK_SITE) == WINDOW_HOOK_JUMP) KIT_JUMP(WINDOW_HOOK);
  // Loaded before the label on purpose: whoever enters at the label supplies its own x in a1, and
  // loading it afterwards would overwrite that.
  reg(R_A1) = half(WINDOW_FRAME_HALF);
  // From here on a1, the open frame and s0 to s2 are the inputs. The other arguments are loaded
  // afresh, so nothing else has to survive the detour.
  KIT_LABEL(0x08845cec);
  reg(R_A0) = reg(R_S2);
  reg(R_A2) = half(WINDOW_FRAME_HALF + 2);
  reg(R_A3) = SPRITE_FRAME;
  KIT_CALL_NOADDR(3, ui_sprite_draw);
  SPRITE_417_PAIR(4, reg(R_S2));
  KIT_CALL_NOADDR_WITH(5, ge_texfilter_emit, reg(R_S2), 1);
  // Notice bit 0x1 moves this mark down by 2; sprite 54 beside it stays put.
  KIT_CALL_NOADDR_WITH(6, ui_sprite_draw, reg(R_S2), half(MARK_53), half(MARK_53 + 2) + ((psp_load_u8(reg(R_S1) + PLAYER_CHARACTER_ITEM_NOTICE) & 0x1) != 0 ? 2 : 0), 53);
  KIT_CALL_NOADDR_WITH(7, ui_sprite_draw, reg(R_S2), half(MARK_54), half(MARK_54 + 2), 54);
  reg(R_A0) = reg(R_S2);
  reg(R_A1) = half(reg(R_S1) + PLAYER_CHARACTER_POUCH_SLOT);
  KIT_CALL_NOADDR(8, pouch_slot_selectable);
  if ((reg(R_V0) & 0xFF) == 1) {
    reg(R_A0) = game_state();
    reg(R_A1) = half(reg(R_S1) + PLAYER_CHARACTER_POUCH_SLOT);
    KIT_CALL_NOADDR(9, pouch_slot_ptr);
    reg(R_A0) = reg(R_S2);
    reg(R_A1) = psp_load_u16(reg(R_V0));
    reg(R_A2) = half(WINDOW_ICON);
    reg(R_A3) = half(WINDOW_ICON + 2);
    reg(R_T0) = half(WINDOW_ICON + 4);
    reg(R_T1) = half(WINDOW_ICON + 6);
    reg(R_T2) = 0;
    KIT_CALL_NOADDR(10, item_icon_draw);
  }
  if (reg(R_S0) == 0) {
    // Starts without a slot, so with no bound stock the bar is still drawn but receives 255 and
    // there is no label.
    reg(R_S3) = NONE;
    if (shalf(reg(R_S1) + PLAYER_CHARACTER_BOUND_STOCK) != 0) {
      KIT_CALL_NOADDR_WITH(11, text_set_attr_pair, text_system(), 14, 14);
      reg(R_S3) = psp_load_u8(reg(R_S1) + PLAYER_CHARACTER_BOUND_SLOT);
      reg(R_A0) = reg(R_S2);
      reg(R_A1) = reg(R_S3);
      // The label sits 2 below the bar's y. The sum wraps at 16 bits and is then sign-extended, so
      // a y of 0xFFFE gives 0. The label's result is not used here, so the bar gets the bound slot
      // either way.
      reg(R_A2) = kit::sext16((half(WINDOW_SLOT_BAR + 2) + 2) & 0xFFFF);
      KIT_CALL_NOADDR(12, pouch_slot_label_draw);
    }
    reg(R_A0) = reg(R_S2);
    reg(R_A1) = half(WINDOW_SLOT_BAR);
    reg(R_A2) = half(WINDOW_SLOT_BAR + 2);
    reg(R_A3) = half(WINDOW_SLOT_BAR + 4);
    reg(R_T0) = half(WINDOW_SLOT_BAR + 6);
    reg(R_T1) = reg(R_S3) & 0xFF;
    KIT_CALL_NOADDR(13, pouch_slot_bar_draw);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// pouch_neighbour_slot(character, FROM, DIRECTION) into TARGET: 1 the previous, 0 the next.
#define NEIGHBOUR(N, TARGET, FROM, DIRECTION)         \
  reg(R_A0) = reg(R_S3);                              \
  reg(R_A1) = (FROM);                                 \
  reg(R_A2) = (DIRECTION);                            \
  KIT_CALL_NOADDR(N, pouch_neighbour_slot);           \
  reg(TARGET) = reg(R_V0)

// The item id of a pouch slot into v0.
#define SLOT_ITEM(N, SLOT)                            \
  reg(R_A0) = game_state();                           \
  reg(R_A1) = (SLOT);                                 \
  KIT_CALL_NOADDR(N, pouch_slot_ptr);                 \
  reg(R_V0) = psp_load_u16(reg(R_V0))

// A slot frame at (X, Y) and, when the slot holds one, its icon inside.
#define SLOT_FRAME(N, X, SLOT)                                                          \
  KIT_CALL_NOADDR_WITH(N##0, ui_sprite_draw, reg(R_S4), (X) & 0xFFFF, half(STRIP_Y), SPRITE_SLOT); \
  if (reg(SLOT) != NONE) {                                                              \
    SLOT_ITEM(N##1, reg(SLOT));                                                         \
    reg(R_A0) = reg(R_S4);                                                              \
    reg(R_A1) = reg(R_V0);                                                              \
    reg(R_A2) = ((X) + half(ITEM_SELECTOR_ICON_DX)) & 0xFFFF;                                         \
    reg(R_A3) = (half(STRIP_Y) + half(ICON_DY)) & 0xFFFF;                               \
    reg(R_T0) = 24;                                                                     \
    reg(R_T1) = 24;                                                                     \
    reg(R_T2) = 0;                                                                      \
    KIT_CALL_NOADDR(N##2, item_icon_draw);                                              \
  }

// Half a slot frame at the strip's end: PART 0 its right half, 1 its left half.
#define HALF_FRAME(N, X, PART)                                                    \
  psp_store_u32(reg(R_SP), (PART));                                               \
  psp_store_u32(reg(R_SP) + 4, SPRITE_SLOT);                                      \
  reg(R_A0) = reg(R_S4);                                                          \
  reg(R_A1) = (X);                                                                \
  reg(R_A2) = half(STRIP_Y);                                                      \
  reg(R_A3) = static_cast<u32>(kit::as_signed(sprite_half(SPRITE_SLOT, UI_SPRITE_WIDTH)) / 2); \
  reg(R_T0) = sprite_half(SPRITE_SLOT, 6);                                        \
  reg(R_T1) = 255;                                                                \
  reg(R_T2) = 255;                                                                \
  reg(R_T3) = 255;                                                                \
  KIT_CALL_NOADDR(N, ui_sprite_draw_part)

// The second selector's neighbour of FROM into TARGET: player_state_value_get(character,
// FROM, 0 next / 1 previous).
#define SECOND(N, TARGET, FROM, MODE)                 \
  reg(R_A0) = reg(R_S3);                              \
  reg(R_A1) = (FROM);                                 \
  reg(R_A2) = (MODE);                                 \
  KIT_CALL_NOADDR(N, player_state_value_get);         \
  reg(TARGET) = reg(R_V0)

// The item id of slot x of the pouch array (fp).
#define ID(X) psp_load_u16(reg(R_FP) + 4 * (X))

// 0x08845ea8 hud_item_strip_draw: a0 MenuContext. At every entry s3 = the character and s4 =
// the context; the scroll frame's copy (0x08845f78) starts with a0 = the frame's positions,
// a1 = their table and v1 = 9; the fill stages and the scroll draw run with positions 0 to 5 in
// s1, s7, s0, s5, s6 and fp, s2 = the count and a0 = the character; the settled strip
// (0x0884646c) starts with s7 = the selected slot and keeps the outer left, inner left, middle,
// inner right and outer right in s1, s0, s5, s6 and fp; the second-selector list (0x08846818)
// keeps the current entry in s5, the rows in s0, s1, s2 and s6, a neighbour in s7 and the pouch
// array in fp.
constexpr kit::frame_layout HUD_ITEM_STRIP_DRAW_FRAME{
    STRIP_FRAME, {{R_RA, 60}, {R_FP, 56}, {R_S7, 52}, {R_S6, 48}, {R_S5, 44}, {R_S4, 40}, {R_S3, 36}, {R_S2, 32},
         {R_S1, 28}, {R_S0, 24}}};
// Each address listed here has a matching label in the body, and an entry there skips the
// prologue. Code that is moved across a label changes which registers an entry must already hold.
KIT_ENTRIES(hud_item_strip_draw, inner(0x08845f78), inner(0x08846060), inner(0x08846074), inner(0x0884608c),
            inner(0x088460d0), inner(0x0884611c), inner(0x0884646c), inner(0x08846814), inner(0x08846818));
// Picks the slots around the selected one, then draws their frames and icons, either at scroll
// positions or at settled ones. Both paths meet at the tail, which draws the decoration and, with
// a second selector, its list of three settled rows or four moving ones.
KIT_BODY(hud_item_strip_draw) {
  KIT_BEGIN(hud_item_strip_draw);
  KIT_FRAME_OPEN(HUD_ITEM_STRIP_DRAW_FRAME);
  reg(R_S4) = reg(R_A0);
  reg(R_S3) = psp_load_u32(reg(R_S4) + MENU_CONTEXT_PLAYER);
  reg(R_S0) = psp_load_u8(reg(R_S3) + PLAYER_CHARACTER_GAUGE_FROZEN) != 1 ? 1 : 0;
  KIT_CALL_NOADDR_WITH(1, ge_texfilter_emit, reg(R_S4), 1);
  // Kept on the stack because s0 is reused for a slot number below; the tail reads this word to
  // decide whether there is a list to draw.
  psp_store_u32(reg(R_SP) + STRIP_ALONE, reg(R_S0));
  if (reg(R_S0) == 0) {
    KIT_CALL_NOADDR_WITH(2, ui_text_draw_style64, reg(R_S4), half(STRIP_BOX_SECOND), half(STRIP_BOX_SECOND + 2), half(STRIP_BOX_SECOND + 4), half(STRIP_BOX_SECOND + 6), 255);
  } else {
    KIT_CALL_NOADDR_WITH(3, ui_text_draw_style64, reg(R_S4), half(STRIP_BOX_ALONE), half(STRIP_BOX_ALONE + 2), half(STRIP_BOX_ALONE + 4), half(STRIP_BOX_ALONE + 6), 255);
  }
  if (psp_load_u8(reg(R_S4) + MENU_CONTEXT_BAR_SCROLL) == 0) {
    // Set before the jump because the settled part also serves as an entry and expects the
    // selected slot in s7.
    reg(R_S7) = half(reg(R_S3) + PLAYER_CHARACTER_POUCH_SLOT);
    goto settled;
  }

  // The scroll frame.
  reg(R_A0) = reg(R_SP) + STRIP_POSITIONS;
  reg(R_A1) = SCROLL_POSITIONS;
  reg(R_V1) = 9;
  // Copies nine halfwords: 0 to 5 are x positions, 6 and 7 the widths of the cut icons at the left
  // and right end, and 8 an extra x offset for the right one. The label is inside the loop, so an
  // entry there resumes with whatever pointers and count it holds.
  do {
    KIT_LABEL(0x08845f78);
    psp_store_u16(reg(R_A0), psp_load_u16(reg(R_A1)));
    reg(R_A0) += 2;
    reg(R_A1) += 2;
    reg(R_V1) -= 1;
  } while (reg(R_V1) != 0);
  KIT_CALL_NOADDR_WITH(4, pouch_selectable_count, reg(R_S4));
  reg(R_S2) = kit::sext16(reg(R_V0) & 0xFFFF);
  // Positions that the stages below do not reach keep 255, and their frames are then drawn without
  // an icon.
  reg(R_S1) = reg(R_S7) = reg(R_S0) = reg(R_S5) = reg(R_S6) = reg(R_FP) = NONE;
  reg(R_A0) = reg(R_S4);
  reg(R_A1) = half(reg(R_S3) + PLAYER_CHARACTER_POUCH_SLOT);
  KIT_CALL_NOADDR(5, pouch_slot_selectable);
  // With a direction of zero or more, the selected slot takes position 3 and its previous
  // neighbour position 2. With a negative direction the selected slot takes position 2 and its
  // next neighbour position 3.
  if (!kit::slt(kit::sext8(psp_load_u8(reg(R_S4) + MENU_CONTEXT_BAR_SCROLL_DIR)), 0)) {
    if ((reg(R_V0) & 0xFF) == 1) {
      reg(R_S5) = half(reg(R_S3) + PLAYER_CHARACTER_POUCH_SLOT);
    } else {
      // A selected slot that is not selectable is missing from the count but still takes up a
      // place, shown as a bare frame. Three selectable slots plus such a one are laid out as four.
      reg(R_S2) += 1;
    }
    // With a single entry there is no other slot to show, so no neighbour is looked up.
    if (!kit::slt(reg(R_S2), 2)) {
      NEIGHBOUR(6, R_S0, half(reg(R_S3) + PLAYER_CHARACTER_POUCH_SLOT), 1);
    }
  } else {
    if ((reg(R_V0) & 0xFF) == 1) {
      reg(R_S0) = half(reg(R_S3) + PLAYER_CHARACTER_POUCH_SLOT);
    } else {
      reg(R_S2) += 1;
    }
    if (!kit::slt(reg(R_S2), 2)) {
      NEIGHBOUR(7, R_S5, half(reg(R_S3) + PLAYER_CHARACTER_POUCH_SLOT), 0);
    }
  }
  reg(R_A0) = reg(R_S3);
  // The comparison is unsigned, so a negative count also goes to the six-or-more stage instead of
  // indexing before the table. The table holds guest code addresses for counts 0 to 5.
  if (reg(R_S2) < 6) KIT_JUMP(psp_load_u32(SCROLL_CASES + 4 * reg(R_S2)));
  goto fill6;
  KIT_LABEL(0x08846060);  // four: position 1, then as three
  // Falls through to the next stage. Four entries thus fill positions 1 to 4 and three fill 2 to
  // 4, so the number of filled positions matches the count and the strip does not repeat a slot.
  NEIGHBOUR(8, R_S7, reg(R_S0), 1);
  KIT_LABEL(0x08846074);  // three: position 4
  NEIGHBOUR(9, R_S6, reg(R_S5), 0);
  goto scroll_draw;
  KIT_LABEL(0x0884608c);  // five: positions 4, 1 and 5
  NEIGHBOUR(10, R_S6, reg(R_S5), 0);
  NEIGHBOUR(11, R_S7, reg(R_S0), 1);
  // Position 5 is looked up from position 4, so s6 must be set first; the lookup of position 0
  // from position 1 has the same dependency on s7.
  NEIGHBOUR(12, R_FP, reg(R_S6), 0);
  goto scroll_draw;
fill6:
  KIT_LABEL(0x088460d0);  // six or more: positions 4, 1, 5 and 0
  NEIGHBOUR(13, R_S6, reg(R_S5), 0);
  NEIGHBOUR(14, R_S7, reg(R_S0), 1);
  NEIGHBOUR(15, R_FP, reg(R_S6), 0);
  NEIGHBOUR(16, R_S1, reg(R_S7), 1);
scroll_draw:
  KIT_LABEL(0x0884611c);
  // The half frames at both ends with their cut icons.
  HALF_FRAME(17, position(0), 0);
  if (reg(R_S1) != NONE) {
    SLOT_ITEM(18, reg(R_S1));
    reg(R_A0) = reg(R_S4);
    reg(R_A1) = reg(R_V0);
    // The cut icon starts flush with the half frame and takes its width from the table. The right
    // end adds the usual inset and the extra offset instead, and passes -1 where this one passes 1
    // and whole icons pass 0.
    reg(R_A2) = position(0);
    reg(R_A3) = (half(STRIP_Y) + half(ICON_DY)) & 0xFFFF;
    reg(R_T0) = position(6);
    reg(R_T1) = 24;
    reg(R_T2) = 1;
    KIT_CALL_NOADDR(19, item_icon_draw);
  }
  HALF_FRAME(20, position(5), 1);
  if (reg(R_FP) != NONE) {
    SLOT_ITEM(21, reg(R_FP));
    reg(R_A0) = reg(R_S4);
    reg(R_A1) = reg(R_V0);
    reg(R_A2) = (position(5) + half(ITEM_SELECTOR_ICON_DX) + position(8)) & 0xFFFF;
    reg(R_A3) = (half(STRIP_Y) + half(ICON_DY)) & 0xFFFF;
    reg(R_T0) = position(7);
    reg(R_T1) = 24;
    reg(R_T2) = 0xFFFFFFFF;
    KIT_CALL_NOADDR(22, item_icon_draw);
  }
  // Positions 1 to 4 are whole frames. The frame is drawn even for an empty position; the slot
  // lookup and the icon are skipped there.
  SLOT_FRAME(23, position(1), R_S7);
  SLOT_FRAME(24, position(2), R_S0);
  SLOT_FRAME(25, position(3), R_S5);
  SLOT_FRAME(26, position(4), R_S6);
  goto tail;

settled:
  KIT_LABEL(0x0884646c);
  KIT_CALL_NOADDR_WITH(27, pouch_selectable_count, reg(R_S4));
  reg(R_S2) = reg(R_V0);
  reg(R_A0) = reg(R_S4);
  reg(R_A1) = reg(R_S7);
  KIT_CALL_NOADDR(28, pouch_slot_selectable);
  // An unselectable middle slot counts as one more entry, as in the scroll frame. The middle icon
  // is dropped, but s7 keeps the slot number because the neighbours are still looked up from it.
  if ((reg(R_V0) & 0xFF) != 1) {
    reg(R_S2) += 1;
    reg(R_S5) = NONE;
  } else {
    reg(R_S5) = reg(R_S7);
  }
  reg(R_S1) = reg(R_S0) = reg(R_S6) = reg(R_FP) = NONE;
  // Two entries show just the previous one, since the next would be the same slot again. With four
  // entries A, B, C, D and C selected, the inner left is B, the inner right D and the outer left
  // A.
  if (reg(R_S2) == 2) {
    NEIGHBOUR(29, R_S0, reg(R_S7), 1);
  } else if (reg(R_S2) == 3) {
    NEIGHBOUR(30, R_S6, reg(R_S7), 0);
    NEIGHBOUR(31, R_S0, reg(R_S7), 1);
  } else if (reg(R_S2) == 4) {
    NEIGHBOUR(32, R_S0, reg(R_S7), 1);
    NEIGHBOUR(33, R_S6, reg(R_S7), 0);
    NEIGHBOUR(34, R_S1, reg(R_S0), 1);
  } else if (!kit::slt(reg(R_S2), 5)) {
    NEIGHBOUR(35, R_S0, reg(R_S7), 1);
    NEIGHBOUR(36, R_S6, reg(R_S7), 0);
    // The outer slots are found by stepping on from the inner ones, so the inner lookups have to
    // come first.
    NEIGHBOUR(37, R_S1, reg(R_S0), 1);
    NEIGHBOUR(38, R_FP, reg(R_S6), 0);
  }
  // The table holds the x values from left to right, so offset 6 is the outer right. The outer
  // pair is drawn before the inner pair and the middle comes last.
  SLOT_FRAME(39, half(SETTLED_X), R_S1);
  SLOT_FRAME(40, half(SETTLED_X + 6), R_FP);
  SLOT_FRAME(41, half(SETTLED_X + 2), R_S0);
  SLOT_FRAME(42, half(SETTLED_X + 4), R_S6);
  // The middle frame alone is drawn with this state at 0; it returns to 1 for the icon and the
  // decoration that follows.
  KIT_CALL_NOADDR_WITH(43, ge_texfilter_emit, reg(R_S4), 0);
  KIT_CALL_NOADDR_WITH(44, ui_sprite_draw, reg(R_S4), half(MIDDLE_FRAME), half(MIDDLE_FRAME + 2), SPRITE_FRAME);
  KIT_CALL_NOADDR_WITH(45, ge_texfilter_emit, reg(R_S4), 1);
  if (reg(R_S5) != NONE) {
    SLOT_ITEM(46, reg(R_S5));
    reg(R_A0) = reg(R_S4);
    reg(R_A1) = reg(R_V0);
    reg(R_A2) = half(MIDDLE_ICON);
    reg(R_A3) = half(MIDDLE_ICON + 2);
    reg(R_T0) = half(MIDDLE_ICON + 4);
    reg(R_T1) = half(MIDDLE_ICON + 6);
    reg(R_T2) = 0;
    KIT_CALL_NOADDR(47, item_icon_draw);
  }
tail:
  KIT_LABEL(0x08846814);
  reg(R_A0) = reg(R_S4);
  KIT_LABEL(0x08846818);

  // The second selector's list, after the strip's decoration.
  SPRITE_417_PAIR(48, reg(R_S4));
  // Two separate notice bits move the marks here, 0x4 for sprite 53 and 0x2 for sprite 50, each by
  // 2. The compact window tests bit 0x1 instead.
  KIT_CALL_NOADDR_WITH(49, ui_sprite_draw, reg(R_S4), half(LIST_MARK_53_X), shalf(LIST_MARKS_Y) + ((psp_load_u8(reg(R_S3) + PLAYER_CHARACTER_ITEM_NOTICE) & 0x4) != 0 ? 2 : 0), 53);
  KIT_CALL_NOADDR_WITH(50, ui_sprite_draw, reg(R_S4), half(LIST_MARK_50_X), shalf(LIST_MARKS_Y) + ((psp_load_u8(reg(R_S3) + PLAYER_CHARACTER_ITEM_NOTICE) & 0x2) != 0 ? 2 : 0), 50);
  KIT_CALL_NOADDR_WITH(51, ui_plain_bar_draw, reg(R_S4), half(LIST_BAR), half(LIST_BAR + 2), half(LIST_BAR + 4), half(LIST_BAR + 6));
  // Without a second selector the routine ends here, and the flag that reports the list as drawn
  // is not set.
  if (psp_load_u32(reg(R_SP) + STRIP_ALONE) != 0) goto strip_done;
  reg(R_A0) = game_state();
  reg(R_A1) = 0;
  KIT_CALL_NOADDR(52, pouch_slot_ptr);
  // The array's base is kept so that item ids can be compared directly, without a lookup call for
  // each slot.
  reg(R_FP) = reg(R_V0);
  reg(R_S5) = psp_load_u8(reg(R_S3) + PLAYER_CHARACTER_BOUND_SLOT);
  reg(R_S0) = reg(R_S1) = reg(R_S2) = reg(R_S6) = NONE;
  if (psp_load_u8(reg(R_S4) + MENU_CONTEXT_SECOND_SCROLL) == 0) {
    // Settled: next, current and previous entry from the top; s0, s1 and s2.
    SECOND(53, R_S2, reg(R_S5), 1);
    // Without a previous entry no label is drawn, not even the current one, and the three bars
    // below are drawn empty.
    if (reg(R_S2) != NONE) {
      KIT_CALL_NOADDR_WITH(54, text_set_attr_pair, text_system(), 14, 14);
      SECOND(55, R_S7, reg(R_S5), 0);
      // The comparison is by item id, not slot number, so two slots with the same item count as
      // the same entry. With two entries, next and previous coincide: the top row stays empty and
      // the item appears once, in the bottom row.
      if (ID(reg(R_S7)) != ID(reg(R_S2))) {
        KIT_CALL_NOADDR_WITH(56, pouch_slot_label_draw, reg(R_S4), reg(R_S7), kit::sext16(((half(ROW_Y1)) + 2) & 0xFFFF));
        // A row gets its slot only when the label reports 1. For this reason the bars come after
        // the labels.
        if ((reg(R_V0) & 0xFF) == 1) reg(R_S0) = reg(R_S7);
      }
      // With one entry, the previous item is the current one, so only the middle row is filled.
      if (ID(reg(R_S5)) == ID(reg(R_S2))) {
        reg(R_S2) = NONE;
      } else {
        KIT_CALL_NOADDR_WITH(57, pouch_slot_label_draw, reg(R_S4), reg(R_S2), kit::sext16(((half(ROW_Y3)) + 2) & 0xFFFF));
        if ((reg(R_V0) & 0xFF) == 0) reg(R_S2) = NONE;
      }
      KIT_CALL_NOADDR_WITH(58, pouch_slot_label_draw, reg(R_S4), reg(R_S5), kit::sext16(((half(ROW_Y2)) + 2) & 0xFFFF));
      if ((reg(R_V0) & 0xFF) == 1) reg(R_S1) = reg(R_S5);
    }
    KIT_CALL_NOADDR_WITH(59, pouch_slot_bar_draw, reg(R_S4), half(ITEM_SELECTOR_ROW_X), half(ROW_Y1), half(ITEM_SELECTOR_ROW_W), half(ITEM_SELECTOR_ROW_H), reg(R_S0));
    KIT_CALL_NOADDR_WITH(60, pouch_slot_bar_draw, reg(R_S4), half(ITEM_SELECTOR_ROW_X), half(ROW_Y2), half(ITEM_SELECTOR_ROW_W), half(ITEM_SELECTOR_ROW_H), reg(R_S1));
    KIT_CALL_NOADDR_WITH(61, pouch_slot_bar_draw, reg(R_S4), half(ITEM_SELECTOR_ROW_X), half(ROW_Y3), half(ITEM_SELECTOR_ROW_W), half(ITEM_SELECTOR_ROW_H), reg(R_S2));
  } else {
    // Half a row out of place: A0 to A3 in s0, s1, s2 and s6 at the cached rows.
    if (psp_load_u8(ROW_CACHE + 8) == 0) {
      const u32 h2 = half(ITEM_SELECTOR_ROW_H) >> 1;
      psp_store_u16(ROW_CACHE, half(ROW_Y1));
      psp_store_u16(ROW_CACHE + 2, half(ROW_Y2) - h2);
      psp_store_u16(ROW_CACHE + 4, half(ROW_Y3) - h2);
      psp_store_u16(ROW_CACHE + 6, half(ROW_Y3) + h2);
      psp_store_u8(ROW_CACHE + 8, 1);
    }
    // In this direction the current entry is at A2, the previous one below it at A3, and the next
    // two above at A1 and A0. The other branch puts the current entry at A1, the next above it,
    // and the two previous ones below.
    if (!kit::slt(kit::sext8(psp_load_u8(reg(R_S4) + MENU_CONTEXT_SECOND_SCROLL_DIR)), 0)) {
      SECOND(62, R_S6, reg(R_S5), 1);
      // Without a previous entry the four bars are drawn empty, just as in the settled list.
      if (reg(R_S6) == NONE) goto animated_rows;
      if (ID(reg(R_S6)) == ID(reg(R_S5))) {
        reg(R_S6) = NONE;
        goto forward_current;
      }
      // The half-height rows A0 and A3 use the pair 14, 7 and the full rows 14, 14, so the pair
      // has to be set again whenever the kind of row changes.
      KIT_CALL_NOADDR_WITH(63, text_set_attr_pair, text_system(), 14, 7);
      KIT_CALL_NOADDR_WITH(64, pouch_slot_label_draw, reg(R_S4), reg(R_S6), kit::sext16(((shalf(ROW_CACHE + 6)) + 2) & 0xFFFF));
      if ((reg(R_V0) & 0xFF) == 0) {
        reg(R_S6) = NONE;
        goto forward_current;
      }
      SECOND(65, R_S7, reg(R_S5), 0);
      // Next and previous are the same item when there are two entries. It is already in A3, so A1
      // and A0 stay empty.
      if (ID(reg(R_S7)) == ID(reg(R_S6))) goto forward_current;
      KIT_CALL_NOADDR_WITH(66, text_set_attr_pair, text_system(), 14, 14);
      KIT_CALL_NOADDR_WITH(67, pouch_slot_label_draw, reg(R_S4), reg(R_S7), kit::sext16(((shalf(ROW_CACHE + 2)) + 2) & 0xFFFF));
      if ((reg(R_V0) & 0xFF) == 0) goto forward_current;
      reg(R_S1) = reg(R_S7);
      SECOND(68, R_S0, reg(R_S7), 0);
      // With three entries, current A, next B and previous C, the step after B gives C, which A3
      // already shows. From four entries on, A0 gets an item of its own.
      if (ID(reg(R_S0)) != ID(reg(R_S6))) {
        KIT_CALL_NOADDR_WITH(69, text_set_attr_pair, text_system(), 14, 7);
        KIT_CALL_NOADDR_WITH(70, pouch_slot_label_draw, reg(R_S4), reg(R_S0), kit::sext16(((shalf(ROW_CACHE)) + 2) & 0xFFFF));
        if ((reg(R_V0) & 0xFF) != 1) reg(R_S0) = NONE;
      } else {
        reg(R_S0) = NONE;
      }
    forward_current:
      // Several jumps arrive here with the half-height pair still set, or with none set yet, so
      // the full pair must be set before the current entry's label.
      KIT_CALL_NOADDR_WITH(71, text_set_attr_pair, text_system(), 14, 14);
      KIT_CALL_NOADDR_WITH(72, pouch_slot_label_draw, reg(R_S4), reg(R_S5), kit::sext16(((shalf(ROW_CACHE + 4)) + 2) & 0xFFFF));
      if ((reg(R_V0) & 0xFF) == 1) reg(R_S2) = reg(R_S5);
    } else {
      SECOND(73, R_S2, reg(R_S5), 1);
      if (reg(R_S2) == NONE) goto animated_rows;
      if (ID(reg(R_S2)) == ID(reg(R_S5))) {
        reg(R_S2) = NONE;
        goto back_current;
      }
      KIT_CALL_NOADDR_WITH(74, text_set_attr_pair, text_system(), 14, 14);
      KIT_CALL_NOADDR_WITH(75, pouch_slot_label_draw, reg(R_S4), reg(R_S2), kit::sext16(((shalf(ROW_CACHE + 4)) + 2) & 0xFFFF));
      if ((reg(R_V0) & 0xFF) == 0) {
        reg(R_S2) = NONE;
        goto back_current;
      }
      SECOND(76, R_S7, reg(R_S2), 1);
      // The second step back meets the current item again when there are two entries. The check
      // also stops at a repeat of the previous item, and either way A3 and A0 stay empty.
      if (ID(reg(R_S7)) == ID(reg(R_S2)) || ID(reg(R_S7)) == ID(reg(R_S5))) goto back_current;
      KIT_CALL_NOADDR_WITH(77, text_set_attr_pair, text_system(), 14, 7);
      KIT_CALL_NOADDR_WITH(78, pouch_slot_label_draw, reg(R_S4), reg(R_S7), kit::sext16(((shalf(ROW_CACHE + 6)) + 2) & 0xFFFF));
      // A refused label leaves A3 empty and also skips the row at A0.
      if ((reg(R_V0) & 0xFF) == 0) goto back_current;
      reg(R_S6) = reg(R_S7);
      SECOND(79, R_S0, reg(R_S5), 0);
      if (ID(reg(R_S0)) != ID(reg(R_S6))) {
        // Needs no pair of its own, because the half-height one set for A3 still applies to this
        // half row.
        KIT_CALL_NOADDR_WITH(80, pouch_slot_label_draw, reg(R_S4), reg(R_S0), kit::sext16(((shalf(ROW_CACHE)) + 2) & 0xFFFF));
        if ((reg(R_V0) & 0xFF) != 1) reg(R_S0) = NONE;
      } else {
        reg(R_S0) = NONE;
      }
    back_current:
      KIT_CALL_NOADDR_WITH(81, text_set_attr_pair, text_system(), 14, 14);
      KIT_CALL_NOADDR_WITH(82, pouch_slot_label_draw, reg(R_S4), reg(R_S5), kit::sext16(((shalf(ROW_CACHE + 2)) + 2) & 0xFFFF));
      if ((reg(R_V0) & 0xFF) == 1) reg(R_S1) = reg(R_S5);
    }
  animated_rows:
    // The bars run after every path above, with 255 for rows that were not filled. The two outer
    // bars get half the row height, to match their cached positions.
    KIT_CALL_NOADDR_WITH(83, pouch_slot_bar_draw, reg(R_S4), half(ITEM_SELECTOR_ROW_X), shalf(ROW_CACHE), half(ITEM_SELECTOR_ROW_W), half(ITEM_SELECTOR_ROW_H) >> 1, reg(R_S0));
    KIT_CALL_NOADDR_WITH(84, pouch_slot_bar_draw, reg(R_S4), half(ITEM_SELECTOR_ROW_X), shalf(ROW_CACHE + 2), half(ITEM_SELECTOR_ROW_W), half(ITEM_SELECTOR_ROW_H), reg(R_S1));
    KIT_CALL_NOADDR_WITH(85, pouch_slot_bar_draw, reg(R_S4), half(ITEM_SELECTOR_ROW_X), shalf(ROW_CACHE + 4), half(ITEM_SELECTOR_ROW_W), half(ITEM_SELECTOR_ROW_H), reg(R_S2));
    KIT_CALL_NOADDR_WITH(86, pouch_slot_bar_draw, reg(R_S4), half(ITEM_SELECTOR_ROW_X), shalf(ROW_CACHE + 6), half(ITEM_SELECTOR_ROW_W), half(ITEM_SELECTOR_ROW_H) >> 1, reg(R_S6));
  }
  // Reached from both the settled and the moving list, and set by OR so that the other flags in
  // the word are kept.
  psp_store_u32(reg(R_S4) + MENU_CONTEXT_UI_FLAGS, psp_load_u32(reg(R_S4) + MENU_CONTEXT_UI_FLAGS) | UI_SECOND_LIST_DRAWN);
strip_done:
  KIT_FRAME_RETURN();
  KIT_END();
}

#undef SPRITE_417_PAIR
#undef NEIGHBOUR
#undef SLOT_ITEM
#undef SLOT_FRAME
#undef HALF_FRAME
#undef SECOND
#undef ID

}  // namespace game::eboot
