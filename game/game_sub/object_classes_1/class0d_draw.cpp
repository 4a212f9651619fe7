// The class-0x0d effect's drawing: the draw walk's entry queues every shown piece's slot in
// layer 7, and the piece draw builds the piece's matrix, mesh part and colour through the
// kind's case (a table of the overlay's data), most of them camera-facing billboards, two
// world-oriented tilted pieces, and ends in the common tail that draws the part with the
// piece's opacity. Game thread only.
#include "game/kit/prelude.h"

#include <bit>

#include "kit_gen/game_sub.h"

#include "game/eboot/loader_3d/interface_pulse.h"
#include "game/eboot/model_world/matrix.h"
#include "game_records/eboot/game_state.h"
#include "game/eboot/graphics_base/ge_list.h"
#include "game/game_sub/managed_objects/managed_object_base.h"
#include "game/game_sub/object_classes_1/camera_facing.h"
#include "game/game_sub/object_classes_1/managed_object_0d.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/camera.h"
#include "game_records/game_sub/managed_object.h"
#include "game_records/game_sub/globals.h"

namespace game::game_sub {
namespace {

namespace mm = eboot::model_math;
using namespace class0d;

constexpr u32 STATE_CASE_COUNT = 6;
// The piece draw's 320-byte frame.
constexpr u32 PD_FRAME = 320, PD_MATRIX = 160, PD_SCALE = 224, PD_ANGLES = 240, PD_COLOUR = 316;
constexpr u32 BLEND_ALPHA = 1, BLEND_ADDITIVE = 2;
constexpr u32 SRT_Z = 3, SRT_NONE = 0, SRT_TILTED = 4;
constexpr u32 WHITE = 0xFFFFFFFF, STATE_BLUE = 0xFF3333FF, TILT_BASE = 0xFF330000;
// A part no case chose (a kind of 41 or more, or a state case b leaves open): nothing is drawn.
constexpr u32 NO_PART = 0xFFFFFFFF;
constexpr u32 GE_ALPHA_TEST_ANY = 0xDBFF0006, GE_DEPTH_WRITES_OFF = 0xE7000001, GE_DEPTH_WRITES_ON = 0xE7000000;
constexpr u32 QUEUE_LAYER = 7;
constexpr f32 TWO_PI = std::bit_cast<f32>(0x40C90FDBu);

u32 sp() { return kit::reg(R_SP); }
// A 16-bit angle (any integer here) to radians, in the game's order.
f32 rad(s32 a) { return static_cast<f32>(a) * 360.0f * (1.0f / 65536.0f) / 360.0f * TWO_PI; }
f32 spin_rad() { return rad(static_cast<s32>(psp_load_u16(reg(R_S0) + MANAGED_OBJECT0D_PIECE_SPIN))); }
s32 yaw(u32 object) { return kit::as_signed(kit::sext16(psp_load_u16(object + MANAGED_OBJECT0D_YAW))); }
s32 state() { return kit::as_signed(kit::sext16(psp_load_u16(reg(R_S0) + MANAGED_OBJECT0D_PIECE_STATE))); }
// S = the piece's scale_xyz times F, its fourth float carried along.
void set_scale(f32 f) {
  for (u32 k = 0; k < 12; k += 4) psp_store_float(sp() + PD_SCALE + k, psp_load_float(reg(R_S0) + MANAGED_OBJECT0D_PIECE_SCALE_XYZ + k) * f);
  psp_store_u32(sp() + PD_SCALE + 12, psp_load_u32(reg(R_S0) + MANAGED_OBJECT0D_PIECE_SCALE_XYZ + 12));
}
f32 piece_scale() { return psp_load_float(reg(R_S0) + MANAGED_OBJECT0D_PIECE_SCALE); }
void set_case(u32 part, u32 colour) {
  reg(R_S1) = part;
  psp_store_u32(sp() + PD_COLOUR, colour);
}
// The spin turn of the tilted pieces: M3 becomes Rz(z) x M3.
void spin_turn(f32 z) {
  const f32 c = mm::cos(z), s = mm::sin(z);
  const f32 r[3][3] = {{c, s, 0.0f}, {-s, c, 0.0f}, {0.0f, 0.0f, 1.0f}};
  const u32 m = sp() + PD_MATRIX;
  f32 out[3][3];
  for (u32 j = 0; j < 3; ++j) {
    for (u32 k = 0; k < 3; ++k) {
      f32 v = r[j][0] * psp_load_float(m + 4 * k);
      v = v + r[j][1] * psp_load_float(m + 16 + 4 * k);
      out[j][k] = v + r[j][2] * psp_load_float(m + 32 + 4 * k);
    }
  }
  for (u32 j = 0; j < 3; ++j) {
    for (u32 k = 0; k < 3; ++k) psp_store_float(m + 16 * j + 4 * k, out[j][k]);
  }
}

}  // namespace

// The billboard recipe after S: z = Z, M by mode 3, facing the camera's orientation at +3200.
#define CLASS0D_BILLBOARD(N, Z)                                          \
  psp_store_float(reg(R_SP) + PD_ANGLES + 8, (Z));                       \
  KIT_CALL_NOADDR_WITH(N, eboot::transform_matrix_compose, reg(R_SP) + PD_SCALE, reg(R_SP) + PD_ANGLES, reg(R_S3) + MANAGED_SLOT_POSITION, SRT_Z, reg(R_SP) + PD_MATRIX); \
  camera_facing::face_camera_rows(reg(R_SP) + PD_MATRIX, CAMERA_TO_WORLD); \
  goto default_case

// 0x09c6f720 class0d_draw_piece (virtual +16): a0 the object, a1 a piece's slot. The kind's
// case through the table at 0x09cf9cd0; every case ends in the common tail. 320-byte frame: s0
// to s4 +8 to +24, ra +28, the matrix M +160, the scale S +224, the angles A +240, the colour W
// +316; s0 the piece, s1 the part P, s2 the blend mode D, s3 the slot, s4 the object. The
// tilted cases keep their colour base in v1.
constexpr kit::frame_layout CLASS0D_DRAW_PIECE_FRAME{
    PD_FRAME, {{R_S0, 8}, {R_S1, 12}, {R_S2, 16}, {R_S3, 20}, {R_S4, 24}, {R_RA, 28}}};
KIT_ENTRIES(class0d_draw_piece, inner(0x09c6f79c), inner(0x09c6f8b4), inner(0x09c6f9cc), inner(0x09c6fabc),
            inner(0x09c6fbb0), inner(0x09c6fcd4), inner(0x09c6fe94), inner(0x09c6ff8c), inner(0x09c70088),
            inner(0x09c70180), inner(0x09c701fc), inner(0x09c70274), inner(0x09c70348), inner(0x09c7034c),
            inner(0x09c7052c), inner(0x09c70604), inner(0x09c707f8), inner(0x09c707fc));
KIT_BODY(class0d_draw_piece) {
  KIT_BEGIN(class0d_draw_piece);
  KIT_FRAME_OPEN(CLASS0D_DRAW_PIECE_FRAME);
  reg(R_S4) = reg(R_A0);
  reg(R_S3) = reg(R_A1);
  reg(R_S0) = piece_at(reg(R_S4), psp_load_u8(reg(R_S3) + MANAGED_SLOT_INDEX));
  reg(R_S2) = BLEND_ALPHA;
  reg(R_S1) = NO_PART;
  reg(R_A0) = psp_load_u32(OBJECT_MANAGER_PTR);
  reg(R_A1) = reg(R_SP) + PD_COLOUR;
  KIT_CALL_NOADDR(1, table_word_by_state_id);
  {
    const u32 kind = psp_load_u8(reg(R_S4) + MANAGED_OBJECT_VARIANT);
    if (kind < MANAGED_OBJECT0D_KINDS) KIT_JUMP(psp_load_u32(CLASS0D_DRAW_KIND_CASES + 4 * kind));
  }
  goto default_case;

  KIT_LABEL(0x09c6f79c);  // part 74, depth writes off
  ge_emit(GE_DEPTH_WRITES_OFF);
  set_scale(piece_scale());
  reg(R_S1) = 74;
  CLASS0D_BILLBOARD(2, spin_rad());

  KIT_LABEL(0x09c6f8b4);  // the same
  ge_emit(GE_DEPTH_WRITES_OFF);
  set_scale(piece_scale());
  reg(R_S1) = 74;
  CLASS0D_BILLBOARD(3, spin_rad());

  KIT_LABEL(0x09c6f9cc);  // part 74
  set_scale(piece_scale());
  reg(R_S1) = 74;
  CLASS0D_BILLBOARD(4, spin_rad());

  KIT_LABEL(0x09c6fabc);  // part 74 at a fixed scale 0.8
  set_scale(std::bit_cast<f32>(0x3F4CCCCDu));
  reg(R_S1) = 74;
  CLASS0D_BILLBOARD(5, spin_rad());

  KIT_LABEL(0x09c6fbb0);  // part and colour by the piece's state: 1 dark 35, 0 white 74
  set_scale(piece_scale());
  if (state() == 1) {
    set_case(35, 0xFF333333);
  } else if (state() == 0) {
    set_case(74, WHITE);
  }
  CLASS0D_BILLBOARD(6, spin_rad());

  KIT_LABEL(0x09c6fcd4);  // a tinted pair: 65 for the first piece, 64 for the rest, additive
  ge_emit(GE_DEPTH_WRITES_OFF);
  reg(R_S2) = BLEND_ADDITIVE;
  set_scale(piece_scale());
  reg(R_S1) = psp_load_u8(reg(R_S3) + MANAGED_SLOT_INDEX) == 0 ? 65 : 64;
  {
    const u32 kind = psp_load_u8(reg(R_S4) + MANAGED_OBJECT_VARIANT);
    u32 w;
    if (kind == 21) {
      w = 0xFFFFBFBF;
    } else if (kind == 29) {
      w = 0xFF7F7FFF;
    } else if ((psp_load_u32(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_FLAGS) & 1) != 0) {
      w = WHITE;
    } else {
      const u32 row = COLOUR_ROWS + 3 * psp_load_u8(reg(R_S4) + MANAGED_OBJECT0D_COLOUR_INDEX);
      w = 0xFF000000 | psp_load_u8(row + 2) << 16 | psp_load_u8(row + 1) << 8 | psp_load_u8(row);
    }
    psp_store_u32(reg(R_SP) + PD_COLOUR, w);
  }
  CLASS0D_BILLBOARD(7, rad(static_cast<s32>(kit::add(static_cast<u32>(yaw(reg(R_S4))),
                                                     psp_load_u16(reg(R_S0) + MANAGED_OBJECT0D_PIECE_SPIN)))));

  KIT_LABEL(0x09c6fe94);  // part 72, white
  set_scale(piece_scale());
  set_case(72, WHITE);
  CLASS0D_BILLBOARD(8, spin_rad());

  KIT_LABEL(0x09c6ff8c);  // part 72, beige
  set_scale(piece_scale());
  set_case(72, 0xFFB9CED8);
  CLASS0D_BILLBOARD(9, spin_rad());

  KIT_LABEL(0x09c70088);  // part 74, white
  set_scale(piece_scale());
  set_case(74, WHITE);
  CLASS0D_BILLBOARD(10, spin_rad());

  KIT_LABEL(0x09c70180);  // by the piece's state (table at 0x09cf9cb8), depth writes off, additive
  ge_emit(GE_DEPTH_WRITES_OFF);
  reg(R_S2) = BLEND_ADDITIVE;
  set_scale(piece_scale());
  {
    const u32 s = psp_load_u16(reg(R_S0) + MANAGED_OBJECT0D_PIECE_STATE);
    if (s < STATE_CASE_COUNT) KIT_JUMP(psp_load_u32(CLASS0D_DRAW_STATE_CASES + 4 * s));
  }
  reg(R_V1) = TILT_BASE;
  goto tilted;

  KIT_LABEL(0x09c701fc);  // state case: part 74 unturned, facing the second orientation
  set_case(74, STATE_BLUE);
  KIT_CALL_NOADDR_WITH(11, eboot::transform_matrix_compose, reg(R_SP) + PD_SCALE, reg(R_SP) + PD_ANGLES,
                       reg(R_S3) + MANAGED_SLOT_POSITION, SRT_NONE, reg(R_SP) + PD_MATRIX);
  camera_facing::face_camera_rows(reg(R_SP) + PD_MATRIX, CAMERA_YAW_MATRIX);
  goto default_case;

  KIT_LABEL(0x09c70274);  // state case: part 81, white
  set_case(81, WHITE);
  CLASS0D_BILLBOARD(12, spin_rad());

  KIT_LABEL(0x09c70348);  // state case: the tilted part 38
  reg(R_V1) = TILT_BASE;
  KIT_LABEL(0x09c7034c);  // v1 the colour base
tilted:
  set_case(38, reg(R_V1) | 0x000033FF);
  {
    f32 x = 0.0f, y = 0.0f;
    if (state() == 2) {
      x = std::bit_cast<f32>(0xBF490FDBu), y = std::bit_cast<f32>(0xBF490FDBu);
    } else if (state() == 3) {
      x = std::bit_cast<f32>(0x3F490FDBu), y = std::bit_cast<f32>(0xBF490FDBu);
    } else if (state() == 4) {
      x = std::bit_cast<f32>(0x4016CBE4u);
    }
    psp_store_float(reg(R_SP) + PD_ANGLES, x);
    psp_store_float(reg(R_SP) + PD_ANGLES + 4, y);
  }
tilt_build:
  psp_store_float(reg(R_SP) + PD_ANGLES + 4, psp_load_float(reg(R_SP) + PD_ANGLES + 4) + rad(yaw(reg(R_S4))));
  psp_store_float(reg(R_SP) + PD_ANGLES + 8, spin_rad());
  KIT_CALL_NOADDR_WITH(13, eboot::transform_matrix_compose, reg(R_SP) + PD_SCALE, reg(R_SP) + PD_ANGLES,
                       reg(R_S3) + MANAGED_SLOT_POSITION, SRT_TILTED, reg(R_SP) + PD_MATRIX);
  spin_turn(psp_load_float(reg(R_SP) + PD_ANGLES + 8));
  goto default_case;

  KIT_LABEL(0x09c7052c);  // state case: part 59
  set_case(59, 0xFF6FAFFF);
  CLASS0D_BILLBOARD(14, spin_rad());

  KIT_LABEL(0x09c70604);  // a fan of part 38 tilted 75 degrees either way, depth writes off, additive
  ge_emit(GE_DEPTH_WRITES_OFF);
  reg(R_S2) = BLEND_ADDITIVE;
  set_scale(piece_scale());
  set_case(38, STATE_BLUE);
  psp_store_float(reg(R_SP) + PD_ANGLES, std::bit_cast<f32>(0xBF060A92u));
  psp_store_float(reg(R_SP) + PD_ANGLES + 4, state() == 0 ? std::bit_cast<f32>(0xBFA78D36u) : std::bit_cast<f32>(0x3FA78D36u));
  goto tilt_build;

default_case:
  KIT_LABEL(0x09c707f8);  // s4 the object
  reg(R_V0) = psp_load_u32(reg(R_S4) + MANAGED_OBJECT_MODEL);
  KIT_LABEL(0x09c707fc);  // the tail: s0 the piece, s1 the part, s2 the blend, v0 the scale's record
  if (reg(R_S1) != NO_PART) {
    reg(R_A0) = reg(R_SP) + PD_MATRIX;
    reg(R_A1) = reg(R_V0) + 16;
    KIT_CALL_NOADDR(15, eboot::world_matrix_scaled_load);
  }
  ge_emit(GE_ALPHA_TEST_ANY);
  if (reg(R_S1) != NO_PART) {
    const u32 alpha = eboot::pulse::float_to_unsigned(psp_load_float(reg(R_S0) + MANAGED_OBJECT0D_PIECE_OPACITY) * 255.0f);
    const u32 kind = psp_load_u8(reg(R_S4) + MANAGED_OBJECT_VARIANT);
    reg(R_A0) = psp_load_u32(reg(R_S4) + MANAGED_OBJECT_MODEL);
    reg(R_A1) = psp_load_u32(reg(R_S4) + MANAGED_OBJECT_DRAW_RECORD);
    reg(R_A2) = reg(R_SP) + PD_MATRIX;
    reg(R_A3) = reg(R_S1);
    reg(R_T0) = reg(R_S2);
    if (kind == 1 || kind == 2) {
      reg(R_T1) = alpha;
      reg(R_V1) = 1;
    } else {
      psp_store_u8(reg(R_SP) + PD_COLOUR + 3, alpha);
      reg(R_T1) = psp_load_u32(reg(R_SP) + PD_COLOUR);
      reg(R_V1) = 0;
    }
  }
  if (reg(R_S1) != NO_PART) {
    if (reg(R_V1) != 0) {
      KIT_CALL_NOADDR(16, eboot::model_part_draw_alpha);
    } else {
      KIT_CALL_NOADDR(17, eboot::model_part_draw_tinted);
    }
  }
  ge_emit(GE_DEPTH_WRITES_ON);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09c70950 class0d_queue_pieces (virtual +20): a0 the object; the slot of every shown piece of
// the kind's count into layer 7. 16-byte frame: s0 (count) +0, s1 (index) +4, s2 (piece) +8, ra
// +12.
constexpr kit::frame_layout CLASS0D_QUEUE_PIECES_FRAME{16, {{R_S0, 0}, {R_S1, 4}, {R_S2, 8}, {R_RA, 12}}};
KIT_ENTRIES(class0d_queue_pieces, inner(0x09c70988), inner(0x09c709d4));
KIT_BODY(class0d_queue_pieces) {
  KIT_BEGIN(class0d_queue_pieces);
  KIT_FRAME_OPEN(CLASS0D_QUEUE_PIECES_FRAME);
  reg(R_S0) = kit::sext16(psp_load_u16(MANAGED_OBJECT_0D_PIECE_COUNTS + 2 * psp_load_u8(reg(R_A0) + MANAGED_OBJECT_VARIANT)));
  reg(R_S1) = 0;
  reg(R_S2) = piece_at(reg(R_A0), 0);
  KIT_LABEL(0x09c70988);  // piece s1 of s0 at s2
  while (kit::as_signed(reg(R_S1)) < kit::as_signed(reg(R_S0))) {
    {
      const u32 slot = psp_load_u32(reg(R_S2) + MANAGED_OBJECT0D_PIECE_SLOT);
      reg(R_A2) = slot != 0 && (psp_load_u32(slot + MANAGED_SLOT_FLAGS) & MANAGED_SLOT_HIDDEN) == 0 ? slot : 0;
    }
    if (reg(R_A2) != 0) {
      MANAGED_QUEUE_SLOT(1, QUEUE_LAYER, reg(R_A2));
    }
    reg(R_S1) += 1;
    reg(R_S2) += MANAGED_OBJECT0D_PIECE_SIZE;
  }
  KIT_LABEL(0x09c709d4);  // the return
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_sub
