// The periodic strike: its start, the tick's waits and strikes with their camera effect, sounds
// and fall, the byte-46 hold, the queueing while striking, the draw, initialiser and destructor.
#include <gtest/gtest.h>

#include <deque>
#include <vector>

#include "game/game_sub/managed_objects/managed_objects_test_fixture.h"
#include "game/game_sub/object_classes_4/area_leaf.h"
#include "game/game_sub/object_classes_4/periodic_strike.h"
#include "game_records/eboot/game_state.h"

namespace {

namespace gs = game::game_sub;
namespace eb = game::eboot;

// The blocks lie 0x10000 apart, so fields at small offsets in one never overlap another. The last
// value, 0x0A000000, is outside that range and stands for a handler already in place.
constexpr u32 RECORD = 0x08D00000;
constexpr u32 PARAMS = 0x08D10000;
constexpr u32 WORK_AREA = 0x08D20000;
constexpr u32 LEAF_TABLE = 0x08D30000;
constexpr u32 SLOT_24_FN = 0x08D40000;
constexpr u32 GE_LIST = 0x08D50000;
constexpr u32 MODEL = 0x08D60000;
constexpr u32 MODEL_SET = 0x08D70000;
constexpr u32 RENDER_SYSTEM = 0x08D80000;
constexpr u32 CAMERA = 0x08D90000;
constexpr u32 OFFSETS = 0x08DA0000;
constexpr u32 GAME_STATE = 0x08DB0000;
constexpr u32 PLAYER_MANAGER = 0x08DC0000;
constexpr u32 PLAYER = 0x08DD0000;
constexpr u32 SOUND_MANAGER = 0x08DE0000;
constexpr u32 OLD_HANDLER = 0x0A000000;

// One captured sound request. The coordinates are copied out during the call, because the request
// passes a pointer to them and that memory may be reused once the call returns.
struct Sound {
  u32 id;
  f32 x, y, z;
};

class PeriodicStrikeTest : public ManagedObjectsTest {
 protected:
  void SetUp() override {
    ManagedObjectsTest::SetUp();
    // Fills the first 80 bytes with words that carry their own offset, so +20 reads 0x77770014 and
    // a field left unwritten is easy to recognise. The fill has to come first, or it would
    // overwrite the fields set below.
    for (u32 a = RECORD; a < RECORD + 80; a += 4) psp_store_u32(a, 0x77770000 + a - RECORD);
    set_handler(OLD_HANDLER);
    psp_store_u32(RECORD + AREA_SUB_RECORD_VTABLE, LEAF_TABLE);
    psp_store_u8(RECORD + AREA_SUB_RECORD_KIND, 10);
    psp_store_u32(RECORD + AREA_SUB_RECORD_PLACEMENT, PARAMS);
    psp_store_u32(RECORD + AREA_SUB_RECORD_MODEL, MODEL);
    psp_store_u32(RECORD + AREA_SUB_RECORD_SET_RECORD, MODEL_SET);
    psp_store_u32(LEAF_TABLE + AREA_SUB_RECORD_VT_START, SLOT_24_FN);
    // The start point is 500, 501, 502, 503, four different values, so swapped components would
    // show. The second one, 501, is the height that the fall begins from.
    for (u32 i = 0; i < 4; ++i) psp_store_float(PARAMS + 4 * i, 500.0f + static_cast<f32>(i));
    // The draw test expects 0x29 as the part, so the 0xAAAA in the upper half must not reach the
    // model draw.
    psp_store_u32(PARAMS + AREA_PERIODIC_STRIKE_PLACEMENT_PART, 0xAAAA0029);
    psp_store_u16(PARAMS + AREA_PERIODIC_STRIKE_PLACEMENT_OFFSETS, 3);
    psp_store_u32(PARAMS + AREA_PERIODIC_STRIKE_PLACEMENT_TABLE, OFFSETS);
    // Entries are 16 bytes apart, and entry e holds 10 * (e + 1) + i. Entry 1 is therefore 20, 21,
    // 22. Added to a player at 1000, 2000, 3000 it gives 1020, 2021, 3022, so a sum tells which
    // entry and which axis it came from.
    for (u32 e = 0; e < 3; ++e) {
      for (u32 i = 0; i < 3; ++i) psp_store_float(OFFSETS + 16 * e + 4 * i, 10.0f * static_cast<f32>(e + 1) + static_cast<f32>(i));
    }
    psp_store_float(PLAYER + 512, 1000.0f);
    psp_store_float(PLAYER + 516, 2000.0f);
    psp_store_float(PLAYER + 520, 3000.0f);
    psp_store_u8(GAME_STATE + GAME_STATE_PLAYER_INDEX, 4);
    psp_store_u32(GAME_STATE + GAME_STATE_FLAGS, 0);
    psp_store_u32(WORK_AREA_PTR, WORK_AREA);
    psp_store_u32(RENDER_SYSTEM_PTR, RENDER_SYSTEM);
    psp_store_u32(GE_LIST_CURSOR_PTR, GE_LIST);
    psp_store_u32(CAMERA_PTR, CAMERA);
    psp_store_u32(GAME_STATE_PTR, GAME_STATE);
    psp_store_u32(PLAYER_MANAGER_PTR, PLAYER_MANAGER);
    psp_store_u32(SOUND_MANAGER_PTR, SOUND_MANAGER);
    // Hands out the queued rolls in order. A roll the test did not plan finds the queue empty and
    // fails there, so the queue also checks on which ticks the code asks for a random number.
    fake_fn(eb::random16::address, [this] {
      EXPECT_EQ(reg(R_A0), WORK_AREA);
      EXPECT_EQ(reg(R_A1), 1u);
      ASSERT_FALSE(rolls.empty());
      reg(R_V0) = rolls.front();
      rolls.pop_front();
    });
    // The expected index 4 is the one stored in the game state above. The count serves as a tick
    // counter, since the tests expect one lookup per tick even when the tick is held.
    fake_fn(eb::player_table_get::address, [this] {
      EXPECT_EQ(reg(R_A0), PLAYER_MANAGER);
      EXPECT_EQ(reg(R_A1), 4u);
      ++lookups;
      reg(R_V0) = PLAYER;
    });
    fake_fn(eb::byte46_kind_switch::address, [this] {
      EXPECT_EQ(reg(R_A0), GAME_STATE);
      EXPECT_EQ(reg(R_A1), 0u);
      ++holds_asked;
      reg(R_V0) = hold;
    });
    fake_fn(eb::camera_shake_start::address, [this] {
      EXPECT_EQ(reg(R_A0), CAMERA);
      EXPECT_EQ(reg(R_A1), 0u);
      ++effects;
    });
    // The first eight arguments travel in a0 to a3 and t0 to t3, so the next three are read from
    // the stack at sp, sp + 4 and sp + 8 and must be zero. The id in a2 is recorded rather than
    // checked, because the two sounds of a strike differ in it.
    fake_fn(eb::sound_effect_request_at::address, [this] {
      EXPECT_EQ(reg(R_A0), SOUND_MANAGER);
      EXPECT_EQ(reg(R_A1), 6u);
      EXPECT_EQ(reg(R_A3), 0u);
      EXPECT_EQ(reg(R_T0), 128u);
      EXPECT_EQ(reg(R_T1), 10u);
      EXPECT_EQ(reg(R_T3), 9u);
      for (u32 w = 0; w < 12; w += 4) EXPECT_EQ(psp_load_u32(reg(R_SP) + w), 0u) << "stack word " << w;
      const u32 at = reg(R_T2);
      sounds.push_back({reg(R_A2), psp_load_float(at), psp_load_float(at + 4), psp_load_float(at + 8)});
    });
  }
  // The handler is three consecutive words. Storing seed, seed + 1 and seed + 2 lets a test see
  // that the whole triple was replaced and in the right order.
  static void set_handler(u32 seed) {
    for (u32 i = 0; i < 3; ++i) psp_store_u32(RECORD + AREA_SUB_RECORD_HANDLER + 4 * i, seed + i);
  }
  static u32 handler(u32 i = 0) { return psp_load_u32(RECORD + AREA_SUB_RECORD_HANDLER + 4 * i); }
  static u32 phase() { return psp_load_u8(RECORD + AREA_PERIODIC_STRIKE_PHASE); }
  // Read as a signed halfword, so a stored 0x8000 comes back as -32768.
  static s32 counter() { return static_cast<s16>(psp_load_u16(RECORD + AREA_PERIODIC_STRIKE_COUNTER)); }
  static f32 height() { return psp_load_float(RECORD + AREA_PERIODIC_STRIKE_POSITION + 4); }
  void tick() {
    reg(R_A0) = RECORD;
    run(gs::area_periodic_strike_tick::address);
  }
  std::deque<u32> rolls;
  std::vector<Sound> sounds;
  // googletest builds a new fixture for each test, so these start at zero there. A hold of 0 lets
  // the tick run.
  u32 lookups = 0, holds_asked = 0, effects = 0, hold = 0;
};

TEST_F(PeriodicStrikeTest, InitInstallsTheStartStateAndDestructorUnwinds) {
  // A state whose seed is 0 must leave the record's three old words in place, while a nonzero one
  // replaces them. The start test uses the same pair of cases.
  for (u32 seed : {0u, 0x0B000000u}) {
    put_handler(PERIODIC_STRIKE_START_STATE, seed);
    set_handler(OLD_HANDLER);
    reg(R_A0) = RECORD;
    // Differs from the placement that SetUp stored, so the check below passes only if the
    // initialiser wrote its own argument.
    reg(R_A1) = PARAMS + 0x40;
    run(gs::area_periodic_strike_init::address);
    EXPECT_EQ(psp_load_u32(RECORD + AREA_SUB_RECORD_FLAGS), 3u);
    EXPECT_EQ(psp_load_u32(RECORD + AREA_SUB_RECORD_RENDER_NEXT), 0u);
    EXPECT_EQ(psp_load_u32(RECORD + AREA_SUB_RECORD_RENDER_DEPTH), 0u);
    EXPECT_EQ(psp_load_u32(RECORD + AREA_SUB_RECORD_PLACEMENT), PARAMS + 0x40);
    for (u32 i = 0; i < 3; ++i) EXPECT_EQ(handler(i), (seed == 0 ? OLD_HANDLER : seed) + i);
  }
  // Both flag values must give the same result. The table word is put back on each pass because
  // the destructor replaces it.
  for (u32 flag : {0u, 1u}) {
    psp_store_u32(RECORD, LEAF_TABLE);
    reg(R_A0) = RECORD;
    reg(R_A1) = flag;
    run(gs::area_periodic_strike_destruct::address);
    EXPECT_EQ(reg(R_V0), RECORD);
    EXPECT_EQ(psp_load_u32(RECORD), AREA_RECORD_NODE_VTABLE);
    reg(R_A0) = 0;
    // With a null record the result must be 0. The preset 0x1234 shows that the call really sets
    // v0.
    reg(R_V0) = 0x1234;
    run(gs::area_periodic_strike_destruct::address);
    EXPECT_EQ(reg(R_V0), 0u);
  }
}

TEST_F(PeriodicStrikeTest, StartPlacesWaitsAtZeroRunsSlot24ThenTheTick) {
  for (u32 seed : {0x0C000000u, 0u}) {
    set_handler(OLD_HANDLER);
    put_handler(PERIODIC_STRIKE_TICK_STATE, seed);
    // Phase, counter and the byte after the phase get nonzero values, so clearing the first two is
    // visible and so is a store that is too wide.
    psp_store_u8(RECORD + AREA_PERIODIC_STRIKE_PHASE, 1);
    psp_store_u8(RECORD + AREA_PERIODIC_STRIKE_PHASE + 1, 0xAB);
    psp_store_u16(RECORD + AREA_PERIODIC_STRIKE_COUNTER, 9);
    u32 slot_calls = 0;
    // Fixes the order inside the start: phase, counter and position are already set when the slot
    // runs, but the handler is still the old one. The tick state is installed after the slot
    // returns.
    fake_fn(SLOT_24_FN, [&] {
      EXPECT_EQ(reg(R_A0), RECORD);
      EXPECT_EQ(phase(), 0u);
      EXPECT_EQ(counter(), 0);
      for (u32 i = 0; i < 4; ++i) EXPECT_EQ(psp_load_float(RECORD + 64 + 4 * i), 500.0f + static_cast<f32>(i));
      EXPECT_EQ(handler(), OLD_HANDLER);
      ++slot_calls;
    });
    reg(R_A0) = RECORD;
    run(gs::area_periodic_strike_start::address);
    EXPECT_EQ(slot_calls, 1u);
    EXPECT_EQ(psp_load_u8(RECORD + 57), 0xABu);  // the phase is a byte
    for (u32 i = 0; i < 3; ++i) EXPECT_EQ(handler(i), (seed == 0 ? OLD_HANDLER : seed) + i);
  }
}

// From the start: the first tick strikes; the fall runs fifteen frames with sound 97 on the
// third; then a wait of 60 + the roll's five bits with the height back at the start point's.
TEST_F(PeriodicStrikeTest, AWholeStrikeFrameByFrame) {
  // Sets the state that the start leaves behind. A counter of 0 strikes on the first tick, just as
  // a counter of 1 does in a later test: the count is lowered first and a result of zero or less
  // strikes.
  psp_store_u8(RECORD + AREA_PERIODIC_STRIKE_PHASE, 0);
  psp_store_u16(RECORD + AREA_PERIODIC_STRIKE_COUNTER, 0);
  psp_store_float(RECORD + 68, 501.0f);
  rolls = {4};  // 4 mod 3: entry 1
  tick();
  EXPECT_EQ(phase(), 1u);
  EXPECT_EQ(counter(), 16);
  EXPECT_EQ(effects, 1u);
  ASSERT_EQ(sounds.size(), 1u);
  EXPECT_EQ(sounds[0].id, 96u);
  EXPECT_EQ(sounds[0].x, 1020.0f);
  EXPECT_EQ(sounds[0].y, 2021.0f);
  EXPECT_EQ(sounds[0].z, 3022.0f);
  EXPECT_EQ(height(), 501.0f);  // no fall on the strike's first frame
  // The height drops 62.5 a tick, from 501 to -436.5 after fifteen ticks, when the counter is at
  // 1. These values are exact in a float, so equality is a fair test. The second roll is queued
  // just for the third tick, so asking for it earlier or later fails.
  for (u32 n = 1; n <= 15; ++n) {
    if (n == 3) rolls = {0x10002};  // 65538 mod 3 = 0: entry 0
    tick();
    ASSERT_EQ(phase(), 1u) << n;
    ASSERT_EQ(counter(), 16 - static_cast<s32>(n));
    ASSERT_EQ(height(), 501.0f - 62.5f * static_cast<f32>(n)) << n;
    ASSERT_EQ(sounds.size(), n >= 3 ? 2u : 1u) << n;
  }
  EXPECT_EQ(sounds[1].id, 97u);
  EXPECT_EQ(sounds[1].x, 1010.0f);
  EXPECT_EQ(sounds[1].z, 3012.0f);
  EXPECT_TRUE(rolls.empty());
  // Changing the placement now shows that the reset reads the height from there again, since a
  // remembered start height would give 501.
  psp_store_float(PARAMS + 4, 777.0f);
  rolls = {0xFFE5};  // & 31 = 5
  // This tick takes the counter from 1 to 0 and ends the strike. The new wait is 60 + 5 = 65, and
  // with five random bits it lies between 60 and 91.
  tick();
  EXPECT_EQ(phase(), 0u);
  EXPECT_EQ(counter(), 65);
  EXPECT_EQ(height(), 777.0f);  // reset from the creation record at the end
  EXPECT_EQ(effects, 1u);
  EXPECT_EQ(sounds.size(), 2u);
  // The wait counts down to the next strike.
  for (u32 n = 1; n < 65; ++n) {
    tick();
    ASSERT_EQ(phase(), 0u);
    ASSERT_EQ(counter(), 65 - static_cast<s32>(n));
  }
  // After 64 ticks the counter is at 1, so the 65th tick strikes and needs a roll for its first
  // sound.
  rolls = {2};
  tick();
  EXPECT_EQ(phase(), 1u);
  EXPECT_EQ(effects, 2u);
  EXPECT_EQ(lookups, 1u + 15 + 1 + 64 + 1);  // every frame
  EXPECT_EQ(holds_asked, lookups);
}

TEST_F(PeriodicStrikeTest, TheByte46HoldStopsTheTickUnlessTheFlagBitIsSet) {
  struct Case {
    u32 flags, hold;
    bool asks, runs;
  };
  // Bit 0 of the flags skips the question altogether, which is why 0xFFFFFFFE still asks and 0x201
  // does not. When it is asked, an answer of 1 holds the tick, while 0 and 2 let it run.
  const Case cases[] = {{0, 1, true, false}, {0, 0, true, true}, {0, 2, true, true},
                        {1, 1, false, true}, {0xFFFFFFFE, 1, true, false}, {0x201, 1, false, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.flags << " " << c.hold);
    psp_store_u32(GAME_STATE + GAME_STATE_FLAGS, c.flags);
    hold = c.hold;
    holds_asked = 0;
    lookups = 0;
    psp_store_u8(RECORD + AREA_PERIODIC_STRIKE_PHASE, 0);
    // The wait starts at 5 for each case, so 4 means that the tick ran and 5 that it was held.
    psp_store_u16(RECORD + AREA_PERIODIC_STRIKE_COUNTER, 5);
    tick();
    // The player is looked up even in the held cases, so the lookup does not depend on the hold.
    EXPECT_EQ(lookups, 1u);
    EXPECT_EQ(holds_asked, c.asks ? 1u : 0u);
    EXPECT_EQ(counter(), c.runs ? 4 : 5);
  }
}

TEST_F(PeriodicStrikeTest, OtherPhasesDoNothingAndAnEmptyTableSoundsAtThePlayer) {
  for (u32 p : {2u, 0xFFu}) {
    psp_store_u8(RECORD + AREA_PERIODIC_STRIKE_PHASE, p);
    // A counter of 1 would run out on a single step, so finding it unchanged shows that these
    // phases do not count at all.
    psp_store_u16(RECORD + AREA_PERIODIC_STRIKE_COUNTER, 1);
    psp_store_float(RECORD + 68, 10.0f);
    tick();
    EXPECT_EQ(phase(), p);
    EXPECT_EQ(counter(), 1);
    EXPECT_EQ(height(), 10.0f);
  }
  EXPECT_TRUE(sounds.empty());
  psp_store_u16(PARAMS + AREA_PERIODIC_STRIKE_PLACEMENT_OFFSETS, 0);
  psp_store_u32(PARAMS + AREA_PERIODIC_STRIKE_PLACEMENT_TABLE, 0x0BF00000);  // never read
  psp_store_u8(RECORD + AREA_PERIODIC_STRIKE_PHASE, 0);
  psp_store_u16(RECORD + AREA_PERIODIC_STRIKE_COUNTER, 1);
  // The roll is still taken when the offset count is 0, but it must not become an index. The sound
  // then lands on the player's own coordinates.
  rolls = {0xFFFF};
  tick();
  ASSERT_EQ(sounds.size(), 1u);
  EXPECT_EQ(sounds[0].x, 1000.0f);
  EXPECT_EQ(sounds[0].y, 2000.0f);
  EXPECT_EQ(sounds[0].z, 3000.0f);
  // A wait counter at -32768 wraps to a long wait.
  psp_store_u8(RECORD + AREA_PERIODIC_STRIKE_PHASE, 0);
  psp_store_u16(RECORD + AREA_PERIODIC_STRIKE_COUNTER, 0x8000);
  // The queue of rolls is empty by now, so a strike here would also fail in the random fake.
  tick();
  EXPECT_EQ(phase(), 0u);
  EXPECT_EQ(counter(), 0x7FFF);
}

TEST_F(PeriodicStrikeTest, SubmitQueuesOnlyWhileRunningAndStriking) {
  put_handler(PERIODIC_STRIKE_RUNNING_STATE, 0x0D000000);
  // Stands in for the comparison by doing it: the differences of the three words are ORed
  // together, and the result is 1 if any word differs.
  fake_fn(eb::member_pointer_differs::address, [] {
    EXPECT_EQ(guest_regs.r[R_A0], RECORD + AREA_SUB_RECORD_HANDLER);
    EXPECT_EQ(guest_regs.r[R_A1], PERIODIC_STRIKE_RUNNING_STATE);
    u32 differ = 0;
    for (u32 i = 0; i < 12; i += 4) differ |= psp_load_u32(guest_regs.r[R_A0] + i) ^ psp_load_u32(guest_regs.r[R_A1] + i);
    guest_regs.r[R_V0] = differ != 0 ? 1 : 0;
  });
  u32 queued = 0;
  fake_fn(eb::draw_list_insert::address, [&] {
    EXPECT_EQ(reg(R_A0), RENDER_SYSTEM);
    EXPECT_EQ(reg(R_A1), 5u);
    EXPECT_EQ(reg(R_A2), RECORD);
    EXPECT_EQ(reg(R_A3), RECORD + 64);
    EXPECT_EQ(reg(R_T0), 0u);
    ++queued;
  });
  // Columns are the three handler words, the phase and the expected number of insertions. The last
  // two rows are striking but differ from the running state in the first or third word, so a
  // comparison of one word would not be enough.
  const u32 cases[][5] = {{0x0D000000, 0x0D000001, 0x0D000002, 1, 1}, {0x0D000000, 0x0D000001, 0x0D000002, 0, 0},
                          {0x0D000000, 0x0D000001, 0x0D000002, 2, 0}, {0x0C000000, 0x0D000001, 0x0D000002, 1, 0},
                          {0x0D000000, 0x0D000001, 0x0D000003, 1, 0}};
  for (const auto& c : cases) {
    for (u32 i = 0; i < 3; ++i) psp_store_u32(RECORD + AREA_SUB_RECORD_HANDLER + 4 * i, c[i]);
    psp_store_u8(RECORD + AREA_PERIODIC_STRIKE_PHASE, c[3]);
    queued = 0;
    reg(R_A0) = RECORD;
    run(gs::area_periodic_strike_submit::address);
    EXPECT_EQ(queued, c[4]) << c[0] << " " << c[3];
  }
}

TEST_F(PeriodicStrikeTest, DrawSetsTheAlphaTestAndDrawsThePartAtItsPosition) {
  // The position is -5, -10, -15, -20. The fourth value must not reach the matrix, whose last
  // element is expected to be 1.
  for (u32 i = 0; i < 4; ++i) psp_store_float(RECORD + 64 + 4 * i, -5.0f * static_cast<f32>(i + 1));
  u32 loads = 0, draws = 0;
  fake_fn(eb::world_matrix_scaled_load::address, [&] {
    const u32 l = reg(R_A0);
    // The address must be a multiple of 16, as the PSP's quadword vector loads require.
    EXPECT_EQ(l % 16, 0u);
    EXPECT_EQ(reg(R_A1), MODEL + 16);
    EXPECT_EQ(psp_load_u32(GE_LIST_CURSOR_PTR), GE_LIST + 4);
    // In a 4 by 4 matrix the diagonal elements are 0, 5 and 10 within the first three rows, so
    // these twelve floats are an identity. The position follows as the fourth row.
    for (u32 i = 0; i < 12; ++i) EXPECT_EQ(psp_load_float(l + 4 * i), i % 5 == 0 ? 1.0f : 0.0f) << i;
    EXPECT_EQ(psp_load_float(l + 48), -5.0f);
    EXPECT_EQ(psp_load_float(l + 52), -10.0f);
    EXPECT_EQ(psp_load_float(l + 56), -15.0f);
    EXPECT_EQ(psp_load_float(l + 60), 1.0f);
    ++loads;
  });
  fake_fn(eb::model_draw::address, [&] {
    // Proves the order: the matrix has to be loaded before the model is drawn.
    EXPECT_EQ(loads, 1u);
    EXPECT_EQ(reg(R_A0), MODEL);
    EXPECT_EQ(reg(R_A1), 0u);
    EXPECT_EQ(reg(R_A2), MODEL_SET);
    EXPECT_EQ(reg(R_A3), 0x29u);
    ++draws;
  });
  reg(R_A0) = RECORD;
  run(gs::area_periodic_strike_draw::address);
  EXPECT_EQ(draws, 1u);
  EXPECT_EQ(psp_load_u32(GE_LIST_CURSOR_PTR), GE_LIST + 4);  // not undone
  EXPECT_EQ(psp_load_u32(GE_LIST), 0xDBFF8007u);
}

}  // namespace
