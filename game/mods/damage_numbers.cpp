// The damage numbers mod: the hit hook that records a number over the place of a hit (site
// 0x09ac79d4 in game_task), the colour hook (site 0x09b68954), the frame hook that draws the
// living numbers outlined (site 0x08841db4), the text helper, and the matrix hook on a return
// of the controller routine (site 0x0886941c) that keeps the view matrix for the projection.
#include "game/kit/prelude.h"

#include "kit_gen/mod_damage.h"

#include "game/mods/damage_data.h"
#include "game/mods/mod_projection.h"

namespace game::mod_damage {

using kit::reg;
using mods::vfpu_single;

namespace {

constexpr u32 HIT_RESUME = 0x09AC79D8;     // v1 = the actor's +0x41E ran before the jump
constexpr u32 COLOUR_RESUME = 0x09B68958;
constexpr u32 PARTY_RESUME = 0x08841DBC;   // after the name call the site held

// The frame hook's three frames (24, 12 and 28 bytes, opened in that order) and the 16 bytes
// it pushes per number: offset, sx, sy, colour.
constexpr u32 FRAME_A = 24, FRAME_A_RA = 4, FRAME_A_C000 = 8;
constexpr u32 FRAME_B = 12, FRAME_B_T5 = 0, FRAME_B_A2 = 4, FRAME_B_A0 = 8;
constexpr u32 FRAME_C = 28, FRAME_C_RA = 0, FRAME_C_S5 = 4, FRAME_C_T2 = 8, FRAME_C_T4 = 12, FRAME_C_T1 = 16,
              FRAME_C_A3 = 20, FRAME_C_T0 = 24;
constexpr u32 FRAME_PUSH = 16, FRAME_OFFSET = 0, FRAME_SX = 4, FRAME_SY = 8, FRAME_COLOUR = 12;

// Text size bytes: n * 12 / 10 and n * 13 / 10, rounded (divu).
u32 scaled_size(u32 n, u32 factor) {
  kit::divu(kit::add(kit::mul(n, factor), 5), 10);
  return guest_regs.lo;
}

}  // namespace

// 0x09e305e0 mod_damage_record
KIT_BODY(mod_damage_record) {
  KIT_ENTER(mod_damage_record);
  reg(R_T6) = reg(R_T0);
  reg(R_T7) = psp_load_u8(DAMAGE_ON_SWITCH);
  if (reg(R_T7) != 0) {
    reg(R_T1) = psp_load_u8(DAMAGE_NEXT_COLOUR);
    psp_store_u8(DAMAGE_NEXT_COLOUR, 0);
    reg(R_T3) = psp_load_u32(DAMAGE_WRITE_OFFSET);
    reg(R_T0) = kit::add(DAMAGE_RECORDS, reg(R_T3));
    psp_store_u32(reg(R_T0) + DAMAGE_RECORD_X, psp_load_u32(reg(R_T6) + MATRIX4_ROW_3));
    // y + 100.0 on S500 and S501.
    const u32 s500 = vfpu_single(5, 0, 0), s501 = vfpu_single(5, 0, 1);
    psp_vfpu_lv_s(s500, reg(R_T6) + MATRIX4_ROW_3 + 4);
    psp_vfpu_set_single(s501, 100.0f);
    psp_vfpu_vadd(s500, s500, s501, 1);
    psp_vfpu_sv_s(s500, reg(R_T0) + DAMAGE_RECORD_Y);
    psp_store_u32(reg(R_T0) + DAMAGE_RECORD_Z, psp_load_u32(reg(R_T6) + MATRIX4_ROW_3 + 8));
    psp_store_u16(reg(R_T0) + DAMAGE_RECORD_AMOUNT, static_cast<u16>(reg(R_T2)));
    psp_store_u8(reg(R_T0) + DAMAGE_RECORD_FRAMES, DAMAGE_FRAMES);
    psp_store_u8(reg(R_T0) + DAMAGE_RECORD_COLOUR, static_cast<u8>(reg(R_T1)));
    // The next record, round the four: the oldest number makes way.
    reg(R_T3) = kit::add(reg(R_T3), DAMAGE_RECORD_SIZE);
    reg(R_AT) = kit::sltu(reg(R_T3), DAMAGE_RECORDS_SIZE);
    if (reg(R_AT) == 0) reg(R_T3) = 0;
    psp_store_u32(DAMAGE_WRITE_OFFSET, reg(R_T3));
  }
  psp_store_u16(reg(R_S5) + GAME_ACTOR_HIT_POINTS, static_cast<u16>(reg(R_V0)));  // the site's own store
  KIT_JUMP(HIT_RESUME);
}

// 0x09e306a4 mod_damage_mark
KIT_BODY(mod_damage_mark) {
  KIT_ENTER(mod_damage_mark);
  reg(R_V0) = 6;  // the site's own instruction
  reg(R_K0) = psp_load_u8(reg(R_S2) + TASK_OBJECT_ELEMENT_CODE) & 0xC0;
  reg(R_K1) = reg(R_K0) == 0 ? 0 : ((reg(R_K0) & 0x40) != 0 ? 5 : 2);
  psp_store_u8(DAMAGE_NEXT_COLOUR, static_cast<u8>(reg(R_K1)));
  KIT_JUMP(COLOUR_RESUME);
}

// 0x09e30760 mod_damage_frame_hook
KIT_BODY(mod_damage_frame_hook) {
  KIT_BEGIN(mod_damage_frame_hook);
  kit::frame_open(FRAME_A);
  mods::vfpu_save_c000(reg(R_SP) + FRAME_A_C000);
  kit::save(R_RA, FRAME_A_RA);
  kit::frame_open(FRAME_B);
  kit::save(R_T5, FRAME_B_T5);
  kit::save(R_A2, FRAME_B_A2);
  kit::save(R_A0, FRAME_B_A0);
  kit::frame_open(FRAME_C);
  kit::save(R_RA, FRAME_C_RA);
  kit::save(R_S5, FRAME_C_S5);
  kit::save(R_T2, FRAME_C_T2);
  kit::save(R_T4, FRAME_C_T4);
  kit::save(R_T1, FRAME_C_T1);
  kit::save(R_A3, FRAME_C_A3);
  kit::save(R_T0, FRAME_C_T0);
  KIT_CALL_NOADDR(1, eboot::player_name_text_put);  // the call the site held, a0 = s5, a1 = s4
  // The overlays' sites: written every run, whether or not the overlays are loaded.
  psp_store_u32(GAME_SUB_COMPARE_SITE, GAME_SUB_COMPARE_WORD);
  psp_store_u32(HIT_SITE, HIT_SITE_WORD);
  psp_store_u32(COLOUR_SITE, COLOUR_SITE_WORD);
  if (psp_load_u8(DAMAGE_ON_SWITCH) == 0) {
    for (u32 offset = 0; offset < DAMAGE_RECORDS_SIZE; offset += DAMAGE_RECORD_SIZE) {
      psp_store_u8(DAMAGE_RECORDS + offset + DAMAGE_RECORD_FRAMES, 0);
    }
    psp_store_u32(DAMAGE_WRITE_OFFSET, 0);
  } else {
    reg(R_V0) = psp_load_u8(DAMAGE_TEXT_SIZE);
    if (reg(R_V0) < 10 || reg(R_V0) > 100) reg(R_V0) = DAMAGE_DEFAULT_TEXT_SIZE;
    psp_store_u8(WORK_AREA_BASE + WORK_AREA_TEXT_SYSTEM + TEXT_SYSTEM_CHAR_W, static_cast<u8>(scaled_size(reg(R_V0), 12)));
    psp_store_u8(WORK_AREA_BASE + WORK_AREA_TEXT_SYSTEM + TEXT_SYSTEM_CHAR_H, static_cast<u8>(scaled_size(reg(R_V0), 13)));
    // s5: the record's offset, across the draws.
    for (reg(R_S5) = 0; reg(R_S5) < DAMAGE_RECORDS_SIZE; reg(R_S5) = kit::add(reg(R_S5), DAMAGE_RECORD_SIZE)) {
      reg(R_T3) = DAMAGE_RECORDS + reg(R_S5);
      reg(R_V1) = psp_load_u8(reg(R_T3) + DAMAGE_RECORD_FRAMES);
      if (reg(R_V1) == 0) continue;
      psp_store_u8(reg(R_T3) + DAMAGE_RECORD_FRAMES, static_cast<u8>(reg(R_V1) - 1));
      mods::vfpu_clear_matrix5();
      mods::vfpu_load_point_c500(psp_load_u32(reg(R_T3) + DAMAGE_RECORD_X), psp_load_u32(reg(R_T3) + DAMAGE_RECORD_Y),
                                 psp_load_u32(reg(R_T3) + DAMAGE_RECORD_Z));
      {
        const mods::screen_point p = mods::vfpu_project_c500(7, mods::projection_offset::one);
        kit::frame_open(FRAME_PUSH);
        psp_store_u32(reg(R_SP) + FRAME_OFFSET, reg(R_S5));
        psp_store_u32(reg(R_SP) + FRAME_SX, p.sx);
        psp_store_u32(reg(R_SP) + FRAME_SY, p.sy);
        psp_store_u32(reg(R_SP) + FRAME_COLOUR, psp_load_u8(reg(R_T3) + DAMAGE_RECORD_COLOUR));
      }
      // The outline at the four neighbours, then the number in its colour.
      reg(R_A0) = kit::sub(psp_load_u32(reg(R_SP) + FRAME_SX), 1);
      reg(R_A1) = psp_load_u32(reg(R_SP) + FRAME_SY);
      reg(R_A2) = DAMAGE_OUTLINE_COLOUR;
      KIT_CALL_NOADDR(2, mod_damage_draw_text);
      reg(R_A0) = kit::add(psp_load_u32(reg(R_SP) + FRAME_SX), 1);
      reg(R_A1) = psp_load_u32(reg(R_SP) + FRAME_SY);
      reg(R_A2) = DAMAGE_OUTLINE_COLOUR;
      KIT_CALL_NOADDR(3, mod_damage_draw_text);
      reg(R_A0) = psp_load_u32(reg(R_SP) + FRAME_SX);
      reg(R_A1) = kit::sub(psp_load_u32(reg(R_SP) + FRAME_SY), 1);
      reg(R_A2) = DAMAGE_OUTLINE_COLOUR;
      KIT_CALL_NOADDR(4, mod_damage_draw_text);
      reg(R_A0) = psp_load_u32(reg(R_SP) + FRAME_SX);
      reg(R_A1) = kit::add(psp_load_u32(reg(R_SP) + FRAME_SY), 1);
      reg(R_A2) = DAMAGE_OUTLINE_COLOUR;
      KIT_CALL_NOADDR(5, mod_damage_draw_text);
      reg(R_A0) = psp_load_u32(reg(R_SP) + FRAME_SX);
      reg(R_A1) = psp_load_u32(reg(R_SP) + FRAME_SY);
      reg(R_A2) = psp_load_u32(reg(R_SP) + FRAME_COLOUR);
      KIT_CALL_NOADDR(6, mod_damage_draw_text);
      kit::frame_close(FRAME_PUSH);
    }
  }
  kit::restore(R_T0, FRAME_C_T0);
  kit::restore(R_A3, FRAME_C_A3);
  kit::restore(R_T1, FRAME_C_T1);
  kit::restore(R_T4, FRAME_C_T4);
  kit::restore(R_T2, FRAME_C_T2);
  kit::restore(R_S5, FRAME_C_S5);
  kit::frame_close(FRAME_C);
  kit::restore(R_A0, FRAME_B_A0);
  kit::restore(R_A2, FRAME_B_A2);
  kit::restore(R_T5, FRAME_B_T5);
  kit::frame_close(FRAME_B);
  mods::vfpu_restore_c000(reg(R_SP) + FRAME_A_C000);
  kit::restore(R_RA, FRAME_A_RA);
  reg(R_RA) = kit::add(reg(R_RA), 12);
  kit::frame_close(FRAME_A);
  reg(R_A1) = reg(R_S4);
  KIT_JUMP(PARTY_RESUME);
  KIT_END();
}

// 0x09e30a50 mod_damage_draw_text
KIT_BODY(mod_damage_draw_text) {
  KIT_ENTER(mod_damage_draw_text);
  psp_store_u16(WORK_AREA_BASE + WORK_AREA_TEXT_SYSTEM + TEXT_SYSTEM_X, static_cast<u16>(reg(R_A0)));
  psp_store_u16(WORK_AREA_BASE + WORK_AREA_TEXT_SYSTEM + TEXT_SYSTEM_Y, static_cast<u16>(reg(R_A1)));
  psp_store_u8(WORK_AREA_BASE + WORK_AREA_TEXT_SYSTEM + TEXT_SYSTEM_COLOUR, static_cast<u8>(reg(R_A2)));
  psp_store_u8(WORK_AREA_BASE + WORK_AREA_TEXT_SYSTEM + TEXT_SYSTEM_LAYER, 0);
  reg(R_T0) = kit::add(DAMAGE_RECORDS, psp_load_u32(reg(R_SP)));  // the caller's offset word
  reg(R_A2) = kit::sext16(psp_load_u16(reg(R_T0) + DAMAGE_RECORD_AMOUNT));
  reg(R_A0) = WORK_AREA_BASE + WORK_AREA_TEXT_SYSTEM;
  reg(R_A1) = DAMAGE_FORMAT;
  reg(R_A3) = 0;
  KIT_TAIL(eboot::text_printf_here);
}

// 0x09e30ab0 mod_damage_ret_hook
KIT_BODY(mod_damage_ret_hook) {
  KIT_ENTER(mod_damage_ret_hook);
  psp_vfpu_vmmov(vfpu_single(7, 0, 0), vfpu_single(1, 0, 0), 4);  // vmmov.q M700, M100
  KIT_RETURN();
}

}  // namespace game::mod_damage
