// The em55 monster's area event: at a fixed point of the area it stands in (by the area id after
// its remap), two sounds, two class-0x02 objects, a class-0x0D effect and a camera request. Main
// thread only, while em55 holds the monster slot.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/game_sub.h"
#include "kit_gen/game_task.h"
#include "kit_gen/em55.h"

#include "game/em55/monster/em55_steps.h"
#include "game/game_task/actor_core/area_remap.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"

namespace game::em55 {
namespace {

using kit::reg;

// 48-byte frame: the event point +16, s0 (the monster) +32, ra +44.
constexpr u32 FRAME = 48, POINT = 16, S0_SLOT = 32, RA_SLOT = 44;
constexpr u32 FIRST_SOUND = 69, SECOND_SOUND = 68, SOUND_RANGE = 10;
constexpr u32 MARK_HALFWORD = 0, MARK_BYTE = 9;
constexpr f32 MARK_SIZE = 3.0f;
constexpr u32 EFFECT_VARIANT = 34;
constexpr f32 EFFECT_SIZE = 30.0f;
constexpr u32 SHAKE_LEVEL = 2, SHAKE_MODE = 2;
constexpr u32 LOW_POINT_AREA = 12;

constexpr struct {
  u32 area;
  f32 x, y, z;
} AREA_POINTS[] = {{176, 10069.0f, 1630.0f, 16847.0f}, {28, 10900.0f, 500.0f, 20158.0f}};
constexpr f32 DEFAULT_POINT[3] = {7300.0f, 1500.0f, 12400.0f};
constexpr f32 LOW_Y = 500.0f;  // area 12 with the flag 0

u32 frame_at(u32 offset) { return kit::add(reg(R_SP), offset); }

void event_point(u32 area, u32 flag) {
  steps::put_point(frame_at(POINT), DEFAULT_POINT);
  for (const auto& p : AREA_POINTS) {
    if (area == p.area) {
      psp_store_float(frame_at(POINT), p.x);
      psp_store_float(frame_at(POINT) + 4, p.y);
      psp_store_float(frame_at(POINT) + 8, p.z);
    }
  }
  if (area == LOW_POINT_AREA && flag == 0) psp_store_float(frame_at(POINT) + 4, LOW_Y);
}

}  // namespace

#define EM55_AREA_MARK(N, BYTE_41)                       \
  reg(R_A0) = reg(R_S0);                                 \
  reg(R_A1) = MARK_HALFWORD;                             \
  reg(R_A2) = MARK_BYTE;                                 \
  reg(R_A3) = (BYTE_41);                                 \
  reg(R_T0) = frame_at(POINT);                           \
  guest_regs.f[12] = MARK_SIZE;                          \
  KIT_CALL_NOADDR(N, game_sub::spawn_class02_on_entity)

// 0x09d20400 em55_area_event: a0 the monster, a1 the flag (area 12's point is low while it is 0).
constexpr kit::frame_layout EM55_AREA_EVENT_FRAME{FRAME, {{R_S0, S0_SLOT}, {R_RA, RA_SLOT}}};
KIT_BODY(em55_area_event) {
  KIT_BEGIN(em55_area_event);
  KIT_FRAME_OPEN(EM55_AREA_EVENT_FRAME);
  reg(R_S0) = reg(R_A0);
  event_point(game_task::area_counts_as(psp_load_u16(reg(R_S0) + GAME_ACTOR_AREA)), reg(R_A1));
  EM55_SOUND_AT(1, reg(R_S0), FIRST_SOUND, frame_at(POINT), SOUND_RANGE);
  EM55_SOUND_AT(2, reg(R_S0), SECOND_SOUND, frame_at(POINT), SOUND_RANGE);
  EM55_AREA_MARK(3, 0);
  EM55_AREA_MARK(4, 1);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = frame_at(POINT);
  reg(R_A2) = EFFECT_VARIANT;
  guest_regs.f[12] = EFFECT_SIZE;
  KIT_CALL_NOADDR(5, game_sub::spawn_class0d_at_entity_matched);
  reg(R_A0) = psp_load_u32(CAMERA_PTR);
  reg(R_A1) = SHAKE_LEVEL;
  reg(R_A2) = reg(R_S0);
  reg(R_A3) = SHAKE_MODE;
  KIT_CALL_NOADDR(6, eboot::camera_shake_from_actor_ranged);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::em55
