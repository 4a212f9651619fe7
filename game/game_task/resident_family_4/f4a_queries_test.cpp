/*
 * Checks f4a_query and the small Family4ActorA routines by running them on an actor in guest
 * memory, with the functions they call replaced by fakes. The fixture fills the query's jump table
 * and the pointer to the task's actor slots; a test then writes actor bytes, runs a routine
 * through query() or ask(), and compares v0 or the recorded events. Fakes mostly capture local
 * variables by reference, so a table of cases can change their answers without installing them
 * again. Actor bytes stay set between cases, so each case writes those it depends on.
 */
#include "game/game_task/resident_families_2_3/resident_test_fixture.h"
#include "game_records/eboot/globals.h"
#include "game_records/game_task/globals.h"

namespace gt = game::game_task;
namespace ge = game::eboot;
namespace gs = game::game_sub;

namespace {

using Events = std::vector<std::string>;

// Indexed by query number. These are labels inside f4a_query, not functions: the query jumps to
// them with its frame already open.
constexpr u32 ANSWER[7] = {0x09b443dc, 0x09b443ec, 0x09b4457c, 0x09b44594, 0x09b4459c, 0x09b44650, 0x09b447b8};
constexpr u32 TASK = 0x08E80000;
constexpr u32 OTHERS = 0x08E90000;

class F4aTest : public ResidentTest {
 protected:
  void SetUp() override {
    ResidentTest::SetUp();
    // f4a_query takes its jump target from this table, so queries 0 to 6 need these words in place
    // before they run.
    for (u32 i = 0; i < 7; ++i) psp_store_u32(QUERY_ANSWERS + 4 * i, ANSWER[i]);
    // The partner search reaches the slot array through this pointer; the slots begin 4640 bytes
    // into TASK.
    psp_store_u32(0x09C121B0, TASK);
  }
  u32 query(u32 which) {
    reg(R_A0) = ACTOR;
    reg(R_A1) = which;
    run(gt::f4a_query::address);
    return reg(R_V0);
  }
  u32 ask(u32 address) {
    reg(R_A0) = ACTOR;
    run(address);
    return reg(R_V0);
  }
  // A nonzero first entry lets the second replace the id, unless the second is 0xFFFF: 300 with
  // (1, 142) counts as area 142, but with (1, 0xFFFF) stays 300.
  void area(u32 id, u32 first, u32 second) {
    psp_store_u16(AREA_SIDE_TABLE + 2 * id, first);
    psp_store_u16(AREA_COUNTERPART_TABLE + 2 * id, second);
  }
};

TEST_F(F4aTest, QueryAnswersByTheTable) {
  // Level, flag byte, mark byte and none; a number of 7 or more answers 0 (only the low byte counts).
  put8(2012, 4);
  // 0x100 has a low byte of 0, so it is query 0, and a count of 4 is the lowest that answers 1.
  EXPECT_EQ(query(0x100), 1u);
  put8(2012, 3);
  EXPECT_EQ(query(0), 0u);
  put8(2026, 0xAB);
  EXPECT_EQ(query(3), 0xABu);
  for (u32 which : {7u, 255u, 0x1007u}) EXPECT_EQ(query(which), 0u) << which;
  // Points entry 6 at the shared exit that answers 0, which shows that the table and not the
  // number decides the answer.
  psp_store_u32(QUERY_ANSWERS + 4 * 6, 0x09b4481c);
  EXPECT_EQ(query(6), 0u);
  for (u32 flag : {0u, 1u, 2u}) {
    fake_fn(gt::family4_flag_1555_is_set::address, [this, flag] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      reg(R_V0) = flag;
    });
    // The flag's answer is compared with 1, so 2 gives 0.
    EXPECT_EQ(query(2), flag == 1 ? 1u : 0u);
  }
}

TEST_F(F4aTest, ListedAreaAndAreaIndex) {
  u32 matches = 1;
  fake_fn(ge::actor_id666_matches_record::address, [this, &matches] {
    EXPECT_EQ(reg(R_A0), ACTOR);
    reg(R_V0) = matches;
  });
  struct Case {
    u32 id, first, second, contact, matches, answer;
  } const cases[] = {
      {48, 0, 0, 1, 1, 1},      {223, 0, 0, 1, 1, 1},    {50, 0, 0, 1, 1, 0},      {48, 0, 0, 2, 1, 0},
      {48, 0, 0, 1, 2, 0},      {300, 1, 142, 1, 1, 1},  {300, 1, 0xFFFF, 1, 1, 0}, {97, 1, 0xFFFF, 1, 1, 1},
      {0xFFFF, 0, 0, 1, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    if (c.id != 0xFFFF) area(c.id, c.first, c.second);
    put16(666, c.id);
    // The high byte is filled so that a halfword read would miss the contact code 1.
    put16(658, 0xFF00 | c.contact);  // only the byte counts
    // A match answer of 2 must fail, since the query accepts only 1.
    matches = c.matches;
    EXPECT_EQ(query(1), c.answer);
  }
  struct Index {
    u32 id, first, second, answer;
  } const indices[] = {
      {111, 0, 0, 0}, {160, 0, 0, 11}, {211, 0, 0, 16}, {114, 0, 0, 255}, {400, 1, 203, 14}, {0xFFFF, 0, 0, 255},
  };
  for (const Index& i : indices) {
    if (i.id != 0xFFFF) area(i.id, i.first, i.second);
    // This query reads the route target's area at 1344, not the actor's own area at 666. Its
    // answer is a place in the list of 17 areas, so 211 gives 16, and 255 means not listed.
    put16(1344, i.id);
    EXPECT_EQ(query(5), i.answer) << i.id;
  }
}

TEST_F(F4aTest, PartnerInAreaAsksTheQueryingActorsOwnPair) {
  std::vector<u32> asked;
  u32 pair_answer = 0;
  fake_fn(ge::actor_byte_pair_equals::address, [this, &asked, &pair_answer] {
    EXPECT_EQ(reg(R_A0), ACTOR);  // the querying actor, never the partner
    EXPECT_EQ(reg(R_A1), 0u);
    EXPECT_EQ(reg(R_A2), 35u);
    // At the call s0 holds the byte offset of the slot being looked at, so dividing by 4 gives the
    // slot number.
    asked.push_back(reg(R_S0) / 4);
    reg(R_V0) = pair_answer;
  });
  put16(666, 7);
  auto other = [](u32 slot, u32 id, u32 kind) {
    const u32 o = OTHERS + 0x1000 * slot;
    psp_store_u16(o + 666, id);
    psp_store_u8(o + 488, kind);
    psp_store_u32(TASK + 4640 + 4 * slot, o);
  };
  other(2, 7, 52);   // wrong kind
  other(5, 8, 51);   // other area
  other(9, 7, 84);
  other(19, 7, 51);
  EXPECT_EQ(query(4), 0u);
  // Slots 2 and 5 fail on kind and area before the pair test is called; slots 9 and 19 reach it,
  // and 19 is the last slot searched.
  EXPECT_EQ(asked, (std::vector<u32>{9, 19}));
  asked.clear();
  // Any nonzero answer counts, even one with an empty low byte. The search then ends at slot 9 and
  // answers 1, not the raw value.
  pair_answer = 0x100;
  EXPECT_EQ(query(4), 1u);
  EXPECT_EQ(asked, (std::vector<u32>{9}));
  // The extra word points at an actor that would qualify, so a loop one step too long would call
  // the pair test.
  psp_store_u32(TASK + 4640 + 4 * 20, OTHERS + 0x1000 * 9);  // a 21st word is never read
  psp_store_u32(TASK + 4640 + 4 * 9, 0);
  psp_store_u32(TASK + 4640 + 4 * 19, 0);
  asked.clear();
  EXPECT_EQ(query(4), 0u);
  EXPECT_TRUE(asked.empty());
}

// The answer is the place in the order of asking, not the part index: part 0 gives 1, part 2 gives
// 2, part 1 gives 3. With parts 1 and 2 both clear, part 2 wins.
TEST_F(F4aTest, FirstClearPartTestsZeroThenTwoThenOne) {
  fake_logged(gt::family4_flag_byte_is_clear::address, "flag_clear", [this] {
    EXPECT_EQ(reg(R_A0), ACTOR);
    // The fake reads real actor bytes, so a case is set up by writing 2020 to 2022, where 0 means
    // clear.
    reg(R_V0) = psp_load_u8(ACTOR + 2020 + reg(R_A1)) == 0 ? 1 : 0;
  });
  struct Case {
    u32 p0, p1, p2, answer;
    std::vector<u32> tested;
  } const cases[] = {
      {0, 1, 1, 1, {0}}, {1, 1, 0, 2, {0, 2}}, {1, 0, 0, 2, {0, 2}}, {1, 0, 1, 3, {0, 2, 1}}, {1, 1, 1, 0, {0, 2, 1}},
  };
  for (const Case& c : cases) {
    put8(2020, c.p0);
    put8(2021, c.p1);
    put8(2022, c.p2);
    call_log.clear();
    EXPECT_EQ(query(6), c.answer);
    EXPECT_EQ(logged_fns(), std::vector<u32>(c.tested.size(), gt::family4_flag_byte_is_clear::address));
    std::vector<u32> tested;  // the part indices (a1), in order
    for (const guest_call& call : call_log) tested.push_back(call.arg(1));
    EXPECT_EQ(tested, c.tested);
  }
}

TEST_F(F4aTest, Predicates) {
  struct Ready {
    u32 kind, held, ground, flags, answer;
  } const ready[] = {
      {51, 0, 0, 0, 1}, {84, 0, 2, 0, 0}, {51, 1, 0, 0, 0}, {84, 0xFF, 0, 0, 0}, {53, 0, 0, 0x20, 1},
      {89, 0, 0, 0, 0}, {89, 0, 1, 0x20, 0}, {52, 0, 0, 0x20, 0}, {61, 0, 0, 0x20, 0}, {85, 0, 0, 0x20, 0},
  };
  // Kinds 51 and 84 ignore the motion flag, 53 and 89 need it, and other kinds answer 0 even with
  // it. Any nonzero held byte blocks.
  for (const Ready& r : ready) {
    put8(488, r.kind);
    put8(1401, r.held);
    put8(640, r.ground);
    put32(1592, r.flags);
    EXPECT_EQ(ask(gt::f4a_mode0_ready_test::address), r.answer) << r.kind;
  }
  u32 flag = 1;
  fake_fn(gt::game_flag_20000000_set::address, [&flag] { kit::reg(R_V0) = flag; });
  struct Variant {
    u32 kind, flags, seed, flag, answer;
  } const variants[] = {
      {85, 0x20, 1, 0, 1}, {85, 0x20, 2, 0, 0},  {85, 0, 1, 0, 0},     {52, 0x20, 4, 1, 1}, {52, 0x20, 5, 1, 0},
      {52, 0x20, 2, 1, 0}, {52, 0x20, 4, 0, 0},  {52, 0x20, 4, 2, 0},  {52, 0, 4, 1, 0},    {62, 0x20, 0, 1, 0},
  };
  // Kind 85 returns bit 0 of the seed and does not need the game flag. Kind 52 needs a flag answer
  // of exactly 1 and a seed divisible by 4, so 4 passes while 2 and 5 fail.
  for (const Variant& v : variants) {
    put8(488, v.kind);
    put32(1592, v.flags);
    put16(802, v.seed);
    flag = v.flag;
    reg(R_V0) = 0xBAD1;  // the answer never comes from the caller's v0
    EXPECT_EQ(ask(gt::f4a_kind52_85_variant_test::address), v.answer) << v.kind << " " << v.seed;
  }
}

TEST_F(F4aTest, SmallVirtualRoutines) {
  // The periodic effect on every 60th frame.
  fake_fn(gs::spawn_class06_at_position::address, [this] {
    EXPECT_EQ(reg(R_A0), ACTOR);
    EXPECT_EQ(reg(R_A1), 3u);
    EXPECT_EQ(reg(R_A2), 17u);
    EXPECT_EQ(guest_regs.f[12], 1.0f);
    log("class06 " + fstr(psp_load_float(reg(R_A3))) + " " + fstr(psp_load_float(reg(R_A3) + 4)) + " " +
        fstr(psp_load_float(reg(R_A3) + 8)));
  });
  // 59 and 61 sit on either side of a multiple of 60, and 0xFFFF leaves a remainder of 15, so none
  // of them spawns.
  for (u32 counter : {0u, 60u, 120u, 61u, 59u, 0xFFFFu}) {
    frame(counter);
    events.clear();
    ask(gt::f4a_periodic_class06_effect::address);
    EXPECT_EQ(take(), counter % 60 == 0 ? Events{"class06 0 40 45"} : Events{}) << counter;
  }
  // The empty routine, the ramp state and the joint-15 scale.
  ask(gt::f4a_empty_virtual::address);
  put8(2031, 2);
  ask(gt::f4a_clear_2031::address);
  EXPECT_EQ(u8_at(2031), 0u);
  put32(400, 0x08EA0000);
  fake_fn(ge::joint_scale_set::address, [this] {
    // Joint 15 at 592 bytes a joint lies 15 * 592 = 8880 bytes into the array.
    EXPECT_EQ(reg(R_A0), 0x08EA0000u + 8880);
    log("scale " + fstr(guest_regs.f[12]) + " " + fstr(guest_regs.f[13]) + " " + fstr(guest_regs.f[14]));
  });
  // The step is a signed halfword over 15: 15 gives f = 1 and the scales 7 and 11; 0xFFF1 is -15,
  // so f = -1 gives -5 and -9. Kind 52 makes no call.
  for (auto [kind, step, want] : {std::tuple{53u, 0u, std::string("scale 1 1 1")}, {89u, 15u, std::string("scale 7 11 1")},
                                  {53u, 0xFFF1u, std::string("scale -5 -9 1")}, {52u, 15u, std::string()}}) {
    put8(488, kind);
    put16(2014, step);
    events.clear();
    ask(gt::f4a_joint15_scale_update::address);
    EXPECT_EQ(take(), want.empty() ? Events{} : Events{want}) << kind;
  }
  // The action restart on a match.
  track(gt::actor_begin_action::address, "begin");
  psp_store_u8(STATE + 40, 2);
  // The first row meets all three conditions, and each later row breaks one of them.
  for (auto [controller, status, flag, begins] :
       {std::tuple{2u, 1u, 1u, true}, {3u, 1u, 1u, false}, {2u, 2u, 1u, false}, {2u, 1u, 0u, false}}) {
    put8(1756, controller);
    put8(1209, status);
    put8(1555, flag);
    events.clear();
    ask(gt::f4a_begin_action_on_match::address);
    EXPECT_EQ(take(), begins ? Events{"begin"} : Events{});
  }
}

TEST_F(F4aTest, ReactionStart) {
  fake_fn(CHANGE, [this] {
    // Byte 1205 is read during the call, so the log proves that it is cleared before the action
    // change and not after.
    log("change " + str(reg(R_A1)) + " " + str(reg(R_A2)) + " " + str(reg(R_A3)) + " request " + str(u8_at(1205)));
  });
  // The hold time goes out in two widths: sign-extended to fffffff0 in the effect's a3, and stored
  // as the halfword 0xFFF0.
  psp_store_u16(ACTOR_KIND_PARAMS + ACTOR_KIND_PARAMS_SIZE * 51 + 340, 0xFFF0);  // -16
  put8(488, 51);
  u32 held = 0, tests = 0, guarded = 0;
  fake_fn(gt::family4_flag_1555_is_set::address, [&held] { kit::reg(R_V0) = held; });
  fake_fn(gt::actor_test_bytes_1520_1522::address, [&tests] { kit::reg(R_V0) = tests; });
  fake_fn(gt::family4_action_in_hold_list::address, [&guarded] { kit::reg(R_V0) = guarded; });
  fake_fn(gs::spawn_class18::address, [this] {
    EXPECT_EQ(reg(R_A0), ACTOR);
    log("class18 " + str(reg(R_A1)) + " " + str(reg(R_A2)) + " " + hex(reg(R_A3)) + " " + fstr(guest_regs.f[12]) +
        " " + fstr(guest_regs.f[13]));
  });
  const std::string effect = "class18 2 17 fffffff0 100 2";
  struct Case {
    u32 held, controlled, tests, gauge, ground, guarded;
    Events events;
  } const cases[] = {
      {1, 1, 0, 0, 0, 0, {}},
      {0, 0, 0, 0, 0, 0, {effect}},
      {0, 1, 1, 0, 0, 0, {effect}},
      {0, 1, 0, 0x8, 0, 0, {effect}},
      {0, 1, 0, 0xF7, 2, 1, {effect, "change 4 7 2 request 0"}},
      {0, 1, 0, 0, 0, 1, {effect}},
      {0, 1, 0, 0, 0, 0, {effect, "change 4 1 2 request 0"}},
      {0, 1, 2, 0, 1, 2, {effect, "change 4 1 2 request 0"}},
  };
  // The effect appears in each case that is not held, even when the action change is refused. 0xF7
  // leaves out only the blocking bit 8, and in the air (ground 2) the hold list is not consulted,
  // so guarded = 1 does not stop the change.
  for (const Case& c : cases) {
    held = c.held;
    tests = c.tests;
    guarded = c.guarded;
    put8(1755, c.controlled);
    put8(1314, c.gauge);
    put8(640, c.ground);
    // Nonzero beforehand, so "request 0" in the log can come only from the routine's own write.
    put8(1205, 9);
    put8(1206, 0);
    put16(1220, 0);
    events.clear();
    ask(gt::f4a_reaction_start::address);
    EXPECT_EQ(take(), c.events);
    // A held actor keeps the zeros written above: the routine leaves before it sets the mark or
    // the hold time.
    EXPECT_EQ(u8_at(1206), c.held ? 0u : 10u);
    EXPECT_EQ(u16_at(1220), c.held ? 0u : 0xFFF0u);
  }
}

}  // namespace
