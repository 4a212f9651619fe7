// The camera controllers' shared entry points (the kind initialisers through the kind table, the
// update through the controller's member function pointer), the follow camera's start, and the
// three sound-side routines at the head of the camera code. Only with the CPU token.
#include "game/kit/prelude.h"

#include "game/eboot/camera_session/camera_controller.h"
#include "game/eboot/camera_session/camera_maths.h"
#include "game/kit/split_frame_close.h"
#include "game_records/eboot/file_system.h"
#include "game_records/eboot/loader_request.h"
#include "game_records/eboot/globals.h"

namespace game::eboot {
namespace {

using namespace camera_maths;


constexpr u32 POINTER_BUFFER = 16;                    // the cases' stack copy of the constant

}  // namespace

// 0x08886870 sound_entry_set_pair: a0 entry array, a1 index, a2 value, a3 level.
KIT_BODY(sound_entry_set_pair) {
  KIT_ENTER(sound_entry_set_pair);
  const u32 e = reg(R_A0) + 24 * reg(R_A1);
  psp_store_u16(e + 16, psp_load_u16(e + 12));
  psp_store_u16(e + 18, reg(R_A3));
  psp_store_u16(e + 20, reg(R_A2));
  psp_store_u16(e + 22, reg(R_A2));
  KIT_RETURN();
}

// 0x088868a0 sound_global_word_set: a1 the sound manager's mode word.
KIT_BODY(sound_global_word_set) {
  KIT_ENTER(sound_global_word_set);
  psp_store_u32(SOUND_DRIVER_FLAG_C, reg(R_A1));
  KIT_RETURN();
}

// One kind case of camera_controller_init: the initialiser, then the kind's update pointer when
// any of its three words is set. s0 = the controller.
#define CONTROLLER_KIND_CASE(N, KIND, INIT)                                   \
  reg(R_A0) = reg(R_S0);                                                      \
  KIT_CALL_NOADDR(N##1, INIT);                                                \
  copy_words(reg(R_SP) + POINTER_BUFFER, UPDATE_POINTER_CONSTANTS + 12 * (KIND), 3); \
  reg(R_A0) = reg(R_SP) + POINTER_BUFFER;                                     \
  KIT_CALL_NOADDR(N##2, vec3_bits_nonzero);                                   \
  if (reg(R_V0) != 0)                                                         \
    copy_words(reg(R_S0) + CAMERA_CONTROLLER_UPDATE, reg(R_SP) + POINTER_BUFFER, 3); \
  goto epilogue

// 0x088868ac camera_controller_init: a0 controller (s0), a1 kind. 96-byte frame: ra +12,
// s0 +8, the pointer constant's copy +16.
constexpr kit::frame_layout FRAME_OF_CAMERA_CONTROLLER_INIT{96, {{R_RA, 12}, {R_S0, 8}}};
KIT_ENTRIES(camera_controller_init, inner(0x08886910), inner(0x08886968), inner(0x088869c0),
            inner(0x08886a18), inner(0x08886a70), inner(0x08886ac8), inner(0x08886b1c),
            inner(0x08886b20));
KIT_BODY(camera_controller_init) {
  KIT_BEGIN(camera_controller_init);
  KIT_FRAME_OPEN(FRAME_OF_CAMERA_CONTROLLER_INIT);
  reg(R_S0) = reg(R_A0);
  psp_store_u32(reg(R_S0) + CAMERA_CONTROLLER_RUN, 0);
  copy_words(reg(R_S0) + CAMERA_CONTROLLER_UPDATE, NULL_MEMBER_POINTER, 3);
  psp_store_u8(reg(R_S0) + CAMERA_CONTROLLER_KIND, reg(R_A1));
  if ((reg(R_A1) & 0xFF) >= 6) goto epilogue;
  KIT_JUMP(psp_load_u32(CONTROLLER_KIND_TABLE + 4 * (reg(R_A1) & 0xFF)));
  KIT_LABEL(0x08886910);
  CONTROLLER_KIND_CASE(1, 0, follow_camera_init);
  KIT_LABEL(0x08886968);
  CONTROLLER_KIND_CASE(2, 1, camera_init_nothing);
  KIT_LABEL(0x088869c0);
  CONTROLLER_KIND_CASE(3, 2, path_camera_init);
  KIT_LABEL(0x08886a18);
  CONTROLLER_KIND_CASE(4, 3, attached_camera_init);
  KIT_LABEL(0x08886a70);
  CONTROLLER_KIND_CASE(5, 4, focus_camera_init);
  KIT_LABEL(0x08886ac8);
  CONTROLLER_KIND_CASE(6, 5, script_camera_init);
epilogue:
  KIT_LABEL(0x08886b1c);
  KIT_FRAME_RELOAD_RA();
  KIT_LABEL(0x08886b20);
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}
#undef CONTROLLER_KIND_CASE

// 0x08886b2c camera_controller_update: a0 controller (s0). 16-byte frame: ra +12, s0 +8.
constexpr kit::frame_layout FRAME_OF_CAMERA_CONTROLLER_UPDATE{16, {{R_RA, 12}, {R_S0, 8}}};
KIT_BODY(camera_controller_update) {
  KIT_BEGIN(camera_controller_update);
  KIT_FRAME_OPEN(FRAME_OF_CAMERA_CONTROLLER_UPDATE);
  reg(R_S0) = reg(R_A0);
  reg(R_A0) = reg(R_S0) + CAMERA_CONTROLLER_UPDATE;
  KIT_CALL_NOADDR(1, vec3_bits_nonzero);
  if (reg(R_V0) == 1) {
    reg(R_A0) = reg(R_S0);
    reg(R_T9) = reg(R_S0) + CAMERA_CONTROLLER_UPDATE;
    KIT_CALL_NOADDR(2, member_function_pointer_call);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088883b8 camera_init_nothing: the shoulder camera sets its state up on its first frame.
KIT_BODY(camera_init_nothing) {
  KIT_ENTER(camera_init_nothing);
  KIT_RETURN();
}

// 0x08886b68 follow_camera_init: a0 controller (s0). 160-byte frame: ra +12, s0 +8. Places a
// first view behind the focus actor from the setup's distance table.
constexpr kit::frame_layout FRAME_OF_FOLLOW_CAMERA_INIT{160, {{R_RA, 12}, {R_S0, 8}}};
KIT_BODY(follow_camera_init) {
  KIT_BEGIN(follow_camera_init);
  KIT_FRAME_OPEN(FRAME_OF_FOLLOW_CAMERA_INIT);
  reg(R_S0) = reg(R_A0);
  {
    const u32 c = reg(R_S0), s = c + CAMERA_CONTROLLER_STATE;
    const u32 camera = psp_load_u32(CAMERA_PTR);
    const u32 actor = psp_load_u32(camera + CAMERA_FOCUS_ACTOR);
    const u32 setup = psp_load_u32(camera + CAMERA_ZONE_ENTRY);
    psp_store_u8(c + CAMERA_CONTROLLER_HEADING_SOURCE, 255);
    const u32 table = psp_load_u8(setup + CAMERA_SETUP_RECORD_EYE_KIND) == 0 ? setup + CAMERA_SETUP_RECORD_KEYS
                                                                : FOLLOW_DISTANCE_TABLE_DEFAULT;
    psp_store_u32(s + FOLLOW_CAMERA_STATE_TABLE, table);
    const u32 level = psp_load_u8(camera + CAMERA_DISTANCE_LEVEL);
    const u32 entry = table + (level == 0 ? 5 * CAMERA_DISTANCE_ENTRY_SIZE : CAMERA_DISTANCE_ENTRY_SIZE * level);
    psp_store_u32(s + FOLLOW_CAMERA_STATE_ENTRY, entry);
    st(s + FOLLOW_CAMERA_STATE_FOV, ld(table + CAMERA_DISTANCE_ENTRY_FOV));
    st(s + FOLLOW_CAMERA_STATE_FOV_GOAL, ld(table + CAMERA_DISTANCE_ENTRY_FOV));
    st(s + FOLLOW_CAMERA_STATE_AUX, ld(table + CAMERA_DISTANCE_ENTRY_AUX));
    const u32 heading = (psp_load_u32(actor + GAME_ACTOR_YAW) + 0x8000) & 0xFFFF;
    psp_store_u16(s + FOLLOW_CAMERA_STATE_HEADING, heading);
    const Vec3 offset =
        rotate(0.0f, to_radians(heading), 0.0f, {0.0f, ld(entry + CAMERA_DISTANCE_ENTRY_HEIGHT), ld(entry + CAMERA_DISTANCE_ENTRY_RANGE)});
    const Vec3 a = load3(actor + GAME_ACTOR_POSITION);
    st(s + FOLLOW_CAMERA_STATE_LOOK, a.x);
    st(s + FOLLOW_CAMERA_STATE_LOOK + 4, a.y + ld(entry + CAMERA_DISTANCE_ENTRY_LOOK_HEIGHT));
    st(s + FOLLOW_CAMERA_STATE_LOOK + 8, a.z);
    st(s + FOLLOW_CAMERA_STATE_EYE, ld(s + FOLLOW_CAMERA_STATE_LOOK) + offset.x);
    st(s + FOLLOW_CAMERA_STATE_EYE + 4, a.y + offset.y);
    st(s + FOLLOW_CAMERA_STATE_EYE + 8, ld(s + FOLLOW_CAMERA_STATE_LOOK + 8) + offset.z);
    psp_store_u16(s + FOLLOW_CAMERA_STATE_HEADING_GOAL, heading);
    copy_quad(s + FOLLOW_CAMERA_STATE_DESIRED_EYE, s + FOLLOW_CAMERA_STATE_EYE);
    copy_quad(s + FOLLOW_CAMERA_STATE_DESIRED_TARGET, s + FOLLOW_CAMERA_STATE_LOOK);
    reg(R_A0) = psp_load_u32(COLLISION_MAP_PTR);
    reg(R_A1) = s + FOLLOW_CAMERA_STATE_LOOK;
  }
  KIT_CALL_NOADDR(1, game_sub::collision_floor_height_below);
  {
    const u32 s = reg(R_S0) + CAMERA_CONTROLLER_STATE;
    st(s + FOLLOW_CAMERA_STATE_FLOOR, guest_regs.f[0]);
    psp_store_u8(s + FOLLOW_CAMERA_STATE_FLOOR_STATE, 0xFF);
    for (const u32 b : {FOLLOW_CAMERA_STATE_RAISED, FOLLOW_CAMERA_STATE_BYTE_136, FOLLOW_CAMERA_STATE_BYTE_138, FOLLOW_CAMERA_STATE_FALL_STATE, FOLLOW_CAMERA_STATE_TARGET_SIDE,
                        FOLLOW_CAMERA_STATE_OBSTRUCTION, FOLLOW_CAMERA_STATE_TURNING, FOLLOW_CAMERA_STATE_AUTO_TURN, FOLLOW_CAMERA_STATE_HOLD})
      psp_store_u8(s + b, 0);
    psp_store_u32(s + FOLLOW_CAMERA_STATE_MOVE_RESULT, 0);
    psp_store_u32(s + FOLLOW_CAMERA_STATE_LIFT, 0);
    psp_store_u32(s + FOLLOW_CAMERA_STATE_WORD_120, 0);
    psp_store_u16(s + FOLLOW_CAMERA_STATE_FALL_COUNTER, 0);
    copy_quad(s + FOLLOW_CAMERA_STATE_REFERENCE, s + FOLLOW_CAMERA_STATE_EYE);
    psp_store_u32(s + FOLLOW_CAMERA_STATE_WORD_148, 30);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::eboot
