// The aim markers: a corner marker drawn on the menu context's layer 9 over the point 1000 units
// ahead of the player character, along its heading and pitch or along its joint 14. Main thread
// only, while the task overlay is loaded.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game/game_task/actor_core/actor_vectors.h"
#include "game/game_task/object_fields/player_character.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/player_character.h"
#include "game_records/eboot/menu_context.h"
#include "game_records/eboot/matrix4.h"

namespace game::game_task {
namespace {

f32 fl(u32 address) { return psp_load_float(address); }

constexpr u32 MARKER_LAYER = 9;
constexpr u32 MARKER_COLOUR = 0xF0FF0000;
constexpr u32 AIM_JOINT = 14;
constexpr f32 AIM_DISTANCE = 1000.0f, EYE_HEIGHT = 100.0f;

// The 48-byte frame of both routines: the screen point S at +0, the world point P at +16, ra at
// +44.
constexpr u32 FRAME_SCREEN = 0, FRAME_POINT = 16;
constexpr kit::frame_layout AIM_FRAME{48, {{R_RA, 44}}};

void store_point(f32 x, f32 y, f32 z) {
  psp_store_float(reg(R_SP) + FRAME_POINT, x);
  psp_store_float(reg(R_SP) + FRAME_POINT + 4, y);
  psp_store_float(reg(R_SP) + FRAME_POINT + 8, z);
}

}  // namespace

// Projects the frame's point P and, when it lies in front of the camera (S[3] > 0.0, ordered),
// draws the marker at the truncated screen x and y; then leaves the frame and returns.
#define AIM_DRAW_AT_POINT(N)                                                                \
  reg(R_A0) = psp_load_u32(CAMERA_PTR);                                                     \
  reg(R_A1) = reg(R_SP) + FRAME_SCREEN;                                                     \
  reg(R_A2) = reg(R_SP) + FRAME_POINT;                                                      \
  KIT_CALL_NOADDR(N##0, eboot::camera_world_to_screen);                                     \
  if (fl(reg(R_SP) + FRAME_SCREEN + 12) > 0.0f) {                                           \
    psp_store_u8(psp_load_u32(MENU_CONTEXT_PTR) + MENU_CONTEXT_DRAW_LAYER, MARKER_LAYER);   \
    reg(R_A0) = psp_load_u32(TEXT_SYSTEM_PTR);                                              \
    reg(R_A1) = 0;                                                                          \
    KIT_CALL_NOADDR(N##1, eboot::text_set_layer);                                           \
    reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);                                             \
    KIT_CALL_NOADDR(N##2, eboot::ui_emit_2d_state);                                         \
    reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);                                             \
    reg(R_A1) = kit::trunc_w(fl(reg(R_SP) + FRAME_SCREEN));                                 \
    reg(R_A2) = kit::trunc_w(fl(reg(R_SP) + FRAME_SCREEN + 4));                             \
    reg(R_A3) = MARKER_COLOUR;                                                              \
    KIT_CALL_NOADDR(N##3, eboot::ui_sprite_cross_draw);                                     \
  }                                                                                         \
  KIT_FRAME_RETURN()

// 0x09a6ea30 aim_marker_draw_from_joint: a0 = player. P = joint 14's position minus 1000 times
// its z axis.
KIT_BODY(aim_marker_draw_from_joint) {
  KIT_BEGIN(aim_marker_draw_from_joint);
  KIT_FRAME_OPEN(AIM_FRAME);
  reg(R_A1) = AIM_JOINT;
  KIT_CALL_NOADDR(1, eboot::actor_joint_plus208);
  {
    const u32 m = reg(R_V0);
    const f32 rx = -AIM_DISTANCE * fl(m + MATRIX4_ROW_2), ry = -AIM_DISTANCE * fl(m + MATRIX4_ROW_2 + 4 * 1), rz = -AIM_DISTANCE * fl(m + MATRIX4_ROW_2 + 4 * 2);
    store_point(fl(m + MATRIX4_ROW_3) + rx, fl(m + MATRIX4_ROW_3 + 4 * 1) + ry, fl(m + MATRIX4_ROW_3 + 4 * 2) + rz);
  }
  AIM_DRAW_AT_POINT(2);
  KIT_END();
}

// 0x09a6eb50 aim_marker_draw_from_angles: a0 = player. P = 1000 ahead along the heading (yaw,
// read as a signed word) raised by aim_pitch, from 100 above the player's position.
KIT_BODY(aim_marker_draw_from_angles) {
  KIT_BEGIN(aim_marker_draw_from_angles);
  KIT_FRAME_OPEN(AIM_FRAME);
  {
    const u32 pc = reg(R_A0);
    const f32 a = static_cast<f32>(kit::as_signed(psp_load_u32(pc + PLAYER_CHARACTER_YAW))) * vec::ANGLE_UNIT;
    const f32 b = static_cast<f32>(kit::as_signed(kit::sext16(psp_load_u16(pc + PLAYER_CHARACTER_LEAN_ANGLE)))) * vec::ANGLE_UNIT;
    const f32 sa = vec::vsin(a), ca = vec::vcos(a), sb = vec::vsin(b), cb = vec::vcos(b);
    const f32 dx = sa * cb * AIM_DISTANCE, dy = sb * AIM_DISTANCE, dz = ca * cb * AIM_DISTANCE;
    store_point(fl(pc + PLAYER_CHARACTER_POSITION_QUAD) + dx, fl(pc + PLAYER_CHARACTER_Y) + EYE_HEIGHT + dy, fl(pc + PLAYER_CHARACTER_Z) + dz);
  }
  AIM_DRAW_AT_POINT(1);
  KIT_END();
}

#undef AIM_DRAW_AT_POINT

}  // namespace game::game_task
