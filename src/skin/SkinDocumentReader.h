#pragma once
// TSkinDocumentReader: reads one skin XML document into a skin file: its items with their parts, states, slices
// and map lists, and the file's default image. Element and attribute names compare without case; a value that
// does not parse takes its default, except a colour, which raises EConvertError and so drops the whole file.
// Every problem is told to the reporter, when one listens.

#include <span>
#include <string>
#include <string_view>

#include "rtl/IntegerIdents.h"
#include "skin/SkinValueText.h"
#include "xml/XmlNode.h"

namespace lx {

class ISkinReadReporter;
class TBorderMargins;
class TObject;
class TSkinAnimation;
class TSkinBrush;
class TSkinControlShape;
class TSkinFile;
class TSkinFont;
class TSkinFrames;
class TSkinImageRef;
class TSkinItem;
class TSkinItemPart;
class TSkinItemPos;
class TSkinItemState;
class TSkinPen;
class TSkinShadow;

class TSkinDocumentReader {
public:
    // Reads into `file`, whose engine decides which item names are taken already.
    TSkinDocumentReader(TSkinFile& file, ISkinReadReporter* reporter) : file_(file), reporter_(reporter) {}

    // Reads the Item and Graphic elements under the document element, in order. True when there was an Item
    // element, even if every item was skipped.
    bool Read(TXMLNode& documentElement);

private:
    void ReadItem(TXMLNode& element);
    void ReadPart(TXMLNode& element, TSkinItemPart& part);
    void ReadState(TXMLNode& element, TSkinItemPart& part);
    void ReadSlice(TXMLNode& element, TSkinItem& item);
    void ReadMapList(TXMLNode& element, TSkinItem& item);
    void ReadGraphic(TXMLNode& element, TSkinImageRef& graphic);
    void ReadMargins(TXMLNode& element, TBorderMargins& margins);
    void ReadPosition(TXMLNode& element, TSkinItemPos& position);
    void ReadFont(TXMLNode& element, TSkinFont& font);
    void ReadPen(TXMLNode& element, TSkinPen& pen);
    void ReadBrush(TXMLNode& element, TSkinBrush& brush);
    void ReadShadow(TXMLNode& element, TSkinShadow& shadow);
    void ReadFrame(TXMLNode& element, TSkinFrames& frame);
    void ReadShape(TXMLNode& element, TSkinControlShape& shape);
    void ReadAnimation(TXMLNode& element, TSkinAnimation& animation);
    // The Part or State element's TransparentColor and TransparentMode, into the part.
    void ReadTransparency(TXMLNode& element, TSkinItemPart& part);

    // Attribute values: an absent or empty attribute gives the default.
    int Integer(TXMLNode& element, std::u16string_view name, int defaultValue);
    bool Boolean(TXMLNode& element, std::u16string_view name, bool defaultValue);
    TColor Color(TXMLNode& element, std::u16string_view name, TColor defaultValue);
    // The value of a style word; `otherValue` for a word not in the table (reported), `absentValue` for none.
    template <class T>
    T Word(TXMLNode& element, std::u16string_view name, std::span<const TSkinWord<T>> table, T absentValue,
           T otherValue, std::u16string_view expected);
    // A colour from an element's text (State's Color).
    TColor TextColor(TXMLNode& element);

    // Reporting, each only when a reporter listens.
    void CheckAttributes(TXMLNode& element, std::span<const std::u16string_view> known);
    void UnknownElement(TXMLNode& element, std::span<const std::u16string_view> known);
    void IgnoredElement(TXMLNode& element, std::u16string_view why);
    void BadValue(TXMLNode& element, std::u16string_view attribute, std::u16string_view value,
                  std::u16string_view expected);
    void Announce(const TObject& object, TXMLNode& element);

    TSkinFile& file_;
    ISkinReadReporter* reporter_;
};

}  // namespace lx
