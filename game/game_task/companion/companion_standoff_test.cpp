// Action 16: the monster by identity, its edge distance from the kind's radius and scale, the
// retreat and its endings, the chance to face the monster, and the 98 frames of motion 1038.
#include "game/game_task/companion/companion_test_fixture.h"

#include <limits>

#include "game/game_task/task_core/task_actor_slots.h"
#include "game_records/eboot/globals.h"

namespace {

namespace gt = game::game_task;
namespace eb = game::eboot;
using Log = std::vector<std::string>;

// Runs the update one frame at a time against guest memory filled by hand, with the routines it
// calls replaced by fakes. Most fakes append what they are handed to one log, so a case compares
// the order of the calls as well as their arguments. SetUp builds the roster and the monster once
// per test; each case then sets its own phase, distance or counter, since the same memory carries
// over from one case to the next.
constexpr u32 ROSTER = 0x08C50000;
constexpr u32 MONSTER = 0x08C48000, TWIN = 0x08C4A000, OTHER = 0x08C4C000;

class StandoffTest : public CompanionTest {
 protected:
  void SetUp() override {
    CompanionTest::SetUp();
    psp_store_u32(TASK_ACTOR_SLOTS_PTR, ROSTER);
    slot(1, OTHER, 0x0201);
    slot(4, MONSTER, 0x0202);
    slot(9, TWIN, 0x0202);  // the same identity later in the roster is never taken
    // Slots 4 and 9 both carry this identity, so slot 4 has to win; the turn fake confirms it by
    // demanding MONSTER's position.
    psp_store_u16(COMPANION + 4632, 0x0202);
    psp_store_u8(MONSTER + 488, 33);
    psp_store_float(MONSTER + 544, 2.0f);
    psp_store_u16(MONSTER + 740, 500);
    psp_store_float(COMPANION + 4560, 1.0f);
    fake_fn(gt::kind_record_vector_read::address, [this] {
      EXPECT_EQ(reg(R_A0), ROSTER);
      EXPECT_EQ(reg(R_A2), 0u);
      // A kind of 90 or more leaves the frame slot alone, so the 0.0 stored before the call is
      // what the update reads back.
      if (reg(R_A1) < 90) psp_store_float(reg(R_A3) + 16, radius);
      reg(R_V0) = reg(R_A1) < 90;
    });
    fake_fn(gt::companion_turn_toward_point::address, [this] {
      EXPECT_EQ(reg(R_A1), MONSTER + 512);
      log.push_back("turn " + std::to_string(reg(R_A2)) + " " + std::to_string(reg(R_A3)));
    });
    fake_fn(gt::target_engage_decide::address, [this] {
      EXPECT_EQ(reg(R_A0), COMPANION);
      EXPECT_EQ(reg(R_A1), MONSTER);
      log.push_back("chance?");
      reg(R_V0) = chance;
    });
    fake_fn(eb::player_skill_slot_add::address, [this] {
      log.push_back("slot " + std::to_string(reg(R_A1)) + " " + std::to_string(psp_load_u8(reg(R_A2))) + " " +
                    std::to_string(reg(R_A3)) + " " + std::to_string(reg(R_T0)));
    });
  }
  void slot(u32 i, u32 actor, u32 identity) {
    psp_store_u32(ROSTER + 0x1220 + 4 * i, actor);
    psp_store_u16(actor + 1196, identity);
  }
  void step() { run(gt::companion_monster_standoff_update::address); }
  void away(f32 d) { psp_store_float(COMPANION + 520, d); }
  f32 radius = 50.0f;  // x the scale 2: the edge is 100 in from the monster's position
  u32 chance = 0;
};

TEST_F(StandoffTest, TheFirstFrameBacksAwayFromANearMonsterAndFacesAFarOne) {
  const struct { f32 d; u8 kind; f32 radius; Log log; u32 phase, frames; } cases[] = {
      {900.0f, 33, 50.0f, {"motion 1012 4 0"}, 1, 60},  // edge exactly 800
      {900.5f, 33, 50.0f, {"turn 65535 0", "motion 1038 0 0", "slot 16 0 8 0"}, 2, 98},
      {900.0f, 90, 50.0f, {"turn 65535 0", "motion 1038 0 0", "slot 16 0 8 0"}, 2, 98},  // no radius
      {0.0f, 33, std::numeric_limits<f32>::quiet_NaN(), {"motion 1012 4 0"}, 1, 60},
  };
  // 900 - 50 x 2 is 800, which is not above the limit, so near; 900.5 leaves 800.5 and kind 90
  // leaves the full 900, both far. The NaN radius makes the comparison false, which reads as near.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.d);
    log.clear();
    set_phase(0);
    away(c.d);
    psp_store_u8(MONSTER + 488, c.kind);
    radius = c.radius;
    step();
    EXPECT_EQ(log, c.log);
    EXPECT_EQ(phase(), c.phase);
    EXPECT_EQ(psp_load_u16(COMPANION + 5628), c.frames);
  }
  log.clear();
  set_phase(0);
  // With no match the search ends with 0 in s0, and the update leaves before it reads a monster
  // field.
  psp_store_u16(COMPANION + 4632, 0x0203);  // in no slot
  step();
  EXPECT_EQ(log, (Log{"action 17"}));
}

TEST_F(StandoffTest, TheRetreatTurnsAwayAndEndsOnItsCountOrALostMonster) {
  const struct { u32 frames, area, hp; bool cleared; Log log; } cases[] = {
      {5, 0, 500, false, {"turn 1024 1"}},
      {1, 0, 500, false, {"action 17"}},
      {5, 3, 500, false, {"action 17"}},
      {5, 0, 0, false, {"action 17"}},
      {5, 0, 500, true, {"action 17"}},
  };
  for (const auto& c : cases) {
    log.clear();
    set_phase(1);
    away(100.0f);
    psp_store_u16(COMPANION + 5628, c.frames);
    psp_store_u16(MONSTER + 666, c.area);
    psp_store_u16(MONSTER + 740, c.hp);
    psp_store_u32(ROSTER + 0x1220 + 16, c.cleared ? 0 : MONSTER);
    step();
    EXPECT_EQ(log, c.log);
    EXPECT_EQ(phase(), 1u);
    // The count is lowered before the monster is examined, so each case ends one below its start
    // whatever ended the retreat: 1 reaches 0 and leaves, 5 reaches 4 and goes on to the other
    // tests.
    EXPECT_EQ(psp_load_u16(COMPANION + 5628), c.frames - 1);
  }
}

TEST_F(StandoffTest, AFarMonsterInTheRetreatIsFacedOnTheChanceTest) {
  const struct { u32 chance; Log log; u32 phase; } cases[] = {
      {1, {"chance?", "turn 65535 0", "motion 1038 0 0", "slot 16 0 8 0"}, 2},
      {0, {"chance?", "action 17"}, 1},
      {2, {"chance?", "action 17"}, 1},
  };
  for (const auto& c : cases) {
    log.clear();
    set_phase(1);
    // 2000 - 100 is 1900, beyond 800, so the update asks the chance test; only an answer of
    // exactly 1 faces the monster, and 2 leaves like 0.
    away(2000.0f);
    psp_store_u16(COMPANION + 5628, 30);
    chance = c.chance;
    step();
    EXPECT_EQ(log, c.log);
    EXPECT_EQ(phase(), c.phase);
  }
}

TEST_F(StandoffTest, MotionThirtyEightLastsNinetyEightFrames) {
  set_phase(2);
  psp_store_u16(COMPANION + 5628, 98);
  // 97 steps bring 98 down to 1, which still waits; the next reaches 0 and leaves.
  for (u32 i = 0; i < 97; ++i) step();
  EXPECT_TRUE(log.empty());
  step();
  EXPECT_EQ(log, (Log{"action 17"}));
  for (u32 p : {3u, 255u}) {
    log.clear();
    set_phase(p);
    step();
    EXPECT_EQ(log, (Log{"action 17"}));
  }
}

}  // namespace
