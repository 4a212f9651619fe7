// The em54 monster's set-action operation: a request (group, action, mode) adapted to the
// monster's state (rewritten while it has a target, dropped for modes 3 and 4 without one), the
// kind parameters reloaded, the hold byte kept or cleared, and the request handed to its group's
// routine or the inline steps of groups 5 to 7. Game thread only, while em54 holds the monster
// slot.
#include "game/kit/prelude.h"
#include "game/kit/split_frame_close.h"

#include "kit_gen/eboot.h"
#include "kit_gen/game_task.h"
#include "kit_gen/em54.h"

#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/em54/em54_monster.h"
#include "game_records/em54/globals.h"
#include "game_records/game_task/globals.h"

namespace game::em54 {
namespace {

using kit::reg;

constexpr u32 GROUPS = 8;
constexpr u32 PLACE_ACTION = 3, HEIGHT_ACTION = 16;
constexpr u32 HEIGHT_STATE = 2;

// The 32-byte frame: s0 (actor) +0, s1 (group) +4, s2 (action) +8, s3 (mode) +12, ra +28.
constexpr u32 FRAME = 32;

u32 actor() { return reg(R_S0); }
u32 group() { return reg(R_S1) & 0xFFFF; }
u32 action() { return reg(R_S2) & 0xFFFF; }
bool is(u32 g, u32 a) { return group() == g && action() == a; }
void request(u32 g, u32 a) {
  reg(R_S1) = g;
  reg(R_S2) = a;
}
// The request rewritten by the state byte while the monster has a target.
void rewrite() {
  const u32 state = psp_load_u8(actor() + GAME_ACTOR_GROUND), g = group(), a = action();
  if (state == 0) {
    if (g == 2 && a >= 2) return request(2, 1);
    if (g == 1 && a >= 21) return request(0, 1);
    if (is(0, 2)) return request(0, 1);
  } else if (state == 1) {
    if (g == 2 && a != 15 && a != 16 && a != 17) return request(2, 1);
    if (g == 1 && a < 20) return request(0, 2);
    if (is(0, 19) || is(0, 3) || is(0, 1)) return request(0, 2);
  } else if (state == 2) {
    if (g == 1) return request(2, 1);
    if (is(0, 19) || is(0, 3) || is(0, 2) || is(0, 1)) return request(2, 1);
  }
}
// The hold byte for the (rewritten) request.
u32 hold_value() {
  const bool mode0 = (reg(R_S3) & 0xFF) == 0;
  const u32 kept = mode0 ? psp_load_u8(actor() + EM54_MONSTER_HOLD) : 0u;
  if (is(3, 35)) return 1;
  if (is(2, 3) || is(2, 2)) return kept;
  if (is(1, 30) || is(1, 26) || is(1, 20) || is(1, 18) || is(1, 7)) return 1;
  if (is(0, 23) || is(0, 2) || is(0, 1)) return kept;
  return 0;
}

}  // namespace

// A group routine's call: (actor, action, mode).
#define EM54_TO_GROUP(N, F) \
  reg(R_A0) = actor();      \
  reg(R_A1) = reg(R_S2);    \
  reg(R_A2) = reg(R_S3);    \
  KIT_CALL_NOADDR(N, F);    \
  goto leave
// The inline tail of groups 5 to 7: speed 1.0, then actor_change_action(actor, G, action, mode).
#define EM54_INLINE_CHANGE(N, G)                                  \
  psp_store_float(actor() + GAME_ACTOR_MOTION_SPEED, 1.0f);       \
  reg(R_A0) = actor();                                            \
  reg(R_A1) = (G);                                                \
  reg(R_A2) = reg(R_S2);                                          \
  reg(R_A3) = reg(R_S3);                                          \
  KIT_CALL_NOADDR(N, game_task::actor_change_action);             \
  goto leave

// 0x09d20478 em54_set_action: a0 the actor, a1 the group, a2 the action number, a3 the mode. The
// group blocks 0x09d2078c .. 0x09d208b0 are entered through the group table; 0x09d208cc and
// 0x09d208d0 are the shared exit.
KIT_ENTRIES(em54_set_action, inner(0x09d2078c), inner(0x09d207a4), inner(0x09d207bc), inner(0x09d207d4),
            inner(0x09d207ec), inner(0x09d20804), inner(0x09d20858), inner(0x09d208b0), inner(0x09d208cc),
            inner(0x09d208d0));
constexpr kit::frame_layout EM54_SET_ACTION_FRAME{FRAME, {{R_RA, 28}, {R_S3, 12}, {R_S2, 8}, {R_S1, 4}, {R_S0, 0}}};
KIT_BODY(em54_set_action) {
  KIT_BEGIN(em54_set_action);
  KIT_FRAME_OPEN(EM54_SET_ACTION_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_S2) = reg(R_A2);
  reg(R_S3) = reg(R_A3);
  if (psp_load_u8(actor() + GAME_ACTOR_CONTROLLED) != 0) {
    reg(R_A0) = actor();
    KIT_CALL_NOADDR(1, game_task::actor_pick_initial_target);
    rewrite();
  } else if ((reg(R_S3) & 0xFF) == 3 || (reg(R_S3) & 0xFF) == 4) {
    goto leave;
  }
  reg(R_A0) = actor();
  reg(R_A1) = 0;
  KIT_CALL_NOADDR(2, game_task::actor_load_kind_params);
  psp_store_u8(actor() + EM54_MONSTER_HOLD, hold_value());
  if (group() >= GROUPS) goto leave;
  KIT_JUMP(psp_load_u32(EM54_SET_ACTION_GROUPS + 4 * group()));

  KIT_LABEL(0x09d2078c);
  EM54_TO_GROUP(3, em54_set_action_group0);
  KIT_LABEL(0x09d207a4);
  EM54_TO_GROUP(4, em54_set_action_group1);
  KIT_LABEL(0x09d207bc);
  EM54_TO_GROUP(5, em54_set_action_group2);
  KIT_LABEL(0x09d207d4);
  EM54_TO_GROUP(6, em54_set_action_group3);
  KIT_LABEL(0x09d207ec);
  EM54_TO_GROUP(7, em54_set_action_group4);
  KIT_LABEL(0x09d20804);  // group 5: action 3 places the monster when its record allows
  if (action() == PLACE_ACTION) {
    reg(R_A0) = psp_load_u32(PLAY_STATE_PTR);
    reg(R_A1) = actor();
    KIT_CALL_NOADDR(8, eboot::record_mode46_value);
    if (reg(R_V0) != 0) {
      reg(R_A0) = actor();
      KIT_CALL_NOADDR(9, game_task::actor_place_from_area_table);
    }
  }
  EM54_INLINE_CHANGE(10, 5);
  KIT_LABEL(0x09d20858);  // group 6: action 16 puts the monster at its area's height
  if (action() == HEIGHT_ACTION) {
    psp_store_u8(actor() + GAME_ACTOR_GROUND, HEIGHT_STATE);
    psp_store_float(actor() + GAME_ACTOR_POSITION_Y,
                    psp_load_float(AREA_HEIGHTS + 4 * psp_load_u16(actor() + GAME_ACTOR_AREA)));
  }
  EM54_INLINE_CHANGE(11, 6);
  KIT_LABEL(0x09d208b0);  // group 7
  EM54_INLINE_CHANGE(12, 7);
leave:
  KIT_LABEL(0x09d208cc);  // the shared exit
  KIT_FRAME_RELOAD_RA();
  KIT_LABEL(0x09d208d0);
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::em54
