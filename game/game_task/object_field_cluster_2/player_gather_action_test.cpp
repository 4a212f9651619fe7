// The gathering decision: the local and near-actor gates, each point type by mode and tool set,
// the turn to a type-3 point, the field object step after every branch; and the tool refusal.
#include <gtest/gtest.h>

#include "game/game_task/object_fields/pc_log_test_fixture.h"

namespace {

namespace gt = game::game_task;
namespace eb = game::eboot;

constexpr u32 PLAY = 0x08C30000;
// The faked pouch query answers this address, so the item id a test writes here is the one the
// code reads as the selected item.
constexpr u32 SLOT = 0x08C49000;
constexpr u32 SOUND_MANAGER = 0x08D10000;

using Log = std::vector<std::string>;

// Runs the gathering decision against faked queries whose answers are the fields below. Calls go
// into the log in the order they happen, so a test can check which call was made, what followed it
// and where the decision stopped.
class PlayerGatherActionTest : public PcLogTest {
 protected:
  void SetUp() override {
    PcLogTest::SetUp();
    psp_store_u32(0x08A62C7C, PLAY);
    psp_store_u32(0x08A62D8C, SOUND_MANAGER);
    // Both near tests answer full words, which lets a test set bits above the low byte and check
    // that they are ignored.
    logged(gt::player_near_actor_kind10::address, "near10", {R_A0}, [this] { return near10; });
    logged(gt::player_near_actor_kind74::address, "near74", {R_A0}, [this] { return near74; });
    // Fills the two frame slots the caller passes in a1 and a2. They are written even when
    // point_id means no point, so the caller has to go by v0 alone.
    fake_fn(gt::player_area_point_find::address, [this] {
      log.push_back("point");
      psp_store_u16(kit::reg(R_A1), type);
      psp_store_float(kit::reg(R_A2), point_x);
      psp_store_float(kit::reg(R_A2) + 4, 0.0f);
      psp_store_float(kit::reg(R_A2) + 8, point_z);
      kit::reg(R_V0) = point_id;
    });
    logged(eb::pouch_slot_ptr::address, "slot", {R_A0, R_A1}, [] { return SLOT; });
    // The word at sp is the zero the caller stores at +0 of its own frame, so it can be read only
    // while the call is running.
    fake_fn(eb::sound_effect_request::address, [this] {
      log.push_back("sound " + num(kit::reg(R_A0)) + " " + num(kit::reg(R_A2)) + " " + num(psp_load_u32(kit::reg(R_SP))));
    });
    logged(eb::area_point_kind_at_actor::address, "field", {R_A0, R_A1}, [this] { return field_code; });
    // The selected pouch slot; it comes back as the 6 in the logged slot queries.
    psp_store_u16(PC + 1608, 6);
    psp_store_float(PC + 512, 10.0f);
    psp_store_float(PC + 520, 20.0f);
  }
  void gather(u32 mode, u32 item = 0) {
    log.clear();
    psp_store_u16(SLOT, item);
    // A marker in the item-in-use field: it survives unless a fitting tool overwrites it.
    psp_store_u16(PC + 1684, 0x7777);
    reg(R_A0) = PC;
    reg(R_A1) = mode;
    run(gt::player_gather_action::address);
  }
  // The log without the near tests, the point query and the slot reads.
  Log acts() const {
    Log out;
    for (const std::string& l : log) {
      if (l.rfind("near", 0) != 0 && l != "point" && l.rfind("slot", 0) != 0) out.push_back(l);
    }
    return out;
  }
  std::string field_query() const { return "field " + num(PLAY) + " " + num(PC); }
  std::string refusal() const { return "sound " + num(SOUND_MANAGER) + " 21 0"; }

  // By default no actor is near, a hand point is found (any id but 0xFFFF will do) and no field
  // object answers.
  u32 near10 = 0, near74 = 0, point_id = 3, type = 0, field_code = 0xFFFF;
  f32 point_x = 10.0f, point_z = 30.0f;
};

TEST_F(PlayerGatherActionTest, Gates) {
  make_remote();
  gather(0);
  EXPECT_TRUE(log.empty());
  psp_store_u16(PC + 486, LOCAL_INDEX);
  // The low byte is 1, which already stops mode 0, so the kind 74 test is never called.
  near10 = 0x201;
  gather(0);
  EXPECT_EQ(log, (Log{"near10 " + num(PC)}));
  near10 = 0x100;  // the low byte
  near74 = 1;
  gather(1);
  EXPECT_EQ(log, (Log{"near10 " + num(PC), "near74 " + num(PC)}));
  // near74 is still 1 here: it stops modes 0 and 1 but not mode 2.
  gather(2, 148);  // the item input goes on
  EXPECT_TRUE(has("point"));
}

TEST_F(PlayerGatherActionTest, PointTypesByModeAndTool) {
  struct Case {
    u32 type, mode, item;
    Log acts;  // before the field step
    bool uses;  // +1684 = the item
  };
  // Type 4 takes 148 to 150 and 1226, type 3 takes 144 to 146 and 1225. The other set's tool gives
  // the sound and an unrelated item gives nothing. Mode 5 shows that the hand branch tests only
  // for 0 and 2: whatever else comes in takes 93.
  const std::vector<Case> CASES = {
      {4, 2, 148, {"action 0 82 0"}, true},   {4, 2, 1226, {"action 0 82 0"}, true},
      {4, 2, 144, {"sound"}, false},          {4, 2, 7, {}, false},
      {4, 0, 148, {}, false},                 {3, 2, 1225, {"action 0 81 0"}, true},
      {3, 2, 150, {"sound"}, false},          {3, 2, 90, {}, false},
      {3, 1, 144, {}, false},                 {0, 0, 7, {"action 0 71 0"}, false},
      {0, 1, 7, {"action 0 93 0"}, false},    {0, 5, 7, {"action 0 93 0"}, false},
      {0, 2, 145, {"sound"}, false},          {0, 2, 7, {}, false},
      {5, 2, 146, {"sound"}, false},          {0xFFFF, 2, 146, {"sound"}, false},  // -1: another type
      {5, 0, 146, {}, false},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(testing::Message() << c.type << " " << c.mode << " " << c.item);
    type = c.type;
    gather(c.mode, c.item);
    Log expected;
    for (const std::string& a : c.acts) expected.push_back(a == "sound" ? refusal() : a);
    // The field step follows each point branch except in mode 2; with the default code 0xFFFF it
    // asks but requests nothing.
    if (c.mode != 2) expected.push_back(field_query());
    EXPECT_EQ(acts(), expected);
    EXPECT_EQ(psp_load_u16(PC + 1684), c.uses ? c.item : 0x7777u);
  }
}

TEST_F(PlayerGatherActionTest, TurnsToAToolAPoint) {
  type = 3;
  point_x = 10.0f;
  point_z = 30.0f;  // the character is 10 toward -z of it: it faces +z, facing 0
  gather(2, 144);
  EXPECT_EQ(psp_load_u16(PC + 800), 0u);
  EXPECT_EQ(log.size(), 6u);  // the near tests, the point, the slot twice and the request
  // Entry 3 is the first slot read, after the two near tests and the point query.
  EXPECT_EQ(log[3], "slot " + num(GAME_STATE) + " 6");
  point_x = 0.0f;
  point_z = 20.0f;  // toward -x: a quarter turn back
  gather(2, 144);
  EXPECT_EQ(psp_load_u16(PC + 800), 0xC000u);
}

TEST_F(PlayerGatherActionTest, NoPointAndTheFieldStep) {
  point_id = 0x1FFFF;  // the low half is 0xFFFF: no point
  gather(2, 149);
  EXPECT_EQ(acts(), (Log{refusal()}));
  gather(2, 7);
  EXPECT_TRUE(acts().empty());
  gather(0, 149);
  EXPECT_EQ(acts(), (Log{field_query()}));  // a tool refuses only in mode 2
  struct Case {
    u32 mode, code, held;
    Log acts;
  };
  // No point is found in these cases, so the field step alone can make a request. Code 2 picks 74
  // or 96, another code 124 or 125, and a mode other than 0 takes the second of each pair.
  const std::vector<Case> CASES = {
      {0, 2, 0, {"action 0 74 0"}},   {0, 3, 0, {"action 0 124 0"}}, {1, 2, 0, {"action 0 96 0"}},
      {1, 0x10002, 0, {"action 0 96 0"}},  // the low half of the code
      {4, 0, 0, {"action 0 125 0"}},  {0, 2, 0x100, {}},             {0, 0xFFFF, 0, {}},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(testing::Message() << c.mode << " " << c.code << " " << c.held);
    field_code = c.code;
    // Written for each case, since a held L would otherwise carry over into the next one.
    psp_store_u32(PC + 1164, c.held);
    gather(c.mode, 7);
    Log expected = {field_query()};
    expected.insert(expected.end(), c.acts.begin(), c.acts.end());
    EXPECT_EQ(acts(), expected);
  }
}

TEST_F(PlayerGatherActionTest, HandGatheringThenTheFieldAction) {
  type = 0;
  field_code = 2;
  gather(0, 7);
  // One call makes both requests: the hand request does not end the decision, and the field step
  // adds its own after it.
  EXPECT_EQ(acts(), (Log{"action 0 71 0", field_query(), "action 0 74 0"}));
  psp_store_u32(PC + 1164, 0x100);  // L held: neither
  gather(0, 7);
  // The field query still runs, because L is tested only after its answer.
  EXPECT_EQ(acts(), (Log{field_query()}));
}

TEST_F(PlayerGatherActionTest, ToolRefusal) {
  struct Case {
    u32 item, mode;
    bool sounds;
  };
  // 147 lies between the two sets and 1224 just below 1225, so neither counts as a tool. Mode
  // 0x102 has the low byte 2 and still sounds.
  const Case CASES[] = {{144, 2, true}, {1226, 2, true}, {144, 0x102, true}, {144, 1, false}, {147, 2, false},
                        {1224, 2, false}, {0, 2, false}};
  for (const Case& c : CASES) {
    SCOPED_TRACE(testing::Message() << c.item << " " << c.mode);
    log.clear();
    psp_store_u16(SLOT, c.item);
    reg(R_A0) = PC;
    reg(R_A1) = c.mode;
    run(gt::player_tool_refusal::address);
    // The slot is read before the mode is tested, so this entry is there even when no sound
    // follows.
    EXPECT_EQ(log.front(), "slot " + num(GAME_STATE) + " 6");
    EXPECT_EQ(has(refusal()), c.sounds);
  }
}

}  // namespace
