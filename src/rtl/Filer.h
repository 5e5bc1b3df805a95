#pragma once
// The binary form format: streams that begin with "TPF0", holding a tree of components with their stored
// properties. TFiler is what TReader and TWriter share: the stream, the root, and the stored-data properties that
// objects define for themselves (DefineProperty, DefineBinaryProperty).

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "rtl/Component.h"
#include "rtl/Stream.h"

namespace lx {

class TReader;
class TWriter;

// The value types of the format, with their codes.
enum TValueType : std::uint8_t {
    vaNull = 0,
    vaList = 1,
    vaInt8 = 2,
    vaInt16 = 3,
    vaInt32 = 4,
    vaExtended = 5,
    vaString = 6,
    vaIdent = 7,
    vaFalse = 8,
    vaTrue = 9,
    vaBinary = 10,
    vaSet = 11,
    vaLString = 12,
    vaNil = 13,
    vaCollection = 14,
    vaSingle = 15,
    vaCurrency = 16,
    vaDate = 17,
    vaWString = 18,
    vaInt64 = 19,
    vaUTF8String = 20,
    vaDouble = 21,
};
inline constexpr std::uint8_t kMaxValueType = vaDouble;

// Object prefix flags: the object comes from an ancestor form, has a stored child position, or is an inline frame.
enum TFilerFlag { ffInherited, ffChildPos, ffInline };
using TFilerFlags = TSet<TFilerFlag>;

// The four bytes at the start of every stored form.
inline constexpr char kFormSignature[4] = {'T', 'P', 'F', '0'};

// Error texts of readers and writers.
inline constexpr char16_t SInvalidImage[] = u"Invalid stream format";
inline constexpr char16_t SUnknownProperty[] = u"Property %s does not exist";
inline constexpr char16_t SPropertyException[] = u"Error reading %s%s%s: %s";
inline constexpr char16_t SInvalidPropertyPath[] = u"Invalid property path";
inline constexpr char16_t SAncestorNotFound[] = u"Ancestor for '%s' not found";
inline constexpr char16_t SInvalidValueType[] = u"Invalid value type %d";

class TFiler {
public:
    using TReaderProc = std::function<void(TReader& reader)>;
    using TWriterProc = std::function<void(TWriter& writer)>;
    using TStreamProc = std::function<void(TStream& stream)>;

    explicit TFiler(TStream& stream) : stream_(stream) {}
    TFiler(const TFiler&) = delete;
    TFiler& operator=(const TFiler&) = delete;
    virtual ~TFiler() = default;

    TStream& Stream() { return stream_; }
    TComponent* Root() const { return root_; }
    // Sets the root, and the lookup root with it.
    virtual void SetRoot(TComponent* root) {
        root_ = root;
        lookupRoot_ = root;
    }
    // The component whose owned components references are resolved against (names written without a root).
    TComponent* LookupRoot() const { return lookupRoot_; }
    // The object being compared against while writing an inherited form (null: none).
    TPersistent* Ancestor() const { return ancestor_; }
    void SetAncestor(TPersistent* ancestor) { ancestor_ = ancestor; }
    bool IgnoreChildren = false;

    // A stored-data property of the object being read or written: readData is called when the stream holds it,
    // writeData when hasData says there is something to write.
    virtual void DefineProperty(std::u16string_view name, const TReaderProc& readData, const TWriterProc& writeData,
                                bool hasData) = 0;
    // The same for a property stored as a binary value, read and written through a stream.
    virtual void DefineBinaryProperty(std::u16string_view name, const TStreamProc& readData,
                                      const TStreamProc& writeData, bool hasData) = 0;
    virtual void FlushBuffer() {}

protected:
    void SetLookupRoot(TComponent* lookupRoot) { lookupRoot_ = lookupRoot; }

private:
    TStream& stream_;
    TComponent* root_ = nullptr;
    TComponent* lookupRoot_ = nullptr;
    TPersistent* ancestor_ = nullptr;
};

// The 80-bit extended floats of the format, converted to and from double.
void DoubleToExtended(double value, std::uint8_t bytes[10]);
double ExtendedToDouble(const std::uint8_t bytes[10]);

}  // namespace lx
