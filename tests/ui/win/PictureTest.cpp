/*
 * Checks how TPicture picks a graphic class, stores and reads its graphic, copies it and reports
 * changes. A small graphic class with a four-byte file format stands in for a class registered
 * from outside, next to the bitmap and icon classes. Files go through temporary paths that remove
 * themselves, stored data through memory streams. The registration of the extra class belongs to
 * TPicture and not to one picture, so the test that adds it also takes it out again.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "PixelTestSupport.h"
#include "rtl/MemoryStream.h"
#include "rtl/Published.h"
#include "ui/GraphicErrors.h"
#include "ui/win/Icon.h"
#include "ui/win/Picture.h"

namespace lx {

// A graphic kind of its own, as an image-file class registers itself: its file is the text "TST" and a number.
class TTestGraphic : public TGraphic {
    LX_CLASS(TTestGraphic, TGraphic)
public:
    bool Empty() const override { return value_ == 0; }
    int Width() const override { return value_; }
    int Height() const override { return value_; }
    // Width and height share one value, so the setter called last decides both; neither setter
    // calls Changed.
    void SetWidth(int value) override { value_ = value; }
    void SetHeight(int value) override { value_ = value; }
    void LoadFromStream(TStream& stream) override {
        char text[4];
        stream.ReadBuffer(text, 4);
        if (std::memcmp(text, "TST", 3) != 0) throw EInvalidGraphic(u"not a test graphic");
        // The size travels as the fourth character, so a graphic of size 7 is the bytes 'T', 'S',
        // 'T', 7. The field is set only after the signature matched, which keeps the old value
        // when loading throws.
        value_ = text[3];
        Changed();
    }
    void SaveToStream(TStream& stream) const override {
        char text[4] = {'T', 'S', 'T', static_cast<char>(value_)};
        stream.WriteBuffer(text, 4);
    }
    void Assign(const TPersistent* source) override {
        // A null source also fails this cast and goes to the inherited Assign, as does a graphic
        // of another class.
        if (auto* other = dynamic_cast<const TTestGraphic*>(source)) {
            value_ = other->value_;
            Changed();
        } else {
            inherited::Assign(source);
        }
    }

protected:
    void Draw(TCanvas&, const TRect&) override {}

private:
    int value_ = 0;
};
LX_PUBLISHED(TTestGraphic) {
}

namespace {

// A file in the temporary folder with the given extension, removed at the end.
class TempPath {
public:
    // The process id keeps test runs at the same time apart, for example picture-by-ext-1234.BMP;
    // within one run the stem and extension must differ.
    TempPath(const std::string& stem, const std::string& extension)
        : path_(std::filesystem::temp_directory_path() /
                (stem + "-" + std::to_string(::GetCurrentProcessId()) + "." + extension)) {}
    ~TempPath() {
        // The overload with an error code reports failure without throwing, which a destructor
        // must not do; a file that was never written is no error either.
        std::error_code ignored;
        std::filesystem::remove(path_, ignored);
    }
    std::u16string Name() const { return path_.u16string(); }

private:
    std::filesystem::path path_;
};

class ChangeCounter : public TObject {
public:
    void Changed(TObject*) { ++count; }
    int count = 0;
};

TEST(Picture, ChoosesTheClassByExtension) {
    // The upper-case extension makes the lookup depend on ignoring case.
    TempPath bmp("picture-by-ext", "BMP");
    MakeTestBitmap(3, 2, clRed)->SaveToFile(bmp.Name());
    TPicture picture;
    ChangeCounter changes;
    picture.OnChange = TNotifyEvent::Of<&ChangeCounter::Changed>(&changes);
    picture.LoadFromFile(bmp.Name());
    ASSERT_NE(dynamic_cast<TBitmap*>(picture.Graphic()), nullptr);
    EXPECT_EQ(picture.Width(), 3);
    EXPECT_EQ(PixelAt(picture.Bitmap(), 2, 1), clRed);
    // The handler was attached before the load, so a second notification during loading would show
    // here.
    EXPECT_EQ(changes.count, 1);

    // An unknown extension is refused and the picture keeps what it had.
    TempPath unknown("picture-by-ext", "xyz");
    // The content is a valid bitmap, so only the extension can be the reason for the refusal.
    MakeTestBitmap(3, 2)->SaveToFile(unknown.Name());
    try {
        picture.LoadFromFile(unknown.Name());
        ADD_FAILURE() << "loaded an unknown extension";
    } catch (const EInvalidGraphic& e) {
        EXPECT_EQ(e.Message(), u"Unknown picture file extension (.xyz)");
    }
    EXPECT_EQ(picture.Width(), 3);

    // A registered class takes its extension; unregistering removes it again.
    TempPath tst("picture-by-ext", "tst");
    {
        TTestGraphic graphic;
        graphic.SetSize(7, 7);
        graphic.SaveToFile(tst.Name());
    }
    TPicture::RegisterFileFormat(u"tst", u"Test graphics", TTestGraphic::StaticClass());
    picture.LoadFromFile(tst.Name());
    EXPECT_EQ(picture.Graphic()->ClassName(), u"TTestGraphic");
    EXPECT_EQ(picture.Width(), 7);
    TPicture::UnregisterGraphicClass(TTestGraphic::StaticClass());
    EXPECT_EQ(TPicture::FileFormats().FindExt(u"tst"), nullptr);
    // The same file loaded a moment ago; only the registration has gone.
    EXPECT_THROW(picture.LoadFromFile(tst.Name()), EInvalidGraphic);
    EXPECT_EQ(TPicture::FileFormats().FindExt(u"bmp"), TBitmap::StaticClass());
    EXPECT_EQ(TPicture::FileFormats().FindExt(u"ico"), TIcon::StaticClass());

    // A damaged file of a known extension leaves the picture as it was too.
    TempPath damaged("picture-damaged", "bmp");
    // The default graphic has value 0 and writes 'T', 'S', 'T', 0, which is no bitmap header.
    TTestGraphic().SaveToFile(damaged.Name());
    EXPECT_THROW(picture.LoadFromFile(damaged.Name()), EInvalidGraphic);
    // The picture still holds the size 7 test graphic, although its class is no longer registered.
    EXPECT_EQ(picture.Width(), 7);
}

TEST(Picture, StoredDataIsTheClassNameAndTheGraphicsData) {
    TPicture picture;
    picture.Bitmap().Assign(MakeTestBitmap(2, 2, clBlue).get());
    TMemoryStream data;
    picture.WriteData(data);
    ASSERT_GT(data.Size(), 8);
    // The name is stored with a length byte in front: 7 at offset 0, "TBitmap" at 1 to 7, the data
    // size as four bytes at 8, and the data from 12.
    EXPECT_EQ(data.Memory()[0], 7);
    EXPECT_EQ(std::memcmp(data.Memory() + 1, "TBitmap", 7), 0);
    std::uint32_t size = 0;
    std::memcpy(&size, data.Memory() + 8, 4);
    EXPECT_EQ(data.Size(), 12 + std::int64_t(size));

    data.SetPosition(0);
    TPicture read;
    read.ReadData(data);
    ASSERT_NE(dynamic_cast<TBitmap*>(read.Graphic()), nullptr);
    EXPECT_EQ(PixelAt(read.Bitmap(), 1, 1), clBlue);

    // No graphic: an empty class name, read back as no graphic.
    TMemoryStream none;
    TPicture().WriteData(none);
    // The single byte is the zero length of the name; no size field follows it.
    EXPECT_EQ(none.Size(), 1);
    none.SetPosition(0);
    read.ReadData(none);
    EXPECT_EQ(read.Graphic(), nullptr);

    // A class that is not registered is an error, not a silently empty picture.
    const std::uint8_t unknown[] = {8, 'T', 'N', 'o', 'S', 'u', 'c', 'h', 'X', 0, 0, 0, 0};
    // The 13 bytes are a complete record: length 8, the eight letters of the name and a size of 0.
    // Only the name can make it fail.
    TCustomMemoryStream stream(unknown, sizeof unknown);
    try {
        read.ReadData(stream);
        ADD_FAILURE() << "read an unknown class";
    } catch (const EInvalidGraphic& e) {
        EXPECT_EQ(e.Message(), u"Unknown picture format TNoSuchX");
    }
}

TEST(Picture, AssignCopiesAndAccessorsReplaceTheKind) {
    TPicture source;
    source.Bitmap().Assign(MakeTestBitmap(5, 4, clRed).get());
    TPicture copy;
    copy.Assign(&source);
    // The copy must own a separate graphic, or the pixel change below would reach the source too.
    ASSERT_NE(copy.Graphic(), source.Graphic());
    EXPECT_EQ(copy.Width(), 5);
    EXPECT_EQ(PixelAt(copy.Bitmap(), 0, 0), clRed);

    ChangeCounter changes;
    copy.OnChange = TNotifyEvent::Of<&ChangeCounter::Changed>(&changes);
    copy.Bitmap().Canvas().SetPixel(0, 0, clBlue);  // a change of the graphic reaches the picture
    EXPECT_EQ(changes.count, 1);
    // Called for its effect: a picture holds one graphic, so asking a bitmap picture for its icon
    // replaces the bitmap with an empty icon.
    copy.Icon();
    EXPECT_NE(dynamic_cast<TIcon*>(copy.Graphic()), nullptr);
    EXPECT_TRUE(copy.Graphic()->Empty());
    copy.Assign(nullptr);
    EXPECT_EQ(copy.Graphic(), nullptr);
    EXPECT_EQ(copy.Width(), 0);

    TBitmap target;
    // This empties the bitmap but leaves the object in the picture, so the next Assign meets a
    // picture with an empty graphic rather than one with none.
    source.Graphic()->Assign(nullptr);
    target.Assign(&source);
    EXPECT_TRUE(target.Empty());
}

}  // namespace
}  // namespace lx
