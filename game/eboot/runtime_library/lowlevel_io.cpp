// The bottom of the library's input and output: the open flags translated to the firmware's,
// the descriptors 0, 1 and 2 sent to the firmware's standard handles, everything else passed
// to the I/O manager unchanged (its error codes too), and fixed answers about descriptors and
// processes.
#include "game/kit/prelude.h"

namespace game::eboot {

using kit::reg;

// The standard-handle mapping: 1, then 0, then 2 go to the firmware's handles; any other value
// (negative ones included) passes unchanged. The mapped descriptor is left in v0. The three
// firmware calls of this use are numbered N0, N1 and N2.
#define RTL_MAP_STD_HANDLE(N)                      \
  if (reg(R_A0) == 1) {                            \
    KIT_IMPORT_NOADDR(N##0, sceKernelStdout);         \
  } else if (reg(R_A0) == 0) {                     \
    KIT_IMPORT_NOADDR(N##1, sceKernelStdin);    \
  } else if (reg(R_A0) == 2) {                     \
    KIT_IMPORT_NOADDR(N##2, sceKernelStderr);   \
  } else {                                         \
    reg(R_V0) = reg(R_A0);                         \
  }

constexpr u32 BAD_DESCRIPTOR = static_cast<u32>(-9);
constexpr u32 OPEN_MODE = 420;  // 0644; the caller's mode is not used

// 0x08804000 open: a0 path, a1 library flags; the variable arguments are spilled to the frame.
constexpr kit::frame_layout OPEN_FRAME{48, {{R_RA, 0}}};
KIT_ENTRIES(open, inner(0x08804048));
KIT_BODY(open) {
  KIT_BEGIN(open);
  KIT_FRAME_OPEN(OPEN_FRAME);
  kit::save(R_A2, 24);
  kit::save(R_A3, 28);
  kit::save(R_T0, 32);
  kit::save(R_T1, 36);
  kit::save(R_T2, 40);
  kit::save(R_T3, 44);
  reg(R_T5) = reg(R_A1);
  {
    constexpr u32 ACCESS[4] = {0x0001, 0x0002, 0x0003, 0};
    reg(R_T4) = ACCESS[reg(R_T5) & 3];
  }
  KIT_LABEL(0x08804048);  // t4 = access bits, t5 = library flags
  if ((reg(R_T5) & 0x0008) != 0) reg(R_T4) |= 0x0100;
  reg(R_T4) |= reg(R_T5) & 0x0E00;
  if ((reg(R_T5) & 0x4000) != 0) reg(R_T4) |= 0x0004;
  reg(R_A1) = reg(R_T4);
  reg(R_A2) = OPEN_MODE;
  KIT_IMPORT_NOADDR(1, sceIoOpen);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x08804098 lseek: a0 descriptor, a1 offset (signed 32-bit), a2 whence; v0:v1 the new 64-bit
// position as the firmware left it, or -9. Offset in s2 and whence in s0, then s1.
constexpr kit::frame_layout LSEEK_FRAME{16, {{R_S0, 0}, {R_S1, 4}, {R_S2, 8}, {R_RA, 12}}};
KIT_ENTRIES(lseek, inner(0x088040d0), inner(0x088040fc), inner(0x0880411c), inner(0x08804120),
            inner(0x08804130));
KIT_BODY(lseek) {
  KIT_BEGIN(lseek);
  KIT_FRAME_OPEN(LSEEK_FRAME);
  reg(R_S2) = reg(R_A1);
  reg(R_S0) = reg(R_A2);
  RTL_MAP_STD_HANDLE(1)
  reg(R_A0) = reg(R_V0);
  KIT_LABEL(0x088040d0);
  if (static_cast<s32>(reg(R_A0)) < 0) {
    reg(R_V0) = BAD_DESCRIPTOR;
    goto epilogue;
  }
  reg(R_S1) = reg(R_S0);  // whence 0, 1, 2 and anything else all pass as they are
  KIT_LABEL(0x088040fc);
  RTL_MAP_STD_HANDLE(4)
  KIT_LABEL(0x0880411c);
  reg(R_A2) = reg(R_S2);
  KIT_LABEL(0x08804120);
  reg(R_A0) = reg(R_V0);
  reg(R_A3) = kit::sra(reg(R_A2), 31);
  reg(R_T0) = reg(R_S1);
  KIT_IMPORT_NOADDR(7, sceIoLseek);
epilogue:
  KIT_LABEL(0x08804130);
  KIT_FRAME_RETURN();
  KIT_END();
}

// A frame several routines below open.
constexpr kit::frame_layout FRAME16_S0_S1_RA{16, {{R_S0, 0}, {R_S1, 4}, {R_RA, 8}}};

// 0x08804380 read: a0 descriptor, a1 buffer (s0), a2 count (s1).
KIT_ENTRIES(read, inner(0x088043b8));
KIT_BODY(read) {
  KIT_BEGIN(read);
  KIT_FRAME_OPEN(FRAME16_S0_S1_RA);
  reg(R_S0) = reg(R_A1);
  reg(R_S1) = reg(R_A2);
  RTL_MAP_STD_HANDLE(1)
  if (static_cast<s32>(reg(R_V0)) < 0) {
    reg(R_V0) = BAD_DESCRIPTOR;
  } else {
    KIT_LABEL(0x088043b8);
    reg(R_A0) = reg(R_V0);
    reg(R_A1) = reg(R_S0);
    reg(R_A2) = reg(R_S1);
    KIT_IMPORT_NOADDR(4, sceIoRead);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x08804424 write: as read.
KIT_ENTRIES(write, inner(0x0880445c));
KIT_BODY(write) {
  KIT_BEGIN(write);
  KIT_FRAME_OPEN(FRAME16_S0_S1_RA);
  reg(R_S0) = reg(R_A1);
  reg(R_S1) = reg(R_A2);
  RTL_MAP_STD_HANDLE(1)
  if (static_cast<s32>(reg(R_V0)) < 0) {
    reg(R_V0) = BAD_DESCRIPTOR;
  } else {
    KIT_LABEL(0x0880445c);
    reg(R_A0) = reg(R_V0);
    reg(R_A1) = reg(R_S0);
    reg(R_A2) = reg(R_S1);
    KIT_IMPORT_NOADDR(4, sceIoWrite);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088044c8 close: a0 descriptor.
constexpr kit::frame_layout CLOSE_FRAME{16, {{R_RA, 0}}};
KIT_ENTRIES(close, inner(0x088044f0));
KIT_BODY(close) {
  KIT_BEGIN(close);
  KIT_FRAME_OPEN(CLOSE_FRAME);
  RTL_MAP_STD_HANDLE(1)
  if (static_cast<s32>(reg(R_V0)) < 0) {
    reg(R_V0) = BAD_DESCRIPTOR;
  } else {
    KIT_LABEL(0x088044f0);
    reg(R_A0) = reg(R_V0);
    KIT_IMPORT_NOADDR(4, sceIoClose);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x0880454c fstat: every descriptor is a character device; only the mode word is written.
KIT_BODY(fstat) {
  KIT_ENTER(fstat);
  reg(R_V1) = 0x2000;
  psp_store_u32(reg(R_A1) + 4, reg(R_V1));
  reg(R_V0) = 0;
  KIT_RETURN();
}

// 0x0880455c isatty
KIT_BODY(isatty) {
  KIT_ENTER(isatty);
  reg(R_V0) = 1;
  KIT_RETURN();
}

// 0x088045a0 kill: there are no processes to signal.
KIT_BODY(kill) {
  KIT_ENTER(kill);
  reg(R_V0) = 0xFFFFFFFFu;
  KIT_RETURN();
}

// 0x088045a8 getpid
KIT_BODY(getpid) {
  KIT_ENTER(getpid);
  reg(R_V0) = 0xFFFFFFFFu;
  KIT_RETURN();
}

#undef RTL_MAP_STD_HANDLE

}  // namespace game::eboot
