// Setters and resets, rank class and hit-point thresholds, the entry gates and the field effect
// records.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/game_task/task_core/task_core_test_fixture.h"
#include "game_records/eboot/actor_kind_params.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"

namespace {

namespace gt = game::game_task;
namespace eb = game::eboot;

// Guest addresses picked by the tests, far enough apart that the offsets used below do not
// overlap: REGISTRY is read up to +520 and GAME_STATE at +1058, while PLAY starts 0x4000 above
// GAME_STATE. A new block needs the same gap, also from the records at 0x08C80000 and the flag
// byte at 0x08C90000.
constexpr u32 ACTOR = 0x08C00000;
constexpr u32 KIND = 30;
// Address of a kind's row in the parameter table. Tests write straight into the row, so the
// actor's kind byte at +488 must name the same kind for the routine to read it.
u32 params(u32 kind) { return ACTOR_KIND_PARAMS + ACTOR_KIND_PARAMS_SIZE * kind; }
constexpr u32 GAME_STATE = 0x08C70000;
constexpr u32 PLAY = 0x08C74000;
constexpr u32 REGISTRY = 0x08C60000;
constexpr u32 ENTRY_LIST = 0x08C78000;

// Puts one actor in guest memory and points the global pointer words at test-owned blocks, so that
// a routine which follows a global lands on bytes the test controls.
class SettersTest : public TaskCoreTest {
 protected:
  // The base set-up runs first, so nothing it does to guest memory can undo these stores. A test
  // that needs another kind overwrites +488 itself.
  void SetUp() override {
    TaskCoreTest::SetUp();
    psp_store_u8(ACTOR + 488, KIND);
    psp_store_u32(0x089CC438, GAME_STATE);
    psp_store_u32(0x08A62C7C, PLAY);
    psp_store_u32(0x09C121B0, REGISTRY);
    psp_store_u32(0x09A4F06C, ENTRY_LIST);
  }
  // Loads a1 on each call, with 0 by default, so no argument is left over from an earlier run.
  // Results are read afterwards from V0, f0 or memory.
  void on_actor(u32 address, u32 a1 = 0) {
    reg(R_A0) = ACTOR;
    reg(R_A1) = a1;
    run(address);
  }
};

TEST_F(SettersTest, SmallSetters) {
  // Only the low byte of a1 is stored: 0x1FE becomes 0xFE.
  on_actor(gt::actor_set_byte_975::address, 0x1FE);
  EXPECT_EQ(psp_load_u8(ACTOR + 975), 0xFEu);
  psp_store_u8(ACTOR + 1555, 9);
  on_actor(gt::actor_clear_bytes_975_1555::address);
  EXPECT_EQ(psp_load_u8(ACTOR + 975), 0u);
  EXPECT_EQ(psp_load_u8(ACTOR + 1555), 0u);
  psp_store_u16(ACTOR + 1108, 9);
  psp_store_u16(ACTOR + 1220, 9);
  // The halfword just below 1108 must keep its 9, which shows that the clear does not start too
  // low.
  psp_store_u16(ACTOR + 1106, 9);
  on_actor(gt::actor_clear_halfwords_1108_1220::address);
  EXPECT_EQ(psp_load_u16(ACTOR + 1108), 0u);
  EXPECT_EQ(psp_load_u16(ACTOR + 1220), 0u);
  EXPECT_EQ(psp_load_u16(ACTOR + 1106), 9u);
  // Relies on both bytes being zero at this point. One nonzero byte of the two is enough to turn
  // the answer to 1, as the next steps show.
  on_actor(gt::actor_test_bytes_1520_1522::address);
  EXPECT_EQ(reg(R_V0), 0u);
  on_actor(gt::actor_set_byte_1522_to_5::address);
  EXPECT_EQ(psp_load_u8(ACTOR + 1522), 5u);
  on_actor(gt::actor_test_bytes_1520_1522::address);
  EXPECT_EQ(reg(R_V0), 1u);
  // The selector decides which byte gets the 5: zero picks 1520, nonzero picks 1522. Both are
  // cleared before each pass, since a 5 left from the first would hide a wrong choice in the
  // second.
  for (u32 selector : {0u, 7u}) {
    psp_store_u8(ACTOR + 1520, 0);
    psp_store_u8(ACTOR + 1522, 0);
    on_actor(gt::actor_init_bytes_1206_1522::address, selector);
    EXPECT_EQ(psp_load_u16(ACTOR + 862), 5u);
    EXPECT_EQ(psp_load_u16(ACTOR + 698), 5u);
    EXPECT_EQ(psp_load_u8(ACTOR + 975), 2u);
    EXPECT_EQ(psp_load_u8(ACTOR + 1206), 2u);
    EXPECT_EQ(psp_load_u8(ACTOR + 1520), selector ? 0u : 5u);
    EXPECT_EQ(psp_load_u8(ACTOR + 1522), selector ? 5u : 0u);
    on_actor(gt::actor_test_bytes_1520_1522::address);
    EXPECT_EQ(reg(R_V0), 1u);
  }
}

TEST_F(SettersTest, StepTimers) {
  // The row's halfword is signed: 0xFFF0 is -16 and must reach the 32-bit timer as 0xFFFFFFF0, not
  // as 65520.
  psp_store_u16(params(KIND) + 288, 0xFFF0);
  psp_store_u8(ACTOR + 1205, 3);
  on_actor(gt::actor_reset_step_timer_b::address);
  EXPECT_EQ(psp_load_u32(ACTOR + 1044), 0xFFFFFFF0u);
  EXPECT_EQ(psp_load_u8(ACTOR + 1205), 0u);
  // Halfword table indexed by the class byte at +332 of the kind's row: class 0 reads +0, class 3
  // reads +6 (2 * 3). Entries are sign-extended, so 0x8001 gives 0xFFFF8001. Class 0xFF has no
  // entry; the timer falls back to 10 and the class counts as not valid.
  psp_store_u16(0x09BCF168, 0x8001);
  psp_store_u16(0x09BCF168 + 6, 44);
  const struct { u32 cls, timer, valid; } cases[] = {{0xFF, 10, 0}, {0, 0xFFFF8001, 1}, {3, 44, 1}};
  for (const auto& c : cases) {
    psp_store_u8(params(KIND) + 332, c.cls);
    psp_store_u8(ACTOR + 1205, 3);
    on_actor(gt::actor_reset_step_timer_d::address);
    EXPECT_EQ(psp_load_u32(ACTOR + 1044), c.timer) << c.cls;
    EXPECT_EQ(psp_load_u8(ACTOR + 1205), 0u);
    on_actor(gt::actor_kind_timer_class_valid::address);
    EXPECT_EQ(reg(R_V0), c.valid) << c.cls;
  }
}

TEST_F(SettersTest, AnEndedActionRunsTheDispatcherOnceItsDelayHasRunOut) {
  constexpr u32 END_FLAG = ACTOR + GAME_ACTOR_ACTION_END_FLAG;
  // A delay of 1 drops to 0 on this tick without a dispatch; the dispatcher runs on the next tick,
  // which finds the delay already at 0. In actor_frame_update the tick comes after the steps that
  // set the end flag to 1.
  psp_store_u16(ACTOR + 1912, 1);
  psp_store_u8(END_FLAG, 2);
  on_actor(gt::actor_countdown_1912_tick::address);
  EXPECT_EQ(psp_load_u16(ACTOR + 1912), 0u);
  EXPECT_EQ(calls(gt::actor_run_action_dispatch::address), 0);
  EXPECT_EQ(psp_load_u8(END_FLAG), 2u);  // the ended action waits out the delay
  fake_fn(gt::actor_run_action_dispatch::address, [] { EXPECT_EQ(kit::reg(R_A0), ACTOR); });
  on_actor(gt::actor_countdown_1912_tick::address);
  EXPECT_EQ(calls(gt::actor_run_action_dispatch::address), 1);
  EXPECT_EQ(psp_load_u8(END_FLAG), 0u);
  on_actor(gt::actor_countdown_1912_tick::address);  // no ended action: no dispatch
  EXPECT_EQ(calls(gt::actor_run_action_dispatch::address), 1);
  // The delay is compared as signed: 0xFFFF is -1, so it counts as run out. It is not decremented
  // to 0xFFFE, and the dispatch happens at once. End flag 1 works like the 2 used above.
  psp_store_u16(ACTOR + 1912, 0xFFFF);
  psp_store_u8(END_FLAG, 1);
  on_actor(gt::actor_countdown_1912_tick::address);
  EXPECT_EQ(psp_load_u16(ACTOR + 1912), 0xFFFFu);
  EXPECT_EQ(calls(gt::actor_run_action_dispatch::address), 2);
}

TEST_F(SettersTest, GaugeValueByKindAndFlags) {
  constexpr u32 FLAG = 0x08C90000;
  // The kind is looked at first: 81 with flag 1 and bit 0x20 gives 624, where an ordinary kind
  // with the same inputs gives 312. For an ordinary kind a zero byte at the a1 address gives 832
  // even with 0x20 set; with a nonzero byte, 0x20 chooses 312 over 520.
  const struct { u32 kind, flag, flags, want; } cases[] = {
      {89, 0, 0, 312}, {53, 0, 0, 520}, {75, 0, 0, 624}, {81, 1, 0x20, 624},
      {KIND, 0, 0x20, 832}, {KIND, 1, 0x20, 312}, {KIND, 1, 0, 520},
  };
  for (const auto& c : cases) {
    psp_store_u8(ACTOR + 488, c.kind);
    psp_store_u8(FLAG, c.flag);
    psp_store_u32(ACTOR + 1592, c.flags);
    on_actor(gt::actor_gauge_1914_set::address, FLAG);
    EXPECT_EQ(psp_load_u16(ACTOR + 1914), c.want) << c.kind;
  }
}

TEST_F(SettersTest, SizeResetFillsTheCounters) {
  std::vector<std::string> log;
  fake_fn(gt::actor_reset_gauge_block::address, [&] { log.push_back("gauges"); });
  // The clamped adds: the counter plus a1, capped at its maximum.
  const u32 adds[3][3] = {{gt::actor_add_clamped_1176::address, 1176, 1184},
                          {gt::actor_add_clamped_1172::address, 1172, 1188},
                          {gt::actor_add_clamped_1180::address, 1180, 1192}};
  // Each replacement captures counter and limit by value, because it runs long after this loop
  // pass has ended. The log is captured by reference and outlives the call.
  for (const auto& a : adds) {
    const u32 counter = a[1], limit = a[2];
    fake_fn(a[0], [&log, counter, limit] {
      const u32 sum = psp_load_u32(kit::reg(R_A0) + counter) + kit::reg(R_A1);
      const u32 cap = psp_load_u32(kit::reg(R_A0) + limit);
      // The cap is tested as signed, so a sum with its top bit set would count as negative and be
      // stored uncapped.
      psp_store_u32(kit::reg(R_A0) + counter, static_cast<s32>(sum) > static_cast<s32>(cap) ? cap : sum);
      log.push_back("add " + std::to_string(counter) + " " + std::to_string(kit::reg(R_A1)));
    });
  }
  // Starts at 150 percent of a base of 2.0. Sizes worked out from the old percentage would be 3.0,
  // so the 2.0 expected below shows that the percentage returns to 100 first.
  psp_store_u16(ACTOR + 628, 150);
  psp_store_float(ACTOR + 624, 2.0f);
  for (u32 off : {975u, 1323u, 1324u, 1352u, 1353u}) psp_store_u8(ACTOR + off, 1);
  const u32 counters[3][2] = {{1172, 1188}, {1176, 1184}, {1180, 1192}};
  for (const auto& c : counters) {
    psp_store_u32(ACTOR + c[0], 3);
    // Each maximum is 500 plus its counter's offset, so all differ and a counter paired with the
    // wrong maximum shows up in the log.
    psp_store_u32(ACTOR + c[1], 500 + c[0]);
  }
  // The 77 in a1 does not become the percentage, which ends at 100 regardless.
  on_actor(gt::actor_reset_size_percent::address, 77);
  EXPECT_EQ(psp_load_u16(ACTOR + 628), 100u);
  for (u32 i = 0; i < 3; ++i) EXPECT_EQ(psp_load_float(ACTOR + 544 + 4 * i), 2.0f);
  for (u32 off : {975u, 1323u, 1324u, 1352u, 1353u}) EXPECT_EQ(psp_load_u8(ACTOR + off), 0u) << off;
  // The order is part of the check: gauges first, then 1176, 1172 and 1180. Each add passes the
  // whole maximum, so 3 + 1676 goes over and is capped at 1676, which fills the counter whatever
  // it held.
  EXPECT_EQ(log, (std::vector<std::string>{"gauges", "add 1176 1676", "add 1172 1672", "add 1180 1680"}));
  for (const auto& c : counters) EXPECT_EQ(psp_load_u32(ACTOR + c[0]), 500 + c[0]) << c[0];
}

TEST_F(SettersTest, MotionSpeedResetEndsTheSpeedEntry) {
  // The two scale routines return in f0. Different values show which result goes to +896 and which
  // to +900.
  fake_fn(gt::actor_scale_row_value_4::address, [] { guest_regs.f[0] = 1.25f; });
  fake_fn(gt::actor_scale_row_value_8::address, [] { guest_regs.f[0] = 0.75f; });
  psp_store_u16(ACTOR + 1388, 9);
  psp_store_u32(ACTOR + 1592, 0x80000421);
  psp_store_u16(ACTOR + 1390, 9);
  psp_store_float(ACTOR + 1200, 3.0f);
  on_actor(gt::actor_reset_motion_speed::address);
  EXPECT_EQ(psp_load_u16(ACTOR + 1388), 0u);
  // Bits 0x400 and 0x20 are cleared, while the top bit and bit 0 survive: 0x80000421 becomes
  // 0x80000001.
  EXPECT_EQ(psp_load_u32(ACTOR + 1592), 0x80000001u);
  EXPECT_EQ(psp_load_float(ACTOR + 896), 1.25f);
  EXPECT_EQ(psp_load_float(ACTOR + 900), 0.75f);
  EXPECT_EQ(psp_load_u16(ACTOR + 1390), 0u);
  EXPECT_EQ(psp_load_float(ACTOR + 1200), 1.0f);
}

TEST_F(SettersTest, SlotTripleFromTheEffectKey) {
  std::vector<std::string> log;
  // Logs the three halfwords at the moment of the call, which proves they are filled before the
  // copy reads them. Key byte 4 lands in 1288 and key byte 9 in 1284.
  fake_fn(gt::actor_copy_slots_1284_to_1290::address, [&] {
    EXPECT_EQ(kit::reg(R_A1), ACTOR + 1488);
    log.push_back("copy " + std::to_string(psp_load_u16(ACTOR + 1286)) + " " + std::to_string(psp_load_u16(ACTOR + 1288)) +
                  " " + std::to_string(psp_load_u16(ACTOR + 1284)));
  });
  fake_fn(gt::actor_add_clamped_1172::address, [&] { log.push_back("add " + std::to_string(kit::reg(R_A1))); });
  psp_store_u8(ACTOR + 1356, 4);
  psp_store_u8(ACTOR + 1357, 9);
  // The field effect of the key runs for real: a registry without its list in use finds none.
  for (u32 on : {1u, 0u}) {
    log.clear();
    psp_store_u8(ACTOR + 1755, on);
    on_actor(gt::actor_select_slot_triple::address, 33);
    EXPECT_EQ(log, on ? (std::vector<std::string>{"copy 7 4 9", "add 33"}) : (std::vector<std::string>{"add 33"}));
  }
}

TEST_F(SettersTest, RankClassAndHitPointThresholds) {
  // Rows on both sides of each boundary: 0 to 15 give class 0, 16 to 23 class 1, and 24 up class
  // 2, as does 0xFF.
  const struct { u32 row, cls; } ranks[] = {{0xFF, 2}, {0, 0}, {15, 0}, {16, 1}, {23, 1}, {24, 2}, {127, 2}};
  for (const auto& r : ranks) {
    psp_store_u8(ACTOR + 1212, r.row);
    on_actor(gt::actor_rank_class::address);
    EXPECT_EQ(reg(R_V0), r.cls) << r.row;
  }
  psp_store_float(params(KIND) + 264, 0.25f);
  // The row's fraction is scaled by rank class: unchanged for class 0, times 0.6 for class 1 and
  // halved for class 2.
  const struct { u32 row; f32 fraction; } fractions[] = {{0, 0.25f}, {16, 0.25f * 0.6f}, {30, 0.125f}};
  for (const auto& f : fractions) {
    psp_store_u8(ACTOR + 1212, f.row);
    on_actor(gt::actor_kind_hp_fraction::address);
    EXPECT_FLOAT_EQ(guest_regs.f[0], f.fraction) << f.row;
  }
  psp_store_u8(ACTOR + 1212, 16);
  psp_store_u16(ACTOR + 1054, 1000);
  // With rank row 16 and a maximum of 1000, 210 points pass and 211 do not, so the limit lies
  // above the bare 0.25 * 0.6 * 1000 = 150. Hit points are signed, so 0xFFF0 is -16 and passes. A
  // zero fraction fails even at 0 points, as do kinds 54 and 80.
  const struct { u32 kind, hp; f32 fraction; u32 want; } cases[] = {
      {KIND, 210, 0.25f, 1}, {KIND, 211, 0.25f, 0}, {KIND, 0xFFF0, 0.25f, 1}, {KIND, 0, 0.0f, 0},
      {54, 0, 0.25f, 0},     {80, 0, 0.25f, 0},     {31, 100, 0.25f, 1},
  };
  for (const auto& c : cases) {
    psp_store_u8(ACTOR + 488, c.kind);
    psp_store_float(params(c.kind) + 264, c.fraction);
    psp_store_u16(ACTOR + 740, c.hp);
    on_actor(gt::actor_hp_at_kind_threshold::address);
    EXPECT_EQ(reg(R_V0), c.want) << c.kind << " " << c.hp;
  }
}

TEST_F(SettersTest, KindAllowedForTheEntry) {
  // The replacements capture these by reference, so each case changes what the entry list answers.
  u32 special = 1, entry = 348;
  fake_fn(eb::entry_list_current_flag::address, [&] {
    EXPECT_EQ(kit::reg(R_A0), ENTRY_LIST);
    kit::reg(R_V0) = special;
  });
  fake_fn(eb::entry_list_current_id::address, [&] {
    EXPECT_EQ(kit::reg(R_A0), ENTRY_LIST);
    kit::reg(R_V0) = entry;
  });
  struct Case { u32 mode, flags, special, entry, kind, want, refused; };
  // Mode 0 or actor flag 2 allows the kind outright. A special flag with a zero low byte, 0x100
  // included, refuses kinds 10 and 74 without marking +630. Otherwise the entry id decides: 348
  // takes kind 12 but not 13, and such a refusal sets +630 to 1.
  const Case cases[] = {
      {0, 0, 1, 330, 1, 1, 0},     {1, 2, 1, 330, 1, 1, 0},     {1, 0, 0, 330, 10, 0, 0},    {1, 0, 0x100, 330, 74, 0, 0},
      {1, 0, 0, 330, 11, 1, 0},    {1, 0, 1, 348, 12, 1, 0},    {1, 0, 1, 348, 13, 0, 1},    {1, 0, 1, 347, 70, 1, 0},
      {1, 0, 1, 330, 61, 1, 0},    {1, 0, 1, 356, 19, 1, 0},    {1, 0, 1, 357, 16, 1, 0},    {1, 0, 1, 358, 3, 1, 0},
      {1, 0, 1, 358, 61, 0, 1},    {1, 0, 1, 999, 61, 0, 1},
  };
  for (const auto& c : cases) {
    psp_store_u8(GAME_STATE + 1058, c.mode);
    psp_store_u32(ACTOR + 1592, c.flags);
    special = c.special;
    entry = c.entry;
    psp_store_u8(ACTOR + 488, c.kind);
    psp_store_u8(ACTOR + 630, 0);
    on_actor(gt::actor_kind_allowed_for_entry::address);
    EXPECT_EQ(reg(R_V0), c.want) << c.entry << " " << c.kind;
    EXPECT_EQ(psp_load_u8(ACTOR + 630), c.refused) << c.entry << " " << c.kind;
  }
}

TEST_F(SettersTest, GatesAndFlags) {
  u32 ready = 1;
  fake_fn(eb::entry_list_all_players_ready::address, [&] {
    EXPECT_EQ(kit::reg(R_A0), ENTRY_LIST);
    kit::reg(R_V0) = ready;
  });
  // The answer needs a nonzero byte at 1755, a nonzero step and a ready result whose low byte is
  // exactly 1: 0x101 passes, 2 does not.
  const struct { u32 on, step, ready, want; } steps[] = {{1, 1, 1, 1}, {0, 1, 1, 0}, {1, 0, 1, 0}, {1, 2, 0x101, 1}, {1, 2, 2, 0}};
  for (const auto& s : steps) {
    psp_store_u8(ACTOR + 1755, s.on);
    psp_store_u8(ACTOR + 469, s.step);
    ready = s.ready;
    on_actor(gt::actor_step_area_query::address);
    EXPECT_EQ(reg(R_V0), s.want) << s.on << s.step << s.ready;
  }
  // The once-only latch.
  psp_store_u8(GAME_STATE + 1058, 1);
  // Action 6 is the idle action of actor_frame_update. The refused call must leave the latch open,
  // or the call with action 5 could not succeed.
  psp_store_u8(ACTOR + 664, 6);
  on_actor(gt::actor_byte1403_update::address);
  EXPECT_EQ(reg(R_V0), 0u);
  psp_store_u8(ACTOR + 664, 5);
  on_actor(gt::actor_byte1403_update::address);
  EXPECT_EQ(reg(R_V0), 1u);
  EXPECT_EQ(psp_load_u8(ACTOR + 1403), 1u);
  on_actor(gt::actor_byte1403_update::address);
  EXPECT_EQ(reg(R_V0), 0u);
  // Reopens the latch so that the refusal below can come only from the mode byte being 2.
  psp_store_u8(ACTOR + 1403, 0);
  psp_store_u8(GAME_STATE + 1058, 2);
  on_actor(gt::actor_byte1403_update::address);
  EXPECT_EQ(reg(R_V0), 0u);
  EXPECT_EQ(psp_load_u8(ACTOR + 1403), 0u);
  // The flag-2 gate.
  const struct { u32 flags, a1, on, want; } gates[] = {{0, 0, 1, 1}, {2, 0, 1, 0}, {2, 0x100, 1, 0}, {2, 1, 1, 1}, {2, 0, 0, 1}};
  for (const auto& g : gates) {
    psp_store_u32(ACTOR + 1592, g.flags);
    psp_store_u8(ACTOR + 1755, g.on);
    on_actor(gt::actor_flag2_gate::address, g.a1);
    EXPECT_EQ(reg(R_V0), g.want) << g.flags << " " << g.a1 << " " << g.on;
  }
  // The bit alone, then every bit but that one, so a test of the wrong bit fails in both passes.
  for (u32 flags : {0x20000000u, 0xDFFFFFFFu}) {
    psp_store_u32(PLAY + 40, flags);
    run(gt::game_flag_20000000_set::address);
    EXPECT_EQ(reg(R_V0), flags == 0x20000000u ? 1u : 0u);
  }
}

TEST_F(SettersTest, FieldEffectRecordsByKey) {
  std::vector<std::string> log;
  for (const auto& [address, name] : std::vector<std::pair<u32, std::string>>{
           {gt::actor_build_up_04_add::address, "04"}, {gt::actor_build_up_02_add::address, "02"},
           {gt::actor_build_up_08_add::address, "08"}, {gt::actor_add_hp_clamped::address, "hp"}}) {
    const std::string n = name;
    fake_fn(address, [&log, n] {
      EXPECT_EQ(kit::reg(R_A0), ACTOR);
      log.push_back(n + " " + std::to_string(static_cast<s32>(kit::reg(R_A1))));
    });
  }
  // Fills one record and hooks it into the registry's pointer array at +136. Bytes 20 and 21 are
  // the key, 22 selects the effect, 23 is the mark set on use and 28 holds a signed amount.
  const auto record = [](u32 slot, u32 k1, u32 k2, u32 kind, u32 amount) {
    const u32 r = 0x08C80000 + 0x40 * slot;
    psp_store_u32(REGISTRY + 136 + 4 * slot, r);
    psp_store_u8(r + 20, k1);
    psp_store_u8(r + 21, k2);
    psp_store_u8(r + 22, kind);
    psp_store_u8(r + 23, 0);
    psp_store_u16(r + 28, amount);
    return r;
  };
  const u32 heal = record(2, 1, 1, 0, 5);
  // Slots 5 and 9 share the key 2, 3 on purpose, to show which one the search takes.
  const u32 low = record(5, 2, 3, 1, 0xFFF6);
  const u32 high = record(9, 2, 3, 2, 7);
  const u32 b08 = record(12, 4, 4, 3, 8);
  const u32 other = record(31, 5, 5, 4, 8);
  psp_store_u16(ACTOR + 1054, 1050);
  const auto apply = [&](u32 k1, u32 k2) {
    log.clear();
    psp_store_u8(ACTOR + 1356, k1);
    psp_store_u8(ACTOR + 1357, k2);
    on_actor(gt::actor_apply_field_effect::address);
  };
  apply(2, 3);
  EXPECT_TRUE(log.empty());  // the list not in use
  EXPECT_EQ(psp_load_u8(low + 23), 0u);
  psp_store_u8(REGISTRY + 520, 1);
  apply(2, 3);
  // The lower slot wins and only its record is marked. Its amount 0xFFF6 is read as -10.
  EXPECT_EQ(log, std::vector<std::string>{"04 -10"});
  EXPECT_EQ(psp_load_u8(low + 23), 1u);
  EXPECT_EQ(psp_load_u8(high + 23), 0u);
  apply(1, 1);
  // The hit points come from the actor's maximum and not from the record's amount of 5: a
  // hundredth of 1050, remainder dropped, is 10. A maximum of 99 later gives 0, and the add is
  // still called.
  EXPECT_EQ(log, std::vector<std::string>{"hp 10"});
  EXPECT_EQ(psp_load_u8(heal + 23), 1u);
  apply(4, 4);
  EXPECT_EQ(log, std::vector<std::string>{"08 8"});
  EXPECT_EQ(psp_load_u8(b08 + 23), 1u);
  apply(5, 5);
  EXPECT_TRUE(log.empty());
  // Effect kind 4 calls none of the logged routines, yet its record is still marked.
  EXPECT_EQ(psp_load_u8(other + 23), 1u);
  // The key bytes are ordered: 3, 2 does not match the records keyed 2, 3.
  apply(3, 2);
  EXPECT_TRUE(log.empty());
  psp_store_u16(ACTOR + 1054, 99);
  apply(1, 1);
  EXPECT_EQ(log, std::vector<std::string>{"hp 0"});
  // Offset 20 is slot 5 (4 * 5). With that pointer null the search passes over it and reaches slot
  // 9, whose kind 2 adds 7 through the other routine.
  psp_store_u32(REGISTRY + 136 + 20, 0);
  apply(2, 3);
  EXPECT_EQ(log, std::vector<std::string>{"02 7"});
  // The find routine's result.
  psp_store_u8(ACTOR + 1356, 4);
  psp_store_u8(ACTOR + 1357, 4);
  on_actor(gt::field_effect_find::address);
  EXPECT_EQ(reg(R_V0), b08);
}

}  // namespace
