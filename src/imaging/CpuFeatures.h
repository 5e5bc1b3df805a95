#pragma once
// The processor features that the vector code needs, read once with CPUID.

namespace lx {

struct TCpuFeatures {
    bool Sse2 = false;
    // AVX2 with the system saving the 256-bit registers on task switches (OSXSAVE and XCR0 bits 1 and 2).
    bool Avx2 = false;
};

const TCpuFeatures& CpuFeatures();

}  // namespace lx
