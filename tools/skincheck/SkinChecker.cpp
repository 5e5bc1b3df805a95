/*
 * Checks a skin folder by loading it with the program's own skin engine and listening as the
 * reader's reporter. During loading TCheckRun turns reader events into findings and notes where
 * each reported object stands; afterwards it walks the loaded items and checks inheritance,
 * required parts, images and rectangles. Both halves share the places, a file index and an element
 * number, which the position tables turn into line and column. Loading has to be complete before
 * the walk, because an item may inherit from one in a file read later.
 */
#include "tools/skincheck/SkinChecker.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>
#include <system_error>
#include <unordered_map>

#include "foundation/Format.h"
#include "foundation/Text.h"
#include "foundation/WidePaths.h"
#include "skin/LxSkinEngine.h"
#include "skin/SkinFolders.h"
#include "skin/SkinItem.h"
#include "skin/SkinReadReport.h"
#include "tools/skincheck/ImageInspection.h"
#include "tools/skincheck/NearestName.h"
#include "tools/skincheck/XmlPositions.h"

namespace lx::skincheck {

namespace {

// An element of one of the files read: the file's index among the sources and the element's in document order.
struct TPlace {
    // -1 here means that no source is known; -1 in Element alone means that the file is known but
    // not the element.
    int File = -1;
    int Element = -1;
};

std::u16string Quoted(std::u16string_view text) {
    return u"\"" + std::u16string(text) + u"\"";
}

// A message of another layer as part of a sentence: without blanks around it and its closing full stop.
std::u16string Sentence(std::u16string_view text) {
    // Trimmed first, so that a full stop followed by blanks is the last character when it is
    // tested. Only one full stop is removed.
    std::u16string result = Trim(text);
    if (result.ends_with(u".")) result.pop_back();
    return result;
}

std::u16string RectText(const TRect& r) {
    return Format(u"(%d, %d, %d, %d)", {r.Left, r.Top, r.Right, r.Bottom});
}

// "#RRGGBB" written as the colour integer the skin format reads, "$BBGGRR"; empty for other text.
std::u16string WebColorHint(std::u16string_view text) {
    // Exactly seven characters are needed, so the short form "#F80" gets no hint.
    if (text.size() != 7 || text[0] != u'#') return {};
    for (char16_t c : text.substr(1)) {
        const bool hex = (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
        if (!hex) return {};
    }
    // The byte pairs change places, red going last: "#FF8000" becomes "$0080FF".
    return u"$" + std::u16string(text.substr(5, 2)) + std::u16string(text.substr(3, 2)) +
           std::u16string(text.substr(1, 2));
}

// How findings name an image format, and the Type that makes the loader read it.
struct TKindWords {
    TImageKind Kind;
    std::u16string_view Name;
    // Empty when the message has no Type to suggest and ends after the format's name.
    std::u16string_view Type;
};
constexpr TKindWords kKindWords[] = {
    {TImageKind::ikBmp, u"a Windows bitmap", u""}, {TImageKind::ikPng, u"a PNG image", u"png"},
    {TImageKind::ikGif, u"a GIF image", u"gif"},   {TImageKind::ikJpeg, u"a JPEG image", u"jpg"},
    {TImageKind::ikTiff, u"a TIFF image", u"tif"}, {TImageKind::ikIcon, u"an icon", u"ico"},
    {TImageKind::ikMetafile, u"a metafile", u""},
};

const TKindWords& WordsOf(TImageKind kind) {
    // Static because the function returns a reference to it.
    static constexpr TKindWords kNone{TImageKind::ikUnknown, u"no image", u""};
    for (const TKindWords& words : kKindWords) {
        if (words.Kind == kind) return words;
    }
    return kNone;
}

// Right and Bottom may equal the image size: in an image of 100 x 50, (0, 0, 100, 50) is inside
// and (0, 0, 101, 50) is not.
bool Inside(const TRect& rect, std::int64_t width, std::int64_t height) {
    return rect.Left >= 0 && rect.Top >= 0 && rect.Right <= width && rect.Bottom <= height;
}

// One run of the checker over a folder: the reporter of the skin reader, then the checks of the loaded model.
class TCheckRun final : public ISkinReadReporter {
public:
    // Keeps a reference to the required items, not a copy, so the vector must outlive the run.
    // Registering as reporter is what makes loading call the overrides below.
    explicit TCheckRun(const std::vector<TRequiredItem>& required) : required_(required) {
        engine_.Reader().SetReporter(this);
    }
    // Unregisters while the members still exist, so the reader does not hold a pointer to a run
    // that is being destroyed.
    ~TCheckRun() override { engine_.Reader().SetReporter(nullptr); }

    // Meant for one call per object: the folder findings are moved out at the end, and the engine,
    // sources and places keep the state of this folder.
    std::vector<TSkinFinding> Run(const std::u16string& folder);

    // DocumentOpened has to come before the Problem and ObjectRead calls of the same file, since
    // both look up the element numbers it makes.
    void DocumentOpened(const std::u16string& path, TXMLDocument& document) override;
    void DocumentFailed(const std::u16string& path, const TXMLParseError& error) override;
    void Problem(const TSkinReadEvent& event) override;
    void ObjectRead(const TObject& object, TXMLNode& element) override;

private:
    // One entry for each document opened or failed. A TPlace holds an index into these, so entries
    // may be appended but not removed or reordered.
    struct TSource {
        std::u16string Path;
        TXmlPositions Positions;
    };
    struct TFinding {
        TPlace Place;
        // Fixed when the finding is made; it orders the findings within a file.
        TSourcePosition At;
        std::u16string Message;
    };

    // Loads the skin file of that name into the engine; an empty name: Controls.
    void LoadFile(const std::u16string& name);
    TPlace PlaceOf(TXMLNode& element) const;
    TPlace PlaceOf(const TObject& object) const;
    // An empty attribute name asks for the position of the element itself.
    TSourcePosition Position(TPlace place, std::u16string_view attribute) const;
    void Add(TPlace place, std::u16string_view attribute, std::u16string message);
    std::u16string Where(TPlace place) const;

    void CheckItem(TSkinItem& item);
    void CheckInheritance(TSkinItem& item);
    void CheckRequiredParts(TSkinItem& item, const TRequiredItem& rule);
    void CheckFormParts(TSkinItem& item);
    // The inspection of the image the reference names, reporting its problems at the reference once.
    const TImageInspection* Inspect(TSkinImageRef& ref);
    // The image a state or slice of the item draws from: the part's own, else the item's (which inheritance
    // replaces by the parent's), else the file's.
    TSkinImageRef* ImageOf(TSkinItem& item, TSkinItemPart* part);
    // `what` names the owner in messages ("state", "slice").
    void CheckRect(const TObject& owner, std::u16string_view what, TSkinImageRef* image, const TRect& rect,
                   const TSkinAnimation* animation);
    TSkinItem* Parent(const TSkinItem& item);
    bool InheritsFrom(TSkinItem& item, std::u16string_view name);

    const std::vector<TRequiredItem>& required_;
    std::u16string folder_;
    TLxSkinEngine engine_;
    std::vector<TSource> sources_;
    std::unordered_map<const TXMLNode*, int> elements_;  // of the document read last
    std::unordered_map<const TObject*, TPlace> places_;
    std::map<std::u16string, TPlace> firstItems_;  // by name in lower case
    // Keyed by the address of the reference. A std::map leaves its entries where they are when
    // others are added, so the pointers Inspect returns stay valid during the walk.
    std::map<const TSkinImageRef*, TImageInspection> inspected_;
    std::vector<TFinding> findings_;
    // Findings about the folder rather than a place in a file; they go ahead of the sorted ones.
    std::vector<TSkinFinding> folderFindings_;
    // Set by a bad colour, which already explains why the engine keeps nothing of the file;
    // LoadFile then adds no second finding for it.
    bool fileDropped_ = false;
};

// Opens a new source, which makes file indexes follow reading order. The positions come from the
// file's text and the numbers from the parsed tree, so both have to count the elements alike.
void TCheckRun::DocumentOpened(const std::u16string& path, TXMLDocument& document) {
    const std::u16string native = SkinNativePath(path);
    sources_.push_back({native, TXmlPositions(ReadXmlText(native))});
    // Elements are numbered in document order, as their start tags follow each other in the text.
    elements_.clear();
    int index = 0;
    // A stack of its own instead of recursion, so deep nesting does not use up the call stack.
    std::vector<TXMLNode*> pending{document.DocumentElement().get()};
    while (!pending.empty()) {
        TXMLNode* node = pending.back();
        pending.pop_back();
        elements_[node] = index++;
        const IXMLNodeList children = node->ChildNodes();
        const TXMLNodeVector& items = children->Items();
        // Pushed from last to first, so that the first child is popped next. A root a with
        // children b and d, where b holds c, is numbered a 0, b 1, c 2, d 3.
        for (auto child = items.rbegin(); child != items.rend(); ++child) {
            // Text and comments get no number, as they have no start tag to match.
            if ((*child)->NodeType() == ntElement) pending.push_back(child->get());
        }
    }
    fileDropped_ = false;
}

void TCheckRun::DocumentFailed(const std::u16string& path, const TXMLParseError& error) {
    // The failed file is entered as a source too, so that its finding has a path. Line and column
    // come from the parser, there being no element to look up.
    sources_.push_back({SkinNativePath(path), {}});
    findings_.push_back({{int(sources_.size()) - 1, -1},
                         {error.Line(), error.LinePos()},
                         u"not well-formed XML: " + Sentence(error.Reason()) + u"; the engine skips this file"});
}

// Called while the event's document is the one opened last, which is what lets PlaceOf find the
// element. The findings made here precede those of the model walk.
void TCheckRun::Problem(const TSkinReadEvent& event) {
    const TPlace place = PlaceOf(event.Element);
    const std::u16string element = u"<" + event.Element.NodeName() + u">";
    switch (event.Problem) {
        case TSkinReadProblem::srpUnknownElement: {
            const IXMLNode parent = event.Element.ParentNode();
            std::u16string message = u"unknown element " + element + u" in <" +
                                     (parent ? parent->NodeName() : std::u16string()) + u">, ignored";
            const std::u16string_view hint = NearestName(event.Value, event.Known);
            if (!hint.empty()) message += u" (did you mean <" + std::u16string(hint) + u">?)";
            Add(place, {}, message);
            break;
        }
        case TSkinReadProblem::srpUnknownAttribute: {
            std::u16string message =
                u"unknown attribute " + std::u16string(event.Attribute) + u" on " + element + u", ignored";
            const std::u16string_view hint = NearestName(event.Attribute, event.Known);
            if (!hint.empty()) message += u" (did you mean " + std::u16string(hint) + u"?)";
            Add(place, event.Attribute, message);
            break;
        }
        // Expected holds the reason for ignoring the element here, not a description of a value.
        case TSkinReadProblem::srpIgnoredElement:
            Add(place, {}, element + u" ignored: " + std::u16string(event.Expected));
            break;
        // An empty attribute means that the value is the element's text; the finding then points
        // at the element.
        case TSkinReadProblem::srpBadValue:
            Add(place, event.Attribute,
                (event.Attribute.empty()
                     ? element + u" text " + Quoted(event.Value)
                     : std::u16string(event.Attribute) + u"=" + Quoted(event.Value) + u" on " + element) +
                    u" is not read: expected " + std::u16string(event.Expected));
            break;
        case TSkinReadProblem::srpBadColor: {
            std::u16string message = u"colour " + Quoted(event.Value) +
                                     u" is neither a colour name nor an integer: the engine drops this whole file";
            const std::u16string hint = WebColorHint(event.Value);
            if (!hint.empty()) message += u" (a web colour #RRGGBB is written $BBGGRR here: " + hint + u")";
            Add(place, event.Attribute, message);
            fileDropped_ = true;
            break;
        }
        case TSkinReadProblem::srpDuplicateItem: {
            // Looked up in the lower-case form that ObjectRead stores, so "Button" and "BUTTON"
            // are the same item.
            const auto first = firstItems_.find(LowerCase(event.Value));
            std::u16string message = u"item " + Quoted(event.Value) + u" is defined already";
            if (first != firstItems_.end()) message += u" at " + Where(first->second);
            Add(place, {}, message + u": the first one read wins and this one is skipped");
            break;
        }
    }
}

void TCheckRun::ObjectRead(const TObject& object, TXMLNode& element) {
    const TPlace place = PlaceOf(element);
    // Assigned rather than inserted: if an object is created at an address used before, the newer
    // place has to win.
    places_[&object] = place;
    // Here emplace leaves an existing entry alone, so a name keeps the place where it was first
    // read, which the duplicate message quotes.
    if (const auto* item = dynamic_cast<const TSkinItem*>(&object)) firstItems_.emplace(LowerCase(item->Name()), place);
}

TPlace TCheckRun::PlaceOf(TXMLNode& element) const {
    const auto found = elements_.find(&element);
    // The file is taken to be the last source, so this holds only during the reading of that
    // document. An element without a number still gets the file, with Element -1.
    return {int(sources_.size()) - 1, found == elements_.end() ? -1 : found->second};
}

TPlace TCheckRun::PlaceOf(const TObject& object) const {
    const auto found = places_.find(&object);
    // An object the reader did not report gets File -1, and a finding on it has no line.
    return found == places_.end() ? TPlace{} : found->second;
}

TSourcePosition TCheckRun::Position(TPlace place, std::u16string_view attribute) const {
    if (place.File < 0) return {};
    const TXmlPositions& positions = sources_[std::size_t(place.File)].Positions;
    return attribute.empty() ? positions.Element(place.Element) : positions.Attribute(place.Element, attribute);
}

void TCheckRun::Add(TPlace place, std::u16string_view attribute, std::u16string message) {
    findings_.push_back({place, Position(place, attribute), std::move(message)});
}

std::u16string TCheckRun::Where(TPlace place) const {
    if (place.File < 0) return u"?";
    const TSourcePosition at = Position(place, {});
    // With an empty message FormatFinding gives only path, line and column, ready to stand inside
    // another message.
    return FormatFinding({sources_[std::size_t(place.File)].Path, at.Line, at.Column, {}});
}

void TCheckRun::LoadFile(const std::u16string& name) {
    // Both counts are taken before loading, to see afterwards whether a document was read at all
    // and whether the engine kept it.
    const std::size_t before = sources_.size();
    const int files = engine_.FileCount();
    // Cleared here as well as in DocumentOpened, because a load that opens no document would
    // otherwise see the value of the file before.
    fileDropped_ = false;
    // Controls is loaded by pointing the engine at the folder, as the program does at start-up.
    if (name.empty())
        engine_.SetSkinFolder(folder_);
    else
        engine_.AddSkinFile(name);
    // A well-formed file without Item elements is not kept, and the engine says nothing about it.
    const bool kept = engine_.FileCount() > files;
    // Reported only if this call added a source, no bad colour explains the loss and the position
    // table has elements. Element 0 is the root, so the finding points there.
    if (!kept && sources_.size() > before && !fileDropped_ && sources_.back().Positions.ElementCount() > 0)
        Add({int(sources_.size()) - 1, 0}, {}, u"no <Item> element under the root: the engine does not keep this file");
}

std::vector<TSkinFinding> TCheckRun::Run(const std::u16string& folder) {
    const std::filesystem::path native(SkinNativePath(folder));
    std::error_code error;
    if (!std::filesystem::is_directory(native, error)) {
        return {{SkinNativePath(folder), 0, 0, u"no such skin folder"}};
    }
    std::vector<std::u16string> names;
    bool hasControls = false;
    // With an error code the constructor does not throw: a folder that cannot be opened for
    // listing gives an empty loop.
    for (const auto& entry : std::filesystem::directory_iterator(native, error)) {
        if (!entry.is_regular_file(error)) continue;
        const std::u16string file = entry.path().filename().u16string();
        // The length test keeps substr in range and drops a file called just ".xml". Letter case
        // does not matter: "Main.XML" is taken as Main.
        if (file.size() <= 4 || !SameText(file.substr(file.size() - 4), u".xml")) continue;
        const std::u16string name = file.substr(0, file.size() - 4);
        // Kept out of the list because it is loaded on its own, ahead of the others.
        if (SameText(name, u"Controls"))
            hasControls = true;
        else
            names.push_back(name);
    }
    // A directory is listed in no fixed order. Sorting makes runs repeatable, which matters
    // because the first definition of an item wins over later ones.
    std::sort(names.begin(), names.end(),
              [](const std::u16string& a, const std::u16string& b) { return CompareText(a, b) < 0; });
    // This does not stop the run: the other files are still loaded and checked.
    if (!hasControls)
        folderFindings_.push_back({SkinNativePath(WideIncludeTrailingBackslash(folder) + u"Controls.xml"), 0, 0,
                                   u"missing: the engine loads Controls.xml at every skin change"});

    folder_ = folder;
    // Has to come before the named files: this call gives the engine its folder, and the others
    // are then added by bare name.
    LoadFile({});
    for (const std::u16string& name : names) LoadFile(name);

    // These are the files the engine kept. Their indexes need not match those of sources_, which
    // also counts failed and dropped files, so places must come from PlaceOf.
    for (int f = 0; f < engine_.FileCount(); ++f) {
        TSkinFile& file = *engine_.Files(f);
        // Inspected here even if no item draws from it, so a broken image is found though nothing
        // uses it.
        if (file.Graphic().IsSet()) Inspect(file.Graphic());
        for (int i = 0; i < file.Items().Count(); ++i) CheckItem(*file.Items().Items(i));
    }

    // File indexes follow reading order, and findings without a file (-1) come before the rest.
    // The sort is stable, so findings at the same position stay in the order they were made.
    std::stable_sort(findings_.begin(), findings_.end(), [](const TFinding& a, const TFinding& b) {
        if (a.Place.File != b.Place.File) return a.Place.File < b.Place.File;
        if (a.At.Line != b.At.Line) return a.At.Line < b.At.Line;
        return a.At.Column < b.At.Column;
    });
    std::vector<TSkinFinding> result = std::move(folderFindings_);
    for (TFinding& finding : findings_) {
        // A finding without a source is reported against the folder itself.
        const std::u16string& path = finding.Place.File >= 0 ? sources_[std::size_t(finding.Place.File)].Path : folder;
        result.push_back({path, finding.At.Line, finding.At.Column, std::move(finding.Message)});
    }
    return result;
}

// --- the model ----------------------------------------------------------------------------------------------------

TSkinItem* TCheckRun::Parent(const TSkinItem& item) {
    // Null both when the item inherits from nothing and when the name is not found;
    // CheckInheritance tells the two apart.
    return item.InheritFrom().empty() ? nullptr : engine_.FindItem(item.InheritFrom());
}

// The item counts as the first link, so SkinForm itself passes for "SkinForm". The set of items
// seen ends the walk when the chain comes back on itself.
bool TCheckRun::InheritsFrom(TSkinItem& item, std::u16string_view name) {
    std::set<const TSkinItem*> seen;
    for (TSkinItem* at = &item; at && seen.insert(at).second; at = Parent(*at)) {
        if (SameText(at->Name(), name)) return true;
    }
    return false;
}

void TCheckRun::CheckItem(TSkinItem& item) {
    CheckInheritance(item);
    if (item.Graphic().IsSet()) Inspect(item.Graphic());
    for (int p = 0; p < item.PartCount(); ++p) {
        TSkinItemPart& part = *item.Parts(p);
        if (part.Graphic().IsSet()) Inspect(part.Graphic());
        for (int s = 0; s < part.StateCount(); ++s) {
            TSkinItemState& state = *part.States(s);
            // Only a state that draws an image through a rectangle has anything to compare with
            // the image size.
            if (state.ShapeType() != sstImage || IsRectEmpty(state.SourceRect())) continue;
            CheckRect(state, u"state", ImageOf(item, &part), state.SourceRect(), &state.Animation());
        }
    }
    for (int s = 0; s < item.Slices().Count(); ++s) {
        TSkinItemSlice& slice = *item.Slices().Items(s);
        // A slice belongs to the item, not to a part, so the search for its image starts at the
        // item, and there are no animation frames to check.
        if (!IsRectEmpty(slice.Rect())) CheckRect(slice, u"slice", ImageOf(item, nullptr), slice.Rect(), nullptr);
    }
    for (const TRequiredItem& rule : required_) {
        // The SkinForm rule extends to items that inherit from it, directly or through others; the
        // other rules go by the item's own name. An item MainForm inheriting from SkinForm must
        // have parts 0 to 6, while one inheriting from ScrollBar is not held to that rule.
        if (SameText(item.Name(), rule.Name) || (SameText(rule.Name, u"SkinForm") && InheritsFrom(item, rule.Name)))
            CheckRequiredParts(item, rule);
    }
    if (InheritsFrom(item, u"SkinForm")) CheckFormParts(item);
}

void TCheckRun::CheckInheritance(TSkinItem& item) {
    if (item.InheritFrom().empty()) return;
    const TPlace place = PlaceOf(item);
    TSkinItem* parent = Parent(item);
    if (!parent) {
        Add(place, u"InheritFrom",
            u"InheritFrom names " + Quoted(item.InheritFrom()) + u", which no file of this skin defines");
        return;
    }
    std::u16string chain = item.Name();
    std::set<const TSkinItem*> seen{&item};
    // Writes the chain down as it follows it. If A inherits from B and B from A, the check of A
    // stops at the second A with "A -> B -> A".
    for (TSkinItem* at = parent; at; at = Parent(*at)) {
        chain += u" -> " + at->Name();
        if (at == &item) {
            Add(place, u"InheritFrom", u"InheritFrom goes round in a circle: " + chain);
            break;
        }
        // Reached when the circle lies further up and does not include this item. No finding is
        // made here, as the items on the circle get their own.
        if (!seen.insert(at).second) break;
    }
    // The parent's image takes over even when the parent names none, so an own image of another
    // name would be lost. Equal names make no difference and are not reported.
    if (item.Graphic().IsSet() && !SameText(item.Graphic().Name(), parent->Graphic().Name())) {
        Add(PlaceOf(item.Graphic()), {},
            u"this Graphic is replaced by that of " + Quoted(parent->Name()) + u" (" +
                (parent->Graphic().IsSet() ? Quoted(parent->Graphic().Name()) : std::u16string(u"none")) +
                u") when the item inherits from it; name the image on the parts instead");
    }
}

void TCheckRun::CheckRequiredParts(TSkinItem& item, const TRequiredItem& rule) {
    TSkinItem* parent = Parent(item);
    for (const TRequiredPart& need : rule.Parts) {
        // Accepts a null owner, so the parent can be asked without a test first. Where the rule
        // needs a state, a part without states counts as absent.
        const auto has = [&need](TSkinItem* owner) {
            const int index = owner ? owner->IndexOfPartId(need.Id) : -1;
            return index >= 0 && (!need.NeedsState || owner->Parts(index)->StateCount() > 0);
        };
        if (has(&item)) continue;
        // Inheritance fills a part the item lacks or leaves empty.
        const int own = item.IndexOfPartId(need.Id);
        // Only the direct parent is asked. An own part that is not empty blocks the parent's, so
        // it is reported even if the parent has a complete one. An item naming itself as parent
        // cannot fill its own gaps.
        if ((own < 0 || item.Parts(own)->IsEmpty()) && parent != &item && has(parent)) continue;
        Add(PlaceOf(item), {},
            u"item " + Quoted(item.Name()) + Format(u" has no part %d", {need.Id}) + u" (" + need.Role + u")" +
                (need.NeedsState ? u" with a state" : u""));
    }
}

void TCheckRun::CheckFormParts(TSkinItem& item) {
    // In the order of part ids 2 to 6, the index being the id less 2: part 6 gives index 4, the
    // close button. The range test below keeps the index within the table.
    static constexpr std::u16string_view kCaptionButtons[] = {u"system-menu icon", u"restore button",
                                                              u"minimise button", u"maximise button", u"close button"};
    // A form takes its own item only when the item's first part has a state once inherited; otherwise it falls
    // back to SkinForm, and none of this item's parts is used.
    if (!SameText(item.Name(), u"SkinForm") && item.PartCount() > 0) {
        // The part listed first, whatever its id.
        const TSkinItemPart& first = *item.Parts(0);
        const TSkinItem* parent = Parent(item);
        // An empty first part stands for the parent's part of the same id. If the parent has none
        // the result is null; if there is no parent the empty part itself is judged. Both lead to
        // the finding.
        const TSkinItemPart* filled = first.IsEmpty() && parent ? parent->PartById(first.Id()) : &first;
        if (!filled || filled->StateCount() == 0)
            Add(PlaceOf(first), {},
                Format(u"part %d comes first in item ", {first.Id()}) + Quoted(item.Name()) +
                    u" and has no state: a form never takes this item (it falls back to SkinForm, and the item's "
                    u"parts are not used); list an empty <Part/> first, which InheritFrom fills with the frame");
    }
    for (int p = 0; p < item.PartCount(); ++p) {
        TSkinItemPart& part = *item.Parts(p);
        // A caption button shows only where its part places it.
        if (part.Id() >= 2 && part.Id() <= 6 && part.Visible() && !part.Position().IsSet())
            Add(PlaceOf(part), {},
                Format(u"part %d (%s) has no Position: the form hides this button (give it a Position, or "
                       u"Visible=\"False\" to hide it on purpose)",
                       {part.Id(), kCaptionButtons[part.Id() - 2]}));
        // Only a named part with states is a conflict; a part without a name points to no control
        // and is left alone.
        if (part.Id() >= 7 && !part.Name().empty() && part.StateCount() > 0)
            Add(PlaceOf(part), {},
                Format(u"part %d names the control ", {part.Id()}) + Quoted(part.Name()) +
                    u" but has states: a form places its controls only by parts without states");
    }
}

TSkinImageRef* TCheckRun::ImageOf(TSkinItem& item, TSkinItemPart* part) {
    if (part && part->Graphic().IsSet()) return &part->Graphic();
    TSkinItem* parent = Parent(item);
    // With a parent, the item's own image is not a fallback: if the parent names none, the search
    // goes straight on to the file.
    TSkinImageRef* own = parent ? &parent->Graphic() : &item.Graphic();
    if (own->IsSet()) return own;
    // This is the file of the item itself, not that of its parent.
    if (item.File() && item.File()->Graphic().IsSet()) return &item.File()->Graphic();
    return nullptr;
}

const TImageInspection* TCheckRun::Inspect(TSkinImageRef& ref) {
    // Remembered by reference, not by path: two references to one missing file give two findings,
    // while a reference used by many states gives one.
    if (const auto done = inspected_.find(&ref); done != inspected_.end()) return &done->second;
    // The reader turns name and type into path and loader, so the checker looks at the file the
    // reader would choose.
    const TSkinImageFile file =
        engine_.Reader().ImageFile(ref.Name(), ref.ImageType(), TSkinImageKind::sikBitmap, ref.BaseFolder());
    const TImageInspection inspection = InspectImage(SkinNativePath(file.Path), file.Loader);
    const std::u16string name = u"image " + Quoted(ref.Name());
    const TPlace place = PlaceOf(ref);
    switch (inspection.Status) {
        case TImageStatus::isFine:
            break;
        case TImageStatus::isMissing:
            Add(place, u"Name", name + u" not found (looked for " + SkinNativePath(file.Path) + u")");
            break;
        case TImageStatus::isUnknownFormat:
            Add(place, u"Name", name + u" is not an image file the program reads");
            break;
        case TImageStatus::isDamaged:
            Add(place, u"Name", name + u" is damaged: its headers are cut short or do not add up");
            break;
        case TImageStatus::isTooLarge:
            // The figures are plain text, not taken from the limit constants, so a change of the
            // limits has to be repeated here.
            Add(place, u"Name",
                name +
                    u" is over the image limits (16384 pixels a side, 16 Mi pixels, 128 MiB): the engine refuses "
                    u"it");
            break;
        case TImageStatus::isNotABitmap: {
            std::u16string message = name +
                                     u" is read as a Windows bitmap (its name has no extension or its Type "
                                     u"is bmp) but holds " +
                                     std::u16string(WordsOf(inspection.Kind).Name);
            const std::u16string_view type = WordsOf(inspection.Kind).Type;
            if (!type.empty()) message += u"; give Type=" + Quoted(type);
            // Points at the attribute that decided on the bitmap loader: Type if it is written,
            // otherwise Name with its extension.
            Add(place, ref.ImageType().empty() ? u"Name" : u"Type", message);
            break;
        }
        case TImageStatus::isUndecodable:
            Add(place, u"Name", name + u" cannot be decoded");
            break;
    }
    return &inspected_.emplace(&ref, inspection).first->second;
}

void TCheckRun::CheckRect(const TObject& owner, std::u16string_view what, TSkinImageRef* image, const TRect& rect,
                          const TSkinAnimation* animation) {
    const TPlace place = PlaceOf(owner);
    if (!image) {
        Add(place, {},
            u"the " + std::u16string(what) +
                u" has an image rectangle but no image is named for it (a Graphic of its Part, Item or file)");
        return;
    }
    // Reports any trouble with the image itself, at the image reference, so the rectangle is
    // measured only against an image that is fine.
    const TImageInspection* inspection = Inspect(*image);
    // Without a width from the headers there is no size to measure against.
    if (inspection->Status != TImageStatus::isFine || inspection->Width <= 0) return;
    const std::u16string size = Format(u"%d x %d", {inspection->Width, inspection->Height});
    // A rectangle already outside ends the check, so its animation frames add no second finding.
    if (!Inside(rect, inspection->Width, inspection->Height)) {
        Add(place, {},
            u"rectangle " + RectText(rect) + u" reaches outside image " + Quoted(image->Name()) + u" (" + size +
                u"): the " + std::u16string(what) + u" draws nothing");
        return;
    }
    if (!animation || animation->FrameCount() <= 1) return;
    // Frames count from 0 in the engine and from 1 in the message: of 8 frames the last is 7,
    // shown as "frame 8 of 8". It is the only frame tested.
    const int last = animation->FrameCount() - 1;
    const TRect frame = animation->FrameRect(last, rect);
    if (!Inside(frame, inspection->Width, inspection->Height))
        Add(place, {},
            Format(u"animation frame %d of %d ", {last + 1, animation->FrameCount()}) + RectText(frame) +
                u" reaches outside image " + Quoted(image->Name()) + u" (" + size + u")");
}

}  // namespace

// The role is the text shown in brackets when a part is missing. The false on the system-menu icon
// waives the need for a state. Ids 2 to 6 of SkinForm have to agree with the button names in
// CheckFormParts.
std::vector<TRequiredItem> StandardRequiredItems() {
    return {
        {u"SkinForm",
         {{0, u"window frame"},
          {1, u"caption text"},
          {2, u"system-menu icon", false},
          {3, u"restore button"},
          {4, u"minimise button"},
          {5, u"maximise button"},
          {6, u"close button"}}},
        {u"ScrollBar",
         {{0, u"left arrow button"},
          {1, u"horizontal thumb"},
          {2, u"right arrow button"},
          {3, u"horizontal track"},
          {4, u"left arrow glyph"},
          {5, u"right arrow glyph"},
          {6, u"horizontal thumb grip"},
          {7, u"up arrow button"},
          {8, u"vertical thumb"},
          {9, u"down arrow button"},
          {10, u"vertical track"},
          {11, u"up arrow glyph"},
          {12, u"down arrow glyph"},
          {13, u"vertical thumb grip"}}},
        {u"SizeGrid", {{0, u"grip background"}, {1, u"sizing glyph"}}},
    };
}

// Each call makes its own run with a new engine, so one folder leaves nothing behind for the next.
// The findings are returned by value and outlive the run.
std::vector<TSkinFinding> TSkinChecker::Check(const std::u16string& folder) const {
    return TCheckRun(required_).Run(folder);
}

std::u16string FormatFinding(const TSkinFinding& finding) {
    std::u16string text = finding.File;
    if (finding.Line > 0) text += Format(u":%d:%d", {finding.Line, finding.Column});
    if (!finding.Message.empty()) text += u": " + finding.Message;
    return text;
}

}  // namespace lx::skincheck
