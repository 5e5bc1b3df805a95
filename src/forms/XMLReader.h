#pragma once
// TXMLReader: reads an XML form file (root element "xform") into a component tree. The form element (the root's
// first element child) is the root component; in it and in every component or object element the attributes
// are property assignments (dotted paths such as Font.Name, values as text), child elements with a ClassName
// attribute describe the object a class-typed property holds (a collection's items one element each), text
// elements with a ValueType are property assignments too, child elements with a Name are child components (class
// named by the element), and an element named after a stored-data property of the object supplies its data.
//
// It is a TReader whose per-component data step reads the current element instead of the stream: every
// component's own ReadState runs as for a stored form, and creation, naming, references, events and loaded
// notifications follow the class library reader's rules. Properties are assigned through the shared step of
// PropertyAssignment.h; errors are raised as the library reader raises them ("Error reading %s%s%s: %s").

#include <memory>
#include <string>
#include <vector>

#include "rtl/Errors.h"
#include "rtl/MemoryStream.h"
#include "rtl/Reader.h"
#include "xml/XmlDocument.h"

namespace lx {

class TCollection;

// A form file that cannot be read: not well-formed XML (with the line and column of the fault), or a design the
// reader refused (line and column 0: the document keeps no positions of its nodes). The message of a refused
// design is the reader's own text.
class EXmlFormError : public EReadError {
public:
    EXmlFormError(std::u16string message, std::u16string fileName, int line, int column);
    const std::u16string& FileName() const { return fileName_; }
    int Line() const { return line_; }
    int Column() const { return column_; }

private:
    std::u16string fileName_;
    int line_;
    int column_;
};

inline constexpr char16_t SXmlFormNotWellFormed[] = u"Error in form file %s, line %d, column %d: %s";
inline constexpr char16_t SXmlFormMissingComponent[] = u"Error in form file %s: no component %s of class %s";

namespace detail {
// The stream under the reader: the XML reader reads none, but the library reader is made over one.
struct TEmptyReaderStream {
    TMemoryStream EmptyStream;
};
}  // namespace detail

class TXMLReader : private detail::TEmptyReaderStream, public TReader {
public:
    TXMLReader();
    ~TXMLReader() override;

    // Drops any previous document and loads the file. True when its root element is "xform": FormElement is then
    // the root's first element child. A missing file or another root reads nothing (false); a file that is not
    // well-formed raises EXmlFormError with the position of the fault.
    bool LoadFile(const std::u16string& fileName);
    // The same for a form file's text, as if read from a file of that name.
    bool LoadText(std::u16string_view text, const std::u16string& fileName);
    const std::u16string& FileName() const { return fileName_; }
    TXMLNode* FormElement() const { return formElement_.get(); }

    // Reads the form element into the root: it is named after the element's Name attribute, made unique among
    // the global components (MakeUniqueGlobalName), unless it is being designed. Without a form element the
    // root is left unchanged. Within a group load (TGroupLoad) loaded notifications wait for the group's end.
    TComponent& ReadRootComponent(TComponent& root);
    // Reads the form element into a new root of the registered class it names, owned by the caller; null when
    // there is no form element.
    std::unique_ptr<TComponent> ReadRootComponent();

    void ReadData(TComponent& instance) override;
    void DefineProperty(std::u16string_view name, const TReaderProc& readData, const TWriterProc& writeData,
                        bool hasData) override;
    void DefineBinaryProperty(std::u16string_view name, const TStreamProc& readData, const TStreamProc& writeData,
                              bool hasData) override;

private:
    bool TakeDocument(IXMLDocument document, const std::u16string& fileName);
    void ReadRoot(TComponent& root);
    TComponent* ReadComponentElement(TXMLNode& element);
    void ReadProperties(TPersistent& object, TXMLNode& element);
    void ReadTextProperty(TPersistent& object, const std::u16string& path, const std::u16string& text,
                          TXMLNode* element);
    void AssignText(TPersistent& instance, const TPropInfo& prop, const std::u16string& text, TXMLNode* element);
    void ReadObjectProperty(TPersistent& object, TXMLNode& element);
    void ReadCollectionItems(TCollection& collection, TXMLNode& element);
    void ReadDefinedProperties(TPersistent& object, TXMLNode& element);
    bool DefinesProperty(TPersistent& object, std::u16string_view name);
    // The element of a stored-data property being defined, or null when the object does not define it now.
    TXMLNode* DefinedElement(std::u16string_view name);

    IXMLDocument document_;
    IXMLNode formElement_;
    std::u16string fileName_;
    TXMLNode* currentElement_ = nullptr;
    TPersistent* definingObject_ = nullptr;
    TXMLNode* definingElement_ = nullptr;
    std::vector<std::u16string>* definedNames_ = nullptr;  // set while asking an object what it defines
};

// The name itself when no global component (a form of the program) other than self has it, else the name
// followed by "_1", "_2", and so on, the first that is free.
std::u16string MakeUniqueGlobalName(const std::u16string& name, const TComponent* self = nullptr);

// A group load: the components read by every root read while it lasts are told that loading finished once, by
// Finish (in reading order), rather than at the end of each root; a nested group joins the outermost one, whose
// Finish tells them. Per thread.
class TGroupLoad {
public:
    TGroupLoad();
    ~TGroupLoad();
    TGroupLoad(const TGroupLoad&) = delete;
    TGroupLoad& operator=(const TGroupLoad&) = delete;
    void Finish();
    // The list of the thread's running group load, or null.
    static std::vector<TComponent*>* Current();

private:
    std::vector<TComponent*> loaded_;
    std::vector<TComponent*>* outer_;
};

}  // namespace lx
