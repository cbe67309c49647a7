// What a screen reader reads of the program's windows through MSAA.

#include "program_windows.h"

namespace {

// What a screen reader reads through MSAA: the links are links, with a default action that
// clicks them; Tab reaches them after Ok.
TEST_F(ProgramWindowsTest, TheAboutLinksReadAsLinksWithADefaultAction)
{
    ASSERT_TRUE(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)));
    Choose(main->MInfo);
    auto* about = static_cast<TInfoForm*>(AboutWindows()[0]);
    int clicks = 0;
    about->OTormelin->OnClick = [&clicks](TObject*) { ++clicks; };
    const auto object = [](const TControl& control) {
        IAccessible* accessible = nullptr;
        EXPECT_EQ(AccessibleObjectFromWindow(Win32HandleOf(control), DWORD(OBJID_CLIENT),
                                             __uuidof(IAccessible),
                                             reinterpret_cast<void**>(&accessible)),
                  S_OK);
        return accessible;
    };
    VARIANT self{};
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    for (const TLabel* link : {about->OTormelin, about->OBrasko}) {
        SCOPED_TRACE(link->Name());
        IAccessible* accessible = object(*link);
        ASSERT_NE(accessible, nullptr);
        VARIANT role{};
        ASSERT_EQ(accessible->get_accRole(self, &role), S_OK);
        EXPECT_EQ(role.vt, VT_I4);
        EXPECT_EQ(role.lVal, ROLE_SYSTEM_LINK);
        VARIANT state{};
        ASSERT_EQ(accessible->get_accState(self, &state), S_OK);
        EXPECT_TRUE(state.lVal & STATE_SYSTEM_LINKED);
        BSTR action = nullptr;
        ASSERT_EQ(accessible->get_accDefaultAction(self, &action), S_OK);
        EXPECT_EQ(std::wstring(action), L"Jump");
        SysFreeString(action);
        BSTR name = nullptr;
        ASSERT_EQ(accessible->get_accName(self, &name), S_OK);
        EXPECT_EQ(std::u16string(reinterpret_cast<const char16_t*>(name)), link->Caption());
        SysFreeString(name);
        EXPECT_TRUE(StyleOf(Win32HandleOf(*link)) & WS_TABSTOP);
        if (link == about->OTormelin) {
            EXPECT_EQ(accessible->accDoDefaultAction(self), S_OK);
            Pump();
            EXPECT_EQ(clicks, 1);
        }
        accessible->Release();
    }
    // The other labels keep the system's own reading, and are no Tab stops.
    IAccessible* version = object(*about->VypisVerze);
    ASSERT_NE(version, nullptr);
    VARIANT role{};
    EXPECT_EQ(version->get_accRole(self, &role), S_OK);
    EXPECT_NE(role.lVal, ROLE_SYSTEM_LINK);
    version->Release();
    EXPECT_FALSE(StyleOf(Win32HandleOf(*about->VypisVerze)) & WS_TABSTOP);
    CoUninitialize();
}

// The names and labels of the main window as a screen reader reads them through MSAA: the model's
// names, with no blanks, colons or access-key marks, and the labels found both ways (the
// relations readers ask accNavigate for).
TEST_F(ProgramWindowsTest, TheControlsReadWithTheirNamesAndLabels)
{
    ASSERT_TRUE(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)));
    constexpr LONG labelFor = 0x1002;
    constexpr LONG labelledBy = 0x1003;
    VARIANT self{};
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    const auto nameOf = [&self](IAccessible* accessible) {
        BSTR name = nullptr;
        EXPECT_EQ(accessible->get_accName(self, &name), S_OK);
        std::u16string text = name ? reinterpret_cast<const char16_t*>(name) : u"";
        SysFreeString(name);
        return text;
    };
    // The name of the control's object, or of the one it navigates to by relation.
    const auto read = [&](const TControl& control, LONG relation = 0) {
        IAccessible* accessible = nullptr;
        EXPECT_EQ(AccessibleObjectFromWindow(Win32HandleOf(control), DWORD(OBJID_CLIENT),
                                             __uuidof(IAccessible),
                                             reinterpret_cast<void**>(&accessible)),
                  S_OK);
        if (accessible == nullptr)
            return std::u16string(u"(no object)");
        if (relation != 0) {
            VARIANT end{};
            const HRESULT found = accessible->accNavigate(relation, self, &end);
            accessible->Release();
            accessible = nullptr;
            if (found != S_OK || end.vt != VT_DISPATCH)
                return std::u16string(u"(none)");
            end.pdispVal->QueryInterface(__uuidof(IAccessible),
                                         reinterpret_cast<void**>(&accessible));
            end.pdispVal->Release();
            if (accessible == nullptr)
                return std::u16string(u"(no object)");
        }
        std::u16string name = nameOf(accessible);
        accessible->Release();
        return name;
    };
    main->TCislo->SetCaption(u" &Číslo animace : ");
    EXPECT_EQ(read(*main->CisloAnimace), u"Číslo animace");
    EXPECT_EQ(read(*main->RTyp), u"Typ animace");
    EXPECT_EQ(read(*main->CisloAnimace, labelledBy), read(*main->TCislo));
    EXPECT_EQ(read(*main->TCislo, labelFor), u"Číslo animace");
    // A label named by another keeps its own name and finds the other.
    main->TPrvniPozice->SetCaption(u"17");
    EXPECT_EQ(read(*main->TPrvniPozice), u"17");
    EXPECT_EQ(read(*main->TPrvniPozice, labelledBy), read(*main->TPrvni));
    EXPECT_EQ(read(*main->TPrvni, labelFor), u"17");
    EXPECT_EQ(read(*main->TPrvni, labelledBy), u"(none)");
    CoUninitialize();
}

} // namespace
