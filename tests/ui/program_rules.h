#pragma once

// The program's own rules, one table run on both systems: what keys, pastes and class picks
// in the main window give as the number's text, the results and the error boxes. Each system's
// test program plays the steps through a small driver of its own.

#include "forms/forms.h"
#include "ui/kvintor_calculator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

using ShownResults = std::pair<std::u16string, std::u16string>;

class TProgramDriver
{
public:
    virtual ~TProgramDriver() = default;
    // Clicks the class's button.
    virtual void Pick(int classIndex) = 0;
    // Types into the number's box as the keyboard does: characters, Backspace (8), Enter (13),
    // Escape (27), Ctrl+Backspace (127) and the other Ctrl+letter characters.
    virtual void Type(char16_t key) = 0;
    // Ctrl+H, which types character 8 as Backspace does.
    virtual void TypeCtrlH() = 0;
    // Selects the characters from start to end.
    virtual void Select(int start, int end) = 0;
    virtual void PutOnClipboard(std::u16string_view text) = 0;
    // Pastes the clipboard over the box's whole text.
    virtual void PasteOverAll() = 0;
    virtual std::u16string ShownNumber() = 0;
    virtual int Caret() = 0;
    virtual ShownResults ShownRange() = 0;
    // Tab and Ctrl+C pressed in the focused control, as the keyboard does.
    virtual void PressTab() = 0;
    virtual void PressCtrlC() = 0;
    // The main window's control that has the focus, or null.
    virtual const TControl* Focused() = 0;
    virtual std::u16string ClipboardText() = 0;
};

// The main window's Tab chain, from the number box on, after which Tab comes back to it: the
// class group (at its picked class), then each result.
inline std::vector<const TControl*> MainWindowTabChain(const TKvintorForm& form)
{
    return {form.CisloAnimace, form.RTyp, form.TPrvniPozice, form.TPosledniPozice};
}

// A class picked with the mouse, which leaves the focus in the group, Tab goes round the chain;
// Ctrl+C in a result that Tab entered copies it whole.
inline void CheckTabChain(TProgramDriver& driver)
{
    driver.Pick(2);
    const std::vector<const TControl*> chain = MainWindowTabChain(*KvintorForm);
    ASSERT_EQ(driver.Focused(), KvintorForm->RTyp);
    const auto start = std::size_t(std::ranges::find(chain, KvintorForm->RTyp) - chain.begin());
    for (std::size_t step = 1; step <= chain.size(); ++step) {
        driver.PressTab();
        const TControl* focused = driver.Focused();
        ASSERT_EQ(focused, chain[(start + step) % chain.size()])
            << "Tab " << step << " reached "
            << (focused ? focused->Name() : std::string("nothing"));
        if (focused == KvintorForm->TPosledniPozice) {
            driver.PressCtrlC();
            EXPECT_EQ(driver.ClipboardText(), u"-34826");
        }
    }
    EXPECT_EQ(driver.ShownRange(), ShownResults(u"-35000", u"-34826")) << "nothing typed in";
}

struct ProgramStep
{
    enum class Kind { Pick, Type, CtrlH, Select, Clipboard, Paste };
    Kind kind;
    std::u16string_view text = {}; // typed, put on the clipboard or pasted
    int classIndex = 0;            // or where the selection starts
    int end = 0;
};

// The steps as the table writes them.
namespace program_steps {
inline ProgramStep Pick(int classIndex)
{
    return {ProgramStep::Kind::Pick, {}, classIndex};
}
inline ProgramStep Type(std::u16string_view keys)
{
    return {ProgramStep::Kind::Type, keys};
}
inline ProgramStep CtrlH()
{
    return {ProgramStep::Kind::CtrlH};
}
inline ProgramStep Select(int start, int end)
{
    return {ProgramStep::Kind::Select, {}, start, end};
}
inline ProgramStep Clipboard(std::u16string_view text)
{
    return {ProgramStep::Kind::Clipboard, text};
}
inline ProgramStep Paste(std::u16string_view text)
{
    return {ProgramStep::Kind::Paste, text};
}
} // namespace program_steps

struct ProgramRule
{
    const char* name;
    // From the started window: the number "0" selected and focused, no class.
    std::vector<ProgramStep> steps;
    std::u16string_view number;
    ShownResults results;
    // The texts of the error boxes shown meanwhile.
    std::vector<std::u16string> errors = {};
    int caret = -1; // -1: not looked at
};

inline std::u16string NoInteger(std::u16string_view text)
{
    return u"'" + std::u16string(text) + u"' is not a valid integer value.";
}

inline const std::vector<ProgramRule>& ProgramRules()
{
    using namespace program_steps;
    static const std::vector<ProgramRule> rules{
        // Keys: digits and Backspace only, at most four characters.
        {"DigitsAreTyped", {Pick(0), Type(u"12")}, u"12", {u"1320", u"1429"}},
        {"LettersBlanksAndMinusTypeNothing", {Pick(0), Type(u"1a -2")}, u"12", {u"1320", u"1429"}},
        {"LeadingZerosStay", {Pick(0), Type(u"0007")}, u"0007", {u"770", u"879"}},
        {"AFifthCharacterIsCut", {Pick(0), Type(u"99999")}, u"9999", {u"1099890", u"1099999"}},
        // Text on the clipboard shows whether Ctrl+V slipped past the filter; Ctrl+C, Ctrl+X,
        // Ctrl+Z, Enter, Escape and Ctrl+Backspace do nothing either.
        {"ControlKeysDoNothing",
         {Clipboard(u"77"), Pick(0), Type(u"12\x16\x03\x18\x1A\r\x1B\x7F")},
         u"12",
         {u"1320", u"1429"}},
        // Ctrl+H deletes as Backspace does, a selection as a whole.
        {"CtrlHDeletesAsBackspaceDoes",
         {Pick(0), Type(u"123"), CtrlH()},
         u"12",
         {u"1320", u"1429"}},
        {"CtrlHDeletesASelectionAsAWhole",
         {Pick(0), Type(u"123"), CtrlH(), Select(0, 1), CtrlH()},
         u"2",
         {u"220", u"329"}},
        {"BackspaceToEmptyGivesZeroWithTheCaretBeforeIt",
         {Pick(1), Type(u"5\b")},
         u"0",
         {u"9000", u"9064"},
         {},
         0},
        {"TypingAfterTheZeroKeepsIt", {Type(u"12\b\b7")}, u"70", {u"0", u"0"}},
        {"TheLimitHoldsAfterTheZero", {Type(u"12\b\b73456")}, u"7340", {u"0", u"0"}},
        // Pastes: the integer rules, the first line, the length limit.
        {"PastedNegative", {Pick(2), Paste(u"-5")}, u"-5", {u"-35875", u"-35701"}},
        {"PastedHexadecimal", {Pick(2), Paste(u"$1F")}, u"$1F", {u"-29575", u"-29401"}},
        {"PastedLeadingBlank", {Pick(2), Paste(u" 7")}, u" 7", {u"-33775", u"-33601"}},
        {"PastedCutToTheLimit", {Pick(2), Paste(u"12345")}, u"1234", {u"180950", u"181124"}},
        {"PastedSixCutToTheLimit", {Paste(u"123456")}, u"1234", {u"0", u"0"}},
        {"PastedFirstLineOfCrLf", {Pick(2), Paste(u"17\r\n25")}, u"17", {u"-32025", u"-31851"}},
        {"PastedFirstLineOfLf", {Pick(2), Paste(u"123\n4567")}, u"123", {u"-13475", u"-13301"}},
        {"PastedFirstLineOfLfUnpicked", {Paste(u"17\n25")}, u"17", {u"0", u"0"}},
        {"PastedFirstLineOfCr", {Paste(u"17\r25")}, u"17", {u"0", u"0"}},
        {"PastedFirstLineOfCrLfUnpicked", {Paste(u"123\r\n4567")}, u"123", {u"0", u"0"}},
        // A text that is no number keeps the results and shows the error box.
        {"PastedLetterIsNoInteger",
         {Pick(0), Paste(u"12a")},
         u"12a",
         {u"0", u"109"},
         {NoInteger(u"12a")}},
        {"PastedTrailingBlankIsNoInteger",
         {Pick(0), Paste(u"7 ")},
         u"7 ",
         {u"0", u"109"},
         {NoInteger(u"7 ")}},
        {"NoIntegerUnpickedIsReportedToo",
         {Paste(u"12a")},
         u"12a",
         {u"0", u"0"},
         {NoInteger(u"12a")}},
        {"AClassPickWhileNoIntegerFailsAgain",
         {Pick(0), Paste(u"7 "), Pick(1)},
         u"7 ",
         {u"0", u"109"},
         {NoInteger(u"7 "), NoInteger(u"7 ")}},
        // Class picks compute for the number.
        {"HighDetail", {Pick(0)}, u"0", {u"0", u"109"}},
        {"LowDetail", {Pick(1)}, u"0", {u"9000", u"9064"}},
        {"HumanAndEquipment", {Pick(2)}, u"0", {u"-35000", u"-34826"}},
    };
    return rules;
}

inline std::string ProgramRuleName(const ::testing::TestParamInfo<ProgramRule>& info)
{
    return info.param.name;
}

// Plays the rule's steps and checks what the window shows; boxes are those the application's
// sink recorded.
inline void CheckProgramRule(TProgramDriver& driver, const ProgramRule& rule,
                             const std::vector<TMessageBoxRequest>& boxes)
{
    int picked = -1;
    for (const ProgramStep& step : rule.steps) {
        switch (step.kind) {
        case ProgramStep::Kind::Pick:
            driver.Pick(step.classIndex);
            picked = step.classIndex;
            break;
        case ProgramStep::Kind::Type:
            for (const char16_t key : step.text)
                driver.Type(key);
            break;
        case ProgramStep::Kind::CtrlH:
            driver.TypeCtrlH();
            break;
        case ProgramStep::Kind::Select:
            driver.Select(step.classIndex, step.end);
            break;
        case ProgramStep::Kind::Clipboard:
            driver.PutOnClipboard(step.text);
            break;
        case ProgramStep::Kind::Paste:
            driver.PutOnClipboard(step.text);
            driver.PasteOverAll();
            break;
        }
    }
    EXPECT_EQ(driver.ShownNumber(), rule.number);
    EXPECT_EQ(driver.ShownRange(), rule.results);
    EXPECT_EQ(KvintorForm->RTyp->ItemIndex(), picked) << "a class stays picked";
    if (rule.caret >= 0) {
        EXPECT_EQ(driver.Caret(), rule.caret);
    }
    std::vector<std::u16string> errors;
    for (const TMessageBoxRequest& box : boxes) {
        errors.push_back(box.Text);
        EXPECT_EQ(box.Caption, u"Kvintor Calculator");
        EXPECT_EQ(box.Icon, TMessageBoxIcon::Error);
    }
    EXPECT_EQ(errors, rule.errors);
}
