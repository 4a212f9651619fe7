// The render operation of class 0x07 (virtual +16): one queued slot drawn in the form of the
// object's variant (a spark at a joint, a camera-facing pulse, three fading parts, a spinning
// or held piece, swaying parts), at the slot's position, then the GE state restored. Game code:
// only with the CPU token, inside the render pass.
#include "game/kit/prelude.h"

#include <bit>

#include "kit_gen/game_sub.h"

#include "game/eboot/model_world/matrix.h"
#include "game/eboot/graphics_base/ge_list.h"
#include "game/game_sub/managed_objects/class07.h"
#include "game/game_sub/managed_objects/managed_object_base.h"
#include "game_records/eboot/globals.h"
#include "game_records/game_sub/managed_object.h"
#include "game_records/eboot/camera.h"
#include "game_records/game_sub/globals.h"
#include "game_records/eboot/game_actor.h"

namespace game::game_sub {
namespace {

namespace mm = eboot::model_math;

// A GE word holds its command in the top byte and a 24-bit argument below it, so an argument can
// be ORed in.
constexpr u32 GE_TEXTURE_V = 0x4B000000, GE_DEPTH_WRITES_ON = 0xE7000000, GE_DEPTH_WRITES_OFF = 0xE7000001;
constexpr u32 GE_ALPHA_HALF = 0xDBFF8007;
constexpr f32 TWO_PI = std::bit_cast<f32>(0x40C90FDBu);

// The 176-byte frame: M +16, the colour word +80, the scratch vector +96, s0 (object) +128,
// s1 (slot) +132, s2 (part P) +136, s3 (flag F) +140, s4 (owner) +144, ra +172.
constexpr u32 FRAME_M = 16, FRAME_COLOUR = 80, FRAME_VECTOR = 96;

f32 ld(u32 address) { return psp_load_float(address); }
u32 obj(u32 field) { return kit::reg(R_S0) + field; }
u32 own(u32 field) { return kit::reg(R_S4) + field; }
// Only the low 16 bits count, so angles wrap at a full turn of 65536 units: 0x4000 gives a quarter
// turn, and 0x14000 gives the same.
f32 radians(u32 units) { return static_cast<f32>(units & 0xFFFF) * 360.0f / 65536.0f / 360.0f * TWO_PI; }
mm::mat4 matrix() { return mm::load(kit::reg(R_SP) + FRAME_M); }
void store_matrix(const mm::mat4& m) { mm::store(kit::reg(R_SP) + FRAME_M, m); }
void colour(u32 word) { psp_store_u32(kit::reg(R_SP) + FRAME_COLOUR, word); }
// Sign-extended but returned unsigned: callers convert it with as_signed before float arithmetic,
// while the bit and multiply uses take it as it is.
u32 counter() { return kit::sext16(psp_load_u16(obj(MANAGED_CLASS07_COUNTER))); }

// The 3 x 3 block of the matrix at `j` in an identity.
mm::mat4 block(u32 j) {
  mm::mat4 m = mm::identity();
  for (u32 r = 0; r < 3; ++r) {
    for (u32 c = 0; c < 3; ++c) m.at(r, c) = ld(j + 16 * r + 4 * c);
  }
  return m;
}
// M's 3 x 3 block times the camera's.
mm::mat4 facing(const mm::mat4& m) {
  const mm::mat4 q = block(psp_load_u32(CAMERA_PTR) + CAMERA_TO_WORLD);
  return mm::rotate3(m, q);
}
// The GE takes the top 24 bits of a single float: 0.1875 is 0x3E400000, which becomes the word
// 0x4B3E4000.
void scroll(f32 v) { ge_emit(GE_TEXTURE_V | (std::bit_cast<u32>(v) >> 8)); }

}  // namespace

// 0x09c64d10 class07_render (virtual +16): a0 object, a1 slot. The frame above; the forms and
// the two draws keep s0 to s4.
constexpr kit::frame_layout CLASS07_RENDER_FRAME{
    176, {{R_RA, 172}, {R_S4, 144}, {R_S3, 140}, {R_S2, 136}, {R_S1, 132}, {R_S0, 128}}};
KIT_ENTRIES(class07_render, inner(0x09c64d70), inner(0x09c65134), inner(0x09c651cc), inner(0x09c655ec),
            inner(0x09c65764), inner(0x09c657bc), inner(0x09c658e0), inner(0x09c6590c), inner(0x09c65928));
// Each form leaves a matrix in the frame, a part number in s2 and, where its draw needs them, a
// flag in s3 and a colour word. Control then meets at place, which sets the translation and jumps
// to the variant's draw. The exits straight to done all come before any GE word is emitted, so
// they can skip the restore.
KIT_BODY(class07_render) {
  KIT_BEGIN(class07_render);
  KIT_FRAME_OPEN(CLASS07_RENDER_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_S4) = psp_load_u32(obj(MANAGED_OBJECT_OWNER));
  // The default for forms 0, 3 and 4; forms 1, 2 and 5 replace it with 2.
  reg(R_S3) = 1;
  // Variants from 6 are never made: they draw nothing.
  if (psp_load_u8(obj(MANAGED_OBJECT_VARIANT)) >= MANAGED_CLASS07_VARIANTS) goto done;
  KIT_JUMP(psp_load_u32(CLASS07_FORMS + 4 * psp_load_u8(obj(MANAGED_OBJECT_VARIANT))));

  KIT_LABEL(0x09c64d70);  // form 0: a spark at joint 2, or at joints 2 and 23
  colour(0xFFFFFFFF);
  store_matrix(mm::identity());
  if (psp_load_u8(obj(MANAGED_CLASS07_STATE)) == 1) {
    KIT_CALL_NOADDR_WITH(1, eboot::actor_joint_plus208, reg(R_S4), 2);
    mm::mat4 m = block(reg(R_V0));
    m = mm::rotate3(m, mm::rot_x(radians(psp_load_u16(obj(MANAGED_CLASS07_HALF_58)))));
    // Byte angles are shifted up to 16-bit units: 0x40 becomes 0x4000, a quarter turn.
    m = mm::rotate3(m, mm::rot_y(radians(psp_load_u8(obj(MANAGED_CLASS07_BYTE_42)) << 8)));
    m = mm::rotate3(m, mm::rot_z(radians(psp_load_u8(obj(MANAGED_CLASS07_FLAG_43)) << 8)));
    store_matrix(m);
    // The texture slides as the counter runs: a counter of 5 gives 5 / 10 * 0.1875 = 0.09375.
    scroll(static_cast<f32>(kit::as_signed(counter())) / 10.0f * 0.1875f);
    reg(R_S2) = 0;
    goto place;
  }
  if (psp_load_u8(obj(MANAGED_CLASS07_STATE)) != 2) goto done;
  scroll(static_cast<f32>(kit::as_signed(counter())) / 12.0f * 0.1875f);
  // State 2 draws twice. Part 8 is drawn right here with joint 2's whole matrix, its own
  // translation included; joint 23 then supplies only its rotation block, and part 1 goes through
  // place to the slot's position.
  KIT_CALL_NOADDR_WITH(2, eboot::actor_joint_plus208, reg(R_S4), 2);
  for (u32 k = 0; k < 64; k += 4) psp_store_u32(reg(R_SP) + FRAME_M + k, psp_load_u32(reg(R_V0) + k));
  reg(R_A0) = reg(R_SP) + FRAME_M;
  reg(R_A1) = psp_load_u32(obj(MANAGED_OBJECT_MODEL)) + 16;
  KIT_CALL_NOADDR(3, eboot::world_matrix_scaled_load);
  reg(R_A0) = psp_load_u32(obj(MANAGED_OBJECT_MODEL));
  reg(R_A1) = 8;
  reg(R_A2) = 255;
  reg(R_A3) = 255;
  reg(R_T0) = 255;
  KIT_CALL_NOADDR(4, eboot::model_part_color2_set);
  reg(R_A0) = psp_load_u32(obj(MANAGED_OBJECT_MODEL));
  reg(R_A1) = 0;
  reg(R_A2) = psp_load_u32(obj(MANAGED_OBJECT_DRAW_RECORD));
  reg(R_A3) = 8;
  KIT_CALL_NOADDR(5, eboot::model_draw);
  KIT_CALL_NOADDR_WITH(6, eboot::actor_joint_plus208, reg(R_S4), 23);
  store_matrix(block(reg(R_V0)));
  scroll(static_cast<f32>(kit::as_signed(counter())) / 12.0f * 0.1875f);
  reg(R_S2) = 1;
  goto place;

  KIT_LABEL(0x09c65134);  // form 1: a camera-facing pulse
  store_matrix(facing(mm::scale(ld(obj(MANAGED_OBJECT_SIZE)), ld(obj(MANAGED_OBJECT_SIZE)), ld(obj(MANAGED_OBJECT_SIZE)))));
  colour(0x80FFFFFF);
  reg(R_S2) = 2;
  reg(R_S3) = 2;
  goto place;

  KIT_LABEL(0x09c651cc);  // form 2: three camera-facing parts that fade
  reg(R_S3) = 2;
  {
    // The index that set-up wrote into the slot tells which of the three parts this call draws.
    const u32 k = psp_load_u8(reg(R_S1) + MANAGED_SLOT_INDEX);
    const s32 fade = kit::as_signed(kit::sext16(psp_load_u16(obj(MANAGED_CLASS07_HALF_58))));
    const f32 step = static_cast<f32>(fade) / 15.0f;
    if (k == 0 || k == 1) {
      // Parts 0 and 1 cross-fade over 15 steps: at 5, part 0 has 0.67 and part 1 has 0.33. The
      // ends are pinned to exactly 0 and 1.
      const f32 f = k == 0 ? (fade == 0 ? 1.0f : (fade == 15 ? 0.0f : 1.0f - step)) : (fade == 0 ? 0.0f : (fade == 15 ? 1.0f : step));
      // The counter's lowest bit picks one of two base sizes, so the part flickers between them as
      // the counter steps.
      const f32 b = ld((k == 0 ? FORM2_BASE_0 : FORM2_BASE_1) + 4 * (counter() & 1));
      for (u32 c = 0; c < 3; ++c) psp_store_float(reg(R_SP) + FRAME_VECTOR + 4 * c, b);
      psp_store_float(reg(R_SP) + FRAME_VECTOR + 12, f);
      colour(k == 0 ? 0xFFFFA0A0 : 0xFFFFFFFF);
      reg(R_S2) = k == 0 ? 64 : 81;
      // The spin angle waits in the word after the vector until form2_scaled reads it. Part 1
      // turns 2048 units a count, a full turn in 32.
      psp_store_u32(reg(R_SP) + 112, k == 0 ? 0 : (kit::mul(counter(), 2048) & 0xFFFF));
      goto form2_scaled;
    }
    if (k != 2) goto done;
  }
  reg(R_A1) = FORM2_CURVE;
  reg(R_A2) = reg(R_SP) + FRAME_VECTOR;
  guest_regs.f[12] = static_cast<f32>(psp_load_u8(obj(MANAGED_CLASS07_BYTE_42)));
  KIT_CALL_NOADDR(7, eboot::key_lerp_vec2);
  reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
  reg(R_A1) = FORM2_COLOURS;
  reg(R_A2) = psp_load_u8(obj(MANAGED_CLASS07_BYTE_42));
  reg(R_A3) = reg(R_SP) + FRAME_COLOUR;
  KIT_CALL_NOADDR(8, eboot::key_lerp_rgba);
  psp_store_float(reg(R_SP) + FRAME_VECTOR + 12, 1.0f);
  reg(R_S2) = 81;
  psp_store_u32(reg(R_SP) + 112, 0);
form2_scaled:
  {
    const f32 size = ld(obj(MANAGED_OBJECT_SIZE));
    const u32 v = reg(R_SP) + FRAME_VECTOR;
    const f32 x = ld(v) * (size * ld(own(GAME_ACTOR_SIZE)));
    const f32 y = (ld(own(GAME_ACTOR_SIZE + 4)) * size) * ld(v + 4);
    const f32 z = (ld(own(GAME_ACTOR_SIZE + 8)) * size) * ld(v + 8);
    // Opacity follows size as well as the owner's fade: size 1 keeps it whole, 0.75 halves it, 0.5
    // or less gives none. Without the clamp a size of 0.4 could turn alpha 255 into -51, stored as
    // 205.
    f32 h = (2.0f * size - 1.0f) * ((static_cast<f32>(psp_load_u8(own(GAME_ACTOR_FADE_LEVEL))) / 255.0f) * ld(v + 12));
    if (h < 0.0f) h = 0.0f;
    psp_store_u8(reg(R_SP) + FRAME_COLOUR + 3,
                 kit::trunc_w(static_cast<f32>(psp_load_u8(reg(R_SP) + FRAME_COLOUR + 3)) * h));
    // Scale, then spin, then the camera's rotation: in this order the part spins within the plane
    // facing the viewer.
    mm::mat4 m = mm::scale(x, y, z);
    m = mm::rotate3(m, mm::rot_z(radians(psp_load_u32(reg(R_SP) + 112))));
    store_matrix(facing(m));
  }
  ge_emit(GE_DEPTH_WRITES_OFF);
  goto place;

  KIT_LABEL(0x09c655ec);  // form 3: the flying piece, spun
  // The flag is the part number plus one, so 0 has no part to draw and 3 draws part 2.
  if (psp_load_u8(obj(MANAGED_CLASS07_FLAG_43)) == 0) goto done;
  {
    mm::mat4 m = mm::rotate3(mm::identity(), mm::rot_x(radians(psp_load_u16(obj(MANAGED_CLASS07_SPIN)))));
    store_matrix(mm::rotate3(m, mm::rot_y(radians(psp_load_u16(obj(MANAGED_CLASS07_HALF_58))))));
  }
  colour(0x00FFFFFF | (psp_load_u8(own(GAME_ACTOR_FADE_LEVEL)) << 24));
  reg(R_S2) = kit::sext16(kit::sub(psp_load_u8(obj(MANAGED_CLASS07_FLAG_43)), 1));
  goto place;

  KIT_LABEL(0x09c65764);  // form 4: held at joint 11
  // The joint's matrix gives the orientation, while its translation is replaced at place. Set-up
  // stores 5 in the flag for this variant, which selects part 4.
  KIT_CALL_NOADDR_WITH(9, eboot::actor_joint_plus208, reg(R_S4), 11);
  for (u32 k = 0; k < 64; k += 4) psp_store_u32(reg(R_SP) + FRAME_M + k, psp_load_u32(reg(R_V0) + k));
  colour(0x00FFFFFF | (psp_load_u8(own(GAME_ACTOR_FADE_LEVEL)) << 24));
  reg(R_S2) = kit::sext16(kit::sub(psp_load_u8(obj(MANAGED_CLASS07_FLAG_43)), 1));
  goto place;

  KIT_LABEL(0x09c657bc);  // form 5: a swaying part
  {
    const f32 size = ld(obj(MANAGED_OBJECT_SIZE));
    store_matrix(mm::rotate3(mm::scale(size, size, size), mm::rot_z(radians(psp_load_u16(obj(MANAGED_CLASS07_SPIN))))));
  }
  colour(0xFFFFFFFF);
  reg(R_S2) = 0;
  reg(R_S3) = 2;

place:
  {
    // Only x, y and z of row 3 change; the fourth column stays as the form left it.
    mm::mat4 m = matrix();
    for (u32 c = 0; c < 3; ++c) m.at(3, c) = ld(reg(R_S1) + MANAGED_SLOT_POSITION + 4 * c);
    store_matrix(m);
  }
  KIT_JUMP(psp_load_u32(CLASS07_DRAWS + 4 * psp_load_u8(obj(MANAGED_OBJECT_VARIANT))));

  KIT_LABEL(0x09c658e0);  // the plain draw
  reg(R_A0) = reg(R_SP) + FRAME_M;
  reg(R_A1) = psp_load_u32(obj(MANAGED_OBJECT_MODEL)) + 16;
  KIT_CALL_NOADDR(10, eboot::world_matrix_scaled_load);
  reg(R_A0) = psp_load_u32(obj(MANAGED_OBJECT_MODEL));
  reg(R_A1) = 0;
  reg(R_A2) = psp_load_u32(obj(MANAGED_OBJECT_DRAW_RECORD));
  // This draw uses just the matrix and the part's low byte. The colour word and s3 matter only to
  // the tinted draw.
  reg(R_A3) = reg(R_S2) & 0xFF;
  KIT_CALL_NOADDR(11, eboot::model_draw);
  goto restore;

  KIT_LABEL(0x09c6590c);  // the tinted draw
  reg(R_A0) = psp_load_u32(obj(MANAGED_OBJECT_MODEL));
  reg(R_A1) = psp_load_u32(obj(MANAGED_OBJECT_DRAW_RECORD));
  reg(R_A2) = reg(R_SP) + FRAME_M;
  reg(R_A3) = reg(R_S2);
  reg(R_T0) = reg(R_S3);
  reg(R_T1) = psp_load_u32(reg(R_SP) + FRAME_COLOUR);
  KIT_CALL_NOADDR(12, eboot::model_part_draw_tinted);

restore:
  KIT_LABEL(0x09c65928);  // the GE state back
  // The bare command carries a zero argument and so clears the scroll. All three words go out
  // after either draw, so form 0's scroll and form 2's disabled depth writes do not carry over
  // into later draws.
  ge_emit(GE_TEXTURE_V);
  ge_emit(GE_DEPTH_WRITES_ON);
  ge_emit(GE_ALPHA_HALF);
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_sub
