// Class 0x04, the multi-part effect: the draw of one element when the render pass reaches its
// slot (virtual +16). The entry builds the scale quad and jumps by variant to a case that builds
// the element's world matrix, mesh group, mode and colour; every case ends in the common tail,
// which turns the matrix toward the camera when asked, draws the group and restores the GE
// state. Game code: only with the CPU token, inside the render pass.
#include "game/kit/prelude.h"

#include <bit>

#include "kit_gen/game_sub.h"

#include "game/eboot/model_world/matrix.h"
#include "game/eboot/graphics_base/ge_list.h"
#include "game/game_sub/managed_objects/managed_object_base.h"
#include "game/kit/split_frame_close.h"
#include "game_records/game_sub/globals.h"
#include "game_records/game_sub/managed_class04.h"
#include "game_records/game_sub/managed_class04_element.h"
#include "game_records/eboot/globals.h"
#include "game_records/game_sub/managed_object.h"
#include "game_records/eboot/camera.h"

namespace game::game_sub {
namespace {

namespace mm = eboot::model_math;

// The bound for the by_role jump table, which has entries for roles 0 to 5. The comparison is
// unsigned, so a role stored as a negative halfword also counts as past the table.
constexpr u32 ROLE_CASE_COUNT = 6;
// Key table addresses for keyed_fade_in. The chosen one travels in s7 to key_lerp_rgba.
constexpr u32 FADE_KEYS[] = {0x09CE6788, 0x09CE67A0, 0x09CE67B8, 0x09CE67D0};  // by role 0 to 3

// The top byte is the GE command and the low bits are its argument. This command is a write mask,
// so 1 stops depth writes and 0 allows them.
constexpr u32 GE_DEPTH_WRITES_OFF = 0xE7000001, GE_DEPTH_WRITES_ON = 0xE7000000;
// With its argument bits left zero the word is itself a complete command, a V offset of 0.0, which
// the tail emits as the reset.
constexpr u32 GE_TEXTURE_V = 0x4B000000;

// Colour words hold red in the lowest byte and alpha in the highest, so 0x80FFFFFF is white at
// about half alpha.
constexpr u32 WHITE = 0xFFFFFFFF, HALF_WHITE = 0x80FFFFFF;
// The fade itself divides by a literal 20.0f, so a new length has to be changed in both places.
constexpr u32 FADE_IN_FRAMES = 20;
// Rotation selectors for transform_matrix_compose. A case has to fill the angle words its selector
// names: fill_angle(1) goes with SELECT_Y, fill_angle(2) with SELECT_Z, fill_xyz with SELECT_XYZ.
constexpr u32 SELECT_NONE = 0, SELECT_Y = 2, SELECT_Z = 3, SELECT_XYZ = 6;
constexpr f32 TWO_PI = std::bit_cast<f32>(0x40C90FDBu);

// The 192-byte frame: s0 to s7 +12 to +40, ra +44, the angles +48, the scale quad +64, the
// matrix +80, scratch +144 to +176 (the factors 1.5 +156 and 0.8 +160), the size +180, the
// texture offset +184, the colour word +188 (red +188 to alpha +191).
constexpr u32 FRAME_SIZE = 192;
constexpr u32 FRAME_RA = 44;
constexpr u32 FRAME_ANGLES = 48, FRAME_SCALE = 64, FRAME_MATRIX = 80;
constexpr u32 FRAME_ANGLE_SCRATCH = 144, FRAME_GROW = 156, FRAME_SHRINK = 160, FRAME_ZERO_ANGLE = 164;
constexpr u32 FRAME_ELEMENT_SIZE = 180, FRAME_TEXTURE = 184, FRAME_COLOUR = 188;

f32 ld(u32 address) { return psp_load_float(address); }
// Relative to the current stack pointer, so the result is a frame address only while the
// function's frame is open.
u32 frame(u32 offset) { return kit::reg(R_SP) + offset; }
// Relies on s3, which the entry sets from the slot's index before the first field is read.
u32 element(u32 field) { return kit::reg(R_S3) + field; }
// The halfword is sign-extended and then handled as unsigned, so a negative role becomes a very
// large number and matches none of the small role values.
u32 role() { return kit::sext16(psp_load_u16(element(MANAGED_CLASS04_ELEMENT_ROLE))); }
// Signed, so a stored 0xFFFE counts as -2.0 and scrolls a texture the other way.
f32 counter() { return static_cast<f32>(kit::as_signed(kit::sext16(psp_load_u16(element(MANAGED_CLASS04_ELEMENT_FRAME))))); }
// A full turn is 65536 units: 0x4000 gives 16384 * 360 / 65536 = 90 degrees, then 0.25 of a turn,
// then about 1.5708. The steps round in single precision and the tests compare exactly, so folding
// the factors can change the last bit.
f32 radians(u32 angle) { return static_cast<f32>(angle & 0xFFFF) * 360.0f / 65536.0f / 360.0f * TWO_PI; }

// Angle k (0 x, 1 y, 2 z) of the element, in radians, into its frame word.
void fill_angle(u32 k) {
  psp_store_float(frame(FRAME_ANGLES + 4 * k), radians(psp_load_u16(element(MANAGED_CLASS04_ELEMENT_ANGLES + 2 * k))));
}
// The three-axis fill also clears the fourth word. The single-axis cases write just their own
// angle and leave the other words as the stack held them.
void fill_xyz() {
  fill_angle(0);
  fill_angle(1);
  fill_angle(2);
  psp_store_float(frame(FRAME_ANGLES + 12), 0.0f);
}
// The texture V offset command: the float's pattern without its low byte after the command.
void texture_v(f32 offset) {
  psp_store_float(frame(FRAME_TEXTURE), offset);
  // The shift puts sign, exponent and the upper mantissa bits into the 24-bit argument. For 0.25
  // the pattern 0x3E800000 becomes 0x003E8000 and the command 0x4B3E8000.
  ge_emit(GE_TEXTURE_V | (psp_load_u32(frame(FRAME_TEXTURE)) >> 8));
}
void colour(u32 word) { psp_store_u32(frame(FRAME_COLOUR), word); }
// White with the element's own alpha: an alpha byte of 0x40 gives 0x40FFFFFF.
u32 alpha_colour() { return (psp_load_u8(element(MANAGED_CLASS04_ELEMENT_ALPHA)) << 24) | 0x00FFFFFF; }
// The scale quad's x, y, z times the factor in the frame word.
void scale_by(u32 factor_word, f32 factor) {
  // Has to run before the compose call, which takes its scale from this quad. A quad of (2, 4, 6)
  // with factor 1.5 becomes (3, 6, 9); the fourth word is not touched.
  psp_store_float(frame(factor_word), factor);
  for (u32 c = 0; c < 3; ++c) psp_store_float(frame(FRAME_SCALE + 4 * c), ld(frame(FRAME_SCALE + 4 * c)) * ld(frame(factor_word)));
}

// The matrix turned by one axis (the angle kept in a frame word), as the single-axis steps of
// the matrix builder do: rows 0-2 times the rotation, their fourth floats 0, row 3 kept.
void turn_axis(u32 axis, u32 angle_word) {
  // The caller stores the angle in the frame word first. Successive calls multiply on the right,
  // so the order of the axes matters.
  const f32 a = ld(frame(angle_word));
  const mm::mat4 r = axis == 0 ? mm::rot_x(a) : (axis == 1 ? mm::rot_y(a) : mm::rot_z(a));
  mm::store(frame(FRAME_MATRIX), mm::rotate3(mm::load(frame(FRAME_MATRIX)), r));
}

// Rows 0-2 of the matrix times the 3 x 3 camera matrix at K; the translation and the fourth
// column stay.
void face(u32 k) {
  // The source is a separate copy, so writing one column of a row does not disturb the products
  // still to be taken from that row.
  const mm::mat4 l = mm::load(frame(FRAME_MATRIX));
  mm::mat4 out = l;
  for (u32 i = 0; i < 3; ++i) {
    for (u32 j = 0; j < 3; ++j) {
      // Camera rows lie 16 bytes apart and their fourth floats are skipped. With diag(2, 4, 6) and
      // camera rows (1, 2, 3), (4, 5, 6), (7, 8, 9), row 1 becomes 4 * (4, 5, 6) = (16, 20, 24).
      out.at(i, j) = l.at(i, 0) * ld(k + 4 * j) + l.at(i, 1) * ld(k + 16 + 4 * j) + l.at(i, 2) * ld(k + 32 + 4 * j);
    }
  }
  mm::store(frame(FRAME_MATRIX), out);
}

}  // namespace

// 0x09c5bc20 class04_element_draw (virtual +16): a0 object, a1 the element's slot. The cases
// and the tail share the frame above and the context: s0 mode byte, s1 slot, s2 object, s3
// element, s4 rotation selector, s5 mesh group, s6 camera-facing mode, s7 a key table, a1 the
// scale quad, a2 = 1.
constexpr kit::frame_layout CLASS04_ELEMENT_DRAW_FRAME{FRAME_SIZE, {
    {R_RA, FRAME_RA}, {R_S7, 40}, {R_S6, 36}, {R_S5, 32}, {R_S4, 28}, {R_S3, 24}, {R_S2, 20}, {R_S1, 16}, {R_S0, 12}}};
// Every KIT_LABEL of the body is listed here. The variant and role tables hold such addresses as
// jump targets, so this list and the labels have to stay in step.
KIT_ENTRIES(class04_element_draw, inner(0x09c5bcc0), inner(0x09c5bf80), inner(0x09c5c024), inner(0x09c5c0b8),
            inner(0x09c5c378), inner(0x09c5c3cc), inner(0x09c5c628), inner(0x09c5c6ac), inner(0x09c5c6d4),
            inner(0x09c5c758), inner(0x09c5c820), inner(0x09c5c824), inner(0x09c5c864), inner(0x09c5c964),
            inner(0x09c5ca1c), inner(0x09c5cc58), inner(0x09c5cebc), inner(0x09c5cee4), inner(0x09c5cee8),
            inner(0x09c5d050));
KIT_BODY(class04_element_draw) {
  KIT_BEGIN(class04_element_draw);
  KIT_FRAME_OPEN(CLASS04_ELEMENT_DRAW_FRAME);
  reg(R_S1) = reg(R_A1);
  reg(R_S2) = reg(R_A0);
  // The slot names its element by a byte index into the object's element array. In the tests,
  // index 2 lands at object + 96 + 96 * 2.
  reg(R_S3) = reg(R_S2) + MANAGED_CLASS04_ELEMENTS + MANAGED_CLASS04_ELEMENT_SIZE * psp_load_u8(reg(R_S1) + MANAGED_SLOT_INDEX);
  // Kept for the axis_facing case, which takes its mesh group from a2.
  reg(R_A2) = 1;
  psp_store_float(frame(FRAME_ELEMENT_SIZE), ld(element(MANAGED_CLASS04_ELEMENT_SIZE_FACTOR)));
  for (u32 c = 0; c < 3; ++c) {
    // The size factor multiplies x, y and z: a scale of (1, 2, 3) with size 2 gives (2, 4, 6).
    psp_store_float(frame(FRAME_SCALE + 4 * c), ld(element(MANAGED_CLASS04_ELEMENT_SCALE + 4 * c)) * ld(frame(FRAME_ELEMENT_SIZE)));
  }
  // Copied as raw bits, without the size factor.
  psp_store_u32(frame(FRAME_SCALE + 12), psp_load_u32(element(MANAGED_CLASS04_ELEMENT_SCALE + 12)));
  reg(R_A1) = frame(FRAME_SCALE);
  // Defaults for the cases: draw mode byte 1 and camera-facing mode 1. A case writes s0 or s6 when
  // it wants something else, or repeats the default.
  reg(R_S0) = 1;
  reg(R_S6) = 1;
  // The check keeps the table load within its entries. A variant past the end goes on to the tail
  // with the defaults above.
  if (psp_load_u8(reg(R_S2) + MANAGED_OBJECT_VARIANT) < MANAGED_CLASS04_VARIANTS) {
    KIT_JUMP(psp_load_u32(CLASS04_DRAW_CASES + 4 * psp_load_u8(reg(R_S2) + MANAGED_OBJECT_VARIANT)));
  }
  goto submit;

  KIT_LABEL(0x09c5bcc0);  // class04_element_draw_tumble_scroll
  if (role() == 0) {
    fill_xyz();
    reg(R_S5) = 7;
    reg(R_S4) = SELECT_XYZ;
    // Mode 0 keeps the composed rotation; the default of 1 would multiply the camera matrix into
    // it.
    reg(R_S6) = 0;
    // The offset moves by 3/64 per count, so a counter of -2 gives -0.09375.
    texture_v(0.046875f * counter());
    colour(WHITE);
  } else {
    reg(R_S5) = 0;
    reg(R_S0) = 2;
    fill_angle(2);
    reg(R_S4) = SELECT_Z;
    // The draw mode byte also picks size and tint here: 3 is white at 1.5 times, 1 is white at
    // unchanged size, and the rest, 0 and 2, are half white at 0.8 times. For 0 the tail passes no
    // alpha on, so there the half alpha has no effect.
    if (psp_load_u8(element(MANAGED_CLASS04_ELEMENT_DRAW_MODE)) == 3) {
      colour(WHITE);
      scale_by(FRAME_GROW, 1.5f);
    } else if (psp_load_u8(element(MANAGED_CLASS04_ELEMENT_DRAW_MODE)) == 1) {
      colour(WHITE);
    } else {
      colour(HALF_WHITE);
      scale_by(FRAME_SHRINK, 0.8f);
    }
  }
  KIT_CALL_NOADDR_WITH(1, eboot::transform_matrix_compose, frame(FRAME_SCALE), frame(FRAME_ANGLES),
                       reg(R_S1) + MANAGED_SLOT_POSITION, reg(R_S4) & 0xFFFF, frame(FRAME_MATRIX));
  // This case loads v1 itself and enters the tail one step later, past the line that would load it
  // from s6.
  reg(R_V1) = reg(R_S6);
  goto submit_mode;

  KIT_LABEL(0x09c5bf80);  // class04_element_draw_spin_alpha
  if (role() == 0) {
    reg(R_S5) = 3;
    reg(R_S0) = 2;
  } else {
    // Other roles keep the default mode byte of 1, while role 0 uses 2.
    reg(R_S5) = 11;
  }
  fill_angle(2);
  reg(R_S4) = SELECT_Z;
  colour(alpha_colour());
  KIT_CALL_NOADDR_WITH(2, eboot::transform_matrix_compose, frame(FRAME_SCALE), frame(FRAME_ANGLES),
                       reg(R_S1) + MANAGED_SLOT_POSITION, reg(R_S4) & 0xFFFF, frame(FRAME_MATRIX));
  goto submit;

  KIT_LABEL(0x09c5c024);  // class04_element_draw_spin_alpha_g10
  reg(R_S5) = 10;
  fill_angle(2);
  reg(R_S4) = SELECT_Z;
  colour(alpha_colour());
  KIT_CALL_NOADDR_WITH(3, eboot::transform_matrix_compose, frame(FRAME_SCALE), frame(FRAME_ANGLES),
                       reg(R_S1) + MANAGED_SLOT_POSITION, reg(R_S4) & 0xFFFF, frame(FRAME_MATRIX));
  goto submit;

  KIT_LABEL(0x09c5c0b8);  // class04_element_draw_keyed_fade_in
  // The tail turns depth writes on again after the draw, so the case does not restore them itself.
  ge_emit(GE_DEPTH_WRITES_OFF);
  if (role() == 3) {
    reg(R_S7) = FADE_KEYS[3];
    reg(R_S5) = 5;
    fill_angle(2);
    reg(R_S4) = SELECT_Z;
    reg(R_S0) = 2;
  } else if (role() == 2) {
    reg(R_S7) = FADE_KEYS[2];
    reg(R_S5) = 7;
    fill_angle(2);
    reg(R_S4) = SELECT_Z;
    reg(R_S6) = 0;
    // The offset moves by 3/128 per count: counter 4 gives 0.09375.
    texture_v(0.0234375f * counter());
  } else if (role() == 1) {
    reg(R_S7) = FADE_KEYS[1];
    reg(R_S5) = 3;
    reg(R_S0) = 2;
    reg(R_S4) = SELECT_NONE;
  } else if (role() == 0) {
    reg(R_S7) = FADE_KEYS[0];
    reg(R_S5) = 2;
    fill_angle(2);
    reg(R_S4) = SELECT_Z;
    reg(R_S0) = 2;
  }
  KIT_CALL_NOADDR_WITH(4, eboot::transform_matrix_compose, frame(FRAME_SCALE), frame(FRAME_ANGLES),
                       reg(R_S1) + MANAGED_SLOT_POSITION, reg(R_S4) & 0xFFFF, frame(FRAME_MATRIX));
  // Writes the interpolated colour into the frame word. It has to come before the fade below,
  // which reads the alpha byte back from there.
  KIT_CALL_NOADDR_WITH(5, eboot::key_lerp_rgba, psp_load_u32(GAME_STATE_PTR), reg(R_S7),
                       kit::sext16(psp_load_u16(element(MANAGED_CLASS04_ELEMENT_FRAME))),
                       frame(FRAME_COLOUR));
  {
    const u32 age = kit::sext16(psp_load_u16(reg(R_S2) + MANAGED_CLASS04_AGE));
    // During the object's first 20 frames the key's alpha is scaled by age / 20 and truncated:
    // alpha 255 gives 127 at age 10 and 242 at age 19. From age 20 the key's alpha stands.
    if (kit::slt(age, FADE_IN_FRAMES)) {
      const f32 faded = static_cast<f32>(kit::as_signed(age)) / 20.0f * static_cast<f32>(psp_load_u8(frame(FRAME_COLOUR + 3)));
      psp_store_u8(frame(FRAME_COLOUR + 3), kit::trunc_w(faded));
    }
  }
  goto submit;

  KIT_LABEL(0x09c5c378);  // class04_element_draw_by_role
  ge_emit(GE_DEPTH_WRITES_OFF);
  // The role cases are entered with depth writes already off. A role past the table goes straight
  // to the colour lookup with the role as its index, and no matrix is composed for it.
  if (role() < ROLE_CASE_COUNT) KIT_JUMP(psp_load_u32(ROLE_CASES + 4 * role()));
  reg(R_V1) = role();
  goto colour_keyed;

  KIT_LABEL(0x09c5c3cc);  // class04_element_draw_axis_facing
  // Takes the 1 left in a2 by the entry. It has to be read before a2 is reused as an argument
  // below.
  reg(R_S5) = reg(R_A2);
  // This case builds its matrix by hand instead of calling transform_matrix_compose: identity,
  // then the element's x angle, then its y angle, then a z turn of zero. The element's own z angle
  // is not used.
  mm::store(frame(FRAME_MATRIX), mm::identity());
  psp_store_float(frame(FRAME_ANGLE_SCRATCH), radians(psp_load_u16(element(MANAGED_CLASS04_ELEMENT_ANGLES))));
  turn_axis(0, FRAME_ANGLE_SCRATCH);
  psp_store_float(frame(FRAME_ANGLE_SCRATCH + 4), radians(psp_load_u16(element(MANAGED_CLASS04_ELEMENT_ANGLES + 2))));
  turn_axis(1, FRAME_ANGLE_SCRATCH + 4);
  psp_store_float(frame(FRAME_ZERO_ANGLE), 0.0f);
  turn_axis(2, FRAME_ZERO_ANGLE);
  reg(R_A0) = reg(R_S2);
  reg(R_A1) = frame(FRAME_MATRIX);
  reg(R_A2) = reg(R_S1) + MANAGED_SLOT_POSITION;
  // Runs on the rotated but still unscaled matrix; scale and translation follow.
  KIT_CALL_NOADDR(6, class04_camera_facing_basis);
  for (u32 row = 0; row < 3; ++row) {
    for (u32 c = 0; c < 3; ++c) {
      const u32 at = frame(FRAME_MATRIX + 16 * row + 4 * c);
      // Each row is multiplied by its own scale component, read from the element and not from the
      // frame's quad, so the size factor does not apply. With a scale z of 3 and no rotation, row
      // 2 becomes (0, 0, 3).
      psp_store_float(at, ld(at) * ld(element(MANAGED_CLASS04_ELEMENT_SCALE + 4 * row)));
    }
  }
  for (u32 c = 0; c < 3; ++c) psp_store_float(frame(FRAME_MATRIX + 48 + 4 * c), ld(reg(R_S1) + MANAGED_SLOT_POSITION + 4 * c));
  // The basis call has already dealt with the camera, so the tail must not turn the matrix again.
  reg(R_S6) = 0;
  reg(R_S0) = 2;
  goto colour_by_role;

  KIT_LABEL(0x09c5c628);  // class04_element_draw_role_spin_g2
  reg(R_S5) = 2;
  reg(R_S0) = 2;
  fill_angle(2);
  reg(R_S4) = SELECT_Z;
  KIT_CALL_NOADDR_WITH(7, eboot::transform_matrix_compose, frame(FRAME_SCALE), frame(FRAME_ANGLES),
                       reg(R_S1) + MANAGED_SLOT_POSITION, reg(R_S4) & 0xFFFF, frame(FRAME_MATRIX));
  goto colour_by_role;

  KIT_LABEL(0x09c5c6ac);  // class04_element_draw_role_still_g3
  reg(R_S5) = 3;
  reg(R_S0) = 2;
  // No angle is filled because the selector asks for none.
  reg(R_S4) = SELECT_NONE;
  KIT_CALL_NOADDR_WITH(8, eboot::transform_matrix_compose, frame(FRAME_SCALE), frame(FRAME_ANGLES),
                       reg(R_S1) + MANAGED_SLOT_POSITION, reg(R_S4) & 0xFFFF, frame(FRAME_MATRIX));
  goto colour_by_role;

  KIT_LABEL(0x09c5c6d4);  // class04_element_draw_role_spin_g4
  reg(R_S5) = 4;
  reg(R_S0) = 2;
  fill_angle(2);
  reg(R_S4) = SELECT_Z;
  KIT_CALL_NOADDR_WITH(9, eboot::transform_matrix_compose, frame(FRAME_SCALE), frame(FRAME_ANGLES),
                       reg(R_S1) + MANAGED_SLOT_POSITION, reg(R_S4) & 0xFFFF, frame(FRAME_MATRIX));
  goto colour_by_role;

  KIT_LABEL(0x09c5c758);  // class04_element_draw_role_yaw_scroll: the offset follows compose
  reg(R_S5) = 8;
  fill_angle(1);
  reg(R_S4) = SELECT_Y;
  reg(R_S6) = 0;
  KIT_CALL_NOADDR_WITH(10, eboot::transform_matrix_compose, frame(FRAME_SCALE), frame(FRAME_ANGLES),
                       reg(R_S1) + MANAGED_SLOT_POSITION, reg(R_S4) & 0xFFFF, frame(FRAME_MATRIX));
  // Emitted even at counter 0, where it is a plain zero offset ahead of the one the tail sends.
  texture_v(0.0234375f * counter());

colour_by_role:
  KIT_LABEL(0x09c5c820);  // class04_element_colour_by_role
  reg(R_V1) = role();
colour_keyed:
  KIT_LABEL(0x09c5c824);  // class04_element_colour_keyed: v1 the index into the role list
  // A zero entry means the role has no colour keys and is drawn white. Otherwise the element's
  // frame counter is the position in the key table.
  if (psp_load_u32(ROLE_COLOUR_KEYS + 4 * reg(R_V1)) == 0) {
    colour(WHITE);
  } else {
    KIT_CALL_NOADDR_WITH(11, eboot::key_lerp_rgba, psp_load_u32(GAME_STATE_PTR),
                         psp_load_u32(ROLE_COLOUR_KEYS + 4 * reg(R_V1)),
                         kit::sext16(psp_load_u16(element(MANAGED_CLASS04_ELEMENT_FRAME))),
                         frame(FRAME_COLOUR));
  }
  goto submit;

  KIT_LABEL(0x09c5c864);  // class04_element_draw_keyed_spin
  if (role() == 0) {
    reg(R_S5) = 5;
    reg(R_S0) = 2;
    fill_angle(2);
    reg(R_S4) = SELECT_Z;
  } else if (role() == 1) {
    reg(R_S5) = 3;
    reg(R_S0) = 2;
    reg(R_S4) = SELECT_NONE;
  }
  KIT_CALL_NOADDR_WITH(12, eboot::transform_matrix_compose, frame(FRAME_SCALE), frame(FRAME_ANGLES),
                       reg(R_S1) + MANAGED_SLOT_POSITION, reg(R_S4) & 0xFFFF, frame(FRAME_MATRIX));
  // The same rule as the role colour lookup, but with this variant's own list of key tables.
  if (psp_load_u32(SPIN_COLOUR_KEYS + 4 * role()) == 0) {
    colour(WHITE);
  } else {
    KIT_CALL_NOADDR_WITH(13, eboot::key_lerp_rgba, psp_load_u32(GAME_STATE_PTR),
                         psp_load_u32(SPIN_COLOUR_KEYS + 4 * role()),
                         kit::sext16(psp_load_u16(element(MANAGED_CLASS04_ELEMENT_FRAME))),
                         frame(FRAME_COLOUR));
  }
  goto submit;

  KIT_LABEL(0x09c5c964);  // class04_element_draw_spin_facing
  ge_emit(GE_DEPTH_WRITES_OFF);
  reg(R_S5) = 6;
  reg(R_S0) = 2;
  fill_angle(2);
  reg(R_S4) = SELECT_Z;
  colour(WHITE);
  // Mode 2 selects the camera's yaw matrix in the tail instead of the full camera-to-world one.
  reg(R_S6) = 2;
  KIT_CALL_NOADDR_WITH(14, eboot::transform_matrix_compose, frame(FRAME_SCALE), frame(FRAME_ANGLES),
                       reg(R_S1) + MANAGED_SLOT_POSITION, reg(R_S4) & 0xFFFF, frame(FRAME_MATRIX));
  goto submit;

  KIT_LABEL(0x09c5ca1c);  // class04_element_draw_four_roles
  ge_emit(GE_DEPTH_WRITES_OFF);
  if (role() == 3) {
    reg(R_S5) = 0;
    fill_angle(1);
    reg(R_S4) = SELECT_Y;
    reg(R_S6) = 0;
    if (kit::as_signed(kit::sext16(psp_load_u16(element(MANAGED_CLASS04_ELEMENT_FRAME)))) >= 1) {
      // The offset starts from the second count: counter 1 gives 0 and counter 8 gives 7 * 0.19 /
      // 7, about 0.19. At 0 or below no offset command is sent.
      texture_v(static_cast<f32>(kit::as_signed(kit::sub(kit::sext16(psp_load_u16(element(MANAGED_CLASS04_ELEMENT_FRAME))), 1))) * 0.19f / 7.0f);
    }
  } else if (role() == 2) {
    reg(R_S5) = 7;
    fill_angle(1);
    reg(R_S4) = SELECT_Y;
    reg(R_S6) = 0;
  } else if (role() == 1) {
    reg(R_S5) = 4;
    reg(R_S4) = SELECT_NONE;
    reg(R_S6) = 2;
  } else if (role() == 0) {
    reg(R_S5) = 6;
    fill_angle(2);
    reg(R_S4) = SELECT_Z;
    reg(R_S6) = 1;
  } else {
    goto draw_return;  // any other role draws nothing
  }
  colour(alpha_colour());
  // Shared by all four roles, so the branches above leave the mode byte alone.
  reg(R_S0) = 2;
  KIT_CALL_NOADDR_WITH(15, eboot::transform_matrix_compose, frame(FRAME_SCALE), frame(FRAME_ANGLES),
                       reg(R_S1) + MANAGED_SLOT_POSITION, reg(R_S4) & 0xFFFF, frame(FRAME_MATRIX));
  goto submit;

  KIT_LABEL(0x09c5cc58);  // class04_element_draw_scroll_spin
  ge_emit(GE_DEPTH_WRITES_OFF);
  if (role() == 0) {
    reg(R_S5) = 0;
    fill_xyz();
    reg(R_S4) = SELECT_XYZ;
    reg(R_S6) = 0;
    // Reaches 0.1875 after ten counts.
    texture_v(0.1875f * counter() / 10.0f);
  } else {
    reg(R_S5) = 6;
    reg(R_S0) = 2;
    fill_angle(2);
    reg(R_S4) = SELECT_Z;
    reg(R_S6) = 1;
    // A fixed offset, independent of the counter.
    texture_v(0.25f);
  }
  colour(WHITE);
  KIT_CALL_NOADDR_WITH(16, eboot::transform_matrix_compose, frame(FRAME_SCALE), frame(FRAME_ANGLES),
                       reg(R_S1) + MANAGED_SLOT_POSITION, reg(R_S4) & 0xFFFF, frame(FRAME_MATRIX));
  goto submit;

  KIT_LABEL(0x09c5cebc);  // class04_element_draw_still_facing
  reg(R_S5) = 9;
  reg(R_S4) = SELECT_NONE;
  colour(WHITE);
  reg(R_S6) = 2;
  // There is no jump after this call: the case falls through into the tail and has to stay
  // directly above it.
  KIT_CALL_NOADDR_WITH(17, eboot::transform_matrix_compose, frame(FRAME_SCALE), frame(FRAME_ANGLES),
                       reg(R_S1) + MANAGED_SLOT_POSITION, reg(R_S4) & 0xFFFF, frame(FRAME_MATRIX));

submit:
  KIT_LABEL(0x09c5cee4);  // class04_element_draw_submit
  reg(R_V1) = reg(R_S6) & 0xFF;
submit_mode:
  KIT_LABEL(0x09c5cee8);  // class04_element_draw_submit_mode: v1 the camera-facing mode
  // Modes other than 1 and 2 leave the matrix as the case built it.
  if (reg(R_V1) == 1) {
    face(psp_load_u32(CAMERA_PTR) + CAMERA_TO_WORLD);
  } else if (reg(R_V1) == 2) {
    face(psp_load_u32(CAMERA_PTR) + CAMERA_YAW_MATRIX);
  }
  // Draw mode 0 takes the plain path: it sets the part's red, green and blue, loads the matrix,
  // then draws the group. The frame's alpha and the mode byte in s0 are not passed on.
  if (psp_load_u8(element(MANAGED_CLASS04_ELEMENT_DRAW_MODE)) == 0) {
    reg(R_A0) = psp_load_u32(reg(R_S2) + MANAGED_OBJECT_MODEL);
    reg(R_A1) = reg(R_S5) & 0xFFFF;
    reg(R_A2) = psp_load_u8(frame(FRAME_COLOUR));
    reg(R_A3) = psp_load_u8(frame(FRAME_COLOUR + 1));
    reg(R_T0) = psp_load_u8(frame(FRAME_COLOUR + 2));
    KIT_CALL_NOADDR(18, eboot::model_part_color2_set);
    reg(R_A0) = frame(FRAME_MATRIX);
    reg(R_A1) = psp_load_u32(reg(R_S2) + MANAGED_OBJECT_MODEL) + 16;
    KIT_CALL_NOADDR(19, eboot::world_matrix_scaled_load);
    reg(R_A0) = psp_load_u32(reg(R_S2) + MANAGED_OBJECT_MODEL);
    reg(R_A1) = 0;
    reg(R_A2) = psp_load_u32(reg(R_S2) + MANAGED_OBJECT_DRAW_RECORD);
    reg(R_A3) = reg(R_S5) & 0xFF;
    KIT_CALL_NOADDR(20, eboot::model_draw);
  } else {
    reg(R_A0) = psp_load_u32(reg(R_S2) + MANAGED_OBJECT_MODEL);
    reg(R_A1) = psp_load_u32(reg(R_S2) + MANAGED_OBJECT_DRAW_RECORD);
    reg(R_A2) = frame(FRAME_MATRIX);
    // The tinted path takes the matrix, group, mode byte and whole colour word, alpha included, in
    // one call.
    reg(R_A3) = reg(R_S5);
    reg(R_T0) = reg(R_S0);
    reg(R_T1) = psp_load_u32(frame(FRAME_COLOUR));
    KIT_CALL_NOADDR(21, eboot::model_part_draw_tinted);
  }
  // Both words are sent whether or not the case changed the state, so the cases need no record of
  // what they set.
  ge_emit(GE_TEXTURE_V);
  ge_emit(GE_DEPTH_WRITES_ON);
  KIT_FRAME_RELOAD_RA();

draw_return:
  KIT_LABEL(0x09c5d050);  // class04_element_draw_return
  // Expects ra to hold the return address already. The tail has just reloaded it, and the early
  // exit in four_roles comes before that case makes any call.
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::game_sub
