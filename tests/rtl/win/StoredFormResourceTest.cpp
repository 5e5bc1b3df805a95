// A text form compiled at build time and linked as the RCDATA resource TSAMPLEFORM, read from the executable.

#include <gtest/gtest.h>

#include "../SampleClasses.h"
#include "rtl/ClassRegistry.h"
#include "rtl/Reader.h"
#include "rtl/win/ResourceStream.h"

namespace lx::test {
namespace {

TEST(StoredForm, ResourceNamedAfterTheClassIsReadIntoComponents) {
    RegisterClass(TSampleList::StaticClass());  // btnOk's class is found through the form's published field
    TResourceStream resource(nullptr, u"TSAMPLEFORM", RT_RCDATA);
    TSampleForm form(nullptr);
    TReader(resource).ReadRootComponent(form);
    EXPECT_EQ(form.Name(), u"Form1");
    EXPECT_EQ(form.Caption(), u"Stored \u263A form");
    EXPECT_EQ(form.Left(), 12);
    ASSERT_NE(form.btnOk, nullptr);
    EXPECT_EQ(form.btnOk->Caption(), u"OK");
    EXPECT_EQ(form.Buddy, form.btnOk);
    form.OnClick(&form);
    EXPECT_EQ(form.clicks, 1);
}

}  // namespace
}  // namespace lx::test
