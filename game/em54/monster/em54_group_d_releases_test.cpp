// The group D turns in place and releases: the turns' frame window, the releases of kinds 54 and
// 60, the class-28 object by variant, the aimed turn and joint sounds of kind 64, and the counted
// release with its aim at the target player.
#include "game/em54/monster/em54_action_test_fixture.h"

#include "game_records/em54/em54_monster.h"

namespace {

using namespace em54_test;
namespace em = game::em54;
namespace gt = game::game_task;
namespace eb = game::eboot;
namespace gs = game::game_sub;

constexpr u32 TASK_MANAGER = 0x08D40000;
constexpr u32 PLAYERS = 0x08D50000;
constexpr u32 PLAYER = 0x08D60000;

// Each fake checks on the spot the arguments that are the same for all callers and logs the one
// that varies, so a test compares a single ordered list of calls. A call that is missing, extra or
// out of order fails that comparison.
class GroupDReleasesTest : public Em54ActionTest {
 protected:
  void SetUp() override {
    Em54ActionTest::SetUp();
    // The scale is a float and arrives in f12, apart from the integer registers, so it is checked
    // there.
    fake_fn(gs::spawn_class1c_on_entity_angles::address, [this] {
      EXPECT_EQ(guest_regs.r[R_A0], ACTOR);
      EXPECT_EQ(guest_regs.r[R_A2], 0u);
      EXPECT_EQ(guest_regs.r[R_A3], 0u);
      EXPECT_EQ(guest_regs.f[12], 1.0f);
      log.push_back({"class1c", guest_regs.r[R_A1]});
    });
    logged(em::em54_spawn_own_objects::address, "own objects");
    fake_fn(em::em54_spawn_object_a::address, [this] {
      EXPECT_EQ(guest_regs.r[R_A0], ACTOR);
      EXPECT_EQ(guest_regs.r[R_A2], 0u);
      EXPECT_EQ(guest_regs.r[R_A3], 0u);
      EXPECT_EQ(guest_regs.r[R_T0], 0u);
      EXPECT_EQ(guest_regs.r[R_T1], 0u);
      log.push_back({"object a", guest_regs.r[R_A1]});
    });
    psp_store_u32(TASK_OBJECT_MANAGER_PTR, TASK_MANAGER);
    // The type goes into the logged name and the angle into the value: variant 1 logs "class28 16"
    // with 0xFD00, which is -768 as a signed halfword but is passed without sign extension.
    fake_fn(gt::spawn_task_object_28::address, [this] {
      EXPECT_EQ(guest_regs.r[R_A0], TASK_MANAGER);
      EXPECT_EQ(guest_regs.r[R_A1], ACTOR);
      EXPECT_EQ(guest_regs.r[R_A3], 0u);
      EXPECT_EQ(guest_regs.r[R_T1], 0u);
      log.push_back({"class28 " + std::to_string(guest_regs.r[R_A2]), guest_regs.r[R_T0]});
    });
    // a2 and a3 form the name and t0 is the value, so "fourth 2,1" carries the address of the aim
    // point and "fourth 2,0" carries 0.
    fake_fn(gt::spawn_task_object_em54_d::address, [this] {
      EXPECT_EQ(guest_regs.r[R_A0], TASK_MANAGER);
      EXPECT_EQ(guest_regs.r[R_A1], ACTOR);
      log.push_back({"fourth " + std::to_string(guest_regs.r[R_A2]) + "," + std::to_string(guest_regs.r[R_A3]),
                     guest_regs.r[R_T0]});
    });
    fake_fn(gt::actor_turn_toward_target::address, [this] {
      EXPECT_EQ(guest_regs.r[R_A0], ACTOR);
      EXPECT_EQ(guest_regs.r[R_A2], 6u);
      log.push_back({"turn", guest_regs.r[R_A1]});
    });
    logged(gs::spawn_class27_on_entity::address, "class27");
    fake_fn(gt::actor_joint_sound_play::address, [this] {
      EXPECT_EQ(guest_regs.r[R_A0], ACTOR);
      EXPECT_EQ(guest_regs.r[R_A2], 18u);
      EXPECT_EQ(guest_regs.r[R_A3], 2u);
      log.push_back({"joint sound", guest_regs.r[R_A1]});
    });
    noted(em::em54_spawn_effects_near_joint39::address, "joint39");
    psp_store_u32(PLAYER_MANAGER_PTR, PLAYERS);
    fake_fn(eb::player_table_get::address, [this] {
      EXPECT_EQ(guest_regs.r[R_A0], PLAYERS);
      log.push_back({"player", guest_regs.r[R_A1]});
      // The member is read at the time of the call, so a test can empty the slot midway by setting
      // player to 0.
      guest_regs.r[R_V0] = player;
    });
    fake_fn(eb::object_sound_flags::address, [this] {
      EXPECT_EQ(guest_regs.r[R_A0], ACTOR);
      log.push_back({"draw flags", 0});
      // An arbitrary mark: the sound fake expects the same 0x61 in a3, which shows that this
      // result is passed on.
      guest_regs.r[R_V0] = 0x61;
    });
    // The expected a2 holds only when the kind's sound byte is 0xFE, as the aim test stores it; a
    // test that reaches this call must set that byte first.
    fake_fn(gt::actor_request_sound::address, [this] {
      EXPECT_EQ(guest_regs.r[R_A0], ACTOR);
      EXPECT_EQ(guest_regs.r[R_A2], 0xFFFFFFFEu);  // the kind's signed sound byte
      EXPECT_EQ(guest_regs.r[R_A3], 0x61u);
      EXPECT_EQ(guest_regs.r[R_T0], 0u);
      EXPECT_EQ(guest_regs.r[R_T1], ACTOR + EM54_MONSTER_AIM_POINT);
      EXPECT_EQ(guest_regs.r[R_T2], 3u);
      log.push_back({"sound", guest_regs.r[R_A1]});
    });
    // The player comes first here and the actor second, unlike in the other calls. The player is
    // the result of the handler's second table lookup.
    fake_fn(gs::spawn_class27_for_target::address, [this] {
      EXPECT_EQ(guest_regs.r[R_A0], player);
      EXPECT_EQ(guest_regs.r[R_A1], ACTOR);
      log.push_back({"mark", 0});
    });
    // Kind 54 is the default, so the tests of kind 64 must set it themselves.
    kind(54);
  }
  void kind(u32 k) { psp_store_u8(ACTOR + GAME_ACTOR_KIND_BYTE, k); }
  u32 player = PLAYER;
};

TEST_F(GroupDReleasesTest, TurnsInPlaceBetweenFrames40And60) {
  // The second turn is -1,092 in unsigned arithmetic: 65,000 becomes 63,908, while the first turn
  // gives 66,092, above the 16-bit range.
  for (auto [handler, m, turn] : {std::tuple<u32, u32, u32>{em::em54_act_d00::address, 55, 1092},
                                  std::tuple<u32, u32, u32>{em::em54_act_d01::address, 56, 0u - 1092u}}) {
    SCOPED_TRACE(m);
    running(true, 0);
    // A selector other than 0 beforehand makes the reset in step 0 visible.
    selector(4);
    EXPECT_EQ(run_at(handler, 0), (Calls{motion(m)}));
    EXPECT_EQ(step(), 1u);
    EXPECT_EQ(selector(), 0u);
    // Only bit 1 is clear; the other 31 bits must survive the start.
    EXPECT_EQ(collision(), 0xFFFFFFFDu);
    word(GAME_ACTOR_YAW, 65000);
    current = 39.0f;
    // Below the window the first comparison already fails, so frame 60 is not asked about.
    EXPECT_EQ(run_at(handler, 1), (Calls{reached(40)}));
    EXPECT_EQ(word(GAME_ACTOR_YAW), 65000u);
    current = 40.0f;
    EXPECT_EQ(run_at(handler, 1), (Calls{reached(40), reached(60)}));
    EXPECT_EQ(word(GAME_ACTOR_YAW), 65000u + turn);  // not masked
    // Frame 60 is outside the window: both bounds are asked, but the yaw stays. The layer ends in
    // the same call, which must still finish the action.
    current = 60.0f;
    running(false, 0);
    EXPECT_EQ(run_at(handler, 1), (Calls{reached(40), reached(60), end()}));
    EXPECT_EQ(word(GAME_ACTOR_YAW), 65000u + turn);
    EXPECT_EQ(step(), 2u);
    // The handler has no branch for the step after the end, so a further call does nothing.
    EXPECT_EQ(run_at(handler, 2), Calls{});
  }
}

TEST_F(GroupDReleasesTest, ReleasesAtFrames74And78ForKinds54And60) {
  const u32 d02 = em::em54_act_d02::address;
  EXPECT_EQ(run_at(d02, 0), (Calls{motion(46)}));
  for (u32 k : {54u, 60u}) {
    kind(k);
    // Both crossings are asked in each call, 74 before 78, and only the one that matches releases
    // its objects.
    crossing = 74.0f;
    EXPECT_EQ(run_at(d02, 1), (Calls{crossed(74), {"class1c", 10}, {"own objects", 27}, crossed(78)}));
    crossing = 78.0f;
    EXPECT_EQ(run_at(d02, 1), (Calls{crossed(74), crossed(78), {"object a", 37}}));
  }
  // For another kind the frames are not even asked about, yet the action still ends with its
  // motion.
  kind(64);
  EXPECT_EQ(run_at(d02, 1), Calls{});
  running(false, 0);
  EXPECT_EQ(run_at(d02, 1), (Calls{end()}));
  EXPECT_EQ(step(), 2u);
  EXPECT_EQ(run_at(d02, 2), Calls{});
}

TEST_F(GroupDReleasesTest, Class28ObjectByTheVariant) {
  const u32 d03 = em::em54_act_d03::address;
  EXPECT_EQ(run_at(d03, 0, 1), (Calls{motion(47)}));
  EXPECT_EQ(word(GAME_ACTOR_STEP_TIMER), 1u);
  EXPECT_EQ(selector(), 0u);
  EXPECT_EQ(collision(), 0xFFFFFFFDu);
  crossing = 104.0f;
  EXPECT_EQ(run_at(d03, 1, 0), (Calls{crossed(104), {"class28 15", 0}}));
  // Only the low byte of the variant counts: 0x100 has a low byte of 0 and so gives type 15.
  EXPECT_EQ(run_at(d03, 1, 0x100), (Calls{crossed(104), {"class28 15", 0}}));
  EXPECT_EQ(run_at(d03, 1, 1), (Calls{crossed(104), {"class28 16", 0xFD00}}));
  // No frame asked about matches -1, so the calls below test the end of the motion without a
  // release.
  crossing = -1.0f;
  running(false, 0);
  // The handler itself starts the count at 1, so one end is enough there. With 2, the first end
  // only lowers the count and the second moves on to motion 48.
  word(GAME_ACTOR_STEP_TIMER, 2);
  EXPECT_EQ(run_at(d03, 1, 0), (Calls{crossed(104)}));
  EXPECT_EQ(step(), 1u);
  EXPECT_EQ(run_at(d03, 1, 0), (Calls{crossed(104), motion(48)}));
  EXPECT_EQ(step(), 2u);
  running(true, 0);
  EXPECT_EQ(run_at(d03, 2, 0), Calls{});
  running(false, 0);
  EXPECT_EQ(run_at(d03, 2, 0), (Calls{end()}));
  EXPECT_EQ(step(), 3u);
  EXPECT_EQ(run_at(d03, 3, 0), Calls{});
}

TEST_F(GroupDReleasesTest, AimedTurnOnlyForKind64) {
  const u32 d04 = em::em54_act_d04::address;
  EXPECT_EQ(run_at(d04, 0, 1), (Calls{motion(43)}));
  current = 30.0f;
  crossing = 30.0f;
  // The frame lies in the turn window and on the effect's crossing, so the empty log is due to the
  // kind alone.
  kind(54);
  EXPECT_EQ(run_at(d04, 1, 1), Calls{});
  running(false, 0);
  EXPECT_EQ(run_at(d04, 1, 1), (Calls{end()}));
  kind(64);
  running(true, 0);
  // Frame 30 is in [28, 48), so the turn is made. Variant 0 then skips the frame events, which is
  // why crossed(30) is missing although that crossing is set.
  EXPECT_EQ(run_at(d04, 1, 0), (Calls{reached(28), reached(48), {"turn", 819}}));
  current = 48.0f;
  EXPECT_EQ(run_at(d04, 1, 0), (Calls{reached(28), reached(48)}));
  current = 27.0f;
  EXPECT_EQ(run_at(d04, 1, 0), (Calls{reached(28)}));
}

TEST_F(GroupDReleasesTest, AimedTurnFrameEventsOfVariant1) {
  const u32 d04 = em::em54_act_d04::address;
  kind(64);
  // Past the turn window, so both bounds are logged in each call but no turn is.
  current = 100.0f;
  crossing = 30.0f;
  EXPECT_EQ(run_at(d04, 1, 1), (Calls{reached(28), reached(48), crossed(30), {"class27", 2}, crossed(126), crossed(160)}));
  crossing = 126.0f;
  EXPECT_EQ(run_at(d04, 1, 1), (Calls{reached(28), reached(48), crossed(30), crossed(126), {"joint sound", 56},
                                  {"fourth 4,0", 0}, crossed(160)}));
  crossing = 160.0f;
  EXPECT_EQ(run_at(d04, 1, 1), (Calls{reached(28), reached(48), crossed(30), crossed(126), crossed(160),
                                  {"joint sound", 56}, {"fourth 5,0", 0}}));
  // Bit 0 of +696: the frame-30 effect only.
  psp_store_u8(ACTOR + GAME_ACTOR_FINAL_MARKS, 0x81);
  crossing = 30.0f;
  // 0x81 has another bit set beside bit 0, so the handler must test the bit and not compare the
  // whole byte. The crossings of 126 and 160 are no longer asked about.
  EXPECT_EQ(run_at(d04, 1, 1), (Calls{reached(28), reached(48), crossed(30), {"class27", 2}}));
  running(false, 0);
  // Skipping the late events still leads to the end test.
  EXPECT_EQ(run_at(d04, 1, 1), (Calls{reached(28), reached(48), crossed(30), {"class27", 2}, end()}));
  EXPECT_EQ(step(), 2u);
  EXPECT_EQ(run_at(d04, 2, 1), Calls{});
}

TEST_F(GroupDReleasesTest, CountedReleaseStartsByTheVariantGroup) {
  const u32 d05 = em::em54_act_d05::address;
  struct Case {
    u32 variant, countdown, bonus;
  };
  // 0x104 acts as variant 4 by its low byte. Variant 5 is in neither group, so it keeps the count
  // of 100 and leaves the 7 stored below untouched.
  for (const Case& c : {Case{0, 2, 50}, Case{1, 2, 50}, Case{3, 2, 50}, Case{2, 2, 0}, Case{4, 2, 0},
                        Case{0x104, 2, 0}, Case{5, 100, 7}}) {
    SCOPED_TRACE(c.variant);
    psp_store_u8(ACTOR + GAME_ACTOR_TURN_STATE, 7);
    EXPECT_EQ(run_at(d05, 0, c.variant), (Calls{motion(59)}));
    EXPECT_EQ(word(GAME_ACTOR_STEP_TIMER), c.countdown);
    EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_TURN_STATE), c.bonus);
    EXPECT_EQ(selector(), 0u);
    EXPECT_EQ(step(), 1u);
  }
}

TEST_F(GroupDReleasesTest, CountedReleaseFirstMotion) {
  const u32 d05 = em::em54_act_d05::address;
  // Variant 9 is in neither group: the crossing is asked about but no effect is made.
  crossing = 56.0f;
  for (auto [variant, calls] : {std::pair<u32, Calls>{0, {crossed(56), {"class27", 1}}},
                                std::pair<u32, Calls>{3, {crossed(56), {"class27", 1}}},
                                std::pair<u32, Calls>{2, {crossed(56), {"class27", 0}}},
                                std::pair<u32, Calls>{4, {crossed(56), {"class27", 0}}},
                                std::pair<u32, Calls>{9, {crossed(56)}}}) {
    EXPECT_EQ(run_at(d05, 1, variant), calls) << variant;
  }
  crossing = -1.0f;
  running(false, 0);
  word(GAME_ACTOR_STEP_TIMER, 2);
  // Set beforehand to show that the change to motion 60 clears it.
  psp_store_u8(ACTOR + GAME_ACTOR_TURN_STATE, 50);
  EXPECT_EQ(run_at(d05, 1, 0), (Calls{crossed(56)}));
  EXPECT_EQ(word(GAME_ACTOR_STEP_TIMER), 1u);
  EXPECT_EQ(run_at(d05, 1, 0), (Calls{crossed(56), motion(60)}));
  EXPECT_EQ(step(), 2u);
  EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_TURN_STATE), 0u);
}

TEST_F(GroupDReleasesTest, CountedReleaseSecondMotion) {
  const u32 d05 = em::em54_act_d05::address;
  crossing = 36.0f;
  // The variant is passed on as the object's type without a range check, as 7 shows. Variant 4 is
  // left out because it takes the aiming path.
  for (u32 variant : {0u, 1u, 2u, 3u, 7u}) {
    EXPECT_EQ(run_at(d05, 2, variant), (Calls{crossed(36), {"joint39", 0}, {"fourth " + std::to_string(variant) + ",0", 0}}))
        << variant;
  }
  running(false, 0);
  crossing = -1.0f;
  EXPECT_EQ(run_at(d05, 2, 1), (Calls{crossed(36), end()}));
  EXPECT_EQ(step(), 3u);
  EXPECT_EQ(run_at(d05, 3, 1), Calls{});
}

TEST_F(GroupDReleasesTest, CountedReleaseAimsAtTheTargetPlayer) {
  const u32 d05 = em::em54_act_d05::address;
  psp_store_u8(ACTOR + GAME_ACTOR_KIND_BYTE, 54);
  psp_store_u8(ACTOR_KIND_SOUND_BYTES + 54, 0xFE);
  psp_store_u8(ACTOR + GAME_ACTOR_TARGET_PLAYER, 3);
  psp_store_u16(ACTOR + GAME_ACTOR_CURRENT_MODE, 1);
  psp_store_u16(ACTOR + GAME_ACTOR_CURRENT_PARAM, 0);
  // Five words are written, one more than the handler copies, so a copy that ran too far would
  // overwrite the mark set below with 0x104.
  for (u32 k = 0; k < 5; ++k) psp_store_u32(PLAYER + GAME_ACTOR_POSITION + 4 * k, 0x100 + k);
  word(EM54_MONSTER_AIM_POINT + 16, 0x5A5A5A5A);
  // With a speed other than 1, a handler that used a fixed frame 2 would fail here.
  real(GAME_ACTOR_MOTION_SPEED, 1.5f);
  crossing = 3.0f;  // 2.0 x the motion speed
  // The player is looked up twice, once for the position and again for the mark after the sound.
  EXPECT_EQ(run_at(d05, 2, 4), (Calls{crossed(3), {"player", 3}, {"draw flags", 0}, {"sound", 31}, {"player", 3}, {"mark", 0},
                                  crossed(36)}));
  for (u32 k = 0; k < 4; ++k) EXPECT_EQ(word(EM54_MONSTER_AIM_POINT + 4 * k), 0x100 + k);
  EXPECT_EQ(word(EM54_MONSTER_AIM_POINT + 16), 0x5A5A5A5Au);  // four words only
  crossing = 36.0f;
  // The lookup at frame 36 only decides whether to aim. The object gets the point stored at frame
  // 3, so a player who moves in between is not followed.
  EXPECT_EQ(run_at(d05, 2, 4), (Calls{crossed(3), crossed(36), {"joint39", 0}, {"player", 3},
                                  {"fourth 2,1", ACTOR + EM54_MONSTER_AIM_POINT}}));
  // No player in the slot: no sound, no mark, the object with 0, 0.
  player = 0;
  crossing = 3.0f;
  EXPECT_EQ(run_at(d05, 2, 4), (Calls{crossed(3), {"player", 3}, crossed(36)}));
  crossing = 36.0f;
  EXPECT_EQ(run_at(d05, 2, 4), (Calls{crossed(3), crossed(36), {"joint39", 0}, {"player", 3}, {"fourth 2,0", 0}}));
  // Target halfwords other than (1, 0): no aim and no object, the joint-39 effects still.
  psp_store_u16(ACTOR + GAME_ACTOR_CURRENT_PARAM, 1);
  // The halfwords are tested before the table, so no player lookup is logged.
  crossing = 3.0f;
  EXPECT_EQ(run_at(d05, 2, 4), (Calls{crossed(3), crossed(36)}));
  crossing = 36.0f;
  EXPECT_EQ(run_at(d05, 2, 4), (Calls{crossed(3), crossed(36), {"joint39", 0}}));
  // The first halfword now fails alone, with the second back at 0, so each of the two conditions
  // is tested by itself.
  psp_store_u16(ACTOR + GAME_ACTOR_CURRENT_PARAM, 0);
  psp_store_u16(ACTOR + GAME_ACTOR_CURRENT_MODE, 2);
  EXPECT_EQ(run_at(d05, 2, 4), (Calls{crossed(3), crossed(36), {"joint39", 0}}));
}

}  // namespace
