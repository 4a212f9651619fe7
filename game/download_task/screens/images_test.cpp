// The loaded-image drawers over the screen state's image slots, and the texture wrappers over
// faked texture creation, decoders and printf.
#include <gtest/gtest.h>

#include <array>
#include <initializer_list>
#include <vector>

#include "game/kit/guest_test.h"
#include "game_records/download_task/dl_task_state.h"
#include "game_records/download_task/globals.h"
#include "kit_gen/download_task.h"
#include "kit_gen/eboot.h"

namespace {

namespace dt = game::download_task;
namespace eb = game::eboot;

// Runs the image drawers and the texture wrappers in guest memory with the functions beneath them
// replaced by fakes. The drawer tests fill a slot of the screen state, call a drawer and compare
// the sprite's arguments with a worked rectangle. The wrapper tests choose what texture creation
// and the decoders answer, then check the returned value, the printed line and whether the texture
// was released. The addresses are places in guest memory that the tests and fakes share.
constexpr u32 STATE = 0x08C00000, TEXTURE = 0x08D00000, FILE_AT = 0x08E00000, WIDTH = 0x08E80000,
              HEIGHT = 0x08E80004;

// The float arguments travel in f12 to f15, so the tests write them straight into the guest
// registers.
f32& freg(int r) { return guest_regs.f[r]; }

class ImagesTest : public GuestTest {
 protected:
  struct Sprite {
    u32 colour, texture;
    std::array<s32, 8> v;
  };
  std::vector<Sprite> sprites;
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::eboot::kit_register_module);
    register_module(game::download_task::kit_register_module);
    // The drawers find their slots through this pointer, so it must be set before any of them
    // runs.
    psp_store_u32(DL_SCREEN_STATE_PTR, STATE);
    fake_fn(dt::dl_draw_sprite::address, [this] {
      // The sprite takes ten arguments: eight in registers a0 to t3 and the last two, the far
      // texel corner, on the stack at sp and sp + 4.
      const u32 sp = reg(R_SP);
      sprites.push_back({reg(R_A0), reg(R_A1),
                         {s(reg(R_A2)), s(reg(R_A3)), s(reg(R_T0)), s(reg(R_T1)), s(reg(R_T2)), s(reg(R_T3)),
                          s(psp_load_u32(sp)), s(psp_load_u32(sp + 4))}});
    });
  }
  static s32 s(u32 v) { return static_cast<s32>(v); }
  void slot(u32 i, u32 texture, u16 w, u16 h) {
    psp_store_u32(STATE + DL_TASK_STATE_PICTURES + 4 * i, texture);
    psp_store_u16(STATE + DL_TASK_STATE_PICTURE_WIDTHS + 2 * i, w);
    psp_store_u16(STATE + DL_TASK_STATE_PICTURE_HEIGHTS + 2 * i, h);
  }
  // Draws one cell and returns the sprite's eight numbers: x, y, width, height and the two texel
  // corners.
  std::array<s32, 8> cell(u32 slot_number, u32 n, f32 x, f32 y, f32 cw, f32 ch) {
    reg(R_A0) = slot_number;
    reg(R_A3) = n;
    freg(12) = x, freg(13) = y, freg(14) = cw, freg(15) = ch;
    call(dt::dl_draw_screen_image_cell::address);
    EXPECT_FALSE(sprites.empty());
    // Asking an empty vector for its last entry is undefined, so a missing sprite gives zeros
    // after the failed check.
    return sprites.empty() ? std::array<s32, 8>{} : sprites.back().v;
  }
};

TEST_F(ImagesTest, WholeImageIsStretchedOverTheRectangle) {
  slot(3, TEXTURE, 100, 60);
  slot(4, TEXTURE + 0x100, 0xFFFF, 0xFFFE);
  reg(R_A0) = 0x10003;  // only the low 16 bits count
  // The fractions show the cut toward zero: 10.9 becomes 10 and -2.5 becomes -2, not -3.
  freg(12) = 10.9f, freg(13) = -2.5f, freg(14) = 200.2f, freg(15) = 120.0f;
  call(dt::dl_draw_screen_image::address);
  ASSERT_EQ(sprites.size(), 1u);
  EXPECT_EQ(sprites[0].colour, 0xFFFFFFFFu);
  EXPECT_EQ(sprites[0].texture, TEXTURE);
  EXPECT_EQ(sprites[0].v, (std::array<s32, 8>{10, -2, 200, 120, 0, 0, 100, 60}));
  reg(R_A0) = 4;
  call(dt::dl_draw_screen_image::address);
  EXPECT_EQ(sprites[1].texture, TEXTURE + 0x100);
  // The whole-image drawer reads 0xFFFF as a signed 16-bit size, while the cell drawer counts the
  // same width as 65535.
  EXPECT_EQ(sprites[1].v[6], -1);  // sign-extended
  EXPECT_EQ(sprites[1].v[7], -2);
}

TEST_F(ImagesTest, CellsAreLaidOutRowByRow) {
  struct Case {
    u16 width;
    u32 n;
    f32 cw, ch;
    std::array<s32, 8> v;
  };
  // In the last row the cells per row come from the cut width, (100 + 29) / 30 = 4, so cell 9 is
  // column 1 of row 2. Its top is 2 x 12.25 = 24.5, cut to 24, and its bottom 36.75, cut to 36.
  const Case cases[] = {
      {100, 5, 32, 32, {7, 8, 32, 32, 32, 32, 64, 64}},    // four cells a row, the last partial
      {100, 4, 32, 32, {7, 8, 32, 32, 0, 32, 32, 64}},
      {96, 3, 32, 32, {7, 8, 32, 32, 0, 32, 32, 64}},      // three a row exactly
      {96, 2, 32, 16, {7, 8, 32, 16, 64, 0, 96, 16}},
      {96, 0, 24, 20, {7, 8, 24, 20, 0, 0, 24, 20}},
      {96, 0x100, 24, 20, {7, 8, 24, 20, 0, 0, 24, 20}},  // only the low byte counts
      {0xFFFF, 7, 32, 10, {7, 8, 32, 10, 224, 0, 256, 10}},  // 65535 wide: 2048 a row
      {100, 3, 0.5f, 10, {7, 8, 0, 10, 1, 0, 2, 10}},     // no whole column: k = 0xFFFFFFFF
      {100, 9, 30.5f, 12.25f, {7, 8, 30, 12, 30, 24, 61, 36}},
  };
  for (const Case& c : cases) {
    slot(2, TEXTURE, c.width, 77);
    EXPECT_EQ(cell(2, c.n, 7.5f, 8.9f, c.cw, c.ch), c.v) << "width " << c.width << " cell " << c.n;
    EXPECT_EQ(sprites.back().colour, 0xFFFFFFFFu);
    EXPECT_EQ(sprites.back().texture, TEXTURE);
  }
}

// Adds the fakes for the wrappers. A test sets `created` to 0 to make texture creation fail, or
// `decoded` to a negative code to make the decoder fail.
class WrapperTest : public ImagesTest {
 protected:
  u32 created = TEXTURE;
  s32 decoded = 0;
  u32 decoder_calls = 0;
  void SetUp() override {
    ImagesTest::SetUp();
    fake_fn(eb::gfx_texture_create::address, [this] {
      // The wrapper must pass 0 to the creation call, although a0 held the file address on entry.
      EXPECT_EQ(reg(R_A0), 0u);
      reg(R_V0) = created;
    });
    fake_fn(eb::gfx_texture_release::address, [] {});
    fake_logged(eb::printf::address, "printf");  // a0 the format, a1-a3 its arguments
    for (u32 fn : std::initializer_list<u32>{dt::dl_png_decode::address, dt::dl_gif_decode::address,
                                            eb::jpeg_decode_to_texture::address}) {
      // One fake stands in for all three decoders, since the wrappers must pass them the same
      // arguments in the same order.
      fake_fn(fn, [this] {
        ++decoder_calls;
        EXPECT_EQ(reg(R_SP) % 8, 0u);                          // the 32-byte frame keeps sp aligned
        EXPECT_EQ(psp_load_u32(reg(R_SP) + 28), GuestTest::RETURN_POINT);  // ra at +28
        EXPECT_EQ(reg(R_A0), created);
        EXPECT_EQ(reg(R_A1), FILE_AT);
        EXPECT_EQ(reg(R_A2), 1234u);
        EXPECT_EQ(reg(R_A3), WIDTH);
        EXPECT_EQ(reg(R_T0), HEIGHT);
        // The sizes are written only on success, through the two pointers that the wrapper passes
        // along.
        if (decoded >= 0) {
          psp_store_u16(WIDTH, 48);
          psp_store_u16(HEIGHT, 24);
        }
        reg(R_V0) = static_cast<u32>(decoded);
      });
    }
  }
  u32 wrap(u32 fn) {
    reg(R_A0) = FILE_AT;
    reg(R_A1) = 1234;
    // The third argument is filled with a value that must not turn up in the decoder's arguments,
    // as the wrappers do not read it.
    reg(R_A2) = 0xBAD;
    reg(R_A3) = WIDTH;
    reg(R_T0) = HEIGHT;
    call(fn);
    return reg(R_V0);
  }
};

struct Wrapper {
  u32 fn, decoder, line_a, line_b, done;
};

// The line numbers are the ones each wrapper prints: the first when there is no texture, the
// second when the decoder fails.
const Wrapper WRAPPERS[] = {
    {dt::dl_op_with_workbuf_a::address, dt::dl_png_decode::address, 367, 373, DL_FMT_PNG_TEXTURE_DONE},
    {dt::dl_op_with_workbuf_b::address, dt::dl_gif_decode::address, 401, 407, DL_FMT_GIF_TEXTURE_DONE},
    {dt::dl_op_with_workbuf_c::address, eb::jpeg_decode_to_texture::address, 428, 434, DL_FMT_JPEG_TEXTURE_DONE},
};

TEST_F(WrapperTest, SuccessHandsTheTextureBackWithOneLine) {
  for (const Wrapper& w : WRAPPERS) {
    call_log.clear();
    // Clears the width so that the 48 left by the wrapper before cannot satisfy the check below.
    psp_store_u32(WIDTH, 0);
    EXPECT_EQ(wrap(w.fn), TEXTURE);
    EXPECT_EQ(calls(w.decoder), 1u);
    // Of the fakes only printf writes to this log, so one entry means one printed line.
    ASSERT_EQ(call_log.size(), 1u);
    EXPECT_EQ(call_log[0].arg(0), w.done);
    EXPECT_EQ(call_log[0].arg(1), TEXTURE);
    EXPECT_EQ(psp_load_u16(WIDTH), 48u);
    EXPECT_EQ(psp_load_u16(HEIGHT), 24u);
  }
  // After a success the texture belongs to the caller, so none of the three wrappers may release
  // it.
  EXPECT_EQ(calls(eb::gfx_texture_release::address), 0u);
}

TEST_F(WrapperTest, DecoderFailureReleasesAndPassesTheCodeOn) {
  // -2 is also the code for a missing texture; here it comes from the decoder and still has to
  // lead to a release.
  const s32 codes[] = {-1, -2, -3, -0x1234};
  for (const Wrapper& w : WRAPPERS) {
    for (s32 code : codes) {
      call_log.clear();
      decoded = code;
      // The call count keeps growing over the loops, so each round compares with the count from
      // before it.
      const u32 released = calls(eb::gfx_texture_release::address);
      EXPECT_EQ(wrap(w.fn), static_cast<u32>(code));
      EXPECT_EQ(calls(eb::gfx_texture_release::address), released + 1);
      ASSERT_EQ(call_log.size(), 1u);
      EXPECT_EQ(call_log[0].arg(0), DL_FMT_IMAGE_DECODE_FAILED);
      EXPECT_EQ(call_log[0].arg(1), DL_IMAGE_WRAPPER_NAME);
      EXPECT_EQ(call_log[0].arg(2), w.line_b);
      EXPECT_EQ(call_log[0].arg(3), static_cast<u32>(code));
    }
  }
}

TEST_F(WrapperTest, NoTextureObjectSkipsTheDecoder) {
  created = 0;
  for (const Wrapper& w : WRAPPERS) {
    call_log.clear();
    EXPECT_EQ(wrap(w.fn), 0xFFFFFFFEu);
    ASSERT_EQ(call_log.size(), 1u);
    EXPECT_EQ(call_log[0].arg(0), DL_FMT_NO_TEXTURE);
    EXPECT_EQ(call_log[0].arg(1), DL_IMAGE_WRAPPER_NAME);
    EXPECT_EQ(call_log[0].arg(2), w.line_a);
  }
  // Checked after the loop, so the two zero counts cover all three wrappers.
  EXPECT_EQ(decoder_calls, 0u);
  EXPECT_EQ(calls(eb::gfx_texture_release::address), 0u);
}

TEST_F(WrapperTest, ReleaseHandsTheTextureOnAndAnswersZero) {
  for (u32 texture : {TEXTURE, 0u}) {
    // Starts at 1, which is neither of the values passed, so a release that was never called would
    // fail even for texture 0.
    u32 seen = 1;
    // The fake writes to this round's local variable and is therefore installed anew in each
    // round.
    fake_fn(eb::gfx_texture_release::address, [&] { seen = reg(R_A0); });
    reg(R_A0) = texture;
    call(dt::dl_image_release::address);
    EXPECT_EQ(reg(R_V0), 0u);
    EXPECT_EQ(seen, texture);
  }
}

}  // namespace
