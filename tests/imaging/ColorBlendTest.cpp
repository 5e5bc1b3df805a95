// The blend routines against their formulas, written out here per byte independently of the library's packed
// arithmetic: every (alpha, source byte, destination byte) triple, every form, rows of every small length.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "imaging/ColorBlend.h"
#include "imaging/ColorBlendForms.h"

namespace lx {
namespace {

// Index 0 is the lowest byte and 3 the alpha. The shift binds tighter than the mask.
unsigned Byte(TPixel pixel, int index) {
    return pixel >> (8 * index) & 0xFF;
}

// Each product is rounded by itself, and the weights add up to 255 while the division is by 256.
// For w 128, f 0, b 255 the parts are 0 and (127 * 255 + 128) >> 8 = 127. The sum stays within
// 255.
unsigned ScalarByte(unsigned w, unsigned f, unsigned b) {
    return ((w * f + 128) >> 8) + (((255 - w) * b + 128) >> 8);
}
// The weights add up to 256 and the sum is rounded once: w 128, f 0, b 255 gives (128 * 255 + 128)
// >> 8 = 128, one more than the scalar form.
unsigned VectorByte(unsigned w, unsigned f, unsigned b) {
    return (w * f + (256 - w) * b + 128) >> 8;
}
// No rounding term, so results are cut down: k 255 with white over black gives 65025 >> 8 = 254.
// With k 0 the result is exactly b.
unsigned ConstantByte(unsigned k, unsigned f, unsigned b) {
    return (k * f + (256 - k) * b) >> 8;
}

// Alpha goes through the same formula as the colours. Each result fits a byte, so no bits spill
// into the next one.
TPixel Expected(TPixel f, TPixel b, unsigned w, unsigned (*formula)(unsigned, unsigned, unsigned)) {
    TPixel result = 0;
    for (int i = 0; i < 4; ++i) result |= formula(w, Byte(f, i), Byte(b, i)) << (8 * i);
    return result;
}

// The two ends are special cases and not results of the formula, which at alpha 255 would turn
// white over black into 254 instead of copying 255.
TPixel ExpectedRow(TPixel f, TPixel b, bool vector) {
    const unsigned a = f >> 24;
    if (a == 0) return b;
    if (a == 255) return f;
    return Expected(f, b, a, vector ? VectorByte : ScalarByte);
}

// The forms add 1 to different factors, so their weights can differ: alpha 254 and opacity 1 give
// 255 >> 8 = 0 in the vector form but 508 >> 8 = 1 in the scalar one. A weight of 0 returns the
// destination early, because the scalar formula would still darken 255 to 254. Alpha 255 has no
// shortcut here.
TPixel ExpectedRowOpacity(TPixel f, TPixel b, unsigned m, bool vector) {
    const unsigned a = f >> 24;
    const unsigned w = vector ? ((a + 1) * m) >> 8 : ((m + 1) * a) >> 8;
    if (a == 0 || w == 0) return b;
    return Expected(f, b, w, vector ? VectorByte : ScalarByte);
}

// The source's alpha does not act as a weight here; it is blended like any other byte.
TPixel ExpectedRowConstant(TPixel f, TPixel b, unsigned k) {
    return Expected(f, b, k, ConstantByte);
}

// Vector selects the expected formula, so both vector forms are held to the same bytes.
struct Form {
    const char* Name;
    TBlendForm Id;
    bool Vector;
    blend::RowFn Row;
    blend::RowOpacityFn RowOpacity;
    blend::RowOpacityFn RowConstant;
};

const Form kForms[] = {
    {"scalar", TBlendForm::bfScalar, false, blend::scalar::BlendRow, blend::scalar::BlendRowOpacity,
     blend::scalar::BlendRowConstant},
    {"sse2", TBlendForm::bfSse2, true, blend::sse2::BlendRow, blend::sse2::BlendRowOpacity,
     blend::sse2::BlendRowConstant},
    {"avx2", TBlendForm::bfAvx2, true, blend::avx2::BlendRow, blend::avx2::BlendRowOpacity,
     blend::avx2::BlendRowConstant},
};

class BlendFormTest : public testing::TestWithParam<Form> {
protected:
    void SetUp() override {
        // A skip in SetUp keeps the test body from running, which matters because executing
        // instructions the processor lacks would end the whole program.
        if (!BlendFormSupported(GetParam().Id)) GTEST_SKIP() << GetParam().Name << " not supported here";
    }
};

// 65536 source/destination pixel pairs: every (F, B) pair in each colour byte (in a different arrangement per
// byte) and every destination alpha; the source alpha is the row's.
void FillPairs(unsigned alpha, std::vector<TPixel>& source, std::vector<TPixel>& destination) {
    source.resize(65536);
    destination.resize(65536);
    for (unsigned i = 0; i < 65536; ++i) {
        // i counts through the 256 * 256 pairs. XOR with a constant and 255 - x each map the byte
        // values one to one, so the other colour bytes also meet every pair, in another order. A
        // routine that mixes up its bytes therefore gives different results.
        const unsigned f = i >> 8, b = i & 0xFF;
        source[i] = alpha << 24 | f << 16 | (f ^ 0x5A) << 8 | (255 - f);
        destination[i] = b << 24 | b << 16 | (b ^ 0xA5) << 8 | (255 - b);
    }
}

TEST_P(BlendFormTest, BlendRowMatchesItsFormulaForEveryTriple) {
    const Form& form = GetParam();
    std::vector<TPixel> source, destination;
    for (unsigned alpha = 0; alpha < 256; ++alpha) {
        // Refilled for each alpha, because the row call overwrites the destination.
        FillPairs(alpha, source, destination);
        const std::vector<TPixel> before = destination;
        form.Row(source.data(), destination.data(), 65536);
        for (unsigned i = 0; i < 65536; ++i) {
            const TPixel expected = ExpectedRow(source[i], before[i], form.Vector);
            // A plain comparison over some 16.7 million pixels; FAIL leaves the test at the first
            // mismatch, so one error does not print millions of lines.
            if (destination[i] != expected) {
                FAIL() << std::hex << "alpha " << alpha << " source " << source[i] << " destination " << before[i]
                       << ": got " << destination[i] << ", expected " << expected;
            }
        }
    }
}

TEST_P(BlendFormTest, BlendRowConstantMatchesItsFormulaForEveryTriple) {
    const Form& form = GetParam();
    std::vector<TPixel> source, destination;
    // One source alpha is enough, since this operation takes its weight from k.
    FillPairs(0x3C, source, destination);
    const std::vector<TPixel> before = destination;
    for (unsigned k = 0; k < 256; ++k) {
        // Each opacity must start from the original destination and not from the previous result.
        destination = before;
        form.RowConstant(source.data(), destination.data(), 65536, static_cast<std::uint8_t>(k));
        for (unsigned i = 0; i < 65536; ++i) {
            const TPixel expected = ExpectedRowConstant(source[i], before[i], k);
            if (destination[i] != expected) {
                FAIL() << std::hex << "opacity " << k << " source " << source[i] << " destination " << before[i]
                       << ": got " << destination[i] << ", expected " << expected;
            }
        }
    }
}

// Every (alpha, opacity) pair, each over 256 source bytes against a spread of destination bytes.
TEST_P(BlendFormTest, BlendRowOpacityMatchesItsFormulaForEveryAlphaAndOpacity) {
    const Form& form = GetParam();
    std::vector<TPixel> source(65536), destination(65536), before(65536);
    for (unsigned m = 0; m < 256; ++m) {
        for (unsigned i = 0; i < 65536; ++i) {
            // The factor 167 is odd, so for a fixed alpha and opacity b takes each of the 256
            // values once as f runs. Adding m and a shifts the pairing from one round to the next.
            const unsigned a = i >> 8, f = i & 0xFF, b = (f * 167 + m * 29 + a) & 0xFF;
            source[i] = a << 24 | f << 16 | (255 - f) << 8 | (f ^ 0x33);
            before[i] = destination[i] = (255 - b) << 24 | b << 16 | (b ^ 0x77) << 8 | (255 - b);
        }
        form.RowOpacity(source.data(), destination.data(), 65536, static_cast<std::uint8_t>(m));
        for (unsigned i = 0; i < 65536; ++i) {
            const TPixel expected = ExpectedRowOpacity(source[i], before[i], m, form.Vector);
            if (destination[i] != expected) {
                FAIL() << std::hex << "opacity " << m << " source " << source[i] << " destination " << before[i]
                       << ": got " << destination[i] << ", expected " << expected;
            }
        }
    }
}

// Odd lengths and every alignment of the start, and nothing outside the row is touched.
TEST_P(BlendFormTest, RowsOfAnyLengthAndStartTouchOnlyTheirPixels) {
    const Form& form = GetParam();
    // The furthest row ends at 7 + 41 = 48, so at least 16 pixels behind it stay as guards.
    std::vector<TPixel> source(64), destination(64);
    std::uint32_t seed = 12345;
    // A fixed seed and arithmetic that wraps at 32 bits repeat the same pixels in each run.
    const auto next = [&] { return seed = seed * 1664525u + 1013904223u; };
    for (int start = 0; start < 8; ++start) {
        // Counts of -1 and 0 must leave the buffer untouched: no index then counts as inside the
        // row.
        for (int count = -1; count <= 41; ++count) {
            for (int op = 0; op < 3; ++op) {
                for (auto& p : source) p = next();
                for (auto& p : destination) p = next();
                // Runs of opaque and clear pixels as well, so the vector code's shortcuts are crossed too.
                for (int i = 8; i < 24; ++i) source[i] |= 0xFF000000u;
                for (int i = 24; i < 40; ++i) source[i] &= 0x00FFFFFFu;
                const std::vector<TPixel> before = destination;
                // Taken from the top bits, because the low bits of such a generator repeat after
                // short cycles.
                const auto opacity = static_cast<std::uint8_t>(next() >> 24);
                const TPixel* s = source.data() + start;
                TPixel* d = destination.data() + start;
                if (op == 0) form.Row(s, d, count);
                if (op == 1) form.RowOpacity(s, d, count, opacity);
                if (op == 2) form.RowConstant(s, d, count, opacity);
                // All 64 pixels are compared, so a write before or behind the row is found as well
                // as a wrong result in it.
                for (int i = 0; i < 64; ++i) {
                    const bool inside = i >= start && i < start + count;
                    TPixel expected = before[i];
                    if (inside && op == 0) expected = ExpectedRow(source[i], before[i], form.Vector);
                    if (inside && op == 1) expected = ExpectedRowOpacity(source[i], before[i], opacity, form.Vector);
                    if (inside && op == 2) expected = ExpectedRowConstant(source[i], before[i], opacity);
                    ASSERT_EQ(destination[i], expected)
                        << "start " << start << " count " << count << " op " << op << " pixel " << i;
                }
            }
        }
    }
}

// The form's name ends the test's name, so a failure or a filter can refer to sse2 rather than to
// a number.
INSTANTIATE_TEST_SUITE_P(AllForms, BlendFormTest, testing::ValuesIn(kForms),
                         [](const testing::TestParamInfo<Form>& info) { return std::string(info.param.Name); });

// Compares the two formulas above and calls no library routine. Alphas 0 and 255 are left out
// because the rows handle them without a formula.
TEST(BlendForms, VectorStaysWithinOneBelowAndTwoAboveScalar) {
    for (unsigned a = 1; a < 255; ++a) {
        for (unsigned f = 0; f < 256; ++f) {
            for (unsigned b = 0; b < 256; ++b) {
                // Converted to int first, as an unsigned difference below zero would wrap to a
                // huge number.
                const int difference = static_cast<int>(VectorByte(a, f, b)) - static_cast<int>(ScalarByte(a, f, b));
                ASSERT_TRUE(difference >= -1 && difference <= 2) << a << " " << f << " " << b;
            }
        }
    }
}

TEST(BlendForms, StatedCasesOfEachForm) {
    struct Case {
        const char* What;
        TPixel Source, Destination;
        int Operation;  // 0 row, 1 opacity, 2 constant
        std::uint8_t Opacity;
        TPixel Scalar, Vector;
    };
    // In the first case the alpha byte blends 0x80 over 0xFF: scalar 64 + 127 = 191 (BF), vector
    // 49152 >> 8 = 192 (C0). With opacity and alpha both 255, the opaque destination alpha gives
    // 254 in the scalar form, but (65025 + 255 + 128) >> 8 = 255 in the vector form, hence FF
    // beside FE.
    const Case cases[] = {
        {"alpha 128, F 0 over B 255", 0x80000000u, 0xFFFFFFFFu, 0, 0, 0xBF7F7F7Fu, 0xC0808080u},
        {"alpha 0 leaves the destination, alpha included", 0x00FFFFFFu, 0x12345678u, 0, 0, 0x12345678u, 0x12345678u},
        {"alpha 255 copies the source", 0xFF123456u, 0x00ABCDEFu, 0, 0, 0xFF123456u, 0xFF123456u},
        {"weights 1 and 0 for alpha 254, opacity 1", 0xFEFFFFFFu, 0x00000000u, 1, 1, 0x01010101u, 0x00000000u},
        {"opacity 255 and alpha 255: white over black gives 254", 0xFFFFFFFFu, 0xFF000000u, 1, 255, 0xFEFEFEFEu,
         0xFFFEFEFEu},
        {"opacity 0 changes nothing", 0xFFFFFFFFu, 0x11223344u, 1, 0, 0x11223344u, 0x11223344u},
        {"constant 255: white over black gives 254, alpha blended", 0xFFFFFFFFu, 0x00000000u, 2, 255, 0xFEFEFEFEu,
         0xFEFEFEFEu},
        {"constant 0 changes nothing", 0xFFFFFFFFu, 0x11223344u, 2, 0, 0x11223344u, 0x11223344u},
    };
    for (const Form& form : kForms) {
        // Goes on to the next form, whereas a skip would end the test for all of them.
        if (!BlendFormSupported(form.Id)) continue;
        for (const Case& c : cases) {
            TPixel destination = c.Destination;
            if (c.Operation == 0) form.Row(&c.Source, &destination, 1);
            if (c.Operation == 1) form.RowOpacity(&c.Source, &destination, 1, c.Opacity);
            if (c.Operation == 2) form.RowConstant(&c.Source, &destination, 1, c.Opacity);
            EXPECT_EQ(destination, form.Vector ? c.Vector : c.Scalar) << form.Name << ": " << c.What;
        }
    }
}

TEST(BlendForms, StartUpChoosesTheBestFormAndDispatchesToIt) {
    EXPECT_TRUE(BlendFormSupported(TBlendForm::bfScalar));
    // Runs before the active form is read, since this is the call whose choice is being checked.
    InitColorBlend();
    EXPECT_EQ(ActiveBlendForm(), BestBlendForm());
#if defined(__x86_64__)
    EXPECT_TRUE(VectorForm());  // every x86-64 processor has SSE2
#endif
    const TPixel source = 0x80000000u;
    TPixel destination = 0xFFFFFFFFu;
    ASSERT_TRUE(SelectBlendForm(TBlendForm::bfScalar));
    EXPECT_FALSE(VectorForm());
    BlendRow(&source, &destination, 1);
    EXPECT_EQ(destination, 0xBF7F7F7Fu);
    // Processors without SSE2 pass over this part. The destination is set again because the scalar
    // call has overwritten it.
    if (SelectBlendForm(TBlendForm::bfSse2)) {
        destination = 0xFFFFFFFFu;
        BlendRow(&source, &destination, 1);
        EXPECT_EQ(destination, 0xC0808080u);
    }
    // The chosen form is shared by the whole process, so the normal choice is put back for tests
    // that run later.
    InitColorBlend();
}

}  // namespace
}  // namespace lx
