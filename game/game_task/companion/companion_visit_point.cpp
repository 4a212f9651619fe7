// Action 1 of the companion: it walks to the point record +4640 (hiding and running there
// hidden, to rise at a listed spot of the area, when blocked for 90 frames on the way), plays
// motions 1109 and 1110 there, counts the visit in the quest record and returns to action 17.
// Game thread only.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game_records/eboot/game_state.h"
#include "game/game_task/companion/companion_hidden_travel.h"
#include "game_records/eboot/companion_character.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/quest_context.h"
#include "game_records/eboot/player_character.h"
#include "game_records/game_task/gather_point.h"
#include "game_records/game_task/globals.h"
#include "game/kit/split_frame_close.h"

namespace game::game_task {
namespace {

constexpr u32 FRAME = 256;
constexpr u32 SPOT = 16;  // frame slot of the listed spot near the point (x, y, z)
constexpr u32 PHASE_COUNT = 11;  // the phase table in the game's data
constexpr u32 MOTION_WALK = 1012, MOTION_AT_POINT = 1109, MOTION_AT_POINT_LAST = 1110;
constexpr u32 AT_POINT = 2;          // companion_point_proximity_test: within the inner range
constexpr u32 BLOCKED = 90;          // pushed frames in a row that make the companion hide
constexpr f32 WALK_TURN = 2048.0f;
constexpr f32 HIDDEN_ARRIVAL = 200.0f;
constexpr u32 AT_POINT_TIMER = 2;  // +698 during the motions at the point
constexpr u32 VISITED = 300;

enum : u32 {
  PHASE_WALK = 1, PHASE_HIDE, PHASE_RUN, PHASE_LAUNCH, PHASE_RISE, PHASE_CLOSE_FIRST, PHASE_CLOSE_LAST,
  PHASE_AFTER_RISE, PHASE_AT_POINT, PHASE_AT_POINT_LAST,
};

u32 phase_of(u32 companion) { return psp_load_u8(companion + COMPANION_CHARACTER_ACTION_PHASE); }
void set_phase(u32 companion, u32 phase) { psp_store_u8(companion + COMPANION_CHARACTER_ACTION_PHASE, phase); }
u32 point_of(u32 companion) { return psp_load_u32(companion + COMPANION_CHARACTER_FOUND_POINT); }
bool point_available(u32 companion) { return psp_load_u16(point_of(companion) + GATHER_POINT_TAKES) != 0; }

}  // namespace

#define VISIT_AT_POINT(N)                                                          \
  KIT_CALL_NOADDR_WITH(N, companion_set_motion, reg(R_S0), MOTION_AT_POINT, 4, 0); \
  set_phase(reg(R_S0), PHASE_AT_POINT)

// a0 = companion; the companion lives in s0 across the phases.
// 0x09a78d38 companion_visit_point_update
constexpr kit::frame_layout COMPANION_VISIT_POINT_UPDATE_FRAME{FRAME, {{R_RA, 12}, {R_S0, 8}}};
KIT_ENTRIES(companion_visit_point_update, inner(0x09a78db0), inner(0x09a78e04), inner(0x09a78f00), inner(0x09a78f40),
            inner(0x09a791dc), inner(0x09a7927c), inner(0x09a792e8), inner(0x09a7931c), inner(0x09a79350),
            inner(0x09a793a8), inner(0x09a793e4), inner(0x09a7943c), inner(0x09a79444), inner(0x09a79448));
KIT_BODY(companion_visit_point_update) {
  KIT_BEGIN(companion_visit_point_update);
  KIT_FRAME_OPEN(COMPANION_VISIT_POINT_UPDATE_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
  reg(R_A1) = GAME_STATE_VISIT_SELECTOR;
  KIT_CALL_NOADDR(1, eboot::byte46_kind_switch);
  if ((reg(R_V0) & 0xFF) == 1 || point_of(reg(R_S0)) == 0 || phase_of(reg(R_S0)) >= PHASE_COUNT) goto leave;
  KIT_JUMP(psp_load_u32(COMPANION_VISIT_POINT_PHASES + 4 * phase_of(reg(R_S0))));
  goto done;

  KIT_LABEL(0x09a78db0);  // phase 0: at the point already, or walk
  KIT_CALL_NOADDR_WITH(2, partner_point_arrival_test, reg(R_S0), point_of(reg(R_S0)));
  if (reg(R_V0) == AT_POINT) {
    VISIT_AT_POINT(3);
  } else {
    KIT_CALL_NOADDR_WITH(4, companion_set_motion, reg(R_S0), MOTION_WALK, 4, 0);
    set_phase(reg(R_S0), PHASE_WALK);
  }
  goto done;

  KIT_LABEL(0x09a78e04);  // phase 1: the walk; the walking motion moves the companion
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = point_of(reg(R_S0));
  reg(R_A2) = kit::trunc_w(psp_load_float(reg(R_S0) + COMPANION_CHARACTER_MOTION_SPEED_FACTOR) * WALK_TURN);
  reg(R_A3) = 0;
  KIT_CALL_NOADDR(5, companion_turn_toward_point);
  if (!point_available(reg(R_S0))) goto leave;
  if (psp_load_u16(reg(R_S0) + COMPANION_CHARACTER_AREA_WAIT_COUNTER) == BLOCKED) {
    KIT_CALL_NOADDR_WITH(6, companion_set_motion, reg(R_S0), hidden::MOTION_HIDE, 4, 0);
    psp_store_u16(reg(R_S0) + PLAYER_CHARACTER_HALF_862, PLAYER_CHARACTER_TIMER_HOLD);
    psp_store_u16(reg(R_S0) + PLAYER_CHARACTER_TIMER_698, PLAYER_CHARACTER_TIMER_HOLD);
    set_phase(reg(R_S0), PHASE_HIDE);
    goto done;
  }
  KIT_CALL_NOADDR_WITH(7, partner_point_arrival_test, reg(R_S0), point_of(reg(R_S0)));
  if (reg(R_V0) != 0) {
    VISIT_AT_POINT(8);
  }
  goto done;

  KIT_LABEL(0x09a78f00);  // phase 2: hidden once the motion has ended
  if (companion_motion_ended(reg(R_S0))) {
    hidden::hide(reg(R_S0));
    set_phase(reg(R_S0), PHASE_RUN);
  }
  goto done;

  KIT_LABEL(0x09a78f40);  // phase 3: the hidden run, to a listed spot near the point
  KIT_CALL_NOADDR_WITH(9, companion_turn_toward_point, reg(R_S0), point_of(reg(R_S0)), kit::trunc_w(psp_load_float(reg(R_S0) + COMPANION_CHARACTER_MOTION_SPEED_FACTOR) * hidden::TURN_FACTOR), 0);
  hidden::run_along_facing(reg(R_S0));
  if (!(hidden::ground_distance(reg(R_S0) + PLAYER_CHARACTER_POSITION_QUAD, point_of(reg(R_S0))) <= HIDDEN_ARRIVAL)) goto done;
  reg(R_A0) = psp_load_u32(PLAY_STATE_PTR);
  reg(R_A1) = kit::reg(R_SP) + SPOT;
  reg(R_A2) = point_of(reg(R_S0));
  KIT_CALL_NOADDR(10, eboot::area_point_snap);
  for (u32 i = 0; i < 12; i += 4) psp_store_u32(reg(R_S0) + PLAYER_CHARACTER_POSITION_QUAD + i, psp_load_u32(kit::reg(R_SP) + SPOT + i));
  hidden::copy4(reg(R_S0) + PLAYER_CHARACTER_CORE_PREVIOUS, reg(R_S0) + PLAYER_CHARACTER_POSITION_QUAD);
  hidden::stop_horizontal(reg(R_S0));
  set_phase(reg(R_S0), PHASE_LAUNCH);
  goto done;

  KIT_LABEL(0x09a791dc);  // phase 4: below the floor there, and the launch out of it
  hidden::rise_launch(reg(R_S0));
  KIT_CALL_NOADDR_WITH(11, game_sub::actor_ground_contact_update, psp_load_u32(COLLISION_MAP_PTR), reg(R_S0), reg(R_S0) + PLAYER_CHARACTER_POSITION_QUAD, reg(R_S0) + PLAYER_CHARACTER_GROUND_CONTACT, reg(R_S0) + PLAYER_CHARACTER_FLOOR_HEIGHT, reg(R_S0) + PLAYER_CHARACTER_GROUND_OUT, 0);
  hidden::sink(reg(R_S0));
  KIT_CALL_NOADDR_WITH(12, companion_set_motion, reg(R_S0), hidden::MOTION_RISE, 0, 0);
  psp_store_u8(reg(R_S0) + PLAYER_CHARACTER_COUNTDOWN, 0);
  psp_store_u8(reg(R_S0) + COMPANION_CHARACTER_COLLISION_ENABLED, 1);
  hidden::unhide_flags(reg(R_S0));
  psp_store_u8(reg(R_S0) + COMPANION_CHARACTER_MOTION_FRAME_SPAWNS_ENABLED, 1);
  psp_store_u8(reg(R_S0) + PLAYER_CHARACTER_FALL_STATE, hidden::MODE_AIRBORNE);
  set_phase(reg(R_S0), PHASE_RISE);
  goto done;

  KIT_LABEL(0x09a7927c);  // phase 5: the rise, ending at rest
  RISE_CLEARS_FLOOR(13, reg(R_S0));
  if (companion_motion_ended(reg(R_S0))) {
    psp_store_float(reg(R_S0) + PLAYER_CHARACTER_VELOCITY + 4, 0.0f);
    psp_store_u32(reg(R_S0) + PLAYER_CHARACTER_ACCELERATION + 4, COMPANION_GROUND_GRAVITY);
    psp_store_u16(reg(R_S0) + PLAYER_CHARACTER_TIMER_698, 0);
    psp_store_u8(reg(R_S0) + PLAYER_CHARACTER_FALL_STATE, hidden::MODE_GROUND);
    KIT_CALL_NOADDR_WITH(14, companion_set_motion, reg(R_S0), hidden::MOTION_RISEN, 0, 0);
    set_phase(reg(R_S0), PHASE_CLOSE_FIRST);
  }
  goto done;

  KIT_LABEL(0x09a792e8);  // phase 6
  AFTER_MOTION(15, reg(R_S0), hidden::MOTION_CLOSE_FIRST, 4, PHASE_CLOSE_LAST);
  goto done;

  KIT_LABEL(0x09a7931c);  // phase 7
  AFTER_MOTION(16, reg(R_S0), hidden::MOTION_CLOSE_LAST, 0, PHASE_AFTER_RISE);
  goto done;

  KIT_LABEL(0x09a79350);  // phase 8: risen; on to the motions at the point while it is available
  if (companion_motion_ended(reg(R_S0))) {
    psp_store_u16(reg(R_S0) + PLAYER_CHARACTER_HALF_862, 0);
    if (!point_available(reg(R_S0))) goto leave;
    VISIT_AT_POINT(17);
  }
  goto done;

  KIT_LABEL(0x09a793a8);  // phase 9: the first motion at the point
  psp_store_u16(reg(R_S0) + PLAYER_CHARACTER_TIMER_698, AT_POINT_TIMER);
  if (companion_motion_ended(reg(R_S0))) {
    KIT_CALL_NOADDR_WITH(18, companion_set_motion, reg(R_S0), MOTION_AT_POINT_LAST, 0, 0);
    set_phase(reg(R_S0), PHASE_AT_POINT_LAST);
  }
  goto done;

  KIT_LABEL(0x09a793e4);  // phase 10: the visit counted while the point is still available
  psp_store_u16(reg(R_S0) + PLAYER_CHARACTER_TIMER_698, AT_POINT_TIMER);
  if (!companion_motion_ended(reg(R_S0))) goto done;
  psp_store_u16(reg(R_S0) + COMPANION_CHARACTER_COOLDOWN_2_OBJECT, VISITED);
  if (point_available(reg(R_S0))) {
    reg(R_A0) = psp_load_u32(PLAY_STATE_PTR);
    reg(R_A1) = point_of(reg(R_S0));
    KIT_CALL_NOADDR(19, eboot::quest_tally_add);
  }

leave:
  KIT_LABEL(0x09a7943c);  // phase 11 or more, and every end of the action
  KIT_CALL_NOADDR_WITH(20, companion_change_action, reg(R_S0), COMPANION_ACTION_FOLLOW);

done:
  KIT_LABEL(0x09a79444);
  KIT_FRAME_RELOAD_RA();
  KIT_LABEL(0x09a79448);
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::game_task
