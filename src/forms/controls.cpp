#include "forms/controls.h"

#include "forms/forms.h"

#include <cstdlib>

TControl::~TControl() = default;

void TControl::ReadDescription(const TComponentRow& row, TForm& form)
{
    form_ = &form;
    bounds_ = row.Bounds;
    tabOrder_ = row.TabOrder;
    widget_->setParent(form.ClientArea());
    if (row.Font)
        widget_->setFont(MakeFont(*row.Font));
    widget_->show();
}

void TControl::UpdateGeometry()
{
    if (form_ == nullptr)
        return;
    widget_->setGeometry(form_->ScaleX(bounds_.Left), form_->ScaleY(bounds_.Top),
                         form_->ScaleX(bounds_.Width), form_->ScaleY(bounds_.Height));
}

std::vector<QWidget*> TControl::TabStops() const
{
    return {widget_.get()};
}

void TControl::MeasureFontFit(double&, double&) const {}

void TControl::SetWidget(std::unique_ptr<QWidget> widget)
{
    widget_ = std::move(widget);
}

QFont MakeFont(const TFontDesc& font)
{
    QFont result(ToQString(font.Name));
    result.setPixelSize(std::abs(font.Height));
    result.setBold(font.Style == TFontStyle::Bold);
    return result;
}

QString ShownCaption(const QString& caption, bool accessKeyMarks)
{
    if (!accessKeyMarks)
        return caption;
    QString shown;
    shown.reserve(caption.size());
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption[i] == u'&') {
            if (++i == caption.size())
                break;
        }
        shown += caption[i];
    }
    return shown;
}

QString AccessibleNameOfCaption(const QString& caption, bool accessKeyMarks)
{
    const QString name = ShownCaption(caption, accessKeyMarks);
    qsizetype end = name.size();
    while (end > 0 && (name[end - 1].isSpace() || name[end - 1] == u':'))
        --end;
    qsizetype begin = 0;
    while (begin < end && name[begin].isSpace())
        ++begin;
    return name.mid(begin, end - begin);
}
