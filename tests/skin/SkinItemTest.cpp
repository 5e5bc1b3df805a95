// Skin items: part numbering, lookup with remapping by language, inheritance, copies, image references, the lists
// of items and slices.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "SkinTestSupport.h"
#include "foundation/Exception.h"
#include "rtl/Errors.h"
#include "skin/LxSkinEngine.h"
#include "skin/SkinFile.h"
#include "skin/SkinItem.h"
#include "skin/SkinItemList.h"
#include "skin/SkinSlicePainting.h"

namespace lx {
namespace {

using skintest::AddStates;

// Adds a part with that number and one state, so that lookups can tell the parts apart.
TSkinItemPart& AddNumberedPart(TSkinItem& item, int id) {
    // AddPart has already numbered the part by the item's part count, so SetId has to come after
    // it to put the wanted number in place.
    TSkinItemPart& part = item.AddPart();
    part.SetId(id);
    AddStates(part, "x");
    return part;
}

// Map tries the entry for the exact language first, then the one for language 0, and returns the
// number unchanged when neither exists.
TEST(SkinMapList, MapsByLanguageWithADefaultForOtherLanguages) {
    TSkinMapList maps;
    maps.Add(2, 7, 1033);
    maps.Add(2, 5, 0);
    maps.Add(2, 9, 1033);  // a later remapping of the same id and language is never used
    maps.Add(3, 8, 1031);
    struct Case {
        int id, langId, expected;
    };
    // For number 2, language 1033 has its own entry and gives 7, while 1031 and 1049 have none and
    // take the language 0 entry, 5. Number 3 is remapped for 1031 alone, so 1033 gets 3 back.
    const Case cases[] = {
        {2, 1033, 7}, {2, 1031, 5}, {2, 0, 5}, {2, 1049, 5}, {3, 1031, 8}, {3, 1033, 3},  // no default for 3: unchanged
        {4, 1033, 4}, {4, 0, 4},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(maps.Map(c.id, c.langId), c.expected) << "id " << c.id << " language " << c.langId;
    }
    // Add drops nothing: the repeated entry for number 2 and language 1033 still counts, although
    // Map stops at the earlier one.
    EXPECT_EQ(maps.Count(), 4);
    // An index one past the end gives null instead of failing.
    EXPECT_EQ(maps.Items(4), nullptr);
}

// PartById first translates the number through the item's map list in the engine's language, then
// searches the parts. If the translated number has no part, it searches again for the number that
// was asked for.
TEST(SkinPartLookup, PartByIdFollowsTheEnginesLanguage) {
    struct Case {
        int langId;
        bool hasPart7;
        int expectedId;
    };
    const Case cases[] = {
        {1033, true, 7},
        {1031, true, 5},
        {0, true, 5},
        {1033, false, 2},  // the remapped part is missing: the asked part stands in
    };
    for (const Case& c : cases) {
        // Each case builds its own engine and item. The engine is declared first, so it is
        // destroyed after the item that points to it.
        TLxSkinEngine engine;
        engine.SetLangID(c.langId);
        TSkinItem item(&engine, u"SkinForm", nullptr);
        // Part 5, the target for other languages, exists in every case; only part 7 comes and
        // goes, so the last case isolates the fallback to part 2.
        for (int id : {0, 2, 5}) AddNumberedPart(item, id);
        if (c.hasPart7) AddNumberedPart(item, 7);
        auto maps = std::make_unique<TSkinMapList>();
        maps->Add(2, 7, 1033);
        maps->Add(2, 5, 0);
        // The item takes over the map list, so the entries have to be added before the pointer is
        // moved away.
        item.SetMapList(std::move(maps));

        const TSkinItemPart* part = item.PartById(2);
        // An assertion rather than an expectation, because the next check dereferences the part.
        ASSERT_NE(part, nullptr) << "language " << c.langId;
        EXPECT_EQ(part->Id(), c.expectedId) << "language " << c.langId << (c.hasPart7 ? "" : " without part 7");
        EXPECT_EQ(item.PartById(0)->Id(), 0);
        // Number 3 has neither a remapping nor a part, so there is nothing to fall back to.
        EXPECT_EQ(item.PartById(3), nullptr);
    }
}

// A part's number and its place in the list are independent: AddPart only proposes a number, and
// lookups go through the list in order and stop at the first match.
TEST(SkinPartLookup, NumbersNeedNotBeUniqueOrDense) {
    TSkinItem item(nullptr, u"Item", nullptr);
    TSkinItemPart& first = item.AddPart();
    EXPECT_EQ(first.Id(), 0);
    EXPECT_EQ(item.AddPart().Id(), 1);
    item.Parts(1)->SetId(0);  // a second part 0: lookups take the first
    TSkinItemPart& third = item.AddPart();
    EXPECT_EQ(third.Id(), 2);  // numbered by the part count, whatever the others are numbered
    third.SetId(20);

    EXPECT_EQ(item.PartById(0), &first);
    EXPECT_EQ(item.IndexOfPartId(0), 0);
    // The result is the position in the list, not the number: part 20 is the third part, hence 2.
    EXPECT_EQ(item.IndexOfPartId(20), 2);
    // The part created as number 1 was renumbered to 0 above, so no part answers to 1 any more.
    EXPECT_EQ(item.IndexOfPartId(1), -1);
    EXPECT_EQ(item.PartById(1), nullptr);
    EXPECT_EQ(item.Parts(3), nullptr);
    EXPECT_EQ(item.Parts(-1), nullptr);
    // Without an engine, map lists use language 0.
    auto maps = std::make_unique<TSkinMapList>();
    maps->Add(0, 20, 0);
    item.SetMapList(std::move(maps));
    // Number 0 is now translated to 20 before the search, so the lookup passes over both parts
    // numbered 0.
    EXPECT_EQ(item.PartById(0), &third);
}

// GetGraphic returns the nearest graphic that has a name: the part's own, then the item's, then
// the file's. The names are set from the farthest to the nearest, so each step shows the nearer
// one winning over those already set.
TEST(SkinImageRefs, APartsImageComesFromThePartTheItemOrTheFile) {
    TSkinFile file(nullptr);
    file.SetFolder(u"skins\\blue\\");
    TSkinItem item(nullptr, u"Button", &file);
    TSkinItemPart& part = item.AddPart();
    // The part's graphic gets the file's folder through its item, without being given it directly.
    EXPECT_EQ(part.Graphic().BaseFolder(), u"skins\\blue\\");
    EXPECT_EQ(part.Graphic().Owner(), &part);
    // None of the three graphics has a name yet, so the search ends with null.
    EXPECT_EQ(part.GetGraphic(), nullptr);

    file.Graphic().SetName(u"all.bmp");
    EXPECT_EQ(part.GetGraphic(), &file.Graphic());
    item.Graphic().SetName(u"button.png");
    EXPECT_EQ(part.GetGraphic(), &item.Graphic());
    EXPECT_EQ(item.GetGraphic(), &item.Graphic());
    part.Graphic().SetName(u"face.png");
    EXPECT_EQ(part.GetGraphic(), &part.Graphic());

    // A part without an item has no further place to look, and the lookup must cope with that.
    TSkinItemPart loose(nullptr);
    EXPECT_EQ(loose.GetGraphic(), nullptr);
}

// Describes an item's parts as "id:states" in list order, for comparing two items.
std::string Shape(const TSkinItem& item) {
    std::string text;
    for (int i = 0; i < item.PartCount(); ++i) {
        const TSkinItemPart* part = item.Parts(i);
        // A space follows every entry, the last included, so the expected strings end in one too.
        text += std::to_string(part->Id()) + ":" + std::to_string(part->StateCount()) + " ";
    }
    return text;
}

// Parts that have states of their own stay as they are, empty ones are filled in place, and
// missing ones are added. This is what makes a second application harmless: by then nothing is
// missing or empty.
TEST(SkinInheritance, FillsOnlyMissingAndEmptyPartsAndCanBeAppliedAgain) {
    TSkinItem parent(nullptr, u"SkinForm", nullptr);
    parent.Graphic().SetName(u"frame.png");
    AddStates(parent.AddPart(), "xx");   // 0
    AddStates(parent.AddPart(), "xxx");  // 1
    TSkinItemPart& parentClose = parent.AddPart();
    parentClose.SetId(6);
    AddStates(parentClose, "xxxx");
    parentClose.SetName(u"btnClose");

    TSkinItem child(nullptr, u"frmError", nullptr);
    child.Graphic().SetName(u"own.png");
    TSkinItemPart& own = child.AddPart();  // 0, with a state of its own
    AddStates(own, "x");
    TSkinItemPart& empty = child.AddPart();  // 1, empty
    // Being opaque or keeping its size does not stop a part from counting as empty, so this one is
    // still filled from the parent.
    empty.SetOpaque(true);
    empty.SetKeepingSize(kstWindow);

    child.ApplyInheritance(&parent);
    // The item's image follows a different rule from the parts: the parent's name replaces the
    // child's even though the child had set one.
    EXPECT_EQ(child.Graphic().Name(), u"frame.png");
    EXPECT_EQ(Shape(child), "0:1 1:3 6:4 ");
    // The same part objects are still in the list, so pointers to them taken before the
    // inheritance remain valid.
    EXPECT_EQ(child.Parts(0), &own);
    EXPECT_EQ(child.Parts(1), &empty);
    EXPECT_FALSE(empty.IsEmpty());
    EXPECT_TRUE(empty.Opaque());  // not copied
    EXPECT_EQ(empty.KeepingSize(), kstWindow);
    // The states are copies that belong to the child's part; none is shared with the parent.
    EXPECT_EQ(empty.States(0)->Part(), &empty);
    EXPECT_NE(empty.States(0), parent.Parts(1)->States(0));
    EXPECT_EQ(child.PartById(6)->Name(), u"btnClose");
    EXPECT_EQ(child.PartById(6)->Item(), &child);

    const TSkinItemState* before = child.PartById(6)->States(0);
    child.ApplyInheritance(&parent);
    EXPECT_EQ(Shape(child), "0:1 1:3 6:4 ");
    // The state is the same object as before, so the second application did not even replace it
    // with an equal one.
    EXPECT_EQ(child.PartById(6)->States(0), before);

    // A null parent changes nothing.
    child.ApplyInheritance(nullptr);
    EXPECT_EQ(Shape(child), "0:1 1:3 6:4 ");
    child.ApplyInheritance(&child);  // a skin may name an item as its own parent
    EXPECT_EQ(Shape(child), "0:1 1:3 6:4 ");
}

// An empty part is inherited as well: the child gets a part with that number and no states, which
// keeps the numbering of the parent.
TEST(SkinInheritance, AnEmptyParentPartKeepsTheChildPartEmpty) {
    TSkinItem parent(nullptr, u"Parent", nullptr);
    parent.AddPart();  // empty part 0
    AddStates(parent.AddPart(), "x");
    TSkinItem child(nullptr, u"Child", nullptr);
    child.ApplyInheritance(&parent);
    EXPECT_EQ(Shape(child), "0:0 1:1 ");
    EXPECT_TRUE(child.Parts(0)->IsEmpty());
    EXPECT_FALSE(child.Parts(1)->IsEmpty());
}

// Assign replaces the states and copies the values checked below, but leaves KeepingSize and
// Opaque of the target alone.
TEST(SkinPartAssign, CopiesTheListedValuesAndTheStates) {
    TSkinItem item(nullptr, u"Source", nullptr);
    TSkinItemPart& source = item.AddPart();
    source.SetId(9);
    source.SetName(u"lblTitle");
    source.Position().SetRelPos(3);
    source.Font().SetSize(12);
    source.Margins().SetTop(24);
    source.Padding().SetLeft(2);
    source.Graphic().SetName(u"title.png");
    source.Shape().SetShapeType(fstRoundRect);
    source.SetEnabled(false);
    source.SetVisible(false);
    source.SetFillMode(fmTile);
    source.SetTransparentMode(tmAlpha);
    source.SetTransparentColor(clLime);
    source.SetLangID(1031);
    source.SetKeepingSize(kstWindow);
    source.SetOpaque(true);
    AddStates(source, "xe");

    TSkinItemPart copy(nullptr);
    AddStates(copy, "xxx");
    // Asking for this state makes the part build its grey copy, so that the check on DisabledState
    // after Assign has something to lose.
    ASSERT_NE(copy.GetState(false, false, false, false), nullptr);
    copy.Assign(&source);
    EXPECT_EQ(copy.Id(), 9);
    EXPECT_EQ(copy.Name(), u"lblTitle");
    EXPECT_EQ(copy.Position().RelPos(), 3);
    EXPECT_EQ(copy.Font().Size(), 12);
    EXPECT_EQ(copy.Margins().Top(), 24);
    EXPECT_EQ(copy.Padding().Left(), 2);
    EXPECT_EQ(copy.Graphic().Name(), u"title.png");
    EXPECT_EQ(copy.Shape().ShapeType(), fstRoundRect);
    EXPECT_FALSE(copy.Enabled());
    EXPECT_FALSE(copy.Visible());
    EXPECT_EQ(copy.FillMode(), fmTile);
    EXPECT_EQ(copy.TransparentMode(), tmAlpha);
    EXPECT_EQ(copy.TransparentColor(), clLime);
    EXPECT_EQ(copy.LangID(), 1031);
    EXPECT_FALSE(copy.IsEmpty());
    EXPECT_EQ(copy.KeepingSize(), kstUndefine);
    EXPECT_FALSE(copy.Opaque());
    ASSERT_EQ(copy.StateCount(), 2);
    EXPECT_EQ(copy.States(0)->SourceRect(), source.States(0)->SourceRect());
    EXPECT_TRUE(copy.States(1)->IsEmpty());
    // A copied state must point to its new part, not to the one it was copied from.
    EXPECT_EQ(copy.States(0)->Part(), &copy);
    // The grey copy of the old normal state went with the old states.
    EXPECT_EQ(copy.DisabledState(), nullptr);
    EXPECT_TRUE(copy.HasTransparency());

    // A font is not a part, so the assignment is refused with an exception.
    EXPECT_THROW(copy.Assign(&source.Font()), EConvertError);
    // Assigning a part to itself must not clear the states it is about to copy.
    copy.Assign(&copy);
    EXPECT_EQ(copy.StateCount(), 2);
}

// Assign gives the copy its own parts, slices and map list, each tied to the copy, and replaces
// the parts it had. The name is left alone.
TEST(SkinItemAssign, MakesACopyWithPartsSlicesAndAMapListOfItsOwn) {
    TSkinItem source(nullptr, u"Source", nullptr);
    source.SetPartIdStart(10);
    source.SetInheritFrom(u"SkinForm");
    source.Graphic().SetName(u"source.png");
    AddNumberedPart(source, 10);
    AddNumberedPart(source, 11);
    auto slice = std::make_unique<TSkinItemSlice>(&source);
    slice->SetId(u"arrow");
    slice->SetRect(Rect(1, 2, 9, 10));
    source.Slices().Add(std::move(slice));
    auto maps = std::make_unique<TSkinMapList>();
    maps->Add(10, 11, 0);
    source.SetMapList(std::move(maps));

    TSkinItem copy(nullptr, u"Copy", nullptr);
    AddNumberedPart(copy, 3);
    copy.Assign(&source);
    EXPECT_EQ(copy.Name(), u"Copy");
    EXPECT_EQ(copy.PartIdStart(), 10);
    EXPECT_EQ(copy.InheritFrom(), u"SkinForm");
    EXPECT_EQ(copy.Graphic().Name(), u"source.png");
    // Part 3, which the copy held before, is gone: parts are replaced, not merged.
    EXPECT_EQ(Shape(copy), "10:1 11:1 ");
    EXPECT_EQ(copy.Parts(0)->Item(), &copy);
    ASSERT_EQ(copy.Slices().Count(), 1);
    EXPECT_EQ(copy.Slices().Items(0)->Id(), u"arrow");
    EXPECT_EQ(copy.Slices().Items(0)->Item(), &copy);
    ASSERT_NE(copy.MapList(), nullptr);
    // Each item owns its map list, so the copy needs a separate one.
    EXPECT_NE(copy.MapList(), source.MapList());
    // The copied entry is in use: without an engine the language is 0, and 10 is translated to 11.
    EXPECT_EQ(copy.PartById(10)->Id(), 11);
}

TEST(SkinItemSlices, AreGraphicsOfTheirRectangle) {
    TSkinItem item(nullptr, u"Glyphs", nullptr);
    TSkinItemSlice slice(&item);
    EXPECT_TRUE(slice.Empty());
    EXPECT_EQ(slice.TransparentColor(), clDefault);
    EXPECT_FALSE(slice.IsTransparentColorSet());
    EXPECT_FALSE(slice.Margins().DefaultScale());

    slice.SetId(u"down");
    slice.SetRect(Rect(4, 6, 10, 20));
    // The size is derived from the rectangle: 10 - 4 = 6 wide and 20 - 6 = 14 high.
    EXPECT_EQ(slice.Width(), 6);
    EXPECT_EQ(slice.Height(), 14);
    slice.SetWidth(8);
    slice.SetHeight(5);
    // Setting a size keeps the left and top edges and moves the others: 4 + 8 = 12 and 6 + 5 = 11.
    EXPECT_EQ(slice.Rect(), Rect(4, 6, 12, 11));
    EXPECT_FALSE(slice.Empty());
    slice.SetTransparentColor(clNone);
    // clNone counts as not set, just like the initial clDefault.
    EXPECT_FALSE(slice.IsTransparentColorSet());
    slice.SetTransparentColor(clFuchsia);
    EXPECT_TRUE(slice.IsTransparentColorSet());

    TSkinItemSlice same(&item);
    same.Assign(&slice);
    EXPECT_TRUE(same.Equals(slice));
    EXPECT_EQ(same.TransparentColor(), clFuchsia);
    TSkinItem otherItem(nullptr, u"Other", nullptr);
    TSkinItemSlice elsewhere(&otherItem);
    elsewhere.Assign(&slice);
    // Assign does not carry over the item, and Equals compares it, so equal values under another
    // item are not enough.
    EXPECT_FALSE(elsewhere.Equals(slice));
    same.SetId(u"up");
    EXPECT_FALSE(same.Equals(slice));
}

// A slice painter that takes every slice into a skin font (standing in for a picture kind it knows) and records it.
struct RecordingSlicePainter final : ISkinSlicePainter {
    const TSkinItemSlice* assigned = nullptr;
    void Draw(TSkinItemSlice&, TCanvas&, const TRect&) override {}
    bool AssignTo(const TSkinItemSlice& slice, TPersistent& dest) override {
        // Returning false means the painter does not know this kind of target, which the caller
        // turns into EConvertError.
        if (!dynamic_cast<TSkinFont*>(&dest)) return false;
        assigned = &slice;
        return true;
    }
};

// A font or pen cannot read a slice itself; the conversion goes through the one painter registered
// for the whole program, and without it the assignment throws.
TEST(SkinItemSlices, ConvertIntoPicturesOnlyThroughTheRegisteredPainter) {
    TSkinItem item(nullptr, u"Glyphs", nullptr);
    TSkinItemSlice slice(&item);
    TSkinFont font;
    TSkinPen pen;
    EXPECT_THROW(font.Assign(&slice), EConvertError);

    RecordingSlicePainter painter;
    SetSkinSlicePainter(&painter);
    EXPECT_NO_THROW(font.Assign(&slice));
    EXPECT_EQ(painter.assigned, &slice);
    EXPECT_THROW(pen.Assign(&slice), EConvertError);  // a kind the painter does not know
    // The registration holds only a pointer to the local painter, so it has to be cleared before
    // the painter goes out of scope.
    SetSkinSlicePainter(nullptr);
}

// Records the notifications of an item list.
struct NotifyLog {
    // The name is stored as a copy, so an entry stays readable after its item is gone.
    std::vector<std::pair<std::u16string, TListNotification>> events;
    TSkinItemList::TNotifyHandler Handler() {
        return [this](TSkinItem* item, TListNotification action) { events.emplace_back(item->Name(), action); };
    }
};

TEST(SkinItemLists, TheEnginesIndexIsSortedWithoutCaseAndKeepsTheFirstOfAName) {
    TSkinItem controls(nullptr, u"Controls", nullptr), skinForm(nullptr, u"SkinForm", nullptr),
        button(nullptr, u"button", nullptr), second(nullptr, u"SKINFORM", nullptr);
    // With false the list does not own its items, which are local variables here.
    TSkinItemList index(nullptr, false);
    NotifyLog log;
    index.SetOnNotify(log.Handler());
    for (TSkinItem* item : {&skinForm, &controls, &button, &second}) index.Add(*item);

    ASSERT_EQ(index.Count(), 3);
    // Without regard to case, button comes before Controls; by plain character codes the
    // lower-case b would sort after both capitals.
    EXPECT_EQ(index.Items(0), &button);
    EXPECT_EQ(index.Items(1), &controls);
    EXPECT_EQ(index.Items(2), &skinForm);
    EXPECT_EQ(index.IndexOf(u"skinform"), 2);
    EXPECT_EQ(index.IndexOf(u"Default"), -1);
    EXPECT_EQ(log.events.size(), 3u);  // the ignored duplicate is not announced

    EXPECT_EQ(index.Remove(&controls), &controls);
    EXPECT_EQ(index.Remove(&controls), nullptr);
    // Remove goes by the item, not the name: this one shares its name with an indexed item but was
    // never taken in.
    EXPECT_EQ(index.Remove(&second), nullptr);
    EXPECT_EQ(log.events.back(), std::make_pair(std::u16string(u"Controls"), TListNotification::lnExtracted));
    EXPECT_EQ(index.Count(), 2);

    std::vector<TSkinItem*> walked;
    TSkinItemListEnumerator e = index.GetEnumerator();
    while (e.MoveNext()) walked.push_back(e.Current());
    EXPECT_EQ(walked, (std::vector<TSkinItem*>{&button, &skinForm}));
    EXPECT_FALSE(e.MoveNext());

    // A list that does not own its items refuses to take ownership of one.
    EXPECT_THROW(index.Add(std::make_unique<TSkinItem>(nullptr, u"Owned", nullptr)), EInvalidOperation);
    index.Clear();
    EXPECT_EQ(index.Count(), 0);
    // Clear works from the end of the list, so button, the first item, is announced last. It
    // reports lnDeleted, where Remove reported lnExtracted.
    EXPECT_EQ(log.events.back(), std::make_pair(std::u16string(u"button"), TListNotification::lnDeleted));
}

// An owning list differs from the index: it keeps duplicates and file order, and refuses whatever
// would blur ownership. Clear must get through all items even when the listener throws.
TEST(SkinItemLists, AFilesListOwnsItsItemsAndFreesThemAfterTellingTheListener) {
    struct Case {
        std::u16string failingName;  // a listener that fails on this item's deletion
    };
    for (const Case& c : {Case{u""}, Case{u"frmMain"}}) {
        TSkinFile file(nullptr);
        std::vector<std::u16string> deleted;
        file.Items().SetOnNotify([&](TSkinItem* item, TListNotification action) {
            if (action != TListNotification::lnDeleted) return;
            deleted.push_back(item->Name());  // the item still exists while the listener runs
            // The name is recorded before the throw, so the failing item shows up in the expected
            // order too.
            if (item->Name() == c.failingName) throw Exception(u"listener failed");
        });
        for (const char16_t* name : {u"SkinForm", u"frmMain", u"Button", u"SkinForm"}) {
            file.Items().Add(std::make_unique<TSkinItem>(nullptr, name, &file));
        }
        ASSERT_EQ(file.Items().Count(), 4);  // a file's own list keeps file order and every item
        EXPECT_EQ(file.Items().Items(2)->Name(), u"Button");
        EXPECT_EQ(file.Items().IndexOf(u"FRMMAIN"), 1);
        // An owning list does not hand out its items through Remove.
        EXPECT_THROW(file.Items().Remove(file.Items().Items(0)), EInvalidOperation);
        TSkinItem loose(nullptr, u"Loose", nullptr);
        // The list would later free an item it does not own, here a local variable, so adding by
        // reference is refused.
        EXPECT_THROW(file.Items().Add(loose), EInvalidOperation);

        // The listener's exception does not leave Clear: the items after the failing one are still
        // announced, from the last to the first, and the list ends up empty.
        file.Items().Clear();
        EXPECT_EQ(deleted, (std::vector<std::u16string>{u"SkinForm", u"Button", u"frmMain", u"SkinForm"}))
            << "failing on " << std::string(c.failingName.begin(), c.failingName.end());
        EXPECT_EQ(file.Items().Count(), 0);
    }
}

TEST(SkinItemLists, FreeingAFileTellsTheListenerOfEveryItem) {
    // Declared outside the inner block because the listener still writes to it while the file is
    // being destroyed.
    int deletions = 0;
    {
        TSkinFile file(nullptr);
        file.Items().SetOnNotify([&](TSkinItem*, TListNotification action) {
            // Only deletions are counted, so that other notifications cannot change the total.
            if (action == TListNotification::lnDeleted) ++deletions;
        });
        file.Items().Add(std::make_unique<TSkinItem>(nullptr, u"A", &file));
        file.Items().Add(std::make_unique<TSkinItem>(nullptr, u"B", &file));
    }
    EXPECT_EQ(deletions, 2);
}

}  // namespace
}  // namespace lx
