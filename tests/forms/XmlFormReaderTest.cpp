#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "SampleClasses.h"
#include "TempFile.h"
#include "foundation/Text.h"
#include "forms/XMLFormFiles.h"
#include "forms/XMLReader.h"
#include "forms/XmlFormValues.h"
#include "rtl/ClassRegistry.h"
#include "rtl/ComponentReferences.h"
#include "rtl/Published.h"

namespace lx::test {
namespace {

// A form that counts its loaded notifications.
class TCountingForm : public TSampleForm {
    LX_CLASS(TCountingForm, TSampleForm)
public:
    using TSampleForm::TSampleForm;
    void Loaded() override {
        TSampleForm::Loaded();
        ++loadedCount;
    }
    int loadedCount = 0;
};

LX_PUBLISHED(TCountingForm) {
}

// A component with stored data of its own that is no string list: a list of integers.
class TValuesHolder : public TComponent {
    LX_CLASS(TValuesHolder, TComponent)
public:
    using TComponent::TComponent;
    void DefineProperties(TFiler& filer) override {
        TComponent::DefineProperties(filer);
        filer.DefineProperty(
            u"Values",
            [this](TReader& reader) {
                reader.ReadListBegin();
                Values.clear();
                while (!reader.EndOfList()) Values.push_back(reader.ReadInteger());
                reader.ReadListEnd();
            },
            {}, !Values.empty());
    }
    std::vector<int> Values;
};

LX_PUBLISHED(TValuesHolder) {
}

// A folder of form files of its own, removed at the end.
class FormFolder {
public:
    explicit FormFolder(const std::string& name) {
        TempFile unique("xfm-" + name);
        path_ = std::filesystem::path(unique.Name()).replace_extension("");
        std::filesystem::create_directories(path_);
    }
    ~FormFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    std::u16string Write(const std::string& fileName, const std::string& utf8) const {
        std::ofstream(path_ / fileName, std::ios::binary) << utf8;
        return (path_ / fileName).u16string();
    }
    std::u16string Path() const { return path_.u16string(); }
    std::u16string File(const std::string& fileName) const { return (path_ / fileName).u16string(); }

private:
    std::filesystem::path path_;
};

class XmlFormReader : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterSampleClasses();
        RegisterFindGlobalComponent([this](std::u16string_view name) -> TComponent* {
            for (TComponent* form : globalForms)
                if (SameText(form->Name(), name)) return form;
            return nullptr;
        });
    }
    void TearDown() override { RegisterFindGlobalComponent(nullptr); }

    // Reads a form file holding the given form element into the form.
    void Read(TComponent& form, const std::string& formElement) {
        ASSERT_TRUE(LoadXMLForm(folder.Write("Form.xfm", "<xform>" + formElement + "</xform>"), form));
    }
    // The message of the read error that reading the form element raises.
    std::u16string ReadError(const std::string& formElement) {
        TSampleForm form(nullptr);
        try {
            Read(form, formElement);
        } catch (const EXmlFormError& e) {
            EXPECT_EQ(e.FileName(), folder.File("Form.xfm"));
            return e.Message();
        }
        return u"(no error)";
    }

    FormFolder folder{"reader"};
    std::vector<TComponent*> globalForms;
};

TEST_F(XmlFormReader, AttributesAndTextElementsAssignPropertiesByKind) {
    TSampleForm form(nullptr);
    Read(form, R"(<TSampleForm Name="frmError" Caption="Fehler &#x2014; Gr&#252;&#223;e" Font.Name="Arial"
                      Color="clRed" Align="saClient" Cursor="crHandPoint" Options="[ssBold, ssItalic]" Accel="Xyz"
                      Ratio="2.5" Big="9000000000" Visible="False" OnClick="ButtonClick">
                    <Left ValueType="Integer">42</Left>
                    <Font ClassName="TSampleFont" Size="12"><Style ValueType="Set">[ssUnderline]</Style></Font>
                    <Note>an element that is no property and has no ValueType is passed over</Note>
                  </TSampleForm>)");
    EXPECT_EQ(form.Name(), u"frmError");
    EXPECT_EQ(form.Caption(), u"Fehler \u2014 Gr\u00fc\u00dfe");
    EXPECT_EQ(form.Font()->Name(), u"Arial");
    EXPECT_EQ(form.Font()->Size(), 12);
    EXPECT_EQ(form.Font()->Style(), TSampleStyles{ssUnderline});
    EXPECT_EQ(form.Color(), clRed);
    EXPECT_EQ(form.Align(), saClient);
    EXPECT_EQ(form.Cursor(), crHandPoint);
    EXPECT_EQ(form.Options, (TSampleStyles{ssBold, ssItalic}));
    EXPECT_EQ(form.Accel, u'X');
    EXPECT_DOUBLE_EQ(form.Ratio, 2.5);
    EXPECT_EQ(form.Big, 9000000000);
    EXPECT_FALSE(form.Visible());
    EXPECT_EQ(form.Left(), 42);
    ASSERT_TRUE(form.OnClick);
    form.OnClick(&form);
    EXPECT_EQ(form.clicks, 1);
    EXPECT_FALSE(form.ComponentState().Contains(csLoading));
    EXPECT_FALSE(form.ComponentState().Contains(csReading));
}

TEST_F(XmlFormReader, ChildComponentsCollectionsListsAndForwardReferences) {
    TSampleForm form(nullptr);
    Read(form, R"(<TSampleForm Name="frm" Buddy="lst">
                    <TSampleControl Name="btnOk" Buddy="lst" Caption="OK"/>
                    <TSampleList Name="lst">
                      <Items ClassName="TOwnedCollection">
                        <Item Caption="one" Value="1"/>
                        <Item Caption="two" Value="2"/>
                      </Items>
                      <Lines ClassName="TStringList"><Strings>first line
second line</Strings></Lines>
                      <Data>0a 0B
                            ff 7z 12</Data>
                    </TSampleList>
                  </TSampleForm>)");
    auto* list = dynamic_cast<TSampleList*>(form.FindComponent(u"lst"));
    ASSERT_NE(list, nullptr);
    ASSERT_NE(form.btnOk, nullptr);  // the published field follows the component of its name
    EXPECT_EQ(form.btnOk->Caption(), u"OK");
    EXPECT_EQ(form.Buddy, list);  // named before the list was read
    EXPECT_EQ(form.btnOk->Buddy, list);
    ASSERT_EQ(list->Items()->Count(), 2);
    EXPECT_EQ(dynamic_cast<TSampleItem&>(*list->Items()->Items(1)).Caption, u"two");
    EXPECT_EQ(dynamic_cast<TSampleItem&>(*list->Items()->Items(1)).Value, 2);
    ASSERT_EQ(list->Lines()->Count(), 2);
    EXPECT_EQ(list->Lines()->Get(0), u"first line");
    EXPECT_EQ(list->Lines()->Get(1), u"second line");
    EXPECT_EQ(list->Data, (std::vector<std::uint8_t>{0x0a, 0x0b, 0xff}));  // decoding stops at "7z"
    EXPECT_FALSE(list->ComponentState().Contains(csLoading));
}

TEST_F(XmlFormReader, StoredDataFromAValueTypeReachesTheObjectsOwnRoutine) {
    const struct {
        const char* element;
        std::vector<int> values;
    } cases[] = {
        {R"(<Values ValueType="List" DataType="Integer"><v>1</v><v>-2</v></Values>)", {1, -2}},
        {"<Values ValueType=\"list\" DataType=\"Integer\">3\n4</Values>", {3, 4}},
        // A value the routine does not take leaves the object as it was, without an error.
        {R"(<Values ValueType="String">not a list</Values>)", {7}},
        {R"(<Values>no value type</Values>)", {7}},
    };
    for (const auto& c : cases) {
        TValuesHolder holder(nullptr);
        holder.Values = {7};
        Read(holder, std::string("<TValuesHolder Name=\"h\">") + c.element + "</TValuesHolder>");
        EXPECT_EQ(holder.Values, c.values) << c.element;
    }
}

TEST_F(XmlFormReader, ReadErrorsKeepTheReadersTexts) {
    struct Case {
        const char* formElement;
        const char16_t* message;
    };
    const Case cases[] = {
        {R"(<TSampleForm Name="frmError" Foo="1"/>)",
         u"Error reading frmError.Foo: Property Foo does not exist"},
        {R"(<TSampleForm Name="frmError" Font.Foo="1"/>)",
         u"Error reading frmError.Font.Foo: Property Foo does not exist"},
        {R"(<TSampleForm Name="frmError" Nothing.Name="1"/>)",
         u"Error reading frmError.Nothing.Name: Property Nothing does not exist"},
        {R"(<TSampleForm Name="frmError" Caption.Name="1"/>)",
         u"Error reading frmError.Caption.Name: Invalid property path"},
        {R"(<TSampleForm Name="frmError" ReadOnlyCount="3"/>)",
         u"Error reading frmError.ReadOnlyCount: Property is read-only"},
        {R"(<TSampleForm Name="frmError" Align="saNowhere"/>)",
         u"Error reading frmError.Align: Invalid property value"},
        {R"(<TSampleForm Name="frmError" Options="[ssBold, ssNone]"/>)",
         u"Error reading frmError.Options: Invalid property value"},
        {R"(<TSampleForm Name="frmError" OnClick="NoSuchHandler"/>)",
         u"Error reading frmError.OnClick: Invalid property value"},
        {R"(<TSampleForm Name="frmError"><Caption ClassName="TSampleFont"/></TSampleForm>)",
         u"Error reading frmError.Caption: Invalid property path"},
        {R"(<TSampleForm Name="frmError"><Bogus ValueType="String">x</Bogus></TSampleForm>)",
         u"Error reading frmError.Bogus: Property Bogus does not exist"},
        {R"(<TSampleForm Name="frmError"><TSampleControl Name="c1"><Font ClassName="X" Bold="1"/></TSampleControl>
            </TSampleForm>)",
         u"Error reading c1.Font: Error reading TSampleFont.Bold: Property Bold does not exist"},
        {R"(<TSampleForm Name="frmError"><TNoSuchClass Name="x"/></TSampleForm>)", u"Class TNoSuchClass not found"},
    };
    for (const Case& c : cases) EXPECT_EQ(ReadError(c.formElement), c.message) << c.formElement;
}

TEST_F(XmlFormReader, AnErrorTheEventAcceptsIsPassedOver) {
    TXMLReader reader;
    std::vector<std::u16string> offered;
    reader.OnError = [&](TReader&, const std::u16string& message, bool& handled) {
        offered.push_back(message);
        handled = true;
    };
    ASSERT_TRUE(reader.LoadFile(folder.Write("Form.xfm", R"(<xform><TSampleForm Name="frm" Foo="1" Caption="after">
                                                            <Width ValueType="Integer">wide</Width>
                                                          </TSampleForm></xform>)")));
    TSampleForm form(nullptr);
    reader.ReadRootComponent(form);
    EXPECT_EQ(form.Caption(), u"after");
    ASSERT_EQ(offered.size(), 2u);
    EXPECT_EQ(offered[0], u"Error reading frm.Foo: Property Foo does not exist");
    EXPECT_EQ(offered[1].rfind(u"Error reading frm.Width: ", 0), 0u);
}

TEST_F(XmlFormReader, AFailedChildComponentIsNotLeftInItsOwner) {
    TSampleForm form(nullptr);
    EXPECT_THROW(Read(form, R"(<TSampleForm Name="frm"><TCounted Name="c1" Foo="1"/></TSampleForm>)"), EReadError);
    EXPECT_EQ(form.ComponentCount(), 0);
    EXPECT_EQ(TCounted::alive, 0);
}

TEST_F(XmlFormReader, FilesThatHoldNoFormReadNothingAndBrokenOnesTellWhere) {
    TSampleForm form(nullptr);
    form.SetCaption(u"unchanged");
    EXPECT_FALSE(LoadXMLForm(folder.File("Missing.xfm"), form));
    EXPECT_FALSE(LoadXMLForm(folder.Write("Other.xfm", R"(<form><TSampleForm Caption="x"/></form>)"), form));
    EXPECT_EQ(form.Caption(), u"unchanged");

    const std::u16string broken = folder.Write("Broken.xfm", "<xform>\n  <TSampleForm Caption=\"x\">\n  </TSample>\n</xform>");
    try {
        LoadXMLForm(broken, form);
        ADD_FAILURE() << "no error";
    } catch (const EXmlFormError& e) {
        EXPECT_EQ(e.FileName(), broken);
        EXPECT_EQ(e.Line(), 3);
        EXPECT_GT(e.Column(), 0);
        EXPECT_NE(e.Message().find(broken + u", line 3, column "), std::u16string::npos) << Utf16ToUtf8(e.Message());
    }
    EXPECT_EQ(form.Caption(), u"unchanged");
}

TEST_F(XmlFormReader, ADuplicateFormNameGetsTheFirstFreeSuffix) {
    TSampleForm first(nullptr), second(nullptr);
    first.SetName(u"frmError");
    second.SetName(u"frmError_1");
    globalForms = {&first};
    TSampleForm a(nullptr);
    Read(a, R"(<TSampleForm Name="frmError"/>)");
    EXPECT_EQ(a.Name(), u"frmError_1");

    globalForms = {&first, &second, &a};
    TSampleForm b(nullptr);
    Read(b, R"(<TSampleForm Name="frmError"/>)");
    EXPECT_EQ(b.Name(), u"frmError_2");
    // A form read again keeps the name it has.
    globalForms = {&first, &a};
    Read(a, R"(<TSampleForm Name="frmError_1"/>)");
    EXPECT_EQ(a.Name(), u"frmError_1");
}

TEST_F(XmlFormReader, ARootOfTheNamedClassIsMadeWhenNoneIsGiven) {
    TXMLReader reader;
    ASSERT_TRUE(reader.LoadFile(folder.Write("New.xfm", R"(<XFORM><tsampleform Name="made" Caption="c"/></XFORM>)")));
    std::unique_ptr<TComponent> root = reader.ReadRootComponent();
    ASSERT_NE(dynamic_cast<TSampleForm*>(root.get()), nullptr);
    EXPECT_EQ(root->Name(), u"made");
    EXPECT_EQ(static_cast<TSampleForm&>(*root).Caption(), u"c");
}

TEST_F(XmlFormReader, TheFirstFolderWithADesignWinsAndTheClassChainIsReadInOrder) {
    FormFolder exeFolder("exe"), xforms("xforms");
    xforms.Write("TCountingForm.xfm",
                 R"(<xform><TCountingForm Name="f" Caption="from xforms"><TSampleControl Name="btnOk"/>
                    </TCountingForm></xform>)");
    const std::vector<TDesignSource> sources = {XmlFormDesigns(exeFolder.Path(), TSampleForm::StaticClass()),
                                                XmlFormDesigns(xforms.Path(), TSampleForm::StaticClass())};
    auto create = [&](TCountingForm& form) {
        for (const TDesignSource& source : sources)
            if (source(form)) return true;
        return false;
    };

    TCountingForm fromXforms(nullptr);
    ASSERT_TRUE(create(fromXforms));
    EXPECT_EQ(fromXforms.Caption(), u"from xforms");

    exeFolder.Write("TCountingForm.xfm",
                    R"(<xform><TCountingForm Name="f" Caption="beside the program"><TSampleControl Name="btnOk"/>
                       </TCountingForm></xform>)");
    TCountingForm fromExeFolder(nullptr);
    ASSERT_TRUE(create(fromExeFolder));
    EXPECT_EQ(fromExeFolder.Caption(), u"beside the program");

    // Below a lower stop class the ancestor's file comes first, the form's own over it, loaded once at the end.
    exeFolder.Write("TSampleForm.xfm", R"(<xform><TSampleForm Name="f" Caption="ancestor" Left="7"/></xform>)");
    TCountingForm chained(nullptr);
    const TXMLFormChainResult result = LoadXMLFormChain(chained, TSampleControl::StaticClass(), exeFolder.Path());
    EXPECT_TRUE(result.Read);
    EXPECT_EQ(result.LastFileName, exeFolder.File("TCountingForm.xfm"));
    EXPECT_EQ(chained.Caption(), u"beside the program");
    EXPECT_EQ(chained.Left(), 7);
    EXPECT_EQ(chained.loadedCount, 1);

    TCountingForm none(nullptr);
    EXPECT_FALSE(LoadXMLFormChain(none, TSampleForm::StaticClass(), folder.Path()).Read);
    EXPECT_EQ(none.loadedCount, 0);
}

TEST_F(XmlFormReader, ADesignWithoutAComponentTheFormsCodeUsesIsRefused) {
    const struct {
        const char* components;
        const char* what;
    } cases[] = {
        {"", "missing"},
        {R"(<TSampleList Name="btnOk"/>)", "of another class"},
    };
    for (const auto& c : cases) {
        folder.Write("TCountingForm.xfm", std::string("<xform><TCountingForm Name=\"f\">") + c.components +
                                              "</TCountingForm></xform>");
        TCountingForm form(nullptr);
        try {
            LoadXMLFormChain(form, TSampleForm::StaticClass(), folder.Path());
            ADD_FAILURE() << c.what << ": no error";
        } catch (const EXmlFormError& e) {
            EXPECT_EQ(e.Message(), u"Error in form file " + folder.File("TCountingForm.xfm") +
                                       u": no component btnOk of class TSampleControl")
                << c.what;
        }
    }
}

TEST(XmlFormValues, ValueTypeNamesAndHexData) {
    EXPECT_EQ(ValueTypeFromName(u"integer"), vaInt32);
    EXPECT_EQ(ValueTypeFromName(u"Boolean"), vaIdent);
    EXPECT_EQ(ValueTypeFromName(u"NIL"), vaNil);
    EXPECT_EQ(ValueTypeFromName(u"Null"), std::nullopt);
    EXPECT_EQ(ValueTypeFromName(u""), std::nullopt);
    EXPECT_EQ(DecodeHexData(u"  01\t0203\r\n0"), (std::vector<std::uint8_t>{1, 2, 3}));
    EXPECT_EQ(DecodeHexData(u"ab-cd"), (std::vector<std::uint8_t>{0xab}));
}

}  // namespace
}  // namespace lx::test
