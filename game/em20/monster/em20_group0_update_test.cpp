// The em20 group-0 per-frame routine: each wrapper reaches its handler inside the routine's frame
// and the frame is released once; subs of 41 or more run nothing.
#include <gtest/gtest.h>

#include <vector>

#include "game/kit/guest_test.h"
#include "kit_gen/em20.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/em20/globals.h"

namespace {

namespace em = game::em20;

// Drives the per-frame routine with its run table and actor under the test's control: a test
// writes wrapper addresses at EM20_GROUP0_RUNS, then run() stores an action number and calls the
// routine. SetUp puts a fake behind each distinct handler, which checks the actor argument and the
// stack and appends its own address to `ran`. Because run() clears that list first, a test reads
// just the handlers reached by its own call.
constexpr u32 ACTOR = 0x08C00000;

struct Row {
  u32 wrapper, handler;
};
// The wrappers lie 16 bytes apart, but handlers can repeat: em20_action_motion_62 stands behind
// three rows.
constexpr Row ROWS[35] = {
    {0x09d1c7c4, em::em20_action_wait_counter::address},      {0x09d1c7d4, em::em20_action_motion_1::address},
    {0x09d1c7e4, em::em20_action_motion_106::address},        {0x09d1c7f4, em::em20_action_motion_102::address},
    {0x09d1c804, em::em20_action_motion_1_idle_layers::address}, {0x09d1c814, em::em20_action_motion_24::address},
    {0x09d1c824, em::em20_action_motion_25_cued::address},    {0x09d1c834, em::em20_action_motion_25::address},
    {0x09d1c844, em::em20_action_motion_62::address},         {0x09d1c854, em::em20_action_motion_80_or_81::address},
    {0x09d1c864, em::em20_action_face_point_m101::address},   {0x09d1c874, em::em20_action_motion_28::address},
    {0x09d1c884, em::em20_action_motion_29::address},         {0x09d1c894, em::em20_action_motion_20::address},
    {0x09d1c8a4, em::em20_action_heal_79_59_cued::address},   {0x09d1c8b4, em::em20_action_motion_80_81::address},
    {0x09d1c8c4, em::em20_action_motion_81_80::address},      {0x09d1c8d4, em::em20_action_motion_51::address},
    {0x09d1c8e4, em::em20_action_regen_32_31::address},       {0x09d1c8f4, em::em20_action_motion_79_to_40::address},
    {0x09d1c904, em::em20_action_timed_38_34_to_24::address}, {0x09d1c914, em::em20_action_regen_39_34::address},
    {0x09d1c924, em::em20_action_motion_80::address},         {0x09d1c934, em::em20_action_motion_33_to_25::address},
    {0x09d1c944, em::em20_action_motion_37_to_25::address},   {0x09d1c954, em::em20_action_motion_62_b::address},
    {0x09d1c964, em::em20_action_heal_79_59::address},        {0x09d1c974, em::em20_action_timed_38_34_to_28::address},
    {0x09d1c984, em::em20_action_motion_37_to_25_b::address}, {0x09d1c994, em::em20_action_hold_with_effect_18::address},
    {0x09d1c9a4, em::em20_action_hold_with_effect::address},  {0x09d1c9b4, em::em20_action_motion_100::address},
    {0x09d1c9c4, em::em20_action_motion_62::address},         {0x09d1c9d4, em::em20_action_motion_62::address},
    {0x09d1c9e4, em::em20_action_settle_59::address},
};

class Em20Group0UpdateTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::em20::kit_register_module);
    for (const Row& r : ROWS) {
      // A handler shared by several rows gets one fake, so one entry still logs once per call.
      if (!faked(r.handler)) {
        handlers.push_back(r.handler);
        fake_fn(r.handler, [this, h = r.handler] {
          EXPECT_EQ(reg(R_A0), ACTOR);
          // Sixteen bytes below the top is the routine's frame alone; a wrapper that opened a
          // frame of its own would lower the pointer further.
          EXPECT_EQ(reg(R_SP), GuestTest::STACK_TOP - 16) << "in the routine's frame";
          EXPECT_EQ(psp_load_u32(reg(R_SP) + 12), GuestTest::RETURN_POINT) << "ra at +12";
          ran.push_back(h);
          // With the byte changed under it, a routine that dispatched again in the same frame
          // would go to entry 0, which the last test fills.
          psp_store_u8(ACTOR + GAME_ACTOR_ACTION_NUMBER, 0);  // a change of action takes effect next frame
        });
      }
    }
  }
  bool faked(u32 h) const {
    for (u32 x : handlers)
      if (x == h) return true;
    return false;
  }
  void run(u32 sub) {
    ran.clear();
    psp_store_u8(ACTOR + GAME_ACTOR_ACTION_NUMBER, sub);
    reg(R_A0) = ACTOR;
    call(em::em20_group0_update::address);
  }

  std::vector<u32> handlers, ran;
};

TEST_F(Em20Group0UpdateTest, EveryWrapperCallsItsHandlerOnce) {
  for (u32 i = 0; i < 35; ++i) {
    SCOPED_TRACE(i);
    // Runs from 40 down to 6, so row 0 sits in entry 40 and a wrapper can be found through the
    // table alone.
    const u32 sub = 40 - i;  // the table's order is the data's, not the wrappers'
    psp_store_u32(EM20_GROUP0_RUNS + 4 * sub, ROWS[i].wrapper);
    run(sub);
    EXPECT_EQ(ran, (std::vector<u32>{ROWS[i].handler}));
    EXPECT_EQ(reg(R_SP), GuestTest::STACK_TOP);
  }
}

TEST_F(Em20Group0UpdateTest, Sub41OrMoreRunsNothing) {
  // Fills entries 0 to 40, so the bound is tested against a full table.
  for (u32 i = 0; i < 41; ++i) psp_store_u32(EM20_GROUP0_RUNS + 4 * i, ROWS[0].wrapper);
  for (u32 sub : {41u, 42u, 255u}) {
    SCOPED_TRACE(sub);
    run(sub);
    EXPECT_TRUE(ran.empty());
    // The fake zeroes this byte, so an unchanged value also shows that no handler ran.
    EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_ACTION_NUMBER), sub);
  }
  // 40 is the highest number that still dispatches.
  run(40);
  EXPECT_EQ(ran, (std::vector<u32>{ROWS[0].handler}));
}

}  // namespace
