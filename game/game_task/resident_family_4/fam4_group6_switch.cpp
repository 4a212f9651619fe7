// Family 4's action group 6: the switch over its eleven sub-actions. Main thread only, while the
// task overlay is loaded.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game_records/eboot/game_actor.h"
#include "game_records/game_task/globals.h"
#include "game/kit/split_frame_close.h"

namespace game::game_task {
namespace {

constexpr u32 GROUP6_COUNT = 11;
constexpr u32 FRAME = 16, RA_SLOT = 12;

}  // namespace

#define FAM4_G6_CASE(ENTRY, N, ROUTINE) \
  KIT_LABEL(ENTRY);                     \
  KIT_CALL_NOADDR(N, ROUTINE);          \
  goto leave
#define FAM4_G6_CASE_A1(ENTRY, N, ROUTINE, A1) \
  KIT_LABEL(ENTRY);                            \
  kit::reg(R_A1) = (A1);                       \
  KIT_CALL_NOADDR(N, ROUTINE);                 \
  goto leave

// 0x09b3f668 actor_sub_action_dispatch_11: a0 = actor. The game's table picks the case entry of the
// sub-action (+665); every case returns through 0x09b3f744.
constexpr kit::frame_layout ACTOR_SUB_ACTION_DISPATCH_11_FRAME{FRAME, {{R_RA, RA_SLOT}}};
KIT_ENTRIES(actor_sub_action_dispatch_11, inner(0x09b3f69c), inner(0x09b3f6ac), inner(0x09b3f6bc),
            inner(0x09b3f6cc), inner(0x09b3f6dc), inner(0x09b3f6ec), inner(0x09b3f6fc), inner(0x09b3f70c),
            inner(0x09b3f71c), inner(0x09b3f72c), inner(0x09b3f73c), inner(0x09b3f744), inner(0x09b3f748));
KIT_BODY(actor_sub_action_dispatch_11) {
  KIT_BEGIN(actor_sub_action_dispatch_11);
  KIT_FRAME_OPEN(ACTOR_SUB_ACTION_DISPATCH_11_FRAME);
  {
    const u32 sub = psp_load_u8(kit::reg(R_A0) + GAME_ACTOR_ACTION_NUMBER);
    if (sub >= GROUP6_COUNT) goto release;
    KIT_JUMP(psp_load_u32(GROUP6_CASES + 4 * sub));
  }
  FAM4_G6_CASE(0x09b3f69c, 1, fam4_g6_sub0_wait_fade);
  FAM4_G6_CASE(0x09b3f6ac, 2, fam4_g6_sub1_wait_fade);
  FAM4_G6_CASE(0x09b3f6bc, 3, fam4_action_turning_sequence_steps);
  FAM4_G6_CASE(0x09b3f6cc, 4, fam4_action_pick_group6_entry);
  FAM4_G6_CASE(0x09b3f6dc, 5, fam4_action_walk_to_point_steps);
  FAM4_G6_CASE_A1(0x09b3f6ec, 6, fam4_action_placed_m51_m52_steps, 0);
  FAM4_G6_CASE_A1(0x09b3f6fc, 7, fam4_action_placed_m51_m52_steps, 1);
  FAM4_G6_CASE_A1(0x09b3f70c, 8, fam4_action_placed_m51_m52_steps, 2);
  FAM4_G6_CASE(0x09b3f71c, 9, fam4_action_wait_flag330);
  FAM4_G6_CASE(0x09b3f72c, 10, fam4_action_leap_steps);
  KIT_LABEL(0x09b3f73c);  // sub-action 10 runs on into the cases' return
  KIT_CALL(0x09b3f73c, fam4_action_timed_wait_flag342);  // resumes at 0x09b3f744
leave:
  KIT_FRAME_RELOAD_RA();
release:
  KIT_LABEL(0x09b3f748);
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

#undef FAM4_G6_CASE
#undef FAM4_G6_CASE_A1

}  // namespace game::game_task
