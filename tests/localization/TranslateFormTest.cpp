/*
 * Checks how the manager applies a language file to a live form. Select writes a file with the
 * given Forms and Default content and makes it current; Translate then finds the form's element,
 * writes attributes to the form and its components, and ends with a broadcast. The fixture's
 * recording system shows which objects were asked about and which forms were announced. Starting
 * values are chosen so that a property left alone can be told from one that was written.
 */
#include <gtest/gtest.h>

#include "LanguageTestClasses.h"
#include "LanguageTestSupport.h"
#include "foundation/Text.h"

namespace lx::test {
namespace {

// A form as a dialog has it: labels, a list box, a grid, and a frame that owns its own control.
class TranslateFormTest : public LanguageTest {
protected:
    // The components already exist here, as the member initializers run before this body. The
    // caption "design" marks a control that no translation has reached.
    TranslateFormTest() {
        form.SetName(u"frmTest");
        for (TTestControl* control : {lblOne, lblTwo, frame}) control->Caption = u"design";
        lblOne->SetName(u"lblOne");
        lblTwo->SetName(u"lblTwo");
        list->SetName(u"lstItems");
        grid->SetName(u"grdValues");
        grid->Columns()->Add();
        grid->Columns()->Add();
        frame->SetName(u"fraInner");
        inner->SetName(u"lblInner");
    }

    // The Id is T because SelectFile selects that one.
    TLanguageItem& Select(const std::u16string& forms, const std::u16string& defaults = u"") {
        return SelectFile(
            LanguageXml(u"Id=\"T\" name=\"T\"", u"<Default>" + defaults + u"</Default><Forms>" + forms + u"</Forms>"));
    }

    // The form comes first because the members below pass its address as their owner, and frame
    // comes before inner for the same reason. Owners free their components, so nothing is deleted
    // here.
    TTestForm form{nullptr};
    TTestControl* lblOne = new TTestControl(&form);
    TTestControl* lblTwo = new TTestControl(&form);
    TTestListBox* list = new TTestListBox(&form);
    TTestGrid* grid = new TTestGrid(&form);
    TTestControl* frame = new TTestControl(&form);
    TTestControl* inner = new TTestControl(frame);
};

// Covers in one file the ways a value reaches an object: attributes, a nested Font, list text
// split at line breaks, columns matched by position, and a control owned by a frame. Elements that
// match nothing, such as lblMissing or the third column item, are passed over without harm to the
// rest.
TEST_F(TranslateFormTest, TheFormElementWritesPropertiesOfTheFormAndItsComponents) {
    Select(
        uR"(
      <frmTest Caption="Translated" Name="renamed" Left="abc" Alignment="taCenter" Hint="after the enumeration">
        <Font Name="not a component"/>
        <lblOne Caption="One" Color="clRed">
          <Font Name="Arial" Size="12"/>
          <lblTwo Caption="a component of the form, nested anywhere"/>
        </lblOne>
        <lstItems><Items>first&#10;second
third</Items></lstItems>
        <grdValues>
          <Columns>
            <item Title="Name"/>
            <item Title="Value" Width="clRed"/>
            <item Title="no such column"/>
          </Columns>
        </grdValues>
        <fraInner><lblInner Caption="owned by the frame"/></fraInner>
        <lblMissing Caption="nobody"/>
      </frmTest>)");
    // Values other than the defaults, so that the 0 written to Left and the untouched Alignment
    // below can both be recognized.
    form.Left = 9;
    form.Alignment = taRightJustify;
    EXPECT_TRUE(Manager().Translate(form));

    EXPECT_EQ(form.Caption, u"Translated");
    EXPECT_EQ(form.Name(), u"frmTest");
    // An integer that cannot be read is written as 0, replacing the 9 set above.
    EXPECT_EQ(form.Left, 0);
    // The enumeration attribute is skipped, not refused: Hint, which follows it in the same
    // element, is still written.
    EXPECT_EQ(form.Alignment, taRightJustify);
    EXPECT_EQ(form.Hint, u"after the enumeration");
    EXPECT_EQ(lblOne->Caption, u"One");
    EXPECT_EQ(lblOne->Color, clRed);
    EXPECT_EQ(lblOne->Font()->Name(), u"Tahoma");  // a Name attribute is never assigned, on any object
    EXPECT_EQ(lblOne->Font()->Size(), 12);
    EXPECT_EQ(lblTwo->Caption, u"a component of the form, nested anywhere");
    ASSERT_EQ(list->Items()->Count(), 3);
    EXPECT_EQ(list->Items()->Get(0), u"first");
    EXPECT_EQ(list->Items()->Get(1), u"second");
    EXPECT_EQ(list->Items()->Get(2), u"third");
    EXPECT_EQ(grid->Column(0).Title, u"Name");
    EXPECT_EQ(grid->Column(1).Title, u"Value");
    // A colour name is accepted for an integer property; clRed is $0000FF, which is 255.
    EXPECT_EQ(grid->Column(1).Width, 255);
    EXPECT_EQ(inner->Caption, u"owned by the frame");
    EXPECT_EQ(form.Font()->Name(), u"Tahoma");  // a child element of the form itself names no component

    ASSERT_EQ(system->broadcasts.size(), 1u);
    EXPECT_EQ(system->broadcasts[0], &form);
}

// Attributes are applied in file order, so what precedes the refused value stays and what follows
// it in the element is lost. For lblOne, Caption is written, Color is refused and Hint stays
// empty. For lblTwo the refused Big comes first, so its caption remains "design". The next element
// is processed as usual. Unlike the integer Left, the 64-bit Big refuses text that is no number.
TEST_F(TranslateFormTest, ARefusedValueStopsItsElementOnly) {
    Select(
        uR"(<frmTest>
        <lblOne Caption="before" Color="clNoSuchColour" Hint="after"><Font Name="child"/></lblOne>
        <lblTwo Big="not a number" Caption="after"/>
        <fraInner Caption="next element"/>
      </frmTest>)");
    Manager().Translate(form);
    EXPECT_EQ(lblOne->Caption, u"before");
    EXPECT_EQ(lblOne->Hint, u"");
    EXPECT_EQ(lblOne->Font()->Name(), u"Tahoma");
    EXPECT_EQ(lblTwo->Caption, u"design");
    EXPECT_EQ(frame->Caption, u"next element");
}

// No element is called frmTest, so the form is found by its class together with the name
// attribute. That switches the item to matching children by their name attribute, with the element
// name used when that attribute is empty or absent.
TEST_F(TranslateFormTest, TheFormStoredByClassMatchesChildrenByTheirNameAttribute) {
    TLanguageItem& item = Select(
        uR"(
      <frmOther Caption="another form"/>
      <TTestForm name="frmTest" Caption="by class">
        <TTestControl name="lblOne" Caption="one by name"><TFont name="Font" Size="11"/></TTestControl>
        <TTestControl name="" Caption="no name: the element name counts"/>
        <lblTwo Caption="two by element name"/>
      </TTestForm>)");
    EXPECT_FALSE(item.MatchByName());
    Manager().Translate(form);
    EXPECT_TRUE(item.MatchByName());
    EXPECT_EQ(form.Caption, u"by class");
    EXPECT_EQ(lblOne->Caption, u"one by name");
    // The key that found the font is no face name.
    EXPECT_EQ(lblOne->Font()->Name(), u"Tahoma");
    EXPECT_EQ(lblOne->Font()->Size(), 11);
    EXPECT_EQ(lblTwo->Caption, u"two by element name");

    // The mode stays with the item, also when the form is later found by its own name.
    form.SetName(u"frmOther");
    Manager().Translate(form);
    EXPECT_EQ(form.Caption, u"another form");
    EXPECT_TRUE(item.MatchByName());
}

// The language's default font passes on its charset, name and size, while the Color and Style
// given in the file leave the form's font as it was.
TEST_F(TranslateFormTest, TheFormTakesTheLanguageFontsCharsetNameAndSize) {
    Select(u"", u"<Font Charset=\"RUSSIAN_CHARSET\" Name=\"Segoe UI\" Size=\"10\" Color=\"clRed\" Style=\"bold\"/>");
    Manager().Translate(form);
    EXPECT_EQ(form.Font()->Charset(), RUSSIAN_CHARSET);
    EXPECT_EQ(form.Font()->Name(), u"Segoe UI");
    EXPECT_EQ(form.Font()->Size(), 10);
    EXPECT_EQ(form.Font()->Color(), clWindowText);
    EXPECT_TRUE(form.Font()->Style().Empty());
    EXPECT_EQ(system->broadcasts.size(), 1u);  // also without an element for the form

    // Without a Default element the language's font is the platform default, and so the form's becomes.
    form.Font()->SetName(u"Courier New");
    form.Font()->SetSize(14);
    form.Font()->SetCharset(GREEK_CHARSET);
    SelectFile(LanguageXml(u"Id=\"T\" name=\"T\"", u""));
    Manager().Translate(form);
    EXPECT_EQ(form.Font()->Charset(), DEFAULT_CHARSET);
    EXPECT_EQ(form.Font()->Name(), u"Tahoma");
    EXPECT_EQ(form.Font()->Size(), 8);
}

// Loading files does not select a language. Translate then returns false before it touches the
// caption or the font, and no broadcast goes out.
TEST_F(TranslateFormTest, NothingHappensWithoutACurrentLanguage) {
    folder.WriteText("a.dat", LanguageXml(u"Id=\"T\" name=\"T\"", u"<Forms><frmTest Caption=\"x\"/></Forms>"));
    Manager().LoadFromMask(folder.Mask());
    form.Font()->SetName(u"Courier New");
    EXPECT_FALSE(Manager().Translate(form));
    EXPECT_EQ(form.Caption, u"");
    EXPECT_EQ(form.Font()->Name(), u"Courier New");
    EXPECT_TRUE(system->broadcasts.empty());
}

// A claimed object is still asked about, in its usual place in the file order, but its attributes
// are not written. The claim does not extend to its siblings.
TEST_F(TranslateFormTest, AnObjectClaimedByTheQueryIsLeftAlone) {
    Select(uR"(<frmTest Caption="form"><lblOne Caption="one"/><lblTwo Caption="two"/></frmTest>)");
    system->claimed = lblOne;
    Manager().Translate(form);
    EXPECT_EQ(form.Caption, u"form");
    EXPECT_EQ(lblOne->Caption, u"design");
    EXPECT_EQ(lblTwo->Caption, u"two");
    const std::vector<const TPersistent*> expected = {&form, lblOne, lblTwo};
    EXPECT_EQ(system->queried, expected);
}

// The recording system runs such a handler once, from inside the first query or broadcast, so the
// inner translation happens while the outer one is still under way.
TEST_F(TranslateFormTest, QueriesAndBroadcastsStartedFromTheirOwnHandlersAreSkipped) {
    Select(uR"(<frmTest Caption="form"><lblOne Caption="one"/></frmTest>)");
    TTestForm other(nullptr);
    other.SetName(u"frmTest");
    // A query handler that translates another form: nobody is asked about that form's objects.
    system->duringQuery = [&] { Manager().Translate(other); };
    Manager().Translate(form);
    EXPECT_EQ(other.Caption, u"form");
    EXPECT_EQ(system->queried, (std::vector<const TPersistent*>{&form, lblOne}));
    // The other form comes first: it is translated completely, with its broadcast, during the
    // first query for this form, whose own broadcast follows at the end.
    EXPECT_EQ(system->broadcasts, (std::vector<const TComponent*>{&other, &form}));

    // A broadcast handler that translates the form again: its objects are asked about, but no second broadcast
    // starts inside the first.
    system->queried.clear();
    system->broadcasts.clear();
    system->duringBroadcast = [&] { Manager().Translate(form); };
    Manager().Translate(form);
    // The first pair comes from the outer translation, the second from the one started by its
    // broadcast.
    EXPECT_EQ(system->queried, (std::vector<const TPersistent*>{&form, lblOne, &form, lblOne}));
    EXPECT_EQ(system->broadcasts, (std::vector<const TComponent*>{&form}));
}

// LastQuery exposes the path last searched for. It is empty after a selection, then shows the
// lookup by form name, and a second lookup returns the same node.
TEST_F(TranslateFormTest, FormElementQueriesAreCachedUntilTheFileLoadsAgain) {
    TLanguageItem& item = Select(uR"(<frmTest Caption="cached"/>)");
    EXPECT_EQ(item.LastQuery(), u"");
    const IXMLNode first = item.FindFormElement(form);
    ASSERT_TRUE(first);
    EXPECT_EQ(item.LastQuery(), u"/LanguageResource/Forms/frmTest");
    EXPECT_EQ(item.FindFormElement(form), first);

    TTestForm unnamed(nullptr);
    // A form without a name finds no element.
    EXPECT_FALSE(item.FindFormElement(unnamed));
    TTestForm absent(nullptr);
    absent.SetName(u"frmAbsent");
    EXPECT_FALSE(item.FindFormElement(absent));
    // The lookup by the form's name came first and found nothing, so the path left behind is that
    // of the second attempt, by class and name attribute.
    EXPECT_EQ(item.LastQuery(), u"/LanguageResource/Forms/TTestForm[@name=\"frmAbsent\"]");

    // Selecting the language again loads its file anew and clears the remembered query. Nodes
    // obtained earlier belong to the document as it was before.
    ASSERT_TRUE(Manager().SelectById(u"T"));
    EXPECT_EQ(item.LastQuery(), u"");
}

}  // namespace
}  // namespace lx::test
