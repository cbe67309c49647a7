#pragma once

// The language controller sits on each window. It registers the window with the language
// manager, remembers the window's designed texts once the window is loaded, and puts a
// language's texts (or the designed ones) into the window's components.

#include "forms/classes.h"
#include "forms/description.h"
#include "l10n/language_manager.h"
#include "l10n/reader/lang_data.h"

#include <string>
#include <string_view>
#include <vector>

class TDKLanguageController : public TComponent, public TTranslatedWindow
{
public:
    TDKLanguageController(TComponent* owner, const TDKLangData& langData);
    ~TDKLanguageController() override;

    // The window's designed name.
    std::u16string SectionName() const override;

    // Runs after the manager has re-translated this window on a language change, so that the
    // window can rebuild texts that it composes itself.
    TNotifyEvent OnLanguageChanged;

    // A list property keeps at most 16 lines of the section's text.
    void Translate(const TranslationSection* section) override;
    void LanguageChanged() override;

    // Matches the table to the window's components and captures the designed texts, then
    // translates the window when a language other than the designed one is current.
    void Loaded() override;

private:
    struct BoundEntry
    {
        const TDKLangEntry* entry;
        TComponent* component;
        std::u16string designedText;
    };

    const TDKLangData& langData_;
    std::vector<BoundEntry> entries_;
};

// Whether a text holds a letter (A to Z, a to z, or a code of 161 or more): only such a text is
// captured as a designed text, the others are restored as empty.
bool HoldsLetter(std::u16string_view text);

// A window's table of translatable entries, from the entry numbers of its description: the
// window's caption, each numbered row's caption and each numbered row's list, by entry number.
TDKLangData LangDataOf(const TFormDescription& description);

namespace language_controller_detail {
template <class Form> TComponent* Create(TComponent* owner)
{
    // Derived once per window class; every controller of the class shares it.
    static const TDKLangData data = LangDataOf(Form::Description());
    return new TDKLanguageController(owner, data);
}
} // namespace language_controller_detail

// A description row's kind for a window's language controller, stored in the form's member; its
// table comes from the form's description:
//   {.Name = "DKLanguageController1",
//    .Kind = LanguageControllerField<&TMyForm::DKLanguageController1>}
template <auto Member>
inline constexpr TComponentKind LanguageControllerField{
    &language_controller_detail::Create<
        typename description_detail::FieldTraits<Member>::FormClass>,
    &description_detail::FieldTraits<Member>::Bind};
