#include "forms/classes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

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
    EXPECT_EQ(LinesToText({"High Detail", "Low Detail"}), "High Detail\r\nLow Detail\r\n");
    EXPECT_EQ(LinesToText({}), "");
}

TEST(ListText, SplitsAtEveryKindOfLineBreak)
{
    struct Case
    {
        const char* text;
        QStringList lines;
    };
    for (const Case& c : {
             Case{"a\r\nb\r\n", {"a", "b"}},
             Case{"a\rb\nc", {"a", "b", "c"}},
             Case{"a\n\rb", {"a", "", "b"}},
             Case{"a\r\n\r\n", {"a", ""}},
             Case{"\r\n", {""}},
             Case{"", {}},
         }) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(TextToLines(c.text), c.lines);
    }
}

} // namespace
