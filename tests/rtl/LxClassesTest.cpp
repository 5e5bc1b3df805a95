/*
 * Tests the token cutter, the reference-counted singleton slot, the event list and the exit
 * procedures. The token tests pass one position variable from call to call, and the other tests
 * likewise depend on what earlier steps left behind. The singleton slot and the exit procedure
 * list are shared by the whole process, so their tests release or run what they put there before
 * they end. The event list is held to the same growth steps and error texts as the pointer list.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "rtl/Errors.h"
#include "rtl/ExitProcs.h"
#include "rtl/LxEventList.h"
#include "rtl/NextToken.h"
#include "rtl/Singleton.h"

namespace lx {
namespace {

// Positions count from 1, so the end of a fully read text is its length plus one.
struct TokenCase {
    std::u16string text;
    int start;
    std::vector<std::u16string> tokens;  // in order, until the position passes the end
    int end;                             // the position after the last token
};

TEST(NextToken, CutsTokensAndAdvances) {
    const TokenCase cases[] = {
        {u"10,20,,40", 1, {u"10", u"20", u"", u"40"}, 10},
        {u"abc,", 1, {u"abc"}, 5},  // a trailing delimiter gives no empty token
        {u",", 1, {u""}, 2},
        {u"x", 1, {u"x"}, 2},
        {u"a;b c", 1, {u"a", u"b", u"c"}, 6},
        {u"a,b", 3, {u"b"}, 4},
        {u"a,b", 0, {u"a", u"b"}, 4},                // a position before the text counts as 1
        {u"a\u012Cb,c", 1, {u"a\u012Cb", u"c"}, 6},  // U+012C ends in 0x2C but is no comma
        {u"", 1, {}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.text));
        const TSysCharSet delimiters(u",; ");
        // NextToken moves this variable past the token and its delimiter. For "10,20,,40" it goes
        // 1, 4, 7, 8, 10, and the loop stops because 10 exceeds the length of 9.
        int position = c.start;
        std::vector<std::u16string> tokens;
        while (position <= static_cast<int>(c.text.size())) tokens.push_back(NextToken(c.text, position, delimiters));
        EXPECT_EQ(tokens, c.tokens);
        EXPECT_EQ(position, c.end);
    }
}

TEST(NextToken, PastTheEndGivesAnEmptyTokenAndStays) {
    const TSysCharSet comma(u",");
    int position = 1;
    EXPECT_EQ(NextToken(u"abc,", position, comma), u"abc");
    EXPECT_EQ(position, 5);
    // Position 5 is already one past the four characters, so a further call neither reads nor
    // advances. A caller must test the position to tell this result from a real empty token.
    EXPECT_EQ(NextToken(u"abc,", position, comma), u"");
    EXPECT_EQ(position, 5);
    // Characters of code 256 and above never delimit, even when their low byte is a delimiter.
    EXPECT_FALSE(TSysCharSet(u",\u012C").Contains(u'\u012C'));
    EXPECT_FALSE(comma.Contains(u'\u012C'));
}

class Manager : public TSingleton {
public:
    static inline int destroyed = 0;
    Manager() = default;
    ~Manager() override { ++destroyed; }
};

class OtherManager : public TSingleton {
public:
    OtherManager() = default;
};

TEST(Singleton, SecondAcquireSharesTheInstanceAndTheLastReleaseFreesIt) {
    // The counter is static and survives the test, so it is reset in case the test runs more than
    // once in a process.
    Manager::destroyed = 0;
    auto first = TSingleton::Acquire<Manager>();
    auto second = TSingleton::Acquire<Manager>();
    EXPECT_EQ(first.get(), second.get());
    EXPECT_EQ(first->RefCount(), 2);
    EXPECT_EQ(TSingleton::Instance(), first.get());

    // The slot is shared by every class: another class cannot take it while it is held.
    EXPECT_THROW(TSingleton::Acquire<OtherManager>(), EInvalidOperation);

    // A raw pointer adds no reference, so the count can be read without changing it. It must not
    // be used after the last reset.
    Manager* instance = second.get();
    first.reset();
    EXPECT_EQ(Manager::destroyed, 0);
    EXPECT_EQ(instance->RefCount(), 1);
    second.reset();
    EXPECT_EQ(Manager::destroyed, 1);
    EXPECT_EQ(TSingleton::Instance(), nullptr);

    // Once free, the slot takes a new instance of any class.
    auto other = TSingleton::Acquire<OtherManager>();
    EXPECT_EQ(other->RefCount(), 1);
}

// Two methods of one signature allow references that differ only in the object or only in the
// code.
class Listener : public TObject {
public:
    void Changed(TObject*, int) {}
    void Other(TObject*, int) {}
};
using TChangeEvent = TEvent<void(TObject* sender, int kind)>;

TEST(LxEventList, HoldsEachReferenceOnce) {
    Listener first, second;
    const TMethod a = TChangeEvent::Of<&Listener::Changed>(&first).Method();
    const TMethod sameCodeOtherObject = TChangeEvent::Of<&Listener::Changed>(&second).Method();
    const TMethod sameObjectOtherCode = TChangeEvent::Of<&Listener::Other>(&first).Method();

    TLxEventList list;
    EXPECT_EQ(list.Add(a), 0);
    EXPECT_EQ(list.Add(sameCodeOtherObject), 1);
    EXPECT_EQ(list.Add(sameObjectOtherCode), 2);
    // Built afresh from the same object and method, so it equals the first entry; Add returns that
    // entry's index and leaves the count alone.
    EXPECT_EQ(list.Add(TChangeEvent::Of<&Listener::Changed>(&first).Method()), 0);  // held already
    EXPECT_EQ(list.Count(), 3);

    // The answer is the index held before removal, and -1 once the reference is gone.
    EXPECT_EQ(list.Remove(sameCodeOtherObject), 1);
    EXPECT_EQ(list.Remove(sameCodeOtherObject), -1);
    EXPECT_EQ(list.Count(), 2);
    EXPECT_EQ(list.Get(1), sameObjectOtherCode);  // the later entries moved down
    EXPECT_EQ(list.IndexOf(a), 0);
}

TEST(LxEventList, GrowthAndBounds) {
    // Sized once and never resized, so the addresses stay valid and the 100 references all differ.
    std::vector<Listener> listeners(100);
    TLxEventList list;
    std::vector<int> capacities;
    for (auto& listener : listeners) {
        list.Add(TChangeEvent::Of<&Listener::Changed>(&listener).Method());
        if (capacities.empty() || capacities.back() != list.Capacity()) capacities.push_back(list.Capacity());
    }
    const std::vector<int> expected = {4, 8, 12, 28, 44, 60, 76, 95, 118};
    EXPECT_EQ(capacities, expected);

    // The fixed text makes a missing error visible as a mismatch.
    auto listErrorOf = [](auto&& action) -> std::u16string {
        try {
            action();
        } catch (const EListError& e) {
            return e.Message();
        }
        return u"(nothing raised)";
    };
    // The last entry is at 99, so an index equal to the count is refused.
    EXPECT_EQ(listErrorOf([&] { list.Delete(100); }), u"List index out of bounds (100)");
    EXPECT_EQ(listErrorOf([&] { list.Delete(-1); }), u"List index out of bounds (-1)");
    // A capacity may shrink to exactly the count but not below it: with 100 entries, 99 fails and
    // 100 is accepted.
    EXPECT_EQ(listErrorOf([&] { list.SetCapacity(99); }), u"List capacity out of bounds (99)");
    EXPECT_EQ(listErrorOf([&] { list.SetCapacity(134217728); }), u"List capacity out of bounds (134217728)");
    list.SetCapacity(100);
    EXPECT_EQ(list.Capacity(), 100);
    list.Delete(0);
    EXPECT_EQ(list.Count(), 99);
}

// The procedures capture a local string by reference, so they must have run before the test
// returns. The newest goes first: b runs and registers c, c is now the newest and runs next, then
// a, giving "bca". Each is taken off the list, so the second run finds nothing.
TEST(ExitProcs, RunLastRegisteredFirstAndOnlyOnce) {
    std::string order;
    AddExitProc([&] { order += 'a'; });
    AddExitProc([&] {
        order += 'b';
        AddExitProc([&] { order += 'c'; });  // registered while the others run: still runs
    });
    RunExitProcs();
    EXPECT_EQ(order, "bca");
    RunExitProcs();
    EXPECT_EQ(order, "bca");
}

}  // namespace
}  // namespace lx
