#pragma once

// Labels, the single-line edit box and the push button.

#include "forms/controls.h"

class QLabel;
class QLineEdit;
class QPushButton;

// Plain text only. With AutoSize the label takes its text's size and keeps its left edge.
//
// Assistive technology: every label is named by the text it shows. A label with a FocusControl
// is tied to it by the label/labelled relations and, unless that control is a label too, gives
// it its accessible name from the caption (without the blanks and colon around the words), kept
// in step with every caption change. A FocusControl that takes the focus is the label's buddy
// (an access-key mark in the caption then focuses it). A label with an OnClick is a link: role
// Link, with a press action that clicks it; like every label it takes no keyboard focus.
// A label with SelectableText lets the mouse select its text for copying, and takes the focus
// on a click so that Ctrl+C reaches it; it is still no Tab stop.
class TLabel : public TControl
{
public:
    explicit TLabel(TComponent* owner);

    void ReadDescription(const TComponentRow& row, TForm& form) override;
    // Finds the FocusControl among the form's components; a name it lacks is a logic_error.
    void Loaded() override;
    QString Caption() const;
    void SetCaption(const QString& caption);
    bool AutoSize() const { return autoSize_; }
    // Raised by a click on the label (link labels).
    TNotifyEvent OnClick;

    std::optional<QString> GetTextProperty(std::string_view property) const override;
    bool SetTextProperty(std::string_view property, const QString& value) override;
    void UpdateGeometry() override;
    std::vector<QWidget*> TabStops() const override { return {}; }
    void MeasureFontFit(double& scaleX, double& scaleY) const override;

private:
    class Accessible;

    QLabel* Label() const;
    // Updates the accessible texts that follow the caption.
    void CaptionChanged();

    bool autoSize_ = true;
    std::string focusControlName_;
    QPointer<QWidget> focusControl_;
    QPointer<QLabel> labelledBy_;
};

// OnChange runs at once on every change of the text, also a programmatic one, nested in the
// code that made it; setting an equal text raises none. OnKeyPress sees every typed character
// (printable ones, and the control characters of Ctrl+letter, Backspace, Enter and Escape);
// set to 0 it is swallowed, changed it is typed instead; character 8 (Backspace, Ctrl+H)
// deletes as Backspace does. Keys that type nothing (arrows, Delete, Shift+Insert...) and the
// context menu act as usual. The box takes no drops.
class TEdit : public TControl
{
public:
    explicit TEdit(TComponent* owner);

    void ReadDescription(const TComponentRow& row, TForm& form) override;
    QString Text() const;
    // Leaves the caret at position 0 after a change.
    void SetText(const QString& text);
    int MaxLength() const;
    void SetMaxLength(int maxLength); // 0: no limit
    TNotifyEvent OnChange;
    TKeyPressEvent OnKeyPress;

private:
    QLineEdit* Edit() const;
    void TextChanged(const QString& text);

    QString lastText_;
};

// Enter or Space on the focused button clicks it; it is never a default or cancel button.
class TButton : public TControl
{
public:
    explicit TButton(TComponent* owner);

    void ReadDescription(const TComponentRow& row, TForm& form) override;
    QString Caption() const;
    void SetCaption(const QString& caption);
    TNotifyEvent OnClick;

    std::optional<QString> GetTextProperty(std::string_view property) const override;
    bool SetTextProperty(std::string_view property, const QString& value) override;

private:
    QPushButton* Button() const;
};

// The character a key event types, as the edit box's key filter sees it; none for keys that
// type nothing.
std::optional<char16_t> TypedCharacter(int key, Qt::KeyboardModifiers modifiers,
                                       const QString& text);
