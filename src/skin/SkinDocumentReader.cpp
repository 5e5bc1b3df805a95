/*
 * Walks a skin document depth first and turns each known element into an object of the skin file.
 * Each element method fills one object through the value helpers, which fall back on a default,
 * and tells the reporter, if there is one, what could not be used. The order of elements matters:
 * parts without an id are numbered on from the part before them, and a state takes over settings
 * from the previous state of its part. Items, slices and states join their owner only once fully
 * read, so a colour that raises leaves no half-read item in the file's list.
 */
#include "skin/SkinDocumentReader.h"

#include <cstdint>
#include <memory>

#include "foundation/Exception.h"
#include "foundation/Text.h"
#include "skin/LxSkinEngine.h"
#include "skin/SaturatedMath.h"
#include "skin/ScreenScale.h"
#include "skin/SkinFile.h"
#include "skin/SkinItem.h"
#include "skin/SkinReadReport.h"

namespace lx {

namespace {

// The names read at each place, for the reporter.
constexpr std::u16string_view kRootChildren[] = {u"Item", u"Graphic"};
// These tables feed reports only; they do not decide what is read. An attribute or element newly
// read below must be entered here too, or it takes effect and is still reported as unknown. Names
// are compared without case, so "id" also covers "Id".
constexpr std::u16string_view kItemAttributes[] = {u"name", u"InheritFrom", u"PartIdStart"};
constexpr std::u16string_view kItemChildren[] = {u"Part", u"Slice", u"Graphic", u"MapList"};
// Holds the names of the Position element as well, from RelPos to Height, because ReadPart passes
// the Part element itself to ReadPosition.
constexpr std::u16string_view kPartAttributes[] = {u"id",
                                                   u"Name",
                                                   u"Visible",
                                                   u"Enabled",
                                                   u"LangID",
                                                   u"KeepingSize",
                                                   u"FillMode",
                                                   u"Stretch",
                                                   u"RelPos",
                                                   u"Scale",
                                                   u"X",
                                                   u"Y",
                                                   u"X2",
                                                   u"Y2",
                                                   u"Width",
                                                   u"Height",
                                                   u"TransparentColor",
                                                   u"TransparentMode"};
constexpr std::u16string_view kPartChildren[] = {u"Font",    u"State",   u"Position", u"Margins",
                                                 u"Padding", u"Graphic", u"Shape"};
constexpr std::u16string_view kStateAttributes[] = {
    u"TransparentColor", u"TransparentMode", u"type", u"Left", u"Top", u"Right", u"Bottom", u"Width", u"Height"};
constexpr std::u16string_view kStateChildren[] = {u"Color", u"Margins", u"Spaces", u"Alignment", u"Font",
                                                  u"Pen",   u"Brush",   u"Shadow", u"Frame",     u"Animation"};
constexpr std::u16string_view kSliceAttributes[] = {u"Id",  u"Left", u"Top", u"Width", u"Height", u"TransparentColor",
                                                    u"rect"};
constexpr std::u16string_view kSliceChildren[] = {u"Margins"};
constexpr std::u16string_view kGraphicAttributes[] = {u"Name", u"Type"};
constexpr std::u16string_view kMapAttributes[] = {u"Id", u"LangId", u"Mapto"};
constexpr std::u16string_view kMarginsAttributes[] = {u"Scale", u"Left", u"Top", u"Right", u"Bottom"};
constexpr std::u16string_view kPositionAttributes[] = {u"RelPos", u"Scale", u"X",     u"Y",
                                                       u"X2",     u"Y2",    u"Width", u"Height"};
constexpr std::u16string_view kFontAttributes[] = {u"Name", u"Size", u"Color", u"Charset", u"Style"};
constexpr std::u16string_view kPenAttributes[] = {u"Color", u"Style", u"Width"};
constexpr std::u16string_view kBrushAttributes[] = {u"Color", u"Style"};
constexpr std::u16string_view kShadowAttributes[] = {u"style", u"X", u"Y", u"X2", u"Y2", u"Color", u"Color2"};
constexpr std::u16string_view kFrameAttributes[] = {u"left", u"top", u"right", u"bottom"};
constexpr std::u16string_view kShapeAttributes[] = {u"type", u"width", u"height"};
constexpr std::u16string_view kAnimationAttributes[] = {u"FrameCount", u"FrameDelay", u"Arrange"};

bool Is(const TXMLNode& node, std::u16string_view name) {
    return node.NodeType() == ntElement && SameText(node.NodeName(), name);
}

// The elements among a node's children; text, comments and the like carry nothing in a skin.
template <class Visit>
void ForEachElement(TXMLNode& element, Visit visit) {
    // The handle stays in a local for the whole loop, because a temporary inside the range
    // expression could be released before the first step.
    const IXMLNodeList children = element.ChildNodes();
    for (const IXMLNode& child : children->Items()) {
        if (child->NodeType() == ntElement) visit(*child);
    }
}

// An element with an unknown name counts too, so a Part holding nothing but a misspelt child is
// not empty.
bool HasElementChild(TXMLNode& element) {
    bool found = false;
    ForEachElement(element, [&found](TXMLNode&) { found = true; });
    return found;
}

// Each length is rounded by itself, so a sum of scaled lengths can differ from the scaled sum: at
// 120 dots per inch, X 2 and Width 2 become 3 and 3, together 6, while 4 would become 5.
int Scaled(int value, bool scale) {
    return scale ? ScaleToScreen(value) : value;
}

}  // namespace

// --- values -------------------------------------------------------------------------------------------------------

int TSkinDocumentReader::Integer(TXMLNode& element, std::u16string_view name, int defaultValue) {
    // An absent attribute is normal and stays silent; a text that does not parse gives the same
    // default but is reported, so the two can be told apart only through the reporter.
    const std::u16string text = element.GetAttribute(name);
    if (text.empty()) return defaultValue;
    if (const std::optional<int> value = SkinInteger(text)) return *value;
    BadValue(element, name, text, u"an integer, decimal or hexadecimal after \"$\"; the default is used");
    return defaultValue;
}

bool TSkinDocumentReader::Boolean(TXMLNode& element, std::u16string_view name, bool defaultValue) {
    const std::u16string text = element.GetAttribute(name);
    if (text.empty()) return defaultValue;
    if (const std::optional<bool> value = SkinBoolean(text)) return *value;
    BadValue(element, name, text, u"True, False or a number; the default is used");
    return defaultValue;
}

TColor TSkinDocumentReader::Color(TXMLNode& element, std::u16string_view name, TColor defaultValue) {
    const std::u16string text = element.GetAttribute(name);
    if (text.empty()) return defaultValue;
    try {
        return SkinColor(text);
    } catch (const EConvertError&) {
        // The reporter hears of the colour before the exception leaves, since it ends the whole
        // reading and nothing further up in this reader catches it.
        if (reporter_) reporter_->Problem({TSkinReadProblem::srpBadColor, element, name, text, {}, {}});
        throw;
    }
}

// Unlike Color, this has no default to return: an element without text passes its empty string to
// SkinColor like any other.
TColor TSkinDocumentReader::TextColor(TXMLNode& element) {
    // Surrounding blanks are layout, not part of the colour (a pretty-printed element must not drop the file).
    const std::u16string text = Trim(element.NodeValue());
    try {
        return SkinColor(text);
    } catch (const EConvertError&) {
        if (reporter_) reporter_->Problem({TSkinReadProblem::srpBadColor, element, {}, text, {}, {}});
        throw;
    }
}

template <class T>
T TSkinDocumentReader::Word(TXMLNode& element, std::u16string_view name, std::span<const TSkinWord<T>> table,
                            T absentValue, T otherValue, std::u16string_view expected) {
    // Three outcomes: no text gives `absentValue` silently, a word in the table gives its value,
    // and another word is reported and gives `otherValue`. The last two arguments differ where a
    // mistyped word must not act like a missing one, as for brushes and shadows.
    const std::u16string text = element.GetAttribute(name);
    if (text.empty()) return absentValue;
    if (const std::optional<T> value = SkinWordValue(table, text)) return *value;
    BadValue(element, name, text, expected);
    return otherValue;
}

// --- reporting ----------------------------------------------------------------------------------------------------

void TSkinDocumentReader::CheckAttributes(TXMLNode& element, std::span<const std::u16string_view> known) {
    // Without a reporter the comparison below would have no effect, so it is left out altogether.
    if (!reporter_) return;
    const IXMLNamedNodeMap attributes = element.Attributes();
    for (const IXMLNode& attribute : attributes->Items()) {
        const std::u16string& name = attribute->NodeName();
        bool isKnown = false;
        for (std::u16string_view k : known) isKnown = isKnown || SameText(k, name);
        if (!isKnown) reporter_->Problem({TSkinReadProblem::srpUnknownAttribute, element, name, name, {}, known});
    }
}

// Callers do nothing more with such an element, so whatever lies beneath it is neither read nor
// reported.
void TSkinDocumentReader::UnknownElement(TXMLNode& element, std::span<const std::u16string_view> known) {
    if (reporter_)
        reporter_->Problem({TSkinReadProblem::srpUnknownElement, element, {}, element.NodeName(), {}, known});
}

void TSkinDocumentReader::IgnoredElement(TXMLNode& element, std::u16string_view why) {
    if (reporter_) reporter_->Problem({TSkinReadProblem::srpIgnoredElement, element, {}, element.NodeName(), why, {}});
}

// Only reports; the caller picks the replacement value. Several of the `expected` texts name that
// replacement, so a changed fallback needs its text changed as well.
void TSkinDocumentReader::BadValue(TXMLNode& element, std::u16string_view attribute, std::u16string_view value,
                                   std::u16string_view expected) {
    if (reporter_) reporter_->Problem({TSkinReadProblem::srpBadValue, element, attribute, value, expected, {}});
}

void TSkinDocumentReader::Announce(const TObject& object, TXMLNode& element) {
    if (reporter_) reporter_->ObjectRead(object, element);
}

// --- the file and its items ---------------------------------------------------------------------------------------

bool TSkinDocumentReader::Read(TXMLNode& documentElement) {
    bool hasItem = false;
    file_.Graphic().SetBaseFolder(file_.Folder());
    ForEachElement(documentElement, [&](TXMLNode& child) {
        if (Is(child, u"Item")) {
            hasItem = true;
            ReadItem(child);
        } else if (Is(child, u"Graphic")) {
            ReadGraphic(child, file_.Graphic());
        } else {
            UnknownElement(child, kRootChildren);
        }
    });
    return hasItem;
}

void TSkinDocumentReader::ReadItem(TXMLNode& element) {
    CheckAttributes(element, kItemAttributes);
    std::u16string name = element.GetAttribute(u"name");
    // An item without a name goes by the name of its file. A second nameless item in the same file
    // therefore counts as a duplicate and is skipped.
    if (name.empty()) name = file_.FileName();
    TLxSkinEngine* engine = file_.Engine();
    // With an engine the name must be new among the items of all loaded files, otherwise only
    // within this one. As an item is added at the end of this method, a repeated name in the same
    // file is found as well, and the first one stays.
    const bool taken = engine ? engine->Items().IndexOf(name) >= 0 : file_.Items().IndexOf(name) >= 0;
    if (taken) {
        if (reporter_) reporter_->Problem({TSkinReadProblem::srpDuplicateItem, element, {}, name, {}, {}});
        return;
    }
    auto item = std::make_unique<TSkinItem>(engine, name, &file_);
    // The item is announced while its values are still unset: the reporter can link object and
    // element here, but cannot rely on the contents. An announced item may still be destroyed, if
    // a colour further down raises.
    Announce(*item, element);
    item->SetInheritFrom(element.GetAttribute(u"InheritFrom"));
    item->SetPartIdStart(Integer(element, u"PartIdStart", 0));
    item->Graphic().SetBaseFolder(file_.Folder());
    // The id for the next Part that gives none. With PartIdStart 10, parts without an id get 10
    // and 11; if the third says id 20, the fourth gets 21.
    int running = item->PartIdStart();
    ForEachElement(element, [&](TXMLNode& child) {
        if (Is(child, u"Part")) {
            TSkinItemPart& part = item->AddPart();
            // Must come before ReadPart, which takes the id already in the part as the default for
            // a missing or unreadable id attribute.
            part.SetId(running);
            ReadPart(child, part);
            // Counts on from the id the part ended up with, not from the one proposed. The sum is
            // made in 64 bits and saturated, so after the largest int the number stays there
            // instead of overflowing.
            running = SaturateInt32(std::int64_t(part.Id()) + 1);
        } else if (Is(child, u"Slice")) {
            ReadSlice(child, *item);
        } else if (Is(child, u"Graphic")) {
            ReadGraphic(child, item->Graphic());
        } else if (Is(child, u"MapList")) {
            ReadMapList(child, *item);
        } else {
            UnknownElement(child, kItemChildren);
        }
    });
    // Ownership passes to the file only now. A colour that raised above has already left this
    // method, and `item` has freed the unfinished item.
    file_.Items().Add(std::move(item));
}

void TSkinDocumentReader::ReadPart(TXMLNode& element, TSkinItemPart& part) {
    Announce(part, element);
    CheckAttributes(element, kPartAttributes);
    // Only content of its own keeps inheritance away: blanks and comments are not content.
    part.SetIsEmpty(!HasElementChild(element) && element.Attributes()->Count() == 0);
    part.SetId(Integer(element, u"id", part.Id()));
    part.SetName(element.GetAttribute(u"Name"));
    part.SetVisible(Boolean(element, u"Visible", true));
    part.SetEnabled(Boolean(element, u"Enabled", true));
    part.SetLangID(Integer(element, u"LangID", 0));
    // Any text other than "Window", a misspelt one included, means kstClient and is not reported.
    part.SetKeepingSize(SameText(element.GetAttribute(u"KeepingSize"), u"Window") ? kstWindow : kstClient);
    constexpr std::u16string_view kFillWords =
        u"none, False, stretch, True, center, tile, HCenterTile or VCenterTile; the default fill is used";
    // Stretch counts only when FillMode is absent or empty. Both go through the same word table,
    // and a bad word is reported under the attribute it came from.
    const std::u16string_view fillName = element.GetAttribute(u"FillMode").empty() ? u"Stretch" : u"FillMode";
    part.SetFillMode(Word(element, fillName, kSkinFillModeWords, fmDefault, fmDefault, kFillWords));
    // The position attributes of the Part element read like a Position element of their own.
    ReadPosition(element, part.Position());
    part.Graphic().SetBaseFolder(file_.Folder());

    // Fonts get a pass of their own before the other children, because ReadState copies the part's
    // font into a state that has none. In a single pass, a Font written after the states would
    // come too late for them.
    bool fontRead = false;
    ForEachElement(element, [&](TXMLNode& child) {
        if (!Is(child, u"Font")) return;
        if (fontRead) {
            IgnoredElement(child, u"only the first Font of a Part is read");
            return;
        }
        fontRead = true;
        ReadFont(child, part.Font());
    });
    // A Position child here replaces all that the Part's attributes gave, since ReadPosition sets
    // each field: with X 5 on the Part and only Y 3 on the child, the result is X 0, Y 3.
    ForEachElement(element, [&](TXMLNode& child) {
        if (Is(child, u"State"))
            ReadState(child, part);
        else if (Is(child, u"Position"))
            ReadPosition(child, part.Position());
        else if (Is(child, u"Margins"))
            ReadMargins(child, part.Margins());
        else if (Is(child, u"Padding"))
            ReadMargins(child, part.Padding());
        else if (Is(child, u"Graphic"))
            ReadGraphic(child, part.Graphic());
        else if (Is(child, u"Shape"))
            ReadShape(child, part.Shape());
        else if (!Is(child, u"Font"))
            UnknownElement(child, kPartChildren);
    });
    // The Part's own transparency comes last, so it wins over what its states set.
    ReadTransparency(element, part);
}

void TSkinDocumentReader::ReadTransparency(TXMLNode& element, TSkinItemPart& part) {
    const std::u16string color = element.GetAttribute(u"TransparentColor");
    if (!color.empty()) {
        // A colour alone switches to masking. A TransparentMode given as well is applied
        // afterwards and wins, so a colour with mode Alpha keeps the colour but ends in the mode
        // for Alpha.
        part.SetTransparentColor(Color(element, u"TransparentColor", clFuchsia));
        part.SetTransparentMode(tmMask);
    }
    const std::u16string mode = element.GetAttribute(u"TransparentMode");
    // Leaving here keeps the mode as it was. That lets a Part without transparency attributes keep
    // what its states set, where going on would reset it to tmNone.
    if (mode.empty()) return;
    const std::optional<TSkinTransparentMode> known = SkinWordValue(kSkinTransparentModeWords, mode);
    // None needs a test of its own so that it is not reported as a bad word.
    if (!known && !SameText(mode, u"None"))
        BadValue(element, u"TransparentMode", mode, u"Mask, Alpha or None; the part is drawn opaque");
    part.SetTransparentMode(known.value_or(tmNone));
}

void TSkinDocumentReader::ReadState(TXMLNode& element, TSkinItemPart& part) {
    CheckAttributes(element, kStateAttributes);
    // Points into the part's own list. It stays usable throughout, because the new state is added
    // only at the very end.
    const TSkinItemState* previous = part.StateCount() > 0 ? part.States(part.StateCount() - 1) : nullptr;
    auto state = std::make_unique<TSkinItemState>(&part);
    Announce(*state, element);
    // These are starting values that the state's own elements then replace. Pen, brush, shadow,
    // frame and the like are not carried over.
    if (previous) {
        state->SetSourceRect(previous->SourceRect());
        state->SourceMargins().Assign(&previous->SourceMargins());
        state->Font().Assign(&previous->Font());
    }
    // Transparency belongs to the part, not to the state: among several states that give it, the
    // last one read decides.
    ReadTransparency(element, part);
    state->SetShapeType(Word(element, u"type", kSkinStateTypeWords, sstImage, sstImage,
                             u"image, box, rectangle, roundrect, ellipse, horizontalline or verticalline; an image "
                             u"state is used"));

    // Unset edges run on from the previous state: states side by side give Top, states stacked give Left.
    const TRect before = previous ? previous->SourceRect() : TRect{};
    // Say the first state is 0, 0, 20, 10. A second one with Top 0, Width 20 and Height 10 starts
    // at the old right edge and becomes 20, 0, 40, 10. With Left 0 instead of Top it starts at the
    // old bottom and becomes 0, 10, 20, 20. Giving neither moves it both ways, to 20, 10.
    TRect rect;
    rect.Left = Integer(element, u"Left", before.Right);
    rect.Top = Integer(element, u"Top", before.Bottom);
    rect.Right = Integer(element, u"Right", 0);
    // Zero stands for "not given", so Right="0" also falls through to Width. A nonzero Right wins,
    // and Width is then not even looked at. With neither, the rectangle has no width. Bottom and
    // Height work the same way.
    if (rect.Right == 0) rect.Right = SaturateInt32(std::int64_t(rect.Left) + Integer(element, u"Width", 0));
    rect.Bottom = Integer(element, u"Bottom", 0);
    if (rect.Bottom == 0) rect.Bottom = SaturateInt32(std::int64_t(rect.Top) + Integer(element, u"Height", 0));
    state->SetSourceRect(rect);

    // Counts the Margins elements, whose meaning depends on their order alone; the count also
    // decides, after the loop, where the destination margins come from.
    int margins = 0;
    ForEachElement(element, [&](TXMLNode& child) {
        if (Is(child, u"Margins")) {
            if (margins == 0)
                ReadMargins(child, state->SourceMargins());
            else if (margins == 1)
                ReadMargins(child, state->DestMargins());
            else
                IgnoredElement(child, u"a State reads two Margins: the source margins, then the destination margins");
            ++margins;
        } else if (Is(child, u"Color")) {
            state->SetColor(TextColor(child));
        } else if (Is(child, u"Alignment")) {
            const std::u16string text = Trim(child.NodeValue());
            const std::optional<int> value = SkinInteger(text);
            // An empty Alignment means left and is no error. The attribute name is left blank
            // because the value is the element's own text.
            if (!value && !text.empty()) BadValue(child, {}, text, u"0 left, 1 right or 2 centre; left is used");
            state->SetAlignment(static_cast<std::uint8_t>(value.value_or(0)));
        } else if (Is(child, u"Spaces")) {
            ReadMargins(child, state->Spaces());
        } else if (Is(child, u"Font")) {
            ReadFont(child, state->Font());
        } else if (Is(child, u"Pen")) {
            ReadPen(child, state->Pen());
        } else if (Is(child, u"Brush")) {
            ReadBrush(child, state->Brush());
        } else if (Is(child, u"Shadow")) {
            ReadShadow(child, state->Shadow());
        } else if (Is(child, u"Frame")) {
            ReadFrame(child, state->Frame());
        } else if (Is(child, u"Animation")) {
            ReadAnimation(child, state->Animation());
        } else {
            UnknownElement(child, kStateChildren);
        }
    });
    // A single Margins serves for both sets. This has to wait until all children are seen, as a
    // second Margins may still follow.
    if (margins == 1) {
        state->DestMargins().Assign(&state->SourceMargins());
    } else if (margins == 0 && previous) {
        // The source margins ran on from the previous state; its destination margins go with them, or the
        // state's borders would stretch over the whole rectangle.
        state->DestMargins().Assign(&previous->DestMargins());
    }
    // ReadFont marks a font as loaded. Where the state's font is still unmarked, with none of its
    // own and none taken over, the part's font steps in.
    if (!state->Font().Loaded()) state->Font().Assign(&part.Font());
    part.AddState(std::move(state));
}

void TSkinDocumentReader::ReadSlice(TXMLNode& element, TSkinItem& item) {
    CheckAttributes(element, kSliceAttributes);
    auto slice = std::make_unique<TSkinItemSlice>(&item);
    Announce(*slice, element);
    slice->SetId(element.GetAttribute(u"Id"));
    TRect rect;
    rect.Left = Integer(element, u"Left", 0);
    rect.Top = Integer(element, u"Top", 0);
    // Left 4 and Width 10 give Right 14. Without a Height, Bottom equals Top, so the rectangle
    // counts as empty and the rect attribute is tried next.
    rect.Right = SaturateInt32(std::int64_t(rect.Left) + Integer(element, u"Width", 0));
    rect.Bottom = SaturateInt32(std::int64_t(rect.Top) + Integer(element, u"Height", 0));
    const std::u16string rectText = element.GetAttribute(u"rect");
    // The separate attributes take precedence: once they describe a rectangle with an area, rect
    // is neither used nor checked.
    if (IsRectEmpty(rect) && !rectText.empty() && !ReadSkinRectText(rectText, rect))
        BadValue(element, u"rect", rectText, u"four integers: left, top, width, height");
    slice->SetRect(rect);
    slice->SetTransparentColor(Color(element, u"TransparentColor", clDefault));
    ForEachElement(element, [&](TXMLNode& child) {
        if (Is(child, u"Margins"))
            ReadMargins(child, slice->Margins());
        else
            UnknownElement(child, kSliceChildren);
    });
    item.Slices().Add(std::move(slice));
}

void TSkinDocumentReader::ReadMapList(TXMLNode& element, TSkinItem& item) {
    // MapList has no attributes of its own, so each one found is reported.
    CheckAttributes(element, {});
    auto mapList = std::make_unique<TSkinMapList>();
    // Only elements are map items: the blanks between them would otherwise map part 0 to itself first.
    ForEachElement(element, [&](TXMLNode& child) {
        CheckAttributes(child, kMapAttributes);
        // The child's element name is not tested: any element in the list makes an entry, with 0
        // for each number it lacks.
        mapList->Add(Integer(child, u"Id", 0), Integer(child, u"Mapto", 0), Integer(child, u"LangId", 0));
    });
    item.SetMapList(std::move(mapList));
}

// Serves the file, an item and a part alike; the caller has set the base folder by then. Both
// values are written every time, so a second Graphic without Type clears the first one's type.
void TSkinDocumentReader::ReadGraphic(TXMLNode& element, TSkinImageRef& graphic) {
    Announce(graphic, element);
    CheckAttributes(element, kGraphicAttributes);
    graphic.SetName(element.GetAttribute(u"Name"));
    graphic.SetImageType(element.GetAttribute(u"Type"));
}

// --- values of states and parts -----------------------------------------------------------------------------------

void TSkinDocumentReader::ReadMargins(TXMLNode& element, TBorderMargins& margins) {
    CheckAttributes(element, kMarginsAttributes);
    // Where Scale is absent, the margins object itself says whether its lengths scale; a position,
    // in contrast, scales unless told otherwise.
    const bool scale = Boolean(element, u"Scale", margins.DefaultScale());
    margins.SetScale(scale);
    // All four sides are set, so a Margins element never adds to earlier values: Left 4 alone,
    // over margins of 2 on each side, gives 4, 0, 0, 0.
    margins.SetLeft(Scaled(Integer(element, u"Left", 0), scale));
    margins.SetTop(Scaled(Integer(element, u"Top", 0), scale));
    margins.SetRight(Scaled(Integer(element, u"Right", 0), scale));
    margins.SetBottom(Scaled(Integer(element, u"Bottom", 0), scale));
}

void TSkinDocumentReader::ReadPosition(TXMLNode& element, TSkinItemPos& position) {
    // A Part element also comes through here, already checked against its own table; checking it
    // again would report its id, Name and other attributes as unknown.
    if (Is(element, u"Position")) CheckAttributes(element, kPositionAttributes);
    const std::u16string relPos = element.GetAttribute(u"RelPos");
    if (relPos.empty()) {
        position.SetRelPos(kSkinRelPosNone);
    } else if (const std::optional<int> value = SkinInteger(relPos)) {
        position.SetRelPos(static_cast<TSkinRelPos>(*value));
    } else {
        // Only this case is reported; an absent RelPos silently takes kSkinRelPosNone. The offsets
        // and sizes below are read in each case.
        BadValue(element, u"RelPos", relPos, u"a placement 0..8; the control is not placed");
        position.SetRelPos(255);
    }
    const bool scale = Boolean(element, u"Scale", true);
    position.SetScale(scale);
    position.SetX(Scaled(Integer(element, u"X", 0), scale));
    position.SetY(Scaled(Integer(element, u"Y", 0), scale));
    position.SetX2(Scaled(Integer(element, u"X2", 0), scale));
    position.SetY2(Scaled(Integer(element, u"Y2", 0), scale));
    position.SetWidth(Scaled(Integer(element, u"Width", 0), scale));
    position.SetHeight(Scaled(Integer(element, u"Height", 0), scale));
}

void TSkinDocumentReader::ReadFont(TXMLNode& element, TSkinFont& font) {
    CheckAttributes(element, kFontAttributes);
    // A Font element replaces the whole font: what it does not give stays as the control has it.
    font.SetName(element.GetAttribute(u"Name"));
    font.SetSize(Integer(element, u"Size", 0));
    font.SetColor(Color(element, u"Color", clNone));
    const std::u16string charset = element.GetAttribute(u"Charset");
    // No charset gives 0 without a report; an unknown one is reported and ends as 0 too.
    std::optional<TFontCharset> charsetValue = charset.empty() ? TFontCharset(0) : SkinCharset(charset);
    if (!charsetValue) BadValue(element, u"Charset", charset, u"a character set name such as ANSI_CHARSET, or 0..255");
    font.SetCharset(charsetValue.value_or(0));
    font.SetStyle(SkinFontStyle(element.GetAttribute(u"Style")));
    // Set even for a Font element without attributes, which is why such an element in a State
    // still keeps the part's font from being copied in.
    font.SetLoaded(true);
}

void TSkinDocumentReader::ReadPen(TXMLNode& element, TSkinPen& pen) {
    CheckAttributes(element, kPenAttributes);
    pen.SetColor(Color(element, u"Color", clNone));
    pen.SetStyle(Word(element, u"Style", kSkinPenStyleWords, psSolid, psSolid,
                      u"solid, dash, dot, dashdot, dashdotdot, clear, insideframe, userstyle or alternate; solid is "
                      u"used"));
    // Widths of pens, like the lengths of shadows and shapes, do not pass through Scaled and stay
    // as written at any screen resolution.
    pen.SetWidth(Integer(element, u"Width", 1));
}

void TSkinDocumentReader::ReadBrush(TXMLNode& element, TSkinBrush& brush) {
    CheckAttributes(element, kBrushAttributes);
    brush.SetColor(Color(element, u"Color", clNone));
    // A missing Style leaves the brush as it is, while an unknown word makes it solid.
    brush.SetStyle(
        Word(element, u"Style", kSkinBrushStyleWords, brush.Style(), bsSolid,
             u"solid, clear, horizontal, vertical, fdiagonal, bdiagonal, cross or diagcross; solid is used"));
}

void TSkinDocumentReader::ReadShadow(TXMLNode& element, TSkinShadow& shadow) {
    CheckAttributes(element, kShadowAttributes);
    // A Shadow element without a style asks for the offset kind, but a mistyped style turns the
    // shadow off.
    shadow.SetStyle(
        Word(element, u"style", kSkinShadowStyleWords, sssOffset, sssNone, u"offset or double; no shadow is drawn"));
    shadow.SetX(Integer(element, u"X", 0));
    shadow.SetY(Integer(element, u"Y", 0));
    shadow.SetX2(Integer(element, u"X2", 0));
    shadow.SetY2(Integer(element, u"Y2", 0));
    shadow.SetColor(Color(element, u"Color", clNone));
    shadow.SetColor2(Color(element, u"Color2", clNone));
}

void TSkinDocumentReader::ReadFrame(TXMLNode& element, TSkinFrames& frame) {
    CheckAttributes(element, kFrameAttributes);
    frame.SetLeft(Boolean(element, u"left", false));
    frame.SetTop(Boolean(element, u"top", false));
    frame.SetRight(Boolean(element, u"right", false));
    frame.SetBottom(Boolean(element, u"bottom", false));
}

void TSkinDocumentReader::ReadShape(TXMLNode& element, TSkinControlShape& shape) {
    CheckAttributes(element, kShapeAttributes);
    const TControlShapeType type = Word(element, u"type", kSkinShapeTypeWords, fstNormal, fstNormal,
                                        u"Rect, RoundRect, Ellipse or Auto; the "
                                        u"window keeps its normal shape");
    shape.SetShapeType(type);
    // Width and height matter to the rounded rectangle alone; for the other types they are not
    // read, and the shape keeps the values it had.
    if (type != fstRoundRect) return;
    shape.SetWidth(Integer(element, u"width", 0));
    shape.SetHeight(Integer(element, u"height", 0));
}

void TSkinDocumentReader::ReadAnimation(TXMLNode& element, TSkinAnimation& animation) {
    CheckAttributes(element, kAnimationAttributes);
    animation.SetFrameCount(Integer(element, u"FrameCount", 1));
    animation.SetFrameDelay(Integer(element, u"FrameDelay", 10));
    const std::u16string arrange = element.GetAttribute(u"Arrange");
    // Horizontal is the rule when nothing is given. Any word except "Horizontal" means vertical,
    // without a report.
    animation.SetVertical(!arrange.empty() && !SameText(arrange, u"Horizontal"));
}

}  // namespace lx
