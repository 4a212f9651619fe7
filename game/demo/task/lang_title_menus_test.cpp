// The language menu (its steps, the cursor, the language applied and the six GE blocks of its
// drawing) and the title menu (cursor, confirm delay, outcomes, cancel, rows and bars).
#include "game/demo/task/demo_test_fixture.h"

namespace {

using namespace demo_test;

// The four bytes of PIXELS and PALETTE all differ, so a drawing word that takes the wrong part of
// an address shows up. 0x09123456 splits into low bits 0x123456 and top byte 0x09, which the
// display list carries in separate words.
constexpr u32 BLOCK = 0x09400000, PACK = 0x09410000, PIXELS = 0x09123456, PALETTE = 0x0A0B0C0D;
constexpr u32 LIST0 = GFX + GRAPHICS_SYSTEM_LIST_AREAS;

// One call to the chain appender: the address where the commands begin, their length in words and
// the chain number.
struct Link {
  u32 block, words, chain;
};

// Fakes the services both scenes call, so a frame can be judged from three places: the order and
// arguments of calls in seen, the blocks handed to the chain in links, and the emulated memory.
// Entries in results set what a named fake returns.
class LangTitleMenusTest : public DemoTest {
 protected:
  std::vector<Link> links;
  void SetUp() override {
    DemoTest::SetUp();
    note_scene_services();
    // The number passed to note is how many arguments end up in the log line, so it decides the
    // exact text each expectation has to match.
    note(eb::sound_mgr_start_module_thread::address, "sound_start", 1);
    note(eb::sound_mgr_enable::address, "sound_enable", 2);
    note(eb::voice_channel_load_request::address, "voice", 5);
    note(eb::sound_load_busy::address, "sound_busy", 1);
    note(eb::language_apply::address, "language", 2);
    note(eb::res_registry_alloc::address, "alloc", 3);
    note(eb::res_registry_find::address, "find", 2);
    note(eb::res_registry_free_id::address, "free", 2);
    note(eb::voice_query_positive::address, "voice_query", 4);
    note(ds::fe_draw_image_a::address, "image_a", 2);
    note(ds::fe_draw_image_b::address, "image_b", 1);
    note(ds::fe_draw_lang_image::address, "lang_image", 2);
    note(eb::ui_emit_2d_state::address, "2d", 1);
    // The returned text address carries the id in its low part: id 102 gives 0x09500000 + 102.
    // Later calls that receive the pointer thereby reveal which text they were given.
    note(eb::game_data_table0_record::address, "text", 2, [this] { results["text"] = 0x09500000 + reg(R_A1); });
    note(eb::text_count_chars::address, "chars", 2);
    // The layer is a byte in memory and not an argument, so it has to be checked at the moment the
    // bar is drawn; the log alone would not show it.
    note(eb::ui_glow_bar_pulse_draw::address, "bar", 8, [this] {
      EXPECT_EQ(psp_load_u8(MENU + MENU_CONTEXT_DRAW_LAYER), 9u);
    });
    note(FS_READ, "read", 7);
    note(FS_BUSY, "busy", 1);
    // Covers the two sizes the picture fake reports: 64 is 2 to the 6th, and 300 rounds up to 512,
    // 2 to the 9th. Both exponents reappear in the texture size word 0xB8000609.
    fake_fn(eb::pow2_exponent_ceil::address, [this] {
      seen.push_back("pow2 " + signed_text(reg(R_A1)));  // a0 is not read
      reg(R_V0) = reg(R_A1) == 64 ? 6 : 9;
    });
    // Fills the 20-byte picture record whose address is the sixth argument. The entry number is
    // added to the pixel address, so entry 1 (the background) and entry 0 (the row picture) can be
    // told apart in the emitted words.
    note(eb::tagged_pack_entry_lookup::address, "lookup", 6, [this] {
      const u32 info = reg(R_T1);
      psp_store_u32(info + 0, PIXELS + reg(R_A2));
      psp_store_u32(info + 4, 5);
      psp_store_u16(info + 8, 300);
      psp_store_u16(info + 10, 64);
      psp_store_u32(info + 12, PALETTE);
      psp_store_u32(info + 16, 3);
    });
    // Only records the call; the block itself is left as the drawing wrote it. It adds nothing to
    // seen, so drawn blocks must be counted through links.
    fake_fn(eb::gfx_chain_append::address, [this] {
      links.push_back({reg(R_A1), reg(R_A2), reg(R_A3)});
      EXPECT_EQ(reg(R_A0), GFX);
    });
    // The scene finds its handler through this table, so the position here is the step number used
    // by set_step and step: load is 4, select is 7 and apply is 8.
    const u32 lang_steps[] = {dm::lang_scene_step_sound_start::address, dm::lang_scene_step_sound_wait::address,
                              dm::lang_scene_step_voice_setup::address,  dm::lang_scene_step_voice_wait::address,
                              dm::lang_scene_step_load::address,         dm::lang_scene_step_load_wait::address,
                              dm::lang_scene_step_fade_in::address,      dm::lang_scene_step_select::address,
                              dm::lang_scene_step_apply::address};
    for (u32 i = 0; i < 9; ++i) psp_store_u32(DEMO_LANG_STEP_TABLE + 4 * i, lang_steps[i]);
    // Steps 0 to 5 of the title menu. Step 6 lies past the end, which the bar test uses to get a
    // frame that draws without running a handler.
    const u32 menu_steps[] = {dm::title_menu_step_fade_in::address,       dm::title_menu_step_wait_fade::address,
                              dm::title_menu_step_select::address,        dm::title_menu_step_confirm_delay::address,
                              dm::title_menu_step_dispatch::address,      dm::title_menu_step_cancel::address};
    for (u32 i = 0; i < 6; ++i) psp_store_u32(DEMO_TITLE_MENU_STEP_TABLE + 4 * i, menu_steps[i]);
    // Indexed by menu row and not in numeric order: row 2 leads to exit 7 and row 3 to exit 6.
    const u32 outcomes[] = {dm::title_menu_exit_4::address, dm::title_menu_exit_5::address, dm::title_menu_exit_7::address,
                            dm::title_menu_exit_6::address, dm::title_menu_exit_8::address, dm::title_menu_exit_9::address};
    for (u32 i = 0; i < 6; ++i) psp_store_u32(DEMO_TITLE_MENU_OUTCOME_TABLE + 4 * i, outcomes[i]);
    // Indexed by language. Language 2 gets the full bar, 1, 3 and 4 a wide one; a value outside
    // the seven entries falls back to the narrow one.
    const u32 bars[] = {dm::title_menu_bar_narrow::address, dm::title_menu_bar_wide_a::address,
                        dm::title_menu_bar_full::address,   dm::title_menu_bar_wide_b::address,
                        dm::title_menu_bar_wide_c::address, dm::title_menu_bar_narrow::address,
                        dm::title_menu_bar_wide_a::address};
    for (u32 i = 0; i < 7; ++i) psp_store_u32(DEMO_TITLE_MENU_BAR_TABLE + 4 * i, bars[i]);
    // Values 10 to 14 cannot be mistaken for cursor positions, so a language of 13 proves that
    // cursor 3 went through the table.
    for (u32 i = 0; i < 5; ++i) psp_store_u32(DEMO_LANG_CURSOR_LANGUAGES + 4 * i, 10 + i);
    for (u32 i = 0; i < 6; ++i) psp_store_u16(TITLE_MENU_TEXT_IDS + 2 * i, 100 + i);
    set_request(DEMO_REQUEST_LANG_MENU, DEMO_REQUEST_LANG_MENU, 0, 0);
    // Starts the free pointer at the first list area, which lets the drawing tests work out each
    // block's address from the sizes before it.
    psp_store_u32(GFX + GRAPHICS_SYSTEM_LIST_FREE, LIST0);
    results["find"] = PACK;
  }
  u32 cursor() { return field(DEMO_TASK_CURSOR); }
  u32 index() { return psp_load_u32(GAME + GAME_STATE_TITLE_MENU_INDEX); }
  std::vector<u32> list_words(u32 from, u32 n) {
    std::vector<u32> w;
    for (u32 i = 0; i < n; ++i) w.push_back(psp_load_u32(from + 4 * i));
    return w;
  }
};

// ---- language menu: steps

TEST_F(LangTitleMenusTest, LangSkipsItselfAfterATitleMenuCancel) {
  // This is the word the title menu's cancel step sets to 1. The first frame then only moves the
  // step to 0xFFFFFFFF, with no call logged; the second raises the request and returns the step to
  // 0.
  psp_store_u32(FE + FE_RESOURCE_STATE_WORD_8, 1);
  run(dm::lang_scene_update::address);
  EXPECT_EQ(step(), 0xFFFFFFFFu);
  EXPECT_TRUE(seen.empty());
  run(dm::lang_scene_update::address);
  EXPECT_EQ(step(), 0u);
  EXPECT_EQ(request()[0], DEMO_REQUEST_LANG_MENU);
  EXPECT_TRUE(links.empty());
}

TEST_F(LangTitleMenusTest, LangSoundStartUpSteps) {
  run(dm::lang_scene_update::address);
  EXPECT_EQ(seen, (Log{"sound_start " + signed_text(SOUND)}));
  EXPECT_EQ(step(), 1u);
  // With the modules-loaded byte still clear, the wait step holds and does not enable sound.
  run(dm::lang_scene_update::address);
  EXPECT_EQ(step(), 1u);
  psp_store_u8(SOUND + SOUND_MANAGER_MODULES_LOADED, 1);
  run(dm::lang_scene_update::address);
  EXPECT_EQ(seen.back(), "sound_enable " + signed_text(SOUND) + " 1");
  run(dm::lang_scene_update::address);
  EXPECT_EQ(seen.back(), "voice " + signed_text(SOUND) + " 0 38 39 40");
  EXPECT_EQ(step(), 3u);
  // Only the low byte of the busy result counts: 0x201 has low byte 1 and keeps waiting, while
  // 0x100 has low byte 0 and moves on.
  results["sound_busy"] = 0x201;
  run(dm::lang_scene_update::address);
  EXPECT_EQ(step(), 3u);
  results["sound_busy"] = 0x100;
  run(dm::lang_scene_update::address);
  EXPECT_EQ(step(), 4u);
}

TEST_F(LangTitleMenusTest, LangLoadRetriesThenReadsFileFortyOne) {
  set_step(4);
  // The allocation yields no block here, so the step stays at 4 and no read is issued; the next
  // frame asks again. Once a block comes back, the same frame starts the read into it.
  run(dm::lang_scene_update::address);
  EXPECT_EQ(step(), 4u);
  EXPECT_EQ(seen, (Log{"alloc " + signed_text(REGISTRY) + " 25 198656"}));  // 0x30800
  results["alloc"] = BLOCK;
  seen.clear();
  run(dm::lang_scene_update::address);
  EXPECT_EQ(seen.back(), "read " + signed_text(FILES) + " 41 " + signed_text(BLOCK) + " -1 0 0 1");
  EXPECT_EQ(step(), 5u);
}

TEST_F(LangTitleMenusTest, LangCursorStartsFromTheLanguage) {
  // Pairs of language and expected cursor. Languages 2 and 3 sit at cursors 2 and 1, so the order
  // is not numeric, and an unlisted language falls back to 0. The table filled with 10 to 14 plays
  // no part in this direction.
  const u32 cases[][2] = {{5, 4}, {4, 3}, {2, 2}, {3, 1}, {1, 0}, {6, 0}, {0, 0}, {0xFFFFFFFF, 0}};
  results["alloc"] = BLOCK;
  for (const auto& c : cases) {
    SCOPED_TRACE(c[0]);
    psp_store_u32(WORK + WORK_AREA_LANGUAGE, c[0]);
    // An out-of-range start value shows that the step writes the cursor even when it falls back to
    // 0.
    set_field(DEMO_TASK_CURSOR, 9);
    set_step(4);
    run(dm::lang_scene_update::address);
    EXPECT_EQ(cursor(), c[1]);
  }
}

TEST_F(LangTitleMenusTest, LangLoadWaitStartsTheFadeAndFadeInDraws) {
  set_step(5);
  results["busy"] = 1;
  run(dm::lang_scene_update::address);
  EXPECT_EQ(step(), 5u);
  results["busy"] = 0;
  run(dm::lang_scene_update::address);
  EXPECT_EQ(seen.back(), "fade " + signed_text(FADE) + " 16 0");
  EXPECT_EQ(step(), 6u);
  // Fade state 1 is still running and 3 is finished. The fade-in step draws its six blocks in both
  // frames, including the one that advances, so the total goes from 6 to 12.
  set_fade(1);
  run(dm::lang_scene_update::address);
  EXPECT_EQ(step(), 6u);
  EXPECT_EQ(links.size(), 6u);
  set_fade(3);
  run(dm::lang_scene_update::address);
  EXPECT_EQ(step(), 7u);
  EXPECT_EQ(links.size(), 12u);
}

TEST_F(LangTitleMenusTest, LangCursorWrapsAndDirectionsWinOverConfirm) {
  set_step(7);
  set_field(DEMO_TASK_CURSOR, 0);
  // 0x0010 is up, 0x0040 is down and 0x4000 is cross. Cross stays pressed throughout, yet each
  // direction moves the cursor and leaves the step at 7; confirm acts only once the repeat bits
  // are clear.
  repeat(0x0010);
  press(0x4000);
  run(dm::lang_scene_update::address);
  EXPECT_EQ(cursor(), 4u);
  EXPECT_EQ(step(), 7u);
  EXPECT_EQ(sound_arg8, 0u);
  EXPECT_TRUE(logged("sound " + signed_text(SOUND) + " 0 0 0 0 0 0 0"));
  repeat(0x0040);
  run(dm::lang_scene_update::address);
  EXPECT_EQ(cursor(), 0u);
  run(dm::lang_scene_update::address);
  EXPECT_EQ(cursor(), 1u);
  repeat(0);
  seen.clear();
  run(dm::lang_scene_update::address);
  // The drawing's frame lies below the scene's 48 bytes; its picture record at +152.
  const u32 DRAW_INFO = STACK_TOP - 48 - 240 + 152;
  // The confirming frame still draws the whole menu before it plays the sound and starts the
  // closing fade. The background is looked up first, then the row picture, and for each the
  // height's exponent is taken before the width's.
  EXPECT_EQ(seen, (Log{"find " + signed_text(REGISTRY) + " 25", "lookup " + signed_text(GFX) + " " + signed_text(PACK) +
                           " 1 0 0 " + signed_text(DRAW_INFO),
                       "pow2 64", "pow2 300",
                       "lookup " + signed_text(GFX) + " " + signed_text(PACK) + " 0 0 0 " + signed_text(DRAW_INFO),
                       "pow2 64", "pow2 300", "sound " + signed_text(SOUND) + " 0 1 0 0 0 0 0",
                       "fade " + signed_text(FADE) + " 16 1"}));
  EXPECT_EQ(step(), 8u);
}

TEST_F(LangTitleMenusTest, LangApplyDrawsDuringTheFadeThenSetsTheLanguage) {
  set_step(8);
  set_field(DEMO_TASK_CURSOR, 3);
  set_fade(2);
  run(dm::lang_scene_update::address);
  EXPECT_EQ(links.size(), 6u);
  EXPECT_EQ(step(), 8u);
  // Block 25 is freed before the language is applied. Cursor 3 selects 13 from the table, and that
  // value must reach both the work area and the network game's copy.
  set_fade(3);
  seen.clear();
  run(dm::lang_scene_update::address);
  EXPECT_EQ(links.size(), 6u);  // nothing drawn in the frame that applies
  EXPECT_EQ(seen, (Log{"free " + signed_text(REGISTRY) + " 25", "language " + signed_text(WORK) + " 13"}));
  EXPECT_EQ(psp_load_u32(WORK + WORK_AREA_LANGUAGE), 13u);
  EXPECT_EQ(psp_load_u32(NET_GAME_LANGUAGE), 13u);
  EXPECT_EQ(step(), 9u);
  // Step 9 is past the last handler; this extra frame ends the scene by raising the request and
  // resetting the step to 0.
  run(dm::lang_scene_update::address);
  EXPECT_EQ(step(), 0u);
  EXPECT_EQ(request()[0], DEMO_REQUEST_LANG_MENU);
}

// ---- language menu: drawing

TEST_F(LangTitleMenusTest, LangMenuDrawEmitsSixBlocks) {
  set_field(DEMO_TASK_CURSOR, 2);
  reg(R_A0) = TASK;
  call(dm::lang_menu_draw::address);
  ASSERT_EQ(links.size(), 6u);
  const u32 sizes[] = {4, 4, 12, 15, 12, 15};  // words copied per block
  // A sprite block begins with six words of vertices, which are data and not commands. The chain
  // must therefore enter 24 bytes in, leaving 15 - 6 = 9 command words to run.
  const u32 vertex_words[] = {0, 0, 0, 6, 0, 6};
  u32 at = LIST0;
  for (int i = 0; i < 6; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(links[i].block, at + 4 * vertex_words[i]);
    EXPECT_EQ(links[i].words, sizes[i] - vertex_words[i]);
    EXPECT_EQ(links[i].chain, 2u);
    at += 4 * sizes[i];
  }
  EXPECT_EQ(psp_load_u32(GFX + GRAPHICS_SYSTEM_LIST_FREE), at);
  // Two state blocks of four words. Each closes with a BASE and JUMP pair whose address is still
  // zero, because the faked appender does not touch it.
  EXPECT_EQ(list_words(LIST0, 8), (std::vector<u32>{0x21000001, 0xDF000032, 0x10000000, 0x08000000, 0x23000000,
                                                    0xDE000000, 0x10000000, 0x08000000}));
  const u32 tex = LIST0 + 32;
  // Addresses are split over two words: the pixel address 0x09123457 gives 0xA0123457, and its top
  // byte 0x09 shares the 0xA8 word with the buffer width 300. The palette is split the same way
  // between the 0xB0 and 0xB1 words.
  EXPECT_EQ(list_words(tex, 12),
            (std::vector<u32>{0xC2000001, 0xC3000005, 0xA0000000 | ((PIXELS + 1) & 0xFFFFFF), 0xA8090000 | 300,
                              0xB8000609, 0xC500FF03, 0xB0000000 | (PALETTE & 0xFFFFFF), 0xB10A0000, 0xC4000020,
                              0xCB000000, 0x10000000, 0x08000000}));
  const u32 bg = tex + 48;
  // Each vertex takes three words: u and v, then colour and x, then y and z. The second vertex has
  // x 0x01E0 = 480 and y 0x0110 = 272, so the 300 by 64 picture is stretched over the whole
  // screen. The 0x10 and 0x01 words point back at these vertices in the same block.
  EXPECT_EQ(list_words(bg, 15),
            (std::vector<u32>{0, 0x0000FFFF, 0xF0000000, 300 | (64u << 16), 0x01E0FFFF, 0xF0000110, 0x1E000001, 0xC9000100,
                              0x50000001, 0x12800116, 0x10000000 | ((bg >> 8) & 0xFF0000), 0x01000000 | (bg & 0xFFFFFF),
                              0x04060002, 0x10000000, 0x08000000}));
  const u32 row = bg + 60 + 48;
  // For cursor 2 the source starts at v = 32 * 2 = 64 and the row at y = 40 * 3 = 120. The sprite
  // runs from x 144 to 328 and y 120 to 150, the same 184 by 30 as its source, so it is not
  // scaled.
  EXPECT_EQ(list_words(row, 6), (std::vector<u32>{64u << 16, 0x0090FFFF, 0xF0000000 | 120, 184 | (94u << 16), 0x0148FFFF,
                                                  0xF0000000 | 150}));
  EXPECT_EQ(psp_load_u32(row + 24 + 16), 0x10000000 | ((row >> 8) & 0xFF0000));
  EXPECT_EQ(psp_load_u32(row + 24 + 20), 0x01000000 | (row & 0xFFFFFF));
  EXPECT_EQ(psp_load_u32(row - 48 + 8), 0xA0000000 | (PIXELS & 0xFFFFFF));  // the row picture is entry 0
}

TEST_F(LangTitleMenusTest, LangMenuDrawDropsBlocksThatNoLongerFit) {
  // A block is dropped when the used words plus its own reach 0x10000; the blocks have 4, 4, 12,
  // 15, 12 and 15 words, and with 34 words free the background sprite is dropped but the row
  // texture after it still fits.
  struct Case {
    u32 free_words;
    size_t links;
  };
  // With 4 words free the first block would land exactly on the limit and is dropped; 5 let it in.
  // Both 34 and 36 give four links, but with 36 the fourth is the background sprite, which uses up
  // the room for the row texture.
  for (const Case c : {Case{4, 0}, Case{5, 1}, Case{9, 2}, Case{21, 3}, Case{34, 4}, Case{36, 4}, Case{49, 5}, Case{64, 6}}) {
    SCOPED_TRACE(c.free_words);
    links.clear();
    // The second buffer is chosen so that the used words must be counted from the start of its own
    // area and not from LIST0.
    psp_store_u32(GFX + GRAPHICS_SYSTEM_BUFFER_INDEX, 1);
    psp_store_u32(GFX + GRAPHICS_SYSTEM_LIST_FREE, LIST0 + GRAPHICS_SYSTEM_LIST_AREA_SIZE + 4 * (0x10000 - c.free_words));
    reg(R_A0) = TASK;
    call(dm::lang_menu_draw::address);
    EXPECT_EQ(links.size(), c.links);
    if (c.free_words == 34) { EXPECT_EQ(links[3].words, 12u); }  // the row texture, not the 9 of a sprite
  }
}

TEST_F(LangTitleMenusTest, LangMenuDrawRowPositions) {
  for (u32 c = 0; c < 5; ++c) {
    SCOPED_TRACE(c);
    links.clear();
    psp_store_u32(GFX + GRAPHICS_SYSTEM_LIST_FREE, LIST0);
    set_field(DEMO_TASK_CURSOR, c);
    reg(R_A0) = TASK;
    call(dm::lang_menu_draw::address);
    // Steps back over the 24 bytes of vertices that the link skips, to read the row's corners.
    const u32 row = links[5].block - 24;
    EXPECT_EQ(psp_load_u32(row) >> 16, 32 * c);
    EXPECT_EQ(psp_load_u32(row + 8) & 0xFFFF, 40 * (c + 1));
    EXPECT_EQ(psp_load_u32(row + 20) & 0xFFFF, 40 * (c + 1) + 30);
  }
}

// ---- title menu

TEST_F(LangTitleMenusTest, TitleMenuFadesInAndDrawsEveryRow) {
  psp_store_u32(GAME + GAME_STATE_TITLE_MENU_INDEX, 2);
  psp_store_u32(WORK + WORK_AREA_LANGUAGE, 2);
  results["chars"] = 30;  // (480 - 600) / 2 = -60
  run(dm::title_menu_scene_update::address);
  EXPECT_EQ(step(), 1u);
  // The opening fade starts before anything is drawn, and the first frame already shows the
  // complete menu.
  Log want{"fade " + signed_text(FADE) + " 16 0", "image_a " + signed_text(FE) + " 2", "image_b " + signed_text(FE),
           "lang_image " + signed_text(FE) + " 0", "2d " + signed_text(MENU), "layer " + signed_text(TEXTS) + " 0",
           "attr " + signed_text(TEXTS) + " 40 20"};
  for (u32 r = 0; r < 6; ++r) {
    const u32 text = 0x09500000 + 100 + r;
    want.push_back("text " + signed_text(GAME) + " " + std::to_string(100 + r));
    want.push_back("chars " + signed_text(TEXTS) + " " + signed_text(text));
    // The bar comes after its row is measured and before its text is printed, so the text lies on
    // top. Its y is 68 + 32 * 2 = 132, two above the text at 134.
    if (r == 2) want.push_back("bar " + signed_text(MENU) + " 2 132 476 24 0 239 64");
    want.push_back("print " + signed_text(TEXTS) + " -60 " + std::to_string(70 + 32 * r) + (r == 2 ? " 2 0 " : " 1 21 ") +
                   signed_text(text) + " 2 2");
  }
  EXPECT_EQ(seen, want);
}

TEST_F(LangTitleMenusTest, TitleMenuWaitsForTheFadeIn) {
  set_step(1);
  set_fade(1);
  run(dm::title_menu_scene_update::address);
  EXPECT_EQ(step(), 1u);
  set_fade(3);
  run(dm::title_menu_scene_update::address);
  EXPECT_EQ(step(), 2u);
}

// The frames the scenes keep: ra where the description puts it, seen from a callee.
TEST_F(LangTitleMenusTest, FramesHoldTheReturnAddress) {
  u32 ra = 0, sp = 0;
  fake_fn(eb::screen_fade_start_black::address, [&] {
    sp = reg(R_SP);
    ra = psp_load_u32(sp + 44);
  });
  run(dm::title_menu_scene_update::address);
  EXPECT_EQ(sp, STACK_TOP - 48);
  EXPECT_EQ(ra, RETURN_POINT);
  // Both scenes use a 48-byte frame, so without this reset the second pair of checks could pass on
  // values left from the first.
  sp = ra = 0;
  // The busy check is called from a step handler, yet sp is only the scene's 48 bytes below the
  // top: the handler adds no frame of its own.
  fake_fn(FS_BUSY, [&] {
    sp = reg(R_SP);
    ra = psp_load_u32(sp + 28);
    reg(R_V0) = 1;
  });
  set_step(5);
  run(dm::lang_scene_update::address);
  EXPECT_EQ(sp, STACK_TOP - 48);
  EXPECT_EQ(ra, RETURN_POINT);
}

TEST_F(LangTitleMenusTest, TitleMenuBarsByLanguage) {
  struct Case {
    u32 language;
    std::string bar;
  };
  const Case cases[] = {{0, "96 68 288 24 0 192 64"},  {1, "22 68 436 24 0 229 64"}, {3, "22 68 436 24 0 229 64"},
                        {4, "22 68 436 24 0 229 64"},  {7, "96 68 288 24 0 192 64"}, {0xFFFFFFFF, "96 68 288 24 0 192 64"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.language);
    seen.clear();
    psp_store_u32(WORK + WORK_AREA_LANGUAGE, c.language);
    // No handler belongs to step 6, but the menu is still drawn, which isolates the bar from fades
    // and input.
    set_step(6);
    run(dm::title_menu_scene_update::address);
    EXPECT_TRUE(logged("bar " + signed_text(MENU) + " " + c.bar));
  }
}

TEST_F(LangTitleMenusTest, TitleMenuCursorWrapsWithSound114) {
  set_step(2);
  set_fade(3);
  // Up from row 0 wraps to row 5, and down from there returns to 0. The confirm buttons pressed in
  // the same frame are ignored.
  repeat(0x0010);
  press(0x4008);
  run(dm::title_menu_scene_update::address);
  EXPECT_EQ(index(), 5u);
  EXPECT_EQ(step(), 2u);
  EXPECT_TRUE(logged("sound " + signed_text(SOUND) + " 1 114 0 0 0 0 0"));
  EXPECT_EQ(sound_arg8, 0u);
  repeat(0x0040);
  seen.clear();
  run(dm::title_menu_scene_update::address);
  EXPECT_EQ(index(), 0u);
  EXPECT_TRUE(logged("sound " + signed_text(SOUND) + " 1 114 0 0 0 0 0"));
  run(dm::title_menu_scene_update::address);
  EXPECT_EQ(index(), 1u);
}

TEST_F(LangTitleMenusTest, TitleMenuConfirmWaitsFifteenFramesThenTheVoiceQuery) {
  set_step(2);
  psp_store_u32(GAME + GAME_STATE_TITLE_MENU_INDEX, 2);
  press(0x4000);
  run(dm::title_menu_scene_update::address);
  EXPECT_TRUE(logged("sound " + signed_text(SOUND) + " 1 115 0 0 1 0 0"));
  EXPECT_EQ(step(), 3u);
  // The confirm delay counts down in this field: fourteen more frames leave the step at 3, and the
  // fifteenth starts the closing fade.
  EXPECT_EQ(field(DEMO_TASK_SKIP_LEVEL), 15u);
  press(0);
  for (int i = 1; i < 15; ++i) run(dm::title_menu_scene_update::address);
  EXPECT_EQ(step(), 3u);
  seen.clear();
  run(dm::title_menu_scene_update::address);
  EXPECT_EQ(seen.front(), "fade " + signed_text(FADE) + " 16 1");
  EXPECT_EQ(step(), 4u);
  set_fade(2);
  run(dm::title_menu_scene_update::address);
  EXPECT_EQ(psp_load_u8(TASK + GAME_PROCESS_RUN_STATE), 0u);
  set_fade(3);
  // The fade being finished is not enough: while the query returns 1 the menu keeps drawing and
  // the task keeps its run state. The exit is taken in the first frame where it returns 0.
  results["voice_query"] = 1;
  run(dm::title_menu_scene_update::address);
  EXPECT_EQ(psp_load_u8(TASK + GAME_PROCESS_RUN_STATE), 0u);
  EXPECT_EQ(seen.back().substr(0, 5), "print");
  results["voice_query"] = 0;
  seen.clear();
  run(dm::title_menu_scene_update::address);
  EXPECT_EQ(seen.front(), "voice_query " + signed_text(SOUND) + " 1 0 1");
  EXPECT_EQ(psp_load_u8(TASK + GAME_PROCESS_RUN_STATE), 1u);
  EXPECT_EQ(field(GAME_PROCESS_NEXT_KIND), 7u);  // row 2's entry
  EXPECT_EQ(step(), 4u);
}

TEST_F(LangTitleMenusTest, TitleMenuOutcomesByRow) {
  const u32 kinds[] = {4, 5, 7, 6, 8, 9};
  // State 0, with no fade active, also counts as finished, so each row is dispatched in a single
  // frame.
  set_fade(0);
  // Row 6 is one past the outcome table and must leave the next kind at 0.
  for (u32 r = 0; r < 7; ++r) {
    SCOPED_TRACE(r);
    set_field(GAME_PROCESS_NEXT_KIND, 0);
    psp_store_u32(GAME + GAME_STATE_TITLE_MENU_INDEX, r);
    set_step(4);
    run(dm::title_menu_scene_update::address);
    EXPECT_EQ(field(GAME_PROCESS_NEXT_KIND), r < 6 ? kinds[r] : 0u);
  }
}

TEST_F(LangTitleMenusTest, TitleMenuCancelMarksTheFrontEnd) {
  set_step(2);
  press(0x2000);
  run(dm::title_menu_scene_update::address);
  EXPECT_TRUE(logged("sound " + signed_text(SOUND) + " 0 20 0 0 0 0 0"));
  EXPECT_TRUE(logged("fade " + signed_text(FADE) + " 16 1"));
  EXPECT_EQ(step(), 5u);
  // The front-end mark must not appear while the fade is running; it is written together with the
  // run state and next kind 2 once the fade has finished, and it is what makes the language menu
  // skip itself.
  set_fade(2);
  run(dm::title_menu_scene_update::address);
  EXPECT_EQ(psp_load_u32(FE + FE_RESOURCE_STATE_WORD_8), 0u);
  set_fade(3);
  run(dm::title_menu_scene_update::address);
  EXPECT_EQ(psp_load_u32(FE + FE_RESOURCE_STATE_WORD_8), 1u);
  EXPECT_EQ(psp_load_u8(TASK + GAME_PROCESS_RUN_STATE), 1u);
  EXPECT_EQ(field(GAME_PROCESS_NEXT_KIND), 2u);
}

}  // namespace
