// The em20 per-frame update: the alternate-frame flag, the area steps, the countdown, and the
// reaction the vitals result picks (or the tail when it picks none).
#include <gtest/gtest.h>

#include <vector>

#include "game/kit/guest_test.h"
#include "kit_gen/em20.h"
#include "kit_gen/game_task.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/em20/em20_monster.h"
#include "game_records/em20/globals.h"

namespace {

namespace em = game::em20;
namespace gt = game::game_task;

constexpr u32 ACTOR = 0x08C00000, VTABLE = 0x08C10000, FRAME_QUERY = 0x08C20000;
constexpr u32 GAME_STATE = 0x08A00000;
constexpr u32 REACTION = 0x08C30000;  // reaction n is REACTION + 0x100 n
constexpr u32 TAIL = em::em20_frame_tail_entry::address;

constexpr u32 STATUS = gt::actor_status_tick::address, FLAGS = gt::actor_update_state_flags_a::address;
constexpr u32 IS_4_25 = em::em20_is_action_4_25_to_27::address;
constexpr u32 LINK = gt::actor_player_link_update::address, K1323 = gt::actor_kind_flags_1323_update::address;
constexpr u32 A1172 = gt::actor_adjust_1172_by_kind::address, A1324 = gt::actor_adjust_1172_1324_by_kind::address;
constexpr u32 B1350 = gt::actor_update_byte_1350::address, VITALS = gt::actor_update_vitals::address;

class Em20UpdateTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::em20::kit_register_module);
    psp_store_u32(ACTOR + GAME_ACTOR_VTABLE, VTABLE);
    psp_store_u32(VTABLE + GAME_ACTOR_VT_FRAME_QUERY, FRAME_QUERY);
    psp_store_u32(GAME_STATE_PTR, GAME_STATE);
    psp_store_u8(GAME_STATE + GAME_STATE_AREA_NUMBER, 0);
    psp_store_u16(MAP_VARIANT_TABLE, 9);  // area 0: no area step unless a test says so
    for (u32 n = 0; n < 19; ++n) psp_store_u32(EM20_VITALS_REACTIONS + 4 * n, REACTION + 0x100 * n);
    for (u32 fn : {STATUS, FLAGS, LINK, K1323, A1172, A1324, B1350}) {
      fake_logged(fn, "", [this] { EXPECT_EQ(reg(R_A0), ACTOR); });
    }
    fake_logged(FRAME_QUERY, "", [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      reg(R_V0) = query;
    });
    fake_logged(IS_4_25, "", [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      reg(R_V0) = in_4_25;
    });
    fake_logged(VITALS, "", [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      EXPECT_EQ(reg(R_A1), reg(R_SP) + 28) << "the frame's status byte";
      reg(R_V0) = vitals;
    });
    for (u32 n = 0; n < 19; ++n) fake_fn(REACTION + 0x100 * n, [this, n] { leave(REACTION + 0x100 * n); });
    fake_fn(TAIL, [this] { leave(TAIL); });
  }

  // What the reactions and the tail find, then the tail's pop of the update's frame.
  void leave(u32 where) {
    exit = where;
    exit_v0 = reg(R_V0);
    EXPECT_EQ(reg(R_S1), ACTOR);
    EXPECT_EQ(reg(R_S0), ACTOR + 1936);
    const u32 sp = reg(R_SP);
    reg(R_S0) = psp_load_u32(sp + 0);
    reg(R_S1) = psp_load_u32(sp + 4);
    reg(R_S2) = psp_load_u32(sp + 8);
    reg(R_RA) = psp_load_u32(sp + 12);
    reg(R_SP) = sp + 32;
  }

  void run() {
    call_log.clear();
    exit = 0;
    reg(R_A0) = ACTOR;
    call(em::em20_update::address);
  }
  bool called(u32 fn) const {
    for (u32 f : logged_fns())
      if (f == fn) return true;
    return false;
  }
  std::vector<u32> area_calls() const {
    std::vector<u32> out;
    for (u32 f : logged_fns())
      if (f == LINK || f == K1323 || f == A1172 || f == A1324 || f == B1350) out.push_back(f);
    return out;
  }

  u32 query = 0, in_4_25 = 0, vitals = 0x13, exit = 0, exit_v0 = 0;
};

TEST_F(Em20UpdateTest, StatusStepsFirstThenVitalsLast) {
  run();
  const std::vector<u32> fns = logged_fns();
  ASSERT_GE(fns.size(), 4u);
  EXPECT_EQ(fns[0], STATUS);
  EXPECT_EQ(fns[1], FLAGS);
  EXPECT_EQ(fns.back(), VITALS);
  EXPECT_EQ(exit, TAIL);
}

TEST_F(Em20UpdateTest, QuietGroupClearsTheFlagWithoutQueries) {
  psp_store_u8(ACTOR + GAME_ACTOR_ACTION_SET, 5);
  psp_store_u8(ACTOR + EM20_MONSTER_ALTERNATE_FRAME, 1);
  psp_store_u32(ACTOR + GAME_ACTOR_MOTION_FLAGS, 0x20);
  query = 0;
  in_4_25 = 1;
  run();
  EXPECT_FALSE(called(FRAME_QUERY));
  EXPECT_FALSE(called(IS_4_25));
  EXPECT_EQ(psp_load_u8(ACTOR + EM20_MONSTER_ALTERNATE_FRAME), 0u);
}

TEST_F(Em20UpdateTest, AlternateFrameFlag) {
  const struct {
    u32 group, query, in_4_25, step, counter, motion, before, after;
    bool asks_4_25;
  } cases[] = {
      {0, 1, 1, 2, 0, 0x20, 1, 0, false},        // the query answers 1: cleared
      {4, 0x101, 1, 2, 0, 0x20, 1, 0, false},    // only its low byte counts
      {6, 0x100, 0, 0, 0, 0x20, 1, 0, true},     // low byte 0: the motion flag toggles
      {4, 2, 1, 2, 30, 0, 0, 1, true},           // in 4/25-27 from step 2, counter 30: toggles
      {4, 0, 1, 3, 30, 0, 1, 0, true},           // ... back
      {4, 0, 1, 2, 31, 0x20, 1, 1, true},        // counter 31: kept
      {4, 0, 1, 2, 31, 0x20, 0, 0, true},        // counter 31: kept
      {4, 0, 1, 2, 0xFFFFFFFF, 0, 0, 1, true},   // a negative counter is below 31
      {4, 0, 1, 2, 0x80000000, 0, 1, 0, true},   // the most negative too
      {4, 0, 1, 1, 0, 0x20, 0, 1, true},         // step 1: the motion flag decides (toggle)
      {4, 0, 1, 1, 0, 0, 1, 0, true},            // step 1, no motion flag: cleared
      {4, 0, 0x101, 2, 0, 0, 0, 1, true},        // only the low byte of the 4/25-27 answer
      {4, 0, 0x100, 2, 0, 0x21, 0, 1, true},     // low byte 0: the motion flag decides
      {4, 0, 0, 5, 0, 0xFFDF, 1, 0, true},       // other motion bits do not toggle
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "query " << c.query << " in " << c.in_4_25 << " step " << c.step
                                    << " counter " << c.counter << " motion " << c.motion << " before " << c.before);
    psp_store_u8(ACTOR + GAME_ACTOR_ACTION_SET, c.group);
    psp_store_u8(ACTOR + GAME_ACTOR_STATE_BYTES, c.step);
    psp_store_u32(ACTOR + GAME_ACTOR_STEP_TIMER, c.counter);
    psp_store_u32(ACTOR + GAME_ACTOR_MOTION_FLAGS, c.motion);
    psp_store_u8(ACTOR + EM20_MONSTER_ALTERNATE_FRAME, c.before);
    query = c.query;
    in_4_25 = c.in_4_25;
    run();
    EXPECT_TRUE(called(FRAME_QUERY));
    EXPECT_EQ(called(IS_4_25), c.asks_4_25);
    EXPECT_EQ(psp_load_u8(ACTOR + EM20_MONSTER_ALTERNATE_FRAME), c.after);
  }
}

TEST_F(Em20UpdateTest, AreaStepsBySelector) {
  const struct {
    u32 x, entry, kind;
    std::vector<u32> calls;
  } cases[] = {
      {3, 28, 20, {LINK, K1323, A1172}},
      {3, 28, 39, {LINK, K1323, A1172}},
      {3, 28, 21, {K1323, A1172}},
      {3, 28, 19, {K1323, A1172}},
      {3, 6, 0, {B1350, K1323, A1172}},
      {6, 0xFFFF, 0, {B1350, K1323, A1172}},  // no variant: the number itself
      {7, 2, 20, {B1350, K1323, A1324}},
      {7, 4, 0, {B1350, K1323, LINK, A1172}},
      {7, 9, 0, {}},
      {7, 10, 0, {}},
      {10, 0xFFFF, 0, {}},
      {28, 0xFFFF, 0, {K1323, A1172}},
      {7, 0, 0, {A1172}},
      {7, 11, 0, {A1172}},
      {7, 0xFFFE, 0, {A1172}},
      {255, 8, 0, {A1172}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "x " << c.x << " entry " << c.entry << " kind " << c.kind);
    psp_store_u8(GAME_STATE + GAME_STATE_AREA_NUMBER, c.x);
    psp_store_u16(MAP_VARIANT_TABLE + 2 * c.x, c.entry);
    psp_store_u8(ACTOR + GAME_ACTOR_KIND_BYTE, c.kind);
    run();
    EXPECT_EQ(area_calls(), c.calls);
  }
}

TEST_F(Em20UpdateTest, AreaStepSkipped) {
  psp_store_u8(GAME_STATE + GAME_STATE_AREA_NUMBER, 3);
  psp_store_u16(MAP_VARIANT_TABLE + 6, 6);
  const struct {
    u32 hold, motion;
    bool runs;
  } cases[] = {{1, 0, false}, {0, 0x20, false}, {2, 0, true}, {0xFF, 0x1F, true}, {0, 0, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "hold " << c.hold << " motion " << c.motion);
    psp_store_u8(ACTOR + GAME_ACTOR_HOLD_MARK_B, c.hold);
    psp_store_u32(ACTOR + GAME_ACTOR_MOTION_FLAGS, c.motion);
    run();
    EXPECT_EQ(area_calls(), c.runs ? (std::vector<u32>{B1350, K1323, A1172}) : std::vector<u32>{});
  }
}

TEST_F(Em20UpdateTest, CountdownStopsAtZero) {
  const struct {
    u32 before, after;
  } cases[] = {{1, 0}, {0, 0}, {0xFFFF, 0xFFFE}, {0x8000, 0x7FFF}, {150, 149}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.before);
    psp_store_u16(ACTOR + EM20_MONSTER_COUNTDOWN, c.before);
    psp_store_u8(ACTOR + EM20_MONSTER_COUNTDOWN - 1, 0x34);
    run();
    EXPECT_EQ(psp_load_u16(ACTOR + EM20_MONSTER_COUNTDOWN), c.after);
    EXPECT_EQ(psp_load_u8(ACTOR + EM20_MONSTER_COUNTDOWN - 1), 0x34u) << "the neighbour kept";
  }
}

TEST_F(Em20UpdateTest, VitalsResultPicksTheReaction) {
  const struct {
    u32 result, exit, v0;
  } cases[] = {{0, REACTION, 0},
               {0x112, REACTION + 0x100 * 18, 18},
               {0x113, TAIL, 0},
               {7, REACTION + 0x700, 7},
               {0xFFFFFF05, REACTION + 0x500, 5},
               {19, TAIL, 0},
               {0xFF, TAIL, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.result);
    vitals = c.result;
    run();
    EXPECT_EQ(exit, c.exit);
    if (c.exit != TAIL) EXPECT_EQ(exit_v0, c.v0) << "v0 holds the picked code";
  }
}

}  // namespace
