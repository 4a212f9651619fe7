// What TaskEffect's draw routine and its kind cases share: the 736-byte frame of the routine's
// head, the case context it leaves in the callee-saved registers (s4 the effect, s3 the draw node,
// s0 the draw mode, s1 the element cursor, s2/s5 the slot model and its draw argument, s6 the
// kind's part, s7/fp the common model and its draw argument), the world matrix the cases build in
// the frame and the GE words they append. Include after the kit headers in a source of namespace
// game::game_task. Game thread only.
#pragma once

#include "game/kit/prelude.h"

#include <bit>

#include "game/eboot/graphics_base/ge_list.h"
#include "game/game_task/actor_core/actor_vectors.h"
#include "game/game_task/task_objects/task_object.h"
#include "game_records/eboot/camera.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/task_object.h"
#include "game_records/game_task/task_effect.h"
#include "game_records/game_task/task_object_element.h"

namespace game::game_task::effect_draw {

// The head's frame: ra +92, fp +88, s7..s0 +84..+56, f28..f21 +48..+20, f20 +16; the rest is
// the cases' scratch: the world matrix, the colour word, the three colour bytes the head clears,
// and the counters of the looping cases.
constexpr u32 FRAME = 736, RA_SLOT = 92, FP_SLOT = 88, S7_SLOT = 84, S0_SLOT = 56, F28_SLOT = 48, F20_SLOT = 16;
constexpr u32 MATRIX = 112, COLOUR = 176, COLOUR_BYTES = 180, COUNT = 184, INDEX = 186, GROUP = 188;

constexpr u32 DEPTH_WRITES_OFF = 0xE7000001, DEPTH_WRITES_ON = 0xE7000000;
constexpr u32 TEXTURE_U = 0x4A000000, TEXTURE_V = 0x4B000000;
constexpr u32 ALPHA_TEST = 0xDBFF0006;  // greater than 0
constexpr u32 WHITE = 0xFFFFFFFF;
constexpr u32 PASS_MAIN = 0, PASS_SECOND = 1;
constexpr f32 TWO_PI = std::bit_cast<f32>(0x40C90FDBu);
constexpr f32 TENTH = std::bit_cast<f32>(0x3DCCCCCDu);

inline u32 sp(u32 offset) { return kit::add(kit::reg(R_SP), offset); }
inline u32 matrix() { return sp(MATRIX); }
inline u32 pass() { return psp_load_u32(kit::reg(R_S3) + TASK_SLOT_ROLE); }
inline s32 age() { return kit::as_signed(kit::sext16(psp_load_u16(kit::reg(R_S4) + TASK_OBJECT_FRAME_COUNTER))); }

// A 16-bit angle held in a word (signed) in radians, in the guest's order of steps.
inline f32 radians(u32 angle) {
  return ((static_cast<f32>(kit::as_signed(angle)) * 360.0f / 65536.0f) / 360.0f) * TWO_PI;
}

// A texture-offset command: the value's bits shifted under the command byte.
inline u32 texture_word(u32 command, f32 value) { return command | (std::bit_cast<u32>(value) >> 8); }

inline f32 at(u32 m, u32 row, u32 col) { return psp_load_float(m + 16 * row + 4 * col); }
inline void put(u32 m, u32 row, u32 col, f32 v) { psp_store_float(m + 16 * row + 4 * col, v); }

// The identity with (x, y, z) on the diagonal.
inline void identity(u32 m, f32 x, f32 y, f32 z) {
  const f32 d[4] = {x, y, z, 1.0f};
  for (u32 r = 0; r < 4; ++r) {
    for (u32 c = 0; c < 4; ++c) put(m, r, c, r == c ? d[r] : 0.0f);
  }
}

// The upper 3 x 3 of M multiplied on the right by the 3 x 3 of R (rows of stride 16 or 12 given
// as row addresses); the fourth column of rows 0..2 becomes 0, row 3 stays.
inline void multiply3(u32 m, const f32 r[3][3]) {
  for (u32 i = 0; i < 3; ++i) {
    const f32 a = at(m, i, 0), b = at(m, i, 1), c = at(m, i, 2);
    for (u32 j = 0; j < 3; ++j) put(m, i, j, a * r[0][j] + b * r[1][j] + c * r[2][j]);
    put(m, i, 3, 0.0f);
  }
}

inline void rotate_x(u32 m, f32 a) {
  const f32 c = vec::vcos(a), s = vec::vsin(a);
  const f32 r[3][3] = {{1.0f, 0.0f, 0.0f}, {0.0f, c, s}, {0.0f, -s, c}};
  multiply3(m, r);
}
inline void rotate_y(u32 m, f32 a) {
  const f32 c = vec::vcos(a), s = vec::vsin(a);
  const f32 r[3][3] = {{c, 0.0f, -s}, {0.0f, 1.0f, 0.0f}, {s, 0.0f, c}};
  multiply3(m, r);
}
inline void rotate_z(u32 m, f32 a) {
  const f32 c = vec::vcos(a), s = vec::vsin(a);
  const f32 r[3][3] = {{c, s, 0.0f}, {-s, c, 0.0f}, {0.0f, 0.0f, 1.0f}};
  multiply3(m, r);
}

// The upper 3 x 3 multiplied on the right by the camera's matrix at FIELD (rows of four floats).
inline void orient(u32 m, u32 field) {
  const u32 rows = psp_load_u32(CAMERA_PTR) + field;
  f32 r[3][3];
  for (u32 i = 0; i < 3; ++i) {
    for (u32 j = 0; j < 3; ++j) r[i][j] = at(rows, i, j);
  }
  multiply3(m, r);
}
inline void camera_oriented(u32 m) { orient(m, CAMERA_TO_WORLD); }

inline void scale_rows(u32 m, f32 x, f32 y, f32 z) {
  const f32 s[3] = {x, y, z};
  for (u32 i = 0; i < 3; ++i) {
    for (u32 j = 0; j < 3; ++j) put(m, i, j, at(m, i, j) * s[i]);
  }
}

// Row 3 = the draw node's position.
inline void translate_to_node(u32 m, u32 node) {
  for (u32 j = 0; j < 3; ++j) put(m, 3, j, psp_load_float(node + TASK_SLOT_POSITION + 4 * j));
}

// The element's scale on the diagonal, times F.
inline void identity_scaled(u32 m, u32 element, f32 f) {
  identity(m, psp_load_float(element) * f, psp_load_float(element + TASK_OBJECT_ELEMENT_VALUES + 4 * 1) * f, psp_load_float(element + TASK_OBJECT_ELEMENT_VALUES + 4 * 2) * f);
}

// Rotated about X by the effect's pitch, about Y by its yaw and about Z by 0.
inline void rotate_pitch_yaw(u32 m, u32 effect) {
  rotate_x(m, radians(psp_load_u32(effect + TASK_OBJECT_ANGLE_X)));
  rotate_y(m, radians(psp_load_u32(effect + TASK_OBJECT_ANGLE_Y)));
  rotate_z(m, radians(0));
}

// The element's three angles about X, Y and Z, in that order.
inline void rotate_element(u32 m, u32 element) {
  rotate_x(m, radians(psp_load_u16(element + TASK_OBJECT_ELEMENT_ANGLE_1)));
  rotate_y(m, radians(psp_load_u16(element + TASK_OBJECT_ELEMENT_ANGLE_2)));
  rotate_z(m, radians(psp_load_u16(element + TASK_OBJECT_ELEMENT_ANGLE)));
}

// Row 3 = the node's position plus DISTANCE times the third row of the camera's orientation.
inline void translate_toward_camera(u32 m, u32 node, f32 distance) {
  const u32 rows = psp_load_u32(CAMERA_PTR) + CAMERA_TO_WORLD;
  for (u32 j = 0; j < 3; ++j) {
    put(m, 3, j, psp_load_float(node + TASK_SLOT_POSITION + 4 * j) + distance * at(rows, 2, j));
  }
}

}  // namespace game::game_task::effect_draw

// model_draw_tinted (call N): the model, its draw argument, the frame's matrix, the colour word,
// the draw mode and the mesh group.
#define EFFECT_DRAW_TINTED(N, MODEL, ARG, COLOUR, MODE, GROUP)             \
  do {                                                                     \
    kit::reg(R_A1) = (MODEL);                                              \
    kit::reg(R_A2) = (ARG);                                                \
    kit::reg(R_A3) = ::game::game_task::effect_draw::matrix();             \
    kit::reg(R_T0) = (COLOUR);                                             \
    kit::reg(R_T1) = (MODE);                                               \
    kit::reg(R_T2) = (GROUP);                                              \
    KIT_CALL_NOADDR(N, task_class_1_draw_colored_part);                    \
  } while (0)

// On to the routine's end, which puts the GE state back and returns.
#define EFFECT_DRAW_END() goto draw_end
// The routine's end without a GE word.
#define EFFECT_DRAW_QUIT() goto draw_quit
