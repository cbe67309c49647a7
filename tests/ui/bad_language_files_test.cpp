// Bad language files met by the real start-up, from the folder Lang beside this test program.

#include "lang_beside_program.h"
#include "ui/kvintor_calculator.h"

#include "../forms/forms_test_support.h"

#include <QAction>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QStringList>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// A minimal valid English file: only key 2 of KvintorForm, shown in TCislo as "Number :", so
// TPrvni keeps its Czech text.
const std::string EnglishFile = "LANGID=1033\n[KvintorForm]\n2=Number :\n";

void Write(const fs::path& file, const std::string& bytes)
{
    // Binary mode writes the bytes exactly as given.
    std::ofstream(file, std::ios::binary) << bytes;
}

// The same bytes on every run.
std::string Garbage(std::size_t size, bool withNul)
{
    // A fixed seed gives the same bytes on every run; & 0xFF keeps one byte of each number.
    std::mt19937 random(20261216);
    std::string bytes(size, '\0');
    for (char& byte : bytes) {
        byte = char(random() & 0xFF);
        // Without NULs, turned into 0x01, the garbage cannot end the text early at a NUL.
        if (!withNul && byte == '\0')
            byte = '\x01';
    }
    return bytes;
}

// One bad-folder scenario and the texts and messages expected from it.
struct Case
{
    const char* name;
    // prepare fills the folder before start-up. It may ASSERT, so the test checks HasFatalFailure
    // after calling it.
    void (*prepare)(const fs::path& lang);
    // Runs after start-up, before "English" is chosen.
    void (*afterStart)(const fs::path& lang);
    // Stays Czech where no English file could be used.
    QString englishNumberLabel; // TCislo after "English"
    QString englishMessage;     // the start of the one message "English" shows, or none
    QString englishFirstLabel = "První pozice animace :"; // TPrvni after "English"
    QString startMessage = "";                            // the start of the one at start-up
};

// %LANG is replaced by the language folder and a "." is appended where the text is compared.
// 1048576 is 1 << 20, the size CommentLines passes.
const QString TooLong = "Cannot read the language file \"%LANG/x.lng\". Its text runs past "
                        "1048576 bytes, more than any language file holds";

// Comment lines, a MiB and more of them.
std::string CommentLines(std::size_t bytes)
{
    std::string lines;
    // The <= makes the result strictly longer than bytes, so 1 << 20 gives just over the
    // 1048576-byte limit.
    while (lines.size() <= bytes)
        lines += "; a comment line that only makes the file bigger, and bigger again\n";
    return lines;
}

const Case Cases[] = {
    {"EmptyFile", [](const fs::path& lang) { Write(lang / "x.lng", ""); }, nullptr,
     "Číslo animace :", ""},
    {"BinaryGarbage", [](const fs::path& lang) { Write(lang / "x.lng", Garbage(1 << 16, true)); },
     nullptr, "Číslo animace :", ""},
    {"GarbageBehindAHeader",
     [](const fs::path& lang) {
         // A valid header followed by NUL-free garbage: the English text is still expected to be
         // used, with no message.
         Write(lang / "x.lng", EnglishFile + "[Garbage]\n" + Garbage(1 << 16, false));
     },
     nullptr, "Number :", ""},
    {"FiftyMegabytesBehindAHeader",
     [](const fs::path& lang) {
         // About 50 MiB of comments after a valid header: the whole file is expected to be
         // rejected with TooLong, so English stays Czech.
         std::ofstream file(lang / "x.lng", std::ios::binary);
         file << EnglishFile << "[Filler]\n";
         const std::string block = CommentLines(1 << 20);
         for (int i = 0; i < 50; ++i)
             file << block;
         // This section lies far past the limit and must never take effect.
         file << "[KvintorForm]\n3=Last line :\n";
     },
     nullptr, "Číslo animace :", TooLong},
    {"HeaderPastTheLimit",
     [](const fs::path& lang) {
         // x.lng is rejected at start-up while y.lng still gives English, so the start message is
         // TooLong and choosing English shows none.
         Write(lang / "x.lng", "LANGID=1031\n" + CommentLines(1 << 20));
         Write(lang / "y.lng", EnglishFile);
     },
     nullptr, "Number :", "", "První pozice animace :", TooLong},
    {"TenMegabyteHeaderLine",
     [](const fs::path& lang) {
         // One header line of 10 << 20 bytes, 10 MiB, is already past the limit, so TooLong is
         // shown at start-up and English stays Czech.
         Write(lang / "x.lng",
               "LANGID=1033\nNote=" + std::string(10 << 20, 'x') + "\n[KvintorForm]\n2=Number :\n");
     },
     nullptr, "Číslo animace :", "", "První pozice animace :", TooLong},
    {"GigabytesOfNulBehindTheText",
     [](const fs::path& lang) {
         Write(lang / "x.lng", EnglishFile);
         // std::uintmax_t avoids int overflow: 16 << 30 is 16 GiB. The text before the zeros is
         // expected to be read as English, with no message.
         fs::resize_file(lang / "x.lng", std::uintmax_t(16) << 30); // sparse
     },
     nullptr, "Number :", ""},
    {"FolderNamedLng",
     [](const fs::path& lang) {
         // A folder with a .lng name is expected to be skipped silently, and y.lng still gives
         // English.
         fs::create_directory(lang / "x.lng");
         Write(lang / "y.lng", EnglishFile);
     },
     nullptr, "Number :", ""},
    {"FifoNamedLng",
     [](const fs::path& lang) {
         // Opening a FIFO for reading blocks until a writer comes. The expectation is that it is
         // skipped silently while y.lng gives English.
         ASSERT_EQ(::mkfifo((lang / "x.lng").c_str(), 0600), 0);
         Write(lang / "y.lng", EnglishFile);
     },
     nullptr, "Number :", ""},
    {"SymbolicLinkLoop",
     [](const fs::path& lang) {
         // loop.lng leads to a.lng, then b.lng, then back to a.lng, so it never resolves; z.lng
         // must still give English with no message.
         fs::create_symlink("a.lng", lang / "loop.lng");
         fs::create_symlink("b.lng", lang / "a.lng");
         fs::create_symlink("a.lng", lang / "b.lng");
         Write(lang / "z.lng", EnglishFile);
     },
     nullptr, "Number :", ""},
    {"RemovedBetweenTheScanAndItsUse",
     [](const fs::path& lang) { Write(lang / "x.lng", EnglishFile); },
     [](const fs::path& lang) { fs::remove(lang / "x.lng"); },
     "Číslo animace :", "Cannot open file \"%LANG/x.lng\". No such file or directory"},
    {"ReplacedByAFifoBetweenTheScanAndItsUse",
     [](const fs::path& lang) { Write(lang / "x.lng", EnglishFile); },
     [](const fs::path& lang) {
         // Removed after the scan listed it: choosing English reports that the file cannot be
         // opened, and Czech stays.
         fs::remove(lang / "x.lng");
         // A FIFO in place of the listed file: the expected report is "Invalid argument", and
         // Czech stays.
         ASSERT_EQ(::mkfifo((lang / "x.lng").c_str(), 0600), 0);
     },
     "Číslo animace :", "Cannot open file \"%LANG/x.lng\". Invalid argument"},
};

// The real start-up over the folder Lang beside this test program, its boxes recorded.
class StartUpWithBadFiles : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        // Only one QApplication may exist, so one is made for the whole program. argc and argv are
        // static because Qt needs them valid for as long as the application lives.
        if (QCoreApplication::instance() == nullptr) {
            static int argc = 1;
            static char name[] = "ui-tests";
            static char* argv[] = {name, nullptr};
            new QApplication(argc, argv); // lives as long as the test program
        }
    }

    void SetUp() override
    {
        // A fresh TApplication for each test, which TearDown destroys again.
        application_.emplace(CreateQtBackend("kvintor-calculator"));
        application_->SetTitle(u"Kvintor Calculator");
        // The sink records each box's text and, alongside it, whether start-up was already done at
        // that moment.
        application_->SetMessageBoxSink([this](const TMessageBoxRequest& request) {
            messages_.push_back(ToQString(request.Text));
            shownInCzech_.push_back(ShownInCzech());
        });
    }

    void TearDown() override
    {
        // Destroys the application before clearing the globals that its forms used.
        application_.reset();
        KvintorForm = nullptr;
        FreeLangManager();
    }

    // As the program's entry does it; the message loop ends as soon as it runs, unless the test
    // ends it itself.
    static void StartUp(bool endAtOnce = true)
    {
        // An ASSERT inside a static void function only returns from it, so callers must check
        // HasFatalFailure.
        ASSERT_TRUE(Dispatch([] { Application->CreateForm(KvintorForm); }));
        ASSERT_NE(KvintorForm, nullptr);
        // The deferred Terminate runs once the message loop starts, so Run returns right after
        // start-up.
        if (endAtOnce)
            Application->Backend().Defer([] { Application->Terminate(); });
        // A safety net only; it goes with this run.
        QTimer safetyNet;
        // If the loop does not end within 5000 ms, it exits with 1 so the test cannot hang.
        safetyNet.setSingleShot(true);
        QObject::connect(&safetyNet, &QTimer::timeout, [] { QCoreApplication::exit(1); });
        safetyNet.start(5000);
        Application->Run();
    }

    // Start-up is done: the main window shows, in Czech, with its mark.
    static bool ShownInCzech()
    {
        // All four must hold: the main window exists, is visible, has the Czech item checked, and
        // the manager's language is Czech.
        return KvintorForm && KvintorForm->Visible() && KvintorForm->LangCZ->Checked() &&
               LangManager().CurrentLanguage() == LangCzech;
    }

    // Triggers the menu item's action, as a click would.
    static void Choose(TMenuItem* item) { QtActionOf(item)->trigger(); }

    static void ExpectCzech(const TKvintorForm& form, bool czechChecked)
    {
        EXPECT_EQ(form.TCislo->Caption(), u"Číslo animace :");
        EXPECT_EQ(form.TPrvni->Caption(), u"První pozice animace :");
        EXPECT_EQ(form.LangCZ->Checked(), czechChecked);
        EXPECT_EQ(form.LangENG->Checked(), !czechChecked);
    }

    LangBesideProgram lang_;
    // Safe to bind here because lang_ is declared first and so is constructed before this
    // reference.
    const fs::path& folder_ = lang_.Folder();
    std::optional<TApplication> application_;
    std::vector<QString> messages_;
    // For each box: whether start-up was done when it appeared.
    std::vector<bool> shownInCzech_;
};

class BadLanguageFiles : public StartUpWithBadFiles, public testing::WithParamInterface<Case>
{
};

TEST_P(BadLanguageFiles, ProgramStartsAndBothLanguagesStayUsable)
{
    const Case& c = GetParam();
    c.prepare(folder_);
    // prepare's ASSERT failure, such as a failed mkfifo, only left the lambda, so the test stops
    // here.
    if (HasFatalFailure())
        return;

    StartUp();
    if (HasFatalFailure())
        return;
    TKvintorForm& form = *KvintorForm;
    ExpectCzech(form, true);
    EXPECT_EQ(LangManager().CurrentLanguage(), LangCzech) << "start-up selected Czech";
    const QString startMessage =
        QString(c.startMessage).replace("%LANG", QString::fromStdString(LanguageFolder()));
    // The start message is compared exactly, with the final ".", while the English message below
    // is checked by prefix only.
    if (startMessage.isEmpty()) {
        // gtest streams the message only when the check fails, which is when messages_ is not
        // empty, so front() is valid there.
        EXPECT_TRUE(messages_.empty()) << messages_.front().toStdString();
    } else {
        ASSERT_EQ(messages_.size(), 1u);
        EXPECT_EQ(messages_[0], startMessage + ".");
        EXPECT_TRUE(shownInCzech_[0]) << "reported before the main window was done";
    }
    // Cleared so the English step sees only its own boxes.
    messages_.clear();

    // Changes the folder after the scan and before English is chosen.
    if (c.afterStart)
        c.afterStart(folder_);
    Choose(form.LangENG);
    const QString expected =
        QString(c.englishMessage).replace("%LANG", QString::fromStdString(LanguageFolder()));
    if (expected.isEmpty()) {
        EXPECT_TRUE(messages_.empty()) << messages_.front().toStdString();
        EXPECT_TRUE(form.LangENG->Checked());
    } else {
        ASSERT_EQ(messages_.size(), 1u);
        EXPECT_TRUE(messages_[0].startsWith(expected)) << messages_[0].toStdString();
        EXPECT_TRUE(form.LangCZ->Checked()) << "a failed choice moves no mark";
    }
    EXPECT_EQ(ToQString(form.TCislo->Caption()), c.englishNumberLabel);
    EXPECT_EQ(ToQString(form.TPrvni->Caption()), c.englishFirstLabel);
    messages_.clear();

    Choose(form.LangCZ);
    ExpectCzech(form, true);
    EXPECT_TRUE(messages_.empty()) << "Czech reads no file";
}

// Each case's name becomes the test's suffix, so names must be unique and use only letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(Folders, BadLanguageFiles, testing::ValuesIn(Cases),
                         [](const auto& info) { return info.param.name; });

// Many failures, one real box: it stands over the finished main window and lists the first
// files in the order of the search, which went on past every failure, then counts the others.
TEST_F(StartUpWithBadFiles, FailuresAreReportedInOneBoxOverTheShownMainWindow)
{
    // a.lng and c.lng are too long, b.lng is a valid French file, and 200 links, d100 to d299,
    // each fail to open: 202 failures in all.
    Write(folder_ / "a.lng", "LANGID=1031\n" + CommentLines(1 << 20));
    Write(folder_ / "b.lng", "LANGID=1036\n[KvintorForm]\n2=Numéro :\n");
    Write(folder_ / "c.lng", "LANGID=1034\n" + CommentLines(1 << 20));
    for (int i = 0; i < 200; ++i)
        fs::create_symlink("/proc/self/mem", folder_ / ("d" + std::to_string(100 + i) + ".lng"));
    struct Appearance
    {
        QString text;
        bool shownInCzech = false;
        bool frenchListed = false;
        int boxesShown = 0;
    };
    std::vector<Appearance> appearances;
    // This sink replaces the fixture's: it records each appearance and then shows a real box, so
    // the closer timer can find and count it.
    application_->SetMessageBoxSink([&](const TMessageBoxRequest& request) {
        appearances.push_back({ToQString(request.Text), ShownInCzech(),
                               KvintorForm->FindComponent("Lang1036") != nullptr});
        Application->Backend().ShowMessageBox(request);
    });
    // Counts the boxes showing, as a user sees them, and clicks Ok on the front one.
    QTimer closer;
    // Every 20 ms: nothing is done until a modal box is up and recorded.
    QObject::connect(&closer, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr || appearances.empty())
            return;
        const QWidgetList windows = QApplication::topLevelWidgets();
        // Counts the visible message boxes among the top-level widgets, which must be one.
        appearances.back().boxesShown = int(std::ranges::count_if(windows, [](QWidget* window) {
            return qobject_cast<QMessageBox*>(window) && window->isVisible();
        }));
        box->button(QMessageBox::Ok)->click();
        // Ended from inside a box's loop, which the deferred call could otherwise run in.
        Application->Terminate();
    });
    closer.start(20);

    // No deferred Terminate: the closer ends the loop after clicking Ok.
    StartUp(false);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(appearances.size(), 1u);
    const QString folder = QString::fromStdString(LanguageFolder());
    const auto tooLong = [&](const char* file) {
        return QString(TooLong).replace("%LANG", folder).replace("x.lng", file) + ".";
    };
    const QStringList paragraphs = appearances[0].text.split("\n\n");
    // Two too-long files, three open failures, and one count line: 202 - 5 listed files = 197
    // more.
    ASSERT_EQ(paragraphs.size(), 6) << appearances[0].text.toStdString();
    EXPECT_EQ(paragraphs[0], tooLong("a.lng"));
    EXPECT_EQ(paragraphs[1], tooLong("c.lng"));
    // For i = 2 to 4, 98 + i gives d100, d101 and d102, the first three links in search order.
    for (int i = 2; i < 5; ++i)
        EXPECT_TRUE(paragraphs[i].startsWith("Cannot open file \"" + folder + "/d" +
                                             QString::number(98 + i) + ".lng\". "))
            << paragraphs[i].toStdString();
    EXPECT_EQ(paragraphs[5], "197 more language files could not be used.");
    EXPECT_TRUE(appearances[0].shownInCzech);
    EXPECT_TRUE(appearances[0].frenchListed) << "the languages are listed first";
    EXPECT_EQ(appearances[0].boxesShown, 1);
    EXPECT_TRUE(QtWindowOf(KvintorForm)->isVisible());
}

} // namespace
