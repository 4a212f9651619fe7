// The burst-and-sparks effect: spawners, start, run and its piece steps, the draw request and
// per-piece draw, release and destructor.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <deque>
#include <string>
#include <vector>

#include "game/game_sub/managed_objects/managed_objects_test_fixture.h"
#include "game_records/game_sub/object_manager.h"

namespace {

namespace gs = game::game_sub;
namespace eb = game::eboot;

// All of these are addresses in the emulated guest memory, spaced far enough apart that writes
// through one record cannot land in another.
constexpr u32 OBJECT = 0x08D00000, OWNER = 0x08E00000, SECOND = 0x08E10000, JOINT = 0x08E20000;
constexpr u32 NODES = 0x08D80000, STATE = 0x08A80000, CAMERA = 0x08CA0000, GE = 0x08CB0000, RENDER = 0x08CC0000;
constexpr u32 OLD_TAIL = 0x08D40000;

// Ten 20-byte piece records start at OBJECT + 108, so they end at OBJECT + 308, exactly where the
// joint pointer is kept. An index of 10 would overwrite that pointer.
u32 piece(u32 i) { return OBJECT + 108 + 20 * i; }
u32 node(u32 i) { return NODES + 48 * i; }
f32 ld(u32 a) { return psp_load_float(a); }
void st(u32 a, f32 v) { psp_store_float(a, v); }
// Piece ages are signed bytes: 0xFE reads as -2, a piece that still waits two steps before it
// starts.
s32 sb(u32 a) { return static_cast<int8_t>(psp_load_u8(a)); }
bool hidden(u32 i) { return (psp_load_u32(node(i) + 4) & 4) != 0; }
// Turns degrees into 16-bit angles, 65536 to the circle, so 90 degrees gives 0x4000. The signed
// cast comes first because a negative float has no defined unsigned conversion: -0.3 degrees
// becomes -54, which the mask wraps to 0xFFCA.
u32 angle(f32 d) { return static_cast<u32>(static_cast<s32>(d * 65536.0f / 360.0f + 0.5f)) & 0xFFFF; }

// Replaces both random sources with queues and logs each request in draws as U or S, so a test can
// set the values and also check how many were asked for and in which order.
class Class27Test : public ManagedObjectsTest {
 protected:
  void SetUp() override {
    ManagedObjectsTest::SetUp();
    // The code under test finds its state, camera, command buffer and render list through these
    // pointer words, so they must be set before any run.
    psp_store_u32(0x089CC438, STATE);
    psp_store_u32(0x089CBBE4, CAMERA);
    psp_store_u32(0x089CC000, GE);
    psp_store_u32(0x089CBFFC, RENDER);
    psp_store_u32(OBJECT + 12, OWNER);
    psp_store_u32(OBJECT + 32, 0x27000005);
    psp_store_u32(OBJECT + 72, 1);
    psp_store_u8(OWNER + 489, 1);
    put_handler(0x09CF6AE0, 0x6AE0);
    put_handler(0x09CF6AF0, 0x6AF0);
    // Queue entries are thousandths: 250 is returned as 0.25, and an empty queue gives 0.
    fake_fn(eb::random_unit_float::address, [this] {
      draws += 'U';
      guest_regs.f[0] = static_cast<f32>(next(us)) / 1000.0f;
    });
    // Entries are offset by 1000 to keep the queue unsigned: 1500 gives 0.5 and 700 gives -0.3. An
    // empty queue therefore gives -1, not 0.
    fake_fn(eb::random_signed_float::address, [this] {
      draws += 'S';
      guest_regs.f[0] = (static_cast<f32>(next(ss)) - 1000.0f) / 1000.0f;
    });
  }
  static u32 next(std::deque<u32>& q) {
    if (q.empty()) return 0;
    const u32 v = q.front();
    q.pop_front();
    return v;
  }
  // Makes the first n pieces active and gives them nodes; the rest get a null node. All ten nodes
  // start with flags 3, which leaves the hidden bit clear, so a node found hidden later was hidden
  // by the code under test.
  void pieces(u32 n) {
    psp_store_u8(OBJECT + 65, n);
    for (u32 i = 0; i < 10; ++i) {
      psp_store_u32(piece(i) + 4, i < n ? node(i) : 0);
      psp_store_u32(node(i) + 4, 3);
    }
  }
  std::deque<u32> us, ss;
  std::string draws;
};

TEST_F(Class27Test, Spawners) {
  u32 matches = 1;
  fake_fn(eb::actor_id666_matches_record::address, [&matches] { guest_regs.r[R_V0] = matches; });
  u32 made = OBJECT;
  u32 kind = 0;
  fake_fn(gs::new_managed_class27::address, [&made, &kind] {
    EXPECT_EQ(guest_regs.r[R_A0], MANAGER);
    kind = guest_regs.r[R_A1];
    guest_regs.r[R_V0] = made;
  });
  fake_fn(gs::managed_object_init::address, [] { EXPECT_EQ(guest_regs.r[R_A0], OBJECT); });
  psp_store_u32(MANAGER + OBJECT_MANAGER_TAIL, OLD_TAIL);
  psp_store_u32(MANAGER + OBJECT_MANAGER_COUNT, 4);
  // The two kind bytes differ so the test can tell which actor supplied the kind: the owner in the
  // first spawner, the target in the second.
  psp_store_u8(OWNER + 488, 54);
  psp_store_u8(SECOND + 488, 20);

  reg(R_A0) = OWNER;
  // Only the low byte of the argument is kept as the variant, so 0x102 is stored as 2.
  reg(R_A1) = 0x102;
  run(gs::spawn_class27_on_entity::address);
  EXPECT_EQ(kind, 54u);
  EXPECT_EQ(psp_load_u32(OBJECT + 12), OWNER);
  EXPECT_EQ(psp_load_u8(OBJECT + 36), 2u);
  EXPECT_EQ(psp_load_u32(OBJECT + 104), 0u);
  // The new object joins the end of the manager's doubly linked list: it points back to the old
  // tail, the old tail points forward to it, and the manager's tail and count follow.
  EXPECT_EQ(psp_load_u32(OBJECT + 4), OLD_TAIL);
  EXPECT_EQ(psp_load_u32(OLD_TAIL + 8), OBJECT);
  EXPECT_EQ(psp_load_u32(MANAGER + OBJECT_MANAGER_TAIL), OBJECT);
  EXPECT_EQ(psp_load_u32(MANAGER + OBJECT_MANAGER_COUNT), 5u);

  reg(R_A0) = OWNER;
  reg(R_A1) = SECOND;
  run(gs::spawn_class27_for_target::address);
  EXPECT_EQ(kind, 20u);
  EXPECT_EQ(psp_load_u32(OBJECT + 12), OWNER);
  EXPECT_EQ(psp_load_u8(OBJECT + 36), 1u);
  EXPECT_EQ(psp_load_u32(OBJECT + 104), SECOND);
  EXPECT_EQ(calls(gs::managed_object_init::address), 2u);

  // Nothing without an owner, for a stranger, or without memory.
  reg(R_A0) = 0;
  reg(R_A1) = 0;
  run(gs::spawn_class27_on_entity::address);
  reg(R_A0) = 0;
  reg(R_A1) = SECOND;
  run(gs::spawn_class27_for_target::address);
  // The count is still the two from the successful spawns, so a null owner is turned away before
  // the record check runs.
  EXPECT_EQ(calls(eb::actor_id666_matches_record::address), 2u);
  matches = 0;
  reg(R_A0) = OWNER;
  reg(R_A1) = 0;
  run(gs::spawn_class27_on_entity::address);
  // A failed record check must stop the spawn before anything is allocated.
  EXPECT_EQ(calls(gs::new_managed_class27::address), 2u);
  matches = 1;
  made = 0;
  reg(R_A0) = OWNER;
  reg(R_A1) = 0;
  run(gs::spawn_class27_on_entity::address);
  // When the allocation returns null, the spawner must stop before it initialises or links the
  // object.
  EXPECT_EQ(calls(gs::managed_object_init::address), 2u);
}

// Checks one reset against chosen random values, then the test that decides whether every active
// piece has run out.
TEST_F(Class27Test, PieceResetAndExpiry) {
  st(OBJECT + 100, 0.5f);
  us = {500, 1000, 250};
  ss = {1300};
  reg(R_A0) = OBJECT;
  reg(R_A1) = piece(3);
  // The index also counts by its low byte: 0x103 is piece 3, and five steps of delay per index
  // give a starting age of -15.
  reg(R_A2) = 0x103;
  psp_store_u16(piece(3) + 12, 0x7777);
  run(gs::class27_piece_reset::address);
  EXPECT_EQ(draws, "UUUS");
  EXPECT_FLOAT_EQ(ld(piece(3) + 16), 250.0f / 30.0f * 0.5f);
  EXPECT_EQ(sb(piece(3)), -15);
  EXPECT_EQ(psp_load_u16(piece(3) + 8), angle(120.0f));
  EXPECT_EQ(psp_load_u16(piece(3) + 10), angle(90.0f));
  EXPECT_EQ(psp_load_u16(piece(3) + 12), 0u);
  // The signed draw of 1300 is 0.3, which becomes a turn of 3 degrees over 30 steps. That is 0.1
  // degrees a step, or 18 angle units.
  EXPECT_EQ(psp_load_u16(piece(3) + 14), angle(3.0f / 30.0f));

  struct Case {
    u32 active;
    std::vector<u32> ages;
    u32 expired;
  };
  // Expired means no active piece is below age 30. An empty set counts as expired, a single 29
  // holds the effect open, a young piece past the active count is ignored, and 0xFB is -5, still
  // waiting.
  const Case cases[] = {{0, {}, 1}, {3, {30, 31, 0x7F}, 1}, {3, {30, 29, 40}, 0}, {2, {40, 40, 0}, 1}, {1, {0xFB}, 0}};
  for (const Case& c : cases) {
    psp_store_u8(OBJECT + 65, c.active);
    for (u32 i = 0; i < c.ages.size(); ++i) psp_store_u8(piece(i), c.ages[i]);
    reg(R_A0) = OBJECT;
    run(gs::class27_pieces_expired::address);
    EXPECT_EQ(reg(R_V0), c.expired);
  }
}

// Adds the owner's joint and a slot allocator that hands out node n on call n, so a piece and its
// node share the same index.
class Class27StartTest : public Class27Test {
 protected:
  void SetUp() override {
    Class27Test::SetUp();
    psp_store_u32(OWNER + 500, 0x12345678);
    fake_fn(eb::model_joint_position_get::address, [] {
      EXPECT_EQ(guest_regs.r[R_A0], OWNER);
      EXPECT_EQ(guest_regs.r[R_A2], 1u);
      st(guest_regs.r[R_A1], 1.0f);
      st(guest_regs.r[R_A1] + 4, 2.0f);
      st(guest_regs.r[R_A1] + 8, 3.0f);
    });
    fake_fn(eb::actor_joint_plus208::address, [] {
      EXPECT_EQ(guest_regs.r[R_A0], OWNER);
      EXPECT_EQ(guest_regs.r[R_A1], 1u);
      guest_regs.r[R_V0] = JOINT;
    });
    fake_fn(gs::managed_slots_alloc::address, [this] {
      EXPECT_EQ(reg(R_A0), MANAGER);
      EXPECT_EQ(reg(R_A1), 1u);
      EXPECT_EQ(reg(R_A2), 0x27u);
      EXPECT_EQ(reg(R_A3), 0u);
      // The counter moves on even when the call fails, so pieces after a failed one still get the
      // node of their own index.
      const u32 n = allocs++;
      reg(R_V0) = n == fail ? 0 : node(n);
    });
    fake_fn(gs::managed_slot_set_owner::address, [] {
      EXPECT_EQ(guest_regs.r[R_A1], OBJECT);
      psp_store_u32(guest_regs.r[R_A0] + 36, OBJECT);
    });
    // One code address per piece index: 0 to 5 go to the rising set-up, 6 to 8 to the burst
    // set-up, and 9 to a case that asks for no random values.
    const u32 cases[10] = {0x09cb0b9c, 0x09cb0b9c, 0x09cb0b9c, 0x09cb0b9c, 0x09cb0b9c,
                           0x09cb0b9c, 0x09cb0bb4, 0x09cb0bb4, 0x09cb0bb4, 0x09cb0ca4};
    for (u32 i = 0; i < 10; ++i) psp_store_u32(0x09CFB2C0 + 4 * i, cases[i]);
  }
  void start() {
    reg(R_A0) = OBJECT;
    run(gs::class27_start::address);
  }
  // The rising pieces' resets, four draws each.
  u32 resets() const {
    // Burst pieces draw S, U, S, so they cannot form a run of three U and are not counted here.
    u32 n = 0;
    for (size_t at = draws.find("UUUS"); at != std::string::npos; at = draws.find("UUUS", at + 4)) ++n;
    return n;
  }
  // fail is the number of the allocation that returns null; 99 is beyond the ten pieces, so by
  // default none fails.
  u32 allocs = 0, fail = 99;
};

TEST_F(Class27StartTest, VariantsAndPieces) {
  struct Case {
    u32 variant, category, count;
    f32 scale;
  };
  // Variant 1 shrinks to 0.25 only for category 0, and variant 2 starts six pieces. Variant 5
  // starts none and leaves the scale alone, which is why 9.0 is stored before each run.
  const Case cases[] = {{0, 1, 10, 1.0f}, {1, 0, 10, 0.25f}, {1, 1, 10, 1.0f}, {2, 0, 6, 1.0f}, {5, 1, 0, 9.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.variant);
    psp_store_u8(OBJECT + 36, c.variant);
    psp_store_u8(OWNER + 489, c.category);
    psp_store_u8(OBJECT + 65, 0);
    st(OBJECT + 100, 9.0f);
    allocs = 0;
    draws.clear();
    start();
    EXPECT_EQ(psp_load_u8(OBJECT + 65), c.count);
    EXPECT_EQ(ld(OBJECT + 100), c.scale);
    EXPECT_EQ(allocs, c.count);
    EXPECT_EQ(resets(), c.count < 6 ? c.count : 6u);
    // The rising pieces start five steps apart: 0, -5, -10 and so on down to -25, so they appear
    // one after another.
    for (u32 i = 0; i < (c.count < 6 ? c.count : 6u); ++i) EXPECT_EQ(sb(piece(i)), -5 * static_cast<s32>(i));
    EXPECT_EQ(psp_load_u16(OBJECT + 58), 0x5678u);
    EXPECT_EQ(psp_load_u32(OBJECT + 308), JOINT);
    EXPECT_EQ(state_word(OBJECT, 0), 0x6AE0u);
  }
}

TEST_F(Class27StartTest, BurstSetUpAndNodes) {
  // These fields are made dirty first, so that the zeros expected below prove that start clears
  // them.
  psp_store_u8(OBJECT + 41, 1);
  psp_store_u16(OBJECT + 56, 7);
  psp_store_u8(OBJECT + 96, 1);
  psp_store_u32(OBJECT + 68, 0x1234);
  st(OBJECT + 100, 0.0f);
  fail = 7;
  // Sends the first six pieces to the case without random values, which leaves the queues to the
  // burst pieces alone.
  for (u32 i = 0; i < 6; ++i) psp_store_u32(0x09CFB2C0 + 4 * i, 0x09cb0ca4);
  // Piece 6: r = 0.5 lifts at 10; piece 8: r = -1.024 at 0 (the unsigned conversion is huge).
  ss = {1500, 1000 - 300, 0, 1000 + 600};
  // Piece 6 takes 0.5, 0.25 and -0.3; piece 8 takes -1, 0.5 and 0.6. The middle value is a
  // fraction of a full turn (90 and 180 degrees), and the last gives 30 times itself in degrees,
  // spread over 30 steps.
  us = {250, 500};
  pattern_fill(piece(0), 10 * 20);
  start();
  EXPECT_EQ(psp_load_u8(OBJECT + 41), 0u);
  EXPECT_EQ(psp_load_u16(OBJECT + 56), 0u);
  EXPECT_EQ(psp_load_u8(OBJECT + 96), 0u);
  EXPECT_EQ(psp_load_u32(OBJECT + 68), 0u);
  // Two sets of three, not three: piece 7 got no node, so its set-up is skipped and it uses up no
  // random values.
  EXPECT_EQ(draws, "SUSSUS");
  for (u32 i : {6u, 8u}) {
    EXPECT_EQ(sb(piece(i)), 0) << i;
    EXPECT_EQ(psp_load_u16(piece(i) + 8), 0u) << i;
    EXPECT_EQ(psp_load_u16(piece(i) + 10), 0u) << i;
  }
  EXPECT_EQ(psp_load_u8(piece(6) + 1), 10u);
  EXPECT_EQ(ld(piece(6) + 16), 45.0f);
  EXPECT_EQ(psp_load_u16(piece(6) + 12), angle(90.0f));
  EXPECT_EQ(psp_load_u16(piece(6) + 14), angle(-9.0f / 30.0f));
  EXPECT_EQ(psp_load_u32(piece(7) + 4), 0u);
  EXPECT_EQ(psp_load_u8(piece(8) + 1), 0u);
  EXPECT_EQ(psp_load_u16(piece(8) + 12), angle(180.0f));
  EXPECT_EQ(psp_load_u16(piece(8) + 14), angle(18.0f / 30.0f));
  for (u32 i = 0; i < 10; ++i) {
    if (i == 7) continue;
    SCOPED_TRACE(i);
    EXPECT_EQ(psp_load_u32(piece(i) + 4), node(i));
    EXPECT_EQ(psp_load_u8(node(i) + 32), i);
    EXPECT_EQ(psp_load_u32(node(i) + 36), OBJECT);
    EXPECT_EQ(ld(node(i) + 16), 1.0f);
    EXPECT_EQ(ld(node(i) + 24), 3.0f);
  }
}

// Prepares an effect whose owner plays motion 1059, which keeps the wave going, and a fake frame
// test that checks which actor is being watched.
class Class27RunTest : public Class27Test {
 protected:
  void SetUp() override {
    Class27Test::SetUp();
    psp_store_u32(OBJECT + 308, JOINT);
    // Offsets 48 to 56 hold the joint's translation; re-spawned pieces are placed there.
    st(JOINT + 48, 7.0f);
    st(JOINT + 52, 8.0f);
    st(JOINT + 56, 9.0f);
    st(OBJECT + 100, 1.0f);
    psp_store_u16(OWNER + 804, 1059);
    fake_fn(eb::animation_frame_reached_test::address, [this] {
      EXPECT_EQ(reg(R_A0), watched + 128);
      EXPECT_EQ(reg(R_A1), 0u);
      EXPECT_EQ(guest_regs.f[12], 40.0f);
      reg(R_V0) = reached;
    });
    // Pieces 0 to 3 rise and 6 to 9 move as the burst. Pieces 4 and 5 get targets of their own so
    // that the other two branches are run as well.
    const u32 cases[10] = {0x09cb1020, 0x09cb1020, 0x09cb1020, 0x09cb1020, 0x09cb1144,
                           0x09cb1154, 0x09cb1048, 0x09cb1048, 0x09cb1048, 0x09cb1048};
    for (u32 i = 0; i < 10; ++i) psp_store_u32(0x09CFB2E8 + 4 * i, cases[i]);
  }
  void update() {
    reg(R_A0) = OBJECT;
    run(gs::class27_run::address);
  }
  u32 watched = OWNER, reached = 0;
};

// Motion 1059 holds the effect, 1060 releases it once frame 40 is reached, and the 1000 used here
// releases it at once. Variant 1 with category 0 watches the target instead of the owner, so there
// the owner's motion must have no effect.
TEST_F(Class27RunTest, ReleaseByTheWatchedMotion) {
  struct Case {
    u32 variant, category, motion, second_motion, reached, released;
  };
  const Case cases[] = {
      {0, 1, 1059, 0, 0, 0}, {0, 1, 1060, 0, 0, 0}, {0, 1, 1060, 0, 1, 1}, {0, 1, 1000, 0, 0, 1},
      {1, 1, 1059, 1000, 0, 0}, {1, 0, 1059, 1000, 0, 1}, {1, 0, 1000, 1060, 0, 0}, {2, 0, 1059, 1000, 0, 0},
  };
  psp_store_u32(OBJECT + 104, SECOND);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.variant << " " << c.category << " " << c.motion);
    psp_store_u8(OBJECT + 36, c.variant);
    psp_store_u8(OWNER + 489, c.category);
    psp_store_u16(OWNER + 804, c.motion);
    psp_store_u16(SECOND + 804, c.second_motion);
    // The flag is cleared for each case so that a release from the previous one cannot carry over.
    psp_store_u8(OBJECT + 41, 0);
    psp_store_u16(OBJECT + 56, 3);
    watched = c.variant == 1 && c.category == 0 ? SECOND : OWNER;
    reached = c.reached;
    update();
    EXPECT_EQ(psp_load_u8(OBJECT + 41), c.released);
    EXPECT_EQ(psp_load_u16(OBJECT + 56), 4u);
    EXPECT_EQ(psp_load_u32(OBJECT + 72), 0x11u);
  }
}

TEST_F(Class27RunTest, CountCutAndEnd) {
  pieces(10);
  for (u32 i = 0; i < 10; ++i) psp_store_u8(piece(i), 0xF0);
  psp_store_u16(OBJECT + 56, 30);
  // At count 30 the active pieces are cut from ten to six before the ages advance: piece 5 goes
  // from -16 to -15 while piece 6 stays put. The count itself stops at 30, and the byte at +96
  // records that the cut is done.
  update();
  EXPECT_EQ(psp_load_u8(OBJECT + 65), 6u);
  EXPECT_EQ(psp_load_u8(OBJECT + 96), 1u);
  EXPECT_EQ(sb(piece(5)), -15);
  EXPECT_EQ(sb(piece(6)), -16);  // out of the active run now
  EXPECT_EQ(psp_load_u16(OBJECT + 56), 30u);
  // Released with a young piece: still running.
  psp_store_u8(OBJECT + 41, 1);
  psp_store_u16(OWNER + 804, 1059);
  psp_store_u8(OBJECT + 65, 10);  // not cut again
  update();
  EXPECT_EQ(psp_load_u8(OBJECT + 65), 10u);
  // Every active piece 30 or older: hidden and handed over, nothing stepped.
  for (u32 i = 0; i < 10; ++i) psp_store_u8(piece(i), 30);
  psp_store_u16(OWNER + 804, 1000);
  update();
  // The 0x10 bit that a running update sets is gone again, and the object moves on to its next
  // state.
  EXPECT_EQ(psp_load_u32(OBJECT + 72), 1u);
  EXPECT_EQ(state_word(OBJECT, 0), 0x6AF0u);
  EXPECT_EQ(sb(piece(0)), 30);
}

TEST_F(Class27RunTest, PieceSteps) {
  pieces(10);
  psp_store_u32(piece(9) + 4, 0);
  psp_store_u16(OBJECT + 56, 0);
  psp_store_u16(OBJECT + 58, 0x4000);  // a quarter turn
  // The ages cover each branch: 0xFE waits, 29 reaches the limit in this step, 30 is already
  // there, and the burst pieces fall on both sides of their lift age of 4.
  const u32 ages[10] = {0xFE, 0, 29, 30, 5, 5, 0, 3, 3, 0};
  for (u32 i = 0; i < 10; ++i) {
    psp_store_u8(piece(i), ages[i]);
    psp_store_u16(piece(i) + 10, 0xFFF0);
    psp_store_u16(piece(i) + 12, 0xFFF0);
    // 0xFFF0 plus 0x20 passes the end of the 16-bit range and must wrap to 0x0010.
    psp_store_u16(piece(i) + 14, 0x20);
    st(piece(i) + 16, 4.0f);
    psp_store_u8(piece(i) + 1, 4);
  }
  // Burst pieces 6, 7 and 8 take the first three rows as their directions. The 9 in the fourth
  // place would show up in a position if it were used by mistake.
  const f32 dirs[4][4] = {{1, 0, 0, 9}, {0, 0, 1, 9}, {1, 0, 1, 9}, {0, 0, 0, 9}};
  for (u32 d = 0; d < 4; ++d) {
    for (u32 k = 0; k < 4; ++k) st(0x09CF6AA0 + 16 * d + 4 * k, dirs[d][k]);
  }
  // A starting offset shows that movement is added to the position and does not replace it.
  st(node(8) + 24, 2.0f);
  update();
  // Piece 0 still waits; piece 1 rises; piece 2 reaches 30? no: 29 + 1 = 30, re-spawned.
  EXPECT_TRUE(hidden(0));
  EXPECT_EQ(sb(piece(0)), -1);
  EXPECT_FALSE(hidden(1));
  EXPECT_EQ(psp_load_u16(piece(1) + 10), 0x0010u);
  EXPECT_EQ(ld(node(1) + 20), 4.0f);
  EXPECT_TRUE(hidden(2));
  // A re-spawned piece waits five steps whatever its index; the wider spacing by index belongs to
  // start.
  EXPECT_EQ(sb(piece(2)), -5);
  EXPECT_EQ(ld(node(2) + 16), 7.0f);
  EXPECT_EQ(ld(node(2) + 20), 8.0f);
  // Pieces 2 and 3 re-spawned: reset (four draws each, speed (0 + 200) / 30), then -5.
  EXPECT_EQ(draws, "UUUSUUUS");
  EXPECT_EQ(sb(piece(3)), -5);
  EXPECT_FLOAT_EQ(ld(piece(3) + 16), 200.0f / 30.0f);
  // Piece 4 only shown; piece 5 stays hidden.
  EXPECT_FALSE(hidden(4));
  EXPECT_EQ(ld(node(4) + 20), 0.0f);
  EXPECT_TRUE(hidden(5));
  // Burst pieces: flat below their lift age, 7.5 up after; turned a quarter; slower by 1.5.
  EXPECT_FALSE(hidden(6));
  EXPECT_EQ(psp_load_u16(piece(6) + 12), 0x0010u);
  EXPECT_NEAR(ld(node(6) + 16), 0.0f, 1e-5f);
  EXPECT_EQ(ld(node(6) + 20), 0.0f);
  // A quarter turn takes +x to -z, so direction (1, 0, 0) at speed 4 moves z by -4. The move uses
  // the speed from before the slowdown to 2.5.
  EXPECT_NEAR(ld(node(6) + 24), -4.0f, 1e-5f);
  EXPECT_EQ(ld(piece(6) + 16), 2.5f);
  EXPECT_NEAR(ld(node(7) + 16), 4.0f, 1e-5f);
  // Age 3 becomes 4 and so meets the lift age in this step; piece 6 only reaches age 1 and stays
  // flat.
  EXPECT_EQ(ld(node(7) + 20), 7.5f);
  EXPECT_NEAR(ld(node(7) + 24), 0.0f, 1e-5f);
  EXPECT_NEAR(ld(node(8) + 16), 4.0f, 1e-5f);
  EXPECT_NEAR(ld(node(8) + 24), 2.0f - 4.0f, 1e-5f);
  EXPECT_EQ(sb(piece(9)), 0);  // no node: not stepped
  // Variant 2 re-spawns at the owner's ground height; a released wave stays down.
  psp_store_u8(OBJECT + 36, 2);
  st(OWNER + 716, -3.0f);
  psp_store_u8(piece(1), 29);
  update();
  EXPECT_EQ(ld(node(1) + 20), -3.0f);
  // The motion is tested before the pieces are stepped, so the release already holds when piece 4
  // goes from 29 to 30: it is hidden and not reset.
  psp_store_u16(OWNER + 804, 1000);
  psp_store_u8(piece(4), 29);
  draws.clear();
  update();
  EXPECT_TRUE(hidden(4));
  EXPECT_EQ(sb(piece(4)), 30);
  EXPECT_EQ(draws, "");
}

TEST_F(Class27Test, QueueDraw) {
  pieces(10);
  std::vector<std::pair<u32, u32>> queued;
  fake_fn(eb::draw_list_insert::address, [&queued] {
    EXPECT_EQ(guest_regs.r[R_A0], RENDER);
    EXPECT_EQ(guest_regs.r[R_A3], guest_regs.r[R_A2] + 16);
    EXPECT_EQ(guest_regs.r[R_T0], 0u);
    queued.push_back({guest_regs.r[R_A2], guest_regs.r[R_A1]});
  });
  // Targets by piece index: the first queues with key 6, the second with key 7, and the third,
  // given to piece 2, queues nothing.
  const u32 cases[10] = {0x09cb0998, 0x09cb09b8, 0x09cb09d0, 0x09cb0998, 0x09cb0998,
                         0x09cb09b8, 0x09cb09b8, 0x09cb0998, 0x09cb0998, 0x09cb0998};
  for (u32 i = 0; i < 10; ++i) psp_store_u32(0x09CFB298 + 4 * i, cases[i]);
  // Pieces 3 and 4 have a target that queues, so only the hidden flag and the null node keep them
  // out. The active count of 7 drops pieces 7 to 9.
  psp_store_u32(node(3) + 4, 7);
  psp_store_u32(piece(4) + 4, 0);
  psp_store_u8(OBJECT + 65, 7);
  reg(R_A0) = OBJECT;
  run(gs::class27_queue_draw::address);
  EXPECT_EQ(queued, (std::vector<std::pair<u32, u32>>{{node(0), 6}, {node(1), 7}, {node(5), 7}, {node(6), 7}}));
}

TEST_F(Class27Test, ReleaseAndDestruct) {
  pieces(2);
  // Piece 7 lies past the active count of 2 but owns a node. Release must go by the node pointers,
  // since run can lower the count while later pieces still hold nodes.
  psp_store_u32(piece(7) + 4, node(7));
  std::vector<u32> freed;
  fake_fn(gs::managed_slots_free::address, [&freed] {
    EXPECT_EQ(guest_regs.r[R_A0], MANAGER);
    EXPECT_EQ(guest_regs.r[R_A2], 1u);
    freed.push_back(guest_regs.r[R_A1]);
  });
  fake_fn(gs::managed_object_kill::address, [] { EXPECT_EQ(guest_regs.r[R_A0], OBJECT); });
  reg(R_A0) = OBJECT;
  run(gs::class27_release::address);
  EXPECT_EQ(freed, (std::vector<u32>{node(0), node(1), node(7)}));
  EXPECT_EQ(calls(gs::managed_object_kill::address), 1u);

  fake_fn(gs::managed_object_destruct::address, [] { EXPECT_EQ(guest_regs.r[R_A1], 0u); });
  fake_fn(gs::managed_object_delete::address, [] {});
  reg(R_A0) = OBJECT;
  // A flag of 1 asks for the object to be deleted as well as destructed.
  reg(R_A1) = 1;
  run(gs::class27_destruct::address);
  EXPECT_EQ(reg(R_V0), OBJECT);
  EXPECT_EQ(psp_load_u32(OBJECT), 0x089BE098u);
  EXPECT_EQ(calls(gs::managed_object_delete::address), 1u);
  // A null object is passed through and comes back as null.
  reg(R_A0) = 0;
  run(gs::class27_destruct::address);
  EXPECT_EQ(reg(R_V0), 0u);
}

// Fakes the curve, matrix and model calls so that each one records its arguments or returns values
// that can be recognised in the next call.
class Class27DrawTest : public Class27Test {
 protected:
  void SetUp() override {
    Class27Test::SetUp();
    psp_store_u32(OBJECT + 44, 0x08F00000);
    psp_store_u32(OBJECT + 48, 0x08F10000);
    st(OBJECT + 100, 3.0f);
    const u32 cases[10] = {0x09cb0624, 0x09cb0624, 0x09cb0624, 0x09cb06c4, 0x09cb06c4,
                           0x09cb06c4, 0x09cb06e0, 0x09cb06c4, 0x09cb06c4, 0x09cb06c4};
    for (u32 i = 0; i < 10; ++i) psp_store_u32(0x09CFB270 + 4 * i, cases[i]);
    // This camera rotation swaps x and z, so a matrix that was turned to the camera is easy to
    // tell from the identity.
    const f32 cam[3][4] = {{0, 0, 1, 0}, {0, 1, 0, 0}, {1, 0, 0, 0}};
    for (u32 r = 0; r < 3; ++r) {
      for (u32 k = 0; k < 4; ++k) st(CAMERA + 3200 + 16 * r + 4 * k, cam[r][k]);
    }
    fake_fn(eb::key_lerp_vec3::address, [this] {
      EXPECT_EQ(reg(R_A0), STATE);
      scale_curve = reg(R_A1);
      // Returning (t, 1, 2) exposes both inputs to the scale: the first component carries the age
      // used as time, and the second shows the factor applied afterwards.
      const f32 t = guest_regs.f[12];
      st(reg(R_A2), t);
      st(reg(R_A2) + 4, 1.0f);
      st(reg(R_A2) + 8, 2.0f);
    });
    fake_fn(eb::key_lerp_rgba::address, [this] {
      EXPECT_EQ(reg(R_A0), STATE);
      colour_curve = reg(R_A1);
      psp_store_u32(reg(R_A3), 0xAB000000 | reg(R_A2));
    });
    fake_fn(eb::transform_matrix_compose::address, [this] {
      for (u32 k = 0; k < 3; ++k) q[k] = ld(reg(R_A0) + 4 * k);
      for (u32 k = 0; k < 4; ++k) angles[k] = ld(reg(R_A1) + 4 * k);
      EXPECT_EQ(reg(R_A2), node(index) + 16);
      EXPECT_EQ(reg(R_A3), 6u);
      const f32 m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 5, 6, 7, 1};
      for (u32 k = 0; k < 16; ++k) st(reg(R_T0) + 4 * k, m[k]);
    });
    fake_fn(eb::model_part_draw_tinted::address, [this] {
      EXPECT_EQ(reg(R_A0), 0x08F00000u);
      EXPECT_EQ(reg(R_A1), 0x08F10000u);
      group = reg(R_A3);
      blend = reg(R_T0);
      colour = reg(R_T1);
      for (u32 k = 0; k < 16; ++k) m[k] = ld(reg(R_A2) + 4 * k);
    });
  }
  // Draws one piece through its node; the index stored at node + 32 is what leads back to the
  // piece record.
  void draw(u32 i, u32 age) {
    index = i;
    psp_store_u8(node(i) + 32, i);
    psp_store_u8(piece(i), age);
    psp_store_u16(piece(i) + 8, 0x4000);
    psp_store_u16(piece(i) + 10, 0x8000);
    psp_store_u16(piece(i) + 12, 0xC000);
    // Each draw moves this cursor on, so it is put back to the start; otherwise ge_words would
    // also return the words of earlier cases.
    psp_store_u32(0x089CC000, GE);
    reg(R_A0) = OBJECT;
    reg(R_A1) = node(i);
    run(gs::class27_draw_piece::address);
  }
  static std::vector<u32> ge_words() {
    std::vector<u32> w;
    for (u32 a = GE; a < psp_load_u32(0x089CC000); a += 4) w.push_back(psp_load_u32(a));
    return w;
  }
  u32 index = 0, scale_curve = 0, colour_curve = 0, group = 0, blend = 0, colour = 0;
  f32 q[3] = {}, angles[4] = {}, m[16] = {};
};

// Packs a float into a command word: the command byte on top and the float's upper 24 bits below,
// which drops its lowest 8 mantissa bits. 1.0 gives 0x4B3F8000.
u32 V(f32 f) { return 0x4B000000 | (std::bit_cast<u32>(f) >> 8); }

TEST_F(Class27DrawTest, BlocksByPieceAndVariant) {
  struct Case {
    u32 variant, category, i, age;
    u32 group, blend, scales, colours;
    f32 k, v;
  };
  // For the first three pieces v is the age divided by 30 and rounded down, with the age read as
  // unsigned here: 255 gives 8. Later pieces keep v at 0 even at age 90. Piece 3 takes the
  // object's scale of 3, while piece 6 ignores it.
  const Case cases[] = {
      {0, 1, 0, 29, 7, 2, 0x09CF69C8, 0x09CF6A00, 1.0f, 0.0f},
      {0, 1, 1, 30, 7, 2, 0x09CF69C8, 0x09CF6A00, 1.0f, 1.0f},
      {1, 0, 2, 255, 8, 2, 0x09CF69C8, 0x09CF6A20, 1.0f, 8.0f},
      {1, 1, 2, 60, 7, 2, 0x09CF69C8, 0x09CF6A20, 1.0f, 2.0f},
      {2, 1, 0, 0, 8, 2, 0x09CF69C8, 0x09CF6A00, 2.0f, 0.0f},
      {0, 1, 3, 90, 1, 1, 0x09CF6A40, 0x09CF6A78, 3.0f, 0.0f},
      {0, 1, 6, 90, 1, 1, 0x09CF6A40, 0x09CF6A78, 1.0f, 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.variant << " piece " << c.i << " age " << c.age);
    psp_store_u8(OBJECT + 36, c.variant);
    psp_store_u8(OWNER + 489, c.category);
    draw(c.i, c.age);
    EXPECT_EQ(group, c.group);
    EXPECT_EQ(blend, c.blend);
    EXPECT_EQ(scale_curve, c.scales);
    EXPECT_EQ(colour_curve, c.colours);
    EXPECT_EQ(colour, 0xAB000000 | c.age);
    EXPECT_EQ(q[0], static_cast<f32>(c.age) * c.k);
    EXPECT_EQ(q[1], c.k);
    EXPECT_EQ(q[2], 2.0f * c.k);
    EXPECT_FLOAT_EQ(angles[0], 1.5707964f);
    // Angles are read as signed 16-bit values, so 0x8000 becomes minus pi, not plus pi.
    EXPECT_FLOAT_EQ(angles[1], -3.1415927f);
    EXPECT_FLOAT_EQ(angles[2], -1.5707964f);
    EXPECT_EQ(angles[3], 0.0f);
    // The last word sets the value from the first one back to zero, so it does not carry over into
    // later drawing.
    EXPECT_EQ(ge_words(), (std::vector<u32>{V(c.v), 0xE7000001, 0xE7000000, 0x4B000000}));
    // Pieces 3 and up face the camera.
    const bool turned = c.i >= 3;
    EXPECT_EQ(m[0], turned ? 0.0f : 1.0f);
    EXPECT_EQ(m[2], turned ? 1.0f : 0.0f);
    // Turning to the camera replaces the rotation only; the position from the composed matrix must
    // survive.
    EXPECT_EQ(m[12], 5.0f);
  }
}

}  // namespace
