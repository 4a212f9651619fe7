// The em20 start-action operation (the class's virtual +136): the target pick, the kind
// parameters, the release of a held area slot, the group-3 override, then the requested group's
// start routine, or for groups 5 to 7 the commit itself. Main thread only, while em20 holds the
// monster slot.
#include "game/kit/prelude.h"
#include "game/kit/split_frame_close.h"

#include "kit_gen/eboot.h"
#include "kit_gen/em20.h"
#include "kit_gen/game_task.h"

#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/em20/em20_monster.h"
#include "game_records/em20/globals.h"
#include "game_records/game_task/globals.h"

namespace game::em20 {
namespace {

using kit::reg;

// 32-byte frame: s0 (the work block) +8, s1 (the mode) +12, s2 (the sub) +16, s3 (the group) +20,
// s4 (the actor) +24, ra +28.
constexpr u32 FRAME = 32, S0_SLOT = 8, S1_SLOT = 12, S2_SLOT = 16, S3_SLOT = 20, S4_SLOT = 24, RA_SLOT = 28;
constexpr u32 WORK_BLOCK = 1936;
constexpr u32 GROUP_COUNT = 8;
constexpr u32 NO_SLOT = 0xFF;
constexpr u32 KIND_ROW = 0;
constexpr f32 NORMAL_SPEED = 1.0f;
constexpr u32 REPLACE_SUB = 3;  // group 5: placed again from the area table
constexpr u32 HOVER_SUB = 16;   // group 6: airborne at the area's height
constexpr u32 AIRBORNE = 2;     // GAME_ACTOR_GROUND
constexpr u32 OVERRIDE_GROUP = 3, OVERRIDE_SUB = 7;

inline u32 actor() { return kit::reg(R_S4); }
bool controlled() { return psp_load_u8(actor() + GAME_ACTOR_CONTROLLED) != 0; }

}  // namespace

// 0x09d1b500 em20_start_action: a0 the actor, a1 the group (its low halfword counts), a2 the sub,
// a3 the mode. The case blocks 0x09d1b624 .. 0x09d1b748 find actor, group, sub and mode in s4,
// s3, s2, s1; 0x09d1b764 reloads ra and 0x09d1b768 restores the rest and returns.
KIT_ENTRIES(em20_start_action, inner(0x09d1b624), inner(0x09d1b63c), inner(0x09d1b654), inner(0x09d1b66c),
            inner(0x09d1b684), inner(0x09d1b69c), inner(0x09d1b6f0), inner(0x09d1b748), resume(0x09d1b764),
            inner(0x09d1b768));
constexpr kit::frame_layout FRAME_OF_EM20_START_ACTION{
    FRAME, {{R_RA, RA_SLOT}, {R_S4, S4_SLOT}, {R_S3, S3_SLOT}, {R_S2, S2_SLOT}, {R_S1, S1_SLOT}, {R_S0, S0_SLOT}}};
KIT_BODY(em20_start_action) {
  KIT_BEGIN(em20_start_action);
  KIT_FRAME_OPEN(FRAME_OF_EM20_START_ACTION);
  reg(R_S4) = reg(R_A0);
  reg(R_S3) = reg(R_A1);
  reg(R_S2) = reg(R_A2);
  reg(R_S1) = reg(R_A3);
  reg(R_S0) = kit::add(reg(R_A0), WORK_BLOCK);
  if (controlled()) {
    reg(R_A0) = actor();
    KIT_CALL_NOADDR(1, game_task::actor_pick_initial_target);
  } else if ((reg(R_S1) & 0xFF) == 3 || (reg(R_S1) & 0xFF) == 4) {
    goto done;
  }
  reg(R_A0) = actor();
  reg(R_A1) = KIND_ROW;
  KIT_CALL_NOADDR(2, game_task::actor_load_kind_params);
  psp_store_u8(actor() + EM20_MONSTER_ALTERNATE_FRAME, 0);
  if (psp_load_u8(actor() + EM20_MONSTER_HELD_AREA_SLOT) != NO_SLOT) {
    reg(R_A0) = psp_load_u32(PLAY_STATE_PTR);
    reg(R_A1) = kit::sext8(psp_load_u8(actor() + EM20_MONSTER_HELD_AREA_SLOT));
    KIT_CALL_NOADDR(3, eboot::area_point_remove);
    psp_store_u8(actor() + EM20_MONSTER_HELD_AREA_SLOT, NO_SLOT);
  }
  if (controlled() && (reg(R_S3) & 0xFFFF) != 5 && (reg(R_S3) & 0xFFFF) != 4) {
    reg(R_A0) = actor();
    reg(R_A1) = 3;
    reg(R_A2) = 9;
    KIT_CALL_NOADDR(4, eboot::actor_byte_pair_equals);
    if (reg(R_V0) == 0) {
      reg(R_A0) = actor();
      reg(R_A1) = 3;
      reg(R_A2) = 4;
      KIT_CALL_NOADDR(5, eboot::actor_byte_pair_equals);
    }
    if (reg(R_V0) != 0) {
      reg(R_S3) = OVERRIDE_GROUP;
      reg(R_S2) = OVERRIDE_SUB;
    }
  }
  if ((reg(R_S3) & 0xFFFF) >= GROUP_COUNT) goto done;
  KIT_JUMP(psp_load_u32(EM20_START_GROUPS + 4 * (reg(R_S3) & 0xFFFF)));

#define EM20_START_GROUP(LABEL, N, ROUTINE) \
  KIT_LABEL(LABEL);                         \
  reg(R_A0) = reg(R_S4);                    \
  reg(R_A1) = reg(R_S2);                    \
  reg(R_A2) = reg(R_S1);                    \
  KIT_CALL_NOADDR(N, ROUTINE);              \
  goto done
  EM20_START_GROUP(0x09d1b624, 6, em20_start_group0);
  EM20_START_GROUP(0x09d1b63c, 7, em20_start_group1);
  EM20_START_GROUP(0x09d1b654, 8, em20_start_group2);
  EM20_START_GROUP(0x09d1b66c, 9, em20_start_group3);
  EM20_START_GROUP(0x09d1b684, 10, em20_start_group4);
#undef EM20_START_GROUP

// The commit of groups 5 to 7: the authored motion speed, then the action change.
#define EM20_COMMIT_AS_GIVEN                                         \
  psp_store_float(actor() + GAME_ACTOR_MOTION_SPEED, NORMAL_SPEED); \
  reg(R_A0) = reg(R_S4);                                             \
  reg(R_A1) = reg(R_S3);                                             \
  reg(R_A2) = reg(R_S2);                                             \
  reg(R_A3) = reg(R_S1)

  KIT_LABEL(0x09d1b69c);  // group 5
  if ((reg(R_S2) & 0xFFFF) == REPLACE_SUB) {
    reg(R_A0) = psp_load_u32(PLAY_STATE_PTR);
    reg(R_A1) = actor();
    KIT_CALL_NOADDR(11, eboot::record_mode46_value);
    if (reg(R_V0) != 0) {
      reg(R_A0) = actor();
      KIT_CALL_NOADDR(12, game_task::actor_place_at_spawn);
    }
  }
  EM20_COMMIT_AS_GIVEN;
  KIT_CALL_NOADDR(13, game_task::actor_change_action);
  goto done;

  KIT_LABEL(0x09d1b6f0);  // group 6
  if ((reg(R_S2) & 0xFFFF) == HOVER_SUB) {
    psp_store_u8(actor() + GAME_ACTOR_GROUND, AIRBORNE);
    psp_store_u32(actor() + GAME_ACTOR_POSITION_Y,
                  psp_load_u32(AREA_HEIGHTS + 4 * psp_load_u16(actor() + GAME_ACTOR_AREA)));
  }
  EM20_COMMIT_AS_GIVEN;
  KIT_CALL_NOADDR(14, game_task::actor_change_action);
  goto done;

  KIT_LABEL(0x09d1b748);  // group 7: its commit returns into the exit
  EM20_COMMIT_AS_GIVEN;
  KIT_CALL(0x09d1b75c, game_task::actor_change_action);  // resumes at 0x09d1b764
#undef EM20_COMMIT_AS_GIVEN
done:
  KIT_FRAME_RELOAD_RA();
  KIT_LABEL(0x09d1b768);
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::em20
