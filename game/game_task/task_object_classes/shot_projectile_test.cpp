/*
 * Runs the shot projectile routines at their guest addresses and checks what they leave in guest
 * memory, registers and a call log. The fixture replaces the neighbouring routines with fakes that
 * write a log line or hand back a value chosen by the test, so the log shows both which calls were
 * made and in what order. Each test fills the object, its owner and the data tables by raw offset,
 * runs one routine, then compares fields and takes the log, which empties it for the next run.
 * State changes are followed through numbered records: the record copied to the object's +120
 * tells which handler was chosen. The tests follow a shot from spawning through launch, flight,
 * hits, rebound and falls to drawing.
 */
#include <bit>
#include <cmath>
#include <string>
#include <vector>

#include "game/game_task/task_object_classes/task_object_classes_test_fixture.h"
#include "game_records/game_task/globals.h"

namespace gt = game::game_task;
namespace eb = game::eboot;

namespace {

// Address of a fake routine planted 36 bytes into the shot table, so that an indirect call through
// that entry ends up in the log as "v36".
constexpr u32 VT_36 = 0x08CA0000;
// Guest addresses spaced so that the blocks the tests write do not run into each other. The draw
// test's model address, OBJECTS + 0x19040, comes out at 0x08CF1040, well past the slot fields that
// are used here.
constexpr u32 SLOT = 0x08CF0000, SOUNDS = 0x08CE0000, RENDER = 0x08CD0000, JOINT = 0x08CB0000, WORK = 0x08CC0000;
constexpr u32 OBJECTS = 0x08CD8000, PLAYERS = 0x08CD9000, TARGET = 0x08C20000;
// Written by SetUp both as the current area and as the object's own, so sound and drawing are
// enabled by default; a test stores AREA + 1 in the object to place it elsewhere.
constexpr u32 AREA = 0x21;
constexpr f32 PI = 3.14159265f;

using Events = std::vector<std::string>;

// Shared fixture: its fields are the answers of the fakes, read at the time of the call, so a test
// may change them between two runs without registering the fakes again.
class ShotProjectileTest : public TaskClassTest {
 protected:
  std::vector<u32> blocks;  // what heap_alloc hands out, in order (0: exhausted)
  // Handed out front first by random16; once the list is empty the fake answers 0.
  std::vector<u32> randoms;
  // The ids for which the two list lookups answer 1; skills belongs to the skill list, listed to
  // the save list.
  std::vector<u32> skills, listed;
  // Height returned by the collision probe. It starts far below the positions used, so nothing
  // lands unless a test raises the floor or lowers the object.
  f32 floor = -1000.0f;
  // A slot_given of 0 stands for a failed slot allocation; attribute is returned as it is, so a
  // negative value is given as a 16-bit pattern such as 0xFFDD.
  u32 roll40 = 0, slot_given = SLOT, attribute = 0;

  void SetUp() override {
    TaskClassTest::SetUp();
    // The object gets its table here so that tests other than the construct test can call virtual
    // entries without constructing it first.
    psp_store_u32(OBJECT, SHOT_PROJECTILE_SHOT_TABLE);
    psp_store_u32(SHOT_PROJECTILE_SHOT_TABLE + 36, VT_36);
    logged(VT_36, "v36", {R_A0});
    psp_store_u32(SOUND_MANAGER_PTR, SOUNDS);
    psp_store_u32(RENDER_SYSTEM_PTR, RENDER);
    psp_store_u32(OBJECT_MANAGER_PTR, OBJECTS);
    psp_store_u32(PLAYER_MANAGER_PTR, PLAYERS);
    psp_store_u32(WORK_AREA_PTR, WORK);
    // This halfword and the object's +24 must agree for the sound and draw tests to see any calls.
    psp_store_u16(STATE + 0x6AF0E, AREA);
    psp_store_u16(OBJECT + 24, AREA);
    logged(gt::task_object_construct::address, "construct", {R_A0});
    logged(gt::task_object_destruct::address, "destruct", {R_A0, R_A1});
    logged(gt::task_object_delete::address, "delete", {R_A0});
    logged(gt::task_slot_free::address, "free", {R_A0, R_A1});
    logged(gt::task_object_clear_state::address, "reset", {R_A0});
    logged(gt::task_object_take_serial::address, "serial", {R_A0});
    logged(gt::task_object_set_flags192::address, "flags", {R_A0, R_A1});
    logged(gt::task_object_noop::address, "noop", {R_A0, R_A1});
    logged(gt::task_object_move::address, "move", {R_A0});
    logged(gt::task_object_integrate::address, "integrate", {R_A0});
    logged(gt::task_object_attribute_setup::address, "attribute", {R_A0, R_A1, R_A2});
    // Besides logging, the fake sets byte 20 of the object to 1, the byte that several steps clear
    // again when hits end.
    fake_fn(gt::task_object_load_record::address, [this] {
      log("load " + hex(reg(R_A0)) + " " + hex(reg(R_A1)) + " " + hex(reg(R_A2)) + " " + hex(reg(R_A3)));
      psp_store_u8(reg(R_A0) + 20, 1);
    });
    // An entry of 0 is one failed allocation in the middle of a series: it is used up like any
    // other, and the next call gets the next block.
    fake_fn(eb::heap_alloc::address, [this] {
      log("alloc " + hex(reg(R_A0)) + " " + str(reg(R_A1)) + " " + str(reg(R_A2)));
      reg(R_V0) = 0;
      if (!blocks.empty()) {
        reg(R_V0) = blocks.front();
        blocks.erase(blocks.begin());
      }
    });
    // The fill is really carried out, not just logged, because parts are placed in memory holding
    // a pattern and then checked for zero fields.
    fake_fn(eb::memset::address, [this] {
      for (u32 i = 0; i < reg(R_A2); ++i) psp_store_u8(reg(R_A0) + i, reg(R_A1));
    });
    // Returns its second argument, as placement new does, so construction goes on in the block
    // that heap_alloc gave.
    fake_fn(gt::task_object_placement::address, [this] { reg(R_V0) = reg(R_A1); });
    fake_fn(eb::object_byte1257_vcall::address, [this] {
      log("attribute of " + hex(reg(R_A0)) + " " + str(reg(R_A1)));
      reg(R_V0) = attribute;
    });
    // The answer is 1 if the id in A1 is in the list and 0 otherwise; the answer is cleared first,
    // so an empty list gives 0.
    fake_fn(eb::player_skill_list_contains::address, [this] {
      reg(R_V0) = 0;
      for (u32 s : skills) reg(R_V0) |= s == reg(R_A1) ? 1 : 0;
    });
    fake_fn(eb::player_save_list_contains::address, [this] {
      reg(R_V0) = 0;
      for (u32 s : listed) reg(R_V0) |= s == reg(R_A1) ? 1 : 0;
    });
    logged(gt::task_object_read_owner_elements::address, "elements", {R_A0, R_A1, R_A2, R_A3});
    // Only index 3 has a player. A test that needs the owner found through the table must
    // therefore store 3 in the object's byte 21; any other index gives null.
    fake_fn(eb::player_table_get::address, [this] { reg(R_V0) = reg(R_A1) == 3 ? OWNER : 0; });
    fake_fn(eb::actor_joint_plus208::address, [this] {
      log("joint " + hex(reg(R_A0)) + " " + str(reg(R_A1)));
      reg(R_V0) = JOINT;
    });
    // Not logged, so expected event lists have no line for the slot allocation; its effect is seen
    // in the object's +132.
    fake_fn(gt::task_slot_alloc::address, [this] { reg(R_V0) = slot_given; });
    fake_fn(eb::render_layer_insert::address, [this] {
      log("layer " + hex(reg(R_A0)) + " " + str(reg(R_A1)) + " " + hex(reg(R_A2)) + " " + hex(reg(R_A3)) + " " + hex(reg(R_T0)));
    });
    fake_fn(gt::task_object_roll40::address, [this] {
      log("roll " + hex(reg(R_A1)));
      reg(R_V0) = roll40;
    });
    fake_fn(eb::random16::address, [this] {
      reg(R_V0) = 0;
      if (!randoms.empty()) {
        reg(R_V0) = randoms.front();
        randoms.erase(randoms.begin());
      }
    });
    fake_fn(gt::task_object_sound_tag::address, [this] { reg(R_V0) = 0xAC; });
    // Takes eight register arguments and three more from the guest stack. The three stack words
    // are joined without spaces, so three zeros read as "000" at the end of the line.
    fake_fn(eb::sound_effect_request_at::address, [this] {
      log("sound " + hex(reg(R_A0)) + " " + str(reg(R_A1)) + " " + str(reg(R_A2)) + " " + hex(reg(R_A3)) + " " +
          hex(reg(R_T0)) + " " + hex(reg(R_T1)) + " " + hex(reg(R_T2)) + " " + hex(reg(R_T3)) + " " +
          hex(psp_load_u32(reg(R_SP))) + hex(psp_load_u32(reg(R_SP) + 4)) + hex(psp_load_u32(reg(R_SP) + 8)));
    });
    // The height goes back in f0, the float return register, and only the position pointer in A1
    // is logged.
    fake_fn(game::game_sub::collision_probe_a::address, [this] {
      log("probe " + hex(reg(R_A1)));
      guest_regs.f[0] = floor;
    });
  }
  void run_on(u32 address) {
    reg(R_A0) = OBJECT;
    run(address);
  }
  static void set_record(u32 at, u32 a, u32 b, u32 c) {
    psp_store_u32(at, a);
    psp_store_u32(at + 4, b);
    psp_store_u32(at + 8, c);
  }
  // Fills each state record with its own address and the two numbers after it, and resets the
  // object's current record to 1, 2, 3. A handler of 1 afterwards means that no state change took
  // place, and any other value names the record copied. Call it again before each run whose state
  // is checked, or the previous state remains.
  static void set_records(std::initializer_list<u32> records) {
    for (u32 r : records) set_record(r, r, r + 1, r + 2);
    set_record(OBJECT + 120, 1, 2, 3);
  }
  static u32 handler() { return psp_load_u32(OBJECT + 120); }
  // Kind rows are 32 bytes long; the tests below fill them by offset, for example +2 for the stage
  // list number and +30 for the way a hit is handled.
  static u32 kind_row(u32 kind) { return OFFSET_TABLE + 32 * kind; }
  static f32 fl(u32 at) { return psp_load_float(at); }
  // f0 of a float routine.
  f32 call_f(u32 address, f32 a, f32 b = 0.0f) {
    guest_regs.f[12] = a;
    guest_regs.f[13] = b;
    run(address);
    return guest_regs.f[0];
  }
};

// ---- frame, spawner and parts ----

TEST_F(ShotProjectileTest, ConstructAndDestruct) {
  // The table word is cleared first so that the check proves the constructor stores it.
  psp_store_u32(OBJECT, 0);
  run_on(gt::shot_projectile_construct::address);
  EXPECT_EQ(reg(R_V0), OBJECT);
  EXPECT_EQ(psp_load_u32(OBJECT), SHOT_PROJECTILE_SHOT_TABLE);
  EXPECT_EQ(take(), (Events{"construct 8c00000"}));
  for (u32 slot : {SLOT, 0u}) {
    // Of these flags only 1 leads to the delete call; 0xFFFF does not, so the flag is not simply
    // tested for being non-zero.
    for (u32 flag : {1u, 0u, 0xFFFFu}) {
      psp_store_u32(OBJECT, 0);
      psp_store_u32(OBJECT + 132, slot);
      reg(R_A0) = OBJECT;
      reg(R_A1) = flag;
      run(gt::shot_projectile_destruct::address);
      EXPECT_EQ(reg(R_V0), OBJECT);
      EXPECT_EQ(psp_load_u32(OBJECT), SHOT_PROJECTILE_SHOT_TABLE);
      Events want;
      // The slot is given back before the base destructor runs, and only if +132 holds one. The
      // base gets flag 0, and the delete comes as a separate last call.
      if (slot) want.push_back("free " + hex(MANAGER) + " " + hex(SLOT));
      want.push_back("destruct 8c00000 0");
      if (flag == 1) want.push_back("delete 8c00000");
      EXPECT_EQ(take(), want) << slot << " " << flag;
    }
  }
  // A null object is accepted even with the delete flag set: the routine returns null and calls
  // nothing.
  reg(R_A0) = 0;
  reg(R_A1) = 1;
  run(gt::shot_projectile_destruct::address);
  EXPECT_EQ(reg(R_V0), 0u);
  EXPECT_TRUE(take().empty());
}

// One shot: a part per column of the value's row, highest index first, with the spread angle of
// its own factor, the roll and the owner's fields; a full heap skips a column.
TEST_F(ShotProjectileTest, ShotMakesItsParts) {
  const u32 row = 0x08C50000;
  // The table holds one row pointer per value, 4 bytes each, so value 9 reads the word at +36.
  psp_store_u32(0x09C05F38 + 4 * 9, row);
  const u32 columns[] = {3, 16, 5, 6, 7};  // b for i = 4, 3, 2, 1, 0
  for (u32 c = 0; c < 5; ++c) psp_store_u8(row + c, columns[c]);
  psp_store_u16(0x09C05F78 + 2 * 4, 0x1234);  // selector 4 for value 9
  for (u32 i = 0; i < 5; ++i) psp_store_u8(0x09C05F88 + i, 10 + i);
  // The first halfword of each row is 0x100 plus the kind; cut to a byte it equals the kind, the
  // value expected at +239.
  for (u32 k : {3u, 5u, 6u, 7u}) psp_store_u16(kind_row(k), 0x100 + k);
  // Only the low byte is kept: 0x1203 gives the 3 expected in the part's byte 21.
  psp_store_u16(OWNER + 486, 0x1203);
  psp_store_u8(OWNER + 489, 4);
  psp_store_u16(OWNER + 666, 0x44);
  psp_store_u16(OWNER + 802, 1234);  // 1234 mod 100 = 34
  psp_store_u8(OWNER + 1550, 7);
  psp_store_float(OWNER + 896, 1.5f);
  psp_store_u8(OWNER + 1372, 5);
  attribute = 0xFFDD;  // -35: 34 < 35, roll 2
  // Five columns, one of them 16, leave four allocations. The second one fails, which is index 2
  // with kind 5, so the blocks go to indices 4, 1 and 0.
  const u32 parts[] = {0x08C60000, 0x08C61000, 0x08C62000, 0x08C63000};
  blocks = {parts[0], 0, parts[1], parts[2]};
  for (const u32 part : parts) pattern_fill(part, 256);
  psp_store_u32(MANAGER + TASK_OBJECT_MANAGER_COUNT, 2);
  reg(R_A0) = OBJECT;
  reg(R_A1) = OWNER;
  reg(R_A2) = 0x109;  // a signed byte: 9
  run(gt::shot_projectile_spawn_shot::address);
  const Events got = take();
  ASSERT_GE(got.size(), 2u);
  EXPECT_EQ(got[0], "attribute of " + hex(OWNER) + " 8");
  EXPECT_EQ(psp_load_u32(MANAGER + TASK_OBJECT_MANAGER_COUNT), 5u);  // three parts made
  const struct {
    u32 at, kind, index;
  } made[] = {{parts[0], 3, 4}, {parts[1], 6, 1}, {parts[2], 7, 0}};  // index 2 had no block
  for (const auto& m : made) {
    SCOPED_TRACE(m.index);
    EXPECT_EQ(psp_load_u32(m.at), SHOT_PROJECTILE_SHOT_TABLE);
    EXPECT_EQ(psp_load_u8(m.at + 12), 24u);
    EXPECT_EQ(psp_load_u8(m.at + 13), m.kind);
    EXPECT_EQ(psp_load_u8(m.at + 21), 3u);
    EXPECT_EQ(psp_load_u32(m.at + 16), OWNER);
    EXPECT_EQ(psp_load_u8(m.at + 15), 4u);
    EXPECT_EQ(psp_load_u16(m.at + 24), 0x44u);
    EXPECT_EQ(psp_load_u32(m.at + 144), 0u);
    // Selector value times the factor of the index, kept to 16 bits. For index 4 that is 4660 x 14
    // = 65240, just below the limit of 65535.
    EXPECT_EQ(psp_load_u32(m.at + 148), (0x1234u * (10 + m.index)) & 0xFFFF);
    EXPECT_EQ(psp_load_u8(m.at + 139), m.index);
    // The owner's counter times an odd number that depends on the index, so the parts of one shot
    // get different seeds: 1234 for index 0, 3702 for index 1 and 11106 for index 4.
    EXPECT_EQ(psp_load_u16(m.at + 208), ((2 * m.index + 1) * 1234) & 0xFFFF);
    EXPECT_EQ(psp_load_u8(m.at + 237), 3u);
    EXPECT_EQ(psp_load_u8(m.at + 239), m.kind);
    EXPECT_EQ(fl(m.at + 232), 1.5f);
    EXPECT_EQ(psp_load_u8(m.at + 236), 5u);
    EXPECT_EQ(psp_load_u8(m.at + 247), 2u);
    EXPECT_EQ(psp_load_u16(m.at + 240), 9u);
  }
  // New parts are put at the head of the manager's list and linked through +4, so the last one
  // made comes first.
  EXPECT_EQ(psp_load_u32(MANAGER + TASK_OBJECT_MANAGER_HEAD), parts[2]);
  EXPECT_EQ(psp_load_u32(parts[2] + 4), parts[1]);
  EXPECT_EQ(psp_load_u32(parts[1] + 4), parts[0]);
  int allocs = 0;
  for (const auto& e : got) {
    if (e.rfind("alloc", 0) == 0) {
      ++allocs;
      EXPECT_EQ(e, "alloc " + hex(MANAGER + 0x5000) + " 256 16");
    }
  }
  EXPECT_EQ(allocs, 4);  // the column of 16 is not tried
}

// A part made on its own, as any caller may: its fields, and the caller's s0-s7 (which call()
// checks) come back.
TEST_F(ShotProjectileTest, PartOnItsOwn) {
  const u32 part = 0x08C60000;
  blocks = {part};
  psp_store_u16(OWNER + 666, 0x44);
  reg(R_A0) = OBJECT;
  reg(R_A1) = OWNER;
  // The arguments after the object go on from A1 to A3 into T0 to T2. The spread angle in A2 lands
  // in +148, the roll in T1 in +247 and the value in T2 in +240.
  reg(R_A2) = 0x2468;
  reg(R_A3) = 3;
  reg(R_T0) = 1;
  reg(R_T1) = 2;
  reg(R_T2) = 9;
  run(gt::shot_projectile_spawn_part::address);
  take();
  EXPECT_EQ(psp_load_u32(part + 16), OWNER);
  EXPECT_EQ(psp_load_u32(part + 148), 0x2468u);
  EXPECT_EQ(psp_load_u8(part + 247), 2u);
  EXPECT_EQ(psp_load_u16(part + 240), 9u);
}

TEST_F(ShotProjectileTest, ShotRollAndSpread) {
  // All values share one row with a single usable column, and that index has factor 1, so the
  // spread angle stored in the part is the selector's table entry itself and shows which selector
  // was chosen.
  const u32 row = 0x08C50000;
  for (u32 v = 0; v < 16; ++v) psp_store_u32(0x09C05F38 + 4 * v, row);
  for (u32 c = 0; c < 5; ++c) psp_store_u8(row + c, c == 4 ? 2 : 16);  // index 0 only
  for (u32 s = 0; s < 5; ++s) psp_store_u16(0x09C05F78 + 2 * s, 100 + s);
  psp_store_u8(0x09C05F88, 1);
  const struct {
    // The roll compares the seed modulo 100 with the size of the attribute and needs a strictly
    // smaller seed. 0xFFE2 is -30: 29 gives roll 2 and 30 gives 0. A positive 30 gives roll 1
    // instead. Values 9 and 8 take selector 4, 7 takes 3, 6 takes 2, 5 takes 1, and the others
    // listed take 0.
    u32 value, seed, attr, roll, selector;
  } cases[] = {
      {9, 29, 0xFFE2, 2, 4}, {8, 30, 0xFFE2, 0, 4}, {7, 29, 30, 1, 3}, {6, 30, 30, 0, 2}, {5, 0, 0, 0, 1},
      {4, 0, 1, 1, 0},       {10, 99, 100, 1, 0},   {0xFF, 5, 0, 0, 0},
  };
  for (const auto& c : cases) {
    const u32 part = 0x08C60000;
    blocks = {part};
    // The added 300 shows that only the remainder counts: 329 mod 100 is 29.
    psp_store_u16(OWNER + 802, c.seed + 300);
    attribute = c.attr;
    reg(R_A0) = OBJECT;
    reg(R_A1) = OWNER;
    reg(R_A2) = c.value;
    if (c.value == 0xFF) psp_store_u32(0x09C05F38 - 4, row);  // value -1 reads the word before
    run(gt::shot_projectile_spawn_shot::address);
    take();
    EXPECT_EQ(psp_load_u8(part + 247), c.roll) << c.value << " " << c.seed;
    EXPECT_EQ(psp_load_u32(part + 148), 100 + c.selector) << c.value;
  }
}

TEST_F(ShotProjectileTest, OwnerStatsAndSkills) {
  const u32 part = 0x08C60000;
  psp_store_float(OWNER + 896, 2.25f);
  psp_store_u8(OWNER + 1372, 7);
  reg(R_A0) = OBJECT;
  // The routine gets the address of the part's block at +224 rather than the part, so the part's
  // +232 is offset 8 from this pointer.
  reg(R_A1) = part + 224;
  reg(R_A2) = OWNER;
  run(gt::shot_projectile_copy_owner_stats::address);
  EXPECT_EQ(fl(part + 232), 2.25f);
  EXPECT_EQ(psp_load_u8(part + 236), 7u);
  EXPECT_EQ(take(), (Events{"elements " + hex(OBJECT) + " " + hex(OWNER) + " " + hex(part + 244) + " " + hex(part + 246)}));
  const struct {
    // The class decides which class skill is looked at: class 0 takes 55, class 1 takes 57 and
    // class 2 takes 56, with 210 counting for each of these three. Skill 172 gives 0x02 whatever
    // else is present. Without it, listed 36 alone gives 0x02 and skill 171 alone gives 0x04, but
    // the two together cancel out to 0. Listed 9 and 18 give 0x40 and 0x80.
    u32 klass;
    std::vector<u32> skills, listed;
    u32 bits;
  } cases[] = {
      {9, {}, {}, 0},
      {9, {67}, {}, 0x01},
      {9, {172}, {36}, 0x02},
      {9, {172, 171}, {}, 0x02},
      {9, {171}, {}, 0x04},
      {9, {171}, {36}, 0},
      {9, {}, {36}, 0x02},
      {9, {}, {9, 18}, 0xC0},
      {0, {55}, {}, 0x08},
      {0, {210}, {}, 0x08},
      {0, {56, 57}, {}, 0},
      {2, {56}, {}, 0x10},
      {2, {210}, {}, 0x10},
      {1, {57}, {}, 0x20},
      {1, {210, 55, 56}, {}, 0x20},
      {1, {67, 172, 57}, {9}, 0x63},
  };
  for (const auto& c : cases) {
    skills = c.skills;
    listed = c.listed;
    psp_store_u8(part + 239, c.klass);
    // Filled with ones beforehand, so a routine that added bits to the old value instead of
    // writing the whole halfword would fail.
    psp_store_u16(part + 242, 0xFFFF);
    reg(R_A0) = OBJECT;
    reg(R_A1) = part + 224;
    reg(R_A2) = OWNER;
    run(gt::shot_projectile_read_owner_skills::address);
    EXPECT_EQ(psp_load_u16(part + 242), c.bits) << c.klass << " " << c.skills.size() << " " << c.listed.size();
  }
}

// ---- small arithmetic routines ----

TEST_F(ShotProjectileTest, NoiseAndUnpacking) {
  const struct {
    // Noise is the low 16 bits of (seed + step x multiplier) >> shift, with seed and step cut to
    // 16 bits first. In the first row 0x10005 becomes 5, and (5 + 37071) >> 1 is 18538. The last
    // row needs a signed shift: 0xFFFE0001 >> 31 must give all ones, where an unsigned shift would
    // give 1.
    u32 seed, step, mul, shift, want;
  } noise[] = {{0x10005, 3, 12357, 1, ((5 + 3 * 12357) >> 1) & 0xFFFF},
               {0xFFFF, 0xFFFF, 0xFFFF, 4, ((0xFFFFu + 0xFFFEu * 0x10000u + 1u) >> 4) & 0xFFFF},
               {0, 0x1FFFF, 0x8000, 0, 0x8000},
               {0, 0xFFFF, 0xFFFF, 31, 0xFFFF}};  // 0xFFFE0001 shifted arithmetically
  for (const auto& n : noise) {
    reg(R_A0) = OBJECT;
    reg(R_A1) = n.seed;
    reg(R_A2) = n.step;
    reg(R_A3) = n.mul;
    reg(R_T0) = n.shift;
    run(gt::shot_projectile_noise::address);
    EXPECT_EQ(reg(R_V0), n.want) << n.seed << " " << n.shift;
  }
  const struct {
    u32 value, bits;
    f32 unsigned_f, signed_f;
  } unpack[] = {
      {0x3FFF, 14, 0xFFFC * 1.5625e-5f, (0xFFFC - 32768) * 1.5625e-5f},
      {0xFFFF, 6, 0xFC00 * 1.5625e-5f, (0xFC00 - 32768) * 1.5625e-5f},
      {0x40, 6, 0.0f, -0.512f},
      {0xFFFF, 16, 0xFFFF * 1.5625e-5f, (0xFFFF - 32768) * 1.5625e-5f},
      {0x8001, 15, 2 * 1.5625e-5f, -32766 * 1.5625e-5f},
  };
  for (const auto& u : unpack) {
    reg(R_A0) = OBJECT;
    reg(R_A1) = u.value;
    reg(R_A2) = u.bits;
    run(gt::shot_projectile_unpack_unsigned::address);
    EXPECT_EQ(guest_regs.f[0], u.unsigned_f) << u.value << " " << u.bits;
    // The arguments are loaded again because the first call is free to change the argument
    // registers.
    reg(R_A1) = u.value;
    reg(R_A2) = u.bits;
    run(gt::shot_projectile_unpack_signed::address);
    EXPECT_EQ(guest_regs.f[0], u.signed_f) << u.value << " " << u.bits;
  }
  psp_store_u8(OBJECT + 236, 0x5A);
  run_on(gt::shot_projectile_get_shot_code::address);
  EXPECT_EQ(reg(R_V0), 0x5Au);
}

TEST_F(ShotProjectileTest, AngleRoutines) {
  EXPECT_EQ(call_f(gt::math_sqrtf::address, 16.0f), 4.0f);
  EXPECT_EQ(call_f(gt::math_sqrtf::address, 0.0f), 0.0f);
  const struct {
    // Two of these answers differ from the standard atan2f: y = 0 with x = -0 gives 0 and not pi,
    // and y = -0 with x = -1 gives +pi and not -pi. Putting the library function in its place
    // would change both.
    f32 y, x, want;
  } cases[] = {{0.0f, 1.0f, 0.0f},     {0.0f, -0.0f, 0.0f},      {0.0f, -1.0f, PI},       {-0.0f, -1.0f, PI},
               {1.0f, 0.0f, PI / 2},   {-1.0f, 0.0f, -PI / 2},   {1.0f, 1.0f, PI / 4},    {1.0f, -1.0f, 3 * PI / 4},
               {-1.0f, -1.0f, -3 * PI / 4}, {1.0f, 1e-30f, PI / 2}, {0.5f, 1.0f, 0.4636476f}, {2.0f, 1.0f, 1.1071487f}};
  for (const auto& c : cases) {
    EXPECT_NEAR(call_f(gt::math_atan2f::address, c.y, c.x), c.want, 2e-6f) << c.y << " " << c.x;
  }
}

// ---- power and stage values ----

TEST_F(ShotProjectileTest, ComputePowerSkippedForRecordByte11) {
  // Record byte 11 makes the routine return before doing anything. The start and flight tests rely
  // on this to keep the power calculation out of their logs.
  psp_store_u8(OBJECT + 31, 11);
  psp_store_u8(OBJECT + 30, 10);
  psp_store_u16(OBJECT + 40, 3);
  run_on(gt::shot_projectile_compute_power::address);
  EXPECT_TRUE(take().empty());
  EXPECT_EQ(psp_load_u8(OBJECT + 30), 10u);
  EXPECT_EQ(psp_load_u16(OBJECT + 40), 3u);
}

TEST_F(ShotProjectileTest, ComputePowerAttributeAndPower) {
  psp_store_u32(OBJECT + 16, OWNER);
  // The owner's halfword picks a 28-byte record, which is why the flags below are stored at 28 x 2
  // from the table's start.
  psp_store_u16(OWNER + 1258, 2);
  // Level factors that differ from entry to entry, so the power tells which entry was read: level
  // 0 gives 1, level 1 gives 2, and level 0 with 0x80 reads entry 4, which is 5.
  for (u32 t = 0; t < 6; ++t) psp_store_float(0x09C05FE8 + 4 * t, 1.0f + t);
  // Each of these tables holds one number throughout, so the product shows which table was used:
  // 0.5 for the fallback, 2 for type 4, 3 for type 1 and 0.25 for the remaining type tested.
  for (u32 t = 0; t < 4; ++t) {
    psp_store_float(0x09C06000 + 4 * t, 0.5f);
    psp_store_float(0x09C06010 + 4 * t, 2.0f);
    psp_store_float(0x09C06020 + 4 * t, 3.0f);
    psp_store_float(0x09C06030 + 4 * t, 0.25f);
  }
  // The base value sits at index 3 because +240 of the object is set to 3 in the loop below.
  psp_store_u8(0x09C060A0 + 3, 40);
  const struct {
    // In want_effect, roll 1 shows up as 128 and roll 2 as 64.
    u32 type, record_flags, skills, level, power, roll, code;
    u32 want_type, want_value, want_power, want_effect;
    std::vector<u32> listed;
    f32 factor;
  } cases[] = {
      // Fallback: the elements' type and value x 0.5, effect 35.
      {0, 0, 0, 0, 0, 0, 0, 0x30, 10, 0, 35, {}, 1.0f},
      // Type 4 with its marker: 40 x 2 x 1.5 = 120; power 10 x 1 x 1 (level 0) = 10.
      {4, 0x100, 0, 0, 10, 0, 0, 4, 120, 10, 0, {}, 1.0f},
      // Type 1: 40 x 3 = 120 x 1.125 x 1.125 = 151; level 1: 10 x 2 x 1.05 x 1.5 = 31.5 -> 31.
      {1, 0x100, 0x41, 1, 10, 0, 1, 1, 151, 31, 0, {36}, 1.0f},
      // Other type: 40 x 0.25 x 1.5 = 15; level 0 with 0x80: factor 5; strong: x 1.25 -> 62.5.
      {7, 0x80, 0x80, 0, 10, 1, 0, 7, 15, 62, 128, {}, 1.0f},
      // Weak, 0x08 0x10 0x20: 10 x 3 x 0.75 x 1.1 x 1.1 x 1.3 = 35.39.
      {7, 0, 0x38, 2, 10, 2, 0, 7, 10, 35, 64, {}, 1.0f},
      // Tiny and huge powers: floor 1, ceiling 255.
      {7, 0, 0, 0, 10, 0, 0, 7, 10, 1, 0, {}, 0.05f},
      {7, 0, 0, 0, 100, 0, 0, 7, 10, 255, 0, {}, 3.0f},
      // A zero power stays 0.
      {7, 0, 0, 0, 0, 1, 0, 7, 10, 0, 0, {}, 1.0f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.type << " " << c.skills << " " << c.power);
    psp_store_u8(OBJECT + 31, 0);
    psp_store_u32(0x08960BB4 + 28 * 2, c.record_flags);
    psp_store_u16(OBJECT + 242, c.skills);
    psp_store_u8(OBJECT + 237, c.level);
    psp_store_u8(OBJECT + 30, c.power);
    psp_store_u8(OBJECT + 247, c.roll);
    psp_store_u8(OBJECT + 236, c.code);
    psp_store_u16(OBJECT + 240, 3);
    psp_store_u16(OBJECT + 244, 0x30);
    psp_store_u8(OBJECT + 246, 20);
    psp_store_float(OBJECT + 232, c.factor);
    listed = c.listed;
    // Registered again for each row so that the fake writes that row's type. It also clears +42
    // and +43, so whatever is found there afterwards was put there by the power routine; a type of
    // 0 leads to the fallback.
    fake_fn(gt::task_object_attribute_setup::address, [this, c] {
      log("attribute " + hex(reg(R_A0)) + " " + hex(reg(R_A1)) + " " + hex(reg(R_A2)));
      psp_store_u16(OBJECT + 40, c.type);
      psp_store_u8(OBJECT + 42, 0);
      psp_store_u8(OBJECT + 43, 0);
    });
    run_on(gt::shot_projectile_compute_power::address);
    EXPECT_EQ(take(), (Events{"attribute 8c00000 " + hex(c.code) + " 0"}));
    EXPECT_EQ(psp_load_u16(OBJECT + 40), c.want_type);
    EXPECT_EQ(psp_load_u8(OBJECT + 42), c.want_value);
    EXPECT_EQ(psp_load_u8(OBJECT + 30), c.want_power);
    EXPECT_EQ(psp_load_u8(OBJECT + 43), c.want_effect);
  }
  // The fallback with a value of 0 leaves +42 at 0 and the effect untouched.
  psp_store_u8(OBJECT + 246, 0);
  fake_fn(gt::task_object_attribute_setup::address, [] { psp_store_u8(OBJECT + 43, 9); psp_store_u16(OBJECT + 40, 0); });
  run_on(gt::shot_projectile_compute_power::address);
  EXPECT_EQ(psp_load_u8(OBJECT + 42), 0u);
  EXPECT_EQ(psp_load_u8(OBJECT + 43), 9u);
}

TEST_F(ShotProjectileTest, ApplyStageByIndex) {
  for (u32 i = 0; i < 8; ++i) {
    // The stage number indexes all of these tables. Their entries have different high digits, so a
    // result such as 0x13 or 0x24 names both the table and the index.
    psp_store_u8(0x09C060B0 + i, 0x10 + i);
    psp_store_u8(0x09C060B8 + i, 0x20 + i);
    psp_store_u8(0x09C060D8 + i, 0x70 + i);
  }
  psp_store_float(0x09C060C0, 2.0f);
  psp_store_float(0x09C060C0 + 4, 0.1f);
  psp_store_float(0x09C060C0 + 8, 300.0f);
  psp_store_float(0x09C060C0 + 12, 1.5f);
  // Codes 10, 12 and 16 take their new code from the first table, 34, 36 and 37 from the second,
  // and 11 and 35 leave the object as it was. Bit 0x40 of the old code is ignored when choosing.
  // Roll 1 adds 128 to the new code and roll 2 adds 64. The power is the base at +228 times the
  // stage factor, held between 1 and 255: 10 x 0.1 gives 1 and 10 x 300 gives 255. A base of 0
  // leaves the power at 9.
  const struct {
    u32 code, stage, roll;
    f32 base;
    u32 power, want_code, want_stage, want_power;
  } cases[] = {
      {12, 0, 0, 10.0f, 9, 0x10, 0x70, 20},    {0x40 | 36, 1, 1, 10.0f, 9, 0x21 | 128, 0x71, 1},
      {34, 2, 2, 10.0f, 9, 0x22 | 64, 0x72, 255}, {10, 3, 0, 10.0f, 9, 0x13, 0x73, 15},
      {16, 3, 0, 0.0f, 9, 0x13, 0x73, 9},      {11, 0, 0, 10.0f, 9, 11, 0, 9},
      {37, 4, 0, 10.0f, 9, 0x24, 0x74, 1},  {35, 5, 0, 10.0f, 9, 35, 0, 9},  // stage 4: a factor of 0          {35, 255, 0, 10.0f, 9, 35, 0, 9},
      {35, 0, 0, 10.0f, 0, 35, 0, 0},
  };
  for (const auto& c : cases) {
    psp_store_u8(OBJECT + 43, c.code);
    psp_store_u8(OBJECT + 225, c.stage);
    psp_store_u8(OBJECT + 247, c.roll);
    psp_store_float(OBJECT + 228, c.base);
    psp_store_u8(OBJECT + 30, c.power);
    psp_store_u8(OBJECT + 39, 0);
    run_on(gt::shot_projectile_apply_stage::address);
    EXPECT_EQ(psp_load_u8(OBJECT + 43), c.want_code) << c.code << " " << c.stage;
    EXPECT_EQ(psp_load_u8(OBJECT + 39), c.want_stage) << c.code << " " << c.stage;
    EXPECT_EQ(psp_load_u8(OBJECT + 30), c.want_power) << c.code << " " << c.stage;
  }
}

// ---- states ----

TEST_F(ShotProjectileTest, FlyByPhase) {
  psp_store_u8(OBJECT + 13, 1);
  psp_store_u32(OBJECT + 132, SLOT);
  psp_store_float(OBJECT + 64, 5.0f);
  // One record for each way out of the flight, in this order: an end request, the end of the spin
  // fall, the time-out, and the end of the stage list.
  const u32 records[] = {0x09C06100, 0x09C06110, 0x09C06120, 0x09C06130};
  // An end request.
  set_records({records[0], records[1], records[2], records[3], 0x09C061D0});
  psp_store_u8(OBJECT + 60, 1);
  psp_store_u8(OBJECT + 20, 1);
  psp_store_u16(OBJECT + 194, 7);
  run_on(gt::shot_projectile_fly::address);
  EXPECT_EQ(handler(), records[0]);
  EXPECT_EQ(psp_load_u8(OBJECT + 20), 0u);
  EXPECT_EQ(psp_load_u16(OBJECT + 194), 7u);  // nothing else this frame
  EXPECT_TRUE(take().empty());
  psp_store_u8(OBJECT + 60, 0);
  // The spin fall: moving (slot synced), then done; the counter is the step's own.
  psp_store_u8(OBJECT + 139, 254);
  psp_store_u16(OBJECT + 194, 3);
  // Flags 7 must come back as 3. Clearing this bit along with the position copy lets the draw
  // routine queue the slot once more, since it sets the same bit when it queues.
  psp_store_u32(SLOT + 4, 7);
  set_records({records[1]});
  run_on(gt::shot_projectile_fly::address);
  EXPECT_EQ(handler(), 1u);
  EXPECT_EQ(psp_load_u32(SLOT + 4), 3u);
  EXPECT_EQ(fl(SLOT + 32), 5.0f);
  EXPECT_EQ(psp_load_u16(OBJECT + 194), 4u);
  // At a count of 20 the spin fall step reports that it is done, so the state changes.
  psp_store_u16(OBJECT + 194, 20);
  run_on(gt::shot_projectile_fly::address);
  EXPECT_EQ(handler(), records[1]);
  take();
  // The time-out at 101.
  psp_store_u8(OBJECT + 139, 0);
  // The count is raised before the comparison, so 100 becomes 101 and the flight ends on this
  // frame without moving.
  psp_store_u16(OBJECT + 194, 100);
  psp_store_u8(OBJECT + 29, 99);
  set_records({records[2]});
  run_on(gt::shot_projectile_fly::address);
  EXPECT_EQ(handler(), records[2]);
  EXPECT_EQ(psp_load_u8(OBJECT + 29), 0u);
  EXPECT_TRUE(take().empty());
  // The fall.
  psp_store_u8(OBJECT + 139, 255);
  psp_store_u16(OBJECT + 194, 5);
  psp_store_u32(SLOT + 4, 7);
  set_records({});
  run_on(gt::shot_projectile_fly::address);
  EXPECT_EQ(take(), (Events{"move 8c00000", "probe " + hex(OBJECT + 64)}));
  EXPECT_EQ(psp_load_u32(SLOT + 4), 3u);
  // Four frames after the stage list.
  psp_store_u8(OBJECT + 139, 0);
  // Stage 255 means that the list has run out. From then on +238 counts frames: the first call
  // raises it from 2 to 3 and still flies, the second reaches 4 and ends the flight without a
  // step.
  psp_store_u8(OBJECT + 225, 255);
  psp_store_u8(OBJECT + 238, 2);
  // 0xFFFF means that the kind has no stage list, and the large frame count keeps the flight in
  // its phase without acceleration.
  psp_store_u16(kind_row(1) + 2, 0xFFFF);
  psp_store_u16(kind_row(1) + 28, 0x7FFF);
  set_records({records[3]});
  run_on(gt::shot_projectile_fly::address);
  EXPECT_EQ(psp_load_u8(OBJECT + 238), 3u);
  EXPECT_EQ(handler(), 1u);
  EXPECT_FALSE(take().empty());  // the flight step ran
  run_on(gt::shot_projectile_fly::address);
  EXPECT_EQ(handler(), records[3]);
  EXPECT_EQ(psp_load_u8(OBJECT + 29), 0u);
  EXPECT_TRUE(take().empty());
}

TEST_F(ShotProjectileTest, HitStepByKind) {
  psp_store_u8(OBJECT + 13, 2);
  psp_store_u32(OBJECT + 132, SLOT);
  psp_store_u16(kind_row(2) + 2, 0xFFFF);
  psp_store_u16(kind_row(2) + 28, 0x7FFF);
  // A part that is already falling takes its own state whatever its kind is, so this is checked
  // before the kind's hit handling is set.
  psp_store_u8(OBJECT + 139, 255);
  set_records({0x09C06150});
  psp_store_u32(SLOT + 4, 7);
  run_on(gt::shot_projectile_hit_step::address);
  EXPECT_EQ(handler(), 0x09C06150u);
  EXPECT_EQ(psp_load_u32(SLOT + 4), 3u);
  psp_store_u8(OBJECT + 139, 0);
  // Hit handling 1 attaches the part to what it hit: the slot is synced and the state changes, but
  // no flight step runs on this frame.
  psp_store_u8(kind_row(2) + 30, 1);
  set_records({0x09C06160});
  psp_store_u32(SLOT + 4, 7);
  run_on(gt::shot_projectile_hit_step::address);
  EXPECT_EQ(handler(), 0x09C06160u);
  EXPECT_EQ(psp_load_u32(SLOT + 4), 3u);
  EXPECT_TRUE(take().empty());
  // Piercing with limit 3: hits 1 and 2 pause, hit 3 ends the hits.
  psp_store_u8(kind_row(2) + 30, 2);
  psp_store_u8(kind_row(2) + 31, 3);
  psp_store_u8(OBJECT + 138, 0);
  for (u32 hit = 1; hit <= 3; ++hit) {
    psp_store_u8(OBJECT + 20, 1);
    psp_store_u16(OBJECT + 196, 0);
    // Set again for each hit, because a piercing hit flies on within the same call and the count
    // goes up to 11.
    psp_store_u16(OBJECT + 194, 10);
    set_records({0x09C06170});
    run_on(gt::shot_projectile_hit_step::address);
    EXPECT_EQ(psp_load_u8(OBJECT + 138), hit);
    EXPECT_EQ(psp_load_u8(OBJECT + 20), hit < 3 ? 1u : 0u);
    EXPECT_EQ(psp_load_u16(OBJECT + 196), hit < 3 ? 1u : 0u);  // the pause of 2, counted down by the flight (mode 2)
    EXPECT_EQ(handler(), 0x09C06170u);
    EXPECT_EQ(psp_load_u16(OBJECT + 194), 11u);
    EXPECT_FALSE(take().empty());  // flown on
  }
  psp_store_u16(OBJECT + 194, 100);
  psp_store_u8(OBJECT + 29, 9);
  // Both records are prepared so that the handler shows which state was entered: the time-out at
  // 101 wins over another piercing hit.
  set_records({0x09C06170, 0x09C06180});
  run_on(gt::shot_projectile_hit_step::address);
  EXPECT_EQ(handler(), 0x09C06180u);
  EXPECT_EQ(psp_load_u8(OBJECT + 29), 0u);  // timed out: no row time left
  EXPECT_TRUE(take().empty());
}

TEST_F(ShotProjectileTest, FinishGivesTheSlotBack) {
  for (u32 slot : {SLOT, 0u}) {
    psp_store_u32(OBJECT + 132, slot);
    psp_store_u8(OBJECT + 20, 1);
    set_records({0x09C06140});
    run_on(gt::shot_projectile_finish::address);
    EXPECT_EQ(psp_load_u8(OBJECT + 20), 0u);
    EXPECT_EQ(handler(), 0x09C06140u);
    // The pointer must be cleared after the slot is freed, because the destructor frees whatever
    // slot it still finds at +132.
    EXPECT_EQ(psp_load_u32(OBJECT + 132), 0u);
    EXPECT_EQ(take(), slot ? Events{"free " + hex(MANAGER) + " " + hex(SLOT)} : Events{});
  }
}

TEST_F(ShotProjectileTest, QueueDrawOncePerSync) {
  const std::string layer = "layer " + hex(RENDER) + " 5 " + hex(SLOT) + " " + hex(SLOT + 32) + " 0";
  const struct {
    // Bit 4 of the slot flags means already queued, so flags of 7 add nothing. An argument of 0
    // queues and sets the bit; 1 queues but leaves it clear. Only the low byte of the argument
    // counts, so 0x100 behaves like 0. Without a slot nothing is queued, yet the final call is
    // still made.
    u32 slot, flags, flag;
    bool queued;
    u32 after;
  } cases[] = {{SLOT, 3, 0, true, 7}, {SLOT, 7, 0, false, 7}, {SLOT, 3, 1, true, 3}, {SLOT, 7, 1, false, 7},
               {SLOT, 3, 0x100, true, 7}, {0, 3, 0, false, 3}};
  for (const auto& c : cases) {
    psp_store_u32(OBJECT + 132, c.slot);
    psp_store_u32(SLOT + 4, c.flags);
    reg(R_A0) = OBJECT;
    reg(R_A1) = c.flag;
    run(gt::shot_projectile_queue_draw::address);
    Events want;
    if (c.queued) want.push_back(layer);
    want.push_back("noop 8c00000 " + hex(c.flag & 0xFF));
    EXPECT_EQ(take(), want) << c.flags << " " << c.flag;
    EXPECT_EQ(psp_load_u32(SLOT + 4), c.after);
  }
}

// The launch from joint 14 straight along +z: yaw and pitch stay the creation's, the speed is the
// rows' (class 0 slowed by the index), gravity from the seed; then the slot and the states.
TEST_F(ShotProjectileTest, StartLaunchesFromTheJoint) {
  psp_store_u8(OBJECT + 13, 4);
  // Index 3 is the one for which the player lookup answers, so the launch finds OWNER.
  psp_store_u8(OBJECT + 21, 3);
  psp_store_u8(OBJECT + 30, 20);
  psp_store_u8(OBJECT + 31, 11);  // no power computation (no attribute call)
  psp_store_u8(OBJECT + 38, 2);
  // Byte 38 of the object is 2, so the word at 4 x 2 in this table is the one copied to +52.
  psp_store_u32(0x09C05D18 + 8, 0x5D5D);
  psp_store_u8(OBJECT + 139, 2);
  psp_store_u8(OBJECT + 237, 1);
  psp_store_u8(OBJECT + 236, 5);
  psp_store_u16(OBJECT + 208, 0);  // both fractions 0
  psp_store_u16(kind_row(4) + 0, 0);
  psp_store_u16(kind_row(4) + 2, 0xFFFF);
  psp_store_float(kind_row(4) + 4, 3.0f);
  psp_store_float(kind_row(4) + 12, 0.5f);
  // Level 1 uses the second row of 24 bytes. Its 7 is added to the kind's speed of 3, and its 1 to
  // the kind's 0.5 for the gravity of -1.5.
  psp_store_float(LEVEL_ROWS + 24 + 0, 7.0f);
  psp_store_float(LEVEL_ROWS + 24 + 8, 1.0f);
  for (u32 i = 0; i < 16; ++i) psp_store_float(JOINT + 4 * i, 0.0f);
  psp_store_float(JOINT + 8, 1.0f);  // X axis along +z
  psp_store_float(JOINT + 48, 10.0f);
  psp_store_float(JOINT + 52, 20.0f);
  psp_store_float(JOINT + 56, 30.0f);
  psp_store_u32(OBJECT + 148, 0x10000);  // the spread offset, kept as a word
  psp_store_u16(OBJECT + 40, 2);
  set_records({0x09C060E0, 0x09C060F0});
  psp_store_u32(SLOT + 48, 0);
  psp_store_u8(OBJECT + 137, 3);  // the state bytes, the draw form and the frame count start at 0
  psp_store_u8(OBJECT + 138, 3);
  psp_store_u8(OBJECT + 224, 3);
  psp_store_u16(OBJECT + 194, 3);
  run_on(gt::shot_projectile_start::address);
  // The load, the flags and the joint lookup come before the part takes its serial, and the
  // table's entry 36 is called last.
  EXPECT_EQ(take(), (Events{"load 8c00000 " + hex(OWNER) + " 5 9c05eb8", "flags 8c00000 1009", "joint " + hex(OWNER) + " 14",
                            "serial 8c00000", "v36 8c00000"}));
  EXPECT_EQ(psp_load_u8(OBJECT + 137), 0u);
  EXPECT_EQ(psp_load_u8(OBJECT + 138), 0u);
  EXPECT_EQ(psp_load_u8(OBJECT + 224), 0u);
  EXPECT_EQ(psp_load_u16(OBJECT + 194), 0u);
  EXPECT_EQ(fl(OBJECT + 228), 20.0f);
  EXPECT_EQ(psp_load_u32(OBJECT + 52), 0x5D5Du);
  EXPECT_EQ(psp_load_u8(OBJECT + 225), 1u);
  EXPECT_EQ(fl(OBJECT + 64), 10.0f);
  EXPECT_EQ(fl(OBJECT + 68), 20.0f);
  EXPECT_EQ(fl(OBJECT + 72), 30.0f);
  // The previous position starts equal to the current one, so the first step does not begin from
  // an old place.
  EXPECT_EQ(fl(OBJECT + 80), 10.0f);
  EXPECT_EQ(psp_load_u32(OBJECT + 144), 0u);
  EXPECT_EQ(psp_load_u32(OBJECT + 148), 0x10000u);
  EXPECT_EQ(psp_load_u16(OBJECT + 102), 0u);
  // (7 + 3) x (1 - 0.2 x 2) = 6 along z (the word 0x10000 is a whole turn).
  EXPECT_NEAR(fl(OBJECT + 168), 6.0f, 1e-5f);
  EXPECT_NEAR(fl(OBJECT + 160), 0.0f, 1e-5f);
  EXPECT_EQ(fl(OBJECT + 180), -1.5f);
  EXPECT_EQ(psp_load_u32(OBJECT + 132), SLOT);
  // The slot keeps a pointer back to the object, followed by its own record for drawing, while the
  // object gets the flight record.
  EXPECT_EQ(psp_load_u32(SLOT + 48), OBJECT);
  EXPECT_EQ(psp_load_u32(SLOT + 52), 0x09C060E0u);
  EXPECT_EQ(handler(), 0x09C060F0u);
  // Without a slot: the default state and no more.
  slot_given = 0;
  set_records({0x09C060F0});
  run_on(gt::shot_projectile_start::address);
  const Events got = take();
  EXPECT_EQ(got.back(), "reset 8c00000");
  EXPECT_EQ(handler(), 1u);
  EXPECT_EQ(psp_load_u32(OBJECT + 132), 0u);
}

// The seed's two fractions: r1 from its 16 bits spreads the speed, r2 from its top 15 the gravity;
// skill 0x02 doubles the gravity spread, 0x04 (without 0x02) halves it.
TEST_F(ShotProjectileTest, StartSpreadsBySeed) {
  psp_store_u8(OBJECT + 13, 4);
  psp_store_u8(OBJECT + 21, 3);
  psp_store_u8(OBJECT + 31, 11);
  // Class 1, so the slowing by index that class 0 has does not enter the speed.
  psp_store_u16(kind_row(4) + 0, 1);
  psp_store_u16(kind_row(4) + 2, 0xFFFF);
  // Kind and level spreads are multiplied: 2 x 3 = 6 for the speed and 4 x 0.5 = 2 for the
  // gravity. The base values are left at 0, so the results are the spreads alone.
  psp_store_float(kind_row(4) + 8, 2.0f);
  psp_store_float(kind_row(4) + 16, 4.0f);
  psp_store_float(LEVEL_ROWS + 4, 3.0f);
  psp_store_float(LEVEL_ROWS + 12, 0.5f);
  for (u32 i = 0; i < 16; ++i) psp_store_float(JOINT + 4 * i, 0.0f);
  psp_store_float(JOINT + 8, 1.0f);
  const struct {
    u32 seed, skills;
    f32 gravity_spread;
  } cases[] = {{0x8000, 0, 2.0f}, {0x4000, 2, 4.0f}, {0xFFFF, 4, 1.0f}, {0x1234, 6, 4.0f}};
  for (const auto& c : cases) {
    psp_store_u16(OBJECT + 208, c.seed);
    psp_store_u16(OBJECT + 242, c.skills);
    // Both angle words are cleared for every case because the launch adds its direction to what it
    // finds there.
    psp_store_u32(OBJECT + 144, 0);
    psp_store_u32(OBJECT + 148, 0);
    run_on(gt::shot_projectile_start::address);
    take();
    // For seed 0x8000 both fractions are 0.512, giving a speed of 3.072 and a gravity of 1.024.
    // Seed 0xFFFF shows the difference between them, since the second fraction loses the lowest
    // bit and uses 0xFFFE.
    const f32 r1 = static_cast<f32>(c.seed) * 1.5625e-5f;                  // all 16 bits
    const f32 r2 = static_cast<f32>(((c.seed >> 1) & 0x7FFF) << 1) * 1.5625e-5f;  // 15 bits, moved up
    EXPECT_EQ(fl(OBJECT + 168), r1 * 6.0f) << c.seed;                     // 3 x 2
    EXPECT_EQ(fl(OBJECT + 180), r2 * c.gravity_spread) << c.seed;
  }
}

// The launch direction's yaw and pitch, the flags by attribute type and class, the skill spread.
TEST_F(ShotProjectileTest, StartAimsAndFlags) {
  psp_store_u8(OBJECT + 13, 4);
  psp_store_u8(OBJECT + 21, 3);
  psp_store_u8(OBJECT + 31, 11);
  psp_store_u16(kind_row(4) + 2, 0xFFFF);
  psp_store_float(LEVEL_ROWS + 0, 10.0f);
  for (u32 i = 0; i < 16; ++i) psp_store_float(JOINT + 4 * i, 0.0f);
  psp_store_float(JOINT + 0, 1.0f);  // X axis along +x: yaw a quarter turn
  const struct {
    // The flags start from 0x9. Classes 0 and 1 add 0x1000, and types 0 and 3 add 0x10 while types
    // 1, 2 and 4 do not, so class 0 with type 0 gives 0x1019.
    u32 klass, type, flags;
  } cases[] = {{2, 1, 0x9}, {2, 4, 0x9}, {2, 3, 0x19}, {1, 2, 0x1009}, {0, 0, 0x1019}};
  for (const auto& c : cases) {
    psp_store_u16(kind_row(4), c.klass);
    psp_store_u16(OBJECT + 40, c.type);
    psp_store_u32(OBJECT + 144, 0);
    psp_store_u32(OBJECT + 148, 5);
    run_on(gt::shot_projectile_start::address);
    const Events got = take();
    EXPECT_EQ(got[1], "flags 8c00000 " + hex(c.flags)) << c.klass << " " << c.type;
    // Angles are counted in 65536 units to the turn: the quarter turn of the joint is 16384, added
    // to the spread offset of 5.
    EXPECT_EQ(psp_load_u32(OBJECT + 148), 5u + 16384u);
    EXPECT_EQ(psp_load_u16(OBJECT + 102), 5u + 16384u);
    EXPECT_EQ(psp_load_u32(OBJECT + 144), 0u);
  }
  // Upward: pitch pi/4; -8191.5 units truncate toward zero to -8191.
  psp_store_float(JOINT + 0, 0.0f);
  psp_store_float(JOINT + 4, 1.0f);
  psp_store_float(JOINT + 8, 1.0f);
  psp_store_u32(OBJECT + 148, 0);
  run_on(gt::shot_projectile_start::address);
  take();
  EXPECT_EQ(psp_load_u32(OBJECT + 144), 65536u - 8191u);
  EXPECT_EQ(psp_load_u32(OBJECT + 148), 0u);
  EXPECT_NEAR(fl(OBJECT + 164), 10.0f * std::sin(8191.0f * 2 * PI / 65536.0f), 2e-5f);
}

// ---- rebound ----

TEST_F(ShotProjectileTest, ReboundReclaims) {
  psp_store_u32(OBJECT + 16, OWNER);
  // The part's target, which takes over the shot when the roll succeeds: its address, the low byte
  // of its +486 and its byte 489 replace those of the old owner.
  psp_store_u32(OBJECT + 104, TARGET);
  psp_store_u16(TARGET + 486, 0x0107);
  psp_store_u8(TARGET + 489, 3);
  psp_store_float(OWNER + 512, 50.0f);
  psp_store_float(OWNER + 516, -100.0f);  // raised by 100: level with the part
  psp_store_float(OWNER + 520, 50.0f);
  // Old angles that must be replaced, not added to; a sum would show up in the checks below.
  psp_store_u32(OBJECT + 144, 0x77);
  psp_store_u32(OBJECT + 148, 0x77);
  psp_store_u16(OBJECT + 102, 0x77);
  // The shift is the part's index, here 6, so 0x0140 becomes 5. The deflection test has index 0
  // and passes its seed of 40 on unchanged, logged in hexadecimal as 28.
  psp_store_u16(OBJECT + 208, 0x0140);  // shifted by 6: 5
  psp_store_u8(OBJECT + 139, 6);
  psp_store_u8(OBJECT + 137, 1);
  psp_store_u8(OBJECT + 138, 1);
  psp_store_u16(OBJECT + 194, 9);
  psp_store_u8(OBJECT + 38, 1);
  psp_store_u32(0x09C05D18 + 4, 0x5151);
  roll40 = 1;
  set_records({0x09C06190});
  run_on(gt::shot_projectile_rebound::address);
  // The log mixes number bases: the 10 in the load line is hexadecimal, while the 150 in the sound
  // line is decimal because the fake prints that argument with str.
  EXPECT_EQ(take(), (Events{"roll 5", "flags 8c00000 1200", "load 8c00000 " + hex(TARGET) + " 10 9c05eb8",
                            "sound " + hex(SOUNDS) + " 1 150 0 ac 0 " + hex(OBJECT + 64) + " 3 000", "v36 8c00000"}));
  EXPECT_EQ(psp_load_u8(OBJECT + 139), 255u);
  EXPECT_EQ(psp_load_u32(OBJECT + 16), TARGET);
  EXPECT_EQ(psp_load_u8(OBJECT + 21), 7u);
  EXPECT_EQ(psp_load_u8(OBJECT + 15), 3u);
  EXPECT_EQ(psp_load_u32(OBJECT + 52), 0x5151u);
  EXPECT_EQ(psp_load_u8(OBJECT + 137), 0u);
  EXPECT_EQ(psp_load_u8(OBJECT + 138), 0u);
  EXPECT_EQ(psp_load_u16(OBJECT + 194), 0u);
  EXPECT_EQ(psp_load_u32(OBJECT + 144), 0u);  // level, half way between +x and +z
  // The old owner is at equal distances along x and z, an eighth of a turn or 0x2000 units. One
  // unit of slack allows for rounding.
  EXPECT_NEAR(static_cast<int>(psp_load_u32(OBJECT + 148)), 0x2000, 1);
  EXPECT_EQ(psp_load_u16(OBJECT + 102), psp_load_u32(OBJECT + 148));
  // The speed is 100, shared equally between x and z: 100 / sqrt(2) = 70.71.
  EXPECT_NEAR(fl(OBJECT + 160), 70.71068f, 0.01f);
  EXPECT_NEAR(fl(OBJECT + 168), 70.71068f, 0.01f);
  EXPECT_EQ(fl(OBJECT + 180), -1.5f);
  EXPECT_EQ(handler(), 0x09C06190u);
  // Another area: no sound.
  psp_store_u16(OBJECT + 24, AREA + 1);
  // The first run made TARGET the owner and changed the index, so both are put back before the
  // second run.
  psp_store_u32(OBJECT + 16, OWNER);
  psp_store_u8(OBJECT + 139, 0);
  run_on(gt::shot_projectile_rebound::address);
  for (const auto& e : take()) EXPECT_NE(e.rfind("sound", 0), 0u);
}

TEST_F(ShotProjectileTest, ReboundDeflects) {
  psp_store_float(OBJECT + 80, 0.0f);
  psp_store_float(OBJECT + 88, -10.0f);  // came from -z: back toward yaw pi
  psp_store_u16(OBJECT + 208, 40);
  psp_store_u8(OBJECT + 20, 1);
  roll40 = 0;
  // The order matters, since each call takes the next number. The first two turn the launch in
  // pitch and yaw, and the last two are stored unchanged as the part's angle words.
  randoms = {0x7FF, 0x3000, 31, 7, 31, 0x1234, 0x5678};  // a yaw spread of +0x1000
  // Covers the velocity and the acceleration, so the zeros and sums checked below must have been
  // written by the routine.
  pattern_fill(OBJECT + 160, 32);
  set_records({0x09C06190});
  run_on(gt::shot_projectile_rebound::address);
  EXPECT_EQ(take(), (Events{"roll 28", "v36 8c00000"}));
  EXPECT_EQ(psp_load_u8(OBJECT + 139), 254u);
  EXPECT_EQ(psp_load_u8(OBJECT + 20), 0u);
  EXPECT_EQ(psp_load_u32(OBJECT + 144), 0x1234u);
  EXPECT_EQ(psp_load_u32(OBJECT + 148), 0x5678u);
  EXPECT_EQ(fl(OBJECT + 180), -1.8f - 31 * 0.03125f);
  EXPECT_EQ(fl(OBJECT + 176), 0.0f);
  EXPECT_EQ(fl(OBJECT + 184), 0.0f);
  // Velocity (0, 32, 17) turned about X by 0 - 512 - 2047 units, then about Y by a half turn
  // and 0x1000.
  const f32 a = -2559.0f * 2 * PI / 65536.0f, t = 0x9000 * 2 * PI / 65536.0f;
  // The length along the ground after the turn about X; the turn about Y then splits it between z
  // and x.
  const f32 ahead = 32.0f * std::sin(a) + 17.0f * std::cos(a);
  EXPECT_NEAR(fl(OBJECT + 164), 32.0f * std::cos(a) - 17.0f * std::sin(a), 2e-3f);
  EXPECT_NEAR(fl(OBJECT + 168), ahead * std::cos(t), 2e-3f);
  EXPECT_NEAR(fl(OBJECT + 160), ahead * std::sin(t), 2e-3f);
  EXPECT_EQ(handler(), 0x09C06190u);
}

// ---- flight and fall steps ----

TEST_F(ShotProjectileTest, AdvanceStageAlongTheList) {
  const u32 list = 0x08C70000;
  psp_store_u8(OBJECT + 13, 1);
  psp_store_u16(kind_row(1) + 2, 3);
  // List number 3 reads the pointer at 4 x 3 = 12 bytes into the table. The list itself ends with
  // 0xFF.
  psp_store_u32(0x09C05FC8 + 12, list);
  psp_store_u8(list, 3);
  psp_store_u8(list + 1, 7);
  psp_store_u8(list + 2, 0xFF);
  psp_store_u8(OBJECT + 20, 1);
  const struct {
    // A stage is passed only when the counter is greater than its entry: 3 against 3 stays, 5
    // moves on. One call can pass several entries, so counter 20 goes from stage 0 over 3 and 7
    // straight to the end. The result is 1 only when the stage changed, which is why stage 255
    // gives 0 at counter 50.
    u32 counter, stage, want, want_stage;
  } steps[] = {{2, 0, 0, 0}, {3, 0, 0, 0}, {5, 0, 1, 1}, {7, 1, 0, 1}, {8, 1, 1, 255}, {50, 255, 0, 255}, {20, 0, 1, 255}};
  for (const auto& s : steps) {
    psp_store_u16(OBJECT + 194, s.counter);
    psp_store_u8(OBJECT + 225, s.stage);
    run_on(gt::shot_projectile_advance_stage::address);
    EXPECT_EQ(reg(R_V0), s.want) << s.counter;
    EXPECT_EQ(psp_load_u8(OBJECT + 225), s.want_stage) << s.counter;
  }
  EXPECT_EQ(psp_load_u8(OBJECT + 20), 0u);
  psp_store_u16(kind_row(1) + 2, 0xFFFF);
  psp_store_u8(OBJECT + 225, 0);
  run_on(gt::shot_projectile_advance_stage::address);
  EXPECT_EQ(reg(R_V0), 0u);
  EXPECT_EQ(psp_load_u8(OBJECT + 225), 0u);
  // A list of 255 entries below the counter stops at index 255 with 1.
  const u32 long_list = 0x08C71000;
  for (u32 i = 0; i < 256; ++i) psp_store_u8(long_list + i, 1);
  psp_store_u16(kind_row(1) + 2, 4);
  psp_store_u32(0x09C05FC8 + 16, long_list);
  psp_store_u16(OBJECT + 194, 5);
  psp_store_u8(OBJECT + 225, 250);
  run_on(gt::shot_projectile_advance_stage::address);
  EXPECT_EQ(reg(R_V0), 1u);
  EXPECT_EQ(psp_load_u8(OBJECT + 225), 255u);
}

TEST_F(ShotProjectileTest, FlightStepAttachedToAJoint) {
  psp_store_u8(OBJECT + 13, 1);
  // Hit handling 1 keeps the part on its target, and byte 31 is then the frame limit for staying
  // attached.
  psp_store_u8(kind_row(1) + 30, 1);
  psp_store_u8(kind_row(1) + 31, 10);
  psp_store_u8(OBJECT + 138, 1);
  // While attached this halfword is the joint number, whereas a piercing part uses it as a
  // countdown; likewise the vector at +160 is now an offset from the joint and not a velocity.
  psp_store_u16(OBJECT + 196, 6);
  psp_store_float(OBJECT + 160, 1.0f);
  psp_store_float(OBJECT + 164, 2.0f);
  psp_store_float(OBJECT + 168, 3.0f);
  for (u32 i = 0; i < 16; ++i) psp_store_float(JOINT + 4 * i, static_cast<f32>(i + 1));
  psp_store_float(OBJECT + 64, 7.0f);
  const struct {
    // The checks are the frame limit, then the target, which must exist and not be in mode 3, then
    // the actor in the slot named by byte 109, which is asked for only when byte 108 is 1. A
    // counter of 0xFFFF passes as below the limit of 10.
    u32 counter, target, mode, need_actor;
    u32 state;
  } cases[] = {
      {10, TARGET, 1, 0, 0x09C061A0}, {9, 0, 1, 0, 0x09C061B0}, {9, TARGET, 3, 0, 0x09C061B0},
      {9, TARGET, 1, 1, 0x09C061C0},  {9, TARGET, 1, 2, 0},     {0xFFFF, TARGET, 1, 0, 0},
  };
  for (const auto& c : cases) {
    psp_store_u16(OBJECT + 194, c.counter);
    psp_store_u32(OBJECT + 104, c.target);
    psp_store_u8(TARGET + 468, c.mode);
    psp_store_u8(OBJECT + 108, c.need_actor);
    psp_store_u8(OBJECT + 109, 30);
    set_records({0x09C061A0, 0x09C061B0, 0x09C061C0});
    run_on(gt::shot_projectile_flight_step::address);
    EXPECT_EQ(handler(), c.state ? c.state : 1u) << c.counter << " " << c.target;
    EXPECT_EQ(fl(OBJECT + 80), 7.0f);
    EXPECT_EQ(psp_load_u8(OBJECT + 29), 99u);
    if (c.state == 0) {
      EXPECT_EQ(take(), (Events{"joint " + hex(TARGET) + " 6"}));
      // The offset is multiplied by the first three numbers of a matrix row and the joint's
      // position is added: 1 + 4 + 9 + 13 = 27 for x.
      EXPECT_EQ(fl(OBJECT + 64), 1 * 1 + 2 * 2 + 3 * 3 + 13.0f);
      EXPECT_EQ(fl(OBJECT + 68), 5 * 1 + 6 * 2 + 7 * 3 + 14.0f);
      EXPECT_EQ(fl(OBJECT + 72), 9 * 1 + 10 * 2 + 11 * 3 + 15.0f);
      psp_store_float(OBJECT + 64, 7.0f);
    } else {
      EXPECT_TRUE(take().empty());
    }
  }
  // The slot's actor found: attached as usual.
  psp_store_u8(OBJECT + 108, 1);
  psp_store_u8(OBJECT + 109, 2);
  // Places an actor in the entry for slot 2, so the check that failed for slot 30 now passes.
  psp_store_u32(SLOTS + 0x1220 + 8, OWNER);
  psp_store_u16(OBJECT + 194, 0);
  set_records({0x09C061C0});
  run_on(gt::shot_projectile_flight_step::address);
  EXPECT_EQ(handler(), 1u);
  EXPECT_EQ(take(), (Events{"joint " + hex(TARGET) + " 6"}));
}

TEST_F(ShotProjectileTest, FlightStepCountdownAndFreeFlight) {
  psp_store_u8(OBJECT + 13, 1);
  psp_store_u32(OBJECT + 16, OWNER);
  psp_store_u8(kind_row(1) + 30, 2);
  psp_store_u16(kind_row(1) + 2, 0xFFFF);
  psp_store_u16(kind_row(1) + 28, 5);
  psp_store_u8(OBJECT + 138, 1);
  psp_store_u8(OBJECT + 31, 11);
  psp_store_u32(0x09C05D18, 0xD1D1);
  psp_store_u16(OBJECT + 194, 30);  // no sway; integrated
  psp_store_u16(OBJECT + 208, 0);
  const struct {
    // The pause has to run from 1 to 0 to arm the part again; 2 only counts down, and 0 means that
    // no pause is running. With the stage list finished, the pause still ends but the part is not
    // armed.
    u32 countdown, stage;
    bool rearm;
    u32 left;
  } cases[] = {{1, 0, true, 0}, {2, 0, false, 1}, {0, 0, false, 0}, {1, 255, false, 0}};
  for (const auto& c : cases) {
    psp_store_u16(OBJECT + 196, c.countdown);
    psp_store_u8(OBJECT + 225, c.stage);
    psp_store_float(OBJECT + 160, 10.0f);
    psp_store_float(OBJECT + 164, 0.0f);
    psp_store_float(OBJECT + 168, 0.0f);
    psp_store_float(OBJECT + 68, 0.0f);
    psp_store_u32(OBJECT + 56, 0x5656);
    floor = -1.0f;
    run_on(gt::shot_projectile_flight_step::address);
    EXPECT_EQ(psp_load_u32(OBJECT + 56), c.rearm ? 0u : 0x5656u);
    Events want;
    if (c.rearm) want.push_back("load 8c00000 " + hex(OWNER) + " 2 9c05eb8");
    want.push_back("integrate 8c00000");
    want.push_back("probe " + hex(OBJECT + 64));
    EXPECT_EQ(take(), want) << c.countdown;
    EXPECT_EQ(psp_load_u16(OBJECT + 196), c.left);
    // Arming again also slows the part to 0.7 of its speed, 10 to 7.
    EXPECT_EQ(fl(OBJECT + 160), c.rearm ? 7.0f : 10.0f);
    EXPECT_EQ(psp_load_u32(OBJECT + 52), c.rearm ? 0xD1D1u : 0u);
    // Cleared so that the next case does not see the word stored by this one.
    psp_store_u32(OBJECT + 52, 0);
  }
  // Free flight: moved without acceleration before the kind's frame count; on the floor the
  // floor state (a position exactly at the floor counts).
  psp_store_u8(OBJECT + 138, 0);
  psp_store_u16(OBJECT + 194, 4);
  psp_store_float(OBJECT + 68, -1.0f);
  set_records({0x09C061D0});
  run_on(gt::shot_projectile_flight_step::address);
  const Events got = take();
  EXPECT_EQ(got.back(), "probe " + hex(OBJECT + 64));
  EXPECT_EQ(got[got.size() - 2], "move 8c00000");
  EXPECT_EQ(handler(), 0x09C061D0u);
  EXPECT_EQ(psp_load_u8(OBJECT + 29), 0u);
}

// A flight step that runs the stage list out starts the end count again.
TEST_F(ShotProjectileTest, FlightStepAtTheListsEndRestartsTheEndCount) {
  const u32 list = 0x08C70000;
  psp_store_u8(OBJECT + 13, 1);
  psp_store_u16(kind_row(1) + 2, 3);
  psp_store_u16(kind_row(1) + 28, 5);
  psp_store_u32(0x09C05FC8 + 12, list);
  psp_store_u8(list, 3);
  psp_store_u8(list + 1, 7);
  psp_store_u8(list + 2, 0xFF);
  psp_store_u8(OBJECT + 138, 0);
  psp_store_u16(OBJECT + 194, 30);  // no sway; past stage 1's 7
  psp_store_u8(OBJECT + 225, 1);
  // At 3 the next frame in the flight state would reach 4 and end the flight; the restart at 0
  // gives the part its full count.
  psp_store_u8(OBJECT + 238, 3);
  psp_store_float(OBJECT + 68, 0.0f);
  floor = -1.0f;
  run_on(gt::shot_projectile_flight_step::address);
  take();
  EXPECT_EQ(psp_load_u8(OBJECT + 225), 255u);
  EXPECT_EQ(psp_load_u8(OBJECT + 238), 0u);
}

// The sway and rise from the seeded noise: seed 0 and counter 0 give q1 = 0 (< 8192), q2 = 0
// (signed unpack -0.512), q3 = 0 (unsigned unpack 0): a lateral push of -0.512 x the sway along
// x for a level flight, and no rise.
TEST_F(ShotProjectileTest, FlightStepSwayBySkill) {
  psp_store_u8(OBJECT + 13, 1);
  psp_store_u16(kind_row(1) + 2, 0xFFFF);
  psp_store_u16(kind_row(1) + 28, 100);
  // The kind's factor of 2 and the level's 5 make a sway of 10, so -0.512 gives -5.12. Skill 0x02
  // multiplies that by 4 and 0x04 by 0.2; with both set, 0x02 decides. From frame 20 on there is
  // no sway.
  psp_store_float(kind_row(1) + 24, 2.0f);
  psp_store_float(LEVEL_ROWS + 20, 5.0f);
  const struct {
    u32 skills, counter;
    f32 push;
  } cases[] = {{0, 0, -5.12f}, {2, 0, -20.48f}, {4, 0, -1.024f}, {6, 0, -20.48f}, {0, 20, 0.0f}, {0, 19, 0.0f}};  // counter 19: q1 = 51855
  for (const auto& c : cases) {
    psp_store_u16(OBJECT + 242, c.skills);
    psp_store_u16(OBJECT + 194, c.counter);
    psp_store_u16(OBJECT + 208, 0);
    psp_store_float(OBJECT + 160, 0.0f);
    psp_store_float(OBJECT + 168, 1.0f);
    psp_store_float(OBJECT + 68, 5.0f);
    run_on(gt::shot_projectile_flight_step::address);
    take();
    EXPECT_NEAR(fl(OBJECT + 160), c.push, 1e-4f) << c.skills << " " << c.counter;
    EXPECT_EQ(fl(OBJECT + 164), 0.0f);
  }
  // Seed 0x2010, counter 0: q1 = 4104 (sway), q2 = 0x2010 >> 4 = 513, its low 6 bits 1: -0.496;
  // q3 = 0x2010 >> 2 with no rise factors: no rise.
  psp_store_u16(OBJECT + 242, 0);
  psp_store_u16(OBJECT + 208, 0x2010);
  psp_store_u16(OBJECT + 194, 0);
  psp_store_float(OBJECT + 160, 0.0f);
  run_on(gt::shot_projectile_flight_step::address);
  take();
  EXPECT_NEAR(fl(OBJECT + 160), -0.496f * 10.0f, 1e-4f);
  EXPECT_EQ(fl(OBJECT + 164), 0.0f);
  // With rise factors the rise goes with the horizontal speed: none at a standstill.
  psp_store_float(kind_row(1) + 20, 2.0f);
  psp_store_float(LEVEL_ROWS + 16, 1.0f);
  psp_store_u16(OBJECT + 194, 0);
  psp_store_float(OBJECT + 160, 0.0f);
  psp_store_float(OBJECT + 168, 0.0f);
  run_on(gt::shot_projectile_flight_step::address);
  take();
  EXPECT_EQ(fl(OBJECT + 164), 0.0f);
  psp_store_float(kind_row(1) + 20, 0.0f);
  psp_store_float(LEVEL_ROWS + 16, 0.0f);
  psp_store_float(OBJECT + 168, 1.0f);
  // A first noise value of 8192 or more: no sway (seed 16384, counter 0: q1 = 8192).
  psp_store_u16(OBJECT + 208, 16384);
  psp_store_u16(OBJECT + 194, 0);
  psp_store_float(OBJECT + 160, 0.0f);
  run_on(gt::shot_projectile_flight_step::address);
  take();
  EXPECT_EQ(fl(OBJECT + 160), 0.0f);
}

TEST_F(ShotProjectileTest, FallAndSpinFallSteps) {
  psp_store_float(OBJECT + 64, 3.0f);
  const struct {
    // The fall uses the plain move for its first 20 frames and integrates from counter 20 on.
    // Landing includes the exact floor height, as in the last row.
    u32 counter;
    f32 y, floor_y;
    const char* step;
    bool landed;
  } falls[] = {{19, 5.0f, 4.0f, "move", false}, {20, 5.0f, 4.0f, "integrate", false}, {3, 4.0f, 4.0f, "move", true}};
  for (const auto& f : falls) {
    psp_store_u16(OBJECT + 194, f.counter);
    psp_store_float(OBJECT + 68, f.y);
    floor = f.floor_y;
    psp_store_u8(OBJECT + 29, 5);
    set_records({0x09C061E0});
    run_on(gt::shot_projectile_fall_step::address);
    EXPECT_EQ(take(), (Events{std::string(f.step) + " 8c00000", "probe " + hex(OBJECT + 64)}));
    EXPECT_EQ(fl(OBJECT + 80), 3.0f);
    EXPECT_EQ(psp_load_u8(OBJECT + 29), f.landed ? 0u : 99u);
    EXPECT_EQ(handler(), f.landed ? 0x09C061E0u : 1u);
  }
  psp_store_u16(OBJECT + 194, 0);
  psp_store_u32(OBJECT + 144, 0);
  for (u32 call = 1; call <= 22; ++call) {
    // Set before every call to show that the spin fall clears it each time, also after it is done.
    psp_store_u8(OBJECT + 20, 1);
    reg(R_A0) = OBJECT;
    reg(R_A1) = OBJECT + 224;
    run(gt::shot_projectile_spin_fall_step::address);
    EXPECT_EQ(reg(R_V0), call <= 20 ? 0u : 1u) << call;
    EXPECT_EQ(psp_load_u8(OBJECT + 20), 0u);
    EXPECT_EQ(psp_load_u8(OBJECT + 224), 1u);
    EXPECT_EQ(take(), call <= 20 ? Events{"integrate 8c00000"} : Events{}) << call;
  }
  // Each of the 20 moving calls turns the pitch back by 1024 units, 112.5 degrees in all. The word
  // is kept as a signed number and is not cut to 16 bits, and the two calls after the end add
  // nothing.
  EXPECT_EQ(psp_load_u32(OBJECT + 144), static_cast<u32>(-20 * 1024));
}

// ---- drawing ----

TEST_F(ShotProjectileTest, DrawAlongTheVelocity) {
  const u32 model = OBJECTS + 0x19040;
  fake_fn(eb::world_matrix_translate_load::address, [this] {
    std::string e = "world " + hex(reg(R_A1));
    // The matrix is logged in rounded thousandths, so small float errors and a negative zero do
    // not upset the comparison.
    for (u32 i = 0; i < 16; ++i) e += " " + std::to_string(static_cast<int>(std::lround(psp_load_float(reg(R_A0) + 4 * i) * 1000)));
    log(e);
  });
  logged(eb::model_part_alpha_set::address, "alpha", {R_A0, R_A1, R_A2});
  logged(eb::model_draw::address, "draw", {R_A0, R_A1, R_A2, R_A3});
  // The position is taken from the slot, not from the object, whose own position is left at 0
  // here.
  psp_store_float(SLOT + 32, 1.0f);
  psp_store_float(SLOT + 36, 2.0f);
  psp_store_float(SLOT + 40, 3.0f);
  const std::string tail_alpha = "alpha " + hex(model) + " 95 ff";
  const std::string tail_draw = "draw " + hex(model) + " 0 " + hex(OBJECTS + 0x19460) + " 95";
  // Velocity (1, 0, 0): yaw a quarter turn, no pitch.
  psp_store_float(OBJECT + 160, 1.0f);
  reg(R_A0) = OBJECT;
  reg(R_A1) = SLOT;
  run(gt::shot_projectile_draw::address);
  // The third row of the matrix is the direction of flight, here +x, so the model's z axis points
  // along the velocity; the last row is the slot's position.
  EXPECT_EQ(take(), (Events{"world " + hex(model + 16) + " 0 0 -1000 0 0 1000 0 0 1000 0 0 0 1000 2000 3000 1000",
                            tail_alpha, tail_draw}));
  // Straight up: pitch pi/2 (about X by -pi/2).
  psp_store_float(OBJECT + 160, 0.0f);
  psp_store_float(OBJECT + 164, 5.0f);
  reg(R_A0) = OBJECT;
  reg(R_A1) = SLOT;
  run(gt::shot_projectile_draw::address);
  EXPECT_EQ(take(), (Events{"world " + hex(model + 16) + " 1000 0 0 0 0 0 -1000 0 0 1000 0 0 1000 2000 3000 1000",
                            tail_alpha, tail_draw}));
  // The spin-fall form takes the angle words: yaw a half turn.
  psp_store_u8(OBJECT + 224, 1);
  psp_store_u32(OBJECT + 144, 0);
  psp_store_u32(OBJECT + 148, 0x8000);
  reg(R_A0) = OBJECT;
  reg(R_A1) = SLOT;
  run(gt::shot_projectile_draw::address);
  EXPECT_EQ(take(), (Events{"world " + hex(model + 16) + " -1000 0 0 0 0 1000 0 0 0 0 -1000 0 1000 2000 3000 1000",
                            tail_alpha, tail_draw}));
  // Another area: nothing.
  psp_store_u16(OBJECT + 24, AREA + 1);
  reg(R_A0) = OBJECT;
  reg(R_A1) = SLOT;
  run(gt::shot_projectile_draw::address);
  EXPECT_TRUE(take().empty());
}

}  // namespace
