// Low-level I/O: flag translation, the standard-handle mapping, -9 for negative descriptors
// without a firmware call, the firmware's results passed through, the fixed answers.
#include "game/eboot/runtime_library/nids.h"
#include "game/eboot/runtime_library/rtl_test_fixture.h"

namespace {

namespace nid = rtl_test::nid;
using rtl_test::DATA;

constexpr u32 OPEN = 0x08804000;
constexpr u32 LSEEK = 0x08804098;
constexpr u32 READ = 0x08804380;
constexpr u32 WRITE = 0x08804424;
constexpr u32 CLOSE = 0x088044c8;
constexpr u32 FSTAT = 0x0880454c;
constexpr u32 ISATTY = 0x0880455c;
constexpr u32 KILL = 0x088045a0;
constexpr u32 GETPID = 0x088045a8;

class LowLevelIoTest : public rtl_test::RtlTest {
 protected:
  // Argument registers as the last recorded firmware call saw them; each new recorded call
  // overwrites them.
  u32 a0 = 0, a1 = 0, a2 = 0, a3 = 0, t0 = 0;
  void SetUp() override {
    RtlTest::SetUp();
    // The firmware's standard handles are distinct here, so the mapping is visible.
    fake_hle(nid::STDIN, [] { guest_regs.r[R_V0] = 100; });
    fake_hle(nid::STDOUT, [] { guest_regs.r[R_V0] = 101; });
    fake_hle(nid::STDERR, [] { guest_regs.r[R_V0] = 102; });
  }
  // Builds a fake firmware call that copies the argument registers into the fixture and then
  // answers v0. The capture has to happen inside the fake, since it sees the registers exactly as
  // the routine passed them.
  std::function<void()> record(u32 v0) {
    return [this, v0] {
      a0 = guest_regs.r[R_A0];
      a1 = guest_regs.r[R_A1];
      a2 = guest_regs.r[R_A2];
      a3 = guest_regs.r[R_A3];
      t0 = guest_regs.r[R_T0];
      guest_regs.r[R_V0] = v0;
    };
  }
};

TEST_F(LowLevelIoTest, OpenTranslatesTheFlags) {
  struct Case {
    u32 flags, firmware;
  };
  // For 0x0601 the low two bits, 1, select access 2, and 0x0600 passes straight through, giving
  // 0x0602. In the last row 0x1000 has no counterpart and is dropped, while access 2 becomes 3.
  const Case CASES[] = {{0x0601, 0x0602}, {0x0009, 0x0102}, {0x4002, 0x0007},
                        {3, 0},           {0x0000, 0x0001}, {0x0800 | 0x1000 | 0x2, 0x0803}};
  fake_hle(nid::IO_OPEN, record(0x80010002));
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.flags);
    reg(R_A0) = DATA;
    reg(R_A1) = c.flags;
    // Differs from the expected 420 (0644) to show that the caller's mode is ignored.
    reg(R_A2) = 0777;
    call(OPEN);
    EXPECT_EQ(a0, DATA);
    EXPECT_EQ(a1, c.firmware);
    EXPECT_EQ(a2, 420u);
    EXPECT_EQ(reg(R_V0), 0x80010002u);  // unchanged
  }
}

TEST_F(LowLevelIoTest, StandardHandlesAreMappedAndNegativeOnesRefused) {
  fake_hle(nid::IO_WRITE, record(5));
  fake_hle(nid::IO_READ, record(0x80020323));
  fake_hle(nid::IO_CLOSE, record(0));
  struct Case {
    u32 fd, mapped;
  };
  const Case CASES[] = {{0, 100}, {1, 101}, {2, 102}, {7, 7}};
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.fd);
    reg(R_A0) = c.fd;
    reg(R_A1) = DATA;
    reg(R_A2) = 5;
    call(WRITE);
    EXPECT_EQ(reg(R_V0), 5u);
    EXPECT_EQ(a0, c.mapped);
    EXPECT_EQ(a1, DATA);
    EXPECT_EQ(a2, 5u);
    // Reloaded before each call because the routine leaves the mapped handle in a0.
    reg(R_A0) = c.fd;
    call(READ);
    EXPECT_EQ(reg(R_V0), 0x80020323u);
    reg(R_A0) = c.fd;
    call(CLOSE);
    EXPECT_EQ(a0, c.mapped);
  }
  // The loop above already made calls, so the refusals are checked against this count and not
  // against zero.
  const u32 before = hle_calls(nid::IO_READ) + hle_calls(nid::IO_CLOSE) + hle_calls(nid::IO_WRITE);
  for (u32 fn : {READ, WRITE, CLOSE, LSEEK}) {
    // -5 matches no standard handle, passes the mapping unchanged and fails the sign test, so the
    // result is -9 and not the value passed in.
    reg(R_A0) = static_cast<u32>(-5);
    call(fn);
    EXPECT_EQ(reg(R_V0), static_cast<u32>(-9));
  }
  EXPECT_EQ(hle_calls(nid::IO_READ) + hle_calls(nid::IO_CLOSE) + hle_calls(nid::IO_WRITE), before);
  EXPECT_EQ(hle_calls(nid::IO_LSEEK), 0u);
}

TEST_F(LowLevelIoTest, SeekPassesA64BitOffsetAndBothResultWords) {
  // The recorder sets only v0, so the fake adds the high result word in v1 and names both
  // registers as its results.
  fake_hle(nid::IO_LSEEK, [this] {
    record(0x1234)();
    guest_regs.r[R_V1] = 0x1;
  }, {regs(R_V0, R_V1)});
  reg(R_A0) = 3;
  // Offset -1 must be sign-extended: the low word goes in a2 and its sign fills a3, which pushes
  // whence on to t0.
  reg(R_A1) = 0xFFFFFFFFu;
  reg(R_A2) = 2;
  call(LSEEK);
  EXPECT_EQ(a0, 3u);
  EXPECT_EQ(a2, 0xFFFFFFFFu);
  EXPECT_EQ(a3, 0xFFFFFFFFu);
  EXPECT_EQ(t0, 2u);
  EXPECT_EQ(reg(R_V0), 0x1234u);
  EXPECT_EQ(reg(R_V1), 1u);
  reg(R_A0) = 1;  // a standard handle is mapped; the second mapping sees the firmware's handle
  reg(R_A1) = 16;
  reg(R_A2) = 0;
  call(LSEEK);
  EXPECT_EQ(a0, 101u);
  EXPECT_EQ(a2, 16u);
  EXPECT_EQ(a3, 0u);
  // lseek maps the descriptor twice, but the second pass sees 101, which is no longer a standard
  // number, so the firmware is asked once.
  EXPECT_EQ(hle_calls(nid::STDOUT), 1u);
}

TEST_F(LowLevelIoTest, FixedAnswers) {
  // Markers on both sides of the mode word at offset 4 show that fstat leaves its neighbours
  // alone.
  psp_store_u32(DATA, 0x11111111);
  psp_store_u32(DATA + 8, 0x22222222);
  reg(R_A0) = 9;
  reg(R_A1) = DATA;
  call(FSTAT);
  EXPECT_EQ(reg(R_V0), 0u);
  EXPECT_EQ(psp_load_u32(DATA), 0x11111111u);
  EXPECT_EQ(psp_load_u32(DATA + 4), 0x2000u);
  EXPECT_EQ(psp_load_u32(DATA + 8), 0x22222222u);
  call(ISATTY);
  EXPECT_EQ(reg(R_V0), 1u);
  call(KILL);
  EXPECT_EQ(reg(R_V0), 0xFFFFFFFFu);
  call(GETPID);
  EXPECT_EQ(reg(R_V0), 0xFFFFFFFFu);
}

}  // namespace
