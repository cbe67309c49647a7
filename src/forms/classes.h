#pragma once

// Components: named objects owned by another component, which frees them. A form owns every
// component its description creates; the application owns the forms created through it.

#include "base/ascii.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct TComponentRow;
class TForm;

class TObject
{
public:
    TObject() = default;
    TObject(const TObject&) = delete;
    TObject& operator=(const TObject&) = delete;
    virtual ~TObject() = default;
};

class TComponent : public TObject
{
public:
    // The new component joins the owner's components, after those it already owns.
    explicit TComponent(TComponent* owner);
    // Frees the owned components, the last created first, then leaves the owner.
    ~TComponent() override;

    const std::string& Name() const { return name_; }
    virtual void SetName(std::string_view name);
    TComponent* Owner() const { return owner_; }
    // A number free for the program's own use, set from the description's row.
    int Tag() const { return tag_; }
    void SetTag(int tag) { tag_ = tag; }
    // Owned components in creation order.
    const std::vector<TComponent*>& Components() const { return components_; }
    // The owned component of that name, ASCII letters compared without case, or nullptr.
    TComponent* FindComponent(std::string_view name) const;

    // Reads this component's row of the form's description. Kinds without settings of their
    // own (the non-visual ones) read nothing.
    virtual void ReadDescription(const TComponentRow& row, TForm& form);

    // Runs once the owner's whole description has been read; an exception from it ends the
    // owner's construction.
    virtual void Loaded() {}

    // Text properties by name ("Caption", and "Items" as one text of lines each ending in
    // CR LF). Get returns nothing, Set returns false, for a property this kind does not have.
    virtual std::optional<std::u16string> GetTextProperty(std::string_view property) const;
    virtual bool SetTextProperty(std::string_view property, std::u16string_view value);

protected:
    // Frees every owned component now, the last created first.
    void DestroyComponents();

private:
    std::string name_;
    int tag_ = 0;
    TComponent* owner_;
    std::vector<TComponent*> components_;
};

// A component kind with a caption, its text property "Caption". Setting an equal caption does
// nothing; a different one is stored, then shown by CaptionChanged.
template <class Base> class TCaptioned : public Base
{
public:
    using Base::Base;

    const std::u16string& Caption() const { return caption_; }
    void SetCaption(std::u16string_view caption)
    {
        if (caption == caption_)
            return;
        caption_ = caption;
        CaptionChanged();
    }

    std::optional<std::u16string> GetTextProperty(std::string_view property) const override
    {
        if (SameTextAscii(property, "Caption"))
            return caption_;
        return Base::GetTextProperty(property);
    }
    bool SetTextProperty(std::string_view property, std::u16string_view value) override
    {
        if (!SameTextAscii(property, "Caption"))
            return Base::SetTextProperty(property, value);
        SetCaption(value);
        return true;
    }

protected:
    virtual void CaptionChanged() = 0;

    std::u16string caption_;
};

// A list as one text: every line followed by CR LF.
std::u16string LinesToText(const std::vector<std::u16string>& lines);
// Lines split at CR LF, a lone CR or a lone LF; a final line break adds no empty line.
std::vector<std::u16string> TextToLines(std::u16string_view text);
