// The overlay canvas: toast timing and queue, the composed alpha map, the card's badge and
// placeholder, text fitting and the software blend.
#include "host/shell/overlay.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "host/platform/scoped_temp_dir.h"
#include "host/platform/time.h"
#include "host/shell/toasts.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#include <stb/stb_image_write.h>
#pragma GCC diagnostic pop

namespace {

constexpr u32 GOLD = 0xECC268, CARD_FILL = 0x1E1711;

u64 clock_ms() { return platform::monotonic_us() / 1000; }

TEST(Toast, PhaseAtTheBoundaries) {
  struct Case {
    u64 t;
    bool showing;
    double p;
  };
  const Case CASES[] = {
      {0, true, 0.0},
      {160, true, 0.5},
      {319, true, 319.0 / 320.0},
      {320, true, 1.0},
      {5519, true, 1.0},
      {5520, true, 1.0},                   // 1 - (5520 - 5520) / 320
      {5680, true, 0.5},                   // 1 - (5680 - 5520) / 320
      {5839, true, 1.0 - 319.0 / 320.0},
      {5840, false, 0.0},
      {~0ull, false, 0.0},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.t);
    double p = -1;
    EXPECT_EQ(toast_phase(c.t, &p), c.showing);
    if (c.showing) {
      EXPECT_DOUBLE_EQ(p, c.p);
    }
  }
  EXPECT_DOUBLE_EQ(toast_ease(0.0), 0.0);
  EXPECT_DOUBLE_EQ(toast_ease(0.5), 0.875);  // 1 - 0.5^3
  EXPECT_DOUBLE_EQ(toast_ease(1.0), 1.0);
}

TEST(Toast, QueueHoldsEightAndShowsThemInTurn) {
  toasts_clear();
  const u64 before = clock_ms();
  for (int i = 0; i < TOASTS_MAX; ++i) {
    EXPECT_TRUE(toast_add(("title " + std::to_string(i)).c_str(), "text", nullptr, nullptr));
  }
  const u64 after = clock_ms();
  EXPECT_FALSE(toast_add("ninth", "dropped", "", ""));
  EXPECT_EQ(toasts_queued(), TOASTS_MAX);
  toast_view v;
  ASSERT_TRUE(toasts_current(before + TOAST_TOTAL_MS - 1, &v));
  EXPECT_STREQ(v.card.title, "title 0");
  EXPECT_STREQ(v.card.description, "");
  // The first is over 5,840 ms after it started; the second starts at that step.
  const u64 next = after + TOAST_TOTAL_MS;
  ASSERT_TRUE(toasts_current(next, &v));
  EXPECT_STREQ(v.card.title, "title 1");
  EXPECT_DOUBLE_EQ(v.eased, 0.0);
  EXPECT_EQ(toasts_queued(), TOASTS_MAX - 1);
  ASSERT_TRUE(toasts_current(next + 160, &v));
  EXPECT_DOUBLE_EQ(v.eased, 0.875);
  ASSERT_TRUE(toasts_current(next + TOAST_TOTAL_MS - 1, &v));
  EXPECT_STREQ(v.card.title, "title 1");
  ASSERT_TRUE(toasts_current(next + TOAST_TOTAL_MS, &v));
  EXPECT_STREQ(v.card.title, "title 2");
  // Long past the end of all of them, the queue is empty after one step per toast.
  u64 t = next + TOAST_TOTAL_MS;
  for (int i = 0; i < TOASTS_MAX && toasts_current(t, &v); ++i) t += TOAST_TOTAL_MS;
  EXPECT_EQ(toasts_queued(), 0);
  EXPECT_FALSE(toasts_current(t, &v));
}

TEST(Toast, TextsAreCutToTheirFields) {
  toasts_clear();
  const std::string long_text(2000, 'x');
  ASSERT_TRUE(toast_add(long_text.c_str(), long_text.c_str(), long_text.c_str(), nullptr));
  toast_view v;
  ASSERT_TRUE(toasts_current(clock_ms(), &v));
  EXPECT_EQ(std::strlen(v.card.title), 63u);
  EXPECT_EQ(std::strlen(v.card.text), 255u);
  EXPECT_EQ(std::strlen(v.card.description), 511u);
  EXPECT_TRUE(v.badge.empty());
  toasts_clear();
}

notice make_notice(const char* title, const char* text, int kind) {
  notice n{};
  std::snprintf(n.title, sizeof n.title, "%s", title);
  std::snprintf(n.text, sizeof n.text, "%s", text);
  n.kind = kind;
  return n;
}

// The composed map equals the one built from the rectangles: notice rows 216, the toast card
// 242, the status box 192 with its drawn pixels 255, nothing elsewhere.
TEST(Overlay, AlphaMapFollowsTheRectangles) {
  const char* status = "FPS 60.0   16.7 ms (worst 17.0 ms)";
  const notice notices[3] = {make_notice("anna", "hello there", NOTICE_CHAT),
                             make_notice("me", "hi", NOTICE_OWN),
                             make_notice("", "Nobody else is here yet", NOTICE_SYSTEM)};
  struct Case {
    double eased;
    int card_x;  // 1280 - 460 + int(470 * (1 - e))
  };
  const Case CASES[] = {{1.0, 820}, {0.5, 1055}, {0.0, 1290}};
  for (const Case& k : CASES) {
    SCOPED_TRACE(k.eased);
    toast_view tv{};
    std::snprintf(tv.card.title, sizeof tv.card.title, "ACHIEVEMENT UNLOCKED  -  10 pts");
    std::snprintf(tv.card.text, sizeof tv.card.text, "Welcome");
    tv.eased = k.eased;
    overlay_input in{};
    in.status = status;
    in.notices = notices;
    in.notice_count = 3;
    in.toast = &tv;
    in.client_width = 1280;
    std::vector<u32> image;
    int w = 0, h = 0;
    ASSERT_TRUE(overlay_compose(in, image, &w, &h));
    const int sw = text_width(status) + 8, sh = TEXT_LINE_HEIGHT + 4;
    EXPECT_EQ(w, 1280);
    EXPECT_EQ(h, 140);  // the toast's 140 exceeds sh + 6 + 3 * 22
    int mismatches = 0, drawn_status = 0;
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) {
        const u32 p = image[static_cast<std::size_t>(y * w + x)];
        u32 want = 0;
        if (x >= 6 && x < 526 && y >= sh + 6 && y < sh + 6 + 66) {
          want = 216;
        } else if (y >= 20 && y < 136 && x >= k.card_x && x < k.card_x + 440) {
          want = 242;
        } else if (x < sw && y < sh) {
          want = (p & 0xFFFFFF) ? 255 : 192;
          if (p & 0xFFFFFF) ++drawn_status;
        }
        if (p >> 24 != want) ++mismatches;
      }
    }
    EXPECT_EQ(mismatches, 0);
    EXPECT_GT(drawn_status, 20);
    if (k.card_x < w) {
      // Inside the card, below the badge frame: the fill, red and blue exchanged for the renderer.
      EXPECT_EQ(image[static_cast<std::size_t>(120 * w + k.card_x + 10)], 242u << 24 | 0x11171Eu);
    }
  }
}

TEST(Overlay, NothingToShowGivesNoImage) {
  overlay_input in{};
  in.client_width = 1280;
  in.status = "";
  std::vector<u32> image(4, 1);
  int w = 7, h = 7;
  EXPECT_FALSE(overlay_compose(in, image, &w, &h));
  EXPECT_TRUE(image.empty());
  EXPECT_EQ(w, 0);
  EXPECT_EQ(h, 0);
}

TEST(Overlay, NoticesAloneAreFiveHundredTwentySixWide) {
  const notice n = make_notice("", "x", NOTICE_SYSTEM);
  overlay_input in{};
  in.notices = &n;
  in.notice_count = 1;
  in.client_width = 1280;
  std::vector<u32> image;
  int w = 0, h = 0;
  ASSERT_TRUE(overlay_compose(in, image, &w, &h));
  EXPECT_EQ(w, 526);
  EXPECT_EQ(h, 28);  // 0 + 6 + 22
}

// A status line drawn by the software frame, not in the image: the notices start below it, and
// its rows stay clear (alpha 0), so the line shows through.
TEST(Overlay, NoticesStayBelowAStatusLineDrawnElsewhere) {
  const notice n = make_notice("me", "Memory dump saved (memdump)", NOTICE_OWN);
  for (const int drawn : {0, 20}) {
    SCOPED_TRACE(drawn);
    overlay_input in{};
    in.notices = &n;
    in.notice_count = 1;
    in.status_drawn_height = drawn;
    std::vector<u32> image;
    int w = 0, h = 0;
    ASSERT_TRUE(overlay_compose(in, image, &w, &h));
    EXPECT_EQ(h, drawn + 6 + 22);
    for (int y = 0; y < h; ++y) {
      const u32 alpha = image[static_cast<std::size_t>(y * w + 10)] >> 24;
      EXPECT_EQ(alpha, y >= drawn + 6 ? 216u : 0u) << "row " << y;
    }
  }
}

std::vector<u32> card_pixels(const std::vector<u32>& badge) {
  std::vector<u32> px(TOAST_WIDTH * TOAST_HEIGHT, 0);
  const canvas c{px.data(), TOAST_WIDTH, TOAST_WIDTH, TOAST_HEIGHT};
  toast t{};
  draw_toast_card(c, 0, 0, t, badge);
  return px;
}

TEST(Overlay, EmptyBadgeShowsTheGoldDiamond) {
  const std::vector<u32> px = card_pixels({});
  int wrong = 0;
  for (int y = 26; y < 90; ++y) {
    for (int x = 20; x < 84; ++x) {
      const bool inside = std::abs(x - 52) + std::abs(y - 58) <= 26;
      if (px[static_cast<std::size_t>(y * TOAST_WIDTH + x)] != (inside ? GOLD : CARD_FILL)) ++wrong;
    }
  }
  EXPECT_EQ(wrong, 0);
  // The badge frame (18, 24)-(86, 92) and the two outer gold lines.
  EXPECT_EQ(px[static_cast<std::size_t>(24 * TOAST_WIDTH + 18)], GOLD);
  EXPECT_EQ(px[static_cast<std::size_t>(91 * TOAST_WIDTH + 85)], GOLD);
  EXPECT_EQ(px[static_cast<std::size_t>(91 * TOAST_WIDTH + 50)], GOLD);       // its bottom line
  EXPECT_EQ(px[static_cast<std::size_t>(50 * TOAST_WIDTH + 18)], GOLD);       // its left line
  EXPECT_EQ(px[static_cast<std::size_t>(50 * TOAST_WIDTH + 19)], CARD_FILL);  // each line one pixel wide
  EXPECT_EQ(px[static_cast<std::size_t>(25 * TOAST_WIDTH + 30)], CARD_FILL);
  EXPECT_EQ(px[static_cast<std::size_t>(90 * TOAST_WIDTH + 30)], CARD_FILL);
  EXPECT_EQ(px[static_cast<std::size_t>(1 * TOAST_WIDTH + 100)], GOLD);
  EXPECT_EQ(px[static_cast<std::size_t>(2 * TOAST_WIDTH + 100)], GOLD);
  EXPECT_EQ(px[static_cast<std::size_t>(5 * TOAST_WIDTH + 100)], 0x7E6236u);
  EXPECT_EQ(px[static_cast<std::size_t>(0 * TOAST_WIDTH + 100)], CARD_FILL);
}

TEST(Overlay, BadgeIsDecodedScaledAndDrawn) {
  platform::scoped_temp_dir dir;
  ASSERT_FALSE(dir.path().empty());
  // 2 x 2: red, green / blue, white.
  const unsigned char rgba[16] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255};
  const std::string png = dir / "badge.png";
  ASSERT_NE(stbi_write_png(png.c_str(), 2, 2, 4, rgba, 8), 0);
  int w = 0, h = 0;
  const std::vector<u32> image = badge_load(png.c_str(), &w, &h);
  ASSERT_EQ(w, 2);
  ASSERT_EQ(h, 2);
  EXPECT_EQ(image, (std::vector<u32>{0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF}));
  const std::vector<u32> scaled = badge_scale(image, w, h);
  ASSERT_EQ(scaled.size(), 64u * 64u);
  EXPECT_EQ(scaled[0], 0xFF0000u);
  EXPECT_EQ(scaled[31], 0xFF0000u);
  EXPECT_EQ(scaled[32], 0x00FF00u);
  EXPECT_EQ(scaled[32 * 64], 0x0000FFu);
  EXPECT_EQ(scaled[63 * 64 + 63], 0xFFFFFFu);
  // A 3 x 1 image averages down: each output column samples one source column.
  const std::vector<u32> wide = badge_scale({0x000000, 0x000000, 0x0000FF}, 3, 1);
  EXPECT_EQ(wide[63], 0x0000FFu);
  EXPECT_EQ(wide[0], 0u);
  const std::vector<u32> px = card_pixels(scaled);
  EXPECT_EQ(px[static_cast<std::size_t>(26 * TOAST_WIDTH + 20)], 0xFF0000u);
  EXPECT_EQ(px[static_cast<std::size_t>(89 * TOAST_WIDTH + 83)], 0xFFFFFFu);

  // The showing toast decodes its badge on its first step.
  toasts_clear();
  ASSERT_TRUE(toast_add("t", "x", "d", png.c_str()));
  toast_view v;
  ASSERT_TRUE(toasts_current(clock_ms(), &v));
  EXPECT_EQ(v.badge, scaled);
  toasts_clear();

  // Not an image, missing, empty path: none.
  const std::string junk = dir / "junk.png";
  FILE* f = std::fopen(junk.c_str(), "wb");
  ASSERT_NE(f, nullptr);
  std::fputs("not a png", f);
  std::fclose(f);
  // Nor what must not be read whole or decoded: a FIFO (never waited on), a 3 GiB file (sparse;
  // its size refuses it before a byte is read), a small file whose header claims 16384 x 16384.
  // (The FIFO and the sparse file are POSIX files: on Windows the bomb and the wide picture.)
  const std::string fifo = dir / "fifo.png", huge = dir / "huge.png", bomb = dir / "bomb.png", wide_png = dir / "wide.png";
  const std::vector<unsigned char> row(static_cast<std::size_t>(BADGE_SIDE_MAX + 1) * 4, 0x40);
  ASSERT_NE(stbi_write_png(wide_png.c_str(), BADGE_SIDE_MAX + 1, 1, 4, row.data(), 0), 0);
#ifndef _WIN32
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  ASSERT_NE(stbi_write_png(huge.c_str(), 2, 2, 4, rgba, 8), 0);
  ASSERT_EQ(truncate(huge.c_str(), static_cast<off_t>(3) << 30), 0);
#endif
  ASSERT_NE(stbi_write_png(bomb.c_str(), 2, 2, 4, rgba, 8), 0);
  {
    std::FILE* b = std::fopen(bomb.c_str(), "r+b");
    ASSERT_NE(b, nullptr);
    const unsigned char side[8] = {0, 0, 0x40, 0, 0, 0, 0x40, 0};  // the header's width and height
    ASSERT_EQ(std::fseek(b, 16, SEEK_SET), 0);
    ASSERT_EQ(std::fwrite(side, 1, 8, b), 8u);
    std::fclose(b);
  }
#ifndef _WIN32
  for (const std::string& path : {junk, dir / "missing.png", std::string(), fifo, huge, bomb, wide_png}) {
#else
  for (const std::string& path : {junk, dir / "missing.png", std::string(), bomb, wide_png}) {
#endif
    SCOPED_TRACE(path);
    EXPECT_TRUE(badge_load(path.c_str(), &w, &h).empty());
    EXPECT_EQ(w, 0);
    EXPECT_EQ(h, 0);
  }
}

// A card half off the canvas draws its badge up to both edges and nothing past them.
TEST(Overlay, BadgeIsClippedAtTheCanvasEdges) {
  const std::vector<u32> badge(64 * 64, 0x123456);
  toast t{};
  {
    std::vector<u32> px(100 * 120, 0);
    const canvas c{px.data(), 100, 100, 120};
    draw_toast_card(c, -20, 0, t, badge);  // the badge starts at column 0
    EXPECT_EQ(px[static_cast<std::size_t>(26 * 100 + 0)], 0x123456u);
    EXPECT_EQ(px[static_cast<std::size_t>(26 * 100 + 63)], 0x123456u);
  }
  {
    std::vector<u32> px(50 * 120, 0);
    const canvas c{px.data(), 50, 50, 120};
    draw_toast_card(c, 0, 0, t, badge);  // columns 20 to 83 of a 50-wide canvas
    EXPECT_EQ(px[static_cast<std::size_t>(26 * 50 + 49)], 0x123456u);
    // Row 27 starts with the card's fill and frames, not with the badge wrapped from row 26.
    EXPECT_NE(px[static_cast<std::size_t>(27 * 50 + 0)], 0x123456u);
  }
  {
    // Rows: the card at y = -26 puts the badge at rows 0 to 63 of a 40-row canvas; rows past the
    // canvas (a guard band below it) stay untouched.
    std::vector<u32> px(440 * 48, 0xABCDEF);
    const canvas c{px.data(), 440, 440, 40};
    draw_toast_card(c, 0, -26, t, badge);
    EXPECT_EQ(px[static_cast<std::size_t>(0 * 440 + 20)], 0x123456u);
    EXPECT_EQ(px[static_cast<std::size_t>(39 * 440 + 83)], 0x123456u);
    EXPECT_EQ(px[static_cast<std::size_t>(10 * 440 + 84)], CARD_FILL);  // just right of the badge
    int guard_touched = 0;
    for (std::size_t i = 440 * 40; i < px.size(); ++i) guard_touched += px[i] != 0xABCDEF;
    EXPECT_EQ(guard_touched, 0);
  }
}

TEST(TextDraw, FitCutsWithAnEllipsis) {
  EXPECT_EQ(text_fit("short", 500), "short");
  const std::string cut = text_fit("a rather long line that will not fit", 60);
  ASSERT_GE(cut.size(), 3u);
  EXPECT_EQ(cut.substr(cut.size() - 3), "...");
  EXPECT_LE(text_width(cut.c_str()), 60);
  EXPECT_GT(text_width((cut.substr(0, cut.size() - 3) + "x...").c_str()), 60);
  EXPECT_EQ(text_fit(nullptr, 10), "");
}

TEST(TextDraw, WrapKeepsToTheBox) {
  std::vector<u32> px(400 * 100, 0);
  const canvas c{px.data(), 400, 400, 100};
  const std::string words = "one two three four five six seven eight nine ten eleven twelve thirteen fourteen";
  const int lines = draw_text_wrapped(c, 10, 10, 100, 49, words.c_str(), 0xFFFFFF);
  EXPECT_EQ(lines, 4);  // 49 / 12 lines fit; the rest is cut into the fourth
  int outside = 0;
  for (int y = 0; y < 100; ++y) {
    for (int x = 0; x < 400; ++x) {
      if (px[static_cast<std::size_t>(y * 400 + x)] && (x < 10 || x >= 110 || y < 10 || y >= 59)) ++outside;
    }
  }
  EXPECT_EQ(outside, 0);
  for (int line = 0; line < 4; ++line) {
    SCOPED_TRACE(line);
    int drawn = 0;
    for (int y = 10 + line * TEXT_LINE_HEIGHT; y < 10 + (line + 1) * TEXT_LINE_HEIGHT; ++y) {
      for (int x = 10; x < 110; ++x) drawn += px[static_cast<std::size_t>(y * 400 + x)] != 0;
    }
    EXPECT_GT(drawn, 0);
  }
  EXPECT_EQ(draw_text_wrapped(c, 0, 0, 100, 49, "one two", 0xFFFFFF), 1);
  EXPECT_EQ(draw_text_wrapped(c, 0, 0, 100, 49, "   ", 0xFFFFFF), 0);
  EXPECT_EQ(draw_text_wrapped(c, 0, 0, 100, 11, "one", 0xFFFFFF), 0);
}

// A row: its fill, the label in its kind's colour (none for system lines), the text starting 14
// pixels after the label but never past x + 266.
TEST(Overlay, NoticeRowLayout) {
  struct Case {
    const char* title;
    int kind;
    u32 label;  // 0: no label
    u32 text;
  };
  const std::string long_title(47, 'W');
  const Case CASES[] = {{"anna", NOTICE_CHAT, 0xECC268, 0xFCF6ED},
                        {"", NOTICE_OWN, 0x96E178, 0xFCF6ED},
                        {long_title.c_str(), NOTICE_OWN, 0x96E178, 0xFCF6ED},
                        {"ignored", NOTICE_SYSTEM, 0, 0xCDC0A8}};
  for (const Case& k : CASES) {
    SCOPED_TRACE(k.title);
    std::vector<u32> px(600 * 30, 0);
    const canvas c{px.data(), 600, 600, 30};
    draw_notice(c, 10, 4, make_notice(k.title, "HHHH", k.kind));
    int label_pixels = 0, text_left = 600, label_right = 0;
    for (int y = 0; y < 30; ++y) {
      for (int x = 0; x < 600; ++x) {
        const u32 p = px[static_cast<std::size_t>(y * 600 + x)];
        const bool in_row = x >= 10 && x < 530 && y >= 4 && y < 26;
        if (!in_row) {
          EXPECT_EQ(p, 0u) << x << "," << y;
          continue;
        }
        if (k.label && p == k.label) {
          ++label_pixels;
          label_right = std::max(label_right, x);
        }
        if (p == k.text) text_left = std::min(text_left, x);
        if (p != k.label && p != k.text) {
          EXPECT_EQ(p, 0x140E0Bu) << x << "," << y;
        }
      }
    }
    const std::string label = text_fit((std::string(k.title) + ":").c_str(), 252);
    if (k.label) {
      EXPECT_GT(label_pixels, 0);
      EXPECT_LT(label_right, 10 + 8 + text_width(label.c_str()));
      // "H" is drawn from its pen position: the text starts where its pen does.
      EXPECT_EQ(text_left, std::min(10 + 8 + text_width(label.c_str()) + 14, 10 + 266));
    } else {
      EXPECT_EQ(text_left, 10 + 8);
    }
  }
}

// Panels widen the canvas to the client area and lie opaque over everything else wherever they
// drew, the notice row below them keeping its own alpha elsewhere, as the software frame blends
// the row and then draws the panel over it.
TEST(Overlay, PanelsWidenTheCanvasAndLieOpaqueOverTheRows) {
  const notice n = make_notice("", "x", NOTICE_SYSTEM);
  overlay_input in{};
  in.notices = &n;
  in.notice_count = 1;
  in.panels = true;
  in.client_width = 800;
  in.client_height = 600;
  // One panel away from the rows, one across the notice row (from x 100) with a black pixel.
  in.draw_panels = [](const canvas& c) {
    fill_rect(c, 300, 200, 500, 400, 0x404040);
    fill_rect(c, 100, 0, 140, 40, 0x3060A0);
    fill_rect(c, 120, 10, 121, 11, 0x000000);
  };
  std::vector<u32> image;
  int w = 0, h = 0;
  ASSERT_TRUE(overlay_compose(in, image, &w, &h));
  EXPECT_EQ(w, 800);
  EXPECT_EQ(h, 600);
  auto at = [&](int x, int y) { return image[static_cast<std::size_t>(y * w + x)]; };
  EXPECT_EQ(at(400, 300), 0xFF404040u);  // the panel, opaque
  EXPECT_EQ(at(700, 100), 0u);           // nothing drawn
  // The notice row (6..28 below the status-less top): its own 216 beside the panel, the panel's
  // 0x3060A0 (as 0xAABBGGRR) opaque over it, and the row again where the panel left a black pixel.
  EXPECT_EQ(at(600, 10), 0u);  // right of the row's 520 pixels
  EXPECT_EQ(at(500, 10) >> 24, 216u);
  EXPECT_EQ(at(110, 10), 0xFFA06030u);
  EXPECT_EQ(at(120, 10) >> 24, 216u);
  // Without the panels' painter the flag alone still widens the canvas.
  in.draw_panels = nullptr;
  ASSERT_TRUE(overlay_compose(in, image, &w, &h));
  EXPECT_EQ(w * h, 800 * 600);
  EXPECT_EQ(at(110, 10) >> 24, 216u);
}

TEST(Overlay, ToastOnANarrowWindowIsClippedAtTheLeft) {
  toast_view tv{};
  tv.eased = 1.0;
  overlay_input in{};
  in.toast = &tv;
  in.client_width = 300;  // the card at 300 - 460 = -160 shows its columns 160 to 439
  std::vector<u32> image;
  int w = 0, h = 0;
  ASSERT_TRUE(overlay_compose(in, image, &w, &h));
  EXPECT_EQ(w, 300);
  EXPECT_EQ(h, 140);
  int wrong = 0;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const u32 want = (y >= 20 && y < 136 && x < 280) ? 242 : 0;  // -160 + 440 = 280
      if (image[static_cast<std::size_t>(y * w + x)] >> 24 != want) ++wrong;
    }
  }
  EXPECT_EQ(wrong, 0);
}

TEST(Overlay, BlendOverTheSoftwareCanvas) {
  {
    // A 3 x 2 image over a 4 x 2 canvas: the fourth column is never touched; channels kept apart;
    // alpha 1 over black rounds (127 * 1 + 127) / 255 down to 0.
    std::vector<u32> dst(8, 0x000000);
    dst[3] = dst[7] = 0x0A0B0C;
    const canvas c{dst.data(), 4, 4, 2};
    const u32 image[6] = {0xFF332211u, 0x017F7F7Fu, 0xFF332211u, 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu};
    overlay_blend(c, image, 3, 2);
    EXPECT_EQ(dst[0], 0x112233u);
    EXPECT_EQ(dst[1], 0u);
    EXPECT_EQ(dst[3], 0x0A0B0Cu);
    EXPECT_EQ(dst[4], 0xFFFFFFu);
    EXPECT_EQ(dst[7], 0x0A0B0Cu);
  }
  std::vector<u32> dst(3, 0x102030);
  const canvas c{dst.data(), 3, 3, 1};
  // 0xAABBGGRR: clear, opaque red, 216 white.
  const u32 image[3] = {0x00FFFFFFu, 0xFF0000FFu, 0xD8FFFFFFu};
  overlay_blend(c, image, 3, 1);
  EXPECT_EQ(dst[0], 0x102030u);
  EXPECT_EQ(dst[1], 0xFF0000u);
  // (255 * 216 + 0x10 * 39 + 127) / 255 = 218 = 0xDA; 0x20: 56455 / 255 = 221 = 0xDD;
  // 0x30: 57079 / 255 = 223 = 0xDF
  EXPECT_EQ(dst[2], 0xDADDDFu);
}

// A new notice or toast asks the window for one redraw; a toast the full queue drops asks
// nothing, and with no one to ask (before the window starts) both still queue.
TEST(Overlay, NewNoticesAndToastsAskTheWindowToRedraw) {
  static int s_redraws;
  s_redraws = 0;
  struct hooks_reset {
    ~hooks_reset() {
      notices_set_redraw(nullptr);
      toasts_set_redraw(nullptr);
      notices_clear();
      toasts_clear();
    }
  } reset;
  notices_clear();
  toasts_clear();
  notices_set_redraw([] { ++s_redraws; });
  toasts_set_redraw([] { s_redraws += 0x100; });
  window_add_notice("sender", "line", NOTICE_CHAT);
  EXPECT_EQ(s_redraws, 1);
  for (int i = 0; i < TOASTS_MAX; ++i) EXPECT_TRUE(toast_add("t", "x", nullptr, nullptr));
  EXPECT_EQ(s_redraws, 1 + TOASTS_MAX * 0x100);
  EXPECT_FALSE(toast_add("ninth", "dropped", nullptr, nullptr));
  EXPECT_EQ(s_redraws, 1 + TOASTS_MAX * 0x100);
  notices_set_redraw(nullptr);
  toasts_set_redraw(nullptr);
  toasts_clear();
  window_add_notice("", "unseen", NOTICE_SYSTEM);
  EXPECT_TRUE(toast_add("t", "x", nullptr, nullptr));
  EXPECT_EQ(s_redraws, 1 + TOASTS_MAX * 0x100);
  notice held[NOTICES_MAX];
  EXPECT_EQ(notices_collect(clock_ms(), true, held, NOTICES_MAX), 2);
  EXPECT_EQ(toasts_queued(), 1);
}

}  // namespace
