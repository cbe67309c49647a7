// The About window through the real main window, offscreen. This test program carries a
// version record of its own (product 4.5.6.7), so the window shows "4.5.6": read at run time
// from the running executable, not written into the code.

#include "ui/info.h"

#include "../forms/forms_test_support.h"
#include "../forms/url_recorder.h"
#include "l10n/language_manager.h"
#include "shown_main_window.h"
#include "ui/kvintor_calculator.h"

#include <QAction>
#include <QDesktopServices>
#include <QFile>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>
#include <QWindow>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// GetVersionText -----------------------------------------------------------------------------

std::string ReadBytes(const fs::path& path)
{
    // Reads the whole file as raw bytes. A file that cannot be opened gives an empty string,
    // because the stream's buffer then has nothing to read.
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Gives each case a fresh temporary folder, where altered copies of the program are written and
// removed with the fixture.
class VersionTextTest : public testing::Test
{
protected:
    // Returns the written path, so a call can stand inside the case list below; the file then
    // exists before the loop reads it.
    fs::path Write(const char* name, const std::string& bytes)
    {
        const fs::path path = Path(name);
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }
    // Only builds a path inside the folder and creates nothing. The "missing" case relies on that.
    fs::path Path(const char* name) const { return directory_.filePath(name).toStdString(); }

    QTemporaryDir directory_;
};

// GetVersionText must give the first three parts of the product version, or an empty string for
// any file it cannot read a record from.
TEST_F(VersionTextTest, ProductVersionOfTheRecordOrEmpty)
{
    const std::string program = ReadBytes(KVINTOR_PROGRAM);
    // The fixed-offset overwrite below touches bytes 0x28 to 0x2F, so the copy must be longer than
    // that.
    ASSERT_GT(program.size(), 64u);

    // The section headers moved beyond the end of the file.
    std::string farHeaders = program;
    // Fills the eight bytes at 0x28 with 0x7F. The comment above names this as moving the section
    // headers past the end of the file.
    std::fill_n(farHeaders.begin() + 0x28, 8, '\x7F');
    // Every copy of the fixed part's signature broken: the record is found, its root is not.
    std::string noSignature = program;
    // Each match is replaced in place by "XXXX", which has the same length and cannot match again.
    // Searching on from the same position therefore neither skips a copy nor loops forever.
    const std::string signature = "\xBD\x04\xEF\xFE";
    for (auto at = noSignature.find(signature); at != std::string::npos;
         at = noSignature.find(signature, at))
        noSignature.replace(at, signature.size(), "XXXX");

    struct Case
    {
        const char* name;
        fs::path file;
        std::u16string text;
    };
    for (const Case& c : {
             Case{"the program", KVINTOR_PROGRAM, u"1.0.1"},
             Case{"2.10.0.7", KVINTOR_FIXTURE_2_10_0_7, u"2.10.0"},
             Case{"0.0.0.0", KVINTOR_FIXTURE_ZERO, u"0.0.0"},
             Case{"file version differs", KVINTOR_FIXTURE_FILE_DIFFERS, u"1.0.1"},
             Case{"no record", KVINTOR_FIXTURE_NONE, u""},
             Case{"not ELF", Write("text", "Verze 1.0.1.2\n"), u""},
             Case{"truncated", Write("truncated", program.substr(0, program.size() / 2)), u""},
             Case{"section headers outside", Write("far", farHeaders), u""},
             Case{"root without signature", Write("unsigned", noSignature), u""},
             Case{"missing", Path("missing"), u""},
             Case{"a folder", fs::path(directory_.path().toStdString()), u""},
         }) {
        // Names the failing case in gtest's output, because every case shares one EXPECT.
        SCOPED_TRACE(c.name);
        EXPECT_EQ(GetVersionText(c.file), c.text);
    }
}

// The window ---------------------------------------------------------------------------------

using Texts = std::map<std::string, QString>;

// Compared as maps, so a failure names the component whose caption differs.
Texts TextsOf(const TInfoForm& form)
{
    return {{"Form", ToQString(form.Caption())},
            {"TextCopy", ToQString(form.TextCopy->Caption())},
            {"VypisVerze", ToQString(form.VypisVerze->Caption())},
            {"Copyright", ToQString(form.Copyright->Caption())},
            {"OTormelin", ToQString(form.OTormelin->Caption())},
            {"OBrasko", ToQString(form.OBrasko->Caption())},
            {"TlacitkoOK", ToQString(form.TlacitkoOK->Caption())}};
}

// The version line carries "4.5.6", the test program's own product version, cut to three parts.
const Texts Czech{{"Form", "Informace o programu"},
                  {"TextCopy", "Kvintor Calculator"},
                  {"VypisVerze", "Verze : 4.5.6"},
                  {"Copyright", "Copyright (c) 2026 Kvintor"},
                  {"OTormelin", "kvintor.example.org"},
                  {"OBrasko", "animace.example.net"},
                  {"TlacitkoOK", "Ok"}};

const Texts English{{"Form", "About the program"},
                    {"TextCopy", "Kvintor Calculator"},
                    {"VypisVerze", "Version : 4.5.6"},
                    {"Copyright", "Copyright (c) 2026 Kvintor"},
                    {"OTormelin", "kvintor.example.org"},
                    {"OBrasko", "animace.example.net"},
                    {"TlacitkoOK", "Ok"}};

// Freed windows go at the end of the event that released them.
void ProcessDeferredFrees()
{
    // Runs the event loop once more so that deletions posted by the releasing event are carried
    // out before a QPointer is checked.
    QTest::qWait(0);
    QCoreApplication::processEvents();
}

// Each case starts the real main window with the shipped English file available, so the About
// window is reached only through the main window's menu.
class InfoFormTest : public FormsTest
{
protected:
    // temporary_ is declared before main, so the folder exists when this initialiser uses it.
    // Reordering those members would pass an unconstructed folder.
    InfoFormTest() : main(ShowMainWindowWithShippedEnglish(application, temporary_)) {}

    // Deletes the About windows still open, clears the global main-window pointer and frees the
    // language manager, so the next case starts clean.
    ~InfoFormTest() override
    {
        for (TInfoForm* about : AboutWindows())
            delete about;
        KvintorForm = nullptr;
        FreeLangManager();
    }

    // Collects About windows in the order of the application's form list, so the newest created
    // comes last.
    static std::vector<TInfoForm*> AboutWindows()
    {
        std::vector<TInfoForm*> windows;
        for (TForm* form : Application->Forms())
            if (auto* about = dynamic_cast<TInfoForm*>(form))
                windows.push_back(about);
        return windows;
    }

    // Returns the last About window in the list, or null when triggering the menu item opened
    // none.
    TInfoForm* OpenAbout()
    {
        QtActionOf(main->MInfo)->trigger();
        const std::vector<TInfoForm*> windows = AboutWindows();
        return windows.empty() ? nullptr : windows.back();
    }

    QTemporaryDir temporary_;
    TKvintorForm* main = nullptr;
};

TEST_F(InfoFormTest, AltIOpensItInCzechWithTheOkButtonFocused)
{
    QTest::keyClick(QtWindowOf(main), Qt::Key_I, Qt::AltModifier);
    const std::vector<TInfoForm*> windows = AboutWindows();
    ASSERT_EQ(windows.size(), 1u);
    TInfoForm* about = windows[0];
    EXPECT_EQ(about->Name(), "InfoForm");
    // No owner: the window is not freed with the main window and is not tied to it.
    EXPECT_EQ(about->Owner(), nullptr);
    EXPECT_TRUE(about->Visible());
    EXPECT_EQ(TextsOf(*about), Czech);
    // Focus is only reported for the active window, so the check waits for activation first.
    ASSERT_TRUE(WaitUntilActiveWindow(QtWindowOf(about)));
    EXPECT_EQ(QApplication::focusWidget(), QtWidgetOf(about->TlacitkoOK));
    EXPECT_TRUE(main->Visible()) << "modeless: the main window stays";
    EXPECT_TRUE(boxes.empty());
}

TEST_F(InfoFormTest, LanguageChangesKeepTheVersionNumber)
{
    TInfoForm* czech = OpenAbout();
    ASSERT_NE(czech, nullptr);
    QtActionOf(main->LangENG)->trigger();
    EXPECT_EQ(TextsOf(*czech), English);

    TInfoForm* english = OpenAbout();
    // A second click gives a new window, not the first one raised again.
    ASSERT_NE(english, czech);
    EXPECT_EQ(TextsOf(*english), English) << "opened while English is current";

    QtActionOf(main->LangCZ)->trigger();
    EXPECT_EQ(TextsOf(*czech), Czech);
    // A window created while English was current is still switched back to Czech.
    EXPECT_EQ(TextsOf(*english), Czech) << "also a window created under English returns";
    EXPECT_TRUE(boxes.empty());
}

TEST_F(InfoFormTest, TwoClicksGiveTwoWindowsAtOnePlaceTiedToNothingAndOkFreesOnlyOne)
{
    TInfoForm* first = OpenAbout();
    TInfoForm* second = OpenAbout();
    ASSERT_NE(first, second);
    // The second window's name gets the suffix "_1", so the names stay unique.
    EXPECT_EQ(second->Name(), "InfoForm_1");
    // Both windows take the same place, because each is centred on the same main window.
    EXPECT_EQ(QtWindowOf(second)->geometry(), QtWindowOf(first)->geometry());
    // No transient of the main window, which a window manager would keep below it; it blocks
    // nothing.
    for (TInfoForm* about : {first, second}) {
        ASSERT_NE(QtWindowOf(about)->windowHandle(), nullptr);
        EXPECT_EQ(QtWindowOf(about)->windowHandle()->transientParent(), nullptr);
        EXPECT_EQ(QtWindowOf(about)->windowModality(), Qt::NonModal);
        EXPECT_EQ(about->Owner(), nullptr);
    }
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);

    // QPointer turns null when the widget is deleted, so the test can see the free instead of
    // holding a dangling pointer.
    QPointer<QWidget> firstWindow = QtWindowOf(first);
    QTest::mouseClick(QtWidgetOf(first->TlacitkoOK), Qt::LeftButton);
    // OK hides the window at once; it is freed only after the deferred deletions run.
    EXPECT_FALSE(firstWindow->isVisible());
    ProcessDeferredFrees();
    EXPECT_TRUE(firstWindow.isNull());
    // Only the second window remains in the application's list.
    EXPECT_EQ(AboutWindows(), std::vector<TInfoForm*>{second});
    EXPECT_TRUE(second->Visible());
    EXPECT_EQ(TextsOf(*second), Czech);
}

TEST_F(InfoFormTest, CentredOverTheMainWindowAndMovedOntoTheLeftAndTopEdges)
{
    struct Case
    {
        const char* name;
        QPoint main;
    };
    for (const Case& c : {
             Case{"inside the desktop", {300, 200}},
             Case{"beyond the left edge", {-150, 200}},
             Case{"beyond the top edge", {300, -150}},
         }) {
        SCOPED_TRACE(c.name);
        // The main window is moved first, then the About window is opened, which places itself
        // relative to the main window's frame.
        QtWindowOf(main)->move(c.main);
        const QRect mainFrame = QtWindowOf(main)->frameGeometry();
        // Guards the premise: the main window really went to the negative position given.
        ASSERT_EQ(mainFrame.topLeft(), c.main);
        TInfoForm* about = OpenAbout();
        const QSize size = QtWindowOf(about)->frameGeometry().size();
        // Centring example: a frame at (300, 200) of 400×300 with an About frame of 200×100 gives
        // (400, 300). At x = −150 the same sizes give −50, which is then clamped to 0.
        const QPoint centred(mainFrame.x() + (mainFrame.width() - size.width()) / 2,
                             mainFrame.y() + (mainFrame.height() - size.height()) / 2);
        EXPECT_EQ(QtWindowOf(about)->frameGeometry().topLeft(),
                  QPoint(std::max(centred.x(), 0), std::max(centred.y(), 0)));

        // Moving the main window afterwards must not move the About window; it is placed only
        // once, at opening.
        QtWindowOf(main)->move(c.main + QPoint(40, 40));
        EXPECT_EQ(QtWindowOf(about)->frameGeometry().topLeft(),
                  QPoint(std::max(centred.x(), 0), std::max(centred.y(), 0)))
            << "placed once";
        // Freed here so that each case opens a single window over the new position.
        delete about;
    }
}

TEST_F(InfoFormTest, LinksOpenOurAddressesAndTheWindowStays)
{
    // The recorder takes http URLs through its "Open" slot, so clicks are recorded and no browser
    // is launched.
    UrlRecorder recorder;
    QDesktopServices::setUrlHandler(QStringLiteral("http"), &recorder, "Open");
    TInfoForm* about = OpenAbout();
    QTest::mouseClick(QtWidgetOf(about->OTormelin), Qt::LeftButton);
    QTest::mouseClick(QtWidgetOf(about->OBrasko), Qt::LeftButton);
    // Unregistered before the recorder leaves scope, so no later case can reach a destroyed
    // handler.
    QDesktopServices::unsetUrlHandler(QStringLiteral("http"));

    // Both links open in click order, with a trailing slash in each URL.
    EXPECT_EQ(recorder.opened, (std::vector<QUrl>{QUrl("http://kvintor.example.org/"),
                                                  QUrl("http://animace.example.net/")}));
    EXPECT_TRUE(about->Visible());
    // The link label shows a pointing-hand cursor.
    EXPECT_EQ(QtWidgetOf(about->OTormelin)->cursor().shape(), Qt::PointingHandCursor);
    EXPECT_TRUE(boxes.empty());
}

TEST_F(InfoFormTest, EveryWayOfClosingFreesItButEscapeDoesNothing)
{
    struct Case
    {
        const char* name;
        std::function<void(TInfoForm&)> act;
        bool freed;
    };
    // Each key is sent to whatever has focus, which the assertions below fix as the OK button.
    const auto key = [](Qt::Key k) {
        return [k](TInfoForm&) { QTest::keyClick(QApplication::focusWidget(), k); };
    };
    // Enter, keypad Enter, Space and the close box all free the window. Escape leaves it open.
    for (const Case& c : {
             Case{"Enter", key(Qt::Key_Return), true},
             Case{"keypad Enter", key(Qt::Key_Enter), true},
             Case{"Space", key(Qt::Key_Space), true},
             Case{"close box", [](TInfoForm& about) { QtWindowOf(about)->close(); }, true},
             Case{"Escape", key(Qt::Key_Escape), false},
         }) {
        SCOPED_TRACE(c.name);
        TInfoForm* about = OpenAbout();
        // Without activation the focus check below, and so each key's target, would be wrong.
        ASSERT_TRUE(WaitUntilActiveWindow(QtWindowOf(about)));
        ASSERT_EQ(QApplication::focusWidget(), QtWidgetOf(about->TlacitkoOK));
        QPointer<QWidget> window = QtWindowOf(about);
        c.act(*about);
        ProcessDeferredFrees();
        EXPECT_EQ(window.isNull(), c.freed);
        EXPECT_TRUE(main->Visible());
        // Closing an About window never ends the application.
        EXPECT_FALSE(Application->Terminated());
        // The Escape case leaves its window open, so it is deleted here before the next case opens
        // another.
        if (window)
            delete about;
    }
}

} // namespace
