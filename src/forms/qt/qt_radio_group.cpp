#include "forms/qt/qt_control.h"

#include <QApplication>
#include <QGroupBox>
#include <QKeyEvent>
#include <QRadioButton>

#include <algorithm>

namespace {

// A click anywhere on the button selects it, not only on its circle and text.
class RadioView : public QRadioButton
{
public:
    using QRadioButton::QRadioButton;

protected:
    bool hitButton(const QPoint& position) const override { return rect().contains(position); }
};

class QtRadioGroupPeer final : public QtControlPeer<TRadioGroupPeer, QGroupBox>, private QObject
{
public:
    QtRadioGroupPeer(TFormPeer& form, TRadioGroupEvents& events) : events_(events)
    {
        SetView(form, std::make_unique<QGroupBox>());
    }
    ~QtRadioGroupPeer() override
    {
        // The buttons go with the frame; they must not report to a filter already gone.
        for (QRadioButton* button : buttons_)
            button->removeEventFilter(this);
    }

    const std::vector<QRadioButton*>& Buttons() const { return buttons_; }
    std::vector<QWidget*> TabStops() const override { return {buttons_.begin(), buttons_.end()}; }

    void SetBounds(const TBounds& bounds) override
    {
        QtControlPeer::SetBounds(bounds);
        ArrangeButtons();
    }
    void SetCaption(std::u16string_view caption) override
    {
        view()->setTitle(MnemonicText(caption));
    }

    void SetItems(const std::vector<std::u16string>& items, int itemIndex) override
    {
        const bool hadFocus = view()->isAncestorOf(QApplication::focusWidget());
        for (QRadioButton* button : buttons_)
            delete button;
        buttons_.clear();
        for (int i = 0; i < int(items.size()); ++i) {
            auto* button = new RadioView(MnemonicText(items[std::size_t(i)]), view());
            button->installEventFilter(this);
            // Checked by a click, or by an assistive tool's toggle action, which clicks nothing.
            QObject::connect(button, &QRadioButton::toggled, button, [this, i](bool checked) {
                if (checked && i != selected_)
                    Select(i);
            });
            button->show();
            buttons_.push_back(button);
        }
        ShowSelection(itemIndex);
        ArrangeButtons();
        if (hadFocus && !buttons_.empty())
            buttons_[std::size_t(TabStop())]->setFocus(Qt::OtherFocusReason);
    }

    void ShowSelection(int itemIndex) override
    {
        selected_ = itemIndex;
        for (int i = 0; i < int(buttons_.size()); ++i) {
            QRadioButton* button = buttons_[std::size_t(i)];
            // An exclusive button refuses to be unchecked while it is the checked one.
            button->setAutoExclusive(false);
            button->setChecked(i == itemIndex);
            button->setAutoExclusive(true);
            button->setFocusPolicy(i == TabStop() ? Qt::StrongFocus : Qt::ClickFocus);
        }
    }

private:
    // The selected button, or the first while none is: Tab focuses it without selecting it.
    int TabStop() const { return std::max(selected_, 0); }

    // Arrow keys move the selection, wrapping around.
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
        const auto at = std::find(buttons_.begin(), buttons_.end(), watched);
        if (at == buttons_.end())
            return false;
        const int count = int(buttons_.size());
        Select((int(at - buttons_.begin()) + step + count) % count);
        return true;
    }

    void Select(int index)
    {
        ShowSelection(index);
        buttons_[std::size_t(index)]->setFocus(Qt::OtherFocusReason);
        events_.ItemSelected(index);
    }

    void ArrangeButtons()
    {
        if (buttons_.empty())
            return;
        // One column inside the frame, the rows sharing its height evenly.
        const QRect area = view()->contentsRect();
        const int rowHeight = std::max(1, area.height() / int(buttons_.size()));
        const int top = area.top() + (area.height() - rowHeight * int(buttons_.size())) / 2;
        for (std::size_t i = 0; i < buttons_.size(); ++i)
            buttons_[i]->setGeometry(area.left() + 4, top + int(i) * rowHeight, area.width() - 8,
                                     rowHeight);
    }

    TRadioGroupEvents& events_;
    std::vector<QRadioButton*> buttons_;
    int selected_ = -1;
};

} // namespace

std::vector<QRadioButton*> QtButtonsOf(const TControlPeer& group)
{
    return dynamic_cast<const QtRadioGroupPeer&>(group).Buttons();
}

std::unique_ptr<TRadioGroupPeer> QtBackend::CreateRadioGroup(TFormPeer& form,
                                                             TRadioGroupEvents& events)
{
    return std::make_unique<QtRadioGroupPeer>(form, events);
}
