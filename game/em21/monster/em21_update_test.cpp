/*
 * Drives the em21 monster's whole per-frame update with its services faked, and checks which of
 * them run, in what order and with which arguments. SetUp places the monster in the current area
 * and points all 19 reaction slots at one fake case, while the default reaction code selects no
 * slot, so a frame normally ends in the real tail. A test sets the stance and action, calls
 * update(), and compares the log with an expected list. That list starts with any calls of the
 * area or controlled rule, continues with three status services, and ends with the case or the
 * tail's own services.
 */
#include <iterator>
#include <vector>

#include "game/kit/monster_test_fixture.h"
#include "kit_gen/em21.h"
#include "kit_gen/game_task.h"

#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/em21/globals.h"
#include "game_records/em21/em21_monster.h"
#include "game_records/em21/em21_work.h"

namespace em = game::em21;
namespace gt = game::game_task;

namespace {

using monster_test::MONSTER;
// Address of one byte in the work block inside the monster: base, plus the block's offset, plus
// the field's offset.
constexpr u32 FLAG = MONSTER + EM21_MONSTER_WORK + EM21_WORK_FLAG;
constexpr u32 VTABLE = 0x08C10000;
constexpr u32 ACTION_CHANGE = 0x08C18000;  // the virtual action change, faked
constexpr u32 REACTION_CASE = 0x08C19000;  // every reaction code's case, faked
constexpr u32 GAME_STATE = 0x08A00000;
// Stored both as the current area and as the monster's own, so the area rule applies unless a test
// changes one of them.
constexpr u32 AREA = 7;

struct Call {
  u32 fn, a0, a1, a2, a3;
  bool operator==(const Call&) const = default;
};

class Em21UpdateTest : public monster_test::MonsterTest {
 protected:
  std::vector<Call> log;
  u32 bit5 = 0;     // what the flag test answers
  // 0xFF lies outside the valid codes 0 to 18, so by default the update goes to its tail.
  u32 code = 0xFF;  // the reaction code the vitals return
  // The second argument given to the vitals service, kept so that a test can check that it points
  // into the update's stack frame.
  u32 status_slot = 0;

  void SetUp() override {
    MonsterTestOf::SetUp();
    set_up_monster(game::em21::kit_register_module, VTABLE, ACTION_CHANGE);
    psp_store_u32(GAME_STATE_PTR, GAME_STATE);
    psp_store_u16(GAME_STATE + GAME_STATE_AREA_ID, AREA);
    psp_store_u16(MONSTER + GAME_ACTOR_AREA, AREA);
    for (u32 k = 0; k < 19; ++k) psp_store_u32(EM21_REACTION_CASES + 4 * k, REACTION_CASE);
    for (const u32 fn : {u32{gt::actor_status_flag_update::address}, u32{gt::actor_status_tick::address},
                         u32{gt::actor_update_state_flags_a::address}, ACTION_CHANGE}) {
      fake_fn(fn, [this, fn] { log_call(fn); });
    }
    fake_fn(em::em21_test_word1040_bit5::address, [this] {
      log_call(em::em21_test_word1040_bit5::address);
      reg(R_V0) = bit5;
    });
    fake_fn(gt::actor_update_vitals::address, [this] {
      log_call(gt::actor_update_vitals::address);
      status_slot = reg(R_A1);
      reg(R_V0) = code;
    });
    // A case stands in for one that runs in the update's frame and pops it.
    fake_fn(REACTION_CASE, [this] {
      log_call(REACTION_CASE);
      EXPECT_EQ(reg(R_S0), MONSTER);
      // The case is entered by a jump, so the update will not restore anything after it. s0 comes
      // back from sp + 8, ra from sp + 12, and the 32 bytes are released here; without this,
      // control would not return properly to the update's caller.
      reg(R_S0) = psp_load_u32(reg(R_SP) + 8);
      reg(R_RA) = psp_load_u32(reg(R_SP) + 12);
      reg(R_SP) += 32;
    });
    // The tail runs for real (no scripted setup): its services are faked.
    for (const u32 fn : TAIL_FNS) {
      fake_fn(fn, [this, fn] {
        log_call(fn);
        EXPECT_EQ(reg(R_SP), STACK_TOP - 32);  // still in the update's frame
      });
    }
  }

  // Listed in the order in which the tail calls them on an ordinary frame. tail_fns() copies this
  // order into the expected lists, so reordering the array breaks the comparisons.
  static constexpr u32 TAIL_FNS[] = {gt::actor_init_counter_1912::address, gt::actor_set_byte_1555::address,
                                     em::em21_run_action_handler::address};

  void log_call(u32 fn) { log.push_back({fn, reg(R_A0), reg(R_A1), reg(R_A2), reg(R_A3)}); }

  void set(u32 stance, u32 group, u32 sub) {
    psp_store_u8(MONSTER + GAME_ACTOR_GROUND, stance);
    psp_store_u8(MONSTER + GAME_ACTOR_ACTION_SET, group);
    psp_store_u8(MONSTER + GAME_ACTOR_ACTION_NUMBER, sub);
  }

  // Clearing the log first makes log[0] the first call of this frame, which tests with several
  // frames rely on.
  void update() {
    log.clear();
    reg(R_A0) = MONSTER;
    call(em::em21_update::address);
  }

  std::vector<u32> fns() const {
    std::vector<u32> out;
    for (const Call& c : log) out.push_back(c.fn);
    return out;
  }

  // The calls that follow the area rule, every frame: then the case, or the tail's services.
  static std::vector<u32> tail_fns(u32 last) {
    std::vector<u32> out = {gt::actor_status_tick::address, gt::actor_update_state_flags_a::address,
                            gt::actor_update_vitals::address};
    // The tail itself runs for real and leaves no log entry, so its three faked services stand in
    // for it.
    if (last == em::em21_update_tail::address) {
      out.insert(out.end(), std::begin(TAIL_FNS), std::end(TAIL_FNS));
    } else {
      out.push_back(last);
    }
    return out;
  }
};

// Takes the first list by value, so appending does not alter the caller's copy.
std::vector<u32> cat(std::vector<u32> a, const std::vector<u32>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// Stance 2 asks for nothing under the area rule, so log entries 0 to 2 are the status services.
// Starting from all ones shows that only bit 0x80 is cleared and the other 31 bits survive.
TEST_F(Em21UpdateTest, ClearsMotionBit80AndRunsTheStatusServices) {
  psp_store_u32(MONSTER + GAME_ACTOR_MOTION_FLAGS, 0xFFFFFFFF);
  set(2, 1, 0);
  update();
  EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_MOTION_FLAGS), 0xFFFFFF7Fu);
  EXPECT_EQ(fns(), tail_fns(em::em21_update_tail::address));
  EXPECT_EQ(log[0].a0, MONSTER);
  EXPECT_EQ(log[1].a0, MONSTER);
  EXPECT_EQ(log[2].a0, MONSTER);
  // The vitals service gets the address of a slot at offset 28 of the update's 32-byte frame, the
  // last word below the caller's stack.
  EXPECT_EQ(status_slot, STACK_TOP - 32 + 28);
}

// Stance 4 alone, or action 4/17 in another stance, keeps the flag. 4/16 and 3/17 each match only
// half of the pair and lose it.
TEST_F(Em21UpdateTest, FlagClearedUnlessStanceFourOrActionFourSeventeen) {
  struct Case {
    u32 stance, group, sub;
    u32 after;
  };
  for (const Case c : {Case{0, 0, 0, 0}, Case{4, 0, 0, 1}, Case{0, 4, 17, 1}, Case{2, 4, 17, 1}, Case{0, 4, 16, 0},
                       Case{0, 3, 17, 0}, Case{3, 1, 1, 0}}) {
    SCOPED_TRACE(testing::Message() << c.stance << " " << c.group << " " << c.sub);
    set(c.stance, c.group, c.sub);
    // Set again for each row, since an earlier row may have cleared it.
    psp_store_u8(FLAG, 1);
    update();
    EXPECT_EQ(psp_load_u8(FLAG), c.after);
  }
}

// With the controlled byte and the mode both 1, the area rule is bypassed: the bit test is not
// called, so neither answer changes the log. Stance 0 passes 0 and 1 to the status flag service,
// stance 4 passes 2 and 0, and stance 1 does not call it.
TEST_F(Em21UpdateTest, ControlledLiveMonsterOnlyUpdatesItsStatusFlag) {
  psp_store_u8(MONSTER + GAME_ACTOR_CONTROLLED, 1);
  psp_store_u8(MONSTER + GAME_ACTOR_MODE, 1);
  for (const u32 b : {0u, 1u}) {
    bit5 = b;
    set(0, 0, 0);
    update();
    EXPECT_EQ(fns(), cat({gt::actor_status_flag_update::address}, tail_fns(em::em21_update_tail::address)));
    EXPECT_EQ(log[0], (Call{gt::actor_status_flag_update::address, MONSTER, 0, 1, log[0].a3}));
    set(4, 0, 0);
    update();
    EXPECT_EQ(fns(), cat({gt::actor_status_flag_update::address}, tail_fns(em::em21_update_tail::address)));
    EXPECT_EQ(log[0], (Call{gt::actor_status_flag_update::address, MONSTER, 2, 0, log[0].a3}));
    set(1, 0, 0);
    update();
    EXPECT_EQ(fns(), tail_fns(em::em21_update_tail::address));
  }
}

// Stance 4 requests an action when the answer is zero, stance 0 when it is nonzero. Only the low
// byte counts: 0x100 reads as 0 and lets stance 4 request, 0x101 reads as 1 and lets stance 0
// request. Stance 4 in group 5 and stance 0 in group 6 do not even ask.
TEST_F(Em21UpdateTest, StanceRequestsInTheCurrentArea) {
  struct Case {
    u32 stance, bit, group;
    bool controlled;
    u32 mode;
    bool asks;      // the flag test runs
    bool requests;  // an action is requested
  };
  for (const Case c : {Case{4, 0, 0, false, 0, true, true}, Case{4, 1, 0, false, 0, true, false},
                       Case{0, 1, 0, false, 0, true, true}, Case{0, 0, 0, false, 0, true, false},
                       Case{4, 0x100, 0, false, 0, true, true},  // only the low byte of the answer counts
                       Case{0, 0x101, 2, false, 0, true, true}, Case{4, 0, 5, false, 0, false, false},
                       Case{0, 1, 6, false, 0, false, false}, Case{4, 0, 7, false, 0, true, true},
                       Case{2, 0, 0, false, 0, false, false},
                       // controlled but not live, and live but not controlled: the area rule applies
                       Case{4, 0, 0, true, 2, true, true}, Case{0, 1, 0, false, 1, true, true}}) {
    SCOPED_TRACE(testing::Message() << c.stance << " " << c.bit << " " << c.group << " " << c.controlled);
    psp_store_u8(MONSTER + GAME_ACTOR_CONTROLLED, c.controlled ? 1 : 0);
    psp_store_u8(MONSTER + GAME_ACTOR_MODE, c.mode);
    bit5 = c.bit;
    set(c.stance, c.group, 3);
    update();
    std::vector<u32> want;
    if (c.asks) want.push_back(em::em21_test_word1040_bit5::address);
    if (c.requests) want.push_back(ACTION_CHANGE);
    EXPECT_EQ(fns(), cat(want, tail_fns(em::em21_update_tail::address)));
    if (c.asks) {
      EXPECT_EQ(log[0].a0, MONSTER);
      EXPECT_EQ(log[0].a1, 1u);
    }
    if (c.requests) {
      // Stance 4 requests action 0/1 and stance 0 requests action 2/0. The request is log[1]
      // because the bit test comes before it in every requesting row.
      const u32 g = c.stance == 4 ? 0 : 2, s = c.stance == 4 ? 1 : 0;
      EXPECT_EQ(log[1], (Call{ACTION_CHANGE, MONSTER, g, s, 0}));
    }
  }
}

// Stance 4 with the default answer 0 would request an action in the current area, so the differing
// area alone suppresses both the question and the request.
TEST_F(Em21UpdateTest, OtherAreaAsksForNothing) {
  psp_store_u16(MONSTER + GAME_ACTOR_AREA, AREA + 1);
  set(4, 0, 0);
  update();
  EXPECT_EQ(fns(), tail_fns(em::em21_update_tail::address));
}

// Slots 0 and 18, the two ends of the table, get the fake case. Code 0x112 is cut to its low byte
// 0x12, which is 18. Code 5 reaches the tail through its slot, while 19 and 0xFF are past the
// table and go there directly.
TEST_F(Em21UpdateTest, ReactionCodeSelectsItsCase) {
  set(2, 0, 0);
  // Fills the whole table first; the two stores after it must follow, or this loop would overwrite
  // them.
  for (u32 k = 0; k < 19; ++k) psp_store_u32(EM21_REACTION_CASES + 4 * k, em::em21_update_tail::address);
  psp_store_u32(EM21_REACTION_CASES + 4 * 18, REACTION_CASE);
  psp_store_u32(EM21_REACTION_CASES + 4 * 0, REACTION_CASE);
  struct Case {
    u32 code, last;
  };
  for (const Case c : {Case{0, REACTION_CASE}, Case{18, REACTION_CASE}, Case{0x112, REACTION_CASE},
                       Case{5, u32{em::em21_update_tail::address}}, Case{19, u32{em::em21_update_tail::address}},
                       Case{0xFF, u32{em::em21_update_tail::address}}}) {
    SCOPED_TRACE(c.code);
    code = c.code;
    update();
    EXPECT_EQ(fns(), tail_fns(c.last));
  }
}

}  // namespace
