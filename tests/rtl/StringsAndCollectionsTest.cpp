/*
 * Exercises TStringList and TOwnedCollection through their public calls: splitting and joining
 * text, sorted lists under different duplicate settings, change notification, and the order and
 * identity of collection items. The tests share no objects, but inside a test the steps build on
 * one another, so a step added or moved changes the counts and indexes expected after it.
 */
#include <gtest/gtest.h>

#include "SampleClasses.h"
#include "foundation/Text.h"
#include "rtl/ObjectErrors.h"

namespace lx::test {
namespace {

TEST(StringList, TextSplitsAtEveryKindOfLineBreak) {
    struct Case {
        std::u16string text;
        std::vector<std::u16string> lines;
    };
    const Case cases[] = {
        {u"a\r\nb\nc\rd", {u"a", u"b", u"c", u"d"}},
        {u"a\n\nb", {u"a", u"", u"b"}},
        {u"a\r\n", {u"a"}},  // a break at the end adds no empty line
        {u"\r\n", {u""}},
        {u"", {}},
        {u"a\n\r b", {u"a", u"", u" b"}},  // LF CR is two breaks
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(Utf16ToUtf8(c.text));
        TStringList list;
        list.SetText(c.text);
        ASSERT_EQ(list.Count(), static_cast<int>(c.lines.size()));
        for (int i = 0; i < list.Count(); ++i) EXPECT_EQ(list.Get(i), c.lines[std::size_t(i)]);
    }
    TStringList list;
    list.SetText(u"x\ny");
    // Text ends each line with CR LF, the last one too, so "x\ny" gains a break at its end.
    // SetText adds no line for that break, which lets the result be split into the same two lines
    // again.
    EXPECT_EQ(list.Text(), u"x\r\ny\r\n");
}

TEST(StringList, SortedCaseInsensitiveListIgnoresDuplicates) {
    TStringList names;
    names.SetSorted(true);
    TSampleFont a, b;
    EXPECT_EQ(names.AddObject(u"Button.png", &a), 0);
    // "arrow.png" sorts before "Button.png", so it takes index 0 and moves the earlier entry,
    // together with its object, to index 1.
    EXPECT_EQ(names.Add(u"arrow.png"), 0);
    EXPECT_EQ(names.AddObject(u"BUTTON.PNG", &b), 1);  // the duplicate is ignored; its index comes back
    EXPECT_EQ(names.Count(), 2);
    EXPECT_EQ(names.GetObject(1), &a);
    EXPECT_EQ(names.IndexOf(u"button.PNG"), 1);
    EXPECT_EQ(names.IndexOf(u"missing"), -1);
    EXPECT_EQ(names.IndexOfObject(&a), 1);

    names.SetDuplicates(dupError);
    EXPECT_THROW(names.Add(u"ARROW.png"), EStringListError);
    names.SetDuplicates(dupAccept);
    names.Add(u"ARROW.png");
    EXPECT_EQ(names.Count(), 3);
    // A sorted list refuses a position chosen by the caller, even while dupAccept is set, as it
    // could break the order.
    EXPECT_THROW(names.Insert(0, u"x"), EStringListError);

    names.SetCaseSensitive(true);
    EXPECT_EQ(names.IndexOf(u"button.PNG"), -1);
}

TEST(StringList, ErrorsNotificationsAndAssign) {
    TStringList list;
    int changes = 0;
    struct Counter : TObject {
        int* count;
        void Changed(TObject*) { ++*count; }
    } counter;
    counter.count = &changes;
    list.OnChange = TNotifyEvent(MakeMethod<&Counter::Changed>(&counter));
    list.Add(u"a");
    EXPECT_EQ(changes, 1);
    // Three lines are added here, yet the counter goes from 1 to 2 and not to 4.
    list.SetText(u"1\n2\n3");  // told once
    EXPECT_EQ(changes, 2);
    try {
        list.Get(3);
        FAIL();
    } catch (const EListError& e) {
        EXPECT_EQ(e.Message(), u"List index out of bounds (3)");
    }
    list.Put(0, u"one=1");
    EXPECT_EQ(list.Values(u"ONE"), u"1");
    EXPECT_EQ(list.Names(0), u"one");

    TStringList copy;
    copy.Assign(&list);
    EXPECT_TRUE(copy.Equals(list));
    TSampleFont font;
    EXPECT_THROW(copy.Assign(&font), EConvertError);
}

TEST(Collection, ItemsBelongToTheCollection) {
    TSampleList owner(nullptr);
    owner.SetName(u"List1");
    TOwnedCollection& items = *owner.Items();
    auto& first = static_cast<TSampleItem&>(items.Add());
    auto& second = static_cast<TSampleItem&>(items.Add());
    first.Caption = u"a";
    second.Caption = u"b";
    EXPECT_EQ(first.ID(), 0);
    EXPECT_EQ(second.ID(), 1);
    EXPECT_EQ(second.GetNamePath(), u"List1.Items[1]");
    // A move changes the index but keeps the ID: first now stands at index 1 and is still found
    // under ID 0.
    second.SetIndex(0);
    EXPECT_EQ(items.Items(0), &second);
    EXPECT_EQ(items.FindItemID(0), &first);

    TOwnedCollection copy(nullptr, TSampleItem::StaticClass());
    copy.Assign(&items);
    ASSERT_EQ(copy.Count(), 2);
    EXPECT_EQ(static_cast<TSampleItem*>(copy.Items(0))->Caption, u"b");

    // Index 0 holds second since the move above, so this removes second and first moves down into
    // its place.
    items.Delete(0);
    EXPECT_EQ(items.Count(), 1);
    EXPECT_EQ(items.Items(0), &first);
    delete &first;  // an item leaves its collection when freed
    EXPECT_EQ(items.Count(), 0);
    EXPECT_THROW(items.Items(0), EListError);
}

}  // namespace
}  // namespace lx::test
