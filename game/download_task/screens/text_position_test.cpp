/*
 * Checks how the text position routines move values between registers and the text globals. The
 * fixture puts recorders in place of the two font routines, so each draw leaves a copy of the
 * arguments it passed and of its stack pointer. The tests store the globals, through the setters
 * or directly, then call a draw entry, since the draws take position, colour and parameter word
 * from memory and not from their arguments.
 */
#include <vector>

#include "game/kit/guest_test.h"
#include "kit_gen/download_task.h"

#include "game_records/download_task/globals.h"

namespace dl = game::download_task;

namespace {

constexpr u32 TEXT = 0x08A00000;

struct Drawn {
  u32 text, colour, param, sp;
  f32 x, y;
};

}  // namespace

class TextPositionTest : public GuestTest {
 protected:
  std::vector<Drawn> plain, utf8;
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::eboot::kit_register_module);
    register_module(dl::kit_register_module);
    // The recorder keeps a reference to the fixture's vector, not a copy, so one registration in
    // SetUp serves every call of the test. sp is taken inside the fake, while the draw's frame is
    // still open.
    const auto record = [](std::vector<Drawn>& to) {
      return [&to] {
        to.push_back({guest_regs.r[R_A0], guest_regs.r[R_A1], guest_regs.r[R_A2], guest_regs.r[R_SP], guest_regs.f[12], guest_regs.f[13]});
      };
    };
    fake_fn(dl::dl_font_text_draw::address, record(plain));
    fake_fn(dl::dl_font_text_draw_utf8::address, record(utf8));
  }
};

TEST_F(TextPositionTest, NopsChangeNothing) {
  for (u32 f : std::vector<u32>{dl::dl_text_begin_nop::address, dl::dl_text_end_nop::address}) {
    reg(R_A0) = 1;
    reg(R_V0) = 0x1234;
    call(f);
    EXPECT_EQ(reg(R_V0), 0x1234u);
    EXPECT_EQ(reg(R_A0), 1u);
  }
}

TEST_F(TextPositionTest, ParamAndPositionStored) {
  reg(R_A0) = 0xCAFEF00D;
  call(dl::dl_text_set_param::address);
  EXPECT_EQ(psp_load_u32(DL_TEXT_PARAM), 0xCAFEF00Du);
  psp_store_u32(DL_TEXT_Y + 2, 0x7777);  // the neighbouring halfwords stay
  // Both values have bits above the low 16 to show the cut: 0x10020 is stored as 0x20 and
  // 0xFFFFFFFB as 0xFFFB.
  reg(R_A0) = 0x10020;
  reg(R_A1) = 0xFFFFFFFB;
  call(dl::dl_text_set_pos::address);
  EXPECT_EQ(psp_load_u16(DL_TEXT_X), 0x20u);
  EXPECT_EQ(psp_load_u16(DL_TEXT_Y), 0xFFFBu);
  EXPECT_EQ(psp_load_u16(DL_TEXT_Y + 2), 0x7777u);
}

TEST_F(TextPositionTest, DrawsPassTheGlobalsOn) {
  struct Case {
    u32 entry;
    bool utf8;
  };
  for (const Case& c : {Case{dl::dl_text_draw_at_pos::address, false}, Case{dl::dl_text_draw_at_pos_utf8::address, true}}) {
    plain.clear();
    utf8.clear();
    psp_store_u32(DL_TEXT_COLOUR, 0x00112233);
    psp_store_u32(DL_TEXT_PARAM, 7);
    // -5 is stored as 0xFFFB and sign-extended by the draw, so x must arrive as -5.0 and not
    // 65531.0.
    reg(R_A0) = 0xFFFFFFFB;
    reg(R_A1) = 300;
    call(dl::dl_text_set_pos::address);
    reg(R_A0) = TEXT;
    reg(R_A1) = 0xA1;
    reg(R_A2) = 0xA2;
    reg(R_A3) = 0xA3;
    reg(R_T0) = 0x70;
    reg(R_T1) = 0x71;
    reg(R_T2) = 0x72;
    reg(R_T3) = 0x73;
    call(c.entry);
    auto& got = c.utf8 ? utf8 : plain;
    EXPECT_TRUE((c.utf8 ? plain : utf8).empty());
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].text, TEXT);
    EXPECT_EQ(got[0].colour, 0x00112233u);
    EXPECT_EQ(got[0].param, 7u);
    EXPECT_EQ(got[0].x, -5.0f);
    // The frame is closed by now, but its words stay in guest memory, so they can still be read
    // through the recorded sp.
    EXPECT_EQ(got[0].y, 300.0f);
    // the variable arguments land in the frame's register save area
    const u32 sp = got[0].sp;
    EXPECT_EQ(psp_load_u32(sp + 16), GuestTest::RETURN_POINT);
    const u32 saved[] = {0xA1, 0xA2, 0xA3, 0x70, 0x71, 0x72, 0x73};
    for (u32 i = 0; i < 7; ++i) EXPECT_EQ(psp_load_u32(sp + 36 + 4 * i), saved[i]) << i;
  }
}

TEST_F(TextPositionTest, DrawWithoutPositionUsesTheLastOne) {
  // The two ends of the signed 16-bit range, written straight to the globals without the setter.
  psp_store_u16(DL_TEXT_X, 0x8000);
  psp_store_u16(DL_TEXT_Y, 0x7FFF);
  reg(R_A0) = TEXT;
  call(dl::dl_text_draw_at_pos::address);
  ASSERT_EQ(plain.size(), 1u);
  EXPECT_EQ(plain[0].x, -32768.0f);
  EXPECT_EQ(plain[0].y, 32767.0f);
}
