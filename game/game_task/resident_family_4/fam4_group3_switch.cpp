// Family 4's action group 3: the switch over its 60 sub-actions. Each case entry runs one frame of
// its action routine with the variant of the sub-action in a1 (and a2) and leaves through the
// switch's exit; the routines themselves keep their state in the actor. Main thread only, while
// the task overlay is loaded.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game_records/eboot/game_actor.h"
#include "game_records/game_task/globals.h"
#include "game/kit/split_frame_close.h"

namespace game::game_task {
namespace {

constexpr u32 GROUP3_COUNT = 60;
constexpr u32 FRAME = 16, RA_SLOT = 12;

}  // namespace

// A case entry: a1 (and a2) = the variant, one frame of the routine, then the switch's exit.
#define FAM4_G3_CASE(ENTRY, N, ROUTINE) \
  KIT_LABEL(ENTRY);                     \
  KIT_CALL_NOADDR(N, ROUTINE);          \
  goto leave
#define FAM4_G3_CASE_A1(ENTRY, N, ROUTINE, A1) \
  KIT_LABEL(ENTRY);                            \
  kit::reg(R_A1) = (A1);                       \
  KIT_CALL_NOADDR(N, ROUTINE);                 \
  goto leave
#define FAM4_G3_CASE_A1_A2(ENTRY, N, ROUTINE, A1, A2) \
  KIT_LABEL(ENTRY);                                   \
  kit::reg(R_A1) = (A1);                              \
  kit::reg(R_A2) = (A2);                              \
  KIT_CALL_NOADDR(N, ROUTINE);                        \
  goto leave

// 0x09b3b620 actor_sub_action_dispatch_60: a0 = actor. The game's table picks the case entry of the
// sub-action (+665) with a1 = the table's address; entries that pass no variant leave it there.
constexpr kit::frame_layout ACTOR_SUB_ACTION_DISPATCH_60_FRAME{FRAME, {{R_RA, RA_SLOT}}};
KIT_ENTRIES(actor_sub_action_dispatch_60, inner(0x09b3b654), inner(0x09b3b664), inner(0x09b3b674),
            inner(0x09b3b688), inner(0x09b3b69c), inner(0x09b3b6ac), inner(0x09b3b6bc), inner(0x09b3b6cc),
            inner(0x09b3b6dc), inner(0x09b3b6ec), inner(0x09b3b6fc), inner(0x09b3b70c), inner(0x09b3b71c),
            inner(0x09b3b72c), inner(0x09b3b73c), inner(0x09b3b74c), inner(0x09b3b75c), inner(0x09b3b76c),
            inner(0x09b3b77c), inner(0x09b3b78c), inner(0x09b3b79c), inner(0x09b3b7ac), inner(0x09b3b7bc),
            inner(0x09b3b7cc), inner(0x09b3b7dc), inner(0x09b3b7ec), inner(0x09b3b7fc), inner(0x09b3b80c),
            inner(0x09b3b81c), inner(0x09b3b82c), inner(0x09b3b83c), inner(0x09b3b84c), inner(0x09b3b85c),
            inner(0x09b3b86c), inner(0x09b3b87c), inner(0x09b3b88c), inner(0x09b3b89c), inner(0x09b3b8ac),
            inner(0x09b3b8bc), inner(0x09b3b8d0), inner(0x09b3b8e4), inner(0x09b3b8f8), inner(0x09b3b90c),
            inner(0x09b3b920), inner(0x09b3b934), inner(0x09b3b948), inner(0x09b3b95c), inner(0x09b3b970),
            inner(0x09b3b984), inner(0x09b3b994), inner(0x09b3b9a4), inner(0x09b3b9b4), inner(0x09b3b9c4),
            inner(0x09b3b9d4), inner(0x09b3b9e4), inner(0x09b3b9f4), inner(0x09b3ba04), inner(0x09b3ba14),
            inner(0x09b3ba24), inner(0x09b3ba38), inner(0x09b3ba44), inner(0x09b3ba48));
KIT_BODY(actor_sub_action_dispatch_60) {
  KIT_BEGIN(actor_sub_action_dispatch_60);
  KIT_FRAME_OPEN(ACTOR_SUB_ACTION_DISPATCH_60_FRAME);
  {
    const u32 sub = psp_load_u8(kit::reg(R_A0) + GAME_ACTOR_ACTION_NUMBER);
    if (sub >= GROUP3_COUNT) {
      KIT_FRAME_RELOAD_RA();
      goto release;
    }
    kit::reg(R_A1) = FAM4_GROUP3_SWITCH_GROUP3_CASES;
    KIT_JUMP(psp_load_u32(FAM4_GROUP3_SWITCH_GROUP3_CASES + 4 * sub));
  }
  FAM4_G3_CASE(0x09b3b654, 1, psp_func_09B37FF8);               // 0: the motion-40 turn
  FAM4_G3_CASE_A1(0x09b3b664, 2, psp_func_09B381A8, 0);         // 1: motions 42 and 88, short hold
  FAM4_G3_CASE_A1_A2(0x09b3b674, 3, psp_func_09B38498, 0, 0);   // 2: motion 43
  FAM4_G3_CASE_A1_A2(0x09b3b688, 4, psp_func_09B38498, 1, 0);   // 3: motion 44
  FAM4_G3_CASE(0x09b3b69c, 5, psp_func_09B388D0);               // 4: motion 45
  FAM4_G3_CASE(0x09b3b6ac, 6, psp_func_09B389F8);               // 5: motion 46 of kind 61
  FAM4_G3_CASE(0x09b3b6bc, 7, psp_func_09B38AE8);               // 6: the smoothed turn
  FAM4_G3_CASE_A1(0x09b3b6cc, 8, psp_func_09B38D20, 0);         // 7: motion 47
  FAM4_G3_CASE_A1(0x09b3b6dc, 9, psp_func_09B38ED0, 0);         // 8: motion 40 with the class-0x1c effect
  FAM4_G3_CASE_A1(0x09b3b6ec, 10, psp_func_09B39030, 0);        // 9: motions 41 and 80
  FAM4_G3_CASE(0x09b3b6fc, 11, psp_func_09B39250);              // 10: motions 81 and 82
  FAM4_G3_CASE_A1(0x09b3b70c, 12, psp_func_09B393B8, 0);        // 11: motion 46
  FAM4_G3_CASE(0x09b3b71c, 13, psp_func_09B39508);              // 12: motion 85
  FAM4_G3_CASE_A1(0x09b3b72c, 14, psp_func_09B381A8, 1);        // 13: motions 42 and 88, long hold
  FAM4_G3_CASE_A1(0x09b3b73c, 15, psp_func_09B39580, 0);        // 14: motions 80 and 81
  FAM4_G3_CASE_A1(0x09b3b74c, 16, psp_func_09B38D20, 1);        // 15
  FAM4_G3_CASE_A1(0x09b3b75c, 17, psp_func_09B38D20, 2);        // 16
  FAM4_G3_CASE_A1(0x09b3b76c, 18, psp_func_09B397D0, 0);        // 17: motions 43 and 44
  FAM4_G3_CASE_A1(0x09b3b77c, 19, psp_func_09B39A78, 0);        // 18
  FAM4_G3_CASE_A1(0x09b3b78c, 20, psp_func_09B39C08, 0);        // 19
  FAM4_G3_CASE_A1(0x09b3b79c, 21, psp_func_09B39DA0, 0);        // 20: motions 82 to 84
  FAM4_G3_CASE(0x09b3b7ac, 22, psp_func_09B3A048);              // 21: motion 86
  FAM4_G3_CASE(0x09b3b7bc, 23, psp_func_09B3A160);              // 22: motions 87 to 90
  FAM4_G3_CASE(0x09b3b7cc, 24, psp_func_09B3A2A8);              // 23: the motion-19 turn
  FAM4_G3_CASE_A1(0x09b3b7dc, 25, psp_func_09B39C08, 1);        // 24
  FAM4_G3_CASE_A1(0x09b3b7ec, 26, psp_func_09B393B8, 1);        // 25
  FAM4_G3_CASE_A1(0x09b3b7fc, 27, psp_func_09B397D0, 1);        // 26
  FAM4_G3_CASE_A1(0x09b3b80c, 28, psp_func_09B39A78, 1);        // 27
  FAM4_G3_CASE_A1(0x09b3b81c, 29, psp_func_09B3A3C8, 0);        // 28: motions 41 and 5
  FAM4_G3_CASE_A1(0x09b3b82c, 30, psp_func_09B3A3C8, 1);        // 29
  FAM4_G3_CASE_A1(0x09b3b83c, 31, psp_func_09B3A638, 0);        // 30: motions 81 and 82
  FAM4_G3_CASE_A1(0x09b3b84c, 32, psp_func_09B3A638, 1);        // 31
  FAM4_G3_CASE_A1(0x09b3b85c, 33, psp_func_09B39030, 1);        // 32
  FAM4_G3_CASE_A1(0x09b3b86c, 34, psp_func_09B3A808, 0);        // 33: motion 46, third form
  FAM4_G3_CASE_A1(0x09b3b87c, 35, psp_func_09B3A808, 1);        // 34
  FAM4_G3_CASE(0x09b3b88c, 36, psp_func_09B3A9E8);              // 35: motions 50 and 45
  FAM4_G3_CASE(0x09b3b89c, 37, psp_func_09B3AB18);              // 36: the leap and dive of kinds 53/89
  FAM4_G3_CASE_A1(0x09b3b8ac, 38, psp_func_09B38ED0, 1);        // 37
  FAM4_G3_CASE_A1_A2(0x09b3b8bc, 39, psp_func_09B38498, 0, 1);  // 38
  FAM4_G3_CASE_A1_A2(0x09b3b8d0, 40, psp_func_09B38498, 1, 1);  // 39
  FAM4_G3_CASE_A1_A2(0x09b3b8e4, 41, psp_func_09B3AED8, 0, 0);  // 40-47: motion 47, variants x options
  FAM4_G3_CASE_A1_A2(0x09b3b8f8, 42, psp_func_09B3AED8, 1, 0);
  FAM4_G3_CASE_A1_A2(0x09b3b90c, 43, psp_func_09B3AED8, 2, 0);
  FAM4_G3_CASE_A1_A2(0x09b3b920, 44, psp_func_09B3AED8, 3, 0);
  FAM4_G3_CASE_A1_A2(0x09b3b934, 45, psp_func_09B3AED8, 0, 1);
  FAM4_G3_CASE_A1_A2(0x09b3b948, 46, psp_func_09B3AED8, 1, 1);
  FAM4_G3_CASE_A1_A2(0x09b3b95c, 47, psp_func_09B3AED8, 2, 1);
  FAM4_G3_CASE_A1_A2(0x09b3b970, 48, psp_func_09B3AED8, 3, 1);
  FAM4_G3_CASE_A1(0x09b3b984, 49, psp_func_09B3B068, 0);        // 48-50: motion 49
  FAM4_G3_CASE_A1(0x09b3b994, 50, psp_func_09B3B068, 1);
  FAM4_G3_CASE_A1(0x09b3b9a4, 51, psp_func_09B3B068, 2);
  FAM4_G3_CASE_A1(0x09b3b9b4, 52, psp_func_09B39580, 1);        // 51
  FAM4_G3_CASE_A1(0x09b3b9c4, 53, psp_func_09B38D20, 3);        // 52-54
  FAM4_G3_CASE_A1(0x09b3b9d4, 54, psp_func_09B38D20, 4);
  FAM4_G3_CASE_A1(0x09b3b9e4, 55, psp_func_09B38D20, 5);
  FAM4_G3_CASE_A1(0x09b3b9f4, 56, psp_func_09B3B228, 0);        // 55-57: motions 47 and 49
  FAM4_G3_CASE_A1(0x09b3ba04, 57, psp_func_09B3B228, 1);
  FAM4_G3_CASE_A1(0x09b3ba14, 58, psp_func_09B3B228, 2);
  FAM4_G3_CASE_A1_A2(0x09b3ba24, 59, psp_func_09B3B458, 0, 1);  // 58: the fan of four
  KIT_LABEL(0x09b3ba38);                                        // 59: the fan of four, runs on into the exit
  kit::reg(R_A1) = 1;
  kit::reg(R_A2) = 1;
  KIT_CALL(0x09b3ba3c, psp_func_09B3B458);  // resumes at the cases' exit, 0x09b3ba44
leave:
  KIT_FRAME_RELOAD_RA();
release:
  KIT_LABEL(0x09b3ba48);
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

#undef FAM4_G3_CASE
#undef FAM4_G3_CASE_A1
#undef FAM4_G3_CASE_A1_A2

}  // namespace game::game_task
