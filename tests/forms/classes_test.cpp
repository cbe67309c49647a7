/*
 * Checks the component tree and the line-list helpers. Owners keep the components created with
 * them, free them in reverse order after their own destructor body, and drop a component deleted
 * early. FindComponent folds only ASCII case. LinesToText and TextToLines convert between line
 * lists and CR LF terminated text.
 */
#include "forms/classes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Names pushed by each TRecorded destructor in order; every test in the file shares it, so a test
// that reads it clears it first.
std::vector<std::string> destroyed;

class TRecorded : public TComponent
{
public:
    using TComponent::TComponent;
    ~TRecorded() override { destroyed.push_back(Name()); }
};

TEST(Component, OwnerFreesItsComponentsLastCreatedFirst)
{
    destroyed.clear();
    {
        TRecorded owner(nullptr);
        owner.SetName("Owner");
        for (const char* name : {"First", "Second", "Third"})
            (new TRecorded(&owner))->SetName(name);
        ASSERT_EQ(owner.Components().size(), 3u);
        EXPECT_EQ(owner.Components()[0]->Name(), "First");
        EXPECT_EQ(owner.Components()[2]->Owner(), &owner);
    }
    // The owner's own destructor body runs first, then its components go.
    EXPECT_EQ(destroyed, (std::vector<std::string>{"Owner", "Third", "Second", "First"}));
}

TEST(Component, FreedComponentLeavesItsOwner)
{
    TComponent owner(nullptr);
    auto* first = new TComponent(&owner);
    auto* second = new TComponent(&owner);
    delete first;
    EXPECT_EQ(owner.Components(), (std::vector<TComponent*>{second}));
}

TEST(Component, FindComponentIgnoresAsciiCaseOnly)
{
    TComponent owner(nullptr);
    (new TComponent(&owner))->SetName("LangCZ");
    (new TComponent(&owner))->SetName("Čeština");
    EXPECT_NE(owner.FindComponent("langcz"), nullptr);
    EXPECT_NE(owner.FindComponent("LANGCZ"), nullptr);
    EXPECT_EQ(owner.FindComponent("LangC"), nullptr);
    EXPECT_NE(owner.FindComponent("Čeština"), nullptr);
    EXPECT_EQ(owner.FindComponent("čeština"), nullptr) << "only ASCII letters fold";
}

TEST(ListText, EveryLineEndsInCrLf)
{
    EXPECT_EQ(LinesToText({u"High Detail", u"Low Detail"}), u"High Detail\r\nLow Detail\r\n");
    EXPECT_EQ(LinesToText({}), u"");
}

TEST(ListText, SplitsAtEveryKindOfLineBreak)
{
    struct Case
    {
        std::u16string_view text;
        std::vector<std::u16string> lines;
    };
    // LF followed by CR counts as two breaks, so an empty line sits between a and b. A final break
    // adds no empty line after it, and empty text gives no lines at all.
    for (const Case& c : {
             Case{u"a\r\nb\r\n", {u"a", u"b"}},
             Case{u"a\rb\nc", {u"a", u"b", u"c"}},
             Case{u"a\n\rb", {u"a", u"", u"b"}},
             Case{u"a\r\n\r\n", {u"a", u""}},
             Case{u"\r\n", {u""}},
             Case{u"", {}},
         }) {
        EXPECT_EQ(TextToLines(c.text), c.lines) << testing::PrintToString(std::u16string(c.text));
    }
}

} // namespace
