#pragma once

// The radio group: a captioned box of radio buttons in one column, one per item.

#include "forms/controls.h"

#include <QStringList>

class QGroupBox;
class QRadioButton;

// ItemIndex is -1 while nothing is selected. OnClick runs only when the user changes the
// selection, by the mouse or an arrow key (arrows wrap around); never for a programmatic
// change. Only the selected button is a tab stop, so Tab skips the group while nothing is
// selected. The caption, without its blanks and colon, is the group's accessible name.
class TRadioGroup : public TControl
{
public:
    explicit TRadioGroup(TComponent* owner);

    void ReadDescription(const TComponentRow& row, TForm& form) override;
    QString Caption() const;
    void SetCaption(const QString& caption);
    const QStringList& Items() const { return items_; }
    // Keeps ItemIndex, falling to the last item when the list is shorter, to -1 when it is
    // empty; raises no click.
    void SetItems(const QStringList& items);
    int ItemIndex() const { return itemIndex_; }
    void SetItemIndex(int index);
    TNotifyEvent OnClick;

    // The buttons, one per item, in order.
    const std::vector<QRadioButton*>& Buttons() const { return buttons_; }

    std::optional<QString> GetTextProperty(std::string_view property) const override;
    bool SetTextProperty(std::string_view property, const QString& value) override;
    void UpdateGeometry() override;
    std::vector<QWidget*> TabStops() const override;

private:
    class ArrowKeys;

    QGroupBox* Group() const;
    void RebuildButtons();
    void ArrangeButtons();
    void ShowSelection();
    void SelectByUser(int index);

    QStringList items_;
    std::vector<QRadioButton*> buttons_;
    std::unique_ptr<ArrowKeys> arrowKeys_;
    int itemIndex_ = -1;
};
