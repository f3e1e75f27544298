#pragma once

#include <cstdio>
#include <cstdlib>

// An allocation larger than memory fails, as it does outside the
// sanitizer, instead of ending the run: what the code does then is what
// is tested. (libFuzzer still stops at any allocation over its limit that
// succeeds.)
extern "C" const char *__asan_default_options()
{
    return "allocator_may_return_null=1";
}

// A broken promise is a finding: libFuzzer keeps the input that broke it.
// Said on stdout, as scripts/fuzz closes the program's stderr (its lines
// about bad input would drown libFuzzer's, which still get through).
#define FUZZ_REQUIRE(condition)                                                      \
    do {                                                                             \
        if (!(condition)) {                                                          \
            std::printf("%s:%d: broken: %s\n", __FILE__, __LINE__, #condition);      \
            std::fflush(stdout);                                                     \
            std::abort();                                                            \
        }                                                                            \
    } while (false)
