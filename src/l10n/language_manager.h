#pragma once

// The one language manager of the process: it knows the language files found at start-up, every
// live window that carries a language controller, and the localized constants, and it puts the
// texts of the chosen language into those windows.
//
// Data flow: language file -> ReadLanguageFile -> SelectLanguage -> each controller's Translate.

#include "l10n/reader/constants_stream.h"
#include "l10n/reader/translation_set.h"
#include "platform/langid.h"

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class TDKLanguageController;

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
    // be read, for whatever reason, is reported through the application's exception handler
    // with its name, and skipped. Returns
    // the number of files with a usable LANGID, designed-language files included.
    int FindLanguageFiles(const std::filesystem::path& folder, std::u16string_view mask,
                          bool includeSubfolders);

    // The file registered for a language, or an empty path.
    std::filesystem::path RegisteredFile(LANGID language) const;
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
    void AddWindow(TDKLanguageController& controller);
    void RemoveWindow(TDKLanguageController& controller);
    void TranslateNewWindow(TDKLanguageController& controller) const;

private:
    struct Constant
    {
        std::string name;
        std::u16string designedText;
        std::u16string currentText;
    };

    void RegisterLanguageFile(const std::filesystem::path& file, int& count);

    LANGID designedLanguage_ = LangEnglish;
    LANGID currentLanguage_ = LangEnglish;
    std::map<LANGID, std::filesystem::path> registry_;
    std::vector<TDKLanguageController*> windows_;
    std::uint8_t constantsFlags_ = 0;
    std::vector<Constant> constants_;
    // The texts of the current language, when it is not the designed one.
    std::optional<TranslationSet> translations_;
};

// The folder Lang beside the running executable (symbolic links resolved), as a native path.
std::filesystem::path LanguageFolder();

// The manager, created on the first call.
TDKLanguageManager& LangManager();

// The manager if it has been created, else nullptr; for windows destroyed at the very end.
TDKLanguageManager* LangManagerIfCreated();

// Frees the manager; the program calls it once its windows are gone, tests between cases.
void FreeLangManager();
