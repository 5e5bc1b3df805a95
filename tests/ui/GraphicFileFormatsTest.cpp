/*
 * Tests the list that maps file extensions to graphic classes, and the function that cuts the
 * extension out of a file name. Small classes with nothing published are registered, then looked
 * up by extension or class name and removed again. Each test builds its own list, so registrations
 * do not leak between tests.
 */
#include <gtest/gtest.h>

#include "rtl/Published.h"
#include "ui/GraphicFileFormats.h"

namespace lx {

// Stand-ins for graphic classes: only their class information matters to the list.
class TFormatsTestImage : public TPersistent {
    LX_CLASS(TFormatsTestImage, TPersistent)
};
// Derives from the image class so that removing the ancestor can be seen to take this one along.
class TFormatsTestJpeg : public TFormatsTestImage {
    LX_CLASS(TFormatsTestJpeg, TFormatsTestImage)
};
class TFormatsTestIcon : public TPersistent {
    LX_CLASS(TFormatsTestIcon, TPersistent)
};
LX_PUBLISHED(TFormatsTestImage) {
}
LX_PUBLISHED(TFormatsTestJpeg) {
}
LX_PUBLISHED(TFormatsTestIcon) {
}

namespace {

TEST(GraphicFileFormats, FindsTheClassByExtensionWithoutCaseOrDot) {
    TGraphicFileFormats formats;
    formats.Add(u"ico", u"Icons", TFormatsTestIcon::StaticClass());
    // The dot and the capitals are dropped on registration, and lookups get the same treatment.
    // That is why a bare dot below finds nothing, just like an empty text.
    formats.Add(u".JPG", u"JPEG Image File", TFormatsTestJpeg::StaticClass());
    EXPECT_EQ(formats.Formats()[1].Extension, u"jpg");
    EXPECT_EQ(formats.FindExt(u"jpg"), TFormatsTestJpeg::StaticClass());
    EXPECT_EQ(formats.FindExt(u".Jpg"), TFormatsTestJpeg::StaticClass());
    EXPECT_EQ(formats.FindExt(u"ICO"), TFormatsTestIcon::StaticClass());
    EXPECT_EQ(formats.FindExt(u"png"), nullptr);
    EXPECT_EQ(formats.FindExt(u""), nullptr);
    EXPECT_EQ(formats.FindExt(u"."), nullptr);

    // A later registration of an extension wins; removing it brings the earlier one back.
    formats.Add(u"jpg", u"Other", TFormatsTestImage::StaticClass());
    EXPECT_EQ(formats.FindExt(u"jpg"), TFormatsTestImage::StaticClass());
    // The class is still found by name, in any case, although its jpg extension now leads to
    // another class.
    EXPECT_EQ(formats.FindClassName(u"tformatstestjpeg"), TFormatsTestJpeg::StaticClass());
    EXPECT_EQ(formats.FindClassName(u"TNoSuchImage"), nullptr);
}

TEST(GraphicFileFormats, RemovingAClassRemovesItsDescendants) {
    TGraphicFileFormats formats;
    formats.Add(u"img", u"Images", TFormatsTestImage::StaticClass());
    formats.Add(u"jpg", u"JPEG", TFormatsTestJpeg::StaticClass());
    formats.Add(u"jpeg", u"JPEG", TFormatsTestJpeg::StaticClass());
    formats.Add(u"ico", u"Icons", TFormatsTestIcon::StaticClass());
    // Removal goes down the class tree and not up: the ancestor's img entry survives this call.
    formats.Remove(TFormatsTestJpeg::StaticClass());
    EXPECT_EQ(formats.FindExt(u"jpg"), nullptr);
    EXPECT_EQ(formats.FindExt(u"img"), TFormatsTestImage::StaticClass());
    formats.Remove(TFormatsTestImage::StaticClass());
    // Asserted, because the next check reads element 0.
    ASSERT_EQ(formats.Formats().size(), 1u);
    EXPECT_EQ(formats.Formats()[0].Description, u"Icons");
}

TEST(GraphicFileFormats, ExtensionOfAFileName) {
    struct Case {
        const char16_t* name;
        const char16_t* ext;
    };
    // Only a dot in the last path part counts, so the one in the folder a.b is passed over. The
    // last dot wins, a trailing dot gives an empty extension, and capitals are kept as written.
    const Case cases[] = {
        {u"C:\\Skin\\frame.PNG", u"PNG"}, {u"a.b\\noext", u""}, {u"archive.tar.gz", u"gz"}, {u"trailing.", u""},
        {u"C:name.bmp", u"bmp"},          {u"", u""},           {u"dir/x.ico", u"ico"}};
    for (const Case& c : cases) {
        std::u16string_view ext = FileExtensionOf(c.name);
        EXPECT_EQ(std::u16string(ext), std::u16string(c.ext));
    }
}

}  // namespace
}  // namespace lx
