// The actor particle effect's update: the dispatch and exits, and each kind's movement,
// keyframes, relaunches, sounds and end.
#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <string>
#include <vector>

#include "game/game_sub/managed_objects/managed_objects_test_fixture.h"
#include "kit_gen/game_task.h"
#include "game_records/game_sub/globals.h"

namespace {

namespace gs = game::game_sub;
namespace eb = game::eboot;
namespace gt = game::game_task;

// Drives one object's update over guest memory laid out by hand, with the functions it calls
// replaced by fakes that check their first argument, log the call or return chosen values. A test
// sets the object's counter, records and tables, queues the random draws, and calls update() with
// the address of the case to run. It then compares the guest memory, the order of the draws and
// the logged sounds and tables. Guest memory and the logs last for the whole test, so a loop has
// to put back whatever an earlier pass changed before it checks again.
constexpr u32 OBJECT = 0x08D00000, OWNER = 0x08E00000, JOINT14 = 0x08E10000, JOINT31 = 0x08E20000;
constexpr u32 SLOTS = 0x08D80000, STATE = 0x08A80000;
constexpr u32 KIND = 4;

// Eleven records fill offsets 176 to 703 (176 + 48 x 11 = 704), so the byte fields from 704 on,
// with the record count at 707, begin right after the last one.
u32 record(u32 i) { return OBJECT + 176 + 48 * i; }
// Slots lie outside the object; a record reaches its slot through the pointer at +16, and the slot
// keeps its flags at +4 and its position at +16.
u32 slot(u32 i) { return SLOTS + 48 * i; }
f32 ld(u32 a) { return psp_load_float(a); }
void st(u32 a, f32 v) { psp_store_float(a, v); }
// Frames and speeds are signed bytes: 0xFD reads back as -3, which an unsigned load would turn
// into 253.
s32 sb(u32 a) { return static_cast<int8_t>(psp_load_u8(a)); }

// The arguments of one sound request after the owner, in register order; stack is the word at the
// stack pointer, the argument that follows t3.
struct Sound {
  u32 id, a2, a3, t0, t1, t2, t3, stack;
};

class Class1fUpdateTest : public ManagedObjectsTest {
 protected:
  void SetUp() override {
    ManagedObjectsTest::SetUp();
    // These two words hold the pointers that the update must pass on: the random16 fake expects
    // the first as its argument, both key fakes the second.
    psp_store_u32(0x08A631A0, 0x08B00000);
    psp_store_u32(0x089CC438, STATE);
    psp_store_u32(OBJECT + 12, OWNER);
    psp_store_u32(OBJECT + 72, 1);
    // update() writes its case address into the jump table entry of this kind, so one kind number
    // is enough to reach every case tested through it.
    psp_store_u8(OBJECT + 36, KIND);
    // The object's matrix: W(x, y, z) = (-z, y, 2x), translation (100, 200, 300).
    const f32 m14[16] = {0, 0, 2, 0, 0, 1, 0, 0, -1, 0, 0, 0, 100, 200, 300, 1};
    // Joint 31 has unturned rows and its own translation, so a position shows which joint was
    // used; joint 14 shares the object's matrix.
    const f32 m31[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, -50, -60, -70, 1};
    for (u32 k = 0; k < 16; ++k) {
      st(OBJECT + 96 + 4 * k, m14[k]);
      st(JOINT14 + 4 * k, m14[k]);
      st(JOINT31 + 4 * k, m31[k]);
    }
    // The object's own position differs on each axis, so an offset added to the wrong component
    // shows up in the result.
    st(OBJECT + 16, 1.0f);
    st(OBJECT + 20, 2.0f);
    st(OBJECT + 24, 3.0f);
    // Each handler is put under the low half of its address, so the state word after an end tells
    // which one was chosen, 0x67D8 for instance.
    for (u32 h = 0x09CF67D8; h <= 0x09CF6838; h += 16) put_handler(h, h & 0xFFFF);
    // Any joint number but 31 gets joint 14's matrix, so a wrong number shows in the joints list
    // rather than in the position.
    fake_fn(eb::actor_joint_plus208::address, [this] {
      EXPECT_EQ(reg(R_A0), OWNER);
      joints.push_back(reg(R_A1));
      reg(R_V0) = reg(R_A1) == 31 ? JOINT31 : JOINT14;
    });
    fake_fn(eb::random16::address, [this] {
      EXPECT_EQ(reg(R_A0), 0x08B00000u);
      EXPECT_EQ(reg(R_A1), 1u);
      draws += 'r';
      reg(R_V0) = next(r16);
    });
    // Queued values are thousandths: 250 gives 0.25, and an empty queue gives 0.
    fake_fn(eb::random_unit_float::address, [this] {
      draws += 'U';
      guest_regs.f[0] = static_cast<f32>(next(us)) / 1000.0f;
    });
    // Queued values are offset by 1000: 1500 gives 0.5, 1000 gives 0 and 500 gives -0.5. An empty
    // queue therefore gives -1, not 0.
    fake_fn(eb::random_signed_float::address, [this] {
      draws += 'S';
      guest_regs.f[0] = (static_cast<f32>(next(ss)) - 1000.0f) / 1000.0f;
    });
    // Size keys: (t, 2t, 3t) plus the table's low byte; colour keys: the table's low half and
    // the frame.
    fake_fn(eb::key_lerp_vec3::address, [this] {
      EXPECT_EQ(reg(R_A0), STATE);
      const f32 t = guest_regs.f[12], b = static_cast<f32>(reg(R_A1) & 0xFF);
      // The table byte goes into the first component alone, so +32 identifies the table while +36
      // stays a plain multiple of the time.
      st(reg(R_A2), t + b);
      st(reg(R_A2) + 4, 2.0f * t);
      // This write lands on the record's +40, which also holds its travel or marker; the tests can
      // thus tell whether the update puts that value back after the keys.
      st(reg(R_A2) + 8, 3.0f * t);
      size_tables.push_back(reg(R_A1));
    });
    fake_fn(eb::key_lerp_rgba::address, [this] {
      EXPECT_EQ(reg(R_A0), STATE);
      // The shift drops the table's high half: table 0x09CF6160 at frame 5 gives 0x61600005.
      psp_store_u32(reg(R_A3), (reg(R_A1) << 16) | (reg(R_A2) & 0xFFFF));
      colour_tables.push_back(reg(R_A1));
    });
    fake_fn(eb::object_sound_flags::address, [] {
      EXPECT_EQ(guest_regs.r[R_A0], OWNER);
      // An arbitrary value that the sound tests expect to find again in a3.
      guest_regs.r[R_V0] = 0x77;
    });
    fake_fn(eb::object_sound_request_at::address, [this] {
      EXPECT_EQ(reg(R_A0), OWNER);
      sounds.push_back({reg(R_A1), reg(R_A2), reg(R_A3), reg(R_T0), reg(R_T1), reg(R_T2), reg(R_T3),
                        psp_load_u32(reg(R_SP))});
    });
    // Both sound calls log into the same list; this one reads no argument past t2, so the last two
    // fields are filled with 0.
    fake_fn(gt::actor_request_sound::address, [this] {
      EXPECT_EQ(reg(R_A0), OWNER);
      sounds.push_back({reg(R_A1), reg(R_A2), reg(R_A3), reg(R_T0), reg(R_T1), reg(R_T2), 0, 0});
    });
    fake_fn(gs::entity_sound_bank_command::address, [] { EXPECT_EQ(guest_regs.r[R_A0], OWNER); });
    fake_fn(eb::actor_id666_matches_record::address, [this] {
      EXPECT_EQ(reg(R_A0), OWNER);
      // The answer is read when the call happens, so a test can change the member between two
      // updates.
      reg(R_V0) = in_area;
    });
    fake_fn(gs::class1f_owner_motion_test::address, [this] {
      EXPECT_EQ(reg(R_A0), OBJECT);
      reg(R_V0) = motion;
    });
    fake_fn(gt::actor_byte_2009_nonzero::address, [this] {
      EXPECT_EQ(reg(R_A0), OWNER);
      reg(R_V0) = byte2009;
    });
  }
  // Running dry does not fail the test by itself; a draw too many is caught by comparing the draws
  // string.
  static u32 next(std::deque<u32>& q) {
    if (q.empty()) return 0;
    const u32 v = q.front();
    q.pop_front();
    return v;
  }
  // Links the records to their slots and makes the slots visible (flags 3, without the hiding bit
  // 4). Frames, scales and +40 are left as they were, so a test that calls this again must reset
  // them itself.
  void records(u32 n) {
    psp_store_u8(OBJECT + 707, n);
    for (u32 i = 0; i < n; ++i) {
      psp_store_u32(record(i) + 16, slot(i));
      psp_store_u32(slot(i) + 4, 3);
    }
  }
  // The case address is stored and a0 loaded before each run; the counter and the flag word carry
  // over from the previous call.
  void update(u32 entry) {
    psp_store_u32(CLASS1F_UPDATE_KIND_CASES + 4 * KIND, entry);
    reg(R_A0) = OBJECT;
    run(gs::class1f_update::address);
  }
  // Bit 0x10 of the flag word outlives an update, so a test that expects it set first stores 1
  // there; otherwise the previous pass could satisfy the check.
  bool drawn() const { return (psp_load_u32(OBJECT + 72) & 0x10) != 0; }
  static u32 counter() { return psp_load_u16(OBJECT + 56); }
  static bool hidden(u32 i) { return (psp_load_u32(slot(i) + 4) & 4) != 0; }
  // The tolerance leaves room for rounding in the single precision turns and matrix products.
  static void expect_at(u32 s, f32 x, f32 y, f32 z) {
    EXPECT_NEAR(ld(s + 16), x, 2e-3f);
    EXPECT_NEAR(ld(s + 20), y, 2e-3f);
    EXPECT_NEAR(ld(s + 24), z, 2e-3f);
  }
  std::deque<u32> r16, us, ss;
  std::string draws;
  std::vector<u32> joints, size_tables, colour_tables;
  std::vector<Sound> sounds;
  // With these defaults the side kind passes its area check and counts as moving, which is what
  // most of its tests need.
  u32 in_area = 1, motion = 1, byte2009 = 0;
};

// Calls the update directly, because the helper fills the entry of kind 4 alone. The flag word
// goes from 1 to 0x11 and the counter stays at 5.
TEST_F(Class1fUpdateTest, KindPastTheTableIsOnlyDrawn) {
  psp_store_u8(OBJECT + 36, 7);
  psp_store_u16(OBJECT + 56, 5);
  reg(R_A0) = OBJECT;
  run(gs::class1f_update::address);
  EXPECT_EQ(psp_load_u32(OBJECT + 72), 0x11u);
  EXPECT_EQ(counter(), 5u);
}

TEST_F(Class1fUpdateTest, GlowHoldsSixFrames) {
  records(3);
  // A record without a slot must be passed over while the records after it are still placed.
  psp_store_u32(record(1) + 16, 0);
  for (u32 c = 0; c < 6; ++c) {
    psp_store_u16(OBJECT + 56, c);
    psp_store_u32(OBJECT + 72, 1);
    update(0x09caa860);
    EXPECT_TRUE(drawn());
    EXPECT_EQ(counter(), c + 1);
  }
  // W(105, 15, 167) = (-167, 15, 210) from the object.
  expect_at(slot(0), -166.0f, 17.0f, 213.0f);
  expect_at(slot(2), -166.0f, 17.0f, 213.0f);
  EXPECT_EQ(ld(slot(1) + 16), 0.0f);
  // The counter is now 6: this call ends the effect, clears the draw bit left by the last pass and
  // resets the counter.
  update(0x09caa860);
  EXPECT_FALSE(drawn());
  EXPECT_EQ(counter(), 0u);
  EXPECT_EQ(state_word(OBJECT, 0), 0x67D8u);
}

TEST_F(Class1fUpdateTest, FallingPieceLandsOnTheGround) {
  psp_store_u8(OBJECT + 704, 0xFB);  // -5
  psp_store_u8(OBJECT + 705, 0xFD);  // -3: trunc(-5.5) = -5
  psp_store_u32(OWNER + 500, 0x4000);  // a quarter turn
  // This case moves the object itself, and the slot at +68 receives a copy of its position.
  psp_store_u32(OBJECT + 68, slot(0));
  // A fourth word that is no coordinate shows that all 16 bytes are copied; they are compared as
  // integers for the same reason.
  psp_store_u32(OBJECT + 28, 0x12345678);
  // The ground is far below at first, so the first step cannot land: the height goes from 2 to 2 -
  // 5 = -3.
  st(OWNER + 716, -100.0f);
  psp_store_u16(OBJECT + 56, 9);
  update(0x09caae84);
  EXPECT_EQ(sb(OBJECT + 705), -5);
  // Y((-5, -5, 0), pi/2) = (0, -5, 5).
  EXPECT_NEAR(ld(OBJECT + 16), 1.0f, 1e-4f);
  EXPECT_EQ(ld(OBJECT + 20), -3.0f);
  EXPECT_NEAR(ld(OBJECT + 24), 8.0f, 1e-4f);
  for (u32 k = 0; k < 16; k += 4) EXPECT_EQ(psp_load_u32(slot(0) + 16 + k), psp_load_u32(OBJECT + 16 + k));
  EXPECT_TRUE(drawn());
  st(OWNER + 716, -10.0f);  // -3 - 7.5 is below it
  update(0x09caae84);
  EXPECT_FALSE(drawn());
  EXPECT_EQ(state_word(OBJECT, 0), 0x67F8u);
  // This end leaves the counter alone, unlike the glow's, which clears it.
  EXPECT_EQ(counter(), 9u);
}

// Runs one piece through its states with the other two absent. Each piece has a byte at 708
// (state), 711 (landings), 714 (delay), 717 (forward speed) and 720 (upward speed), plus its
// index. Flying takes 2.5 from the upward speed and truncates: 20 becomes 17, so a height of 50
// becomes 67. A speed of 1 becomes -1, which takes 0.5 to -0.5 and is set to the ground at 0. A
// piece that still rises does not land even below the ground: -50 + 7 = -43.
TEST_F(Class1fUpdateTest, PiecesByState) {
  struct Case {
    const char* name;
    u32 state, delay, bounces, vx, vy;
    f32 height, ground;
    u32 state_after, delay_after, bounces_after, vx_after, vy_after;
    f32 height_after;
    bool shown, done;
  };
  const Case cases[] = {
      {"waiting", 0, 3, 0, 2, 20, 50.0f, 0.0f, 0, 2, 0, 2, 20, 50.0f, false, false},
      {"delay over", 0, 1, 0, 2, 20, 50.0f, 0.0f, 1, 0, 0, 2, 20, 50.0f, false, false},
      {"flying up", 1, 0, 0, 2, 20, 50.0f, 0.0f, 1, 0, 0, 2, 17, 67.0f, true, false},
      {"still rising below ground", 1, 0, 0, 2, 10, -50.0f, 0.0f, 1, 0, 0, 2, 7, -43.0f, true, false},
      {"landing", 1, 0, 0, 2, 1, 0.5f, 0.0f, 2, 0, 1, 2, 0xFF, 0.0f, true, false},
      {"bounce", 2, 0, 1, 2, 0, 0.0f, 0.0f, 1, 0, 1, 1, 12, 0.0f, false, false},
      {"last landing", 2, 0, 2, 2, 0, 0.0f, 0.0f, 3, 0, 2, 2, 0, 0.0f, false, false},
      {"finished", 3, 0, 2, 2, 0, 0.0f, 0.0f, 3, 0, 2, 2, 0, 0.0f, false, true},
      {"other state", 9, 0, 2, 2, 0, 0.0f, 0.0f, 9, 0, 2, 2, 0, 0.0f, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    draws.clear();
    // Refilled for each case, since only a bounce uses the values and the rest would otherwise
    // stay queued.
    us = {500, 400};
    psp_store_u32(OBJECT + 736, slot(0));
    psp_store_u32(OBJECT + 740, 0);
    psp_store_u32(OBJECT + 744, 0);
    // Visible again before each case, so a piece found hidden was hidden by this update.
    psp_store_u32(slot(0) + 4, 3);
    psp_store_u8(OBJECT + 708, c.state);
    psp_store_u8(OBJECT + 714, c.delay);
    psp_store_u8(OBJECT + 711, c.bounces);
    psp_store_u8(OBJECT + 717, c.vx);
    psp_store_u8(OBJECT + 720, c.vy);
    psp_store_u32(OBJECT + 724, 0x100);
    st(slot(0) + 20, c.height);
    st(OWNER + 716, c.ground);
    psp_store_u32(OBJECT + 72, 1);
    update(0x09caaff4);
    EXPECT_EQ(psp_load_u8(OBJECT + 708), c.state_after);
    EXPECT_EQ(psp_load_u8(OBJECT + 714), c.delay_after);
    EXPECT_EQ(psp_load_u8(OBJECT + 711), c.bounces_after);
    EXPECT_EQ(psp_load_u8(OBJECT + 717), c.vx_after);
    // Both sides are narrowed to a signed byte, so the table's 0xFF matches a speed of -1.
    EXPECT_EQ(sb(OBJECT + 720), static_cast<s32>(static_cast<int8_t>(c.vy_after)));
    EXPECT_FLOAT_EQ(ld(slot(0) + 20), c.height_after);
    EXPECT_EQ(hidden(0), !c.shown);
    // The piece's angle moves on by 0x2000 for each flying step, the landing step included, and
    // stays put in the other states.
    EXPECT_EQ(psp_load_u32(OBJECT + 724), c.state == 1 ? 0x2100u : 0x100u);
    EXPECT_EQ(draws, c.state == 2 && c.bounces < 2 ? "UU" : "");
    // Two missing pieces count as finished: the third decides.
    EXPECT_EQ(drawn(), !c.done);
    // Byte 706 is the number of finished pieces. The loop does not clear it, so the 2 expected
    // after the finished case shows that each update counts afresh.
    EXPECT_EQ(psp_load_u8(OBJECT + 706), c.done ? 3u : 2u);
  }
}

// Uses the last piece alone, which shows that the per-piece bytes are indexed (710, 719 and 722
// here) and that absent pieces before it do not stop the loop.
TEST_F(Class1fUpdateTest, PieceFliesAlongItsOwnAngle) {
  psp_store_u32(OBJECT + 736, 0);
  psp_store_u32(OBJECT + 740, 0);
  psp_store_u32(OBJECT + 744, slot(2));
  psp_store_u8(OBJECT + 710, 1);
  psp_store_u8(OBJECT + 719, 10);
  psp_store_u8(OBJECT + 722, 22);  // 22 - 2.5 = 19
  st(OWNER + 716, -1000.0f);
  update(0x09caaff4);
  // Piece 2 at 240 degrees: Y((10, 19, 0), 4.18879) = (10 cos, 19, -10 sin).
  const f32 a = 240.0f / 360.0f * 6.2831855f;
  expect_at(slot(2), 10.0f * std::cos(a), 19.0f, -10.0f * std::sin(a));
}

// Adds the second jump table, through which the burst picks a case for each record by its index.
// Records 0, 1 and 2 have cases of their own and 3 to 10 share one.
class Class1fBurstTest : public Class1fUpdateTest {
 protected:
  void SetUp() override {
    Class1fUpdateTest::SetUp();
    const u32 cases[11] = {0x09caaafc, 0x09caab3c, 0x09caabf4, 0x09caac04, 0x09caac04, 0x09caac04,
                           0x09caac04, 0x09caac04, 0x09caac04, 0x09caac04, 0x09caac04};
    for (u32 i = 0; i < 11; ++i) psp_store_u32(0x09CFB200 + 4 * i, cases[i]);
  }
};

// The byte at +43 chooses the length, and a value such as 9 falls back to 38. Starting one below
// the length, the first call still runs and the second ends the effect.
TEST_F(Class1fBurstTest, LengthByVariant) {
  const u32 lengths[5][2] = {{0, 38}, {1, 46}, {2, 48}, {3, 50}, {9, 38}};
  for (const auto& vl : lengths) {
    SCOPED_TRACE(vl[0]);
    psp_store_u8(OBJECT + 43, vl[0]);
    psp_store_u16(OBJECT + 56, vl[1] - 1);
    psp_store_u32(OBJECT + 72, 1);
    update(0x09caa990);
    EXPECT_TRUE(drawn());
    EXPECT_EQ(counter(), vl[1]);
    update(0x09caa990);
    EXPECT_FALSE(drawn());
    EXPECT_EQ(counter(), 0u);
    EXPECT_EQ(state_word(OBJECT, 0), 0x67E8u);
  }
}

TEST_F(Class1fBurstTest, RecordCasesAndTheSoundingRecord) {
  psp_store_u8(OBJECT + 43, 1);  // L = 46, record 3 sounds
  records(5);
  for (u32 i = 0; i < 5; ++i) {
    // The frame advances before the keys are read, so 4 gives keys at time 5.
    psp_store_u8(record(i), 4);
    st(record(i) + 8, 2.0f);
    st(record(i) + 40, 7.0f);
  }
  psp_store_u16(record(0) + 4, 0x10);
  // The spin is 16 bits wide and wraps: 0xFFF8 + 0x10 = 0x0008.
  psp_store_u16(record(0) + 6, 0xFFF8);
  st(slot(0) + 20, 1.0f);
  psp_store_u8(record(1) + 1, 14);
  st(record(3) + 40, 0.5f);  // below 2: marked
  // A negative frame is a start delay that counts up towards 0.
  psp_store_u8(record(4), 0xFD);  // -3: still waiting
  update(0x09caa990);
  EXPECT_TRUE(drawn());
  // Record 0: spin, 80 / 46 up; keys at time 5 times the scale, +40 kept.
  EXPECT_EQ(psp_load_u16(record(0) + 6), 0x0008u);
  EXPECT_FLOAT_EQ(ld(slot(0) + 20), 1.0f + 80.0f / 46.0f);
  EXPECT_EQ(ld(record(0) + 32), (5.0f + 0x38) * 2.0f);
  // 2 x 5 from the key fake, times the record's scale of 2.
  EXPECT_EQ(ld(record(0) + 36), 20.0f);
  EXPECT_EQ(ld(record(0) + 40), 7.0f);
  EXPECT_EQ(psp_load_u32(record(0) + 12), 0x61600005u);
  // Record 1: cell to 15, drifted by W(Y((0, 0, 10 / 46), 31.3 degrees)).
  EXPECT_EQ(psp_load_u8(record(1) + 1), 15u);
  const f32 d = 10.0f / 46.0f, a = 0.5462881f;
  expect_at(slot(1), -d * std::cos(a), 0.0f, 2.0f * d * std::sin(a));
  // Record 2 and 3 the third tables; record 3 marked, sounded once, marker at 2.
  EXPECT_EQ(size_tables, (std::vector<u32>{0x09CF6138, 0x09CF6188, 0x09CF61D0, 0x09CF61D0}));
  EXPECT_EQ(colour_tables, (std::vector<u32>{0x09CF6160, 0x09CF61B0, 0x09CF61F8, 0x09CF61F8}));
  EXPECT_EQ(ld(record(3) + 40), 2.0f);
  ASSERT_EQ(sounds.size(), 1u);
  EXPECT_EQ(sounds[0].id, 133u);
  EXPECT_EQ(sounds[0].a2, 0u);
  EXPECT_EQ(sounds[0].a3, 0x77u);
  EXPECT_EQ(sounds[0].t0, 0u);
  // The sound gets the address of the slot's position, not a copy of it.
  EXPECT_EQ(sounds[0].t1, slot(3) + 16);
  EXPECT_EQ(sounds[0].t2, 1u);
  EXPECT_EQ(sounds[0].t3, 0u);
  EXPECT_EQ(sounds[0].stack, 0u);
  // Record 4 waits: its frame counts, no keys.
  EXPECT_EQ(sb(record(4)), -2);
  EXPECT_EQ(ld(record(4) + 32), 0.0f);
}

// Every record is ready to be marked, yet only some of the eleven sound: three for variant 2, four
// for variant 3, one for variant 1 and none for variant 0.
TEST_F(Class1fBurstTest, MarksByVariant) {
  const u32 variants[4][3] = {{0, 0, 0}, {2, 134, 3}, {3, 135, 4}, {1, 133, 1}};
  for (const auto& v : variants) {
    SCOPED_TRACE(v[0]);
    sounds.clear();
    psp_store_u8(OBJECT + 43, v[0]);
    psp_store_u16(OBJECT + 56, 0);
    records(11);
    for (u32 i = 0; i < 11; ++i) {
      psp_store_u8(record(i), 0);
      // A marked record is left with 2 at +40, which is no longer below the limit, so without this
      // reset a later variant would stay silent.
      st(record(i) + 40, 0.0f);
    }
    update(0x09caa990);
    ASSERT_EQ(sounds.size(), v[2]);
    for (const Sound& s : sounds) EXPECT_EQ(s.id, v[1]);
  }
}

// The later records' case sets no tables and goes on with those chosen before it. Sent there
// first, record 0 has nothing to inherit, so the update must start out with the first tables.
TEST_F(Class1fBurstTest, AFirstRecordWithoutTablesUsesTheFirstCases) {
  psp_store_u32(0x09CFB200, 0x09caac04);
  records(1);
  psp_store_u8(record(0), 2);
  update(0x09caa990);
  EXPECT_EQ(size_tables, std::vector<u32>{0x09CF6138});
  EXPECT_EQ(colour_tables, std::vector<u32>{0x09CF6160});
  // The emitter's likewise.
  psp_store_u32(0x09CFB1E0, 0x09cab91c);
  psp_store_u8(0x09CF63F0, 10);
  psp_store_u8(OWNER + 664, 1);
  // The lists still hold the burst's tables and would hide what the emitter picks.
  size_tables.clear();
  colour_tables.clear();
  update(0x09cab364);
  EXPECT_EQ(size_tables, std::vector<u32>{0x09CF6408});
  EXPECT_EQ(colour_tables, std::vector<u32>{0x09CF6440});
}

// Owner byte 664 at 2 ends the emitter at once, and with the byte at 1 it ends at counter 50 but
// not at 49. The sound bank command goes out with the two ends and not with the running pass.
TEST_F(Class1fUpdateTest, EmitterEndsWhenTheOwnerStops) {
  const u32 cases[3][3] = {{10, 2, 1}, {50, 1, 1}, {49, 1, 0}};
  for (const auto& c : cases) {
    psp_store_u16(OBJECT + 56, c[0]);
    psp_store_u8(OWNER + 664, c[1]);
    psp_store_u32(OBJECT + 72, 1);
    update(0x09cab364);
    EXPECT_EQ(drawn(), c[2] == 0);
    EXPECT_EQ(counter(), c[2] == 0 ? c[0] + 1 : 0u);
  }
  EXPECT_EQ(calls(gs::entity_sound_bank_command::address), 2u);
  EXPECT_EQ(state_word(OBJECT, 0), 0x6818u);
}

TEST_F(Class1fUpdateTest, EmitterRecords) {
  const u32 cases[8] = {0x09cab518, 0x09cab55c, 0x09cab5a0, 0x09cab5a0, 0x09cab91c, 0x09cab91c, 0x09cab74c,
                        0x09cab74c};
  for (u32 i = 0; i < 8; ++i) {
    psp_store_u32(0x09CFB1E0 + 4 * i, cases[i]);
    psp_store_u8(0x09CF63F0 + i, 10);
  }
  st(0x09CF6400, 0.25f);
  st(0x09CF6404, 0.75f);
  psp_store_u8(OWNER + 664, 1);
  psp_store_u16(OBJECT + 56, 20);
  records(8);
  // With a life of 10 after the advance: 10 becomes 11 and relaunches, 9 becomes 10 and still
  // runs, and 0xFE (-2) becomes -1 and waits.
  const u32 frames[8] = {4, 5, 10, 9, 0xFE, 0, 10, 3};
  for (u32 i = 0; i < 8; ++i) {
    psp_store_u8(record(i), frames[i]);
    st(record(i) + 8, 3.0f);
    st(record(i) + 40, 40.0f);
    psp_store_u16(record(i) + 4, 2);
  }
  // The queues are shared by the records in order: record 2 takes the three signed values and one
  // unit value, record 6 the other two unit values.
  ss = {1500, 500, 900};
  us = {250, 250, 500};
  r16 = {0x1111, 0x2222};
  update(0x09cab364);
  EXPECT_TRUE(drawn());
  EXPECT_EQ(counter(), 21u);
  EXPECT_EQ(draws, "SSUrSUUr");
  // Records 0 and 1: scale by the frame's parity (5 odd, 6 even), at the joint's (128, 25, 201).
  EXPECT_EQ(ld(record(0) + 8), 0.75f);
  EXPECT_EQ(ld(record(1) + 8), 0.25f);
  expect_at(slot(0), 100.0f - 201.0f, 225.0f, 556.0f);
  EXPECT_EQ(joints, (std::vector<u32>{14, 14, 14}));
  // Record 2: past its life, relaunched at frame 0 with (110, 10, 147), then 3 up.
  EXPECT_EQ(sb(record(2)), 0);
  // The new spin step of -11 (0xFFF5) is applied in the same update: 0x1111 - 11 = 0x1106.
  EXPECT_EQ(psp_load_u16(record(2) + 6), 0x1106u);
  EXPECT_EQ(psp_load_u16(record(2) + 4), 0xFFF5u);
  expect_at(slot(2), 100.0f - 147.0f, 213.0f, 520.0f);
  EXPECT_EQ(ld(record(2) + 32), 0.0f + 0xA8);
  // Record 3: frame 10 is not past its life.
  EXPECT_EQ(sb(record(3)), 10);
  // The scale of 3 set above is replaced by 1 for this record, even without a relaunch.
  EXPECT_EQ(ld(record(3) + 8), 1.0f);
  // Record 4 waits hidden; record 5 runs with record 3's tables.
  EXPECT_TRUE(hidden(4));
  EXPECT_FALSE(hidden(5));
  EXPECT_EQ(size_tables[4], 0x09CF64A8u);
  // Record 6: a spark relaunched at frame trunc(2 x 0.25 - 4) = -3, travel 90, moved by
  // W(Y((0, 0, 9), 31.3)); its keys keep the travel.
  EXPECT_EQ(sb(record(6)), -3);
  EXPECT_EQ(ld(record(6) + 40), 90.0f);
  EXPECT_EQ(psp_load_u16(record(6) + 6), 0x2222u);
  const f32 a = 0.5462881f;
  expect_at(slot(6), 100.0f - 167.0f - 9.0f * std::cos(a), 215.0f, 510.0f + 18.0f * std::sin(a));
  // Record 7: not relaunched, moved by 40 / 10, its scaled +40 put back.
  EXPECT_EQ(ld(record(7) + 40), 40.0f);
  EXPECT_EQ(ld(record(7) + 36), 2.0f * 4.0f * 1.0f);
  EXPECT_EQ(size_tables, (std::vector<u32>{0x09CF6408, 0x09CF6460, 0x09CF64A8, 0x09CF64A8, 0x09CF64A8,
                                           0x09CF64F0, 0x09CF64F0}));
  // Record 6 is shown although its relaunch put it at frame -3; waiting hides record 4 alone.
  for (u32 i = 0; i < 8; ++i) EXPECT_EQ(hidden(i), i == 4) << i;
}

// Compares two early exits. Bit 1 of the flag word ends the effect and clears the counter, while
// an owner outside the area leaves the flags and the counter untouched. Neither one gets as far as
// the motion test.
TEST_F(Class1fUpdateTest, SideKindStopsAndLeavesStrangersAlone) {
  records(4);
  psp_store_u32(OBJECT + 72, 3);
  psp_store_u16(OBJECT + 56, 7);
  update(0x09caba90);
  EXPECT_EQ(state_word(OBJECT, 0), 0x6828u);
  EXPECT_EQ(counter(), 0u);
  EXPECT_FALSE(drawn());
  psp_store_u32(OBJECT + 72, 1);
  psp_store_u16(OBJECT + 56, 7);
  in_area = 0;
  update(0x09caba90);
  EXPECT_EQ(psp_load_u32(OBJECT + 72), 1u);
  EXPECT_EQ(counter(), 7u);
  EXPECT_EQ(calls(gs::class1f_owner_motion_test::address), 0u);
}

// A sound needs three things at once: the counter reaching 30, the owner's byte set and the motion
// test passing. The counter wraps to 0 at 30 even when no sound is made. The second sound argument
// comes from a signed byte table indexed by owner byte 488, so 0xFE arrives as 0xFFFFFFFE.
TEST_F(Class1fUpdateTest, SideKindSoundsEveryThirtyFrames) {
  psp_store_u8(OWNER + 488, 5);
  psp_store_u8(ACTOR_KIND_SOUND_BYTES + 5, 0xFE);
  const u32 cases[4][4] = {{29, 1, 1, 1}, {29, 0, 1, 0}, {29, 1, 0, 0}, {10, 1, 1, 0}};
  for (const auto& c : cases) {
    sounds.clear();
    psp_store_u16(OBJECT + 56, c[0]);
    byte2009 = c[1];
    motion = c[2];
    update(0x09caba90);
    EXPECT_EQ(counter(), c[0] == 29 ? 0u : c[0] + 1);
    ASSERT_EQ(sounds.size(), c[3]);
    if (c[3] != 0) {
      EXPECT_EQ(sounds[0].id, 37u);
      EXPECT_EQ(sounds[0].a2, 0xFFFFFFFEu);
      EXPECT_EQ(sounds[0].a3, 0x77u);
      EXPECT_EQ(sounds[0].t0, 0u);
      EXPECT_EQ(sounds[0].t1, OBJECT + 16);
      EXPECT_EQ(sounds[0].t2, 1u);
    }
    if (c[2] == 1) { EXPECT_EQ(psp_load_u8(OBJECT + 723), c[1]); }
    EXPECT_TRUE(drawn());
  }
}

TEST_F(Class1fUpdateTest, SideKindRelaunchesAndParks) {
  for (u32 i = 0; i < 4; ++i) psp_store_u8(0x09CF6570 + i, 6);
  st(0x09CF6534, 10.0f);  // k = 1
  st(0x09CF653C, 20.0f);
  for (u32 c = 0; c < 3; ++c) st(0x09CF6550 + 4 * c, 1.0f + c);
  st(0x09CF6564, 4.0f);
  psp_store_u8(0x09CF6728, 7);
  psp_store_u8(0x09CF6729, 0xF9);
  // Twelve different addresses let the colour word show which entry was used: record 1 ends with
  // 0x0030, the low half of entry 3.
  for (u32 w = 0; w < 12; ++w) psp_store_u32(0x09CF6730 + 4 * w, 0x08C90000 + 0x10 * w);
  byte2009 = 1;
  records(4);
  const u32 frames[4] = {6, 2, 6, 6};
  for (u32 i = 0; i < 4; ++i) {
    psp_store_u8(record(i), frames[i]);
    psp_store_u8(record(i) + 1, 1);
    st(record(i) + 8, 1.0f);
    st(record(i) + 40, 12.0f);
  }
  psp_store_u16(record(3) + 4, 3);
  // Seven unit draws follow but five values are queued, so the last two, both record 3's, return
  // 0.
  us = {500, 100, 250, 300, 400};
  ss = {1500, 1500, 500, 1000, 1000, 1000};
  // The second draw is odd and selects the second cell byte: 0xF9, sign-extended to 0xFFF9.
  r16 = {0x3333, 1};
  update(0x09caba90);
  EXPECT_EQ(psp_load_u8(OBJECT + 723), 1u);
  EXPECT_EQ(draws, "UrSSSUUSSSUUUrU");
  // Record 0: past its life (7 > 6): relaunch values, attached to joint 31 at frame 0, moved by
  // W((0, 0, 21 / 6)) on the joint's plain rows.
  EXPECT_EQ(sb(record(0)), 0);
  EXPECT_EQ(ld(record(0) + 8), 1.5f);
  EXPECT_EQ(psp_load_u16(record(0) + 6), 0x3333u);
  EXPECT_EQ(ld(record(0) + 40), 21.0f);
  // The relaunch offset of (10, -15, 70) is taken from joint 31's translation, then the first step
  // adds 21 / 6 = 3.5.
  expect_at(slot(0), -40.0f, -75.0f, -70.0f + 70.0f + 3.5f);
  EXPECT_EQ(psp_load_u8(record(0) + 1), 0u);
  // Record 1: running, moved by W((0, 0, 12 / 6)) from where it was; keys at frame 3.
  expect_at(slot(1), 0.0f, 0.0f, 2.0f);
  EXPECT_EQ(ld(record(1) + 36), 6.0f);
  EXPECT_EQ(ld(record(1) + 40), 12.0f);
  EXPECT_EQ(psp_load_u32(record(1) + 12), 0x00300003u);
  // Record 2: relaunched with the k = 1 spread, spun 30 degrees, frame -(10 x 0.4 + 10).
  EXPECT_FLOAT_EQ(ld(record(2) + 8), 1.05f);
  EXPECT_FLOAT_EQ(ld(record(2) + 40), 106.0f);
  EXPECT_EQ(sb(record(2)), -14);
  EXPECT_EQ(psp_load_u16(record(2) + 6), 5461u);
  // Record 3: spin step 0 - 5, cell choice by the parity of the draw.
  EXPECT_EQ(psp_load_u16(record(3) + 4), 0xFFFBu);
  EXPECT_EQ(psp_load_u16(record(3) + 2), 0xFFF9u);
  EXPECT_EQ(ld(record(3) + 40), 4.0f * 4.0f);
  // One lookup for each relaunched record; the running record 1 moves on without asking for the
  // joint.
  EXPECT_EQ(joints, (std::vector<u32>{31, 31, 31}));
  for (u32 i = 0; i < 4; ++i) EXPECT_FALSE(hidden(i)) << i;

  // Winding down: records past their life or waiting are parked at the joint, hidden.
  motion = 0;
  draws.clear();
  joints.clear();
  psp_store_u8(record(0), 6);
  psp_store_u8(record(1), 0xFF);
  psp_store_u8(record(2), 3);
  psp_store_u8(record(3), 7);
  us = {500};
  // A queued 0 means -1 here, which makes record 3's start delay come out as 0.
  ss = {0};
  update(0x09caba90);
  EXPECT_EQ(draws, "S");
  EXPECT_EQ(psp_load_u8(record(0) + 1), 1u);
  EXPECT_EQ(psp_load_u8(record(1) + 1), 1u);
  // A record in the middle of its life is left to finish: it goes from frame 3 to 4, stays visible
  // and is not parked.
  EXPECT_EQ(psp_load_u8(record(2) + 1), 0u);
  EXPECT_EQ(psp_load_u8(record(3) + 1), 1u);
  EXPECT_EQ(sb(record(0)), static_cast<int8_t>(psp_load_u8(0x09CF6568)));
  EXPECT_EQ(sb(record(3)), 0);  // trunc(-(5 x -1 + 5))
  EXPECT_EQ(sb(record(2)), 4);
  expect_at(slot(3), -50.0f, -85.0f, 10.0f);
  EXPECT_EQ(joints, (std::vector<u32>{31, 31, 31}));
  for (u32 i = 0; i < 4; ++i) EXPECT_EQ(hidden(i), i != 2) << i;

  // Still winding down: record 2, waiting now, is parked at frame -(10 x 0.4 + 10); record 3,
  // parked already, takes -(5 x 0 + 5) again.
  draws.clear();
  psp_store_u8(record(2), 0xF0);
  us = {400};
  ss = {1000};
  update(0x09caba90);
  EXPECT_EQ(draws, "US");
  EXPECT_EQ(psp_load_u8(record(2) + 1), 1u);
  EXPECT_EQ(sb(record(2)), -14);
  EXPECT_EQ(sb(record(3)), -5);

  // Running again: record 3 past its life relaunches at frame trunc(-(5 x 0.2 + 5)); the others
  // are still waiting.
  motion = 1;
  draws.clear();
  // 0xF0 is -16, far enough below 0 for one advance to leave these records waiting without a draw.
  for (u32 i = 0; i < 3; ++i) psp_store_u8(record(i), 0xF0);
  psp_store_u8(record(3), 7);
  us = {500, 200};
  r16 = {1};
  update(0x09caba90);
  EXPECT_EQ(draws, "UrU");
  EXPECT_EQ(sb(record(3)), -6);
}

// Follows three records through one update, then the limits of the counter. A record found at
// frame -5 is placed with fresh draws and stays hidden, while one that reaches 16 goes back to -5
// and draws nothing yet. The draws string therefore holds record 2's values alone.
TEST_F(Class1fUpdateTest, RisingKind) {
  psp_store_u32(OWNER + 1040, 0x8);
  records(3);
  psp_store_u8(record(0), 15);  // reaches 16: back to -5, still shown
  psp_store_u8(record(1), 3);
  psp_store_u8(record(2), 0xFB);  // -5: placed, hidden
  for (u32 i = 0; i < 3; ++i) {
    st(record(i) + 8, 4.0f);
    psp_store_u16(record(i) + 4, 0x10);
    psp_store_u16(record(i) + 6, 0x100);
    st(slot(i) + 20, 1.0f);
  }
  psp_store_u16(OBJECT + 56, 100);
  us = {0};
  ss = {1000, 1000, 1000, 900};
  r16 = {0x4444};
  update(0x09cac508);
  EXPECT_EQ(counter(), 101u);
  EXPECT_TRUE(drawn());
  EXPECT_EQ(sb(record(0)), -5);
  EXPECT_FALSE(hidden(0));
  EXPECT_EQ(ld(record(0) + 8), 1.0f);
  EXPECT_EQ(psp_load_u16(record(0) + 6), 0x110u);
  EXPECT_EQ(ld(slot(0) + 20), 3.0f);
  EXPECT_EQ(ld(record(0) + 32), -5.0f + 0x70);
  EXPECT_EQ(sb(record(1)), 4);
  EXPECT_FALSE(hidden(1));
  EXPECT_EQ(sb(record(2)), -4);
  EXPECT_TRUE(hidden(2));
  // The drawn spin stays as it is, since a waiting record does not apply its step yet.
  EXPECT_EQ(psp_load_u16(record(2) + 6), 0x4444u);
  EXPECT_EQ(psp_load_u16(record(2) + 4), 0xFFF5u);
  EXPECT_EQ(draws, "USSSrS");
  // The offset (105, 15, 167) is shortened by 10 along its own direction: its length is about
  // 197.8, so k is about 0.949.
  const f32 len = std::sqrt(105.0f * 105.0f + 15.0f * 15.0f + 167.0f * 167.0f), k = 1.0f - 10.0f / len;
  expect_at(slot(2), 100.0f - 167.0f * k, 200.0f + 15.0f * k, 300.0f + 210.0f * k);
  EXPECT_EQ(colour_tables, (std::vector<u32>{0x09CF6798, 0x09CF6798}));

  // From 3600 on a finished particle is not restarted.
  psp_store_u16(OBJECT + 56, 3600);
  psp_store_u8(record(1), 16);
  update(0x09cac508);
  EXPECT_EQ(sb(record(1)), 17);
  // The start delay, the owner's flag, the end.
  const u32 cases[4][4] = {{5, 0x8, 6, 1}, {30, 0, 30, 1}, {3636, 0x8, 0, 0}, {21, 0, 22, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c[0]);
    psp_store_u16(OBJECT + 56, c[0]);
    psp_store_u32(OWNER + 1040, c[1]);
    psp_store_u32(OBJECT + 72, 1);
    // The slots are made visible before each pass, so the update itself must hide all three.
    for (u32 i = 0; i < 3; ++i) psp_store_u32(slot(i) + 4, 3);
    update(0x09cac508);
    EXPECT_EQ(counter(), c[2]);
    EXPECT_EQ(drawn(), c[3] == 1);
    for (u32 i = 0; i < 3; ++i) EXPECT_TRUE(hidden(i));
  }
  // Set by the pass that started at 3636 and untouched by the running pass after it.
  EXPECT_EQ(state_word(OBJECT, 0), 0x6838u);
}

}  // namespace
