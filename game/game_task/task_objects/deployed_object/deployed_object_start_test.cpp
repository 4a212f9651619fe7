#include <array>

#include "game/game_task/task_objects/deployed_object/deployed_object.h"
#include "game/game_task/task_objects/task_objects_test_fixture.h"
#include "kit_gen/game_sub.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/task_object.h"
#include "game_records/game_task/globals.h"
#include "game_records/game_task/task_object_manager.h"

namespace gt = game::game_task;
namespace eb = game::eboot;
namespace gs = game::game_sub;

namespace {

constexpr u32 OBJ = TASK_OBJECT_MANAGER_INSTANCE + 0x400;
constexpr u32 OWNER = 0x08A40000;
constexpr u32 ROWS = 0x08A4A000;
// The categories of these kinds come from the bytes stored in SetUp, but two numbers matter to the
// code itself: 13 is one of the light kinds, and 22 is the fused kind that takes a pair of entries
// instead of the effect.
constexpr u32 THROWN = 3, LIGHT = 13, FUSED = 9, PAIR = 22, LAUNCHED = 7;

// The start copies a record only when its three words are not all zero, so a non-zero w2 both
// makes the record count as set and marks which one was copied.
void set_record(u32 at, u32 w2) {
  psp_store_u32(at, 0);
  psp_store_u32(at + 4, 0);
  psp_store_u32(at + 8, w2);
}

}  // namespace

// Guest memory and replaced calls shared by the tests. The replaced list queries search skills and
// saved at the moment of the call, so a test may change either between two runs without repeating
// SetUp.
class DeployedStartTest : public TaskObjectsTest {
 protected:
  std::vector<u32> skills, saved;
  u32 slot36 = 0;
  // The effects spawned: a1-a3, t0, and 1 when the position (a0) is a copy, not the object's own.
  std::vector<std::array<u32, 5>> effects() const {
    std::vector<std::array<u32, 5>> out;
    for (const guest_call& c : calls_of(gs::spawn_class10_at_position::address)) {
      out.push_back({c.arg(1), c.arg(2), c.arg(3), c.arg(4), c.arg(0) != OBJ + 64 ? 1u : 0u});
    }
    return out;
  }
  void SetUp() override {
    TaskObjectsTest::SetUp();
    // Categories 1 and 2 select the fused and launched set-ups; the 0 used here falls through to
    // the thrown one.
    psp_store_u8(DEPLOYED_CATEGORIES + THROWN, 0);
    psp_store_u8(DEPLOYED_CATEGORIES + LIGHT, 0);
    psp_store_u8(DEPLOYED_CATEGORIES + FUSED, 1);
    psp_store_u8(DEPLOYED_CATEGORIES + PAIR, 1);
    psp_store_u8(DEPLOYED_CATEGORIES + LAUNCHED, 2);
    psp_store_u32(0x09BFDEE8, ROWS);
    for (u32 kind = 0; kind < 32; ++kind) {
      psp_store_u8(0x09BFDEF0 + kind, kind);  // row k for kind k
      // The thrown set-up clears the row phase when this byte is 0, so THROWN keeps its phase and
      // LIGHT loses it.
      psp_store_u8(0x09BFDF10 + kind, kind == THROWN ? 1 : 0);
      psp_store_u8(ROWS + 24 * kind, 4);        // a delay
      psp_store_u8(ROWS + 24 * kind + 2, 130);  // power
      // Index 2 selects the shape word at 4 x 2 = 8 bytes into the shape table, which is where
      // 0x5E1F is stored below.
      psp_store_u8(ROWS + 24 * kind + 10, 2);   // shape index
      psp_store_u8(ROWS + 24 * kind + 14, 200);  // element value
      psp_store_u8(ROWS + 24 * kind + 21, 255);
    }
    psp_store_u32(0x09BFDD88 + 8, 0x5E1F);
    // Launch rows: {forward, upward} per mode.
    for (u32 m = 0; m < 3; ++m) {
      // Three tables of three 8-byte rows lie back to back: motion 417, the ordinary throw, then
      // the light kinds. The hundreds of the forward speed tell the table and the units tell the
      // mode, so 202 is the ordinary throw in mode 2. A mode of 3 would read into the next table.
      psp_store_float(0x09BFE048 + 8 * m, 100.0f + m);
      psp_store_float(0x09BFE048 + 8 * m + 4, 1.0f);
      psp_store_float(0x09BFE060 + 8 * m, 200.0f + m);
      psp_store_float(0x09BFE060 + 8 * m + 4, 2.0f);
      psp_store_float(0x09BFE078 + 8 * m, 300.0f + m);
      psp_store_float(0x09BFE078 + 8 * m + 4, 3.0f);
    }
    // The launch scales this axis by the forward speed and the other two rows by zero, so the
    // whole forward speed lands in z and x stays 0.
    psp_store_float(OWNER + 48, 0.0f);  // facing +z
    psp_store_float(OWNER + 52, 0.0f);
    psp_store_float(OWNER + 56, 1.0f);
    // The owner and the game state share area 12, which lets a fused charge in that area spawn its
    // effect.
    psp_store_u16(OWNER + 666, 12);
    psp_store_u16(GAME_STATE + GAME_STATE_AREA_ID, 12);
    fake_fn(eb::game_state_next_object_id::address, [this] { reg(R_V0) = 3; });
    // The set-ups compare the answer with exactly 1, so the replacement returns 1 or 0 and not
    // just any non-zero value.
    fake_fn(eb::player_skill_list_contains::address, [this] {
      EXPECT_EQ(reg(R_A0), OWNER);
      reg(R_V0) = std::find(skills.begin(), skills.end(), reg(R_A1)) != skills.end() ? 1 : 0;
    });
    fake_fn(eb::player_save_list_contains::address, [this] {
      reg(R_V0) = std::find(saved.begin(), saved.end(), reg(R_A1)) != saved.end() ? 1 : 0;
    });
    fake_logged(gs::spawn_class10_at_position::address, "spawn10", [this] {
      EXPECT_EQ(psp_load_float(reg(R_A0) + 4), 41.0f);
      EXPECT_EQ(guest_regs.f[12], 1.0f);
    });
    // The start calls through the object's table at slot 36, so the table needs a callable address
    // there; the replacement just counts the calls.
    constexpr u32 TABLE = 0x08A70000;
    psp_store_u32(TABLE + TASK_OBJECT_VIRTUAL_SLOT36, 0x08A71000);
    fake_fn(0x08A71000, [this] { ++slot36; });
    // In order: the draw record of the first entry, the first state, and the draw record of the
    // pair's entries.
    set_record(0x09BFE028, 0xD1);
    set_record(0x09BFE038, 0x51);
    set_record(0x09BFE090, 0xD2);
  }
  // Prepares OBJ as the factory would hand it over; mode goes into the byte that the thrown set-up
  // uses as its launch row index and then clears.
  void make(u32 kind, u32 mode) {
    // What the start sets shows over a filled object; the factory's zeros it reads stay.
    pattern_fill(OBJ, 256);
    for (const u32 field : {TASK_OBJECT_STATUS_FLAGS, TASK_OBJECT_SERIAL, TASK_OBJECT_DRAW_ENTRY}) psp_store_u32(OBJ + field, 0);
    psp_store_u32(OBJ, 0x08A70000);
    psp_store_u8(OBJ + TASK_OBJECT_KIND, kind);
    psp_store_u8(OBJ + TASK_OBJECT_STATE_BYTE3, mode);
    psp_store_u32(OBJ + TASK_OBJECT_OWNER, OWNER);
    psp_store_u16(OBJ + TASK_OBJECT_AREA_ID, 12);
    psp_store_float(OBJ + 64, 10.0f);
    psp_store_float(OBJ + 68, 41.0f);
    psp_store_float(OBJ + 72, 30.0f);
    // A non-zero fourth word shows that position copies take four words, not three.
    psp_store_float(OBJ + 76, 1.0f);
  }
  void start() {
    slot36 = 0;
    reg(R_A0) = OBJ;
    run(gt::deployed_object_start::address);
  }
  // Address of the manager's draw entry i, at 64 bytes per entry; with none in use, the tests
  // expect entries to be handed out from 0 upwards.
  u32 slot(u32 i) { return TASK_OBJECT_MANAGER_INSTANCE + TASK_OBJECT_MANAGER_SLOTS + 64 * i; }
};

TEST_F(DeployedStartTest, StartTakesADrawEntrySerialAndState) {
  make(LAUNCHED, 0);
  psp_store_u8(OBJ + TASK_OBJECT_STATE_BYTE3, 3);  // cleared by the launched set-up
  start();
  EXPECT_EQ(psp_load_u32(OBJ + TASK_OBJECT_DRAW_ENTRY), slot(0));
  EXPECT_EQ(psp_load_u32(slot(0) + TASK_SLOT_TARGET), OBJ);
  EXPECT_EQ(psp_load_u32(slot(0) + TASK_SLOT_DRAW_RECORD + 8), 0xD1u);
  EXPECT_EQ(psp_load_float(OBJ + 80 + 4), 41.0f);
  EXPECT_EQ(psp_load_float(OBJ + 80 + 12), 1.0f);
  EXPECT_EQ(psp_load_u8(OBJ + TASK_OBJECT_SERIAL), 1u);
  EXPECT_EQ(slot36, 1u);
  EXPECT_EQ(psp_load_u32(OBJ + TASK_OBJECT_STATE + 8), 0x51u);
  // Launched: the row loaded and its timer off, the shape word, no pulse span.
  EXPECT_EQ(psp_load_u8(OBJ + TASK_OBJECT_ROW_PHASE), 0u);
  EXPECT_EQ(psp_load_u8(OBJ + TASK_OBJECT_POWER), 130u);
  EXPECT_EQ(psp_load_u32(OBJ + 52), 0x5E1Fu);
  EXPECT_EQ(psp_load_u16(OBJ + DEPLOYED_OBJECT_PULSE_SPAN), 0u);
  EXPECT_EQ(psp_load_u32(OBJ + TASK_OBJECT_WORD_56), 0u);
  EXPECT_EQ(psp_load_u8(OBJ + TASK_OBJECT_STATE_BYTE2), 0u);  // no skill 69
  EXPECT_EQ(psp_load_u8(OBJ + TASK_OBJECT_STATE_BYTE3), 0u);
}

TEST_F(DeployedStartTest, NoFreeDrawEntryFinishesTheObject) {
  // With all 96 entries marked used the allocation yields 0, and the start leaves before the
  // serial, the virtual call and the first state.
  for (u32 i = 0; i < 96; ++i) psp_store_u8(TASK_OBJECT_MANAGER_INSTANCE + TASK_OBJECT_MANAGER_SLOT_USED + i, 1);
  make(LAUNCHED, 0);
  // The old state is non-zero so that its clearing shows; the null member pointer's last word is
  // zeroed to give the expected result.
  set_record(OBJ + TASK_OBJECT_STATE, 0x77);
  psp_store_u32(NULL_MEMBER_POINTER + 8, 0);
  start();
  EXPECT_EQ(psp_load_u32(OBJ + TASK_OBJECT_DRAW_ENTRY), 0u);
  EXPECT_EQ(psp_load_u32(OBJ + TASK_OBJECT_STATE + 8), 0u);
  EXPECT_EQ(slot36, 0u);
  EXPECT_EQ(psp_load_u8(OBJ + TASK_OBJECT_SERIAL), 0u);
}

TEST_F(DeployedStartTest, ThrownLaunchFollowsTheModeAndSkills) {
  struct Case {
    u32 kind, mode, motion;
    std::vector<u32> skills, saved;
    f32 vx, vy, vz, gravity;
    u32 marks, element, power;
  };
  // Velocities are twice the row's: mode 2 of the ordinary table gives 2 x 202 = 404. The light
  // kind keeps its own table even with motion 417. The element value is truncated after each
  // boost, so 200 becomes 225, then 253.125 is stored as 253. Marks are 2 for the far throw and 4
  // for either boost.
  const Case CASES[] = {
      {THROWN, 2, 0, {}, {}, 0.0f, 4.0f, 404.0f, -0.8f, 0, 200, 130},
      {THROWN, 0, 417, {}, {}, 0.0f, 2.0f, 200.0f, -0.8f, 0, 200, 130},
      {LIGHT, 1, 417, {46}, {}, 0.0f, 6.0f, 903.0f, -0.04f, 2, 200, 130},  // 2 x 301 x 1.5
      {THROWN, 0, 0, {67}, {9}, 0.0f, 4.0f, 400.0f, -0.8f, 4, 253, 130},   // 200 x 1.125 x 1.125
      {THROWN, 0, 0, {}, {25}, 0.0f, 4.0f, 400.0f, -0.8f, 0, 200, 4},     // 260 as a byte
      {THROWN, 0, 0, {67}, {}, 0.0f, 4.0f, 400.0f, -0.8f, 4, 225, 130},    // each boost alone
      {THROWN, 0, 0, {}, {9}, 0.0f, 4.0f, 400.0f, -0.8f, 4, 225, 130},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(testing::Message() << c.kind << " " << c.mode);
    skills = c.skills;
    saved = c.saved;
    psp_store_u16(OWNER + 804, c.motion);
    make(c.kind, c.mode);
    // Differs from the owner's area, so the check for 12 below proves that the set-up copied it.
    psp_store_u16(OBJ + TASK_OBJECT_AREA_ID, 0x99);
    reg(R_A0) = OBJ;
    run(gt::deployed_object_setup_thrown::address);
    EXPECT_EQ(psp_load_float(OBJ + 160), c.vx);
    EXPECT_EQ(psp_load_float(OBJ + 164), c.vy);
    EXPECT_EQ(psp_load_float(OBJ + 168), c.vz);
    EXPECT_EQ(psp_load_float(OBJ + 180), c.gravity);
    EXPECT_EQ(psp_load_u8(OBJ + TASK_OBJECT_STATE_BYTE2), c.marks);
    EXPECT_EQ(psp_load_u8(OBJ + TASK_OBJECT_ELEMENT_VALUE), c.element);
    EXPECT_EQ(psp_load_u8(OBJ + TASK_OBJECT_POWER), c.power);
    EXPECT_EQ(psp_load_u8(OBJ + TASK_OBJECT_STATE_BYTE3), 0u);
    EXPECT_EQ(psp_load_u32(OBJ + 52), 0x5E1Fu);
    EXPECT_EQ(psp_load_u32(OBJ + TASK_OBJECT_WORD_56), 0u);
    EXPECT_EQ(psp_load_u16(OBJ + TASK_OBJECT_AREA_ID), 12u);  // the owner's
    EXPECT_EQ(psp_load_float(OBJ + 176), 0.0f);
    EXPECT_EQ(psp_load_float(OBJ + 184), 0.0f);
    EXPECT_EQ(psp_load_u8(OBJ + TASK_OBJECT_ROW_PHASE), c.kind == THROWN ? 1u : 0u);  // by the kind table
  }
  skills = {67};
  saved = {9};
  // 230 x 1.125 = 258.75 exceeds a byte and is held at 255, and the second boost is held there
  // too; without the limit, the first store would wrap to 2.
  psp_store_u8(ROWS + 24 * THROWN + 14, 230);
  make(THROWN, 0);
  reg(R_A0) = OBJ;
  run(gt::deployed_object_setup_thrown::address);
  EXPECT_EQ(psp_load_u8(OBJ + TASK_OBJECT_ELEMENT_VALUE), 255u);
}

TEST_F(DeployedStartTest, ThrownStatusBitsByKind) {
  // Covers each non-zero pattern and two kinds that get no bits; make zeroes the flags first, so
  // the field shows just what the set-up added.
  const u32 CASES[][2] = {{6, 0x1000}, {21, 0x1000}, {8, 0x1010}, {18, 0x400}, {3, 0}, {11, 0}};
  for (const auto& c : CASES) {
    make(c[0], 0);
    reg(R_A0) = OBJ;
    run(gt::deployed_object_setup_thrown::address);
    EXPECT_EQ(psp_load_u16(OBJ + TASK_OBJECT_STATUS_FLAGS), c[1]) << c[0];
  }
}

TEST_F(DeployedStartTest, FusedChargesMakeTheirEffectOrTheirPair) {
  skills = {69};
  make(FUSED, 3);
  reg(R_A0) = OBJ;
  run(gt::deployed_object_setup_fused::address);
  EXPECT_EQ(psp_load_u8(OBJ + TASK_OBJECT_STATE_BYTE2), 1u);
  EXPECT_EQ(psp_load_u8(OBJ + TASK_OBJECT_STATE_BYTE3), 0u);
  EXPECT_EQ(psp_load_u16(OBJ + DEPLOYED_OBJECT_PULSE_SPAN), 75u);
  EXPECT_EQ(psp_load_u32(OBJ + TASK_OBJECT_WORD_56), 0u);
  EXPECT_EQ(psp_load_u32(OBJ + 52), 0u);
  EXPECT_EQ(psp_load_u8(OBJ + TASK_OBJECT_ROW_PHASE), 0u);
  EXPECT_EQ(effects(), (std::vector<std::array<u32, 5>>{{13, 75, 10, 1, 1}}));  // at a copy of the position
  // Area 13 is not the current one, so no effect is spawned. The call log keeps growing across
  // runs, which is why the count must stay at 1 here and after the pair.
  psp_store_u16(OBJ + TASK_OBJECT_AREA_ID, 13);
  skills.clear();
  reg(R_A0) = OBJ;
  run(gt::deployed_object_setup_fused::address);
  EXPECT_EQ(effects().size(), 1u);
  EXPECT_EQ(psp_load_u8(OBJ + TASK_OBJECT_STATE_BYTE2), 0u);
  // Kind 22: the pair of entries, 5.0 and 1060.0 above the charge, and no effect.
  make(PAIR, 0);
  // Fills both 16-bit counters of record 0 with 5, so the zero read at record + 8 shows that they
  // were reset.
  psp_store_u32(OBJ + 232, 0x00050005);
  reg(R_A0) = OBJ;
  run(gt::deployed_object_setup_fused::address);
  EXPECT_EQ(effects().size(), 1u);
  EXPECT_EQ(psp_load_u16(OBJ + TASK_OBJECT_FRAME_COUNTER), 30u);
  for (u32 i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    const u32 record = OBJ + 224 + 16 * i;
    EXPECT_EQ(psp_load_u16(record), i);
    EXPECT_EQ(psp_load_u32(record + 4), slot(i));
    EXPECT_EQ(psp_load_u32(record + 8), 0u);
    EXPECT_EQ(psp_load_u16(record + 12), 0u);
    EXPECT_EQ(psp_load_u32(slot(i) + 16), i);
    EXPECT_EQ(psp_load_u32(slot(i) + TASK_SLOT_TARGET), OBJ);
    EXPECT_EQ(psp_load_u32(slot(i) + TASK_SLOT_DRAW_RECORD + 8), 0xD2u);
    EXPECT_EQ(psp_load_float(slot(i) + 32), 10.0f);
    // From the charge's height of 41.0 the entries land at 46.0 and 1101.0.
    EXPECT_EQ(psp_load_float(slot(i) + 36), 41.0f + (i == 0 ? 5.0f : 1060.0f));
    EXPECT_EQ(psp_load_float(slot(i) + 44), 1.0f);
  }
}

TEST_F(DeployedStartTest, APairWithOneFreeEntryKeepsTheOtherRecordEmpty) {
  // Leaves entry 0 as the sole free one, so the second pass gets none. Record 1 must still hold
  // its number and a zero entry: the destructor gives back whatever non-zero entry it finds in a
  // record.
  for (u32 i = 1; i < 96; ++i) psp_store_u8(TASK_OBJECT_MANAGER_INSTANCE + TASK_OBJECT_MANAGER_SLOT_USED + i, 1);
  make(PAIR, 0);
  reg(R_A0) = OBJ;
  run(gt::deployed_object_take_entry_pair::address);
  EXPECT_EQ(psp_load_u32(OBJ + 228), slot(0));
  EXPECT_EQ(psp_load_u32(OBJ + 244), 0u);
  EXPECT_EQ(psp_load_u16(OBJ + 240), 1u);
}
