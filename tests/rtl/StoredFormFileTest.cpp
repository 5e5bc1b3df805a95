// The text form compiler's output, read back natively (Windows builds read the same form from its resource).

#include <gtest/gtest.h>

#include "SampleClasses.h"
#include "foundation/Text.h"
#include "rtl/ClassRegistry.h"
#include "rtl/MemoryStream.h"
#include "rtl/Reader.h"

namespace lx::test {
namespace {

TEST(StoredForm, CompiledAtBuildTimeAndReadIntoComponents) {
    RegisterClass(TSampleList::StaticClass());  // btnOk's class is found through the form's published field
    TMemoryStream binary;
    binary.LoadFromFile(Utf8ToUtf16(LX_SAMPLE_FORM_BINARY));
    TSampleForm form(nullptr);
    TReader(binary).ReadRootComponent(form);
    EXPECT_EQ(form.Name(), u"Form1");
    EXPECT_EQ(form.Caption(), u"Stored \u263A form");
    EXPECT_EQ(form.Font()->Style(), TSampleStyles{ssBold});
    ASSERT_NE(form.btnOk, nullptr);
    EXPECT_EQ(form.Buddy, form.btnOk);
    auto* list = dynamic_cast<TSampleList*>(form.FindComponent(u"List1"));
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->Lines()->Text(), u"first\r\nsecond\r\n");
}

}  // namespace
}  // namespace lx::test
