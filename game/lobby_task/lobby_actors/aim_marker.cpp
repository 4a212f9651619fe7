// The aim marker of a lobby actor: the overlay's aim vector turned by the actor's heading and
// aim elevation, raised 100 units above the actor, projected by the camera and drawn as a blue
// corner marker on the menu layer when it lies in front of the camera.
// Main thread only, while the lobby overlay is loaded.
#include "game/kit/prelude.h"

#include "kit_gen/lobby_task.h"

#include "game/eboot/model_world/matrix.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/menu_context.h"
#include "game_records/eboot/player_character.h"
#include "game_records/lobby_task/globals.h"

namespace game::lobby_task {
namespace {

namespace mm = eboot::model_math;

constexpr f32 ANGLE_FACTOR = std::bit_cast<f32>(0x38C90FDBu);  // 2 pi / 65,536
constexpr f32 RAISE = 100.0f;
constexpr u32 MARKER_COLOUR = 0xF0FF0000;  // blue 255, alpha 0xF0

// The marker's 48-byte frame: the world point at +0, the screen result at +16, ra at +44.
constexpr u32 FRAME = 48;
constexpr u32 POINT = 0;
constexpr u32 SCREEN = 16;
constexpr u32 RA = 44;

}  // namespace

// 0x09ab5098 actor_aim_marker_draw: a0 the actor.
constexpr kit::frame_layout ACTOR_AIM_MARKER_DRAW_FRAME{FRAME, {{R_RA, RA}}};
KIT_BODY(actor_aim_marker_draw) {
  KIT_BEGIN(actor_aim_marker_draw);
  KIT_FRAME_OPEN(ACTOR_AIM_MARKER_DRAW_FRAME);
  {
    const u32 a = reg(R_A0);
    const f32 ax = static_cast<f32>(kit::as_signed(kit::neg(kit::sext16(psp_load_u16(a + PLAYER_CHARACTER_LEAN_ANGLE))))) *
                   ANGLE_FACTOR;
    const f32 ay = static_cast<f32>(kit::as_signed(psp_load_u32(a + PLAYER_CHARACTER_YAW))) * ANGLE_FACTOR;
    const f32 az = 0.0f;
    const f32 sx = mm::sin(ax), cx = mm::cos(ax);
    const f32 sy = mm::sin(ay), cy = mm::cos(ay);
    const f32 sz = mm::sin(az), cz = mm::cos(az);
    const f32 r[3][3] = {
        {cy * cz, sx * sy * cz - cx * sz, cx * sy * cz + sx * sz},
        {cy * sz, sx * sy * sz + cx * cz, cx * sy * sz - sx * cz},
        {-sy, sx * cy, cx * cy},
    };
    f32 w[4];
    for (u32 i = 0; i < 4; ++i) w[i] = psp_load_float(AIM_VECTOR + 4 * i);
    f32 p[3];
    for (u32 i = 0; i < 3; ++i) p[i] = r[i][0] * w[0] + r[i][1] * w[1] + r[i][2] * w[2];
    const u32 at = reg(R_SP) + POINT;
    psp_store_float(at, p[0] + psp_load_float(a + PLAYER_CHARACTER_POSITION_QUAD));
    psp_store_float(at + 4, (RAISE + psp_load_float(a + PLAYER_CHARACTER_Y)) + p[1]);
    psp_store_float(at + 8, p[2] + psp_load_float(a + PLAYER_CHARACTER_Z));
    psp_store_float(at + 12, w[3]);
  }
  reg(R_A0) = psp_load_u32(CAMERA_PTR);
  reg(R_A1) = kit::add(reg(R_SP), SCREEN);
  reg(R_A2) = kit::add(reg(R_SP), POINT);
  KIT_CALL_NOADDR(1, eboot::camera_world_to_screen);
  if (psp_load_float(reg(R_SP) + SCREEN + 12) > 0.0f) {
    psp_store_u8(psp_load_u32(MENU_CONTEXT_PTR) + MENU_CONTEXT_DRAW_LAYER, 9);
    reg(R_A0) = psp_load_u32(TEXT_SYSTEM_PTR);
    reg(R_A1) = 0;
    KIT_CALL_NOADDR(2, eboot::text_set_layer);
    reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);
    KIT_CALL_NOADDR(3, eboot::ui_emit_2d_state);
    reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);
    reg(R_A1) = kit::trunc_w(psp_load_float(reg(R_SP) + SCREEN));
    reg(R_A2) = kit::trunc_w(psp_load_float(reg(R_SP) + SCREEN + 4));
    reg(R_A3) = MARKER_COLOUR;
    KIT_CALL_NOADDR(4, eboot::ui_corner_marker_draw);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::lobby_task
