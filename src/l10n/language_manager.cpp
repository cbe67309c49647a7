/*
 * Finds language files in a folder, remembers one file per language, and applies the chosen
 * language to the constants table and to every registered window. FindLanguageFiles lists the
 * folder, reads only each file's header and fills registry_; SelectLanguage then reads the chosen
 * file, updates the constants' current texts and retranslates the windows in windows_. Windows
 * made later get the kept translation through TranslateNewWindow, and AddWindow and RemoveWindow
 * keep windows_ in step with the windows that exist. A single manager is made lazily by
 * LangManager and destroyed by FreeLangManager.
 */
#include "l10n/language_manager.h"

#include "base/ascii.h"
#include "base/text.h"
#include "l10n/reader/dklang_error.h"
#include "l10n/reader/language_file.h"
#include "platform/executable_path.h"
#include "platform/folder_listing.h"

#include <algorithm>

namespace {

// Wildcard match of a file name's bytes: "*" any run, "?" one byte, ASCII letters without case,
// as the folder search of the system the language files come from matches them.
bool MatchesMask(std::string_view name, std::string_view mask)
{
    // starMask and starName record the last "*" and where its run began, so a mismatch retries
    // with the star taking one byte more. For "de.lng" against "*.lng", "d" and "e" fail against
    // "." and are taken by the star, then ".lng" matches to the end.
    std::size_t n = 0, m = 0, starMask = std::string_view::npos, starName = 0;
    while (n < name.size()) {
        if (m < mask.size() && mask[m] == '*') {
            starMask = m++;
            starName = n;
        } else if (m < mask.size() &&
                   (mask[m] == '?' || AsciiLowerCode(mask[m]) == AsciiLowerCode(name[n]))) {
            ++m;
            ++n;
        } else if (starMask != std::string_view::npos) {
            m = starMask + 1;
            n = ++starName;
        } else {
            return false;
        }
    }
    // Stars left over at the mask's end match the empty run, so "de.lng" matches "de.lng*".
    while (m < mask.size() && mask[m] == '*')
        ++m;
    return m == mask.size();
}

// The folder's entries matching mask, sorted by their path's bytes; a missing folder gives none.
std::vector<SystemPath> MatchingEntries(const SystemPath& folder, std::string_view mask,
                                        bool includeSubfolders)
{
    struct Entry
    {
        std::string bytes;
        SystemPath path;
    };
    std::vector<Entry> entries;
    for (FolderEntry& entry : ListFolder(folder, includeSubfolders)) {
        // Matched here on the whole name, never by the system's search, which would also
        // match a short 8.3 alias ("a.lngx" is "A~1.LNG").
        if (MatchesMask(entry.name, mask))
            entries.push_back({PathToUtf8(entry.path), std::move(entry.path)});
    }
    // Sorting by the path's UTF-8 bytes makes the order independent of the listing's order. In
    // FindLanguageFiles this decides which of two files for one language is kept.
    std::ranges::sort(entries, {}, &Entry::bytes);
    std::vector<SystemPath> paths;
    for (Entry& entry : entries)
        paths.push_back(std::move(entry.path));
    return paths;
}

// Thousands of failing files cost a count, not a message each.
void AddFailure(TLanguageSearch& search, const Exception& error)
{
    // At most ListedFailures errors are kept in full; any later one only raises MoreFailures.
    if (search.Failures.size() < TLanguageSearch::ListedFailures)
        search.Failures.push_back(error);
    else
        ++search.MoreFailures;
}

std::unique_ptr<TDKLanguageManager>& ManagerInstance()
{
    // A function-local static owner, made empty on first use and reset by FreeLangManager.
    static std::unique_ptr<TDKLanguageManager> instance;
    return instance;
}

} // namespace

TDKLanguageManager::TDKLanguageManager()
{
    // Designed and current texts both start as the designed text, so lookups work before any
    // language is selected.
    TDKConstantsTable table = DesignedConstants();
    for (TDKConstant& constant : table.constants)
        constants_.push_back({std::move(constant.name), constant.text, constant.text});
}

TDKLanguageManager::~TDKLanguageManager() = default;

void TDKLanguageManager::SetDesignedLanguage(LANGID language)
{
    designedLanguage_ = language;
}

TLanguageSearch TDKLanguageManager::FindLanguageFiles(const SystemPath& folder,
                                                      std::u16string_view mask,
                                                      bool includeSubfolders)
{
    TLanguageSearch search;
    for (const SystemPath& entry : MatchingEntries(folder, TextToUtf8(mask), includeSubfolders)) {
        // Checked at its turn, not when listed: an entry removed or replaced since is skipped.
        if (!IsRegularFile(entry))
            continue;
        // A file that cannot be read, whatever the cause, must not leave the rest unregistered.
        std::optional<LANGID> language;
        try {
            language = ReadLanguageFileHeader(entry);
        } catch (const Exception& error) {
            AddFailure(search, error);
            continue;
        }
        // A file whose header gives no language is neither counted nor reported as a failure.
        if (!language)
            continue;
        ++search.Count;
        // The designed language is counted but never registered, since selecting it needs no file.
        if (*language == designedLanguage_)
            continue;
        // At the limit, a language already present may still have its file replaced; only a new
        // language is refused.
        if (registry_.size() >= MaxRegisteredLanguages && !registry_.contains(*language)) {
            AddFailure(search, Exception(u"Cannot register the language file \"" +
                                         Utf8ToText(PathToUtf8(entry)) + u"\". Files give " +
                                         IntToText(int(MaxRegisteredLanguages)) +
                                         u" languages already, the most the menu offers"));
            continue;
        }
        // When two files give one language, the later one in byte order replaces the earlier.
        registry_[*language] = entry;
    }
    return search;
}

SystemPath TDKLanguageManager::RegisteredFile(LANGID language) const
{
    const auto found = registry_.find(language);
    return found == registry_.end() ? SystemPath() : found->second;
}

std::vector<LANGID> TDKLanguageManager::RegisteredLanguages() const
{
    std::vector<LANGID> languages;
    for (const auto& [language, file] : registry_)
        languages.push_back(language);
    return languages;
}

void TDKLanguageManager::SelectLanguage(LANGID language)
{
    std::optional<TranslationSet> translations;
    // No file is read for the designed language or for one without a registered file.
    if (language != designedLanguage_)
        if (const auto found = registry_.find(language); found != registry_.end())
            translations = ReadLanguageFile(found->second);
    // A language whose file gives no translations falls back to the designed language.
    if (!translations)
        language = designedLanguage_;
    // Selecting the language that is already current changes neither the constants nor the
    // windows.
    if (language == currentLanguage_)
        return;
    currentLanguage_ = language;
    // Kept for the windows made while the language is current: they show what this reading
    // gave, however the file changes meanwhile.
    translations_ = translations;

    for (Constant& constant : constants_) {
        // Going back to the designed language restores every constant; otherwise only the
        // constants the file names get a new text.
        if (!translations)
            constant.currentText = constant.designedText;
        else if (const auto text = translations->FindConstant(constant.name))
            constant.currentText = std::u16string(*text);
    }

    // A handler run after a window's translation may close windows: walk a copy.
    const std::vector<TTranslatedWindow*> windows = windows_;
    for (TTranslatedWindow* window : windows) {
        // A window removed by an earlier window's handler is no longer in windows_ and is skipped.
        if (std::ranges::find(windows_, window) == windows_.end())
            continue;
        // A null section is passed for the designed language, and also for a window that has no
        // section in the file.
        window->Translate(translations ? translations->FindSection(window->SectionName())
                                       : nullptr);
        window->LanguageChanged();
    }
}

std::u16string TDKLanguageManager::LookupConstant(std::string_view name) const
{
    const auto found = std::ranges::find_if(
        constants_, [&](const Constant& constant) { return SameTextAscii(constant.name, name); });
    // The name is matched case-insensitively in ASCII; an unknown name throws instead of returning
    // an empty text.
    if (found == constants_.end())
        throw EDKLangError(u"Constant \"" + Latin1ToText(name) + u"\" not found");
    return found->currentText;
}

void TDKLanguageManager::AddWindow(TTranslatedWindow& window)
{
    windows_.push_back(&window);
}

void TDKLanguageManager::RemoveWindow(TTranslatedWindow& window)
{
    std::erase(windows_, &window);
}

void TDKLanguageManager::TranslateNewWindow(TTranslatedWindow& window) const
{
    // A window made while the designed language is current is not translated.
    if (currentLanguage_ != designedLanguage_ && translations_)
        window.Translate(translations_->FindSection(window.SectionName()));
}

std::optional<Exception> FailureReport(const TLanguageSearch& search)
{
    if (search.Failures.empty())
        return std::nullopt;
    // A lone failure is returned as it is, keeping its own exception rather than a combined
    // message.
    if (search.Failures.size() == 1 && search.MoreFailures == 0)
        return search.Failures.front();
    std::u16string message;
    for (const Exception& failure : search.Failures) {
        if (!message.empty())
            message += u"\n\n";
        message += ShownMessage(failure.Message());
    }
    // For example, ten listed failures and three more give the ten messages separated by blank
    // lines, then "3 more language files could not be used."
    if (search.MoreFailures > 0)
        message += u"\n\n" + IntToText(search.MoreFailures) +
                   (search.MoreFailures == 1 ? u" more language file could not be used."
                                             : u" more language files could not be used.");
    return Exception(std::move(message));
}

SystemPath LanguageFolder()
{
    // The "Lang" folder in the folder of the executable.
    return JoinPath(FolderOf(ExecutablePath()), PathFromUtf8("Lang"));
}

TDKLanguageManager& LangManager()
{
    std::unique_ptr<TDKLanguageManager>& instance = ManagerInstance();
    // Made on first call; after FreeLangManager the next call makes a new manager with no
    // registered files.
    if (!instance)
        instance = std::make_unique<TDKLanguageManager>();
    return *instance;
}

TDKLanguageManager* LangManagerIfCreated()
{
    return ManagerInstance().get();
}

void FreeLangManager()
{
    // Destroys the manager; LangManagerIfCreated gives null afterwards until LangManager makes
    // another.
    ManagerInstance().reset();
}
