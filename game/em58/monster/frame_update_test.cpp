// The per-frame update: the linked world object, the sync countdown, the counter +1152, the
// vitals cases and the reaction table, the kind-58 rule and the dispatch run again after a change.
#include "game/em58/monster/em58_handler_test_fixture.h"

#include <algorithm>

#include "game/game_task/actor_core/area_remap.h"
#include "game_records/eboot/area_manager.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/em58/globals.h"

namespace {

namespace em = game::em58;
namespace gt = game::game_task;
using namespace em58_test;

// The game state block is read by the code under test for its area id; the play state address is
// just compared in the fakes.
constexpr u32 PLAY_STATE = 0x08C70000;
constexpr u32 GAME_STATE = 0x08C80000;
constexpr u32 AREAS = 0x08C90000;
// Indexed by the entry field of the vitals test: 0 asks for a group 5 action, 1 raises the gauge
// threshold, 2 chooses between actions 14 and 15, 3 uses the reaction table and 4 goes straight to
// the tail.
const u32 CASES[5] = {0x09d1ff4c, 0x09d1ff9c, 0x09d1ffac, 0x09d20018, 0x09d202e4};

// Runs the real frame update with its callees faked, so log shows the order of calls within a
// frame. The fields at the end are the answers the fakes give; a test sets them, along with bytes
// of the monster, before each run.
class FrameUpdateTest : public HandlerTest {
 protected:
  void SetUp() override {
    HandlerTest::SetUp();
    psp_store_u32(PLAY_STATE_PTR, PLAY_STATE);
    psp_store_u32(GAME_STATE_PTR, GAME_STATE);
    psp_store_u32(AREA_MANAGER_PTR, AREAS);
    psp_store_u32(AREAS + AREA_MANAGER_ZONE_SET, 0);
    for (u32 c = 0; c < 5; ++c) psp_store_u32(EM58_VITALS_CASES + 4 * c, CASES[c]);
    // 0xFF means no linked object and skips the calls for it; a slot of 0 would count as a real
    // one.
    psp_store_u8(MONSTER + EM58_MONSTER_LINKED_SLOT, 0xFF);
    // Kind 59 is neither 72 nor 58, so a plain frame takes neither special path.
    psp_store_u8(MONSTER + GAME_ACTOR_KIND_BYTE, 59);
    // Writes a known x into the buffer the caller passes. The position fake then finds 123 through
    // a2, which proves that both calls got the same point.
    logged(em::em58_joint2_offset_point::address, "joint2", [] {
      psp_store_float(guest_regs.r[R_A1], 123.0f);
    });
    fake_fn(game::eboot::area_point_set_position::address, [this] {
      EXPECT_EQ(guest_regs.r[R_A0], PLAY_STATE);
      EXPECT_EQ(psp_load_float(guest_regs.r[R_A2]), 123.0f);
      log.push_back({"setpos", guest_regs.r[R_A1]});
    });
    fake_fn(game::eboot::area_manager_get::address, [this] {
      EXPECT_EQ(guest_regs.r[R_A0], PLAY_STATE);
      log.push_back({"count", guest_regs.r[R_A1]});
      guest_regs.r[R_V0] = count;
    });
    fake_fn(game::eboot::area_point_remove::address, [this] {
      EXPECT_EQ(guest_regs.r[R_A0], PLAY_STATE);
      log.push_back({"remove", guest_regs.r[R_A1]});
    });
    logged(gt::actor_network_sync_send::address, "sync", [] {
      EXPECT_EQ(guest_regs.r[R_A2], 0u);
      EXPECT_EQ(guest_regs.r[R_A3], 0u);
    });
    logged(gt::actor_update_vitals::address, "vitals", [this] {
      // The vitals word lies at +44 of the 48-byte frame, clear of the joint point at +16.
      EXPECT_EQ(guest_regs.r[R_A1], guest_regs.r[R_SP] + 44);
      // Saved during the call, because the end of the frame overwrites this byte with 0 or 5.
      counter_at_vitals = psp_load_u8(MONSTER + GAME_ACTOR_LINK_FLAG);
      guest_regs.r[R_V0] = vitals;
    });
    logged(gt::actor_gauge3_raise_threshold::address, "gauge3");
    fake_fn(game::eboot::progress_flag_test::address, [this] {
      EXPECT_EQ(guest_regs.r[R_A0], GAME_STATE);
      EXPECT_EQ(guest_regs.r[R_A1], 354u);
      log.push_back({"flag", 354});
      guest_regs.r[R_V0] = flag354;
    });
    logged(gt::actor_byte1403_update::address, "b1403", [this] { guest_regs.r[R_V0] = b1403; });
    logged(gt::actor_countdown_1912_tick::address, "c1912");
    logged(gt::actor_clear_bytes_975_1555::address, "b1555");
    // Reports a changed action once and then turns itself off, so the second dispatch of the frame
    // acts like an ordinary one.
    logged(em::em58_action_group_dispatch::address, "dispatch", [this] {
      if (change_in_dispatch) {
        psp_store_u8(MONSTER + GAME_ACTOR_ACTION_CHANGED, 1);
        change_in_dispatch = false;
      }
    });
  }
  std::vector<std::string> whats() {
    std::vector<std::string> out;
    for (const Call& c : log) out.push_back(c.what);
    return out;
  }
  // Keeps just the action requests, as group, number and mode: "change5,0/2" is group 5, action 0,
  // mode 2.
  std::vector<std::string> requests() {
    std::vector<std::string> out;
    for (const Call& c : log) {
      if (c.what.rfind("change", 0) == 0) out.push_back(c.what + "/" + std::to_string(c.arg));
    }
    return out;
  }
  // 19 equals the number of vitals cases, so by default no case is taken. A count of 5 keeps a
  // linked object alive.
  u32 count = 5, vitals = 19, flag354 = 0, b1403 = 0;
  // 0xEE is none of the values the counter test expects, so a vitals fake that didn't run would
  // show.
  u8 counter_at_vitals = 0xEE;
  bool change_in_dispatch = false;
};

// With no linked object, no sync due and no vitals case, these four calls are what remains. The
// motion is neither 1014 nor 1066, so the counter ends at 5.
TEST_F(FrameUpdateTest, PlainFrame) {
  run(em::em58_frame_update::address);
  EXPECT_EQ(whats(), (std::vector<std::string>{"vitals", "c1912", "b1555", "dispatch"}));
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_LINK_FLAG), 5u);
}

TEST_F(FrameUpdateTest, LinkedWorldObjectFollowsJoint2AndGoes) {
  psp_store_u8(MONSTER + EM58_MONSTER_LINKED_SLOT, 3);
  count = 0x107;  // only the low byte counts
  run(em::em58_frame_update::address);
  EXPECT_EQ(log[0].what, "joint2");
  EXPECT_EQ(log[1], (Call{"setpos", 3}));
  EXPECT_EQ(log[2], (Call{"count", 3}));
  EXPECT_EQ(log[3].what, "vitals");
  EXPECT_EQ(psp_load_u8(MONSTER + EM58_MONSTER_LINKED_COUNT), 7u);
  EXPECT_EQ(psp_load_u8(MONSTER + EM58_MONSTER_LINKED_SLOT), 3u);
  // The count is taken as a signed byte: 0x80 is -128, so it removes the object just as 0 does.
  for (u32 c : {0u, 0x80u}) {
    SCOPED_TRACE(c);
    log.clear();
    // The removal leaves 0xFF in the slot, so without this the next pass would skip the calls.
    psp_store_u8(MONSTER + EM58_MONSTER_LINKED_SLOT, 3);
    count = c;
    run(em::em58_frame_update::address);
    EXPECT_EQ(log[3], (Call{"remove", 3}));
    EXPECT_EQ(psp_load_u8(MONSTER + EM58_MONSTER_LINKED_SLOT), 0xFFu);
  }
}

// Sign extension would turn 0x90 into 0xFFFFFF90 in a1.
TEST_F(FrameUpdateTest, SlotCallsTakeTheSlotByteUnsigned) {
  psp_store_u8(MONSTER + EM58_MONSTER_LINKED_SLOT, 0x90);
  count = 0;
  run(em::em58_frame_update::address);
  EXPECT_EQ(log[1], (Call{"setpos", 0x90}));
  EXPECT_EQ(log[2], (Call{"count", 0x90}));
  EXPECT_EQ(log[3], (Call{"remove", 0x90}));
}

// Checked inside the callee, because the body restores s0 and s1 when it returns. The answer 0xFF
// is past the nineteen cases and leads straight to the tail.
TEST_F(FrameUpdateTest, KeepsTheMonsterBlockInS0) {
  // Every entry runs with s0 = the monster + 1936; the callees see it as the body left it.
  fake_fn(gt::actor_update_vitals::address, [this] {
    EXPECT_EQ(guest_regs.r[R_S0], MONSTER + EM58_MONSTER_STATE);
    EXPECT_EQ(guest_regs.r[R_S1], MONSTER);
    guest_regs.r[R_V0] = 0xFF;
  });
  run(em::em58_frame_update::address);
}

TEST_F(FrameUpdateTest, SyncCountdown) {
  struct Case { u8 kind; u16 countdown; u8 group; u8 controlled; u16 after; bool sends; };
  // A countdown of 3 drops to 2; 1 reaches 0, sends and restarts at 150. Group 6, a monster that
  // isn't controlled, a countdown of 0 and kind 72 leave it alone. 0xFFFF is -1 as a signed value,
  // drops to -2 and so sends at once.
  const Case CASES_[] = {{59, 3, 0, 1, 2, false}, {59, 1, 0, 1, 150, true}, {59, 3, 6, 1, 3, false},
                         {59, 3, 0, 0, 3, false}, {59, 0, 0, 1, 0, false}, {72, 1, 0, 1, 1, false},
                         {59, 0xFFFF, 0, 1, 150, true}};
  for (const Case& c : CASES_) {
    SCOPED_TRACE(testing::Message() << int(c.kind) << " " << c.countdown);
    log.clear();
    psp_store_u8(MONSTER + GAME_ACTOR_KIND_BYTE, c.kind);
    psp_store_u16(MONSTER + EM58_MONSTER_SYNC_COUNTDOWN, c.countdown);
    psp_store_u8(MONSTER + GAME_ACTOR_ACTION_SET, c.group);
    psp_store_u8(MONSTER + GAME_ACTOR_CONTROLLED, c.controlled);
    psp_store_u8(MONSTER + GAME_ACTOR_GAUGE_EVENT, 0);
    run(em::em58_frame_update::address);
    EXPECT_EQ(psp_load_u16(MONSTER + EM58_MONSTER_SYNC_COUNTDOWN), c.after);
    // The send comes before the vitals step, so it is the first entry when it happens.
    EXPECT_EQ(log[0].what, c.sends ? "sync" : "vitals");
    if (c.sends) { EXPECT_EQ(log[0].arg, 2u); }
    EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_GAUGE_EVENT), c.kind == 72 ? 2u : 0u);
  }
}

TEST_F(FrameUpdateTest, CounterDropsBeforeTheVitalsAndIsRewritten) {
  struct Case { u8 before; u8 at_vitals; };
  // The byte is signed: 0xFF is -1, drops to -2 and is stored as 0. 0x80 is -128, and one less
  // wraps to 0x7F, which reads as positive and stays.
  const Case CASES_[] = {{5, 4}, {1, 0}, {0, 0}, {0x80, 0x7F}, {0xFF, 0}};
  for (const Case& c : CASES_) {
    SCOPED_TRACE(int(c.before));
    psp_store_u8(MONSTER + GAME_ACTOR_LINK_FLAG, c.before);
    run(em::em58_frame_update::address);
    EXPECT_EQ(counter_at_vitals, c.at_vitals);
  }
  // 1015 lies between the two motion ids and still gives 5, so the rule is two exact matches and
  // not a range.
  for (auto [motion, after] : {std::pair<u16, u8>{1014, 0}, {1066, 0}, {1015, 5}, {0, 5}}) {
    psp_store_u16(MONSTER + GAME_ACTOR_MOTION_ID, motion);
    run(em::em58_frame_update::address);
    EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_LINK_FLAG), after);
  }
}

TEST_F(FrameUpdateTest, VitalsCases) {
  struct Case { u32 entry; u8 stance; u8 group; u8 number; std::vector<std::string> requests; bool gauge; };
  // Entry 2 asks for action 14 only in group 3 with number 17 or 18; number 16, or number 17 in
  // group 2, gives 15. Entry 0 chooses action 0 for stance 0 and action 1 otherwise.
  const Case CASES_[] = {{0, 0, 0, 0, {"change5,0/2"}, false}, {0, 2, 0, 0, {"change5,1/2"}, false},
                         {1, 0, 0, 0, {}, true},                 {2, 2, 3, 17, {"change4,14/2"}, false},
                         {2, 2, 3, 18, {"change4,14/2"}, false}, {2, 2, 3, 16, {"change4,15/2"}, false},
                         {2, 2, 2, 17, {"change4,15/2"}, false}, {4, 0, 0, 0, {}, false}};
  for (const Case& c : CASES_) {
    SCOPED_TRACE(testing::Message() << c.entry << " " << int(c.stance) << " " << int(c.number));
    log.clear();
    vitals = 0x300 + 7;  // only the low byte counts
    // The answer 0x307 is cut to 7, so the case under test goes into slot 7 of the table.
    psp_store_u32(EM58_VITALS_CASES + 4 * 7, CASES[c.entry]);
    psp_store_u8(MONSTER + GAME_ACTOR_GROUND, c.stance);
    psp_store_u8(MONSTER + GAME_ACTOR_ACTION_SET, c.group);
    psp_store_u8(MONSTER + GAME_ACTOR_ACTION_NUMBER, c.number);
    run(em::em58_frame_update::address);
    EXPECT_EQ(requests(), c.requests);
    const auto seen = whats();
    EXPECT_EQ(std::find(seen.begin(), seen.end(), "gauge3") != seen.end(), c.gauge);
  }
  log.clear();
  vitals = 19;  // past the table: no case, the tail still runs
  // Puts a case that would ask for a change just past the end, so a bound that let 19 through
  // would show up in log.
  psp_store_u32(EM58_VITALS_CASES + 4 * 19, CASES[0]);
  run(em::em58_frame_update::address);
  EXPECT_EQ(whats(), (std::vector<std::string>{"vitals", "c1912", "b1555", "dispatch"}));
}

TEST_F(FrameUpdateTest, ReactionTable) {
  struct Case { u8 stance; u8 group; u8 number; u8 state; s8 form; f32 height; s32 n; };
  // An n of -1 means no request. The first row gives 8 although state 2 with form 2 would give 11,
  // because group 0, action 2 is tested first. The form is a signed byte, so -1 matches no form.
  // At a floor of 0, height 1100.5 gives action 1, while exactly 1100.0 isn't above the limit and
  // gives 0.
  const Case CASES_[] = {
      {0, 0, 2, 2, 2, 0, 8},   {0, 0, 1, 2, 2, 0, 11},  {0, 0, 1, 2, 1, 0, 12},  {0, 0, 1, 2, 0, 0, 0},
      {0, 0, 1, 2, -1, 0, -1}, {0, 0, 1, 1, 5, 0, 10},  {0, 0, 1, 0, 5, 0, 9},   {0, 0, 1, 3, 0, 0, -1},
      {2, 2, 1, 0, 0, 0, 13},  {2, 2, 0, 2, 2, 0, 4},   {2, 2, 0, 2, 1, 0, 5},   {2, 2, 0, 2, 0, 1100.5f, 1},
      {2, 2, 0, 2, 0, 1100.0f, 0}, {2, 2, 0, 2, 3, 0, -1}, {1, 2, 0, 1, 9, 0, 3}, {1, 2, 0, 0, 2, 0, 2},
      {1, 2, 0, 0, 0, 0, 3},   {1, 2, 0, 0, 1, 0, 3},   {1, 2, 0, 0, 3, 0, -1},  {1, 0, 2, 4, 0, 0, -1}};
  psp_store_u32(EM58_VITALS_CASES, CASES[3]);
  vitals = 0;
  for (const Case& c : CASES_) {
    SCOPED_TRACE(testing::Message() << int(c.stance) << " g" << int(c.group) << "," << int(c.number) << " s"
                                    << int(c.state) << " f" << int(c.form));
    log.clear();
    psp_store_u8(MONSTER + GAME_ACTOR_GROUND, c.stance);
    psp_store_u8(MONSTER + GAME_ACTOR_ACTION_SET, c.group);
    psp_store_u8(MONSTER + GAME_ACTOR_ACTION_NUMBER, c.number);
    psp_store_u8(MONSTER + EM58_MONSTER_REACTION_STATE, c.state);
    psp_store_u8(MONSTER + EM58_MONSTER_FORM_INDEX, static_cast<u8>(c.form));
    set_fl(GAME_ACTOR_POSITION_Y, c.height);
    set_fl(GAME_ACTOR_GROUND_HEIGHT, 0.0f);
    run(em::em58_frame_update::address);
    if (c.n < 0) {
      EXPECT_TRUE(requests().empty());
    } else {
      EXPECT_EQ(requests(), std::vector<std::string>{"change4," + std::to_string(c.n) + "/2"});
    }
  }
}

// The guard rule needs the flag clear and the remapped area to be 121. The byte 1403 step then
// runs only if the game state is in the monster's own area, and only an answer of 1 asks for
// action 6,0. With state area 120 both that step and the 1912 countdown are left out; with the
// flag set the countdown runs instead.
TEST_F(FrameUpdateTest, Kind58InArea121) {
  psp_store_u8(MONSTER + GAME_ACTOR_KIND_BYTE, 58);
  psp_store_u16(MAP_VARIANT_TABLE, 0xFFFF);  // variant 0
  // The table entries are set so that area 121 comes out of the remap as 121.
  psp_store_u16(AREA_SIDE_TABLE + 2 * 121, 0);
  psp_store_u16(MONSTER + GAME_ACTOR_AREA, 121);
  struct Case { u32 flag; u16 state_area; u32 b1403; std::vector<std::string> seen; };
  const Case CASES_[] = {
      {0, 121, 1, {"vitals", "flag", "b1403", "change6,0", "b1555", "dispatch"}},
      {0, 121, 0, {"vitals", "flag", "b1403", "b1555", "dispatch"}},
      {0, 120, 1, {"vitals", "flag", "b1555", "dispatch"}},
      {1, 121, 1, {"vitals", "flag", "c1912", "b1555", "dispatch"}}};
  for (const Case& c : CASES_) {
    SCOPED_TRACE(testing::Message() << c.flag << " " << c.state_area << " " << c.b1403);
    log.clear();
    flag354 = c.flag;
    b1403 = c.b1403;
    psp_store_u16(GAME_STATE + GAME_STATE_AREA_ID, c.state_area);
    run(em::em58_frame_update::address);
    EXPECT_EQ(whats(), c.seen);
    for (const Call& l : log) {
      if (l.what == "change6,0") { EXPECT_EQ(l.arg, 0u); }  // mode 0
    }
  }
  // Another area: the counter step runs.
  log.clear();
  flag354 = 0;
  psp_store_u16(MONSTER + GAME_ACTOR_AREA, 122);
  psp_store_u16(AREA_SIDE_TABLE + 2 * 122, 0);
  run(em::em58_frame_update::address);
  EXPECT_EQ(whats(), (std::vector<std::string>{"vitals", "flag", "c1912", "b1555", "dispatch"}));
}

// The new action gets its first run in the same frame, and the changed byte is cleared after that
// second dispatch. The flag byte sets the hit lockout to 2 on its own, whether or not the action
// changed.
TEST_F(FrameUpdateTest, ChangedActionRunsOnceMore) {
  change_in_dispatch = true;
  psp_store_u8(MONSTER + EM58_MONSTER_FLAG_BYTE, 1);
  run(em::em58_frame_update::address);
  EXPECT_EQ(whats(), (std::vector<std::string>{"vitals", "c1912", "b1555", "dispatch", "dispatch"}));
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_ACTION_CHANGED), 0u);
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_HIT_LOCKOUT), 2u);
}

TEST_F(FrameUpdateTest, MotionTest) {
  for (auto [id, v] : {std::pair<u16, u32>{1014, 1}, {1066, 1}, {1013, 0}, {1067, 0}}) {
    psp_store_u16(MONSTER + GAME_ACTOR_MOTION_ID, id);
    // Puts a matching id in the next halfword, so a read from the wrong place would turn 1013 and
    // 1067 into matches.
    psp_store_u16(MONSTER + GAME_ACTOR_MOTION_ID + 2, 1014);
    run(em::em58_motion_is_1014_or_1066::address);
    EXPECT_EQ(reg(R_V0), v);
  }
}

}  // namespace
