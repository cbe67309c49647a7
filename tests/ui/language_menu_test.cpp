// The "Jazyk" menu offers every language registered at start-up from the folder Lang beside this
// test program.

#include "../forms/forms_test_support.h"
#include "lang_beside_program.h"
#include "ui/kvintor_calculator.h"

#include <QAction>
#include <QMenu>
#include <QTest>

#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;

namespace {

class LanguageMenu : public FormsTest
{
protected:
    LanguageMenu()
    {
        fs::copy_file(KVINTOR_SHIPPED_LANG "/English.lng", lang_.Folder() / "English.lng");
    }
    // The application frees the windows later; the next case starts with a manager of its own.
    ~LanguageMenu() override { FreeLangManager(); }

    void Write(const std::string& name, const std::string& bytes)
    {
        std::ofstream(lang_.Folder() / name, std::ios::binary) << bytes;
    }

    // As the program's entry does it.
    TKvintorForm& Start()
    {
        application.SetTitle(u"Kvintor Calculator");
        application.CreateForm(KvintorForm);
        KvintorForm->Show();
        EXPECT_TRUE(QTest::qWaitForWindowActive(QtWindowOf(KvintorForm)));
        return *KvintorForm;
    }

    // The captions the submenu shows once it opens, and which item bears the mark.
    static std::vector<QString> Captions(TKvintorForm& form)
    {
        Q_EMIT QtSubmenuOf(form.Jazyk1)->aboutToShow();
        std::vector<QString> captions;
        for (const TMenuItem* item : form.Jazyk1->Items())
            captions.push_back(ToQString(item->Caption()));
        return captions;
    }
    static std::vector<bool> Marks(TKvintorForm& form)
    {
        std::vector<bool> marks;
        for (const TMenuItem* item : form.Jazyk1->Items())
            marks.push_back(item->Checked());
        return marks;
    }

    LangBesideProgram lang_;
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
        SCOPED_TRACE(ToQString(item->Caption()).toStdString());
        QtActionOf(item)->trigger();
        EXPECT_EQ(ToQString(form.TCislo->Caption()), step.numberLabel);
        EXPECT_EQ(ToQString(form.Jazyk1->Caption()), step.menuCaption);
        std::vector<bool> marks(5, false);
        marks[std::size_t(step.item)] = true;
        EXPECT_EQ(Marks(form), marks);
    }
    // Translated menus keep the added items' own names.
    QtActionOf(form.Jazyk1->Items()[2])->trigger();
    EXPECT_EQ(Captions(form)[3], "&polski");

    // As the user does it under German: Alt+P for "S&prache", then P for "polski".
    QTest::keyClick(QtWindowOf(form), Qt::Key_P, Qt::AltModifier);
    ASSERT_NE(QApplication::activePopupWidget(), nullptr);
    QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_P);
    EXPECT_EQ(ToQString(form.TCislo->Caption()), "Numer animacji :");
    EXPECT_TRUE(form.Jazyk1->Items()[3]->Checked());
    EXPECT_TRUE(boxes.empty());
}

} // namespace
