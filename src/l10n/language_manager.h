#pragma once

// The one language manager of the process: it knows the language files found at start-up, every
// live window that carries a language controller, and the localized constants, and it puts the
// texts of the chosen language into those windows.
//
// Data flow: language file -> ReadLanguageFile -> SelectLanguage -> each controller's Translate.

#include "base/exception.h"
#include "l10n/reader/constants_stream.h"
#include "l10n/reader/translation_set.h"
#include "platform/langid.h"
#include "platform/system_path.h"

#include <cstddef>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// What the manager needs of a window it translates; each window's language controller is one.
class TTranslatedWindow
{
public:
    // The section of a language file that translates the window.
    virtual std::u16string SectionName() const = 0;
    // Puts the section's text of every entry into the window, the designed text where the
    // section (or a section at all) lacks it.
    virtual void Translate(const TranslationSection* section) = 0;
    // Runs after a language change has translated the window.
    virtual void LanguageChanged() = 0;

protected:
    ~TTranslatedWindow() = default;
};

// At most this many languages are registered from files. With Czech and English the language
// menu then has at most 202 items, which it shows whole even on a screen of 1024 x 768, in six
// columns of 34. Nobody installs so many translations of one program; the system's locale data
// name about 430 identifiers, most of them regional variants of one language.
inline constexpr std::size_t MaxRegisteredLanguages = 200;

// What a search of a folder for language files found.
struct TLanguageSearch
{
    // How many errors Failures keeps: what one message box can list.
    static constexpr std::size_t ListedFailures = 5;

    // The files with a usable LANGID, designed-language files included.
    int Count = 0;
    // The errors of the first files that could not be read or registered, naming each, in the
    // order of the search.
    std::vector<Exception> Failures;
    // How many more files failed.
    int MoreFailures = 0;
};

// The failures of one search in one message: the listed files' errors, each a paragraph, then
// how many more there are. None without a failure.
std::optional<Exception> FailureReport(const TLanguageSearch& search);

class TDKLanguageManager
{
public:
    // Designed and current language 1033; the constants from the resource DKLANG_CONSTS.
    TDKLanguageManager();
    ~TDKLanguageManager();
    TDKLanguageManager(const TDKLanguageManager&) = delete;
    TDKLanguageManager& operator=(const TDKLanguageManager&) = delete;

    LANGID DesignedLanguage() const { return designedLanguage_; }
    LANGID CurrentLanguage() const { return currentLanguage_; }

    // Records the designed language; changes no text.
    void SetDesignedLanguage(LANGID language);

    // Registers the language files of folder whose names match mask ("*" and "?", ASCII letters
    // without case), listed by file name byte-wise so that of two files for one language the
    // later name wins everywhere. Only regular files are read; hidden files are included;
    // with includeSubfolders the search goes down into every folder below. A file that cannot
    // be read, for whatever reason, is skipped and its error returned: the caller reports it.
    // So is a file that would register a language beyond MaxRegisteredLanguages.
    TLanguageSearch FindLanguageFiles(const SystemPath& folder, std::u16string_view mask,
                                      bool includeSubfolders);

    // The file registered for a language, or an empty path.
    SystemPath RegisteredFile(LANGID language) const;
    // The languages that have a registered file, in LANGID order.
    std::vector<LANGID> RegisteredLanguages() const;

    // Makes a language current and re-translates the constants and every live window. A language
    // without a registered file falls back to the designed one. The file is read even when the
    // language is already current; its EFOpenError or EDKLangError leaves everything unchanged.
    // The texts read when the language became current also translate the windows made while it
    // stays current: a file is read once per choice.
    void SelectLanguage(LANGID language);

    // The current text of a constant (name ASCII-case-insensitive);
    // raises EDKLangError "Constant "%s" not found".
    std::u16string LookupConstant(std::string_view name) const;

    // For the controllers: registration in creation order, and the translation of a window
    // created while a language other than the designed one is current.
    void AddWindow(TTranslatedWindow& window);
    void RemoveWindow(TTranslatedWindow& window);
    void TranslateNewWindow(TTranslatedWindow& window) const;

private:
    struct Constant
    {
        std::string name;
        std::u16string designedText;
        std::u16string currentText;
    };

    LANGID designedLanguage_ = LangEnglish;
    LANGID currentLanguage_ = LangEnglish;
    std::map<LANGID, SystemPath> registry_;
    std::vector<TTranslatedWindow*> windows_;
    std::vector<Constant> constants_;
    // The texts of the current language, when it is not the designed one.
    std::optional<TranslationSet> translations_;
};

// The folder Lang beside the running executable (symbolic links resolved), as a native path.
SystemPath LanguageFolder();

// The manager, created on the first call.
TDKLanguageManager& LangManager();

// The manager if it has been created, else nullptr; for windows destroyed at the very end.
TDKLanguageManager* LangManagerIfCreated();

// Frees the manager; the program calls it once its windows are gone, tests between cases.
void FreeLangManager();
