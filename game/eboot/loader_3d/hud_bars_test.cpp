// The HUD's bars: the camera bar's caps, segments and marker, the corner marks at rest, flying in
// and pulsing with their sound; the health and stamina frames and fills with their colours by the
// area's mode, the pulse phases, the low-stamina blink and the status glow; and the weapon gauges
// by kind with the level gauge's glow.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"

namespace {

namespace eb = game::eboot;
namespace gt = game::game_task;

// Guest addresses picked for the test. SetUp plants CHAR inside the context at CTX + 1328 and WA,
// CAM and SM in the fixed global words the code reads, so a fake can compare a register with these
// names to prove the right pointer was passed.
constexpr u32 CTX = 0x08A00000, CHAR = 0x08A60000, WA = 0x08000000, CAM = 0x08A74000, SM = 0x08A78000;
constexpr u32 AREA = 0x08A80000;

// Base for the HUD tests. The draw calls are replaced by fakes that append one text line to log,
// so a test compares the sequence of draws and their arguments with a list of strings.
class HudBarsTest : public GuestTest {
 protected:
  // Derived fixtures call this first and then add their own fakes and tables. Their code relies on
  // the global pointers and draw fakes set here.
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::eboot::kit_register_module);
    psp_store_u32(0x08A631A0, WA);
    psp_store_u32(0x089CBBE4, CAM);
    psp_store_u32(0x08A62D8C, SM);
    psp_store_u32(CTX + 1328, CHAR);
    // Builds a fake that checks a0 is the context, then logs the name, the chosen registers and
    // the given number of words from the stack pointer up. Values print as signed 32-bit numbers,
    // so 65520 stays 65520, while 2400000000 appears as -1894967296.
    const auto logged = [this](const std::string& name, std::vector<int> regs, int stack = 0) {
      return [this, name, regs, stack] {
        EXPECT_EQ(reg(R_A0), CTX) << name;
        std::string s = name;
        for (int r : regs) s += " " + std::to_string(static_cast<s32>(reg(r)));
        for (int i = 0; i < stack; ++i) s += " " + std::to_string(static_cast<s32>(psp_load_u32(reg(R_SP) + 4 * i)));
        log.push_back(s);
      };
    };
    fake_fn(eb::ui_sprite_draw::address, logged("sprite", {R_A1, R_A2, R_A3}));
    // Seven arguments come in registers and three on the stack. In "tinted 150 40 12 12 255 255
    // 255 255 7 1" the last three numbers, 255, 7 and 1, are the stack words.
    fake_fn(eb::ui_sprite_draw_tinted::address, logged("tinted", {R_A1, R_A2, R_A3, R_T0, R_T1, R_T2, R_T3}, 3));
    fake_fn(eb::ui_sprite_draw_scaled::address, logged("scaled", {R_A1, R_A2, R_A3, R_T0, R_T1, R_T2, R_T3}));
    fake_fn(eb::ui_sprite_draw_at::address, logged("at", {R_A1, R_A2, R_A3, R_T0, R_T1}));
    fake_fn(eb::ui_sprite_draw_stretched::address, logged("stretched", {R_A1, R_A2, R_A3, R_T0, R_T1}));
    // The last two arguments are on the stack. For the pulsing marks they are the alpha and the
    // sprite number 45.
    fake_fn(eb::ui_sprite_draw_rgb_stackidx::address, logged("rgbidx", {R_A1, R_A2, R_A3, R_T0, R_T1, R_T2, R_T3}, 2));
    fake_fn(eb::ui_sprite_draw_scaled_rgb::address, logged("rgba", {R_A1, R_A2, R_A3, R_T0, R_T1, R_T2, R_T3}));
    fake_fn(eb::ui_fill_rect::address, logged("fill", {R_A1, R_A2, R_A3, R_T0, R_T1, R_T2, R_T3}));
    // Only a1 and a2 reach the log, as in "sound 0 32". The remaining arguments, including the
    // first stack word, must be zero and are checked here instead.
    fake_fn(eb::sound_effect_request::address, [this] {
      EXPECT_EQ(reg(R_A0), SM);
      for (int r : {R_A3, R_T0, R_T1, R_T2, R_T3}) EXPECT_EQ(reg(r), 0u);
      EXPECT_EQ(psp_load_u32(reg(R_SP)), 0u);
      log.push_back("sound " + std::to_string(reg(R_A1)) + " " + std::to_string(reg(R_A2)));
    });
  }
  // Clears the log first, so what a test compares belongs to a single call. Only a0 is set; guest
  // memory keeps what earlier cases wrote, which is why the case loops store their inputs again
  // before they run.
  void run(u32 address) {
    log.clear();
    reg(R_A0) = CTX;
    call(address);
  }
  // Sets the frame counter in the work area, from which the blinking and glowing colours take
  // their phase.
  void frame(u32 f) { psp_store_u32(WA + 0xF7A554, f); }
  static std::string s(s32 v) { return std::to_string(v); }

  std::vector<std::string> log;
};

// --- camera bar and corner marks ---

class CameraBarTest : public HudBarsTest {
 protected:
  // Fakes the two camera queries and fills the layout tables with distinct numbers, so that a
  // swapped field or mark index shows up in the logged strings.
  void SetUp() override {
    HudBarsTest::SetUp();
    fake_fn(eb::camera_actor_flags_check::address, [this] {
      EXPECT_EQ(reg(R_A0), CAM);
      EXPECT_EQ(reg(R_A1), CHAR);
      reg(R_V0) = check;
    });
    // The outputs go through the pointers in a1 to a3, and the ratio is written only when the bar
    // flag is set. The return value is what the draw routine must store at CTX + 1403.
    fake_fn(eb::camera_gauge_state_get::address, [this] {
      EXPECT_EQ(reg(R_A0), CAM);
      psp_store_u8(reg(R_A1), marks);
      psp_store_u8(reg(R_A2), bar);
      if (bar) psp_store_float(reg(R_A3), ratio);
      reg(R_V0) = state;
    });
    // Eight halfwords: cap x 30, y 40, end cap x 150, first segment x 0xFFF0, segment step 8,
    // marker origin 20, marker y 50 and marker travel 100. The segment start is chosen so that the
    // x values run through the 16-bit wrap.
    const u16 layout[] = {30, 40, 150, 0xFFF0, 8, 20, 50, 100};
    for (u32 i = 0; i < 8; ++i) psp_store_u16(0x0893B51C + 2 * i, layout[i]);
    // Three tables for the four marks: resting rectangles and arrived rectangles of four halfwords
    // (8 bytes a mark), then start points of two halfwords (4 bytes a mark).
    for (u32 i = 0; i < 4; ++i) {
      const u16 rest[] = {static_cast<u16>(10 + i), static_cast<u16>(20 + i), 16, 17};
      const u16 arrived[] = {static_cast<u16>(100 + 40 * i), static_cast<u16>(60 + 40 * i), 24, 25};
      // The last mark starts at x 0xFFF3, which is -13 when read as signed. It checks that start
      // points are sign-extended before the distance is taken.
      const u16 start[] = {static_cast<u16>(i == 3 ? 0xFFF3 : 200 + i), static_cast<u16>(300 - 41 * i)};
      for (u32 k = 0; k < 4; ++k) {
        psp_store_u16(0x0893B52C + 8 * i + 2 * k, rest[k]);
        psp_store_u16(0x0893B54C + 8 * i + 2 * k, arrived[k]);
      }
      psp_store_u16(0x0893B56C + 4 * i, start[0]);
      psp_store_u16(0x0893B56C + 4 * i + 2, start[1]);
    }
  }
  // The four marks at rest, sprite 46 at the resting rectangles. With marks on they are expected
  // in every case, after whatever moving marks and sound come first.
  std::vector<std::string> resting() const {
    std::vector<std::string> v;
    for (s32 i = 0; i < 4; ++i) v.push_back("at " + s(10 + i) + " " + s(20 + i) + " 16 17 46");
    return v;
  }
  // What the faked camera queries report. A test changes these before run to choose the path
  // through the draw routine.
  u32 check = 1, marks = 0, bar = 0, state = 0;
  f32 ratio = 0;
};

// A refused check must stop the routine before it asks for the gauge state, even with marks and
// bar both set. The stored state goes from 7 to 0xFF rather than keeping its old value.
TEST_F(CameraBarTest, CheckRefusedDrawsNothing) {
  check = 0;
  marks = 1;
  bar = 1;
  psp_store_u8(CTX + 1403, 7);
  run(eb::hud_camera_bar_draw::address);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(psp_load_u8(CTX + 1403), 0xFFu);
  EXPECT_EQ(calls(eb::camera_gauge_state_get::address), 0u);
}

// The marker's x is the origin plus ratio times travel: 20 + 0.5 x 100 = 70, and a ratio of -1
// gives -80, so the ratio is not clamped. Origin and travel are read unsigned and the sum is not
// cut to 16 bits: 65535 + 65535 = 131070.
TEST_F(CameraBarTest, BarCapsSegmentsAndMarker) {
  struct Case {
    f32 ratio;
    u32 travel, x0;
    s32 marker_x;
  };
  const Case cases[] = {
      {0.5f, 100, 20, 70}, {0.0f, 100, 20, 20}, {-1.0f, 100, 20, -80}, {1.0f, 65535, 65535, 131070},
      {40000.0f, 60000, 0, static_cast<s32>(2400000000u)},
  };
  for (const Case& c : cases) {
    bar = 1;
    marks = 0;
    state = 0x42;
    ratio = c.ratio;
    psp_store_u16(0x0893B52A, c.travel);
    psp_store_u16(0x0893B526, c.x0);
    psp_store_u32(CTX + 1320, 1);  // no marks: no sound either
    run(eb::hud_camera_bar_draw::address);
    // The five segments start at 65520 and step by 8, wrapping at 16 bits: 65520, 65528, 0, 8, 16.
    // The marker comes last, so it is drawn over the caps and segments.
    const std::vector<std::string> want = {
        "sprite 30 40 7",          "tinted 150 40 12 12 255 255 255 255 7 1",
        "sprite 65520 40 8",       "sprite 65528 40 8",
        "sprite 0 40 8",           "sprite 8 40 8",
        "sprite 16 40 8",          "scaled " + s(c.marker_x) + " 50 192 0 0 157 0",
    };
    EXPECT_EQ(log, want) << c.ratio;
    EXPECT_EQ(psp_load_u8(CTX + 1403), 0x42u);
  }
}

// The step byte chooses the animation. Read as signed, 4 and above draws only the resting marks
// and leaves the pulse alone, other non-zero steps fly the marks in and reset the pulse, and 0
// pulses them and counts the pulse up.
TEST_F(CameraBarTest, MarksRestFlyInAndPulse) {
  struct Case {
    u32 step, pulse, flags;
    std::vector<std::string> moving;
    bool sound;
    u32 pulse_after;
  };
  // The moving marks from their start points toward the arrived rectangles, k quarters of the way.
  auto flying = [](s32 k) {
    // Here k is 4 minus the step. Mark 0 goes from (200, 300) to (100, 60) in quarters of 25 and
    // 60, so step 3 puts it at (175, 240). Step 0xFF is -1, so k is 5 and the mark overshoots to
    // (75, 0).
    std::vector<std::string> v;
    for (s32 i = 0; i < 4; ++i) {
      const s32 bx = i == 3 ? -13 : 200 + i, by = 300 - 41 * i;
      const s32 ax = 100 + 40 * i, ay = 60 + 40 * i;
      // The arithmetic shift rounds down, not toward zero: for mark 3, (-13 - 220) >> 2 is -59,
      // not -58. With k = 1 its x is therefore -13 + 59 = 46. A plain division by 4 would be one
      // pixel off here.
      const s32 dx = static_cast<s16>((bx - ax) >> 2), dy = static_cast<s16>((by - ay) >> 2);
      v.push_back("at " + s(static_cast<u16>(bx - dx * k)) + " " + s(static_cast<u16>(by - dy * k)) + " 24 25 45");
    }
    return v;
  };
  auto pulsing = [](s32 alpha) {
    // Pulsing marks sit exactly on the arrived rectangles and only their alpha changes. The
    // expected alphas fit 160 plus 94 times a sine with a 32-step cycle: 160 at 0, 254 at 8 and
    // again at 40, 66 at 24. At 0xFF the term truncates to -18, giving 142, and the counter wraps
    // to 0.
    std::vector<std::string> v;
    for (s32 i = 0; i < 4; ++i) {
      v.push_back("rgbidx " + s(100 + 40 * i) + " " + s(60 + 40 * i) + " 24 25 255 255 255 " + s(alpha) + " 45");
    }
    return v;
  };
  const Case cases[] = {
      {4, 9, 1, {}, false, 9},
      {0x7F, 9, 1, {}, false, 9},
      {3, 9, 1, flying(1), true, 0},
      {2, 9, 0, flying(2), false, 0},
      {1, 9, 0, flying(3), false, 0},
      {0xFF, 9, 1, flying(5), true, 0},  // a negative step flies past the arrived rectangles
      {0, 0, 0, pulsing(160), false, 1},
      {0, 8, 1, pulsing(254), true, 9},
      {0, 24, 0, pulsing(66), false, 25},
      {0, 0x28, 0, pulsing(254), false, 0x29},
      {0, 0xFF, 0, pulsing(160 - 18), false, 0},
  };
  for (const Case& c : cases) {
    marks = 1;
    bar = 0;
    state = 3;
    psp_store_u8(CTX + 1401, c.step);
    psp_store_u8(CTX + 1402, c.pulse);
    psp_store_u32(CTX + 1320, c.flags);
    run(eb::hud_camera_bar_draw::address);
    std::vector<std::string> want = c.moving;
    // The sound goes between the moving and the resting marks. It needs both bit 0 of CTX + 1320
    // and a moving phase: the rows at step 4 and 0x7F have the bit set and stay silent.
    if (c.sound) want.push_back("sound 0 32");
    const auto rest = resting();
    want.insert(want.end(), rest.begin(), rest.end());
    EXPECT_EQ(log, want) << c.step << " " << c.pulse;
    EXPECT_EQ(psp_load_u8(CTX + 1402), c.pulse_after) << c.step << " " << c.pulse;
    EXPECT_EQ(psp_load_u8(CTX + 1403), 3u);
  }
  // Marks off: nothing after the bar, no sound.
  marks = 0;
  // Step 3 with the flag set would fly the marks in and play the sound, so the empty log shows
  // that the marks output alone gates all of it.
  psp_store_u8(CTX + 1401, 3);
  psp_store_u32(CTX + 1320, 1);
  run(eb::hud_camera_bar_draw::address);
  EXPECT_TRUE(log.empty());
}

// --- health and stamina ---

class VitalsTest : public HudBarsTest {
 protected:
  // Builds the pointer chain that leads to the area's mode: the global word gives AREA, AREA holds
  // an object, and the object's first word is a function table whose entry at +40 returns the
  // record with the mode byte.
  void SetUp() override {
    HudBarsTest::SetUp();
    psp_store_u32(0x09A4F060, AREA);
    psp_store_u32(AREA, AREA + 0x10);
    psp_store_u32(AREA + 0x10, AREA + 0x20);
    psp_store_u32(AREA + 0x20 + 40, AREA + 0x100);
    // The function must receive the object itself, AREA + 0x10, and not the holder that points to
    // it. It returns the record whose byte at +60 area_mode sets.
    fake_fn(AREA + 0x100, [this] {
      EXPECT_EQ(reg(R_A0), AREA + 0x10);
      reg(R_V0) = AREA + 0x200;
    });
    // Skill and flag queries go into the same log as the draws, so the tests can tell which were
    // asked, in what order, and which were skipped.
    fake_fn(eb::player_skill_value_get::address, [this] {
      EXPECT_EQ(reg(R_A0), CHAR);
      log.push_back("skill " + std::to_string(reg(R_A1)));
      reg(R_V0) = skill;
    });
    fake_fn(eb::object_flag_word_test::address, [this] {
      EXPECT_EQ(reg(R_A0), CHAR);
      log.push_back("flag " + std::to_string(reg(R_A1)));
      reg(R_V0) = flag;
    });
    fake_fn(gt::local_player_item_881_882_test::address, [this] {
      EXPECT_EQ(reg(R_A0), CHAR);
      reg(R_V0) = items;
    });
    fake_fn(gt::player_byte4427_test::address, [this] {
      EXPECT_EQ(reg(R_A0), CHAR);
      reg(R_V0) = status_byte;
    });
    fake_fn(gt::local_player_status_timer_test::address, [this] {
      EXPECT_EQ(reg(R_A0), CHAR);
      reg(R_V0) = timer;
    });
    // Two rows of four phase rates, shared by health and stamina. Modes 1 and 3 use 10 to 40,
    // modes 2 and 4 use 50 to 80. The skill value picks the column, so the rate found in the phase
    // afterwards identifies the entry that was read.
    const s16 rates[] = {10, 20, 30, 40, 50, 60, 70, 80};
    for (u32 i = 0; i < 8; ++i) psp_store_u16(0x0893B1BC + 2 * i, static_cast<u16>(rates[i]));
    // Six halfwords for health, then six for stamina: frame x, y, width and height, followed by
    // the end cap's x offset and y. For stamina the cap lands at 12 + 60 + 0 = 72, y 28.
    const u16 layout[] = {10, 20, 50, 6, 0, 18, 12, 30, 60, 4, 0, 28};
    for (u32 i = 0; i < 12; ++i) psp_store_u16(0x0893B57C + 2 * i, layout[i]);
  }
  void area_mode(u32 m) { psp_store_u8(AREA + 0x200 + 60, m); }
  // Calls a colour routine and returns its v0. It sets a0 only, so a caller testing a by-area
  // routine has to put the mode in a1 beforehand. The log is not cleared here either.
  u32 colour(u32 address) {
    reg(R_A0) = CTX;
    call(address);
    return reg(R_V0);
  }
  u32 skill = 0, flag = 0, items = 0, status_byte = 0, timer = 0;
};

// The colours as the Part gives them, from the host's cosine (no test case sits on a boundary).
u32 health_colour(s32 phase) {
  // The factor is 2 pi / 65536, so a 16-bit phase is one full turn. Each cosine term is truncated
  // toward zero before it is added to its base. Phase 0 gives R 17, G 192, B 16 and half a turn
  // gives R 73, G 162, B 160.
  const double c = std::cos(phase * 9.58738019e-05);
  return 0xFF000000u | static_cast<u32>(45 + static_cast<s32>(std::trunc(-28 * c))) << 16 |
         static_cast<u32>(177 + static_cast<s32>(std::trunc(15 * c))) << 8 |
         static_cast<u32>(88 + static_cast<s32>(std::trunc(-72 * c)));
}
// Works like health_colour with other bases and swings: phase 0 gives 240, 240, 0, and half a turn
// gives 124, 36, 42.
u32 stamina_colour(s32 phase) {
  const double c = std::cos(phase * 9.58738019e-05);
  return 0xFF000000u | static_cast<u32>(182 + static_cast<s32>(std::trunc(58 * c))) << 16 |
         static_cast<u32>(138 + static_cast<s32>(std::trunc(102 * c))) << 8 |
         static_cast<u32>(21 + static_cast<s32>(std::trunc(-21 * c)));
}

// A rate is used only if the steady halfword is 0, the skill value is not 123 and the flag is
// clear, tested in that order; the expected calls show where each row stops. Skill 122 takes
// column 0, 124 column 2, 125 column 3 and other values column 1. Without a rate, the pulse test
// decides between 256 and the default colour.
TEST_F(VitalsTest, HealthColourByAreaRatesAndFallback) {
  struct Case {
    u32 mode, steady, skill, flag, items;
    s32 rate;  // 0: the default colour and the phase reset
    std::vector<std::string> calls;
  };
  const Case cases[] = {
      {0, 0, 125, 0, 0, 10, {"skill 48", "flag 256"}},
      {1, 0, 125, 0, 0, 40, {"skill 48", "flag 256"}},
      {1, 0, 124, 0, 0, 30, {"skill 48", "flag 256"}},
      {1, 0, 122, 0, 0, 10, {"skill 48", "flag 256"}},
      {1, 0, 126, 0, 0, 20, {"skill 48", "flag 256"}},
      {2, 0, 125, 0, 0, 80, {"skill 48", "flag 256"}},
      {2, 0, 122, 0, 0, 50, {"skill 48", "flag 256"}},
      {2, 0, 0, 0, 0, 60, {"skill 48", "flag 256"}},
      {1, 0, 123, 0, 0, 0, {"skill 48"}},
      {1, 0, 123, 0, 1, 256, {"skill 48"}},
      {1, 0, 125, 1, 0, 0, {"skill 48", "flag 256"}},
      {1, 1, 125, 0, 0, 0, {}},
      {1, 1, 125, 0, 0x10002, 256, {}},
  };
  for (const Case& c : cases) {
    psp_store_u16(CHAR + 1572, c.steady);
    skill = c.skill;
    flag = c.flag;
    items = c.items;
    // A non-zero start phase separates the outcomes: a rate of 40 leaves 0x1028, while the default
    // colour must bring the phase back to 0. The colour is computed from the phase after the step.
    psp_store_u16(CTX + 4512, 0x1000);
    log.clear();
    reg(R_A1) = c.mode;
    const u32 k = colour(eb::hud_health_colour_by_area::address);
    EXPECT_EQ(log, c.calls) << c.mode << " " << c.skill;
    if (c.rate == 0) {
      EXPECT_EQ(k, 0xFF10C010u) << c.mode << " " << c.skill;
      EXPECT_EQ(psp_load_u16(CTX + 4512), 0u);
    } else {
      EXPECT_EQ(psp_load_u16(CTX + 4512), 0x1000u + c.rate) << c.mode << " " << c.skill;
      EXPECT_EQ(k, health_colour(0x1000 + c.rate)) << c.mode << " " << c.skill;
    }
  }
  // A zero rate in the table falls back to 256 while the pulse test holds; the phase wraps.
  psp_store_u16(0x0893B1BC + 2, 0);
  psp_store_u16(CHAR + 1572, 0);
  skill = 0;
  flag = 0;
  items = 1;
  // Skill 0 in mode 1 reads column 1, the entry just zeroed, so the fallback adds 256: 32512 + 256
  // = 0x8000. That is half a turn, where the cosine is -1.
  psp_store_u16(CTX + 4512, 32512);
  reg(R_A1) = 1;
  EXPECT_EQ(colour(eb::hud_health_colour_by_area::address), 0xFF49A2A0u);  // R 73, G 162, B 160
  EXPECT_EQ(psp_load_u16(CTX + 4512), 0x8000u);
}

// The item result counts as a signed halfword: 0x7FFF pulses, but 0x18000, whose low half is
// -32768, does not. With 0x10000 the low half is 0 and the pulse comes from the bits at CHAR +
// 1060. A pulse advances the phase by 256 from 0.
TEST_F(VitalsTest, HealthColourByTestAndThePulseTest) {
  struct Case {
    u32 items, bits, status_byte, pulses;
  };
  const Case cases[] = {
      {1, 0, 0, 1},      {0x7FFF, 0, 0, 1}, {0x18000, 0, 0, 0}, {0x10000, 1, 0, 1},
      {0, 2, 0x101, 1},  {0, 0, 2, 0},      {0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    items = c.items;
    psp_store_u16(CHAR + 1060, c.bits);
    status_byte = c.status_byte;
    EXPECT_EQ(colour(eb::hud_health_pulse_test::address), c.pulses) << c.items << " " << c.bits;
    psp_store_u16(CTX + 4512, 0);
    const u32 k = colour(eb::hud_health_colour_by_test::address);
    EXPECT_EQ(k, c.pulses ? health_colour(256) : 0xFF10C010u);
    EXPECT_EQ(psp_load_u16(CTX + 4512), c.pulses ? 256u : 0u);
  }
  items = 0;
  psp_store_u16(CHAR + 1060, 0);
  status_byte = 0;
  // A phase left over from earlier pulsing must be cleared once the test no longer holds, so the
  // next pulse starts from the same colour.
  psp_store_u16(CTX + 4512, 0x5555);
  colour(eb::hud_health_colour_by_test::address);
  EXPECT_EQ(psp_load_u16(CTX + 4512), 0u);
}

// The columns follow the skill value as for health but four higher: 126, 128 and 129 take columns
// 0, 2 and 3, 127 stops the lookup, and others use column 1. With no rate the result is the
// default colour and phase 0.
TEST_F(VitalsTest, StaminaColourByAreaHasNoFallback) {
  struct Case {
    u32 mode, steady, skill, flag;
    s32 rate;
    std::vector<std::string> calls;
  };
  const Case cases[] = {
      {3, 0, 129, 0, 40, {"skill 49", "flag 128"}}, {3, 0, 128, 0, 30, {"skill 49", "flag 128"}},
      {3, 0, 126, 0, 10, {"skill 49", "flag 128"}}, {3, 0, 125, 0, 20, {"skill 49", "flag 128"}},
      {4, 0, 129, 0, 80, {"skill 49", "flag 128"}}, {4, 0, 126, 0, 50, {"skill 49", "flag 128"}},
      {4, 0, 130, 0, 60, {"skill 49", "flag 128"}}, {4, 0, 127, 0, 0, {"skill 49"}},
      {4, 0, 129, 1, 0, {"skill 49", "flag 128"}},  {4, 1, 129, 0, 0, {}},
  };
  items = 1;  // the health's pulse test would hold: no effect here
  for (const Case& c : cases) {
    psp_store_u16(CHAR + 1574, c.steady);
    skill = c.skill;
    flag = c.flag;
    // Starting at 0xFFF0 puts the wrap inside the test: a rate of 40 gives 0x0018 in the stored
    // halfword, while a rate of 10 gives 0xFFFA, which is -6 as a signed phase.
    psp_store_u16(CTX + 4514, 0xFFF0);
    log.clear();
    reg(R_A1) = c.mode;
    const u32 k = colour(eb::hud_stamina_colour_by_area::address);
    EXPECT_EQ(log, c.calls) << c.mode << " " << c.skill;
    if (c.rate == 0) {
      EXPECT_EQ(k, 0xFFF0F000u);
      EXPECT_EQ(psp_load_u16(CTX + 4514), 0u);
    } else {
      EXPECT_EQ(psp_load_u16(CTX + 4514), (0xFFF0u + c.rate) & 0xFFFF);
      EXPECT_EQ(k, stamina_colour(static_cast<s16>(0xFFF0 + c.rate))) << c.mode << " " << c.skill;
    }
  }
  // The stamina default equals its colour at phase 0, so pulsing starts without a jump. For health
  // the two differ by one in red, 17 against the default's 16.
  EXPECT_EQ(stamina_colour(0), 0xFFF0F000u);
  EXPECT_EQ(health_colour(0), 0xFF11C010u);
}

// The frame's length follows the maximum (200 gives 0.01 x 200 x 50 = 100), but the fills do not:
// a shown value of 80 gives width 39 even with a maximum of 0. The red fill for the recoverable
// part comes first and is expected only where it exceeds the shown value.
TEST_F(VitalsTest, FramesFillsAndTheModesPhases) {
  struct Case {
    u32 mode;
    s32 hp, shown, recoverable, hp_max;
    std::vector<std::string> health;  // the health fills
    u32 health_phase, stamina_phase;
  };
  const Case cases[] = {
      // Mode 1: the health fill by area (rate 40 at skill 125); stamina untouched.
      // Widths in single precision: 50 x (60 x 0.01) is 29.999998, so 29.
      {1, 50, 40, 60, 200, {"fill 10 25 29 2 192 16 16", "fill 10 25 19 2"}, 0x100 + 40, 0x200},
      // Mode 3: the stamina by area (row 0), the health by the test (no pulse).
      {3, 50, 60, 60, 200, {"fill 10 25 29 2"}, 0, 0x200 + 40},
      // Another mode resets both phases.
      {9, 1, 80, 60, 0, {"fill 10 25 39 2"}, 0, 0},
      {5, 1, 80, 60, 0, {"fill 10 25 39 2"}, 0, 0},
      // Hit points of 0: no health fill.
      {0, 0, 10, 60, 100, {}, 0x100 + 10, 0x200},
  };
  skill = 125;
  for (const Case& c : cases) {
    area_mode(c.mode);
    psp_store_u16(CHAR + 740, static_cast<u16>(c.hp));
    psp_store_u16(CTX + 1376, static_cast<u16>(c.shown));
    psp_store_u16(CHAR + 1052, static_cast<u16>(c.recoverable));
    psp_store_u16(CHAR + 1054, static_cast<u16>(c.hp_max));
    psp_store_u16(CHAR + 1582, 300);
    psp_store_u16(CHAR + 1370, 150);
    psp_store_u16(CTX + 4512, 0x100);
    psp_store_u16(CTX + 4514, 0x200);
    // One fake answers both skill queries, so the value must suit the mode under test: 129 is
    // column 3 for stamina, 125 is column 3 for health. Both give a rate of 40 in the first row.
    skill = c.mode == 3 ? 129 : 125;
    run(eb::hud_vitals_draw::address);
    const u32 hc = c.mode == 1 || c.mode == 0 ? health_colour(static_cast<s32>(c.health_phase)) : 0xFF10C010u;
    const u32 sc = c.mode == 3 ? stamina_colour(static_cast<s32>(c.stamina_phase)) : 0xFFF0F000u;
    const s32 l = c.hp_max / 2;  // 0.01 x max x 50
    std::vector<std::string> want;
    // The queries are copied from the log itself, so this test checks only that they come before
    // the draws. Which ones are asked is settled by the colour tests above.
    for (const auto& e : log) {
      if (e.rfind("skill", 0) == 0 || e.rfind("flag", 0) == 0) want.push_back(e);
    }
    want.push_back("stretched 10 20 " + s(l) + " 6 3");
    want.push_back("sprite " + s(10 + l) + " 18 5");
    for (const auto& h : c.health) {
      // A string longer than 20 characters already carries its own colour, as the red fill does.
      // Shorter ones get the health colour expected for the mode appended.
      want.push_back(h.size() > 20 ? h
                                   : h + " " + s((hc >> 16) & 0xFF) + " " + s((hc >> 8) & 0xFF) + " " + s(hc & 0xFF));
    }
    want.push_back("stretched 12 30 60 4 4");
    want.push_back("sprite 72 28 6");
    // Stamina fills in proportion to its maximum: 60 x 150 / 300 = 30 pixels.
    want.push_back("fill 12 31 30 2 " + s((sc >> 16) & 0xFF) + " " + s((sc >> 8) & 0xFF) + " " + s(sc & 0xFF));
    EXPECT_EQ(log, want) << c.mode;
    EXPECT_EQ(psp_load_u16(CTX + 4512), c.health_phase) << c.mode;
    EXPECT_EQ(psp_load_u16(CTX + 4514), c.stamina_phase) << c.mode;
  }
  // Hidden: nothing, phases kept.
  psp_store_u32(CTX + 4500, 0x2);
  // The last case left the area in mode 0, which would advance this phase by 10. Keeping 0x77
  // shows that bit 0x2 of the word at CTX + 4500 stops the routine before any phase work.
  psp_store_u16(CTX + 4512, 0x77);
  run(eb::hud_vitals_draw::address);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(psp_load_u16(CTX + 4512), 0x77u);
}

// With a maximum of 300, stamina 75 blinks and 76 does not. The blink moves 8 degrees a frame, so
// it repeats after 45 frames: green and blue are 64 plus 64 times the sine, 127 at frame 11 and 56
// one frame before 0. The status glow repeats every 64 frames, so 0x4000010 looks like 16.
TEST_F(VitalsTest, StaminaBlinksWhenLowAndGlowsWithTheTimedStatus) {
  struct Case {
    s32 stamina;
    u32 frame, timer;
    std::string colour;
  };
  const Case cases[] = {
      {75, 0, 0, "255 64 64"},            {75, 11, 1, "255 127 127"},  // 88 degrees
      {75, 0xFFFFFFFF, 0, "255 56 56"},   {0, 45, 0, "255 64 64"},
      {76, 0, 0, "240 240 0"},            {76, 16, 1, "249 249 199"},
      {76, 0, 1, "231 231 159"},          {76, 48, 1, "213 213 119"},
      {300, 0x4000010, 1, "249 249 199"},
  };
  // Mode 9 takes neither by-area path, so the normal stamina colour is the plain default and the
  // blink and glow stand out.
  area_mode(9);
  for (const Case& c : cases) {
    // The call count runs on across cases, so the difference is what matters. With low stamina the
    // status timer must not be asked at all: the blink takes precedence.
    const u32 before = calls(gt::local_player_status_timer_test::address);
    psp_store_u16(CHAR + 1582, 300);
    psp_store_u16(CHAR + 1370, static_cast<u16>(c.stamina));
    frame(c.frame);
    timer = c.timer;
    run(eb::hud_vitals_draw::address);
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.back(), "fill 12 31 " + s(c.stamina / 5) + " 2 " + c.colour) << c.stamina << " " << c.frame;
    EXPECT_EQ(calls(gt::local_player_status_timer_test::address) - before, c.stamina < 76 ? 0u : 1u);
  }
}

// --- weapon gauges ---

class WeaponGaugeTest : public HudBarsTest {
 protected:
  // Fakes the level and rounds queries and fills two tables indexed by level: a sprite number, and
  // a four-byte glow record of red, green, blue and alpha mask.
  void SetUp() override {
    HudBarsTest::SetUp();
    fake_fn(eb::equip_value_compute::address, [this] {
      EXPECT_EQ(reg(R_A0), CHAR);
      log.push_back("level " + std::to_string(static_cast<s32>(reg(R_A1))));
      reg(R_V0) = level;
    });
    fake_fn(eb::hud_rounds_row_draw::address, [this] {
      EXPECT_EQ(reg(R_A0), CTX);
      log.push_back("row " + std::to_string(reg(R_A1)));
    });
    fake_fn(eb::hud_blink_marker_draw::address, [this] {
      EXPECT_EQ(reg(R_A0), CTX);
      log.push_back("blink " + std::to_string(reg(R_A1)));
    });
    fake_fn(gt::player_action_1_5_or_1_27_test::address, [this] {
      EXPECT_EQ(reg(R_A0), CHAR);
      reg(R_V0) = action;
    });
    fake_fn(eb::player_state_value_get::address, [this] {
      log.push_back("rounds");
      reg(R_V0) = 255;
    });
    for (u32 l = 0; l < 8; ++l) {
      psp_store_u8(0x08938858 + l, 200 + l);
      psp_store_u8(0x08938860 + 4 * l, l == 0 ? 0 : 10 * l);
      psp_store_u8(0x08938860 + 4 * l + 1, 11 * l);
      psp_store_u8(0x08938860 + 4 * l + 2, 12 * l);
      // Not used
      psp_store_u8(0x08938860 + 4 * l + 3, l == 1 ? 0 : (l == 7 ? 0xFF : 0xF0));
    }
  }
  u32 level = 0, action = 0;
};

// Kinds 1, 5 and 10 draw their own panel in place of the level gauge. For kind 9, flag 8 enables
// the markers: marker 0 needs nothing loaded and marker 1 needs the action result to be exactly 1,
// so 0x101 does not count although its low byte is 1.
TEST_F(WeaponGaugeTest, GaugesByKind) {
  struct Case {
    u32 kind, flags, loaded, action;
    std::vector<std::string> before;  // before the level gauge
    bool level;
  };
  // Kind 9's row (translated) asks for the level first; its markers 0 and 1 (translated) draw at
  // x 100 and 101.
  psp_store_u16(0x0893B5B4 + 4, 100);
  // Marker records are 10 bytes long with x at +4. Different x values let the test tell the two
  // markers apart in the log.
  psp_store_u16(0x0893B5B4 + 10 + 4, 101);
  const std::string row = "level -2", blink0 = "rgba 100", blink1 = "rgba 101";
  const Case cases[] = {
      {0, 0, 0, 0, {}, true},
      {2, 0, 0, 0, {}, true},
      {9, 0, 0, 1, {row}, true},
      {9, 8, 0, 0, {row, blink0}, true},
      {9, 8, 3, 1, {row, blink1}, true},
      {9, 8, 0, 0x101, {row, blink0}, true},
      {9, 8, 0, 1, {row, blink0, blink1}, true},
      {1, 8, 0, 0, {"rounds"}, false},
      {5, 8, 0, 0, {"rounds"}, false},
      {10, 0, 0, 0, {"sprite 60 32 382"}, false},  // the pouch counter, no slot selected
  };
  for (const Case& c : cases) {
    psp_store_u8(CHAR + 488, c.kind);
    psp_store_u32(CHAR + 1040, c.flags);
    psp_store_u8(CHAR + 1660, c.loaded);
    // 0xFFFE must be sign-extended on its way to the level query, which is why the expected line
    // reads "level -2".
    psp_store_u16(CHAR + 4338, 0xFFFE);
    psp_store_u8(CHAR + 1526, 255);
    action = c.action;
    level = 0;
    run(eb::hud_weapon_gauge_draw::address);
    std::vector<std::string> want = c.before;
    if (c.level) {
      want.push_back("level -2");
      want.push_back("sprite 60 32 200");
    }
    std::vector<std::string> got;
    // Marker lines are cut to eight characters, "rgba 100" or "rgba 101". Which marker is drawn is
    // compared here, not its size or colour.
    for (const auto& e : log) got.push_back(e.rfind("rgba 10", 0) == 0 ? e.substr(0, 8) : e);
    EXPECT_EQ(got, want) << c.kind << " " << c.flags;
  }
  // Kind 8: the mark history, then the level gauge.
  psp_store_u8(CHAR + 488, 8);
  run(eb::hud_weapon_gauge_draw::address);
  ASSERT_GE(log.size(), 3u);
  EXPECT_EQ(log.front().rfind("at 118 30 128 16", 0), 0u);
  EXPECT_EQ(log[log.size() - 2], "level -2");
  EXPECT_EQ(log.back(), "sprite 60 32 200");
  // Hidden: nothing at all, the kind panels included.
  psp_store_u32(CTX + 4500, 0x10);
  // Bit 0x10 must act before the choice by kind. The list covers the rounds, marker and pouch
  // panels and the plain level gauge.
  for (u32 kind : {1u, 5u, 9u, 10u, 2u}) {
    psp_store_u8(CHAR + 488, kind);
    run(eb::hud_weapon_gauge_draw::address);
    EXPECT_TRUE(log.empty()) << kind;
  }
}

// The fill is 96 x value / 100 with the value held to 100: 50 gives 48, 99 gives 95, 150 gives 96.
// A value of 1 still draws a fill of width 0, but 0 and below draw none. The glow runs over 64
// frames between 30 and 224, passing 127 at frame 0.
TEST_F(WeaponGaugeTest, PercentageBarOfKind7) {
  struct Case {
    s32 value;
    u32 glow, frame;
    std::string fill;  // empty: none
  };
  const Case cases[] = {
      {0, 0, 0, ""},          {-5, 0, 0, ""},          {1, 0, 0, "0 2 224 30 30"},
      {50, 0, 0, "48 2 224 30 30"}, {100, 0, 0, "96 2 224 30 30"}, {150, 0, 0, "96 2 224 30 30"},
      {101, 0, 0, "96 2 224 30 30"}, {99, 1, 16, "95 2 224 224 224"}, {99, 1, 48, "95 2 224 30 30"},
      {99, 0x8000, 0, "95 2 224 127 127"}, {400, 0, 0, "96 2 224 30 30"},
  };
  psp_store_u8(CHAR + 488, 7);
  for (const Case& c : cases) {
    psp_store_u16(CHAR + 4416, static_cast<u16>(c.value));
    psp_store_u16(CHAR + 1552, c.glow);
    frame(c.frame);
    run(eb::hud_weapon_gauge_draw::address);
    std::vector<std::string> want = {"sprite 62 44 418", "tinted 162 44 4 6 255 255 255 255 418 1",
                                     "stretched 66 44 96 6 419"};
    if (!c.fill.empty()) want.push_back("fill 66 46 " + c.fill);
    want.push_back("level 0");
    want.push_back("sprite 60 32 200");
    EXPECT_EQ(log, want) << c.value << " " << c.frame;
  }
}

// The alpha follows 64 plus 64 times the sine over 128 frames, then is masked by the record's last
// byte. At frame 16 it is 109, and mask 0xFF keeps it whole for level 7; a mask of 0xF0 would
// leave 96.
TEST_F(WeaponGaugeTest, LevelGlowByTheLevelRecord) {
  struct Case {
    u32 level, frame;
    std::string glow;  // empty: none
  };
  const Case cases[] = {
      {0, 32, ""},
      {1, 32, "rgba 60 29 10 11 12 0 9"},  // mask 0: alpha 0, still drawn
      {2, 32, "rgba 60 29 20 22 24 128 9"},
      {2, 96, "rgba 60 29 20 22 24 0 9"},
      {7, 0, "rgba 60 29 70 77 84 64 9"},
      {3, 0x80 + 32, "rgba 60 29 30 33 36 128 9"},
      {7, 96, "rgba 60 29 70 77 84 0 9"},
      {7, 16, "rgba 60 29 70 77 84 109 9"},
  };
  psp_store_u8(CHAR + 488, 3);
  for (const Case& c : cases) {
    level = c.level;
    frame(c.frame);
    run(eb::hud_weapon_gauge_draw::address);
    std::vector<std::string> want = {"level 0", "sprite 60 32 " + s(200 + static_cast<s32>(c.level))};
    if (!c.glow.empty()) want.push_back(c.glow);
    EXPECT_EQ(log, want) << c.level << " " << c.frame;
  }
}

}  // namespace

namespace {

// --- the pouch item counter ---

class PouchCounterTest : public HudBarsTest {
 protected:
  // Sets up one filled pouch slot with its item record and colour, and fakes the slot lookup, the
  // number formatting and the text output.
  void SetUp() override {
    HudBarsTest::SetUp();
    psp_store_u32(0x089CC438, GS);
    psp_store_u32(0x08A631A8, TS);
    // The routine asks for slot 0 only and finds the selected slot itself, 4 bytes a slot, with
    // the item at +0 and the count at +2.
    fake_fn(eb::pouch_slot_ptr::address, [this] {
      EXPECT_EQ(reg(R_A0), GS);
      EXPECT_EQ(reg(R_A1), 0u);
      reg(R_V0) = GS + 0x6AEA6;
    });
    fake_fn(eb::ui_sprite_draw_rgb::address, [this] {
      std::string e = "rgb";
      for (int r : {R_A1, R_A2, R_A3, R_T0, R_T1, R_T2, R_T3}) e += " " + std::to_string(static_cast<s32>(reg(r)));
      log.push_back(e + " " + std::to_string(psp_load_u32(reg(R_SP))));
    });
    // Remembers the buffer so the print fake can check that the same one is printed. Only the last
    // digit is written to it; the full number goes into the log.
    fake_fn(eb::sprintf::address, [this] {
      EXPECT_EQ(reg(R_A1), 0x0893B5F8u);
      buffer = reg(R_A0);
      psp_store_u8(buffer, '0' + reg(R_A2) % 10);
      log.push_back("sprintf " + std::to_string(reg(R_A2)));
    });
    fake_fn(eb::text_print_offset::address, [this] {
      EXPECT_EQ(reg(R_A0), TS);
      EXPECT_EQ(reg(R_T1), buffer);
      std::string e = "print";
      for (int r : {R_A1, R_A2, R_A3, R_T0, R_T2, R_T3}) e += " " + std::to_string(static_cast<s32>(reg(r)));
      log.push_back(e);
    });
    // The lookup goes from slot to item to colour: item 40's 24-byte record holds colour index 5
    // at +6, and index 5 is byte 20 of the four-byte colour table.
    psp_store_u16(GS + 0x6AEA6 + 4 * 3, 40);  // slot 3: item 40, colour 5
    psp_store_u8(0x0899D198 + 24 * 40 + 6, 5);
    psp_store_u8(0x0893AA5C + 20, 200);
    psp_store_u8(0x0893AA5C + 21, 100);
    psp_store_u8(0x0893AA5C + 22, 50);
  }
  static constexpr u32 GS = 0x08A20000, TS = 0x08A58000;
  u32 buffer = 0;
};

// Only the count's low byte is used, split into tens as a figure and units as small sprites 14
// pixels apart from x 120. 0x1FF becomes 255: figure 25 and five units. In these cases the box is
// grey while the tens are 0, but the units keep the item's colour.
TEST_F(PouchCounterTest, BoxFigureAndUnits) {
  struct Case {
    u32 count;
    bool coloured;
    u32 tens, units;
  };
  const Case cases[] = {{7, false, 0, 7}, {30, true, 3, 0}, {0, false, 0, 0}, {0xFF, true, 25, 5}, {0x1FF, true, 25, 5},
                        {19, true, 1, 9}};
  psp_store_u8(CHAR + 1526, 3);
  for (const Case& c : cases) {
    psp_store_u16(GS + 0x6AEA6 + 4 * 3 + 2, c.count);
    run(eb::hud_pouch_item_counter_draw::address);
    std::vector<std::string> want = {c.coloured ? "rgb 60 30 18 16 200 100 50 374" : "rgb 60 30 18 16 128 128 128 374",
                                     "sprintf " + std::to_string(c.tens), "print 80 30 1 0 1 2"};
    for (u32 j = 0; j < c.units; ++j) want.push_back("rgb " + std::to_string(120 + 14 * j) + " 30 12 16 200 100 50 373");
    EXPECT_EQ(log, want) << c.count;
  }
}

TEST_F(PouchCounterTest, NoSelectionShowsThePlaceholder) {
  for (u32 slot : {255u, 25u, 200u}) {
    psp_store_u8(CHAR + 1526, slot);
    run(eb::hud_pouch_item_counter_draw::address);
    EXPECT_EQ(log, (std::vector<std::string>{"sprite 60 32 382"})) << slot;
  }
  // Slot 24 is the last one accepted. Its count is 0 here, so the log holds just the box, the
  // formatting and the print, with no unit sprites.
  psp_store_u8(CHAR + 1526, 24);
  run(eb::hud_pouch_item_counter_draw::address);
  EXPECT_EQ(log.size(), 3u);
}

}  // namespace
