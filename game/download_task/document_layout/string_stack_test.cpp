// Pushes in the drawing pass only, the held last entry and pops on an empty stack.
#include <gtest/gtest.h>

#include <string>

#include "game/download_task/document_layout/layout_test_fixture.h"

namespace {

namespace dt = game::download_task;

// Pushes and pops run through the emulated registers: push puts a string at SOURCE and passes its
// address in a0, and pop hands back the entry address from v0. The depth and the entries are read
// straight from the document state, so both the return value and the stored bytes are checked.
constexpr u32 SOURCE = 0x08A00000;

class StringStackTest : public LayoutTest {
 protected:
  u32 depth() { return psp_load_u8(DOC + DL_DOC_STATE_STRING_DEPTH); }
  u32 entry(u32 i) { return DOC + DL_DOC_STATE_STRING_STACK + 256 * i; }
  void push(const std::string& s) {
    put(SOURCE, s);
    reg(R_A0) = SOURCE;
    call(dt::dl_string_push::address);
  }
  u32 pop() {
    call(dt::dl_string_pop::address);
    return reg(R_V0);
  }
};

TEST_F(StringStackTest, SixteenPushesHoldTheLastEntry) {
  // The fifteenth push fills entry 14 and raises the depth to 15; the sixteenth fills entry 15 but
  // leaves the depth there.
  for (u32 i = 0; i < 16; ++i) push("text" + std::to_string(i));
  EXPECT_EQ(depth(), 15u);
  EXPECT_EQ(text(entry(0)), "text0");
  EXPECT_EQ(text(entry(15)), "text15");
  // Pop lowers the depth before taking the address, so depth 15 gives entry 14 and text15 is never
  // handed back.
  EXPECT_EQ(pop(), entry(14));
  EXPECT_EQ(text(reg(R_V0)), "text14");
  for (u32 i = 0; i < 14; ++i) pop();
  EXPECT_EQ(depth(), 0u);
  EXPECT_EQ(pop(), entry(0));
  EXPECT_EQ(depth(), 0u);
  push("a");
  push("b");
  push("c");  // emptied, the stack fills from entry 0 again
  EXPECT_EQ(text(pop()), "c");
}

TEST_F(StringStackTest, AWholeEntryIsCopied) {
  put(SOURCE, "ab");
  psp_store_u8(SOURCE + 200, 0x42);
  psp_store_u8(SOURCE + 255, 0x43);
  psp_store_u8(SOURCE + 256, 0x44);
  // This is entry 1's first byte, a guard showing that the copy ends after 256 bytes.
  psp_store_u8(entry(0) + 256, 0x99);
  reg(R_A0) = SOURCE;
  call(dt::dl_string_push::address);
  EXPECT_EQ(psp_load_u8(entry(0) + 200), 0x42u);
  EXPECT_EQ(psp_load_u8(entry(0) + 255), 0x43u);
  EXPECT_EQ(psp_load_u8(entry(0) + 256), 0x99u);
}

TEST_F(StringStackTest, OtherPassesPushNothingButPop) {
  push("x");
  for (u8 mode : {u8{1}, u8{0xF6}}) {
    psp_store_u8(DOC + DL_DOC_STATE_PASS_MODE, mode);
    push("y");
    EXPECT_EQ(depth(), 1u);
    EXPECT_EQ(text(entry(1)), "");
  }
  // Pop doesn't look at the pass, so it takes "x" off even in mode 0xF6.
  EXPECT_EQ(pop(), entry(0));
  EXPECT_EQ(depth(), 0u);
}

}  // namespace
