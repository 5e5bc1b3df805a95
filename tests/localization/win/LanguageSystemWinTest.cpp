/*
 * Asks the platform for the language names of locale numbers, both supported and unsupported; 1031
 * is German and 2052 is simplified Chinese.
 */
#include <gtest/gtest.h>

#include "localization/LanguageSystem.h"

namespace lx {
namespace {

TEST(WinLanguageSystem, NamesTheLanguagesOfLocalesTheSystemSupports) {
    const std::unique_ptr<TLanguageSystem> system = CreateLanguageSystem();
    std::u16string german, chinese;
    ASSERT_TRUE(system->LocaleLanguageName(1031, german));
    EXPECT_NE(german.find(u"German"), std::u16string::npos);
    ASSERT_TRUE(system->LocaleLanguageName(2052, chinese));
    EXPECT_NE(chinese, german);

    // A failed lookup must leave the output string alone, so one sentinel serves both bad numbers.
    std::u16string unknown = u"unchanged";
    EXPECT_FALSE(system->LocaleLanguageName(0x7F7F, unknown));
    EXPECT_FALSE(system->LocaleLanguageName(-1, unknown));
    EXPECT_EQ(unknown, u"unchanged");
}

}  // namespace
}  // namespace lx
