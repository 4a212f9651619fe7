// The em20 entry points: the set-up of the monster's fields and the initialisation's first action.
#include <gtest/gtest.h>

#include <vector>

#include "game/kit/monster_test_fixture.h"
#include "kit_gen/em20.h"
#include "kit_gen/game_task.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/em20/em20_monster.h"

namespace {

namespace em = game::em20;
namespace gt = game::game_task;

constexpr u32 ACTOR = monster_test::MONSTER, VTABLE = 0x08C10000, START_ACTION = 0x08C20000;
constexpr u32 BLOCK = ACTOR + 1936;

// One logged call with its four argument registers; the defaulted comparison lets whole sequences
// be compared at once.
struct Call {
  u32 fn, a0, a1, a2, a3;
  bool operator==(const Call&) const = default;
};

// Replaces what the set-up and the initialisation call by fakes that record arguments, the
// caller's frame and how much of the actor is already filled in at that moment.
class Em20SetupTest : public monster_test::MonsterTest {
 protected:
  void SetUp() override {
    MonsterTestOf::SetUp();
    set_up_monster(game::em20::kit_register_module, VTABLE, START_ACTION);
    for (u32 fn : {u32{gt::actor_part_scale_enable::address}, u32{gt::actor_set_motion_from_kind_table::address},
                   START_ACTION}) {
      fake_fn(fn, [this, fn] {
        log.push_back({fn, reg(R_A0), reg(R_A1), reg(R_A2), reg(R_A3)});
        // Taken inside the callee, so sp, the word at +12 and s0 still show the caller's open
        // frame.
        frames.push_back({reg(R_SP) % 8, psp_load_u32(reg(R_SP) + 12), reg(R_S0)});
        // the hit points are stored only after the motion has started
        hp_seen.push_back(psp_load_u16(ACTOR + GAME_ACTOR_HIT_POINTS));
      });
    }
    // Has its own fake because it must return a value in v0. It also records no frame and no hit
    // points, so those two logs hold one entry fewer per set-up than the call log.
    fake_fn(gt::kind_value_scaled::address, [this] {
      log.push_back({gt::kind_value_scaled::address, reg(R_A0), reg(R_A1), 0, 0});
      // the block's defaults of the first stores are in place before the hit points are asked
      block_seen = {psp_load_u8(ACTOR + GAME_ACTOR_GROUND), psp_load_u16(ACTOR + EM20_MONSTER_COUNTDOWN),
                    psp_load_u8(ACTOR + EM20_MONSTER_REACT_SWITCH), psp_load_u8(ACTOR + EM20_MONSTER_ALTERNATE_FRAME),
                    psp_load_u8(ACTOR + EM20_MONSTER_HELD_AREA_SLOT)};
      reg(R_V0) = hit_points;
    });
  }

  // every field the set-up writes dirty, and the bytes around them marked
  void dirty_actor() {
    // Fills bytes 600 to 2099 with 0xA5, so a field the set-up skips reads 0xA5, or 0xA5A5 as a
    // halfword.
    for (u32 off = 600; off < 2100; ++off) psp_store_u8(ACTOR + off, 0xA5);
  }

  std::vector<Call> log;
  // hp_seen grows by one entry per recorded call, while block_seen is replaced each time the
  // kind's value is asked.
  std::vector<u32> hp_seen, block_seen;
  // sp modulo 8 (0 when aligned), the return address saved at +12, and s0 as the callee finds it.
  struct Frame {
    u32 misalign, saved_ra, s0;
    bool operator==(const Frame&) const = default;
  };
  std::vector<Frame> frames;
  // What the faked kind value returns; a test changes it before the call to try other widths.
  u32 hit_points = 1200;
};

TEST_F(Em20SetupTest, SetupCallsInOrder) {
  // The entry stub tail-calls the set-up, so both addresses must give the same log.
  for (const u32 entry : {u32{em::em20_setup::address}, u32{em::em20_setup_entry::address}}) {
    SCOPED_TRACE(testing::Message() << std::hex << entry);
    log.clear();
    hp_seen.clear();
    dirty_actor();
    reg(R_A0) = ACTOR;
    call(entry);
    // The set-up gives the scale calls no a2 or a3, so those two are compared with themselves and
    // just the actor and the bits 3, 4 and 8 are tested.
    EXPECT_EQ(log, (std::vector<Call>{{gt::actor_part_scale_enable::address, ACTOR, 3, log[0].a2, log[0].a3},
                                      {gt::actor_part_scale_enable::address, ACTOR, 4, log[1].a2, log[1].a3},
                                      {gt::actor_part_scale_enable::address, ACTOR, 8, log[2].a2, log[2].a3},
                                      {gt::actor_set_motion_from_kind_table::address, ACTOR, 1, 0, 0},
                                      {gt::kind_value_scaled::address, ACTOR, 0, 0, 0}}));
    // Three scale calls and the motion call, all of which still find the dirty hit points.
    EXPECT_EQ(hp_seen, (std::vector<u32>{0xA5A5, 0xA5A5, 0xA5A5, 0xA5A5}));
    EXPECT_EQ(block_seen, (std::vector<u32>{0, 0, 1, 0, 0xFF}));
  }
}

TEST_F(Em20SetupTest, SetupKeepsTheWorkBlockInS0InAnAlignedFrame) {
  reg(R_A0) = ACTOR;
  call(em::em20_setup::address);
  ASSERT_EQ(frames.size(), 4u);
  // s0 holds the work block, actor + 1936, during these calls.
  for (const Frame& f : frames) EXPECT_EQ(f, (Frame{0, GuestTest::RETURN_POINT, ACTOR + 1936}));
  frames.clear();
  reg(R_A0) = ACTOR;
  call(em::em20_init::address);
  ASSERT_EQ(frames.size(), 5u);
  // The last frame is the start-action call made from em20_init, where s0 is the actor itself. The
  // four before it belong to the nested set-up, whose saved return address leads back into
  // em20_init.
  EXPECT_EQ(frames.back(), (Frame{0, GuestTest::RETURN_POINT, ACTOR}));
}

TEST_F(Em20SetupTest, SetupFieldsAndNeighboursKept) {
  dirty_actor();
  reg(R_A0) = ACTOR;
  call(em::em20_setup::address);
  // Offset, width in bytes and expected value of the fields the set-up stores; whatever is absent
  // here has to keep its 0xA5.
  const struct {
    u32 off, width, value;
  } fields[] = {
      {GAME_ACTOR_GROUND, 1, 0},
      {GAME_ACTOR_HIT_POINTS, 2, 1200},
      {GAME_ACTOR_MARKER, 1, 0},
      {GAME_ACTOR_HIT_POINTS_MAX, 2, 1200},
      {GAME_ACTOR_ACTION_END_FLAG, 1, 1},
      {GAME_ACTOR_GAUGE_EVENT, 1, 0},
      {GAME_ACTOR_HOLD_MARK_B, 1, 0},
      {GAME_ACTOR_TURN_TARGET, 2, 0x4000},
      {EM20_MONSTER_WORD_1968, 4, 256},
      {EM20_MONSTER_TURN_STEP, 4, 512},
      {EM20_MONSTER_WORD_1976, 4, 256},
      {EM20_MONSTER_COUNTDOWN, 2, 0},
      {EM20_MONSTER_ALTERNATE_FRAME, 1, 0},
      {EM20_MONSTER_HELD_AREA_SLOT, 1, 0xFF},
      {EM20_MONSTER_REACT_SWITCH, 1, 1},
      {EM20_MONSTER_WORD_2012, 4, 0},
      {EM20_MONSTER_WORD_2016, 4, 8192},
  };
  // Marks the bytes covered by the table, so that the closing loop can demand 0xA5 from the others
  // between 600 and 2099.
  std::vector<bool> written(2100, false);
  for (const auto& f : fields) {
    SCOPED_TRACE(f.off);
    const u32 got = f.width == 1 ? psp_load_u8(ACTOR + f.off)
                    : f.width == 2 ? psp_load_u16(ACTOR + f.off)
                                   : psp_load_u32(ACTOR + f.off);
    EXPECT_EQ(got, f.value);
    for (u32 i = 0; i < f.width; ++i) written[f.off + i] = true;
  }
  // The stored 0xFF reads as -1 when the byte is taken as signed.
  EXPECT_EQ(kit::sext8(psp_load_u8(ACTOR + EM20_MONSTER_HELD_AREA_SLOT)), -1);
  // The word is little-endian, so its first halfword holds the whole 512.
  EXPECT_EQ(psp_load_u16(ACTOR + EM20_MONSTER_TURN_STEP), 512u);  // read back as a halfword
  for (u32 off = 600; off < 2100; ++off) {
    if (!written[off]) { EXPECT_EQ(psp_load_u8(ACTOR + off), 0xA5u) << "byte +" << off << " kept"; }
  }
}

TEST_F(Em20SetupTest, HitPointsAreTheResultsLowHalfword) {
  // The upper half is dropped: 0x18000 is stored as 0x8000 and 0xFFFF0001 as 1. Zero is stored as
  // it is, with no minimum.
  for (const u32 value : {0x18000u, 0x7FFFu, 0xFFFF0001u, 0u}) {
    SCOPED_TRACE(value);
    hit_points = value;
    reg(R_A0) = ACTOR;
    call(em::em20_setup::address);
    EXPECT_EQ(psp_load_u16(ACTOR + GAME_ACTOR_HIT_POINTS), value & 0xFFFF);
    EXPECT_EQ(psp_load_u16(ACTOR + GAME_ACTOR_HIT_POINTS_MAX), value & 0xFFFF);
  }
  hit_points = 0x18000;
  reg(R_A0) = ACTOR;
  call(em::em20_setup::address);
  // 0x8000 has the sign bit of a halfword, so a signed reader gets -32768.
  EXPECT_EQ(kit::sext16(psp_load_u16(ACTOR + GAME_ACTOR_HIT_POINTS)), -32768);
}

TEST_F(Em20SetupTest, InitSetsUpThenStartsTheFirstAction) {
  for (const u32 entry : {u32{em::em20_init::address}, u32{em::em20_init_entry::address}}) {
    SCOPED_TRACE(testing::Message() << std::hex << entry);
    log.clear();
    hp_seen.clear();
    // even when the pair already holds (0, 1)
    psp_store_u8(ACTOR + GAME_ACTOR_ACTION_SET, 0);
    psp_store_u8(ACTOR + GAME_ACTOR_ACTION_NUMBER, 1);
    // A stale value: if the action started before the set-up had stored the hit points, the last
    // hp_seen would be 7 and not 1200.
    psp_store_u16(ACTOR + GAME_ACTOR_HIT_POINTS, 7);
    reg(R_A0) = ACTOR;
    call(entry);
    // Five calls of the set-up and then the start-action call.
    ASSERT_EQ(log.size(), 6u);
    EXPECT_EQ(log[4].fn, u32{gt::kind_value_scaled::address});
    EXPECT_EQ(log[5], (Call{START_ACTION, ACTOR, 0, 1, 0}));
    EXPECT_EQ(hp_seen.back(), 1200u) << "the set-up is done before the action starts";
  }
}

}  // namespace
