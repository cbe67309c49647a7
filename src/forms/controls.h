#pragma once

// Visual components: each one wraps the Qt widget that draws it, placed on its form's client
// area at the designed position, scaled by the form where its stand-in font is wider.

#include "forms/classes.h"
#include "forms/description.h"

#include <QFont>
#include <QPointer>
#include <QWidget>

#include <memory>

class TForm;

class TControl : public TComponent
{
public:
    using TComponent::TComponent;
    ~TControl() override;

    // The form's client area becomes the widget's parent.
    void ReadDescription(const TComponentRow& row, TForm& form) override;

    QWidget* Widget() const { return widget_.get(); }
    TForm* Form() const { return form_; }
    // Position and size at 96 dots per inch, before the form's font scaling.
    const TBounds& DesignedBounds() const { return bounds_; }
    int TabOrder() const { return tabOrder_; }

    // Places the widget from the designed bounds and the form's scale.
    virtual void UpdateGeometry();
    // The widgets Tab may stop at, in order (some may refuse the focus for now).
    virtual std::vector<QWidget*> TabStops() const;
    // How much wider and taller the shown text is than the designed size gave room for;
    // the form scales its layout by the largest of these.
    virtual void MeasureFontFit(double& scaleX, double& scaleY) const;

protected:
    void SetWidget(std::unique_ptr<QWidget> widget);

private:
    std::unique_ptr<QWidget> widget_;
    TForm* form_ = nullptr;
    TBounds bounds_;
    int tabOrder_ = -1;
};

// The text a caption shows: without the access-key marks where it shows them as marks ("&&" is
// a plain "&").
QString ShownCaption(const QString& caption, bool accessKeyMarks);

// What assistive technology should call a control labelled by caption: without the access-key
// marks where the caption shows them as marks ("&&" is a plain "&"), and without the blanks and
// colon around the words (" Typ animace : " gives "Typ animace").
QString AccessibleNameOfCaption(const QString& caption, bool accessKeyMarks);

// The font a description names; Qt's font matching picks the closest installed font when the
// machine lacks it.
QFont MakeFont(const TFontDesc& font);
