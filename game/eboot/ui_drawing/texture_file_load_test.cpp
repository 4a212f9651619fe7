// The interface pack loader, one step a call: the choice of the file through the selector's
// case table, the read started into block 25, polled and made into texture 43, the block freed,
// and any other state left pending. Every step runs in the loader's frame and leaves through
// its shared return, so a step that released the frame wrongly moves sp at the call.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/eboot/ui_drawing/lobby_menu.h"
#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"
#include "game_records/eboot/globals.h"

namespace {

namespace eb = game::eboot;

constexpr u32 CONTEXT = 0x08A80000;
constexpr u32 GAME_STATE = 0x09000000;
constexpr u32 FS = 0x08A70000, FS_VT = 0x08A71000, REG = 0x08A72000, TEX = 0x08A73000;
constexpr u32 OP_SIZE = 0x08900010, OP_READ = 0x08900020, OP_BUSY = 0x08900030;
constexpr u32 BLOCK = 0x09100000, PACK = 0x09200000;

class TextureFileLoadTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::eboot::kit_register_module);
    psp_store_u32(GAME_STATE_PTR, GAME_STATE);
    const u32 cases[6] = {0x0883f144, 0x0883f14c, 0x0883f158, 0x0883f14c, 0x0883f144, 0x0883f158};
    for (u32 i = 0; i < 6; ++i) psp_store_u32(0x08931144 + 4 * i, cases[i]);
    psp_store_u32(0x0893B49C + 4 * 3, 0x00012345);
    psp_store_u32(0x089CC434, FS);
    psp_store_u32(0x09A0B540, REG);
    psp_store_u32(0x089CBBE0, TEX);
    psp_store_u32(FS, FS_VT);
    psp_store_u32(FS_VT + 24, OP_SIZE);
    psp_store_u32(FS_VT + 52, OP_READ);
    psp_store_u32(FS_VT + 56, OP_BUSY);
    fake_logged(OP_SIZE, "size", [this] {
      EXPECT_EQ(reg(R_A0), FS);
      EXPECT_EQ(reg(R_S0), CONTEXT);
      reg(R_V0) = 0x4000;
    });
    fake_logged(eb::res_registry_alloc::address, "alloc", [this] {
      EXPECT_EQ(reg(R_A0), REG);
      EXPECT_EQ(reg(R_A1), 25u);
      EXPECT_EQ(reg(R_A2), 0x4000u);
      reg(R_V0) = BLOCK;
    });
    fake_logged(OP_READ, "read", [this] {
      EXPECT_EQ(reg(R_A0), FS);
      EXPECT_EQ(reg(R_A2), BLOCK);
      EXPECT_EQ(reg(R_A3), 0xFFFFFFFFu);
      EXPECT_EQ(reg(R_T0), 0u);
      EXPECT_EQ(reg(R_T1), 0u);
      EXPECT_EQ(reg(R_T2), 1u);
    });
    fake_logged(OP_BUSY, "busy", [this] {
      EXPECT_EQ(reg(R_A0), FS);
      reg(R_V0) = busy;
    });
    fake_logged(eb::res_registry_find::address, "find", [this] {
      EXPECT_EQ(reg(R_A0), REG);
      EXPECT_EQ(reg(R_A1), 25u);
      reg(R_V0) = PACK;
    });
    fake_logged(eb::texture_load_from_pack::address, "build", [this] {
      EXPECT_EQ(reg(R_A0), TEX);
      EXPECT_EQ(reg(R_A1), 43u);
      EXPECT_EQ(reg(R_A2), PACK);
      for (int r : {R_A3, R_T0, R_T1}) EXPECT_EQ(reg(r), 0u);
    });
    fake_logged(eb::res_registry_free_id::address, "free", [this] {
      EXPECT_EQ(reg(R_A0), REG);
      EXPECT_EQ(reg(R_A1), 25u);
    });
  }
  u32 step(u32 state, u32 selector = 20001) {
    psp_store_u32(CONTEXT + 4504, state);
    psp_store_u16(GAME_STATE + 0x6AF12, selector);
    psp_store_u8(GAME_STATE + 0x6AF10, 3);
    reg(R_A0) = CONTEXT;
    call(eb::ui_texture_file_load_step::address);
    return reg(R_V0);
  }
  u32 state() { return psp_load_u32(CONTEXT + 4504); }
  // The file ids (a1) the file system's operation `name` was asked for.
  std::vector<u32> files_of(const std::string& name) const {
    std::vector<u32> out;
    for (const guest_call& c : call_log)
      if (c.name == name) out.push_back(c.arg(1));
    return out;
  }
  u32 busy = 1;
};

TEST_F(TextureFileLoadTest, FileChosenByTheSelector) {
  struct Case {
    u32 selector, file;
  } cases[] = {{20001, 5371}, {20002, 5372}, {20003, 0x12345}, {20004, 5372}, {20005, 5371},
               {20006, 0x12345}, {20000, 0x12345}, {20007, 0x12345}, {0, 0x12345}, {0xFFFF, 0x12345}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.selector);
    call_log.clear();
    EXPECT_EQ(step(0, c.selector), 0u);
    EXPECT_EQ(state(), 1u);
    // Only the file id's low 16 bits reach the file system.
    EXPECT_EQ(files_of("size"), (std::vector<u32>{c.file & 0xFFFF}));
    EXPECT_EQ(files_of("read"), (std::vector<u32>{c.file & 0xFFFF}));
    EXPECT_EQ(logged_names(), (std::vector<std::string>{"size", "alloc", "read"}));
  }
}

TEST_F(TextureFileLoadTest, ReadsBuildsTheTextureAndFreesTheBlock) {
  for (u32 round = 0; round < 2; ++round) {
    call_log.clear();
    busy = 1;
    EXPECT_EQ(step(0), 0u);
    EXPECT_EQ(state(), 1u);
    for (u32 f = 0; f < 3; ++f) {
      EXPECT_EQ(step(1), 0u);
      EXPECT_EQ(state(), 1u);
    }
    busy = 0x100;  // only the low byte says busy
    EXPECT_EQ(step(1), 0u);
    EXPECT_EQ(state(), 2u);
    EXPECT_EQ(step(2), 1u);
    EXPECT_EQ(state(), 0u);
    EXPECT_EQ(logged_names(), (std::vector<std::string>{"size", "alloc", "read", "busy", "busy", "busy", "busy", "find",
                                                         "build", "free"}));
  }
}

TEST_F(TextureFileLoadTest, OtherStatesStayPending) {
  for (u32 s : {3u, 0x80000000u, 0xFFFFFFFFu}) {
    SCOPED_TRACE(s);
    reg(R_V0) = 0x5A5A5A5A;
    EXPECT_EQ(step(s), 0u);
    EXPECT_EQ(state(), s);
    EXPECT_TRUE(call_log.empty());
  }
}

}  // namespace
