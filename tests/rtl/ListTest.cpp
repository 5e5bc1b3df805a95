/*
 * Checks the pointer list, the object list built for owned items and the interface list by driving
 * them through short scripted edits and comparing the results with fixed values. Items are local
 * char arrays or counted objects, so a test can name them in text and see when they are freed. Two
 * helpers turn a list into a string and a raised EListError into its message, which keeps
 * expectations on one line. Steps within a test build on the state left by earlier ones, so
 * inserting or removing a step shifts the later indexes and the expected logs.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "EventHandler.h"
#include "rtl/Errors.h"
#include "rtl/InterfaceList.h"
#include "rtl/List.h"
#include "rtl/LxObjectList.h"

namespace lx {
namespace {

// Records every notification as "+a", "-a" (deleted) or "^a" (extracted).
class RecordingList : public TList {
public:
    std::vector<std::string> log;

protected:
    // The action's numeric value indexes kMark, so 0 is added, 1 extracted and 2 deleted;
    // reordering the enumeration would silently mislabel the log. The item is read as a C string,
    // so this class can only hold such items.
    void Notify(void* item, TListNotification action) override {
        static constexpr char kMark[] = {'+', '^', '-'};
        log.push_back(std::string(1, kMark[static_cast<int>(action)]) + static_cast<const char*>(item));
    }
};

// Writable arrays, because the list takes void* and a string literal would need its const cast
// away. The lists compare addresses, and the text only serves the log.
char a[] = "a", b[] = "b", c[] = "c", d[] = "d";

// Joins the items in list order and shows a null entry as "_". It is valid only for lists whose
// items are C strings.
std::string Items(const TList& list) {
    std::string text;
    for (int i = 0; i < list.Count(); ++i) text += list.Get(i) ? static_cast<const char*>(list.Get(i)) : "_";
    return text;
}

// Returns the message of an EListError, or a fixed text when nothing was raised, so a missing
// error shows up as a plain mismatch. Exceptions of other types pass through and fail the test.
std::u16string ListErrorOf(auto&& action) {
    try {
        action();
    } catch (const EListError& e) {
        return e.Message();
    }
    return u"(nothing raised)";
}

TEST(List, OperationsAndTheirNotifications) {
    RecordingList list;
    EXPECT_EQ(list.Add(a), 0);
    EXPECT_EQ(list.Add(b), 1);
    list.Insert(0, c);  // c a b
    list.Add(nullptr);  // nulls are not notified
    EXPECT_EQ(Items(list), "cab_");
    // Pack drops the null entry without a notification. Move and Exchange only reorder, so the log
    // has nothing between "+c" and "^a".
    list.Pack();          // c a b
    list.Move(0, 2);      // a b c
    list.Exchange(0, 1);  // b a c
    EXPECT_EQ(Items(list), "bac");
    EXPECT_EQ(list.Extract(a), a);  // b c
    EXPECT_EQ(list.Extract(a), nullptr);
    // Remove answers the index the item had before it left: in b c that is 1. An absent item gives
    // -1 and no log entry.
    EXPECT_EQ(list.Remove(c), 1);  // b
    EXPECT_EQ(list.Remove(c), -1);
    list.Add(d);
    // The list is b d here. Replacing reports the old item first, then the new one: "-b", "+a".
    list.Put(0, a);  // a d
    list.Put(0, a);  // the same item again: nothing
    EXPECT_EQ(list.IndexOf(d), 1);
    EXPECT_EQ(list.First(), a);
    EXPECT_EQ(list.Last(), d);
    // Clear reports from the back, so a d is logged as "-d", "-a", and it gives up the storage
    // too.
    list.Clear();
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(list.Capacity(), 0);
    const std::vector<std::string> expected = {"+a", "+b", "+c", "^a", "-c", "+d", "-b", "+a", "-d", "-a"};
    EXPECT_EQ(list.log, expected);
}

TEST(List, BoundsErrorsNameTheValue) {
    TList list;
    list.Add(a);
    EXPECT_EQ(ListErrorOf([&] { list.Get(1); }), u"List index out of bounds (1)");
    EXPECT_EQ(ListErrorOf([&] { list.Delete(-1); }), u"List index out of bounds (-1)");
    // With one item, positions 0 and 1 are valid for Insert, as the count itself means append; 2
    // is the first refused. Move takes existing indexes only, so there 1 already fails.
    EXPECT_EQ(ListErrorOf([&] { list.Insert(2, b); }), u"List index out of bounds (2)");
    EXPECT_EQ(ListErrorOf([&] { list.Move(0, 1); }), u"List index out of bounds (1)");
    EXPECT_EQ(ListErrorOf([&] { list.Exchange(0, 5); }), u"List index out of bounds (5)");
    // A capacity below the current count of 1 is refused rather than cutting items off.
    EXPECT_EQ(ListErrorOf([&] { list.SetCapacity(0); }), u"List capacity out of bounds (0)");
    EXPECT_EQ(ListErrorOf([&] { list.SetCapacity(TList::MaxListSize + 1); }),
              u"List capacity out of bounds (134217728)");
    EXPECT_EQ(ListErrorOf([&] { list.SetCount(-1); }), u"List count out of bounds (-1)");
    TList empty;
    EXPECT_EQ(ListErrorOf([&] { empty.First(); }), u"List index out of bounds (0)");
    // Last asks for index Count() - 1, which is -1 on an empty list, and the message reports that
    // computed value.
    EXPECT_EQ(ListErrorOf([&] { empty.Last(); }), u"List index out of bounds (-1)");
}

TEST(List, GrowsByTheLibraryRule) {
    TList list;
    std::vector<int> capacities;
    for (int i = 0; i < 100; ++i) {
        list.Add(a);
        // Records a capacity only when it changes, which leaves one number per growth step.
        if (capacities.empty() || capacities.back() != list.Capacity()) capacities.push_back(list.Capacity());
    }
    // Growth adds 4 up to 12, then 16 up to 76, then a quarter rounded down: 76 + 19 = 95 and 95 +
    // 23 = 118, enough for 100 items.
    const std::vector<int> expected = {4, 8, 12, 28, 44, 60, 76, 95, 118};
    EXPECT_EQ(capacities, expected);
    list.SetCount(3);
    EXPECT_EQ(list.Count(), 3);
    list.SetCount(5);  // grows with nulls
    EXPECT_EQ(Items(list), "aaa__");
}

TEST(List, SortIsStableAndSafeWithABadComparison) {
    TList list;
    char items[][3] = {"b1", "a1", "b2", "a2", "c1"};
    for (auto& item : items) list.Add(item);
    // Only the letter is compared, so b1 and b2 are equal and the digit reveals whether their
    // original order survived.
    list.Sort([](void* x, void* y) { return static_cast<char*>(x)[0] - static_cast<char*>(y)[0]; });
    std::string order;
    for (int i = 0; i < list.Count(); ++i) order += static_cast<char*>(list.Get(i));
    EXPECT_EQ(order, "a1a2b1b2c1");
    // A comparison that contradicts itself must not take the sort outside the list.
    for (int i = 0; i < 200; ++i) list.Add(items[i % 5]);
    // Claims that x is above y and y above x for any pair. No order can be expected, so only the
    // count of 5 + 200 is checked.
    list.Sort([](void*, void*) { return 1; });
    EXPECT_EQ(list.Count(), 205);
}

// Counts live objects so that tests see which the list deleted.
struct Tracked {
    explicit Tracked(int& live) : live(live) { ++live; }
    ~Tracked() { --live; }
    // Refers to the test's counter, which must therefore outlive the object.
    int& live;
};

TEST(LxObjectList, OnNotifySeesItemsBeforeTheyAreDeleted) {
    int live = 0;
    std::vector<std::string> log;
    {
        // Made before the list, so that it outlives the list's last notifications.
        EventHandler<Tracked*, TListNotification> handler([&](Tracked* item, TListNotification action) {
            // The item still exists when the handler sees it.
            log.push_back(std::to_string(static_cast<int>(action)) + ":" + std::to_string(item->live));
        });
        TLxObjectList<Tracked> list(true);
        list.OnNotify = handler.Bind<decltype(list.OnNotify)>();
        Tracked* first = new Tracked(live);
        Tracked* second = new Tracked(live);
        Tracked* third = new Tracked(live);
        list.Add(first);
        list.Add(second);
        list.Add(third);
        EXPECT_EQ(live, 3);

        list.Delete(0);  // deleted: freed after OnNotify
        EXPECT_EQ(live, 2);
        // An extracted item belongs to the caller, so the unique_ptr takes it over here; the list
        // will not free it.
        std::unique_ptr<Tracked> extracted(list.Extract(second));  // extracted: not freed
        EXPECT_EQ(live, 2);
        EXPECT_EQ(list.Count(), 1);

        // Without OwnsObjects the list empties without freeing.
        list.SetOwnsObjects(false);
        // Clearing still notifies the third item as deleted ("2:2"), yet the object lives on and
        // can be added again below.
        list.Clear();
        EXPECT_EQ(live, 2);
        list.SetOwnsObjects(true);
        list.Add(third);
        // The new object raises the count to 3 before the old one is reported ("2:3"). The old one
        // is freed next, so the new one is reported at "0:2".
        list.Put(0, new Tracked(live));  // replacing deletes the old item
        EXPECT_EQ(live, 2);
    }
    EXPECT_EQ(live, 0);  // the destroyed list deleted its last item
    // Entries read action:live count. The last is "2:1" because the unique_ptr, declared after the
    // list, is destroyed first and leaves only the list's own item alive.
    const std::vector<std::string> expected = {"0:3", "0:3", "0:3", "2:3", "1:2", "2:2", "0:2", "2:3", "0:2", "2:1"};
    EXPECT_EQ(log, expected);
}

TEST(LxObjectList, AFailingHandlerDoesNotLeakTheItem) {
    int live = 0;
    EventHandler<Tracked*, TListNotification> handler(
        [](Tracked*, TListNotification) { throw EListError(u"refused"); });
    TLxObjectList<Tracked> list;
    list.Add(new Tracked(live));
    // Bound after Add, since the handler throws on any notification and would already refuse the
    // insertion.
    list.OnNotify = handler.Bind<decltype(list.OnNotify)>();
    // The error reaches the caller, but by then the item has left the list and been freed.
    EXPECT_THROW(list.Delete(0), EListError);
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(live, 0);
}

TEST(InterfaceList, HoldsOneReferencePerEntry) {
    TInterfaceList<std::shared_ptr<int>> list;
    auto one = std::make_shared<int>(1);
    auto two = std::make_shared<int>(2);
    EXPECT_EQ(list.Add(one), 0);
    EXPECT_EQ(list.Add(two), 1);
    list.Add(one);  // entries may repeat
    // Two entries plus the local variable make 3, which shows that a repeated entry holds its own
    // reference.
    EXPECT_EQ(one.use_count(), 3);
    EXPECT_EQ(list.IndexOf(two), 1);
    EXPECT_EQ(list.Remove(one), 0);  // the first occurrence
    EXPECT_EQ(list.IndexOf(one), 1);
    EXPECT_EQ(list.Extract(two), two);
    EXPECT_EQ(list.Extract(two), nullptr);
    list.Insert(0, two);
    list.Exchange(0, 1);
    EXPECT_EQ(*list.First(), 1);
    EXPECT_EQ(*list.Last(), 2);
    // Overwriting the entry of one releases its reference, leaving only the local variable. The
    // list now holds two twice.
    list.Put(0, two);
    EXPECT_EQ(one.use_count(), 1);
    EXPECT_EQ(ListErrorOf([&] { list.Get(2); }), u"List index out of bounds (2)");
    EXPECT_EQ(ListErrorOf([&] { list.Insert(3, one); }), u"List index out of bounds (3)");
    list.Clear();
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(two.use_count(), 1);
    EXPECT_EQ(ListErrorOf([&] { list.Last(); }), u"List index out of bounds (-1)");
}

}  // namespace
}  // namespace lx
