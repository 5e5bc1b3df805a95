/*
 * Implements the node tree: counted nodes, the child and attribute lists inside them, and the
 * binding layer that shows children through registered classes. A node owns its children, while
 * the way back is the plain pointer parent_, which the list and node operations have to keep in
 * step. Kids, Attrs and KidItems are the entrances to the lists: they send a collection view to
 * its master and rebuild a list marked dirty, whereas ChildItems and AttributeItems read the raw
 * lists. Tree walks use explicit stacks, so deep trees do not exhaust the call stack.
 */
#include "xml/XmlNode.h"

#include <algorithm>
#include <unordered_set>

#include "foundation/Format.h"
#include "foundation/Text.h"
#include "rtl/Errors.h"
#include "xml/XmlDocument.h"

namespace lx {

namespace {

// NodeName returns a reference, so the fixed names need objects that outlive the call.
const std::u16string kTextName = u"#text";
const std::u16string kCDataName = u"#cdata-section";
const std::u16string kCommentName = u"#comment";
const std::u16string kDocumentName = u"#document";
const std::u16string kDocTypeName = u"#doctype";
const std::u16string kFragmentName = u"#document-fragment";
const std::u16string kNoName;
// Stands in for the list of a node that has none, so that reading a leaf does not allocate a list.
const TXMLNodeVector kNoItems;

bool IsXmlSpace(char16_t c) noexcept {
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r';
}

// Cuts only the four XML white-space characters at both ends; other Unicode spaces stay. A text
// made of nothing else becomes empty.
std::u16string TrimXmlSpace(std::u16string_view text) {
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && IsXmlSpace(text[begin])) ++begin;
    while (end > begin && IsXmlSpace(text[end - 1])) --end;
    return std::u16string(text.substr(begin, end - begin));
}

// Every CR LF pair and every lone CR become LF.
std::u16string NormalizeLineBreaks(std::u16string_view text) {
    // Text without a CR is copied as it is, which spares the loop.
    if (text.find(u'\r') == std::u16string_view::npos) return std::u16string(text);
    std::u16string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == u'\r') {
            out.push_back(u'\n');
            // Skipping the LF of a pair keeps it from becoming a second line break: a CR LF b CR c
            // becomes a LF b LF c.
            if (i + 1 < text.size() && text[i + 1] == u'\n') ++i;
        } else {
            out.push_back(text[i]);
        }
    }
    return out;
}

// Used by NewNode when there is no document to ask. Kinds outside the list, such as a document,
// have no class here and give null.
TXMLNodeClass DefaultClassOf(TXMLNodeType kind) noexcept {
    switch (kind) {
        case ntElement:
            return &NewXMLNode<TXMLElement>;
        case ntAttribute:
            return &NewXMLNode<TXMLAttr>;
        case ntText:
            return &NewXMLNode<TXMLText>;
        case ntCDATASection:
            return &NewXMLNode<TXMLCDATASection>;
        case ntProcessingInstruction:
            return &NewXMLNode<TXMLProcessingInstruction>;
        case ntComment:
            return &NewXMLNode<TXMLComment>;
        case ntDocumentType:
            return &NewXMLNode<TXMLDocumentType>;
        case ntDocumentFragment:
            return &NewXMLNode<TXMLDocumentFragment>;
        default:
            return nullptr;
    }
}

[[noreturn]] void NotImplemented(const char16_t* what) {
    throw EAssertionFailed(std::u16string(u"NYI - ") + what);
}

}  // namespace

std::u16string_view NodeTypeName(int nodeType) noexcept {
    static constexpr std::u16string_view kNames[] = {u"",
                                                     u"ELEMENT",
                                                     u"ATTRIBUTE",
                                                     u"TEXT",
                                                     u"CDATA_SECTION",
                                                     u"ENTITY_REFERENCE",
                                                     u"ENTITY_NODE",
                                                     u"PROCESSING_INSTRUCTION",
                                                     u"COMMENT",
                                                     u"DOCUMENT",
                                                     u"DOCUMENT_TYPE",
                                                     u"DOCUMENT_FRAGMENT",
                                                     u"NOTATION"};
    // The type is the index into the table, so 2 gives ATTRIBUTE. The test keeps 0, 13 and
    // negative values from reading a wrong or missing entry.
    if (nodeType < 1 || nodeType > 12) return u"";
    return kNames[nodeType];
}

// Frees nodes whose last reference went. Freeing a node releases its children, whose freeing would recurse as deep
// as the tree; instead, the references a dying node held wait in a stack that the outermost call works off. A
// waiting child is not touched until its turn, and the first child's turn comes first, so a parsed tree is freed
// in the order its nodes lie in memory.
//
// The stack lives in the outermost call's frame and the thread only keeps a plain pointer to it: a thread_local
// object with a destructor is gone before static objects are destroyed at exit, and a document held by one of
// them (a singleton's) would then be freed through a dead stack.
class XmlNodeDestroyer {
public:
    // Expects a node whose count has just reached zero. Within a running drain it only queues the
    // node; the outermost call deletes it and then works off what its destructor queued.
    static void Destroy(const TXMLNode* node) noexcept {
        if (Stack* stack = Current()) {
            ++node->refs_;  // released again when its turn comes
            stack->push_back({node, nullptr});
            return;
        }
        Stack stack;
        // The pointer must be set before the delete, because the node's destructor looks for the
        // active stack in ReleaseItems.
        Current() = &stack;
        delete node;
        Drain(stack);
    }

    // Releases the references of a dying node's list, unlinking each child that still names it as parent.
    static void ReleaseItems(TXMLNodeVector& items, const TXMLNode* parent) noexcept {
        Stack* active = Current();
        Stack stack;
        Stack& target = active ? *active : stack;
        // Detach hands over the reference without releasing it, so the entry now carries the
        // count. Pushing from the back puts the first child on top.
        for (auto it = items.rbegin(); it != items.rend(); ++it) target.push_back({it->Detach(), parent});
        if (!active) {
            // Without a running drain, this call becomes the outermost one, and nodes that die
            // meanwhile join its stack.
            Current() = &stack;
            Drain(stack);
        }
    }

private:
    struct Entry {
        const TXMLNode* node;
        const TXMLNode* formerParent;  // compared only: it may be freed already
    };
    using Stack = std::vector<Entry>;

    // Returns the thread's pointer by reference, so that callers can also set it. Null means that
    // no drain is running on this thread.
    static Stack*& Current() noexcept {
        thread_local Stack* current = nullptr;
        return current;
    }

    static void Drain(Stack& stack) noexcept {
        while (!stack.empty()) {
            // The entry is copied and popped first, since the delete below may push more entries
            // and move the storage.
            const Entry entry = stack.back();
            stack.pop_back();
            TXMLNode* node = const_cast<TXMLNode*>(entry.node);
            // Done before the count drops, because the node may be gone afterwards. A child that
            // others still hold is left with no parent instead of a pointer to a freed one.
            if (entry.formerParent && node->parent_ == entry.formerParent) node->parent_ = nullptr;
            if (--node->refs_ == 0) delete node;
        }
        // Cleared last, as the stack lives in the caller's frame and must not be found once that
        // call returns.
        Current() = nullptr;
    }
};

// Extra state that a node gets only when it needs it. A node with sourceNode is a wrapper and
// passes name, type and value through to that node; one with master is a collection view and uses
// the master's lists.
struct TXMLNode::Binding {
    IXMLNode sourceNode;                       // the wrapped node (owning)
    std::vector<TNodeClassInfo> childClasses;  // the binding registry
    TXMLNode* master = nullptr;                // for a collection view (non-owning)
    std::vector<TXMLNode*> views;              // collection views of this node (non-owning)
    TXMLNode* madeBy = nullptr;                // the node whose child-list rebuild made this wrapper
    // Makes the next Kids, Attrs or KidItems call run RebuildChildList before it answers.
    bool childListDirty = false;
    std::u16string itemInterface;
    std::u16string itemTag;
};

// ---------------------------------------------------------------------------------------------------------------
// Lists

TXMLCustomList::~TXMLCustomList() = default;

void XmlListDeleter::operator()(TXMLCustomList* list) const noexcept {
    delete list;
}

// A list embedded in a node has no life of its own: references to it count on the node, so holding
// ChildNodes keeps the whole node alive. A standalone list counts for itself.
void TXMLCustomList::AddRef() const noexcept {
    if (embedded_) {
        ownerNode_->AddRef();
    } else {
        ++refs_;
    }
}

void TXMLCustomList::Release() const noexcept {
    if (embedded_) {
        ownerNode_->Release();
    } else if (--refs_ == 0) {
        delete this;
    }
}

// limit is the highest index allowed: Item passes Count() - 1 and Insert passes Count(). For an
// empty list the first is -1, so no index gets through.
void TXMLCustomList::CheckIndex(int index, int limit) const {
    if (index < 0 || index > limit) RaiseListError(SListIndexError, index);
}

// Nodes own their children, so a cycle would keep itself alive forever. Standalone lists are not
// part of a tree and may hold any node.
void TXMLCustomList::CheckNoCycle(const TXMLNode* node) const {
    if (embedded_ && node && node->Contains(ownerNode_)) {
        throw EXMLException(kDomHierarchyRequestErr, u"A node cannot be placed below itself.");
    }
}

IXMLNode TXMLCustomList::Item(int index) const {
    CheckIndex(index, Count() - 1);
    return items_[static_cast<std::size_t>(index)];
}

// The strict form of FindNode: a missing name raises an error instead of giving an empty
// reference.
IXMLNode TXMLCustomList::Node(std::u16string_view name) const {
    IXMLNode found = FindNode(name);
    if (!found) throw EXMLException(kDomNotFoundErr, Format(u"Node \"%s\" not found", {name}));
    return found;
}

// Changes only the list. Unlike AppendChild it neither takes the node out of its old place nor
// sets parent_. A null node gives -1.
int TXMLCustomList::Add(const IXMLNode& node) {
    if (!node) return -1;
    CheckNoCycle(node.get());
    items_.push_back(node);
    return Count() - 1;
}

int TXMLCustomList::IndexOf(const TXMLNode* node) const noexcept {
    for (std::size_t i = 0; i < items_.size(); ++i) {
        if (items_[i].get() == node) return static_cast<int>(i);
    }
    return -1;
}

void TXMLCustomList::Insert(int index, const IXMLNode& node) {
    // The index is checked before the node, so a bad index raises an error even with a null node.
    // An index equal to Count() appends.
    CheckIndex(index, Count());
    if (!node) return;
    CheckNoCycle(node.get());
    items_.insert(items_.begin() + index, node);
}

int TXMLCustomList::Remove(const IXMLNode& node) {
    const int index = IndexOf(node.get());
    if (index >= 0) Delete(index);
    return index;
}

void TXMLCustomList::Delete(int index) {
    CheckIndex(index, Count() - 1);
    // The reference is moved out first, so the node is still alive for the parent test below and
    // goes only after the list is in order again.
    IXMLNode removed = std::move(items_[static_cast<std::size_t>(index)]);
    items_.erase(items_.begin() + index);
    if (embedded_ && removed->parent_ == ownerNode_) removed->parent_ = nullptr;
}

void TXMLCustomList::Clear() {
    TXMLNodeVector removed;
    // The swap empties the list before the nodes are released, so code that runs while they go
    // sees an empty list.
    removed.swap(items_);
    if (embedded_) {
        for (const auto& node : removed) {
            if (node->parent_ == ownerNode_) node->parent_ = nullptr;
        }
    }
}

IXMLNode TXMLCustomList::FindNode(std::u16string_view name) const {
    const int index = IndexOfName(name);
    return index < 0 ? IXMLNode() : items_[static_cast<std::size_t>(index)];
}

// The first match wins when several nodes share a name; -1 means that there is none.
int TXMLCustomList::IndexOfName(std::u16string_view name) const noexcept {
    for (std::size_t i = 0; i < items_.size(); ++i) {
        if (SameText(items_[i]->NodeName(), name)) return static_cast<int>(i);
    }
    return -1;
}

int TXMLCustomList::RemoveByName(std::u16string_view name) {
    const int index = IndexOfName(name);
    if (index >= 0) Delete(index);
    return index;
}

IXMLNodeEnumerator TXMLCustomList::GetEnumerator() const {
    return IXMLNodeEnumerator(new TXMLNodeListEnumerator(this));
}

IXMLNodeList TXMLNodeList::Create() {
    return IXMLNodeList(new TXMLNodeList(nullptr, false));
}

int TXMLNodeList::AddNode(const IXMLNode& node, IXMLNode* added) {
    const int index = Add(node);
    if (added) *added = node;
    return index;
}

IXMLNode TXMLNodeList::NextNode() {
    // At the end the cursor stays where it is, so further calls keep returning an empty reference.
    if (cursor_ < 0 || cursor_ >= Count()) return {};
    return Items()[static_cast<std::size_t>(cursor_++)];
}

IXMLNamedNodeMap TXMLNamedNodeMap::Create() {
    return IXMLNamedNodeMap(new TXMLNamedNodeMap(nullptr, false));
}

IXMLNode TXMLNamedNodeMap::SetNamedItem(const IXMLNode& node) {
    if (!node) return {};
    // node may refer to a slot of this very list or be the last reference, so a copy holds it
    // while the list changes.
    IXMLNode keep = node;
    CheckNoCycle(keep.get());
    const int index = IndexOfName(keep->NodeName());
    IXMLNode replaced;
    if (index >= 0) {
        replaced = items_[static_cast<std::size_t>(index)];
        // The same node is already in place, so nothing was replaced and the result is empty.
        if (replaced == keep) return {};
        items_[static_cast<std::size_t>(index)] = keep;
        if (embedded_ && replaced->parent_ == ownerNode_) replaced->parent_ = nullptr;
    } else {
        items_.push_back(keep);
    }
    if (embedded_) {
        // The node may still be a child somewhere, so it leaves that child list before this map's
        // owner becomes its parent. A standalone map leaves parents alone.
        TXMLNode::DetachFromParent(keep.get());
        keep->parent_ = ownerNode_;
    }
    return replaced;
}

IXMLNode TXMLNamedNodeMap::RemoveNamedItem(std::u16string_view name) {
    const int index = IndexOfName(name);
    if (index < 0) return {};
    // This reference keeps the node alive past Delete, so that it can be returned.
    IXMLNode removed = items_[static_cast<std::size_t>(index)];
    Delete(index);
    return removed;
}

TXMLNodeListEnumerator::~TXMLNodeListEnumerator() {
    // The enumerator holds a reference to the list, so the list, and for an embedded one its node,
    // lives at least as long as the enumerator.
    list_->Release();
}

void TXMLNodeListEnumerator::Release() const noexcept {
    if (--refs_ == 0) delete this;
}

IXMLNode TXMLNodeListEnumerator::Current() const {
    return list_->Item(index_);
}

bool TXMLNodeListEnumerator::MoveNext() noexcept {
    // The index stops at Count(), so calls after the end keep answering false. The count is read
    // afresh on each call, and Current raises an error once the index is past the end.
    if (index_ < list_->Count()) ++index_;
    return index_ < list_->Count();
}

// ---------------------------------------------------------------------------------------------------------------
// Nodes

TXMLNode::TXMLNode(TXMLNodeType kind) noexcept : kind_(kind) {
}

TXMLNode::~TXMLNode() {
    // Attributes come first: they lie before the children in a parsed tree.
    if (childList_) XmlNodeDestroyer::ReleaseItems(childList_->items_, this);
    if (attributeMap_) XmlNodeDestroyer::ReleaseItems(attributeMap_->items_, this);
    if (binding_) {
        // Views and masters know each other by plain pointers, so whichever goes first has to
        // remove itself from the other side. A view whose master is gone falls back to its own
        // lists.
        for (TXMLNode* view : binding_->views) view->binding_->master = nullptr;
        if (TXMLNode* master = binding_->master) {
            auto& views = master->binding_->views;
            views.erase(std::remove(views.begin(), views.end(), this), views.end());
        }
    }
}

void TXMLNode::Release() const noexcept {
    if (--refs_ == 0) XmlNodeDestroyer::Destroy(this);
}

TXMLNode::Binding& TXMLNode::EnsureBinding() {
    if (!binding_) binding_ = std::make_unique<Binding>();
    return *binding_;
}

void TXMLNode::MarkChildListDirty() noexcept {
    // Without registered classes there is nothing to wrap, and a rebuild would be wasted.
    if (binding_ && !binding_->childClasses.empty()) binding_->childListDirty = true;
}

TXMLNode* TXMLNode::Master() const noexcept {
    return binding_ ? binding_->master : nullptr;
}

std::u16string_view TXMLNode::ItemInterface() const noexcept {
    return binding_ ? std::u16string_view(binding_->itemInterface) : std::u16string_view();
}

std::u16string_view TXMLNode::ItemTag() const noexcept {
    return binding_ ? std::u16string_view(binding_->itemTag) : std::u16string_view();
}

// May rebuild the list, which replaces its contents. Iterators and references to elements taken
// earlier must not be used after another call that could find the list dirty.
TXMLNodeList& TXMLNode::Kids() {
    if (binding_) {
        if (binding_->master) return binding_->master->Kids();
        if (binding_->childListDirty) RebuildChildList();
    }
    return OwnChildList();
}

TXMLNamedNodeMap& TXMLNode::Attrs() {
    if (binding_) {
        if (binding_->master) return binding_->master->Attrs();
        // The same rebuild also makes the attribute wrappers, so one mark serves both lists.
        if (binding_->childListDirty) RebuildChildList();
    }
    return OwnAttributeMap();
}

// Answers like Kids but does not create a list for a node without children, which suits pure
// reads.
const TXMLNodeVector& TXMLNode::KidItems() {
    if (binding_) {
        if (binding_->master) return binding_->master->KidItems();
        if (binding_->childListDirty) RebuildChildList();
    }
    return ChildItems();
}

// The raw list: it neither follows the master nor rebuilds, so it is usable in const methods and
// never changes the tree.
const TXMLNodeVector& TXMLNode::ChildItems() const noexcept {
    return childList_ ? childList_->items_ : kNoItems;
}

const TXMLNodeVector& TXMLNode::AttributeItems() const noexcept {
    return attributeMap_ ? attributeMap_->items_ : kNoItems;
}

TXMLNodeList& TXMLNode::OwnChildList() {
    // The list is created on first use and marked as embedded, with this node as its owner.
    if (!childList_) childList_.reset(new TXMLNodeList(this, true));
    return *childList_;
}

TXMLNamedNodeMap& TXMLNode::OwnAttributeMap() {
    if (!attributeMap_) attributeMap_.reset(new TXMLNamedNodeMap(this, true));
    return *attributeMap_;
}

IXMLNamedNodeMap TXMLNode::Attributes() {
    // The reference counts on the node that owns the map, which for a view is the master.
    return IXMLNamedNodeMap(&Attrs());
}

IXMLNodeList TXMLNode::ChildNodes() {
    return IXMLNodeList(&Kids());
}

IXMLNode TXMLNode::FirstChild() {
    const auto& items = KidItems();
    return items.empty() ? IXMLNode() : items.front();
}

IXMLNode TXMLNode::LastChild() {
    const auto& items = KidItems();
    return items.empty() ? IXMLNode() : items.back();
}

IXMLNode TXMLNode::SiblingAt(int delta) {
    if (!parent_) return {};
    const auto& items = parent_->KidItems();
    // indexHint_ is the last known position and may be stale, so it counts only if this node
    // really stands there. Otherwise a linear search finds the position and stores it.
    std::size_t index = indexHint_;
    if (index >= items.size() || items[index].get() != this) {
        const int found = parent_->Kids().IndexOf(this);
        // An attribute has a parent but is not among its children, so it ends here without a
        // sibling.
        if (found < 0) return {};
        index = static_cast<std::size_t>(found);
        indexHint_ = static_cast<std::uint32_t>(found);
    }
    // Unsigned arithmetic makes the step work both ways: index 3 with delta -1 gives 2, as the sum
    // wraps around.
    const std::size_t target = index + static_cast<std::size_t>(delta);
    if (target >= items.size()) return {};  // also catches index 0 with delta -1 (wraps around)
    // Giving the neighbour its position spares it the search, so a walk along the siblings takes
    // constant time per step while the list stays unchanged.
    items[target]->indexHint_ = static_cast<std::uint32_t>(target);
    return items[target];
}

IXMLNode TXMLNode::NextSibling() {
    return SiblingAt(1);
}

IXMLNode TXMLNode::PreviousSibling() {
    return SiblingAt(-1);
}

const std::u16string& TXMLNode::NodeName() const noexcept {
    // A wrapper answers with the name of the node it wraps, so lookups by tag name treat both
    // alike.
    if (binding_ && binding_->sourceNode) return binding_->sourceNode->NodeName();
    switch (kind_) {
        case ntText:
            return kTextName;
        case ntCDATASection:
            return kCDataName;
        case ntComment:
            return kCommentName;
        case ntDocument:
            return kDocumentName;
        case ntDocumentType:
            return kDocTypeName;
        case ntDocumentFragment:
            return kFragmentName;
        default:
            return name_ ? name_->Text() : kNoName;
    }
}

TXMLNodeType TXMLNode::NodeType() const noexcept {
    if (binding_ && binding_->sourceNode) return binding_->sourceNode->NodeType();
    return kind_;
}

std::u16string TXMLNode::NodeValue() const {
    if (binding_ && binding_->sourceNode) return binding_->sourceNode->NodeValue();
    switch (kind_) {
        case ntElement: {
            // A const method cannot rebuild, so the raw list is read. That does no harm, since a
            // wrapper reports the same type as its node.
            const TXMLNodeVector& kids = binding_ && binding_->master ? binding_->master->ChildItems() : ChildItems();
            std::u16string value;
            for (const auto& child : kids) {
                const TXMLNodeType type = child->NodeType();
                // Only direct children count, and child elements and comments are left out: for
                // <a>x<b>y</b>z</a> the value of a is xz. Processing instructions do contribute
                // their data.
                if (type != ntElement && type != ntComment) value += child->NodeValue();
            }
            return value;
        }
        case ntDocument:
        case ntDocumentFragment:
            return {};
        default:
            return std::u16string(value_.View());
    }
}

void TXMLNode::SetNodeValue(std::u16string_view value) {
    if (binding_ && binding_->sourceNode) {
        binding_->sourceNode->SetNodeValue(value);
        return;
    }
    switch (kind_) {
        case ntElement: {
            auto& items = Kids().items_;
            // An element takes a value only if it is empty or has a single text or CDATA child.
            // For <a><b/></a> this throws instead of dropping b.
            if (!items.empty() && !IsTextElement()) {
                throw EXMLException(kDomNoModificationAllowedErr, kXmlErrBadNodeType, {NodeTypeName(ntElement)});
            }
            if (items.size() == 1) {
                // The existing child is kept and given the new text, so references to it stay
                // valid and a CDATA section remains one.
                items.front()->SetNodeValue(value);
            } else {
                IXMLNode text = NewNode(OwnerDoc(), ntText, {});
                text->SetNodeValue(value);
                AppendNewChild(text);
            }
            break;
        }
        case ntText:
        case ntComment:
        case ntDocumentType:
            value_.Assign(NormalizeLineBreaks(value));
            break;
        case ntCDATASection:
            // This sequence would end the section early when written out, so it is refused before
            // anything changes. Line breaks are kept as given.
            if (value.find(u"]]>") != std::u16string_view::npos) {
                throw EXMLException(kDomInvalidCharacterErr, kXmlErrCDataEnd, {});
            }
            value_.Assign(value);
            break;
        case ntDocument:
        case ntDocumentFragment:
            // These kinds have no value, and ignoring the call lets CloneShallow set values
            // without a special case for them.
            break;
        default:
            value_.Assign(value);
            break;
    }
}

void TXMLNode::SetValueDirect(std::u16string_view value) {
    // Stores the text with no checks, no line-break changes and no forwarding to a wrapped node.
    value_.Assign(value);
}

IXMLDocument TXMLNode::OwnerDocument() const noexcept {
    // A document has no owner, although its own anchor points back at it.
    if (kind_ == ntDocument) return {};
    return IXMLDocument(OwnerDoc());
}

IXMLNode TXMLNode::ParentNode() const noexcept {
    // A view is not in the tree itself, so its parent is that of its master.
    if (binding_ && binding_->master) return binding_->master->ParentNode();
    return IXMLNode(parent_);
}

// True for the node itself as well as for its descendants, attributes and wrapped nodes, which is
// what the cycle checks need. It reads raw lists, so checking does not trigger a rebuild.
bool TXMLNode::Contains(const TXMLNode* node) const {
    if (node == this) return true;
    if (!node) return false;
    // Depth-first over everything this node owns; shared nodes are visited once.
    std::vector<const TXMLNode*> stack{this};
    std::unordered_set<const TXMLNode*> seen;
    while (!stack.empty()) {
        const TXMLNode* current = stack.back();
        stack.pop_back();
        const auto visit = [&](const TXMLNode* n) {
            if (n == node) return true;
            // Leaves are compared but neither stacked nor remembered, which keeps the set small.
            const bool owns = !n->ChildItems().empty() || !n->AttributeItems().empty() || n->binding_;
            if (owns && seen.insert(n).second) stack.push_back(n);
            return false;
        };
        for (const auto& child : current->ChildItems()) {
            if (visit(child.get())) return true;
        }
        for (const auto& attr : current->AttributeItems()) {
            if (visit(attr.get())) return true;
        }
        if (current->binding_ && current->binding_->sourceNode) {
            if (visit(current->binding_->sourceNode.get())) return true;
        }
    }
    return false;
}

// The caller must hold its own reference to the node: the one from the list is released at the end
// of the inner block, and parent_ is written after that.
void TXMLNode::DetachFromParent(TXMLNode* node) {
    TXMLNode* parent = node->parent_;
    // On this early return parent_ keeps its old value; the callers here set it anew right
    // afterwards.
    if (!parent || !parent->childList_) return;
    auto& items = parent->childList_->items_;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (items[i].get() == node) {
            IXMLNode keep = std::move(items[i]);
            items.erase(items.begin() + static_cast<std::ptrdiff_t>(i));
            break;
        }
    }
    node->parent_ = nullptr;
}

void TXMLNode::CheckInsert(const TXMLNode* newChild) const {
    if (!newChild) throw EXMLException(kDomNotFoundErr, u"Invalid node");
    // Contains also answers true for the node itself, so a node cannot become its own child
    // either.
    if (newChild->Contains(this)) {
        throw EXMLException(kDomHierarchyRequestErr, u"A node cannot be placed below itself.");
    }
}

// Appends without checks. The child must not be null, must not have another parent and must not
// contain this node, which holds for nodes just created and after the steps of AppendChild.
void TXMLNode::AppendNewChild(const IXMLNode& child) {
    auto& items = Kids().items_;
    child->indexHint_ = static_cast<std::uint32_t>(items.size());
    items.push_back(child);
    child->parent_ = this;
}

IXMLNode TXMLNode::InsertBefore(const IXMLNode& newChild, const IXMLNode& refChild) {
    if (!refChild) {
        AppendChild(newChild);
        return newChild;
    }
    // The copy keeps the node alive when detaching it drops the reference of its old parent.
    IXMLNode keep = newChild;
    // Tested before anything is changed, so a wrong refChild leaves both trees as they were.
    if (Kids().IndexOf(refChild.get()) < 0) throw EXMLException(kDomNotFoundErr, u"Invalid RefChild");
    if (keep == refChild) return keep;
    CheckInsert(keep.get());
    DetachFromParent(keep.get());
    auto& items = Kids().items_;
    // Looked up again because detaching may have shifted the list. Moving a before c in [a, b, c]
    // finds c at 1 instead of 2 and gives [b, a, c].
    const int index = Kids().IndexOf(refChild.get());
    items.insert(items.begin() + index, keep);
    keep->parent_ = this;
    keep->indexHint_ = static_cast<std::uint32_t>(index);
    return keep;
}

int TXMLNode::ReplaceChild(const IXMLNode& newChild, const IXMLNode& oldChild, IXMLNode* old) {
    IXMLNode keepNew = newChild;
    IXMLNode keepOld = oldChild;
    // An oldChild that is not in the list gives -1 with nothing changed, where InsertBefore
    // throws.
    if (Kids().IndexOf(keepOld.get()) < 0) return -1;
    if (keepNew != keepOld) {
        CheckInsert(keepNew.get());
        DetachFromParent(keepNew.get());
        // The new node may have stood earlier in the same list: replacing c with a in [a, b, c]
        // leaves [b, c] after the detach, so c is at 1 and the result is [b, a].
        const int index = Kids().IndexOf(keepOld.get());
        Kids().items_[static_cast<std::size_t>(index)] = keepNew;
        keepNew->parent_ = this;
        keepNew->indexHint_ = static_cast<std::uint32_t>(index);
        if (keepOld->parent_ == this) keepOld->parent_ = nullptr;
    }
    if (old) *old = keepOld;
    return Kids().IndexOf(keepNew.get());
}

int TXMLNode::RemoveChild(const IXMLNode& oldChild, IXMLNode* removed) {
    IXMLNode keep = oldChild;
    const int index = Kids().IndexOf(keep.get());
    if (index < 0) return -1;
    Kids().Delete(index);
    // Delete clears parent_ when it names the owner of the list. Through a view that owner is the
    // master, while nodes appended through the view name the view as parent.
    if (keep->parent_ == this) keep->parent_ = nullptr;
    if (removed) *removed = keep;
    return index;
}

int TXMLNode::AppendChild(const IXMLNode& newChild, IXMLNode* added) {
    IXMLNode keep = newChild;
    // Attributes belong into the attribute map, not among an element's children. A null node skips
    // this test and is refused by CheckInsert.
    if (keep && NodeType() == ntElement && keep->NodeType() == ntAttribute) {
        throw EXMLException(kDomHierarchyRequestErr, kXmlErrBadNodeType, {NodeTypeName(ntAttribute)});
    }
    CheckInsert(keep.get());
    // A node that already has a place is moved and not copied: appending a to [a, b] gives [b, a]
    // and returns 1.
    DetachFromParent(keep.get());
    AppendNewChild(keep);
    if (added) *added = keep;
    return Kids().Count() - 1;
}

bool TXMLNode::HasChildNodes() {
    return !KidItems().empty();
}

bool TXMLNode::IsTextElement() {
    if (NodeType() != ntElement) return false;
    // Exactly one child, and it must be text or CDATA. An empty element does not qualify, which is
    // why SetNodeValue tests for that separately.
    const auto& items = KidItems();
    if (items.size() != 1) return false;
    const TXMLNodeType type = items.front()->NodeType();
    return type == ntText || type == ntCDATASection;
}

IXMLNode TXMLNode::NewNode(TXMLDocument* document, TXMLNodeType kind, std::u16string_view name) {
    // With a document, its replaceable classes decide; without one, the built-in classes do. Kinds
    // without a class give an empty reference, which callers have to expect.
    const TXMLNodeClass nodeClass = document ? document->ClassOf(kind) : DefaultClassOf(kind);
    if (!nodeClass) return {};
    IXMLNode node(nodeClass());
    // Sharing the anchor instead of a pointer to the document lets the node outlive the document.
    if (document) node->owner_ = document->owner_;
    if (!name.empty()) node->name_ = XmlName::Make(name);
    return node;
}

IXMLNode TXMLNode::CloneShallow(TXMLDocument* document) const {
    IXMLNode clone;
    const TXMLNodeType type = NodeType();
    switch (type) {
        case ntElement:
        case ntAttribute:
        case ntText:
        case ntCDATASection:
        case ntProcessingInstruction:
        case ntComment:
        case ntDocumentFragment:
            clone = NewNode(document, type, NodeName());
            break;
        case ntDocument:
            clone = TXMLDocument::Create();
            break;
        case ntNotation:
            throw EXMLException(0, u"Invalid operation: cannot clone Notation node");
        case ntEntityReference:
        case ntEntity:
        case ntDocumentType:
            NotImplemented(u"CloneNode");
        default:
            return {};
    }
    // The value of an element is the text of its children. Setting it here would add a text child,
    // and a deep clone would then copy the same text a second time.
    if (type != ntElement) clone->SetNodeValue(NodeValue());
    const TXMLNodeVector& attrs = binding_ && binding_->master ? binding_->master->AttributeItems() : AttributeItems();
    for (const auto& attr : attrs) {
        IXMLNode attrClone = attr->CloneShallow(document);
        if (!attrClone) continue;
        // Pushed directly into the clone's own map, since the map is new and the source names need
        // no lookup. The parent is set by hand for the same reason.
        clone->OwnAttributeMap().items_.push_back(attrClone);
        attrClone->parent_ = clone.get();
    }
    return clone;
}

IXMLNode TXMLNode::CloneNode(bool deep) {
    return CloneNodeTo(OwnerDoc(), deep);
}

IXMLNode TXMLNode::CloneNodeTo(TXMLDocument* document, bool deep) {
    IXMLNode root = CloneShallow(document);
    if (!deep || !root) return root;
    // A cloned document makes its own descendants.
    TXMLDocument* target = root->kind_ == ntDocument ? static_cast<TXMLDocument*>(root.get()) : document;
    // Iterative, so that any depth can be copied.
    std::vector<std::pair<TXMLNode*, TXMLNode*>> work{{this, root.get()}};
    while (!work.empty()) {
        auto [source, clone] = work.back();
        // The order in which pairs are taken does not matter, because the children of one node are
        // appended together and in sequence.
        work.pop_back();
        for (const auto& child : source->KidItems()) {
            IXMLNode childClone = child->CloneShallow(target);
            if (!childClone) continue;
            clone->AppendNewChild(childClone);
            work.emplace_back(child.get(), childClone.get());
        }
    }
    return root;
}

std::u16string TXMLNode::GetAttribute(std::u16string_view name) {
    IXMLNode attr = Attrs().FindNode(name);
    // A missing attribute and one with an empty value both give an empty text; GetAttributeNode
    // tells them apart.
    return attr ? attr->NodeValue() : std::u16string();
}

void TXMLNode::SetAttribute(std::u16string_view name, std::u16string_view value) {
    IXMLNode attr = Attrs().FindNode(name);
    if (!attr) attr = NewNode(OwnerDoc(), ntAttribute, name);
    attr->SetNodeValue(value);
    // For an attribute that was already there, SetNamedItem finds the same node and changes
    // nothing; a new one is added and gets its parent.
    Attrs().SetNamedItem(attr);
}

void TXMLNode::RemoveAttribute(std::u16string_view) {
    NotImplemented(u"RemoveAttribute");
}

IXMLAttr TXMLNode::GetAttributeNode(std::u16string_view name) {
    return RefCast<TXMLAttr>(Attrs().FindNode(name));
}

void TXMLNode::SetAttributeNode(const IXMLAttr&) noexcept {
}

void TXMLNode::RemoveAttributeNode(const IXMLAttr&) {
    NotImplemented(u"RemoveAttributeNode");
}

IXMLNodeList TXMLNode::GetElementsByTagName(std::u16string_view name) {
    // The result is a standalone list, filled once. It holds the nodes without changing their
    // parents and does not follow later changes of the tree.
    IXMLNodeList result = TXMLNodeList::Create();
    // Pre-order without recursion: children are pushed in reverse so that the first is taken first.
    std::vector<TXMLNode*> stack;
    const auto pushChildren = [&stack](TXMLNode* node) {
        const auto& items = node->KidItems();
        // For <r><a><b/></a><c/></r>, c and then a are pushed; a is taken and pushes b, so the
        // order is a, b, c.
        for (auto it = items.rbegin(); it != items.rend(); ++it) stack.push_back(it->get());
    };
    pushChildren(this);
    while (!stack.empty()) {
        TXMLNode* node = stack.back();
        stack.pop_back();
        if (node->NodeType() == ntElement && SameText(node->NodeName(), name)) result->items_.emplace_back(node);
        pushChildren(node);
    }
    return result;
}

std::u16string TXMLNode::Text() {
    std::u16string value = NodeValue();
    const TXMLDocument* document = OwnerDoc();
    // The text stays untouched only if there is a document and it preserves white space. A node
    // without a document gets its text trimmed.
    if (document && document->PreserveWhiteSpace()) return value;
    return TrimXmlSpace(value);
}

// Replaces all children, elements included, where SetNodeValue would refuse. An empty text leaves
// the node without children.
void TXMLNode::SetText(std::u16string_view text) {
    auto& kids = Kids();
    while (kids.Count() > 0) kids.Delete(kids.Count() - 1);
    if (!text.empty()) {
        IXMLNode child = NewNode(OwnerDoc(), ntText, {});
        child->SetNodeValue(text);
        AppendNewChild(child);
    }
}

bool TXMLNode::IsEmpty() {
    // An element with attributes but no children does not count as empty.
    return KidItems().empty() && Attrs().Count() == 0;
}

IXMLNode TXMLNode::SourceNode() const noexcept {
    return binding_ ? binding_->sourceNode : IXMLNode();
}

std::u16string TXMLNode::GetChildValue(std::u16string_view name) {
    IXMLNode child = Kids().FindNode(name);
    return child ? child->NodeValue() : std::u16string();
}

void TXMLNode::SetChildValue(std::u16string_view name, std::u16string_view value) {
    // An existing child goes through SetNodeValue, which throws when that child has element
    // children. If several share the name, the first is changed.
    if (IXMLNode child = Kids().FindNode(name)) {
        child->SetNodeValue(value);
        return;
    }
    IXMLNode element = AddElement(name);
    IXMLNode text = NewNode(OwnerDoc(), ntText, {});
    text->SetNodeValue(value);
    element->AppendNewChild(text);
}

IXMLNode TXMLNode::AddChild(std::u16string_view name) {
    // The result is the plain element. A class registered for its name wraps it at a later
    // rebuild, which this call does not request.
    IXMLNode element = NewNode(OwnerDoc(), ntElement, name);
    AppendChild(element);
    return element;
}

IXMLNode TXMLNode::EnsureChild(std::u16string_view name) {
    if (IXMLNode child = Kids().FindNode(name)) return child;
    return AddChild(name);
}

IXMLAttr TXMLNode::EnsureAttribute(std::u16string_view name, std::u16string_view value) {
    IXMLNode attr = Attrs().FindNode(name);
    if (!attr) {
        attr = NewNode(OwnerDoc(), ntAttribute, name);
        // The lookup above has shown that the name is free, so the attribute is added without the
        // checks of SetNamedItem.
        Attrs().items_.push_back(attr);
        attr->parent_ = this;
    }
    // An empty value means no change: an existing attribute keeps its value, and a new one starts
    // without any.
    if (!value.empty()) attr->SetNodeValue(value);
    return RefCast<TXMLAttr>(attr);
}

void TXMLNode::DetachDocument() {
    std::vector<TXMLNode*> stack{this};
    while (!stack.empty()) {
        TXMLNode* node = stack.back();
        stack.pop_back();
        // Without the anchor these nodes no longer lead to the document, and nodes made from them
        // get the built-in classes.
        node->owner_ = nullptr;
        for (const auto& child : node->ChildItems()) stack.push_back(child.get());
        for (const auto& attr : node->AttributeItems()) stack.push_back(attr.get());
    }
}

const TNodeClassInfo* TXMLNode::FindChildClass(std::u16string_view name) const {
    // Views share the registry of their master, so both give the same class for a tag.
    const TXMLNode* registry = binding_ && binding_->master ? binding_->master : this;
    if (!registry->binding_) return nullptr;
    for (const auto& info : registry->binding_->childClasses) {
        // The pointer leads into the registry vector, so it must not be kept across a
        // RegisterChildNode call.
        if (SameText(info.tagName, name)) return &info;
    }
    return nullptr;
}

void TXMLNode::RegisterChildNode(std::u16string_view tagName, TXMLNodeClass nodeClass) {
    TXMLNode* target = binding_ && binding_->master ? binding_->master : this;
    auto& classes = target->EnsureBinding().childClasses;
    // A null class removes the entry of that tag, or does nothing if there is none. A tag already
    // registered gets its class replaced, so there is one entry for each exact spelling.
    auto found = std::find_if(classes.begin(), classes.end(),
                              [&](const TNodeClassInfo& info) { return info.tagName == tagName; });
    if (found != classes.end()) {
        if (nodeClass) {
            found->nodeClass = nodeClass;
        } else {
            classes.erase(found);
        }
    } else if (nodeClass) {
        classes.push_back({std::u16string(tagName), nodeClass});
    }
    // Set directly and not through MarkChildListDirty, which ignores an empty registry: after the
    // last class is removed, the wrappers made so far still have to give way.
    target->binding_->childListDirty = true;
}

void TXMLNode::RegisterChildNodes(const std::vector<std::u16string>& tagNames,
                                  const std::vector<TXMLNodeClass>& nodeClasses) {
    // Checked before the first registration, so lists of different length change nothing.
    if (tagNames.size() != nodeClasses.size()) {
        throw EXMLException(0, u"Mismatched paramaters to RegisterChildNodes");
    }
    for (std::size_t i = 0; i < tagNames.size(); ++i) RegisterChildNode(tagNames[i], nodeClasses[i]);
}

void TXMLNode::RebuildChildList() {
    Binding& binding = *binding_;
    // Cleared first, so that a call for the lists during the rebuild would not start it again.
    binding.childListDirty = false;
    TXMLNodeVector sources;
    if (binding.sourceNode) {
        // A wrapper takes its children from the node it wraps; any other node works on its own
        // children.
        sources = binding.sourceNode->KidItems();
    } else {
        // Wrappers made by an earlier rebuild give way to the nodes they wrap.
        for (const auto& child : ChildItems()) {
            // Taking the wrapped node keeps wrappers from stacking up. With item registered, [x,
            // item] becomes [x, wrapper], and the next rebuild starts from [x, item] again.
            const bool ourWrapper = child->binding_ && child->binding_->madeBy == this && child->binding_->sourceNode;
            sources.push_back(ourWrapper ? child->binding_->sourceNode : child);
        }
    }
    TXMLNodeVector rebuilt;
    rebuilt.reserve(sources.size());
    for (auto& child : sources) {
        const TNodeClassInfo* info = FindChildClass(child->NodeName());
        if (!info || !info->nodeClass) {
            // A child that was wrapped until now returns to the list and needs this node as its
            // parent. In a wrapper's list the child still belongs to the source tree, so its
            // parent is left alone.
            if (!binding.sourceNode) child->parent_ = this;
            rebuilt.push_back(std::move(child));
            continue;
        }
        // Each rebuild makes new wrappers, so one that a caller kept from before is no longer the
        // one in the list.
        IXMLNode wrapper(info->nodeClass());
        Binding& wrapped = wrapper->EnsureBinding();
        wrapped.sourceNode = child;
        wrapped.madeBy = this;
        wrapped.childListDirty = true;  // its own lists come from the wrapped node on first use
        wrapper->owner_ = owner_;
        wrapper->parent_ = this;
        rebuilt.push_back(std::move(wrapper));
    }
    // The old contents move into the local vector and are released when the method ends, after the
    // list is complete.
    OwnChildList().items_.swap(rebuilt);
    if (binding.sourceNode) {
        TXMLNodeVector attrs;
        for (const auto& attr : binding.sourceNode->Attrs().items_) {
            // Attribute wrappers pass values through as well, so setting one reaches the attribute
            // of the wrapped node.
            IXMLNode wrapper(new TXMLAttr());
            Binding& wrapped = wrapper->EnsureBinding();
            wrapped.sourceNode = attr;
            wrapped.madeBy = this;
            wrapper->owner_ = owner_;
            wrapper->parent_ = this;
            attrs.push_back(std::move(wrapper));
        }
        OwnAttributeMap().items_.swap(attrs);
    }
}

IXMLNode TXMLNode::CreateCollection(TXMLNodeClass collectionClass, std::u16string_view itemInterface,
                                    std::u16string_view itemTag) {
    if (!collectionClass) return {};
    // Climbing to the topmost master means a new view hangs directly on the node that owns the
    // lists, even when it is created from another view.
    TXMLNode* top = this;
    while (top->binding_ && top->binding_->master) top = top->binding_->master;
    IXMLNode view(collectionClass());
    Binding& binding = view->EnsureBinding();
    binding.master = top;
    // With the same source as the master, the view reports the same name, type and value as the
    // wrapped node.
    binding.sourceNode = top->binding_ ? top->binding_->sourceNode : IXMLNode();
    binding.itemInterface = itemInterface;
    binding.itemTag = itemTag;
    view->owner_ = top->owner_;
    // The master stores a plain pointer and does not keep the view alive; the destructor of either
    // side cuts the link.
    top->EnsureBinding().views.push_back(view.get());
    return view;
}

// ---------------------------------------------------------------------------------------------------------------
// Kinds

IXMLElement TXMLElement::Create(std::u16string_view tagName) {
    // An element made this way has no anchor and so no document until something gives it one. An
    // empty tag name leaves name_ unset.
    IXMLElement element(new TXMLElement());
    if (!tagName.empty()) element->name_ = XmlName::Make(tagName);
    return element;
}

IXMLAttr TXMLAttr::Create(std::u16string_view name, std::u16string_view value) {
    IXMLAttr attr(new TXMLAttr());
    if (!name.empty()) attr->name_ = XmlName::Make(name);
    // Stored as given, as SetNodeValue does for attributes.
    attr->value_.Assign(value);
    return attr;
}

IXMLText TXMLText::Create(std::u16string_view data) {
    IXMLText text(new TXMLText());
    // Goes through SetNodeValue so that CR LF and lone CR become LF.
    text->SetNodeValue(data);
    return text;
}

void TXMLCharacterData::SetData(std::u16string_view data) {
    // NodeType looks through a wrapper, so the check also covers a wrapped CDATA section.
    if (NodeType() == ntCDATASection && data.find(u"]]>") != std::u16string_view::npos) {
        throw EXMLException(kDomInvalidCharacterErr, kXmlErrCDataEnd, {});
    }
    // The value of a wrapper is read from the node it wraps, so it has to be written there too.
    if (IXMLNode source = SourceNode()) {
        source->SetNodeValue(data);
        return;
    }
    // Stored exactly as given: unlike SetNodeValue, this does not change line breaks.
    SetValueDirect(data);
}

void TXMLCharacterData::SubstringData(int, int) {
    NotImplemented(u"SubstringData");
}
void TXMLCharacterData::AppendData(std::u16string_view) {
    NotImplemented(u"AppendData");
}
void TXMLCharacterData::InsertData(int, std::u16string_view) {
    NotImplemented(u"InsertData");
}
void TXMLCharacterData::DeleteData(int, int) {
    NotImplemented(u"DeleteData");
}
void TXMLCharacterData::ReplaceData(int, int, std::u16string_view) {
    NotImplemented(u"ReplaceData");
}
void TXMLText::SplitText(int) {
    NotImplemented(u"SplitText");
}

}  // namespace lx
