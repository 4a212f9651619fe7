// Placement at the fixed spot: the status held each frame, the placement, the second world
// object carried along, the release at step 99, and the drop-in through its step table.
#include "game/em58/monster/em58_handler_test_fixture.h"

#include "game_records/eboot/globals.h"
#include "game_records/em58/globals.h"

namespace {

namespace em = game::em58;
namespace gt = game::game_task;
using namespace em58_test;

// Guest addresses stored behind the camera and play state pointers. The fakes compare a0 with
// them, which shows that the code passes on what the pointer holds.
constexpr u32 CAMERA = 0x08C60000;
constexpr u32 PLAY_STATE = 0x08C70000;
// Code addresses inside the drop-in body, in step order: index s is where step s continues.
const u32 STEP_ENTRIES[6] = {0x09d1f358, 0x09d1f384, 0x09d1f3f4, 0x09d1f420, 0x09d1f480, 0x09d1f508};

// Runs the placement and the drop-in with their callees faked. A fake checks argument registers
// and adds a name with one argument to log, so a test reads the order of calls from log and the
// effects from guest memory. The status call is counted apart, which lets log stay empty on a
// frame that just holds.
class FixedSpotTest : public HandlerTest {
 protected:
  void SetUp() override {
    HandlerTest::SetUp();
    psp_store_u32(CAMERA_PTR, CAMERA);
    psp_store_u32(PLAY_STATE_PTR, PLAY_STATE);
    for (u32 s = 0; s < 6; ++s) psp_store_u32(EM58_DROP_IN_STEPS + 4 * s, STEP_ENTRIES[s]);
    fake_fn(gt::actor_set_status::address, [this] {
      EXPECT_EQ(guest_regs.r[R_A0], MONSTER);
      EXPECT_EQ(guest_regs.r[R_A1], 0u);
      EXPECT_EQ(guest_regs.r[R_A2], 0u);
      ++statuses;
    });
    fake_fn(gt::actor_set_motion::address, [this] {
      log.push_back({"motion", guest_regs.r[R_A1]});
      // Packs a2 into the low byte and a3 above it, because a log entry has room for one argument:
      // 10 and 10 give 10 | 10 << 8 = 2570.
      motion_a2a3.push_back(guest_regs.r[R_A2] | guest_regs.r[R_A3] << 8);
    });
    fake_fn(game::eboot::record_sequence_step::address, [this] {
      EXPECT_EQ(guest_regs.r[R_A0], PLAY_STATE);
      EXPECT_EQ(guest_regs.r[R_A1], MONSTER);
      log.push_back({"sequence", 0});
    });
    logged(em::em58_second_world_object_create::address, "create");
    logged(em::em58_second_world_object_update::address, "update");
    logged(em::em58_second_world_object_release::address, "release");
    fake_fn(game::eboot::camera_mode_check::address, [this] {
      EXPECT_EQ(guest_regs.r[R_A0], CAMERA);
      // Read when the call happens, so a test can change camera_mode between runs without faking
      // the function again.
      guest_regs.r[R_V0] = camera_mode;
    });
    fake_fn(game::eboot::camera_effect_reset::address, [this] {
      EXPECT_EQ(guest_regs.r[R_A0], CAMERA);
      log.push_back({"camerareset", 0});
    });
    fake_fn(game::eboot::camera_request::address, [this] {
      EXPECT_EQ(guest_regs.r[R_A0], CAMERA);
      EXPECT_EQ(guest_regs.r[R_A2], MONSTER);
      EXPECT_EQ(guest_regs.r[R_A3], 1u);
      log.push_back({"camera", guest_regs.r[R_A1]});
    });
  }
  std::vector<std::string> whats() {
    std::vector<std::string> out;
    for (const Call& c : log) out.push_back(c.what);
    return out;
  }
  // Puts the countdown back to 0 after the check, so the next call passes only if the code has
  // written 5 again in between.
  void expect_held() {
    EXPECT_EQ(psp_load_u16(MONSTER + GAME_ACTOR_COUNTDOWN_698_), 5u);
    psp_store_u16(MONSTER + GAME_ACTOR_COUNTDOWN_698_, 0);
  }
  // Leaves out the height, since the placement keeps it: the first test sets y to 77 and finds 77
  // afterwards.
  void expect_at_spot() {
    EXPECT_EQ(fl(GAME_ACTOR_POSITION), 9674.0f);
    EXPECT_EQ(fl(GAME_ACTOR_POSITION_Z), 10182.0f);
    EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_YAW), 0xC000u);
  }
  // Not cleared along with log, so the total at the end of a test also counts the runs that logged
  // nothing.
  u32 statuses = 0;
  u32 camera_mode = 0;
  std::vector<u32> motion_a2a3;
};

// The first run places at once, the second waits while the motion runs, the third creates the
// object and the rest update it. The collision flags go 3, 1, 0 on the way, so the two bits drop
// at different steps.
TEST_F(FixedSpotTest, PlaceAtOnceThenCarryTheObject) {
  set_step(0);
  set_fl(GAME_ACTOR_POSITION_Y, 77.0f);
  psp_store_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS, 3);
  psp_store_u32(MONSTER + GAME_ACTOR_STEP_TIMER, 9);
  run(em::em58_place_at_spot::address);
  expect_held();
  expect_at_spot();
  EXPECT_EQ(fl(GAME_ACTOR_POSITION_Y), 77.0f);
  EXPECT_EQ(ground(), 3u);
  EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS), 1u);
  EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_STEP_TIMER), 0u);
  EXPECT_EQ(log, (std::vector<Call>{{"motion", 63}, {"sequence", 0}}));
  log.clear();
  running(true);
  run(em::em58_place_at_spot::address);
  expect_held();
  EXPECT_TRUE(log.empty());
  running(false);
  run(em::em58_place_at_spot::address);
  EXPECT_EQ(step(), 2u);
  EXPECT_EQ(whats(), (std::vector<std::string>{"create"}));
  EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS), 0u);
  for (int i = 0; i < 3; ++i) run(em::em58_place_at_spot::address);
  EXPECT_EQ(whats(), (std::vector<std::string>{"create", "update", "update", "update"}));
  // One placing run, one waiting, one creating and three updating: 1 + 1 + 1 + 3 = 6.
  EXPECT_EQ(statuses, 6u);
}

TEST_F(FixedSpotTest, Step99ReleasesAndHandsOver) {
  set_step(99);
  run(em::em58_place_at_spot::address);
  EXPECT_EQ(step(), 100u);
  EXPECT_EQ(whats(), (std::vector<std::string>{"release", "enter01"}));
  EXPECT_EQ(psp_load_u16(MONSTER + GAME_ACTOR_HIT_POINTS), 13333u);
  log.clear();
  // These steps do no work beyond the hold. With the step 99 run the status count comes to 1 + 3 =
  // 4.
  for (u8 s : {100, 3, 50}) {
    set_step(s);
    run(em::em58_place_at_spot::address);
    expect_held();
  }
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(statuses, 4u);
}

// Step 0 sets the timer to 1 whatever it held, here 7, and leaves x at 1.0. The second run takes
// the timer to 0, and that places the monster.
TEST_F(FixedSpotTest, DropInPlacedOneFrameLater) {
  set_step(0);
  set_fl(GAME_ACTOR_POSITION, 1.0f);
  psp_store_u32(MONSTER + GAME_ACTOR_STEP_TIMER, 7);
  run(em::em58_drop_in_at_spot::address);
  expect_held();
  EXPECT_EQ(step(), 1u);
  EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_STEP_TIMER), 1u);
  EXPECT_EQ(ground(), 2u);
  EXPECT_EQ(log, (std::vector<Call>{{"sequence", 0}}));
  EXPECT_EQ(fl(GAME_ACTOR_POSITION), 1.0f);
  log.clear();
  // Starts the three axes at a nonzero value, so the result (0, -10, 0) shows that each one was
  // written.
  for (u32 i = 0; i < 3; ++i) set_fl(GAME_ACTOR_ACCELERATION + 4 * i, 3.0f);
  run(em::em58_drop_in_at_spot::address);
  EXPECT_EQ(step(), 2u);
  EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_STEP_TIMER), 0u);
  expect_at_spot();
  EXPECT_EQ(fl(GAME_ACTOR_ACCELERATION + 8), 0.0f);
  EXPECT_EQ(log, (std::vector<Call>{{"motion", 8}, {"curve", 10}}));
  EXPECT_EQ(fl(GAME_ACTOR_ACCELERATION + 4), -10.0f);
  EXPECT_EQ(fl(GAME_ACTOR_ACCELERATION), 0.0f);
}

TEST_F(FixedSpotTest, DropInCountsDownBeforeThePlacement) {
  set_step(1);
  psp_store_u32(MONSTER + GAME_ACTOR_STEP_TIMER, 2);
  run(em::em58_drop_in_at_spot::address);
  EXPECT_EQ(step(), 1u);
  EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_STEP_TIMER), 1u);
  EXPECT_TRUE(log.empty());
}

// Step 2 advances the curve even on the run that ends it, so two runs log two curve steps. Step 3
// lands by height: 5.5 over a floor of 5.0 keeps falling, 4.0 is below it and lands.
TEST_F(FixedSpotTest, DropInCurveLandingAndCamera) {
  set_step(2);
  running(true);
  run(em::em58_drop_in_at_spot::address);
  EXPECT_EQ(step(), 2u);
  running(false);
  run(em::em58_drop_in_at_spot::address);
  EXPECT_EQ(step(), 3u);
  EXPECT_EQ(whats(), (std::vector<std::string>{"curvestep", "curvestep"}));
  log.clear();
  set_fl(GAME_ACTOR_GROUND_HEIGHT, 5.0f);
  set_fl(GAME_ACTOR_POSITION_Y, 5.5f);
  run(em::em58_drop_in_at_spot::address);
  EXPECT_EQ(step(), 3u);
  set_fl(GAME_ACTOR_POSITION_Y, 4.0f);
  run(em::em58_drop_in_at_spot::address);
  EXPECT_EQ(step(), 4u);
  EXPECT_EQ(fl(GAME_ACTOR_POSITION_Y), 5.0f);  // set onto the floor
  EXPECT_EQ(ground(), 3u);
  EXPECT_EQ(whats(), (std::vector<std::string>{"curvestep", "curvestep", "motion", "clearvel"}));
  // Entries 0 and 1 are the curve steps of the falling run and the landing run, so the motion is
  // entry 2.
  EXPECT_EQ(log[2].arg, 9u);
  EXPECT_EQ(motion_a2a3.back(), 10u | 10u << 8);
  set_step(4);
  running(true);
  log.clear();
  run(em::em58_drop_in_at_spot::address);  // the landing motion still plays
  EXPECT_EQ(step(), 4u);
  EXPECT_TRUE(log.empty());
  running(false);
  // 0xFFFFFFFF shows that a nonzero answer alone doesn't start the camera request.
  for (u32 mode : {0u, 0xFFFFFFFFu, 1u}) {
    SCOPED_TRACE(mode);
    log.clear();
    set_step(4);
    camera_mode = mode;
    run(em::em58_drop_in_at_spot::address);
    EXPECT_EQ(step(), 5u);
    if (mode == 1) {
      EXPECT_EQ(whats(), (std::vector<std::string>{"create", "motion", "camerareset", "camera"}));
      EXPECT_EQ(log[3].arg, 25u);
    } else {
      EXPECT_EQ(whats(), (std::vector<std::string>{"create", "motion"}));
    }
    EXPECT_EQ(log[1].arg, 63u);
  }
  log.clear();
  // The loop left the step at 5, where a run updates the object once.
  run(em::em58_drop_in_at_spot::address);
  run(em::em58_drop_in_at_spot::address);
  EXPECT_EQ(whats(), (std::vector<std::string>{"update", "update"}));
}

// Step 1 behaves like step 5 once its table word is swapped, so the loaded word picks the code and
// not the step number.
TEST_F(FixedSpotTest, DropInTableDecidesAndLaterStepsOnlyHold) {
  psp_store_u32(EM58_DROP_IN_STEPS + 4 * 1, STEP_ENTRIES[5]);  // step 1 names the last entry
  set_step(1);
  run(em::em58_drop_in_at_spot::address);
  EXPECT_EQ(whats(), (std::vector<std::string>{"update"}));
  log.clear();
  // Past the six table entries, so no word may be loaded for them.
  for (u8 s : {6, 7, 200}) {
    set_step(s);
    run(em::em58_drop_in_at_spot::address);
    expect_held();
  }
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(statuses, 4u);
}

}  // namespace
