#include "forms/XMLFormFiles.h"

#include <optional>

#include "foundation/Exception.h"
#include "foundation/Format.h"
#include "forms/XMLReader.h"

namespace lx {

namespace {

std::u16string FormFileName(const std::u16string& folder, TClass cls) {
#ifdef _WIN32
    constexpr char16_t kDelimiter = u'\\';
#else
    constexpr char16_t kDelimiter = u'/';
#endif
    std::u16string name = folder;
    if (!name.empty() && name.back() != u'\\' && name.back() != u'/') name.push_back(kDelimiter);
    return name + cls->ClassName() + u".xfm";
}

// The form's code reaches its components through its published fields: a design read from a file that any user
// may edit must give each of them, of its class, or the form would run with a field that points nowhere.
void CheckPublishedFields(TComponent& form, const std::u16string& fileName) {
    for (TClass cls = form.ClassType(); cls; cls = cls->ClassParent())
        for (const TFieldInfo& field : cls->OwnFields()) {
            const TComponent* component = form.FindComponent(field.Name);
            if (!component || !component->InheritsFrom(field.FieldClass()))
                throw EXmlFormError(Format(SXmlFormMissingComponent, {fileName, field.Name, field.FieldClass()->ClassName()}),
                                    fileName, 0, 0);
        }
}

}  // namespace

bool LoadXMLForm(const std::u16string& fileName, TComponent& component) {
    TXMLReader reader;
    if (!reader.LoadFile(fileName)) return false;
    try {
        reader.ReadRootComponent(component);
    } catch (const EXmlFormError&) {
        throw;
    } catch (const Exception& e) {
        // The reader's own text stays the message; the file goes with it.
        throw EXmlFormError(e.Message(), fileName, 0, 0);
    }
    return true;
}

TXMLFormChainResult LoadXMLFormChain(TComponent& form, TClass stopClass, const std::u16string& folder) {
    TXMLFormChainResult result;
    std::optional<TGroupLoad> group;
    if (!form.ComponentState().Contains(csLoading) && !form.ComponentState().Contains(csInline)) group.emplace();
    for (TClass cls : DesignClassChain(form.ClassType(), stopClass)) {
        const std::u16string fileName = FormFileName(folder, cls);
        if (!LoadXMLForm(fileName, form)) continue;
        result.Read = true;
        result.LastFileName = fileName;
    }
    if (group) group->Finish();
    if (result.Read) CheckPublishedFields(form, result.LastFileName);
    return result;
}

TDesignSource XmlFormDesigns(std::u16string folder, TClass stopClass) {
    return [folder = std::move(folder), stopClass](TComponent& root) {
        return LoadXMLFormChain(root, stopClass, folder).Read;
    };
}

}  // namespace lx
