// What the POSIX side reads from the environment: the locale's language and its code page.

#include "platform/locale.h"
#include "platform/posix/locale_name.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <optional>
#include <string>

namespace {

// Sets one environment variable for the scope of a test.
class ScopedEnvironment
{
public:
    ScopedEnvironment(const char* name, const char* value) : name_(name)
    {
        if (const char* old = std::getenv(name))
            old_ = old;
        if (value)
            ::setenv(name, value, 1);
        else
            ::unsetenv(name);
    }
    ~ScopedEnvironment()
    {
        if (old_)
            ::setenv(name_, old_->c_str(), 1);
        else
            ::unsetenv(name_);
    }

private:
    const char* name_;
    std::optional<std::string> old_;
};

// Serbian of the former Serbia and Montenegro, Latin and Cyrillic: Windows gives 1250 and 1251;
// Wine 8 knows neither identifier and answers with the system's code page, so the Windows build's
// tests cannot hold these under Wine.
TEST(AnsiCodePageOfLanguageTest, KnowsTheIdentifiersOfSerbiaAndMontenegro)
{
    EXPECT_EQ(AnsiCodePageOfLanguage(2074), 1250u);
    EXPECT_EQ(AnsiCodePageOfLanguage(3098), 1251u);
}

TEST(AnsiCodePageOfLanguageTest, UnknownAndUnicodeOnlyLanguagesTakeTheSystemCodePage)
{
    const ScopedEnvironment japanese("LC_ALL", "ja_JP.UTF-8");
    for (const LANGID language : {LANGID(0), LANGID(1081), LANGID(1079), LANGID(0x03FF)})
        EXPECT_EQ(AnsiCodePageOfLanguage(language), 932u) << language;
}

struct LocaleCase
{
    const char* locale;
    CodePage expected;
};

class AnsiCodePageOfLocaleNameTest : public testing::TestWithParam<LocaleCase>
{
};

TEST_P(AnsiCodePageOfLocaleNameTest, TakesTheLocalesLanguage)
{
    EXPECT_EQ(AnsiCodePageOfLocaleName(GetParam().locale), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Table, AnsiCodePageOfLocaleNameTest,
    testing::Values(LocaleCase{"cs_CZ.UTF-8", 1250}, LocaleCase{"cs", 1250},
                    LocaleCase{"ru_RU.KOI8-R", 1251}, LocaleCase{"en_US.ISO-8859-1", 1252},
                    LocaleCase{"de_DE@euro", 1252}, LocaleCase{"ja_JP.eucJP", 932},
                    LocaleCase{"zh_CN.GB18030", 936}, LocaleCase{"zh_TW.UTF-8", 950},
                    LocaleCase{"zh_HK", 950}, LocaleCase{"sr_RS", 1251},
                    LocaleCase{"sr_RS@latin", 1250}, LocaleCase{"uz_UZ@cyrillic", 1251},
                    LocaleCase{"tr_TR.UTF-8", 1254}, LocaleCase{"C", 1252},
                    LocaleCase{"C.UTF-8", 1252}, LocaleCase{"POSIX", 1252}, LocaleCase{"", 1252},
                    LocaleCase{"hi_IN", 1252}, LocaleCase{"xx_YY", 1252}),
    [](const auto& info) {
        // Only letters, digits and underscores make a test name.
        std::string name = *info.param.locale ? info.param.locale : "Empty";
        for (char& c : name)
            if (!std::isalnum(static_cast<unsigned char>(c)))
                c = '_';
        return name;
    });

TEST(SystemAnsiCodePageTest, TakesTheFirstSetOfLcAllLcCtypeAndLang)
{
    const ScopedEnvironment lang("LANG", "ru_RU.UTF-8");
    const ScopedEnvironment ctype("LC_CTYPE", "el_GR.UTF-8");
    {
        const ScopedEnvironment all("LC_ALL", "cs_CZ.UTF-8");
        EXPECT_EQ(SystemAnsiCodePage(), 1250u);
    }
    {
        const ScopedEnvironment emptyAll("LC_ALL", "");
        EXPECT_EQ(SystemAnsiCodePage(), 1253u);
        const ScopedEnvironment noCtype("LC_CTYPE", nullptr);
        EXPECT_EQ(SystemAnsiCodePage(), 1251u);
        const ScopedEnvironment noLang("LANG", nullptr);
        EXPECT_EQ(SystemAnsiCodePage(), 1252u);
    }
}

} // namespace
