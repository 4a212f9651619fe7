// The contact facing (its gates, the turn against the contact's direction, the faceable and
// contact-bit tests), the band probe (the point ahead, the inclusive band, the query's answer)
// and the circle action's order: the contact action, the requested-this-frame gate, the bands;
// and the turn toward the first flagged contact of the list.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>

#include "game/game_task/object_fields/pc_log_test_fixture.h"

namespace {

namespace gt = game::game_task;

constexpr u32 MAP = 0x08C40000;
constexpr u32 DIRECTION = 0x08C48000;
constexpr u32 RESULT = 0x08C49000;
constexpr f32 FEET = 100.0f;

class PlayerContactLedgeTest : public PcLogTest {
 protected:
  void SetUp() override {
    PcLogTest::SetUp();
    psp_store_u32(0x09D1A060, MAP);
    logged(game::eboot::actor_id666_matches_record::address, "area", {R_A0}, [this] { return in_area; });
    logged(gt::cx_object_handler_call::address, "gated", {R_A1, R_A2, R_A3});
    fake_fn(game::game_sub::floor_height_query::address, [this] {
      const u32 p = kit::reg(R_A2);
      point = {psp_load_float(p), psp_load_float(p + 4), psp_load_float(p + 8)};
      log.push_back("floor " + num(kit::reg(R_A0)) + " " + num(kit::reg(R_A1)));
      if (floor_answer == 1) psp_store_float(kit::reg(R_A3), floor);
      kit::reg(R_V0) = floor_answer;
    });
    psp_store_float(PC + 512, 10.0f);
    psp_store_float(PC + 516, FEET);
    psp_store_float(PC + 520, -20.0f);
    psp_store_u32(PC + 632, 0x1);
    contact(0x2, 1.0f, 0.0f);
  }
  // Entry 0 of the character's contact list (player index LOCAL_INDEX).
  static void contact(u32 flags, f32 x, f32 z) {
    psp_store_u16(MAP + 132 * LOCAL_INDEX, flags);
    psp_store_u32(MAP + 132 * LOCAL_INDEX + 4, DIRECTION);
    psp_store_float(DIRECTION, x);
    psp_store_float(DIRECTION + 4, 99.0f);  // the height is not part of the direction
    psp_store_float(DIRECTION + 8, z);
  }
  u32 facing() {
    log.clear();
    reg(R_A0) = PC;
    run(gt::player_contact_facing::address);
    return reg(R_V0);
  }
  u32 probe(f32 d, f32 b, f32 h) {
    log.clear();
    psp_store_float(RESULT, -1.0f);
    reg(R_A0) = PC;
    reg(R_A1) = RESULT;
    guest_regs.f[12] = d;
    guest_regs.f[13] = b;
    guest_regs.f[14] = h;
    run(gt::player_floor_band_probe::address);
    return reg(R_V0);
  }
  void actions() {
    log.clear();
    reg(R_A0) = PC;
    run(gt::player_contact_and_ledge_actions::address);
  }
  std::vector<std::string> requests() const {
    std::vector<std::string> out;
    for (const std::string& l : log) {
      if (l.rfind("gated", 0) == 0 || l.rfind("action", 0) == 0) out.push_back(l);
    }
    return out;
  }

  u32 in_area = 1;
  u32 floor_answer = 1;
  f32 floor = 0.0f;
  struct {
    f32 x, y, z;
  } point{};
};

TEST_F(PlayerContactLedgeTest, FacingTurnsAgainstTheContact) {
  struct Case {
    f32 x, z;
    u32 facing;
  };
  const Case CASES[] = {
      {1.0f, 0.0f, 0xC000},   // a = 0
      {0.0f, 1.0f, 0x8001},   // a = -pi/2: t truncates -16383.5 to -16383
      {-1.0f, 0.0f, 0x4000},  // a = pi
      {0.0f, -1.0f, 0x0000},  // a = pi/2
      {5.0f, 0.0f, 0xC000},   // the length does not matter
      {0.0f, 0.0f, 0xC000},   // a zero vector stays zero: a = 0
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(testing::Message() << c.x << " " << c.z);
    contact(0x2, c.x, c.z);
    psp_store_u32(PC + 500, 0xFFFF1234);
    psp_store_u16(PC + 800, 0x5555);
    EXPECT_EQ(facing(), 1u);
    EXPECT_EQ(psp_load_u32(PC + 500), c.facing);
    EXPECT_EQ(psp_load_u16(PC + 800), c.facing);
  }
}

TEST_F(PlayerContactLedgeTest, FacingGates) {
  struct Case {
    u32 area, bits, flags, expected;
  };
  const Case CASES[] = {
      {0, 0x1, 0x2, 0},           {0x100, 0x1, 0x2, 0},  // only the low byte of the area test counts
      {1, 0x0, 0x2, 0},           {1, 0x1, 0x0, 0},
      {1, 0x1, 0x1, 2},           {1, 0x18, 0x2, 2},     // bits outside 0xE0000007
      {1, 0x80000000, 0x2, 1},    {1, 0x20000000, 0x3, 1},
      {1, 0x4, 0xFFFF, 1},        {1, 0x1FFFFFF8, 0x2, 2},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(testing::Message() << std::hex << c.area << " " << c.bits << " " << c.flags);
    in_area = c.area;
    psp_store_u32(PC + 632, c.bits);
    contact(c.flags, 1.0f, 0.0f);
    psp_store_u32(PC + 500, 0x1234);
    psp_store_u16(PC + 800, 0x5555);
    EXPECT_EQ(facing(), c.expected);
    EXPECT_EQ(psp_load_u32(PC + 500), c.expected == 1 ? 0xC000u : 0x1234u);
    EXPECT_EQ(psp_load_u16(PC + 800), c.expected == 1 ? 0xC000u : 0x5555u);
  }
}

TEST_F(PlayerContactLedgeTest, FacingReadsTheListOfTheCharactersIndex) {
  contact(0x2, 1.0f, 0.0f);
  psp_store_u16(PC + 486, LOCAL_INDEX + 1);  // its list is empty
  EXPECT_EQ(facing(), 0u);
  psp_store_u16(MAP + 132 * (LOCAL_INDEX + 1), 0x1);
  psp_store_u32(MAP + 132 * (LOCAL_INDEX + 1) + 4, DIRECTION);
  EXPECT_EQ(facing(), 2u);
}

TEST_F(PlayerContactLedgeTest, ProbeBand) {
  struct Case {
    f32 floor;
    u32 answer, expected;
  };
  // the band is 60 to 180 above the feet at 100
  const Case CASES[] = {{160.0f, 1, 1}, {280.0f, 1, 1}, {159.99f, 1, 0}, {280.01f, 1, 0}, {200.0f, 1, 1},
                        {200.0f, 0, 0}, {200.0f, 0xFFFFFFFF, 0}, {200.0f, 2, 0},
                        {std::bit_cast<f32>(0x7FC00000u), 1, 0}};
  for (const Case& c : CASES) {
    SCOPED_TRACE(testing::Message() << c.floor << " " << c.answer);
    floor = c.floor;
    floor_answer = c.answer;
    EXPECT_EQ(probe(55.0f, 60.0f, 120.0f), c.expected);
    if (c.expected == 1) {
      EXPECT_EQ(psp_load_float(RESULT), c.floor);
    } else {
      EXPECT_EQ(psp_load_float(RESULT), -1.0f);
    }
    EXPECT_EQ(log, (std::vector<std::string>{"floor " + num(MAP) + " " + num(PC)}));
  }
}

TEST_F(PlayerContactLedgeTest, ProbePointLiesAheadAlongTheFacing) {
  psp_store_u32(PC + 500, 0xFFFF0000);  // only the low half is the angle: facing 0 looks along +z
  floor = 200.0f;
  probe(55.0f, 60.0f, 120.0f);
  EXPECT_EQ(point.x, 10.0f);
  EXPECT_EQ(point.y, FEET);
  EXPECT_EQ(point.z, 35.0f);  // -20 + 55
  psp_store_u32(PC + 500, 0x4000);  // a quarter turn: along +x
  probe(30.0f, 60.0f, 120.0f);
  EXPECT_NEAR(point.x, 40.0f, 1e-4);
  EXPECT_EQ(point.y, FEET);
  EXPECT_NEAR(point.z, -20.0f, 1e-4);
  psp_store_u32(PC + 500, 0xA000);  // 225 degrees: along -x and -z
  probe(10.0f, 60.0f, 120.0f);
  EXPECT_NEAR(point.x, 10.0f - 10.0f * std::sqrt(0.5f), 1e-4);
  EXPECT_NEAR(point.z, -20.0f - 10.0f * std::sqrt(0.5f), 1e-4);
}

TEST_F(PlayerContactLedgeTest, LedgeBandsInOrder) {
  struct Case {
    f32 above;  // the floor's height above the feet
    u32 action;  // 0: none
  };
  const Case CASES[] = {{60.0f, 30},  {180.0f, 30}, {180.5f, 27}, {210.0f, 27},
                        {210.5f, 21}, {300.0f, 21}, {300.5f, 0},  {59.5f, 0}};
  psp_store_u32(PC + 632, 0);  // no contact
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.above);
    floor = FEET + c.above;
    psp_store_u32(PC + 500, 0x00031234);
    psp_store_u16(PC + 800, 0x5555);
    actions();
    if (c.action == 0) {
      EXPECT_TRUE(requests().empty());
      EXPECT_EQ(psp_load_u16(PC + 800), 0x5555u);
    } else {
      EXPECT_EQ(requests(), (std::vector<std::string>{"gated 0 " + num(c.action) + " 12"}));
      EXPECT_EQ(psp_load_u16(PC + 800), 0x1234u);
    }
  }
}

TEST_F(PlayerContactLedgeTest, ContactActionThenTheBandsUnlessRequested) {
  floor = FEET + 100.0f;
  actions();  // facing: 1, then the bands still run
  EXPECT_EQ(requests(), (std::vector<std::string>{"action 0 43 12", "gated 0 30 12"}));
  psp_store_u32(PC + 1040, 0x4);
  actions();
  EXPECT_EQ(requests(), (std::vector<std::string>{"action 0 43 12"}));
  EXPECT_EQ(log.size(), 2u);  // the area test and the request: no probe
  psp_store_u32(PC + 1040, 0x0);
  contact(0x1, 1.0f, 0.0f);  // 2: no contact action, the bands go on
  actions();
  EXPECT_EQ(requests(), (std::vector<std::string>{"gated 0 30 12"}));
  psp_store_u32(PC + 1040, 0x4);
  actions();
  EXPECT_TRUE(requests().empty());
}

TEST_F(PlayerContactLedgeTest, FlaggedContactIsTheFirstWithTheFlag) {
  const u32 list = MAP + 132 * LOCAL_INDEX;
  struct Case {
    std::vector<u32> flags;  // the list's entries from 0; the rest stay 0
    int turned;              // the entry turned to, -1 none
  };
  const std::vector<Case> CASES = {
      {{0x2}, 0},
      {{0x1, 0x1, 0x6, 0x2}, 2},
      {{}, -1},
      {{0x1, 0x0, 0x2}, -1},  // entries after an empty one are never read
      {{0x1, 0x1, 0x1, 0x1, 0x1, 0x1, 0x1, 0x1, 0x1, 0x1, 0x2}, -1},  // only ten are read
      {{0x1, 0x1, 0x1, 0x1, 0x1, 0x1, 0x1, 0x1, 0x1, 0x3}, 9},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.flags.size());
    for (u32 i = 0; i < 11; ++i) {
      psp_store_u16(list + 12 * i, i < c.flags.size() ? c.flags[i] : 0);
      psp_store_u32(list + 12 * i + 4, DIRECTION + 16 * i);
      psp_store_float(DIRECTION + 16 * i, i == 0 ? 1.0f : 0.0f);  // entry 0 faces 0xC000
      psp_store_float(DIRECTION + 16 * i + 8, i == 0 ? 0.0f : -1.0f);  // the others 0x0000
    }
    psp_store_u32(PC + 500, 0xFFFF1234);
    psp_store_u16(PC + 800, 0x5555);
    log.clear();
    reg(R_A0) = PC;
    run(gt::player_face_flagged_contact::address);
    EXPECT_EQ(reg(R_V0), c.turned >= 0 ? 1u : 0u);
    const u32 facing = c.turned < 0 ? 0xFFFF1234u : c.turned == 0 ? 0xC000u : 0x0000u;
    EXPECT_EQ(psp_load_u32(PC + 500), facing);
    EXPECT_EQ(psp_load_u16(PC + 800), c.turned < 0 ? 0x5555u : facing);
  }
}

TEST_F(PlayerContactLedgeTest, FlaggedContactGates) {
  struct Case {
    u32 area, bits, expected;
  };
  const Case CASES[] = {{0, 0x1, 0}, {0x200, 0x1, 0}, {1, 0x0, 0}, {1, 0x1FFFFFF8, 0}, {1, 0x40000000, 1}, {0x101, 0x2, 1}};
  for (const Case& c : CASES) {
    SCOPED_TRACE(testing::Message() << std::hex << c.area << " " << c.bits);
    in_area = c.area;
    psp_store_u32(PC + 632, c.bits);
    psp_store_u32(PC + 500, 0x1234);
    log.clear();
    reg(R_A0) = PC;
    run(gt::player_face_flagged_contact::address);
    EXPECT_EQ(reg(R_V0), c.expected);
    EXPECT_EQ(psp_load_u32(PC + 500), c.expected == 1 ? 0xC000u : 0x1234u);
    EXPECT_EQ(log, (std::vector<std::string>{"area " + num(PC)}));
  }
}

}  // namespace
