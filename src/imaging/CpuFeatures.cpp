#include "imaging/CpuFeatures.h"

#if defined(__i386__) || defined(__x86_64__)
#include <cpuid.h>
#endif

namespace lx {

namespace {

#if defined(__i386__) || defined(__x86_64__)
TCpuFeatures ReadCpuFeatures() {
    TCpuFeatures features;
    unsigned eax = 0, ebx = 0, ecx = 0, edx = 0;
    // __get_cpuid checks that CPUID exists (the flags' ID bit toggles on 32-bit processors) and that the leaf does.
    if (!__get_cpuid(1, &eax, &ebx, &ecx, &edx)) return features;
    features.Sse2 = (edx & bit_SSE2) != 0;
    const bool osSavesYmm = [&] {
        if ((ecx & bit_OSXSAVE) == 0 || (ecx & bit_AVX) == 0) return false;
        unsigned xcr0Low = 0, xcr0High = 0;
        __asm__ volatile("xgetbv" : "=a"(xcr0Low), "=d"(xcr0High) : "c"(0));
        return (xcr0Low & 0x6) == 0x6;
    }();
    if (osSavesYmm && __get_cpuid_count(7, 0, &eax, &ebx, &ecx, &edx)) features.Avx2 = (ebx & bit_AVX2) != 0;
    return features;
}
#else
TCpuFeatures ReadCpuFeatures() {
    return {};
}
#endif

}  // namespace

const TCpuFeatures& CpuFeatures() {
    static const TCpuFeatures features = ReadCpuFeatures();
    return features;
}

}  // namespace lx
