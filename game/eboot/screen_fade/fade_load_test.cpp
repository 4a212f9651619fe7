// The faded overlay load with the real screen fade: covered at once, the read polled, the load
// completed behind the covered screen, then a 16-frame black fade in and the second record.
#include <gtest/gtest.h>

#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"

namespace {

constexpr u32 INIT = 0x0884d06c;
constexpr u32 DESTROY = 0x0884d0fc;
constexpr u32 FRAME = 0x0884d158;
constexpr u32 FADE_FRAME = 0x0884d2f8;
constexpr u32 SLOT_LOAD_START = 0x08890144;
constexpr u32 SLOT_LOAD_STATUS = 0x088901e0;
constexpr u32 SLOT_LOAD = 0x088901f8;
constexpr u32 VEC3_BITS_NONZERO = 0x0890c3d8;
constexpr u32 NOOP_CALL = 0x08897298;
constexpr u32 LIST_PTR_GET = 0x088597fc;
constexpr u32 LIST_PTR_SET = 0x0885980c;
constexpr u32 CHAIN_APPEND = 0x088596c8;

constexpr u32 OBJ = 0x08A00000;
constexpr u32 FADE = 0x08A10000;
constexpr u32 WORK_AREA = 0x08B00000;
constexpr u32 GFX = 0x08C00000;

class FadeLoadTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::eboot::kit_register_module);
    // The three globals the code reads its objects through: the fade, the work area and the
    // graphics system. They must be set before any frame runs.
    psp_store_u32(0x089cc01c, FADE);
    psp_store_u32(0x08a631a0, WORK_AREA);
    psp_store_u32(0x08a62c40, GFX);
    // The free pointer starts at the beginning of the list area, so the fade's fullness check
    // counts from 0 words used.
    psp_store_u32(GFX + 0x80198, GFX + 408);
    // The fade's reset is not run here, so its chain is set by hand; 17 is below the limit of 20
    // and the rectangle gets drawn.
    psp_store_u32(FADE + 32, 17);
    // Two records with distinct words: 0x10 at +4 of the object means the first is installed, 0x20
    // the second.
    for (u32 i = 0; i < 3; ++i) {
      psp_store_u32(0x0893b800 + 4 * i, 0x10 + i);
      psp_store_u32(0x0893b80c + 4 * i, 0x20 + i);
    }
    fake_fn(VEC3_BITS_NONZERO, [this] {
      reg(R_V0) = (psp_load_u32(reg(R_A0)) | psp_load_u32(reg(R_A0) + 4) | psp_load_u32(reg(R_A0) + 8)) != 0;
    });
    fake_fn(SLOT_LOAD_START, [this] {
      EXPECT_EQ(reg(R_A0), WORK_AREA);
      EXPECT_EQ(reg(R_A1), 64u);
      EXPECT_EQ(reg(R_A2), 1u);
    });
    // Returns the count before lowering it: a pending of 4 answers 4, 3, 2, 1 and then 0, so the
    // fifth poll is the first to see the read finished.
    fake_fn(SLOT_LOAD_STATUS, [this] { reg(R_V0) = pending > 0 ? pending-- : 0; });
    fake_fn(SLOT_LOAD, [this] {
      EXPECT_EQ(reg(R_A1), 64u);
      EXPECT_EQ(reg(R_A2), 1u);
      EXPECT_EQ(psp_load_u8(FADE + 47), 255u);  // behind a covered screen
    });
    fake_fn(LIST_PTR_GET, [this] { reg(R_V0) = psp_load_u32(reg(R_A0) + 0x80198); });
    fake_fn(LIST_PTR_SET, [this] { psp_store_u32(reg(R_A0) + 0x80198, reg(R_A1)); });
    fake_fn(CHAIN_APPEND, [] {});
  }
  void machine_frame() {
    reg(R_A0) = OBJ;
    call(FRAME);
  }
  void fade_frame() {
    reg(R_A0) = FADE;
    call(FADE_FRAME);
  }
  u32 pending = 0;
};

TEST_F(FadeLoadTest, CoversLoadsAndFadesBackIn) {
  pattern_fill(OBJ, 160);  // fresh heap bytes: the state and the word at +32 must be cleared
  reg(R_A0) = OBJ;
  call(INIT);
  EXPECT_EQ(reg(R_V0), OBJ);
  EXPECT_EQ(psp_load_u32(OBJ), 0x089baa80u);
  EXPECT_EQ(psp_load_u32(OBJ + 4), 0x10u);
  EXPECT_EQ(psp_load_u32(OBJ + 28), 0u);
  EXPECT_EQ(psp_load_u32(OBJ + 32), 0u);
  // Init leaves these two alone, so the 7s stay until the completed load clears them.
  psp_store_u32(OBJ + 48, 7);
  psp_store_u8(OBJ + 144, 7);

  // State 0 starts a one-frame fade out and the read, then moves on to state 1 without polling.
  machine_frame();
  EXPECT_EQ(psp_load_u32(OBJ + 28), 1u);
  EXPECT_EQ(psp_load_u32(FADE + 28), 2u);
  EXPECT_EQ(psp_load_u16(FADE + 36), 1u);
  // With a length of 1 a single step reaches 255 from any opacity. It has to run before the load
  // completes, since the fake load checks for a covered screen.
  fade_frame();
  EXPECT_EQ(psp_load_u32(FADE + 28), 3u);
  EXPECT_EQ(psp_load_u8(FADE + 47), 255u);

  pending = 4;  // a read that takes five frames
  for (int i = 0; i < 4; ++i) {
    machine_frame();
    EXPECT_EQ(psp_load_u32(OBJ + 28), 1u);
  }
  EXPECT_EQ(calls(SLOT_LOAD), 0u);
  machine_frame();
  EXPECT_EQ(calls(SLOT_LOAD), 1u);
  EXPECT_EQ(psp_load_u32(OBJ + 28), 0u);
  EXPECT_EQ(psp_load_u32(OBJ + 48), 0u);
  EXPECT_EQ(psp_load_u8(OBJ + 144), 0u);
  EXPECT_EQ(psp_load_u32(OBJ + 4), 0x20u);
  EXPECT_EQ(psp_load_u32(FADE + 28), 1u);     // fading in
  EXPECT_EQ(psp_load_u16(FADE + 36), 16u);
  EXPECT_EQ(psp_load_u8(FADE + 42), 255u);    // from the covered screen
  EXPECT_EQ(psp_load_u8(FADE + 44), 0u);      // black
}

TEST_F(FadeLoadTest, OtherStatesAndDestroy) {
  // 5 is neither 0 nor 1, so the frame leaves before the status poll.
  psp_store_u32(OBJ + 28, 5);
  machine_frame();
  EXPECT_EQ(psp_load_u32(OBJ + 28), 5u);
  EXPECT_EQ(calls(SLOT_LOAD_STATUS), 0u);
  fake_fn(NOOP_CALL, [] {});
  // Only the sign-extended low half of the flag counts: 0x8001 is negative there and skips the
  // hook, while 1 runs it.
  for (const auto& [flag, hooked] : {std::pair<u32, u32>{1, 1}, {0x8001, 0}}) {
    const u32 before = calls(NOOP_CALL);
    reg(R_A0) = OBJ;
    reg(R_A1) = flag;
    call(DESTROY);
    EXPECT_EQ(reg(R_V0), OBJ);
    // The base table is stored last, so it is the one left behind.
    EXPECT_EQ(psp_load_u32(OBJ), 0x089bab98u);
    EXPECT_EQ(calls(NOOP_CALL) - before, hooked);
  }
  reg(R_A0) = 0;
  call(DESTROY);
  EXPECT_EQ(reg(R_V0), 0u);
}

}  // namespace
