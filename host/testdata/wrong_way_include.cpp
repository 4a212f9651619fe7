// Compiled by the include-scope tests (host/CMakeLists.txt) with one runtime library's include
// roots: the header it may use (OWN_HEADER) must compile, and with KIT_REFUSE defined, a header
// of a layer that library does not link (WRONG_WAY_HEADER) must not be found.
#include OWN_HEADER
#ifdef KIT_REFUSE
#include WRONG_WAY_HEADER
#endif
