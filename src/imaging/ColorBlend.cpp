// The process-wide choice of blend form and the entry points that dispatch to it.

#include "imaging/ColorBlend.h"

#include "imaging/ColorBlendForms.h"
#include "imaging/CpuFeatures.h"

namespace lx {

namespace {

// Keeping the form beside its routines lets one pointer switch both, so the form reported and the
// code that runs cannot disagree.
struct TFormRoutines {
    TBlendForm Form;
    blend::RowFn Row;
    blend::RowOpacityFn RowOpacity;
    blend::RowOpacityFn RowConstant;
};

constexpr TFormRoutines kScalar{TBlendForm::bfScalar, blend::scalar::BlendRow, blend::scalar::BlendRowOpacity,
                                blend::scalar::BlendRowConstant};
constexpr TFormRoutines kSse2{TBlendForm::bfSse2, blend::sse2::BlendRow, blend::sse2::BlendRowOpacity,
                              blend::sse2::BlendRowConstant};
constexpr TFormRoutines kAvx2{TBlendForm::bfAvx2, blend::avx2::BlendRow, blend::avx2::BlendRowOpacity,
                              blend::avx2::BlendRowConstant};

// Constant-initialised, so blending before InitColorBlend() is safe (scalar); written only at start-up afterwards.
const TFormRoutines* active = &kScalar;

// The result refers to a constant that lives as long as the program, so its address may be kept in
// active. Whether the processor can run the form is not asked here; callers settle that first.
const TFormRoutines& RoutinesOf(TBlendForm form) {
    switch (form) {
        case TBlendForm::bfSse2:
            return kSse2;
        case TBlendForm::bfAvx2:
            return kAvx2;
        case TBlendForm::bfScalar:
            break;
    }
    return kScalar;
}

}  // namespace

// The scalar form needs no processor feature, so it is supported everywhere.
bool BlendFormSupported(TBlendForm form) {
    switch (form) {
        case TBlendForm::bfSse2:
            return CpuFeatures().Sse2;
        case TBlendForm::bfAvx2:
            return CpuFeatures().Avx2;
        case TBlendForm::bfScalar:
            break;
    }
    return true;
}

// The order matters: a processor with AVX2 also has SSE2, so asking for SSE2 first would never
// choose AVX2.
TBlendForm BestBlendForm() {
    if (BlendFormSupported(TBlendForm::bfAvx2)) return TBlendForm::bfAvx2;
    if (BlendFormSupported(TBlendForm::bfSse2)) return TBlendForm::bfSse2;
    return TBlendForm::bfScalar;
}

// Replaces whatever an earlier SelectBlendForm chose.
void InitColorBlend() {
    active = &RoutinesOf(BestBlendForm());
}

// The check comes before the switch because vector instructions the processor lacks would fault at
// the next blend. On refusal the previous form stays active.
bool SelectBlendForm(TBlendForm form) {
    if (!BlendFormSupported(form)) return false;
    active = &RoutinesOf(form);
    return true;
}

TBlendForm ActiveBlendForm() {
    return active->Form;
}
// True for bfSse2 and bfAvx2 alike.
bool VectorForm() {
    return active->Form != TBlendForm::bfScalar;
}

// The pointer is read anew on each call, so a change of form takes effect with the next row.
void BlendRow(const TPixel* source, TPixel* destination, int count) {
    active->Row(source, destination, count);
}

void BlendRowOpacity(const TPixel* source, TPixel* destination, int count, std::uint8_t opacity) {
    active->RowOpacity(source, destination, count, opacity);
}

void BlendRowConstant(const TPixel* source, TPixel* destination, int count, std::uint8_t opacity) {
    // One form only by definition; the vector code gives the same bytes, only faster.
    active->RowConstant(source, destination, count, opacity);
}

}  // namespace lx
