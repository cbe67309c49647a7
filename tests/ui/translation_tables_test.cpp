// The windows' translation tables, as the language controllers and kvintor-lng take them from the
// descriptions. Their sections, entry numbers and designed texts are the language-file format
// that every translator's file relies on, and every text of a window meant for the user must be
// in them. No toolkit: the descriptions are data.

#include "base/text.h"
#include "l10n/language_controller.h"
#include "ui/program_windows.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

struct Entry
{
    int id;
    std::string component; // empty: the window
    std::string property;
    std::string designedText; // UTF-8, for readable failures

    bool operator==(const Entry&) const = default;
};

// One line per entry, its line breaks shown as escapes.
void PrintTo(const Entry& entry, std::ostream* out)
{
    *out << "\n  " << entry.id << " " << (entry.component.empty() ? "(window)" : entry.component)
         << "." << entry.property << " \"";
    for (const char c : entry.designedText)
        *out << (c == '\r' ? "\\r" : c == '\n' ? "\\n" : std::string(1, c));
    *out << "\"";
}

// The table every window of the program must have, by its section.
struct Window
{
    std::string section;
    std::vector<Entry> entries;
};

const std::vector<Window> Windows{
    {"KvintorForm",
     {
         {1, "", "Caption", "Kvintor Calculator"},
         {2, "TCislo", "Caption", "Číslo animace :"},
         {3, "TPrvni", "Caption", "První pozice animace :"},
         {4, "TPosledni", "Caption", "Poslední pozice animace :"},
         {5, "RTyp", "Caption", " Typ animace : "},
         {6, "RTyp", "Items", "High Detail\r\nLow Detail\r\nHuman and Equipment\r\n"},
         {7, "MSoubor", "Caption", "Soubor"},
         {8, "MKonec", "Caption", "Konec"},
         {9, "MInfo", "Caption", "Info"},
         {10, "Jazyk1", "Caption", "Jazyk"},
         {11, "LangCZ", "Caption", "Čeština"},
         {12, "LangENG", "Caption", "English"},
         {13, "MPozice", "Caption", "Pozice v indexu…"},
     }},
    {"InfoForm",
     {
         {1, "", "Caption", "Informace o programu"},
         {2, "TextCopy", "Caption", "Kvintor Calculator"},
         {3, "VypisVerze", "Caption", "Verze"},
         {4, "Copyright", "Caption", "Copyright (c) 2026 Kvintor"},
         {5, "OTormelin", "Caption", "kvintor.example.org"},
         {6, "OBrasko", "Caption", "animace.example.net"},
         {7, "TlacitkoOK", "Caption", "Ok"},
     }},
    {"PositionForm",
     {
         {1, "", "Caption", "Pozice v indexu"},
         {2, "TPozice", "Caption", "Pozice v indexu :"},
         {3, "TCislo", "Caption", "Číslo animace :"},
         {4, "TTyp", "Caption", "Typ animace :"},
         {5, "TZaznam", "Caption", "Záznam v animaci :"},
         {6, "TPrvni", "Caption", "První pozice animace :"},
         {7, "TPosledni", "Caption", "Poslední pozice animace :"},
     }},
};

TEST(TranslationTables, AreTheLanguageFileFormatAndHoldEveryTextOfTheWindows)
{
    // In the program's list and here alike, in the same order: a window missing from either
    // fails.
    ASSERT_EQ(ProgramWindowDescriptions().size(), Windows.size());
    for (std::size_t i = 0; i < Windows.size(); ++i) {
        const Window& window = Windows[i];
        SCOPED_TRACE(window.section);
        const TFormDescription& description = ProgramWindowDescriptions()[i]();
        const TDKLangData table = LangDataOf(description);
        EXPECT_EQ(table.sectionName, window.section);
        std::vector<Entry> entries;
        for (const TDKLangEntry& entry : table.entries)
            entries.push_back({entry.id, std::string(entry.component), std::string(entry.property),
                               TextToUtf8(entry.designedText)});
        EXPECT_EQ(entries, window.entries);

        EXPECT_TRUE(description.LangEntry != 0 || !HoldsLetter(description.Caption));
        for (const TComponentRow& row : description.Components) {
            EXPECT_TRUE(row.LangEntry != 0 || !HoldsLetter(row.Text)) << row.Name << " text";
            EXPECT_TRUE(row.ItemsLangEntry != 0 || row.Items.empty()) << row.Name << " list";
        }
    }
}

} // namespace
