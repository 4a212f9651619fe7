// The class-0x12 variant 3, the finish, the variant-7 sound step and the destructor.
#include <gtest/gtest.h>

#include <bit>
#include <vector>

#include "game/game_sub/managed_objects/effect_test_fixture.h"
#include "game_records/game_sub/globals.h"

namespace {

namespace gs = game::game_sub;
namespace eb = game::eboot;

// These tests cover variant 3 from set-up through update to drawing, then the shared finish, the
// variant 7 sound step and the destructor. Each places state in guest memory, calls one routine
// and checks what it stored and which faked engine calls it made. The pointers the code loads from
// global addresses are filled with the constants here, so a wrong argument is easy to spot.
constexpr u32 GAME_STATE = 0x08D70000, CAMERA = 0x08D80000, RENDER = 0x08D90000, SOUND = 0x08DA0000;
constexpr u32 SCALE_TRACK = 0x08DB0000, LEVEL_TRACK = 0x08DB1000, MODEL = 0x08DC0000, DRAW_RECORD = 0x08DC1000;

// Fixture for a variant 3 object at (10, 20, 30, 40) with the drawn bit 0x10 clear. The list
// insert is faked for the whole class and logs layer and slot in queued.
class Class12LifeTest : public EffectTest {
 protected:
  void SetUp() override {
    EffectTest::SetUp();
    psp_store_u32(0x089CC438, GAME_STATE);
    psp_store_u32(0x089CBBE4, CAMERA);
    psp_store_u32(0x089CBFFC, RENDER);
    psp_store_u32(0x08A62D8C, SOUND);
    psp_store_u32(0x09CEE15C, SCALE_TRACK);
    psp_store_u32(0x09CEE160, LEVEL_TRACK);
    psp_store_u32(OBJECT + 44, MODEL);
    psp_store_u32(OBJECT + 48, DRAW_RECORD);
    psp_store_u32(OBJECT + 72, 1);
    for (u32 k = 0; k < 4; ++k) psp_store_float(OBJECT + 16 + 4 * k, 10.0f * (k + 1));
    // The values encode record and word: 0x6202 is the third word of SINGLE_RUN. A check on the
    // object can therefore tell a full copy from a partial one.
    for (u32 i = 0; i < 3; ++i) {
      psp_store_u32(SINGLE_NO_SLOT + 4 * i, 0x6100 + i);
      psp_store_u32(SINGLE_RUN + 4 * i, 0x6200 + i);
      psp_store_u32(SINGLE_HANDLER_A + 4 * i, 0x6300 + i);
      psp_store_u32(SINGLE_HANDLER_B + 4 * i, 0x6400 + i);
      psp_store_u32(SINGLE_EXPIRED + 4 * i, 0x6500 + i);
    }
    fake_fn(eb::draw_list_insert::address, [this] {
      EXPECT_EQ(reg(R_A0), RENDER);
      EXPECT_EQ(reg(R_A3), reg(R_A2) + 16);
      EXPECT_EQ(reg(R_T0), 0u);
      queued.push_back({reg(R_A1), reg(R_A2)});
    });
  }
  void run_with(u32 address, u32 a0, u32 a1 = 0) {
    reg(R_A0) = a0;
    reg(R_A1) = a1;
    run(address);
  }
  static u32 word(u32 a) { return psp_load_u32(a); }
  struct Queued {
    u32 layer, slot;
  };
  std::vector<Queued> queued;
};

// Covers both outcomes of the slot request. The random value becomes the object's angle at +58,
// and the old counter 9 must be cleared.
TEST_F(Class12LifeTest, SingleSlotSetUp) {
  randoms = {0x1234};
  psp_store_u16(OBJECT + 56, 9);
  slot_result = SLOTS;
  for (u32 i = 0; i < 3; ++i) psp_store_u32(SINGLE_HANDLER_A + 4 * i, 0);  // an empty record is not copied
  // A marker in place of the old handler shows that the zero record left the object's field alone.
  psp_store_u32(OBJECT + 176, 0x4444);
  run_with(gs::class12_setup_single_slot::address, OBJECT);
  EXPECT_EQ(psp_load_u16(OBJECT + 58), 0x1234u);
  EXPECT_EQ(psp_load_u16(OBJECT + 56), 0u);
  ASSERT_EQ(slot_requests().size(), 1u);
  EXPECT_EQ(slot_requests()[0].count, 1u);
  EXPECT_EQ(slot_requests()[0].tag, 0x12u);
  EXPECT_EQ(slot_requests()[0].table, 0u);
  EXPECT_EQ(word(OBJECT + 68), SLOTS);
  EXPECT_EQ(psp_load_u8(OBJECT + 65), 1u);
  EXPECT_EQ(word(SLOTS + 36), OBJECT);
  for (u32 k = 0; k < 4; ++k) EXPECT_EQ(psp_load_float(SLOTS + 16 + 4 * k), 10.0f * (k + 1));
  EXPECT_EQ(word(OBJECT + 76), 0x6200u);
  // The third word, at 76 + 8, shows that the whole record was copied.
  EXPECT_EQ(word(OBJECT + 84), 0x6202u);
  EXPECT_EQ(word(OBJECT + 176), 0x4444u);
  EXPECT_EQ(word(OBJECT + 188), 0x6400u);
  EXPECT_EQ(word(OBJECT + 72) & 0x10, 0u);  // drawn stays as it was
  // No slot: undrawn at once, the fallback record only.
  slot_result = 0;
  psp_store_u32(OBJECT + 72, 0x11);
  // The slot count and handler B are cleared first because the failure path must not write them;
  // leftovers from the first call would hide a mistake. The flags start at 0x11 so that clearing
  // the drawn bit is visible.
  psp_store_u8(OBJECT + 65, 0);
  psp_store_u32(OBJECT + 188, 0);
  run_with(gs::class12_setup_single_slot::address, OBJECT);
  EXPECT_EQ(word(OBJECT + 68), 0u);
  EXPECT_EQ(psp_load_u8(OBJECT + 65), 0u);
  EXPECT_EQ(word(OBJECT + 72), 0x01u);
  EXPECT_EQ(word(OBJECT + 76), 0x6100u);
  EXPECT_EQ(word(OBJECT + 188), 0u);
}

// The counter goes up before it is compared, and the limit itself still counts as alive. Limit 0
// thus expires on the first update, while limit 5 draws frames 1 to 5 and expires on frame 6.
TEST_F(Class12LifeTest, LifetimeOnlyUpdate) {
  psp_store_u8(OBJECT + 36, 3);
  for (u32 limit : {0u, 5u}) {
    SCOPED_TRACE(limit);
    psp_store_u16(FRAME_LIMITS + 6, limit);
    psp_store_u16(OBJECT + 56, 0);
    for (u32 frame = 1; frame <= 7; ++frame) {
      // State and flags are reset before each update, so the checks see what this one call wrote
      // and nothing from earlier frames.
      for (u32 i = 0; i < 3; ++i) psp_store_u32(OBJECT + 76 + 4 * i, 0x7700 + i);
      psp_store_u32(OBJECT + 72, 1);
      run_with(gs::class12_update_lifetime_only::address, OBJECT);
      EXPECT_EQ(psp_load_u16(OBJECT + 56), frame);
      const bool over = frame > limit;
      EXPECT_EQ(word(OBJECT + 72), over ? 0x01u : 0x11u) << frame;
      EXPECT_EQ(word(OBJECT + 76), over ? 0x6500u : 0x7700u) << frame;
    }
  }
  // With an empty end record the state stays as it was, yet the object is still undrawn: the
  // counter is now 8, past the limit of 5.
  for (u32 i = 0; i < 3; ++i) {
    psp_store_u32(SINGLE_EXPIRED + 4 * i, 0);
    psp_store_u32(OBJECT + 76 + 4 * i, 0x7700 + i);
  }
  run_with(gs::class12_update_lifetime_only::address, OBJECT);
  EXPECT_EQ(word(OBJECT + 76), 0x7700u);
  EXPECT_EQ(word(OBJECT + 72), 0x01u);
}

// The fakes follow the order of the draw: scale and level are sampled at the counter, the matrix
// is composed, turned to the camera and handed to the tinted draw. Each fake checks its inputs and
// supplies known output for the next step.
TEST_F(Class12LifeTest, SingleSlotDrawFacesTheCameraTintedByTheLevel) {
  // Four rows of three floats at a 16-byte pitch: (0.5, 1, 1.5), (2, 2.5, 3), (3.5, 4, 4.5) and
  // (5, 5.5, 6). Distinct values make swapped rows or columns visible.
  for (u32 k = 0; k < 12; ++k) psp_store_float(CAMERA + 3200 + 16 * (k / 3) + 4 * (k % 3), 0.5f * (k + 1));
  psp_store_u16(OBJECT + 56, 7);
  psp_store_u16(OBJECT + 58, 0xC000);
  for (u32 k = 0; k < 4; ++k) psp_store_float(SLOTS + 16 + 4 * k, 3.0f + k);
  struct Case {
    f32 level;
    u32 colour;
  };
  // The colour is the level times 255, cut off rather than rounded: 0.5 gives 127.5 and so 127.
  const Case CASES[] = {{0.5f, 127}, {1.0f, 255}, {0.0f, 0}};
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.level);
    u32 drawn = 0;
    fake_fn(eb::key_lerp_vec3::address, [this] {
      EXPECT_EQ(reg(R_A0), GAME_STATE);
      EXPECT_EQ(reg(R_A1), SCALE_TRACK);
      EXPECT_EQ(guest_regs.f[12], 7.0f);
      for (u32 k = 0; k < 3; ++k) psp_store_float(reg(R_A2) + 4 * k, 2.0f + k);
    });
    fake_fn(eb::key_lerp_scalar::address, [this, &c] {
      EXPECT_EQ(reg(R_A1), LEVEL_TRACK);
      EXPECT_EQ(guest_regs.f[12], 7.0f);
      // The draw takes the level from this stored copy on its stack frame, not from f0.
      psp_store_float(reg(R_A2), c.level);
      guest_regs.f[0] = c.level;
    });
    fake_fn(eb::transform_matrix_compose::address, [this] {
      for (u32 k = 0; k < 3; ++k) EXPECT_EQ(psp_load_float(reg(R_A0) + 4 * k), 2.0f + k);
      EXPECT_EQ(psp_load_float(reg(R_A1)), 0.0f);
      EXPECT_EQ(psp_load_float(reg(R_A1) + 4), 0.0f);
      // The angle is read as signed: 0xC000 is -16384, a quarter turn backwards, where an unsigned
      // read would give three quarters forwards.
      const f32 a = (((-16384.0f * 360.0f) / 65536.0f) / 360.0f) * std::bit_cast<f32>(0x40C90FDBu);
      EXPECT_EQ(psp_load_float(reg(R_A1) + 8), a);
      EXPECT_EQ(reg(R_A2), SLOTS + 16);
      EXPECT_EQ(reg(R_A3), 3u);
      // Writes an identity matrix; the next store puts a 2 in row 0, so the camera product has to
      // mix two camera rows.
      for (u32 k = 0; k < 16; ++k) psp_store_float(reg(R_T0) + 4 * k, k % 5 == 0 ? 1.0f : 0.0f);
      psp_store_float(reg(R_T0) + 4, 2.0f);  // row 0 = (1, 2, 0)
    });
    fake_fn(eb::model_part_draw_tinted::address, [&] {
      ++drawn;
      EXPECT_EQ(reg(R_A0), MODEL);
      EXPECT_EQ(reg(R_A1), DRAW_RECORD);
      EXPECT_EQ(reg(R_A3), 88u);
      EXPECT_EQ(reg(R_T0), 2u);
      EXPECT_EQ(reg(R_T1), c.colour);
      const u32 m = reg(R_A2), cam = CAMERA + 3200;
      // row 0 (1, 2, 0) times the camera's rows; row 1 (0, 1, 0) is the camera's row 1
      for (u32 k = 0; k < 3; ++k) {
        // For the first row this works out to (0.5 + 4, 1 + 5, 1.5 + 6) = (4.5, 6, 7.5). The
        // grouping matters because the floats are compared exactly.
        const f32 want = (1.0f * psp_load_float(cam + 4 * k) + 2.0f * psp_load_float(cam + 16 + 4 * k)) +
                         0.0f * psp_load_float(cam + 32 + 4 * k);
        EXPECT_EQ(psp_load_float(m + 4 * k), want) << k;
        EXPECT_EQ(psp_load_float(m + 16 + 4 * k), psp_load_float(cam + 16 + 4 * k)) << k;
      }
    });
    run_with(gs::class12_single_slot_draw::address, OBJECT, SLOTS);
    EXPECT_EQ(drawn, 1u);
  }
}

// Bit 4 in the slot's flags does not stop the queueing here; a zero slot pointer does, which is
// why the count stays at 1 after the second call.
TEST_F(Class12LifeTest, SingleDrawQueuesItsSlotEvenWhenHidden) {
  psp_store_u32(OBJECT + 68, SLOTS);
  psp_store_u32(SLOTS + 4, 4);
  run_with(gs::class12_single_draw::address, OBJECT);
  ASSERT_EQ(queued.size(), 1u);
  EXPECT_EQ(queued[0].layer, 7u);
  EXPECT_EQ(queued[0].slot, SLOTS);
  psp_store_u32(OBJECT + 68, 0);
  run_with(gs::class12_single_draw::address, OBJECT);
  EXPECT_EQ(queued.size(), 1u);
}

// The place of the slot pointer in an element depends on the variant: +4 for variant 4 and +48 for
// the others. Slots must go back before the object is killed.
TEST_F(Class12LifeTest, FinishFreesTheElementSlotsAndKills) {
  std::vector<u32> freed;
  u32 killed = 0;
  fake_fn(gs::managed_slots_free::address, [&] {
    EXPECT_EQ(reg(R_A0), MANAGER);
    EXPECT_EQ(reg(R_A2), 1u);
    freed.push_back(reg(R_A1));
  });
  fake_fn(gs::managed_object_kill::address, [&] {
    EXPECT_EQ(reg(R_A0), OBJECT);
    EXPECT_EQ(freed.size(), 2u) << "the slots come first";
    ++killed;
  });
  // Both places are filled with different values, so freeing from the wrong offset would show.
  // Element 1 has no slot and must be skipped without ending the loop.
  for (u32 i = 0; i < 3; ++i) {
    psp_store_u32(OBJECT + 208 + 64 * i + 4, i == 1 ? 0 : 0xA000 + i);
    psp_store_u32(OBJECT + 208 + 64 * i + 48, i == 1 ? 0 : 0xB000 + i);
  }
  psp_store_u8(OBJECT + 36, 4);
  psp_store_u16(CLASS12_ELEMENT_COUNTS + 8, 3);
  run_with(gs::class12_finish::address, OBJECT);
  EXPECT_EQ(freed, (std::vector<u32>{0xA000, 0xA002}));
  freed.clear();
  // The finish does not clear the elements' slot words, so the same elements serve for the second
  // variant. Its count sits at 2 * 9 = 18.
  psp_store_u8(OBJECT + 36, 9);
  psp_store_u16(CLASS12_ELEMENT_COUNTS + 18, 3);
  run_with(gs::class12_finish::address, OBJECT);
  EXPECT_EQ(freed, (std::vector<u32>{0xB000, 0xB002}));
  EXPECT_EQ(killed, 2u);
  // No elements: only the kill (which then sees no freed slots).
  fake_fn(gs::managed_object_kill::address, [&] { ++killed; });
  freed.clear();
  // The count is signed: 0xFFFF is -1, which skips the loop instead of walking 65535 elements.
  psp_store_u16(CLASS12_ELEMENT_COUNTS + 18, 0xFFFF);
  run_with(gs::class12_finish::address, OBJECT);
  EXPECT_TRUE(freed.empty());
  EXPECT_EQ(killed, 3u);
}

// The step jumps through a table of code addresses indexed by the parameter byte, after checking
// the variant and the bound of 6.
TEST_F(Class12LifeTest, Variant7StepBySoundTable) {
  u32 sounds = 0;
  fake_fn(eb::sound_effect_request_at::address, [&] {
    ++sounds;
    EXPECT_EQ(reg(R_A0), SOUND);
    EXPECT_EQ(reg(R_A1), 1u);
    EXPECT_EQ(reg(R_A2), 38u);
    EXPECT_EQ(reg(R_A3), 0u);
    EXPECT_EQ(reg(R_T0), 96u);
    EXPECT_EQ(reg(R_T1), 0x12u);
    EXPECT_EQ(reg(R_T2), OBJECT + 16);
    EXPECT_EQ(reg(R_T3), 1u);
    for (u32 k = 0; k < 3; ++k) EXPECT_EQ(psp_load_u32(reg(R_SP) + 4 * k), 0u);
  });
  // The request's t1 takes the top byte of this id, 0x12.
  psp_store_u32(OBJECT + 32, 0x12345678);
  psp_store_u32(0x09CFA7C0, 0x09C89834);
  psp_store_u32(0x09CFA7C0 + 4, 0x09C89870);
  // Entries 6 and 7 lie beyond the bound but still point at the sound, so silence for parameter 6
  // proves the range check and not an empty entry.
  for (u32 k = 2; k < 8; ++k) psp_store_u32(0x09CFA7C0 + 4 * k, 0x09C89834);
  struct Case {
    u32 variant, param;
    u32 sounds;
  };
  const Case CASES[] = {{7, 0, 1}, {7, 1, 0}, {7, 5, 1}, {7, 6, 0}, {7, 255, 0}, {8, 0, 0}};
  for (const Case& c : CASES) {
    SCOPED_TRACE(::testing::Message() << c.variant << " " << c.param);
    sounds = 0;
    psp_store_u8(OBJECT + 36, c.variant);
    psp_store_u8(OBJECT + 43, c.param);
    run_with(gs::class12_variant7_step::address, OBJECT, OBJECT + 16);
    EXPECT_EQ(sounds, c.sounds);
  }
}

// A null object returns 0 without any destruct. Otherwise the base destructor runs with flag 0,
// whatever the caller passed, and the delete follows if the low half of the flag, read as signed,
// is positive.
TEST_F(Class12LifeTest, Destructor) {
  u32 destructs = 0, deletes = 0;
  fake_fn(gs::managed_object_destruct::address, [&] {
    EXPECT_EQ(reg(R_A0), OBJECT);
    EXPECT_EQ(reg(R_A1), 0u);
    // The first word must already hold the vtable address when the base destructor is entered.
    EXPECT_EQ(psp_load_u32(OBJECT), 0x089BDE40u);
    ++destructs;
  });
  fake_fn(gs::managed_object_delete::address, [&] {
    EXPECT_EQ(reg(R_A0), OBJECT);
    ++deletes;
  });
  run_with(gs::class12_destruct::address, 0, 1);
  EXPECT_EQ(reg(R_V0), 0u);
  EXPECT_EQ(destructs, 0u);
  run_with(gs::class12_destruct::address, OBJECT, 0);
  EXPECT_EQ(reg(R_V0), OBJECT);
  EXPECT_EQ(deletes, 0u);
  run_with(gs::class12_destruct::address, OBJECT, 0x10001);  // only the low half: 1
  EXPECT_EQ(destructs, 2u);
  EXPECT_EQ(deletes, 1u);
  run_with(gs::class12_destruct::address, OBJECT, 0x8000);  // negative
  EXPECT_EQ(deletes, 1u);
}

}  // namespace
