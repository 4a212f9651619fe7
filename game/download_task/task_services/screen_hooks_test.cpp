// The screens' small routines: the resource images and their assertion stops, the picker and
// the release, the keyboard's open and poll, the fill request, the spawn group, the entry-table
// walk, the fills and the wave banner, the pad store and snapshot, the hooks and empty routines.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "game/kit/guest_test.h"
#include "game_records/download_task/dl_pad_record.h"
#include "game_records/download_task/dl_pad_snapshot.h"
#include "game_records/download_task/dl_task_state.h"
#include "game_records/download_task/globals.h"
#include "kit_gen/download_task.h"
#include "kit_gen/eboot.h"

namespace {

namespace dt = game::download_task;
namespace eb = game::eboot;

// The guest blocks lie 0x10000 apart, so the longest text written here, 256 characters and a
// terminator, cannot run into its neighbour. The texture values serve as handles that are compared
// and passed on; the tests store nothing behind them.
constexpr u32 STATE = 0x08C00000, TEXT = 0x08C10000, FILE_A = 0x08C20000, FILE_B = 0x08C30000;
constexpr u32 TEX_A = 0x08D00000, TEX_B = 0x08D00100;

using Seen = std::vector<std::string>;

// Base fixture: it registers both modules and then points DL_SCREEN_STATE_PTR at STATE, the block
// where the tests below set and check the routines' state fields. Derived fixtures call this SetUp
// first and add their fakes afterwards.
class ScreenHooksTest : public GuestTest {
 protected:
  // The fakes append one string per event, so a single comparison checks the order of calls and
  // their arguments together.
  Seen seen;
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::eboot::kit_register_module);
    register_module(game::download_task::kit_register_module);
    psp_store_u32(DL_SCREEN_STATE_PTR, STATE);
  }
  // The loop runs one step past the last character to write the terminator: "..." takes four guest
  // bytes. Without it, get and the strlen fake would read on into older data.
  static void put(u32 at, const std::string& s) {
    for (u32 i = 0; i <= s.size(); ++i) psp_store_u8(at + i, i < s.size() ? static_cast<u8>(s[i]) : 0);
  }
  // Reads up to the first zero byte with no length limit, so the guest string must be terminated.
  static std::string get(u32 at) {
    std::string s;
    for (u32 i = 0; psp_load_u8(at + i) != 0; ++i) s.push_back(static_cast<char>(psp_load_u8(at + i)));
    return s;
  }
  static std::string hex(u32 v) {
    char b[16];
    snprintf(b, sizeof b, "%x", v);
    return b;
  }
};

// The service fake answers through the record in a1, taking its input from word 0 and putting its
// answer in word 1. Operation 8 hands out a file address and operation 1 a size, and both must
// reappear as arguments of the texture load. Operation 0 is only logged, together with the address
// found in word 1.
class LoadImagesTest : public ScreenHooksTest {
 protected:
  // Results for the first and second call of each kind, where zero means failure. The second load
  // returns 7 rather than 1 so that a test can tell whose result the routine passes back.
  u32 texture_new[2] = {TEX_A, TEX_B}, load_result[2] = {1, 7};
  // Indexes into the two-element arrays above. They must go back to zero before the routine is run
  // again, or the fakes would read past the arrays' ends.
  u32 news = 0, loads = 0;
  void SetUp() override {
    ScreenHooksTest::SetUp();
    // Nonzero marks at the start of both file buffers; only because of them does finding zero
    // there later prove that the routine cleared the word.
    psp_store_u32(FILE_A, 0xFFFFFFFF);
    psp_store_u32(FILE_B, 0xFFFFFFFF);
    fake_fn(dt::dl_service_call::address, [this] {
      const u32 rec = reg(R_A1), in = psp_load_u32(rec);
      seen.push_back("op" + std::to_string(reg(R_A0)) + " " + std::to_string(in));
      if (reg(R_A0) == 8) psp_store_u32(rec + 4, in == 0 ? FILE_A : FILE_B);
      if (reg(R_A0) == 1) psp_store_u32(rec + 4, in == 44 ? 1000 : 2000);
      if (reg(R_A0) == 0) seen.back() += " " + hex(psp_load_u32(rec + 4));
    });
    // Clears a single word, which is enough because the expectations insist on a fill of 0 and a
    // length of 4.
    fake_fn(eb::memset::address, [this] {
      EXPECT_EQ(reg(R_A1), 0u);
      EXPECT_EQ(reg(R_A2), 4u);
      psp_store_u32(reg(R_A0), 0);
    });
    fake_fn(eb::gfx_tex_new::address, [this] {
      EXPECT_EQ(reg(R_A0), 0u);
      reg(R_V0) = texture_new[news++];
    });
    fake_fn(eb::gfx_tex_load_file::address, [this] {
      seen.push_back("load " + hex(reg(R_A0)) + " " + hex(reg(R_A1)) + " " + std::to_string(reg(R_A2)) + " " +
                     std::to_string(reg(R_A3)));
      reg(R_V0) = load_result[loads++];
    });
    fake_fn(eb::printf::address, [this] {
      EXPECT_EQ(reg(R_A0), DL_ASSERT_FORMAT);
      EXPECT_EQ(reg(R_A1), DL_ASSERT_SOURCE);
      seen.push_back("assert " + std::to_string(reg(R_A2)));
      end_run();  // the routine halts here
    });
  }
};

TEST_F(LoadImagesTest, LoadsResourceFortyFourThenFortyFive) {
  call(dt::dl_load_images::address);
  // 7 is load_result[1], so the routine's return value is that of the second texture load.
  EXPECT_EQ(reg(R_V0), 7u);
  EXPECT_EQ(seen, (Seen{"op8 0", "op1 44", "op0 44 " + hex(FILE_A), "load " + hex(TEX_A) + " " + hex(FILE_A) + " 1000 0",
                        "op8 1", "op1 45", "op0 45 " + hex(FILE_B), "load " + hex(TEX_B) + " " + hex(FILE_B) + " 2000 0"}));
  EXPECT_EQ(psp_load_u32(DL_TEX_A), TEX_A);
  EXPECT_EQ(psp_load_u32(DL_TEX_B), TEX_B);
  EXPECT_EQ(psp_load_u32(DL_TEX_FILE_A), FILE_A);
  EXPECT_EQ(psp_load_u32(DL_TEX_FILE_B), FILE_B);
  // The operation 0 fake writes nothing to the buffers, so these zeros come from the four-byte
  // memset.
  EXPECT_EQ(psp_load_u32(FILE_A), 0u);
  EXPECT_EQ(psp_load_u32(FILE_B), 0u);
}

// Each row makes one of the four steps fail by returning zero: first texture, first load, second
// texture, second load. The last column is the number that must reach printf as its third
// argument.
TEST_F(LoadImagesTest, EachFailureIsAnAssertionStop) {
  struct Case {
    u32 new_a, load_a, new_b, load_b, line;
  } cases[] = {{0, 1, TEX_B, 1, 622}, {TEX_A, 0, TEX_B, 1, 627}, {TEX_A, 1, 0, 1, 669}, {TEX_A, 1, TEX_B, 0, 673}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    texture_new[0] = c.new_a;
    texture_new[1] = c.new_b;
    load_result[0] = c.load_a;
    load_result[1] = c.load_b;
    // A stop can come after one or two calls of each kind, so the counters are reset for each row.
    news = loads = 0;
    seen.clear();
    call(dt::dl_load_images::address);
    // Looking at the last entry also proves that no service call or load is logged after the
    // assertion.
    EXPECT_EQ(seen.back(), "assert " + std::to_string(c.line));
  }
}

TEST_F(ScreenHooksTest, PickerAndRelease) {
  psp_store_u32(DL_TEX_A, TEX_A);
  psp_store_u32(DL_TEX_B, TEX_B);
  // Only the low byte of the selector counts, and all of it: 0x103 becomes 3 and picks TEX_B,
  // while 0x83 keeps its top bit, is not 3 and picks TEX_A.
  for (u32 sel : {0u, 1u, 2u, 3u, 4u, 0x103u, 0x83u}) {
    for (u32 fn : std::initializer_list<u32>{dt::dl_pick_block_ptr::address, dt::dl_pick_block_ptr_thunk::address}) {
      reg(R_A0) = sel;
      call(fn);
      EXPECT_EQ(reg(R_V0), (sel & 0xFF) == 3 ? TEX_B : TEX_A) << sel;
    }
  }
  fake_logged(eb::gfx_tex_unref::address, "gfx_tex_unref");
  auto released = [this] {
    std::vector<u32> out;
    for (const guest_call& c : call_log) out.push_back(c.arg(0));
    return out;
  };
  call(dt::dl_release_blocks::address);
  EXPECT_EQ(released(), (std::vector<u32>{TEX_A, TEX_B}));
  EXPECT_EQ(psp_load_u32(DL_TEX_A), 0u);
  EXPECT_EQ(psp_load_u32(DL_TEX_B), 0u);
  // The first release zeroed both slots, so the second finds nothing to unreference and the log
  // stays at two calls. Releasing twice therefore does not drop a reference twice.
  call(dt::dl_release_blocks::address);
  EXPECT_EQ(call_log.size(), 2u);
  // After a release the picker returns the zero in the slot; it does not fall back to the other
  // texture.
  reg(R_A0) = 3;
  call(dt::dl_pick_block_ptr::address);
  EXPECT_EQ(reg(R_V0), 0u);
  // The slots are handled separately: with only the second one filled, exactly one more
  // unreference is logged. The log is cumulative, hence three entries.
  psp_store_u32(DL_TEX_B, TEX_B);
  call(dt::dl_release_blocks::address);
  EXPECT_EQ(released(), (std::vector<u32>{TEX_A, TEX_B, TEX_B}));
}

// Fixture for the keyboard routines. The string fakes work on real guest memory, so the tests can
// read back what was copied into the state's text buffer, while the start fake records its
// arguments.
class OskTest : public ScreenHooksTest {
 protected:
  // Set by a test before the call, and returned by the fakes of osk_start and osk_poll.
  u32 start_result = 0, poll_result = 0;
  // Arguments of the latest osk_start call; they keep their old values if a call never reaches it.
  u32 type = 0, max = 0, start_text = 0;
  void SetUp() override {
    ScreenHooksTest::SetUp();
    put(DL_OSK_FALLBACK_TEXT, "...");
    fake_fn(eb::strlen::address, [this] {
      u32 n = 0;
      while (psp_load_u8(reg(R_A0) + n) != 0) ++n;
      reg(R_V0) = n;
    });
    fake_fn(eb::strcpy::address, [this] {
      EXPECT_EQ(reg(R_A0), STATE + DL_TASK_STATE_OSK_TEXT);
      put(reg(R_A0), get(reg(R_A1)));
    });
    fake_fn(eb::osk_start::address, [this] {
      EXPECT_EQ(reg(R_A0), 0u);
      type = reg(R_A1);
      max = reg(R_A2);
      start_text = reg(R_A3);
      reg(R_V0) = start_result;
    });
  }
  // Writes the text at TEXT, passes its address, the length and the selector in a0 to a2, and
  // returns what the routine left in v0.
  u32 open(const std::string& text, u32 length, u32 selector) {
    put(TEXT, text);
    reg(R_A0) = TEXT;
    reg(R_A1) = length;
    reg(R_A2) = selector;
    call(dt::dl_osk_open::address);
    return reg(R_V0);
  }
};

TEST_F(OskTest, OpenClampsTheLengthAndPicksTheType) {
  struct Case {
    // The length is first cut to 16 bits and then capped at 255: 0x10005 becomes 5, where capping
    // first would give 255. 0xFFFF gives 255, so it is not taken as -1, and 0 passes unchanged.
    u32 length, max;
  } cases[] = {{300, 255}, {0xFFFF, 255}, {0x10005, 5}, {255, 255}, {256, 255}, {0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.length);
    EXPECT_EQ(open("hello", c.length, 7), 0u);
    EXPECT_EQ(max, c.max);
    EXPECT_EQ(type, 4u);  // flag bit 0 clear
    EXPECT_EQ(start_text, TEXT);
    EXPECT_EQ(get(STATE + DL_TASK_STATE_OSK_TEXT), "hello");
  }
  // With flag bit 0 set, the type comes from the selector's low byte: 0x104 gives 4 and 7 gives 7.
  // With the bit clear, the same 7 gave 4 above.
  psp_store_u16(STATE + DL_TASK_STATE_FLAGS, 1);
  open("x", 10, 0x104);
  EXPECT_EQ(type, 4u);
  open("x", 10, 7);
  EXPECT_EQ(type, 7u);
  start_result = 0xFFFFFFFF;
  // 256 characters and a terminator need 257 bytes, one more than the longest accepted text takes.
  // The fallback is copied instead, and the failing start result is still returned unchanged.
  EXPECT_EQ(open(std::string(256, 'q'), 10, 7), 0xFFFFFFFFu);
  EXPECT_EQ(get(STATE + DL_TASK_STATE_OSK_TEXT), "...");  // the fallback; the keyboard starts from the text
  EXPECT_EQ(start_text, TEXT);
  // 255 characters are the longest text that is copied as it stands.
  open(std::string(255, 'q'), 10, 7);
  EXPECT_EQ(get(STATE + DL_TASK_STATE_OSK_TEXT), std::string(255, 'q'));
}

TEST_F(OskTest, PollReportsTheBufferWhenTheKeyboardHasEnded) {
  // The top bit is set on purpose: the button halfword reaches osk_poll sign-extended, so 0x8001
  // arrives as 0xFFFF8001.
  psp_store_u16(DL_PAD_SNAPSHOTS, 0x8001);
  psp_store_u16(DL_PAD_RECORDS + DL_PAD_RECORD_PRESSED, 0x0002);
  fake_fn(dt::dl_font_set_scale_thunk::address, [this] {
    EXPECT_EQ(reg(R_A0), 22u);
    EXPECT_EQ(reg(R_A1), 22u);
  });
  fake_fn(eb::osk_poll::address, [this] {
    EXPECT_EQ(reg(R_A0), STATE + DL_TASK_STATE_OSK_TEXT);
    EXPECT_EQ(reg(R_A1), 0xFFFF8001u);
    EXPECT_EQ(reg(R_A2), 2u);
    reg(R_V0) = poll_result;
  });
  // Only the low byte of the poll result is tested. 0x100 has a zero low byte and so counts as not
  // ended, just like 0; the result 1 below yields the buffer's address.
  for (u32 r : {0u, 0x100u}) {
    poll_result = r;
    call(dt::dl_osk_poll::address);
    EXPECT_EQ(reg(R_V0), 0u);
  }
  poll_result = 1;
  call(dt::dl_osk_poll::address);
  EXPECT_EQ(reg(R_V0), STATE + DL_TASK_STATE_OSK_TEXT);
}

// The fakes write no registers, so the values checked afterwards were loaded by the routines
// themselves. 0x42200000 is the bit pattern of 40.0f, the same value that is left in f12.
TEST_F(ScreenHooksTest, NopTailsSetTheirRegisters) {
  fake_fn(eb::osk_noop_b::address, [] {}, {regs(R_V0, R_A0)});
  fake_fn(eb::osk_noop_a::address, [] {}, {regs(R_A0)});
  call(dt::dl_nop_tail_a::address);
  EXPECT_EQ(reg(R_A0), 160u);
  EXPECT_EQ(reg(R_V0), 0x42200000u);
  EXPECT_EQ(guest_regs.f[12], 40.0f);
  call(dt::dl_nop_tail_b::address);
  EXPECT_EQ(reg(R_A0), 1u);
}

TEST_F(ScreenHooksTest, FillRequestQueuesTheFill) {
  fake_logged(dt::dl_stack16_push::address, "dl_stack16_push");  // behind the thunk
  // An argument of 21 is refused: nothing is queued and the colour stays untouched, yet the result
  // is 1, as it is for the accepted 20. A caller cannot tell the two apart by the return value.
  reg(R_A0) = 21;
  reg(R_A1) = 0x12345678;
  call(dt::dl_request_fill::address);
  EXPECT_EQ(reg(R_V0), 1u);
  EXPECT_TRUE(call_log.empty());
  EXPECT_EQ(psp_load_u32(STATE + DL_TASK_STATE_FILL_COLOUR), 0u);
  reg(R_A0) = 20;
  reg(R_A1) = 0xFF000001;
  call(dt::dl_request_fill::address);
  EXPECT_EQ(reg(R_V0), 1u);
  ASSERT_EQ(call_log.size(), 1u);
  // What is queued is the address of the fill routine, not the colour. The colour waits in the
  // state, where that routine reads it when it runs.
  EXPECT_EQ(call_log[0].arg(0), dt::dl_fill_screen_colour::address);
  EXPECT_EQ(psp_load_u32(STATE + DL_TASK_STATE_FILL_COLOUR), 0xFF000001u);
}

TEST_F(ScreenHooksTest, SpawnGroupInItsOrder) {
  const u32 spawns[] = {dt::dl_spawn_list0::address,   dt::dl_spawn_list1::address,   dt::dl_spawn_list2_a::address,
                        dt::dl_spawn_list2_b::address, dt::dl_spawn_list2_c::address, dt::dl_spawn_list3::address,
                        dt::dl_spawn_list4::address,   dt::dl_spawn_marker_b::address, dt::dl_spawn_marker_a::address};
  for (u32 a : spawns) fake_logged(a, "spawn");
  call(dt::dl_spawn_screen_procs::address);
  // Comparing the whole list catches a missing, extra or reordered spawn.
  EXPECT_EQ(logged_fns(), std::vector<u32>(std::begin(spawns), std::end(spawns)));
  for (const guest_call& c : call_log) EXPECT_EQ(c.arg(0), 1u) << std::hex << c.fn;
}

TEST_F(ScreenHooksTest, EntryTableWalkEndsWithTheTrailingWords) {
  // dl_nop_j changes nothing, so the registers after the walk are the last call's arguments.
  for (u32 i = 0; i < 43; ++i) psp_store_u32(DL_ENTRY_TABLE + 4 * i, 0x100 + i);
  reg(R_V0) = 0x77;
  call(dt::dl_walk_entry_table::address);
  EXPECT_EQ(reg(R_A0), 13u);
  // Word i holds 0x100 + i, so 0x127 to 0x12A are words 39 to 42, the last four of the table's 43.
  EXPECT_EQ(reg(R_A1), 0x127u);
  EXPECT_EQ(reg(R_A2), 0x128u);
  EXPECT_EQ(reg(R_A3), 0x129u);
  EXPECT_EQ(reg(R_T0), 0x12Au);
  // The mark put in v0 before the call survives, so the walk yields no return value.
  EXPECT_EQ(reg(R_V0), 0x77u);
  for (u32 i = 0; i < 43; ++i) ASSERT_EQ(psp_load_u32(DL_ENTRY_TABLE + 4 * i), 0x100 + i);
}

TEST_F(ScreenHooksTest, EmptyRoutinesChangeNothing) {
  const u32 empties[] = {dt::dl_nop_f::address, dt::dl_nop_a::address, dt::dl_nop_g::address, dt::dl_nop_h::address,
                         dt::dl_nop_i::address, dt::dl_nop_j::address, dt::dl_nop_k::address, dt::dl_nop_l::address,
                         dt::dl_nop_m::address, dt::dl_nop_n::address};
  for (u32 fn : empties) {
    // Distinct values, so that a cleared register or one copied from another shows up.
    reg(R_V0) = 0x11, reg(R_V1) = 0x22, reg(R_A0) = 0x33, reg(R_A1) = 0x44, reg(R_A2) = 0x55, reg(R_A3) = 0x66;
    call(fn);
    EXPECT_EQ(reg(R_V0), 0x11u);
    EXPECT_EQ(reg(R_V1), 0x22u);
    EXPECT_EQ(reg(R_A0), 0x33u);
    EXPECT_EQ(reg(R_A3), 0x66u);
  }
  // These two clear v0 and leave their argument in a0 alone.
  for (u32 fn : std::initializer_list<u32>{dt::dl_return_zero_b::address, dt::dl_return_zero_c::address}) {
    reg(R_V0) = 0x11, reg(R_A0) = 0x33;
    call(fn);
    EXPECT_EQ(reg(R_V0), 0u);
    EXPECT_EQ(reg(R_A0), 0x33u);
  }
}

TEST_F(ScreenHooksTest, DeferredListThunksJumpIntoTheList) {
  // The logging sits on the targets, not on the thunks, so an entry proves that the jump arrived;
  // the push must also hand on a0 unchanged.
  fake_logged(dt::dl_stack16_clear::address, "clear");
  fake_logged(dt::dl_stack16_push::address, "push");
  call(dt::dl_stack16_clear_thunk::address);
  reg(R_A0) = 0x09a84a08;
  call(dt::dl_stack16_push_thunk::address);
  EXPECT_EQ(logged_names(), (Seen{"clear", "push"}));
  EXPECT_EQ(call_log[1].arg(0), 0x09a84a08u);
}

TEST_F(ScreenHooksTest, FullScreenFills) {
  fake_logged(dt::dl_clip_rect_to_screen::address, "dl_clip_rect_to_screen");
  call(dt::dl_fill_screen_dim::address);
  psp_store_u32(STATE + DL_TASK_STATE_FILL_COLOUR, 0xFF000001);
  call(dt::dl_fill_screen_colour::address);
  ASSERT_EQ(call_log.size(), 2u);
  // The dim fill uses a fixed colour, while the second one takes its colour from the state. Both
  // cover the whole 480 by 272 screen.
  const u32 colours[] = {0x80010101u, 0xff000001u};
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(call_log[i].arg(0), colours[i]);
    EXPECT_EQ((std::vector<float>{call_log[i].f[0], call_log[i].f[1], call_log[i].f[2], call_log[i].f[3]}),
              (std::vector<float>{0.0f, 0.0f, 480.0f, 272.0f}));
  }
}

// Fixture for the banner: it records each sprite and replaces the guest's double arithmetic with
// the host's, so the expected heights can be computed with std::sin.
class WaveBannerTest : public ScreenHooksTest {
 protected:
  std::vector<std::vector<u32>> sprites;
  u32 product_low = 0;
  void SetUp() override {
    ScreenHooksTest::SetUp();
    psp_store_u32(DL_TEX_B, TEX_B);
    fake_fn(dt::dl_pick_block_ptr_thunk::address, [this] {
      EXPECT_EQ(reg(R_A0), 3u);
      reg(R_V0) = TEX_B;
    });
    fake_fn(dt::dl_draw_sprite::address, [this] {
      EXPECT_EQ(psp_load_u32(reg(R_SP) + 44), GuestTest::RETURN_POINT);  // ra +44 of the 320-byte frame
      // Ten arguments: eight in registers and the last two on the stack at sp and sp + 4. The
      // tests read index 2 as x, 3 as y and 6 to 9 as the source rectangle's left, top, right and
      // bottom.
      sprites.push_back({reg(R_A0), reg(R_A1), reg(R_A2), reg(R_A3), reg(R_T0), reg(R_T1), reg(R_T2), reg(R_T3),
                         psp_load_u32(reg(R_SP)), psp_load_u32(reg(R_SP) + 4)});
    });
    // The double routines on host doubles (a0:a1 low:high).
    auto d = [](u32 lo, u32 hi) {
      // A double travels in two registers, low word first; the copy reinterprets the joined bits
      // without converting the number.
      const u64 bits = (u64(hi) << 32) | lo;
      double v;
      std::memcpy(&v, &bits, 8);
      return v;
    };
    auto ret = [this](double v) {
      u64 bits;
      std::memcpy(&bits, &v, 8);
      reg(R_V0) = static_cast<u32>(bits);
      reg(R_V1) = static_cast<u32>(bits >> 32);
    };
    fake_fn(eb::int_to_double::address, [this, ret] { ret(static_cast<s32>(reg(R_A0))); }, {regs(R_V0, R_V1)});
    fake_fn(eb::double_sin::address, [this, d, ret] { ret(std::sin(d(reg(R_A0), reg(R_A1)))); }, {regs(R_V0, R_V1)});
    fake_fn(eb::__muldf3::address, [this, d, ret] {
      ret(d(reg(R_A0), reg(R_A1)) * d(reg(R_A2), reg(R_A3)));
      product_low = reg(R_V0);
    }, {regs(R_V0, R_V1)});
    fake_fn(eb::double_to_int::address, [this, d] {
      EXPECT_EQ(reg(R_A0), product_low);  // the whole product is converted
      // The cast drops the fraction toward zero, so 5.46 becomes 5 and -1.68 becomes -1.
      reg(R_V0) = static_cast<u32>(static_cast<s32>(d(reg(R_A0), reg(R_A1))));
    });
  }
  void banner(u32 counter) {
    sprites.clear();
    reg(R_A0) = counter;
    call(dt::dl_draw_wave_banner::address);
  }
};

TEST_F(WaveBannerTest, GlyphsRideASineWave) {
  psp_store_u32(DL_TEXT_LANGUAGE, 2);
  // A language row is 11 words, or 44 bytes, so language 2 starts at byte 88. Value v shows the
  // glyph at source x 24 * (v - 1), and 0 draws nothing.
  for (u32 i = 0; i < 11; ++i) psp_store_u32(DL_GLYPH_TABLE + 88 + 4 * i, i == 3 ? 0 : i + 1);
  banner(4);  // phase 2
  ASSERT_EQ(sprites.size(), 10u);
  EXPECT_EQ(sprites[0], (std::vector<u32>{0xFFFFFFFF, TEX_B, 200, 247, 24, 24, 0, 272, 24, 296}));  // 6 sin 2 = 5.46
  EXPECT_EQ(sprites[3][2], 200u + 24 * 4);  // position 3 is empty: x still advances
  // Because of the gap, sprite 3 is position 4. Its angle is the phase plus the position, 2 + 4 =
  // 6, and 6 sin 6 = -1.68 gives a height of 241.
  EXPECT_EQ(sprites[3][3], static_cast<u32>(242 + static_cast<s32>(6 * std::sin(6.0))));
  EXPECT_EQ(sprites[3][6], 24u * 4);
  // The counter is taken as a signed 16-bit number and halved: 0xFFFFFFFF is -1 and 0x10001 is 1,
  // and both give phase 0.
  for (u32 counter : {0xFFFFFFFFu, 0u, 1u, 0x10001u}) {  // phase 0: -1 / 2 rounds toward zero
    banner(counter);
    EXPECT_EQ(sprites[0][3], 242u) << counter;
  }
  banner(3);
  EXPECT_EQ(sprites[0][3], static_cast<u32>(242 + static_cast<s32>(6 * std::sin(1.0))));
  banner(0xFFFA);  // -6: phase -3, 6 sin -3 = -0.85 rounds to 0; position 1: sin -2 = -0.91: -5
  EXPECT_EQ(sprites[1][3], 237u);
}

TEST_F(WaveBannerTest, PictureFirstWhenAskedAndEmptyRowsDrawNothing) {
  psp_store_u32(DL_TEXT_LANGUAGE, 0);
  banner(0);
  EXPECT_TRUE(sprites.empty());
  // A nonzero busy byte adds a full-screen sprite ahead of the glyphs.
  psp_store_u8(STATE + DL_TASK_STATE_BUSY, 1);
  psp_store_u32(DL_GLYPH_TABLE + 40, 9);  // row 0, position 10
  banner(0);
  ASSERT_EQ(sprites.size(), 2u);
  EXPECT_EQ(sprites[0], (std::vector<u32>{0xFFFFFFFF, TEX_B, 0, 0, 480, 272, 0, 0, 480, 272}));
  // Position 10 lies at 200 + 24 * 10 = 440, and value 9 takes the source columns from 24 * 8 =
  // 192 to 216.
  EXPECT_EQ(sprites[1][2], 440u);
  EXPECT_EQ(sprites[1][6], 192u);
  EXPECT_EQ(sprites[1][8], 216u);
}

TEST_F(ScreenHooksTest, PadSnapshotLevels) {
  struct Case {
    s32 x, y;
    u32 level;
  } cases[] = {{0, 0, 0},     {40, 0, 0},    {41, 0, 1},    {-40, 0, 0},  {-41, 0, 1}, {90, 0, 1},  {91, 0, 2},
               {-91, 0, 2},   {127, 0, 3},   {-127, 0, 3},  {126, 0, 2},  {-126, 0, 2}, {0, 127, 3}, {0, -41, 1},
               {-128, 60, 3}, {20, -100, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
    psp_store_u16(DL_PAD_RECORDS + DL_PAD_RECORD_STICK_X, static_cast<u32>(c.x) & 0xFFFF);
    psp_store_u16(DL_PAD_RECORDS + DL_PAD_RECORD_STICK_Y, static_cast<u32>(c.y) & 0xFFFF);
    // A full deflection on pad 1 would give level 3, so a wrong source record would show in the
    // low-level cases. Both snapshots get pad 0's level.
    psp_store_u16(DL_PAD_RECORDS + DL_PAD_RECORD_SIZE + DL_PAD_RECORD_STICK_X, 127);  // pad 1 is not looked at
    call(dt::dl_pad_snapshot_update::address);
    EXPECT_EQ(psp_load_u8(DL_PAD_SNAPSHOTS + DL_PAD_SNAPSHOT_LEVEL), c.level);
    EXPECT_EQ(psp_load_u8(DL_PAD_SNAPSHOTS + DL_PAD_SNAPSHOT_SIZE + DL_PAD_SNAPSHOT_LEVEL), c.level);
    // The snapshot keeps only the low byte of the 16-bit stick value: -41 is stored as 0xFFD7 and
    // copied as 0xD7.
    EXPECT_EQ(psp_load_u8(DL_PAD_SNAPSHOTS + DL_PAD_SNAPSHOT_STICK_X), static_cast<u32>(c.x) & 0xFF);
    EXPECT_EQ(psp_load_u8(DL_PAD_SNAPSHOTS + DL_PAD_SNAPSHOT_STICK_Y), static_cast<u32>(c.y) & 0xFF);
  }
}

TEST_F(ScreenHooksTest, PadStoreAndSnapshotCopies) {
  constexpr u32 CTRL = 0x08C40000;
  psp_store_u8(CTRL + 8, 0);
  psp_store_u8(CTRL + 9, 255);
  // This old value must move to the previous field before the new buttons overwrite it.
  psp_store_u16(DL_PAD_RECORDS + DL_PAD_RECORD_SIZE, 0x1111);
  reg(R_A0) = 1;
  // Wider than the field: only the low 16 bits, 0x2000, are kept.
  reg(R_A1) = 0xAB2000;
  reg(R_A2) = 0x4000;
  reg(R_A3) = CTRL;
  call(dt::dl_pad_store::address);
  const u32 pad1 = DL_PAD_RECORDS + DL_PAD_RECORD_SIZE;
  EXPECT_EQ(psp_load_u16(pad1 + DL_PAD_RECORD_BUTTONS), 0x2000u);
  EXPECT_EQ(psp_load_u16(pad1 + DL_PAD_RECORD_PREVIOUS), 0x1111u);
  EXPECT_EQ(psp_load_u16(pad1 + DL_PAD_RECORD_PRESSED), 0x4000u);
  EXPECT_EQ(psp_load_u16(pad1 + DL_PAD_RECORD_STICK_X), 0xFF80u);  // 0 - 128
  // The raw stick byte runs from 0 to 255 and is centred by subtracting 128, so 255 becomes 127.
  EXPECT_EQ(psp_load_u16(pad1 + DL_PAD_RECORD_STICK_Y), 127u);
  // Set by hand to show that the snapshot copies this field too.
  psp_store_u16(pad1 + DL_PAD_RECORD_EXTRA, 0x0606);
  call(dt::dl_pad_snapshot_update::address);
  const u32 snap1 = DL_PAD_SNAPSHOTS + DL_PAD_SNAPSHOT_SIZE;
  EXPECT_EQ(psp_load_u16(snap1 + DL_PAD_SNAPSHOT_BUTTONS), 0x2000u);
  EXPECT_EQ(psp_load_u16(snap1 + DL_PAD_SNAPSHOT_PREVIOUS), 0x1111u);
  EXPECT_EQ(psp_load_u16(snap1 + DL_PAD_SNAPSHOT_PRESSED), 0x4000u);
  EXPECT_EQ(psp_load_u16(snap1 + DL_PAD_SNAPSHOT_EXTRA), 0x0606u);
  EXPECT_EQ(psp_load_u8(snap1 + DL_PAD_SNAPSHOT_STICK_X), 0u);  // the second snapshot keeps no stick
}

TEST_F(ScreenHooksTest, KeyboardHookAndScreensEnd) {
  call(dt::dl_raise_ext_flag::address);
  // The second call leaves the byte at 1, so it is a flag and not a count of requests.
  call(dt::dl_raise_ext_flag::address);
  EXPECT_EQ(psp_load_u8(DL_OSK_UPDATE_REQUEST), 1u);
  EXPECT_EQ(reg(R_A0), 1u);
  fake_logged(dt::dl_obj_release_all::address, "objects");
  call(dt::dl_screens_end::address);
  EXPECT_EQ(logged_names(), (Seen{"objects"}));
}

}  // namespace
