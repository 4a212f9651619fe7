// The built-in mods: the descriptor table, installing (the reserved range, the module and word
// tests, SKQL_MODS), switching, hiding run-time patches from the overlay hash, and the window's
// request queue.
#include "host/mods/mods.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "host/core/guest_memory.h"
#include "host/core/overlay_switch.h"
#include "host/mods/mod_requests.h"
#include "host/platform/thread.h"

namespace {

int g_registered[3];
void register_0() { ++g_registered[0]; }
void register_1() { ++g_registered[1]; }
void register_2() { ++g_registered[2]; }

u32 reserve_free(u32 address, u32, const char*) { return address; }
u32 reserve_taken(u32, u32, const char*) { return 0; }

class Mods : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(psp_mem_init(), 0);
    mods_reset();
    mods_requests_clear();
    overlay_reset();
    std::memset(g_registered, 0, sizeof g_registered);
    unsetenv("SKQL_MODS");
    const mod_descriptor* builtin = mod_builtin_descriptors();
    for (int i = 0; i < 3; ++i) {
      images_[i].resize(builtin[i].word_count);
      for (u32 k = 0; k < builtin[i].word_count; ++k) images_[i][k] = 0xDEAD0000u + (static_cast<u32>(i) << 12) + k;
      table_[i] = builtin[i];
      table_[i].image = images_[i].data();
    }
    // The built-in overlay table's rows of the mods, as the game side hands them over.
    overlays_[0] = {0x11111111, 0x09A5F200, "game_task.ovl", nullptr};
    overlays_[1] = {table_[0].module_hash, 0x09E1F5C0, "built-in:targetcam", register_0};
    overlays_[2] = {table_[1].module_hash, 0x09E305A0, "built-in:damage", register_1};
    overlays_[3] = {table_[2].module_hash, 0x09E410D0, "built-in:gathering", register_2};
    overlay_set_table(overlays_, 4);
    // The game's own words at the installer's sites.
    for (const mod_descriptor& d : table_) {
      for (u32 k = 0; k < d.patch_count; ++k) {
        if (d.patches[k].switch_flag) psp_store_u32(d.patches[k].address, d.patches[k].off_word);
      }
    }
  }
  void TearDown() override {
    unsetenv("SKQL_MODS");
    overlay_set_table(nullptr, 0);
    mods_reset();
  }

  std::string install(mods_reserve_fn reserve = reserve_free) {
    testing::internal::CaptureStdout();
    mods_install_table(table_.data(), 3, reserve);
    return testing::internal::GetCapturedStdout();
  }
  static bool words_are(const mod_descriptor& d, bool on, bool switch_flag) {
    for (u32 k = 0; k < d.patch_count; ++k) {
      const mod_patch_record& r = d.patches[k];
      if ((r.switch_flag != 0) == switch_flag && psp_load_u32(r.address) != (on ? r.on_word : r.off_word)) return false;
    }
    return true;
  }

  std::array<std::vector<u32>, 3> images_;
  std::array<mod_descriptor, 3> table_;
  overlay_table_entry overlays_[4];
};

TEST_F(Mods, TheBuiltInTable) {
  struct Row {
    const char* key;
    const char* title;
    u32 code, words, hash, patches;
  };
  const Row ROWS[] = {
      {"targetcam", "Target Camera + Crosshair", 0x09E1F600, 1664, 0xA0879446, 2},
      {"damage", "Damage Numbers", 0x09E305E0, 310, 0x409E3CD4, 5},
      {"gathering", "Gathering Node Indicators", 0x09E41110, 439, 0x774570B6, 2},
  };
  ASSERT_EQ(mod_builtin_count(), 3);
  ASSERT_EQ(mod_count(), 3);
  for (int i = 0; i < 3; ++i) {
    const mod_descriptor& d = mod_builtin_descriptors()[i];
    SCOPED_TRACE(d.key);
    EXPECT_STREQ(d.key, ROWS[i].key);
    EXPECT_STREQ(mod_key(i), ROWS[i].key);
    EXPECT_STREQ(mod_title(i), ROWS[i].title);
    EXPECT_EQ(d.default_on, 1);
    EXPECT_EQ(d.code_address, ROWS[i].code);
    EXPECT_EQ(d.word_count, ROWS[i].words);
    EXPECT_EQ(d.module_hash, ROWS[i].hash);
    EXPECT_EQ(d.patch_count, ROWS[i].patches);
    // Every image lies inside the reserved range.
    EXPECT_GE(d.code_address, MODS_RESERVED_START);
    EXPECT_LE(d.code_address + 4 * d.word_count, MODS_RESERVED_END);
  }
  EXPECT_STREQ(mod_key(3), "");
  EXPECT_STREQ(mod_title(-1), "");
  const mod_patch_record& damage_hp = mod_builtin_descriptors()[1].patches[3];
  EXPECT_EQ(damage_hp.address, 0x09AC79D4u);
  EXPECT_EQ(damage_hp.off_word, 0xA6A202E4u);
  EXPECT_EQ(damage_hp.on_word, 0x0A78C178u);
  EXPECT_EQ(damage_hp.switch_flag, 0);
}

TEST_F(Mods, TheBuiltInModsInstallWithTheirImages) {
  testing::internal::CaptureStdout();
  mods_install(reserve_free);
  const std::string printed = testing::internal::GetCapturedStdout();
  EXPECT_EQ(printed,
            "mods: Target Camera + Crosshair on\n"
            "mods: Damage Numbers on\n"
            "mods: Gathering Node Indicators on\n");
  EXPECT_EQ(g_registered[0] + g_registered[1] + g_registered[2], 3);
  for (const mod_descriptor* d = mod_builtin_descriptors(); d != mod_builtin_descriptors() + 3; ++d) {
    EXPECT_TRUE(words_are(*d, true, true)) << d->key;
  }
  // A word of each image's data: the icon list's first command, the "%d" format, the frame list's
  // vertex address.
  EXPECT_EQ(psp_load_u32(0x09E1FEF0), 0xC9000100u);
  EXPECT_EQ(psp_load_u32(0x09E30A9C), 0x00006425u);
  EXPECT_EQ(psp_load_u32(0x09E416C0 + 4 * 21), 0x01E410E0u);
}

TEST_F(Mods, InstallingCopiesTheImageRegistersAndPatches) {
  const std::string printed = install();
  EXPECT_EQ(printed, "mods: Target Camera + Crosshair on\nmods: Damage Numbers on\nmods: Gathering Node Indicators on\n");
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(g_registered[i], 1);
    EXPECT_EQ(mod_installed(i), 1);
    EXPECT_EQ(mod_enabled(i), 1);
    const mod_descriptor& d = table_[i];
    EXPECT_EQ(psp_load_u32(d.code_address), images_[i][0]);
    EXPECT_EQ(psp_load_u32(d.code_address + 4 * (d.word_count - 1)), images_[i].back());
    EXPECT_EQ(psp_load_u32(d.code_address + 4 * d.word_count), 0u);
    EXPECT_TRUE(words_are(d, true, true));
  }
  // The overlay words are the damage mod's own to write, while it runs.
  EXPECT_EQ(psp_load_u32(0x09AC79D4), 0u);
  EXPECT_EQ(mod_enabled(3), 0);
  EXPECT_EQ(mod_enabled(-1), 0);
  // Asking an installed mod for the state the installer gave it changes and prints nothing.
  testing::internal::CaptureStdout();
  for (int i = 0; i < 3; ++i) mod_set_enabled(i, 1);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
}

TEST_F(Mods, TheModsSettingChoosesEachModByItsKey) {
  struct Case {
    const char* setting;
    int on[3];  // targetcam, damage, gathering
  };
  const Case CASES[] = {
      {nullptr, {1, 1, 1}},
      {"damage=0,targetcam=1", {1, 0, 1}},
      {"xdamage=0", {1, 1, 1}},  // a key must start an item
      {"damage=0,damage=1", {1, 0, 1}},  // the first match decides
      {" damage=0", {1, 1, 1}},  // no blanks are skipped
      {"damage=abc", {1, 0, 1}},  // not a number: off
      {"gathering=", {1, 1, 0}},
      {"targetcam=2,gathering=-1", {1, 1, 1}},
      {"damage", {1, 1, 1}},  // no "=": no match
      {"targetcam=0,,gathering=0", {0, 1, 0}},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.setting ? c.setting : "(unset)");
    for (int i = 0; i < 3; ++i) EXPECT_EQ(mods_setting(c.setting, table_[i].key, 1), c.on[i]) << table_[i].key;
  }
  EXPECT_EQ(mods_setting(nullptr, "damage", 0), 0);

  setenv("SKQL_MODS", "damage=0,targetcam=1", 1);
  const std::string printed = install();
  EXPECT_EQ(printed, "mods: Target Camera + Crosshair on\nmods: Damage Numbers off\nmods: Gathering Node Indicators on\n");
  EXPECT_EQ(mod_installed(1), 1);
  EXPECT_EQ(mod_enabled(1), 0);
  EXPECT_TRUE(words_are(table_[1], false, true));
  EXPECT_TRUE(words_are(table_[0], true, true));
}

TEST_F(Mods, AWordThatDiffersLeavesOnlyThatModOut) {
  install(reserve_taken);  // an earlier install's reasons are forgotten by the next
  psp_store_u32(0x08869410, 0xA4642C7B);  // another version of the game
  overlays_[3].hash = 0x12345678;         // and no translated module for the gathering mod
  const std::string printed = install();
  EXPECT_EQ(printed,
            "mods: Target Camera + Crosshair: the game's code is not as expected, left out\n"
            "mods: Damage Numbers on\n"
            "mods: Gathering Node Indicators: its code is not recompiled (run setup), left out\n");
  EXPECT_EQ(mod_installed(0), 0);
  EXPECT_EQ(mod_installed(1), 1);
  EXPECT_EQ(mod_installed(2), 0);
  // The menu says why, in the message's words.
  EXPECT_STREQ(mod_left_out(0), "the game's code is not as expected");
  EXPECT_STREQ(mod_left_out(1), "");
  EXPECT_STREQ(mod_left_out(2), "its code is not recompiled (run setup)");
  EXPECT_STREQ(mod_left_out(3), "");
  EXPECT_STREQ(mod_left_out(-1), "");
  EXPECT_EQ(g_registered[0], 0);
  EXPECT_EQ(psp_load_u32(table_[0].code_address), 0u);  // no image copied
  EXPECT_EQ(psp_load_u32(0x088874F4), 0x8E6401F4u);      // nor its first site patched
  testing::internal::CaptureStdout();
  mod_set_enabled(0, 1);  // not installed: cannot be switched on
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  EXPECT_EQ(mod_enabled(0), 0);
}

TEST_F(Mods, TheLastOfSeveralMatchingModulesIsTaken) {
  // A second row with the target camera's hash, after its own: that one is run.
  overlays_[0] = {table_[0].module_hash, 0x09E1F5C0, "built-in:targetcam", register_2};
  std::swap(overlays_[0], overlays_[1]);
  install();
  EXPECT_EQ(g_registered[0], 0);
  EXPECT_EQ(g_registered[2], 2);  // the gathering mod's own and the target camera's
}

TEST_F(Mods, ATakenRangeInstallsNothing) {
  const std::string printed = install(reserve_taken);
  EXPECT_EQ(printed, "mods: 0x09E10000-0x09E50000 is not free: built-in mods off\n");
  EXPECT_EQ(mod_count(), 3);
  for (int i = 0; i < 3; ++i) EXPECT_STREQ(mod_left_out(i), "the memory the mods run in is not free") << i;
  EXPECT_STREQ(mod_title(2), "Gathering Node Indicators");
  testing::internal::CaptureStdout();
  mod_set_enabled(1, 0);
  mod_set_enabled(1, 1);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  EXPECT_TRUE(words_are(table_[1], false, true));
}

TEST_F(Mods, SwitchingOffRestoresTheWordsTheModWrote) {
  install();
  psp_store_u32(0x09AC79D4, 0x0A78C178);  // the mod's run-time words in game_task
  psp_store_u32(0x09B68954, 0x0A78C1A9);
  psp_store_u32(0x09C447DC, 0x12345678);  // overwritten by the game meanwhile
  testing::internal::CaptureStdout();
  mod_set_enabled(1, 0);
  mod_set_enabled(1, 0);  // already off: nothing
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "mods: Damage Numbers off\n");
  EXPECT_EQ(psp_load_u32(0x09AC79D4), 0xA6A202E4u);
  EXPECT_EQ(psp_load_u32(0x09B68954), 0x24020006u);
  EXPECT_EQ(psp_load_u32(0x09C447DC), 0x12345678u);
  EXPECT_TRUE(words_are(table_[1], false, true));
  EXPECT_EQ(mod_enabled(1), 0);

  testing::internal::CaptureStdout();
  mod_set_enabled(1, 7);  // any non-zero flag is on
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "mods: Damage Numbers on\n");
  EXPECT_TRUE(words_are(table_[1], true, true));
  EXPECT_EQ(psp_load_u32(0x09AC79D4), 0xA6A202E4u);  // turning on leaves the mod's own words alone
  mod_set_enabled(9, 1);
  mod_set_enabled(-1, 1);
}

TEST_F(Mods, UnpatchingACopyGivesThePlainImagesHash) {
  // game_task's image as the game loaded it, then as it sits in memory while the mod runs.
  constexpr u32 START = 0x09A5F200;
  const u32 length = 0x09B68958 - START;
  std::vector<u8> plain(length);
  for (u32 k = 0; k < length; ++k) plain[k] = static_cast<u8>(k * 7 + 3);
  const auto put = [](std::vector<u8>& image, u32 address, u32 word) {
    std::memcpy(image.data() + (address - START), &word, 4);
  };
  put(plain, 0x09AC79D4, 0xA6A202E4);
  put(plain, 0x09B68954, 0x24020006);
  std::vector<u8> patched = plain;
  put(patched, 0x09AC79D4, 0x0A78C178);
  put(patched, 0x09B68954, 0x0A78C1A9);
  ASSERT_NE(fnv1a32(patched.data(), length), fnv1a32(plain.data(), length));
  mods_unpatch_copy(START, patched.data(), length);  // whether installed or not
  EXPECT_EQ(fnv1a32(patched.data(), length), fnv1a32(plain.data(), length));

  // A word cut by the copy's end, and the installer's own switch words, stay as they are.
  std::vector<u8> cut = plain;
  put(cut, 0x09B68954, 0x0A78C1A9);
  mods_unpatch_copy(START, cut.data(), length - 2);
  u32 word;
  std::memcpy(&word, cut.data() + (0x09B68954 - START), 4);
  EXPECT_EQ(word, 0x0A78C1A9u);
  std::vector<u8> main_code(16);
  const u32 jump = 0x0A787D80;
  std::memcpy(main_code.data() + 4, &jump, 4);
  mods_unpatch_copy(0x088874F0, main_code.data(), 16);
  std::memcpy(&word, main_code.data() + 4, 4);
  EXPECT_EQ(word, jump);
  mods_unpatch_copy(0x09B68956, cut.data(), 8);  // a start past the word: nothing to do
}

TEST_F(Mods, TheOverlaySwitchFindsAModuleThatTheModPatched) {
  constexpr u32 START = 0x09A5F200;
  const u32 code = 0x09B68958 - START - OVERLAY_HEADER_SIZE;
  std::vector<u8> image(OVERLAY_HEADER_SIZE + code);
  const u32 header[] = {OVERLAY_MAGIC, 0, 0, code, 0};
  std::memcpy(image.data(), header, sizeof header);
  std::memcpy(image.data() + 32, "game_task", 9);
  const u32 plain_word = 0xA6A202E4;
  std::memcpy(image.data() + (0x09AC79D4 - START), &plain_word, 4);
  static int registered = 0;
  registered = 0;
  overlays_[0] = {fnv1a32(image.data(), image.size()), START, "game_task.ovl", [] { ++registered; }};
  ASSERT_EQ(psp_mem_write(START, image.data(), image.size()), 0);
  psp_store_u32(0x09AC79D4, 0x0A78C178);  // patched in guest memory
  psp_store_u32(OVERLAY_SLOT_TABLE + 4, START);
  psp_store_u32(OVERLAY_SLOT_TABLE + 8, START + static_cast<u32>(image.size()));
  overlay_set_unpatch_hook(mods_unpatch_copy);
  testing::internal::CaptureStderr();
  overlay_switch();
  testing::internal::GetCapturedStderr();
  overlay_set_unpatch_hook(nullptr);
  EXPECT_EQ(registered, 1);
  EXPECT_EQ(psp_load_u32(0x09AC79D4), 0x0A78C178u);  // guest memory keeps the patch
}

TEST_F(Mods, WindowRequestsRunOnTheGuestSideInOrder) {
  install();
  platform::thread window;
  ASSERT_TRUE(window.start([] {
    mods_request_switch(1, 0);
    mods_request_switch(1, 1);
    mods_request_switch(2, 0);
  }, 256 * 1024));
  window.join();
  EXPECT_EQ(mod_enabled(2), 1);  // nothing happens before the guest side runs them
  testing::internal::CaptureStdout();
  EXPECT_EQ(mods_requests_run(), 3);
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "mods: Damage Numbers off\nmods: Damage Numbers on\nmods: Gathering Node Indicators off\n");
  EXPECT_EQ(mod_enabled(1), 1);
  EXPECT_EQ(mod_enabled(2), 0);
  EXPECT_TRUE(words_are(table_[2], false, true));
  EXPECT_EQ(mods_requests_run(), 0);

  for (std::size_t k = 0; k < MOD_REQUESTS_MAX; ++k) EXPECT_TRUE(mods_request_switch(0, k % 2));
  EXPECT_FALSE(mods_request_switch(0, 0));  // the queue is full
  testing::internal::CaptureStdout();
  EXPECT_EQ(mods_requests_run(), static_cast<int>(MOD_REQUESTS_MAX));
  testing::internal::GetCapturedStdout();
  EXPECT_EQ(mod_enabled(0), 1);  // the last request asked for on
}

}  // namespace

// The images' data as the mods' code reads it (the display lists are checked word for word by
// the mods' own tests, through their enqueues).
TEST(ModImages, TheDataAreasHoldWhatTheModsRead) {
  const mod_descriptor* d = mod_builtin_descriptors();
  const auto word = [&](int mod, u32 address) { return d[mod].image[(address - d[mod].code_address) / 4]; };
  const auto byte = [&](int mod, u32 address) { return (word(mod, address & ~3u) >> 8 * (address & 3)) & 0xFF; };
  // Damage numbers: the on switch, the text size and the format.
  EXPECT_EQ(byte(1, 0x09E306A0), 1u);
  EXPECT_EQ(byte(1, 0x09E306A1), 12u);
  EXPECT_EQ(word(1, 0x09E30A9C), 0x00006425u);  // "%d"
  EXPECT_EQ(word(1, 0x09E306E0), 0u);           // write offset
  // Target camera: the crosshair's six vertices as they start.
  const u32 XY[6][2] = {{14, 39}, {46, 71}, {46, 39}, {14, 39}, {46, 71}, {14, 71}};
  for (u32 i = 0; i < 6; ++i) {
    EXPECT_EQ(word(0, 0x09E20FA0 + 16 * i + 8), XY[i][0] | XY[i][1] << 16) << i;
    EXPECT_EQ(word(0, 0x09E20FA0 + 16 * i + 12), 0u) << i;
  }
  // The crosshair texture: two lines through the centre that stop short of it (index 1 on
  // columns or rows 15 and 16 from 2 to 11 and 20 to 29, faint edges beside them), a ring of
  // radius about 9 (index 3 at its core, 2 at its rim), nothing elsewhere.
  const auto texel = [&](u32 x, u32 y) { return byte(0, 0x09E20A9C + 32 * y + x); };
  for (u32 along = 0; along < 32; ++along) {
    const bool drawn = (along >= 2 && along <= 11) || (along >= 20 && along <= 29);
    SCOPED_TRACE(along);
    for (u32 across : {15u, 16u}) {
      if (drawn) {
        EXPECT_EQ(texel(across, along), 1u);
        EXPECT_EQ(texel(along, across), 1u);
      } else {
        EXPECT_NE(texel(across, along), 1u);
      }
    }
    for (u32 edge : {14u, 17u}) {
      if (drawn) {
        EXPECT_EQ(texel(edge, along), 4u);
        EXPECT_EQ(texel(along, edge), 4u);
      }
    }
  }
  EXPECT_EQ(texel(15, 15), 0u);  // the gap at the centre
  EXPECT_EQ(texel(16, 13), 0u);
  EXPECT_EQ(texel(22, 22), 3u);  // ring core: (2 * 22 - 31)^2 * 2 = 338 half-texels squared
  EXPECT_EQ(texel(23, 22), 2u);  // rim: 15^2 + 13^2 = 394
  EXPECT_EQ(texel(21, 21), 0u);  // inside the ring: 242
  EXPECT_EQ(texel(9, 9), 3u);    // the other quarters alike
  EXPECT_EQ(texel(23, 9), 2u);
  EXPECT_EQ(texel(24, 12), 3u);  // 17^2 + 7^2 = 338
  EXPECT_EQ(texel(24, 20), 2u);  // 17^2 + 9^2 = 370
  EXPECT_EQ(texel(23, 18), 2u);  // 15^2 + 5^2 = 250, the rim's inner edge
  EXPECT_EQ(texel(0, 0), 0u);
  EXPECT_EQ(texel(16, 4), 1u);   // VRAM 0x040E0090, the mod's copy test byte
}
