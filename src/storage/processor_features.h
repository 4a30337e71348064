// What the processor offers beyond the baseline the program is built for, asked once.
#pragma once

#include <QtGlobal>

namespace pinwell {

// PINWELL_PLAIN_LOOPS set in the environment makes the program read as a processor
// with none of it would: the tests run the plain loops so, on any machine.
inline bool vectorPathsAllowed() {
    static const bool allowed = qEnvironmentVariableIsEmpty("PINWELL_PLAIN_LOOPS");
    return allowed;
}

#if defined(__x86_64__)
// Code for the vector instructions of x86 processors beyond the baseline, chosen
// when the program runs.
#define PINWELL_X86_VECTOR_PATHS 1
// Functions built for SSSE3 (with __attribute__((target("ssse3")))) may run only
// where this holds.
inline bool processorHasSsse3() {
    static const bool has = vectorPathsAllowed() && __builtin_cpu_supports("ssse3");
    return has;
}
// The same for AVX2, which the system must also have enabled (the compiler's check
// asks it), with the instruction that counts bits, which every processor with AVX2
// has (functions built with target("avx2,popcnt")).
inline bool processorHasAvx2() {
    static const bool has =
        vectorPathsAllowed() && __builtin_cpu_supports("avx2") && __builtin_cpu_supports("popcnt");
    return has;
}
#endif

} // namespace pinwell
