// The replay driver's own check: a target that fails on inputs that begin with "BOOM" and on
// none other, so that a run over a corpus holding one must fail and a run over one without must
// pass having counted what it fed.
#include <cstdint>
#include <cstdlib>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // A failing exit rather than abort(): the test runner counts a signal as a failure even
  // where a failure is what it expects.
  if (size >= 4 && std::memcmp(data, "BOOM", 4) == 0) std::_Exit(1);
  return 0;
}
