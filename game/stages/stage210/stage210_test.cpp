// stage210: the roamer's initialiser, reset, handler run, queueing, destructors, turn, respawn and
// at-home pick; the area set-up (its records in order, then the roamer's creator), the nearest
// sound point (the words the last point's) or the special mode's voice, and the gradient strip.
#include <vector>

#include "game/kit/prelude.h"
#include "game/stages/common/stage_test_fixture.h"
#include "game/stages/stage210/stage210.h"
#include "game_records/eboot/area_object.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "kit_gen/stage210.h"

namespace {

namespace eb = game::eboot;
using namespace game::stage210;

// Guest addresses picked by the tests, with code under test addressed separately at 0x09D6xxxx.
// PLACED is never read as data: it is a code address that gets a fake and is reached through
// VTABLE.
constexpr u32 RECORD = 0x09E00000, WORK = 0x09E10000, RENDER = 0x09E20000, VTABLE = 0x09E30000, PLACED = 0x09E31000;

// Tests put arguments in guest registers, call a routine by its address and then read registers
// and guest memory back. The engine routines it would reach are replaced by fakes that check their
// arguments, so a failed expectation may come from inside a call.
class Stage210Test : public StageTest {
 protected:
  void SetUp() override {
    StageTest::SetUp();
    load_stage(game::stage210::kit_register_module);
    psp_store_u32(WORK_AREA_PTR, WORK);
    psp_store_u32(RENDER_SYSTEM_PTR, RENDER);
    // Hands out the queued draws in order, so a test controls both the values and which draw feeds
    // which field. When the queue runs dry the ASSERT only leaves this lambda: the test fails, but
    // the guest routine carries on with v0 unchanged.
    fake_fn(eb::random16::address, [this] {
      EXPECT_EQ(reg(R_A0), WORK);
      EXPECT_EQ(reg(R_A1), 1u);
      ASSERT_LT(next, randoms.size());
      reg(R_V0) = randoms[next++];
    });
    // Works on raw words, not floats, because the handlers tested with it are three-word records;
    // one set bit in any of the words counts.
    fake_fn(eb::vec3_bits_nonzero::address, [this] {
      const u32 a = reg(R_A0);
      reg(R_V0) = (psp_load_u32(a) | psp_load_u32(a + 4) | psp_load_u32(a + 8)) != 0 ? 1 : 0;
    });
  }
  void handler_record(u32 at, u32 a, u32 b, u32 c) {
    psp_store_u32(at, a);
    psp_store_u32(at + 4, b);
    psp_store_u32(at + 8, c);
  }
  std::vector<u32> handler() {
    return {psp_load_u32(RECORD + AREA_SUB_RECORD_HANDLER), psp_load_u32(RECORD + AREA_SUB_RECORD_HANDLER + 4),
            psp_load_u32(RECORD + AREA_SUB_RECORD_HANDLER + 8)};
  }
  std::vector<u32> randoms;
  size_t next = 0;
};

// The row is the first draw's low three bits and the column the second's low two: 0x1FFFF gives
// row 7 and 0xFFFF gives column 3, while 0x10008 and 4 both wrap to 0.
TEST_F(Stage210Test, InitMarksTheRecordAndDrawsItsHomeCell) {
  struct Case {
    std::vector<u32> handler;
    std::vector<u32> randoms;
    u32 row, column;
  };
  // The last case has only its third word set, so a check of the first word alone would wrongly
  // skip the install.
  const Case cases[] = {{{1, 2, 3}, {0x1FFFF, 0xFFFF}, 7, 3}, {{0, 0, 0}, {0x10008, 4}, 0, 0}, {{0, 0, 9}, {5, 6}, 5, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.row);
    // Clearing first is what lets the all-zero case expect a handler of 0 and the position check
    // expect 0. The non-zero seeds must come after it, or the zeros expected in those fields would
    // prove nothing.
    for (u32 k = 0; k < 80; k += 4) psp_store_u32(RECORD + k, 0);
    psp_store_u8(RECORD + STAGE210_ROAMER_STATE, 9);
    handler_record(0x09D64E70, c.handler[0], c.handler[1], c.handler[2]);
    randoms = c.randoms;
    next = 0;
    psp_store_u32(RECORD + AREA_SUB_RECORD_RENDER_NEXT, 0x77);
    psp_store_u32(RECORD + AREA_SUB_RECORD_RENDER_DEPTH, 0x66);
    reg(R_A0) = RECORD;
    call(0x09D63590);
    EXPECT_EQ(psp_load_u32(RECORD + AREA_SUB_RECORD_FLAGS), 3u);
    EXPECT_EQ(psp_load_u32(RECORD + AREA_SUB_RECORD_RENDER_NEXT), 0u);
    EXPECT_EQ(psp_load_u32(RECORD + AREA_SUB_RECORD_RENDER_DEPTH), 0u);
    EXPECT_EQ(psp_load_u8(RECORD + STAGE210_ROAMER_STATE), 0u);
    EXPECT_EQ(psp_load_u8(RECORD + STAGE210_ROAMER_ROW), c.row);
    EXPECT_EQ(psp_load_u8(RECORD + STAGE210_ROAMER_COLUMN), c.column);
    // v0 is the whole draw, not the masked column: 0xFFFF in the first case, where the column is
    // 3.
    EXPECT_EQ(reg(R_V0), c.randoms[1]) << "the second draw";
    EXPECT_EQ(handler(), c.handler) << "installed unless all zero (then it stays 0)";
    EXPECT_EQ(psp_load_float(RECORD + STAGE210_ROAMER_POSITION), 0.0f) << "not placed yet";
  }
}

// Cells are 500 apart from a corner at x 5100, z 5000: column 3 gives 5100 + 1500 = 6600 and row 7
// gives 5000 + 3500 = 8500.
TEST_F(Stage210Test, ResetPlacesTheRecordAtItsHomeCell) {
  int placed = 0;
  psp_store_u32(RECORD, VTABLE);
  // Slot 6 of a table of 4-byte entries lies at byte 24. The record's first word points to the
  // table, so the routine finds the fake by the same two loads as a virtual call.
  psp_store_u32(VTABLE + 24, PLACED);
  fake_fn(PLACED, [this, &placed] {
    ++placed;
    EXPECT_EQ(reg(R_A0), RECORD);
    EXPECT_EQ(psp_load_float(RECORD + STAGE210_ROAMER_POSITION + 4), 4.0f) << "placed before slot 6";
  });
  struct Case {
    u8 column, row;
    f32 x, z;
  };
  for (const Case& c : {Case{3, 7, 6600.0f, 8500.0f}, Case{0, 0, 5100.0f, 5000.0f}, Case{1, 2, 5600.0f, 6000.0f}}) {
    SCOPED_TRACE(int(c.column));
    psp_store_u8(RECORD + STAGE210_ROAMER_COLUMN, c.column);
    psp_store_u8(RECORD + STAGE210_ROAMER_ROW, c.row);
    // Heading, timer and handler start with values that differ from the expected ones, so each
    // check needs a real write.
    psp_store_u16(RECORD + STAGE210_ROAMER_HEADING, 0x1234);
    psp_store_u16(RECORD + STAGE210_ROAMER_TIMER, 0x55);
    handler_record(RECORD + AREA_SUB_RECORD_HANDLER, 7, 7, 7);
    handler_record(0x09D64E60, 0xA, 0xB, 0xC);
    placed = 0;
    reg(R_A0) = RECORD;
    call(0x09D63A70);
    EXPECT_EQ(placed, 1);
    EXPECT_EQ(psp_load_float(RECORD + STAGE210_ROAMER_POSITION), c.x);
    EXPECT_EQ(psp_load_float(RECORD + STAGE210_ROAMER_POSITION + 8), c.z);
    EXPECT_EQ(psp_load_u16(RECORD + STAGE210_ROAMER_HEADING), 0u);
    EXPECT_EQ(psp_load_u16(RECORD + STAGE210_ROAMER_TIMER), 0u);
    EXPECT_EQ(handler(), (std::vector<u32>{0xA, 0xB, 0xC}));
  }
  // Relies on the loop's last pass having left 0xA, 0xB, 0xC in the record; with the source now
  // zero, the routine must not copy it over them.
  handler_record(0x09D64E60, 0, 0, 0);
  reg(R_A0) = RECORD;
  call(0x09D63A70);
  EXPECT_EQ(handler(), (std::vector<u32>{0xA, 0xB, 0xC})) << "an all-zero record leaves the handler";
}

TEST_F(Stage210Test, TheHandlerRunsOnlyWhenSet) {
  int runs = 0;
  fake_fn(eb::member_function_pointer_call::address, [this, &runs] {
    ++runs;
    EXPECT_EQ(reg(R_A0), RECORD);
    EXPECT_EQ(reg(R_T9), RECORD + AREA_SUB_RECORD_HANDLER) << "the member-pointer call reads its record from t9";
  });
  // One non-zero word at either end is enough to run the handler; only three zero words stop it.
  for (const std::vector<u32>& h : {std::vector<u32>{0, 0, 0}, std::vector<u32>{0, 0, 1}, std::vector<u32>{5, 0, 0}}) {
    handler_record(RECORD + AREA_SUB_RECORD_HANDLER, h[0], h[1], h[2]);
    runs = 0;
    reg(R_A0) = RECORD;
    // Without this, the address left in t9 by an earlier pass could satisfy the fake's check even
    // if the routine did not load it.
    reg(R_T9) = 0;
    call(0x09D649B8);
    EXPECT_EQ(runs, (h == std::vector<u32>{0, 0, 0}) ? 0 : 1);
  }
}

TEST_F(Stage210Test, SubmitQueuesOnlyWithTheQueuedHandler) {
  int queued = 0;
  // Answers 1 when at least one of the three words differs. Both pointers are read before v0 is
  // cleared, and v0 has to start at 0 because the loop only ORs into it.
  fake_fn(eb::vec3_words_differ::address, [this] {
    const u32 a = reg(R_A0), b = reg(R_A1);
    EXPECT_EQ(a, RECORD + AREA_SUB_RECORD_HANDLER);
    reg(R_V0) = 0;
    for (u32 k = 0; k < 12; k += 4) reg(R_V0) |= psp_load_u32(a + k) != psp_load_u32(b + k) ? 1 : 0;
  });
  // The fifth argument travels in t0, as the calling convention passes arguments five to eight in
  // t0 to t3.
  fake_fn(eb::camera_project_point::address, [this, &queued] {
    ++queued;
    EXPECT_EQ((std::vector<u32>{reg(R_A0), reg(R_A1), reg(R_A2), reg(R_A3), reg(R_T0)}),
              (std::vector<u32>{RENDER, 5, RECORD, RECORD + STAGE210_ROAMER_POSITION, 0}));
  });
  handler_record(0x09D64E50, 1, 2, 3);
  // The two mismatches differ in the last word and in the first, so a comparison that stops early
  // or starts late would queue one of them.
  for (const std::vector<u32>& h : {std::vector<u32>{1, 2, 3}, std::vector<u32>{1, 2, 4}, std::vector<u32>{0, 2, 3}}) {
    handler_record(RECORD + AREA_SUB_RECORD_HANDLER, h[0], h[1], h[2]);
    queued = 0;
    reg(R_A0) = RECORD;
    call(0x09D639E8);
    EXPECT_EQ(queued, (h == std::vector<u32>{1, 2, 3}) ? 1 : 0);
  }
}

TEST_F(Stage210Test, TheDestructorsRewindTheVtableChain) {
  struct Case {
    u32 entry, last;
  };
  // Only the final table address can be seen, since each step of the chain overwrites the record's
  // first word. The three entry points must end on the same one.
  for (const Case& c : {Case{0x09D64978, 0x089C911C}, Case{0x09D64A18, 0x089C911C}, Case{0x09D649F8, 0x089C911C}}) {
    SCOPED_TRACE(c.entry);
    psp_store_u32(RECORD, 0);
    reg(R_A0) = RECORD;
    call(c.entry);
    EXPECT_EQ(reg(R_V0), RECORD);
    EXPECT_EQ(psp_load_u32(RECORD), c.last);
    // A null object must come back as 0; v0 is seeded with 0x1234 so that a leftover value cannot
    // pass.
    reg(R_A0) = 0;
    reg(R_V0) = 0x1234;
    call(c.entry);
    EXPECT_EQ(reg(R_V0), 0u);
  }
}

TEST_F(Stage210Test, TurnStepsTheHeadingBy182) {
  struct Case {
    u16 heading;
    u32 direction;
    u16 after;
  };
  // Direction 0 subtracts and non-zero adds, wrapping at 16 bits: 100 - 182 gives 65454 and 65500
  // + 182 gives 146. Only the direction's low byte counts, so 0x100 turns like 0.
  for (const Case& c : {Case{100, 0, 65454}, Case{100, 1, 282}, Case{65500, 7, 146}, Case{0, 0x100, 65354}, Case{182, 0, 0}}) {
    SCOPED_TRACE(c.heading);
    psp_store_u16(RECORD + STAGE210_ROAMER_HEADING, c.heading);
    reg(R_A0) = RECORD;
    reg(R_A1) = c.direction;
    call(0x09D64830);
    EXPECT_EQ(psp_load_u16(RECORD + STAGE210_ROAMER_HEADING), c.after);
  }
}

TEST_F(Stage210Test, RespawnBuriesTheRecordAtANewHome) {
  psp_store_u8(RECORD + STAGE210_ROAMER_PHASE, 3);
  psp_store_u16(RECORD + STAGE210_ROAMER_HEADING, 999);
  // Uses the same cell grid as the reset: column 1 gives x 5100 + 500 = 5600 and row 6 gives z
  // 5000 + 3000 = 8000. The height differs, at -46 where the reset uses 4.
  randoms = {0x10006, 0x1};  // row 6, column 1
  reg(R_A0) = RECORD;
  call(0x09D64860);
  EXPECT_EQ(psp_load_u8(RECORD + STAGE210_ROAMER_ROW), 6u);
  EXPECT_EQ(psp_load_u8(RECORD + STAGE210_ROAMER_COLUMN), 1u);
  EXPECT_EQ(psp_load_float(RECORD + STAGE210_ROAMER_POSITION), 5600.0f);
  EXPECT_EQ(psp_load_float(RECORD + STAGE210_ROAMER_POSITION + 4), -46.0f);
  EXPECT_EQ(psp_load_float(RECORD + STAGE210_ROAMER_POSITION + 8), 8000.0f);
  EXPECT_EQ(psp_load_u16(RECORD + STAGE210_ROAMER_TIMER), 0xE000u);
  EXPECT_EQ(psp_load_float(RECORD + STAGE210_ROAMER_SPEED), 15.0f);
  EXPECT_EQ(psp_load_u8(RECORD + STAGE210_ROAMER_PHASE), 4u);
  EXPECT_EQ(psp_load_u16(RECORD + STAGE210_ROAMER_HEADING), 0u);
}

TEST_F(Stage210Test, PickAtHomeFoldsStates4And5Into3) {
  struct Case {
    u32 first, second;
    u32 timer, state;
  };
  // The timer is 10 plus the first draw's low six bits: 0x3F gives 73, while 0x10040 has none of
  // them set and gives 10. The state is the second draw's remainder by 6, so 6 gives 0, and with 4
  // and 5 folded three of the six remainders end in state 3.
  const Case cases[] = {{0, 0, 10, 0}, {0x3F, 1, 73, 1}, {0x10040, 2, 10, 2}, {5, 3, 15, 3}, {5, 4, 15, 3}, {5, 5, 15, 3},
                        {5, 6, 15, 0}, {5, 0x1000B, 15, 3}, {5, 0xFFFF, 15, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.second);
    randoms = {c.first, c.second};
    next = 0;
    reg(R_A0) = RECORD;
    call(0x09D64280);
    EXPECT_EQ(psp_load_u16(RECORD + STAGE210_ROAMER_TIMER), c.timer);
    EXPECT_EQ(psp_load_u8(RECORD + STAGE210_ROAMER_STATE), c.state);
  }
}

constexpr u32 OBJECT = 0x09E40000, MANAGER = 0x09A50000, STATE = 0x09000000, SOUND_MANAGER = 0x08C00000,
              PLAYER_MANAGER = 0x09E50000, PLAYER = 0x09E60000, LIST = 0x09E70000;

TEST_F(Stage210Test, TheSetUpMakesItsRecordsThenTheRoamer) {
  psp_store_u32(AREA_MANAGER_PTR, MANAGER);
  std::vector<std::vector<u32>> made;
  for (u32 routine : {u32(eb::area_create_multi_part_model::address), u32(eb::area_create_view_follow_model::address),
                      u32(eb::area_create_animated_part::address), u32(eb::area_create_random_phase_model::address)}) {
    // One lambda serves four routines, so it captures the address by value to tag each entry;
    // entries land in one list, which also proves the order between different creators.
    fake_fn(routine, [this, routine, &made] {
      std::vector<u32> m = {routine, reg(R_A0), reg(R_A1), reg(R_A2)};
      // The third argument here points into the caller's stack frame, so its contents are checked
      // during the call and the pointer is left out of the recorded entry.
      if (routine == eb::area_create_animated_part::address) {
        EXPECT_EQ(reg(R_A2), reg(R_SP) + 16);
        for (u32 k = 0; k < 16; k += 4) EXPECT_EQ(psp_load_u32(reg(R_A2) + k), 0u) << "the zero vector";
        m = {routine, reg(R_A0), reg(R_A1), reg(R_A3), reg(R_T0), reg(R_T1), reg(R_T2), reg(R_T3)};
      }
      made.push_back(m);
      // Moving the manager pointer after each call shows that the set-up reloads it every time:
      // the fourth creator must see MANAGER + 0x300. A value cached at the start would fail from
      // the second call on.
      psp_store_u32(AREA_MANAGER_PTR, psp_load_u32(AREA_MANAGER_PTR) + 0x100);
    });
  }
  fake_fn(eb::area_object_init_base::address, [this, &made] { made.push_back({0, reg(R_A0)}); });
  reg(R_A0) = OBJECT;
  call(0x09D633B0);
  const u32 k8 = eb::area_create_multi_part_model::address, k19 = eb::area_create_animated_part::address;
  // Has to be an ASSERT, because the lines below index up to made[7].
  ASSERT_EQ(made.size(), 8u);
  EXPECT_EQ(made[0], (std::vector<u32>{k8, MANAGER, 0x09D64DF0, 0}));
  EXPECT_EQ(made[1], (std::vector<u32>{k8, MANAGER + 0x100, 0x09D64E0C, 0}));
  EXPECT_EQ(made[2], (std::vector<u32>{eb::area_create_view_follow_model::address, MANAGER + 0x200, 0x09D64E30, 0}));
  EXPECT_EQ(made[3], (std::vector<u32>{k19, MANAGER + 0x300, 5, 0, 32, 0, 6, 0}));
  EXPECT_EQ(made[4], (std::vector<u32>{k19, MANAGER + 0x400, 9, 0, 0, 0, 7, 0}));
  EXPECT_EQ(made[5], (std::vector<u32>{k19, MANAGER + 0x500, 1, 300, 0, 0, 8, 0}));
  EXPECT_EQ(made[6][0], eb::area_create_random_phase_model::address);
  EXPECT_EQ(made[6][1], MANAGER + 0x600);
  EXPECT_EQ(made[7], (std::vector<u32>{0, OBJECT}));
}

class Stage210SoundTest : public Stage210Test {
 protected:
  void SetUp() override {
    Stage210Test::SetUp();
    psp_store_u32(GAME_STATE_PTR, STATE);
    psp_store_u8(STATE + GAME_STATE_PLAYER_INDEX, 2);
    psp_store_u32(SOUND_MANAGER_PTR, SOUND_MANAGER);
    psp_store_u32(PLAYER_MANAGER_PTR, PLAYER_MANAGER);
    psp_store_u32(AREA_MANAGER_PTR, MANAGER);
    psp_store_float(PLAYER + GAME_ACTOR_POSITION, 0.0f);
    psp_store_float(PLAYER + GAME_ACTOR_POSITION_Z, 0.0f);
    const f32 xz[5][2] = {{30, 40}, {6, 8}, {-6, -8}, {100, 0}, {0, 11}};  // 50, 10, 10, 100, 11 away
    // Each point is 32 bytes, with three words at +4, +8 and +12, x at +16 and z at +24. The words
    // carry the point's index, so a request shows which point they came from.
    for (u32 i = 0; i < 5; ++i) {
      const u32 p = 0x09D64AF0 + 32 * i;
      psp_store_u32(p + 4, 0xA0 + i);
      psp_store_u32(p + 8, 0xB0 + i);
      psp_store_u32(p + 12, 0xC0 + i);
      psp_store_float(p + 16, xz[i][0]);
      psp_store_float(p + 24, xz[i][1]);
    }
    fake_fn(eb::player_table_get::address, [this] {
      EXPECT_EQ(reg(R_A0), PLAYER_MANAGER);
      EXPECT_EQ(reg(R_A1), 2u);
      reg(R_V0) = player;
    });
    fake_fn(eb::byte46_kind_switch::address, [this] {
      ++switches;
      reg(R_V0) = kind;
    });
    fake_fn(eb::voice_query_positive::address, [this] {
      EXPECT_EQ((std::vector<u32>{reg(R_A0), reg(R_A1), reg(R_A2), reg(R_A3)}),
                (std::vector<u32>{SOUND_MANAGER, 6, 192, 10}));
      reg(R_V0) = voice;
    });
    fake_fn(eb::voice_op_by_t0::address, [this] { ++stops; });
    // Copies the vector behind t2 at once, since it lives in the caller's stack frame and is gone
    // after the return.
    fake_fn(eb::area_sound_update::address, [this] {
      request = {reg(R_A0), reg(R_A1), reg(R_A2), reg(R_A3), reg(R_T0), reg(R_T1), reg(R_T3)};
      EXPECT_EQ(reg(R_T2), reg(R_SP) + 32);
      for (u32 k = 0; k < 16; k += 4) position.push_back(psp_load_float(reg(R_T2) + k));
    });
    fake_fn(eb::area_descriptor_walk::address, [this] {
      ++walks;
      EXPECT_EQ(reg(R_A0), OBJECT);
    });
  }
  // Resets what the fakes collected, so one test can run the update several times. The walk is
  // required here, so every path, including those without a sound request, must still reach it
  // exactly once.
  void run(u32 flags) {
    psp_store_u32(STATE + GAME_STATE_FLAGS, flags);
    switches = stops = walks = 0;
    request.clear();
    position.clear();
    reg(R_A0) = OBJECT;
    call(0x09D63120);
    EXPECT_EQ(walks, 1);
  }
  u32 player = PLAYER, kind = 0, voice = 0;
  int switches = 0, stops = 0, walks = 0;
  std::vector<u32> request;
  std::vector<f32> position;
};

TEST_F(Stage210SoundTest, TheNearestPointGivesThePlaceTheFifthItsWords) {
  run(0);
  EXPECT_EQ(switches, 1);
  // The words end in 4, the fifth point's index, although the place is the second point's. Points
  // two and three are both 10 away, so a later point must be strictly nearer to win.
  EXPECT_EQ(request, (std::vector<u32>{MANAGER, 0xA4, 0xB4, 0, 192, 10, 0xC4}));
  EXPECT_EQ(position, (std::vector<f32>{6, 0, 8, 0})) << "the first of the two equally near";
}

TEST_F(Stage210SoundTest, TheFlagBitSkipsTheSwitchAndTheSpecialModeTheSound) {
  kind = 1;
  run(1);
  EXPECT_EQ(switches, 0);
  EXPECT_FALSE(request.empty());
  // With the bit clear and kind 1, no request is made, and the voice is stopped only if the query
  // reports one.
  for (const u32 v : {0u, 1u}) {
    voice = v;
    run(0);
    EXPECT_EQ(switches, 1);
    EXPECT_TRUE(request.empty());
    EXPECT_EQ(stops, static_cast<int>(v));
  }
}

TEST_F(Stage210SoundTest, NoLocalPlayerSkipsThePointsAndTheRequest) {
  player = 0;
  run(0);
  EXPECT_TRUE(request.empty());
}

TEST_F(Stage210Test, TheGradientStripAndItsCommands) {
  constexpr u32 INSTANCE = 0x09D64F90;
  psp_store_u32(GE_LIST_CURSOR_PTR, LIST);
  pattern_fill(INSTANCE + 996, 4 * 12);  // the four backdrop vertices: each y and colour must be written
  reg(R_A0) = INSTANCE;
  call(0x09D632D8);
  const u32 v = INSTANCE + 996;
  EXPECT_EQ(v, 0x09D65374u);
  // Colours change between the pairs at y 0 and y 136, not within a pair, so the strip fades
  // vertically.
  const u32 colours[4] = {0x80A0FFFF, 0x80A0FFFF, 0x0080FFDC, 0x0080FFDC};
  const u32 ys[4] = {0, 0, 136, 136};
  for (u32 i = 0; i < 4; ++i) {
    EXPECT_EQ(psp_load_u32(v + 12 * i), colours[i]) << i;
    EXPECT_EQ(psp_load_u16(v + 12 * i + 6), ys[i]) << i;
  }
  EXPECT_EQ(psp_load_u32(LIST), 0x1280011Cu);
  // The vertex address 0x09D65374 is split over two commands: its top byte 0x09 goes into this one
  // and the low 24 bits, 0xD65374, into the next.
  EXPECT_EQ(psp_load_u32(LIST + 4), 0x10090000u);
  EXPECT_EQ(psp_load_u32(LIST + 8), 0x01D65374u);
  EXPECT_EQ(psp_load_u32(LIST + 12), 0x04040004u);
  // The cursor moves past exactly the four words written, so whatever is queued next follows on
  // directly.
  EXPECT_EQ(psp_load_u32(GE_LIST_CURSOR_PTR), LIST + 16);
}

}  // namespace
