// GuestTest: resets, fakes by address and NID, and the host-style call with its callee-saved
// register check. Test code runs as the only CPU token holder.
#include "game/kit/guest_test.h"

#include <array>
#include <cstring>
#include <utility>

#include "host/core/hle/hle.h"

namespace {

constexpr int MAX_FAKES = 128;

struct fake_record {
  u32 key;  // guest address, or NID
  bool firmware;
  std::function<void()> body;
  guest_reg_set keeps;
  u32 calls;
};

fake_record s_fakes[MAX_FAKES];
int s_fake_count = 0;

// Thrown to end a test's guest run at a call nothing answers; the failure is recorded first.
struct guest_test_stop {};
// Thrown by end_run: the test ends a run that would never return.
struct guest_test_end {};

constexpr int CALLER_SAVED[] = {R_AT, R_V0, R_V1, R_A0, R_A1, R_A2, R_A3, R_T0, R_T1, R_T2,
                                R_T3, R_T4, R_T5, R_T6, R_T7, R_T8, R_T9};

void poison(guest_reg_set keeps) {
  for (int r : CALLER_SAVED) {
    if (!(keeps & (1ull << r))) guest_regs.r[r] = GuestTest::POISON + static_cast<u32>(r);
  }
  if (!(keeps & REG_HI)) guest_regs.hi = GuestTest::POISON + 0x20;
  if (!(keeps & REG_LO)) guest_regs.lo = GuestTest::POISON + 0x21;
}

void run_fake(int i) {
  fake_record& f = s_fakes[i];
  ++f.calls;
  f.body();
  poison(f.keeps);
  if (!f.firmware) {
    const u32 ra = guest_regs.r[R_RA];
    if (psp_return_check(ra)) psp_dispatch(ra);
  }
}

template <int I>
void thunk() {
  run_fake(I);
}
template <int... I>
constexpr std::array<void (*)(), sizeof...(I)> make_thunks(std::integer_sequence<int, I...>) {
  return {&thunk<I>...};
}
constexpr auto THUNKS = make_thunks(std::make_integer_sequence<int, MAX_FAKES>{});

int find_fake(u32 key, bool firmware) {
  for (int i = 0; i < s_fake_count; ++i) {
    if (s_fakes[i].key == key && s_fakes[i].firmware == firmware) return i;
  }
  return -1;
}

bool placeholder_hook(u32 address) {
  const int i = find_fake(address, false);
  if (i < 0) return false;
  run_fake(i);
  return true;
}

void miss(u32 address) {
  ADD_FAILURE() << std::hex << "guest code reached 0x" << address
                << ", which no fake and no linked translated function answers (ra 0x" << guest_regs.r[R_RA]
                << ", last function 0x" << psp_last_function() << ")";
  throw guest_test_stop{};
}

int add_fake(u32 key, bool firmware, std::function<void()> body, guest_reg_set keeps) {
  int i = find_fake(key, firmware);
  if (i < 0) {
    if (s_fake_count == MAX_FAKES) {
      ADD_FAILURE() << "more than " << MAX_FAKES << " fakes in one test";
      return -1;
    }
    i = s_fake_count++;
  }
  s_fakes[i] = {key, firmware, std::move(body), keeps, 0};
  return i;
}

constexpr int CALLEE_SAVED[] = {R_S0, R_S1, R_S2, R_S3, R_S4, R_S5, R_S6, R_S7, R_GP, R_SP, R_FP};

}  // namespace

void GuestTest::SetUp() {
  ASSERT_EQ(psp_mem_init(), 0);
  psp_regs_clear();
  psp_function_table_reset();
  psp_hle_reset();
  psp_set_miss_handler(miss);
  kit::set_placeholder_hook(placeholder_hook);
  s_fake_count = 0;
  for (int r = R_S0; r <= R_S7; ++r) guest_regs.r[r] = 0x5EED0000 + static_cast<u32>(r);
  guest_regs.r[R_GP] = 0x5EED0000 + R_GP;
  guest_regs.r[R_FP] = 0x5EED0000 + R_FP;
  guest_regs.r[R_SP] = STACK_TOP;
  for (int f = 20; f < 32; ++f) guest_regs.f[f] = 1000.0f + static_cast<f32>(f);
}

void GuestTest::TearDown() {
  psp_set_miss_handler(nullptr);
  kit::set_placeholder_hook(nullptr);
  for (int i = 0; i < s_fake_count; ++i) s_fakes[i].body = nullptr;
  s_fake_count = 0;
}

void GuestTest::fake_fn(u32 address, std::function<void()> body, fake_options options) {
  const int i = add_fake(address, false, std::move(body), options.keeps);
  if (i >= 0) psp_register_function(address, THUNKS[i]);
}

void GuestTest::fake_hle(u32 nid, std::function<void()> body, fake_options options) {
  const int i = add_fake(nid, true, std::move(body), options.keeps);
  if (i >= 0) psp_hle_register(nid, "test", "fake", THUNKS[i]);
}

u32 GuestTest::calls(u32 address) const {
  const int i = find_fake(address, false);
  return i < 0 ? 0 : s_fakes[i].calls;
}

u32 GuestTest::hle_calls(u32 nid) const {
  const int i = find_fake(nid, true);
  return i < 0 ? 0 : s_fakes[i].calls;
}

void GuestTest::end_run() { throw guest_test_end{}; }

void GuestTest::register_module(void (*registration)()) { registration(); }

void GuestTest::call(u32 address) {
  u32 saved[std::size(CALLEE_SAVED)];
  for (std::size_t k = 0; k < std::size(CALLEE_SAVED); ++k) saved[k] = guest_regs.r[CALLEE_SAVED[k]];
  f32 saved_f[12];
  std::memcpy(saved_f, &guest_regs.f[20], sizeof saved_f);
  const u64 unknown_before = psp_hle_unimplemented_calls();
  guest_regs.r[R_RA] = 0;
  try {
    psp_call_guest(address);
  } catch (const guest_test_stop&) {
    return;
  } catch (const guest_test_end&) {
    return;
  }
  if (psp_hle_unimplemented_calls() != unknown_before) {
    ADD_FAILURE() << "the guest code made " << psp_hle_unimplemented_calls() - unknown_before
                  << " firmware call(s) no fake answers (the NIDs are printed above)";
  }
  for (std::size_t k = 0; k < std::size(CALLEE_SAVED); ++k) {
    EXPECT_EQ(guest_regs.r[CALLEE_SAVED[k]], saved[k])
        << "callee-saved register " << GUEST_GPR_NAMES[CALLEE_SAVED[k]] << " not restored by 0x" << std::hex
        << address;
  }
  for (int f = 0; f < 12; ++f) {
    EXPECT_EQ(std::memcmp(&guest_regs.f[20 + f], &saved_f[f], 4), 0)
        << "callee-saved register f" << 20 + f << " not restored by 0x" << std::hex << address;
  }
}
