// What a village character holds or shows beside its body, drawn after its own parts: the area-17
// prop, character 27's props and the held effect of area 46 (kind 2), the line with its end piece,
// the hand prop and the carried props of kind 3. One guest routine with a 1,072-byte frame
// (s2 = the character) whose branch targets are entries of their own; every path leaves through
// the routine's epilogue.
// Guest thread of the lobby task only (inside the character's draw).
#include "game/kit/prelude.h"

#include "kit_gen/lobby_task.h"

#include <bit>

#include "game/eboot/model_world/matrix.h"
#include "game/eboot/system_services/vfpu_inline.h"
#include "game/kit/split_frame_close.h"
#include "game_records/eboot/area_object.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/lobby_character.h"
#include "game_records/game_sub/globals.h"
#include "game_records/game_sub/object_manager.h"
#include "game_records/lobby_task/lobby_scene_state.h"
#include "game_records/lobby_task/globals.h"

namespace game::lobby_task {
namespace {

namespace mm = eboot::model_math;
u32 bits(f32 x) { return std::bit_cast<u32>(x); }
f32 from_bits(u32 x) { return std::bit_cast<f32>(x); }

// The frame: f20..f22 at +12..+20, s0..s7 at +28..+56, ra at +60.
constexpr u32 FRAME = 1072;
constexpr u32 RA_SLOT = 60;
constexpr u32 RELEASE_POSITION = 64;
constexpr u32 LINE_START = 80;      // P2
constexpr u32 LINE_END = 96;        // P1
constexpr u32 LINE_MATRIX = 112;    // translation row at +160
constexpr u32 PROP_SCALE = 176;
constexpr u32 PROP_OFFSET = 192;    // also the carried prop's shift
constexpr u32 PROP_ANGLES = 208;    // also the zero vector of the carried prop
constexpr u32 TURNED_HEADING = 212;
constexpr u32 PROP_MATRIX = 224;    // translation row at +272
constexpr u32 AREA17_MATRIX = 288;
constexpr u32 AREA17_SCALE = 352;
constexpr u32 AREA17_OFFSET = 368;
constexpr u32 AREA17_ANGLES = 384;
constexpr u32 EFFECT_MATRIX = 400;  // translation row at +448
constexpr u32 EFFECT_SPAWN = 464;
constexpr u32 EFFECT_DRAW = 480;
constexpr u32 CHAR27_SPAWN = 496;
constexpr u32 CHAR27_SCALE = 512;
constexpr u32 CHAR27_OFFSET = 528;
constexpr u32 CHAR27_ANGLES = 544;
constexpr u32 CHAR27_MATRIX = 560;
constexpr u32 EFFECT_ANGLES = 636;  // about Z, Y, X

constexpr u32 GE_LIGHTING_OFF = 0x17000000;
constexpr u32 GE_LIGHTING_ON = 0x17000001;
constexpr u32 NO_PART = 0xFFFFFFFF;

constexpr u32 KIND_2 = 2, KIND_3 = 3;
constexpr u32 AREA_17 = 17, AREA_46 = 46;
constexpr u32 CHARACTER_27 = 27;

constexpr u32 EFFECT_PART = 55;
constexpr u32 FIRST_CASE_SCENE = 84, CASE_SCENES = 9;
constexpr u32 RELEASE_SCENE = 92, RELEASE_SCENE_B = 88, RELEASE_SCENE_C = 89;
constexpr u32 EFFECT_SHOWN = 0, EFFECT_RELEASE = 1, EFFECT_DONE = 2;

constexpr u32 CHAR27_PROP_PART = 16;
constexpr u32 HAND_PROP_SCALE = 0x3F555555;  // 0.8333333
constexpr u32 LINE_PART = 60;

void ge_word(u32 word) {
  const u32 cursor = psp_load_u32(GE_LIST_CURSOR_PTR);
  psp_store_u32(cursor, word);
  psp_store_u32(GE_LIST_CURSOR_PTR, cursor + 4);
}

void vector4(u32 at, f32 x, f32 y, f32 z, f32 w = 0.0f) {
  psp_store_float(at, x);
  psp_store_float(at + 4, y);
  psp_store_float(at + 8, z);
  psp_store_float(at + 12, w);
}
void vector4_bits(u32 at, u32 x, u32 y, u32 z) {
  psp_store_u32(at, x);
  psp_store_u32(at + 4, y);
  psp_store_u32(at + 8, z);
  psp_store_u32(at + 12, 0);
}
f32 sp_float(u32 offset) { return psp_load_float(reg(R_SP) + offset); }
void sp_add(u32 offset, f32 value) { psp_store_float(reg(R_SP) + offset, sp_float(offset) + value); }

u32 area_object() { return psp_load_u32(psp_load_u32(AREA_MANAGER_PTR)); }
u32 effect_model() { return psp_load_u32(OBJECT_MANAGER_PTR) + OBJECT_MANAGER_SET1_MODELS; }
u32 effect_record() { return psp_load_u32(OBJECT_MANAGER_PTR) + OBJECT_MANAGER_SET1_DRAWS; }
u32 scene_number() { return psp_load_u16(psp_load_u32(LOBBY_DRAW_KIND_SOURCE_PTR) + LOBBY_SCENE_STATE_SCENE); }
u32 motion_code(u32 character) { return psp_load_u16(character + LOBBY_CHARACTER_MOTION_CODE); }

// A heading of 65,536 units to the turn in radians, in the guest's order of operations.
f32 heading_radians(u32 heading) {
  return 360.0f * static_cast<f32>(kit::as_signed(heading)) / 65536.0f / 360.0f * 6.2831855f;
}

// (x, y, z) turned about Y by a: (x cos a + z sin a, y, z cos a - x sin a).
void turn_y(f32 a, f32& x, f32& z) {
  const f32 c = mm::cos(a), s = mm::sin(a);
  const f32 nx = x * c + z * s;
  const f32 nz = z * c - x * s;
  x = nx;
  z = nz;
}

}  // namespace

// Arguments of the calls the pieces share.
#define FRAME_TEST(N, FRAME_NUMBER)                                   \
  reg(R_A0) = reg(R_S2) + LOBBY_CHARACTER_ANIMATOR;                   \
  reg(R_A1) = 0;                                                      \
  freg(12) = (FRAME_NUMBER);                                          \
  KIT_CALL_NOADDR(N, eboot::animation_frame_reached_test)

#define AREA_PROP(N, MATRIX, PART)                                                           \
  KIT_CALL_NOADDR_WITH(N##1, eboot::world_matrix_scale_load, reg(R_SP) + (MATRIX),           \
                       area_object() + AREA_OBJECT_SECOND_MODEL + 16);                       \
  KIT_CALL_NOADDR_WITH(N##2, eboot::model_draw, area_object() + AREA_OBJECT_SECOND_MODEL, 0, \
                       area_object() + AREA_OBJECT_DRAW_RECORD, PART)

// One colour word of the end piece's row into the material record of the index byte at v0.
static void line_end_colour_copy(u32 colour_word, u32 index_byte) {
  const u32 record = kit::add(psp_load_u32(reg(R_S3) + 8), kit::mul(psp_load_u8(index_byte), 16));
  psp_store_u32(record, psp_load_u32(colour_word));
}

namespace {

// A carried prop's frames: the release frame with its kind and offset, then the offset frames,
// highest first; below the last one the prop is gone and the released flag cleared.
struct CarryRow {
  u32 motion, release_kind;
  f32 release_frame;
  f32 release[3];
  u32 offsets;
  f32 frame[4];
  f32 offset[4][3];
};
constexpr CarryRow CARRY_ROWS[] = {
    {1018, 1, 71.0f, {-8, 21, -16}, 3, {24, 17, 13, 0}, {{-8, 21, -16}, {17, 43, -15}, {28, 6, -15}, {}}},
    {1019, 2, 75.0f, {-7, 13, -12}, 3, {28, 17, 10, 0}, {{-7, 13, -12}, {13, 33, -16}, {20, 0, -14}, {}}},
    {1020, 3, 76.0f, {-17, 21, 2}, 4, {48, 24, 17, 13}, {{-17, 21, 2}, {-16, 22, -4}, {18, 35, -6}, {29, 5, 0}}},
};
const CarryRow& carry_row(u32 motion) {
  for (const CarryRow& row : CARRY_ROWS) {
    if (row.motion == motion) return row;
  }
  return CARRY_ROWS[2];  // the dispatch enters with 1018..1020 only
}
constexpr u32 CARRY_JOINT = 9;

}  // namespace

// 0x09ab8780 lobby_character_draw_attachments: a0 = the character. The entry, the kind dispatch,
// character 27's props and the held effect up to its scene case.
constexpr kit::frame_layout DRAW_ATTACHMENTS_FRAME{
    FRAME, {{R_RA, RA_SLOT}, {R_S7, 56}, {R_S6, 52}, {R_S5, 48}, {R_S4, 44}, {R_S3, 40}, {R_S2, 36}, {R_S1, 32},
            {R_S0, 28}, {kit::float_reg(22), 20}, {kit::float_reg(21), 16}, {kit::float_reg(20), 12}}};
KIT_ENTRIES(lobby_character_draw_attachments, inner(0x09ab8c04), inner(0x09ab8c2c), inner(0x09ab8c68),
            inner(0x09ab8ca0), inner(0x09ab8ce8), inner(0x09ab8cec), inner(0x09ab8d1c), inner(0x09ab8e00),
            inner(0x09ab8e48), inner(0x09ab8e4c), inner(0x09ab9024), inner(0x09ab91c0), inner(0x09ab97ac),
            inner(0x09ab9880), inner(0x09ab9884), inner(0x09ab98a8), inner(0x09ab98d4), inner(0x09ab98d8),
            inner(0x09ab9914), inner(0x09ab99d4), inner(0x09ab99d8), inner(0x09aba108), inner(0x09aba180),
            inner(0x09aba184), inner(0x09aba208), inner(0x09aba20c));
KIT_BODY(lobby_character_draw_attachments) {
  KIT_BEGIN(lobby_character_draw_attachments);
  KIT_FRAME_OPEN(DRAW_ATTACHMENTS_FRAME);
  reg(R_S2) = reg(R_A0);
  reg(R_V0) = psp_load_u8(reg(R_S2) + LOBBY_CHARACTER_KIND);
  if (reg(R_V0) == KIND_3) goto kind3_attachments;
  if (reg(R_V0) != KIND_2) goto at_epilogue;
  reg(R_A0) = psp_load_u16(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_AREA_ID);
  if (reg(R_A0) != AREA_46) {
    reg(R_V1) = AREA_17;
    goto area17_prop_draw;
  }
  if (psp_load_u8(reg(R_S2) + LOBBY_CHARACTER_LABEL_KIND) == CHARACTER_27) {
    ge_word(GE_LIGHTING_OFF);
    reg(R_S0) = CHAR27_PROP_PART;
    reg(R_V1) = motion_code(reg(R_S2));
    if (reg(R_V1) == 1027 || reg(R_V1) == 1028) {  // the prop in the hand
      vector4_bits(reg(R_SP) + CHAR27_SCALE, HAND_PROP_SCALE, HAND_PROP_SCALE, HAND_PROP_SCALE);
      vector4(reg(R_SP) + CHAR27_OFFSET, 0.0f, 0.0f, 0.0f);
      vector4(reg(R_SP) + CHAR27_ANGLES, 0.0f, 0.0f, 0.0f);
      KIT_CALL_NOADDR_WITH(1, eboot::actor_joint_offset_apply, reg(R_S2), reg(R_SP) + (CHAR27_MATRIX), 11,
                           reg(R_SP) + (CHAR27_OFFSET), reg(R_SP) + (CHAR27_ANGLES), reg(R_SP) + (CHAR27_SCALE));
      AREA_PROP(2, CHAR27_MATRIX, reg(R_S0));
      goto char27_done;
    }
    if (reg(R_V1) != 1026 && reg(R_V1) != 1011 && reg(R_V1) != 1085 && reg(R_V1) != 1025) {
      reg(R_S1) = psp_load_u8(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_PROP_STAGE);
      if (reg(R_S1) >= 1 && reg(R_S1) <= 3) {
        mm::store(reg(R_SP) + CHAR27_MATRIX, mm::identity());
        AREA_PROP(3, CHAR27_MATRIX, kit::add(35, reg(R_S1)));
        if (reg(R_S1) == 3 && (psp_load_u16(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_FRAME_COUNTER) & 0x1F) == 0) {
          for (u32 i = 0; i < 16; i += 4) {
            psp_store_u32(reg(R_SP) + CHAR27_SPAWN + i, psp_load_u32(CHAR27_SPAWN_POINT + i));
          }
          reg(R_A0) = reg(R_SP) + CHAR27_SPAWN;
          reg(R_A1) = 2;
          freg(12) = 3.0f;
          KIT_CALL_NOADDR(4, game_sub::spawn_class06_kind_at_position);
        }
      }
    }
    {  // the placed prop
      mm::mat4 placed = mm::rot_y(from_bits(0x40317E35));  // 2.7733281
      placed.at(3, 0) = 10546.0f;
      placed.at(3, 1) = -29.0f;
      placed.at(3, 2) = 10498.0f;
      mm::store(reg(R_SP) + CHAR27_MATRIX, placed);
    }
    AREA_PROP(5, CHAR27_MATRIX, reg(R_S0));
  char27_done:
    ge_word(GE_LIGHTING_ON);
    goto at_return;
  }
  // The held effect of the other area-46 characters.
  reg(R_V1) = motion_code(reg(R_S2));
  if (reg(R_V1) != 1016) {
    if (reg(R_V1) != 1036) goto at_return;
    FRAME_TEST(6, 62.0f);
    if (reg(R_V0) == 0) goto at_return;
  }
  if (psp_load_u8(reg(R_S2) + LOBBY_CHARACTER_ACTION_STEP_3) >= EFFECT_DONE) {
    goto at_return;
  }
  freg(21) = 0.0f;
  reg(R_S1) = 0xC000;
  reg(R_S0) = 0;
  freg(22) = 1.0f;
  freg(20) = 1.0f;
  reg(R_S7) = EFFECT_PART;
  reg(R_A0) = reg(R_S2);
  reg(R_A1) = reg(R_SP) + EFFECT_DRAW;
  reg(R_A2) = 6;
  KIT_CALL_NOADDR(7, eboot::model_joint_position_get);
  reg(R_A0) = reg(R_S2);
  reg(R_A1) = reg(R_SP) + EFFECT_SPAWN;
  reg(R_A2) = 9;
  KIT_CALL_NOADDR(8, eboot::model_joint_position_get);
  freg(3) = 0.5f;
  for (u32 i = 0; i < 16; i += 4) {
    const f32 mid = (sp_float(EFFECT_DRAW + i) + sp_float(EFFECT_SPAWN + i)) * freg(3);
    psp_store_float(reg(R_SP) + EFFECT_DRAW + i, mid);
    psp_store_float(reg(R_SP) + EFFECT_SPAWN + i, mid);
  }
  reg(R_V1) = kit::sub(scene_number(), FIRST_CASE_SCENE);
  if (reg(R_V1) < CASE_SCENES) KIT_JUMP(psp_load_u32(HELD_EFFECT_CASES + 4 * reg(R_V1)));
  goto held_effect_raise_100_default;

  // The scene cases of the held effect: draw height, spawn height, angles and scales.
  // 0x09ab8c04 held_effect_raise_25
  KIT_LABEL(0x09ab8c04);  // held_effect_raise_25
  sp_add(EFFECT_DRAW + 4, 25.0f);
  sp_add(EFFECT_SPAWN + 4, 25.0f);
  freg(20) = freg(3);
  goto held_effect_update;

  // held_effect_raise_15_turned
  KIT_LABEL(0x09ab8c2c);  // held_effect_raise_15_turned
  sp_add(EFFECT_DRAW + 4, 15.0f);
  sp_add(EFFECT_SPAWN + 4, 15.0f);
  reg(R_S1) = 0x8000;
  reg(R_S0) = 0x4000;
  freg(21) = from_bits(0xBFC90FDB);  // -pi/2
  goto held_effect_update;

  // held_effect_raise_70_large
  KIT_LABEL(0x09ab8c68);  // held_effect_raise_70_large
  freg(22) = 3.0f;
  sp_add(EFFECT_DRAW + 4, 70.0f);
  sp_add(EFFECT_SPAWN + 4, 120.0f);
  freg(20) = freg(3);
  goto held_effect_update;

  // held_effect_raise_60_turned_large
  KIT_LABEL(0x09ab8ca0);  // held_effect_raise_60_turned_large
  freg(22) = 3.0f;
  sp_add(EFFECT_DRAW + 4, 60.0f);
  sp_add(EFFECT_SPAWN + 4, 60.0f);
  reg(R_S1) = 0x5555;
  reg(R_S0) = 0x4000;
  freg(21) = from_bits(0xBF060A92);  // -pi/6
  freg(20) = 2.0f;
  goto held_effect_update;

  // held_effect_raise_100_default: the scenes outside the case table.
held_effect_raise_100_default:
  KIT_LABEL(0x09ab8ce8);  // held_effect_raise_100_default
  reg(R_V0) = bits(4.5f);

  // held_effect_raise_100: v0 = the float bits of the draw scale.
  KIT_LABEL(0x09ab8cec);  // held_effect_raise_100
  freg(22) = from_bits(reg(R_V0));
  sp_add(EFFECT_DRAW + 4, 100.0f);
  sp_add(EFFECT_SPAWN + 4, 170.0f);
  freg(20) = freg(3);

  // held_effect_update: motion 1036 draws 10 lower between its frames 62 and 120; then
  // the effect part's material switches (s5 = the effect model, s6 = its drawing record, s3 = the
  // material count).
held_effect_update:
  KIT_LABEL(0x09ab8d1c);  // held_effect_update
  if (motion_code(reg(R_S2)) == 1036) {
    FRAME_TEST(701, 62.0f);
    if (reg(R_V0) != 0) {
      FRAME_TEST(702, 120.0f);
      if (reg(R_V0) == 0) sp_add(EFFECT_DRAW + 4, -10.0f);
    }
  }
  reg(R_S5) = effect_model();
  reg(R_S6) = effect_record();
  reg(R_A0) = psp_load_u32(reg(R_S5));
  reg(R_A1) = reg(R_S7);
  KIT_CALL_NOADDR(703, eboot::model_part_material_count);
  reg(R_S3) = reg(R_V0);
  if (kit::as_signed(reg(R_S3)) < 2) goto held_effect_draw_entry;
  reg(R_A0) = psp_load_u32(reg(R_S5));
  reg(R_A1) = reg(R_S7);
  reg(R_A2) = 0;
  KIT_CALL_NOADDR(704, eboot::model_part_material_list);
  reg(R_T1) = 0;
  reg(R_T0) = psp_load_u8(reg(R_V0));
  reg(R_A1) = 255;
  reg(R_A2) = RELEASE_SCENE;
  reg(R_A3) = 2;
  reg(R_V1) = LOBBY_DRAW_KIND_SOURCE_PTR & 0xFFFF0000;

  // held_effect_material_visibility_step: v0 = the index byte of position t1, t0 = that
  // index; the first material shown, the third too in scene 92, the others hidden.
  KIT_LABEL(0x09ab8e00);  // held_effect_material_visibility_step
  for (;;) {
    const u32 record = kit::add(psp_load_u32(reg(R_S5) + 8), kit::mul(reg(R_T0), 16));
    // v1 = the high half of the lobby globals, the scene object's pointer word among them
    const u32 scene = psp_load_u16(psp_load_u32(reg(R_V1) + (LOBBY_DRAW_KIND_SOURCE_PTR & 0xFFFF)) +
                                   LOBBY_SCENE_STATE_SCENE);
    const bool shown = reg(R_T1) == 0 || (reg(R_T1) == reg(R_A3) && scene == reg(R_A2));
    psp_store_u8(record + 3, shown ? reg(R_A1) : 0);
    reg(R_T1) = kit::add(reg(R_T1), 1);
    reg(R_V0) = kit::add(reg(R_V0), 1);
    if (!kit::slt(reg(R_T1), reg(R_S3))) break;
    reg(R_T0) = psp_load_u8(reg(R_V0));
  }

  // held_effect_draw_entry
held_effect_draw_entry:
  KIT_LABEL(0x09ab8e48);  // held_effect_draw_entry
  reg(R_A0) = reg(R_SP) + EFFECT_MATRIX;

  // held_effect_draw: a0 = sp + 400. The effect scaled by f22, turned about Z by f21 at
  // the draw point; its release spawn (state 1) and the class-0x02 spawn at the spawn point.
  KIT_LABEL(0x09ab8e4c);  // held_effect_draw
  {
    psp_store_float(reg(R_SP) + EFFECT_ANGLES, freg(21));
    psp_store_float(reg(R_SP) + EFFECT_ANGLES + 4, 0.0f);
    psp_store_float(reg(R_SP) + EFFECT_ANGLES + 8, 0.0f);
    mm::mat4 m = mm::scale(freg(22), freg(22), freg(22));
    m = mm::rotate3(m, mm::rot_x(sp_float(EFFECT_ANGLES + 8)));
    m = mm::rotate3(m, mm::rot_y(sp_float(EFFECT_ANGLES + 4)));
    m = mm::rotate3(m, mm::rot_z(sp_float(EFFECT_ANGLES)));
    m.at(3, 0) = sp_float(EFFECT_DRAW);
    m.at(3, 1) = sp_float(EFFECT_DRAW + 4);
    m.at(3, 2) = sp_float(EFFECT_DRAW + 8);
    mm::store(reg(R_A0), m);
  }
  KIT_CALL_NOADDR_WITH(1001, eboot::world_matrix_scale_load, reg(R_SP) + EFFECT_MATRIX, reg(R_S5) + 16);
  KIT_CALL_NOADDR_WITH(1002, eboot::model_draw, reg(R_S5), 0, reg(R_S6), reg(R_S7));
  if (psp_load_u8(reg(R_S2) + LOBBY_CHARACTER_ACTION_STEP_3) == EFFECT_RELEASE) {
    reg(R_V1) = scene_number();
    if (reg(R_V1) == RELEASE_SCENE || reg(R_V1) == RELEASE_SCENE_B || reg(R_V1) == RELEASE_SCENE_C) {
      reg(R_A0) = reg(R_V1) == RELEASE_SCENE ? 1 : 0;
      reg(R_A1) = reg(R_SP) + EFFECT_DRAW;
      reg(R_A2) = reg(R_SP) + EFFECT_MATRIX;
      reg(R_A3) = reg(R_S2);
      reg(R_T0) = kit::sext16(psp_load_u16(reg(R_S2) + LOBBY_CHARACTER_RELEASE_VALUE));
      KIT_CALL_NOADDR(1003, spawn_class2e_toward_target);
    }
    psp_store_u8(reg(R_S2) + LOBBY_CHARACTER_ACTION_STEP_3, EFFECT_DONE);
  }
  reg(R_A0) = reg(R_S1);
  reg(R_A1) = reg(R_S0);
  reg(R_A2) = 2;
  reg(R_A3) = reg(R_SP) + EFFECT_SPAWN;
  freg(12) = freg(20);
  KIT_CALL_NOADDR(1004, game_sub::spawn_class02_at_position_random);
  goto at_return;

  // area17_prop_draw: a0 = the area id, v1 = 17. Part 70 at joint 6 from frame 48 of
  // motion 1092.
area17_prop_draw:
  KIT_LABEL(0x09ab9024);  // area17_prop_draw
  if (reg(R_A0) != reg(R_V1) || motion_code(reg(R_S2)) != 1092) {
    goto at_return;
  }
  FRAME_TEST(1101, 48.0f);
  if (reg(R_V0) == 0) goto at_return;
  ge_word(GE_LIGHTING_OFF);
  vector4(reg(R_SP) + AREA17_OFFSET, 17.0f, 0.9f, 22.0f);
  vector4_bits(reg(R_SP) + AREA17_ANGLES, 0x3EBBA866, 0x3E32B8C3, 0x3FAE40F1);  // 21, 10, 78 degrees
  vector4(reg(R_SP) + AREA17_SCALE, 1.0f, 1.0f, 1.0f);
  KIT_CALL_NOADDR_WITH(1102, eboot::actor_joint_offset_apply, reg(R_S2), reg(R_SP) + (AREA17_MATRIX), 6,
                       reg(R_SP) + (AREA17_OFFSET), reg(R_SP) + (AREA17_ANGLES), reg(R_SP) + (AREA17_SCALE));
  AREA_PROP(1103, AREA17_MATRIX, 70);
  ge_word(GE_LIGHTING_ON);
  goto at_return;

  // lobby_character_kind3_attachments: the kind-3 dispatch by the layer-0 motion, and
  // the line of motion 1089 up to its end piece's colours. s3 = the effect model, s1 = its drawing
  // record, s0 = the end piece, then s2 = the colour row and s4 = the end piece's material count.
kind3_attachments:
  KIT_LABEL(0x09ab91c0);  // lobby_character_kind3_attachments
  reg(R_A1) = motion_code(reg(R_S2));
  reg(R_S3) = NO_PART;
  if (reg(R_A1) == 1086) goto kind3_prop_frame_window;
  if (reg(R_A1) == 1020) {
    reg(R_A0) = psp_load_u8(reg(R_S2) + LOBBY_CHARACTER_ACTION_STEP_2);
    goto kind3_prop_by_state;
  }
  if (reg(R_A1) == 1018 || reg(R_A1) == 1019) goto kind3_prop_by_state_entry;
  if (reg(R_A1) == 1068) {
    reg(R_A0) = reg(R_S2);
    reg(R_V0) = bits(1.0f);
    goto joint11_prop_matrix;
  }
  if (reg(R_A1) != 1089) {
    reg(R_V1) = NO_PART;
    goto attachments_prop_draw;
  }
  {
    const u32 c = reg(R_S2);
    const f32 alpha = heading_radians(psp_load_u32(c + LOBBY_CHARACTER_HEADING));
    const f32 beta = heading_radians(kit::add(psp_load_u32(c + LOBBY_CHARACTER_HEADING), 0xC000));
    psp_store_float(reg(R_SP) + TURNED_HEADING, beta);
    f32 rx = -22.5f, rz = 100.0f;
    turn_y(alpha, rx, rz);
    const f32 p1x = psp_load_float(c + LOBBY_CHARACTER_POSITION) + rx;
    const f32 p1y = psp_load_float(c + LOBBY_CHARACTER_POSITION + 4) + 75.0f;
    const f32 p1z = psp_load_float(c + LOBBY_CHARACTER_POSITION + 8) + rz;
    vector4(reg(R_SP) + LINE_END, p1x, p1y, p1z);
    f32 sx = -55.0f, sz = 0.0f;
    turn_y(beta, sx, sz);
    vector4(reg(R_SP) + LINE_START, p1x + sx, p1y + 0.0f, p1z + sz);
  }
  reg(R_A0) = reg(R_S2);
  reg(R_A1) = 6;
  KIT_CALL_NOADDR(1201, eboot::actor_joint_plus208);
  {
    for (u32 i = 0; i < 64; i += 4) psp_store_u32(reg(R_SP) + LINE_MATRIX + i, psp_load_u32(reg(R_V0) + i));
    const mm::mat4 j = mm::load(reg(R_SP) + LINE_MATRIX);
    const f32 beta = sp_float(TURNED_HEADING);
    const f32 qx = 0.0f * j.at(0, 0) + 0.0f * j.at(1, 0) + 10.0f * j.at(2, 0) + j.at(3, 0);
    const f32 qy = 0.0f * j.at(0, 1) + 0.0f * j.at(1, 1) + 10.0f * j.at(2, 1) + j.at(3, 1);
    const f32 qz = 0.0f * j.at(0, 2) + 0.0f * j.at(1, 2) + 10.0f * j.at(2, 2) + j.at(3, 2);
    f32 dx = qx - sp_float(LINE_START), dz = qz - sp_float(LINE_START + 8);
    const f32 dy = qy - sp_float(LINE_START + 4);
    turn_y(-beta, dx, dz);
    const f32 tilt = eboot::vfpu_inline::atan2(dz, dy);
    mm::mat4 m = mm::rotate3(mm::identity(), mm::rot_x(tilt));
    m = mm::rotate3(m, mm::rot_y(beta));
    m.at(3, 0) = sp_float(LINE_START);
    m.at(3, 1) = sp_float(LINE_START + 4);
    m.at(3, 2) = sp_float(LINE_START + 8);
    mm::store(reg(R_SP) + LINE_MATRIX, m);
  }
  reg(R_S3) = effect_model();
  reg(R_S1) = effect_record();
  reg(R_A0) = reg(R_S3);
  reg(R_A1) = LINE_PART;
  reg(R_A2) = 114;
  reg(R_A3) = 113;
  reg(R_T0) = 98;
  KIT_CALL_NOADDR(1202, eboot::model_part_color2_set);
  KIT_CALL_NOADDR_WITH(1203, eboot::world_matrix_scale_load, reg(R_SP) + LINE_MATRIX, reg(R_S3) + 16);
  KIT_CALL_NOADDR_WITH(1204, eboot::model_draw, reg(R_S3), 0, reg(R_S1), LINE_PART);
  reg(R_S0) = 19;
  if (psp_load_u8(reg(R_S2) + LOBBY_CHARACTER_VARIANT_SWITCH) != 2) {
    KIT_CALL_NOADDR(1205, game_sub::state_table_byte_get);
    if (kit::sext8(reg(R_V0)) != 1) reg(R_S0) = 58;
  }
  reg(R_S2) = reg(R_S0) == 19 ? 1 : 0;
  reg(R_A0) = psp_load_u32(reg(R_S3));
  reg(R_A1) = reg(R_S0);
  KIT_CALL_NOADDR(1206, eboot::model_part_material_count);
  reg(R_S4) = reg(R_V0);
  reg(R_A0) = psp_load_u32(reg(R_S3));
  reg(R_A1) = reg(R_S0);
  reg(R_A2) = 0;
  KIT_CALL_NOADDR(1207, eboot::model_part_material_list);
  reg(R_A1) = 0;
  reg(R_V1) = kit::sub(reg(R_S4), 8);
  if (kit::as_signed(reg(R_V1)) > 0) {
    reg(R_A0) = kit::add(LINE_END_COLOURS, kit::mul(reg(R_S2), 8));
    goto line_end_colours_by8;
  }
  goto line_end_colours_remainder_test;

  // line_end_colours_by8: a0 = the colour word of position a1, v0 = its index byte,
  // v1 = count - 8; eight words a pass while a1 < v1.
line_end_colours_by8:
  KIT_LABEL(0x09ab97ac);  // line_end_colours_by8
  do {
    for (u32 i = 0; i < 8; ++i) line_end_colour_copy(reg(R_A0) + 4 * i, reg(R_V0) + i);
    reg(R_A1) = kit::add(reg(R_A1), 8);
    reg(R_A0) = kit::add(reg(R_A0), 32);
    reg(R_V0) = kit::add(reg(R_V0), 8);
  } while (kit::slt(reg(R_A1), reg(R_V1)));

  // line_end_colours_remainder_test: at = (a1 < count).
line_end_colours_remainder_test:
  KIT_LABEL(0x09ab9880);  // line_end_colours_remainder_test
  reg(R_AT) = kit::slt(reg(R_A1), reg(R_S4)) ? 1 : 0;

  // line_end_colours_rest: the single-word copies from position a1 when at is set.
  KIT_LABEL(0x09ab9884);  // line_end_colours_rest
  if (reg(R_AT) == 0) goto line_end_draw_entry;
  reg(R_A3) = kit::add(kit::add(LINE_END_COLOURS, kit::mul(reg(R_S2), 8)), kit::mul(reg(R_A1), 4));

  // line_end_colours_step: a3 = the colour word of position a1, v0 = its index byte.
  KIT_LABEL(0x09ab98a8);  // line_end_colours_step
  do {
    line_end_colour_copy(reg(R_A3), reg(R_V0));
    reg(R_A1) = kit::add(reg(R_A1), 1);
    reg(R_A3) = kit::add(reg(R_A3), 4);
    reg(R_V0) = kit::add(reg(R_V0), 1);
  } while (kit::slt(reg(R_A1), reg(R_S4)));

  // line_end_draw_entry
line_end_draw_entry:
  KIT_LABEL(0x09ab98d4);  // line_end_draw_entry
  freg(2) = sp_float(LINE_END);

  // line_end_draw: f2 = P1.x; the end piece s0 at P1 with the line's rotation.
  KIT_LABEL(0x09ab98d8);  // line_end_draw
  psp_store_float(reg(R_SP) + LINE_MATRIX + 48, freg(2));
  psp_store_float(reg(R_SP) + LINE_MATRIX + 52, sp_float(LINE_END + 4));
  psp_store_float(reg(R_SP) + LINE_MATRIX + 56, sp_float(LINE_END + 8));
  KIT_CALL_NOADDR_WITH(1801, eboot::world_matrix_scale_load, reg(R_SP) + LINE_MATRIX, reg(R_S3) + 16);
  KIT_CALL_NOADDR_WITH(1802, eboot::model_draw, reg(R_S3), 0, reg(R_S1), reg(R_S0));
  goto at_return;

  // joint11_prop_matrix: a0 = the character, v0 = the float bits of the scale; the
  // hand prop of motion 1068 on joint 11, part 29 of the area prop model.
joint11_prop_matrix:
  KIT_LABEL(0x09ab9914);  // joint11_prop_matrix
  vector4_bits(reg(R_SP) + PROP_SCALE, reg(R_V0), reg(R_V0), reg(R_V0));
  vector4(reg(R_SP) + PROP_OFFSET, 0.0f, 0.0f, 0.0f);
  vector4(reg(R_SP) + PROP_ANGLES, 0.0f, 0.0f, 0.0f);
  reg(R_A1) = reg(R_SP) + PROP_MATRIX;
  reg(R_A2) = 11;
  reg(R_A3) = reg(R_SP) + PROP_OFFSET;
  reg(R_T0) = reg(R_SP) + PROP_ANGLES;
  reg(R_T1) = reg(R_SP) + PROP_SCALE;
  KIT_CALL_NOADDR(1901, eboot::actor_joint_offset_apply);
  reg(R_S3) = 29;
  goto attachments_prop_draw_entry;

  // kind3_prop_by_state_entry: motions 1018 and 1019.
kind3_prop_by_state_entry:
  KIT_LABEL(0x09ab99d4);  // kind3_prop_by_state_entry
  reg(R_A0) = psp_load_u8(reg(R_S2) + LOBBY_CHARACTER_ACTION_STEP_2);

  // kind3_prop_by_state: a0 = the prop variant, a1 = the motion code (1018..1020). The
  // prop on joint 9, shifted by the frame's offset, released into the area at the release frame.
  // s1 keeps the motion code and s4 the frame being tested across the frame tests; s5 the joint
  // matrix across the offset's addition.
kind3_prop_by_state:
  KIT_LABEL(0x09ab99d8);  // kind3_prop_by_state
  reg(R_S0) = CARRY_JOINT;
  reg(R_S3) = kit::sext16(kit::add(reg(R_A0), 26));
  reg(R_S1) = reg(R_A1);
  FRAME_TEST(2101, carry_row(reg(R_S1)).release_frame);
  if (reg(R_V0) != 0) {
    if (psp_load_u16(reg(R_S2) + LOBBY_CHARACTER_PROP_RELEASED) != 0) {
      reg(R_S3) = NO_PART;
      goto carry_draw;
    }
    vector4(reg(R_SP) + PROP_OFFSET, carry_row(reg(R_S1)).release[0], carry_row(reg(R_S1)).release[1],
            carry_row(reg(R_S1)).release[2]);
    reg(R_A0) = reg(R_S2);
    reg(R_A1) = reg(R_S0);
    KIT_CALL_NOADDR(2102, eboot::actor_joint_plus208);
    reg(R_S5) = reg(R_V0);
    for (u32 i = 0; i < 12; i += 4) {
      psp_store_u32(reg(R_SP) + RELEASE_POSITION + i, psp_load_u32(reg(R_S5) + 48 + i));
    }
    reg(R_A0) = reg(R_SP) + RELEASE_POSITION;
    reg(R_A1) = reg(R_SP) + RELEASE_POSITION;
    reg(R_A2) = reg(R_SP) + PROP_OFFSET;
    KIT_CALL_NOADDR(2103, eboot::vec4_add);
    reg(R_A0) = psp_load_u32(AREA_MANAGER_PTR);
    reg(R_A1) = carry_row(reg(R_S1)).release_kind;
    reg(R_A2) = reg(R_S2);
    reg(R_A3) = reg(R_S3);
    reg(R_T0) = reg(R_SP) + RELEASE_POSITION;
    reg(R_T1) = reg(R_S5);
    KIT_CALL_NOADDR(2104, eboot::area_object_create_d);
    psp_store_u16(reg(R_S2) + LOBBY_CHARACTER_PROP_RELEASED, 1);
    goto carry_attach;
  }
  reg(R_S4) = 0;
  while (reg(R_S4) < carry_row(reg(R_S1)).offsets) {
    FRAME_TEST(2105, carry_row(reg(R_S1)).frame[reg(R_S4)]);
    if (reg(R_V0) != 0) {
      const f32* offset = carry_row(reg(R_S1)).offset[reg(R_S4)];
      vector4(reg(R_SP) + PROP_OFFSET, offset[0], offset[1], offset[2]);
      goto carry_attach;
    }
    reg(R_S4) = kit::add(reg(R_S4), 1);
  }
  psp_store_u16(reg(R_S2) + LOBBY_CHARACTER_PROP_RELEASED, 0);
  reg(R_S3) = NO_PART;
  goto carry_draw;
carry_attach:
  vector4(reg(R_SP) + PROP_SCALE, 1.0f, 1.0f, 1.0f);
  vector4(reg(R_SP) + PROP_ANGLES, 0.0f, 0.0f, 0.0f);
  KIT_CALL_NOADDR_WITH(2106, eboot::actor_joint_offset_apply, reg(R_S2), reg(R_SP) + (PROP_MATRIX), reg(R_S0),
                       reg(R_SP) + (PROP_ANGLES), reg(R_SP) + (PROP_ANGLES), reg(R_SP) + (PROP_SCALE));
  sp_add(PROP_MATRIX + 48, sp_float(PROP_OFFSET));
  sp_add(PROP_MATRIX + 52, sp_float(PROP_OFFSET + 4));
  sp_add(PROP_MATRIX + 56, sp_float(PROP_OFFSET + 8));
carry_draw:
  goto attachments_prop_draw_entry;

  // kind3_prop_frame_window: motion 1086 shows part +470 + 37 at its own place from
  // frame 40 until frame 204.
kind3_prop_frame_window:
  KIT_LABEL(0x09aba108);  // kind3_prop_frame_window
  FRAME_TEST(2201, 40.0f);
  if (reg(R_V0) != 0) {
    FRAME_TEST(2202, 204.0f);
    if (reg(R_V0) == 0) {
      reg(R_S3) = kit::add(psp_load_u8(reg(R_S2) + LOBBY_CHARACTER_ACTION_STEP_2), 37);
      mm::store(reg(R_SP) + PROP_MATRIX, mm::identity());
    }
  }

  // attachments_prop_draw_entry
attachments_prop_draw_entry:
  KIT_LABEL(0x09aba180);  // attachments_prop_draw_entry
  reg(R_V1) = kit::sext16(reg(R_S3));

  // attachments_prop_draw: v1 = the draw switch, s3 = the part. Part s3 of the area
  // prop model with the matrix at sp + 224 when v1 >= 1, then the routine's return.
attachments_prop_draw:
  KIT_LABEL(0x09aba184);  // attachments_prop_draw
  if (kit::as_signed(reg(R_V1)) >= 1) {
    ge_word(GE_LIGHTING_OFF);
    AREA_PROP(2401, PROP_MATRIX, reg(R_S3) & 0xFF);
    ge_word(GE_LIGHTING_ON);
  }
at_return:
  KIT_LABEL(0x09aba208);  // lobby_character_draw_attachments_return
  KIT_FRAME_RELOAD_RA();
at_epilogue:
  KIT_LABEL(0x09aba20c);  // lobby_character_draw_attachments_epilogue
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::lobby_task
