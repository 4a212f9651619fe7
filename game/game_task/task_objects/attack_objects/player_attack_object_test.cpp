/*
 * Runs the routines behind player attack objects, from construction through start and follow to
 * destruction, on emulated memory and registers. Each test writes raw fields into a fake owner,
 * object, kind row and shape, puts arguments in the A registers, runs a routine by its address and
 * reads the results back from memory or V0. A shared fixture replaces the game lookups those
 * routines call with fakes steered by its fields. Start turns a row into live object state, which
 * follow then updates or ends, so start tests must write the row before the run.
 */
#include <array>
#include <cmath>

#include "game/game_task/actor_core/actor_vectors.h"
#include "game/game_task/task_core/task_globals.h"
#include "game/game_task/task_objects/task_objects_test_fixture.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/task_object.h"
#include "game_records/game_task/globals.h"
#include "game_records/game_task/task_object_manager.h"

namespace gt = game::game_task;
namespace eb = game::eboot;

namespace {

// The test object sits inside the manager's own memory, 0x400 past its start. The init test puts a
// second object 0x400 further on, so the two do not overlap.
constexpr u32 OBJ = TASK_OBJECT_MANAGER_INSTANCE + 0x400;
constexpr u32 OWNER = 0x08A40000;
constexpr u32 PLAYERS = 0x08A48000;
constexpr u32 JOINT = 0x08A49000;  // the weapon joint's matrix
constexpr u32 ROWS = 0x08A4A000;
// Sixty-four records of 64 bytes take exactly 0x1000 bytes, so the last one ends where EQUIPMENT
// begins. More shapes would need the later addresses moved.
constexpr u32 SHAPES = 0x08A4B000;  // shape records, 64 bytes apart
constexpr u32 EQUIPMENT = 0x08A4C000;
constexpr u32 RECORD10 = 0x08A4D000;

// Writes a three-word state record. Only the third word differs between records, so reading the
// state at +8 afterwards tells which record a routine copied in.
void set_record(u32 at, u32 w2) {
  psp_store_u32(at, 0);
  psp_store_u32(at + 4, 0);
  psp_store_u32(at + 8, w2);
}

}  // namespace

// The fakes capture this object and read its fields when called, so a test can change a field
// between two runs without installing the fake again.
class PlayerAttackTest : public TaskObjectsTest {
 protected:
  bool skill = false, saved = false;
  // Entries 0 to 7 each map to one element flag bit, and 4 to 6 take effect only when the draw is
  // a multiple of 3. Entry 8 is the signed critical chance in percent.
  s16 attributes[9] = {};
  u32 slot36 = 0;
  u32 boost_bits = 0;
  s32 boost_value = 0;
  void SetUp() override {
    TaskObjectsTest::SetUp();
    psp_store_u32(PLAYER_MANAGER_PTR, PLAYERS);
    // The expected index 2 matches the owner index byte stored in OBJ below, so a routine that
    // looks up its owner through the wrong byte fails here.
    fake_fn(eb::player_table_get::address, [this] {
      EXPECT_EQ(reg(R_A0), PLAYERS);
      EXPECT_EQ(reg(R_A1), 2u);
      reg(R_V0) = OWNER;
    });
    fake_fn(eb::player_skill_list_contains::address, [this] { reg(R_V0) = skill ? 1 : 0; });
    fake_fn(eb::player_save_list_contains::address, [this] {
      saved_asked = reg(R_A1);
      reg(R_V0) = saved ? 1 : 0;
    });
    // The attribute index arrives in A1 and must be 0 to 8. The value is sign-extended to 32 bits,
    // so a chance of -20 comes back as 0xFFFFFFEC, as a signed halfword load would leave it.
    fake_fn(eb::weapon_attribute_get::address, [this] {
      EXPECT_EQ(reg(R_A0), OWNER);
      reg(R_V0) = static_cast<u32>(static_cast<s32>(attributes[reg(R_A1)]));
    });
    fake_fn(eb::game_state_next_object_id::address, [this] { reg(R_V0) = 9; });
    fake_fn(eb::actor_joint_plus208::address, [this] {
      EXPECT_EQ(reg(R_A0), OWNER);
      EXPECT_EQ(reg(R_A1), 14u);
      reg(R_V0) = JOINT;
    });
    fake_fn(eb::data_record10_dispatch::address, [this] {
      EXPECT_EQ(reg(R_A0), EQUIPMENT);
      EXPECT_EQ(reg(R_A1), OWNER + 1256);
      reg(R_V0) = record_index;
    });
    fake_fn(eb::data_record10_get::address, [this] { reg(R_V0) = RECORD10; });
    // Records what it was given and doubles the value, so a test can tell a boosted value from the
    // raw one. Unsigned doubling keeps the sign: 0xFFFFFFF0 (-16) becomes 0xFFFFFFE0 (-32).
    fake_fn(eb::player_attribute_boost::address, [this] {
      EXPECT_EQ(reg(R_A0), OWNER);
      boost_bits = reg(R_A1);
      boost_value = kit::as_signed(reg(R_A2));
      reg(R_V0) = reg(R_A2) * 2;
    });
    psp_store_u32(0x08A62C54, EQUIPMENT);
    constexpr u32 TABLE = 0x08A70000;
    // Virtual slot 36 leads to a counter, which lets a test prove that the call went through the
    // object's own table.
    psp_store_u32(TABLE + TASK_OBJECT_VIRTUAL_SLOT36, 0x08A71000);
    fake_fn(0x08A71000, [this] { ++slot36; });
    psp_store_u32(OBJ, TABLE);
    psp_store_u8(OBJ + TASK_OBJECT_OWNER_INDEX, 2);
    psp_store_u32(0x09BFC948, ROWS);
    // Rows hold a shape index, and this pointer table turns it into a record address: index 3
    // resolves to SHAPES + 192.
    for (u32 i = 0; i < 64; ++i) psp_store_u32(0x09BFBEA8 + 4 * i, SHAPES + 64 * i);
    psp_store_u16(SHAPES + 64 * 7, 126);  // shape 7: the weapon segment
    psp_store_u16(SHAPES + 64 * 5, 18);
    // An identity joint at (100, 200, 300).
    for (u32 r = 0; r < 4; ++r) {
      for (u32 c = 0; c < 4; ++c) psp_store_float(JOINT + 16 * r + 4 * c, r == c ? 1.0f : 0.0f);
    }
    psp_store_float(JOINT + 48, 100.0f);
    psp_store_float(JOINT + 52, 200.0f);
    psp_store_float(JOINT + 56, 300.0f);
    // Default owner for the tests: class 2, with the byte at +1522 set so that this class may roll
    // for a critical.
    psp_store_u8(OWNER + 488, 2);
    psp_store_u8(OWNER + 1522, 1);
  }
  // Second argument of the latest save list query, kept so a test can check which entry a kind
  // asked about.
  u32 saved_asked = 0;
  // The default makes the item lookup find nothing, so the row's own element stays in place. Tests
  // of the item record set a real index.
  u32 record_index = 0xFFFFFFFF;
  // Row of kind k: power, shape index, element flags/value/code.
  void row(u32 kind, u32 power, u32 shape, u32 flags = 0, u32 value = 0, u32 delay = 0) {
    const u32 at = ROWS + 24 * kind;
    for (u32 i = 0; i < 24; ++i) psp_store_u8(at + i, 0);
    psp_store_u8(at + 0, delay);
    psp_store_u8(at + 1, 10);
    psp_store_u8(at + 2, power);
    psp_store_u8(at + 10, shape);
    psp_store_u16(at + 12, flags);
    psp_store_u8(at + 14, value);
    psp_store_u8(at + 15, 0xC5);  // element code with both marks set: cleared by the start
    psp_store_u8(at + 21, 255);
  }
  // Runs start on OBJ for a kind whose row is already written. Word 56 gets a nonzero marker
  // beforehand, so the check that start clears it holds for every kind tested. Other object fields
  // keep what the previous run left in them.
  void start(u32 kind) {
    psp_store_u8(OBJ + TASK_OBJECT_KIND, kind);
    slot36 = 0;
    psp_store_u32(OBJ + TASK_OBJECT_WORD_56, 0x5656);
    reg(R_A0) = OBJ;
    run(gt::player_attack_object_start::address);
    EXPECT_EQ(psp_load_u32(OBJ + TASK_OBJECT_WORD_56), 0u);
  }
  u32 power() { return psp_load_u8(OBJ + TASK_OBJECT_POWER); }
  u32 code() { return psp_load_u8(OBJ + TASK_OBJECT_ELEMENT_CODE); }
  u32 flags() { return psp_load_u16(OBJ + TASK_OBJECT_STATUS_FLAGS); }
};

TEST_F(PlayerAttackTest, InitTakesTheOwnersFieldsAndLinks) {
  psp_store_u16(OWNER + 486, 0x0102);
  psp_store_u8(OWNER + 489, 3);
  for (u32 i = 0; i < 4; ++i) {
    psp_store_u32(OWNER + 496 + 4 * i, 0x1000 + i);
    psp_store_float(OWNER + 512 + 4 * i, 10.0f + i);
  }
  psp_store_u16(OWNER + 802, 4321);
  psp_store_u16(OWNER + 804, 1300);
  psp_store_u8(OWNER + 1372, 61);
  psp_store_u16(OWNER + 666, 5);
  struct Case {
    bool skill;
    u32 flags4380, critical;
  };
  // The critical byte needs both the skill and bit 0x800 of the owner's word at +4380. The cases
  // give the bit without the skill, the skill with every lower bit but not that one, and then
  // both.
  for (const Case& c : {Case{false, 0x800, 0}, Case{true, 0x7FF, 0}, Case{true, 0x800, 1}}) {
    skill = c.skill;
    psp_store_u32(OWNER + 4380, c.flags4380);
    // Refilled on every pass, because init must zero these two owner bytes and a zero left by the
    // previous pass would prove nothing.
    psp_store_u8(OWNER + 829, 7);
    psp_store_u8(OWNER + 1016, 7);
    // A filled object behind an earlier one at the list's head.
    constexpr u32 EARLIER = TASK_OBJECT_MANAGER_INSTANCE + 0x800;
    // Fills the object with junk except its first word, the table pointer: 4 + 252 = 256 bytes. A
    // field that init forgot to write would then show the pattern.
    pattern_fill(OBJ + 4, 252);
    pattern_fill(EARLIER, 256);
    psp_store_u32(TASK_OBJECT_MANAGER_INSTANCE + TASK_OBJECT_MANAGER_HEAD, EARLIER);
    const u32 before = count();
    reg(R_A0) = OBJ;
    reg(R_A1) = OWNER;
    // Both arguments are wider than a byte to show that only the low byte is kept: 0x141 is stored
    // as kind 0x41, and 0x201 as state byte 1.
    reg(R_A2) = 0x141;
    reg(R_A3) = 0x201;
    run(gt::player_attack_object_init::address);
    EXPECT_EQ(psp_load_u8(OBJ + TASK_OBJECT_STATE_BYTE1), c.critical);
    EXPECT_EQ(psp_load_u8(OBJ + TASK_OBJECT_CLASS_CODE), 0u);
    EXPECT_EQ(psp_load_u8(OBJ + TASK_OBJECT_KIND), 0x41u);
    EXPECT_EQ(psp_load_u8(OBJ + TASK_OBJECT_OWNER_INDEX), 2u);
    EXPECT_EQ(psp_load_u16(OBJ + TASK_OBJECT_FRAME_COUNTER), 1300u);
    EXPECT_EQ(psp_load_u32(OBJ + TASK_OBJECT_OWNER), OWNER);
    EXPECT_EQ(psp_load_u8(OBJ + TASK_OBJECT_OWNER_STATE), 3u);
    // The yaw is the low half of the second word copied from the owner: 0x1000 + 1 at +500.
    EXPECT_EQ(psp_load_u16(OBJ + TASK_OBJECT_OWNER_YAW), 0x1001u);
    EXPECT_EQ(psp_load_u16(OBJ + TASK_OBJECT_SEED), 4321u);
    EXPECT_EQ(psp_load_u8(OBJ + TASK_OBJECT_STATE_BYTE2), 61u);
    EXPECT_EQ(psp_load_u8(OBJ + TASK_OBJECT_STATE_BYTE3), 1u);
    // The last of four words and the last of four floats stand for their whole copies: 0x1000 + 3
    // here and 10 + 3 below.
    EXPECT_EQ(psp_load_u32(OBJ + 156), 0x1003u);
    EXPECT_EQ(psp_load_float(OBJ + 76), 13.0f);
    EXPECT_EQ(psp_load_u8(OWNER + 829), 0u);
    EXPECT_EQ(psp_load_u8(OWNER + 1016), 0u);
    EXPECT_EQ(psp_load_u32(OBJ + TASK_OBJECT_NEXT), EARLIER);
    EXPECT_EQ(psp_load_u32(OBJ + TASK_OBJECT_PREV), 0u);
    EXPECT_EQ(psp_load_u32(EARLIER + TASK_OBJECT_PREV), OBJ);
    EXPECT_EQ(psp_load_u32(TASK_OBJECT_MANAGER_INSTANCE + TASK_OBJECT_MANAGER_HEAD), OBJ);
    EXPECT_EQ(psp_load_u32(TASK_OBJECT_MANAGER_INSTANCE + TASK_OBJECT_MANAGER_TAIL), OBJ);
    EXPECT_EQ(count(), before + 1);
  }
}

// The segment's ends lie at the two distances held in the shape, 10 and 50, measured from the
// joint's position along one unit direction.
TEST_F(PlayerAttackTest, WeaponSegmentLiesAlongTheBlade) {
  psp_store_u32(OBJ + 52, SHAPES + 64 * 7);
  psp_store_float(SHAPES + 64 * 7 + 24, 10.0f);
  psp_store_float(SHAPES + 64 * 7 + 36, 50.0f);
  psp_store_float(OBJ + 76, 9.0f);
  reg(R_A0) = OBJ;
  reg(R_A1) = OWNER;
  run(gt::player_attack_weapon_segment::address);
  // With the identity joint, the direction is the fixed turn's row 2.
  const f32 a = 0.06283186f, b = -0.5410521f, c = -3.0473452f;
  // The expected direction is built with the game code's own sine and cosine helpers, so it can be
  // compared almost exactly. The fixed numbers at the end of the test are what would expose an
  // error in those helpers.
  const f32 sa = game::game_task::vec::vsin(a), ca = game::game_task::vec::vcos(a), sb = game::game_task::vec::vsin(b), sc = game::game_task::vec::vsin(c), cc = game::game_task::vec::vcos(c);
  const f32 cb = game::game_task::vec::vcos(b);
  const f32 d[3] = {sa * sc + ca * sb * cc, ca * sb * sc - sa * cc, ca * cb};
  const f32 t[3] = {100.0f, 200.0f, 300.0f};
  for (u32 j = 0; j < 3; ++j) {
    EXPECT_FLOAT_EQ(psp_load_float(OBJ + 80 + 4 * j), t[j] + 10.0f * d[j]);
    EXPECT_FLOAT_EQ(psp_load_float(OBJ + 64 + 4 * j), t[j] + 50.0f * d[j]);
  }
  EXPECT_NEAR(d[0] * d[0] + d[1] * d[1] + d[2] * d[2], 1.0f, 1e-5f);
  // The fourth float beside the far end is not part of the point and must survive the write.
  EXPECT_EQ(psp_load_float(OBJ + 76), 9.0f);
  EXPECT_NEAR(d[0], 0.5058f, 1e-3f);  // the turn of the double-precision angles
  EXPECT_NEAR(d[1], 0.1109f, 1e-3f);
  EXPECT_NEAR(d[2], 0.8554f, 1e-3f);
}

// Ending copies in the record at 0x09BFC960 and resets the row phase from 2 to 0; otherwise both
// stay as they were.
TEST_F(PlayerAttackTest, FollowEndsByTheKindsRule) {
  set_record(0x09BFC960, 0xE0);
  struct Case {
    u32 kind, motion, duration;
    s16 joint;
    bool ends;
    u32 duration_after;
  };
  // Kind 5 ends when the owner's motion leaves 1300, while 96 ignores that change and 97 ends on a
  // zero duration. Kind 19 holds its duration at 99 until the motion changes. Kinds 11 and 86
  // count the joint halfword down and end at zero, so 1 ends and 2 does not. Kind 100 ends on 1407
  // but goes on through 1406, and kind 8 does the reverse.
  const Case CASES[] = {
      {5, 1300, 4, 0, false, 4},   {5, 1301, 4, 0, true, 4},    {96, 1301, 4, 0, false, 4},
      {97, 1300, 0, 0, true, 0},   {19, 1300, 4, 0, false, 99}, {19, 1301, 4, 0, true, 4},
      {11, 1301, 4, 4, false, 4},  {11, 1300, 4, 2, false, 4},  {86, 1300, 4, 1, true, 4},
      {100, 1406, 4, 0, false, 4}, {100, 1407, 4, 0, true, 4},  {8, 1407, 4, 0, false, 4},
      {8, 1406, 4, 0, true, 4},    {100, 1300, 4, 0, false, 4},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(testing::Message() << c.kind << " " << c.motion);
    psp_store_u8(OBJ + TASK_OBJECT_KIND, c.kind);
    psp_store_u32(OBJ + 52, SHAPES);
    psp_store_u16(OBJ + TASK_OBJECT_FRAME_COUNTER, 1300);
    psp_store_u16(OWNER + 804, c.motion);
    psp_store_u8(OBJ + TASK_OBJECT_ROW_DURATION, c.duration);
    psp_store_u16(OBJ + TASK_OBJECT_OWNER_JOINT, c.joint);
    psp_store_u8(OBJ + TASK_OBJECT_ROW_PHASE, 2);
    set_record(OBJ + TASK_OBJECT_STATE, 0x1234);
    reg(R_A0) = OBJ;
    run(gt::player_attack_object_follow::address);
    EXPECT_EQ(psp_load_u32(OBJ + TASK_OBJECT_STATE + 8), c.ends ? 0xE0u : 0x1234u);
    EXPECT_EQ(psp_load_u8(OBJ + TASK_OBJECT_ROW_PHASE), c.ends ? 0u : 2u);
    EXPECT_EQ(psp_load_u8(OBJ + TASK_OBJECT_ROW_DURATION), c.duration_after);
    // For these kinds the joint halfword serves as a frame countdown, so it drops by one whether
    // or not the object ends.
    if (c.kind == 11 || c.kind == 86) {
      EXPECT_EQ(kit::sext16(psp_load_u16(OBJ + TASK_OBJECT_OWNER_JOINT)), static_cast<u32>(c.joint - 1));
    }
  }
}

TEST_F(PlayerAttackTest, AHeldOwnerHoldsTheActiveTimeAndTheBladeFollows) {
  psp_store_u8(OBJ + TASK_OBJECT_KIND, 5);
  psp_store_u16(OBJ + TASK_OBJECT_FRAME_COUNTER, 1300);
  psp_store_u16(OWNER + 804, 1300);
  psp_store_u32(OBJ + 52, SHAPES + 64 * 7);
  psp_store_float(SHAPES + 64 * 7 + 36, 50.0f);
  // Either owner byte alone must hold the object, so both are cleared before one is set. The
  // duration gains one to cancel the frame the row step will take.
  for (u32 hold : {828u, 1368u}) {
    psp_store_u8(OWNER + 828, 0);
    psp_store_u8(OWNER + 1368, 0);
    psp_store_u8(OWNER + hold, 3);
    psp_store_u8(OBJ + TASK_OBJECT_ROW_DURATION, 5);
    psp_store_float(OBJ + 64, 0.0f);
    reg(R_A0) = OBJ;
    run(gt::player_attack_object_follow::address);
    EXPECT_EQ(psp_load_u8(OBJ + TASK_OBJECT_ROW_DURATION), 6u);  // the row step takes it back to 5
    EXPECT_NE(psp_load_float(OBJ + 64), 0.0f);
  }
  psp_store_u8(OBJ + TASK_OBJECT_KIND, 68);  // keeps the start's segment
  psp_store_float(OBJ + 64, 0.0f);
  psp_store_u16(OWNER + 804, 1300);
  reg(R_A0) = OBJ;
  run(gt::player_attack_object_follow::address);
  EXPECT_EQ(psp_load_float(OBJ + 64), 0.0f);
}

// The status is drawn again on each follow call. A multiple of 3 adds the bits of attributes 4 and
// 6 (0x2 and 0x1) to 0x10, giving 0x13; the value 12 comes from attribute 6, not 4.
TEST_F(PlayerAttackTest, KindSeventeenRerollsItsStatus) {
  u32 draw = 0;
  fake_fn(eb::random16::address, [&] {
    EXPECT_EQ(reg(R_A1), 1u);
    reg(R_V0) = draw;
  });
  psp_store_u8(OBJ + TASK_OBJECT_KIND, 17);
  psp_store_u32(OBJ + 52, SHAPES);
  attributes[4] = 10;
  attributes[6] = 12;
  draw = 0x30003;  // low half 3: a multiple of 3
  psp_store_u16(OBJ + TASK_OBJECT_ELEMENT_FLAGS, 0x0010);
  reg(R_A0) = OBJ;
  run(gt::player_attack_object_follow::address);
  EXPECT_EQ(psp_load_u16(OBJ + TASK_OBJECT_ELEMENT_FLAGS), 0x0013u);
  EXPECT_EQ(psp_load_u8(OBJ + TASK_OBJECT_ELEMENT_VALUE), 12u);
  // 4 is not a multiple of 3, so the status bits from the call before are removed, while element
  // bit 0x10 remains.
  draw = 4;
  reg(R_A0) = OBJ;
  run(gt::player_attack_object_follow::address);
  EXPECT_EQ(psp_load_u16(OBJ + TASK_OBJECT_ELEMENT_FLAGS), 0x0010u);
}

TEST_F(PlayerAttackTest, ExtendAddsTwoFramesAsAByte) {
  set_record(0x09BFC970, 0xE7);
  // 254 + 2 wraps to 0 and is not clamped at 255.
  for (const auto& c : {std::array<u32, 2>{254, 0}, std::array<u32, 2>{3, 5}}) {
    psp_store_u8(OBJ + TASK_OBJECT_ROW_DURATION, c[0]);
    slot36 = 0;
    reg(R_A0) = OBJ;
    run(gt::player_attack_object_extend::address);
    EXPECT_EQ(psp_load_u8(OBJ + TASK_OBJECT_ROW_DURATION), c[1]);
    EXPECT_EQ(slot36, 1u);
    EXPECT_EQ(psp_load_u32(OBJ + TASK_OBJECT_STATE + 8), 0xE7u);
  }
  // The attack kind query returns state byte 2, the byte init fills from the owner at +1372.
  psp_store_u8(OBJ + TASK_OBJECT_STATE_BYTE2, 61);
  reg(R_A0) = OBJ;
  run(gt::player_attack_object_attack_kind::address);
  EXPECT_EQ(reg(R_V0), 61u);
}

TEST_F(PlayerAttackTest, ConstructAndDestruct) {
  reg(R_A0) = OBJ;
  run(gt::player_attack_object_construct::address);
  EXPECT_EQ(psp_load_u32(OBJ), 0x089BD290u);
  EXPECT_EQ(reg(R_V0), OBJ);
  reg(R_A0) = OBJ;
  reg(R_A1) = 1;
  run(gt::player_attack_object_destruct::address);
  EXPECT_EQ(psp_load_u32(OBJ), TASK_OBJECT_BASE_TABLE);
  EXPECT_EQ(reg(R_V0), OBJ);
  // Destruct accepts a null object and returns it, so callers need no check of their own.
  reg(R_A0) = 0;
  run(gt::player_attack_object_destruct::address);
  EXPECT_EQ(reg(R_V0), 0u);
}

TEST_F(PlayerAttackTest, StartLoadsRowShapeAndState) {
  set_record(0x09BFC950, 0x50);
  row(20, 100, 3);
  psp_store_u16(OWNER + 666, 31);
  psp_store_u16(OWNER + 802, 1);
  start(20);
  EXPECT_EQ(power(), 100u);
  EXPECT_EQ(psp_load_u32(OBJ + 52), SHAPES + 64 * 3);
  EXPECT_EQ(psp_load_u16(OBJ + TASK_OBJECT_AREA_ID), 31u);
  EXPECT_EQ(flags(), 0x0060u);
  EXPECT_EQ(code(), 0x05u);  // the marks cleared
  EXPECT_EQ(psp_load_u32(OBJ + TASK_OBJECT_STATE + 8), 0x50u);
  EXPECT_EQ(psp_load_u8(OBJ + TASK_OBJECT_SERIAL), 1u);
  // The flag byte's bit 0 exchanges shapes 9 and 10.
  for (const auto& c : {std::array<u32, 2>{9, 10}, std::array<u32, 2>{10, 9}, std::array<u32, 2>{3, 3}}) {
    // The row is rewritten on each pass with the shape under test, and the exchange goes both
    // ways: 9 loads record 10, 10 loads record 9, and 3 stays 3.
    row(20, 100, c[0]);
    psp_store_u8(OBJ + TASK_OBJECT_STATE_BYTE3, 1);
    start(20);
    EXPECT_EQ(psp_load_u32(OBJ + 52), SHAPES + 64 * c[1]);
  }
}

TEST_F(PlayerAttackTest, CriticalChanceRaisesOrWeakens) {
  struct Case {
    s16 chance;
    u32 random, owner_class, rolls, critical;
    u32 power, marks;
  };
  // The roll is the owner's random value modulo 100 against the size of the chance: 1229 gives 29,
  // below 30, so 100 becomes 125; 1230 gives 30 and misses. A negative chance that hits weakens to
  // 75. Class 2 with its roll byte at 0 never rolls, classes 1 and 5 roll regardless, and a preset
  // critical byte wins even over a chance of -50.
  const Case CASES[] = {
      {30, 1229, 2, 1, 0, 125, 0x80}, {30, 1230, 2, 1, 0, 100, 0},   {-20, 19, 2, 1, 0, 75, 0x40},
      {-20, 20, 2, 1, 0, 100, 0},     {50, 1, 2, 0, 0, 100, 0},      {50, 1, 1, 0, 0, 125, 0x80},
      {50, 1, 5, 0, 0, 125, 0x80},    {0, 1, 2, 1, 1, 125, 0x80},    {-50, 1, 2, 1, 1, 125, 0x80},
      {0, 1, 2, 1, 0, 100, 0},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(testing::Message() << c.chance << " " << c.random << " " << c.owner_class);
    attributes[8] = c.chance;
    psp_store_u16(OWNER + 802, c.random);
    psp_store_u8(OWNER + 488, c.owner_class);
    psp_store_u8(OWNER + 1522, c.rolls);
    psp_store_u8(OBJ + TASK_OBJECT_STATE_BYTE1, c.critical);
    row(20, 100, 3);
    start(20);
    EXPECT_EQ(power(), c.power);
    // The row's code 0xC5 loses both marks first, leaving 0x05. Then 0x80 is added for a critical
    // or 0x40 for a weakened hit.
    EXPECT_EQ(code(), 0x05u | c.marks);
  }
}

TEST_F(PlayerAttackTest, KindRulesAndWeaponElements) {
  row(96, 20, 3);
  saved = true;
  start(96);
  EXPECT_EQ(saved_asked, 38u);
  EXPECT_EQ(power(), 100u);
  EXPECT_EQ(flags(), 0x0020u);
  saved = false;
  row(96, 20, 3);
  psp_store_u16(OBJ + TASK_OBJECT_STATUS_FLAGS, 0);
  start(96);
  EXPECT_EQ(power(), 20u);
  for (const auto& c : {std::array<u32, 2>{29, 22}, std::array<u32, 2>{4, 37}, std::array<u32, 2>{5, 37}}) {
    saved = true;
    row(c[0], 60, 3);
    start(c[0]);
    EXPECT_EQ(saved_asked, c[1]);
    // 60 x 5 = 300 does not fit the power byte, so 44 is stored; the product is not clamped.
    EXPECT_EQ(power(), (60u * 5) & 0xFF);  // the low byte of the product
  }
  // Unpositioned kinds take no weapon elements; positioned ones do.
  attributes[0] = 30;
  // Attributes 0 and 7 add 0x10 and 0x80 to the row's 0x0200, giving 0x0290. The value ends as 12,
  // from attribute 7, although attribute 0 holds the larger 30.
  attributes[7] = 12;
  attributes[5] = 8;
  psp_store_u16(OWNER + 802, 7);  // not a multiple of 3: no status
  row(96, 20, 3, 0x0200, 1);
  start(96);
  EXPECT_EQ(psp_load_u16(OBJ + TASK_OBJECT_ELEMENT_FLAGS), 0x0200u);
  row(20, 20, 3, 0x0200, 1);
  start(20);
  EXPECT_EQ(psp_load_u16(OBJ + TASK_OBJECT_ELEMENT_FLAGS), 0x0290u);
  EXPECT_EQ(psp_load_u8(OBJ + TASK_OBJECT_ELEMENT_VALUE), 12u);
  // 6 is a multiple of 3, so attribute 5 now adds its status bit 0x4 and its value 8 replaces the
  // 12. The random value stays at 6 for the loop below, which the status attributes there depend
  // on.
  psp_store_u16(OWNER + 802, 6);
  row(20, 20, 3);
  start(20);
  EXPECT_EQ(psp_load_u16(OBJ + TASK_OBJECT_ELEMENT_FLAGS), 0x0094u);
  EXPECT_EQ(psp_load_u8(OBJ + TASK_OBJECT_ELEMENT_VALUE), 8u);
  // Each element attribute has its own bit.
  std::fill(std::begin(attributes), std::end(attributes), 0);
  const u32 BITS[] = {0x0010, 0x0020, 0x0040, 0x0100, 0x0002, 0x0004, 0x0001, 0x0080};
  for (u32 attribute = 0; attribute < 8; ++attribute) {
    attributes[attribute] = 3;
    row(20, 20, 3);
    start(20);
    EXPECT_EQ(psp_load_u16(OBJ + TASK_OBJECT_ELEMENT_FLAGS), BITS[attribute]) << attribute;
    attributes[attribute] = 0;
  }
}

TEST_F(PlayerAttackTest, PlacedKinds) {
  // Kind 62: at 117, 21, 187 along the weapon joint's axes, its flags as loaded.
  row(62, 20, 3);
  psp_store_u16(OBJ + TASK_OBJECT_STATUS_FLAGS, 0);
  psp_store_float(OBJ + 76, 4.0f);
  start(62);
  // With an identity joint, the offsets simply add to its position: 100 + 117, 200 + 21 and 300 +
  // 187.
  EXPECT_EQ(psp_load_float(OBJ + 64), 217.0f);
  EXPECT_EQ(psp_load_float(OBJ + 68), 221.0f);
  EXPECT_EQ(psp_load_float(OBJ + 72), 487.0f);
  EXPECT_EQ(psp_load_float(OBJ + 76), 4.0f);
  EXPECT_EQ(flags(), 0u);
  // Kind 11: 200 ahead along the owner's facing row, four frames.
  psp_store_float(OWNER + 48, 0.0f);
  psp_store_float(OWNER + 52, 0.0f);
  psp_store_float(OWNER + 56, 1.0f);
  psp_store_float(OBJ + 64, 1.0f);
  psp_store_float(OBJ + 68, 2.0f);
  psp_store_float(OBJ + 72, 3.0f);
  row(11, 20, 3);
  start(11);
  EXPECT_EQ(psp_load_float(OBJ + 64), 1.0f);
  EXPECT_EQ(psp_load_float(OBJ + 72), 203.0f);
  // Start loads the four frames into the joint halfword that follow counts down for this kind.
  EXPECT_EQ(psp_load_u16(OBJ + TASK_OBJECT_OWNER_JOINT), 4u);
  EXPECT_EQ(flags(), 0x0060u);
  // Kinds 60 and 61 hand the owner's attack kind to the attribute routine.
  psp_store_u8(OBJ + TASK_OBJECT_STATE_BYTE2, 6);
  row(61, 20, 3);
  start(61);
  EXPECT_EQ(psp_load_u16(OBJ + TASK_OBJECT_ELEMENT_FLAGS), 0x4000u);
  EXPECT_EQ(psp_load_u8(OBJ + TASK_OBJECT_ELEMENT_VALUE), 1u);
}

TEST_F(PlayerAttackTest, StartDelaysByTheOwnersMotion) {
  struct Case {
    u32 delay;
    s16 blend;
    u16 parameter;
    u32 result;
  };
  // The results fit half the row's delay plus the blend, minus half the parameter, minus one. 2 +
  // 0 - 5 - 1 is negative and becomes 0, and a zero delay stays 0 despite a blend of 50. A blend
  // of -130 contributes 30 (10 + 30 - 1 = 39), and a parameter of 1 halves to 0.
  const Case CASES[] = {{20, 8, 6, 14}, {4, 0, 10, 0}, {0, 50, 0, 0}, {20, -130, 0, 39}, {20, 0, 1, 9}};
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.delay);
    row(20, 20, 3, 0, 0, c.delay);
    psp_store_u16(OWNER + 820, static_cast<u16>(c.blend));
    psp_store_u16(OWNER + 812, c.parameter);
    start(20);
    EXPECT_EQ(psp_load_u8(OBJ + TASK_OBJECT_ROW_DELAY), c.result);  // 10 + 8 - 3 - 1 = 14, ...
  }
}

TEST_F(PlayerAttackTest, ClassSixRules) {
  psp_store_u8(OWNER + 488, 6);
  psp_store_u32(OWNER + 1040, 0x10);
  row(20, 100, 3, 0x0010, 50);
  start(20);
  EXPECT_EQ(power(), 135u);
  EXPECT_EQ(psp_load_u8(OBJ + TASK_OBJECT_ROW_COUNT_A), 0u);
  EXPECT_EQ(psp_load_u8(OBJ + TASK_OBJECT_ROW_COUNT_B), 18u);
  EXPECT_EQ(psp_load_u8(OBJ + TASK_OBJECT_ELEMENT_VALUE), 35u);  // 50 x 0.7
  psp_store_u32(OWNER + 1040, 0);
  // Kinds 101..108 through the kind table: a second cut for the element-cut entry.
  psp_store_u32(0x09C0FC58 + 4 * 2, gt::player_attack_object_element_cut::address);
  psp_store_u32(0x09C0FC58 + 4 * 3, gt::player_attack_object_start_tail::address);
  row(103, 100, 3, 0x0010, 50, 20);
  start(103);
  // The cuts are applied one after the other with the fraction dropped: 50 becomes 35, then 24.5
  // is stored as 24.
  EXPECT_EQ(psp_load_u8(OBJ + TASK_OBJECT_ELEMENT_VALUE), 24u);  // 35 x 0.7
  EXPECT_EQ(psp_load_u8(OBJ + TASK_OBJECT_ROW_DELAY), 9u);       // adjusted all the same
  EXPECT_EQ(psp_load_u32(OBJ + TASK_OBJECT_STATE + 8), 0u);
  row(104, 100, 3, 0x0010, 50);
  start(104);
  EXPECT_EQ(psp_load_u8(OBJ + TASK_OBJECT_ELEMENT_VALUE), 35u);
  // Another class keeps its value.
  psp_store_u8(OWNER + 488, 2);
  row(103, 100, 3, 0x0010, 50);
  start(103);
  EXPECT_EQ(psp_load_u8(OBJ + TASK_OBJECT_ELEMENT_VALUE), 50u);
}

TEST_F(PlayerAttackTest, ClassSixItemRecord) {
  psp_store_u8(OWNER + 488, 6);
  record_index = 4;
  psp_store_u16(RECORD10 + 2, 0x0020);  // shape type 18: bits and value at +2, +4
  psp_store_u16(RECORD10 + 4, 0xFFF0);
  psp_store_u16(RECORD10 + 6, 0x0002);  // else at +6, +8
  psp_store_u16(RECORD10 + 8, 40);
  row(20, 100, 5);  // shape 5 is of type 18
  start(20);
  EXPECT_EQ(boost_bits, 0x0020u);
  EXPECT_EQ(boost_value, -16);
  EXPECT_EQ(psp_load_u16(OBJ + TASK_OBJECT_ELEMENT_FLAGS), 0x0020u);
  // 224 x 0.7 = 156.8, stored as 156. The cut works on the unsigned byte, so a negative boost ends
  // up as a large value.
  EXPECT_EQ(psp_load_u8(OBJ + TASK_OBJECT_ELEMENT_VALUE), 156u);  // -32 as a byte (224), then x 0.7
  // No bits: the row's element stays (then cut).
  psp_store_u16(RECORD10 + 6, 0);
  psp_store_u16(OWNER + 802, 6);
  row(20, 100, 3, 0x0010, 9);
  start(20);
  EXPECT_EQ(psp_load_u16(OBJ + TASK_OBJECT_ELEMENT_FLAGS), 0x0010u);
  EXPECT_EQ(psp_load_u8(OBJ + TASK_OBJECT_ELEMENT_VALUE), 6u);  // 9 x 0.7
  psp_store_u16(RECORD10 + 6, 0x0002);
  // Status bits only: kept on a multiple of 3, dropped otherwise.
  for (const auto& c : {std::array<u32, 3>{6, 0x0002, 80}, std::array<u32, 3>{7, 0, 0}}) {
    psp_store_u16(OWNER + 802, c[0]);
    row(20, 100, 3, 0x0010, 9);
    start(20);
    EXPECT_EQ(psp_load_u16(OBJ + TASK_OBJECT_ELEMENT_FLAGS), c[1]);
    EXPECT_EQ(psp_load_u8(OBJ + TASK_OBJECT_ELEMENT_VALUE), c[2]);
  }
}

TEST_F(PlayerAttackTest, ThePatchedHookSiteChangesNothing) {
  row(20, 100, 3, 0x0010, 50, 20);
  attributes[8] = 30;
  psp_store_u16(OWNER + 802, 1229);
  start(20);
  // Reference results from the untouched routine, taken with a critical that hits (1229 gives 29,
  // below 30) and a nonzero delay, so that both parts of start have an effect to compare.
  const u32 unpatched[] = {power(), code(), psp_load_u8(OBJ + TASK_OBJECT_ROW_DELAY), flags()};
  u32 marks = 0;
  // The stored word is a MIPS jump: its low 26 bits, 0x278C1A9, times 4 give 0x09E306A4, the
  // address faked next.
  psp_store_u32(0x09B68954, 0x0A78C1A9);
  fake_fn(0x09E306A4, [&] {
    // Reads the object through S2 in the middle of start. Seeing 0x80 here shows that the critical
    // roll is already finished when the hook is reached.
    marks = psp_load_u8(reg(R_S2) + TASK_OBJECT_ELEMENT_CODE) & 0xC0;
    EXPECT_EQ(reg(R_V1), 2u);
    reg(R_V0) = 6;
    psp_dispatch(0x09B68958);  // the mod goes on in the start routine
  }, {regs(R_V0, R_V1)});
  row(20, 100, 3, 0x0010, 50, 20);
  // Clears the flags left by the first start, so the comparison cannot pass on leftover bits.
  psp_store_u16(OBJ + TASK_OBJECT_STATUS_FLAGS, 0);
  start(20);
  EXPECT_EQ(marks, 0x80u);
  const u32 patched[] = {power(), code(), psp_load_u8(OBJ + TASK_OBJECT_ROW_DELAY), flags()};
  for (u32 i = 0; i < 4; ++i) EXPECT_EQ(patched[i], unpatched[i]) << i;
}
