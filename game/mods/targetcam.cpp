// The target camera and crosshair mod: the camera hook that turns the camera toward the target
// (site 0x088874f4) and the per-frame hook of the controller routine that steps the target
// slots, places the icon and the crosshair and enqueues their display lists (site 0x08869410).
#include "game/kit/prelude.h"

#include "kit_gen/mod_targetcam.h"

#include <bit>

#include "game/mods/mod_projection.h"
#include "game/mods/targetcam_data.h"
#include "game_records/eboot/globals.h"

namespace game::mod_targetcam {

using kit::reg;
using mods::vfpu_single;

namespace {

constexpr u32 VSQRT = 7, VASIN = 17;  // vunary operations
constexpr u32 BUTTON_UP = 0x10, BUTTON_RIGHT = 0x20, BUTTON_DOWN = 0x40, BUTTON_LEFT = 0x80, BUTTON_L = 0x100;
constexpr u32 RESUME_AFTER_CAMERA = 0x088874F8;      // v1 = 1 ran before the jump
constexpr u32 CONTROLLER_RESUME = 0x08869414;  // ra reloaded before the jump

// Every button of the combination must be down, and other buttons don't matter: L, UP and a third
// button together still count as L with UP.
bool held(u32 buttons, u32 combination) { return (buttons & combination) == combination; }

// One scalar VFPU operation between singles.
void vfpu_scalar(void (*op)(u32, u32, u32, u32), u32 d, u32 s, u32 t) { op(d, s, t, 1); }

// The icon's two sprite vertices: u, v, colour, x, y, z at +0, +2, +4, +6, +8, +10.
void icon_vertex(u32 n, u32 u, u32 v, u32 x, u32 y) {
  // A vertex is six halfwords, 12 bytes. The dim colour written here is provisional, as the frame
  // hook settles both colours through icon_colours before it enqueues the list.
  const u32 at = TARGETCAM_ICON_VERTICES + 12 * n;
  psp_store_u16(at, static_cast<u16>(u));
  psp_store_u16(at + 2, static_cast<u16>(v));
  psp_store_u16(at + 4, TARGETCAM_ICON_DIM);
  psp_store_u16(at + 6, static_cast<u16>(x));
  psp_store_u16(at + 8, static_cast<u16>(y));
  psp_store_u16(at + 10, 0);
}

void icon_colours(u32 colour) {
  psp_store_u16(TARGETCAM_ICON_VERTICES + 4, static_cast<u16>(colour));
  psp_store_u16(TARGETCAM_ICON_VERTICES + 12 + 4, static_cast<u16>(colour));
}

void crosshair_vertex(u32 n, u32 x, u32 y) {
  // Only the position changes. The texture coordinates and colour in the rest of the 16-byte
  // vertex stay as the image holds them.
  const u32 at = TARGETCAM_CROSSHAIR_VERTICES + 16 * n;
  psp_store_u16(at + 8, static_cast<u16>(x));
  psp_store_u16(at + 10, static_cast<u16>(y));
}

// Two loads: the slot pointer gives a slot's address, and the slot holds the object's address, or
// 0 when empty. The pointer itself must be non-zero first.
u32 target_object() { return psp_load_u32(psp_load_u32(TARGETCAM_SLOT_POINTER)); }
bool target_in_player_area(u32 object) {
  return psp_load_u8(object + GAME_ACTOR_AREA) == psp_load_u8(TARGETCAM_PLAYER_AREA);
}

}  // namespace

// 0x09e1f600 mod_targetcam_hook
KIT_BODY(mod_targetcam_hook) {
  KIT_ENTER(mod_targetcam_hook);
  // Frame: the angle word at sp + 0, ra at sp + 4, C000 at sp + 8 to sp + 23. With sp a multiple
  // of 16 on entry, sp + 8 is one too, as sv.q and lv.q require; the frame hook's 40 bytes keep
  // the same property.
  kit::frame_open(24);
  mods::vfpu_save_c000(reg(R_SP) + 8);
  kit::save(R_RA, 4);
  // The order of the tests matters. The frame hook sets the slot pointer in the same run that
  // first turns the camera on, so testing the state first keeps target_object() from following a
  // zero pointer.
  if (psp_load_u32(TARGETCAM_CAMERA_STATE) != TARGETCAM_ON || target_object() == 0 ||
      !target_in_player_area(target_object())) {
    reg(R_A0) = psp_load_u32(reg(R_S3) + 0x1F4);  // the site's own load
  } else {
    const u32 object = target_object();
    reg(R_T0) = object;
    const u32 s000 = vfpu_single(0, 0, 0), s001 = vfpu_single(0, 0, 1);
    const u32 s002 = vfpu_single(0, 0, 2), s003 = vfpu_single(0, 0, 3);
    // S000 = dx, S001 = dz; S002 = d, then s, then the angle; S003 the constants.
    psp_vfpu_lv_s(s000, object + GAME_ACTOR_TRANSLATION);
    psp_vfpu_lv_s(s002, TARGETCAM_REFERENCE_X);
    psp_vfpu_vsub(s000, s000, s002, 1);
    psp_vfpu_lv_s(s001, object + GAME_ACTOR_TRANSLATION + 8);
    psp_vfpu_lv_s(s002, TARGETCAM_REFERENCE_Z);
    psp_vfpu_vsub(s001, s001, s002, 1);
    // Size 2 takes in S000 and S001 alone, giving dx * dx + dz * dz. Height plays no part in the
    // yaw.
    psp_vfpu_vdot(s002, vfpu_single(0, 0, 0), vfpu_single(0, 0, 0), 2);
    psp_vfpu_vunary(VSQRT, s002, s002, 1);
    vfpu_scalar(psp_vfpu_vdiv, s002, s000, s002);
    psp_vfpu_vunary(VASIN, s002, s002, 1);
    // vasin answers in quarter turns, so dividing by 2 / pi gives radians: a sine of 0.7071 gives
    // 0.5, then 0.785.
    psp_vfpu_write_reg(s003, 0x3F22F983);  // 2 / pi
    vfpu_scalar(psp_vfpu_vdiv, s002, s002, s003);
    // theta = theta0 * sign(dz) + pi + (pi when dz >= 0).
    psp_vfpu_vsgn(s000, s001, 1);
    // For dx = 10, dz = -10 the angle pi / 4 becomes -pi / 4, and adding pi gives 3 pi / 4. The
    // second pi is left out because dz is negative.
    vfpu_scalar(psp_vfpu_vmul, s002, s002, s000);
    psp_vfpu_write_reg(s003, 0x40490FDB);  // pi
    vfpu_scalar(psp_vfpu_vadd, s002, s002, s003);
    psp_vfpu_set_single(s000, 0.0f);
    // vsge yields 1.0 or 0.0, so multiplying by pi selects the extra half turn without a branch.
    // S000 can be reused because the sign has already been applied.
    vfpu_scalar(psp_vfpu_vsge, s000, s001, s000);
    vfpu_scalar(psp_vfpu_vmul, s000, s000, s003);
    vfpu_scalar(psp_vfpu_vadd, s002, s002, s000);
    psp_vfpu_write_reg(s003, 0x4A22F983);  // 2670176.75: 2^24 / (2 pi)
    // A full turn becomes 2^24, so 3 pi / 4 comes to 6291456, or 0x00600000.
    vfpu_scalar(psp_vfpu_vmul, s002, s002, s003);
    psp_vfpu_vcvt(mods::VFPU_F2IN, s002, s002, 1, 0);
    psp_vfpu_sv_s(s002, reg(R_SP));
    // lwl/lwr on the stack word: its bytes in reverse order.
    const u32 w = psp_load_u32(reg(R_SP));
    // 0x00600000 turns into 0x00006000, whose low halfword is the same 3/8 of a turn on a scale of
    // 65536.
    reg(R_A0) = (w >> 24) | ((w >> 8) & 0xFF00) | ((w << 8) & 0xFF0000) | (w << 24);
    reg(R_V0) = reg(R_A0);
    reg(R_A3) = 0x08800000;
  }
  // Refilled on both paths, with or without a target. The frame hook counts it down and draws the
  // crosshair only while it is non-zero, so the crosshair disappears by the 30th frame run after
  // this hook stops running.
  psp_store_u32(TARGETCAM_COUNTDOWN, 30);
  kit::restore(R_RA, 4);
  reg(R_RA) = kit::add(reg(R_RA), 12);
  mods::vfpu_restore_c000(reg(R_SP) + 8);
  kit::frame_close(24);
  KIT_JUMP(RESUME_AFTER_CAMERA);
}

// 0x09e1f780 mod_targetcam_hook_b
KIT_BODY(mod_targetcam_hook_b) {
  KIT_BEGIN(mod_targetcam_hook_b);
  kit::frame_open(40);
  mods::vfpu_save_c000(reg(R_SP) + 8);
  kit::save(R_RA, 4);
  kit::save(R_A0, 24);
  // The image's own byte at +0x90 is non-zero, so one copy ends the copying until that byte reads
  // zero again. The 264 words are 1024 bytes of texels and the palette that follows at +0x400.
  if (psp_load_u8(TARGETCAM_VRAM_TEXTURE + 0x90) == 0) {
    for (u32 k = 0; k < TARGETCAM_TEXTURE_WORDS; ++k) {
      psp_store_u32(TARGETCAM_VRAM_TEXTURE + 4 * k, psp_load_u32(TARGETCAM_CROSSHAIR_TEXTURE + 4 * k));
    }
  }
  // Counted down before the crosshair test below, so a value of 1 already hides it. The guard
  // stops zero from wrapping round.
  if (psp_load_u32(TARGETCAM_COUNTDOWN) != 0) {
    psp_store_u32(TARGETCAM_COUNTDOWN, kit::sub(psp_load_u32(TARGETCAM_COUNTDOWN), 1));
  }
  {
    const u32 buttons = psp_load_u32(PAD_HELD_PTR);
    // UP is tested first and wins if both are held. With neither combination the state stays as it
    // was.
    if (held(buttons, BUTTON_L | BUTTON_UP)) {
      psp_store_u32(TARGETCAM_CAMERA_STATE, TARGETCAM_ON);
    } else if (held(buttons, BUTTON_L | BUTTON_DOWN)) {
      psp_store_u32(TARGETCAM_CAMERA_STATE, 0);
    }
    // Zero at start-up, so it must be set before the slot is read through it.
    if (psp_load_u32(TARGETCAM_SLOT_POINTER) == 0) psp_store_u32(TARGETCAM_SLOT_POINTER, TARGETCAM_FIRST_SLOT);
    const u32 slot = psp_load_u32(TARGETCAM_SLOT_POINTER);
    if (psp_load_u32(slot) == 0) {
      u32 next = TARGETCAM_FIRST_SLOT;
      // With slots 1 and 3 filled and slot 0 empty, the pointer moves to slot 1. If none of the
      // three holds an object it returns to the first slot, which may be empty as well.
      for (u32 k = 1; k <= 3; ++k) {
        if (psp_load_u32(slot + 4 * k) != 0) {
          next = slot + 4 * k;
          break;
        }
      }
      psp_store_u32(TARGETCAM_SLOT_POINTER, next);
    }
    const bool right = held(buttons, BUTTON_L | BUTTON_RIGHT), left = held(buttons, BUTTON_L | BUTTON_LEFT);
    // The latch allows one step per press: a step sets it, and it clears once neither combination
    // is held.
    if (!right && !left) psp_store_u16(TARGETCAM_LATCH, 0);
    if ((psp_load_u32(TARGETCAM_LATCH) & TARGETCAM_LATCHED) != TARGETCAM_LATCHED) {
      const u32 pointer = psp_load_u32(TARGETCAM_SLOT_POINTER);
      if (right) {
        psp_store_u16(TARGETCAM_LATCH, TARGETCAM_LATCHED);
        psp_store_u32(TARGETCAM_SLOT_POINTER, kit::add(pointer, 4));  // no upper bound
      } else if (left) {
        psp_store_u16(TARGETCAM_LATCH, TARGETCAM_LATCHED);
        // At the first slot the pointer stays put, yet the latch is still set.
        if (kit::sub(pointer, 4) >= TARGETCAM_FIRST_SLOT) psp_store_u32(TARGETCAM_SLOT_POINTER, kit::sub(pointer, 4));
      } else {
        psp_store_u16(TARGETCAM_LATCH, 0);
      }
    }
  }
  psp_store_u16(kit::sub(reg(R_V1), 0x23D6), static_cast<u16>(reg(R_A0)));
  if (psp_load_u32(TARGETCAM_CAMERA_STATE) == TARGETCAM_ON && target_object() != 0) {
    // The default cell, a 36 x 36 square at the bottom left of the screen. It remains when the
    // table has no entry for the target's kind.
    icon_vertex(0, 36, 180, 8, 228);
    icon_vertex(1, 72, 216, 44, 264);
    {
      // Sign-extended because the table holds whole words: a kind byte of 0xF0 is compared as
      // 0xFFFFFFF0.
      const u32 kind = kit::sext8(psp_load_u8(target_object() + GAME_ACTOR_KIND_BYTE));
      for (u32 i = 0; i < TARGETCAM_ICON_ENTRY_COUNT; ++i) {
        const u32 entry = TARGETCAM_ICON_TABLE + TARGETCAM_ICON_ENTRY_SIZE * i;
        if (psp_load_u32(entry + TARGETCAM_ICON_ENTRY_KIND) != kind) continue;
        const u32 u = psp_load_u16(entry + TARGETCAM_ICON_ENTRY_U), v = psp_load_u16(entry + TARGETCAM_ICON_ENTRY_V);
        psp_store_u16(TARGETCAM_ICON_VERTICES, static_cast<u16>(u));
        psp_store_u16(TARGETCAM_ICON_VERTICES + 2, static_cast<u16>(v));
        psp_store_u16(TARGETCAM_ICON_VERTICES + 12, static_cast<u16>(u + 36));
        psp_store_u16(TARGETCAM_ICON_VERTICES + 14, static_cast<u16>(v + 36));
        break;
      }
    }
    if (!target_in_player_area(target_object())) {
      psp_store_u8(TARGETCAM_MARK, TARGETCAM_MARK_OFF);
      icon_colours(TARGETCAM_ICON_DIM);
    } else {
      const u32 object = target_object();
      mods::vfpu_load_point_c500(psp_load_u32(object + GAME_ACTOR_TRANSLATION), psp_load_u32(object + GAME_ACTOR_TRANSLATION + 4),
                                 psp_load_u32(object + GAME_ACTOR_TRANSLATION + 8));
      const u32 s501 = vfpu_single(5, 0, 1), s510 = vfpu_single(5, 1, 0);
      // Raises the aim point by 100 in y. S510 can serve as scratch because the projection reads
      // only C500 before it clears matrix 5.
      psp_vfpu_set_single(s510, 100.0f);
      vfpu_scalar(psp_vfpu_vadd, s501, s501, s510);
      const mods::screen_point p = mods::vfpu_project_c500(1, mods::projection_offset::eye_w);
      // The quotient c2 / c3 as well, into S622; nothing reads it.
      vfpu_scalar(psp_vfpu_vdiv, vfpu_single(6, 2, 2), vfpu_single(6, 2, 1), vfpu_single(6, 3, 1));
      const s32 sx = kit::as_signed(p.sx), sy = kit::as_signed(p.sy);
      // The margin of 20 exceeds the crosshair's half size of 16, so the whole square stays on
      // screen: x from 4 to 476, y from 4 to 268.
      if (sx >= 20 && sx <= 460 && sy >= 20 && sy <= 252) {
        psp_store_u8(TARGETCAM_MARK, TARGETCAM_MARK_ON);
        const u32 l = kit::sub(p.sx, 16), r = kit::add(p.sx, 16), t = kit::sub(p.sy, 16), b = kit::add(p.sy, 16);
        // Two triangles of three vertices each, sharing the diagonal from top left to bottom
        // right. A point at (240, 136) gives corners (224, 120) and (256, 152).
        crosshair_vertex(0, l, t);
        crosshair_vertex(1, r, b);
        crosshair_vertex(2, r, t);
        crosshair_vertex(3, l, t);
        crosshair_vertex(4, r, b);
        crosshair_vertex(5, l, b);
      } else {
        psp_store_u8(TARGETCAM_MARK, TARGETCAM_MARK_OFF);
      }
      icon_colours(TARGETCAM_ICON_BRIGHT);
    }
    reg(R_A0) = TARGETCAM_ICON_LIST;
    reg(R_A1) = 0;
    reg(R_A2) = 0;
    reg(R_A3) = 0;
    KIT_IMPORT_NOADDR(1, sceGeListEnQueue);
    // The icon is enqueued even when its target is off screen or in another area; the crosshair
    // also needs the mark and a running countdown.
    if (psp_load_u32(TARGETCAM_COUNTDOWN) != 0 && psp_load_u8(TARGETCAM_MARK) != TARGETCAM_MARK_OFF) {
      reg(R_A0) = TARGETCAM_CROSSHAIR_LIST;
      reg(R_A1) = 0;
      reg(R_A2) = 0;
      reg(R_A3) = 0;
      KIT_IMPORT_NOADDR(2, sceGeListEnQueue);
    }
  }
  kit::restore(R_RA, 4);
  reg(R_RA) = kit::add(reg(R_RA), 12);
  mods::vfpu_restore_c000(reg(R_SP) + 8);
  // The enqueue arguments overwrote a0, and the site's store below needs the value it had on
  // entry.
  kit::restore(R_A0, 24);
  kit::frame_close(40);
  psp_store_u16(kit::add(reg(R_V1), 0x2C7A), static_cast<u16>(reg(R_A0)));  // the site's own store
  KIT_JUMP(CONTROLLER_RESUME);
  KIT_END();
}

}  // namespace game::mod_targetcam
