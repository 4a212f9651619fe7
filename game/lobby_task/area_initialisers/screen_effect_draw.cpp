// The screen effect prop's draw: its fade instances, shown pop slots and falling pieces under a
// 50-degree projection of its own, each turned with the camera, then the render state and the
// camera's projection restored. Only with the CPU token.
#include "game/kit/prelude.h"

#include <bit>

#include "kit_gen/lobby_task.h"

#include "game/eboot/model_world/matrix.h"
#include "game/eboot/graphics_base/ge_list.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/model_instance.h"
#include "game_records/eboot/area_sub_record.h"
#include "game_records/eboot/camera.h"
#include "game_records/lobby_task/fade_instance_entry.h"
#include "game_records/lobby_task/fall_slot.h"
#include "game_records/lobby_task/globals.h"
#include "game_records/lobby_task/pop_slot.h"
#include "game_records/lobby_task/pop_slot_entry.h"
#include "game_records/lobby_task/screen_effect_prop.h"

namespace game::lobby_task {

namespace {

namespace mm = eboot::model_math;

constexpr u32 FADE_COUNT = 4;
constexpr u32 POP_COUNT = 12;
// The fall slots lie back to back in the record with the counter right behind the last one, so a
// larger count here would read the counter as a slot's state.
constexpr u32 FALL_COUNT = 20;
constexpr u32 FADE_PART = 45;
constexpr u32 FALL_PART = 44;
constexpr f32 FIELD_OF_VIEW = std::bit_cast<f32>(0x3F5F66F4u);  // 50 degrees
constexpr f32 TWO_PI = std::bit_cast<f32>(0x40C90FDBu);
constexpr u32 MATRIX = 64;  // the world matrix's frame slot

u32 camera() { return psp_load_u32(CAMERA_PTR); }
u32 model(u32 self) { return psp_load_u32(self + AREA_SUB_RECORD_MODEL); }
// Takes an address, not a value. The halfword is sign-extended before conversion, so a stored
// 0xFFFF becomes -1.0 and not 65535.0.
f32 s16f(u32 at) { return static_cast<f32>(kit::as_signed(kit::sext16(psp_load_u16(at)))); }
// Also takes an address: the halfword there is a signed whole number of degrees. It is divided by
// 360 before the multiplication, so 90 becomes 0.25 and then a quarter of TWO_PI.
f32 degrees(u32 at) { return s16f(at) / 360.0f * TWO_PI; }

// The projection load: 0x3E000000, then the 16 words at AT as GE float arguments.
void load_projection(u32 at) {
  // Sets the matrix write position to 0, so that the sixteen data words that follow fill the
  // matrix from its first element.
  ge_emit(0x3E000000);
  // A GE command has its number in the top byte and 24 bits of argument, so a float loses its
  // lowest 8 mantissa bits: 1.0, 0x3F800000, goes out as 0x3F3F8000.
  for (u32 n = 0; n < 16; ++n) ge_emit(0x3F000000 | (psp_load_u32(at + 4 * n) >> 8));
}
// The camera-to-world matrix whose 3 x 3 part is turned by T (T's axes in the camera's), at AT
// with its translation X, Y, Z.
void store_turned_camera(u32 at, const mm::mat4& t, f32 x, f32 y, f32 z) {
  const mm::mat4 w = mm::load(camera() + CAMERA_TO_WORLD);
  // Starting from a copy keeps the camera matrix's fourth column. The products below read W and
  // not M, because M's rows are overwritten while the loop runs.
  mm::mat4 m = w;
  // Row i of the result is T's row i expressed in the camera's axes, that is T times W. With an
  // identity camera the result is T itself.
  for (u32 i = 0; i < 3; ++i)
    for (u32 j = 0; j < 3; ++j) m.at(i, j) = t.at(i, 0) * w.at(0, j) + t.at(i, 1) * w.at(1, j) + t.at(i, 2) * w.at(2, j);
  // The translation is written as given, in world coordinates; the camera's turn does not apply to
  // it.
  m.at(3, 0) = x;
  m.at(3, 1) = y;
  m.at(3, 2) = z;
  mm::store(at, m);
}

}  // namespace

// The part PART of the record in s0 at alpha ALPHA and white in both colours.
#define SCREEN_EFFECT_WHITE(N, PART, ALPHA)                  \
  do {                                                       \
    kit::reg(R_A0) = model(kit::reg(R_S0));                  \
    kit::reg(R_A1) = (PART);                                 \
    kit::reg(R_A2) = (ALPHA);                                \
    KIT_CALL_NOADDR(N##0, eboot::model_part_alpha_set);      \
    kit::reg(R_A0) = model(kit::reg(R_S0));                  \
    kit::reg(R_A1) = (PART);                                 \
    kit::reg(R_A2) = 255;                                    \
    kit::reg(R_A3) = 255;                                    \
    kit::reg(R_T0) = 255;                                    \
    KIT_CALL_NOADDR(N##1, eboot::model_part_color_set);      \
    kit::reg(R_A0) = model(kit::reg(R_S0));                  \
    kit::reg(R_A1) = (PART);                                 \
    kit::reg(R_A2) = 255;                                    \
    kit::reg(R_A3) = 255;                                    \
    kit::reg(R_T0) = 255;                                    \
    KIT_CALL_NOADDR(N##2, eboot::model_part_color2_set);     \
  } while (0)

// 0x09af91c0 screen_effect_draw: a0 record. 144-byte frame: the projection +0, the world matrix
// +64, s0 (record) +128, s1 (the loops' index) +132, ra +136.
constexpr kit::frame_layout SCREEN_EFFECT_DRAW_FRAME{144, {{R_S0, 128}, {R_S1, 132}, {R_RA, 136}}};
KIT_ENTRIES(screen_effect_draw, inner(0x09af9538), inner(0x09af9834), inner(0x09af98ac), inner(0x09af9a5c));
// The record stays in s0 and the loop index in s1, and everything needed after a call is read
// again from those registers, the frame or the record. The C++ locals live in inner blocks that
// close before the next call, so none of them carries state from one labelled point to the next.
KIT_BODY(screen_effect_draw) {
  KIT_BEGIN(screen_effect_draw);
  KIT_FRAME_OPEN(SCREEN_EFFECT_DRAW_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  // The commands with top bytes DB and E7 set here, and DE set after the fade group, are each sent
  // once more at the end. The closing words are fixed values and not a saved copy of what was set
  // before the call.
  ge_emit(0xDBFF0006);
  ge_emit(0xE7000001);
  // matrix_perspective writes its sixteen words to the address in a1, here the start of the frame;
  // the angle, aspect, near and far values go in f12 to f15.
  kit::reg(R_A1) = kit::reg(R_SP);
  guest_regs.f[12] = FIELD_OF_VIEW;
  guest_regs.f[13] = psp_load_float(camera() + CAMERA_ASPECT);
  guest_regs.f[14] = psp_load_float(camera() + CAMERA_NEAR);
  guest_regs.f[15] = psp_load_float(camera() + CAMERA_FAR);
  KIT_CALL_NOADDR(1, eboot::matrix_perspective);
  load_projection(kit::reg(R_SP));
  // Only state 1 draws; any other value skips the group but still runs the state words after it.
  if (psp_load_u8(kit::reg(R_S0) + SCREEN_EFFECT_PROP_FADE_STATE) == 1) {
    kit::reg(R_S1) = 0;
    for (;;) {
      KIT_LABEL(0x09af9538);  // the fade instance loop
      if (kit::reg(R_S1) >= FADE_COUNT) break;
      {
        const u32 self = kit::reg(R_S0), t = FADE_INSTANCE_ENTRIES + FADE_INSTANCE_ENTRY_SIZE * kit::reg(R_S1);
        // The factors apply from left to right, so the part is stretched along its own axes first
        // and turned about x and then y afterwards. Putting the scale last would stretch the
        // turned shape instead.
        mm::mat4 l = mm::scale(17.5f, 10.0f, 1.0f);
        l = mm::mul(l, mm::rot_x(degrees(t + FADE_INSTANCE_ENTRY_TURN_X)));
        l = mm::mul(l, mm::rot_y(degrees(t + FADE_INSTANCE_ENTRY_TURN_Y)));
        l = mm::mul(l, mm::rot_z(0.0f));
        const u32 anchor = self + SCREEN_EFFECT_PROP_ANCHOR;
        // The entry's offsets are added along the world axes, and z lies 1000 below the anchor's.
        // An anchor of (100, 200, 300) with offsets 1 and -1 gives (101, 199, -700).
        store_turned_camera(kit::reg(R_SP) + MATRIX, l, psp_load_float(anchor) + s16f(t + FADE_INSTANCE_ENTRY_DX),
                            psp_load_float(anchor + 4) + s16f(t + FADE_INSTANCE_ENTRY_DY), psp_load_float(anchor + 8) - 1000.0f);
      }
      // The frame has a single matrix slot that each instance overwrites, so it has to be loaded
      // before the next one is built.
      KIT_CALL_NOADDR_WITH(2, eboot::world_matrix_scaled_load, kit::reg(R_SP) + MATRIX,
                           model(kit::reg(R_S0)) + MODEL_INSTANCE_SCALE);
      kit::reg(R_A0) = model(kit::reg(R_S0));
      kit::reg(R_A1) = FADE_PART;
      kit::reg(R_A2) = 2;
      KIT_CALL_NOADDR(3, eboot::model_set_word4);
      // The alpha is truncated, not rounded: 0.5 times 255 is 127.5 and is passed as 127. The 4 is
      // pasted before 0, 1 and 2, giving the call numbers 40 to 42.
      SCREEN_EFFECT_WHITE(4, FADE_PART, kit::trunc_w(psp_load_float(kit::reg(R_S0) + SCREEN_EFFECT_PROP_FADE_ALPHA) * 255.0f));
      // The shift drops the low byte as in the projection load, so the words sent are 0x4A3F7D70
      // and 0x4B3F7D70. They are sent again for each instance, ahead of its draw.
      ge_emit(0x4A000000 | (0x3F7D70A4u >> 8));
      ge_emit(0x4B000000 | (0x3F7D70A4u >> 8));
      KIT_CALL_NOADDR_WITH(5, eboot::model_draw, model(kit::reg(R_S0)), 0,
                           psp_load_u32(kit::reg(R_S0) + AREA_SUB_RECORD_SET_RECORD), FADE_PART & 0xFF);
      kit::reg(R_S1) = kit::add(kit::reg(R_S1), 1);
    }
  }
  KIT_LABEL(0x09af9834);  // after the fade group
  // These three words are sent whether or not the fade group was drawn. The first two replace the
  // values the fade instances left behind, so the pop and fall pieces do not inherit them.
  ge_emit(0x4A3F8000);
  ge_emit(0x4B3F8000);
  ge_emit(0xDE000001);
  kit::reg(R_S1) = 0;
  for (;;) {
    KIT_LABEL(0x09af98ac);  // the pop slot loop
    if (kit::reg(R_S1) >= POP_COUNT) break;
    if (psp_load_u8(kit::reg(R_S0) + SCREEN_EFFECT_PROP_POP_SLOTS + POP_SLOT_SIZE * kit::reg(R_S1) + POP_SLOT_STATE) == 1) {
      {
        const u32 p = kit::reg(R_S0) + SCREEN_EFFECT_PROP_POP_SLOTS + POP_SLOT_SIZE * kit::reg(R_S1);
        const f32 s = psp_load_float(p + POP_SLOT_SCALE);
        // The turn is about the piece's own z axis before the camera's axes are applied, so a pop
        // piece spins in the plane facing the camera.
        const mm::mat4 r = mm::mul(mm::scale(s, s, s), mm::rot_z(psp_load_float(p + POP_SLOT_ANGLE)));
        store_turned_camera(kit::reg(R_SP) + MATRIX, r, psp_load_float(p + POP_SLOT_POSITION), psp_load_float(p + POP_SLOT_POSITION + 4),
                            psp_load_float(p + POP_SLOT_POSITION + 8));
      }
      KIT_CALL_NOADDR_WITH(6, eboot::world_matrix_scaled_load, kit::reg(R_SP) + MATRIX,
                           model(kit::reg(R_S0)) + MODEL_INSTANCE_SCALE);
      // The entry table runs parallel to the slots and is read with the same index. The setters
      // receive the whole halfword while the draw below receives its low byte: an entry of 0x123
      // is coloured as 0x123 and drawn as 0x23.
      SCREEN_EFFECT_WHITE(7, psp_load_u16(POP_SLOT_ENTRIES + POP_SLOT_ENTRY_SIZE * kit::reg(R_S1) + POP_SLOT_ENTRY_PART), 255);
      KIT_CALL_NOADDR_WITH(8, eboot::model_draw, model(kit::reg(R_S0)), 0,
                           psp_load_u32(kit::reg(R_S0) + AREA_SUB_RECORD_SET_RECORD),
                           psp_load_u16(POP_SLOT_ENTRIES + POP_SLOT_ENTRY_SIZE * kit::reg(R_S1) + POP_SLOT_ENTRY_PART) &
                               0xFF);
    }
    kit::reg(R_S1) = kit::add(kit::reg(R_S1), 1);
  }
  kit::reg(R_S1) = 0;
  for (;;) {
    KIT_LABEL(0x09af9a5c);  // the fall slot loop
    if (kit::reg(R_S1) >= FALL_COUNT) break;
    if (psp_load_u8(kit::reg(R_S0) + SCREEN_EFFECT_PROP_FALL_SLOTS + FALL_SLOT_SIZE * kit::reg(R_S1) + FALL_SLOT_STATE) == 1) {
      {
        const u32 q = kit::reg(R_S0) + SCREEN_EFFECT_PROP_FALL_SLOTS + FALL_SLOT_SIZE * kit::reg(R_S1);
        // The order differs from the pop slots: the turn is multiplied in after the camera matrix,
        // so it is about the world's z axis. It also acts on the camera's translation, which is
        // why the position is written afterwards.
        mm::mat4 m = mm::mul(mm::load(camera() + CAMERA_TO_WORLD), mm::rot_z(psp_load_float(q + FALL_SLOT_ANGLE)));
        for (u32 j = 0; j < 3; ++j) m.at(3, j) = psp_load_float(q + FALL_SLOT_POSITION + 4 * j);
        mm::store(kit::reg(R_SP) + MATRIX, m);
      }
      KIT_CALL_NOADDR_WITH(9, eboot::world_matrix_scaled_load, kit::reg(R_SP) + MATRIX,
                           model(kit::reg(R_S0)) + MODEL_INSTANCE_SCALE);
      // The 1 expands to call numbers 10, 11 and 12, which is why the draw below is 13.
      SCREEN_EFFECT_WHITE(1, FALL_PART, 255);
      KIT_CALL_NOADDR_WITH(13, eboot::model_draw, model(kit::reg(R_S0)), 0,
                           psp_load_u32(kit::reg(R_S0) + AREA_SUB_RECORD_SET_RECORD), FALL_PART & 0xFF);
    }
    kit::reg(R_S1) = kit::add(kit::reg(R_S1), 1);
  }
  ge_emit(0xE7000000);
  ge_emit(0xDE000005);
  ge_emit(0xDBFF8007);
  // The camera's own projection is already stored as sixteen words, so it is loaded directly
  // without another matrix_perspective call. Without this, later drawing would keep the 50-degree
  // projection.
  load_projection(camera() + CAMERA_PROJECTION);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::lobby_task
