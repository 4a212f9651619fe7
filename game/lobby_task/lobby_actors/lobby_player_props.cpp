// The lobby player character's prop drawing: one or two parts of a prop model at joint 14 or 18
// of the character, chosen by the area and the layer-0 motion, with GE lighting off around them.
// Guest thread of the lobby task only (inside the character's drawing).
#include "game/kit/prelude.h"

#include "kit_gen/lobby_task.h"

#include "game/kit/split_frame_close.h"

#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/player_character.h"
#include "game_records/game_sub/globals.h"
#include "game_records/lobby_task/globals.h"

namespace game::lobby_task {
namespace {

constexpr u32 GE_LIGHTING_OFF = 0x17000000;
constexpr u32 GE_LIGHTING_ON = 0x17000001;

constexpr u32 AREA_SET_PROP_MODEL = 464;     // in the area model set
constexpr u32 AREA_SET_PROP_RECORD = 112;
constexpr u32 OBJECTS_PROP_MODEL = 0x19040;  // in the ObjectManager
constexpr u32 OBJECTS_PROP_RECORD = 0x19460;
constexpr u32 MODEL_MATRIX = 16;

constexpr u32 PROP_GREY = 0xff303030;
constexpr u32 NO_PART = 0xFFFFFFFF;

// The frame (368 bytes): f20 at +12, s0..s5 at +20..+40, ra at +44, the part matrix at +48, the
// scale at +112, the offset at +128, the rotation at +144, the colour word at +364.
constexpr u32 PROPS_FRAME = 368;
constexpr u32 PART_MATRIX = 48;
constexpr u32 PART_SCALE = 112;
constexpr u32 PART_OFFSET = 128;
constexpr u32 PART_ROTATION = 144;
constexpr u32 PART_COLOUR = 364;

void ge_word(u32 word) {
  const u32 cursor = psp_load_u32(GE_LIST_CURSOR_PTR);
  psp_store_u32(cursor, word);
  psp_store_u32(GE_LIST_CURSOR_PTR, cursor + 4);
}

void vector3(u32 at, f32 x, f32 y, f32 z) {
  psp_store_float(at, x);
  psp_store_float(at + 4, y);
  psp_store_float(at + 8, z);
  psp_store_float(at + 12, 0.0f);
}

u32 area_model_set() { return psp_load_u32(psp_load_u32(AREA_MANAGER_PTR)); }

// The placement of a part: s2 = joint, s3 = source (1: the ObjectManager's models).
void place(u32 joint, u32 source, f32 ox, f32 oy, f32 oz, f32 rx, f32 ry, f32 rz) {
  reg(R_S2) = joint;
  reg(R_S3) = source;
  vector3(reg(R_SP) + PART_OFFSET, ox, oy, oz);
  vector3(reg(R_SP) + PART_ROTATION, rx, ry, rz);
}

}  // namespace

// 0x09aa9910 lobby_player_draw_props: a0 = character. s0 = character, s1 = part, s2 = joint,
// s3 = source, s4 = colour flag, s5 = the prop model.
constexpr kit::frame_layout LOBBY_PLAYER_DRAW_PROPS_FRAME{
    PROPS_FRAME,
    {{R_RA, 44}, {R_S5, 40}, {R_S4, 36}, {R_S3, 32}, {R_S2, 28}, {R_S1, 24}, {R_S0, 20}, {kit::float_reg(20), 12}}};
KIT_ENTRIES(lobby_player_draw_props, inner(0x09aa9c5c), inner(0x09aa9cf4), inner(0x09aa9d20), inner(0x09aa9ebc),
            inner(0x09aa9ec0), inner(0x09aa9fb8), inner(0x09aa9fbc));
KIT_BODY(lobby_player_draw_props) {
  KIT_BEGIN(lobby_player_draw_props);
  KIT_FRAME_OPEN(LOBBY_PLAYER_DRAW_PROPS_FRAME);
  reg(R_S0) = reg(R_A0);
  ge_word(GE_LIGHTING_OFF);
  vector3(reg(R_SP) + PART_SCALE, 1.0f, 1.0f, 1.0f);
  reg(R_S3) = 0;
  reg(R_S4) = 0;
  reg(R_A0) = NO_PART;
  reg(R_V1) = psp_load_u16(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_AREA_ID);
  if (reg(R_V1) == 17) {
    if (psp_load_u16(reg(R_S0) + PLAYER_CHARACTER_MOTION_ID) != 250) goto motion_props;
    goto area17;
  }
  if (reg(R_V1) == 46) {
    reg(R_V1) = kit::sub(psp_load_u16(reg(R_S0) + PLAYER_CHARACTER_MOTION_ID), 1840);
    if (reg(R_V1) >= 9) goto motion_props;
    KIT_JUMP(psp_load_u32(AREA46_CODE_TABLE + 4 * reg(R_V1)));
  }
  if (reg(R_V1) == 13) goto area13;
  if (reg(R_V1) == 85) goto area85;
  goto tail;
  KIT_LABEL(0x09aa9c5c);  // the area-46 prop
  place(14, 0, 12.0f, -4.0f, 0.0f, 0.0f, 0.0f, 0.0f);
  reg(R_A0) = kit::add(24, kit::sext8(psp_load_u8(psp_load_u32(LOBBY_DRAW_WEIGHT_SOURCE_PTR) + 3)));  // raw: the byte +3 its global's row names: the lobby object has no table here
  goto tail;
  KIT_LABEL(0x09aa9cf4);  // lighting on, then the main executable's motion props
motion_props:
  ge_word(GE_LIGHTING_ON);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(1, eboot::player_draw_motion_props);
  goto epilogue;
  KIT_LABEL(0x09aa9d20);  // area 17, motion 250
area17:
  reg(R_A0) = reg(R_S0) + PLAYER_CHARACTER_ANIMATOR;
  reg(R_A1) = 0;
  guest_regs.f[12] = 228.0f;
  KIT_CALL_NOADDR(2, eboot::animation_frame_reached_test);
  if (reg(R_V0) == 0) {
    place(14, 0, 17.0f, 0.9f, 22.0f, 0.366519f, 0.174533f, 1.36136f);
    reg(R_A0) = 70;
    goto tail;
  }
  reg(R_A0) = reg(R_S0) + PLAYER_CHARACTER_ANIMATOR;
  reg(R_A1) = 0;
  guest_regs.f[12] = 320.0f;
  KIT_CALL_NOADDR(3, eboot::animation_frame_reached_test);
  if (reg(R_V0) != 1) {
    reg(R_A0) = NO_PART;
    goto tail;
  }
  reg(R_S2) = 18;
  reg(R_S3) = 1;
  for (u32 i = 0; i < 16; i += 4) {
    psp_store_u32(reg(R_SP) + PART_OFFSET + i, psp_load_u32(AREA17_PART_OFFSET + i));
    psp_store_u32(reg(R_SP) + PART_ROTATION + i, psp_load_u32(AREA17_PART_ROTATION + i));
  }
  vector3(reg(R_SP) + PART_SCALE, 0.5f, 0.5f, 0.5f);
  reg(R_S4) = 1;
  psp_store_u32(reg(R_SP) + PART_COLOUR, PROP_GREY);
  reg(R_A0) = 41;
  goto tail;
area13:
  if (psp_load_u16(reg(R_S0) + PLAYER_CHARACTER_MOTION_ID) != 1830 && psp_load_u16(reg(R_S0) + PLAYER_CHARACTER_MOTION_ID) != 1831) {
    goto tail;
  }
  // part 11 at joint 18, drawn here; part 12 at joint 14 through the common tail
  reg(R_S5) = area_model_set() + AREA_SET_PROP_MODEL;
  place(18, 0, -8.0f, -1.0f, 0.0f, 0.0f, -0.5f, 0.0f);
  KIT_CALL_NOADDR_WITH(4, eboot::actor_joint_offset_apply, reg(R_S0), reg(R_SP) + PART_MATRIX, reg(R_S2),
                       reg(R_SP) + PART_OFFSET, reg(R_SP) + PART_ROTATION, reg(R_SP) + PART_SCALE);
  KIT_CALL_NOADDR_WITH(5, eboot::model_part_color2_set, reg(R_S5), 11, 255, 255, 255);
  KIT_CALL_NOADDR_WITH(6, eboot::world_matrix_translate_load, reg(R_SP) + PART_MATRIX, reg(R_S5) + MODEL_MATRIX);
  KIT_CALL_NOADDR_WITH(7, eboot::model_draw, reg(R_S5), 0, area_model_set() + AREA_SET_PROP_RECORD, (11) & 0xFF);
  place(14, 0, 8.0f, -1.0f, 0.0f, 0.0f, 0.5f, 0.0f);
  KIT_CALL_NOADDR_WITH(8, eboot::model_part_color2_set, reg(R_S5), 12, 255, 255, 255);
  reg(R_A0) = 12;
  goto tail;
area85:
  if (psp_load_u8(reg(R_S0) + PLAYER_CHARACTER_FALL_STATE) == 1 && psp_load_u16(reg(R_S0) + PLAYER_CHARACTER_MOTION_ID) != 608) {
    place(18, 0, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f);
    reg(R_A0) = 8;
  }
  KIT_LABEL(0x09aa9ebc);  // the common tail: a0 = part
tail:
  reg(R_S1) = kit::sext16(reg(R_A0));
  KIT_LABEL(0x09aa9ec0);
  if (reg(R_S1) == NO_PART) {
    ge_word(GE_LIGHTING_ON);
    goto epilogue;
  }
  reg(R_S5) = reg(R_S3) == 0 ? area_model_set() + AREA_SET_PROP_MODEL : psp_load_u32(OBJECT_MANAGER_PTR) + OBJECTS_PROP_MODEL;
  KIT_CALL_NOADDR_WITH(9, eboot::actor_joint_offset_apply, reg(R_S0), reg(R_SP) + PART_MATRIX, reg(R_S2),
                       reg(R_SP) + PART_OFFSET, reg(R_SP) + PART_ROTATION, reg(R_SP) + PART_SCALE);
  KIT_CALL_NOADDR_WITH(10, eboot::world_matrix_translate_load, reg(R_SP) + PART_MATRIX, reg(R_S5) + MODEL_MATRIX);
  if (reg(R_S4) == 1) {
    KIT_CALL_NOADDR_WITH(11, eboot::model_part_color_set, reg(R_S5), reg(R_S1), psp_load_u8(reg(R_SP) + PART_COLOUR),
                         psp_load_u8(reg(R_SP) + PART_COLOUR + 1), psp_load_u8(reg(R_SP) + PART_COLOUR + 2));
    KIT_CALL_NOADDR_WITH(12, eboot::model_part_color2_set, reg(R_S5), reg(R_S1), psp_load_u8(reg(R_SP) + PART_COLOUR),
                         psp_load_u8(reg(R_SP) + PART_COLOUR + 1), psp_load_u8(reg(R_SP) + PART_COLOUR + 2));
  }
  KIT_CALL_NOADDR_WITH(13, eboot::model_draw, reg(R_S5), 0,
                       reg(R_S3) == 0 ? area_model_set() + AREA_SET_PROP_RECORD : psp_load_u32(OBJECT_MANAGER_PTR) + OBJECTS_PROP_RECORD,
                       (reg(R_S1)) & 0xFF);
  ge_word(GE_LIGHTING_ON);
  KIT_LABEL(0x09aa9fb8);  // reloads ra
epilogue:
  KIT_FRAME_RELOAD_RA();
  KIT_LABEL(0x09aa9fbc);  // restores s0..s5 and f20, releases the frame
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::lobby_task
