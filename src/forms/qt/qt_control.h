#pragma once

// The parts every Qt control peer shares, for the backend's control files.

#include "forms/qt/qt_peers.h"

#include <QWidget>

#include <memory>

// The widget, owned, and the model's few common calls.
template <class Interface, class View> class QtControlPeer : public Interface, public QtControl
{
public:
    QWidget* Widget() const override { return view_.get(); }
    View* view() const { return view_.get(); }

    void SetFont(const TFontDesc& font) override { view_->setFont(MakeFont(font)); }
    void SetBounds(const TBounds& bounds) override
    {
        view_->setGeometry(bounds.Left, bounds.Top, bounds.Width, bounds.Height);
    }
    void SetAccessibleName(std::u16string_view name) override
    {
        view_->setAccessibleName(ToQString(name));
    }

protected:
    // Made on the form's client area and shown at once.
    void SetView(TFormPeer& form, std::unique_ptr<View> view)
    {
        view_ = std::move(view);
        view_->setParent(static_cast<QtFormPeer&>(form).ClientArea());
        view_->show();
    }

private:
    std::unique_ptr<View> view_;
};
