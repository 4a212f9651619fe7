/*
 * Runs player_local_action_select against faked neighbours and compares the log of its requests,
 * in call order, with the expected list. The fakes answer from members of the fixture and check
 * the arguments they are given, while the gauge, command and flag words are written straight into
 * the character's memory. Each test steps through a table of cases, setting state before select
 * runs the routine. Memory and fixture members outlast a run, so a case has to set again whatever
 * an earlier one may have changed.
 */
#include "game/game_task/player_actions/player_actions_b_test_fixture.h"

#include <functional>

namespace gt = game::game_task;
namespace eb = game::eboot;

namespace {

constexpr u32 WORLD = 0x08C78000;
constexpr u32 HAND_IN = 0x08C79000;
constexpr u32 MENU = 0x08C7A000;

using Log = std::vector<std::string>;

// The listed-item search takes its answer from the pouch slots, so a test changes it through
// pouch() and not through an answer member.
class ActionSelectTest : public PlayerActionsBTest {
 protected:
  void SetUp() override {
    PlayerActionsBTest::SetUp();
    psp_store_u32(0x08A62C7C, WORLD);
    psp_store_u32(0x08A62CB4, HAND_IN);
    psp_store_u32(0x089CBBEC, MENU);
    // The slots are four bytes apart with the index in a1, the same layout that pouch() writes.
    fake_fn(eb::pouch_slot_ptr::address, [] { kit::reg(R_V0) = GAME_STATE + 0x6AEA6 + 4 * kit::reg(R_A1); });
    // A listed item is present by default; without one every run would end at the first pouch
    // search.
    pouch(1120);
    // Logs the three arguments after the character, so "req(5,1,0)" is a1 = 5, a2 = 1, a3 = 0.
    fake_fn(gt::cx_object_handler_call::address, [this] {
      log.push_back("req(" + std::to_string(kit::reg(R_A1)) + "," + std::to_string(kit::reg(R_A2)) + "," +
                    std::to_string(kit::reg(R_A3)) + ")");
    });
    fake_fn(eb::actor_flag_mask_test::address, [this] {
      EXPECT_EQ(kit::reg(R_A0), PC);
      EXPECT_EQ(kit::reg(R_A1), 0x02001200u);
      kit::reg(R_V0) = flag_mask;
    });
    fake_fn(gt::cx_object_set_800::address, [this] { log.push_back("set800"); });
    // Compares with the bytes at +664 and +665, so a test chooses the current action by storing
    // those two bytes.
    fake_fn(eb::actor_byte_pair_equals::address, [this] {
      EXPECT_EQ(kit::reg(R_A0), PC);
      kit::reg(R_V0) = psp_load_u8(PC + 664) == kit::reg(R_A1) && psp_load_u8(PC + 665) == kit::reg(R_A2) ? 1 : 0;
    });
    fake_fn(eb::byte46_kind_switch::address, [this] {
      EXPECT_EQ(kit::reg(R_A0), GAME_STATE);
      EXPECT_EQ(kit::reg(R_A1), 1u);
      kit::reg(R_V0) = gate;
    });
    // The expected addresses pin the 48-byte frame and its slots at 16, 44 and 47, so moving a
    // slot in the routine fails here.
    fake_fn(gt::object_height_test::address, [this] {
      EXPECT_EQ(kit::reg(R_A0), PC);
      EXPECT_EQ(kit::reg(R_A1), STACK_TOP - 48 + 16);
      EXPECT_EQ(kit::reg(R_A2), STACK_TOP - 48 + 44);
      EXPECT_EQ(kit::reg(R_A3), STACK_TOP - 48 + 47);
      // Empties the pouch in the middle of the run, after the first search has found an item. With
      // the pouch empty from the start the routine would leave before the zone stage.
      if (zone_hand_in) pouch(0);
      // Recognisable values for the two output slots, which ZoneStage looks for in the character
      // after the hand-in.
      psp_store_u16(kit::reg(R_A2), 0xBEEF);
      psp_store_u8(kit::reg(R_A3), 0xC4);
      kit::reg(R_V0) = zone;
    });
    fake_fn(eb::item_give_local::address, [this] {
      EXPECT_EQ(kit::reg(R_A0), PC);
      log.push_back("give(" + std::to_string(kit::reg(R_A1)) + "," + std::to_string(kit::as_signed(kit::reg(R_A2))) + ")");
      // Checked inside the call, which proves that +4408 was cleared beforehand and not just by
      // the end of the run.
      EXPECT_EQ(psp_load_u16(PC + 4408), 0u);
    });
    fake_fn(eb::world_list_entry_check::address, [this] {
      EXPECT_EQ(kit::reg(R_A0), WORLD);
      kit::reg(R_V0) = checks[0];
    });
    fake_fn(eb::world_manager_state_check::address, [this] {
      // The "+cue" suffix records whether bit 0x80 of +4380 was already set when the second check
      // was called.
      log.push_back(std::string("state") + ((psp_load_u32(PC + 4380) & 0x80) ? "+cue" : ""));
      kit::reg(R_V0) = checks[1];
    });
    fake_fn(eb::kind_table_select::address, [this] {
      EXPECT_EQ(kit::reg(R_A0), MENU);
      EXPECT_EQ(kit::reg(R_A1), 15u);
      kit::reg(R_V0) = checks[2];
    });
    fake_fn(eb::local_player_entry_check::address, [this] {
      EXPECT_EQ(kit::reg(R_A0), HAND_IN);
      kit::reg(R_V0) = hand_in;
    });
    fake_fn(gt::near_object_kind10_test::address, [this] {
      EXPECT_EQ(kit::reg(R_A0), PC);
      kit::reg(R_V0) = near10;
    });
    fake_fn(gt::near_object_kind74_test::address, [this] {
      EXPECT_EQ(kit::reg(R_A0), PC);
      kit::reg(R_V0) = near74;
    });
    fake_fn(gt::player_select_fallback::address, [this] {
      EXPECT_EQ(kit::reg(R_A0), PC);
      EXPECT_EQ(kit::reg(R_A1), 0u);
      log.push_back("fallback");
    });
    // 100 lies above both limits, 40 and 85, so a test has to lower it to reach the low branches.
    psp_store_u16(PC + 1182, 100);
  }
 public:
  // Clears 25 slots, then puts the item with a count of 1 in the third one (offset 8 = 2 * 4), so
  // the search has to go past two empty slots. Item 0 leaves the pouch empty.
  void pouch(u32 item) {
    for (u32 n = 0; n < 25; ++n) psp_store_u32(GAME_STATE + 0x6AEA6 + 4 * n, 0);
    if (item != 0) {
      psp_store_u16(GAME_STATE + 0x6AEA6 + 8, static_cast<u16>(item));
      psp_store_u16(GAME_STATE + 0x6AEA6 + 10, 1);
    }
  }
  // Starts with an empty log, so the result covers this run alone; the character's memory is left
  // as the run changed it.
  Log select(u32 mode) {
    log.clear();
    reg(R_A0) = PC;
    reg(R_A1) = mode;
    run(gt::player_local_action_select::address);
    return log;
  }
  bool zone_hand_in = false;  // the zone query takes the listed item (as a delivery would)
  u32 flag_mask = 0, gate = 0, zone = 0, hand_in = 0, near10 = 0, near74 = 0;
  // In call order: world_list_entry_check, world_manager_state_check, kind_table_select.
  u32 checks[3] = {0, 0, 0};
};

// A remote character must cause no logged call at all. Storing the local index at +486 then makes
// the same character local for the mode table. Mode 4 appears twice: it ends with (4, 2) on its
// own, but with bit 0x2000 it gives the same log as mode 3.
TEST_F(ActionSelectTest, RemoteCharactersAndTheGameModes) {
  make_remote();
  EXPECT_EQ(select(0), Log{});
  psp_store_u16(PC + 486, LOCAL_INDEX);
  const struct {
    u32 mode;
    bool stay;
    Log expected;
  } CASES[] = {{8, false, {"req(4,5,0)"}}, {7, false, {"req(4,6,0)"}}, {6, false, {"req(4,3,0)"}},
               {5, false, {"req(4,3,0)"}}, {4, false, {"req(4,2,0)"}},
               {4, true, {"set800", "req(5,1,0)", "fallback"}}, {3, false, {"set800", "req(5,1,0)", "fallback"}}};
  for (const auto& c : CASES) {
    SCOPED_TRACE(c.mode);
    psp_store_u8(GAME_STATE + 46, static_cast<u8>(c.mode));
    psp_store_u32(PC + 1556, c.stay ? 0x2000 : 0);
    EXPECT_EQ(select(0), c.expected);
  }
}

// Covers both sides of the limit: 39 with a mask answer gives (5, 0) and no set800, while 40 with
// the alternate bit gives set800 and (5, 2). The remaining cases remove one condition at a time.
TEST_F(ActionSelectTest, ListedItemAndGaugeStage) {
  const struct {
    const char* name;
    std::function<void(ActionSelectTest&)> setup;
    u32 mode;
    Log expected;
  } CASES[] = {
      {"no listed item", [](ActionSelectTest& t) { t.pouch(0); }, 0, {"req(5,3,0)"}},
      {"low gauge, flags", [](ActionSelectTest& t) { psp_store_u16(PC + 1182, 39); t.flag_mask = 0x200; }, 0,
       {"req(5,0,0)", "fallback"}},
      {"low gauge, no flags", [](ActionSelectTest&) { psp_store_u16(PC + 1182, 39); }, 0, {"fallback"}},
      {"mode 1 with a count", [](ActionSelectTest& t) { psp_store_u16(PC + 1182, 0); t.flag_mask = 1;
                                                          psp_store_u32(PC + 1044, 3); }, 1, {"fallback"}},
      {"mode 1 without", [](ActionSelectTest& t) { psp_store_u16(PC + 1182, 0); t.flag_mask = 1; }, 1,
       {"req(5,0,0)", "fallback"}},
      {"gauge 40, alternate", [](ActionSelectTest&) { psp_store_u16(PC + 1182, 40); psp_store_u32(PC + 1152, 0x200); },
       0, {"set800", "req(5,2,0)", "fallback"}},
      {"alternate, already 5/2", [](ActionSelectTest&) { psp_store_u32(PC + 1152, 0x200); psp_store_u8(PC + 664, 5);
                                                           psp_store_u8(PC + 665, 2); }, 0, {"set800", "fallback"}},
      {"alternate, blocked", [](ActionSelectTest&) { psp_store_u32(PC + 1152, 0x200); psp_store_u32(PC + 1040, 8); },
       0, {"set800", "req(5,1,0)", "fallback"}},
      {"countdown running", [](ActionSelectTest&) { psp_store_u32(PC + 1152, 0x200); psp_store_u16(PC + 1584, 1); },
       0, {"set800", "fallback"}},
      {"already 5/1", [](ActionSelectTest&) { psp_store_u8(PC + 664, 5); psp_store_u8(PC + 665, 1); }, 0,
       {"set800", "fallback"}},
  };
  for (const auto& c : CASES) {
    SCOPED_TRACE(c.name);
    // The setup functions write only what their case needs, so everything they may touch goes back
    // to its default first.
    psp_store_u16(PC + 1182, 100);
    psp_store_u32(PC + 1152, 0);
    psp_store_u32(PC + 1040, 0);
    psp_store_u32(PC + 1044, 0);
    psp_store_u16(PC + 1584, 0);
    // One halfword store clears both action bytes, +664 and +665.
    psp_store_u16(PC + 664, 0);
    flag_mask = 0;
    pouch(1120);
    c.setup(*this);
    EXPECT_EQ(select(c.mode), c.expected);
  }
}

// The limits are tried from both sides: a gauge of 84 requests (0, 8) although the counter is 80,
// and at 85 a counter of 75 requests (0, 28) while 74 does not. The gate values 0x101 and 0x100
// show that only the low byte counts.
TEST_F(ActionSelectTest, GateSpecialStateWordAndItemUse) {
  psp_store_u8(PC + 664, 5);
  psp_store_u8(PC + 665, 1);  // no set-5 request from the gauge stage
  const struct {
    const char* name;
    u32 gate, command, gauge, counter, state, pad, main;
    Log expected;
  } CASES[] = {
      {"gate", 0x101, 0x4000, 100, 0, 0, 0, 0, {"set800"}},
      {"special, gauge 84", 0x100, 0x4000, 84, 80, 0, 0, 0, {"set800", "req(0,8,0)"}},
      {"special, counter 75", 0, 0x4000, 85, 75, 0, 0, 0, {"set800", "req(0,28,4)"}},
      {"special, counter 74", 0, 0x4000, 85, 74, 0, 0, 0, {"set800"}},
      {"special, counter -1", 0, 0x4000, 85, 0xFFFF, 0, 0, 0, {"set800"}},
      {"state word 2", 0, 0, 100, 0, 2, 0, 0, {"set800", "req(0,4,0)"}},
      {"item use", 0, 0x8000, 100, 0, 0, 0, 0, {"set800", "req(5,3,0)", "fallback"}},
      {"item use blocked by the pad", 0, 0x8000, 100, 0, 0, 0x100, 0, {"set800", "fallback"}},
      {"item use blocked by +1556", 0, 0x8000, 100, 0, 0, 0, 1, {"set800", "fallback"}},
  };
  for (const auto& c : CASES) {
    SCOPED_TRACE(c.name);
    gate = c.gate;
    psp_store_u32(PC + 1156, c.command);
    psp_store_u16(PC + 1182, static_cast<u16>(c.gauge));
    psp_store_u16(PC + 1370, static_cast<u16>(c.counter));
    psp_store_u32(PC + 4384, c.state);
    psp_store_u32(PC + 1152, c.pad);
    psp_store_u32(PC + 1556, c.main);
    EXPECT_EQ(select(0), c.expected);
  }
}

// The near-object answers carry extra high bits: 0x100 must count as no for kind 10, and 0x201 as
// yes for kind 74, since only the low byte is read.
TEST_F(ActionSelectTest, ZoneStage) {
  psp_store_u8(PC + 664, 5);
  psp_store_u8(PC + 665, 1);
  psp_store_u32(PC + 1156, 0x2000);
  const struct {
    const char* name;
    u32 zone, item, c0, c1, c2, hand_in, world_flags, near10, near74;
    Log expected;
  } CASES[] = {
      {"hand-in of 874", 34, 874, 0, 0, 0, 0, 0, 0, 0, {"set800", "give(874,-10)", "req(0,55,32)"}},
      {"hand-in of another", 34, 1120, 0, 0, 0, 0, 0, 0, 0, {"set800", "fallback"}},
      {"delivery, all pass", 33, 1120, 1, 1, 1, 0, 0, 0, 0, {"set800", "state+cue", "req(5,14,0)"}},
      {"delivery, second fails", 33, 1120, 1, 0, 0, 1, 0, 0, 0, {"set800", "state+cue", "fallback"}},
      {"delivery, flag and cue", 33, 1120, 1, 0, 0, 0, 0x10, 0, 0, {"set800", "state+cue", "req(5,14,0)"}},
      {"delivery, first fails", 33, 1120, 0, 1, 1, 0, 0x10, 0, 0, {"set800", "fallback"}},
      {"near kind 10", 0, 1120, 0, 0, 0, 0, 0, 0x100 | 1, 0, {"set800", "req(5,11,0)"}},
      {"near kind 74", 7, 1120, 0, 0, 0, 0, 0, 0x100, 0x201, {"set800", "req(5,12,0)"}},
      {"nothing near", 7, 1120, 0, 0, 0, 0, 0, 0, 2, {"set800", "fallback"}},
  };
  for (const auto& c : CASES) {
    SCOPED_TRACE(c.name);
    zone = 0x10000 | c.zone;  // the type is the low half
    pouch(c.item);
    checks[0] = c.c0;
    checks[1] = c.c1;
    checks[2] = c.c2;
    hand_in = c.hand_in;
    near10 = c.near10;
    near74 = c.near74;
    psp_store_u32(WORLD + 40, c.world_flags);
    // The delivery cases leave the cue bit set. Without this reset "delivery, first fails", whose
    // world flag is 0x10, would find the old bit and request (5, 14) instead of falling back.
    psp_store_u32(PC + 4380, 0);
    // A nonzero start value, without which the zero check in the item_give_local fake would prove
    // nothing.
    psp_store_u16(PC + 4408, 4);
    EXPECT_EQ(select(0), c.expected);
  }
  // Written by the first case only; the later ones leave both halfwords alone, so the values still
  // stand after the loop.
  EXPECT_EQ(psp_load_u16(PC + 800), 0xBEEFu);  // from the hand-in zone's value
  EXPECT_EQ(psp_load_u16(PC + 802), 0xC4u);    // and its key byte
  psp_store_u32(PC + 1040, 8);                 // blocked: no zone query at all
  EXPECT_EQ(select(0), (Log{"set800", "fallback"}));
  psp_store_u32(PC + 1040, 0);
  psp_store_u32(PC + 1156, 0x1FFF);            // command bits below the zone bit only
  EXPECT_EQ(select(0), (Log{"set800", "fallback"}));
  // One query for each of the nine table cases and none for the two runs after them, so neither
  // the blocked flag nor a missing zone bit lets the query through.
  EXPECT_EQ(calls(gt::object_height_test::address), 9u);
}

// The three cases reach the no-item requests by different ways: all checks passing gives action
// 10, a failed second check with a nonzero entry answer gives 13, and a failed first check with a
// zero answer gives 10 again.
TEST_F(ActionSelectTest, DeliveryOfTheLastListedItem) {
  psp_store_u8(PC + 664, 5);
  psp_store_u8(PC + 665, 1);
  psp_store_u32(PC + 1156, 0x2000);
  zone = 33;
  zone_hand_in = true;  // by the delivery checks the pouch holds no listed item any more
  const struct {
    u32 c0, c1, c2, hand_in;
    Log expected;
  } CASES[] = {
      {1, 1, 1, 0, {"set800", "state+cue", "req(5,10,0)"}},
      {1, 0, 0, 1, {"set800", "state+cue", "req(5,13,0)"}},
      {0, 0, 0, 0, {"set800", "req(5,10,0)"}},
  };
  for (const auto& c : CASES) {
    // The zone query emptied the pouch in the previous case, so it is filled again to get past the
    // first search.
    pouch(1120);
    checks[0] = c.c0;
    checks[1] = c.c1;
    checks[2] = c.c2;
    hand_in = c.hand_in;
    psp_store_u32(PC + 4380, 0);
    EXPECT_EQ(select(0), c.expected);
  }
}

}  // namespace
