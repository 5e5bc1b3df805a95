#pragma once
// The XML document model: reference-counted nodes in the shape of the W3C DOM Level 1 Core, with conveniences for
// configuration-like XML (get-or-create of children and attributes, child values, trimmed text).
//
// Ownership: a node owns its children and attributes (through its lists, made on first use) and the node it wraps;
// parent, document and master links are non-owning. A node is freed when its last Ref goes; freeing a tree is
// iterative, so any depth is safe. Names are compared case-insensitively for the letters A-Z only.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "xml/XmlException.h"
#include "xml/XmlPool.h"
#include "xml/XmlRef.h"
#include "xml/XmlStrings.h"

namespace lx {

enum TXMLNodeType : std::uint8_t {
    ntElement = 1,
    ntAttribute = 2,
    ntText = 3,
    ntCDATASection = 4,
    ntEntityReference = 5,
    ntEntity = 6,
    ntProcessingInstruction = 7,
    ntComment = 8,
    ntDocument = 9,
    ntDocumentType = 10,
    ntDocumentFragment = 11,
    ntNotation = 12,
};

// The name printed in messages: "ELEMENT", "ATTRIBUTE", ... ("" for a value outside the table).
std::u16string_view NodeTypeName(int nodeType) noexcept;

class TXMLNode;
class TXMLElement;
class TXMLAttr;
class TXMLCharacterData;
class TXMLText;
class TXMLCDATASection;
class TXMLComment;
class TXMLProcessingInstruction;
class TXMLDocumentType;
class TXMLDocumentFragment;
class TXMLDocument;
class TXMLCustomList;
class TXMLNodeList;
class TXMLNamedNodeMap;
class TXMLNodeListEnumerator;
class TXMLParseError;
class TXMLTextStream;

using IXMLNode = Ref<TXMLNode>;
using IXMLElement = Ref<TXMLElement>;
using IXMLAttr = Ref<TXMLAttr>;
using IXMLCharacterData = Ref<TXMLCharacterData>;
using IXMLText = Ref<TXMLText>;
using IXMLCDATASection = Ref<TXMLCDATASection>;
using IXMLComment = Ref<TXMLComment>;
using IXMLProcessingInstruction = Ref<TXMLProcessingInstruction>;
using IXMLDocumentType = Ref<TXMLDocumentType>;
using IXMLDocumentFragment = Ref<TXMLDocumentFragment>;
using IXMLDocument = Ref<TXMLDocument>;
using IXMLNodeList = Ref<TXMLNodeList>;
using IXMLNamedNodeMap = Ref<TXMLNamedNodeMap>;
using IXMLNodeEnumerator = Ref<TXMLNodeListEnumerator>;
using IXMLParseError = Ref<TXMLParseError>;
// The items of a node list.
using TXMLNodeVector = std::vector<IXMLNode, XmlPoolAllocator<IXMLNode>>;

// A node class: makes a new node of its kind that belongs to nobody yet. The binding registry and the document's
// create operations go through these, so a descendant can substitute its own classes. Empty means "no class".
using TXMLNodeClass = TXMLNode* (*)();

template <class T>
TXMLNode* NewXMLNode() {
    return new T();
}

struct TNodeClassInfo {
    std::u16string tagName;
    TXMLNodeClass nodeClass;
};

// ---------------------------------------------------------------------------------------------------------------
// Lists of node references. A node's own child list and attribute map live inside the node and keep it alive
// while referenced; result lists of queries stand alone and own themselves.

// Frees a node's own list (the lists' destructor is not public).
struct XmlListDeleter {
    void operator()(TXMLCustomList* list) const noexcept;
};

class TXMLCustomList {
public:
    TXMLCustomList(const TXMLCustomList&) = delete;
    TXMLCustomList& operator=(const TXMLCustomList&) = delete;

    void AddRef() const noexcept;
    void Release() const noexcept;

    static void* operator new(std::size_t size) { return XmlPoolAllocate(size); }
    static void operator delete(void* block, std::size_t size) noexcept { XmlPoolFree(block, size); }

    int Count() const noexcept { return static_cast<int>(items_.size()); }
    // The node at a 0-based index; EListError outside the list.
    IXMLNode Item(int index) const;
    // FindNode(name), or EXMLException "Node \"%s\" not found".
    IXMLNode Node(std::u16string_view name) const;
    int Add(const IXMLNode& node);
    // Index of that very node, or -1.
    int IndexOf(const TXMLNode* node) const noexcept;
    int IndexOf(const IXMLNode& node) const noexcept { return IndexOf(node.get()); }
    void Insert(int index, const IXMLNode& node);
    // Removes that node; the index it had, or -1.
    int Remove(const IXMLNode& node);
    void Delete(int index);
    void Clear();
    // First item whose NodeName equals the name (A-Z case-insensitive), or empty.
    IXMLNode FindNode(std::u16string_view name) const;
    int IndexOfName(std::u16string_view name) const noexcept;
    int RemoveByName(std::u16string_view name);
    IXMLNodeEnumerator GetEnumerator() const;

    // The node that made the list; empty for result lists.
    TXMLNode* OwnerNode() const noexcept { return ownerNode_; }
    // Direct read access for loops that need no reference counting.
    const TXMLNodeVector& Items() const noexcept { return items_; }

protected:
    // `embedded`: the list lives inside `owner` and shares its lifetime.
    TXMLCustomList(TXMLNode* owner, bool embedded) noexcept : ownerNode_(owner), embedded_(embedded) {}
    virtual ~TXMLCustomList();

    // Refuses a node that would make the owner its own descendant (an ownership cycle).
    void CheckNoCycle(const TXMLNode* node) const;
    void CheckIndex(int index, int limit) const;

private:
    friend class TXMLNode;
    friend class TXMLDocument;
    friend class TXMLNamedNodeMap;
    friend class XmlParser;
    friend struct XmlListDeleter;

    TXMLNode* ownerNode_;
    bool embedded_;
    mutable std::uint32_t refs_ = 0;
    TXMLNodeVector items_;
};

class TXMLNodeList : public TXMLCustomList {
public:
    // A free-standing list (results of queries).
    static IXMLNodeList Create();

    // Appends; `added` receives the same node; returns the index.
    int AddNode(const IXMLNode& node, IXMLNode* added = nullptr);
    void Reset() noexcept { cursor_ = 0; }
    // The item at the cursor, advancing it; empty at the end.
    IXMLNode NextNode();

private:
    friend class TXMLNode;
    TXMLNodeList(TXMLNode* owner, bool embedded) noexcept : TXMLCustomList(owner, embedded) {}
    int cursor_ = 0;
};

class TXMLNamedNodeMap : public TXMLCustomList {
public:
    static IXMLNamedNodeMap Create();

    // First item with that name (A-Z case-insensitive), or empty.
    IXMLNode GetNamedItem(std::u16string_view name) const { return FindNode(name); }
    // Replaces the item that has the node's name, else appends; returns the replaced item or empty.
    IXMLNode SetNamedItem(const IXMLNode& node);
    // Removes and returns the item, or empty.
    IXMLNode RemoveNamedItem(std::u16string_view name);

private:
    friend class TXMLNode;
    TXMLNamedNodeMap(TXMLNode* owner, bool embedded) noexcept : TXMLCustomList(owner, embedded) {}
};

class TXMLNodeListEnumerator {
public:
    void AddRef() const noexcept { ++refs_; }
    void Release() const noexcept;

    IXMLNode Current() const;
    bool MoveNext() noexcept;

private:
    friend class TXMLCustomList;
    explicit TXMLNodeListEnumerator(const TXMLCustomList* list) noexcept : list_(list) { list_->AddRef(); }
    ~TXMLNodeListEnumerator();

    mutable std::uint32_t refs_ = 0;
    const TXMLCustomList* list_;  // kept alive by one reference of our own
    int index_ = -1;
};

// Keeps the link from nodes to their document safe: the document clears it when it goes, so a node that outlives
// its document reports no document instead of a dangling one.
class TXMLDocumentAnchor {
public:
    void AddRef() const noexcept { ++refs_; }
    void Release() const noexcept {
        if (--refs_ == 0) delete this;
    }
    ~TXMLDocumentAnchor() {
        if (arena) arena->Release();
    }
    TXMLDocument* document = nullptr;
    XmlArena* arena = nullptr;  // where the document's nodes are made (owned reference)

private:
    mutable std::uint32_t refs_ = 0;
};

// ---------------------------------------------------------------------------------------------------------------

class TXMLNode {
public:
    TXMLNode(const TXMLNode&) = delete;
    TXMLNode& operator=(const TXMLNode&) = delete;

    void AddRef() const noexcept { ++refs_; }
    void Release() const noexcept;

    static void* operator new(std::size_t size) { return XmlPoolAllocate(size); }
    static void operator delete(void* block, std::size_t size) noexcept { XmlPoolFree(block, size); }

    // The node's attribute map (its master's for a collection view).
    IXMLNamedNodeMap Attributes();
    // The node's child list; rebuilt first after the binding registry changed.
    IXMLNodeList ChildNodes();
    IXMLNode FirstChild();
    IXMLNode LastChild();
    // The item after/before this node in the parent's child list, or empty.
    IXMLNode NextSibling();
    IXMLNode PreviousSibling();
    const std::u16string& NodeName() const noexcept;
    TXMLNodeType NodeType() const noexcept;
    std::u16string NodeValue() const;
    void SetNodeValue(std::u16string_view value);
    // The owning document; empty for a document and for free-standing nodes.
    IXMLDocument OwnerDocument() const noexcept;
    // The parent node, or empty (a collection view answers its master's parent).
    IXMLNode ParentNode() const noexcept;

    // Inserts before refChild (appends when refChild is empty); returns newChild.
    IXMLNode InsertBefore(const IXMLNode& newChild, const IXMLNode& refChild);
    // newChild takes oldChild's place; the index, or -1 (nothing changes) when oldChild is not a child.
    int ReplaceChild(const IXMLNode& newChild, const IXMLNode& oldChild, IXMLNode* old = nullptr);
    // The index the child had, or -1 when it is not a child.
    int RemoveChild(const IXMLNode& oldChild, IXMLNode* removed = nullptr);
    // Appends and sets the parent; returns the index.
    int AppendChild(const IXMLNode& newChild, IXMLNode* added = nullptr);
    bool HasChildNodes();
    // An element with exactly one child, a TEXT or CDATA_SECTION node.
    bool IsTextElement();
    IXMLNode CloneNode(bool deep);
    IXMLNode CloneNodeTo(TXMLDocument* document, bool deep);

    // Value of the attribute of that name, or "".
    std::u16string GetAttribute(std::u16string_view name);
    void SetAttribute(std::u16string_view name, std::u16string_view value);
    [[noreturn]] void RemoveAttribute(std::u16string_view name);
    IXMLAttr GetAttributeNode(std::u16string_view name);
    void SetAttributeNode(const IXMLAttr& attr) noexcept;
    [[noreturn]] void RemoveAttributeNode(const IXMLAttr& attr);
    // Every descendant element of that name, in document order (the node itself is not tested).
    virtual IXMLNodeList GetElementsByTagName(std::u16string_view name);
    // NodeValue without surrounding tab, LF, CR and space, unless the document preserves white space.
    virtual std::u16string Text();
    void SetText(std::u16string_view text);
    // The node as compact XML text (UTF-16, no byte-order mark).
    std::u16string XML();
    // Writes the node to a character stream in the stream's output format.
    void WriteXML(TXMLTextStream& stream);
    bool IsEmpty();
    IXMLNode SourceNode() const noexcept;
    // Path queries (XPathLite.h): a path that starts with "/" is evaluated from the owner document.
    IXMLNode SelectSingleNode(std::u16string_view path);
    IXMLNodeList SelectNodes(std::u16string_view path);

    std::u16string GetChildValue(std::u16string_view name);
    void SetChildValue(std::u16string_view name, std::u16string_view value);
    IXMLNode AddChild(std::u16string_view name);
    IXMLNode AddElement(std::u16string_view name) { return AddChild(name); }
    IXMLNode EnsureChild(std::u16string_view name);
    IXMLAttr EnsureAttribute(std::u16string_view name, std::u16string_view value);

    // Internal operations (IXMLNodeInternal).
    void DetachDocument();
    void ClearParent() noexcept { parent_ = nullptr; }
    void RegisterChildNode(std::u16string_view tagName, TXMLNodeClass nodeClass);
    void RegisterChildNodes(const std::vector<std::u16string>& tagNames, const std::vector<TXMLNodeClass>& nodeClasses);
    // A view of this node's top-most master, made of collectionClass.
    IXMLNode CreateCollection(TXMLNodeClass collectionClass, std::u16string_view itemInterface,
                              std::u16string_view itemTag);
    TXMLNode* Master() const noexcept;
    std::u16string_view ItemInterface() const noexcept;
    std::u16string_view ItemTag() const noexcept;

    // True when `node` is this node or lies below it (through children, attributes or wrapped nodes).
    bool Contains(const TXMLNode* node) const;

protected:
    explicit TXMLNode(TXMLNodeType kind) noexcept;
    virtual ~TXMLNode();

    TXMLDocument* OwnerDoc() const noexcept { return owner_ ? owner_->document : nullptr; }
    // Sets Parent only. Not public: a parent link that no child list backs could outlive the parent.
    void SetParentNode(TXMLNode* node) noexcept { parent_ = node; }
    // The lists that operations work on: the master's for a collection view, rebuilt first when the binding
    // registry changed.
    TXMLNodeList& Kids();
    TXMLNamedNodeMap& Attrs();
    // The items of Kids() without making an empty list.
    const TXMLNodeVector& KidItems();
    // The node's own items, read only; empty when its list was never made.
    const TXMLNodeVector& ChildItems() const noexcept;
    const TXMLNodeVector& AttributeItems() const noexcept;
    // The node's own lists, made on first use.
    TXMLNodeList& OwnChildList();
    TXMLNamedNodeMap& OwnAttributeMap();
    // Makes a node of `kind`: through the document's class for that kind, or free-standing.
    static IXMLNode NewNode(TXMLDocument* document, TXMLNodeType kind, std::u16string_view name);
    // Appends without the checks of AppendChild (the node is new and cannot close a cycle).
    void AppendNewChild(const IXMLNode& child);
    // Lets the binding registry wrap the children again on the next access (after they were replaced).
    void MarkChildListDirty() noexcept;
    // Stores the value as it is (no line-break conversion, no checks).
    void SetValueDirect(std::u16string_view value);
    // Takes the node out of its current parent's child list, so that it can be placed elsewhere.
    static void DetachFromParent(TXMLNode* node);
    void CheckInsert(const TXMLNode* newChild) const;

    XmlNameRef name_;  // empty: no name
    XmlValue value_;

private:
    friend class TXMLCustomList;
    friend class TXMLNamedNodeMap;
    friend class TXMLDocument;
    friend class XmlParser;
    friend class XmlNodeDestroyer;
    struct Binding;

    Binding& EnsureBinding();
    const TNodeClassInfo* FindChildClass(std::u16string_view name) const;
    void RebuildChildList();
    IXMLNode CloneShallow(TXMLDocument* document) const;
    IXMLNode SiblingAt(int delta);

    mutable std::uint32_t refs_ = 0;
    TXMLNodeType kind_;
    std::uint32_t indexHint_ = 0;  // where the node last stood in its parent's child list
    Ref<TXMLDocumentAnchor> owner_;
    TXMLNode* parent_ = nullptr;
    // Made on first use: most nodes are attributes and texts, which never get children or attributes.
    std::unique_ptr<TXMLNodeList, XmlListDeleter> childList_;
    std::unique_ptr<TXMLNamedNodeMap, XmlListDeleter> attributeMap_;
    std::unique_ptr<Binding> binding_;  // wrapped node, registry and views; made on first use
};

class TXMLElement : public TXMLNode {
public:
    TXMLElement() noexcept : TXMLNode(ntElement) {}
    // A free-standing element.
    static IXMLElement Create(std::u16string_view tagName);
    void SetTagName(std::u16string_view name) { name_ = XmlName::Make(name); }
};

class TXMLAttr : public TXMLNode {
public:
    TXMLAttr() noexcept : TXMLNode(ntAttribute) {}
    static IXMLAttr Create(std::u16string_view name, std::u16string_view value);
    const std::u16string& Name() const noexcept { return NodeName(); }
    bool Specified() const noexcept { return true; }
    std::u16string Value() const { return NodeValue(); }
    void SetValue(std::u16string_view value) { SetNodeValue(value); }
};

class TXMLProcessingInstruction : public TXMLNode {
public:
    TXMLProcessingInstruction() noexcept : TXMLNode(ntProcessingInstruction) {}
    std::u16string Data() const { return NodeValue(); }
    const std::u16string& Target() const noexcept { return NodeName(); }
};

class TXMLCharacterData : public TXMLNode {
public:
    std::u16string Data() const { return NodeValue(); }
    // Length in UTF-16 units.
    int Length() const { return static_cast<int>(NodeValue().size()); }
    // Stores without line-break conversion; CDATA sections still refuse "]]>".
    void SetData(std::u16string_view data);
    [[noreturn]] void SubstringData(int offset, int count);
    [[noreturn]] void AppendData(std::u16string_view data);
    [[noreturn]] void InsertData(int offset, std::u16string_view data);
    [[noreturn]] void DeleteData(int offset, int count);
    [[noreturn]] void ReplaceData(int offset, int count, std::u16string_view data);

protected:
    explicit TXMLCharacterData(TXMLNodeType kind) noexcept : TXMLNode(kind) {}
};

class TXMLText : public TXMLCharacterData {
public:
    TXMLText() noexcept : TXMLCharacterData(ntText) {}
    static IXMLText Create(std::u16string_view data);
    [[noreturn]] void SplitText(int offset);

protected:
    explicit TXMLText(TXMLNodeType kind) noexcept : TXMLCharacterData(kind) {}
};

class TXMLCDATASection : public TXMLText {
public:
    TXMLCDATASection() noexcept : TXMLText(ntCDATASection) {}
};

class TXMLDocumentType : public TXMLText {
public:
    TXMLDocumentType() noexcept : TXMLText(ntDocumentType) {}
};

class TXMLComment : public TXMLCharacterData {
public:
    TXMLComment() noexcept : TXMLCharacterData(ntComment) {}
};

class TXMLDocumentFragment : public TXMLNode {
public:
    TXMLDocumentFragment() noexcept : TXMLNode(ntDocumentFragment) {}
};

// The record of the first error of the last load.
class TXMLParseError {
public:
    void AddRef() const noexcept { ++refs_; }
    void Release() const noexcept {
        if (--refs_ == 0) delete this;
    }

    int ErrorCode() const noexcept { return errorCode; }
    int FilePos() const noexcept { return filePos; }
    int Line() const noexcept { return line; }
    int LinePos() const noexcept { return linePos; }
    const std::u16string& Reason() const noexcept { return reason; }
    const std::u16string& SrcText() const noexcept { return srcText; }
    const std::u16string& URL() const noexcept { return url; }
    // Back to "no error".
    void Reset() {
        errorCode = filePos = line = linePos = 0;
        reason.clear();
        srcText.clear();
        url.clear();
    }

    std::int32_t errorCode = 0;
    std::int32_t filePos = 0;
    std::int32_t line = 0;
    std::int32_t linePos = 0;
    std::u16string reason;
    std::u16string srcText;
    std::u16string url;

private:
    mutable std::uint32_t refs_ = 0;
};

}  // namespace lx
