// Language switching through the real main window, offscreen, with a Lang folder of its own.

#include "l10n/language_controller.h"
#include "l10n/language_manager.h"
#include "l10n/reader/dklang_error.h"
#include "l10n/reader/language_file.h"
#include "ui/kvintor_calculator.h"

#include "../forms/forms_test_support.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>

namespace fs = std::filesystem;

namespace {

using Texts = std::map<std::string, QString>;

// Every text property of the window and its components, by "Component.Property".
Texts TextsOf(TForm& form)
{
    // Keys are "Name.Property", with the form's caption under "Form.Caption". Only properties for
    // which GetTextProperty gives a value are included.
    Texts texts{{"Form.Caption", ToQString(*form.GetTextProperty("Caption"))}};
    for (TComponent* component : form.Components())
        for (std::string_view property : {"Caption", "Items"})
            if (const auto text = component->GetTextProperty(property))
                texts[component->Name() + "." + std::string(property)] = ToQString(*text);
    return texts;
}

// The group's items as a QStringList, for direct comparison.
QStringList ItemsOf(const TRadioGroup* group)
{
    QStringList items;
    for (const std::u16string& item : group->Items())
        items.append(ToQString(item));
    return items;
}

// UTF-16LE with the mark FF FE.
std::string Utf16File(std::u16string_view text)
{
    // Writes each UTF-16 code unit low byte first: "Č" (U+010C) becomes 0C 01. Characters outside
    // the basic plane come in as surrogate pairs and are written as two units.
    std::string bytes = "\xFF\xFE";
    for (char16_t c : text) {
        bytes.push_back(char(c & 0xFF));
        bytes.push_back(char(c >> 8));
    }
    return bytes;
}

// Missing or unreadable files give an empty string.
std::string ReadFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The texts that the shipped English file gives the main window, by "Component.Property", as
// the window shows them: a list's lines each end in CR LF, and the rebuilt bar marks the first
// letter of each of its items.
Texts ShippedEnglishTexts(const TKvintorForm& form)
{
    // The expected English texts come from parsing the shipped file and mapping each entry number
    // through the window's language table to its component and property.
    const TranslationSet english = ParseLanguageFile(ReadFile(KVINTOR_SHIPPED_LANG "/English.lng"));
    const TDKLangData table = LangDataOf(TKvintorForm::Description());
    const TranslationSection* section =
        english.FindSection(std::u16string(table.sectionName.begin(), table.sectionName.end()));
    Texts texts;
    // Without the section there is nothing to expect; the failure is recorded and an empty map
    // returned.
    if (!section) {
        ADD_FAILURE() << "the shipped file has no section " << table.sectionName;
        return texts;
    }
    for (const auto& entry : section->Entries()) {
        const TDKLangEntry* target = table.FindEntry(entry.Number);
        // A file entry with no matching table entry is reported and skipped; the rest is still
        // checked.
        if (!target) {
            ADD_FAILURE() << "the window has no entry " << entry.Number;
            continue;
        }
        QString text = ToQString(entry.Text);
        // An Items value gets a final CR LF, since the window shows each list line ending in one.
        if (target->property == "Items")
            text += "\r\n";
        // An empty component name means the form itself, stored under "Form".
        texts[std::string(target->component.empty() ? "Form" : target->component) + "." +
              std::string(target->property)] = text;
    }
    // Each top-level bar item gets an "&" in front, matching the access key the rebuilt bar adds.
    for (const TMenuItem* item : form.HlavniMenu->Items())
        texts[item->Name() + ".Caption"].prepend('&');
    return texts;
}

// A small window of its own with a controller, to see what happens to a window created while a
// language is current.
class TProbeForm : public TForm
{
public:
    using TForm::TForm;
    static const TFormDescription& Description();

    // Filled from the description's components when the form is created.
    TLabel* Popis = nullptr;
    TLabel* Cislo = nullptr;
    TDKLanguageController* DKLanguageController1 = nullptr;

    // captionAtCreate shows whether translation came before the creation handler. Each later
    // language change appends Popis's caption and checks the sender is this form's controller.
    void FormCreate(TObject*)
    {
        captionAtCreate = ToQString(Popis->Caption());
        DKLanguageController1->OnLanguageChanged = [this](TObject* sender) {
            languageChanges.push_back(ToQString(Popis->Caption()));
            EXPECT_EQ(sender, DKLanguageController1);
        };
    }

    QString captionAtCreate;
    std::vector<QString> languageChanges;
};

// Designed Czech texts, with language entries 1 to 3 matching the numbers the test files use.
const TFormDescription& TProbeForm::Description()
{
    using F = TProbeForm;
    static const TFormDescription description{
        .Name = "ProbeForm",
        .Caption = u"Zkouška",
        .LangEntry = 1,
        .ClientWidth = 100,
        .ClientHeight = 40,
        .Font = {.Name = u"Tahoma", .Height = -11},
        .OnCreate = Handler<&F::FormCreate>,
        .Components =
            {
                {.Name = "Popis",
                 .Kind = Field<&F::Popis>,
                 .Bounds = {0, 0, 50, 13},
                 .Text = u"Popis :",
                 .LangEntry = 2},
                {.Name = "Cislo",
                 .Kind = Field<&F::Cislo>,
                 .Bounds = {0, 20, 50, 13},
                 .Text = u"12",
                 .LangEntry = 3},
                {.Name = "DKLanguageController1",
                 .Kind = LanguageControllerField<&F::DKLanguageController1>},
            },
    };
    return description;
}

class LanguageSwitch : public testing::Test
{
protected:
    // One QApplication per process, created only if none exists and never deleted. argc and argv
    // are static because Qt keeps referring to them.
    static void SetUpTestSuite()
    {
        if (QCoreApplication::instance() == nullptr) {
            static int argc = 1;
            static char name[] = "ui-tests";
            static char* argv[] = {name, nullptr};
            new QApplication(argc, argv); // lives as long as the test program
        }
    }

    // Message boxes are not shown but collected as texts, so each case can check exactly which
    // appeared.
    LanguageSwitch()
    {
        application_.emplace(CreateQtBackend("ui-tests"));
        application_->SetTitle(u"Kvintor Calculator");
        application_->SetMessageBoxSink([this](const TMessageBoxRequest& request) {
            messages_.push_back(ToQString(request.Text));
        });
        folder_ = fs::path(temporary_.path().toStdString()) / "Lang";
        fs::create_directory(folder_);
    }

    // The application is reset first, freeing its windows, before the global pointer is cleared
    // and the language manager freed.
    ~LanguageSwitch() override
    {
        application_.reset();
        KvintorForm = nullptr;
        FreeLangManager();
    }

    void Write(const std::string& name, const std::string& bytes)
    {
        std::ofstream(folder_ / name, std::ios::binary) << bytes;
    }

    // Starts the main window, then registers this test's folder as start-up does for the one
    // beside the executable.
    TKvintorForm& Start()
    {
        // The main window is created before the folder is registered, the same order start-up uses
        // for the folder beside the executable.
        Application->CreateForm(KvintorForm);
        LangManager().FindLanguageFiles(folder_, u"*.lng", false);
        KvintorForm->Show();
        return *KvintorForm;
    }

    static void Choose(TMenuItem* item) { QtActionOf(item)->trigger(); }

    static bool InfoAtTheRightEnd(TKvintorForm& form)
    {
        QMenuBar* bar = QtBarOf(form.HlavniMenu);
        // Within 12 px of the bar's width counts as the right end: a bar 400 wide with Info ending
        // at 395 passes.
        return std::abs(bar->actionGeometry(QtActionOf(form.MInfo)).right() - bar->width()) < 12;
    }

    // Held in an optional so the destructor can end it before the other clean-up steps.
    std::optional<TApplication> application_;
    QTemporaryDir temporary_;
    fs::path folder_;
    std::vector<QString> messages_;
};

TEST_F(LanguageSwitch, ShippedEnglishFileTurnsEveryTextAndCzechTurnsThemBack)
{
    Write("English.lng", ReadFile(KVINTOR_SHIPPED_LANG "/English.lng"));
    TKvintorForm& form = Start();
    ASSERT_TRUE(InfoAtTheRightEnd(form));
    EXPECT_TRUE(form.LangCZ->Checked());
    // The designed texts are snapshotted before any switch, to compare untranslated and restored
    // values.
    const Texts designed = TextsOf(form);

    // As the user does it: Alt+J opens "Jazyk", N chooses "English".
    ASSERT_TRUE(QTest::qWaitForWindowActive(QtWindowOf(form)));
    QTest::keyClick(QtWindowOf(form), Qt::Key_J, Qt::AltModifier);
    ASSERT_NE(QApplication::activePopupWidget(), nullptr);
    QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_N);

    const Texts english = ShippedEnglishTexts(form);
    // Every table entry must appear in the shipped file, so no text is left untranslated.
    ASSERT_EQ(english.size(), LangDataOf(TKvintorForm::Description()).entries.size())
        << "every text of the window is in the shipped file";
    for (const auto& [key, text] : TextsOf(form)) {
        const auto translated = english.find(key);
        // A property the file does not translate keeps its designed text.
        EXPECT_EQ(text, translated == english.end() ? designed.at(key) : translated->second) << key;
    }
    // A language switch never touches the number typed.
    EXPECT_EQ(form.CisloAnimace->Text(), u"0");
    EXPECT_FALSE(form.LangCZ->Checked());
    EXPECT_TRUE(form.LangENG->Checked());
    EXPECT_TRUE(InfoAtTheRightEnd(form)) << "the bar was rebuilt by the plain \"Info\"";

    Choose(form.LangCZ);
    Texts czech = TextsOf(form);
    // The submenu had been opened, so its items carried marks; re-applied, their designed texts
    // come back unmarked, and opening the submenu marks them again.
    EXPECT_EQ(czech.at("LangCZ.Caption"), "Čeština");
    Q_EMIT QtSubmenuOf(form.Jazyk1)->aboutToShow();
    EXPECT_EQ(form.LangCZ->Caption(), u"Č&eština");
    EXPECT_EQ(form.LangENG->Caption(), u"E&nglish");
    // Removed, as it was just checked apart from the designed snapshot.
    czech.erase("LangCZ.Caption");
    for (const auto& [key, text] : czech)
        EXPECT_EQ(text, designed.at(key)) << key;
    EXPECT_TRUE(form.LangCZ->Checked());
    EXPECT_FALSE(form.LangENG->Checked());
    EXPECT_TRUE(InfoAtTheRightEnd(form));
    EXPECT_TRUE(messages_.empty());
}

struct FolderCase
{
    const char* name;
    std::vector<std::pair<std::string, std::string>> files;
    QString numberLabel; // TCislo under "English"
    QString windowTitle;
};

class LanguageSwitchFolders : public LanguageSwitch, public testing::WithParamInterface<FolderCase>
{
};

TEST_P(LanguageSwitchFolders, EnglishShowsWhatTheFolderGives)
{
    // Each case writes its files before Start, so they are found when the folder is registered.
    for (const auto& [name, bytes] : GetParam().files)
        Write(name, bytes);
    TKvintorForm& form = Start();
    Choose(form.LangENG);
    EXPECT_EQ(ToQString(form.TCislo->Caption()), GetParam().numberLabel);
    EXPECT_EQ(ToQString(form.Caption()), GetParam().windowTitle);
    EXPECT_EQ(ItemsOf(form.RTyp),
              QStringList({"High Detail", "Low Detail", "Human and Equipment"}));
    EXPECT_EQ(form.MInfo->Caption(), u"&Info");
    // The check mark moves to English even when the folder gives no text for it.
    EXPECT_TRUE(form.LangENG->Checked()) << "the mark moves also when nothing changed";
    EXPECT_FALSE(form.LangCZ->Checked());
    EXPECT_TRUE(InfoAtTheRightEnd(form));
    Choose(form.LangCZ);
    EXPECT_EQ(form.TCislo->Caption(), u"Číslo animace :");
    EXPECT_TRUE(messages_.empty());
}

// A section written "[kvintorFORM]" still applies, so section names match without regard to case.
// A Czech file is never used for English, and another window's section changes nothing here.
INSTANTIATE_TEST_SUITE_P(
    Folders, LanguageSwitchFolders,
    testing::Values(FolderCase{"NoFile", {}, "Číslo animace :", "Kvintor Calculator"},
                    FolderCase{"CzechFileNeverUsed",
                               {{"czech.lng", "LANGID=1029\n[KvintorForm]\n2=Never\n"}},
                               "Číslo animace :",
                               "Kvintor Calculator"},
                    FolderCase{"OnlySomeEntries",
                               {{"e.lng", "LANGID=1033\n[kvintorFORM]\n1=Calculator\n"}},
                               "Číslo animace :",
                               "Calculator"},
                    FolderCase{"NoSectionForTheWindow",
                               {{"e.lng", "LANGID=1033\n[InfoForm]\n1=About\n2=Number :\n"}},
                               "Číslo animace :",
                               "Kvintor Calculator"},
                    FolderCase{"TwoFilesTheLaterNameWins",
                               {{"English.lng", "LANGID=1033\n[KvintorForm]\n2=From English\n"},
                                {"english.lng", "LANGID=1033\n[KvintorForm]\n2=From english\n"}},
                               "From english",
                               "Kvintor Calculator"},
                    // No letter is lost to an 8-bit code page: the 1252 byte 0x80 is the euro sign,
                    // and a UTF-16 file gives letters 1252 lacks.
                    FolderCase{"EightBitFile",
                               {{"e.lng", "LANGID=1033\n[KvintorForm]\n2=Price \x80 :\n"}},
                               "Price € :",
                               "Kvintor Calculator"},
                    FolderCase{"Utf16File",
                               {{"e.lng", Utf16File(u"LANGID=1033\n[KvintorForm]\n2=ČΩ :\n")}},
                               "ČΩ :",
                               "Kvintor Calculator"}),
    [](const auto& info) { return info.param.name; });

// breakFile alters the file after Start has registered it. In message, %FILE stands for that
// file's path.
struct BrokenFileCase
{
    const char* name;
    void (*breakFile)(const fs::path& file);
    QString message;
};

class LanguageSwitchBrokenFile : public LanguageSwitch,
                                 public testing::WithParamInterface<BrokenFileCase>
{
};

TEST_P(LanguageSwitchBrokenFile, ShowsTheErrorAndChangesNothing)
{
    Write("English.lng", "LANGID=1033\n[KvintorForm]\n2=Number :\n");
    TKvintorForm& form = Start();
    GetParam().breakFile(folder_ / "English.lng");
    // The expected message gets the real path in place of %FILE.
    const QString message = QString(GetParam().message)
                                .replace("%FILE", QString::fromStdString(folder_ / "English.lng"));

    Choose(form.LangENG);
    ASSERT_EQ(messages_.size(), 1u);
    // Only the start is compared, so text the message adds after it does not matter.
    EXPECT_TRUE(messages_[0].startsWith(message)) << messages_[0].toStdString();
    EXPECT_EQ(form.TCislo->Caption(), u"Číslo animace :");
    EXPECT_TRUE(form.LangCZ->Checked()) << "the marks stay";
    EXPECT_FALSE(form.LangENG->Checked());

    Choose(form.LangCZ);
    // Choosing Czech, the designed language, reads no file, so no new message appears.
    EXPECT_EQ(messages_.size(), 1u) << "the designed language reads no file";
}

TEST_P(LanguageSwitchBrokenFile, WhileCurrentShowsTheErrorAndKeepsTheTexts)
{
    Write("English.lng", "LANGID=1033\n[KvintorForm]\n2=Number :\n");
    TKvintorForm& form = Start();
    Choose(form.LangENG);
    GetParam().breakFile(folder_ / "English.lng");

    Choose(form.LangENG);
    ASSERT_EQ(messages_.size(), 1u);
    // A failed read leaves the texts applied earlier and the English mark in place.
    EXPECT_EQ(form.TCislo->Caption(), u"Number :");
    EXPECT_TRUE(form.LangENG->Checked());
    Choose(form.LangCZ);
    EXPECT_EQ(form.TCislo->Caption(), u"Číslo animace :");
}

INSTANTIATE_TEST_SUITE_P(
    Files, LanguageSwitchBrokenFile,
    testing::Values(BrokenFileCase{"Malformed",
                                   [](const fs::path& file) {
                                       std::ofstream(file, std::ios::app) << "2=Again\n";
                                   },
                                   "Loading translations failed.\r\nLine 3: Duplicate property "
                                   "value translation ID (2)"},
                    BrokenFileCase{"RemovedAfterTheSearch",
                                   [](const fs::path& file) { fs::remove(file); },
                                   "Cannot open file \"%FILE\". "}),
    [](const auto& info) { return info.param.name; });

TEST_F(LanguageSwitch, FileIsReadAtEveryChoiceButTheCurrentLanguageIsNotAppliedAgain)
{
    Write("English.lng", "LANGID=1033\n[KvintorForm]\n2=Number :\n");
    TKvintorForm& form = Start();
    Choose(form.LangENG);
    Write("English.lng", "LANGID=1033\n[KvintorForm]\n2=Edited :\n");

    // Choosing the current language again does not apply the edited file; it is applied only after
    // a switch away and back.
    Choose(form.LangENG);
    EXPECT_EQ(form.TCislo->Caption(), u"Number :");
    Choose(form.LangCZ);
    Choose(form.LangENG);
    EXPECT_EQ(form.TCislo->Caption(), u"Edited :");
}

const std::string& FortyThousandLines()
{
    // Built once. "\\n" in C++ gives a backslash and n, the file's escape for a line break, so
    // 40,000 lines form one entry. c_str() on this static stays valid for the parameter list.
    static const std::string entry = [] {
        std::string lines;
        for (int line = 0; line < 40'000; ++line)
            lines += "C" + std::to_string(line) + "\\n";
        return lines;
    }();
    return entry;
}

QStringList SixteenItems()
{
    QStringList items;
    // C0 to C15: the first sixteen of the long list, all that the window keeps.
    for (int line = 0; line < 16; ++line)
        items.append("C" + QString::number(line));
    return items;
}

struct ClassListCase
{
    const char* name;
    const char* entry; // entry 6 as the file writes it
    QStringList items;
    int itemIndex; // after "English", with the third class picked before
    int czechItemIndex;
};

class LanguageSwitchClassList : public LanguageSwitch,
                                public testing::WithParamInterface<ClassListCase>
{
};

TEST_P(LanguageSwitchClassList, KeepsTheSelectionAndTheResults)
{
    Write("e.lng", std::string("LANGID=1033\n[KvintorForm]\n6=") + GetParam().entry + "\n");
    TKvintorForm& form = Start();
    // The third class with number 0 gives first result "-35000".
    QTest::mouseClick(QtButtonsOf(form.RTyp)[2], Qt::LeftButton);
    ASSERT_EQ(form.RTyp->ItemIndex(), 2);
    const QString first = ToQString(form.TPrvniPozice->Caption());
    const QString last = ToQString(form.TPosledniPozice->Caption());
    ASSERT_EQ(first, "-35000");

    Choose(form.LangENG);
    EXPECT_EQ(ItemsOf(form.RTyp), GetParam().items);
    // One radio button per item, so the buttons follow the list's length.
    EXPECT_EQ(QtButtonsOf(form.RTyp).size(), std::size_t(GetParam().items.size()));
    // The pick stays when it still fits: two items make index 2 become 1, and an empty list gives
    // −1.
    EXPECT_EQ(form.RTyp->ItemIndex(), GetParam().itemIndex);
    // Switching language recomputes nothing; only a click does.
    EXPECT_EQ(ToQString(form.TPrvniPozice->Caption()), first) << "no click, no recomputation";
    EXPECT_EQ(ToQString(form.TPosledniPozice->Caption()), last);

    Choose(form.LangCZ);
    EXPECT_EQ(ItemsOf(form.RTyp).size(), 3);
    // The Czech list is three items again, but the pick stays as the English list left it.
    EXPECT_EQ(form.RTyp->ItemIndex(), GetParam().czechItemIndex);
    EXPECT_EQ(ToQString(form.TPrvniPozice->Caption()), first);
    EXPECT_TRUE(messages_.empty());
}

// "A\\nB\\nC\\n" gives three items, because a final break adds no empty line.
INSTANTIATE_TEST_SUITE_P(
    Lists, LanguageSwitchClassList,
    testing::Values(ClassListCase{"SameLength", "A\\nB\\nC", {"A", "B", "C"}, 2, 2},
                    ClassListCase{"FinalBreakAddsNoLine", "A\\nB\\nC\\n", {"A", "B", "C"}, 2, 2},
                    ClassListCase{"Longer", "A\\nB\\nC\\nD", {"A", "B", "C", "D"}, 2, 2},
                    ClassListCase{"Shorter", "A\\nB", {"A", "B"}, 1, 1},
                    ClassListCase{"Empty", "", {}, -1, -1},
                    // One native control per line: a file's list is cut at sixteen.
                    ClassListCase{"FortyThousandLinesGiveSixteen", FortyThousandLines().c_str(),
                                  SixteenItems(), 2, 2}),
    [](const auto& info) { return info.param.name; });

TEST_F(LanguageSwitch, WindowCreatedWhileEnglishIsCurrentIsTranslatedBeforeItsCreationHandler)
{
    Write("e.lng", "LANGID=1033\n[ProbeForm]\n1=Probe\n2=Description :\n");
    TKvintorForm& form = Start();
    Choose(form.LangENG);

    // No owner; the unique_ptr frees each probe, so no window outlives the case.
    std::unique_ptr<TProbeForm> probe(TForm::Create<TProbeForm>(nullptr));
    std::unique_ptr<TProbeForm> second(TForm::Create<TProbeForm>(nullptr));
    EXPECT_EQ(second->Name(), "ProbeForm_1");
    for (TProbeForm* window : {probe.get(), second.get()}) {
        // Already translated inside the creation handler, so translation runs before OnCreate.
        EXPECT_EQ(window->captionAtCreate, "Description :");
        EXPECT_EQ(window->Caption(), u"Probe");
        // "12" holds no letter: its designed text is empty, and the file does not give it.
        EXPECT_EQ(window->Cislo->Caption(), u"");
        EXPECT_TRUE(window->languageChanges.empty()) << "creation is no language change";
    }

    // Back to Czech: the designed texts the window captured, although it never showed them.
    Choose(form.LangCZ);
    for (TProbeForm* window : {probe.get(), second.get()}) {
        EXPECT_EQ(window->Caption(), u"Zkouška");
        EXPECT_EQ(window->Popis->Caption(), u"Popis :");
        EXPECT_EQ(window->Cislo->Caption(), u"");
        // One change recorded, holding the Czech caption: the event fires after the window is
        // translated.
        EXPECT_EQ(window->languageChanges, std::vector<QString>{"Popis :"})
            << "the event comes after the window's translation";
    }
    // The second probe is freed before the next switch; the remaining probe then records its
    // second change.
    second.reset();
    Choose(form.LangENG);
    EXPECT_EQ(probe->Caption(), u"Probe");
    EXPECT_EQ(probe->languageChanges.size(), 2u);
    EXPECT_TRUE(messages_.empty());
}

TEST_F(LanguageSwitch, WindowCreatedWhileCzechIsCurrentKeepsItsDesignedTexts)
{
    Write("e.lng", "LANGID=1033\n[ProbeForm]\n1=Probe\n");
    Start();
    std::unique_ptr<TProbeForm> probe(TForm::Create<TProbeForm>(nullptr));
    EXPECT_EQ(probe->Caption(), u"Zkouška");
    // Created under Czech, nothing is applied, so Cislo keeps "12", unlike the English case where
    // it shows empty.
    EXPECT_EQ(probe->Cislo->Caption(), u"12");
}

TEST_P(LanguageSwitchBrokenFile, WindowCreatedMeanwhileShowsWhatTheChoiceRead)
{
    Write("English.lng", "LANGID=1033\n[ProbeForm]\n2=Number :\n");
    TKvintorForm& form = Start();
    Choose(form.LangENG);
    GetParam().breakFile(folder_ / "English.lng");

    for (int window = 0; window < 2; ++window) {
        std::unique_ptr<TProbeForm> probe(TForm::Create<TProbeForm>(nullptr));
        // Windows created after the file broke use the texts the last English choice read, without
        // reading the file again.
        EXPECT_EQ(probe->Popis->Caption(), u"Number :");
    }
    EXPECT_TRUE(messages_.empty()) << "no window reads the file again";

    // The next choice reads it.
    Choose(form.LangCZ);
    Choose(form.LangENG);
    // Choosing English again reads the broken file: one message, and the mark stays on Czech.
    EXPECT_EQ(messages_.size(), 1u);
    EXPECT_TRUE(form.LangCZ->Checked());
}

TEST(LanguageFolder, IsLangBesideTheRunningExecutable)
{
    // Uses Linux's /proc/self/exe link to the running executable.
    EXPECT_EQ(LanguageFolder(), fs::read_symlink("/proc/self/exe").parent_path() / "Lang");
}

} // namespace
