// The rolls after a finished game task, in order, and the entries that skip the flagged roll.
#include <gtest/gtest.h>

#include <vector>

#include "game/kit/guest_test.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "kit_gen/eboot.h"
#include "kit_gen/game_sub.h"

namespace {

namespace gs = game::game_sub;
namespace eb = game::eboot;

// Runs the post-task routine against fakes that each append a marker to one log, so a single
// vector comparison checks which calls were made and in what order. Flag clears log the flag
// number itself, and the three later steps log 1000, 2000 and 3000. The finished entry is placed
// in GameState before each run, since the routine reads it from there to decide on the last step.
constexpr u32 GAME_STATE = 0x08B00000;

class PostTaskRollsTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(eb::kit_register_module);
    register_module(gs::kit_register_module);
    psp_store_u32(GAME_STATE_PTR, GAME_STATE);
    fake_fn(eb::progress_flag_clear::address, [this] {
      EXPECT_EQ(reg(R_A0), GAME_STATE);
      log.push_back(reg(R_A1));
    });
    fake_fn(eb::save_random_tables_init::address, [this] {
      EXPECT_EQ(reg(R_A0), GAME_STATE);
      log.push_back(1000);
    });
    fake_fn(gs::draw_records_fill::address, [this] { log.push_back(2000); });
    fake_fn(gs::flagged_record_roll::address, [this] {
      // By this point a0 has been reused for the GameState pointer, so the service must have been
      // kept and handed over again.
      EXPECT_EQ(reg(R_A0), 0x09CFBC00u);
      log.push_back(3000);
    });
  }
  void run(u32 entry) {
    log.clear();
    psp_store_u16(GAME_STATE + GAME_STATE_PLAY_DATA, entry);
    reg(R_A0) = 0x09CFBC00;
    call(gs::post_task_rolls::address);
  }
  std::vector<u32> log;
};

TEST_F(PostTaskRollsTest, TheFlaggedRollIsSkippedAfterTheListedEntries) {
  const struct {
    u32 entry;
    bool rolled;
  } cases[] = {{3005, false}, {3006, true}, {1001, false}, {10301, false}, {10302, true}, {0, true}, {3102, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.entry);
    run(c.entry);
    std::vector<u32> expected = {64, 65, 97, 61, 1000, 2000};
    if (c.rolled) expected.push_back(3000);
    EXPECT_EQ(log, expected);
  }
  // Every listed entry skips it; each one's neighbours that are not listed roll.
  const u32 listed[] = {1001, 1002, 1003, 1101, 1102, 1103, 2001, 2002, 2003, 2101, 2102, 2103, 3001,
                        3002, 3003, 3004, 3005, 3101, 3102, 10101, 10102, 10103, 10201, 10202, 10301};
  for (const u32 e : listed) {
    SCOPED_TRACE(e);
    run(e);
    // Six markers are the four flag clears, the table init and the draw records; a seventh is the
    // flagged roll.
    EXPECT_EQ(log.size(), 6u);
  }
  // These sit just outside and between the listed runs, so a check that took 1001..1103 as one
  // range would fail at 1004 and 1100.
  for (const u32 e : {1000u, 1004u, 1100u, 1104u, 2000u, 2004u, 2100u, 2104u, 3000u, 3100u, 3103u, 10100u, 10104u,
                      10200u, 10203u, 10300u}) {
    SCOPED_TRACE(e);
    run(e);
    EXPECT_EQ(log.size(), 7u);
  }
}

}  // namespace
