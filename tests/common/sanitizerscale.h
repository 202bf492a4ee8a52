#pragma once

// How much longer a test waits before it calls a wait a hang. A sanitizer
// build runs many times slower than the normal one (AddressSanitizer with the
// slow unwinder walks the whole stack at every allocation; ThreadSanitizer
// watches every memory access), so a limit that catches a hang in the normal
// build would there fail a test that is merely slow. The normal build keeps
// its limits as they are.

namespace Kx::Qiv3::Test {

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define QIV_TEST_UNDER_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define QIV_TEST_UNDER_SANITIZER 1
#endif
#endif

#ifdef QIV_TEST_UNDER_SANITIZER
constexpr int SanitizerTimeScale = 10;
#else
constexpr int SanitizerTimeScale = 1;
#endif

// A time limit of the normal build, in any unit, as this build applies it.
constexpr long long scaledLimit(long long normalLimit)
{
    return normalLimit * SanitizerTimeScale;
}

} // namespace Kx::Qiv3::Test
