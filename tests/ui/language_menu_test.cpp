// The "Jazyk" menu offers every language registered at start-up: the folder Lang beside this test
// program (a link to a temporary folder per case) is what the main window's FormCreate searches.
// The cases run one after another in one process, since they share that folder.

#include "l10n/language_manager.h"
#include "ui/kvintor_calculator.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

namespace fs = std::filesystem;

namespace {

class LanguageMenu : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        if (QCoreApplication::instance() == nullptr) {
            static int argc = 1;
            static char name[] = "ui-tests";
            static char* argv[] = {name, nullptr};
            new QApplication(argc, argv); // lives as long as the test program
        }
    }

    void SetUp() override
    {
        ASSERT_TRUE(temporary_.isValid());
        folder_ = fs::path(temporary_.path().toStdString()) / "Lang";
        fs::create_directory(folder_);
        std::error_code leftOver;
        fs::remove(LanguageFolder(), leftOver);
        fs::create_directory_symlink(folder_, LanguageFolder());
        fs::copy_file(KVINTOR_SHIPPED_LANG "/English.lng", folder_ / "English.lng");

        application_.emplace("kvintor-calculator");
        application_->SetTitle("Kvintor Calculator");
        application_->SetMessageBoxSink(
            [this](const TMessageBoxRequest& request) { messages_.push_back(request.Text); });
    }

    void TearDown() override
    {
        application_.reset();
        KvintorForm = nullptr;
        FreeLangManager();
        std::error_code ignored;
        fs::remove(LanguageFolder(), ignored);
    }

    void Write(const std::string& name, const std::string& bytes)
    {
        std::ofstream(folder_ / name, std::ios::binary) << bytes;
    }

    // As the program's entry does it.
    TKvintorForm& Start()
    {
        Application->CreateForm(KvintorForm);
        KvintorForm->Show();
        EXPECT_TRUE(QTest::qWaitForWindowActive(KvintorForm->Handle()));
        return *KvintorForm;
    }

    // The captions the submenu shows once it opens, and which item bears the mark.
    static std::vector<QString> Captions(TKvintorForm& form)
    {
        Q_EMIT form.Jazyk1->Submenu()->aboutToShow();
        std::vector<QString> captions;
        for (const TMenuItem* item : form.Jazyk1->Items())
            captions.push_back(item->Caption());
        return captions;
    }
    static std::vector<bool> Marks(TKvintorForm& form)
    {
        std::vector<bool> marks;
        for (const TMenuItem* item : form.Jazyk1->Items())
            marks.push_back(item->Checked());
        return marks;
    }

    QTemporaryDir temporary_;
    fs::path folder_;
    std::optional<TApplication> application_;
    std::vector<QString> messages_;
};

TEST_F(LanguageMenu, ShippedFilesGiveTheDesignedMenu)
{
    TKvintorForm& form = Start();
    EXPECT_EQ(Captions(form), (std::vector<QString>{"Č&eština", "E&nglish"}));
    EXPECT_EQ(form.Jazyk1->Items()[1], form.LangENG);
}

TEST_F(LanguageMenu, EveryRegisteredLanguageIsOfferedByItsOwnNameAndApplies)
{
    // Listed by name in another order than by LANGID.
    Write("a-polish.lng", "LANGID=1045\n[KvintorForm]\n2=Numer animacji :\n10=Jezyk\n");
    Write("b-unknown.lng", "LANGID=1234\n[KvintorForm]\n2=Number 1234 :\n");
    Write("c-german.lng", "LANGID=1031\n[KvintorForm]\n2=Animationsnummer :\n10=Sprache\n");
    TKvintorForm& form = Start();

    // The automatic access keys, as in any submenu.
    EXPECT_EQ(Captions(form), (std::vector<QString>{"Č&eština", "E&nglish", "&Deutsch", "&polski",
                                                    "&LANGID 1234"}));
    EXPECT_EQ(Marks(form), (std::vector<bool>{true, false, false, false, false}));

    struct Step
    {
        int item; // in the menu
        QString numberLabel;
        QString menuCaption;
    };
    for (const Step& step : {
             Step{2, "Animationsnummer :", "S&prache"}, // S is "&Soubor"'s
             Step{3, "Numer animacji :", "&Jezyk"},
             Step{1, "Animation number :", "&Language"},
             Step{4, "Number 1234 :", "&Jazyk"},
             Step{0, "Číslo animace :", "&Jazyk"},
         }) {
        TMenuItem* item = form.Jazyk1->Items()[std::size_t(step.item)];
        SCOPED_TRACE(item->Caption().toStdString());
        item->EntryAction()->trigger();
        EXPECT_EQ(form.TCislo->Caption(), step.numberLabel);
        EXPECT_EQ(form.Jazyk1->Caption(), step.menuCaption);
        std::vector<bool> marks(5, false);
        marks[std::size_t(step.item)] = true;
        EXPECT_EQ(Marks(form), marks);
    }
    // Translated menus keep the added items' own names.
    form.Jazyk1->Items()[2]->EntryAction()->trigger();
    EXPECT_EQ(Captions(form)[3], "&polski");

    // As the user does it under German: Alt+P for "S&prache", then P for "polski".
    QTest::keyClick(form.Handle(), Qt::Key_P, Qt::AltModifier);
    ASSERT_NE(QApplication::activePopupWidget(), nullptr);
    QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_P);
    EXPECT_EQ(form.TCislo->Caption(), "Numer animacji :");
    EXPECT_TRUE(form.Jazyk1->Items()[3]->Checked());
    EXPECT_TRUE(messages_.empty());
}

} // namespace
