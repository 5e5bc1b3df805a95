/*
 * Reads a whole image file into memory, probes its headers and settles on one status, the first
 * check that fails deciding.
 */
#include "tools/skincheck/ImageInspection.h"

#include <exception>
#include <vector>

#include "foundation/FileModes.h"
#include "imaging/ImageLimits.h"
#include "rtl/HandleStream.h"

namespace lx::skincheck {

TImageInspection InspectImage(const std::u16string& path, TSkinImageLoader loader) {
    TImageInspection result;
    std::vector<std::uint8_t> bytes;
    try {
        TWideFileStream file(path, fmOpenRead | fmShareDenyWrite);
        const std::int64_t size = file.Size();
        // Tested before the buffer is sized, so an oversized file is neither allocated for nor
        // read.
        if (size > kMaxImageFileBytes) {
            result.Status = TImageStatus::isTooLarge;
            return result;
        }
        bytes.resize(static_cast<std::size_t>(size));
        if (size > 0) file.ReadBuffer(bytes.data(), bytes.size());
    } catch (const std::exception&) {
        // Status still has its initial isMissing; a file that exists but cannot be opened or read
        // ends here too.
        return result;  // missing
    }
    const TImageProbe probe = ProbeImage(bytes.data(), bytes.size());
    // Copied before the status is settled, so a rejected file still tells its kind: the
    // isNotABitmap message needs it.
    result.Kind = probe.Kind;
    result.Width = probe.Width;
    result.Height = probe.Height;
    if (probe.Kind == TImageKind::ikUnknown)
        result.Status = TImageStatus::isUnknownFormat;
    else if (!probe.Readable)
        result.Status = TImageStatus::isDamaged;
    else if (!probe.WithinLimits)
        result.Status = TImageStatus::isTooLarge;
    else if (loader == TSkinImageLoader::ilBmp && probe.Kind != TImageKind::ikBmp)
        result.Status = TImageStatus::isNotABitmap;
    else if (!ImageDecodes(path, loader))
        result.Status = TImageStatus::isUndecodable;
    else
        result.Status = TImageStatus::isFine;
    return result;
}

}  // namespace lx::skincheck
