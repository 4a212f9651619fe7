// The fixture of the savedata flow tests: a SaveManager with its image buffers, a GameState, the
// globals the flows read, and fakes of their neighbours that write one line per call into a log
// ("box 16 84 448 104", "sound 0 23", ...), so a test compares what a frame drew, played and
// started.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/eboot/savedata_dialogs/flow_kit.h"
#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"
#include "game_records/eboot/globals.h"

namespace flow_test {

constexpr u32 MGR = 0x09000000;
constexpr u32 IMAGE = 0x08A80000;        // 0x16A100 bytes
constexpr u32 SECOND = 0x08C00000;       // 0x16A100 bytes
constexpr u32 ICONS = 0x08E00000;
constexpr u32 PICTURE = 0x08E10000;
constexpr u32 GS = 0x09100000;           // GameState, 0x6B000 bytes and more
constexpr u32 WORK = 0x08000000;         // WorkArea (its fields lie at +0xF7A554 on)
constexpr u32 SOUND_MGR = 0x09200000;
constexpr u32 TEXT_SYS = 0x09210000;
constexpr u32 MENU_CTX = 0x09220000;
constexpr u32 FILE_SYS = 0x09230000;
constexpr u32 FILE_SYS_VTABLE = 0x09238000;
constexpr u32 FILE_SYS_READ = 0x09238100;    // fake code addresses of the two virtual methods
constexpr u32 FILE_SYS_STATUS = 0x09238200;
constexpr u32 NET_MONITOR = 0x09240000;
constexpr u32 FADE = 0x09250000;
constexpr u32 TABLE18 = 0x09260000;          // table-18 text n at TABLE18 + 0x100 n
constexpr u32 STATE_TABLES = 0x09270000;     // the flows' state tables are written here too

using Log = std::vector<std::string>;

inline std::string num(u32 v) { return std::to_string(static_cast<s32>(v)); }

class FlowTest : public GuestTest {
 protected:
  std::vector<std::string> log;
  u32 read_status = 0;       // what the FileSystem's read status answers
  u32 busy_test = 0;         // what sound_entry_busy_test answers
  u32 voice_positive = 0;    // what voice_query_positive answers
  u32 stamp_matches = 1;

  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::eboot::kit_register_module);
    psp_store_u32(SAVEDATA_SYSTEM_PTR, MGR);
    psp_store_u32(MGR + SAVE_MANAGER_IMAGE_BUFFER, IMAGE);
    psp_store_u32(MGR + SAVE_MANAGER_SECOND_BUFFER, SECOND);
    psp_store_u32(MGR + SAVE_MANAGER_ICON_BUFFER, ICONS);
    psp_store_u32(MGR + SAVE_MANAGER_PICTURE_BUFFER, PICTURE);
    psp_store_u32(GAME_STATE_PTR, GS);
    psp_store_u32(WORK_AREA_PTR, WORK);
    psp_store_u32(SOUND_MANAGER_PTR, SOUND_MGR);
    psp_store_u32(TEXT_SYSTEM_PTR, TEXT_SYS);
    psp_store_u32(MENU_CONTEXT_PTR, MENU_CTX);
    psp_store_u32(FILE_SYSTEM_PTR, FILE_SYS);
    psp_store_u32(FILE_SYS, FILE_SYS_VTABLE);
    psp_store_u32(FILE_SYS_VTABLE + FILE_SYSTEM_VT_READ_REQUEST, FILE_SYS_READ);
    psp_store_u32(FILE_SYS_VTABLE + FILE_SYSTEM_VT_IS_BUSY, FILE_SYS_STATUS);
    psp_store_u32(ADHOC_LAYER_PTR, NET_MONITOR);
    psp_store_u32(SCREEN_FADE_PTR, FADE);
    namespace g = game::eboot;
    logged(g::menu_text_block_draw::address, "box", 4);
    logged(g::menu_number_draw::address, "text", 3);
    logged(g::menu_text_draw_at::address, "text_at", 3);
    logged(g::menu_item_text_draw::address, "choices", 4);
    logged(g::text_draw_centered_record::address, "continue", 2);
    logged(g::save_verify_worker_start::address, "verify", 3, [] { psp_store_u8(MGR + SAVE_MANAGER_WORKER_BUSY, 1); });
    logged(g::save_seal_worker_start::address, "seal", 1, [] { psp_store_u8(MGR + SAVE_MANAGER_WORKER_BUSY, 1); });
    logged(g::savedata_main_request::address, "savedata", 2,
           [] { psp_store_u8(MGR + SAVE_MANAGER_SAVEDATA_ACTIVE, 1); });
    logged(g::savedata_sizes_request::address, "sizes", 1, [] { psp_store_u8(MGR + SAVE_MANAGER_SAVEDATA_ACTIVE, 1); });
    logged(g::savedata_import_request::address, "import", 2, [] { psp_store_u8(MGR + SAVE_MANAGER_SAVEDATA_ACTIVE, 1); });
    logged(g::savedata_main_load_request::address, "main_load", 1,
           [] { psp_store_u8(MGR + SAVE_MANAGER_SAVEDATA_ACTIVE, 1); });
    logged(g::msg_dialog_error_start::address, "error", 2, [] { psp_store_u8(MGR + SAVE_MANAGER_MSG_ACTIVE, 1); });
    fake_fn(g::msg_dialog_params_init::address, [this] {
      EXPECT_EQ(reg(R_A0), MGR);
      log.push_back("message " + num((reg(R_A1) - TABLE18) / 0x100));
      psp_store_u8(MGR + SAVE_MANAGER_MSG_ACTIVE, 1);
    });
    fake_fn(g::game_data_table18_record::address, [this] {
      EXPECT_EQ(reg(R_A0), GS);
      reg(R_V0) = TABLE18 + 0x100 * reg(R_A1);
    });
    fake_fn(g::sound_effect_request::address, [this] {
      EXPECT_EQ(reg(R_A0), SOUND_MGR);
      std::string line = "sound " + num(reg(R_A1)) + " " + num(reg(R_A2));
      for (int r : {R_A3, R_T0, R_T1, R_T2, R_T3})
        if (reg(r) != 0) line += " r" + std::to_string(r) + "=" + num(reg(r));
      if (psp_load_u32(reg(R_SP)) != 0) line += " stack=" + num(psp_load_u32(reg(R_SP)));
      log.push_back(line);
    });
    fake_fn(g::memset::address, [this] {
      log.push_back("clear " + hex(reg(R_A0)) + " " + num(reg(R_A2)));
      for (u32 k = 0; k < reg(R_A2); ++k) psp_store_u8(reg(R_A0) + k, reg(R_A1) & 0xFF);
    });
    fake_fn(g::memcpy::address, [this] {
      log.push_back("copy " + hex(reg(R_A0)) + " " + hex(reg(R_A1)) + " " + num(reg(R_A2)));
      for (u32 k = 0; k < reg(R_A2); ++k) psp_store_u8(reg(R_A0) + k, psp_load_u8(reg(R_A1) + k));
    });
    fake_fn(FILE_SYS_READ, [this] {
      EXPECT_EQ(reg(R_A0), FILE_SYS);
      EXPECT_EQ(reg(R_A3), 0xFFFFFFFFu);
      EXPECT_EQ(reg(R_T0), 0u);
      EXPECT_EQ(reg(R_T1), 0u);
      EXPECT_EQ(reg(R_T2), 1u);
      log.push_back("read " + num(reg(R_A1)) + " " + hex(reg(R_A2)));
    });
    fake_fn(FILE_SYS_STATUS, [this] { reg(R_V0) = read_status; });
  }

 public:
  static std::string hex(u32 v) {
    char b[16];
    std::snprintf(b, sizeof b, "%08x", v);
    return b;
  }


 protected:
  // A fake that logs its name and its first `args` register arguments, then runs `effect`.
  void logged(u32 address, std::string name, int args, std::function<void()> effect = {}) {
    fake_fn(address, [this, name, args, effect] {
      std::string line = name;
      const int regs_in_order[] = {R_A0, R_A1, R_A2, R_A3, R_T0, R_T1, R_T2, R_T3};
      for (int k = 0; k < args; ++k) line += " " + num(reg(regs_in_order[k]));
      log.push_back(line);
      if (effect) effect();
    });
  }

  // Runs one frame of a flow and returns its v0; the log starts empty.
  u32 frame(u32 address, std::vector<u32> buttons = {}) {
    u32 p = 0;
    for (u32 b : buttons) p |= b;
    psp_store_u32(PAD_PRESSED_WORD, p);
    log.clear();
    reg(R_A0) = MGR;
    call(address);
    return reg(R_V0);
  }

  u32 state() const { return psp_load_u32(MGR + SAVE_MANAGER_STATE); }
  void set_state(u32 s) { psp_store_u32(MGR + SAVE_MANAGER_STATE, s); }
  u32 cursor() const { return psp_load_u8(MGR + SAVE_MANAGER_CURSOR); }
  void finish_savedata(u32 result, u32 abort_status = 0) {
    psp_store_u8(MGR + SAVE_MANAGER_SAVEDATA_ACTIVE, 0);
    psp_store_u32(MGR + SAVE_MANAGER_SAVEDATA_RESULT, result);
    psp_store_u32(MGR + SAVE_MANAGER_ABORT_STATUS, abort_status);
  }
  void finish_worker(u32 verdict) {
    psp_store_u8(MGR + SAVE_MANAGER_WORKER_BUSY, 0);
    psp_store_u8(MGR + SAVE_MANAGER_CHECK_RESULT, verdict);
  }
  // A state table in guest memory with the flow's entries.
  static void write_table(u32 at, std::vector<u32> entries) {
    for (u32 k = 0; k < entries.size(); ++k) psp_store_u32(at + 4 * k, entries[k]);
  }

  // The slot list drawn without its texts: its boxes (their layout is zero here) and texts are
  // left out of the log, its highlight logged as "list <highlighted slot>".
  void quiet_slot_list() {
    namespace g = game::eboot;
    fake_fn(g::current_reent::address, [] {});
    fake_fn(g::vfprintf_r::address, [] {});
    fake_fn(g::text_printf::address, [] {});
    fake_fn(g::text_set_attr_pair::address, [] {});
    fake_fn(g::text_put_wide_at::address, [] {});
    fake_fn(g::ui_rotated_sprite_draw_b::address,
            [this] { log.push_back("list " + num(psp_load_u32(MGR + SAVE_MANAGER_SLOT_CURSOR))); });
  }
  // The log without the slot list's boxes.
  Log drawn() const {
    Log out;
    for (const auto& l : log)
      if (l != "box 0 0 0 0") out.push_back(l);
    return out;
  }

  bool logged_line(const std::string& line) const {
    for (const auto& l : log)
      if (l == line) return true;
    return false;
  }
};

}  // namespace flow_test
