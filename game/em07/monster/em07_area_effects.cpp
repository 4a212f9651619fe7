// The em07 monster's area effects (two class-0x02 objects at a fixed point of the area and a
// class-0x0d effect at the monster, with or without two sounds) and the camera request filed when
// layer 0 passes a given frame. Main thread only, while em07 holds the monster slot.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/game_sub.h"
#include "kit_gen/game_task.h"
#include "kit_gen/em07.h"

#include "game/em07/monster/em07_steps.h"
#include "game/game_task/actor_core/area_remap.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"

namespace game::em07 {
namespace {


constexpr f32 SCALED_FRAME = 2.0f;
constexpr u32 CLASS02_VARIANT = 9;
constexpr u32 CLASS0D_KIND = 34;
constexpr u32 SOUND_A = 69, SOUND_B = 68;
constexpr u32 SOUND_RANGE = 10;

struct Point {
  f32 x, y, z;
};

void put_point(const Point& p) {
  psp_store_float(reg(R_SP) + 16, p.x);
  psp_store_float(reg(R_SP) + 20, p.y);
  psp_store_float(reg(R_SP) + 24, p.z);
}

Point effects_point(u32 area) {
  if (area == 30) return {15000.0f, 1700.0f, 23000.0f};
  if (area == 11) return {14000.0f, 1700.0f, 20500.0f};
  return {7300.0f, 1500.0f, 12400.0f};
}

Point sound_point(u32 area) {
  if (area == 28) return {10900.0f, 500.0f, 20158.0f};
  if (area == 12) return {7300.0f, 500.0f, 12400.0f};
  return {7300.0f, 1500.0f, 12400.0f};
}

}  // namespace

// The two class-0x02 objects at the point (+16 of the frame) and the class-0x0d effect at the
// monster in s0, of the given sizes.
#define EM07_CLASS02(N, byte41, size)                               \
  do {                                                              \
    reg(R_A0) = reg(R_S0);                                          \
    reg(R_A1) = 0;                                                  \
    reg(R_A2) = CLASS02_VARIANT;                                    \
    reg(R_A3) = (byte41);                                           \
    reg(R_T0) = kit::add(reg(R_SP), 16);                            \
    guest_regs.f[12] = (size);                                      \
    KIT_CALL_NOADDR(N, game_sub::spawn_class02_on_entity);          \
  } while (0)

#define EM07_AREA_OBJECTS(N, size02, size0d)                        \
  do {                                                              \
    EM07_CLASS02(N##1, 0, size02);                                  \
    EM07_CLASS02(N##2, 1, size02);                                  \
    reg(R_A0) = reg(R_S0);                                          \
    reg(R_A1) = kit::add(reg(R_S0), GAME_ACTOR_POSITION);           \
    reg(R_A2) = CLASS0D_KIND;                                       \
    guest_regs.f[12] = (size0d);                                    \
    KIT_CALL_NOADDR(N##3, game_sub::spawn_class0d_at_position_if_matched); \
  } while (0)

// 0x09d211f0 em07_camera_request_at_frame: a0 the monster, a1 the frame, a2 the request kind.
// 16-byte frame: s0 (monster) +4, s1 (kind) +8, ra +12.
constexpr kit::frame_layout FRAME_16_RA_S0_S1{16, {{R_RA, 12}, {R_S1, 8}, {R_S0, 4}}};
KIT_ENTRIES(em07_camera_request_at_frame);
KIT_BODY(em07_camera_request_at_frame) {
  KIT_BEGIN(em07_camera_request_at_frame);
  KIT_FRAME_OPEN(FRAME_16_RA_S0_S1);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A2);
  guest_regs.f[12] = static_cast<f32>(kit::as_signed(reg(R_A1)));
  if (psp_load_float(reg(R_S0) + GAME_ACTOR_MOTION_SPEED) != 1.0f && guest_regs.f[12] == SCALED_FRAME) {
    guest_regs.f[12] = guest_regs.f[12] * psp_load_float(reg(R_S0) + GAME_ACTOR_MOTION_SPEED);
  }
  reg(R_A0) = kit::add(reg(R_S0), GAME_ACTOR_ANIMATOR);
  reg(R_A1) = 0;
  KIT_CALL_NOADDR(1, eboot::animation_frame_window_test);
  if (reg(R_V0) != 0) {
    reg(R_A0) = psp_load_u32(CAMERA_PTR);
    reg(R_A1) = reg(R_S1);
    reg(R_A2) = reg(R_S0);
    KIT_CALL_NOADDR(2, eboot::camera_shake_from_actor);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d21280 em07_area_point_effects: a0 the monster. 32-byte frame: s0 (monster) +8, ra +12, the
// point +16.
constexpr kit::frame_layout FRAME_32_RA_S0{32, {{R_RA, 12}, {R_S0, 8}}};
KIT_ENTRIES(em07_area_point_effects);
KIT_BODY(em07_area_point_effects) {
  KIT_BEGIN(em07_area_point_effects);
  KIT_FRAME_OPEN(FRAME_32_RA_S0);
  reg(R_S0) = reg(R_A0);
  put_point(effects_point(game_task::area_counts_as(psp_load_u16(reg(R_S0) + GAME_ACTOR_AREA))));
  EM07_AREA_OBJECTS(1, 1.0f, 10.0f);
  KIT_FRAME_RETURN();
  KIT_END();
}

// A sound at the point (+16 of the frame) for the monster in s0: joint 0, range class 10.
#define EM07_AREA_SOUND(N, id)                                                              \
  do {                                                                                      \
    reg(R_A0) = reg(R_S0);                                                                  \
    KIT_CALL_NOADDR(N##1, eboot::object_sound_flags);                                       \
    reg(R_A3) = reg(R_V0);                                                                  \
    reg(R_A0) = reg(R_S0);                                                                  \
    reg(R_A1) = (id);                                                                       \
    reg(R_A2) = kit::sext8(psp_load_u8(ACTOR_KIND_SOUND_BYTES + psp_load_u8(reg(R_S0) + GAME_ACTOR_KIND_BYTE))); \
    reg(R_T0) = 0;                                                                          \
    reg(R_T1) = kit::add(reg(R_SP), 16);                                                    \
    reg(R_T2) = SOUND_RANGE;                                                                \
    KIT_CALL_NOADDR(N##2, game_task::actor_request_sound);                                  \
  } while (0)

// 0x09d21440 em07_area_point_effects_sound: a0 the monster; sounds 69 and 68 at the point, then
// the area objects at twice the size. 32-byte frame: s0 (monster) +8, ra +12, the point +16.
KIT_ENTRIES(em07_area_point_effects_sound);
KIT_BODY(em07_area_point_effects_sound) {
  KIT_BEGIN(em07_area_point_effects_sound);
  KIT_FRAME_OPEN(FRAME_32_RA_S0);
  reg(R_S0) = reg(R_A0);
  put_point(sound_point(game_task::area_counts_as(psp_load_u16(reg(R_S0) + GAME_ACTOR_AREA))));
  EM07_AREA_SOUND(1, SOUND_A);
  EM07_AREA_SOUND(2, SOUND_B);
  EM07_AREA_OBJECTS(3, 2.0f, 20.0f);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::em07
