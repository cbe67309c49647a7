// What a screen reader learns from the real windows, offscreen, through Qt's accessibility
// interfaces: the windows are a frame and a dialog, every input is named by its label and every
// label by what it shows, in either language, and the About window's links can be pressed.

#include "l10n/language_manager.h"
#include "ui/info.h"
#include "ui/kvintor_calculator.h"

#include "../forms/forms_test_support.h"
#include "../forms/url_recorder.h"
#include "shown_main_window.h"

#include <QAccessible>
#include <QAction>
#include <QDesktopServices>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <filesystem>
#include <utility>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Goes through the Qt widget that stands for the control, because Qt's accessibility interfaces
// are looked up per widget.
QAccessibleInterface* AccessibleOf(TControl* control)
{
    return QAccessible::queryAccessibleInterface(QtWidgetOf(control));
}

class WindowAccessibility : public FormsTest
{
protected:
    // temporary_ is a member, so it is built before this body runs and can hold the files the
    // shown window uses.
    WindowAccessibility() { ShowMainWindowWithShippedEnglish(application, temporary_); }

    ~WindowAccessibility() override
    {
        // Walks a copy of the form list, so deleting forms cannot disturb the loop. Only the About
        // windows the tests opened are deleted.
        for (TForm* form : std::vector<TForm*>(Application->Forms()))
            if (dynamic_cast<TInfoForm*>(form))
                delete form;
        // Resets the globals so the next test starts a new main window and language manager.
        KvintorForm = nullptr;
        FreeLangManager();
    }

    QTemporaryDir temporary_;
};

QString NameOf(TControl* control)
{
    // Expects a non-null interface; a control without a widget would crash the test here.
    return AccessibleOf(control)->text(QAccessible::Name);
}

TEST_F(WindowAccessibility, InputsAreNamedByTheirLabelsLabelsByWhatTheyShowInEitherLanguage)
{
    TKvintorForm& form = *KvintorForm;
    struct Case
    {
        TControl* control;
        QString czech;
        QString english;
    };
    // The inputs' names drop the trailing " :" their labels show, while each label is named by
    // exactly the text it shows.
    const Case cases[] = {
        {form.CisloAnimace, "Číslo animace", "Animation number"},
        {form.RTyp, "Typ animace", "Animation type"},
        {form.TCislo, "Číslo animace :", "Animation number :"},
        {form.TPrvni, "První pozice animace :", "First position :"},
        {form.TPosledni, "Poslední pozice animace :", "Last position :"},
        {form.TPrvniPozice, "0", "0"},
        {form.TPosledniPozice, "0", "0"},
    };
    // A pointer to a member picks the language column, so one loop checks either language.
    const auto expectNames = [&](QString Case::*language) {
        for (const Case& c : cases)
            EXPECT_EQ(NameOf(c.control), c.*language) << c.control->Name();
    };
    // Czech, then English, then back to Czech: the names must follow each switch in both
    // directions.
    expectNames(&Case::czech);
    QtActionOf(form.LangENG)->trigger();
    expectNames(&Case::english);
    QtActionOf(form.LangCZ)->trigger();
    expectNames(&Case::czech);
    // boxes lists the message boxes the fixture saw, and none may appear.
    EXPECT_TRUE(boxes.empty());
}

TEST_F(WindowAccessibility, ResultsAreNamedByTheirNumbersAndTiedToTheirCaptions)
{
    TKvintorForm& form = *KvintorForm;
    // Clicks the third radio button (index 2) of the type group, which changes both results away
    // from 0.
    QTest::mouseClick(QtButtonsOf(form.RTyp)[2], Qt::LeftButton);
    EXPECT_EQ(NameOf(form.TPrvniPozice), "-35000");
    EXPECT_EQ(NameOf(form.TPosledniPozice), "-34826");
    // Where a screen reader finds each result's caption, and the other way round.
    for (const auto& [result, caption] : {std::pair{form.TPrvniPozice, form.TPrvni},
                                          std::pair{form.TPosledniPozice, form.TPosledni}}) {
        // Each result must have exactly one Label relation pointing to its caption, and the
        // caption exactly one Labelled relation pointing back.
        const auto labels = AccessibleOf(result)->relations(QAccessible::Label);
        ASSERT_EQ(labels.size(), 1) << result->Name();
        EXPECT_EQ(labels[0].first->object(), QtWidgetOf(caption));
        const auto labelled = AccessibleOf(caption)->relations(QAccessible::Labelled);
        ASSERT_EQ(labelled.size(), 1) << caption->Name();
        EXPECT_EQ(labelled[0].first->object(), QtWidgetOf(result));
    }
}

TEST_F(WindowAccessibility, WindowsAreAFrameAndADialogNamedByTheirCaptions)
{
    // The main window is queried through its top-level Qt window rather than a control.
    QAccessibleInterface* main = QAccessible::queryAccessibleInterface(QtWindowOf(KvintorForm));
    EXPECT_EQ(main->role(), QAccessible::Window);
    EXPECT_EQ(main->text(QAccessible::Name), "Kvintor Calculator");

    QtActionOf(KvintorForm->MInfo)->trigger();
    // Takes the newest form as the About window opened by MInfo; the dynamic_cast below checks
    // that it is one.
    TForm* about = Application->Forms().back();
    ASSERT_NE(dynamic_cast<TInfoForm*>(about), nullptr);
    QAccessibleInterface* dialog = QAccessible::queryAccessibleInterface(QtWindowOf(about));
    EXPECT_EQ(dialog->role(), QAccessible::Dialog);
    // The dialog's name is its Czech caption, since the language is still Czech.
    EXPECT_EQ(dialog->text(QAccessible::Name), "Informace o programu");
}

TEST_F(WindowAccessibility, AboutLinksArePressableLinksAndOkKeepsTheFocus)
{
    UrlRecorder recorder;
    // Sends http links to the recorder's Open slot instead of a browser, so the openings can be
    // counted.
    QDesktopServices::setUrlHandler(QStringLiteral("http"), &recorder, "Open");
    QtActionOf(KvintorForm->MInfo)->trigger();
    TInfoForm* about = nullptr;
    // Keeps the last TInfoForm in the list.
    for (TForm* form : Application->Forms())
        if (auto* info = dynamic_cast<TInfoForm*>(form))
            about = info;
    ASSERT_NE(about, nullptr);
    // The window must be active before keys are sent, or focus checks and Tab would go to another
    // window.
    ASSERT_TRUE(WaitUntilActiveWindow(QtWindowOf(about)));

    for (TLabel* link : {about->OTormelin, about->OBrasko}) {
        QAccessibleInterface* accessible = AccessibleOf(link);
        EXPECT_EQ(accessible->role(), QAccessible::Link) << link->Name();
        EXPECT_EQ(accessible->text(QAccessible::Name), ToQString(link->Caption()));
        EXPECT_TRUE(accessible->state().focusable) << "Tab reaches it after Ok";
        // Pressing each link through the accessibility action records the first two URLs, in link
        // order.
        accessible->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    }

    // Ok has the first focus; Tab goes on to each link and round to Ok. Enter and Space open
    // the focused link.
    const auto tab = [] {
        // Sends Tab to whatever has focus and returns the widget that has focus afterwards.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        return QApplication::focusWidget();
    };
    EXPECT_EQ(QApplication::focusWidget(), QtWidgetOf(about->TlacitkoOK));
    EXPECT_EQ(tab(), QtWidgetOf(about->OTormelin));
    // Return on the focused first link and, below, Space on the second record the last two URLs.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(tab(), QtWidgetOf(about->OBrasko));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    EXPECT_EQ(tab(), QtWidgetOf(about->TlacitkoOK));
    // Removed before the recorder goes out of scope, so no handler is left pointing at a destroyed
    // object.
    QDesktopServices::unsetUrlHandler(QStringLiteral("http"));
    // Four openings in all: two from pressAction and two from the keys, each pair in link order.
    EXPECT_EQ(recorder.opened, (std::vector<QUrl>{QUrl("http://kvintor.example.org/"),
                                                  QUrl("http://animace.example.net/"),
                                                  QUrl("http://kvintor.example.org/"),
                                                  QUrl("http://animace.example.net/")}));
    // Opening the links must leave the About window open.
    EXPECT_TRUE(about->Visible());
    EXPECT_TRUE(boxes.empty());
}

} // namespace
