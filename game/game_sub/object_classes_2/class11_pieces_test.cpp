// The class-0x11 creation, destructor, owner placement and action test, and the flying pieces.
#include <gtest/gtest.h>

#include <deque>
#include <vector>

#include "game/game_sub/managed_objects/managed_objects_test_fixture.h"
#include "game_records/game_sub/globals.h"

namespace {

namespace gs = game::game_sub;
namespace eb = game::eboot;

// Runs the creation, destructor, owner placement, action test and flying-piece routines on guest
// memory laid out by hand, with the engine calls around them faked. The fixture scripts what those
// calls return: a queue of random numbers, a floor height and the slots handed out. Piece tests
// set the record count in the entry of variant 34, the variant the set-up gives the object.
// Several tests run the update repeatedly on one record, so every step starts from what the
// previous one left.
constexpr u32 OBJECT = 0x08D00000, OWNER = 0x08D10000, JOINT = 0x08D20000, SLOTS = 0x08D40000, WORK_AREA = 0x08D30000,
              OLD_TAIL = 0x08D01000, MAP = 0x08D50000, CAMERA = 0x08D70000, GE_LIST = 0x08D80000,
              RENDER_SYSTEM = 0x08D60000;
// The same float as the factor in the piece code, so the expected values go through matching
// arithmetic.
constexpr f32 THOUSANDTH = 0.001f;

u32 record(u32 i) { return OBJECT + 96 + 64 * i; }
// Slots are 48 bytes apart, which must agree with the slot_stride that the init test gives the
// allocator.
u32 slot(u32 i) { return SLOTS + 48 * i; }

class Class11PiecesTest : public ManagedObjectsTest {
 protected:
  void SetUp() override {
    ManagedObjectsTest::SetUp();
    psp_store_u32(0x08A631A0, WORK_AREA);
    psp_store_u32(0x09D1A060, MAP);
    psp_store_u32(0x089CBBE4, CAMERA);
    psp_store_u32(0x089CC000, GE_LIST);
    psp_store_u32(0x089CBFFC, RENDER_SYSTEM);
    // A step of 20 bytes is one row of 16 plus one float, so the three ones fall on the diagonal
    // of the camera's matrix.
    for (u32 r = 0; r < 3; ++r) psp_store_float(CAMERA + 3200 + 20 * r, 1.0f);
    // Hands out the scripted numbers in order and 0 once they run out. Calls are counted in both
    // cases, so a test can check how many numbers were drawn.
    fake_fn(eb::random16::address, [this] {
      ++draws;
      reg(R_V0) = randoms.empty() ? 0 : randoms.front();
      if (!randoms.empty()) randoms.pop_front();
    });
    // Stands in for the real call by writing the owner at slot +36, where the init test looks for
    // it.
    fake_fn(gs::managed_slot_set_owner::address, [] { psp_store_u32(guest_regs.r[R_A0] + 36, guest_regs.r[R_A1]); });
    fake_fn(gs::collision_floor_height_below::address, [this] {
      EXPECT_EQ(reg(R_A0), MAP);
      guest_regs.f[0] = floor;
    });
    psp_store_u32(OBJECT + 12, OWNER);
    // The position is 10, 20, 30, 40; four different values show which float was copied where.
    for (u32 k = 0; k < 4; ++k) psp_store_float(OBJECT + 16 + 4 * k, 10.0f * static_cast<f32>(k + 1));
    // The object's size of 2 is a factor in the expected piece scales and speeds.
    psp_store_float(OBJECT + 60, 2.0f);
    psp_store_u8(OBJECT + 36, 34);
  }
  std::deque<u32> randoms;
  u32 draws = 0;
  f32 floor = 0.0f;
};

TEST_F(Class11PiecesTest, CreateLinksTheObject) {
  u32 inits = 0;
  // Switches the faked allocator to returning 0 for the second creation.
  bool full = false;
  fake_fn(gs::new_managed_class11::address, [&] {
    EXPECT_EQ(reg(R_A0), MANAGER);
    reg(R_V0) = full ? 0 : OBJECT;
  });
  fake_fn(gs::managed_object_init::address, [&] { ++inits; });
  psp_store_u32(MANAGER + 0x19030, OLD_TAIL);
  psp_store_u32(MANAGER + 0x19034, 2);
  // Both arguments are wider than their fields: the variant is stored as a byte, so 0x105 becomes
  // 5, and the joint value as 16 bits, so 0x12345 becomes 0x2345.
  reg(R_A0) = 0x105;
  reg(R_A1) = 0x12345;
  run(gs::create_class11::address);
  EXPECT_EQ(reg(R_V0), OBJECT);
  EXPECT_EQ(inits, 1u);
  EXPECT_EQ(psp_load_u8(OBJECT + 36), 5u);
  EXPECT_EQ(psp_load_u16(OBJECT + 58), 0x2345u);
  EXPECT_EQ(psp_load_u32(OBJECT + 4), OLD_TAIL);
  EXPECT_EQ(psp_load_u32(OLD_TAIL + 8), OBJECT);
  EXPECT_EQ(psp_load_u32(MANAGER + 0x19030), OBJECT);
  EXPECT_EQ(psp_load_u32(MANAGER + 0x19034), 3u);
  // With no object the creation must return 0 before the init call, so the init count stays at 1.
  full = true;
  run(gs::create_class11::address);
  EXPECT_EQ(reg(R_V0), 0u);
  EXPECT_EQ(inits, 1u);
}

TEST_F(Class11PiecesTest, Destruct) {
  u32 deletes = 0;
  // When the base destructor runs, the object's first word must already hold this class's table
  // address.
  fake_fn(gs::managed_object_destruct::address, [] { EXPECT_EQ(psp_load_u32(OBJECT), 0x089BDE18u); });
  fake_fn(gs::managed_object_delete::address, [&] { ++deletes; });
  // The three flags must give one delete in total. 0xFFFF is -1 when read as a signed 16-bit
  // value.
  for (u32 flag : {0u, 1u, 0xFFFFu}) {
    reg(R_A0) = OBJECT;
    reg(R_A1) = flag;
    run(gs::class11_destruct::address);
    EXPECT_EQ(reg(R_V0), OBJECT);
  }
  EXPECT_EQ(deletes, 1u);
  reg(R_A0) = 0;
  run(gs::class11_destruct::address);
  EXPECT_EQ(reg(R_V0), 0u);
}

TEST_F(Class11PiecesTest, PlaceAtOwnerJoint) {
  u32 joint = 0;
  fake_fn(eb::actor_joint_plus208::address, [&] {
    EXPECT_EQ(reg(R_A0), OWNER);
    joint = reg(R_A1);
    reg(R_V0) = JOINT;
  });
  // rows: x axis, y axis doubled, z axis, origin (1, 2, 3, 7)
  psp_store_float(JOINT, 1.0f);
  // The doubled y axis makes a rotated offset differ from one that is merely added: 180 gives 2 x
  // 180 + 2 = 362, while z gives 330 + 3 = 333.
  psp_store_float(JOINT + 20, 2.0f);
  psp_store_float(JOINT + 40, 1.0f);
  psp_store_float(JOINT + 48, 1.0f);
  psp_store_float(JOINT + 52, 2.0f);
  psp_store_float(JOINT + 56, 3.0f);
  psp_store_float(JOINT + 60, 7.0f);
  const u32 cases[][4] = {{53, 1, 362, 333}, {89, 1, 362, 333}, {5, 37, 0xFFFFFF8A, 143}};  // y = 2 x offset + 2
  for (const auto& c : cases) {
    SCOPED_TRACE(c[0]);
    psp_store_u8(OWNER + 488, c[0]);
    reg(R_A0) = OBJECT;
    run(gs::class11_place_at_owner_joint::address);
    EXPECT_EQ(joint, c[1]);
    EXPECT_EQ(psp_load_float(OBJECT + 16), 1.0f);
    // The table is unsigned, so -118 (2 x -60 + 2) is held as 0xFFFFFF8A and must pass through s32
    // before it becomes a float.
    EXPECT_EQ(psp_load_float(OBJECT + 20), static_cast<f32>(static_cast<s32>(c[2])));
    EXPECT_EQ(psp_load_float(OBJECT + 24), static_cast<f32>(c[3]));
    EXPECT_EQ(psp_load_float(OBJECT + 28), 7.0f);
  }
}

TEST_F(Class11PiecesTest, OwnerActionMatches) {
  struct Case {
    u32 flags, spawn_motion, motion, result;
  };
  // Flags 3 adds the owner-gone bit to flags 1. That bit must win over both an equal motion and
  // motion 1114, which otherwise matches any spawn motion.
  const Case cases[] = {{1, 300, 300, 1}, {1, 300, 301, 0}, {1, 300, 1114, 1}, {3, 300, 300, 0}, {3, 300, 1114, 0}};
  for (const Case& c : cases) {
    psp_store_u32(OBJECT + 72, c.flags);
    psp_store_u16(OBJECT + 416, c.spawn_motion);
    psp_store_u16(OWNER + 804, c.motion);
    reg(R_A0) = OBJECT;
    run(gs::class11_owner_action_matches::address);
    EXPECT_EQ(reg(R_V0), c.result);
  }
}

TEST_F(Class11PiecesTest, PiecesInit) {
  put_handler(0x09CEDA98, 0x100);
  put_handler(0x09CEDAA8, 0x200);
  // The queue handler is left unset, so the init must skip its copy; the 0x777 put at +432 below
  // has to survive.
  put_handler(0x09CEDAB8, 0);
  put_handler(OBJECT + 432, 0x777);
  psp_store_u16(CLASS11_COUNTS + 2 * 34, 3);
  // A nonzero age makes the reset to 0 visible.
  psp_store_u16(OBJECT + 56, 9);
  slot_result = SLOTS;
  slot_stride = 48;
  // per piece: bounces, scale, x, y, z, three angles, spin
  for (u32 i = 0; i < 3; ++i) {
    // One number for each of the nine random calls, in call order; a call added or moved in the
    // init shifts all later values. The centred ones subtract 512: 0x200 + 100 gives 100 and 0
    // gives -512.
    for (u32 r : {4u + i, 0x3FFu, 0x200u + 100, 0x1F4u, 0u, 0x1111u * (i + 1), 0x2222u, 0x3333u, 0xFFFu}) randoms.push_back(r);
  }
  // Fills the records with junk so that a field the init forgets to write shows up.
  pattern_fill(record(0), 3 * 64);
  reg(R_A0) = OBJECT;
  run(gs::class11_pieces_init::address);
  EXPECT_EQ(draws, 27u);
  for (u32 i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(psp_load_u32(record(i)), slot(i));
    EXPECT_EQ(psp_load_u8(slot(i) + 32), i);
    EXPECT_EQ(psp_load_u32(slot(i) + 36), OBJECT);
    // The numbers 4, 5 and 6 give 1, 2 and 0 bounces, so each possible count occurs once.
    EXPECT_EQ(psp_load_u16(record(i) + 4), (4 + i) % 3);
    const f32 scale = (1.0f + 1023.0f * THOUSANDTH) * 1.5f * 2.0f;
    EXPECT_FLOAT_EQ(psp_load_float(record(i) + 48), scale);
    const f32 spread = i < 1 ? 40.0f : 80.0f;  // 3 / 2 = 1
    // The first piece gets 2 x 40 x 0.1 = 8, the other two 16.
    EXPECT_FLOAT_EQ(psp_load_float(record(i) + 16), 2.0f * spread * (100.0f * THOUSANDTH));
    // The rise is divided by the piece's scale, so larger pieces start slower: 2 x 135 / 6.069 is
    // about 44.5.
    EXPECT_FLOAT_EQ(psp_load_float(record(i) + 20), 2.0f * (70.0f * (500.0f * THOUSANDTH) + 100.0f) / scale);
    EXPECT_FLOAT_EQ(psp_load_float(record(i) + 24), 2.0f * spread * (-512.0f * THOUSANDTH));
    EXPECT_EQ(psp_load_u16(record(i) + 54), (0x1111u * (i + 1)) & 0xFFFF);
    EXPECT_EQ(psp_load_u16(record(i) + 52), 0u);
    EXPECT_EQ(psp_load_u16(record(i) + 56), 0x2222u);
    EXPECT_EQ(psp_load_u16(record(i) + 58), 0x3333u);
    EXPECT_EQ(static_cast<s16>(psp_load_u16(record(i) + 60)), 4095 - 2047);
    // The fourth float of the position is copied along with x, y and z.
    EXPECT_EQ(psp_load_float(record(i) + 44), 40.0f);
  }
  EXPECT_EQ(psp_load_u16(OBJECT + 56), 0u);
  EXPECT_EQ(state_word(OBJECT, 0), 0x100u);
  EXPECT_EQ(psp_load_u32(OBJECT + 420), 0x200u);
  EXPECT_EQ(psp_load_u32(OBJECT + 432), 0x777u);
}

TEST_F(Class11PiecesTest, PiecesWithoutSlotsDrawNothing) {
  psp_store_u16(CLASS11_COUNTS + 2 * 34, 2);
  // An allocation of 0 makes the init skip the rest of the piece, so no random number is drawn and
  // the scale keeps its zero.
  slot_result = 0;
  reg(R_A0) = OBJECT;
  run(gs::class11_pieces_init::address);
  EXPECT_EQ(draws, 0u);
  EXPECT_EQ(psp_load_float(record(1) + 48), 0.0f);
}

TEST_F(Class11PiecesTest, PiecesFallBounceAndRest) {
  put_handler(0x09CEDAD8, 0x500);
  psp_store_u16(CLASS11_COUNTS + 2 * 34, 1);
  psp_store_u32(record(0), slot(0));
  psp_store_u16(record(0) + 4, 1);           // one bounce
  psp_store_float(record(0) + 36, 5.0f);     // y
  psp_store_float(record(0) + 20, -3.0f);    // falling at 3
  psp_store_u16(record(0) + 58, 0xFFFF);
  psp_store_u16(record(0) + 60, 1);
  psp_store_float(record(0) + 28, 8.0f);  // the velocity's fourth float moves nothing
  psp_store_float(record(0) + 44, 1.0f);
  reg(R_A0) = OBJECT;
  // First frame: y goes from 5 to 2 with the old speed, and gravity is added afterwards, giving
  // -12.8 for the next frame.
  run(gs::class11_pieces_update::address);
  EXPECT_EQ(psp_load_float(record(0) + 36), 2.0f);
  EXPECT_EQ(psp_load_float(record(0) + 44), 1.0f);
  EXPECT_FLOAT_EQ(psp_load_float(record(0) + 20), -3.0f - 9.8f);
  EXPECT_EQ(psp_load_u16(record(0) + 58), 0u);  // wraps
  EXPECT_EQ(psp_load_float(slot(0) + 20), 2.0f);
  // Bit 4 hides the slot. The update sets it for every piece first and clears it once the piece
  // has moved and is still in flight.
  EXPECT_EQ(psp_load_u32(slot(0) + 4) & 4, 0u);
  EXPECT_NE(psp_load_u32(OBJECT + 72) & 0x10, 0u);
  reg(R_A0) = OBJECT;
  run(gs::class11_pieces_update::address);  // below the floor: the bounce
  EXPECT_EQ(psp_load_u16(record(0) + 4), 0u);
  EXPECT_EQ(psp_load_float(record(0) + 36), 0.0f);
  // Gravity is added before the speed is turned round: -22.6 x -0.5 = 11.3. The bounce count fell
  // from 1 to 0, which still allows this bounce.
  EXPECT_FLOAT_EQ(psp_load_float(record(0) + 20), (-3.0f - 9.8f - 9.8f) * -0.5f);
  // A fast fall puts the piece under the floor again with no bounces left, so the count drops to
  // -1, stored as 0xFFFF, and the slot stays hidden.
  psp_store_float(record(0) + 20, -50.0f);
  reg(R_A0) = OBJECT;
  run(gs::class11_pieces_update::address);  // the last touch: at rest, hidden
  EXPECT_EQ(psp_load_u16(record(0) + 4), 0xFFFFu);
  EXPECT_NE(psp_load_u32(slot(0) + 4) & 4, 0u);
  // The piece came to rest after the rested check of its own turn, so the object is still drawn
  // for this frame.
  EXPECT_NE(psp_load_u32(OBJECT + 72) & 0x10, 0u);
  reg(R_A0) = OBJECT;
  run(gs::class11_pieces_update::address);  // counted as rested: the object stops
  EXPECT_EQ(psp_load_u32(OBJECT + 72) & 0x10, 0u);
  EXPECT_EQ(state_word(OBJECT, 0), 0x500u);
}

TEST_F(Class11PiecesTest, PiecesAgeOut) {
  put_handler(0x09CEDAC8, 0x600);
  psp_store_u16(CLASS11_COUNTS + 2 * 34, 1);
  // The update adds 1 first and compares with 150 afterwards, so 149 gives one more moving frame
  // and the next call ages out.
  psp_store_u16(OBJECT + 56, 149);
  psp_store_float(record(0) + 36, 100.0f);
  reg(R_A0) = OBJECT;
  run(gs::class11_pieces_update::address);  // age 150: still flying
  EXPECT_NE(psp_load_u32(OBJECT + 72) & 0x10, 0u);
  EXPECT_EQ(state_word(OBJECT, 0), 0u);
  reg(R_A0) = OBJECT;
  run(gs::class11_pieces_update::address);  // 151: hidden, nothing moves
  EXPECT_EQ(psp_load_u32(OBJECT + 72) & 0x10, 0u);
  EXPECT_EQ(state_word(OBJECT, 0), 0x600u);
  EXPECT_EQ(psp_load_float(record(0) + 36), 100.0f);  // moved by its speed of 0 at age 150 only
  EXPECT_FLOAT_EQ(psp_load_float(record(0) + 20), -9.8f);
  // no pieces: at rest at once
  psp_store_u16(OBJECT + 56, 0);
  // With a count of 0 the walk is skipped, and 0 rested of 0 pieces already counts as all at rest.
  // The speed of 5 set below would move y if a piece were walked.
  psp_store_u16(CLASS11_COUNTS + 2 * 34, 0);
  put_handler(0x09CEDAD8, 0x500);
  psp_store_float(record(0) + 20, 5.0f);
  reg(R_A0) = OBJECT;
  run(gs::class11_pieces_update::address);
  EXPECT_EQ(state_word(OBJECT, 0), 0x500u);
  EXPECT_FLOAT_EQ(psp_load_float(record(0) + 36), 100.0f);  // no piece is walked
  EXPECT_EQ(psp_load_float(record(0) + 20), 5.0f);
}

TEST_F(Class11PiecesTest, DrawPiece) {
  struct Colour {
    u32 mesh, r, g, b;
  };
  std::vector<Colour> colours;
  std::vector<u32> order;
  fake_fn(eb::transform_matrix_compose::address, [&] {
    EXPECT_EQ(reg(R_A2), slot(1) + 16);
    EXPECT_EQ(reg(R_A3), 6u);
    // The record's single scale must be repeated in all three floats; this reads the third.
    EXPECT_EQ(psp_load_float(reg(R_A0) + 8), 1.5f);
    // The second angle is 0x4000, a quarter of 65536, hence pi / 2.
    EXPECT_NEAR(psp_load_float(reg(R_A1) + 4), 1.5707964f, 1e-6);
    order.push_back(1);
  });
  fake_fn(eb::model_part_color2_set::address, [&] {
    EXPECT_EQ(reg(R_A0), MANAGER + 0x19040);
    colours.push_back({reg(R_A1), reg(R_A2), reg(R_A3), reg(R_T0)});
  });
  fake_fn(eb::world_matrix_scaled_load::address, [&] {
    EXPECT_EQ(reg(R_A1), MANAGER + 0x19040 + 16);
    // The first alpha-test word must be in the list before the matrix is loaded; the second, at
    // GE_LIST + 4, restores the test after the model.
    EXPECT_EQ(psp_load_u32(GE_LIST), 0xDBFF0006u);
    order.push_back(2);
  });
  fake_fn(eb::model_draw::address, [&] {
    EXPECT_EQ(reg(R_A0), MANAGER + 0x19040);
    EXPECT_EQ(reg(R_A1), 0u);
    EXPECT_EQ(reg(R_A2), MANAGER + 0x19460);
    EXPECT_EQ(reg(R_A3), 73u);
    order.push_back(3);
  });
  psp_store_u8(slot(1) + 32, 1);
  psp_store_float(record(1) + 48, 1.5f);
  psp_store_u16(record(1) + 56, 0x4000);
  // Variant 34 tints with 192, 128, 128 and variant 8 with 255 throughout. Variant 5 sets no
  // colour but is still drawn, so three draws give two colours.
  for (u32 v : {34u, 8u, 5u}) {
    psp_store_u8(OBJECT + 36, v);
    psp_store_u32(0x089CC000, GE_LIST);
    reg(R_A0) = OBJECT;
    reg(R_A1) = slot(1);
    run(gs::class11_draw_piece::address);
    EXPECT_EQ(psp_load_u32(GE_LIST + 4), 0xDBFF8007u);
  }
  ASSERT_EQ(colours.size(), 2u);
  EXPECT_EQ(colours[0].mesh, 73u);
  EXPECT_EQ(colours[0].r, 192u);
  EXPECT_EQ(colours[0].g, 128u);
  EXPECT_EQ(colours[1].b, 255u);
  EXPECT_EQ(order, (std::vector<u32>{1, 2, 3, 1, 2, 3, 1, 2, 3}));
}

TEST_F(Class11PiecesTest, QueueAndRelease) {
  std::vector<u32> queued, freed;
  u32 killed = 0;
  fake_fn(eb::draw_list_insert::address, [&] {
    EXPECT_EQ(reg(R_A1), 5u);
    queued.push_back(reg(R_A2));
  });
  fake_fn(gs::managed_slots_free::address, [&] { freed.push_back(reg(R_A1)); });
  fake_fn(gs::managed_object_kill::address, [&] { killed = reg(R_A0); });
  psp_store_u16(CLASS11_COUNTS + 2 * 34, 3);
  psp_store_u32(record(0), slot(0));
  // Record 1 keeps no slot, and slot 0 gets the hidden bit below, so the queue takes slot 2 alone.
  psp_store_u32(record(2), slot(2));
  psp_store_u32(slot(0) + 4, 4);
  reg(R_A0) = OBJECT;
  run(gs::class11_queue_pieces::address);
  EXPECT_EQ(queued, (std::vector<u32>{slot(2)}));
  reg(R_A0) = OBJECT;
  run(gs::class11_pieces_release::address);
  // The release ignores the hidden bit: slot 0 goes back too, and just the record without a slot
  // is passed over.
  EXPECT_EQ(freed, (std::vector<u32>{slot(0), slot(2)}));
  EXPECT_EQ(killed, OBJECT);
}

}  // namespace
