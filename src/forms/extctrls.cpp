#include "forms/extctrls.h"

#include "forms/forms.h"

#include <QApplication>
#include <QGroupBox>
#include <QKeyEvent>
#include <QRadioButton>

class TRadioGroup::ArrowKeys : public QObject
{
public:
    explicit ArrowKeys(TRadioGroup& group) : group_(group) {}

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        int step = 0;
        if (key->key() == Qt::Key_Down || key->key() == Qt::Key_Right)
            step = 1;
        else if (key->key() == Qt::Key_Up || key->key() == Qt::Key_Left)
            step = -1;
        if (step == 0 || key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))
            return false;
        const auto& buttons = group_.buttons_;
        const auto at = std::find(buttons.begin(), buttons.end(), watched);
        if (at == buttons.end())
            return false;
        const int count = int(buttons.size());
        group_.SelectByUser((int(at - buttons.begin()) + step + count) % count);
        return true;
    }

private:
    TRadioGroup& group_;
};

namespace {

// A click anywhere on the button selects it, not only on its circle and text.
class RadioView : public QRadioButton
{
public:
    using QRadioButton::QRadioButton;

protected:
    bool hitButton(const QPoint& position) const override { return rect().contains(position); }
};

} // namespace

TRadioGroup::TRadioGroup(TComponent* owner)
    : TControl(owner), arrowKeys_(std::make_unique<ArrowKeys>(*this))
{
    SetWidget(std::make_unique<QGroupBox>());
}

QGroupBox* TRadioGroup::Group() const
{
    return static_cast<QGroupBox*>(Widget());
}

void TRadioGroup::ReadDescription(const TComponentRow& row, TForm& form)
{
    TControl::ReadDescription(row, form);
    SetCaption(ToQString(row.Text));
    QStringList items;
    for (std::u16string_view item : row.Items)
        items.append(ToQString(item));
    itemIndex_ = row.ItemIndex;
    SetItems(items);
    if (row.OnClick)
        OnClick = [&form, handler = row.OnClick](TObject* sender) { handler(form, sender); };
}

QString TRadioGroup::Caption() const
{
    return Group()->title();
}

void TRadioGroup::SetCaption(const QString& caption)
{
    Group()->setTitle(caption);
    // The frame shows an access-key mark as an underline.
    Group()->setAccessibleName(AccessibleNameOfCaption(caption, true));
}

void TRadioGroup::SetItems(const QStringList& items)
{
    items_ = items;
    const int count = int(items_.size());
    if (itemIndex_ >= count)
        itemIndex_ = count - 1;
    RebuildButtons();
}

void TRadioGroup::SetItemIndex(int index)
{
    if (index < -1 || index >= int(items_.size()))
        index = -1;
    itemIndex_ = index;
    ShowSelection();
}

void TRadioGroup::RebuildButtons()
{
    const bool hadFocus = Group()->isAncestorOf(QApplication::focusWidget());
    for (QRadioButton* button : buttons_)
        delete button;
    buttons_.clear();
    for (int i = 0; i < int(items_.size()); ++i) {
        auto* button = new RadioView(items_[i], Group());
        button->installEventFilter(arrowKeys_.get());
        // Checked by a click, or by an assistive tool's toggle action, which clicks nothing.
        QObject::connect(button, &QRadioButton::toggled, button, [this, i](bool checked) {
            if (checked && i != itemIndex_)
                SelectByUser(i);
        });
        button->show();
        buttons_.push_back(button);
    }
    ShowSelection();
    ArrangeButtons();
    if (Form())
        Form()->UpdateTabOrder();
    if (hadFocus && itemIndex_ >= 0)
        buttons_[std::size_t(itemIndex_)]->setFocus(Qt::OtherFocusReason);
}

void TRadioGroup::ShowSelection()
{
    for (int i = 0; i < int(buttons_.size()); ++i) {
        QRadioButton* button = buttons_[std::size_t(i)];
        const bool selected = i == itemIndex_;
        // An exclusive button refuses to be unchecked while it is the checked one.
        button->setAutoExclusive(false);
        button->setChecked(selected);
        button->setAutoExclusive(true);
        button->setFocusPolicy(selected ? Qt::StrongFocus : Qt::ClickFocus);
    }
}

void TRadioGroup::SelectByUser(int index)
{
    // Clicking the selected button, or an arrow key in a group of one, changes nothing.
    if (index == itemIndex_)
        return;
    itemIndex_ = index;
    ShowSelection();
    buttons_[std::size_t(index)]->setFocus(Qt::OtherFocusReason);
    if (OnClick)
        Dispatch([&] { OnClick(this); });
}

void TRadioGroup::UpdateGeometry()
{
    TControl::UpdateGeometry();
    ArrangeButtons();
}

void TRadioGroup::ArrangeButtons()
{
    if (buttons_.empty())
        return;
    // One column inside the frame, the rows sharing its height evenly.
    const QRect area = Group()->contentsRect();
    const int rowHeight = std::max(1, area.height() / int(buttons_.size()));
    const int top = area.top() + (area.height() - rowHeight * int(buttons_.size())) / 2;
    for (std::size_t i = 0; i < buttons_.size(); ++i)
        buttons_[i]->setGeometry(area.left() + 4, top + int(i) * rowHeight, area.width() - 8,
                                 rowHeight);
}

std::vector<QWidget*> TRadioGroup::TabStops() const
{
    return {buttons_.begin(), buttons_.end()};
}

std::optional<QString> TRadioGroup::GetTextProperty(std::string_view property) const
{
    if (SameTextAscii(property, "Caption"))
        return Caption();
    if (SameTextAscii(property, "Items"))
        return LinesToText(items_);
    return std::nullopt;
}

bool TRadioGroup::SetTextProperty(std::string_view property, const QString& value)
{
    if (SameTextAscii(property, "Caption"))
        SetCaption(value);
    else if (SameTextAscii(property, "Items"))
        SetItems(TextToLines(value));
    else
        return false;
    return true;
}
