// Character upkeep: the weapon flag tests, countdowns, signed gauge, glide, the health change
// with its survival rule, the filtered input copy and the refresh from the save record.
#include <gtest/gtest.h>

#include <bit>
#include <string>
#include <vector>

#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"
#include "kit_gen/game_sub.h"

namespace {

namespace eb = game::eboot;

constexpr u32 GS = 0x08A00000;
constexpr u32 CHR = 0x08B00000;
constexpr u32 MENU = 0x08B40000;

// Fixture for calling guest routines by address. The two kit modules are registered and the
// routines get their context from pointer globals in guest memory. A test lays out raw fields at
// byte offsets from CHR, calls through run and reads the same offsets back.
class CharacterUpkeepTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::eboot::kit_register_module);
    register_module(game::game_sub::kit_register_module);
    // The routines find these bases through guest globals and not through arguments, so both words
    // must be in place before the first call. The fakes further down check that GS and MENU arrive
    // in a0.
    psp_store_u32(0x089CC438, GS);
    psp_store_u32(0x089CBBEC, MENU);
  }
  u32 run(u32 routine, u32 a0 = CHR, u32 a1 = 0, u32 a2 = 0) {
    reg(R_A0) = a0;
    reg(R_A1) = a1;
    reg(R_A2) = a2;
    // The marker shows whether a routine writes a result: if v0 is left alone, run returns
    // 0xDEADBEEF, which the float pair check below relies on.
    reg(R_V0) = 0xDEADBEEF;
    call(routine);
    EXPECT_EQ(reg(R_RA), GuestTest::RETURN_POINT);
    return reg(R_V0);
  }
  static u32 s16_at(u32 at) { return static_cast<u32>(static_cast<s16>(psp_load_u16(at))); }
};

TEST_F(CharacterUpkeepTest, WeaponFlagTests) {
  // The low byte of weapon_kind goes to offset 1257 and the high byte to 1258, so 0x106 stores
  // kind 6 with a 1 in the byte after it. The last four fields are the expected answers.
  struct Case {
    u32 weapon_kind, kind, flags, f40, k5f10, k1f80, f20;
  };
  // Kinds 5 and 7 answer 0 to all four tests even with flags 0xF0. Flags 0x40 and 0x20 count
  // without regard to the character's kind, as {6, 2, 0x60} shows, while 0x10 also needs kind 5
  // and 0x80 needs kind 1. The row with 0xFF0F sets every flag bit except these four.
  const Case CASES[] = {
      {6, 5, 0xF0, 1, 1, 0, 1}, {6, 1, 0xF0, 1, 0, 1, 1}, {5, 5, 0xF0, 0, 0, 0, 0}, {0x106, 1, 0xF0, 1, 0, 1, 1},
      {6, 5, 0x10, 0, 1, 0, 0}, {6, 1, 0x10, 0, 0, 0, 0}, {6, 5, 0x80, 0, 0, 0, 0}, {6, 1, 0x80, 0, 0, 1, 0},
      {6, 2, 0x60, 1, 0, 0, 1}, {6, 0, 0xFF0F, 0, 0, 0, 0}, {7, 1, 0xF0, 0, 0, 0, 0},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.weapon_kind * 0x10000 + c.kind * 0x1000 + c.flags);
    psp_store_u8(CHR + 1257, c.weapon_kind & 0xFF);
    psp_store_u8(CHR + 1258, c.weapon_kind >> 8);
    psp_store_u8(CHR + 488, c.kind);
    psp_store_u16(CHR + 1260, c.flags);
    EXPECT_EQ(run(eb::character_equip_flag40_test::address), c.f40);
    EXPECT_EQ(run(eb::character_equip_kind5_flag10_test::address), c.k5f10);
    EXPECT_EQ(run(eb::character_equip_kind1_flag80_test::address), c.k1f80);
    EXPECT_EQ(run(eb::character_equip_flag20_test::address), c.f20);
  }
  // The two pointers are independent destinations. The word between them has to stay 0, so the
  // values cannot be written as one block.
  EXPECT_EQ(run(eb::float_pair_set_four::address, 0, CHR + 8, CHR + 16), 0xDEADBEEFu);
  EXPECT_EQ(psp_load_float(CHR + 8), 4.0f);
  EXPECT_EQ(psp_load_float(CHR + 16), 4.0f);
  EXPECT_EQ(psp_load_u32(CHR + 12), 0u);
}

TEST_F(CharacterUpkeepTest, CountdownsAndGauge) {
  // Fields starting with b are the values before the tick and those starting with a the values
  // after it; the number is the offset from CHR.
  struct Tick {
    u32 b1580, b1130, h1584, b1520, a1580, a1130, a1584, a1520;
  };
  // Zero stays zero, with no wrap to 0xFF. The counters are unsigned: 0x80 must go to 0x7F and
  // 0x8000 to 0x7FFF, where a signed test for a positive value would leave both unchanged.
  const Tick TICKS[] = {{0, 0, 0, 0, 0, 0, 0, 0}, {1, 2, 3, 4, 0, 1, 2, 3},
                        {0xFF, 0x80, 0xFFFF, 0xFF, 0xFE, 0x7F, 0xFFFE, 0xFE}, {0, 5, 0x8000, 0x80, 0, 4, 0x7FFF, 0x7F}};
  for (const Tick& t : TICKS) {
    SCOPED_TRACE(t.b1580 * 0x1000 + t.h1584);
    psp_store_u8(CHR + 1580, t.b1580);
    psp_store_u8(CHR + 1130, t.b1130);
    psp_store_u16(CHR + 1584, t.h1584);
    psp_store_u8(CHR + 1520, t.b1520);
    // Guards the neighbouring byte: storing the count at 1520 as a halfword would clear it.
    psp_store_u8(CHR + 1521, 0x33);
    run(eb::actor_timers_tick::address);
    EXPECT_EQ(psp_load_u8(CHR + 1580), t.a1580);
    EXPECT_EQ(psp_load_u8(CHR + 1130), t.a1130);
    EXPECT_EQ(psp_load_u16(CHR + 1584), t.a1584);
    EXPECT_EQ(psp_load_u8(CHR + 1520), t.a1520);
    EXPECT_EQ(psp_load_u8(CHR + 1521), 0x33u);
  }
  struct Gauge {
    s32 start, amount, result;
  };
  // The sum is cut to a signed byte before it is clamped to -100..100, so large steps change sign:
  // 90 + 40 = 130 becomes -126 and clamps to -100, and -90 - 40 = -130 becomes 126 and clamps to
  // 100. An amount of 256 has a low byte of 0 and changes nothing.
  const Gauge GAUGES[] = {{95, 3, 98},   {95, 10, 100},   {-95, -10, -100}, {90, 40, -100}, {0, 100, 100},
                          {0, 101, 100}, {0, -100, -100}, {0, -101, -100},  {-100, 0, -100}, {10, 256, 10},
                          {-90, -40, 100}, {0, -129, 127 - 27}};
  for (const Gauge& g : GAUGES) {
    SCOPED_TRACE(g.start * 1000 + g.amount);
    psp_store_u8(CHR + 1662, static_cast<u32>(g.start) & 0xFF);
    psp_store_u8(CHR + 1663, 0x44);
    run(eb::actor_signed_gauge_add::address, CHR, static_cast<u32>(g.amount));
    EXPECT_EQ(static_cast<s8>(psp_load_u8(CHR + 1662)), g.result);
    EXPECT_EQ(psp_load_u8(CHR + 1663), 0x44u);
  }
}

TEST_F(CharacterUpkeepTest, GlideStepsOrSnaps) {
  struct Case {
    f32 dx, dy, dz;
    u32 frames;
    bool glides;
  };
  // The limit is a straight distance of 800, and reaching it snaps: 480 and 640 give exactly 800,
  // while 479 and 640 give about 799.4 and glide. The last three rows are about the frame count:
  // wider than a halfword, zero, and negative when read as signed.
  const Case CASES[] = {{799.9f, 0, 0, 10, true}, {800.0f, 0, 0, 10, false}, {0, -480.0f, 640.0f, 4, false},
                        {0, -479.0f, 640.0f, 4, true}, {3.0f, 4.0f, 0, 0x10005, true}, {1.0f, 0, 0, 0, true},
                        {0, 0, 0, 0xFFFFFFFE, true}};
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.dx + c.dy + c.dz);
    // The position is at 512, the target at 1616, the step per frame at 1632 and the remaining
    // frames at 1648. The step starts as 7.0 and the count as 0x5555 so that a write, or the lack
    // of one, can be seen.
    const f32 pos[3] = {10.0f, -20.0f, 30.0f};
    for (u32 i = 0; i < 3; ++i) {
      psp_store_float(CHR + 512 + 4 * i, pos[i]);
      psp_store_float(CHR + 1632 + 4 * i, 7.0f);
    }
    psp_store_float(CHR + 1616, pos[0] + c.dx);
    psp_store_float(CHR + 1620, pos[1] + c.dy);
    psp_store_float(CHR + 1624, pos[2] + c.dz);
    psp_store_u16(CHR + 1648, 0x5555);
    run(eb::actor_glide_to_target_start::address, CHR, c.frames);
    if (c.glides) {
      EXPECT_EQ(psp_load_u16(CHR + 1648), c.frames & 0xFFFF);
      // The division uses the whole count as a signed word although just its low half is stored:
      // 0x10005 stores 5 but divides by 65541, and 0xFFFFFFFE divides by -2, which turns a zero
      // distance into -0.0.
      const f32 n = static_cast<f32>(static_cast<s32>(c.frames));
      // Compared bit for bit: a step of 0 / 0 is a NaN.
      EXPECT_EQ(psp_load_u32(CHR + 1632), std::bit_cast<u32>((pos[0] + c.dx - pos[0]) / n));
      EXPECT_EQ(psp_load_u32(CHR + 1636), std::bit_cast<u32>((pos[1] + c.dy - pos[1]) / n));
      EXPECT_EQ(psp_load_u32(CHR + 1640), std::bit_cast<u32>((pos[2] + c.dz - pos[2]) / n));
      // Starting a glide sets up the step and the count but does not move the character yet.
      EXPECT_EQ(psp_load_float(CHR + 512), pos[0]);
    } else {
      // A snap writes the target into the position and zeroes the count, and the old step is left
      // in place.
      EXPECT_EQ(psp_load_u16(CHR + 1648), 0u);
      EXPECT_EQ(psp_load_float(CHR + 512), pos[0] + c.dx);
      EXPECT_EQ(psp_load_float(CHR + 516), pos[1] + c.dy);
      EXPECT_EQ(psp_load_float(CHR + 520), pos[2] + c.dz);
      EXPECT_EQ(psp_load_float(CHR + 1632), 7.0f);
    }
  }
  // A position that is not a number glides.
  psp_store_u32(CHR + 512, 0x7FC00000);
  // Ordered comparisons with a NaN are false, so snapping has to be the branch that needs a true
  // comparison, with the glide as the fallback.
  run(eb::actor_glide_to_target_start::address, CHR, 2);
  EXPECT_EQ(psp_load_u16(CHR + 1648), 2u);
}

// Replaces the three routines that the health change calls. The skill fake gives the chosen answer
// for one skill id and 0 for the rest, and records the ids in the order they are asked.
class HealthTest : public CharacterUpkeepTest {
 protected:
  void SetUp() override {
    CharacterUpkeepTest::SetUp();
    // Equal numbers at GS + 40 and CHR + 486 make this the local player's character; the end of
    // the test stores 3 in the second to get another player's.
    psp_store_u8(GS + 40, 2);
    psp_store_u16(CHR + 486, 2);
    fake_fn(eb::byte46_kind_switch::address, [this] {
      EXPECT_EQ(reg(R_A0), GS);
      EXPECT_EQ(reg(R_A1), 0u);
      reg(R_V0) = no_damage;
    });
    fake_fn(eb::player_skill_list_contains::address, [this] {
      EXPECT_EQ(reg(R_A0), CHR);
      asked.push_back(reg(R_A1));
      reg(R_V0) = reg(R_A1) == skill ? answer : 0;
    });
    fake_fn(game::game_sub::spawn_class08_pair_on_floor::address, [this] {
      EXPECT_EQ(reg(R_A0), CHR);
      EXPECT_EQ(reg(R_A1), 17u);
      EXPECT_EQ(guest_regs.f[12], 1.0f);
      ++effects;
    });
  }
  u32 no_damage = 0, skill = 0, answer = 1, effects = 0;
  std::vector<u32> asked;
};

TEST_F(HealthTest, HitPointsMarkAndSurvival) {
  // Hit points are at 740, the mark at 1052, the maximum at 1054 and the action set at 664.
  // Amounts are two's complement words, so 0xFFFFFF9C is -100.
  struct Case {
    const char* what;
    u32 hp, max, mark, amount, skill, answer, no_damage, action, result, hp_after, mark_after;
  };
  // Survival needs at least 64 hit points before a blow that would leave none, and sets both hit
  // points and mark to 1. With 64, a blow of 63 leaves 1 in the plain way and returns 0, while 64
  // triggers the rule. The low half of 0x1FFBF is -65, so it counts as damage. 50 + 0x10005 is
  // 0x10037, kept as a halfword: 55. A maximum of 0xFFF6 is -10, and hit points end there rather
  // than at 0.
  const Case CASES[] = {
      {"survival with skill 211", 64, 100, 80, 0xFFFFFF9C, 211, 1, 0, 0, 1, 1, 1},
      {"survival with skill 200", 100, 100, 100, 0xFFFFFF9C, 200, 1, 0, 0, 1, 1, 1},
      {"63 is too few", 63, 100, 80, 0xFFFFFF9C, 211, 1, 0, 0, 0, 0, 80},
      {"a blow that leaves some", 64, 100, 80, 0xFFFFFFC1, 211, 1, 0, 0, 0, 1, 80},
      {"exactly all", 64, 100, 80, 0xFFFFFFC0, 211, 1, 0, 0, 1, 1, 1},
      {"an answer of 2 is not the skill", 64, 100, 80, 0xFFFFFF9C, 211, 2, 0, 0, 0, 0, 80},
      {"plain damage", 100, 100, 100, 0xFFFFFFE2, 0, 0, 0, 0, 0, 70, 100},
      {"healing clamps and lifts the mark", 70, 100, 80, 50, 0, 0, 0, 0, 0, 100, 100},
      {"healing below the mark", 50, 100, 80, 10, 0, 0, 0, 0, 0, 60, 80},
      {"healing past the mark", 50, 100, 55, 10, 0, 0, 0, 0, 0, 60, 60},
      {"to zero", 10, 100, 80, 0xFFFFFFE7, 0, 0, 0, 0, 0, 0, 80},
      {"damage forbidden", 50, 100, 80, 0xFFFFFFE7, 0, 0, 1, 0, 0, 50, 80},
      {"healing while damage is forbidden", 50, 100, 80, 5, 0, 0, 1, 0, 0, 55, 80},
      {"a forbidding answer of 2", 50, 100, 80, 0xFFFFFFE7, 0, 0, 2, 0, 0, 25, 80},
      {"action set 3", 50, 100, 80, 5, 0, 0, 0, 3, 0, 50, 80},
      {"the low halfword decides the survival test", 64, 100, 80, 0x1FFBF, 211, 1, 0, 0, 1, 1, 1},
      {"and the forbidden damage", 64, 100, 80, 0x1FFBF, 211, 1, 1, 0, 0, 64, 80},
      {"the plain sum uses the whole amount", 50, 100, 80, 0x10005, 0, 0, 0, 0, 0, 55, 80},
      {"a negative maximum", 50, 0xFFF6, 80, 5, 0, 0, 0, 0, 0, 0xFFF6, 80},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.what);
    psp_store_u16(CHR + 740, c.hp);
    psp_store_u16(CHR + 1054, c.max);
    psp_store_u16(CHR + 1052, c.mark);
    psp_store_u8(CHR + 664, c.action);
    skill = c.skill;
    answer = c.answer;
    no_damage = c.no_damage;
    effects = 0;
    asked.clear();
    EXPECT_EQ(run(eb::player_health_change::address, CHR, c.amount), c.result);
    EXPECT_EQ(psp_load_u16(CHR + 740), c.hp_after);
    EXPECT_EQ(psp_load_u16(CHR + 1052), c.mark_after);
    // The effect is spawned once when the survival rule applies and not at all otherwise.
    EXPECT_EQ(effects, c.result);
  }
  // The second skill is asked only when the first is missing.
  skill = 200;
  answer = 1;
  no_damage = 0;
  asked.clear();
  psp_store_u16(CHR + 740, 50);
  // The amount is a heal of 1, so the skills are asked even when there is no damage to survive.
  run(eb::player_health_change::address, CHR, 1);
  EXPECT_EQ(asked, (std::vector<u32>{200}));
  skill = 0;
  asked.clear();
  run(eb::player_health_change::address, CHR, 1);
  EXPECT_EQ(asked, (std::vector<u32>{200, 211}));
  // Another player's character: nothing is asked or changed.
  psp_store_u16(CHR + 486, 3);
  asked.clear();
  psp_store_u16(CHR + 740, 50);
  EXPECT_EQ(run(eb::player_health_change::address, CHR, 0xFFFFFFF0), 0u);
  EXPECT_EQ(psp_load_u16(CHR + 740), 50u);
  EXPECT_TRUE(asked.empty());
}

class InputTest : public CharacterUpkeepTest {
 protected:
  void SetUp() override {
    CharacterUpkeepTest::SetUp();
    fake_fn(eb::menu_context_active_test::address, [this] {
      EXPECT_EQ(reg(R_A0), MENU);
      // The answers are used in turn and start again at the end: {1, 0} differs between the
      // routine's first and second question, while {1} answers both alike.
      reg(R_V0) = answers.empty() ? 0 : answers[tests++ % answers.size()];
    });
  }
  static void pad(u32 held, u32 pressed, u32 released) {
    psp_store_u32(0x08A62C68, held);
    psp_store_u32(0x08A62C6C, pressed);
    psp_store_u32(0x08A62C70, released);
    psp_store_u16(0x08A62C78, 0x1234);
    psp_store_u16(0x08A62C7A, 0x5678);
  }
  // Seven words from 1152: held, pressed and released after filtering, the same three unfiltered,
  // and one more word at 1176.
  static std::vector<u32> words() {
    std::vector<u32> w;
    for (u32 i = 0; i < 7; ++i) w.push_back(psp_load_u32(CHR + 1152 + 4 * i));
    return w;
  }
  std::vector<u32> answers;
  u32 tests = 0;
};

TEST_F(InputTest, CopiesFilteredByMenuAndFlags) {
  struct Case {
    const char* what;
    std::vector<u32> answers;
    u32 flags;
    std::vector<u32> words;
  };
  // The low digits differ so that a word copied from the wrong source is noticed.
  const u32 H = 0xF3F301, P = 0xF1F302, R = 0xF2F304;
  // Each branch asks the menu again, so an answer that changes in between matters: with {1, 0}
  // neither branch copies and all words stay 0. An open menu also clears the word preset to 0x99,
  // which a free copy keeps. Flag 0x2 blocks input even together with 0x1, which alone narrows the
  // filtered words.
  const Case CASES[] = {
      {"free", {0}, 0, {H, P, R, H, P, R, 0x99}},
      {"restricted", {0}, 1, {H & 0xF00200, P & 0xF00000, R & 0xF00000, H, P, R, 0x99}},
      {"menu open", {1}, 0, {H & 0xF00100, P & 0xF00100, R & 0xF00100, 0, 0, 0, 0}},
      {"no input", {0}, 0x200, {0, 0, 0, 0, 0, 0, 0}},
      {"no input bit 1", {0}, 0x3, {0, 0, 0, 0, 0, 0, 0}},
      {"the menu closes before the second test", {1, 0}, 0, {0, 0, 0, 0, 0, 0, 0}},
      {"a second answer of 2", {0, 2}, 0x2, {0, 0, 0, 0, 0, 0, 0}},
      {"the menu opens at the second test", {0, 1}, 0x200, {H & 0xF00100, P & 0xF00100, R & 0xF00100, 0, 0, 0, 0}},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.what);
    answers = c.answers;
    tests = 0;
    pad(H, P, R);
    psp_store_u32(CHR + 1176, 0x99);
    psp_store_u32(CHR + 1556, c.flags);
    psp_store_u32(CHR + 1564, 7);
    run(eb::player_input_capture::address);
    EXPECT_EQ(words(), c.words);
    EXPECT_EQ(psp_load_u16(CHR + 1180), 0x1234u);
    EXPECT_EQ(psp_load_u16(CHR + 1182), 0x5678u);
  }
  // The select press is dropped when the menu context suppresses it.
  answers = {0};
  psp_store_u32(CHR + 1556, 0);
  // Bit 0x20 removes bit 0 from the filtered pressed word: 0x301 becomes 0x300. The unfiltered
  // copy and the held word keep it.
  psp_store_u32(MENU + 1320, 0x20);
  pad(1, 0x301, 1);
  run(eb::player_input_capture::address);
  EXPECT_EQ(psp_load_u32(CHR + 1156), 0x300u);
  EXPECT_EQ(psp_load_u32(CHR + 1168), 0x301u);
  EXPECT_EQ(psp_load_u32(CHR + 1152), 1u);
  psp_store_u32(MENU + 1320, 0xFFFFFFDF);  // every other bit: the press stays
  run(eb::player_input_capture::address);
  EXPECT_EQ(psp_load_u32(CHR + 1156), 0x301u);
}

TEST_F(InputTest, LeftTriggerHoldCounter) {
  answers = {0};
  struct Step {
    u32 held, pressed, flags, count;
  };
  // A press of 0x100 resets the count, here from 55 to 0, and each later call with it held adds
  // one. Pressing 0x200 meanwhile does not reset it, and releasing keeps the last value. With flag
  // 0x200 or 0x1 the count is frozen, even for a new press.
  const Step STEPS[] = {{0x100, 0x100, 0, 0}, {0x100, 0, 0, 1}, {0x100, 0, 0, 2}, {0x300, 0x200, 0, 3},
                        {0, 0, 0, 3},         {0x100, 0, 0x200, 3}, {0x100, 0, 1, 3}, {0x100, 0x100, 1, 3}};
  psp_store_u32(CHR + 1564, 55);
  for (const Step& s : STEPS) {
    SCOPED_TRACE(s.count);
    psp_store_u32(CHR + 1556, s.flags);
    pad(s.held, s.pressed, 0);
    run(eb::player_input_capture::address);
    EXPECT_EQ(psp_load_u32(CHR + 1564), s.count);
  }
}

TEST_F(CharacterUpkeepTest, EquipmentFromTheSaveRecord) {
  constexpr u32 EQ = 0x08B50000;
  psp_store_u32(0x08A62C54, EQ);
  // Increasing byte values give each source offset its own value, so a field filled from the wrong
  // place fails the checks below.
  for (u32 i = 0; i < 10; ++i) psp_store_u8(GS + 1203 + i, 0x10 + i);
  for (u32 b = 0; b < 72; ++b) psp_store_u8(GS + 1216 + b, 0x40 + b);
  // The class index 0x321 selects this table byte. Its value 9 becomes the character's kind at 488
  // and the argument of both kind byte lookups.
  psp_store_u8(0x08978488 + 0x321, 9);
  fake_logged(eb::character_colours_copy::address, "colours", [&] {
    EXPECT_EQ(reg(R_A0), CHR);
    EXPECT_EQ(reg(R_A1), GS + 0x6AC3E);
    EXPECT_EQ(reg(R_A2), 255u);
  });
  fake_logged(eb::equip_class_index_get::address, "class", [&] {
    EXPECT_EQ(reg(R_A0), EQ);
    EXPECT_EQ(reg(R_A1), GS + 1216);
    reg(R_V0) = 0x321;
  });
  fake_logged(eb::equip_kind_byte_b::address, "b", [&] {
    EXPECT_EQ(reg(R_A0), EQ);
    EXPECT_EQ(reg(R_A1), 9u);
    reg(R_V0) = 0xB1;
  });
  fake_logged(eb::equip_kind_byte_a::address, "a", [&] {
    EXPECT_EQ(reg(R_A1), 9u);
    reg(R_V0) = 0xA1;
  });
  fake_logged(eb::equip_kind5_byte_get::address, "k5", [&] {
    EXPECT_EQ(reg(R_A0), EQ);
    EXPECT_EQ(reg(R_A1), CHR + 1256);
    EXPECT_EQ(psp_load_u16(CHR + 1258), 0x4342u);  // slot 0 is copied before
    EXPECT_EQ(psp_load_u16(CHR + 1270), 0u);       // and the others after
    reg(R_V0) = 0xC1;
  });
  // These two fields are not part of the refresh and must survive it; 1334 directly follows the
  // halfword stored at 1332.
  psp_store_u8(CHR + 1554, 0x77);
  psp_store_u16(CHR + 1334, 0x7777);
  run(eb::character_equipment_from_save::address);
  // The order matters: the class index leads to the kind that the next two lookups take, and the
  // last one reads the slot already copied into the character.
  EXPECT_EQ(logged_names(), (std::vector<std::string>{"colours", "class", "b", "a", "k5"}));
  EXPECT_EQ(psp_load_u8(CHR + 1248), 0x10u);
  EXPECT_EQ(psp_load_u8(CHR + 1249), 0x11u);
  EXPECT_EQ(psp_load_u8(CHR + 1328), 0x12u);
  EXPECT_EQ(psp_load_u8(CHR + 1329), 0x13u);
  EXPECT_EQ(psp_load_u8(CHR + 1330), 0x14u);
  EXPECT_EQ(psp_load_u32(CHR + 1252), psp_load_u32(GS + 1212));
  EXPECT_EQ(psp_load_u16(CHR + 1332), 0x321u);
  EXPECT_EQ(psp_load_u8(CHR + 488), 9u);
  EXPECT_EQ(psp_load_u8(CHR + 1523), 0xB1u);
  EXPECT_EQ(psp_load_u8(CHR + 1524), 0xA1u);
  EXPECT_EQ(psp_load_u8(CHR + 1525), 0xC1u);
  for (u32 b = 0; b < 72; ++b) EXPECT_EQ(psp_load_u8(CHR + 1256 + b), 0x40 + b) << b;
  EXPECT_EQ(psp_load_u8(CHR + 1554), 0x77u);
  EXPECT_EQ(psp_load_u16(CHR + 1334), 0x7777u);
}

}  // namespace
